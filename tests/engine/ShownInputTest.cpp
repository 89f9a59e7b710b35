// Input quoted in messages: bounded and free of control bytes.
#include "engine/ShownInput.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ShownInput, CutsAndEscapes) {
    const struct {
        // A std::string with an explicit length keeps the zero byte of the "nul" case, where a
        // plain literal would end at it.
        std::string input;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"plain", 64, "plain"},
        {"", 64, ""},
        {"tab\there", 64, "tab\\x09here"},
        {std::string("nul\0end", 7), 64, "nul\\x00end"},
        {"\x1b[2J\x7f", 64, "\\x1b[2J\\x7f"},
        {"abcdefghij", 4, "abcd... (10 bytes)"},
        {"caf\xc3\xa9", 64, "caf\xc3\xa9"},  // UTF-8 text stays readable
    };
    for (const auto& c : cases) EXPECT_EQ(ShownInput(c.input, c.limit), c.shown) << c.input;
}

TEST(ShownInput, AHugeInputGivesAShortLine) {
    const std::string huge(10 * 1024 * 1024, '\n');
    const std::string shown = ShownInput(huge);
    // Each newline may grow to four characters as \x0a. The 32 spare bytes hold the note "...
    // (10485760 bytes)", which takes 20.
    EXPECT_LT(shown.size(), kShownInputBytes * 4 + 32);
    EXPECT_EQ(shown.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace engine
