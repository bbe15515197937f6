/*
 * Turns weekly, monthly and festival rules into a list of dated holidays and keeps both the rules
 * and the dates in two tables. A save goes through appendHolidays or replaceHolidays, which run
 * hldyWrite in one transaction: rule rows go in first, then the dates that holidayDates expands
 * from the same ordered rules. A date holds a single row, and weekly or monthly rules win it over
 * festivals. The date table, opened on its date index, then serves StepBackHoliday, which moves a
 * due date off holidays, and CheckHolidaysDefined, which warns when the list is empty or has run
 * out.
 */
#include <masters/holidays.h>

#include <dao/rowmap.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <widgets/messages.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace kd::masters::holidays {

namespace {

namespace msgbox = widgets::msgbox;

constexpr const char* kHldyMast = "Hldy_Mast";
constexpr const char* kHldyTran = "Hldy_Tran";
constexpr const char* kHldyDateIndex = "O_HldyDate";

std::string hldyUpper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Seek and setIndex need a table-type recordset, and the callers rely on the date index being
// current: it makes seek match on the date and moveLast land on the latest holiday.
dao::Recordset hldyOpenTran(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(kHldyTran, dao::RecordsetType::Table);
    rs.setIndex(kHldyDateIndex);
    return rs;
}

// One monthly rule's date in month (year, month), or none: the n-th weekday
// searched forward from day 7(n-1)+1, the last searched back from the end.
// A search that leaves the month (a fifth weekday that is not there) finds
// nothing.
std::optional<dao::Date> hldyMonthlyDate(int year, int month, int whichth, int weekday)
{
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    const int days = DaysInMonth(first);
    if (whichth == kLast) {
        dao::Date d = dao::Date::fromYmd(year, month, days);
        while (d.weekday() != weekday) d = d.addDays(-1);
        return d;
    }
    // The n-th weekday falls in the n-th block of seven days: for the third, start is 7 * 2 + 1 =
    // 15, so the search covers days 15 to 21.
    const int start = 7 * (whichth - kFirst) + 1;
    // Only a fifth weekday can trip this: its start is 29, which a 28-day February does not have.
    if (start > days) return std::nullopt;
    dao::Date d = dao::Date::fromYmd(year, month, start);
    while (d.weekday() != weekday) d = d.addDays(1);
    if (d.month() != month) return std::nullopt;
    return d;
}

// Weekly rules first, each kind in the order given, so that a festival on a
// day already generated leaves the generated row.
std::vector<HolidayRule> hldyWriteOrder(const std::vector<HolidayRule>& rules)
{
    // A rule that is neither regular nor festival is dropped here, so it reaches neither table.
    std::vector<HolidayRule> ordered;
    for (int type : {kRegular, kFestival})
        for (const HolidayRule& r : rules)
            if (r.type == type) ordered.push_back(r);
    return ordered;
}

// Must run inside a transaction, as both callers arrange, because a failure halfway would
// otherwise leave rules without their dates.
void hldyWrite(dao::Database& db, const std::vector<HolidayRule>& rules, int everyWeekday)
{
    // Read once before the first insert, so that all rules of one save share the number; reading
    // it per row would give each rule its own.
    const long idNo = GetLastIDNO(db);
    const std::vector<HolidayRule> ordered = hldyWriteOrder(rules);
    {
        dao::Recordset mast = db.openRecordset(kHldyMast, dao::RecordsetType::Table);
        // The two kinds are numbered separately, each from 1: two regular rules and one festival
        // get 1, 2 and 1.
        int srRegular = 0;
        int srFestival = 0;
        for (const HolidayRule& r : ordered) {
            const bool festival = r.type == kFestival;
            mast.addNew();
            mast.setValue("ID_No", dao::Variant(idNo));
            mast.setValue("Sr_No", dao::Variant(festival ? ++srFestival : ++srRegular));
            mast.setValue("Hldy_Type", dao::Variant(static_cast<std::uint8_t>(r.type)));
            mast.setValue("EffDt_From", dao::Variant(r.from));
            // A festival is a single day, so its period ends where it starts, and the weekday
            // columns below are stored as 0.
            mast.setValue("EffDt_UpTo", dao::Variant(festival ? r.from : r.upTo));
            mast.setValue("Whichth_Day", dao::Variant(static_cast<std::uint8_t>(festival ? 0 : r.whichthDay)));
            mast.setValue("Day_Week", dao::Variant(static_cast<std::uint8_t>(festival ? 0 : r.dayWeek)));
            mast.setValue("Occassion", dao::Variant(festival ? hldyUpper(r.occasion) : std::string(kRegularText)));
            mast.setValue("Fest_Year", dao::Variant(festival ? r.festYear : std::string()));
            mast.update();
        }
        mast.close();
    }
    dao::Recordset tran = hldyOpenTran(db);
    for (const HolidayDate& h : holidayDates(ordered, everyWeekday)) {
        tran.seek(dao::SeekOp::Equal, {dao::Variant(h.date)});
        if (!tran.noMatch()) continue;  // the first writer of a date keeps it
        tran.addNew();
        tran.setValue("Year", dao::Variant(h.year));
        tran.setValue("Hldy_Date", dao::Variant(h.date));
        tran.setValue("Hldy_Occass", dao::Variant(h.occasion));
        tran.setValue("AutoGener", dao::Variant(h.autoGener));
        tran.update();
    }
    tran.close();
}

std::string hldyWarning(const std::string& firstLine, const std::string& lastLine)
{
    return firstLine + "\r\n" + " First Define the Holidays of Post Office " + "\r\n" + lastLine;
}

}  // namespace

int DaysInMonth(dao::Date d)
{
    const int y = d.year();
    switch (d.month()) {
    case 2:
        // Century years are leap years only when divisible by 400: 2000 has 29 days in February,
        // 1900 has 28.
        return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// Both ends of the period count. A weekday outside 1 to 7 or a period that ends before it starts
// yields an empty list, not an error. Passing 0 as everyWeekday suppresses nothing, since no
// accepted weekday equals it.
std::vector<dao::Date> ruleDates(const HolidayRule& rule, int everyWeekday)
{
    std::vector<dao::Date> out;
    const int w = rule.dayWeek;
    if (w < 1 || w > 7 || rule.from > rule.upTo) return out;
    const dao::Date from = rule.from.dateOnly();
    const dao::Date upTo = rule.upTo.dateOnly();
    if (rule.whichthDay == kEvery) {
        // At most six single steps reach the first matching weekday; from there steps of seven
        // stay on it.
        dao::Date d = from;
        while (d <= upTo && d.weekday() != w) d = d.addDays(1);
        for (; d <= upTo; d = d.addDays(7)) out.push_back(d);
        return out;
    }
    if (rule.whichthDay < kFirst || rule.whichthDay > kLast) return out;
    // the "Every" rule of the same save already gives each of these days
    if (w == everyWeekday) return out;
    // Tries one date per month, starting with the month of the period's first day. For the first
    // Monday from 10 March to 20 May 2024, 4 March is too early and skipped, 1 April and 6 May are
    // kept, and the loop ends because 1 June is past the end.
    int year = from.year();
    int month = from.month();
    while (dao::Date::fromYmd(year, month, 1) <= upTo) {
        if (const auto d = hldyMonthlyDate(year, month, rule.whichthDay, w)) {
            // Later months can only give later dates, so the search may stop here, whereas a date
            // before the period only skips its own month.
            if (*d > upTo) break;
            if (*d >= from) out.push_back(*d);
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return out;
}

// Gives the dates in rule order, not sorted by date. Where two rules hit the same day the first
// one keeps it, so a festival on a generated weekly holiday adds nothing.
std::vector<HolidayDate> holidayDates(const std::vector<HolidayRule>& rules, int everyWeekday)
{
    std::vector<HolidayDate> out;
    // Keyed by the date's serial number. The dates added below have their time of day removed, so
    // equal days give equal keys.
    std::set<double> seen;
    auto add = [&](HolidayDate h) {
        if (seen.insert(h.date.serialValue()).second) out.push_back(std::move(h));
    };
    for (const HolidayRule& r : hldyWriteOrder(rules)) {
        if (r.type == kRegular) {
            for (const dao::Date& d : ruleDates(r, everyWeekday))
                add({std::to_string(d.year()), d, kRegularText, true});
        } else if (r.type == kFestival) {
            // A festival carries the year text of its rule, while a generated date takes the
            // calendar year of the day itself. The last value tells the two apart in the AutoGener
            // column.
            add({r.festYear, r.from.dateOnly(), r.occasion, false});
        }
    }
    return out;
}

// Returns the next free number, not the last one used. Nothing is reserved, so the insert has to
// follow in the same transaction.
long GetLastIDNO(dao::Database& db)
{
    dao::Recordset rs =
        db.openRecordset(std::string("Select Max(ID_NO) as MaxIDNo from ") + kHldyMast, dao::RecordsetType::Snapshot);
    const dao::Variant v = rs.value("MaxIDNo");
    rs.close();
    // Max over an empty table is null, which starts the numbering at 1.
    return v.isNull() ? 1 : static_cast<long>(v.toLong()) + 1;
}

std::vector<HolidayRule> readRules(dao::Database& db)
{
    std::vector<HolidayRule> out;
    dao::Recordset rs = db.openRecordset(kHldyMast, dao::RecordsetType::Table);
    rs.setIndex("O_HType_EffDtFrom");
    using R = HolidayRule;
    // Built on the first call and reused afterwards; the strings are column names and must match
    // those hldyWrite fills.
    static const dao::RowMap<R> map = dao::RowMap<R>()
                                          .add("ID_No", &R::idNo)
                                          .add("Sr_No", &R::srNo)
                                          .add("Hldy_Type", &R::type)
                                          .add("EffDt_From", &R::from)
                                          .add("EffDt_UpTo", &R::upTo)
                                          .add("Fest_Year", &R::festYear)
                                          .add("Whichth_Day", &R::whichthDay)
                                          .add("Day_Week", &R::dayWeek)
                                          .add("Occassion", &R::occasion);
    for (; !rs.eof(); rs.moveNext()) {
        HolidayRule r;
        map.read(rs, r);
        out.push_back(std::move(r));
    }
    rs.close();
    return out;
}

std::vector<HolidayDate> readDates(dao::Database& db)
{
    std::vector<HolidayDate> out;
    dao::Recordset rs = hldyOpenTran(db);
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value("Year").toString(), rs.value("Hldy_Date").toDate(),
                       rs.value("Hldy_Occass").toString(), rs.value("AutoGener").toBool()});
    rs.close();
    return out;
}

// Adds to what is stored: a date already in the table keeps its present row, even if a new rule
// gives it another occasion.
void appendHolidays(dao::Database& db, const std::vector<HolidayRule>& rules, int everyWeekday)
{
    dao::inTransaction(db.workspace(), [&] { hldyWrite(db, rules, everyWeekday); });
}

void replaceHolidays(dao::Database& db, const std::vector<HolidayRule>& rules)
{
    // The deletes share the transaction with the new rows, so a failed save brings the former
    // rules and dates back.
    dao::inTransaction(db.workspace(), [&] {
        db.execute(std::string("DELETE FROM ") + kHldyMast);
        db.execute(std::string("DELETE FROM ") + kHldyTran);
        // With 0 no monthly rule is skipped in favour of a weekly one; days given twice are
        // dropped by the duplicate check in holidayDates. The rule table is empty by now, so the
        // numbering restarts at 1.
        hldyWrite(db, rules, 0);
    });
}

// Changes dueDate in place, whatever the result. With 14 and 15 August as holidays, a due date of
// 15 August becomes 13 August; a transaction on the 13th then returns true and one on the 12th
// false.
bool StepBackHoliday(dao::Database& db, dao::Date& dueDate, dao::Date tranDate)
{
    dao::Recordset rs = hldyOpenTran(db);
    rs.seek(dao::SeekOp::Equal, {dao::Variant(dueDate)});
    // Each step needs a fresh seek, because the day before a holiday may be a holiday too.
    while (!rs.noMatch()) {
        dueDate = dueDate.addDays(-1);
        rs.seek(dao::SeekOp::Equal, {dao::Variant(dueDate)});
    }
    rs.close();
    return tranDate >= dueDate;
}

bool StepBackHoliday(dao::Date& dueDate, dao::Date tranDate)
{
    return StepBackHoliday(gdbPos, dueDate, tranDate);
}

void CheckHolidaysDefined(dao::Database& db, dao::Date today)
{
    if (!db || !db.isOpen()) return;
    if (!db.hasTable(kHldyTran)) {
        // A failed creation is not reported: the second hasTable test decides, and without the
        // table the check ends silently.
        try {
            data::DBCreate::CreateTblHldy_Tran(db);
        } catch (const dao::Error&) {
        }
        if (!db.hasTable(kHldyTran)) return;
    }
    std::string firstLine;
    std::string lastLine = "Otherwise no Holiday will be counted in this Software.";
    {
        dao::Recordset rs = hldyOpenTran(db);
        if (rs.eof() && rs.bof()) {
            firstLine = "Holidays (Regular and Festivals) are Not defined ";
        } else {
            rs.moveLast();
            const dao::Date last = rs.value("Hldy_Date").toDate().dateOnly();
            // Ordered from the wider gap to the narrower. If today is 10 March 2024, a last
            // holiday of 25 December 2023 gives the first message and 26 January 2024 the second;
            // one on 10 March or later gives none.
            if (last < dao::Date::fromYmd(today.year(), 1, 1))
                firstLine = "Holidays (Regular and Festivals) for current Year are Not defined ";
            else if (last < today.dateOnly())
                firstLine = "Holidays (Regular and Festivals) after Today's Date are Not defined ";
        }
        // Closed before the message box, so the table is not held open while the user reads.
        rs.close();
    }
    if (firstLine.empty()) return;
    widgets::MsgBox(hldyWarning(firstLine, lastLine), msgbox::OKOnly | msgbox::Information, widgets::kProgramTitle);
}

void CheckHolidaysDefined()
{
    CheckHolidaysDefined(gdbPos, dao::Date::today());
}

}  // namespace kd::masters::holidays
