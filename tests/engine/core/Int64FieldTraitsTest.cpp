// 64-bit integer fields (pointer ids) typed on the console: surrounding blanks are allowed,
// anything else around the number, or a number past 64 bits, is refused and leaves the value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Int64FieldTraits.h"

namespace {

TEST(Int64Field, ReadsWholeNumbersBetweenBlanksAndRefusesTheRest) {
    struct NoRefs : sb::RefResolver {
        sb::GameObject* object(std::string_view, std::string&) const override { return nullptr; }
        sb::Assets* assets() const override { return nullptr; }
    } none;
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    } cases[] = {
        {"42", true, 42},
        {"  -7\t", true, -7},
        {"9007199254740993 \r", true, 9007199254740993LL},
        {"", false, 0},
        {"   ", false, 0},
        {"12x", false, 0},
        {"1 2", false, 0},
        {"99999999999999999999", false, 0},
    };
    using Traits = sb::FieldTraits<std::int64_t>;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        std::int64_t v = 5;
        std::string err;
        EXPECT_EQ(Traits::fromText(v, c.text, none, err), c.ok) << err;
        EXPECT_EQ(v, c.ok ? c.value : 5);
        if (!c.ok) {
            EXPECT_NE(err.find(c.text), std::string::npos) << err;
        }
    }
}

}  // namespace
