/*
 * Finds the deposits entered for one account in one calendar month, judges whether each agrees
 * with the months it claims to pay, and deletes those the user does not keep. RDReviewMonth does
 * the judging by recomputing penalty and rebate with the functions of rules_rd; RDRewriteMonth
 * then takes the ids with their keep marks. The month text of a deposit, either MMYYYY or
 * MMYYYY-MMYYYY, is read into month numbers that can simply be subtracted.
 */
#include <rd/deposit.h>
#include <rd/rewrite_month.h>

#include <rd/rd_posting_util.h>

#include <rd/rules_rd.h>

#include <kd/data/row_reads.h>

#include <dao/text.h>

#include <algorithm>
#include <cctype>

namespace kd::schemes::rd {

namespace {

// A Null month text becomes an empty one, which later reads as no months at all and so gives
// status 3.
RDMonthDeposit rmRow(const RDTransaction& t)
{
    RDMonthDeposit d;
    d.tranId = t.tranId;
    d.tranDate = t.tranDate;
    d.amount = t.tranAmt;
    d.forMnth = t.forMnth.value_or(std::string());
    d.penalty = t.pnltAmt;
    d.rebate = t.rebateAmt;
    d.lot = t.formGrp;
    return d;
}

}  // namespace

// Turns MMYYYY into a running month number, year * 12 + month - 1: 032024 gives 24290. Anything
// but six digits with a month from 01 to 12 gives -1.
int RDMonthOfText(const std::string& s)
{
    if (s.size() != 6 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
    const int m = std::stoi(s.substr(0, 2));
    if (m < 1 || m > 12) return -1;
    return std::stoi(s.substr(2)) * 12 + m - 1;
}

// Counts the months a text covers, both ends included: 032024 gives 1, and 032024-052024 gives
// 24292 - 24290 + 1 = 3. Malformed or reversed ranges give 0, including a bad second half, whose
// -1 is below any valid first month.
int RDForMnthMonths(const std::string& forMnth)
{
    const std::string t = dao::trim(forMnth);
    const int first = RDMonthOfText(t.substr(0, std::min<std::size_t>(6, t.size())));
    if (first < 0) return 0;
    if (t.size() == 6) return 1;
    if (t.size() != 13 || t[6] != '-') return 0;
    const int last = RDMonthOfText(t.substr(7));
    return last < first ? 0 : last - first + 1;
}

// Sorting by id gives the order of entry, which may differ from the order of dates.
std::vector<RDTransaction> RDAccountDeposits(std::int32_t rdId, dao::Database db)
{
    std::vector<RDTransaction> rows = RDTransaction::ofAccount(db, rdId);
    std::erase_if(rows, [](const RDTransaction& t) { return t.tranType != RDTran::Deposit || t.isDisHonoured; });
    std::sort(rows.begin(), rows.end(), [](const RDTransaction& a, const RDTransaction& b) { return a.tranId < b.tranId; });
    return rows;
}

// Lists all deposits, picks those made in the month without a penalty, and gives each a status: 0
// agrees, 1 the rebate differs, 2 the penalty differs, 3 the text or amount does not fit.
RDMonthReview RDReviewMonth(std::int32_t rdId, int month, int year, const RDAgencyRules& agency, dao::Database db)
{
    using namespace posting;
    const RDAccount acc = accountRow(db, rdId);
    // Drops any fraction of a rupee from the instalment before amounts are compared with it.
    const dao::Currency deno = dao::Currency::fromWhole(acc.deno.units() / dao::Currency::Scale);

    RDMonthReview out;
    for (const RDTransaction& t : RDAccountDeposits(rdId, db)) out.all.push_back(rmRow(t));
    for (const RDMonthDeposit& d : out.all)
        if (d.penalty == dao::Currency() && !d.tranDate.isZero() && d.tranDate.year() == year &&
            d.tranDate.month() == month)
            out.month.push_back(d);
    if (out.month.empty()) return out;

    int consistent = 0, inLot = 0;
    for (RDMonthDeposit& d : out.month) {
        const std::string t = dao::trim(d.forMnth);
        const int months = RDForMnthMonths(t);
        const int firstIdx = months > 0 ? RDMonthOfText(t.substr(0, 6)) : -1;
        if (months == 0 || d.amount != deno * months) {
            d.status = 3;
        } else {
            const dao::Date firstDue = dao::Date::fromYmd(firstIdx / 12, firstIdx % 12 + 1, 1);
            // GetRDPenalty writes back through this argument, so it gets a copy and months stays
            // intact for the rebate check. Since only penalty-free rows are listed, status 2 here
            // means that a penalty was due.
            std::uint8_t late = static_cast<std::uint8_t>(std::min(months, 255));
            const dao::Currency pen =
                GetRDPenalty(deno, firstDue, d.tranDate, late, agency.dueDateRule, agency.roundPenalty);
            if (pen != d.penalty)
                d.status = 2;
            else if (GetRDRebateRate(d.tranDate, deno, static_cast<std::int16_t>(months)) != d.rebate)
                d.status = 1;
            else
                d.status = 0;
        }
        if (d.status == 0) ++consistent;
        if (d.lot != 0) ++inLot;
    }
    const int listed = static_cast<int>(out.month.size());
    // The month is in order when every deposit agrees and the lots are all or nothing. Three
    // agreeing deposits of which one is in a lot count as inconsistent.
    out.inconsistent = consistent != listed || (inLot != 0 && inLot != consistent);
    if (!out.inconsistent) {
        out.preselected = 0;
    } else {
        for (int i = 0; i < listed; ++i) {
            const RDMonthDeposit& d = out.month[static_cast<std::size_t>(i)];
            // Once any deposit of the month is in a lot, only an agreeing one with a lot number
            // can be proposed as the one to keep.
            if (d.status == 0 && (inLot == 0 || d.lot > 0)) {
                out.preselected = i;
                break;
            }
        }
    }
    return out;
}

// Deletes every listed deposit except the one ticked. The count is checked before the transaction
// opens, so a refused call changes nothing.
void RDRewriteMonth(std::int32_t rdId, const std::vector<std::pair<std::int32_t, bool>>& listed, dao::Database db)
{
    const auto ticked = std::count_if(listed.begin(), listed.end(), [](const auto& p) { return p.second; });
    if (ticked == 0) throw RDPostingRefused("At Least Retain one Deposit ... ");
    // Exactly one deposit pays the month: two kept would leave a duplicate behind.
    if (ticked > 1) throw RDPostingRefused("Retain one Deposit Only ... ");
    dao::inTransaction(db.workspace(), [&] {
        for (const auto& [tranId, keep] : listed) {
            if (keep) continue;
            RDTransaction t;
            const bool there = RDTransaction::find(db, tranId, t) && t.rdId == rdId;
            if (!there) continue;  // removed meanwhile
            // Deletion goes through the deposit class, loaded afresh for each row, and not through
            // a bare removal of the row.
            clsRDDeposit d(std::string(), db);
            d.init(rdId, tranId);
            d.RDDeleteDeposit();
        }
    });
}

}  // namespace kd::schemes::rd
