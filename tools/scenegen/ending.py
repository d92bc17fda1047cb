"""The "Ending" scene: a lit podium with a spinning trophy, fireworks and the closing words."""
from build import obj, comp, shape, rect, ui, label, image, FULL
from arena import arena, sun


def firework(name, pos, color, delay):
    return obj(name, pos=pos, rot=(-90, 0, 0), comps=[comp(
        "ParticleSystem", looping=True, duration=1.8, startDelay=delay, burstCount=70,
        rateOverTime=0, startLifetime=1.3, startSpeed=5.0, spreadAngle=180, startSize=0.3,
        endSize=0.05, startColor=list(color), endColor=[color[0], color[1], color[2], 0],
        gravity=2.5, maxParticles=160)])


def scene():
    gold = (1, 0.82, 0.3, 1)
    trophy = obj("Trophy", pos=(0, 1.65, 6), scale=1.8, comps=[comp("AnimationController",
                                                        controller="ending_spin")], children=[
        shape("Cup", "Cone", "Lamp", pos=(0, 0.9, 0), rot=(180, 0, 0), scale=(1.2, 1.0, 1.2),
              tint=gold),
        shape("Stem", "Cylinder", "Lamp", pos=(0, 0.15, 0), scale=(0.25, 0.3, 0.25), tint=gold),
        shape("Foot", "Box", "Lamp", pos=(0, -0.15, 0), scale=(0.8, 0.2, 0.8), tint=gold),
        shape("StarL", "Sphere", "StageBoxGlow", pos=(-0.9, 1.2, 0), scale=0.25,
              tint=(0.5, 0.9, 1, 1)),
        shape("StarR", "Sphere", "StageBoxGlow", pos=(0.9, 1.2, 0), scale=0.25,
              tint=(1, 0.5, 0.8, 1))])
    podium = obj("Podium", pos=(0, 0, 6), children=[
        shape("Step1", "Cylinder", "Pillar", pos=(0, 0.4, 0), scale=(5, 0.4, 5), shadow=2.5),
        shape("Step2", "Cylinder", "Pillar", pos=(0, 1.1, 0), scale=(3, 0.3, 3)),
        shape("Glow", "Cylinder", "WallTrim", pos=(0, 0.81, 0), scale=(5.05, 0.02, 5.05))])
    boxes = [shape("Box%d" % n, "Box", "StageBox", pos=(x, 0.6, z), rot=(0, r, 0), scale=1.2,
                   tint=t, shadow=0.9)
             for n, (x, z, r, t) in enumerate([(-5, 4, 20, (0.95, 0.55, 0.25, 1)),
                                               (5, 4, -15, (0.35, 0.75, 0.45, 1)),
                                               (-7, 9, 40, (0.35, 0.55, 0.95, 1)),
                                               (7, 9, -30, (0.75, 0.40, 0.90, 1)),
                                               (9, 11, 25, (0.85, 0.20, 0.25, 1))], 1)]
    sky = [firework("Firework1", (-8, 9, 14), (1, 0.6, 0.3, 1), 0.0),
           firework("Firework2", (8, 10, 14), (0.4, 0.8, 1, 1), 0.6),
           firework("Firework3", (0, 12, 18), (1, 0.4, 0.8, 1), 1.2)]
    words = obj("Canvas", comps=[comp("Canvas", renderMode="ScreenSpaceOverlay",
                                      referenceResolution=[1280, 720]), rect(**FULL),
                                 comp("AnimationController", controller="ending_text")], children=[
        ui("Band", rect((0, 1), (1, 1), pos=(0, -50), size=(0, 230), pivot=(0.5, 1)),
           [image((0.03, 0.04, 0.09, 0.74), raycast=False)]),
        ui("Footer", rect((0, 0), (1, 0), pos=(0, 0), size=(0, 96), pivot=(0.5, 0)),
           [image((0.03, 0.04, 0.09, 0.74), raycast=False)]),
        label("Clear", rect((0.5, 1), pos=(0, -130), size=(1100, 140)), "STAGE CLEAR", 120,
              (1, 0.85, 0.35, 1), bold=True),
        label("Thanks", rect((0.5, 1), pos=(0, -230), size=(1000, 60)), "Thank you for playing!",
              44),
        label("Credits", rect((0.5, 0), pos=(0, 60), size=(1000, 40)),
              "STAGEBREAK  -  back to the title in a moment", 26, (0.85, 0.88, 1, 1))])
    return {
        "objects": [
            sun(intensity=0.3, controller="ending_sun", rot=(40, -25, 0)),
            arena(with_pillars=True, with_cover=False),
            podium, trophy] + boxes + sky + [
            obj("Main Camera", pos=(0, 4.5, -6), rot=(12, 0, 0),
                comps=[comp("Camera", fieldOfView=55.0, farClip=200.0,
                            clearColor=[0.04, 0.05, 0.12, 1])]),
            words,
            obj("EndingManager", comps=[comp("EndingCtrl")]),
            obj("BGM", comps=[comp("AudioSource", volume=1.0, spatial=False, priority=255),
                              comp("BGMCtrl", sfx="ending_bgm", AS=".")]),
        ],
    }
