#pragma once
// Field traits for the interface enums: stored in data and typed on the console
// by name ("ScreenSpaceOverlay", "Radial360", "Circle"), never by number.
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace sb {

// Names[i] is the name of the enumerator with value i.
template <class E, const char* const* Names, int Count>
struct NamedEnumTraits {
    static constexpr const char* kind = "enum";
    [[nodiscard]] static bool fromText(E& out, std::string_view text, const RefResolver&,
                                       std::string& err) {
        for (int i = 0; i < Count; ++i) {
            if (text == Names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        }
        err = "unknown value '" + std::string(text) + "'; expected one of " + choices();
        return false;
    }
    [[nodiscard]] static bool fromData(E& out, const DataValue& v, const RefResolver& r,
                                       std::string& err) {
        if (v.kind != DataValue::Kind::String) {
            err = dataMismatch("a name", v) + "; expected one of " + choices();
            return false;
        }
        return fromText(out, v.text, r, err);
    }
    static std::string toText(const E& v) {
        const int i = static_cast<int>(v);
        return i >= 0 && i < Count ? Names[i] : std::to_string(i);
    }
    static void copy(E& dst, const E& src, const CopyRemap&) { dst = src; }

  private:
    static std::string choices() {
        std::string list;
        for (int i = 0; i < Count; ++i) {
            if (i) list += ", ";
            list += Names[i];
        }
        return list;
    }
};

}  // namespace sb
