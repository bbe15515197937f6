/*
 * Builds ledger cards, each a heading and a grid of months, for a list of account ids. The
 * headings are read first, one per distinct id found in RD_Main, and each then has its
 * transactions loaded and spread over months counted from the opening month. Balances come from
 * posting the rows through RDLedger, so the card follows the ledger's own rules. The grid itself
 * needs no database and works on whatever rows it is given.
 */
#include <rd/deposit.h>
#include <rd/ledger.h>
#include <rd/ledger_card.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <kd/data/genehelp.h>
#include <kd/data/nominees.h>
#include <kd/data/periods.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include "rd_row_columns.h"

#include <dao/format.h>
#include <dao/rowmap.h>
#include <dao/text.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kd::schemes::rd {

namespace {

dao::Date lcFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

std::string lcAmountText(dao::Currency c) { return dao::format(dao::Variant(c), "0.00"); }

// What a row that is not a paid deposit puts in the month's remark.
std::string lcRemarkOf(const RDCardTran& t)
{
    // Tested before the type, so a dishonoured withdrawal reads as dishonoured and not as money
    // paid out.
    if (t.dishonoured) return "Dishonoured " + lcAmountText(t.amount);
    switch (t.tranType) {
    case RDTran::Withdrawal: return "Wdrl " + lcAmountText(t.amount);
    case RDTran::Repayment: return "Repaid " + lcAmountText(t.amount);
    case RDTran::WdrlInterest: return "Int " + lcAmountText(t.amount);
    default: return {};
    }
}

// The four lines of an address read from columns prefix1..prefix4.
template <class Rec>
dao::RowMap<Rec>& lcAddLines(dao::RowMap<Rec>& map, const std::string& prefix,
                             std::array<std::string, 4> Rec::*lines)
{
    // The lambda holds the member pointer and index by value because the finished map is a static
    // that outlives this loop.
    for (std::size_t i = 0; i < 4; ++i)
        map.add({prefix + std::to_string(i + 1),
                 [lines, i](Rec& r, const dao::Variant& v) { (r.*lines)[i] = posting::textOf(v); }, {}});
    return map;
}

// The holder's columns and the branch's name as the heading's query names them.
const dao::RowMap<RDCardHead>& lcHolderMap()
{
    static const auto map = [] {
        auto m = dao::RowMap<RDCardHead>()
                     .add("HName", &RDCardHead::name)
                     .add(recDate("HDob", &RDCardHead::dob))
                     .add("HBranch", &RDCardHead::branch);
        return lcAddLines(m, "HAdd", &RDCardHead::address);
    }();
    return map;
}

}  // namespace

// Takes one month or a dashed pair, each as two digits of month and four of year: 042023 gives the
// short name of month 4 followed by 23. A part that is too short or has a month outside 1 to 12 is
// shown as it stands.
std::string RDCardMonthsText(const std::string& forMnth)
{
    const std::string s = dao::trim(forMnth);
    auto one = [](const std::string& six) -> std::string {
        if (six.size() < 6) return six;
        const int month = std::atoi(six.substr(0, 2).c_str());
        if (month < 1 || month > 12) return six;
        return data::shortMonthName(month) + six.substr(4, 2);
    };
    if (s.empty()) return {};
    const auto dash = s.find('-');
    if (dash == std::string::npos) return one(s.substr(0, 6));
    return one(s.substr(0, dash)) + " " + one(s.substr(dash + 1));
}

// Gives whole years of months, with paid deposits in the figures and other rows in the remark.
// Without an opening date the grid starts at the first row's month, and with no rows either it is
// empty.
std::vector<RDCardMonth> RDLedgerCardMonths(dao::Date open, const std::vector<RDCardTran>& trans)
{
    std::vector<RDCardMonth> out;
    dao::Date start = open.isZero() ? dao::Date() : lcFirstOfMonth(open);
    if (start.isZero()) {
        if (trans.empty()) return out;
        start = lcFirstOfMonth(trans.front().date);
    }
    // Each transaction's month from the start; one dated earlier counts in
    // the first month, so the walk below is by index and cannot run away.
    std::vector<int> at;
    at.reserve(trans.size());
    int last = 0;
    for (const RDCardTran& t : trans) {
        const int i = std::max(0, posting::monthsBetween(start, t.date));
        at.push_back(i);
        last = std::max(last, i);
    }
    // Rounds up to full years: a last index of 11 gives 12 months, 12 gives 24, and an account
    // with no transactions still gets 12.
    const int months = (last / 12 + 1) * 12;
    out.resize(static_cast<std::size_t>(months));
    RDLedger ledger;
    std::size_t next = 0;
    // Rows are walked in the order given; the index only says which month.
    std::vector<std::size_t> order(trans.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // The walk below stops at the first row of another month, so a row left behind a later month's
    // would never be reached. A stable sort keeps the given order within a month.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    for (int i = 0; i < months; ++i) {
        RDCardMonth& m = out[static_cast<std::size_t>(i)];
        // Years count from the starting month, not from January: index 12 opens year 2.
        m.year = i / 12 + 1;
        m.month = dao::dateAdd("m", i, start);
        // False for the months after the last transaction that merely fill out the year.
        m.inSpan = i <= last;
        for (; next < order.size() && at[order[next]] == i; ++next) {
            const RDCardTran& t = trans[order[next]];
            const RDLedgerRow row{t.tranType, t.amount, t.dishonoured};
            // Posted whatever its type, as withdrawals and repayments move the owed figure even
            // though they reach the card only as remarks.
            ledger.post(row);
            if (t.tranType == RDTran::Deposit && !t.dishonoured) {
                m.paid = true;
                // With several paid deposits in one month the amounts and penalties less rebates
                // add up, while the date, mark and months text are those of the last.
                m.depoDate = t.date.dateOnly();
                m.amount += t.amount;
                m.penReb += t.penalty - t.rebate;
                m.cq = t.depoBy == 2 ? "C" : "Q";
                m.depoFor = RDCardMonthsText(t.forMnth);
            } else if (const std::string r = lcRemarkOf(t); !r.empty()) {
                m.remark += (m.remark.empty() ? "" : ", ") + r;
            }
        }
        // Set for every month, so one without transactions repeats the figures carried from the
        // month before.
        m.balance = ledger.balance();
        m.owed = ledger.owed();
    }
    return out;
}

namespace {

// The account's transactions, in date order, every type, dishonoured too.
std::vector<RDCardTran> RDLedgerCardTrans(dao::Database& db, std::int32_t rdId)
{
    std::vector<RDCardTran> out;
    for (const RDTransaction& t : RDTransaction::ofAccount(db, rdId))
        out.push_back({t.tranDate, static_cast<std::uint8_t>(t.tranType), t.tranAmt, t.pnltAmt, t.rebateAmt,
                       static_cast<std::uint8_t>(t.depoBy), t.forMnth.value_or(std::string()), t.isDisHonoured});
    return out;
}

// The heading of each account of `rdIds` on file, by RD_IdNo; the first
// named nominee of the account (by serial), none when it has none.
std::vector<RDCardHead> RDLedgerCardHeads(dao::Database& db, const std::vector<std::int32_t>& rdIds)
{
    std::vector<std::int32_t> ids = rdIds;
    // Sorting lets unique drop repeated ids, so cards come out in id order, one per account, not
    // in the order asked for.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<RDCardHead> out;
    for (std::int32_t id : ids) {
        // The holder may be missing from INDIVIDUAL: the card still prints.
        dao::Recordset a = db.openRecordset(
            "SELECT RD_Main.*, INDIVIDUAL.Indv_Name AS HName, INDIVIDUAL.Indv_Add1 AS HAdd1, "
            "INDIVIDUAL.Indv_Add2 AS HAdd2, INDIVIDUAL.Indv_Add3 AS HAdd3, INDIVIDUAL.Indv_Add4 AS HAdd4, "
            "INDIVIDUAL.Indv_Dob AS HDob, BM.Brnc_NameD AS HBranch FROM RD_Main LEFT JOIN INDIVIDUAL ON "
            "INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = Nz(RD_Main.Brnc_Sno, 0) "
            "WHERE RD_Main.RD_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        // An id with no RD_Main row gets no card and no error, so the result may be shorter than
        // the list passed in.
        if (a.eof()) {
            a.close();
            continue;
        }
        RDAccount acnt;
        RDAccount::rowMap().read(a, acnt);
        RDCardHead h{.rdId = id, .agntSno = acnt.agntSno, .acntNo = acnt.acntNo, .deno = acnt.deno,
                     .openDate = acnt.openDate, .matDate = acnt.matDate, .acMatDate = acnt.acMatDate,
                     .acMatAmt = acnt.acMatAmt};
        // Reads the same row as the account, so it must come before the close; the H aliases keep
        // these columns apart from RD_Main's own.
        lcHolderMap().read(a, h);
        a.close();
        h.type = data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(acnt.acntType));
        h.status = data::rules::GetStatusName(static_cast<std::int16_t>(acnt.status));
        // The account's nominees by serial: their record seeks one row by its own key.
        for (const data::NomineeRec& n :
             data::readRows(db, "SELECT * FROM Nominee WHERE Scheme = 5 AND Schm_Idno = ? ORDER BY Nomi_Sno", {id},
                            data::NomineeRec::rowMap())) {
            h.nominee = dao::trim(n.Nomi_Name);
            // Nominees with a blank name are passed over. If none has a name, the name stays empty
            // and no address is taken.
            if (h.nominee.empty()) continue;
            h.nomineeAddress = {n.Nomi_Add1, n.Nomi_Add2, n.Nomi_Add3, n.Nomi_Add4};
            break;
        }
        out.push_back(std::move(h));
    }
    return out;
}

}  // namespace

std::vector<RDCard> RDLedgerCards(dao::Database& db, const std::vector<std::int32_t>& rdIds)
{
    std::vector<RDCard> cards;
    for (RDCardHead& h : RDLedgerCardHeads(db, rdIds)) {
        // Worked out before the heading is moved into the card, because it still reads the opening
        // date and id from it.
        std::vector<RDCardMonth> months = RDLedgerCardMonths(h.openDate, RDLedgerCardTrans(db, h.rdId));
        cards.push_back({std::move(h), std::move(months)});
    }
    return cards;
}

}  // namespace kd::schemes::rd
