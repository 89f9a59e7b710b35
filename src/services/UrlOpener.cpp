// Opening outside addresses through one allow-list of the configured forms.
#include "services/UrlOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

// Used both to build store web addresses and to check them, so the two stay in step.
constexpr std::string_view kDetailsPath = "/store/apps/details";
constexpr std::size_t kLongestAddress = 4096;

// Takes an unsigned char because isalnum is undefined for negative values, which bytes above 127
// can be in a plain char.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~';
}

// Text made by Escape: unreserved characters and %XX escapes only.
bool IsEscapedText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsUnreserved(c)) continue;
        // Both digits must lie inside the text: "%41" passes, "%4" does not.
        if (c != '%' || i + 2 >= text.size()) return false;
        if (std::isxdigit(static_cast<unsigned char>(text[i + 1])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) == 0)
            return false;
        // Skips the two digits; the loop's own step moves past the percent sign.
        i += 2;
    }
    return true;
}

// "?id=<package>" after one of the store's details prefixes.
bool IsStoreDetails(std::string_view address, std::string_view prefix) {
    // Every address starts with an empty prefix, so an unset link has to match nothing.
    if (prefix.empty() || !address.starts_with(prefix)) return false;
    std::string_view rest = address.substr(prefix.size());
    if (!rest.starts_with("?id=")) return false;
    // The identifier check also rules out further parameters, since "&" and "=" are not allowed in
    // it.
    return UrlOpener::IsPackageIdentifier(rest.substr(4));
}

bool IsSupportMail(std::string_view address) {
    const std::string start = "mailto:" + VersionConfig::SUPPORT_EMAIL;
    if (VersionConfig::SUPPORT_EMAIL.empty() || !address.starts_with(start)) return false;
    std::string_view rest = address.substr(start.size());
    if (rest.empty()) return true;
    // Only the subject and the body, in that order, each escaped.
    for (const std::string_view key : {std::string_view("?subject="), std::string_view("&body=")}) {
        if (!rest.starts_with(key)) return false;
        rest.remove_prefix(key.size());
        // Escape turns an "&" inside a value into %26, so a bare one can only end the value.
        // Without one, end is npos and the value is all that remains.
        const std::size_t end = rest.find('&');
        const std::string_view value = rest.substr(0, end);
        if (!IsEscapedText(value)) return false;
        rest.remove_prefix(value.size());
        if (rest.empty()) return true;
    }
    // Something follows the body: "?subject=a&body=b" has returned true by now, while
    // "?subject=a&body=b&cc=c" ends here.
    return false;
}

}  // namespace

// Limits the identifier to 255 bytes of letters, digits, "_" and ".", with no dot at either end.
// The address builders and the allow-list share this test.
bool UrlOpener::IsPackageIdentifier(std::string_view appId) {
    if (appId.empty() || appId.size() > 255) return false;
    if (appId.front() == '.' || appId.back() == '.') return false;
    return std::all_of(appId.begin(), appId.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) != 0 || c == '_' || c == '.';
    });
}

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes.
// Three output characters per byte is the worst case reserved for.
std::string UrlOpener::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
            out.push_back(ch);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string UrlOpener::StoreDetailsAddress(std::string_view appId) {
    VersionConfig::EnsureConfigurationLoaded();
    // An unusable identifier gives an empty address, which IsAllowed refuses.
    if (!IsPackageIdentifier(appId)) return {};
    return fmt::format("{}?id={}", VersionConfig::STORE_DETAILS_DEEP_LINK, appId);
}

std::string UrlOpener::OwnStoreDetailsAddress() {
    // Needed although the callee loads too: PACKAGE_ID is read for the argument before the callee
    // runs.
    VersionConfig::EnsureConfigurationLoaded();
    return StoreDetailsAddress(VersionConfig::PACKAGE_ID);
}

std::string UrlOpener::StoreWebDetailsAddress(std::string_view appId) {
    VersionConfig::EnsureConfigurationLoaded();
    if (!IsPackageIdentifier(appId)) return {};
    return fmt::format("{}{}?id={}", VersionConfig::STORE_WEB_ADDRESS, kDetailsPath, appId);
}

std::string UrlOpener::SupportMailAddress(std::string_view subject, std::string_view body) {
    VersionConfig::EnsureConfigurationLoaded();
    return fmt::format("mailto:{}?subject={}&body={}", VersionConfig::SUPPORT_EMAIL, Escape(subject),
                       Escape(body));
}

// The quotes and colon are escaped with the name, so a publisher Ab gives "pub%3A%22Ab%22" after
// "?q=". IsAllowed compares against this exact result.
std::string UrlOpener::PublisherPageAddress() {
    VersionConfig::EnsureConfigurationLoaded();
    return fmt::format("{}?q={}", VersionConfig::STORE_SEARCH_DEEP_LINK,
                       Escape(fmt::format("pub:\"{}\"", VersionConfig::PUBLISHER_NAME)));
}

std::string UrlOpener::ShareSocialText() {
    VersionConfig::EnsureConfigurationLoaded();
    return fmt::format("{}&hashtags={}", StoreWebDetailsAddress(VersionConfig::PACKAGE_ID),
                       VersionConfig::SHARE_SOCIAL_HASHTAG);
}

std::string UrlOpener::FacebookSharePage(std::string_view text) {
    return "https://www.facebook.com/sharer/sharer.php?u=" + Escape(text);
}

std::string UrlOpener::TwitterSharePage(std::string_view text) {
    return "https://twitter.com/intent/tweet?text=" + Escape(text);
}

// Store and mail addresses are checked by their structure, whereas the share and publisher pages
// must equal, character for character, what the builders here produce. A change to a builder
// therefore changes what is allowed.
bool UrlOpener::IsAllowed(std::string_view address) {
    VersionConfig::EnsureConfigurationLoaded();
    if (address.empty() || address.size() > kLongestAddress) return false;
    if (IsStoreDetails(address, VersionConfig::STORE_DETAILS_DEEP_LINK)) return true;
    // With no web address the prefix would still be the bare details path, which the empty-prefix
    // test in IsStoreDetails would not catch.
    if (!VersionConfig::STORE_WEB_ADDRESS.empty() &&
        IsStoreDetails(address, VersionConfig::STORE_WEB_ADDRESS + std::string(kDetailsPath)))
        return true;
    if (IsSupportMail(address)) return true;
    // The cheap scheme test spares other addresses the building of both pages. A share page passes
    // only with the text from ShareSocialText.
    if (address.starts_with("https://") &&
        (address == FacebookSharePage(ShareSocialText()) || address == TwitterSharePage(ShareSocialText())))
        return true;
    // An unset search link would leave "?q=" and the name as an accepted address.
    return !VersionConfig::STORE_SEARCH_DEEP_LINK.empty() && address == PublisherPageAddress();
}

// OpenAllowed is reached only after the check, so an implementation receives just the allowed
// forms from here. False means either refused or not opened; the log tells which.
bool UrlOpener::Open(std::string_view address) {
    if (!IsAllowed(address)) {
        // Cut so that a hostile address cannot flood the log.
        engine::Log::Warning(fmt::format("refused to open the address '{}': not one of the allowed forms",
                                         address.substr(0, 200)));
        return false;
    }
    const bool opened = OpenAllowed(std::string(address));
    engine::Log::Info(fmt::format("{} the address {}", opened ? "opened" : "could not open", address));
    return opened;
}

// Records the address even when succeed is false; an address refused by Open does not get this
// far.
bool RecordingUrlOpener::OpenAllowed(const std::string& address) {
    opened.push_back(address);
    return succeed;
}

}  // namespace blockhat
