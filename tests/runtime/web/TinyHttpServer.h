#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace webtest {

// An HTTP server on 127.0.0.1 at a port the system picks, answering one
// request with a fixed status and no body. It runs on the test's own thread:
// step() moves the exchange on without waiting (accept, read the head,
// answer), so the test interleaves it with the client.
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::string status) : status_(std::move(status)) {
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

    void step() {
        if (client_ < 0 && !answered_ && readable(listener_)) client_ = ::accept(listener_, nullptr, nullptr);
        if (client_ < 0) return;
        char buffer[1024];
        while (request_.find("\r\n\r\n") == std::string::npos && readable(client_)) {
            const auto got = ::recv(client_, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        if (request_.find("\r\n\r\n") == std::string::npos) return;
        const std::string reply = "HTTP/1.1 " + status_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client_);
        client_ = -1;
        answered_ = true;
    }

    // The head of the request answered.
    const std::string& request() const { return request_; }
    // Stops listening: from now on the port refuses connections.
    void close() {
        if (client_ >= 0) ::close(client_);
        if (listener_ >= 0) ::close(listener_);
        client_ = listener_ = -1;
    }

private:
    static bool readable(int fd) {
        pollfd wait{fd, POLLIN, 0};
        return ::poll(&wait, 1, 0) == 1;
    }

    std::string status_;
    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
    bool answered_ = false;
    std::string request_;
};

}  // namespace webtest
