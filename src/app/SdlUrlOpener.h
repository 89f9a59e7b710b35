// The address service's platform side: the system's handler of an address (browser, mail, store).
#pragma once

#include "services/UrlOpener.h"

namespace blockhat {

class SdlUrlOpener : public UrlOpener {
  protected:
    bool OpenAllowed(const std::string& address) override;
};

}  // namespace blockhat
