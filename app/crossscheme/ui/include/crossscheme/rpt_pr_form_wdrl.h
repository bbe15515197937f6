#pragma once
// The SB-7 withdrawal form (report 1281): one form for each ticked payout of
// the list the selection form showed, in the list's order, each giving the
// amount in figures and words, the account and the payout date.

#include <crossscheme/wdrl_list.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptFormWdrl = 1281;
inline constexpr const char* kFormWdrlCaption = "SB - 7 Withdrawal Form";

class clsPrFormWdrl : public ui::clsSchemeRpt {
public:
    clsPrFormWdrl();

    // The payout date the forms carry.
    dao::Date GetTranDate;
    // The ticked rows' ids.
    WdrlTicks GetTicks;
    // The list the form showed.
    std::vector<WdrlRow> GetTranSet;

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

}  // namespace kd::crossscheme
