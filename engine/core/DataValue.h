#pragma once
// A parsed value of scene data, independent of the JSON library that read it.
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

}  // namespace sb
