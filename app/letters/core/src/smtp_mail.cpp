#include <letters/smtp_mail.h>

#include <QFileInfo>
#include <QString>

#include <curl/curl.h>
// glib names a member "signals", which Qt defines as a keyword
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <dao/value.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <linux/tcp.h>  // tcp_info with the byte counts
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

namespace kd::letters {

namespace {

void smtpGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        g_mime_init();
    });
}

bool smtpHasControl(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::pair<const char*, const char*> smtpMimeType(const std::string& path)
{
    const QString ext = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (ext == QLatin1String("pdf")) return {"application", "pdf"};
    if (ext == QLatin1String("rtf")) return {"application", "rtf"};
    if (ext == QLatin1String("txt")) return {"text", "plain"};
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return {"text", "html"};
    if (ext == QLatin1String("csv")) return {"text", "csv"};
    if (ext == QLatin1String("xlsx")) return {"application", "vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
    return {"application", "octet-stream"};
}

struct GObjectFree {
    void operator()(gpointer p) const
    {
        if (p) g_object_unref(p);
    }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectFree>;

// A host as the user types it: a name, an IPv4 address or an IPv6 one (in
// brackets or not). Anything else ("user@host", a path, a port) would be
// read by the URL parser as something the check below never saw.
bool smtpPlainHost(const std::string& host)
{
    if (host.empty() || host.size() > 253) return false;
    std::string h = host;
    if (h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    in6_addr a6{};
    if (h.find(':') != std::string::npos) return ::inet_pton(AF_INET6, h.c_str(), &a6) == 1;
    if (host.front() == '[') return false;
    for (unsigned char c : h)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    return h.front() != '.' && h.front() != '-' && h.find("..") == std::string::npos;
}

// Only where the text itself is this machine: a name that merely starts
// with "127." is someone else's.
bool smtpIsLoopback(const std::string& host)
{
    if (host == "localhost") return true;
    std::string h = host;
    if (!h.empty() && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    in_addr a4{};
    if (::inet_pton(AF_INET, h.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
    in6_addr a6{};
    return ::inet_pton(AF_INET6, h.c_str(), &a6) == 1 && IN6_IS_ADDR_LOOPBACK(&a6);
}

// The address a connection is about to be made to.
bool smtpIsLoopbackAddress(const sockaddr* a)
{
    if (a->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    if (a->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        if (IN6_IS_ADDR_V4MAPPED(&v6)) return v6.s6_addr[12] == 127;
    }
    return false;
}

bool smtpSignsOnInClear(const MailServer& server)
{
    const bool encrypted = server.port == 465 || server.startTls;
    return !server.user.empty() && !encrypted;
}

std::string smtpClearPasswordRefusal(const std::string& host)
{
    return "The mail password would cross the network readable: the program signs in to " + host +
           " only over an encrypted connection. Turn on StartTLS (or use port 465) under \"Mail Server\".";
}

// Why the mail cannot go; empty when it can.
std::string smtpRefusal(const MailServer& server, const MailMessage& message)
{
    if (server.host.empty()) return "No mail server is set.";
    if (!smtpPlainHost(server.host))
        return "The mail server \"" + server.host + "\" is not a plain server name or address. Correct it under "
               "\"Mail Server\".";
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
    if (!smtpSignsOnInClear(server)) return {};
    // Checked again against the address connected to: a name is only text.
    if (!smtpIsLoopback(server.host)) return smtpClearPasswordRefusal(server.host);
    return {};
}

// The program's clock, with the machine's offset from UTC.
GDateTime* smtpNow()
{
    const dao::Date at = dao::Date::now();
    GTimeZone* tz = g_time_zone_new_local();
    GDateTime* d = g_date_time_new(tz, at.year(), at.month(), at.day(), at.hour(), at.minute(), at.second());
    g_time_zone_unref(tz);
    return d;
}

GMimeObject* smtpAttachment(const std::string& path, const std::string& name, std::string* error)
{
    GError* err = nullptr;
    GMimeStream* file = g_mime_stream_fs_open(path.c_str(), O_RDONLY, 0, &err);
    if (!file) {
        if (error) *error = "Invalid Attachment: " + path;
        if (err) g_error_free(err);
        return nullptr;
    }
    // read whole now: the file may go before the transfer ends
    GPtr<GMimeStream> mem(g_mime_stream_mem_new());
    g_mime_stream_write_to_stream(file, mem.get());
    g_object_unref(file);
    g_mime_stream_reset(mem.get());
    const auto type = smtpMimeType(path);
    GMimePart* part = g_mime_part_new_with_type(type.first, type.second);
    GPtr<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(mem.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, content.get());
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_part_set_filename(part, name.c_str());
    return GMIME_OBJECT(part);
}

}  // namespace

std::string mailMessageText(const MailServer& server, const MailMessage& message, std::string* error)
{
    smtpGlobalInit();
    GPtr<GMimeMessage> msg(g_mime_message_new(TRUE));
    g_mime_message_add_mailbox(msg.get(), GMIME_ADDRESS_TYPE_FROM, nullptr, server.from.c_str());
    for (const std::string& a : message.to) g_mime_message_add_mailbox(msg.get(), GMIME_ADDRESS_TYPE_TO, nullptr, a.c_str());
    for (const std::string& a : message.cc) g_mime_message_add_mailbox(msg.get(), GMIME_ADDRESS_TYPE_CC, nullptr, a.c_str());
    g_mime_message_set_subject(msg.get(), message.subject.c_str(), "utf-8");
    GDateTime* now = smtpNow();
    g_mime_message_set_date(msg.get(), now);
    g_date_time_unref(now);
    const auto at = server.from.rfind('@');
    const std::string domain = at == std::string::npos ? std::string("localhost") : server.from.substr(at + 1);
    char* id = g_mime_utils_generate_message_id(domain.c_str());
    g_mime_message_set_message_id(msg.get(), id);
    g_free(id);

    GPtr<GMimeMultipart> body(g_mime_multipart_new_with_subtype("mixed"));
    GPtr<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_text(text.get(), message.text.c_str());
    g_mime_text_part_set_charset(text.get(), "utf-8");
    g_mime_part_set_content_encoding(GMIME_PART(text.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    g_mime_multipart_add(body.get(), GMIME_OBJECT(text.get()));
    for (std::size_t i = 0; i < message.attachments.size(); ++i) {
        const std::string& path = message.attachments[i];
        const std::string name = i < message.attachmentNames.size() && !message.attachmentNames[i].empty()
                                     ? message.attachmentNames[i]
                                     : QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        GPtr<GMimeObject> part(smtpAttachment(path, name, error));
        if (!part) return {};
        g_mime_multipart_add(body.get(), part.get());
    }
    g_mime_message_set_mime_part(msg.get(), GMIME_OBJECT(body.get()));

    GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
    GPtr<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(msg.get()), options, out.get());
    g_mime_format_options_free(options);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

namespace {

using Clock = std::chrono::steady_clock;

// What one transfer has seen: the last command and reply, whether the
// message went over whole, and when the server last did anything.
struct SmtpTransfer {
    const std::string* message = nullptr;
    std::size_t offset = 0;
    bool handedOver = false;
    std::string lastCommand;
    std::string lastReply;
    bool inAuth = false;  // between AUTH and the sender: a refusal is the sign-on's
    // The refusal the transfer has not got past (an EHLO answered 502 and
    // followed by a HELO that was taken is no verdict), with its answer.
    std::string refusedCommand, refusedReply;
    bool refusedInAuth = false;
    // The bytes the connection has carried each way, at the last look.
    std::uint64_t bytesIn = 0, bytesAcked = 0;
    Clock::time_point lastActivity = Clock::now();
    std::chrono::milliseconds silence{60000};
    const MailProgress* progress = nullptr;
    curl_socket_t sock = CURL_SOCKET_BAD;
    bool timedOut = false;
    bool cancelled = false;
    // The password goes in clear: only to an address of this machine.
    bool loopbackOnly = false;
    bool refusedAddress = false;
};

size_t smtpRead(char* buffer, size_t size, size_t count, void* user)
{
    auto* t = static_cast<SmtpTransfer*>(user);
    const std::size_t left = t->message->size() - t->offset;
    const std::size_t n = std::min(left, size * count);
    std::memcpy(buffer, t->message->data() + t->offset, n);
    t->offset += n;
    // curl asks no more once it has the whole message
    if (t->offset == t->message->size()) t->handedOver = true;
    t->lastActivity = Clock::now();
    return n;
}

std::string smtpTrimEnd(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

int smtpDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* t = static_cast<SmtpTransfer*>(user);
    if (type == CURLINFO_HEADER_IN) {
        t->lastActivity = Clock::now();
        const std::string line = smtpTrimEnd(std::string(data, size));
        // a reply of several lines ends with the one whose code has a space
        if (line.size() >= 4 && line[3] == '-' && !t->lastReply.empty() && t->lastReply.compare(0, 3, line, 0, 3) == 0)
            t->lastReply += " " + line.substr(4);
        else if (line.size() >= 4 && line[3] == '-')
            t->lastReply = line.substr(0, 3) + " " + line.substr(4);
        else
            t->lastReply = line;
        const bool last = line.size() < 4 || line[3] != '-';
        // The goodbye's answer says nothing of the mail.
        if (!last || line.size() < 3 || t->lastCommand == "QUIT") return 0;
        if (line[0] == '4' || line[0] == '5') {
            t->refusedCommand = t->lastCommand;
            t->refusedReply = t->lastReply;
            t->refusedInAuth = t->inAuth;
        } else if ((line[0] == '2' || line[0] == '3') && !t->lastCommand.empty() &&
                   t->lastCommand != t->refusedCommand) {
            // a later command taken: the transfer went on past the refusal
            t->refusedCommand.clear();
            t->refusedReply.clear();
            t->refusedInAuth = false;
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        t->lastActivity = Clock::now();
        const std::string cmd = smtpTrimEnd(std::string(data, size));
        if (cmd.rfind("AUTH", 0) == 0) t->inAuth = true;
        if (cmd.rfind("MAIL FROM:", 0) == 0) t->inAuth = false;
        // the lines of a sign-on carry the password: not kept
        t->lastCommand = t->inAuth ? std::string("AUTH") : cmd;
        t->lastReply.clear();
    }
    return 0;
}

int smtpSocket(void* user, curl_socket_t fd, curlsocktype)
{
    static_cast<SmtpTransfer*>(user)->sock = fd;
    return CURL_SOCKOPT_OK;
}

// Where the password would go readable, a connection elsewhere than this
// machine is never made, whatever the name resolved to.
curl_socket_t smtpOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto* t = static_cast<SmtpTransfer*>(user);
    if (t->loopbackOnly && !smtpIsLoopbackAddress(&address->addr)) {
        t->refusedAddress = true;
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype, address->protocol);
}

// Any byte the server sends, and any the server takes, is a sign of life:
// a slow server that trickles its answer, or reads a large message slowly,
// is not a silent one.
void smtpWatchConnection(SmtpTransfer& t)
{
    if (t.sock == CURL_SOCKET_BAD) return;
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(t.sock, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return;
    const std::uint64_t in = info.tcpi_bytes_received, acked = info.tcpi_bytes_acked;
    if (in != t.bytesIn || acked != t.bytesAcked) t.lastActivity = Clock::now();
    t.bytesIn = in;
    t.bytesAcked = acked;
}

int smtpProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<SmtpTransfer*>(user);
    smtpWatchConnection(*t);
    if (t->progress && *t->progress && !(*t->progress)(t->offset, t->message->size()))
        t->cancelled = true;
    else if (Clock::now() - t->lastActivity > t->silence)
        t->timedOut = true;
    else
        return 0;
    // Given up: the connection goes at once, or the goodbye curl sends
    // would wait on the same silent server.
    if (t->sock != CURL_SOCKET_BAD) ::shutdown(t->sock, SHUT_RDWR);
    return 1;
}

std::chrono::milliseconds smtpSilence(const MailServer& server)
{
    if (server.silence.count() > 0) return server.silence;
    return std::chrono::seconds(std::max(1L, server.timeoutSeconds));
}

// The server, its security, the login and the sender.
void smtpConnect(CURL* c, const MailServer& server, char* errbuf, const std::string& mailFrom)
{
    const bool implicitTls = server.port == 465;
    // an IPv6 address goes in brackets, or its colons read as the port's
    const bool bareV6 = server.host.find(':') != std::string::npos && server.host.front() != '[';
    const std::string host = bareV6 ? "[" + server.host + "]" : server.host;
    const std::string url =
        std::string(implicitTls ? "smtps://" : "smtp://") + host + ":" + std::to_string(server.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Each wait for the server is bounded, not the whole transfer.
    const long silence = std::max(1L, static_cast<long>((smtpSilence(server).count() + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, silence);
    // The progress check ends a silence; this only backs it up.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, silence + 3600L);
    if (server.startTls && !implicitTls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!server.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
}

std::string mailFromOf(const std::string& cmd)
{
    const auto a = cmd.find('<');
    const auto b = cmd.find('>');
    return a != std::string::npos && b != std::string::npos && b > a ? cmd.substr(a + 1, b - a - 1) : cmd.substr(10);
}

std::string smtpSilenceText(std::chrono::milliseconds silence)
{
    if (silence.count() % 1000 == 0) return std::to_string(silence.count() / 1000) + " seconds";
    return std::to_string(silence.count()) + " milliseconds";
}

// What the user is told when the transfer ends in an error.
void smtpExplain(const SmtpTransfer& t, const MailServer& server, CURLcode rc, const char* errbuf,
                 MailSendResult& result)
{
    if (t.cancelled) {
        result.cancelled = true;
        result.error = t.handedOver ? "Sending was stopped after the message had gone to the server: it may have "
                                      "been delivered. Check before sending it again."
                                    : "Sending was stopped; nothing was sent.";
        result.maybeSent = t.handedOver;
        return;
    }
    if (t.refusedAddress) {
        result.error = smtpClearPasswordRefusal(server.host) + " (" + server.host +
                       " is not this machine's address.)";
        return;
    }
    if (rc == CURLE_USE_SSL_FAILED) {
        result.error = "The server " + server.host + " does not offer an encrypted connection (StartTLS), so the "
                       "mail was not sent. Ask your mail provider for the server and port that take StartTLS, or "
                       "use port 465.";
        return;
    }
    // A refusal still standing once the whole message was handed over can
    // only be the answer to the message itself.
    if (!t.refusedReply.empty()) {
        const std::string& cmd = t.refusedCommand;
        if (t.handedOver) {
            result.error = "The server refused the message: " + t.refusedReply;
        } else if (cmd.rfind("RCPT TO:", 0) == 0) {
            std::string who = cmd.substr(8);
            if (who.size() > 2 && who.front() == '<') who = who.substr(1, who.find('>') - 1);
            result.error = "The server refused the address " + who + ": " + t.refusedReply;
        } else if (t.refusedInAuth) {
            result.error = "The server refused the sign-on: " + t.refusedReply;
        } else if (cmd.rfind("MAIL FROM:", 0) == 0) {
            result.error = "The server refused the sender " + mailFromOf(cmd) + ": " + t.refusedReply;
        } else if (cmd.rfind("DATA", 0) == 0) {
            result.error = "The server refused the message: " + t.refusedReply;
        } else {
            result.error = "The server refused the mail: " + t.refusedReply;
        }
        return;
    }
    if (t.handedOver) {
        result.maybeSent = true;
        result.error = "The message was handed to the server, but its answer never came. It may have been "
                       "delivered: check with a recipient, or in the sent mail of your account, before sending it "
                       "again.";
        return;
    }
    if (t.timedOut || rc == CURLE_OPERATION_TIMEDOUT) {
        result.error = "The server did not answer for " + smtpSilenceText(t.silence) + "; nothing was sent.";
        return;
    }
    const std::string detail = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    // The user is told what happened and what to look at; the library's own
    // words stay after it for whoever sets the server up.
    const std::string where = server.host + " on port " + std::to_string(server.port);
    if (rc == CURLE_COULDNT_CONNECT) {
        result.error = "Could not reach the mail server " + where +
                       ": nothing was sent. Check the Mail Server settings (the server's name and its port).\n(" +
                       detail + ")";
        return;
    }
    if (rc == CURLE_SSL_CONNECT_ERROR) {
        result.error = "The mail server " + where +
                       " did not answer as an encrypted (SSL) connection: nothing was sent. Check the Mail Server "
                       "settings: port 465 is for SSL, 587 for STARTTLS, 25 for neither.\n(" +
                       detail + ")";
        return;
    }
    result.error = detail;
}

struct SmtpCurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SmtpListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

MailSendResult sendMail(const MailServer& server, const MailMessage& message, const MailProgress& progress)
{
    MailSendResult result;
    result.error = smtpRefusal(server, message);
    if (!result.error.empty()) return result;

    const std::string text = mailMessageText(server, message, &result.error);
    if (text.empty()) return result;

    smtpGlobalInit();
    std::unique_ptr<CURL, SmtpCurlFree> curl(curl_easy_init());
    if (!curl) {
        result.error = "The mail library could not start.";
        return result;
    }
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {0};
    const std::string mailFrom = "<" + server.from + ">";
    smtpConnect(c, server, errbuf, mailFrom);

    // The envelope: every address, Bcc included; only here do Bcc ones appear.
    std::unique_ptr<curl_slist, SmtpListFree> rcpt;
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const std::string& a : *list) rcpt.reset(curl_slist_append(rcpt.release(), ("<" + a + ">").c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    SmtpTransfer t;
    t.message = &text;
    t.silence = smtpSilence(server);
    t.progress = &progress;
    t.loopbackOnly = smtpSignsOnInClear(server);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, smtpOpenSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &t);
    curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, smtpSocket);
    curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &t);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, smtpRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &t);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, smtpDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, smtpProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        smtpExplain(t, server, rc, errbuf, result);
        return result;
    }
    result.sent = true;
    return result;
}

}  // namespace kd::letters
