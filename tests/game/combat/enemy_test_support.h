// Small helpers for the enemy, shooter, aim and collectible tests: scene texts with
// placeholders, working state read the way the state dump reads it, and event frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "support/fixture.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace wf::test {

/// A component's field (setting or working state) as the state dump writes it.
inline Json fieldOf(const Component& c, const std::string& name) {
    const FieldInfo* f = c.type().field(name);
    return f ? f->dump(c) : Json("<no field " + name + ">");
}

/// The scene text with every {key} replaced by its value.
inline std::string fill(std::string text, const std::map<std::string, std::string>& values) {
    for (auto& [key, value] : values) {
        const std::string mark = "{" + key + "}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

/// A number as a scene file writes it, without the float's binary noise.
inline std::string num(double v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

/// A scene that opens with the visiting player, a box collider tagged `tag` standing off at
/// (0, 0, -20) until a script walks it in ("N move player 0 0 0"); `objects` continues the
/// scene's object list.
inline std::string visitorScene(const std::string& objects, const std::string& tag = "Player") {
    constexpr const char* kPlayer = R"(
objects:
  - name: Player
    id: player
    tag: {tag}
    position: [0, 0, -20]
    components:
      - type: BoxCollider
)";
    return fill(kPlayer, {{"tag", tag}}) + objects;
}

/// The frames on which `line` ("CATEGORY: TEXT") was recorded, in order.
inline std::vector<int> framesOf(const TestGame& g, const std::string& line) {
    std::vector<int> out;
    for (auto& e : g.framedEvents()) {
        auto space = e.find(' ');
        if (e.compare(space + 1, std::string::npos, line) == 0) out.push_back(std::stoi(e.substr(0, space)));
    }
    return out;
}

/// The yaw (degrees 0..360 of forward about +Y, from +Z toward +X) of an object.
inline float yawOf(GameObject* o) {
    Vec3 f = o->transform().forward();
    float deg = glm::degrees(std::atan2(f.x, f.z));
    return deg < 0 ? deg + 360 : deg;
}

// The target stands at the origin; the shooter faces +X at (0, 0, distance), so a shooter
// that faces its target turns to yaw 180 and one that closes in moves toward -Z.
inline constexpr const char* kShooterScene = R"(
objects:
  - name: Target
    id: target
    tag: {tag}
  - name: Post
    id: post
    position: [0, 0, 50]
  - name: Gun
    id: gun
    position: [0, 0, {d}]
    rotation: [0, 90, 0]
    components:
      - type: NavAgent
        speed: 0
{component}
    children:
      - name: Muzzle
        id: muzzle
        position: [0, 0, 1]
      - name: Model
        id: model
        components:
          - type: Animator
          - type: NavAgent
            enabled: false
            speed: 0
templates:
  - name: Bullet
    components:
      - type: Rigidbody
      - type: SphereCollider
        radius: 0.1
        isTrigger: true
)";

namespace shooters {
/// Component blocks for {component}, wired to the scene's muzzle, model and template.
inline constexpr const char* kEnemyAI = R"(      - type: EnemyAI
        enemy: model
        detectionRange: 10
        gunEnd: muzzle
        bulletTemplate: Bullet)";
inline constexpr const char* kEnemyAIWithMove = R"(      - type: EnemyAIWithMove
        enemy: model
        detectionRange: 10
        gunEnd: muzzle
        bulletTemplate: Bullet
        target: post)";
inline constexpr const char* kPlayerAI = R"(      - type: PlayerAI
        enemy: model
        detectionRange: 10
        gunEnd: muzzle
        bulletTemplate: Bullet)";
inline constexpr const char* kMoveEnemyAI = R"(      - type: MoveEnemyAI
        shootRange: 10
        firePoint: muzzle
        EnemyCharacter: model
        bulletTemplate: Bullet)";
inline constexpr const char* kTank = R"(      - type: TankEnemyController
        player: target
        firingRange: 10
        outOfRangeDistance: 5
        firePoint: muzzle
        bulletTemplate: Bullet)";
} // namespace shooters

/// The shooter scene with its target tagged `tag`, the shooter at (0, 0, d) and a component
/// block (plus any extra field lines, each "name: value").
inline std::string shooterScene(const std::string& tag, double d, const std::string& component,
                                const std::vector<std::string>& extra = {}) {
    std::string block = component;
    for (auto& line : extra)
        block += "\n        " + line;
    return fill(kShooterScene, {{"tag", tag}, {"d", num(d)}, {"component", block}});
}

} // namespace wf::test
