#pragma once
// The materials of scenes/materials.json, read once and handed out by name.
//
// The file is one JSON object, material name -> definition:
//   {"Body": {"color": [1, 1, 1, 1], "unlit": false, "opacityProperty": "_Alpha",
//             "floats": {"_Alpha": 1}}}
// Every field is optional; unknown fields are errors so misspellings are caught.
#include <map>
#include <memory>
#include <string>

#include "engine/core/DataValue.h"
#include "engine/world/Material.h"

namespace sb {

class MaterialLibrary {
  public:
    // fileName only names the file in errors. On failure nothing is kept and err
    // names the file, the material and the field.
    [[nodiscard]] bool parse(const std::string& jsonText, const std::string& fileName,
                             std::string& err);
    [[nodiscard]] bool loadFile(const std::string& path, const std::string& fileNameForErrors,
                                std::string& err);
    bool loaded() const { return loaded_; }

    // The shared material, or null with err naming the material and the file.
    [[nodiscard]] std::shared_ptr<Material> get(const std::string& name, std::string& err) const;
    size_t size() const { return materials_.size(); }

  private:
    [[nodiscard]] bool build(const DataValue& root, const std::string& fileName, std::string& err);

    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::string fileName_;
    bool loaded_ = false;
};

}  // namespace sb
