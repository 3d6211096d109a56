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
    s.add(U.panel("Backdrop", (640, 360), (1280, 720), color=[0.04, 0.06, 0.10, 1], id="splashBackdrop"))
    s.add(U.panel("SplashImage", (640, 360), (960, 540), color=[1, 1, 1, 1], id="splashImage",
                  sprite="textures/title.png"))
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

    # The intro: a picture with a caption, skipped by a button.
    intro = U.group("IntroVideo", id="introVideo", active=False)
    s.add(intro)
    U.panel("IntroFilm", (640, 360), (1280, 720), color=[1, 1, 1, 1], sprite="textures/intro.png",
            id="introFilm", parent=intro)
    U.panel("IntroBand", (640, 90), (1280, 120), color=[0.03, 0.04, 0.08, 0.7], id="introBand", parent=intro)
    U.label("IntroCaption", (560, 92), (900, 60), "Far out at sea, a map of lost places waits to be walked...",
            font=26, id="introCaption", parent=intro)
    U.button("SkipButton", (1150, 92), (180, 56), "SKIP ›",
             [U.bind("menuController", "SplashMenuController", "Skipintrovideo")], color=U.GOLD,
             text_color=U.DARK, id="skipButton", parent=intro)

    start = U.group("StartScreen", id="startScreen", active=False)
    s.add(start)
    U.panel("Logo", (360, 470), (720, 300), color=[1, 1, 1, 1], sprite="textures/logo.png", id="logo", parent=start)
    U.button("StartButton", (360, 230), (300, 80), "START",
             [U.bind("menuController", "SplashMenuController", "StartGame")], color=U.CORAL, font=34,
             id="startButton", parent=start)
    U.label("StartHint", (360, 160), (700, 30), "Walk, talk, carry and explore across six levels", font=20,
            color=U.DARK, id="startHint", parent=start)

    quick = U.group("QuickPlayScreen", id="quickPlayScreen", active=False)
    s.add(quick)
    U.panel("QuickCard", (360, 360), (560, 360), id="quickCard", parent=quick)
    U.label("QuickTitle", (360, 480), (500, 50), "QUICK PLAY", font=40, color=U.GOLD, id="quickTitle",
            parent=quick)
    U.label("QuickText", (360, 410), (480, 60), "One explorer, six places, one best score.", font=20,
            id="quickText", parent=quick)
    U.button("SinglePlayerButton", (360, 320), (320, 70), "SINGLE PLAYER",
             [U.bind("menuController", "SplashMenuController", "SinglePlayer")], color=U.TEAL, font=28,
             id="singlePlayerButton", parent=quick)
    U.button("QuickExitButton", (360, 236), (200, 50), "EXIT",
             [U.bind("menuController", "SplashMenuController", "Exit")], color=U.SLATE, font=22,
             id="quickExitButton", parent=quick)

    game = U.group("GameScreen", id="gameScreen", active=False)
    s.add(game)
    U.panel("MenuCard", (360, 340), (520, 520), id="menuCard", parent=game)
    U.label("MenuTitle", (360, 560), (480, 60), "WAYFINDER", font=52, color=U.GOLD, id="menuTitle", parent=game)
    _menu_button("PlayButton", (360, 460), (340, 86), "PLAY", U.CORAL, "playButton", game, {"PlayGame": True},
                 font=38)
    _menu_button("LevelsButton", (360, 370), (340, 60), "LEVEL SELECT", U.TEAL, "menuLevelsButton", game,
                 on_click=[U.bind("menuLevelsButton", "btnScale", "play")])
    _menu_button("FollowButton", (250, 290), (150, 52), "FOLLOW", U.PLUM, "followButton", game,
                 {"Facebook": True}, font=20)
    _menu_button("MoreGamesButton", (470, 290), (150, 52), "MORE GAMES", U.PLUM, "moreGamesButton", game,
                 {"MoreGames": True, "TryGame": True}, font=18)
    _menu_button("RateButton", (250, 224), (150, 52), "RATE US", U.PLUM, "rateButton", game, {"RateButton": True},
                 font=20)
    snd = _menu_button("SoundButton", (470, 224), (150, 52), "SOUND", U.SLATE, "soundButton", game,
                       on_click=[U.bind("soundButton", "btnScale", "SoundOff", "soundOffIcon")], font=20)
    U.panel("SoundOffIcon", (470, 224), (130, 6), color=U.CORAL, id="soundOffIcon", parent=snd, active=False)
    _menu_button("ExitButton", (360, 140), (200, 52), "EXIT", U.SLATE, "exitButton", game,
                 on_click=[U.bind("exitButton", "btnScale", "Exit")], font=22)
    links = U.group("Links", id="links", parent=game)
    U.button("WebLink", (1080, 40), (130, 34), "our page",
             [U.bind("followButton", "btnScale", "FB")], color=[0, 0, 0, 0.35], font=15, id="webLink", parent=links)
    U.button("StoreLink", (1220, 40), (110, 34), "store",
             [U.bind("moreGamesButton", "btnScale", "MoreGame")], color=[0, 0, 0, 0.35], font=15, id="storeLink",
             parent=links)
    U.button("ReviewLink", (950, 40), (120, 34), "review",
             [U.bind("rateButton", "btnScale", "Rate")], color=[0, 0, 0, 0.35], font=15, id="reviewLink",
             parent=links)
    U.button("CreditsButton", (90, 40), (150, 34), "credits",
             [U.bind("menuController", "SplashMenuController", "ChangeToScene", "GameOver")], color=[0, 0, 0, 0.35],
             font=15, id="creditsButton", parent=links)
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
    U.panel("Header", (640, 660), (1280, 110), color=U.PANEL, id="header", parent=root)
    U.label("Title", (640, 672), (800, 60), "CHOOSE YOUR PATH", font=44, color=U.GOLD, id="title", parent=root)
    U.label("Subtitle", (640, 626), (900, 30), "Finish a level to open the next one", font=19, id="subtitle",
            parent=root)
    buttons = []
    colors = [U.TEAL, U.CORAL, U.PLUM, U.GREEN, [0.20, 0.45, 0.75, 1], [0.80, 0.55, 0.15, 1]]
    for j, (idx, scene, title) in enumerate(CHAIN):
        col, row = j % 3, j // 3
        center = (300 + col * 340, 470 - row * 170)
        bid = f"levelButton{j + 1}"
        U.button(f"LevelButton{j + 1}", center, (300, 140), "",
                 [U.bind("sceneCommands", "SceneManaging", "ChangeScene", idx)], color=colors[j], id=bid,
                 parent=root)
        buttons.append(bid)
    # Captions are children of their buttons: they move and scale with them.
    for j, (idx, scene, title) in enumerate(CHAIN):
        col, row = j % 3, j // 3
        center = (300 + col * 340, 470 - row * 170)
        btn = next(o for o in root.children if o.id == buttons[j])
        U.label(f"LevelNumber{j + 1}", (center[0], center[1] + 26), (280, 60), str(j + 1), font=48,
                id=f"levelNumber{j + 1}", parent=btn)
        U.label(f"LevelName{j + 1}", (center[0], center[1] - 36), (280, 30), title, font=22,
                id=f"levelName{j + 1}", parent=btn)
    sel = Obj("LevelSelector", id="levelSelector")
    sel.add("LevelSelection", lvlButtons=buttons)
    s.add(sel)

    U.panel("Footer", (640, 60), (1280, 120), color=U.PANEL, id="footer", parent=root)
    U.button("BackButton", (120, 60), (180, 60), "‹ BACK",
             [U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "StartMenu")], color=U.SLATE, id="backButton",
             parent=root)
    U.button("ResetButton", (330, 60), (200, 60), "RESET",
             [U.bind("sceneCommands", "SceneManaging", "NewGame"),
              U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "LevelSelectScene")], color=U.CORAL,
             id="resetButton", parent=root)
    U.label("ResetHint", (540, 60), (220, 50), "or press M to erase progress", font=15, color=U.MUTED,
            id="resetHint", parent=root)
    U.label("BestCaption", (790, 76), (160, 26), "BEST SCORE", font=16, color=U.GOLD, id="bestCaption",
            parent=root)
    U.label("BestValue", (790, 44), (160, 40), "0", font=30, id="bestValue", parent=root)
    U.label("BountyCaption", (930, 76), (120, 26), "BOUNTY", font=16, color=U.GOLD, id="bountyCaption",
            parent=root)
    U.label("BountyValue", (930, 44), (120, 40), " 0", font=30, id="bountyValue", parent=root)
    U.button("RollButton", (1120, 60), (220, 60), "ROLL FOR LUCK",
             [U.bind("scoreBoard", "enemyKillpoint", "RollDisc")], color=U.GOLD, text_color=U.DARK, font=20,
             id="rollButton", parent=root)
    board = Obj("ScoreBoard", id="scoreBoard")
    board.add("enemyKillpoint", score="bountyValue", highScore="bestValue", Win="luckyBanner")
    s.add(board)
    U.label("LuckyBanner", (640, 200), (600, 40), "A legendary bounty!", font=28, color=U.GOLD, id="luckyBanner",
            parent=root, active=False)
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
    U.panel("Banner", (640, 650), (900, 110), id="banner", parent=root)
    U.label("Title", (640, 666), (860, 60), "YOU FOUND THE WAY!", font=46, color=U.GOLD, id="title", parent=root)
    U.label("Subtitle", (640, 620), (860, 30), "Thank you for playing Wayfinder", font=20, id="subtitle",
            parent=root)
    U.panel("ScoreCard", (640, 150), (560, 110), id="scoreCard", parent=root)
    U.label("PointsCaption", (500, 178), (200, 26), "TREASURE POINTS", font=16, color=U.GOLD, id="pointsCaption",
            parent=root)
    U.label("PointsValue", (500, 140), (200, 44), " 0", font=34, id="pointsValue", parent=root)
    U.label("BestCaption", (780, 178), (200, 26), "BEST SCORE", font=16, color=U.GOLD, id="bestCaption",
            parent=root)
    U.label("BestValue", (780, 140), (200, 44), "0", font=34, id="bestValue", parent=root)
    U.button("AgainButton", (420, 52), (220, 56), "PLAY AGAIN",
             [U.bind("sceneCommands", "LoadLevel", "ChangeToScene", "LevelSelectScene")], color=U.CORAL,
             id="againButton", parent=root)
    U.button("MenuButton", (660, 52), (220, 56), "MAIN MENU",
             [U.bind("sceneCommands", "SceneManaging", "ChangeScene", 1)], color=U.TEAL, id="menuButton",
             parent=root)
    U.button("QuitButton", (880, 52), (180, 56), "QUIT",
             [U.bind("sceneCommands", "SceneManaging", "QuitGame")], color=U.SLATE, id="quitButton", parent=root)
    hint = U.group("DragHint", id="dragHint", parent=root)
    U.label("DragHintText", (1110, 360), (300, 60), "Drag the trophy about!", font=20, color=U.MUTED,
            id="dragHintText", parent=hint)
    U.label("MasterBanner", (640, 560), (700, 44), "TREASURE MASTER: over 1000 points!", font=30,
            color=U.GOLD, id="masterBanner", parent=root, active=False)
    return s
