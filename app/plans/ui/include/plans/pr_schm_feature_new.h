#pragma once
// The other scheme-feature sheet of an NSC or KVP suggestion (report 1477):
// one line per premature-payout band in force on the proposed date, from a
// work table of this print's own, filled from the stored suggestion
// (plans/schm_feature_work.h). With no band set in force the frame says
// "No Entry Found" and nothing prints.

#include <ui/rptclass.h>

#include <cstdint>
#include <string>

namespace kd::plans {

class clsPrSchmFeatureNew : public ui::clsSchemeRpt {
public:
    clsPrSchmFeatureNew();

    static constexpr std::int16_t kReportNo = 1477;

    // The stored suggestion to print.
    std::int32_t GetSuggestionNo = 0;

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

}  // namespace kd::plans
