#pragma once
// The animation controller of a scene object: plays its controller asset,
// applies the clips' tracks to the object and its descendants, and calls the
// clips' events as operations by name on the components of the object.
//
// Game code only sets parameters, each named once as an AnimParameter. A component that
// drives a controller checks, in its checkLoaded, that the controller has every parameter it
// sets (checkDrives), so a misspelled or missing one refuses the scene, naming the file,
// object, component and parameter. Setting a parameter the controller lacks is then a broken
// contract: it is logged once, naming the object and the parameter, and stops the builds with
// asserts. The console and scene data go through the operations SetTrigger and ResetTrigger,
// which refuse an unknown name with an error instead.
//
// Float channels of tracks:
//   "active"  above 0.5 switches the track's object on, otherwise off;
//   "alpha"   the alpha of the object's drawn colour (the first component with a
//             vec4 field "color"), as the value times the alpha it had when the
//             track first touched it;
//   "fill"    the fill fraction (field "fillAmount" or "fill");
//   any other name: the float field of that name on the object's first
//             component that has one.
// A track whose object or channel is missing refuses the scene file at load;
// one that goes missing in play (its object removed) is logged once.
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace sb {

// A parameter that game code sets, with the kind the controller must give it.
struct AnimParameter {
    const char* name;
    anim::ParameterKind kind;
};

// Asset wrapper for a controller file under scenes/anim/NAME.json.
struct AnimatorControllerAsset {
    static constexpr const char* assetKind = "animator";
    std::shared_ptr<const anim::AnimatorController> controller;
};

class AnimationController : public Component {
    SB_COMPONENT(AnimationController)
  public:
    AssetRef<AnimatorControllerAsset> controller;
    float speed = 1.0f;  // multiplies the frame time

    // The controller has every one of uses under its kind; false with err naming the object,
    // the controller and the first it lacks. No controller asset: nothing to drive, and
    // false too.
    [[nodiscard]] bool checkDrives(std::initializer_list<AnimParameter> uses,
                                   std::string& err) const;

    // For parameters checkDrives has vouched for (see above).
    void setBool(const AnimParameter& p, bool value);
    void setFloat(const AnimParameter& p, float value);
    void setInteger(const AnimParameter& p, int value);
    void setTrigger(const AnimParameter& p);
    void resetTrigger(const AnimParameter& p);
    // By a name from outside the code (the console, scene data): false with err when the
    // controller has no trigger of that name.
    [[nodiscard]] bool trySetTrigger(const std::string& name, std::string& err);
    [[nodiscard]] bool tryResetTrigger(const std::string& name, std::string& err);

    std::string currentState() const;
    const anim::Animator* runtime() const { return runtime_.get(); }

    // Every track's object and channel exist under this object.
    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onCreate() override;
    void onLateUpdate() override;  // advances, applies tracks, fires events

  private:
    // Where one track writes, found once and kept while the target lives.
    struct TrackTarget {
        Ref<GameObject> object;
        Ref<Component> component;          // float channels other than "active"
        const FieldInfo* field = nullptr;  // on component
        float baseAlpha = 1.0f;            // "alpha": the colour's alpha when first seen
        bool reported = false;             // a missing target was logged
    };

    bool ensureRuntime();
    void reportOnce(const std::string& key, const std::string& message);
    void wiringBroken(const AnimParameter& p, anim::ParameterKind setterKind);
    std::string lacks(const char* kind, const std::string& name) const;
    GameObject* resolveObject(const anim::AnimationTrack& track, TrackTarget& target);
    bool resolveChannel(GameObject& object, const anim::AnimationTrack& track, TrackTarget& target);
    void applySample(const anim::TrackSample& sample);
    void applyChannel(GameObject& object, const anim::TrackSample& sample, TrackTarget& target);
    void fireEvent(const anim::AnimationEvent& event);

    std::unique_ptr<anim::Animator> runtime_;
    const anim::AnimatorController* builtFrom_ = nullptr;
    anim::AnimatorOutput output_;
    std::unordered_map<const anim::AnimationTrack*, TrackTarget> targets_;
    std::unordered_set<std::string> reported_;
};

}  // namespace sb
