// The interest due on a day per running SCSS account, on the shipped rates:
// which accounts are listed (a calendar month since the last credit, never
// once credited up to maturity, an extended account past five years still),
// the months counted and the interest due with the balance credited.

#include "scss_files_base.h"

#include <scss/interest_due.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

class ScssInterestDueTest : public ScssFiles {
protected:
    // A running account of 1,00,000 of agency 3.
    static void dueAccount(std::int32_t id, const std::string& pass, const std::string& maturity,
                           const std::string& upto, const std::string& balance, int status = 1)
    {
        insertAccount({{"SCSS_IdNo", id},
                       {"Agnt_Sno", 3},
                       {"Indv_Sno", 2},
                       {"Brnc_Sno", 1},
                       {"Acnt_No", std::to_string(id)},
                       {"Open_Date", dmy(pass)},
                       {"Pass_Date", dmy(pass)},
                       {"SCSS_Amt", rs("100000")},
                       {"Status", status},
                       {"Mat_Date", dmy(maturity)},
                       {"IntDate_Upto", dueDay(upto)},
                       {"Int_Bal", rs(balance)}});
    }
    // "": the zero date.
    static dao::Date dueDay(const std::string& text) { return text.empty() ? dao::Date() : dmy(text); }
    static SCSSDueAccount account(const std::string& pass, const std::string& maturity, const std::string& upto,
                                  const std::string& balance = "0")
    {
        return {dueDay(pass), rs("100000"), dueDay(upto), rs(balance), dueDay(maturity)};
    }
};

TEST_F(ScssInterestDueTest, InterestDueWithTheBalanceCredited)
{
    struct Case {
        const char* what;
        SCSSDueAccount account;
        const char* asOf;
        const char* start;
        const char* dueFrom;
        int months;
        const char* interest;
    };
    const std::vector<Case> cases = {
        // 8.7 %: 16 days of June 2019 (381.37) and three quarters of 2,175, and the balance.
        {"nothing credited yet", account("15/06/2019", "14/06/2024", "", "12.50"), "15/06/2020", "15/06/2019",
         "15/07/2019", 12, "6918.50"},
        // No quarter has ended since 31/03/2020: the balance alone.
        {"credited to the last quarter", account("15/06/2019", "14/06/2024", "31/03/2020", "40"), "15/06/2020",
         "31/03/2020", "30/04/2020", 2, "40.00"},
        // 9.2 %: the last 69 days of the term (1,739.18); the months stop at maturity.
        {"past maturity, credited to the quarter before", account("10/03/2015", "09/03/2020", "31/12/2019"),
         "15/06/2020", "31/12/2019", "31/01/2020", 2, "1739.00"},
        // A step from the 31st reaches the month's last day: 31/01 to 28/02.
        {"passed on the 31st", account("31/01/2019", "30/01/2024", ""), "03/03/2019", "31/01/2019", "28/02/2019", 1,
         "0"},
        {"credited to 30 June, a month later", account("01/04/2019", "31/03/2024", "30/06/2019"), "30/07/2019",
         "30/06/2019", "30/07/2019", 1, "0"},
    };
    for (const Case& c : cases) {
        const auto due = SCSSInterestDueOn(c.account, dmy(c.asOf));
        ASSERT_TRUE(due) << c.what;
        EXPECT_EQ(due->start, dmy(c.start)) << c.what;
        EXPECT_EQ(due->dueFrom, dmy(c.dueFrom)) << c.what;
        EXPECT_EQ(due->monthsDue, c.months) << c.what;
        EXPECT_EQ(due->interest, rs(c.interest)) << c.what;
    }
}

TEST_F(ScssInterestDueTest, NotListedBeforeAWholeMonthNorOnceCreditedToMaturity)
{
    struct Case {
        const char* what;
        SCSSDueAccount account;
        const char* asOf;
    };
    const std::vector<Case> cases = {
        // 29 days after 31 January: January has 31.
        {"passed on 31 January, 1 March", account("31/01/2019", "30/01/2024", ""), "01/03/2019"},
        {"credited to 30 June, 29 July", account("01/04/2019", "31/03/2024", "30/06/2019"), "29/07/2019"},
        {"credited to maturity", account("10/03/2015", "09/03/2020", "09/03/2020"), "15/06/2020"},
        {"never passed", account("", "", ""), "15/06/2020"},
    };
    for (const Case& c : cases) EXPECT_FALSE(SCSSInterestDueOn(c.account, dmy(c.asOf))) << c.what;
}

TEST_F(ScssInterestDueTest, TheRunningAccountsOnTheList)
{
    dueAccount(1, "15/06/2019", "14/06/2024", "", "12.50");
    // Credited up to its maturity: nothing more is due.
    dueAccount(2, "10/03/2015", "09/03/2020", "09/03/2020", "0");
    // Extended to 31/03/2022 and credited six years after its pass date:
    // still listed, months past five years (or 71) being no bar.
    dueAccount(3, "01/04/2014", "31/03/2022", "31/03/2020", "25");
    dueAccount(4, "15/06/2019", "14/06/2024", "", "0", 3);   // matured
    dueAccount(5, "15/06/2019", "14/06/2024", "", "0", 2);   // transferred
    dueAccount(70000, "20/05/2020", "19/05/2025", "", "0");  // not a month yet
    dueAccount(70001, "14/05/2020", "13/05/2025", "", "0");
    gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ? WHERE SCSS_IdNo = 3", dao::opt::FailOnError,
                   {dmy("31/03/2019")});

    const auto dues = SCSSAccountsWithInterestDue(dmy("15/06/2020"));
    std::vector<std::int32_t> ids;
    for (const auto& [id, due] : dues) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 70001}));
    ASSERT_EQ(dues.count(3), 1u);
    EXPECT_EQ(dues.at(3).monthsDue, 2);
    EXPECT_EQ(dues.at(3).interest, rs("25"));
    ASSERT_EQ(dues.count(70001), 1u);
    // 7.4 %: 14/05 to 30/06 is not over by 15/06.
    EXPECT_EQ(dues.at(70001).monthsDue, 1);
    EXPECT_EQ(dues.at(70001).interest, rs("0"));
}

}  // namespace
}  // namespace kd::schemes::scss::testing
