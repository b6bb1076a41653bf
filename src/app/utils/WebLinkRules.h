#pragma once

#include <optional>
#include <string>

namespace app {

// Where a location that a page of the web views asks for goes. The address
// is parsed, not searched: only an http or https address can leave the
// application, and only the video site's embedded player may stay.
class WebLinkRules {
public:
    enum class Route {
        // Shown in the web view: the embedded video player, and every
        // location that is no web address (the packaged pages, other schemes).
        WebView,
        // A page of the video site other than its embedded player.
        Refused,
        // Any other http or https address.
        SystemBrowser,
    };

    static Route route(const std::string& location);
    // A host of the video site: youtube.com, youtube-nocookie.com or one of
    // their subdomains.
    static bool isVideoSiteHost(const std::string& host);
    // The mail address an error text carries: from its first "mailto:" to
    // the next blank or the end; nothing when there is no "mailto:".
    static std::optional<std::string> mailAddress(const std::string& errorText);
};

}  // namespace app
