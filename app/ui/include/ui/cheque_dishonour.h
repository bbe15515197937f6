#pragma once
// The window of dishonoured cheques every scheme shares: the scheme's
// cheque-paid transactions in a grid, narrowed by subscriber and account
// number, sorted and filtered through the grid's column pop-ups, ticked when
// their cheque came back (or unticked to take the mark back). Ok hands the
// changed marks to the scheme's posting; the scheme lists and posts, the
// window keeps the user's marks across sorts and filters.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <kd/data/cheque_list.h>

#include <dao/dao.h>
#endif

namespace kd::widgets {
class QDBCombo;
}
class QLineEdit;
class QPushButton;

namespace kd::ui {

class EntryGrid;
class GridPopups;
struct GridFilterChoice;

using ChequeListRow = data::ChequeTran;
using ChequeListQuery = data::ChequeQuery;
using ChequeMark = data::DisHonourMark;

struct ChequeDisHonourDesc {
    QString formName;
    QString title;        // at load
    QString titlePrefix;  // before "Ascending Order By ..." and "Filter By ..."
    QString scheme;       // beside "Scheme :"
    QString subscriberName = "QDBSubscriber";
    QString gridName = "SSDBGAcInfo";
    // The account's number column: its key in the grid and its caption.
    std::string idColumn;
    QString idCaption;
    // The scheme's tables the pop-ups' fields name, and the account's
    // subscriber field (the names live in the agency file).
    std::string mainTable;
    std::string tranTable;
    std::string subscriberField;
    std::function<std::vector<ChequeListRow>(const ChequeListQuery&)> list;
    // A long list instead, read as it comes into view: how many rows the
    // query lists, and `n` of them from row `first` in its order (read on
    // from the query's `after` when the window knows the row before, from
    // the place the last row of a page gave).
    std::function<int(const ChequeListQuery&)> count;
    std::function<std::vector<ChequeListRow>(const ChequeListQuery&, int first, int n)> page;
    // Posts the marks and tells the outcome; true when posted.
    std::function<bool(const std::vector<ChequeMark>&)> post;
    // After a posting: close, or stay and show what is stored now.
    bool closeAfterOk = true;
};

class ChequeDisHonourWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChequeDisHonourWindow(ChequeDisHonourDesc desc, QWidget* parent = nullptr);

    // Refills the grid with the current filters; false, the grid unchanged,
    // when the row being edited is refused (its message shown once).
    bool FillChequeGrid();
    EntryGrid* grid() const { return grid_; }
    GridPopups* popups() const { return popups_; }

private:
    void filterLeft();
    void onOk();
    void sortBy(int column, Qt::SortOrder order);
    void columnFilter(const GridFilterChoice& choice);
    void keepMarks();
    void refill();

    ChequeDisHonourDesc desc_;
    widgets::QDBCombo* subscriber_ = nullptr;
    QLineEdit* acntNo_ = nullptr;
    EntryGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    GridPopups* popups_ = nullptr;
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
    // The place of the last row read of a page, by the row after it.
    std::map<int, std::vector<dao::Variant>> places_;
};

}  // namespace kd::ui
