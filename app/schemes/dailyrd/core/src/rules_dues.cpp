#include <dailyrd/rules.h>

#include <kd/data/databases.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_ids.h>
#include <kd/data/tables.h>

#include <dao/error.h>
#include <dao/rowmap.h>
#include <dao/rowmap_positions.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

namespace {

bool dlyRdNoDate(const dao::Variant& v) { return v.isNull() || v.isEmpty() || v.toDate().isZero(); }

// An account whose next due is to be posted, with its schedule.
struct DlyRdPending {
    std::int32_t idNo = 0;
    dao::Date dueDate;
    dao::Currency dueAmt;
    dao::Date startDate;  // zero: none
    dao::Date endDate;    // zero: no end date
    dao::Variant agent;
    dao::Date forceOB;    // zero: none
    DlyRDSchedule schedule;

    static const dao::RowMap<DlyRdPending>& rowMap()
    {
        using P = DlyRdPending;
        // A Null, empty or zero day reads as the zero date.
        auto day = [](const char* column, dao::Date P::*member) {
            return dao::RowMap<P>::Column{column, [member](P& p, const dao::Variant& v) {
                                              p.*member = dlyRdNoDate(v) ? dao::Date() : v.toDate();
                                          }, {}};
        };
        static const dao::RowMap<P> map = [&] {
            dao::RowMap<P> m = dao::RowMap<P>()
                                   .add("DlyRD_IdNo", &P::idNo)
                                   .add("Due_Date", &P::dueDate)
                                   .add("Due_Amt", &P::dueAmt)
                                   .add(day("Start_Date", &P::startDate))
                                   .add(day("End_Date", &P::endDate))
                                   .add("Agnt_Sno", &P::agent)
                                   .add(day("ForceOB_Date", &P::forceOB));
            const dao::RowMap<P> schedule = DlyRDScheduleColumns().inside(&P::schedule);
            for (const auto& c : schedule.columns())
                if (c.read) m.add(c);
            return m;
        }();
        return map;
    }
    // The accounts' rows with every column the record reads; the schedules
    // come in the same read, as a run over a large agency would otherwise
    // read every account a second time.
    static const std::string& select()
    {
        static const std::string sql = [] {
            std::string s;
            for (const auto& c : rowMap().columns()) s += (s.empty() ? "SELECT " : ", ") + dao::bracketName(c.name);
            return s + " FROM DlyRD_Main";
        }();
        return sql;
    }
};

// The accounts with a due on or before the first value: a zero or missing
// Due_Date is an account without dues (an ad-hoc one). Running accounts are
// named as the dues index names them, so that the index serves.
const std::string kDlyRdDueWhere =
    std::string(" WHERE Due_Date <= ? AND Due_Date > ? AND (") + data::tables::kDlyRDRunningAccounts + ")";

std::vector<dao::Variant> dlyRdDueParams(dao::Date upto)
{
    return {dao::Variant(upto.dateOnly()), dao::Variant(dao::Date())};
}

// Whether any account may have a due to make: most openings of the day find
// none, and are spared the write transaction and the read of every column.
bool dlyRdAnyDue(dao::Database& db, dao::Date upto)
{
    dao::Recordset r = db.openRecordset("SELECT 1 FROM DlyRD_Main" + kDlyRdDueWhere + " LIMIT 1",
                                        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, dlyRdDueParams(upto));
    const bool any = !r.eof();
    r.close();
    return any;
}

std::vector<DlyRdPending> dlyRdAccountsDue(dao::Database& db, dao::Date upto)
{
    static const std::string sql = DlyRdPending::select() + kDlyRdDueWhere + " ORDER BY DlyRD_IdNo";
    // Read through the columns' positions, found once: a month's run at a
    // large agency reads thousands of accounts of some thirty columns each.
    const dao::RowMap<DlyRdPending>& map = DlyRdPending::rowMap();
    dao::Statement st = db.prepare(sql);
    std::vector<int> at;
    std::vector<DlyRdPending> out;
    dao::appendRowsAt(map, st, dlyRdDueParams(upto), at, out);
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
    if (!dlyRdAnyDue(db, upto)) return posted;
    dao::inTransaction(db.workspace(), [&] {
        posted = {};
        const std::vector<DlyRdPending> accounts = dlyRdAccountsDue(db, upto);
        if (accounts.empty()) return;
        // The ledger's kept year of the dues made, before any of them is paid.
        data::KeepDlyRDLedgerYear(db, upto);
        // Plain statements: a month's run writes tens of thousands of rows.
        // The transaction holds the file's write lock, so the largest row
        // number is read once and counted on from there.
        std::int64_t next = data::rules::NextDlyRDTranId(db);
        const dao::Variant unpaidDate{dao::Date()}, unpaidAmt{dao::Currency()}, remark{std::string("Regular Deposit")},
            deposit{DlyRDTranType::Deposit};
        // The run moves the ledger's totals itself (a due unpaid moves none),
        // so the rows' triggers need not run for each due; the accounts'
        // next dues are written after it lets them go.
        data::DlyRDLedgerHold ledger(db);
        struct Moved {
            std::int32_t idNo;
            dao::Date due;
            dao::Currency amount;
        };
        std::vector<Moved> moved;
        // The dues written many a statement: a multi-row write keeps a
        // statement journal, and one for many rows costs what one for a row
        // does. 500 rows of 8 values stay well inside SQLite's limit of bound
        // values; the full statement is prepared once for the run.
        constexpr std::size_t kRowsAStatement = 500;
        std::vector<dao::Variant> values;
        values.reserve(kRowsAStatement * 8);
        std::size_t pending = 0;
        const auto rowsSql = [](std::size_t n) {
            std::string sql = "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                              "Tran_Amt, Remark) VALUES ";
            for (std::size_t i = 0; i < n; ++i) sql += i ? ", (?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?)";
            return sql;
        };
        dao::Statement full;
        const auto flush = [&] {
            if (pending == 0) return;
            if (pending == kRowsAStatement) {
                if (!full) full = db.prepare(rowsSql(pending));
                full.run(values);
            } else {
                db.execute(rowsSql(pending), dao::opt::FailOnError, values);
            }
            values.clear();
            pending = 0;
        };
        for (const DlyRdPending& acc : accounts) {
            dao::Date due = acc.dueDate;
            dao::Currency amount = acc.dueAmt;
            long rows = 0;
            const DlyRDStep step = dlyRdWalkDues(acc, acc.schedule, upto, due, amount, [&](dao::Date d, dao::Currency a) {
                if (next > std::numeric_limits<std::int32_t>::max())
                    dao::raise(dao::err::Overflow, "PostDlyRDDues", "DlyRD_Tran has no number left.");
                values.emplace_back(static_cast<int>(acc.idNo));
                values.emplace_back(static_cast<int>(next++));
                values.push_back(deposit);
                values.emplace_back(d);
                values.emplace_back(a);
                values.push_back(unpaidDate);
                values.push_back(unpaidAmt);
                values.push_back(remark);
                ledger.move(acc.agent, acc.forceOB, DlyRDTranType::Deposit, dao::Date(), false, dao::Currency(), 1);
                if (++pending == kRowsAStatement) flush();
                ++rows;
            });
            // The whole posting is refused so the account can be put right.
            if (step != DlyRDStep::Moved)
                throw DlyRDError(acc.idNo,
                                 "The dues of Daily Collection account " + std::to_string(acc.idNo) +
                                     " can not be posted. " + DlyRDStepText(step),
                                 step);
            if (rows == 0) continue;
            moved.push_back({acc.idNo, due, amount});
            ++posted.accounts;
            posted.dues += rows;
        }
        flush();
        ledger.release();
        for (const Moved& m : moved)
            db.execute("UPDATE DlyRD_Main SET Due_Date = ?, Due_Amt = ? WHERE DlyRD_IdNo = ?", dao::opt::FailOnError,
                       {m.due, m.amount, static_cast<int>(m.idNo)});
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
    std::optional<DlyRdPending> acc = data::readFirstRow(db, DlyRdPending::select() + " WHERE DlyRD_IdNo = ?",
                                                         {dao::Variant(static_cast<int>(idNo))}, DlyRdPending::rowMap());
    if (!acc || acc->startDate.isZero()) return {};
    acc->endDate = acc->endDate.dateOnly();
    dao::Date due = acc->startDate.dateOnly();
    dao::Currency amount;
    if (NextDlyRDDue(acc->schedule, due, amount) != DlyRDStep::Moved) return {};
    dao::Currency owed;
    dlyRdWalkDues(*acc, acc->schedule, upto.dateOnly(), due, amount, [&](dao::Date, dao::Currency a) { owed = owed + a; });
    return owed;
}

namespace {

// What the opening balance of a period starts from: the forced balance when
// there is one, else the account's start.
struct DlyRdOpeningBase {
    std::optional<dao::Date> forcedDate;
    dao::Currency forcedAmt;
    dao::Date start;

    static const dao::RowMap<DlyRdOpeningBase>& rowMap()
    {
        using B = DlyRdOpeningBase;
        static const dao::RowMap<B> map =
            dao::RowMap<B>().add("ForceOB_Date", &B::forcedDate).add("ForceOB_Amt", &B::forcedAmt).add("Start_Date", &B::start);
        return map;
    }
};

// The deposits and withdrawals of a stretch of days, and how many rows they are.
struct DlyRdMoved {
    dao::Currency deposits, withdrawals;
    std::int32_t rows = 0;

    static const dao::RowMap<DlyRdMoved>& rowMap()
    {
        using M = DlyRdMoved;
        static const dao::RowMap<M> map =
            dao::RowMap<M>().add("Depo_Amt", &M::deposits).add("Wdrl_Amt", &M::withdrawals).add("Cnt", &M::rows);
        return map;
    }
};

}  // namespace

DlyRDOpening GetDlyRDBalance(dao::Database& db, std::int32_t idNo, dao::Date from, dao::Date upto)
{
    dao::Recordset rs = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
    rs.setIndex("O_DLYRD_ID");
    rs.seek(dao::SeekOp::Equal, {dao::Variant(static_cast<int>(idNo))});
    if (rs.noMatch()) {
        rs.close();
        throw DlyRDError(idNo, DlyRDStepText(DlyRDStep::NoAccount), DlyRDStep::NoAccount);
    }
    DlyRdOpeningBase b;
    DlyRdOpeningBase::rowMap().read(rs, b);
    rs.close();

    const bool hasForced = b.forcedDate.has_value();
    const dao::Date forced = b.forcedDate.value_or(dao::Date());
    const dao::Currency forcedBal = b.forcedAmt;
    if (hasForced && from <= forced && forced <= upto) return {forced, forcedBal};

    DlyRDOpening out{from, dao::Currency()};
    dao::Date base;
    if (hasForced && forced < from) {
        base = forced;
        out.balance = forcedBal;
    } else if (hasForced) {
        base = b.start;
    }
    // Rows dated `from` itself open the ledger, they are not before it.
    const std::optional<DlyRdMoved> moved = data::readFirstRow(
        db,
        "SELECT Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Depo_Amt,"
        " Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Wdrl_Amt, Count(*) AS Cnt"
        " FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date >= ? AND Tran_Date < ?",
        {dao::Variant(DlyRDTranType::Deposit), dao::Variant(DlyRDTranType::Withdrawal),
         dao::Variant(static_cast<int>(idNo)), dao::Variant(base), dao::Variant(from)},
        DlyRdMoved::rowMap());
    if (moved && moved->rows > 0) out.balance = out.balance + moved->deposits - moved->withdrawals;
    return out;
}

DlyRDOpening GetDlyRDBalance(std::int32_t idNo, dao::Date from, dao::Date upto)
{
    return GetDlyRDBalance(kd::gdbPos, idNo, from, upto);
}

}  // namespace kd::schemes::dailyrd
