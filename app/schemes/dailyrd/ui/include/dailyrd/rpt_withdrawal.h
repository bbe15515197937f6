#pragma once
// The Daily RD withdrawal details (1453): the withdrawals of a range of days
// by subscriber and account, with a total per account. Rows are ordered by
// holder, then account, then day, so each account makes one group even when
// a holder's accounts draw on interleaving days.

#include <dailyrd/rpt_frame.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

inline constexpr std::int16_t kRptDlyRDWdrl = 1453;

class clsPrDlyRDWdrl : public clsDlyRDRpt {
public:
    clsPrDlyRDWdrl();


protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

};

// The name of a deposit frequency code; "" for an unknown one.
std::string dlyRDFreqName(std::int32_t code);
// DEPOFREQ: the name of the row's Depo_Dur.
quillon::RptDescToken dlyRDFreqToken();

// Reports > Daily Collection > Withdrawal Details: the frame, both days
// today; its Ok.
ui::RptFormDesc dlyRDWdrlForm();
void printDlyRDWdrl(ui::RptRequest& request);

}  // namespace kd::schemes::dailyrd
