// A one-request HTTP server on 127.0.0.1 for tests: answers one fixed response, then closes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

// Gives client code a real loopback connection that returns a canned response. The constructor
// binds and listens before it starts the thread, so the port and URL are valid as soon as it
// returns. The thread waits for one client, reads up to the end of the headers, keeps the request
// line and sends the answer. The served flag is set last, so read the request line only after
// Served() returns true.
class LocalHttpServer {
  public:
    // Listens on an ephemeral port of 127.0.0.1 and serves one request with status and body.
    // Waits at most acceptTimeoutMs for the client, so a test that never connects still ends.
    LocalHttpServer(int status, std::string body, int acceptTimeoutMs = 10000)
        : status_(status), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0) {
            ::close(listener_);
            // A throwing constructor never reaches the destructor, so the socket is closed before
            // this.
            throw std::runtime_error("bind/listen failed");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listening socket set up above.
        thread_ = std::thread([this, acceptTimeoutMs] { Serve(acceptTimeoutMs); });
    }
    ~LocalHttpServer() {
        // Joining comes before the close since Serve may still be using the listener. With no
        // client this waits until the accept timeout runs out.
        thread_.join();
        ::close(listener_);
    }
    // The running thread holds a pointer to this object, so it must stay where it is.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request line the client sent ("GET /path HTTP/1.1"), once served.
    std::string RequestLine() const {
        std::string copy = requestLine_;
        return copy;
    }
    bool Served() const { return served_.load(); }

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static std::uint16_t UnusedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

  private:
    void Serve(int acceptTimeoutMs) {
        pollfd waiting{listener_, POLLIN, 0};
        // Zero means the timeout passed and a negative value an error; both leave Served() false.
        if (::poll(&waiting, 1, acceptTimeoutMs) <= 0) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[1024];
        // The blank line ends the headers. The whole text is searched each time because the four
        // characters may be split between two reads.
        while (request.find("\r\n\r\n") == std::string::npos) {
            // The timeout applies to each wait, not to the request as a whole.
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, acceptTimeoutMs) <= 0) break;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // If no line break arrived, find gives npos and substr keeps everything received.
        requestLine_ = request.substr(0, request.find("\r\n"));
        const std::string reason = status_ == 200 ? "OK" : "Error";
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status_) + " " + reason +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body_.size()) +
            "\r\nConnection: close\r\n\r\n" + body_;
        std::size_t sent = 0;
        // send may take only part of the answer, so the loop continues from the first unsent byte.
        // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that would
        // end the test process.
        while (sent < answer.size()) {
            const ssize_t wrote = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        ::close(client);
        served_ = true;
    }

    int status_;
    std::string body_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::string requestLine_;
    std::atomic<bool> served_{false};
    std::thread thread_;
};

}  // namespace testing_support
