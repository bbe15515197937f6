// The export devices: a small two-page report written as HTML and as a
// spreadsheet file, each read back.
#include "resident_memory.h"
#include <testsupport/qtapp.h>

#include <quillon/device_export.h>
#include <quillon/device_pdf.h>
#include <quillon/device_text.h>

#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace quillon;

namespace {

struct ExportTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { kd::test::ensureApp(); }

    static void print(OutputDevice& d, float x, float y, const QString& text)
    {
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.TextHeight(u'`' + text);
    }
    // An amount as the layout places it: its right edge at `right`.
    static void printRight(OutputDevice& d, float right, float y, const QString& text)
    {
        print(d, right - d.TextWidth(text), y, text);
    }
    // Deposits of June: a title, a heading, two rows with a place and an
    // amount, a rule; the total on page 2.
    static void printDeposits(OutputDevice& d)
    {
        d.SetWidth(11906);
        d.SetHeight(16838);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 14.0f, true});
        print(d, 2000, 0, QStringLiteral("Deposits of June"));
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        print(d, 500, 600, QStringLiteral("Name"));
        print(d, 5000, 600, QStringLiteral("Amount"));
        d.Line(linekind::Line, 500, 850, 6000, 0, 0);
        print(d, 500, 900, QStringLiteral("Anil Kapoor"));
        print(d, 3000, 900, QStringLiteral("Kanpur, UP"));
        printRight(d, 6500, 900, QStringLiteral("1,234.50"));
        print(d, 500, 1200, QStringLiteral("Zeba & <Khan>"));
        print(d, 3000, 1200, QStringLiteral("=SUM(A1)"));
        printRight(d, 6500, 1200, QStringLiteral("12,34,567.00"));
        d.Line(linekind::Box, 400, 500, 6200, 1000, 0x0000FF);
        d.NewPage();
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f, true});
        print(d, 500, 300, QStringLiteral("Total"));
        printRight(d, 6500, 300, QStringLiteral("12,35,801.50"));
        d.EndDoc();
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

// A statement with the headings at their fields' left and the amounts at
// their right, a name in Hindi, dates, a negative lakh and a crore.
static void printStatement(OutputDevice& d)
{
    d.SetWidth(11906);
    d.SetHeight(16838);
    d.SetFont(DeviceFont{QStringLiteral("Arial"), 14.0f, true});
    ExportTest::print(d, 2000, 0, QStringLiteral("Deposits of June"));
    d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
    ExportTest::print(d, 500, 600, QStringLiteral("Name"));
    ExportTest::print(d, 3500, 600, QStringLiteral("Paid on"));
    ExportTest::print(d, 5000, 600, QStringLiteral("Amount"));
    ExportTest::print(d, 500, 900, QString::fromUtf8("सीता देवी"));
    ExportTest::print(d, 3500, 900, QStringLiteral("15/06/2026"));
    ExportTest::printRight(d, 6500, 900, QStringLiteral("1,234.50"));
    ExportTest::print(d, 500, 1200, QStringLiteral("=SUM(A1)"));
    ExportTest::print(d, 3500, 1200, QStringLiteral("01/07/2026"));
    ExportTest::printRight(d, 6500, 1200, QStringLiteral("12,34,567.00"));
    ExportTest::print(d, 500, 1500, QStringLiteral("Refund"));
    ExportTest::print(d, 3500, 1500, QStringLiteral("31/12/2026"));
    ExportTest::printRight(d, 6500, 1500, QStringLiteral("-2,50,000.00"));
    d.NewPage();
    d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f, true});
    ExportTest::print(d, 500, 300, QStringLiteral("Total"));
    ExportTest::printRight(d, 6500, 300, QStringLiteral("1,23,45,801.50"));
    d.EndDoc();
}

// The workbook as LibreOffice reads it: each heading over its values (the
// amounts' heading stands left of them, they hold their right edge), the
// amounts numbers grouped in lakhs and crores by the cells' format, the
// dates dates, a text that looks like a formula a text.
TEST_F(ExportTest, TheWorkbookPutsHeadingsOverTheirValuesAmountsAsNumbersAndDatesAsDates)
{
    if (!kd::reporttest::haveProgram("soffice"))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString path = dir.filePath(QStringLiteral("deposits.xlsx"));
    {
        clsRptSheetFile d(path);
        printStatement(d);
    }
    ASSERT_TRUE(bytes(path).startsWith("PK")) << "a zipped workbook";
    using Cells = kd::reporttest::SheetCells;
    EXPECT_EQ(kd::reporttest::workbookCells(path.toStdString(), true),
              (Cells{{"", "Deposits of June"},
                     {"Name", "", "Paid on", "Amount"},
                     {"सीता देवी", "", "15/06/2026", "1,234.50"},
                     {"=SUM(A1)", "", "01/07/2026", "12,34,567.00"},
                     {"Refund", "", "31/12/2026", "-2,50,000.00"},
                     {"Total", "", "", "1,23,45,801.50"}}));
    const Cells values = kd::reporttest::workbookCells(path.toStdString(), false);
    ASSERT_EQ(values.size(), 6u);
    ASSERT_EQ(values[2].size(), 4u);
    EXPECT_EQ(values[2][3], "1234.5");
    EXPECT_EQ(values[3][3], "1234567");
    EXPECT_EQ(values[4][3], "-250000");
    EXPECT_EQ(values[5][3], "12345801.5");
    EXPECT_EQ(values[3][0], "=SUM(A1)");
    // A date's value is written the locale's way, not as the text printed.
    EXPECT_NE(values[2][2], "15/06/2026");
    EXPECT_TRUE(values[2][2].find("2026") != std::string::npos) << values[2][2];
}

// The cells as the sheet gathers them, without LibreOffice: a page's lines
// in order and the pages one after another.
TEST_F(ExportTest, TheSheetsRowsAreThePrintedLinesPageAfterPage)
{
    clsRptSheetFile d(dir.filePath(QStringLiteral("rows.xlsx")));
    printStatement(d);
    const std::vector<std::vector<QString>> rows = d.rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], (std::vector<QString>{"Name", "", "Paid on", "Amount"}));
    EXPECT_EQ(rows[5], (std::vector<QString>{"Total", "", "", "1,23,45,801.50"}));
}

TEST_F(ExportTest, TheHtmlKeepsEachPageWithItsTextsWhereTheyPrint)
{
    const QString path = dir.filePath(QStringLiteral("deposits.html"));
    {
        clsRptHtmlFile d(path);
        d.SetDocumentName(QStringLiteral("Deposits & Co"));
        printDeposits(d);
    }
    const QString html = QString::fromUtf8(bytes(path));
    ASSERT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QLatin1String("<title>Deposits &amp; Co</title>")));
    EXPECT_EQ(html.count(QLatin1String("<div class=\"page\" style=\"width:595.30pt;height:841.90pt\">")), 2);

    // Each text at its place from the printable corner (360 twips in), in points.
    struct Placed {
        int page;
        std::string left, top, text;
        bool right;
    };
    std::vector<Placed> placed;
    int page = 0;
    static const QRegularExpression span(QStringLiteral("<div class=\"page\"|<span style=\"left:([0-9.]+)pt;top:([0-9.]+)pt;"
                                                        "([^\"]*)\">([^<]*)</span>"));
    for (auto m = span.globalMatch(html); m.hasNext();) {
        const auto one = m.next();
        if (one.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        placed.push_back({page, one.captured(1).toStdString(), one.captured(2).toStdString(),
                          one.captured(4).toStdString(), one.captured(3).contains(QLatin1String("text-align:right"))});
    }
    ASSERT_EQ(placed.size(), 11u);
    EXPECT_EQ(placed[3].text, "Anil Kapoor");
    // The page fitted into the printable area as on paper: 11186 / 11906
    // twips (0.939526) of the width, from the corner 360 twips in.
    EXPECT_EQ(placed[3].left, "41.49");  // (360 + 500 x 0.939526) / 20
    EXPECT_EQ(placed[3].top, "60.28");   // (360 + 900 x 0.939526) / 20
    EXPECT_FALSE(placed[3].right);
    EXPECT_EQ(placed[6].text, "Zeba &amp; &lt;Khan&gt;");
    EXPECT_EQ(placed[10].page, 2);
    EXPECT_EQ(placed[10].text, "12,35,801.50");
    EXPECT_TRUE(placed[10].right) << "an amount holds its right edge";
    // Rules in the layout's points, in a group moved and fitted alike.
    EXPECT_TRUE(html.contains(QLatin1String("<g transform=\"translate(18 18) scale(0.939526)\">"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<line x1=\"25\" y1=\"42.5\" x2=\"325\" y2=\"42.5\" stroke=\"#000000\"")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<rect x=\"20\" y=\"25\" width=\"310\" height=\"50\" fill=\"none\" "
                                            "stroke=\"#ff0000\"")));

    // A browser's reading of it: every text there, in order.
    QTextDocument doc;
    doc.setHtml(html);
    const QString plain = doc.toPlainText();
    QString last;
    qsizetype at = 0;
    for (const char* t : {"Deposits of June", "Name", "Amount", "Anil Kapoor", "Kanpur, UP", "1,234.50",
                          "Zeba & <Khan>", "=SUM(A1)", "12,34,567.00", "Total", "12,35,801.50"}) {
        const qsizetype found = plain.indexOf(QString::fromUtf8(t), at);
        ASSERT_GE(found, 0) << t << " after " << last.toStdString() << " in " << plain.toStdString();
        at = found;
        last = QString::fromUtf8(t);
    }
}

// Printed from a browser, the page is the report as its PDF has it: as
// many pages, each with its words in the same order.
TEST_F(ExportTest, TheHtmlPrintedFromABrowserHasThePdfsPagesAndWords)
{
    if (!kd::reporttest::haveProgram("chromium"))
        GTEST_SKIP() << "Chromium is not installed";
    const QString html = dir.filePath(QStringLiteral("deposits.html"));
    const QString pdf = dir.filePath(QStringLiteral("deposits.pdf"));
    const QString browser = dir.filePath(QStringLiteral("browser.pdf"));
    {
        clsRptHtmlFile d(html);
        printDeposits(d);
    }
    {
        PdfWriterDevice d(pdf);
        printDeposits(d);
    }
    ASSERT_TRUE(kd::reporttest::browserPrintToPdf(html.toStdString(), browser.toStdString()));
    kd::reporttest::keepPdf(browser.toStdString(), "export_html_in_browser");
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf.toStdString()), 2);
    EXPECT_EQ(kd::reporttest::pdfPageCount(browser.toStdString()), 2);
    const std::vector<std::string> printed = kd::reporttest::pdfPageWords(pdf.toStdString());
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1], "Total 12,35,801.50");
    EXPECT_EQ(kd::reporttest::pdfPageWords(browser.toStdString()), printed);
}

// A landscape report's HTML has landscape pages, each page its own sheet of
// the paper, and a browser prints it so.
TEST_F(ExportTest, TheHtmlOfALandscapeReportHasLandscapePages)
{
    const QString html = dir.filePath(QStringLiteral("wide.html"));
    {
        clsRptHtmlFile d(html);
        d.SetWidth(16838);
        d.SetHeight(11906);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        print(d, 500, 300, QStringLiteral("Investment detail"));
        d.NewPage();
        print(d, 500, 300, QStringLiteral("Page two"));
        d.EndDoc();
    }
    const QString page = QString::fromUtf8(bytes(html));
    EXPECT_TRUE(page.contains(QLatin1String("@page{size:841.90pt 595.30pt;margin:0}")));
    EXPECT_EQ(page.count(QLatin1String("<div class=\"page\" style=\"width:841.90pt;height:595.30pt\">")), 2);
    if (!kd::reporttest::haveProgram("chromium"))
        GTEST_SKIP() << "Chromium is not installed";
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    ASSERT_TRUE(kd::reporttest::browserPrintToPdf(html.toStdString(), pdf.toStdString()));
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf.toStdString()), 2);
    const QImage first = kd::reporttest::pdfPagePicture(pdf.toStdString(), 1, 72);
    ASSERT_FALSE(first.isNull());
    // A4 across: 842 by 595 points.
    EXPECT_NEAR(first.width(), 842, 2);
    EXPECT_NEAR(first.height(), 595, 2);
}

TEST_F(ExportTest, AStoppedRunKeepsThePagesPrintedSoFar)
{
    const QString path = dir.filePath(QStringLiteral("stopped.txt"));
    {
        clsRptTextFile d(path);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        print(d, 0, 0, QStringLiteral("First page"));
        d.NewPage();
        d.KillDoc();
    }
    EXPECT_EQ(bytes(path), QByteArray("First page\n"));
}

// A device let go before its document ended (a run that stopped on an
// error) still writes its own kind of file with the pages printed.
TEST_F(ExportTest, ADeviceLetGoBeforeItsEndWritesItsKindOfFile)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<clsRptExportDevice>(const QString&)> make;
        QByteArray begins;
    };
    const std::vector<Case> cases = {
        {"left.html", [](const QString& p) { return std::make_unique<clsRptHtmlFile>(p); }, "<!DOCTYPE html>"},
        {"left.txt", [](const QString& p) { return std::make_unique<clsRptTextFile>(p); }, "First page"},
        {"left.xlsx", [](const QString& p) { return std::make_unique<clsRptSheetFile>(p); }, "PK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        {
            const auto d = c.make(path);
            d->SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
            print(*d, 0, 0, QStringLiteral("First page"));
            d->NewPage();
            print(*d, 0, 0, QStringLiteral("Second page"));
        }
        const QByteArray file = bytes(path);
        EXPECT_TRUE(file.startsWith(c.begins)) << file.left(200).toStdString();
        if (!QByteArray(c.name).endsWith(".xlsx")) {
            EXPECT_TRUE(file.contains("First page"));
            EXPECT_TRUE(file.contains("Second page"));
        }
    }
}

// The text file: UTF-8, each printed line a line, texts at about their
// places in twelfths of an inch, never one over another, amounts by their
// right edge; a blank line between pages.
TEST_F(ExportTest, TheTextFileHoldsEveryWordOfALineInUtf8)
{
    const QString path = dir.filePath(QStringLiteral("letter.txt"));
    {
        clsRptTextFile d(path);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        // A date placed where the long line before it has not ended.
        print(d, 500, 0, QStringLiteral("Dear Bela, your instalments pending"));
        print(d, 2600, 0, QStringLiteral("31/12/2026"));
        print(d, 500, 300, QString::fromUtf8("सीता देवी"));
        printRight(d, 6500, 300, QStringLiteral("1,234.50"));
        print(d, 500, 900, QStringLiteral("Total"));
        d.NewPage();
        print(d, 0, 0, QStringLiteral("Page two"));
        d.EndDoc();
    }
    // 500 twips: column 4; the amount ends at 6500 / 120 = 54, 8 long: column 46.
    const QString want = QStringLiteral("    Dear Bela, your instalments pending 31/12/2026\n")
                         + QString::fromUtf8("    सीता देवी") + QString(33, u' ') + QStringLiteral("1,234.50\n")
                         + QStringLiteral("\n\n    Total\n\nPage two\n");
    EXPECT_EQ(QString::fromUtf8(bytes(path)).toStdString(), want.toStdString());
}

// A long report's workbook is not held in memory either: the lines wait in
// a file until the columns are known, and the rows go to the workbook as
// they are written. The process's peak memory stays where it was.
TEST_F(ExportTest, AWorkbookOfALongReportIsNotHeldInMemory)
{
    constexpr int kPages = 1000, kLines = 60;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    clsRptSheetFile d(path);
    d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
    residentBytes();
    if (!resetPeak())
        GTEST_SKIP() << "the peak memory cannot be reset here";
    const long before = peakBytes();
    for (int p = 1; p <= kPages; ++p) {
        if (p > 1)
            d.NewPage();
        for (int l = 0; l < kLines; ++l) {
            print(d, 500, float(l * 240), QStringLiteral("Depositor %1 of the agency's ledger").arg(p * 100 + l));
            printRight(d, 9000, float(l * 240), QStringLiteral("%1.00").arg(p * 100 + l));
        }
    }
    d.EndDoc();
    const long grew = peakBytes() - before;
    // 120,000 texts held until the end take well over 30 MB.
    EXPECT_LT(grew, 12L << 20) << "the peak grew " << grew << " bytes";
    const std::vector<std::vector<QString>> rows = d.rows();
    ASSERT_EQ(rows.size(), std::size_t(kPages * kLines));
    EXPECT_EQ(rows[0], (std::vector<QString>{"Depositor 100 of the agency's ledger", "100.00"}));
    EXPECT_EQ(rows[kPages * kLines - 1],
              (std::vector<QString>{"Depositor 100059 of the agency's ledger", "100059.00"}));
    EXPECT_TRUE(bytes(path).startsWith("PK"));
}

// A workbook gets the permissions any new file of the user's gets, as the
// HTML and text files beside it do, not those of the private file it was
// made in.
TEST_F(ExportTest, AWorkbookHasTheUsersUsualPermissions)
{
    const mode_t was = umask(022);
    const QString sheet = dir.filePath(QStringLiteral("shared.xlsx"));
    const QString text = dir.filePath(QStringLiteral("shared.txt"));
    {
        clsRptSheetFile d(sheet);
        printStatement(d);
    }
    {
        clsRptTextFile d(text);
        printStatement(d);
    }
    umask(was);
    const QFileDevice::Permissions got = QFile::permissions(sheet);
    EXPECT_TRUE(got.testFlag(QFileDevice::ReadOther)) << got.toInt();
    EXPECT_TRUE(got.testFlag(QFileDevice::ReadGroup)) << got.toInt();
    EXPECT_FALSE(got.testFlag(QFileDevice::WriteOther)) << got.toInt();
    EXPECT_EQ(got, QFile::permissions(text));
}

// A report longer than a sheet's rows goes on in a second sheet: no line is
// left out of the workbook.
TEST_F(ExportTest, AWorkbookLongerThanASheetGoesOnInTheNext)
{
    if (!kd::reporttest::haveProgram("unzip"))
        GTEST_SKIP() << "unzip is not installed";
    constexpr int kSheetRows = 1048576, kLines = kSheetRows + 2, kPerPage = 64;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    {
        clsRptSheetFile d(path);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        for (int l = 0; l < kLines; ++l) {
            if (l > 0 && l % kPerPage == 0)
                d.NewPage();
            print(d, 0, float(l % kPerPage * 240), QStringLiteral("Line %1").arg(l + 1));
        }
        d.EndDoc();
    }
    const auto member = [&](const char* name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        EXPECT_TRUE(unzip.waitForFinished(60000));
        return unzip.readAllStandardOutput();
    };
    const QByteArray book = member("xl/workbook.xml");
    EXPECT_EQ(book.count("<sheet "), 2) << book.toStdString();
    const QByteArray first = member("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(first.contains("<row r=\"1048576\"")) << "the first sheet is full";
    const QByteArray second = member("xl/worksheets/sheet2.xml");
    EXPECT_EQ(second.count("<row "), 2);
    // Its rows are the last two lines.
    EXPECT_TRUE(second.contains("<t>Line 1048577</t>")) << second.left(2000).toStdString();
    EXPECT_TRUE(second.contains("<t>Line 1048578</t>"));
    EXPECT_FALSE(first.contains("<t>Line 1048577</t>"));
}

// A long report's ended pages are not held until the end, in HTML or in
// text: the program's memory stays where it was while a file many times
// larger is written, and the file has every page in order.
TEST_F(ExportTest, ALongReportIsNotHeldInMemory)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<clsRptExportDevice>(const QString&)> make;
        // The file's pages, each its text.
        std::function<QStringList(const QString&)> pages;
    };
    const std::vector<Case> cases = {
        {"long.html", [](const QString& p) { return std::make_unique<clsRptHtmlFile>(p); },
         [](const QString& f) {
             QStringList pages = f.split(QStringLiteral("<div class=\"page\""));
             pages.removeFirst();
             return pages;
         }},
        {"long.txt", [](const QString& p) { return std::make_unique<clsRptTextFile>(p); },
         [](const QString& f) { return f.split(QStringLiteral("\n\n")); }},
    };
    const QString line = QStringLiteral("Ledger line %1 ").repeated(8);
    constexpr int kPages = 600, kLines = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        long grew = 0;
        {
            const auto d = c.make(path);
            d->SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
            long early = 0;
            for (int p = 1; p <= kPages; ++p) {
                for (int l = 0; l < kLines; ++l)
                    print(*d, 0, float(l * 240), line.arg(p * 100 + l));
                if (p == 20)
                    early = residentBytes();
                if (p < kPages)
                    d->NewPage();
            }
            grew = residentBytes() - early;
            d->EndDoc();
        }
        const QByteArray file = bytes(path);
        ASSERT_GT(file.size(), 4'000'000);
        EXPECT_LT(grew, file.size() / 4) << "grew " << grew << " bytes while writing " << file.size();
        const QStringList pages = c.pages(QString::fromUtf8(file));
        ASSERT_EQ(pages.size(), kPages);
        for (int p : {1, 300, kPages}) {
            const QString& page = pages.at(p - 1);
            EXPECT_TRUE(page.contains(QStringLiteral("Ledger line %1 ").arg(p * 100))) << p;
            EXPECT_TRUE(page.contains(QStringLiteral("Ledger line %1 ").arg(p * 100 + kLines - 1))) << p;
            EXPECT_FALSE(page.contains(QStringLiteral("Ledger line %1 ").arg((p + 1) * 100))) << p;
        }
    }
}

}  // namespace
