#pragma once
// The post office's holidays as the agent maintains them: weekly rules and
// festivals typed into grids, saved through masters/holidays.h (one
// transaction each: an add appends, an edit replaces everything stored).
//
// Two layouts: the add layout (two empty grids, an effective date range for
// the weekly rules and a festival year) when nothing is stored yet or after
// Add; otherwise the edit layout listing every stored rule and festival.
// OK saves when something changed and closes; Cancel closes. Ctrl+Delete
// takes the current row out of a grid (an edit save then drops its rule).

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <QWidget>

class QCalendarWidget;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace kd::widgets {
class DateBox;
class IntBox;
}  // namespace kd::widgets

namespace kd::ui {
class EntryGrid;
}

namespace kd::masters {

class frmHolidayPO : public QWidget {
    Q_OBJECT
public:
    // On the open scheme file (gdbPos) unless another is given.
    explicit frmHolidayPO(QWidget* parent = nullptr);
    explicit frmHolidayPO(dao::Database db, QWidget* parent = nullptr);
    ~frmHolidayPO() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    enum Mode { AddLayout = 1, EditLayout = 2 };

    void build();
    void buildHolidayInputs();
    void layOutHolidayTabs();
    void connectHolidayControls();
    void FillDayLists();
    void showAddLayout();
    void showEditLayout();
    void FillEditGrids();
    void cmdAdd();
    void cmdOk();
    bool commitGrids();
    bool ValidHolidays();
    void SaveHolidays();
    // Puts a calendar's date into the Date cell of its grid's current row.
    void calendarPicked(QCalendarWidget* calendar, ui::EntryGrid* grid, bool byKey);
    void openCalendar(ui::EntryGrid* grid);
    void keepNewRow(ui::EntryGrid* grid);
    void removeCurrentRow(ui::EntryGrid* grid);
    bool missingValues(ui::EntryGrid* grid);
    void focusGrid(ui::EntryGrid* grid);
    ui::EntryGrid* gridOf(QObject* o) const;
    void showTab(int tab);

    dao::Database db_;
    int mode_ = AddLayout;
    bool changed_ = false;
    bool fitted_ = false;

    QTabWidget* tabHldy_;
    QGroupBox* framDateRange_;
    QGroupBox* framHldYear_;
    widgets::DateBox* mhEffDtFrom_;
    widgets::DateBox* mhEffDtTo_;
    widgets::IntBox* mhFestYear_;
    ui::EntryGrid* GrdDowHldyAdd_;
    ui::EntryGrid* GrdDowHldyEdit_;
    ui::EntryGrid* GrdFestHldyAdd_;
    ui::EntryGrid* GrdFestHldyEdit_;
    QGroupBox* boxDowAdd_;
    QGroupBox* boxDowEdit_;
    QGroupBox* boxFestAdd_;
    QGroupBox* boxFestEdit_;
    QCalendarWidget* Calendar1_;
    QCalendarWidget* Calendar2_;
    QPushButton* cmdAdd_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

}  // namespace kd::masters
