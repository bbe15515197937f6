#pragma once
// The payouts of one day that the SB-7 withdrawal form is printed for: by
// scheme and kind (the account closed, a loan, a withdrawal, an interest
// drawing), the rows a client received, and which of them the user ticked.

#include <dao/dao.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kd::crossscheme {

enum class WdrlKind : std::uint8_t { Maturity = 0, Loan = 1, Withdrawal = 2, Interest = 3 };

struct WdrlRow {
    std::int32_t schmIdNo = 0;  // the account's or certificate's id
    std::int32_t indvSno = 0;
    dao::Date startDate;
    std::string acntNo;
    dao::Currency tranAmt;  // the amount paid out
    std::int32_t tranId = 0;  // 0 for a closed account
    dao::Currency bal;
    std::int32_t brncSno = 0;
};

// Whether the scheme (its code: 1 SB, 2 NSC, 3 KVP, 5 RD, 6 PPF, 7 FD, 8 MIS,
// 11 SCSS) has payouts of that kind at all.
bool WdrlHasList(int scheme, WdrlKind kind);

// The payouts of `date` in the scheme file, by account then transaction;
// `subscriber` below 0: every client. In an agency group only the current
// agency's.
std::vector<WdrlRow> WdrlListRows(dao::Database& db, int scheme, WdrlKind kind, dao::Date date,
                                  std::int32_t subscriber);

// The rows ticked, as whole ids: 12 never stands for 123.
struct WdrlTicks {
    std::set<std::int32_t> accounts;
    std::set<std::int32_t> trans;
    void add(const WdrlRow& row)
    {
        accounts.insert(row.schmIdNo);
        trans.insert(row.tranId);
    }
    bool selects(const WdrlRow& row) const { return accounts.count(row.schmIdNo) && trans.count(row.tranId); }
    bool empty() const { return accounts.empty(); }
};

// The grid's key of a row: its account and transaction ids ("12/0").
std::string WdrlRowKey(const WdrlRow& row);

}  // namespace kd::crossscheme
