#include <ppf/dishonour.h>
#include <ppf/account_rules.h>

#include "ledger_walk.h"

#include <ppf/deposit.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/rowmap.h>
#include <dao/text.h>

#include <algorithm>
#include <map>

namespace kd::schemes::ppf {

namespace {

namespace dhrules = data::rules;

bool dhBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// A cheque deposit's columns, by the names the list's query gives them.
const dao::RowMap<PPFChequeTran>& dhChequeTranMap()
{
    static const dao::RowMap<PPFChequeTran> map = dao::RowMap<PPFChequeTran>()
                                                      .add("PId", &PPFChequeTran::accountId)
                                                      .add("TranId", &PPFChequeTran::tranId)
                                                      .add("AcntNo", &PPFChequeTran::acntNo)
                                                      .add("ChkNo", &PPFChequeTran::chequeNo)
                                                      .add("Amt", &PPFChequeTran::amount)
                                                      .add("TDate", &PPFChequeTran::tranDate)
                                                      .add("Dh", &PPFChequeTran::dishonoured)
                                                      .add("DhDate", &PPFChequeTran::dishonouredOn)
                                                      // The holder's name lives in the agency file.
                                                      .add({.name = "Indv", .read = [](PPFChequeTran& t, const dao::Variant& v) {
                                                                t.name = dhBlank(v) ? std::string()
                                                                                    : data::GetName::FindIndvNmPst(v.toLong());
                                                            }});
    return map;
}

// Where the walk starts: the deposit's own year, or an earlier one its
// back payment made good (that year closes on the minimum only while the
// deposit stands). Zero when the account has no year to walk.
dao::Date dhWalkStart(dao::Database& db, const PPFTransaction& tran)
{
    const dao::Date own = FinYearStart(tran.tranDate.dateOnly());
    for (const PPFYear& y : PPFYear::ofAccount(db, tran.ppfId))  // by FinYearB
        if (y.finYearB.dateOnly() >= own || y.tranId == tran.tranId) return y.finYearB.dateOnly();
    return dao::Date();
}

// The deposit's own year, once a later posting closed it, is a default year
// exactly when what stays in it falls short of the minimum: dishonoured, a
// year the deposit alone kept up becomes one, as the posting that closed it
// would have made it had the deposit never been there; taken back, it is
// one no longer. No posting paid for it, so it closes on its own deposits.
void dhRemarkOwnYear(dao::Database& db, const PPFTransaction& tran, const PPFAccount& account, bool dishonoured)
{
    PPFYear year;
    if (!PPFYear::find(db, tran.ppfId, FinYearStart(tran.tranDate.dateOnly()), year)) return;
    PPFYear next;
    if (!PPFYear::find(db, tran.ppfId, year.finYearE.dateOnly().addDays(1), next)) return;  // still open
    const std::vector<PPFTransaction> trans = PPFTransaction::ofAccount(db, tran.ppfId);  // by date
    dao::Date closedOn = next.finYearB.dateOnly();
    for (const PPFTransaction& t : trans)
        if (!t.machGen && !t.isDisHonoured && t.tranDate.dateOnly() > year.finYearE.dateOnly()) {
            closedOn = t.tranDate.dateOnly();
            break;
        }
    PPFYear own = year;
    std::int16_t count = 0;
    own.depoAmt = walk_detail::depositsInLimit(trans, PPFYear::ofAccount(db, tran.ppfId), year, count);
    const bool missed = IsMissedYear(db, tran.ppfId, own, FirstMaturity(account.extension()));
    const bool marked = year.pnltAmt != 0;
    const PPFYear was = year;
    if (dishonoured && missed && !marked) {
        walk_detail::markDefaultYear(year, closedOn, 0);
    } else if (!dishonoured && !missed && marked && year.tranId == 0) {
        year.pnltAmt = 0;
    } else {
        return;
    }
    PPFYear::record().update(db, year, was);
}

}  // namespace

std::vector<PPFChequeTran> PPFChequeTrans(const PPFChequeFilter& filter, dao::Database& db)
{
    // The running accounts' cheque deposits with their accounts, filtered and ordered as the window asks.
    std::string sql =
        "SELECT PPF_Main.PPF_Idno AS PId, PPF_Tran.Tran_Idno AS TranId, PPF_Main.Indv_Idno AS Indv, "
        "PPF_Main.Acnt_No AS AcntNo, PPF_Tran.Chk_No AS ChkNo, PPF_Tran.Tran_Amt AS Amt, PPF_Tran.Tran_Date AS TDate, "
        "PPF_Tran.IsDisHonoured AS Dh, PPF_Tran.DisHonouredDate AS DhDate "
        "FROM PPF_Main INNER JOIN PPF_Tran ON PPF_Main.PPF_Idno = PPF_Tran.PPF_Idno "
        "WHERE PPF_Tran.Depo_By = 3 AND PPF_Tran.Tran_Type = ? AND PPF_Main.Acnt_Status = ?";
    std::vector<dao::Variant> params{static_cast<int>(dhrules::PPFTranType::Deposit),
                                     static_cast<int>(dhrules::AcntStatus::Normal)};
    if (filter.subscriber != -1) {
        sql += " AND PPF_Main.Indv_Idno = ?";
        params.emplace_back(filter.subscriber);
    }
    const std::string acnt = dao::trim(filter.acntNo);
    // A typed number matches the account numbers that read as it ("0101" is 101).
    const bool number = !acnt.empty() && acnt.size() <= 15 &&
                        acnt.find_first_not_of("0123456789") == std::string::npos;
    if (number) {
        sql += " AND Val(PPF_Main.Acnt_No) = ?";
        params.emplace_back(static_cast<double>(std::stoll(acnt)));
    } else if (!acnt.empty()) {
        sql += " AND PPF_Main.Acnt_No = ?";
        params.emplace_back(acnt);
    }
    if (!filter.condition.empty()) {
        sql += " AND " + filter.condition;
        params.insert(params.end(), filter.conditionParams.begin(), filter.conditionParams.end());
    }
    if (filter.agency.groupMode) {
        sql += " AND PPF_Main.Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(filter.agency.agntSno));
    }
    const bool byName = filter.orderBy.empty();
    sql += " ORDER BY ";
    if (!byName) sql += filter.orderBy + (filter.descending ? " DESC, " : " ASC, ");
    sql += "PPF_Tran.Tran_Date, PPF_Tran.Tran_Idno";
    std::vector<PPFChequeTran> out = data::readRows(db, sql, params, dhChequeTranMap());
    for (PPFChequeTran& t : out) {
        t.tranDate = t.tranDate.dateOnly();
        t.dishonouredOn = t.dishonoured ? t.dishonouredOn.dateOnly() : dao::Date();
    }
    // The names live in the agency file: their order is made here, by date within a name.
    if (byName)
        std::stable_sort(out.begin(), out.end(), [&](const PPFChequeTran& a, const PPFChequeTran& b) {
            return filter.descending ? a.name > b.name : a.name < b.name;
        });
    return out;
}

int PPFPostDisHonour(const std::vector<PPFDisHonourMark>& marks, dao::Database& db, dao::Database& rates,
                     const EditedCreditChoice& keep)
{
    int changed = 0;
    // Answers by account: two accounts' credits of one year end are two questions.
    std::map<std::int32_t, EditedCreditAnswers> answers;
    std::map<std::int32_t, std::vector<EditedCredit>> unanswered;
    const auto write = [&](bool dry) {
        changed = 0;
        for (const PPFDisHonourMark& m : marks) {
            PPFTransaction tran;
            if (!PPFTransaction::find(db, m.tranId, tran)) continue;  // removed meanwhile
            if (tran.isDisHonoured == m.dishonoured || tran.tranType != dhrules::PPFTranType::Deposit) continue;
            PPFAccount account;
            if (!PPFAccount::find(db, tran.ppfId, account))
                throw PPFDisHonourRefused("PPF account " + std::to_string(tran.ppfId) + " is not on file.");
            if (std::string refused = PPFStatusRefusal(account.acntStatus, "A/c is "); !refused.empty())
                throw PPFDisHonourRefused(refused);

            PPFTransaction marked = tran;
            marked.isDisHonoured = m.dishonoured;
            marked.disHonouredDate = m.dishonoured ? (m.date.isZero() ? dao::Date::today() : m.date.dateOnly()) : dao::Date();
            PPFTransaction::record().update(db, marked, tran);

            // The deposit's own part above the ceiling leaves or comes back; its
            // year's deposits are counted again by the recalculation.
            PPFAccount a = account;
            if (m.dishonoured) {
                a.noOfUse = std::max(0, account.noOfUse - 1);
                a.nonIntBarBal = std::max(dao::Currency(), account.nonIntBarBal - tran.nonIntBarAmt);
            } else {
                a.noOfUse = account.noOfUse + 1;
                a.nonIntBarBal = account.nonIntBarBal + tran.nonIntBarAmt;
            }
            PPFAccount::record().update(db, a, account);

            dhRemarkOwnYear(db, marked, account, m.dishonoured);
            const dao::Date start = dhWalkStart(db, tran);
            walk_detail::WalkOptions options;
            options.answers = &answers[tran.ppfId];
            if (dry) options.unanswered = &unanswered[tran.ppfId];
            if (!start.isZero()) walk_detail::recalcAccount(tran.ppfId, start, options, db, rates);
            ++changed;
        }
    };
    // Dry runs, rolled back, find the edited credits to ask about with no
    // transaction open; inside a caller's transaction nothing is asked.
    while (!dao::anyTransactionOpen()) {
        unanswered.clear();
        walk_detail::rolledBack(db, [&] { write(true); });
        bool asked = false;
        for (const auto& [ppfId, questions] : unanswered)
            for (const EditedCredit& q : questions) {
                EditedCreditAnswers& mine = answers[ppfId];
                if (mine.count(q.yearEnd)) continue;  // met again by a later mark of the account
                mine[q.yearEnd] = keep ? ChoiceKeepsEdited(keep, q) : KeepEditedCredit(q);
                asked = true;
            }
        if (!asked) break;
    }
    dao::inTransaction(db.workspace(), {db}, [&] { write(false); });
    return changed;
}

}  // namespace kd::schemes::ppf
