// The account steps write inside the run's one transaction: a failure after
// them takes every account back, and no step writes without the run's
// transaction.

#include "imp_acct_fixture.h"

#include <upkeep/import.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kd::upkeep::testing {
namespace {

// Runs the four account steps, each on a table of one default row, and counts what the account
// tables hold afterwards. source() builds the tables in memory and accounts() sums the rows of
// five account tables. One test calls the steps inside dao::inTransaction and throws after the
// last of them; the other calls each step bare and expects std::logic_error. Both must end with no
// account row.
class ImpAcctTxn : public ImpAcctTest {
protected:
    jet::MemorySource source()
    {
        jet::MemorySource s;
        s.add(iaMisTable({IaMisRow{}}));
        s.add(iaNkTable({IaNkRow{}}));
        s.add(iaRdTable({IaRdRow{}}));
        s.add(iaTdTable({IaTdRow{}}));
        return s;
    }
    long accounts()
    {
        long n = 0;
        for (const char* t : {"MIS_Main", "NscKvpTransaction", "RD_Main", "RD_Tran", "FD_Main"})
            n += count(gdbPos, std::string("SELECT COUNT(*) FROM ") + t);
        return n;
    }
};

TEST_F(ImpAcctTxn, AFailureLaterInTheRunTakesEveryAccountBack)
{
    const jet::MemorySource s = source();
    long written = 0;
    EXPECT_THROW(dao::inTransaction(files.ws,
                                    [&] {
                                        for (auto step : {ImportMIS, ImportNscKvp, ImportRD, ImportTD})
                                            written += step(s, files).imported;
                                        throw std::runtime_error("the families file is full");
                                    }),
                 std::runtime_error);
    // One row reported by each of the four steps: they had done their work before the throw, so
    // the zero below comes from the rollback.
    EXPECT_EQ(written, 4);
    EXPECT_EQ(accounts(), 0);
}

TEST_F(ImpAcctTxn, NoStepWritesOutsideTheRunsTransaction)
{
    const jet::MemorySource s = source();
    for (auto step : {ImportMIS, ImportNscKvp, ImportRD, ImportTD}) EXPECT_THROW(step(s, files), std::logic_error);
    EXPECT_EQ(accounts(), 0);
}

}  // namespace
}  // namespace kd::upkeep::testing
