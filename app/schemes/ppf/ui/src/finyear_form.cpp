/*
 * Lists an account's financial years and lets the user force a year's closing balance, add the
 * next year or open the account's transactions. Menu sets the account, load fills the header, and
 * fillYearGrid reads the years into years_, whose order matches the grid's rows. editing_ holds
 * the start date of the year being forced and is the zero date when there is none. cmdUpdate and
 * cmdNextYear write and recalculate inside one transaction and then refill the grid. When the
 * window becomes active again, rereadIfChanged compares what is shown with the database and
 * refreshes it if they differ.
 */
#include <ppf/finyear_form.h>

#include <dao/rowmap.h>

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/recalc.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <ui/binder.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <kd/data/db_helpers.h>
#include <widgets/messages.h>

#include <QEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kFinYrCaption = "Financial Year Master";
constexpr const char* kFinYrHelp =
    " If you do not wish to enter all transactions for old year(s) then you can set the closing balance(s), by "
    "forcefully editing the closing balance of the desired year(s). The last edited balance will be considered "
    "for future calculations.";
// The text of the loan-balance column of a year that is not forced.
constexpr const char* kFinYrNotForced = "  -  ";

// The grid's columns, in order.
enum FinYrColumn { fyLabel, fyOB, fyDeposit, fyWdrl, fyLoanTaken, fyLoanRepay, fyInterest, fyFrnLB, fyCB };

const QColor& finYrFrozenText()
{
    static const QColor c(Qt::blue);
    return c;
}
const QColor& finYrFrozenGround()
{
    static const QColor c(0xFF, 0xFF, 0xC0);
    return c;
}

void finYrSay(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, kFinYrCaption); }

// A write that failed for a reason of the files: what was not done, and why.
void finYrFailed(const std::string& lead, const std::exception& e)
{
    widgets::MsgBoxWhenNoTransaction(data::failedPostingText(lead, e), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                     kFinYrCaption);
}

// A year as the grid lists it.
const dao::RowMap<PPFYear>& finYrGridMap();

// A row that went between reading and writing (another desk deleted it).
[[noreturn]] void finYrGone() { dao::raise(dao::err::NoCurrentRecord, kFinYrCaption); }

std::vector<ui::EntryColumn> finYrColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    // The order must follow FinYrColumn, as the cell colouring finds the closing balance by its
    // index, fyCB. The names must match those in finYrGridMap, which supplies the values. The last
    // two columns have no enum entry and are hidden by finYrDesc.
    std::vector<EntryColumn> c{
        EntryColumn::shown("FinYear", "Fin. Year", EntryKind::Text, 11),
        EntryColumn::shown("OB", "Opening Bal.", EntryKind::Money, 12),
        EntryColumn::shown("Deposit", "Deposit", EntryKind::Money, 11),
        EntryColumn::shown("Withdrawal", "Withdrawal", EntryKind::Money, 11),
        EntryColumn::shown("Loan Taken", "Loan Taken", EntryKind::Money, 11),
        EntryColumn::shown("Loan Repay", "Loan Repay", EntryKind::Money, 11),
        EntryColumn::shown("Interest Cr.", "Interest Cr.", EntryKind::Money, 11),
        EntryColumn::shown("FRNLB", "Forced Loan Bal", EntryKind::Money, 13),
        EntryColumn::shown("CB", "Closing Bal.", EntryKind::Money, 12),
        EntryColumn::shown("FinYrB", "FinYrB", EntryKind::Date),
        EntryColumn::shown("IsFRN", "IsFRN", EntryKind::Tick),
    };
    // Amounts as plain figures, without grouping.
    for (EntryColumn& col : c)
        if (col.kind == EntryKind::Money) col.format = "0.00";
    return c;
}

// The account's header (shown only), its years, the forced balance's frame and the buttons.
const ui::FormDesc& finYrDesc()
{
    using ui::EntryKind;
    // Built once and shared by all windows of this kind. Fields with a column name are filled
    // through the binder from the account's values; those with an empty one, such as txtIndvName,
    // are set by code.
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field({}, {}, "txtIndvName").span(2).readOnly()
                                      .field("Acnt_No", "A/c Number", "txtAcNo").readOnly()
                                      .field("Ldgr_FoNo", "Ledger Folio No", "txtLedgNo").readOnly()
                                      .field("Pass_Date", "Start Date", "mhdAcSDate", EntryKind::Date).readOnly()
                                      .field("Mat_Date", "Maturity Date", "mhdMatDate", EntryKind::Date).readOnly()
                                      .grid("GrdFinYr", finYrColumns())
                                      .hideColumns({"FinYrB", "IsFRN"})
                                      .field({}, {}, "Text1").readOnly()
                                      .section({}, 1)
                                      .note(kFinYrHelp, "Label3")
                                      .bar()
                                      .button("cmdEdit", "&Edit Closing Bal.")
                                      .section("Forced Detail", 2, ui::SectionDesc::Shape::Box, "fraFrozen")
                                      .field({}, "Forced CB", "mhrFrozenCB", EntryKind::Money).span(2)
                                      .field({}, "Loan Balance (With Interest)", "mhrFrozenLoanBalance", EntryKind::Money).span(2)
                                      .button("cmdGetCalculated", "Get Calculated CB")
                                      .button("cmdUpdate", "           &Update")
                                      .bar()
                                      .button("cmdNextYear", "&Add New Year").pushedRight()
                                      .button("cmdZoom", "&Zoom Transactions")
                                      .button("cmdClose", "       &Close");
    return d;
}

}  // namespace

frmPPFFinYrDtl::frmPPFFinYrDtl(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPPFFinYrDtl");
    setWindowTitle(kFinYrCaption);
    fields_.build(this, finYrDesc());
    binder_ = new ui::Binder(this);
    fields_.bind(*binder_);

    GrdFinYr_ = fields_.grid("GrdFinYr");
    GrdFinYr_->setHeadingActs(false);
    GrdFinYr_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdFinYr_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GrdFinYr_->entryModel()->setCellColours(
        [this](int row, int column) -> std::optional<ui::EntryGridModel::CellColours> {
            // fillYearGrid replaces years_ before it hands the grid its new rows, so for a moment
            // the grid can hold more rows than years_; the row is therefore checked against years_
            // first.
            if (column != fyCB || row < 0 || row >= static_cast<int>(years_.size()) ||
                !years_[static_cast<std::size_t>(row)].isForzenCB)
                return std::nullopt;
            return ui::EntryGridModel::CellColours{finYrFrozenText(), finYrFrozenGround()};
        });

    // The legend wears the forced balance's colours.
    auto* legend = fields_.get<QLineEdit>("Text1");
    legend->setText("####  **** Indicate Forced Balance.");
    legend->setFocusPolicy(Qt::NoFocus);
    QPalette pal = legend->palette();
    pal.setColor(QPalette::Text, finYrFrozenText());
    pal.setColor(QPalette::Base, finYrFrozenGround());
    legend->setPalette(pal);

    fraFrozen_ = fields_.box("fraFrozen");
    mhrFrozenCB_ = fields_.get<widgets::RealBox>("mhrFrozenCB");
    mhrFrozenLoanBalance_ = fields_.get<widgets::RealBox>("mhrFrozenLoanBalance");
    // Alone in its row, the edit button keeps its own width at the left.
    fields_.onPress("cmdEdit", this, [this] { cmdEdit(); })->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fields_.onPress("cmdGetCalculated", this, [this] { cmdGetCalculated(); });
    fields_.onPress("cmdUpdate", this, [this] { cmdUpdate(); });
    fields_.onPress("cmdNextYear", this, [this] { cmdNextYear(); });
    fields_.onPress("cmdZoom", this, [this] { cmdZoom(); });
    fields_.onPress("cmdClose", this, [this] { close(); });
    connect(GrdFinYr_, &QAbstractItemView::clicked, this, &frmPPFFinYrDtl::gridClicked);
    ui::installFormBehaviour(this);
    fraFrozen_->setEnabled(false);
    // Wide enough to show every year column without scrolling.
    GrdFinYr_->setMinimumWidth(ui::wholeColumnsWidth(GrdFinYr_));
}

// The shared last-focus pointer may name a control of this window, and would dangle once the
// window is gone.
frmPPFFinYrDtl::~frmPPFFinYrDtl() { ui::setGctlLastFocus(nullptr); }

void frmPPFFinYrDtl::Menu(std::int32_t ppfId)
{
    ppfId_ = ppfId;
    if (!load()) {
        close();
        return;
    }
    show();
}

bool frmPPFFinYrDtl::load()
{
    PPFAccount acc;
    if (!PPFAccount::find(gdbPos, ppfId_, acc)) {
        finYrSay("The PPF account was not found.");
        return false;
    }
    fields_.get<QLineEdit>("txtIndvName")->setText(QString::fromStdString(data::GetName::GetIndvNmPst(acc.indvId)));
    // The values are kept as well as shown, so that rereadIfChanged can tell whether the account
    // has changed since.
    shownAccount_ = PPFAccount::rowMap().toValues(acc);
    binder_->load(shownAccount_);
    fillYearGrid();
    return true;
}

void frmPPFFinYrDtl::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (watchingFrame_) return;
    // Inside the MDI area a child is activated without an activation event of its own.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        watchingFrame_ = true;
        // A window can be shown many times, but watchingFrame_ lets this connection be made only
        // once; a second one would reread twice. Only the step from inactive to active counts, not
        // a resize or maximise of a window already active.
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            if (!(was & Qt::WindowActive) && (now & Qt::WindowActive)) rereadIfChanged();
        });
    }
}

void frmPPFFinYrDtl::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Serves the window when it stands on its own; inside the MDI area the frame's signal set up
    // in showEvent does this work.
    if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) rereadIfChanged();
}

void frmPPFFinYrDtl::rereadIfChanged()
{
    // A zero ppfId_ means no account is set or it has been found deleted. rereading_ stops a
    // second run that starts while this one is still busy, and it falls back by itself on every
    // way out.
    if (ppfId_ == 0 || rereading_ || !isVisible()) return;
    const QScopedValueRollback<bool> once(rereading_, true);
    PPFAccount acc;
    if (!PPFAccount::find(gdbPos, ppfId_, acc)) {
        // Deleted from the status view: nothing is left to show. Told once
        // the activation is over, then the form goes.
        ppfId_ = 0;
        // ppfId_ is zeroed first, so that activations caused by the message box do not queue the
        // same message again. The pointer is tested twice because the window can go both before
        // the timer fires and while the message is open.
        QTimer::singleShot(0, this, [self = QPointer<frmPPFFinYrDtl>(this)] {
            if (!self) return;
            finYrSay("The PPF account was not found.");
            if (self) self->close();
        });
        return;
    }
    const dao::RowValues account = PPFAccount::rowMap().toValues(acc);
    const std::vector<PPFYear> now = PPFYear::ofAccount(gdbPos, ppfId_);
    // Years are compared through the grid's own columns, so a change the grid would not show
    // causes no refresh. The commands that write do not depend on this, as they read their year
    // from the database again.
    bool same = account == shownAccount_ && now.size() == years_.size();
    for (std::size_t i = 0; same && i < now.size(); ++i)
        same = finYrGridMap().toValues(now[i]) == finYrGridMap().toValues(years_[i]);
    if (same) return;
    // The line the user was on stays chosen; a balance being forced stays
    // typed while its year is still there.
    const PPFYear* chosen = selectedYear();
    // selectedYear points into years_, which fillYearGrid replaces, so the date is copied out
    // beforehand. The year is found again by its start date, since its row number may have
    // changed.
    const dao::Date chosenYear = chosen ? chosen->finYearB : dao::Date();
    const dao::Date forcing = editing_;
    fields_.get<QLineEdit>("txtIndvName")->setText(QString::fromStdString(data::GetName::GetIndvNmPst(acc.indvId)));
    shownAccount_ = account;
    binder_->load(shownAccount_);
    fillYearGrid();
    int line = -1;
    bool forcedStays = false;
    for (std::size_t i = 0; i < years_.size(); ++i) {
        if (!chosenYear.isZero() && years_[i].finYearB == chosenYear) line = static_cast<int>(i);
        if (!forcing.isZero() && years_[i].finYearB == forcing) forcedStays = true;
    }
    // Selecting a row by code sends no clicked signal, so gridClicked does not run and the amounts
    // being typed are left alone.
    if (line >= 0) GrdFinYr_->selectRow(line);
    if (!forcing.isZero() && !forcedStays) {
        clearForced();
        fraFrozen_->setEnabled(false);
    }
}

namespace {

// A year as the grid lists it: a forced year shows its frozen loan balance, any other says so.
const dao::RowMap<PPFYear>& finYrGridMap()
{
    using Y = PPFYear;
    // FRNLB has two kinds of value: the amount for a forced year and a text for the others, so
    // that a forced loan balance of 0 can be told from none at all.
    static const dao::RowMap<Y> map =
        dao::RowMap<Y>()
            .add({"FinYear", {}, [](const Y& y) -> std::optional<dao::Variant> { return FinYearText(y.finYearE); }})
            .add("OB", &Y::openBal)
            .add("Deposit", &Y::depoAmt)
            .add("Withdrawal", &Y::wdrlAmt)
            .add("Loan Taken", &Y::loanAvail)
            .add("Loan Repay", &Y::loanRepay)
            .add("Interest Cr.", &Y::depoInt)
            .add({"FRNLB", {}, [](const Y& y) -> std::optional<dao::Variant> {
                      return y.isForzenCB ? dao::Variant(y.forzenLoanBal) : dao::Variant(std::string(kFinYrNotForced));
                  }})
            .add("CB", &Y::closeBal)
            .add("FinYrB", &Y::finYearB)
            .add("IsFRN", &Y::isForzenCB);
    return map;
}

}  // namespace

void frmPPFFinYrDtl::fillYearGrid()
{
    // Any pointer got from selectedYear is invalid after this line. The loop leaves the last
    // forced year of the list in latestForced_, and cmdNextYear takes years_.back() as the newest,
    // so both rely on the years coming oldest first. With 2018 and 2020 forced, latestForced_ is
    // the start of 2020.
    years_ = PPFYear::ofAccount(gdbPos, ppfId_);
    latestForced_ = dao::Date();
    std::vector<dao::RowValues> rows;
    for (const PPFYear& y : years_) {
        rows.push_back(finYrGridMap().toValues(y));
        if (y.isForzenCB) latestForced_ = y.finYearB;
    }
    GrdFinYr_->entryModel()->setRows(std::move(rows));
}

const PPFYear* frmPPFFinYrDtl::selectedYear() const
{
    const QModelIndexList lines = GrdFinYr_->selectionModel()->selectedRows();
    // The grid allows several lines to be chosen, but the commands work on one year, so none or
    // more than one gives null.
    if (lines.size() != 1 || lines[0].row() >= static_cast<int>(years_.size())) return nullptr;
    return &years_[static_cast<std::size_t>(lines[0].row())];
}

void frmPPFFinYrDtl::gridClicked()
{
    // The frame is locked on each click and opened again only for the year under edit. A click on
    // another year ends that edit and drops what was typed; a forced year then shows its stored
    // amounts, locked, and any other shows blanks.
    fraFrozen_->setEnabled(false);
    if (const PPFYear* y = selectedYear()) {
        if (!editing_.isZero() && y->finYearB == editing_) {
            // Back on the year being edited: what was typed stays.
            fraFrozen_->setEnabled(true);
            return;
        }
        editing_ = dao::Date();
        if (y->isForzenCB) {
            mhrFrozenCB_->setCurrency(y->closeBal);
            mhrFrozenLoanBalance_->setCurrency(y->forzenLoanBal);
            return;
        }
    }
    clearForced();
}

void frmPPFFinYrDtl::clearForced()
{
    editing_ = dao::Date();
    mhrFrozenCB_->setCurrency({});
    mhrFrozenLoanBalance_->setCurrency({});
}

void frmPPFFinYrDtl::cmdEdit()
{
    fraFrozen_->setEnabled(false);
    const PPFYear* y = selectedYear();
    if (!y) return;
    // From here the year is remembered by date and not by row, so the edit outlives a refill of
    // the grid. The boxes keep what they held, such as a forced year's stored amounts.
    editing_ = y->finYearB;
    fraFrozen_->setEnabled(true);
}

void frmPPFFinYrDtl::cmdGetCalculated()
{
    PPFYear year;
    if (editing_.isZero() || !PPFYear::find(gdbPos, ppfId_, editing_, year)) return;
    dao::Currency interest;
    // The end date goes in before the start date. Only the interest is replaced by the fresh
    // figure; the other amounts are the year's stored ones, and the result goes into the box for
    // cmdUpdate to read.
    CalcFinYrInt(year.finYearE, year.finYearB, ppfId_, interest);
    YearAmounts a = year.amounts();
    a.depoInt = interest;
    mhrFrozenCB_->setCurrency(YearClosingBalance(a));
}

// Marks the year as forced and, if asked, rewrites the account's loan to match. cmdUpdate passes
// it to AskEditedCredits and also runs it inside its own transaction, so it takes its amounts as
// arguments and reads both rows anew. A missing row raises an error, which in the transaction
// undoes the year's update too.
void frmPPFFinYrDtl::storeForced(dao::Date year, dao::Currency forcedCB, dao::Currency loanBal, bool resetsLoan)
{
    PPFYear y;
    if (!PPFYear::find(gdbPos, ppfId_, year, y)) finYrGone();
    // Copied before any change, because update is given the row both as it is to be and as it was
    // read.
    const PPFYear was = y;
    y.isForzenCB = true;
    y.closeBal = forcedCB;
    y.forzenLoanBal = loanBal;
    PPFYear::record().update(gdbPos, y, was);
    if (!resetsLoan) return;
    // The loan as it stood at the forced closing; what came before it no longer counts.
    PPFAccount acc;
    if (!PPFAccount::find(gdbPos, ppfId_, acc)) finYrGone();
    const PPFAccount accWas = acc;
    acc.loanAmt = loanBal;
    // For the year starting 1 April 2019 a loan balance of 5000 gives a loan of 5000 starting on
    // that date; a balance of 0 leaves no start date.
    acc.loanStDate = loanBal > dao::Currency() ? year : dao::Date();
    acc.lstRepayDate = dao::Date();
    acc.intBal = dao::Currency();
    acc.intPayCnt = 0;
    acc.intDudDate = dao::Date();
    PPFAccount::record().update(gdbPos, acc, accWas);
}

void frmPPFFinYrDtl::cmdUpdate()
{
    if (editing_.isZero()) return;
    // The amounts and the year are copied before any question is asked, as the window may be
    // activated again meanwhile and rereadIfChanged can clear editing_ and both boxes.
    const dao::Currency forcedCB = mhrFrozenCB_->currency();
    const dao::Currency loanBal = mhrFrozenLoanBalance_->currency();
    const dao::Date year = editing_;
    // The latest forced year resets the account's loan; an older one leaves it.
    const bool resetsLoan = latestForced_.isZero() || year >= latestForced_;
    const auto store = [&] { storeForced(year, forcedCB, loanBal, resetsLoan); };
    try {
        const EditedCreditAnswers answers = AskEditedCredits(ppfId_, year, store, gdbPos, gdbRates);
        // The answers are in hand before this transaction opens, so no question holds it open. The
        // forced balance goes in first because the recalculation from that year has to find it; if
        // either step fails, neither is kept.
        dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] {
            store();
            ReCalcPPFAcntAnswered(ppfId_, year, answers, gdbPos, gdbRates);
        });
    } catch (const std::exception& e) {
        finYrFailed("The forced closing balance could not be stored; nothing was changed.", e);
        return;
    }
    clearForced();
    fraFrozen_->setEnabled(false);
    fillYearGrid();
}

void frmPPFFinYrDtl::cmdNextYear()
{
    PPFYear last;
    // Only the start date is taken from the list. The year itself is read again, so its forced
    // mark and end date are current.
    if (years_.empty() || !PPFYear::find(gdbPos, ppfId_, years_.back().finYearB, last)) {
        finYrSay("This account has no financial year to close.");
        return;
    }
    PPFAccount acc;
    if (!PPFAccount::find(gdbPos, ppfId_, acc)) return;
    // A year still running, or one reaching the maturity, is not closed here.
    if (last.finYearE > dao::Date::today().dateOnly() || last.finYearE >= acc.matDate) return;
    const dao::Date yearB = last.finYearB;
    const bool forced = last.isForzenCB;
    try {
        // The year is closed as the recalculation closes it (interest, an
        // edited credit asked about first, the account's total), and stays
        // open to later recalculations; a forced year keeps its balance.
        const EditedCreditAnswers answers = forced ? EditedCreditAnswers() : AskEditedCredits(ppfId_, yearB, {}, gdbPos, gdbRates);
        dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] {
            if (!forced) ReCalcPPFAcntAnswered(ppfId_, yearB, answers, gdbPos, gdbRates);
            PPFYear closed;
            // Read after the recalculation, which may have changed the closing balance that
            // becomes the next year's opening one.
            if (!PPFYear::find(gdbPos, ppfId_, yearB, closed)) finYrGone();
            PPFYear next;
            next.ppfId = ppfId_;
            // A year starting 1 April 2023 is followed by one from 1 April 2024 to 31 March 2025.
            next.finYearB = dao::Date::fromYmd(yearB.year() + 1, 4, 1);
            next.finYearE = dao::Date::fromYmd(yearB.year() + 2, 3, 31);
            next.openBal = closed.closeBal;
            PPFYear::record().insert(gdbPos, next);
        });
    } catch (const std::exception& e) {
        finYrFailed("The new financial year could not be added; nothing was changed.", e);
        return;
    }
    fillYearGrid();
}

void frmPPFFinYrDtl::cmdZoom()
{
    // What the status view changed shows here once it is closed, whichever window comes forward then.
    QPointer<frmPPFFinYrDtl> self(this);
    // The window may be closed while the status view is open, so the callback holds a guarded
    // pointer and does nothing once it is gone.
    shell::openFormThen("frmVPPFAccountStautus", {"Menu", {dao::Variant(ppfId_)}, 0}, [self] {
        if (self) self->rereadIfChanged();
    });
}

void openPPFFinYrDtl(const shell::FormCall& call)
{
    auto* f = new frmPPFFinYrDtl;
    // Added to the shell before Menu shows it, so that showEvent can already find an MDI frame to
    // watch. Without a Menu call and an argument no account is loaded.
    shell::addChild(f);
    if (call.method == "Menu" && !call.args.empty()) f->Menu(static_cast<std::int32_t>(call.args[0].toLong()));
}

}  // namespace kd::schemes::ppf
