// The three cycles a conversation steps through on every turn: dialogue lines, voice
// clips and animation triggers. Each keeps its own counter, owned by the calling
// component, so the cycles never move in step by accident.
//
// Every step returns false when it met a missing scene reference; the caller then
// abandons the rest of its operation, as a scene fault would in the original engine.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"

#include <string>
#include <vector>

namespace wf::dialogue {

/// Hides every line after the first; the first stays as the scene has it (the opening line).
bool hideAllButFirst(const std::vector<Ref<Text>>& texts);

/// Hides the line on show and shows the next one, back to the first after the last.
/// Does nothing with no lines.
bool nextLine(const std::vector<Ref<Text>>& texts, int& currentIndex);

/// Plays clip `currentClipIndex` and moves on; once past the last clip, one call plays
/// nothing and starts over, so n clips take n + 1 calls.
bool nextClip(const std::vector<AudioClip>& clips, const Ref<AudioSource>& source, int& currentClipIndex);

/// Fires trigger `currentAnimationIndex` and moves on, wrapping with no gap. With no
/// names it only warns.
bool nextTrigger(const Ref<Animator>& animator, const std::vector<std::string>& names,
                 int& currentAnimationIndex);

} // namespace wf::dialogue
