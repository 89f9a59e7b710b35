// The more-games panels from their remote entries, and the small shared helpers.
#include "../../core/GameControllerTestFixture.h"

#include "engine/image/Image.h"
#include "screens/LayoutKit.h"
#include "screens/moregames/MoreGames.h"
#include "screens/outward/Utilities.h"

namespace blockhat::test {
namespace {

// Fixture for the panel tests, which also holds the colour, hex and screen helpers' checks further
// down. A test builds a panel, hands it entries through LoadList and reads back the tiles. With
// the picture loader cleared in SetUp no download can succeed, so a test that needs an arrived
// picture hands one to ShowPicture itself.
class MoreGamesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartEmptyScene();
        // No loader: pictures never arrive, which these tests do not need.
        WWWImage::SetLoader(nullptr);
    }

    // Builds a panel with the given number of tiles under an active canvas and returns its
    // container. No frame has run yet, so the panel's own start has not taken place when a test
    // calls LoadList straight away.
    MoreGamesContainer& Panel(int buttons) {
        engine::GameObject& root = layout::CanvasRoot("Menu", "UI", 0);
        root.SetActive(true);
        engine::GameObject& panel = BuildMoreGamesPanel(root, {0.0f, 0.0f}, buttons);
        auto* container = panel.GetComponent<MoreGamesContainer>();
        EXPECT_NE(container, nullptr);
        return *container;
    }
    // Reads the flag of the button's own object, so the answer is about that tile and not about
    // the panel around it, which can be hidden for other reasons.
    static bool Shown(const engine::Ref<ButtonMoreGames>& b) { return b->gameObject().activeSelf(); }
};

// An entry is a picture address and an app id joined by an ampersand. Both halves must be filled,
// and an absent entry is refused just like an empty one.
TEST(MoreGamesEntry, SplitsAtTheAmpersandAndRefusesIncompleteEntries) {
    struct Case {
        std::optional<std::string> entry;
        bool valid;
        std::string url, app;
    };
    // In the second case the text after a second ampersand is dropped, so "&extra" ends up in
    // neither half. The cases with one side empty show that finding the ampersand is not enough.
    const std::vector<Case> cases = {
        {"https://a.example/icon.png&com.example.game", true, "https://a.example/icon.png",
         "com.example.game"},
        {"https://a.example/icon.png&com.example.game&extra", true, "https://a.example/icon.png",
         "com.example.game"},
        {"https://a.example/icon.png", false, "", ""},
        {"", false, "", ""},
        {"&com.example.game", false, "", ""},
        {"https://a.example/icon.png&", false, "", ""},
        {std::nullopt, false, "", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMoreGamesEntry(c.entry);
        // The assertion stops the test on a mismatch, so the result is not read below unless it
        // agrees with the case. Refused cases have no halves to compare and are skipped.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.entry.value_or("(absent)");
        if (!parsed) continue;
        EXPECT_EQ(parsed->pictureUrl, c.url);
        EXPECT_EQ(parsed->appID, c.app);
    }
}

// Entries go to the buttons by position: four entries on three buttons fill indexes 0 to 2 and
// leave the fourth unused. Surplus entries do not make LoadList refuse the list.
TEST_F(MoreGamesTest, EveryButtonLoadsItsEntryAndExtraEntriesAreIgnored) {
    auto& panel = Panel(3);
    const std::vector<std::string> entries = {"http://x/1.png&app.one", "http://x/2.png&app.two",
                                              "http://x/3.png&app.three", "http://x/4.png&app.four"};
    EXPECT_TRUE(panel.LoadList(true, entries));
    ASSERT_EQ(panel.buttons.size(), 3u);
    EXPECT_EQ(panel.buttons[0]->appID, "app.one");
    EXPECT_EQ(panel.buttons[2]->appID, "app.three");
    EXPECT_EQ(panel.buttons[1]->wwwImage->url, "http://x/2.png");
    // Each tile is named after its game, and the panel closes with its own button.
    EXPECT_EQ(panel.buttons[0]->textName->text, "ONE");
    EXPECT_EQ(panel.buttons[2]->textName->text, "THREE");
    ASSERT_TRUE(panel.buttonClose);
    panel.buttonClose->SimulateClick();
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

// The name is the text after the last dot, in capitals, with underscores and hyphens turned into
// spaces. An id without a dot is used whole, the 21 letters of the long one are cut to the maximum
// length, and an empty id gives an empty name.
TEST(MoreGamesNames, AGameIsNamedAfterTheLastPartOfItsAppId) {
    EXPECT_EQ(GameNameOf("com.example.hex_blocks"), "HEX BLOCKS");
    EXPECT_EQ(GameNameOf("com.example.word-hunt"), "WORD HUNT");
    EXPECT_EQ(GameNameOf("solitaire"), "SOLITAIRE");
    EXPECT_EQ(GameNameOf("com.example.averyveryverylongname").size(), kMaxGameNameLength);
    EXPECT_EQ(GameNameOf(""), "");
}

// LoadList returns false and hides the panel as a whole when it cannot fill it: two entries for
// three buttons, no connection, or no list.
TEST_F(MoreGamesTest, FewerEntriesThanButtonsOfflineOrNoSettingHideTheWholePanel) {
    const std::vector<std::string> two = {"http://x/1.png&app.one", "http://x/2.png&app.two"};
    struct Case {
        const char* name;
        bool online;
        std::optional<std::vector<std::string>> entries;
    };
    // The offline case carries three entries, enough for three buttons, so the missing connection
    // alone must be what refuses it.
    const std::vector<Case> cases = {
        {"fewer entries", true, two},
        {"offline", false, std::vector<std::string>{two[0], two[1], two[0]}},
        {"no setting", true, std::nullopt},
    };
    for (const Case& c : cases) {
        // A panel is built for each case, so one that was hidden by the case before cannot make
        // this one pass.
        auto& panel = Panel(3);
        EXPECT_FALSE(panel.LoadList(c.online, c.entries)) << c.name;
        EXPECT_FALSE(panel.gameObject().activeSelf()) << c.name;
    }
}

// The count and the content of the list are judged separately. Three entries satisfy three buttons
// even though two of them cannot be parsed, so LoadList still returns true and the bad ones cost
// just their own tiles.
TEST_F(MoreGamesTest, AnEmptyOrIncompleteEntryHidesOnlyItsButton) {
    auto& panel = Panel(3);
    EXPECT_TRUE(panel.LoadList(true, std::vector<std::string>{"http://x/1.png&app.one", "", "no-ampersand"}));
    EXPECT_TRUE(Shown(panel.buttons[0]));
    EXPECT_FALSE(Shown(panel.buttons[1]));
    EXPECT_FALSE(Shown(panel.buttons[2]));
}

TEST_F(MoreGamesTest, APictureThatNeverArrivesHidesThePanel) {
    auto& panel = Panel(2);
    Frames(1);  // the panel's own start ran with the compiled default (no entries): hidden
    // The panel is shown again first; otherwise the hidden state left by its own start would
    // satisfy the check below whatever the pictures did.
    panel.gameObject().SetActive(true);
    // Without a loader the pictures fail at once.
    EXPECT_TRUE(panel.LoadList(true, std::vector<std::string>{"http://x/1.png&a.b", "http://x/2.png&c.d"}));
    // LoadList returned true and yet the panel is hidden: its result says that the entries were
    // accepted, not that the pictures came.
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("web picture not shown"));
}

// The element starts fully transparent, and ShowPicture makes it opaque, marks it as loaded and
// calls the delegate. The sprite is named "Web/" plus the address, which is why the url is set
// before the picture is handed over.
TEST_F(MoreGamesTest, AnArrivedPictureTurnsTheElementOpaque) {
    auto& panel = Panel(1);
    WWWImage& picture = *panel.buttons[0]->wwwImage;
    EXPECT_EQ(picture.image->color.a, 0.0f);
    bool told = false;
    picture.delegateImageLoaded = [&] { told = true; };
    picture.url = "http://x/1.png";
    picture.ShowPicture(engine::Image(4, 4, engine::Rgba8(10, 20, 30)));
    EXPECT_TRUE(told);
    EXPECT_TRUE(picture.loaded());
    EXPECT_EQ(picture.image->color.a, 1.0f);
    EXPECT_EQ(picture.image->sprite, "Web/http://x/1.png");
}

TEST_F(MoreGamesTest, TheNewGameButtonWaitsForItsPictureAndHidesWithoutOne) {
    engine::GameObject& root = layout::CanvasRoot("Menu", "UI", 0);
    root.SetActive(true);
    engine::GameObject& slot = layout::Child(root, "SlotNewGame", {0.0f, 0.0f});

    // The setting is static and is written before the button is built and started, so the second
    // button below sees the new value instead of this one.
    FirebaseRemoteConfig::newGame = "no-ampersand";
    engine::GameObject& refused = BuildButtonShowNewGame(slot);
    Frames(1);
    EXPECT_FALSE(refused.activeSelf()) << "an entry without \"&\" hides the button";

    FirebaseRemoteConfig::newGame = "http://games.example/new.png&com.example.newgame";
    engine::GameObject& waiting = BuildButtonShowNewGame(slot);
    Frames(1);  // no loader here: the picture fails at once and the button hides
    EXPECT_FALSE(waiting.activeSelf());

    // A picture that arrives (here handed over directly) makes it pressable, and it starts to pulse.
    auto* button = waiting.GetComponent<ButtonShowNewGame>();
    ASSERT_NE(button, nullptr);
    // The entry was parsed although its picture failed, so the app id is already in place while
    // the button is still not pressable.
    EXPECT_EQ(button->appID, "com.example.newgame");
    EXPECT_FALSE(button->button->interactable());
    // The failed picture hid the button, so it has to be switched on again before the pulse can be
    // watched.
    waiting.SetActive(true);
    button->wwwImage->ShowPicture(engine::Image(8, 8, engine::Rgba8(200, 50, 50)));
    EXPECT_TRUE(button->button->interactable());
    Seconds(0.15f);
    EXPECT_GT(waiting.transform().localScale.x, 1.0f) << "the pulse has begun";
}

// A prefix of "#" or "0x" is optional, and what remains must be six or eight hex digits. DA is
// 218, giving 218/255 in each colour channel. Six digits mean full alpha, while a trailing 80
// gives 128/255. Three or seven digits, a letter beyond F and empty text yield no colour.
TEST(Utilities, HexColoursReadWithOrWithoutPrefixesAndTakeAlphaFromEightDigits) {
    const auto plain = Utilities::hexToColor("DADADA");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Utilities::hexToColor("#DADADA"), plain);
    EXPECT_EQ(Utilities::hexToColor("0xDADADA"), plain);
    EXPECT_FLOAT_EQ(plain->r, 218.0f / 255.0f);
    EXPECT_FLOAT_EQ(plain->a, 1.0f);
    const auto withAlpha = Utilities::hexToColor("#DADADA80");
    ASSERT_TRUE(withAlpha.has_value());
    EXPECT_FLOAT_EQ(withAlpha->a, 128.0f / 255.0f);
    for (const char* bad : {"", "#DAD", "GGGGGG", "#DADADA8"})
        EXPECT_FALSE(Utilities::hexToColor(bad)) << bad;
    EXPECT_EQ(Utilities::getColorFromRGB(255, 0, 51), (engine::Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_FLOAT_EQ(Utilities::getLighterColor(*plain).a, 0.2f);
}

// With N = 4 the matrix is 2N + 1 = 9 cells on a side. For Hex(1, 2, -3) the row is 4 - 3 = 1 and
// the column 4 + 1 - 3 = 2. Both refused cells have s = 5, which would be row 9, past the last
// index 8.
TEST(Utilities, HexMatrixCellsAreReadAndWrittenOnlyInside) {
    Array2D<int> m(9, 9, 0);
    EXPECT_TRUE(Utilities::SetHexMatrixValue(m, 4, Hex(1, 2, -3), 7));
    EXPECT_EQ(m(1, 2), 7) << "[N + s, N + q + min(0, s)]";
    EXPECT_EQ(Utilities::GetHexMatrixValue(m, 4, Hex(1, 2, -3)), 7);
    EXPECT_FALSE(Utilities::SetHexMatrixValue(m, 4, Hex(0, -5, 5), 1));
    EXPECT_FALSE(Utilities::GetHexMatrixValue(m, 4, Hex(-5, 0, 5)).has_value());
}

// Size is the diagonal in pixels divided by the density. The 1536 by 2048 screen has a diagonal of
// 2560, or about 9.7 inches at 264. The 720 by 700 one would be about 10 inches, but its longer
// side is too short in pixels.
TEST(Utilities, TabletsAreLargePhoneScreens) {
    EXPECT_FALSE(Utilities::IsTablet({1920, 1200, 96.0f, false})) << "not a phone platform";
    EXPECT_FALSE(Utilities::IsTablet({720, 700, 100.0f, true})) << "longer side under 800";
    EXPECT_TRUE(Utilities::IsTablet({1536, 2048, 264.0f, true}));
    EXPECT_FALSE(Utilities::IsTablet({1080, 1920, 420.0f, true})) << "a phone: about 5.2 inches";
    EXPECT_FALSE(Utilities::IsAppInstalled("com.twitter.android"));
}

// The value moves in proportion to the elapsed time: 26 percent of the way from 10 to 20 is 12.6,
// shown as 13. Time past the end stays at the end value, and a duration of zero gives the end
// value at once.
TEST(Utilities, CountUpValuesRiseToTheEnd) {
    EXPECT_EQ(Utilities::CountUpValue(0, 100, 0.0f, 1.0f), 0);
    EXPECT_EQ(Utilities::CountUpValue(0, 100, 0.5f, 1.0f), 50);
    EXPECT_EQ(Utilities::CountUpValue(10, 20, 0.26f, 1.0f), 13);
    EXPECT_EQ(Utilities::CountUpValue(0, 100, 1.5f, 1.0f), 100);
    EXPECT_EQ(Utilities::CountUpValue(0, 100, 0.0f, 0.0f), 100);
}

}  // namespace
}  // namespace blockhat::test
