#include <sb/rpt_branch_transfer.h>
#include <sb/rpt_ledger.h>

#include <ui/rptselect.h>
#include <widgets/messages.h>

#include <QTableWidget>

#include <memory>

namespace kd::schemes::sb {

namespace {

constexpr const char* kSbLgHolder = "qdbSubscriber";
constexpr const char* kSbLgAccounts = "ssdbgAcInfo";
constexpr const char* kSbLgFrom = "mhdFrom";
constexpr const char* kSbLgUpto = "mhdUpto";

// A subscriber chosen without an SB account (of this agency, in a group) is told so.
void sbLgAccountsFilled(ui::frmRptParams& f)
{
    const auto* grid = static_cast<const QTableWidget*>(f.control(kSbLgAccounts));
    const dao::Variant holder = f.values().value(kSbLgHolder);
    if (grid && grid->rowCount() == 0 && !holder.isNull() && !holder.isEmpty())
        widgets::MsgBox("No Entry Found", widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
}

}  // namespace

SBReportOpening sbLedgerOpening()
{
    SBReportOpening o{sbReportForm(SBRpt::Ledger), {}};
    ui::RptFormDesc& d = o.desc;
    sbSubscriberPicker(d, kSbLgHolder, "Subscriber", false);
    using K = dao::ColumnKind;
    ui::holderAccountGrid(d, kSbLgAccounts, kSbLgHolder, "SB_Main", "SB_IdNo",
                          "ROW_NUMBER() OVER (ORDER BY SB_IdNo) AS Sr, Acnt_No, Start_Date, Acnt_Bal",
                          {{.name = "Sr", .caption = "Sr.", .kind = K::Integer, .width = 4},
                           {.name = "Acnt_No", .caption = "A/c No", .width = 12},
                           {.name = "Start_Date", .caption = "Start Date", .kind = K::Date, .width = 12},
                           {.name = "Acnt_Bal", .caption = "A/c Balance", .kind = K::Money, .width = 14}},
                          "SB_IdNo");
    d.last().filled = sbLgAccountsFilled;
    d.dateRange(kSbLgFrom, kSbLgUpto, "Date From :", "Date Upto :");
    // A box without a valid date sets no bound; the report prints the ledger's first or last day instead.
    d.last().lenientDates = true;
    d.last().allowBlank = true;
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    o.start = ui::keptReportStart<clsPrSBLedg>([] { return std::make_shared<clsPrSBLedg>(); },
                                               [](clsPrSBLedg& r, const ui::RptParamValues& v) {
                                                   const auto& picked = v.ticked(kSbLgAccounts);
                                                   r.GetIdno(picked.empty() ? 0 : static_cast<std::int32_t>(picked.front().toLong()));
                                                   r.GetStartDate(v.date(kSbLgFrom));
                                                   r.GetEndDate(v.date(kSbLgUpto));
                                               });
    return o;
}

SBReportOpening sbBranchTransferOpening()
{
    return {sbReportForm(SBRpt::BranchTransfer),
            ui::keptReportStart<clsPrSBBrTran>([] { return std::make_shared<clsPrSBBrTran>(); },
                                                [](clsPrSBBrTran&, const ui::RptParamValues&) {})};
}

}  // namespace kd::schemes::sb
