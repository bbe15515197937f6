// The composer and its address book driven headless over a small agency:
// the attachment strip, the checks before a send, mail to a local SMTP
// server, the report file each composer owns, and addresses written by
// serial.

#include "fixture.h"

#include <widgets/inputboxes.h>

#include "small_agency.h"
#include "smtp_test_server.h"

#include <letters/frm_mail_address_book.h>
#include <letters/frm_mail_new_entry.h>
#include <letters/frm_mail_properties.h>
#include <letters/frm_mail_server.h>
#include <letters/frm_rpt_compose.h>
#include <letters/mail_attachments.h>

#include <ui/common_pickers.h>
#include <ui/rptparams.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QTimer>
#include <QAction>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>
#include <chrono>
#include <QTimer>
#include <QProgressDialog>

#include <fstream>
#include <memory>

namespace kd::letters {
namespace {

using masters::testing::MastersTest;
using testing::SmtpTestServer;

// Makes a file of exactly the given number of bytes, so a test can work out the size its caption
// must show. The stream is a temporary and closes at the end of the statement, so the whole size
// is on disk when the function returns.
void cftWrite(const std::string& path, std::size_t bytes)
{
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

TEST(AttachmentCaption, KilobytesWithTwoDecimalsAndNoLeadingZero)
{
    // The caption is bytes divided by 1024 with two decimals: 12800 / 1024 gives 12.50. Below one
    // kilobyte the zero before the point is dropped, so 512 bytes read ".50" and an empty file
    // ".00". Large sizes stay in KB without a thousands separator: 10485760 bytes read "10240.00".
    struct Case {
        const char* name;
        std::int64_t bytes;
        const char* caption;
    } cases[] = {
        {"Letter.doc", 12800, "Letter.doc(12.50 KB)"},
        {"Note.txt", 512, "Note.txt(.50 KB)"},
        {"Empty.txt", 0, "Empty.txt(.00 KB)"},
        {"One.pdf", 1024, "One.pdf(1.00 KB)"},
        {"Odd.pdf", 1535, "Odd.pdf(1.50 KB)"},  // 1.499 rounds up
        {"Big.pdf", 10485760, "Big.pdf(10240.00 KB)"},
    };
    // The byte count goes into the failure text, since it tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(attachmentCaption(c.name, c.bytes), c.caption) << c.bytes;
}

// An engine that writes a marker file for each print into a file.
struct CftFileEngine : ui::RptEngine {
    // Each file print asked for, in order, with its path and kind. Failed ones are listed too, so
    // the size counts attempts, not files written.
    std::vector<std::pair<std::string, ui::RptFileKind>> printed;
    // While set, printFile reports failure and leaves no file behind.
    bool fail = false;
    // This and the next two calls agree at once and open no window, so a test never waits on a
    // dialog from the engine.
    bool defaultDefinition(quillon::clsRptID&) override { return true; }
    bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return true; }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
    // Printing to paper is ignored and not recorded; the tests look at file prints only.
    void print(const quillon::RptIPrintPtr&, const quillon::clsRptID&, const quillon::clsRptPrintParams&) override {}
    bool printFile(const quillon::RptIPrintPtr&, const quillon::clsRptID&, const std::string& path,
                   ui::RptFileKind kind) override
    {
        // Recorded before the failure check, so a refused print can still be counted by the test.
        printed.emplace_back(path, kind);
        if (fail) return false;
        // Six bytes, whatever the kind: tests that attach the result rely on this size for the
        // caption.
        std::ofstream(path) << "report";
        return true;
    }
};

// A report with nothing in it. The composer needs a report object to print again, but
// CftFileEngine never looks inside it.
struct CftNoReport : quillon::clsRptIPrint {};

// Gives each test a small agency with a few known subscribers, a report file of its own and the
// paths of the mail settings. The usual order in a test is useServer when mail should go out, then
// compose, then filling the boxes and sending; message boxes are answered and recorded through
// answers.
class ComposeForm : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would run on a database that may not be there.
        if (HasFatalFailure()) return;
        masters::testing::makeSmallAgency(ws(), 6, 40, false);
        // Two subscribers of one name: only their serials tell them apart.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_EMail) VALUES "
                         "(11, 'Ramesh Kumar', 'Ramesh Kumar', ''), (12, 'Ramesh Kumar', 'Ramesh Kumar', ''), "
                         "(13, 'Bela Rao', 'Bela Rao', 'bela@example.in'), (14, 'Anil Kapoor', 'Anil Kapoor', "
                         "'anil@example.in'), (15, 'Zoya Null', 'Zoya Null', NULL)");
        report = root + "/kd-rd-letter-test.pdf";
        // 2048 bytes, which the strip shows as "2.00 KB".
        cftWrite(report, 2048);
        // Only the paths are set; neither file is written here. A test that does not call
        // useServer therefore starts with no mail server set.
        files = {root + "/prog/KalvoDunet.ini", root + "/keys/mail.key"};
    }
    void TearDown() override
    {
        // The services are shared by the whole process. Clearing them keeps an engine provided by
        // one test from answering in the next.
        ui::rptParamServices().clear();
        MastersTest::TearDown();
    }
    // Builds a composer the way a caller does: the fields and the report are set first, because
    // Form_Load fills the boxes and the attachment strip from them. The form owns the report file
    // from then on and deletes it when it goes, so two composers must not be given the same path.
    std::unique_ptr<frmRptCompose> compose(const std::string& reportFile)
    {
        auto f = std::make_unique<frmRptCompose>();
        f->Email_ID = "";
        f->Acnt_Stat = 1;
        f->Subject = "RD Intimation Letter";
        f->Message = "Sir/Madam,";
        f->mailFiles = files;
        f->setReport(reportFile, std::make_shared<CftNoReport>(), quillon::clsRptID());
        f->Form_Load();
        return f;
    }
    // Saves settings for a plain connection to the local test server, without STARTTLS, user or
    // password. They go into the same files that compose hands to the form. The assertion inside
    // returns from this helper only; the calling test runs on.
    void useServer(int port)
    {
        MailServer s;
        s.host = "127.0.0.1";
        s.port = port;
        s.startTls = false;
        s.from = "agent@example.in";
        std::string error;
        ASSERT_TRUE(saveMailSettings(files, s, error)) << error;
    }
    std::string emailOf(int serial)
    {
        // A NULL address comes back as the text "<null>", so it cannot pass for the empty string
        // that the tests expect of an address never stored.
        const dao::Variant v =
            value(gdbAgent, "SELECT IFNULL(Indv_EMail, '<null>') FROM INDIVIDUAL WHERE Indv_Sno = ?", {serial});
        return v.isNull() || v.isEmpty() ? std::string() : v.toString();
    }
    // The captions as the user sees them, top to bottom; the report is in row 0.
    std::vector<std::string> strip(const frmRptCompose& f)
    {
        std::vector<std::string> out;
        for (int i = 0; i < f.lstAttach->count(); ++i) out.push_back(f.lstAttach->item(i)->text().toStdString());
        return out;
    }

    std::string report;
    MailSettingsFiles files;
};

TEST_F(ComposeForm, LoadFillsTheBoxesAndTheStripStartsWithTheReport)
{
    auto f = compose(report);
    EXPECT_EQ(f->windowTitle(), "Send Reports via E-Mail");
    EXPECT_EQ(f->txtSubject->text(), "RD Intimation Letter");
    EXPECT_EQ(f->TxtMessage->toPlainText(), "Sir/Madam,");
    // The caption takes its name from the subject and only the extension from the file:
    // kd-rd-letter-test.pdf is shown as "RD Intimation Letter.pdf".
    EXPECT_EQ(strip(*f), (std::vector<std::string>{"RD Intimation Letter.pdf(2.00 KB)"}));
    // Names with an address, by name; the empty and the null ones are not offered.
    ASSERT_EQ(f->names.size(), 2u);
    EXPECT_EQ(f->names[0].name, "Anil Kapoor");
    EXPECT_EQ(f->names[1].name, "Bela Rao");
}

TEST_F(ComposeForm, AttachingRefusesTheSamePathAndTheReportStays)
{
    const std::string letter = root + "/Letter.doc";
    const std::string upper = root + "/LETTER.doc";
    // The two sizes differ, so the captions show which of the two files was attached.
    cftWrite(letter, 12800);
    cftWrite(upper, 512);
    auto f = compose(report);
    ui::ScriptedPicks picks;
    // The picks are handed out in order, one for each AttachFile: the letter, the same letter
    // again, then the one in capitals.
    picks.file(QString::fromStdString(letter)).file(QString::fromStdString(letter)).file(QString::fromStdString(upper));
    f->AttachFile();
    f->AttachFile();
    // One message after two calls: the first attach was silent and the second was refused.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This file is already attached.");
    EXPECT_EQ(answers.last().title, "Attachment");
    f->AttachFile();  // other capitals: another file
    EXPECT_EQ(strip(*f), (std::vector<std::string>{"RD Intimation Letter.pdf(2.00 KB)", "Letter.doc(12.50 KB)",
                                                   "LETTER.doc(.50 KB)"}));
    // Attaching moves the selection to the new entry, here row 2 of three.
    EXPECT_EQ(f->lstAttach->currentRow(), 2);

    answers.clear();
    f->lstAttach->setCurrentRow(0);
    // A Yes is ready, yet the report in row 0 stays: it is refused whatever the user would answer.
    answers.yes();
    f->DeleteAttachment();
    EXPECT_EQ(answers.last().text, "You can't delete the Report from the Attachment");
    EXPECT_EQ(f->attachments().paths().size(), 3u);

    f->lstAttach->setCurrentRow(1);
    answers.no();
    f->DeleteAttachment();
    EXPECT_EQ(f->attachments().paths().size(), 3u);
    EXPECT_EQ(f->lstAttach->currentRow(), 2) << "No still selects the last attachment";

    f->lstAttach->setCurrentRow(1);
    answers.yes();
    f->DeleteAttachment();
    // Only the chosen entry goes; the others keep their order with the report in front.
    EXPECT_EQ(f->attachments().paths(), (std::vector<std::string>{report, upper}));
    EXPECT_EQ(strip(*f), (std::vector<std::string>{"RD Intimation Letter.pdf(2.00 KB)", "LETTER.doc(.50 KB)"}));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(letter))) << "a removed attachment's file is the user's";
}

TEST_F(ComposeForm, DoubleClickOpensTheAttachmentThroughTheDesktop)
{
    auto f = compose(report);
    // The desktop hands file addresses to this browser's setSource slot.
    QTextBrowser catcher;
    // Qt calls the named slot on the given object for each file address opened, so no outside
    // program starts and the address can be read back from the browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "setSource");
    f->openAttachment(0);
    // The handler holds for the whole process, so it is taken off as soon as the one call is done.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.source().toLocalFile().toStdString(), report);
}

TEST_F(ComposeForm, SendPutsToCcAndBccInTheEnvelopeAndBccInNoHeader)
{
    SmtpTestServer server;
    useServer(server.port());
    auto f = compose(report);
    // The blanks around the comma are not part of the addresses: the envelope below has them
    // trimmed, and the header joins them again with a comma and one space.
    f->txtTo->setText("bela@example.in , anil@example.in");
    f->TxtCc->setText("cc@example.in");
    f->txtBcc->setText("auditor@example.in");
    // Sends through the action itself, which also proves that it is connected to the sending.
    f->actSend->trigger();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Mail has been successfully sent");
    EXPECT_EQ(answers.last().title, "Mail Sent");
    const auto s = server.sessions();
    ASSERT_EQ(s.size(), 1u);
    // The envelope lists the recipients box by box, To, then Cc, then Bcc, and within a box in the
    // order typed.
    EXPECT_EQ(s[0].rcptTo, (std::vector<std::string>{"<bela@example.in>", "<anil@example.in>", "<cc@example.in>",
                                                       "<auditor@example.in>"}));
    EXPECT_NE(s[0].data.find("To: bela@example.in, anil@example.in\r\n"), std::string::npos);
    EXPECT_NE(s[0].data.find("Cc: cc@example.in\r\n"), std::string::npos);
    // The whole message is searched, not just a Bcc line, because the address must not show up in
    // any other header or in the body either.
    EXPECT_EQ(s[0].data.find("auditor@example.in"), std::string::npos);
    EXPECT_EQ(s[0].data.find("Bcc:"), std::string::npos);
    // The recipient sees the subject as the file name, not the name of the temporary file on disk.
    EXPECT_NE(s[0].data.find("filename=\"RD Intimation Letter.pdf\""), std::string::npos);
}

TEST_F(ComposeForm, ALongBoxOfManyAddressesReachesEveryOne)
{
    SmtpTestServer server;
    useServer(server.port());
    auto f = compose(report);
    // 60 addresses, 1,200 characters and more: neither a length nor a count stops it.
    std::string box;
    // The std::string in the middle makes the pluses join text; two plain literals could not be
    // added. The separator is left out before the first address only.
    for (int i = 1; i <= 60; ++i) box += (i > 1 ? " , " : "") + std::string("client") + std::to_string(i) + "@example.in";
    f->txtTo->setText(QString::fromStdString(box));
    EXPECT_TRUE(f->SendMail());
    const auto s = server.sessions();
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].rcptTo.size(), 60u);
    EXPECT_EQ(s[0].rcptTo.front(), "<client1@example.in>");
    EXPECT_EQ(s[0].rcptTo.back(), "<client60@example.in>");
    // The To header is folded: no line passes a mail line's 998 characters.
    std::size_t longest = 0, start = 0;
    // Measures each line up to its CRLF and steps two characters past it. A line of 70 characters
    // starting at 100 ends at 170, and the next starts at 172.
    for (std::size_t eol; (eol = s[0].data.find("\r\n", start)) != std::string::npos; start = eol + 2)
        longest = std::max(longest, eol - start);
    EXPECT_LE(longest, 998u);
    // every address in the header, folded onto continuation lines
    const std::string& d = s[0].data;
    const auto to = d.find("To: client1@example.in, client2@example.in,");
    ASSERT_NE(to, std::string::npos) << d.substr(0, 400);
    // The header's end is the first CRLF after the last address. The first CRLF after "To:" would
    // be only a fold.
    const auto end = d.find("\r\n", d.find("client60@example.in", to));
    std::string header = d.substr(to, end - to);
    // A CRLF followed by a tab is a fold: the line after it still belongs to the same header.
    EXPECT_NE(header.find("\r\n\t"), std::string::npos) << header;
    for (int i = 1; i <= 60; ++i)
        EXPECT_NE(header.find("client" + std::to_string(i) + "@example.in"), std::string::npos) << i;
}

TEST_F(ComposeForm, ARefusedRecipientIsReportedAndNotAsSent)
{
    // The server refuses the addresses listed here, written with angle brackets as they stand in
    // the RCPT command.
    SmtpTestServer server({"<gone@example.in>"});
    useServer(server.port());
    auto f = compose(report);
    f->txtTo->setText("bela@example.in");
    f->txtBcc->setText("gone@example.in");
    // One refused recipient fails the whole message: the address in To was acceptable, but nothing
    // is delivered to it either.
    EXPECT_FALSE(f->SendMail());
    ASSERT_EQ(answers.count(), 1u);
    // rfind with position 0 tests for a prefix: the text must begin this way, and what the server
    // said follows.
    EXPECT_EQ(answers.last().text.rfind("Error Sending Mail\nError: ", 0), 0u) << answers.last().text;
    EXPECT_NE(answers.last().text.find("550"), std::string::npos);
    // The style also carries other flags such as the buttons; the mask leaves just the icon to
    // compare.
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    ASSERT_EQ(server.sessions().size(), 1u);
    // The server was reached and spoken to, but the refusal came before any message text was
    // taken.
    EXPECT_FALSE(server.sessions()[0].dataAccepted);

    // The quick send of the address book stops at the same refusal.
    answers.clear();
    EXPECT_FALSE(f->sendToOne("gone@example.in"));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("Error Sending Mail", 0), 0u);
}


TEST_F(ComposeForm, SendingShowsItsProgressAndCancelStopsASilentServer)
{
    SmtpTestServer server;
    // The server accepts the connection but never sends its greeting, so the sending can only
    // wait.
    server.silentGreeting = true;
    useServer(server.port());
    auto f = compose(report);
    f->show();
    f->txtTo->setText("bela@example.in");
    bool sawDialog = false;
    // SendMail does not return until it is over, so the click has to be queued before it. The
    // timer fires only if SendMail keeps handling events while it waits; otherwise sawDialog stays
    // false and the test fails.
    QTimer::singleShot(300, [&] {
        auto* dlg = f->findChild<QProgressDialog*>("dlgSending");
        sawDialog = dlg && dlg->isVisible();
        // the window stays alive while it sends: the dialog's Cancel is the way out
        if (dlg) {
            auto* cancel = dlg->findChild<QPushButton*>();
            // Inside the lambda a fatal assertion leaves the lambda only; SendMail then goes on
            // waiting without the click.
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(f->SendMail());
    // Cancel must end the wait itself. The limit is wide enough for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(sawDialog);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Sending was stopped; nothing was sent.");
    // nothing got past the greeting it never had
    EXPECT_TRUE(server.sessions(0).empty());
}

TEST_F(ComposeForm, AMessageWhoseAnswerIsLostIsNotCalledAFailure)
{
    SmtpTestServer server;
    // The connection breaks after the message text has gone over but before the server's answer,
    // so the composer cannot know whether it was taken.
    server.dropAfterData = true;
    useServer(server.port());
    auto f = compose(report);
    f->txtTo->setText("bela@example.in");
    // False here means "not confirmed", not "not sent". The text must say so, as a user told of a
    // plain failure would send the letter a second time.
    EXPECT_FALSE(f->SendMail());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Mail May Have Been Sent");
    EXPECT_EQ(answers.last().text.find("Error"), std::string::npos) << answers.last().text;
    EXPECT_NE(answers.last().text.find("It may have been delivered"), std::string::npos) << answers.last().text;
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Exclamation);
}

TEST_F(ComposeForm, BadBoxesSendNothing)
{
    SmtpTestServer server;
    useServer(server.port());
    auto f = compose(report);
    // The rows in turn: no recipient at all, where two blanks count as an empty box; a good To
    // that does not excuse a Cc without "@"; a trailing comma, which leaves an empty address
    // behind it; and a domain without a dot.
    struct Case {
        const char* to;
        const char* cc;
        const char* message;
        const char* title;
    } cases[] = {
        {"", "  ", "There must be at least one distribution list in the To, Cc, Bcc box.", "Kalvo Dunet"},
        {"bela@example.in", "anil.example.in", "E-mail address you specify must be wrong.", "E-mail Address"},
        {"bela@example.in,", "", "E-mail address you specify must be wrong.", "E-mail Address"},
        {"bela@example", "", "E-mail address you specify must be wrong.", "E-mail Address"},
    };
    for (const Case& c : cases) {
        // Each row is to give exactly one message, so the ones from the row before must not be
        // counted.
        answers.clear();
        f->txtTo->setText(c.to);
        f->TxtCc->setText(c.cc);
        EXPECT_FALSE(f->SendMail()) << c.to;
        ASSERT_EQ(answers.count(), 1u) << c.to;
        EXPECT_EQ(answers.last().text, c.message) << c.to;
        EXPECT_EQ(answers.last().title, c.title) << c.to;
    }
    // A report file gone: nothing goes either.
    answers.clear();
    f->txtTo->setText("bela@example.in");
    f->TxtCc->clear();
    // The file was there when the form loaded, so this shows that attachments are checked again at
    // the moment of sending.
    QFile::remove(QString::fromStdString(report));
    EXPECT_FALSE(f->SendMail());
    EXPECT_EQ(answers.last().text, "Invalid Attachment: " + report);
    EXPECT_EQ(answers.last().title, "Attachment message");
    // Covers the whole test: none of the attempts above got as far as the server.
    EXPECT_TRUE(server.sessions(0).empty());
}

TEST_F(ComposeForm, NoServerSetIsSaidBeforeAnythingGoes)
{
    // useServer is not called, so the settings file does not exist and the composer has to stop
    // before connecting.
    auto f = compose(report);
    f->txtTo->setText("bela@example.in");
    EXPECT_FALSE(f->SendMail());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "The mail server and the sender's address are not set yet. Set them under \"Mail Server\".");
}

TEST_F(ComposeForm, ClosingDeletesOnlyItsOwnReportFile)
{
    const std::string other = root + "/kd-rd-letter-other.pdf";
    cftWrite(other, 100);
    // Released from its pointer because WA_DeleteOnClose hands the deletion to Qt; a unique_ptr
    // would delete the form a second time.
    auto first = compose(report).release();
    auto second = compose(other);
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->show();
    answers.cancel();
    EXPECT_FALSE(first->close());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report))) << "Cancel keeps the form and its report";
    answers.no();
    EXPECT_TRUE(first->close());
    // Closing only posts the deletion, and no event loop runs here to carry it out. Delivering it
    // by hand destroys the form before the files are checked; first must not be used after this
    // line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(report)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(other))) << "the other composer still attaches its own";
    EXPECT_EQ(second->attachments().paths().front(), other);
}

TEST_F(ComposeForm, SaveReportAsPrintsAgainIntoTheKindPicked)
{
    auto engine = std::make_shared<CftFileEngine>();
    // Provided before any save, since the composer prints through whatever engine is registered
    // with the services.
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    auto f = compose(report);
    ui::ScriptedPicks picks;
    const std::string txt = root + "/Report.txt";
    const std::string rtf = root + "/Report.rtf";
    const std::string html = root + "/Report.html";
    const std::string xlsx = root + "/Report.xlsx";
    // Each save takes the next name from the queue, and the extension alone decides the kind. The
    // .csv comes last so that its refusal can be told from the four good saves.
    picks.file(QString::fromStdString(txt)).file(QString::fromStdString(rtf)).file(QString::fromStdString(html));
    picks.file(QString::fromStdString(xlsx)).file(QString::fromStdString(root + "/Report.csv"));
    EXPECT_TRUE(f->SaveReportAs());
    EXPECT_EQ(answers.last().text, "The report has been saved in " + txt + ".");
    EXPECT_TRUE(f->SaveReportAs());
    EXPECT_TRUE(f->SaveReportAs());
    EXPECT_TRUE(f->SaveReportAs());
    // The sheet is a workbook: a file named .csv would not be what it says.
    EXPECT_FALSE(f->SaveReportAs());
    EXPECT_EQ(answers.last().text, "Save the report as .html, .rtf, .xlsx, .txt or .pdf.");
    // Four prints for five saves: the .csv was refused before the engine was asked.
    ASSERT_EQ(engine->printed.size(), 4u);
    EXPECT_EQ(engine->printed[0], std::make_pair(txt, ui::RptFileKind::Text));
    EXPECT_EQ(engine->printed[1], std::make_pair(rtf, ui::RptFileKind::RichText));
    EXPECT_EQ(engine->printed[2], std::make_pair(html, ui::RptFileKind::Html));
    EXPECT_EQ(engine->printed[3], std::make_pair(xlsx, ui::RptFileKind::Sheet));

    // A save that fails says so, and closing with Yes then keeps the form open.
    engine->fail = true;
    picks.file(QString::fromStdString(root + "/Again.pdf"));
    f->show();
    answers.clear();
    answers.yes();
    // Yes leads to a save, the save takes Again.pdf from the queue and the engine fails, so the
    // close is refused. Closing anyway would delete the report the user had just asked to keep.
    EXPECT_FALSE(f->close());
    // The question and then the failure, in that order.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "Do you want to save the Report");
    EXPECT_EQ(answers.messages()[1].text, "The report could not be saved in " + root + "/Again.pdf.");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report)));
}

TEST_F(ComposeForm, TheReportGoesInAsTheKindChosenAndAFailedPrintKeepsTheOneBefore)
{
    auto engine = std::make_shared<CftFileEngine>();
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    auto f = compose(report);
    EXPECT_EQ(f->cmbReportKind->currentText(), "PDF document") << "the kind of the file handed over";
    engine->fail = true;
    // Entry 0 is the HTML page, entry 1 the PDF. The new print fails, so the path, the file on
    // disk and the box all have to be as they were before the choice.
    EXPECT_FALSE(f->attachReportAs(0));
    EXPECT_EQ(answers.last().text, "The report could not be printed as an HTML page.");
    EXPECT_EQ(f->reportFile(), report);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report)));
    EXPECT_EQ(f->cmbReportKind->currentIndex(), 1);

    engine->fail = false;
    answers.clear();
    EXPECT_TRUE(f->attachReportAs(0));
    // Two, since the engine also lists the attempt that failed.
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->printed.back().second, ui::RptFileKind::Html);
    EXPECT_EQ(engine->printed.back().first, f->reportFile());
    EXPECT_TRUE(QString::fromStdString(f->reportFile()).endsWith(".html"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(report))) << "the file before is let go";
    // The new file takes the report's place at the front of the attachments; it is not added
    // beside the old one.
    EXPECT_EQ(f->attachments().paths().front(), f->reportFile());
    // 6 / 1024 is 0.0059, which rounds to .01.
    EXPECT_EQ(strip(*f).front(), "RD Intimation Letter.html(.01 KB)");  // "report": 6 bytes
    EXPECT_EQ(f->cmbReportKind->currentIndex(), 0);
    EXPECT_TRUE(answers.messages().empty());
    const std::string page = f->reportFile();
    // Destroying the form without closing it deletes the report as well, and the file deleted is
    // the one attached last, not the one first handed over.
    f.reset();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(page)));
}

TEST_F(ComposeForm, AddressBookAddsThePickedPersonsAddressIntoTheServedBox)
{
    auto f = compose(report);
    f->txtTo->setText("first@example.in");
    // The number says which box the book serves, counting from 1: 1 enables lists[0] for To and
    // leaves the others off.
    frmMailAddressBook book(*f, 1);
    EXPECT_TRUE(book.lists[0]->isEnabled());
    EXPECT_FALSE(book.lists[1]->isEnabled());
    // Typing in the name box moves the list to the first name that begins with the text.
    QTest::keyClicks(book.txtname, "b");
    ASSERT_NE(book.LstName->currentItem(), nullptr);
    EXPECT_EQ(book.LstName->currentItem()->text(), "Bela Rao");
    QTest::mouseClick(book.addButtons[0], Qt::LeftButton);
    EXPECT_EQ(book.LstName->count(), 1) << "a chosen name leaves the list";
    ASSERT_EQ(book.lists[0]->count(), 1);
    EXPECT_EQ(book.lists[0]->item(0)->text(), "bela@example.in");
    QTest::mouseClick(book.cmdOkFr, Qt::LeftButton);
    // The picks are added behind what the box already held, so typed addresses survive.
    EXPECT_EQ(f->txtTo->text(), "first@example.in , bela@example.in");
    // The same list again adds nobody twice.
    frmMailAddressBook again(*f, 1);
    again.okay();
    EXPECT_EQ(f->txtTo->text(), "first@example.in , bela@example.in");

    // "<<--" gives the name back; nothing selected, "->" says so.
    frmMailAddressBook third(*f, 1);
    // Nothing was picked in this book, yet Bela's address is in row 0: the composer keeps the
    // picks from one opening of the book to the next.
    third.lists[0]->setCurrentRow(0);
    third.removeSelected();
    // The name returns to its sorted place after Anil Kapoor, not just to the end of whatever is
    // there.
    EXPECT_EQ(third.LstName->count(), 2);
    EXPECT_EQ(third.LstName->item(1)->text(), "Bela Rao");
    third.LstName->clearSelection();
    third.addSelected();
    EXPECT_EQ(answers.last().text, "No item(s) selected for adding to the Recipients list.");
    EXPECT_EQ(answers.last().title, "Address Book");
}

TEST_F(ComposeForm, RightClickMenusActOnTheChosenEntryAndADotRemovesIt)
{
    auto f = compose(report);
    // Serves the second box, Cc, so lists[1] is the active list and the menu offers "Cc ->".
    frmMailAddressBook book(*f, 2);
    book.show();
    QApplication::processEvents();
    // Item rectangles are in the viewport's coordinates, so the press goes to the viewport and not
    // to the list widget. The events are then handled so that the menu is really up before the
    // test looks.
    const auto rightPress = [](QListWidget* l, int row) {
        QTest::mousePress(l->viewport(), Qt::RightButton, {}, l->visualItemRect(l->item(row)).center());
        QApplication::processEvents();
    };
    const auto captions = [](QMenu* m) {
        std::vector<std::string> out;
        for (QAction* a : m->actions()) out.push_back(a->text().toStdString());
        return out;
    };
    // Clicks the entry at its place in the open menu, as a user would, so the menu has to be
    // visible when this is called.
    const auto choose = [](QMenu* m, int item) {
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->actions()[item]).center());
        QApplication::processEvents();
    };
    ASSERT_EQ(book.LstName->count(), 2);
    // Nothing chosen yet: a right press opens nothing and chooses nothing.
    rightPress(book.LstName, 0);
    EXPECT_FALSE(book.RightClickBoxName->isVisible());
    EXPECT_EQ(book.LstName->currentItem(), nullptr);

    book.LstName->setCurrentRow(0);  // Anil Kapoor
    rightPress(book.LstName, 0);
    ASSERT_TRUE(book.RightClickBoxName->isVisible());
    EXPECT_EQ(captions(book.RightClickBoxName),
              (std::vector<std::string>{"      Properties", "      New", "      Cc ->"}));
    choose(book.RightClickBoxName, 2);
    EXPECT_FALSE(book.RightClickBoxName->isVisible());
    ASSERT_EQ(book.lists[1]->count(), 1);
    EXPECT_EQ(book.lists[1]->item(0)->text(), "anil@example.in");
    EXPECT_EQ(book.LstName->count(), 1);

    book.lists[1]->setCurrentRow(0);
    rightPress(book.lists[1], 0);
    ASSERT_TRUE(book.RightClickBox->isVisible());
    EXPECT_EQ(captions(book.RightClickBox),
              (std::vector<std::string>{"      Remove", "      Properties", "      Send Mail"}));
    // Properties: the address's owner, looked up by the entry.
    std::string shownName;
    // The properties window is modal and holds up choose() until it closes. This timer is queued
    // beforehand and runs inside the window's own event loop, where it reads the name and rejects
    // the window. Were another window active, shownName would stay empty and the check below would
    // fail.
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<frmMailProperties*>(QApplication::activeModalWidget())) {
            shownName = p->txtProName->text().toStdString();
            p->reject();
        }
    });
    choose(book.RightClickBox, 1);
    EXPECT_EQ(shownName, "Anil Kapoor");
    rightPress(book.lists[1], 0);
    ASSERT_TRUE(book.RightClickBox->isVisible());
    choose(book.RightClickBox, 0);
    EXPECT_FALSE(book.RightClickBox->isVisible());
    EXPECT_EQ(book.lists[1]->count(), 0);
    EXPECT_EQ(book.LstName->count(), 2) << "the name is back";

    // "." typed in the list removes its chosen entry; with none chosen it does nothing.
    book.LstName->setCurrentRow(1);  // Bela Rao
    // Bela is added first and Anil second, so the Cc list holds bela in row 0 and anil in row 1.
    // The dot on row 1 must therefore leave bela.
    book.addSelected();
    book.LstName->setCurrentRow(0);
    book.addSelected();
    ASSERT_EQ(book.lists[1]->count(), 2);
    // With the selection cleared the dot has nothing to act on, and it must not fall back on some
    // other row.
    book.lists[1]->clearSelection();
    QTest::keyClick(book.lists[1], '.');
    EXPECT_EQ(book.lists[1]->count(), 2);
    book.lists[1]->setCurrentRow(1);
    QTest::keyClick(book.lists[1], '.');
    ASSERT_EQ(book.lists[1]->count(), 1);
    EXPECT_EQ(book.lists[1]->item(0)->text(), "bela@example.in");
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(ComposeForm, NewEntryStoresTheAddressOfThePickedNamesakeOnly)
{
    frmMailNewEntry dlg(MailContactKind::Subscribers);
    ASSERT_EQ(dlg.cmbSubscriber->count(), 2) << "the two Ramesh Kumars; the null address is not offered";
    // The checks come in a fixed order and each stops at its own message: name chosen, address
    // given, address well formed, address short enough to store.
    dlg.okay();
    EXPECT_EQ(answers.last().text, "Select the Name of subscriber.");
    dlg.cmbSubscriber->setCurrentIndex(1);  // the second Ramesh Kumar, serial 12
    dlg.okay();
    EXPECT_EQ(answers.last().text, "Please enter the e-mail address");
    dlg.txtEmail->setText("ramesh@example");
    dlg.okay();
    EXPECT_EQ(answers.last().text, "E-mail address you specify must be wrong.");
    dlg.txtEmail->setText("ramesh.kumar.of.the.very.long.family.name@example.co.in");  // 55: the field keeps 50
    dlg.okay();
    EXPECT_EQ(answers.last().text, "The address book keeps addresses of at most 50 characters: this one cannot be stored.");
    // None of the refused tries wrote anything, to either namesake.
    EXPECT_EQ(emailOf(11), "");
    EXPECT_EQ(emailOf(12), "");

    dlg.txtEmail->clear();
    QTest::keyClicks(dlg.txtEmail, "ramesh2@example.in");
    // This choice keeps the address in the address book; the other one, tried below, uses it for
    // the message only.
    dlg.optContacts->setChecked(true);
    QTest::mouseClick(dlg.cmdOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(emailOf(11), "");
    // Entry 1 of the box led to serial 12. A write by name would have changed serial 11 as well.
    EXPECT_EQ(emailOf(12), "ramesh2@example.in");
    ASSERT_TRUE(dlg.stored.has_value());
    EXPECT_EQ(dlg.stored->serial, 12);

    // For this message only: nothing stored.
    frmMailNewEntry once(MailContactKind::Subscribers);
    // Serial 12 has an address by now and is no longer offered, so entry 0 is serial 11.
    once.cmbSubscriber->setCurrentIndex(0);
    once.txtEmail->setText("ramesh1@example.in");
    once.optMessageOnly->setChecked(true);
    once.okay();
    // The address is still handed back for the message, but with no stored contact beside it.
    EXPECT_EQ(once.address, "ramesh1@example.in");
    EXPECT_FALSE(once.stored.has_value());
    EXPECT_EQ(emailOf(11), "");
}

TEST_F(ComposeForm, PropertiesChangeTheOnePersonByItsSerial)
{
    // The two now share name and address alike, so neither could serve to find the row: only the
    // serial tells them apart.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_EMail = 'same@example.in' WHERE Indv_Sno IN (11, 12)");
    auto person = mailContactBySerial(gdbAgent, MailContactKind::Subscribers, 11);
    ASSERT_TRUE(person.has_value());
    frmMailProperties dlg(MailContactKind::Subscribers, *person);
    EXPECT_EQ(dlg.lblEmail->text(), "same@example.in");
    // Switches the dialog to editing; without this step okay writes nothing, as the second half
    // shows.
    dlg.edit();
    dlg.txtProEmail->setText("ramesh.one@example.in");
    dlg.okay();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(emailOf(11), "ramesh.one@example.in");
    EXPECT_EQ(emailOf(12), "same@example.in");
    // Only an edit writes.
    frmMailProperties view(MailContactKind::Subscribers, *mailContactBySerial(gdbAgent, MailContactKind::Subscribers, 12));
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_EMail = 'changed@example.in' WHERE Indv_Sno = 12");
    view.okay();
    EXPECT_EQ(emailOf(12), "changed@example.in");
}

TEST_F(ComposeForm, AFamilyAddressIsWrittenBySerialToo)
{
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_EMail) VALUES "
                     "(7, 'Kumar Family', 'Kumar Family', ''), (8, 'Kumar Family', 'Kumar Family', '')");
    EXPECT_TRUE(storeMailAddress(gdbAgent, MailContactKind::Families, 8, "kumar@example.in"));
    EXPECT_EQ(value(gdbAgent, "SELECT Fmly_EMail FROM FAMILY WHERE Fmly_Sno = 7").toString(), "");
    EXPECT_EQ(value(gdbAgent, "SELECT Fmly_EMail FROM FAMILY WHERE Fmly_Sno = 8").toString(), "kumar@example.in");
    // A serial that matches no row is reported as false, so a caller can tell that nothing was
    // stored.
    EXPECT_FALSE(storeMailAddress(gdbAgent, MailContactKind::Families, 99, "x@example.in")) << "no such family";
    // The limit depends on the kind of contact: 30 characters for a family, where a subscriber's
    // field takes 50. An address that fits one may be too long for the other.
    EXPECT_EQ(mailAddressFieldSize(gdbAgent, MailContactKind::Families), 30);
    EXPECT_FALSE(mailAddressStorable("kumar.family.of.old.delhi@example.in", MailContactKind::Families));  // 36
    EXPECT_EQ(answers.last().text, "The address book keeps addresses of at most 30 characters: this one cannot be stored.");
    EXPECT_TRUE(mailAddressStorable("kumar@example.in", MailContactKind::Families));
    // Neither the stores that worked nor the one that found no row may leave a transaction open.
    EXPECT_FALSE(dao::anyTransactionOpen());
}

TEST_F(ComposeForm, MailServerDialogChecksAndSealsThePassword)
{
    frmMailServer dlg(files);
    dlg.txtServer->setText("smtp.example.in");
    // Above 65535, the highest TCP port, so the dialog has to refuse it and stay open for the
    // correction that follows.
    dlg.txtPort->setText("70000");
    dlg.txtFrom->setText("agent@example.in");
    dlg.okay();
    EXPECT_EQ(answers.last().text, "The port is a number from 1 to 65535 (587 for STARTTLS, 465 for TLS).");
    dlg.txtPort->setText("587");
    dlg.txtUser->setText("agent");
    dlg.txtPassword->setText("Pa55word!");
    dlg.okay();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    QFile ini(QString::fromStdString(files.settings));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The settings file must not hold the password in readable form, while loading it below has to
    // give back the same text.
    EXPECT_FALSE(ini.readAll().contains("Pa55word!"));
    const MailServer s = loadMailSettings(files);
    EXPECT_EQ(s.host, "smtp.example.in");
    EXPECT_EQ(s.port, 587);
    EXPECT_TRUE(s.startTls);
    EXPECT_EQ(s.password, "Pa55word!");
}

TEST_F(ComposeForm, MailServerBoxesShowAFortyCharacterAddressWhole)
{
    // How far left of the box's own text start the cursor after the text
    // stands: a text wider than the box scrolls, and its end then comes in
    // short of where a short text's end comes.
    auto scrolled = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        box->setCursorPosition(static_cast<int>(text.size()));
        box->repaint();  // the box scrolls its text when it paints
        return QFontMetrics(box->font()).horizontalAdvance(text) -
               box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    // Compares the box's own text with a single "a", which always fits; equal results mean that
    // nothing scrolled. The text is copied first because each measurement overwrites the box, and
    // the order puts the real text back at the end.
    auto wholeIn = [&](QLineEdit* box) {
        const QString text = box->text();
        const int unscrolled = scrolled(box, QStringLiteral("a"));
        return scrolled(box, text) == unscrolled;
    };
    const char* const address = "ramesh.kumar.sharma@agent-office.mail.in";
    // Guards the test's own data: with a shorter address the checks below would prove less than
    // the test's name says.
    ASSERT_EQ(std::string(address).size(), 40u);
    MailServer s = loadMailSettings(files);
    s.from = address;
    s.user = address;
    s.host = "smtp.mail.agent-office.example.in";
    std::string error;
    ASSERT_TRUE(saveMailSettings(files, s, error)) << error;
    frmMailServer dlg(files);
    // The boxes get their real widths only once the window is shown and laid out; measured earlier
    // they would tell nothing.
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.txtFrom->text().toStdString(), address);
    EXPECT_TRUE(wholeIn(dlg.txtFrom)) << dlg.txtFrom->width();
    EXPECT_TRUE(wholeIn(dlg.txtUser));
    EXPECT_TRUE(wholeIn(dlg.txtServer));
    // Also 40 characters, but with many m and w, so it needs more room than the first address in a
    // proportional font.
    dlg.txtFrom->setText("mohammed.wasim.mehmood@women-welfare.org");  // wide letters
    EXPECT_TRUE(wholeIn(dlg.txtFrom)) << dlg.txtFrom->width();
}

}  // namespace
}  // namespace kd::letters
