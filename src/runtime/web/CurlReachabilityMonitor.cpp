/*
 * Probes a URL on start() and on each timer tick. probe() sets up the request and schedules
 * pump(), which reschedules itself until the request ends and then dispatches the status. request_
 * is null when no request is under way, and pumpEntry_ is 0 when no pump is waiting. start()
 * begins with stop(), so a restart drops the old timer and request first.
 */
#include "runtime/web/CurlReachabilityMonitor.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

#include "runtime/core/Context.h"
#include "runtime/core/Timer.h"

namespace runtime {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    // If the initialisation throws, the flag stays unset and the next monitor made tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    });
}

}  // namespace

CurlReachabilityMonitor::CurlReachabilityMonitor() : CurlReachabilityMonitor(Options{}) {}

CurlReachabilityMonitor::CurlReachabilityMonitor(Options options)
    : CurlReachabilityMonitor(Context::current().scheduler(), options) {}

CurlReachabilityMonitor::CurlReachabilityMonitor(Scheduler& scheduler, Options options)
    : scheduler_(scheduler), options_(options) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not make a multi handle");
}

CurlReachabilityMonitor::~CurlReachabilityMonitor() {
    *alive_ = false;
    stop();
    // The multi handle goes last, after stop() has taken the request out of it.
    curl_multi_cleanup(multi_);
}

void CurlReachabilityMonitor::start(const std::string& url, int64_t intervalMs) {
    stop();
    url_ = url;
    timer_ = std::make_unique<Timer>(scheduler_, intervalMs);
    timer_->tick.add(this, &CurlReachabilityMonitor::probe);
    timer_->start();
    probe();
}

void CurlReachabilityMonitor::stop() {
    timer_.reset();
    abandonRequest();
}

bool CurlReachabilityMonitor::running() const { return timer_ != nullptr; }

void CurlReachabilityMonitor::waitForActivity(int maxMs) {
    // Without a request curl_multi_poll would just sleep for the whole of maxMs.
    if (request_) curl_multi_poll(multi_, nullptr, 0, maxMs, nullptr);
}

void CurlReachabilityMonitor::probe() {
    if (request_) return;
    request_ = curl_easy_init();
    if (!request_) return;
    curl_easy_setopt(request_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(request_, CURLOPT_NOBODY, 1L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(request_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(request_, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutMs));
    curl_easy_setopt(request_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_multi_add_handle(multi_, request_);
    schedulePump();
}

void CurlReachabilityMonitor::abandonRequest() {
    if (pumpEntry_) scheduler_.cancel(pumpEntry_);
    pumpEntry_ = 0;
    if (!request_) return;
    curl_multi_remove_handle(multi_, request_);
    curl_easy_cleanup(request_);
    request_ = nullptr;
}

void CurlReachabilityMonitor::schedulePump() {
    // The lambda shares ownership of the alive flag, so it can test it before touching a monitor
    // that may be gone.
    pumpEntry_ = scheduler_.callLater(options_.pumpIntervalMs, [this, alive = alive_] {
        if (!*alive) return;
        // This entry has fired; pump() schedules the next one only while the id is 0.
        pumpEntry_ = 0;
        pump();
    });
}

// Moves the request on without waiting; reports it once it has ended.
void CurlReachabilityMonitor::pump() {
    int active = 0;
    curl_multi_perform(multi_, &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != request_) continue;
        // Read before abandonRequest() frees the handle that holds the HTTP status.
        const std::string code = finishedStatus(message->data.result);
        abandonRequest();
        // The listener may stop, restart or destroy the monitor.
        status_.dispatch(code);
        return;
    }
    if (request_ && !pumpEntry_) schedulePump();
}

std::string CurlReachabilityMonitor::finishedStatus(int result) {
    // Stays 0 when no response came. A 204 counts as available, and so does a 301, as redirects
    // are not followed; a 404 or a timeout does not.
    long httpStatus = 0;
    curl_easy_getinfo(request_, CURLINFO_RESPONSE_CODE, &httpStatus);
    const bool answered = result == CURLE_OK && httpStatus > 0 && httpStatus < 400;
    return answered ? SERVICE_AVAILABLE : SERVICE_UNAVAILABLE;
}

std::shared_ptr<IReachabilityMonitor> makeReachabilityMonitor() {
    return std::make_shared<CurlReachabilityMonitor>();
}

}  // namespace runtime
