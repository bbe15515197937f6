#pragma once
// The other scheme-feature sheet of an NSC or KVP suggestion (report 1477):
// one line per premature-payout band in force on the proposed date, from a
// work table of this print's own, filled from the stored suggestion
// (plans/schm_feature_work.h). With no band set in force the frame says
// "No Entry Found" and nothing prints.

#include <ui/rptclass.h>

#include <cstdint>
#include <string>

class QWidget;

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

// Prints the band sheet of the stored suggestion through the program's
// engine, on the default definition of 1477 or the one chosen; says why
// when nothing is printed. True when the sheet went to the engine.
bool printSchmFeatureNew(std::int32_t suggestionNo, QWidget* parent);

}  // namespace kd::plans
