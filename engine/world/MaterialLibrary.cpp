/*
 * Turns a JSON object of name -> material into shared Material objects and hands them out by name.
 * Text and file input both end in build, which reads each definition strictly and stops at the
 * first mistake. A load that fails at any stage leaves the library empty and not loaded, with a
 * message naming the file and, where known, the material and field.
 */
#include "engine/world/MaterialLibrary.h"

#include "engine/core/DataSource.h"
#include "engine/core/JsonReader.h"

namespace sb {

namespace {

using Kind = DataValue::Kind;

// Overwrites out as it goes, so on failure it may be partly filled; the caller then drops the
// whole material.
[[nodiscard]] bool readColor(const DataValue& v, Color& out, std::string& why) {
    if (v.kind != Kind::Array || (v.items.size() != 3 && v.items.size() != 4)) {
        why = dataMismatch("[r, g, b] or [r, g, b, a]", v);
        return false;
    }
    // Starts at 1, so a three-item array leaves alpha at 1.
    out = Color(1.0f);
    for (size_t i = 0; i < v.items.size(); ++i) {
        float x = 0.0f;
        if (!v.items[i].toFloat(x, why)) {
            why = "item " + std::to_string(i) + ": " + why;
            return false;
        }
        out[static_cast<int>(i)] = x;
    }
    return true;
}

// On failure, field names the key being read, or is empty when the definition is not an object at
// all; build puts it into the message.
[[nodiscard]] bool readMaterial(const std::string& name, const DataValue& def, Material& m,
                                std::string& field, std::string& why) {
    m.name = name;
    if (def.kind != Kind::Object) {
        why = dataMismatch("an object", def);
        return false;
    }
    for (auto& [key, v] : def.members) {
        field = key;
        if (field == "color") {
            if (!readColor(v, m.color, why)) return false;
        } else if (field == "unlit") {
            if (v.kind != Kind::Bool) {
                why = dataMismatch("true or false", v);
                return false;
            }
            m.unlit = v.boolean;
        } else if (field == "opacityProperty") {
            if (v.kind != Kind::String) {
                why = dataMismatch("a property name", v);
                return false;
            }
            m.opacityProperty = v.text;
        } else if (field == "floats") {
            if (v.kind != Kind::Object) {
                why = dataMismatch("an object of property name -> number", v);
                return false;
            }
            for (auto& [property, number] : v.members) {
                float x = 0.0f;
                if (!number.toFloat(x, why)) {
                    // Narrows the message to the one entry, such as "floats._Alpha".
                    field = "floats." + property;
                    return false;
                }
                m.setFloat(property, x);
            }
        } else {
            // Unknown keys are errors, so a misspelt field is reported and not silently ignored.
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
    DataValue root;
    if (!readJson(jsonText, fileName, root, err)) {
        materials_.clear();
        loaded_ = false;
        return false;
    }
    return build(root, fileName, err);
}

bool MaterialLibrary::loadFile(const std::string& path, const std::string& fileNameForErrors,
                               std::string& err) {
    DataValue root;
    if (!readJsonFile(path, fileNameForErrors, root, err)) {
        materials_.clear();
        loaded_ = false;
        return false;
    }
    return build(root, fileNameForErrors, err);
}

bool MaterialLibrary::build(const DataValue& root, const std::string& fileName, std::string& err) {
    // Cleared before any check, so no failure leaves old materials behind. Callers that hold a
    // shared_ptr keep their old object, which a reload does not update.
    materials_.clear();
    loaded_ = false;
    fileName_ = fileName;
    if (root.kind != Kind::Object) {
        err = dataError(fileName, "", "the top level must be an object of name -> material");
        return false;
    }
    // Filled on the side and moved in at the end, so an error halfway leaves no partial set.
    std::map<std::string, std::shared_ptr<Material>> parsed;
    for (auto& [name, def] : root.members) {
        if (isDataSourceKey(name)) continue;
        auto m = std::make_shared<Material>();
        std::string field, why;
        if (!readMaterial(name, def, *m, field, why)) {
            err = dataError(
                fileName,
                "material '" + name + "'" + (field.empty() ? "" : ", field '" + field + "'"), why);
            return false;
        }
        parsed[name] = std::move(m);
    }
    materials_ = std::move(parsed);
    loaded_ = true;
    return true;
}

// Callers share the stored object, so a float set through one pointer is seen by all.
std::shared_ptr<Material> MaterialLibrary::get(const std::string& name, std::string& err) const {
    auto it = materials_.find(name);
    if (it == materials_.end()) {
        err = "unknown material '" + name + "' (not in " + fileName_ + ")";
        return nullptr;
    }
    return it->second;
}

}  // namespace sb
