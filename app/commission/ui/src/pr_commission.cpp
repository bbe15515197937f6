/*
 * Describes the window in which the user sets up the commission and incentive report, and turns
 * the choices into the options the report is made from. openPrCommission opens the window for one
 * scheme, and on a run startPrCommission converts the values and asks a maker for the report.
 * Lot-wise runs have a maker of their own; lotWise decides between the two for the report id, the
 * validation and the start alike, so the three cannot disagree.
 */
#include <commission/pr_commission.h>
#include <commission/print_hooks.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <string>

namespace kd::commission {

namespace {

namespace code = data::rules::SchemeCode;

// Tests as false until a maker has been put in, and a lot-wise run is refused as long as that is
// so.
kit::ServiceSlot<DetailsReportMaker> gLotWiseDetail{"commission::lotWiseDetailReport"};

bool lotWise(const ui::RptParamValues& v) { return v.text(prcomm::Arrangement) == prcomm::LotWise; }


// The code is cut down to 16 bits, so one above 32767 would not come through whole.
std::int16_t code16(const ui::RptParamValues& v, const char* name, std::int32_t none)
{
    return static_cast<std::int16_t>(v.code(name, none));
}

}  // namespace

kit::ServiceSlot<DetailsReportMaker>& lotWiseDetailReport() { return gLotWiseDetail; }

// last() refers to the field added just before it, so the settings must stay directly below their
// field when fields are moved or added.
ui::RptFormDesc prCommissionFormDesc(std::uint8_t scheme)
{
    using namespace prcomm;
    ui::RptFormDesc d;
    d.formName = "frmPrCommission";
    d.caption = "Commission And Incentive Details";
    d.reportId = kRptCommissionDetails;
    d.keepOpen = true;  // for further runs with other options
    d.forcePreview = true;
    d.printSetup = false;
    d.choice(Arrangement, "", {DateWise, IndvWise, FmlyWise, BranchWise, LotWise});
    d.last().optionsPerLine = 3;
    d.last().start = std::string(DateWise);
    d.subscriber(Individual, "Individual").when(Arrangement, IndvWise);
    d.family(Family, "Family").when(Arrangement, FmlyWise);
    d.branch(Branch, "Branch").when(Arrangement, BranchWise);
    d.last().useBranchMaster = true;
    d.choice(Period, "", {Detailed, Monthly, Quarterly, Yearly});
    d.last().start = std::string(Detailed);
    d.dateRange(From, Upto, "From:", "Upto:");
    d.last().frame = "Deposit Date Range";
    // A blank box bounds nothing (both blank: every date); a reversed range is refused below.
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    d.last().badDateMessage = "Enter a valid Deposit Date Range date (dd/mm/yyyy).";
    d.check(Incentive, "Incentive Details", true);
    if (scheme == code::NSC) {
        // Help type 21: the certificate kinds, IVP (4) no longer sold.
        d.account(Certificate, "Certificate",
                  {.sql = "SELECT HELP_Code, Help_Desc FROM GENE_HELP WHERE Help_Type = 21 AND HELP_Code > 1 "
                          "AND HELP_Code <> 4",
                   .columns = {},
                   .defaultOrder = "HELP_Code"},
                  "HELP_Code", "Help_Desc");
        d.last().database = &gdbCommon;
    }
    d.reportIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        return lotWise(v) ? kRptLotWiseDetail : kRptCommissionDetails;
    };
    // A zero date is a blank box, so the order is tested only when both are filled. An empty text
    // lets the run go ahead.
    d.validate = [scheme](const ui::RptParamValues& v) -> std::string {
        const dao::Date from = v.date(From), upto = v.date(Upto);
        if (!from.isZero() && !upto.isZero() && from > upto) return "The From: date is after the Upto: date.";
        if (!lotWise(v) && !printHooks().register_) return "This report is not yet available.";
        if (lotWise(v) && !lotWiseDetailReport()) return "This report is not yet available.";
        return {};
    };
    return d;
}

PrCommissionOptions prCommissionOptions(std::uint8_t scheme, const ui::RptParamValues& v)
{
    using namespace prcomm;
    PrCommissionOptions o;
    o.iScheme = scheme;
    o.bIncv = v.checked(Incentive);
    // optionNo counts from 1 in the order of the list passed, and the entry at 0 serves when
    // nothing is chosen. Quarterly is third and gives 3 months; Detailed is first and gives 0. The
    // list and the table must keep the same order.
    static constexpr std::uint8_t kMonths[] = {0, 0, 1, 3, 12};
    o.bRptType = kMonths[v.optionNo(Period, {Detailed, Monthly, Quarterly, Yearly})];
    // Lot-wise is the fifth option and shares order 1 with date-wise.
    static constexpr std::uint8_t kOrder[] = {1, 1, 2, 3, 4, 1};
    o.bytOrder = kOrder[v.optionNo(Arrangement, {DateWise, IndvWise, FmlyWise, BranchWise, LotWise})];
    o.nFmly = code16(v, Family, 0);
    o.nIndv = code16(v, Individual, 0);
    // No branch is given as -1, while family and individual use 0.
    o.nBranch = code16(v, Branch, -1);
    o.dDateStart = v.date(From);
    o.dDateUpto = v.date(Upto);
    if (scheme == code::NSC) o.nCerName = code16(v, Certificate, 0);
    return o;
}

// The makers are tested here again although the validation has done so, and make itself may return
// null; both end in the message and nothing is printed.
void startPrCommission(std::uint8_t scheme, ui::RptRequest& request)
{
    const PrCommissionOptions o = prCommissionOptions(scheme, request.values);
    quillon::RptIPrintPtr report;
    if (lotWise(request.values)) {
        if (lotWiseDetailReport()) report = lotWiseDetailReport()->make(o);
    } else {
        if (printHooks().register_) report = printHooks().register_->make(o);
    }
    if (!report) {
        widgets::MsgBox("This report is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information);
        return;
    }
    request.print(report);
}

// Returns null for a scheme that findScheme does not know, so the caller has to test the result.
ui::frmRptParams* openPrCommission(std::uint8_t scheme)
{
    if (!data::findScheme(scheme)) return nullptr;
    return ui::OpenRptParams(prCommissionFormDesc(scheme),
                             [scheme](ui::RptRequest& request) { startPrCommission(scheme, request); },
                             shell::mainWindowWidget());
}

}  // namespace kd::commission
