#pragma once
// The window of collection dues: deposits with part of their money still to
// be collected, in a date range and filters; the user ticks what came in
// (and how much) and Ok lowers those dues in one transaction.

#include <rd/collection_due.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>

#include <QWidget>

#include <utility>
#include <vector>

namespace kd::ui {
class EntryGrid;
}

namespace kd::schemes::rd {

class frmRDCollectionDue : public QWidget {
    Q_OBJECT
public:
    explicit frmRDCollectionDue(QWidget* parent = nullptr);

    void FillGrid();
    ui::EntryGrid* grid() const { return grid_; }

private:
    RDCollectionDueFilter currentFilter() const;
    void sortBy(bool descending);
    void tickAll(bool ticked);
    void rowChanged(int row);
    void onOk();

    ui::FormFields fields_;
    ui::EntryGrid* grid_ = nullptr;
    ui::LeftFilters left_;  // the filters the list was last read with
    std::vector<int> sortColumns_;
    bool descending_ = false;
    bool applying_ = false;  // a cell rule is writing the row
    std::vector<std::pair<bool, dao::Currency>> shown_;  // each row's tick and amount as the rules left them
};

}  // namespace kd::schemes::rd
