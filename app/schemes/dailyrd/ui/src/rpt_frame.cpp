/*
 * Builds the parameter form that the transaction reports open on, and carries its answers into
 * their row filters. dlyRDReportForm describes the fields and attaches the validation and change
 * handlers; once the form is accepted, takeFrame copies range, subscriber and frequencies into the
 * report, and addFrameConditions turns them into conditions on the rows. The five frequency boxes
 * are tied to Depo_Dur by position alone: the box at index i stands for code i + 1, so names,
 * captions and ticks have to keep one order.
 */
#include <dailyrd/rpt_frame.h>

#include <ui/rptselect.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/ids_where.h>

#include <widgets/messages.h>

#include <QWidget>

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
    // The bound comes from the box names, so captions needs an entry for each of them, in the same
    // order.
    for (std::size_t i = 0; i < dlyRDFreqBoxes().size(); ++i) {
        d.check(dlyRDFreqBoxes()[i], captions[i], true);
        d.last().frame = "Deposit Frequency";
        d.last().frameName = "fraDepoFreq";
    }
}

// An empty string means accepted, which is what the validate handlers pass on or test for.
std::string dlyRDFreqRefusal(const ui::RptParamValues& v)
{
    return dlyRDChosenFreqs(v).empty() ? "Select at least one Deposit Frequency" : "";
}

std::string dlyRDRangeRefusal(const ui::RptParamValues& v, const std::string& from, const std::string& upto)
{
    const dao::Date f = v.date(from), u = v.date(upto);
    // A range with a blank end passes, and so does a single day: 5 May to 5 May is accepted, 5 May
    // to 4 May is refused.
    return !f.isZero() && !u.isZero() && u < f ? "Invalid Date Range" : "";
}

namespace {

// The boxes ticked as `ticks` says (Depo_Dur 1..5) and open to the user or not.
void setDlyRDFreqBoxes(ui::frmRptParams& f, const std::vector<bool>& ticks, bool open)
{
    // ticks is indexed by box position, so it has to hold an entry for each box.
    for (std::size_t i = 0; i < dlyRDFreqBoxes().size(); ++i) {
        f.setParamValue(dlyRDFreqBoxes()[i], static_cast<bool>(ticks[i]));
        if (QWidget* box = f.control(dlyRDFreqBoxes()[i])) box->setEnabled(open);
    }
}

// The boxes locked by a subscriber chosen earlier.
bool dlyRDFreqLocked(const ui::frmRptParams& f)
{
    // setDlyRDFreqBoxes opens or closes all the boxes together, so the first one answers for the
    // rest.
    const QWidget* box = f.control(dlyRDFreqBoxes().front());
    return box && !box->isEnabled();
}

}  // namespace

// Gives 0 when no account matches; that is outside 1..5, so the caller ticks no box. In group mode
// the match is narrowed to the current agent, or another agent's account could decide the
// frequency.
std::int32_t dlyRDFirstFreq(std::int32_t indv)
{
    std::vector<std::pair<std::string, dao::Variant>> equal = {{"Indv_Sno", dao::Variant(indv)}};
    if (gbGroupMode) equal.emplace_back("Agnt_Sno", dao::Variant(static_cast<std::int32_t>(gnAgntSno)));
    const std::vector<std::int32_t> freqs = data::idsWhere(gdbPos, "DlyRD_Main", "Depo_Dur", equal, "DlyRD_IdNo");
    return freqs.empty() ? 0 : freqs.front();
}

// Codes below 2 count as no subscriber, among them the -1 asked for when nothing is chosen. Pass
// noneFreesBoxes as true on a form where emptying the picker is the only way back to everyone;
// where an All choice resets the boxes, pass false.
void followDlyRDSubscriber(ui::frmRptParams& f, const std::string& picker, bool noneFreesBoxes)
{
    const std::int32_t indv = f.values().code(picker, -1);
    if (indv < 2) {
        // Only boxes a subscriber locked are given back: leaving an empty box
        // on the way elsewhere keeps what the user ticked.
        if (noneFreesBoxes && dlyRDFreqLocked(f)) setDlyRDFreqBoxes(f, std::vector<bool>(5, true), true);
        return;
    }
    // The first account speaks for all of the subscriber's; an account gone
    // meanwhile, or a frequency of no box, ticks none and Ok says so.
    const std::int32_t freq = dlyRDFirstFreq(indv);
    std::vector<bool> ticks(5, false);
    // Code 3 ticks index 2, chkWeekly.
    if (freq >= 1 && freq <= 5) ticks[static_cast<std::size_t>(freq - 1)] = true;
    setDlyRDFreqBoxes(f, ticks, false);
}

// from and upto serve twice: as the days the form opens on, and as the days put back when the user
// returns to All.
ui::RptFormDesc dlyRDReportForm(std::string formName, std::string caption, std::int16_t reportId, dao::Date from,
                                dao::Date upto)
{
    ui::RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.forcePreview = true;  // every run opens the preview, whatever Print Setup chose
    d.choice(drdrpt::Who, "Subscriber", {drdrpt::All, drdrpt::One});
    // last() is the field described just before, so a setting has to follow its own field and come
    // ahead of the next one.
    d.last().start = std::string(drdrpt::All);
    ui::holderPicker(d, ui::selctl::Subscriber, "Subscriber", "DlyRD_Main");
    d.last().changedOnLeave = true;
    d.when(drdrpt::Who, drdrpt::One);
    d.last().whenGreys = true;
    d.dateRange(ui::selctl::From, ui::selctl::Upto, "From", "Upto");
    d.last().frame = "Date Range";
    d.last().from = from.dateOnly();
    d.last().upto = upto.dateOnly();
    // A reversed range is the form's own message, said after the subscriber's.
    d.last().lenientDates = true;
    addDlyRDFreqBoxes(d);
    // The first refusal wins: subscriber, then range, then frequencies.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text(drdrpt::Who) == drdrpt::One && dlyRDChosenSubscriber(v) < 2) return "Select subscriber";
        if (std::string m = dlyRDRangeRefusal(v, ui::selctl::From, ui::selctl::Upto); !m.empty()) return m;
        return dlyRDFreqRefusal(v);
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    // The dates are captured by value because the handler runs after this function has returned.
    d.changed = [from = from.dateOnly(), upto = upto.dateOnly()](ui::frmRptParams& f, const std::string& name) {
        if (name == ui::selctl::Subscriber) {
            followDlyRDSubscriber(f, ui::selctl::Subscriber, false);
        } else if (name == drdrpt::Who && f.values().text(drdrpt::Who) == drdrpt::All) {
            // Back to everyone: every frequency, and the days the form opened on.
            setDlyRDFreqBoxes(f, std::vector<bool>(5, true), true);
            f.setParamValue(ui::selctl::From, from);
            f.setParamValue(ui::selctl::Upto, upto);
        }
    };
    return ui::forgetValues(d);
}

std::int32_t dlyRDChosenSubscriber(const ui::RptParamValues& v)
{
    // A subscriber still standing in the picker after a return to All must not narrow the report,
    // so Who is asked first.
    if (v.text(drdrpt::Who) != drdrpt::One) return -1;
    return v.code(ui::selctl::Subscriber, -1);
}

// With Daily and Weekly ticked the result is {1, 3}; with nothing ticked it is empty, which
// dlyRDFreqRefusal turns into a message.
std::vector<std::int32_t> dlyRDChosenFreqs(const ui::RptParamValues& v)
{
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < dlyRDFreqBoxes().size(); ++i)
        if (v.checked(dlyRDFreqBoxes()[i])) codes.push_back(static_cast<std::int32_t>(i + 1));
    return codes;
}

// Has to run before the report is printed, since addFrameConditions and the range tokens read what
// it stores.
void clsDlyRDRpt::takeFrame(const ui::RptParamValues& v)
{
    GetDateFrom(v.date(ui::selctl::From));
    GetDateUpto(v.date(ui::selctl::Upto));
    GetIndvSno(dlyRDChosenSubscriber(v));
    GetDepositFreq(dlyRDChosenFreqs(v));
}

// The descriptions that include these tokens are built before takeFrame has set any dates, hence
// the lambdas look the dates up on the report at print time. A zero date prints as empty text.
std::vector<quillon::RptDescToken> clsDlyRDRpt::rangeTokens()
{
    const auto shown = [](dao::Date d) { return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d); };
    return {
        quillon::rptRunTime("REPOFROMDATE",
                            [shown](quillon::clsRptDescribed& r) { return shown(dynamic_cast<clsDlyRDRpt&>(r).dFrom_); }),
        quillon::rptRunTime("REPOUPTODATE",
                            [shown](quillon::clsRptDescribed& r) { return shown(dynamic_cast<clsDlyRDRpt&>(r).dUpto_); }),
    };
}

void clsDlyRDRpt::addFrameConditions(ui::RptFilter& f, const std::string& column) const
{
    // With either end missing, the false condition leaves the report without rows instead of
    // running it over an open range.
    if (dFrom_.isZero() || dUpto_.isZero()) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom(column, dFrom_).dateUpto(column, dUpto_).serial("Indv_Sno", nIndv_).oneOf("Depo_Dur", freqs_);
}

}  // namespace kd::schemes::dailyrd
