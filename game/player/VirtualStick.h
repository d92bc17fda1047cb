#pragma once
// The on-screen stick shared by the movement stick (zt_Joystick) and the camera
// stick (cm_Joystick): a pad whose knob follows the owning finger inside a circle
// and glides back to the centre when that finger lifts.
//
// Positions are in the canvas's world space (screen pixels, z = 0, for an overlay
// canvas). The travel and the axes are measured in the canvas's own units (world
// units divided by the canvas's scale): the travel radius is 5 x Radio and the axes
// are (knob - centre) / Radio, so full travel reads 5, not 1, at every screen size.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Int64FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class VirtualStick : public sb::Component {
  public:
    float Horizontal() const;
    // Index in this frame's touches of the owner's finger, or -1.
    int GetTouchID() const;

    bool handlesPointer() const override { return true; }
    void onStart() override;
    void onUpdate() override;
    void onPointerDown(const sb::PointerEvent& e) override;
    void onDrag(const sb::PointerEvent& e) override;
    void onPointerUp(const sb::PointerEvent& e) override;

    // Starts the knob's scale animation toward the pressed (true) or rest scale.
    void ScaleJoysctick(bool increase);

  protected:
    // Only the movement stick offers it.
    float Vertical() const;

    // Fields shared by both sticks, in their stored order; C is the concrete class.
    template <class C>
    static void describeStick(sb::TypeBuilder<C>& t) {
        // The settings' ranges; the pad's size divides every reading of the knob.
        t.field("Radio", &VirtualStick::Radio, sb::between(1, 25))
            .field("SmoothTime", &VirtualStick::SmoothTime, sb::between(0.01, 1))
            .field("OnPressScale", &VirtualStick::OnPressScale, sb::between(0.5, 4))
            .field("NormalColor", &VirtualStick::NormalColor)
            .field("PressColor", &VirtualStick::PressColor)
            .field("Duration", &VirtualStick::Duration, sb::between(0.1, 5))
            .field("StickRect", &VirtualStick::StickRect)
            .field("CenterReference", &VirtualStick::CenterReference)
            .field("DeathArea", &VirtualStick::DeathArea)
            .field("currentVelocity", &VirtualStick::currentVelocity)
            .field("isFree", &VirtualStick::isFree)
            .field("lastId", &VirtualStick::lastId)
            .field("stickImage", &VirtualStick::stickImage)
            .field("backImage", &VirtualStick::backImage)
            .field("m_Canvas", &VirtualStick::m_Canvas)
            .field("diff", &VirtualStick::diff)
            .field("PressScaleVector", &VirtualStick::PressScaleVector);
        t.property("Horizontal", [](const C& c) { return c.Horizontal(); });
        t.property("GetTouchID", [](const C& c) { return c.GetTouchID(); });
        t.operation("ScaleJoysctick", &VirtualStick::ScaleJoysctick);
    }

    sb::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};  // tint of pad and knob at rest
    sb::Color PressColor{1.0f, 1.0f, 1.0f, 1.0f};   // tint while held

  private:
    // Settings.
    float Radio = 10.0f;        // radius unit, canvas units; travel is 5 x Radio
    float SmoothTime = 0.5f;    // the return uses a smoothing time of 1 - SmoothTime seconds
    float OnPressScale = 1.5f;  // knob scale while held
    float Duration = 1.0f;      // seconds of the scale animation and colour fades
    // Reference.
    sb::Ref<sb::RectTransform> StickRect;        // the knob
    sb::Ref<sb::RectTransform> CenterReference;  // marks the pad's centre
    glm::vec3 DeathArea{0.0f};                   // the pad's centre, refreshed every frame
    glm::vec3 currentVelocity{0.0f};             // velocity state of the return, units/s
    bool isFree = false;                         // released and gliding home
    sb::FingerId lastId = -2;                    // owner's pointer id; -2 = no owner
    sb::Ref<sb::Image> stickImage;
    sb::Ref<sb::Image> backImage;
    sb::Ref<sb::Canvas> m_Canvas;
    float diff = 0.0f;  // the centre's distance from the world origin at start (kept for the
                        // console; the travel no longer depends on it)
    glm::vec3 PressScaleVector{0.0f};

    float radio() const;       // travel radius, world units
    float canvasUnit() const;  // world units per canvas unit
    float smoothTime() const { return 1.0f - SmoothTime; }
    glm::vec3 knobPosition() const;
    glm::vec3 centerPosition() const;
    sb::Routine scaleRoutine(bool increase);
    void fadeColors(const sb::Color& target, float seconds);
    void restAtOnce();
};

}  // namespace game
