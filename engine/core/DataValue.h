#pragma once
// A parsed value of scene data, independent of the JSON library that read it.
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sb {

struct DataValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    bool isInteger = false;
    std::string text;
    std::vector<DataValue> items;                            // Array
    std::vector<std::pair<std::string, DataValue>> members;  // Object, in file order

    // The special members are defaulted out of the class, where the pair of
    // members is complete: clang checks that where GCC does not.
    DataValue();
    DataValue(const DataValue&);
    DataValue(DataValue&&) noexcept;
    DataValue& operator=(const DataValue&);
    DataValue& operator=(DataValue&&) noexcept;
    ~DataValue();

    bool isNull() const { return kind == Kind::Null; }
    const DataValue* member(const std::string& key) const;
    static const char* kindName(Kind k);

    // The number as a field of that type: false with err when it is not a
    // number, not whole (for int) or outside the type's range. Every reader of
    // data numbers goes through these, so no value is cast out of range.
    [[nodiscard]] bool toFloat(float& out, std::string& err) const;
    [[nodiscard]] bool toInt(int& out, std::string& err) const;
};

inline DataValue::DataValue() = default;
inline DataValue::DataValue(const DataValue&) = default;
inline DataValue::DataValue(DataValue&&) noexcept = default;
inline DataValue& DataValue::operator=(const DataValue&) = default;
inline DataValue& DataValue::operator=(DataValue&&) noexcept = default;
inline DataValue::~DataValue() = default;

inline const DataValue* DataValue::member(const std::string& key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

inline bool DataValue::toFloat(float& out, std::string& err) const {
    if (kind != Kind::Number) {
        err = std::string("expected a number, found ") + kindName(kind);
        return false;
    }
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        err = "number out of range";
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

inline bool DataValue::toInt(int& out, std::string& err) const {
    if (kind != Kind::Number || !isInteger) {
        err = std::string("expected an integer, found ") +
              (kind == Kind::Number ? "a fraction" : kindName(kind));
        return false;
    }
    if (number < INT_MIN || number > INT_MAX) {
        err = "integer out of range";
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

}  // namespace sb
