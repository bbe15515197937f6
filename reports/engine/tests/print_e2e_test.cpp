// The sample account list end to end: definition from a report-definition
// file, rows from a database recordset, through the engine's own devices
// (page store, PDF, rich-text file).
#include "device_recording.h"
#include "draft_capture.h"
#include "device_rtf_reader.h"
#include "rpt_db_fixture.h"

#include <quillon/device_draft.h>
#include <quillon/device_pagestore.h>
#include <quillon/device_progress.h>
#include <quillon/device_screen.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_described.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_prmain.h>

#include <dao/dao.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <set>

using namespace quillon;
using namespace quillon_test;

namespace {

// The sample account list, described: accounts grouped by scheme and agent,
// each balance, the scheme's total in its footer, the grand total at the end.
RptDescription sampleAccountList()
{
    RptDescription d;
    d.reportId = 9001;
    d.captions = {"Account list", "", ""};
    d.rows.sql = "SELECT * FROM Acc";
    d.rows.columns = {{.name = "BAL", .caption = "Balance", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "SCHEME, AGENT, ACCOUNT_NO";
    d.groups = {{.id = 1, .column = "SCHEME"}, {.id = 2, .column = "AGENT"}};
    d.tokens = {
        rptColumn("BALANCE", "BAL"),
        rptGroupTotal("SCHEME_TOTAL", 1, "BAL"),
        rptRunningTotal("GRAND_TOTAL", "BAL"),
    };
    return d;
}

// The sample report with what the tests watch: the recorded pages, each
// balance asked for, each new page.
class AccountList : public clsRptDescribed {
public:
    dao::Database db;
    std::shared_ptr<clsRptPages> pages;  // what the preview window got
    std::function<void(int)> onBalance;  // called with the row count so far
    std::function<void(int)> onNewPage;
    int balances = 0;
    std::set<std::string> unanswered;  // what the run noted nobody answered

    explicit AccountList(const dao::Database& rows) : clsRptDescribed(sampleAccountList(), rows), db(rows) {}

    void EndPrint(bool bAbort) override
    {
        clsRptDescribed::EndPrint(bAbort);
        if (auto store = oReport()->oRptPrMain().oRptOutput)
            pages = store->Pages();
        unanswered = oReport()->oRptPrMain().unansweredTokens;
    }
    void NewPage(std::int32_t n) override
    {
        if (onNewPage)
            onNewPage(n);
    }
    dao::Variant GetFldValue(const std::string& s) override
    {
        if (s == "BALANCE") {
            ++balances;
            if (onBalance)
                onBalance(balances);
        }
        return clsRptDescribed::GetFldValue(s);
    }
};

struct SampleReport : RptDbFixture {
    std::shared_ptr<AccountList> report;

    std::string definitions() const override
    {
        QFile f(QString::fromStdString(sourceDir() + "/reports/engine/definitions/reports/9001_sample.qdef"));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

    void SetUp() override
    {
        RptDbFixture::SetUp();
        std::string path = dir.filePath("rows.db").toStdString();
        dao::Database file = dao::Engine::instance().defaultWorkspace().createDatabase(path);
        report = std::make_shared<AccountList>(file);
        report->db.execute("CREATE TABLE Acc (SCHEME TEXT, AGENT TEXT, ACCOUNT_NO TEXT, NAME TEXT, BAL CURRENCY)");
        const char* rows[][5] = {
            {"RD", "Agent A", "RD-001", "Asha", "123456"},
            {"RD", "Agent A", "RD-002", "Bala", "1000.5"},
            {"RD", "Agent B", "RD-003", "Chitra", "250"},
            {"TD", "Agent A", "TD-001", "Dev", "100000"},
        };
        for (const auto& r : rows)
            report->db.execute("INSERT INTO Acc VALUES (?, ?, ?, ?, ?)", dao::opt::None,
                               {r[0], r[1], r[2], r[3], dao::Currency::parse(r[4]).value()});
        report->oRptID()->nRptUserId = 1;
    }
    // Prints the report in draft and answers the copy the printer was sent.
    QByteArray printDraftCopy()
    {
        DraftCapture toPrinter;  // no real print command runs
        const QString copy = dir.filePath("Draft.Prn");
        deviceSettings().draftCopyPath = copy;
        deviceSettings().draftQueue.clear();
        report->oRptPrintParams()->bPrintDraft = true;
        main->RptPrintOpen()->PrintIt(report, true);
        deviceSettings().draftCopyPath.clear();
        QFile f(copy);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    void TearDown() override
    {
        report->tblSource(RptSourcePtr());
        report->db.close();
        RptDbFixture::TearDown();
    }
};

// The texts of every recorded page, replayed on a recording device.
std::vector<QStringList> pageTexts(const clsRptPages& pages)
{
    std::vector<QStringList> out;
    for (int n = 1; n <= pages.Count(); ++n) {
        RecordingDevice dev;
        renderRecordedPage(pages, n, dev);
        out.push_back(dev.texts(1));
    }
    return out;
}

}  // namespace

TEST_F(SampleReport, PreviewRecordsThePagesForTheWindow)
{
    report->oRptPrintParams()->bPrintToScreen = true;
    main->RptPrintOpen()->PrintIt(report, true);
    ASSERT_TRUE(report->pages);
    auto texts = pageTexts(*report->pages);
    ASSERT_EQ(texts.size(), 1u);
    const QStringList expected = {
        "List of Accounts",
        "Sr.", "Account No", "Name", "Balance",
        "RD", "Agent A", "1", "RD-001", "Asha", "1,23,456.00", "2", "RD-002", "Bala", "1,000.50",
        "Agent B", "3", "RD-003", "Chitra", "250.00", "1,24,706.50",
        "TD", "Agent A", "4", "TD-001", "Dev", "1,00,000.00", "1,00,000.00",
        "2,24,706.50", "Page 1"};
    EXPECT_EQ(texts[0], expected);
}

TEST_F(SampleReport, RichTextFileReadsBack)
{
    QDir out(dir.filePath("rtf"));
    out.mkpath(".");
    report->oRptPrintParams()->bPrintToFile = true;
    report->oRptPrintParams()->sPrintFileName = out.filePath("accounts.rtf").toStdString();
    main->RptPrintOpen()->PrintIt(report, true);
    QStringList files = out.entryList({"*.rtf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile f(out.filePath(files.front()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    RtfDocument doc = readRtf(QString::fromLatin1(f.readAll()));
    EXPECT_TRUE(doc.balanced);
    QString all;
    for (const auto& page : doc.pages)
        for (const auto& line : page)
            all += line.text() + u'\n';
    for (const char* t : {"List of Accounts", "Asha", "1,23,456.00", "2,24,706.50", "Page 1"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << all.toStdString();
}

TEST_F(SampleReport, PdfCarriesTheTexts)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QDir out(dir.filePath("pdf"));
    out.mkpath(".");
    deviceSettings().pdfFolder = out.absolutePath();
    printer->current = "PDF";
    main->RptPrintOpen()->PrintIt(report, true);
    deviceSettings().pdfFolder.clear();
    QStringList files = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess p;
    p.start(pdftotext, {"-layout", out.filePath(files.front()), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"List of Accounts", "RD-001", "1,23,456.00", "2,24,706.50", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
}

TEST_F(SampleReport, CancelInTheProgressWindowStopsTheRun)
{
    QDir out(dir.filePath("rtf"));
    out.mkpath(".");
    report->oRptPrintParams()->bPrintToFile = true;
    report->oRptPrintParams()->sPrintFileName = out.filePath("cancelled.rtf").toStdString();
    auto progress = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmRptProgress*>(w); p && p->isVisible())
                return p;
        return static_cast<frmRptProgress*>(nullptr);
    };
    QString caption;
    report->onBalance = [&](int n) {
        frmRptProgress* w = progress();
        ASSERT_NE(w, nullptr);
        caption = w->sLine1();
        if (n == 2) {
            w->SetConfirm([] { return true; });  // "Do you want to cancel printing?" Yes
            w->RequestCancel();
        }
    };
    main->RptPrintOpen()->PrintIt(report, false);
    EXPECT_EQ(caption, "Account list");
    EXPECT_EQ(report->balances, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(progress(), nullptr);  // the window went with the run
    QStringList files = out.entryList({"*.rtf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile f(out.filePath(files.front()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.contains("Chitra"));
    EXPECT_FALSE(text.contains("2,24,706.50"));  // no report footer after a stop
}

TEST_F(SampleReport, DraftGoesToThePrinterOfThePrintSetup)
{
    const std::string chosen = "Counter Epson; 'LQ' $(x)";
    printer->printers = {"PDF", "Laser", chosen};
    printer->current = chosen;
    DraftCapture toPrinter;
    report->oRptPrintParams()->bPrintDraft = true;
    main->RptPrintOpen()->PrintIt(report, true);
    ASSERT_EQ(toPrinter.runs(), 1);
    const QStringList args = toPrinter.arguments();
    ASSERT_GE(args.size(), 2);
    EXPECT_EQ(args[0], "-d");
    EXPECT_EQ(args[1], QString::fromStdString(chosen));
    const QByteArray job = toPrinter.job();
    for (const char* name : {"Asha", "Bala", "Chitra", "Dev"})
        EXPECT_TRUE(job.contains(name)) << name;
    EXPECT_EQ(toPrinter.mode(), "600");
    EXPECT_EQ(toPrinter.leftInTemp(), QStringList()) << "no copy was asked for";
}

TEST_F(SampleReport, DraftCopyHasOneLinePerRowInOrder)
{
    const QByteArray printed = printDraftCopy();
    QStringList lines;
    for (const QByteArray& l : printed.split('\n')) {
        QByteArray t;
        for (char c : l)  // printable characters only (the control codes go)
            if (static_cast<unsigned char>(c) >= 32 && c != 0x7F)
                t += c;
        if (!t.trimmed().isEmpty())
            lines << QString::fromLatin1(t).simplified();
    }
    auto lineOf = [&](const QString& needle) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(needle))
                return i;
        return -1;
    };
    // Each detail row's cells share one printed line, rows in order.
    const int asha = lineOf("RD-001");
    ASSERT_GE(asha, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[asha].contains("Asha") && lines[asha].contains("1,23,456.00")) << lines[asha].toStdString();
    EXPECT_LT(asha, lineOf("RD-002"));
    EXPECT_LT(lineOf("RD-002"), lineOf("RD-003"));
    EXPECT_LT(lineOf("RD-003"), lineOf("TD-001"));
    EXPECT_LT(lineOf("TD-001"), lineOf("2,24,706.50"));
}

namespace {

// A draft page as the printer lays it down: per line, the character each
// column ends up with, and the columns more than one piece inked (a carriage
// return brings the head back to column 0 on the same line; a line feed
// moves down one line).
struct DraftLine {
    QByteArray ink;
    QList<int> overstruck;
};
std::vector<std::vector<DraftLine>> draftPages(const QByteArray& sent)
{
    std::vector<std::vector<DraftLine>> pages;
    // each page starts with the reset sequence
    QList<QByteArray> chunks;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = sent.indexOf(escp::Reset, from);
        if (at < 0) {
            chunks << sent.mid(from);
            break;
        }
        chunks << sent.mid(from, at - from);
        from = at + escp::Reset.size();
    }
    for (const QByteArray& chunk : chunks) {
        if (chunk.isEmpty())
            continue;
        std::vector<DraftLine> lines(1);
        int col = 0;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const char c = chunk[i];
            if (c == '\x1b') {  // ESC and its command: ESC - n takes one more byte
                const char cmd = i + 1 < chunk.size() ? chunk[i + 1] : 0;
                i += cmd == '-' ? 2 : 1;
                continue;
            }
            if (c == '\r') {
                col = 0;
            } else if (c == '\n') {
                lines.emplace_back();
                col = 0;
            } else if (static_cast<unsigned char>(c) < 32) {
                // pitch codes: no movement
            } else {
                DraftLine& l = lines.back();
                if (l.ink.size() <= col)
                    l.ink.append(QByteArray(col + 1 - l.ink.size(), ' '));
                if (c != ' ') {
                    if (l.ink[col] != ' ')
                        l.overstruck << col;
                    l.ink[col] = c;
                }
                ++col;
            }
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

}  // namespace

// On every page, continuation pages too, each printed line carries one row:
// the header rule and the first detail row once shared a line.
TEST_F(SampleReport, DraftPagesNeverPrintARowOverAnother)
{
    for (int i = 0; i < 150; ++i)
        report->db.execute("INSERT INTO Acc VALUES ('SB', 'Agent C', ?, 'Name', 10)", dao::opt::None,
                           {"SB-" + std::to_string(1000 + i)});
    const QByteArray printed = printDraftCopy();
    const auto pages = draftPages(printed);
    ASSERT_GE(pages.size(), 3u) << "the report runs over several pages";
    int rules = 0, rows = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (std::size_t n = 0; n < pages[p].size(); ++n) {
            const DraftLine& l = pages[p][n];
            const std::string where = "page " + std::to_string(p + 1) + " line " + std::to_string(n + 1) + ": "
                                      + l.ink.toStdString();
            EXPECT_TRUE(l.overstruck.isEmpty()) << where;
            // a rule is a line of its own
            if (l.ink.contains("----------")) {
                ++rules;
                EXPECT_TRUE(l.ink.trimmed().count('-') == l.ink.trimmed().size()) << where;
            }
            if (l.ink.contains("SB-1"))
                ++rows;
        }
    }
    EXPECT_EQ(rows, 150);
    EXPECT_GE(rules, int(pages.size()) - 1) << "each page's header has its rule";
}

TEST_F(SampleReport, PreviewShowsPageOneWhileTheRunGoesOn)
{
    for (int i = 0; i < 200; ++i)
        report->db.execute("INSERT INTO Acc VALUES ('SB', 'Agent C', ?, 'Name', 10)", dao::opt::None,
                           {"SB-" + std::to_string(1000 + i)});
    report->oRptPrintParams()->bPrintToScreen = true;
    bool checked = false;
    report->onNewPage = [&](int n) {
        if (n != 3)
            return;
        frmRptPreview* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmRptPreview*>(w))
                window = p;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ShownPage(), 1);
        const QImage& pic = window->Screen()->picFront();
        ASSERT_FALSE(pic.isNull());
        // Something of page 1 is drawn already: not every pixel is white.
        bool inked = false;
        for (int y = 0; y < pic.height() && !inked; y += 2)
            for (int x = 0; x < pic.width() && !inked; x += 2)
                inked = pic.pixelColor(x, y).lightness() < 128;
        EXPECT_TRUE(inked);
        checked = true;
    };
    main->RptPrintOpen()->PrintIt(report, true);
    EXPECT_TRUE(checked);
    ASSERT_TRUE(report->pages);
    EXPECT_GE(report->pages->Count(), 4);
    EXPECT_TRUE(report->pages->Complete());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmRptPreview*>(w))
            p->close();
    QCoreApplication::processEvents();
}

TEST_F(SampleReport, AbortInThePreviewStopsTheRun)
{
    for (int i = 0; i < 200; ++i)
        report->db.execute("INSERT INTO Acc VALUES ('SB', 'Agent C', ?, 'Name', 10)", dao::opt::None,
                           {"SB-" + std::to_string(1000 + i)});
    report->oRptPrintParams()->bPrintToScreen = true;
    int lastPage = 0;
    report->onNewPage = [&](int n) {
        lastPage = n;
        if (n != 2)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmRptPreview*>(w))
                emit p->Screen()->Aborted();  // the preview's Abort
    };
    main->RptPrintOpen()->PrintIt(report, true);
    EXPECT_EQ(lastPage, 2);
    ASSERT_TRUE(report->pages);
    EXPECT_TRUE(report->pages->Killed());
    EXPECT_LT(report->balances, 100);
    QCoreApplication::processEvents();
}

namespace {

// Pages of a PDF file as pdfinfo counts them; 0 when it cannot tell.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000))
        return 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Per page of a PDF, the top (points from the top of the sheet) of the first
// occurrence of a word; -1 for a page without it.
std::vector<double> wordTops(const QString& pdf, const QString& word)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    std::vector<double> tops;
    const QRegularExpression wordLine(QStringLiteral("yMin=\"([0-9.]+)\".*>([^<]*)</word>"));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (line.contains(QStringLiteral("<page ")))
            tops.push_back(-1);
        const auto m = wordLine.match(line);
        if (m.hasMatch() && !tops.empty() && tops.back() < 0 && m.captured(2) == word)
            tops.back() = m.captured(1).toDouble();
    }
    return tops;
}

// The rich-text file as LibreOffice lays it out, converted to a PDF next to
// it; empty when the conversion failed.
QString wordProcessorPdf(const QString& soffice, const QString& rtf, const QString& work)
{
    QDir(work).mkpath(QStringLiteral("profile"));
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + work + QStringLiteral("/profile"),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                      QStringLiteral("--outdir"), work, rtf});
    if (!p.waitForFinished(180000))
        return {};
    const QString pdf = QDir(work).filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
    return QFile::exists(pdf) ? pdf : QString();
}

}  // namespace

// The sample laid out on a landscape sheet, its balances and page numbers
// reaching the sheet's right edge as the wide landscape lists do.
struct LandscapeSample : SampleReport {
    std::string definitions() const override
    {
        std::string text = SampleReport::definitions();
        auto replace = [&](const std::string& from, const std::string& to) {
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        };
        replace("PaperSize_Code = 9", "PaperSize_Code = 9\nRpt_LandScape = True");
        replace("| 7920     |", "| 13958    |");  // 13958 + 2880: the sheet's 16838
        replace("Fld_XPos = 8640", "Fld_XPos = 14678");
        return text;
    }
};

// The sample with an agent header item no class answers beside its own.
struct SampleWithAStrayItem : SampleReport {
    std::string definitions() const override
    {
        std::string text = SampleReport::definitions();
        const std::string agent = "8      | rptFIELD | 1440     | 0        | 6480     | 300      | AGENT        |";
        const std::size_t at = text.find(agent);
        if (at != std::string::npos)
            text.insert(at, "8      | rptUDF   | 8000     | 0        | 2000     | 300      | AGENT_PHONE  |"
                            "             | True          | 1             | 0             | Times New Roman | 10 "
                            "       | False     | -1\n");
        return text;
    }
};

// An item of the layout that the report class does not answer prints blank,
// and the run notes it: what joins layouts to their classes is checked.
TEST_F(SampleWithAStrayItem, TheRunNotesAnItemNoClassAnswers)
{
    report->oRptPrintParams()->bPrintToScreen = true;
    main->RptPrintOpen()->PrintIt(report, true);
    ASSERT_TRUE(report->pages);
    EXPECT_EQ(report->unanswered, (std::set<std::string>{"AGENT_PHONE"}));
    bool agentShown = false;
    for (const QStringList& page : pageTexts(*report->pages))
        agentShown = agentShown || page.contains(QStringLiteral("Agent A"));
    EXPECT_TRUE(agentShown) << "the items beside it print as ever";
}

// A word of a PDF as pdftotext -bbox places it, with its sheet (points).
struct PdfWord {
    int page = 0;
    double sheetW = 0, sheetH = 0;
    double xMax = 0, yMax = 0;
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QRegularExpression pageLine(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpression wordLine(
        QStringLiteral("xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    int page = 0;
    double w = 0, h = 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (const auto m = pageLine.match(line); m.hasMatch()) {
            ++page;
            w = m.captured(1).toDouble();
            h = m.captured(2).toDouble();
        }
        if (const auto m = wordLine.match(line); m.hasMatch())
            out.push_back({page, w, h, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

// Every word stands inside the sheet's printable area (a quarter inch in
// from each edge), the page numbers at its foot; the right-most word of
// each page reaches at least `rightAtLeast` points.
void expectOnTheSheet(const QString& pdf, bool landscape, double rightAtLeast)
{
    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty()) << pdf.toStdString();
    std::vector<double> right, foot;
    for (const PdfWord& w : words) {
        SCOPED_TRACE(w.text.toStdString() + " on page " + std::to_string(w.page));
        EXPECT_EQ(w.sheetW > w.sheetH, landscape);
        EXPECT_LE(w.xMax, w.sheetW - 18 + 0.5);
        EXPECT_LE(w.yMax, w.sheetH - 18 + 0.5);
        if (std::size_t(w.page) > right.size()) {
            right.resize(w.page, 0);
            foot.resize(w.page, 0);
        }
        right[w.page - 1] = std::max(right[w.page - 1], w.xMax);
        if (w.text == QStringLiteral("Page"))
            foot[w.page - 1] = w.yMax;
    }
    for (std::size_t i = 0; i < right.size(); ++i) {
        EXPECT_GE(right[i], rightAtLeast) << "page " << i + 1;
        // the last page's footer follows the report's end
        if (i + 1 < right.size()) {
            EXPECT_GT(foot[i], words.front().sheetH - 80) << "page " << i + 1 << ": its footer at the foot";
        }
    }
}

// A word processor opens the rich-text file with the pages the program
// prints: same paper, every page on one sheet, no sheet left over, nothing
// past the printable area in either.
void richTextOpensWithThePrintedPages(SampleReport& t, bool landscape, double rightAtLeast)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdfinfo is not installed: the rich-text file's pages are not checked";
    for (int i = 0; i < 150; ++i)
        t.report->db.execute("INSERT INTO Acc VALUES ('SB', 'Agent C', ?, 'Name of the holder', 10)",
                             dao::opt::None, {"SB-" + std::to_string(1000 + i)});
    QDir out(t.dir.filePath("both"));
    out.mkpath(".");
    deviceSettings().pdfFolder = out.absolutePath();
    t.printer->current = "PDF";
    t.main->RptPrintOpen()->PrintIt(t.report, true);
    deviceSettings().pdfFolder.clear();
    const QStringList pdfs = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString printedPdf = out.filePath(pdfs.front());
    const int printed = pdfPages(printedPdf);
    ASSERT_GE(printed, 3) << "the report runs over several pages";
    {
        SCOPED_TRACE("printed");
        expectOnTheSheet(printedPdf, landscape, rightAtLeast);
    }

    t.report->oRptPrintParams()->bPrintToFile = true;
    t.report->oRptPrintParams()->sPrintFileName = out.filePath("accounts.rtf").toStdString();
    t.main->RptPrintOpen()->PrintIt(t.report, true);
    const QString converted = wordProcessorPdf(soffice, out.filePath("accounts.rtf"), t.dir.filePath("lo"));
    ASSERT_FALSE(converted.isEmpty()) << "LibreOffice did not convert the file";
    EXPECT_EQ(pdfPages(converted), printed);
    {
        SCOPED_TRACE("opened in the word processor");
        expectOnTheSheet(converted, landscape, rightAtLeast - 12);
    }
    // and each page's footer is at the foot of its own sheet, where the
    // program prints it
    const std::vector<double> feet = wordTops(printedPdf, QStringLiteral("Page"));
    const std::vector<double> opened = wordTops(converted, QStringLiteral("Page"));
    ASSERT_EQ(feet.size(), std::size_t(printed));
    ASSERT_EQ(opened.size(), feet.size());
    for (std::size_t i = 0; i < feet.size(); ++i) {
        if (i + 1 < feet.size()) {
            EXPECT_GT(feet[i], 300.0) << "page " << i + 1;
        }
        EXPECT_NEAR(opened[i], feet[i], 3.0) << "page " << i + 1;
    }
}

TEST_F(SampleReport, RichTextFileOpensWithThePrintedPages)
{
    // the balances end 10800 twips into the layout's sheet: 18 pt and
    // 540 pt at the fit of 11186 / 11906, about 525 pt
    richTextOpensWithThePrintedPages(*this, false, 515);
}

TEST_F(LandscapeSample, RichTextFileOpensWithThePrintedPages)
{
    // the balances end at the layout's sheet edge, 16838 twips: at the fit
    // the sheet's height sets (11186 / 11906) that is 791.0 pt from the
    // printable corner, 809.0 pt, inside the printable 823.9
    richTextOpensWithThePrintedPages(*this, true, 800);
}
