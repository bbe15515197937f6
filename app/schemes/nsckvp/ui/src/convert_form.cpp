/*
 * Changes the certificate type of one purchase picked from the agency's list. showAccount fills
 * the detail page and drops whatever was entered for the purchase before. Leaving the type box
 * runs typeLeft, which for a minor or joint type opens a holder dialog whose answer is kept in
 * holder_ together with the type it was given for. okAccount gathers all this into a
 * ConversionEntry, has it checked and converts the purchase in one transaction.
 */
#include <nsckvp/convert_form.h>

#include <nsckvp/conversion.h>
#include <nsckvp/joint_holder.h>
#include <nsckvp/records.h>
#include <nsckvp/transfer.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <masters/account_parts.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::nsckvp {

namespace {

namespace cvmsg = widgets::msgbox;

constexpr int kCvTypeHelp = 18;
constexpr int kCvNameHelp = 21;

// Null and empty both become 0, which cvHelpText treats as no code.
std::int16_t cvShort(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int16_t>(v.toLong()); }

// A code's description in its help list, at most 30 characters.
QString cvHelpText(int helpType, const dao::Variant& code)
{
    // Codes of 0 or less give an empty text without a lookup. The cut comes before the trim, so a
    // blank left at the end by the cut goes too.
    const std::int16_t c = cvShort(code);
    if (c <= 0) return {};
    return QString::fromStdString(data::modComnNscL::GetHelpDesc(helpType, c, false)).left(30).trimmed();
}

void cvTell(const ConversionRefusal& r)
{
    // There is no default case: a kind added to the enum but not here would show no message, while
    // okAccount would still refuse.
    switch (r.kind) {
    case ConversionRefusal::Kind::Information:
        widgets::MsgBox(r.text, cvmsg::OKOnly | cvmsg::Information, widgets::kProgramTitleCaps);
        break;
    case ConversionRefusal::Kind::Critical:
        widgets::MsgBox(r.text, cvmsg::OKOnly | cvmsg::Critical, widgets::kProgramTitleCaps);
        break;
    case ConversionRefusal::Kind::Plain:
        widgets::MsgBox(r.text, cvmsg::OKOnly, widgets::kProgramTitle);
        break;
    }
}

ui::AccountWindowDesc cvListDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmNKIConvert";
    d.caption = "Convert Certificate Type";
    d.accountColumn = "NK_RegNo";
    d.accountFilter = ui::AccountFilter::None;
    // The purchase shown keeps its holder in the subscriber box, greyed: another
    // subscriber picked there would refill the list under it.
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.gridName = "SSDBGCerInfo";
    // Each entry pairs an SQL expression with the name the column goes by in the list; the sort
    // order below uses those names, not the expressions.
    d.columns = {
        {"0", {"SNo", "SNo", K::Integer}},
        {"c.Indv_Name", {"Subscriber", "Subscriber"}},
        {"a.NK_Amount", {"Deno", "Denomination", K::Money}},
        {"a.NK_Type", {"CerName", "Cer. Name"}, false, [](const dao::Variant& v) { return cvHelpText(kCvNameHelp, v); }},
        {"a.NK_Date", {"IssueDate", "Issue Date", K::Date}, false,
         [](const dao::Variant& v) {
             return v.isNull() ? QString() : QString::fromStdString(v.toDate().dateOnly().toDmy());
         }},
        {"a.Trans_Sno", {"TransSno", "TransSno", K::Integer}, true},
    };
    d.lineNumberColumn = "SNo";
    // TransSno comes last to settle ties: two certificates issued to one holder on the same day
    // keep a fixed order.
    d.order = "Subscriber, IssueDate, TransSno";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.emptyListMessage = "No Entry Found!!";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closeText = "       &Close";
    d.closes = ui::Closes::AfterWork;
    // okAccount hands this same text to inOneTransaction.
    d.posting.what = "The conversion";
    return ui::agencyAccounts(std::move(d), "NscKvpTransaction", "Trans_Sno", "Indv_Sno");
}

// The boxes with a column name are bound to the purchase's row. The three without one show
// looked-up names, and showAccount fills them itself.
ui::FormDesc cvPurchaseFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame1")
        .shown("", "Branch", "txtBrName")
        .shown("", "Certificate Name", "txtCerName")
        .shown("", "Certificate Type", "txtCerType")
        .shown("NK_Date", "Issue Date", "mhdIssueDate", K::Date)
        .shown("NK_MaturityDate", "Maturity Date", "mhdMatDate", K::Date)
        .shown("NK_Amount", "Amount", "mhrAmt", K::Money)
        .shown("NK_MaturityAmount", "Maturity Amount", "mhrMatAmt", K::Money);
}

// Neither box is bound to a column, so what is typed here reaches the purchase only through
// okAccount.
ui::FormDesc cvNewTypeFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame2")
        .codeList("", "Convert To", "QDBCerType", kCvTypeHelp)
        .field("", "Conversion Date", "mhdCDate", K::Date);
}

}  // namespace

frmNKIConvert::frmNKIConvert(QWidget* parent) : ui::AccountWindow(cvListDesc(), parent)
{
    QWidget* purchase = fieldSection("fraPurchase", cvPurchaseFields());
    QWidget* convert = fieldSection("fraConvert", cvNewTypeFields());
    txtBrName_ = field<QLineEdit>("txtBrName");
    txtCerName_ = field<QLineEdit>("txtCerName");
    txtCerType_ = field<QLineEdit>("txtCerType");
    QDBCerType_ = field<widgets::QDBCombo>("QDBCerType");
    mhdCDate_ = field<widgets::DateBox>("mhdCDate");
    mhdCDate_->setDate(dao::Date::today());

    // textEdited fires for the user's typing and not for text set by the program, so filling the
    // boxes for a newly shown purchase does not count as a change.
    const auto changedByUser = [this] { changed_ = true; };
    connect(subscriberBox(), &QLineEdit::textEdited, this, changedByUser);
    connect(QDBCerType_, &QLineEdit::textEdited, this, changedByUser);
    connect(QDBCerType_, &widgets::QDBCombo::ItemChosen, this, changedByUser);
    connect(mhdCDate_, &QLineEdit::textEdited, this, changedByUser);
    // Qt sends editingFinished on Enter and again when the focus leaves, so one choice can arrive
    // twice; typeLeft has to cope with that.
    connect(QDBCerType_, &QLineEdit::editingFinished, this, &frmNKIConvert::typeLeft);
    placeAndFill({purchase, convert});
}

// The holder dialog is a child widget and would outlive this class's own members for a moment;
// cutting it off here keeps its signal from reaching members already destroyed.
frmNKIConvert::~frmNKIConvert() { letDialogGo(); }

// Gives -1 when nothing is chosen, the same mark showAccount puts in holderFor_ and typeLeftLast_.
std::int32_t frmNKIConvert::chosenType() const
{
    const dao::Variant v = QDBCerType_->Value();
    return v.isNull() || v.isEmpty() ? -1 : static_cast<std::int32_t>(v.toLong());
}

std::int32_t frmNKIConvert::subscriber() const
{
    const dao::Variant v = accountValue("Indv_Sno");
    return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int32_t>(v.toLong());
}

dao::Date frmNKIConvert::subscriberDob() const
{
    dao::Date dob;
    masters::ClientBirthDate(subscriber(), dob);
    return dob;
}

// conversionBlocked answers with the reason, and an empty one means the purchase may be shown. A
// missing purchase is told as critical, any other reason as information.
bool frmNKIConvert::accountShowable(std::int32_t transSno)
{
    const std::string why = conversionBlocked(gdbPos, transSno);
    if (why.empty()) return true;
    const bool gone = why == kNoEntryFound;
    widgets::MsgBox(why, cvmsg::OKOnly | (gone ? cvmsg::Critical : cvmsg::Information), widgets::kProgramTitleCaps);
    return false;
}

void frmNKIConvert::showAccount()
{
    ui::AccountWindow::showAccount();
    // Another purchase: nothing taken for an earlier one carries over.
    letDialogGo();
    holder_.reset();
    // No chosen type equals -1, so the first type left for this purchase is never taken for a
    // repeat of the last one.
    holderFor_ = typeLeftLast_ = -1;
    QDBCerType_->setValue(dao::Variant(dao::Null));
    txtBrName_->setText(QString::fromStdString(nkBranchName(cvShort(accountValue("Brnc_Sno")))));
    txtCerName_->setText(cvHelpText(kCvNameHelp, accountValue("NK_Type")));
    txtCerType_->setText(cvHelpText(kCvTypeHelp, accountValue("NK_AccountType")));
    const dao::Variant issue = accountValue("NK_Date");
    // The conversion date starts as the issue date, replacing the constructor's today; without an
    // issue date the box is left blank.
    mhdCDate_->setDate(issue.isNull() ? std::nullopt : std::optional<dao::Date>(issue.toDate().dateOnly()));
    deleteButton()->setEnabled(false);  // a conversion is never taken back here
    okButton()->setEnabled(true);
}

void frmNKIConvert::accountOpened() { QDBCerType_->setFocus(); }

// Remembers the type just left, stops for types that need no second person, checks a minor's age,
// then opens the holder dialog. If the dialog is closed without an answer, holder_ stays empty and
// leaving the box again opens it anew; once an answer is held for that type, leaving the box asks
// nothing.
void frmNKIConvert::typeLeft()
{
    // The box can also lose the focus as the form goes back to its list, where there is no
    // purchase to ask about.
    if (!inDetail()) return;
    const std::int32_t type = chosenType();
    const bool sameAsLast = type == typeLeftLast_;
    typeLeftLast_ = type;
    if (type <= CertType::Single) return;
    // Left again with the same type: asked again only when it gave no answer and is no longer open.
    if (sameAsLast && ((jointHolder_ && jointHolder_->isVisible()) || (holder_ && holderFor_ == type))) return;
    const bool minor = type == CertType::Minor;
    const dao::Variant issue = accountValue("NK_Date");
    // Without an issue date the age cannot be judged here, so the check is passed over.
    if (minor && !issue.isNull() && !minorAgeKept(subscriberDob(), issue.toDate())) {
        widgets::MsgBox(kMinorTooOld, cvmsg::OKOnly, widgets::kProgramTitle);
        QDBCerType_->setValue(dao::Variant(CertType::Single));
        typeLeftLast_ = CertType::Single;
        return;
    }
    // A dialog still open for an earlier type is let go: it reports no more.
    letDialogGo();
    auto* dialog = new frmNKIJoint(this);
    // The dialog deletes itself on closing, so jointHolder_ is not its owner.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->iIndv = subscriber();
    if (minor) {
        dialog->setGuardianMode();
        dialog->setWindowTitle("NSC/KVP/IVP Guardian Info ");
    }
    // The type is captured by value: the answer is filed under the type the dialog was opened for,
    // even if the box has been changed since.
    connect(dialog, &frmNKIJoint::ProcessOver, this, [this, type](const HolderEntry& h) {
        holder_ = h;
        holderFor_ = type;
        changed_ = true;
    });
    jointHolder_ = dialog;
    // What it handed back before for the same kind of holder, else the stored row.
    const bool sameKind = holder_ && (holderFor_ == CertType::Minor) == minor;
    // Example: a guardian entered for a minor is held and the type is then changed to a joint one.
    // holderFor_ is Minor while minor is false, so nothing is passed on and the guardian is not
    // offered as joint holder.
    dialog->Menu(account(), sameKind ? holder_ : std::nullopt);
}

// Disconnects before closing, so that nothing the dialog emits as it closes can still set holder_.
// With no dialog open it does nothing, so it may be called at any time.
void frmNKIConvert::letDialogGo()
{
    if (!jointHolder_) return;
    jointHolder_->disconnect(this);
    jointHolder_->close();
    jointHolder_ = nullptr;
}

bool frmNKIConvert::okAccount()
{
    ConversionEntry e;
    e.transSno = account();
    // With no type chosen this is -1, and conversionRefusal is left to judge it.
    e.newType = static_cast<std::int16_t>(chosenType());
    e.date = mhdCDate_->date();
    e.subscriberDob = subscriberDob();
    // A joint holder is no minor's guardian, nor the other way round.
    if (holder_ && (holderFor_ == CertType::Minor) == (e.newType == CertType::Minor)) e.holder = holder_;
    if (const std::optional<ConversionRefusal> why = conversionRefusal(gdbPos, e)) {
        cvTell(*why);
        // When the purchase itself is gone another type would not help, so the focus goes to the
        // type box only for the other refusals.
        if (why->text != kNoEntryFound) QDBCerType_->setFocus();
        return false;
    }
    ConversionOutcome outcome = ConversionOutcome::Done;
    // The work reports through outcome, captured by reference; a false return means the
    // transaction did not go through, and the form keeps its entries.
    if (!inOneTransaction(desc().posting.what, [&] { outcome = convertPurchase(gdbPos, e); })) return false;
    // The purchase can disappear between the check above and the conversion, so its absence is
    // looked for a second time.
    if (outcome == ConversionOutcome::PurchaseGone) {
        widgets::MsgBox(kNoEntryFound, cvmsg::OKOnly | cvmsg::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

void frmNKIConvert::closed() { letDialogGo(); }

}  // namespace kd::schemes::nsckvp
