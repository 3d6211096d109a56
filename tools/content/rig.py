"""The pieces every level shares: materials, the player rig, the cameras, the HUD (health
bar, score labels, on-screen buttons), the in-level menu and the game-over and win panels."""

import math

import props as P
import ui as U
from kit import LAYER_TAP, Obj
from props import r

SOUND_CLICK = "sounds/click.wav"
SOUND_PICKUP = "sounds/pickup.wav"


def materials(scene, extra=()):
    """The shared materials of a level. `glow` is unlit (markers, portals, lights)."""
    scene.material("glow", [1, 1, 1, 1], shader="unlit")
    scene.material("grass", [1, 1, 1, 1], texture="textures/grass.png")
    scene.material("path", [1, 1, 1, 1], texture="textures/path.png")
    scene.material("stone", [1, 1, 1, 1], texture="textures/stone.png")
    scene.material("wood", [1, 1, 1, 1], texture="textures/wood.png")
    scene.material("crate", [1, 1, 1, 1], texture="textures/crate.png")
    scene.material("brick", [1, 1, 1, 1], texture="textures/brick.png")
    for m in extra:
        scene.material(*m)


# ---------------------------------------------------------------------------------------
# The player


def player(scene, pos, yaw=0, locomotion="movement", talk=False, coat=(0.20, 0.45, 0.80, 1), speed=9.0,
           turn=150.0):
    """The player character: tagged "Player", a capsule body collider, an animator and an
    audio source, a visible body, two hand anchors, camera targets and (for talks) a tap box.

    locomotion: "movement" (tank steering), "strafe" (PlayerController2) or None.
    talk: the body gets a kinematic rigid body, so that a tap on the child tap box reaches
    the player object (where TapPlayer lives)."""
    p = Obj("Player", id="player", tag="Player", pos=[r(pos[0]), 1, r(pos[2])], rot=[0, yaw, 0] if yaw else None)
    p.add("CapsuleCollider", radius=0.5, height=2)
    p.add("Animator")
    p.add("AudioSource")
    if talk:
        p.add("Rigidbody", isKinematic=True)
    if locomotion == "movement":
        p.add("Movement", speed=speed, rotateSpeed=turn)
    elif locomotion == "strafe":
        p.add("PlayerController2")
    coat = list(coat)
    p.child(P.mesh("Body", "capsule", (0, -0.3, 0), (0.9, 0.7, 0.8), coat, id="playerBody"))
    p.child(P.ball("Head", (0, 0.72, 0), 0.72, [0.96, 0.80, 0.66, 1], id="playerHead"))
    p.child(P.box("Hair", (0, 0.98, -0.06), (0.74, 0.22, 0.7), [0.30, 0.20, 0.14, 1], id="playerHair"))
    for k, x in enumerate((-0.14, 0.14)):
        p.child(P.box(f"Eye{k}", (x, 0.78, 0.34), (0.1, 0.12, 0.04), P.DARK,
                      id=f"playerEye{k}"))
    p.child(P.box("Scarf", (0, 0.32, 0.02), (0.8, 0.16, 0.78), [0.95, 0.75, 0.22, 1], id="playerScarf"))
    p.child(P.box("Backpack", (0, -0.1, -0.45), (0.6, 0.7, 0.3), [0.55, 0.36, 0.2, 1], id="playerPack"))
    hand = p.child(Obj("RightHand", id="rightHand", pos=[0.7, -0.1, 0.45], scale=[0.5, 0.5, 0.5]))
    hand.child(P.ball("Glove", (0, 0, 0), 0.5, [0.95, 0.75, 0.22, 1], id="rightGlove"))
    p.child(Obj("FrontHold", id="frontHold", pos=[0, 0.1, 1.0], scale=[0.6, 0.6, 0.6]))
    p.child(Obj("CameraTarget", id="camTarget", pos=[0, 0.5, 0]))
    p.child(Obj("FaceTarget", id="playerFace", pos=[0, 0.7, 0.2], rot=[0, 180, 0]))
    # The collider through which the player is tapped in a talk; off until a talk opens.
    box = p.child(Obj("TalkBox", id="playerTalk", layer=LAYER_TAP))
    box.add("BoxCollider", enabled=False, size=[1.4, 2.4, 1.4])
    scene.add(p)
    return p


# ---------------------------------------------------------------------------------------
# Cameras


def _look(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [r(pitch), r(yaw), 0]


def behind(pos, yaw, distance, height):
    a = math.radians(yaw)
    return [r(pos[0] - math.sin(a) * distance), r(1 + height), r(pos[2] - math.cos(a) * distance)]


def follow_camera(scene, ppos, yaw=0, distance=10.0, height=5.0, zoom=None, fov=60):
    """The main camera behind the player (SmoothFollowPlayerCamera)."""
    cpos = behind(ppos, yaw, distance, height)
    cam = Obj("Main Camera", id="mainCamera", tag="MainCamera", pos=cpos, rot=_look(cpos, (ppos[0], 1, ppos[2])))
    cam.add("Camera", fieldOfView=fov, backgroundColor=P.SKY, farClipPlane=400)
    cam.add("AudioSource")
    cam.add("SmoothFollowPlayerCamera", target="player", distance=distance, height=height, heightDamping=3,
            rotationDamping=3)
    if zoom:
        cam.add("CameraZoom", sniperBg=zoom, zoom=20, normal=fov, smooth=5)
    scene.add(cam)
    return cam


def virtual_camera_rig(scene, ppos, yaw=0, offset=(0, 4, -9)):
    """A main camera driven by the camera rig: a virtual camera following the player's
    camera target (the window places the camera at the offset, in the target's heading)."""
    a = math.radians(yaw)
    ox, oy, oz = offset
    tx, ty, tz = ppos[0], 1.5, ppos[2]
    cpos = [r(tx + math.cos(a) * ox + math.sin(a) * oz), r(ty + oy), r(tz - math.sin(a) * ox + math.cos(a) * oz)]
    cam = Obj("Main Camera", id="mainCamera", tag="MainCamera", pos=cpos, rot=_look(cpos, (tx, ty, tz)))
    cam.add("Camera", fieldOfView=60, backgroundColor=P.SKY, farClipPlane=400)
    cam.add("AudioSource")
    scene.add(cam)
    v = Obj("PlayerFollowCamera", id="vcam")
    v.add("VirtualCamera", follow="camTarget", offset=list(offset))
    scene.add(v)
    return cam


def minimap_camera(scene, ppos, height=48):
    m = Obj("MinimapCamera", id="minimapCam", pos=[r(ppos[0]), height, r(ppos[2])], rot=[90, 0, 0])
    m.add("Camera", fieldOfView=55, overlay=True, backgroundColor=[0.12, 0.16, 0.22, 1], farClipPlane=200)
    m.add("Minimap", player="player")
    scene.add(m)
    return m


# ---------------------------------------------------------------------------------------
# The HUD


class Hud:
    """Ids of the HUD's parts, for the components that show or hide them."""

    def __init__(self):
        self.ids = {}

    def __getitem__(self, k):
        return self.ids[k]


MOVE_HINT = "Arrow keys or WASD (or the stick): walk and turn  ·  click or tap things"


def hud(scene, title, objective, max_health=100, prefix="Health: ", score=True, best=True, fps=True,
        score_caption="SCORE", best_caption="BEST", menu=True, health_caption="HEALTH", hint=MOVE_HINT,
        stick=True):
    """The level HUD: a health card (top left), a score card (top middle), the frame rate
    (bottom left), the on-screen controls (a group the health components hide at game
    over: the movement stick, the menu buttons and each level's own buttons), the objective
    card, and the game-over and win panels (hidden)."""
    h = Hud()
    root = U.group("HUD", id="hud")
    scene.add(root)
    U.panel("HealthCard", (180, 672), (344, 80), id="healthCard", parent=root)
    U.label("HealthCaption", (100, 696), (150, 22), health_caption, font=15, color=U.GOLD, align="left",
            id="healthCaption", parent=root)
    U.label("HealthLabel", (236, 696), (200, 22), f"{prefix}{max_health}", font=17, align="right",
            id="healthLabel", parent=root)
    U.panel("HealthFrame", (170, 662), (308, 26), color=[0.02, 0.03, 0.05, 1], id="healthFrame", parent=root)
    U.panel("HealthBar", (170, 662), (300, 18), color=[0, 1, 0, 1], id="healthBar", parent=root)
    h.ids.update(bar="healthBar", label="healthLabel")
    if score or best:
        U.panel("ScoreCard", (640, 680), (400, 60), id="scoreCard", parent=root)
    if score:
        U.label("ScoreCaption", (510, 680), (130, 30), score_caption, font=16, color=U.GOLD, id="scoreCaption",
                parent=root)
        U.label("ScoreValue", (610, 680), (90, 36), " 0", font=28, align="left", id="scoreValue", parent=root)
        h.ids["score"] = "scoreValue"
    if best:
        U.label("BestCaption", (705, 680), (80, 30), best_caption, font=16, color=U.GOLD, id="bestCaption",
                parent=root)
        U.label("BestValue", (785, 680), (90, 36), "0", font=28, align="left", id="bestValue", parent=root)
        h.ids["best"] = "bestValue"
    if fps:
        U.panel("FpsPill", (58, 18), (96, 24), color=[0, 0, 0, 0.4], id="fpsPill", parent=root)
        U.label("FpsLabel", (58, 18), (90, 22), "FPS: 50", font=14, color=U.MUTED, id="fpsLabel", parent=root)
        h.ids["fps"] = "fpsLabel"

    U.label("LevelTitle", (640, 632), (600, 30), title, font=20, color=U.LIGHT, id="levelTitle", parent=root)

    controls = U.group("Controls", id="controls", parent=root)
    h.ids["controls"] = "controls"
    U.panel("HintPill", (640, 22), (760, 28), color=[0, 0, 0, 0.35], id="hintPill", parent=controls)
    U.label("MoveHint", (640, 22), (750, 26), hint, font=15, color=U.LIGHT, id="moveHint", parent=controls)
    if stick:
        base = U.panel("MoveStick", (130, 140), (200, 200), color=[1, 1, 1, 0.85], id="moveStick",
                       parent=controls, sprite="textures/stick_base.png")
        U.panel("MoveStickKnob", (130, 140), (84, 84), color=[1, 1, 1, 1], id="moveStickKnob", parent=base,
                sprite="textures/stick_knob.png")
        base.add("TouchStick", radius=80, knob="moveStickKnob")
    if menu:
        U.button("MapButton", (960, 690), (110, 40), "MAP",
                 [U.bind("levelMenu", "MenuController", "showminimap")], color=U.SLATE, font=18, id="mapButton",
                 parent=controls)
        U.button("GoalsButton", (960, 642), (110, 40), "GOALS",
                 [U.bind("levelMenu", "MenuController", "showmObjective1")], color=U.SLATE, font=18,
                 id="goalsButton", parent=controls)
        U.button("LevelsButton", (960, 594), (110, 40), "LEVELS",
                 [U.bind("levelMenu", "MenuController", "ChangeToScene", "LevelSelectScene")], color=U.SLATE,
                 font=18, id="levelsButton", parent=controls)
    h.ids["controlsObj"] = controls

    obj = U.panel("Objective", (180, 566), (344, 120), color=U.CARD, id="objective", parent=root)
    U.label("ObjectiveTitle", (180, 610), (320, 24), "YOUR GOAL", font=15, color=[0.55, 0.35, 0.1, 1],
            id="objectiveTitle", parent=obj)
    U.label("ObjectiveText", (180, 558), (320, 90), objective, font=15, color=U.DARK, id="objectiveText",
            parent=obj)
    h.ids["objective"] = "objective"
    h.root = root
    return h


def end_panels(scene, h, retry_scene, win_title="WELL DONE!", win_text="", next_scene=None,
               lose_title="GAME OVER", lose_text="You ran out of health."):
    """The game-over and win panels, hidden, each with its buttons (through the level menu)."""
    go = U.group("GameOverPanel", id="gameOver", parent=h.root, active=False)
    U.screen_dim("GameOverDim", id="gameOverDim", parent=go, color=[0.25, 0.02, 0.02, 0.55])
    U.panel("GameOverCard", (640, 360), (560, 300), color=U.PANEL_SOLID, id="gameOverCard", parent=go)
    U.label("GameOverTitle", (640, 450), (520, 60), lose_title, font=46, color=U.CORAL, id="gameOverTitle",
            parent=go)
    U.label("GameOverText", (640, 388), (500, 50), lose_text, font=20, id="gameOverText", parent=go)
    U.button("RetryButton", (530, 290), (200, 60), "TRY AGAIN",
             [U.bind("levelMenu", "MenuController", "ChangeToScene", retry_scene)], color=U.CORAL,
             id="retryButton", parent=go)
    U.button("QuitToLevelsButton", (750, 290), (200, 60), "LEVELS",
             [U.bind("levelMenu", "MenuController", "ChangeToScene", "LevelSelectScene")], color=U.SLATE,
             id="quitToLevelsButton", parent=go)
    h.ids["gameOver"] = "gameOver"

    win = U.group("WinPanel", id="win", parent=h.root, active=False)
    U.panel("WinCard", (640, 520), (600, 150), color=[0.08, 0.32, 0.18, 0.95], id="winCard", parent=win)
    U.label("WinTitle", (640, 560), (560, 50), win_title, font=38, color=U.GOLD, id="winTitle", parent=win)
    U.label("WinText", (640, 506), (560, 40), win_text, font=18, id="winText", parent=win)
    if next_scene:
        U.button("WinNextButton", (640, 462), (220, 44), "CONTINUE",
                 [U.bind("levelMenu", "MenuController", "ChangeToScene", next_scene)], color=U.GREEN, font=20,
                 id="winNextButton", parent=win)
    h.ids["win"] = "win"
    return go, win


def health_fields(h, max_health=100, cooldown=1.0):
    """The fields every health bar component shares."""
    return dict(maxHealth=max_health, healthTransform=h["bar"], healthText=h["label"], visualHealth=h["bar"],
                cooldown=cooldown)


def level_menu(scene, minimap="minimapCam", objective="objective"):
    """The in-level menu: scene commands for the HUD buttons and the MAP / GOALS toggles.
    Every panel slot names one of the two panels (only the first of each is bound)."""
    m = Obj("LevelMenu", id="levelMenu")
    fields = {"Minimap0": minimap, "Minimap": minimap}
    for k in range(2, 6):
        fields[f"Minimap{k}"] = minimap
    for k in range(1, 6):
        fields[f"Objective{k}"] = objective
    m.add("MenuController", **fields)
    scene.add(m)
    return m


def fps(scene, h):
    f = Obj("FrameCounter", id="frameCounter")
    f.add("FPSDisplay", fpsText=h["fps"])
    scene.add(f)
    return f


def tap_detector(scene):
    t = Obj("TapInput", id="tapInput")
    t.add("TapDetector", tapLayerMask=1 << LAYER_TAP)
    scene.add(t)
    return t


def sun_and_sky(scene, color=P.SKY):
    """A far backdrop: distant hills and a sun disc."""
    g = Obj("Backdrop", id="backdrop")
    g.child(P.ball("Sun", (-120, 90, 260), 26, [1.0, 0.93, 0.65, 1], mat="glow", id="sun"))
    for k, (x, z, s) in enumerate(((-160, 200, 90), (-40, 240, 120), (90, 220, 100), (200, 180, 80),
                                   (260, -20, 110), (-240, 20, 100))):
        g.child(P.mesh(f"Hill{k}", "sphere", (x, -s * 0.2, z), (s * 1.6, s * 0.6, s), [0.40, 0.58, 0.40, 1],
                       id=f"hill{k}"))
    scene.add(g)
    return g


def exit_gate(scene, pos, yaw=0, label_color=P.YELLOW, id="exitGate", name="ExitGate", kind="MoveToNextLevel"):
    """The level's completion trigger: a golden arch whose volume completes the level."""
    g = P.portal(name, pos, None, label_color, yaw=yaw, id=id)
    g.tag = None
    g.add(kind)
    g.add("Animator")
    g.child(P.arrow(name + "Marker", (0, 6.2, 0), P.YELLOW, id=id + "Marker"))
    return g


def start_positions(parent, points, prefix="startPosition"):
    """Markers named StartPosition1.. (teleport and spawn destinations)."""
    ids = []
    for k, p in enumerate(points):
        parent.child(Obj(f"StartPosition{k + 1}", id=f"{prefix}{k + 1}", pos=[r(v) for v in p]))
        ids.append(f"{prefix}{k + 1}")
    return ids


def collider_manager(p, h, starts, pick_object, **talk):
    """The player's zone router. Without a talk in the level it names the player's own
    (switched off) tap box and an empty, hidden panel group for its talk references."""
    if "playerInfo" not in talk:
        U.group("TalkPanels", id="talkPanels", parent=h.root, active=False)
    fields = dict(PlayerCollider="playerTalk", CharcterCollider="playerTalk", playerInfo="talkPanels",
                  CharacterInfo="talkPanels", PickObject=pick_object, TalkingZone="talkPanels")
    fields.update(talk)
    for k, sid in enumerate(starts[:5]):
        fields[f"L{k + 1}StartPosition"] = sid
    fields["Player"] = "player"
    p.add("ColliderManager", **fields)


def badge(h, caption, id, center):
    """A small labelled value among the HUD's buttons (a score keeper's own label)."""
    x, y = center
    U.panel(id + "Badge", (x, y), (130, 40), color=U.PANEL, id=id + "Badge", parent=h["controlsObj"])
    U.label(id + "Caption", (x, y + 10), (124, 16), caption, font=11, color=U.GOLD, id=id + "Caption",
            parent=h["controlsObj"])
    U.label(id.title(), (x, y - 6), (124, 22), " 0", font=17, id=id, parent=h["controlsObj"])
