#pragma once
// Moving an RD account to another post-office branch, changing that move
// and taking it back. The account keeps its row; the branch it came from
// and the day are kept in one Branch_Tran row of scheme 5. Each is one
// write transaction.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QWidget>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::rd {

// Why a transfer to `newBranch` (-1: none chosen) on `date` is refused ("" when it is not).
std::string RDTransferRefusal(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date);
// Records (or changes) the transfer; Old_Brch stays the branch before the
// first transfer. Throws for a closed account.
void TransferRDAccount(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date);
// Takes the transfer back: the old branch and the earlier status again, the row removed.
void UndoRDTransfer(dao::Database& db, std::int32_t rdId);

// "RD Branch Transfer": the accounts, then one account's transfer.
class frmRDBrncTransfer : public QWidget {
    Q_OBJECT
public:
    explicit frmRDBrncTransfer(QWidget* parent = nullptr);
    // Single-account mode on `rdId` (the branch-transfer view's opening).
    void Menu(std::int32_t rdId);

signals:
    void ProcessOver();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillGrid();
    void chooseRow();
    void showAccount();
    void ok();
    void undo();

    std::int32_t rdId_ = 0;
    std::int32_t subscriber_ = -1;
    bool closing_ = false;

    widgets::QDBCombo *qdbSubscriber_, *QDBBranch_;
    QTableWidget* ssdbgAcInfo_;
    QWidget* account_;
    QLineEdit *txtAcntNo_, *txtCardNo_, *txtBranch_;
    widgets::DateBox *mhdAcSDate_, *mhdMatDate_, *mhdTDate_;
    widgets::RealBox *mhrAmt_, *mhrMatAmt_;
    QPushButton *cmdZoom_, *cmdOk_, *cmdCancel_, *cmdDelete_;
};

}  // namespace kd::rd
