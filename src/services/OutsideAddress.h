// The one way game code opens an outside address (store pages, share pages): through the opener the
// launch installs, which decides what may be opened.
#pragma once

#include <functional>
#include <string>

namespace blockhat {

class OutsideAddress {
  public:
    // Answers whether the address was opened; refusing is the opener's decision (logged by it).
    using Opener = std::function<bool(const std::string& address)>;

    static void SetOpener(Opener opener);
    // False (logged) when no opener is installed or it refused.
    static bool Open(const std::string& address);

    // The store's details page of a package ("...details?id=" + package).
    [[nodiscard]] static std::string StoreDetailsAddress(const std::string& packageId);
    // The store's web page of this app with the share hashtag: the text every share posts.
    [[nodiscard]] static std::string ShareText();
};

}  // namespace blockhat
