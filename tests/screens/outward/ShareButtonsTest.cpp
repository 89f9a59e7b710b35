// The share buttons: the reward once per waiting period, shares with a picture never paying, a refused
// share page paying nothing, and the install question when the network cannot be reached.
#include "../../core/GameControllerTestFixture.h"

#include "screens/CanvasPopupConfirm.h"
#include "screens/LayoutKit.h"
#include "screens/sharing/ButtonShareSocial.h"
#include "services/ShareRewardRule.h"
#include "services/app/GlobalServices.h"

namespace blockhat::test {
namespace {

// Fixture for the share buttons in an empty scene. A recording service stands in for the real
// networks and can be told to refuse a share or to report a network as missing. Payment shows in
// three places that the tests compare: the static didShareSocial flag, the stored time of the next
// reward, and the badge on the button.
class ShareButtonsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartEmptyScene();
        ShareService::SetShared(shares);
        GlobalServices::didShareSocial = false;
    }
    void TearDown() override {
        // The shared service and the flag are static, so they are put back here; a flag left on
        // true would make a later test see a reward that was not paid there.
        ShareService::SetShared(nullptr);
        GlobalServices::didShareSocial = false;
        GameSceneTest::TearDown();
    }

    template <class T>
    T& MakeButton() {
        // The badge and its text are wired to the button before the root is switched on and a
        // frame runs, because the button's start decides whether the badge shows.
        engine::GameObject& root = layout::CanvasRoot("Share", "UI", 0);
        engine::GameObject& o = layout::Child(root, "Button", {0.0f, 0.0f});
        layout::AddImage(o, "", {2.0f, 2.0f}, true);
        o.AddComponent<engine::ui::Button>();
        engine::GameObject& badge = layout::Child(o, "Badge", {1.0f, 1.0f});
        auto& text = layout::AddText(badge, "Num", "", 0.4f, {0.0f, 0.0f}, {1.0f, 0.6f}, layout::kInk);
        auto& button = o.AddComponent<T>();
        button.textNumContainer = badge.GetRef();
        button.textNum = text.template GetRef<engine::ui::Text>();
        root.SetActive(true);
        Frames(1);
        return button;
    }

    bool BadgeShown(const ButtonShareSocial& b) const { return b.textNumContainer->activeSelf(); }
    void Click(ButtonShareSocial& b) {
        b.button->SimulateClick();
        Frames(1);
    }

    std::shared_ptr<RecordingShareService> shares = std::make_shared<RecordingShareService>();
};

TEST_F(ShareButtonsTest, TheRewardIsPaidOncePerWaitAndReturnsWhenThatDayStarts) {
    // The wait is counted in days, not hours: 24 here means the midnight that begins the 24th day
    // from now.
    FirebaseRemoteConfig::shareSocialRewardWaitTime = 24;
    auto& fb = MakeButton<ButtonShareFB>();
    EXPECT_EQ(fb.keyTime, "share_fb_time");
    EXPECT_TRUE(BadgeShown(fb));
    EXPECT_EQ(fb.textNum->text, "+3");

    Click(fb);
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].network, SocialNetwork::Facebook);
    EXPECT_NE(shares->shares[0].text.find("/store/apps/details?id="), std::string::npos);
    EXPECT_NE(shares->shares[0].text.find("&hashtags=rave100"), std::string::npos);
    EXPECT_TRUE(GlobalServices::didShareSocial);
    EXPECT_FALSE(BadgeShown(fb));
    // The next moment: midnight, 24 days on.
    const auto stored = LocalDateTime::ParseStoredText(engine::PlayerPrefs::GetString("share_fb_time"));
    ASSERT_TRUE(stored.has_value());
    // No remainder after dividing by the ticks of a day means the time is exactly midnight.
    EXPECT_EQ(stored->Ticks() % LocalDateTime::TicksPerDay, 0);
    // Cutting back to midnight loses part of a day. At 15:00 the moment lies 23 days and 9 hours
    // ahead, which makes 23 whole days.
    EXPECT_EQ(stored->WholeDaysSince(LocalDateTime::Now()), 23) << "midnight of the 24th day ahead";

    // A second share within the wait goes out but pays nothing.
    GlobalServices::didShareSocial = false;
    Click(fb);
    EXPECT_EQ(shares->shares.size(), 2u);
    EXPECT_FALSE(GlobalServices::didShareSocial);
    // An unpaid share leaves the stored moment as it was, so sharing often does not push the next
    // reward further away.
    EXPECT_EQ(engine::PlayerPrefs::GetString("share_fb_time"), stored->ToStoredText());

    // Once that moment has passed the reward is back.
    engine::PlayerPrefs::SetString("share_fb_time", LocalDateTime::Now().AddDays(-1).ToStoredText());
    EXPECT_TRUE(fb.CanReceiveShareSocialReward());
    Click(fb);
    EXPECT_TRUE(GlobalServices::didShareSocial);
}

// The buttons share one flag but store their moments under different keys, so a reward taken on
// one network leaves the other's available.
TEST_F(ShareButtonsTest, EachNetworkKeepsItsOwnTime) {
    auto& fb = MakeButton<ButtonShareFB>();
    auto& twitter = MakeButton<ButtonShareTwitter>();
    EXPECT_EQ(twitter.keyTime, "share_twitter_time");
    Click(fb);
    EXPECT_FALSE(fb.CanReceiveShareSocialReward());
    EXPECT_TRUE(twitter.CanReceiveShareSocialReward());
    // The first button has already set this flag, so it is cleared to show that the second press
    // pays by itself.
    GlobalServices::didShareSocial = false;
    Click(twitter);
    EXPECT_TRUE(GlobalServices::didShareSocial);
    EXPECT_EQ(shares->shares.back().network, SocialNetwork::Twitter);
}

TEST_F(ShareButtonsTest, AShareWithAPictureNeverShowsABadgeAndNeverPays) {
    auto& fb = MakeButton<ButtonShareFB>();
    fb.hasScreenshot = true;
    // MakeButton has already started the button without a picture, so Start is called again to
    // work out the badge with the new setting.
    fb.Start();
    EXPECT_FALSE(BadgeShown(fb));
    Click(fb);
    EXPECT_FALSE(GlobalServices::didShareSocial);
    // Not storing a moment matters too: a share with a picture does not use up the reward of a
    // plain one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("share_fb_time"));
    // No game runs here, so no picture: the share goes out as text.
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_TRUE(shares->shares[0].picturePath.empty());
}

// The share is attempted and recorded, but the refusal comes before any payment. No moment is
// stored and the badge stays, so the player can try again for the same reward.
TEST_F(ShareButtonsTest, ARefusedSharePagePaysNothingAndKeepsTheReward) {
    shares->shareSucceeds = false;
    auto& fb = MakeButton<ButtonShareFB>();
    Click(fb);
    EXPECT_EQ(shares->shares.size(), 1u);
    EXPECT_FALSE(GlobalServices::didShareSocial);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("share_fb_time"));
    EXPECT_TRUE(BadgeShown(fb));
}

// Availability is checked before sharing, so unlike a refused page this leaves no attempt in the
// record. The confirm popup is reused as a notice, with its yes button reading "OK" and its no
// button hidden.
TEST_F(ShareButtonsTest, AnUnreachableNetworkAsksToInstallItAndSharesNothing) {
    shares->networkAvailable = false;
    auto& twitter = MakeButton<ButtonShareTwitter>();
    Click(twitter);
    EXPECT_TRUE(shares->shares.empty());
    EXPECT_FALSE(GlobalServices::didShareSocial);
    ASSERT_TRUE(CanvasPopupConfirm::instance);
    EXPECT_EQ(CanvasPopupConfirm::instance->textMessageConfirm->text, "Please install Twitter to continue!");
    EXPECT_EQ(CanvasPopupConfirm::instance->textYes->text, "OK");
    EXPECT_FALSE(CanvasPopupConfirm::instance->buttonNo->gameObject().activeSelf());
}

// The rule itself, over the edges of the wait.
TEST(ShareRewardRule, PaysWithoutAMomentAfterItOrWhenItLiesTooFarAhead) {
    // A fixed afternoon time keeps the cases independent of the clock and makes the cut to
    // midnight visible in the last two checks.
    const LocalDateTime now = LocalDateTime::FromCivil(2026, 12, 25, 15, 0);
    // Gives the stored text of a moment the given number of hours from now; negative hours lie in
    // the past.
    const auto at = [&](std::int64_t hours) { return now.AddSeconds(hours * 3600).ToStoredText(); };
    struct Case {
        const char* name;
        ShareRewardInputs in;
        bool pays;
    };
    // The first two flags say whether the button offers a reward and whether a picture is
    // attached. A wait of 24 days is 24 * 24 = 576 hours: a moment exactly that far ahead still
    // blocks the reward, and one hour more pays. Without that limit, a clock turned back could
    // lock the reward for much longer than the wait. Text that cannot be read counts as no moment.
    const std::vector<Case> cases = {
        {"never shared", {true, false, std::nullopt, now, 24}, true},
        {"no reward on this button", {false, false, std::nullopt, now, 24}, false},
        {"with a picture", {true, true, std::nullopt, now, 24}, false},
        {"moment ahead", {true, false, at(5), now, 24}, false},
        {"moment a whole wait ahead", {true, false, at(24 * 24), now, 24}, false},
        {"moment beyond a whole wait (clock turned back)", {true, false, at(24 * 24 + 1), now, 24}, true},
        {"moment passed", {true, false, at(-1), now, 24}, true},
        {"damaged stored text", {true, false, std::string("not a date"), now, 24}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CanReceiveShareSocialReward(c.in), c.pays) << c.name;
    // From 15:00 on the 25th a wait of one day ends at the next midnight, just 9 hours later. The
    // 24 day wait below crosses into the new year: 25 + 24 = 49, less December's 31 days, is 18
    // January.
    EXPECT_EQ(NextShareSocialRewardTime(now, 1), LocalDateTime::FromCivil(2026, 12, 26));
    EXPECT_EQ(NextShareSocialRewardTime(now, 24), LocalDateTime::FromCivil(2027, 1, 18));
}

}  // namespace
}  // namespace blockhat::test
