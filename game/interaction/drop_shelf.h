// Where a carried thing is set down. Every frame it moves `spot` (the drop point that the
// carriers drop at): while the player stands within `reach` of this object (the stand), to
// the first free place on the stand, so delivered things stand side by side in rows of
// `columns`, `spacing` apart; elsewhere, to the ground `ahead` of the player, so a drop
// away from the stand puts the thing down where the player is instead of on the stand.
// A place is taken by an active, uncarried object of one of `tags` near it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace wf {

class DropShelf : public Component {
    WF_COMPONENT(DropShelf)
  public:
    Ref<GameObject> spot;
    std::vector<std::string> tags;
    float reach = 4;
    float spacing = 1.4f;
    int columns = 3;
    float ahead = 1.6f;
    /// The height of the spot on the ground.
    float groundHeight = 0.5f;

    bool atStand = false;

    void start() override;
    void update() override;

  private:
    float standHeight_ = 0;
    /// Place k of the stand, in world space.
    Vec3 place(int k) const;
    bool taken(const Vec3& p) const;
};

} // namespace wf
