/*
 * Registers the conversation components, two tap-driven sides and three single cycles for buttons;
 * the sides' common base, TalkTurn, is abstract and is not registered itself.
 */
#include "game/characters/register_characters.h"
#include "engine/core/reflect.h"
#include "game/characters/animation_switcher.h"
#include "game/characters/switch_audio.h"
#include "game/characters/tap_character.h"
#include "game/characters/tap_player.h"
#include "game/characters/text_change.h"

namespace wf {
void registerCharacters(Registry& reg) {
    registerType<TapCharacter>(reg);
    registerType<TapPlayer>(reg);
    registerType<TextChange>(reg);
    registerType<SwitchAudio>(reg);
    registerType<AnimationSwitcher>(reg);
}
} // namespace wf
