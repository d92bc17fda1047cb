/*
 * Reads what a console script expects of a run and compares the run's output with it.
 * parseExpectation collects the directives from the script's '#' lines and splits the expected
 * text with splitLines. compareLines passes each pair of lines to lineMatches, which cuts both
 * into words for wordMatches to judge, so a tolerance or wildcard covers one word. Actual output
 * should go through splitLines too, since a '\r' left on a line would count as part of its last
 * word.
 */
#include "tests/e2e/ScriptExpectation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace e2e {

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Splits at spaces and at the punctuation of printed vectors, keeping the
// punctuation as words of its own, so "(1, 2.5, 3)" and the JSON of `state`
// compare value by value.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    // An empty word is dropped, so a run of blanks, or a blank next to punctuation, adds nothing
    // to the list.
    auto flush = [&] {
        if (!w.empty()) out.push_back(w);
        w.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            flush();
        } else if (std::strchr("(),{}\":", c)) {
            flush();
            out.push_back(std::string(1, c));
        } else {
            w += c;
        }
    }
    flush();
    return out;
}

bool parseNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // The whole word has to be a number: "1.5" passes, while "1.5s" stops at the 's' and fails.
    return *end == '\0';
}

bool wordMatches(const std::string& expected, const std::string& actual) {
    if (expected == "*") return true;
    size_t tilde = expected.find('~');
    // A word that starts with '~', or has no number on either side of it, falls through to the
    // text comparison. With "0.5~0.01", 0.495 matches because it is 0.005 away.
    if (tilde != std::string::npos && tilde > 0) {
        double value = 0, tol = 0, got = 0;
        if (parseNumber(expected.substr(0, tilde), value) &&
            parseNumber(expected.substr(tilde + 1), tol) && parseNumber(actual, got))
            return std::fabs(got - value) <= tol;
    }
    return expected == actual;
}

bool lineMatches(const std::string& expected, const std::string& actual) {
    std::vector<std::string> e = words(expected), a = words(actual);
    // Only the words count, so lines that differ just in their spacing still match.
    if (e.size() != a.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (!wordMatches(e[i], a[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

ScriptExpectation parseExpectation(const std::string& script, const std::string& out) {
    ScriptExpectation x;
    for (const std::string& raw : splitLines(script)) {
        std::string line = trim(raw);
        // rfind with position 0 can match only at the start, which makes it a starts-with test.
        if (line.rfind('#', 0) != 0) continue;
        std::string body = trim(line.substr(1));
        auto directive = [&](const char* key, std::string& value) {
            std::string k = key;
            if (body.rfind(k, 0) != 0) return false;
            value = trim(body.substr(k.size()));
            return true;
        };
        std::string value;
        if (directive("args:", value)) {
            std::istringstream in(value);
            // Repeated "args:" lines add up, whereas a later "exit:" or "stderr:" replaces the
            // earlier one.
            for (std::string a; in >> a;) x.args.push_back(a);
        } else if (directive("exit:", value)) {
            x.exitStatus = std::atoi(value.c_str());
        } else if (directive("stderr:", value)) {
            x.stderrContains = value;
        }
    }
    x.stdoutLines = splitLines(out);
    return x;
}

std::string compareLines(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual) {
    size_t n = std::max(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* a = i < actual.size() ? &actual[i] : nullptr;
        if (e && a && lineMatches(*e, *a)) continue;
        std::ostringstream msg;
        msg << "line " << i + 1 << ": expected '" << (e ? *e : "<end of output>") << "', got '"
            << (a ? *a : "<end of output>") << "'";
        return msg.str();
    }
    return "";
}

}  // namespace e2e
