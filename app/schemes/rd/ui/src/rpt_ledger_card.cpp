#include <rd/ledger_card.h>
#include <rd/rpt_ledger_card.h>

#include <ui/rpttokens.h>

#include "rpt_holder_common.h"

#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <widgets/messages.h>

#include <dao/format.h>

namespace kd::schemes::rd {

namespace {

// "Mar 2010" for a month's first day; "" for none.
std::string lcMonthLabel(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    const dao::Date d = v.toDate();
    return data::shortMonthName(d.month()) + " " + std::to_string(d.year());
}

quillon::RptDescription lcDescription()
{
    using namespace quillon;
    using rptlists::amountColumn;
    RptDescription d;
    d.reportId = clsPrRDLedgerCard::kReportId;
    d.captions = {"RD Ledger Card", "", ""};
    d.rows.sql = "SELECT 0 AS RD_IdNo, 0 AS Agnt_Sno WHERE 1 = 0";  // the run's work tables replace it
    d.groups = {{.id = clsPrRDLedgerCard::kCardGroup, .column = "RD_IdNo"},
                {.id = clsPrRDLedgerCard::kYearGroup, .column = "Card_Year"}};
    auto date = [](const char* column) {
        return [column](clsRptDescribed& r) { return rptlists::blankIfNull(r.Value(column)); };
    };
    d.tokens = {
        rptTextColumn("HOLDERNAME", "Indv_Name"),
        rptTextColumn("ACCOUNTNO", "Indv_Acno"),
        rptCallback("DOB", date("Indv_DOB")),
        rptTextColumn("NOMINEE", "Nomi_Name"),
        rptTextColumn("NOMINEEADDRESS1", "Nomi_Add1"),
        rptTextColumn("NOMINEEADDRESS2", "Nomi_Add2"),
        rptTextColumn("NOMINEEADDRESS3", "Nomi_Add3"),
        rptTextColumn("NOMINEEADDRESS4", "Nomi_Add4"),
        rptTextColumn("ACCOUNTTYPE", "Type"),
        amountColumn("DENOMINATION", "Deno_Amt"),
        rptCallback("OPENDATE", date("Open_Date")),
        rptCallback("MATDATE", date("Mat_Date")),
        rptCallback("CLOSEDON", date("AcMat_Date")),
        rptCallback("CLOSEDAMOUNT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Only a closed account was paid anything.
                        if (r.Value("AcMat_Date").isNull()) return std::string();
                        return rptlists::amountText(r.Value("AcMat_Amt"));
                    }),
        rptTextColumn("BRANCHNAME", "BrncName"),
        rptTextColumn("STATUS", "Status"),
        rptCallback("CARDYEAR",
                    [](clsRptDescribed& r) {
                        return dao::Variant("Year " + std::to_string(r.Value("Card_Year").toLong()));
                    }),
        rptCallback("MONTH", [](clsRptDescribed& r) { return dao::Variant(lcMonthLabel(r.Value("Depo_Month"))); }),
        rptCallback("DEPODATE", date("Depo_date")),
        amountColumn("AMOUNT", "Amount"),
        amountColumn("PENREB", "Pen_reb"),
        rptTextColumn("CQ", "CQ"),
        rptTextColumn("DEPOFOR", "Depo_For"),
        amountColumn("BALANCE", "Balance"),
        amountColumn("WDRLOWED", "Wdrl_Owed"),
        rptTextColumn("REMARK", "Remark"),
    };
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "INDVADDRESS");
    return d;
}

}  // namespace

clsPrRDLedgerCard::clsPrRDLedgerCard(dao::Database db) : ui::clsSchemeRpt(lcDescription(), std::move(db)) {}

void clsPrRDLedgerCard::startRun()
{
    head_ = runWorkTable(RDLedgerCardHeadTable());
    for (std::string& m : months_) m = runWorkTable(RDLedgerCardMonthTable());
    RDLedgerCardFill(Database(), accounts, head_, months_);
    // The card's years come from the three tables in turn.
    const std::string months = "SELECT * FROM " + dao::bracketName(months_[0]) + " UNION ALL SELECT * FROM " +
                               dao::bracketName(months_[1]) + " UNION ALL SELECT * FROM " + dao::bracketName(months_[2]);
    SetRows({.sql = "SELECT h.*, m.Card_Year AS Card_Year, m.Start_Date AS Start_Date, m.Depo_Month AS Depo_Month, "
                    "m.Depo_date AS Depo_date, m.Amount AS Amount, m.Balance AS Balance, m.Pen_reb AS Pen_reb, "
                    "m.CQ AS CQ, m.Depo_For AS Depo_For, m.Wdrl_Owed AS Wdrl_Owed, m.Remark AS Remark "
                    "FROM " + dao::bracketName(head_) + " AS h INNER JOIN (" + months + ") AS m ON m.RD_IdNo = h.RD_IdNo",
             .columns = {{.name = "Depo_Month", .kind = dao::ColumnKind::Date},
                         {.name = "Amount", .kind = dao::ColumnKind::Money},
                         {.name = "Balance", .kind = dao::ColumnKind::Money}},
             .defaultOrder = "RD_IdNo, Depo_Month"});
}

void clsPrRDLedgerCard::BeforeGroup(std::int16_t nGrpID)
{
    ui::clsSchemeRpt::BeforeGroup(nGrpID);
    // Every card after the first starts a page.
    if (nGrpID == kCardGroup) pages_.beginLetter(*this);
}

void RDLedgerCardPrint(ui::RptRequest& request, const std::vector<std::int32_t>& rdIds)
{
    if (rdIds.empty()) {
        widgets::MsgBox("No record Selected.", widgets::msgbox::Exclamation | widgets::msgbox::OKOnly);
        return;
    }
    auto report = std::make_shared<clsPrRDLedgerCard>(gdbPos);
    report->accounts = rdIds;
    // The window's own report is another: the card's layout is looked up for it.
    request.id.nRptID = clsPrRDLedgerCard::kReportId;
    request.id.nRptSubID = 0;
    if (request.engine && !request.engine->defaultDefinition(request.id) &&
        !request.engine->chooseDefinition(request.id, true, request.form))
        return;
    request.print(report);
}

}  // namespace kd::schemes::rd
