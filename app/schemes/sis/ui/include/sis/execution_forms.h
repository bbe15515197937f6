#pragma once
// Executing standing instructions: the selection window (date, period,
// schemes, actions, individuals) and the window listing what falls due,
// whose OK executes the ticked rows.

#include <schemes/sis_due_list.h>

#include <ui/formdesc.h>

#include <QWidget>

class QPushButton;

namespace kd::ui {
class EntryGrid;
}

namespace kd::schemes::sis {

class frmSISExeFilter : public QWidget {
    Q_OBJECT
public:
    explicit frmSISExeFilter(QWidget* parent = nullptr);
    // The selection as the boxes stand.
    SISExeSelection selection() const;

private:
    void onOk();
    ui::FormFields fields_;
};

class frmSISExe : public QWidget {
    Q_OBJECT
public:
    // The selection is fixed for the window's life.
    explicit frmSISExe(const SISExeSelection& selection, QWidget* parent = nullptr);
    ui::EntryGrid* grid() const { return grdSISMast_; }
    const std::vector<SISDueRow>& rows() const { return rows_; }
    void LoadDueInstructions();

private:
    void onOk();
    const SISExeSelection sel_;
    std::vector<SISDueRow> rows_;
    ui::FormFields fields_;
    ui::EntryGrid* grdSISMast_ = nullptr;
};

QWidget* newSISExeFilter(QWidget* parent = nullptr);

}  // namespace kd::schemes::sis
