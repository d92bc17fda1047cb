#pragma once

#include <string>
#include <vector>

namespace sb::render {

// Where the interface font is looked for, first match wins: the standard system path of
// DejaVuSans, other common distribution layouts, then assets/fonts/ relative to the working
// directory (the browser build preloads it there).
const std::vector<std::string>& fontCandidates();

// Path of the first candidate that exists; empty with err listing what was tried if none.
[[nodiscard]] std::string findInterfaceFont(std::string& err);

}  // namespace sb::render
