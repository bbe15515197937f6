#include <sb/rpt_frame.h>

#include <sb/rpt_account_list.h>
#include <sb/rpt_ledger.h>
#include <sb/rpt_maturity_detail.h>
#include <sb/rpt_nomination.h>
#include <sb/rpt_quarter_ledger.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/rptselect.h>

#include <QWidget>

#include <utility>

namespace kd::schemes::sb {

const SBRptInfo& sbReportInfo(SBRpt which)
{
    static const SBRptInfo infos[] = {
        {"frmPrSBAccount", "SB A/c Details", data::schemeReports(data::rules::SchemeCode::SB).list},
        {"frmPrSBNomi", "SB Nominee Detail", data::schemeReports(data::rules::SchemeCode::SB).nominee},
        {"frmPrSBLedg", "SB A/c Ledger", data::schemeReports(data::rules::SchemeCode::SB).ledger},
        {"frmPrSBBrTran", "SB Branch Transfer Detail", kRptSBBrTran},
        {"frmSBMatDtl", "SB Maturity Detail", data::schemeReports(data::rules::SchemeCode::SB).maturity},
        {"frmPrSBQtrDtl", "SB Quarterly Detail", kRptSBQtrDtl},
    };
    return infos[static_cast<std::size_t>(which)];
}

clsSBRpt::clsSBRpt(quillon::RptDescription description) : clsSchemeRpt(std::move(description), gdbPos) {}

ui::RptFormDesc sbReportForm(SBRpt which)
{
    const SBRptInfo& info = sbReportInfo(which);
    ui::RptFormDesc d;
    d.formName = info.formName;
    d.caption = info.caption;
    d.reportId = info.reportId;
    // The maturity details and the quarterly ledger print where Print Setup
    // sends them; the others always go to the preview.
    d.forcePreview = which != SBRpt::MaturityDetail && which != SBRpt::QuarterlyLedger;
    return d;
}

ui::RptFormDesc& sbSubscriberPicker(ui::RptFormDesc& d, const std::string& name, const std::string& caption,
                                    bool withAccount)
{
    return ui::holderPicker(d, name, caption, withAccount ? "SB_Main" : "");
}

ui::RptStart sbClosedForTheRun(ui::RptStart start)
{
    return [start = std::move(start)](ui::RptRequest& request) {
        if (request.form) request.form->hide();
        if (start) start(request);
    };
}

namespace {

SBReportOpening sbOwnOpening(SBRpt which)
{
    switch (which) {
    case SBRpt::Account: return sbAccountListOpening();
    case SBRpt::Nominee: return sbNomineeOpening();
    case SBRpt::Ledger: return sbLedgerOpening();
    case SBRpt::BranchTransfer: return sbBranchTransferOpening();
    case SBRpt::MaturityDetail: return sbMatDtlOpening();
    case SBRpt::QuarterlyLedger: break;
    }
    return sbQtrDtlOpening();
}

}  // namespace

SBReportOpening sbReportOpening(SBRpt which)
{
    SBReportOpening o = sbOwnOpening(which);
    // Only now does the form hold every control its report's file added, so
    // each opening starts as drawn, whatever the last one was given.
    ui::forgetValues(o.desc);
    o.start = sbClosedForTheRun(std::move(o.start));
    return o;
}

void openSBReport(SBRpt which)
{
    SBReportOpening o = sbReportOpening(which);
    ui::OpenRptParams(o.desc, std::move(o.start), shell::mainWindowWidget());
}

}  // namespace kd::schemes::sb
