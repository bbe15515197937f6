#include <scss/schedule.h>

#include <scss/interest_withdrawal.h>
#include <scss/scss_rules.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/interest_withdrawal.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rows_by_id.h>
#include <kd/data/rules_post_interest.h>

#include <dao/rowmap.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kd::schemes::scss {

namespace {

inline constexpr const char* kSchOtherAgency = "Belongs to another agency";

// What the schedule works from, read once an account in one statement: the
// columns a payment uses, the payments so far and those dated after the day.
struct SchAccount {
    std::string acntNo;        // as shown, without surrounding blanks
    std::string storedAcntNo;  // as the standing instructions' dues name it
    std::int32_t indvSno = 0;
    std::int16_t brncSno = 0;
    std::int32_t agent = 0;
    std::int16_t status = 0;
    dao::Date passDate, matDate, extendedFrom, intDateUpto;
    dao::Currency deposit, intBal;
    std::int32_t payments = 0;
    std::int32_t later = 0;
    // What it earned to the run's day, worked out once: the line, the
    // check and the posting all ask.
    mutable std::optional<dao::Currency> earned;
};

const dao::RowMap<SchAccount>& schRowMap()
{
    using A = SchAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("Acnt_No", &A::acntNo, {.flags = dao::col::TrimOnRead})
                                          .add("Stored_AcntNo", &A::storedAcntNo)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("Agnt_Sno", &A::agent)
                                          .add("Status", &A::status)
                                          .add(data::recDate("Pass_Date", &A::passDate))
                                          .add(data::recDate("Mat_Date", &A::matDate))
                                          .add(data::recDate("LstExtn_From", &A::extendedFrom))
                                          .add(data::recDate("IntDate_Upto", &A::intDateUpto))
                                          .add("SCSS_Amt", &A::deposit)
                                          .add("Int_Bal", &A::intBal)
                                          .add("Payments", &A::payments)
                                          .add("Later", &A::later);
    return map;
}

// The reads of one schedule on one day: each account read once, the SCSS
// rates read once when an account first needs them.
class SchReads {
public:
    SchReads(dao::Database& db, dao::Date date)
        : db_(db), day_(date.dateOnly()),
          accounts_(db,
                    "SELECT M.SCSS_IdNo AS Id, M.Acnt_No, M.Acnt_No AS Stored_AcntNo, M.Indv_Sno, M.Brnc_Sno, M.Agnt_Sno, "
                    "M.Status, M.Pass_Date, M.Mat_Date, M.LstExtn_From, M.IntDate_Upto, M.SCSS_Amt, M.Int_Bal, "
                    "(SELECT Count(*) FROM SCSS_Tran AS T WHERE T.SCSS_Idno = M.SCSS_IdNo) AS Payments, "
                    "(SELECT Count(*) FROM SCSS_Tran AS T WHERE T.SCSS_Idno = M.SCSS_IdNo AND T.Tran_Idno <> 0 "
                    "AND T.Tran_Date > ?) AS Later "
                    "FROM SCSS_MAIN AS M WHERE M.SCSS_IdNo IN (",
                    {day_}, schRowMap())
    {
    }

    // nullptr when the account is not in the file.
    const SchAccount* account(std::int32_t scssId) { return accounts_.find(scssId); }

    // Reads the accounts not read yet, many to a statement.
    void load(const std::vector<std::int32_t>& ids) { accounts_.load(ids); }

    // What the account earned from IntDate_Upto to the day; an extended
    // account earns to its extended maturity.
    dao::Currency earned(const SchAccount& a)
    {
        if (a.earned) return *a.earned;
        if (!rates_) rates_.emplace(heldSCSSRates());
        a.earned =
            GetSCSSIntDue(a.passDate, a.deposit, day_, a.intDateUpto, SCSSTerm{a.extendedFrom, a.matDate}, *rates_)
                .value_or(dao::Currency());
        return *a.earned;
    }

    // The line of the account: only a passed account earns; a closed one
    // shows its balance alone. Never more than is there: paise stay for the
    // next payment.
    data::ScheduleLine line(std::int32_t scssId, const SchAccount& a)
    {
        data::ScheduleLine l;
        l.id = scssId;
        l.acntNo = a.acntNo;
        l.indvSno = a.indvSno;
        l.brncSno = a.brncSno;
        l.withdrawalNo = a.payments + 1;
        const dao::Currency available = a.status == data::rules::AcntStatus::Normal && !a.passDate.isZero()
                                            ? a.intBal + earned(a)
                                            : a.intBal;
        l.amount = data::rules::RoundAmount(available, data::rules::RoundMode::Down, 100);
        return l;
    }

    // Why the run leaves the account alone, "" when it may pay it: not
    // open, another agency's, or a payment the single-account window would
    // refuse (scss/interest_withdrawal.h).
    std::string refusal(const SchAccount& a, const data::ScheduleLine& l)
    {
        data::InterestAccount status;
        status.status = a.status;
        if (std::string why = data::interestStatusRefusal(status); !why.empty()) return why;
        if (kd::gbGroupMode && a.agent != kd::gnAgntSno) return kSchOtherAgency;
        if (l.amount <= dao::Currency()) return {};
        if (day_ < a.passDate) return data::kBadIntWdrlDate;
        if (a.later > 0) return scssInterestDrawings().beforeLatest;
        if (l.amount > a.intBal + earned(a)) return data::kBadIntWdrlAmount;
        return {};
    }

private:
    dao::Database& db_;
    dao::Date day_;
    data::RowsById<SchAccount> accounts_;
    std::optional<data::rules::HeldRates> rates_;
};

// The plan of a run on the reads made for it.
data::ScheduleRun schPlan(SchReads& reads, dao::Date day, const std::vector<std::int32_t>& scssIds)
{
    data::ScheduleRun run;
    run.date = day;
    const std::vector<std::int32_t> ids = data::scheduleAccountsOnce(scssIds);
    reads.load(ids);
    for (std::int32_t id : ids) {
        const SchAccount* a = reads.account(id);
        if (!a) {
            run.skipped.push_back({id, "", data::kIntWdrlGone});
            continue;
        }
        const data::ScheduleLine l = reads.line(id, *a);
        if (std::string why = reads.refusal(*a, l); !why.empty()) {
            run.skipped.push_back({id, l.acntNo, why});
        } else if (l.amount <= dao::Currency()) {
            run.nothingDue.push_back(id);
        } else {
            run.postings.push_back({id, 0, l.acntNo, l.amount, l.withdrawalNo});
        }
    }
    return run;
}

}  // namespace

dao::QueryDesc scheduleAccountList()
{
    dao::QueryDesc q;
    q.sql = "SELECT SCSS_IdNo, Acnt_No, Brnc_Sno FROM SCSS_MAIN WHERE Status = 1 AND "
            "(:Agent IS NULL OR Agnt_Sno = :Agent)";
    q.columns = {{.name = "Acnt_No", .caption = "A/c No."}};
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, Brnc_Sno, SCSS_IdNo";
    return q;
}

dao::QueryParams scheduleAccountParams()
{
    return {{"Agent", kd::gbGroupMode ? dao::Variant(static_cast<std::int32_t>(kd::gnAgntSno)) : dao::Variant(dao::Null)}};
}

std::optional<data::ScheduleLine> scheduleLine(dao::Database& db, std::int32_t scssId, dao::Date date)
{
    SchReads reads(db, date);
    const SchAccount* a = reads.account(scssId);
    if (!a) return std::nullopt;
    return reads.line(scssId, *a);
}

data::ScheduleRun planSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds)
{
    SchReads reads(db, date);
    return schPlan(reads, date.dateOnly(), scssIds);
}

data::ScheduleRun postSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds)
{
    data::ScheduleRun run;
    // Everything it writes (the accounts, their payments, the dues marked) is
    // in the scheme file: committed alone, without a super-journal across every file.
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Not one account is paid interest it has not earned yet.
        if (std::string why = data::interestDateAheadRefusal(date); !why.empty()) throw std::runtime_error(why);
        // Planned inside the transaction: another window may have paid or closed an account since.
        SchReads reads(db, date);
        run = schPlan(reads, date.dateOnly(), scssIds);
        std::int32_t tranId = 0;
        // Prepared once for the run: each payment only binds its values.
        dao::Statement setBalance, addPayment;
        std::unique_ptr<data::rules::SISDueMarking::Run> dues;
        if (!run.postings.empty()) {
            setBalance = db.prepare("UPDATE SCSS_MAIN SET Int_Bal = ?, IntDate_Upto = ? WHERE SCSS_IdNo = ?");
            addPayment = db.prepare("INSERT INTO SCSS_Tran (Tran_Idno, SCSS_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)");
        }
        for (data::SchedulePosting& p : run.postings) {
            if (!data::rules::scssInterestRules())
                throw std::logic_error("SCSSIntApply: the SCSS rules have not joined");
            if (!data::rules::sisDueMarking())
                throw std::logic_error("SCSSIntApply: the standing-instruction rules have not joined");
            const SchAccount& a = *reads.account(p.id);
            // As SCSSIntApply posts a payment: the interest to the day into
            // Int_Bal less what is paid, IntDate_Upto to the last quarter end
            // covered, the dues it covers marked and the payment row.
            const dao::Date upto = data::rules::SCSSIntUptoDate(a.passDate, run.date, a.matDate, a.extendedFrom);
            setBalance.run({a.intBal + reads.earned(a).roundedBankers(0) - p.amount, upto, p.id});
            if (!dues) dues = data::rules::sisDueMarking()->forRun(db);
            dues->mark(data::rules::SchemeCode::SCSS, a.storedAcntNo, dao::Date(), upto, true);
            // Drawn once for the run; each row written is the table's largest.
            tranId = tranId == 0 || tranId == std::numeric_limits<std::int32_t>::max() ? NextSCSSTranId(db) : tranId + 1;
            addPayment.run({tranId, p.id, run.date, p.amount});
            p.tranId = tranId;
        }
    });
    return run;
}

}  // namespace kd::schemes::scss
