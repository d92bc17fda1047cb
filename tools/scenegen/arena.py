"""The arena: floor, walls, pillars, cover, stands and lamps. Also used as the title backdrop."""
from build import obj, comp, shape, solid

HALF = 20.0  # inner half-size of the arena, units
WALL_H = 3.0
# A shell far outside the arena, tagged "WALL": a shot that misses everything and climbs
# over the walls ends on it instead of flying on for ever.
BOUND = 80.0   # half-size of the shell, units
BOUND_TOP = 100.0


def floor():
    lines = []
    for i in range(-3, 4):
        x = i * 5.0
        lines.append(shape("LineX%d" % (i + 3), "Box", "FloorLine", pos=(x, 0.01, 0),
                           scale=(0.06, 0.01, 2 * HALF)))
        lines.append(shape("LineZ%d" % (i + 3), "Box", "FloorLine", pos=(0, 0.01, x),
                           scale=(2 * HALF, 0.01, 0.06)))
    ring = [shape("CentreRing", "Cylinder", "FloorLine", pos=(0, 0.005, 6), scale=(4.2, 0.005, 4.2),
                  tint=(1, 0.6, 0.3, 1)),
            shape("CentreDisc", "Cylinder", "Floor", pos=(0, 0.008, 6), scale=(3.9, 0.005, 3.9))]
    return obj("Floor", comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[2 * HALF + 2, 1,
                                                                             2 * HALF + 2])],
               children=[shape("Ground", "Plane", "Floor", scale=(2 * HALF + 24, 1, 2 * HALF + 24))]
               + lines + ring)


def walls():
    t = 1.0
    o = HALF + t / 2
    specs = [("WallNorth", (0, WALL_H / 2, o), (2 * HALF + 2 * t, WALL_H, t)),
             ("WallSouth", (0, WALL_H / 2, -o), (2 * HALF + 2 * t, WALL_H, t)),
             ("WallEast", (o, WALL_H / 2, 0), (t, WALL_H, 2 * HALF)),
             ("WallWest", (-o, WALL_H / 2, 0), (t, WALL_H, 2 * HALF))]
    out = []
    for name, pos, size in specs:
        trim = (size[0] + 0.02, 0.12, size[2] + 0.02)
        out.append(obj(name, pos=pos, tag="WALL", comps=[comp("BoxCollider", size=list(size))],
                       children=[shape("Look", "Box", "Wall", scale=size),
                                 shape("Trim", "Box", "WallTrim", pos=(0, WALL_H / 2 - 0.1, 0),
                                       scale=trim),
                                 shape("Kick", "Box", "FloorLine", pos=(0, -WALL_H / 2 + 0.25, 0),
                                       scale=(size[0] + 0.02, 0.05, size[2] + 0.02))]))
    return obj("Walls", children=out)


def boundary():
    half, top, bottom = BOUND, BOUND_TOP, -10.0
    mid, tall = (top + bottom) / 2, top - bottom
    specs = [("BoundNorth", (0, mid, half), (2 * half, tall, 1)),
             ("BoundSouth", (0, mid, -half), (2 * half, tall, 1)),
             ("BoundEast", (half, mid, 0), (1, tall, 2 * half)),
             ("BoundWest", (-half, mid, 0), (1, tall, 2 * half)),
             ("BoundTop", (0, top, 0), (2 * half, 1, 2 * half)),
             ("BoundBottom", (0, bottom, 0), (2 * half, 1, 2 * half))]
    return obj("Boundary", children=[obj(name, pos=pos, tag="WALL",
                                         comps=[comp("BoxCollider", size=list(size))])
                                     for name, pos, size in specs])


def pillars():
    out = []
    for i, (x, z) in enumerate([(-10, -4), (10, -4), (-10, 12), (10, 12)]):
        out.append(obj("Pillar%d" % (i + 1), pos=(x, 0, z), tag="WALL",
                       comps=[comp("BoxCollider", center=[0, 2, 0], size=[1.4, 4, 1.4])],
                       children=[shape("Shaft", "Cylinder", "Pillar", pos=(0, 2, 0),
                                       scale=(1.4, 2, 1.4), shadow=1.0),
                                 shape("Cap", "Box", "Pillar", pos=(0, 4.1, 0), scale=(1.8, 0.2, 1.8)),
                                 shape("Glow", "Cylinder", "WallTrim", pos=(0, 3.6, 0),
                                       scale=(1.45, 0.06, 1.45))]))
    return obj("Pillars", children=out)


def cover():
    crates = [("Crate1", (-5, 0.5, -7), (1.0, 1.0, 1.0), 0), ("Crate2", (-5.9, 0.4, -6.2), (0.8, 0.8, 0.8), 20),
              ("Crate3", (14, 0.6, 3), (1.2, 1.2, 1.2), 10), ("Crate4", (-15, 0.5, 6), (2.4, 1.0, 1.0), 90),
              ("Crate5", (6, 0.5, 15), (2.0, 1.0, 1.0), 0), ("Crate6", (-14, 0.5, -15), (1.0, 1.0, 1.0), 35),
              ("Crate7", (15, 0.5, -14), (1.0, 1.0, 1.0), 15), ("Crate8", (15.8, 0.4, -13), (0.8, 0.8, 0.8), 40)]
    return obj("Cover", children=[solid(n, "Box", "Crate", p, s, rot=(0, r, 0)) for n, p, s, r in crates])


def stands():
    out = []
    d = HALF + 1.5
    for side, (rot, pos) in enumerate([(0, (0, 0, d)), (180, (0, 0, -d)), (90, (d, 0, 0)),
                                       (-90, (-d, 0, 0))]):
        steps = [shape("Step%d" % k, "Box", "Stands", pos=(0, 0.6 + 0.8 * k, 1.5 * k),
                       scale=(2 * HALF + 6, 1.2 + 1.6 * k, 1.5)) for k in range(3)]
        crowd = [shape("Fan%d" % j, "Capsule", "Neon", pos=(-18 + 4.5 * j, 3.6, 3.0),
                       scale=(0.5, 0.4, 0.5),
                       tint=[(1, 0.5, 0.4, 1), (0.4, 0.8, 1, 1), (1, 0.9, 0.4, 1)][j % 3])
                 for j in range(9)]
        out.append(obj("Stand%d" % (side + 1), pos=pos, rot=(0, rot, 0), children=steps + crowd))
    return obj("Stands", children=out)


def lamps():
    out = []
    c = HALF + 0.8
    for i, (x, z) in enumerate([(-c, -c), (c, -c), (-c, c), (c, c)]):
        out.append(obj("Lamp%d" % (i + 1), pos=(x, 0, z), children=[
            shape("Post", "Cylinder", "Pillar", pos=(0, 4, 0), scale=(0.3, 4, 0.3)),
            shape("Head", "Box", "Pillar", pos=(0, 8.1, 0), scale=(1.4, 0.5, 1.4)),
            shape("Bulb", "Sphere", "Lamp", pos=(0, 7.8, 0), scale=0.9)]))
    return obj("Lamps", children=out)


def arena(with_pillars=True, with_cover=True):
    parts = [floor(), walls(), boundary()]
    if with_pillars:
        parts.append(pillars())
    if with_cover:
        parts.append(cover())
    parts += [stands(), lamps()]
    return obj("Arena", children=parts)


def sun(name="Sun", intensity=1.0, controller=None, rot=(50, 30, 0)):
    comps = [comp("Light", color=[1.0, 0.95, 0.85, 1], intensity=intensity,
                  ambientColor=[0.34, 0.38, 0.50, 1])]
    if controller:
        comps.append(comp("AnimationController", controller=controller))
    return obj(name, rot=rot, comps=comps)
