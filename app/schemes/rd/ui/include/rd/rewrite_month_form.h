#pragma once
// The dialog of a month holding duplicate deposits: every deposit of the
// account for reference, the month's listed ones with the one to keep
// ticked; Ok takes the others back (one transaction), "Decide Later"
// leaves the month as it is.

#ifndef Q_MOC_RUN
#include <rd/rewrite_month.h>
#include <ui/formdesc.h>
#endif

#include <QDialog>

#include <cstdint>

namespace kd::schemes::rd {

class frmRDRewriting : public QDialog {
    Q_OBJECT
public:
    explicit frmRDRewriting(QWidget* parent = nullptr);

    // Loads the month and shows the dialog modally; returns when it is closed.
    void Menu(std::int32_t rdId, int month, int year);

    ui::EntryGrid* monthGrid() const { return month_; }
    ui::EntryGrid* allGrid() const { return all_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void onOk();

    std::int32_t rdId_ = 0;
    int monthNo_ = 0;
    int year_ = 0;
    ui::FormFields fields_;
    ui::EntryGrid* all_ = nullptr;
    ui::EntryGrid* month_ = nullptr;
    bool leaving_ = false;  // Ok or Decide Later: no question on the way out
};

}  // namespace kd::schemes::rd
