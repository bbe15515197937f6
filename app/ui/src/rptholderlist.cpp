/*
 * Turns a holder list's settings into a report description with one group, a shared set of tokens,
 * the list's own tokens and, if asked for, phones. The settings arrive by value and their parts
 * are moved out, so a moved part must not be read again further down. The row amount and both
 * totals use the same scheme column.
 */
#include <ui/rptholderlist.h>

#include <kd/data/scheme_table.h>

#include <string>
#include <utility>

namespace kd::ui {

quillon::RptDescription holderListDescription(HolderListDesc h)
{
    namespace tok = rpttok;
    const data::SchemeInfo* scheme = data::findScheme(h.scheme);
    // An unknown scheme leaves this name blank, and the amount token below is then called "_AMT";
    // a scheme with prefix "XX" would give "XX_AMT".
    const std::string amount = scheme ? scheme->columns.amount : "";
    quillon::RptDescription d;
    d.reportId = data::schemeReports(h.scheme).list;
    d.captions = {h.caption, "", ""};
    d.rows = std::move(h.rows);
    d.groups = {std::move(h.group)};
    auto& t = d.tokens;
    t.push_back(tok::runDate("RPTDATE"));
    t.push_back(quillon::rptConstant("RPTNAME", std::string(h.caption)));
    t.push_back(tok::text("NAME", "Indv_Name"));
    t.push_back(std::move(h.groupHeading));
    t.push_back(std::move(h.rowNumber));
    t.push_back(tok::text("ACNT_NO", "Acnt_No"));
    t.push_back(tok::date("START_DATE", "Pass_Date"));
    t.push_back(std::move(h.maturity));
    t.push_back(tok::status("STATUS"));
    for (quillon::RptDescToken& own : h.own) t.push_back(std::move(own));
    tok::appendAddresses(t, h.address);
    t.push_back(tok::amount(std::string(scheme ? scheme->prefix : "") + "_AMT", amount));
    // Added up from the rows walked: each account once, whatever the layout prints.
    t.push_back(quillon::rptGroupTotal("GRPTOTDENO", kHolderListGroup, amount, kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("RPTTOTDENO", amount, kRptAmountPattern));
    t.push_back(tok::jointHolder("JOINT1", h.scheme, false));
    t.push_back(tok::jointHolder("JOINT2", h.scheme, true));
    if (h.phones) {
        t.push_back(tok::text("INDVPHONER", "Indv_PhnR"));
        t.push_back(tok::text("INDVPHONEO", "Indv_PhnO"));
        t.push_back(tok::text("MOBILE", "Indv_Mobil"));
    }
    return d;
}

}  // namespace kd::ui
