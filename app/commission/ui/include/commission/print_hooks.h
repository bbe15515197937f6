#pragma once
// The commission and incentive printouts (summaries, incentive details and
// the commission register) are the commission bills' work: the windows ask
// for them through these slots, and until a module fills one its Print says
// the report is not yet available.

#include <commission/comm_maintenance.h>
#include <commission/pr_commission.h>

#include <kit/services.h>
#include <ui/not_yet.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::commission {

struct IncvPrintRequest;

// What a window asks printed: the rows it lists (its own work table, in the
// scheme file) and the period and schemes they were chosen for.
struct CommissionPrintRequest {
    std::int16_t reportId = 0;  // the report the window's choices name
    std::string workTable;
    dao::Date from, upto;
    std::vector<int> schemes;  // scheme codes
    // The summary's list as the window shows it (its filters and order),
    // its name and whose deposits ("Family : ..." or "Individual : ...").
    CommRequest list;
    std::string title;
    std::string person;
    // The SAS certificate's month (1 to 12) and year, and a branch a page.
    int certYear = 0;
    int certMonth = 0;
    bool branchWise = false;
    std::shared_ptr<const IncvPrintRequest> incentive;  // Incentive Maintenance's choices
};

struct CommissionPrint {
    virtual ~CommissionPrint() = default;
    virtual void print(const CommissionPrintRequest& request) = 0;
};

struct PrintHooks {
    kit::ServiceSlot<CommissionPrint> summary{"commission::printHooks().summary"};
    kit::ServiceSlot<CommissionPrint> incentive{"commission::printHooks().incentive"};
    // The commission register (1283) of the details form.
    kit::ServiceSlot<DetailsReportMaker> register_{"commission::printHooks().register"};
    // Every slot empty again, as before the module filled them.
    void clear()
    {
        summary.clear();
        incentive.clear();
        register_.clear();
    }
};
PrintHooks& printHooks();

using ui::printOrSayNotYet;
using ui::sayReportNotYetAvailable;

}  // namespace kd::commission
