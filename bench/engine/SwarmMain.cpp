/*
 * Hands the command line to runSwarmBench and exits with its status.
 */
#include "bench/engine/SwarmBench.h"

int main(int argc, char** argv) {
    return runSwarmBench(argc, argv);
}
