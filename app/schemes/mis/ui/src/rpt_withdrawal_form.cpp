/*
 * Prints an interest withdrawal form for one MIS account, from a window where the account is
 * picked and the drawing entered. wfDesc() shapes the pick list and the buttons. okAccount()
 * checks the entry, copies it into the kept report and prints that to the screen; the report's
 * tokens then read the copied fields, and nothing is stored. The window stays open afterwards with
 * its entries in place.
 */
#include <mis/rpt_withdrawal_form.h>

#include <ui/accountpicklist.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <kd/data/amount_words.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <exception>
#include <memory>
#include <optional>

namespace kd::schemes::mis {

namespace {

clsPrMISIntWdrlForm& wfSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrMISIntWdrlForm&>(r); }

// A zero date prints as a blank, not as a date.
std::string wfDate(dao::Date d) { return d.isZero() ? std::string() : d.toDmy(); }

ui::AccountWindowDesc wfDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPrMisIntTran";
    d.caption = "MIS Interest Withdrawal Form";
    // Every status (one not Normal told when zoomed into); the deposit grouped the Indian way.
    d.condition = "a.MIS_IdNo > 0";
    // This has to come before the erase and the new caption below, which change the columns it
    // sets up.
    ui::useAccountPickList(d, {.amountExpr = "a.MIS_Amt", .idExpr = "a.MIS_IdNo"});
    // No holder's name in this list.
    d.columns.erase(d.columns.begin() + 1);
    d.columns[0].column.caption = "SNo";
    d.order = "AcntNo, Id";
    d.countText = " A/cs.";
    // Either filter, left changed or not, lists again.
    d.subscriberRefill = ui::FilterRefill::OnEveryLeave;
    d.accountFilterRefill = ui::FilterRefill::OnEveryLeave;
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.okInView = ui::OkInView::DetailOnly;
    d.backText = "&Back";
    d.buttonTexts("&Zoom", "&Ok", "", "&Cancel");
    return d;
}

}  // namespace

clsPrMISIntWdrlForm::clsPrMISIntWdrlForm() : clsMISRpt(describe())
{
    setHolderFields(true);
}

// One account only: okAccount() sets nMisIdNo before printing.
void clsPrMISIntWdrlForm::addConditions(ui::RptFilter& f) { f.serial("MIS_IdNo", nMisIdNo); }

quillon::RptDescription clsPrMISIntWdrlForm::describe()
{
    using quillon::rptRunTime;
    quillon::RptDescription d;
    d.reportId = kRptMISWithdrawalForm;
    d.captions = {"MIS Interest Withdrawal Form", "", ""};
    d.rows = misAccountRows();
    // The tokens beginning with N print what okAccount() put into the report; the last three come
    // from the account's own row.
    d.tokens = {
        rptRunTime("NBRANCH", [](quillon::clsRptDescribed& r) { return dao::Variant(wfSelf(r).sBranch); }),
        rptRunTime("NACNT_NO", [](quillon::clsRptDescribed& r) { return dao::Variant(wfSelf(r).sAcntNo); }),
        rptRunTime("NDATE", [](quillon::clsRptDescribed& r) { return dao::Variant(wfDate(wfSelf(r).dWdrlDate)); }),
        rptRunTime("NAMNT",
                   [](quillon::clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(wfSelf(r).cWdrlAmt)); }),
        rptRunTime("NBALANCE",
                   [](quillon::clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(wfSelf(r).cBalance)); }),
        rptRunTime("NAMNTWORDS", [](quillon::clsRptDescribed& r) {
            // The words are made from the same cWdrlAmt that NAMNT prints in figures, so the two
            // agree.
            return dao::Variant(data::modLibMisc::AmountInWords(wfSelf(r).cWdrlAmt));
        }),
        ui::rpttok::text("INDVNAME", "Indv_NmPst"),
        ui::rpttok::amount("MISAMT", "MIS_Amt"),
        ui::rpttok::date("STARTDATE", "Pass_Date"),
    };
    return d;
}

frmPrMisIntTran::frmPrMisIntTran(QWidget* parent) : MISInterestWindow(wfDesc(), parent) {}

// The entry, the engine and the layout are settled in that order, and a failure at any of them
// returns before the report is changed or the window hidden.
bool frmPrMisIntTran::okAccount()
{
    const std::optional<data::InterestDrawingEntry> e = drawingPart().checked();
    if (!e) return false;
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    quillon::clsRptID id;
    // Fills id with the layout that print() uses below; when none is settled, nothing prints.
    if (!layout_.settle(*engine, id, this)) return false;
    // The report is kept from one OK to the next, so every field its tokens read is set again
    // here, ahead of print().
    clsPrMISIntWdrlForm& r = *report_;
    r.nMisIdNo = e->id;
    r.sBranch = branchText(accountLong("Brnc_Sno")).toStdString();
    const dao::Variant acntNo = accountValue("Acnt_No");
    // An account without a number prints a blank.
    r.sAcntNo = acntNo.isNull() ? std::string() : acntNo.toString();
    r.dWdrlDate = *e->date;
    // The balance below is taken after this amount: 1250.50 available goes to the even 1250, and a
    // drawing of 1000 leaves 250, while 1251.50 goes to 1252 and leaves 252.
    r.cWdrlAmt = e->amount;
    // What is left of the interest shown, in whole rupees.
    r.cBalance = drawingPart().available().roundedBankers(0) - e->amount;
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    hide();
    try {
        engine->print(report_, id, params);
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The withdrawal form could not be printed.\n") + ex.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
    }
    // Standing after the catch, this brings the window back when the print failed as well as when
    // it succeeded.
    show();
    activateWindow();
    // Nothing posted: the same account and entries, to print again.
    return false;
}

void openMisWithdrawalForm() { shell::addChild(new frmPrMisIntTran); }

}  // namespace kd::schemes::mis
