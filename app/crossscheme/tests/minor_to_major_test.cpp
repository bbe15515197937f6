// The minor-to-major list: which accounts are listed for an on date and an
// age range, ages in completed years (a birthday completes a year).

#include "minor_fixture.h"

#include <crossscheme/minor_to_major.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

// "no holder age-now age-at-opening amount first"
std::vector<std::string> mtmLines(const std::vector<MinorRow>& rows)
{
    std::vector<std::string> out;
    for (const MinorRow& r : rows)
        out.push_back(r.acntNo + " " + std::to_string(r.indvSno) + " " + std::to_string(r.ageNow) + " " +
                      std::to_string(r.ageOnAcnt) + " " + r.amount.toString() + (r.firstOfHolder ? " first" : ""));
    return out;
}

class MinorToMajorRowsTest : public MinorFiles {};

TEST_F(MinorToMajorRowsTest, CompletedYearsOnTheOnDateAndAtOpening)
{
    struct Case {
        const char* onDate;
        int from, upto;
        bool group;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // Ravi (11), born 31 Dec 2007, is 18 on his birthday, not on 1 January; his
        // certificate of June 2025 was bought while he was 17. Asha's of 4 June 2008
        // was bought the day before she turned 18.
        {"31/12/2025", 18, 99, false,
         {"N-21 13 35 8 500 first", "N-22 13 35 9 1500", "N-99 13 35 11 900", "N-23 13 35 17 2000",
          "N-11 11 18 17 1000 first", "N-12 12 18 17 3000 first"}},
        {"30/12/2025", 18, 99, false,
         {"N-21 13 35 8 500 first", "N-22 13 35 9 1500", "N-99 13 35 11 900", "N-23 13 35 17 2000",
          "N-12 12 18 17 3000 first"}},
        // Ravi (12), born 1 Jan 2007, turns 18 on the day.
        {"01/01/2025", 18, 99, false,
         {"N-21 13 34 8 500 first", "N-22 13 34 9 1500", "N-99 13 34 11 900", "N-23 13 34 17 2000",
          "N-12 12 18 17 3000 first"}},
        {"31/12/2024", 18, 99, false,
         {"N-21 13 34 8 500 first", "N-22 13 34 9 1500", "N-99 13 34 11 900", "N-23 13 34 17 2000"}},
        // Those of 18 alone.
        {"31/12/2025", 18, 18, false, {"N-11 11 18 17 1000 first", "N-12 12 18 17 3000 first"}},
        {"31/12/2025", 30, 40, false,
         {"N-21 13 35 8 500 first", "N-22 13 35 9 1500", "N-99 13 35 11 900", "N-23 13 35 17 2000"}},
        // An agency of a group lists its own accounts only.
        {"31/12/2025", 18, 99, true,
         {"N-21 13 35 8 500 first", "N-22 13 35 9 1500", "N-23 13 35 17 2000", "N-11 11 18 17 1000 first",
          "N-12 12 18 17 3000 first"}},
        {"10/06/2011", 18, 99, false,
         {"N-21 13 21 8 500 first", "N-22 13 21 9 1500", "N-99 13 21 11 900", "N-23 13 21 17 2000"}},
        // The range asked is refused: nothing listed.
        {"31/12/2025", 40, 30, false, {}},
        {"31/12/2025", 10, 99, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onDate) + " " + std::to_string(c.from) + "-" + std::to_string(c.upto));
        gbGroupMode = c.group;
        const MinorListAsk ask{2, mtmDmy(c.onDate), c.from, c.upto};
        EXPECT_EQ(mtmLines(MinorToMajorRows(ask, gdFinYearC)), c.lines);
    }
}

TEST_F(MinorToMajorRowsTest, KvpFromTheSameTableByItsType)
{
    const MinorListAsk ask{3, mtmDmy("31/12/2025"), 18, 99};
    EXPECT_EQ(mtmLines(MinorToMajorRows(ask, gdFinYearC)), (std::vector<std::string>{"K-31 13 35 10 5000 first"}));
}

TEST_F(MinorToMajorRowsTest, EachAccountSchemeItsOwnTableAndAmount)
{
    // A minor's account of Ravi (12), opened at 13, and a single holder's of his.
    account("FD_Main", "FD_IdNo", "Indv_Sno", "Open_Date", "FD_Amt", 1, 12, 5, "T-1", "01/06/2020", "10000");
    account("FD_Main", "FD_IdNo", "Indv_Sno", "Open_Date", "FD_Amt", 2, 12, 2, "T-2", "01/06/2020", "20000");
    account("RD_Main", "RD_IdNo", "Indv_Sno", "Open_Date", "Deno_Amt", 1, 12, 5, "R-1", "01/06/2020", "500");
    account("RD_Main", "RD_IdNo", "Indv_Sno", "Open_Date", "Deno_Amt", 2, 12, 3, "R-2", "01/06/2020", "600");
    account("MIS_Main", "MIS_IdNo", "Indv_Sno", "Open_Date", "MIS_Amt", 1, 12, 5, "M-1", "01/06/2020", "45000");
    account("SB_Main", "SB_IdNo", "Indv_Sno", "Start_Date", "Acnt_Bal", 1, 12, 5, "S-1", "01/06/2020", "1234.50");
    // A PPF account without years has no balance yet.
    account("PPF_Main", "PPF_Idno", "Indv_Idno", "Open_Date", "", 1, 12, 5, "P-1", "01/06/2020", "");
    struct Case {
        std::uint8_t scheme;
        const char* caption;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{7, "Denomination", {"T-1 12 18 13 10000 first"}},
                          Case{5, "Denomination", {"R-1 12 18 13 500 first"}},
                          Case{8, "Amount", {"M-1 12 18 13 45000 first"}},
                          Case{1, "Amount", {"S-1 12 18 13 1234.5 first"}},
                          Case{6, "Amount", {"P-1 12 18 13 0 first"}}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        const MinorListAsk ask{c.scheme, mtmDmy("31/12/2025"), 18, 99};
        EXPECT_EQ(mtmLines(MinorToMajorRows(ask, gdFinYearC)), c.lines);
        EXPECT_EQ(minorAmountCaption(c.scheme), c.caption);
    }
    EXPECT_EQ(minorAmountCaption(2), "Denomination");
    EXPECT_EQ(minorAmountCaption(3), "Denomination");
}

TEST(MinorAskProblem, NamesWhatIsWrong)
{
    struct Case {
        std::uint8_t scheme;
        const char* onDate;
        int from, upto;
        const char* problem;
    };
    for (const Case& c : {Case{2, "31/12/2025", 18, 99, ""}, Case{1, "31/12/2025", 18, 18, ""},
                          Case{2, "31/12/2025", 17, 99, "Minimum age must be more than 18Yrs."},
                          Case{2, "31/12/2025", 18, 10, "Maximum age must be more than 18Yrs."},
                          Case{2, "31/12/2025", 30, 20, "Invalid Age Range."},
                          Case{11, "31/12/2025", 18, 99, "Choose a scheme."},
                          Case{2, "", 18, 99, "Enter the date on which the ages are counted."}}) {
        const MinorListAsk ask{c.scheme, *c.onDate ? mtmDmy(c.onDate) : dao::Date(), c.from, c.upto};
        EXPECT_EQ(minorAskProblem(ask), c.problem) << c.from << "-" << c.upto;
    }
}

}  // namespace
}  // namespace kd::crossscheme::testing
