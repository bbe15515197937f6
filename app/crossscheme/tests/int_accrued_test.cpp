// The yearly interest accrued: the year text, the years elapsed, which
// accounts a year lists, and each scheme's interest of a year against the
// published rates and yearly interest.

#include "int_accrued_fixture.h"

#include <kd/data/db_helpers.h>
#include <kd/data/work_tables.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

TEST(IntAccruedYear, TwoSuccessiveYearsAloneMakeAYear)
{
    struct Case {
        const char* text;
        const char* start;  // "" refused
        const char* end;
    };
    const std::vector<Case> cases = {
        {"2007 - 2008", "01/04/2007", "31/03/2008"},
        {" 2007-2008 ", "01/04/2007", "31/03/2008"},
        {"2007 - 2009", "", ""},
        {"2008 - 2007", "", ""},
        {"2007 - 2007", "", ""},
        {"2007 / 2008", "", ""},
        {"next year", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const auto y = intAccruedYear(c.text);
        if (std::string(c.start).empty()) {
            EXPECT_FALSE(y) << c.text;
            continue;
        }
        ASSERT_TRUE(y) << c.text;
        EXPECT_EQ(y->first, *dao::Date::fromDmy(c.start)) << c.text;
        EXPECT_EQ(y->second, *dao::Date::fromDmy(c.end)) << c.text;
    }
}

TEST(IntAccruedYear, YearsElapsedCountFinancialYears)
{
    struct Case {
        const char* pass;
        const char* yearStart;
        int n;
    };
    const std::vector<Case> cases = {
        {"15/03/2005", "01/04/2007", 3},  // bought in 2004 - 2005
        {"01/04/2007", "01/04/2007", 0},
        {"31/03/2007", "01/04/2007", 1},
        {"29/02/2008", "01/04/2008", 1},
        {"10/01/2012", "01/04/2020", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intAccruedYearsElapsed(*dao::Date::fromDmy(c.pass), *dao::Date::fromDmy(c.yearStart)), c.n)
            << c.pass << " in the year from " << c.yearStart;
}

class IntAccruedInterestTest : public IntAccruedTest {
protected:
    // The interest of a year of the row, the year given by its first year.
    dao::Currency yearOf(const IntAccruedRow& row, int firstYear)
    {
        return intAccruedOf(row, dao::Date::fromYmd(firstYear, 4, 1), dao::Date::fromYmd(firstYear + 1, 3, 31));
    }
    static IntAccruedRow row(int scheme, const char* amount, const char* pass, int fdCode = 0, int nkYear = 0,
                             int id = 0)
    {
        IntAccruedRow r;
        r.scheme = scheme;
        r.deno = rs(amount);
        r.pass = dmy(pass);
        r.fdCode = fdCode;
        r.nkYear = nkYear;
        r.schmIdNo = id;
        return r;
    }
};

TEST_F(IntAccruedInterestTest, EachSchemesYearAgainstThePublishedInterest)
{
    struct Case {
        const char* what;
        IntAccruedRow row;
        int firstYear;
        const char* interest;
    };
    const std::vector<Case> cases = {
        // NSC VIII of 1.3.2002, published yearly interest of Rs 100: 9.20, 10.05, 10.97, 11.98, 13.09, 14.29.
        {"NSC 2002 year 1", row(2, "10000", "10/06/2002"), 2002, "920.00"},
        {"NSC 2002 year 4", row(2, "10000", "10/06/2002"), 2005, "1198.00"},
        {"NSC 2002 year 6", row(2, "10000", "10/06/2002"), 2007, "1429.00"},
        {"NSC 2002 past its term", row(2, "10000", "10/06/2002"), 2008, "0.00"},
        // 8 % half-yearly from 1.3.2003 (Rs 100 to 160.10): year 4 is 1000 x (1.04^8 - 1.04^6).
        {"NSC bought 15/03/2005, n = 3", row(2, "1000", "15/03/2005"), 2007, "103.25"},
        // NSC IX of 1.12.2011, 8.7 % half-yearly, Rs 100 to 234.35 in ten years.
        {"ten-year NSC year 1", row(2, "1000", "10/01/2012", 0, 10), 2011, "88.89"},
        {"ten-year NSC year 7", row(2, "1000", "10/01/2012", 0, 10), 2017, "148.17"},
        {"ten-year NSC year 10", row(2, "1000", "10/01/2012", 0, 10), 2020, "191.39"},
        {"ten-year NSC after year 10", row(2, "1000", "10/01/2012", 0, 10), 2021, "0.00"},
        // KVP of 1.3.2003 doubles in 103 months: year 4 is 1000 x (2^(48/103) - 2^(36/103)).
        {"KVP 2003 year 4", row(3, "5000", "20/07/2003"), 2006, "535.80"},
        // RD of 1.3.2003 at 7.5 %: Rs 10 a month to 728.90, year 1 on Rs 1000 a month.
        {"RD 2003 year 1", row(5, "1000", "10/05/2003"), 2003, "495.69"},
        // TD 3 years of 1.4.2012 at 8.4 % compounded quarterly, paid yearly: 866.83 on 10000.
        {"TD in its year of passing", row(7, "10000", "16/04/2012", 3), 2012, "0.00"},
        {"TD year 1", row(7, "10000", "16/04/2012", 3), 2013, "866.83"},
        {"TD year 3", row(7, "10000", "16/04/2012", 3), 2015, "866.83"},
        {"TD after its term", row(7, "10000", "16/04/2012", 3), 2016, "0.00"},
        // A year passed on 1 April completes on 31 March of that year: 1 year at 8.2 %.
        {"TD of 1 April", row(7, "10000", "01/04/2012", 1), 2012, "845.56"},
        // 29 February 2008, 1 year at 6.25 %: its year completes in February 2009.
        {"TD of 29 February, its year of passing", row(7, "10000", "29/02/2008", 1), 2007, "0.00"},
        {"TD of 29 February, next year", row(7, "10000", "29/02/2008", 1), 2008, "639.80"},
        // MIS of 1.4.2012 at 8.5 %: Rs 708 a month on 1,00,000.
        {"MIS in its year of passing", row(8, "100000", "15/05/2012"), 2012, "7080.00"},
        {"MIS full year", row(8, "100000", "15/05/2012"), 2013, "8496.00"},
        // SCSS of 1.4.2012 at 9.3 %: Rs 2,325 a quarter on 1,00,000.
        {"SCSS full year", row(11, "100000", "10/04/2012"), 2013, "9300.00"},
        // Its opening year: 10 April to 30 June, 82 days (2,089.32), then three quarters.
        {"SCSS opening year", row(11, "100000", "10/04/2012"), 2012, "9064.00"},
        // It matures on 10/04/2017: its last whole year, then 1 to 9 April, 9 days (229.32).
        {"SCSS year before maturity", row(11, "100000", "10/04/2012"), 2016, "9300.00"},
        {"SCSS maturity year", row(11, "100000", "10/04/2012"), 2017, "229.00"},
        // 9.2 % from 1.4.2013, Rs 2,300 a quarter: 15 November to 31 December, 47 days (1,184.66), and one quarter.
        {"SCSS opened in November", row(11, "100000", "15/11/2013"), 2013, "3485.00"},
        // Maturity 15/11/2018: two quarters, then 1 October to 14 November, 45 days (1,134.25).
        {"SCSS maturing in November", row(11, "100000", "15/11/2013"), 2018, "5734.00"},
        {"SCSS after its maturity year", row(11, "100000", "15/11/2013"), 2019, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(yearOf(c.row, c.firstYear), rs(c.interest)) << c.what;
}

TEST_F(IntAccruedInterestTest, AnRdsYearsAddUpToThePublishedMaturityValue)
{
    // Rs 10 a month from 1.3.2003 is paid 728.90 after five years: 60,000 paid in, 12,890 interest.
    dao::Currency total;
    for (int y = 2003; y <= 2008; ++y) total += yearOf(row(5, "1000", "10/05/2003"), y);
    EXPECT_EQ(total, rs("12890.00"));
}

TEST_F(IntAccruedInterestTest, TheLatestFactorOnOrBeforeThePassDateCounts)
{
    // Rows of 1.3.2002 and 1.3.2003 lie either side of a purchase of 28 February 2003.
    EXPECT_EQ(yearOf(row(2, "1000", "28/02/2003"), 2002), rs("92.00"));
    EXPECT_EQ(yearOf(row(2, "1000", "01/03/2003"), 2002), rs("81.60"));
}

TEST_F(IntAccruedInterestTest, PpfTakesTheYearsLedgerRow)
{
    ppfAccount(1, 2, "PPF/1", "100000", "15/06/2005", "01/04/2021");
    exec("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal) VALUES (1, ?, ?, ?)",
         {dmy("01/04/2012"), dmy("31/03/2013"), rs("100000")});
    // 8.8 % on the balance for the year of 1.4.2012; no row for the year after.
    EXPECT_EQ(yearOf(row(6, "100000", "15/06/2005", 0, 0, 1), 2012), rs("8800.00"));
    EXPECT_EQ(yearOf(row(6, "100000", "15/06/2005", 0, 0, 1), 2013), rs("0.00"));
}

// ---- the work table ------------------------------------------------------------------

class IntAccruedFillTest : public IntAccruedTest {
protected:
    std::vector<std::string> filled(IntAccruedChoice c, int firstYear)
    {
        c.dFinYrB = dao::Date::fromYmd(firstYear, 4, 1);
        c.dFinYrE = dao::Date::fromYmd(firstYear + 1, 3, 31);
        data::WorkTable table(gdbPos, "TempIntAccrud", intAccruedTable());
        dao::inTransaction(gdbPos.workspace(), [&] { fillIntAccrued(gdbPos, table.name(), c); });
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM " + dao::bracketName(table.name()) +
                                                    " ORDER BY Scheme, Acnt_No",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(data::textOf(r["Fmly_Sno"]) + " " + data::textOf(r["Indv_Sno"]) + " " +
                          data::textOf(r["Indv_Name"]) + " " + data::textOf(r["Scheme"]) + " " +
                          data::textOf(r["Acnt_No"]) + " " + data::curOf(r["Deno_Amt"]).toString() + " " +
                          data::textOf(r["TaxUS"]) + " " + (r["bTaxable"].toBool() ? "T" : "F") + " " +
                          data::textOf(r["FD_Code"]) + " " + data::dateOf(r["Pass_Date"]).toDmy() + " " +
                          data::textOf(r["NK_Year"]) + " " + data::textOf(r["Schm_IdNo"]));
        r.close();
        return out;
    }
    static IntAccruedChoice all()
    {
        IntAccruedChoice c;
        c.bNSC = c.bKVP = c.bPPF = c.bRD = c.bFD = c.bMIS = c.bSCSS = true;
        return c;
    }
};

TEST_F(IntAccruedFillTest, ListsTheNormalAccountsRunningInTheYear)
{
    certificate(11, 2, 2, "N1", "10000", "10/06/2002", "10/06/2008");
    certificate(12, 2, 2, "N2", "1000", "10/01/2012", "10/01/2022", 1, 10);
    certificate(13, 3, 3, "K1", "5000", "20/07/2003", "20/02/2012");
    certificate(14, 2, 2, "N3", "500", "01/04/2004", "01/04/2010", 3);  // already matured
    ppfAccount(21, 4, "P1", "50000", "15/06/2005", "01/04/2021");
    account("RD_Main", "RD_IdNo", "Deno_Amt", 31, 2, "R1", "1000", "10/05/2003", "10/05/2008");
    account("RD_Main", "RD_IdNo", "Deno_Amt", 32, 2, "R2", "500", "01/04/2003", "31/03/2008");  // ended before
    account("FD_Main", "FD_IdNo", "FD_Amt", 41, 3, "T1", "10000", "29/02/2008", "28/02/2009", 1, 1);
    account("MIS_Main", "MIS_IdNo", "MIS_Amt", 51, 4, "M1", "100000", "15/05/2008", "15/05/2014");
    account("MIS_Main", "MIS_IdNo", "MIS_Amt", 52, 4, "M2", "100000", "15/05/2007", "15/05/2013", 5);  // prematured
    account("SCSS_MAIN", "SCSS_IdNo", "SCSS_Amt", 61, 2, "S1", "100000", "01/04/2009", "01/04/2014");  // after the year

    EXPECT_EQ(filled(all(), 2008), (std::vector<std::string>{
                                       "5 2 Anil Mehta 2 N1 10000 80L T 0 10/06/2002 0 11",
                                       "5 3 Kiran Mehta 3 K1 5000 80L T 0 20/07/2003 0 13",
                                       "5 2 Anil Mehta 5 R1 1000 80L T 0 10/05/2003 0 31",
                                       "7 4 Bela Rao 6 P1 50000 10 F 0 15/06/2005 0 21",
                                       "5 3 Kiran Mehta 7 T1 10000 80L T 1 29/02/2008 0 41",
                                       "7 4 Bela Rao 8 M1 100000 80L T 0 15/05/2008 0 51",
                                   }));
    // The ten-year NSC carries its term.
    EXPECT_EQ(filled(all(), 2012), (std::vector<std::string>{
                                       "5 2 Anil Mehta 2 N2 1000 80L T 0 10/01/2012 10 12",
                                       "7 4 Bela Rao 6 P1 50000 10 F 0 15/06/2005 0 21",
                                       "7 4 Bela Rao 8 M1 100000 80L T 0 15/05/2008 0 51",
                                       "5 2 Anil Mehta 11 S1 100000 80L T 0 01/04/2009 0 61",
                                   }));
}

TEST_F(IntAccruedFillTest, OnlyTheChosenSchemesHolderFamilyAndAgency)
{
    certificate(11, 2, 2, "N1", "10000", "10/06/2002", "10/06/2008");
    certificate(15, 4, 2, "N4", "2000", "10/06/2002", "10/06/2008", 1, 0, 2);  // another agency of the group
    account("RD_Main", "RD_IdNo", "Deno_Amt", 31, 3, "R1", "1000", "10/05/2003", "10/05/2008");
    IntAccruedChoice nsc;
    nsc.bNSC = true;
    EXPECT_EQ(filled(nsc, 2005).size(), 2u);
    EXPECT_TRUE(filled(IntAccruedChoice{}, 2005).empty()) << "no scheme chosen";

    IntAccruedChoice holder = all();
    holder.nIndv = 3;
    EXPECT_EQ(filled(holder, 2005),
              (std::vector<std::string>{"5 3 Kiran Mehta 5 R1 1000 80L T 0 10/05/2003 0 31"}));

    IntAccruedChoice family = all();
    family.bFmlyWise = true;
    family.nFmly = 7;
    EXPECT_EQ(filled(family, 2005),
              (std::vector<std::string>{"7 4 Bela Rao 2 N4 2000 80L T 0 10/06/2002 0 15"}));
    family.nFmly = -1;
    family.nIndv = 0;
    EXPECT_EQ(filled(family, 2005).size(), 3u) << "no filter for 0 or -1";

    IntAccruedChoice group = all();
    group.groupMode = true;
    group.agency = 1;
    EXPECT_EQ(filled(group, 2005), (std::vector<std::string>{
                                       "5 2 Anil Mehta 2 N1 10000 80L T 0 10/06/2002 0 11",
                                       "5 3 Kiran Mehta 5 R1 1000 80L T 0 10/05/2003 0 31",
                                   }));
}

}  // namespace
}  // namespace kd::crossscheme::testing
