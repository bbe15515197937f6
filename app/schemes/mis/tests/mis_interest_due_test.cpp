// The interest due on running MIS accounts: the payouts since the last
// drawing, their interest at the shipped rates and the day they are due
// from; and which accounts of a scheme file have any due.
#include "mis_files_base.h"

#include <mis/interest_due.h>

#include "holidays_scope.h"

#include <optional>

namespace kd::schemes::mis {
namespace {

class MisInterestDue : public testing::MisFiles {
protected:
    std::optional<data::rules::testvalues::HolidaysScope> holidays_;

    void SetUp() override
    {
        MisFiles::SetUp();
        holidays_.emplace();
    }
    void TearDown() override
    {
        holidays_.reset();
        MisFiles::TearDown();
    }
};

TEST_F(MisInterestDue, PayoutsInterestAndTheDayDueFrom)
{
    struct Case {
        const char* pass;
        const char* deposit;
        const char* intUpto;  // "": nothing drawn yet
        const char* intBal;
        const char* asOf;
        const char* holiday;  // "": none
        int months;
        const char* interest;
        const char* monthly;
        const char* dueFrom;  // "": the term has no payout left
    };
    // 7.7 % from 01/10/2018: 1,00,000 pays 642 a month (641.67) and 50,000
    // pays 321 (320.83); 8.0 % from 01/03/2003: 60,000 pays 400; 8.2 % from
    // 01/12/2011: 60,000 pays 410.
    const Case cases[] = {
        // Passed on 31 January of a common year: the first payout is on 28 February.
        {"31/01/2019", "100000", "", "0", "27/02/2019", "", 0, "0", "0", "28/02/2019"},
        {"31/01/2019", "100000", "", "0", "28/02/2019", "", 1, "642", "642", "28/02/2019"},
        {"31/01/2019", "100000", "", "0", "03/03/2019", "", 1, "642", "642", "28/02/2019"},
        // Paid on 28 February, the next is on 31 March.
        {"31/01/2019", "100000", "28/02/2019", "0", "30/03/2019", "", 0, "0", "0", "31/03/2019"},
        {"31/01/2019", "100000", "28/02/2019", "0", "31/03/2019", "", 1, "642", "642", "31/03/2019"},
        // Drawn up to 15 March: nothing on 14 April, a month on 15 April.
        {"15/01/2019", "50000", "15/03/2019", "0", "14/04/2019", "", 0, "0", "0", "15/04/2019"},
        {"15/01/2019", "50000", "15/03/2019", "0", "15/04/2019", "", 1, "321", "321", "15/04/2019"},
        // The balance left by earlier drawings is due with the new months.
        {"15/01/2019", "50000", "15/03/2019", "100.50", "15/05/2019", "", 2, "742.50", "321", "15/04/2019"},
        // 10 May a holiday: its payout is made on 9 May, and both counts take it.
        {"10/01/2019", "100000", "10/03/2019", "0", "09/05/2019", "10/05/2019", 2, "1284", "642", "10/04/2019"},
        {"10/01/2019", "100000", "10/03/2019", "0", "09/05/2019", "", 1, "642", "642", "10/04/2019"},
        // Six years from 15/01/2010: drawn to maturity (72 months) nothing is
        // ever due; drawn to 71 months one payout is left, however late.
        {"15/01/2010", "60000", "15/01/2016", "0", "15/06/2016", "", 0, "0", "0", ""},
        {"15/01/2010", "60000", "15/12/2015", "0", "15/01/2016", "", 1, "400", "400", "15/01/2016"},
        {"15/01/2010", "60000", "15/12/2015", "0", "15/06/2016", "", 1, "400", "400", "15/01/2016"},
        // Five years from 15/01/2012: the 59th month leaves one payout; drawn
        // to maturity, none.
        {"15/01/2012", "60000", "15/12/2016", "0", "15/06/2017", "", 1, "410", "410", "15/01/2017"},
        {"15/01/2012", "60000", "15/01/2017", "0", "15/03/2017", "", 0, "0", "0", ""},
        // Never drawn and asked after maturity: the whole term, and no more.
        {"15/01/2012", "60000", "", "0", "20/08/2018", "", 60, "24600", "410", "15/02/2012"},
    };
    for (const Case& c : cases) {
        holidays_->days.clear();
        if (*c.holiday) holidays_->days.push_back(dmy(c.holiday));
        const dao::Date upto = *c.intUpto ? dmy(c.intUpto) : dao::Date();
        const MISDueInterest due = MISInterestDueOn(dmy(c.pass), rs(c.deposit), upto, rs(c.intBal), dmy(c.asOf));
        const std::string what = std::string(c.pass) + " drawn to " + c.intUpto + " on " + c.asOf;
        EXPECT_EQ(due.monthsDue, c.months) << what;
        EXPECT_EQ(due.interest, rs(c.interest)) << what;
        EXPECT_EQ(due.monthly, rs(c.monthly)) << what;
        EXPECT_EQ(due.dueFrom, *c.dueFrom ? dmy(c.dueFrom) : dao::Date()) << what;
        EXPECT_EQ(due.start, *c.intUpto ? dmy(c.intUpto) : dmy(c.pass)) << what;
    }
}

TEST_F(MisInterestDue, OnlyRunningAccountsWithAPayoutDueAreListed)
{
    struct Row {
        std::int32_t id;
        int status;
        const char* pass;  // "": not passed
        const char* intUpto;
    };
    const Row rows[] = {
        {1, 1, "15/01/2019", "15/04/2019"},  // 15/05 and 15/06 due
        {2, 1, "15/01/2019", "15/06/2019"},  // drawn to this day
        {40000, 1, "20/02/2019", ""},         // three payouts, an id past 32,767
        {4, 0, "", ""},
        {5, 2, "15/01/2019", "15/03/2019"},
        {6, 3, "15/01/2019", "15/03/2019"},
        {7, 4, "15/01/2019", "15/03/2019"},
        {8, 5, "15/01/2019", "15/03/2019"},
        {9, 6, "15/01/2019", "15/03/2019"},
        {10, 1, "", ""},  // running without a pass date: nothing can be due
    };
    for (const Row& r : rows)
        insertAccount({{"MIS_IdNo", r.id}, {"Agnt_Sno", 3}, {"Indv_Sno", 2}, {"Acnt_No", std::to_string(r.id)},
                       {"Status", r.status}, {"MIS_Amt", rs("50000")},
                       {"Pass_Date", *r.pass ? dao::Variant(dmy(r.pass)) : dao::Variant(dao::Null)},
                       {"IntDate_Upto", *r.intUpto ? dao::Variant(dmy(r.intUpto)) : dao::Variant(dao::Date())},
                       {"Int_Bal", rs("0")}});
    const auto due = MISAccountsWithInterestDue(dmy("15/06/2019"));
    ASSERT_EQ(due.size(), 2u);
    ASSERT_TRUE(due.count(1));
    EXPECT_EQ(due.at(1).monthsDue, 2);
    EXPECT_EQ(due.at(1).interest, rs("642"));
    ASSERT_TRUE(due.count(40000));
    EXPECT_EQ(due.at(40000).monthsDue, 3);  // 20/03, 20/04, 20/05
    EXPECT_EQ(due.at(40000).interest, rs("963"));
    EXPECT_EQ(due.at(40000).dueFrom, dmy("20/03/2019"));
}

}  // namespace
}  // namespace kd::schemes::mis
