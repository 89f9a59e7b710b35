// Gives lost hats back over the main menu once the remote list has arrived, so that a cold launch
// straight to the menu gets them too (the menu's own check at its start runs before the remote values).
#pragma once

#include <string>

#include "engine/Component.h"

namespace blockhat {

// Lives on the application services object. Whenever the remote list or the player's id has changed
// since the last look and the main menu is on screen, it runs the menu's hat restore once more; the
// restore's stored marker keeps each entry to one payment.
class LostHatsRestoreWatch : public engine::Clonable<LostHatsRestoreWatch> {
  public:
    void Update() override;

  private:
    std::string lastLooked_;
    bool looked_ = false;
};

}  // namespace blockhat
