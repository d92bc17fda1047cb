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

    bool isNull() const { return kind == Kind::Null; }
    const DataValue* member(const std::string& key) const {
        for (auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
    static const char* kindName(Kind k);
};

}  // namespace sb
