// What PlayerSpawner and SpawnManager share: the player is put at `StartPosition` when the
// scene begins, and UI buttons teleport it to one of five numbered destinations.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>
#include <string>

namespace wf {

class PlayerPlacer : public Component {
  public:
    Ref<GameObject> StartPosition;
    /// The destinations of the five numbered operations, in order.
    std::array<Ref<GameObject>, 5> destinations;
    Ref<GameObject> Player;

    void start() override;
    /// Teleports the player to destination `n` (1..5).
    void gotoLevel(int n);

  protected:
    /// Registers `StartPosition`, the destinations as `<place>1` ... `<place>5`, `Player`,
    /// then the operations `<op>1` ... `<op>5`.
    template <class T>
    static void reflectPlaces(TypeBuilder<T>& t, const std::string& place, const std::string& op) {
        t.setting("StartPosition", &T::StartPosition);
        for (std::size_t i = 0; i < 5; ++i)
            t.setting(place + std::to_string(i + 1), &T::destinations, i);
        t.setting("Player", &T::Player);
        for (int n = 1; n <= 5; ++n)
            t.call(op + std::to_string(n), [n](T& s) { s.gotoLevel(n); });
    }
};

} // namespace wf
