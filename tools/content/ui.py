"""UI helpers: panels, labels and buttons laid out in screen pixels of the reference
screen (1280 x 720, origin bottom-left). Positions given here are absolute; a child's
file position is made relative to its UI parent."""

from kit import Obj

W, H = 1280, 720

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


def _place(obj, center, parent):
    obj.abs = (center[0], center[1])
    if parent is not None:
        px, py = getattr(parent, "abs", (0, 0))
        obj.pos = [center[0] - px, center[1] - py, 0]
        parent.child(obj)
    else:
        obj.pos = [center[0], center[1], 0]
    return obj


def group(name, id=None, parent=None, active=True):
    """A container without a rectangle of its own (at the screen origin)."""
    o = Obj(name, id=id, active=active)
    return _place(o, (0, 0), parent)


def panel(name, center, size, color=PANEL, id=None, parent=None, active=True, sprite=None):
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    img = {"color": list(color)}
    if sprite:
        img["sprite"] = sprite
    o.add("Image", **img)
    return _place(o, center, parent)


def label(name, center, size, text, font=22, color=LIGHT, align="center", id=None, parent=None, active=True):
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    o.add("Text", text=text, fontSize=font, color=list(color), alignment=align)
    return _place(o, center, parent)


def button(name, center, size, text, on_click=None, color=TEAL, font=24, text_color=LIGHT, id=None, parent=None,
           active=True, interactable=True, sprite=None):
    """A UI button with a coloured face and a centred caption (a child label)."""
    o = Obj(name, id=id, active=active)
    o.add("RectTransform", size=list(size))
    img = {"color": list(color)}
    if sprite:
        img["sprite"] = sprite
    o.add("Image", **img)
    btn = {"interactable": interactable, "onClick": list(on_click or [])}
    o.add("Button", **btn)
    _place(o, center, parent)
    if text:
        label(name + "Text", center, (size[0] - 12, size[1]), text, font=font, color=text_color,
              id=o.id + "Text", parent=o)
    return o


def screen_dim(name, id=None, parent=None, active=True, color=DIM):
    return panel(name, (W / 2, H / 2), (W, H), color=color, id=id, parent=parent, active=active)
