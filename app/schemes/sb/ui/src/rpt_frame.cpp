#include <sb/rpt_frame.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/rptselect.h>

#include <utility>

namespace kd::schemes::sb {

const SBRptInfo& sbReportInfo(SBRpt which)
{
    static const SBRptInfo infos[] = {
        {"frmPrSBAccount", "SB A/c Details", data::schemeReports(data::rules::SchemeCode::SB).list,
         "SB account list"},
        {"frmPrSBNomi", "SB Nominee Detail", data::schemeReports(data::rules::SchemeCode::SB).nominee,
         "SB nominee detail"},
        {"frmPrSBLedg", "SB A/c Ledger", data::schemeReports(data::rules::SchemeCode::SB).ledger,
         "SB ledger"},
        {"frmPrSBBrTran", "SB Branch Transfer Detail", kRptSBBrTran, "SB branch transfer"},
        {"frmSBMatDtl", "SB Maturity Detail", data::schemeReports(data::rules::SchemeCode::SB).maturity,
         "SB maturity detail"},
        {"frmPrSBQtrDtl", "SB Quarterly Detail", kRptSBQtrDtl, "SB quarterly ledger"},
    };
    return infos[static_cast<std::size_t>(which)];
}

clsSBRpt::clsSBRpt(quillon::RptDescription description) : clsSchemeRpt(std::move(description), gdbPos) {}

SBReportHooks& sbReportHooks()
{
    static SBReportHooks hooks;
    return hooks;
}

SBReportMaker& sbReportMaker(SBRpt which)
{
    SBReportHooks& h = sbReportHooks();
    switch (which) {
    case SBRpt::Account: return h.account;
    case SBRpt::Nominee: return h.nominee;
    case SBRpt::Ledger: return h.ledger;
    case SBRpt::BranchTransfer: return h.branchTransfer;
    case SBRpt::MaturityDetail: return h.maturityDetail;
    case SBRpt::QuarterlyLedger: break;
    }
    return h.quarterlyLedger;
}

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
    return ui::forgetValues(d);
}

ui::RptFormDesc& sbSubscriberPicker(ui::RptFormDesc& d, const std::string& name, const std::string& caption,
                                    bool withAccount)
{
    return ui::holderPicker(d, name, caption, withAccount ? "SB_Main" : "");
}

SBReportOpening sbReportOpening(SBRpt which)
{
    if (const SBReportMaker& make = sbReportMaker(which)) return make();
    SBReportOpening o{sbReportForm(which), [](ui::RptRequest&) {}};
    ui::requireReport(o.desc, sbReportInfo(which).reportName, [] { return false; });
    return o;
}

void openSBReport(SBRpt which)
{
    SBReportOpening o = sbReportOpening(which);
    ui::OpenRptParams(o.desc, std::move(o.start), shell::mainWindowWidget());
}

}  // namespace kd::schemes::sb
