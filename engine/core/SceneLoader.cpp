/*
 * Turns parsed scene data into detached objects, templates and components, and copies a built
 * scene into another one. Loading takes two passes: the first walks the data, creates the objects
 * and lists each component with its data, and the second sets the fields once all objects exist,
 * so a field can refer to an object further down the file. The list points into the parsed data,
 * which has to outlive the second pass. Copying likewise creates the objects first and fills the
 * fields last. A separate test tells whether the templates of a built scene can be shared between
 * such copies.
 */
#include "engine/core/SceneLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/DataSource.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/math/VectorMath.h"

namespace sb {

namespace {

// One load of one file with its includes. loadFile has to run before resolveFields, whose fields
// call back through object() and assets() for what they refer to.
class Loader : public RefResolver {
  public:
    Loader(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}

    // The order of the sections does not matter to references, which are looked up only after the
    // whole file is built. With templatesOnly, used for included files, 'objects' is not built and
    // 'include' is not followed, so includes go one level deep.
    [[nodiscard]] bool loadFile(const DataValue& root, const std::string& file, bool templatesOnly,
                                std::string& err) {
        if (root.kind != DataValue::Kind::Object) {
            err = file + ": the top level must be an object";
            return false;
        }
        for (auto& [key, value] : root.members) {
            if (key == "objects" && !templatesOnly) {
                if (!buildList(value, file, "objects", false, err)) return false;
            } else if (key == "templates") {
                if (!buildList(value, file, "templates", true, err)) return false;
            } else if (key == "include" && !templatesOnly) {
                if (!loadIncludes(value, file, err)) return false;
            } else if (key == "scene" || key == "comment" || isDataSourceKey(key)) {
                continue;
            } else {
                err = file + ": unknown top-level key '" + key + "'";
                return false;
            }
        }
        return true;
    }

    // Setting and checking are separate loops, so a component's checkLoaded runs when the fields
    // of the other components are in place too. The first failure ends the load.
    [[nodiscard]] bool resolveFields(std::string& err) {
        if (!setFields(err)) return false;
        for (auto& p : pending_) {
            std::string why;
            if (!p.component->checkLoaded(why)) {
                err = dataError(p.file, p.where + ", component '" + p.component->type().name + "'",
                                why);
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] bool setFields(std::string& err) {
        for (auto& p : pending_) {
            // Relative references in the fields below start from this object, so it has to be set
            // before fromData runs.
            context_ = p.object;
            const TypeInfo& type = p.component->type();
            for (auto& [key, value] : p.def->members) {
                if (key == "type" || key == "enabled") continue;
                // Written only for an error: a scene sets thousands of fields.
                const std::string& name = key;
                auto where = [&] {
                    return p.file + ": " + p.where + ", component '" + type.name + "', field '" +
                           name + "'";
                };
                const FieldInfo* f = type.field(key);
                if (!f) {
                    err = where() + ": " + type.name + " has no field of that name";
                    return false;
                }
                if (f->readOnly) {
                    err = where() + ": a read-only property cannot be set";
                    return false;
                }
                std::string why;
                if (!f->fromData(*p.component, value, *this, why)) {
                    err = where() + ": " + why;
                    return false;
                }
            }
        }
        return true;
    }

    // Resolves three forms: './Gun' or '../Gun' from the object whose fields are being set,
    // 'Ship/Gun' as a full path from the top of the scene, and '@Bullet/Tip' as a part of a
    // template. Returns null with err set when nothing matches.
    GameObject* object(std::string_view ref, std::string& err) const override {
        std::string r(ref);
        if (r == "." || r.rfind("./", 0) == 0 || r.rfind("../", 0) == 0 || r == "..") {
            Transform* t = context_ ? context_->transform().find(r) : nullptr;
            if (!t) err = "no object at relative path '" + r + "'";
            return t ? &t->gameObject() : nullptr;
        }
        auto it = paths_.find(r);
        if (it == paths_.end()) {
            err = r.rfind('@', 0) == 0 ? "no template or template part '" + r.substr(1) + "'"
                                       : "no object at path '" + r + "'";
            return nullptr;
        }
        return it->second;
    }
    Assets* assets() const override { return &engine_.assets(); }

    std::vector<GameObject*> liveOrder;

  private:
    // A component whose fields are still to be set. def is borrowed from the parsed data, while
    // where and file are copies kept for error messages.
    struct Pending {
        Component* component;
        GameObject* object;
        const DataValue* def;
        std::string where;
        std::string file;
    };

    // Loads the templates of each listed file into the same scene and path table, so a top-level
    // template name must not repeat one from the including file or another include.
    [[nodiscard]] bool loadIncludes(const DataValue& list, const std::string& file,
                                    std::string& err) {
        if (list.kind != DataValue::Kind::Array) {
            err = file + ": 'include' must be an array of file names";
            return false;
        }
        for (auto& item : list.items) {
            // The name is joined to 'scenes/', so a leading '/' and '..' are refused. The test
            // takes '..' anywhere in the text: 'a..b.json' is refused too.
            if (item.kind != DataValue::Kind::String || item.text.empty() ||
                item.text.find("..") != std::string::npos || item.text[0] == '/') {
                err = file + ": 'include' entries must be file names inside scenes/";
                return false;
            }
            std::string rel = "scenes/" + item.text;
            std::shared_ptr<const DataValue> doc = engine_.readSceneDocument(rel, err);
            if (!doc) return false;
            includes_.push_back(doc);
            if (!loadFile(*doc, rel, true, err)) return false;
        }
        return true;
    }

    [[nodiscard]] bool buildList(const DataValue& list, const std::string& file, const char* key,
                                 bool isTemplate, std::string& err) {
        if (list.kind != DataValue::Kind::Array) {
            err = file + ": '" + key + "' must be an array of objects";
            return false;
        }
        for (auto& def : list.items)
            if (!buildObject(def, nullptr, "", isTemplate, file, err)) return false;
        return true;
    }

    // Writes out item by item, so after a failure it may be partly filled and is not to be used.
    // The index in the message counts from 0: a bad second number reads 'item 1: '.
    [[nodiscard]] static bool readVec3(const DataValue& v, glm::vec3& out, std::string& why) {
        if (v.kind != DataValue::Kind::Array || v.items.size() != 3) {
            why = "expected an array of 3 numbers";
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            float x = 0.0f;
            if (!v.items[i].toFloat(x, why)) {
                why = "item " + std::to_string(i) + ": " + why;
                return false;
            }
            out[i] = x;
        }
        return true;
    }

    // Creates one object and then, by recursion, its children, handing its path down to them. On
    // failure, what was made so far stays in the scene.
    [[nodiscard]] bool buildObject(const DataValue& def, GameObject* parent,
                                   const std::string& parentPath, bool isTemplate,
                                   const std::string& file, std::string& err) {
        const char* what = isTemplate ? "template" : "object";
        if (def.kind != DataValue::Kind::Object) {
            err = file + ": under '" + (parentPath.empty() ? "(top)" : parentPath) +
                  (isTemplate ? "': a template" : "': an object") + " must be a JSON object";
            return false;
        }
        const DataValue* nameValue = def.member("name");
        // '/' separates the names in a path, so a name holding one would make 'A/B' mean two
        // things.
        if (!nameValue || nameValue->kind != DataValue::Kind::String || nameValue->text.empty() ||
            nameValue->text.find('/') != std::string::npos) {
            err = file + ": " + what + " under '" + (parentPath.empty() ? "(top)" : parentPath) +
                  "': field 'name': a non-empty name without '/' is required";
            return false;
        }
        std::string path =
            parentPath.empty() ? nameValue->text : parentPath + "/" + nameValue->text;
        // The '@' marks templates in the path table: part 'Tip' of template 'Bullet' has path
        // 'Bullet/Tip' and key '@Bullet/Tip'.
        std::string key = isTemplate ? "@" + path : path;
        std::string where = std::string(what) + " '" + path + "'";
        if (isTemplate && !parent && scene_.templateNamed(nameValue->text)) {
            err = file + ": " + where + ": a template of that name already exists";
            return false;
        }
        GameObject& o = scene_.createDetachedObject(nameValue->text, parent, isTemplate);
        // emplace leaves an existing entry alone: of two objects with the same path both are
        // created, but references by path find the first.
        paths_.emplace(key, &o);
        if (!isTemplate) liveOrder.push_back(&o);
        if (isTemplate && !parent) scene_.addTemplate(o);

        for (auto& [k, v] : def.members) {
            // A lambda cannot capture a structured binding before C++20, so the key gets a plain
            // reference. It hides the path key from here on.
            const std::string& key = k;
            auto fieldWhere = [&] { return file + ": " + where + ", field '" + key + "': "; };
            if (k == "name") continue;
            if (k == "tag") {
                if (v.kind != DataValue::Kind::String) {
                    err = fieldWhere() + dataMismatch("a string", v);
                    return false;
                }
                o.setTag(v.text);
            } else if (k == "active") {
                if (v.kind != DataValue::Kind::Bool) {
                    err = fieldWhere() + dataMismatch("true or false", v);
                    return false;
                }
                o.setActive(v.boolean);
            } else if (k == "position" || k == "rotation" || k == "scale") {
                glm::vec3 vec;
                std::string why;
                // vec is applied only after all three numbers were read, so a bad item leaves the
                // transform as it was.
                if (!readVec3(v, vec, why)) {
                    err = fieldWhere() + why;
                    return false;
                }
                if (k == "position") o.transform().setLocalPosition(vec);
                if (k == "rotation") o.transform().setLocalRotation(math::fromEuler(vec));
                if (k == "scale") o.transform().setLocalScale(vec);
            } else if (k == "components") {
                if (v.kind != DataValue::Kind::Array) {
                    err = fieldWhere() + "expected an array of components";
                    return false;
                }
                for (auto& cdef : v.items)
                    if (!buildComponent(o, cdef, where, file, err)) return false;
            } else if (k == "children") {
                if (v.kind != DataValue::Kind::Array) {
                    err = fieldWhere() + "expected an array of objects";
                    return false;
                }
                // The children inherit isTemplate, so a whole subtree is either template or live.
                for (auto& child : v.items)
                    if (!buildObject(child, &o, path, isTemplate, file, err)) return false;
            } else if (k == "comment") {
                continue;
            } else {
                err = file + ": " + where + ": unknown key '" + k +
                      "' (expected name, tag, active, position, rotation, scale, components, "
                      "children)";
                return false;
            }
        }
        return true;
    }

    // Attaches the component and applies 'type' and 'enabled' at once; the other keys wait in
    // pending_, since they may refer to objects not built yet.
    [[nodiscard]] bool buildComponent(GameObject& o, const DataValue& def, const std::string& where,
                                      const std::string& file, std::string& err) {
        const DataValue* typeName =
            def.kind == DataValue::Kind::Object ? def.member("type") : nullptr;
        if (!typeName || typeName->kind != DataValue::Kind::String) {
            err = file + ": " + where + ": each component needs a \"type\" string";
            return false;
        }
        const TypeInfo* type = engine_.types().find(typeName->text);
        if (!type) {
            err = file + ": " + where + ": unknown component type '" + typeName->text + "'";
            return false;
        }
        Component& c = scene_.attachComponent(o, *type);
        if (const DataValue* enabled = def.member("enabled")) {
            if (enabled->kind != DataValue::Kind::Bool) {
                err = file + ": " + where + ", component '" + type->name +
                      "', field 'enabled': " + dataMismatch("true or false", *enabled);
                return false;
            }
            c.setEnabled(enabled->boolean);
        }
        pending_.push_back({&c, &o, &def, where, file});
        return true;
    }

    Engine& engine_;
    Scene& scene_;
    std::map<std::string, GameObject*> paths_;
    std::vector<Pending> pending_;
    // Kept alive while the fields are set: pending_ points into them.
    std::vector<std::shared_ptr<const DataValue>> includes_;
    // Owner of the component whose fields are being set; null until setFields starts, and relative
    // references find nothing while it is.
    GameObject* context_ = nullptr;
};

}  // namespace

void copyBuiltScene(const Scene& from, const std::vector<GameObject*>& fromLive, Scene& into,
                    std::vector<GameObject*>& toEnter, bool withTemplates) {
    ObjectCopy copy;
    // Counts one entry for each object and one for each component, so an object with three
    // components adds 4. It only sizes the storage ahead of the copying.
    size_t parts = 0;
    if (withTemplates)
        for (auto& t : from.templates()) parts += 1 + t->components().size();
    for (GameObject* o : fromLive) parts += 1 + o->components().size();
    copy.remap.reserve(parts);
    copy.components.reserve(parts);
    toEnter.reserve(fromLive.size());
    // Parents before children, children in order: the order the loader made them in.
    if (withTemplates)
        for (auto& t : from.templates())
            if (!t->transform().parent()) into.copyDetached(*t, nullptr, true, copy, nullptr);
    // Starts from the roots only, because copyDetached brings the children along. toEnter is
    // passed just for live objects, so templates stay out of it.
    for (GameObject* o : fromLive)
        if (!o->transform().parent()) into.copyDetached(*o, nullptr, false, copy, &toEnter);
    if (withTemplates)
        for (auto& t : from.templates())
            if (!t->transform().parent())
                into.addTemplate(*static_cast<GameObject*>(copy.remap.find(t.get())));
    // Last, because a field of the first object may refer to the last one, whose copy must already
    // be in the map.
    copy.copyFields();
}

// Gives every template object and component its root, then compares, for the references found, the
// root of the holder with the root of the target. Live objects have no root, so null stands for
// them.
bool templatesStandAlone(const Scene& built, const std::vector<GameObject*>& live) {
    // The template root each template object and component belongs to.
    std::unordered_map<const Tracked*, const GameObject*> rootOf;
    std::function<void(const GameObject&, const GameObject&)> mark = [&](const GameObject& o,
                                                                         const GameObject& root) {
        rootOf[&o] = &root;
        for (auto& c : o.components()) rootOf[c.get()] = &root;
        for (Transform* child : o.transform().children()) mark(child->gameObject(), root);
    };
    for (auto& t : built.templates())
        if (!t->transform().parent()) mark(*t, *t);
    // What each field refers to, found by copying it (into a spare component) with an empty
    // map that notes every look-up.
    CopyRemap none;
    std::vector<const Tracked*> referred;
    none.recordLookups(&referred);
    // ownRoot is null for a live object. Live to live compares null with null and passes; live to
    // a part of template A, A to a part of B, and A to a live object differ and fail.
    auto staysApart = [&](const GameObject& o, const GameObject* ownRoot) {
        for (auto& c : o.components()) {
            std::unique_ptr<Component> spare = c->type().create();
            for (const FieldInfo& f : c->type().fields) {
                if (f.readOnly) continue;
                // Cleared for each field, so that the targets seen below belong to f and can be
                // judged by its kind.
                referred.clear();
                f.copy(*c, *spare, none);
                for (const Tracked* t : referred) {
                    auto it = rootOf.find(t);
                    const GameObject* root = it == rootOf.end() ? nullptr : it->second;
                    // root == t holds only when the target is a template's root object, not one of
                    // its parts or components.
                    if (f.kind == "template" && root == t) continue;  // a template, by name
                    if (root != ownRoot) return false;  // into another template, or out of one
                }
            }
        }
        return true;
    };
    for (auto& t : built.templates()) {
        const GameObject* root = rootOf.at(t.get());
        if (!staysApart(*t, root)) return false;
    }
    for (GameObject* o : live)
        if (!staysApart(*o, nullptr)) return false;
    return true;
}

// root lives until the build has returned, as the loader keeps pointers into it while it sets the
// fields.
bool buildSceneFromText(Engine& engine, const std::string& text, const std::string& fileName,
                        Scene& scene, std::vector<GameObject*>& toEnter, std::string& err) {
    DataValue root;
    if (!readJson(text, fileName, root, err)) return false;
    return buildSceneFromData(engine, root, fileName, scene, toEnter, err);
}

bool buildSceneFromData(Engine& engine, const DataValue& root, const std::string& fileName,
                        Scene& scene, std::vector<GameObject*>& toEnter, std::string& err) {
    Loader loader(engine, scene);
    if (!loader.loadFile(root, fileName, false, err)) return false;
    if (!loader.resolveFields(err)) return false;
    // Reached only on success, so toEnter keeps its earlier contents when the load fails.
    toEnter = std::move(loader.liveOrder);
    return true;
}

}  // namespace sb
