#pragma once
// The swarm benchmark on the engine (bench_swarm N=<n> F=<f> [calls=0]). Builds the
// arena, N chasing and firing enemies and their bullets from engine objects and components,
// runs F frames of 1/60 s as fast as it can and prints, as its last line,
//   swarm engine=stagebreak N=.. frames=.. wall_s=.. frames_per_s=.. bullets=.. contacts=..
//   peak_objects=..
// (one line). Returns the process exit code.
int runSwarmBench(int argc, char** argv);
