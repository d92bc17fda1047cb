#pragma once
// 64-bit integer fields: pointer and finger identifiers, which touch screens and browsers hand
// out from the whole 64-bit range. Scene data holds them as JSON integers; a number beyond
// what a double carries exactly (2^53) is refused rather than rounded to another id.
#include <cstdint>

#include "engine/core/FieldTraits.h"

namespace sb {

template <>
struct FieldTraits<std::int64_t> {
    static constexpr const char* kind = "int64";
    [[nodiscard]] static bool fromData(std::int64_t& out, const DataValue& v, const RefResolver&,
                                       std::string& err);
    [[nodiscard]] static bool fromText(std::int64_t& out, std::string_view t, const RefResolver&,
                                       std::string& err);
    static std::string toText(const std::int64_t& v) { return std::to_string(v); }
    static void copy(std::int64_t& dst, const std::int64_t& src, const CopyRemap&) { dst = src; }
};

}  // namespace sb
