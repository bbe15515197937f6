#pragma once
// The Daily RD withdrawal details (1453): the withdrawals of a range of days
// by subscriber and account, with a total per account. Rows are ordered by
// holder, then account, then day, so each account makes one group even when
// a holder's accounts draw on interleaving days.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::dailyrd {

inline constexpr std::int16_t kRptDlyRDWdrl = 1453;

class clsPrDlyRDWdrl : public ui::clsSchemeRpt {
public:
    clsPrDlyRDWdrl();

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

// The name of a deposit frequency code; "" for an unknown one.
std::string dlyRDFreqName(std::int32_t code);

// Reports > Daily Collection > Withdrawal Details: the frame, both days
// today; its Ok.
ui::RptFormDesc dlyRDWdrlForm();
void printDlyRDWdrl(ui::RptRequest& request);

}  // namespace kd::dailyrd
