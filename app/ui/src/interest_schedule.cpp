/*
 * Pays the interest of several accounts in one run: the user sets a date, lists accounts in a
 * grid, and OK posts them and prints a report of the run. The grid itself holds the choice. Each
 * account picked goes through pickAccount(), a change of date goes through refigure(), and ok()
 * collects the ids with listed(). The callbacks in desc_ supply the accounts, their lines, the
 * checks and the posting, so the window itself does no interest arithmetic. In ok() the order
 * matters: everything that can stop the run is settled before desc_.post is called.
 */
#include <ui/interest_schedule.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/interest_withdrawal.h>
#include <ui/accountwindow.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/namedbutton.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::ui {

namespace {

constexpr const char* kIsSno = "Sno";
constexpr const char* kIsName = "Indv_Name";
constexpr const char* kIsBranch = "Brnc_Name";
constexpr const char* kIsAccount = "Account";
constexpr const char* kIsAmount = "Amount";
constexpr const char* kIsNth = "Wdrl_No";
// Must match the place of the account in setColumns(): S.No. is 0, name 1, branch 2, account 3.
// The cell check and AddRow() both rely on it.
constexpr int kIsAccountColumn = 3;

// Callers take a result of 0 or less as a row without an account.
std::int32_t isId(const dao::Variant& v) { return data::longOf(v); }

// The day the rows are figured and paid for: none while the box holds no
// date or one after today, which has earned nothing yet to show.
std::optional<dao::Date> isPayDay(const widgets::DateBox* box)
{
    const std::optional<dao::Date> d = box->date();
    return d && data::interestDateAheadRefusal(*d).empty() ? d : std::nullopt;
}

// The row's account cells from the account's line on the date (the date
// none: the figures blank).
void isFill(dao::RowValues& values, const data::ScheduleLine& l, bool figures)
{
    values[kIsName] = dao::trim(data::GetName::GetIndvName(l.indvSno));
    values[kIsBranch] = data::GetName::GetBranchName(l.brncSno);
    // Null leaves the cell blank, where a 0 would read as nothing due.
    values[kIsAmount] = figures ? dao::Variant(l.amount) : dao::Variant(dao::Null);
    values[kIsNth] = figures ? dao::Variant(l.withdrawalNo) : dao::Variant(dao::Null);
}

}  // namespace

InterestScheduleWindow::InterestScheduleWindow(InterestScheduleDesc desc, QWidget* parent)
    : QWidget(parent), desc_(std::move(desc))
{
    layout_.report = desc_.report;
    setObjectName(QString::fromStdString(desc_.objectName));
    setWindowTitle(QString::fromStdString(desc_.title));
    // Creates the date box and the grid that the next two lines fill. The grid starts with one
    // blank row, numbered 1, ready for the first account.
    buildUi();
    mhdCurrentDate_->setDate(dao::Date::today());
    grid_->entryModel()->setRows({{{kIsSno, 1}}});
}

InterestScheduleWindow::~InterestScheduleWindow() = default;

void InterestScheduleWindow::buildUi()
{
    mhdCurrentDate_ = new widgets::DateBox(this);
    mhdCurrentDate_->setObjectName("mhdCurrentDate");

    grid_ = new EntryGrid(this);
    grid_->setObjectName(QString::fromStdString(desc_.gridName));
    EntryColumn account{.name = kIsAccount, .caption = "A/c No.", .kind = EntryKind::CodeList, .width = 10};
    // The accounts as the window opened.
    account.codeList = [this](widgets::QDBCombo* c) {
        c->CodeField = desc_.idField;
        c->NameField = "Acnt_No";
        c->setRecordSource(desc_.accounts());
    };
    // A number the list does not offer is kept for the row check to say why.
    account.keepTyped = true;
    EntryColumn amount = EntryColumn::shown(kIsAmount, desc_.amountCaption, EntryKind::Money, 12);
    amount.format = "0";  // whole rupees, as they are paid
    grid_->setColumns({EntryColumn::shown(kIsSno, "S.No.", EntryKind::Integer, 5),
                       EntryColumn::shown(kIsName, "Individual Name", EntryKind::Text, 20),
                       EntryColumn::shown(kIsBranch, "          Branch", EntryKind::Text, 20), account, amount,
                       EntryColumn::shown(kIsNth, "Nth Withdrawal", EntryKind::Integer, 12)});
    // Only the account cell is judged; the other columns are filled by the program and accepted as
    // they are.
    grid_->setCellCheck([this](int row, int column, dao::RowValues& values) {
        return column == kIsAccountColumn ? pickAccount(row, values) : RowVerdict::accept();
    });

    QPushButton* add = NamedButton(this, "cmdAddRow", "&Add (F3)");
    QPushButton* del = NamedButton(this, "cmdDeleteRow", QString::fromStdString(desc_.deleteCaption));
    QPushButton* define = NamedButton(this, "cmdRptDef", "&Define Rpt.");
    QPushButton* ok = NamedButton(this, "cmdOK", "&OK");
    QPushButton* cancel = NamedButton(this, "cmdCancel", "&Cancel");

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
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(900, 420);

    // Every figure depends on the date: they follow it.
    connect(mhdCurrentDate_, &QLineEdit::editingFinished, this, &InterestScheduleWindow::refigure);
    // Two signals share the date's work: refigure() changes the figures without commenting on the
    // date, and dateLeft() gives the warning.
    connect(mhdCurrentDate_, &widgets::TypedBox::Validate, this, &InterestScheduleWindow::dateLeft);
    connect(add, &QPushButton::clicked, this, &InterestScheduleWindow::AddRow);
    connect(del, &QPushButton::clicked, this, &InterestScheduleWindow::DeleteRow);
    connect(define, &QPushButton::clicked, this, &InterestScheduleWindow::defineReport);
    connect(ok, &QPushButton::clicked, this, &InterestScheduleWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // From here on Enter in a box moves on as Tab does, and Enter on a focused button clicks it.
    installFormBehaviour(this);
}

// Judges the account typed or picked in a row and fills the row's other cells through values. A
// refusal returns before any of them is changed.
RowVerdict InterestScheduleWindow::pickAccount(int row, dao::RowValues& values)
{
    const dao::Variant& named = values[kIsAccount];
    // A picked account is held as its numeric id, so text here is a number that the list did not
    // offer and keepTyped let through.
    if (named.isText() && !dao::trim(named.toString()).empty())
        return RowVerdict::refuse("A/c No. " + dao::trim(named.toString()) + " is not in the list of accounts.");
    const std::int32_t id = isId(named);
    const std::optional<dao::Date> date = isPayDay(mhdCurrentDate_);
    if (id <= 0) {
        // Taken off the row: nothing of it is left.
        for (const char* c : {kIsName, kIsBranch, kIsAmount, kIsNth}) values[c] = dao::Null;
        return RowVerdict::accept();
    }
    // A repeated account would reach desc_.post twice through listed(). The row's own index is
    // passed over, so picking the same account again in its row is accepted. A match at index 2 is
    // reported as row 3, as the user counts.
    const EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row && isId(m->value(r, kIsAccount)) == id)
            return RowVerdict::refuse("This account is already in row " + std::to_string(r + 1) + ".");
    std::optional<data::ScheduleLine> line;
    // Without a pay day an empty date is passed, just to find the account; isFill() then leaves
    // the figures of that line out.
    if (!AccountWindow::readTold([&] { line = desc_.line(gdbPos, id, date.value_or(dao::Date())); }))
        return RowVerdict::refuse(data::kIntWdrlGone);
    if (!line) return RowVerdict::refuse(data::kIntWdrlGone);
    isFill(values, *line, date.has_value());
    return RowVerdict::accept();
}

void InterestScheduleWindow::dateLeft()
{
    // Told now, before accounts are picked for it; OK refuses it again.
    // Cancel takes nothing from the box: the window goes without it.
    if (widgets::onlyCloses(QApplication::focusWidget())) return;
    // A box without a date gets no message here; ok() gives that one.
    if (const std::optional<dao::Date> d = mhdCurrentDate_->date())
        if (std::string why = data::interestDateAheadRefusal(*d); !why.empty())
            widgets::MsgBox(why, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
}

// Reads each listed account again for the date in the box. Without a valid pay day the names stay
// and the amount and withdrawal number go blank.
void InterestScheduleWindow::refigure()
{
    const std::optional<dao::Date> date = isPayDay(mhdCurrentDate_);
    EntryGridModel* m = grid_->entryModel();
    // Row by row in place: a cell being typed in keeps its editor.
    for (int r = 0; r < m->rowCount(); ++r) {
        dao::RowValues values = m->rowValues(r);
        const std::int32_t id = isId(values[kIsAccount]);
        if (id <= 0) continue;
        std::optional<data::ScheduleLine> line;
        AccountWindow::readTold([&] { line = desc_.line(gdbPos, id, date.value_or(dao::Date())); });
        // A failed read or a vanished account leaves the row as it stood; ok() puts the whole list
        // through desc_.refusal before paying.
        if (!line) continue;
        isFill(values, *line, date.has_value());
        // The full row is written back, so it starts from a copy of the current values and the
        // serial number and account survive.
        m->markStored(r, values);
    }
}

// Ids in grid order, with rows that have no account left out.
std::vector<std::int32_t> InterestScheduleWindow::listed() const
{
    std::vector<std::int32_t> out;
    const EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (const std::int32_t id = isId(m->value(r, kIsAccount)); id > 0) out.push_back(id);
    return out;
}

// Closes the gap after a removal: serials 1, 2, 3 without the second row read 1, 3 and become 1,
// 2.
void InterestScheduleWindow::renumber()
{
    EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        dao::RowValues values = m->rowValues(r);
        values[kIsSno] = r + 1;
        m->markStored(r, values);
    }
}

void InterestScheduleWindow::AddRow()
{
    // Takes in the cell still being edited; if its check refuses the value, no row is added.
    if (!grid_->commitRow()) return;
    EntryGridModel* m = grid_->entryModel();
    const int last = m->rowCount() - 1;
    // A row still without its account takes the next one first.
    if (last >= 0 && isId(m->value(last, kIsAccount)) <= 0) return;
    // The new row's index is last + 1 and serials count from 1, hence last + 2: three rows give
    // last = 2 and serial 4, and an empty grid gives last = -1 and serial 1.
    const int row = m->appendRow({{kIsSno, last + 2}});
    grid_->setCurrentIndex(m->index(row, kIsAccountColumn));
    grid_->setFocus();
}

void InterestScheduleWindow::DeleteRow()
{
    EntryGridModel* m = grid_->entryModel();
    // With no current cell the first row is the one removed.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    // The last remaining row is replaced by a blank one, so there is still a row to type in.
    if (m->rowCount() <= 1) {
        m->setRows({{{kIsSno, 1}}});
        return;
    }
    m->removeRow(row);
    renumber();
}

void InterestScheduleWindow::defineReport()
{
    // Does nothing while no engine is provided. The layout defined here belongs to the same
    // layout_ that ok() settles before printing.
    if (const std::shared_ptr<RptEngine> engine = providedRptEngine()) layout_.define(*engine, this);
}

void InterestScheduleWindow::ok()
{
    // An account still in its editor must be in the grid before listed() reads it, and a refused
    // one stops the run.
    if (!grid_->commitRow()) return;
    const std::vector<std::int32_t> ids = listed();
    // Nothing chosen: nothing to do.
    if (ids.empty()) return;
    // Taken straight from the box and not through isPayDay(), which returns nothing for both a
    // missing date and one ahead; here each gets its own message.
    const std::optional<dao::Date> date = mhdCurrentDate_->date();
    if (!date) {
        widgets::MsgBox(data::kBadIntWdrlDate, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        mhdCurrentDate_->setFocus();
        return;
    }
    if (std::string ahead = data::interestDateAheadRefusal(*date); !ahead.empty()) {
        widgets::MsgBox(ahead, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        mhdCurrentDate_->setFocus();
        return;
    }
    std::string why;
    bool anything = false;
    if (!AccountWindow::readTold([&] {
            why = desc_.refusal(gdbPos, *date, ids);
            // Asked only when nothing was refused, so the message below means that the list passed
            // but holds nothing to pay.
            anything = why.empty() && desc_.anything(gdbPos, *date, ids);
        }))
        return;
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    if (!anything) {
        widgets::MsgBox(data::kIntWdrlGone, widgets::msgbox::OKOnly | widgets::msgbox::Critical, "VELTRA");
        return;
    }
    // Looked up before the posting, so that no interest is paid when its report could not be
    // printed.
    const std::shared_ptr<RptEngine> engine = providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // The layout is settled before anything is paid: giving up the chooser pays nothing.
    quillon::clsRptID id;
    if (!layout_.settle(*engine, id, this)) return;

    data::ScheduleRun run;
    try {
        // Lives only inside the try block, so the normal cursor is back before the failure message
        // opens.
        widgets::BusyCursor busy;
        run = desc_.post(gdbPos, *date, ids);
    } catch (const std::exception& e) {
        widgets::MsgBox(data::failedPostingText("The interest was not withdrawn.", e),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    lastRun_ = run;
    // What is left to draw on the date (nothing, for the accounts just paid).
    refigure();
    // Accounts another window closed or moved since they were picked.
    if (!run.skipped.empty())
        widgets::MsgBox("Not paid:\n" + run.skippedText(), widgets::msgbox::OKOnly | widgets::msgbox::Information);
    // A run in which accounts were only skipped prints nothing; accounts with nothing due are
    // enough for a report.
    if (run.postings.empty() && run.nothingDue.empty()) return;

    // Built from the run and not from the grid, whose figures refigure() has by now replaced with
    // what is left to draw.
    const quillon::RptIPrintPtr report = reportFor(run);
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    // The window is out of sight during the print call and comes back with its rows still listed.
    hide();
    engine->print(report, id, params);
    show();
    activateWindow();
}

void InterestScheduleWindow::keyPressEvent(QKeyEvent* e)
{
    // Only a bare F3 adds a row, as the Add button's caption promises; with Shift, Ctrl or Alt it
    // goes on to QWidget like the other keys.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        AddRow();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace kd::ui
