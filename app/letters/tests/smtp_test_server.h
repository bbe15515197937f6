#pragma once
// A small SMTP server on 127.0.0.1 for the mail tests: it speaks enough of
// the protocol for one client at a time, records each session's envelope
// and message, and refuses the recipients it is told to with 550. It can
// also be slow (reading, or trickling its answer), silent, refuse EHLO,
// the sender or the message, or drop the connection. It offers no STARTTLS
// unless told to pretend, and then goes on in plain text.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kd::letters::testing {

struct SmtpSession {
    std::string mailFrom;
    std::vector<std::string> rcptTo;  // as given, e.g. "<a@b.in>"
    std::string data;                 // the message as sent, dot lines unstuffed
    bool dataAccepted = false;
    bool authTried = false;
};

class SmtpTestServer {
public:
    explicit SmtpTestServer(std::set<std::string> refused = {}) : refused_(std::move(refused))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // a small window, so what the client has handed over is near what was read
        int window = 16 * 1024;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~SmtpTestServer()
    {
        stop_ = true;
        const int client = client_.load();
        if (client >= 0) ::shutdown(client, SHUT_RDWR);
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }
    // Offers sign-on and refuses every one (set before the client connects).
    std::atomic<bool> refuseLogin{false};
    // Says nothing at all once connected.
    std::atomic<bool> silentGreeting{false};
    // Takes the message whole, then never answers / closes without a word.
    std::atomic<bool> silentAfterData{false};
    std::atomic<bool> dropAfterData{false};
    // Answers the end of the message after this long.
    std::atomic<int> dataReplyDelayMs{0};
    // Reads the message at about this many bytes a second (0: at once).
    std::atomic<int> readBytesPerSecond{0};
    // Answers EHLO "502 5.5.1 EHLO not understood" and takes HELO.
    std::atomic<bool> refuseEhlo{false};
    // Sends the answer to the end of the message a byte at a time, this
    // many milliseconds apart.
    std::atomic<int> dataReplyByteDelayMs{0};
    // Refuses the sender with 550.
    std::atomic<bool> refuseSender{false};
    // Offers STARTTLS and agrees to it, then answers in plain text as
    // before: no encryption ever starts.
    std::atomic<bool> fakeStartTls{false};
    // The reply to the end of the message, instead of "250 OK queued".
    std::string dataReply;
    // The sessions ended so far, waiting up to 5 s for `atLeast` of them.
    std::vector<SmtpSession> sessions(std::size_t atLeast = 1) const
    {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> l(m_);
                if (sessions_.size() >= atLeast) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> l(m_);
        return sessions_;
    }

private:
    void run()
    {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            client_ = c;
            serve(c);
            client_ = -1;
            ::close(c);
        }
    }
    static void say(int c, const std::string& line)
    {
        const std::string out = line + "\r\n";
        (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
    }
    void trickle(int c, const std::string& line, int delayMs)
    {
        const std::string out = line + "\r\n";
        for (char ch : out) {
            if (stop_) return;
            (void)::send(c, &ch, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
    }
    bool readLine(int c, std::string& buf, std::string& line)
    {
        while (true) {
            const auto eol = buf.find("\r\n");
            if (eol != std::string::npos) {
                line = buf.substr(0, eol);
                buf.erase(0, eol + 2);
                return true;
            }
            char chunk[4096];
            const int rate = readBytesPerSecond;
            const std::size_t want = rate > 0 ? std::min<std::size_t>(sizeof chunk, std::max(1, rate / 20)) : sizeof chunk;
            if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto n = ::recv(c, chunk, want, 0);
            if (n <= 0) return false;
            buf.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void serve(int c)
    {
        SmtpSession s;
        std::string buf, line;
        if (silentGreeting) {
            while (!stop_ && readLine(c, buf, line)) {
            }
            return;
        }
        say(c, "220 test.local ESMTP");
        while (readLine(c, buf, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO" && refuseEhlo) {
                say(c, "502 5.5.1 EHLO not understood");
            } else if (verb == "EHLO" || verb == "HELO") {
                say(c, "250-test.local");
                if (refuseLogin) say(c, "250-AUTH PLAIN LOGIN");
                if (fakeStartTls) say(c, "250-STARTTLS");
                say(c, "250 8BITMIME");
            } else if (verb == "STAR" && fakeStartTls) {
                say(c, "220 2.0.0 Ready to start TLS");
                say(c, "250 test.local");
            } else if (verb == "AUTH") {
                s.authTried = true;
                say(c, "535 5.7.8 Authentication credentials invalid");
            } else if (line.rfind("MAIL FROM:", 0) == 0) {
                s.mailFrom = line.substr(10);
                say(c, refuseSender ? "550 5.7.1 Sender not allowed" : "250 OK");
            } else if (line.rfind("RCPT TO:", 0) == 0) {
                const std::string who = line.substr(8);
                s.rcptTo.push_back(who);
                if (refused_.count(who)) say(c, "550 5.1.1 No such user here");
                else say(c, "250 OK");
            } else if (verb == "DATA") {
                say(c, "354 Go ahead");
                std::string data;
                bool ended = false;
                while (readLine(c, buf, line)) {
                    if (line == ".") {
                        ended = true;
                        break;
                    }
                    data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                }
                s.data = data;
                if (!ended) break;  // the client went away mid-message: nothing was taken
                if (dropAfterData) break;
                if (silentAfterData) {
                    while (!stop_ && readLine(c, buf, line)) {
                    }
                    break;
                }
                if (dataReplyDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(dataReplyDelayMs));
                if (!dataReply.empty()) {
                    say(c, dataReply);
                    continue;
                }
                s.dataAccepted = true;
                if (dataReplyByteDelayMs > 0) trickle(c, "250 OK queued", dataReplyByteDelayMs);
                else say(c, "250 OK queued");
            } else if (verb == "QUIT") {
                say(c, "221 Bye");
                break;
            } else if (verb == "RSET" || verb == "NOOP") {
                say(c, "250 OK");
            } else {
                say(c, "502 Not implemented");
            }
        }
        std::lock_guard<std::mutex> l(m_);
        sessions_.push_back(s);
    }

    std::set<std::string> refused_;
    int fd_ = -1;
    std::atomic<int> client_{-1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex m_;
    std::vector<SmtpSession> sessions_;
};

}  // namespace kd::letters::testing
