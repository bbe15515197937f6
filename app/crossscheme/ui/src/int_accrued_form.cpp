// "frmPrIntAccrued": the year, the client or family and the schemes of the
// interest-accrued report.

#include <crossscheme/pr_int_accrued.h>

#include <ppf/ledger_rules.h>

#include <shell/forms.h>
#include <ui/lookups.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

constexpr const char* kIaFormName = "frmPrIntAccrued";
constexpr const char* kIaFinYr = "txtFinYr";
constexpr const char* kIaWise = "optWise";
constexpr const char* kIaIndv = "Subscriber Wise";
constexpr const char* kIaFmly = "Family Wise";
constexpr const char* kIaSubscriber = "qdbSubscriber";
constexpr const char* kIaFamily = "qdbFamily";

struct IaCheck {
    const char* name;
    const char* caption;
    bool clsPrIntAccrued::*flag;
};
// In the order the form shows them.
const std::vector<IaCheck>& iaChecks()
{
    static const std::vector<IaCheck> checks = {
        {"chkSCSS", "&SCSS", &clsPrIntAccrued::bSCSS}, {"chkMIS", "&MIS", &clsPrIntAccrued::bMIS},
        {"chkFD", "&FD", &clsPrIntAccrued::bFD},       {"chkNSC", "&NSC", &clsPrIntAccrued::bNSC},
        {"chkPPF", "&PPF", &clsPrIntAccrued::bPPF},    {"chkRD", "&RD", &clsPrIntAccrued::bRD},
        {"chkKVP", "&KVP", &clsPrIntAccrued::bKVP},
    };
    return checks;
}

}  // namespace

ui::RptFormDesc intAccruedFormDesc()
{
    ui::RptFormDesc d;
    d.formName = kIaFormName;
    d.caption = "Interest Accrued ";
    d.reportId = kRptIntAccrued;
    d.keepOpen = true;
    // The report is seen on the screen: no Print Setup.
    d.printSetup = false;
    d.printParams.bPrintToScreen = true;
    ui::RptYearSteps years;
    years.label = schemes::ppf::FinYearText;
    d.steppedYear(kIaFinYr, "Financial Year :", std::move(years));
    d.choice(kIaWise, "Select Option", {kIaIndv, kIaFmly});
    d.last().start = std::string(kIaIndv);
    // Only the picker shown narrows the report.
    d.subscriber(kIaSubscriber, "Subscriber").when(kIaWise, kIaIndv);
    d.family(kIaFamily, "Family").when(kIaWise, kIaFmly);
    d.last().lookupName = ui::look::FamilyNames;
    for (const IaCheck& c : iaChecks()) d.check(c.name, c.caption, std::string(c.name) == "chkRD");
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const bool family = v.text(kIaWise) == kIaFmly;
        if (family && v.code(kIaFamily, -1) <= 0) return "Select Family....";
        if (!family && v.code(kIaSubscriber, -1) <= 0) return " Select Subscriber....";
        if (!intAccruedYear(v.text(kIaFinYr))) return kIntAccruedYearRefusal;
        return "";
    };
    d.validateStyle = -1;
    // Every opening starts as the form is drawn: this year, RD alone, one client.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startIntAccrued(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const auto years = intAccruedYear(v.text(kIaFinYr));
    if (!years) return;
    auto r = std::make_shared<clsPrIntAccrued>();
    r->bFmlyWise = v.text(kIaWise) == kIaFmly;
    r->nFmly = r->bFmlyWise ? v.code(kIaFamily, -1) : -1;
    r->nIndv = r->bFmlyWise ? -1 : v.code(kIaSubscriber, -1);
    for (const IaCheck& c : iaChecks()) (*r).*(c.flag) = v.checked(c.name);
    r->dFinYrB = years->first;
    r->dFinYrE = years->second;
    request.print(r);
}

void openIntAccruedForm()
{
    ui::OpenRptParams(intAccruedFormDesc(), [](ui::RptRequest& request) { startIntAccrued(request); },
                      shell::mainWindowWidget());
}

}  // namespace kd::crossscheme
