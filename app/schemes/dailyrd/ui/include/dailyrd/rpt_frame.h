#pragma once
// What the Daily RD report forms share: the subscriber (All, or One picked
// from the clients holding a Daily RD account), a range of days, the five
// deposit frequencies and the four buttons. Leaving the subscriber box with
// one chosen ticks his first account's frequency alone and locks the boxes;
// All gives them back, all ticked. Every run opens the preview.

#include <ui/rptclass.h>
#include <ui/rptparams.h>
#include <ui/rptselect.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

namespace drdrpt {
inline constexpr const char* Who = "fraSubscriber";
inline constexpr const char* All = "All";
inline constexpr const char* One = "One";
}  // namespace drdrpt

// The frequency boxes, Depo_Dur 1 to 5 in order.
const std::vector<std::string>& dlyRDFreqBoxes();

// The five frequency boxes in their "Deposit Frequency" frame, all ticked at
// the start, and Ok's refusal when none is ticked ("" when one is).
void addDlyRDFreqBoxes(ui::RptFormDesc& d);
std::string dlyRDFreqRefusal(const ui::RptParamValues& v);
// Ok's refusal of a range whose Upto is before its From ("" when both are
// not set or in order).
std::string dlyRDRangeRefusal(const ui::RptParamValues& v, const std::string& from, const std::string& upto);

// The Depo_Dur of the subscriber's first Daily RD account (of this agency
// in a group); 0 when he has none.
std::int32_t dlyRDFirstFreq(std::int32_t indv);
// On leaving the picker `picker`: a subscriber chosen leaves only his first
// account's frequency ticked and the boxes locked; none chosen changes
// nothing, or (`noneFreesBoxes`) gives boxes he locked back, all ticked.
void followDlyRDSubscriber(ui::frmRptParams& f, const std::string& picker, bool noneFreesBoxes);

// The frame of a form `formName` captioned `caption` for report
// `reportId`, its days starting on `from` and `upto`.
ui::RptFormDesc dlyRDReportForm(std::string formName, std::string caption, std::int16_t reportId, dao::Date from,
                                dao::Date upto);

// The form's choices as the report classes take them.
std::int32_t dlyRDChosenSubscriber(const ui::RptParamValues& v);  // -1: all
std::vector<std::int32_t> dlyRDChosenFreqs(const ui::RptParamValues& v);

// What the report classes take from the frame: the days, the subscriber
// and the frequencies.
class clsDlyRDRpt : public ui::clsSchemeRpt {
public:
    using ui::clsSchemeRpt::clsSchemeRpt;

    void GetDateFrom(dao::Date d) { dFrom_ = d.dateOnly(); }
    void GetDateUpto(dao::Date d) { dUpto_ = d.dateOnly(); }
    // -1: every subscriber.
    void GetIndvSno(std::int32_t indv) { nIndv_ = indv; }
    // The deposit frequencies (Depo_Dur 1..5) listed; empty: all.
    void GetDepositFreq(std::vector<std::int32_t> codes) { freqs_ = std::move(codes); }
    // All four from the frame's values.
    void takeFrame(const ui::RptParamValues& v);

protected:
    // Days on `column` in the range, the subscriber and the frequencies; a
    // day missing on a side lists nothing, as with a range never set.
    void addFrameConditions(ui::RptFilter& f, const std::string& column) const;
    // The range asked for, for a heading: "REPOFROMDATE" and "REPOUPTODATE",
    // blank while none was given.
    static std::vector<quillon::RptDescToken> rangeTokens();

    dao::Date dFrom_, dUpto_;
    std::int32_t nIndv_ = -1;
    std::vector<std::int32_t> freqs_;
};

}  // namespace kd::schemes::dailyrd
