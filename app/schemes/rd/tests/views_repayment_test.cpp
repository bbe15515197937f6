// The withdrawal-repayment view on a small agency: which accounts it lists
// and how, one account's repayment and interest rows.

#include "rd_fixture.h"

#include <rd/view_repayment.h>

#include <widgets/messages.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::rd::testing {
namespace {

class RepayViewTest : public RdTest {
protected:
    // A passed account with its numbers.
    static void account(int rdId, int client, const std::string& acntNo, const std::string& cardNo, dao::Date pass,
                        std::int64_t deno = 100)
    {
        addAccount(rdId, client, deno, pass, 12, rdId * 10, pass, acntNo);
        gdbPos.execute("UPDATE RD_Main SET Card_No = ? WHERE RD_IdNo = ?", dao::opt::None, {cardNo, rdId});
    }
    // A withdrawal row and the account's withdrawal fields as the posting leaves them.
    static void withdraw(int rdId, int tranId, dao::Date on, dao::Currency amount, double owed, dao::Currency interestOwed)
    {
        addTran(rdId, tranId, 2, on, amount);
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = ?, Wdrl_Bal = ?, WdInt_Bal = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {on, amount, owed, interestOwed, rdId});
    }
    static void addTran(int rdId, int tranId, int type, dao::Date on, dao::Currency amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, ?, 0, 0, 0, 2, 0, ?)",
                       dao::opt::None, {rdId, tranId, on, amount, type, dishonoured});
    }
    static std::vector<std::vector<std::string>> rows(ui::BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < w.model()->columnCount(); ++c) row.push_back(w.grid()->item(r, c)->text().toStdString());
            out.push_back(row);
        }
        return out;
    }
    static std::vector<long> keys(ui::BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<long> out;
        for (int r = 0; r < w.model()->rowCount(); ++r) out.push_back(static_cast<long>(w.model()->key(r).toLong()));
        return out;
    }

    widgets::ScriptedAnswers quiet;
};

TEST_F(RepayViewTest, ListsRunningAccountsWithTheirWithdrawalByAccountCardAndPassDate)
{
    addClient(2, "Anil Kumar");
    addClient(3, "Bina Devi");
    // Account numbers sort as text: "4510" before "460".
    account(10, 2, "460", "C1", ymd(2012, 4, 1));
    withdraw(10, 101, ymd(2013, 4, 15), rs(1000), 1000.0, rs(50));
    account(11, 3, "4510", "B7", ymd(2012, 5, 1), 250);
    // No withdrawal: the zero date here, Null on account 13.
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ? WHERE RD_IdNo = 11", dao::opt::None, {dao::Date()});
    account(12, 3, "4510", "A9", ymd(2012, 6, 1));
    withdraw(12, 121, ymd(2014, 1, 2), rs(125000), 100000.25, rs(0));
    account(13, 2, "4510", "A9", ymd(2011, 6, 1));

    ui::BrowseWindow w(wdlRepayAccountsDesc());
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows(w), (std::vector<Row>{
                           {"4510", "A9", "01/06/2011", "100.00", "Normal", "-", "0.00", "0.00"},
                           {"4510", "A9", "01/06/2012", "100.00", "Normal", "02/01/2014", "1,25,000.00", "1,00,000.25"},
                           {"4510", "B7", "01/05/2012", "250.00", "Normal", "-", "0.00", "0.00"},
                           {"460", "C1", "01/04/2012", "100.00", "Normal", "15/04/2013", "1,000.00", "1,050.00"},
                       }));
    EXPECT_EQ(keys(w), (std::vector<long>{13, 12, 11, 10}));
    EXPECT_EQ(w.model()->totalText(6).toStdString(), "1,26,000.00");
    EXPECT_EQ(w.model()->totalText(7).toStdString(), "1,01,050.25");
    EXPECT_EQ(w.windowTitle().toStdString(), "Withdrawal Repayment");
    EXPECT_EQ(quiet.count(), 0u);
}

TEST_F(RepayViewTest, OnlyRunningAccountsOfAHolderOnFileAreListed)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "C1", ymd(2012, 4, 1));
    // Every other status, and an account whose holder is gone.
    const std::vector<int> others{0, 2, 3, 4, 5, 6};
    for (std::size_t k = 0; k < others.size(); ++k) {
        const int rdId = 20 + static_cast<int>(k);
        account(rdId, 2, "47" + std::to_string(k), "", ymd(2012, 4, 1));
        withdraw(rdId, rdId * 10 + 1, ymd(2013, 4, 15), rs(500), 500.0, rs(0));
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = ?", dao::opt::None, {others[k], rdId});
    }
    account(30, 99, "4801", "", ymd(2012, 4, 1));

    ui::BrowseWindow w(wdlRepayAccountsDesc());
    EXPECT_EQ(keys(w), (std::vector<long>{10}));
}

TEST_F(RepayViewTest, InAGroupOfAgenciesOnlyTheOpenAgencysAccounts)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "", ymd(2012, 4, 1));
    account(11, 2, "4502", "", ymd(2012, 4, 1));
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");

    struct Case {
        bool groupMode;
        std::vector<long> listed;
    };
    for (const Case& c : {Case{false, {10, 11}}, Case{true, {10}}}) {
        gbGroupMode = c.groupMode;
        ui::BrowseWindow w(wdlRepayAccountsDesc());
        EXPECT_EQ(keys(w), c.listed) << "group mode " << c.groupMode;
    }
}

TEST_F(RepayViewTest, AnAccountsRepaymentsAndInterestWithoutItsOtherRows)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "", ymd(2012, 4, 1));
    withdraw(10, 101, ymd(2013, 4, 15), rs(500), 300.0, rs(0));
    // Written out of date order: listed by date.
    addTran(10, 104, 4, ymd(2013, 6, 20), dao::Currency::fromDouble(12.5));
    addTran(10, 102, 3, ymd(2013, 5, 20), rs(200));
    addTran(10, 103, 3, ymd(2013, 6, 1), rs(100), true);  // dishonoured
    addTran(10, 105, 1, ymd(2013, 6, 1), rs(100));        // a deposit
    account(11, 2, "4502", "", ymd(2012, 4, 1));
    addTran(11, 111, 3, ymd(2013, 5, 21), rs(50));  // another account's

    ui::BrowseWindow w(wdlRepayTransactionsDesc(10));
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows(w), (std::vector<Row>{{"20/05/2013", "Installment", "200.00"}, {"20/06/2013", "Interest", "12.50"}}));
    EXPECT_EQ(keys(w), (std::vector<long>{102, 104}));
    EXPECT_EQ(w.model()->totalText(2).toStdString(), "212.50");

    ui::BrowseWindow none(wdlRepayTransactionsDesc(11 + 1));
    EXPECT_EQ(none.grid()->rowCount(), 0);
}

}  // namespace
}  // namespace kd::rd::testing
