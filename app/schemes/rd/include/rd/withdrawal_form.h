#pragma once
// The one withdrawal an RD account may take against its deposits: how much
// may be withdrawn on a day, its posting (a type-2 row and the account's
// withdrawal fields, in one write transaction), its correction and its
// removal while nothing has been repaid; and the window that does these.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QWidget>

#include <cstdint>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::rd {

// Half of `base` in whole rupees, a half rupee going to the even one.
dao::Currency RDHalfWithdrawal(dao::Currency base);

// Deposits and repayments (not dishonoured) before `day` less the
// withdrawals before it.
dao::Currency RDWithdrawalBase(dao::Database& db, std::int32_t rdId, dao::Date day);

// What may be withdrawn on `day`: half the base, or 0 when deposits lie
// before the day and either fewer than 12 calendar months have run from
// `passDate` or they come to fewer than 12 instalments of `deno`.
dao::Currency RDWithdrawalPossible(dao::Database& db, std::int32_t rdId, dao::Date passDate, std::int64_t deno,
                                   dao::Date day);

// A withdrawal with no repayment (not dishonoured) after it may be removed.
bool RDWithdrawalRemovable(dao::Database& db, std::int32_t rdId);

// Why a withdrawal of `amount` on `date` is refused ("" when it is not):
// the date outside the term, the amount 0, above `possible`, or below what
// has been repaid of the withdrawal it corrects.
std::string RDWithdrawalRefusal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount,
                                dao::Currency possible);

// Posts (or corrects) the withdrawal in one write transaction. A correction
// replaces the earlier row and keeps what was repaid of it off `Wdrl_Bal`.
void PostRDWithdrawal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount);
// Takes the withdrawal back in one write transaction.
void RemoveRDWithdrawal(dao::Database& db, std::int32_t rdId);

// "RD Withdrawal": the eligible accounts, then one account's withdrawal.
class frmRDWithdrawl : public QWidget {
    Q_OBJECT
public:
    explicit frmRDWithdrawl(QWidget* parent = nullptr);
    // One-account mode on `rdId` (the withdrawal view's opening).
    void Menu(std::int32_t rdId);

    std::int32_t account() const { return rdId_; }
    bool inDetail() const { return detail_; }

signals:
    void ProcessOver();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillAccountList();
    void chooseRow();
    void chooseAccount();
    void loadAccount();
    void dateLeft();
    void ok();
    void removeWithdrawal();
    void backToList();
    void showDetail(bool detail);

    std::int32_t rdId_ = 0;
    std::int32_t subscriber_ = -1;
    std::int32_t shownSubscriber_ = -1;
    std::string filterAcntNo_;
    bool oneAccount_ = false;
    bool detail_ = false;
    dao::Date passDate_, matDate_;
    std::int64_t deno_ = 0;
    bool closing_ = false;

    widgets::QDBCombo* qdbSubscriber_;
    QLineEdit* txtFilterAcntNo_;
    QTableWidget* SSDBGAcInfo_;
    QGroupBox *Frame1_, *Frame2_;
    QLineEdit *txtAcntNo_, *txtCardNo_;
    widgets::DateBox *MhDAcSDate_, *MhDMatDate_, *mhdWDate_;
    widgets::RealBox *MhRAmt_, *MhRMatAmt_, *mhrWdrlPoss_, *mhrWTaken_;
    QPushButton *cmdZoom_, *CmdBack_, *cmdOk_, *cmdDelete_, *cmdCancel_;
};

}  // namespace kd::rd
