#pragma once
// Assets shared for the whole run (audio clips, materials, animation
// controllers), loaded once by name through a loader for their kind.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/FieldTraits.h"

namespace sb {

// Asset and scene names come from scene data and the console: a file stem of
// letters, digits, '_' and '-', never a path.
bool isPlainAssetName(const std::string& name);

class Assets {
  public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& name, std::string& err)>;

    void addKind(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }
    bool hasKind(const std::string& kind) const { return loaders_.count(kind) != 0; }
    [[nodiscard]] std::shared_ptr<void> getRaw(const std::string& kind, const std::string& name,
                                               std::string& err);
    template <class T>
    [[nodiscard]] std::shared_ptr<T> get(const std::string& name, std::string& err) {
        return std::static_pointer_cast<T>(getRaw(T::assetKind, name, err));
    }
    void clear() { cache_.clear(); }

  private:
    std::map<std::string, Loader> loaders_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache_;
};

// A field that names an asset of kind T::assetKind ("audio", "material", ...).
template <class T>
struct AssetRef {
    std::shared_ptr<T> asset;
    std::string name;
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    static constexpr const char* kind = T::assetKind;
    [[nodiscard]] static bool fromText(AssetRef<T>& out, std::string_view t, const RefResolver& r,
                                       std::string& err) {
        if (t == "none") {
            out = {};
            return true;
        }
        Assets* assets = r.assets();
        if (!assets) {
            err = "no assets here";
            return false;
        }
        auto a = assets->get<T>(std::string(t), err);
        if (!a) return false;
        out.asset = std::move(a);
        out.name = std::string(t);
        return true;
    }
    [[nodiscard]] static bool fromData(AssetRef<T>& out, const DataValue& v, const RefResolver& r,
                                       std::string& err) {
        if (v.isNull()) {
            out = {};
            return true;
        }
        if (v.kind != DataValue::Kind::String) {
            err = std::string("expected the name of a ") + kind + " asset, found " +
                  DataValue::kindName(v.kind);
            return false;
        }
        return fromText(out, v.text, r, err);
    }
    static std::string toText(const AssetRef<T>& v) { return v.asset ? v.name : "none"; }
    static void copy(AssetRef<T>& dst, const AssetRef<T>& src, const CopyRemap&) { dst = src; }
};

}  // namespace sb
