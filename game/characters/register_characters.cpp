#include "engine/core/reflect.h"
#include "game/characters/animation_switcher.h"
#include "game/characters/switch_audio.h"
#include "game/characters/tap_character.h"
#include "game/characters/tap_player.h"
#include "game/characters/text_change.h"
#include "game/register_game.h"

namespace wf {
void registerCharacters(Registry& reg) {
    registerType<TapCharacter>(reg, "characters",
                               "the character's turn in a talk: next line, clip and trigger on a tap");
    registerType<TapPlayer>(reg, "characters",
                            "the player's turn in a talk: next line, clip and trigger on a tap");
    registerType<TextChange>(reg, "characters", "steps through dialogue lines from a button");
    registerType<SwitchAudio>(reg, "characters",
                              "steps through voice clips from a button, one silent call after the last");
    registerType<AnimationSwitcher>(reg, "characters", "steps through animation triggers from a button");
}
} // namespace wf
