"""Carriable things for the 35-slot carrier (PickItem) and for the button carriers.

Each PickItem slot gets: the carriable object (tagged for its slot, on the tap layer, with
its tap receiver, a pick-up sound and a proximity volume that cues the player's carrier),
a highlight ring, a guiding arrow, a checklist line in the HUD (its indicator) and, for the
hand-and-button slots, a drop button."""

import props as P
import rig as R
import ui as U
from kit import LAYER_TAP, Obj, Scene

# Slots 8 to 14 are dropped by a second tap; the others by their drop button.
TAP_TO_DROP = range(8, 15)


def carriable(name, id, pos, tag, look="crate", receiver=None, receiver_fields=None, size=1.0, proximity=2.2):
    o = Obj(name, id=id, tag=tag, layer=LAYER_TAP, pos=[P.r(pos[0]), P.r(size / 2), P.r(pos[2])])
    o.add("BoxCollider", size=[size, size, size])
    o.add("SphereCollider", radius=P.r(proximity / size), isTrigger=True)
    o.add("AudioSource", clip=R.SOUND_PICKUP)
    if receiver:
        o.add(receiver, **(receiver_fields or {}))
    if look == "crate":
        o.add("Renderer", mesh="cube", material="crate")
        o.scale = [size, size, size]
    elif look == "barrel":
        o.add("Renderer", mesh="cylinder", color=P.WOOD)
        o.scale = [size, size / 2, size]
    elif look == "urn":
        o.add("Renderer", mesh="sphere", color=[0.80, 0.45, 0.25, 1])
        o.scale = [size, size, size]
    elif look == "gem":
        o.add("Renderer", mesh="cube", color=P.CYAN, material="glow")
        o.scale = [size * 0.8, size * 0.8, size * 0.8]
        o.rot = [45, 0, 45]
    return o


def pick_item_slots(scene, h, slots, spots, labels, drop_tile=(0, 0), world=None, title="TO COLLECT", reach=None,
                    far_hint=None):
    """Builds slots `slots` (slot numbers) at `spots` and returns the PickItem fields for them.
    The checklist is the next card of the HUD's column; the drop buttons share one tile, since
    the carrier holds one thing at a time. With `reach`, a thing is picked up only from that
    near (`far_hint` shows otherwise)."""
    tap = {"objectPick": "player"}
    if reach:
        tap.update(reach=reach, farHint=far_hint)
    world = world or scene.add(Obj("Carriables", id="carriables"))
    fields = {}
    card_h = 34 + 18 * len(slots)
    cx, cy = h.take(card_h)
    top = cy + card_h / 2
    card = U.panel("Checklist", (cx, cy), (R.COLUMN_W, card_h), color=U.PANEL, id="checklist", parent=h.root,
                   anchor="TL")
    U.label("ChecklistTitle", (cx, top - 14), (R.COLUMN_W - 20, 20), title, font=13, color=U.GOLD,
            id="checklistTitle", parent=card)
    buttons = U.group("DropButtons", id="dropButtons", parent=h["controlsObj"])
    for k, (n, spot, text) in enumerate(zip(slots, spots, labels)):
        cid = f"item{n}"
        world.child(carriable(text.title().replace(" ", ""), cid, spot, f"PickableObject{n}",
                                  look=["crate", "barrel", "urn", "crate", "gem", "barrel", "crate"][k % 7],
                                  receiver=f"TapObject{n}", receiver_fields=dict(tap)))
        ring = world.child(P.ring(f"Ring{n}", (spot[0], 0.05, spot[2]), 2.4, P.YELLOW, id=f"ring{n}"))
        ring.add("Animator")
        world.child(P.arrow(f"Arrow{n}", (spot[0], 2.6, spot[2]), P.YELLOW, id=f"arrow{n}", animator=True))
        U.label(f"Indicator{n}", (cx + 6, top - 36 - 18 * k), (R.COLUMN_W - 28, 18), "• " + text, font=13,
                align="left", id=f"indicator{n}", parent=card)
        fields[f"PickupObj{n}"] = cid
        fields[f"Highlightobj{n}"] = f"ring{n}"
        fields[f"Arrow{n}"] = f"arrow{n}"
        fields[f"Pickobjindicator{n}"] = f"indicator{n}"
        if n not in TAP_TO_DROP:
            R.tile_button(h, f"DropItem{n}Button", *drop_tile, "DROP " + text.upper(),
                          [U.bind("player", "PickItem", f"DropItem{n}")], color=U.CORAL, font=15,
                          id=f"dropItem{n}Button", parent=buttons, active=False)
            fields[f"DropItem{n}_btn"] = f"dropItem{n}Button"
        else:
            # Tap-to-drop slots never show their button; the field still names one.
            fields[f"DropItem{n}_btn"] = "dropButtons"
    return fields


def drop_point(scene, pos, h, world=None, score_kind=None, score_fields=None, speed=60):
    """The drop point: a stand where dropped things land, a spinning marker (DropPointHL)
    with its info label and arrowheads, and optionally a score keeper with a drop arrow."""
    world = world or scene
    stand = Obj("DropPoint", id="dropPoint", pos=[P.r(pos[0]), 0, P.r(pos[2])])
    stand.child(P.cyl("DropStand", (0, 0.15, 0), 3.6, 0.3, P.STONE_DARK, id="dropStand"))
    stand.child(Obj("DropSpot", id="dropSpot", pos=[0, 0.8, 0]))
    ring = stand.child(P.ring("DropRing", (0, 0.32, 0), 3.4, P.CYAN, id="dropRing"))
    ring.add("Animator")
    marker = stand.child(Obj("DropMarker", id="dropMarker", pos=[0, 0, 0]))
    marker.add("BoxCollider", center=[0, 1, 0], size=[5, 2, 5], isTrigger=True)
    marker.add("DropPointHL", SpeedForChange=speed, Highlightobj="dropRing", info="dropInfo",
               Arrowhead="dropArrowheads")
    heads = marker.child(Obj("DropArrowheads", id="dropArrowheads", active=False))
    for k, (x, z) in enumerate(((1.8, 0), (-1.8, 0), (0, 1.8), (0, -1.8))):
        heads.child(P.box(f"Arrowhead{k}", (x, 1.4, z), (0.4, 0.4, 0.4), P.CYAN, mat="glow", rot=[45, 0, 45],
                          id=f"dropArrowhead{k}"))
    # Above the level's buttons and the stick, clear of the card column, on every screen.
    U.label("DropInfo", U.at("B", 0, 372), (540, 40), "This is the drop point: drop what you carry here!", font=18,
            color=U.GOLD, id="dropInfo", parent=h.root, active=False, anchor="B")
    if score_kind:
        zone_ = stand.child(Obj("DropZone", id="dropZone"))
        zone_.add("BoxCollider", center=[0, 1, 0], size=[7, 2, 7], isTrigger=True)
        zone_.add(score_kind, **(score_fields or {}))
        stand.child(P.arrow("DropArrow", (0, 5.5, 0), P.CYAN, id="dropArrow", active=False))
    if isinstance(world, Scene):
        world.add(stand)
    else:
        world.child(stand)
    return stand
