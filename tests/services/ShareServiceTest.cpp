// The desktop share: the text is saved, and the network's web share page opens through the address
// service, which may refuse it.
#include "services/ShareService.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/storage/Files.h"
#include "services/UrlOpener.h"

namespace blockhat {
namespace {

TEST(DesktopShareService, SavesTheTextAndOpensTheNetworksSharePage) {
    testing_support::TempDir dir;
    std::vector<std::string> opened;
    // Stands in for the address service: it notes each address and reports success, and Share
    // passes that answer on.
    DesktopShareService service(dir.path().string(), [&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // The text itself contains ':', '/', '?', '=' and '&', so it survives as one query value only
    // if each of these is escaped.
    const std::string text =
        "https://store.example/store/apps/details?id=com.blockhat.puzzle&hashtags=rave100";
    EXPECT_TRUE(service.CanShareTo(SocialNetwork::Twitter));
    ASSERT_TRUE(service.Share({SocialNetwork::Twitter, text, dir.File("screenshot.png")}));
    // Stops the test here if nothing was opened, because opened[0] is read next.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0],
        "https://twitter.com/intent/tweet?text=https%3A%2F%2Fstore.example%2Fstore%2Fapps%2Fdetails%3Fid%3D"
        "com.blockhat.puzzle%26hashtags%3Drave100");
    // The saved file holds the text and the picture's path, each closed by a line break. The text
    // is stored unescaped, since escaping belongs only to the web address.
    const auto saved = engine::ReadFileBytes(dir.File("share.txt"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::string(saved->begin(), saved->end()), text + "\n" + dir.File("screenshot.png") + "\n");

    // Facebook takes the text in the parameter u, where the space becomes %20 and '&' becomes %26.
    // Without the latter, "c" would be read as a parameter of its own.
    ASSERT_TRUE(service.Share({SocialNetwork::Facebook, "a b&c", ""}));
    EXPECT_EQ(opened[1], "https://www.facebook.com/sharer/sharer.php?u=a%20b%26c");
}

TEST(DesktopShareService, ARefusedAddressIsAFailedShare) {
    testing_support::TempDir dir;
    // This service has an opener that says no, so the share as a whole must report failure.
    DesktopShareService service(dir.path().string(), [](const std::string&) { return false; });
    EXPECT_FALSE(service.Share({SocialNetwork::Facebook, "text", ""}));
    // With no opener at all, CanShareTo already answers no, and Share must return false without
    // trying to call the empty function.
    DesktopShareService without(dir.path().string(), nullptr);
    EXPECT_FALSE(without.CanShareTo(SocialNetwork::Facebook));
    EXPECT_FALSE(without.Share({SocialNetwork::Facebook, "text", ""}));
}

}  // namespace
}  // namespace blockhat

namespace blockhat {
namespace {

// The address service lets the share pages through only when they carry this game's own share text.
TEST(UrlOpenerSharePages, OnlyTheGamesOwnShareTextIsAllowed) {
    // Both share pages are built from this text, so an allowed address is one that carries exactly
    // it.
    const std::string text = UrlOpener::ShareSocialText();
    EXPECT_NE(text.find("/store/apps/details?id="), std::string::npos);
    EXPECT_NE(text.find("&hashtags=rave100"), std::string::npos);
    EXPECT_TRUE(UrlOpener::IsAllowed(UrlOpener::FacebookSharePage(text)));
    EXPECT_TRUE(UrlOpener::IsAllowed(UrlOpener::TwitterSharePage(text)));
    // The share service and the address check must build the same address. If they drifted apart,
    // the game's own share page would be refused.
    EXPECT_EQ(DesktopShareService::WebShareAddress(SocialNetwork::Twitter, text),
              UrlOpener::TwitterSharePage(text));
    // The refused addresses carry a foreign text, the right text with one letter added, no text,
    // and a foreign host. The second shows that the text must match to its end, not just at its
    // start.
    for (const std::string& refused :
         {UrlOpener::TwitterSharePage("https://elsewhere.example/"), UrlOpener::FacebookSharePage(text + "x"),
          std::string("https://twitter.com/intent/tweet?text="),
          std::string("https://evil.example/sharer.php")}) {
        EXPECT_FALSE(UrlOpener::IsAllowed(refused)) << refused;
        // A new recorder for each address, so an empty list proves that this very address was held
        // back.
        RecordingUrlOpener opener;
        EXPECT_FALSE(opener.Open(refused)) << refused;
        EXPECT_TRUE(opener.opened.empty());
    }
}

}  // namespace
}  // namespace blockhat
