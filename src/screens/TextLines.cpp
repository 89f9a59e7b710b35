// Breaks a text into lines of at most a number of characters at its spaces, for labels that do not wrap.
#include "screens/TextLines.h"

namespace blockhat {

std::string WrapWords(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out.push_back('\n');
            lineLength = 0;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        const std::string_view word = text.substr(i, end - i);
        if (lineLength > 0 && lineLength + 1 + word.size() > maxChars) {
            out.push_back('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            out.push_back(' ');
            ++lineLength;
        }
        out.append(word);
        lineLength += word.size();
        i = end;
    }
    return out;
}

}  // namespace blockhat
