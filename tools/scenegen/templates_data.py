"""Templates shared by the scenes: shots, their effects, the shield's effects, the stage boxes."""
import copy
import json
import os

from build import obj, comp, mesh, shape, effect, particles, rect, image, FULL

# The boxes' behaviour (component and spawn points) is written by hand beside the generator; the
# generator copies it into each box so the look and the logic stay on one object. The game never
# loads stage_logic.json itself.
STAGE_LOGIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stage_logic.json")


# How a hit sounds from where it lands: ahead of footsteps, distant shots and explosions when
# voices run short, at full level out to 14 units and falling gently beyond (a hit 20 units
# away, where fights happen, is 2.5 dB down instead of 10), so every hit is heard. The
# enemies' templates (templates/enemies.json) give their hit sounds the same source.
HIT_VOICE = {"priority": 230, "minDistance": 14.0, "rolloff": 0.5}


def burst(name, color, end_color, count=14, speed=4.0, life=0.35, size=0.18, gravity=0.0,
          spread=180.0, comment=None, children=None, additive=True, sound=None):
    e = effect(name, comment=comment, children=children, duration=0.1, burstCount=count,
               startLifetime=life, startSpeed=speed, spreadAngle=spread, startSize=size,
               endSize=0.0, startColor=list(color), endColor=list(end_color),
               gravity=gravity, additive=additive, maxParticles=max(count * 2, 20))
    # Removes the copy once its particles (and its children's) are gone.
    e["components"].append(comp("ParticleDead"))
    if sound:  # (clip, volume scale, source fields): sounds where the effect appears
        clip, volume, source = sound
        e["components"] += [comp("AudioSource", **source),
                            comp("SpawnSfx", sfx=clip, AS=".", volume=volume)]
    return e


PLAYER_SHOT = [
    obj("PlayerBullet", tag="BULLET",
        comment="The player's shot: 0.02 s of a 150 push on 0.1 kg leaves at 30 units/s.",
        scale=0.22,
        comps=[mesh("Sphere", "PlayerShot"),
               comp("Rigidbody", mass=0.1, drag=0.0, useGravity=False, freezeRotationX=True,
                    freezeRotationY=True, freezeRotationZ=True),
               comp("SphereCollider", radius=0.5),
               comp("BulletCtrl", damage=10, speed=150.0, PlayerBulletDead="@PlayerBulletDead",
                    PlayerBulletDead2="@PlayerBulletDead2", PlayerBulletDead3="@PlayerBulletDead3"),
               # A shot turned aside and stopped in a crowd touches nothing it bursts on:
               # it goes after 8 s, long after any shot in flight has crossed the arena.
               comp("Lifetime", seconds=8.0),
               # The shot's sound leaves the muzzle with it.
               comp("AudioSource", priority=200, clipVoiceLimit=4),
               comp("SpawnSfx", sfx="player_shot", AS=".", volume=2.0)],
        # A glow round the shot and a dense tracer behind it (particles stay where they were
        # emitted): at 30 units/s a new one every 0.12 m draws an unbroken 5 m streak.
        children=[shape("Glow", "Sphere", "PlayerShotGlow", scale=2.4),
                  obj("Trail", comps=[particles(
                      looping=True, duration=1.0, burstCount=0, rateOverTime=250,
                      startLifetime=0.16, startSpeed=0.1, startSize=0.48, endSize=0.06,
                      startColor=[0.6, 1, 1, 1], endColor=[0.1, 0.5, 1, 0], maxParticles=50)])]),
    burst("PlayerBulletDead", (0.7, 1, 1, 1), (0.1, 0.6, 1, 0), count=16, speed=5.0,
          comment="Sparks where a shot bursts."),
    burst("PlayerBulletDead2", (1, 1, 1, 0.9), (0.4, 0.8, 1, 0), count=4, speed=0.6, life=0.22,
          size=0.7, comment="The flash of the same burst."),
    burst("PlayerBulletDead3", (0.6, 0.7, 1, 1), (0.9, 0.3, 1, 0), count=12, speed=3.0,
          life=0.3, size=0.25, spread=70.0, comment="A shot glancing off an enemy shield."),
    burst("MuzzleFlash", (1, 1, 0.8, 1), (0.3, 1, 1, 0), count=6, speed=1.5, life=0.08,
          size=0.35, spread=25.0, comment="Spawned at the muzzle with every shot."),
    burst("ShellSpark", (1, 0.8, 0.4, 1), (1, 0.3, 0, 0), count=5, speed=2.0, life=0.4,
          size=0.06, gravity=9.0, spread=60.0, comment="Hot sparks thrown off the gun."),
]

ENEMY_SHOT = [
    obj("EnemyBullet", tag="EBULLET",
        comment="The basic enemy shot: 0.02 s of a 40 push on 0.1 kg leaves at 8 units/s. "
                "The player's shield writes Damage (0.11 down, 0 up).",
        scale=0.26,
        comps=[mesh("Sphere", "EnemyShot"),
               comp("Rigidbody", mass=0.1, useGravity=False, freezeRotationX=True,
                    freezeRotationY=True, freezeRotationZ=True),
               comp("SphereCollider", radius=0.5),
               comp("EnemyBulletCtrl", Damage=0.11, speed=40.0,
                    EnemyBulletDead="@EnemyBulletDead",
                    EnemyBulletDeadShield="@EnemyBulletDeadShield"),
               # A shot stopped dead by a crowd touches nothing it bursts on: it goes
               # after 8 s, long after any shot in flight has crossed the arena.
               comp("Lifetime", seconds=8.0)],
        children=[obj("Trail", comps=[particles(
            looping=True, duration=1.0, burstCount=0, rateOverTime=30, startLifetime=0.2,
            startSpeed=0.2, startSize=0.5, endSize=0.0, startColor=[1, 0.5, 0.3, 0.8],
            endColor=[1, 0.1, 0, 0], maxParticles=30)])]),
    burst("EnemyBulletDead", (1, 0.6, 0.3, 1), (1, 0.1, 0, 0), count=14, speed=4.0,
          comment="An enemy shot bursting on the player or a wall."),
    burst("EnemyBulletDeadShield", (0.5, 0.9, 1, 1), (0.2, 0.4, 1, 0), count=18, speed=3.5,
          life=0.3, size=0.14, comment="An enemy shot stopped by the player's shield."),
]

SHIELD = [
    burst("ShieldUpEffect", (0.5, 0.9, 1, 1), (0.2, 0.5, 1, 0), count=40, speed=3.0, life=0.5,
          size=0.2, comment="The shield going up (spawned at PlayerCenter).",
          sound=("shield_up", 2.0, {"priority": 210})),
    burst("ShieldDownEffect", (0.6, 0.8, 1, 0.9), (0.5, 0.5, 0.9, 0), count=30, speed=1.2,
          life=0.6, size=0.15, gravity=2.0, comment="The shield breaking up.",
          sound=("shield_down", 2.0, {"priority": 210})),
]

HITS = [
    burst("HitSpark", (1, 1, 0.7, 1), (1, 0.4, 0.1, 0), count=10, speed=3.0,
          comment="A hit on an enemy body."),
    burst("Explosion", (1, 0.8, 0.4, 1), (0.6, 0.1, 0, 0), count=60, speed=6.0, life=0.7,
          size=0.4, gravity=2.0, comment="A box blowing up.", sound=("box_break", 3.0, HIT_VOICE),
          children=[obj("Smoke", comps=[particles(
              duration=0.1, burstCount=14, startLifetime=1.2, startSpeed=1.2, startSize=0.6,
              endSize=1.6, startColor=[0.3, 0.3, 0.35, 0.7], endColor=[0.2, 0.2, 0.2, 0],
              additive=False, maxParticles=20)])]),
]

BOX_TINTS = {
    1: ((0.95, 0.55, 0.25, 1), (1.0, 0.8, 0.3, 1)),
    2: ((0.35, 0.75, 0.45, 1), (0.5, 1.0, 0.6, 1)),
    3: ((0.35, 0.55, 0.95, 1), (0.5, 0.8, 1.0, 1)),
    4: ((0.75, 0.40, 0.90, 1), (0.9, 0.6, 1.0, 1)),
    5: ((0.85, 0.20, 0.25, 1), (1.0, 0.4, 0.3, 1)),
}


def box_logic(n):
    """The behaviour component and the spawn points of box n, from stage_logic.json."""
    with open(STAGE_LOGIC, encoding="utf-8") as f:
        templates = json.load(f)["templates"]
    name = "StageBox%dLogic" % n
    for t in templates:
        if t["name"] == name:
            return copy.deepcopy(t["components"][0]), copy.deepcopy(t.get("children", []))
    raise SystemExit("%s: no template %s" % (STAGE_LOGIC, name))


def wave_marks(points, boss):
    """A faint disc on the floor at each spawn point: while the box stands, the player sees
    where its wave will appear (the boss's spot is a wider one). The discs are the points'
    own children, so they follow the points wherever stage_logic.json puts them and go with
    the box when it breaks."""
    size = 2.6 if boss else 0.9
    for p in points:
        p.setdefault("children", []).append(
            shape("WaveMark", "Cylinder", "WaveMark", pos=(0, 0.02, 0), scale=(size, 0.004, size)))
    return points


def hit_bar(glow):
    """The bar over the box: a fifth goes with each hit (BoxHitBar)."""
    return obj("HitBar", pos=(0, 2.45, 0), scale=0.01,
               comps=[rect(size=(180, 22)), comp("Canvas", renderMode="WorldSpace"),
                      image((0, 0, 0, 0.6), raycast=False)],
               children=[obj("Fill", comps=[rect(**FULL), image(list(glow[:3]) + [1], fill="Horizontal",
                                                               raycast=False)])])


def stage_box(n, pos=None):
    """A breakable crate of the stage: 1.6 units a side, its glow bands show its number.

    Its controller sits on the root next to the collider, because contacts reach the object that
    carries the collider. Tagged WALL so a shot that hits the box bursts there."""
    body, glow = BOX_TINTS[n]
    logic, points = box_logic(n)
    points = wave_marks(points, boss=(n == 5))
    bands = [shape("Band%d" % i, "Box", "StageBoxGlow", pos=(0, 0.25 + 1.1 * (i + 1) / (n + 1), 0),
                   scale=(1.64, 0.06, 1.64), tint=glow) for i in range(n)]
    return obj("StageBox%d" % n, pos=pos, tag="WALL",
               comment="Stage box %d: five hits break it and release its wave." % n,
               comps=[comp("BoxCollider", center=[0, 0.8, 0], size=[1.6, 1.6, 1.6]), logic,
                      comp("AudioSource", **HIT_VOICE),
                      comp("BoxHitSfx", sfx="box_hit", AS="."),
                      comp("BoxHitBar", bar="./HitBar/Fill")],
               children=[shape("Crate", "Box", "StageBox", pos=(0, 0.8, 0), scale=1.6, tint=body,
                               shadow=1.2)] + bands + [
                   shape("Beacon", "Sphere", "StageBoxGlow", pos=(0, 1.85, 0), scale=0.35,
                         tint=glow),
                   obj("Glow", pos=(0, 1.9, 0), rot=(-90, 0, 0), comps=[particles(
                       looping=True, duration=1.0, burstCount=0, rateOverTime=6,
                       startLifetime=1.2, startSpeed=0.8, spreadAngle=20, startSize=0.25,
                       endSize=0.0, startColor=list(glow[:3]) + [0.9],
                       endColor=list(glow[:3]) + [0], maxParticles=12)]), hit_bar(glow)] + points)


BOXES = [stage_box(n) for n in (2, 3, 4, 5)]

WATCH = [
    obj("EndingWatch",
        comment="A lone ending watch for console checks; the game brings its own with the boss "
                "stage (BossStage). Spawned at the start, with the count at 0, it would start "
                "the ending at once.",
        comps=[comp("BossDeadEnding")]),
]

FILES = {
    "player_shots.json": PLAYER_SHOT,
    "enemy_shots.json": ENEMY_SHOT,
    "shield_effects.json": SHIELD,
    "hit_effects.json": HITS,
    "stage_boxes.json": BOXES,
    "ending_watch.json": WATCH,
}
