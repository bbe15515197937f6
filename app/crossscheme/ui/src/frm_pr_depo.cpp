#include <crossscheme/frm_pr_depo.h>

#include <crossscheme/crpt_sb103.h>
#include <crossscheme/depo_list.h>
#include <crossscheme/print_hooks.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kd::crossscheme {

namespace {

const std::array<std::pair<const char*, int>, 8> kDepoSchemes = {{
    {"SB", 1}, {"NSC", 2}, {"KVP", 3}, {"RD", 5}, {"PPF", 6}, {"FD", 7}, {"MIS", 8}, {"SCSS", 11},
}};

int depoSchemeOf(const ui::RptParamValues& v)
{
    const std::string s = v.text(kDepoScheme);
    for (const auto& [name, code] : kDepoSchemes)
        if (s == name) return code;
    return 2;
}

// SB and RD print the slip of this package; the others the deposit-slip printout.
bool depoOwnSlip(int scheme) { return scheme == data::Scheme::SB || scheme == data::Scheme::RD; }

void depoSayUnlisted(const std::exception& e)
{
    widgets::MsgBox(std::string("The deposits could not be listed.\n") + e.what(),
                    widgets::msgbox::OKOnly | widgets::msgbox::Critical);
}

std::vector<DepoRow> depoRowsOf(const ui::RptParamValues& v)
{
    const int scheme = depoSchemeOf(v);
    if (scheme == data::Scheme::RD || !gdbPos || !gdbPos.isOpen()) return {};
    try {
        return DepoListRows(gdbPos, scheme, v.date(kDepoDate), v.code(kDepoSubscriber, -1));
    } catch (const std::exception& e) {
        depoSayUnlisted(e);
        return {};
    }
}

std::vector<DepoGroup> depoGroupsOf(const ui::RptParamValues& v)
{
    if (depoSchemeOf(v) != data::Scheme::RD || !gdbPos || !gdbPos.isOpen()) return {};
    const dao::Date date = v.date(kDepoDate);
    try {
        return DepoGroups(gdbPos, date.isZero() ? std::nullopt : std::optional<dao::Date>(date),
                          v.code(kDepoBranch, -1), gbAslassMonthWise);
    } catch (const std::exception& e) {
        depoSayUnlisted(e);
        return {};
    }
}

std::vector<dao::RowValues> depoGridRows(const ui::RptParamValues& v)
{
    std::vector<dao::RowValues> out;
    for (const DepoRow& r : depoRowsOf(v)) {
        const dao::Variant type = data::rules::GetPPFTranTypeName(r.tranType);
        out.push_back({{"Tran_Id", r.tranId},
                       {"Subscriber", data::GetName::GetIndvNmPst(r.indvSno)},
                       {"Acnt_No", r.acntNo},
                       {"Tran_Amt", r.tranAmt},
                       {"Tran_Type", type.isEmpty() || type.isNull() ? std::string() : type.toString()}});
    }
    return out;
}

dao::Variant depoBlankZero(dao::Currency c) { return c == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(c); }

std::vector<dao::RowValues> depoRDGridRows(const ui::RptParamValues& v)
{
    std::vector<dao::RowValues> out;
    for (const DepoGroup& g : depoGroupsOf(v))
        out.push_back({{"Form_Grp", g.formGrp},
                       {"Group", g.label},
                       {"Total", g.total},
                       {"Depo_Date", g.depoDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(g.depoDate)},
                       {"Rebate", depoBlankZero(g.rebate)},
                       {"Penalty", depoBlankZero(g.penalty)},
                       {"TDS_Rate", g.tdsRate}});
    return out;
}

std::set<std::int32_t> depoTicked(const ui::RptParamValues& v, const char* grid)
{
    std::set<std::int32_t> ids;
    for (const dao::Variant& k : v.ticked(grid)) ids.insert(k.toLong());
    return ids;
}

// The transactions to print a slip for; for RD the groups of its deposit forms instead.
void depoGrids(ui::RptFormDesc& d)
{
    using K = dao::ColumnKind;
    dao::QueryDesc q;
    q.columns = {{.name = "Subscriber", .caption = "Subscriber", .width = 30},
                 {.name = "Acnt_No", .caption = "A/c No", .width = 14},
                 {.name = "Tran_Amt", .caption = "Tran. Amount", .kind = K::Money, .format = "##,##,##,##0.00",
                  .width = 14},
                 {.name = "Tran_Type", .caption = "Tran Type", .width = 12}};
    d.accounts(kDepoGrid, q, "Tran_Id");
    {
        ui::RptParam& g = d.last();
        g.computedRows = depoGridRows;
        g.rowsUse = {kDepoScheme, kDepoDate, kDepoSubscriber};
        g.database = &gdbPos;
        g.tickAllAtStart = false;
        g.atLeastOne = false;
        g.allCaption = "&Select All";
        g.noneCaption = "&DeSelect All";
    }
    for (const auto& s : kDepoSchemes)
        if (s.second != 5) d.when(kDepoScheme, s.first);

    dao::QueryDesc rq;
    rq.columns = {{.name = "Group", .caption = "Group", .width = 16},
                  {.name = "Total", .caption = "Group Total", .kind = K::Money, .format = "#########0.00", .width = 12},
                  {.name = "Depo_Date", .caption = "Deposit Date", .kind = K::Date, .width = 11},
                  {.name = "Rebate", .caption = "Rebate", .kind = K::Money, .format = "#########0.00", .width = 10},
                  {.name = "Penalty", .caption = "Penalty", .kind = K::Money, .format = "#########0.00", .width = 10},
                  {.name = "TDS_Rate", .caption = "TDS Rate", .kind = K::Money, .width = 8}};
    d.accounts(kDepoRDGrid, rq, "Form_Grp");
    {
        ui::RptParam& g = d.last();
        g.computedRows = depoRDGridRows;
        g.rowsUse = {kDepoScheme, kDepoDate, kDepoBranch};
        g.database = &gdbPos;
        g.tickAllAtStart = false;
        g.atLeastOne = false;
    }
    d.when(kDepoScheme, "RD");
}

}  // namespace

ui::RptFormDesc depoFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrDepo";
    d.caption = "SB - 103 Deposit Form";
    d.reportId = kRptSB103;
    d.keepOpen = true;
    // The slips go to the preview first.
    d.forcePreview = true;
    d.printParams.bPrintToScreen = true;
    // The layout found or chosen at the first OK serves the window's later slips.
    d.keepFirstLayout = true;
    d.reportIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        return depoOwnSlip(depoSchemeOf(v)) ? kRptSB103 : kRptDepoSlip;
    };

    std::vector<std::string> schemes;
    for (const auto& s : kDepoSchemes) schemes.emplace_back(s.first);
    d.choice(kDepoScheme, "Scheme", schemes);
    d.last().start = std::string("NSC");
    d.date(kDepoDate, "Transaction Date");
    d.last().from = dao::Date::today();
    // RD without a date lists the groups of every date.
    d.last().allowBlank = true;
    d.subscriber(kDepoSubscriber, "Subscriber : ");
    for (const auto& s : kDepoSchemes)
        if (s.second != 5) d.when(kDepoScheme, s.first);
    d.branch(kDepoBranch, "Branch : ").when(kDepoScheme, "RD");
    d.last().useBranchMaster = true;
    d.check(kDepoPrintBal, "Print A/C Balance", true);
    for (const auto& s : kDepoSchemes)
        if (s.second != 5) d.when(kDepoScheme, s.first);

    depoGrids(d);

    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const bool rd = depoSchemeOf(v) == data::Scheme::RD;
        if (v.ticked(rd ? kDepoRDGrid : kDepoGrid).empty()) return "No Record selected for print";
        if (!rd && v.date(kDepoDate).isZero()) return "Enter a valid Transaction Date (dd/mm/yyyy).";
        return "";
    };
    // Each opening starts on today's NSC deposits for every client.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startFormDepo(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const int scheme = depoSchemeOf(v);
    const dao::Date date = v.date(kDepoDate);
    if (!depoOwnSlip(scheme)) {
        DocumentPrintRequest slip;
        slip.reportId = kRptDepoSlip;
        for (std::int32_t id : depoTicked(v, kDepoGrid)) slip.ids.push_back(id);
        slip.date = date;
        slip.scheme = static_cast<std::uint8_t>(scheme);
        slip.subscriber = v.code(kDepoSubscriber, -1);
        slip.printBal = v.checked(kDepoPrintBal);
        slip.run = &request;
        printOrSayNotYet(printHooks().depositSlip, slip);
        return;
    }
    auto r = std::make_shared<CrptSB103>();
    if (scheme == data::Scheme::SB) {
        const std::set<std::int32_t> ticked = depoTicked(v, kDepoGrid);
        for (const DepoRow& row : depoRowsOf(v)) {
            if (!ticked.count(row.tranId)) continue;
            SB103Row s;
            s.agntName = data::GetName::GetIndvNmPst(row.indvSno);
            s.agncyName = row.acntNo;
            s.depositAmt = row.tranAmt;
            s.depositDate = date;
            r->rows.push_back(std::move(s));
        }
    } else {
        const std::set<std::int32_t> ticked = depoTicked(v, kDepoRDGrid);
        for (const DepoGroup& g : depoGroupsOf(v)) {
            if (!ticked.count(g.formGrp)) continue;
            const SB103Amounts a = SB103AmountsOf(g.total, g.penalty, g.rebate, g.depoDate);
            SB103Row s;
            s.agntName = gsAgntName;
            s.agncyName = gsAgntCode;
            s.depositAmt = g.total;
            s.depositDate = g.depoDate;
            s.penalty = g.penalty;
            s.rebate = g.rebate;
            s.commission = a.commission;
            s.scs = a.scs;
            s.netDepo = a.netDepo;
            r->rows.push_back(std::move(s));
        }
    }
    if (r->rows.empty()) return;
    request.print(r);
}

void openFormDepo() { ui::OpenRptParams(depoFormDesc(), startFormDepo, shell::mainWindowWidget()); }

}  // namespace kd::crossscheme
