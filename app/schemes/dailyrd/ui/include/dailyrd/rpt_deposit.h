#pragma once
// The Daily RD deposit details (1452): the deposits received in a range of
// days, ad-hoc and regular, by subscriber and account, with a total per
// account. Rows are ordered by holder, then account, then due day, so each
// account makes one group and a holder's ad-hoc deposits come first.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <vector>

namespace kd::dailyrd {

inline constexpr std::int16_t kRptDlyRDDepo = 1452;

class clsPrDlyRDTran : public ui::clsSchemeRpt {
public:
    clsPrDlyRDTran();

    void GetDateFrom(dao::Date d) { dFrom_ = d.dateOnly(); }
    void GetDateUpto(dao::Date d) { dUpto_ = d.dateOnly(); }
    // -1: every subscriber.
    void GetIndvSno(std::int32_t indv) { nIndv_ = indv; }
    // The deposit frequencies (Depo_Dur 1..5) listed; empty: all.
    void GetDepositFreq(std::vector<std::int32_t> codes) { freqs_ = std::move(codes); }

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    dao::Date dFrom_, dUpto_;
    std::int32_t nIndv_ = -1;
    std::vector<std::int32_t> freqs_;
};

// Reports > Daily Collection > Deposit Details: the frame, both days
// today; its Ok.
ui::RptFormDesc dlyRDDepoForm();
void printDlyRDDepo(ui::RptRequest& request);

}  // namespace kd::dailyrd
