/*
 * Draws scores into labels and keeps the best one in the preferences store. Nothing is cached
 * here: best() reads the store at each use, so a deletion counts from the next comparison on.
 */
#include "game/combat/score_keeper.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/combat/hud.h"
#include "game/common/names.h"

#include <string>

namespace wf::score {

int best() {
    return prefs::getInt(names::kKeyHighScore, 0);
}

bool showBest(const Ref<Text>& highScore) {
    return hud::setText(highScore, std::to_string(best()));
}

bool showCounter(const Ref<Text>& score, int points) {
    return hud::setText(score, " " + std::to_string(points));
}

void storeIfBetter(int points) {
    // The comparison is strict: with 9 saved, another 9 writes nothing and 10 replaces it.
    if (points > best()) prefs::setInt(names::kKeyHighScore, points);
}

void saveStore() {
    prefs::save();
}

void saveBest(int points) {
    storeIfBetter(points);
    saveStore();
}

bool rollDisc(const Ref<Text>& score, const Ref<Text>& highScore) {
    // The upper bound 7 is exclusive, which gives 1 to 6.
    int roll = world::randomRange(1, 7);
    if (!hud::setText(score, std::to_string(roll))) return false;
    if (roll > best()) {
        prefs::setInt(names::kKeyHighScore, roll);
        return hud::setText(highScore, std::to_string(roll));
    }
    return true;
}

void deleteSaved() {
    prefs::deleteAll();
}

} // namespace wf::score
