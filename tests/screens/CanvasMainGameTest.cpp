// Tests of the game screen's canvas: the top panel's layout, the medal bar pictures and percentages, the
// ranking table and the instance handle.
#include "screens/CanvasMainGame.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderList.h"
#include "screens/CanvasMainGameBuilder.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

constexpr float kFrame = 1.0f / 64.0f;

// Builds the real canvas through its builder and lets it settle. Tests then call its methods and
// read the labels, sprites and bar values back.
class CanvasMainGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table is a static setting that one test replaces, so it is reset before the canvas
        // is built and again in TearDown.
        FirebaseRemoteConfig::rankingsInfo = FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO;
        main_ = &BuildCanvasMainGame();
        engine_.Run(30, kFrame);  // the panel has slid into place
    }
    void TearDown() override {
        FirebaseRemoteConfig::rankingsInfo = FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO;
    }

    engine::Engine engine_;
    // Borrowed from the scene, which owns the canvas. It must not be used once the canvas has been
    // destroyed.
    CanvasMainGame* main_ = nullptr;
};

TEST_F(CanvasMainGameTest, TheBuilderFillsEveryFieldAndBecomesTheInstance) {
    CanvasMainGame& m = *main_;
    EXPECT_EQ(CanvasMainGame::instance.get(), &m);
    EXPECT_TRUE(m.panelMain && m.imgTopPanel && m.panelPause && m.textImg && m.hand);
    EXPECT_TRUE(m.buttonPause && m.buttonMagicHat);
    EXPECT_TRUE(m.labelScore && m.labelBestScore && m.txtMagicHatQuantity);
    EXPECT_TRUE(m.progressBar && m.medalCurrent && m.medalNext && m.medalHighest);
    // Seven pictures for six thresholds: medal 0 is held before the first threshold is passed,
    // medal 6 after the last.
    ASSERT_EQ(m.listMedalEnable.size(), 7u);
    ASSERT_EQ(m.listMedalDisable.size(), 7u);
    EXPECT_EQ(m.listMedalEnable[6], "Sprites/Medal/6");
    EXPECT_EQ(m.listMedalDisable[0], "Sprites/Medal/0_off");
    EXPECT_EQ(CanvasMainGame::key_reopen_panel, "KEY_REOPEN_PANEL");
    EXPECT_FALSE(m.hand->activeSelf());
}

TEST_F(CanvasMainGameTest, ThePanelSlidesIntoTheTopOfTheViewAndEverythingDrawsInsideIt) {
    EXPECT_NEAR(main_->panelMain->transform().position().y, 13.7f - 2.3f, 1e-4f);
    const engine::Rect view(-7.7f, -13.7f, 15.4f, 27.4f);
    const engine::RenderList list = engine::RenderList::Build();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(list.size(), 10u);
    for (const engine::DrawItem& item : list.items()) {
        // The item's own rectangle (the culling bounds of a text add room for overflow).
        engine::DrawItem box = item;
        box.kind = engine::DrawItem::Kind::Solid;
        const engine::Rect b = engine::WorldBounds(box);
        EXPECT_GE(b.x, view.x - 1e-3f);
        EXPECT_LE(b.xMax(), view.xMax() + 1e-3f);
        EXPECT_LE(b.yMax(), view.yMax() + 1e-3f) << item.sprite << item.text;
        // The panel keeps to the top sixth of the screen, clear of the board.
        EXPECT_GE(b.y, 13.7f - 4.7f);
    }
}

TEST_F(CanvasMainGameTest, TheLabelsShowPlainDigits) {
    main_->SetScoreText(1234);
    main_->SetBestScoreText(56789);
    main_->SetMagicHatQuantity(3);
    EXPECT_EQ(main_->labelScore->text, "1234");
    EXPECT_EQ(main_->labelBestScore->text, "56789");
    EXPECT_EQ(main_->txtMagicHatQuantity->text, "3");
}

// With score and best both 0 the bar covers the first segment, up to 250. The medal at its end is
// the next one to win, shown unlit.
TEST_F(CanvasMainGameTest, ANewGameShowsTheFirstMedalAnEmptyBarAndNoMarker) {
    main_->InitProgressBarValue(0, 0);
    EXPECT_EQ(main_->medalCurrent->sprite, "Sprites/Medal/0");
    EXPECT_EQ(main_->medalHighest->sprite, "Sprites/Medal/1_off");
    EXPECT_TRUE(main_->medalHighest->gameObject().activeSelf());
    EXPECT_FALSE(main_->medalNext->gameObject().activeSelf());
    EXPECT_FALSE(main_->progressBar->marker->activeSelf());
    EXPECT_FLOAT_EQ(main_->progressBar->percent(), 0.0f);
    EXPECT_FLOAT_EQ(main_->currentLevel, 250.0f);
    EXPECT_FLOAT_EQ(main_->currentLevel1, 250.0f);
}

// Score 300 lies in the segment after 250 and the best of 1500 in a later one, so three medals
// show: the current one, the next one and, unlit, the one beyond the best.
TEST_F(CanvasMainGameTest, ABestInALaterSegmentShowsTheGreyedNextMedalAndTheMarker) {
    main_->InitProgressBarValue(300, 1500);
    EXPECT_EQ(main_->medalCurrent->sprite, "Sprites/Medal/1");
    EXPECT_EQ(main_->medalHighest->sprite, "Sprites/Medal/3_off");
    ASSERT_TRUE(main_->medalNext->gameObject().activeSelf());
    EXPECT_EQ(main_->medalNext->sprite, "Sprites/Medal/2");
    EXPECT_FLOAT_EQ(main_->medalNext->color.r, 0.75f);
    EXPECT_FLOAT_EQ(main_->medalNext->color.b, 0.75f);
    EXPECT_TRUE(main_->progressBar->marker->activeSelf());
    // 1500 / 2100 * 25 + 75 is about 92.86, so the marker falls in the last quarter of the bar,
    // which is set aside for a best in a later segment.
    EXPECT_FLOAT_EQ(main_->progressBar->markerPercent(), 1500.0f / 2100.0f * 25.0f + 75.0f);
    // The segment's 950 points are stretched by a quarter to 1187.5, which makes room for the
    // marker's part. The 50 points past 250 then fill about 4.2 percent instead of the 5.3 they
    // give without such a best.
    EXPECT_FLOAT_EQ(main_->currentLevel, 1187.5f);
    EXPECT_NEAR(main_->progressBar->percent(), 50.0f * 100.0f / 1187.5f, 1e-4f);
}

// The size is sampled twice: after 8 frames, 0.125 s, when the medal must be enlarged by no more
// than a tenth, and after 38, about 0.59 s, when it must be back at exactly 1.
TEST_F(CanvasMainGameTest, TheCurrentMedalGetsAShortPunchAndComesBackToItsSize) {
    main_->InitProgressBarValue(300, 0);
    engine_.Run(8, kFrame);
    EXPECT_GT(main_->medalCurrent->transform().localScale.x, 1.0f);
    EXPECT_LE(main_->medalCurrent->transform().localScale.x, 1.1f + 1e-4f);
    engine_.Run(30, kFrame);
    EXPECT_FLOAT_EQ(main_->medalCurrent->transform().localScale.x, 1.0f);
}

// Past the last threshold there is no further medal to aim at, so the unlit medal and the marker
// are both hidden, although the best is higher than the score.
TEST_F(CanvasMainGameTest, AScoreAboveTheLastThresholdShowsTheLastLitMedalAndAFullBar) {
    main_->InitProgressBarValue(203001, 300000);
    EXPECT_EQ(main_->medalCurrent->sprite, "Sprites/Medal/6");
    EXPECT_FALSE(main_->medalHighest->gameObject().activeSelf());
    EXPECT_FALSE(main_->progressBar->marker->activeSelf());
    EXPECT_FLOAT_EQ(main_->progressBar->percent(), 100.0f);
    EXPECT_FLOAT_EQ(main_->progressBar->fill->fillAmount, 1.0f);
}

TEST_F(CanvasMainGameTest, AMissingMedalPictureIsLoggedAndSkipped) {
    // Puts medal 0 on display first, so that the old picture staying in place can be told from a
    // new one being set.
    main_->InitProgressBarValue(0, 0);
    // Leaves only index 0, so the lit picture for medal 1 is out of range in the next call.
    main_->listMedalEnable.resize(1);
    engine::LogCapture log;
    main_->InitProgressBarValue(300, 0);
    EXPECT_TRUE(log.Contains("no lit medal picture for medal index 1"));
    EXPECT_EQ(main_->medalCurrent->sprite, "Sprites/Medal/0");
    // The rest of the bar is still set.
    EXPECT_EQ(main_->medalHighest->sprite, "Sprites/Medal/2_off");
    EXPECT_NEAR(main_->progressBar->percent(), 50.0f * 100.0f / 950.0f, 1e-4f);
}

// The setting is read anew at each call, so assigning another string changes the result without
// rebuilding the canvas.
TEST_F(CanvasMainGameTest, TheRankingTableComesFromTheRemoteSettingWithTheDefaultAsFallback) {
    const auto table = CanvasMainGame::GetRankingsInfo();
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"70", "250", "0"}));
    EXPECT_EQ(CanvasMainGame::GetCurrentMedal(300), 1);
    FirebaseRemoteConfig::rankingsInfo = "1,100,0|1,200,0|1,300,0|1,400,0|1,500,0|1,600,0";
    // A score must exceed a threshold to earn its medal: 300 passes 100 and 200 but only equals
    // the third, which gives 2, not 3.
    EXPECT_EQ(CanvasMainGame::GetCurrentMedal(300), 2);
    FirebaseRemoteConfig::rankingsInfo = "garbage";
    engine::LogCapture log;
    // Text that cannot be used as a table gives the same answer as the default one, where 300
    // passes only 250.
    EXPECT_EQ(CanvasMainGame::GetCurrentMedal(300), 1);
    EXPECT_TRUE(log.Contains("no six increasing thresholds"));
}

// The form without an argument takes no score from the caller, so with no game running it has to
// fall back to medal 0.
TEST_F(CanvasMainGameTest, WithoutARunningGameTheCurrentMedalIsTheFirst) {
    EXPECT_EQ(CanvasMainGame::GetCurrentMedal(), 0);
}

TEST_F(CanvasMainGameTest, TheInstanceReadsAbsentOnceTheCanvasIsGone) {
    engine::GameObject::Destroy(main_->gameObject());
    // The frame completes the destruction; after it the static handle reads as empty instead of
    // pointing at the old canvas.
    engine_.Tick(kFrame);
    EXPECT_FALSE(CanvasMainGame::instance);
}

}  // namespace
}  // namespace blockhat
