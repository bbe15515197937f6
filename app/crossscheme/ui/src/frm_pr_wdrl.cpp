#include <crossscheme/frm_pr_wdrl.h>

#include <crossscheme/rpt_pr_form_wdrl.h>
#include <crossscheme/wdrl_list.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <array>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kd::crossscheme {

namespace {

// The scheme options and their codes, in the order the frame shows them.
const std::array<std::pair<const char*, int>, 8> kWdrlSchemes = {{
    {"SB", 1}, {"NSC", 2}, {"KVP", 3}, {"RD", 5}, {"PPF", 6}, {"FD", 7}, {"MIS", 8}, {"SCSS", 11},
}};
const std::array<const char*, 4> kWdrlKinds = {"Maturity (Final)", "Loan", "Withdrawal", "Interest"};

int wdrlSchemeOf(const ui::RptParamValues& v)
{
    const std::string s = v.text(kWdrlScheme);
    for (const auto& [name, code] : kWdrlSchemes)
        if (s == name) return code;
    return 2;
}

WdrlKind wdrlKindOf(const ui::RptParamValues& v)
{
    const std::string s = v.text(kWdrlKind);
    for (std::size_t i = 0; i < kWdrlKinds.size(); ++i)
        if (s == kWdrlKinds[i]) return static_cast<WdrlKind>(i);
    return WdrlKind::Maturity;
}

std::vector<WdrlRow> wdrlRowsOf(const ui::RptParamValues& v)
{
    const dao::Date date = v.date(kWdrlDate);
    if (date.isZero() || !gdbPos || !gdbPos.isOpen()) return {};
    try {
        return WdrlListRows(gdbPos, wdrlSchemeOf(v), wdrlKindOf(v), date, v.code(kWdrlSubscriber, -1));
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The payouts could not be listed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return {};
    }
}

std::vector<dao::RowValues> wdrlGridRows(const ui::RptParamValues& v)
{
    std::vector<dao::RowValues> out;
    for (const WdrlRow& r : wdrlRowsOf(v))
        out.push_back({{"RowKey", WdrlRowKey(r)},
                       {"Subscriber", data::GetName::GetIndvNmPst(r.indvSno)},
                       {"AcntNo", r.acntNo},
                       {"Start_Date", r.startDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.startDate)},
                       {"Tran_Amt", r.tranAmt}});
    return out;
}

}  // namespace

ui::RptFormDesc wdrlFormDesc()
{
    using K = dao::ColumnKind;
    ui::RptFormDesc d;
    d.formName = "frmPrWdrl";
    d.caption = kFormWdrlCaption;
    d.reportId = kRptFormWdrl;
    // The form stays for the next payouts; the preview comes first.
    d.keepOpen = true;
    d.printParams.bPrintToScreen = true;
    // Print Setup on the same printer and paper asks for its default layout again.
    d.setupLooksUpAgain = true;
    d.keepFirstLayout = true;
    std::vector<std::string> schemes;
    for (const auto& s : kWdrlSchemes) schemes.emplace_back(s.first);
    d.choice(kWdrlScheme, "Scheme", schemes);
    d.last().start = std::string("NSC");
    d.choice(kWdrlKind, "Transaction Type", {kWdrlKinds.begin(), kWdrlKinds.end()});
    d.last().start = std::string(kWdrlKinds[0]);
    d.date(kWdrlDate, "Transaction Date");
    d.last().from = dao::Date::today();
    d.subscriber(kWdrlSubscriber, "Subscriber");

    dao::QueryDesc q;
    q.columns = {{.name = "Subscriber", .caption = "Subscriber", .width = 30},
                 {.name = "AcntNo", .caption = "A/c No", .width = 14},
                 {.name = "Start_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
                 {.name = "Tran_Amt", .caption = "Tran. Amount", .kind = K::Money, .width = 14}};
    d.accounts(kWdrlGrid, q, "RowKey");
    ui::RptParam& g = d.last();
    g.computedRows = wdrlGridRows;
    g.rowsUse = {kWdrlScheme, kWdrlKind, kWdrlDate, kWdrlSubscriber};
    g.database = &gdbPos;
    g.tickAllAtStart = false;
    g.atLeastOne = false;
    g.keepTicks = true;
    g.allCaption = "&Select All";
    g.noneCaption = "&Deselect All";
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        return v.ticked(kWdrlGrid).empty() ? "No Withdrawal selected for print" : "";
    };
    // Each opening starts on today's NSC encashments for every client.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startFormWdrl(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    std::set<std::string> keys;
    for (const dao::Variant& k : v.ticked(kWdrlGrid)) keys.insert(k.toString());
    auto r = std::make_shared<clsPrFormWdrl>();
    r->GetTranSet = wdrlRowsOf(v);
    for (const WdrlRow& row : r->GetTranSet)
        if (keys.count(WdrlRowKey(row))) r->GetTicks.add(row);
    if (r->GetTicks.empty()) return;
    r->GetTranDate = v.date(kWdrlDate);
    request.print(r);
}

void openFormWdrl() { ui::OpenRptParams(wdrlFormDesc(), startFormWdrl, shell::mainWindowWidget()); }

}  // namespace kd::crossscheme
