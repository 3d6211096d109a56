"""The Physics Lab (the last level of the unlock chain) and the four side labs, reached from
the levels' purple doors."""

import math

import carry as C
import goals as G
import props as P
import rig as R
import solids as S
import ui as U
from kit import Obj, Scene
from levels import npc, village_trees


def lab_room(world, x0, z0, x1, z1, prefix="lab", wall_color=(0.78, 0.82, 0.88, 1), gap=4, stripe=P.YELLOW):
    """A lab hall: a tiled floor, walls with a coloured band, a gap in the north and south
    walls, and corner pillars."""
    world.child(P.ground(prefix.title() + "Floor", x0, z0, x1, z1, "labFloor", tile=10, id=prefix + "Floor"))
    wc = list(wall_color)
    for k, (a, b) in enumerate((((x0, z0), (x0, z1)), ((x1, z0), (x1, z1)), ((x0, z1), (-gap, z1)),
                                ((gap, z1), (x1, z1)), ((x0, z0), (-gap, z0)), ((gap, z0), (x1, z0)))):
        world.child(P.wall(f"{prefix.title()}Wall{k}", a, b, height=3, thick=0.8, color=wc, id=f"{prefix}Wall{k}"))
        band = P.wall(f"{prefix.title()}Band{k}", a, b, height=0.4, thick=0.9, color=stripe, id=f"{prefix}Band{k}")
        band.pos[1] = 2.4
        world.child(band)
    for k, (x, z) in enumerate(((x0, z0), (x1, z0), (x0, z1), (x1, z1))):
        world.child(P.cyl(f"{prefix.title()}Pillar{k}", (x, 2, z), 1.6, 4, P.METAL_DARK, id=f"{prefix}Pillar{k}"))


def wall_art(world, prefix, spots):
    """Framed pictures on the walls: (x, z, yaw, picture)."""
    for k, (x, z, yaw, pic) in enumerate(spots):
        frame = world.child(Obj(f"{prefix.title()}Art{k}", id=f"{prefix}Art{k}", pos=[x, 0, z], rot=[0, yaw, 0]))
        frame.child(P.box(f"{prefix.title()}Frame{k}", (0, 1.7, 0), (3.4, 2.1, 0.1), P.WOOD_DARK,
                          id=f"{prefix}Frame{k}"))
        frame.child(P.box(f"{prefix.title()}Canvas{k}", (0, 1.7, -0.07), (3.0, 1.7, 0.05), [1, 1, 1, 1],
                          mat=pic, id=f"{prefix}Canvas{k}"))


def lab_materials(s, floor=(1, 1, 1, 1)):
    R.materials(s, [("labFloor", list(floor), "textures/lab_floor.png"),
                    ("metal", [1, 1, 1, 1], "textures/metal.png"),
                    ("posterDino", [1, 1, 1, 1], "textures/video_dino.png", "unlit"),
                    ("posterBoat", [1, 1, 1, 1], "textures/video_boat.png", "unlit"),
                    ("posterTemple", [1, 1, 1, 1], "textures/video_temple.png", "unlit"),
                    ("posterElephant", [1, 1, 1, 1], "textures/video_elephant.png", "unlit")])


# ---------------------------------------------------------------------------------------
# PhysicsLab: strafe, push the probe into the reactor before the timer runs out.


def physics_lab():
    s = Scene("PhysicsLab", "The Physics Lab, the last level: you walk without turning (arrow keys slide you),\n"
                            "and the probe in front of you moves with you. Guide it into the reactor's field\n"
                            "before the timer runs out.")
    lab_materials(s, floor=(0.85, 0.92, 1.0, 1))
    spawn = (0, 0, -34)
    world = s.add(Obj("Lab", id="lab"))
    lab_room(world, -20, -40, 20, 40, stripe=P.CYAN)
    for k, (x0, z0, x1, z1) in enumerate(((-20, -40, -17, 40), (17, -40, 20, 40))):
        world.child(P.strip(f"HazardEdge{k}", x0, z0, x1, z1, color=[0.25, 0.28, 0.35, 1], id=f"hazardEdge{k}",
                            y=0.025))
    world.child(P.strip("Guideline", -1.5, -40, 1.5, 40, color=[0.95, 0.75, 0.2, 1], id="guideline", y=0.03))
    belt = world.child(P.box("ConveyorBelt", (-12, 0.6, 0), (3, 0.2, 30), mat="metal", id="conveyorBelt"))
    belt.add("scrollUV", ScrollX=0, ScrollY=0.4)
    for k, z in enumerate((-14, -4, 6, 14)):
        world.child(P.box(f"BeltCrate{k}", (-12, 1.2, z), (1, 1, 1), mat="crate", id=f"beltCrate{k}"))
    gyro = world.child(Obj("Gyroscope", id="gyroscope", pos=[12, 3.5, -14]))
    gyro.child(P.cyl("GyroStand", (0, -2.2, 0), 1.2, 2.6, P.METAL_DARK, id="gyroStand"))
    outer = gyro.child(Obj("OuterRing", id="outerRing"))
    outer.add("RotatedObjectX", SpeedForChange=40)
    inner = outer.child(Obj("MiddleRing", id="middleRing"))
    inner.add("RotatedObjectY", SpeedForChange=70)
    core = inner.child(Obj("InnerRing", id="innerRing"))
    core.add("RotatedObjectZ", SpeedForChange=110)
    for k, (o, d, c) in enumerate(((outer, 3.2, P.CYAN), (inner, 2.4, P.YELLOW), (core, 1.6, P.RED))):
        for j in range(8):
            a = j * math.pi / 4
            o.child(P.ball(f"Ring{k}Bead{j}", (math.cos(a) * d / 2, math.sin(a) * d / 2, 0), 0.35, c, mat="glow",
                           id=f"gyroBead{k}_{j}"))
    cradle = world.child(Obj("NewtonsCradle", id="newtonsCradle", pos=[12, 0, 8]))
    cradle.child(P.box("CradleBeam", (0, 3, 0), (4.6, 0.2, 0.2), P.METAL, id="cradleBeam"))
    for k in range(5):
        ball = cradle.child(Obj(f"CradleBall{k}", id=f"cradleBall{k}", pos=[-1.6 + k * 0.8, 1.2, 0]))
        ball.add("Ball")
        ball.child(P.ball(f"CradleSteel{k}", (0, 0, 0), 0.78, P.METAL, id=f"cradleSteel{k}"))
        ball.child(P.box(f"CradleString{k}", (0, 0.9, 0), (0.03, 1.8, 0.03), P.DARK, id=f"cradleString{k}"))
    # Clear of the probe's ways to the power cells: the benches are solid.
    for k, (x, z) in enumerate(((-4, -25), (6, -20), (-5, 20), (7, 24))):
        world.child(P.box(f"Bench{k}", (x, 0.5, z), (3, 1, 1.2), P.METAL, mat="metal", id=f"labBench{k}"))
        world.child(P.ball(f"Flask{k}", (x, 1.3, z), 0.5, [0.4, 0.9, 0.6, 0.8], mat="glow", id=f"flask{k}"))

    reactor = world.child(Obj("Reactor", id="reactor", pos=[0, 0, 32]))
    field = reactor.child(Obj("ReactorField", id="reactorField", tag="Damage", pos=[0, 1.5, 0]))
    field.add("BoxCollider", size=[6, 3, 4], isTrigger=True)
    reactor.child(P.cyl("ReactorBase", (0, 0.3, 0), 7, 0.6, P.METAL_DARK, id="reactorBase"))
    reactor.child(P.ball("ReactorCore", (0, 2.2, 0), 2.2, [0.5, 0.9, 1.0, 0.9], mat="glow", id="reactorCore"))
    halo = reactor.child(Obj("ReactorHalo", id="reactorHalo", pos=[0, 2.2, 0]))
    halo.add("RotateObjects", SpeedForChange=60)
    for j in range(6):
        a = j * math.pi / 3
        halo.child(P.box(f"HaloFin{j}", (math.sin(a) * 2.6, 0, math.cos(a) * 2.6), (0.3, 1.6, 0.3), P.CYAN,
                         mat="glow", id=f"haloFin{j}"))

    # Three power cells off the guideline charge the probe; the reactor takes it charged only.
    cells = world.child(Obj("PowerCells", id="powerCells"))
    for k, (x, z) in enumerate(((-8, -16), (8, 0), (-7, 14))):
        cell = cells.child(Obj(f"PowerCell{k + 1}", id=f"powerCell{k + 1}", tag="PowerCell", pos=[x, 1, z]))
        cell.add("BoxCollider", size=[2, 2, 2], isTrigger=True)
        cell.add("RotateObjects", SpeedForChange=90)
        cell.child(P.box(f"PowerCellCore{k + 1}", (0, 0, 0), (0.9, 1.4, 0.9), P.GREEN, mat="glow",
                         id=f"powerCellCore{k + 1}"))
        cell.child(P.ring(f"PowerCellRing{k + 1}", (0, -0.95, 0), 2.4, P.GREEN, id=f"powerCellRing{k + 1}"))
    probe = world.child(Obj("Probe", id="probe", tag="Probe", pos=[0, 1, spawn[2] + 5]))
    probe.add("BoxCollider", size=[1.6, 1.6, 1.6])
    probe.add("LevelLockUnlock", speed=5)
    probe.child(P.box("ProbeCart", (0, -0.55, 0), (1.6, 0.5, 1.8), P.METAL, mat="metal", id="probeCart"))
    probe.child(P.ball("ProbeOrb", (0, 0.25, 0), 1.1, P.YELLOW, mat="glow", id="probeOrb"))
    for k, (x, z) in enumerate(((-0.8, 0.7), (0.8, 0.7), (-0.8, -0.7), (0.8, -0.7))):
        w = probe.child(Obj(f"ProbeWheel{k}", id=f"probeWheel{k}", pos=[x, -0.8, z], rot=[0, 90, 0]))
        w.add("WheelRotation")
        w.child(P.cyl(f"ProbeTyre{k}", (0, 0, 0), 0.5, 0.2, P.DARK, rot=[90, 0, 0], id=f"probeTyre{k}"))

    R.player(s, spawn, locomotion="strafe", coat=(0.9, 0.9, 0.95, 1))
    R.follow_camera(s, spawn)
    h = R.hud(s, "PHYSICS LAB", "The probe rolls with you. Steer it through the three green power cells, "
                                "then into the reactor at the far end before the timer runs out!", max_health=90,
              prefix="Timer: ", score=False, best=False, menu=False, health_caption="TIME LEFT",
              hint="Arrow keys or WASD (or the stick): slide; you never turn  ·  push the probe", goals=1)
    charged = G.goal(probe, h, 0, "Steer the probe through the three power cells", 3,
                     "Power cells charged: {n} / {required}", touchTag="PowerCell", hideTouched=True)
    G.locked_reactor(reactor, h, [charged], "reactorField", "LAB COMPLETE", "The reactor hums with power.")
    R.tile_button(h, "RestartButton", 1, 0, "RESTART", [U.bind("labCommands", "SceneManaging", "ChangeScene", 7)],
                  color=U.SLATE, font=17, id="restartButton")
    R.tile_button(h, "LevelsButton", 0, 0, "LEVELS",
                  [U.bind("labCommands", "SceneManaging", "ChangeToScene", "LevelSelectScene")], color=U.SLATE,
                  font=17, id="levelsButton")
    cmds = s.add(Obj("LabCommands", id="labCommands"))
    cmds.add("SceneManaging")
    R.fps(s, h)
    G.out_of_time_panel(h, "labClock", "PhysicsLab", "The reactor cooled down before the probe arrived.")
    clock = s.add(Obj("LabClock", id="labClock"))
    clock.add("TimeControler", lose="losePanel", **R.health_fields(h, max_health=90))
    G.run_end(clock, fell="", shot="", hurt="", panel="losePanel", text="loseText", delay=0)
    S.physics_lab(s)
    return s


# ---------------------------------------------------------------------------------------
# Lab_level2: the Chrono Gallery (environment sets and the close-up cameras)


def countdown_card(s, h, id, caption, seconds, kind="Timer", lose=None):
    """A card in the band above the stick with a bar that runs down by itself, one unit a
    second. A Timer (the gallery's hourglass) stops at the last grain and nothing happens:
    its own text ("Health: N") would say otherwise, so that label stays hidden. A
    TimeControler shows "Timer: N" and shows `lose` when it runs out."""
    c = h.band(56)
    card = U.panel(id.title() + "Card", c, (R.COLUMN_W, 56), id=id + "Card", parent=h.root, anchor="BL")
    shown = kind != "Timer"
    # A shown count takes the right of the caption's line.
    U.label(id.title() + "Caption", (c[0] - 55 if shown else c[0], c[1] + 12),
            (170 if shown else R.COLUMN_W - 20, 22), caption, font=12, color=U.GOLD, id=id + "Caption",
            parent=card, align="left" if shown else "center")
    U.label(id.title() + "Text", (c[0] + 85 if shown else c[0] + 80, c[1] + 12), (100 if shown else 120, 22), "",
            font=13, id=id + "Text", parent=card,
            active=shown, align="right" if shown else "center")
    frame = U.panel(id.title() + "Frame", (c[0], c[1] - 12), (R.COLUMN_W - 20, 18), color=[0.02, 0.03, 0.05, 1],
                    id=id + "Frame", parent=card, mask=True)
    U.panel(id.title() + "Sand", (c[0], c[1] - 12), (R.COLUMN_W - 26, 12), color=[0.95, 0.8, 0.4, 1],
            id=id + "Sand", parent=frame)
    clock = s.add(Obj(id[0].upper() + id[1:], id=id))
    fields = dict(lose=lose) if lose else {}
    clock.add(kind, maxHealth=seconds, healthTransform=id + "Sand", healthText=id + "Text", visualHealth=id + "Sand",
              cooldown=1, **fields)
    return clock


def lab_level2():
    s = Scene("Lab_level2", "The Chrono Gallery: walk through the time arch and the room around you changes age.\n"
                            "Collect the relics for the curator; the time machine pad sends you back to the start,\n"
                            "the blue doors lead back to the levels.")
    lab_materials(s, floor=(0.92, 0.85, 1.0, 1))
    spawn = (0, 0, -30)
    R.virtual_camera_rig(s, spawn)
    world = s.add(Obj("Gallery", id="gallery"))
    lab_room(world, -24, -36, 24, 36, prefix="gallery", wall_color=(0.85, 0.78, 0.9, 1), stripe=P.PURPLE)
    wall_art(world, "gallery", [(-23.4, -20, -90, "posterDino"), (23.4, -20, 90, "posterTemple"),
                                (-23.4, 6, -90, "posterBoat"), (23.4, 6, 90, "posterElephant")])
    arch = world.child(P.portal("TimeArch", (0, 0, 0), "LevelChangeZone", P.PURPLE, id="timeArch", width=4,
                                height=4.5))
    arch.children[-1].add("RotatedObjectZ", SpeedForChange=45)
    world.child(P.pad("TimeMachine", (-14, 0, -28), "TimeMachine", P.PURPLE, 3, id="timeMachine"))
    world.child(P.portal("DoorToLevel2", (0, 0, 36), "LevelChangeZone2", P.CYAN, id="doorToLevel2"))
    world.child(P.portal("DoorToLevel1", (-24, 0, 20), "LevelChangeZone1", P.CYAN, yaw=90, id="doorToLevel1"))
    world.child(P.pad("TimeRift", (14, 0, -10), "Damage", P.RED, 2.6, id="timeRift"))
    world.child(P.pad("MendingLight", (-14, 0, 10), "Health", [0.4, 0.9, 0.6, 1], 2.6, id="mendingLight"))

    def env(name, id, active, props):
        g = world.child(Obj(name, id=id, active=active))
        for o in props:
            g.child(o)
        return g

    env("StoneAge", "env1", True, [
        P.rock("Menhir0", (-18, 0, -20), 2.5, id="menhir0"), P.rock("Menhir1", (18, 0, -22), 2.2, id="menhir1"),
        P.box("Standing0", (-18, 2, 24), (1.2, 4, 1.2), P.STONE, id="standing0"),
        P.box("Standing1", (18, 2, 24), (1.2, 4, 1.2), P.STONE, id="standing1"),
        P.ball("Campfire", (18, 0.5, 0), 1.2, P.ORANGE, mat="glow", id="stoneCampfire"),
        P.tree("OldTree", (-18, 0, -2), 6, id="oldTree")])
    env("FutureCity", "env2", False, [
        P.cyl("NeonTower0", (-18, 4, -20), 1.6, 8, P.CYAN, mat="glow", id="neonTower0"),
        P.cyl("NeonTower1", (18, 3, -22), 1.4, 6, P.PURPLE, mat="glow", id="neonTower1"),
        P.box("HoverCar", (18, 2.5, 2), (3, 0.8, 1.6), P.RED, id="hoverCar"),
        P.ball("Holo", (-18, 3, 24), 2.5, [0.5, 0.9, 1, 0.6], mat="glow", id="holo")])
    env("CastleTimes", "env3", False, [
        P.cyl("Keep", (-18, 4, -20), 5, 8, P.STONE, mat="stone", id="keep"),
        P.box("BannerWall", (18, 2, -20), (1, 4, 6), P.RED, id="bannerWall")])
    env("DeepSea", "env4", False, [
        P.ball("Bubble0", (-18, 3, -20), 2, [0.6, 0.85, 1, 0.6], mat="glow", id="bubble0"),
        P.ball("Bubble1", (18, 5, 10), 3, [0.6, 0.85, 1, 0.6], mat="glow", id="bubble1")])
    env("StarVoyage", "env5", False, [
        P.ball("Planet", (-18, 5, -20), 5, [0.9, 0.6, 0.3, 1], id="planet"),
        P.ball("Moon", (18, 6, 10), 2, P.WHITE, id="moon")])
    env("TheEnd", "envGameOver", False, [
        P.cyl("EndPodium", (0, 0.5, 20), 4, 1, P.YELLOW, id="endPodium")])

    world.child(npc("CuratorChronos", "curator", (8, 0, -24), -90, [0.35, 0.25, 0.55, 1],
                              hat=[0.9, 0.8, 0.3, 1]))
    starts = R.start_positions(world, [(0, 1, -24), (0, 1, -10), (0, 1, 10), (0, 1, 20), (0, 1, 30)])

    p = R.player(s, spawn, coat=(0.2, 0.6, 0.6, 1))
    R.minimap_camera(s, spawn)
    h = R.hud(s, "CHRONO GALLERY", "Walk through the time arch to change the gallery's age. Bring the seven "
                                   "relics to the curator's stand: the golden gate behind you opens.", score=False,
              best=False, goals=1)
    R.end_panels(s, h, "Lab_level2")
    R.level_menu(s, minimap="minimapCam")
    R.fps(s, h)
    R.tap_detector(s)
    R.collider_manager(p, h, starts, "exitGateStandIn")
    world.child(Obj("ExitGateStandIn", id="exitGateStandIn").add("Animator"))
    p.add("PlayerLife", GameOver="gameOver", playerControllUI="controls", **R.health_fields(h))
    G.run_end(p, fell="You fell.", hurt="The time rift wore you down.")
    countdown_card(s, h, "hourglass", "THE GALLERY'S HOURGLASS", 90)
    back = U.button("TpsButton", U.at("B", 0, R.BOTTOM + U.TARGET / 2), (260, U.TARGET), "BACK TO ME",
                    [U.bind("player", "CharacterManager", "switchTPSCamera")], color=U.GOLD, text_color=U.DARK,
                    id="tpsButton", parent=h.root, anchor="B")
    U.layer(back, U.LAYER_MODAL)
    p.add("CharacterManager", virtualCamera="vcam", CharacterFaceTarget="curatorFace",
          PlayerFollowCameraTarget="camTarget", playerfaceTarget="playerFace", TPSBtn="tpsButton", MCB="controls",
          Env1="env1", Env2="env2", Env3="env3", Env4="env4", Env5="env5", EnvGameOver="envGameOver")
    R.tile_button(h, "LookCurator", 1, 0, "CURATOR", [U.bind("player", "CharacterManager", "switchCameraTarget")],
                  color=U.PLUM, id="lookCurator")
    R.tile_button(h, "LookMe", 0, 0, "MY FACE", [U.bind("player", "CharacterManager", "switchPlayerCameraTarget")],
                  color=U.PLUM, id="lookMe")
    slots = list(range(15, 22))
    spots = [(-18, 0, -12), (18, 0, -30), (-10, 0, 14), (16, 0, 18), (-20, 0, 30), (10, 0, 30), (20, 0, -4)]
    names = ["flint axe", "clay tablet", "iron key", "pocket watch", "silver coin", "glass lens", "data chip"]
    fields = C.pick_item_slots(s, h, slots, spots, names, title="RELICS FOR THE CURATOR", drop_tile=(0, 1),
                               reach=G.REACH, far_hint=G.far_hint(h).id)
    stand = C.drop_point(s, (8, 0, -18), h, world)
    G.shelf(stand, [f"PickableObject{n}" for n in slots])
    relics = G.goal(G.delivery_zone(stand), h, 0, "Bring the seven relics to the curator's stand", 7,
                    "Relics on the stand: {n} / {required}", zoneTags=[f"PickableObject{n}" for n in slots])
    s.add(G.locked_exit(s, h, (0, 0, -34), [relics], title="GALLERY COMPLETE", text="The curator has every relic.",
                        to_tag="GotolabL3"))
    p.add("PickItem", playerRightHand="rightHand", RightHandTerget="frontHold", dropofpoint="dropSpot", **fields)
    S.lab_level2(s)
    return s


# ---------------------------------------------------------------------------------------
# Lab_level3: the Warehouse (teleport keys, button carrying)


def lab_level3():
    s = Scene("Lab_level3", "The Warehouse: parcels wait in five bays. Walk up to a parcel and press its PICK UP\n"
                            "button (press again to put it down at the loading dock), tap the boxes to carry them,\n"
                            "and use T, M or the BAY buttons to jump between bays.")
    lab_materials(s, floor=(0.95, 0.92, 0.85, 1))
    spawn = (0, 0, -32)
    world = s.add(Obj("Warehouse", id="warehouse"))
    lab_room(world, -26, -38, 26, 38, prefix="warehouse", wall_color=(0.7, 0.62, 0.5, 1), stripe=P.ORANGE)
    world.child(P.strip("Lane", -1.5, -38, 1.5, 38, color=[0.95, 0.8, 0.2, 1], id="lane", y=0.03))
    for k, x in enumerate((-18, -9, 9, 18)):
        for j, z in enumerate((-20, 0, 20)):
            rack = world.child(Obj(f"Rack{k}{j}", id=f"rack{k}_{j}", pos=[x, 0, z]))
            for lvl in range(3):
                rack.child(P.box(f"Shelf{k}{j}{lvl}", (0, 0.8 + lvl * 1.4, 0), (3, 0.15, 6), P.METAL_DARK,
                                 id=f"shelf{k}_{j}_{lvl}"))
                rack.child(P.box(f"Stock{k}{j}{lvl}", (0, 1.3 + lvl * 1.4, (lvl - 1) * 1.6), (1.6, 0.9, 1.4),
                                 mat="crate", id=f"stock{k}_{j}_{lvl}"))
    fork = world.child(Obj("Forklift", id="forklift", pos=[-4, 0.6, -22], rot=[0, 30, 0]))
    fork.child(P.box("ForkBody", (0, 0.4, 0), (1.8, 1.2, 2.6), P.YELLOW, id="forkBody"))
    fork.child(P.box("ForkMast", (0, 1.6, 1.4), (1.4, 2.6, 0.2), P.DARK, id="forkMast"))
    for k, (x, z) in enumerate(((-0.9, 0.8), (0.9, 0.8), (-0.9, -0.8), (0.9, -0.8))):
        w = fork.child(Obj(f"ForkWheel{k}", id=f"forkWheel{k}", pos=[x, -0.2, z], rot=[0, 90, 0]))
        w.add("WheelRotation")
        w.child(P.cyl(f"ForkTyre{k}", (0, 0, 0), 0.8, 0.3, P.DARK, rot=[90, 0, 0], id=f"forkTyre{k}"))
    bays = [(-22, -28), (22, -28), (-22, 30), (22, 30), (0, 30)]
    markers = R.start_positions(world, [(x, 1, z) for x, z in bays], prefix="bay")
    for k, (x, z) in enumerate(bays):
        world.child(P.ring(f"BayMark{k + 1}", (x, 0.04, z), 3, P.CYAN, id=f"bayMark{k + 1}"))
    world.child(P.portal("DoorToLevel3", (0, 0, 38), "LevelChangeZone3", P.CYAN, id="doorToLevel3"))
    world.child(P.portal("ChronoDoor", (26, 0, 0), "LevelChangeZone", P.PURPLE, yaw=90, id="chronoDoor",
                         width=2.4, height=3.2))
    world.child(P.pad("SpillPad", (6, 0, -8), "Damage", [0.6, 0.3, 0.7, 1], 2.4, id="spillPad"))
    world.child(P.pad("BreakRoom", (-6, 0, 8), "Health", [0.4, 0.9, 0.6, 1], 2.4, id="breakRoom"))

    p = R.player(s, spawn, coat=(0.85, 0.55, 0.2, 1))
    R.follow_camera(s, spawn)
    R.minimap_camera(s, spawn)
    h = R.hud(s, "THE WAREHOUSE", "Parcels: walk up, PICK UP, press again at the dock. Boxes: tap, then DROP "
                                  "at the dock. All on the dock open the golden gate by the south wall.", goals=1)
    R.end_panels(s, h, "Lab_level3")
    R.level_menu(s)
    R.fps(s, h)
    R.tap_detector(s)
    R.collider_manager(p, h, markers + [markers[0]], "forklift")
    fork.add("Animator")
    p.add("HealthSystem", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="chronoDoor", **R.health_fields(h))
    G.run_end(p, fell="You fell.", hurt="The spill wore you down.")
    tele = s.add(Obj("Teleporter", id="teleporter"))
    tele.add("SpawnManager", StartPosition="bay1", TargetPointL1="bay1", TargetPointL2="bay2", TargetPointL3="bay3",
             TargetPointL4="bay4", TargetPointL5="bay5", Player="player")
    for k in range(5):
        R.tile_button(h, f"BayButton{k + 1}", [2, 1, 0, 1, 0][k], [1, 1, 1, 0, 0][k], f"JUMP TO BAY {k + 1}",
                      [U.bind("teleporter", "SpawnManager", f"gotolevel{k + 1}")], font=15, id=f"bayButton{k + 1}")

    # Parcels for the five button slots (ObjectPickup), by the bays.
    parcel_fields = {}
    for k, (x, z) in enumerate(bays):
        n = k + 1
        world.child(C.carriable(f"Parcel{n}", f"parcel{n}", (x + 3, 0, z + 2), f"PickableObject{n}",
                                look="crate", size=0.9))
        # One parcel is in reach at a time: their buttons share a tile.
        R.tile_button(h, f"PickUpParcel{n}", 2, 0, f"PARCEL {n}", [U.bind("player", "ObjectPickup",
                                                                           f"PickUpObject{n}")],
                      color=U.CORAL, id=f"pickUpParcel{n}", active=False)
        parcel_fields[f"PickupObj{n}"] = f"parcel{n}"
        parcel_fields[f"pickUpbtn{n}"] = f"pickUpParcel{n}"
    dock = C.drop_point(s, (0, 0, -18), h, world)
    p.add("ObjectPickup", playerRightHand="rightHand", dropofpoint="dropSpot", **parcel_fields)
    slots = list(range(22, 29))
    spots = [(-14, 0, -30), (14, 0, -30), (-13, 0, -10), (13, 0, 10), (-13, 0, 24), (13, 0, 26), (4, 0, 20)]
    names = ["toolbox", "paint pot", "lamp shade", "gear box", "fuse", "spring coil", "valve"]
    fields = C.pick_item_slots(s, h, slots, spots, names, title="BOXES FOR THE DOCK", drop_tile=(0, 2),
                               reach=G.REACH, far_hint=G.far_hint(h).id)
    G.shelf(dock, [f"PickableObject{n}" for n in list(range(1, 6)) + slots], columns=4)
    # One line on the card: the column has no room for two above the stick.
    loaded = G.goal(G.delivery_zone(dock), h, 0, "Bring the five parcels and the seven boxes to the loading dock",
                    12, "Parcels and boxes on the dock: {n} / {required}",
                    zoneTags=[f"PickableObject{n}" for n in list(range(1, 6)) + slots])
    s.add(G.locked_exit(s, h, (0, 0, -36), [loaded], title="WAREHOUSE CLEARED",
                        text="Every parcel and box is on the dock.", to_tag="GotolabL4"))
    p.add("PickItem", playerRightHand="rightHand", RightHandTerget="frontHold", dropofpoint="dropSpot", **fields)
    S.lab_level3(s)
    return s


# ---------------------------------------------------------------------------------------
# Lab_level4: the River Crossing (waypoint hops, carry-all)


STONES = [-8, -2, 2.5, 7, 11.5, 16, 21]


def lab_level4():
    s = Scene("Lab_level4", "The River Crossing: the icy river is deadly, but the stepping stones are safe. Press\n"
                            "Space (or HOP) to hop from stone to stone; gather the driftwood and the baskets.")
    R.materials(s, [("water", [1, 1, 1, 0.92], "textures/water.png")])
    spawn = (0, 0, -8)
    R.sun_and_sky(s)
    world = s.add(Obj("RiverValley", id="riverValley"))
    world.child(P.ground("SouthBank", -40, -40, 40, 0, "grass", id="southBank"))
    world.child(P.ground("NorthBank", -40, 20, 40, 60, "grass", id="northBank"))
    river = world.child(P.mesh("River", "plane", (0, -0.1, 10), (8, 1, 2), mat="water", id="river"))
    river.add("scrollUV", ScrollX=0.08, ScrollY=0.0)
    for k, z in enumerate(STONES):
        if 0 < z < 20:
            world.child(P.mesh(f"Stone{k}", "cylinder", (0, 0.05, z), (2.2, 0.15, 2.2), P.STONE, id=f"stoneTop{k}"))
    marks = world.child(Obj("Waypoints", id="waypoints"))
    for k, z in enumerate(STONES):
        marks.child(Obj(f"Waypoint{k}", id=f"waypoint{k}", pos=[0, 1, z]))
    # The icy water between the stones.
    for k, (z0, z1) in enumerate(((0, 1.2), (3.8, 5.7), (8.3, 10.2), (12.8, 14.7), (17.3, 20))):
        world.child(P.zone(f"IcyWater{k}", (0, 0.6, (z0 + z1) / 2), (80, 1.2, z1 - z0), "DeadZone",
                           id=f"icyWater{k}"))
    village_trees(world, [(-30, -30), (-20, -18), (24, -26), (32, -10), (-30, 34), (-12, 44), (20, 40), (34, 30)],
                  "bankTree")
    world.child(P.house("FisherHut", (14, 0, 34), 6, 5, 3.2, roof=P.ROOF_BLUE, yaw=180, id="fisherHut"))
    world.child(P.portal("DoorToLevel4", (0, 0, 50), "LevelChangeZone4", P.CYAN, id="doorToLevel4"))
    world.child(P.pad("Bonfire", (-8, 0, 30), "Health", P.ORANGE, 2.6, id="bonfire"))
    starts = R.start_positions(world, [(0, 1, -8), (0, 1, 24), (0, 1, 30), (0, 1, 40), (0, 1, 46)])

    logs = world.child(Obj("Driftwood", id="driftwood"))
    for k, (x, z) in enumerate(((-10, -14), (-6, -24), (9, -18), (14, -6))):
        log = logs.child(Obj(f"Log{k + 1}", id=f"log{k + 1}", tag="PickableObject", pos=[x, 0.35, z],
                             rot=[0, 0, 90]))
        log.add("CapsuleCollider", radius=0.35, height=2.4)
        log.add("SphereCollider", radius=2.0, isTrigger=True)
        log.child(P.cyl(f"LogWood{k + 1}", (0, 0, 0), 0.7, 2.4, P.WOOD, id=f"logWood{k + 1}"))

    p = R.player(s, spawn, coat=(0.3, 0.5, 0.3, 1))
    p.add("PlayerController", targetLocations=[f"waypoint{k}" for k in range(len(STONES))])
    R.follow_camera(s, spawn)
    R.minimap_camera(s, spawn)
    h = R.hud(s, "RIVER CROSSING", "Hop over the deadly river with Space or HOP. Carry the driftwood (CARRY ALL) "
                                   "and the baskets to the hut on the far bank to open its golden gate.", goals=1)
    R.end_panels(s, h, "Lab_level4", lose_text="You fell into the icy river.")
    R.level_menu(s)
    R.fps(s, h)
    R.tap_detector(s)
    R.collider_manager(p, h, starts, "exitGateStandIn")
    world.child(Obj("ExitGateStandIn", id="exitGateStandIn").add("Animator"))
    p.add("HealthSystem", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="doorToLevel4", **R.health_fields(h))
    G.run_end(p, fell="You fell into the icy river.", hurt="The cold wore you down.")
    R.tile_button(h, "HopButton", 0, 0, "HOP", [U.bind("player", "PlayerController", "st")], color=U.GOLD,
                  text_color=U.DARK, font=22, id="hopButton")
    R.tile_button(h, "CarryAllButton", 1, 0, "CARRY ALL", [U.bind("player", "ObjectPickupDrop", "PickUpObject")],
                  color=U.CORAL, font=17, id="carryAllButton", active=False)
    hut = C.drop_point(s, (8, 0, 30), h, world)
    p.add("ObjectPickupDrop", playerRightHand="rightHand", dropofpoint="dropSpot", pickUpbtn="carryAllButton")
    slots = list(range(29, 36))
    spots = [(-16, 0, -4), (-22, 0, -12), (18, 0, -14), (22, 0, -2), (-14, 0, 26), (-20, 0, 40), (24, 0, 24)]
    names = ["fish basket", "net", "oar", "bucket", "fishing rod", "lantern", "berry basket"]
    fields = C.pick_item_slots(s, h, slots, spots, names, title="BASKETS AND GEAR", drop_tile=(2, 0),
                               reach=G.REACH, far_hint=G.far_hint(h).id)
    G.shelf(hut, ["PickableObject"] + [f"PickableObject{n}" for n in slots], columns=4)
    stocked = G.goal(G.delivery_zone(hut), h, 0, "Carry the four pieces of driftwood and the seven baskets and gear "
                     "to the hut", 11, "Wood and baskets at the hut: {n} / {required}",
                     zoneTags=["PickableObject"] + [f"PickableObject{n}" for n in slots])
    s.add(G.locked_exit(s, h, (16, 0, 50), [stocked], title="RIVER CROSSED",
                        text="The fisher's hut is stocked for winter.", to_tag="GotolabL5"))
    p.add("PickItem", playerRightHand="rightHand", RightHandTerget="frontHold", dropofpoint="dropSpot", **fields)
    S.lab_level4(s)
    return s


# ---------------------------------------------------------------------------------------
# Lab_level5: the Observatory (carry-all, the finish)


def lab_level5():
    s = Scene("Lab_level5", "The Observatory on the mountain top: gather the scattered star charts for the\n"
                            "telescope, then step into the starlight to finish the journey.")
    lab_materials(s)
    spawn = (0, 0, -30)
    world = s.add(Obj("Observatory", id="observatory"))
    world.child(P.ground("Summit", -40, -40, 40, 40, "stone", tile=10, id="summit"))
    sky = world.child(Obj("NightSky", id="nightSky"))
    for k in range(48):
        a = k * 2.399963
        el = 0.15 + 0.8 * ((k * 37) % 48) / 48
        d = 160
        x, y, z = math.cos(a) * math.cos(el) * d, math.sin(el) * d * 0.6 + 10, math.sin(a) * math.cos(el) * d
        sky.child(P.ball(f"Star{k}", (round(x, 2), round(y, 2), round(z, 2)), 1.2 + (k % 3) * 0.6, [1, 1, 0.9, 1],
                         mat="glow", id=f"star{k}"))
    sky.child(P.ball("Moon", (-60, 70, 120), 18, [0.95, 0.95, 0.85, 1], mat="glow", id="moon"))
    dome = world.child(Obj("Dome", id="dome", pos=[0, 0, 18]))
    dome.child(P.cyl("DomeWall", (0, 2.5, 0), 16, 5, P.WALL, id="domeWall"))
    dome.child(P.mesh("DomeRoof", "sphere", (0, 5, 0), (16.4, 10, 16.4), [0.75, 0.8, 0.88, 1], id="domeRoof"))
    scope = world.child(Obj("Telescope", id="telescope", pos=[0, 0, -6]))
    scope.add("RotateObjects", SpeedForChange=8)
    scope.child(P.cyl("ScopeMount", (0, 1, 0), 1.4, 2, P.METAL_DARK, id="scopeMount"))
    scope.child(P.cyl("ScopeTube", (0, 3, 1.2), 1.0, 5, P.METAL, rot=[60, 0, 0], id="scopeTube"))
    orrery = world.child(Obj("Orrery", id="orrery", pos=[-14, 2.5, 0]))
    orrery.child(P.ball("OrrerySun", (0, 0, 0), 1.6, P.YELLOW, mat="glow", id="orrerySun"))
    for k, (d, sp, c) in enumerate(((2.4, 60, P.CYAN), (3.6, 35, P.RED), (4.8, 20, [0.5, 0.8, 0.4, 1]))):
        arm = orrery.child(Obj(f"Orbit{k}", id=f"orbit{k}"))
        arm.add("RotateObjects", SpeedForChange=sp)
        arm.child(P.ball(f"Planet{k}", (d, 0, 0), 0.6 + 0.15 * k, c, id=f"orreryPlanet{k}"))
    for k, (x, z) in enumerate(((-30, -30), (30, -28), (-32, 26), (32, 30))):
        world.child(P.rock(f"Crag{k}", (x, 0, z), 4, id=f"crag{k}"))
    finish = world.child(P.pad("Starlight", (0, 0, 30), None, [1, 0.95, 0.6, 1], 4, id="starlight"))
    finish.child(P.cyl("StarBeam", (0, 6, 0), 2.5, 12, [1, 0.95, 0.7, 0.35], mat="glow", id="starBeam"))
    # Clouds over the pad until the charts are at the telescope.
    veil = finish.child(Obj("StarlightVeil", id="starlightVeil"))
    veil.child(P.cyl("StarlightCloud", (0, 2, 0), 4.4, 4, [0.35, 0.38, 0.55, 0.6], mat="glow", id="starlightCloud"))
    world.child(P.portal("DoorToLevel5", (-20, 0, -30), "LevelChangeZone5", P.CYAN, yaw=90, id="doorToLevel5"))
    world.child(P.portal("DoorToPhysicsLab", (20, 0, -30), "LevelChangeZone6", P.YELLOW, yaw=-90,
                         id="doorToPhysicsLab"))
    world.child(P.pad("ColdWind", (10, 0, -14), "Damage", [0.7, 0.85, 1, 0.8], 2.6, id="coldWind"))
    starts = R.start_positions(world, [(0, 1, -24), (0, 1, -10), (0, 1, 0), (0, 1, 10), (0, 1, 20)])

    charts = world.child(Obj("StarCharts", id="starCharts"))
    for k, (x, z) in enumerate(((-10, -20), (12, -24), (-22, 4), (22, 8), (-6, 10))):
        ch = charts.child(Obj(f"StarChart{k + 1}", id=f"starChart{k + 1}", tag="PickableObject", pos=[x, 0.4, z]))
        ch.add("BoxCollider", size=[1, 0.2, 1.4])
        ch.add("SphereCollider", radius=2.0, isTrigger=True)
        ch.child(P.box(f"ChartSheet{k + 1}", (0, 0, 0), (1, 0.1, 1.4), [0.2, 0.25, 0.5, 1], id=f"chartSheet{k + 1}"))
        ch.child(P.ball(f"ChartStar{k + 1}", (0, 0.1, 0), 0.3, P.YELLOW, mat="glow", id=f"chartStar{k + 1}"))

    p = R.player(s, spawn, coat=(0.25, 0.3, 0.6, 1))
    cam = R.follow_camera(s, spawn)
    cam.components[0]["backgroundColor"] = [0.08, 0.10, 0.25, 1]
    R.minimap_camera(s, spawn)
    h = R.hud(s, "THE OBSERVATORY", "Gather the star charts (CARRY ALL) for the telescope, then step into the "
                                    "starlight by the dome to finish your journey, before the clock runs out.", goals=1)
    R.end_panels(s, h, "Lab_level5", win_title="JOURNEY'S END", win_text="The stars show the way home.",
                 next_scene="GameOver")
    R.level_menu(s)
    R.fps(s, h)
    R.collider_manager(p, h, starts, "telescope")
    scope.add("Animator")
    p.add("HealthSystemme", GameOver="gameOver", playerControllUI="controls", score="scoreValue",
          highScore="bestValue", Win="win", changelevelzone1="doorToPhysicsLab", PonditPoint="starBeam",
          **R.health_fields(h))
    G.run_end(p, fell="You fell.", hurt="The cold wind wore you down.")
    R.tile_button(h, "GatherButton", 0, 0, "CARRY ALL", [U.bind("player", "RatkillerPickupDrop", "PickUpObject")],
                  color=U.CORAL, font=18, id="gatherButton", active=False)
    stand = C.drop_point(s, (0, 0, -12), h, world)
    G.shelf(stand, ["PickableObject"])
    charts = G.goal(G.delivery_zone(stand), h, 0, "Bring the five star charts to the telescope", 5,
                    "Star charts at the telescope: {n} / {required}", zoneTags=["PickableObject"])
    G.locked_light(finish, h, [charts], "starlightVeil", "starBeam", "FinishZone", "JOURNEY'S END",
                   "The stars show the way home.")
    countdown_card(s, h, "starClock", "THE NIGHT IS SHORT", 120, kind="TimeControler", lose="losePanel")
    G.out_of_time_panel(h, "starClock", "Lab_level5", "Dawn broke before the star charts were read.")
    G.run_end(s.find("starClock"), fell="", shot="", hurt="", panel="losePanel", text="loseText", delay=0)
    p.add("RatkillerPickupDrop", playerRightHand="rightHand", dropofpoint="dropSpot", pickUpbtn="gatherButton")
    S.lab_level5(s)
    return s
