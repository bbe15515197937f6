/*
 * Lists the interest credits whose amount was edited by hand and lets the user switch
 * recalculation on or off for each. ppfModifiedInterestDesc describes the query, columns, filters
 * and notes, and the browse window is built from that description alone. A change of the one
 * editable flag comes back through storeFlag with the transaction's key and is written at once in
 * its own transaction.
 */
#include <ppf/modified_interest_view.h>

#include <ppf/account_window.h>
#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/lookups.h>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kPmiCaption = "PPF Modified Interest Details";

bool pmiBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// The credit's switch, stored at once; a credit gone since the list was read
// is left alone.
bool pmiStoreRecalculate(const dao::Variant& key, bool on)
{
    // Set only after the update has gone through, so the caller gets false when the credit no
    // longer exists. The return inside the lambda leaves only the lambda, and the function still
    // reaches its own return.
    bool stored = false;
    dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] {
        PPFTransaction was;
        if (!PPFTransaction::find(gdbPos, static_cast<std::int32_t>(key.toLong()), was)) return;
        // The change is made on a copy, because update takes both the new record and the one that
        // was read.
        PPFTransaction t = was;
        t.reCalInt = on;
        PPFTransaction::record().update(gdbPos, t, was);
        stored = true;
    });
    return stored;
}

}  // namespace

ui::BrowseDesc ppfModifiedInterestDesc()
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = kPmiCaption;
    d.database = &gdbPos;
    // Interest credits whose amount was edited by hand, each beside its
    // account and holder: a list of credits, not of accounts.
    d.query.sql =
        "SELECT i.Indv_NmPst, m.Acnt_No, m.Open_Date, m.Tot_Amt AS Balance, m.PPF_Idno AS PPF_IdNo, "
        "t.Tran_Idno AS Tran_IdNo, t.Tran_Date AS Fin_Year, t.Tran_Amt, t.ReCal_Int, m.Indv_Idno, m.Agnt_Sno "
        "FROM (PPF_Main AS m INNER JOIN PPF_Tran AS t ON t.PPF_Idno = m.PPF_Idno) "
        "INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Idno "
        "WHERE t.Tran_Type = :PmiCredit AND t.Edit_Amt <> 0 AND (t.IsDisHonoured = 0 OR t.IsDisHonoured IS NULL)";
    // The type code is bound as a parameter. The query also drops dishonoured credits but keeps
    // those whose IsDisHonoured is NULL, which a plain comparison with 0 would lose.
    d.params["PmiCredit"] = static_cast<std::int32_t>(data::rules::PPFTranType::IntCredit);
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Individual", .kind = K::Text, .width = 28},
        {.name = "Acnt_No", .caption = "A/c No", .kind = K::Text, .width = 12},
        {.name = "Open_Date", .caption = "Start Date", .kind = K::Date, .width = 11, .align = centred},
        {.name = "Balance", .caption = "A/c Balance", .kind = K::Money, .width = 14},
        {.name = "Fin_Year", .caption = "Financial Year", .kind = K::Text, .width = 12, .align = centred},
        {.name = "Tran_Amt", .caption = "Interest Cr (Edited)", .kind = K::Money, .width = 14},
        {.name = "ReCal_Int", .caption = "Recalculate (*)", .kind = K::Flag, .width = 12},
    };
    d.columnGroups = {{"A/c Detail", "Indv_NmPst", "Balance"}, {"Interest Detail", "Fin_Year", "ReCal_Int"}};
    // Tran_IdNo is selected but not shown: it identifies the credit to store. The account number
    // could not serve, since one account may have several edited credits.
    d.keyColumn = "Tran_IdNo";
    // The query fills Balance from Tot_Amt, but the column is registered as computed from
    // PPF_IdNo, so that hidden field must stay in the select list.
    d.computed["Balance"] = ppfBalanceOf("PPF_IdNo");
    // Fin_Year arrives as the credit's Tran_Date under another name; this turns it into the text
    // of its financial year, and a blank date into an empty text, since toDate needs a value.
    d.lookedUp["Fin_Year"] = [](const dao::Variant& on) {
        return pmiBlank(on) ? dao::Variant(std::string()) : dao::Variant(FinYearText(on.toDate()));
    };
    // The flag's name here must match the ReCal_Int column. It is the only one listed as editable,
    // which is why storeFlag can ignore the column name it receives.
    d.editableFlags = {"ReCal_Int"};
    d.storeFlag = [](const dao::Variant& key, const std::string&, bool on) { return pmiStoreRecalculate(key, on); };

    // Group mode: the open agency's credits alone.
    if (gbGroupMode) {
        // Agnt_Sno is selected, though not shown, for this condition. Outside group mode neither
        // the condition nor its parameter is set, and the credits of all agencies are listed.
        d.where = "Agnt_Sno = :PmiAgent";
        d.params["PmiAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }

    // Filters on Indv_Idno, the holder's number, rather than on the name shown, so two holders of
    // the same name stay apart.
    ui::BrowseFilter indv = ui::BrowseFilter::combo("Individual", ui::lookup(ui::look::Clients), "Indv_Idno", "PmiIndv");
    indv.name = "qdbSubscriber";
    d.filters.push_back(std::move(indv));
    // The account number has to match in full: typing 12 does not bring up 123, although the list
    // is refilled while typing.
    ui::BrowseFilter acnt = ui::BrowseFilter::text("A/c No", "Acnt_No", "PmiAcntNo", ui::BrowseFilter::Match::Equal);
    acnt.name = "txtAcntNo";
    acnt.refillOnType = true;
    d.filters.push_back(std::move(acnt));
    d.refillOnLeave = true;
    d.notes = {{"lblNote1", "* Recalculate - Whenever existing transaction details are modified, Interest Credit Amount "
                            "is recalculated"},
               {"lblNote2", " If you want to update the interest as per the recalculated amount keep 'Recalculated' - "
                            "checked on"}};
    return d;
}

frmPPFModifiedInterest::frmPPFModifiedInterest(QWidget* parent) : ui::BrowseWindow(ppfModifiedInterestDesc(), parent)
{
    ui::dressBrowse(this, {.window = "frmPPFModifiedInterest",
                           .grid = "GrdTran",
                           .closeText = "        &Close",
                           .zoomShown = false,
                           .refreshShown = false,
                           .totalsShown = false});
}

void openPPFModifiedInterest(const shell::FormCall&) { shell::addChild(new frmPPFModifiedInterest); }

}  // namespace kd::schemes::ppf
