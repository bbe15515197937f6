#include <letters/smtp_mail.h>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <curl/curl.h>

#include <dao/value.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace kd::letters {

namespace {

void smtpGlobalInit()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

// The Date header: the program's clock, with the machine's offset from UTC
// at this moment ("Thu, 17 Dec 2026 10:00:00 +0530").
std::string smtpDateHeader()
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const dao::Date at = dao::Date::now();
    const std::time_t t = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    utc.tm_isdst = local.tm_isdst;
    const long offsetMinutes = static_cast<long>(std::difftime(std::mktime(&local), std::mktime(&utc))) / 60;
    const long a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[at.weekday() - 1],
                  at.day(), months[at.month() - 1], at.year(), at.hour(), at.minute(), at.second(),
                  offsetMinutes < 0 ? '-' : '+', a / 60, a % 60);
    return text;
}

// The addresses of a header after its name (`used` characters), folded
// onto continuation lines so that no line passes 78 characters where the
// addresses allow it (a mail line may not pass 998).
std::string smtpJoin(const std::vector<std::string>& list, std::size_t used)
{
    std::string out;
    std::size_t line = used;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& a = list[i];
        if (i > 0) {
            if (line + 2 + a.size() > 78) {
                out += ",\r\n ";
                line = 1;
            } else {
                out += ", ";
                line += 2;
            }
        }
        out += a;
        line += a.size();
    }
    return out;
}

bool smtpHasControl(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

const char* smtpMimeType(const std::string& path)
{
    const QString ext = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("rtf")) return "application/rtf";
    if (ext == QLatin1String("txt")) return "text/plain";
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return "text/html";
    return "application/octet-stream";
}

struct SmtpCurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SmtpMimeFree {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct SmtpListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string mailHeaderText(const std::string& text)
{
    bool plain = true;
    for (unsigned char c : text)
        if (c >= 0x80) plain = false;
    if (plain) return text;
    return "=?UTF-8?B?" + QByteArray::fromStdString(text).toBase64().toStdString() + "?=";
}

namespace {

// Why the mail cannot go; empty when it can.
std::string smtpRefusal(const MailServer& server, const MailMessage& message)
{
    if (server.host.empty()) return "No mail server is set.";
    if (server.from.empty()) return "No sender address is set.";
    if (message.to.empty() && message.cc.empty() && message.bcc.empty()) return "The mail has no recipient.";
    // Line breaks in a header would let a text add headers (or recipients) of its own.
    for (const std::string* s : {&server.from, &message.subject})
        if (smtpHasControl(*s)) return "A line break is not allowed in the sender or the subject.";
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const std::string& a : *list)
            if (smtpHasControl(a) || a.empty()) return "An address is empty or holds a line break.";
    for (const std::string& path : message.attachments)
        if (!QFileInfo(QString::fromStdString(path)).isFile()) return "Invalid Attachment: " + path;
    return {};
}

// The server, its security, the login and the sender.
void smtpConnect(CURL* c, const MailServer& server, char* errbuf)
{
    const bool implicitTls = server.port == 465;
    const std::string url =
        std::string(implicitTls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, server.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    if (server.startTls && !implicitTls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!server.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    const std::string mailFrom = "<" + server.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
}

// Mail lines end in CR LF; the encoder then breaks lines instead of
// writing each line end as =0A.
std::string smtpCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += ch;
    }
    return out;
}

// The text, then a part for each attachment.
void smtpAddParts(curl_mime* mime, const MailMessage& message, const std::string& text)
{
    curl_mimepart* textPart = curl_mime_addpart(mime);
    curl_mime_data(textPart, text.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(textPart, "text/plain; charset=UTF-8");
    curl_mime_encoder(textPart, "quoted-printable");
    for (std::size_t i = 0; i < message.attachments.size(); ++i) {
        const std::string& path = message.attachments[i];
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_filedata(part, path.c_str());
        if (i < message.attachmentNames.size() && !message.attachmentNames[i].empty())
            curl_mime_filename(part, message.attachmentNames[i].c_str());
        curl_mime_type(part, smtpMimeType(path));
        curl_mime_encoder(part, "base64");
    }
}

}  // namespace

MailSendResult sendMail(const MailServer& server, const MailMessage& message)
{
    MailSendResult result;
    result.error = smtpRefusal(server, message);
    if (!result.error.empty()) return result;

    smtpGlobalInit();
    std::unique_ptr<CURL, SmtpCurlFree> curl(curl_easy_init());
    if (!curl) {
        result.error = "The mail library could not start.";
        return result;
    }
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {0};
    smtpConnect(c, server, errbuf);

    // The envelope: every address, Bcc included; only here do Bcc ones appear.
    std::unique_ptr<curl_slist, SmtpListFree> rcpt;
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const std::string& a : *list) rcpt.reset(curl_slist_append(rcpt.release(), ("<" + a + ">").c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, SmtpListFree> headers;
    auto addHeader = [&](const std::string& h) { headers.reset(curl_slist_append(headers.release(), h.c_str())); };
    addHeader(smtpDateHeader());
    addHeader("From: " + server.from);
    if (!message.to.empty()) addHeader("To: " + smtpJoin(message.to, 4));
    if (!message.cc.empty()) addHeader("Cc: " + smtpJoin(message.cc, 4));
    addHeader("Subject: " + mailHeaderText(message.subject));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, SmtpMimeFree> mime(curl_mime_init(c));
    const std::string text = smtpCrLf(message.text);
    smtpAddParts(mime.get(), message, text);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        result.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
        return result;
    }
    result.sent = true;
    return result;
}

}  // namespace kd::letters
