#include <rd/deposit_form.h>

#include <rd/account_list_window.h>
#include <rd/deposit_entry.h>
#include <rd/rd_posting_util.h>

#include <rd/default_option.h>
#include <rd/deposit_view.h>
#include <rd/form_parts.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <rd/rules_rd.h>
#include <masters/account_parts.h>
#include <masters/services.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/libmisc.h>
#include <ui/list_cell_shown.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace kd::schemes::rd {

namespace {

namespace mb = widgets::msgbox;

using posting::longOf;

void depoPlain(const std::string& text) { widgets::MsgBox(text, mb::OKOnly); }

void depoShow(std::initializer_list<QWidget*> controls, bool shown)
{
    for (QWidget* w : controls) w->setVisible(shown);
}

void depoEnable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* w : controls) w->setEnabled(enabled);
}

// The kind of the latest extension: "D", "W", or "" when there is none.
std::string depoLatestExtension(const std::string& extnType)
{
    const auto end = extnType.find_last_of('$');
    if (end == std::string::npos || end < 2) return {};
    return extnType.substr(end - 2, 1);
}

// The window: every account listed, with its holder's name when he is on
// file, numbered, sorted from its headings; the picked account's figures
// and the deposit typed, with the window's own commands.
ui::AccountWindowDesc depoListDesc()
{
    using K = dao::ColumnKind;
    using ui::ButtonPlace;
    using ui::ButtonShown;
    namespace shown = ui::cellshown;
    ui::AccountWindowDesc d = rdAccountWindow({});
    d.objectName = "frmRDMlyDeposit";
    d.caption = "RD Deposit";
    d.gridName = "SSDBGAcInfo";
    d.listed = ui::AccountsListed::Every;
    // By name: the clients' index of the shown name, each one's accounts by the index on the holder.
    d.readOrder = ui::ReadOrder::HoldersFirst;
    // An account not yet passed starts on its opening date.
    d.columns = {{"IfNull(c.Indv_NmPst, '')", {"Name", "Subscriber Name"}},
                 {"a.Indv_Sno", {"Indv", "Indv_SNo", K::Integer}, true},
                 {"a.Acnt_No", {"AcNo", "Account No."}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 {"CASE WHEN a.Pass_Date IS NULL OR a.Pass_Date = '1899-12-30' THEN a.Open_Date ELSE a.Pass_Date END",
                  {"Start", "Start Date", K::Date}, false, ui::listDate},
                 {"a.Deno_Amt", {"Deno", "Deno  Amount", K::Money}, false, rdListMoneyOf},
                 {"a.Deno_Cnt", {"Cnt", "Deposit Counts", K::Integer}, false, shown::wholeNumber()},
                 {"a.Regular_Bal", {"Total", "Total Deposit", K::Money}, false, rdListMoneyOf},
                 {"a.FUP_Date", {"Due", "Due Date", K::Date}, false, ui::listDate},
                 {"a.RD_IdNo", {"Id", "ID", K::Integer}, true}};
    d.order = "Name, AcNo";
    d.listRows = ui::ListRows::Numbered;
    d.headingClick = ui::HeadingClick::SortMenu;
    d.emptyList = ui::EmptyList::Usable;
    d.subscriberText = "Subscriber :";
    d.subscriberPicked = ui::SubscriberPicked::Refills;
    d.accountFilterText = "Account No :";
    d.filtersInDetail = ui::FiltersInDetail::BothHidden;
    // After a deposit the list is the holder's accounts, his name in the box.
    d.afterOk = ui::AfterOk::PostedHolder;
    d.okText = "De&posit";
    d.okName = "cmdPostDeposit";
    d.deleteText = "&Delete";
    d.okInView = ui::OkInView::DetailOnly;
    d.deleteInView = ui::DeleteInView::DetailOnly;
    d.closeText = "Cancel";
    d.closeName = "cmdCancel1";
    d.closePress = ui::ClosePress::AsCancel;
    d.quitTitle = "RD Deposit";
    // Their actions are the window's own, connected as it is made.
    d.buttons = {{"&Edit Due Date", "cmdEditDueDate", ButtonShown::WithList, nullptr},
                 {"&Wdrl Repay", "cmdWdrlRepay", ButtonShown::WithDetail, nullptr, ButtonPlace::BeforeCancel},
                 {"&Back", "cmdBack", ButtonShown::WithDetail, nullptr, ButtonPlace::BeforeCancel}};
    return d;
}

// The deposit typed, with what it comes to; the window greys what is only
// worked out. The deposit modes are code list 19 but its new-entry row.
ui::FormDesc depoEntry()
{
    using K = ui::EntryKind;
    return ui::FormDesc()
        .section({}, 2)
        .field("", "No Of Months", "MhRmnths", K::Integer)
        .field("", "Deposit Date", "MhDDepDate", K::Date)
        .codeList("", "Deposit By", "qdbDeposit", 19)
        .field("", "Deposit Amount", "mhrDepAmount", K::Money)
        .field("", "Penalty", "MhrPnlt", K::Money)
        .field("", "Rebate", "MhRRebate", K::Money)
        .field("", "Net Amount", "MhRTotAmt", K::Money)
        .field("", "Cheque NO.", "txtChequeNo")
        .size(12)
        .label("lblCheNo")
        .field("", "Cheque Date", "txtChequeDate", K::Date)
        .label("lblChequeDate")
        // The bank's code and its name stand under one caption, as on the paying-in slip.
        .combo("", "Bank Name", "qdbBankCode", ui::lookup(ui::look::BankCodes))
        .field("", {}, "txtBankName")
        .size(30)
        .beside()
        .field("", "Collection Due       (if any)", "mhrDueColl", K::Money)
        .field("", "Cheque Receive            Date", "MhdChqRec", K::Date)
        .label("lblChqRecDt")
        .field("", "Due Interest on Wdrl Amt.", "MhRWdlIntDueAmt", K::Money)
        .field("", "Due Date of Wdrl Interest ", "MhDWdlIntDueDate", K::Date);
}

// The account's summary and its months' figures before and after the
// deposit typed: shown, never typed; those naming a column come from the
// account's row, the window works out the rest.
ui::FormDesc depoSummary()
{
    using K = ui::EntryKind;
    ui::FormDesc d;
    d.section({}, 3)
        .shown("Acnt_No", "Account No", "txtAcntNo")
        .shown("Card_No", "Card No", "txtCardNo")
        .shown("", "A/c Start Date", "MhDAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "MhDMatDate", K::Date)
        .shown("Deno_Amt", "Denomination", "MhRAmt", K::Money)
        .shown("Mat_Amt", "Maturity Value", "MhRMatAmt", K::Money)
        .shown("FUP_Date", "Due Date", "MhDDueDate", K::Date)
        .shown("", "Dt. of Last Dep.", "mhdLstDepoDate", K::Date)
        .shown("", "Previous Pending Collection (if any)", "MhrPrevDue", K::Money);
    for (const auto& [name, caption, when] :
         {std::tuple{"Frame2", "Deposit Month Details ( Excluding Current Transaction )", "ECT"},
          std::tuple{"Frame3", "Deposit Month Details ( Including Current Transaction )", "ICT"}}) {
        const std::string w = when;
        d.section(caption, 5, ui::SectionDesc::Shape::Box, name)
            .shown("", "No. Of Months", "mhi" + w + "MnthCnt", K::Integer)
            .shown("", "Deposit Amount", "mhr" + w + "DepoAmt", K::Money)
            .shown("", "Rebate", "mhr" + w + "Rebate", K::Money)
            .shown("", "Penalty", "mhr" + w + "Penalty", K::Money)
            .shown("", "Net Amount", "mhr" + w + "NetAmt", K::Money);
    }
    return d;
}

// Under the deposit: where an advance cheque's deposit is said, and the
// month's other deposits looked at.
ui::FormDesc depoMonthLine()
{
    return ui::FormDesc()
        .bar()
        .note("Deposit Details From Advance Cheques", "lblDepAdvChq")
        .button("cmdDetails", "View Month           Deposits")
        .pushedRight();
}

// Whether the focus is on its way to one of `controls` (a check on leaving
// a box gives way to Back, Cancel and the month's deposits).
bool depoFocusGoingTo(std::initializer_list<const QWidget*> controls)
{
    const QWidget* f = QApplication::focusWidget();
    return std::find(controls.begin(), controls.end(), f) != controls.end();
}

}  // namespace

frmRDMlyDeposit::frmRDMlyDeposit(QWidget* parent) : SchemeAccountWindowOf(depoListDesc(), parent)
{
    placeAndFill({boxedSection("Frame1", depoSummary()), boxedSection("fraDepo", depoEntry(), "Current Deposit"),
                  fieldSection("fraMonth", depoMonthLine())});
    takeControls();
    connectEvents();
    ui::installFormBehaviour(this);
    showChequeOffer(false);
}

frmRDMlyDeposit::~frmRDMlyDeposit() = default;

void frmRDMlyDeposit::takeControls()
{
    accountFilterBox()->setMaxLength(12);
    MhDMatDate_ = field<widgets::DateBox>("MhDMatDate");
    MhRAmt_ = field<widgets::RealBox>("MhRAmt");
    MhRMatAmt_ = field<widgets::RealBox>("MhRMatAmt");
    MhDDueDate_ = field<widgets::DateBox>("MhDDueDate");
    mhdLstDepoDate_ = field<widgets::DateBox>("mhdLstDepoDate");
    MhRmnths_ = field<widgets::IntBox>("MhRmnths");
    MhRmnths_->setRange(0, 255);
    MhDDepDate_ = field<widgets::DateBox>("MhDDepDate");
    mhrDepAmount_ = field<widgets::RealBox>("mhrDepAmount");
    MhrPnlt_ = field<widgets::RealBox>("MhrPnlt");
    MhRRebate_ = field<widgets::RealBox>("MhRRebate");
    MhRTotAmt_ = field<widgets::RealBox>("MhRTotAmt");
    masters::PaymentFieldNames names;
    names.date = "txtChequeDate";
    pay_ = masters::DepositInstrument::controlsNamed(this, MhDDepDate_, names);
    mhrDueColl_ = field<widgets::RealBox>("mhrDueColl");
    mhrDueColl_->setAllowNegative(true);
    MhRWdlIntDueAmt_ = field<widgets::RealBox>("MhRWdlIntDueAmt");
    MhDWdlIntDueDate_ = field<widgets::DateBox>("MhDWdlIntDueDate");
    MhdChqRec_ = field<widgets::DateBox>("MhdChqRec");
    // Worked out, never typed.
    depoEnable({mhrDepAmount_, MhrPnlt_, MhRRebate_, MhRTotAmt_, MhRWdlIntDueAmt_, MhDWdlIntDueDate_, MhdChqRec_},
               false);
    cmdWdrlRepay_ = button("cmdWdrlRepay");
    cmdBack_ = button("cmdBack");
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");
    cmdDetails_ = field<QPushButton>("cmdDetails");
}

void frmRDMlyDeposit::connectEvents()
{
    connect(cmdBack_, &QPushButton::clicked, this, [this] { back(); });
    connect(button("cmdEditDueDate"), &QPushButton::clicked, this, [this] { editDueDate(); });
    connect(cmdDetails_, &QPushButton::clicked, this, [this] { viewMonthDeposits(); });
    connect(cmdWdrlRepay_, &QPushButton::clicked, this, [this] { wdrlRepay(); });
    connect(MhDDepDate_, &widgets::TypedBox::entryChanged, this, [this] { bDeftOptnOk_ = 0; });
    connect(MhDDepDate_, &widgets::TypedBox::Validate, this, [this] {
        if (!depoFocusGoingTo({cmdBack_, cmdCancel_})) calcDepoAmts();
    });
    connect(MhRmnths_, &widgets::TypedBox::entryChanged, this, [this] { monthsChanged(); });
    connect(MhRmnths_, &widgets::TypedBox::Validate, this, [this] { monthsLeft(); });
    connect(mhrDueColl_, &widgets::TypedBox::Validate, this, [this] {
        if (mhrDueColl_->currency() < dao::Currency()) {
            depoPlain("Collection Due Amt should not be less than zero");
            mhrDueColl_->setFocus();
        }
    });
    // The mode is followed at each change; Insert / F2 on the bank list open
    // the bank master, a date already typed stays, a name keeps its bank only
    // as the master spells it, and emptying the code leaves the name.
    masters::DepositInstrument::PaymentRules rules;
    rules.onLeave = false;
    rules.focusBankName = false;
    rules.dateOnlyIntoEmpty = true;
    rules.exactBankName = true;
    rules.noBankNoName = false;
    instrument_.attachPayment(this, pay_, rules);
}

// The mode's code, -1 while none is chosen.
std::int32_t frmRDMlyDeposit::depositMode() const { return pay_.mode->LongValue(); }


// ---- the account list ----

int frmRDMlyDeposit::accountRows() const { return grid()->rowCount(); }

std::int32_t frmRDMlyDeposit::rowAccountId(int row) const
{
    return static_cast<std::int32_t>(longOf(listModel()->key(row)));
}

// The list as the subscriber box and the number box filter it now.
void frmRDMlyDeposit::relist()
{
    listChosenSubscriber();
    refill();
}

void frmRDMlyDeposit::back()
{
    relist();
    showChequeOffer(false);
}

void frmRDMlyDeposit::showChequeOffer(bool shown)
{
    depoShow({findChild<QLabel*>("lblDepAdvChq"), findChild<QLabel*>("lblChqRecDt"), MhdChqRec_}, shown);
    chequeShown_ = shown;
}

void frmRDMlyDeposit::closed()
{
    ui::setGctlLastFocus(nullptr);
    SchemeAccountWindowOf::closed();
    emit CalledBySIS();
}

// ---- picking an account ----

void frmRDMlyDeposit::Menu(std::int32_t tranId, std::int32_t rdId)
{
    bAcntReady_ = false;
    bZoomed_ = true;
    lTranIdNo_ = tranId;
    SchemeAccountWindowOf::Menu(rdId);
    cmdBack_->hide();
}

void frmRDMlyDeposit::PopUp(const std::string& acntNo)
{
    sPopUpAcntNo_ = acntNo;
    listAccountNo(acntNo);
}

bool frmRDMlyDeposit::accountShowable(std::int32_t id)
{
    lRDIdNo_ = id;
    if (!bZoomed_) lTranIdNo_ = 0;
    RDAccount acc;
    if (!RDAccount::find(kd::gdbPos, lRDIdNo_, acc)) return false;
    const std::int16_t status = static_cast<std::int16_t>(acc.status);
    // A closed or transferred account is refused as it is chosen, not after
    // a deposit has been typed into it; a stored deposit may still be looked at.
    if (lTranIdNo_ == 0 && posting::takesNoInstalment(status)) {
        depoPlain("Can't Deposit, Status : " + data::rules::GetStatusName(status));
        return false;
    }
    // Instalments stop with an extension taken without deposit, cheque or not;
    // a stored deposit may still be looked at.
    if (lTranIdNo_ == 0 && depoLatestExtension(acc.extnType) == "W") {
        depoPlain("Can't Deposit because RD has been extended by WITHOUT DEPOSIT option, You can change only due date "
                  "by EDIT DUE DATE option from here...");
        return false;
    }
    return true;
}

void frmRDMlyDeposit::showAccount()
{
    SchemeAccountWindowOf::showAccount();
    // Every load starts from the account itself, so nothing of the account
    // shown before stays on the form.
    loadAccount();
    chequeShown_ = false;
    if (!bZoomed_) offerAdvanceCheque(MhDDueDate_->date().value_or(dao::Date()));
    calcDepoAmts();
    // The list's Zoom went out of view with it: the deposit's first box takes the focus.
    if (MhRmnths_->isEnabled()) MhRmnths_->setFocus();
}

// A post-dated cheque for the account's own next due date, not yet used
// nor returned, is offered as the deposit to take. Exhaust only marks the
// last cheque of a run for the reports of cheques running out; that
// cheque still pays its own month.
void frmRDMlyDeposit::offerAdvanceCheque(dao::Date due)
{
    const std::optional<RDAdvanceCheque> chq = RDChequeDueOn(kd::gdbPos, lRDIdNo_, due);
    if (!chq) return;
    const long months = chq->noOfMonths;
    const dao::Currency amount = chq->amount;
    bAcntReady_ = false;
    MhRmnths_->setValue(months);
    mhrDepAmount_->setCurrency(amount);
    MhRTotAmt_->setCurrency(amount);
    MhRRebate_->setCurrency(dao::Currency::fromUnits(MhRAmt_->currency().units() * months) - amount);
    instrument_.showPayment({.mode = 3, .bankName = chq->bank, .chequeNo = std::to_string(chq->chqNo),
                             .chequeDate = chq->chequeDate},
                            true);
    MhdChqRec_->setDate(chq->received.dateOnly());
    showChequeOffer(true);
    bAcntReady_ = true;
}

void frmRDMlyDeposit::loadAccount()
{
    mhrDueColl_->setCurrency(dao::Currency());
    mhrDueColl_->setEnabled(true);
    positionPosting();
    depoEnable({deleteButton(), okButton(), cmdWdrlRepay_, MhRmnths_, MhDDepDate_, pay_.bankCode, pay_.bankName,
                pay_.number, pay_.date},
               false);
    pay_.bankCode->setValue(dao::Null);
    bAcntReady_ = !bZoomed_;
    showChequeOffer(false);
    MhdChqRec_->setDate(std::nullopt);

    RDAccount m;
    if (!RDAccount::find(kd::gdbPos, lRDIdNo_, m)) return;
    bAcntReady_ = false;
    field<widgets::DateBox>("MhDAcSDate")->setDate(m.passDate.isZero() ? m.openDate : m.passDate);
    mhdLstDepoDate_->setDate(m.dltCalc > m.dltByUser ? m.dltCalc : m.dltByUser);
    // Interest on a withdrawal is due only from a date; the zero date shows none.
    MhRWdlIntDueAmt_->setCurrency(m.wdIntDate.isZero() ? dao::Currency() : m.wdIntBal);
    MhDWdlIntDueDate_->setDate(m.wdIntDate);
    status_ = static_cast<std::int16_t>(m.status);
    const std::int32_t openingTran = m.openingTranId;

    const std::int32_t latest = RDLatestDepositId(kd::gdbPos, lRDIdNo_);
    const std::optional<RDTransaction> stored = RDStoredDeposit(kd::gdbPos, lRDIdNo_, lTranIdNo_);
    if (!stored) {
        depoEnable({MhRmnths_, MhDDepDate_, cmdWdrlRepay_, okButton()}, true);
        MhRmnths_->setValue(0);
        clearAmounts();
        instrument_.reset();
        MhDDepDate_->setDate(dao::Date::today());
    } else {
        showStoredDeposit(*stored, m.deno, stored->tranId == latest && lTranIdNo_ != openingTran);
    }

    if (status_ != data::rules::AcntStatus::Normal) {
        deleteButton()->setEnabled(false);
        depoPlain("Status : " + data::rules::GetStatusName(status_));
    }
    bAcntReady_ = true;
    bDeftOptnOk_ = 0;
}

// A stored deposit as it was taken; only the account's latest deposit (not
// its opening one) may be changed or removed.
void frmRDMlyDeposit::showStoredDeposit(const RDTransaction& t, dao::Currency deno, bool changeable)
{
    const dao::Currency amt = t.tranAmt + t.irregularAmt;
    const long gap = t.gapMnth;
    const long months =
        deno > dao::Currency() ? std::lround(static_cast<double>(amt.units()) / static_cast<double>(deno.units())) : 0;
    if (changeable) {
        // The due date and maturity as they were before this deposit: a
        // change re-posts it against them, a removal returns to them.
        MhDDueDate_->setDate(dao::dateAdd("m", -static_cast<double>(months + gap), MhDDueDate_->date().value()));
        if (gap > 0) MhDMatDate_->setDate(dao::dateAdd("m", -static_cast<double>(gap), MhDMatDate_->date().value()));
    }
    depoEnable({okButton(), deleteButton(), MhRmnths_, MhDDepDate_, cmdWdrlRepay_}, changeable);
    if (gap > 0) {
        iDeftOptn_ = 1;
        bDeftOptnOk_ = 1;
    }
    MhRmnths_->setValue(months);
    const dao::Currency penalty = t.pnltAmt, rebate = t.rebateAmt;
    MhrPnlt_->setCurrency(penalty);
    MhRRebate_->setCurrency(rebate);
    mhrDepAmount_->setCurrency(amt);
    MhRTotAmt_->setCurrency(amt - rebate + penalty);
    instrument_.showPayment({.mode = static_cast<std::uint8_t>(t.depoBy),
                             .bankName = t.chkBank.value_or(std::string()),
                             .chequeNo = t.chkNo.value_or(std::string()), .chequeDate = t.chkDate,
                             .bankSno = t.bankSno.value_or(-1)},
                            changeable);
    mhrDueColl_->setCurrency(t.dueCollection.value_or(dao::Currency()));
    // A stored due is lowered only by receipts; a re-post keeps it.
    mhrDueColl_->setEnabled(false);
    MhDDepDate_->setDate(t.tranDate.dateOnly());
}

void frmRDMlyDeposit::clearAmounts()
{
    for (widgets::RealBox* b : {MhrPnlt_, MhRRebate_, mhrDepAmount_, MhRTotAmt_}) b->setCurrency(dao::Currency());
}

// ---- the amounts of the deposit ----

bool frmRDMlyDeposit::validateDepoDate()
{
    if (!bAcntReady_) return true;
    const std::optional<dao::Date> dep = MhDDepDate_->date();
    if (!dep) {
        depoPlain("Invalid deposit date");
        MhDDepDate_->setFocus();
        return false;
    }
    if (data::StartsAfterToday(*dep)) {
        depoPlain(kDepoDateAhead);
        MhDDepDate_->setFocus();
        return false;
    }
    const std::optional<dao::Date> last = mhdLstDepoDate_->date();
    if (!depoFocusGoingTo({cmdDetails_, cmdCancel_, cmdBack_}) && okButton()->isEnabled() && last && *last > *dep) {
        depoPlain("Invalid deposit date!! Can't Be less than last deposit date");
        MhDDepDate_->setFocus();
        return false;
    }
    const dao::Date due = MhDDueDate_->date().value_or(dao::Date());
    const std::int16_t counted = static_cast<std::int16_t>(dao::dateDiff("m", due, *dep));
    const std::int16_t nDeftMnths = GetRDDefaultMonths(counted, due, *dep, kd::gbRDPnltyRule);
    if (!okButton()->isEnabled()) return true;
    if (nDeftMnths > 5) {
        depoPlain("a/c Defaulted for more then 5 months...Can'nt revive");
        return false;
    }
    if (nDeftMnths <= 0) {
        // A deposit not in default carries no gap.
        iDeftOptn_ = 0;
        return true;
    }
    if (bDeftOptnOk_ == 1) return true;
    iDeftOptn_ = 0;
    if (!oFrmRDDeftOptn_) oFrmRDDeftOptn_ = new frmRDDeftOptn(this);
    oFrmRDDeftOptn_->Menu(iDeftOptn_, bDeftOptnOk_);
    MhDDepDate_->setFocus();
    return bDeftOptnOk_ == 1;
}

// The month's figures without or with the deposit, in the boxes of its frame.
void frmRDMlyDeposit::showMonthFigures(const std::string& when, const RDMonthFigures& f)
{
    field<widgets::IntBox>("mhi" + when + "MnthCnt")->setValue(f.months);
    field<widgets::RealBox>("mhr" + when + "DepoAmt")->setCurrency(f.amount);
    field<widgets::RealBox>("mhr" + when + "Rebate")->setCurrency(f.rebate);
    field<widgets::RealBox>("mhr" + when + "Penalty")->setCurrency(f.penalty);
    field<widgets::RealBox>("mhr" + when + "NetAmt")->setCurrency(f.net);
}

int frmRDMlyDeposit::mnthsUptoMaturity() const
{
    const std::optional<dao::Date> due = MhDDueDate_->date(), mat = MhDMatDate_->date();
    if (!due || !mat) return 0;
    return RDInstalmentsBeforeMaturity(*due, *mat);
}

void frmRDMlyDeposit::monthsChanged()
{
    if (!bAcntReady_) return;
    const int upto = mnthsUptoMaturity();
    if (MhRmnths_->value().value_or(0) > upto) {
        depoPlain("Invalid no of months");
        MhRmnths_->setValue(upto);
    }
    if (MhDDepDate_->isValidDate()) calcDepoAmts();
}

void frmRDMlyDeposit::monthsLeft()
{
    if (!bAcntReady_) return;
    if (MhRMatAmt_->currency() > dao::Currency()) {
        const int upto = mnthsUptoMaturity();
        if (MhRmnths_->value().value_or(0) > upto) {
            depoPlain("Invalid Month Selection");
            MhRmnths_->setValue(upto);
        }
    } else {
        clearAmounts();
    }
}

void frmRDMlyDeposit::calcDepoAmts()
{
    if (!validateDepoDate()) return;
    const std::optional<dao::Date> depOpt = MhDDepDate_->date();
    if (!depOpt) return;
    const dao::Date dep = *depOpt;
    // The account's other deposits of the deposit's calendar month count with it.
    const RDDepositFigures f = RDFiguresOfDeposit(
        MhRAmt_->currency(), MhRmnths_->value().value_or(0), MhDDueDate_->date().value_or(dao::Date()), dep,
        RDDepositsOfMonth(kd::gdbPos, lRDIdNo_, lTranIdNo_, dep), lTranIdNo_ > 0, iDeftOptn_ != 0, kd::gbRDPnltyRule,
        kd::gbPnltyRound);
    showMonthFigures("ECT", f.before);
    showMonthFigures("ICT", f.with);
    mhrDepAmount_->setCurrency(f.deposit.amount);
    MhrPnlt_->setCurrency(f.deposit.penalty);
    MhRRebate_->setCurrency(f.deposit.rebate);
    MhRTotAmt_->setCurrency(f.deposit.net);

    field<widgets::RealBox>("MhrPrevDue")->setCurrency(RDPendingCollection(kd::gdbPos, lRDIdNo_));
}

// ---- the other commands ----

void frmRDMlyDeposit::editDueDate()
{
    const int row = grid()->currentRow();
    if (row < 0 || !shell::hasForm("frmRDEditDueDate")) return;
    // The due-date window is not modal: this window waits disabled until it
    // ends (at once when refused), then lists the accounts again with the new due date.
    const QPointer<frmRDMlyDeposit> self(this);
    const auto over = [self] {
        if (!self) return;
        self->setEnabled(true);
        self->relist();
    };
    setEnabled(false);
    try {
        if (!shell::openFormThen("frmRDEditDueDate", {"Menu", {dao::Variant(rowAccountId(row))}, 0}, over,
                                 shell::OverCalled::AsHidden))
            over();
    } catch (...) {
        setEnabled(true);
        throw;
    }
}

void frmRDMlyDeposit::viewMonthDeposits()
{
    if (field<widgets::IntBox>("mhiECTMnthCnt")->value().value_or(0) <= 0) return;
    const std::optional<dao::Date> dep = MhDDepDate_->date();
    if (!dep) return;
    auto* view = new frmViewRDDeposit;
    view->MenuMonthDepo(lRDIdNo_, *dep);
    masters::showForm(view);
}

void openRDDepositWindow(const shell::FormCall& call)
{
    auto* form = new frmRDMlyDeposit;
    masters::showForm(form);
    if (call.method == "Menu" && call.args.size() >= 2)
        form->Menu(static_cast<std::int32_t>(call.args[0].toLong()), static_cast<std::int32_t>(call.args[1].toLong()));
    else if (call.method == "PopUp" && !call.args.empty())
        form->PopUp(call.args[0].toString());
}

}  // namespace kd::schemes::rd
