#pragma once
// The deposit slip (report 1282) of the schemes the SB-103 form does not
// print itself: one slip for each ticked deposit of the form's list, in the
// list's order, with the amount in figures and words, how it was paid and,
// when asked, the account's balance.

#include <crossscheme/depo_list.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::letters {

inline constexpr std::int16_t kRptDepoSlip = 1282;

class clsPrFormDepo : public ui::clsSchemeRpt {
public:
    clsPrFormDepo();

    // Print the account balance field.
    bool bPrintBal = false;
    // The transaction date the slips carry.
    dao::Date GetTranDate;
    // The ticked rows' ids, each after ", ".
    std::string GetTranStr;
    // The list the form showed.
    std::vector<crossscheme::DepoRow> GetTranSet;

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

}  // namespace kd::letters
