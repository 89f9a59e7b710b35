// Opening outside addresses (the store page, a support e-mail, the publisher's page): one service with
// an allow-list of the address forms the configuration names; anything else is refused and logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Opens the address when it has one of the allowed forms; answers whether the platform opened it.
    // A refused address is logged and never reaches the platform.
    bool Open(std::string_view address);

    // The allowed forms, from the configuration (VersionConfig):
    // - the store's details page of an app: the details deep link or the store's web address +
    //   "/store/apps/details", then "?id=" + a package identifier (letters, digits, "_" and ".");
    // - "mailto:" + the support address, optionally with "?subject=" and "&body=" escaped texts;
    // - the publisher's page on the store (PublisherPageAddress, exactly);
    // - the two networks' share pages carrying ShareSocialText (exactly).
    [[nodiscard]] static bool IsAllowed(std::string_view address);

    // The addresses of the allowed forms. StoreDetailsAddress answers "" for an app id that is not a
    // package identifier.
    [[nodiscard]] static std::string StoreDetailsAddress(std::string_view appId);
    [[nodiscard]] static std::string StoreWebDetailsAddress(std::string_view appId);
    // The store's details page of this app.
    [[nodiscard]] static std::string OwnStoreDetailsAddress();
    [[nodiscard]] static std::string SupportMailAddress(std::string_view subject, std::string_view body);
    [[nodiscard]] static std::string PublisherPageAddress();
    // What every share posts: this app's store web page with the share hashtag.
    [[nodiscard]] static std::string ShareSocialText();
    // The networks' web share pages carrying a text (escaped). Only the pages carrying ShareSocialText
    // are allowed forms: the game shares nothing else.
    [[nodiscard]] static std::string FacebookSharePage(std::string_view text);
    [[nodiscard]] static std::string TwitterSharePage(std::string_view text);

    // Standard URL escaping (letters, digits and "-_.~" kept, everything else as %XX), with "+" then
    // written as "%20" as the mail programs expect.
    [[nodiscard]] static std::string Escape(std::string_view text);
    [[nodiscard]] static bool IsPackageIdentifier(std::string_view appId);

  protected:
    // The platform's opening of an allowed address.
    virtual bool OpenAllowed(const std::string& address) = 0;
};

// Opens nothing: remembers and logs every allowed address (tests, and runs without a desktop).
class RecordingUrlOpener : public UrlOpener {
  public:
    std::vector<std::string> opened;
    // What OpenAllowed answers.
    bool succeed = true;

  protected:
    bool OpenAllowed(const std::string& address) override;
};

}  // namespace blockhat
