// The holder list and ledger layouts: they offer the designer what their
// classes answer and place nothing that would print blank; on paper no two
// cells of a printed line run into each other and none runs past the
// printable width of the A4 page, on their golden pages and on a large
// agency's figures (long names, crores).

#include "mis_report_fixture.h"

#include <mis/rpt_holder_list.h>
#include <mis/rpt_ledger.h>

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

// The recorder places cells at 100 twips a character; the rows print in
// 8-point type whose figures are 80 twips wide, which is what a cell has to hold.
constexpr int kFitCharTwips = 80;
// A4 portrait is 11,906 twips wide; the printer stops a quarter inch short of the edge.
constexpr int kFitRightEdge = 11906 - 720;

class MisListLayoutFitTest : public MisReportTest {};

TEST_F(MisListLayoutFitTest, TheLayoutsListExactlyWhatTheirClassesAnswer)
{
    expectLayoutListsWhatTheClassAnswers(clsPrMISAcnt(), 1351);
    expectLayoutListsWhatTheClassAnswers(clsPrMISLedger(), 1353);
}

TEST_F(MisListLayoutFitTest, NoCellsOfTheirGoldenLinesTouchOrRunOffThePage)
{
    const QDir dir(QStringLiteral(KD_MIS_REPORT_GOLDEN_DIR));
    const QStringList files =
        dir.entryList({QStringLiteral("mis_holder_list_*.txt"), QStringLiteral("mis_ledger_*.txt")}, QDir::Files);
    ASSERT_EQ(files.size(), 5);
    for (const QString& file : files) {
        const auto pages = kd::reporttest::readGoldenPages(dir.filePath(file).toStdString());
        ASSERT_FALSE(pages.empty()) << file.toStdString();
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, kFitCharTwips, kFitRightEdge), "") << file.toStdString();
    }
}

TEST_F(MisListLayoutFitTest, ALargeAgencysFiguresStillFit)
{
    // A long name, an account number of twelve figures and deposits in crores.
    addHolder(30, "Venkataraghavan Subramaniam", "Shri Venkataraghavan Subramaniam", 5, "Flat 1204 Sunrise Towers",
              "", "", "9876543210");
    addAccount({50, 1, 30, 1, "123456789012", "01/04/2023", "01/04/2023", "98765432.10", 1, "31/03/2028"});
    addWithdrawal(50, 50, "01/05/2023", "609053.50");
    gbGroupMode = true;
    auto list = std::make_shared<clsPrMISAcnt>();
    list->wise = ui::RptWise::Family;
    list->bAddr = true;
    auto ledger = std::make_shared<clsPrMISLedger>();
    ledger->bFmlyWise = true;
    const std::vector<std::pair<const char*, quillon::RptIPrintPtr>> reports = {{"holder list", list},
                                                                               {"ledger", ledger}};
    for (const auto& [what, report] : reports) {
        const auto pages = kd::reporttest::printPages(layouts_, report);
        ASSERT_FALSE(pages.empty()) << what;
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, kFitCharTwips, kFitRightEdge), "") << what;
        EXPECT_GE(countOf(texts(pages), "9,87,65,432.10"), 1) << what;
    }
}

}  // namespace
}  // namespace kd::schemes::mis::testing
