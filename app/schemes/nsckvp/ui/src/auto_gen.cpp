/*
 * Asks for one run of certificates and hands it on as a single CertificateRun. Menu fills in the
 * two amounts, works the figures out once and runs the dialog modally; after that, leaving a box
 * the figures depend on sends the entries through calcTotals and rangeFigures again. OK checks the
 * remainder, asks about blank numbers, emits ProcessOver and only then closes. askCertificateRun
 * wraps all this: it catches the signal and gives its caller the run, or nothing.
 */
#include <nsckvp/auto_gen.h>

#include <masters/services.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kAskTitle = "Are you sure??";
// The run is handed on as a 16-bit count.
constexpr std::int64_t kMostCertificates = std::numeric_limits<std::int16_t>::max();
// A quarter of the 64-bit range: two figures at this limit can still be added or subtracted
// without overflow.
constexpr std::int64_t kWidest = std::numeric_limits<std::int64_t>::max() / 4;

// The two amounts handed in, then the run. The certificate values are
// code list 20; the list is only chosen from here, never added to.
const ui::FormDesc& autoGenDesc()
{
    using ui::EntryKind;
    // Built on the first call and shared by later ones. The object names given here are the keys
    // the constructor looks the boxes up by, so a name changed here has to be changed there too.
    static const ui::FormDesc d =
        ui::FormDesc()
            .section("Existing Details", 2, ui::SectionDesc::Shape::Box, "fraExisting")
            .shown({}, "Total Denomination                    Amount", "mhiNKAmt", EntryKind::Integer)
            .shown({}, "Existing Amount", "mhiDistedAmt", EntryKind::Integer)
            .section("New Entry", 3, ui::SectionDesc::Shape::Box, "fraNewEntry")
            .field({}, "Certi. No Prefix", "txtCertPrefix")
            .field({}, "Certi. No From", "mhiCertFrom", EntryKind::Integer)
            .field({}, "Certi. No Upto", "mhiCertUpto", EntryKind::Integer).derived()
            .field({}, "Book No", "txtBookNo")
            .field({}, "Receipt No From", "mhiRectFrom", EntryKind::Integer)
            .field({}, "Receipt No Upto", "mhiRectUpto", EntryKind::Integer).derived()
            .note("**", "lblRectNote").beside()
            .codeList({}, "Value of Each", "qdbAmount", 20)
            .note("*", "lblTimes").beside()
            .field({}, "No of Certificate", "mhiCount", EntryKind::Integer)
            .note("=", "lblEquals").beside()
            .field({}, "Total Value", "mhiTotAmt", EntryKind::Integer).derived()
            .field({}, "Amount due to Distribute", "mhiLeftAmt", EntryKind::Integer).derived().at(2)
            .note("** In case of Cheque, a single Receipt will be Issued.", "lblChequeNote").span(3);
    return d;
}

}  // namespace

// The boxes exist only once build has run, so the lookups, ranges and connections below all have
// to follow it.
frmNKIAutoGen::frmNKIAutoGen(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNKIAutoGen");
    setWindowTitle("Auto Generate NSC/KVP");
    QVBoxLayout* top = fields_.build(this, autoGenDesc());
    const ui::FormFields& f = fields_;
    mhiNKAmt_ = f.get<widgets::IntBox>("mhiNKAmt");
    mhiDistedAmt_ = f.get<widgets::IntBox>("mhiDistedAmt");
    txtCertPrefix_ = f.get<QLineEdit>("txtCertPrefix");
    mhiCertFrom_ = f.get<widgets::IntBox>("mhiCertFrom");
    mhiCertUpto_ = f.get<widgets::IntBox>("mhiCertUpto");
    txtBookNo_ = f.get<QLineEdit>("txtBookNo");
    mhiRectFrom_ = f.get<widgets::IntBox>("mhiRectFrom");
    mhiRectUpto_ = f.get<widgets::IntBox>("mhiRectUpto");
    qdbAmount_ = f.get<widgets::QDBCombo>("qdbAmount");
    mhiCount_ = f.get<widgets::IntBox>("mhiCount");
    mhiTotAmt_ = f.get<widgets::IntBox>("mhiTotAmt");
    mhiLeftAmt_ = f.get<widgets::IntBox>("mhiLeftAmt");
    // The figures shown may go past what is typed: a purchase's amounts
    // as handed in, and a remainder below 0 that OK refuses.
    for (widgets::IntBox* shown : {mhiNKAmt_, mhiDistedAmt_, mhiLeftAmt_}) shown->setRange(-kWidest, kWidest);
    for (widgets::IntBox* worked : {mhiCertUpto_, mhiRectUpto_, mhiTotAmt_}) worked->setRange(0, kWidest);
    // okClicked narrows the count to 16 bits and relies on this range: 32767 passes unchanged,
    // while 32768 would come out as -32768.
    mhiCount_->setRange(0, kMostCertificates);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter in a box
        // could then press OK on a half-filled entry.
        b->setAutoDefault(false);
        return b;
    };
    cmdOk_ = button("cmdOk", "       &Ok");
    cmdCancel_ = button("cmdCancel", "       &Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    top->addLayout(buttons);

    connect(cmdOk_, &QPushButton::clicked, this, &frmNKIAutoGen::okClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving any box the figures depend on works them out again.
    for (widgets::IntBox* given : {mhiCertFrom_, mhiCount_, mhiRectFrom_})
        connect(given, &widgets::TypedBox::Validate, this, &frmNKIAutoGen::calcTotals);
    // The value can change by typing or by a pick from the list, so both signals lead to the same
    // calculation.
    connect(qdbAmount_, &QLineEdit::editingFinished, this, &frmNKIAutoGen::calcTotals);
    connect(qdbAmount_, &widgets::QDBCombo::ItemChosen, this, &frmNKIAutoGen::calcTotals);

    ui::installFormBehaviour(this);
    ui::setTabOrderFromLayout(this, {cmdOk_, cmdCancel_});
    qdbAmount_->NamesByValue = true;  // the face values in rising order, not as text
    values_ = ui::fillCombo(qdbAmount_, ui::codeList(20));
}

frmNKIAutoGen::~frmNKIAutoGen()
{
    // The list opened for the value combo is held as long as the dialog lives and is closed here,
    // if there is one.
    if (values_) values_.close();
}

// A blank box counts as 0, so callers cannot tell it from a typed 0: either one in Receipt No From
// brings the question about an empty receipt number.
std::int64_t frmNKIAutoGen::number(const widgets::IntBox* box) const { return box->value().value_or(0); }

// The figures are worked out before the dialog opens, so the amount due is right before anything
// is typed. The call returns once the dialog is closed, which askCertificateRun relies on.
void frmNKIAutoGen::Menu(dao::Currency cNKAmt, dao::Currency cDistributedAmt)
{
    mhiNKAmt_->setValue(wholeRupees(cNKAmt));
    mhiDistedAmt_->setValue(wholeRupees(cDistributedAmt));
    calcTotals();
    txtCertPrefix_->setFocus();
    masters::runModal(this);
}

// Reads only the given boxes and writes only the worked ones. None of the boxes written here is
// connected to this method, so filling them does not start it again, and running it twice on the
// same entries gives the same figures.
void frmNKIAutoGen::calcTotals()
{
    RangeEntry e;
    e.denomination = number(mhiNKAmt_);
    e.distributed = number(mhiDistedAmt_);
    e.certFrom = number(mhiCertFrom_);
    e.count = number(mhiCount_);
    e.receiptFrom = number(mhiRectFrom_);
    const dao::Variant code = qdbAmount_->Value();
    // The code only tells whether a list entry is chosen; the value itself comes from the entry's
    // text. With nothing chosen valueEach keeps its default.
    if (!code.isNull() && code.toLong() > 0) e.valueEach = certificateValue(qdbAmount_->Text().toStdString());
    const RangeFigures f = rangeFigures(e);
    mhiTotAmt_->setValue(f.totalValue);
    mhiLeftAmt_->setValue(f.amountLeft);
    mhiRectUpto_->setValue(f.receiptUpto);
    mhiCertUpto_->setValue(f.certUpto);
}

void frmNKIAutoGen::okClicked()
{
    // Only a remainder below 0 stops the run. Exactly 0 passes, and so does a positive one, which
    // leaves an amount still to be distributed.
    if (number(mhiLeftAmt_) < 0) {
        widgets::MsgBox("Distributed Amount is More than Denomination", widgets::msgbox::OKOnly);
        return;
    }
    const std::string bookNo = txtBookNo_->text().trimmed().toStdString();
    // A blank book or receipt number is a question, not a refusal. Answering no leaves the dialog
    // open with its entries as they were and nothing emitted.
    if (bookNo.empty() && !widgets::goUiHelper().YesNoBox(kAskTitle, "Book No is Empty!!Continue")) return;
    if (number(mhiRectFrom_) == 0 && !widgets::goUiHelper().YesNoBox(kAskTitle, "Receipt No is Empty!!Continue"))
        return;
    CertificateRun run;
    run.count = static_cast<std::int16_t>(number(mhiCount_));
    // The value as the list shows it, whatever its code.
    run.value = certificateValue(qdbAmount_->Text().toStdString());
    run.bookNo = bookNo;
    run.receiptFrom = static_cast<std::int32_t>(number(mhiRectFrom_));
    run.receiptUpto = number(mhiRectUpto_);
    run.prefix = txtCertPrefix_->text().trimmed().toStdString();
    run.certFrom = static_cast<std::int32_t>(number(mhiCertFrom_));
    // Emitted while the dialog is still open, so a directly connected receiver has its copy of the
    // run before the modal call returns.
    emit ProcessOver(run);
    accept();
}

// A show event comes each time the dialog is shown, but the fitting must run once only, or an
// already scaled form would be scaled again.
void frmNKIAutoGen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (fitted_) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
}

// OK, Cancel, Esc and the window's close button all end here, so this one place clears the
// remembered focus before the dialog's boxes are destroyed.
void frmNKIAutoGen::done(int result)
{
    ui::setGctlLastFocus(nullptr);
    QDialog::done(result);
}

// The result stays empty unless OK got as far as emitting the run, so an empty return means the
// user backed out. The dialog lives on the stack and is gone when this returns; the run is a copy.
std::optional<CertificateRun> askCertificateRun(dao::Currency amount, dao::Currency distributed, QWidget* parent)
{
    frmNKIAutoGen dialog(parent);
    std::optional<CertificateRun> run;
    QObject::connect(&dialog, &frmNKIAutoGen::ProcessOver, &dialog, [&run](const CertificateRun& r) { run = r; });
    dialog.Menu(amount, distributed);
    return run;
}

}  // namespace kd::schemes::nsckvp
