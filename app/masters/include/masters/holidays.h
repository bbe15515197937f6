#pragma once
// The post office's holidays in the scheme file: the weekly rules and
// festivals as entered (Hldy_Mast) and every closed day that follows from
// them (Hldy_Tran). A day is a holiday for the rest of the program exactly
// when Hldy_Tran holds it. No window is needed here; the maintenance form
// builds on these functions.

#include <dao/dao.h>
#include <dao/value.h>
#include <kd/data/holiday_calendar.h>

#include <string>
#include <vector>

namespace kd::masters::holidays {

// Hldy_Type codes.
inline constexpr int kRegular = 1;
inline constexpr int kFestival = 2;

// Whichth_Day codes: which occurrence of the weekday in a month.
inline constexpr int kEvery = 1;
inline constexpr int kFirst = 2;
inline constexpr int kFifth = 6;
inline constexpr int kLast = 7;

inline constexpr const char* kRegularText = "REGULAR";

// One Hldy_Mast row. Weekdays are 1 Sunday ... 7 Saturday.
struct HolidayRule {
    long idNo = 0;
    int srNo = 0;
    int type = 0;
    dao::Date from;   // a festival: its date
    dao::Date upTo;   // a festival: its date again
    std::string festYear;  // festivals only, four digits
    int whichthDay = 0;
    int dayWeek = 0;
    std::string occasion;  // as typed; stored in capitals
};

// One Hldy_Tran row.
struct HolidayDate {
    std::string year;
    dao::Date date;
    std::string occasion;
    bool autoGener = false;

    bool operator==(const HolidayDate&) const = default;
};

// Days in the month of `d` (leap years by the Gregorian rule).
int DaysInMonth(dao::Date d);

// The dates a weekly rule gives within [from, upTo], in order. A monthly
// rule whose weekday is `everyWeekday` (the "Every" rule saved with it in
// the same range) gives nothing: those days come from the "Every" rule. A
// "Fifth" rule gives nothing in a month with only four such weekdays.
std::vector<dao::Date> ruleDates(const HolidayRule& rule, int everyWeekday = 0);

// The Hldy_Tran rows of a set of rules: weekly rules first, then festivals;
// the first writer of a date keeps it.
std::vector<HolidayDate> holidayDates(const std::vector<HolidayRule>& rules, int everyWeekday = 0);

// The ID_No for the next save: the largest stored plus one, 1 when none.
long GetLastIDNO(dao::Database& db);

// Hldy_Mast in the order of its index (type, then EffDt_From).
std::vector<HolidayRule> readRules(dao::Database& db);
// Hldy_Tran by date.
std::vector<HolidayDate> readDates(dao::Database& db);

// Appends the rules and their dates (dates already held are left alone).
// Weekly rules are written before festivals. One transaction.
void appendHolidays(dao::Database& db, const std::vector<HolidayRule>& rules, int everyWeekday = 0);
// Replaces every rule and every date by `rules` and what follows from them.
// One transaction: a failure leaves the old rules and dates.
void replaceHolidays(dao::Database& db, const std::vector<HolidayRule>& rules);

// Moves `dueDate` back over holidays (a run of them as a whole) and tells
// whether `tranDate` is on or after the moved date.
bool StepBackHoliday(dao::Database& db, dao::Date& dueDate, dao::Date tranDate);
// The same on the open scheme file.
bool StepBackHoliday(dao::Date& dueDate, dao::Date tranDate);

// Warns when the holiday dates do not reach `today`. Creates Hldy_Tran when
// it is missing; silent when it cannot.
void CheckHolidaysDefined(dao::Database& db, dao::Date today);
// The same on the open scheme file and today's date.
void CheckHolidaysDefined();

// The holidays of the open scheme file as the data layer's calendar.
class HolidayMaster final : public data::HolidayCalendar {
public:
    void checkHolidaysDefined() override { CheckHolidaysDefined(); }
    bool stepBack(dao::Date& due, dao::Date tranDate) override { return StepBackHoliday(due, tranDate); }
};

}  // namespace kd::masters::holidays
