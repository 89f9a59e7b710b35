// The address service's platform side in a browser: an allowed address opens in a new tab.
#pragma once

#include <string>

#include "services/UrlOpener.h"

namespace blockhat {

class BrowserUrlOpener : public UrlOpener {
  protected:
    // The new tab gets no handle back to the game's page (noopener, noreferrer).
    bool OpenAllowed(const std::string& address) override;
};

}  // namespace blockhat
