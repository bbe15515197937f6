#pragma once
// Mail goes out over SMTP (libcurl), the message itself made by GMime: one
// envelope recipient for every To, Cc and Bcc address; the To and Cc
// addresses in the headers, the Bcc ones nowhere in the message. The text
// and every attachment go as MIME parts.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::letters {

struct MailServer {
    std::string host;         // e.g. smtp.example.in
    int port = 587;           // 465: TLS from the first byte
    bool startTls = true;     // refuse to go on without STARTTLS
    std::string user;         // empty: no sign-on
    std::string password;
    std::string from;         // the sender's address (MAIL FROM and From:)
    long timeoutSeconds = 60; // how long a silent server is waited for
    // A silence shorter than a second, for trying slow servers quickly;
    // zero: timeoutSeconds.
    std::chrono::milliseconds silence{0};
};

struct MailMessage {
    std::vector<std::string> to, cc, bcc;
    std::string subject;
    std::string text;
    std::vector<std::string> attachments;  // full paths, each sent under its file name
    std::vector<std::string> attachmentNames;  // where given (not ""), the name sent instead
};

struct MailSendResult {
    bool sent = false;
    // The whole message was handed over but the server's last answer never
    // came: it may well have been delivered.
    bool maybeSent = false;
    bool cancelled = false;
    std::string error;  // what failed, the server's own words where it gave them
};

// Told how much of the message has been handed over (bytes, of total);
// returning false stops the send. Called on the sending thread.
using MailProgress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;

// Sends `message` through `server`; waits for the server to take it or
// refuse it. A recipient the server refuses fails the whole send: nothing
// is reported as sent that did not reach every address. The server's
// timeout bounds a silence (no byte either way), not the transfer. Once
// the message is handed over, only the server's answer to it can make the
// send a refusal. A password is never sent without an encrypted
// connection, except to an address of this machine (the address connected
// to, not the name). Safe to call from a thread of its own.
MailSendResult sendMail(const MailServer& server, const MailMessage& message, const MailProgress& progress = {});

// The message as it goes on the wire (CR LF line ends): the headers, with
// non-ASCII texts as RFC 2047 words of at most 75 characters and
// attachment names by RFC 2231, a Message-ID, and the MIME body.
// Empty with `error` set when an attachment cannot be read.
std::string mailMessageText(const MailServer& server, const MailMessage& message, std::string* error = nullptr);

}  // namespace kd::letters
