#include <rd/pass_form.h>

#include <rd/deposit.h>
#include <rd/pass_update.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace kd::schemes::rd {

namespace {

constexpr const char* kPassCaption = "RD Pass Account";
constexpr const char* kPassTitle = "VELTRA";
constexpr int kPassIdColumn = 4;

void passInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, kPassTitle);
}

// Runs a passing or its undoing on `rdId`; a refusal (nothing written) is
// told once the posting has let go of the files.
bool passPosted(std::int32_t rdId, const std::function<void(clsRDPassUpdt&)>& work)
{
    std::string refused;
    try {
        clsRDPassUpdt pass(gdbPos);
        pass.init(rdId);
        work(pass);
    } catch (const RDPostingRefused& e) {
        refused = e.what();
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(
            posting::failedPostingText("The account's passing could not be saved; nothing was changed.", e),
            widgets::msgbox::OKOnly | widgets::msgbox::Critical, kPassTitle);
        return false;
    }
    if (refused.empty()) return true;
    passInfo(refused);
    return false;
}

// The chosen account's fields: its terms shown, its pass typed.
const ui::FormDesc& passDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field("Open_Date", "A/c Start Date", "txtAcStDate", EntryKind::Date).readOnly()
                                      .field("Pass_Date", "A/c Pass Date", "mhdAcPassDate", EntryKind::Date)
                                      .field("Mat_Date", "Maturity Date", "txtMatDate", EntryKind::Date).readOnly()
                                      .field("Card_No", "Card Number", "txtBSerialNo").size(12)
                                      .field("Acnt_No", "Account No.", "txtAcntNo").size(12)
                                      .field({}, "Branch", "txtBranch").readOnly()
                                      .field("Deno_Amt", "Denomination", "txtAmt", EntryKind::Money).readOnly()
                                      .field("Mat_Amt", "Maturity Amount", "txtMatAmt", EntryKind::Money).readOnly();
    return d;
}

dao::Date passDateOf(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

std::string passShownDate(const dao::Variant& v)
{
    const dao::Date d = passDateOf(v);
    return d.isZero() ? std::string() : d.toDmy();
}

}  // namespace

frmRDPassAccount::frmRDPassAccount(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDPassAccount");
    setWindowTitle(kPassCaption);
    QDBSubscriber_ = new widgets::QDBCombo(this);
    QDBSubscriber_->setObjectName("QDBSubscriber");
    SSDBGAcInfo_ = new QTableWidget(0, 6, this);
    SSDBGAcInfo_->setObjectName("SSDBGAcInfo");
    SSDBGAcInfo_->setHorizontalHeaderLabels({"Subscriber", "Start Date", "Denomination", "Maturity Date", "TransNo", "Status"});
    SSDBGAcInfo_->setColumnHidden(kPassIdColumn, true);
    SSDBGAcInfo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGAcInfo_->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGAcInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGAcInfo_->setStyleSheet("QTableWidget:focus { selection-background-color: #C0FFC0; selection-color: black; }");
    auto* frame = new QGroupBox(this);
    fields_.build(frame, passDesc());
    binder_ = new ui::Binder(this);
    fields_.bind(*binder_);
    txtAcStDate_ = fields_.get<widgets::DateBox>("txtAcStDate");
    mhdAcPassDate_ = fields_.get<widgets::DateBox>("mhdAcPassDate");
    txtMatDate_ = fields_.get<widgets::DateBox>("txtMatDate");
    txtBSerialNo_ = fields_.get<QLineEdit>("txtBSerialNo");
    txtAcntNo_ = fields_.get<QLineEdit>("txtAcntNo");
    txtBranch_ = fields_.get<QLineEdit>("txtBranch");
    auto button = [this](const char* name, const char* caption) {
        return listwin::named(new QPushButton(caption, this), name);
    };
    cmdZoom_ = button("cmdZoom", "   &Zoom");
    cmdDelete_ = button("cmdDelete", "   &Delete");
    cmdCancel_ = button("cmdCancel", "   &Cancel");
    cmdOk_ = button("cmdOk", "   &Ok");
    cmdZoom_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdOk_->setEnabled(false);

    auto* top = new QVBoxLayout(this);
    auto* sub = new QFormLayout;
    sub->addRow("Subscriber :", QDBSubscriber_);
    top->addLayout(sub);
    top->addWidget(SSDBGAcInfo_, 1);
    top->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdZoom_, cmdDelete_, cmdCancel_, cmdOk_}) buttons->addWidget(b);
    top->addLayout(buttons);

    connect(cmdZoom_, &QPushButton::clicked, this, &frmRDPassAccount::cmdZoom);
    connect(SSDBGAcInfo_, &QTableWidget::cellDoubleClicked, this, [this] { cmdZoom(); });
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDPassAccount::cmdOk);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmRDPassAccount::cmdDelete);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRDPassAccount::cmdCancel);
    connect(QDBSubscriber_, &QLineEdit::editingFinished, this, &frmRDPassAccount::subscriberLeft);
    connect(QDBSubscriber_, &widgets::QDBCombo::ItemChosen, this, &frmRDPassAccount::subscriberLeft);

    ui::installFormBehaviour(this);

    branches_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    branches_.setIndex("O_BRNC_SNO");
    // Only holders of an RD account (of this agency in group mode) are offered.
    connect(QDBSubscriber_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& rs, bool* accept) {
        const dao::Variant sno = rs.value("Indv_Sno");
        std::string sql = "SELECT COUNT(*) FROM RD_Main WHERE Indv_Sno = ?";
        std::vector<dao::Variant> params{sno.toLong()};
        if (gbGroupMode) {
            sql += " AND Agnt_Sno = ?";
            params.push_back(gnAgntSno);
        }
        dao::Recordset n = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        *accept = n.field(0).value().toLong() > 0;
    });
    individuals_ = ui::fillCombo(QDBSubscriber_, ui::lookup(ui::look::Clients));

    filter_ = -1;
    fillList();
}

frmRDPassAccount::~frmRDPassAccount() = default;

void frmRDPassAccount::fillList()
{
    SSDBGAcInfo_->setRowCount(0);
    SSDBGAcInfo_->show();
    QDBSubscriber_->setEnabled(true);
    cmdZoom_->setEnabled(true);
    cmdOk_->setEnabled(false);

    std::string sql =
        "SELECT RD_Main.RD_IdNo, RD_Main.Open_Date, RD_Main.Deno_Amt, RD_Main.Mat_Date, RD_Main.Status, "
        "INDIVIDUAL.Indv_Name FROM RD_Main INNER JOIN INDIVIDUAL ON RD_Main.Indv_Sno = INDIVIDUAL.Indv_Sno WHERE 1 = 1";
    std::vector<dao::Variant> params;
    if (gbGroupMode) {
        sql += " AND RD_Main.Agnt_Sno = ?";
        params.push_back(gnAgntSno);
    }
    if (filter_ > 0) {
        sql += " AND RD_Main.Indv_Sno = ?";
        params.push_back(filter_);
    }
    sql += " ORDER BY INDIVIDUAL.Indv_Name, RD_Main.Open_Date";
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    if (rs.eof()) {
        widgets::MsgBox(" No Entry Found ", widgets::msgbox::OKOnly | widgets::msgbox::Critical, kPassTitle);
        cmdZoom_->setEnabled(false);
        SSDBGAcInfo_->setEnabled(false);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int row = SSDBGAcInfo_->rowCount();
        SSDBGAcInfo_->insertRow(row);
        const dao::Variant deno = rs.value("Deno_Amt");
        const QStringList cells{QString::fromStdString(rs.value("Indv_Name").toString()),
                                QString::fromStdString(passShownDate(rs.value("Open_Date"))),
                                QString::number(deno.isNull() ? 0.0 : deno.toDouble(), 'f', 2),
                                QString::fromStdString(passShownDate(rs.value("Mat_Date"))),
                                QString::number(rs.value("RD_IdNo").toLong()),
                                QString::fromStdString(data::rules::GetStatusName(
                                    static_cast<std::int16_t>(rs.value("Status").isNull() ? 0 : rs.value("Status").toLong())))};
        for (int c = 0; c < cells.size(); ++c) SSDBGAcInfo_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    SSDBGAcInfo_->setCurrentCell(0, 0);
    cmdZoom_->setEnabled(true);
    SSDBGAcInfo_->setEnabled(true);
    mhdAcPassDate_->hide();
    txtMatDate_->hide();
    txtAcStDate_->hide();
}

void frmRDPassAccount::subscriberLeft()
{
    const dao::Variant v = QDBSubscriber_->Value();
    const std::int32_t chosen = v.isNull() ? -1 : v.toLong();
    if (chosen == filter_) return;
    filter_ = chosen;
    fillList();
}

bool frmRDPassAccount::readAccount(Stored& now)
{
    if (!RDAccount::find(gdbPos, rdId_, now.account)) return false;
    RDTransaction opening;
    now.opening = RDTransaction::find(gdbPos, now.account.openingTranId, opening) ? opening.tranAmt : dao::Currency();
    return true;
}

void frmRDPassAccount::cmdZoom()
{
    const int row = SSDBGAcInfo_->currentRow();
    if (SSDBGAcInfo_->rowCount() == 0 || row < 0) return;
    rdId_ = SSDBGAcInfo_->item(row, kPassIdColumn)->text().toInt();

    Stored now;
    if (!readAccount(now)) {
        widgets::MsgBox("This account is no longer on file.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        kPassTitle);
        rdId_ = 0;
        fillList();
        return;
    }
    QDBSubscriber_->setEnabled(false);
    SSDBGAcInfo_->hide();
    cmdZoom_->setEnabled(false);
    cmdOk_->setEnabled(true);
    mhdAcPassDate_->show();
    txtMatDate_->show();
    txtAcStDate_->show();

    const RDAccount& acc = now.account;
    RDAccount shown = acc;
    if (acc.status == 0) {
        // Not passed yet: the numbers are the post office's to give, passed today unless told.
        shown.cardNo.clear();
        shown.acntNo.clear();
        shown.passDate = dao::Date::today();
    }
    binder_->load(RDAccount::rowMap().toValues(shown));
    const std::int64_t deno = now.deno();
    const std::int64_t openingMonths =
        deno > 0 ? std::llround(static_cast<double>(now.opening.units()) / static_cast<double>(deno * dao::Currency::Scale))
                 : 0;
    mhdAcPassDate_->setEnabled(true);
    if (acc.denoCnt == openingMonths)
        cmdDelete_->setEnabled(true);
    else if (acc.status != 0 && acc.denoCnt > openingMonths)
        mhdAcPassDate_->setEnabled(false);  // its later deposits were taken against this pass date

    txtBranch_->setText(QString::fromStdString(data::modNSC_Get::GetBrncName(branches_, acc.brncSno)));
    if (mhdAcPassDate_->isEnabled())
        mhdAcPassDate_->setFocus();
    else
        txtBSerialNo_->setFocus();
}

RDAccount frmRDPassAccount::typed() const
{
    RDAccount t;
    RDAccount::rowMap().fromValues(binder_->values(), t);
    t.acntNo = QString::fromStdString(t.acntNo).trimmed().toStdString();
    t.cardNo = QString::fromStdString(t.cardNo).trimmed().toStdString();
    return t;
}

bool frmRDPassAccount::validateData()
{
    const RDAccount entered = typed();
    const std::string& acntNo = entered.acntNo;
    if (acntNo.empty()) {
        passInfo("Please enter the Account Number");
        txtAcntNo_->setFocus();
        return false;
    }
    Stored now;
    if (!readAccount(now)) {
        passInfo("This account is no longer on file.");
        return false;
    }
    if (data::modNSC_Get::RDAcntNoExists(acntNo, rdId_, now.account.brncSno)) {
        widgets::MsgBox("Invalid Account No!! Duplicate a/c no not allowed");
        txtAcntNo_->setFocus();
        return false;
    }
    if (entered.cardNo.empty()) {
        passInfo("Please enter the Card Number");
        txtBSerialNo_->setFocus();
        return false;
    }
    const std::optional<dao::Date> pass = mhdAcPassDate_->date();
    const std::optional<dao::Date> start = txtAcStDate_->date();
    if (!pass || (start && *start > *pass)) {
        passInfo("Pass Date is not valid");
        if (mhdAcPassDate_->isEnabled()) mhdAcPassDate_->setFocus();
        return false;
    }
    // A closed or transferred account stays as it is: passing it again would
    // make it a running account.
    const auto st = static_cast<std::int16_t>(now.account.status);
    if (st != 0 && st != 1) {
        passInfo("A/c is " + data::rules::GetStatusName(st) + "...Not allowed to pass");
        return false;
    }
    return true;
}

void frmRDPassAccount::cmdOk()
{
    if (rdId_ <= 0 || !validateData()) return;
    const RDAccount entered = typed();
    if (!passPosted(rdId_, [&](clsRDPassUpdt& pass) { pass.RDPassUpdt(entered.passDate, entered.acntNo, entered.cardNo); }))
        return;
    quitAsked_ = true;
    close();
}

void frmRDPassAccount::cmdDelete()
{
    if (rdId_ <= 0) return;
    Stored now;
    if (!readAccount(now)) {
        passInfo("This account is no longer on file.");
        return;
    }
    // Read again now: a deposit taken since the account was chosen (here or
    // on another workstation) was counted from the pass date.
    if (now.deno() <= 0 || now.opening != dao::Currency::fromWhole(now.deno() * now.account.denoCnt)) {
        passInfo("The passing of this account cannot be undone: it has deposits after its opening deposit.");
        cmdDelete_->setEnabled(false);
        return;
    }
    const auto st = static_cast<std::int16_t>(now.account.status);
    if (st != 1) {
        passInfo("A/c is " + data::rules::GetStatusName(st) + "...Not allowed to undo its passing");
        return;
    }
    if (!passPosted(rdId_, [](clsRDPassUpdt& pass) { pass.RDDeletePass(); })) return;
    quitAsked_ = true;
    close();
}

void frmRDPassAccount::cmdCancel()
{
    if (widgets::MsgBox("Quit Y/N", widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                        kPassCaption) != widgets::msgbox::Yes)
        return;
    quitAsked_ = true;
    close();
}

void frmRDPassAccount::closeEvent(QCloseEvent* e)
{
    if (!quitAsked_) {
        if (widgets::MsgBox("Quit Y/N",
                            widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                            kPassCaption) != widgets::msgbox::Yes) {
            e->ignore();
            return;
        }
        quitAsked_ = true;
    }
    ui::setGctlLastFocus(nullptr);
    if (individuals_) individuals_.close();
    e->accept();
    emit ProcessOver();
}

}  // namespace kd::schemes::rd
