#pragma once
// The RD ledger card: one card per account, a heading (holder, nominee, the
// account's terms and state) over the account's months, twelve a card year
// counted from the opening month. Each month shows the deposits paid in it
// and the ledger's balance at its end (rd/ledger.h: paid deposits only; the
// withdrawal still owed in its own column; other rows and dishonoured
// deposits named in the month's remark, counted nowhere).
//
// Cards are keyed by the account's RD_IdNo.

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One transaction as the card reads it.
struct RDCardTran {
    dao::Date date;
    std::uint8_t tranType = 0;  // RDTran
    dao::Currency amount;       // Tran_Amt
    dao::Currency penalty;      // Pnlt_Amt
    dao::Currency rebate;       // Rebate_Amt
    std::uint8_t depoBy = 0;    // 2 cash
    std::string forMnth;        // For_Mnth
    bool dishonoured = false;
};

// One month row of a card.
struct RDCardMonth {
    int year = 0;            // card year, from 1
    dao::Date month;         // its first day
    bool inSpan = false;     // from the opening month to the last transaction's
    bool paid = false;       // a deposit was paid in it
    dao::Date depoDate;      // the month's last paid deposit
    dao::Currency amount;    // the deposits paid in it
    dao::Currency penReb;    // their penalties less rebates
    std::string cq;          // "C" cash, "Q" cheque, draft or pay order (the last deposit's)
    std::string depoFor;     // the months the last deposit paid for ("Jan12 Mar12")
    dao::Currency balance;   // at the month's end
    dao::Currency owed;      // the withdrawal still owed at the month's end
    std::string remark;      // the month's other rows ("Wdrl 600.00, Dishonoured 500.00")
};

// "Mar12" for "032012"; "Jan12 Mar12" for "012012-032012"; "" when blank.
std::string RDCardMonthsText(const std::string& forMnth);

// The months of a card opened on `open` (zero: from the first transaction's
// month) with `trans` in date order: whole card years, at least one. A
// transaction dated before the opening month counts in the opening month.
std::vector<RDCardMonth> RDLedgerCardMonths(dao::Date open, const std::vector<RDCardTran>& trans);

// A card's heading.
struct RDCardHead {
    std::int32_t rdId = 0;
    std::int32_t agntSno = 0;
    std::string name, acntNo;
    std::array<std::string, 4> address;
    std::string nominee;  // "" when the account has none
    std::array<std::string, 4> nomineeAddress;
    dao::Date dob;
    std::string type;     // the account type's description
    dao::Currency deno;
    dao::Date openDate, matDate, acMatDate;
    dao::Currency acMatAmt;
    std::string branch;   // Brnc_NameD
    std::string status;   // the status's name
};

// A card: its heading over its months.
struct RDCard {
    RDCardHead head;
    std::vector<RDCardMonth> months;
};
// The cards of `rdIds` on file, each account once, by RD_IdNo.
std::vector<RDCard> RDLedgerCards(dao::Database& db, const std::vector<std::int32_t>& rdIds);

}  // namespace kd::schemes::rd
