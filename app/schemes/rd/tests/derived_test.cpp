// An account's expected counters from its transactions: dishonoured rows and
// other kinds left out, gaps moving the due date, the term from the pass date.
#include "rd_fixture.h"

namespace kd::schemes::rd::testing {
namespace {

class DerivedTest : public RdTest {};

TEST_F(DerivedTest, OpeningDepositGivesTheAccountTheFixtureWrites)
{
    addClient(7, "Asha Rao");
    addAccount(10, 7, 500, ymd(2024, 1, 10), 3, 100);
    const RDDerived d = DeriveRDAccount(gdbPos, 10);
    EXPECT_EQ(d.regularBal, rs(1500));
    EXPECT_EQ(d.denoCnt, 3);
    // Three instalments paid at opening put the next due date three months after 10/01/2024.
    EXPECT_EQ(d.fupDate.toDmy(), "10/04/2024");
    expectConsistent(10);
}

TEST_F(DerivedTest, CountsOnlyDepositsNotDishonouredAndAddsTheirGaps)
{
    // Opened on 31/01/2023 but passed on 15/02/2023, so a due date counted from the wrong one
    // shows up.
    addAccount(11, 7, 100, ymd(2023, 1, 31), 1, 200, ymd(2023, 2, 15));
    struct Row { int id, type; std::int64_t amount, irregular; int gap; bool dishonoured; };
    // On top of the opening 100, row 201 adds 200 and two gap months. Row 202 is left out as
    // dishonoured and 203 for its type. Row 204 goes to the irregular balance without raising the
    // instalment count, which stays 300 / 100 = 3.
    for (const Row& r : {Row{201, 1, 200, 0, 2, false}, Row{202, 1, 100, 0, 0, true}, Row{203, 2, 150, 0, 0, false},
                         Row{204, 1, 0, 100, 0, false}})
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                       "IsDisHonoured) VALUES (11, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::None,
                       {r.id, ymd(2023, 6, 1), rs(r.amount), rs(r.irregular), r.type, r.gap, r.dishonoured});
    const RDDerived d = DeriveRDAccount(gdbPos, 11);
    EXPECT_EQ(d.regularBal, rs(300));
    EXPECT_EQ(d.irregularBal, rs(100));
    EXPECT_EQ(d.denoCnt, 3);
    EXPECT_EQ(d.gapMonths, 2);
    // From the pass date 15/02/2023, 3 instalments and 2 gap months.
    EXPECT_EQ(d.fupDate.toDmy(), "15/07/2023");
}

TEST_F(DerivedTest, MonthsFromTheThirtyFirstEndOnTheMonthsLastDay)
{
    EXPECT_EQ(RDAddMonths(ymd(2024, 1, 31), 1).toDmy(), "29/02/2024");
    // The 13 months are one jump from the 31st: going month by month would pass through 28/02/2023
    // and end on 28/02/2024.
    EXPECT_EQ(RDAddMonths(ymd(2023, 1, 31), 13).toDmy(), "29/02/2024");
    // An empty first date makes the term start on the second.
    EXPECT_EQ(RDTermStart(dao::Date(), ymd(2024, 1, 2)).toDmy(), "02/01/2024");
}

TEST_F(DerivedTest, AnAccountNotOnFileIsAnError)
{
    EXPECT_THROW(DeriveRDAccount(gdbPos, 99), std::runtime_error);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
