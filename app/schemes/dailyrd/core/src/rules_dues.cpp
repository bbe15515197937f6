#include <dailyrd/rules.h>

#include <kd/data/databases.h>
#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

namespace {

// An account whose next due is to be posted, with its schedule.
struct DlyRdPending {
    std::int32_t idNo = 0;
    dao::Date dueDate;
    dao::Currency dueAmt;
    dao::Date endDate;  // zero: no end date
    DlyRDSchedule schedule;
};

bool dlyRdNoDate(const dao::Variant& v) { return v.isNull() || v.isEmpty() || v.toDate().isZero(); }

std::vector<DlyRdPending> dlyRdAccountsDue(dao::Database& db, dao::Date upto)
{
    // The schedules come in the same read: a run over a large agency would
    // otherwise read every account a second time.
    static const std::string sql = [] {
        std::string s = "SELECT DlyRD_IdNo, Due_Date, Due_Amt, End_Date";
        for (const auto& c : DlyRDScheduleColumns().columns())
            if (c.read) s += ", " + dao::bracketName(c.name);
        // A zero or missing Due_Date is an account without dues (an ad-hoc one).
        return s + " FROM DlyRD_Main WHERE Due_Date <= ? AND Due_Date > ?"
                   " AND (End_Date IS NULL OR End_Date = ? OR Due_Date <= End_Date) ORDER BY DlyRD_IdNo";
    }();
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                         {dao::Variant(upto.dateOnly()), dao::Variant(dao::Date()), dao::Variant(dao::Date())});
    std::vector<DlyRdPending> out;
    for (; !rs.eof(); rs.moveNext()) {
        DlyRdPending p;
        p.idNo = rs.value("DlyRD_IdNo").toLong();
        p.dueDate = rs.value("Due_Date").toDate();
        const dao::Variant amt = rs.value("Due_Amt");
        p.dueAmt = amt.isNull() ? dao::Currency() : amt.toCurrency();
        const dao::Variant end = rs.value("End_Date");
        p.endDate = dlyRdNoDate(end) ? dao::Date() : end.toDate();
        DlyRDScheduleColumns().read(rs, p.schedule);
        out.push_back(p);
    }
    rs.close();
    return out;
}

// Hands `each` every due of `acc` from `due` on up to `upto` (and its end
// date), leaving `due`/`amount` on the first one after. Stops on a schedule
// that cannot move, which would otherwise never end, and says why.
DlyRDStep dlyRdWalkDues(const DlyRdPending& acc, const DlyRDSchedule& schedule, dao::Date upto, dao::Date& due,
                        dao::Currency& amount, const std::function<void(dao::Date, dao::Currency)>& each)
{
    const dao::Date limit = !acc.endDate.isZero() && acc.endDate < upto ? acc.endDate : upto;
    while (due <= limit) {
        each(due, amount);
        const DlyRDStep step = NextDlyRDDue(schedule, due, amount);
        if (step != DlyRDStep::Moved) return step;
    }
    return DlyRDStep::Moved;
}

}  // namespace

DlyRDPosting PostDlyRDDues(dao::Database& db, dao::Date upto)
{
    DlyRDPosting posted;
    dao::inTransaction(db.workspace(), [&] {
        posted = {};
        const std::vector<DlyRdPending> accounts = dlyRdAccountsDue(db, upto);
        if (accounts.empty()) return;
        // Plain statements: a month's run writes tens of thousands of rows.
        // The transaction holds the file's write lock, so the largest row
        // number is read once and counted on from there.
        std::int64_t next = data::rules::NextDlyRDTranId(db);
        const dao::Variant unpaidDate{dao::Date()}, unpaidAmt{dao::Currency()}, remark{std::string("Regular Deposit")},
            deposit{DlyRDTranType::Deposit};
        for (const DlyRdPending& acc : accounts) {
            dao::Date due = acc.dueDate;
            dao::Currency amount = acc.dueAmt;
            long rows = 0;
            const DlyRDStep step = dlyRdWalkDues(acc, acc.schedule, upto, due, amount, [&](dao::Date d, dao::Currency a) {
                if (next > std::numeric_limits<std::int32_t>::max())
                    dao::raise(dao::err::Overflow, "PostDlyRDDues", "DlyRD_Tran has no number left.");
                db.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                           "Tran_Amt, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {static_cast<int>(acc.idNo), static_cast<int>(next++), deposit, d, a, unpaidDate, unpaidAmt,
                            remark});
                ++rows;
            });
            // The whole posting is refused so the account can be put right.
            if (step != DlyRDStep::Moved)
                throw DlyRDError(acc.idNo,
                                 "The dues of Daily Collection account " + std::to_string(acc.idNo) +
                                     " can not be posted. " + DlyRDStepText(step),
                                 step);
            if (rows == 0) continue;
            db.execute("UPDATE DlyRD_Main SET Due_Date = ?, Due_Amt = ? WHERE DlyRD_IdNo = ?", dao::opt::FailOnError,
                       {due, amount, static_cast<int>(acc.idNo)});
            ++posted.accounts;
            posted.dues += rows;
        }
    });
    return posted;
}

DlyRDPosting PostDlyRDDues(dao::Date upto) { return PostDlyRDDues(kd::gdbPos, upto); }

std::vector<DlyRDDue> DlyRDDuesNotPosted(dao::Database& db, dao::Date upto)
{
    std::vector<DlyRDDue> out;
    for (const DlyRdPending& acc : dlyRdAccountsDue(db, upto)) {
        dao::Date due = acc.dueDate;
        dao::Currency amount = acc.dueAmt;
        dlyRdWalkDues(acc, acc.schedule, upto, due, amount,
                      [&](dao::Date d, dao::Currency a) { out.push_back({acc.idNo, d, a}); });
    }
    return out;
}

dao::Currency DlyRDDuesOwed(dao::Database& db, std::int32_t idNo, dao::Date upto)
{
    dao::Recordset rs = db.openRecordset("SELECT Start_Date, End_Date FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                         {dao::Variant(static_cast<int>(idNo))});
    if (rs.eof()) return {};
    const dao::Variant start = rs.value("Start_Date");
    const dao::Variant end = rs.value("End_Date");
    rs.close();
    const std::optional<DlyRDSchedule> schedule = ReadDlyRDSchedule(db, idNo);
    if (!schedule || dlyRdNoDate(start)) return {};
    DlyRdPending acc;
    acc.idNo = idNo;
    acc.endDate = dlyRdNoDate(end) ? dao::Date() : end.toDate().dateOnly();
    dao::Date due = start.toDate().dateOnly();
    dao::Currency amount;
    if (NextDlyRDDue(*schedule, due, amount) != DlyRDStep::Moved) return {};
    dao::Currency owed;
    dlyRdWalkDues(acc, *schedule, upto.dateOnly(), due, amount, [&](dao::Date, dao::Currency a) { owed = owed + a; });
    return owed;
}

DlyRDOpening GetDlyRDBalance(dao::Database& db, std::int32_t idNo, dao::Date from, dao::Date upto)
{
    dao::Recordset rs = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
    rs.setIndex("O_DLYRD_ID");
    rs.seek(dao::SeekOp::Equal, {dao::Variant(static_cast<int>(idNo))});
    if (rs.noMatch()) {
        rs.close();
        throw DlyRDError(idNo, DlyRDStepText(DlyRDStep::NoAccount), DlyRDStep::NoAccount);
    }
    const dao::Variant forcedDate = rs.value("ForceOB_Date");
    const dao::Variant forcedAmt = rs.value("ForceOB_Amt");
    const dao::Variant start = rs.value("Start_Date");
    rs.close();

    const bool hasForced = !(forcedDate.isNull() || forcedDate.isEmpty());
    const dao::Date forced = hasForced ? forcedDate.toDate() : dao::Date();
    const dao::Currency forcedBal = forcedAmt.isNull() || forcedAmt.isEmpty() ? dao::Currency() : forcedAmt.toCurrency();
    if (hasForced && from <= forced && forced <= upto) return {forced, forcedBal};

    DlyRDOpening out{from, dao::Currency()};
    dao::Date base;
    if (hasForced && forced < from) {
        base = forced;
        out.balance = forcedBal;
    } else if (hasForced) {
        base = start.isNull() || start.isEmpty() ? dao::Date() : start.toDate();
    }
    // Rows dated `from` itself open the ledger, they are not before it.
    dao::Recordset sums = db.openRecordset(
        "SELECT Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Depo_Amt,"
        " Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Wdrl_Amt, Count(*) AS Cnt"
        " FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date >= ? AND Tran_Date < ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {dao::Variant(DlyRDTranType::Deposit), dao::Variant(DlyRDTranType::Withdrawal),
         dao::Variant(static_cast<int>(idNo)), dao::Variant(base), dao::Variant(from)});
    if (sums.value("Cnt").toLong() > 0) {
        auto money = [](const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); };
        out.balance = out.balance + money(sums.value("Depo_Amt")) - money(sums.value("Wdrl_Amt"));
    }
    sums.close();
    return out;
}

DlyRDOpening GetDlyRDBalance(std::int32_t idNo, dao::Date from, dao::Date upto)
{
    return GetDlyRDBalance(kd::gdbPos, idNo, from, upto);
}

}  // namespace kd::schemes::dailyrd
