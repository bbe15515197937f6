// The draft device: exact ESC/P bytes and the line arithmetic of the grid.
#include "draft_capture.h"

#include <quillon/device_draft.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace quillon;
using quillon_test::DraftCapture;

namespace {

// Feeds fonts, positions, texts and rules to clsRptDraft and compares the composed bytes with
// exact expectations. The layout tests give a copy path and no queue and read the page through
// onePage; most later ones use a DraftCapture to look at the print command's arguments, the job
// and what stays in the temp folder. A text is printed by TextHeight with a leading backquote;
// without it the call only measures. Current printer, platform, message handler and device
// settings are shared by the whole process, so they are set before a device is made and put back
// afterwards.
QByteArray sp(int n) { return QByteArray(n, ' '); }

// Makes name the current printer of the print setup.
void installPrinter(const std::string& name)
{
    auto p = std::make_shared<RptFixedPrinter>();
    p->printers = {name, kRptPdfPrinterName};
    p->current = name;
    setRptPrinter(p);
}

struct DraftFixture : ::testing::Test {
    // A device told no queue would otherwise reach the workstation's own
    // default printer; the PDF printer takes no raw job.
    void SetUp() override { installPrinter(kRptPdfPrinterName); }
    // Drops the fixed printer, so the next test does not inherit it.
    void TearDown() override { setRptPrinter(nullptr); }

    // Each test gets its own fixture object and so its own folder, removed with it.
    QTemporaryDir dir;
    QString copy() const { return dir.filePath(QStringLiteral("Draft.Prn")); }
    // The device's page composed as lines (without the reset sequence).
    static QList<QByteArray> lines(const QByteArray& page) { return page.split('\n'); }
};

// Sends one page and returns the second send (the first carries only the
// reset sequence) without the reset.
QByteArray onePage(clsRptDraft& d)
{
    // Ending the document sends the page still held, so SentBytes is read after it. Of the two
    // resets cut off, one is the opening send and the other leads the page.
    d.EndDoc();
    QByteArray all = d.SentBytes();
    EXPECT_TRUE(all.startsWith(escp::Reset + escp::Reset)) << "first send is the reset alone";
    return all.mid(2 * escp::Reset.size());
}

}  // namespace

TEST_F(DraftFixture, BoldUnderlinedCondensedText)
{
    clsRptDraft d(copy(), {});
    DeviceFont f{QStringLiteral("Courier New"), 7.0f, true, false, false, true};
    d.SetFont(f);
    d.SetCurrentX(1440);
    d.SetCurrentY(0);
    EXPECT_EQ(d.TextHeight(QStringLiteral("`Total")), 0.0f);
    const QByteArray page = onePage(d);
    // At 7 points the pitch is 18, so X 1440, one inch, becomes 18 spaces. The styles go on before
    // the carriage return and off after the text in reverse order. The explicit length 6 is needed
    // because the closing bytes contain a zero, where a plain C string would end.
    const QByteArray expected = QByteArray("\x1b\x45\x1b\x2d\x01\x0f\r", 7) + sp(18) + "Total"
                                + QByteArray("\x12\x1b\x2d\x00\x1b\x46", 6) + "\r\n";
    EXPECT_TRUE(page.startsWith(expected)) << page.left(40).toHex(' ').toStdString();
}

TEST_F(DraftFixture, ColumnFollowsTheFontPitch)
{
    // on and off are the bytes expected around the text; spaces is its column at one inch, which
    // equals the pitch.
    struct Case {
        float size;
        int pitch;
        QByteArray on, off;
        int spaces;
    };
    // 8.0 and 7.9 lie on either side of the bound for condensed print. 14 and 16 share one
    // double-width pitch, so the size does not scale the text any further.
    const Case cases[] = {
        {10.0f, 10, {}, {}, 10},
        {8.0f, 10, {}, {}, 10},
        {7.9f, 18, escp::CondensedOn, escp::CondensedOff, 18},
        {14.0f, 5, escp::DoubleWidthOn, escp::DoubleWidthOff, 5},
        {16.0f, 5, escp::DoubleWidthOn, escp::DoubleWidthOff, 5},
    };
    for (const Case& c : cases) {
        clsRptDraft d(copy(), {});
        d.SetFontSize(c.size);
        EXPECT_EQ(d.Pitch(), c.pitch) << c.size;
        d.SetCurrentX(1440);
        d.TextHeight(QStringLiteral("`A"));
        const QByteArray page = onePage(d);
        EXPECT_TRUE(page.startsWith(c.on + '\r' + sp(c.spaces) + "A" + c.off + "\r\n")) << c.size;
    }
}

TEST_F(DraftFixture, CurrentYSnapsToItsLine)
{
    clsRptDraft d(copy(), {});
    const std::pair<float, float> cases[] = {{250, 240}, {479, 240}, {480, 480}, {239.5f, 240}, {0, 0}};
    for (auto [in, out] : cases) {
        d.SetCurrentY(in);
        EXPECT_EQ(d.CurrentY(), out) << in;
    }
    d.SetCurrentX(100.5f);  // halves go to the even neighbour
    EXPECT_EQ(d.CurrentX(), 100.0f);
}

TEST_F(DraftFixture, PageHeightGivesTheLineCount)
{
    clsRptDraft d(copy(), {});
    EXPECT_EQ(d.LinesPerPage(), 72);
    d.SetHeight(16838);
    // 16838 / 240 is 70.16, and the part of a line left over is dropped.
    EXPECT_EQ(d.LinesPerPage(), 70);
    EXPECT_EQ(d.ScaleHeight(), 16838.0f);
    // 14400 / 240 would be 60 lines, but only SetHeight counts them again.
    d.SetScaleHeight(14400);  // the line count stays
    EXPECT_EQ(d.Height(), 14400);
    EXPECT_EQ(d.LinesPerPage(), 70);
}

TEST_F(DraftFixture, LinesAndBoxesOnTheGrid)
{
    clsRptDraft d(copy(), {});
    d.Line(linekind::Line, 1440, 0, 2880, 0, 0);               // line 1: 10 spaces, 20 dashes
    d.Line(linekind::Box, 0, 480, 1440, 1440, 0);              // box from line 3 to 9
    d.Line(linekind::Line, 7200, 480, 0, 1440, 0);             // vertical, lines 3 to 8
    d.Line(linekind::Line, 0, 4800, 1440, 1440, 0);            // slanted: nothing
    // Splitting at the line feeds leaves each row its closing carriage return, so an empty line
    // reads as "\r". The page's last line feed adds one empty row, hence at least 72 below.
    const auto rows = DraftFixture::lines(onePage(d));
    ASSERT_GE(rows.size(), 72);
    EXPECT_EQ(rows[0], "\r" + sp(10) + QByteArray(20, '-') + "\r");
    const QByteArray dash10 = "\r" + QByteArray(10, '-');
    const QByteArray barL = "\r|", barR = "\r" + sp(10) + "|", barV = "\r" + sp(50) + "|";
    EXPECT_EQ(rows[2], barL + barR + dash10 + barV + "\r");
    for (int line = 4; line <= 8; ++line)
        EXPECT_EQ(rows[line - 1], barL + barR + barV + "\r") << line;
    EXPECT_EQ(rows[8], barL + barR + dash10 + "\r");
    for (int line = 10; line <= 72; ++line)
        EXPECT_EQ(rows[line - 1], "\r") << "nothing else on line " << line;
}

TEST_F(DraftFixture, LineSetsPitchTenAndMovesBelow)
{
    clsRptDraft d(copy(), {});
    d.SetFontSize(7);
    EXPECT_EQ(d.Pitch(), 18);
    d.Line(linekind::Box, 0, 0, 1440, 1440, 0);
    EXPECT_EQ(d.Pitch(), 10);
    // Five characters at pitch 10 are 5 x 144 = 720 twips.
    EXPECT_EQ(d.TextWidth(QStringLiteral("ABCDE")), 720.0f);
    EXPECT_EQ(d.TextHeight(QStringLiteral("ABCDE")), 240.0f);
    EXPECT_EQ(d.CurrentY(), 7 * 240.0f);
    EXPECT_EQ(d.CurrentX(), 0.0f);
    // The font is still 7 points; only the pitch was changed by the rule. After this call five
    // characters measure 5 x 80 = 400 twips again.
    d.Font();  // reading the font takes its pitch again
    EXPECT_EQ(d.TextWidth(QStringLiteral("ABCDE")), 400.0f);
}

TEST_F(DraftFixture, TextBelowThePageAddsALine)
{
    clsRptDraft d(copy(), {});
    // Beyond the 72 lines a page has by default.
    d.SetCurrentY(79 * 240);  // line 80
    d.TextHeight(QStringLiteral("`X"));
    d.SetCurrentY(0);
    d.TextHeight(QStringLiteral("`Y"));
    EXPECT_EQ(d.CurrentY(), 240.0f) << "a text moves to the next line";
    const QByteArray page = onePage(d);
    EXPECT_EQ(page.count("\r\n"), 73);
    EXPECT_TRUE(page.endsWith("\rX\r\n"));
    // Y was printed last but comes first: the page is ordered by line, not by the order of the
    // calls.
    EXPECT_TRUE(page.startsWith("\rY\r\n"));
}

TEST_F(DraftFixture, PagesGoOutOnePageLateToQueueAndCopy)
{
    const QString captured = dir.filePath(QStringLiteral("queue.bin"));
    auto& s = deviceSettings();
    const DeviceSettings saved = s;
    s.rawCommand = QStringLiteral("sh");
    // The shell empties the file each time it runs, so finding both pages in it later shows that
    // one run took the whole document.
    s.rawArguments = {QStringLiteral("-c"), QStringLiteral("cat > '%1'").arg(captured)};
    {
        clsRptDraft d(copy(), QStringLiteral("draftq"));
        d.TextHeight(QStringLiteral("`Page one"));
        d.NewPage();
        d.TextHeight(QStringLiteral("`Page two"));
        d.EndDoc();
    }
    // Put back before the first ASSERT, which could leave the test early with the settings still
    // changed.
    s = saved;
    // One text line and 71 blank ones make the 72 of a page.
    const QByteArray blank = QByteArray("\r\n").repeated(71);
    const QByteArray page1 = "\rPage one\r\n" + blank, page2 = "\rPage two\r\n" + blank;
    QFile c(copy());
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // Three sends: the reset alone, then each page led by its own reset. The copy has a "\r\n"
    // after each send, which the queue does not get.
    EXPECT_EQ(c.readAll(), escp::Reset + "\r\n" + escp::Reset + page1 + "\r\n" + escp::Reset + page2 + "\r\n");

    QFile q(captured);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), escp::Reset + escp::Reset + page1 + escp::Reset + page2);
}

TEST_F(DraftFixture, UnknownQueueIsReported)
{
    QStringList messages;
    setDeviceMessageHandler([&](const QString& m) { messages << m; });
    auto& s = deviceSettings();
    const DeviceSettings saved = s;
    // This command does nothing but exit with an error, which the device reports as an unknown
    // printer name.
    s.rawCommand = QStringLiteral("false");
    s.rawArguments = {};
    {
        clsRptDraft d(copy(), QStringLiteral("nosuchqueue"));
        d.TextHeight(QStringLiteral("`x"));
        d.EndDoc();
    }
    s = saved;
    // The handler refers to the local list, so it must be gone before the test returns.
    setDeviceMessageHandler({});
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Printer Name you typed wasn't recognized.")});
    EXPECT_TRUE(QFile::exists(copy())) << "the copy file is written whatever the queue does";
}

TEST_F(DraftFixture, EmptyFirstPageComposesToBlankLines)
{
    clsRptDraft d(copy(), {});
    d.SetHeight(1440);  // 6 lines
    EXPECT_EQ(onePage(d), QByteArray("\r\n").repeated(6));
}

namespace {

// The current printer of the print setup, for one scope.
struct CurrentPrinter {
    explicit CurrentPrinter(const std::string& name) { installPrinter(name); }
    // Goes back to the PDF printer that SetUp installs, not to whatever was current before.
    ~CurrentPrinter() { installPrinter(kRptPdfPrinterName); }
};

// One page with one text, ended: ending sends the job.
void printOnePage(clsRptDraft& d, const QString& text)
{
    d.TextHeight(QLatin1Char('`') + text);
    d.EndDoc();
}

}  // namespace

TEST_F(DraftFixture, JobGoesToTheChosenPrinterWhole)
{
    // The cases fix the order of choice: the queue given to the constructor, then SetPrinterName,
    // then the settings' draftQueue, then the current printer. Names with spaces, quotes,
    // semicolons, "$(id)" and "%2" must arrive as one unchanged argument, with no shell or
    // placeholder reading them; "-given" does the same for a leading dash.
    struct Case {
        QString given, printerName, settingsQueue, current;
        QString queue;  // empty: nothing sent
    } cases[] = {
        {{}, QStringLiteral("Counter; lp -d x"), {}, QStringLiteral("Laser"), QStringLiteral("Counter; lp -d x")},
        {{}, {}, {}, QStringLiteral("Desk $(id) 'x' \"y\" %2"), QStringLiteral("Desk $(id) 'x' \"y\" %2")},
        {{}, {}, QStringLiteral("Draft-Q"), QStringLiteral("Laser"), QStringLiteral("Draft-Q")},
        {{}, QStringLiteral("Epson"), QStringLiteral("Draft-Q"), QStringLiteral("Laser"), QStringLiteral("Epson")},
        {QStringLiteral("-given"), QStringLiteral("Epson"), {}, QStringLiteral("Laser"), QStringLiteral("-given")},
        {{}, {}, {}, QString::fromLatin1(kRptPdfPrinterName), {}},
    };
    for (const Case& c : cases) {
        // Made anew on each turn, so the runs counted belong to this case alone.
        DraftCapture capture;
        CurrentPrinter current(c.current.toStdString());
        // Set on each turn, also to empty, so the queue of an earlier case cannot linger.
        deviceSettings().draftQueue = c.settingsQueue;
        QByteArray sent;
        {
            clsRptDraft d(copy(), c.given);
            d.SetPrinterName(c.printerName);
            EXPECT_EQ(d.Queue(), c.queue) << c.current.toStdString();
            printOnePage(d, QStringLiteral("Total"));
            // Copied out while the device still exists, for the comparison with the captured job.
            sent = d.SentBytes();
        }
        if (c.queue.isEmpty()) {
            EXPECT_EQ(capture.runs(), 0) << "the PDF printer takes no raw job";
            continue;
        }
        ASSERT_EQ(capture.runs(), 1) << c.queue.toStdString();
        const QStringList args = capture.arguments();
        // The seven options compared below and the job file's path; "--" ends the options before
        // the path.
        ASSERT_EQ(args.size(), 8) << args.join(u'|').toStdString();
        const QStringList options = {QStringLiteral("-d"), c.queue, QStringLiteral("-o"), QStringLiteral("raw"),
                                     QStringLiteral("-t"), QStringLiteral("Report"), QStringLiteral("--")};
        EXPECT_EQ(args.mid(0, 7), options);
        EXPECT_EQ(capture.job(), sent) << "the file holds the job as the device sent it";
        EXPECT_TRUE(sent.contains("Total"));
    }
}

TEST_F(DraftFixture, JobFileIsPrivateUniqueAndGoneAfterSending)
{
    DraftCapture capture;
    CurrentPrinter current("Laser");
    for (const char* text : {"first job", "second job"}) {
        clsRptDraft d;
        EXPECT_TRUE(d.CopyPath().isEmpty());
        printOnePage(d, QString::fromLatin1(text));
    }
    ASSERT_EQ(capture.runs(), 2);
    QStringList files;
    for (int n = 0; n < 2; ++n) {
        // The job file is the eighth argument; value() gives an empty string rather than failing
        // if it is missing.
        const QString file = capture.arguments(n).value(7);
        files << file;
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(capture.tempFolder()).absolutePath()) << file.toStdString();
        EXPECT_NE(QFileInfo(file).fileName(), QStringLiteral("Draft.Prn"));
        // The mode comes from the capture, because the file itself is already gone, as the next
        // check shows.
        EXPECT_EQ(capture.mode(n), QStringLiteral("600")) << "only the user may read the job";
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    }
    EXPECT_TRUE(capture.job(0).contains("first job"));
    EXPECT_TRUE(capture.job(1).contains("second job"));
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(capture.leftInTemp(), QStringList()) << "nothing of the jobs stays in the temp folder";
}

TEST_F(DraftFixture, FileInTheTempFolderBeforehandIsLeftAlone)
{
    // Names anyone could have made in the shared temp folder are not used.
    DraftCapture capture;
    CurrentPrinter current("Laser");
    {
        // The block closes the file, and so writes it out, before the device runs.
        QFile planted(QDir(capture.tempFolder()).filePath(QStringLiteral("Draft.Prn")));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("planted");
    }
    {
        clsRptDraft d;
        printOnePage(d, QStringLiteral("job"));
    }
    ASSERT_EQ(capture.runs(), 1);
    EXPECT_TRUE(capture.job().contains("job"));
    // Exactly the planted file is left: the job had another name and was removed, and the last
    // check shows the contents untouched.
    EXPECT_EQ(capture.leftInTemp(), QStringList{QStringLiteral("Draft.Prn")});
    QFile planted(QDir(capture.tempFolder()).filePath(QStringLiteral("Draft.Prn")));
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), "planted");
}

TEST_F(DraftFixture, CopyAskedForIsKept)
{
    DraftCapture capture;
    CurrentPrinter current("Laser");
    const QString asked = dir.filePath(QStringLiteral("kept copy; of 'job'.prn"));
    // Set before the device is made, which takes its copy path from here when given none. The
    // space, semicolon and quotes show that the path is used as it stands.
    deviceSettings().draftCopyPath = asked;
    {
        clsRptDraft d;
        EXPECT_EQ(d.CopyPath(), asked);
        printOnePage(d, QStringLiteral("kept"));
    }
    ASSERT_EQ(capture.runs(), 1);
    QFile kept(asked);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the copy stays after sending";
    EXPECT_TRUE(kept.readAll().contains("kept"));
    EXPECT_FALSE(QFile::exists(capture.arguments().value(7))) << "the job file still goes";
    EXPECT_EQ(capture.leftInTemp(), QStringList());
}

TEST_F(DraftFixture, RefusedJobStillRemovesItsFileAndIsReported)
{
    DraftCapture capture;
    CurrentPrinter current("Laser");
    QStringList messages;
    setDeviceMessageHandler([&](const QString& m) { messages << m; });
    // The command started by the device inherits this, and here it makes the run count as refused.
    // It is unset before the first ASSERT so that later tests do not see it.
    qputenv("DRAFT_CAPTURE_EXIT", "1");
    {
        clsRptDraft d;
        printOnePage(d, QStringLiteral("refused"));
    }
    qunsetenv("DRAFT_CAPTURE_EXIT");
    setDeviceMessageHandler({});
    ASSERT_EQ(capture.runs(), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Printer Name you typed wasn't recognized.")});
    EXPECT_EQ(capture.leftInTemp(), QStringList());
}

TEST_F(DraftFixture, NowhereToSendIsReportedUnlessACopyWasAsked)
{
    DraftCapture capture;
    CurrentPrinter current(kRptPdfPrinterName);
    QStringList messages;
    setDeviceMessageHandler([&](const QString& m) { messages << m; });
    {
        clsRptDraft d;
        printOnePage(d, QStringLiteral("lost"));
    }
    {
        clsRptDraft d(copy(), {});
        printOnePage(d, QStringLiteral("kept"));
    }
    setDeviceMessageHandler({});
    EXPECT_EQ(capture.runs(), 0);
    // One message for two devices: the first had neither queue nor copy, the second had its copy
    // and stays silent.
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Printer Name you typed wasn't recognized.")});
    EXPECT_TRUE(QFile::exists(copy()));
    EXPECT_EQ(capture.leftInTemp(), QStringList());
}

TEST(DraftQueues, OnlyQueuesThatPassTextOnTakeADraftJob)
{
    // The model text alone decides. Foomatic occurs on both sides, so that word does not settle
    // it; the name after it does.
    const struct {
        const char* model;
        bool raw;
    } cases[] = {
        {"Local Raw Printer", true},
        {"Raw Queue", true},
        {"", true},  // the system does not say
        {"Epson FX-890 Foomatic/epson (recommended)", true},
        {"Generic text-only printer", true},
        {"Generic CUPS-PDF Printer", false},
        {"Generic PDF Printer", false},
        {"Generic PostScript Printer Foomatic/Postscript", false},
        {"HP LaserJet M404dn, driverless, cups-filters 1.28.17", false},
        {"Brother HL-L2350DW series - IPP Everywhere", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesRawText(QString::fromUtf8(c.model)), c.raw) << c.model;
}

namespace {

// A system whose queues say what they are.
struct ModelledPrinters : RptPlatform {
    std::map<std::string, std::string> models;
    std::string PrinterModel(const std::string& printer) const override
    {
        // A printer not in the map gives an empty model, which takesRawText accepts as raw.
        const auto it = models.find(printer);
        return it == models.end() ? std::string() : it->second;
    }
};

// The system of one scope; the one installed before comes back after it.
struct PlatformScope {
    // Initialized before the constructor's body runs, so it still gets the earlier platform.
    std::shared_ptr<RptPlatform> before = rptPlatformPtr();
    explicit PlatformScope(std::shared_ptr<RptPlatform> p) { setRptPlatform(std::move(p)); }
    ~PlatformScope() { setRptPlatform(before); }
};

struct DraftMessages {
    QStringList said;
    // The handler keeps a pointer to this object, so the object must stay where it is until its
    // destructor clears the handler.
    DraftMessages() { setDeviceMessageHandler([this](const QString& m) { said << m; }); }
    ~DraftMessages() { setDeviceMessageHandler({}); }
};

}  // namespace

TEST_F(DraftFixture, AQueueThatDrawsPagesIsToldNotSentTo)
{
    auto system = std::make_shared<ModelledPrinters>();
    system->models = {{"Office-PDF", "Generic CUPS-PDF Printer"}, {"Counter-LQ", "Local Raw Printer"}};
    const PlatformScope scope(system);
    DraftCapture capture;
    DraftMessages messages;
    {
        clsRptDraft d(copy(), QStringLiteral("Office-PDF"));
        // letters the printer lacks are not worth a word when nothing is sent
        printOnePage(d, QString::fromUtf8("Ledger रमेश"));
    }
    EXPECT_EQ(capture.runs(), 0) << "a PDF queue would give a blank page";
    EXPECT_EQ(messages.said,
              QStringList{QStringLiteral("The printer \"Office-PDF\" (Generic CUPS-PDF Printer) is not a raw text "
                                         "printer: it cannot print a draft job, so nothing was sent to it. Choose a "
                                         "dot-matrix or text printer for Draft, or print without Draft.")});
    EXPECT_TRUE(QFile::exists(copy())) << "the copy asked for is still written";
    // Emptied so that the last check sees just what the second device said.
    messages.said.clear();
    {
        clsRptDraft d({}, QStringLiteral("Counter-LQ"));
        printOnePage(d, QStringLiteral("Ledger"));
    }
    EXPECT_EQ(capture.runs(), 1);
    EXPECT_TRUE(capture.job().contains("Ledger"));
    EXPECT_EQ(messages.said, QStringList());
}

// Code page 1252 is what the printer has: its own letters go as its bytes,
// the rest as "?", and the run says how many and where.
TEST_F(DraftFixture, CharactersThePrinterLacksAreReplacedAndSaidSo)
{
    DraftCapture capture;
    DraftMessages messages;
    QByteArray sent;
    {
        clsRptDraft d({}, QStringLiteral("Counter-LQ"));
        d.SetCurrentY(0);
        d.TextHeight(QString::fromUtf8("`Café – “Asha” €5"));
        d.SetCurrentY(240);
        d.TextHeight(QString::fromUtf8("`RD-104 रमेश"));
        d.SetCurrentY(480);
        d.TextHeight(QString::fromUtf8("`₹ 500.00"));
        d.SetCurrentY(720);
        d.TextHeight(QString::fromUtf8("`RD-104 रमेश"));
        d.EndDoc();
    }
    ASSERT_EQ(capture.runs(), 1);
    const QByteArray job = capture.job();
    // The literal is split after \x93 and \x80 because a hex escape takes in every hex digit that
    // follows, and both "A" and "5" are such digits.
    EXPECT_TRUE(job.contains(QByteArray("Caf\xE9 \x96 \x93" "Asha\x94 \x80" "5"))) << job.toStdString();
    EXPECT_TRUE(job.contains("RD-104 ????"));
    EXPECT_TRUE(job.contains("? 500.00"));
    // Nine is 4 + 1 + 4: four for each printing of the Hindi name and one for the rupee sign. The
    // line printed twice counts twice but is named once, and the whole run gives a single message.
    EXPECT_EQ(messages.said,
              QStringList{QString::fromUtf8("Draft printing has no letters for some characters: 9 of them were "
                                            "printed as \"?\" (in RD-104 रमेश, ₹ 500.00). Print without Draft to "
                                            "have them.")});
}
