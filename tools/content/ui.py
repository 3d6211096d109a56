"""UI helpers: panels, labels and buttons laid out in screen pixels of the reference
screen (1280 x 720, origin bottom-left). Positions given here are absolute; a child's
file position is made relative to its UI parent.

Every rectangle without a UI parent is anchored (RectAnchor) to a corner, an edge or the
centre of the screen, or stretched along an edge, so that it keeps its place on screens of
every shape: `at(anchor, dx, dy)` gives the point dx, dy away from that anchor's point on the
reference screen. A rectangle inside a UI parent follows the parent. Every button is at
least TARGET pixels of the reference screen in both directions: 48 dp on a phone, whose
shorter side (720 here) is 360 dp."""

from kit import Obj

W, H = 1280, 720
TARGET = 96  # the smallest side of a button or stick
MARGIN = 12  # from the screen's (safe) edges

# Anchor names: the (min, max) fractions of the frame.
ANCHORS = {
    "TL": ((0, 1), (0, 1)), "T": ((0.5, 1), (0.5, 1)), "TR": ((1, 1), (1, 1)),
    "L": ((0, 0.5), (0, 0.5)), "C": ((0.5, 0.5), (0.5, 0.5)), "R": ((1, 0.5), (1, 0.5)),
    "BL": ((0, 0), (0, 0)), "B": ((0.5, 0), (0.5, 0)), "BR": ((1, 0), (1, 0)),
    "bottom": ((0, 0), (1, 0)), "top": ((0, 1), (1, 1)), "full": ((0, 0), (1, 1)),
}

# Draw layers: modal panels above the HUD, the pause menu above everything.
LAYER_MODAL = 10
LAYER_PAUSE = 20


def at(anchor, dx=0, dy=0):
    """The point dx, dy from an anchor's point on the reference screen."""
    (ax, ay), _ = ANCHORS[anchor]
    return (ax * W + dx, ay * H + dy)


def layer(obj, order):
    obj.add("UiLayer", order=order)
    return obj

# The palette of every screen: deep navy cards, cream text, a gold accent, teal and coral
# buttons.
PANEL = [0.07, 0.10, 0.17, 0.88]
PANEL_SOLID = [0.07, 0.10, 0.17, 1]
CARD = [0.97, 0.94, 0.86, 0.96]
DIM = [0.02, 0.03, 0.06, 0.62]
GOLD = [0.98, 0.75, 0.24, 1]
TEAL = [0.13, 0.55, 0.60, 1]
CORAL = [0.90, 0.42, 0.30, 1]
GREEN = [0.30, 0.72, 0.36, 1]
PLUM = [0.45, 0.30, 0.62, 1]
SLATE = [0.28, 0.33, 0.42, 1]
LIGHT = [0.98, 0.96, 0.90, 1]
DARK = [0.10, 0.11, 0.15, 1]
MUTED = [0.72, 0.76, 0.84, 1]


def bind(target, component, call, arg=None):
    b = {"target": target, "component": component, "call": call}
    if arg is not None:
        b["arg"] = arg
    return b


def _place(obj, center, parent, anchor=None, safe=True):
    obj.abs = (center[0], center[1])
    obj.is_rect = obj.has("RectTransform")
    obj.ui_parent = None
    if parent is not None:
        px, py = getattr(parent, "abs", (0, 0))
        obj.pos = [center[0] - px, center[1] - py, 0]
        parent.child(obj)
        obj.ui_parent = parent if getattr(parent, "is_rect", False) else getattr(parent, "ui_parent", None)
    else:
        obj.pos = [center[0], center[1], 0]
    if anchor is not None:
        lo, hi = ANCHORS[anchor]
        fields = {}
        if lo != (0.5, 0.5) or hi != (0.5, 0.5):
            fields = {"min": list(lo), "max": list(hi)}
        if not safe:
            fields["safeArea"] = False
        obj.components.insert(1, {"type": "RectAnchor", **fields})
    elif obj.is_rect and obj.ui_parent is None:
        raise ValueError(f"{obj.id}: a UI rectangle without a UI parent needs an anchor")
    return obj


def group(name, id=None, parent=None, active=True):
    """A container without a rectangle of its own (at the screen origin)."""
    o = Obj(name, id=id, active=active)
    return _place(o, (0, 0), parent)


def panel(name, center, size, color=PANEL, id=None, parent=None, active=True, sprite=None, anchor=None, safe=True,
          mask=False):
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    img = {"color": list(color)}
    if sprite:
        img["sprite"] = sprite
    o.add("Image", **img)
    if mask:
        o.add("RectMask")
    return _place(o, center, parent, anchor, safe)


def label(name, center, size, text, font=22, color=LIGHT, align="center", id=None, parent=None, active=True,
          anchor=None):
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    o.add("Text", text=text, fontSize=font, color=list(color), alignment=align)
    return _place(o, center, parent, anchor)


def button(name, center, size, text, on_click=None, color=TEAL, font=24, text_color=LIGHT, id=None, parent=None,
           active=True, interactable=True, sprite=None, anchor=None):
    """A UI button with a coloured face and a centred caption (a child label)."""
    if min(size) < TARGET:
        raise ValueError(f"{id or name}: a button smaller than {TARGET} pixels is too small for a thumb")
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    img = {"color": list(color)}
    if sprite:
        img["sprite"] = sprite
    o.add("Image", **img)
    btn = {"interactable": interactable, "onClick": list(on_click or [])}
    o.add("Button", **btn)
    _place(o, center, parent, anchor)
    if text:
        label(name + "Text", center, (size[0] - 12, size[1] - 8), text, font=font, color=text_color,
              id=o.id + "Text", parent=o)
    return o


def camera_view(name, center, size, camera, id=None, parent=None, anchor=None):
    """A rectangle that shows what a camera sees (the minimap)."""
    o = Obj(name, id=id)
    o.add("RectTransform", size=list(size))
    o.add("CameraImage", camera=camera)
    return _place(o, center, parent, anchor)


def screen_dim(name, id=None, parent=None, active=True, color=DIM):
    """A see-through cover of the whole screen, notch and corners included."""
    return panel(name, (W / 2, H / 2), (W, H), color=color, id=id, parent=parent, active=active, anchor="full",
                 safe=False)
