/*
 * Opens the window for the list of accounts due to pass and prints from it. The form description
 * sets the fields and their check, and each print request builds a new report, copies the window's
 * values into its options and hands it to the request.
 */
#include <crossscheme/pr_pass_status.h>

#include <crossscheme/rpt_pass_status.h>

#include <shell/forms.h>

#include <memory>
#include <string>

namespace kd::crossscheme {

ui::RptFormDesc prPassStatusFormDesc()
{
    using namespace passstatus;
    ui::RptFormDesc d;
    d.formName = "frmPrPassStatus";
    d.caption = "A/c(s) Due to Pass";
    d.reportId = kRptPassStatus;
    d.keepOpen = true;  // for further runs with other choices
    d.printParams.bPrintToScreen = true;
    d.choice(Arrangement, "", {BranchWise, FamilyWise, SubscriberWise});
    d.last().start = std::string(BranchWise);
    d.branch(Branch, "Branch").when(Arrangement, BranchWise);
    d.last().useBranchMaster = true;
    d.family(Family, "Family").when(Arrangement, FamilyWise);
    d.subscriber(Subscriber, "Subscriber").when(Arrangement, SubscriberWise);
    d.check(SCSS, "&SCSS", true);
    d.check(RD, "&RD", true);
    d.check(PPF, "&PPF", true);
    d.check(FD, "&FD", true);
    d.check(MIS, "&MIS", true);
    // An empty string lets the run go ahead, and one ticked scheme is enough for that; otherwise
    // the text says what is wanted.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        for (const char* s : {SCSS, RD, PPF, FD, MIS})
            if (v.checked(s)) return {};
        return "Tick at least one scheme: SCSS, RD, PPF, FD or MIS.";
    };
    return d;
}

void setPassStatusOptions(clsPrPassStatus& r, const ui::RptParamValues& v)
{
    using namespace passstatus;
    // The number is the option's place in this list, counted from 1: 2 is family, 3 is subscriber,
    // and any other value falls back to branch. Reordering the list means changing the tests
    // below.
    const int mode = v.optionNo(Arrangement, {BranchWise, FamilyWise, SubscriberWise});
    r.bFmlyWise = mode == 2;
    r.bIndvWise = mode == 3;
    r.bBrncWise = !r.bFmlyWise && !r.bIndvWise;
    // A party without a code is passed on as -1.
    r.nFmly = v.code(Family, -1);
    r.nIndv = v.code(Subscriber, -1);
    r.nBrnc = v.code(Branch, -1);
    r.bFD = v.checked(FD);
    r.bMIS = v.checked(MIS);
    r.bPPF = v.checked(PPF);
    r.bRD = v.checked(RD);
    r.bSCSS = v.checked(SCSS);
}

void startPrPassStatus(ui::RptRequest& request)
{
    // A fresh report for every run: a run's rows are its own.
    auto report = std::make_shared<clsPrPassStatus>();
    setPassStatusOptions(*report, request.values);
    request.print(report);
}

ui::frmRptParams* openPrPassStatus()
{
    return ui::OpenRptParams(prPassStatusFormDesc(), [](ui::RptRequest& r) { startPrPassStatus(r); },
                             shell::mainWindowWidget());
}

}  // namespace kd::crossscheme
