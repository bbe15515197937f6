// The accounts a relationship row takes, its key, balancing and period.
#include "../../sb/tests/sb_fixture.h"

#include <schemes/sis_accounts.h>

namespace kd::schemes::sis {
namespace {

using kd::schemes::testing::SchemeFiles;

class SISAccountRules : public SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::gdbRates.execute("INSERT INTO MIS_InterestRates (Date_efrom, Int_Rate) VALUES (?, 8)",
                             dao::opt::FailOnError, {dmy("01/04/2012")});
    }
    static void addMis(int id, int indv, const char* no, const char* amt, const char* open, int status = 1)
    {
        kd::gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Mat_Date, MIS_Amt,"
                           " Status) VALUES (?, ?, 3, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, indv, std::string(no), dmy(open), dmy("05/06/2029"), rs(amt), status});
    }
    static void addRd(int id, int indv, const char* no, const char* deno, int status = 1)
    {
        kd::gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Mat_Date, Deno_Amt,"
                           " Status) VALUES (?, ?, 4, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, indv, std::string(no), dmy("03/03/2024"), dmy("03/03/2029"), rs(deno), status});
    }
    static void addSb(int id, int indv, const char* no)
    {
        kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Start_Date, Status)"
                           " VALUES (?, ?, 2, ?, ?, 1)",
                           dao::opt::FailOnError, {id, indv, std::string(no), dmy("10/01/2020")});
    }
    static std::vector<std::string> shown(const std::vector<SISAccountChoice>& list)
    {
        std::vector<std::string> out;
        for (const auto& a : list)
            out.push_back(std::to_string(a.accountType) + " " + a.accountNo + " " + a.amount.toString() + " " +
                          a.openDate.toDmy() + " " + std::to_string(a.brncSno));
        return out;
    }
};

TEST_F(SISAccountRules, OnlyTheIndividualsPassedAccountsOfTheSchemeAreOffered)
{
    addMis(1, 7, "M-1", "100000", "05/05/2024");
    addMis(2, 7, "M-2", "50000", "05/05/2024", 4);  // matured
    addMis(3, 8, "M-3", "50000", "05/05/2024");     // another client
    addRd(1, 7, "R-1", "1200");
    addRd(2, 7, "R-2", "500");
    addRd(3, 7, "R-3", "700", 4);
    addSb(1, 7, "S-1");
    EXPECT_EQ(shown(SISAccountsOf(kSisMIS, 7)), (std::vector<std::string>{"8 M-1 667 05/05/2024 3"}));
    EXPECT_EQ(shown(SISAccountsOf(kSisRD, 7)),
              (std::vector<std::string>{"5 R-1 1200 03/03/2024 4", "5 R-2 500 03/03/2024 4"}));
    EXPECT_EQ(shown(SISAccountsOf(kSisSB, 7)), (std::vector<std::string>{"1 S-1 0 10/01/2020 2"}));
    EXPECT_EQ(shown(SISAccountsOf(kSisSELF, 7)),
              (std::vector<std::string>{"5 R-1 1200 03/03/2024 4", "5 R-2 500 03/03/2024 4", "8 M-1 667 05/05/2024 3",
                                        "1 S-1 0 10/01/2020 2"}));
    EXPECT_TRUE(SISAccountsOf(kSisRD, 9).empty());
    EXPECT_TRUE(SISAccountsOf(0, 7).empty());
}

TEST_F(SISAccountRules, AnMisAccountOpenedBeforeAnyRateBringsNoInterest)
{
    addMis(1, 7, "M-1", "100000", "05/05/2010");
    EXPECT_EQ(shown(SISAccountsOf(kSisMIS, 7)), (std::vector<std::string>{"8 M-1 0 05/05/2010 3"}));
}

TEST(SISRowKeys, KeysOfDifferentRowsNeverMeet)
{
    // Joined digit by digit, SB "01234" and SELF "1234" would both read 1000001234.
    EXPECT_NE(SISRowKey(kSisSB, "01234"), SISRowKey(kSisSELF, "1234"));
    EXPECT_NE(SISRowKey(kSisSB, "11"), SISRowKey(kSisSB, "1"));
    EXPECT_EQ(SISRowKey(kSisRD, "1234"), "5/1234");
    EXPECT_EQ(SISRowKey(kSisRD, "1234"), SISRowKey(kSisRD, "1234"));
}

TEST(SISRowKeys, TypeTextsAreReadInAnyCase)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"MIS", 8}, {"rd", 5}, {"Sb", 1}, {"self", 10}, {" SELF ", 10}, {"", 0}, {"PPF", 0}};
    for (const auto& [text, code] : cases) EXPECT_EQ(SISTypeCode(text), code) << text;
}

TEST(SISBalancing, TheBalancingRowTakesTheDifferenceAndNeverANegativeAmount)
{
    struct Case {
        const char* received;
        const char* deposited;
        const char* takes;  // what the balancing row receives / deposits
        const char* gives;
    };
    const std::vector<Case> cases = {
        {"2000", "2500", "500", "0"},
        {"3000", "2500", "0", "500"},
        {"2500", "2500", "0", "0"},
        {"0", "0", "0", "0"},
        {"667", "1200.50", "533.5", "0"},
    };
    for (const Case& c : cases) {
        const SISBalance b =
            SISBalancingAmounts(*dao::Currency::parse(c.received), *dao::Currency::parse(c.deposited));
        EXPECT_EQ(b.received, *dao::Currency::parse(c.takes)) << c.received << " " << c.deposited;
        EXPECT_EQ(b.deposited, *dao::Currency::parse(c.gives)) << c.received << " " << c.deposited;
        EXPECT_GE(b.received, dao::Currency());
        EXPECT_GE(b.deposited, dao::Currency());
    }
}

TEST(SISPeriods, TheRowsGiveTheEffectivePeriod)
{
    const dao::Date rel = *dao::Date::fromDmy("20/06/2024");
    struct Case {
        std::vector<SISPeriodRow> rows;
        std::string from, upto;  // "" = none
    };
    const std::vector<Case> cases = {
        {{{kSisMIS, "05/05", "05/2029"}, {kSisRD, "03/03", "03/2029"}}, "05/06/2024", "03/03/2029"},
        {{{kSisMIS, "12/01", "01/2030"}, {kSisMIS, "07/02", "02/2030"}, {kSisRD, "09/04", "04/2031"}}, "07/06/2024",
         "07/01/2030"},
        // A day the month lacks is its last day.
        {{{kSisMIS, "31/01", "02/2029"}}, "30/06/2024", "28/02/2029"},
        {{{kSisRD, "15/08", ""}}, "15/08/2024", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        const SISPeriod p = SISPeriodOf(c.rows, rel);
        EXPECT_EQ(p.from ? p.from->toDmy() : "", c.from) << c.from;
        EXPECT_EQ(p.upto ? p.upto->toDmy() : "", c.upto) << c.upto;
    }
}

}  // namespace
}  // namespace kd::schemes::sis
