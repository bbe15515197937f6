#pragma once
// The relationship master window: a new relationship number, its definition
// date and effective period, and one grid row per account (MIS paying in,
// RD taking out, one SB or SELF balancing the two). In a row the user gives
// the type, picks the individual (by serial: namesakes stay apart) and, when
// he has several running accounts of the scheme, the account; one account
// fills the row at once. Completed rows are held by this window alone, each
// under a key of its own; the first SB row (else SELF) takes the others'
// difference again after each row; the amounts of a SELF row already in
// may be typed, the SB row (when there is one) taking up the difference.
// OK saves them through SaveSISMaster in one write transaction once the
// totals balance and the number is new. A failed save is reported and the
// window stays open.

#include <schemes/sis_accounts.h>
#include <schemes/sis_master.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>

#include <dao/rowmap.h>
#include <dao/rowvalues.h>

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}

namespace kd::schemes::sis {

// A completed grid row: the account as saved, and what the grid shows of it.
struct SISMasterEntry {
    SISWorkRow row;
    std::string individualName;
    std::string branchName;
    std::string maturity;  // maturity month as shown
};

// A grid row read by its cells: the type as typed, the entry as the row
// holds it, and its work row's key (-1 while it is being filled). Amounts
// are shown with grouping commas; no branch or client shows as -1 or Null.
struct SISGridRow {
    std::string typeName;
    SISMasterEntry entry;
    int key = -1;

    static const dao::RowMap<SISGridRow>& rowMap();
    // What picking an account fills in.
    static const dao::RowMap<SISGridRow>& accountCells();
    // The account cells and the client: what a new type clears.
    static const dao::RowMap<SISGridRow>& clientAndAccountCells();
    static const dao::RowMap<SISGridRow>& amountCells();
    static const dao::RowMap<SISGridRow>& keyCell();

    static SISGridRow of(const dao::RowValues& values);
    // The cells of `cells` into `values`; the others stay.
    void putInto(dao::RowValues& values, const dao::RowMap<SISGridRow>& cells) const;
};

class frmSISMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmSISMaster(QWidget* parent = nullptr);
    ~frmSISMaster() override;

    // Takes in a completed row (the row being filled, or a new one) and
    // returns its key; the totals follow.
    int SaveGridRow(const SISMasterEntry& entry);
    const std::vector<std::pair<int, SISMasterEntry>>& workRows() const { return work_; }
    dao::Currency totalReceived() const;
    dao::Currency totalDeposited() const;

    void AddGridRow(bool misRow);
    bool RelationshipNoExists();
    std::int32_t NextRelationshipNo() const;

signals:
    void ProcessOver(int nAction, int lMastCode, bool bModifiedEver);

private:
    void build();
    void FillGridFromWork();
    void RefreshTotals(const dao::RowValues* pending = nullptr);
    void cmdDeleteClick();
    void cmdOKClick();
    std::optional<std::int32_t> typedNumber() const;
    // The grid: an individual's accounts into a row, and the row into the work rows.
    ui::RowVerdict checkCell(int row, int column, dao::RowValues& values);
    ui::RowVerdict checkRow(int row, dao::RowValues& values);
    void fillAccountList(widgets::QDBCombo* c) const;
    void fillFromAccount(int row, dao::RowValues& values, const SISAccountChoice& account);
    bool hasSBRow(int except) const;
    // The amount cells open only on a SELF row already taken in.
    bool amountLocked(int row, int column) const;
    void selfAmountTyped(dao::RowValues& values, bool received, dao::Currency typed);
    void BalanceRelationship(int exceptSlot);
    std::string latestMaturity(std::uint8_t type) const;

    ui::FormFields fields_;
    QLineEdit* txtSISNo_ = nullptr;
    widgets::DateBox* mhdMachineDate_ = nullptr;
    widgets::DateBox* mhdEffectiveDateFrom_ = nullptr;
    widgets::DateBox* mhdEffectiveDateUpto_ = nullptr;
    ui::EntryGrid* grid_ = nullptr;
    QLabel* lblTotalAmountReceived_ = nullptr;
    QLabel* lblTotalAmountDeposited_ = nullptr;
    QPushButton* cmdAddNewRow_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

    std::vector<std::pair<int, SISMasterEntry>> work_;  // in entry order, by key
    int nextKey_ = 1;
    bool emptyRowWaiting_ = false;  // an added row not yet filled
    bool emptyRowIsMis_ = false;
    bool bRowAccepted_ = true;
};

QWidget* newSISMasterForm();

}  // namespace kd::schemes::sis
