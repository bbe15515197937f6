#include <sb/rpt_account_list.h>

#include <ui/rptlists.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>

#include <widgets/messages.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::sb {

namespace {

// The option buttons' names (the kept values); the subscriber's shows spelt right.
constexpr const char* kSbAcOptions[] = {"All", "Date Wise", ui::kRptSubscriberWise, "Matured Only",
                                        "Transfer-Out Only"};

clsPrSBAcnt& sbAcRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrSBAcnt&>(r); }

std::string sbAcTitle(SBAcntOption o)
{
    switch (o) {
    case SBAcntOption::SubscriberWise: return "SB Account Detail";
    case SBAcntOption::MaturedOnly: return "SB Matured Accounts List";
    case SBAcntOption::TransferOutOnly: return "SB Transferred Accounts List";
    default: return "SB Accounts List";
    }
}

SBAcntOption sbAcOptionOf(const ui::RptParamValues& v)
{
    const int n = v.optionNo(sbacctl::Option, {kSbAcOptions[0], kSbAcOptions[1], kSbAcOptions[2], kSbAcOptions[3],
                                               kSbAcOptions[4]});
    return n > 0 ? static_cast<SBAcntOption>(n - 1) : SBAcntOption::All;
}

}  // namespace

clsPrSBAcnt::clsPrSBAcnt() : clsSBRpt(describe()) {}

quillon::RptDescription clsPrSBAcnt::describe()
{
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SB).list;
    d.captions = {"SB A/c Details", "", ""};
    d.rows = ui::holderAccountRows("SB_Main");
    // By the value of the account number (A1 counts 0), then by account.
    d.rows.defaultOrder = "CAST(Acnt_No AS INTEGER), SB_IdNo";
    auto& t = d.tokens;
    t.push_back(rptCallback("RPTDATE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const clsPrSBAcnt& a = sbAcRpt(r);
        if (a.GetRptOption == SBAcntOption::DateWise)
            return "From : " + a.GetDateFrom.toDmy() + "  To : " + a.GetDateUpto.toDmy();
        return "Report Date : " + dao::Date::today().toDmy();
    }));
    t.push_back(rptCallback("RPTNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return sbAcTitle(sbAcRpt(r).GetRptOption);
    }));
    t.push_back(ui::rpttok::text("NAME", "Indv_Name"));
    t.push_back(ui::rpttok::text("ACNT_NO", "Acnt_No"));
    t.push_back(ui::rpttok::date("START_DATE", "Start_Date"));
    t.push_back(ui::rpttok::status("STATUS"));
    for (int i = 1; i <= 4; ++i)
        t.push_back(ui::rpttok::text("ADD" + std::to_string(i), "Indv_Add" + std::to_string(i)));
    t.push_back(ui::rpttok::jointHolder("JOINT1", data::rules::SchemeCode::SB, false));
    t.push_back(ui::rpttok::jointHolder("JOINT2", data::rules::SchemeCode::SB, true));
    return d;
}

void clsPrSBAcnt::addConditions(ui::RptFilter& f)
{
    namespace St = data::rules::AcntStatus;
    switch (GetRptOption) {
    case SBAcntOption::DateWise: f.dateFrom("Start_Date", GetDateFrom).dateUpto("Start_Date", GetDateUpto); break;
    // Never every account for a holder not given.
    case SBAcntOption::SubscriberWise: f.always("Indv_Sno = :SbAcHolder", {{"SbAcHolder", GetIndvSno}}); break;
    // Matured alone: a premature closing is no maturity.
    case SBAcntOption::MaturedOnly: f.oneOf("Status", {St::Matured}); break;
    case SBAcntOption::TransferOutOnly: f.oneOf("Status", {St::Transferred}); break;
    case SBAcntOption::All: break;
    }
}

ui::RptFormDesc sbAccountListFormDesc()
{
    ui::RptFormDesc d = sbReportForm(SBRpt::Account);
    d.choice(sbacctl::Option, "", {std::begin(kSbAcOptions), std::end(kSbAcOptions)});
    d.last().start = std::string(kSbAcOptions[0]);
    d.showOption(ui::kRptSubscriberWise, "Subscriber Wise");
    d.dateRange(sbacctl::From, sbacctl::Upto, "From", "Upto");
    d.last().frame = "Date Range";
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    // Said as one message, whatever is wrong with the range (blank boxes below).
    d.last().lenientDates = true;
    d.last().allowBlank = true;
    d.last().badDateMessage = "Invalid Date Range";
    d.when(sbacctl::Option, kSbAcOptions[1]);
    sbSubscriberPicker(d, sbacctl::Subscriber, "Subscriber", true);
    // Needed under its option alone (offered only there): blank or a name not
    // on the list is told the same.
    d.last().required = true;
    d.last().requiredMessage = "Select Subscriber";
    d.when(sbacctl::Option, ui::kRptSubscriberWise);
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (sbAcOptionOf(v) != SBAcntOption::DateWise) return {};
        const dao::Date from = v.date(sbacctl::From), upto = v.date(sbacctl::Upto);
        return from.isZero() || upto.isZero() || upto < from ? "Invalid Date Range" : "";
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    return d;
}

void sbAccountListTake(clsPrSBAcnt& report, const ui::RptParamValues& v)
{
    report.GetRptOption = sbAcOptionOf(v);
    if (report.GetRptOption == SBAcntOption::DateWise) {
        report.GetDateFrom = v.date(sbacctl::From);
        report.GetDateUpto = v.date(sbacctl::Upto);
    }
    if (report.GetRptOption == SBAcntOption::SubscriberWise) report.GetIndvSno = v.code(sbacctl::Subscriber, 0);
}

SBReportOpening sbAccountListOpening()
{
    return {sbAccountListFormDesc(), ui::keptReportStart<clsPrSBAcnt>([] { return std::make_shared<clsPrSBAcnt>(); },
                                                                      sbAccountListTake)};
}

}  // namespace kd::schemes::sb
