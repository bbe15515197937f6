#pragma once
// The printed SCSS interest schedule (report 1458, clsSCSSIntAslass): one
// line for each account a schedule run took, with the holder, the branch,
// the account, what the run paid it (0.00 when nothing was due) and which
// withdrawal of the account that was, and their total. It reads the
// payments the run wrote (SCSS_Tran), so every copy and every print of the
// preview shows what that run paid; printing posts nothing.

#include <kd/data/interest_schedule.h>
#include <ui/rptclass.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::scss {

inline constexpr std::int16_t kRptSCSSSchedule = 1458;

class clsSCSSIntAslass : public ui::clsSchemeRpt {
public:
    clsSCSSIntAslass();

    // The run printed: its payment date, the payments it wrote and the
    // accounts it found nothing due on.
    dao::Date dCurDate;
    std::vector<std::int32_t> tranIds;
    std::vector<std::int32_t> unpaidIds;
    void take(const data::ScheduleRun& run);

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::scss
