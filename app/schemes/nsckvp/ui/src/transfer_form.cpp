/*
 * Runs the window that moves a purchase to another branch and takes its latest move back. The base
 * window opens a purchase through accountShowable and showAccount; picking a branch then enables
 * Ok, and okAccount or deleteAccount posts inside one transaction. Three flags carry the state:
 * display_ makes the window read-only, branchTyped_ notes typing in the branch box, and
 * branchChosen_ tells a branch picked by the user from one merely shown. showAccount clears the
 * last two for each purchase.
 */
#include <nsckvp/transfer_form.h>

#include <nsckvp/records.h>
#include <nsckvp/transfer.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <masters/account_parts.h>
#include <ui/branchmove.h>
#include <ui/list_cell_shown.h>
#include <ui/lookups.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kd::schemes::nsckvp {

namespace {

namespace nkmsg = widgets::msgbox;

constexpr int kCertNameHelp = 21;
// What every branch-transfer window says of a branch that is none.
constexpr const char* kUnknownBranch = "Invalid Branch";

std::int16_t nkShort(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int16_t>(v.toLong()); }

// Help type 21's name of the certificate, at most 30 characters.
QString nkCertName(const dao::Variant& type)
{
    const std::int16_t code = nkShort(type);
    if (code <= 0) return {};
    return QString::fromStdString(data::modComnNscL::GetHelpDesc(kCertNameHelp, code, false)).left(30).trimmed();
}

// Describes the list and the wording of the window. Type, date, amount and status are turned into
// display text by a function given with the column, so the list shows names and grouped amounts
// and not the stored values.
ui::AccountWindowDesc nkTransferDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmNKIBranchTransfer";
    d.caption = "Branch Transfer";
    d.accountColumn = "NK_RegNo";
    d.accountFilter = ui::AccountFilter::None;
    d.columns = {
        {"0", {"SNo", "SNo", K::Integer}},
        {"c.Indv_Name", {"Subscriber", "Subscriber"}},
        {"a.NK_Type", {"CerName", "Cer. Name"}, false, nkCertName},
        {"a.NK_RegNo", {"RegNo", "Reg. No"}},
        {"a.NK_Date", {"IssueDate", "Issue Date", K::Date}, false,
         [](const dao::Variant& v) {
             return v.isNull() ? QString() : QString::fromStdString(v.toDate().dateOnly().toDmy());
         }},
        // Grouped as the Denomination box of the purchase shown, and every amount of the program.
        {"a.NK_Amount", {"Deno", "Denomination", K::Money}, false, ui::cellshown::indianMoney("##,##,##,##0.00")},
        {"a.Trans_Sno", {"TransNo", "Trans No", K::Integer}, true},
        {"a.NK_Status", {"Status", "Status"}, false,
         [](const dao::Variant& v) { return QString::fromStdString(nkStatusName(nkShort(v))); }},
    };
    d.lineNumberColumn = "SNo";
    d.order = "Subscriber, RegNo, IssueDate, Deno";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.emptyListMessage = kNoEntryFound;
    d.buttonTexts("        &Zoom", "       &Ok", "        &Delete", "        &Cancel");
    d.closeText = "        &Close";
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
    return ui::agencyAccounts(std::move(d), "NscKvpTransaction", "Trans_Sno", "Indv_Sno");
}

// A field with an empty column name is tied to no stored column; showAccount sets Branch,
// Certificate Name and Transferred From itself.
ui::FormDesc nkPurchaseFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame1")
        .shown("", "Branch", "txtBranch")
        .shown("", "Certificate Name", "txtCerName")
        .shown("NK_RegNo", "Registration No.", "txtRegNo")
        .shown("NK_Date", "Issue Date", "mhdIssueDate", K::Date)
        .shown("NK_MaturityDate", "Maturity Date", "mhdMatDate", K::Date)
        .shown("NK_Amount", "Denomination", "mhrAmt", K::Money)
        .shown("NK_MaturityAmount", "Maturity Amount", "mhrMatAmt", K::Money)
        // A transferred purchase: the branch its latest move came from.
        .shown("", "Transferred From", "txtFromBranch");
}

ui::FormDesc nkNewBranchFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("New Branch", 2, S::Box, "Frame2")
        .combo("", "Branch", "QDBBranch", ui::lookup(ui::look::BranchMaster))
        .field("", "Transfer Date", "mhdTDate", K::Date);
}

}  // namespace

// The sections must exist first, since field() finds the boxes by the names they were given there.
// The lookups in turn must come before the connects, which use the pointers.
frmNKIBranchTransfer::frmNKIBranchTransfer(QWidget* parent) : ui::AccountWindow(nkTransferDesc(), parent)
{
    QWidget* purchase = fieldSection("fraPurchase", nkPurchaseFields());
    QWidget* transfer = fieldSection("fraTransfer", nkNewBranchFields());
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtCerName_ = field<QLineEdit>("txtCerName");
    txtFromBranch_ = field<QLineEdit>("txtFromBranch");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    mhdTDate_ = field<widgets::DateBox>("mhdTDate");
    mhdTDate_->setDate(dao::Date::today());
    // A day that has not come is told as the box is left, in the words and box of Ok.
    ui::tellTransferDayAhead(mhdTDate_, nkmsg::OKOnly | nkmsg::Information, widgets::kProgramTitleCaps);

    // textEdited comes only from the user's typing, so the value showAccount puts in the box marks
    // nothing as changed or typed.
    connect(QDBBranch_, &QLineEdit::textEdited, this, [this] { changed_ = branchTyped_ = true; });
    connect(QDBBranch_, &widgets::QDBCombo::ItemChosen, this, [this] {
        changed_ = true;
        branchPicked(true);
    });
    connect(QDBBranch_, &QLineEdit::editingFinished, this, [this] { branchPicked(false); });
    QDBBranch_->installEventFilter(this);
    connect(QDBBranch_, &widgets::QDBCombo::NewEntryRequest, this, [this] { openBranchMaster(true); });
    connect(QDBBranch_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) { openBranchMaster(false); });
    connect(subscriberBox(), &QLineEdit::textEdited, this, [this] { changed_ = true; });
    placeAndFill({purchase, transfer});
}

void frmNKIBranchTransfer::Menu(std::int32_t transSno, bool fromTransferView)
{
    // Set before the base opens the purchase, because accountShowable and showAccount both read
    // it.
    display_ = fromTransferView;
    ui::AccountWindow::Menu(transSno);
}

std::int32_t frmNKIBranchTransfer::chosenBranch() const
{
    const dao::Variant b = QDBBranch_->Value();
    return b.isNull() || b.isEmpty() ? -1 : static_cast<std::int32_t>(b.toLong());
}

// Decides whether Ok may be pressed. A branch that showAccount filled in does not count: with
// branch 7 shown and the box left untouched, branchTyped_ and branchChosen_ stay false and Ok
// stays off. Once a branch was chosen, clearing the box still turns Ok off, as the current value
// is tested too.
void frmNKIBranchTransfer::branchPicked(bool fromList)
{
    if (!inDetail() || display_ || !QDBBranch_->isEnabled()) return;
    // Chosen from the list, or typed and left naming a branch.
    if ((fromList || branchTyped_) && chosenBranch() > 0) branchChosen_ = true;
    okButton()->setEnabled(branchChosen_ && chosenBranch() > 0);
}

bool frmNKIBranchTransfer::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == QDBBranch_ && e->type() == QEvent::FocusOut) branchBoxLeft(static_cast<QFocusEvent*>(e));
    return ui::AccountWindow::eventFilter(watched, e);
}

// Tells the user of a text that names no branch and brings the focus back. An empty box or a
// matched name passes without a word, and so does focus lost by other means than the user's, or
// while the box is hidden or disabled.
void frmNKIBranchTransfer::branchBoxLeft(QFocusEvent* e)
{
    if (tellingBranch_ || !widgets::leftByUser(e) || !inDetail() || display_ || !QDBBranch_->isVisible() ||
        !QDBBranch_->isEnabled())
        return;
    if (QDBBranch_->text().trimmed().isEmpty() || QDBBranch_->IsMatched()) return;
    // Cancel or Close takes nothing from the box: nothing to tell on the way out.
    QWidget* next = QApplication::focusWidget();
    if (widgets::onlyCloses(next)) return;
    // The click that left the box is the message's: its button does not act on it.
    if (e->reason() == Qt::MouseFocusReason)
        if (auto* button = qobject_cast<QAbstractButton*>(next)) widgets::swallowPressingClick(button);
    // Set before the message opens, since the message takes the focus and could bring this method
    // back in. It is cleared only once the focus is back in the box.
    tellingBranch_ = true;
    widgets::MsgBox(kUnknownBranch, nkmsg::OKOnly | nkmsg::Information, widgets::kProgramTitleCaps);
    // Back once the focus change under way is over, the name kept for mending.
    QTimer::singleShot(0, this, [this] {
        QDBBranch_->setFocus(Qt::OtherFocusReason);
        QDBBranch_->selectAll();
        tellingBranch_ = false;
    });
}

// A branch taken from the master counts as chosen at once, but Ok still waits for the box to hold
// a branch number above 0.
void frmNKIBranchTransfer::openBranchMaster(bool add)
{
    if (display_ || !QDBBranch_->isEnabled()) return;
    masters::OpenBranchMasterFor(this, QDBBranch_, add, [this] {
        changed_ = branchChosen_ = true;
        okButton()->setEnabled(chosenBranch() > 0);
    });
}

// A purchase that is not found is refused in both uses; its status matters only when a move is to
// be made.
bool frmNKIBranchTransfer::accountShowable(std::int32_t transSno)
{
    NkPurchase p;
    if (!NkPurchase::find(gdbPos, transSno, p)) return false;
    // Matured or encashed: not opened for a move, nothing said; only shown.
    return display_ || canBeTransferred(p.status);
}

void frmNKIBranchTransfer::showAccount()
{
    ui::AccountWindow::showAccount();
    branchChosen_ = branchTyped_ = false;
    txtFromBranch_->clear();
    deleteButton()->setEnabled(false);
    const dao::Variant id = accountValue("Trans_Sno");
    if (id.isNull()) return;
    txtCerName_->setText(nkCertName(accountValue("NK_Type")));
    txtBranch_->setText(QString::fromStdString(nkBranchName(nkShort(accountValue("Brnc_Sno")))));
    // Shown from the transfer view, a purchase encashed since its move still shows that move.
    const std::int16_t status = nkShort(accountValue("NK_Status"));
    // A Normal purchase has no move looked up in either use. A Transferred one has it looked up in
    // both, and any other status only when display_ is set.
    const std::optional<NkTransfer> last = status == NkStatus::Transferred || (display_ && status != NkStatus::Normal)
                                               ? latestTransfer(gdbPos, account())
                                               : std::nullopt;
    if (last) {
        QDBBranch_->setValue(dao::Variant(last->brncSnoNew));
        mhdTDate_->setDate(last->transDate);
        const std::string from = nkBranchName(last->brncSnoOld);
        txtFromBranch_->setText(QString::fromStdString(from.empty() ? last->brncNameOld : from));
    } else {
        // Not moved yet: the date is typed, never assumed.
        QDBBranch_->setValue(dao::Variant(dao::Null));
        mhdTDate_->setDate(std::nullopt);
    }
    QDBBranch_->setEnabled(!display_);
    mhdTDate_->setEnabled(!display_);
    deleteButton()->setEnabled(last.has_value() && !display_);
    // Off until branchPicked or openBranchMaster sees a branch chosen by the user, so opening a
    // moved purchase and pressing Ok does not repeat the move shown.
    okButton()->setEnabled(false);
}

void frmNKIBranchTransfer::accountOpened()
{
    if (QDBBranch_->isEnabled()) QDBBranch_->setFocus();
}

bool frmNKIBranchTransfer::okAccount()
{
    if (display_) return false;
    const std::int32_t branch = chosenBranch();
    const std::optional<dao::Date> date = mhdTDate_->date();
    const std::int32_t id = account();
    // A missing branch goes in as -1 and a missing date as an empty optional, for transferRefusal
    // to judge. An empty text back means the move may go on.
    const std::string why = transferRefusal(gdbPos, id, branch, date);
    if (!why.empty()) {
        const bool gone = why == kNoEntryFound;
        widgets::MsgBox(why, nkmsg::OKOnly | (gone ? nkmsg::Critical : nkmsg::Information), widgets::kProgramTitleCaps);
        return false;
    }
    TransferOutcome outcome = TransferOutcome::Done;
    // Two answers are needed: inOneTransaction gives false when the posting did not go through,
    // while outcome tells what transferPurchase found. The purchase may be gone by then although
    // the check above still found it.
    if (!inOneTransaction(desc().posting.what, [&] {
            outcome = transferPurchase(gdbPos, id, static_cast<std::int16_t>(branch), *date);
        }))
        return false;
    if (outcome == TransferOutcome::PurchaseGone) {
        widgets::MsgBox(kNoEntryFound, nkmsg::OKOnly | nkmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

// Takes back one move per call, the latest, and only after a yes. Declining returns false with
// nothing posted.
bool frmNKIBranchTransfer::deleteAccount()
{
    if (display_) return false;
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Undo the latest transfer of this certificate?")) return false;
    const std::int32_t id = account();
    TransferOutcome outcome = TransferOutcome::Done;
    if (!inOneTransaction(desc().posting.undoWhat, [&] { outcome = undoLatestTransfer(gdbPos, id); })) return false;
    if (outcome == TransferOutcome::PurchaseGone) {
        widgets::MsgBox(kNoEntryFound, nkmsg::OKOnly | nkmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;  // taken back, or nothing left to take back: the window closes
}

}  // namespace kd::schemes::nsckvp
