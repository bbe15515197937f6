#include <rd/repayment_form.h>
#include <rd/rd_posting_util.h>

#include <rd/repayment.h>

#include "account_list_window.h"

#include <dao/format.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <masters/account_parts.h>
#include <masters/bank_cash.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/binder.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kd::schemes::rd {

namespace {

constexpr const char* kRepayCaption = "RD Repayment";
constexpr int kRepayIdColumn = 8;
constexpr int kRepayWdrlColumn = 9;

void repayPlain(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly); }
// A posting the files refused, told once it has been rolled back.
void repayFailed(const std::string& text)
{
    widgets::MsgBoxWhenNoTransaction(text, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
}

std::int64_t repayWholeRupees(dao::Currency c) { return c.units() / dao::Currency::Scale; }
QString repayMoneyText(dao::Currency c) { return QString::number(c.toDouble(), 'f', 2); }
QString repayDmy(dao::Date d) { return d.isZero() ? QString() : QString::fromStdString(d.toDmy()); }
// The account chosen, its repayment and how it is paid. The payment mode
// comes first: it is what a repayment asks before anything else.
const ui::FormDesc& repayDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .combo({}, "Payment By", "qdbDeposit", ui::codeList(19))
            .field("Acnt_No", "Account No", "txtAcntNo").at(0).readOnly()
            .field("Card_No", "Card No", "txtCardNo").readOnly()
            .field("Pass_Date", "A/c Start Date", "mhdAcSDate", EntryKind::Date).readOnly()
            .field("Mat_Date", "Maturity Date", "mhdMatDate", EntryKind::Date).readOnly()
            .field("Deno_Amt", "Denomination", "mhrAmt", EntryKind::Money).readOnly()
            .field("Mat_Amt", "Maturity Value", "mhrMatAmt", EntryKind::Money).readOnly()
            .field("Wdrl_Date", "Wdrl Date", "mhdWDate", EntryKind::Date).readOnly()
            .field("Wdrl_Amt", "Wdrl Amount", "mhrWithdrawal", EntryKind::Money).readOnly()
            .field({}, "Wdrl Balance", "mhrBalAmt", EntryKind::Money).readOnly()
            .field({}, "Installments. Before", "mhiTNOInst", EntryKind::Integer).readOnly()
            .field({}, "Interest Calculated Upto", "mhdIntCalUpto", EntryKind::Date).readOnly()
            .field({}, "Interest Balance Amount", "MhrIntBal", EntryKind::Money).readOnly()
            .field({}, "Current Date", "MhDateCurrent", EntryKind::Date)
            .field({}, "Current Installment", "mhiWInstCounter", EntryKind::Integer).readOnly()
            .field({}, "Installment Amt", "mhrInstallments", EntryKind::Money)
            .field({}, "Interest Repay", "mhrIntAmount", EntryKind::Money)
            .field({}, "Total Repayment", "MhrTotDepAmt", EntryKind::Money).readOnly()
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPayMode")
            .field({}, "Bank Name", "txtBankName").size(30)
            .combo({}, {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside()
            .field({}, "Cheque NO.", "txtChequeNo").at(0).size(12).label("lblChequeNo")
            .field({}, "Cheque Date", "txtChequeDate", EntryKind::Date).label("lblChequeDate");
    return d;
}

std::uint8_t repayModeOf(const widgets::QDBCombo* c)
{
    const dao::Variant v = c->Value();
    return v.isNull() ? 0 : static_cast<std::uint8_t>(v.toLong());
}

}  // namespace

frmRDWithDrawalInst::frmRDWithDrawalInst(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDWithDrawalInst");
    setWindowTitle(kRepayCaption);
    using listwin::named;
    using listwin::namedBox;
    auto combo = [this](const char* name) { return named(new widgets::QDBCombo(this), name); };
    qdbSubscriber_ = combo("qdbSubscriber");
    txtFilterAcntNo_ = namedBox<QLineEdit>(this, "txtFilterAcntNo", false);
    ssdbgAcInfo_ = new QTableWidget(0, 10, this);
    ssdbgAcInfo_->setObjectName("ssdbgAcInfo");
    ssdbgAcInfo_->setHorizontalHeaderLabels({"Subscriber Name", "A/c No", "Card No", "Start Date", "Deno. Amnt.",
                                             "Deposit Counts", "Total Deposit", "Due Date", "ID", "Withdrawal Balance"});
    ssdbgAcInfo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssdbgAcInfo_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssdbgAcInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    fraRepay_ = new QGroupBox(this);
    fraRepay_->setObjectName("fraRepay");
    fields_.build(fraRepay_, repayDesc());
    const ui::FormFields& f = fields_;
    qdbDeposit_ = f.get<widgets::QDBCombo>("qdbDeposit");
    account_ = new ui::Binder(this);
    fields_.bind(*account_);
    mhrBalAmt_ = f.get<widgets::RealBox>("mhrBalAmt");
    mhiTNOInst_ = f.get<widgets::IntBox>("mhiTNOInst");
    mhdIntCalUpto_ = f.get<widgets::DateBox>("mhdIntCalUpto");
    MhrIntBal_ = f.get<widgets::RealBox>("MhrIntBal");
    MhDateCurrent_ = f.get<widgets::DateBox>("MhDateCurrent");
    mhiWInstCounter_ = f.get<widgets::IntBox>("mhiWInstCounter");
    mhrInstallments_ = f.get<widgets::RealBox>("mhrInstallments");
    mhrIntAmount_ = f.get<widgets::RealBox>("mhrIntAmount");
    MhrTotDepAmt_ = f.get<widgets::RealBox>("MhrTotDepAmt");
    fraPayMode_ = fraRepay_->findChild<QGroupBox*>("fraPayMode");
    txtBankName_ = f.get<QLineEdit>("txtBankName");
    qdbBankCode_ = f.get<widgets::QDBCombo>("qdbBankCode");
    txtChequeNo_ = f.get<QLineEdit>("txtChequeNo");
    txtChequeDate_ = f.get<widgets::DateBox>("txtChequeDate");
    lblChequeNo_ = f.label("txtChequeNo");
    // A stored row's date and instrument, shown when it is changed.
    row_ = new ui::Binder(this);
    row_->bind("Tran_Date", MhDateCurrent_);
    row_->bind("Chk_Bank", txtBankName_);
    row_->bind("Chk_No", txtChequeNo_);
    row_->bind("Chk_Date", txtChequeDate_);
    lblChequeDate_ = f.label("txtChequeDate");

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdZoom_ = button("cmdZoom", "&Zoom");
    cmdBack_ = button("cmdBack", "&Back");
    cmdOk_ = button("cmdOk", "&Ok");
    cmdDelete_ = button("cmdDelete", "&Delete");
    cmdCancel_ = button("cmdCancel", "&Cancel");

    auto* top = new QVBoxLayout(this);
    auto* filters = new QFormLayout;
    filters->addRow("Subscriber", qdbSubscriber_);
    filters->addRow("Account No", txtFilterAcntNo_);
    top->addLayout(filters);
    top->addWidget(ssdbgAcInfo_, 1);
    top->addWidget(fraRepay_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdZoom_, cmdBack_, cmdOk_, cmdDelete_, cmdCancel_}) buttons->addWidget(b);
    top->addLayout(buttons);

    connect(cmdZoom_, &QPushButton::clicked, this, &frmRDWithDrawalInst::cmdZoom);
    connect(ssdbgAcInfo_, &QTableWidget::cellDoubleClicked, this, [this] { cmdZoom(); });
    connect(cmdBack_, &QPushButton::clicked, this, &frmRDWithDrawalInst::cmdBack);
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDWithDrawalInst::cmdOk);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmRDWithDrawalInst::cmdDelete);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRDWithDrawalInst::reject);
    connect(this, &QDialog::finished, this, [this] { emit ProcessOver(); });
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, [this] {
        const dao::Variant v = qdbSubscriber_->Value();
        const std::int32_t chosen = v.isNull() ? -1 : v.toLong();
        if (chosen == filter_) return;
        filter_ = chosen;
        fillList();
    });
    connect(txtFilterAcntNo_, &QLineEdit::editingFinished, this, &frmRDWithDrawalInst::fillList);
    connect(MhDateCurrent_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::currentDateLeft);
    connect(mhrInstallments_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::instalmentLeft);
    connect(mhrIntAmount_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::interestLeft);
    connect(qdbDeposit_, &widgets::QDBCombo::ItemChosen, this, &frmRDWithDrawalInst::modeLeft);
    connect(qdbDeposit_, &QLineEdit::editingFinished, this, &frmRDWithDrawalInst::modeLeft);
    connect(qdbBankCode_, &widgets::QDBCombo::ItemChosen, this, &frmRDWithDrawalInst::bankChosen);
    connect(txtBankName_, &QLineEdit::editingFinished, this, &frmRDWithDrawalInst::bankNameLeft);
    // The bank list's requests open the bank master on a new or the shown
    // bank; the bank it reports is chosen.
    auto openBankMaster = [this](std::int32_t bankSno) {
        auto* master = new masters::frmBankMaster;
        connect(master, &masters::frmBankMaster::ProcessOver, this, [this](int reported) {
            if (reported <= 0) return;
            qdbBankCode_->setRecordSource(qdbBankCode_->RecordSource());
            qdbBankCode_->setValue(dao::Variant(static_cast<std::int32_t>(reported)));
            bankChosen();
        });
        if (bankSno > 0)
            master->ModifyBank(bankSno);
        else
            master->NewBank();
    };
    connect(qdbBankCode_, &widgets::QDBCombo::NewEntryRequest, this, [openBankMaster] { openBankMaster(0); });
    connect(qdbBankCode_, &widgets::QDBCombo::EditEntryRequest, this, [openBankMaster](dao::Variant* code) {
        if (code && !code->isNull()) openBankMaster(code->toLong());
    });

    ui::installFormBehaviour(this);

    ui::fillCombo(qdbSubscriber_, ui::lookup(ui::look::Clients));
    fields_.fillLookups();

    // Opened plainly: the list view, today as the repayment date.
    MhDateCurrent_->setDate(dao::Date::today());
    cmdOk_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    showPanel(false);
    fillList();
}

frmRDWithDrawalInst::~frmRDWithDrawalInst() = default;

bool RDRepaymentWindow::ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers)
{
    frmRDWithDrawalInst form(shell::mainWindowWidget());
    return form.Menu1(rdId, onDate, answers);
}

void frmRDWithDrawalInst::showPanel(bool panel)
{
    ssdbgAcInfo_->setVisible(!panel);
    cmdZoom_->setVisible(!panel);
    fraRepay_->setVisible(panel);
    qdbDeposit_->setVisible(panel);
    cmdBack_->setVisible(panel && mode_ == Mode::List);
    qdbSubscriber_->setEnabled(!panel);
    txtFilterAcntNo_->setEnabled(!panel);
}

void frmRDWithDrawalInst::fillList()
{
    if (mode_ != Mode::List) return;
    ssdbgAcInfo_->setRowCount(0);
    std::string sql =
        "SELECT RD_Main.*, INDIVIDUAL.Indv_NmPst FROM RD_Main INNER JOIN INDIVIDUAL ON RD_Main.Indv_Sno = "
        "INDIVIDUAL.Indv_Sno WHERE RD_Main.Status = 1 AND RD_Main.Wdrl_Bal > 0";
    std::vector<dao::Variant> params;
    if (filter_ > 0) {
        sql += " AND RD_Main.Indv_Sno = ?";
        params.push_back(filter_);
    }
    const std::string acntNo = txtFilterAcntNo_->text().trimmed().toStdString();
    if (!acntNo.empty()) {
        sql += " AND RD_Main.Acnt_No = ?";
        params.push_back(acntNo);
    }
    if (gbGroupMode) {
        sql += " AND RD_Main.Agnt_Sno = ?";
        params.push_back(gnAgntSno);
    }
    sql += " ORDER BY INDIVIDUAL.Indv_NmPst, RD_Main.Acnt_No, RD_Main.Card_No";
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    RDAccount acc;
    for (; !rs.eof(); rs.moveNext()) {
        RDAccount::rowMap().read(rs, acc);
        const int r = ssdbgAcInfo_->rowCount();
        ssdbgAcInfo_->insertRow(r);
        const QStringList cells{QString::fromStdString(rs.value("Indv_NmPst").toString()),
                                QString::fromStdString(acc.acntNo),
                                QString::fromStdString(acc.cardNo),
                                repayDmy(acc.passDate),
                                repayMoneyText(dao::Currency::fromWhole(repayWholeRupees(acc.deno))),
                                QString::number(acc.denoCnt),
                                repayMoneyText(acc.regularBal),
                                repayDmy(acc.fupDate),
                                QString::number(acc.rdId),
                                repayMoneyText(acc.wdrlBal)};
        for (int c = 0; c < cells.size(); ++c) ssdbgAcInfo_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (ssdbgAcInfo_->rowCount() > 0) ssdbgAcInfo_->setCurrentCell(0, 0);
    cmdZoom_->setEnabled(ssdbgAcInfo_->rowCount() > 0);
}

void frmRDWithDrawalInst::cmdZoom()
{
    const int r = ssdbgAcInfo_->currentRow();
    if (r < 0 || r >= ssdbgAcInfo_->rowCount()) return;
    if (ssdbgAcInfo_->item(r, kRepayWdrlColumn)->text().toDouble() == 0.0) {
        widgets::MsgBox("NO Withdrawal Done to Repay", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    rdId_ = ssdbgAcInfo_->item(r, kRepayIdColumn)->text().toInt();
    tranId_ = 0;
    showPanel(true);
    showAccount();
}

void frmRDWithDrawalInst::cmdBack()
{
    showPanel(false);
    cmdOk_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    fillList();
}

bool frmRDWithDrawalInst::statusAllows()
{
    RDAccount acc;
    const bool found = RDAccount::find(gdbPos, rdId_, acc);
    const std::int16_t status = found ? static_cast<std::int16_t>(acc.status) : -1;
    if (status == data::rules::AcntStatus::Normal) return true;
    repayPlain(!found ? std::string("Invalid RD Account Information")
                         : "A/c is " + data::rules::GetStatusName(status));
    return false;
}

void frmRDWithDrawalInst::Menu(std::int32_t tranId, std::int32_t rdId, dao::Date onDate)
{
    mode_ = Mode::Change;
    tranId_ = tranId;
    rdId_ = rdId;
    startDate_ = onDate;
    MhDateCurrent_->setDate(onDate);
    showPanel(true);
    if (!statusAllows()) {
        endWithoutQuestion();
        return;
    }
    showAccount();
    masters::runModal(this);
}

bool frmRDWithDrawalInst::Menu1(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers)
{
    mode_ = Mode::Deposit;
    rdId_ = rdId;
    tranId_ = 0;
    startDate_ = onDate;
    MhDateCurrent_->setDate(onDate);
    showPanel(true);
    if (!statusAllows()) {
        endWithoutQuestion();
        answers = RDRepaymentAnswers{};
        return false;
    }
    showAccount();
    masters::runModal(this);
    answers = accepted_ ? answers_ : RDRepaymentAnswers{};
    return accepted_;
}

void frmRDWithDrawalInst::showAccount()
{
    bankSno_ = -1;
    qdbBankCode_->setValue(dao::Null);
    fraPayMode_->setEnabled(false);
    cmdOk_->setEnabled(false);
    cmdDelete_->setEnabled(false);

    RDAccount acc;
    if (!RDAccount::find(gdbPos, rdId_, acc)) return;
    account_->load(RDAccount::rowMap().toValues(acc));
    matDate_ = acc.matDate;
    wdrlDate_ = acc.wdrlDate;
    const dao::Currency wdrlBal = acc.wdrlBal;
    const dao::Currency intBal = acc.wdIntBal;
    const dao::Date intDate = acc.wdIntDate;
    const std::int64_t lstInst = acc.lstInst;
    if (const auto c = MhDateCurrent_->date(); c && *c > matDate_ && !matDate_.isZero())
        MhDateCurrent_->setDate(dao::dateAdd("m", -1, matDate_));

    auto showInterest = [&](dao::Currency b, dao::Date d) {
        MhrIntBal_->setCurrency(b);
        mhdIntCalUpto_->setDate(d.isZero() ? std::optional<dao::Date>() : std::optional<dao::Date>(d));
        mhrIntAmount_->setEnabled(b != dao::Currency());
    };
    if (tranId_ > 0) {
        RDTransaction t;
        if (!RDTransaction::find(gdbPos, tranId_, t) || t.rdId != rdId_) return;
        const bool changeable = RDRepayRowChangeable(rdId_, tranId_);
        cmdOk_->setEnabled(changeable);
        cmdDelete_->setEnabled(changeable);
        const auto mode = static_cast<std::uint8_t>(t.depoBy);
        qdbDeposit_->setValue(dao::Variant(static_cast<std::int32_t>(mode)));
        RDTransaction shown = t;
        if (mode > 2) {
            bankSno_ = t.bankSno.value_or(-1);
            if (bankSno_ > 0) qdbBankCode_->setValue(dao::Variant(bankSno_));
            fraPayMode_->setEnabled(true);
        } else {
            // Paid in cash: no instrument shown, whatever the row holds.
            shown.chkBank.reset();
            shown.chkNo.reset();
            shown.chkDate = dao::Date();
        }
        row_->load(RDTransaction::rowMap().toValues(shown));
        storedType_ = t.tranType;
        stored_ = t.tranAmt;
        const dao::Currency interest = storedType_ == RDTran::WdrlInterest ? stored_ : dao::Currency();
        const dao::Currency instalment = storedType_ == RDTran::Repayment ? stored_ : dao::Currency();
        mhrIntAmount_->setCurrency(interest);
        mhrInstallments_->setCurrency(instalment);
        showInterest(interest + intBal, intDate);
        mhrBalAmt_->setCurrency(instalment + wdrlBal);
        mhiTNOInst_->setValue(acc.noOfInst);
        mhiWInstCounter_->setValue(lstInst);
    } else {
        storedType_ = 0;
        stored_ = dao::Currency();
        mhrInstallments_->setCurrency(wdrlBal);
        mhrIntAmount_->setCurrency(dao::Currency());
        mhrBalAmt_->setCurrency(wdrlBal);
        mhiTNOInst_->setValue(lstInst);
        mhiWInstCounter_->setValue(lstInst + 1);
        if (intBal == dao::Currency())
            showInterest(dao::Currency(), dao::Date());
        else
            showInterest(intBal, intDate);
        qdbDeposit_->setValue(dao::Variant(static_cast<std::int32_t>(2)));
        txtBankName_->clear();
        txtChequeNo_->clear();
        txtChequeDate_->clear();
        cmdOk_->setEnabled(true);
    }
    updateTotal();
}

void frmRDWithDrawalInst::updateTotal()
{
    MhrTotDepAmt_->setCurrency(mhrInstallments_->currency() + mhrIntAmount_->currency());
}

void frmRDWithDrawalInst::currentDateLeft()
{
    const std::optional<dao::Date> c = MhDateCurrent_->date();
    if (!c || *c < wdrlDate_) {
        repayPlain("Invalid Input Current Date");
        MhDateCurrent_->clear();
        MhDateCurrent_->setFocus();
        return;
    }
    if (!matDate_.isZero() && *c > matDate_) MhDateCurrent_->setDate(matDate_);
}

void frmRDWithDrawalInst::instalmentLeft()
{
    const dao::Currency i = mhrInstallments_->currency();
    const dao::Currency stored = storedType_ == RDTran::Repayment ? stored_ : dao::Currency();
    const std::optional<dao::Date> c = MhDateCurrent_->date();
    if (c) {
        const RDClosingInterest due = RDRepayClosingInterest(rdId_, i, stored, *c);
        MhrIntBal_->setCurrency(due.balance);
        mhdIntCalUpto_->setDate(due.upTo.isZero() ? std::optional<dao::Date>() : std::optional<dao::Date>(due.upTo));
    }
    const dao::Currency b = MhrIntBal_->currency();
    mhrIntAmount_->setEnabled(b != dao::Currency());
    const dao::Currency most = mhrBalAmt_->currency() + b;
    if (i > most) {
        repayPlain("Your maximum repayment amount is: " + most.toString());
        mhrInstallments_->setCurrency(most);
    }
    updateTotal();
}

void frmRDWithDrawalInst::interestLeft()
{
    const dao::Currency b = MhrIntBal_->currency();
    if (mhrIntAmount_->currency() > b) {
        repayPlain("Maximum interest to be paid is: " + b.toString());
        mhrIntAmount_->setCurrency(b);
        mhrIntAmount_->setFocus();
    }
    updateTotal();
}

void frmRDWithDrawalInst::modeLeft()
{
    const std::uint8_t mode = repayModeOf(qdbDeposit_);
    if (mode < 3) {
        fraPayMode_->setEnabled(false);
        txtBankName_->clear();
        txtChequeNo_->clear();
        txtChequeDate_->clear();
        qdbBankCode_->setValue(dao::Null);
        bankSno_ = -1;
    } else {
        fraPayMode_->setEnabled(true);
        if (!txtChequeDate_->date()) txtChequeDate_->setDate(MhDateCurrent_->date());
        txtBankName_->setFocus();
    }
    masters::SetInstrumentCaptions(mode, lblChequeNo_, lblChequeDate_);
}

void frmRDWithDrawalInst::bankChosen()
{
    const dao::Variant v = qdbBankCode_->Value();
    if (v.isNull()) return;
    bankSno_ = v.toLong();
    txtBankName_->setText(QString::fromStdString(data::modNSC_Get::GetBankName(bankSno_)));
}

void frmRDWithDrawalInst::bankNameLeft()
{
    if (bankSno_ > 0 && !data::modNSC_Get::BankNameMatchesSno(txtBankName_->text().toStdString(), bankSno_))
        bankSno_ = -1;
}

bool frmRDWithDrawalInst::checkOk()
{
    const std::uint8_t mode = repayModeOf(qdbDeposit_);
    if (mode == 0) {
        widgets::MsgBox("Please select the Payment by.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        "VELTRA");
        qdbDeposit_->setFocus();
        return false;
    }
    if (mode > 2) {
        const char* what = mode == 4 ? "DD" : mode == 5 ? "pay order" : "cheque";
        if (txtBankName_->text().trimmed().isEmpty()) {
            repayPlain("Enter valid bank name");
            txtBankName_->setFocus();
            return false;
        }
        if (txtChequeNo_->text().trimmed().isEmpty()) {
            repayPlain(std::string("Enter valid ") + what + " no");
            txtChequeNo_->setFocus();
            return false;
        }
        if (!txtChequeDate_->date()) {
            repayPlain(std::string("Enter valid ") + what + " date");
            txtChequeDate_->setFocus();
            return false;
        }
    }
    if (MhrTotDepAmt_->currency() == dao::Currency()) {
        repayPlain("Invalid transaction amount");
        return false;
    }
    const dao::Currency n = mhrIntAmount_->currency();
    if (n > dao::Currency() && n != MhrIntBal_->currency()) {
        repayPlain("Invalid interest paid amount");
        return false;
    }
    if (!MhDateCurrent_->date()) {
        repayPlain("Invalid Input Current Date");
        MhDateCurrent_->setFocus();
        return false;
    }
    return true;
}

void frmRDWithDrawalInst::cmdOk()
{
    // The boxes' own checks first, as leaving them would run them.
    updateTotal();
    if (!checkOk()) return;
    const std::uint8_t mode = repayModeOf(qdbDeposit_);
    RDRepaymentAnswers a;
    a.interest = mhrIntAmount_->currency();
    a.repaid = mhrInstallments_->currency();
    a.instalments = static_cast<std::uint8_t>(mhiTNOInst_->value().value_or(0));
    a.instalmentAmount = a.repaid;
    a.interestBalance = MhrIntBal_->currency();
    a.interestDate = mhdIntCalUpto_->date().value_or(dao::Date());
    a.depoBy = mode;
    if (mode >= 3) {
        a.bank = txtBankName_->text().trimmed().toStdString();
        a.chequeNo = txtChequeNo_->text().trimmed().toStdString();
        a.chequeDate = txtChequeDate_->date().value_or(dao::Date());
        a.bankSno = bankSno_;
    }
    if (mode_ != Mode::Deposit) {
        RDRepaymentEntry e;
        e.instalment = a.repaid;
        e.interest = a.interest;
        e.interestBalance = a.interestBalance;
        e.interestDate = a.interestDate;
        e.date = *MhDateCurrent_->date();
        e.depoBy = mode;
        if (mode >= 3) {
            e.chequeNo = a.chequeNo;
            e.chequeDate = a.chequeDate;
            e.bank = a.bank;
            e.bankSno = a.bankSno;
        }
        std::string refused;
        try {
            if (tranId_ > 0)
                RDRepayPostChange(rdId_, tranId_, e);
            else
                RDRepayPostNew(rdId_, e);
        } catch (const RDPostingRefused& ex) {
            refused = ex.what();
        } catch (const std::exception& ex) {
            repayFailed(posting::failedPostingText("The repayment could not be saved; nothing was stored.", ex));
            return;
        }
        if (!refused.empty()) {
            repayPlain(refused);
            return;
        }
        // What follows is a new entry of the same account.
        tranId_ = 0;
        storedType_ = 0;
        stored_ = dao::Currency();
        cmdDelete_->setEnabled(false);
    }
    answers_ = a;
    accepted_ = true;
    mhrBalAmt_->setCurrency(mhrBalAmt_->currency() - a.repaid);
    mhiTNOInst_->setValue(mhiTNOInst_->value().value_or(0) + 1);
    MhrIntBal_->setCurrency(a.interestBalance - a.interest);
    mhrInstallments_->setCurrency(dao::Currency());
    mhrIntAmount_->setCurrency(dao::Currency());
    MhrTotDepAmt_->setCurrency(dao::Currency());
    mhiWInstCounter_->setValue(mhiWInstCounter_->value().value_or(0) + 1);
}

void frmRDWithDrawalInst::cmdDelete()
{
    if (tranId_ <= 0) return;
    std::string refused;
    try {
        RDRepayDelete(rdId_, tranId_);
    } catch (const RDPostingRefused& ex) {
        refused = ex.what();
    } catch (const std::exception& ex) {
        repayFailed(posting::failedPostingText("The repayment could not be deleted; nothing was changed.", ex));
        return;
    }
    if (!refused.empty()) {
        repayPlain(refused);
        return;
    }
    endWithoutQuestion();
}

void frmRDWithDrawalInst::endWithoutQuestion()
{
    closing_ = true;
    done(QDialog::Accepted);
}

void frmRDWithDrawalInst::reject()
{
    if (!closing_ &&
        widgets::MsgBox("Quit Y/N", widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                        kRepayCaption) != widgets::msgbox::Yes)
        return;
    closing_ = true;
    ui::setGctlLastFocus(nullptr);
    QDialog::reject();
}

void frmRDWithDrawalInst::closeEvent(QCloseEvent* e)
{
    if (!closing_ &&
        widgets::MsgBox("Quit Y/N", widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                        kRepayCaption) != widgets::msgbox::Yes) {
        e->ignore();
        return;
    }
    closing_ = true;
    QDialog::closeEvent(e);
}

}  // namespace kd::schemes::rd
