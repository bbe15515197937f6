#include <crossscheme/mat_list_indv_wise.h>

#include <crossscheme/rpt_maturity_indv_wise.h>

#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::crossscheme {

ui::RptFormDesc matListIndvWiseFormDesc()
{
    using namespace matlist;
    ui::RptFormDesc d;
    d.formName = "frmMatListIndvWise";
    d.caption = "Maturity List (Individual Wise)";
    d.reportId = kRptMaturityIndvWise;
    d.keepOpen = true;
    d.forcePreview = true;
    d.printSetup = false;
    d.defineRpt = false;
    d.choice(Mode, "", {IndvWise, FmlyWise, MatDateWise});
    d.last().start = std::string(IndvWise);
    d.last().optionCaptions = {{IndvWise, "&Individual Wise"}, {FmlyWise, "&Family Wise"},
                               {MatDateWise, "&Maturity Date Wise"}};
    d.subscriber(Individual, "Individual").when(Mode, IndvWise);
    d.family(Family, "Family").when(Mode, FmlyWise);
    d.date(MatDate, "Maturity Date").when(Mode, MatDateWise);
    d.last().from = dao::Date();
    d.last().allowBlank = true;
    d.last().remember = false;
    d.dateRange(DateFrom, DateUpto, "Date From :", "Upto :");
    // Every opening starts from today with no end.
    d.last().from = dao::Date::today();
    d.last().upto = dao::Date();
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    d.last().remember = false;
    d.check(PrintAddress, "Print Address", false);
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    // Refused before anything is built: a reversed range, or a maturity
    // date outside the range given.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const dao::Date from = v.date(DateFrom), upto = v.date(DateUpto);
        if (!from.isZero() && !upto.isZero() && upto < from) return "Invalid Range";
        if (v.text(Mode) == MatDateWise) {
            const dao::Date on = v.date(MatDate);
            if (!on.isZero() && ((!from.isZero() && on < from) || (!upto.isZero() && on > upto)))
                return "Selected Date Not in Range";
        }
        return {};
    };
    return d;
}

void setMatListOptions(CrptMaturityIndvWise& r, const ui::RptParamValues& v)
{
    using namespace matlist;
    const int mode = v.optionNo(Mode, {IndvWise, FmlyWise, MatDateWise});
    r.mode = mode == 2 ? MatListMode::Family : mode == 3 ? MatListMode::MaturityDate : MatListMode::Individual;
    r.nIndv = v.code(Individual, 0);
    r.nFmly = v.code(Family, 0);
    r.dMatDate = v.date(MatDate);
    r.dFrom = v.date(DateFrom);
    r.dUpto = v.date(DateUpto);
    r.bAdd = v.checked(PrintAddress);
}

void startMatListIndvWise(ui::RptRequest& request)
{
    // A fresh report for every run: a run's rows are its own.
    auto report = std::make_shared<CrptMaturityIndvWise>();
    setMatListOptions(*report, request.values);
    request.print(report);
}

ui::frmRptParams* openMatListIndvWise()
{
    return ui::OpenRptParams(matListIndvWiseFormDesc(), [](ui::RptRequest& r) { startMatListIndvWise(r); },
                             shell::mainWindowWidget());
}

}  // namespace kd::crossscheme
