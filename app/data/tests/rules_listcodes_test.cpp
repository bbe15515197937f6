// Quarters, list texts to codes, RD months texts, amount rounding and the
// agency's per-scheme details.
#include "lookup_fixture.h"
#include "rules_test_values.h"

#include <kd/data/common_masters.h>
#include <kd/data/rules_listcodes.h>

#include <dao/error.h>
#include <dao/text.h>

#include <vector>

namespace kd::data::rules {
namespace {

using testvalues::dmy;
using testvalues::money;

// The first and the last day of each quarter of 2012 are tried, since a slip of one day or one
// month shows there. 15/02/2000 adds a day inside a quarter and in a leap year; its quarter still
// ends on 31/03.
TEST(RulesListCodes, QuarterBoundaries)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"01/01/2012", "01/01/2012", "31/03/2012"}, {"31/03/2012", "01/01/2012", "31/03/2012"},
        {"01/04/2012", "01/04/2012", "30/06/2012"}, {"30/06/2012", "01/04/2012", "30/06/2012"},
        {"01/07/2012", "01/07/2012", "30/09/2012"}, {"30/09/2012", "01/07/2012", "30/09/2012"},
        {"01/10/2012", "01/10/2012", "31/12/2012"}, {"31/12/2012", "01/10/2012", "31/12/2012"},
        {"15/02/2000", "01/01/2000", "31/03/2000"}};
    for (const auto& [date, start, end] : cases) {
        EXPECT_EQ(QuarterStart(dmy(date)), dmy(start)) << date;
        EXPECT_EQ(QuarterEnd(dmy(date)), dmy(end)) << date;
    }
}

// The scheme is found by a word inside the text, in either case: "ppf account" gives 6 and "Daily
// RD" gives 5. KVP goes before NSC wherever it stands, so "KVP and NSC" gives 3 while "NSC" alone
// gives 2. A text with none of the known words gives 0, and "TD" and "Savings" are among those.
TEST(RulesListCodes, SchemeCodeOfAListText)
{
    const std::vector<std::pair<const char*, int>> cases{
        {"ppf account", 6}, {"PPF", 6}, {"RD", 5}, {"Daily RD", 5}, {"Daily A/c", 0}, {"NSC / KVP", 3},
        {"KVP and NSC", 3}, {"NSC", 2}, {"FD", 7}, {"MIS", 8}, {"SB", 1}, {"self", 10}, {"scss", 11}, {"", 0},
        {"Savings", 0}, {"TD", 0}};
    for (const auto& [text, code] : cases) EXPECT_EQ(GetSchemeCode(text), code) << '"' << text << '"';
}

// Type texts must match to the letter: "deposit" and "Deposit " with a trailing blank both give 0.
TEST(RulesListCodes, PPFTypeQuarterAndFourMonthTexts)
{
    const std::vector<std::pair<const char*, int>> types{
        {"Deposit", 1},   {"Loan Taken", 2},     {"Loan Repay", 3},     {"Loan Int. Pay", 4},
        {"Withdrawal", 5}, {"Loan Int Deduction", 6}, {"Int. Credit", 11}, {"Maturity Wdrl", 51},
        {"Interest Wdrl.", 61}, {"deposit", 0}, {"Misc.Debit", 0}, {"Deposit ", 0}, {"", 0}};
    for (const auto& [text, code] : types) EXPECT_EQ(GetPPFTranTypeCode(text), code) << '"' << text << '"';
    const std::vector<std::pair<const char*, int>> quarters{
        {"Jan - March", 1}, {"April - June", 2}, {"July - Sept", 3}, {"Oct - Dec", 4}, {"jan - march", 4}, {"", 4}};
    // Here an unknown text does not give 0 but falls to the last period. "jan - march" differs
    // only in case and becomes quarter 4.
    for (const auto& [text, no] : quarters) EXPECT_EQ(GetQuarterNo(text), no) << text;
    const std::vector<std::pair<const char*, int>> thirds{
        {"Jan - April", 1}, {"May - Aug", 2}, {"Sept - Dec", 3}, {"May-Aug", 3}};
    // The same fall-through holds for the four-month periods: "May-Aug" lacks the blanks around
    // the dash, so it gives 3 and not 2.
    for (const auto& [text, no] : thirds) EXPECT_EQ(GetFourMonthNo(text), no) << text;
}

// The first month is the due month plus the skipped ones, and the number of months is paid divided
// by instalment. Due 15/01/2012 with 1500 paid at 500 and one skipped gives 3 months from
// February, so 022012-042012. One month is written without a dash, and so is a payment that rounds
// to none.
TEST(RulesListCodes, RDMonthsText)
{
    struct Case {
        const char* due;
        const char* instalment;
        const char* paid;
        int skipped;
        const char* text;
    };
    const std::vector<Case> cases{
        {"15/01/2012", "500", "1500", 1, "022012-042012"},
        {"15/01/2012", "500", "500", 1, "022012"},
        {"15/01/2012", "500", "200", 1, "022012"},    // rounds to none paid
        {"15/01/2012", "500", "750", 0, "012012-022012"},  // 1.5 rounds to the even 2
        {"15/11/2011", "100", "300", 0, "112011-012012"},
        {"15/11/2011", "100", "250", 0, "112011-122011"},  // 2.5 rounds to the even 2
        {"05/03/2012", "10", "120", 0, "032012-022013"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRDForMnth(dmy(c.due), money(c.instalment), money(c.paid), static_cast<std::uint8_t>(c.skipped)),
                  c.text)
            << c.due << " " << c.paid;
}

TEST(RulesListCodes, RoundAmountByModeAndUnit)
{
    struct Case {
        const char* amount;
        int mode;
        int unit;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"10.40", 1, 100, "11"},  {"10.005", 1, 100, "10"}, {"10.009", 1, 100, "10"}, {"10.01", 1, 100, "11"},
        {"10.50", 3, 100, "11"},  {"10.49", 3, 100, "10"},  {"-10.6", 2, 100, "-10"}, {"10.99", 2, 100, "10"},
        {"10.30", 1, 50, "10.5"}, {"10.24", 3, 50, "10"},   {"10.25", 3, 50, "10.5"}, {"10.2345", 2, 1, "10.23"},
        {"0", 1, 100, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundAmount(money(c.amount), static_cast<std::uint8_t>(c.mode), static_cast<std::int16_t>(c.unit)),
                  money(c.expected))
            << c.amount << " mode " << c.mode << " unit " << c.unit;
    // A unit of 0 leaves no step to round to and is reported as an error.
    EXPECT_THROW(RoundAmount(money("1"), 1, 0), dao::Error);
}

// Fills one agency row with a different value in each column, so that a look-up reading a wrong
// column gives a visibly wrong answer.
class RulesAgencyDetails : public testing::LookupFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the statements below already use gdbCommon.
        LookupFixture::SetUp();
        modLic_Conv::EnsureCommonMasters(gdbCommon);
        // Rows already under these codes are removed so that the insert neither clashes with them
        // nor leaves two names for one code. The branches below are treated alike.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 11 AND HELP_Code IN (41, 42, 43)");
        gdbCommon.execute(
            "INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (11, 41, 'Pune'), (11, 42, 'Nashik'), "
            "(11, 43, 'Satara')");
        gdbCommon.execute("DELETE FROM BranchMaster WHERE Brnc_Sno IN (71, 72, 73)");
        gdbCommon.execute(
            "INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (71, 'Shivajinagar'), (72, 'Camp'), (73, 'Kothrud')");
        dao::Recordset rs = gdbCommon.openRecordset("AgentMaster", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Agnt_Sno", 3);
        rs.setValue("RD_AgentSince", dmy("01/04/2001"));
        rs.setValue("PPF_AgentSince", dmy("01/04/2002"));
        rs.setValue("NSC_AgentSince", dmy("01/04/2003"));
        rs.setValue("RD_AgencyRenual", dmy("31/03/2021"));
        // No PPF renewal date is set between these two; the renewal check for scheme 6 relies on
        // that gap.
        rs.setValue("NSC_AgencyRenual", dmy("31/03/2023"));
        rs.setValue("RD_AuthorityNumber", "RD-77");
        rs.setValue("PPF_AuthorityNumber", "PPF-88");
        rs.setValue("NSC_AuthorityNumber", "NSC-99");
        // The KVP number and branch differ from the NSC ones on purpose. Only so can the test tell
        // that scheme 3 reads the NSC columns.
        rs.setValue("KVP_AuthorityNumber", "KVP-11");
        rs.setValue("RD_City", 41);
        rs.setValue("PPF_City", 42);
        rs.setValue("NSC_City", 43);
        rs.setValue("RD_Branch", 71);
        rs.setValue("PPF_Branch", 72);
        rs.setValue("NSC_Branch", 73);
        rs.setValue("KVP_Branch", 72);
        rs.update();
        rs.close();
    }
};

TEST_F(RulesAgencyDetails, EachSchemeReadsItsColumnsAndTheRestReadNSC)
{
    // Without group mode GetAuthorityNumber answers with an empty text, and the authority column
    // of the table could not be checked.
    gbGroupMode = true;
    struct Case {
        int scheme;
        const char* since;
        const char* authority;
        const char* city;
        const char* branch;
    };
    const std::vector<Case> cases{
        {5, "01/04/2001", "RD-77", "Pune", "Shivajinagar"},  {6, "01/04/2002", "PPF-88", "Nashik", "Camp"},
        {2, "01/04/2003", "NSC-99", "Satara", "Kothrud"},    {3, "01/04/2003", "NSC-99", "Satara", "Kothrud"},
        {7, "01/04/2003", "NSC-99", "Satara", "Kothrud"},    {8, "01/04/2003", "NSC-99", "Satara", "Kothrud"},
    };
    for (const auto& c : cases) {
        const auto s = static_cast<std::uint8_t>(c.scheme);
        EXPECT_EQ(GetAgentSince(s), dmy(c.since)) << c.scheme;
        EXPECT_EQ(GetAuthorityNumber(s), c.authority) << c.scheme;
        // Blanks around the city name do not count here, while the branch name is compared as it
        // comes.
        EXPECT_EQ(dao::trim(GetAgentCity(s)), c.city) << c.scheme;
        EXPECT_EQ(GetAgentBranch(s), c.branch) << c.scheme;
    }
    EXPECT_EQ(GetAgencyRenewal(5), dmy("31/03/2021"));
    EXPECT_TRUE(GetAgencyRenewal(6).isZero());  // empty column
    EXPECT_EQ(GetAgencyRenewal(3), dmy("31/03/2023"));
}

// The row stays the same and only the flag changes between calls, so the flag is read at each call
// and not remembered.
TEST_F(RulesAgencyDetails, AuthorityNumberOnlyInGroupMode)
{
    gbGroupMode = false;
    EXPECT_EQ(GetAuthorityNumber(5), "");
    gbGroupMode = true;
    EXPECT_EQ(GetAuthorityNumber(5), "RD-77");
    gbGroupMode = false;
}

// Agency 9 has no row in AgentMaster. Group mode is on so that the empty authority number comes
// from the missing row and not from the flag.
TEST_F(RulesAgencyDetails, AnAgencyWithoutARowGetsEmptyAnswers)
{
    gnAgntSno = 9;
    gbGroupMode = true;
    for (std::uint8_t s : {5, 6, 2}) {
        EXPECT_TRUE(GetAgentSince(s).isZero());
        EXPECT_TRUE(GetAgencyRenewal(s).isZero());
        EXPECT_EQ(GetAuthorityNumber(s), "");
        EXPECT_EQ(GetAgentCity(s), "");
        EXPECT_EQ(GetAgentBranch(s), "");
    }
    // The flag is a global and outlives the test, so it is switched off again.
    gbGroupMode = false;
}

}  // namespace
}  // namespace kd::data::rules
