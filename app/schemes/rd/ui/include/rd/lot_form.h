#pragma once
// The lot deposit window of one branch and deposit date: a row per account
// posted as the user leaves it (through the window's LotBook and its own
// work table), the deposits ticked into ASLAAS-6 lots within the agency's
// cash limit, lots dissolved, and a deposit taken back. Questions come
// before the write; every write is one transaction of the book.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#include <rd/rpt_aslaas6.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kd::ui {
class EntryGrid;
struct RowVerdict;
}
namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}
namespace kd::widgets {
class QDBCombo;
}

namespace kd::schemes::rd {

namespace lotrows {
struct LotGridRow;
}
class LotBook;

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

    bool byAcnt() const { return byAcnt_; }
    std::int32_t branch() const { return branch_; }
    // The advance cheques offered for the current row when it has several.
    ui::EntryGrid* chequeGrid() const { return SSDBGAdvChq_; }
    QCheckBox* allChequesBox() const { return chkDeposit_; }
    bool chequesShown() const;

    // The buttons' work.
    void addRow();
    void deleteDeposit();
    void groupDeposits();
    void ungroupLot();
    void showPostedLots();
    // The ticked lots on the ASLAAS-6 schedule (report 1162), through the
    // installed report engine; the layout is looked up (or chosen) once per window.
    void printLots();

private:
    void buildUi();
    void buildDepositColumns();
    void buildDepositGrid();
    void buildLotGrids();
    void buildChequeList();
    void connectButtons();
    // The deposit grid's check of a row being left (its figures worked out)
    // and the posting of the row it accepted.
    ui::RowVerdict checkDepositRow(int row, dao::RowValues& v);
    void storeDeposit(const dao::RowValues& v);
    std::int32_t rowAccountNamed(int row, const lotrows::LotGridRow& g, std::string& refusal) const;
    // A row takes an account: its figures, its advance cheques and its
    // standing instruction.
    void loadAccount(lotrows::LotGridRow& g, std::int32_t rdId) const;
    // Months, gap or a saved row's own figures worked out again.
    void recomputeRow(lotrows::LotGridRow& g) const;
    // The most months the row's deposit may pay: those left before maturity.
    int rowMonthsLeft(const lotrows::LotGridRow& g) const;
    // None: the cell changes nothing else; Cells: the columns the row's
    // record changed; WholeRow: the row starts afresh.
    enum class CellEffect { None, Cells, WholeRow };
    CellEffect cellConsequences(int row, const std::string& name, lotrows::LotGridRow& g);
    void onCellEdited(int row, int column);
    void onCurrentRowChanged(int row);
    void onChequeTicked();
    void fillAccountCombo(widgets::QDBCombo* c, bool card) const;
    std::set<std::int32_t> offeredAccounts() const;
    // The deposit grid's rows from the book's deposits in no lot, the lot
    // grid's from its lots; the sum label back to 0.
    void refill();
    std::vector<std::int32_t> otherRowsAccounts(int row) const;
    void recountSum();

    bool byName_ = false;
    bool byAcnt_ = true;
    dao::Date depoDate_;
    std::int32_t branch_ = 0;
    std::unique_ptr<LotBook> book_;
    std::int32_t lastPosted_ = 0;  // the store's Tran_Idno, written into the row once it is stored
    int chequeRow_ = -1;           // the deposit row the cheque list belongs to
    AslaasLayout layout_{.report = kAslaasReport, .keepFirst = true};  // found or chosen once per window
    bool loading_ = false;

    ui::FormFields fields_;
    ui::EntryGrid* GrdDeposit_ = nullptr;
    ui::EntryGrid* GrdGrp_ = nullptr;
    ui::EntryGrid* GrdGrpDtl_ = nullptr;
    QFrame* fraAdvChq_ = nullptr;
    ui::EntryGrid* SSDBGAdvChq_ = nullptr;
    QCheckBox* chkDeposit_ = nullptr;
    QLabel* LblSumSeleDepo_ = nullptr;
    QPushButton* cmdGrpShow_ = nullptr;
};

void openLotDepositWindow(const shell::FormCall& call);

}  // namespace kd::schemes::rd
