#pragma once
// The printed SCSS interest schedule (report 1458, clsSCSSIntAslass): one
// line for each account a schedule run took, with the holder, the branch,
// the account, what the run paid it (0.00 when nothing was due) and which
// withdrawal of the account that was, and their total. It reads the
// payments the run wrote (SCSS_Tran), so every copy and every print of the
// preview shows what that run paid; printing posts nothing.

#include <scss/rpt_frame.h>

#include <kd/data/interest_schedule.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::scss {

class clsSCSSIntAslass : public clsSCSSRpt {
public:
    clsSCSSIntAslass();

    // The run printed: its payment date, the payments it wrote and the
    // accounts it found nothing due on.
    dao::Date dCurDate;
    std::vector<std::int32_t> tranIds;
    std::vector<std::int32_t> unpaidIds;
    void take(const data::ScheduleRun& run);
    using clsSCSSRpt::take;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::scss
