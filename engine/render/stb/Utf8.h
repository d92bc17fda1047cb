#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sb::render {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Code points of a UTF-8 string. A malformed or truncated sequence, an overlong form or a
// surrogate becomes one U+FFFD and decoding goes on at the next byte, so typed or loaded text
// never stops the line from drawing.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace sb::render
