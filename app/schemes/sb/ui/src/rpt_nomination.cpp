#include <sb/rpt_nomination.h>

#include <ui/rpt_nominee.h>
#include <ui/rptlists.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::sb {

clsPrSBNomi::clsPrSBNomi() : clsSBRpt(describe()) {}

quillon::RptDescription clsPrSBNomi::describe()
{
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SB).nominee;
    d.captions = {"SB Nominee Detail", "", ""};
    d.rows = ui::oneAccountNomineeRows(data::rules::SchemeCode::SB, {"Start_Date", "Acnt_Bal"});
    auto& t = d.tokens;
    t.push_back(rptCallback("RPTDATE", [](quillon::clsRptDescribed&) -> dao::Variant { return dao::Date::today(); }));
    ui::appendOneAccountNomineeTokens(t);
    t.push_back(quillon::rptColumn("STARTDATE", "Start_Date"));
    t.push_back(ui::rpttok::amount("ACNTBAL", "Acnt_Bal"));
    return d;
}

void clsPrSBNomi::addConditions(ui::RptFilter& f)
{
    // Always the one account, whatever its number.
    f.always("SB_IdNo = :SbNomAccount", {{"SbNomAccount", GetSBID}});
}

ui::RptFormDesc sbNomineeFormDesc()
{
    ui::RptFormDesc d = sbReportForm(SBRpt::Nominee);
    sbSubscriberPicker(d, sbnomctl::Subscriber, "Individual", false);
    // The client's SB accounts (in a group only this agency's), numbered in the order they were opened.
    ui::holderAccountGrid(d, sbnomctl::Accounts, sbnomctl::Subscriber, "SB_Main", "SB_IdNo",
                          "ROW_NUMBER() OVER (ORDER BY SB_IdNo) AS Sr, Acnt_No, Start_Date, Acnt_Bal",
                          {{.name = "Sr", .caption = "Sr.", .width = 4},
                           {.name = "Acnt_No", .caption = "Account No", .width = 12},
                           {.name = "Start_Date", .caption = "Start Date", .kind = dao::ColumnKind::Date, .width = 11},
                           {.name = "Acnt_Bal", .caption = "A/c Balance", .kind = dao::ColumnKind::Money, .width = 14}},
                          "SB_IdNo");
    return d;
}

SBReportOpening sbNomineeOpening()
{
    auto kept = std::make_shared<std::shared_ptr<clsPrSBNomi>>();
    return {sbNomineeFormDesc(), [kept](ui::RptRequest& request) {
                const auto& picked = request.values.ticked(sbnomctl::Accounts);
                if (picked.empty()) return;
                if (!*kept) *kept = std::make_shared<clsPrSBNomi>();
                (*kept)->GetIndvCode = request.values.code(sbnomctl::Subscriber, -1);
                (*kept)->GetSBID = static_cast<std::int32_t>(picked.front().toLong());
                request.print(*kept);
            }};
}

}  // namespace kd::schemes::sb
