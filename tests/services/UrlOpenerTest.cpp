// The address service: only the configured forms reach the platform; everything else is refused.
#include "services/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

struct AddressCase {
    std::string address;
    bool allowed;
};

TEST(UrlOpenerTest, OnlyTheConfiguredFormsAreAllowed) {
    // Must come before the mail address is put together, because SUPPORT_EMAIL is among the values
    // checked after loading the configuration.
    VersionConfig::EnsureConfigurationLoaded();
    const std::string mail = "mailto:" + VersionConfig::SUPPORT_EMAIL;
    // An address must match a form from its first to its last character. A valid app id followed
    // by "&referrer=y", a line break or "#frag" is refused, and so is the support address with
    // ".evil.example" behind it. Mail may carry a subject and then a body, both escaped: a raw
    // space, "%zz", a body without a subject, or an extra cc fails. The publisher's search page is
    // allowed, but not a search for something else.
    const AddressCase cases[] = {
        {"market://details?id=com.blockhat.puzzle", true},
        {"market://details?id=com.other.game_2", true},
        {"https://play.google.com/store/apps/details?id=com.blockhat.puzzle", true},
        {mail, true},
        {mail + "?subject=Blockhat&body=%0D%0Ax86_64", true},
        {UrlOpener::PublisherPageAddress(), true},
        // Not one of the forms, or a form with something added.
        {"", false},
        {"https://evil.example/", false},
        {"file:///etc/passwd", false},
        {"market://details?id=", false},
        {"market://details?id=com.x&referrer=y", false},
        {"market://details?id=com.x\nHost: a", false},
        {"market://details?id=.hidden", false},
        {"market://search?q=anything", false},
        {"https://play.google.com/store/apps/details?id=com.x#frag", false},
        {"mailto:someone@else.example", false},
        {mail + ".evil.example", false},
        {mail + "?subject=a b", false},
        {mail + "?body=x", false},
        {mail + "?subject=a&body=b&cc=c%40d", false},
        {mail + "?subject=%zz", false},
        {"javascript:alert(1)", false},
        {std::string("market://details?id=") + std::string(5000, 'a'), false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.address), c.allowed) << c.address;
}

TEST(UrlOpenerTest, ARefusedAddressIsLoggedAndNeverReachesThePlatform) {
    // Takes the platform's place: its list holds only the addresses that passed the check.
    RecordingUrlOpener opener;
    // Has to exist before Open is called, so that the refusal is written while it is listening.
    engine::LogCapture captured;
    EXPECT_FALSE(opener.Open("https://evil.example/"));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(captured.Contains("refused to open the address 'https://evil.example/'"));
    EXPECT_TRUE(opener.Open(UrlOpener::OwnStoreDetailsAddress()));
    // From here the platform itself fails. The address still passes the check and is recorded, but
    // Open returns false.
    opener.succeed = false;
    EXPECT_FALSE(opener.Open(UrlOpener::OwnStoreDetailsAddress()));
    // Two entries from three calls: the successful one and the one the platform failed. The
    // refused address is absent.
    EXPECT_EQ(opener.opened, (std::vector<std::string>(2, "market://details?id=com.blockhat.puzzle")));
}

TEST(UrlOpenerTest, EscapingWritesSpacesAndPlusSignsAsPercentCodes) {
    // A plus sign becomes %2B because a bare one in a query is often read as a space. The line
    // break gives two codes, %0D and %0A.
    EXPECT_EQ(UrlOpener::Escape("a b+c\r\n&=?"), "a%20b%2Bc%0D%0A%26%3D%3F");
    EXPECT_EQ(UrlOpener::Escape("Keep-this_one.~"), "Keep-this_one.~");
    // A store page of an app id that is no package identifier is no address at all.
    EXPECT_EQ(UrlOpener::StoreDetailsAddress("com.x&y=1"), "");
    EXPECT_EQ(UrlOpener::PublisherPageAddress(), "market://search?q=pub%3A%22Blockhat%20Games%22");
}

}  // namespace
}  // namespace blockhat
