"""Shared builders for scene objects, interface elements and effects."""


def obj(name, pos=None, rot=None, scale=None, tag=None, active=None, comps=None, children=None,
        comment=None):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = [scale] * 3 if isinstance(scale, (int, float)) else list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def mesh(shape, material, tint=None, shadow=None):
    c = comp("MeshRenderer", mesh=shape, material=material)
    if tint is not None:
        c["tint"] = list(tint)
    if shadow:
        c["castShadow"] = True
        c["shadowRadius"] = shadow
    return c


def shape(name, kind, material, pos=None, rot=None, scale=None, tint=None, shadow=None,
          children=None, tag=None, comps=None):
    return obj(name, pos, rot, scale, tag=tag, comps=[mesh(kind, material, tint, shadow)] + (comps or []),
               children=children)


def solid(name, kind, material, pos, scale, tint=None, rot=None, tag="WALL"):
    """Static scenery that stops bullets: a shape with a box collider of its own size."""
    return shape(name, kind, material, pos, rot, scale, tint, tag=tag,
                 comps=[comp("BoxCollider")])


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    c = comp("RectTransform", anchorMin=list(anchor_min),
             anchorMax=list(anchor_max if anchor_max else anchor_min),
             anchoredPosition=list(pos), sizeDelta=list(size))
    if pivot:
        c["pivot"] = list(pivot)
    return c


def image(color, shape_="Rectangle", fill=None, raycast=None, amount=None):
    c = comp("Image", color=list(color), shape=shape_)
    if fill:
        c["fillMethod"] = fill
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size=32, color=(1, 1, 1, 1), align="Center", bold=False):
    c = comp("Text", text=value, fontSize=size, color=list(color), alignment=align,
             raycastTarget=False)
    if bold:
        c["bold"] = True
    return c


def ui(name, rt, comps=None, children=None, active=None):
    return obj(name, active=active, comps=[rt] + (comps or []), children=children)


def label(name, rt, value, size=32, color=(1, 1, 1, 1), align="Center", bold=False, active=None):
    return ui(name, rt, [text(value, size, color, align, bold)], active=active)


FULL = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def particles(**fields):
    return comp("ParticleSystem", **fields)


def effect(name, comment=None, children=None, **fields):
    """A one-shot particle effect template."""
    return obj(name, comps=[particles(**fields)], children=children, comment=comment)
