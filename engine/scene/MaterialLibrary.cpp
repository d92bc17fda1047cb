/*
 * Reads named materials from a JSON object and hands them out by name. loadFile() reads the text
 * and passes it to parse(), which builds each entry with readMaterial() and installs the set only
 * when all of them are valid. After a failed load the library is empty, so get() then fails for
 * each name.
 */
#include "engine/scene/MaterialLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sb {

using Json = nlohmann::json;

namespace {

std::string jsonKind(const Json& v) {
    return v.type_name();
}

// Color(1.0f) comes first so that three numbers leave alpha at 1: [0.2, 0.4, 0.6] is opaque. A
// failure part way leaves out half written, which does no harm as parse() then drops the material.
bool readColor(const Json& v, Color& out, std::string& why) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        why = "expected [r, g, b] or [r, g, b, a], found " + jsonKind(v);
        return false;
    }
    out = Color(1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            why = "expected numbers, found " + jsonKind(v[i]) + " at index " + std::to_string(i);
            return false;
        }
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}

// field follows the key being read, so on failure the caller can name it. It stays empty when def
// itself is not an object, and the message then leaves the field out. Keys missing from def keep
// Material's own defaults.
bool readMaterial(const std::string& name, const Json& def, Material& m, std::string& field,
                  std::string& why) {
    m.name = name;
    if (!def.is_object()) {
        why = "expected an object, found " + jsonKind(def);
        return false;
    }
    for (auto it = def.begin(); it != def.end(); ++it) {
        field = it.key();
        const Json& v = it.value();
        if (field == "color") {
            if (!readColor(v, m.color, why)) return false;
        } else if (field == "unlit") {
            if (!v.is_boolean()) {
                why = "expected true or false, found " + jsonKind(v);
                return false;
            }
            m.unlit = v.get<bool>();
        } else if (field == "opacityProperty") {
            if (!v.is_string()) {
                why = "expected a property name, found " + jsonKind(v);
                return false;
            }
            m.opacityProperty = v.get<std::string>();
        } else if (field == "floats") {
            if (!v.is_object()) {
                why = "expected an object of property name -> number, found " + jsonKind(v);
                return false;
            }
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (!f.value().is_number()) {
                    // Names the inner property too, so the error reads "field 'floats.x'" and not
                    // just 'floats'.
                    field = "floats." + f.key();
                    why = "expected a number, found " + jsonKind(f.value());
                    return false;
                }
                m.setFloat(f.key(), f.value().get<float>());
            }
        } else {
            // An unknown key is an error, so a misspelt "colour" is reported instead of being
            // ignored.
            why = "unknown field (known: color, unlit, opacityProperty, floats)";
            return false;
        }
    }
    field.clear();
    return true;
}

}  // namespace

bool MaterialLibrary::parse(const std::string& jsonText, const std::string& fileName,
                            std::string& err) {
    // Cleared before parsing, so a failed reload does not leave the old materials in place.
    // Pointers already given out by get() stay alive through their shared ownership.
    materials_.clear();
    loaded_ = false;
    fileName_ = fileName;
    // The false turns exceptions off; bad JSON comes back as a discarded value.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        err = "Material file '" + fileName + "': not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        err =
            "Material file '" + fileName + "': the top level must be an object of name -> material";
        return false;
    }
    // Filled apart from materials_, so one bad entry rejects the whole file and no partial set is
    // seen.
    std::map<std::string, std::shared_ptr<Material>> parsed;
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto m = std::make_shared<Material>();
        std::string field, why;
        if (!readMaterial(it.key(), it.value(), *m, field, why)) {
            err = "Material file '" + fileName + "': material '" + it.key() + "'" +
                  (field.empty() ? "" : ", field '" + field + "'") + ": " + why;
            return false;
        }
        parsed[it.key()] = std::move(m);
    }
    materials_ = std::move(parsed);
    loaded_ = true;
    return true;
}

bool MaterialLibrary::loadFile(const std::string& path, const std::string& fileNameForErrors,
                               std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Ends in the same empty state as a failed parse().
        materials_.clear();
        loaded_ = false;
        err = "Material file '" + fileNameForErrors + "': cannot open it";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), fileNameForErrors, err);
}

// Callers asking for the same name share one Material, so a change made through one pointer shows
// for all of them.
std::shared_ptr<Material> MaterialLibrary::get(const std::string& name, std::string& err) const {
    auto it = materials_.find(name);
    if (it == materials_.end()) {
        err = "unknown material '" + name + "' (not in " + fileName_ + ")";
        return nullptr;
    }
    return it->second;
}

}  // namespace sb
