// Telling http(s) addresses from files and other schemes; shared by every platform's fetch.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "services/HttpFetch.h"

namespace blockhat {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool IsHttpAddress(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

}  // namespace blockhat
