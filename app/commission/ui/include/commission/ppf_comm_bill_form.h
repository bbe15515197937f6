#pragma once
// "Commission Bill" for PPF: the period's deposits, loan repayments and loan
// interest payments (not dishonoured), by branch, with the challan each was
// paid in under; the agent types the challan details, ticks the rows to
// bill, saves the details of the ticked rows and prints the bill (1213) to
// the preview. The totals are of every row listed: the commission with each
// deposit at the rate of its own date, the tax at the rate in the box
// (proposed: the one in force on the bill date, today).

#include <ui/rptlayout.h>

#ifndef Q_MOC_RUN
#include <commission/ppf_comm_bill.h>

#include <quillon/rpt_ids.h>

#include <dao/dao.h>
#endif

#include <QWidget>

#include <cstdint>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {
class EntryGrid;
}

namespace kd::commission {

class frmPrPPFCommBill : public QWidget {
    Q_OBJECT
public:
    explicit frmPrPPFCommBill(QWidget* parent = nullptr);
    ~frmPrPPFCommBill() override;

    ui::EntryGrid* grid() const { return SSDBGAccStatus_; }
    widgets::DateBox* mhdTranFrom() const { return mhdTranFrom_; }
    widgets::DateBox* mhdTranUpto() const { return mhdTranUpto_; }
    widgets::QDBCombo* QDBBranch() const { return QDBBranch_; }
    QLineEdit* mhrTDSRate() const { return mhrTDSRate_; }
    QLabel* label(const char* name) const;
    QPushButton* button(const char* name) const;
    QRadioButton* optAcDate() const { return optAcDate_; }
    // The rate the bill is printed with.
    dao::Currency tdsRate() const { return tdsRate_; }

    // Moves the period a month as the button says and lists it again; false
    // when the step changes nothing or the dates are not valid.
    bool stepPeriod(PPFBillStep step);
    // Lists the period's rows again; false (after a message) when the dates are not valid.
    bool refresh();
    // Takes the branch chosen; lists again when it changed.
    void branchLeft();
    // Takes the rate typed: a new valid rate recomputes the tax; an invalid one is refused.
    bool rateLeft();
    // Stores the challan details of the ticked rows in one transaction;
    // false, after a message, when nothing is ticked or a row's details are refused.
    bool saveChallans();
    // Stores, then prints the ticked rows to the preview; false when nothing printed.
    bool printBill();

protected:
    void showEvent(QShowEvent* e) override;
    // The grid's minimum width: its columns whole within the main window's area.
    void fitGridToColumns();

private:
    void buildUi();
    QHBoxLayout* buildPeriodLine();
    void buildGrid();
    QHBoxLayout* buildTotalsLine();
    QHBoxLayout* buildButtonLine();
    void showTotals();
    void markAll(bool marked);
    std::optional<PPFBillPeriod> periodTyped();
    std::vector<int> tickedRows() const;

    widgets::DateBox* mhdTranFrom_ = nullptr;
    widgets::DateBox* mhdTranUpto_ = nullptr;
    QRadioButton* optDateAc_ = nullptr;
    QRadioButton* optAcDate_ = nullptr;
    widgets::QDBCombo* QDBBranch_ = nullptr;
    ui::EntryGrid* SSDBGAccStatus_ = nullptr;
    QLineEdit* mhrTDSRate_ = nullptr;
    dao::Recordset branches_;     // the combo's
    dao::Recordset branchTable_;  // the grid's names
    dao::Currency tdsRate_;
    std::int32_t branch_ = 0;
    std::vector<PPFBillDeposit> listed_;  // the deposits listed, for the totals
    PPFBillPeriod listedPeriod_;
    bool fitted_ = false;
    ui::RptLayoutChoice layout_;
    quillon::clsRptPrintParams params_;
};

// Reports > PPF > Commission Bill: a new window each time.
frmPrPPFCommBill* newPPFCommBillForm(QWidget* parent = nullptr);

}  // namespace kd::commission
