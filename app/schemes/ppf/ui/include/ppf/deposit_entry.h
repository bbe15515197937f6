#pragma once
// What both PPF deposit windows (one account from the list, many accounts
// by number) say and ask around a deposit: the date's checks with the
// twelfth deposit's and the extension's questions, the amount's with the
// ceiling's question, OK's checks in their order, the account's figures
// read for the panel, and the posting with its failure told.

#include <ppf/engine.h>
#include <ppf/records.h>

#include <masters/account_parts.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QObject;
class QString;
class QWidget;

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

// The date typed: on or after the pass date, else "Please enter Valid Date";
// up to the maturity shown, the twelfth deposit of the year asks; past it
// the extension's question opens the extension on Yes and the deposit
// waits (false either way).
bool AskDepositDate(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                    int yearCount);
// The amount typed: a multiple of 5, else its message; over the year's
// ceiling with the year's deposits so far, the ceiling's question.
bool AskDepositAmount(dao::Currency amount, std::optional<dao::Date> date, dao::Currency yearDeposits);
// OK's checks in their order: the status, a zero amount, the amount's, the
// date's, a block extended without deposits, then a date after today asks.
// Each refusal told.
bool AskDeposit(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                int yearCount, dao::Currency amount, dao::Currency yearDeposits);

// The mode of payment is one the list offers; a text typed over it that
// names none (or nothing chosen) is refused with "Please enter the mode of
// payment" and the focus goes back to the mode.
bool AskPaymentMode(widgets::QDBCombo* mode);

// What the panel shows of an account.
struct DepositPanelFigures {
    dao::Currency balance;                 // to the current financial year
    bool hasYears = false;
    std::string latestYear;                // the latest year's label
    dao::Currency yearDeposits;            // its deposits so far
    int yearCount = 0;
    std::optional<dao::Date> lastDate;     // the subscriber's last transaction, dishonoured ones left out
};
DepositPanelFigures ReadDepositPanel(std::int32_t ppfId);

// The deposit of `amount` on `date` into `ppfId`, paid as `paid` says.
PPFTranRecord DepositRecord(std::int32_t ppfId, dao::Date date, dao::Currency amount,
                            const masters::DepositInstrument::Payment& paid);

// Posts `rec` through PostPPFDeposit (its own transaction; a back-dated one
// asks about edited interest before it); a failure is told under `what`
// and nothing is written. True once posted.
bool PostDepositTold(const PPFTranRecord& rec, const std::string& what);

// The boxes both deposit windows share, by their control names: the
// account's panel, the deposit typed and what it comes to.
struct DepositBoxes {
    QLineEdit *txtBranch = nullptr, *txtCFYear = nullptr;
    widgets::DateBox *mhdAcSDate = nullptr, *mhdMatDate = nullptr, *mhdDepDate = nullptr, *mhdChequeDate = nullptr;
    widgets::IntBox* mhiNoofDeposit = nullptr;
    widgets::RealBox *mhrTotAmt = nullptr, *mhrCurrAmt = nullptr, *mhrAmount = nullptr, *mhrPaltAmt = nullptr,
                     *mhrBackAmt = nullptr, *MhrTotDepAmt = nullptr;

    // `control` gives the window's control of a name.
    static DepositBoxes named(const std::function<QWidget*(const std::string&)>& control);

    // No account: the panel empty, the date and the amount greyed.
    void empty();
    // `a` on the panel with its figures `p`, the date and the amount open;
    // `yearWhenKnown`: the year's figures only when the account has years.
    void show(const PPFAccount& a, const DepositPanelFigures& p, const QString& branch, bool yearWhenKnown);
    // The fees, the back payment and the total back to nothing.
    void clearDue();
    void totalUp();
    // The year, fees and back payment the date typed owes on `ppfId`.
    // Typed on leaving the date (`fromDateStep`), a date beyond the ledger
    // starts the deposit afresh, and with `aheadEmptiesYear` the year's figures.
    void showDue(std::int32_t ppfId, bool fromDateStep, bool aheadEmptiesYear);
    // The cheque, when one is asked for, dated as the deposit.
    void chequeDatedAsDeposit();
    // Typing in the date, the amount or `subscriber`, or another `mode`, is
    // an edit (a mode set while `loading` is not); leaving the amount while
    // `open` totals up and says what the amount's checks say, an amount
    // refused keeping the focus.
    void watchEdits(QObject* owner, QLineEdit* subscriber, widgets::QDBCombo* mode,
                    const std::function<bool()>& loading, const std::function<bool()>& open,
                    const std::function<void()>& edited);

    bool dateAsked(const PPFAccount& a) const;
    bool amountAsked() const;
    bool depositAsked(const PPFAccount& a) const;
};

}  // namespace kd::schemes::ppf
