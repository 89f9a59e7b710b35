// Breaking texts into lines at spaces for labels that do not wrap by themselves.
#include "screens/TextLines.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Each row gives a text, a limit in characters and the lines expected back, joined by newlines.
// The limit is inclusive: "one two" is 7 characters and stays whole at 7. A longer word gets its
// own line uncut, and a double space shrinks to one.
TEST(TextLines, WordsBreakAtSpacesWithinTheLimit) {
    const struct {
        const char* text;
        std::size_t limit;
        const char* lines;
    } cases[] = {
        {"short", 10, "short"},
        {"", 10, ""},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 8, "one two\nthree"},
        {"exactly ten", 11, "exactly ten"},
        {"a verylongwordhere b", 5, "a\nverylongwordhere\nb"},
        {"kept\nbreak here", 20, "kept\nbreak here"},
        {"two  spaces", 20, "two spaces"},
        {"We have restored the score 5000 you lost last time. We're sorry for your inconvenience!", 40,
         "We have restored the score 5000 you lost\nlast time. We're sorry for your\ninconvenience!"},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapWords(c.text, c.limit), c.lines) << c.text;
}

}  // namespace
}  // namespace blockhat
