#pragma once
// The Daily RD account summary (1451): one line per account with its
// subscriber, numbers, start and end days, balance, deposit schedule and the
// subscriber's address, for accounts picked by start and end day ranges,
// sign of the balance, frequency and, if asked, one subscriber.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

inline constexpr std::int16_t kRptDlyRDAcntSmry = 1451;

class clsPrDlyRDAcntSmry : public ui::clsSchemeRpt {
public:
    clsPrDlyRDAcntSmry();

    // A zero day leaves that side of a range open.
    void GetStartDateFrom(dao::Date d) { startFrom_ = d.dateOnly(); }
    void GetStartDateUpto(dao::Date d) { startUpto_ = d.dateOnly(); }
    void GetEndDateFrom(dao::Date d) { endFrom_ = d.dateOnly(); }
    void GetEndDateUpto(dao::Date d) { endUpto_ = d.dateOnly(); }
    // -1: every subscriber. Serials are 32-bit.
    void GetIndvSno(std::int32_t indv) { nIndv_ = indv; }
    // Depo_Dur codes 1..5; empty: all.
    void GetDepositFreq(std::vector<std::int32_t> codes) { freqs_ = std::move(codes); }
    // At most one is set; neither: both signs.
    void NegativeBal(bool on) { negative_ = on; }
    void PositiveBal(bool on) { positive_ = on; }

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    dao::Date startFrom_, startUpto_, endFrom_, endUpto_;
    std::int32_t nIndv_ = -1;
    std::vector<std::int32_t> freqs_;
    bool negative_ = false;
    bool positive_ = false;
};

// The account's balance as it stands today (deposits to date less
// withdrawals, from its forced opening when it has one).
dao::Currency dlyRDBalanceToday(std::int32_t idNo);

// The deposit schedule of the current row: "Daily", "Weekly : Mon  Thur ",
// "Monthly : Days - 5   20   ", the periodic heading; "" for no row.
std::string dlyRDScheduleText(quillon::clsRptDescribed& r);

namespace drdsmry {
inline constexpr const char* Subscriber = "qdbSubscriber";
inline constexpr const char* StartFrom = "mhdStartDFrom";
inline constexpr const char* StartUpto = "mhdStartDUpto";
inline constexpr const char* EndFrom = "mhdEndDFrom";
inline constexpr const char* EndUpto = "mhdEndDUpto";
inline constexpr const char* Balance = "fraAcBal";
inline constexpr const char* Both = "optBoth";
inline constexpr const char* Negative = "optNegBal";
inline constexpr const char* Positive = "optPositiveBal";
}  // namespace drdsmry

// Reports > Daily Collection > Account Summary: an optional subscriber, the
// start and end day ranges (blank: open), the sign of the balance and the
// frequencies; its Ok.
ui::RptFormDesc dlyRDAcntSmryForm();
void printDlyRDAcntSmry(ui::RptRequest& request);

}  // namespace kd::schemes::dailyrd
