#pragma once
// The ASLAAS-6 schedule (report 1162): one schedule a page for each lot and
// sub-schedule, cash deposits above the agency's limit cut into parts. Each
// run builds its rows in a work table of its own.

#include <ui/rptclass.h>
#include <ui/rptlayout.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kd::schemes::rd {

inline constexpr std::int16_t kAslaasReport = 1162;
// The short name of the schedule's layout for lots paid by cheque.
inline constexpr const char* kAslaasChequeLayout = "RDChq";

// The layout a window prints the schedule with (report kAslaasReport).
using AslaasLayout = ui::RptLayoutChoice;

// Runs the schedule of `lots` on definition `id` through `engine`, to the preview first.
void printAslaasSchedule(ui::RptEngine& engine, const quillon::clsRptID& id, const std::vector<std::int32_t>& lots,
                         quillon::clsRptPrintParams params = {});

class clsPrRDAslass6 : public ui::clsSchemeRpt {
public:
    clsPrRDAslass6();
    ~clsPrRDAslass6() override;

    // The lots to print (Form_Grp).
    std::vector<std::int32_t> lots;

    bool Load() override;
    void BeforeGroup(std::int16_t nGrpID) override;

    // The work table of the last run ("" before any); it goes when the next
    // run starts or the class goes.
    const std::string& workTableName() const { return workTable_; }

protected:
    // The run's rows, cut and numbered, into a work table of the run.
    void startRun() override;
    void startCopy() override { pages_.restart(); }

private:
    static quillon::RptDescription describe(clsPrRDAslass6* self);
    static std::vector<quillon::RptDescToken> headingTokens(clsPrRDAslass6* me);
    static std::vector<quillon::RptDescToken> rowTokens(clsPrRDAslass6* me);
    static std::vector<quillon::RptDescToken> totalTokens(clsPrRDAslass6* me);

    // The schedule being printed, kept from its first row.
    struct Schedule {
        std::int32_t formGrp = 0;
        dao::Date depoDate;
        bool bearsTds = false;
        dao::Currency amount, repay, fee, rebate;  // of the whole sub-schedule
        int oldAccounts = 0, newAccounts = 0, passBooks = 0;
    };
    Schedule sch_;
    std::map<std::string, Schedule> schedules_;  // the run's, by Sch_Key
    std::string branchName_;
    std::string workTable_;
    ui::RptLetterPages pages_;
};

}  // namespace kd::schemes::rd
