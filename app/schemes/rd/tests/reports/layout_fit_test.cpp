// The shipped RD layouts hold a large agency's figures: no two cells of a
// printed line run into each other, on the account list with crores in its
// rows and totals, and on every page kept as a golden file.
#include "holder_lists_fixture.h"

#include <rd/rpt_holder_lists.h>

#include <reporttest/golden_pages.h>

#include <quillon/device_pagestore.h>
#include <quillon/device_text.h>
#include <quillon/rpt_enums.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <testsupport/qtapp.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// The recorder places cells at 100 twips a character; the rows print in
// 8-point type whose figures are 80 twips wide, which is what a column has
// to hold. A right-aligned cell placed at 100 a character only starts
// further left, so the test stays on the strict side.
constexpr int kFitCharTwips = 80;

// Whether a cell of the pages prints `text` (its trailing blanks cut).
bool printsCell(const reporttest::PageLines& pages, const std::string& text)
{
    for (const auto& page : pages)
        for (const std::string& line : page) {
            const auto blank = line.find(' ');
            if (blank == std::string::npos) continue;
            std::string cell = line.substr(blank + 1);
            while (!cell.empty() && cell.back() == ' ') cell.pop_back();
            if (cell == text) return true;
        }
    return false;
}

TEST(LayoutFitCheck, TellsTouchingCellsFromSpacedOnes)
{
    struct Case {
        std::vector<std::string> page;
        bool overlaps;
    };
    const Case cases[] = {
        {{"720,0 24986", "1120,0 Vijay Yadav"}, true},             // 5 digits in 400 twips
        {{"720,0 24986", "1220,0 Vijay Yadav"}, false},
        {{"6120,0 2,59,90,200.00", "7220,0 1,55,94,120.00"}, true},  // 14 figures end at 7240
        {{"6120,0 2,59,90,200.00", "7260,0 1,55,94,120.00"}, false},
        {{"720,0 24986", "720,200 Vijay Yadav"}, false},            // different lines
        {{"720,0 24986", "1000,0 ", "1220,0 Vijay"}, false},        // a blank cell takes no room
        {{"1120,0 Vijay Yadav", "720,0 24986"}, true},              // drawn out of order
    };
    for (const Case& c : cases)
        EXPECT_EQ(!reporttest::firstCrowding({c.page}, kFitCharTwips).empty(), c.overlaps)
            << c.page.front() << " | " << c.page.back();
}

// A preview's pages hold texts placed with the real fonts: each is as wide
// and as high as its own font measures it.
TEST(LayoutFitCheck, TellsCoveringTextsOfARecordedPage)
{
    kd::test::ensureApp();
    const quillon::DeviceFont body{QStringLiteral("Arial"), 8.0f};
    const quillon::DeviceFont heading{QStringLiteral("Arial"), 14.0f, true};
    const float dateWidth = quillon::measureTextWidth(body, QStringLiteral("Date :"));
    const float bodyHeight = quillon::measureTextHeight(body, QStringLiteral("Date :"));
    ASSERT_GT(dateWidth, 200.0f);
    ASSERT_GT(bodyHeight, 100.0f);
    struct Text {
        float x, y;
        const quillon::DeviceFont* font;
        const char* text;
    };
    struct Case {
        std::vector<Text> texts;
        bool covers;
    };
    const Case cases[] = {
        {{{9000, 0, &body, "Date :"}, {9000 + dateWidth, 0, &body, "15/12/2026"}}, false},  // touching
        {{{9000, 0, &body, "Date :"}, {9000 + dateWidth - 30, 0, &body, "15/12/2026"}}, true},
        {{{720, 1740, &body, "Arun Kulkarni"}, {720, 1740 + bodyHeight, &body, "Vijay"}}, false},  // next row
        {{{720, 1740, &body, "Arun Kulkarni"}, {720, 1740 + bodyHeight - 40, &body, "Vijay"}}, true},
        // A 14-point heading reaches into the row an 8-point height below it.
        {{{720, 0, &heading, "Account List"}, {720, bodyHeight, &body, "Vijay"}}, true},
        {{{720, 0, &body, "Date :"}, {1000, 0, &body, "   "}}, false},  // a blank text takes no room
        {{{720, 0, &body, "Total"}}, false},
    };
    for (const Case& c : cases) {
        quillon::clsRptPages pages;  // starts with a page
        pages.AddPage();             // the texts on the second
        for (const Text& t : c.texts) {
            quillon::RecordedItem item;
            item.ShapeXPos = t.x;
            item.ShapeYPos = t.y;
            item.font = static_cast<std::int16_t>(pages.internFont(*t.font));
            pages.Current().addText(item, QStringLiteral("`") + QString::fromLatin1(t.text));
        }
        const std::string found = reporttest::firstOverlap(pages);
        EXPECT_EQ(!found.empty(), c.covers) << c.texts.front().text << " | " << c.texts.back().text << ": " << found;
        if (c.covers) { EXPECT_EQ(found.rfind("page 2: ", 0), 0u) << found; }
    }
}

class LargeAccountListTest : public HolderListsTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 5, 20, 10, 0, 0)};

    void SetUp() override
    {
        HolderListsTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(40, "Lakshminarayan Venkataraghavan");
        addClient(41, "Bhagyalakshmi Ramachandrappa");
        account(40, 40, 500, ymd(2023, 1, 10), "9876543210");
        account(41, 41, 500, ymd(2023, 2, 10), "9876543211");
        gdbPos.execute("UPDATE RD_Main SET Card_No = ?, Deno_Amt = ?, Mat_Amt = ?, Mat_Date = ? WHERE RD_IdNo = 40",
                       dao::opt::None, {"C98765432", 99999999, 99999999.99, ymd(2028, 1, 9)});
        gdbPos.execute("UPDATE RD_Main SET Card_No = ?, Deno_Amt = ?, Mat_Amt = ?, Mat_Date = ? WHERE RD_IdNo = 41",
                       dao::opt::None, {"C98765433", 88888888, 99999999.99, ymd(2028, 2, 9)});
        tran(4001, 40, ymd(2023, 2, 10), 99999499, 1, 0, 0, 0, false);
    }
};

TEST_F(LargeAccountListTest, CroresInRowsAndTotalsPrintInFullWithoutTouching)
{
    auto report = std::make_shared<clsPrRDAccount>();
    report->iGrpOrder = 4;
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPages(layouts, report);
    ASSERT_FALSE(pages.empty());
    for (const char* text : {"Lakshminarayan Venkataraghavan", "9876543210", "C98765432", "9,99,99,999.99",
                             "9,99,99,999.00", "8,88,88,888.00", "19,99,99,999.98", "18,88,88,887.00"})
        EXPECT_TRUE(printsCell(pages, text)) << text << "\n" << reporttest::goldenText(pages);
    EXPECT_EQ(reporttest::firstCrowding(pages, kFitCharTwips), "") << reporttest::goldenText(pages);

    // The same rows through the engine's PDF output, kept to be looked at.
    int made = 0;
    const std::string pdf =
        reporttest::printToPdf(layouts, report, layouts.folder() + "/pdf", "rd_account_list_large", &made);
    ASSERT_FALSE(pdf.empty());
    EXPECT_GE(reporttest::pdfPageCount(pdf), 1);
    // The pages the device counted as it made them are the file's.
    EXPECT_EQ(made, reporttest::pdfPageCount(pdf));
}

// Every golden page of the RD reports: a layout whose columns run into each
// other on the small fixtures' figures fails here by name.
TEST(GoldenPagesFit, NoCellsOfALineTouch)
{
    const QDir dir(QStringLiteral(KD_RD_REPORT_GOLDEN_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        ASSERT_TRUE(QFile(dir.filePath(name)).open(QIODevice::ReadOnly)) << name.toStdString();
        const reporttest::PageLines pages = reporttest::readGoldenPages(dir.filePath(name).toStdString());
        EXPECT_EQ(reporttest::firstCrowding(pages, kFitCharTwips), "") << name.toStdString();
    }
}

// Every scheme's golden pages, the long lists among them: no printed text
// covers another, on its own line (a heading running into the next column's)
// or on a line above or below (a page footer drawn into the last row).
TEST(GoldenPagesFit, NoTextsOverlapOnAnySchemesPages)
{
    QDir schemes(QStringLiteral(KD_RD_REPORT_GOLDEN_DIR));
    ASSERT_TRUE(schemes.cd(QStringLiteral("../../../..")));
    int files = 0;
    for (const QString& scheme : schemes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(schemes.filePath(scheme + QStringLiteral("/tests/reports/golden")));
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            ++files;
            const reporttest::PageLines pages = reporttest::readGoldenPages(dir.filePath(name).toStdString());
            EXPECT_EQ(reporttest::firstOverlap(pages, kFitCharTwips, 200), "") << scheme.toStdString() << "/"
                                                                              << name.toStdString();
        }
    }
    EXPECT_GT(files, 100);
}

// The account list's extension years and status, captions and rows, each
// sit inside one column of the captions' first line and clear of the rule
// over the running totals: a status begun above that rule and run past its
// end printed struck through.
TEST(AccountListLayout, ExtAndStatusSitInsideOneColumnClearOfTheTotalsRule)
{
    reporttest::ReportLayouts layouts;
    struct Cell {
        int sec, type, x, y, len;
        std::string text;
    };
    std::vector<Cell> cells;
    dao::Recordset r = layouts.main()->oReportDb().openRecordset(
        "SELECT Sec_ID, Fld_Type, Fld_XPos, Fld_YPos, Fld_XLen, Fld_Text FROM RptFields "
        "WHERE Rpt_ID = 1152 AND Rpt_UserID = 1",
        dao::RecordsetType::Snapshot);
    for (; !r.eof(); r.moveNext())
        cells.push_back({int(r.value("Sec_ID").toLong()), int(r.value("Fld_Type").toLong()),
                         int(r.value("Fld_XPos").toLong()), int(r.value("Fld_YPos").toLong()),
                         int(r.value("Fld_XLen").toLong()), r.value("Fld_Text").toString()});
    r.close();

    std::vector<const Cell*> columns;
    const Cell* rule = nullptr;
    for (const Cell& c : cells) {
        if (c.sec == 2 && c.type == quillon::rptTEXT && c.y == 60) columns.push_back(&c);
        if (c.sec == 7 && c.type == quillon::rptLINE) rule = &c;
    }
    ASSERT_EQ(columns.size(), 9u);  // Sr. to Balance
    ASSERT_NE(rule, nullptr);

    int seen = 0;
    for (const Cell& c : cells) {
        const bool caption = c.sec == 2 && (c.text == "Ext" || c.text == "Status");
        const bool row = c.sec == 3 && (c.text == "NO_EXTN" || c.text == "STATUS");
        if (!caption && !row) continue;
        ++seen;
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x) + " width " + std::to_string(c.len));
        bool inOne = false;
        for (const Cell* col : columns) inOne = inOne || (col->x <= c.x && c.x + c.len <= col->x + col->len);
        EXPECT_TRUE(inOne);
        EXPECT_TRUE(c.x + c.len <= rule->x || c.x >= rule->x + rule->len)
            << "the rule runs " << rule->x << " to " << rule->x + rule->len;
    }
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
