/*
 * Reads the scheme and host of an address with libcurl and tests whether a host lies within a
 * domain.
 */
#include "runtime/web/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace runtime {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part the address lacks gives an empty string.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

WebAddress WebAddress::parse(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return {};
    // Any scheme parses; only an address that names one is read.
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    WebAddress result{part(url.get(), CURLUPART_SCHEME), part(url.get(), CURLUPART_HOST)};
    // A fully qualified host may end in a dot; without it "a.b." equals "a.b".
    if (!result.host.empty() && result.host.back() == '.') result.host.pop_back();
    return result;
}

bool WebAddress::hostWithin(const std::string& domain) const {
    if (host == domain) return true;
    // The dot keeps the match to whole labels: for domain "a.b", "x.a.b" has it at index 1, while
    // "xa.b" has 'x' at index 0 and fails.
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

}  // namespace runtime
