#include <ppf/multi_deposit_form.h>

#include <ppf/deposit.h>
#include <ppf/deposit_entry.h>
#include <ppf/engine.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/namedbutton.h>
#include <ui/accountwindow.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::schemes::ppf {

namespace {

const ui::FormDesc& multiDepoDesc()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .field("", "PPF A/c No", "txtAcntNum")
            .size(12)
            .combo("", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
            .none(dao::Variant(-1))
            .shown("", "Branch Name", "txtBranch")
            .shown("", "Account  Balance", "mhrTotAmt", K::Money)
            .shown("", "Year to Date Deposit Amt", "mhrCurrAmt", K::Money)
            .shown("", "Current F.Year", "txtCFYear")
            .shown("", "A/c Start Date", "mhdAcSDate", K::Date)
            .shown("", "Maturity Date", "mhdMatDate", K::Date)
            .shown("", "Deposit Count of Year", "mhiNoofDeposit", K::Integer)
            .section({}, 2, ui::SectionDesc::Shape::Plain, "Frame2")
            .field("", "Challan No.", "txtChallanNo")
            .size(20)
            .field("", "Deposit Date", "mhdDepDate", K::Date)
            .field("", "New Deposit", "mhrAmount", K::Money)
            .shown("", "Penalty Amount", "mhrPaltAmt", K::Money)
            .shown("", "Back Payment", "mhrBackAmt", K::Money)
            .shown("", "Total Payment ", "MhrTotDepAmt", K::Money)
            .codeList("", "Deposit By", "qdbDeposit", 19)
            .field("", "Bank Name", "txtBankName")
            .size(30)
            .combo("", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes))
            .beside()
            .field("", "Cheque Date", "mhdChequeDate", K::Date)
            .label("lblChequeDate")
            .field("", "Cheque No.", "txtChequeNo")
            .size(10)
            .label("lblCheNo");
    return d;
}

}  // namespace

frmPPFMultiDepo::frmPPFMultiDepo(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPPFMultiDepo");
    setWindowTitle("Deposits of PPF Accounts ");
    QVBoxLayout* v = fields_.build(this, multiDepoDesc());
    fields_.fillLookups();
    for (const ui::SectionDesc& s : fields_.desc().sections)
        for (const ui::FieldDesc& f : s.fields)
            if (QWidget* w = f.readOnly ? fields_.control(f.name) : nullptr) w->setEnabled(false);
    txtAcntNum_ = fields_.get<QLineEdit>("txtAcntNum");
    qdbSubscriber_ = fields_.get<widgets::QDBCombo>("qdbSubscriber");
    txtBranch_ = fields_.get<QLineEdit>("txtBranch");
    txtCFYear_ = fields_.get<QLineEdit>("txtCFYear");
    mhdAcSDate_ = fields_.get<widgets::DateBox>("mhdAcSDate");
    mhdMatDate_ = fields_.get<widgets::DateBox>("mhdMatDate");
    mhdDepDate_ = fields_.get<widgets::DateBox>("mhdDepDate");
    mhiNoofDeposit_ = fields_.get<widgets::IntBox>("mhiNoofDeposit");
    mhrTotAmt_ = fields_.get<widgets::RealBox>("mhrTotAmt");
    mhrCurrAmt_ = fields_.get<widgets::RealBox>("mhrCurrAmt");
    mhrAmount_ = fields_.get<widgets::RealBox>("mhrAmount");
    mhrPaltAmt_ = fields_.get<widgets::RealBox>("mhrPaltAmt");
    mhrBackAmt_ = fields_.get<widgets::RealBox>("mhrBackAmt");
    MhrTotDepAmt_ = fields_.get<widgets::RealBox>("MhrTotDepAmt");

    cmdZoom_ = ui::NamedButton(this, "cmdZoom", "&Zoom ( View Pass Book)");
    cmdOk_ = ui::NamedButton(this, "cmdOk", "      &Ok");
    cmdCancel_ = ui::NamedButton(this, "cmdCancel", "  &Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdZoom_);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    v->addLayout(buttons);

    // The number, the challan, the date, the deposit, the mode, OK, then the instrument.
    auto* mode = fields_.get<QWidget>("qdbDeposit");
    QWidget* order[] = {txtAcntNum_,  fields_.get<QWidget>("txtChallanNo"), mhdDepDate_,
                        mhrAmount_,   mode,
                        cmdOk_,       fields_.get<QWidget>("txtBankName"), fields_.get<QWidget>("qdbBankCode"),
                        fields_.get<QWidget>("mhdChequeDate"), fields_.get<QWidget>("txtChequeNo")};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    payment_.attachPayment(this, masters::DepositInstrument::controlsNamed(this, mhdDepDate_), {},
                           [this] { return loading_; }, [this] { changed_ = true; });
    // Left, changed or not, the number is looked up again.
    txtAcntNum_->installEventFilter(this);
    connect(mhdDepDate_, &widgets::TypedBox::Validate, this, &frmPPFMultiDepo::dateStep);
    connect(mhrAmount_, &widgets::TypedBox::Validate, this, [this] {
        if (loading_ || id_ == 0) return;
        totalUp();
        AskDepositAmount(mhrAmount_->currency(), mhdDepDate_->date(), mhrCurrAmt_->currency());  // its messages only
    });
    for (QLineEdit* typed : {static_cast<QLineEdit*>(mhdDepDate_), static_cast<QLineEdit*>(mhrAmount_),
                             static_cast<QLineEdit*>(qdbSubscriber_)})
        connect(typed, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(fields_.get<widgets::QDBCombo>("qdbDeposit"), &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    connect(cmdOk_, &QPushButton::clicked, this, &frmPPFMultiDepo::ok);
    connect(cmdZoom_, &QPushButton::clicked, this, &frmPPFMultiDepo::zoom);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormBehaviour(this);

    loading_ = true;
    emptyPanel();
    payment_.reset();
    loading_ = false;
    changed_ = false;
}

void frmPPFMultiDepo::emptyPanel()
{
    id_ = 0;
    for (QLineEdit* t : {txtAcntNum_, txtBranch_, txtCFYear_}) t->clear();
    for (widgets::DateBox* b : {mhdAcSDate_, mhdMatDate_, mhdDepDate_}) b->setDate(std::nullopt);
    for (widgets::RealBox* b : {mhrTotAmt_, mhrCurrAmt_, mhrAmount_}) b->setCurrency(dao::Currency());
    mhiNoofDeposit_->setValue(0);
    mhdDepDate_->setEnabled(false);
    mhrAmount_->setEnabled(false);
}

void frmPPFMultiDepo::lookUp()
{
    loading_ = true;
    // The number as typed; in group mode another agency's account is not found.
    const std::string typed = txtAcntNum_->text().toStdString();
    std::int32_t found = 0;
    if (!typed.empty()) {
        dao::Recordset rs = gdbPos.openRecordset("SELECT PPF_Idno, Agnt_Sno FROM PPF_Main WHERE Acnt_No = ? ORDER BY PPF_Idno",
                                                 dao::RecordsetType::Snapshot, dao::opt::None, {typed});
        for (; !rs.eof() && found == 0; rs.moveNext())
            if (!gbGroupMode || rs.field(1).value().toLong() == gnAgntSno)
                found = static_cast<std::int32_t>(rs.field(0).value().toLong());
        rs.close();
    }
    if (found != 0 && PPFAccount::find(gdbPos, found, account_)) {
        id_ = found;
        mhdDepDate_->setEnabled(true);
        mhrAmount_->setEnabled(true);
        txtBranch_->setText(QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(account_.brncSno))));
        mhdAcSDate_->setDate(account_.passDate.isZero() ? std::nullopt : std::optional(account_.passDate));
        mhdMatDate_->setDate(account_.matDate.isZero() ? std::nullopt : std::optional(account_.matDate));
        qdbSubscriber_->setValue(dao::Variant(account_.indvId));
        const DepositPanelFigures p = ReadDepositPanel(id_);
        mhrTotAmt_->setCurrency(p.balance);
        if (p.hasYears) {
            txtCFYear_->setText(QString::fromStdString(p.latestYear));
            mhrCurrAmt_->setCurrency(p.yearDeposits);
            mhiNoofDeposit_->setValue(p.yearCount);
        }
        mhdDepDate_->setDate(p.lastDate);
    } else {
        if (!typed.empty()) {
            qdbSubscriber_->setValue(dao::Variant(-1));
            qdbSubscriber_->clear();
            widgets::MsgBox("No Record Found...", widgets::msgbox::OKOnly, widgets::kProgramTitle);
            txtAcntNum_->setFocus();
        }
        emptyPanel();
    }
    for (widgets::RealBox* b : {MhrTotDepAmt_, mhrPaltAmt_, mhrBackAmt_}) b->setCurrency(dao::Currency());
    payment_.reset();
    loading_ = false;
}

void frmPPFMultiDepo::totalUp()
{
    MhrTotDepAmt_->setCurrency(mhrAmount_->currency() + mhrBackAmt_->currency() + mhrPaltAmt_->currency());
}

void frmPPFMultiDepo::showDue(bool fromDateStep)
{
    const DepositDue due = PPFDepositDue(id_, *mhdDepDate_->date());
    txtCFYear_->setText(QString::fromStdString(due.yearText));
    // Beyond the ledger the year has nothing yet; on leaving the date the deposit starts afresh.
    if (due.yearsAhead > 0 && fromDateStep) {
        mhrAmount_->setCurrency(dao::Currency());
        mhrCurrAmt_->setCurrency(dao::Currency());
        mhiNoofDeposit_->setValue(0);
    }
    mhrPaltAmt_->setCurrency(due.penalty);
    mhrBackAmt_->setCurrency(due.backPay);
    if (due.yearKnown) {
        mhrCurrAmt_->setCurrency(due.yearDeposits);
        mhiNoofDeposit_->setValue(due.yearCount);
    }
    totalUp();
}

bool frmPPFMultiDepo::ValidDepoDate()
{
    return AskDepositDate(account_, mhdDepDate_->date(), mhdMatDate_->date(), static_cast<int>(mhiNoofDeposit_->value().value_or(0)));
}

void frmPPFMultiDepo::dateStep()
{
    if (loading_ || id_ == 0 || !ValidDepoDate()) return;
    auto* chequeDate = fields_.get<widgets::DateBox>("mhdChequeDate");
    if (chequeDate->isEnabled()) chequeDate->setDate(mhdDepDate_->date());
    showDue(true);
}

void frmPPFMultiDepo::ok()
{
    if (id_ == 0) {
        // Nothing found: the amount box is empty and greyed.
        widgets::MsgBox(kDepositZeroText, widgets::msgbox::OKOnly, widgets::kProgramTitle);
    } else if (AskDeposit(account_, mhdDepDate_->date(), mhdMatDate_->date(), static_cast<int>(mhiNoofDeposit_->value().value_or(0)),
                          mhrAmount_->currency(), mhrCurrAmt_->currency())) {
        const PPFTranRecord rec = DepositRecord(id_, *mhdDepDate_->date(), mhrAmount_->currency(), payment_.payment());
        if (PostDepositTold(rec, "The deposit")) mhrAmount_->setCurrency(dao::Currency());
    }
    // Posted or not, the account of the number in the box afresh, ready for the next.
    qdbSubscriber_->setEnabled(true);
    lookUp();
    txtAcntNum_->setFocus();
}

void frmPPFMultiDepo::zoom()
{
    if (id_ == 0 || mhrTotAmt_->currency() <= dao::Currency()) return;
    shell::openForm("frmVPPFAccountStautus", {"Menu", {dao::Variant(id_)}, 0});
}

bool frmPPFMultiDepo::eventFilter(QObject* watched, QEvent* e)
{
    // Left by the user (not by another window taking the focus).
    if (watched == txtAcntNum_ && e->type() == QEvent::FocusOut && !closing_ && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) lookUp();
    }
    return QWidget::eventFilter(watched, e);
}

void frmPPFMultiDepo::closeEvent(QCloseEvent* e)
{
    if (ui::closeAfterQuit(e, changed_, closing_)) emit ProcessOver();
}

}  // namespace kd::schemes::ppf
