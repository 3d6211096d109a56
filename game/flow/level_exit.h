// A level's exit that opens only when the level's goals are met, and a level-complete panel
// before the next level loads.
//
// While any goal of `goals` is not met the exit is closed: `closedLook` shows, and the
// `who`-tagged object (the player) entering this object's trigger volume shows `message`,
// whose `messageText` names what is missing; leaving hides it. Once every goal is met the
// exit opens (`openLook` shows, `closedLook` hides, the audio source plays once). Entering
// an open exit (or standing in it as it opens) shows `panel` with the score
// (`scoreCounter`'s class counter, or the goals' counts), the best score and the time taken
// in the level with this level's best time, both kept in the preferences ("LevelBest" and
// "LevelTime" with the build index; the time in tenths of a second), and pauses the game
// with the panel as its menu (a pause menu opened over it returns to it).
//
// `Next` lets the level's own completion trigger run: it resumes the game and activates
// `completion` (an object with a completion trigger such as MoveToNextLevel) where the
// `who` object stands, so the trigger completes the level in the next physics step.
// `Replay` loads the level again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"
#include "game/flow/goal.h"

#include <string>
#include <vector>

namespace wf {

class LevelExit : public Component {
    WF_COMPONENT(LevelExit)
  public:
    std::vector<Ref<Goal>> goals;
    /// The tag of the object that uses the exit.
    std::string who = "Player";
    Ref<GameObject> closedLook;
    Ref<GameObject> openLook;
    Ref<GameObject> message;
    Ref<Text> messageText;
    Ref<GameObject> panel;
    Ref<Text> scoreText;
    Ref<Text> bestText;
    Ref<Text> timeText;
    std::string scoreCounter;
    Ref<GameObject> completion;

    bool open = false;
    bool finished = false;
    float levelTime = 0;

    /// The missing goals, one line each ("" when every goal is met).
    std::string missing() const;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void Next();
    void Replay();

  private:
    double startedAt_ = 0;
    bool inside_ = false; // the `who` object is in the volume
    bool allMet() const;
    void showLooks();
    void finish();
    /// Formats tenths of a second as m:ss.t.
    static std::string clock(int tenths);
};

} // namespace wf
