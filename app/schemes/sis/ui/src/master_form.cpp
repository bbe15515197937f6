// The relationship master window: number, dates, the grid of completed rows
// with Add and Delete, and OK's balance and number checks before the save.
#include <sis/master_form.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <ui/entrygrid.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/value.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kd::schemes::sis {

namespace {

namespace smb = widgets::msgbox;

constexpr const char* kSisMoney = "##,##,##,##0.00";

std::string sisShownMoney(dao::Currency c) { return data::modLibMisc::FormatIndian(dao::Variant(c), kSisMoney); }

// 1234.50 -> "1234.5", 300.00 -> "300".
std::string sisPlainAmount(dao::Currency c)
{
    QString s = QString::number(c.toDouble(), 'f', 2);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s.toStdString();
}

dao::RowValues sisGridRow(const std::string& type, const SISMasterEntry* e, int key)
{
    dao::RowValues r;
    r["AccountType"] = dao::Variant(type);
    r["IndividualName"] = dao::Variant(e ? e->individualName : std::string());
    r["AccountNo"] = dao::Variant(e ? e->row.accountIdNo : std::string("0"));
    r["RcvdAmount"] = dao::Variant(e ? sisShownMoney(e->row.amtRecvd) : std::string("0"));
    r["DepAmount"] = dao::Variant(e ? sisShownMoney(e->row.amtDeposit) : std::string("0"));
    r["OpenDate"] = dao::Variant(e ? e->row.openDate : std::string());
    r["DepositBranch"] = dao::Variant(e ? e->branchName : std::string());
    r["MaturityDate"] = dao::Variant(e ? e->maturity : std::string());
    r["RecordNo"] = dao::Variant(std::to_string(key));
    r["BranchSNo"] = dao::Variant(e ? std::to_string(e->row.brncSno) : std::string("-1"));
    r["IndividualSNo"] = dao::Variant(e ? std::to_string(e->row.individualSNo) : std::string("-1"));
    return r;
}

}  // namespace

frmSISMaster::frmSISMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmSISMaster");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("RD-MIS-SB A/cs Relationship");
    build();
    const dao::Date today = dao::Date::today();
    mhdMachineDate_->setDate(today);
    mhdEffectiveDateFrom_->setDate(today);
    mhdEffectiveDateUpto_->setDate(today);
    txtSISNo_->setText(QString::number(NextRelationshipNo()));
    AddGridRow(true);
}

frmSISMaster::~frmSISMaster() = default;

void frmSISMaster::build()
{
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel("Master Entry of RD A/c Operated by MIS Interest", this));

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("RD-MIS-SB Relationship No :", this), 0, 0);
    txtSISNo_ = new QLineEdit(this);
    txtSISNo_->setObjectName("txtSISNo");
    head->addWidget(txtSISNo_, 0, 1);
    head->addWidget(new QLabel("Date :", this), 0, 2);
    mhdMachineDate_ = new widgets::DateBox(this);
    mhdMachineDate_->setObjectName("mhdMachineDate");
    head->addWidget(mhdMachineDate_, 0, 3);
    top->addLayout(head);

    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("SSDBGSIS");
    using ui::EntryColumn;
    using ui::EntryKind;
    grid_->setColumns({EntryColumn::shown("AccountType", "A/c Type", EntryKind::Text, 6),
                       EntryColumn::shown("IndividualName", "Individual Name", EntryKind::Text, 24),
                       EntryColumn::shown("AccountNo", "A/c No", EntryKind::Text, 10),
                       EntryColumn::shown("RcvdAmount", "Amt Received", EntryKind::Text, 12),
                       EntryColumn::shown("DepAmount", "Amt Deposited", EntryKind::Text, 12),
                       EntryColumn::shown("OpenDate", "Open Date", EntryKind::Text, 8),
                       EntryColumn::shown("DepositBranch", "Branch", EntryKind::Text, 16),
                       EntryColumn::shown("MaturityDate", "Maturity", EntryKind::Text, 8),
                       EntryColumn::shown("RecordNo", "RecordNo", EntryKind::Text, 4),
                       EntryColumn::shown("BranchSNo", "BranchSNo", EntryKind::Text, 4),
                       EntryColumn::shown("IndividualSNo", "IndividualSNo", EntryKind::Text, 4)});
    for (int c = 8; c <= 10; ++c) grid_->setColumnHidden(c, true);
    grid_->setStoreOnLeave(false);
    top->addWidget(grid_, 1);

    auto* rowButtons = new QHBoxLayout;
    cmdAddNewRow_ = new QPushButton("     &Add", this);
    cmdAddNewRow_->setObjectName("cmdAddNewRow");
    cmdDelete_ = new QPushButton("         &Delete", this);
    cmdDelete_->setObjectName("cmdDelete");
    rowButtons->addWidget(cmdAddNewRow_);
    rowButtons->addWidget(cmdDelete_);
    rowButtons->addStretch();
    top->addLayout(rowButtons);

    auto* bottom = new QHBoxLayout;
    auto* criteria = new QGroupBox("Criteria", this);
    auto* cg = new QGridLayout(criteria);
    cg->addWidget(new QLabel("Effective Date from :", criteria), 0, 0);
    mhdEffectiveDateFrom_ = new widgets::DateBox(criteria);
    mhdEffectiveDateFrom_->setObjectName("mhdEffectiveDateFrom");
    cg->addWidget(mhdEffectiveDateFrom_, 0, 1);
    cg->addWidget(new QLabel("Effective Date upto :", criteria), 1, 0);
    mhdEffectiveDateUpto_ = new widgets::DateBox(criteria);
    mhdEffectiveDateUpto_->setObjectName("mhdEffectiveDateUpto");
    cg->addWidget(mhdEffectiveDateUpto_, 1, 1);
    cg->addWidget(new QLabel("Total Amt to be Received:", criteria), 0, 2);
    lblTotalAmountReceived_ = new QLabel(criteria);
    lblTotalAmountReceived_->setObjectName("lblTotalAmountReceived");
    cg->addWidget(lblTotalAmountReceived_, 0, 3);
    cg->addWidget(new QLabel("Total Amt to be Deposited:", criteria), 1, 2);
    lblTotalAmountDeposited_ = new QLabel(criteria);
    lblTotalAmountDeposited_->setObjectName("lblTotalAmountDeposited");
    cg->addWidget(lblTotalAmountDeposited_, 1, 3);
    bottom->addWidget(criteria, 1);

    auto* save = new QGroupBox("Save", this);
    auto* sl = new QVBoxLayout(save);
    cmdOK_ = new QPushButton("&OK", save);
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_ = new QPushButton("&Cancel", save);
    cmdCancel_->setObjectName("cmdCancel");
    sl->addWidget(cmdOK_);
    sl->addWidget(cmdCancel_);
    bottom->addWidget(save);
    top->addLayout(bottom);

    connect(cmdAddNewRow_, &QPushButton::clicked, this, [this] { AddGridRow(false); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
    connect(txtSISNo_, &QLineEdit::editingFinished, this, [this] {
        if (RelationshipNoExists()) txtSISNo_->setFocus();
    });
}

std::int32_t frmSISMaster::NextRelationshipNo() const
{
    dao::Recordset rs = gdbPos.openRecordset("SELECT Max(SISNo) AS LMax FROM SISMaster", dao::RecordsetType::Snapshot,
                                             dao::opt::ReadOnly);
    const dao::Variant largest = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("LMax");
    rs.close();
    if (largest.isNull() || largest.toLongLong() <= 0) return 1;
    return static_cast<std::int32_t>(largest.toLongLong() + 1);
}

// The typed number brought to a whole one, half to even (12.5 -> 12).
std::optional<std::int32_t> frmSISMaster::typedNumber() const
{
    bool ok = false;
    const double v = txtSISNo_->text().trimmed().toDouble(&ok);
    if (!ok || v < 1 || v > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(std::nearbyint(v));
}

bool frmSISMaster::RelationshipNoExists()
{
    const std::optional<std::int32_t> no = typedNumber();
    if (!no) return true;
    dao::Recordset rs = gdbPos.openRecordset("SELECT Count(*) AS N FROM SISMaster WHERE SISNo = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {*no});
    const bool used = rs.value("N").toLongLong() > 0;
    rs.close();
    if (!used) return false;
    widgets::MsgBox("This RD-MIS Relationship number already exists.", smb::OKOnly | smb::Information);
    txtSISNo_->setFocus();
    txtSISNo_->selectAll();
    return true;
}

void frmSISMaster::AddGridRow(bool misRow)
{
    grid_->commitRow();
    if (emptyRowWaiting_ || !bRowAccepted_) return;
    emptyRowWaiting_ = true;
    emptyRowIsMis_ = misRow;
    bRowAccepted_ = false;
    FillGridFromWork();
    grid_->setCurrentIndex(grid_->entryModel()->index(grid_->entryModel()->rowCount() - 1, 0));
}

int frmSISMaster::SaveGridRow(const SISMasterEntry& entry)
{
    const int key = nextKey_++;
    work_.emplace_back(key, entry);
    emptyRowWaiting_ = false;
    bRowAccepted_ = true;
    FillGridFromWork();
    RefreshTotals();
    return key;
}

void frmSISMaster::FillGridFromWork()
{
    std::vector<dao::RowValues> rows;
    for (const auto& [key, e] : work_) rows.push_back(sisGridRow(data::rules::GetSchemeName(e.row.accountType), &e, key));
    if (emptyRowWaiting_) rows.push_back(sisGridRow(emptyRowIsMis_ ? "MIS" : "", nullptr, -1));
    grid_->entryModel()->setRows(std::move(rows));
}

dao::Currency frmSISMaster::totalReceived() const
{
    dao::Currency t;
    for (const auto& [key, e] : work_) t += e.row.amtRecvd;
    return t;
}

dao::Currency frmSISMaster::totalDeposited() const
{
    dao::Currency t;
    for (const auto& [key, e] : work_) t += e.row.amtDeposit;
    return t;
}

void frmSISMaster::RefreshTotals()
{
    lblTotalAmountReceived_->setText(QString::fromStdString(sisShownMoney(totalReceived())));
    lblTotalAmountDeposited_->setText(QString::fromStdString(sisShownMoney(totalDeposited())));
}

void frmSISMaster::cmdDeleteClick()
{
    const QModelIndex cur = grid_->currentIndex();
    if (!cur.isValid() || !grid_->selectionModel()->hasSelection()) return;
    const int row = cur.row();
    const std::string type = grid_->entryModel()->value(row, "AccountType").toString();
    if (row == 0 && type == "MIS") {
        if (widgets::MsgBox("All Records Beside MIS will also be Lost!!", smb::YesNo | smb::Question) != smb::Yes)
            return;
        work_.clear();
        emptyRowWaiting_ = false;
        bRowAccepted_ = true;
        AddGridRow(false);
        lblTotalAmountReceived_->setText("0.00");
        lblTotalAmountDeposited_->setText("0.00");
    } else {
        const int key = QString::fromStdString(grid_->entryModel()->value(row, "RecordNo").toString()).trimmed().toInt();
        if (key < 0) emptyRowWaiting_ = false;
        // The balancing SB or SELF row goes with any deleted row and is entered again.
        std::erase_if(work_, [key](const auto& w) {
            return w.first == key || w.second.row.accountType == 1 || w.second.row.accountType == 10;
        });
        FillGridFromWork();
        RefreshTotals();
    }
    bRowAccepted_ = true;
}

void frmSISMaster::cmdOKClick()
{
    grid_->commitRow();
    const dao::Currency r = totalReceived();
    const dao::Currency d = totalDeposited();
    if (r != d) {
        const std::string text = r < d ? "from which the Deficit amount of " + sisPlainAmount(d - r) + " is to be Received."
                                       : "into which the Excess amount of " + sisPlainAmount(r - d) + " is to be deposited.";
        widgets::MsgBox("Please specify the SB A/c or SELF A/c  \n" + text, smb::OKOnly | smb::Information);
        return;
    }
    if (RelationshipNoExists()) return;
    SISHeader header;
    header.sisNo = *typedNumber();
    header.defnDt = mhdMachineDate_->date().value_or(dao::Date());
    header.effFromDt = mhdEffectiveDateFrom_->date().value_or(dao::Date());
    header.effUptoDt = mhdEffectiveDateUpto_->date().value_or(dao::Date());
    std::vector<SISWorkRow> rows;
    for (const auto& [key, e] : work_) rows.push_back(e.row);
    try {
        widgets::BusyCursor busy;
        SaveSISMaster(header, rows, dao::Date::today().year(), currentAgencyRules());
    } catch (const std::exception& e) {
        // Nothing was written: the rows stay for the user to mend.
        widgets::MsgBox(std::string("The relationship was not saved: ") + e.what(), smb::OKOnly | smb::Critical);
        return;
    }
    widgets::MsgBox("Updated", smb::OKOnly | smb::Information);
    emit ProcessOver(1, header.sisNo, true);
    close();
}

QWidget* newSISMasterForm() { return new frmSISMaster(); }

}  // namespace kd::schemes::sis
