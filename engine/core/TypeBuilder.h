#pragma once
// The builder a component's describe() fills: fields, properties, operations.
#include <string>
#include <type_traits>

#include "engine/core/FieldTraits.h"
#include "engine/core/TypeInfo.h"

namespace sb {

template <class C>
class TypeBuilder {
  public:
    static TypeInfo build(const char* name) {
        TypeInfo info;
        info.name = name;
        info.create = [] { return std::unique_ptr<Component>(new C()); };
        // A hook C does not override names Component's own (empty) one.
        using Hook = void (Component::*)();
        info.hasPhysicsStep = !std::is_same_v<decltype(&C::onPhysicsStep), Hook>;
        info.hasUpdate = !std::is_same_v<decltype(&C::onUpdate), Hook>;
        info.hasLateUpdate = !std::is_same_v<decltype(&C::onLateUpdate), Hook>;
        TypeBuilder builder(info);
        C::describe(builder);
        return info;
    }

    // A field stored with the scene, copied into spawned copies, reachable from
    // the console. member may belong to a base class of C.
    template <class T, class Owner>
    TypeBuilder& field(const char* name, T Owner::*member) {
        using Traits = FieldTraits<T>;
        FieldInfo f;
        f.name = name;
        f.kind = Traits::kind;
        f.fromData = [member](Component& c, const DataValue& v, const RefResolver& r,
                              std::string& err) {
            return Traits::fromData(static_cast<C&>(c).*member, v, r, err);
        };
        f.fromText = [member](Component& c, std::string_view t, const RefResolver& r,
                              std::string& err) {
            return Traits::fromText(static_cast<C&>(c).*member, t, r, err);
        };
        addField(std::move(f), member);
        return *this;
    }

    // A number or vector field that accepts only values within limit (atLeast(0),
    // above(0)): a value outside is refused and the field keeps what it had.
    template <class T, class Owner>
    TypeBuilder& field(const char* name, T Owner::*member, FieldLimit limit) {
        using Traits = FieldTraits<T>;
        FieldInfo f;
        f.name = name;
        f.kind = Traits::kind;
        f.fromData = [member, limit](Component& c, const DataValue& v, const RefResolver& r,
                                     std::string& err) {
            T value = static_cast<C&>(c).*member;
            if (!Traits::fromData(value, v, r, err) || !checkLimit(limit, value, err)) return false;
            static_cast<C&>(c).*member = value;
            return true;
        };
        f.fromText = [member, limit](Component& c, std::string_view t, const RefResolver& r,
                                     std::string& err) {
            T value = static_cast<C&>(c).*member;
            if (!Traits::fromText(value, t, r, err) || !checkLimit(limit, value, err)) return false;
            static_cast<C&>(c).*member = value;
            return true;
        };
        addField(std::move(f), member);
        return *this;
    }

    // A read-only value computed by the component; the console prints it.
    template <class Getter>
    TypeBuilder& property(const char* name, Getter getter) {
        using R = std::decay_t<decltype(getter(std::declval<const C&>()))>;
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<R>::kind;
        f.readOnly = true;
        f.toText = [getter](const Component& c) {
            return FieldTraits<R>::toText(getter(static_cast<const C&>(c)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation callable by name: from scene data (button clicks, animation
    // events), delayed calls and the console. Private members are fine.
    template <class Owner>
    TypeBuilder& operation(const char* name, void (Owner::*fn)()) {
        info_.operations.push_back({name, [fn](Component& c, std::string_view, std::string&) {
                                        (static_cast<C&>(c).*fn)();
                                        return true;
                                    }});
        return *this;
    }

    // An operation with one argument, given as text and parsed by its kind.
    template <class Owner, class A>
    TypeBuilder& operation(const char* name, void (Owner::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.operations.push_back(
            {name, [fn](Component& c, std::string_view text, std::string& err) {
                 Arg value{};
                 if (!FieldTraits<Arg>::fromText(value, text, NullResolver::instance(), err))
                     return false;
                 (static_cast<C&>(c).*fn)(value);
                 return true;
             }});
        return *this;
    }

    // An operation that can refuse its argument: false with err (a name the component
    // does not know), reported where it was called from.
    template <class Owner, class A>
    TypeBuilder& operation(const char* name, bool (Owner::*fn)(A, std::string&)) {
        using Arg = std::decay_t<A>;
        info_.operations.push_back(
            {name, [fn](Component& c, std::string_view text, std::string& err) {
                 Arg value{};
                 if (!FieldTraits<Arg>::fromText(value, text, NullResolver::instance(), err))
                     return false;
                 return (static_cast<C&>(c).*fn)(value, err);
             }});
        return *this;
    }

  private:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class T, class Owner>
    void addField(FieldInfo&& f, T Owner::*member) {
        using Traits = FieldTraits<T>;
        f.toText = [member](const Component& c) {
            return Traits::toText(static_cast<const C&>(c).*member);
        };
        f.copy = [member](const Component& src, Component& dst, const CopyRemap& m) {
            Traits::copy(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, m);
        };
        info_.fields.push_back(std::move(f));
    }

    struct NullResolver : RefResolver {
        [[nodiscard]] GameObject* object(std::string_view, std::string& err) const override {
            err = "references cannot be passed to operations";
            return nullptr;
        }
        Assets* assets() const override { return nullptr; }
        static const NullResolver& instance() {
            static NullResolver r;
            return r;
        }
    };

    TypeInfo& info_;
};

}  // namespace sb
