/*
 * Sorts requested locations into routes by scheme and host, and separately extracts a mail link
 * from an error text; neither keeps any state.
 */
#include "app/utils/WebLinkRules.h"

#include <algorithm>
#include <cctype>

#include "runtime/web/WebAddress.h"

namespace app {

WebLinkRules::Route WebLinkRules::route(const std::string& location) {
    const auto address = runtime::WebAddress::parse(location);
    if (!address.isWeb()) return Route::WebView;
    if (!isVideoSiteHost(address.host)) return Route::SystemBrowser;
    return location.find("embed") != std::string::npos ? Route::WebView : Route::Refused;
}

bool WebLinkRules::isVideoSiteHost(const std::string& host) {
    const runtime::WebAddress address{"https", host};
    return address.hostWithin("youtube.com") || address.hostWithin("youtube-nocookie.com");
}

std::optional<std::string> WebLinkRules::mailAddress(const std::string& errorText) {
    const auto start = errorText.find("mailto:");
    if (start == std::string::npos) return std::nullopt;
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // plain char can hold in non-ASCII text.
    const auto end = std::find_if(errorText.begin() + static_cast<std::ptrdiff_t>(start), errorText.end(),
                                  [](unsigned char c) { return std::isspace(c); });
    // The prefix stays in the result: "see mailto:help or call" gives "mailto:help".
    return std::string(errorText.begin() + static_cast<std::ptrdiff_t>(start), end);
}

}  // namespace app
