#pragma once
// Mail goes out over SMTP (libcurl): one envelope recipient for every To,
// Cc and Bcc address; the To and Cc addresses in the headers, the Bcc ones
// nowhere in the message. The text and every attachment go as MIME parts.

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
    long timeoutSeconds = 60;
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
    std::string error;  // what failed, the server's own words where it gave them
};

// Sends `message` through `server`; waits for the server to take it or
// refuse it. A recipient the server refuses fails the whole send: nothing
// is reported as sent that did not reach every address.
MailSendResult sendMail(const MailServer& server, const MailMessage& message);

// A header text as RFC 2047 words when it is not plain ASCII.
std::string mailHeaderText(const std::string& text);

}  // namespace kd::letters
