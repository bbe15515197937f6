#pragma once
// The window of dishonoured cheques: the agency's cheque-paid deposits and
// repayments, ticked when their cheque came back (or unticked to take the
// mark back); Ok posts the changed rows in one transaction and closes.

#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

namespace kd::widgets {
class QDBCombo;
}
namespace kd::ui {
class EntryGrid;
class GridPopups;
struct GridFilterChoice;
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
    ui::GridPopups* popups() const { return popups_; }

private:
    void filterLeft();
    void onOk();
    void sortBy(int column, Qt::SortOrder order);
    void columnFilter(const ui::GridFilterChoice& choice);
    void keepMarks();

    widgets::QDBCombo* subscriber_ = nullptr;
    QLineEdit* acntNo_ = nullptr;
    ui::EntryGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ui::GridPopups* popups_ = nullptr;
    long lastSubscriber_ = -1;
    QString lastAcnt_;
    // The pop-ups' order and column condition, refilled through the query.
    std::string orderBy_;
    bool descending_ = false;
    std::string condition_;
    std::vector<dao::Variant> conditionParams_;
    // The user's ticks and dates by transaction, so that a sort or filter
    // does not lose them and Ok posts those of rows filtered out too.
    struct Mark {
        dao::Variant flag;
        dao::Variant date;
    };
    std::map<std::int32_t, Mark> marks_;
};

}  // namespace kd::rd
