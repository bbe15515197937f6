#pragma once
// frmRDEditDueDate: brings an RD account's next due date to a date the user
// gives, through the deposit posting: a later month posts the instalments of
// the months between (one a month, on their due dates, cash unless the user
// names an instrument); an earlier month removes the deposits that paid from
// that month on. Withdrawal and repayment rows are never touched.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/binder.h>
#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>

class QLineEdit;
namespace kd::widgets {
class DateBox;
}
namespace kd::ui {
class EntryGrid;
}

namespace kd::schemes::rd {

struct RDDepositArgs;

class frmRDEditDueDate : public QDialog {
    Q_OBJECT
public:
    explicit frmRDEditDueDate(QWidget* parent = nullptr);
    ~frmRDEditDueDate() override;

    // Loads account `rdId` and shows the dialog (not modal). An account that
    // is missing or not running is refused with its message and the dialog
    // closes.
    void Menu(std::int32_t rdId);

signals:
    void ProcessOver();

private:
    bool load();
    void setUpAddedGrid();
    void newDueDateLeft();
    bool listAdd(dao::Date newDue);
    bool listDelete(dao::Date newDue);
    bool addedRowsComplete();
    RDDepositArgs addedMonth(int row) const;
    void cmdOk();

    std::int32_t rdId_ = 0;
    dao::Date listed_;
    dao::Date passDate_, matDate_, dueDate_;
    std::int64_t deno_ = 0;
    bool dateRefused_ = false;  // the date in the box was refused and not typed over since

    ui::FormFields fields_;
    ui::Binder* binder_ = nullptr;  // the account's columns shown
    QLineEdit* txtIndv_;
    widgets::DateBox* mhdNewDueDate_;
    ui::EntryGrid *added_, *removed_;  // the instalments the move adds, the deposits it removes
};

}  // namespace kd::schemes::rd
