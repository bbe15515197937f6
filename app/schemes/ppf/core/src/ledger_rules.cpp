/*
 * Holds the date and amount rules of the ledger: financial years from April to March, yearly
 * deposit limits and fee by date, a year's closing balance, and the five-year extension blocks
 * after maturity. Nearly all of it is plain calculation on what the caller passes in;
 * IsPPFDepoAllowed alone looks up an account, then hands its extension state to DepositsAllowed.
 */
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/error.h>

namespace kd::schemes::ppf {

namespace {

// January to March belong to the year that began the April before.
int finYearFirst(dao::Date date) { return date.month() > 3 ? date.year() : date.year() - 1; }

}  // namespace

std::string FinYearText(dao::Date date)
{
    // 15 February 2024 gives "2023 - 2024", and 1 April 2024 gives "2024 - 2025".
    const int first = finYearFirst(date);
    return std::to_string(first) + " - " + std::to_string(first + 1);
}

dao::Date FinYearEnd(dao::Date date) { return dao::Date::fromYmd(finYearFirst(date) + 1, 3, 31); }

int FinYearEndYear(dao::Date date) { return finYearFirst(date) + 1; }

dao::Date FinYearStart(dao::Date date) { return dao::Date::fromYmd(finYearFirst(date), 4, 1); }

dao::Currency MaxYearDeposit(dao::Date date)
{
    const dao::Date d = date.dateOnly();
    // The tests must stay in date order, as the first that holds wins. One limit changes inside a
    // financial year: 30 November 2011 gives 70,000 and the next day 100,000, so the exact date
    // matters.
    if (d < dao::Date::fromYmd(2002, 4, 1)) return dao::Currency::fromWhole(60000);
    if (d < dao::Date::fromYmd(2011, 12, 1)) return dao::Currency::fromWhole(70000);
    if (d < dao::Date::fromYmd(2014, 4, 1)) return dao::Currency::fromWhole(100000);
    return dao::Currency::fromWhole(150000);
}

dao::Currency MinYearDeposit(dao::Date date)
{
    return dao::Currency::fromWhole(date.dateOnly() < dao::Date::fromYmd(2002, 11, 15) ? 100 : 500);
}

dao::Currency DefaultFee(dao::Date date)
{
    return dao::Currency::fromWhole(date.dateOnly() < dao::Date::fromYmd(2002, 11, 15) ? 10 : 50);
}

YearAmounts YearAmountsOf(const dao::Recordset& yearRow)
{
    const auto amount = [&yearRow](const char* field) {
        const dao::Variant v = yearRow.value(field);
        return v.isNull() ? dao::Currency() : v.toCurrency();
    };
    // The values are matched to the members by position, so this order must follow the declaration
    // of YearAmounts.
    return YearAmounts{amount("Open_Bal"), amount("Depo_Amt"), amount("Depo_Int"),
                       amount("Misc_TDr"), amount("Loan_Repay"), amount("Misc_TCr"),
                       amount("Int_Ded"),  amount("Wdrl_Amt"),   amount("Loan_Avail")};
}

dao::Currency YearClosingBalance(const YearAmounts& y)
{
    return y.openBal + y.depoAmt + y.depoInt + y.miscTDr + y.loanRepay - y.miscTCr - y.intDed - y.wdrlAmt -
           y.loanAvail;
}

dao::Date FirstMaturity(const ExtensionState& state)
{
    // Undoes 60 months for each extension: a matDate of 1 April 2025 after two extensions gives 1
    // April 2015.
    return data::rules::AddMonths(state.matDate, -60 * state.extensions).dateOnly();
}

int ExtensionBlock(dao::Date firstMaturity, dao::Date date)
{
    // Financial years since the first maturity, the first one being 1.
    const int years = FinYearEndYear(date) - firstMaturity.year();
    // For a first maturity of 1 April 2015, May 2019 is in year 5 and block 1, while 1 April 2020
    // is in year 6 and block 2.
    return (years - 1) / 5 + 1;
}

dao::Date ExtensionBlockStart(dao::Date firstMaturity, int block)
{
    return data::rules::AddMonths(firstMaturity, 60 * (block - 1)).dateOnly();
}

bool DepositsAllowed(const ExtensionState& state, dao::Date date)
{
    const dao::Date first = FirstMaturity(state);
    if (date.dateOnly() <= first) return true;
    int blocks = ExtensionBlock(first, date);
    const std::string& text = state.extType;
    // p is 1-based, as the blocks' text is read: just past the entry reached.
    std::size_t p = 1;
    // With "D/W/", block 1 leaves p at 3 and block 2 at 5. Block 3 stops there too, past the end
    // of the text, so the last entry goes on applying.
    while (blocks != 0 && p <= text.size()) {
        const std::size_t slash = text.find('/', p - 1);
        p = slash == std::string::npos ? 1 : slash + 2;
        --blocks;
    }
    // No entry was reached, as with an empty text; this also keeps p - 3 from going below zero.
    // Otherwise it is the character before the slash that decides.
    if (p <= 2) return true;
    return text[p - 3] != 'W';
}

bool IsPPFDepoAllowed(std::int32_t ppfId, dao::Date date, dao::Database& db)
{
    PPFAccount account;
    if (!PPFAccount::find(db, ppfId, account))
        throw dao::Error(dao::err::NoCurrentRecord, "IsPPFDepoAllowed", "Invalid Account");
    const ExtensionState state = account.extension();
    return DepositsAllowed(state, date);
}

}  // namespace kd::schemes::ppf
