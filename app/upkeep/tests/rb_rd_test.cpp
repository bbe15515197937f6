// The RD balance rebuild: months texts filled from the running due date,
// balances, instalments and next due date as the postings keep them,
// dishonoured deposits left out, the maturity amount by the published value
// in force on the pass date and through the extensions, the agency filter,
// a second run changing nothing and a failure leaving the file as it was.
#include "rb_fixture.h"

#include <upkeep/rebuilds.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::upkeep {
namespace {

using testing::rbDmy;
using testing::rbRs;

class RbRD : public testing::RbTest {
protected:
    static dao::Currency money(int id, const char* field) { return rdMain(id, field).toCurrency(); }
    static long count(int id) { return rdMain(id, "Deno_Cnt").toLong(); }
    static dao::Date fup(int id) { return rdMain(id, "FUP_Date").toDate().dateOnly(); }
};

TEST_F(RbRD, WorkedAccountFromItsDeposits)
{
    rdAccount(1, 500, "15/04/2010", "15/04/2010");
    rdDeposit(11, 1, "20/04/2010", "1000");
    rdDeposit(12, 1, "10/09/2010", "500", 2, "082010", false, "20");
    const RebuildReport r = RebuildRDBalances(gdbPos);

    EXPECT_EQ(forMnth(11), "042010-052010");
    EXPECT_EQ(forMnth(12), "082010");
    EXPECT_EQ(money(1, "Regular_Bal"), rbRs("1500"));
    EXPECT_EQ(money(1, "IrRegular_Bal"), rbRs("20"));
    EXPECT_EQ(count(1), 3);
    EXPECT_EQ(fup(1), rbDmy("15/09/2010"));
    EXPECT_EQ(money(1, "Mat_Amt"), rbRs("36445"));
    EXPECT_EQ(r.accounts, 1);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.textsFilled, 1);
}

TEST_F(RbRD, MaturityAmountByThePublishedValueInForceOnThePassDate)
{
    // Rs 500 a month: the value of Rs 10 (from 12/12/2019 of Rs 100) in
    // force on the pass date, scaled, in whole rupees.
    struct Case {
        const char* pass;
        const char* matAmt;
    };
    const std::vector<Case> cases = {
        {"15/04/2010", "36445"},  // 728.90
        {"10/05/2012", "37325"},  // 746.51
        {"20/06/2014", "37326"},  // 746.53, the gazette's for 2014 - 2016
        {"15/07/2016", "36348"},  // 726.97
        {"15/01/2020", "36156"},  // 7231.38 per Rs 100
        {"15/06/2021", "34848"},  // 6969.67 per Rs 100: the cut of 31/03/2021 was withdrawn
    };
    int id = 1;
    for (const Case& c : cases) rdAccount(id++, 500, c.pass, c.pass);
    RebuildRDBalances(gdbPos);
    id = 1;
    for (const Case& c : cases) EXPECT_EQ(money(id++, "Mat_Amt"), rbRs(c.matAmt)) << c.pass;
}

TEST_F(RbRD, InstalmentsPaidAreWholeOnes)
{
    // 750 on Rs 500 is one instalment paid and half of the next: one is
    // counted, as the postings count it.
    rdAccount(1, 500, "15/04/2010", "15/04/2010");
    rdDeposit(11, 1, "20/04/2010", "750", 0, "042010");
    RebuildRDBalances(gdbPos);
    EXPECT_EQ(money(1, "Regular_Bal"), rbRs("750"));
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(fup(1), rbDmy("15/05/2010"));
}

TEST_F(RbRD, MonthsTextsAndTheDepositsThatCount)
{
    // 1: a range stays whole; a gap of two months moves the due date on
    //    past them, so the empty text of the deposit in that later month is
    //    filled; one dated in another month stays empty but counts; a
    //    dishonoured deposit neither counts nor is filled.
    rdAccount(1, 100, "01/01/2011", "01/01/2011");
    rdDeposit(11, 1, "05/01/2011", "300", 0, "012011-032011");
    rdDeposit(12, 1, "10/04/2011", "100", 2);
    rdDeposit(13, 1, "02/07/2011", "100", 0, "", true);
    rdDeposit(14, 1, "20/07/2011", "100");
    rdDeposit(15, 1, "01/11/2011", "200");
    // 2: no deposits, between two accounts that have them.
    rdAccount(2, 100, "01/01/2011", "01/01/2011");
    // 3: not passed: due date and maturity from the opening date, no text filled.
    rdAccount(3, 100, "10/02/2011", "");
    rdDeposit(31, 3, "10/02/2011", "100");
    // 4: no denomination: nothing divided by it.
    rdAccount(4, 0, "01/01/2011", "01/01/2011");
    rdDeposit(41, 4, "05/01/2011", "100");
    const RebuildReport r = RebuildRDBalances(gdbPos);

    EXPECT_EQ(forMnth(11), "012011-032011");
    EXPECT_EQ(forMnth(12), "062011");  // due April, after two months' gap: June
    EXPECT_EQ(forMnth(13), "");
    EXPECT_EQ(forMnth(14), "072011");  // then due July
    EXPECT_EQ(forMnth(15), "");        // due August, paid in November
    EXPECT_EQ(r.textsFilled, 2);
    EXPECT_EQ(money(1, "Regular_Bal"), rbRs("700"));
    EXPECT_EQ(count(1), 7);
    EXPECT_EQ(fup(1), rbDmy("01/10/2011"));  // 7 instalments and 2 months' gap

    EXPECT_EQ(money(2, "Regular_Bal"), rbRs("0"));
    EXPECT_EQ(money(2, "IrRegular_Bal"), rbRs("0"));
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(fup(2), rbDmy("01/01/2011"));
    EXPECT_EQ(money(2, "Mat_Amt"), rbRs("7289"));  // 728.90 for Rs 10

    EXPECT_EQ(forMnth(31), "");
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(fup(3), rbDmy("10/03/2011"));
    EXPECT_EQ(money(3, "Mat_Amt"), rbRs("7289"));

    EXPECT_EQ(forMnth(41), "");
    EXPECT_EQ(count(4), 0);
    EXPECT_EQ(money(4, "Regular_Bal"), rbRs("100"));
    EXPECT_EQ(money(4, "Mat_Amt"), rbRs("0"));
}

TEST_F(RbRD, MaturityAmountThroughTheExtensions)
{
    // Passed when Rs 10 a month came to 738.62 at 8 per cent: Rs 100 a month
    // continued a year with deposits comes to 9247.98, and a year without
    // after it to 10010.31, as the extension window works them.
    struct Case {
        const char* extn;
        const char* matAmt;
    };
    const std::vector<Case> cases = {
        {"", "7386"},
        {"1[01/01/2017]D1$", "9247.98"},
        {"D1$", "9247.98"},
        {"1[01/01/2017]D1$2[01/01/2018]W1$", "10010.31"},
        {"D1$W1$", "10010.31"},
    };
    int id = 1;
    for (const Case& c : cases) rdAccount(id++, 100, "01/01/2012", "01/01/2012", c.extn);
    RebuildRDBalances(gdbPos);
    id = 1;
    for (const Case& c : cases) EXPECT_EQ(money(id++, "Mat_Amt"), rbRs(c.matAmt)) << c.extn;
}

TEST_F(RbRD, GroupModeRebuildsTheAgencysOwnAccountsOnly)
{
    rdAccount(1, 100, "01/01/2011", "01/01/2011", "", 1);
    rdAccount(2, 100, "01/01/2011", "01/01/2011", "", 2);
    rdDeposit(21, 2, "05/01/2011", "100");
    std::vector<RebuildStep> steps;
    RebuildRDBalances(gdbPos, [&](const RebuildStep& s) { steps.push_back(s); }, AgencyRules{1, true});
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(count(2), 99);
    EXPECT_EQ(forMnth(21), "");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].id, 1);
    EXPECT_EQ(steps[0].total, 1);
}

TEST_F(RbRD, SecondRebuildChangesNothing)
{
    rdAccount(1, 500, "15/04/2010", "15/04/2010");
    rdDeposit(11, 1, "20/04/2010", "1000");
    rdDeposit(12, 1, "10/09/2010", "500", 2, "082010");
    rdAccount(2, 100, "01/01/2012", "01/01/2012", "D1$");
    rdDeposit(21, 2, "03/01/2012", "200");
    RebuildRDBalances(gdbPos);
    const std::string once = dumpTables({"RD_Main", "RD_Tran"});
    const RebuildReport again = RebuildRDBalances(gdbPos);
    EXPECT_EQ(dumpTables({"RD_Main", "RD_Tran"}), once);
    EXPECT_EQ(again.accounts, 2);
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(again.textsFilled, 0);
}

TEST_F(RbRD, FailureMidwayLeavesTheFileAsItWas)
{
    rdAccount(1, 500, "15/04/2010", "15/04/2010");
    rdDeposit(11, 1, "20/04/2010", "1000");
    rdAccount(2, 500, "15/04/2010", "15/04/2010");
    rdDeposit(21, 2, "20/04/2010", "500");
    const std::string before = dumpTables({"RD_Main", "RD_Tran"});
    EXPECT_THROW(RebuildRDBalances(gdbPos,
                                   [](const RebuildStep& s) {
                                       if (s.id == 2) throw std::runtime_error("disk full");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(dumpTables({"RD_Main", "RD_Tran"}), before);
    EXPECT_FALSE(dao::anyTransactionOpen());
}

}  // namespace
}  // namespace kd::upkeep
