/*
 * Shows one PPF account in a window: a header with the account, its loan and one financial year,
 * and below it the ledger in date order. The window and the list's description share one
 * PPFStatusState; ShowAccount writes the date limits there and the list's criteria read them, so
 * the state must be filled before Refresh. The year buttons move cursor_ through years_ and reload
 * the header, not the list. Editing a line or deleting the account leads back to ShowAccount,
 * which reads the account and its years again.
 */
#include <ppf/status_view.h>

#include <ppf/modify_form.h>

#include <ui/binder.h>
#include <ui/browse_look.h>
#include <ui/described_part.h>
#include <ui/formdesc.h>
#include <ui/namedbutton.h>

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/pass_update.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kStvCaption = "PPF Account Status";
// Filters of the list, in the panel's order.
constexpr int kStvKindFilter = 0;
// Position of the check box in d.filters below. The window reaches both filters by index, so the
// order of that list must match these numbers.
constexpr int kStvAfterForcedFilter = 1;

// Interest credits dated inside the running latest year are not shown.
constexpr const char* kStvOpenYear =
    "(:StvOpenYear IS NULL OR Tran_Type <> 11 OR Tran_Date <= :StvOpenYear)";

// Also true for a time of day without a date, because its date part is then the zero day.
bool stvZeroDate(const dao::Date& d) { return d.isZero() || d.dateOnly() == dao::Date(); }
// As every amount box shows one (48,500.00).
QString stvAmount(const dao::Currency& c) { return widgets::RealBox::grouped(c.toDouble(), 2); }
bool stvBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

}  // namespace

// The callbacks hold the shared state itself, so they see what the window writes to it later and
// keep it alive as long as they exist.
ui::BrowseDesc ppfStatusViewDesc(std::shared_ptr<PPFStatusState> state)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = kStvCaption;
    d.database = &gdbPos;
    d.keyColumn = "Tran_Idno";
    // The ledger of one account, its dishonoured lines left out; the kind
    // filter reads the type the Detail column names.
    d.query.sql =
        "SELECT t.Tran_Idno, 0 AS SNo, t.Tran_Date, t.Tran_Amt, t.Pnlt_Amt, t.NonIntBar_Amt, t.Tran_Type AS Detail, "
        "t.Depo_By AS Instrument, t.Tran_Type FROM PPF_Tran AS t "
        "WHERE t.PPF_Idno = :StvAcnt AND (t.IsDisHonoured = 0 OR t.IsDisHonoured IS NULL)";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5},
        {"Tran_Date", "Tran. Date", K::Date, "", 11},
        {"Tran_Amt", "Tran. Amt.", K::Money, "", 12},
        {"Pnlt_Amt", "Penalty Amt.", K::Money, "", 12},
        {"NonIntBar_Amt", "Irregular Amt.", K::Money, "", 13},
        {"Detail", "Detail", K::Text, "", 18},
        {"Instrument", "Instrument", K::Text, "", 14},
    };
    d.query.defaultOrder = "Tran_Date";
    // The query returns 0 for SNo; the list puts the line's number there.
    d.lineNumberColumn = "SNo";
    // Named once for each code of a page.
    d.lookedUp["Detail"] = [](const dao::Variant& type) {
        return dao::Variant(stvBlank(type) ? std::string()
                                           : data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(type.toLong()))
                                                 .toString());
    };
    d.lookedUp["Instrument"] = [](const dao::Variant& by) {
        return dao::Variant(stvBlank(by) ? std::string()
                                         : data::GetName::GetDepoByDesc(static_cast<std::int16_t>(by.toLong())));
    };
    // Nothing is sorted here: the ledger reads by date.
    for (const dao::QueryColumn& c : d.query.columns) d.unsortable.insert(c.name);

    ui::BrowseFilter kind = ui::BrowseFilter::choice(
        "", "", "StvKind",
        {{"&All", dao::Empty}, {"&Withdrawal", 5}, {"&Deposit", 1}, {"&Interest", 11}, {"&Loan", 2}});
    // Choices, conditions and button names go together by position, so a new kind needs an entry
    // in all three lists. "All" and "Interest" carry the open-year test because they are the ones
    // that can list type 11.
    kind.choiceWhere = {kStvOpenYear,
                        "Tran_Type = 5",
                        "Tran_Type = 1",
                        std::string("Tran_Type IN (11, 6) AND ") + kStvOpenYear,
                        "Tran_Type IN (4, 3, 2, 10, 9)"};
    kind.choiceNames = {"cmdAll", "cmdWithdrawal", "cmdDeposit", "cmdInterest", "cmdLoan"};
    kind.choiceButtons = true;
    kind.name = "cboKind";
    kind.panelRow = 0;
    // With a null boundary the ticked box hides nothing. Otherwise it keeps the lines dated after
    // the boundary: with 31 March, a line of 1 April stays and one of 31 March goes.
    ui::BrowseFilter after =
        ui::BrowseFilter::check("After Forced Bal.", "", "", "(:StvBoundary IS NULL OR Tran_Date > :StvBoundary)");
    after.name = "chkAfterFrozen";
    after.initial = true;
    after.panelRow = 0;
    after.panelColumn = 1;
    d.filters = {std::move(kind), std::move(after)};

    d.moreCriteria = [state](ui::BrowseCriteria& c) {
        // For an account of another agency the query gets -1 in place of the id, so its ledger is
        // not listed. The id itself stays in the state.
        c.params["StvAcnt"] = state->otherAgency ? -1 : state->ppfId;
        c.params["StvBoundary"] = state->forcedBoundary;
        c.params["StvOpenYear"] = state->openYearStart;
    };
    d.zoomForm = [state](const dao::Variant& key, std::function<void()> over) {
        const auto tranId = static_cast<std::int32_t>(key.toLong());
        // The test below must call find first, as tranDate means something only once t is filled.
        // With no pass date, no line counts as the opening one.
        PPFTransaction t;
        // A line dated on the pass date is taken as the opening deposit, whatever its type.
        const bool opening = PPFTransaction::find(gdbPos, tranId, t) && !stvZeroDate(state->passDate) &&
                             t.tranDate.dateOnly() == state->passDate.dateOnly();
        // After an edit the list's own callback runs first; refill then reloads the header and the
        // years, whose balances may have changed with the line.
        return openPPFModiTrans(state->ppfId, tranId, opening, [state, over] {
            over();
            if (state->refill) state->refill();
        });
    };
    return d;
}

// ---- the window ----------------------------------------------------------------

namespace {

// The header: the account, its loan and one financial year side by side
// (the account twice as wide), then the ledger's heading.
const ui::FormDesc& stvHeaderDesc()
{
    using S = ui::SectionDesc::Shape;
    using K = ui::EntryKind;
    // Entries with a column name are filled by the binder from the loaded row. The boxes that
    // ShowAccount and showYear set themselves are reached by box name, so a box renamed here must
    // be renamed there too.
    static const ui::FormDesc d = ui::FormDesc()
                                      .sideBySide()
                                      .section({}, 2, S::Box, "fraAccount").stretch(2)
                                      .shown({}, "Subscriber", "txtSubscriber").shown({}, "Branch", "txtBranch")
                                      .shown("Acnt_No", "A/c No", "txtAccounNumber")
                                      .shown("Ldgr_FoNo", "Ledger No.", "txtLdgFoNo")
                                      .shown("Pass_Date", "Start Date", "txtStartDate")
                                      .shown({}, "A/c Type", "txtAccountType")
                                      .shown({}, "Status", "txtStaus").shown("Noof_Extn", "No.of.Ext", "txtNoofExt")
                                      .shown("Misc_TDr", "Misc.Total Dr", "txtMiscTotDr", K::Money)
                                      .shown("Misc_TCr", "Misc.Total Cr", "txtMiscTotCr", K::Money)
                                      .shown({}, " Ir-Reg. Bal", "txtIrrBal", K::Money)
                                      .shown({}, "A/c Bal.", "txtAcBal", K::Money)
                                      .shown("Mat_Date", "Mat. Date", "txtMatDate")
                                      .shown("Mat_Amt", "Mat. Amt.", "txtMatAmt", K::Money)
                                      .section("Loan Detail", 1, S::Box, "fraLoan").stretch(1)
                                      .shown("LoanSt_Date", " Start Date", "txtLoanStDate")
                                      .shown("Loan_Amt", " Amount", "txtLoanAmount", K::Money)
                                      .shown("Loan_Repay", " Repaid", "txtLoanPaid", K::Money)
                                      .shown("Bal_Amt", " Balance", "txtLoanBalance", K::Money)
                                      .shown("LstRepay_Date", " Last Repay", "txtLoanRepayDate")
                                      .shown({}, " Int. Bal.", "txtIntBalance", K::Money)
                                      .shown("IntPay_Cnt", " Int. Pay Cnt.", "txtIntPayCount")
                                      .shown("IntDud_Date", " Int. Cal. Upto", "txtIntCalUpto")
                                      .shown("Misc_TotLnDr", " Misc. Dr.", "txtMiscLoanTotDr", K::Money)
                                      .shown("Misc_TotLnCr", " Misc. Cr.", "txtMiscLoanTotCr", K::Money)
                                      .boxed({}, "fraFinYear")
                                      .section({}, 1).stretch(1)
                                      .note({}, "lblFinYear")
                                      .shown("Open_Bal", " Opening Bal", "txtOpenBalance", K::Money)
                                      .shown("Depo_Amt", " Deposit Amt", "txtDepoAmt", K::Money)
                                      .shown("Depo_Cnt", " Deposit Cnt", "txtDepoCount")
                                      .shown({}, " Interest Cr.", "txtIntCr", K::Money)
                                      .shown("Int_Ded", " Interest Dr.", "txtIntDr", K::Money)
                                      .shown("Wdrl_Date", " Wdrl Date", "txtWithDate")
                                      .shown("Wdrl_Amt", " Wdrl Amount", "txtWithAmt", K::Money)
                                      .shown({}, " Misc Cr.", "txtMiscCr", K::Money)
                                      .shown({}, " Misc Dr.", "txtMiscDr", K::Money)
                                      .shown("Loan_Avail", " Loan Avail", "txtLoanAvail", K::Money)
                                      .shown({}, " Loan Repay", "txtLoanRepay", K::Money)
                                      .shown("Pnlt_Amt", " Penalty ", "txtPenAmount", K::Money)
                                      .shown({}, " Closing Bal", "txtCloseBal", K::Money)
                                      .bar()
                                      .button("cmdFirst", "|<").button("cmdPrevious", "<")
                                      .button("cmdNext", ">").button("cmdLast", ">|")
                                      .end()
                                      .end()
                                      .section({}, 1)
                                      .note("Ledger View", "lblLedgerView");
    return d;
}

}  // namespace

frmVPPFAccountStautus::frmVPPFAccountStautus(QWidget* parent)
    : frmVPPFAccountStautus(std::make_shared<PPFStatusState>(), parent)
{
}

// The base class is initialised before state_, so the description takes its copy of the pointer
// before the move; window and list then share one object.
frmVPPFAccountStautus::frmVPPFAccountStautus(std::shared_ptr<PPFStatusState> state, QWidget* parent)
    : ui::BrowseWindow(ppfStatusViewDesc(state), parent), state_(std::move(state))
{
    ui::dressBrowse(this, {.window = "frmVPPFAccountStautus",
                           .grid = "SSDBGAccStatus",
                           .zoomText = "Zoom",
                           .refreshShown = false,
                           .totalsShown = false});
    addTopWidget(buildHeader());
    afterForced_ = qobject_cast<QCheckBox*>(filterControl(kStvAfterForcedFilter));
    // Ticked or cleared, the whole list is shown again.
    connect(afterForced_, &QCheckBox::clicked, this, [this] { afterForcedClicked(); });
    delete_ = ui::NamedButton(this, "cmdDelete", tr("De&lete"));
    addButton(delete_);
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteAccount(); });
    // A window that is gone must not be called back by a form it opened.
    QPointer<frmVPPFAccountStautus> self(this);
    // The guarded pointer reads null once the window is destroyed, so a late call does nothing.
    state_->refill = [self] {
        if (self) self->ShowAccount();
    };
}

QWidget* frmVPPFAccountStautus::buildHeader()
{
    QWidget* head = ui::describedPart(this, header_, stvHeaderDesc(), "fraHeader");
    binder_ = new ui::Binder(this);
    header_.bind(*binder_);
    yearHeading_ = header_.get<QLabel>("lblFinYear");
    first_ = header_.onPress("cmdFirst", this, [this] { FirstYear(); });
    previous_ = header_.onPress("cmdPrevious", this, [this] { PreviousYear(); });
    next_ = header_.onPress("cmdNext", this, [this] { NextYear(); });
    last_ = header_.onPress("cmdLast", this, [this] { LastYear(); });
    return head;
}

// Searches the window's children by object name and gives null when none matches; callers use the
// result directly, so the name must be one from stvHeaderDesc.
QLineEdit* frmVPPFAccountStautus::box(const char* name) const { return findChild<QLineEdit*>(name); }

frmVPPFAccountStautus* frmVPPFAccountStautus::Menu(std::int32_t ppfId)
{
    auto* view = new frmVPPFAccountStautus;
    // The id must be in the state before ShowAccount reads it; the window is then filled before it
    // joins the shell.
    view->state_->ppfId = ppfId;
    view->ShowAccount();
    shell::addChild(view);
    return view;
}

void frmVPPFAccountStautus::ShowAccount()
{
    const std::int32_t id = state_->ppfId;
    PPFAccount a;
    bool found = PPFAccount::find(gdbPos, id, a);
    // In group mode an account of another agency is treated as not found: its years are not read,
    // its ledger is not listed and DeleteAccount refuses it.
    state_->otherAgency = found && gbGroupMode && a.agntSno != static_cast<std::int32_t>(gnAgntSno);
    if (state_->otherAgency) found = false;
    years_ = state_->otherAgency ? std::vector<PPFYear>{} : PPFYear::ofAccount(gdbPos, id);
    // -1 means there is no year to show, and showYear returns at once for it.
    cursor_ = years_.empty() ? -1 : 0;
    state_->passDate = found ? a.passDate : dao::Date();
    for (QPushButton* b : {first_, previous_, next_, last_}) b->setEnabled(!years_.empty());
    if (!years_.empty()) {
        latestYear_ = GetLastFinYrB(id, gdbPos);
        // The start of the forced year moved on by twelve months is the start of the next one:
        // from 1 April to the following 1 April, less one day, is 31 March.
        const dao::Date forced = GetLastFrozenFinYrB(id, gdbPos);
        // The 31 March that ends the latest forced year (29/12/1900 with none: nothing hidden).
        state_->forcedBoundary = data::rules::AddMonths(forced, 12).addDays(-1).dateOnly();
        // The latest year counts as running when it is not the latest forced one and begins no
        // earlier than the current financial year. Its start then limits the interest lines: with
        // 1 April, a credit dated the following 31 March is hidden, while a deposit of that day is
        // not.
        if (forced.dateOnly() != latestYear_.dateOnly() && latestYear_.dateOnly() >= gdFinYearB.dateOnly())
            state_->openYearStart = latestYear_.dateOnly();
        if (found) {
            auto set = [this](const char* name, const QString& text) { box(name)->setText(text); };
            set("txtSubscriber", QString::fromStdString(data::GetName::GetIndvNmPst(a.indvId)));
            set("txtBranch", QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(a.brncSno))));
            set("txtAccountType",
                QString::fromStdString(data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(a.acntType))));
            set("txtStaus", QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(a.acntStatus))));
            set("txtAcBal", stvAmount(GetPPFBalance(id, gdFinYearC, gdbPos)));
            set("txtIntBalance", a.intBal > dao::Currency() ? stvAmount(LoanUnitsToRupees(a.intBal)) : QString());
            // The year panel's Misc boxes show the account's totals; they do not follow the years.
            set("txtMiscCr", stvAmount(a.miscTCr));
            set("txtMiscDr", stvAmount(a.miscTDr));
            // The rest as stored, loaded with each year shown.
            accountRow_ = PPFAccount::rowMap().toValues(a);
        }
        // Comes after accountRow_ is set, because showYear merges that row with the year's.
        showYear();
    } else {
        // No years: nothing is hidden as before a forced balance.
        state_->forcedBoundary = dao::Null;
    }
    // The whole list after the last forced balance, as when the window opened.
    setChoice(kStvKindFilter, 0);
    // setChecked does not raise clicked, so afterForcedClicked is not started and the list is not
    // refreshed a second time from there.
    afterForced_->setChecked(true);
    Refresh();
}

void frmVPPFAccountStautus::showYear()
{
    // The cursor can stand one step before the first year or after the last, where there is no row
    // to show.
    if (cursor_ < 0 || cursor_ >= static_cast<int>(years_.size())) return;
    const PPFYear& y = years_[static_cast<std::size_t>(cursor_)];
    auto set = [this](const char* name, const QString& text) { box(name)->setText(text); };
    yearHeading_->setText(QString::fromStdString("Fin.Year - " + FinYearText(y.finYearB)));
    // The account's columns and the year's, the year's misc totals in the account's panel.
    dao::RowValues shownRow = accountRow_;
    // The year is written over a copy of the account's row, so a column that both have takes the
    // year's value, and accountRow_ stays whole for the next year shown.
    for (const auto& [column, value] : PPFYear::rowMap().toValues(y)) shownRow[column] = value;
    binder_->load(shownRow);
    // The stored figures are shown for a forced year, for one that is not the latest, and when the
    // latest began before the current financial year. So an unforced latest year that begins with
    // the current one gets a computed balance, while one from the year before is read as stored.
    const bool settled = y.isForzenCB || y.finYearB.dateOnly() != latestYear_.dateOnly() ||
                         latestYear_.dateOnly() < gdFinYearB.dateOnly();
    if (settled) {
        set("txtIntCr", stvAmount(y.depoInt));
        set("txtCloseBal", stvAmount(y.closeBal) + (y.isForzenCB ? QStringLiteral("(Forced)") : QString()));
    } else {
        // The running latest year: a provisional balance without its interest,
        // which is the balance with the year taken as not yet ended.
        set("txtIntCr", QString());
        set("txtCloseBal", stvAmount(GetPPFBalance(state_->ppfId, y.finYearE, gdbPos)));
    }
}

// The first button passed is the one in the direction of travel, the second the way back. A jump
// to an end switches the first off and the second on.
void frmVPPFAccountStautus::FirstYear() { goToYear(0, previous_, next_, true); }
void frmVPPFAccountStautus::LastYear() { goToYear(static_cast<int>(years_.size()) - 1, next_, previous_, true); }
void frmVPPFAccountStautus::NextYear() { goToYear(cursor_ + 1, next_, previous_, false); }
void frmVPPFAccountStautus::PreviousYear() { goToYear(cursor_ - 1, previous_, next_, false); }

void frmVPPFAccountStautus::goToYear(int to, QPushButton* onward, QPushButton* back, bool toEnd)
{
    if (years_.empty()) return;
    const int count = static_cast<int>(years_.size());
    back->setEnabled(true);
    // One step past either end is allowed. With three years and the cursor at 2, Next gives 3: the
    // panel stays on the last year and Next is switched off. Previous then gives 2 and switches
    // Next on again.
    cursor_ = std::clamp(to, -1, count);
    // Past either end the panel stays; the step back shows the end row again.
    const bool past = cursor_ < 0 || cursor_ >= count;
    if (toEnd || past) onward->setEnabled(false);
    if (!past) showYear();
}

void frmVPPFAccountStautus::afterForcedClicked()
{
    setChoice(kStvKindFilter, 0);
    Refresh();
}

void frmVPPFAccountStautus::DeleteAccount()
{
    if (state_->otherAgency) {
        widgets::MsgBox("This Individual's a/c is present in another Agency");
        return;
    }
    if (widgets::MsgBox("Are you sure you want to Delete selected PPF Account, All transaction related to this "
                        "Account will also be delete ?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question) != widgets::msgbox::Yes)
        return;
    try {
        clsPPFPassUpdt(gdbPos).PPFDeletePass(state_->ppfId);
    } catch (const std::exception& e) {
        // A failure ends here with the window still showing the account; only a delete that
        // succeeds goes on to ShowAccount.
        widgets::MsgBox(std::string("The account was not deleted: ") + e.what(), widgets::msgbox::Critical, kStvCaption);
        return;
    }
    // The id in the state is unchanged. When no years are found for it any more, ShowAccount
    // switches the year buttons off.
    ShowAccount();
}

void openPPFStatusView(const shell::FormCall& call)
{
    const auto& a = call.args;
    // The empty test comes first so that a[0] is read only when an argument was given; without one
    // the window opens on id 0.
    frmVPPFAccountStautus::Menu(a.empty() ? 0 : data::longOf(a[0]));
}

}  // namespace kd::schemes::ppf
