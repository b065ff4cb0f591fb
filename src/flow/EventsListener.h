// EventsListener: the analytics listener of the game scene: a custom event when a stage is prepared and
// when one is won, each named after its notice and carrying the stage number.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class EventsListener : public fe::Behaviour {
  public:
    // The engine's custom event name, with one entry: name and the stage number.
    static void AnalyticsEvent(std::string_view name, int level);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::array<int, 8> subscriptions_{};
};

}  // namespace game
