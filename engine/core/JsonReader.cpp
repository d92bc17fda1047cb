#include "engine/core/JsonReader.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace sb {

namespace {

// Builds the DataValue straight from the parser's events, without recursion: the
// open arrays and objects are an explicit stack, so no input can exhaust the
// machine stack, and the depth limit is checked before anything deeper is made.
class Builder : public nlohmann::json_sax<nlohmann::json> {
  public:
    Builder(const std::string& fileName, DataValue& root, std::string& err)
        : fileName_(fileName), root_(root), err_(err) {}

    bool null() override { return add(DataValue{}); }
    bool boolean(bool b) override {
        DataValue v;
        v.kind = DataValue::Kind::Bool;
        v.boolean = b;
        return add(std::move(v));
    }
    bool number_integer(number_integer_t n) override {
        return addNumber(static_cast<double>(n), true);
    }
    bool number_unsigned(number_unsigned_t n) override {
        return addNumber(static_cast<double>(n), true);
    }
    bool number_float(number_float_t d, const string_t&) override {
        if (!std::isfinite(d)) return fail("number out of range");
        // Only a whole number a double holds exactly counts as an integer; the
        // bound keeps any later cast to an integer type defined.
        bool whole = std::fabs(d) < 9.0e15 && std::trunc(d) == d;
        return addNumber(d, whole);
    }
    bool string(string_t& s) override {
        DataValue v;
        v.kind = DataValue::Kind::String;
        v.text = std::move(s);
        return add(std::move(v));
    }
    bool binary(binary_t&) override { return fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return open(DataValue::Kind::Object); }
    bool key(string_t& k) override {
        Open& top = open_.back();
        top.key = k;
        return top.keys.insert(std::move(k)).second ||
               fail("the key '" + top.key + "' appears twice");
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(DataValue::Kind::Array); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The library's message starts with its own tag in brackets; the rest
        // says where and what.
        std::string what = e.what();
        auto tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
        if (err_.empty()) err_ = dataError(fileName_, where(), "not valid JSON: " + what);
        return false;
    }

  private:
    struct Open {
        DataValue* value;
        std::string key;                       // objects: the key of the next member
        std::unordered_set<std::string> keys;  // objects: the keys so far
    };

    bool addNumber(double d, bool whole) {
        DataValue v;
        v.kind = DataValue::Kind::Number;
        v.number = d;
        v.isInteger = whole;
        return add(std::move(v));
    }

    // Places v in the innermost open array or object (or at the top) and returns
    // where it went.
    DataValue* place(DataValue&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        DataValue& parent = *open_.back().value;
        if (parent.kind == DataValue::Kind::Array) {
            parent.items.push_back(std::move(v));
            return &parent.items.back();
        }
        parent.members.emplace_back(std::move(open_.back().key), std::move(v));
        return &parent.members.back().second;
    }

    bool add(DataValue&& v) {
        place(std::move(v));
        return true;
    }

    bool open(DataValue::Kind kind) {
        if (static_cast<int>(open_.size()) >= kMaxDataDepth)
            return fail("nested deeper than " + std::to_string(kMaxDataDepth) + " levels");
        DataValue v;
        v.kind = kind;
        // The parent's vector does not grow while this child is open, so the
        // pointer stays good until close().
        DataValue* at = place(std::move(v));
        open_.push_back({at, {}, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // The path of the value being read, e.g. objects[3].children[0].components.
    // Outer levels name the child now open in them, the innermost the next slot.
    std::string where() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const DataValue& v = *open_[i].value;
            bool innermost = i + 1 == open_.size();
            if (v.kind == DataValue::Kind::Array) {
                std::size_t index = innermost ? v.items.size() : v.items.size() - 1;
                path += "[" + std::to_string(index) + "]";
            } else {
                const std::string& k = innermost ? open_[i].key : v.members.back().first;
                if (k.empty()) continue;
                if (!path.empty()) path += ".";
                path += k;
            }
        }
        return path;
    }

    bool fail(const std::string& what) {
        std::string at = where();
        if (err_.empty()) err_ = dataError(fileName_, at.empty() ? "(top)" : at, what);
        return false;
    }

    const std::string& fileName_;
    DataValue& root_;
    std::string& err_;
    std::vector<Open> open_;
};

}  // namespace

std::string dataError(const std::string& file, const std::string& where, const std::string& what) {
    return where.empty() ? file + ": " + what : file + ": " + where + ": " + what;
}

bool readJson(const std::string& text, const std::string& fileName, DataValue& out,
              std::string& err) {
    err.clear();
    DataValue root;
    Builder builder(fileName, root, err);
    bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                        /*strict=*/true, /*ignore_comments=*/false);
    if (!ok) {
        if (err.empty()) err = dataError(fileName, "", "not valid JSON");
        return false;
    }
    out = std::move(root);
    return true;
}

bool readJsonFile(const std::string& path, const std::string& fileName, DataValue& out,
                  std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = dataError(fileName, "", "cannot open it");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return readJson(text.str(), fileName, out, err);
}

}  // namespace sb
