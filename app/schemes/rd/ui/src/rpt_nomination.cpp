#include <rd/rpt_nomination.h>

#include <ui/rptselect.h>
#include <ui/rpttokens.h>
#include <ui/rpt_nominee.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::rd {

clsPrRDNomination::clsPrRDNomination() : ui::clsSchemeRpt(nominationDescribe(), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrRDNomination::nominationDescribe()
{
    quillon::RptDescription d;
    d.reportId = kRptNomination;
    d.captions = {"RD Nomination", "", ""};
    d.rows = ui::oneAccountNomineeRows(data::rules::SchemeCode::RD, {"Card_No", "Pass_Date", "Deno_Amt"});
    auto& t = d.tokens;
    ui::appendOneAccountNomineeTokens(t);
    t.push_back(quillon::rptColumn("CARDNO", "Card_No"));
    t.push_back(quillon::rptColumn("ISSUEDATE", "Pass_Date"));
    t.push_back(ui::rpttok::amount("DENOMINATION", "Deno_Amt"));
    return d;
}

void clsPrRDNomination::addConditions(ui::RptFilter& f)
{
    // Always the one account, whatever its number.
    f.always("RD_IdNo = :NomiAccount", {{"NomiAccount", GetTransno}});
}


ui::RptFormDesc nominationFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrRDNomination", "RD Nomination", kRptNomination);
    d.subscriber("qdbSubscriber", "Individual Selection");
    // The subscriber's RD accounts, whatever their status; in a group only this agency's.
    // Without an account there is nothing to print, and nothing to say.
    ui::holderAccountGrid(d, "ssdbgAcInfo", "qdbSubscriber", "RD_Main", "RD_IdNo", "Card_No, Acnt_No, Deno_Amt, Pass_Date",
                          {{.name = "Card_No", .caption = "Card No.", .width = 10},
                           {.name = "Acnt_No", .caption = "Account No.", .width = 12},
                           {.name = "Deno_Amt", .caption = "Denomination", .kind = dao::ColumnKind::Money, .width = 12},
                           {.name = "Pass_Date", .caption = "A/c Start Date", .kind = dao::ColumnKind::Date, .width = 12}},
                          "RD_IdNo");
    return ui::forgetValues(d);
}

void startNomination(ui::RptRequest& request)
{
    const auto& picked = request.values.ticked("ssdbgAcInfo");
    if (picked.empty()) return;
    auto report = std::make_shared<clsPrRDNomination>();
    report->GetIndvCode = request.values.code("qdbSubscriber");
    report->GetTransno = picked.front().toLong();
    request.print(report);
}

}  // namespace kd::schemes::rd
