#pragma once
// Every data file under scenes/ says in its first key where it comes from: "generated"
// (written by a tool under tools/; edit the tool and re-run it) or "handwritten". The
// value is a note for people; every reader skips both keys.
#include <string_view>

namespace sb {

inline bool isDataSourceKey(std::string_view key) {
    return key == "generated" || key == "handwritten";
}

}  // namespace sb
