// A template field set from text, as the console's `set` does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FieldTraits.h"
#include "engine/core/TypeInfo.h"

namespace {

// Knows no object: every name is refused, as a scene without that template would.
struct NoObjects : sb::RefResolver {
    sb::GameObject* object(std::string_view ref, std::string& err) const override {
        err = "no object '" + std::string(ref) + "'";
        return nullptr;
    }
    sb::Assets* assets() const override { return nullptr; }
};

TEST(TemplateField, NoneClearsItAndAnUnknownNameIsRefusedWithTheName) {
    const NoObjects resolver;
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case& c : {Case{"none", true}, Case{"  none ", true}, Case{"Bullet", false},
                          Case{"@Bullet", false}}) {
        SCOPED_TRACE(c.text);
        sb::TemplateRef ref;
        std::string err;
        EXPECT_EQ(sb::FieldTraits<sb::TemplateRef>::fromText(ref, c.text, resolver, err),
                  c.accepted);
        EXPECT_FALSE(ref);
        if (c.accepted)
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find("Bullet"), std::string::npos) << err;
    }
}

}  // namespace
