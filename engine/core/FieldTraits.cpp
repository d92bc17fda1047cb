/*
 * Converts field values between scene data, console text and C++ types, and sets how references
 * are copied. The parse functions near the top read numbers and only report success or failure;
 * the fromText functions built on them add the error message. References are turned from text into
 * objects by the caller's RefResolver, and a reference changes only once its target has been found
 * and accepted. Copying looks the target up in a CopyRemap, which pairs an original with its copy.
 */
#include "engine/core/FieldTraits.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace sb {

// Nine significant digits are enough for any float to read back as the same value, at the price of
// text such as 0.100000001 for 0.1f.
std::string formatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The result is a view into the caller's text, so it lives no longer than that text. A trailing
// carriage return goes too, so a line with a Windows ending still parses.
static std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// strtof says ERANGE both when a number is too large for a float and when it is
// too small to keep all its digits (1e-38, 1e-45): the second is still a number
// (the nearest float, or 0), only the first is out of range.
static bool overflowed(float v) {
    return errno == ERANGE && std::isinf(v);
}

// Accepts the words "inf" and "nan", since strtof reads them without a range error; callers that
// need a finite number test for it themselves. A number too large for a float, such as 1e39, is
// refused here.
bool parseFloatText(std::string_view text, float& out) {
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(trim(text));
    if (s.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old ERANGE would otherwise be
    // taken for this number's.
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5x" is refused rather than read as
    // 1.5.
    if (end != s.c_str() + s.size() || overflowed(v)) return false;
    out = v;
    return true;
}

bool parseIntText(std::string_view text, int& out) {
    std::string s(trim(text));
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed: "010" is 10, and "0x10" stops at the x and is refused, as "1.5" is at its
    // point.
    long v = std::strtol(s.c_str(), &end, 10);
    // Where long has 64 bits, 3000000000 parses without ERANGE, so the int range needs its own
    // test; where it has 32 bits, ERANGE catches it.
    if (end != s.c_str() + s.size() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

// On failure the first items of out may already be overwritten: "1 2 x" with n = 3 stores 1 and 2,
// then returns false. Callers that must keep the old value parse into a temporary array.
bool parseVectorText(std::string_view text, float* out, int n) {
    std::string s(trim(text));
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    // With commas turned into spaces, which strtof skips before a number, all the accepted
    // spellings go through the same loop.
    for (char& c : s)
        if (c == ',') c = ' ';
    const char* p = s.c_str();
    for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        errno = 0;
        float v = std::strtof(p, &end);
        if (end == p || overflowed(v)) return false;
        out[i] = v;
        p = end;
    }
    while (*p == ' ') ++p;
    // Anything left over is refused, so four numbers given for a vec3 do not pass as three.
    return *p == '\0';
}

std::string formatVector(const float* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += formatFloat(v[i]);
    }
    return out + ")";
}

// Whole numbers as they are (an int field's 2147483647), others as floats.
static std::string formatLimitValue(double v) {
    // Below 1e15 a whole double is exact and its digits fit the buffer. Through formatFloat,
    // 2147483647 would come out as 2.14748365e+09. NaN fails the first comparison and infinity the
    // second, so both go to formatFloat.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    return formatFloat(static_cast<float>(v));
}

std::string FieldLimit::describe() const {
    // "From ... to" reads as including both ends, so an exclusive low bound takes the longer form
    // below: above(0).atMost(1e6) gives "more than 0 and at most 1000000".
    if (limited && highLimited && !lowExclusive)
        return "from " + formatLimitValue(low) + " to " + formatLimitValue(high);
    std::string out;
    if (limited)
        out = lowExclusive ? "more than " + formatLimitValue(low)
                           : formatLimitValue(low) + " or more";
    if (highLimited) out += (out.empty() ? "at most " : " and at most ") + formatLimitValue(high);
    return out.empty() ? "a number" : out;
}

bool FieldLimit::check(double v, std::string& err) const {
    const bool lowOk = !limited || (lowExclusive ? v > low : v >= low);
    const bool highOk = !highLimited || v <= high;
    // Only NaN differs from itself. The test matters for a limit with no bounds, where lowOk and
    // highOk are both true whatever v is.
    if (lowOk && highOk && v == v) return true;
    err = "must be " + describe() + ", got " + formatLimitValue(v);
    return false;
}

std::string dataMismatch(const char* expected, const DataValue& v) {
    return std::string("expected ") + expected + ", found " + DataValue::kindName(v.kind);
}

bool FieldTraits<float>::fromData(float& out, const DataValue& v, const RefResolver&,
                                  std::string& err) {
    return v.toFloat(out, err);
}

bool FieldTraits<float>::fromText(float& out, std::string_view t, const RefResolver&,
                                  std::string& err) {
    float v = 0.0f;
    if (!parseFloatText(t, v)) {
        err = "expected a number, got '" + std::string(t) + "'";
        return false;
    }
    // This is where the "inf" and "nan" that parseFloatText lets through are stopped.
    if (!std::isfinite(v)) {
        err = "expected a finite number, got '" + std::string(t) + "'";
        return false;
    }
    out = v;
    return true;
}

bool FieldTraits<int>::fromData(int& out, const DataValue& v, const RefResolver&,
                                std::string& err) {
    return v.toInt(out, err);
}

bool FieldTraits<int>::fromText(int& out, std::string_view t, const RefResolver&,
                                std::string& err) {
    if (!parseIntText(t, out)) {
        err = "expected an integer, got '" + std::string(t) + "'";
        return false;
    }
    return true;
}

bool FieldTraits<bool>::fromData(bool& out, const DataValue& v, const RefResolver&,
                                 std::string& err) {
    // Stricter than the text form: a number 1 in the data is refused, while the text "1" is read
    // as true.
    if (v.kind != DataValue::Kind::Bool) {
        err = dataMismatch("true or false", v);
        return false;
    }
    out = v.boolean;
    return true;
}

bool FieldTraits<bool>::fromText(bool& out, std::string_view t, const RefResolver&,
                                 std::string& err) {
    t = trim(t);
    // The match is exact and case-sensitive, so "True" is an error.
    if (t == "true" || t == "1") {
        out = true;
        return true;
    }
    if (t == "false" || t == "0") {
        out = false;
        return true;
    }
    err = "expected true or false, got '" + std::string(t) + "'";
    return false;
}

bool FieldTraits<std::string>::fromData(std::string& out, const DataValue& v, const RefResolver&,
                                        std::string& err) {
    if (v.kind != DataValue::Kind::String) {
        err = dataMismatch("a string", v);
        return false;
    }
    out = v.text;
    return true;
}

bool FieldTraits<std::string>::fromText(std::string& out, std::string_view t, const RefResolver&,
                                        std::string&) {
    // Not trimmed, unlike the other kinds: spaces around the text are part of the value, and
    // "none" is an ordinary string.
    out = std::string(t);
    return true;
}

bool FieldTraits<Ref<GameObject>>::fromData(Ref<GameObject>& out, const DataValue& v,
                                            const RefResolver& r, std::string& err) {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    if (v.kind != DataValue::Kind::String) {
        err = dataMismatch("an object path", v);
        return false;
    }
    GameObject* o = r.object(v.text, err);
    if (!o) return false;
    out.reset(o);
    return true;
}

bool FieldTraits<Ref<GameObject>>::fromText(Ref<GameObject>& out, std::string_view t,
                                            const RefResolver& r, std::string& err) {
    t = trim(t);
    // "none" is special only in text; scene data clears a reference with null, and a data string
    // "none" is looked up as an object path.
    if (t == "none") {
        out.reset();
        return true;
    }
    GameObject* o = r.object(t, err);
    if (!o) return false;
    out.reset(o);
    return true;
}

std::string FieldTraits<Ref<GameObject>>::toText(const Ref<GameObject>& v) {
    GameObject* o = v.get();
    return o ? o->name() : "none";
}

// A target that was copied along is replaced by its copy; one outside the copied set stays as it
// is. So a spawned object that refers to its own child gets the new child, while its reference to
// some other scene object still leads to that object.
void FieldTraits<Ref<GameObject>>::copy(Ref<GameObject>& dst, const Ref<GameObject>& src,
                                        const CopyRemap& m) {
    GameObject* target = src.get();
    Tracked* mapped = target ? m.find(target) : nullptr;
    dst.reset(mapped ? static_cast<GameObject*>(mapped) : target);
}

void FieldTraits<TemplateRef>::copy(TemplateRef& dst, const TemplateRef& src, const CopyRemap& m) {
    // The template referred to, not the copy a use would make: a reference to a shared
    // template stays one.
    GameObject* target = src.root.get();
    auto* mapped = static_cast<GameObject*>(target ? m.find(target) : nullptr);
    // When a template is spawned from, its mapped copy is a live object, not a template, so the
    // original target is kept.
    dst.root.reset(mapped && mapped->isTemplate() ? mapped : target);
}

[[nodiscard]] static bool resolveTemplate(TemplateRef& out, std::string_view t,
                                          const RefResolver& r, std::string& err) {
    std::string ref(t);
    // The resolver is given the template form of the name, so "Bullet" and "@Bullet" mean the
    // same.
    if (ref.empty() || ref[0] != '@') ref = "@" + ref;
    GameObject* o = r.object(ref, err);
    if (!o) return false;
    // An object inside a template has a parent and is refused too: a TemplateRef holds the root,
    // the whole of what a spawn copies.
    if (!o->isTemplate() || o->transform().parent()) {
        err = "'" + std::string(t) + "' is not a template";
        return false;
    }
    out.root.reset(o);
    return true;
}

bool FieldTraits<TemplateRef>::fromData(TemplateRef& out, const DataValue& v, const RefResolver& r,
                                        std::string& err) {
    if (v.isNull()) {
        out = {};
        return true;
    }
    if (v.kind != DataValue::Kind::String) {
        err = dataMismatch("a template name", v);
        return false;
    }
    return resolveTemplate(out, v.text, r, err);
}

bool FieldTraits<TemplateRef>::fromText(TemplateRef& out, std::string_view t, const RefResolver& r,
                                        std::string& err) {
    t = trim(t);
    if (t == "none") {
        out = {};
        return true;
    }
    return resolveTemplate(out, t, r, err);
}

std::string FieldTraits<TemplateRef>::toText(const TemplateRef& v) {
    // Reads root directly, because get() may give the scene its own copy of a shared template,
    // which printing a name must not cause.
    GameObject* o = v.root.get();  // a shared template and its copy have the same name
    return o ? o->name() : "none";
}

// Uses data when it is given and text otherwise. Callers deal with null data and "none" first, so
// null data arriving here is a mismatch. The lookup is by exact TypeInfo, which lets callers cast
// the result to their class.
Component* resolveComponentRef(const DataValue* data, std::string_view text, const TypeInfo& type,
                               const RefResolver& r, std::string& err) {
    std::string ref;
    if (data) {
        if (data->kind != DataValue::Kind::String) {
            err = dataMismatch("an object path", *data);
            return nullptr;
        }
        ref = data->text;
    } else {
        ref = std::string(trim(text));
    }
    GameObject* o = r.object(ref, err);
    if (!o) return nullptr;
    Component* c = o->getComponent(type);
    if (!c) {
        err = "object '" + ref + "' has no " + type.name;
        return nullptr;
    }
    return c;
}

// Only the object is named; the component's type comes from the field's class when the text is
// read back.
std::string componentRefText(const Component* c) {
    return c ? c->gameObject().name() : "none";
}

}  // namespace sb
