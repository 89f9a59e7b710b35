// The hat-award pop-up: automatic and forced claims, the daily gift's buttons, the doubled claim, the
// greyed double-claim button, refused awards, the message layout, an award of nothing, and the
// checkpoint award's return to play.
#include "RewardsTestFixture.h"

#include "engine/storage/SettingsStore.h"
#include "rewards/CanvasGameOverWonDailyMode.h"

namespace blockhat::test {
namespace {

std::vector<CellIndex> Checkerboard() {
    std::vector<CellIndex> cells;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if ((x + y) % 2 == 0) cells.emplace_back(x, y);
    return cells;
}

TEST(ClaimTypeNames, EveryClaimTypeHasItsNameAndOthersAreTheFreeGift) {
    const std::vector<std::pair<int, std::string>> table = {
        {0, "daily_gift"}, {1, "free_gift"}, {2, "video_gift"}, {3, "daily_mode"},
        {4, "reach_1000"}, {5, "share"},     {6, "free_gift"},  {-1, "free_gift"}};
    for (const auto& [type, name] : table)
        EXPECT_EQ(CanvasGameOverWonDailyMode::GetClaimTypeNameString(type), name) << type;
    EXPECT_EQ(CanvasGameOverWonDailyMode::GetClaimTypeNameString(ClaimType::Reach1000), "reach_1000");
}

TEST_F(RewardsTest, HatCountersShowTheCountAndAllFollowAnUpdate) {
    StartWithServices(GameMode::Classic);
    GameData::GetSharedGamedata().numMagicHat = 7;
    engine::GameObject& a = *engine::GameObject::Create("A");
    a.AddComponent<engine::ui::Text>();
    auto& first = a.AddComponent<TextMagicHat>();
    engine::GameObject& b = *engine::GameObject::Create("B");
    b.AddComponent<engine::ui::Text>();
    auto& second = b.AddComponent<TextMagicHat>();
    Frames(1);
    EXPECT_EQ(first.shownText(), "7");
    EXPECT_EQ(TextMagicHat::instance.get(), &second);
    TextMagicHat::UpdateAllInstances(12);
    EXPECT_EQ(first.shownText(), "12");
    EXPECT_EQ(second.shownText(), "12");
    second.UpdateText(0);
    EXPECT_EQ(second.shownText(), "7");
}

// An automatic claim, by the player's setting or forced by the source: no buttons, the claim 0.5 s
// after the box opened, the counter stepping up hat by hat, and the pop-up gone.
struct AutoClaimCase {
    bool setting;
    bool forced;
};
class AutoClaimTest : public RewardsTest, public ::testing::WithParamInterface<AutoClaimCase> {};

TEST_P(AutoClaimTest, AFreeGiftOfTwoIsClaimedWithoutButtonsAndCountsUpByOneTwice) {
    StartWithServices(GameMode::Classic);
    if (GetParam().setting) engine::PlayerPrefs::SetInt("auto_claim_reward", 1);
    const int before = Hats();
    ASSERT_TRUE(Request(2, ClaimType::FreeGift, GetParam().forced));
    CanvasAddMagicHat* award = Award();
    ASSERT_NE(award, nullptr);
    ASSERT_TRUE(Until([&] { return award->boxOpened(); }));
    ASSERT_TRUE(Until([&] { return award->claimOffered(); }));
    EXPECT_EQ(award->textNumHat->text, "x2");
    EXPECT_EQ(Hats(), before);
    // Just before the half second the claim has not started; just after it has, with the hats credited.
    Until([&] { return award->claimStarted(); }, 0.45f);
    EXPECT_FALSE(award->claimStarted());
    ASSERT_TRUE(Until([&] { return award->claimStarted(); }, 0.1f));
    EXPECT_EQ(Hats(), before + 2);
    EXPECT_FALSE(Shown(award->buttonOK));
    EXPECT_FALSE(Shown(award->buttonClaimX2));
    // The pop-up's own counter shows every step once: before, +1, +2.
    std::vector<std::string> steps{award->targetTextMagicHat->shownText()};
    while (HatAwardInputs::instance && award->hatsArrived() < 2) {
        Frames(1);
        const std::string shown = award->targetTextMagicHat->shownText();
        if (shown != steps.back()) steps.push_back(shown);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{std::to_string(before), std::to_string(before + 1),
                                               std::to_string(before + 2)}));
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 2);
    EXPECT_EQ(Award(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SettingOrForced, AutoClaimTest,
                         ::testing::Values(AutoClaimCase{true, false}, AutoClaimCase{false, true}));

TEST_F(RewardsTest, TheDailyGiftIgnoresAutoClaimAndShowsBothButtons) {
    StartWithServices(GameMode::Classic);
    engine::PlayerPrefs::SetInt("auto_claim_reward", 1);
    const int before = Hats();
    ASSERT_TRUE(Request(2, ClaimType::DailyGift, true));
    ASSERT_TRUE(UntilButtonsReady());
    Seconds(2.0f);
    CanvasAddMagicHat* award = Award();
    ASSERT_NE(award, nullptr);
    EXPECT_FALSE(award->claimStarted());
    EXPECT_TRUE(Shown(award->buttonOK));
    EXPECT_TRUE(Shown(award->buttonClaimX2));
    EXPECT_EQ(Hats(), before);
    // The game's hat gives way to the plain counter while the daily gift is open.
    EXPECT_FALSE(controller->magicHat->activeSelf());
    EXPECT_TRUE(controller->magicHatSimple->activeSelf());
    award->ButtonOK();
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 2);
    EXPECT_TRUE(controller->magicHat->activeSelf());
    EXPECT_FALSE(controller->magicHatSimple->activeSelf());
    EXPECT_EQ(controller->textNumMagicHat->text, std::to_string(before + 2));
}

TEST_F(RewardsTest, AnAutoClaimSettingOfZeroOrMissingIsOff) {
    StartWithServices(GameMode::Classic);
    for (const bool stored : {false, true}) {
        if (stored) engine::PlayerPrefs::SetInt("auto_claim_reward", 0);
        ASSERT_TRUE(Request(1, ClaimType::Share));
        ASSERT_TRUE(UntilButtonsReady());
        Seconds(1.0f);
        EXPECT_FALSE(Award()->claimStarted());
        Award()->ButtonOK();
        ASSERT_TRUE(UntilAwardGone());
    }
}

TEST_F(RewardsTest, TheDoubledDailyModeClaimOfThreeGivesSixHatsSixFlightsAndHoldsHalfASecond) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(3, ClaimType::DailyMode));
    ASSERT_TRUE(UntilButtonsReady());
    CanvasAddMagicHat* award = Award();
    // Each button names the hats it claims, as the hat's badge does.
    EXPECT_EQ(award->textNumHat->text, "x3");
    EXPECT_EQ(award->textClaimOK->text, "CLAIM x3");
    EXPECT_EQ(award->textClaimX2->text, "CLAIM x6");
    award->ButtonClaimX2();
    ASSERT_EQ(videos->shown, (std::vector<std::string>{"x2_daily_mode"}));
    Seconds(0.5f);
    EXPECT_FALSE(award->claimStarted());
    videos->Close(true);
    Frames(1);
    EXPECT_TRUE(award->claimStarted());
    EXPECT_EQ(Hats(), before + 6);
    EXPECT_EQ(award->nHat, 6);
    // The number on the hat turns into the doubled one.
    ASSERT_TRUE(Until([&] { return award->textNumHat->text == "x6"; }, 1.0f));
    ASSERT_TRUE(Until([&] { return award->hatsArrived() == 6; }, 5.0f));
    EXPECT_EQ(audio.Count("Sounds/bestScore"), 6);
    EXPECT_EQ(award->targetTextMagicHat->shownText(), std::to_string(before + 6));
    // Closed half a second after the last hat landed.
    Seconds(0.4f);
    EXPECT_FALSE(award->closing());
    Seconds(0.2f);
    EXPECT_TRUE(award->closing());
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 6);
}

TEST_F(RewardsTest, ClaimedHatsReachTheStoredSettingsAtOnce) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(2, ClaimType::FreeGift));
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), before + 2);
    ASSERT_TRUE(UntilAwardGone());
    // The message layout credits as it opens.
    ASSERT_TRUE(services->ShowCanvasReceivedMagicHats(4));
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), before + 6);
}

TEST_F(RewardsTest, AVideoClosedEarlyClaimsTheSingleAmount) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(3, ClaimType::FreeGift));
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonClaimX2();
    videos->Close(false);
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 3);
}

TEST_F(RewardsTest, TheRewardOnlyVideoClaimsNothingWithoutAReward) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(2, ClaimType::FreeGift));
    ASSERT_TRUE(UntilButtonsReady());
    CanvasAddMagicHat* award = Award();
    award->ShowRewardAds();
    videos->Close(false);
    Seconds(1.0f);
    EXPECT_FALSE(award->claimStarted());
    award->ShowRewardAds();
    videos->Close(true);
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 4);
}

TEST_F(RewardsTest, AVideoThatNeverShowsLeavesTheButtonsUsable) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(1, ClaimType::FreeGift));
    ASSERT_TRUE(UntilButtonsReady());
    CanvasAddMagicHat* award = Award();
    award->ButtonClaimX2();  // shown, but the provider never opens it
    ads->isViewingRewardAd = false;
    Seconds(1.2f);
    EXPECT_FALSE(award->waitingForVideo());
    EXPECT_TRUE(Shown(award->buttonOK));
    award->ButtonOK();
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 1);
}

TEST_F(RewardsTest, TheDoubleClaimButtonIsGreyUntilAVideoLoads) {
    StartWithServices(GameMode::Classic);
    videos->available = false;
    ASSERT_TRUE(Request(1, ClaimType::VideoGift));
    ASSERT_TRUE(UntilButtonsReady());
    engine::ui::Button* x2 = Award()->buttonClaimX2.get();
    ASSERT_NE(x2, nullptr);
    EXPECT_TRUE(x2->gameObject().activeInHierarchy());
    EXPECT_FALSE(x2->interactable());
    EXPECT_TRUE(x2->greyLook());
    Seconds(1.0f);
    EXPECT_FALSE(x2->interactable());
    videos->available = true;
    Frames(2);
    EXPECT_TRUE(x2->interactable());
    EXPECT_FALSE(x2->greyLook());
}

TEST_F(RewardsTest, ASecondAwardWhileOneIsOpenIsDroppedAndCreditsNothing) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(1, ClaimType::Reach1000));
    EXPECT_FALSE(Request(5, ClaimType::DailyGift));
    ASSERT_TRUE(UntilButtonsReady());
    EXPECT_FALSE(Request(5, ClaimType::FreeGift, true));
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 1);
    // Once it has gone a new award opens again.
    EXPECT_TRUE(Request(1, ClaimType::FreeGift, true));
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before + 2);
}

TEST_F(RewardsTest, TheMessageLayoutSaysWhatWasReceivedAndCreditsOnce) {
    StartWithServices(GameMode::Classic);
    const std::vector<std::pair<int, std::string>> table = {{1, "You received 1 Magic Hat!"},
                                                            {5, "You received 5 Magic Hats!"}};
    for (const auto& [hats, text] : table) {
        const int before = Hats();
        ASSERT_TRUE(services->ShowCanvasReceivedMagicHats(hats));
        Frames(2);
        ASSERT_NE(Award(), nullptr);
        ASSERT_TRUE(Award()->textMessage);
        EXPECT_EQ(Award()->textMessage->text, text);
        EXPECT_EQ(Hats(), before + hats);  // at once
        ASSERT_TRUE(UntilButtonsReady());
        EXPECT_FALSE(Award()->buttonClaimX2);
        Award()->ButtonOK();
        ASSERT_TRUE(UntilAwardGone());
        EXPECT_EQ(Hats(), before + hats);  // and only once
    }
}

TEST_F(RewardsTest, AnAwardOfNoHatsStillEndsAndCloses) {
    StartWithServices(GameMode::Classic);
    const int before = Hats();
    ASSERT_TRUE(Request(0, ClaimType::VideoGift, true));
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before);
    ASSERT_TRUE(Request(0, ClaimType::DailyMode));
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(Hats(), before);
}

TEST_F(RewardsTest, TheRequesterFollowUpRunsOnceWhenThePopupStartsToClose) {
    StartWithServices(GameMode::Classic);
    int calls = 0;
    engine::Ref<engine::GameObject> popup = Request(1, ClaimType::FreeGift, true);
    ASSERT_TRUE(popup);
    popup->GetComponent<CanvasGameOverWonDailyMode>()->mHatAwardedDelegate = [&calls] { ++calls; };
    ASSERT_TRUE(Until([] { return Award() != nullptr && Award()->closing(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(UntilAwardGone());
    EXPECT_EQ(calls, 1);
}

TEST_F(RewardsTest, TheCheckpointAwardFliesToTheGameCounterAndItsEndRunsTheDeferredGameOverCheck) {
    StartWithServices(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"###"}), PieceFromRows({"##"})});
    SetBoard(Checkerboard());
    const int before = Hats();
    // As the placement sequence leaves it when it opens the award: paused, the check left for later.
    GameController::gameState = GameState::Pause;
    ASSERT_TRUE(Request(1, ClaimType::Reach1000));
    EXPECT_FALSE(controller->magicHat->activeSelf());
    EXPECT_TRUE(controller->magicHatSimple->activeSelf());
    ASSERT_TRUE(UntilButtonsReady());
    EXPECT_FALSE(Award()->panelMagicHat->activeSelf());  // the game's plain counter shows the count
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    Award()->ButtonOK();
    ASSERT_TRUE(Until([] { return Award() != nullptr && Award()->hatsArrived() == 1; }));
    EXPECT_EQ(controller->textNumMagicHatSimple->text, std::to_string(before + 1));
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_TRUE(controller->magicHat->activeSelf());
    EXPECT_FALSE(controller->magicHatSimple->activeSelf());
    EXPECT_EQ(controller->textNumMagicHat->text, std::to_string(before + 1));
    // Nothing fits: the check that ran at the end found it and the game ran out of moves.
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
}

// A placement that passes the checkpoint: the award opens (play paused, no check yet), or, when it is
// refused, play goes straight on and the check runs.
TEST_F(RewardsTest, APlacementPassingTheCheckpointOpensTheAwardAndPausesPlay) {
    StartWithServices(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    SetBoard({});
    controller->pointsScored_ = 999;
    controller->checkPointStart = 0;
    controller->checkPointToComplete = 1000;
    Drop(0, 0, 0, 1.3f);  // the gift bar fills for a second before the award
    ASSERT_NE(Award(), nullptr);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::Reach1000);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_FALSE(controller->isRunningAddMagicHatEffect);
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(RewardsTest, ARefusedCheckpointAwardResumesPlayAndRunsTheGameOverCheck) {
    StartWithServices(GameMode::Classic);
    // Another award is on screen, so the checkpoint's is refused.
    ASSERT_TRUE(Request(2, ClaimType::Share));
    SetTray({PieceFromRows({"#"}), PieceFromRows({"###"}), PieceFromRows({"###"})});
    std::vector<CellIndex> cells = Checkerboard();
    cells.erase(std::find(cells.begin(), cells.end(), CellIndex(0, 0)));
    SetBoard(cells);
    controller->pointsScored_ = 999;
    controller->checkPointStart = 0;
    controller->checkPointToComplete = 1000;
    const int before = Hats();
    Drop(0, 0, 0, 1.3f);  // the gift bar fills for a second before the award
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::Share);
    EXPECT_FALSE(controller->isRunningAddMagicHatEffect);
    EXPECT_EQ(controller->checkPointStart, 1000);
    // The check ran: nothing else fits, so the game ran out of moves instead of staying paused.
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(log.Contains("no hat award screen could open"));
    EXPECT_EQ(Hats(), before);
}

}  // namespace
}  // namespace blockhat::test
