// Financial years, yearly amounts by era, maturity and extension blocks.
#include "ppf_fixture.h"

#include <ppf/ledger_rules.h>

#include <kd/data/rules_post_close.h>

#include <dao/error.h>

#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;

// Checks the date and amount rules that the PPF ledger rests on, mostly as tables of dates set on
// either side of a change. The financial year, yearly limit and maturity tests pass values
// straight to the functions. The closing balance and stored account tests first insert rows
// through gdbPos, since what they check includes reading the fields back, Null ones among them.
// DepositsAllowed gets its maturity and blocks as arguments, whereas IsPPFDepoAllowed looks them
// up by account number.
class PPFLedgerRules : public PPFFiles {};

TEST_F(PPFLedgerRules, FinancialYearLabelStartAndEnd)
{
    struct Case {
        const char* date;
        const char* label;
        const char* start;
        const char* end;
        int endYear;
    };
    // The year turns between 31 March and 1 April, so a date in January to March belongs to the
    // year that began the April before: 10/02/2011 gives 2010 - 2011. The last case carries this
    // across the change of century.
    const std::vector<Case> cases{
        {"15/06/2010", "2010 - 2011", "01/04/2010", "31/03/2011", 2011},
        {"10/02/2011", "2010 - 2011", "01/04/2010", "31/03/2011", 2011},
        {"31/12/2010", "2010 - 2011", "01/04/2010", "31/03/2011", 2011},
        {"31/03/2011", "2010 - 2011", "01/04/2010", "31/03/2011", 2011},
        {"01/04/2011", "2011 - 2012", "01/04/2011", "31/03/2012", 2012},
        {"01/01/2000", "1999 - 2000", "01/04/1999", "31/03/2000", 2000},
    };
    for (const Case& c : cases) {
        const dao::Date d = dmy(c.date);
        EXPECT_EQ(FinYearText(d), c.label) << c.date;
        EXPECT_EQ(FinYearStart(d).toDmy(), c.start) << c.date;
        EXPECT_EQ(FinYearEnd(d).toDmy(), c.end) << c.date;
        EXPECT_EQ(FinYearEndYear(d), c.endYear) << c.date;
    }
}

TEST_F(PPFLedgerRules, CeilingMinimumAndFeeAtTheirBoundaries)
{
    struct Case {
        const char* date;
        const char* ceiling;
        const char* minimum;
        const char* fee;
    };
    // The limits go by the date itself, not by the financial year. The minimum and fee rise on
    // 15/11/2002 and the ceiling on 01/12/2011, both in the middle of a year, so two dates of one
    // year can give different answers.
    const std::vector<Case> cases{
        {"31/03/2002", "60000", "100", "10"},   {"01/04/2002", "70000", "100", "10"},
        {"14/11/2002", "70000", "100", "10"},   {"15/11/2002", "70000", "500", "50"},
        {"01/04/2005", "70000", "500", "50"},   {"30/11/2011", "70000", "500", "50"},
        {"01/12/2011", "100000", "500", "50"},  {"31/03/2014", "100000", "500", "50"},
        {"01/04/2014", "150000", "500", "50"},  {"15/06/2025", "150000", "500", "50"},
    };
    for (const Case& c : cases) {
        const dao::Date d = dmy(c.date);
        EXPECT_EQ(MaxYearDeposit(d), rs(c.ceiling)) << c.date;
        EXPECT_EQ(MinYearDeposit(d), rs(c.minimum)) << c.date;
        EXPECT_EQ(DefaultFee(d), rs(c.fee)) << c.date;
    }
}

TEST_F(PPFLedgerRules, ClosingBalanceOfAYear)
{
    // Every amount different, so a term with the wrong sign or left out shows.
    kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, Open_Bal, Depo_Amt, Depo_Int, Misc_TDr, Loan_Repay, "
                       "Misc_TCr, Int_Ded, Wdrl_Amt, Loan_Avail) VALUES (1, 10000, 5000, 800, 30, 2000, 7, 91, "
                       "1500, 3000)",
                       dao::opt::FailOnError);
    // Empty optional amounts count as nothing.
    kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, Open_Bal, Depo_Amt, Depo_Int, Int_Ded) "
                       "VALUES (2, 10000, 5000, 800, 91)",
                       dao::opt::FailOnError);
    const auto closing = [](int id) {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM PPF_FinYr WHERE PPF_Idno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        // The amounts are worked out while the recordset is still open on the row, then it is
        // closed before returning.
        const dao::Currency c = YearClosingBalance(YearAmountsOf(r));
        r.close();
        return c;
    };
    // Account 1: 10000 + 5000 + 800 + 30 + 2000 = 17830, less 7 + 91 + 1500 + 3000 = 4598, gives
    // 13232. Note the signs: Misc_TDr adds and Misc_TCr takes away. Account 2: 15800 - 91 = 15709.
    EXPECT_EQ(closing(1), rs("13232"));
    EXPECT_EQ(closing(2), rs("15709"));
}

TEST_F(PPFLedgerRules, FirstMaturityEndsTheFinancialYearOfTheFifteenthYear)
{
    struct Case {
        const char* pass;
        const char* maturity;
    };
    // Fifteen complete financial years after the year of opening: opened any
    // day from 01/04/2010 to 31/03/2011, it matures with 31/03/2026.
    const std::vector<Case> cases{
        {"31/03/2010", "31/03/2025"},
        {"01/04/2010", "31/03/2026"},
        {"15/04/2010", "31/03/2026"},
        {"10/01/2011", "31/03/2026"},
        {"31/03/2011", "31/03/2026"},
        {"01/04/2011", "31/03/2027"},
        {"29/02/2012", "31/03/2027"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::rules::PPFFirstMaturity(dmy(c.pass)).toDmy(), c.maturity) << c.pass;
    // The stored maturity date already includes the extensions, so five years come off for each
    // block: 2035 less 2 x 5 is 2025. With no extension the date comes back unchanged.
    EXPECT_EQ(FirstMaturity({dmy("31/03/2035"), 2, "1D/2W/"}).toDmy(), "31/03/2025");
    EXPECT_EQ(FirstMaturity({dmy("31/03/2026"), 0, ""}).toDmy(), "31/03/2026");
}

TEST_F(PPFLedgerRules, DepositsAllowedByExtensionBlock)
{
    struct Case {
        const char* what;
        const char* matDate;
        int extensions;
        const char* extType;
        const char* date;
        bool allowed;
    };
    // With maturity in 2035 and two extensions, block 1 runs from 01/04/2025 to 31/03/2030 and
    // block 2 to 31/03/2035. In the block text the number names the block, D allows deposits and W
    // doesn't. Thus 15/06/2031 falls in block 2 of 1D/2W/ and is refused. The first maturity day
    // still counts as before the blocks, and an account with none recorded accepts deposits.
    const std::vector<Case> cases{
        {"first maturity day itself", "31/03/2035", 2, "1D/2W/", "31/03/2025", true},
        {"first year of block 1 (with deposits)", "31/03/2035", 2, "1D/2W/", "01/04/2025", true},
        {"2027-28 in block 1", "31/03/2035", 2, "1D/2W/", "15/06/2027", true},
        {"last year of block 1", "31/03/2035", 2, "1D/2W/", "31/03/2030", true},
        {"first year of block 2 (without)", "31/03/2035", 2, "1D/2W/", "01/04/2030", false},
        {"2031-32 in block 2", "31/03/2035", 2, "1D/2W/", "15/06/2031", false},
        {"2037-38 beyond the blocks: the last one decides", "31/03/2035", 2, "1D/2W/", "15/06/2037", false},
        {"block 1 without deposits", "31/03/2030", 1, "1W/", "10/10/2026", false},
        {"block 2 with deposits after one without", "31/03/2035", 2, "1W/2D/", "10/10/2031", true},
        {"before the first maturity whatever the blocks", "31/03/2030", 1, "1W/", "10/10/2024", true},
        {"no blocks recorded", "31/03/2025", 0, "", "10/10/2026", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DepositsAllowed({dmy(c.matDate), c.extensions, c.extType}, dmy(c.date)), c.allowed) << c.what;
}

TEST_F(PPFLedgerRules, StoredAccountsBlocksAndAMissingAccount)
{
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Mat_Date, Noof_Extn, Ext_Type) VALUES (7, ?, 2, '1D/2W/')",
                       dao::opt::FailOnError, {dmy("31/03/2035")});
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Mat_Date) VALUES (8, ?)", dao::opt::FailOnError,
                       {dmy("31/03/2025")});
    EXPECT_TRUE(IsPPFDepoAllowed(7, dmy("15/06/2027")));
    EXPECT_FALSE(IsPPFDepoAllowed(7, dmy("15/06/2031")));
    EXPECT_TRUE(IsPPFDepoAllowed(8, dmy("15/06/2031")));  // Null blocks and extensions
    // Account 9 was never inserted. The lookup has to raise instead of returning an answer,
    // because a plain false would read as deposits being barred. If nothing is raised, the line
    // after the call records the failure.
    try {
        IsPPFDepoAllowed(9, dmy("15/06/2027"));
        ADD_FAILURE() << "a missing account must raise";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::NoCurrentRecord);
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
