// MIS interest drawings on the shipped rates (rounded to the rupee a month,
// as the post office pays: 6.6 % from April 2020 pays 550 a month on
// 1,00,000; 8 % before December 2011 pays 667; 8.2 % from December 2011 pays
// 342 on 50,000; 7.4 % from April 2023 pays 5,550 on 9,00,000): the interest
// offered up to a date and never past the maturity payout, the refusals in
// their order, the posting under the next drawing number, and the undo of
// any drawing (an earlier one keeps the interest date).
#include "mis_drawing_fixture.h"

#include <mis/interest_withdrawal.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::mis {
namespace {

using Drawings = testing::MisDrawingFiles;
using data::kBadIntWdrlAmount;
using data::kBadIntWdrlDate;
using data::kIntWdrlAfterToday;
using data::kIntWdrlDateFixed;
using data::kIntWdrlGone;
using data::kIntWdrlNotLast;

data::InterestDrawingEntry entry(std::int32_t id, const char* date, const char* amount, std::int32_t tranId = 0)
{
    data::InterestDrawingEntry e;
    e.id = id;
    e.tranId = tranId;
    if (*date) e.date = Drawings::dmy(date);
    e.amount = Drawings::rs(amount);
    return e;
}

std::int32_t post(const data::InterestDrawingEntry& e)
{
    return data::postInterestWithdrawal(misInterestDrawings(), gdbPos, e);
}

class MisDrawingTest : public Drawings {
protected:
    void SetUp() override
    {
        Drawings::SetUp();
        if (HasFatalFailure()) return;
        addMIS(1, "MIS-1", "15/06/2020", "100000", "14/06/2025");
        addMIS(2, "MIS-2", "31/01/2010", "100000", "30/01/2016");
        addMIS(3, "MIS-3", "10/12/2011", "50000", "09/12/2016");
        addMIS(4, "MIS-4", "15/07/2023", "900000", "14/07/2028");
        addMIS(5, "MIS-5", "15/06/2020", "100000", "14/06/2025", 3);
        addMIS(6, "MIS-6", "15/06/2020", "100000", "14/06/2025", 2);
        addMIS(7, "MIS-7", "15/06/2020", "100000", "14/06/2025", 0);
        // After every drawing posted here.
        clock_.emplace(dmy("15/01/2027"));
    }
};

TEST_F(MisDrawingTest, TheInterestOfferedIsTheBalanceAndThePayoutsSinceTheLastDrawingUpToMaturity)
{
    struct Case {
        std::int32_t id;
        const char* upto;  // "" : nothing drawn yet
        const char* balance;
        const char* drawn;
        const char* holiday;  // "" : none
        const char* offered;
    };
    const Case cases[] = {
        {1, "", "0", "15/07/2020", "", "550"},
        {1, "", "0", "14/07/2020", "", "0"},  // the first payout still to come
        {1, "", "0", "15/06/2021", "", "6600"},
        {1, "15/07/2020", "0", "15/06/2021", "", "6050"},
        // 15/08/2020, a holiday: its payout is made the day before.
        {1, "15/07/2020", "0", "14/08/2020", "15/08/2020", "550"},
        {1, "15/07/2020", "0", "14/08/2020", "", "0"},
        // After maturity (14/06/2025): the payout of 15/06/2025 and no more.
        {1, "15/05/2025", "100", "20/09/2025", "", "650"},
        {1, "15/06/2025", "0", "15/07/2026", "", "0"},
        {1, "", "0", "20/09/2025", "", "33000"},  // the whole term, 60 payouts
        // Payouts on the 31st fall on a short month's last day: March's on the 31st.
        {2, "", "0", "29/03/2012", "", "16675"},
        {2, "29/02/2012", "0", "30/03/2012", "", "0"},
        {2, "29/02/2012", "0", "31/03/2012", "", "667"},
        {2, "", "0", "01/02/2016", "", "48024"},  // six years: 72 payouts
        {3, "", "0", "10/12/2012", "", "4104"},
        {4, "", "0", "15/08/2023", "", "5550"},
    };
    for (const Case& c : cases) {
        holidays.clear();
        if (*c.holiday) holidays.push_back(dmy(c.holiday));
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Int_Bal = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError,
                       {*c.upto ? dao::Variant(dmy(c.upto)) : dao::Variant(dao::Null), rs(c.balance), c.id});
        const std::optional<data::InterestAccount> a = findMISInterestAccount(gdbPos, c.id);
        ASSERT_TRUE(a);
        EXPECT_EQ(data::interestAvailable(misInterestDrawings(), *a, dmy(c.drawn)), rs(c.offered))
            << c.id << " from " << c.upto << " to " << c.drawn;
    }
}

TEST_F(MisDrawingTest, RefusalsComeInTheirOrderWithTheirMessages)
{
    addDrawing(4, 40000, "15/08/2023", "0");
    const std::int32_t first = post(entry(1, "15/07/2020", "550"));
    const std::int32_t second = post(entry(1, "15/09/2020", "1000"));
    ASSERT_EQ(first, 40001);
    ASSERT_EQ(second, 40002);
    ASSERT_EQ(interestFields(1), "100 15/09/2020");

    struct Case {
        data::InterestDrawingEntry e;
        const char* refusal;
        bool less;  // the window asks first
    };
    const Case cases[] = {
        {entry(99, "15/07/2020", "1"), kIntWdrlGone, false},
        {entry(5, "", "0"), "Status is :Matured", false},
        {entry(6, "15/07/2020", "1"), "Status is :Transferred", false},
        {entry(7, "15/07/2020", "1"), "Status is :Not Passed", false},
        {entry(3, "", "1"), kBadIntWdrlDate, false},
        {entry(3, "09/12/2011", "1"), kBadIntWdrlDate, false},  // before the pass date
        // Not yet earned, even past maturity where any other day is taken.
        {entry(3, "16/01/2027", "1"), kIntWdrlAfterToday, false},
        {entry(1, "15/08/2099", "1"), kIntWdrlAfterToday, false},
        {entry(3, "15/01/2027", "20520"), "", false},  // today
        {entry(3, "10/01/2012", "0"), kBadIntWdrlAmount, false},
        {entry(3, "10/01/2012", "-5"), kBadIntWdrlAmount, false},
        {entry(3, "10/01/2012", "343"), kBadIntWdrlAmount, false},
        {entry(3, "10/01/2012", "342"), "", false},  // all of it: no question
        {entry(3, "10/01/2012", "341"), "", true},
        // After maturity: taken, for the 60 payouts of the term alone.
        {entry(3, "10/01/2017", "20520"), "", false},
        {entry(3, "10/01/2017", "20521"), kBadIntWdrlAmount, false},
        {entry(1, "14/09/2020", "1"), kIntWdrlBeforeLast, false},
        {entry(1, "15/08/2020", "1"), kIntWdrlBeforeLast, false},
        {entry(1, "15/09/2020", "100"), "", false},  // the day of the latest: what it left
        {entry(1, "15/09/2020", "101"), kBadIntWdrlAmount, false},
        {entry(1, "15/10/2020", "650"), "", false},
        // The latest changed: its 1,000 back, so up to 1,100; never its date.
        {entry(1, "15/09/2020", "1100", second), "", false},
        {entry(1, "15/09/2020", "1101", second), kBadIntWdrlAmount, false},
        {entry(1, "16/09/2020", "1000", second), kIntWdrlDateFixed, false},
        {entry(1, "", "1000", second), kBadIntWdrlDate, false},
        {entry(1, "15/07/2020", "550", first), kIntWdrlNotLast, false},
        {entry(1, "15/07/2020", "1", 40000), kIntWdrlGone, false},  // another account's drawing
    };
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.e.id) + " " + (c.e.date ? c.e.date->toDmy() : "-") + " " +
                                 c.e.amount.toString() + " #" + std::to_string(c.e.tranId);
        EXPECT_EQ(data::interestWithdrawalRefusal(misInterestDrawings(), gdbPos, c.e), c.refusal) << what;
        EXPECT_EQ(data::drawsLessThanAvailable(misInterestDrawings(), gdbPos, c.e), c.less) << what;
    }
    EXPECT_EQ(files(), before);
}

TEST_F(MisDrawingTest, APostingPaysEachPayoutOnceAndMarksTheDuesItCovers)
{
    addDrawing(4, 40000, "15/08/2023", "0");
    EXPECT_EQ(post(entry(2, "29/03/2012", "16675")), 40001);
    EXPECT_EQ(interestFields(2), "0 29/02/2012");
    EXPECT_EQ(post(entry(2, "31/03/2012", "667")), 40002);
    EXPECT_EQ(interestFields(2), "0 31/03/2012");
    // Long after maturity: the 46 payouts left, up to the one of 31/01/2016.
    EXPECT_EQ(data::interestWithdrawalRefusal(misInterestDrawings(), gdbPos, entry(2, "10/03/2017", "30683")),
              kBadIntWdrlAmount);
    EXPECT_EQ(post(entry(2, "10/03/2017", "30682")), 40003);
    EXPECT_EQ(interestFields(2), "0 31/01/2016");
    EXPECT_EQ(marks, (std::vector<std::string>{"on 8 MIS-2 - 29/02/2012", "on 8 MIS-2 - 31/03/2012",
                                               "on 8 MIS-2 - 31/01/2016"}));

    // The latest posted again unchanged: the balance as it was, the number kept.
    EXPECT_EQ(post(entry(2, "10/03/2017", "30682", 40003)), 40003);
    EXPECT_EQ(interestFields(2), "0 31/01/2016");
    EXPECT_EQ(drawings(), (std::vector<std::string>{"40000 4 15/08/2023 0", "40001 2 29/03/2012 16675",
                                                    "40002 2 31/03/2012 667", "40003 2 10/03/2017 30682"}));
}

TEST_F(MisDrawingTest, ARefusalFoundInsideThePostingWritesNothing)
{
    const std::vector<std::string> before = files();
    for (const auto& e : {entry(1, "15/07/2020", "551"), entry(1, "", "1"), entry(99, "15/07/2020", "1"),
                          entry(1, "16/01/2027", "550")})
        EXPECT_THROW(post(e), std::runtime_error);
    EXPECT_EQ(files(), before);
    // Closed by another window after this one checked.
    gdbPos.execute("UPDATE MIS_Main SET Status = 4 WHERE MIS_IdNo = 1");
    const std::vector<std::string> closed = files();
    try {
        post(entry(1, "15/07/2020", "550"));
        ADD_FAILURE() << "posted on a prematured account";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Status is :Prematured");
    }
    EXPECT_EQ(files(), closed);
    EXPECT_TRUE(marks.empty());
}

TEST_F(MisDrawingTest, AnEarlierDrawingTakenBackGivesItsAmountBackAndKeepsTheInterestDate)
{
    const std::int32_t first = post(entry(1, "15/07/2020", "500"));
    const std::int32_t second = post(entry(1, "15/09/2020", "1000"));
    ASSERT_EQ(interestFields(1), "150 15/09/2020");
    marks.clear();

    const data::InterestDrawingDesc& d = misInterestDrawings();
    EXPECT_EQ(data::interestUndoRefusal(d, gdbPos, 1, first), "");
    data::undoInterestWithdrawal(d, gdbPos, 1, first);
    EXPECT_EQ(interestFields(1), "650 15/09/2020");
    EXPECT_EQ(drawings(), std::vector<std::string>{std::to_string(second) + " 1 15/09/2020 1000"});
    EXPECT_TRUE(marks.empty()) << "the dues up to September stay paid";
    // The next drawing may take the balance and October's payout.
    EXPECT_EQ(data::interestAvailable(d, *findMISInterestAccount(gdbPos, 1), dmy("15/10/2020")), rs("1200"));
}

TEST_F(MisDrawingTest, TheLatestDrawingTakenBackMovesTheInterestDateAndTheOnlyOneLeavesTheAccountAsBefore)
{
    const std::vector<std::string> untouched = files();
    const std::int32_t first = post(entry(1, "15/07/2020", "500"));
    const std::vector<std::string> afterFirst = files();
    const std::int32_t second = post(entry(1, "15/09/2020", "1000"));
    ASSERT_EQ(interestFields(1), "150 15/09/2020");
    marks.clear();

    const data::InterestDrawingDesc& d = misInterestDrawings();
    EXPECT_EQ(data::interestUndoRefusal(d, gdbPos, 1, second), "");
    data::undoInterestWithdrawal(d, gdbPos, 1, second);
    EXPECT_EQ(files(), afterFirst);
    // The dues the taken-back drawing covered go back.
    EXPECT_EQ(marks, std::vector<std::string>{"off 8 MIS-1 15/07/2020 15/09/2020"});
    EXPECT_EQ(data::interestUndoRefusal(d, gdbPos, 1, second), kIntWdrlGone);

    gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 1");
    EXPECT_EQ(data::interestUndoRefusal(d, gdbPos, 1, first), "Status is :Matured");
    EXPECT_THROW(data::undoInterestWithdrawal(d, gdbPos, 1, first), std::runtime_error);
    gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 1");

    // The only drawing gone: interest counts from the pass date again.
    data::undoInterestWithdrawal(d, gdbPos, 1, first);
    EXPECT_EQ(interestFields(1), "0 -");
    EXPECT_EQ(data::interestAvailable(d, *findMISInterestAccount(gdbPos, 1), dmy("15/07/2020")), rs("550"));
    gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = Null WHERE MIS_IdNo = 1");
    EXPECT_EQ(files(), untouched);
}

TEST_F(MisDrawingTest, TheLatestDrawingDateIsTheLastDayDrawn)
{
    EXPECT_EQ(data::latestDrawingDate(misInterestDrawings(), gdbPos, 1), std::nullopt);
    addDrawing(1, 7, "15/09/2020", "100");
    addDrawing(1, 8, "15/07/2020", "100");
    addDrawing(2, 9, "15/10/2020", "100");
    EXPECT_EQ(data::latestDrawingDate(misInterestDrawings(), gdbPos, 1), dmy("15/09/2020"));
}

}  // namespace
}  // namespace kd::schemes::mis
