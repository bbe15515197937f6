/*
 * Lists the NSC/KVP purchases of the agency and records, or takes back, the payment of one of them
 * on the date it was really paid. The list comes from the description in pmDesc(), the boxes of
 * the detail from pmFields(), and the base window drives both. Opening a row runs showAccount(),
 * which leaves Ok disabled; leaving the date box runs paymentDateLeft(), which checks the date,
 * proposes an amount and enables Ok. okAccount() and deleteAccount() then ask the user and do
 * their work inside one transaction. The purchase is read again at each of these steps and not
 * kept between them.
 */
#include <nsckvp/premature_form.h>

#include <nsckvp/encash.h>
#include <nsckvp/records.h>
#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/format.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::nsckvp {

namespace {

namespace pmmsg = widgets::msgbox;

constexpr int kPmCertNames = 21;

// Null and empty are tested before the conversion and count as 0, so a purchase with nothing
// stored in the column is treated like code 0.
std::int16_t pmShort(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int16_t>(v.toLong());
}

// Serves as the formatter of the CerName column and also fills the detail box, so list and detail
// show the same text. A code of 0 or less gives an empty name without a lookup.
QString pmCertName(const dao::Variant& type)
{
    const std::int16_t code = pmShort(type);
    if (code <= 0) return {};
    return QString::fromStdString(data::modComnNscL::GetHelpDesc(kPmCertNames, code, false)).left(30).trimmed();
}

// The null test stands first, so toDate() is not called on a null value; a zero date is shown as
// blank, not as a date.
QString pmDate(const dao::Variant& v)
{
    return v.isNull() || v.toDate().isZero() ? QString() : QString::fromStdString(v.toDate().dateOnly().toDmy());
}

ui::AccountWindowDesc pmDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmNKIPremature";
    d.caption = "NSC/KVP Maturity Detail";
    d.gridName = "SSDBGCerInfo";
    d.accountColumn = "NK_RegNo";
    d.accountFilter = ui::AccountFilter::None;
    // The purchase shown keeps its holder in the subscriber box, greyed: another
    // subscriber picked there would refill the list under it.
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.columns = {
        {"0", {"SNo", "S No", K::Integer}},
        {"c.Indv_Name", {"Subscriber", "Subscriber"}},
        {"a.NK_Type", {"CerName", "Certificate Name"}, false, pmCertName},
        {"a.NK_RegNo", {"RegNo", "Registration Number"}},
        {"a.NK_Date", {"IssueDate", "Issue Date", K::Date}, false, pmDate},
        {"a.NK_Amount", {"Deno", "Deno. Amount", K::Money, "############0.00"}},
        {"a.Trans_Sno", {"TransNo", "TransNo", K::Integer}, true},
        {"a.Brnc_Sno", {"Branch", "Branch", K::Integer}, true},
        {"a.NK_MaturityAmount", {"MatAmt", "MatAmt", K::Money}, true},
        {"a.NK_MaturityDate", {"MatDate", "MatDate", K::Date}, true, pmDate},
        {"a.NK_Prematurity", {"MatStatus", "Maturity Status"}, false,
         [](const dao::Variant& v) { return QString::fromStdString(nkMaturityStatusText(pmShort(v))); }},
        {"c.Indv_NmPst", {"NmPst", "NmPst"}, true},  // orders the rows
    };
    d.lineNumberColumn = "SNo";
    // These are the column names given above, not the table's fields, so renaming a column there
    // means changing this order too. Rows with the same NmPst fall back to certificate name, then
    // number, then issue date.
    d.order = "NmPst, CerName, RegNo, IssueDate";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.emptyListMessage = kNoEntryFound;
    d.buttonTexts("       &Zoom", "      &Ok", "        &Delete", "       &Cancel");
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The payment of the certificate";
    d.posting.undoWhat = "The undoing of the payment";
    return ui::agencyAccounts(std::move(d), "NscKvpTransaction", "Trans_Sno", "Indv_Sno");
}

// The boxes with an empty column name have no field behind them: showAccount() sets them by hand.
// The txt names are the keys by which the constructor looks the boxes up.
ui::FormDesc pmFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame1")
        .shown("", "Subscriber", "txtSubscriber")
        .shown("", "Branch", "txtBranch")
        .shown("", "Certificate Name", "txtCerName")
        .shown("NK_RegNo", "Registration No", "txtRegNo")
        .shown("NK_Date", "Issue Date", "txtPDate", K::Date)
        .shown("NK_MaturityDate", "Due Maturity Date", "txtMatDate", K::Date)
        .shown("NK_Amount", "Denomination", "txtAmt", K::Money)
        .shown("NK_MaturityAmount", "Due Maturity Amount", "txtMatAmt", K::Money)
        .field("", "Maturity Date (Actual)", "txtPreMatDate", K::Date)
        .field("", "Maturity Amount (Actual)", "txtPreMatAmt", K::Money);
}

}  // namespace

frmNKIPremature::frmNKIPremature(QWidget* parent) : ui::AccountWindow(pmDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", pmFields());
    txtSubscriber_ = field<QLineEdit>("txtSubscriber");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtCerName_ = field<QLineEdit>("txtCerName");
    txtPreMatDate_ = field<widgets::DateBox>("txtPreMatDate");
    txtPreMatDate_->setNoDateMessage(kBadEncashDate);
    txtPreMatAmt_ = field<widgets::RealBox>("txtPreMatAmt");
    connect(txtPreMatDate_, &QLineEdit::editingFinished, this, &frmNKIPremature::paymentDateLeft);
    // textEdited is emitted for typing but not for setText(), so filling the box from code does
    // not count as a change. A pick from the list is reported by ItemChosen, hence the second
    // connection.
    connect(subscriberBox(), &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(subscriberBox(), &widgets::QDBCombo::ItemChosen, this, [this] { changed_ = true; });
    placeAndFill({detail});
    // The focused box coloured, Enter moving on as Tab does: a subscriber
    // taken from the box's open list by Return filters the list as on Tab.
    ui::installFormBehaviour(this);
}

bool frmNKIPremature::accountShowable(std::int32_t transSno)
{
    // Removed meanwhile: the list stays, nothing said.
    NkPurchase p;
    return NkPurchase::find(gdbPos, transSno, p);
}

// Both buttons are switched off before the purchase is read, so a purchase that can't be found
// leaves nothing to press. Delete comes back for an encashed purchase, as it takes back a payment;
// Ok comes back in paymentDateLeft().
void frmNKIPremature::showAccount()
{
    ui::AccountWindow::showAccount();
    okButton()->setEnabled(false);
    deleteButton()->setEnabled(false);
    NkPurchase p;
    if (!NkPurchase::find(gdbPos, account(), p)) return;
    txtSubscriber_->setText(QString::fromStdString(data::GetName::GetIndvName(p.indvSno)).trimmed());
    txtBranch_->setText(QString::fromStdString(nkBranchName(p.brncSno)));
    txtCerName_->setText(pmCertName(dao::Variant(p.type)));
    deleteButton()->setEnabled(isEncashed(p));
    // The payment stored: an undone purchase shows no date and 0.
    txtPreMatDate_->setDate(p.prematDate.isZero() ? std::nullopt : std::optional<dao::Date>(p.prematDate.dateOnly()));
    txtPreMatAmt_->setCurrency(p.prematAmt);
    txtPreMatDate_->setEnabled(true);
}

void frmNKIPremature::accountOpened() { txtPreMatDate_->setFocus(); }

// Turns the date into a proposed amount and is the one place here that enables Ok. Each accepted
// date writes the proposal over whatever stands in the amount box, so an amount typed by hand has
// to come after the date.
void frmNKIPremature::paymentDateLeft()
{
    if (!inDetail()) return;
    // Switched off first, so that every early return below leaves Ok disabled, even if an earlier
    // date had been accepted.
    okButton()->setEnabled(false);
    NkPurchase p;
    if (!NkPurchase::find(gdbPos, account(), p)) return;
    const std::optional<dao::Date> paid = txtPreMatDate_->date();
    // A box left blank (on the way to Cancel, say) is not a date typed wrong.
    if (!paid && txtPreMatDate_->text().trimmed().isEmpty()) return;
    // A text that is no date arrives here as an empty optional and has to be refused by this
    // check, because *paid is read below once the reason comes back empty.
    const std::string why = encashDateRefusal(p, paid);
    if (!why.empty()) {
        widgets::MsgBox(why, pmmsg::OKOnly, widgets::kProgramTitle);
        return;
    }
    // If no amount can be worked out, the exception's text is shown and Ok stays off.
    try {
        txtPreMatAmt_->setCurrency(proposedEncashment(p, *paid, gdbRates));
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), pmmsg::OKOnly | pmmsg::Critical, widgets::kProgramTitleCaps);
        return;
    }
    okButton()->setEnabled(true);
}

// Returns true only when the transaction went through and the purchase was still there. Date and
// amount are checked again, since the amount may have been edited after paymentDateLeft() enabled
// Ok.
bool frmNKIPremature::okAccount()
{
    NkPurchase p;
    const std::int32_t id = account();
    if (!NkPurchase::find(gdbPos, id, p)) {
        widgets::MsgBox(kNoEntryFound, pmmsg::OKOnly | pmmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    const std::optional<dao::Date> paid = txtPreMatDate_->date();
    const dao::Currency amount = txtPreMatAmt_->currency();
    const std::string why = encashRefusal(p, paid, amount);
    if (!why.empty()) {
        // The kind of refusal is told by comparing its text: kNoEncashAmount gets the information
        // icon and the capitals title, and any other reason is shown as a refused date.
        const bool badDate = why != kNoEncashAmount;
        widgets::MsgBox(why, pmmsg::OKOnly | (badDate ? 0 : pmmsg::Information),
                        badDate ? widgets::kProgramTitle : widgets::kProgramTitleCaps);
        return false;
    }
    // The amount as every window shows one (52,000.00).
    const std::string question = "Record the payment of " +
                                 data::IndianAmount(amount) +
                                 " on " + paid->dateOnly().toDmy() + " for this certificate?";
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", question)) return false;
    // Set inside the lambda and read after it. A transaction can succeed and still have found no
    // purchase to pay, so both results are tested.
    EncashOutcome outcome = EncashOutcome::Done;
    if (!inOneTransaction(desc().posting.what, [&] { outcome = encashPurchase(gdbPos, id, *paid, amount); }))
        return false;
    if (outcome == EncashOutcome::PurchaseGone) {
        widgets::MsgBox(kNoEntryFound, pmmsg::OKOnly | pmmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

// Undoes the payment through undoEncashment(); the call is made for the purchase's number, and no
// date or amount is read from the boxes.
bool frmNKIPremature::deleteAccount()
{
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Take back the payment of this certificate?")) return false;
    const std::int32_t id = account();
    EncashOutcome outcome = EncashOutcome::Done;
    if (!inOneTransaction(desc().posting.undoWhat, [&] { outcome = undoEncashment(gdbPos, id); })) return false;
    if (outcome == EncashOutcome::PurchaseGone) {
        widgets::MsgBox(kNoEntryFound, pmmsg::OKOnly | pmmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

}  // namespace kd::schemes::nsckvp
