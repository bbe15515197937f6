/*
 * Shows a PPF account's extension blocks as numbered tick boxes and lets the user add the next
 * block or take back the latest one. showAccount rebuilds the state from the account and leaves k_
 * one past the stored blocks, so box k_ is the new extension and box k_ - 1 the latest stored.
 * boxChanged and formHChanged keep captions, dates and locks in step, while each box's own text,
 * With or Without, holds its kind. request() reads the boxes back for the date check and for
 * okAccount, which posts them.
 */
#include <ppf/extension_form.h>

#include <ppf/engine.h>
#include <ppf/extension.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace kd::schemes::ppf {

namespace {

ui::AccountWindowDesc extnWindowDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFExtn";
    d.caption = "PPF A/c Extension";
    d.accountFilterText = "A/c Number";
    d.accountFilterName = "txtFilterAcNo";
    d.accountFilterRefill = ui::FilterRefill::OnEveryLeave;
    // No way back to the list: the account chosen stays the window's.
    d.listWhileHeld = ui::ListWhileHeld::ThatAccount;
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.buttonTexts("       &Zoom", "       &Ok", "", "       &Cancel");
    d.subscriberRefill = ui::FilterRefill::OnEveryLeave;
    d.closes = ui::Closes::AfterWork;
    d.gridName = "SSDBGrid1";
    d.posting.what = "The extension";
    return d;
}

ui::FormDesc extnFields()
{
    using K = ui::EntryKind;
    ui::FormDesc f;
    f.section({}, 2)
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", "A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "A/c Balance", "mhrTotAmt", K::Money);
    f.section({}, 6, ui::SectionDesc::Shape::Plain, "fraExtnBoxes");
    // The constructor looks the boxes up by these built names, chkExtn1 upwards, so the two places
    // must agree.
    for (int i = 1; i <= kMaxExtensions; ++i)
        f.field("", std::to_string(i), "chkExtn" + std::to_string(i), K::Tick)
            .captionBeside()
            .label("Label1_" + std::to_string(i));
    f.section("Extension :", 2, ui::SectionDesc::Shape::Box, "frmExtn")
        .field("", "Form - H Submit", "chkFormH", K::Tick)
        .note("[Without Deposit]", "lblExtType")
        .field("", "Date Of Extn", "mhdExtnDate", K::Date)
        .field("", "New Maturity Date", "MhDNewMat", K::Date)
        .readOnly();
    return f;
}

QString extnFrameCaption(int number) { return "Extension - [ " + QString::number(number) + " ]"; }

}  // namespace

frmPPFExtn::frmPPFExtn(QWidget* parent) : PPFAccountWindow(extnWindowDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame1", extnFields());
    for (int i = 1; i <= kMaxExtensions; ++i) {
        chkExtn_[static_cast<std::size_t>(i - 1)] = field<QCheckBox>("chkExtn" + std::to_string(i));
        connect(box(i), &QCheckBox::toggled, this, [this, i] { boxChanged(i); });
    }
    chkFormH_ = field<QCheckBox>("chkFormH");
    lblExtType_ = frame->findChild<QLabel*>("lblExtType");
    frmExtn_ = frame->findChild<QGroupBox*>("frmExtn");
    mhdMatDate_ = field<widgets::DateBox>("mhdMatDate");
    mhdExtnDate_ = field<widgets::DateBox>("mhdExtnDate");
    MhDNewMat_ = field<widgets::DateBox>("MhDNewMat");
    mhrTotAmt_ = field<widgets::RealBox>("mhrTotAmt");
    connect(chkFormH_, &QCheckBox::toggled, this, [this] { formHChanged(); });
    connect(mhdExtnDate_, &QLineEdit::editingFinished, this, [this] { extnDateLeft(); });
    placeAndFill({frame});
}

// A number outside the range gives false without touching a box, so callers may pass k_ - 1
// unchecked. A blank text counts as without deposit.
bool frmPPFExtn::boxWith(int i) const { return i >= 1 && i <= kMaxExtensions && box(i)->text() == "With"; }

void frmPPFExtn::caption(int frameNumber) { frmExtn_->setTitle(extnFrameCaption(frameNumber)); }

void frmPPFExtn::setFormH(bool ticked) { chkFormH_->setChecked(ticked); }

void frmPPFExtn::clearDates()
{
    mhdExtnDate_->setDate(std::nullopt);
    MhDNewMat_->setDate(std::nullopt);
}

// The latest block's own dates: it began on Lst_ExtDate and ends at the maturity shown.
void frmPPFExtn::showStoredDates()
{
    const std::optional<PPFAccount> a = shownAccount();
    // The zero date (none, or no account) shows blank.
    mhdExtnDate_->setDate(a ? a->lstExtDate : dao::Date());
    MhDNewMat_->setDate(a ? a->matDate : dao::Date());
}

void frmPPFExtn::boxChanged(int i)
{
    const bool ticked = box(i)->isChecked();
    const int k = k_;
    // An extension with deposit cannot follow one without.
    chkFormH_->setEnabled(!(i > 1 && ticked && box(i - 1)->text() == "Without"));
    // Ticking the new box locks the stored block before it, so only one of the two can differ from
    // the account at a time. The tick is already in place when setFormH runs, so formHChanged
    // writes to box k_ and leaves the stored block's text alone.
    if (i == k && ticked) {
        if (k > 1) {
            box(k - 1)->setEnabled(false);
            caption(k);
            setFormH(false);
            clearDates();
        }
    } else if (i == k && !ticked) {
        if (k > 1 && !later_) {
            box(k - 1)->setEnabled(true);
            caption(k - 1);
            setFormH(boxWith(k - 1));
            showStoredDates();
        }
    } else if (k > 1 && i == k - 1 && !ticked) {
        // Taking back the latest stored block shuts the next box, which would otherwise leave a
        // gap in the ticks. When all boxes are used up k_ is kMaxExtensions + 1 and there is no
        // next box, hence the range test.
        if (k <= kMaxExtensions) box(k)->setEnabled(false);
        setFormH(false);
        clearDates();
    } else if (k > 1 && i == k - 1 && ticked) {
        if (k <= kMaxExtensions) box(k)->setEnabled(true);
        caption(k - 1);
        setFormH(boxWith(k - 1));
        showStoredDates();
    }
    mhdExtnDate_->setEnabled(true);
}

void frmPPFExtn::formHChanged()
{
    const int k = k_;
    if (k < 1) return;
    // The box worked on: the next one once ticked, else the latest recorded.
    const int target = k <= kMaxExtensions && box(k)->isChecked() ? k : (k == 1 ? 1 : k - 1);
    const bool with = chkFormH_->isChecked();
    lblExtType_->setText(with ? "With Deposit" : "Without Deposit");
    box(target)->setText(with ? "With" : "Without");
}

void frmPPFExtn::showAccount()
{
    PPFAccountWindow::showAccount();
    {
        // Reset: nothing of an earlier account carries over.
        const QSignalBlocker formH(chkFormH_);
        // Signals stay blocked during the reset, as boxChanged would otherwise act on the k_ of
        // the account shown before. The blocking ends with the braces, because boxChanged has to
        // run when the stored blocks are ticked below.
        for (QCheckBox* b : chkExtn_) {
            const QSignalBlocker blocked(b);
            b->setChecked(false);
            b->setEnabled(false);
            b->setText({});
        }
        chkFormH_->setChecked(false);
    }
    k_ = 0;
    later_ = false;
    clearDates();
    dateChecked_.clear();
    mhdExtnDate_->setEnabled(false);
    chkFormH_->setEnabled(true);
    lblExtType_->setText("[Without Deposit]");
    mhrTotAmt_->setValue(std::nullopt);
    usable_ = accountFound();
    okButton()->setEnabled(false);
    if (!usable_) {
        chkFormH_->setEnabled(false);
        return;
    }
    const std::int32_t id = account();
    mhrTotAmt_->setCurrency(GetPPFBalance(id, gdFinYearC, gdbPos));

    const PPFAccount a = *shownAccount();
    const std::vector<bool> blocks = ExtensionBlocks(a.extType);
    const int n = std::min(static_cast<int>(blocks.size()), kMaxExtensions);
    for (int i = 1; i <= n; ++i) {
        // k_ moves with the loop so that boxChanged takes each tick as that of the newest box. The
        // text must be set before the next turn: ticking box i + 1 reads it to decide whether Form
        // H is open.
        k_ = i;
        box(i)->setChecked(true);
        box(i)->setText(blocks[static_cast<std::size_t>(i - 1)] ? "With" : "Without");
    }
    const dao::Date lst = a.lstExtDate;
    if (n == 0) {
        box(1)->setEnabled(true);
        frmExtn_->setTitle("Extension - [0]");
    } else {
        later_ = HasHonouredTranBetween(gdbPos, id, lst);
        if (!later_) {
            box(n)->setEnabled(true);
            // k_ is still n here, so formHChanged writes to the latest stored box; k_ moves on to
            // n + 1 only at the end.
            setFormH(boxWith(n));
            mhdExtnDate_->setDate(lst.isZero() ? std::nullopt : std::optional(lst));
        }
        if (n < kMaxExtensions) box(n + 1)->setEnabled(true);
        caption(n + 1);
        mhdExtnDate_->setEnabled(true);
    }
    k_ = n + 1;
    okButton()->setEnabled(true);
}

ExtensionRequest frmPPFExtn::request() const
{
    ExtensionRequest req;
    // Counting stops at the first unticked box. With two blocks stored, ticking box 3 gives three
    // blocks, unticking box 2 gives one, and no change gives two.
    for (int i = 1; i <= std::min(k_, kMaxExtensions) && box(i)->isChecked(); ++i) req.blocks.push_back(boxWith(i));
    req.extnDate = mhdExtnDate_->date();
    return req;
}

void frmPPFExtn::extnDateLeft()
{
    if (!usable_ || !mhdExtnDate_->isEnabled()) return;
    // Enter and the focus leaving both end the edit: one check per text.
    if (mhdExtnDate_->text() == dateChecked_) return;
    // Noted before any message, because a message box takes the focus and can end the edit a
    // second time.
    dateChecked_ = mhdExtnDate_->text();
    PPFAccount a;
    if (!PPFAccount::find(gdbPos, account(), a)) return;
    const std::string why = ExtensionDateMessage(a, request());
    if (!why.empty()) {
        MhDNewMat_->setDate(std::nullopt);
        widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    const std::optional<dao::Date> mat = mhdMatDate_->date();
    // Counted from the maturity now shown, not from the date typed: 1 April 2025 gives 1 April
    // 2030.
    MhDNewMat_->setDate(mat ? std::optional(data::rules::AddMonths(*mat, 60).dateOnly()) : std::nullopt);
}

bool frmPPFExtn::okAccount()
{
    if (!usable_) return false;
    const ExtensionRequest req = request();
    const std::int32_t id = account();
    return postUnlessRefused(PPFExtensionRefusal(gdbPos, id, req),
                             [&] { StorePPFExtension(gdbPos, id, req.blocks); });
}

void frmPPFExtn::closed()
{
    PPFAccountWindow::closed();
    emit UpdtExtnEvnt();
}

}  // namespace kd::schemes::ppf
