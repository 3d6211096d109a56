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
# The HUD: laid out in the corners of the screen, so that it fills a wide phone and a
# portrait one alike (ui.py's anchors). Top left, a column of cards: health (with the
# level's name), score, the goal and a level's checklist. Top right: the pause button, the
# minimap and its MAP and GOALS buttons. Bottom left: the stick and the frame rate; along the
# bottom, the hint; bottom right, the level's own buttons on a grid of tiles (tile()); above
# the stick, a band for a level's own cards (band()). Modal panels draw in layers above it.


COLUMN_W = 300                    # the card column's width
COLUMN_X = U.MARGIN + COLUMN_W / 2  # its centre
TILE = (112, U.TARGET)            # a level button
GAP = 8
BOTTOM = 44                       # above the hint bar: where the stick and the tiles start
HINT_H = 28
GOAL_LINE = 24                    # a goal's progress line on the objective card


class Hud:
    """Ids of the HUD's parts, for the components that show or hide them, and the places
    still free in the card column and the band."""

    def __init__(self):
        self.ids = {}
        self.column_top = U.H - U.MARGIN
        self.band_bottom = BOTTOM + 190 + GAP  # above the stick

    def __getitem__(self, k):
        return self.ids[k]

    def take(self, height):
        """The centre of the next card of the top-left column."""
        y = self.column_top - height / 2
        self.column_top -= height + GAP
        return (COLUMN_X, y)

    def band(self, height):
        """The centre of the next card of the band above the stick (anchored bottom left)."""
        y = self.band_bottom + height / 2
        self.band_bottom += height + GAP
        assert self.band_bottom <= self.column_top, "the band runs into the card column"
        return (COLUMN_X, y)


def tile(col, row):
    """The centre of a level button's tile: columns from the right edge, rows from the bottom."""
    return U.at("BR", -(U.MARGIN + TILE[0] / 2 + col * (TILE[0] + GAP)), BOTTOM + TILE[1] / 2 + row * (TILE[1] + GAP))


def tile_button(h, name, col, row, text, on_click, color=U.TEAL, font=16, id=None, active=True, text_color=U.LIGHT,
                parent=None):
    """A level's own button on a tile of the bottom-right grid."""
    return U.button(name, tile(col, row), TILE, text, on_click, color=color, font=font, id=id, active=active,
                    text_color=text_color, parent=parent if parent is not None else h["controlsObj"], anchor="BR")


MOVE_HINT = "Arrow keys or WASD (or the stick): walk and turn  ·  click or tap things"


def hud(scene, title, objective, max_health=100, prefix="Health: ", score=True, best=True, fps=True,
        score_caption="SCORE", best_caption="BEST", menu=True, health_caption="HEALTH", hint=MOVE_HINT,
        stick=True, goals=0):
    """The level HUD: the health card (with the level's name), the score card, the objective
    card (with `goals` progress lines under its text, ids goalProgress1..), the frame rate,
    the on-screen controls (a group the health components hide at game over: the stick, the
    pause, MAP and GOALS buttons, the minimap's view and each level's own buttons), and the
    pause menu."""
    h = Hud()
    root = U.group("HUD", id="hud")
    scene.add(root)
    x = COLUMN_X
    c = h.take(84)
    card = U.panel("HealthCard", c, (COLUMN_W, 84), id="healthCard", parent=root, anchor="TL")
    U.label("LevelTitle", (x, c[1] + 26), (COLUMN_W - 20, 24), title, font=16, color=U.LIGHT, align="left",
            id="levelTitle", parent=card)
    U.label("HealthCaption", (x - 70, c[1] + 2), (140, 22), health_caption, font=13, color=U.GOLD, align="left",
            id="healthCaption", parent=card)
    U.label("HealthLabel", (x + 70, c[1] + 2), (140, 22), f"{prefix}{max_health}", font=15, align="right",
            id="healthLabel", parent=card)
    # The bar slides out of its frame as health drops: the frame clips it.
    frame = U.panel("HealthFrame", (x, c[1] - 24), (COLUMN_W - 20, 22), color=[0.02, 0.03, 0.05, 1],
                    id="healthFrame", parent=card, mask=True)
    U.panel("HealthBar", (x, c[1] - 24), (COLUMN_W - 28, 14), color=[0, 1, 0, 1], id="healthBar", parent=frame)
    h.ids.update(bar="healthBar", label="healthLabel")
    if score or best:
        c = h.take(46)
        sc = U.panel("ScoreCard", c, (COLUMN_W, 46), id="scoreCard", parent=root, anchor="TL")
        if score:
            U.label("ScoreCaption", (x - 100, c[1]), (84, 24), score_caption, font=13, color=U.GOLD,
                    id="scoreCaption", parent=sc)
            U.label("ScoreValue", (x - 24, c[1]), (64, 34), " 0", font=22, align="left", id="scoreValue", parent=sc)
            h.ids["score"] = "scoreValue"
        if best:
            U.label("BestCaption", (x + 44, c[1]), (64, 24), best_caption, font=13, color=U.GOLD, id="bestCaption",
                    parent=sc)
            U.label("BestValue", (x + 110, c[1]), (64, 34), "0", font=22, align="left", id="bestValue", parent=sc)
            h.ids["best"] = "bestValue"
    # With goal lines the text keeps to four lines, so that the column stays clear of the stick.
    text_h = 66 if goals else 84
    card_h = 28 + text_h + GOAL_LINE * goals
    c = h.take(card_h)
    top = c[1] + card_h / 2
    obj = U.panel("Objective", c, (COLUMN_W, card_h), color=U.CARD, id="objective", parent=root, anchor="TL")
    U.label("ObjectiveTitle", (x, top - 13), (COLUMN_W - 20, 20), "YOUR GOAL", font=13,
            color=[0.55, 0.35, 0.1, 1], id="objectiveTitle", parent=obj)
    U.label("ObjectiveText", (x, top - 23 - text_h / 2), (COLUMN_W - 16, text_h), objective, font=13, color=U.DARK,
            id="objectiveText", parent=obj)
    h.ids["objective"] = "objective"
    h.ids["progress"] = []
    for k in range(goals):
        pid = f"goalProgress{k + 1}"
        U.label(f"GoalProgress{k + 1}", (x, top - 28 - text_h - GOAL_LINE / 2 + 4 - GOAL_LINE * k), (COLUMN_W - 20, 22),
                "", font=14, color=[0.10, 0.40, 0.18, 1], align="left", id=pid, parent=obj)
        h.ids["progress"].append(pid)
    if fps:
        pill = U.panel("FpsPill", U.at("BL", U.MARGIN + 44, U.MARGIN + HINT_H / 2), (88, HINT_H),
                       color=[0, 0, 0, 0.4], id="fpsPill", parent=root, anchor="BL")
        U.label("FpsLabel", pill.abs, (84, 22), "FPS: 50", font=13, color=U.MUTED, id="fpsLabel", parent=pill)
        h.ids["fps"] = "fpsLabel"

    controls = U.group("Controls", id="controls", parent=root)
    h.ids["controls"] = "controls"
    # The hint runs along the bottom edge, right of the frame rate, however wide the screen.
    left = U.MARGIN + (88 + GAP if fps else 0)
    pill = U.panel("HintPill", ((left + U.W - U.MARGIN) / 2, U.MARGIN + HINT_H / 2), (U.W - U.MARGIN - left, HINT_H),
                   color=[0, 0, 0, 0.35], id="hintPill", parent=controls, anchor="bottom")
    U.label("MoveHint", pill.abs, (U.W - U.MARGIN - left - 12, 24), hint, font=13, color=U.LIGHT, id="moveHint",
            parent=pill, anchor="full")
    if stick:
        base = U.panel("MoveStick", U.at("BL", U.MARGIN + 95, BOTTOM + 95), (190, 190), color=[1, 1, 1, 0.85],
                       id="moveStick", parent=controls, sprite="textures/stick_base.png", anchor="BL")
        U.panel("MoveStickKnob", base.abs, (84, 84), color=[1, 1, 1, 1], id="moveStickKnob", parent=base,
                sprite="textures/stick_knob.png")
        base.add("TouchStick", radius=80, knob="moveStickKnob")
    corner = U.at("TR", -(U.MARGIN + U.TARGET / 2), -(U.MARGIN + U.TARGET / 2))
    U.button("PauseButton", corner, (U.TARGET, U.TARGET), "II", [U.bind("pauseMenu", "PauseMenu", "Pause")],
             color=U.SLATE, font=30, id="pauseButton", parent=controls, anchor="TR")
    if any(o.id == "minimapCam" for o in scene.all_objects()):
        U.camera_view("MinimapView", (corner[0] - U.TARGET / 2 - GAP - 100, U.H - U.MARGIN - 100), (200, 200),
                      "minimapCam", id="minimapView", parent=controls, anchor="TR")
    if menu:
        U.button("MapButton", (corner[0], corner[1] - U.TARGET - GAP), (U.TARGET, U.TARGET), "MAP",
                 [U.bind("levelMenu", "MenuController", "showminimap")], color=U.SLATE, font=16, id="mapButton",
                 parent=controls, anchor="TR")
        U.button("GoalsButton", (corner[0], corner[1] - 2 * (U.TARGET + GAP)), (U.TARGET, U.TARGET), "GOALS",
                 [U.bind("goalsMenu", "MenuController", "showmObjective1")], color=U.SLATE, font=16,
                 id="goalsButton", parent=controls, anchor="TR")
    h.ids["controlsObj"] = controls
    h.root = root
    pause_menu(scene)
    return h


def pause_menu(scene):
    """The pause menu of a level: over a dimmed screen, resume, restart, level select and the
    main menu, and the sound settings (on or off, music and effects volume)."""
    m = Obj("PauseMenu", id="pauseMenu")
    m.add("PauseMenu", panel="pausePanel", levelSelectScene="LevelSelectScene", menuScene="StartMenu")
    m.add("SoundControls", soundLabel="pauseSoundText", musicLabel="pauseMusicValue",
          effectsLabel="pauseEffectsValue")
    scene.add(m)
    panel = U.layer(U.group("PausePanel", id="pausePanel", parent=m, active=False), U.LAYER_PAUSE)
    U.screen_dim("PauseDim", id="pauseDim", parent=panel)
    card = U.panel("PauseCard", (640, 360), (480, 600), color=U.PANEL_SOLID, id="pauseCard", parent=panel,
                   anchor="C")
    U.label("PauseTitle", (640, 628), (440, 44), "PAUSED", font=34, color=U.GOLD, id="pauseTitle", parent=card)
    U.button("PauseResume", (640, 552), (416, U.TARGET), "RESUME", [U.bind("pauseMenu", "PauseMenu", "Resume")],
             color=U.GREEN, font=26, id="pauseResume", parent=card)
    for k, (text, op, color) in enumerate((("RESTART", "Restart", U.CORAL), ("LEVELS", "LevelSelect", U.TEAL),
                                           ("MENU", "QuitToMenu", U.SLATE))):
        U.button(f"Pause{op}", (492 + 148 * k, 448), (136, U.TARGET), text, [U.bind("pauseMenu", "PauseMenu", op)],
                 color=color, font=18, id=f"pause{op}", parent=card)
    U.label("PauseSoundCaption", (480, 344), (140, 30), "SOUND", font=18, align="left", id="pauseSoundCaption",
            parent=card)
    U.button("PauseSound", (700, 344), (276, U.TARGET), "ON", [U.bind("pauseMenu", "SoundControls", "ToggleSound")],
             color=U.PLUM, font=22, id="pauseSound", parent=card)
    for y, what, key in ((240, "MUSIC", "Music"), (136, "EFFECTS", "Effects")):
        U.label(f"Pause{key}Caption", (480, y), (140, 30), what, font=18, align="left", id=f"pause{key}Caption",
                parent=card)
        U.button(f"Pause{key}Down", (610, y), (U.TARGET, U.TARGET), "−",
                 [U.bind("pauseMenu", "SoundControls", f"{key}Down")], color=U.SLATE, font=34,
                 id=f"pause{key}Down", parent=card)
        U.label(f"Pause{key}Value", (700, y), (76, 36), "100%", font=18, id=f"pause{key}Value", parent=card)
        U.button(f"Pause{key}Up", (790, y), (U.TARGET, U.TARGET), "+", [U.bind("pauseMenu", "SoundControls", f"{key}Up")],
                 color=U.SLATE, font=34, id=f"pause{key}Up", parent=card)
    return m


def end_panels(scene, h, retry_scene, win_title="WELL DONE!", win_text="", next_scene=None,
               lose_title="GAME OVER", lose_text="You ran out of health."):
    """The game-over and win panels, hidden, each with its buttons (through the level menu),
    above the HUD."""
    go = U.layer(U.group("GameOverPanel", id="gameOver", parent=h.root, active=False), U.LAYER_MODAL)
    U.screen_dim("GameOverDim", id="gameOverDim", parent=go, color=[0.25, 0.02, 0.02, 0.55])
    card = U.panel("GameOverCard", (640, 360), (560, 320), color=U.PANEL_SOLID, id="gameOverCard", parent=go,
                   anchor="C")
    U.label("GameOverTitle", (640, 450), (520, 60), lose_title, font=44, color=U.CORAL, id="gameOverTitle",
            parent=card)
    U.label("GameOverText", (640, 392), (500, 56), lose_text, font=20, id="gameOverText", parent=card)
    U.button("RetryButton", (520, 272), (220, U.TARGET), "TRY AGAIN",
             [U.bind("levelMenu", "MenuController", "ChangeToScene", retry_scene)], color=U.CORAL,
             id="retryButton", parent=card)
    U.button("QuitToLevelsButton", (760, 272), (220, U.TARGET), "LEVELS",
             [U.bind("levelMenu", "MenuController", "ChangeToScene", "LevelSelectScene")], color=U.SLATE,
             id="quitToLevelsButton", parent=card)
    h.ids["gameOver"] = "gameOver"

    win = U.layer(U.group("WinPanel", id="win", parent=h.root, active=False), U.LAYER_MODAL)
    card = U.panel("WinCard", (640, 360), (600, 240), color=[0.08, 0.32, 0.18, 0.95], id="winCard", parent=win,
                   anchor="C")
    U.label("WinTitle", (640, 440), (560, 50), win_title, font=36, color=U.GOLD, id="winTitle", parent=card)
    U.label("WinText", (640, 392), (560, 40), win_text, font=18, id="winText", parent=card)
    if next_scene:
        U.button("WinNextButton", (640, 300), (240, U.TARGET), "CONTINUE",
                 [U.bind("levelMenu", "MenuController", "ChangeToScene", next_scene)], color=U.GREEN, font=22,
                 id="winNextButton", parent=card)
    h.ids["win"] = "win"
    return go, win


def health_fields(h, max_health=100, cooldown=1.0):
    """The fields every health bar component shares."""
    return dict(maxHealth=max_health, healthTransform=h["bar"], healthText=h["label"], visualHealth=h["bar"],
                cooldown=cooldown)


def level_menu(scene, minimap="minimapCam", objective="objective"):
    """The in-level menu: scene commands for the HUD buttons and the MAP / GOALS toggles.
    Every panel slot names one of the two panels (only the first of each is bound). The
    toggles of one MenuController share one flag, so that MAP and GOALS each show and hide
    their own panel, GOALS has a MenuController of its own."""
    fields = {"Minimap0": minimap, "Minimap": minimap}
    for k in range(2, 6):
        fields[f"Minimap{k}"] = minimap
    for k in range(1, 6):
        fields[f"Objective{k}"] = objective
    m = Obj("LevelMenu", id="levelMenu")
    m.add("MenuController", **fields)
    scene.add(m)
    scene.add(Obj("GoalsMenu", id="goalsMenu").add("MenuController", **fields))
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
    if kind:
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


def badge(h, caption, id, col, row):
    """A labelled value on a tile among the level's buttons (a score keeper's own label)."""
    c = tile(col, row)
    card = U.panel(id + "Badge", c, TILE, color=U.PANEL, id=id + "Badge", parent=h["controlsObj"], anchor="BR")
    U.label(id + "Caption", (c[0], c[1] + 22), (TILE[0] - 8, 22), caption, font=12, color=U.GOLD, id=id + "Caption",
            parent=card)
    U.label(id.title(), (c[0], c[1] - 10), (TILE[0] - 8, 36), " 0", font=22, id=id, parent=card)
