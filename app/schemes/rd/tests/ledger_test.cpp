// The account ledger's running balance: which rows are credits, which debits,
// and that a dishonoured deposit is shown without moving the balance.
#include <rd/deposit.h>
#include <rd/ledger.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::rd {
namespace {

dao::Currency ledgerRs(const char* text) { return *dao::Currency::parse(text); }

struct LedgerCase {
    const char* name;
    std::vector<RDLedgerRow> rows;
    std::vector<const char*> balances;
    std::vector<const char*> marks;
};

TEST(RDLedgerTest, RunningBalances)
{
    const auto row = [](std::uint8_t type, const char* amount, bool dishonoured = false) {
        return RDLedgerRow{type, ledgerRs(amount), dishonoured};
    };
    const std::vector<LedgerCase> cases{
        {"deposits, a withdrawal, its repayment and its interest",
         {row(RDTran::Deposit, "500"), row(RDTran::Deposit, "500"), row(RDTran::Deposit, "500"),
          row(RDTran::Withdrawal, "600"), row(RDTran::Repayment, "600"), row(RDTran::WdrlInterest, "12")},
         {"500", "1000", "1500", "900", "1500", "1488"},
         {"C", "C", "C", "D", "C", "D"}},
        {"a dishonoured deposit is listed and moves nothing",
         {row(RDTran::Deposit, "250"), row(RDTran::Deposit, "250", true), row(RDTran::Deposit, "250")},
         {"250", "250", "500"},
         {"C", "C", "C"}},
        {"a withdrawal first takes the balance below nothing",
         {row(RDTran::Withdrawal, "300"), row(RDTran::Deposit, "100")},
         {"-300", "-200"},
         {"D", "C"}},
        {"an unknown type and paise",
         {row(RDTran::Deposit, "100.25"), row(9, "40"), row(RDTran::WdrlInterest, "0.50")},
         {"100.25", "100.25", "99.75"},
         {"C", "C", "D"}},
    };
    for (const LedgerCase& c : cases) {
        const std::vector<dao::Currency> got = RDLedgerBalances(c.rows);
        ASSERT_EQ(got.size(), c.balances.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i], ledgerRs(c.balances[i])) << c.name << " row " << i;
            EXPECT_STREQ(RDLedgerMark(c.rows[i]), c.marks[i]) << c.name << " row " << i;
        }
    }
}

TEST(RDLedgerTest, ResetStartsTheNextAccountAtNothing)
{
    RDLedger ledger;
    ledger.post({RDTran::Deposit, ledgerRs("700"), false});
    EXPECT_EQ(ledger.balance(), ledgerRs("700"));
    ledger.reset();
    EXPECT_EQ(ledger.post({RDTran::Withdrawal, ledgerRs("50"), false}), ledgerRs("-50"));
    EXPECT_EQ(RDLedgerSideOf(RDTran::Repayment, true), RDLedgerSide::None);
}

}  // namespace
}  // namespace kd::rd
