#pragma once

#include <string>

namespace runtime {

// The scheme and host of an address, read by libcurl's URL parser rather
// than by searching the text. Both are lower case; an address that does not
// parse has an empty scheme and host.
struct WebAddress {
    std::string scheme;
    std::string host;

    static WebAddress parse(const std::string& address);

    // http or https with a host.
    bool isWeb() const { return (scheme == "http" || scheme == "https") && !host.empty(); }
    // The host is `domain` or one of its subdomains.
    bool hostWithin(const std::string& domain) const;
};

}  // namespace runtime
