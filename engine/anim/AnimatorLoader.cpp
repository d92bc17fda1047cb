/*
 * Turns the JSON form of an animator controller into an AnimatorController, or into one error
 * line. Both entry points parse the text into a DataValue tree and hand it to a ControllerReader,
 * which checks it and fills the controller in one go. Names in the file become indices on the way,
 * so the order of reading matters: parameters and clips come before states, and all states before
 * the entry and the transitions. The first failed check writes the shared error string and passes
 * false up the call chain, and the half-filled controller is then dropped and null returned.
 */
#include "engine/anim/AnimatorLoader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/JsonReader.h"

namespace sb::anim {

namespace {

using Kind = DataValue::Kind;

// The empty path stands for the top level and must not leave a leading dot: child("", "entry") is
// "entry", while child("states[2]", "clip") is "states[2].clip".
std::string child(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

// Indices count from 0, as in the file's arrays: element("states", 2) is "states[2]".
std::string element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Walks the document; every check returns false after recording the first error.
class ControllerReader {
  public:
    // Keeps references to both strings, so they must outlive the reader; the two entry points
    // create it as a local and use it at once.
    ControllerReader(const std::string& fileName, std::string& error)
        : fileName_(fileName), error_(error) {}

    // Its constant false lets a check end in `return fail(...)`. Each call overwrites the error,
    // so a caller has to return straight away when a check fails, or a later message would replace
    // the first one.
    bool fail(const std::string& path, const std::string& message) {
        error_ = dataError(fileName_, path, message);
        return false;
    }

    [[nodiscard]] bool read(const DataValue& root, AnimatorController& c) {
        if (root.kind != Kind::Object) return fail("", "the top level must be an object");
        // "generated" and "handwritten" are let through here, but nothing in this reader uses
        // their values.
        if (!checkFields(root, "",
                         {"name", "parameters", "clips", "states", "entry", "anyStateTransitions",
                          "generated", "handwritten"}))
            return false;
        // The controller's name may be absent or empty; it is not used to look anything up here.
        if (!optionalString(root, "name", "", c.name)) return false;
        // The short-circuit keeps the order: readStates looks clips up by name, so readClips must
        // have filled c.clips by then. The states' own transitions are left for the loop below.
        if (!readParameters(root, c) || !readClips(root, c) || !readStates(root, c)) return false;
        if (!readEntry(root, c)) return false;
        // Any-state transitions go first: the Animator evaluates them before the state's own.
        const DataValue* any = nullptr;
        if (!optionalArray(root, "anyStateTransitions", "", any)) return false;
        if (any && !readTransitions(*any, "anyStateTransitions", kAnyState, c)) return false;
        // Dereferencing is fine because readStates has already failed on a missing "states" or one
        // that is not an array.
        const DataValue& states = *root.member("states");
        // A second pass over the states, because a transition may lead to a state further down the
        // list. readStates added exactly one state per element and in file order, so i is also the
        // index in c.states and can serve as `from`.
        for (size_t i = 0; i < states.items.size(); ++i) {
            const DataValue* list = nullptr;
            std::string path = element("states", i);
            if (!optionalArray(states.items[i], "transitions", path, list)) return false;
            if (list && !readTransitions(*list, child(path, "transitions"), int(i), c))
                return false;
        }
        return true;
    }

  private:
    // Makes sure the value is an object before its fields are read and turns a misspelt key into
    // an error instead of a silently kept default: "sped" in the first state gives
    // "states[0].sped: unknown field".
    [[nodiscard]] bool checkFields(const DataValue& object, const std::string& path,
                                   std::initializer_list<const char*> allowed) {
        if (object.kind != Kind::Object) return fail(path, "expected an object");
        for (const auto& member : object.members) {
            // Not a structured binding: clang 14 cannot capture one in a lambda.
            const std::string& key = member.first;
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* name) { return key == name; });
            if (!known) return fail(child(path, key.c_str()), "unknown field");
        }
        return true;
    }

    // A key that is present with another type, null included, is an error and does not count as
    // missing. `out` is already overwritten when the check for an empty string fails.
    bool requireString(const DataValue& o, const char* key, const std::string& path,
                       std::string& out, bool allowEmpty = false) {
        const DataValue* it = o.member(key);
        if (!it) return fail(child(path, key), "missing field");
        if (it->kind != Kind::String) return fail(child(path, key), "expected a string");
        out = it->text;
        if (out.empty() && !allowEmpty) return fail(child(path, key), "must not be empty");
        return true;
    }

    // Leaves `out` alone when the key is absent, so the caller's preset value acts as the default.
    // A string that is present may be empty and then replaces the preset.
    bool optionalString(const DataValue& o, const char* key, const std::string& path,
                        std::string& out) {
        if (!o.member(key)) return true;
        return requireString(o, key, path, out, true);
    }

    // The conversion supplies the reason in `why`; fail runs only when it returns false, so a good
    // number leaves the error string untouched.
    bool number(const DataValue& value, const std::string& path, float& out) {
        std::string why;
        return value.toFloat(out, why) || fail(path, why);
    }

    bool integer(const DataValue& value, const std::string& path, int& out) {
        std::string why;
        return value.toInt(out, why) || fail(path, why);
    }

    // True for an absent key, with `out` unchanged; AnimatorState::speed keeps its 1.0 this way.
    bool optionalNumber(const DataValue& o, const char* key, const std::string& path, float& out) {
        const DataValue* it = o.member(key);
        return !it || number(*it, child(path, key), out);
    }

    // An absent key keeps the caller's value, but an explicit null is rejected like any other
    // value that is not a bool.
    bool optionalBool(const DataValue& o, const char* key, const std::string& path, bool& out) {
        const DataValue* it = o.member(key);
        if (!it) return true;
        if (it->kind != Kind::Bool) return fail(child(path, key), "expected true or false");
        out = it->boolean;
        return true;
    }

    // Returns true both for an absent key and for an array, so callers must test `out` for null
    // before they use it. False means the value has the wrong type.
    bool optionalArray(const DataValue& o, const char* key, const std::string& path,
                       const DataValue*& out) {
        const DataValue* it = o.member(key);
        out = nullptr;
        if (!it) return true;
        if (it->kind != Kind::Array) return fail(child(path, key), "expected an array");
        out = it;
        return true;
    }

    // Parameters keep their file order, and their position becomes the index that
    // TransitionCondition::parameter stores.
    [[nodiscard]] bool readParameters(const DataValue& root, AnimatorController& c) {
        const DataValue* list = nullptr;
        if (!optionalArray(root, "parameters", "", list)) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->items.size(); ++i) {
            const DataValue& p = list->items[i];
            std::string path = element("parameters", i);
            if (!checkFields(p, path, {"name", "type", "default"})) return false;
            ParameterDefinition def;
            std::string type;
            if (!requireString(p, "name", path, def.name) || !requireString(p, "type", path, type))
                return false;
            // c.parameters holds just the earlier entries at this point, so the error points at
            // the second use of a name. Conditions refer to parameters by name, which therefore
            // has to be unique.
            if (c.findParameter(def.name) >= 0)
                return fail(child(path, "name"), "duplicate parameter '" + def.name + "'");
            const DataValue* value = p.member("default");
            bool hasDefault = value != nullptr;
            std::string valuePath = child(path, "default");
            // The default must fit the declared type; without one the parameter starts as false,
            // 0.0 or 0 from ParameterDefinition.
            if (type == "bool") {
                def.kind = ParameterKind::Bool;
                if (hasDefault && value->kind != Kind::Bool)
                    return fail(valuePath, "expected true or false");
                // hasDefault is tested first because `value` is null when there is no default.
                def.defaultBool = hasDefault && value->boolean;
            } else if (type == "float") {
                def.kind = ParameterKind::Float;
                if (hasDefault && !number(*value, valuePath, def.defaultFloat)) return false;
            } else if (type == "int") {
                def.kind = ParameterKind::Int;
                if (hasDefault && !integer(*value, valuePath, def.defaultInt)) return false;
            } else if (type == "trigger") {
                def.kind = ParameterKind::Trigger;
                // Even "default": false is refused for a trigger, since the test is only whether
                // the key is present.
                if (hasDefault) return fail(valuePath, "a trigger has no default");
            } else {
                return fail(child(path, "type"),
                            "unknown type '" + type + "' (bool, float, int or trigger)");
            }
            c.parameters.push_back(std::move(def));
        }
        return true;
    }

    // Fills the front of c.clips in file order. readStates later appends inline clips behind
    // these, so indices handed out earlier stay correct.
    [[nodiscard]] bool readClips(const DataValue& root, AnimatorController& c) {
        const DataValue* list = nullptr;
        if (!optionalArray(root, "clips", "", list)) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->items.size(); ++i) {
            AnimationClip clip;
            std::string path = element("clips", i);
            // The empty default name makes "name" mandatory, as a clip in this list has no state
            // to borrow one from.
            if (!readClip(list->items[i], path, "", clip)) return false;
            if (c.findClip(clip.name) >= 0)
                return fail(child(path, "name"), "duplicate clip '" + clip.name + "'");
            c.clips.push_back(std::move(clip));
        }
        return true;
    }

    // `defaultName` names an inline clip that has no name of its own (its state's name).
    [[nodiscard]] bool readClip(const DataValue& o, const std::string& path,
                                const std::string& defaultName, AnimationClip& clip) {
        if (!checkFields(o, path, {"name", "length", "loop", "tracks", "events"})) return false;
        clip.name = defaultName;
        // An inline clip arrives with its state's name, which cannot be empty, so its own "name"
        // is optional and replaces the borrowed one when present.
        if (defaultName.empty()) {
            if (!requireString(o, "name", path, clip.name)) return false;
        } else if (!optionalString(o, "name", path, clip.name)) {
            return false;
        }
        if (!optionalBool(o, "loop", path, clip.loop)) return false;
        const DataValue* tracks = nullptr;
        const DataValue* events = nullptr;
        if (!optionalArray(o, "tracks", path, tracks) || !optionalArray(o, "events", path, events))
            return false;
        // Collects the latest time over all tracks and events. With keys up to 0.5 and 0.7 and an
        // event at 0.8 it ends at 0.8; a clip with neither tracks nor events gets length 0.
        float lastTime = 0.0f;
        if (tracks) {
            for (size_t i = 0; i < tracks->items.size(); ++i) {
                AnimationTrack track;
                if (!readTrack(tracks->items[i], element(child(path, "tracks"), i), track))
                    return false;
                // back() exists because readTrack refuses an empty key list, and it is the track's
                // latest key because key times must not decrease.
                lastTime = std::max(lastTime, track.keys.back().time);
                clip.tracks.push_back(std::move(track));
            }
        }
        if (events) {
            for (size_t i = 0; i < events->items.size(); ++i) {
                AnimationEvent event;
                if (!readEvent(events->items[i], element(child(path, "events"), i), event))
                    return false;
                lastTime = std::max(lastTime, event.time);
                clip.events.push_back(std::move(event));
            }
        }
        // Without an explicit length the clip lasts until its last key or event.
        clip.length = lastTime;
        // An explicit length replaces the computed one and may cut keys off, but no event may lie
        // beyond it: with length 1.0 a key at 1.2 is accepted, an event at 1.0 too, and an event
        // at 1.2 is an error.
        if (o.member("length")) {
            if (!number(*o.member("length"), child(path, "length"), clip.length)) return false;
            if (clip.length < 0.0f) return fail(child(path, "length"), "must be 0 or more");
            // Must run before the sort below: only while the events are still in file order does i
            // name the right element in the error path.
            for (size_t i = 0; i < clip.events.size(); ++i) {
                if (clip.events[i].time > clip.length)
                    return fail(child(element(child(path, "events"), i), "time"),
                                "after the end of the clip");
            }
        }
        // Events may be written in any order. The stable sort keeps events with equal times in
        // their file order, so the author of a clip decides which of them comes first.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    // Reads what the track drives first, because the property decides both whether a channel is
    // needed and how many numbers each key holds.
    [[nodiscard]] bool readTrack(const DataValue& o, const std::string& path,
                                 AnimationTrack& track) {
        if (!checkFields(o, path, {"path", "property", "channel", "interpolation", "keys"}))
            return false;
        std::string property;
        if (!optionalString(o, "path", path, track.path) ||
            !requireString(o, "property", path, property))
            return false;
        if (property == "position") {
            track.property = TrackProperty::LocalPosition;
        } else if (property == "rotation") {
            track.property = TrackProperty::LocalRotation;
        } else if (property == "scale") {
            track.property = TrackProperty::LocalScale;
        } else if (property == "float") {
            track.property = TrackProperty::FloatChannel;
            if (!requireString(o, "channel", path, track.channel)) return false;
        } else {
            return fail(child(path, "property"),
                        "unknown property '" + property + "' (position, rotation, scale or float)");
        }
        // A channel on a position, rotation or scale track would have no effect, so it is reported
        // instead of ignored.
        if (track.property != TrackProperty::FloatChannel && o.member("channel"))
            return fail(child(path, "channel"), "only a float track has a channel");
        // The preset makes an absent field equal to "linear". That case sets nothing and relies on
        // the initial value of track.interpolation.
        std::string interpolation = "linear";
        if (!optionalString(o, "interpolation", path, interpolation)) return false;
        if (interpolation == "step") {
            track.interpolation = Interpolation::Step;
        } else if (interpolation != "linear") {
            return fail(child(path, "interpolation"),
                        "unknown interpolation '" + interpolation + "' (linear or step)");
        }
        const DataValue* keys = o.member("keys");
        if (!keys) return fail(child(path, "keys"), "missing field");
        // An empty list is refused because readClip takes the last key of each track.
        if (keys->kind != Kind::Array || keys->items.empty())
            return fail(child(path, "keys"), "expected a non-empty array of keys");
        // A key is its time followed by one number for a float track or three for the others.
        // Rotations are also written as three numbers, not as the four of a quaternion.
        size_t width = track.property == TrackProperty::FloatChannel ? 2 : 4;
        const char* shape = width == 2 ? "expected [time, value]" : "expected [time, x, y, z]";
        for (size_t i = 0; i < keys->items.size(); ++i) {
            const DataValue& k = keys->items[i];
            std::string keyPath = element(child(path, "keys"), i);
            if (k.kind != Kind::Array || k.items.size() != width) return fail(keyPath, shape);
            // Unused places stay 0, so the float key [0.5, 2] becomes time 0.5 with the vector (2,
            // 0, 0); a float track's value therefore sits in x.
            float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (size_t j = 0; j < width; ++j) {
                if (!number(k.items[j], keyPath, values[j])) return false;
            }
            Keyframe key{values[0], glm::vec3(values[1], values[2], values[3])};
            if (key.time < 0.0f) return fail(keyPath, "key time must be 0 or more");
            // Equal times are allowed, so two keys can share one moment: 0, 0.5, 0.5 passes, while
            // 0.5 followed by 0.4 fails. The first key does not have to be at 0.
            if (!track.keys.empty() && key.time < track.keys.back().time)
                return fail(keyPath, "key times must not decrease");
            track.keys.push_back(key);
        }
        // Has to wait until the loop has added the last key; the other properties use their keys
        // as read.
        if (track.property == TrackProperty::LocalRotation) track.prepareRotations();
        return true;
    }

    // Whether the event lies within the clip is not checked here, because the clip's length is
    // known only after all events are read; readClip does that.
    [[nodiscard]] bool readEvent(const DataValue& o, const std::string& path,
                                 AnimationEvent& event) {
        if (!checkFields(o, path, {"time", "operation", "string", "float", "int"})) return false;
        if (!o.member("time")) return fail(child(path, "time"), "missing field");
        if (!number(*o.member("time"), child(path, "time"), event.time)) return false;
        if (event.time < 0.0f) return fail(child(path, "time"), "must be 0 or more");
        if (!requireString(o, "operation", path, event.operation)) return false;
        // Counts keys that are present, whatever their values: "string" together with "int" gives
        // 2 and fails. With none of them the event keeps its initial argument.
        int arguments = int(o.member("string") != nullptr) + int(o.member("float") != nullptr) +
                        int(o.member("int") != nullptr);
        if (arguments > 1) return fail(path, "an event takes at most one of string, float, int");
        // The key picks the type of the argument, not the look of the value: "float": 3 goes
        // through a float and "int": 3 through an int. A string argument may be empty.
        if (o.member("string")) {
            std::string s;
            if (!requireString(o, "string", path, s, true)) return false;
            event.argument = std::move(s);
        } else if (o.member("float")) {
            float f = 0.0f;
            if (!number(*o.member("float"), child(path, "float"), f)) return false;
            event.argument = f;
        } else if (o.member("int")) {
            int n = 0;
            if (!integer(*o.member("int"), child(path, "int"), n)) return false;
            event.argument = n;
        }
        return true;
    }

    // Unlike parameters and clips, states are required and need at least one element, because
    // entryState defaults to index 0 and must have a state to point at.
    [[nodiscard]] bool readStates(const DataValue& root, AnimatorController& c) {
        const DataValue* list = root.member("states");
        if (!list) return fail("states", "missing field");
        if (list->kind != Kind::Array || list->items.empty())
            return fail("states", "expected a non-empty array of states");
        for (size_t i = 0; i < list->items.size(); ++i) {
            const DataValue& s = list->items[i];
            std::string path = element("states", i);
            if (!checkFields(s, path, {"name", "clip", "speed", "transitions"})) return false;
            AnimatorState state;
            if (!requireString(s, "name", path, state.name)) return false;
            // The entry and the transitions find states by name, so a second state with the same
            // name could not be reached by them.
            if (c.findState(state.name) >= 0)
                return fail(child(path, "name"), "duplicate state '" + state.name + "'");
            if (!optionalNumber(s, "speed", path, state.speed)) return false;
            // A speed of 0 is accepted; only negative rates are refused.
            if (state.speed < 0.0f) return fail(child(path, "speed"), "must be 0 or more");
            // Needs state.name, which an inline clip may take over, and must run before the
            // push_back below moves the state away.
            if (!readStateClip(s, path, state, c)) return false;
            c.states.push_back(std::move(state));
        }
        return true;
    }

    // A state's clip is the name of a clip in "clips", an inline clip object, or null / absent.
    [[nodiscard]] bool readStateClip(const DataValue& s, const std::string& path,
                                     AnimatorState& state, AnimatorController& c) {
        const DataValue* clip = s.member("clip");
        // state.clip keeps kNoClip here, so a state without a clip is valid.
        if (!clip || clip->isNull()) return true;
        std::string clipPath = child(path, "clip");
        if (clip->kind == Kind::String) {
            const std::string& name = clip->text;
            // c.clips already holds the inline clips of earlier states as well. findClip returns
            // the first match, so a clip from the "clips" list wins over an inline one with the
            // same name.
            state.clip = c.findClip(name);
            if (state.clip < 0) return fail(clipPath, "unknown clip '" + name + "'");
            return true;
        }
        if (clip->kind != Kind::Object)
            return fail(clipPath, "expected a clip name or a clip object");
        AnimationClip inlineClip;
        if (!readClip(*clip, clipPath, state.name, inlineClip)) return false;
        // Taken before the push_back, the size is the index the new clip will get: with 3 clips in
        // the list it is stored at index 3.
        state.clip = int(c.clips.size());
        c.clips.push_back(std::move(inlineClip));
        return true;
    }

    // An absent or empty "entry" leaves entryState at 0, the first state in the file. Must run
    // after readStates, or each name given here would be unknown.
    [[nodiscard]] bool readEntry(const DataValue& root, AnimatorController& c) {
        std::string entry;
        if (!optionalString(root, "entry", "", entry)) return false;
        if (entry.empty()) return true;
        c.entryState = c.findState(entry);
        if (c.entryState < 0) return fail("entry", "unknown state '" + entry + "'");
        return true;
    }

    // Appends to the one list shared by all states; `from` is kAnyState or the index of the owning
    // state. The order in the file is kept, since transitions are evaluated in list order.
    [[nodiscard]] bool readTransitions(const DataValue& list, const std::string& path, int from,
                                       AnimatorController& c) {
        for (size_t i = 0; i < list.items.size(); ++i) {
            const DataValue& t = list.items[i];
            std::string tPath = element(path, i);
            if (!checkFields(t, tPath, {"to", "conditions", "exitTime", "canTransitionToSelf"}))
                return false;
            StateTransition transition;
            transition.from = from;
            std::string to;
            if (!requireString(t, "to", tPath, to)) return false;
            transition.to = c.findState(to);
            if (transition.to < 0) return fail(child(tPath, "to"), "unknown state '" + to + "'");
            // Without the key the optional stays empty, which is different from an explicit 0.
            // Only negative values are refused; 1.5 is valid and means one and a half passes
            // through the clip.
            if (t.member("exitTime")) {
                float exitTime = 0.0f;
                if (!number(*t.member("exitTime"), child(tPath, "exitTime"), exitTime))
                    return false;
                if (exitTime < 0.0f) return fail(child(tPath, "exitTime"), "must be 0 or more");
                transition.exitTime = exitTime;
            }
            if (!optionalBool(t, "canTransitionToSelf", tPath, transition.canTransitionToSelf))
                return false;
            const DataValue* conditions = nullptr;
            if (!optionalArray(t, "conditions", tPath, conditions)) return false;
            // Conditions are optional, and a transition with neither conditions nor an exit time
            // is accepted too.
            if (conditions) {
                for (size_t j = 0; j < conditions->items.size(); ++j) {
                    TransitionCondition condition;
                    if (!readCondition(conditions->items[j], element(child(tPath, "conditions"), j),
                                       c, condition))
                        return false;
                    transition.conditions.push_back(condition);
                }
            }
            c.transitions.push_back(std::move(transition));
        }
        return true;
    }

    // The comparison is the one key present besides "parameter"; which keys fit depends on the
    // parameter's type, and a trigger takes none.
    [[nodiscard]] bool readCondition(const DataValue& o, const std::string& path,
                                     const AnimatorController& c, TransitionCondition& condition) {
        if (!checkFields(o, path, {"parameter", "equals", "notEquals", "greater", "less"}))
            return false;
        std::string name;
        if (!requireString(o, "parameter", path, name)) return false;
        condition.parameter = c.findParameter(name);
        if (condition.parameter < 0)
            return fail(child(path, "parameter"), "unknown parameter '" + name + "'");
        // The index is known to be valid here, and the parameter's type decides which comparisons
        // are allowed below.
        ParameterKind kind = c.parameters[condition.parameter].kind;
        const char* modeKey = nullptr;
        // Finds the single comparison key. "greater": 1 and "less": 5 in one condition is an
        // error; a range takes two conditions, which works because all conditions of a transition
        // must hold. modeKey points at a string literal, so it stays usable after the loop.
        for (const char* key : {"equals", "notEquals", "greater", "less"}) {
            if (!o.member(key)) continue;
            if (modeKey) return fail(path, "a condition takes one comparison");
            modeKey = key;
        }
        // Triggers return before the check for a missing comparison, which would otherwise reject
        // each of them.
        if (kind == ParameterKind::Trigger) {
            if (modeKey)
                return fail(child(path, modeKey), "a trigger condition takes no comparison");
            condition.mode = ConditionMode::TriggerSet;
            return true;
        }
        // Only used in the message below; the actual restrictions are the checks per type that
        // follow.
        const char* expected = kind == ParameterKind::Bool ? "'equals'"
                               : kind == ParameterKind::Float
                                   ? "'greater' or 'less'"
                                   : "'equals', 'notEquals', 'greater' or 'less'";
        if (!modeKey) return fail(path, "missing comparison for '" + name + "' (" + expected + ")");
        // Copied into a std::string so that the == and != below compare the text and not pointers.
        std::string mode = modeKey;
        std::string valuePath = child(path, modeKey);
        const DataValue& value = *o.member(modeKey);
        // "notEquals" is not offered for a bool, as "notEquals": true can be written as "equals":
        // false.
        if (kind == ParameterKind::Bool) {
            if (mode != "equals")
                return fail(valuePath, "bool parameter '" + name + "' compares with 'equals'");
            if (value.kind != Kind::Bool) return fail(valuePath, "expected true or false");
            condition.mode = ConditionMode::BoolEquals;
            condition.boolValue = value.boolean;
            return true;
        }
        if (kind == ParameterKind::Float) {
            if (mode != "greater" && mode != "less")
                return fail(valuePath,
                            "float parameter '" + name + "' compares with 'greater' or 'less'");
            // Read as a float and then widened, so the threshold has the parameter's precision:
            // 0.1 becomes the float nearest to 0.1, and a float parameter holding 0.1 is neither
            // greater nor less than it.
            float threshold = 0.0f;
            if (!number(value, valuePath, threshold)) return false;
            condition.threshold = threshold;
        } else {
            // Read as an int, not through a float, which could not hold 16777217 exactly; the
            // double threshold can.
            int threshold = 0;
            if (!integer(value, valuePath, threshold)) return false;
            condition.threshold = threshold;
        }
        // The last branch can only be "notEquals" on an int parameter, since a float has already
        // been limited to "greater" and "less".
        condition.mode = mode == "greater"  ? ConditionMode::Greater
                         : mode == "less"   ? ConditionMode::Less
                         : mode == "equals" ? ConditionMode::Equals
                                            : ConditionMode::NotEquals;
        return true;
    }

    const std::string& fileName_;
    std::string& error_;
};

}  // namespace

// Clears `error` first, so text left from an earlier call does not survive a success. The
// controller is filled through a non-const pointer and becomes const on return; on failure it is
// freed with that pointer.
std::shared_ptr<const AnimatorController> parseAnimatorController(
    const std::string& jsonText, const std::string& fileNameForErrors, std::string& error) {
    error.clear();
    DataValue root;
    if (!readJson(jsonText, fileNameForErrors, root, error)) return nullptr;
    ControllerReader reader(fileNameForErrors, error);
    auto controller = std::make_shared<AnimatorController>();
    if (!reader.read(root, *controller)) return nullptr;
    return controller;
}

// The path serves both to open the file and as the file name at the start of error messages.
std::shared_ptr<const AnimatorController> loadAnimatorController(const std::string& path,
                                                                 std::string& error) {
    DataValue root;
    if (!readJsonFile(path, path, root, error)) return nullptr;
    ControllerReader reader(path, error);
    auto controller = std::make_shared<AnimatorController>();
    if (!reader.read(root, *controller)) return nullptr;
    return controller;
}

}  // namespace sb::anim
