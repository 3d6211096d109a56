"""The six levels of the unlock chain (Level1 .. Level5; PhysicsLab is in labs.py).

Every level: the player starts at the south end and walks north to the golden exit gate
(the completion trigger); on the way each level shows off one part of the game."""

import math

import goals as G
import props as P
import rig as R
import solids as S
import ui as U
from kit import LAYER_TAP, Obj, Scene
from props import r


# The talk in Harbor Village, in spoken order. The voice clips voice/ada_N and voice/you_N
# speak these lines (tools/content/make_assets.py makes them).
ADA_LINES = [
    "Ahoy! You must be the new wayfinder. Welcome to Harbor Village!",
    "Every place on the map hides something. Tap things, carry things, ask people.",
    "Safe travels, explorer. The gate to the north leads to the Museum of Wonders.",
]
YOU_LINES = [
    "Hello! I am looking for the way to the lost places.",
    "Got it: tap, carry, ask. And the gate is to the north?",
    "Then I am off. Thank you, Captain!",
]


def talk_order(spoken):
    """The labels of a talk in file order. A talk shows its first label before any tap and
    the next one at each tap, so the line spoken first sits second."""
    return spoken[-1:] + spoken[:-1]


def npc(name, id, pos, yaw, coat, hat=None, tappable=False, skin=(0.86, 0.66, 0.50, 1)):
    """A villager: body, head, hat; an animator; a tap box on the tap layer if asked."""
    o = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])], rot=[0, yaw, 0] if yaw else None,
            layer=LAYER_TAP if tappable else None)
    o.add("Animator")
    o.add("AudioSource")
    if tappable:
        o.add("BoxCollider", enabled=False, center=[0, 1.2, 0], size=[1.6, 2.6, 1.6])
    o.child(P.mesh(name + "Body", "capsule", (0, 0.85, 0), (0.95, 0.75, 0.85), coat, id=id + "Body"))
    o.child(P.ball(name + "Head", (0, 2.0, 0), 0.72, list(skin), id=id + "Head"))
    for k, x in enumerate((-0.14, 0.14)):
        o.child(P.box(f"{name}Eye{k}", (x, 2.06, 0.34), (0.1, 0.12, 0.04), P.DARK, id=f"{id}Eye{k}"))
    if hat:
        o.child(P.cyl(name + "HatBrim", (0, 2.3, 0), 1.1, 0.08, hat, id=id + "HatBrim"))
        o.child(P.cyl(name + "HatTop", (0, 2.55, 0), 0.6, 0.5, hat, id=id + "HatTop"))
    o.child(Obj(name + "FaceTarget", id=id + "Face", pos=[0, 1.4, 0.2], rot=[0, 180, 0]))
    return o


def village_trees(g, spots, prefix="tree"):
    for k, (x, z) in enumerate(spots):
        if k % 3 == 2:
            g.child(P.pine(f"Pine{k}", (x, 0, z), 5.5 + (k % 4) * 0.6, id=f"{prefix}Pine{k}"))
        else:
            g.child(P.tree(f"Tree{k}", (x, 0, z), 4.5 + (k % 3) * 0.8, id=f"{prefix}{k}"))


def speech_card(parent, id, speaker, color, lines, hint, buttons):
    """A talk panel at the bottom of the screen, between the stick and the level's buttons
    where there is room (above them where there is none): the speaker's name, one label per
    line (the talk components show one at a time) and the panel's own camera buttons on its
    right."""
    cx, cy, w, h = 640, R.BOTTOM + 85, 600, 170
    card = U.panel(speaker + "Card", (cx, cy), (w, h), color=color, id=id, parent=parent, anchor="B")
    left = cx - w / 2 + 12
    U.label(id + "Name", (left + 130, cy + 64), (260, 28), speaker.upper(), font=18, color=U.GOLD, align="left",
            id=id + "Name", parent=card)
    ids = []
    for k, text in enumerate(lines):
        lid = f"{id}Line{k + 1}"
        U.label(f"{speaker}Line{k + 1}", (left + 222, cy + 2), (444, 88), text, font=18, id=lid, parent=card)
        ids.append(lid)
    U.label(id + "Hint", (left + 222, cy - 62), (444, 24), hint, font=14, color=U.MUTED, id=id + "Hint", parent=card)
    for k, (text, binding) in enumerate(buttons):
        U.button(f"{id}Button{k}", (cx + w / 2 - 12 - 60, cy - k * 104), (120, U.TARGET), text, [binding],
                 color=U.SLATE, font=15, id=f"{id}Button{k}", parent=card)
    return ids


def level1():
    s = Scene("Level1", "Harbor Village: the first level. Meet Captain Ada and talk by tapping in turn,\n"
                        "listen to the radio, watch Mira dance, and walk north to the gate.")
    R.materials(s, [("water", [1, 1, 1, 0.92], "textures/water.png")])
    spawn = (0, 0, -42)
    R.virtual_camera_rig(s, spawn)
    R.sun_and_sky(s)

    # --- the place
    world = Obj("Village", id="village")
    s.add(world)
    ground = world.child(P.ground("Ground", -40, -50, 40, 60, "grass", id="ground"))
    ground.add("BoxCollider", center=[0, -0.5, 5], size=[80, 1, 110])
    ground.add("GestureBindings", onSwipe=[U.bind("gameManager", "SwitchTerget", "ChangeColor2")])
    world.child(P.strip("MainStreet", -2.5, -50, 2.5, 52, mat="path", id="mainStreet"))
    world.child(P.strip("Square", -10, -4, 10, 12, mat="stone", id="square", y=0.03))
    world.child(P.strip("PierWalk", 2.5, 7, 40, 13, mat="path", id="pierWalk"))
    sea = world.child(P.mesh("Sea", "plane", (70, -0.05, 5), (6, 1, 11), mat="water", id="sea"))
    sea.add("scrollUV", ScrollX=0.02, ScrollY=0.04)
    pier = world.child(Obj("Pier", id="pier"))
    for k in range(10):
        pier.child(P.box(f"Plank{k}", (42 + k * 2, 0.25, 10), (1.8, 0.2, 5), P.WOOD, id=f"plank{k}"))
    for k in range(6):
        for side in (-1, 1):
            pier.child(P.cyl(f"Pile{k}{side}", (42 + k * 3.6, -0.2, 10 + side * 2.6), 0.4, 1.6, P.WOOD_DARK,
                             id=f"pile{k}_{side + 1}"))
    islet = world.child(P.mesh("Islet", "sphere", (70, -1.6, 10), (14, 4, 12), P.SAND, id="islet"))
    world.child(P.mesh("IsletGrass", "sphere", (70, -1.2, 10), (10, 3.2, 8), P.GRASS, id="isletGrass"))
    tower = world.child(Obj("Lighthouse", id="lighthouse", pos=[73, 0, 13]))
    for k in range(4):
        tower.child(P.cyl(f"Band{k}", (0, 1 + k * 2, 0), 2.2 - k * 0.15, 2, P.WHITE if k % 2 == 0 else P.RED,
                          id=f"lighthouseBand{k}"))
    tower.child(P.ball("Lamp", (0, 9, 0), 1.4, [1, 0.9, 0.5, 1], mat="glow", id="lighthouseLamp"))

    for k, (x, z, yaw, roof) in enumerate(((-13, -28, 90, P.ROOF), (-13, -6, 90, P.ROOF_BLUE), (-13, 22, 90, P.ROOF),
                                           (13, -20, 270, P.ROOF_BLUE), (13, 24, 270, P.ROOF),
                                           (-26, 2, 90, P.ROOF))):
        world.child(P.house(f"House{k}", (x, 0, z), 7, 6, 3.6, roof=roof, yaw=yaw, id=f"house{k}"))
    village_trees(world, [(-30, -40), (-22, -34), (22, -38), (30, -30), (-34, -12), (26, -4), (-32, 30),
                          (-20, 40), (22, 40), (30, 32), (-8, 36), (9, -34), (-7, -30), (34, 48), (-34, 50)],
                  "villageTree")
    world.child(P.fence("FenceWest", (-5, -50), (-5, -32), id="fenceWest"))
    world.child(P.fence("FenceEast", (5, -50), (5, -30), id="fenceEast"))
    for k, z in enumerate((-36, -22, -8, 16, 30, 40)):
        world.child(P.lamp(f"StreetLamp{k}", (3.6 if k % 2 else -3.6, 0, z), id=f"streetLamp{k}"))
    for k, (x, z) in enumerate(((-18, -44), (17, 8), (-30, -22), (8, 46), (28, 14))):
        world.child(P.rock(f"Rock{k}", (x, 0, z), 1.6 + (k % 3) * 0.5, id=f"rock{k}"))
    for k, (x, z) in enumerate(((6.5, 0), (7.5, 1.2), (6.8, 2.4))):
        world.child(P.box(f"MarketCrate{k}", (x, 0.5, z), (1, 1, 1), mat="crate", id=f"marketCrate{k}"))
    well = world.child(Obj("Fountain", id="fountain", pos=[-6, 0, 5]))
    well.child(P.cyl("Basin", (0, 0.4, 0), 3.2, 0.8, P.STONE, id="fountainBasin"))
    well.child(P.cyl("Pool", (0, 0.82, 0), 2.8, 0.05, P.WATER, id="fountainPool"))
    well.child(P.cyl("Spout", (0, 1.4, 0), 0.4, 1.4, P.STONE_DARK, id="fountainSpout"))
    mill = world.child(Obj("Windmill", id="windmill", pos=[-28, 0, 40]))
    mill.child(P.cyl("MillTower", (0, 4, 0), 3, 8, P.WALL, id="millTower"))
    mill.child(P.mesh("MillCap", "sphere", (0, 8.3, 0), (3.4, 2.4, 3.4), P.ROOF, id="millCap"))
    blades = mill.child(Obj("MillBlades", id="millBlades", pos=[0, 7.6, -1.8]))
    blades.add("WheelRotation")
    for k in range(4):
        blades.child(P.box(f"MillBlade{k}", (0, 0, 0), (0.8, 8, 0.1), P.WOOD, rot=[0, 0, 45 + 90 * k],
                           id=f"millBlade{k}"))

    # --- people
    guide = world.child(npc("CaptainAda", "guide", (-4, 0, -15), 90, [0.20, 0.28, 0.52, 1], hat=[0.1, 0.12, 0.2, 1],
                            tappable=True))
    fisher = world.child(npc("FisherFinn", "fisher", (40, 0, 12.5), 180, [0.85, 0.55, 0.2, 1],
                             hat=[0.95, 0.85, 0.3, 1]))
    dancer = world.child(npc("DancerMira", "dancer", (3, 0, 8), 270, [0.75, 0.25, 0.45, 1]))
    radio = world.child(P.box("Radio", (38.6, 0.9, 12.6), (0.9, 0.6, 0.5), P.RED, id="radio"))
    radio.add("AudioSource")
    radio.add("SwitchAudio", audioClips=["music/tune_1.ogg", "music/tune_2.ogg", "music/tune_3.ogg"])
    dancer.add("AnimationSwitcher", animator="dancer", animationNames=["spin", "jump", "bow"])
    flag = world.child(Obj("FlagPole", id="flagPole", pos=[8, 0, 12]))
    flag.add("Animator")
    flag.add("BoxCollider", center=[0, 3, 0], size=[1.2, 6, 1.2])
    flag.add("AnimationTest")
    flag.add("GestureBindings", onTap=[U.bind("flagPole", "AnimationTest", "click2")],
             onDoubleTap=[U.bind("flagPole", "AnimationTest", "click")])
    flag.child(P.cyl("Pole", (0, 3, 0), 0.2, 6, P.WHITE, id="flagPoleMast"))
    flag.child(P.box("Flag", (0.9, 5.3, 0), (1.6, 1, 0.05), P.RED,
                     id="flagCloth"))

    talking = world.child(P.zone("TalkingZone", (-1.5, 1, -15), (7, 2, 7), "TalkingZone", id="talkingZone"))
    world.child(P.zone("TalkingArea", (-2, 1.5, -15), (16, 3, 16), "TalkingZone2", id="talkingArea"))
    talking.child(P.ring("TalkRing", (0, -0.95, 0), 6, P.YELLOW, id="talkRing"))
    lantern = world.child(Obj("Lantern", id="lantern", pos=[-3.6, 0, 2]))
    lantern.add("Animator")
    lantern.child(P.cyl("LanternPole", (0, 1.2, 0), 0.2, 2.4, P.METAL_DARK, id="lanternPole"))
    lantern.child(P.box("LanternBox", (0, 2.6, 0), (0.6, 0.7, 0.6), [1, 0.8, 0.4, 1], mat="glow", id="lanternBox"))
    world.child(P.zone("LanternGlowZone", (-2, 1, 2), (6, 2, 6), "HighLightObjZone", id="lanternZone"))

    # --- hazards, helpers, teleports, the side door, the exit
    fire = world.child(P.pad("Campfire", (6, 0, -6), "Damage", P.ORANGE, 2.2, id="campfire"))
    for k in range(3):
        fire.child(P.box(f"Log{k}", (0, 0.25, 0), (1.6, 0.25, 0.3), P.WOOD_DARK, rot=[0, 60 * k, 0],
                         id=f"campfireLog{k}"))
    fire.child(P.ball("Flame", (0, 0.8, 0), 0.9, [1, 0.6, 0.15, 0.9], mat="glow", id="campfireFlame"))
    world.child(P.pad("HealingSpring", (-6, 0, 5), "Health", [0.4, 0.9, 0.7, 1], 3.4, id="healingSpring"))
    world.child(P.pad("FerryPad", (58, 0.3, 10), "GotoPH2", P.CYAN, 2.4, id="ferryPad"))
    world.child(P.pad("ReturnPad", (67, 0.1, 7), "GotoPH1", P.CYAN, 2.0, id="returnPad"))
    for k, p in enumerate(((30, 1, 10), (70, 1.4, 11), (0, 1, -42), (0, 1, 0), (0, 1, 30))):
        world.child(Obj(f"StartPosition{k + 1}", id=f"startPosition{k + 1}", pos=list(p)))
    shed = world.child(P.portal("OldShedDoor", (-26, 0, 8.5), "LevelChangeZone", P.PURPLE, id="oldShedDoor",
                                width=2.2, height=3.0))
    shed.children[-1].add("RotatedObjectZ", SpeedForChange=30)
    world.child(P.portal("SecretDoor", (20, 0, 45), None, P.PURPLE, id="secretDoor", active=False))

    # --- the player and the cameras
    p = R.player(s, spawn, talk=True)
    R.minimap_camera(s, spawn)
    h = R.hud(s, "HARBOR VILLAGE", "Talk to Captain Ada by the path: tap her, then tap yourself to answer. "
                                   "Once you have answered her three times, the golden gate to the north opens.",
              goals=1)
    # The player's taps in the talk are its answers.
    talked = G.goal(p, h, 0, "Talk with Captain Ada: answer her three times", 3,
                    "Answers to Captain Ada: {n} / {required}", countTaps=True)
    s.add(G.locked_exit(s, h, (0, 0, 48), [talked], text="The village cheers for you."))
    R.end_panels(s, h, "Level1", win_title="YOU MADE IT!", win_text="The village cheers for you.",
                 next_scene="Level2")
    G.run_end(p, fell="You fell.", hurt="The campfire was too hot for you.")
    R.level_menu(s)
    R.fps(s, h)
    R.tap_detector(s)
    p.add("ColliderManager", PlayerCollider="playerTalk", CharcterCollider="guide", playerInfo="playerInfo",
          CharacterInfo="guideInfo", PickObject="lantern", TalkingZone="talkingZone",
          L1StartPosition="startPosition1", L2StartPosition="startPosition2", L3StartPosition="startPosition3",
          L4StartPosition="startPosition4", L5StartPosition="startPosition5", Player="player")
    p.add("HealthSystem", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="secretDoor", **R.health_fields(h))

    # --- talk panels and camera buttons, above the HUD
    talk = U.layer(U.group("TalkUI", id="talkUI", parent=h.root), U.LAYER_MODAL)
    guide_lines = speech_card(talk, "guideInfo", "Captain Ada", [0.10, 0.16, 0.30, 1],
                              talk_order(ADA_LINES),
                              "Tap yourself to answer",
                              [("FACE ADA", U.bind("guide", "TapCharacter", "CharacterFaceCam"))])
    player_lines = speech_card(talk, "playerInfo", "You", [0.30, 0.16, 0.10, 1],
                               talk_order(YOU_LINES),
                               "Tap Captain Ada to go on",
                               [("FACE ME", U.bind("player", "TapPlayer", "PlayerFaceCam"))])
    back = U.button("BackToPlayerButton", U.at("B", 0, R.BOTTOM + 170 + 8 + U.TARGET / 2), (260, U.TARGET),
                    "BACK TO ME", [U.bind("guide", "TapCharacter", "switchTarget")], color=U.GOLD, text_color=U.DARK,
                    id="backToPlayerButton", parent=h.root, active=False, anchor="B")
    U.layer(back, U.LAYER_MODAL)
    cam_fields = dict(PlayerFollowCameraTarget="camTarget", virtualCamera="vcam", PlayerController="controls",
                      TPCbtn="backToPlayerButton", PlayerCollider="playerTalk", CharcterCollider="guide",
                      charinfo="guideInfo", playerinfo="playerInfo")
    guide.add("TapCharacter", TalkingZone="talkingZone",
              audioClips=["voice/ada_1.ogg", "voice/ada_2.ogg", "voice/ada_3.ogg"], animator="guide",
              animationNames=["wave", "talk", "point"], texts=guide_lines, newTarget="guideFace", **cam_fields)
    p.add("TapPlayer", audioClips=["voice/you_1.ogg", "voice/you_2.ogg", "voice/you_3.ogg"], animator="player",
          animationNames=["nod", "think", "cheer"], texts=player_lines, newTarget="playerFace", **cam_fields)

    gm = Obj("GameManager", id="gameManager")
    gm.add("GameManager", virtualCamera="vcam", newTarget="guideFace", newTarget2="fisherFace",
           newTarget3="dancerFace", PlayerFollowCameraTarget="camTarget", TPCbtn="backToPlayerButton")
    gm.add("SwitchTerget", GameManager="gameManager")
    s.add(gm)

    # --- village buttons: look at people, the radio, the dance, the notice board
    for k, (text, op) in enumerate((("ADA", "CharacterFaceCam"), ("FINN", "CharacterFaceCam2"),
                                    ("MIRA", "CharacterFaceCam3"))):
        # Two columns: a talk's panel fits between them and the stick on a wide screen.
        R.tile_button(h, f"Look{text}", 1, 2 - k, "LOOK AT " + text, [U.bind("gameManager", "GameManager", op)],
                      color=U.PLUM, id=f"look{text.title()}")
    R.tile_button(h, "RadioButton", 0, 2, "RADIO", [U.bind("radio", "SwitchAudio", "PlayNextAudio")],
                  id="radioButton")
    R.tile_button(h, "DanceButton", 0, 1, "DANCE", [U.bind("dancer", "AnimationSwitcher", "SwitchAnimation")],
                  id="danceButton")
    R.tile_button(h, "NewsButton", 0, 0, "NEWS", [U.bind("noticeBoard", "TextChange", "NextText")], id="newsButton")
    c = h.band(100)
    news = U.panel("NoticeBoard", c, (R.COLUMN_W, 100), color=U.CARD, id="noticeBoard", parent=h["controlsObj"],
                   anchor="BL")
    U.label("NoticeTitle", (c[0], c[1] + 34), (R.COLUMN_W - 20, 22), "VILLAGE NEWS", font=14,
            color=[0.55, 0.35, 0.1, 1], id="noticeTitle", parent=news)
    lines = []
    for k, text in enumerate(("The ferry pad on the pier takes you to the lighthouse.",
                              "Mind the campfire! The spring by the fountain heals.",
                              "Lost: one old shed key. The shed door glows at night.")):
        U.label(f"Notice{k + 1}", (c[0], c[1] - 10), (R.COLUMN_W - 24, 60), text, font=14, color=U.DARK,
                id=f"notice{k + 1}", parent=news)
        lines.append(f"notice{k + 1}")
    news.add("TextChange", texts=lines)
    S.level1(s)
    return s



# ---------------------------------------------------------------------------------------
# Level2: the Museum of Wonders


def exhibit(name, id, pos, receiver, yaw=0, plaque=""):
    """An exhibit on a pedestal: tapping it opens its film (its receiver calls the level's
    VideoManager). The tap box sits on the tap layer."""
    o = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])], rot=[0, yaw, 0] if yaw else None, layer=LAYER_TAP)
    o.add("BoxCollider", center=[0, 2.4, 0], size=[5, 3.6, 4])
    o.add(receiver, objectPick="videoManager")
    o.child(P.cyl(name + "Pedestal", (0, 0.4, 0), 6, 0.8, P.STONE, mat="stone", id=id + "Pedestal"))
    o.child(P.box(name + "Plaque", (0, 0.5, -3.05), (2.2, 0.6, 0.1), P.YELLOW, id=id + "Plaque"))
    o.child(P.ring(name + "Glow", (0, 0.84, 0), 5.4, P.CYAN, id=id + "Glow"))
    return o


def dinosaur(o, c=(0.35, 0.6, 0.32, 1)):
    i = o.id
    c = list(c)
    o.child(P.mesh("DinoBody", "sphere", (0, 2.4, 0), (1.6, 1.5, 3.2), c, id=i + "Body"))
    o.child(P.box("DinoNeck", (0, 3.5, 1.5), (0.5, 1.9, 0.5), c, rot=[35, 0, 0], id=i + "Neck"))
    o.child(P.ball("DinoHead", (0, 4.4, 2.2), 0.8, c, id=i + "Head"))
    o.child(P.box("DinoTail", (0, 2.3, -2.3), (0.5, 0.5, 2.4), c, rot=[-15, 0, 0], id=i + "Tail"))
    for k, (x, z) in enumerate(((-0.5, 0.8), (0.5, 0.8), (-0.5, -0.8), (0.5, -0.8))):
        o.child(P.cyl(f"DinoLeg{k}", (x, 1.3, z), 0.45, 1.2, c, id=f"{i}Leg{k}"))
    for k in range(4):
        o.child(P.box(f"DinoPlate{k}", (0, 3.1 - k * 0.1, 0.9 - k * 0.7), (0.12, 0.5, 0.5), P.ORANGE, rot=[45, 0, 0],
                      id=f"{i}Plate{k}"))


def sailboat(o):
    i = o.id
    o.child(P.box("Hull", (0, 1.4, 0), (1.6, 0.9, 4), P.WOOD, mat="wood", id=i + "Hull"))
    o.child(P.box("Deck", (0, 1.9, 0), (1.5, 0.1, 3.8), P.WOOD_DARK, id=i + "Deck"))
    o.child(P.cyl("Mast", (0, 3.6, 0.2), 0.15, 3.4, P.WOOD_DARK, id=i + "Mast"))
    o.child(P.box("Sail", (0, 3.6, -0.6), (0.05, 2.6, 1.5), P.WHITE, id=i + "Sail"))
    o.child(P.box("Jib", (0, 3.2, 1.0), (0.05, 1.8, 1.0), [0.95, 0.85, 0.6, 1], id=i + "Jib"))


def elephant(o, c=(0.55, 0.56, 0.6, 1)):
    i = o.id
    c = list(c)
    o.child(P.mesh("Body", "sphere", (0, 2.6, 0), (2.0, 1.8, 3.0), c, id=i + "Body"))
    o.child(P.ball("Head", (0, 3.1, 1.6), 1.3, c, id=i + "Head"))
    o.child(P.box("Trunk", (0, 2.3, 2.2), (0.35, 1.5, 0.35), c, rot=[15, 0, 0], id=i + "Trunk"))
    for k, x in enumerate((-0.8, 0.8)):
        o.child(P.box(f"Ear{k}", (x, 3.2, 1.4), (0.1, 1.1, 0.9), c, id=f"{i}Ear{k}"))
        o.child(P.box(f"Tusk{k}", (x * 0.35, 2.4, 2.15), (0.12, 0.12, 0.7), P.WHITE, id=f"{i}Tusk{k}"))
    for k, (x, z) in enumerate(((-0.6, 0.8), (0.6, 0.8), (-0.6, -0.8), (0.6, -0.8))):
        o.child(P.cyl(f"Leg{k}", (x, 1.4, z), 0.6, 1.3, c, id=f"{i}Leg{k}"))


def temple(o):
    i = o.id
    for k in range(4):
        w = 4.4 - k * 0.9
        o.child(P.box(f"Step{k}", (0, 1.05 + k * 0.6, 0), (w, 0.6, w), [0.86, 0.72, 0.48, 1], id=f"{i}Step{k}"))
    o.child(P.box("Shrine", (0, 3.9, 0), (0.9, 0.8, 0.9), [0.75, 0.55, 0.3, 1], id=i + "Shrine"))
    o.child(P.ball("SunDisc", (0, 4.7, 0), 0.6, P.YELLOW, mat="glow", id=i + "SunDisc"))


def anaconda(o):
    i = o.id
    for k in range(9):
        t = k / 8
        o.child(P.ball(f"Coil{k}", (math.sin(t * 6.0) * 1.6, 1.25 + 0.1 * k, -2 + t * 4), 0.8 - 0.03 * k,
                       [0.22, 0.45 + 0.02 * (k % 2), 0.2, 1], id=f"{i}Coil{k}"))
    o.child(P.ball("SnakeHead", (math.sin(6.0) * 1.6, 2.3, 2.3), 0.75, [0.3, 0.55, 0.22, 1], id=i + "Head"))


def level2():
    import carry as C
    s = Scene("Level2", "Museum of Wonders: tap the exhibits to watch their films, carry seven treasures\n"
                        "to the display stand, and leave through the north gate.")
    R.materials(s, [("crateLit", [1, 1, 1, 1], "textures/crate.png")])
    spawn = (0, 0, -40)
    R.sun_and_sky(s)
    world = s.add(Obj("Museum", id="museum"))
    world.child(P.ground("Lawn", -60, -60, 60, 70, "grass", tile=30, id="lawn"))
    world.child(P.ground("HallFloor", -30, -46, 30, 50, "stone", tile=12, id="hallFloor", y=0.02))
    world.child(P.strip("Carpet", -2.5, -46, 2.5, 50, color=[0.72, 0.16, 0.18, 1], id="carpet", y=0.04))
    for k, (a, b) in enumerate((((-30, -46), (-30, 50)), ((30, -46), (30, 50)), ((-30, 50), (-4, 50)),
                                ((4, 50), (30, 50)), ((-30, -46), (-4, -46)), ((4, -46), (30, -46)))):
        world.child(P.wall(f"Wall{k}", a, b, height=4, thick=1, mat="brick", id=f"hallWall{k}"))
    for k, z in enumerate(range(-36, 46, 12)):
        for side in (-1, 1):
            world.child(P.cyl(f"Column{k}{side}", (side * 7, 2.5, z), 1.1, 5, P.WALL, id=f"column{k}_{side + 1}"))
    for k, (x, z) in enumerate(((-26, -40), (26, -40), (-26, 44), (26, 44))):
        world.child(P.cyl(f"Planter{k}", (x, 0.5, z), 1.6, 1, P.ROOF, id=f"planter{k}"))
        world.child(P.tree(f"PottedTree{k}", (x, 0, z), 4, id=f"pottedTree{k}"))
    # Benches beside the carpet, facing it, clear of the way down the middle.
    for k, z in enumerate((-20, 5, 25)):
        world.child(P.box(f"Bench{k}", (4.6 if k % 2 else -4.6, 0.45, z + 6), (0.9, 0.3, 3), P.WOOD, mat="wood",
                          id=f"bench{k}"))

    globe = world.child(Obj("GlobeExhibit", id="globeExhibit", pos=[10, 0, -34]))
    globe.add("Animator")
    globe.child(P.cyl("GlobeStand", (0, 0.8, 0), 1.2, 1.6, P.WOOD_DARK, id="globeStand"))
    spin = globe.child(Obj("Globe", id="globe", pos=[0, 3, 0], rot=[0, 0, 20]))
    spin.add("RotatedObjectX", SpeedForChange=25)
    spin.child(P.ball("Sea", (0, 0, 0), 2.4, [0.25, 0.5, 0.85, 1], id="globeSea"))
    for k, (x, y, z, sx) in enumerate(((0.7, 0.4, 0.8, 1.0), (-0.9, -0.2, 0.6, 0.8), (0.2, -0.6, -1.0, 0.9),
                                       (-0.5, 0.8, -0.6, 0.6))):
        spin.child(P.mesh(f"Land{k}", "sphere", (x, y, z), (sx, sx * 0.6, sx), [0.35, 0.65, 0.3, 1],
                          id=f"globeLand{k}"))
    world.child(P.zone("GlobeZone", (10, 1, -34), (8, 2, 8), "HighLightObjZone", id="globeZone"))

    dino = world.child(exhibit("DinosaurExhibit", "dinoExhibit", (-16, 0, -18), "TapDinosoure", yaw=90))
    dinosaur(dino)
    boat = world.child(exhibit("BoatExhibit", "boatExhibit", (16, 0, -18), "Tapeboat", yaw=-90))
    sailboat(boat)
    ele = world.child(exhibit("ElephantExhibit", "elephantExhibit", (-16, 0, 6), "TapeElephant", yaw=90))
    elephant(ele)
    tmp = world.child(exhibit("TempleExhibit", "templeExhibit", (16, 0, 6), "TapeTample", yaw=-90))
    temple(tmp)
    snake = world.child(exhibit("AnacondaExhibit", "anacondaExhibit", (-16, 0, 28), "Tapphaaction", yaw=90))
    anaconda(snake)

    world.child(P.pad("LaserGrid", (-24, 0, 16), "Damage", P.RED, 3, id="laserGrid"))
    world.child(P.pad("FirstAid", (22, 0, -36), "Health", [0.4, 0.9, 0.6, 1], 3, id="firstAid"))
    world.child(P.portal("BonusDoor", (24, 0, 46), None, P.PURPLE, id="bonusDoor", active=False))
    world.child(P.arrow("BonusPoint", (0, 6, 30), P.PURPLE, id="bonusPoint", active=False))
    world.child(P.portal("LabDoor", (-24, 0, 44), "GotolabL2", P.PURPLE, id="labDoor", width=2.4, height=3.2))
    world.child(Obj("MuseumEngine", id="museumEngine", pos=[0, 0, 46]).add("Animator"))
    world.child(P.portal("StorePortal", (24, 0, 30), None, P.CYAN, id="storePortal", active=False))
    world.child(P.zone("StoreExit", (24, 1, 30), (3, 2, 3), "Untagged", id="storeExit", active=False))
    starts = R.start_positions(world, [spawn, (0, 1, -30), (0, 1, 0), (0, 1, 20), (0, 1, 40)])

    p = R.player(s, spawn)
    R.follow_camera(s, spawn)
    R.minimap_camera(s, spawn)
    h = R.hud(s, "MUSEUM OF WONDERS", "Carry the seven treasures to the display stand: walk up to one and tap "
                                      "it, then DROP it at the stand. Then the north gate opens.", goals=1)
    R.end_panels(s, h, "Level2", win_title="CURATOR'S DELIGHT", next_scene="Level3")
    G.run_end(p, fell="You fell.", hurt="The laser grid wore you down.")
    R.level_menu(s)
    R.fps(s, h)
    R.tap_detector(s)
    R.collider_manager(p, h, starts, "globeExhibit")
    p.add("HealthSystemme", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="bonusDoor", PonditPoint="bonusPoint",
          **R.health_fields(h))

    slots = list(range(1, 8))
    spots = [(22, 0, 20), (25, 0, 26), (21, 0, 32), (26, 0, 38), (-23, 0, -6), (-25, 0, -30), (24, 0, -8)]
    names = ["amber vase", "star map", "bronze bell", "old compass", "crystal", "spice barrel", "sea chest"]
    hint = G.far_hint(h)
    fields = C.pick_item_slots(s, h, slots, spots, names, title="TREASURES TO BRING", drop_tile=(0, 1),
                               reach=G.REACH, far_hint=hint.id)
    G.unshown_line(h, "dropScoreLine")
    stand = C.drop_point(s, (0, 0, 36), h, world, "PickItemScore",
                         dict(score="dropScoreLine", highScore="bestValue", win="win", missininfo="objective",
                              DropArrowhead="dropArrow", Engine="museumEngine", portal="storePortal",
                              LevelExitZone="storeExit"))
    G.shelf(stand, [f"PickableObject{n}" for n in slots])
    R.badge(h, "DISPLAY", "dropScoreValue", 0, 0)
    shown = G.goal(s.find("dropZone"), h, 0, "Bring the seven treasures to the stand", 7,
                   "Treasures on the stand: {n} / {required}", zoneTags=[f"PickableObject{n}" for n in slots],
                   countLabel="dropScoreValue")
    s.add(G.locked_exit(s, h, (0, 0, 50), [shown], text="Every treasure is on show."))
    p.add("PickItem", playerRightHand="rightHand", RightHandTerget="frontHold", dropofpoint="dropSpot", **fields)
    glow = s.add(Obj("CrateLights", id="crateLights"))
    glow.add("MaterialController", materialToHighlight="crate", highlightShader="highlight")
    R.tile_button(h, "HighlightButton", 1, 0, "HIGHLIGHT", [U.bind("crateLights", "MaterialController",
                                                                   "ToggleHighlight")],
                  color=U.GOLD, text_color=U.DARK, font=15, id="highlightButton")

    vm = s.add(Obj("VideoManager", id="videoManager"))
    films = [("Video", "video_anaconda", "The green anaconda can grow longer than a bus and swims better than "
                                         "it crawls."),
             ("Video2", "video_boat", "The first sailing boats caught the wind with woven reeds, five thousand "
                                      "years ago."),
             ("Video3", "video_dino", "Long-necked dinosaurs ate leaves from the tops of trees, like giraffes "
                                      "today."),
             ("Video4", "video_elephant", "Elephants talk with rumbles too low for us to hear, across "
                                          "kilometres."),
             ("Video5", "video_temple", "The sun temple was built so that light reaches its shrine on one "
                                        "morning a year.")]
    vfields = {}
    for field, pic, text in films:
        vid = "panel" + field
        panel_ = U.panel(f"{field}Panel", (640, 360), (660, 520), color=U.PANEL_SOLID, id=vid, parent=h.root,
                         active=False, anchor="C")
        U.layer(panel_, U.LAYER_MODAL)
        U.panel(f"{field}Picture", (640, 450), (560, 315), color=[1, 1, 1, 1], sprite=f"textures/{pic}.png",
                id=vid + "Picture", parent=panel_)
        U.label(f"{field}Text", (640, 260), (620, 56), text, font=18, id=vid + "Text", parent=panel_)
        U.button(f"{field}Close", (640, 166), (180, U.TARGET), "CLOSE", [U.bind("videoManager", "VideoManager",
                                                                                "closeVideo")],
                 color=U.CORAL, font=20, id=vid + "Close", parent=panel_)
        vfields[field] = vid
    vm.add("VideoManager", **vfields)
    S.level2(s)
    return s


# ---------------------------------------------------------------------------------------
# Level3: the Canyon Outpost


def bullet_template(s, id, name, tag, color, radius_world=1.1, size=0.35):
    b = Obj(name, id=id, tag=tag, scale=[size, size, size])
    b.add("Rigidbody")
    b.add("SphereCollider", radius=r(radius_world / size), isTrigger=True)
    b.add("Renderer", mesh="sphere", material="glow", color=list(color))
    s.template(b)
    return id


def turret(name, id, pos, bullet, yaw=180, range_=12, rate=0.6):
    t = Obj(name, id=id, tag="Enemy", pos=[r(pos[0]), 0, r(pos[2])], rot=[0, yaw, 0])
    t.add("BoxCollider", center=[0, 1.2, 0], size=[2, 2.4, 2])
    head = t.child(Obj(name + "Head", id=id + "Head", pos=[0, 1.9, 0]))
    head.add("Animator")
    head.add("NavAgent", speed=0)
    t.child(P.cyl(name + "Base", (0, 0.6, 0), 2.0, 1.2, P.METAL_DARK, id=id + "Base"))
    head.child(P.box(name + "Body", (0, 0, 0), (1.4, 0.9, 1.4), P.METAL, id=id + "Body"))
    head.child(P.box(name + "Barrel", (0, 0, 1.0), (0.3, 0.3, 1.4), P.DARK, id=id + "Barrel"))
    head.child(Obj(name + "Muzzle", id=id + "Muzzle", pos=[0, 0, 1.9]))
    t.child(P.arrow(name + "Target", (0, 4, 0), P.RED, id=id + "Target"))
    t.add("EnemyAI", enemy=id + "Head", detectionRange=range_, fireRate=rate, gunEnd=id + "Muzzle",
          bulletTemplate=bullet)
    return t


def canyon_walls(world, z0, z1, x=22, color=(0.72, 0.42, 0.28, 1), prefix="cliff"):
    for k, z in enumerate(range(z0, z1, 8)):
        for side in (-1, 1):
            h = 8 + (k * 7 % 5)
            world.child(P.mesh(f"Cliff{k}{side}", "sphere", (side * (x + (k % 3)), h * 0.3, z + 4),
                               (10, h, 11), list(color), rot=[0, k * 23 % 90, 0], id=f"{prefix}{k}_{side + 1}"))


def scope_overlay():
    """The zoom's scope over the whole screen, whatever its shape: a round sight in the
    middle (as tall as the reference screen) and black bands from it to the screen's edges."""
    scope = U.panel("Scope", (640, 360), (1280, 720), color=[0, 0, 0, 0], id="scope", active=False, anchor="full",
                    safe=False)
    U.panel("ScopeSight", (640, 360), (720, 720), color=[1, 1, 1, 1], sprite="textures/scope.png",
            id="scopeSight", parent=scope)
    # Each band reaches from the sight's edge to the screen's: anchored to the screen's middle
    # line on one side and to its edge on the other.
    for name, centre, size, lo, hi in (("Left", (140, 360), (280, 720), (0, 0), (0.5, 1)),
                                       ("Right", (1140, 360), (280, 720), (0.5, 0), (1, 1)),
                                       ("Top", (640, 720), (720, 0), (0.5, 0.5), (0.5, 1)),
                                       ("Bottom", (640, 0), (720, 0), (0.5, 0), (0.5, 0.5))):
        band = U.panel(f"Scope{name}", centre, size, color=[0, 0, 0, 1], id=f"scope{name}", parent=scope)
        band.components.insert(1, {"type": "RectAnchor", "min": list(lo), "max": list(hi)})
    return scope


def level3():
    s = Scene("Level3", "Canyon Outpost: turrets, a patrol and a drone guard the canyon. Step on the power\n"
                        "switch and the jammer to stop them, collect the crystals, and cross the bridge north.")
    R.materials(s, [("canyon", [1.0, 0.78, 0.62, 1], "textures/path.png")])
    spawn = (0, 0, -46)
    R.sun_and_sky(s)
    enemy_bullet = bullet_template(s, "enemyBullet", "EnemyBullet", "Bullet", P.ORANGE)
    player_bullet = bullet_template(s, "playerBullet", "PlayerBullet", None, P.CYAN, radius_world=0.4, size=0.25)

    world = s.add(Obj("Canyon", id="canyon"))
    # Solid floors and bridge deck: the enemies' navigation mesh is built on them.
    world.child(P.ground("FloorSouth", -30, -52, 30, 0, "canyon", id="floorSouth")).add(
        "BoxCollider", center=[0, -0.5, -26], size=[60, 1, 52])
    world.child(P.ground("FloorNorth", -30, 6, 30, 58, "canyon", id="floorNorth")).add(
        "BoxCollider", center=[0, -0.5, 32], size=[60, 1, 52])
    world.child(Obj("BridgeDeck", id="bridgeDeck", pos=[0, 0.05, 3])).add("BoxCollider", size=[5, 0.12, 6.4])
    world.child(P.strip("Chasm", -30, 0, 30, 6, color=[0.08, 0.06, 0.08, 1], id="chasm", y=-0.6))
    for k, x in enumerate((-2.6, 2.6)):
        world.child(P.box(f"BridgeRope{k}", (x, 1.0, 3), (0.1, 0.1, 6.4), P.WOOD_DARK, id=f"bridgeRope{k}"))
    for k in range(7):
        world.child(P.box(f"BridgePlank{k}", (0, 0.05, 0.3 + k * 0.9), (5, 0.12, 0.7), P.WOOD, id=f"bridgePlank{k}"))
    for k, side in enumerate((-1, 1)):
        world.child(P.zone(f"Abyss{k}", (side * 16.75, 0.5, 3), (26.5, 1, 6), "DeadZone", id=f"abyss{k}"))
    world.child(P.strip("Trail", -2.5, -52, 2.5, 58, mat="path", id="trail", y=0.03))
    canyon_walls(world, -52, 58)
    for k, (x, z) in enumerate(((-12, -36), (14, -30), (-16, 18), (10, 36), (-8, 44), (17, 12))):
        world.child(P.rock(f"Boulder{k}", (x, 0, z), 2.2, id=f"boulder{k}", color=[0.66, 0.44, 0.32, 1]))
        world.child(P.mesh(f"Cactus{k}", "capsule", (x + 3, 1.2, z - 2), (0.6, 1.2, 0.6), [0.3, 0.55, 0.3, 1],
                           id=f"cactus{k}"))
    camp = world.child(Obj("Outpost", id="outpost", pos=[-14, 0, -14]))
    for k, (x, z) in enumerate(((0, 0), (5, 3))):
        camp.child(P.box(f"Tent{k}", (x, 1.2, z), (3, 2.4, 3), [0.85, 0.8, 0.65, 1], rot=[0, 30 * k, 0],
                         id=f"tent{k}"))
    world.child(P.pad("CactusPatch", (10, 0, -20), "Damage", [0.55, 0.75, 0.3, 1], 3, id="cactusPatch"))
    world.child(P.pad("Oasis", (-10, 0, -28), "Health", [0.4, 0.85, 0.95, 1], 3.4, id="oasis"))

    # --- enemies
    world.child(turret("TurretWest", "turretWest", (-9, 0, -8), enemy_bullet))
    world.child(turret("TurretEast", "turretEast", (10, 0, 22), enemy_bullet))
    soldier = world.child(Obj("Patrol", id="patrol", tag="Enemy", pos=[12, 1, -4]))
    soldier.add("BoxCollider", size=[1.2, 2, 1.2])
    soldier.add("NavAgent", speed=2)
    soldier.add("EnemyAIWithMove", enemy="patrolModel", detectionRange=11, fireRate=0.6, gunEnd="patrolMuzzle",
                bulletTemplate=enemy_bullet, target="patrolPost", speed=3)
    model = soldier.child(Obj("PatrolModel", id="patrolModel"))
    model.add("Animator")
    model.child(P.mesh("PatrolBody", "capsule", (0, -0.2, 0), (0.9, 0.8, 0.8), [0.55, 0.2, 0.2, 1],
                       id="patrolBody"))
    model.child(P.ball("PatrolHelmet", (0, 0.8, 0), 0.75, P.METAL_DARK, id="patrolHelmet"))
    model.child(P.box("PatrolRifle", (0.5, 0.1, 0.6), (0.15, 0.15, 1.0), P.DARK, id="patrolRifle"))
    soldier.child(Obj("PatrolMuzzle", id="patrolMuzzle", pos=[0.5, 0.1, 1.3]))
    world.child(Obj("PatrolPost", id="patrolPost", pos=[14, 1, 8]))

    drone = world.child(Obj("Drone", id="drone", tag="Enemy", pos=[0, 3, 46], rot=[0, 180, 0]))
    drone.add("BoxCollider", size=[2, 1, 2])
    drone.add("MoveEnemyAI", moveSpeed=2.5, rotationSpeed=2, shootRange=12, bulletTemplate=enemy_bullet,
              firePoint="droneMuzzle", EnemyCharacter="droneModel", fireRate=0.4)
    dm = drone.child(Obj("DroneModel", id="droneModel"))
    dm.add("Animator")
    dm.child(P.ball("DroneCore", (0, 0, 0), 1.2, P.METAL, id="droneCore"))
    dm.child(P.ball("DroneEye", (0, 0, 0.5), 0.5, P.RED, mat="glow", id="droneEye"))
    for k, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        rotor = dm.child(Obj(f"Rotor{k}", id=f"droneRotor{k}", pos=[x, 0.4, z]))
        rotor.add("RotatedObjectX", SpeedForChange=720)
        rotor.child(P.box(f"RotorBlade{k}", (0, 0, 0), (1.2, 0.04, 0.15), P.DARK, id=f"droneRotorBlade{k}"))
    drone.child(Obj("DroneMuzzle", id="droneMuzzle", pos=[0, 0, 1.2]))

    hound = world.child(Obj("Hound", id="hound", tag="Enemy", pos=[16, 0.6, 28]))
    hound.add("BoxCollider", size=[1, 1.2, 1.8])
    hound.add("Animator")
    hound.add("NavAgent", speed=3.5)
    hound.add("AIMovement", target="houndPost", detectionRange=12, EnemyCharacter="hound")
    hound.child(P.mesh("HoundBody", "capsule", (0, 0, 0), (0.7, 0.5, 0.7), [0.45, 0.3, 0.2, 1], rot=[90, 0, 0],
                       id="houndBody"))
    hound.child(P.ball("HoundHead", (0, 0.35, 0.9), 0.6, [0.45, 0.3, 0.2, 1], id="houndHead"))
    world.child(Obj("HoundPost", id="houndPost", pos=[4, 0.6, 20]))

    # The power switch stops the east turret and its hound; the jammer blinds the west turret.
    switch = world.child(Obj("PowerSwitch", id="powerSwitch", pos=[5, 0, 14]))
    switch.add("BoxCollider", center=[0, 1, 0], size=[2.4, 2, 2.4], isTrigger=True)
    switch.add("coinpickup", enemyCharacter="hound", enemy="turretEast", AutoTarget="turretEastTarget",
               indicator="switchLight", enemyColider="turretEast", destroyTime=5)
    switch.child(P.box("SwitchBox", (0, 0.6, 0), (1.2, 1.2, 0.6), P.METAL_DARK, id="switchBox"))
    switch.child(P.ball("SwitchLight", (0, 1.5, 0), 0.5, P.GREEN,
                        mat="glow", id="switchLight"))
    jammer = world.child(Obj("Jammer", id="jammer", pos=[-4, 0, -12]))
    jammer.add("BoxCollider", center=[0, 1, 0], size=[2.4, 2, 2.4], isTrigger=True)
    jammer.add("Enemylife", enemyCharacter="turretWestHead", AutoTarget="turretWestTarget",
               enemyColider="turretWest", Win="win")
    jammer.child(P.cyl("JammerDish", (0, 0.8, 0), 1.6, 0.2, P.PURPLE, mat="glow", id="jammerDish"))
    jammer.child(P.cyl("JammerPole", (0, 0.4, 0), 0.2, 0.8, P.METAL_DARK, id="jammerPole"))

    crystals = world.child(Obj("Crystals", id="crystals"))
    for k, (x, z) in enumerate(((-1.5, -38), (1.5, -30), (-6, -20), (6, -12), (0, 10), (-6, 20), (6, 30),
                                (0, 40))):
        c = crystals.child(Obj(f"Crystal{k + 1}", id=f"crystal{k + 1}", tag="Crystal", pos=[x, 1.2, z]))
        c.add("BoxCollider", size=[1.4, 2.4, 1.4], isTrigger=True)
        c.add("coinpickup3", SpeedForChange=90)
        c.child(P.box(f"CrystalGem{k + 1}", (0, 0, 0), (0.7, 0.7, 0.7), [0.55, 0.85, 1, 1], mat="glow",
                      rot=[45, 0, 45], id=f"crystalGem{k + 1}"))

    world.child(P.portal("LabGate", (20, 0, 44), "GotolabL3", P.PURPLE, yaw=-90, id="labGate", width=2.4,
                         height=3.2))
    starts = R.start_positions(world, [spawn, (0, 1, -20), (0, 1, 12), (0, 1, 30), (0, 1, 45)])

    p = R.player(s, spawn, coat=(0.25, 0.5, 0.35, 1))
    blaster = p.child(Obj("Blaster", id="blaster", pos=[0.75, 0.2, 0]))
    blaster.add("Animator")
    blaster.add("PlayerAI", enemy="blaster", detectionRange=14, fireRate=1.5, gunEnd="blasterMuzzle",
                bulletTemplate=player_bullet)
    blaster.child(P.box("BlasterBody", (0, 0, 0.3), (0.25, 0.25, 0.8), P.DARK, id="blasterBody"))
    blaster.child(Obj("BlasterMuzzle", id="blasterMuzzle", pos=[0, 0, 0.9]))
    radar = p.child(Obj("Radar", id="radar", pos=[0, 0.9, -0.45]))
    radar.add("AutoTargeting", targetingRange=20)
    radar.child(P.cyl("RadarDish", (0, 0.3, 0.1), 0.7, 0.08, P.METAL, rot=[70, 0, 0], id="radarDish"))
    radar.child(P.cyl("RadarMast", (0, 0.1, 0), 0.08, 0.4, P.METAL_DARK, id="radarMast"))

    scope = scope_overlay()
    R.follow_camera(s, spawn, zoom="scope")
    R.minimap_camera(s, spawn)
    h = R.hud(s, "CANYON OUTPOST", "Collect all eight crystals to open the gate beyond the bridge. Step on "
                                   "the power switch and the jammer to stop the turrets.",
              best=False, score_caption="CRYSTALS", goals=1)
    crystals_found = G.goal(p, h, 0, "Collect the eight crystals", 8, "Crystals: {n} / {required}",
                            touchTag="Crystal", hideTouched=True)
    s.add(G.locked_exit(s, h, (0, 0, 54), [crystals_found], text="Every crystal is yours.",
                        score_counter="HealthSystemLW"))
    G.run_end(p, fell="You fell into the canyon.", shot="The outpost's guns shot you down.",
              hurt="The cactus thorns wore you down.")
    h.root.children.insert(0, scope)
    scope.parent = h.root
    R.end_panels(s, h, "Level3", win_title="CRYSTAL KING", win_text="Over 1000 crystal points!",
                 next_scene="Level4", lose_text="The outpost's guards got you.")
    R.level_menu(s)
    R.fps(s, h)
    R.collider_manager(p, h, starts, "exitGate")
    p.add("HealthSystemLW", enemyObjects=["turretWest", "turretEast"], enableComponents=False,
          enemyCharacter="turretWestHead", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          Win="win", **R.health_fields(h, cooldown=1.5))
    R.tile_button(h, "ZoomButton", 0, 0, "ZOOM", [U.bind("mainCamera", "CameraZoom", "Camzoom")], color=U.GOLD,
                  text_color=U.DARK, font=20, id="zoomButton")
    S.level3(s)
    return s


# ---------------------------------------------------------------------------------------
# Level4: the Tank Fort


def tank(name, id, pos, shell, yaw=180):
    t = Obj(name, id=id, tag="Enemy", pos=[r(pos[0]), 0.8, r(pos[2])], rot=[0, yaw, 0])
    t.add("BoxCollider", size=[3, 1.6, 4])
    t.add("TankEnemyController", player="player", moveSpeed=3, firingRange=22, outOfRangeDistance=5,
          bulletTemplate=shell, firePoint=id + "Muzzle", fireRate=0.5)
    t.child(P.box(name + "Hull", (0, 0, 0), (2.8, 1.0, 3.8), [0.36, 0.42, 0.28, 1], id=id + "Hull"))
    t.child(P.box(name + "Turret", (0, 0.8, -0.2), (1.8, 0.7, 2.0), [0.42, 0.48, 0.32, 1], id=id + "TurretTop"))
    t.child(P.cyl(name + "Gun", (0, 0.8, 1.6), 0.3, 2.2, P.DARK, rot=[90, 0, 0], id=id + "Gun"))
    t.child(Obj(name + "Muzzle", id=id + "Muzzle", pos=[0, 0.8, 2.9]))
    for k, (x, z) in enumerate(((-1.5, 1.2), (1.5, 1.2), (-1.5, -1.2), (1.5, -1.2))):
        w = t.child(Obj(f"{name}Wheel{k}", id=f"{id}Wheel{k}", pos=[x, -0.4, z], rot=[0, 90, 0]))
        w.add("WheelRotation")
        w.child(P.cyl(f"{name}Tyre{k}", (0, 0, 0), 1.1, 0.5, P.DARK, rot=[90, 0, 0], id=f"{id}Tyre{k}"))
        w.child(P.box(f"{name}Hub{k}", (0, 0, 0), (0.9, 0.18, 0.52), P.METAL, id=f"{id}Hub{k}"))
    return t


def level4():
    s = Scene("Level4", "Tank Fort: tanks roll out when you come near, slimes follow you everywhere and\n"
                        "hounds guard the gate. Collect the gold and gems (over 1000 points wins the treasure),\n"
                        "then walk out through the fort's north gate.")
    R.materials(s)
    spawn = (0, 0, -46)
    R.sun_and_sky(s)
    shell = bullet_template(s, "tankShell", "TankShell", "Bullet", [1, 0.45, 0.2, 1], radius_world=1.2, size=0.5)
    world = s.add(Obj("Fort", id="fort"))
    # A solid field and fort walls: the guard hounds' navigation mesh is built on them.
    world.child(P.ground("Field", -50, -55, 50, 65, "grass", id="field")).add(
        "BoxCollider", center=[0, -0.5, 5], size=[100, 1, 120])
    world.child(P.ground("Courtyard", -24, -10, 24, 44, "path", tile=12, id="courtyard", y=0.02))
    world.child(P.strip("Road", -3, -55, 3, 65, mat="stone", id="road", y=0.04))
    for k, (a, b) in enumerate((((-24, -10), (-4, -10)), ((4, -10), (24, -10)), ((-24, -10), (-24, 44)),
                                ((24, -10), (24, 44)), ((-24, 44), (-4, 44)), ((4, 44), (24, 44)))):
        world.child(P.wall(f"FortWall{k}", a, b, height=5, thick=1.6, mat="stone", id=f"fortWall{k}")).add(
            "BoxCollider")
    for k, (x, z) in enumerate(((-24, -10), (24, -10), (-24, 44), (24, 44), (-5, -10), (5, -10), (-5, 44),
                                (5, 44))):
        tower = world.child(Obj(f"Tower{k}", id=f"tower{k}", pos=[x, 0, z]))
        tall = 8 if k < 4 else 6.5
        tower.child(P.cyl(f"TowerBody{k}", (0, tall / 2, 0), 3.4 if k < 4 else 2.4, tall, P.STONE, mat="stone",
                          id=f"towerBody{k}"))
        tower.child(P.cyl(f"TowerRoof{k}", (0, tall + 0.3, 0), 3.8 if k < 4 else 2.8, 0.6, P.ROOF,
                          id=f"towerRoof{k}"))
        tower.child(P.box(f"Banner{k}", (0, tall + 1.6, 0), (1.2, 0.8, 0.05), P.RED, id=f"banner{k}"))
    village_trees(world, [(-40, -40), (-34, -20), (36, -44), (40, -18), (-42, 20), (42, 10), (-38, 50),
                          (38, 52), (-14, -30), (16, -34)], "fieldTree")
    for k, (x, z) in enumerate(((-14, 10), (14, 16), (-10, 32), (12, 34))):
        world.child(P.box(f"SupplyCrate{k}", (x, 0.6, z), (1.2, 1.2, 1.2), mat="crate", id=f"supplyCrate{k}"))
        world.child(P.cyl(f"Barrel{k}", (x + 1.4, 0.6, z - 1.2), 0.9, 1.2, P.WOOD, id=f"barrel{k}"))

    world.child(tank("TankWest", "tankWest", (-14, 0, 22), shell, yaw=150))
    world.child(tank("TankEast", "tankEast", (14, 0, 4), shell, yaw=210))
    slimes = world.child(Obj("Slimes", id="slimes"))
    for k, (x, z) in enumerate(((-20, -30), (22, -24), (-18, 30))):
        sl = slimes.child(Obj(f"Slime{k + 1}", id=f"slime{k + 1}", tag="Damage", pos=[x, 0.6, z]))
        sl.add("SphereCollider", radius=0.9, isTrigger=True)
        sl.add("EnemyMovement", player="player", speed=2.2)
        sl.child(P.mesh(f"SlimeBody{k + 1}", "sphere", (0, 0, 0), (1.4, 1.0, 1.4), [0.45, 0.85, 0.35, 0.9],
                        id=f"slimeBody{k + 1}"))
        sl.child(P.ball(f"SlimeEye{k + 1}", (0, 0.2, 0.6), 0.3, P.DARK, id=f"slimeEye{k + 1}"))
    for k, x in enumerate((-8, 8)):
        dog = world.child(Obj(f"GuardHound{k + 1}", id=f"guardHound{k + 1}", tag="Enemy", pos=[x, 0.6, 40]))
        dog.add("BoxCollider", size=[1, 1.2, 1.8])
        dog.add("Animator")
        dog.add("NavAgent", speed=4)
        dog.add("AIMovement", target=f"dogPost{k + 1}", detectionRange=12, EnemyCharacter=f"guardHound{k + 1}")
        dog.child(P.mesh(f"GuardHoundBody{k + 1}", "capsule", (0, 0, 0), (0.7, 0.5, 0.7), [0.3, 0.25, 0.22, 1],
                         rot=[90, 0, 0], id=f"guardHoundBody{k + 1}"))
        dog.child(P.ball(f"GuardHoundHead{k + 1}", (0, 0.35, 0.9), 0.6, [0.3, 0.25, 0.22, 1],
                         id=f"guardHoundHead{k + 1}"))
        world.child(Obj(f"DogPost{k + 1}", id=f"dogPost{k + 1}", pos=[x * 0.4, 0.6, 36]))

    loot = world.child(Obj("Treasure", id="treasure"))
    golds = [(-2, -38), (2, -32), (-2, -26), (2, -20), (-1.5, -14), (1.5, -6), (-8, 0), (8, 2), (-16, 6), (16, 10),
             (-4, 26), (4, 30)]
    for k, (x, z) in enumerate(golds):
        c = loot.child(Obj(f"GoldCoin{k + 1}", id=f"goldCoin{k + 1}", pos=[x, 1.2, z]))
        c.add("SphereCollider", radius=1.0, isTrigger=True)
        c.add("coinpickup5", SpeedForChange=120)
        c.child(P.cyl(f"GoldDisc{k + 1}", (0, 0, 0), 1.0, 0.16, P.YELLOW, mat="glow", rot=[90, 0, 0],
                      id=f"goldDisc{k + 1}"))
    gems = [(-20, -4), (20, -2), (-20, 20), (20, 24), (-12, 38), (12, 38), (0, 16), (-6, 12)]
    for k, (x, z) in enumerate(gems):
        c = loot.child(Obj(f"Gem{k + 1}", id=f"gem{k + 1}", pos=[x, 1.3, z]))
        c.add("SphereCollider", radius=1.0, isTrigger=True)
        c.add("coinpickup7", SpeedForChange=-90)
        c.child(P.box(f"GemStone{k + 1}", (0, 0, 0), (0.7, 0.7, 0.7), [0.9, 0.3, 0.7, 1], mat="glow",
                      rot=[45, 0, 45], id=f"gemStone{k + 1}"))
    chest = world.child(Obj("TreasureChest", id="treasureChest", pos=[-5, 0.6, -40]))
    chest.add("BoxCollider", size=[1.8, 1.2, 1.2])
    # The treasure win hides only the treasure hint: hiding the whole of the controls would
    # take the movement stick away on a touch screen while the way out is still ahead.
    chest.add("drag", score="scoreValue", highScore="bestValue", Win="treasureWon", playerControllUI="treasureHint")
    chest.child(P.box("ChestBox", (0, 0, 0), (1.8, 1.0, 1.2), P.WOOD, mat="wood", id="chestBox"))
    chest.child(P.box("ChestLid", (0, 0.6, 0), (1.9, 0.3, 1.3), P.WOOD_DARK, id="chestLid"))
    chest.child(P.box("ChestLock", (0, 0.35, 0.62), (0.3, 0.3, 0.05), P.YELLOW, id="chestLock"))

    world.child(P.pad("MedicTent", (-16, 0, -20), "Health", [0.4, 0.9, 0.6, 1], 3.2, id="medicTent"))
    world.child(P.pad("Caltrops", (10, 0, -26), "Damage", P.RED, 2.6, id="caltrops"))
    world.child(P.portal("LabHatch", (-20, 0, 38), "GotolabL4", P.PURPLE, yaw=90, id="labHatch", width=2.4,
                         height=3.2))
    starts = R.start_positions(world, [spawn, (0, 1, -14), (0, 1, 10), (0, 1, 30), (0, 1, 50)])

    p = R.player(s, spawn, coat=(0.7, 0.35, 0.2, 1))
    R.follow_camera(s, spawn)
    R.minimap_camera(s, spawn)
    h = R.hud(s, "TANK FORT", "Gold coins are worth 50 and gems 70: collect over 1000 points and the north "
                              "gate opens. Keep away from the tanks and the slimes!",
              best=True, score_caption="TREASURE", goals=1)
    points = G.goal(p, h, 0, "Collect over 1000 points of gold and gems", 1001, "Points: {n} / over 1000",
                    counter="drag")
    s.add(G.locked_exit(s, h, (0, 0, 46), [points], title="TREASURE HUNTER!",
                        text="Over 1000 points of gold and gems.", score_counter="drag"))
    G.run_end(p, fell="You fell.", shot="The tanks shot you down.", hurt="The slimes and the hounds wore you down.")
    hint = U.group("TreasureHint", id="treasureHint", parent=h["controlsObj"])
    c = h.band(56)
    pill = U.panel("TreasureHintPill", c, (R.COLUMN_W, 56), color=U.PANEL, id="treasureHintPill", parent=hint,
                   anchor="BL")
    U.label("TreasureHintText", c, (R.COLUMN_W - 12, 50), "Gold 50 · gems 70 · over 1000 points wins the treasure",
            font=14, id="treasureHintText", parent=pill)
    # In the hint's place once the treasure is won (in a layer of its own: the two never show
    # together).
    won = U.layer(U.panel("TreasureWon", c, (R.COLUMN_W, 56), color=[0.08, 0.32, 0.18, 0.95], id="treasureWon",
                          parent=h.root, anchor="BL", active=False), 1)
    U.label("TreasureWonText", c, (R.COLUMN_W - 12, 50), "Treasure won! The north gate is open.", font=15,
            color=U.GOLD, id="treasureWonText", parent=won)
    R.end_panels(s, h, "Level4", win_title="TREASURE HUNTER!", win_text="Over 1000 points of gold and gems.",
                 next_scene="Level5", lose_text="The fort's defenders got you.")
    R.level_menu(s)
    R.fps(s, h)
    R.collider_manager(p, h, starts, "exitGate")
    p.add("PlayerLife", GameOver="gameOver", playerControllUI="controls", **R.health_fields(h))
    S.level4(s)
    return s


# ---------------------------------------------------------------------------------------
# Level5: the Sky Docks


DOCKS = [("A", -40), ("B", -20), ("C", 0), ("D", 20), ("E", 40)]


def level5():
    import carry as C
    s = Scene("Level5", "Sky Docks: five floating docks joined by bridges. Do not step off! Tap the cargo to\n"
                        "lift it and tap it again to put it down on dock E; teleport pads and the dock buttons\n"
                        "move you about (X puts you back at dock A).")
    R.materials(s)
    spawn = (0, 0, -44)
    sky = [0.62, 0.80, 0.96, 1]
    world = s.add(Obj("SkyDocks", id="skyDocks"))
    world.child(P.mesh("SeaBelow", "plane", (0, -60, 0), (60, 1, 60), [0.25, 0.5, 0.75, 1], id="seaBelow"))
    for k, (x, y, z, sz) in enumerate(((-30, -14, -30, 16), (28, -18, -10, 20), (-26, -20, 24, 18),
                                       (32, -12, 36, 14), (0, -24, 8, 24), (-40, -10, 50, 12))):
        world.child(P.mesh(f"Cloud{k}", "sphere", (x, y, z), (sz, sz * 0.3, sz * 0.7), [1, 1, 1, 0.9],
                           id=f"cloud{k}"))
    for k, (name, z) in enumerate(DOCKS):
        d = world.child(Obj(f"Dock{name}", id=f"dock{name}", pos=[0, 0, z]))
        d.child(P.box(f"Dock{name}Deck", (0, -0.3, 0), (16, 0.6, 14), P.WOOD, mat="wood", id=f"dock{name}Deck"))
        d.child(P.mesh(f"Dock{name}Rock", "sphere", (0, -3.5, 0), (15, 6, 13), P.STONE_DARK,
                       id=f"dock{name}Rock"))
        for j, (x, zz) in enumerate(((-7.5, -6.5), (7.5, -6.5), (-7.5, 6.5), (7.5, 6.5))):
            d.child(P.cyl(f"Dock{name}Post{j}", (x, 0.8, zz), 0.4, 1.6, P.WOOD_DARK, id=f"dock{name}Post{j}"))
        d.child(P.box(f"Dock{name}Sign", (-6, 1.5, -6.9), (2.4, 1.2, 0.1), P.YELLOW, id=f"dock{name}Sign"))
        if k < 4:
            b = world.child(Obj(f"Bridge{name}", id=f"bridge{name}", pos=[0, 0, z + 10]))
            b.child(P.box(f"Bridge{name}Deck", (0, -0.15, 0), (4, 0.3, 6.4), P.WOOD_DARK, id=f"bridge{name}Deck"))
            for j, x in enumerate((-2, 2)):
                b.child(P.box(f"Bridge{name}Rail{j}", (x, 0.8, 0), (0.12, 0.12, 6.4), P.WOOD,
                              id=f"bridge{name}Rail{j}"))
            for j, (x0, x1) in enumerate(((-8.5, -2.2), (2.2, 8.5))):
                world.child(P.zone(f"Gap{name}{j}", ((x0 + x1) / 2, 0.5, z + 10), (x1 - x0, 1.5, 6), "DeadZone",
                                   id=f"gap{name}{j}"))
    for j, side in enumerate((-1, 1)):
        world.child(P.zone(f"Edge{j}", (side * 19.25, 0.5, 0), (21.5, 1.5, 100), "DeadZone", id=f"edge{j}"))
    world.child(P.zone("EdgeSouth", (0, 0.5, -48.5), (17, 1.5, 3), "DeadZone", id="edgeSouth"))

    for k, (x, y, z) in enumerate(((-16, 6, -30), (16, 8, 10), (-14, 10, 34))):
        bal = world.child(Obj(f"Balloon{k}", id=f"balloon{k}", pos=[x, y, z]))
        bal.child(P.mesh(f"Envelope{k}", "sphere", (0, 0, 0), (4, 5, 4), [P.RED, P.YELLOW, P.PURPLE][k],
                         id=f"envelope{k}"))
        bal.child(P.box(f"Basket{k}", (0, -3.6, 0), (1.4, 1, 1.4), P.WOOD, id=f"basket{k}"))
        prop = bal.child(Obj(f"Propeller{k}", id=f"propeller{k}", pos=[0, -3.6, -1.0]))
        prop.add("RotatedObjectY", SpeedForChange=360)
        prop.child(P.box(f"PropBlade{k}", (0, 0, 0), (0.1, 1.8, 0.2), P.DARK, id=f"propBlade{k}"))
    for k, (x, y, z) in enumerate(((22, -4, -36), (-24, -6, 4), (24, -2, 26))):
        isle = world.child(Obj(f"FloatingIsle{k}", id=f"floatingIsle{k}", pos=[x, y, z]))
        isle.add("RotateObjects", SpeedForChange=12)
        isle.child(P.mesh(f"IsleRock{k}", "sphere", (0, -1.5, 0), (7, 4, 6), P.STONE, id=f"isleRock{k}"))
        isle.child(P.mesh(f"IsleTop{k}", "sphere", (0, 0, 0), (6.5, 1.2, 5.5), P.GRASS, id=f"isleTop{k}"))
        isle.child(P.tree(f"IsleTree{k}", (1, 0, 0.5), 4, id=f"isleTree{k}"))
    for k, (x, z) in enumerate(((-5, -36), (5.5, -42), (-3, -45))):
        b = world.child(Obj(f"BeachBall{k}", id=f"beachBall{k}", pos=[x, 0.5, z]))
        b.add("Ball")
        b.add("SphereCollider", radius=0.5)
        b.child(P.ball(f"BallSkin{k}", (0, 0, 0), 1, [P.RED, P.CYAN, P.YELLOW][k], id=f"ballSkin{k}"))

    markers = R.start_positions(world, [(0, 1, z - 2) for _, z in DOCKS], prefix="dockStart")
    world.child(P.pad("PadToC", (5, 0, -37), "GotoPH3", P.CYAN, 2.2, id="padToC"))
    world.child(P.pad("PadToB", (-5, 0, 3), "GotoPH2", P.CYAN, 2.2, id="padToB"))
    world.child(P.pad("PadToD", (5, 0, -17), "GotoPH4", P.CYAN, 2.2, id="padToD"))
    world.child(P.pad("PadToE", (-5, 0, 23), "GotoPH5", P.CYAN, 2.2, id="padToE"))
    world.child(P.pad("TimeMachine", (5, 0, 43), "TimeMachine", P.PURPLE, 2.4, id="timeMachine"))
    world.child(P.pad("SteamVentB", (4.5, 0, -23), "Damage", [0.9, 0.9, 0.9, 0.8], 2.2, id="steamVentB"))
    world.child(P.pad("SteamVentC", (-4.5, 0, -3), "Damage", [0.9, 0.9, 0.9, 0.8], 2.2, id="steamVentC"))
    world.child(P.pad("RepairPad", (-5, 0, 16), "Health", [0.4, 0.9, 0.6, 1], 2.6, id="repairPad"))
    beacon = world.child(Obj("SkyBeacon", id="skyBeacon", pos=[6, 0, 3]))
    beacon.add("Animator")
    beacon.child(P.cyl("BeaconMast", (0, 1.8, 0), 0.3, 3.6, P.METAL_DARK, id="beaconMast"))
    beacon.child(P.ball("BeaconLamp", (0, 3.9, 0), 0.9, P.CYAN, mat="glow", id="beaconLamp"))
    world.child(P.zone("BeaconZone", (6, 1, 3), (5, 2, 5), "HighLightObjZone", id="beaconZone"))
    world.child(P.portal("LabLift", (-6, 0, 24), "GotolabL5", P.PURPLE, yaw=90, id="labLift", width=2.4,
                         height=3.2))
    world.child(Obj("DockEngine", id="dockEngine", pos=[0, 0, 47]).add("Animator"))
    world.child(Obj("DockEngine2", id="dockEngine2", pos=[0, 0, 47]).add("Animator"))
    world.child(P.portal("CargoPortal", (5, 0, 47), None, P.CYAN, id="cargoPortal", active=False))
    world.child(P.zone("CargoExit", (5, 1, 47), (3, 2, 3), "Untagged", id="cargoExit", active=False))

    p = R.player(s, spawn, coat=(0.55, 0.3, 0.65, 1))
    cam = R.follow_camera(s, spawn)
    cam.components[0]["backgroundColor"] = sky
    R.minimap_camera(s, spawn)
    h = R.hud(s, "SKY DOCKS", "Walk up to each piece of cargo and tap it to lift it; tap it again at the stand "
                              "on dock E to set it down. All seven there open the gate. Do not step off!", goals=1)
    R.end_panels(s, h, "Level5", win_title="CARGO MASTER", next_scene="PhysicsLab",
                 lose_text="You stepped off into the clouds.")
    G.run_end(p, fell="You stepped off the docks into the clouds.", hurt="The steam vents wore you down.")
    R.level_menu(s)
    R.fps(s, h)
    R.tap_detector(s)
    R.collider_manager(p, h, markers, "skyBeacon")
    p.add("HealthSystem", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="cargoPortal", **R.health_fields(h))
    spawner = s.add(Obj("DockMaster", id="dockMaster"))
    spawner.add("PlayerSpawner", StartPosition="dockStart1", StartPositionL1="dockStart1",
                StartPositionL2="dockStart2", StartPositionL3="dockStart3", StartPositionL4="dockStart4",
                StartPositionL5="dockStart5", Player="player")
    for k, (name, _) in enumerate(DOCKS):
        R.tile_button(h, f"DockButton{name}", [2, 1, 0, 2, 1][k], [1, 1, 1, 0, 0][k], f"GO TO DOCK {name}",
                      [U.bind("dockMaster", "PlayerSpawner", f"GotoL{k + 1}")], font=15, id=f"dockButton{name}")

    slots = list(range(8, 15))
    spots = [(-4, 0, -40), (4, 0, -22), (-5, 0, -17), (3, 0, 2), (-4, 0, 6), (4, 0, 18), (-3, 0, 24)]
    names = ["weather vane", "signal flag", "kite", "spyglass", "rope coil", "lantern", "map tube"]
    hint = G.far_hint(h)
    fields = C.pick_item_slots(s, h, slots, spots, names, title="CARGO FOR DOCK E", reach=G.REACH, far_hint=hint.id)
    G.unshown_line(h, "dropScoreLine")
    stand = C.drop_point(s, (4, 0, 38), h, world, "PickItemScoreL5",
                         dict(score="dropScoreLine", highScore="bestValue", win="win", missininfo="objective",
                              DropArrowhead="dropArrow", Engine="dockEngine", Engine2="dockEngine2",
                              portal="cargoPortal", LevelExitZone="cargoExit"))
    G.shelf(stand, [f"PickableObject{n}" for n in slots])
    R.badge(h, "ON DOCK E", "dropScoreValue", 0, 0)
    docked = G.goal(s.find("dropZone"), h, 0, "Set the seven pieces of cargo down on dock E", 7,
                    "Cargo on dock E: {n} / {required}", zoneTags=[f"PickableObject{n}" for n in slots],
                    countLabel="dropScoreValue")
    s.add(G.locked_exit(s, h, (0, 0, 46), [docked], title="CARGO MASTER", text="Every crate is on dock E."))
    p.add("PickItem", playerRightHand="rightHand", RightHandTerget="frontHold", dropofpoint="dropSpot", **fields)
    S.level5(s)
    return s
