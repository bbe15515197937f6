// The shipped RD layouts hold a large agency's figures: no two cells of a
// printed line run into each other, on the account list with crores in its
// rows and totals, and on every page kept as a golden file.
#include "holder_lists_fixture.h"

#include <rd/rpt_holder_lists.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kd::rd::testing {
namespace {

// The recorder places cells at 100 twips a character; the rows print in
// 8-point type whose figures are 80 twips wide, which is what a column has
// to hold. A right-aligned cell placed at 100 a character only starts
// further left, so the test stays on the strict side.
constexpr int kFitCharTwips = 80;

struct FitCell {
    int x = 0, y = 0;
    QString text;
};

// "x,y text" lines of one page, blank cells left out.
std::vector<FitCell> fitCells(const std::vector<std::string>& page)
{
    std::vector<FitCell> cells;
    for (const std::string& line : page) {
        const QString l = QString::fromStdString(line);
        const qsizetype space = l.indexOf(u' ');
        const QString pos = space < 0 ? l : l.left(space);
        FitCell c;
        c.x = pos.section(u',', 0, 0).toInt();
        c.y = pos.section(u',', 1, 1).toInt();
        c.text = space < 0 ? QString() : l.mid(space + 1);
        while (c.text.endsWith(u' ')) c.text.chop(1);
        if (!c.text.trimmed().isEmpty()) cells.push_back(c);
    }
    return cells;
}

// The first pair of cells of a line that touch, "" when none does.
std::string firstOverlap(const reporttest::PageLines& pages)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::map<int, std::vector<FitCell>> lines;
        for (const FitCell& c : fitCells(pages[p])) lines[c.y].push_back(c);
        for (auto& [y, cells] : lines) {
            std::sort(cells.begin(), cells.end(), [](const FitCell& a, const FitCell& b) { return a.x < b.x; });
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const FitCell& a = cells[i - 1];
                const FitCell& b = cells[i];
                if (a.x + kFitCharTwips * int(a.text.size()) >= b.x)
                    return "page " + std::to_string(p + 1) + " line " + std::to_string(y) + ": \"" +
                           a.text.toStdString() + "\" at " + std::to_string(a.x) + " runs into \"" +
                           b.text.toStdString() + "\" at " + std::to_string(b.x);
            }
        }
    }
    return {};
}

bool printsCell(const reporttest::PageLines& pages, const std::string& text)
{
    for (const auto& page : pages)
        for (const FitCell& c : fitCells(page))
            if (c.text.toStdString() == text) return true;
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
        EXPECT_EQ(!firstOverlap({c.page}).empty(), c.overlaps) << c.page.front() << " | " << c.page.back();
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
    EXPECT_EQ(firstOverlap(pages), "") << reporttest::goldenText(pages);

    // The same rows through the engine's PDF output, kept to be looked at.
    const std::string pdf =
        reporttest::printToPdf(layouts, report, layouts.folder() + "/pdf", "rd_account_list_large");
    ASSERT_FALSE(pdf.empty());
    EXPECT_GE(reporttest::pdfPageCount(pdf), 1);
}

// Every golden page of the RD reports: a layout whose columns run into each
// other on the small fixtures' figures fails here by name.
TEST(GoldenPagesFit, NoCellsOfALineTouch)
{
    const QDir dir(QStringLiteral(KD_RD_REPORT_GOLDEN_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
        reporttest::PageLines pages;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String("=== page"))) pages.emplace_back();
            else if (!line.isEmpty() && !pages.empty()) pages.back().push_back(line.toStdString());
        }
        EXPECT_EQ(firstOverlap(pages), "") << name.toStdString();
    }
}

}  // namespace
}  // namespace kd::rd::testing
