#include "game/flow/splash.h"

#include "engine/core/time.h"
#include "engine/scene/scenes.h"

namespace wf {

void Splash::reflect(TypeBuilder<Splash>& t) {
    t.module("flow")
        .summary("fades the splash image in and out, then loads the next scene")
        .setting("splashTexture", &Splash::splashTexture)
        .setting("animationTime", &Splash::animationTime)
        .setting("stayTime", &Splash::stayTime)
        .state("stateTime", &Splash::stateTime)
        .setting("state", &Splash::state)
        .state("color", &Splash::color);
}

void Splash::start() {
    // A menu or a game-over screen may have left the game paused.
    gametime::setScale(1);
    if (Image* image = splashTexture.get()) {
        color = Color(image->color.r, image->color.g, image->color.b, 0);
        stateTime = static_cast<float>(gametime::now()) + animationTime;
    } else {
        scenes::load(scenes::activeBuildIndex() + 1);
    }
}

void Splash::update() {
    float now = static_cast<float>(gametime::now());
    if (now <= stateTime) {
        // The alpha rises in state 0, holds in state 1 and falls in state 2; it is not
        // clamped, so a long fade overshoots past 1 and below 0.
        color.a += gametime::delta() * static_cast<float>(1 - state);
        Image* image = splashTexture.get();
        if (!image) return;
        image->color = color;
        return;
    }
    switch (state) {
    case 0:
        state = 1;
        stateTime = now + stayTime;
        break;
    case 1:
        state = 2;
        stateTime = now + animationTime;
        break;
    case 2:
        state = 3;
        break;
    case 3:
        // Asked again every frame until the load replaces this scene.
        scenes::load(scenes::activeBuildIndex() + 1);
        break;
    default:
        break;
    }
}

} // namespace wf
