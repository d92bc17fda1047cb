#pragma once
// What one console script expects of a headless run, and the comparison of a
// run's output with it.
//
// A script NAME.txt may carry directives in its comment lines:
//   # args: --dt 0.0333333     extra command-line arguments for the run
//   # exit: 2                  the exit status (default 0)
//   # stderr: error: unknown   text that standard error must contain
// Its standard output must equal NAME.out line by line. In NAME.out a number
// written VALUE~TOL matches any number within TOL of VALUE, and a lone `*`
// matches any one word; everything else compares as text.
#include <string>
#include <vector>

namespace e2e {

struct ScriptExpectation {
    std::vector<std::string> args;
    int exitStatus = 0;
    std::string stderrContains;
    std::vector<std::string> stdoutLines;
};

// Reads the directives of `script` (text) and the expected lines of `out` (text).
ScriptExpectation parseExpectation(const std::string& script, const std::string& out);

// Empty when `actual` matches `expected`; otherwise says where it differs first.
std::string compareLines(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual);

// Splits text into lines, dropping a trailing '\r' and a last empty line.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace e2e
