"""Materials and animation controllers."""

MATERIALS = {
    # The player character: five materials whose opacity properties fade it out at death.
    "Body": {"color": [1, 1, 1, 1], "opacityProperty": "_Alpha", "floats": {"_Alpha": 1}},
    "Gun": {"color": [0.32, 0.34, 0.38, 1], "opacityProperty": "_GunAlpha",
            "floats": {"_GunAlpha": 1}},
    "Hair": {"color": [0.98, 0.62, 0.78, 1], "opacityProperty": "_HairAlpha",
             "floats": {"_HairAlpha": 1}},
    "Light": {"color": [0.35, 1.0, 0.95, 1], "unlit": True, "opacityProperty": "_LightAlpha",
              "floats": {"_LightAlpha": 1}},
    "Base": {"color": [0.22, 0.24, 0.32, 1], "opacityProperty": "_BaseAlpha",
             "floats": {"_BaseAlpha": 1}},
    # Arena.
    "Floor": {"color": [0.20, 0.22, 0.28, 1]},
    "FloorLine": {"color": [0.25, 0.55, 0.95, 1], "unlit": True},
    "Wall": {"color": [0.42, 0.45, 0.55, 1]},
    "WallTrim": {"color": [1.0, 0.45, 0.25, 1], "unlit": True},
    "Pillar": {"color": [0.62, 0.64, 0.70, 1]},
    "Crate": {"color": [0.72, 0.55, 0.34, 1]},
    "Stands": {"color": [0.30, 0.28, 0.36, 1]},
    "Lamp": {"color": [1.0, 0.93, 0.70, 1], "unlit": True},
    "Neon": {"color": [1, 1, 1, 1], "unlit": True},
    # Stage boxes: one material, tinted per box.
    "StageBox": {"color": [1, 1, 1, 1]},
    "StageBoxGlow": {"color": [1, 1, 1, 1], "unlit": True},
    # Shots and the shield.
    "PlayerShot": {"color": [0.55, 1.0, 1.0, 1], "unlit": True},
    "PlayerShotGlow": {"color": [0.4, 0.95, 1.0, 0.35], "unlit": True},
    "EnemyShot": {"color": [1.0, 0.35, 0.25, 1], "unlit": True},
    # Lit, so the light and the rim shade it as a round glass ball, not a flat disc.
    # Where a box's wave will appear: a faint warm disc on the floor.
    "WaveMark": {"color": [1.0, 0.42, 0.30, 0.36], "unlit": True},
    "ShieldGlass": {"color": [0.50, 0.84, 1.0, 0.26]},
}


def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def track(path, prop, keys, channel=None, step=False):
    t = {"path": path, "property": prop}
    if channel:
        t["channel"] = channel
    if step:
        t["interpolation"] = "step"
    t["keys"] = keys
    return t


def alpha(path, keys):
    return track(path, "float", keys, channel="alpha")


def active(path, on):
    return track(path, "float", [[0, 1 if on else 0]], channel="active", step=True)


def go(to, *conds, **extra):
    t = {"to": to, "conditions": list(conds)}
    t.update(extra)
    return t


def is_true(p):
    return {"parameter": p, "equals": True}


def is_false(p):
    return {"parameter": p, "equals": False}


def trig(p):
    return {"parameter": p}


# --- the player character (on "PlayerCharacter") -------------------------------------------
M = "Tavi/Model"


def pose(t, legl=0, legr=0, arml=0, bob=0.0, lean=0):
    return {"t": t, "legl": legl, "legr": legr, "arml": arml, "bob": bob, "lean": lean}


def pose_tracks(poses, level_gun=True):
    # The gun turns back by the body's lean so that shots leave level and reach across the
    # arena; a leaning gun would put them into the floor ten metres out. Only the dead
    # character's gun falls with it.
    return [
        track(M, "position", [[p["t"], 0, p["bob"], 0] for p in poses]),
        track(M, "rotation", [[p["t"], p["lean"], 0, 0] for p in poses]),
        track(M + "/LegL", "rotation", [[p["t"], p["legl"], 0, 0] for p in poses]),
        track(M + "/LegR", "rotation", [[p["t"], p["legr"], 0, 0] for p in poses]),
        track(M + "/ArmL", "rotation", [[p["t"], p["arml"], 0, 0] for p in poses]),
        track(M + "/Gun", "rotation",
              [[p["t"], -p["lean"] if level_gun else 0, 0, 0] for p in poses]),
    ]


def run_clip(name, length, swing, bob, lean):
    h = length / 2
    q = length / 4
    poses = [pose(0, swing, -swing, -swing, 0, lean), pose(q, 0, 0, 0, bob, lean),
             pose(h, -swing, swing, swing, 0, lean), pose(h + q, 0, 0, 0, bob, lean),
             pose(length, swing, -swing, -swing, 0, lean)]
    # A footfall where each foot is planted (the legs pass the vertical).
    return {"name": name, "length": length, "loop": True, "tracks": pose_tracks(poses),
            "events": [{"time": q, "operation": "FootStep"},
                       {"time": h + q, "operation": "FootStep"}]}


PLAYER = {
    "name": "Player",
    "parameters": [param("Run", "bool", False), param("Attack", "bool", False),
                   param("Blend", "float", 1.0), param("Die", "trigger")],
    "clips": [
        {"name": "Idle", "length": 1.6, "loop": True,
         "tracks": pose_tracks([pose(0), pose(0.8, bob=0.025, arml=4), pose(1.6)])},
        run_clip("Run", 0.6, 32, 0.06, 6),
        {"name": "Aim", "length": 1.0, "loop": True,
         "tracks": pose_tracks([pose(0, 8, -8, -40, 0, 3), pose(0.5, 8, -8, -44, 0.01, 3),
                                pose(1.0, 8, -8, -40, 0, 3)])},
        run_clip("AimRun", 0.9, 18, 0.03, 3),
        # Falls backwards and stays down: a one-shot clip holds its last frame.
        {"name": "Die", "length": 1.0, "loop": False,
         "tracks": pose_tracks([pose(0), pose(0.5, 20, 10, -30, 0.35, -50),
                                pose(1.0, 15, 5, -20, 0.22, -86)], level_gun=False)},
    ],
    "entry": "Idle",
    # The trigger is set again in every frame after death; a transition into the
    # current state is skipped, so Die holds.
    "anyStateTransitions": [go("Die", trig("Die"))],
    "states": [
        {"name": "Idle", "clip": "Idle",
         "transitions": [go("Aim", is_true("Attack"), is_false("Run")),
                         go("AimRun", is_true("Attack"), is_true("Run")),
                         go("Run", is_true("Run"))]},
        {"name": "Run", "clip": "Run",
         "transitions": [go("AimRun", is_true("Attack")), go("Idle", is_false("Run"))]},
        {"name": "Aim", "clip": "Aim",
         "transitions": [go("Idle", is_false("Attack")), go("AimRun", is_true("Run"))]},
        {"name": "AimRun", "clip": "AimRun",
         "transitions": [go("Run", is_false("Attack")), go("Aim", is_false("Run"))]},
        {"name": "Die", "clip": "Die"},
    ],
}

# --- the in-game interface (on "Canvas_UI") -------------------------------------------------
EC = ["EnemyCount/Plate", "EnemyCount/Caption", "EnemyCount/Value"]
FLASH_V = ((0, 0.15), (0.5, 1.0), (1.0, 0.15))


def ui_clip(name, length=0.0, loop=False, flash=False, ec=1, gameover=False, end=False,
            extra=()):
    # A track's "alpha" scales the alpha the element had when that track first touched
    # it, so each element's alpha is animated by one clip only; the others show or hide
    # it with "active".
    tracks = [active("LowHP", flash)]
    if flash:
        tracks += [alpha("LowHP", [list(k) for k in FLASH_V])]
    tracks += [active(p, ec) for p in EC]
    tracks += [active("GameOver", gameover), active("EndDisplay", end)]
    tracks += list(extra)
    c = {"name": name, "loop": loop, "tracks": tracks}
    if length:
        c["length"] = length
    return c



UI = {
    "name": "IngameUI",
    "parameters": [param("LowHP", "trigger"), param("UIDie", "bool", False),
                   param("END", "trigger"), param("ECstop", "trigger"),
                   param("Shoot", "bool", False)],
    "clips": [
        ui_clip("Play", 0.1),
        ui_clip("PlayNoCount", 0.1, ec=0),
        ui_clip("LowHP", 1.0, True, flash=True),
        ui_clip("LowHPNoCount", 1.0, True, flash=True, ec=0),
        # The game-over panel drops in from above the screen and settles.
        ui_clip("Dead", 1.0, gameover=True, extra=[
            track("GameOver/Panel", "position", [[0, 0, 520, 0], [0.55, 0, -18, 0],
                                                  [0.75, 0, 8, 0], [0.9, 0, 0, 0]]),
            alpha("GameOver/Dim", [[0, 0], [0.6, 1]]),
        ]),
        ui_clip("End", 1.6, ec=0, end=True, extra=[
            track("EndDisplay/Title", "scale", [[0, 0.2, 0.2, 1], [0.5, 1.15, 1.15, 1],
                                                 [0.8, 1, 1, 1]]),
            alpha("EndDisplay/Title", [[0, 0], [0.4, 1]]),
            alpha("EndDisplay/Sub", [[0, 0], [0.8, 0], [1.6, 1]]),
        ]),
    ],
    "entry": "Play",
    # First come wins: Dead and End have no way out, so the flags set every frame
    # after them hold the display instead of restarting it.
    "states": [
        {"name": "Play", "clip": "Play",
         "transitions": [go("Dead", is_true("UIDie")), go("End", trig("END")),
                         go("LowHP", trig("LowHP")), go("PlayNoCount", trig("ECstop"))]},
        {"name": "PlayNoCount", "clip": "PlayNoCount",
         "transitions": [go("Dead", is_true("UIDie")), go("End", trig("END")),
                         go("LowHPNoCount", trig("LowHP"))]},
        {"name": "LowHP", "clip": "LowHP",
         "transitions": [go("Dead", is_true("UIDie")), go("End", trig("END")),
                         go("LowHPNoCount", trig("ECstop"))]},
        {"name": "LowHPNoCount", "clip": "LowHPNoCount",
         "transitions": [go("Dead", is_true("UIDie")), go("End", trig("END"))]},
        {"name": "Dead", "clip": "Dead"},
        {"name": "End", "clip": "End"},
    ],
}

# --- the attack button's own pulse while firing ("Shoot") -----------------------------------
ATTACK_BUTTON = {
    "name": "AttackButton",
    "parameters": [param("Shoot", "bool", False)],
    "clips": [
        {"name": "Ready", "length": 0.1, "tracks": [
            track("", "scale", [[0, 1, 1, 1]]), active("Glow", False)]},
        {"name": "Shooting", "length": 0.3, "loop": True, "tracks": [
            track("", "scale", [[0, 0.92, 0.92, 1], [0.15, 0.98, 0.98, 1], [0.3, 0.92, 0.92, 1]]),
            active("Glow", True), alpha("Glow", [[0, 1], [0.15, 0.5], [0.3, 1]])]},
    ],
    "entry": "Ready",
    "states": [
        {"name": "Ready", "clip": "Ready", "transitions": [go("Shooting", is_true("Shoot"))]},
        {"name": "Shooting", "clip": "Shooting",
         "transitions": [go("Ready", is_false("Shoot"))]},
    ],
}


def spin(name, seconds, axis=1):
    keys = []
    for i in range(5):
        r = [0, 0, 0]
        r[axis] = 90 * i
        keys.append([seconds * i / 4] + r)
    return {"name": name, "parameters": [],
            "clips": [{"name": "Spin", "length": seconds, "loop": True,
                       "tracks": [track("", "rotation", keys)]}],
            "states": [{"name": "Spin", "clip": "Spin"}]}


def pulse(name, path, low, high, seconds):
    return {"name": name, "parameters": [],
            "clips": [{"name": "Pulse", "length": seconds, "loop": True, "tracks": [
                alpha(path, [[0, high], [seconds / 2, low], [seconds, high]])]}],
            "states": [{"name": "Pulse", "clip": "Pulse"}]}


def throb(name, low, high, seconds):
    """The object swells and settles; its text keeps full opacity (and contrast)."""
    return {"name": name, "parameters": [],
            "clips": [{"name": "Throb", "length": seconds, "loop": True, "tracks": [
                track("", "scale", [[0, low, low, 1], [seconds / 2, high, high, 1],
                                    [seconds, low, low, 1]])]}],
            "states": [{"name": "Throb", "clip": "Throb"}]}


def dawn(name, start, end, seconds):
    """The sun's intensity rises once and holds."""
    return {"name": name, "parameters": [],
            "clips": [{"name": "Rise", "length": seconds, "tracks": [
                track("", "float", [[0, start], [seconds, end]], channel="intensity")]}],
            "states": [{"name": "Rise", "clip": "Rise"}]}


ENDING_TEXT = {
    "name": "EndingText", "parameters": [],
    "clips": [{"name": "Show", "length": 4.0, "tracks": [
        alpha("Clear", [[0, 0], [1.0, 1]]),
        track("Clear", "scale", [[0, 0.6, 0.6, 1], [1.0, 1.05, 1.05, 1], [1.4, 1, 1, 1]]),
        alpha("Thanks", [[0, 0], [1.5, 0], [2.5, 1]]),
        alpha("Credits", [[0, 0], [2.5, 0], [3.5, 1]])]}],
    "states": [{"name": "Show", "clip": "Show"}],
}

CONTROLLERS = {
    "player": PLAYER,
    "ui": UI,
    "attack_button": ATTACK_BUTTON,
    "title_orbit": spin("TitleOrbit", 48.0),
    "title_sun": dawn("TitleSun", 0.05, 1.1, 5.0),
    "title_hint": throb("TitleHint", 1.0, 1.06, 1.6),
    "ending_spin": spin("EndingSpin", 8.0),
    "ending_sun": dawn("EndingSun", 0.3, 1.2, 3.0),
    "ending_text": ENDING_TEXT,
}
