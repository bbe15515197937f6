#include "smtp_test_server.h"

#include <letters/mail_address.h>
#include <letters/mail_settings.h>
#include <letters/smtp_mail.h>

#include <QFile>
#include <QTemporaryDir>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace kd::letters {
namespace {

using testing::SmtpTestServer;

MailServer mtLocal(int port)
{
    MailServer s;
    s.host = "127.0.0.1";
    s.port = port;
    s.startTls = false;
    s.from = "agent@example.in";
    s.timeoutSeconds = 10;
    return s;
}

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

TEST(MailAddress, BoxSplitsAtCommasAndKeepsEmptyPieces)
{
    EXPECT_EQ(splitMailAddresses(" a@x.in , b@y.in"), (std::vector<std::string>{"a@x.in", "b@y.in"}));
    // A trailing comma leaves an empty address the check refuses.
    const auto trailing = splitMailAddresses("a@x.in,");
    EXPECT_EQ(trailing, (std::vector<std::string>{"a@x.in", ""}));
    ASSERT_NE(firstInvalidAddress(trailing), nullptr);
    EXPECT_EQ(*firstInvalidAddress(trailing), "");
    EXPECT_TRUE(splitMailAddresses("   ").empty());
    EXPECT_EQ(firstInvalidAddress({"a@x.in", "b@y.in"}), nullptr);
}

TEST(SmtpMail, EveryRecipientInTheEnvelopeAndBccInNoHeader)
{
    QTemporaryDir dir;
    const std::string attach = dir.filePath("Letter.pdf").toStdString();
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
    EXPECT_EQ(s.rcptTo, (std::vector<std::string>{"<to1@example.in>", "<to2@example.in>", "<cc@example.in>",
                                                    "<hidden@example.in>"}));
    EXPECT_NE(s.data.find("To: to1@example.in, to2@example.in\r\n"), std::string::npos) << s.data;
    EXPECT_NE(s.data.find("Cc: cc@example.in\r\n"), std::string::npos);
    EXPECT_NE(s.data.find("Subject: RD Intimation Letter\r\n"), std::string::npos);
    EXPECT_EQ(s.data.find("Bcc"), std::string::npos);
    EXPECT_EQ(s.data.find("hidden@example.in"), std::string::npos);
    EXPECT_NE(s.data.find("filename=\"Letter.pdf\""), std::string::npos);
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
    const std::regex date("\\r\\nDate: Thu, 17 Dec 2026 10:00:0[0-9] [+-][0-9]{4}\\r\\n");
    EXPECT_TRUE(std::regex_search("\r\n" + sessions[0].data, date)) << sessions[0].data;
}

TEST(SmtpMail, ARefusedRecipientFailsTheSend)
{
    SmtpTestServer server({"<nobody@example.in>"});
    MailMessage m;
    m.to = {"to1@example.in"};
    m.cc = {"nobody@example.in"};
    m.subject = "x";
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    EXPECT_FALSE(r.sent);
    EXPECT_NE(r.error.find("550"), std::string::npos) << r.error;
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
    EXPECT_TRUE(sessions[0].authTried);
    EXPECT_TRUE(sessions[0].rcptTo.empty());
}

TEST(SmtpMail, NoServerOrAMissingAttachmentSendsNothing)
{
    MailMessage m;
    m.to = {"to1@example.in"};
    MailServer none;
    none.from = "agent@example.in";
    EXPECT_EQ(sendMail(none, m).error, "No mail server is set.");

    SmtpTestServer server;
    m.attachments = {"/nonexistent/RptHTML.pdf"};
    const MailSendResult r = sendMail(mtLocal(server.port()), m);
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, "Invalid Attachment: /nonexistent/RptHTML.pdf");
    EXPECT_TRUE(server.sessions(0).empty());
}

TEST(SmtpMail, ANonAsciiSubjectIsEncoded)
{
    EXPECT_EQ(mailHeaderText("Letter"), "Letter");
    // "पत्र" (letter) in UTF-8, base64.
    EXPECT_EQ(mailHeaderText("\xE0\xA4\xAA\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0"), "=?UTF-8?B?4KSq4KSk4KWN4KSw?=");
}

TEST(MailSettings, ThePasswordIsSealedOnDiskAndReadBack)
{
    QTemporaryDir dir;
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
    EXPECT_FALSE(text.contains("Secret#2026"));
    EXPECT_TRUE(text.contains("smtp.example.in"));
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
    ASSERT_TRUE(sealMailPassword("other", files.key).has_value());
    EXPECT_EQ(loadMailSettings(files).password, "");
}

}  // namespace
}  // namespace kd::letters
