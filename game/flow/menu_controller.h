// The in-level menu: scene commands plus eleven panel toggles (six minimaps, five
// objectives). All toggles share one flag and never read their panel's own state, so the
// first press of any toggle hides its panel, the next press of any toggle shows its
// panel, and so on. Escape quits the game.
#pragma once

#include "game/flow/menu_commands.h"

#include <array>

namespace wf {

class MenuController : public MenuCommands {
    WF_COMPONENT(MenuController)
  public:
    /// The one flag shared by every toggle.
    bool isToggled = false;
    /// `Minimap0`, `Minimap`, `Minimap2` ... `Minimap5`, in that order.
    std::array<Ref<GameObject>, 6> minimaps;
    /// `Objective1` ... `Objective5`.
    std::array<Ref<GameObject>, 5> objectives;

  private:
    /// Flips the shared flag and shows (flag was set) or hides (flag was clear) `panel`.
    void toggle(GameObject* panel);
};

} // namespace wf
