#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace webtest {

// An HTTP server on 127.0.0.1 at a port the system picks, for one request at
// a time: answer() serves the next request on a thread of its own with a
// fixed status and no body. Every wait is bounded; nothing sleeps.
class TinyHttpServer {
public:
    static constexpr int WAIT_MS = 5000;

    TinyHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the test server could not listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
    }
    ~TinyHttpServer() { close(); }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/parents"; }

    // Serves the next request with `status` ("200 OK").
    void answer(std::string status) {
        join();
        worker_ = std::thread([this, status = std::move(status)] { serve(status); });
    }
    // The head of the last request served; call after join().
    const std::string& request() const { return request_; }
    void join() {
        if (worker_.joinable()) worker_.join();
    }
    // Stops listening: from now on the port refuses connections.
    void close() {
        join();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
    }

private:
    static bool readable(int fd) {
        pollfd wait{fd, POLLIN, 0};
        return ::poll(&wait, 1, WAIT_MS) == 1;
    }

    void serve(const std::string& status) {
        if (!readable(listener_)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        request_.clear();
        char buffer[1024];
        while (request_.find("\r\n\r\n") == std::string::npos && readable(client)) {
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread worker_;
    std::string request_;
};

}  // namespace webtest
