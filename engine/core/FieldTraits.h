#pragma once
// How each kind of field is read from scene data, read and written on the
// console, and copied when a template is spawned.
//
// FieldTraits<T> gives: kind, fromData, fromText, toText and copy. Modules add
// specialisations for their own kinds (assets, component references).
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DataValue.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"

namespace sb {

class GameObject;

// A stored template, by reference. Spawning copies it.
struct TemplateRef {
    Ref<GameObject> root;
    // The template to spawn from or look into. A scene copied from a kept one shares the kept
    // templates until one is used: this is where it gets its own copy of that one, so nothing
    // a run does reaches the kept original (see Scene::shareTemplates).
    GameObject* get() const;
    explicit operator bool() const { return root.get() != nullptr; }
};

// Colours are rgba in 0..1.
using Color = glm::vec4;

std::string formatFloat(float v);  // %.9g
[[nodiscard]] bool parseFloatText(std::string_view text, float& out);
[[nodiscard]] bool parseIntText(std::string_view text, int& out);
// "(x, y, z)" or "x y z" or "x,y,z"; n components.
[[nodiscard]] bool parseVectorText(std::string_view text, float* out, int n);
std::string formatVector(const float* v, int n);
std::string dataMismatch(const char* expected, const DataValue& v);

// The values a number field accepts, beyond what its type holds: a mass is 0 or
// more, a radius more than 0, a count at most what a frame can spawn. Vectors are
// held to it item by item. Data and the console are refused outside it (NaN is
// always outside), so nothing out of range reaches play. A field the code
// divides by, turns into an integer, counts with or sizes memory by declares
// its range with it: atLeast(0).atMost(1000), above(0).atMost(1e6).
struct FieldLimit {
    double low = -1.0;
    bool lowExclusive = false;
    bool limited = false;  // has a lower bound
    double high = 0.0;
    bool highLimited = false;  // has an upper bound (inclusive)

    FieldLimit atMost(double h) const {
        FieldLimit l = *this;
        l.high = h;
        l.highLimited = true;
        return l;
    }
    // False with err ("must be 0 or more, got -1", "must be from 0 to 100, got 200")
    // when v is outside.
    [[nodiscard]] bool check(double v, std::string& err) const;
    // What the limit admits, in words ("more than 0 and at most 100").
    std::string describe() const;
};
inline FieldLimit atLeast(double low) {
    return {low, false, true};
}
inline FieldLimit above(double low) {
    return {low, true, true};
}
inline FieldLimit atMost(double high) {
    return FieldLimit{}.atMost(high);
}
// low to high, both admitted.
inline FieldLimit between(double low, double high) {
    return atLeast(low).atMost(high);
}

template <class T>
[[nodiscard]] bool checkLimit(const FieldLimit& limit, const T& value, std::string& err) {
    if constexpr (std::is_arithmetic_v<T>) {
        return limit.check(static_cast<double>(value), err);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        for (int i = 0; i < T::length(); ++i) {
            if (!limit.check(static_cast<double>(value[i]), err)) {
                err = "item " + std::to_string(i) + " " + err;
                return false;
            }
        }
        return true;
    } else {
        static_assert(!sizeof(T*), "a limit applies to number and vector fields");
        return false;
    }
}

template <class T, class Enable = void>
struct FieldTraits;  // no traits for this type: declare them or use a supported type

template <>
struct FieldTraits<float> {
    static constexpr const char* kind = "float";
    [[nodiscard]] static bool fromData(float& out, const DataValue& v, const RefResolver&,
                                       std::string& err);
    [[nodiscard]] static bool fromText(float& out, std::string_view t, const RefResolver&,
                                       std::string& err);
    static std::string toText(const float& v) { return formatFloat(v); }
    static void copy(float& dst, const float& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* kind = "int";
    [[nodiscard]] static bool fromData(int& out, const DataValue& v, const RefResolver&,
                                       std::string& err);
    [[nodiscard]] static bool fromText(int& out, std::string_view t, const RefResolver&,
                                       std::string& err);
    static std::string toText(const int& v) { return std::to_string(v); }
    static void copy(int& dst, const int& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldTraits<bool> {
    static constexpr const char* kind = "bool";
    [[nodiscard]] static bool fromData(bool& out, const DataValue& v, const RefResolver&,
                                       std::string& err);
    [[nodiscard]] static bool fromText(bool& out, std::string_view t, const RefResolver&,
                                       std::string& err);
    static std::string toText(const bool& v) { return v ? "true" : "false"; }
    static void copy(bool& dst, const bool& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kind = "string";
    [[nodiscard]] static bool fromData(std::string& out, const DataValue& v, const RefResolver&,
                                       std::string& err);
    [[nodiscard]] static bool fromText(std::string& out, std::string_view t, const RefResolver&,
                                       std::string& err);
    static std::string toText(const std::string& v) { return v; }
    static void copy(std::string& dst, const std::string& src, const CopyRemap&) { dst = src; }
};

template <int N>
struct VectorFieldTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    [[nodiscard]] static bool fromData(V& out, const DataValue& v, const RefResolver&,
                                       std::string& err) {
        if (v.kind != DataValue::Kind::Array || static_cast<int>(v.items.size()) != N) {
            err = "expected an array of " + std::to_string(N) + " numbers, found " +
                  DataValue::kindName(v.kind);
            return false;
        }
        V read;
        for (int i = 0; i < N; ++i) {
            float x = 0.0f;
            if (!v.items[i].toFloat(x, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
            read[i] = x;
        }
        out = read;
        return true;
    }
    [[nodiscard]] static bool fromText(V& out, std::string_view t, const RefResolver&,
                                       std::string& err) {
        float tmp[N];
        if (!parseVectorText(t, tmp, N)) {
            err = "expected a vector of " + std::to_string(N) + " numbers like (1, 2, 3), got '" +
                  std::string(t) + "'";
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!std::isfinite(tmp[i])) {
                err = "item " + std::to_string(i) + " is not a finite number in '" +
                      std::string(t) + "'";
                return false;
            }
        }
        for (int i = 0; i < N; ++i) out[i] = tmp[i];
        return true;
    }
    static std::string toText(const V& v) { return formatVector(&v[0], N); }
    static void copy(V& dst, const V& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<2> {
    static constexpr const char* kind = "vec2";
};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<3> {
    static constexpr const char* kind = "vec3";
};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<4> {
    static constexpr const char* kind = "vec4";
};

// A reference to a scene object (or to its transform: the same thing here).
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr const char* kind = "object";
    [[nodiscard]] static bool fromData(Ref<GameObject>& out, const DataValue& v,
                                       const RefResolver& r, std::string& err);
    [[nodiscard]] static bool fromText(Ref<GameObject>& out, std::string_view t,
                                       const RefResolver& r, std::string& err);
    static std::string toText(const Ref<GameObject>& v);
    static void copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CopyRemap& m);
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr const char* kind = "template";
    [[nodiscard]] static bool fromData(TemplateRef& out, const DataValue& v, const RefResolver& r,
                                       std::string& err);
    [[nodiscard]] static bool fromText(TemplateRef& out, std::string_view t, const RefResolver& r,
                                       std::string& err);
    static std::string toText(const TemplateRef& v);
    // A template reference never points into a spawned copy: templates stay templates. A copy
    // of a whole scene (templates too) points to its own copy of the template.
    static void copy(TemplateRef& dst, const TemplateRef& src, const CopyRemap& m);
};

// Resolves a component reference: the object the text names, then its component.
[[nodiscard]] Component* resolveComponentRef(const DataValue* data, std::string_view text,
                                             const TypeInfo& type, const RefResolver& r,
                                             std::string& err);
std::string componentRefText(const Component* c);

// A reference to a component of a given class (an image, a stick, a button...).
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component";
    [[nodiscard]] static bool fromData(Ref<C>& out, const DataValue& v, const RefResolver& r,
                                       std::string& err) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        Component* c = resolveComponentRef(&v, {}, C::staticType(), r, err);
        if (!c) return false;
        out.reset(static_cast<C*>(c));
        return true;
    }
    [[nodiscard]] static bool fromText(Ref<C>& out, std::string_view t, const RefResolver& r,
                                       std::string& err) {
        if (t == "none") {
            out.reset();
            return true;
        }
        Component* c = resolveComponentRef(nullptr, t, C::staticType(), r, err);
        if (!c) return false;
        out.reset(static_cast<C*>(c));
        return true;
    }
    static std::string toText(const Ref<C>& v) { return componentRefText(v.get()); }
    static void copy(Ref<C>& dst, const Ref<C>& src, const CopyRemap& m) {
        C* target = src.get();
        Tracked* mapped = target ? m.find(target) : nullptr;
        dst.reset(mapped ? static_cast<C*>(mapped) : target);
    }
};

}  // namespace sb
