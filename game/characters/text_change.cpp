/*
 * Shows dialogue labels one at a time through the shared line cycle; start() hides the later ones,
 * which matches the index's initial 0.
 */
#include "game/characters/text_change.h"

#include "game/characters/dialogue_cycles.h"

namespace wf {

void TextChange::reflect(TypeBuilder<TextChange>& t) {
    t.module("characters")
        .summary("steps through dialogue lines from a button")
        .setting("texts", &TextChange::texts)
        .state("currentIndex", &TextChange::currentIndex)
        .op("NextText", &TextChange::NextText);
}

void TextChange::start() {
    dialogue::hideAllButFirst(texts);
}

void TextChange::NextText() {
    dialogue::nextLine(texts, currentIndex);
}

} // namespace wf
