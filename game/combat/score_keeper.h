// The score steps that every score-keeping component shares: its class counter drawn in a
// label, the best score saved under "HighScore" (raised only, never lowered), the die roll
// and the delete-all of the saved values. Each component keeps its own class-wide static
// `points` and passes it in.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/ui.h"

namespace wf::score {

/// The saved best score; a missing key reads as 0.
int best();
/// Writes the saved best score, in decimal with no prefix, into `highScore`.
bool showBest(const Ref<Text>& highScore);
/// Writes " " and the counter into `score` (the label drawn on every UI pass).
bool showCounter(const Ref<Text>& score, int points);
/// First step of saving the best score: stores the counter when it beats the saved best.
void storeIfBetter(int points);
/// Second step: asks the preferences store to write, whether or not anything changed.
void saveStore();
/// Both steps, for the components that do nothing between them.
void saveBest(int points);
/// Rolls a die (1 to 6) into `score`; a roll that beats the saved best is stored (without
/// an explicit save) and shown in `highScore`.
bool rollDisc(const Ref<Text>& score, const Ref<Text>& highScore);
/// Deletes every saved value: "levelAt" and "HighScore" read as their defaults afterwards.
void deleteSaved();

} // namespace wf::score

namespace wf {

/// What every keeper with both score labels has on top of `Base` (a component): the labels,
/// the counter drawn on every UI pass, the die roll and the delete-all. Each keeper names
/// its class counter through counter() and registers the fields itself, in its own order.
template <class Base> class ScoreLabels : public Base {
  public:
    Ref<Text> score;     // shows the class counter
    Ref<Text> highScore; // shows the best score

    void onGUI() override { score::showCounter(score, counter()); }
    /// A die roll for a UI button (see score::rollDisc).
    void RollDisc() { score::rollDisc(score, highScore); }
    /// Deletes every saved value.
    void Reset() { score::deleteSaved(); }

  protected:
    /// The class-wide counter of the concrete class.
    virtual int& counter() = 0;
};

} // namespace wf
