"""The "Ingame" scene: the arena, the player character, the interface, the stage manager."""
import math

from build import obj, comp, shape, mesh, rect, image, text, ui, label, FULL
from arena import arena, sun, HALF
from templates_data import stage_box

SKIN = (1.0, 0.86, 0.76, 1)
SUIT = (0.25, 0.30, 0.48, 1)
JACKET = (0.95, 0.95, 1.0, 1)
DARK = (0.08, 0.08, 0.12, 1)
PC = "PlayerCharacter"
MODEL = PC + "/Tavi/Model"
# Canvas units the game-over dimming reaches beyond the canvas on each axis: more than the
# safe area of any screen (a notch takes a few percent of the width).
DIM_OVERHANG = 1000


def bone_chain(prefix, links, step, size, power, clamp):
    """Bones that each hang from the one above by a joint and lag behind its movement.

    Drawn as a braid: each bone carries two plaits, crossed one way and then the other down
    the chain, so the lock reads as woven hair; a band ties it under the head and a short
    brush of loose hair ends it. The first bone hangs from the chain's parent object, which
    the animation moves."""
    length = sum(c * c for c in step) ** 0.5
    axis = [c / length for c in step]
    # Turns the meshes' +Y onto the chain's direction (a turn about X: the step has no x).
    tilt = math.degrees(math.atan2(axis[2], axis[1]))
    node = None
    for i in reversed(range(links)):
        width = size * (1.0 - 0.12 * i)
        half = [-0.5 * c for c in step]
        # Each bone's two plaits lean across the braid's line, the other way at the next bone,
        # so down the chain they weave left over right.
        flip = 1 if i % 2 == 0 else -1
        looks = [shape("Plait%s" % side, "Sphere", "Hair",
                       pos=(sign * flip * 0.16 * width, half[1] + sign * 0.12 * length, half[2]),
                       rot=(tilt, 0, sign * flip * 18),
                       scale=(0.72 * width, 0.62 * (length + width), 0.7 * width))
                 for side, sign in (("L", 1), ("R", -1))]
        if i == 0:
            looks.append(shape("Band", "Cylinder", "Base", pos=[-0.9 * c for c in step],
                               rot=(tilt, 0, 0), scale=(0.8 * width, 0.02, 0.8 * width)))
        if i == links - 1:
            looks.append(shape("Tip", "Cone", "Hair", pos=[0.3 * c for c in step],
                               rot=(tilt + 180, 0, 0),
                               scale=(1.1 * width, 0.9 * length, 1.1 * width)))
        # The inertia is a ball a metre across of the bone's mass, far more than a bead
        # 8 cm from its pivot: it gives the braid its slow, heavy swing.
        node = obj("%s%d" % (prefix, i + 1), pos=step, comps=[
            comp("SwingBone", mass=0.05, inertia=0.005, drag=4.0, angularDrag=2.0,
                 swingLimit=35.0, twistLimit=10.0, anchor=[-c for c in step], axis=axis),
            comp("HairTail", power=power, clampDist=clamp)],
            children=looks + ([node] if node else []))
    return node


def character():
    legs = [obj("Leg" + side, pos=(x, 0.62, 0), children=[
        shape("Thigh", "Capsule", "Body", pos=(0, -0.28, 0), scale=(0.17, 0.2, 0.17), tint=SUIT),
        shape("Boot", "Box", "Base", pos=(0, -0.56, 0.04), scale=(0.18, 0.12, 0.28))])
        for side, x in (("L", -0.12), ("R", 0.12))]
    arm_l = obj("ArmL", pos=(-0.3, 1.22, 0), children=[
        shape("Sleeve", "Capsule", "Body", pos=(0, -0.22, 0), scale=(0.13, 0.18, 0.13), tint=JACKET),
        shape("Hand", "Sphere", "Body", pos=(0, -0.44, 0), scale=0.11, tint=SKIN)])
    arm_r = obj("ArmR", pos=(0.3, 1.22, 0), rot=(-75, 0, 0), children=[
        shape("Sleeve", "Capsule", "Body", pos=(0, -0.22, 0), scale=(0.13, 0.18, 0.13), tint=JACKET),
        shape("Hand", "Sphere", "Body", pos=(0, -0.44, 0), scale=0.11, tint=SKIN)])
    gun = obj("Gun", pos=(0.3, 1.12, 0.42), children=[
        shape("Frame", "Box", "Gun", scale=(0.12, 0.16, 0.5)),
        shape("Barrel", "Cylinder", "Gun", pos=(0, 0.03, 0.3), rot=(90, 0, 0),
              scale=(0.07, 0.12, 0.07)),
        shape("Sight", "Box", "Light", pos=(0, 0.1, 0.05), scale=(0.04, 0.03, 0.22)),
        shape("Core", "Box", "Light", pos=(0.065, 0, -0.05), scale=(0.01, 0.06, 0.24)),
        obj("firePos", pos=(0, 0.03, 0.45), comment="The muzzle: shots leave along its forward axis.")])
    head = obj("Head", pos=(0, 1.55, 0), children=[
        shape("Skull", "Sphere", "Body", scale=0.44, tint=SKIN),
        shape("Fringe", "Sphere", "Hair", pos=(0, 0.1, 0.04), scale=(0.47, 0.3, 0.44)),
        shape("HairBack", "Sphere", "Hair", pos=(0, 0.02, -0.06), scale=(0.48, 0.44, 0.44)),
        obj("Face", pos=(0, -0.02, 0.2), children=[
            shape("EyeL", "Sphere", "Body", pos=(-0.08, 0.02, 0), scale=(0.06, 0.08, 0.03), tint=DARK),
            shape("EyeR", "Sphere", "Body", pos=(0.08, 0.02, 0), scale=(0.06, 0.08, 0.03), tint=DARK),
            shape("Visor", "Box", "Light", pos=(0, 0.07, 0.005), scale=(0.3, 0.025, 0.02)),
            shape("Mouth", "Box", "Body", pos=(0, -0.08, 0), scale=(0.06, 0.012, 0.01),
                  tint=(0.7, 0.3, 0.3, 1))]),
        shape("EarL", "Cone", "Hair", pos=(-0.15, 0.24, 0), rot=(0, 0, 20), scale=(0.12, 0.16, 0.08)),
        shape("EarR", "Cone", "Hair", pos=(0.15, 0.24, 0), rot=(0, 0, -20), scale=(0.12, 0.16, 0.08)),
        # A braid from the back of the head to the shoulder blades, not to the legs.
        obj("HairRoot", pos=(0, -0.05, -0.22), children=[
            bone_chain("Hair", 5, (0, -0.07, -0.035), 0.15, power=40.0, clamp=0.03)])])
    torso = obj("Torso", pos=(0, 0.95, 0), children=[
        shape("Chest", "Capsule", "Body", scale=(0.46, 0.3, 0.32), tint=JACKET),
        shape("Belt", "Cylinder", "Base", pos=(0, -0.2, 0), scale=(0.44, 0.04, 0.32)),
        shape("Badge", "Box", "Light", pos=(0.1, 0.12, 0.16), scale=(0.08, 0.08, 0.02)),
        shape("Pack", "Box", "Base", pos=(0, 0.05, -0.2), scale=(0.34, 0.36, 0.14)),
        shape("PackLight", "Box", "Light", pos=(0, 0.05, -0.275), scale=(0.22, 0.04, 0.01))])
    base = obj("BaseRing", pos=(0, 0.01, 0), children=[
        shape("Disc", "Cylinder", "Base", scale=(0.9, 0.005, 0.9)),
        shape("Rim", "Cylinder", "Light", pos=(0, 0.002, 0), scale=(0.95, 0.003, 0.95))])
    model = obj("Model", children=legs + [torso, arm_l, arm_r, gun, head, base])
    return obj("Tavi", comps=[comp(
        "PlayerCtrl", MAXHP=1.0, HP=1.0, Img="Canvas_UI/HPBar/Fill",
        StickRect="Canvas_UI/Joystick/Knob", SP="Canvas_UI/Joystick/SP",
        CameraRect="Canvas_UI/CameraJoystick/Knob", CP="Canvas_UI/CameraJoystick/CP",
        AudioS="GameOverSound"),
        # The player's own warnings play centred: they are about the player, not a place.
        comp("AudioSource", spatial=False, priority=230),
        comp("PlayerHurtSfx", sfx="player_hurt", AS="."),
        comp("LowHPSfx", sfx="low_hp", AS=".", threshold=0.3, period=1.2)],
        children=[model,
                  obj("BodyCollider", tag="PLAYER", pos=(0, 0.9, 0),
                      comment="What enemy shots hit; kinematic so it follows the character. "
                              "HurtFlash shows each hit on the screen, with its direction.",
                      comps=[comp("Rigidbody", isKinematic=True, useGravity=False),
                             comp("CapsuleCollider", radius=0.32, height=1.8),
                             comp("HurtFlash", Flash="Canvas_UI/HurtFlash",
                                  Marker="Canvas_UI/HurtMarker", maxAlpha=0.3, duration=0.6,
                                  glowLength=900.0, glowDepth=230.0)])])


# The camera in the rig: over the right shoulder, looking straight ahead at a point in front
# of the character (so the far aim point, where the shots converge, is the screen's centre).
CAMERA_POS = (0.75, 2.5, -4.2)
CAMERA_FOCUS = (0.75, 1.0, 3.0)
CAMERA_PITCH = 11.8  # degrees; what looking from CAMERA_POS at CAMERA_FOCUS gives
# The character keeps this far from the walls' inner sides (units), so a camera held in by
# a wall still stands behind the character and sees it.
WALK_MARGIN = 1.5


def player():
    return obj(PC, pos=(0, 0, -12),
               comment="The rig: the camera stick turns it, the movement stick moves it, and the "
                       "camera rides behind it.",
               comps=[comp("AnimationController", controller="player"),
                      comp("zt_ControllerExample", Joystick="Canvas_UI/Joystick", Speed=0.6,
                           min=[-HALF + WALK_MARGIN, 0, -HALF + WALK_MARGIN],
                           max=[HALF - WALK_MARGIN, 0, HALF - WALK_MARGIN]),
                      comp("SceneryResolve", Body="./Tavi/BodyCollider"),
                      # 1.2 degrees per unit of axis in each 1/60 s: 72 a second per unit.
                      comp("CameraCtrl2", CameraJoystick="Canvas_UI/CameraJoystick", Speed=1.2),
                      comp("BodyEffectCtrl", Body="Body", Gun="Gun", Hair="Hair", Light="Light",
                           Base="Base"),
                      comp("AudioSource", volume=1.0, priority=120),
                      comp("FootSfx", sfx="footstep", AS=".")],
               children=[
                   obj("PlayerCenter", pos=(0, 1.0, 0)),
                   character(),
                   obj("Shield", pos=(0, 1.0, 0), scale=2.6, tag="SHIELD",
                       comment="Switched on by the shield button for 5 s.",
                       comps=[mesh("Bubble", "ShieldGlass"),
                              comp("Rigidbody", isKinematic=True, useGravity=False),
                              comp("SphereCollider", radius=0.5)]),
                   obj("Main Camera", pos=CAMERA_POS, rot=(CAMERA_PITCH, 0, 0),
                       comment="Rides over the character's right shoulder, so the character "
                               "stands left of the aim point instead of on it; at a wall it "
                               "stops at the inner side and rises, looking down over the "
                               "character onto the floor ahead.",
                       comps=[comp("AudioListener"),
                              comp("Camera", fieldOfView=55.0, nearClip=0.1, farClip=200.0,
                                   clearColor=[0.10, 0.12, 0.20, 1]),
                              comp("CameraArenaClamp", min=[-HALF + 0.3, 0, -HALF + 0.3],
                                   max=[HALF - 0.3, 0, HALF - 0.3], aimAtFocus=True,
                                   focus=list(CAMERA_FOCUS), riseAtWall=0.15),
                              # After the clamp has placed the camera for this frame.
                              comp("CameraOcclusionFade", target=PC, height=1.7, margin=0.3,
                                   nearDistance=2.0, fadedAlpha=0.25, fadeTime=0.2)])])


# ---------------------------------------------------------------------------------------------
# The interface. Canvas units: 720 high, 1280 (16:9) to 1680 (21:9) wide; controls hug corners.
WHITE = (1, 1, 1, 1)
PAD = (1, 1, 1, 0.22)
KNOB = (1, 1, 1, 0.85)


def stick(name, kind, anchor, pos, smooth, extra_knob=None, comment=None):
    knob_comps = [image(KNOB, "Circle", raycast=False)] + (extra_knob or [])
    rest = "SP" if name == "Joystick" else "CP"
    return obj(name, comment=comment, comps=[
        rect(anchor, pos=pos, size=(230, 230)), image(PAD, "Circle"),
        comp(kind, Radio=16.0, SmoothTime=smooth, OnPressScale=1.25, Duration=0.15,
             NormalColor=[1, 1, 1, 1], PressColor=[0.6, 0.9, 1, 1],
             StickRect="./Knob", CenterReference="./Center")],
        children=[ui("Ring", rect(size=(230, 230)), [image((1, 1, 1, 0.5), "Ring", raycast=False)]),
                  ui("Center", rect(size=(10, 10))),
                  ui(rest, rect(size=(10, 10))),
                  ui("Knob", rect(size=(100, 100)), knob_comps)])


# Every text sits on a plate of its own (or a solid button) dark or deep enough for 4.5:1
# against white text whatever the world behind it shows; tests/scenes/HudTest.cpp checks.
PLATE = (0.04, 0.05, 0.10, 0.78)


def hp_bar():
    return ui("HPBar", rect((0, 1), pos=(100, -36), size=(420, 30), pivot=(0, 1)),
              [image((0, 0, 0, 0.55), "RoundedRectangle", raycast=False)], [
        ui("Fill", rect(**FULL), [image((0.35, 1.0, 0.55, 1), "RoundedRectangle",
                                        fill="Horizontal", raycast=False)]),
        ui("Caption", rect((0, 0.5), pos=(-8, 0), size=(64, 34), pivot=(1, 0.5)),
           [image(PLATE, "RoundedRectangle", raycast=False),
            text("HP", 26, align="Center", bold=True)])])


def counters():
    # Both counters sit in the top right corner, so the middle of the top of the screen stays
    # clear for the boss. The ENEMIES plate is a child of its own: the boss stage hides it
    # with the caption and the value (assets_data.EC) and leaves no empty plate behind.
    enemy = obj("EnemyCount", comps=[rect((1, 1), pos=(-40, -24), size=(200, 96), pivot=(1, 1)),
                                     comp("EnemyCountManager", EnemyCount="./Value")],
                children=[ui("Plate", rect(**FULL), [image(PLATE, "RoundedRectangle",
                                                           raycast=False)]),
                          label("Caption", rect((0.5, 1), pos=(0, -20), size=(200, 28)), "ENEMIES",
                                22, (1, 0.75, 0.6, 1), bold=True),
                          label("Value", rect((0.5, 0), pos=(0, 30), size=(200, 52)), "0", 48,
                                bold=True)])
    # Left of the ENEMIES plate; the boss's health bar (templates/boss.json) runs below both.
    stage = obj("STAGE", comps=[rect((1, 1), pos=(-260, -24), size=(180, 96), pivot=(1, 1)),
                                image(PLATE, "RoundedRectangle", raycast=False),
                                comp("StageCount", Stagecounttext="./Value")],
                children=[label("Caption", rect((0.5, 1), pos=(0, -20), size=(180, 28)), "STAGE",
                                22, (0.6, 0.85, 1, 1), bold=True),
                          label("Value", rect((0.5, 0), pos=(0, 30), size=(180, 52)), "0", 48,
                                bold=True)])
    return [enemy, stage]


def attack_button():
    return obj("AttackButton", comps=[
        rect((1, 0), pos=(-400, 130), size=(170, 170)),
        image((0.74, 0.2, 0.1, 0.96), "Circle"),
        comp("AnimationController", controller="attack_button"),
        comp("AttackCtrl", anim="PlayerCharacter", animUI=".", bullet="@PlayerBullet",
             firePos=MODEL + "/Gun/firePos", fireSpeed=1.0, fireAllow=False, fireSafe=True,
             PBB1="@MuzzleFlash", PBB2="@ShellSpark")],
        children=[ui("Glow", rect(size=(196, 196)), [image((1, 0.85, 0.5, 0.9), "Ring", raycast=False)]),
                  ui("Icon", rect(size=(46, 46)), [image((1, 1, 1, 0.95), "Circle", raycast=False)]),
                  label("Label", rect(pos=(0, -52), size=(170, 30)), "FIRE", 24, bold=True)])


def shield_button():
    here = "Canvas_UI/ShieldButton"
    return obj("ShieldButton", comps=[
        rect((1, 0), pos=(-395, 305), size=(120, 120)),
        image((0.1, 0.34, 0.74, 0.96), "Circle"),
        comp("Button", onClick=[here + "#ClickSfx.Click", here + "#ShieldCtrl.Onclick",
                                here + "#ShieldCooltime.StartCoolTime"]),
        comp("AudioSource", spatial=False, priority=230),
        comp("ClickSfx", sfx="click", AS="."),
        comp("ShieldReadySfx", sfx="shield_ready", AS="."),
        comp("ShieldCtrl", SBE="@ShieldUpEffect", SDE="@ShieldDownEffect",
             Shield=PC + "/Shield", E1B="@EnemyBullet"),
        # Back 5 s after the shield drops: a fight that outlasts one shield costs even the
        # best player a hit now and then.
        comp("ShieldCooltime", image="./Cooldown", button=".", coolTime=10.0)],
        children=[ui("Cooldown", rect(size=(136, 136)),
                     [image((1, 1, 1, 0.9), "Ring", fill="Radial360", raycast=False)]),
                  label("Label", rect(size=(120, 30)), "SHIELD", 22, bold=True)])


def low_hp():
    # Below the boss's bar; the vignette pulses, the warning on its plate holds still.
    return ui("LowHP", rect(**FULL), [image((1, 0.05, 0.05, 0.4), "Rectangle", raycast=False)], [
        ui("Warning", rect((0.5, 1), pos=(0, -196), size=(480, 58)),
           [image((0.16, 0.0, 0.02, 0.88), "RoundedRectangle", raycast=False),
            text("WARNING  LOW HP", 36, (1, 0.86, 0.8, 1), bold=True)])], active=False)


def game_over():
    panel = ui("Panel", rect(size=(620, 360)), [image((0.08, 0.08, 0.14, 0.92), "RoundedRectangle",
                                                      raycast=False)], [
        label("Title", rect(pos=(0, 110), size=(600, 80)), "GAME OVER", 72, (1, 0.35, 0.3, 1),
              bold=True),
        label("Hint", rect(pos=(0, 30), size=(600, 40)), "The stage got the better of you.", 28,
              (0.85, 0.85, 0.9, 1)),
        obj("RestartButton", comps=[
            rect(pos=(0, -90), size=(320, 100)), image((0.35, 0.85, 0.55, 1), "RoundedRectangle"),
            comp("Button", onClick=["Canvas_UI/GameOver/Panel/RestartButton#ClickSfx.Click",
                                    "Canvas_UI/GameOver/Panel/RestartButton#Replay.OnRestartClick"]),
            comp("Replay"),
            comp("AudioSource", spatial=False, priority=240),
            comp("ClickSfx", sfx="click", AS=".")],
            children=[label("Label", rect(size=(320, 100)), "RESTART", 40, (0.05, 0.1, 0.08, 1),
                            bold=True)])])
    return ui("GameOver", rect(**FULL), [], [
        # The dimming reaches past the safe area's margins (a notch's strips) to every edge of
        # the screen: stretched over the canvas, then grown by more than any margin.
        ui("Dim", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(DIM_OVERHANG, DIM_OVERHANG)),
           [image((0, 0, 0, 0.6), raycast=False)]), panel], active=False)


def end_display():
    # A band between the boss's bar (down to 154 from the top) and the shield button's ring
    # (up to 347 from the top, less a phone's bottom safe margin); the End state hides the
    # low-HP warning that stands there.
    return ui("EndDisplay", rect(**FULL), [], [
        ui("Band", rect((0, 1), (1, 1), pos=(0, -158), size=(0, 147), pivot=(0.5, 1)),
           [image(PLATE, raycast=False)]),
        label("Title", rect((0.5, 1), pos=(0, -205), size=(900, 92)), "STAGE CLEAR", 88,
              (1, 0.85, 0.35, 1), bold=True),
        label("Sub", rect((0.5, 1), pos=(0, -280), size=(800, 40)),
              "The boss is down. Take a bow.", 28)],
        active=False)


def hurt_feedback():
    """Driven by HurtFlash: a red tint over the world and a glow on the edge the hit came
    from. Both start invisible and sit under every control."""
    return [ui("HurtFlash", rect(**FULL), [image((0.9, 0.05, 0.05, 0), raycast=False)]),
            ui("HurtMarker", rect(size=(900, 460)),
               [image((1, 0.12, 0.06, 0), "Glow", raycast=False)])]


def guides():
    """What teaches without words, under every control: a ring where the shots go, and an
    arrow at the screen's edge toward the box (or the boss) when it is out of sight."""
    return ui("Guides", rect(**FULL), [], [
        ui("AimMark", rect(size=(38, 38)),
           [image((1, 1, 1, 0.7), "Ring", raycast=False),
            comp("AimMark", muzzle=MODEL + "/Gun/firePos", distance=14.0)]),
        ui("EdgeArrow", rect(size=(54, 46)),
           [image((1, 0.85, 0.3, 0.95), "Arrow", raycast=False),
            comp("EdgeArrow", boxPrefix="StageBox", boss="EnemyBoss1", height=1.0, inset=70.0)])])


def canvas():
    children = hurt_feedback() + [guides(), hp_bar()] + counters() + [
        stick("Joystick", "zt_Joystick", (0, 0), (190, 180), 0.8, comment="The movement stick."),
        # SmoothTime 1: the knob is home in the frame after release, so the view stops turning
        # when the thumb lifts (with 0.8 it kept turning about 69 degrees as the knob glided).
        stick("CameraJoystick", "cm_Joystick", (1, 0), (-175, 180), 1.0,
              extra_knob=[comp("HandleLimit", OR="../Center")],
              comment="The camera stick: its knob only slides sideways."),
        attack_button(), shield_button(), low_hp(), game_over(), end_display()]
    return obj("Canvas_UI", comps=[
        comp("Canvas", renderMode="ScreenSpaceOverlay", referenceResolution=[1280, 720]),
        rect(**FULL), comp("AnimationController", controller="ui")], children=children)


def scene():
    return {
        "include": ["templates/player_shots.json", "templates/enemy_shots.json",
                    "templates/shield_effects.json", "templates/hit_effects.json",
                    "templates/stage_boxes.json", "templates/enemies.json",
                    "templates/boss.json", "templates/ending_watch.json"],
        "objects": [
            sun(),
            arena(),
            canvas(),
            player(),
            obj("StageManager", comps=[
                comp("AudioSource", volume=1.0, spatial=False, priority=240),
                comp("StageManager", Stage1Count=27, Stage2Count=40, Stage3Count=40,
                     BoxPos="StageManager/BoxPos", StageBox2="@StageBox2", StageBox3="@StageBox3",
                     StageBox4="@StageBox4", StageBox5="@StageBox5", SEndSound="stage_end",
                     AS=".")],
                children=[obj("BoxPos", pos=(0, 0, 6), comment="Where every later box appears.")]),
            stage_box(1, pos=(0, 0, 6)),
            obj("BGM", comps=[comp("AudioSource", volume=1.0, spatial=False, priority=255),
                              comp("BGMCtrl", sfx="bgm", AS=".")]),
            obj("GameOverSound", comment="Switched off by PlayerCtrl at creation, on at death.",
                comps=[comp("AudioSource", volume=1.0, spatial=False, priority=250),
                       comp("GameOverSfx", sfx="game_over", AS=".")]),
        ],
    }
