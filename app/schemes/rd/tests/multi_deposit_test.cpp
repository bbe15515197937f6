// The multiple-deposit window: its due lists, the dues of a row, the row
// check, and the lot posted through the real window.
#include "rd_deposit_fixture.h"

#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/multi_deposit.h>
#include <rd/multi_deposit_form.h>

#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/libmisc.h>

#include <testsupport/waits.h>

#include <QComboBox>
#include <QFont>
#include <QPushButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>

namespace kd::schemes::rd::testing {
namespace {

// The first day of the month `months` from today's: on or before today for months <= 0.
dao::Date mdFirst(int months) { return monthFromNow(months, 1); }

class MultiDepositTest : public RdDepositTest {
protected:
    // An account with `paid` instalments whose first unpaid one falls `late` months before this month.
    static void addDue(int rdId, int client, std::int64_t deno, int late, int paid = 12)
    {
        const dao::Date open = mdFirst(-paid - late);
        addAccount(rdId, client, deno, open, paid, 1000 + rdId, open, "A" + std::to_string(rdId));
    }
    static void addCheque(int rdId, std::int64_t chqNo, dao::Date due, std::int64_t amount)
    {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Cheque_Date, Bank_name, Due_Date, Amnt, Deposit,"
                       " [Return], Tran_Idno) VALUES (?, ?, ?, ?, 'SBI', ?, ?, 0, 0, 0)",
                       dao::opt::None,
                       {rdId, "A" + std::to_string(rdId), dao::Variant(static_cast<std::int32_t>(chqNo)), due, due,
                        rs(amount)});
    }
    static long chequeTran(std::int64_t chqNo)
    {
        return count(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = ?",
                     {dao::Variant(static_cast<std::int32_t>(chqNo))});
    }
    static long latestDeposit(int rdId)
    {
        return count(gdbPos, "SELECT MAX(Tran_Idno) FROM RD_Tran WHERE RD_Idno = ?", {rdId});
    }
    static long totalDeposits() { return count(gdbPos, "SELECT Count(*) FROM RD_Tran", {}); }

    frmRDMultiDeposit* openMulti(bool upto)
    {
        multi = new frmRDMultiDeposit;
        multi->show();
        QApplication::setActiveWindow(multi);
        if (upto) {
            auto* opt = child<QRadioButton>(multi, "OptDepoOption1");
            opt->setFocus();
            QTest::keyClick(opt, Qt::Key_Space);
        }
        EXPECT_EQ(multi->mode(), upto ? RDMultiMode::UptoDate : RDMultiMode::Regular);
        return multi;
    }
    ui::EntryGridModel* rows() const { return multi->grid()->entryModel(); }
    // The accounts of the page, top to bottom.
    std::vector<long> listOrder() const
    {
        std::vector<long> ids;
        for (int r = 0; r < rows()->rowCount(); ++r) ids.push_back(rows()->value(r, "RD_IdNo").toLong());
        return ids;
    }
    // The regular list of the month `month` falls in, chosen as the user types it.
    void showMonth(dao::Date month)
    {
        static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
        child<QComboBox>(multi, "cmbYear")->setEditText(QString::number(month.year()));
        child<QComboBox>(multi, "cmbMonth")->setEditText(names[month.month() - 1]);
    }
    int rowOf(int rdId) const
    {
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (rows()->value(r, "RD_IdNo").toLong() == rdId) return r;
        return -1;
    }
    void TearDown() override
    {
        if (multi) delete multi.data();
        RdDepositTest::TearDown();
    }
    QPointer<frmRDMultiDeposit> multi;
};

// A row of the up-to-date list as it is filled for an account due on `fup`, listed up to `upto`.
dao::RowValues mdRow(dao::Date fup, dao::Date upto, std::int64_t deno, dao::Date mat)
{
    dao::RowValues r;
    r["Deno_Amt"] = rs(deno);
    r["FUP_Date"] = fup;
    r["Mat_Date"] = mat;
    r["Tran_Date"] = upto;
    r["Mnth"] = 1;
    r["Depo_Amt"] = rs(deno);
    r["Total"] = rs(deno);
    return r;
}

TEST_F(MultiDepositTest, TheDuesOfARowFollowTheChangedCellAndRefuseWhatCannotBePaid)
{
    const dao::Date fup = ymd(2025, 3, 10), mat = ymd(2029, 2, 28);
    struct Case {
        const char* column;
        dao::Variant value;
        std::optional<std::string> refusal;
        long months;
        dao::Currency deposit, penalty, rebate, total;
    };
    // Five late months at 1 % of the instalment per month late: 25 + 20 + 15 + 10 + 5.
    const dao::Currency pen5 = rs(75);
    const Case cases[] = {
        // Paid in its own month: one instalment, nothing more.
        {"Tran_Date", ymd(2025, 3, 25), std::nullopt, 1, rs(500), {}, {}, rs(500)},
        // Five months on: six instalments with the fee on the late ones.
        {"Tran_Date", ymd(2025, 8, 20), std::nullopt, 6, rs(3000), pen5, {}, rs(3000) + pen5},
        {"Tran_Date", ymd(2025, 9, 1), std::string("Account Discontinued On Date.."), 1, rs(500), {}, {}, rs(500)},
        {"Tran_Date", ymd(2025, 2, 28), std::string("Invalid Deposit Date"), 1, rs(500), {}, {}, rs(500)},
        {"Tran_Date", dao::Variant(), std::string("Invalid Deposit Date"), 1, rs(500), {}, {}, rs(500)},
        // A day that has not come (today is 17/12/2026), before the months are counted.
        {"Tran_Date", ymd(2026, 12, 18), std::string("Deposit Date can't be after today"), 1, rs(500), {}, {}, rs(500)},
        // Twelve ahead, none late: the yearly rebate of 4.00 per 10 on the instalment (200), not on the 6000 paid.
        {"Mnth", 12, std::nullopt, 12, rs(6000), {}, rs(200), rs(5800)},
        // Five ahead earn nothing.
        {"Mnth", 5, std::nullopt, 5, rs(2500), {}, {}, rs(2500)},
        {"Mnth", 0, std::string("Invalid Months of Deposit"), 0, rs(500), {}, {}, rs(500)},
        // Up to maturity is allowed, one more is not.
        {"Mnth", 47, std::nullopt, 47, rs(23500), {}, rs(650), rs(22850)},
        {"Mnth", 48, std::string("Invalid no of months!! Can't exceed 47"), 48, rs(500), {}, {}, rs(500)},
        {"Panelty", rs(-1), std::string("Invalid Penalty"), 1, rs(500), {}, {}, rs(500)},
        {"Panelty", rs(0), std::nullopt, 1, rs(500), {}, {}, rs(500)},
        {"Panelty", rs(15), std::nullopt, 1, rs(500), rs(15), {}, rs(515)},
        {"Rebate", rs(-2), std::string("Invalid Rebate"), 1, rs(500), {}, {}, rs(500)},
        {"Due_Collection", rs(500), std::nullopt, 1, rs(500), {}, {}, rs(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.value.isNull() ? "empty" : c.value.toString()));
        dao::RowValues r = mdRow(fup, ymd(2025, 3, 15), 500, mat);
        r[c.column] = c.value;
        const std::optional<std::string> fault = RDMultiCalcRow(r, c.column, agencyRules());
        EXPECT_EQ(fault, c.refusal);
        if (fault) continue;
        EXPECT_EQ(r["Mnth"].toLong(), c.months);
        EXPECT_EQ(r["Depo_Amt"].toCurrency(), c.deposit);
        EXPECT_EQ(r["Panelty"].isNull() ? dao::Currency() : r["Panelty"].toCurrency(), c.penalty);
        EXPECT_EQ(r["Rebate"].isNull() ? dao::Currency() : r["Rebate"].toCurrency(), c.rebate);
        EXPECT_EQ(r["Total"].toCurrency(), c.total);
    }

    // A collection due above the total is put back to the total.
    dao::RowValues r = mdRow(fup, ymd(2025, 3, 15), 500, mat);
    r["Due_Collection"] = rs(501);
    EXPECT_EQ(RDMultiCalcRow(r, "Due_Collection", agencyRules()), std::optional<std::string>("Invalid Collection Due"));
    EXPECT_EQ(r["Due_Collection"].toCurrency(), rs(500));
    // A new deposit date clears a rebate entered before.
    r["Rebate"] = rs(20);
    r["Tran_Date"] = ymd(2025, 4, 2);
    EXPECT_EQ(RDMultiCalcRow(r, "Tran_Date", agencyRules()), std::nullopt);
    EXPECT_TRUE(r["Rebate"].isNull());
    EXPECT_EQ(r["Mnth"].toLong(), 2);
}

TEST_F(MultiDepositTest, TheChequeFieldsOfARowNotPaidInCashAreRequiredInOrder)
{
    struct Case {
        int mode;
        const char* no;
        dao::Variant date;
        const char* bank;
        std::optional<std::string> fault;
    };
    const Case cases[] = {
        {2, "", dao::Variant(), "", std::nullopt},   // cash: stale cheque cells do not matter
        {6, "", dao::Variant(), "", std::nullopt},   // the agent
        {3, "", dao::Variant(), "", std::string("Invalid cheque No")},
        {0, "12", ymd(2025, 1, 1), "SBI", std::nullopt},
        {0, "", ymd(2025, 1, 1), "SBI", std::string("Invalid cheque No")},
        {4, "12", dao::Variant(), "SBI", std::string("Invalid cheque date")},
        {5, "12", ymd(2025, 1, 1), " ", std::string("Invalid Bank Name")},
    };
    for (const Case& c : cases) {
        dao::RowValues r;
        r["Depo_By"] = c.mode;
        r["Chk_No"] = std::string(c.no);
        r["Chk_Date"] = c.date;
        r["Bank_Name"] = std::string(c.bank);
        EXPECT_EQ(RDMultiChequeFault(r), c.fault) << "mode " << c.mode;
    }
}

TEST_F(MultiDepositTest, TheListsHoldTheAccountsDueInTheMonthOrUpToTheDateAndPageByFifty)
{
    const dao::Date t = dao::Date::today();
    addDue(1, 2, 100, 0);  // due this month
    addDue(2, 2, 100, 1);  // a month behind
    addDue(3, 3, 100, 7);  // beyond the six months
    addDue(4, 3, 100, 0);
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 4");  // matured: never listed
    addCheque(1, 71, mdFirst(0), 100);
    addCheque(1, 72, mdFirst(0), 100);

    RDMultiQuery q;
    q.year = t.year();
    q.month = t.month();
    RDMultiPage p = RDMultiDues(q);
    ASSERT_EQ(p.dueCount, 1);
    EXPECT_EQ(p.rows[0]["RD_IdNo"].toLong(), 1);
    EXPECT_EQ(p.rows[0]["Depo_By"].toLong(), 3);
    EXPECT_EQ(p.rows[0]["AdvChqCount"].toLong(), 2);
    EXPECT_EQ(p.rows[0]["Chk_No"].toString(), "71");

    q.mode = RDMultiMode::UptoDate;
    q.upto = t;
    p = RDMultiDues(q);
    ASSERT_EQ(p.dueCount, 2);
    for (dao::RowValues& r : p.rows) {
        const long id = r["RD_IdNo"].toLong();
        EXPECT_EQ(r["Mnth"].toLong(), id == 1 ? 1 : 2);
        EXPECT_EQ(r["Depo_Amt"].toCurrency(), rs(id == 1 ? 100 : 200));
        if (id == 1) { EXPECT_EQ(r["TotalChqAmt"].toCurrency(), rs(200)); }
    }
    q.subscriber = 3;
    EXPECT_EQ(RDMultiDues(q).dueCount, 0);
    q.subscriber = 2;
    EXPECT_EQ(RDMultiDues(q).dueCount, 2);

    for (int i = 0; i < 121; ++i) addDue(100 + i, 3, 50, 0);
    q = RDMultiQuery{};
    q.year = t.year();
    q.month = t.month();
    q.order = {"Acnt_No"};
    q.descending = true;
    const int sizes[] = {50, 50, 22};
    for (int page = 0; page < 3; ++page) {
        q.page = page;
        p = RDMultiDues(q);
        EXPECT_EQ(p.dueCount, 122);
        EXPECT_EQ(static_cast<int>(p.rows.size()), sizes[page]);
    }
    EXPECT_EQ(RDMultiPageStatus(0, 122), "1 - 50/ 122");
    EXPECT_EQ(RDMultiPageStatus(2, 122), "101 - 122/ 122");
    EXPECT_EQ(RDMultiPageStatus(0, 0), "1 - 0/ 0");
}

// A family, subscriber and schedule choice on this month's dues, and the
// accounts it lists.
struct ChoiceCase {
    std::int32_t family, subscriber;
    std::optional<std::string> schedule;
    std::vector<long> listed;
};

RDMultiQuery thisMonthsQuery(const ChoiceCase& c)
{
    const dao::Date t = dao::Date::today();
    RDMultiQuery q;
    q.year = t.year();
    q.month = t.month();
    q.family = c.family;
    q.subscriber = c.subscriber;
    q.scheduleNo = c.schedule;
    return q;
}

// A family picks its members' accounts and a subscriber wins over it; an
// account whose holder is off file is still listed, under no name, but a
// schedule number picks only the holders that carry it.
TEST_F(MultiDepositTest, FamilyAndScheduleChoicesPickTheAccountsByTheirHolders)
{
    addDue(1, 2, 100, 0);
    addDue(2, 3, 100, 0);
    addDue(3, 9999, 100, 0);  // no such client
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 71, Indv_ScheduleNo = 'S-1' WHERE Indv_Sno = 2");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 72, Indv_ScheduleNo = '' WHERE Indv_Sno = 3");
    using Case = ChoiceCase;
    const Case cases[] = {
        {-1, -1, std::nullopt, {1, 2, 3}},
        {71, -1, std::nullopt, {1}},
        {72, -1, std::nullopt, {2}},
        {73, -1, std::nullopt, {}},   // a family without members
        {72, 2, std::nullopt, {1}},   // the subscriber wins over the family
        {-1, -1, "S-1", {1}},
        {-1, -1, "", {2, 3}},         // the holder off file carries no schedule number
    };
    for (const Case& c : cases) {
        const RDMultiQuery q = thisMonthsQuery(c);
        std::vector<long> listed;
        for (dao::RowValues& r : RDMultiDueRows(q)) {
            listed.push_back(r["RD_IdNo"].toLong());
            if (listed.back() == 3) { EXPECT_EQ(r["Indv_Name"].toString(), ""); }
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed) << "family " << c.family << " subscriber " << c.subscriber << " schedule "
                                    << c.schedule.value_or("(any)");
    }
}

// Without a chosen order a page is read alone: its rows, their order and
// the count are those of the whole list, by holder where a holder or family
// is chosen, and a schedule number is matched exactly.
TEST_F(MultiDepositTest, APageReadAloneIsThatPageOfTheWholeList)
{
    addDue(1, 3, 100, 0);
    addDue(2, 2, 100, 0);
    addDue(3, 3, 100, 0);
    addDue(4, 9999, 100, 0);  // no such client
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 71, Indv_ScheduleNo = 'S-1' WHERE Indv_Sno IN (2, 3)");
    using Case = ChoiceCase;
    const Case cases[] = {
        {-1, -1, std::nullopt, {1, 2, 3, 4}},
        {71, -1, std::nullopt, {2, 1, 3}},  // client 2's account first
        {-1, 3, std::nullopt, {1, 3}},
        {-1, -1, "S-1", {1, 2, 3}},
        {-1, -1, "s-1", {}},  // as typed, case and all
        {-1, -1, "", {4}},
    };
    for (const Case& c : cases) {
        const RDMultiQuery q = thisMonthsQuery(c);
        RDMultiPage p = RDMultiDues(q);
        std::vector<long> listed;
        for (dao::RowValues& r : p.rows) listed.push_back(r["RD_IdNo"].toLong());
        EXPECT_EQ(listed, c.listed) << "family " << c.family << " subscriber " << c.subscriber << " schedule "
                                    << c.schedule.value_or("(any)");
        EXPECT_EQ(p.dueCount, static_cast<int>(c.listed.size()));
    }

    // The second page starts at the fifty-first account of the file.
    for (int i = 0; i < 50; ++i) addDue(100 + i, 2, 50, 0);
    RDMultiQuery q = thisMonthsQuery({-1, -1, std::nullopt, {}});
    q.page = 1;
    RDMultiPage p = RDMultiDues(q);
    EXPECT_EQ(p.dueCount, 54);
    std::vector<long> listed;
    for (dao::RowValues& r : p.rows) listed.push_back(r["RD_IdNo"].toLong());
    EXPECT_EQ(listed, (std::vector<long>{146, 147, 148, 149}));
    q.page = 2;
    EXPECT_TRUE(RDMultiDues(q).rows.empty());
}

// Fifty accounts' dues up to today, posted as one lot through the window:
// late ones with their fee, some paid a year ahead with the rebate, some by
// their advance cheque, some carrying gap months from an earlier deposit.
TEST_F(MultiDepositTest, FiftyAccountsDueUpToTodayArePostedAsOneLot)
{
    struct Acc {
        int id;
        int late;
        bool cheque, ahead, gap;
    };
    std::vector<Acc> accs;
    for (int i = 0; i < 50; ++i) {
        Acc a{200 + i, i % 4, false, false, false};
        a.cheque = i % 8 == 0;
        a.ahead = i % 8 == 4;
        a.gap = i % 8 == 7;
        accs.push_back(a);
        addDue(a.id, 2 + i % 2, 100 + 10 * (i % 5), a.late);
        if (a.cheque) {
            addCheque(a.id, 5000 + i, mdFirst(0), 100 + 10 * (i % 5));
            addCheque(a.id, 6000 + i, mdFirst(1), 100 + 10 * (i % 5));  // next month's: stays pending
        }
        if (a.gap) {
            // Three behind, one paid a month ago skipping the two missed: due this month.
            clsRDDeposit d;
            d.init(a.id, 0, false);
            RDDepositArgs g;
            g.dueDate = mdFirst(-3);
            g.depoDate = mdFirst(-1);
            g.amount = rs(100 + 10 * (i % 5));
            g.defaultOption = 1;
            d.RDDeposit(g);
            expectConsistent(a.id);
            a.late = 0;
            accs.back().late = 0;
        }
    }
    const long before = totalDeposits();

    openMulti(true);
    ASSERT_EQ(multi->dueCount(), 50);
    ASSERT_EQ(rows()->rowCount(), 50);
    EXPECT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), "1 - 50/ 50");
    click(multi, "cmdSelect");
    for (const Acc& a : accs)
        if (a.ahead) rows()->setValue(rowOf(a.id), "Mnth", 12);
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);

    EXPECT_EQ(totalDeposits(), before + 50);
    for (const Acc& a : accs) {
        SCOPED_TRACE("account " + std::to_string(a.id));
        expectConsistent(a.id);
        const long tran = latestDeposit(a.id);
        dao::Recordset t = gdbPos.openRecordset("SELECT * FROM RD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
                                                dao::opt::None, {static_cast<std::int32_t>(tran)});
        ASSERT_FALSE(t.eof());
        const long months = a.ahead ? 12 : a.late + 1;
        const dao::Currency deno = rs(100 + 10 * ((a.id - 200) % 5));
        EXPECT_EQ(t.value("Tran_Amt").toCurrency(), deno * months);
        if (a.late > 0)
            EXPECT_GT(t.value("Pnlt_Amt").toDouble(), 0.0);
        else
            EXPECT_EQ(t.value("Pnlt_Amt").toDouble(), 0.0);
        if (a.ahead) {
            EXPECT_DOUBLE_EQ(t.value("Rebate_Amt").toDouble(), (deno * 4).toDouble() / 10);
        }
        EXPECT_EQ(t.value("Depo_By").toLong(), a.cheque ? 3 : 2);
        if (a.cheque) {
            const int i = a.id - 200;
            EXPECT_EQ(chequeTran(5000 + i), tran) << "the cheque is linked to the deposit it paid";
            EXPECT_EQ(chequeTran(6000 + i), 0) << "next month's cheque stays pending";
        }
    }
    // Every account moved past today: the list is empty now.
    EXPECT_EQ(multi->dueCount(), 0);
}

TEST_F(MultiDepositTest, ARefusedRowPostsNothingAndTellsWhy)
{
    addDue(1, 2, 100, 1);
    addDue(2, 3, 100, 0);
    const long before = totalDeposits();
    openMulti(true);
    ASSERT_EQ(rows()->rowCount(), 2);
    click(multi, "cmdSelect");

    struct Case {
        const char* column;
        dao::Variant value;
        std::string message;
    };
    const Case cases[] = {
        // Days that have not come, the one six months on before its months are counted.
        {"Tran_Date", monthFromNow(6, 1), "Deposit Date can't be after today"},
        {"Tran_Date", dao::Date::today().addDays(1), "Deposit Date can't be after today"},
        {"Mnth", 0, "Invalid Months of Deposit"},
        {"Panelty", rs(-5), "Invalid Penalty"},
        {"Depo_By", 3, "Invalid cheque No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const int r = rowOf(1);
        const dao::Variant was = rows()->value(r, c.column);
        rows()->setValue(r, c.column, c.value);
        answers.clear();
        click(multi, "cmdDeposit");
        ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(totalDeposits(), before);
        EXPECT_EQ(rows()->rowCount(), 2) << "the page stays as the user left it";
        rows()->setValue(r, c.column, was);
        if (std::string(c.column) == "Depo_By") rows()->setValue(r, "Depo_By", 2);
    }

    // An account closed by another window after the list was read: its posting is refused and told, the one before stays.
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 2");
    answers.clear();
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_NE(answers.last().text.find("A/c No A2"), std::string::npos) << answers.last().text;
    EXPECT_EQ(deposits(2), 1);
    EXPECT_EQ(deposits(1), 2);
    expectConsistent(1);
    expectConsistent(2);
}

TEST_F(MultiDepositTest, OkAsksBeforeDroppingEditsOfRowsNotTicked)
{
    addDue(1, 2, 100, 1);
    addDue(2, 3, 100, 1);
    openMulti(true);
    ASSERT_EQ(rows()->rowCount(), 2);
    rows()->setValue(rowOf(1), "Panelty", rs(3));
    answers.no();
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(rows()->value(rowOf(1), "Panelty").toCurrency(), rs(3)) << "No keeps the edit";
    EXPECT_EQ(deposits(1), 1);

    // One ticked, the other edited: asked, then only the ticked one is posted.
    rows()->setValue(rowOf(2), "Recv", true);
    answers.clear();
    answers.yes();
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_EQ(deposits(1), 1);
    EXPECT_EQ(deposits(2), 2);
    expectConsistent(2);
}

// The page a posting read again holds nothing typed: Cancel closes it unasked.
TEST_F(MultiDepositTest, CancelOnThePageAPostingReadAgainClosesUnasked)
{
    addDue(1, 2, 100, 1);
    addDue(2, 3, 100, 1);
    openMulti(true);
    ASSERT_EQ(rows()->rowCount(), 2);
    answers.no();
    click(multi, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    rows()->setValue(rowOf(1), "Recv", true);
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(deposits(1), 2);
    ASSERT_EQ(rows()->rowCount(), 1);
    // A row ticked again is asked about again.
    rows()->setValue(rowOf(2), "Recv", true);
    answers.no();
    click(multi, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    answers.clear();
    ASSERT_TRUE(multi->isVisible()) << "No keeps the window";
    rows()->setValue(rowOf(2), "Recv", false);
    click(multi, "cmdCancel");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_TRUE(multi.isNull() || !multi->isVisible());
    EXPECT_EQ(deposits(2), 1);
}

TEST_F(MultiDepositTest, RegularMonthPostsOneInstalmentOnTheComposedDateAndItsOneCheque)
{
    // A month of 30 days ahead of this one, so the due falls in it.
    int ahead = 1;
    while (dao::dateAdd("m", 1, mdFirst(ahead)).addDays(-1).day() != 30) ++ahead;
    const dao::Date month = mdFirst(ahead);
    addAccount(1, 2, 100, mdFirst(ahead - 12), 12, 1001, mdFirst(ahead - 12), "A1");
    addAccount(2, 3, 100, mdFirst(ahead - 12), 12, 1002, mdFirst(ahead - 12), "A2");
    addCheque(1, 81, month, 100);
    addCheque(1, 82, month.addDays(3), 100);
    addCheque(2, 83, month, 100);

    openMulti(false);
    showMonth(month);
    ASSERT_EQ(rows()->rowCount(), 2);
    child<widgets::DateBox>(multi, "mhdDepDate")->setDate(ymd(2025, 1, 31));
    // The two accounts share one cheque number and date: one cheque of 200.
    rows()->setValue(rowOf(2), "Chk_No", rows()->value(rowOf(1), "Chk_No"));
    rows()->setValue(rowOf(2), "Chk_Date", rows()->value(rowOf(1), "Chk_Date"));
    click(multi, "cmdSelect");
    // Yes to the cheque's total, then Yes to the first cheque offered for A1,
    // which has two in the month: the one its row names. Posted once the
    // deposit's day (the 31st, run into the next month) has come.
    const dao::ClockScope paidOn(dao::dateAdd("m", 2, month));
    answers.yes().yes();
    click(multi, "cmdDeposit");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages()[0].text,
              "Total Cheque Amount is : 200\r\nof ChqNo 81 and not 0\r\nDo you want to enter correct Amount !");

    for (int id : {1, 2}) {
        expectConsistent(id);
        ASSERT_EQ(deposits(id), 2);
        dao::Recordset t = gdbPos.openRecordset("SELECT * FROM RD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
                                                dao::opt::None, {static_cast<std::int32_t>(latestDeposit(id))});
        // Day 31 in a 30-day month runs into the next.
        EXPECT_EQ(t.value("Tran_Date").toDate().dateOnly().toDmy(), dao::dateAdd("m", 1, month).toDmy());
        EXPECT_EQ(t.value("Tran_Amt").toCurrency(), rs(100));
        EXPECT_EQ(t.value("TotalChequeAmount").toCurrency(), rs(200));
    }
    // One cheque of the month is marked for the account, with its own deposit.
    EXPECT_EQ(chequeTran(81), latestDeposit(1));
    EXPECT_EQ(chequeTran(82), 0);
    EXPECT_EQ(chequeTran(83), latestDeposit(2));
}

// A ticked row posts from the account's rows: a stored balance and counter
// gone astray are mended, a dishonoured deposit counts for nothing, and the
// new deposit is added to what the rows sum to; alone, and in a lot's run,
// whose read holds fewer of the account's columns.
TEST_F(MultiDepositTest, ATickedRowPostsTheBalanceItsRowsSumToWhateverIsStored)
{
    struct Case {
        const char* what;
        RDMultiMode mode;
        bool inRun;
        std::int32_t rdId, tranId;
    };
    const std::vector<Case> cases{
        {"a month's row alone", RDMultiMode::Regular, false, 7, 1501},
        {"a month's row in a lot", RDMultiMode::Regular, true, 8, 1502},
        {"a row due up to a date in a lot", RDMultiMode::UptoDate, true, 9, 1503},
    };
    RDDepositRun run(gdbPos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twelve instalments of 100 paid at the opening: next due 10/01/2025.
        addAccount(c.rdId, 2, 100, ymd(2024, 1, 10), 12, 1000 + c.rdId, ymd(2024, 1, 10), "A" + std::to_string(c.rdId));
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, 1500, ?, 100, 0, 1, 0, 0, 0, 3, 0, 1)",
                       dao::opt::FailOnError, {c.rdId, ymd(2024, 6, 10)});
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = 150, Deno_Cnt = 7 WHERE RD_IdNo = ?", dao::opt::FailOnError,
                       {c.rdId});

        clsRDDeposit depo;
        depo.init(c.rdId, 0, false);
        RDMultiPosting p;
        p.mode = c.mode;
        p.row["RD_IdNo"] = c.rdId;
        p.row["Depo_By"] = static_cast<std::int32_t>(2);
        p.row["Recv"] = true;
        p.row["Due_Collection"] = dao::Variant(dao::Null);
        if (c.mode == RDMultiMode::UptoDate) {
            p.row["FUP_Date"] = ymd(2025, 1, 10);
            p.row["Tran_Date"] = ymd(2025, 1, 10);
            p.row["Mnth"] = 1;
            p.row["Depo_Amt"] = rs(100);
        }
        p.depoDate = ymd(2025, 1, 10);
        p.chequeMarkDate = ymd(2025, 1, 10);
        const std::int32_t tranId = RDMultiPostRow(depo, p, c.inRun ? &run : nullptr);

        EXPECT_EQ(tranId, c.tranId);
        EXPECT_EQ(acc(c.rdId, "Regular_Bal").toCurrency(), rs(1300));
        EXPECT_EQ(acc(c.rdId, "Deno_Cnt").toLong(), 13);
        EXPECT_EQ(acc(c.rdId, "FUP_Date").toDate().dateOnly().toDmy(), "10/02/2025");
        EXPECT_EQ(acc(c.rdId, "DLT_Calc").toDate().dateOnly().toDmy(), "10/01/2025");
        EXPECT_EQ(acc(c.rdId, "Wdrl_Poss").toCurrency(), rs(1300));
        EXPECT_EQ(count(gdbPos, "SELECT Tran_Amt FROM RD_Tran WHERE Tran_Idno = ? AND RD_Idno = ?", {tranId, c.rdId}),
                  100);
    }
}

TEST_F(MultiDepositTest, NextAndPrevMoveByFiftyWithinTheList)
{
    for (int i = 0; i < 101; ++i) addDue(300 + i, 2, 100, 0);
    openMulti(false);
    auto* status = child<QLineEdit>(multi, "txtStatus");
    EXPECT_EQ(status->text(), "1 - 50/ 101");
    EXPECT_EQ(rows()->index(0, rows()->columnOf("Regular_Bal")).data().toString(), "1,200.00");
    EXPECT_EQ(rows()->index(0, rows()->columnOf("Wdrl_Balance")).data().toString(), "") << "no withdrawal: empty";
    click(multi, "cmdPrev");
    EXPECT_EQ(multi->page(), 0);
    click(multi, "cmdNext");
    click(multi, "cmdNext");
    EXPECT_EQ(multi->page(), 2);
    EXPECT_EQ(rows()->rowCount(), 1);
    EXPECT_EQ(status->text(), "101 - 101/ 101");
    click(multi, "cmdNext");
    EXPECT_EQ(multi->page(), 2);
    // Each row's posting object belongs to the row's own account.
    click(multi, "cmdPrev");
    for (int r = 0; r < rows()->rowCount(); ++r)
        EXPECT_EQ(multi->rowDeposit(r)->rdId(), rows()->value(r, "RD_IdNo").toLong());
}

TEST_F(MultiDepositTest, DescendingAndAscendingSortByTheChosenHeadingsThenTheAccountNumber)
{
    addDue(1, 2, 100, 0);  // Anil Kapoor
    addDue(2, 3, 100, 0);  // Bela Rao
    addDue(3, 2, 100, 0);  // Anil Kapoor
    openMulti(false);
    // Nothing chosen: the list stays as it is.
    const std::vector<long> before = listOrder();
    click(multi, "cmdDesc");
    EXPECT_EQ(listOrder(), before);

    multi->grid()->selectionModel()->select(rows()->index(0, rows()->columnOf("Indv_Name")), QItemSelectionModel::Select);
    click(multi, "cmdDesc");
    EXPECT_EQ(listOrder(), (std::vector<long>{2, 3, 1}));
    multi->grid()->selectionModel()->select(rows()->index(0, rows()->columnOf("Indv_Name")), QItemSelectionModel::Select);
    click(multi, "cmdAscen");
    EXPECT_EQ(listOrder(), (std::vector<long>{1, 3, 2}));
    for (int r = 0; r < rows()->rowCount(); ++r)
        EXPECT_EQ(multi->rowDeposit(r)->rdId(), rows()->value(r, "RD_IdNo").toLong()) << "objects follow their rows";
}

TEST_F(MultiDepositTest, TheAdvanceChequePanelListsTwoOrMorePendingChequesOfTheCurrentRow)
{
    addDue(1, 2, 100, 1);
    addDue(2, 3, 100, 1);
    addCheque(1, 91, mdFirst(-1), 100);
    addCheque(1, 92, mdFirst(0), 100);
    addCheque(1, 93, mdFirst(1), 100);  // after the date: not listed
    addCheque(2, 94, mdFirst(-1), 100);
    openMulti(true);
    auto* panel = child<QWidget>(multi, "FraAdvChqInfo");
    auto* list = child<ui::EntryGrid>(multi, "SSDBGAdvChq");
    multi->grid()->setCurrentIndex(rows()->index(rowOf(1), 0));
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 1)->text(), "91");
    EXPECT_EQ(list->item(1, 1)->text(), "92");
    EXPECT_EQ(list->item(1, 4)->text(), "100.00");
    EXPECT_TRUE(child<QLabel>(multi, "lblAdvChqInfo")->text().startsWith("Anil Kapoor has 2 Advance Cheque(s) Before "));
    multi->grid()->setCurrentIndex(rows()->index(rowOf(2), 0));
    EXPECT_FALSE(panel->isVisible()) << "one cheque is shown in the row itself";
}

TEST_F(MultiDepositTest, TheRepaymentButtonAsksForTheRowsAccountOnItsDepositDate)
{
    addDue(1, 2, 100, 1);
    addDue(2, 3, 100, 1);
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Bal = 300 WHERE RD_IdNo = 2", dao::opt::None, {mdFirst(-6)});
    std::vector<std::pair<std::int32_t, std::string>> asked;
    answerRepaymentWith([&](std::int32_t rdId, dao::Date on, RDRepaymentAnswers&) {
        asked.emplace_back(rdId, on.toDmy());
        return false;
    });
    openMulti(true);
    EXPECT_EQ(rows()->value(rowOf(2), "Wdrl_Repay").toString(), "Wdrl. Repay");
    EXPECT_EQ(rows()->value(rowOf(1), "Wdrl_Repay").toString(), "   X   ");
    auto* g = multi->grid();
    const int col = rows()->columnOf("Wdrl_Repay");
    for (int id : {1, 2}) {
        g->setCurrentIndex(rows()->index(rowOf(id), col));
        QTest::keyClick(g, Qt::Key_Space);
    }
    repaymentDialog().clear();
    ASSERT_EQ(asked.size(), 1u) << "an account without a withdrawal asks nothing";
    EXPECT_EQ(asked[0].first, 2);
    EXPECT_EQ(asked[0].second, "17/12/2026");  // today
}

TEST_F(MultiDepositTest, ASortByAHeadingKeepsEachRowWithItsOwnAccountWhenPosted)
{
    addDue(1, 3, 100, 0);  // Bela Rao
    addDue(2, 2, 200, 0);  // Anil Kapoor
    openMulti(false);
    ASSERT_EQ(rows()->value(0, "RD_IdNo").toLong(), 1);
    auto* h = multi->grid()->horizontalHeader();
    const int col = rows()->columnOf("Indv_Name");
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    click(multi, "cmdAscen");
    ASSERT_EQ(rows()->value(0, "RD_IdNo").toLong(), 2) << "the heading sorted the rows";
    EXPECT_EQ(multi->rowDeposit(0)->rdId(), 2);
    rows()->setValue(0, "Recv", true);
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(deposits(2), 2);
    EXPECT_EQ(deposits(1), 1);
    expectConsistent(1);
    expectConsistent(2);
}

// Puts the cursor on a cell of the window's grid and types over its editor.
QWidget* mdTypeInto(ui::EntryGrid* g, int row, const char* column, const char* text)
{
    const QModelIndex at = g->entryModel()->index(row, g->entryModel()->columnOf(column));
    if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget())) g->setFocus();
    if (g->currentIndex() != at) g->setCurrentIndex(at);
    EXPECT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));  // the editors' deferred focus
    auto* box = qobject_cast<QLineEdit*>(g->openEditor());
    EXPECT_NE(box, nullptr) << "no editor on " << column;
    if (!box) return nullptr;
    box->selectAll();
    QTest::keyClicks(box, text);
    return box;
}

TEST_F(MultiDepositTest, TheFocusedControlIsColouredAndEnterMovesOn)
{
    addDue(1, 2, 100, 0);
    openMulti(false);
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    auto* opt = child<QRadioButton>(multi, "OptDepoOption0");
    auto* year = child<QComboBox>(multi, "cmbYear");
    auto* month = child<QComboBox>(multi, "cmbMonth");
    auto* schedule = child<QLineEdit>(multi, "txtScheduleNo");
    auto* depDate = child<QWidget>(multi, "mhdDepDate");

    // Enter walks the controls in their order, each coloured while it has the focus.
    opt->setFocus();
    EXPECT_EQ(opt->palette().color(QPalette::Window), ui::modLibMisc::kFocusColour);
    QTest::keyClick(opt, Qt::Key_Return);
    EXPECT_FALSE(opt->hasFocus()) << "Enter on the option moves on";
    EXPECT_NE(opt->palette().color(QPalette::Window), ui::modLibMisc::kFocusColour);

    year->setFocus();
    EXPECT_EQ(base(year), ui::modLibMisc::kFocusColour);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(month->hasFocus() || month->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(base(year), QColor(Qt::white));
    EXPECT_EQ(year->count() > 0 ? year->findText(year->currentText()) >= 0 : true, true);

    schedule->setFocus();
    EXPECT_EQ(base(schedule), ui::modLibMisc::kFocusColour);
    QTest::keyClick(schedule, Qt::Key_Return);
    EXPECT_FALSE(schedule->hasFocus());
    EXPECT_TRUE(depDate->hasFocus() || depDate->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(base(schedule), QColor(Qt::white));

    // A button is coloured too; Enter presses it.
    auto* next = child<QPushButton>(multi, "cmdNext");
    next->setFocus();
    EXPECT_EQ(next->palette().color(QPalette::Button), ui::modLibMisc::kFocusColour);
    child<QPushButton>(multi, "cmdCancel")->setFocus();
    EXPECT_NE(next->palette().color(QPalette::Button), ui::modLibMisc::kFocusColour);
    answers.no();
    QTest::keyClick(child<QPushButton>(multi, "cmdCancel"), Qt::Key_Return);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(multi->isVisible()) << "No keeps the window";
}

// Each changed cell works out the row's dues as it is left: a penalty typed
// after the months stays as typed, and a refusal keeps the cell in editing.
TEST_F(MultiDepositTest, TheDuesFollowEachCellAsItIsLeft)
{
    addDue(1, 2, 100, 1);  // a month behind: two instalments with a fee
    openMulti(true);
    ASSERT_EQ(rows()->rowCount(), 1);
    ui::EntryGrid* g = multi->grid();
    const dao::Currency fee = rows()->value(0, "Panelty").toCurrency();
    ASSERT_GT(fee, dao::Currency());

    QWidget* box = mdTypeInto(g, 0, "Mnth", "0");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_EQ(answers.last().text, "Invalid Months of Deposit");
    EXPECT_EQ(g->currentIndex().column(), rows()->columnOf("Mnth")) << "the cell stays in editing";
    ASSERT_NE(g->openEditor(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(g->openEditor())->text(), "0");

    qobject_cast<QLineEdit*>(g->openEditor())->selectAll();
    QTest::keyClicks(g->openEditor(), "3");
    QTest::keyClick(g->openEditor(), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 1u) << messageTexts(answers);
    // Worked out at once, before the row is left.
    EXPECT_EQ(rows()->value(0, "Depo_Amt").toCurrency(), rs(300));
    EXPECT_TRUE(rows()->isRowChanged(0));

    box = mdTypeInto(g, 0, "Panelty", "0");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(rows()->value(0, "Total").toCurrency(), rs(300));

    rows()->setValue(0, "Recv", true);
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 1u) << messageTexts(answers);
    dao::Recordset t = gdbPos.openRecordset("SELECT * FROM RD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
                                            dao::opt::None, {static_cast<std::int32_t>(latestDeposit(1))});
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t.value("Tran_Amt").toCurrency(), rs(300));
    EXPECT_EQ(t.value("Pnlt_Amt").toDouble(), 0.0) << "the penalty typed after the months is posted as typed";
    EXPECT_EQ(child<QLabel>(multi, "lblPosted")->text(), "1 deposit(s) posted");
    expectConsistent(1);
}

// A collection due that is no amount stays in its cell as typed and is
// refused, never posted as another amount: "1.2.3" is not 1.23, nor is a
// figure past what the box holds stored.
TEST_F(MultiDepositTest, ACollectionDueThatIsNoAmountIsNeverPosted)
{
    addDue(1, 2, 100, 0);
    openMulti(true);
    ASSERT_EQ(rows()->rowCount(), 1);
    ui::EntryGrid* g = multi->grid();
    const long before = totalDeposits();
    for (const char* typed : {"1.2.3", "99999999999999"}) {
        SCOPED_TRACE(typed);
        answers.clear();
        QWidget* box = mdTypeInto(g, 0, "Due_Collection", typed);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(qobject_cast<QLineEdit*>(box)->text().toStdString(), typed) << "every key kept";
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(rows()->value(0, "Due_Collection").toString(), typed);
        rows()->setValue(0, "Recv", true);
        answers.clear();
        click(multi, "cmdDeposit");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a valid amount in Collection Due.") << messageTexts(answers);
        EXPECT_EQ(totalDeposits(), before);
        EXPECT_EQ(rows()->value(0, "Due_Collection").toString(), typed);
    }
    // Put right, the cell takes the amount.
    answers.clear();
    QWidget* box = mdTypeInto(g, 0, "Due_Collection", "100/-");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(rows()->value(0, "Due_Collection").toCurrency(), rs(100));

    // Typed again and the window closed on it: it goes quietly, the text unposted.
    box = mdTypeInto(g, 0, "Due_Collection", "1.2.3");
    ASSERT_NE(box, nullptr);
    answers.clear();
    delete multi.data();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(totalDeposits(), before);
}

TEST_F(MultiDepositTest, HeadingsClickedChooseTheColumnsAscendingAndDescendingSortBy)
{
    addDue(1, 2, 100, 0);  // Anil Kapoor
    addDue(2, 3, 100, 0);  // Bela Rao
    addDue(3, 2, 100, 0);  // Anil Kapoor
    openMulti(false);
    auto* h = multi->grid()->horizontalHeader();
    const auto clickHeading = [&](const char* name) {
        const int col = rows()->columnOf(name);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    };
    const std::vector<long> before = listOrder();
    clickHeading("Indv_Name");
    EXPECT_EQ(listOrder(), before) << "a heading only chooses its column";
    EXPECT_EQ(multi->grid()->chosenColumns(), std::vector<int>{rows()->columnOf("Indv_Name")});
    EXPECT_TRUE(rows()->headerData(rows()->columnOf("Indv_Name"), Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    click(multi, "cmdDesc");
    EXPECT_EQ(listOrder(), (std::vector<long>{2, 3, 1}));
    click(multi, "cmdAscen");
    EXPECT_EQ(listOrder(), (std::vector<long>{1, 3, 2}));

    // A column of the deposit part is no sort key; clicked again a heading is taken off.
    clickHeading("Chk_No");
    clickHeading("Indv_Name");
    click(multi, "cmdDesc");
    EXPECT_EQ(listOrder(), (std::vector<long>{1, 3, 2})) << "nothing chosen: the list stays";
    for (int r = 0; r < rows()->rowCount(); ++r)
        EXPECT_EQ(multi->rowDeposit(r)->rdId(), rows()->value(r, "RD_IdNo").toLong());
}

TEST_F(MultiDepositTest, RegularOkAsksWhichOfTheMonthsChequesPaid)
{
    const dao::Date month = mdFirst(1);
    addAccount(1, 2, 1000, mdFirst(-11), 12, 1001, mdFirst(-11), "A1");
    addCheque(1, 81, month, 1000);
    addCheque(1, 82, month.addDays(5), 1000);
    openMulti(false);
    showMonth(month);
    ASSERT_EQ(rows()->rowCount(), 1);
    rows()->setValue(0, "TotalChqAmt", rs(1000));  // the cheque's total agreed: no question about it
    rows()->setValue(0, "Recv", true);

    // Taken once the month has come. Cancel gives the Ok up: nothing posted.
    const dao::ClockScope paidOn(dao::dateAdd("m", 1, month));
    answers.cancel();
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_NE(answers.last().text.find("has 2 advance cheques due in"), std::string::npos) << answers.last().text;
    EXPECT_NE(answers.last().text.find("Mark cheque No 81 of "), std::string::npos) << answers.last().text;
    // The amount as every window shows one.
    EXPECT_NE(answers.last().text.find(", 1,000.00 as deposited?"), std::string::npos) << answers.last().text;
    EXPECT_EQ(deposits(1), 1);

    // No to the first, Yes to the second: the second is the one marked.
    answers.clear();
    answers.no().yes();
    click(multi, "cmdDeposit");
    ASSERT_EQ(answers.count(), 2u) << messageTexts(answers);
    EXPECT_NE(answers.last().text.find("Mark cheque No 82 of "), std::string::npos) << answers.last().text;
    ASSERT_EQ(deposits(1), 2);
    EXPECT_EQ(chequeTran(81), 0);
    EXPECT_EQ(chequeTran(82), latestDeposit(1));
    expectConsistent(1);
}

// The list follows each keystroke of the year and the month; a year half
// typed lists nothing rather than failing.
TEST_F(MultiDepositTest, TheMonthlyListFollowsTheYearAndMonthAsTheyAreTyped)
{
    const dao::Date month = mdFirst(3);
    addAccount(1, 2, 100, mdFirst(-9), 12, 1001, mdFirst(-9), "A1");
    openMulti(false);
    auto* year = child<QComboBox>(multi, "cmbYear");
    auto* name = child<QComboBox>(multi, "cmbMonth");
    year->setFocus();
    year->lineEdit()->selectAll();
    const QString digits = QString::number(month.year());
    for (int i = 0; i < digits.size(); ++i) {
        QTest::keyClick(year->lineEdit(), digits[i].toLatin1());
        EXPECT_EQ(rows()->rowCount(), 0) << "year typed so far: " << year->currentText().toStdString();
    }
    QTest::keyClick(year->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus() || name->isAncestorOf(QApplication::focusWidget())) << "Enter moves on to the month";
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), names[month.month() - 1]);
    ASSERT_EQ(rows()->rowCount(), 1);
    EXPECT_EQ(rows()->value(0, "RD_IdNo").toLong(), 1);
    EXPECT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), "1 - 1/ 1");
}


// A year or month that is none lists nothing, as typing it goes; leaving
// its box says so, keeps the text and brings the focus back, and Ok posts
// nothing. What an earlier Ok posted is not told over the new list. The
// other mode and Cancel are never held up by it.
TEST_F(MultiDepositTest, AYearOrMonthThatIsNoneIsToldAsItsBoxIsLeft)
{
    const dao::Date month = mdFirst(0);
    addAccount(1, 2, 100, mdFirst(-12), 12, 1001, mdFirst(-12), "A1");
    openMulti(false);
    ASSERT_EQ(rows()->rowCount(), 1);
    rows()->setValue(0, "Recv", true);
    click(multi, "cmdDeposit");
    ASSERT_EQ(child<QLabel>(multi, "lblPosted")->text(), "1 deposit(s) posted");
    expectConsistent(1);

    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"cmbMonth", "Foober", "Invalid Month \"Foober\": choose a month from January to December."},
        {"cmbYear", "20x7", "Invalid Year \"20x7\": type the year in four digits."},
        {"cmbYear", "27", "Invalid Year \"27\": type the year in four digits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        showMonth(month);
        auto* box = child<QComboBox>(multi, c.box);
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), c.typed);
        EXPECT_EQ(rows()->rowCount(), 0);
        EXPECT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), "1 - 0/ 0");
        EXPECT_EQ(child<QLabel>(multi, "lblPosted")->text(), "");
        answers.clear();
        answers.ok();
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(box->currentText().toStdString(), c.typed);
        EXPECT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));

        // Ok pressed with the focus left in the box says it again and posts nothing.
        const long before = totalDeposits();
        answers.clear();
        answers.ok();
        child<QPushButton>(multi, "cmdDeposit")->click();
        ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(totalDeposits(), before);
    }

    // The other mode reads no year or month: it is chosen at once.
    auto* up = child<QRadioButton>(multi, "OptDepoOption1");
    answers.clear();
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(4, up->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(multi->mode(), RDMultiMode::UptoDate);

    // Cancel from a month that is none closes (nothing typed on the page a
    // posting read again) without a word of the month.
    child<QRadioButton>(multi, "OptDepoOption0")->click();
    auto* name = child<QComboBox>(multi, "cmbMonth");
    name->setFocus();
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Foober");
    answers.clear();
    QTest::mouseClick(child<QPushButton>(multi, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_TRUE(!multi || !multi->isVisible());
    expectConsistent(1);
}

// The lot's date of deposit told as its box is left when it has not come,
// with the message a row's date has; the focus comes back and nothing is
// posted, even when the box is left by a click on Ok. Today is taken.
TEST_F(MultiDepositTest, ADateOfDepositAfterTodayIsToldAsItsBoxIsLeft)
{
    addAccount(1, 2, 100, mdFirst(-12), 12, 1001, mdFirst(-12), "A1");
    openMulti(false);
    ASSERT_EQ(rows()->rowCount(), 1);
    auto* day = child<widgets::DateBox>(multi, "mhdDepDate");
    const long before = totalDeposits();

    answers.clear();
    type(multi, "mhdDepDate", "18/12/2026");
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_EQ(answers.last().text, "Deposit Date can't be after today");
    EXPECT_TRUE(day->hasFocus());
    EXPECT_EQ(day->selectedText(), "18/12/2026");

    rows()->setValue(0, "Recv", true);
    answers.clear();
    click(multi, "cmdDeposit");
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_EQ(answers.last().text, "Deposit Date can't be after today");
    EXPECT_EQ(totalDeposits(), before);
    EXPECT_EQ(child<QLabel>(multi, "lblPosted")->text(), "");

    answers.clear();
    type(multi, "mhdDepDate", "17/12/2026");
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    click(multi, "cmdDeposit");
    EXPECT_EQ(child<QLabel>(multi, "lblPosted")->text(), "1 deposit(s) posted");
    EXPECT_EQ(totalDeposits(), before + 1);
    expectConsistent(1);
}

// Whether anybody wrote the agency's files since a list was read: a read
// moves nothing; this program's own writes and another workstation's
// commits to either file do.
TEST_F(MultiDepositTest, TheWriteMarkMovesOnEveryWriterButNotOnAReading)
{
    addDue(1, 2, 100, 0);
    const RDMultiWriteMark start = RDMultiWrites();
    EXPECT_GE(start.posVersion, 0);
    EXPECT_GE(start.agentVersion, 0);
    count(gdbPos, "SELECT Count(*) FROM RD_Main", {});
    EXPECT_EQ(RDMultiWrites(), start) << "a reading";

    gdbPos.execute("UPDATE RD_Main SET Card_No = 'X' WHERE RD_IdNo = 1");
    const RDMultiWriteMark ours = RDMultiWrites();
    EXPECT_NE(ours.changes, start.changes) << "this program's write";
    EXPECT_EQ(ours.posVersion, start.posVersion);

    dao::Workspace there = dao::Engine::instance().createWorkspace();
    struct Case {
        const char* file;
        const char* sql;
        bool pos;
    };
    const Case cases[] = {
        {"/POS01.QDW", "UPDATE RD_Main SET Card_No = 'Y' WHERE RD_IdNo = 1", true},
        {"/AGENT01.QDW", "UPDATE INDIVIDUAL SET Indv_Name = 'Other' WHERE Indv_Sno = 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RDMultiWriteMark before = RDMultiWrites();
        dao::Database other = there.openDatabase(gsDataFolder + c.file);
        other.execute(c.sql);
        other.close();
        const RDMultiWriteMark after = RDMultiWrites();
        EXPECT_NE(after, before);
        EXPECT_EQ(after.changes, before.changes) << "not this program's write";
        EXPECT_EQ(after.posVersion != before.posVersion, c.pos);
        EXPECT_EQ(after.agentVersion != before.agentVersion, !c.pos);
    }
}


// A re-read of a few accounts of a list: a paid one leaves it, a named one
// takes what is stored now (and its place in a chosen order), an account not
// named keeps the values the list was read with.
TEST_F(MultiDepositTest, ARefreshReadsAgainOnlyTheAccountsItNames)
{
    for (int id = 1; id <= 4; ++id) addDue(id, 2, 100, 0);
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C' || RD_IdNo");
    RDMultiQuery q;
    q.year = 2026;
    q.month = 12;
    struct Case {
        std::vector<std::string> order;
        std::vector<long> after;
    };
    const Case cases[] = {
        {{}, {1, 3, 4}},             // the file's order: account 4 keeps its place
        {{"Card_No"}, {4, 1, 3}},    // "A4" moves ahead of "C1"
        {{"Indv_Name"}, {1, 3, 4}},  // one name: by the account number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.empty() ? "no order" : c.order.front());
        gdbPos.execute("UPDATE RD_Main SET Card_No = 'C' || RD_IdNo, FUP_Date = ?", dao::opt::None, {ymd(2026, 12, 1)});
        q.order = c.order;
        std::vector<dao::RowValues> list = RDMultiDueRows(q);
        ASSERT_EQ(list.size(), 4u);
        // Account 2 paid, 3 and 4 changed; only 2 and 4 are named.
        gdbPos.execute("UPDATE RD_Main SET FUP_Date = ? WHERE RD_IdNo = 2", dao::opt::None, {ymd(2027, 1, 1)});
        gdbPos.execute("UPDATE RD_Main SET Card_No = 'A' || RD_IdNo WHERE RD_IdNo IN (3, 4)");
        const std::vector<std::int32_t> changed = RDMultiRefreshRows(list, q, {2, 4});
        EXPECT_EQ(changed, (std::vector<std::int32_t>{2, 4}));
        std::vector<long> ids;
        std::map<long, std::string> cards;
        for (dao::RowValues& r : list) {
            ids.push_back(r["RD_IdNo"].toLong());
            cards[ids.back()] = r["Card_No"].toString();
        }
        EXPECT_EQ(ids, c.after);
        EXPECT_EQ(cards, (std::map<long, std::string>{{1, "C1"}, {3, "C3"}, {4, "A4"}})) << "3, not named, is not read";
        EXPECT_EQ(RDMultiPageOf(list, q).dueCount, 3);
    }

    // A changed key moves the row to its place; the others stay as they were.
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C' || RD_IdNo, FUP_Date = ?", dao::opt::None, {ymd(2026, 12, 1)});
    q.order = {"Card_No"};
    q.descending = true;
    std::vector<dao::RowValues> list = RDMultiDueRows(q);
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C9' WHERE RD_IdNo = 1");
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C0' WHERE RD_IdNo = 3");
    EXPECT_EQ(RDMultiRefreshRows(list, q, {1, 2}), (std::vector<std::int32_t>{1}));
    std::vector<std::string> cards;
    for (dao::RowValues& r : list) cards.push_back(r["Card_No"].toString());
    EXPECT_EQ(cards, (std::vector<std::string>{"C9", "C4", "C3", "C2"}));
}

// Ok posts a page and the list keeps what was not posted, in its order: the
// next accounts move up into the page and the status counts what is left.
TEST_F(MultiDepositTest, AfterAPageIsPostedTheNextAccountsFillItAndTheStatusCountsWhatIsLeft)
{
    for (int i = 0; i < 120; ++i) addDue(300 + i, 2 + i % 2, 100, 0);
    openMulti(false);
    auto* status = child<QLineEdit>(multi, "txtStatus");
    ASSERT_EQ(status->text(), "1 - 50/ 120");
    click(multi, "cmdSelect");
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(child<QLabel>(multi, "lblPosted")->text(), "50 deposit(s) posted");
    EXPECT_EQ(status->text(), "1 - 50/ 70");
    EXPECT_EQ(multi->dueCount(), 70);
    std::vector<long> expected;
    for (long id = 350; id < 400; ++id) expected.push_back(id);
    EXPECT_EQ(listOrder(), expected);
    EXPECT_EQ(deposits(300), 2);
    EXPECT_EQ(deposits(350), 1);

    // Five of the page, not the first ones: the rest close up around them.
    for (int id : {351, 353, 360, 361, 399}) rows()->setValue(rowOf(id), "Recv", true);
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(status->text(), "1 - 50/ 65");
    expected.clear();
    for (long id = 350; id < 405; ++id)
        if (id != 351 && id != 353 && id != 360 && id != 361 && id != 399) expected.push_back(id);
    EXPECT_EQ(listOrder(), expected);
    for (int r = 0; r < rows()->rowCount(); ++r) {
        EXPECT_EQ(multi->rowDeposit(r)->rdId(), rows()->value(r, "RD_IdNo").toLong());
        EXPECT_FALSE(rows()->value(r, "Recv").toBool());
    }
    EXPECT_EQ(rows()->value(rowOf(352), "Indv_Name").toString(), "Anil Kapoor");
    EXPECT_EQ(rows()->value(rowOf(355), "Indv_Name").toString(), "Bela Rao");

    click(multi, "cmdNext");
    EXPECT_EQ(status->text(), "51 - 65/ 65");
    expected.clear();
    for (long id = 405; id < 420; ++id) expected.push_back(id);
    EXPECT_EQ(listOrder(), expected);
    click(multi, "cmdSelect");
    click(multi, "cmdDeposit");
    // The last page emptied: the page stays where it was, as the whole list read again would show it.
    EXPECT_EQ(status->text(), "51 - 50/ 50");
    EXPECT_EQ(rows()->rowCount(), 0);
    click(multi, "cmdPrev");
    EXPECT_EQ(status->text(), "1 - 50/ 50");
    EXPECT_EQ(rows()->value(0, "RD_IdNo").toLong(), 350);
}

// A posted account still due up to the date stays in its place with what it
// owes now.
TEST_F(MultiDepositTest, AnAccountStillDueAfterItsPostingStaysWithItsNewDues)
{
    for (int id = 1; id <= 3; ++id) addDue(id, 2, 100, 2);
    openMulti(true);
    ASSERT_EQ(listOrder(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(rows()->value(rowOf(2), "Mnth").toLong(), 3);
    rows()->setValue(rowOf(2), "Mnth", 1);
    rows()->setValue(rowOf(2), "Recv", true);
    click(multi, "cmdDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(listOrder(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(multi->dueCount(), 3);
    EXPECT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), "1 - 3/ 3");
    EXPECT_EQ(rows()->value(rowOf(2), "FUP_Date").toDate().toDmy(), "01/11/2026");
    EXPECT_EQ(rows()->value(rowOf(2), "Mnth").toLong(), 2);
    EXPECT_EQ(rows()->value(rowOf(2), "Depo_Amt").toCurrency(), rs(200));
    EXPECT_EQ(rows()->value(rowOf(1), "Mnth").toLong(), 3);
}

// Another writer between the reading and Ok or Next: an account it paid
// leaves the list, one it made due joins it, a client it renamed shows the
// new name, as when the whole list is read again.
TEST_F(MultiDepositTest, WhatAnotherWriterChangedShowsAfterOkOrNext)
{
    struct Case {
        const char* label;
        bool otherWorkstation;
        bool next;
        std::vector<long> firstIds;
        const char* status;
    };
    const Case cases[] = {
        {"this program, Ok", false, false, {305, 306, 307, 308}, "1 - 49/ 49"},
        {"another workstation, Ok", true, false, {305, 306, 307, 308}, "1 - 49/ 49"},
        {"this program, Next", false, true, {351, 352, 353, 400}, "51 - 54/ 54"},
        {"another workstation, Next", true, true, {351, 352, 353, 400}, "51 - 54/ 54"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RD_Main");
        for (int i = 0; i < 54; ++i) addDue(300 + i, 2, 100, 0);
        addDue(400, 3, 100, 1);  // due last month: not in this month's list
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Name = 'Anil Kapoor' WHERE Indv_Sno = 2");
        if (multi) delete multi.data();
        openMulti(false);
        ASSERT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), "1 - 50/ 54");

        dao::Workspace there = dao::Engine::instance().createWorkspace();
        dao::Database pos = c.otherWorkstation ? there.openDatabase(gsDataFolder + "/POS01.QDW") : gdbPos;
        dao::Database agent = c.otherWorkstation ? there.openDatabase(gsDataFolder + "/AGENT01.QDW") : gdbAgent;
        pos.execute("UPDATE RD_Main SET FUP_Date = ? WHERE RD_IdNo = 310", dao::opt::None, {ymd(2027, 1, 1)});
        pos.execute("UPDATE RD_Main SET FUP_Date = ? WHERE RD_IdNo = 400", dao::opt::None, {ymd(2026, 12, 1)});
        agent.execute("UPDATE INDIVIDUAL SET Indv_Name = 'Renamed' WHERE Indv_Sno = 2");
        if (c.otherWorkstation) {
            pos.close();
            agent.close();
        }

        if (c.next) {
            click(multi, "cmdNext");
        } else {
            for (int id = 300; id < 305; ++id) rows()->setValue(rowOf(id), "Recv", true);
            click(multi, "cmdDeposit");
            EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
        }
        EXPECT_EQ(child<QLineEdit>(multi, "txtStatus")->text(), c.status);
        const std::vector<long> ids = listOrder();
        ASSERT_GE(ids.size(), 4u);
        EXPECT_EQ(std::vector<long>(ids.begin(), ids.begin() + 4), c.firstIds);
        EXPECT_EQ(ids.back(), 400) << "made due by the other writer";
        EXPECT_EQ(rowOf(310), -1) << "paid by the other writer";
        EXPECT_EQ(rows()->value(0, "Indv_Name").toString(), "Renamed");
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
