#pragma once
// The one reader of JSON data files (scenes, animation controllers, materials):
// text in, DataValue out, and one style of error for every file kind:
//   FILE: WHERE: WHAT
// where WHERE is the place in the file (a path like objects[2].children[0] here,
// the object, component and field in the scene builder). Only this reader sees
// the JSON library.
#include <string>

#include "engine/core/DataValue.h"

namespace sb {

// Arrays and objects nest at most this deep. Real data nests a dozen levels; the
// limit keeps every walk over a DataValue (building, copying, freeing) far from
// the end of the stack.
constexpr int kMaxDataDepth = 64;

// "FILE: WHERE: WHAT", or "FILE: WHAT" when where is empty.
std::string dataError(const std::string& file, const std::string& where, const std::string& what);

// Parses text. False with err in the style above when it is not JSON, nests
// deeper than kMaxDataDepth, repeats a key in one object or holds a number no
// double can hold (1e400).
[[nodiscard]] bool readJson(const std::string& text, const std::string& fileName, DataValue& out,
                            std::string& err);

// The same from a file: path opens it, fileName names it in errors.
[[nodiscard]] bool readJsonFile(const std::string& path, const std::string& fileName,
                                DataValue& out, std::string& err);

}  // namespace sb
