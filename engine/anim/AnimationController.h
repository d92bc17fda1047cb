#pragma once
// The animation controller of a scene object: plays its controller asset,
// applies the clips' tracks to the object and its descendants, and calls the
// clips' events as operations by name on the components of the object.
//
// Game code only sets parameters. Unknown parameter names are logged as
// errors naming the object and the parameter.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace sb {

// Asset wrapper for a controller file under scenes/anim/NAME.json.
struct AnimatorControllerAsset {
    static constexpr const char* assetKind = "animator";
    std::shared_ptr<const anim::AnimatorController> controller;
};

class AnimationController : public Component {
    SB_COMPONENT(AnimationController)
  public:
    AssetRef<AnimatorControllerAsset> controller;
    float speed = 1.0f;

    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);
    void setInteger(const std::string& name, int value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    std::string currentState() const;
    const anim::Animator* runtime() const { return runtime_.get(); }

    void onCreate() override;
    void onLateUpdate() override;  // advances, applies tracks, fires events

  private:
    std::unique_ptr<anim::Animator> runtime_;
};

}  // namespace sb
