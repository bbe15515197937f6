#pragma once
// Moving an RD account to another post-office branch, changing that move
// and taking it back. The account keeps its row; the branch it came from
// and the day are kept in one Branch_Tran row of scheme 5. Each is one
// write transaction.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <rd/account_list_window.h>
#include <ui/branchmove.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// Why a transfer to `newBranch` (-1: none chosen) on `date` is refused ("" when it is not).
std::string RDTransferRefusal(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date);
// Records (or changes) the transfer; Old_Brch stays the branch before the
// first transfer. Throws for a closed account.
void TransferRDAccount(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date);
// Takes the transfer back: the old branch and the earlier status again, the row removed.
void UndoRDTransfer(dao::Database& db, std::int32_t rdId);

// "RD Branch Transfer": the accounts, then one account's transfer;
// `Menu(rdId)` opens the branch-transfer view's account alone.
class frmRDBrncTransfer : public RDAccountListWindow {
    Q_OBJECT
public:
    explicit frmRDBrncTransfer(QWidget* parent = nullptr);

signals:
    void ProcessOver();

protected:
    bool accountShowable(std::int32_t rdId) override;
    void showView(bool detail) override;
    void showAccount() override;
    void accountOpened() override;
    void closed() override { emit ProcessOver(); }
    // The view's account alone: a closed one leaves the window empty, no list.
    void menuNotOpened() override {}

private:
    ui::BranchMoveFields move_;  // set once the fields are made; the posting reads it
};

}  // namespace kd::schemes::rd
