#pragma once
// The printed interest schedule (report 1455): one line for each withdrawal
// a schedule run posted, with the holder, the branch, the account, the
// amount and which withdrawal of the account it was, and their total. It
// reads the drawings the run wrote (MIS_Tran), so every copy and every
// print of the preview shows what that run paid; printing posts nothing.

#include <mis/rpt_frame.h>
#include <mis/schedule.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::mis {

class clsMISInterestDetails : public clsMISRpt {
public:
    clsMISInterestDetails();

    // The run printed: its withdrawal date and the drawings it wrote.
    dao::Date dCurDate;
    std::vector<std::int32_t> tranIds;
    void take(const ScheduleRun& run);

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::mis
