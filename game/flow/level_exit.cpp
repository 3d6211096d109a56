/*
 * Runs a level exit from the opening check to the level-complete panel. start() hides the panels
 * and takes the first reading of the goals, then update() re-reads them each frame and swaps the
 * looks when the answer changes. The trigger callbacks keep inside_, so finish() is reached either
 * by entering with the goals met or by standing in the volume when they become met. finish() sets
 * finished, which stops the clock and further entries, then saves the records, fills the labels
 * and pauses on the panel. Next and Replay are the two ways on from there, and both resume a
 * paused game first.
 */
#include "game/flow/level_exit.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wf {

void LevelExit::reflect(TypeBuilder<LevelExit>& t) {
    t.module("flow")
        .summary("a level exit that opens once its goals are met; a level-complete panel, Next and Replay")
        .setting("goals", &LevelExit::goals)
        .setting("who", &LevelExit::who)
        .setting("closedLook", &LevelExit::closedLook)
        .setting("openLook", &LevelExit::openLook)
        .setting("message", &LevelExit::message)
        .setting("messageText", &LevelExit::messageText)
        .setting("panel", &LevelExit::panel)
        .setting("scoreText", &LevelExit::scoreText)
        .setting("bestText", &LevelExit::bestText)
        .setting("timeText", &LevelExit::timeText)
        .setting("scoreCounter", &LevelExit::scoreCounter)
        .setting("completion", &LevelExit::completion)
        .state("open", &LevelExit::open)
        .state("finished", &LevelExit::finished)
        .state("levelTime", &LevelExit::levelTime)
        .op("Next", &LevelExit::Next)
        .op("Replay", &LevelExit::Replay);
}

// An unset entry counts as met, and so does an empty list, so an exit without goals is open from
// start().
bool LevelExit::allMet() const {
    return std::all_of(goals.begin(), goals.end(), [](const Ref<Goal>& g) { return !g || g->met(); });
}

std::string LevelExit::missing() const {
    std::string out;
    // Skips the same entries that allMet() accepts. The line break goes in only before the second
    // and later texts, so there is no trailing empty line.
    for (const Ref<Goal>& g : goals)
        if (g && !g->met()) out += (out.empty() ? "" : "\n") + g->missing();
    return out;
}

void LevelExit::start() {
    startedAt_ = gametime::now();
    if (message) message->setActive(false);
    if (panel) panel->setActive(false);
    // The completion object stays inactive until Next() turns it on; left active, its trigger
    // could complete the level without the goals or the panel.
    if (completion) completion->setActive(false);
    // Sets the first state directly, so an exit that is already open at start shows its open look
    // without playing the sound.
    open = allMet();
    showLooks();
}

void LevelExit::showLooks() {
    if (closedLook) closedLook->setActive(!open);
    if (openLook) openLook->setActive(open);
}

void LevelExit::update() {
    if (finished) return;
    // The subtraction is done in double and only the result is narrowed to float, which keeps the
    // precision when game time is large.
    levelTime = static_cast<float>(gametime::now() - startedAt_);
    // Goals count in their own per-frame work: an exit decides on what they counted.
    bool now = allMet();
    // Acts only on a change, so the sound plays once per opening. It works both ways: if a goal
    // stops being met, the exit closes again.
    if (now != open) {
        open = now;
        showLooks();
        if (open) {
            if (message) message->setActive(false);
            if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
        }
    }
    // Covers goals that become met while the object already stands in the volume, when no new
    // enter event comes.
    if (open && inside_) finish();
}

void LevelExit::onTriggerEnter(Collider& other) {
    if (finished || other.gameObject().tag != who) return;
    inside_ = true;
    // Asks the goals afresh instead of reading open, which may date from the last update().
    if (allMet()) {
        open = true;
        showLooks();
        finish();
        return;
    }
    if (messageText) messageText->text = missing();
    if (message) message->setActive(true);
}

// Works after finish() as well; inside_ has no further effect then, because update() returns
// early.
void LevelExit::onTriggerExit(Collider& other) {
    if (other.gameObject().tag != who) return;
    inside_ = false;
    if (message) message->setActive(false);
}

// For 754 tenths: 754 / 600 gives 1 minute, 75 % 60 gives 15 seconds and 754 % 10 gives 4, so the
// text is "1:15.4".
std::string LevelExit::clock(int tenths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return buf;
}

// Runs once per load of the level, since both callers check finished first. Each label is
// optional, and the records are saved even when none is set. Without a panel the game is not
// paused.
void LevelExit::finish() {
    finished = true;
    // Read again here because a trigger callback can arrive after the last update() stored its
    // value.
    levelTime = static_cast<float>(gametime::now() - startedAt_);
    if (message) message->setActive(false);
    // The build index is part of the saved keys, so moving the scene in the build order pairs it
    // with another level's records.
    const std::string index = std::to_string(scenes::activeBuildIndex());
    int score = 0;
    std::string scoreLine;
    if (!scoreCounter.empty()) {
        score = Context::current().counter(scoreCounter);
        scoreLine = std::to_string(score);
    } else {
        // Without a named counter the goals' counts are added up for the record, while the label
        // shows each goal's own text: counts of 3 and 5 save a score of 8 but show two texts, two
        // spaces apart.
        for (const Ref<Goal>& g : goals)
            if (g) {
                score += g->count;
                scoreLine += (scoreLine.empty() ? "" : "  ") + g->countText();
            }
    }
    // The best score only rises and the best time only falls.
    const std::string bestKey = "LevelBest" + index, timeKey = "LevelTime" + index;
    // The hasKey test lets a first result be stored whatever it is, even a score of 0. The time
    // below needs it more: compared with the default of 0, no first time could ever count as
    // lower.
    if (!prefs::hasKey(bestKey) || score > prefs::getInt(bestKey, 0)) prefs::setInt(bestKey, score);
    int best = prefs::getInt(bestKey, score);
    // Rounds to whole tenths so that times compare and save as integers: 75.44 seconds becomes
    // 754.
    int tenths = static_cast<int>(std::lround(levelTime * 10));
    if (!prefs::hasKey(timeKey) || tenths < prefs::getInt(timeKey, 0)) prefs::setInt(timeKey, tenths);
    int bestTime = prefs::getInt(timeKey, tenths);
    if (scoreText) scoreText->text = scoreLine;
    if (bestText) bestText->text = std::to_string(best);
    // bestTime was read after the save, so it equals tenths on a new or tied record and the suffix
    // is left out. With 754 now and 700 saved the label reads "1:15.4  (best 1:10.0)".
    if (timeText)
        timeText->text = clock(tenths) + (bestTime < tenths ? "  (best " + clock(bestTime) + ")" : "");
    if (panel) {
        panel->setActive(true);
        Context::current().pause(panel.get());
    }
}

void LevelExit::Next() {
    Context& ctx = Context::current();
    if (ctx.paused()) ctx.resume();
    if (panel) panel->setActive(false);
    GameObject* c = completion.get();
    if (!c) return;
    // The move comes before the activation, so the trigger appears around the user and not at its
    // old place. With no tagged object it is activated where it already stands.
    if (GameObject* user = world::findWithTag(who)) c->transform().setPosition(user->transform().position());
    c->setActive(true);
}

// Only the scene is loaded again; the records that finish() saved stay in the preferences.
void LevelExit::Replay() {
    Context& ctx = Context::current();
    if (ctx.paused()) ctx.resume();
    scenes::load(scenes::activeName());
}

} // namespace wf
