#pragma once
// The post office's commission receipt, Form A.C.G.-17: the agent's
// acknowledgement of the commission paid on one kind of business (PPF, RD or
// SAS) on an amount deposited, at the commission rate in force on the
// receipt date. The rules here check what the form was given and make the
// values the printout takes, each on its own (never one joined text).

#include <kd/data/entry_refusal.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <array>
#include <optional>
#include <string>

namespace kd::commission {

// The kinds of business, in the order the form offers them.
enum class ReceiptBusiness { PPF, RD, SAS };
inline constexpr std::array<const char*, 3> kReceiptBusinessNames = {"PPF", "RD", "SAS"};

// The commission rate (percent, to the ten-thousandth) in force on `date`
// for the business: RD the RD agents' rate, PPF the PPF agents' rate, SAS
// the standardised agency system's (the NSC agents' table, as the agency's
// SAS authority is the NSC one). A date before every row takes the
// earliest row; an empty table gives 0.
dao::Currency ReceiptCommRate(ReceiptBusiness business, dao::Date date);

// The deposited amount as typed: digits with at most two decimals, blanks
// around allowed; nullopt for anything else (separators included).
std::optional<dao::Currency> ReceiptAmountOf(const std::string& text);

// What the form holds when Print is pressed.
struct CommReceipt {
    std::optional<dao::Date> date;  // nullopt: no valid date typed
    std::string voucherNo;
    std::string receivedFrom;
    std::string subject;
    ReceiptBusiness business = ReceiptBusiness::PPF;
    std::string amountText;
    std::string tds;
};

enum class ReceiptField { Date, Amount };
using ReceiptRefusal = data::EntryRefusal<ReceiptField>;

// The first thing that keeps the receipt from printing: a missing date, an
// amount that is no plain number or not above 0 (each naming its field), or
// the question asked when the commission comes to less than one rupee
// (Yes prints all the same). nullopt: print. `agreedSmall` is the Yes given.
std::optional<ReceiptRefusal> CheckCommReceipt(const CommReceipt& r, bool agreedSmall = false);

// The seven values the printout takes, by name: Date (the day), VNo,
// Subject, ReceivedFrom, OnAmount (money), CommissionRate (percent, as
// money: 4, 0.5), TDS. The subject is the one typed followed by
// " (<business>) on deposit of"; the texts go as typed, whatever they hold.
// Only for a receipt the checks passed.
dao::QueryParams CommReceiptParams(const CommReceipt& r);

}  // namespace kd::commission
