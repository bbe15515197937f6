#pragma once
// The lot deposit window of one branch and deposit date: a row per account
// posted as the user leaves it (through the window's LotBook and its own
// work table), the deposits ticked into ASLAAS-6 lots within the agency's
// cash limit, lots dissolved, and a deposit taken back. Questions come
// before the write; every write is one transaction of the book.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace kd::ui {
class EntryGrid;
}
namespace kd::shell {
struct FormCall;
}

namespace kd::rd {

class LotBook;
struct LotEntry;

class frmRDDepoWithAslass : public QWidget {
    Q_OBJECT
public:
    explicit frmRDDepoWithAslass(QWidget* parent = nullptr);
    ~frmRDDepoWithAslass() override;

    // Rows by client name first (`byName`), by account number (`byAcnt`) or
    // card number; every deposit dated `depoDate`; accounts of branch `branch`.
    void Menu(bool byName, bool byAcnt, dao::Date depoDate, std::int32_t branch);

    LotBook* book() const { return book_.get(); }
    ui::EntryGrid* depositGrid() const { return GrdDeposit_; }
    ui::EntryGrid* lotGrid() const { return GrdGrp_; }
    // The plain text of "Sum Of  Selected Deposits".
    std::string selectedSum() const;

    // The buttons' work.
    void addRow();
    void deleteDeposit();
    void groupDeposits();
    void ungroupLot();
    void showPostedLots();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    // The deposit grid's rows from the book's deposits in no lot, the lot
    // grid's from its lots; the sum label back to 0.
    void refill();
    void fillLots(const std::vector<LotEntry>& lots);
    std::vector<std::int32_t> otherRowsAccounts(int row) const;
    void recountSum();

    bool byName_ = false;
    bool byAcnt_ = true;
    dao::Date depoDate_;
    std::int32_t branch_ = 0;
    std::unique_ptr<LotBook> book_;
    std::int32_t lastPosted_ = 0;  // the store's Tran_Idno, written into the row once it is stored

    ui::EntryGrid* GrdDeposit_;
    ui::EntryGrid* GrdGrp_;
    QLabel* LblSumSeleDepo_;
    QPushButton *cmdAdd_, *cmdDelete_, *cmdGrp_, *cmdUnGrp_, *cmdGrpShow_, *cmdCancel_;
};

void openLotDepositWindow(const shell::FormCall& call);

}  // namespace kd::rd
