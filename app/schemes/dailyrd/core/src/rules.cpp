/*
 * Works out when an account's next deposit falls due and how much it is, from the schedule held in
 * its DlyRD_Main row. NextDlyRDDue is the step itself: it overwrites the due it is given with the
 * following one, so a caller can loop on it while it returns Moved. BuildDlyRDDues puts the
 * database read in front of one such step. The column map that fills a schedule is handed out too,
 * so a query over whole accounts can read the schedules along. A schedule that cannot move gives
 * its reason and leaves date and amount untouched.
 */
#include <dailyrd/rules.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <sorvik/libremote.h>

#include <dao/rowmap.h>

namespace kd::schemes::dailyrd {

namespace {

// Month steps as the common library takes them (the same day next month, or
// that month's last day).
dao::Date dlyRdNextMonth(dao::Date d)
{
    // Function-local, so it is set up on the first call and reused by later ones.
    static sorvik::LibRemote lib;
    return lib.NextMonth(d);
}

// Numbers the months in one unbroken run, so a comparison holds across the year's end: December
// 2024 is 24300, January 2025 is 24301.
int dlyRdMonthIndex(dao::Date d) { return d.year() * 12 + d.month(); }

// Day `day` of `base`'s month; a day the month lacks gives its last day.
dao::Date dlyRdDayInMonth(dao::Date base, int day)
{
    // serial() carries a day past the month's end into the next month: day 31 of April 2024 builds
    // 1 May. The higher month index shows it, and day 0 of May then gives 30 April.
    const dao::Date built = dao::Date::serial(base.year(), base.month(), day);
    if (dlyRdMonthIndex(built) > dlyRdMonthIndex(base)) return dao::Date::serial(base.year(), base.month() + 1, 0);
    return built;
}

// Periods as the account form keeps them: period 1 set, each used period
// starting no later than it ends and after the used one before it ends.
bool dlyRdPeriodsInOrder(const std::array<DlyRDPeriod, 4>& periods)
{
    if (!periods[0].used() || periods[0].from == 0) return false;
    int lastUpto = 0;
    for (const DlyRDPeriod& p : periods) {
        if (!p.used()) continue;
        // A shared day is refused: 1 to 10 followed by 10 to 20 fails, 11 to 20 passes. Skipped
        // periods leave lastUpto alone, so period 4 is held against period 2 when period 3 is
        // unused.
        if (p.from > p.upto || p.from <= lastUpto) return false;
        lastUpto = p.upto;
    }
    return true;
}

// Places the day of the month among the periods. With 1 to 10 at 50 and 15 to 20 at 100, the 9th
// moves to the 10th at 50, the 10th jumps the gap to the 15th at 100, and the 20th goes to the 1st
// of the next month at 50.
DlyRDStep dlyRdPeriodicStep(const DlyRDSchedule& s, dao::Date& date, dao::Currency& amount)
{
    if (!dlyRdPeriodsInOrder(s.periods)) return DlyRDStep::PeriodsOutOfOrder;
    const int n = date.day();
    const auto& p = s.periods;
    // The first day of the next month's schedule.
    auto nextMonthStart = [&] {
        date = dlyRdDayInMonth(dlyRdNextMonth(date), p[0].from);
        amount = p[0].amount;
        return DlyRDStep::Moved;
    };
    int prevUpto = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const int from = p[k].from;
        const int upto = p[k].upto;
        if (prevUpto <= n && n < from) {
            // The clipped day can be the date already reached: for a period from the 31st, 30
            // April gives 30 April again.
            const dao::Date due = dlyRdDayInMonth(date, from);
            // A period that starts past this month's end has its one due on
            // the month's last day; from that due the schedule goes on with
            // the next month.
            if (due <= date) return nextMonthStart();
            date = due;
            amount = p[k].amount;
            return DlyRDStep::Moved;
        }
        if (from <= n && n < upto) {
            date = date.addDays(1);
            amount = p[k].amount;
            return DlyRDStep::Moved;
        }
        prevUpto = upto;
    }
    // Past the last period's last day (an unused period 4 counts as day 0).
    return nextMonthStart();
}

}  // namespace

// Moved gives an empty text; the others are whole sentences, as PostDlyRDDues appends them to its
// own message.
std::string DlyRDStepText(DlyRDStep step)
{
    switch (step) {
    case DlyRDStep::Moved:
        return {};
    case DlyRDStep::NoAccount:
        return "Daily Collection account not found.";
    case DlyRDStep::NoSchedule:
        return "The account has no valid Deposit Duration.";
    case DlyRDStep::NoMonthDay:
        return "The account has no Monthday for Deposit.";
    case DlyRDStep::PeriodsOutOfOrder:
        return "The periods of the account are not in order.";
    }
    return {};
}

DlyRDStep NextDlyRDDue(const DlyRDSchedule& s, dao::Date& date, dao::Currency& amount)
{
    switch (s.depoDur) {
    case DepoFreq::Daily:
        date = date.addDays(1);
        amount = s.initAmt;
        return DlyRDStep::Moved;
    case DepoFreq::Alternate:
        date = date.addDays(2);
        amount = s.initAmt;
        return DlyRDStep::Moved;
    case DepoFreq::Weekly: {
        // Seven days stands when none of the next six weekdays is flagged, which covers a schedule
        // with the current weekday alone: Wednesday 6 March 2024 goes to 13 March.
        int step = 7;
        for (int k = 1; k <= 6; ++k) {
            if (s.weekdays[static_cast<std::size_t>(date.addDays(k).weekday() - 1)]) {
                step = k;
                break;
            }
        }
        date = date.addDays(step);
        amount = s.initAmt;
        return DlyRDStep::Moved;
    }
    case DepoFreq::Monthly: {
        // Without a first day the step could stand still: from 31 January it would build day 0 of
        // February, which is 31 January again, and a loop over the dues would not end.
        if (s.monthDays[0] == 0) return DlyRDStep::NoMonthDay;
        const int n = date.day();
        dao::Date base = date;
        int day = 0;
        // Takes the first day later than today's, so the days must be stored in ascending order. A
        // blank day is 0 and is passed over.
        for (std::uint8_t m : s.monthDays) {
            if (m > n) {
                day = m;
                break;
            }
        }
        if (day == 0) {
            base = dlyRdNextMonth(date);
            day = s.monthDays[0];
        }
        // Monthly dues roll over: day 31 of April is 1 May.
        date = dao::Date::serial(base.year(), base.month(), day);
        amount = s.initAmt;
        return DlyRDStep::Moved;
    }
    case DepoFreq::Periodic:
        return dlyRdPeriodicStep(s, date, amount);
    default:
        return DlyRDStep::NoSchedule;
    }
}

namespace {

// Built once, on first use. The column lambdas capture the index by value because the map outlives
// the loops that fill it.
const dao::RowMap<DlyRDSchedule>& dlyRdScheduleMap()
{
    static const dao::RowMap<DlyRDSchedule> map = [] {
        using M = dao::RowMap<DlyRDSchedule>;
        M m;
        m.add("Depo_Dur", &DlyRDSchedule::depoDur).add("Init_Amt", &DlyRDSchedule::initAmt);
        // The table's flags by weekday number (Sunday 1 ... Saturday 7).
        static const char* const flags[7] = {"IsSun", "IsMon", "IsTue", "IsWed", "IsThur", "IsFri", "IsSat"};
        for (std::size_t i = 0; i < 7; ++i) {
            M::Column c;
            c.name = flags[i];
            c.read = [i](DlyRDSchedule& s, const dao::Variant& v) {
                s.weekdays[i] = !(v.isNull() || v.isEmpty()) && v.toBool();
            };
            c.value = [i](const DlyRDSchedule& s) { return std::optional<dao::Variant>(s.weekdays[i]); };
            m.add(std::move(c));
        }
        // Null and empty columns read as 0, the value the stepping code takes for a blank day.
        auto byte = [](const dao::Variant& v) -> std::uint8_t { return v.isNull() || v.isEmpty() ? 0 : v.toByte(); };
        auto money = [](const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); };
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string k = std::to_string(i + 1);
            M::Column day;
            day.name = "Mnth_Day" + k;
            day.read = [i, byte](DlyRDSchedule& s, const dao::Variant& v) { s.monthDays[i] = byte(v); };
            day.value = [i](const DlyRDSchedule& s) { return std::optional<dao::Variant>(s.monthDays[i]); };
            m.add(std::move(day));
            M::Column from;
            from.name = "Prd" + k + "_dFrom";
            from.read = [i, byte](DlyRDSchedule& s, const dao::Variant& v) { s.periods[i].from = byte(v); };
            from.value = [i](const DlyRDSchedule& s) { return std::optional<dao::Variant>(s.periods[i].from); };
            m.add(std::move(from));
            M::Column upto;
            upto.name = "Prd" + k + "_dUpto";
            upto.read = [i, byte](DlyRDSchedule& s, const dao::Variant& v) { s.periods[i].upto = byte(v); };
            upto.value = [i](const DlyRDSchedule& s) { return std::optional<dao::Variant>(s.periods[i].upto); };
            m.add(std::move(upto));
            M::Column amt;
            amt.name = "Prd" + k + "_Amt";
            amt.read = [i, money](DlyRDSchedule& s, const dao::Variant& v) { s.periods[i].amount = money(v); };
            amt.value = [i](const DlyRDSchedule& s) { return std::optional<dao::Variant>(s.periods[i].amount); };
            m.add(std::move(amt));
        }
        return m;
    }();
    return map;
}

}  // namespace

const dao::RowMap<DlyRDSchedule>& DlyRDScheduleColumns() { return dlyRdScheduleMap(); }

// Gives nullopt when the index holds no such account. The index is chosen before the seek, which
// searches by the current one.
std::optional<DlyRDSchedule> ReadDlyRDSchedule(dao::Database& db, std::int32_t idNo)
{
    dao::Recordset rs = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
    rs.setIndex("O_DLYRD_ID");
    rs.seek(dao::SeekOp::Equal, {dao::Variant(static_cast<int>(idNo))});
    std::optional<DlyRDSchedule> out;
    if (!rs.noMatch()) {
        DlyRDSchedule s;
        dlyRdScheduleMap().read(rs, s);
        out = s;
    }
    rs.close();
    return out;
}

// Moves the caller's date and amount by one due and writes nothing back to the account.
DlyRDStep BuildDlyRDDues(dao::Database& db, std::int32_t idNo, dao::Date& date, dao::Currency& amount)
{
    const std::optional<DlyRDSchedule> s = ReadDlyRDSchedule(db, idNo);
    if (!s) return DlyRDStep::NoAccount;
    return NextDlyRDDue(*s, date, amount);
}

DlyRDStep BuildDlyRDDues(std::int32_t idNo, dao::Date& date, dao::Currency& amount)
{
    return BuildDlyRDDues(kd::gdbPos, idNo, date, amount);
}


// Pads to six digits and cuts nothing: 7 becomes 000007, while 1234567 stays as it is.
std::string DlyRDAccountNumber(std::int32_t idNo)
{
    const std::string s = std::to_string(idNo);
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

namespace {

class DailyRDAccountNumbers final : public data::SchemeAccountNumbers {
public:
    std::string accountNumber(std::int32_t id) override { return DlyRDAccountNumber(id); }
};

}  // namespace

// Hands the data library an object through which it can format these account numbers without
// calling this module directly.
void installDailyRDRules() { data::dailyRDAccountNumbers().provide(std::make_shared<DailyRDAccountNumbers>()); }

}  // namespace kd::schemes::dailyrd
