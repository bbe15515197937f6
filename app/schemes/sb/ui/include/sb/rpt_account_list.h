#pragma once
// The SB account list (1401) and its form "frmPrSBAccount" ("SB A/c
// Details"): every account, those opened between two dates, one
// subscriber's, the matured or the transferred-out ones, each with its
// holder, address and joint holders, in the order of the account numbers'
// values.

#include <sb/rpt_frame.h>

#include <cstdint>

namespace kd::schemes::sb {

// The form's choices, by the names its controls were drawn with.
namespace sbacctl {
inline constexpr const char* Option = "optRpt";
inline constexpr const char* From = "mhdDateFrom";
inline constexpr const char* Upto = "mhdDateUpto";
inline constexpr const char* Subscriber = "qdbSubscriber";
}  // namespace sbacctl

// The report options, as the form's option buttons are numbered.
enum class SBAcntOption : std::uint8_t { All, DateWise, SubscriberWise, MaturedOnly, TransferOutOnly };

class clsPrSBAcnt : public clsSBRpt {
public:
    clsPrSBAcnt();

    SBAcntOption GetRptOption = SBAcntOption::All;
    dao::Date GetDateFrom;  // DateWise: the Start_Date range, both ends included
    dao::Date GetDateUpto;
    std::int32_t GetIndvSno = 0;  // SubscriberWise: the holder

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

ui::RptFormDesc sbAccountListFormDesc();
// The choices of the form's values.
void sbAccountListTake(clsPrSBAcnt& report, const ui::RptParamValues& v);
// The form of one opening with its report, made at the first Ok.
SBReportOpening sbAccountListOpening();

}  // namespace kd::schemes::sb
