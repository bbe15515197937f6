#include <dailyrd/regular_deposits.h>

#include <dailyrd/postings.h>
#include <dailyrd/rules.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/tables.h>

#include <dao/clock.h>
#include <dao/sqlfunction.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kd::schemes::dailyrd {

namespace {

const char* rdlField(DlyRDDepoKey k)
{
    static constexpr std::array<const char*, 8> fields{"Indv_Sno",  "DlyRD_IdNo", "UserDef_AccNo", "Start_Date",
                                                       "Due_Date",  "Due_Amt",    "Depo_Recv",     "Tran_Date"};
    return fields.at(static_cast<std::size_t>(k));
}

// A row of the work table beside the posted row it stands for.
struct RdlEdited {
    std::int32_t idNo = 0;
    std::int32_t tranId = 0;
    dao::Date date, wasDate;
    dao::Currency amount, wasAmount;

    static const dao::RowMap<RdlEdited>& rowMap()
    {
        using E = RdlEdited;
        static const dao::RowMap<E> map = dao::RowMap<E>()
                                              .add("DlyRD_IdNo", &E::idNo)
                                              .add("Tran_Idno", &E::tranId)
                                              .add("Tran_Date", &E::date)
                                              .add("Tran_Amt", &E::amount)
                                              .add("Was_Date", &E::wasDate)
                                              .add("Was_Amt", &E::wasAmount);
        return map;
    }
};

// A line's receipt as the copy holds it: a line with no date or no amount is not received.
struct RdlStored {
    bool received = false;
    dao::Currency amount;
    dao::Date date;

    static RdlStored of(bool received, const std::optional<dao::Date>& tranDate, dao::Currency tranAmt)
    {
        if (!received || !tranDate || tranAmt <= dao::Currency()) return {};
        return {true, tranAmt, tranDate->dateOnly()};
    }
};

struct RdlMember {
    std::int32_t indvSno = 0;

    static const dao::RowMap<RdlMember>& rowMap()
    {
        static const dao::RowMap<RdlMember> map = dao::RowMap<RdlMember>().add("Indv_Sno", &RdlMember::indvSno);
        return map;
    }
};

// Numbers as a JSON array, for json_each: one statement for a list of lines.
std::string jsonIdList(const std::vector<std::int32_t>& ids)
{
    std::string out;
    out.reserve(ids.size() * 8 + 2);
    for (std::int32_t id : ids) {
        out += out.empty() ? "[" : ",";
        out += std::to_string(id);
    }
    return out.empty() ? "[]" : out + "]";
}

// The day of a date column, its hour cut: SQLite's own date() reads the ISO
// text the layer stores dates as, a good deal faster than the layer's
// DateValue, which is left for any other value.
std::string dayOf(const char* column)
{
    return std::string("Coalesce(date(") + column + "), DateValue(" + column + "))";
}

// A line that can be received as due: something due, on a day (the one
// parameter, a zero date, stands for no day).
constexpr const char* kDueOnADay = "(Due_Amt > 0 AND Due_Date IS NOT NULL AND Due_Date <> ?)";

long rowsIn(dao::Database& db, const std::string& table)
{
    dao::Recordset r = db.openRecordset("SELECT Count(*) FROM " + table, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    const long n = r.eof() ? 0 : r.field(0).value().toLong();
    r.close();
    return n;
}

// A row map's columns in its own order, so each row is built by appending.
std::vector<dao::RowValues> readRowValues(dao::Recordset& r)
{
    std::vector<dao::RowValues> out;
    std::vector<dao::Field> fields;
    for (int i = 0; i < r.fieldCount(); ++i) fields.push_back(r.field(i));
    std::vector<std::string> names;
    for (const dao::Field& f : fields) names.push_back(f.name());
    std::vector<std::size_t> sorted(fields.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(),
              [&](std::size_t a, std::size_t b) { return dao::ColumnNameLess()(names[a], names[b]); });
    for (; !r.eof(); r.moveNext()) {
        dao::RowValues row;
        for (std::size_t i : sorted) row.emplace_hint(row.end(), names[i], fields[i].value());
        // Read from the agency's rows the flag is a number; the copy's column makes it a Boolean.
        if (auto recv = row.find("Depo_Recv"); recv != row.end() && !recv->second.isNull())
            recv->second = dao::Variant(recv->second.toBool());
        out.push_back(std::move(row));
    }
    r.close();
    return out;
}

// An account's start date, by its number.
struct RdlStart {
    std::int32_t idNo = 0;
    dao::Date start;

    static const dao::RowMap<RdlStart>& rowMap()
    {
        static const dao::RowMap<RdlStart> map =
            dao::RowMap<RdlStart>().add("DlyRD_IdNo", &RdlStart::idNo).add("Start_Date", &RdlStart::start);
        return map;
    }
};

}  // namespace

void DlyRDDepositList::checkReceiptDates(const std::vector<DlyRDDepoChange>& changes) const
{
    const dao::Date today = dao::Date::today().dateOnly();
    std::vector<std::int32_t> accounts;
    for (const DlyRDDepoChange& c : changes) {
        if (!c.received) continue;
        if (c.tranDate.isZero()) throw DlyRDDepoRefusal(c.idNo, "Invalid Deposit Date");
        if (c.tranDate.dateOnly() > today) throw DlyRDDepoRefusal(c.idNo, kDlyRDRecdAhead);
        accounts.push_back(c.idNo);
    }
    if (accounts.empty()) return;
    // One read for them all: a day's posting at a large agency has tens of thousands.
    std::unordered_map<std::int32_t, dao::Date> starts;
    for (const RdlStart& a : data::readRows(db_,
                                            "SELECT DlyRD_IdNo, Start_Date FROM DlyRD_Main WHERE DlyRD_IdNo IN "
                                            "(SELECT value FROM json_each(?))",
                                            {jsonIdList(accounts)}, RdlStart::rowMap())) {
        // Two accounts under one number: the later start holds for both.
        auto [it, added] = starts.emplace(a.idNo, a.start);
        if (!added && it->second < a.start) it->second = a.start;
    }
    for (const DlyRDDepoChange& c : changes) {
        if (!c.received) continue;
        const auto it = starts.find(c.idNo);
        if (it != starts.end() && !it->second.isZero() && c.tranDate.dateOnly() < it->second.dateOnly())
            throw DlyRDDepoRefusal(c.idNo, kDlyRDRecdBeforeStart);
    }
}

DlyRDDepoRefusal::DlyRDDepoRefusal(std::int32_t idNo, const std::string& text)
    : std::runtime_error("A/c No " + DlyRDAccountNumber(idNo) + ": " + text), idNo_(idNo)
{
}

DlyRDDepositList::DlyRDDepositList(dao::Database db, std::int32_t agent) : db_(std::move(db)), agent_(agent) {}

DlyRDDepositList::~DlyRDDepositList() = default;

void DlyRDDepositList::openDate(std::optional<dao::Date> date)
{
    // Dues are made only for days that have come: a date ahead merely lists.
    if (date && date->dateOnly() <= dao::Date::today().dateOnly()) PostDlyRDDues(db_, *date);
    day_ = date ? std::optional<dao::Date>(date->dateOnly()) : std::nullopt;
    rebuild();
}

std::string DlyRDDepositList::sourceSql(std::vector<dao::Variant>& params, bool withHolder) const
{
    std::string sql = "SELECT M.DlyRD_IdNo AS DlyRD_IdNo, M.UserDef_AccNo AS UserDef_AccNo, T.Tran_Idno AS Tran_Idno, "
                      "M.Indv_Sno AS Indv_Sno, M.Start_Date AS Start_Date, T.Due_Date AS Due_Date, T.Due_Amt AS Due_Amt, "
                      "T.Tran_Date AS Tran_Date, T.Tran_Amt AS Tran_Amt, "
                      "CASE WHEN T.Tran_Amt > 0 THEN True ELSE False END AS Depo_Recv";
    if (withHolder) sql += ", C.Indv_NmPst AS " + std::string(kDlyRDDepoHolderName);
    sql += " FROM DlyRD_Tran AS T INNER JOIN DlyRD_Main AS M ON T.DlyRD_IdNo = M.DlyRD_IdNo";
    if (withHolder)
        sql += " LEFT JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS C ON C.Indv_Sno = M.Indv_Sno";
    sql += " WHERE T.Tran_Type = ?";
    params.emplace_back(static_cast<int>(DlyRDTranType::Deposit));
    if (agent_ > 0) {
        sql += " AND M.Agnt_Sno = ?";
        params.emplace_back(agent_);
    }
    // The day's rows alone: the list never shows another day while it has one.
    if (day_) {
        sql += " AND T.Due_Date >= ? AND T.Due_Date < ?";
        params.emplace_back(*day_);
        params.emplace_back(day_->addDays(1));
    }
    return sql;
}

std::string DlyRDDepositList::from(std::vector<dao::Variant>& params) const
{
    settle();
    return copied_ ? dao::bracketName(work_->name()) : "(" + sourceSql(params) + ")";
}

void DlyRDDepositList::rebuild()
{
    // The copy waits for the first line stored: a day at a large agency has
    // tens of thousands of lines, and a window only looked at needs none.
    if (copyTried_) db_.execute("DELETE FROM " + dao::bracketName(work_->name()), dao::opt::FailOnError);
    copyTried_ = false;
    copied_ = false;
    copyUnsure_ = false;
    pass_.reset();
    heldDay_ = day_;
}

void DlyRDDepositList::makeTable() const
{
    if (work_) return;
    // Only this list reads its copy, on its own handle: a copy in the
    // connection's memory is made, stored into and dropped without waiting on
    // the disk. Made with the first copy: a window only looked at needs none,
    // and making it costs the opening as much as reading its first page.
    work_ = std::make_unique<data::WorkTable>(db_, data::kDlyRDDepoWorkPrefix, data::tables::DlyRD_Temp(),
                                              data::WorkTableKept::Scratch);
    tableUnsure_ = db_.workspace().inTransaction();
}

void DlyRDDepositList::ensureCopy() const
{
    settle();
    if (copied_) return;
    makeTable();
    const std::string t = dao::bracketName(work_->name());
    std::vector<dao::Variant> p;
    const std::string sql = "INSERT INTO " + t +
                            " (DlyRD_IdNo, UserDef_AccNo, Tran_Idno, Indv_Sno, Start_Date, Due_Date, Due_Amt, Tran_Date, "
                            "Tran_Amt, Depo_Recv) " + sourceSql(p);
    long copiedRows = 0;
    copyTried_ = true;
    dao::inTransaction(db_.workspace(), [&] {
        db_.execute("DELETE FROM " + t, dao::opt::FailOnError);
        db_.execute(sql, dao::opt::FailOnError, p);
        copiedRows = db_.recordsAffected();
    });
    copyRows_ = copiedRows;
    copied_ = true;
    // Made inside a transaction of the caller's: it may yet be rolled back.
    copyUnsure_ = db_.workspace().inTransaction();
    pass_.reset();
}

void DlyRDDepositList::settle() const
{
    if (!copyUnsure_ || db_.workspace().inTransaction()) return;
    copyUnsure_ = false;
    long rows = -1;
    try {
        rows = rowsIn(db_, dao::bracketName(work_->name()));
    } catch (const dao::Error&) {
        if (!tableUnsure_) throw;
    }
    tableUnsure_ = false;
    if (rows < 0) {
        // The table itself was made in the caller's work and went with it: the next copy makes another.
        storeStmt_ = dao::Statement();
        work_.reset();
        copyTried_ = false;
        copied_ = false;
        pass_.reset();
        return;
    }
    // A copy rolled back with the caller's work leaves the table as it was
    // before: emptied when the day was opened.
    if (rows != copyRows_) {
        copied_ = false;
        pass_.reset();
    }
}

const std::string& DlyRDDepositList::tableName() const
{
    // Whoever reads the table itself gets the day's rows in it.
    ensureCopy();
    return work_->name();
}

std::string DlyRDDepositList::where(const DlyRDDepoFilter& f, std::vector<dao::Variant>& params,
                                    const std::string& in) const
{
    std::vector<std::string> parts;
    if (f.subscriber > 0) {
        parts.push_back(in + "Indv_Sno = ?");
        params.emplace_back(f.subscriber);
    } else if (f.family > 0) {
        std::vector<std::int32_t> members;
        for (const RdlMember& m : data::readRows(gdbAgent, "SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_Sno = ?",
                                                 {f.family}, RdlMember::rowMap()))
            members.push_back(m.indvSno);
        if (members.empty()) {
            parts.emplace_back(in + "Indv_Sno = 0");
        } else {
            std::string list = in + "Indv_Sno IN (";
            for (std::size_t i = 0; i < members.size(); ++i) {
                list += i ? ", ?" : "?";
                params.emplace_back(members[i]);
            }
            parts.push_back(list + ")");
        }
    }
    // The rows of one day hold nothing else: testing each of its lines for the day is wasted.
    if (f.dueDate && f.dueDate->dateOnly() != heldDay_) {
        // Whole days, whatever time a row carries.
        parts.emplace_back(in + "Due_Date >= ? AND " + in + "Due_Date < ?");
        params.emplace_back(f.dueDate->dateOnly());
        params.emplace_back(f.dueDate->dateOnly().addDays(1));
    }
    std::string w;
    for (const std::string& s : parts) w += (w.empty() ? " WHERE " : " AND ") + s;
    return w;
}

bool DlyRDDepositList::passFits(const DlyRDDepoFilter& f) const
{
    if (!pass_) return false;
    const bool dayFits = f.dueDate ? pass_->day && *pass_->day == f.dueDate->dateOnly() : !pass_->day;
    return dayFits && pass_->family == f.family && pass_->subscriber == f.subscriber;
}

const DlyRDDepositList::Pass& DlyRDDepositList::passOf(const DlyRDDepoFilter& f) const
{
    if (passFits(f)) return *pass_;
    std::vector<dao::Variant> p;
    // The numbers come back as one list: a row handed back a line costs more
    // than the line's read. A line without a whole number leaves no list,
    // and the lines are then read from the copy.
    std::string sql = "SELECT Count(*), Sum(W.Tran_Amt), kd_wholelist(W.Tran_Idno) FROM (" + sourceSql(p) + ") AS W";
    sql += where(f, p, "W.");
    Pass pass;
    pass.day = f.dueDate ? std::optional<dao::Date>(f.dueDate->dateOnly()) : std::nullopt;
    pass.family = f.family;
    pass.subscriber = f.subscriber;
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
    std::optional<std::vector<std::int64_t>> numbers;
    if (!r.eof()) {
        pass.tally.lines = r.field(0).value().toLong();
        pass.tally.total = data::curOf(r.field(1).value());
        numbers = dao::wholeListOf(r.field(2).value());
    }
    r.close();
    if (!numbers) pass.inOrder = pass.tally.lines == 0;
    pass.ids.reserve(static_cast<std::size_t>(pass.tally.lines));
    for (std::size_t i = 0; numbers && pass.inOrder && i < numbers->size(); ++i) {
        const std::int64_t id = (*numbers)[i];
        // A number past the lines' own kind is left to the copy.
        if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()) {
            pass.inOrder = false;
            break;
        }
        pass.ids.push_back(static_cast<std::int32_t>(id));
    }
    if (static_cast<long>(pass.ids.size()) != pass.tally.lines) pass.inOrder = false;
    // The due-date index gives a day's lines in their numbers' order as a rule: only a stray order is sorted.
    if (!std::is_sorted(pass.ids.begin(), pass.ids.end())) std::sort(pass.ids.begin(), pass.ids.end());
    // Lines sharing a number have no order of their own between them: the copy's sort decides.
    if (std::adjacent_find(pass.ids.begin(), pass.ids.end()) != pass.ids.end()) pass.inOrder = false;
    pass_ = std::move(pass);
    return *pass_;
}

std::vector<dao::RowValues> DlyRDDepositList::rows(const DlyRDDepoFilter& f, int first, int count) const
{
    settle();
    // Straight from the agency's rows while nothing is stored: the lines come
    // in their numbers' order, and only the page's are read whole.
    if (!copied_ && f.order.empty()) {
        const Pass& pass = passOf(f);
        if (pass.inOrder) {
            const std::size_t from = static_cast<std::size_t>(std::max(0, first));
            const std::size_t to = count < 0 ? pass.ids.size() : std::min(pass.ids.size(), from + static_cast<std::size_t>(count));
            if (from >= to) return {};
            std::vector<dao::Variant> p;
            std::string sql = sourceSql(p, true) + " AND T.Tran_Idno IN (SELECT value FROM json_each(?)) ORDER BY T.Tran_Idno";
            p.emplace_back(jsonIdList(std::vector<std::int32_t>(pass.ids.begin() + static_cast<std::ptrdiff_t>(from),
                                                                pass.ids.begin() + static_cast<std::ptrdiff_t>(to))));
            dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
            return readRowValues(r);
        }
    }
    // A sort of the user's (or lines the fast read cannot order) reads the copy.
    if (!copied_) ensureCopy();
    std::vector<dao::Variant> p;
    // The holders' names in the same read: a look-up a line costs more than the rest of the line.
    std::string sql = "SELECT W.*, C.Indv_NmPst AS " + std::string(kDlyRDDepoHolderName) + " FROM " +
                      dao::bracketName(work_->name()) + " AS W LEFT JOIN " + dao::bracketName(gdbAgent.name()) +
                      ".INDIVIDUAL AS C ON C.Indv_Sno = W.Indv_Sno" + where(f, p, "W.");
    std::string order;
    for (DlyRDDepoKey k : f.order)
        order += std::string(order.empty() ? "" : ", ") + "W." + rdlField(k) + (f.descending ? " DESC" : "");
    sql += " ORDER BY " + (order.empty() ? std::string("W.Tran_Idno") : order + ", W.Tran_Idno");
    if (count >= 0) {
        sql += " LIMIT ? OFFSET ?";
        p.emplace_back(count);
        p.emplace_back(std::max(0, first));
    }
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
    return readRowValues(r);
}

DlyRDDepoTally DlyRDDepositList::tally(const DlyRDDepoFilter& f) const
{
    settle();
    if (!copied_) return passOf(f).tally;
    std::vector<dao::Variant> p;
    const std::string sql = "SELECT Count(*), Sum(Tran_Amt) FROM " + dao::bracketName(work_->name()) + where(f, p);
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
    DlyRDDepoTally out;
    if (!r.eof()) {
        out.lines = r.field(0).value().toLong();
        out.total = data::curOf(r.field(1).value());
    }
    r.close();
    return out;
}

std::string DlyRDDepositList::sweepWhere(const DlyRDDepoFilter& f, bool received, std::vector<dao::Variant>& params) const
{
    std::string w = where(f, params);
    w += w.empty() ? " WHERE " : " AND ";
    const dao::Variant zero = dao::Date();
    const auto dated = [&](const char* c) {
        params.push_back(zero);
        return std::string("(") + c + " IS NOT NULL AND " + c + " <> ?)";
    };
    // Select All: nothing received yet, and something due on a day (a line's
    // check refuses any other: an extra deposit has neither).
    if (received) {
        params.push_back(zero);
        return w + "(Tran_Amt IS NULL OR Tran_Amt <= 0) AND " + kDueOnADay;
    }
    // Deselect All: a receipt of any kind, but not the opening deposit (its due on the account's first day).
    w += "NOT (" + dated("Start_Date") + " AND " + dated("Due_Date") + " AND " + dayOf("Start_Date") + " = " +
         dayOf("Due_Date") + ")";
    return w + " AND (Depo_Recv <> 0 OR (Tran_Amt IS NOT NULL AND Tran_Amt <> 0) OR " + dated("Tran_Date") + ")";
}

DlyRDDepoSweep DlyRDDepositList::sweepOf(const DlyRDDepoFilter& f, bool received) const
{
    std::vector<dao::Variant> p;
    std::string sql = "SELECT Count(*) FROM ";
    sql += from(p);
    sql += sweepWhere(f, received, p);
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
    DlyRDDepoSweep out;
    if (!r.eof()) out.lines = r.field(0).value().toLong();
    r.close();
    return out;
}

void DlyRDDepositList::storeSweep(const DlyRDDepoFilter& f, bool received)
{
    ensureCopy();
    std::vector<dao::Variant> p;
    const std::string w = sweepWhere(f, received, p);
    storeWhere(w, p, received);
}

dao::Currency DlyRDDepositList::total(const DlyRDDepoFilter& f) const { return tally(f).total; }

void DlyRDDepositList::store(std::int32_t tranId, bool received, std::optional<dao::Date> tranDate,
                             dao::Currency tranAmt)
{
    ensureCopy();
    // Prepared once: Select All stores every line of the day through it.
    if (!storeStmt_)
        storeStmt_ = db_.prepare("UPDATE " + dao::bracketName(work_->name()) +
                                 " SET Depo_Recv = ?, Tran_Amt = ?, Tran_Date = ? WHERE Tran_Idno = ?");
    const RdlStored v = RdlStored::of(received, tranDate, tranAmt);
    storeStmt_.run({v.received, v.amount, v.date, tranId});
}

void DlyRDDepositList::storeAll(const std::vector<std::int32_t>& tranIds, bool received)
{
    if (tranIds.empty()) return;
    ensureCopy();
    storeWhere(" WHERE Tran_Idno IN (SELECT value FROM json_each(?))", {jsonIdList(tranIds)}, received);
}

void DlyRDDepositList::storeWhere(const std::string& w, const std::vector<dao::Variant>& params, bool received)
{
    // One statement for them all: Select All at a large agency stores tens of
    // thousands of lines, and a statement a line cost it a second.
    const RdlStored none;
    const std::string t = dao::bracketName(work_->name());
    std::vector<dao::Variant> p;
    std::string sql;
    if (!received) {
        sql = "UPDATE " + t + " SET Depo_Recv = ?, Tran_Amt = ?, Tran_Date = ?" + w;
        p = {none.received, none.amount, none.date};
    } else {
        // Received as due; as store() has it, no due day or nothing due is not
        // received. The day is cut from its hour once a line, not in each test.
        const std::string due = kDueOnADay;
        sql = "UPDATE " + t + " SET Depo_Recv = CASE WHEN " + due + " THEN ? ELSE ? END, Tran_Amt = CASE WHEN " + due +
              " THEN Due_Amt ELSE ? END, Tran_Date = CASE WHEN " + due + " THEN " + dayOf("Due_Date") + " ELSE ? END" + w;
        p = {none.date, true, none.received, none.date, none.amount, none.date, none.date};
    }
    p.insert(p.end(), params.begin(), params.end());
    dao::inTransaction(db_.workspace(), [&] { db_.execute(sql, dao::opt::FailOnError, p); });
}

std::vector<DlyRDDepoChange> DlyRDDepositList::changes() const
{
    std::vector<DlyRDDepoChange> out;
    settle();
    // Nothing stored yet: the lines are the posted rows themselves.
    if (!copied_) return out;
    // The work table beside the posted rows: only what the user changed is posted.
    const std::vector<RdlEdited> rows = data::readRows(
        db_,
        "SELECT W.DlyRD_IdNo, W.Tran_Idno, W.Tran_Date, W.Tran_Amt, T.Tran_Date AS Was_Date, T.Tran_Amt AS Was_Amt "
        "FROM " + dao::bracketName(work_->name()) + " AS W INNER JOIN DlyRD_Tran AS T ON W.Tran_Idno = T.Tran_Idno ORDER BY W.Tran_Idno",
        {}, RdlEdited::rowMap());
    for (const RdlEdited& r : rows) {
        const bool received = r.amount > dao::Currency();
        if (received ? r.amount == r.wasAmount && r.date.dateOnly() == r.wasDate.dateOnly()
                     : r.wasAmount <= dao::Currency())
            continue;
        out.push_back({r.idNo, r.tranId, received, r.date, r.amount});
    }
    return out;
}

void DlyRDDepositList::post(const std::vector<DlyRDDepoChange>& changes)
{
    // What was read of the agency's rows is read again after.
    pass_.reset();
    checkReceiptDates(changes);
    std::int32_t at = 0;
    try {
        dao::inTransaction(db_.workspace(), [&] {
            // The accounts and rows read ahead, and each balance written once.
            DlyRDPostingBatch batch(db_, DlyRDPostingBatch::Balances::AtFinish);
            std::vector<std::int32_t> accounts, rows;
            accounts.reserve(changes.size());
            rows.reserve(changes.size());
            for (const DlyRDDepoChange& c : changes) {
                accounts.push_back(c.idNo);
                rows.push_back(c.tranId);
            }
            batch.prefetch(accounts, rows);
            for (const DlyRDDepoChange& c : changes) {
                at = c.idNo;
                if (!c.received) {
                    batch.depoUndo(c.idNo, c.tranId);
                    continue;
                }
                if (c.tranAmt <= dao::Currency()) throw DlyRDDepoRefusal(c.idNo, "Invalid Deposit Amount");
                batch.depoApply(c.idNo, c.tranId, c.tranDate, c.tranAmt, kDlyRDRegularRemark);
            }
            batch.finish();
        });
    } catch (const DlyRDDepoRefusal&) {
        throw;
    } catch (const data::AccountWriteRefused& e) {
        throw DlyRDDepoRefusal(at, e.what());
    } catch (const dao::Error& e) {
        throw DlyRDDepoRefusal(at, e.description());
    } catch (const DlyRDError& e) {
        throw DlyRDDepoRefusal(at, e.what());
    }
}

}  // namespace kd::schemes::dailyrd
