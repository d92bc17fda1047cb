"""The "Title" scene: the arena seen from a slowly circling camera, the title and its button."""
from build import obj, comp, rect, image, ui, label, FULL
from arena import arena, sun


def backdrop():
    return [
        sun(intensity=0.05, controller="title_sun", rot=(35, -40, 0)),
        arena(),
        obj("CameraRig", pos=(0, 0, 4), comps=[comp("AnimationController", controller="title_orbit")],
            children=[obj("Main Camera", pos=(0, 7.5, -19), rot=(16, 0, 0),
                          comps=[comp("Camera", fieldOfView=50.0, farClip=200.0,
                                      clearColor=[0.05, 0.06, 0.12, 1])])]),
        obj("Showpiece", pos=(0, 0, 6), children=[
            obj("Crate", pos=(0, 0.8, 0), comps=[
                comp("MeshRenderer", mesh="Box", material="StageBox", tint=[0.95, 0.55, 0.25, 1],
                     castShadow=True, shadowRadius=1.2)], scale=1.6),
            obj("Glow", pos=(0, 1.9, 0), rot=(-90, 0, 0), comps=[comp(
                "ParticleSystem", looping=True, duration=1.0, burstCount=0, rateOverTime=12,
                startLifetime=1.6, startSpeed=1.0, spreadAngle=25, startSize=0.3, endSize=0.0,
                startColor=[1, 0.8, 0.3, 0.9], endColor=[1, 0.3, 0.1, 0], maxParticles=30)])]),
    ]


def canvas():
    gold = (1, 0.82, 0.35, 1)
    plate = (0.03, 0.04, 0.09, 0.74)  # under every text, for contrast over the moving arena
    hint = (0.86, 0.9, 1, 1)
    return obj("Canvas", comps=[comp("Canvas", renderMode="ScreenSpaceOverlay",
                                     referenceResolution=[1280, 720]), rect(**FULL)], children=[
        ui("Band", rect((0, 1), (1, 1), pos=(0, -150), size=(0, 222), pivot=(0.5, 1)),
           [image(plate, raycast=False)]),
        ui("Footer", rect((0, 0), (1, 0), pos=(0, 0), size=(0, 86), pivot=(0.5, 0)),
           [image(plate, raycast=False)]),
        ui("C", rect((0, 1), (1, 1), pos=(0, -150), size=(0, 6)),
           [image((1, 0.55, 0.25, 0.9), raycast=False)]),
        label("A", rect((0.5, 1), pos=(0, -230), size=(1100, 150)), "STAGEBREAK", 140, gold,
              bold=True),
        label("B", rect((0.5, 1), pos=(0, -330), size=(1000, 50)),
              "Break the boxes. Clear the waves. Bring down the boss.", 32, (0.9, 0.92, 1, 1)),
        ui("D", rect((0, 1), (1, 1), pos=(0, -370), size=(0, 3)),
           [image((0.3, 0.6, 1, 0.8), raycast=False)]),
        label("E", rect((0, 0), pos=(30, 26), size=(700, 34), pivot=(0, 0)),
              "Left stick: move    Right stick: turn    FIRE: hold    SHIELD: tap", 22,
              hint, align="Left"),
        label("F", rect((1, 0), pos=(-30, 26), size=(300, 34), pivot=(1, 0)), "v1.0", 22,
              hint, align="Right"),
        obj("TitleButton", comps=[
            rect((0.5, 0), pos=(0, 190), size=(520, 130)),
            image((0.76, 0.25, 0.08, 1), "RoundedRectangle"),
            comp("Button", onClick=["Canvas/TitleButton#ClickSfx.Click",
                                    "TitleManager#TitleCtrl.Onclick"]),
            comp("AudioSource", spatial=False, priority=240),
            comp("ClickSfx", sfx="click", AS="."),
            comp("AnimationController", controller="title_hint")],
            children=[label("Label", rect(size=(520, 130)), "TAP TO START", 56, bold=True)]),
        ui("Black", rect(**FULL), [image((0, 0, 0, 1), raycast=False)],
           active=True),
    ])


def scene():
    return {
        "objects": backdrop() + [
            canvas(),
            obj("TitleManager", comps=[
                comp("TitleCtrl", Black="Canvas/Black", A="Canvas/A", B="Canvas/B", C="Canvas/C",
                     D="Canvas/D", E="Canvas/E", F="Canvas/F")]),
            obj("BGM", comps=[comp("AudioSource", volume=1.0, spatial=False, priority=255),
                              comp("BGMCtrl", sfx="title_bgm", AS=".")]),
        ],
    }
