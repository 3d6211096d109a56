/*
 * startBar() measures the two end positions of the bar, and HandleHealthbar() places the rectangle
 * between them and picks the tint. Every redraw relies on those extents, so startBar() has to come
 * first.
 */
#include "game/combat/health_bar.h"

#include <cmath>
#include <limits>

namespace wf {

void HealthBar::Health(int value) {
    currentHealth = value;
    HandleHealthbar();
}

std::uint8_t HealthBar::channel8(float v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, as it
    // is for values outside the integer range.
    if (std::isnan(v)) return 0;
    constexpr float kLimit = 2147483648.0f; // 2^31, exact in float
    int i;
    if (v >= kLimit)
        i = std::numeric_limits<int>::max();
    else if (v <= -kLimit)
        i = std::numeric_limits<int>::min();
    else
        i = static_cast<int>(v);
    return static_cast<std::uint8_t>(i & 0xFF);
}

Color HealthBar::tint(int health, int maxHealth) {
    // The integer division drops the remainder: a maximum of 25 gives a half of 12.
    const float half = static_cast<float>(maxHealth / 2);
    const float h = static_cast<float>(health);
    std::uint8_t red = 255, green = 255;
    // With a maximum of 100, health 75 gives red 127 and green 255, health 50 gives yellow, and
    // health 25 gives red 255 and green 127.
    if (h > half)
        red = channel8(255.0f - (h - half) * 255.0f / (static_cast<float>(maxHealth) - half));
    else
        green = channel8(h * 255.0f / half);
    return {red / 255.0f, green / 255.0f, 0.0f, 1.0f};
}

bool HealthBar::startBar() {
    onCD = false;
    if (!healthTransform) return false;
    // The current place counts as full health, so this must run before a redraw has moved the
    // rectangle.
    Vec3 p = healthTransform->transform().position();
    cachedY = p.y;
    maxXValue = p.x;
    minXValue = p.x - healthTransform->size.x;
    currentHealth = maxHealth;
    return true;
}

bool HealthBar::HandleHealthbar() {
    if (!healthText) return false;
    healthText->text = prefix_ + std::to_string(currentHealth);

    // With extents 0 and 200 and a maximum of 100, health 75 gives 150; health below 0 lands left
    // of minXValue.
    float x = minXValue +
              (maxXValue - minXValue) * static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
    currentXValue = x;
    if (!healthTransform) return false;
    healthTransform->transform().setPosition({x, cachedY, 0.0f});

    if (!visualHealth) return false;
    visualHealth->color = tint(currentHealth, maxHealth);
    return true;
}

Routine HealthBar::CoolDownDmg() {
    onCD = true;
    co_await wait(cooldown);
    onCD = false;
}

bool HealthBar::changeHealth(int delta) {
    startRoutine(CoolDownDmg());
    currentHealth += delta;
    return HandleHealthbar();
}

} // namespace wf
