#include <mis/schedule_form.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/interest_withdrawal.h>
#include <ui/accountwindow.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/namedbutton.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kd::schemes::mis {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

constexpr const char* kSdSno = "Sno";
constexpr const char* kSdName = "Indv_Name";
constexpr const char* kSdBranch = "Brnc_Name";
constexpr const char* kSdAccount = "MIS_IdNo";
constexpr const char* kSdAmount = "Amount";
constexpr const char* kSdNth = "Wdrl_No";
constexpr int kSdAccountColumn = 3;

std::int32_t sdId(const dao::Variant& v) { return data::longOf(v); }

// The row's account cells from the account's line on the date (the date
// none: the figures blank).
void sdFill(dao::RowValues& values, const ScheduleLine& l, bool figures)
{
    values[kSdName] = dao::trim(data::GetName::GetIndvName(l.indvSno));
    values[kSdBranch] = data::GetName::GetBranchName(l.brncSno);
    values[kSdAmount] = figures ? dao::Variant(l.amount) : dao::Variant(dao::Null);
    values[kSdNth] = figures ? dao::Variant(l.withdrawalNo) : dao::Variant(dao::Null);
}

}  // namespace

frmPrMISDetail::frmPrMISDetail(QWidget* parent) : QWidget(parent), report_(std::make_shared<clsMISInterestDetails>())
{
    setObjectName("frmPrMISDetail");
    setWindowTitle("MIS Interest Withdrawal Details");
    buildUi();
    mhdCurrentDate_->setDate(dao::Date::today());
    grdMISDetail_->entryModel()->setRows({{{kSdSno, 1}}});
}

frmPrMISDetail::~frmPrMISDetail() = default;

void frmPrMISDetail::buildUi()
{
    mhdCurrentDate_ = new widgets::DateBox(this);
    mhdCurrentDate_->setObjectName("mhdCurrentDate");

    grdMISDetail_ = new ui::EntryGrid(this);
    grdMISDetail_->setObjectName("grdMISDetail");
    EntryColumn account{.name = kSdAccount, .caption = "A/c No.", .kind = EntryKind::CodeList, .width = 10};
    // The passed Normal accounts (the agency's own in group mode), as the window opened.
    account.codeList = [](widgets::QDBCombo* c) {
        c->CodeField = "MIS_IdNo";
        c->NameField = "Acnt_No";
        c->setRecordSource(dao::openQuery(gdbPos, scheduleAccountList(), scheduleAccountParams()));
    };
    EntryColumn amount = EntryColumn::shown(kSdAmount, "MIS Interest", EntryKind::Money, 12);
    amount.format = "0";  // whole rupees, as they are paid
    grdMISDetail_->setColumns({EntryColumn::shown(kSdSno, "S.No.", EntryKind::Integer, 5),
                               EntryColumn::shown(kSdName, "Individual Name", EntryKind::Text, 20),
                               EntryColumn::shown(kSdBranch, "          Branch", EntryKind::Text, 20), account,
                               amount, EntryColumn::shown(kSdNth, "Nth Withdrawal", EntryKind::Integer, 12)});
    grdMISDetail_->setCellCheck([this](int row, int column, dao::RowValues& values) {
        return column == kSdAccountColumn ? pickAccount(row, values) : ui::RowVerdict::accept();
    });

    QPushButton* add = ui::NamedButton(this, "cmdAddRow", "&Add (F3)");
    QPushButton* del = ui::NamedButton(this, "cmdDeleteRow", "&Delete");
    QPushButton* define = ui::NamedButton(this, "cmdRptDef", "&Define Rpt.");
    QPushButton* ok = ui::NamedButton(this, "cmdOK", "&OK");
    QPushButton* cancel = ui::NamedButton(this, "cmdCancel", "&Cancel");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Interest Withdrawal on Date :", this));
    top->addWidget(mhdCurrentDate_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, del}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {define, ok, cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdMISDetail_, 1);
    layout->addLayout(buttons);
    resize(900, 420);

    // Every figure depends on the date: they follow it.
    connect(mhdCurrentDate_, &QLineEdit::editingFinished, this, &frmPrMISDetail::refigure);
    connect(add, &QPushButton::clicked, this, &frmPrMISDetail::AddRow);
    connect(del, &QPushButton::clicked, this, &frmPrMISDetail::DeleteRow);
    connect(define, &QPushButton::clicked, this, &frmPrMISDetail::defineReport);
    connect(ok, &QPushButton::clicked, this, &frmPrMISDetail::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    ui::installFormBehaviour(this);
}

ui::RowVerdict frmPrMISDetail::pickAccount(int row, dao::RowValues& values)
{
    const std::int32_t id = sdId(values[kSdAccount]);
    const std::optional<dao::Date> date = mhdCurrentDate_->date();
    if (id <= 0) {
        // Taken off the row: nothing of it is left.
        for (const char* c : {kSdName, kSdBranch, kSdAmount, kSdNth}) values[c] = dao::Null;
        return ui::RowVerdict::accept();
    }
    const ui::EntryGridModel* m = grdMISDetail_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row && sdId(m->value(r, kSdAccount)) == id)
            return ui::RowVerdict::refuse("This account is already in row " + std::to_string(r + 1) + ".");
    std::optional<ScheduleLine> line;
    if (!ui::AccountWindow::readTold([&] { line = scheduleLine(gdbPos, id, date.value_or(dao::Date())); }))
        return ui::RowVerdict::refuse(data::kIntWdrlGone);
    if (!line) return ui::RowVerdict::refuse(data::kIntWdrlGone);
    sdFill(values, *line, date.has_value());
    return ui::RowVerdict::accept();
}

void frmPrMISDetail::refigure()
{
    const std::optional<dao::Date> date = mhdCurrentDate_->date();
    ui::EntryGridModel* m = grdMISDetail_->entryModel();
    // Row by row in place: a cell being typed in keeps its editor.
    for (int r = 0; r < m->rowCount(); ++r) {
        dao::RowValues values = m->rowValues(r);
        const std::int32_t id = sdId(values[kSdAccount]);
        if (id <= 0) continue;
        std::optional<ScheduleLine> line;
        ui::AccountWindow::readTold([&] { line = scheduleLine(gdbPos, id, date.value_or(dao::Date())); });
        if (!line) continue;
        sdFill(values, *line, date.has_value());
        m->markStored(r, values);
    }
}

std::vector<std::int32_t> frmPrMISDetail::listed() const
{
    std::vector<std::int32_t> out;
    const ui::EntryGridModel* m = grdMISDetail_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (const std::int32_t id = sdId(m->value(r, kSdAccount)); id > 0) out.push_back(id);
    return out;
}

void frmPrMISDetail::renumber()
{
    ui::EntryGridModel* m = grdMISDetail_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        dao::RowValues values = m->rowValues(r);
        values[kSdSno] = r + 1;
        m->markStored(r, values);
    }
}

void frmPrMISDetail::AddRow()
{
    if (!grdMISDetail_->commitRow()) return;
    ui::EntryGridModel* m = grdMISDetail_->entryModel();
    const int last = m->rowCount() - 1;
    // A row still without its account takes the next one first.
    if (last >= 0 && sdId(m->value(last, kSdAccount)) <= 0) return;
    const int row = m->appendRow({{kSdSno, last + 2}});
    grdMISDetail_->setCurrentIndex(m->index(row, kSdAccountColumn));
    grdMISDetail_->setFocus();
}

void frmPrMISDetail::DeleteRow()
{
    ui::EntryGridModel* m = grdMISDetail_->entryModel();
    const int row = grdMISDetail_->currentIndex().isValid() ? grdMISDetail_->currentIndex().row() : 0;
    if (m->rowCount() <= 1) {
        m->setRows({{{kSdSno, 1}}});
        return;
    }
    m->removeRow(row);
    renumber();
}

void frmPrMISDetail::defineReport()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::rptParamHooks().engine) layout_.define(*engine, this);
}

void frmPrMISDetail::ok()
{
    if (!grdMISDetail_->commitRow()) return;
    const std::vector<std::int32_t> ids = listed();
    // Nothing chosen: nothing to do.
    if (ids.empty()) return;
    const std::optional<dao::Date> date = mhdCurrentDate_->date();
    if (!date) {
        widgets::MsgBox(data::kBadIntWdrlDate, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        mhdCurrentDate_->setFocus();
        return;
    }
    std::string why;
    bool anyDue = false;
    if (!ui::AccountWindow::readTold([&] {
            why = scheduleRefusal(gdbPos, *date, ids);
            for (std::int32_t id : ids)
                if (const std::optional<ScheduleLine> l = scheduleLine(gdbPos, id, *date); l && l->amount > dao::Currency())
                    anyDue = true;
        }))
        return;
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    if (!anyDue) {
        widgets::MsgBox(data::kIntWdrlGone, widgets::msgbox::OKOnly | widgets::msgbox::Critical, "VELTRA");
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::rptParamHooks().engine;
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // The layout is settled before anything is paid: giving up the chooser pays nothing.
    quillon::clsRptID id;
    if (!layout_.settle(*engine, id, this)) return;

    ScheduleRun run;
    try {
        widgets::BusyCursor busy;
        run = postSchedule(gdbPos, *date, ids);
    } catch (const std::exception& e) {
        widgets::MsgBox(data::failedPostingText("The interest was not withdrawn.", e),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    lastRun_ = run;
    // What is left to draw on the date (nothing, for the accounts just paid).
    refigure();

    report_->take(run);
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    hide();
    engine->print(report_, id, params);
    show();
    activateWindow();
}

void frmPrMISDetail::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        AddRow();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace kd::schemes::mis
