#include <sb/relation_dues.h>

#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <kd/data/current_agency.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::schemes::sb {

namespace {

namespace mb = widgets::msgbox;

constexpr const char* kNoOpenDue = "Either Installment is Paid till Date or it is not CONFIRMED";
constexpr const char* kShareAboveBalance = "Invalid Amount,Can't be greater than Balance Amount";
constexpr const char* kSharesAboveAmount = "Amount in Grid is greater than Transaction Amount,so Adjusting";

constexpr const char* cSisNo = "RelationShip No";
constexpr const char* cDueDate = "Due Date";
constexpr const char* cAmount = "Original Due Amt";
constexpr const char* cExecuted = "Amt Executed";
constexpr const char* cBalance = "Balance";
constexpr const char* cShare = "Tran Amt";
constexpr const char* cSisIdNo = "SISIdNo";

std::vector<ui::EntryColumn> duesColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    std::vector<EntryColumn> c{
        EntryColumn::shown(cSisNo, "Relationship No", EntryKind::Integer),
        EntryColumn::shown(cDueDate, "Due Date", EntryKind::Date, 10),
        EntryColumn::shown(cAmount, "Original Due Amount", EntryKind::Money),
        EntryColumn::shown(cExecuted, "Executed Amount", EntryKind::Money),
        EntryColumn::shown(cBalance, "Balance Amount", EntryKind::Money),
        EntryColumn::shown(cShare, "Transaction Amount", EntryKind::Money),
        EntryColumn::shown(cSisIdNo, "SISIdNo", EntryKind::Integer),
    };
    c[5].readOnly = false;
    return c;
}

dao::Currency duesMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

dao::RowValues duesRow(const SBDueLine& l)
{
    return {{cSisNo, l.sisNo},       {cDueDate, l.dueDate},     {cAmount, l.amount}, {cExecuted, l.executed},
            {cBalance, l.balance()}, {cShare, l.share},         {cSisIdNo, l.sisIdNo}};
}

SBDueLine duesLine(const dao::RowValues& v)
{
    SBDueLine l;
    l.sisNo = v.at(cSisNo).toLong();
    l.dueDate = v.at(cDueDate).toDate();
    l.amount = duesMoney(v.at(cAmount));
    l.executed = duesMoney(v.at(cExecuted));
    l.share = duesMoney(v.at(cShare));
    l.sisIdNo = v.at(cSisIdNo).toLong();
    return l;
}

bool duesInside(const QWidget* w, const QWidget* area)
{
    return w && (w == area || area->isAncestorOf(w));
}

}  // namespace

SBRelationDues::SBRelationDues(QWidget* parent) : QWidget(parent)
{
    buildUi();
    connect(chkRelationExists_, &QCheckBox::toggled, cmdSeeDetails_, &QPushButton::setEnabled);
    connect(cmdSeeDetails_, &QPushButton::clicked, this, &SBRelationDues::detailsAsked);
    grid_->setCellCheck([this](int row, int column, dao::RowValues& values) {
        if (grid_->entryModel()->column(column).name != cShare) return ui::RowVerdict::accept();
        const SBDueLine typed = duesLine(values);
        if (SBShareFits(typed, typed.share)) return ui::RowVerdict::accept();
        // The edit is taken back, not kept for correcting.
        values[cShare] = grid_->entryModel()->storedValues(row).at(cShare);
        return ui::RowVerdict::refuse(kShareAboveBalance, widgets::kProgramTitle, mb::OKOnly | mb::Information);
    });
    connect(grid_->entryModel(), &ui::EntryGridModel::dataChanged, this, [this] { showLeft(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (duesInside(old, grid_) && !duesInside(now, grid_)) gridLeft();
    });
}

void SBRelationDues::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    chkRelationExists_ = new QCheckBox(QStringLiteral("Whether Against RD-MIS-SB Relationship"), this);
    chkRelationExists_->setObjectName(QStringLiteral("ChkRelationExists"));
    cmdSeeDetails_ = new QPushButton(QStringLiteral("De&tails"), this);
    cmdSeeDetails_->setObjectName(QStringLiteral("cmdSeeDetails"));
    cmdSeeDetails_->setEnabled(false);
    top->addWidget(chkRelationExists_);
    top->addWidget(cmdSeeDetails_);
    top->addStretch();
    outer->addLayout(top);

    fraRelation_ = new QGroupBox(this);
    fraRelation_->setObjectName(QStringLiteral("fraRelation"));
    auto* inner = new QVBoxLayout(fraRelation_);
    inner->addWidget(new QLabel(QStringLiteral("RD-MIS-SB RelationShip Dues Detail"), fraRelation_));
    grid_ = new ui::EntryGrid(fraRelation_);
    grid_->setObjectName(QStringLiteral("SSDBGRelationshipDtl"));
    grid_->setColumns(duesColumns());
    inner->addWidget(grid_);
    auto* left = new QHBoxLayout;
    left->addStretch();
    left->addWidget(new QLabel(QStringLiteral("SB Tran. Amt"), fraRelation_));
    mhrSBTranAmt_ = new widgets::RealBox(fraRelation_);
    mhrSBTranAmt_->setObjectName(QStringLiteral("MhRSBTranAmt"));
    mhrSBTranAmt_->setReadOnly(true);
    // Shares typed past the amount show as less than nothing until the grid is left.
    mhrSBTranAmt_->setAllowNegative(true);
    left->addWidget(mhrSBTranAmt_);
    inner->addLayout(left);
    outer->addWidget(fraRelation_);
    fraRelation_->hide();
}

std::optional<std::uint8_t> SBRelationDues::showAccount(std::int32_t sbIdNo, const std::string& acntNo)
{
    sbIdNo_ = sbIdNo;
    acntNo_ = acntNo;
    const std::optional<std::string> crDr = SBRelationDirection(acntNo);
    chkRelationExists_->setChecked(crDr.has_value());
    cmdSeeDetails_->setEnabled(crDr.has_value());
    if (!crDr) return std::nullopt;
    return SBPresetTranType(*crDr);
}

void SBRelationDues::details(dao::Date date, std::int32_t tranIdNo, dao::Currency amount)
{
    fraRelation_->setEnabled(true);
    fraRelation_->show();
    tranIdNo_ = tranIdNo;
    amount_ = amount;
    const SBDueList list = SBDuesUpto(sbIdNo_, acntNo_, date, tranIdNo);
    setLines(list.lines);
    listedFor_ = std::make_pair(sbIdNo_, tranIdNo);
    showLeft();
    if (!list.anyOpen) widgets::MsgBox(kNoOpenDue);
    if (tranIdNo == 0 && amount != dao::Currency()) spread(amount);
}

void SBRelationDues::spread(dao::Currency amount)
{
    amount_ = amount;
    // A changed transaction keeps its shares; the grid's check cuts them to the new amount.
    if (tranIdNo_ != 0) {
        showLeft();
        return;
    }
    std::vector<SBDueLine> l = lines();
    SpreadSBAmount(l, amount);
    setLines(l);
    showLeft();
}

bool SBRelationDues::relationTicked() const { return chkRelationExists_->isChecked(); }

bool SBRelationDues::frameShown() const { return !fraRelation_->isHidden(); }

std::vector<SBDueLine> SBRelationDues::lines() const
{
    std::vector<SBDueLine> out;
    const ui::EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(duesLine(m->rowValues(r)));
    return out;
}

void SBRelationDues::allocate(const SBDuePayment& payment, dao::Database& db)
{
    if (!relationTicked()) return;
    // Lines listed for another account or another transaction are not this
    // one's to write; those listed for a new one become its own.
    if (!listedFor_ || listedFor_->first != payment.sbIdNo) return;
    if (listedFor_->second != 0 && listedFor_->second != payment.tranIdNo) return;
    listedFor_->second = payment.tranIdNo;
    SBAllocateDues(payment, lines(), currentAgencyRules(), db);
}

void SBRelationDues::undo(std::int32_t tranIdNo, dao::Database& db) { SBUndoDues(tranIdNo, db); }

void SBRelationDues::setLines(const std::vector<SBDueLine>& lines)
{
    std::vector<dao::RowValues> rows;
    for (const SBDueLine& l : lines) rows.push_back(duesRow(l));
    grid_->entryModel()->setRows(std::move(rows));
}

void SBRelationDues::showLeft()
{
    dao::Currency left = amount_;
    for (const SBDueLine& l : lines()) left -= l.share;
    mhrSBTranAmt_->setCurrency(left);
}

void SBRelationDues::gridLeft()
{
    std::vector<SBDueLine> l = lines();
    if (FitSBShares(l, amount_) < 0) return;
    widgets::MsgBox(kSharesAboveAmount, mb::OKOnly | mb::Information, widgets::kProgramTitle);
    setLines(l);
    showLeft();
}

}  // namespace kd::schemes::sb
