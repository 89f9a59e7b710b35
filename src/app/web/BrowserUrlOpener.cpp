// The address service's platform side in a browser: an allowed address opens in a new tab.
#include "app/web/BrowserUrlOpener.h"

#include <emscripten.h>

namespace blockhat {
namespace {

// window.open with "noopener" answers null even when the tab opened, so only a thrown error (a blocked
// or invalid address) counts as a failure.
EM_JS(int, OpenInNewTab, (const char* address), {
    try {
        window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (error) {
        console.warn('blockhat: the browser did not open the address: ' + error);
        return 0;
    }
});

}  // namespace

bool BrowserUrlOpener::OpenAllowed(const std::string& address) {
    return OpenInNewTab(address.c_str()) != 0;
}

}  // namespace blockhat
