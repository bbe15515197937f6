// TD interest drawings: the interest offered on the shipped rates (10,000
// for five years from April 2024 at 7.5 % compounded quarterly earns 771.36 a
// year, paid yearly), the refusals in their order (a day after today among
// them), and the posting and undo each checking again inside its one
// transaction.
#include "td_interest_fixture.h"

#include <td/interest_withdrawal.h>

#include <kd/data/rules_post_interest.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::td {
namespace {

using Interest = testing::TdInterestFiles;
using testing::TdInterestFiles;

IntWdrlEntry entry(std::int32_t fdId, const char* date, const char* amount, std::int32_t tranId = 0)
{
    IntWdrlEntry e;
    e.fdId = fdId;
    e.tranId = tranId;
    if (*date) e.date = TdInterestFiles::dmy(date);
    e.amount = TdInterestFiles::rs(amount);
    return e;
}

TEST_F(Interest, TheInterestOfferedIsTheBalanceAndTheWholeYearsSinceTheLastDrawing)
{
    struct Case {
        const char* pass;
        int term;
        const char* amount;
        const char* maturity;
        const char* upto;  // "" : nothing drawn yet
        const char* balance;
        const char* drawn;
        const char* offered;
    };
    const Case cases[] = {
        // 5 years at 7.5 %: 771.3587 a year, 771.36 paid.
        {"10/04/2024", 5, "10000", "09/04/2029", "", "0", "10/04/2025", "771.36"},
        {"10/04/2024", 5, "10000", "09/04/2029", "", "0", "10/04/2026", "1542.72"},
        {"10/04/2024", 5, "10000", "09/04/2029", "10/04/2025", "100", "10/04/2026", "871.36"},
        {"10/04/2024", 5, "10000", "09/04/2029", "10/04/2025", "100", "10/04/2025", "100"},  // nothing more earned yet
        {"10/04/2024", 5, "10000", "09/04/2029", "", "0", "10/04/2024", "0"},
        // 3 years at 7.1 % from 1.1.2024; 2 years at 7.0 % from 1.7.2023; 1 year at 8.2 % from 1.4.2012.
        {"15/01/2024", 3, "25000", "14/01/2027", "", "0", "15/01/2025", "1822.82"},
        {"01/07/2023", 2, "5000", "30/06/2025", "", "0", "01/07/2024", "359.3"},
        {"01/06/2012", 1, "10000", "31/05/2013", "", "0", "01/06/2013", "845.56"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        addTD(++id, c.pass, c.term, c.amount, c.maturity);
        gdbPos.execute("UPDATE FD_Main SET IntDate_Upto = ?, Int_Bal = ? WHERE FD_IdNo = ?", dao::opt::FailOnError,
                       {*c.upto ? dmy(c.upto) : dao::Date(), rs(c.balance), id});
        const std::optional<FDInterestAccount> a = findInterestAccount(gdbPos, id);
        ASSERT_TRUE(a);
        EXPECT_EQ(interestAvailable(*a, dmy(c.drawn)), rs(c.offered)) << c.pass << " " << c.drawn;
    }
    // A drawing changed offers its own amount back too.
    const std::optional<FDInterestAccount> a = findInterestAccount(gdbPos, 3);
    EXPECT_EQ(interestAvailable(*a, dmy("10/04/2025"), rs("500")), rs("600"));
}

TEST_F(Interest, RefusalsComeInTheirOrderWithTheirMessages)
{
    addTD(1, "10/04/2024", 5, "10000", "09/04/2029");
    addTD(2, "10/04/2024", 5, "10000", "09/04/2029");
    addTD(3, "10/04/2024", 5, "10000", "09/04/2029", 3);
    addTD(4, "10/04/2024", 5, "10000", "09/04/2029", 2);
    // Account 2 drew 500 of its first year's 771.36 on the anniversary, then 100 more a month on.
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (9, 39998, ?, 1)",
                   dao::opt::FailOnError, {dmy("01/01/2025")});
    std::int32_t first = 0, second = 0;
    dao::inTransaction(gdbPos.workspace(), [&] {
        first = data::rules::FDIntApply(2, dmy("10/04/2025"), rs("500"), 0);
        second = data::rules::FDIntApply(2, dmy("10/05/2025"), rs("100"), 0);
    });
    ASSERT_EQ(first, 39999);
    ASSERT_EQ(second, 40000);
    ASSERT_EQ(interestFields(2), "171.36 10/04/2025 3256.8");

    struct Case {
        IntWdrlEntry e;
        const char* refusal;
        bool less;  // the window asks first
    };
    const Case cases[] = {
        {entry(99, "10/04/2025", "1"), kIntWdrlGone, false},
        {entry(3, "", "0"), "Status is :Matured", false},
        {entry(4, "10/04/2025", "1"), "Status is :Transferred", false},
        {entry(1, "", "771.36"), kBadIntWdrlDate, false},
        {entry(1, "09/04/2024", "0"), kBadIntWdrlDate, false},  // before the pass date, before the amount
        {entry(1, "10/04/2029", "1"), kBadIntWdrlDate, false},  // after the maturity
        {entry(1, "02/06/2029", "1"), data::kIntWdrlAfterToday, false},  // after it, and ahead of today
        {entry(1, "09/04/2029", "1"), "", true},                // on it
        {entry(1, "10/04/2024", "0.01"), kBadIntWdrlAmount, false},  // the pass date: nothing earned yet
        {entry(1, "10/04/2025", "0"), kBadIntWdrlAmount, false},
        {entry(1, "10/04/2025", "-5"), kBadIntWdrlAmount, false},
        {entry(1, "10/04/2025", "771.37"), kBadIntWdrlAmount, false},
        {entry(1, "10/04/2025", "771.36"), "", false},  // all of it: no question
        {entry(1, "10/04/2025", "771.35"), "", true},
        {entry(2, "10/05/2025", "1"), kBadIntWdrlDate, false},  // the day of the latest drawing
        {entry(2, "09/05/2025", "1"), kBadIntWdrlDate, false},  // before it
        {entry(2, "11/05/2025", "171.36"), "", false},
        {entry(2, "11/05/2025", "171.37"), kBadIntWdrlAmount, false},
        // The latest drawing changed: its 100 back, so up to 271.36; never its date.
        {entry(2, "10/05/2025", "271.36", second), "", false},
        {entry(2, "10/05/2025", "271.37", second), kBadIntWdrlAmount, false},
        {entry(2, "11/05/2025", "100", second), kIntWdrlDateFixed, false},
        {entry(2, "", "100", second), kBadIntWdrlDate, false},
        // An earlier drawing: not even its own amount again.
        {entry(2, "10/04/2025", "500", first), kIntWdrlNotLast, false},
        {entry(2, "10/04/2025", "1", 39998), kIntWdrlGone, false},  // another account's drawing
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.e.fdId) + " " + (c.e.date ? c.e.date->toDmy() : "-") + " " +
                                 c.e.amount.toString() + " #" + std::to_string(c.e.tranId);
        EXPECT_EQ(interestWithdrawalRefusal(gdbPos, c.e), c.refusal) << what;
        EXPECT_EQ(drawsLessThanAvailable(gdbPos, c.e), c.less) << what;
    }
}

TEST_F(Interest, APostingMovesTheInterestFieldsAndWritesTheDrawingUnderTheNextNumber)
{
    addTD(1, "10/04/2024", 5, "10000", "09/04/2029");
    addTD(2, "10/04/2024", 5, "10000", "09/04/2029");
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (2, 70000, ?, 0)",
                   dao::opt::FailOnError, {dmy("10/04/2024")});

    EXPECT_EQ(postInterestWithdrawal(gdbPos, entry(1, "10/04/2025", "771.36")), 70001);
    // The first year drawn whole; four years of 771.36 to come at maturity.
    EXPECT_EQ(interestFields(1), "0 10/04/2025 3085.44");
    EXPECT_EQ(postInterestWithdrawal(gdbPos, entry(1, "10/04/2026", "700")), 70002);
    EXPECT_EQ(interestFields(1), "71.36 10/04/2026 2385.44");
    EXPECT_EQ(drawings(), (std::vector<std::string>{"70000 2 10/04/2024 0", "70001 1 10/04/2025 771.36",
                                                    "70002 1 10/04/2026 700"}));

    // The latest changed: its 700 given back first, 771.36 taken instead; the same number kept.
    EXPECT_EQ(postInterestWithdrawal(gdbPos, entry(1, "10/04/2026", "771.36", 70002)), 70002);
    EXPECT_EQ(interestFields(1), "0 10/04/2026 2314.08");
    EXPECT_EQ(drawings().back(), "70002 1 10/04/2026 771.36");
}

TEST_F(Interest, ARefusalFoundInsideThePostingWritesNothing)
{
    addTD(1, "10/04/2024", 5, "10000", "09/04/2029");
    const std::vector<std::string> before = files();
    for (const IntWdrlEntry& e : {entry(1, "10/04/2025", "771.37"), entry(1, "", "1"), entry(7, "10/04/2025", "1")})
        EXPECT_THROW(postInterestWithdrawal(gdbPos, e), std::runtime_error);
    EXPECT_EQ(files(), before);
    {
        // A day ahead within the term: nothing is earned yet.
        const dao::ClockScope clock(dmy("09/04/2026"));
        try {
            postInterestWithdrawal(gdbPos, entry(1, "10/04/2026", "771.36"));
            ADD_FAILURE() << "posted ahead of today";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), data::kIntWdrlAfterToday);
        }
    }
    EXPECT_EQ(files(), before);
    // Closed by another window after this one checked.
    gdbPos.execute("UPDATE FD_Main SET Status = 4 WHERE FD_IdNo = 1");
    const std::vector<std::string> closed = files();
    try {
        postInterestWithdrawal(gdbPos, entry(1, "10/04/2025", "771.36"));
        ADD_FAILURE() << "posted on a prematured account";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Status is :Prematured");
    }
    EXPECT_EQ(files(), closed);
}

TEST_F(Interest, UndoGivesTheAccountBackAndIsRefusedOnAClosedAccount)
{
    addTD(1, "10/04/2024", 5, "10000", "09/04/2029");
    const std::vector<std::string> untouched = files();
    const std::int32_t first = postInterestWithdrawal(gdbPos, entry(1, "10/04/2025", "500"));
    const std::vector<std::string> afterFirst = files();
    const std::int32_t second = postInterestWithdrawal(gdbPos, entry(1, "10/04/2026", "1000"));
    EXPECT_EQ(interestFields(1), "42.72 10/04/2026 2356.8");

    EXPECT_EQ(interestUndoRefusal(gdbPos, 1, second), "");
    undoInterestWithdrawal(gdbPos, 1, second);
    EXPECT_EQ(files(), afterFirst);
    EXPECT_EQ(interestUndoRefusal(gdbPos, 1, second), kIntWdrlGone);
    EXPECT_THROW(undoInterestWithdrawal(gdbPos, 1, second), std::runtime_error);

    gdbPos.execute("UPDATE FD_Main SET Status = 3 WHERE FD_IdNo = 1");
    EXPECT_EQ(interestUndoRefusal(gdbPos, 1, first), "Status is :Matured");
    EXPECT_THROW(undoInterestWithdrawal(gdbPos, 1, first), std::runtime_error);
    EXPECT_EQ(drawings().size(), 1U);
    gdbPos.execute("UPDATE FD_Main SET Status = 1 WHERE FD_IdNo = 1");

    // The only drawing gone: the account as it was before any.
    undoInterestWithdrawal(gdbPos, 1, first);
    EXPECT_EQ(interestFields(1), "0 - 3856.8");
    gdbPos.execute("UPDATE FD_Main SET Mat_IntBal = 0 WHERE FD_IdNo = 1");
    EXPECT_EQ(files(), untouched);
}

}  // namespace
}  // namespace kd::schemes::td
