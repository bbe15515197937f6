#include <rd/aslaas6_form.h>
#include <rd/services.h>

#include "lot_lists.h"
#include "posting_outcome.h"

#include <rd/rd_posting_util.h>

#include <kd/data/scheme_agency.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/namedbutton.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Deposit grid columns.
constexpr const char* kA6Name = "Individual";
constexpr const char* kA6Acnt = "A/c No";
constexpr const char* kA6Card = "Card No";
constexpr const char* kA6Deno = "Denomination";
constexpr const char* kA6Date = "Depo. Date";
constexpr const char* kA6Amount = "Depo. Amt.";
constexpr const char* kA6By = "Depo. By";
constexpr const char* kA6Penalty = "Panelty";
constexpr const char* kA6Rebate = "Rebate";
constexpr const char* kA6Id = "Id";
constexpr const char* kA6Inst = "Inst";
constexpr const char* kA6Repay = "LoanRepay";
constexpr const char* kA6Bad = "BAD";
// Group grid columns: the lot lists' with their own names and widths.
constexpr const char* kA6Label = "Group";
constexpr lotlists::LotListLook kA6Groups{.labelColumn = kA6Label, .totalColumn = "Group TotAL",
                                          .totalCaption = "Group TotAL", .labelWidth = 14, .acntWidth = 10,
                                          .cardWidth = 8};
using lotlists::kGrp;
using lotlists::kPrint;

constexpr const char* kA6ChequeQuestion =
    "The *Aslass Cheque Format* must be selected only for Aslass with cheque Deposits";

using lotlists::lotCellAmount;
using lotlists::lotCellNumber;
// A fee or rebate of 0 shows blank.
dao::Variant a6BlankZero(dao::Currency c) { return c == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(c); }

}  // namespace

frmPrRDAslass6::frmPrRDAslass6(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPrRDAslass6");
    setWindowTitle("RD Form Aslass - 6");
    setAttribute(Qt::WA_DeleteOnClose);
    book_ = std::make_unique<AslaasGroups>(currentRDAgencyRules());
    buildUi();
    // Groups made at deposit time have no month serial yet.
    postAndTell([&] { book_->numberMonthSerials(); }, "The month serials of the groups could not be numbered.",
                widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    FillLists();
}

frmPrRDAslass6::~frmPrRDAslass6() = default;

void frmPrRDAslass6::buildGrids()
{
    GrdAllDepo_ = new ui::EntryGrid(this);
    GrdAllDepo_->setObjectName("GrdAllDepo");
    GrdAllDepo_->setColumns({
        EntryColumn::shown(kA6Name, "Individual", EntryKind::Text, 24),
        EntryColumn::shown(kA6Acnt, "A/c No", EntryKind::Text, 10),
        EntryColumn::shown(kA6Card, "Card No", EntryKind::Text, 8),
        EntryColumn::shown(kA6Deno, "Deno", EntryKind::Money, 9),
        EntryColumn::shown(kA6Date, "Depo. Date", EntryKind::Date, 10),
        EntryColumn::shown(kA6Amount, "Depo. Amt.", EntryKind::Money, 10),
        EntryColumn::shown(kA6By, "Depo. By", EntryKind::Text, 12),
        EntryColumn::shown(kA6Penalty, "Penalty", EntryKind::Money, 8),
        EntryColumn::shown(kA6Rebate, "Rebate", EntryKind::Money, 8),
        EntryColumn::shown(kA6Id, "Id", EntryKind::Integer),
        EntryColumn::shown(kA6Inst, "Inst", EntryKind::Integer),
        EntryColumn::shown(kA6Repay, "Loan Repay", EntryKind::Money, 10),
        EntryColumn::shown(kA6Bad, "BAD", EntryKind::Money, 12),
    });
    for (const char* hidden : {kA6Id, kA6Inst})
        GrdAllDepo_->setColumnHidden(GrdAllDepo_->entryModel()->columnOf(hidden), true);
    GrdAllDepo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdAllDepo_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A heading click picks the column Ascending / Descending sort by.
    GrdAllDepo_->setHeadingsChoose(true);
    connect(GrdAllDepo_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmPrRDAslass6::selectionChanged);

    GrdGrp_ = new ui::EntryGrid(this);
    GrdGrp_->setObjectName("GrdGrp");
    lotlists::setLotColumns(GrdGrp_, kA6Groups);
    GrdGrp_->setRowCheck([](int, dao::RowValues& v) {
        if (!v[lotlists::kDate].isDate()) return ui::RowVerdict::refuse("Enter the group's date");
        if (lotCellAmount(v[lotlists::kTds]) < dao::Currency()) return ui::RowVerdict::refuse("The TDS rate can't be below 0");
        return ui::RowVerdict::accept();
    });
    // Only a changed date or rate is written: a tick stays on the screen.
    GrdGrp_->setRowStore([this](int row, const dao::RowValues& v) {
        const dao::RowValues& was = GrdGrp_->entryModel()->storedValues(row);
        const auto same = [&](const char* c) { return was.count(c) && was.at(c) == v.at(c); };
        if (same(lotlists::kDate) && same(lotlists::kTds)) return;
        book_->setGroup(lotCellNumber(v.at(kGrp)), v.at(lotlists::kDate).toDate(), lotCellAmount(v.at(lotlists::kTds)));
    });
    connect(GrdGrp_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { showGroupDetail(cur.row()); });

    GrdGrpDtl_ = new ui::EntryGrid(this);
    GrdGrpDtl_->setObjectName("GrdGrpDtl");
    lotlists::setLotLineColumns(GrdGrpDtl_, kA6Groups);
}

QGridLayout* frmPrRDAslass6::buildFilters()
{
    chkCashOnly_ = new QCheckBox("Cash Deposits Only", this);
    chkCashOnly_->setObjectName("chkCashOnly");
    chkChqOnly_ = new QCheckBox("Cheque Deposits Only", this);
    chkChqOnly_->setObjectName("chkChqOnly");
    mhdStartDate_ = new widgets::DateBox(this);
    mhdStartDate_->setObjectName("mhdStartDate");
    mhdEndDate_ = new widgets::DateBox(this);
    mhdEndDate_->setObjectName("mhdEndDate");
    const dao::Date today = dao::Date::today();
    mhdStartDate_->setDate(dao::Date::fromYmd(today.year(), today.month(), 1));
    mhdEndDate_->setDate(dao::Date::serial(today.year(), today.month() + 1, 0));
    txtScheduleNo_ = new QLineEdit(this);
    txtScheduleNo_->setObjectName("txtScheduleNo");
    Check1_ = new QCheckBox("Aslass Make with Schedule No", this);
    Check1_->setObjectName("Check1");
    auto* grouping = new ui::OptionGroup(this, Qt::Vertical);
    OptGrpDate_ = grouping->addOption("D", "Date Wise", "OptGrpDate");
    OptGrpMonth_ = grouping->addOption("M", "Month Wise", "OptGrpMonth");
    // The option shows the style the labels follow.
    grouping->setValue(gbAslassMonthWise ? "M" : "D");

    auto* filters = new QGridLayout;
    filters->addWidget(chkCashOnly_, 0, 0);
    filters->addWidget(chkChqOnly_, 1, 0);
    filters->addWidget(new QLabel("From:"), 0, 1);
    filters->addWidget(mhdStartDate_, 0, 2);
    filters->addWidget(new QLabel("Upto:"), 1, 1);
    filters->addWidget(mhdEndDate_, 1, 2);
    filters->addWidget(new QLabel("Schedule No of Individual"), 0, 3);
    filters->addWidget(txtScheduleNo_, 0, 4);
    filters->addWidget(Check1_, 1, 3, 1, 2);
    filters->addWidget(grouping, 0, 5, 2, 1);

    connect(chkCashOnly_, &QCheckBox::clicked, this, &frmPrRDAslass6::FillLists);
    connect(chkChqOnly_, &QCheckBox::clicked, this, &frmPrRDAslass6::FillLists);
    for (QRadioButton* o : {OptGrpDate_, OptGrpMonth_})
        connect(o, &QRadioButton::clicked, this, [this] {
            gbAslassMonthWise = OptGrpMonth_->isChecked();
            FillLists();
        });
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{mhdStartDate_, mhdEndDate_, txtScheduleNo_}) {
        connect(e, &QLineEdit::textEdited, this, [this] { filterChanged_ = true; });
        connect(e, &QLineEdit::editingFinished, this, &frmPrRDAslass6::filterLeft);
    }
    connect(Check1_, &QCheckBox::clicked, this, [this] {
        if (txtScheduleNo_->text().isEmpty()) widgets::MsgBox("First Enter Schedule No");
    });
    return filters;
}

void frmPrRDAslass6::buildUi()
{
    buildGrids();
    QGridLayout* filters = buildFilters();

    LblSumSeleDepo_ = new QLabel("0", this);
    LblSumSeleDepo_->setObjectName("LblSumSeleDepo");

    QPushButton* asc = ui::NamedButton(this, "cmdAscen", "Ascending");
    QPushButton* desc = ui::NamedButton(this, "cmdDesc", "Descending");
    QPushButton* all = ui::NamedButton(this, "cmdSelGrpAll", "Select All");
    QPushButton* none = ui::NamedButton(this, "cmdGrpDeSel", "Deselect All");
    QPushButton* grp = ui::NamedButton(this, "cmdGrp", "&Group");
    QPushButton* ungrp = ui::NamedButton(this, "cmdUnGrp", "&UnGroup");
    QPushButton* ok = ui::NamedButton(this, "cmdOk", "     &OK");
    QPushButton* define = ui::NamedButton(this, "cmdRptDef", "       De&fine Rpt.");
    QPushButton* setup = ui::NamedButton(this, "cmdPrintSetup", "       &Print Setup");
    QPushButton* cancel = ui::NamedButton(this, "cmdCancel", "       &Cancel");

    auto* deposits = new QGroupBox("All Deposits", this);
    auto* dl = new QVBoxLayout(deposits);
    dl->addWidget(GrdAllDepo_);
    auto* sum = new QHBoxLayout;
    sum->addWidget(asc);
    sum->addWidget(desc);
    sum->addStretch();
    sum->addWidget(new QLabel("Sum Of  Selected Deposits :"));
    sum->addWidget(LblSumSeleDepo_);
    sum->addWidget(grp);
    sum->addWidget(ungrp);
    dl->addLayout(sum);

    auto* groups = new QGroupBox("Form Groups", this);
    auto* gl = new QVBoxLayout(groups);
    gl->addWidget(GrdGrp_);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(all);
    ticks->addWidget(none);
    gl->addLayout(ticks);
    auto* detail = new QGroupBox("Current Group Detail", this);
    auto* tl = new QVBoxLayout(detail);
    tl->addWidget(GrdGrpDtl_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(groups, 1);
    lower->addWidget(detail, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, define, setup, cancel}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(deposits, 3);
    layout->addLayout(lower, 2);
    layout->addLayout(buttons);
    resize(1000, 640);

    connect(asc, &QPushButton::clicked, this, [this] { sortDeposits(false); });
    connect(desc, &QPushButton::clicked, this, [this] { sortDeposits(true); });
    connect(all, &QPushButton::clicked, this, [this] { tickAllGroups(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAllGroups(false); });
    connect(grp, &QPushButton::clicked, this, &frmPrRDAslass6::groupSelected);
    connect(ungrp, &QPushButton::clicked, this, &frmPrRDAslass6::ungroupSelected);
    connect(ok, &QPushButton::clicked, this, &frmPrRDAslass6::printTicked);
    connect(define, &QPushButton::clicked, this, &frmPrRDAslass6::defineReport);
    connect(setup, &QPushButton::clicked, this, &frmPrRDAslass6::printSetup);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    ui::installFormBehaviour(this);
}

AslaasFilter frmPrRDAslass6::filter() const
{
    AslaasFilter f;
    f.cashOnly = chkCashOnly_->isChecked();
    f.chequeOnly = chkChqOnly_->isChecked();
    f.scheduleNo = txtScheduleNo_->text().toStdString();
    f.from = mhdStartDate_->date().value_or(dao::Date());
    f.upto = mhdEndDate_->date().value_or(dao::Date());
    f.order = order_;
    f.descending = descending_;
    return f;
}

QString frmPrRDAslass6::selectedSum() const { return LblSumSeleDepo_->text(); }

void frmPrRDAslass6::FillLists()
{
    widgets::BusyCursor busy;
    fillDeposits();
    GrdGrpDtl_->entryModel()->setRows({});
    fillGroups();
    filterChanged_ = false;
}

void frmPrRDAslass6::fillDeposits()
{
    std::vector<dao::RowValues> rows;
    for (const AslaasDeposit& d : book_->deposits(filter())) {
        dao::RowValues v;
        v[kA6Name] = d.name;
        v[kA6Acnt] = d.acntNo;
        v[kA6Card] = d.cardNo;
        v[kA6Deno] = d.deno;
        v[kA6Date] = d.tranDate;
        v[kA6Amount] = d.amount;
        v[kA6By] = d.depoByText;
        v[kA6Penalty] = a6BlankZero(d.penalty);
        v[kA6Rebate] = a6BlankZero(d.rebate);
        v[kA6Id] = d.tranId;
        v[kA6Inst] = d.depoBy;
        v[kA6Repay] = d.loanRepay;
        v[kA6Bad] = d.balance;
        rows.push_back(std::move(v));
    }
    GrdAllDepo_->clearSelection();
    GrdAllDepo_->entryModel()->setRows(std::move(rows));
    LblSumSeleDepo_->setText("0");
}

void frmPrRDAslass6::fillGroups()
{
    ui::EntryGridModel* m = GrdGrp_->entryModel();
    std::set<std::int32_t> ticked;
    for (int r : m->tickedRows(kPrint)) ticked.insert(lotlists::lotOfRow(GrdGrp_, r));
    m->setRows(lotlists::lotRows(book_->groups(filter()), kA6Groups, ticked));
}

void frmPrRDAslass6::filterLeft()
{
    if (!filterChanged_) return;
    if (auto* box = qobject_cast<widgets::DateBox*>(sender()); box && !box->acceptOrSay(windowTitle())) return;
    // Either date box waits for a valid Upto.
    if (sender() != txtScheduleNo_ && !mhdEndDate_->isValidDate()) return;
    FillLists();
}

std::vector<int> frmPrRDAslass6::pickedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : GrdAllDepo_->selectionModel()->selectedRows()) rows.push_back(i.row());
    return rows;
}

void frmPrRDAslass6::selectionChanged()
{
    const ui::EntryGridModel* m = GrdAllDepo_->entryModel();
    std::vector<AslaasPick> picks;
    for (int r : pickedRows()) picks.push_back({lotCellAmount(m->value(r, kA6Amount)), lotCellNumber(m->value(r, kA6Inst))});
    const AslaasSelection s = aslaasSelection(picks);
    LblSumSeleDepo_->setText(QString::fromStdString(aslaasAmountText(s.sum)));
    const std::string warning = aslaasSelectionWarning(s, schemeAgency(AgentScheme::RD).aslassLimit);
    if (!warning.empty()) widgets::MsgBox(warning, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
}

void frmPrRDAslass6::groupSelected()
{
    const ui::EntryGridModel* m = GrdAllDepo_->entryModel();
    std::vector<AslaasPick> picks;
    std::vector<std::int32_t> ids;
    for (int r : pickedRows()) {
        picks.push_back({lotCellAmount(m->value(r, kA6Amount)), lotCellNumber(m->value(r, kA6Inst))});
        ids.push_back(lotCellNumber(m->value(r, kA6Id)));
    }
    const AslaasSelection s = aslaasSelection(picks);
    const AslaasGroupCheck check = checkAslaasGroup(s, schemeAgency(AgentScheme::RD).aslassLimit);
    using V = AslaasGroupCheck::Verdict;
    if (check.verdict == V::NoSelection) {
        widgets::MsgBox(check.message);
        return;
    }
    if (const std::string mix = book_->mixRefusal(ids); !mix.empty()) {
        widgets::MsgBox(mix, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    switch (check.verdict) {
    case V::Refused:
        widgets::MsgBox(check.message, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    case V::AskAbove:
        if (widgets::MsgBox(check.message, widgets::msgbox::YesNo | widgets::msgbox::Question, check.title) !=
            widgets::msgbox::Yes)
            return;
        break;
    case V::AskBelow:
        if (!widgets::goUiHelper().YesNoBox(check.title, check.message)) return;
        break;
    default: break;
    }
    if (!postAndTell([&] { book_->group(ids, dao::Date::today()); }, "The group could not be made; nothing was stored.",
                     widgets::msgbox::OKOnly | widgets::msgbox::Exclamation))
        return;
    FillLists();
}

void frmPrRDAslass6::ungroupSelected()
{
    const std::vector<int> picked = GrdGrp_->pickedRows();
    if (picked.empty()) {
        widgets::MsgBox("Select Group For Un-Group");
        return;
    }
    const int row = picked.front();  // the topmost picked
    const ui::EntryGridModel* m = GrdGrp_->entryModel();
    const std::int32_t formGrp = lotCellNumber(m->value(row, kGrp));
    const std::string label = posting::textOf(m->value(row, kA6Label));
    if (!widgets::goUiHelper().YesNoBox(kAslaasAboveTitle,
                                        "Un-Group " + label + "? Its deposits return to the list of deposits."))
        return;
    if (!postAndTell([&] { book_->ungroup(formGrp); }, "The group could not be undone; nothing was changed.",
                     widgets::msgbox::OKOnly | widgets::msgbox::Exclamation))
        return;
    FillLists();
}

void frmPrRDAslass6::showGroupDetail(int row)
{
    std::vector<dao::RowValues> rows;
    if (row >= 0 && row < GrdGrp_->entryModel()->rowCount())
        rows = lotlists::lotLineRows(book_->groupLines(lotlists::lotOfRow(GrdGrp_, row)));
    GrdGrpDtl_->entryModel()->setRows(std::move(rows));
}

void frmPrRDAslass6::tickAllGroups(bool ticked)
{
    if (GrdGrp_->entryModel()->rowCount() == 0) {
        widgets::MsgBox("No Group Selected", widgets::msgbox::OKCancel, widgets::kProgramTitle);
        return;
    }
    GrdGrp_->tickAll(GrdGrp_->entryModel()->columnOf(kPrint), ticked);
}

void frmPrRDAslass6::sortDeposits(bool descending)
{
    static constexpr AslaasOrder kOrders[] = {AslaasOrder::Name, AslaasOrder::AcntNo, AslaasOrder::CardNo,
                                              AslaasOrder::Deno, AslaasOrder::TranDate, AslaasOrder::Amount};
    order_ = AslaasOrder::Default;
    descending_ = descending;
    for (int c : GrdAllDepo_->chosenColumns())
        if (c >= 0 && c < 6) {
            order_ = kOrders[c];
            break;
        }
    FillLists();
}

void frmPrRDAslass6::printTicked()
{
    // A date or rate edited (or still in its editor) is written first.
    if (!GrdGrp_->save()) return;
    std::vector<std::int32_t> groups;
    const ui::EntryGridModel* m = GrdGrp_->entryModel();
    for (int r : m->tickedRows(kPrint)) groups.push_back(lotCellNumber(m->value(r, kGrp)));
    if (groups.empty()) {
        widgets::MsgBox("No Entry Found..");
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    quillon::clsRptID id;
    if (!layout_.settle(*engine, id, this)) return;
    if (dao::upper(engine->definitionShortName(id)) == dao::upper(kAslaasChequeLayout) &&
        !widgets::goUiHelper().YesNoBox("Are U Sure", kA6ChequeQuestion))
        return;
    printAslaasSchedule(*engine, id, groups, params_);
}

void frmPrRDAslass6::defineReport()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout_.define(*engine, this);
}

void frmPrRDAslass6::printSetup()
{
    // Copies, pages and file stay for the next OK; the preview is set again there.
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) engine->pageControl(params_, this);
}

void frmPrRDAslass6::closeEvent(QCloseEvent* e)
{
    // A date or rate edited is written back as the window goes; a refused
    // one keeps the window open with the user's entry.
    if (!GrdGrp_->save()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void openAslaasGroupWindow(const shell::FormCall&) { shell::addChild(new frmPrRDAslass6); }

}  // namespace kd::schemes::rd
