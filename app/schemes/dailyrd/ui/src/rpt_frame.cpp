#include <dailyrd/rpt_frame.h>

#include <ui/rptselect.h>

#include <utility>

namespace kd::schemes::dailyrd {

const std::vector<std::string>& dlyRDFreqBoxes()
{
    static const std::vector<std::string> boxes = {"chkDaily", "chkAlternate", "chkWeekly", "chkMonthly",
                                                   "chkPeriodic"};
    return boxes;
}

void addDlyRDFreqBoxes(ui::RptFormDesc& d)
{
    static const char* const captions[] = {"Daily", "Alternate", "Weekly", "Monthly", "Periodic"};
    for (std::size_t i = 0; i < dlyRDFreqBoxes().size(); ++i) d.check(dlyRDFreqBoxes()[i], captions[i], true);
}

std::string dlyRDFreqRefusal(const ui::RptParamValues& v)
{
    return dlyRDChosenFreqs(v).empty() ? "Select at least one Deposit Frequency" : "";
}

ui::RptFormDesc dlyRDReportForm(std::string formName, std::string caption, std::int16_t reportId, dao::Date from,
                                dao::Date upto)
{
    ui::RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.forcePreview = true;  // every run opens the preview, whatever Print Setup chose
    d.choice(drdrpt::Who, "Subscriber", {drdrpt::All, drdrpt::One});
    d.last().start = std::string(drdrpt::All);
    ui::holderPicker(d, ui::selctl::Subscriber, "Subscriber", "DlyRD_Main");
    d.when(drdrpt::Who, drdrpt::One);
    d.dateRange(ui::selctl::From, ui::selctl::Upto, "From", "Upto");
    d.last().frame = "Date Range";
    d.last().from = from.dateOnly();
    d.last().upto = upto.dateOnly();
    addDlyRDFreqBoxes(d);
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text(drdrpt::Who) == drdrpt::One && dlyRDChosenSubscriber(v) < 2) return "Select subscriber";
        return dlyRDFreqRefusal(v);
    };
    return ui::forgetValues(d);
}

std::int32_t dlyRDChosenSubscriber(const ui::RptParamValues& v)
{
    if (v.text(drdrpt::Who) != drdrpt::One) return -1;
    return v.code(ui::selctl::Subscriber, -1);
}

std::vector<std::int32_t> dlyRDChosenFreqs(const ui::RptParamValues& v)
{
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < dlyRDFreqBoxes().size(); ++i)
        if (v.checked(dlyRDFreqBoxes()[i])) codes.push_back(static_cast<std::int32_t>(i + 1));
    return codes;
}

void clsDlyRDRpt::takeFrame(const ui::RptParamValues& v)
{
    GetDateFrom(v.date(ui::selctl::From));
    GetDateUpto(v.date(ui::selctl::Upto));
    GetIndvSno(dlyRDChosenSubscriber(v));
    GetDepositFreq(dlyRDChosenFreqs(v));
}

void clsDlyRDRpt::addFrameConditions(ui::RptFilter& f, const std::string& column) const
{
    if (dFrom_.isZero() || dUpto_.isZero()) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom(column, dFrom_).dateUpto(column, dUpto_).serial("Indv_Sno", nIndv_).oneOf("Depo_Dur", freqs_);
}

}  // namespace kd::schemes::dailyrd
