#pragma once
// The window of dishonoured cheques: the agency's cheque-paid deposits and
// repayments, ticked when their cheque came back (or unticked to take the
// mark back); Ok posts the changed rows in one transaction and closes.

#include <QWidget>

namespace kd::widgets {
class QDBCombo;
}
namespace kd::ui {
class EntryGrid;
}
class QLineEdit;
class QPushButton;

namespace kd::rd {

class frmRDChequeDisHonour : public QWidget {
    Q_OBJECT
public:
    explicit frmRDChequeDisHonour(QWidget* parent = nullptr);

    // Refills the grid with the current filters.
    void FillChequeGrid();
    ui::EntryGrid* grid() const { return grid_; }

private:
    void filterLeft();
    void onOk();

    widgets::QDBCombo* subscriber_ = nullptr;
    QLineEdit* acntNo_ = nullptr;
    ui::EntryGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    long lastSubscriber_ = -1;
    QString lastAcnt_;
};

}  // namespace kd::rd
