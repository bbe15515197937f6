#include <rd/closure_form.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_rd.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kd::rd {

namespace {

namespace msgbox = widgets::msgbox;

std::string clText(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }

constexpr const char* kClBadDate = "Invalid Date";
constexpr const char* kClLaterTrans = "Invalid Date...Transactions available after date";
constexpr const char* kClNothingPaid = "Invalid Maturity Amount";

dao::Date clDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }
dao::Currency clMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }
int clMonths(dao::Date from, dao::Date to) { return to.year() * 12 + to.month() - (from.year() * 12 + from.month()); }
bool clClosed(long status)
{
    return status == data::rules::AcntStatus::Matured || status == data::rules::AcntStatus::Prematured;
}
QString clShort(dao::Date d) { return d.isZero() ? QString() : QString::fromStdString(dao::format(dao::Variant(d), "dd/mm/yy")); }

// Runs a posting; a failure (its transaction already rolled back) is told
// once the files are free, and the window stays as it was.
bool clSaved(const std::string& what, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(what + " could not be saved; nothing was stored.\n" + e.what(), msgbox::OKOnly | msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
}

}  // namespace

std::string RDClosingDateRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    if (closing.isZero()) return kClBadDate;
    closing = closing.dateOnly();
    dao::Recordset later = db.openRecordset(
        "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date >= ? AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        dao::RecordsetType::Snapshot, dao::opt::None, {rdId, closing});
    const bool transactionsAfter = later.field(0).value().toLong() > 0;
    later.close();
    if (transactionsAfter) return kClLaterTrans;
    dao::Recordset acc = db.openRecordset("SELECT Open_Date, LstExtn_From FROM RD_Main WHERE RD_IdNo = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    if (acc.eof()) {
        acc.close();
        return kClBadDate;
    }
    const dao::Date open = clDate(acc.value("Open_Date"));
    const dao::Date extended = clDate(acc.value("LstExtn_From"));
    acc.close();
    if (!extended.isZero() && closing < extended) return kClBadDate;
    if (clMonths(open, closing) < (death ? 12 : 36)) return kClBadDate;
    return {};
}

RDClosingValue RDClosingAmounts(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    RDClosingValue v;
    v.payable = data::rules::GetRDPrematValue(rdId, closing.dateOnly(), death, v.irregular, v.withdrawalDue, db);
    return v;
}

std::string RDClosingRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death, dao::Currency amount)
{
    std::string why = RDClosingDateRefusal(db, rdId, closing, death);
    if (why.empty() && amount <= dao::Currency()) why = kClNothingPaid;
    return why;
}

void CloseRDAccount(dao::Database& db, std::int32_t rdId, dao::Date closing, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = db.openRecordset("SELECT Status FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                              dao::opt::None, {rdId});
        const long status = acc.eof() || acc.value("Status").isNull() ? 0 : acc.value("Status").toLong();
        acc.close();
        if (clClosed(status)) throw std::runtime_error("RD account " + std::to_string(rdId) + " is already closed");
        data::rules::RDMatApply(rdId, closing.dateOnly(), amount, db);
    });
}

void UndoRDClosure(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] { data::rules::RDMatUndo(rdId, db); });
}

// ---- the window -----------------------------------------------------------

frmRDPrematurity::frmRDPrematurity(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDPrematurity");
    setWindowTitle("RD Maturity");
    build();
    fillGrid();
}

void frmRDPrematurity::build()
{
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    qdbSubscriber_ = named(new widgets::QDBCombo, "qdbSubscriber");
    qdbSubscriber_->CodeField = "Indv_Sno";
    qdbSubscriber_->NameField = "Indv_NmPst";
    qdbSubscriber_->setRecordSource(kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_NmPst", dao::RecordsetType::Snapshot));
    txtFilterAcntNo_ = named(new QLineEdit, "txtFilterAcntNo");
    ssdbgAcInfo_ = named(new QTableWidget(0, 8), "ssdbgAcInfo");
    ssdbgAcInfo_->setHorizontalHeaderLabels({"Individual Name", "A/c No.", "Start Date", "Denomination", "Maturity Date",
                                             "Extn. Yrs.", "Status", "ID"});
    ssdbgAcInfo_->setColumnHidden(7, true);
    ssdbgAcInfo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssdbgAcInfo_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssdbgAcInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    account_ = named(new QWidget, "fraAccount");
    auto* f = new QFormLayout(account_);
    f->addRow("A/c Number", txtAcNo_ = named(new QLineEdit, "txtAcNo"));
    f->addRow("Card No", txtCardNo_ = named(new QLineEdit, "txtCardNo"));
    f->addRow(" A/c Start Date", mhdAcSDate_ = named(new widgets::DateBox, "mhdAcSDate"));
    f->addRow("Denomination", mhrAmt_ = named(new widgets::RealBox, "mhrAmt"));
    f->addRow("Due Maturity Date", mhdMatDate_ = named(new widgets::DateBox, "mhdMatDate"));
    f->addRow("Due Maturity Value", mhrMatAmt_ = named(new widgets::RealBox, "mhrMatAmt"));
    f->addRow("Deposited Installments", txtCntDepo_ = named(new QLineEdit, "txtCntDepo"));
    f->addRow("Maturity Date", mhdPreMatDate_ = named(new widgets::DateBox, "mhdPreMatDate"));
    f->addRow("", chkDeath_ = named(new QCheckBox("Death Case"), "chkDeath"));
    f->addRow("Wdrl Deduction ", MhRWdrlDud_ = named(new widgets::RealBox, "MhRWdrlDud"));
    f->addRow("Ir - Regular Balance", MhRIrReq_ = named(new widgets::RealBox, "MhRIrReq"));
    f->addRow("Final Maturity Amount", mhrPreMatAmt_ = named(new widgets::RealBox, "mhrPreMatAmt"));
    for (QWidget* w : {static_cast<QWidget*>(txtAcNo_), static_cast<QWidget*>(txtCardNo_), static_cast<QWidget*>(txtCntDepo_),
                       static_cast<QWidget*>(mhdAcSDate_), static_cast<QWidget*>(mhdMatDate_), static_cast<QWidget*>(mhrAmt_),
                       static_cast<QWidget*>(mhrMatAmt_), static_cast<QWidget*>(MhRWdrlDud_), static_cast<QWidget*>(MhRIrReq_)})
        w->setEnabled(false);
    for (widgets::RealBox* r : {mhrAmt_, mhrMatAmt_, MhRWdrlDud_, MhRIrReq_, mhrPreMatAmt_}) r->setDecimals(2);

    cmdOk_ = named(new QPushButton("       &Ok"), "cmdOk");
    cmdDelete_ = named(new QPushButton("       &Delete"), "cmdDelete");
    cmdZoom_ = named(new QPushButton("       &Zoom"), "cmdZoom");
    cmdCancel_ = named(new QPushButton("       &Cancel"), "cmdCancel");

    auto* top = new QFormLayout;
    top->addRow("Subscriber", qdbSubscriber_);
    top->addRow("A/c No.", txtFilterAcntNo_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdZoom_);
    buttons->addStretch();
    for (QPushButton* b : {cmdOk_, cmdDelete_, cmdCancel_}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(ssdbgAcInfo_);
    v->addWidget(account_);
    v->addLayout(buttons);

    connect(cmdZoom_, &QPushButton::clicked, this, &frmRDPrematurity::chooseRow);
    connect(ssdbgAcInfo_, &QTableWidget::cellDoubleClicked, this, &frmRDPrematurity::chooseRow);
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDPrematurity::ok);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmRDPrematurity::undo);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        if (widgets::MsgBox("Quit Y/N", msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2) == msgbox::Yes) close();
    });
    connect(mhdPreMatDate_, &QLineEdit::editingFinished, this, &frmRDPrematurity::computeAmount);
    connect(chkDeath_, &QCheckBox::toggled, this, [this] {
        if (mhdPreMatDate_->date()) computeAmount();
    });
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, [this] {
        const dao::Variant v = qdbSubscriber_->Value();
        const std::int32_t s = v.isNull() ? -1 : static_cast<std::int32_t>(v.toLong());
        // The account shown puts its own subscriber in the box: no change.
        if (s == subscriber_ || single_ || (account_->isVisibleTo(this) && s == shownSubscriber_)) return;
        subscriber_ = s;
        fillGrid();
    });
    connect(txtFilterAcntNo_, &QLineEdit::editingFinished, this, [this] {
        const std::string t = txtFilterAcntNo_->text().trimmed().toStdString();
        if (t == filterAcntNo_) return;
        filterAcntNo_ = t;
        fillGrid();
    });
}

void frmRDPrematurity::fillGrid()
{
    if (single_) return;
    account_->hide();
    ssdbgAcInfo_->show();
    txtFilterAcntNo_->show();
    cmdZoom_->show();
    cmdOk_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    std::string sql = "SELECT Indv_Sno, Acnt_No, Card_No, Open_Date, Deno_Amt, Mat_Date, Extn_Yrs, Status, RD_IdNo FROM "
                      "RD_Main WHERE RD_IdNo > 0";
    std::vector<dao::Variant> params;
    if (subscriber_ > 0) {
        sql += " AND Indv_Sno = ?";
        params.emplace_back(subscriber_);
    }
    if (!filterAcntNo_.empty()) {
        sql += " AND Acnt_No = ?";
        params.emplace_back(filterAcntNo_);
    }
    if (kd::gbGroupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(kd::gnAgntSno));
    }
    std::map<std::int32_t, std::string> names;
    {
        dao::Recordset n = kd::gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL", dao::RecordsetType::Snapshot);
        for (; !n.eof(); n.moveNext()) names[static_cast<std::int32_t>(n.value("Indv_Sno").toLong())] = clText(n.value("Indv_Name"));
        n.close();
    }
    struct ClRow {
        std::string name, acnt, card;
        dao::Date open, mat;
        dao::Currency deno;
        long extn, status;
        std::int32_t id;
    };
    std::vector<ClRow> rows;
    dao::Recordset rs = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !rs.eof(); rs.moveNext()) {
        const auto who = names.find(static_cast<std::int32_t>(rs.value("Indv_Sno").toLong()));
        if (who == names.end()) continue;
        rows.push_back({who->second, clText(rs.value("Acnt_No")), clText(rs.value("Card_No")), clDate(rs.value("Open_Date")),
                        clDate(rs.value("Mat_Date")), clMoney(rs.value("Deno_Amt")),
                        rs.value("Extn_Yrs").isNull() ? 0 : rs.value("Extn_Yrs").toLong(),
                        rs.value("Status").isNull() ? 0 : rs.value("Status").toLong(),
                        static_cast<std::int32_t>(rs.value("RD_IdNo").toLong())});
    }
    rs.close();
    std::stable_sort(rows.begin(), rows.end(), [](const ClRow& a, const ClRow& b) {
        return std::tie(a.name, a.acnt, a.card, a.open, a.deno) < std::tie(b.name, b.acnt, b.card, b.open, b.deno);
    });
    ssdbgAcInfo_->setRowCount(0);
    for (const ClRow& r : rows) {
        const int i = ssdbgAcInfo_->rowCount();
        ssdbgAcInfo_->insertRow(i);
        const QStringList cells{QString::fromStdString(r.name), QString::fromStdString(r.acnt), clShort(r.open),
                                QString::number(r.deno.toDouble(), 'f', 2), clShort(r.mat), QString::number(r.extn),
                                QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(r.status))),
                                QString::number(r.id)};
        for (int c = 0; c < cells.size(); ++c) ssdbgAcInfo_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.empty()) ssdbgAcInfo_->setCurrentCell(0, 0);
    ssdbgAcInfo_->setEnabled(!rows.empty());
    cmdZoom_->setEnabled(!rows.empty());
}

void frmRDPrematurity::Menu(std::int32_t rdId)
{
    single_ = true;
    rdId_ = rdId;
    show();
    qdbSubscriber_->setEnabled(false);
    showAccount();
}

void frmRDPrematurity::chooseRow()
{
    const int row = ssdbgAcInfo_->currentRow();
    if (row < 0 || !cmdZoom_->isEnabled()) return;
    rdId_ = ssdbgAcInfo_->item(row, 7)->text().toInt();
    showAccount();
}

void frmRDPrematurity::showAccount()
{
    dao::Recordset acc = kd::gdbPos.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                                  dao::opt::None, {rdId_});
    if (acc.eof()) {  // removed meanwhile: the list stays
        acc.close();
        return;
    }
    account_->show();
    ssdbgAcInfo_->hide();
    cmdZoom_->hide();
    txtFilterAcntNo_->hide();
    qdbSubscriber_->setValue(acc.value("Indv_Sno"));
    shownSubscriber_ = acc.value("Indv_Sno").isNull() ? -1 : static_cast<std::int32_t>(acc.value("Indv_Sno").toLong());
    txtAcNo_->setText(QString::fromStdString(clText(acc.value("Acnt_No"))));
    txtCardNo_->setText(QString::fromStdString(clText(acc.value("Card_No"))));
    mhdAcSDate_->setDate(clDate(acc.value("Open_Date")));
    mhrAmt_->setCurrency(clMoney(acc.value("Deno_Amt")));
    mhdMatDate_->setDate(clDate(acc.value("Mat_Date")));
    mhrMatAmt_->setCurrency(clMoney(acc.value("Mat_Amt")));
    txtCntDepo_->setText(QString::number(acc.value("Deno_Cnt").isNull() ? 0 : acc.value("Deno_Cnt").toLong()));
    const bool closed = clClosed(acc.value("Status").isNull() ? 0 : acc.value("Status").toLong());
    if (closed) {
        mhdPreMatDate_->setDate(clDate(acc.value("AcMat_Date")));
        mhrPreMatAmt_->setCurrency(clMoney(acc.value("AcMat_Amt")));
    } else {
        mhdPreMatDate_->setDate(std::nullopt);
        mhrPreMatAmt_->setCurrency(dao::Currency());
    }
    acc.close();
    cmdOk_->setEnabled(!closed);
    cmdDelete_->setEnabled(closed);
    mhdPreMatDate_->setEnabled(!closed);
    chkDeath_->setEnabled(!closed);
}

void frmRDPrematurity::computeAmount()
{
    if (!cmdOk_->isEnabled()) return;
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const bool death = chkDeath_->isChecked();
    const std::string why = RDClosingDateRefusal(kd::gdbPos, rdId_, d ? *d : dao::Date(), death);
    RDClosingValue v;
    if (why.empty())
        v = RDClosingAmounts(kd::gdbPos, rdId_, *d, death);
    else
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
    MhRWdrlDud_->setCurrency(v.withdrawalDue);
    MhRIrReq_->setCurrency(v.irregular);
    mhrPreMatAmt_->setCurrency(v.finalAmount());
}

void frmRDPrematurity::ok()
{
    if (!cmdOk_->isEnabled()) return;
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const dao::Currency amount = mhrPreMatAmt_->currency();
    const std::string why = RDClosingRefusal(kd::gdbPos, rdId_, d ? *d : dao::Date(), chkDeath_->isChecked(), amount);
    if (!why.empty()) {
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    if (!clSaved("The closing", [&] { CloseRDAccount(kd::gdbPos, rdId_, *d, amount); })) return;
    finish();
}

void frmRDPrematurity::undo()
{
    if (!cmdDelete_->isEnabled()) return;
    if (!clSaved("The undoing of the closing", [&] { UndoRDClosure(kd::gdbPos, rdId_); })) return;
    const dao::Variant v = qdbSubscriber_->Value();
    subscriber_ = v.isNull() ? -1 : static_cast<std::int32_t>(v.toLong());
    finish();
}

void frmRDPrematurity::finish()
{
    if (single_) {
        close();
        return;
    }
    fillGrid();
}

void frmRDPrematurity::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();  // Enter moves on, in the list too
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmRDPrematurity::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (closing_) return;
    closing_ = true;
    emit Processover();
}

}  // namespace kd::rd
