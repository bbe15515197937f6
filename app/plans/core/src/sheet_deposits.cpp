// The RD, MIS and SCSS sheets.
#include "sheet_common.h"

#include <plans/sheet_figures.h>

#include <kd/data/amount_words.h>
#include <kd/data/deposit_rules.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <mis/account_entry.h>
#include <mis/mis_rules.h>
#include <rd/rules_rd.h>

#include <cmath>

namespace kd::plans {

namespace {

using namespace sheet;

// Serves both to break a line and to pad it, so the two steps must go on sharing it.
constexpr std::size_t kSdLineWidth = 88;

dao::Currency sdRupees(std::int64_t rupees) { return dao::Currency::fromUnits(rupees * dao::Currency::Scale); }

// A deposit multiple in words: 1000 "One Thousand", 1500 "Fifteen Hundred".
std::string sdMultipleWords(std::int64_t rupees)
{
    // Thousands are tried first, or 1000 would come out as "Ten Hundred". The word helper covers
    // numbers below 100 only, so 100000 fails both tests and is printed as "Rs. 100000".
    if (rupees % 1000 == 0 && rupees / 1000 < 100)
        return data::NumberWordsBelow100(static_cast<int>(rupees / 1000)) + " Thousand";
    if (rupees % 100 == 0 && rupees / 100 < 100)
        return data::NumberWordsBelow100(static_cast<int>(rupees / 100)) + " Hundred";
    return "Rs. " + std::to_string(rupees);
}

// Quarters of an RD kept on with `deposit` a month: each quarter earns on the
// balance and two months' deposits, to the ten-thousandth, and takes three.
dao::Currency sdWithDeposits(dao::Currency balance, double rate, dao::Currency deposit, int quarters)
{
    // Three deposits earning for three, two and one months of a quarter equal two deposits earning
    // for all of it. With a balance of 10000, a rate of 8 and 100 a month, one quarter earns 2% of
    // 10200, which is 204, and the balance becomes 10504. Interest joins the balance, so it
    // compounds quarterly.
    for (int q = 0; q < quarters; ++q) {
        const dao::Currency interest = percentPart(balance + deposit + deposit, rate, 4);
        balance = balance + deposit + deposit + deposit + interest;
    }
    return balance;
}

// The amounts returned on death as lines of at most 88 characters: entries
// "month/amount" with the amount at least ten wide (never cut), ": " between
// them; an entry that would pass the width starts the next line. Every line
// but the last is padded to the width.
std::vector<std::string> sdDeathLines(const std::vector<dao::RowValues>& rows, dao::Currency deposit)
{
    std::vector<std::string> lines;
    std::string line;
    for (const dao::RowValues& row : rows) {
        // The table's amounts are scaled as figures for 10 rupees a month: a row of 12.50 gives
        // 125.00 for a deposit of 100.
        std::string amount = plain2(scaled(deposit, money(row, "Amount_Payable"), sdRupees(10)));
        if (amount.size() < 10) amount.append(10 - amount.size(), ' ');
        const std::string entry = std::to_string(static_cast<long long>(number(row, "Month"))) + "/" + amount;
        // The line already ends in ": ", so that separator is counted before the new entry, while
        // the new entry's own is not. An entry that ends exactly at the width still fits.
        if (!line.empty() && line.size() + entry.size() > kSdLineWidth) {
            line.resize(line.size() - 2);  // its trailing ": "
            // The min keeps the unsigned subtraction from wrapping round if a single entry is
            // longer than the width.
            line.append(kSdLineWidth - std::min(kSdLineWidth, line.size()), ' ');
            lines.push_back(line);
            line.clear();
        }
        line += entry + ": ";
    }
    // The last line is kept as it stands, with its closing ": ". No rows give no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

dao::Variant sdDate(dao::Date d) { return dao::Variant(d); }

}  // namespace

// Works out the five-year value first, then extends it year by year in two ways: left without
// deposits and with deposits kept up. Without a rate row the sheet is refused; without death
// amounts it is still printed, with a note.
SheetFigures rdSheetFigures(const SheetInputs& in)
{
    const auto rate = rowInForce("RDIntRates", "Date_WEF", in.date);
    if (!rate) return noRate("RD", in.date);
    SheetFigures f;
    f.printable = true;
    // One empty detail row: all RD figures belong to the page.
    f.rows.emplace_back();
    const double r = number(*rate, "RD_INTRATES");
    f.page["INTRATE"] = rateText(r) + "% Quarterly Compound";
    f.page["RDWDRLINTRATE"] = rateText(number(*rate, "RD_WInterest")) + "%";
    // Narrowed to float and widened again, so a rate of 8.7 is stored as about 8.6999998, unlike
    // the text in INTRATE.
    f.page["RDACVALUEPCNT"] = static_cast<double>(static_cast<float>(r));
    f.page["RDMATDATE"] = sdDate(data::rules::TermMaturityDate(in.date, 60));
    // The extensions end 72, 84, 96, 108 and 120 months after opening.
    for (int y = 1; y <= 5; ++y)
        f.page["EXTMATYR" + std::to_string(y)] = sdDate(data::rules::TermMaturityDate(in.date, 12 * (5 + y)));
    // This is the starting balance for both series of extension values below, so a change here
    // moves all ten.
    const dao::Currency matured =
        data::rules::GetRDRate(in.date, in.amount, data::rules::AddMonths(in.date, 60));
    f.page["RDMATAMT"] = indian(matured);
    f.page["RDMATAMT1"] = indian(matured);
    for (int y = 1; y <= 5; ++y) {
        // Each year is worked from the matured value afresh, with 4 to 20 quarters, not from the
        // year before it.
        const auto q = static_cast<std::uint8_t>(4 * y);
        f.page["WEXTNMATAMT" + std::to_string(y)] =
            indian(data::modNSC_Get::GetRDValueAfterQuarters(in.date, matured, q));
        // The rate of the opening date is used for all the extra quarters.
        f.page["DEXTNMATAMT" + std::to_string(y)] = indian(sdWithDeposits(matured, r, in.amount, q));
    }
    std::uint8_t late = 1;
    f.page["RDPANELTY"] = schemes::rd::GetRDPenalty(in.amount, in.date, data::rules::AddMonths(in.date, 1), late,
                                                    false, in.roundPenalty);
    f.page["RDMNTHREBATE"] = indian(schemes::rd::GetRDRebateRate(in.date, in.amount, 6));
    f.page["RDYRREBATE"] = indian(schemes::rd::GetRDRebateRate(in.date, in.amount, 12));
    const dao::Date one = nextYear(in.date);
    f.page["DATEAFTERONEYEAR"] = sdDate(one);
    // The third year is reached by three single steps, so whatever nextYear does with a date such
    // as 29 February carries into the next step.
    f.page["DATEAFTERTHREEYEAR"] = sdDate(nextYear(nextYear(one)));
    const std::vector<dao::RowValues> death = bandsInForce("RD_RetAmtDeath", "Date_EFROM", "Month", in.date);
    const std::vector<std::string> lines = sdDeathLines(death, in.amount);
    for (std::size_t i = 0; i < lines.size(); ++i) f.page["RDDTHMAT" + std::to_string(i + 1)] = lines[i];
    // Lines past the limit are still stored under their own numbers; the note gives both counts.
    // It goes into notes and also onto the page.
    if (lines.size() > kSheetDeathLines) {
        // The page holds ten lines: the sheet says what it leaves out.
        const std::string note = "Amounts returned on death: " + std::to_string(lines.size()) + " lines, " +
                                 std::to_string(kSheetDeathLines) + " printed.";
        f.notes.push_back(note);
        f.page["RDDTHNOTE"] = note;
    }
    // This cannot overwrite the note above: an empty set makes no lines, so only one of the two is
    // ever written.
    if (death.empty()) {
        const std::string note = "Amounts returned on death are not known for " + in.date.toDmy() + ".";
        f.notes.push_back(note);
        f.page["RDDTHNOTE"] = note;
    }
    return f;
}

// Besides the scheme's own figures, works out a plan in which the monthly interest feeds an RD.
// That plan needs an RD rate as well; without one the MIS figures are still returned.
SheetFigures misSheetFigures(const SheetInputs& in)
{
    const auto rate = rowInForce("MIS_InterestRates", "Date_efrom", in.date);
    if (!rate) return noRate("MIS", in.date);
    SheetFigures f;
    f.printable = true;
    f.rows.emplace_back();
    f.page["INTRATE"] = rateText(number(*rate, "Int_Rate")) + " %";
    // Interest for the first month, from the opening date to one month later. The whole RD plan
    // below is built on this amount.
    const dao::Currency monthly =
        data::rules::GetMISRate(in.date, in.amount, data::rules::AddMonths(in.date, 1), in.date);
    f.page["MISINTAMT"] = indian(monthly);
    f.page["MISINTAMT1"] = indian(monthly);
    f.page["MISMATDATE"] = sdDate(data::rules::TermMaturityDate(in.date, 12 * schemes::mis::GetMISTermYrs(in.date, 0)));

    // The deductions, the bonus and the multiple are the account's own rules
    // for the date: the sheet never promises what the account would not give.
    const schemes::mis::MISClosureTerms terms = schemes::mis::MISClosureTermsOn(in.date);
    const dao::Currency ded = percentPart(in.amount, terms.earlyCut);
    f.page["MISPREMATDUD"] = indian(ded);
    f.page["MISPREMATAMT"] = indian(in.amount - ded);
    f.page["MISDEDRATEBET1TO3YR"] = rateText(terms.earlyCut) + "%  i.e. Rs.";
    const dao::Currency laterCut = percentPart(in.amount, terms.laterCut);
    // With no later cut the amount stands alone. With a cut of 1 on 100000 the text is the reduced
    // 99,000.00, followed by the rate and the 1,000.00 taken off.
    f.page["MISPREMATAMT2"] = terms.laterCut == 0.0
                                  ? indian(in.amount)
                                  : indian(in.amount - laterCut) + "  After deduction of " +
                                        rateText(terms.laterCut) + "% i.e. Rs. " + indian(laterCut);
    const dao::Currency bonus = percentPart(in.amount, terms.bonus);
    // A date without a bonus leaves all three bonus texts empty, and the bonus then adds 0 to the
    // total below.
    const std::string bonusText = terms.bonus == 0.0
                                      ? std::string()
                                      : "+ Bonus Rs. " + indian(bonus) + "  (" + rateText(terms.bonus) +
                                            "% of " + indian(in.amount) + ")";
    f.page["MISBONUS"] = bonusText;
    f.page["MISBONUS1"] = bonusText;
    f.page["MISBONUSDETAIL"] = std::string(
        terms.bonus == 0.0
            ? ""
            : "* Bonus will not be payable on Premature Closure, whether Premature Closure is due to "
              "death or otherwise.");
    f.page["MISDENOLIMIT"] = "* Only one deposit in multiply of " +
                             sdMultipleWords(schemes::mis::MISDenominationMultiple(in.date));

    // The monthly interest into an RD opened that day, in that RD's multiple
    // and not below its least instalment; the rest paid out.
    const data::rules::DepositRule& rdRule = *data::rules::DepositRuleOn(data::rules::SchemeCode::RD, in.date);
    // Integer division rounds down to the RD's multiple: 666.67 with a multiple of 5 gives 133
    // fives, so 665 goes into the RD and 1.67 is paid out.
    std::int64_t inRd = monthly.units() / (rdRule.multiple * dao::Currency::Scale) * rdRule.multiple;
    // Below the least instalment no RD is opened, and all the interest counts as cash.
    if (inRd < rdRule.minimum) inRd = 0;
    const dao::Currency rdPart = sdRupees(inRd);
    const dao::Currency cash = monthly - rdPart;
    f.page["MISINTINRD"] = indian(rdPart);
    f.page["MISINTBAL"] = indian(cash);
    const dao::Currency cashTotal = dao::Currency::fromUnits(cash.units() * 60);
    f.page["MISTOTINTBAL"] = indian(cashTotal);
    const auto rdRate = rowInForce("RDIntRates", "Date_WEF", in.date);
    // The RD figures are set to empty texts, not left out, so their names are still present on the
    // page.
    if (!rdRate) {
        f.page["MISRDVALUE"] = std::string();
        f.page["MISTOTEARN"] = std::string();
        f.page["YIELDIRRBASIS"] = std::string();
        f.notes.push_back("No RD interest rate is in force on " + in.date.toDmy() + ": the RD plan is not shown.");
        return f;
    }
    const dao::Currency rdFive = data::rules::GetRDRate(in.date, rdPart, data::rules::AddMonths(in.date, 60));
    // Sixty months of deposits and then four more quarters with deposits make six years, the
    // period that sheetYield() takes its root over.
    const dao::Currency rdValue = sdWithDeposits(rdFive, number(*rdRate, "RD_INTRATES"), rdPart, 4);
    f.page["MISRDVALUE"] = indian(rdValue);
    // Cash paid out, the deposit itself, the RD's value and the bonus.
    const dao::Currency total = cashTotal + in.amount + rdValue + bonus;
    // Rounded to two decimals before the yield is taken, so the printed yield follows from the
    // printed total.
    const double totalEarn = std::round(total.toDouble() * 100.0) / 100.0;
    f.page["MISTOTEARN"] = totalEarn;
    f.page["YIELDIRRBASIS"] = sheetYield(totalEarn, in.amount);
    return f;
}

// Takes the rate and the deposit limits from SCSS's own rows for the date; the two premature
// deductions are fixed percentages, the same for every date.
SheetFigures scssSheetFigures(const SheetInputs& in)
{
    const auto rate = rowInForce("SCSS_InterestRates", "Date_efrom", in.date);
    if (!rate) return noRate("SCSS", in.date);
    SheetFigures f;
    f.printable = true;
    f.rows.emplace_back();
    const double r = number(*rate, "Int_Rate");
    f.page["INTRATE"] = rateText(r) + " %";
    // A quarter's interest: 100000 at 8.6 gives 2150.00.
    f.page["SCSSINTAMT"] = indian(percentPart(in.amount, r, 4));
    const dao::Date matures = data::rules::TermMaturityDate(in.date, 60);
    f.page["SCSSMATDATE"] = sdDate(matures);
    // On 100000 the cuts are 1500.00 and 1000.00, leaving 98500.00 and 99000.00.
    const dao::Currency ded12 = percentPart(in.amount, 1.5);
    const dao::Currency ded35 = percentPart(in.amount, 1.0);
    f.page["SCSSPREMATDUD12"] = indian(ded12);
    f.page["SCSSPREMATAMT12"] = indian(in.amount - ded12);
    f.page["SCSSPREMATDUD35"] = indian(ded35);
    f.page["SCSSPREMATAMT35"] = indian(in.amount - ded35);
    const dao::Date n1 = nextYear(in.date);
    const dao::Date n2 = nextYear(n1);
    f.page["DATEAFTERRANGE12YEARS"] = n1.toDmy() + " And " + n2.toDmy();
    f.page["DATEAFTERRANGE25YEARS"] = n1.addDays(1).toDmy() + " & " + matures.toDmy();
    // The scheme's own rule for the date, never the MIS one.
    const data::rules::DepositRule& rule =
        *data::rules::DepositRuleOn(data::rules::SchemeCode::SCSS, in.date);
    const std::string limit = "* Deposits in multiples of " + sdMultipleWords(rule.multiple) +
                              ", not more than Rs. " + indian(sdRupees(rule.personMax), "##,##,##,##0") +
                              "/- in all.";
    // The same text is stored under both names, so a page that asks for either one shows the SCSS
    // limit.
    f.page["MISDENOLIMIT"] = limit;
    f.page["SCSSDENOLIMIT"] = limit;
    return f;
}

// The yearly rate at which the amount, compounded for six years, would grow to totalEarn. Twice
// the deposit gives a sixth root of about 1.12246, so 12.25.
double sheetYield(double totalEarn, dao::Currency amount)
{
    const double base = amount.toDouble();
    // A zero or negative amount or total gives 0, which also keeps the division and the root
    // defined.
    if (base <= 0.0 || totalEarn <= 0.0) return 0.0;
    const double y = (std::pow(totalEarn / base, 1.0 / 6.0) - 1.0) * 100.0;
    return std::nearbyint(y * 100.0) / 100.0;
}

}  // namespace kd::plans
