// The health bar that the six health components share: one integer drawn as a sliding UI
// rectangle, a tinted image (green through yellow to red) and a label, changed at most
// once per damage cooldown.
//
// A component derives from HealthBar, runs startBar() at start, and makes every change of
// health through changeHealth() while `onCD` is false. changeHealth() starts the cooldown
// routine first; its first step runs inside that call, so `onCD` is already raised for
// everything that follows in the same call and only one cooldown ever runs at a time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"

#include <cstdint>
#include <string>

namespace wf {

class HealthBar : public Component {
  public:
    int currentHealth = 0; // never clamped: a bullet can take it below 0
    int maxHealth = 0;
    Ref<RectTransform> healthTransform; // the sliding part of the bar
    Ref<Text> healthText;
    Ref<Image> visualHealth; // the tinted part of the bar
    float cachedY = 0;
    float minXValue = 0; // bar x at health 0: the start x minus the rectangle's width
    float maxXValue = 0; // bar x at full health: the start x
    float currentXValue = 0;
    float cooldown = 0; // seconds of game time
    bool onCD = false;

    /// The value, read and written without clamp, cooldown or game-over test; writing
    /// refreshes the bar.
    int Health() const { return currentHealth; }
    void Health(int value);

    /// The bar's redraw after every change of health: label, position and tint.
    bool HandleHealthbar();

    /// The tint for a value: one channel runs down from 255 (red above half health, green
    /// at or below it) and wraps to its low 8 bits; blue 0, alpha 1.
    static Color tint(int health, int maxHealth);
    /// An 8-bit channel from a float: truncated toward zero, low 8 bits kept (-25 gives
    /// 231). Values beyond the integer range saturate first (NaN gives 0), so a bar with
    /// a half of 0 still gets a defined colour.
    static std::uint8_t channel8(float v);

  protected:
    explicit HealthBar(const char* labelPrefix) : prefix_(labelPrefix) {}

    /// The start steps that every health bar shares: cooldown idle, the bar's extents from
    /// `healthTransform`, full health. The bar is not redrawn. False on a scene fault.
    bool startBar();
    /// The damage cooldown: `onCD` true at once, false again `cooldown` seconds later.
    Routine CoolDownDmg();
    /// Starts the cooldown, changes health by `delta` and redraws the bar. Callers test
    /// `onCD` first.
    bool changeHealth(int delta);

    /// Registers the shared fields in their declaration order.
    template <class T> static void reflectBar(TypeBuilder<T>& t) {
        t.state("currentHealth", &T::currentHealth)
            .setting("maxHealth", &T::maxHealth)
            .setting("healthTransform", &T::healthTransform)
            .setting("healthText", &T::healthText)
            .setting("visualHealth", &T::visualHealth)
            .state("cachedY", &T::cachedY)
            .state("minXValue", &T::minXValue)
            .state("maxXValue", &T::maxXValue)
            .state("currentXValue", &T::currentXValue)
            .setting("cooldown", &T::cooldown)
            .state("onCD", &T::onCD);
    }

  private:
    const char* prefix_;
};

} // namespace wf
