/*
 * Checks a monitor that probes an address at an interval and signals whether the service is
 * available. The fixture's listener collects the codes in reports. Two kinds of time are in play:
 * the manual clock decides when probes and pumps are due, while the sockets and the test server
 * need real time, so runUntilReports moves both.
 */
#include "runtime/web/CurlReachabilityMonitor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/web/TinyHttpServer.h"

namespace runtime {
namespace {

using Reports = std::vector<std::string>;
constexpr int64_t INTERVAL = 30000;

class CurlReachabilityMonitorTest : public ::testing::Test {
protected:
    CurlReachabilityMonitorTest() {
        monitor.statusSignal().add([this](const std::string& code) { reports.push_back(code); });
    }

    // Drives the manual clock and the server, if any, waiting briefly on the
    // request's sockets in between, until `count` reports have come or a few
    // seconds of real time passed.
    void runUntilReports(size_t count, webtest::TinyHttpServer* server = nullptr) {
        // The limit is real time, since the manual clock advances 40 ms on each turn however long
        // the sockets take.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (reports.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (server) server->step();
            monitor.waitForActivity(5);
            clock.advance(PUMP_MS);
        }
    }

    static constexpr int64_t PUMP_MS = 40;
    // Declared before the monitor, so that it exists when the monitor is built and outlives it.
    ManualContext clock;
    CurlReachabilityMonitor monitor{{.timeoutMs = 4000, .pumpIntervalMs = PUMP_MS}};
    Reports reports;
};

TEST_F(CurlReachabilityMonitorTest, ReportsAvailableWhileTheServerAnswersThenUnavailableOnceItRefuses) {
    webtest::TinyHttpServer server("200 OK");
    monitor.start(server.url(), INTERVAL);
    EXPECT_TRUE(reports.empty()) << "reports come from the loop, never from start";
    runUntilReports(1, &server);
    // rfind from position 0 tests the prefix only: the probe must be a HEAD request.
    EXPECT_EQ(server.request().rfind("HEAD /parents HTTP/1.1\r\n", 0), 0u) << server.request();
    EXPECT_EQ(reports, (Reports{IReachabilityMonitor::SERVICE_AVAILABLE}));

    // Closed before the next probe is due, so that probe meets a port that refuses connections.
    server.close();
    clock.advance(INTERVAL - 1000);
    EXPECT_EQ(reports.size(), 1u) << "the next probe waits for the interval";
    clock.advance(1000);
    runUntilReports(2);
    EXPECT_EQ(reports, (Reports{IReachabilityMonitor::SERVICE_AVAILABLE, IReachabilityMonitor::SERVICE_UNAVAILABLE}));
}

TEST_F(CurlReachabilityMonitorTest, AnErrorStatusIsUnavailable) {
    for (const char* status : {"404 Not Found", "503 Service Unavailable"}) {
        SCOPED_TRACE(status);
        // The monitor is shared by both turns, so reports of the previous address must not count.
        reports.clear();
        webtest::TinyHttpServer server(status);
        monitor.start(server.url(), INTERVAL);
        runUntilReports(1, &server);
        EXPECT_EQ(reports, (Reports{IReachabilityMonitor::SERVICE_UNAVAILABLE}));
    }
}

TEST_F(CurlReachabilityMonitorTest, AMissingOrNonWebAddressIsUnavailableAtEveryInterval) {
    // The file would normally be readable on Linux; its scheme alone must make the address
    // unavailable.
    for (const char* url : {"", "file:///etc/hostname"}) {
        SCOPED_TRACE(url);
        reports.clear();
        monitor.start(url, INTERVAL);
        runUntilReports(1);
        // A failed probe does not end the monitoring: another follows after the interval.
        clock.advance(INTERVAL);
        runUntilReports(2);
        EXPECT_EQ(reports, (Reports{IReachabilityMonitor::SERVICE_UNAVAILABLE, IReachabilityMonitor::SERVICE_UNAVAILABLE}));
    }
}

TEST_F(CurlReachabilityMonitorTest, StopDropsTheProbeUnderWayAndTheNextOnes) {
    monitor.start("", INTERVAL);
    EXPECT_TRUE(monitor.running());
    // Even an empty address counts as a probe under way until the loop reports it.
    EXPECT_TRUE(monitor.requestInFlight());
    monitor.stop();
    EXPECT_FALSE(monitor.running());
    EXPECT_FALSE(monitor.requestInFlight());
    clock.advance(3 * INTERVAL);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CurlReachabilityMonitorTest, AListenerMayDestroyTheMonitor) {
    auto owned = std::make_unique<CurlReachabilityMonitor>(CurlReachabilityMonitor::Options{});
    int heard = 0;
    owned->statusSignal().add([&](const std::string&) {
        ++heard;
        // Destroys the signal while it is calling this listener, so the monitor must not touch its
        // own members after emitting. The count comes first because the lambda may go with the
        // signal.
        owned.reset();
    });
    owned->start("", INTERVAL);
    clock.advance(1000);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(owned, nullptr);
    clock.advance(INTERVAL);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace runtime
