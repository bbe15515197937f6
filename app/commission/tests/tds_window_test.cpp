// The TDS window on a scratch agency: rows, year bounds and the work table's life.
#include "../../schemes/sb/tests/sb_fixture.h"

#include <commission/tds_window.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QTableView>
#include <QAbstractItemModel>

namespace kd::commission {
namespace {

// Opens the TDS window over two receipts either side of 31 March and reads back what its grid
// shows. The receipts and the rate must be stored before the window is created, since nothing
// refreshes it afterwards. Counting the TmpRpt_ tables before and after deletion ties the work
// table's life to the window's.
class TdsWindow : public kd::schemes::testing::SchemeFiles {
protected:
    static void receipt(const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO Comm_Recv (Recv_Date, Recv_Amt) VALUES (?, ?)", dao::opt::FailOnError,
                       {dmy(date), rs(amount)});
    }
    static long workTables()
    {
        long n = 0;
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix and ignores names that contain it further on.
        for (const auto& d : gdbPos.tableDefs())
            if (d.name().rfind("TmpRpt_", 0) == 0) ++n;
        return n;
    }
};

TEST_F(TdsWindow, ListsTheRebuiltYearsAndDropsItsTableOnClose)
{
    gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate, Min_TDSAmt) VALUES (?, 10, 0, 0)",
                     dao::opt::FailOnError, {dmy("01/04/2009")});
    receipt("31/03/2011", "1234.56");
    receipt("01/04/2011", "200");
    // Qt widgets need a QApplication to exist before the first one is constructed.
    kd::test::ensureApp();
    ui::BrowseWindow* w = newTdsWindow();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tax Deduction at Source"));
    auto* grid = w->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sr"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("2"));
    // The grid shows two decimals, so the tax of 123.456 reads 123.46 here.
    std::vector<std::string> cells;
    for (int c = 0; c < m->columnCount(); ++c) cells.push_back(m->index(0, c).data().toString().toStdString());
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "2010 - 2011", "10.00", "0.00", "1,234.56", "0.00", "1,234.56",
                                               "123.46"}));
    // "Total" under the narrow Sr column shows whole, in the totals' bold.
    QFont bold = w->totals()->font();
    bold.setBold(true);
    EXPECT_GE(w->totals()->labelRect().width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Total")));
    EXPECT_EQ(workTables(), 1);
    // Deleted explicitly, because the count below must see the database after the window's
    // destructor has run.
    delete w;
    EXPECT_EQ(workTables(), 0);
}

}  // namespace
}  // namespace kd::commission
