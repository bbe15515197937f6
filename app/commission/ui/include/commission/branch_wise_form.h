#pragma once
// frmBrncWiseCommDtl, "Branch Wise Commission Detail": the deposits of the
// ticked schemes and receipt states in a period, for one branch or all, a
// line a deposit or summed by month, quarter or year, with the commission
// and incentive of each line; Print sends the commission or the incentive
// bill (1284) to the preview. The rows are rebuilt at every change in a work
// table of the window's own, which goes with the window.

#ifndef Q_MOC_RUN
#include <commission/branch_wise.h>
#endif

#include <ui/rptlayout.h>

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace kd::data {
class WorkTable;
}
namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::commission {

class clsPrBrncWiseComm;

class frmBrncWiseCommDtl : public QWidget {
    Q_OBJECT
public:
    explicit frmBrncWiseCommDtl(QWidget* parent = nullptr);
    ~frmBrncWiseCommDtl() override;

    // The controls as a refresh reads them.
    BranchCommRequest request() const;
    const std::vector<BranchCommLine>& lines() const { return lines_; }
    const std::string& workTable() const;
    ui::EntryGrid* grid() const { return GrdCommSmry_; }
    const std::shared_ptr<clsPrBrncWiseComm>& report() const { return report_; }

    // Rebuilds the rows for the controls; with `fillGrid` also shows them.
    void FillCommSmryGrid(bool fillGrid);
    void print();
    void defineReport();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    QGroupBox* buildPrintOptions();
    QGroupBox* buildStatusBoxes();
    QGroupBox* buildSchemeBoxes();
    QGroupBox* buildDateRange();
    void buildBranchPicker();
    QGroupBox* buildKindChoice();
    void buildGrid();
    void layOutUi(const std::array<QGroupBox*, 4>& choices, QGroupBox* kind);
    QCheckBox* refillBox(const char* name, const char* caption, bool on);
    void showLines();
    void fitGridToColumns();

    std::unique_ptr<data::WorkTable> table_;
    QRadioButton *optYly_, *optQtr_, *optMnth_, *optDtl_, *optComm_, *optIncv_;
    QCheckBox *chkRecv_, *chkNotRecv_;
    QCheckBox *chkSCSS_, *chkKVP_, *chkRD_, *chkPPF_, *chkNSC_, *chkFD_, *chkMIS_;
    widgets::DateBox* mhdFrom_;
    widgets::DateBox* mhdUpto_;
    widgets::QDBCombo* QDBBranch_;
    ui::EntryGrid* GrdCommSmry_;

    std::optional<dao::Date> lastFrom_, lastUpto_;
    std::int32_t lastBranch_ = -1;
    std::vector<BranchCommLine> lines_;
    std::shared_ptr<clsPrBrncWiseComm> report_;
    ui::RptLayoutChoice layout_;
    bool fitted_ = false;
};

// Reports > Branch Wise Commission / Incentive: a new window each time.
frmBrncWiseCommDtl* newBranchWiseCommForm();

}  // namespace kd::commission
