// Sharing to a social network: the platform's share facility behind one small interface.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

enum class SocialNetwork { Facebook = 0, Twitter = 1 };

[[nodiscard]] std::string_view SocialNetworkName(SocialNetwork network);  // "Facebook", "Twitter"

struct ShareRequest {
    SocialNetwork network = SocialNetwork::Facebook;
    std::string text;
    // A picture file to attach; empty for a text-only share.
    std::string picturePath;
};

class ShareService {
  public:
    virtual ~ShareService() = default;
    // Whether this platform can share to the network at all (on a phone: its app is installed).
    [[nodiscard]] virtual bool CanShareTo(SocialNetwork network) const = 0;
    // Hands the share to the platform; false (logged) when it could not.
    virtual bool Share(const ShareRequest& request) = 0;

    // The service the share buttons use; the launch installs it (tests install a fake).
    static void SetShared(std::shared_ptr<ShareService> service);
    [[nodiscard]] static std::shared_ptr<ShareService> Shared();
};

// The desktop has no share facility: the share text (and the picture's path) is saved as
// "share.txt" in the data folder, and the network's web share page opens with the text through the
// address service, which may refuse it.
class DesktopShareService : public ShareService {
  public:
    static constexpr std::string_view SHARE_TEXT_FILE = "share.txt";
    // Opens an outside address; answers whether it was opened (the game passes the address service).
    using OpenAddress = std::function<bool(const std::string& address)>;

    explicit DesktopShareService(std::string dataFolder, OpenAddress openAddress);

    [[nodiscard]] bool CanShareTo(SocialNetwork network) const override;
    bool Share(const ShareRequest& request) override;

    // The web share page of the network with the text as its query (percent-encoded).
    [[nodiscard]] static std::string WebShareAddress(SocialNetwork network, std::string_view text);

  private:
    std::string dataFolder_;
    OpenAddress openAddress_;
};

// Remembers every share and answers as told; for tests.
class RecordingShareService : public ShareService {
  public:
    std::vector<ShareRequest> shares;
    bool networkAvailable = true;
    bool shareSucceeds = true;

    [[nodiscard]] bool CanShareTo(SocialNetwork) const override { return networkAvailable; }
    bool Share(const ShareRequest& request) override {
        shares.push_back(request);
        return shareSucceeds;
    }
};

}  // namespace blockhat
