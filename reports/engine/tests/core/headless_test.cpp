// The engine with no platform installed: the PDF printer is the only printer,
// print runs write PDF files and previews are recorded in the page store and
// written out as PDF files when complete.
#include <quillon/device_pagestore.h>
#include <quillon/device_pdf.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_run_env.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quillon;

namespace {

// A platform with one system printer that offers two papers.
class OnePrinterPlatform : public RptPlatform {
public:
    // The name PDF is listed on purpose: it collides with the engine's own PDF printer, which must
    // still appear only once.
    std::vector<std::string> PrinterNames() const override { return {"Laser", "PDF"}; }
    std::string DefaultPrinter() const override { return "Laser"; }
    int DefaultPaper(const std::string& p) const override { return p == "Laser" ? 5 : 0; }
    std::vector<RptPrinterPaper> PrinterPapers(const std::string& p) const override
    {
        if (p != "Laser")
            return {};
        // Sizes are in tenths of a millimetre: A4 is 2100 by 2970, that is 210 by 297 mm.
        return {{5, "Legal", 2159, 3556}, {9, "A4", 2100, 2970}};
    }
};

// Restores the headless platform and the engine's own printer after a test.
struct Headless : ::testing::Test {
    // A new folder for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    void SetUp() override
    {
        // Platform, printer and device settings are global, so they are reset both before and
        // after a test; otherwise one test's printer would show up in the next.
        setRptPlatform(nullptr);
        setRptPrinter(nullptr);
        // PDF files that nobody names go here, which lets the tests find them and keeps them out
        // of real folders.
        deviceSettings().pdfFolder = dir.path();
    }
    void TearDown() override
    {
        setRptPlatform(nullptr);
        setRptPrinter(nullptr);
        deviceSettings().pdfFolder.clear();
    }
    QStringList pdfFiles() const { return QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
};

// A file that can't be opened gives an empty array, so the caller's check on the contents fails
// instead.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page sizes of a PDF in points, in page order, from its MediaBox entries.
std::vector<QSizeF> mediaBoxes(const QByteArray& pdf)
{
    // Matches only boxes that start at 0 0, so the two captured numbers are directly the width and
    // height.
    static const QRegularExpression re(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    std::vector<QSizeF> out;
    // Latin-1 maps each byte to one character, so the binary parts of the PDF can't upset the
    // decoding.
    auto it = re.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        auto m = it.next();
        out.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

// The text of a PDF as the pdftotext tool lays it out, with a form feed after each page. Empty
// when the tool is not installed, and callers then leave out their text checks.
QString pdfText(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 20 seconds and then takes what has been printed so far.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(Headless, PrintersOfThePlatformPlusThePdfPrinter)
{
    struct Case {
        const char* what;
        std::shared_ptr<RptPlatform> platform;
        std::vector<std::string> printers;
        std::string current;
        int paper;
        std::string port;
        std::size_t papers;
    };
    // With no system printer the PDF printer is current, with paper 9 (A4) and the port FILE:.
    // With one, the platform's default printer supplies the paper, the port name and its own two
    // papers.
    const Case cases[] = {
        {"headless", std::make_shared<RptPlatform>(), {"PDF"}, "PDF", 9, "FILE:", rptPaperSizes().size()},
        // a system printer called PDF is the PDF printer, listed once and last
        {"one printer", std::make_shared<OnePrinterPlatform>(), {"Laser", "PDF"}, "Laser", 5, "Laser", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RptSystemPrinter p(c.platform);
        EXPECT_EQ(p.InstalledPrinters(), c.printers);
        EXPECT_EQ(p.DeviceName(), c.current);
        EXPECT_EQ(p.PaperSize(), c.paper);
        EXPECT_EQ(p.Port(), c.port);
        EXPECT_EQ(p.Papers().size(), c.papers);
        // the PDF printer takes every paper the engine knows, whatever the platform
        p.SetDeviceName(kRptPdfPrinterName);
        // In the second case this switches away from Laser, so the port changes from Laser to
        // FILE: and the paper count from 2 to the full list.
        EXPECT_EQ(p.Port(), "FILE:");
        EXPECT_EQ(p.Papers().size(), rptPaperSizes().size());
    }
}

TEST_F(Headless, CurrentPrinterFollowsTheInstalledPlatform)
{
    // No printer is chosen by name in this test, so each answer comes from whichever platform is
    // installed at that moment.
    EXPECT_EQ(rptPrinter().DeviceName(), "PDF");
    setRptPlatform(std::make_shared<OnePrinterPlatform>());
    EXPECT_EQ(rptPrinter().DeviceName(), "Laser");
    setRptPlatform(nullptr);
    EXPECT_EQ(rptPrinter().DeviceName(), "PDF");

    // a printer installed from outside stays whatever the platform
    auto fixed = std::make_shared<RptFixedPrinter>();
    fixed->printers = {"Dot"};
    fixed->current = "Dot";
    // Installed before the platform changes again, so the last check shows that the new platform's
    // Laser does not displace it.
    setRptPrinter(fixed);
    setRptPlatform(std::make_shared<OnePrinterPlatform>());
    EXPECT_EQ(rptPrinter().DeviceName(), "Dot");
}

TEST_F(Headless, PdfDeviceWritesPagesOfTheirOwnPaper)
{
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    {
        // The inner block destroys the device before the file is read back.
        PdfWriterDevice d(path);
        EXPECT_EQ(d.DeviceName(), QStringLiteral("PDF"));
        d.SetPaperSize(9);
        // Sizes are in twips, 1440 to the inch: 210 mm / 25.4 * 1440 is about 11906, and 297 mm
        // gives 16838.
        EXPECT_EQ(d.Width(), 11906);
        EXPECT_EQ(d.Height(), 16838);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 14.0f});
        // One inch from the left and, with the next call, one inch from the top.
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        // Text with a leading backtick is drawn at the current position rather than measured: the
        // call returns 0 and the words are found in the PDF further down.
        EXPECT_EQ(d.TextHeight(QStringLiteral("`First page on A4")), 0.0f);
        d.Line(linekind::Box, 1440, 2880, 4320, 1440, 0);
        // The reported size turns at once, but the page already begun keeps its own: the first box
        // below is still portrait and the second is landscape.
        d.SetOrientation(orientation::Landscape);
        EXPECT_EQ(d.Width(), 16838);
        d.NewPage();
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`Second page, landscape"));
        // Orientation and paper are both set before NewPage so that they apply to the third page.
        d.SetOrientation(orientation::Portrait);
        d.SetPaperSize(5);  // legal
        d.NewPage();
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`Third page on legal"));
        d.EndDoc();
    }
    const QByteArray pdf = readAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const auto boxes = mediaBoxes(pdf);
    ASSERT_EQ(boxes.size(), 3u);
    // PDF boxes are in points, 72 to the inch: 210 mm is 595.3 and 297 mm is 841.9. Legal, 8.5 by
    // 14 inches, is 612 by 1008. The tolerance of one point allows for rounding.
    EXPECT_NEAR(boxes[0].width(), 595.3, 1.0);
    EXPECT_NEAR(boxes[0].height(), 841.9, 1.0);
    EXPECT_NEAR(boxes[1].width(), 841.9, 1.0);
    EXPECT_NEAR(boxes[1].height(), 595.3, 1.0);
    EXPECT_NEAR(boxes[2].width(), 612.0, 1.0);
    EXPECT_NEAR(boxes[2].height(), 1008.0, 1.0);

    const QString text = pdfText(path);
    // The page sizes have been checked by now; only the text checks depend on the external tool.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList pages = text.split(u'\f');
    // At least 3 rather than exactly 3, because a form feed after the last page leaves an empty
    // piece at the end of the split.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("First page on A4")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Second page, landscape")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Third page on legal")));
}

TEST_F(Headless, AbandonedPdfIsRemoved)
{
    const QString path = dir.filePath(QStringLiteral("killed.pdf"));
    {
        // Text is written first so that there is a page under way to abandon.
        PdfWriterDevice d(path);
        d.TextHeight(QStringLiteral("`x"));
        d.KillDoc();
    }
    EXPECT_FALSE(QFile::exists(path));
    {
        // dropped in the middle of a page: the same
        PdfWriterDevice d(path);
        // Neither EndDoc nor KillDoc is called, so it is the destructor that has to remove the
        // unfinished file.
        d.TextHeight(QStringLiteral("`x"));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Headless, StandardRunGoesToPdfWithoutWindows)
{
    // Neither value is the portrait A4 used elsewhere, so finding them on the run's device below
    // shows that they were carried over from the current printer.
    rptPrinter().SetOrientation(orientation::Landscape);
    rptPrinter().SetPaperSize(8);  // A3
    RptRunEnvPtr env = rptStandardRunEnv(nullptr);
    EXPECT_EQ(env->InstalledPrinterCount(), 1);

    auto printer = env->PlatformPrinter();
    ASSERT_TRUE(printer);
    // PlatformPrinter returns a general device; the cast checks that it is the PDF writer and
    // gives access to OutputFile.
    auto* pdf = dynamic_cast<PdfWriterDevice*>(printer.get());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->Orientation(), orientation::Landscape);
    EXPECT_EQ(pdf->PaperSize(), 8);
    EXPECT_TRUE(pdf->OutputFile().startsWith(dir.path()));

    bool aborted = false;
    std::unique_ptr<RptProgressDisplay> progress;
    // The callback is for aborting the run. Creating the screen or asking for a progress window
    // must not call it, which the last line checks.
    auto screen = env->CreateScreen([&] { aborted = true; }, progress);
    EXPECT_NE(dynamic_cast<PdfPreviewDevice*>(screen.get()), nullptr);
    // Without a platform there is no progress window, and the null result is the expected answer,
    // not a failure.
    EXPECT_EQ(env->CreateProgressWindow([&] { aborted = true; }), nullptr);
    EXPECT_FALSE(aborted);
}

TEST_F(Headless, PreviewIsWrittenOutWhenComplete)
{
    // Both runs record the same two pages and differ only in how they end.
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "complete");
        const QString path = dir.filePath(killed ? QStringLiteral("k.pdf") : QStringLiteral("c.pdf"));
        auto preview = std::make_shared<PdfPreviewDevice>(path);
        clsRptOutput store;
        store.SetTarget(preview);
        // The preview shares the store's page list, so pages recorded through the store are the
        // ones it writes out later.
        ASSERT_EQ(preview->Pages(), store.Pages());
        store.SetPaperSize(9);
        store.SetCurrentX(720);
        store.SetCurrentY(720);
        store.TextHeight(QStringLiteral("`Page one"));
        store.NewPage();
        store.SetCurrentX(720);
        store.SetCurrentY(720);
        store.TextHeight(QStringLiteral("`Page two"));
        EXPECT_TRUE(preview->OutputFile().isEmpty()) << "nothing is written before the end";
        if (killed) {
            // EndDoc after KillDoc must not bring the document back: no output name is set and no
            // file appears.
            store.KillDoc();
            store.EndDoc();
            EXPECT_TRUE(preview->OutputFile().isEmpty());
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        store.EndDoc();
        EXPECT_EQ(preview->OutputFile(), path);
        // Counts the pages in the file itself, which works without pdftotext.
        EXPECT_EQ(mediaBoxes(readAll(path)).size(), 2u);
        const QString text = pdfText(path);
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.contains(QStringLiteral("Page one")));
            EXPECT_TRUE(text.contains(QStringLiteral("Page two")));
        }
    }
}

namespace {

// The shipped sample: accounts grouped by scheme and agent.
class AccountList : public clsRptIPrint {
public:
    // Public so that the tests can fill the database and release the recordset before closing it.
    dao::Database db;
    dao::Recordset rs;
    dao::Currency schemeTotal, grandTotal;

    bool Load() override { return true; }
    void InitPrint(std::string&, std::string&, std::string&) override
    {
        // The order has to follow the groups. If the rows of one scheme or agent were not
        // adjacent, its key would change and return, and the group would be split.
        rs = db.openRecordset("SELECT * FROM Acc ORDER BY SCHEME, AGENT, ACCOUNT_NO", dao::RecordsetType::Snapshot);
        tblSource(rs);
        // The same object is printed more than once, so the totals must start again from zero with
        // each run.
        schemeTotal = grandTotal = dao::Currency();
    }
    void MoveFirst(std::int32_t&) override { rs.moveFirst(); }
    void MoveNext(std::int32_t&) override { rs.moveNext(); }
    dao::Variant GetGroupKey(std::int16_t id) override
    {
        // Past the last row there are no columns to read, so the key is Null.
        if (rs.eof())
            return dao::Null;
        std::string key = rs.value("SCHEME").toString();
        // The agent key includes the scheme. In the sample, Agent A occurs under both RD and TD,
        // so the agent name alone would not tell the two groups apart; the keys are RD/Agent A and
        // TD/Agent A.
        if (id == 2)
            key += "/" + rs.value("AGENT").toString();
        return key;
    }
    void AfterGroup(std::int16_t id) override
    {
        // Only the end of a scheme clears its total; an agent group ending inside it leaves the
        // sum alone, and the grand total runs on.
        if (id == 1)
            schemeTotal = dao::Currency();
    }
    dao::Variant GetFldValue(const std::string& s) override
    {
        if (s == "BALANCE") {
            // Reading the balance also adds it to both totals, so they are right only if this
            // field is asked for once per row.
            dao::Currency b = rs.value("BAL").toCurrency();
            schemeTotal += b;
            grandTotal += b;
            return b;
        }
        // Holds the rows of the scheme read so far. With the sample rows RD ends at 123456 + 250 =
        // 123706, and TD starts again from zero.
        if (s == "SCHEME_TOTAL")
            return schemeTotal;
        if (s == "GRAND_TOTAL")
            return grandTotal;
        return dao::Empty;
    }
};

// The table definitions in name order, followed by the sample report.
std::vector<std::string> definitionFiles()
{
    const QDir defs(QStringLiteral(KD_REPORTS_ENGINE_DIR "/definitions"));
    std::vector<std::string> files;
    for (const QString& f : QDir(defs.filePath("tables")).entryList({"*.qdef"}, QDir::Files, QDir::Name))
        files.push_back(defs.filePath("tables/" + f).toStdString());
    files.push_back(defs.filePath("reports/9001_sample.qdef").toStdString());
    return files;
}

}  // namespace

// The sample report's definitions and rows in the test's folder.
struct SampleRun {
    std::shared_ptr<clsRptMain> main;
    std::shared_ptr<AccountList> report;
    // The recordset is let go before its database is closed, and main goes last. The test on
    // report covers a setup that failed before creating it.
    ~SampleRun()
    {
        if (report) {
            report->rs = dao::Recordset();
            report->db.close();
        }
        main.reset();
    }
};

// Builds the definition database and a one-row account table in dir, and leaves both open in run.
// The definition file is built and opened with the same password, which has to be set before Init.
void openSample(const QTemporaryDir& dir, SampleRun& run)
{
    clsRptMain::SetReportDbPassword("t-secret");
    const std::string dbPath = dir.filePath("Report01.QDW").toStdString();
    rptBuildDefinitionDatabase(dbPath, definitionFiles(), "t-secret");
    run.main = std::make_shared<clsRptMain>();
    run.main->Init(dbPath);
    run.report = std::make_shared<AccountList>();
    auto& report = run.report;
    report->db = dao::Engine::instance().defaultWorkspace().createDatabase(dir.filePath("rows.db").toStdString());
    report->db.execute("CREATE TABLE Acc (SCHEME TEXT, AGENT TEXT, ACCOUNT_NO TEXT, NAME TEXT, BAL CURRENCY)");
    report->db.execute("INSERT INTO Acc VALUES ('RD', 'Agent A', 'RD-001', 'Asha', 100)");
    // Selects the sample report, number 9001, for user 1.
    report->oRptID()->nRptID = 9001;
    report->oRptID()->nRptUserId = 1;
}

TEST_F(Headless, RunWhoseFileIsNotNamedWritesNothingAndSaysNothing)
{
    SampleRun run;
    openSample(dir, run);
    int asked = 0;
    std::vector<std::string> shown;
    RptUserInterface ui;
    // An empty name is the answer of a user who cancels the dialog.
    ui.saveFile = [&](const std::string&, const std::string&, const std::string&) {
        ++asked;
        return std::string();
    };
    ui.message = [&](const std::string& text, int, const std::string&) {
        shown.push_back(text);
        return msgresult::Ok;
    };
    setRptUserInterface(std::move(ui));
    for (bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "file" : "PDF printer");
        // Lists files of every kind, not just PDF, so that any leftover would be noticed.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        run.report->oRptPrintParams()->bPrintToFile = toFile;
        // A cancelled run ends quietly: PrintIt must not let the cancellation out as an exception.
        EXPECT_NO_THROW(run.main->RptPrintOpen()->PrintIt(run.report, true));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    }
    // The handlers hold references to this test's local variables, so they are removed before
    // those go out of scope.
    setRptUserInterface({});
    // One question for each of the two runs, so neither route skips the dialog or repeats it.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Headless, SampleReportPrintsAndPreviewsToPdf)
{
    clsRptMain::SetReportDbPassword("t-secret");
    const std::string dbPath = dir.filePath("Report01.QDW").toStdString();
    rptBuildDefinitionDatabase(dbPath, definitionFiles(), "t-secret");
    auto main = std::make_shared<clsRptMain>();
    main->Init(dbPath);

    auto report = std::make_shared<AccountList>();
    report->db = dao::Engine::instance().defaultWorkspace().createDatabase(dir.filePath("rows.db").toStdString());
    report->db.execute("CREATE TABLE Acc (SCHEME TEXT, AGENT TEXT, ACCOUNT_NO TEXT, NAME TEXT, BAL CURRENCY)");
    // Two schemes, with Agent A in both, so that both group levels change within three rows.
    const char* rows[][5] = {
        {"RD", "Agent A", "RD-001", "Asha", "123456"},
        {"RD", "Agent B", "RD-003", "Chitra", "250"},
        {"TD", "Agent A", "TD-001", "Dev", "100000"},
    };
    for (const auto& r : rows)
        report->db.execute("INSERT INTO Acc VALUES (?, ?, ?, ?, ?)", dao::opt::None,
                           {r[0], r[1], r[2], r[3], dao::Currency::parse(r[4]).value()});
    report->oRptID()->nRptID = 9001;
    report->oRptID()->nRptUserId = 1;

    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "printer");
        // The output names are chosen by the engine, so the new file is found by comparing the
        // folder before and after the run.
        const QStringList before = pdfFiles();
        report->oRptPrintParams()->bPrintToScreen = preview;
        main->RptPrintOpen()->PrintIt(report, true);
        QStringList added = pdfFiles();
        for (const QString& f : before)
            added.removeAll(f);
        ASSERT_EQ(added.size(), 1);
        const QString path = dir.filePath(added.front());
        ASSERT_TRUE(readAll(path).startsWith("%PDF-"));
        const QString text = pdfText(path);
        if (text.isEmpty())
            continue;
        // The grand total is 123456 + 250 + 100000 = 223706, printed with Indian digit grouping as
        // 2,23,706.00. A balance added twice, or a total kept from the first run, would change it.
        for (const char* t : {"List of Accounts", "RD-001", "Chitra", "2,23,706.00", "Page 1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    }
    // Rows are released before the database is closed, the same order as in SampleRun.
    report->rs = dao::Recordset();
    report->db.close();
    main.reset();
}

namespace {

// A platform that answers message boxes itself and keeps what it was asked.
class AnsweringPlatform : public RptPlatform {
public:
    std::vector<std::string> asked;
    // Answers No, which differs from the Yes expected when nobody answers, so the result shows who
    // was asked.
    int ShowMessage(const std::string& text, int style, const std::string& title) override
    {
        asked.push_back(title + "|" + text + "|" + std::to_string(style));
        return msgresult::No;
    }
};

}  // namespace

// Messages nobody handles reach the platform, the engine's and the devices'
// alike; once the program routes them they reach the program alone.
TEST_F(Headless, MessagesTakeOneRoute)
{
    auto platform = std::make_shared<AnsweringPlatform>();
    setRptPlatform(platform);
    // Empty handlers mean that the program takes no messages, which leaves them to the platform.
    setRptUserInterface({});
    EXPECT_EQ(rptMsgBox("Replace?", msgstyle::YesNo | msgstyle::Question, "Store"), msgresult::No);
    deviceMessage(QStringLiteral("The Printer Name you typed wasn't recognized."));
    ASSERT_EQ(platform->asked.size(), 2u);
    // The fields are title, text and style; 36 is YesNo (4) combined with Question (32).
    EXPECT_EQ(platform->asked[0], "Store|Replace?|36");
    // deviceMessage is given only a text, so the title and the style 48 are filled in for it.
    EXPECT_EQ(platform->asked[1], std::string(kRptMsgTitle) + "|The Printer Name you typed wasn't recognized.|48");

    std::vector<std::string> shown;
    RptUserInterface ui;
    ui.message = [&](const std::string& text, int, const std::string&) {
        shown.push_back(text);
        return msgresult::Yes;
    };
    setRptUserInterface(std::move(ui));
    EXPECT_EQ(rptMsgBox("Replace?", msgstyle::YesNo), msgresult::Yes);
    deviceMessage(QStringLiteral("no paper"));
    setRptUserInterface({});
    EXPECT_EQ(shown, (std::vector<std::string>{"Replace?", "no paper"}));
    // Still the two from before: neither of the later messages reached the platform as well.
    EXPECT_EQ(platform->asked.size(), 2u);

    // headless, nobody answers: the default button, without waiting
    setRptPlatform(nullptr);
    EXPECT_EQ(rptMsgBox("Replace?", msgstyle::YesNo), msgresult::Yes);
    EXPECT_EQ(rptMsgBox("Stop?", msgstyle::OkCancel), msgresult::Ok);
}

namespace {

// A platform whose printers and default change while the engine runs, as
// queues are added to and removed from the print system.
class ChangingPlatform : public RptPlatform {
public:
    // Changed by the tests between calls, while a printer object already holds the platform.
    std::vector<std::string> names;
    std::string defaultName;
    std::vector<std::string> PrinterNames() const override { return names; }
    std::string DefaultPrinter() const override { return defaultName; }
};

}  // namespace

TEST_F(Headless, CurrentPrinterFollowsTheDefaultUntilOneIsChosen)
{
    auto platform = std::make_shared<ChangingPlatform>();
    // One printer object serves all the steps, so it must ask the platform anew each time rather
    // than keep its first answer.
    RptSystemPrinter p(platform);
    struct Step {
        std::vector<std::string> names;
        std::string defaultName;
        std::string chosen;  // "-": nothing chosen in this step
        std::string current;
    };
    // The steps build on each other, since p remembers a choice. Office, chosen in the fourth
    // step, is still current in the fifth although the platform then names no default. In the
    // second step no default is named either, and the first listed printer is taken.
    const Step steps[] = {
        {{}, "", "-", "PDF"},
        // added after the first print: taken at once
        {{"Office"}, "", "-", "Office"},
        {{"Office", "Counter"}, "Counter", "-", "Counter"},
        // chosen in Printer Setup: holds whatever the default becomes
        {{"Office", "Counter"}, "Counter", "Office", "Office"},
        {{"Office", "Counter"}, "", "-", "Office"},
        {{"Office", "Counter"}, "Counter", "PDF", "PDF"},
        // choosing nothing goes back to the default
        {{"Office", "Counter"}, "Counter", "", "Counter"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.current);
        platform->names = s.names;
        platform->defaultName = s.defaultName;
        // The dash stands for no call at all; an empty string is a real call that withdraws the
        // earlier choice.
        if (s.chosen != "-")
            p.SetDeviceName(s.chosen);
        EXPECT_EQ(p.DeviceName(), s.current);
        // The engine's PDF printer follows the platform's own printers, even when there are none.
        std::vector<std::string> listed = s.names;
        listed.push_back("PDF");
        EXPECT_EQ(p.InstalledPrinters(), listed);
    }
}

TEST_F(Headless, FileOutputAsksForItsNameAndSaysWhereItWent)
{
    auto platform = std::make_shared<ChangingPlatform>();
    platform->names = {"Office"};
    setRptPlatform(platform);
    // With no last folder remembered, the first question has to fall back on the PDF folder.
    deviceSettings().lastFileFolder.clear();
    // This folder is deliberately not created; the test checks later that it still does not exist.
    deviceSettings().printFileFolder = dir.filePath(QStringLiteral("rtf"));
    const std::string folder = dir.path().toStdString();

    std::vector<std::string> asked, shown;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const std::string out = folder + "/out";
    // Used up in order, one per question: a name without extension, a cancel, and a full name.
    // There must be an answer for every question, because the handler takes the front without
    // looking.
    std::vector<std::string> answers = {out + "/ledger", "", folder + "/list.rtf"};
    RptUserInterface ui;
    ui.saveFile = [&](const std::string& caption, const std::string& suggested, const std::string& filter) {
        asked.push_back(caption + "|" + suggested + "|" + filter);
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    ui.message = [&](const std::string& text, int, const std::string& title) {
        shown.push_back(title + "|" + text);
        return msgresult::Ok;
    };
    setRptUserInterface(std::move(ui));
    RptRunEnvPtr env = rptStandardRunEnv(nullptr);
    // Matches a suggested name made of 14 digits and an extension, between the bars that separate
    // the recorded parts.
    const QRegularExpression stamp(QStringLiteral("\\|.*/\\d{14}\\.(pdf|rtf)\\|"));

    // the PDF printer: named by the user, the extension added
    rptPrinter().SetDeviceName(kRptPdfPrinterName);
    {
        auto pdf = env->PlatformPrinter();
        auto* writer = dynamic_cast<PdfWriterDevice*>(pdf.get());
        ASSERT_NE(writer, nullptr);
        // The answer was only out/ledger, so the extension comes from the engine.
        EXPECT_EQ(writer->OutputFile().toStdString(), out + "/ledger.pdf");
        pdf->TextHeight(QStringLiteral("`Ledger"));
        pdf->EndDoc();
        // The message saying where the report went is expected after this call, which follows
        // EndDoc.
        env->DocumentEnded(*pdf);
    }
    ASSERT_EQ(asked.size(), 1u);
    // first asked in the PDF folder, under the time's name (the run named no report)
    EXPECT_TRUE(asked[0].starts_with("Save the Report As|" + folder + "/")) << asked[0];
    EXPECT_TRUE(asked[0].ends_with("|PDF files (*.pdf)")) << asked[0];
    EXPECT_TRUE(stamp.match(QString::fromStdString(asked[0])).hasMatch()) << asked[0];
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/ledger.pdf"))));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Print to file|The report has been saved in " + out + "/ledger.pdf.");

    // a printer taken away since it was chosen: said so, then a PDF file; cancelled here
    rptPrinter().SetDeviceName("Counter");
    // Counter is not among the platform's printers, so the run turns to a PDF file and asks for
    // its name. The empty second answer cancels it, which reaches the caller as an exception.
    EXPECT_THROW(env->PlatformPrinter(), RptRunCancelled);
    ASSERT_EQ(asked.size(), 2u);
    // the folder chosen last comes first
    EXPECT_TRUE(asked[1].starts_with("Save the Report As|" + out + "/")) << asked[1];
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Printing Error|The printer \"Counter\" is not available. The report will be saved as a PDF "
                        "file.");

    // "Print to file", for a report whose name has characters no file name holds
    env->SetReportName(QStringLiteral("Cash Flow: 2026/27"));
    clsRptPrintParams params;
    params.bPrintToFile = true;
    {
        auto rtf = env->CreateRichTextFile(params);
        rtf->TextHeight(QStringLiteral("`List"));
        rtf->EndDoc();
        env->DocumentEnded(*rtf);
    }
    ASSERT_EQ(asked.size(), 3u);
    // The colon and the slash are gone from the suggested name, without doubled spaces. The folder
    // is still out, because the cancelled question before did not change it.
    EXPECT_EQ(asked[2], "Save the Report As|" + out + "/Cash Flow 2026 27.rtf|Rich Text files (*.rtf)");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("list.rtf"))));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "Print to file|The report has been saved in " + folder + "/list.rtf.");
    // the configured folder was never written into
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("rtf"))).exists());

    // the PDF printer again, for a named report: offered under its name
    env->SetReportName(QStringLiteral("Accounts Summary"));
    rptPrinter().SetDeviceName(kRptPdfPrinterName);
    answers = {""};
    EXPECT_THROW(env->PlatformPrinter(), RptRunCancelled);
    ASSERT_EQ(asked.size(), 4u);
    // The list was saved directly in the test's folder, so that one is now offered instead of out.
    EXPECT_EQ(asked[3], "Save the Report As|" + folder + "/Accounts Summary.pdf|PDF files (*.pdf)");

    // The handlers refer to local variables and must go before the test returns. The two folder
    // settings are cleared here because TearDown resets only the PDF folder.
    setRptUserInterface({});
    deviceSettings().printFileFolder.clear();
    deviceSettings().lastFileFolder.clear();
}
