/*
 * Takes an account from the filled-in form to its stored row in DlyRD_Main, and keeps that row in
 * step with the dues in DlyRD_Tran. The period and month-day checks give a verdict on one box at a
 * time, and their Apply partners carry it out on the form entry. CheckDlyRDEntry then judges the
 * whole entry without writing, and SaveDlyRDAccount stores it, builds the dues and writes the next
 * due back over the row. Both turn the form into an account through DlyRDAccountFromEntry, so the
 * schedule tested is the schedule saved.
 */
#include <dailyrd/account.h>

#include <kd/data/account_entry.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/error.h>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

namespace {

// The account form's day boxes hold at most two digits; a blank box is 0.
int dayOr0(const std::optional<std::uint8_t>& day) { return day ? *day : 0; }

// Shared by the column map and CheckDlyRDEntry, so the form refuses a longer number before the
// column's own limit is met.
constexpr std::size_t kUserIdChars = 20;

long countOf(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    return data::longOf(data::firstValue(db, sql, params));
}

// The next due the chain reached, written back over the account's own.
struct DlyRDNextDue {
    dao::Date date;
    dao::Currency amount;

    static const dao::RowMap<DlyRDNextDue>& rowMap()
    {
        static const dao::RowMap<DlyRDNextDue> map = dao::RowMap<DlyRDNextDue>()
                                                         .add("Due_Date", &DlyRDNextDue::date)
                                                         .add("Due_Amt", &DlyRDNextDue::amount);
        return map;
    }
};

// Periods count from 1, so n must be at least 2: for 3 the text names Period-3 and Period-2.
std::string periodOrderText(int n)
{
    return "From Date of Period-" + std::to_string(n) + " Must Be After the Upto Date of Period-" +
           std::to_string(n - 1);
}

// Indexed by box number less 2: box 2 takes the first text, and box 1 has none because nothing
// comes before it.
const char* const kDayOrderTexts[3] = {"Day of II deposit must be Later than I Deposit",
                                       "Day of III deposit must be Later than II Deposit",
                                       "Day of IV deposit must be Later than III Deposit"};
const char* const kFromAfterUpto = "Date From Can not be later than Date Upto";

}  // namespace

// A From day alone does not make a period present, since ApplyPeriodCheck fills that day in by
// itself.
bool DlyRDPeriodEntry::present() const { return amount > dao::Currency() || (from && upto); }
// Stricter than present(): days 1 to 10 with a zero amount are present but not complete.
bool DlyRDPeriodEntry::complete() const { return amount > dao::Currency() && from && upto; }

// One map serves reading and writing, so a column added here takes part in both. It is built once,
// on the first call.
const dao::RowMap<DlyRDAccount>& DlyRDAccountColumns()
{
    static const dao::RowMap<DlyRDAccount> map = [] {
        using M = dao::RowMap<DlyRDAccount>;
        M m;
        m.add("Agnt_Sno", &DlyRDAccount::agntSno)
            .add("DlyRD_IdNo", &DlyRDAccount::idNo)
            .add("UserDef_AccNo", &DlyRDAccount::userDefAccNo,
                 {.flags = dao::col::Trim, .maxChars = static_cast<int>(kUserIdChars)})
            .add("Indv_Sno", &DlyRDAccount::indvSno)
            .add("Start_Date", &DlyRDAccount::startDate)
            .add("End_Date", &DlyRDAccount::endDate);
        // The schedule's own columns, as the due rule reads them.
        for (const auto& c : DlyRDScheduleColumns().columns()) {
            // The schedule's columns work on a schedule, not an account, so each is wrapped to
            // reach through a.schedule. The wrappers hold their own copy of the function, and a
            // column lacking a reader or a value function still lacks it here.
            M::Column col;
            col.name = c.name;
            if (c.read) col.read = [read = c.read](DlyRDAccount& a, const dao::Variant& v) { read(a.schedule, v); };
            if (c.value) col.value = [value = c.value](const DlyRDAccount& a) { return value(a.schedule); };
            col.written = c.written;
            m.add(std::move(col));
        }
        m.add("Due_Date", &DlyRDAccount::dueDate)
            .add("Due_Amt", &DlyRDAccount::dueAmt)
            .add("Acnt_Bal", &DlyRDAccount::acntBal)
            .add("ForceOB_Date", &DlyRDAccount::forceOBDate)
            .add("ForceOB_Amt", &DlyRDAccount::forceOBAmt);
        return m;
    }();
    return map;
}

namespace {

// The account table on its id index, standing on `idNo` (noMatch when absent).
dao::Recordset seekAccount(dao::Database& db, std::int32_t idNo)
{
    // Seeking needs a table-type recordset with its index already chosen, so these steps keep this
    // order. The caller closes what is returned.
    dao::Recordset rs = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
    rs.setIndex("O_DLYRD_ID");
    rs.seek(dao::SeekOp::Equal, {dao::Variant(static_cast<int>(idNo))});
    return rs;
}

}  // namespace

std::optional<DlyRDAccount> ReadDlyRDAccount(dao::Database& db, std::int32_t idNo)
{
    dao::Recordset rs = seekAccount(db, idNo);
    std::optional<DlyRDAccount> out;
    if (!rs.noMatch()) {
        DlyRDAccount a;
        DlyRDAccountColumns().read(rs, a);
        out = a;
    }
    rs.close();
    return out;
}

// A highest id of 41 gives 42. The number is not reserved, so both callers here ask for it inside
// the transaction that inserts the row.
std::int32_t NextDlyRDAccountId(dao::Database& db)
{
    const std::int32_t top = data::longOf(data::firstValue(db, "SELECT Max(DlyRD_IdNo) FROM DlyRD_Main"));
    return top <= 0 ? 1 : top + 1;
}

// Unpaid dues have a zero amount and do not count, so an account with dues posted but no money
// received can still have its schedule replaced.
bool DlyRDAccountHasDeposits(dao::Database& db, std::int32_t idNo)
{
    return countOf(db, "SELECT Count(*) FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Amt > 0",
                   {dao::Variant(static_cast<int>(idNo))}) > 0;
}

// Works on period n, counted from 1. An incomplete period comes back neither valid nor with a
// message, which lets callers tell unfinished from wrong. With period 1 running from 1 to 10, a
// period 2 starting on the 10th is refused and one starting on the 11th passes.
PeriodCheck ValidatePeriod(const DlyRDEntry& entry, int n)
{
    PeriodCheck out;
    const DlyRDPeriodEntry& p = entry.periods.at(static_cast<std::size_t>(n - 1));
    if (!p.complete()) return out;
    if (*p.upto < *p.from) {
        out.message = kFromAfterUpto;
    } else if (n > 1 && *p.from <= dayOr0(entry.periods[static_cast<std::size_t>(n - 2)].upto)) {
        out.message = periodOrderText(n);
    } else {
        out.valid = true;
    }
    // A period ending on the 31st leaves no room for another.
    out.openNext = out.valid && *p.upto < 31;
    return out;
}

// Must be given the check just made for the same n: openNext is what guarantees that the Upto day
// read below is filled in.
void ApplyPeriodCheck(DlyRDEntry& entry, int n, const PeriodCheck& check)
{
    if (n >= 4) return;
    if (!check.openNext) {
        // Index n is period n + 1, so period n keeps what was typed and the ones after it are
        // emptied.
        for (std::size_t k = static_cast<std::size_t>(n); k < entry.periods.size(); ++k) entry.periods[k] = {};
        return;
    }
    DlyRDPeriodEntry& next = entry.periods[static_cast<std::size_t>(n)];
    // A From day already typed is left alone. Otherwise an Upto of 10 proposes 11, and as openNext
    // needs an Upto below 31 the proposal never passes 31.
    if (!next.from) next.from = static_cast<std::uint8_t>(*entry.periods[static_cast<std::size_t>(n - 1)].upto + 1);
}

// Judges box k, counted from 1, against the box just before it. After a 5, another 5 draws the
// order text and keeps the next box shut, while a 12 opens it.
MonthDayCheck CheckMonthDay(const DlyRDEntry& entry, int k)
{
    MonthDayCheck out;
    const std::optional<std::uint8_t>& day = entry.monthDays.at(static_cast<std::size_t>(k - 1));
    if (k == 1) {
        out.openNext = day && *day != 31;
        return out;
    }
    // A blank box before counts as 0, so a day from 1 up is later than it.
    const int before = dayOr0(entry.monthDays[static_cast<std::size_t>(k - 2)]);
    const bool later = day && *day > before;
    if (day && !later) out.message = kDayOrderTexts[k - 2];
    if (k == 4) {
        // The last box has no later box to shut, so a day out of order is marked to be blanked
        // itself.
        out.blankSelf = day && !later;
        return out;
    }
    out.openNext = later && *day != 31;
    return out;
}

void ApplyMonthDayCheck(DlyRDEntry& entry, int k, const MonthDayCheck& check)
{
    if (check.blankSelf) entry.monthDays.at(static_cast<std::size_t>(k - 1)).reset();
    // Index k is box k + 1: the later boxes are emptied, while box k stays unless blankSelf
    // cleared it above.
    if (!check.openNext)
        for (std::size_t i = static_cast<std::size_t>(k); i < entry.monthDays.size(); ++i) entry.monthDays[i].reset();
}

// Missing dates become the default date. The next due is not set here, because only building the
// dues can tell it.
DlyRDAccount DlyRDAccountFromEntry(const DlyRDEntry& entry)
{
    DlyRDAccount a;
    a.agntSno = entry.agntSno;
    a.idNo = entry.idNo;
    a.userDefAccNo = entry.userDefAccNo;
    a.indvSno = entry.indvSno;
    a.startDate = entry.startDate.value_or(dao::Date());
    a.endDate = entry.endDate.value_or(dao::Date());
    a.schedule.depoDur = entry.depoDur;
    // A periodic account's amounts are its periods'.
    a.schedule.initAmt = entry.depoDur == DepoFreq::Periodic ? dao::Currency() : entry.initAmt;
    // Only the chosen frequency's boxes are copied. Days left on the form from another choice stay
    // out of the stored schedule.
    switch (entry.depoDur) {
    case DepoFreq::Weekly:
        a.schedule.weekdays = entry.weekdays;
        break;
    case DepoFreq::Monthly:
        for (std::size_t i = 0; i < 4; ++i) a.schedule.monthDays[i] = static_cast<std::uint8_t>(dayOr0(entry.monthDays[i]));
        break;
    case DepoFreq::Periodic:
        for (int n = 1; n <= 4; ++n) {
            const DlyRDPeriodEntry& p = entry.periods[static_cast<std::size_t>(n - 1)];
            // Period 1 goes in as typed, 2 and 3 only when they pass their check, and 4 as soon as
            // it is present. A period left out keeps its default value and does not move the
            // others up.
            const bool kept = n == 1 || (n == 4 ? p.present() : ValidatePeriod(entry, n).valid);
            if (!kept) continue;
            a.schedule.periods[static_cast<std::size_t>(n - 1)] =
                DlyRDPeriod{static_cast<std::uint8_t>(dayOr0(p.from)), static_cast<std::uint8_t>(dayOr0(p.upto)),
                            p.amount};
        }
        break;
    default:
        break;
    }
    // The balance starts out equal to the opening amount. When the opening is locked these three
    // fields stay at their defaults, and SaveDlyRDAccount puts the stored values back.
    if (entry.openingEditable) {
        a.acntBal = entry.openingBal;
        a.forceOBAmt = entry.openingBal;
        a.forceOBDate = entry.forcedOBDate.value_or(dao::Date());
    }
    return a;
}

// Stops at the first refusal, so the order of the tests decides which message the user sees. ok is
// set only on the last step, after the trial run of the schedule.
EntryCheck CheckDlyRDEntry(dao::Database& db, const DlyRDEntry& entry)
{
    EntryCheck out;
    // An empty message adds nothing to the list but still ends the check as refused.
    auto fail = [&](std::string message) {
        if (!message.empty()) out.messages.push_back(std::move(message));
        return out;
    };
    if (entry.indvSno == 0) return fail("Invalid Subscriber");
    if (entry.depoDur != DepoFreq::Periodic && entry.initAmt <= dao::Currency())
        return fail("Invalid Regular Installment Amount");
    if (!entry.startDate) return fail("Invalid Start Date");
    // A schedule its deposits fixed keeps its start.
    if (entry.openingEditable && data::StartsAfterToday(*entry.startDate)) return fail(data::kStartDateAhead);
    if (entry.openingEditable && !entry.forcedOBDate) return fail("Invalid A/c OB Forced Date");
    if (entry.userDefAccNo.size() > kUserIdChars) return fail("ID(User Defined) can not be longer than 20 characters");
    if (entry.endDate) {
        // The end must fall after the start; an account ending on its start day is refused.
        if (*entry.startDate >= *entry.endDate) return fail("Invalid End Date");
        // Goes by the day money moved, not the day it was due, and a transaction on the end date
        // itself is allowed.
        if (countOf(db, "SELECT Count(*) FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date > ?",
                    {dao::Variant(static_cast<int>(entry.idNo)), dao::Variant(*entry.endDate)}) > 0)
            return fail("Invalid End Date!! Transactions available for later dates");
    }
    // Relies on the DepoFreq values running in order from Daily to Periodic.
    if (entry.depoDur < DepoFreq::Daily || entry.depoDur > DepoFreq::Periodic) return fail("Invalid Deposit Duration");
    if (entry.depoDur == DepoFreq::Weekly) {
        bool any = false;
        for (bool w : entry.weekdays) any = any || w;
        if (!any) return fail("Select Weekday(s) for deposit");
    }
    if (entry.depoDur == DepoFreq::Monthly) {
        if (!entry.monthDays[0]) return fail("Select Monthday(s) for Deposit");
        for (const auto& day : entry.monthDays)
            if (day && !IsDlyRDDayOfMonth(*day)) return fail(kDlyRDMonthDayRefusal);
    }
    if (entry.depoDur == DepoFreq::Periodic) {
        // A 0 or a day past the 31st would be stored as typed.
        for (const DlyRDPeriodEntry& p : entry.periods) {
            if (p.from && !IsDlyRDDayOfMonth(*p.from)) return fail(kDlyRDFromDayRefusal);
            if (p.upto && !IsDlyRDDayOfMonth(*p.upto)) return fail(kDlyRDUptoDayRefusal);
        }
        // The first period must be complete and in order. If its days are wrong, the user gets
        // that message as well as the general one.
        const PeriodCheck first = ValidatePeriod(entry, 1);
        if (!first.valid) {
            if (!first.message.empty()) out.messages.push_back(first.message);
            return fail("Periodic Information is required!!");
        }
        for (int n = 2; n <= 3; ++n) {
            if (!entry.periods[static_cast<std::size_t>(n - 1)].present()) continue;
            const PeriodCheck c = ValidatePeriod(entry, n);
            // An incomplete period ends the save without a message of its own.
            if (!c.valid) return fail(c.message);
        }
        // Checked apart from ValidatePeriod because the fourth period is kept when merely present.
        // Blank days count as 0, so an amount without days fails on the order test: 0 is not after
        // even a blank Upto.
        const DlyRDPeriodEntry& p4 = entry.periods[3];
        if (p4.present()) {
            if (dayOr0(p4.upto) < dayOr0(p4.from)) return fail(kFromAfterUpto);
            if (dayOr0(p4.from) <= dayOr0(entry.periods[2].upto)) return fail(periodOrderText(4));
        }
    }
    // Whatever the boxes allowed, the schedule saved must lead from one due
    // to the next (periods entered out of turn would not).
    dao::Date due = *entry.startDate;
    dao::Currency amount;
    // A trial step from the start date. The due and amount it gives are dropped; only the outcome
    // matters.
    const DlyRDStep step = NextDlyRDDue(DlyRDAccountFromEntry(entry).schedule, due, amount);
    if (step != DlyRDStep::Moved) return fail(DlyRDStepText(step));
    out.ok = true;
    return out;
}

// Opens an account without building dues. The opening amount goes in both as the forced balance
// and as the current balance, and the new id is returned.
std::int32_t CreateDlyRDAdHocAccount(dao::Database& db, std::int32_t agntSno, std::int32_t indvSno,
                                     dao::Date startDate, const std::string& userDefAccNo, dao::Date obDate,
                                     dao::Currency obAmt)
{
    std::int32_t id = 0;
    dao::inTransaction(db.workspace(), [&] {
        id = NextDlyRDAccountId(db);
        // No end date and no schedule: those fields stay Null.
        db.execute("INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno, Depo_Dur, Start_Date, UserDef_AccNo, "
                   "Init_Amt, Acnt_Bal, ForceOB_Amt, ForceOB_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {agntSno, id, indvSno, static_cast<int>(DepoFreq::NoSchedule), startDate.dateOnly(),
                    userDefAccNo, dao::Currency(), obAmt, obAmt, obDate.dateOnly()});
    });
    return id;
}

// Returns the id stored, which for a new account can differ from the one on the form. The row, its
// dues and its next due are written in one transaction, so a throw at a late step does not leave
// an account with half its dues.
std::int32_t SaveDlyRDAccount(dao::Database& db, const DlyRDEntry& entry)
{
    std::int32_t written = 0;
    dao::inTransaction(db.workspace(), [&] {
        DlyRDAccount a = DlyRDAccountFromEntry(entry);
        const auto& columns = DlyRDAccountColumns();
        if (entry.adding) {
            // The id shown may have been taken by another workstation since.
            a.idNo = entry.idNo;
            // The id shown is kept if it is positive and still free; otherwise the next number is
            // taken.
            if (a.idNo <= 0 || ReadDlyRDAccount(db, a.idNo)) a.idNo = NextDlyRDAccountId(db);
            dao::Recordset rs = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
            rs.addNew();
            columns.write(a, rs);
            rs.update();
            rs.close();
        } else {
            const std::optional<DlyRDAccount> old = ReadDlyRDAccount(db, entry.idNo);
            if (!old)
                throw DlyRDError(entry.idNo, DlyRDStepText(DlyRDStep::NoAccount), DlyRDStep::NoAccount);
            if (DlyRDAccountHasDeposits(db, entry.idNo)) {
                // Received deposits fix the schedule and its dues; only who
                // holds the account, its own number and its end may change.
                DlyRDAccount kept = *old;
                kept.indvSno = a.indvSno;
                kept.userDefAccNo = a.userDefAccNo;
                kept.endDate = a.endDate;
                dao::Recordset rs = seekAccount(db, entry.idNo);
                rs.edit();
                columns.write(kept, rs);
                rs.update();
                rs.close();
                // Leaves only the transaction's work, skipping the dues below: the existing chain
                // and next due stand.
                written = old->idNo;
                return;
            }
            // Agent and id come from the stored row, whatever the form holds.
            a.agntSno = old->agntSno;
            a.idNo = old->idNo;
            // Without this, the defaults left by DlyRDAccountFromEntry would overwrite the stored
            // balance and forced opening.
            if (!entry.openingEditable) {
                a.acntBal = old->acntBal;
                a.forceOBDate = old->forceOBDate;
                a.forceOBAmt = old->forceOBAmt;
            }
            dao::Recordset rs = seekAccount(db, a.idNo);
            rs.edit();
            columns.write(a, rs);
            rs.update();
            rs.close();
            // Dues posted under the schedule replaced are not owed any more;
            // the chain starts again from the start date.
            db.execute("DELETE FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Type = 1 AND Tran_Amt = 0", dao::opt::None,
                       {dao::Variant(static_cast<int>(a.idNo))});
        }
        // Whatever the form checked: dues would be posted for days not yet come.
        if (data::StartsAfterToday(a.startDate)) throw data::AccountWriteRefused(data::kStartDateAhead);
        dao::Date due = a.startDate;
        dao::Currency amount;
        // Gets the account's id rather than its data, so the row must be written first. It starts
        // from the start date and leaves the next due in due and amount.
        const DlyRDStep step = BuildDlyRDDues(db, a.idNo, due, amount);
        if (step != DlyRDStep::Moved) throw DlyRDError(a.idNo, DlyRDStepText(step), step);
        dao::Recordset rs = seekAccount(db, a.idNo);
        rs.edit();
        // This map has just the two due columns, so the rest of the row stays as written above.
        DlyRDNextDue::rowMap().write({due, amount}, rs);
        rs.update();
        rs.close();
        written = a.idNo;
    });
    return written;
}

// Returns false, with nothing deleted, when there is no such account. Otherwise the transactions
// go first and the account after them, both or neither.
bool DeleteDlyRDAccount(dao::Database& db, std::int32_t idNo)
{
    bool found = false;
    dao::inTransaction(db.workspace(), [&] {
        const dao::Variant id(static_cast<int>(idNo));
        found = countOf(db, "SELECT Count(*) FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}) > 0;
        if (!found) return;
        db.execute("DELETE FROM DlyRD_Tran WHERE DlyRD_IdNo = ?", dao::opt::FailOnError, {id});
        db.execute("DELETE FROM DlyRD_Main WHERE DlyRD_IdNo = ?", dao::opt::FailOnError, {id});
    });
    return found;
}

}  // namespace kd::schemes::dailyrd
