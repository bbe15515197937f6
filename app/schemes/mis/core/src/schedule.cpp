#include <mis/schedule.h>

#include <mis/interest_withdrawal.h>
#include <mis/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/held_rates.h>
#include <kd/data/interest_withdrawal.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rows_by_id.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/rowmap.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kd::schemes::mis {

namespace {

// What the schedule works from, read once an account in one statement: the
// columns a drawing uses, the drawings so far and those dated after the day.
struct ScAccount {
    std::string acntNo;       // as shown, without surrounding blanks
    std::string storedAcntNo; // as the standing instructions' dues name it
    std::int32_t indvSno = 0;
    std::int16_t brncSno = 0;
    std::int16_t status = 0;
    dao::Date passDate, matDate, intDateUpto;
    dao::Currency misAmt, intBal;
    std::int32_t drawings = 0;
    std::int32_t later = 0;
    // The interest earned to the schedule's day, worked out once: a drawing
    // asks for it several times on its way.
    mutable std::optional<dao::Currency> earnedToDay;
};

const dao::RowMap<ScAccount>& scRowMap()
{
    using A = ScAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("Acnt_No", &A::acntNo, {.flags = dao::col::TrimOnRead})
                                          .add("Stored_AcntNo", &A::storedAcntNo)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("Status", &A::status)
                                          .add(data::recDate("Pass_Date", &A::passDate))
                                          .add(data::recDate("Mat_Date", &A::matDate))
                                          .add(data::recDate("IntDate_Upto", &A::intDateUpto))
                                          .add("MIS_Amt", &A::misAmt)
                                          .add("Int_Bal", &A::intBal)
                                          .add("Drawings", &A::drawings)
                                          .add("Later", &A::later);
    return map;
}

// The reads of one schedule on one day: each account read once, the MIS
// rates read once when an account first needs them.
class ScReads {
public:
    ScReads(dao::Database& db, dao::Date date)
        : db_(db), day_(date.dateOnly()),
          accounts_(db,
                    "SELECT M.MIS_IdNo AS Id, M.Acnt_No, M.Acnt_No AS Stored_AcntNo, M.Indv_Sno, M.Brnc_Sno, M.Status, "
                    "M.Pass_Date, M.Mat_Date, M.IntDate_Upto, M.MIS_Amt, M.Int_Bal, "
                    "(SELECT Count(*) FROM MIS_Tran AS T WHERE T.MIS_Idno = M.MIS_IdNo) AS Drawings, "
                    "(SELECT Count(*) FROM MIS_Tran AS T WHERE T.MIS_Idno = M.MIS_IdNo AND T.Tran_Idno <> 0 "
                    "AND T.Tran_Date > ?) AS Later "
                    "FROM MIS_Main AS M WHERE M.MIS_IdNo IN (",
                    {day_}, scRowMap())
    {
    }

    dao::Date day() const { return day_; }

    // nullptr when the account is not in the file.
    const ScAccount* account(std::int32_t misId) { return accounts_.find(misId); }

    // Reads the accounts not read yet, many to a statement.
    void load(const std::vector<std::int32_t>& ids) { accounts_.load(ids); }

    // The interest available on the day: the balance and the months due
    // since IntDate_Upto.
    dao::Currency available(const ScAccount& a) { return a.intBal + earned(a); }
    dao::Currency earned(const ScAccount& a)
    {
        if (!a.earnedToDay) a.earnedToDay = earnedAtRate(a);
        return *a.earnedToDay;
    }
    dao::Currency earnedAtRate(const ScAccount& a)
    {
        if (!rates_) {
            const data::SchemeInfo* mis = data::findScheme(data::rules::SchemeCode::MIS);
            rates_.emplace(mis->rateTable, mis->rates.interestDate, mis->rates.interest);
        }
        const std::optional<double> rate = rates_->on(a.passDate);
        return rate ? data::rules::MISInterestAtRate(*rate, a.passDate, a.misAmt, day_, a.intDateUpto) : dao::Currency();
    }
    // What a drawing on the day pays, in whole rupees; paise of an old
    // balance stay in it for the next drawing.
    dao::Currency amount(const ScAccount& a)
    {
        return data::rules::RoundAmount(available(a), data::rules::RoundMode::Down, 100);
    }

    // An account that has nothing to pay is only refused when it is gone or
    // no longer Normal; one that pays is held to every rule of an MIS drawing
    // (mis/interest_withdrawal.h).
    std::string refusal(std::int32_t misId)
    {
        const ScAccount* a = account(misId);
        if (!a) return data::kIntWdrlGone;
        const std::string lead = "A/c No. " + a->acntNo + " : ";
        data::InterestAccount status;
        status.status = a->status;
        if (std::string why = data::interestStatusRefusal(status); !why.empty()) return lead + why;
        const dao::Currency pays = amount(*a);
        if (pays <= dao::Currency()) return {};
        if (day_ < a->passDate) return lead + data::kBadIntWdrlDate;
        if (a->later > 0) return lead + misInterestDrawings().beforeLatest;
        if (pays > available(*a)) return lead + data::kBadIntWdrlAmount;
        return {};
    }

private:
    dao::Database& db_;
    dao::Date day_;
    data::RowsById<ScAccount> accounts_;
    std::optional<data::rules::HeldRates> rates_;
};

}  // namespace

dao::QueryDesc scheduleAccountList()
{
    dao::QueryDesc q;
    q.sql = "SELECT MIS_IdNo, Acnt_No FROM MIS_Main WHERE Status = 1 AND (:Agent IS NULL OR Agnt_Sno = :Agent)";
    q.columns = {{.name = "Acnt_No", .caption = "A/c No."}};
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, MIS_IdNo";
    return q;
}

dao::QueryParams scheduleAccountParams()
{
    return {{"Agent", kd::gbGroupMode ? dao::Variant(static_cast<std::int32_t>(kd::gnAgntSno)) : dao::Variant(dao::Null)}};
}

std::optional<ScheduleLine> scheduleLine(dao::Database& db, std::int32_t misId, dao::Date date)
{
    ScReads reads(db, date);
    const ScAccount* a = reads.account(misId);
    if (!a) return std::nullopt;
    ScheduleLine l;
    l.id = misId;
    l.acntNo = a->acntNo;
    l.indvSno = a->indvSno;
    l.brncSno = a->brncSno;
    l.amount = reads.amount(*a);
    l.withdrawalNo = a->drawings + 1;
    return l;
}

bool schedulePaysAny(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    ScReads reads(db, date);
    reads.load(misIds);
    for (std::int32_t id : misIds)
        if (const ScAccount* a = reads.account(id); a && reads.amount(*a) > dao::Currency()) return true;
    return false;
}

std::string scheduleRefusal(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    // Not one account is paid interest it has not earned yet.
    if (std::string why = data::interestDateAheadRefusal(date); !why.empty()) return why;
    ScReads reads(db, date);
    const std::vector<std::int32_t> ids = data::scheduleAccountsOnce(misIds);
    reads.load(ids);
    for (std::int32_t id : ids)
        if (std::string why = reads.refusal(id); !why.empty()) return why;
    return {};
}

ScheduleRun postSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    ScheduleRun run;
    run.date = date.dateOnly();
    // Everything it writes (the accounts, their drawings, the dues marked) is
    // in the scheme file: committed alone, without a super-journal across every file.
    dao::inTransaction(db.workspace(), {db}, [&] {
        run.postings.clear();
        if (std::string why = data::interestDateAheadRefusal(run.date); !why.empty()) throw std::runtime_error(why);
        // Read inside the transaction: another window may have drawn or
        // closed an account since the check.
        ScReads reads(db, run.date);
        const std::vector<std::int32_t> ids = data::scheduleAccountsOnce(misIds);
        reads.load(ids);
        for (std::int32_t id : ids)
            if (std::string why = reads.refusal(id); !why.empty()) throw std::runtime_error(why);
        std::int32_t tranId = 0;
        // Prepared once for the run: each drawing only binds its values.
        dao::Statement setBalance, addDrawing;
        std::unique_ptr<data::rules::SISDueMarking::Run> dues;
        for (std::int32_t id : ids) {
            const ScAccount& a = *reads.account(id);
            // Nothing due, or an account owing more than it has: nothing to pay.
            const dao::Currency pays = reads.amount(a);
            if (pays <= dao::Currency()) continue;
            if (!data::rules::sisDueMarking())
                throw std::logic_error("MISIntApply: the standing-instruction rules have not joined");
            // As MISIntApply posts a drawing: the interest to the day into
            // Int_Bal less what is paid, IntDate_Upto to the last payout
            // covered, the dues it covers marked and the drawing row.
            const dao::Date upto = data::rules::MISIntUptoDate(a.passDate, run.date);
            if (!setBalance) {
                setBalance = db.prepare("UPDATE MIS_Main SET Int_Bal = ?, IntDate_Upto = ? WHERE MIS_IdNo = ?");
                addDrawing = db.prepare("INSERT INTO MIS_Tran (Tran_Idno, MIS_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)");
            }
            setBalance.run({reads.available(a) - pays, upto, id});
            if (!dues) dues = data::rules::sisDueMarking()->forRun(db);
            dues->mark(data::rules::SchemeCode::MIS, a.storedAcntNo, dao::Date(), upto, true);
            // Drawn once for the run; each row written is the table's largest.
            tranId = tranId == 0 || tranId == std::numeric_limits<std::int32_t>::max() ? data::rules::NextMISTranId(db)
                                                                                      : tranId + 1;
            addDrawing.run({tranId, id, run.date, pays});
            SchedulePosting p;
            p.id = id;
            p.acntNo = a.acntNo;
            p.amount = pays;
            p.withdrawalNo = a.drawings + 1;
            p.tranId = tranId;
            run.postings.push_back(p);
        }
    });
    return run;
}

}  // namespace kd::schemes::mis
