"""The screens around the levels: the splash, the start menu, the level-select screen and
the closing screen."""

import props as P
import rig as R
import ui as U
from kit import Obj, Scene

CHAIN = [  # build index, scene, title on its level-select button
    (2, "Level1", "Harbor Village"),
    (3, "Level2", "Museum of Wonders"),
    (4, "Level3", "Canyon Outpost"),
    (5, "Level4", "Tank Fort"),
    (6, "Level5", "Sky Docks"),
    (7, "PhysicsLab", "Physics Lab"),
]


def _still_camera(scene, pos, rot, bg=P.SKY):
    cam = Obj("Main Camera", id="mainCamera", tag="MainCamera", pos=pos, rot=rot)
    cam.add("Camera", fieldOfView=50, backgroundColor=bg)
    cam.add("AudioSource")
    scene.add(cam)
    return cam


def _island(scene, spin_props=True, at=(0, 0, 0)):
    """A small island with a windmill, seen behind the menus."""
    isl = Obj("Island", id="island", pos=list(at))
    isl.child(P.mesh("Sea", "plane", (0, -0.2, 0), (30, 1, 30), [0.22, 0.50, 0.74, 1], id="sea"))
    isl.child(P.mesh("Beach", "sphere", (0, -1.2, 0), (34, 3, 30), P.SAND, id="beach"))
    isl.child(P.mesh("Meadow", "sphere", (0, -0.9, 0), (30, 3, 26), P.GRASS, id="meadow"))
    isl.child(P.house("Cottage", (6, 0, 2), yaw=200, id="cottage"))
    isl.child(P.tree("TreeA", (-6, 0, 4), 5.5, id="treeA"))
    isl.child(P.tree("TreeB", (-9, 0, -2), 4.5, id="treeB"))
    isl.child(P.pine("PineA", (9, 0, 8), 6, id="pineA"))
    isl.child(P.rock("RockA", (-3, 0, -8), 1.8, id="rockA"))
    mill = isl.child(Obj("Windmill", id="windmill", pos=[-1, 0, 6]))
    mill.child(P.cyl("Tower", (0, 3.5, 0), 2.4, 7, P.WALL, id="millTower"))
    mill.child(P.mesh("Cap", "sphere", (0, 7.2, 0), (2.8, 2.0, 2.8), P.ROOF, id="millCap"))
    hub = mill.child(Obj("Blades", id="millBlades", pos=[0, 6.6, -1.5]))
    hub.add("WheelRotation")
    for k in range(4):
        hub.child(P.box(f"Blade{k}", (0, 0, 0), (0.7, 7, 0.1), P.WOOD, rot=[0, 0, 45 + 90 * k], id=f"millBlade{k}"))
    scene.add(isl)
    if spin_props:
        comp = Obj("Compass", id="compass", pos=[at[0], 10.5, at[2]])
        comp.add("RotateObjects", SpeedForChange=40)
        comp.child(P.cyl("CompassRim", (0, 0, 0), 3.0, 0.3, P.YELLOW, mat="glow", rot=[90, 0, 0], id="compassRim"))
        comp.child(P.box("NeedleN", (0, 0.7, -0.2), (0.3, 1.4, 0.1), P.RED, id="needleN"))
        comp.child(P.box("NeedleS", (0, -0.7, -0.2), (0.3, 1.4, 0.1), P.WHITE, id="needleS"))
        scene.add(comp)


def splash():
    s = Scene("Splash", "The splash: fades the title picture in and out, then opens the start menu.")
    _still_camera(s, [0, 0, -10], [0, 0, 0], bg=[0.04, 0.06, 0.10, 1])
    s.add(U.panel("Backdrop", (640, 360), (1280, 720), color=[0.04, 0.06, 0.10, 1], id="splashBackdrop",
                  anchor="full", safe=False))
    # As wide as a portrait phone allows: the picture is shown whole on every screen.
    s.add(U.panel("SplashImage", (640, 360), (680, 383), color=[1, 1, 1, 1], id="splashImage",
                  sprite="textures/title.png", anchor="C"))
    c = Obj("SplashController", id="splashController")
    c.add("Splash", splashTexture="splashImage", animationTime=1, stayTime=2)
    s.add(c)
    return s


def _menu_button(name, center, size, text, color, id, parent, flags=None, on_click=None, font=26):
    b = U.button(name, center, size, text, on_click, color=color, id=id, parent=parent, font=font)
    b.add("AudioSource")
    fields = {"btnClick": R.SOUND_CLICK}
    fields.update(flags or {})
    b.add("btnScale", **fields)
    return b


def start_menu():
    s = Scene("StartMenu", "The start menu: intro, start screen, quick play, then the game screen with\n"
                           "pressable buttons (play, links, sound, exit).")
    _still_camera(s, [0, 8, -34], [10, 0, 0])
    R.materials(s)
    R.sun_and_sky(s)
    _island(s, at=(11, 0, 0))

    ctrl = Obj("MenuController", id="menuController")
    ctrl.add("SplashMenuController", introvideo="introVideo", StartScreen="startScreen",
             QuickPlayScreen="quickPlayScreen", GameScreen="gameScreen")
    s.add(ctrl)

    # The intro: a picture with a caption, skipped by a button. The picture is as wide as a
    # portrait phone allows, over a backdrop of its colours.
    intro = U.group("IntroVideo", id="introVideo", active=False)
    s.add(intro)
    back = U.panel("IntroBackdrop", (640, 360), (1280, 720), color=[0.30, 0.22, 0.40, 1], id="introBackdrop",
                   parent=intro, anchor="full", safe=False)
    U.panel("IntroFilm", (640, 400), (680, 383), color=[1, 1, 1, 1], sprite="textures/intro.png", id="introFilm",
            parent=back)
    band = U.panel("IntroBand", (640, 60), (1280, 120), color=[0.03, 0.04, 0.08, 0.7], id="introBand", parent=intro,
                   anchor="bottom")
    U.label("IntroCaption", (U.MARGIN + 20 + (U.W - 2 * U.MARGIN - 40 - 180 - 16) / 2, 60),
            (U.W - 2 * U.MARGIN - 40 - 180 - 16, 96), "Far out at sea, a map of lost places waits to be walked...",
            font=24, id="introCaption", parent=band, anchor="full")
    U.button("SkipButton", U.at("BR", -(U.MARGIN + 20 + 90), 60), (180, U.TARGET), "SKIP ›",
             [U.bind("menuController", "SplashMenuController", "Skipintrovideo")], color=U.GOLD,
             text_color=U.DARK, id="skipButton", parent=band, anchor="BR")

    # The menus keep to a column 360 pixels from the left edge: beside the island on a wide
    # screen, in the middle of a portrait one.
    start = U.group("StartScreen", id="startScreen", active=False)
    s.add(start)
    U.panel("Logo", (360, 470), (680, 283), color=[1, 1, 1, 1], sprite="textures/logo.png", id="logo", parent=start,
            anchor="L")
    U.button("StartButton", (360, 250), (300, U.TARGET), "START",
             [U.bind("menuController", "SplashMenuController", "StartGame")], color=U.CORAL, font=34,
             id="startButton", parent=start, anchor="L")
    U.label("StartHint", (360, 170), (680, 30), "Walk, talk, carry and explore across six levels", font=20,
            color=U.DARK, id="startHint", parent=start, anchor="L")

    quick = U.group("QuickPlayScreen", id="quickPlayScreen", active=False)
    s.add(quick)
    card = U.panel("QuickCard", (360, 360), (560, 400), id="quickCard", parent=quick, anchor="L")
    U.label("QuickTitle", (360, 510), (500, 50), "QUICK PLAY", font=40, color=U.GOLD, id="quickTitle",
            parent=card)
    U.label("QuickText", (360, 446), (480, 60), "One explorer, six places, one best score.", font=20,
            id="quickText", parent=card)
    U.button("SinglePlayerButton", (360, 348), (360, U.TARGET), "SINGLE PLAYER",
             [U.bind("menuController", "SplashMenuController", "SinglePlayer")], color=U.TEAL, font=28,
             id="singlePlayerButton", parent=card)
    U.button("QuickExitButton", (360, 222), (200, U.TARGET), "EXIT",
             [U.bind("menuController", "SplashMenuController", "Exit")], color=U.SLATE, font=22,
             id="quickExitButton", parent=card)

    game = U.group("GameScreen", id="gameScreen", active=False)
    s.add(game)
    card = U.panel("MenuCard", (360, 360), (520, 616), id="menuCard", parent=game, anchor="L")
    U.label("MenuTitle", (360, 624), (480, 60), "WAYFINDER", font=50, color=U.GOLD, id="menuTitle", parent=card)
    _menu_button("PlayButton", (360, 532), (360, U.TARGET), "PLAY", U.CORAL, "playButton", card, {"PlayGame": True},
                 font=38)
    _menu_button("LevelsButton", (360, 428), (360, U.TARGET), "LEVEL SELECT", U.TEAL, "menuLevelsButton", card,
                 on_click=[U.bind("menuLevelsButton", "btnScale", "play")])
    _menu_button("FollowButton", (270, 324), (176, U.TARGET), "FOLLOW", U.PLUM, "followButton", card,
                 {"Facebook": True}, font=20)
    _menu_button("MoreGamesButton", (450, 324), (176, U.TARGET), "MORE GAMES", U.PLUM, "moreGamesButton", card,
                 {"MoreGames": True, "TryGame": True}, font=18)
    _menu_button("RateButton", (270, 220), (176, U.TARGET), "RATE US", U.PLUM, "rateButton", card,
                 {"RateButton": True}, font=20)
    # The sound button is the player's own setting, kept by the engine.
    snd = _menu_button("SoundButton", (450, 220), (176, U.TARGET), "SOUND", U.SLATE, "soundButton", card,
                       on_click=[U.bind("soundButton", "SoundControls", "ToggleSound")], font=20)
    U.panel("SoundOffIcon", (450, 200), (140, 6), color=U.CORAL, id="soundOffIcon", parent=snd, active=False)
    snd.add("SoundControls", offIndicator="soundOffIcon")
    _menu_button("ExitButton", (360, 116), (200, U.TARGET), "EXIT", U.SLATE, "exitButton", card,
                 on_click=[U.bind("exitButton", "btnScale", "Exit")], font=22)
    # The links along the bottom right: one tile each.
    links = U.group("Links", id="links", parent=game)
    for k, (name, text, binding, id_) in enumerate((
            ("StoreLink", "store", U.bind("moreGamesButton", "btnScale", "MoreGame"), "storeLink"),
            ("WebLink", "our page", U.bind("followButton", "btnScale", "FB"), "webLink"),
            ("ReviewLink", "review", U.bind("rateButton", "btnScale", "Rate"), "reviewLink"),
            ("CreditsButton", "credits", U.bind("menuController", "SplashMenuController", "ChangeToScene",
                                                "GameOver"), "creditsButton"))):
        U.button(name, U.at("BR", -(U.MARGIN + 60 + 128 * k), U.MARGIN + U.TARGET / 2), (120, U.TARGET), text,
                 [binding], color=[0, 0, 0, 0.35], font=16, id=id_, parent=links, anchor="BR")
    return s


def level_select():
    s = Scene("LevelSelectScene", "The level-select screen: one button per level of the unlock chain, locked\n"
                                  "beyond the saved level; M or RESET erases the progress.")
    _still_camera(s, [0, 14, -26], [26, 0, 0])
    R.materials(s)
    _island(s, spin_props=False)

    cmds = Obj("SceneCommands", id="sceneCommands")
    cmds.add("SceneManaging")
    cmds.add("LoadLevel")
    s.add(cmds)
    prog = Obj("Progress", id="progress")
    prog.add("DeletePreferences")
    s.add(prog)

    root = U.group("LevelSelectUI", id="levelSelectUI")
    s.add(root)
    header = U.panel("Header", (640, 665), (1280, 110), color=U.PANEL, id="header", parent=root, anchor="top")
    U.label("Title", (640, 680), (680, 56), "CHOOSE YOUR PATH", font=42, color=U.GOLD, id="title", parent=header,
            anchor="B")
    U.label("Subtitle", (640, 634), (680, 30), "Finish a level to open the next one", font=19, id="subtitle",
            parent=header, anchor="B")
    # Three columns of level buttons fit a portrait phone's width.
    buttons = []
    colors = [U.TEAL, U.CORAL, U.PLUM, U.GREEN, [0.20, 0.45, 0.75, 1], [0.80, 0.55, 0.15, 1]]
    for j, (idx, scene, title) in enumerate(CHAIN):
        col, row = j % 3, j // 3
        center = (640 + (col - 1) * 236, 456 - row * 146)
        bid = f"levelButton{j + 1}"
        btn = U.button(f"LevelButton{j + 1}", center, (220, 130), "",
                       [U.bind("sceneCommands", "SceneManaging", "ChangeScene", idx)], color=colors[j], id=bid,
                       parent=root, anchor="C")
        # Captions are children of their buttons: they move and scale with them.
        U.label(f"LevelNumber{j + 1}", (center[0], center[1] + 22), (200, 60), str(j + 1), font=44,
                id=f"levelNumber{j + 1}", parent=btn)
        U.label(f"LevelName{j + 1}", (center[0], center[1] - 38), (208, 28), title, font=17,
                id=f"levelName{j + 1}", parent=btn)
        buttons.append(bid)
    sel = Obj("LevelSelector", id="levelSelector")
    sel.add("LevelSelection", lvlButtons=buttons)
    s.add(sel)

    footer = U.panel("Footer", (640, 110), (1280, 220), color=U.PANEL, id="footer", parent=root, anchor="bottom")
    row = U.MARGIN + U.TARGET / 2
    U.button("BackButton", U.at("BL", U.MARGIN + 80, row), (160, U.TARGET), "‹ BACK",
             [U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "StartMenu")], color=U.SLATE, id="backButton",
             parent=footer, anchor="BL")
    U.button("ResetButton", U.at("BL", U.MARGIN + 160 + 8 + 80, row), (160, U.TARGET), "RESET",
             [U.bind("sceneCommands", "SceneManaging", "NewGame"),
              U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "LevelSelectScene")], color=U.CORAL,
             id="resetButton", parent=footer, anchor="BL")
    U.button("RollButton", U.at("BR", -(U.MARGIN + 110), row), (220, U.TARGET), "ROLL FOR LUCK",
             [U.bind("scoreBoard", "enemyKillpoint", "RollDisc")], color=U.GOLD, text_color=U.DARK, font=20,
             id="rollButton", parent=footer, anchor="BR")
    y = U.MARGIN + U.TARGET + 8 + 44
    scores = U.panel("ScoreStrip", (640, y), (680, 88), color=[0, 0, 0, 0.25], id="scoreStrip", parent=footer,
                     anchor="B")
    U.label("ResetHint", (430, y), (240, 50), "or press M to erase progress", font=15, color=U.MUTED,
            id="resetHint", parent=scores)
    U.label("BestCaption", (650, y + 18), (160, 26), "BEST SCORE", font=16, color=U.GOLD, id="bestCaption",
            parent=scores)
    U.label("BestValue", (650, y - 14), (160, 40), "0", font=30, id="bestValue", parent=scores)
    U.label("BountyCaption", (850, y + 18), (140, 26), "BOUNTY", font=16, color=U.GOLD, id="bountyCaption",
            parent=scores)
    U.label("BountyValue", (850, y - 14), (140, 40), " 0", font=30, id="bountyValue", parent=scores)
    board = Obj("ScoreBoard", id="scoreBoard")
    board.add("enemyKillpoint", score="bountyValue", highScore="bestValue", Win="luckyBanner")
    s.add(board)
    lucky = U.panel("LuckyBanner", (640, 360), (600, 70), color=U.PANEL_SOLID, id="luckyBanner", parent=root,
                    active=False, anchor="C")
    U.layer(lucky, U.LAYER_MODAL)
    U.label("LuckyText", (640, 360), (580, 50), "A legendary bounty!", font=28, color=U.GOLD, id="luckyText",
            parent=lucky)
    return s


def game_over():
    s = Scene("GameOver", "The closing screen: the run's treasure points against the best score, a trophy\n"
                          "to drag about, and the way back.")
    cam = _still_camera(s, [0, 3.2, -9], [8, 0, 0], bg=[0.10, 0.12, 0.22, 1])
    R.materials(s)
    stage = Obj("Stage", id="stage")
    stage.child(P.cyl("Podium", (0, 0.5, 0), 4, 1, P.STONE, id="podium"))
    stage.child(P.cyl("PodiumTop", (0, 1.05, 0), 3.6, 0.1, P.RED, id="podiumTop"))
    for k, x in enumerate((-5, 5)):
        stage.child(P.cyl(f"Column{k}", (x, 1.75, 3), 0.8, 3.5, P.WALL, id=f"column{k}"))
        stage.child(P.ball(f"Lantern{k}", (x, 3.9, 3), 0.9, [1, 0.85, 0.5, 1], mat="glow", id=f"lantern{k}"))
    stage.child(P.mesh("Floor", "plane", (0, 0, 0), (4, 1, 4), [0.18, 0.2, 0.32, 1], id="stageFloor"))
    s.add(stage)
    trophy = Obj("Trophy", id="trophy", pos=[0, 2.1, 0])
    trophy.add("BoxCollider", size=[1.6, 2.2, 1.6])
    trophy.add("drag", score="pointsValue", highScore="bestValue", Win="masterBanner", playerControllUI="dragHint")
    spin = trophy.child(Obj("Cup", id="cup"))
    spin.add("RotateObjects", SpeedForChange=45)
    spin.child(P.cyl("Stem", (0, -0.4, 0), 0.3, 0.8, P.YELLOW, id="trophyStem"))
    spin.child(P.cyl("Base", (0, -0.9, 0), 1.0, 0.25, P.WOOD_DARK, id="trophyBase"))
    spin.child(P.ball("Bowl", (0, 0.35, 0), 1.2, P.YELLOW, id="trophyBowl"))
    spin.child(P.box("HandleL", (-0.7, 0.4, 0), (0.2, 0.6, 0.2), P.YELLOW, id="trophyHandleL"))
    spin.child(P.box("HandleR", (0.7, 0.4, 0), (0.2, 0.6, 0.2), P.YELLOW, id="trophyHandleR"))
    star = spin.child(Obj("Star", id="trophyStar", pos=[0, 1.2, 0]))
    star.add("RotatedObjectZ", SpeedForChange=120)
    star.child(P.box("StarA", (0, 0, 0), (0.5, 0.5, 0.12), P.WHITE, mat="glow", rot=[0, 0, 45], id="starA"))
    star.child(P.box("StarB", (0, 0, 0), (0.5, 0.5, 0.12), P.WHITE, mat="glow", id="starB"))
    s.add(trophy)

    cmds = Obj("SceneCommands", id="sceneCommands")
    cmds.add("LoadLevel")
    cmds.add("SceneManaging")
    s.add(cmds)

    root = U.group("EndUI", id="endUI")
    s.add(root)
    banner = U.panel("Banner", (640, 652), (696, 112), id="banner", parent=root, anchor="T")
    U.label("Title", (640, 670), (676, 60), "YOU FOUND THE WAY!", font=42, color=U.GOLD, id="title", parent=banner)
    U.label("Subtitle", (640, 624), (676, 30), "Thank you for playing Wayfinder", font=20, id="subtitle",
            parent=banner)
    U.label("MasterBanner", (640, 566), (696, 44), "TREASURE MASTER: over 1000 points!", font=28,
            color=U.GOLD, id="masterBanner", parent=root, active=False, anchor="T")
    row = U.MARGIN + U.TARGET / 2
    y = U.MARGIN + U.TARGET + 8 + 50
    card = U.panel("ScoreCard", (640, y), (560, 100), id="scoreCard", parent=root, anchor="B")
    U.label("PointsCaption", (500, y + 24), (220, 26), "TREASURE POINTS", font=16, color=U.GOLD, id="pointsCaption",
            parent=card)
    U.label("PointsValue", (500, y - 14), (200, 44), " 0", font=34, id="pointsValue", parent=card)
    U.label("BestCaption", (780, y + 24), (200, 26), "BEST SCORE", font=16, color=U.GOLD, id="bestCaption",
            parent=card)
    U.label("BestValue", (780, y - 14), (200, 44), "0", font=34, id="bestValue", parent=card)
    U.button("AgainButton", (420, row), (216, U.TARGET), "PLAY AGAIN",
             [U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "LevelSelectScene")], color=U.CORAL,
             id="againButton", parent=root, anchor="B")
    U.button("MenuButton", (644, row), (216, U.TARGET), "MAIN MENU",
             [U.bind("sceneCommands", "SceneManaging", "ChangeScene", 1)], color=U.TEAL, id="menuButton",
             parent=root, anchor="B")
    U.button("QuitButton", (852, row), (184, U.TARGET), "QUIT",
             [U.bind("sceneCommands", "SceneManaging", "QuitGame")], color=U.SLATE, id="quitButton", parent=root,
             anchor="B")
    hint = U.group("DragHint", id="dragHint", parent=root)
    U.label("DragHintText", U.at("R", -(U.MARGIN + 130), 0), (260, 60), "Drag the trophy about!", font=20,
            color=U.MUTED, id="dragHintText", parent=hint, anchor="R")
    return s
