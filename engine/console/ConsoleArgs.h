#pragma once
// Reading the console's arguments: references, paths, counts and numbers. Every
// number a command takes is checked here: counts and ids fit their type, floats
// are finite.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace sb {

class Component;
class Engine;
class GameObject;

// The console's references: "none", "@Template[/part]", a path "A/B" from the
// roots, or the name of an active object.
class ConsoleResolver : public RefResolver {
  public:
    explicit ConsoleResolver(Engine& e) : engine_(e) {}
    [[nodiscard]] GameObject* object(std::string_view ref, std::string& err) const override;
    Assets* assets() const override;

  private:
    Engine& engine_;
};

std::vector<std::string> splitWords(const std::string& line);
std::string joinFrom(const std::vector<std::string>& words, size_t from);

// A whole number, 0 or more, that fits a long long: "99999999999999999999" is refused,
// not saturated.
[[nodiscard]] bool parseCount(const std::string& text, long long& out);
// A finger id: any whole number that fits a long long.
[[nodiscard]] bool parseId(const std::string& text, long long& out);
// A finite float (no nan, no inf, nothing out of float range).
[[nodiscard]] bool parseFiniteFloat(const std::string& text, float& out);
// "(x, y, z)" with three finite numbers; err says what is wrong.
[[nodiscard]] bool parseFiniteVec3(const std::string& text, glm::vec3& out,
                                   const RefResolver& resolver, std::string& err);
// True if any number written in `text` is nan or infinite ("(1, 2, nan)", "inf", "-1e999").
bool hasNonFiniteNumber(std::string_view text);

// OBJ.COMPONENT.FIELD, OBJ.COMPONENT.OPERATION or OBJ.active|tag|position|rotation.
struct PathParts {
    GameObject* object = nullptr;
    std::string member;  // "active", "tag", "position", "rotation", or component name
    std::string field;   // for a component
    Component* component = nullptr;
};
[[nodiscard]] bool splitPath(Engine& engine, const std::string& path, bool wantField,
                             PathParts& out, std::string& err);

// "A/B/C": the names from the object's root down to it.
std::string pathOf(const GameObject& object);

}  // namespace sb
