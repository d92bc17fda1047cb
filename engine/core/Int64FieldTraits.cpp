/*
 * Reads 64-bit integers from scene data and from typed text; out is written only on success, so a
 * refused value leaves the field as it was.
 */
#include "engine/core/Int64FieldTraits.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace sb {

namespace {
constexpr double kExactDoubleLimit = 9007199254740992.0;  // 2^53
}  // namespace

bool FieldTraits<std::int64_t>::fromData(std::int64_t& out, const DataValue& v, const RefResolver&,
                                         std::string& err) {
    if (v.kind != DataValue::Kind::Number || !v.isInteger) {
        err = dataMismatch("an integer", v);
        return false;
    }
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
    // well.
    if (!(v.number >= -kExactDoubleLimit && v.number <= kExactDoubleLimit)) {
        err = "integer out of range (at most 2^53 in scene data)";
        return false;
    }
    out = static_cast<std::int64_t>(v.number);
    return true;
}

bool FieldTraits<std::int64_t>::fromText(std::int64_t& out, std::string_view t, const RefResolver&,
                                         std::string& err) {
    std::string s(t);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    s = start == std::string::npos ? std::string() : s.substr(start);
    char* end = nullptr;
    // strtoll reports overflow through errno but never clears it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const long long value = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    // The whole text must be used up: "12x" stops at the x and is refused.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) {
        err = "expected a 64-bit integer, got '" + std::string(t) + "'";
        return false;
    }
    out = static_cast<std::int64_t>(value);
    return true;
}

}  // namespace sb
