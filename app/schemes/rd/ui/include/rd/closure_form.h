#pragma once
// Closing an RD account at or before maturity (also on the depositor's
// death) and taking a closing back. A closing writes no transaction: it is
// the account's closing date, amount paid and status, set in one write
// transaction after every check has been answered.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <rd/account_list_window.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

inline constexpr const char* kClDateAhead = "Maturity Date can't be after today";

// Why the account cannot be closed on `closing` ("" when it can): the day
// after today (kClDateAhead), a transaction (not dishonoured) on or after
// the day, a day before the latest extension began, or too few months from
// the opening (36; 12 on the depositor's death).
std::string RDClosingDateRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death);

// What is paid on closing: the scheme's payable amount, the irregular
// balance added and the outstanding withdrawal with its interest taken off.
struct RDClosingValue {
    dao::Currency payable, irregular, withdrawalDue;
    dao::Currency finalAmount() const { return payable + irregular - withdrawalDue; }
};
RDClosingValue RDClosingAmounts(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death);

// Why a closing of `amount` is refused ("" when it is not): the date's
// refusal first; a closing that pays nothing is not recorded.
std::string RDClosingRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death, dao::Currency amount);

// Records the closing (status 3 on or after the maturity date, else 4) in
// one write transaction; throws when the account is already closed or the
// day is after today (RDPostingRefused, kClDateAhead), nothing written.
void CloseRDAccount(dao::Database& db, std::int32_t rdId, dao::Date closing, dao::Currency amount);
// Takes the closing back: the status an account had before (0 without a
// pass date, else 1), no closing date or amount.
void UndoRDClosure(dao::Database& db, std::int32_t rdId);

// "RD Maturity": the accounts, then one account's closing; `Menu(rdId)` opens
// the maturity view's account alone.
class frmRDPrematurity : public RDAccountListWindow {
    Q_OBJECT
public:
    explicit frmRDPrematurity(QWidget* parent = nullptr);

signals:
    void Processover();

protected:
    bool accountShowable(std::int32_t rdId) override;
    void showAccount() override;
    bool okAccount() override;
    void closed() override { emit Processover(); }

private:
    void computeAmount();

    widgets::DateBox* mhdPreMatDate_;
    widgets::RealBox *MhRWdrlDud_, *MhRIrReq_, *mhrPreMatAmt_;
    QCheckBox* chkDeath_;
};

}  // namespace kd::schemes::rd
