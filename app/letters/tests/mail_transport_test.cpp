/*
 * Runs sendMail against an SMTP server on the loopback address and judges each send from two
 * sides: the result handed back (sent, maybeSent, cancelled, error) and the session the server
 * recorded. A test takes the settings from mtLocal, sets how the server is to misbehave before the
 * send, and reads the sessions after it. What went over the wire is read back by the mt helpers,
 * which undo line folding, encoded words and transfer encoding, so the test compares the values
 * first put into the message. Address checking, address splitting and the stored settings are
 * tested without a server.
 */
#include "smtp_test_server.h"

#include <letters/mail_address.h>
#include <letters/mail_settings.h>
#include <letters/smtp_mail.h>

#include <QFile>
#include <QTemporaryDir>

#include <dao/clock.h>

#include <gtest/gtest.h>

// glib names a member "signals", which Qt defines as a keyword
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>

namespace kd::letters {
namespace {

using testing::SmtpTestServer;

// Settings that reach the test server with no encryption and no sign-on. They are returned by
// value, so a test changes its own copy when it needs a user, StartTLS or a shorter limit.
MailServer mtLocal(int port)
{
    MailServer s;
    s.host = "127.0.0.1";
    s.port = port;
    s.startTls = false;
    s.from = "agent@example.in";
    // Long enough not to trip an ordinary send. The tests about silence lower it to 1 so that they
    // end quickly.
    s.timeoutSeconds = 10;
    return s;
}

// The address that carries a line end must be refused as a whole: addresses are written into the
// headers, and text after a line end there would start a header of its own.
TEST(MailAddress, PlainAddressesOnly)
{
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"ramesh.sharma@example.in", true},
        {"a+b_c@mail.example.co.in", true},
        {"o'brien@example.com", true},
        {"ramesh", false},
        {"@example.in", false},
        {"ramesh@", false},
        {"ramesh@example", false},        // no dot in the domain
        {"ramesh@@example.in", false},
        {"ram esh@example.in", false},
        {".ramesh@example.in", false},
        {"ram..esh@example.in", false},
        {"ramesh@-example.in", false},
        {"ramesh@example..in", false},
        {"ramesh@exa_mple.in", false},
        {"ramesh@example.in\r\nBcc: x@y.in", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(mailAddressIsValid(c.address), c.valid) << c.address;
}

// Blanks round a piece are trimmed and a box of blanks alone gives no pieces, while a comma with
// nothing after it still gives an empty one. The difference matters: the empty piece is what lets
// the check refuse the box instead of dropping the slip unseen.
TEST(MailAddress, BoxSplitsAtCommasAndKeepsEmptyPieces)
{
    EXPECT_EQ(splitMailAddresses(" a@x.in , b@y.in"), (std::vector<std::string>{"a@x.in", "b@y.in"}));
    // A trailing comma leaves an empty address the check refuses.
    const auto trailing = splitMailAddresses("a@x.in,");
    EXPECT_EQ(trailing, (std::vector<std::string>{"a@x.in", ""}));
    // Null means that all the addresses passed, so the test has to stop here before the pointer is
    // read below.
    ASSERT_NE(firstInvalidAddress(trailing), nullptr);
    EXPECT_EQ(*firstInvalidAddress(trailing), "");
    EXPECT_TRUE(splitMailAddresses("   ").empty());
    EXPECT_EQ(firstInvalidAddress({"a@x.in", "b@y.in"}), nullptr);
}

// The envelope (RCPT TO) decides who gets the mail, the headers only what the readers see. A Bcc
// address therefore has to appear among the recipients and nowhere in the data.
TEST(SmtpMail, EveryRecipientInTheEnvelopeAndBccInNoHeader)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Letter.pdf").toStdString();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before sendMail reads it.
    std::ofstream(attach) << "%PDF-1.4 letter";
    SmtpTestServer server;
    MailMessage m;
    m.to = {"to1@example.in", "to2@example.in"};
    m.cc = {"cc@example.in"};
    m.bcc = {"hidden@example.in"};
    m.subject = "RD Intimation Letter";
    m.text = "Dear Sir/Madam,\nyour instalments are due.";
    m.attachments = {attach};

    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    ASSERT_TRUE(r.sent) << r.error;
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const auto& s = sessions[0];
    EXPECT_EQ(s.mailFrom, "<agent@example.in>");
    // One recipient for each address, in the order To, Cc, Bcc.
    EXPECT_EQ(s.rcptTo, (std::vector<std::string>{"<to1@example.in>", "<to2@example.in>", "<cc@example.in>",
                                                    "<hidden@example.in>"}));
    // The line end is part of the text looked for, so nothing can follow the last address
    // unnoticed.
    EXPECT_NE(s.data.find("To: to1@example.in, to2@example.in\r\n"), std::string::npos) << s.data;
    EXPECT_NE(s.data.find("Cc: cc@example.in\r\n"), std::string::npos);
    EXPECT_NE(s.data.find("Subject: RD Intimation Letter\r\n"), std::string::npos);
    // The search runs over the whole data, body included, not only over the headers.
    EXPECT_EQ(s.data.find("Bcc"), std::string::npos);
    EXPECT_EQ(s.data.find("hidden@example.in"), std::string::npos);
    EXPECT_NE(s.data.find("filename=Letter.pdf"), std::string::npos) << s.data;
    // The text's line end goes as a line end, not as =0A.
    EXPECT_NE(s.data.find("Dear Sir/Madam,\r\nyour instalments are due."), std::string::npos) << s.data;
    EXPECT_NE(s.data.find("application/pdf"), std::string::npos);
    // "%PDF-1.4 letter" in base64.
    EXPECT_NE(s.data.find("JVBERi0xLjQgbGV0dGVy"), std::string::npos);
}

TEST(SmtpMail, TheMessageIsDatedByTheProgramsClock)
{
    // A message without a Date header is one many receiving servers mark down.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0));
    SmtpTestServer server;
    MailMessage m;
    m.to = {"to1@example.in"};
    m.subject = "RD Intimation Letter";
    m.text = "Dear Sir/Madam,";
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    ASSERT_TRUE(r.sent) << r.error;
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    // The last digit of the seconds is left open for the time the send takes, and the zone offset
    // because it depends on the machine running the test.
    const std::regex date("\\r\\nDate: Thu, 17 Dec 2026 10:00:0[0-9] [+-][0-9]{4}\\r\\n");
    // A line end is put in front so that a Date header on the very first line matches too.
    EXPECT_TRUE(std::regex_search("\r\n" + sessions[0].data, date)) << sessions[0].data;
}

// One refused recipient stops the whole send, even though the address before it was accepted: the
// server never takes the data, so nobody gets a mail the caller believes unsent.
TEST(SmtpMail, ARefusedRecipientFailsTheSendNamingTheAddressInTheServersWords)
{
    // The address is given with its angle brackets, as it stands in the RCPT command.
    SmtpTestServer server({"<nobody@example.in>"});
    MailMessage m;
    m.to = {"to1@example.in"};
    m.cc = {"nobody@example.in"};
    m.subject = "x";
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.maybeSent);
    EXPECT_EQ(r.error, "The server refused the address nobody@example.in: 550 5.1.1 No such user here");
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].dataAccepted);
}

TEST(SmtpMail, ARefusedSignOnIsAFailure)
{
    SmtpTestServer server;
    server.refuseLogin = true;
    MailServer s = mtLocal(server.port());
    s.user = "agent";
    s.password = "wrong";
    MailMessage m;
    m.to = {"to1@example.in"};
    const MailSendResult r = sendMail(s, m);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.empty());
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    // Sign-on was tried and no recipient was named after it, so the send stopped at the refusal
    // and did not go on unsigned.
    EXPECT_TRUE(sessions[0].authTried);
    EXPECT_TRUE(sessions[0].rcptTo.empty());
}

TEST(SmtpMail, NoServerOrAMissingAttachmentSendsNothing)
{
    MailMessage m;
    m.to = {"to1@example.in"};
    // The host is left unset, which has to be caught before a connection is tried.
    MailServer none;
    none.from = "agent@example.in";
    EXPECT_EQ(sendMail(none, m).error, "No mail server is set.");

    SmtpTestServer server;
    m.attachments = {"/nonexistent/RptHTML.pdf"};
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, "Invalid Attachment: /nonexistent/RptHTML.pdf");
    // No session at all, so the attachment is looked at before the server is contacted.
    EXPECT_TRUE(server.sessions(0).empty());
}



// The message as a receiving program reads it.
struct ParsedMail {
    // A field left empty means that the message had no such thing. With several parts of one kind,
    // the last one read stays.
    std::string messageId, attachmentName, attachmentBytes, text;
};

// Reads the wire text with GMime and copies out what the tests compare. A message that cannot be
// parsed gives an empty result, so the expectations fail instead of the test crashing.
ParsedMail mtParse(const std::string& wire)
{
    ParsedMail out;
    // stored as a receiving system keeps it, with plain line ends
    std::string data;
    // Drops a carriage return only when a line feed follows it, so "a\r\nb" becomes "a\nb" and a
    // lone carriage return stays.
    for (std::size_t i = 0; i < wire.size(); ++i)
        if (!(wire[i] == '\r' && i + 1 < wire.size() && wire[i + 1] == '\n')) data += wire[i];
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(data.data(), data.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* msg = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    if (!msg) return out;
    if (const char* v = g_mime_message_get_message_id(msg)) out.messageId = v;
    GMimePartIter* it = g_mime_part_iter_new(GMIME_OBJECT(msg));
    // In a do loop, continue goes to the condition, so the iterator still moves on when a part is
    // skipped.
    do {
        GMimeObject* o = g_mime_part_iter_get_current(it);
        // Multipart containers come up in the walk too, but have no content of their own to read.
        if (!o || !GMIME_IS_PART(o)) continue;
        GMimePart* part = GMIME_PART(o);
        GMimeStream* mem = g_mime_stream_mem_new();
        // Writing the wrapper out undoes the transfer encoding, so base64 content arrives as the
        // bytes of the attached file.
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), mem);
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(mem));
        // Copied by length, since the content may be binary, and before the stream is released,
        // since the byte array belongs to it.
        const std::string content(reinterpret_cast<const char*>(bytes->data), bytes->len);
        g_object_unref(mem);
        // A file name is what tells an attachment from the text of the letter.
        if (const char* name = g_mime_part_get_filename(part)) {
            out.attachmentName = name;
            out.attachmentBytes = content;
        } else {
            out.text = content;
        }
    } while (g_mime_part_iter_next(it));
    g_mime_part_iter_free(it);
    g_object_unref(msg);
    return out;
}

// A header read word by word as RFC 2047 has it: each encoded word decoded
// on its own, the space between two encoded words dropped. (GMime's reader
// joins the words' base64 before decoding and loses what follows a padded one.)
std::string mtDecodeHeader(const std::string& raw)
{
    std::string unfolded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only the line end goes. The blank that opens a continuation line stays, to be judged
        // below as the gap between two words.
        if (raw[i] == '\r' || raw[i] == '\n') continue;
        unfolded += raw[i];
    }
    // The groups are character set, encoding letter and payload. The character set is not acted
    // on: the decoded bytes are returned as they are.
    const std::regex word("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?=");
    std::string out;
    std::size_t at = 0;
    bool lastWasWord = false;
    for (auto i = std::sregex_iterator(unfolded.begin(), unfolded.end(), word); i != std::sregex_iterator(); ++i) {
        std::string between = unfolded.substr(at, static_cast<std::size_t>(i->position()) - at);
        // A gap is dropped only when it is blank and stands between two encoded words. In "Re:
        // =?..?= =?..?=" the "Re: " is kept and the single blank between the words goes.
        if (!(lastWasWord && between.find_first_not_of(" \t") == std::string::npos)) out += between;
        const std::string payload = (*i)[3].str();
        if ((*i)[2].str() == "B" || (*i)[2].str() == "b") {
            out += QByteArray::fromBase64(QByteArray::fromStdString(payload)).toStdString();
        } else {
            std::string q = payload;
            // Underscores become blanks before the =XX codes are decoded. The other way round, a
            // real underscore sent as =5F would turn into a blank as well.
            std::replace(q.begin(), q.end(), '_', ' ');
            out += QByteArray::fromPercentEncoding(QByteArray::fromStdString(q), '=').toStdString();
        }
        at = static_cast<std::size_t>(i->position() + i->length());
        lastWasWord = true;
    }
    // The plain text after the last word, or the whole header when it holds no encoded word.
    out += unfolded.substr(at);
    return out;
}

// The raw text of a header, continuation lines included.
std::string mtRawHeader(const std::string& data, const std::string& name)
{
    // The name is found only after a line end and in the case given, so a caller that wants a
    // header on the first line puts a line end in front of the data.
    const auto start = data.find("\r\n" + name + ": ");
    if (start == std::string::npos) return {};
    std::size_t end = start + 2;
    // Each pass goes to the start of the next line and carries on while that line opens with a
    // blank or a tab, the mark of a continuation.
    do end = data.find("\r\n", end) + 2;
    while (end < data.size() && (data[end] == ' ' || data[end] == '\t'));
    // The value begins after the line end, the name and ": ", and ends before the last line end.
    // In "\r\nSubject: Hi\r\n" start is 0, the value begins at 4 + 7 = 11, end is 15, and the
    // length is 15 - 2 - 11 = 2.
    return data.substr(start + 4 + name.size(), end - 2 - (start + 4 + name.size()));
}

// The header block, unfolded lines kept as sent.
std::vector<std::string> mtHeaderLines(const std::string& data)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const auto eol = data.find("\r\n", at);
        // An empty line, where the line end stands right at the start, closes the header block.
        // "A: 1\r\nB: 2\r\n\r\ntext" gives two lines and never reaches the text.
        if (eol == std::string::npos || eol == at) break;
        lines.push_back(data.substr(at, eol - at));
        at = eol + 2;
    }
    return lines;
}

TEST(SmtpMail, AReceivedMessageReadsBackWithItsEncodingsAndAttachment)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Letter.pdf").toStdString();
    // Control and 8-bit bytes show whether the attachment survives unchanged. The blank after \xff
    // also ends the escape, which would otherwise take in the "b" that follows as another hex
    // digit.
    std::string bytes = "%PDF-1.4 \x01\x02\xff binary";
    std::ofstream(attach, std::ios::binary) << bytes;
    SmtpTestServer server;
    MailMessage m;
    m.to = {"to1@example.in"};
    // a Devanagari subject long enough to need several encoded words
    std::string subject;
    // Thirteen bytes a turn, 104 in all and 106 with "RD", which is 144 characters of base64: too
    // many for one encoded word of at most 75.
    for (int i = 0; i < 8; ++i) subject += "\xE0\xA4\xAA\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0 ";
    subject += "RD";
    m.subject = subject;
    // A leading dot is special in SMTP, where a line holding only a dot ends the message, so this
    // line tests that the text gets through whole.
    m.text = "Dear Sir/Madam,\n.a line that starts with a dot";
    m.attachments = {attach};
    // "पत्र.pdf": a name outside ASCII
    m.attachmentNames = {"\xE0\xA4\xAA\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0.pdf"};

    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    ASSERT_TRUE(r.sent) << r.error;
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const std::string& data = sessions[0].data;

    for (const std::string& line : mtHeaderLines(data)) {
        // Read as unsigned char, because in a signed char a byte from 0x80 up is negative and
        // would pass the comparison.
        for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << "raw 8-bit in a header: " << line;
        EXPECT_LE(line.size(), 78u) << line;
    }
    const std::regex word("=\\?[^?]+\\?[BbQq]\\?[^?]*\\?=");
    int words = 0;
    for (auto i = std::sregex_iterator(data.begin(), data.end(), word); i != std::sregex_iterator(); ++i) {
        ++words;
        EXPECT_LE(i->str().size(), 75u) << i->str();
    }
    // More than one word shows that the long subject really was split; otherwise the length check
    // above would prove little.
    EXPECT_GT(words, 1);
    EXPECT_NE(data.find("filename*="), std::string::npos) << "the name by RFC 2231";

    const ParsedMail p = mtParse(data);
    EXPECT_EQ(mtDecodeHeader(mtRawHeader("\r\n" + data, "Subject")), subject) << data.substr(0, 600);
    // The part after the @ is the domain of the sender's address, and the id is compared without
    // its angle brackets.
    EXPECT_TRUE(std::regex_match(p.messageId, std::regex("[^@<>]+@example\\.in"))) << p.messageId;
    EXPECT_EQ(p.attachmentName, m.attachmentNames[0]);
    EXPECT_EQ(p.attachmentBytes, bytes);
    EXPECT_NE(p.text.find(".a line that starts with a dot"), std::string::npos) << p.text;

    // each message its own id
    const MailSendResult again = sendMail(mtLocal(server.port()), m);
    ASSERT_TRUE(again.sent) << again.error;
    // The same message went to the same server twice; index 1 is the second session.
    EXPECT_NE(mtParse(server.sessions(2).at(1).data).messageId, p.messageId);
}

TEST(SmtpMail, ASilentServerIsGivenUpAfterTheTimeoutAndNothingCountsAsSent)
{
    SmtpTestServer server;
    server.silentGreeting = true;
    MailServer s = mtLocal(server.port());
    s.timeoutSeconds = 1;
    MailMessage m;
    m.to = {"to1@example.in"};
    const auto start = std::chrono::steady_clock::now();
    const MailSendResult r = sendMail(s, m);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.sent);
    // The server never greeted, so no part of the message had left and the outcome is certain.
    EXPECT_FALSE(r.maybeSent);
    EXPECT_EQ(r.error, "The server did not answer for 1 seconds; nothing was sent.");
    // Well above the limit of 1 second, to allow for a busy machine, yet low enough to show that
    // the limit was kept.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(SmtpMail, ASlowButSteadyTransferIsNotCutOffByTheTimeout)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Big.pdf").toStdString();
    // 150 KB grows by a third in base64 to 200 KB, and line ends and headers come on top. At 200
    // KB a second the transfer outlasts the 1 second limit, which must therefore count silence and
    // not the whole time.
    std::ofstream(attach, std::ios::binary) << std::string(150 * 1024, 'x');
    SmtpTestServer server;
    server.readBytesPerSecond = 200 * 1024;  // the message takes over a second
    MailServer s = mtLocal(server.port());
    s.timeoutSeconds = 1;
    MailMessage m;
    m.to = {"to1@example.in"};
    m.attachments = {attach};
    std::uint64_t lastSent = 0, total = 0;
    // Returning true lets the transfer go on. The total is the size of the encoded message, hence
    // larger than the file, and the last call has to report all of it.
    const MailSendResult r = sendMail(s, m, [&](std::uint64_t sent, std::uint64_t all) {
        lastSent = sent;
        total = all;
        return true;
    });
    ASSERT_TRUE(r.sent) << r.error;
    EXPECT_GT(total, 150u * 1024u);
    EXPECT_EQ(lastSent, total);
}

// Once the whole message is over, a missing answer proves nothing either way. The result must say
// so and avoid the word "fail", since a user told of a failure may send the letter a second time.
TEST(SmtpMail, AMessageWhoseLastAnswerIsLostMayHaveBeenDelivered)
{
    struct Case {
        const char* what;
        bool silent;
        bool drop;
    } cases[] = {{"no answer", true, false}, {"connection dropped", false, true}};
    for (const Case& c : cases) {
        SmtpTestServer server;
        server.silentAfterData = c.silent;
        server.dropAfterData = c.drop;
        MailServer s = mtLocal(server.port());
        s.timeoutSeconds = 1;
        MailMessage m;
        m.to = {"to1@example.in"};
        m.subject = "RD Intimation Letter";
        const MailSendResult r = sendMail(s, m);
        EXPECT_FALSE(r.sent) << c.what;
        EXPECT_TRUE(r.maybeSent) << c.what;
        EXPECT_NE(r.error.find("It may have been delivered"), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.find("fail"), std::string::npos) << c.what << ": " << r.error;
        // the server does hold the whole message
        EXPECT_NE(server.sessions().at(0).data.find("Subject: RD Intimation Letter"), std::string::npos) << c.what;
    }
}

TEST(SmtpMail, ARefusalAtTheEndOfTheMessageShowsTheServersText)
{
    SmtpTestServer server;
    server.dataReply = "554 5.7.1 Message rejected as spam";
    MailMessage m;
    m.to = {"to1@example.in"};
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    EXPECT_FALSE(r.sent);
    // The server gave its verdict, so the outcome is known although the whole message had been
    // handed over.
    EXPECT_FALSE(r.maybeSent);
    EXPECT_EQ(r.error, "The server refused the message: 554 5.7.1 Message rejected as spam");
}

// The server would accept the message after 2.5 seconds, but the sender has given up by then, so
// only maybeSent can be true.
TEST(SmtpMail, AnAnswerSlowerThanTheTimeoutIsNotCalledAFailure)
{
    // the whole message is over; the server then answers after 2.5 s of a 1 s timeout
    SmtpTestServer server;
    server.dataReplyDelayMs = 2500;
    MailServer s = mtLocal(server.port());
    s.timeoutSeconds = 1;
    MailMessage m;
    m.to = {"to1@example.in"};
    const MailSendResult r = sendMail(s, m);
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.maybeSent) << r.error;
}

// An EHLO answered 502, then HELO taken: whatever follows decides, never
// that first refusal.
TEST(SmtpMail, ARefusalTheTransferGotPastIsNoVerdict)
{
    // The first refusal is the same in all the cases; what the server does later differs, and that
    // alone may decide the result and its text.
    struct Case {
        const char* what;
        bool drop;
        bool refuseSender;
        const char* dataReply;
        bool sent;
        bool maybeSent;
        const char* error;  // the whole message, or a part of it for the "may have been" ones
    } cases[] = {
        {"taken", false, false, "", true, false, ""},
        {"dropped after the message", true, false, "", false, true, "It may have been delivered"},
        {"sender refused", false, true, "", false, false,
         "The server refused the sender agent@example.in: 550 5.7.1 Sender not allowed"},
        {"message refused", false, false, "554 5.7.1 Message rejected as spam", false, false,
         "The server refused the message: 554 5.7.1 Message rejected as spam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpTestServer server;
        server.refuseEhlo = true;
        server.dropAfterData = c.drop;
        server.refuseSender = c.refuseSender;
        server.dataReply = c.dataReply;
        MailServer s = mtLocal(server.port());
        s.timeoutSeconds = 1;
        MailMessage m;
        m.to = {"to1@example.in"};
        m.subject = "RD Intimation Letter";
        const MailSendResult r = sendMail(s, m);
        EXPECT_EQ(r.sent, c.sent) << r.error;
        EXPECT_EQ(r.maybeSent, c.maybeSent) << r.error;
        // The uncertain case may carry more words, so only a part is looked for, and the early
        // refusal must not show through. The other cases compare the whole text, which for a
        // message that was taken is empty.
        if (c.maybeSent) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_EQ(r.error.find("refused"), std::string::npos) << r.error;
            EXPECT_EQ(r.error.find("EHLO"), std::string::npos) << r.error;
        } else {
            EXPECT_EQ(r.error, c.error);
        }
    }
}

// Any byte either way is life: a server that trickles its answer, or reads
// the message slowly, is waited for however long the whole takes; one that
// goes quiet is given up after the silence.
TEST(SmtpMail, ASlowServerIsNotASilentOne)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Big.pdf").toStdString();
    std::ofstream(attach, std::ios::binary) << std::string(60 * 1024, 'x');
    // Each slow case takes far longer than the silence allowed, yet no single pause does: bytes
    // 150 ms apart stay under the 300 ms limit although fifteen of them need 2250 ms.
    struct Case {
        const char* what;
        int replyByteDelayMs;
        int readBytesPerSecond;
        bool silentAfterData;
        bool sent;
    } cases[] = {
        // "250 OK queued" and its line end, 15 bytes 150 ms apart: over 2 s for the line
        {"slow answer", 150, 0, false, true},
        // about 80 KB at 40 KB a second
        {"slow reading", 0, 40 * 1024, false, true},
        {"silent after the message", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpTestServer server;
        server.dataReplyByteDelayMs = c.replyByteDelayMs;
        server.readBytesPerSecond = c.readBytesPerSecond;
        server.silentAfterData = c.silentAfterData;
        MailServer s = mtLocal(server.port());
        // Set apart from the timeout, which stays at the 10 seconds of mtLocal. The silent case
        // ending within 4 seconds shows that this shorter limit is the one that counts.
        s.silence = std::chrono::milliseconds(300);
        MailMessage m;
        m.to = {"to1@example.in"};
        m.attachments = {attach};
        const auto start = std::chrono::steady_clock::now();
        const MailSendResult r = sendMail(s, m);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.sent, c.sent) << r.error;
        // In the silent case the message was already over, so it may have been delivered.
        EXPECT_EQ(r.maybeSent, !c.sent) << r.error;
        if (c.sent) {
            // Guards the test itself: had the server answered quickly, a successful send would say
            // nothing about waiting.
            EXPECT_GT(took, std::chrono::milliseconds(1500)) << "the server was not slow";
            EXPECT_TRUE(server.sessions().at(0).dataAccepted);
        } else {
            EXPECT_LT(took, std::chrono::seconds(4));
        }
    }
}

// A password with no encryption goes only to this machine, decided by what
// the host is, not by how its text begins; a host that is not a plain name
// or address is refused before anything is sent.
TEST(SmtpMail, APasswordInClearGoesOnlyToThisMachine)
{
    const std::string clear = "The mail password would cross the network readable: the program signs in to ";
    const std::string clearEnd = " only over an encrypted connection. Turn on StartTLS (or use port 465) under "
                                 "\"Mail Server\".";
    // The hosts in the middle of the table begin like the loopback address but are something else:
    // text with a user part or a port in it, and a name that only starts with 127.
    struct Case {
        const char* host;
        std::string error;  // empty: the sign-on is tried against the server here
    } cases[] = {
        {"127.0.0.1", ""},
        {"localhost", ""},
        {"127.0.0.1@[::1]", "The mail server \"127.0.0.1@[::1]\" is not a plain server name or address. Correct it "
                            "under \"Mail Server\"."},
        {"127.0.0.1:2525", "The mail server \"127.0.0.1:2525\" is not a plain server name or address. Correct it "
                           "under \"Mail Server\"."},
        {"127.mail.example.in", clear + "127.mail.example.in" + clearEnd},
        {"0.0.0.0", clear + "0.0.0.0" + clearEnd},
        {"128.0.0.1", clear + "128.0.0.1" + clearEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        SmtpTestServer server;
        // The server refuses the sign-on, so its 535 answer in the result shows that the password
        // really was offered; the other hosts must fail before that.
        server.refuseLogin = true;
        MailServer s = mtLocal(server.port());
        s.host = c.host;
        s.user = "agent";
        s.password = "Secret#2026";
        MailMessage m;
        m.to = {"to1@example.in"};
        const MailSendResult r = sendMail(s, m);
        EXPECT_FALSE(r.sent);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "The server refused the sign-on: 535 5.7.8 Authentication credentials invalid");
            const auto sessions = server.sessions();
            ASSERT_EQ(sessions.size(), 1u);
            EXPECT_TRUE(sessions[0].authTried);
        } else {
            EXPECT_EQ(r.error, c.error);
            // The server is listening on the port given, so an empty list means that no connection
            // reached it.
            EXPECT_TRUE(server.sessions(0).empty());
        }
    }
}

TEST(SmtpMail, AServerWithoutStartTlsIsSaidInTheProgramsWords)
{
    SmtpTestServer server;
    MailServer s = mtLocal(server.port());
    s.startTls = true;
    s.user = "agent";
    s.password = "Secret#2026";
    MailMessage m;
    m.to = {"to1@example.in"};
    const MailSendResult r = sendMail(s, m);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.maybeSent);
    EXPECT_EQ(r.error, "The server 127.0.0.1 does not offer an encrypted connection (StartTLS), so the mail was not "
                       "sent. Ask your mail provider for the server and port that take StartTLS, or use port 465.");
    const auto sessions = server.sessions();
    // One session is right here: the program has to connect to learn what the server offers, and
    // then leaves before signing on or naming a sender.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].authTried);
    EXPECT_TRUE(sessions[0].mailFrom.empty());
}

TEST(SmtpMail, NoServerListeningOrNoEncryptionIsSaidInPlainWordsAndNothingIsSent)
{
    // A port nothing listens on: bound, read, closed again.
    int closedPort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        // The port stays zero, which asks the system to pick a free one at bind.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        // The port chosen is read back in network byte order, and before the socket is closed.
        closedPort = ntohs(a.sin_port);
        ::close(fd);
    }
    MailMessage m;
    m.to = {"to1@example.in"};
    {
        const MailSendResult r = sendMail(mtLocal(closedPort), m);
        EXPECT_FALSE(r.sent);
        EXPECT_FALSE(r.maybeSent);
        const std::string said = "Could not reach the mail server 127.0.0.1 on port " + std::to_string(closedPort) +
                                 ": nothing was sent. Check the Mail Server settings (the server's name and its "
                                 "port).\n(";
        // Only the program's own words are compared exactly. The text in brackets comes from the
        // library and may differ between its versions.
        EXPECT_EQ(r.error.substr(0, said.size()), said);
        // The first letter is left out so that both "Connect" and "connect" match.
        EXPECT_NE(r.error.find("onnect", said.size()), std::string::npos) << "the library's words follow: " << r.error;
        EXPECT_EQ(r.error.back(), ')');
    }
    SmtpTestServer server;
    // Here the connection itself succeeds, but the encryption that should follow does not come
    // about, so the message must point to the port settings and not to an unreachable server.
    server.fakeStartTls = true;
    MailServer s = mtLocal(server.port());
    s.startTls = true;
    const MailSendResult r = sendMail(s, m);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.maybeSent);
    const std::string said = "The mail server 127.0.0.1 on port " + std::to_string(server.port()) +
                             " did not answer as an encrypted (SSL) connection: nothing was sent. Check the Mail "
                             "Server settings: port 465 is for SSL, 587 for STARTTLS, 25 for neither.\n(";
    EXPECT_EQ(r.error.substr(0, said.size()), said) << r.error;
    // The opening bracket is already counted, so this asks for at least one character of the
    // library's text besides the closing one.
    EXPECT_GT(r.error.size(), said.size() + 1) << "the library's words follow";
    const auto sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].mailFrom.empty()) << "nothing went past the greeting";
}

// No test server is started: the refusal has to come from the settings alone, and the exact text
// shows that it is not a connection error.
TEST(SmtpMail, APasswordIsNeverSentWithoutEncryptionToAnotherMachine)
{
    MailServer s;
    s.host = "mail.example.in";
    s.port = 587;
    s.startTls = false;
    s.user = "agent";
    s.password = "Secret#2026";
    s.from = "agent@example.in";
    MailMessage m;
    m.to = {"to1@example.in"};
    const MailSendResult r = sendMail(s, m);
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, "The mail password would cross the network readable: the program signs in to mail.example.in "
                       "only over an encrypted connection. Turn on StartTLS (or use port 465) under \"Mail Server\".");
}

TEST(SmtpMail, StoppingASendBeforeTheMessageIsOverSendsNothing)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Big.pdf").toStdString();
    std::ofstream(attach, std::ios::binary) << std::string(300 * 1024, 'x');
    SmtpTestServer server;
    // Slow reading keeps the transfer under way when the callback asks to stop. The file is about
    // 400 KB once encoded, so at 64 KB most of it is still to come.
    server.readBytesPerSecond = 100 * 1024;
    MailMessage m;
    m.to = {"to1@example.in"};
    m.attachments = {attach};
    // The callback returns false from 64 KB on, which tells sendMail to break off.
    const MailSendResult r =
        sendMail(mtLocal(server.port()), m, [](std::uint64_t sent, std::uint64_t) { return sent < 64 * 1024; });
    EXPECT_FALSE(r.sent);
    // A stop by the user is marked apart from a failure, and since the message never ended it
    // cannot count as maybe sent.
    EXPECT_TRUE(r.cancelled) << r.error;
    EXPECT_FALSE(r.maybeSent);
    EXPECT_EQ(r.error, "Sending was stopped; nothing was sent.");
    EXPECT_FALSE(server.sessions().at(0).dataAccepted);
}

TEST(MailSettings, ThePasswordIsSealedOnDiskAndReadBack)
{
    QTemporaryDir dir;
    // The keys folder does not exist yet, so saving has to create it along with the key.
    MailSettingsFiles files{dir.filePath("KalvoDunet.ini").toStdString(), dir.filePath("keys/mail.key").toStdString()};
    MailServer s;
    s.host = "smtp.example.in";
    s.port = 465;
    s.startTls = false;
    s.user = "ramesh";
    s.from = "ramesh@example.in";
    s.password = "Secret#2026";
    std::string error;
    ASSERT_TRUE(saveMailSettings(files, s, error)) << error;

    QFile ini(QString::fromStdString(files.settings));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // Searches the raw bytes of the settings file, so the password may not stand in it readable
    // under any name.
    EXPECT_FALSE(text.contains("Secret#2026"));
    EXPECT_TRUE(text.contains("smtp.example.in"));
    // The mask keeps the group and other rights only. An empty result means that nobody but the
    // owner can read or write the key.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(files.key)) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    const MailServer back = loadMailSettings(files);
    EXPECT_EQ(back.host, "smtp.example.in");
    EXPECT_EQ(back.port, 465);
    EXPECT_FALSE(back.startTls);
    EXPECT_EQ(back.user, "ramesh");
    EXPECT_EQ(back.from, "ramesh@example.in");
    EXPECT_EQ(back.password, "Secret#2026");

    // Another workstation's key cannot open it: the password reads as empty.
    QFile::remove(QString::fromStdString(files.key));
    // With the old key gone, sealing makes a new one in its place. The settings file still holds
    // the password sealed with the old key, so loading finds nothing it can open and gives an
    // empty password instead of an error.
    ASSERT_TRUE(sealMailPassword("other", files.key).has_value());
    EXPECT_EQ(loadMailSettings(files).password, "");
}

}  // namespace
}  // namespace kd::letters
