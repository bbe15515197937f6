#pragma once
// Incentive Maintenance: the incentive summary rebuilt into work tables of
// the window's own when a view first needs it (the challan it opens on and
// the detailed list read what they show from the deposits, a screenful at a
// time; a print stages the deposits it reads), shown as the deposits (Detailed), per
// scheme and year (Yearly), per quarter with its receipt (Quarterly) or per
// month for the challan (Challan), with the view's totals. A quarter ticked
// "Received" proposes its receipt and is stored when its row is left (or the
// grid loses the focus); unticked and left, its receipt goes. The tables go
// with the window; the receipts (Incv_Recv) stay.

#include <commission/incentive_receipt.h>
#include <commission/incentive_summary.h>

#include <ui/rptlayout.h>

#include <quillon/rpt_ids.h>

#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kd::data {
class WorkTable;
}
namespace kd::widgets {
class DateBox;
}
namespace kd::ui {
class EntryGrid;
}

namespace kd::commission {

class frmIncvSmry : public QWidget {
    Q_OBJECT
public:
    explicit frmIncvSmry(QWidget* parent = nullptr);
    ~frmIncvSmry() override;

    IncvMode mode() const { return mode_; }
    const IncvTotals& totals() const { return totals_; }
    // The report the view prints and its name, as the last refresh set them.
    std::int16_t reportId() const { return reportId_; }
    const std::string& reportName() const { return reportName_; }
    // The work tables' names; "" until the summary (the staging rows: a print
    // reading them) is first asked for.
    const IncvTables& tables() const { return tables_; }
    // The work tables made and the summary built: the quarterly and yearly views, the
    // challan's quarter and the reports read it; built the first time asked for.
    const IncvTables& summarisedTables();
    // The tables with every deposit staged; staged the first time they are
    // asked for.
    const IncvTables& stagedTables();
    // The tables with the deposits a print of the choice reads staged, and
    // only those (staged again at each print, unless every one already is).
    const IncvTables& stagedForPrint(const IncvChoice& c);

    // Rebuilds the view of the current mode, its totals and its summary.
    void FillIncvGrids();
    // The next receipt id; only inside the write transaction of the receipt.
    std::int32_t GetNewIncvId();
    ui::EntryGrid* quarterlyGrid() const { return GrdIncvSmry_; }

private:
    void buildUi();
    QGroupBox* buildModeChoice();
    void buildChallanChoice();
    QGroupBox* buildSchemeChoice();
    void buildReceiptChoice();
    void buildPeriodInputs();
    void buildChallanGrids();
    void buildQuarterGrid();
    void buildTotalGrids();
    void layOutUi(QGroupBox* modes, QGroupBox* schemes);
    void setMode(IncvMode mode);
    IncvChoice choice() const;
    void BuildIncvFilter(IncvFilter& filter);
    void fillQuarterly(const IncvFilter& f);
    void fillYearly(const IncvFilter& f);
    void fillDetailed();
    void fillChallan();
    void fillTotals();
    void challanOptionClicked(int option);
    // Receipt entry on the quarterly grid.
    void receivedTicked(int row);
    IncvReceiptEdit editOf(int row, const dao::RowValues& v) const;
    // The quarterly row being changed is stored first; false when refused.
    bool settleReceipt();
    void print();
    void printSetup();
    void defineReport();
    ui::RptLayoutChoice& layout();

    // The staging rows' table, made the first time a print reads them.
    void makeStaging();

    std::unique_ptr<data::WorkTable> staging_, summary_;
    IncvTables tables_;
    bool summarised_ = false, staged_ = false;
    IncvMode mode_ = IncvMode::Challan;
    bool settling_ = false;
    int challanOption_ = 0;
    int challanQuarter_ = 0;
    IncvTotals totals_;
    std::int16_t reportId_ = 1262;
    std::string reportName_;
    // Per report: the layout found or chosen holds for that report's later prints.
    std::map<std::int16_t, ui::RptLayoutChoice> layouts_;
    quillon::clsRptPrintParams params_;

    std::array<QRadioButton*, 4> OptDuration_{};
    std::array<QRadioButton*, 4> ChlnType_{};
    std::array<QCheckBox*, 7> schemeBoxes_{};  // kIncvSchemes order
    QCheckBox* chkCorrectRecv_ = nullptr;
    QCheckBox* chkNotRecv_ = nullptr;
    QCheckBox* chkWrongRecv_ = nullptr;
    QComboBox* cmbYearFrom_ = nullptr;
    QComboBox* cmbYearUpto_ = nullptr;
    QComboBox* cmbQtr_ = nullptr;
    widgets::DateBox* mhdFrom_ = nullptr;
    widgets::DateBox* mhdUpto_ = nullptr;
    QLabel* lblFrom_ = nullptr;
    QLabel* lblUpto_ = nullptr;
    QLabel* lblYr_ = nullptr;
    QLabel* lblQtr_ = nullptr;
    QLabel* lblDateFrom_ = nullptr;
    QLabel* lblDateUpto_ = nullptr;
    QGroupBox* fraChlnOpt_ = nullptr;
    QGroupBox* fraIncvChoice_ = nullptr;
    ui::EntryGrid* GrdChallan_ = nullptr;
    ui::EntryGrid* GrdIncvSmry_ = nullptr;
    ui::EntryGrid* GrdYearly_ = nullptr;
    ui::EntryGrid* GrdDetail_ = nullptr;
    ui::EntryGrid* GrdChallanSmry_ = nullptr;
    ui::EntryGrid* grdSmry_ = nullptr;
};

// File > Incentive Maintenance: a new window each time; nullptr (said) when
// it cannot be opened.
frmIncvSmry* newIncvSmryWindow(QWidget* parent = nullptr);

}  // namespace kd::commission
