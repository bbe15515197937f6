#pragma once
// Closing an RD account at or before maturity (also on the depositor's
// death) and taking a closing back. A closing writes no transaction: it is
// the account's closing date, amount paid and status, set in one write
// transaction after every check has been answered.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::rd {

// Why the account cannot be closed on `closing` ("" when it can): a
// transaction (not dishonoured) on or after the day, a day before the
// latest extension began, or too few months from the opening (36; 12 on
// the depositor's death).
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
// one write transaction; throws when the account is already closed.
void CloseRDAccount(dao::Database& db, std::int32_t rdId, dao::Date closing, dao::Currency amount);
// Takes the closing back: the status an account had before (0 without a
// pass date, else 1), no closing date or amount.
void UndoRDClosure(dao::Database& db, std::int32_t rdId);

// "RD Maturity": the accounts, then one account's closing.
class frmRDPrematurity : public QWidget {
    Q_OBJECT
public:
    explicit frmRDPrematurity(QWidget* parent = nullptr);
    // Single-account mode on `rdId` (the maturity-detail view's opening).
    void Menu(std::int32_t rdId);

signals:
    void Processover();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillGrid();
    void chooseRow();
    void showAccount();
    void computeAmount();
    void ok();
    void undo();
    void finish();

    std::int32_t rdId_ = 0;
    std::int32_t subscriber_ = -1;
    std::int32_t shownSubscriber_ = -1;
    std::string filterAcntNo_;
    bool single_ = false;
    bool closing_ = false;

    widgets::QDBCombo* qdbSubscriber_;
    QLineEdit* txtFilterAcntNo_;
    QTableWidget* ssdbgAcInfo_;
    QWidget* account_;
    QLineEdit *txtAcNo_, *txtCardNo_, *txtCntDepo_;
    widgets::DateBox *mhdAcSDate_, *mhdMatDate_, *mhdPreMatDate_;
    widgets::RealBox *mhrAmt_, *mhrMatAmt_, *MhRWdrlDud_, *MhRIrReq_, *mhrPreMatAmt_;
    QCheckBox* chkDeath_;
    QPushButton *cmdOk_, *cmdDelete_, *cmdZoom_, *cmdCancel_;
};

}  // namespace kd::rd
