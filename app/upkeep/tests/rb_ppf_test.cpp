// The PPF financial-year rebuild: the cut-off year of an account, the
// ledger recomputed and cut back to it with maturity and interest
// withdrawals kept, a running account's maturity on a 31 March and a closed
// one's closing day kept, Tot_Amt from the last year, edited credits
// answered before the transaction, the agency filter, a second run changing
// nothing, a failure leaving the file as it was, and the upgrade's hook
// filled by the package.
#include "rb_fixture.h"

#include <upkeep/rebuilds.h>
#include <upkeep/services.h>

#include <shell/module.h>
#include <upgrade/steps.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::upkeep {
namespace {

using testing::rbDmy;
using testing::rbRs;

namespace RbT = data::rules::PPFTranType;
using RbStrings = std::vector<std::string>;

class RbPPF : public testing::RbTest {
protected:
    void TearDown() override
    {
        upgrade::hooks().rebuildPPFYears.clear();
        RbTest::TearDown();
    }

    // Passed 01/04/2006 at 8 per cent: 1000 paid in on the first day and
    // 2000 on 31/03/2008, the account closed at maturity. Years and machine
    // rows beyond its activity, as an older program left them.
    static void closedAccount(int id)
    {
        ppfAccount(id, "01/04/2006", "31/03/2022", data::rules::AcntStatus::Matured);
        ppfYear(id, "01/04/2006", "0");
        ppfYear(id, "01/04/2007", "0");
        ppfYear(id, "01/04/2008", "0");
        ppfYear(id, "01/04/2009", "0");
        ppfTran(id * 100 + 1, id, "01/04/2006", RbT::Deposit, "1000");
        ppfTran(id * 100 + 2, id, "31/03/2008", RbT::Deposit, "2000");
        ppfTran(id * 100 + 3, id, "05/05/2008", RbT::Deposit, "500", true);        // dishonoured
        ppfTran(id * 100 + 4, id, "01/06/2008", RbT::MiscCredit, "25");
        ppfTran(id * 100 + 5, id, "31/03/2009", RbT::IntCredit, "7", false, true);
        ppfTran(id * 100 + 6, id, "10/05/2009", RbT::MaturityWdrl, "3166");
        ppfTran(id * 100 + 7, id, "10/05/2009", RbT::InterestWdrl, "10");
    }
};

TEST_F(RbPPF, CutOffIsTheYearOfTheLastOwnActivityOrTheLastFrozenYear)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> trans;  // date, type (dishonoured when type < 0)
        const char* frozen;                             // a frozen year, or ""
        const char* cut;
    };
    const std::vector<Case> cases = {
        {"deposit on the last day of a year", {{"10/06/2013", RbT::Deposit}, {"31/03/2015", RbT::Deposit}}, "", "01/04/2014"},
        {"deposit on the first day of a year", {{"31/03/2015", RbT::Deposit}, {"01/04/2015", RbT::Deposit}}, "", "01/04/2015"},
        {"a withdrawal is activity", {{"01/05/2010", RbT::Deposit}, {"20/09/2012", RbT::Withdrawal}}, "", "01/04/2012"},
        {"a loan repayment is activity", {{"01/05/2010", RbT::Deposit}, {"02/01/2013", RbT::LoanRepay}}, "", "01/04/2012"},
        {"credits and misc entries are not",
         {{"01/05/2010", RbT::Deposit}, {"31/03/2013", RbT::IntCredit}, {"01/06/2014", RbT::MiscCredit}},
         "",
         "01/04/2010"},
        {"a later dishonoured deposit is not", {{"01/05/2010", RbT::Deposit}, {"01/05/2013", -RbT::Deposit}}, "", "01/04/2010"},
        {"a later frozen year wins", {{"01/05/2010", RbT::Deposit}}, "01/04/2013", "01/04/2013"},
        {"an earlier frozen year does not", {{"01/05/2012", RbT::Deposit}}, "01/04/2010", "01/04/2012"},
        {"no activity at all", {}, "", "01/04/1899"},
    };
    int id = 1;
    for (const Case& c : cases) {
        ppfAccount(id, "01/04/2010");
        int n = 0;
        for (const auto& [date, type] : c.trans) ppfTran(id * 100 + ++n, id, date, type < 0 ? -type : type, "500", type < 0);
        if (*c.frozen) ppfYear(id, c.frozen, "0", true);
        EXPECT_EQ(PPFLastDates(id, gdbPos), rbDmy(c.cut)) << c.what;
        ++id;
    }
}

TEST_F(RbPPF, LedgerCutBackToItsActivityKeepingTheClosingWithdrawals)
{
    closedAccount(1);
    const RebuildReport r = RebuildPPFYears({}, gdbPos, gdbRates);

    EXPECT_EQ(ppfYears(1), (RbStrings{"01/04/2006", "01/04/2007"}));
    // Interest at 8 per cent: 1000 for twelve months is 80; 1080 for twelve
    // months is 86 (86.40). The later misc credit, stale interest credit and
    // dishonoured deposit go; the maturity and interest withdrawals stay.
    EXPECT_EQ(ppfTrans(1), (RbStrings{"01/04/2006 1 1000", "31/03/2007 11 80", "31/03/2008 1 2000", "31/03/2008 11 86",
                                    "10/05/2009 51 3166", "10/05/2009 61 10"}));
    // The closing balance of the last year left, its credit included: what
    // the maturity withdrawal paid out.
    EXPECT_EQ(ppfMain(1, "Tot_Amt").toCurrency(), rbRs("3166"));
    EXPECT_EQ(r.accounts, 1);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.yearsDeleted, 2);
    EXPECT_EQ(r.transDeleted, 3);
}

TEST_F(RbPPF, FrozenYearAndItsOwnTransactionsStay)
{
    ppfAccount(1, "01/04/2006");
    ppfYear(1, "01/04/2006", "0");
    ppfYear(1, "01/04/2007", "1080", true, "1200");
    ppfYear(1, "01/04/2008", "1200");
    ppfTran(101, 1, "01/04/2006", RbT::Deposit, "1000");
    ppfTran(102, 1, "31/03/2008", RbT::MiscDebit, "34");
    ppfTran(103, 1, "31/03/2009", RbT::IntCredit, "96", false, true);
    RebuildPPFYears({}, gdbPos, gdbRates);

    EXPECT_EQ(ppfYears(1), (RbStrings{"01/04/2006", "01/04/2007"}));
    EXPECT_EQ(ppfMain(1, "Tot_Amt").toCurrency(), rbRs("1200")) << "the frozen closing balance";
    const RbStrings trans = ppfTrans(1);
    EXPECT_NE(std::find(trans.begin(), trans.end(), "31/03/2008 7 34"), trans.end());
    for (const std::string& t : trans) EXPECT_LT(rbDmy(t.substr(0, 10)), rbDmy("01/04/2008")) << t;
}

TEST_F(RbPPF, MaturityCarriedToTheThirtyFirstOfMarchClosingItsYear)
{
    struct Case {
        const char* mat;
        int status;
        const char* after;  // "" for Null
    };
    const std::vector<Case> cases = {
        {"15/06/2030", 1, "31/03/2031"},
        {"15/02/2030", 1, "31/03/2030"},
        {"31/03/2030", 1, "31/03/2030"},
        // A closed account's Mat_Date is its closing day: it stays.
        {"13/04/2022", 3, "13/04/2022"},
        {"20/08/2012", 4, "20/08/2012"},
        {"31/05/2030", 6, "31/03/2031"},  // extended: still running
        {"", 1, ""},
        {"15/06/2030", 0, "15/06/2030"},  // not passed: left alone
    };
    int id = 1;
    for (const Case& c : cases) ppfAccount(id++, "01/04/2015", c.mat, c.status);
    RebuildPPFYears({}, gdbPos, gdbRates);
    id = 1;
    for (const Case& c : cases) {
        const dao::Variant v = ppfMain(id++, "Mat_Date");
        if (*c.after)
            EXPECT_EQ(v.toDate().dateOnly(), rbDmy(c.after)) << c.mat;
        else
            EXPECT_TRUE(v.isNull()) << "a Null maturity stays Null";
    }
}

TEST_F(RbPPF, EditedCreditsAnsweredBeforeTheRebuild)
{
    // The credit of 2006 - 2007 was edited to 95; recalculated it is 80.
    auto editedAccount = [](int id) {
        ppfAccount(id, "01/04/2006");
        ppfYear(id, "01/04/2006", "0");
        ppfTran(id * 100 + 1, id, "01/04/2006", RbT::Deposit, "1000");
        ppfTran(id * 100 + 2, id, "31/03/2007", RbT::IntCredit, "95", false, true);
        gdbPos.execute("UPDATE PPF_Tran SET Edit_Amt = 80, ReCal_Int = -1 WHERE Tran_Idno = ?", dao::opt::FailOnError,
                       {id * 100 + 2});
    };
    editedAccount(1);
    editedAccount(2);
    const std::string before = dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"});
    int asked = 0;
    const PPFYearAnswers answers = PPFYearQuestions([&](const schemes::ppf::EditedCredit& q) {
        ++asked;
        EXPECT_EQ(q.stored, rbRs("95"));
        EXPECT_EQ(q.recalculated, rbRs("80"));
        return q.ppfId == 1;  // keep the edited amount on account 1 only
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"}), before) << "asking writes nothing";

    RebuildPPFYears(answers, gdbPos, gdbRates);
    EXPECT_EQ(ppfTrans(1), (RbStrings{"01/04/2006 1 1000", "31/03/2007 11 95"}));
    EXPECT_EQ(ppfTrans(2), (RbStrings{"01/04/2006 1 1000", "31/03/2007 11 80"}));
}

TEST_F(RbPPF, UpgradeHookFilledByThePackageKeepsEditedCredits)
{
    ASSERT_FALSE(upgrade::hooks().rebuildPPFYears);
    makeModule()->provideServices();
    ASSERT_TRUE(upgrade::hooks().rebuildPPFYears);

    ppfAccount(1, "01/04/2006", "15/06/2021");
    ppfYear(1, "01/04/2006", "0");
    ppfTran(101, 1, "01/04/2006", RbT::Deposit, "1000");
    ppfTran(102, 1, "31/03/2007", RbT::IntCredit, "95", false, true);
    gdbPos.execute("UPDATE PPF_Tran SET Edit_Amt = 80, ReCal_Int = -1 WHERE Tran_Idno = 102");
    ppfTran(103, 1, "31/03/2009", RbT::IntCredit, "9", false, true);
    // A group's other agency: the upgrade brings the files up for all of them.
    ppfAccount(2, "01/04/2015", "15/06/2030", 1, 2);
    gbGroupMode = true;

    upgrade::StepFiles files{gdbPos.workspace(), gdbCommon, gdbAgent, gdbPos, 1, {}};
    dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] { upgrade::hooks().rebuildPPFYears->rebuildPPFYears(files); });
    gbGroupMode = false;

    EXPECT_EQ(ppfTrans(1), (RbStrings{"01/04/2006 1 1000", "31/03/2007 11 95"}));
    EXPECT_EQ(ppfMain(1, "Mat_Date").toDate().dateOnly(), rbDmy("31/03/2022"));
    EXPECT_EQ(ppfMain(2, "Mat_Date").toDate().dateOnly(), rbDmy("31/03/2031"));
}

TEST_F(RbPPF, GroupModeRebuildsTheAgencysOwnAccountsOnly)
{
    ppfAccount(1, "01/04/2015", "15/06/2030", 1, 1);
    ppfAccount(2, "01/04/2015", "15/06/2030", 1, 2);
    ppfAccount(3, "01/04/2015", "15/06/2030", 1, 1);
    std::vector<RebuildStep> steps;
    const RebuildReport r = RebuildPPFYears({}, gdbPos, gdbRates, [&](const RebuildStep& s) { steps.push_back(s); },
                                            AgencyRules{1, true});
    EXPECT_EQ(ppfMain(1, "Mat_Date").toDate().dateOnly(), rbDmy("31/03/2031"));
    EXPECT_EQ(ppfMain(2, "Mat_Date").toDate().dateOnly(), rbDmy("15/06/2030"));
    EXPECT_EQ(ppfMain(3, "Mat_Date").toDate().dateOnly(), rbDmy("31/03/2031"));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].id, 1);
    EXPECT_EQ(steps[1].id, 3);
    EXPECT_EQ(steps[1].done, 1);
    EXPECT_EQ(steps[1].total, 2);
    EXPECT_EQ(r.accounts, 2);
}

TEST_F(RbPPF, SecondRebuildChangesNothing)
{
    closedAccount(1);
    closedAccount(2);
    ppfAccount(3, "01/04/2015", "15/06/2030");
    RebuildPPFYears({}, gdbPos, gdbRates);
    const std::string once = dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"});
    const RebuildReport again = RebuildPPFYears({}, gdbPos, gdbRates);
    EXPECT_EQ(dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"}), once);
    EXPECT_EQ(again.accounts, 3);
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(again.yearsDeleted, 0);
    EXPECT_EQ(again.transDeleted, 0);
}

TEST_F(RbPPF, FailureMidwayLeavesTheFileAsItWas)
{
    closedAccount(1);
    closedAccount(2);
    const std::string before = dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"});
    EXPECT_THROW(RebuildPPFYears({}, gdbPos, gdbRates,
                                 [](const RebuildStep& s) {
                                     if (s.id == 2) throw std::runtime_error("disk full");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(dumpTables({"PPF_Main", "PPF_FinYr", "PPF_Tran"}), before);
    EXPECT_FALSE(dao::anyTransactionOpen());
}

TEST_F(RbPPF, NoAccountsNothingDone)
{
    int calls = 0;
    const RebuildReport r = RebuildPPFYears({}, gdbPos, gdbRates, [&](const RebuildStep&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r.accounts, 0);
    EXPECT_TRUE(PPFYearQuestions([](const schemes::ppf::EditedCredit&) { return true; }).empty());
}

}  // namespace
}  // namespace kd::upkeep
