#pragma once
// "Select chart from the current set of charts": the charts sharing a chart
// id, copies made of them, and the one the user chose.

#ifndef Q_MOC_RUN
#include <charts/definition.h>

#include <dao/dao.h>
#include <ui/browseview.h>
#endif

#include <QDialog>

#include <optional>
#include <vector>

class QPushButton;
class QShowEvent;

namespace kd::charts {

// The set's list: row number, name, user copy, sub-id, user id.
ui::BrowseDesc chartSetBrowse(dao::Database* db, std::int16_t chartId);

class frmSelChart : public QDialog {
    Q_OBJECT
public:
    // Lists the set of `current`'s chart id and selects `current`'s row.
    frmSelChart(dao::Database db, const ChartKey& current, QWidget* owner = nullptr);

    // The chart chosen with OK; nullopt after Cancel or when the chosen
    // chart is gone meanwhile.
    const std::optional<ChartKey>& result() const { return result_; }
    // Copies made in the dialog (kept or given up when it closes).
    const std::vector<ChartKey>& copies() const { return copies_; }

    ui::BrowseGrid* grdChrts() const { return grid_; }
    ui::BrowseModel* model() const { return model_; }
    QPushButton* cmdCretCpy() const { return cmdCopy_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void createCopy();
    void choose();
    void selectKey(const ChartKey& key);
    void fitColumns();
    std::optional<ChartKey> rowKey(int row) const;

    dao::Database db_;
    ChartKey current_;
    std::optional<ChartKey> result_;
    std::vector<ChartKey> copies_;
    bool okPressed_ = false;
    bool fitted_ = false;
    ui::BrowseModel* model_;
    ui::BrowseGrid* grid_;
    QPushButton* cmdCopy_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

// Shows the dialog modally over `owner`; the chart chosen, or nullopt.
std::optional<ChartKey> selectChartOfSet(dao::Database db, const ChartKey& current, QWidget* owner);

}  // namespace kd::charts
