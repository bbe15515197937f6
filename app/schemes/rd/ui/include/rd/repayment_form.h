#pragma once
// frmRDWithDrawalInst: the repayment of an RD account's withdrawal and the
// interest on it. Three ways in: from its own list of accounts with a
// withdrawal balance (posts a new repayment), on an existing repayment or
// interest row (changes or removes it), and during a deposit, when it posts
// nothing and hands its answers back to clsRDDeposit. The last two run
// modally over the window that opens them.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <masters/account_parts.h>
#include <rd/deposit.h>
#endif

#include <kd/data/rules_codes.h>
#include <ui/accountwindow.h>
#include <ui/binder.h>

#include <cstdint>
#include <string>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::rd {

class frmRDWithDrawalInst : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::RD> {
    Q_OBJECT
public:
    explicit frmRDWithDrawalInst(QWidget* parent = nullptr);
    ~frmRDWithDrawalInst() override;

    // On the repayment or interest row `tranId` of account `rdId`, modally.
    void Menu(std::int32_t tranId, std::int32_t rdId, dao::Date onDate);
    // During a deposit on `onDate`, modally: true and the answers of the last
    // accepted Ok; false (answers left zero) when none was accepted.
    bool Menu1(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers);

protected:
    bool accountShowable(std::int32_t rdId) override;
    void showAccount() override;
    bool okAccount() override;
    bool deleteAccount() override;
    void showView(bool detail) override;
    void menuNotOpened() override;
    bool cancelAsks() const override { return false; }  // the close asks
    void closed() override;
    void closeEvent(QCloseEvent* e) override;

private:
    enum class Mode { List, Change, Deposit };

    void takeControls();
    void connectChecks();
    void runOn(Mode mode, std::int32_t tranId, std::int32_t rdId, dao::Date onDate);
    void showStoredRow(const RDAccount& acc);
    void showNewRepayment(const RDAccount& acc);
    void showInterest(dao::Currency balance, dao::Date upTo);
    void currentDateLeft();
    void instalmentLeft();
    void interestLeft();
    void instrumentDated();
    void updateTotal();
    bool checkOk();
    RDRepaymentAnswers answersTyped() const;
    bool postTyped(const RDRepaymentAnswers& a);
    void moveOnAfter(const RDRepaymentAnswers& a);

    Mode mode_ = Mode::List;
    std::int32_t tranId_ = 0;
    int storedType_ = 0;
    dao::Currency stored_;  // the row's amount as stored (change mode)
    dao::Date wdrlDate_, matDate_;
    bool accepted_ = false;
    bool closing_ = false;  // closing on purpose: nothing to ask
    RDRepaymentAnswers answers_;

    ui::Binder* row_ = nullptr;      // the changed row's date and instrument
    masters::DepositInstrument instrument_;  // the payment mode, its instrument and bank
    masters::DepositInstrument::Controls pay_;
    widgets::QDBCombo* qdbDeposit_;
    widgets::DateBox *mhdIntCalUpto_, *MhDateCurrent_;
    widgets::RealBox *mhrBalAmt_, *MhrIntBal_, *mhrInstallments_, *mhrIntAmount_, *MhrTotDepAmt_;
    widgets::IntBox *mhiTNOInst_, *mhiWInstCounter_;
};

// The window as the repayment question of clsRDDeposit::WdrlRepay: modal
// over the main window (Menu1).
class RDRepaymentWindow final : public RDRepaymentDialog {
public:
    bool ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers) override;
};

}  // namespace kd::schemes::rd
