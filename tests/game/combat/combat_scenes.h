// Scenes for the health and score tests. playerScene: a player carrying one health
// component, its bar, label and panels, and one tagged trigger zone every 10 units along +x
// that a test walks the player into. keeperScene: one score keeper with its labels and the
// objects its threshold reactions switch. Keeper: a game holding one of either.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/values.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wf::test {

/// Where each zone is; the player starts at (0, 0, -10), touching none.
namespace zone {
inline constexpr const char* kDamage = "10 0 0";
inline constexpr const char* kHealth = "20 0 0";
inline constexpr const char* kFinish = "30 0 0";
inline constexpr const char* kDead = "40 0 0";
inline constexpr const char* kBullet = "50 0 0";
inline constexpr const char* kLevelChange = "60 0 0";
inline constexpr const char* kDamageAndHealth = "70 0 0";
inline constexpr const char* kNowhere = "0 0 -10";
} // namespace zone

/// The bar: centre x 300, y 650, width 200, so minXValue 100 and maxXValue 300.
inline constexpr float kBarStartX = 300, kBarY = 650, kBarWidth = 200;

/// The main scene with `type` on the player. `extra` holds "field: value" lines of the
/// component, one a line, unindented, that replace or add to the standard wiring.
inline std::string playerScene(const std::string& type, int maxHealth, float cooldown,
                               const std::string& extra = "") {
    std::vector<std::pair<std::string, std::string>> fields = {{"maxHealth", std::to_string(maxHealth)},
                                                               {"cooldown", std::to_string(cooldown)},
                                                               {"healthTransform", "HealthBar"},
                                                               {"healthText", "HealthLabel"},
                                                               {"visualHealth", "HealthBar"}};
    if (type != "Timer" && type != "TimeControler")
        fields.insert(fields.end(), {{"GameOver", "GameOverPanel"}, {"playerControllUI", "Controls"}});
    if (type == "HealthSystem" || type == "HealthSystemme")
        fields.insert(fields.end(), {{"score", "ScoreLabel"},
                                     {"highScore", "BestLabel"},
                                     {"Win", "WinPanel"},
                                     {"changelevelzone1", "ZoneOne"}});
    if (type == "HealthSystemme") fields.emplace_back("PonditPoint", "Pondit");
    if (type == "HealthSystemLW")
        fields.insert(fields.end(), {{"score", "ScoreLabel"},
                                     {"Win", "WinPanel"},
                                     {"enemyObjects", "[EnemyA, Crate, EnemyB]"},
                                     {"enableComponents", "false"},
                                     {"enemyCharacter", "EnemyModel"}});
    // A line of `extra` replaces the field of the same name, or adds one.
    std::istringstream lines(extra);
    for (std::string l; std::getline(lines, l);) {
        auto colon = l.find(':');
        if (colon == std::string::npos) continue;
        std::string key = l.substr(0, colon), value = l.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.first == key; });
        if (it != fields.end())
            it->second = value;
        else
            fields.emplace_back(key, value);
    }
    std::ostringstream c;
    c << "          - type: " << type << "\n";
    for (auto& [key, value] : fields)
        c << "            " << key << ": " << value << "\n";

    auto zoneObj = [](const char* name, const char* tag, int x) {
        return "      - name: " + std::string(name) + "\n        tag: " + tag + "\n        position: [" +
               std::to_string(x) +
               ", 0, 0]\n        components:\n          - type: BoxCollider\n            size: [2, 2, 2]\n"
               "            isTrigger: true\n";
    };
    auto ui = [](const char* name, bool active, int x, int y, int w, int h, const std::string& more) {
        return "      - name: " + std::string(name) + "\n        active: " + (active ? "true" : "false") +
               "\n        position: [" + std::to_string(x) + ", " + std::to_string(y) +
               ", 0]\n        components:\n          - type: RectTransform\n            size: [" +
               std::to_string(w) + ", " + std::to_string(h) + "]\n" + more;
    };
    auto enemy = [](const char* name) {
        // Out of its detection range: it never turns or fires.
        return "      - name: " + std::string(name) +
               "\n        position: [0, 0, 500]\n        components:\n          - type: EnemyAI\n"
               "            detectionRange: 1\n";
    };

    std::string s = "objects:\n"
                    "      - name: Player\n        tag: Player\n        position: [0, 0, -10]\n"
                    "        components:\n          - type: BoxCollider\n            size: [1, 1, 1]\n"
                    "          - type: Animator\n" +
                    c.str();
    s += zoneObj("Spikes", "Damage", 10);
    s += zoneObj("Medkit", "Health", 20);
    s += zoneObj("Goal", "FinishZone", 30);
    s += zoneObj("Pit", "DeadZone", 40);
    s += zoneObj("Shot", "Bullet", 50);
    s += zoneObj("Door", "LevelChangeZone", 60);
    s += zoneObj("Spikes2", "Damage", 70);
    s += zoneObj("Medkit2", "Health", 70);
    s += ui("HealthBar", true, 300, 650, 200, 20,
            "          - type: Image\n            color: [0, 1, 0, 1]\n");
    s += ui("HealthLabel", true, 300, 680, 200, 30,
            "          - type: Text\n            text: \"as drawn\"\n");
    s += ui("ScoreLabel", true, 100, 700, 160, 30, "          - type: Text\n            text: \"-\"\n");
    s += ui("BestLabel", true, 100, 670, 160, 30, "          - type: Text\n            text: \"-\"\n");
    s += ui("GameOverPanel", false, 640, 360, 600, 300, "");
    s += ui("WinPanel", false, 640, 360, 600, 300, "");
    s += ui("Controls", true, 640, 80, 400, 100, "");
    s += "      - name: ZoneOne\n        active: false\n";
    s += "      - name: Pondit\n        active: false\n";
    s += enemy("EnemyA");
    s += enemy("EnemyB");
    s += "      - name: Crate\n        position: [0, 0, 600]\n";
    s += "      - name: EnemyModel\n        position: [0, 0, 700]\n        components:\n"
         "          - type: Animator\n";
    return s;
}

/// A score keeper of `type` on "Keeper", a trigger volume at the origin, with its labels
/// ("ScoreLabel", "BestLabel") and every object its reactions switch. "Player" (tagged)
/// waits at x 30 and an untagged "Crate" at x -30.
inline std::string keeperScene(const std::string& type) {
    std::string fields = "        score: ScoreLabel\n        highScore: BestLabel\n";
    if (type == "drag") fields += "        Win: WinPanel\n        playerControllUI: Controls\n";
    if (type == "enemyKillpoint") fields += "        Win: WinPanel\n";
    if (type == "PickItemScore" || type == "PickItemScoreL5")
        fields += "        win: WinPanel\n        missininfo: Info\n        DropArrowhead: Arrow\n"
                  "        Engine: EngineModel\n        portal: Portal\n"
                  "        LevelExitZone: ExitZone\n";
    if (type == "PickItemScoreL5") fields += "        Engine2: EngineTwo\n";
    auto plain = [](const char* name, bool active) {
        return "  - name: " + std::string(name) + "\n    active: " + (active ? "true" : "false") + "\n";
    };
    auto label = [](const char* name) {
        return "  - name: " + std::string(name) +
               "\n    components:\n      - type: RectTransform\n      - type: Text\n        text: \"-\"\n";
    };
    return "objects:\n"
           "  - name: Keeper\n    components:\n      - type: BoxCollider\n        size: [2, 2, 2]\n"
           "        isTrigger: true\n      - type: " +
           type + "\n" + fields +
           "  - name: Player\n    tag: Player\n    position: [30, 0, 0]\n    components:\n"
           "      - type: BoxCollider\n"
           "  - name: Crate\n    position: [-30, 0, 0]\n    components:\n      - type: BoxCollider\n" +
           label("ScoreLabel") + label("BestLabel") + plain("WinPanel", false) + plain("Controls", true) +
           plain("Info", true) + plain("Arrow", false) + plain("EngineTwo", true) + plain("Portal", false) +
           plain("ExitZone", false) + "  - name: EngineModel\n    components:\n      - type: Animator\n";
}

/// A second scene, the target of the "LevelChangeZone" load.
inline const char* kLabScene = "objects:\n  - name: LabMarker\n";

/// The health components, which sit on the player; the other keepers get keeperScene.
inline bool isHealth(const std::string& type) {
    return type.rfind("HealthSystem", 0) == 0 || type == "PlayerLife";
}

/// A game holding one keeper of `type` (on "Player" for the health types, else "Keeper"),
/// with the lab scene behind it.
struct Keeper {
    explicit Keeper(const std::string& type, const std::string& prefsPath = "")
        : type(type), id(isHealth(type) ? "Player" : "Keeper"),
          g({{"Main", isHealth(type) ? playerScene(type, 100, 1) : keeperScene(type)},
             {"Lab_level2", kLabScene}},
            "", prefsPath) {}
    std::string type, id;
    TestGame g;

    Component& comp() { return *findComponentByType(g.obj(id), type); }
    void call(const char* op) { comp().type().op(op)->invoke(comp(), Arg{}); }
    std::string text(const char* label) { return g.comp<Text>(label)->text; }
    /// The keeper's class counter; null for the types that have none.
    int* counter() {
        auto& all = g.engine().counters();
        return all.count(type) ? &g.engine().counter(type) : nullptr;
    }
};

} // namespace wf::test
