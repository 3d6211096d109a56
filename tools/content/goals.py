"""Goals that open the exits, and the ends of a level: the goal lines of the objective card
(Goal), the exit that opens only when the level's goals are met and says what is missing
when it is closed (LevelExit), the level-complete panel with Next and Replay, and the end of
a run that names its cause and stops play (RunEnd).

A level builds its HUD with `goals=N` (rig.hud), gives each goal a progress line with
`goal()`, and replaces the plain exit gate with `locked_exit()`."""

import props as P
import rig as R
import sound
import ui as U
from kit import Obj

SOUND_OPEN = sound.EXIT_OPEN  # the exit opening (tools/content/sound.py makes it)
REACH = 3.5  # how near the player must be to pick a thing up (TapObjectN.reach)

# What ended a run, as the game-over panel says it.
SHOT = "You were shot down."
HURT = "You ran out of health."


def goal(obj, h, k, caption, required, fmt="{n} / {required}", **source):
    """Adds a Goal to `obj` whose progress shows on the k-th goal line of the objective card.
    `source` is one of counter=, touchTag= (with hideTouched=), zoneTags=, countTaps=."""
    obj.add("Goal", caption=caption, required=required, label=h["progress"][k], format=fmt, **source)
    return obj.id


def _complete_panel(h, exit_id, title, text):
    """The level-complete panel: the score, the best score, the time, and Replay and Next."""
    panel = U.layer(U.group("LevelComplete", id="levelComplete", parent=h.root, active=False), U.LAYER_MODAL)
    U.screen_dim("LevelCompleteDim", id="levelCompleteDim", parent=panel, color=[0.02, 0.10, 0.05, 0.55])
    card = U.panel("LevelCompleteCard", (640, 360), (580, 400), color=[0.08, 0.30, 0.18, 0.97],
                   id="levelCompleteCard", parent=panel, anchor="C")
    U.label("LevelCompleteTitle", (640, 520), (540, 50), title, font=36, color=U.GOLD, id="levelCompleteTitle",
            parent=card)
    U.label("LevelCompleteText", (640, 476), (540, 30), text, font=17, id="levelCompleteText", parent=card)
    for k, (caption, id) in enumerate((("SCORE", "levelScore"), ("BEST", "levelBest"))):
        x = 520 + 240 * k
        U.label(id.title() + "Caption", (x, 430), (220, 24), caption, font=14, color=U.GOLD, id=id + "Caption",
                parent=card)
        U.label(id.title() + "Value", (x, 398), (220, 36), "0", font=24, id=id, parent=card)
    U.label("LevelTimeCaption", (640, 352), (520, 24), "TIME", font=14, color=U.GOLD, id="levelTimeCaption",
            parent=card)
    U.label("LevelTimeValue", (640, 322), (520, 34), "0:00.0", font=22, id="levelTime", parent=card)
    U.button("ReplayButton", (520, 224), (220, U.TARGET), "REPLAY", [U.bind(exit_id, "LevelExit", "Replay")],
             color=U.SLATE, font=22, id="replayButton", parent=card)
    U.button("NextButton", (760, 224), (220, U.TARGET), "NEXT ›", [U.bind(exit_id, "LevelExit", "Next")],
             color=U.GREEN, font=24, id="nextButton", parent=card)
    return panel


def _closed_message(h, what):
    """The message of a closed exit, above the stick and the level's buttons."""
    # Above the player and clear of the corners: beside the card column and the minimap on a
    # wide screen, above the level's buttons on an upright one.
    msg = U.layer(U.panel("ExitMessage", U.at("B", 0, 440), (540, 120), color=U.PANEL_SOLID, id="exitMessage",
                          parent=h.root, active=False, anchor="B"), U.LAYER_MODAL)
    U.label("ExitMessageTitle", (640, 480), (510, 28), f"THE {what} IS CLOSED: STILL TO DO", font=17,
            color=U.CORAL, id="exitMessageTitle", parent=msg)
    U.label("ExitMessageText", (640, 428), (510, 66), "", font=17, id="exitMessageText", parent=msg)
    return msg


def locked_exit(scene, h, pos, goals, title="LEVEL COMPLETE", text="", score_counter=None, yaw=0, to_tag=None):
    """The level's golden exit gate, closed (red bars across it) until every goal of `goals`
    (Goal ids) is met; entered open, it shows the level-complete panel, whose Next lets the
    gate's completion trigger (MoveToNextLevel) load the next level. With `to_tag`, the
    completion is a zone of that tag instead (a side lab's "GotolabL3"...), which the zone
    router takes to its scene without touching the saved progress of the chain."""
    g = R.exit_gate(scene, pos, yaw=yaw, kind=None)
    bars = g.child(Obj("ExitGateBars", id="exitGateBars"))
    bars.child(P.box("ExitGateSeal", (0, 2, 0.1), (3, 4, 0.12), [0.9, 0.15, 0.1, 0.5], mat="glow",
                     id="exitGateSeal"))
    for k, x in enumerate((-1, 0, 1)):
        bars.child(P.box(f"ExitGateBar{k}", (x, 2, 0.2), (0.2, 4, 0.2), P.RED, id=f"exitGateBar{k}"))
    bars.child(P.box("ExitGateBeam", (0, 2.2, 0.2), (3, 0.25, 0.2), P.RED, id="exitGateBeam"))
    finish = g.child(Obj("ExitGateFinish", id="exitGateFinish", active=False))
    finish.add("BoxCollider", center=[0, 0, 0], size=[3, 4, 3], isTrigger=True)
    if to_tag:
        finish.tag = to_tag
    else:
        finish.add("MoveToNextLevel")
    _lock(g, h, goals, "GATE", "exitGateBars", "exitGateMarker", "exitGateFinish", title, text, score_counter)
    return g


def _lock(obj, h, goals, what, closed, opened, completion, title, text, score_counter, who=None):
    _closed_message(h, what)
    _complete_panel(h, obj.id, title, text)
    fields = dict(goals=list(goals), closedLook=closed, openLook=opened, message="exitMessage",
                  messageText="exitMessageText", panel="levelComplete", scoreText="levelScore", bestText="levelBest",
                  timeText="levelTime", completion=completion)
    if who:
        fields["who"] = who
    if score_counter:
        fields["scoreCounter"] = score_counter
    obj.add("LevelExit", **fields)
    obj.add("AudioSource", clip=SOUND_OPEN)


def locked_reactor(reactor, h, goals, field_id, title, text):
    """The Physics Lab's reactor as a locked exit: the probe ("Probe") entering it once its
    goals are met shows the level-complete panel; Next switches the reactor's field on at the
    probe, where the probe's own completion trigger (LevelLockUnlock) meets it."""
    zone = reactor.child(Obj("ReactorMouth", id="reactorMouth", pos=[0, 1.5, 0]))
    zone.add("BoxCollider", size=[6, 3, 4], isTrigger=True)
    shield = reactor.child(Obj("ReactorShield", id="reactorShield"))
    shield.child(P.cyl("ReactorShieldWall", (0, 2.2, 0), 6.4, 4.4, [0.9, 0.2, 0.2, 0.35], mat="glow",
                       id="reactorShieldWall"))
    _lock(zone, h, goals, "REACTOR", "reactorShield", "reactorHalo", field_id, title, text, None, who="Probe")
    return zone


def locked_light(pad, h, goals, closed, opened, to_tag, title, text):
    """A lit pad as a locked finish (the observatory's starlight): `closed` shows over it
    until the goals are met, then `opened`; entered open, it shows the level-complete panel,
    whose Next switches on a zone of `to_tag` at the player (the level's own finish zone)."""
    finish = pad.child(Obj(pad.name + "Finish", id=pad.id + "Finish", tag=to_tag, active=False))
    finish.add("BoxCollider", size=[3, 4, 3], isTrigger=True)
    _lock(pad, h, goals, "STARLIGHT", closed, opened, finish.id, title, text, None)
    return pad


def delivery_zone(stand, size=7):
    """The box over a drop point in which a goal counts the things delivered."""
    zone = stand.child(Obj("DeliveryZone", id="deliveryZone"))
    zone.add("BoxCollider", center=[0, 1, 0], size=[size, 2, size], isTrigger=True)
    return zone


def out_of_time_panel(h, clock, retry_scene, text):
    """The panel of a countdown that ran out (a TimeControler's `lose`), with Try again and
    Levels (through the clock's own scene loading)."""
    lose = U.layer(U.group("LosePanel", id="losePanel", parent=h.root, active=False), U.LAYER_MODAL)
    U.screen_dim("LoseDim", id="loseDim", parent=lose)
    card = U.panel("LoseCard", (640, 360), (560, 320), color=U.PANEL_SOLID, id="loseCard", parent=lose, anchor="C")
    U.label("LoseTitle", (640, 450), (520, 60), "OUT OF TIME", font=44, color=U.CORAL, id="loseTitle",
            parent=card)
    U.label("LoseText", (640, 392), (500, 56), text, font=19, id="loseText", parent=card)
    U.button("LoseRetry", (520, 272), (220, U.TARGET), "TRY AGAIN",
             [U.bind(clock, "TimeControler", "ChangeToScene", retry_scene)], color=U.CORAL, id="loseRetry",
             parent=card)
    U.button("LoseLevels", (760, 272), (220, U.TARGET), "LEVELS",
             [U.bind(clock, "TimeControler", "ChangeToScene", "LevelSelectScene")], color=U.SLATE,
             id="loseLevels", parent=card)
    return lose


def run_end(obj, fell, shot=SHOT, hurt=HURT, other="", panel="gameOver", text="gameOverText", delay=1.0):
    """Names the cause of the end of a run on its panel and stops play once the fall is over."""
    obj.add("RunEnd", panel=panel, causeText=text, fellText=fell, shotText=shot, hurtText=hurt, otherText=other,
            delay=delay)


def far_hint(h):
    """The hint shown when a thing is tapped from too far away."""
    return U.label("TooFarHint", U.at("B", 0, 420), (520, 36), "Too far away: walk up to it first", font=18,
                   color=U.GOLD, id="tooFarHint", parent=h.root, active=False, anchor="B")


def shelf(stand, tags, columns=3, spacing=1.3):
    """Things set down at the stand stand side by side; away from it they go on the ground."""
    stand.add("DropShelf", spot="dropSpot", tags=list(tags), columns=columns, spacing=spacing, reach=4)


def unshown_line(h, id):
    """A label that is never drawn, for a score keeper whose counter nothing raises (the
    carry levels' PickItemScore): the stand's goal counts the deliveries instead."""
    line = U.label(id[0].upper() + id[1:], U.at("B", 0, 20), (200, 40), "", id=id, parent=h.root, anchor="B")
    next(c for c in line.components if c["type"] == "Text")["enabled"] = False
    return line
