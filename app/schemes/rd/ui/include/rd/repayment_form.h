#pragma once
// frmRDWithDrawalInst: the repayment of an RD account's withdrawal and the
// interest on it. Three ways in: from its own list of accounts with a
// withdrawal balance (posts a new repayment), on an existing repayment or
// interest row (changes or removes it), and during a deposit, when it posts
// nothing and hands its answers back to clsRDDeposit.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <rd/deposit.h>
#endif

#include <rd/form_parts.h>

#include <ui/binder.h>
#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>
#include <string>


namespace kd::schemes::rd {

class frmRDWithDrawalInst : public QDialog {
    Q_OBJECT
public:
    explicit frmRDWithDrawalInst(QWidget* parent = nullptr);
    ~frmRDWithDrawalInst() override;

    // On the repayment or interest row `tranId` of account `rdId`, modally.
    void Menu(std::int32_t tranId, std::int32_t rdId, dao::Date onDate);
    // During a deposit on `onDate`, modally: true and the answers of the last
    // accepted Ok; false (answers left zero) when none was accepted.
    bool Menu1(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers);

signals:
    void ProcessOver();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    enum class Mode { List, Change, Deposit };

    void fillList();
    void cmdZoom();
    void cmdBack();
    void cmdOk();
    void cmdDelete();
    void showAccount();
    void showPanel(bool panel);
    bool statusAllows();
    void currentDateLeft();
    void instalmentLeft();
    void interestLeft();
    void modeLeft();
    void bankChosen();
    void bankNameLeft();
    void updateTotal();
    void endWithoutQuestion();
    bool checkOk();

    Mode mode_ = Mode::List;
    std::int32_t rdId_ = 0;
    std::int32_t tranId_ = 0;
    std::int32_t filter_ = -1;
    std::int32_t bankSno_ = -1;
    int storedType_ = 0;
    dao::Currency stored_;  // the row's amount as stored (change mode)
    dao::Date startDate_;
    dao::Date wdrlDate_, matDate_;
    bool accepted_ = false;
    bool closing_ = false;
    RDRepaymentAnswers answers_;

    widgets::QDBCombo *qdbSubscriber_, *qdbDeposit_, *qdbBankCode_;
    QLineEdit* txtFilterAcntNo_;
    QTableWidget* ssdbgAcInfo_;
    ui::FormFields fields_;
    ui::Binder* account_ = nullptr;  // the account's columns shown
    ui::Binder* row_ = nullptr;      // the changed row's date and instrument
    QGroupBox *fraRepay_, *fraPayMode_;
    QLineEdit *txtBankName_, *txtChequeNo_;
    widgets::DateBox *mhdIntCalUpto_, *MhDateCurrent_, *txtChequeDate_;
    widgets::RealBox *mhrBalAmt_, *MhrIntBal_, *mhrInstallments_,
        *mhrIntAmount_, *MhrTotDepAmt_;
    widgets::IntBox *mhiTNOInst_, *mhiWInstCounter_;
    QLabel *lblChequeNo_, *lblChequeDate_;
    QPushButton *cmdZoom_, *cmdBack_, *cmdOk_, *cmdDelete_, *cmdCancel_;
};

// The window as the repayment question of clsRDDeposit::WdrlRepay: modal
// over the main window (Menu1).
class RDRepaymentWindow final : public RDRepaymentDialog {
public:
    bool ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers) override;
};

}  // namespace kd::schemes::rd
