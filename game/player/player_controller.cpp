/*
 * Space and st both go through advance, which moves the index on and hands it to
 * MoveToTargetLocation, the one place that touches a transform. A direct call of
 * MoveToTargetLocation leaves currentTargetIndex alone, so the next advance counts on from the
 * stored index.
 */
#include "game/player/player_controller.h"

#include "engine/input/input.h"
#include "game/common/names.h"

namespace wf {

void PlayerController::reflect(TypeBuilder<PlayerController>& t) {
    t.module("player")
        .summary("waypoint hops on Space or a button, wrapping after the last")
        .setting("playerTransform", &PlayerController::playerTransform)
        .setting("targetLocations", &PlayerController::targetLocations)
        .state("currentTargetIndex", &PlayerController::currentTargetIndex)
        .op("st", &PlayerController::st)
        .op("MoveToTargetLocation", &PlayerController::MoveToTargetLocation)
        .hidden();
}

void PlayerController::start() {
    if (!playerTransform) playerTransform.reset(&gameObject());
    MoveToTargetLocation(currentTargetIndex);
}

void PlayerController::update() {
    if (input::getKeyDown(names::kKeySpace)) advance();
}

void PlayerController::st() {
    advance();
}

void PlayerController::advance() {
    int count = static_cast<int>(targetLocations.size());
    // With no waypoints there is nothing to hop to (and no modulo by zero).
    if (count == 0) return;
    // With 3 waypoints the index runs 0, 1, 2, 0. It is stored before the hop is tried, so an
    // empty entry uses up one press and the next press goes past it.
    currentTargetIndex = (currentTargetIndex + 1) % count;
    MoveToTargetLocation(currentTargetIndex);
}

void PlayerController::MoveToTargetLocation(int index) {
    if (index < 0 || index >= static_cast<int>(targetLocations.size())) return;
    GameObject* waypoint = targetLocations[static_cast<std::size_t>(index)].get();
    GameObject* moved = playerTransform.get();
    if (!waypoint || !moved) return; // a missing scene reference abandons the hop
    moved->transform().setPosition(waypoint->transform().position());
    moved->transform().setRotation(waypoint->transform().rotation());
}

} // namespace wf
