#pragma once
// frmDlyRDDeposit: the regular deposits of one due date. The dues that have
// fallen due up to the date are created first, then that date's dues are
// listed, received ones ticked. A line the user leaves is checked and stored
// into the window's own copy of the list; Ok posts the lines that differ
// from their transactions in one write transaction (taking back a received
// due is asked first). A refusal posts nothing and keeps the input.

#include <dailyrd/regular_deposits.h>

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {
class EntryGrid;
struct RowVerdict;
}  // namespace kd::ui

namespace kd::schemes::dailyrd {

inline constexpr const char* kDlyRDDepositForm = "frmDlyRDDeposit";

class frmDlyRDDeposit : public QWidget {
    Q_OBJECT
public:
    explicit frmDlyRDDeposit(QWidget* parent = nullptr);
    ~frmDlyRDDeposit() override;

    // A day at a large agency has tens of thousands of lines: the grid reads
    // them as they come into view, this many at a time.
    static constexpr int kShownPage = 40;

    ui::EntryGrid* grid() const { return GrdDeposit_; }
    const DlyRDDepositList& list() const { return *list_; }
    bool changed() const { return bChanged_; }

    // Ok: true when something was posted.
    bool deposit();
    void selectAll();
    void deselectAll();
    void sortList(bool descending);
    // The due box left: a new date's dues.
    void dateChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    DlyRDDepoFilter filter() const;
    void fillGrid();
    void showTotal();
    void showTotal(dao::Currency total);
    bool postDeposits();
    // Edits not posted: lines changed in the grid, or stored but not as posted.
    bool pendingChanges() const;
    // The rows first..first+n-1 of the list under the filter, as the grid shows them.
    std::vector<dao::RowValues> shownRows(const DlyRDDepoFilter& f, int first, int n) const;
    void fillReceipt(int row, bool ticked);
    // Select All (ticked) or Deselect All: the lines stored at once.
    void sweep(bool ticked);
    ui::RowVerdict checkRow(dao::RowValues& values) const;
    void storeRow(const dao::RowValues& values);
    void cancel();

    std::unique_ptr<DlyRDDepositList> list_;
    std::vector<DlyRDDepoKey> order_;
    bool descending_ = false;
    bool bChanged_ = false;
    bool bRowsStored_ = false;
    bool closing_ = false;
    // Lines stored since the total was last shown.
    bool totalStale_ = false;
    // The day the list holds; none: every day.
    std::optional<dao::Date> listedDay_;

    ui::FormFields fields_;
    widgets::DateBox* mhdDepoDate_ = nullptr;
    widgets::QDBCombo *qdbFamily_ = nullptr, *qdbSubscriber_ = nullptr;
    ui::EntryGrid* GrdDeposit_ = nullptr;
    QLineEdit* mhrTotDepo_ = nullptr;
};

}  // namespace kd::schemes::dailyrd
