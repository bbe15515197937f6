/*
 * Carries a PPF deposit from the boxes of a window to its posting. DepositBoxes is bound to the
 * window's controls by named, filled by show from the figures of ReadDepositPanel, and brought up
 * to date by showDue, which sets penalty, back payment and total for the date typed. The Ask
 * functions decide whether the deposit may go on, judging by the year's count and total as the
 * boxes show them, so those must be current. Only then should DepositRecord build the record and
 * PostDepositTold post it.
 */
#include <ppf/deposit_entry.h>

#include <ppf/account_window.h>

#include <ppf/deposit.h>
#include <ppf/ledger_rules.h>

#include <dao/format.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <masters/account_parts.h>
#include <shell/agency_state.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <exception>

namespace kd::schemes::ppf {

namespace {

namespace dentmsg = widgets::msgbox;

void dentPlain(const std::string& text) { widgets::MsgBox(text, dentmsg::OKOnly, widgets::kProgramTitle); }

// Rounds to whole currency units, halves going to the even neighbour: 2.50 gives 2 and 3.50 gives
// 4.
std::int64_t dentWhole(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

}  // namespace

bool AskDepositDate(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                    int yearCount)
{
    // Comes first because the lines below dereference the date and rely on an empty one being
    // refused here.
    if (!DepositDateValid(account, date)) {
        dentPlain(DepositDateText(account, date));
        return false;
    }
    // Tests the maturity shown in the window, not the account's own field; an empty box is passed
    // on as a default date.
    if (!DepositAfterMaturity(matShown ? *matShown : dao::Date(), *date)) {
        // yearCount holds the deposits already made: at 11 the twelfth passes silently, at 12 the
        // thirteenth is put to the user.
        if (yearCount < 12) return true;
        return widgets::goUiHelper().YesNoBox("Deposit Count in Current Financial Year",
                                              "Deposit count is exceeding 12...Still continue?");
    }
    // The result is false whatever comes of the offer, so after an extension the deposit has to be
    // asked for again.
    OfferPPFExtension("Deposit", account.ppfId, false);
    return false;
}

bool AskDepositAmount(dao::Currency amount, std::optional<dao::Date> date, dao::Currency yearDeposits)
{
    if (!DepositMultipleOf5(amount)) {
        widgets::MsgBox(kDepositMultipleText, dentmsg::OKOnly | dentmsg::Information, "VELTRA");
        return false;
    }
    if (!date) return true;  // the date's own check says so
    const dao::Currency ceiling = MaxYearDeposit(*date);
    // Passing the ceiling is a question, not a refusal. If the ceiling were 1,000 with 400 already
    // paid, 600 more would pass silently and 605 would ask.
    if (dao::Currency::fromWhole(dentWhole(amount)) + yearDeposits <= ceiling) return true;
    return widgets::goUiHelper().YesNoBox("Deposit Amount in Current Financial Year",
                                          "Deposit Amount is exceeding " +
                                              dao::format(dao::Variant(dao::Currency::fromWhole(dentWhole(ceiling))), "##,##,##0") +
                                              "...Still continue?");
}

// The complete check before posting. Each step ends it at the first no, so the user deals with one
// matter at a time; the outright refusals for status and zero amount come before anything that can
// be answered with Yes.
bool AskDeposit(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                int yearCount, dao::Currency amount, dao::Currency yearDeposits)
{
    if (const std::string why = DepositStatusRefusal(account); !why.empty()) {
        dentPlain(why);
        return false;
    }
    // Compares the rounded amount, so 0.50 counts as zero too.
    if (dentWhole(amount) == 0) {
        dentPlain(kDepositZeroText);
        return false;
    }
    // The amount goes first and lets a missing date through; AskDepositDate then refuses it, which
    // is what makes *date valid in the lines below.
    if (!AskDepositAmount(amount, date, yearDeposits) || !AskDepositDate(account, date, matShown, yearCount))
        return false;
    if (!DepositsAllowed(account.extension(), *date)) {
        dentPlain(kDepositNoDepositBlockText);
        return false;
    }
    return widgets::goUiHelper().FutureDateConfirm(*date);
}

bool AskPaymentMode(widgets::QDBCombo* mode)
{
    // Only a row of the list is a mode the ledger knows; typed text matching none reads as no mode.
    if (masters::ComboCode(mode) >= data::rules::DepoMode::Cash) return true;
    // Codes below Cash count as no choice, and the focus goes to the list so that the mode can be
    // picked at once.
    widgets::MsgBox("Please enter the mode of payment", dentmsg::OKOnly | dentmsg::Information, "VELTRA");
    mode->setFocus();
    return false;
}

// Gathers what the window shows of an account. Without year rows hasYears stays false and the year
// figures keep their defaults. lastDate is the latest date among the subscriber's own honoured
// transactions, whatever order the rows come in: a good deposit on 3 May and a dishonoured one on
// 12 May give 3 May. It stays empty when there is none.
DepositPanelFigures ReadDepositPanel(std::int32_t ppfId)
{
    DepositPanelFigures f;
    f.balance = GetPPFBalance(ppfId, gdFinYearC, gdbPos);
    PPFYear latest;
    if (PPFYear::latest(gdbPos, ppfId, latest)) {
        f.hasYears = true;
        f.latestYear = FinYearText(latest.finYearB);
        f.yearDeposits = latest.depoAmt;
        f.yearCount = latest.depoCnt;
    }
    // The year-end rows the engine makes are not the subscriber's.
    for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, ppfId))
        if (!t.isDisHonoured && !t.machGen && (!f.lastDate || t.tranDate.dateOnly() >= *f.lastDate))
            f.lastDate = t.tranDate.dateOnly();
    return f;
}

// Copies only and checks nothing, so the deposit and its payment mode must have been accepted
// beforehand.
PPFTranRecord DepositRecord(std::int32_t ppfId, dao::Date date, dao::Currency amount,
                            const masters::DepositInstrument::Payment& paid)
{
    PPFTranRecord rec;
    rec.ppfId = ppfId;
    rec.date = date;
    rec.amount = amount;
    rec.depoBy = paid.mode;
    rec.chkBank = paid.bankName;
    rec.chkNo = paid.chequeNo;
    rec.chkDate = paid.chequeDate;
    rec.chlnNo = paid.challan;
    rec.bankSno = paid.bankSno;
    return rec;
}

// Turns an exception from the posting into a message and false, so the caller can keep the typed
// entry. The text of what begins the sentence, as in "The deposit could not be saved".
bool PostDepositTold(const PPFTranRecord& rec, const std::string& what)
{
    try {
        PostPPFDeposit(rec);
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(what + " could not be saved; nothing was stored.\n" + e.what(),
                                         dentmsg::OKOnly | dentmsg::Critical, widgets::kProgramTitle);
        return false;
    }
}

// Finds the boxes by name through the caller's function, so the window decides where they sit. A
// missing name or a control of another type gives a null pointer, and the methods below do not
// test for that.
DepositBoxes DepositBoxes::named(const std::function<QWidget*(const std::string&)>& control)
{
    const auto date = [&](const char* n) { return qobject_cast<widgets::DateBox*>(control(n)); };
    const auto money = [&](const char* n) { return qobject_cast<widgets::RealBox*>(control(n)); };
    DepositBoxes b;
    b.txtBranch = qobject_cast<QLineEdit*>(control("txtBranch"));
    b.txtCFYear = qobject_cast<QLineEdit*>(control("txtCFYear"));
    b.mhdAcSDate = date("mhdAcSDate");
    b.mhdMatDate = date("mhdMatDate");
    b.mhdDepDate = date("mhdDepDate");
    b.mhdChequeDate = date("mhdChequeDate");
    b.mhiNoofDeposit = qobject_cast<widgets::IntBox*>(control("mhiNoofDeposit"));
    b.mhrTotAmt = money("mhrTotAmt");
    b.mhrCurrAmt = money("mhrCurrAmt");
    b.mhrAmount = money("mhrAmount");
    b.mhrPaltAmt = money("mhrPaltAmt");
    b.mhrBackAmt = money("mhrBackAmt");
    b.MhrTotDepAmt = money("MhrTotDepAmt");
    return b;
}

void DepositBoxes::empty()
{
    for (QLineEdit* t : {txtBranch, txtCFYear}) t->clear();
    for (widgets::DateBox* b : {mhdAcSDate, mhdMatDate, mhdDepDate}) b->setDate(std::nullopt);
    for (widgets::RealBox* b : {mhrTotAmt, mhrCurrAmt, mhrAmount}) b->setCurrency(dao::Currency());
    mhiNoofDeposit->setValue(0);
    // Without an account neither date nor amount can be typed; show opens both again. Penalty,
    // back payment and total are left to clearDue.
    mhdDepDate->setEnabled(false);
    mhrAmount->setEnabled(false);
}

void DepositBoxes::show(const PPFAccount& a, const DepositPanelFigures& p, const QString& branch, bool yearWhenKnown)
{
    mhdDepDate->setEnabled(true);
    mhrAmount->setEnabled(true);
    txtBranch->setText(branch);
    // A zero date in the account is shown as an empty box.
    mhdAcSDate->setDate(a.passDate.isZero() ? std::nullopt : std::optional(a.passDate));
    mhdMatDate->setDate(a.matDate.isZero() ? std::nullopt : std::optional(a.matDate));
    mhrTotAmt->setCurrency(p.balance);
    // For an account without year rows, yearWhenKnown leaves the three year boxes as they are;
    // otherwise they are overwritten with the empty figures.
    if (p.hasYears || !yearWhenKnown) {
        txtCFYear->setText(QString::fromStdString(p.latestYear));
        mhrCurrAmt->setCurrency(p.yearDeposits);
        mhiNoofDeposit->setValue(p.yearCount);
    }
    // The next deposit starts from the last transaction's date.
    mhdDepDate->setDate(p.lastDate);
}

void DepositBoxes::clearDue()
{
    for (widgets::RealBox* b : {MhrTotDepAmt, mhrPaltAmt, mhrBackAmt}) b->setCurrency(dao::Currency());
}

void DepositBoxes::totalUp()
{
    // The amount typed plus what is owed besides: 500 with a back payment of 500 and a penalty of
    // 50 comes to 1,050.
    MhrTotDepAmt->setCurrency(mhrAmount->currency() + mhrBackAmt->currency() + mhrPaltAmt->currency());
}

// Needs a date in the deposit box, as it is dereferenced untested. fromDateStep is true when the
// user has just left the date and false when OK is pressed, where the typed amount must survive
// because it is about to be posted.
void DepositBoxes::showDue(std::int32_t ppfId, bool fromDateStep, bool aheadEmptiesYear)
{
    const DepositDue due = PPFDepositDue(ppfId, *mhdDepDate->date());
    txtCFYear->setText(QString::fromStdString(due.yearText));
    // Beyond the ledger the year has nothing yet.
    if (due.yearsAhead > 0 && fromDateStep) {
        mhrAmount->setCurrency(dao::Currency());
        if (aheadEmptiesYear) {
            mhrCurrAmt->setCurrency(dao::Currency());
            mhiNoofDeposit->setValue(0);
        }
    }
    mhrPaltAmt->setCurrency(due.penalty);
    mhrBackAmt->setCurrency(due.backPay);
    // When the year is not known, its total and count keep what the boxes held, or the zeros set
    // just above.
    if (due.yearKnown) {
        mhrCurrAmt->setCurrency(due.yearDeposits);
        mhiNoofDeposit->setValue(due.yearCount);
    }
    // Has to come last, as it adds up the boxes filled above.
    totalUp();
}

void DepositBoxes::chequeDatedAsDeposit()
{
    // A disabled cheque date keeps its value.
    if (mhdChequeDate->isEnabled()) mhdChequeDate->setDate(mhdDepDate->date());
}

// The first handler keeps a pointer to this object, so the boxes must stay in place for as long as
// owner lives. The callbacks are copied into the handlers and may be temporaries.
void DepositBoxes::watchEdits(QObject* owner, QLineEdit* subscriber, widgets::QDBCombo* mode,
                              const std::function<bool()>& loading, const std::function<bool()>& open,
                              const std::function<void()>& edited)
{
    QObject::connect(mhrAmount, &widgets::TypedBox::Validate, owner, [this, loading, open] {
        if (loading() || !open()) return;
        // Runs before the question, so the total matches the typed amount even when that is
        // refused.
        totalUp();
        // Its answer is for the messages only; a refused amount keeps the focus,
        // so what is typed next mends it rather than landing in the next box.
        if (amountAsked() || widgets::onlyCloses(QApplication::focusWidget())) return;
        // Waits until the current focus change is over; focus set straight away could be lost to
        // the box being entered. With the box as context, nothing runs if it is destroyed first.
        QTimer::singleShot(0, mhrAmount, [box = mhrAmount] {
            box->setFocus();
            box->selectAll();
        });
    });
    // textEdited reports typing only, not text set by the program, so loading need not be tested
    // here as it is for the mode below.
    for (QLineEdit* typed : {static_cast<QLineEdit*>(mhdDepDate), static_cast<QLineEdit*>(mhrAmount), subscriber})
        QObject::connect(typed, &QLineEdit::textEdited, owner, edited);
    QObject::connect(mode, &widgets::QDBCombo::codeChanged, owner, [loading, edited] {
        if (!loading()) edited();
    });
}

bool DepositBoxes::dateAsked(const PPFAccount& a) const
{
    return AskDepositDate(a, mhdDepDate->date(), mhdMatDate->date(),
                          static_cast<int>(mhiNoofDeposit->value().value_or(0)));
}

bool DepositBoxes::amountAsked() const
{
    return AskDepositAmount(mhrAmount->currency(), mhdDepDate->date(), mhrCurrAmt->currency());
}

// Puts the whole set of questions for OK, whereas dateAsked and amountAsked serve the single boxes
// while the user is still typing.
bool DepositBoxes::depositAsked(const PPFAccount& a) const
{
    return AskDeposit(a, mhdDepDate->date(), mhdMatDate->date(),
                      static_cast<int>(mhiNoofDeposit->value().value_or(0)), mhrAmount->currency(),
                      mhrCurrAmt->currency());
}

}  // namespace kd::schemes::ppf
