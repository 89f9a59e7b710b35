// The daily login reward: the seven-day cycle with its wrap and its restart after a missed day, one
// reward a day, and the pop-up with its day panels, its award, its refused early close and its pause.
#include "RewardsTestFixture.h"

#include "engine/storage/SettingsStore.h"

namespace blockhat::test {
namespace {

using engine::PlayerPrefs;

class DailyRewardTest : public RewardsTest {
  protected:
    // The fallback of -9 differs from the -1 of a cycle not yet begun and from the day indexes 0
    // to 6, so a key that was not written cannot pass for a real day.
    [[nodiscard]] static int StoredDay() {
        return PlayerPrefs::GetInt(DailyRewardTracker::KEY_DAY_COUNT, -9);
    }
    [[nodiscard]] static CanvasDailyReward* Popup() { return CanvasDailyReward::instance.get(); }

    // Claims the award the pop-up asked for and closes the pop-up.
    void ClaimAndClose() {
        // A failed ASSERT here leaves just this helper and the calling test runs on. The award has
        // to be gone before the pop-up is waited for, and the null checks allow for a pop-up that
        // has already closed.
        ASSERT_TRUE(UntilButtonsReady());
        Award()->ButtonOK();
        ASSERT_TRUE(UntilAwardGone());
        ASSERT_TRUE(Until([] { return Popup() == nullptr || Popup()->canClose(); }));
        if (Popup() != nullptr) Popup()->ButtonClose();
        ASSERT_TRUE(Until([] { return Popup() == nullptr; }));
    }
};

TEST_F(DailyRewardTest, TheFirstCheckOnAFreshInstallGivesDayZeroAndASecondCheckThatDayNothing) {
    StartWithServices(GameMode::Classic);
    // The count is an index into the cycle, and -1 stands for no gift yet, so the first step lands
    // on 0.
    EXPECT_EQ(DailyRewardTracker::dayCount, -1);
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyRewardTracker::KEY_NEXT_DATE));  // today's midnight, stored at start
    EXPECT_TRUE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 0);
    EXPECT_EQ(StoredDay(), 0);
    EXPECT_EQ(tracker->nextDate, LocalDateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewardTracker::KEY_NEXT_DATE), tracker->nextDate.ToStoredText());
    // Still short of midnight on the 23rd, the date the first check stored, so the check is
    // refused and the count stays.
    now = now.AddSeconds(3 * 60 * 60);  // 23:00, the same day
    EXPECT_FALSE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 0);
}

TEST_F(DailyRewardTest, ConsecutiveDaysWalkTheCycleAndWrapAfterTheSeventh) {
    StartWithServices(GameMode::Classic);
    std::vector<int> days;
    for (int visit = 0; visit < 9; ++visit) {
        ASSERT_TRUE(tracker->CheckNewReward()) << visit;
        days.push_back(DailyRewardTracker::dayCount);
        // Exactly one day forward lands on the date the last check stored, which counts as neither
        // too early nor missed.
        now = now.AddDays(1);
    }
    EXPECT_EQ(days, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
}

TEST_F(DailyRewardTest, AMissedDayStartsTheCycleOver) {
    StartWithServices(GameMode::Classic);
    // Visits on 22, 23, 24 and 25 December give days 0 to 3, and the last pass leaves the clock on
    // the 26th.
    for (int visit = 0; visit < 4; ++visit) {
        ASSERT_TRUE(tracker->CheckNewReward());
        now = now.AddDays(1);
    }
    EXPECT_EQ(DailyRewardTracker::dayCount, 3);
    // The clock goes from the 26th to the 27th with no check on the 26th, the date that was due,
    // so the next check gives 0 instead of 4.
    now = now.AddDays(1);  // a whole day without a visit
    ASSERT_TRUE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 0);
    // Just after midnight of the next day is still "the next day".
    now = LocalDateTime::FromCivil(2026, 12, 28, 0, 0, 1);
    ASSERT_TRUE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 1);
}

TEST_F(DailyRewardTest, TheStoredCalendarIsReadAtStart) {
    // The calendar must be stored before the services start, since that is when it is read. The
    // date is today's, so a gift is due and no day counts as missed.
    PlayerPrefs::SetString(DailyRewardTracker::KEY_NEXT_DATE,
                           LocalDateTime::FromCivil(2026, 12, 22).ToStoredText());
    PlayerPrefs::SetInt(DailyRewardTracker::KEY_DAY_COUNT, 6);
    StartWithServices(GameMode::Classic);
    EXPECT_EQ(DailyRewardTracker::dayCount, 6);
    ASSERT_TRUE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 0);  // day 7 was the last: day 1 again
}

TEST_F(DailyRewardTest, AClockTurnedBackDoesNotHoldTheGiftsBackUntilTheOldDate) {
    // The stored date lies 19 days ahead of the clock, as after a visit with the clock set
    // forward.
    PlayerPrefs::SetString(DailyRewardTracker::KEY_NEXT_DATE,
                           LocalDateTime::FromCivil(2027, 1, 10).ToStoredText());
    PlayerPrefs::SetInt(DailyRewardTracker::KEY_DAY_COUNT, 2);
    StartWithServices(GameMode::Classic);
    // This check gives nothing but pulls the stored date back to tomorrow. The count of 2 is kept,
    // so the next day goes on with 3 rather than starting over.
    EXPECT_FALSE(tracker->CheckNewReward());
    EXPECT_EQ(tracker->nextDate, LocalDateTime::FromCivil(2026, 12, 23));
    now = now.AddDays(1);
    ASSERT_TRUE(tracker->CheckNewReward());
    EXPECT_EQ(DailyRewardTracker::dayCount, 3);
}

TEST_F(DailyRewardTest, DaysOneToEightGiveTheirHatsThroughTheDailyGiftPopup) {
    StartWithServices(GameMode::Classic);
    std::vector<int> gains;
    for (int day = 0; day < 8; ++day) {
        const int before = Hats();
        ASSERT_TRUE(tracker->CheckDailyReward()) << day;
        // The day was already taken when the pop-up opened, so a repeated check is refused even
        // before the hats are credited.
        EXPECT_FALSE(tracker->CheckDailyReward());  // open and not claimed yet
        ASSERT_NE(Popup(), nullptr);
        ClaimAndClose();
        gains.push_back(Hats() - before);
        EXPECT_FALSE(tracker->CheckDailyReward());  // once a day
        now = now.AddDays(1);
    }
    // Seven different days and then the first again: the eighth visit wraps to index 0 and gives 1
    // hat.
    EXPECT_EQ(gains, (std::vector<int>{1, 1, 2, 2, 3, 4, 5, 1}));
}

TEST_F(DailyRewardTest, ThePopupShowsClaimedTodayAndComingDays) {
    PlayerPrefs::SetString(DailyRewardTracker::KEY_NEXT_DATE,
                           LocalDateTime::FromCivil(2026, 12, 22).ToStoredText());
    // Index 1 was the last day given, so today's check moves to index 2: panels 0 and 1 are
    // claimed, 2 is today's and 3 to 6 are still to come.
    PlayerPrefs::SetInt(DailyRewardTracker::KEY_DAY_COUNT, 1);
    StartWithServices(GameMode::Classic);
    ASSERT_TRUE(tracker->CheckDailyReward());
    CanvasDailyReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentDayCount, 2);
    ASSERT_EQ(popup->listOfDailyBonusPanel.size(), 7u);
    for (int day = 0; day < 7; ++day) {
        const DailyBonusNormal& panel = *popup->listOfDailyBonusPanel[static_cast<std::size_t>(day)];
        EXPECT_EQ(panel.panelClaimed->activeSelf(), day < 2) << day;
        EXPECT_EQ(panel.panelToday->activeSelf(), day == 2) << day;
        EXPECT_EQ(panel.panelNextDay->activeSelf(), day > 2) << day;
        EXPECT_EQ(panel.giftBox->activeInHierarchy(), day == 2) << day;  // today's big box only
        EXPECT_EQ(panel.textDay->gameObject().activeSelf(), day != 2) << day;
        // The label counts from one while the index counts from zero. Today's label is hidden but
        // still carries its text.
        EXPECT_EQ(panel.textDay->text, fmt::format("Day {}", day + 1));
        EXPECT_EQ(panel.textNumHat->text, fmt::format("x{}", popup->hatData[static_cast<std::size_t>(day)]));
    }
    // Today's panel is drawn above the others.
    const engine::Transform& days = popup->listOfDailyBonusPanel[2]->transform();
    EXPECT_EQ(days.GetSiblingIndex(), days.parentObject()->transform().childCount() - 1);

    // It cannot be closed before the award has started.
    Seconds(0.5f);
    EXPECT_EQ(GameController::gameState, GameState::Pause);  // it paused play once it slid in
    // Both ways of closing are tried while showGift is still unset, and neither may start the
    // hiding.
    popup->HidePanelMain();
    popup->ButtonClose();
    EXPECT_FALSE(popup->hiding());
    ASSERT_TRUE(Until([&] { return popup->showGift; }, 1.0f));
    EXPECT_TRUE(popup->listOfDailyBonusPanel[2]->panelTodayWait->activeSelf());
    ASSERT_NE(Award(), nullptr);
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::DailyGift);
    // Index 2 is the third day, worth 2 hats.
    EXPECT_EQ(Award()->nHat, 2);
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    EXPECT_TRUE(popup->claimed);
    // The claimed look arrives some time after the claimed flag, so it is waited for, and the
    // waiting mark must be gone by then.
    ASSERT_TRUE(Until([&] { return popup->listOfDailyBonusPanel[2]->claimedShown(); }, 2.0f));
    EXPECT_FALSE(popup->listOfDailyBonusPanel[2]->panelTodayWait->activeSelf());
    popup->ButtonClose();
    ASSERT_TRUE(Until([] { return Popup() == nullptr; }));
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(DailyRewardTest, AClaimedPopupStillOpenIsReplacedByTheNextDaysAndPlayResumes) {
    StartWithServices(GameMode::Classic);
    ASSERT_TRUE(tracker->CheckDailyReward());
    Seconds(0.5f);
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    ASSERT_TRUE(Popup()->claimed);
    now = now.AddDays(1);
    ASSERT_TRUE(tracker->CheckDailyReward());
    // The old pop-up showed day 0, so a count of 1 with claimed unset proves that this is the new
    // one.
    Frames(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentDayCount, 1);
    EXPECT_FALSE(Popup()->claimed);
    ClaimAndClose();
    // The first pop-up was replaced without its close button, and its pause must not outlast the
    // second one.
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(DailyRewardTest, TodaysGiftWaitsForAnAwardAlreadyOnScreen) {
    StartWithServices(GameMode::Classic);
    ASSERT_TRUE(Request(1, ClaimType::Share));
    const int before = Hats();
    ASSERT_TRUE(tracker->CheckDailyReward());
    // An unhindered pop-up asks for its award within about this time, so showGift still being
    // false means that it is waiting for the share award.
    Seconds(1.5f);
    EXPECT_FALSE(Popup()->showGift);
    ASSERT_TRUE(UntilButtonsReady());
    Award()->ButtonOK();
    ASSERT_TRUE(UntilAwardGone());
    ASSERT_TRUE(Until([] { return Popup()->showGift; }, 1.0f));
    EXPECT_EQ(HatAwardInputs::claimType, ClaimType::DailyGift);
    ClaimAndClose();
    // One hat from the share award and one from the first day's gift.
    EXPECT_EQ(Hats(), before + 1 + 1);
}

TEST_F(DailyRewardTest, TheGameStartAndARestartCheckTheDailyReward) {
    StartWithServices(GameMode::Classic);
    // Emptying the log first ties the line found below to the restart. The line records the check,
    // not a gift, so it also appears on the second restart, where no pop-up opens.
    log.Clear();
    controller->RestartGame();
    EXPECT_TRUE(log.Contains("---> CheckDailyReward"));
    Frames(1);
    ASSERT_NE(Popup(), nullptr);
    ClaimAndClose();
    log.Clear();
    controller->RestartGame();
    EXPECT_TRUE(log.Contains("---> CheckDailyReward"));
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);  // once a day
}

TEST_F(DailyRewardTest, TheDelayedCheckOpensThePopupAfterItsTime) {
    StartWithServices(GameMode::Classic);
    tracker->CheckDailyRewardDelay(0.5f);
    // 0.3 s is short of the 0.5 s delay, and the second wait brings the total to 0.6 s, just past
    // it.
    Seconds(0.3f);
    EXPECT_EQ(Popup(), nullptr);
    Seconds(0.3f);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(DailyRewardTracker::dayCount, 0);
}

TEST_F(DailyRewardTest, TimedModesDoNotCheckTheDailyRewardAtTheStart) {
    for (const GameMode mode : {GameMode::TimeMode, GameMode::DailyMode, GameMode::Classic}) {
        // Without this, a line logged in an earlier pass would count for the next mode. Classic is
        // the one mode here that must log it, which shows that the text searched for does occur.
        log.Clear();
        Start(mode);
        EXPECT_EQ(log.Contains("---> CheckDailyReward"), mode == GameMode::Classic) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace blockhat::test
