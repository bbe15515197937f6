#pragma once
// "PPF Form - B (Deposit Challan)": one day's deposits, loan repayments and
// loan interest payments (not dishonoured), their challan numbers and dates
// typed in the grid and stored, and the marked lines printed as Form B
// challans (1210).

#include <ui/formdesc.h>
#include <ui/rptlayout.h>

#ifndef Q_MOC_RUN
#include <quillon/rpt_ids.h>

#include <dao/dao.h>
#endif

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace kd::widgets {
class DateBox;
}

namespace kd::ui {
class EntryGrid;
}

namespace kd::schemes::ppf {

class frmPrPPFChlnB : public QWidget {
    Q_OBJECT
public:
    explicit frmPrPPFChlnB(QWidget* parent = nullptr);
    ~frmPrPPFChlnB() override;

    ui::EntryGrid* grid() const { return SSDBGAccStatus_; }
    // The day the grid lists.
    dao::Date listedDate() const { return shownDate_; }

    // Lists the transactions of the date box's day when it is not the day listed.
    void dateLeft();
    // Stores the challan numbers and dates of the lines whose challan cells
    // changed, in one transaction; false when a line could not be written.
    bool saveChallans();
    // Stores, then prints the marked lines (a blank challan when none is
    // marked) and closes; stays open when no layout was found or chosen.
    void printChallans();

private:
    void buildUi();
    // What a challan line stores, and the cursor column's colours.
    void gridRules();
    void fillList();
    void markAll(bool marked);
    void defineReport();
    void printSetup();

    ui::FormFields fields_;
    widgets::DateBox* mhdTranDate_ = nullptr;
    ui::EntryGrid* SSDBGAccStatus_ = nullptr;
    QLabel* lblTotalAcs_ = nullptr;
    dao::Date shownDate_;
    ui::RptLayoutChoice layout_;
    quillon::clsRptPrintParams params_;
};

void openPPFChallanForm();

}  // namespace kd::schemes::ppf
