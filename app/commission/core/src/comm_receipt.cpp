/*
 * Checks a commission receipt as typed and turns it into the named values its report prints.
 * CheckCommReceipt returns the first refusal it meets, or nothing when the receipt may be printed,
 * and CommReceiptParams builds the values. Both read the typed amount through ReceiptAmountOf and
 * the rate through ReceiptCommRate, so the commission tested and the rate printed rest on the same
 * lookup.
 */
#include <commission/comm_receipt.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <cctype>

namespace kd::commission {

namespace {

namespace rules = data::rules;

// The scheme whose commission table prices the business.
std::uint8_t schemeOf(ReceiptBusiness b)
{
    switch (b) {
    case ReceiptBusiness::RD: return rules::SchemeCode::RD;
    // SAS business has no table of its own here; it is priced from the NSC one.
    case ReceiptBusiness::SAS: return rules::SchemeCode::NSC;
    case ReceiptBusiness::PPF: break;
    }
    return rules::SchemeCode::PPF;
}

// A missing row, an absent column and a Null all give a zero rate, so a caller cannot tell "no
// rate found" from a rate of nought.
dao::Currency rateOfRow(const std::optional<dao::RowValues>& row, const char* column)
{
    if (!row) return {};
    const auto it = row->find(column);
    if (it == row->end() || it->second.isNull()) return {};
    return dao::Currency::fromUnits(rules::rateUnits(it->second.toDouble()));
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

dao::Currency ReceiptCommRate(ReceiptBusiness business, dao::Date date)
{
    // RD gets its rate from its own rule and does not go through the table lookup below.
    if (business == ReceiptBusiness::RD)
        return dao::Currency::fromUnits(rules::rateUnits(rules::GetRDCommRate2(date)));
    const data::SchemeInfo* s = data::findScheme(schemeOf(business));
    if (!s || !*s->commTable || !*s->rates.commission) return {};
    return rateOfRow(rules::RateRowInForceOrFirst(s->commTable, s->rates.commDate, date), s->rates.commission);
}

// Accepts digits with at most one point and nothing else: "1250.75" counts 4 digits and 2 decimals
// and passes, while a sign, a second point, a third decimal or empty text gives nullopt.
std::optional<dao::Currency> ReceiptAmountOf(const std::string& text)
{
    const std::string t = trimmed(text);
    std::size_t digits = 0, decimals = 0;
    bool point = false;
    for (const char c : t) {
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            (point ? decimals : digits)++;
        } else {
            return std::nullopt;
        }
    }
    // "5." and ".5" are numbers as typed; paise at most.
    if (digits + decimals == 0 || decimals > 2 || digits > 12) return std::nullopt;
    return dao::Currency::parse(t);
}

std::optional<ReceiptRefusal> CheckCommReceipt(const CommReceipt& r, bool agreedSmall)
{
    using Box = data::RefusalBox;
    if (!r.date) return ReceiptRefusal{Box::Plain, {}, "Please enter the Date of receipt as dd/mm/yyyy.", ReceiptField::Date};
    const std::string typed = trimmed(r.amountText);
    if (typed.find_first_of(", ") != std::string::npos)
        return ReceiptRefusal{Box::Plain, {},
                              "Please type the Deposited Amount without separators: 1000, not 1,000.",
                              ReceiptField::Amount};
    // A minus before a readable amount gets the "valid value" message; "-abc" falls through to the
    // "as a number" one.
    if (!typed.empty() && typed.front() == '-' && ReceiptAmountOf(typed.substr(1)))
        return ReceiptRefusal{Box::Plain, {}, "Please Enter Valid Value of Deposit Amount", ReceiptField::Amount};
    const std::optional<dao::Currency> amount = ReceiptAmountOf(typed);
    if (!amount)
        return ReceiptRefusal{Box::Plain, {}, "Please enter the Deposited Amount as a number, such as 1250.75.",
                              ReceiptField::Amount};
    if (*amount <= dao::Currency())
        return ReceiptRefusal{Box::Plain, {}, "Please Enter Valid Value of Deposit Amount", ReceiptField::Amount};
    // The user has already answered yes to the question below, so it is not asked again.
    if (agreedSmall) return std::nullopt;
    // At a rate of 0.5 percent a deposit of 100 earns 0.50 and raises the question; a zero rate
    // raises it for every amount.
    const dao::Currency commission = rules::PercentOf(*amount, ReceiptCommRate(r.business, *r.date).toDouble());
    if (commission < dao::Currency::fromWhole(1))
        return ReceiptRefusal{Box::Question, {}, "The Commission Amount Is less than One Rs. \n Do you want to print?",
                              ReceiptField::Amount};
    return std::nullopt;
}

dao::QueryParams CommReceiptParams(const CommReceipt& r)
{
    // An absent date or unreadable amount becomes a zero value here, so CheckCommReceipt has to
    // run first.
    const dao::Date day = r.date.value_or(dao::Date());
    const dao::Currency amount = ReceiptAmountOf(r.amountText).value_or(dao::Currency());
    const char* business = kReceiptBusinessNames[static_cast<std::size_t>(r.business)];
    return {
        {"Date", day},
        {"VNo", r.voucherNo},
        {"Subject", r.subject + " (" + business + ") on deposit of"},
        {"ReceivedFrom", r.receivedFrom},
        {"OnAmount", amount},
        {"CommissionRate", ReceiptCommRate(r.business, day)},
        {"TDS", r.tds},
    };
}

}  // namespace kd::commission
