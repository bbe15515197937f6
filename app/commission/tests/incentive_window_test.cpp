// Incentive Maintenance opened from the File menu on a scratch agency: its
// views, totals, checks before printing and the work tables' life.
#include "../../schemes/sb/tests/agency_files.h"

#include "incv_receipt_rows.h"
#include "program_printouts.h"

#include <commission/incentive_window.h>
#include <commission/services.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <shell/sysadmn.h>
#include <testsupport/qtapp.h>
#include <testsupport/waits.h>
#include <ui/gridmask.h>
#include <ui/entrygrid.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>

namespace kd::commission {
namespace {

// Keeps the report numbers the layout chooser was opened on.
struct ChooserEngine : ui::RptEngine {
    std::vector<std::pair<std::int16_t, bool>> chosen;  // report, getDefault
    int pageControls = 0;
    bool defaultDefinition(quillon::clsRptID&) override { return false; }
    bool chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget*) override
    {
        chosen.emplace_back(id.nRptID, getDefault);
        id.nRptUserId = 2;
        return true;
    }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override
    {
        ++pageControls;
        return true;
    }
    void print(const quillon::RptIPrintPtr&, const quillon::clsRptID&, const quillon::clsRptPrintParams&) override {}
};

class IncvWindow : public kd::schemes::testing::WithAgency<> {
protected:
    // Signed in as the built-in login of an agency that asks no password:
    // recording receipts needs the administrator's right.
    struct Admin {
        Admin() { kd::glAdmnRight = 255; }
        ~Admin() { kd::glAdmnRight = 0; }
    } admin_;
    void SetUp() override
    {
        WithAgency::SetUp();
        kd::test::ensureApp();
        addClient(5, dao::Date(), "Asha Rao");
        addClient(6, dao::Date(), "Vinod Kumar");
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 10)",
                         dao::opt::FailOnError, {dmy("01/01/2000")});
        gdbRates.execute("INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, 0.5, 1)",
                         dao::opt::FailOnError, {dmy("01/01/2000")});
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status) VALUES (1, 1, "
                       "5, 'RD1', ?, 1)",
                       dao::opt::FailOnError, {dmy("10/01/2012")});
        int tran = 0;
        for (const char* d : {"10/01/2012", "10/04/2012", "10/07/2012"})
            gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 1, ?, "
                           "1000, 1)",
                           dao::opt::FailOnError, {++tran, dmy(d)});
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
                       "(1, 1, 6, 'TD1', ?, 5000, 1)",
                       dao::opt::FailOnError, {dmy("20/01/2012")});
        // The first quarter received in excess, the second short, the third not at all.
        gdbPos.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt) VALUES (1, "
                       "5, 2012, 1, ?, 120), (2, 5, 2012, 2, ?, 80)",
                       dao::opt::FailOnError, {dmy("20/04/2012"), dmy("20/07/2012")});
    }

    static frmIncvSmry* openFromMenu()
    {
        registerForms();
        const auto& table = shell::menuTable();
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [](const shell::MenuEntry& e) { return e.name == "mnuIncvSmry"; });
        if (entry == table.end() || entry->parent != "mnuFileNRP" || entry->target != "frmIncvSmry") return nullptr;
        if (!shell::openForm(entry->target, entry->call)) return nullptr;
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmIncvSmry*>(w)) return f;
        return nullptr;
    }
    static std::vector<std::vector<std::string>> cells(frmIncvSmry* w, const char* grid)
    {
        const ui::EntryGridModel* m = w->findChild<ui::EntryGrid*>(grid)->entryModel();
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < m->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->column(c).kind == ui::EntryKind::Tick)
                    row.push_back(m->value(r, m->column(c).name).toBool() ? "x" : "-");
                else
                    row.push_back(m->displayText(r, c).toStdString());
            }
            out.push_back(row);
        }
        return out;
    }
    static void click(frmIncvSmry* w, const char* name) { w->findChild<QAbstractButton*>(name)->click(); }
    // A click on a quarter's Received box, as the user makes it.
    static void clickTick(frmIncvSmry* w, int row)
    {
        ui::EntryGrid* g = w->quarterlyGrid();
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = g->visualRect(g->entryModel()->index(row, g->entryModel()->columnOf("Received")));
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        opt.widget = g;
        const QRect box = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
    }
    static void clickCell(frmIncvSmry* w, int row, const char* column)
    {
        ui::EntryGrid* g = w->quarterlyGrid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->entryModel()->index(row, g->entryModel()->columnOf(column))).center());
    }
    // Types over a cell's editor and leaves it with Tab.
    static void typeInto(frmIncvSmry* w, int row, const char* column, const char* text)
    {
        ui::EntryGrid* g = w->quarterlyGrid();
        const QModelIndex at = g->entryModel()->index(row, g->entryModel()->columnOf(column));
        if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget())) g->setFocus();
        if (g->currentIndex() != at) g->setCurrentIndex(at);
        EXPECT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));  // the editors' deferred focus
        if (!g->openEditor()) static_cast<QAbstractItemView*>(g)->edit(at);
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr) << column;
        box->selectAll();
        if (*text) QTest::keyClicks(box, text);
        else QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static std::vector<std::string> receipts() { return incvReceiptRows(); }
    // "Received Recv. Date Recv. Amt" of a quarterly row.
    static std::string receiptCells(frmIncvSmry* w, int row)
    {
        const auto c = cells(w, "GrdIncvSmry").at(static_cast<std::size_t>(row));
        return c[7] + " " + c[8] + " " + c[9];
    }
    static long workTables()
    {
        long n = 0;
        for (const auto& d : gdbPos.tableDefs())
            if (d.name().rfind("TmpRpt_", 0) == 0) ++n;
        return n;
    }
};

TEST_F(IncvWindow, OpensOnTheChallanAndShowsEachViewWithItsTotals)
{
    widgets::ScriptedAnswers answers;
    QPointer<frmIncvSmry> w = openFromMenu();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle().toStdString(), "Incentive Maintenance");
    EXPECT_EQ(w->mode(), IncvMode::Challan);
    EXPECT_EQ(w->reportId(), 1262);
    // The challan reads the deposits; the work tables wait for a view that needs them.
    EXPECT_EQ(workTables(), 0);
    // RD alone ticked: its months, each with every scheme's deposits.
    EXPECT_EQ(cells(w, "GrdChallan"),
              (std::vector<std::vector<std::string>>{
                  {"2012", "January", "0.00", "0.00", "0.00", "1,000.00", "5,000.00", "0.00", "0.00", "6,000.00"},
                  {"2012", "April", "0.00", "0.00", "0.00", "1,000.00", "0.00", "0.00", "0.00", "1,000.00"},
                  {"2012", "July", "0.00", "0.00", "0.00", "1,000.00", "0.00", "0.00", "0.00", "1,000.00"}}));
    EXPECT_EQ(cells(w, "GrdChallanSmry"), (std::vector<std::vector<std::string>>{
                                              {"Deposit", "", "", "", "", "", "", ""},
                                              {"Incentive", "", "", "", "", "", "", ""}}));

    click(w, "OptDuration(2)");
    // The summary is the window's handle's own: the file gains no table, and
    // the staging rows' table waits for a print.
    EXPECT_EQ(workTables(), 0);
    const std::string summary = w->tables().summary;
    EXPECT_TRUE(gdbPos.hasTable(summary));
    EXPECT_EQ(w->tables().staging, "");
    EXPECT_EQ(cells(w, "GrdIncvSmry"),
              (std::vector<std::vector<std::string>>{
                  {"1", "RD", "2012", "Jan - March", "1", "1,000.00", "100.00", "x", "20/04/2012", "120.00", "5", "1"},
                  {"2", "RD", "2012", "April - June", "0", "1,000.00", "100.00", "x", "20/07/2012", "80.00", "5", "2"},
                  {"3", "RD", "2012", "July - Sept.", "0", "1,000.00", "100.00", "-", "", "", "5", "3"}}));
    // Deposit, due, received, excess, regular, less, not received.
    EXPECT_EQ(cells(w, "grdSmry"), (std::vector<std::vector<std::string>>{
                                       {"3,000.00", "300.00", "200.00", "20.00", "180.00", "20.00", "100.00"}}));
    EXPECT_EQ(w->reportId(), 1258);
    EXPECT_EQ(w->reportName(), "Incentive Summary");

    // Correct or not received: the quarter without a receipt only.
    click(w, "chkWrongRecv");
    ASSERT_EQ(cells(w, "GrdIncvSmry").size(), 1u);
    EXPECT_EQ(cells(w, "GrdIncvSmry")[0][3], "July - Sept.");
    EXPECT_EQ(cells(w, "grdSmry")[0],
              (std::vector<std::string>{"1,000.00", "100.00", "0.00", "0.00", "0.00", "0.00", "100.00"}));
    EXPECT_EQ(w->reportId(), 1261);

    click(w, "OptDuration(1)");
    click(w, "chkFD");
    EXPECT_EQ(cells(w, "GrdYearly"),
              (std::vector<std::vector<std::string>>{{"1", "RD", "2012", "1", "3,000.00", "300.00", "200.00", "100.00"},
                                                     {"2", "FD", "2012", "1", "5,000.00", "50.00", "", ""}}));
    EXPECT_EQ(cells(w, "grdSmry")[0],
              (std::vector<std::string>{"8,000.00", "350.00", "200.00", "0.00", "200.00", "100.00", "50.00"}));
    EXPECT_EQ(w->reportId(), 1264);
    // The quarterly name stays for the print.
    EXPECT_EQ(w->reportName(), "Incentive Correct Received Or Not Received");

    // Detailed, with only the Upto date: January's deposits of the ticked schemes.
    click(w, "OptDuration(0)");
    auto* upto = w->findChild<widgets::DateBox*>("mhdUpto");
    upto->setText("31/01/2012");
    emit upto->editingFinished();
    const auto detail = cells(w, "GrdDetail");
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0][1], "RD");
    EXPECT_EQ(detail[0][2], "Asha Rao");
    EXPECT_EQ(detail[0][3], "RD1");
    EXPECT_EQ(detail[0][4], "10/01/2012");
    EXPECT_EQ(detail[1][1], "FD");
    EXPECT_EQ(detail[1][2], "Vinod Kumar");
    EXPECT_EQ(detail[1][5], "20/01/2012");
    EXPECT_EQ(detail[1][6], "5,000.00");
    EXPECT_EQ(cells(w, "grdSmry")[0],
              (std::vector<std::string>{"6,000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(w->reportId(), 1263);
    EXPECT_EQ(answers.count(), 0u);

    EXPECT_TRUE(shell::closeShownForm(w));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(workTables(), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(summary)), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Incv_Recv"), 2);
}

// The challan's months beyond its first screenful are read as they are
// shown: each row still holds its own month's sums.
TEST_F(IncvWindow, TheChallansLaterMonthsHoldTheirOwnSums)
{
    widgets::ScriptedAnswers answers;
    // 2013 and the first half of 2014, each month 100 more than the last.
    for (int i = 0; i < 18; ++i)
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 1, ?, ?, "
                       "1)",
                       dao::opt::FailOnError,
                       {100 + i, dao::Date::fromYmd(2013 + i / 12, i % 12 + 1, 15), 100 * (i + 1)});
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    const auto rows = cells(w.get(), "GrdChallan");
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2012", "July", "0.00", "0.00", "0.00", "1,000.00", "0.00", "0.00",
                                                 "0.00", "1,000.00"}));
    EXPECT_EQ(rows[15][0] + " " + rows[15][1] + " " + rows[15][5] + " " + rows[15][9],
              "2014 January 1,300.00 1,300.00");
    EXPECT_EQ(rows[16][0] + " " + rows[16][1] + " " + rows[16][5] + " " + rows[16][9],
              "2014 February 1,400.00 1,400.00");
    EXPECT_EQ(rows[20][0] + " " + rows[20][1] + " " + rows[20][5] + " " + rows[20][9], "2014 June 1,800.00 1,800.00");
    // The year lists hold the deposits' years.
    auto* years = w->findChild<QComboBox*>("cmbYearFrom");
    ASSERT_EQ(years->count(), 4);
    EXPECT_EQ(years->itemText(3).toStdString(), "2014");
    EXPECT_EQ(answers.count(), 0u);
}

// The detailed list is read from the deposits a screenful at a time: every
// row in date and scheme order across its pages, only counting deposits,
// its total; a print stages the deposits of its dates only.
TEST_F(IncvWindow, TheDetailedListReadsItsLaterPagesInOrderAndItsPrintStagesItsDatesOnly)
{
    const testing::ProgramPrintouts printouts;
    widgets::ScriptedAnswers answers;
    // From 01/01/2013 a deposit a day for 150 days, 10 the first and 1 more each day.
    for (int i = 0; i < 150; ++i)
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 1, ?, ?, "
                       "1)",
                       dao::opt::FailOnError, {100 + i, dao::Date::fromYmd(2013, 1, 1).addDays(i), 10 + i});
    // The first with paise.
    gdbPos.execute("UPDATE RD_Tran SET Tran_Amt = 10.25 WHERE Tran_Idno = 100", dao::opt::FailOnError);
    // Neither a dishonoured deposit nor one of an account not on file is listed.
    gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES "
                   "(300, 1, ?, 700, 1, 1), (301, 9, ?, 900, 1, 0)",
                   dao::opt::FailOnError, {dmy("07/04/2013"), dmy("07/04/2013")});
    // A time deposit passed the day of an RD deposit comes after it.
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
                   "(2, 1, 6, 'TD2', ?, 2000.5, 1)",
                   dao::opt::FailOnError, {dmy("10/04/2012")});
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "chkFD");
    click(w.get(), "OptDuration(0)");
    const auto line = [](const std::vector<std::string>& r) {
        return r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4] + " " + r[5] + " " + r[6];
    };
    auto rows = cells(w.get(), "GrdDetail");
    ASSERT_EQ(rows.size(), 155u);
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "1 RD Asha Rao RD1 10/01/2012 10/01/2012 1,000.00"},
        {1, "2 FD Vinod Kumar TD1 20/01/2012 20/01/2012 5,000.00"},
        {2, "3 RD Asha Rao RD1 10/01/2012 10/04/2012 1,000.00"},
        {3, "4 FD Vinod Kumar TD2 10/04/2012 10/04/2012 2,000.50"},
        {5, "6 RD Asha Rao RD1 10/01/2012 01/01/2013 10.25"},
        {99, "100 RD Asha Rao RD1 10/01/2012 05/04/2013 104.00"},
        {100, "101 RD Asha Rao RD1 10/01/2012 06/04/2013 105.00"},
        {101, "102 RD Asha Rao RD1 10/01/2012 07/04/2013 106.00"},
        {154, "155 RD Asha Rao RD1 10/01/2012 30/05/2013 159.00"}};
    for (const auto& [row, text] : expected) EXPECT_EQ(line(rows[row]), text) << row;
    // 3,000 + 5,000 + 2,000.50 of 2012 and 10.25 + 11 + ... + 159 (12,675.25).
    EXPECT_EQ(cells(w.get(), "grdSmry")[0][0], "22,675.75");

    // Five days of April 2013 of RD alone.
    click(w.get(), "chkFD");
    for (const auto& [name, text] : {std::pair{"mhdFrom", "05/04/2013"}, std::pair{"mhdUpto", "09/04/2013"}}) {
        auto* box = w->findChild<widgets::DateBox*>(name);
        box->setText(text);
        emit box->editingFinished();
    }
    rows = cells(w.get(), "GrdDetail");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(line(rows[0]), "1 RD Asha Rao RD1 10/01/2012 05/04/2013 104.00");
    EXPECT_EQ(line(rows[4]), "5 RD Asha Rao RD1 10/01/2012 09/04/2013 108.00");
    EXPECT_EQ(cells(w.get(), "grdSmry")[0][0], "530.00");

    click(w.get(), "cmdPrint");
    ASSERT_EQ(printouts.engine->printed.size(), 1u);
    EXPECT_EQ(printouts.engine->ids[0].nRptID, 1263);
    // The five days' deposits, the one dishonoured and the one without its account not among them.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(w->tables().staging)), 5);
    EXPECT_EQ(answers.count(), 0u);
}

// A full-size agency lists some million deposits: the last ones' numbers
// show whole, not "932...".
TEST_F(IncvWindow, TheDetailedListsNumberColumnHoldsASevenDigitNumber)
{
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "OptDuration(0)");
    auto* grid = w->findChild<ui::EntryGrid*>("GrdDetail");
    ASSERT_NE(grid, nullptr);
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    EXPECT_GE(grid->columnWidth(0), QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("1234567")) + margins);
}

// A page lying late in its month is read from the month's end: its rows keep
// the order of a page read from the start (date, scheme, then as stored).
TEST_F(IncvWindow, ADetailedPageReadFromItsMonthsEndKeepsTheListsOrder)
{
    widgets::ScriptedAnswers answers;
    // 130 RD deposits from 01/03/2013, five a day, 1,000 the first and 1 less each:
    // a day's deposits list their amounts falling.
    for (int i = 0; i < 130; ++i)
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, 1, ?, ?, "
                       "1)",
                       dao::opt::FailOnError, {100 + i, dao::Date::fromYmd(2013, 3, 1).addDays(i / 5), 1000 - i});
    // A time deposit passed on the last of those days comes after them.
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
                   "(3, 1, 6, 'TD3', ?, 700, 1)",
                   dao::opt::FailOnError, {dmy("26/03/2013")});
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "chkFD");
    click(w.get(), "OptDuration(0)");
    const auto rows = cells(w.get(), "GrdDetail");
    ASSERT_EQ(rows.size(), 135u);
    const auto line = [](const std::vector<std::string>& r) {
        return r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[5] + " " + r[6];
    };
    // 2012's four, then March 2013: the second page (from row 101) is its last 35 rows.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {3, "4 RD Asha Rao RD1 10/07/2012 1,000.00"},
        {4, "5 RD Asha Rao RD1 01/03/2013 1,000.00"},
        {99, "100 RD Asha Rao RD1 20/03/2013 905.00"},
        {100, "101 RD Asha Rao RD1 20/03/2013 904.00"},
        {101, "102 RD Asha Rao RD1 20/03/2013 903.00"},
        {104, "105 RD Asha Rao RD1 21/03/2013 900.00"},
        {129, "130 RD Asha Rao RD1 26/03/2013 875.00"},
        {133, "134 RD Asha Rao RD1 26/03/2013 871.00"},
        {134, "135 FD Vinod Kumar TD3 26/03/2013 700.00"}};
    for (const auto& [row, text] : expected) EXPECT_EQ(line(rows[row]), text) << row;
    EXPECT_EQ(answers.count(), 0u);
}

// A page that walks thousands of a month's deposits tests them against the
// set of the accounts: the dishonoured one and the one without its account
// stay out there too.
TEST_F(IncvWindow, ADetailedPageDeepInALargeMonthLeavesOutTheDepositsThatDoNotCount)
{
    widgets::ScriptedAnswers answers;
    // 4,000 RD deposits from 01/06/2013, 134 a day, 5,000 the first and 1 less each.
    for (int chunk = 0; chunk < 4000; chunk += 500) {
        std::string values;
        std::vector<dao::Variant> params;
        for (int i = chunk; i < chunk + 500; ++i) {
            values += values.empty() ? "(?, 1, ?, ?, 1)" : ", (?, 1, ?, ?, 1)";
            params.insert(params.end(), {1000 + i, dao::Date::fromYmd(2013, 6, 1).addDays(i / 134), 5000 - i});
        }
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES " + values,
                       dao::opt::FailOnError, params);
    }
    gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES "
                   "(9000, 1, ?, 700, 1, 1), (9001, 9, ?, 900, 1, 0)",
                   dao::opt::FailOnError, {dmy("15/06/2013"), dmy("16/06/2013")});
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "OptDuration(0)");
    const auto rows = cells(w.get(), "GrdDetail");
    ASSERT_EQ(rows.size(), 4003u);
    const auto line = [](const std::vector<std::string>& r) { return r[0] + " " + r[5] + " " + r[6]; };
    // 2012's three, then June 2013: the page from row 2,001 lies 1,997 deposits into the month.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {2000, "2001 15/06/2013 3,003.00"}, {2012, "2013 15/06/2013 2,991.00"},
        {2013, "2014 16/06/2013 2,990.00"}, {2099, "2100 16/06/2013 2,904.00"},
        {4002, "4003 30/06/2013 1,001.00"}};
    for (const auto& [row, text] : expected) EXPECT_EQ(line(rows[row]), text) << row;
    EXPECT_EQ(answers.count(), 0u);
}

// A page far from both ends of the list is placed by the months' counts,
// read the first time such a page is shown: across two schemes its rows
// keep the list's order, and the total is every row's.
TEST_F(IncvWindow, ADetailedPageFarFromBothEndsKeepsTheOrderAcrossTheSchemes)
{
    widgets::ScriptedAnswers answers;
    // 4,200 RD deposits from 01/06/2013, 140 a day, 5,000 the first and 1 less each.
    for (int chunk = 0; chunk < 4200; chunk += 600) {
        std::string values;
        std::vector<dao::Variant> params;
        for (int i = chunk; i < chunk + 600; ++i) {
            values += values.empty() ? "(?, 1, ?, ?, 1)" : ", (?, 1, ?, ?, 1)";
            params.insert(params.end(), {1000 + i, dao::Date::fromYmd(2013, 6, 1).addDays(i / 140), 5000 - i});
        }
        gdbPos.execute("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES " + values,
                       dao::opt::FailOnError, params);
    }
    // A time deposit passed on the fifteenth comes after that day's RD deposits.
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
                   "(4, 1, 6, 'TD4', ?, 700, 1)",
                   dao::opt::FailOnError, {dmy("15/06/2013")});
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "chkFD");
    click(w.get(), "OptDuration(0)");
    const auto rows = cells(w.get(), "GrdDetail");
    // 2012's three RD deposits and TD1, June's 4,200 and TD4.
    ASSERT_EQ(rows.size(), 4205u);
    const auto line = [](const std::vector<std::string>& r) {
        return r[0] + " " + r[1] + " " + r[3] + " " + r[5] + " " + r[6];
    };
    // The page from row 2,101 lies 2,005 rows from the list's end.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {1, "2 FD TD1 20/01/2012 5,000.00"},     {3, "4 RD RD1 10/07/2012 1,000.00"},
        {4, "5 RD RD1 01/06/2013 5,000.00"},     {2100, "2101 RD RD1 15/06/2013 2,904.00"},
        {2103, "2104 RD RD1 15/06/2013 2,901.00"}, {2104, "2105 FD TD4 15/06/2013 700.00"},
        {2105, "2106 RD RD1 16/06/2013 2,900.00"}, {2199, "2200 RD RD1 16/06/2013 2,806.00"},
        {4204, "4205 RD RD1 30/06/2013 801.00"}};
    for (const auto& [row, text] : expected) EXPECT_EQ(line(rows[row]), text) << row;
    // 3,000 + 5,000 of 2012, 700, and 4,200 x 5,000 less 0 + 1 + ... + 4,199 (8,817,900).
    EXPECT_EQ(cells(w.get(), "grdSmry")[0][0], "1,21,90,800.00");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(IncvWindow, PrintChecksTheChallanChoiceAndTheOtherViewsRows)
{
    const testing::ProgramPrintouts printouts;  // left after the window goes
    const auto& engine = printouts.engine;
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "cmdPrint");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Quarter of Challan!!");
    // A challan option other than the last one chosen changes the report only.
    click(w.get(), "ChlnType(3)");
    EXPECT_EQ(w->reportId(), 1275);
    click(w.get(), "OptDuration(0)");
    EXPECT_EQ(w->reportId(), 1263);
    click(w.get(), "OptDuration(3)");
    EXPECT_EQ(w->reportId(), 1275);

    click(w.get(), "OptDuration(2)");
    for (const char* box : {"chkCorrectRecv", "chkNotRecv", "chkWrongRecv"}) click(w.get(), box);
    EXPECT_EQ(cells(w.get(), "GrdIncvSmry").size(), 0u);
    answers.clear();
    click(w.get(), "cmdPrint");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_TRUE(engine->printed.empty());
    // Rows to print: the not received quarter goes to the preview.
    click(w.get(), "chkNotRecv");
    answers.clear();
    click(w.get(), "cmdPrint");
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1259);
}

TEST_F(IncvWindow, DefineRptChoosesTheLayoutOfTheReportTheViewPrints)
{
    auto engine = std::make_shared<ChooserEngine>();
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    widgets::ScriptedAnswers answers;
    {
        std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
        click(w.get(), "ChlnType(2)");
        click(w.get(), "cmdRptDef");
        click(w.get(), "OptDuration(2)");
        click(w.get(), "chkCorrectRecv");
        click(w.get(), "cmdRptDef");
        click(w.get(), "cmdPrintSetup");
        EXPECT_EQ(engine->chosen, (std::vector<std::pair<std::int16_t, bool>>{{1274, false}, {1258, false}}));
        EXPECT_EQ(engine->pageControls, 1);
        EXPECT_EQ(answers.count(), 0u);
    }
    ui::rptParamServices().clear();
}

TEST_F(IncvWindow, AQuarterTickedFromTheMenuIsStoredWhenItsRowIsLeftAndUntickedItGoes)
{
    widgets::ScriptedAnswers answers;
    QPointer<frmIncvSmry> w = openFromMenu();
    ASSERT_FALSE(w.isNull());
    w->show();
    click(w, "OptDuration(2)");
    ASSERT_EQ(cells(w, "GrdIncvSmry").size(), 3u);

    // Never received: the quarter's last day and the incentive due.
    clickTick(w, 2);
    EXPECT_EQ(receiptCells(w, 2), "x 30/09/2012 100.00");
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Incv_Recv"), 2);
    clickCell(w, 0, "Scheme");
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2012/1 20/04/2012 120 0", "2 5 2012/2 20/07/2012 80 0",
                                                    "3 5 2012/3 30/09/2012 100 3"}));

    // Unticked: the cells empty; left: the receipt goes.
    clickTick(w, 0);
    EXPECT_EQ(receiptCells(w, 0), "-  ");
    clickCell(w, 1, "Scheme");
    EXPECT_EQ(receipts(), (std::vector<std::string>{"2 5 2012/2 20/07/2012 80 0", "3 5 2012/3 30/09/2012 100 3"}));

    // Ticked again on a received quarter: what was stored.
    clickTick(w, 1);
    clickTick(w, 1);
    EXPECT_EQ(receiptCells(w, 1), "x 20/07/2012 80.00");

    // The next refresh shows what is stored, and its totals.
    click(w, "chkNSC");
    EXPECT_EQ(receiptCells(w, 0), "-  ");
    EXPECT_EQ(receiptCells(w, 2), "x 30/09/2012 100.00");
    EXPECT_EQ(cells(w, "grdSmry"), (std::vector<std::vector<std::string>>{
                                       {"3,000.00", "300.00", "180.00", "0.00", "180.00", "20.00", "100.00"}}));
    EXPECT_EQ(answers.count(), 0u);
    delete w.data();
}

TEST_F(IncvWindow, TypedAmountsNotAboveZeroAndBadDatesAreRefusedAndNothingIsStored)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    w->show();
    click(w.get(), "OptDuration(2)");
    clickTick(w.get(), 2);
    typeInto(w.get(), 2, "Recv_Date", "31022012");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the Recv. Date as dd/mm/yyyy.");
    typeInto(w.get(), 2, "Recv_Date", "05102012");
    for (const char* typed : {"0", ""}) {
        answers.clear();
        typeInto(w.get(), 2, "Recv_Amt", typed);
        ASSERT_EQ(answers.count(), 1u) << typed;
        EXPECT_EQ(answers.last().text, "Invalid Incentive Receiving Amount");
    }
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Incv_Recv"), 2);

    // Typed right and left (Tab past the last cell), the row is stored as typed.
    answers.clear();
    typeInto(w.get(), 2, "Recv_Amt", "95.5");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(receipts().back(), "3 5 2012/3 05/10/2012 95.5 3");
}

TEST_F(IncvWindow, ARecvDateTypedAfterTodayIsRefusedAndNothingIsStored)
{
    const dao::ClockScope today{dmy("03/01/2027")};
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    w->show();
    click(w.get(), "OptDuration(2)");
    clickTick(w.get(), 2);
    ASSERT_EQ(receiptCells(w.get(), 2), "x 30/09/2012 100.00");
    typeInto(w.get(), 2, "Recv_Date", "15082099");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Incentive Receiving Date: the Recv. Date is after today.");
    // The cell stays in editing for a right date, as any refused cell does.
    const ui::EntryGridModel* m = w->quarterlyGrid()->entryModel();
    EXPECT_NE(w->quarterlyGrid()->openEditor(), nullptr);
    EXPECT_EQ(w->quarterlyGrid()->currentIndex(), m->index(2, m->columnOf("Recv_Date")));
    // Leaving the row does not store it either.
    clickCell(w.get(), 0, "Scheme");
    EXPECT_GT(answers.count(), 1u);
    EXPECT_EQ(w->quarterlyGrid()->currentIndex().row(), 2);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5 2012/1 20/04/2012 120 0", "2 5 2012/2 20/07/2012 80 0"}));
}

TEST_F(IncvWindow, AFailedCommitIsToldAndLeavesNothing)
{
    widgets::ScriptedAnswers answers;
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    click(w.get(), "OptDuration(2)");
    ui::EntryGridModel* m = w->quarterlyGrid()->entryModel();
    ASSERT_TRUE(m->setData(m->index(2, m->columnOf("Received")), Qt::Checked, Qt::CheckStateRole));
    w->quarterlyGrid()->setCurrentIndex(m->index(2, 1));
    const std::vector<std::string> before = receipts();
    // The window's summary is gone under it: the receipt written first goes too.
    gdbPos.execute("DROP TABLE " + dao::bracketName(w->tables().summary));
    EXPECT_FALSE(w->quarterlyGrid()->commitRow());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().style & widgets::msgbox::Critical, 0);
    EXPECT_EQ(receipts(), before);
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

}  // namespace
}  // namespace kd::commission
