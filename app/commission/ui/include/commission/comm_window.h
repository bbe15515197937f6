#pragma once
// Commission Maintenance: the deposits of the ticked schemes in a period
// with the commission due on each and what was received, in a work table of
// the window's own (it goes with the window), and the eight totals. A row
// ticked as received proposes its deposit date and the commission due and is
// stored when left; Select All and Deselect All ask first and store in one
// transaction. Its two dialogs: the wrong-commission filter (modeless) and
// the SAS certificate's month and year (modal).

#ifndef Q_MOC_RUN
#include <commission/comm_maintenance.h>
#endif

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPushButton;

namespace kd::data {
class WorkTable;
}
namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::commission {

// "Wrong Commission Filter": up to two comparisons of the commission due less
// the commission received, and whether irregular receipts show. OK accepts;
// the close box leaves the list as it was.
class frmFltrWrongComm : public QDialog {
    Q_OBJECT
public:
    explicit frmFltrWrongComm(QWidget* parent = nullptr);

    // What OK took (irregular receipts shown until then).
    const WrongCommFilter& filter() const { return filter_; }
    void ok();

private:
    QComboBox* cmbSmbl1_;
    QComboBox* cmbSmbl2_;
    widgets::RealBox* mhrFltrAmt1_;
    widgets::RealBox* mhrFltrAmt2_;
    QCheckBox* chkExtraCommission_;
    WrongCommFilter filter_;
};

// "SAS Commission Certificate": the month and year, and branch-wise or not.
class frmPrSASCommCert : public QDialog {
    Q_OBJECT
public:
    explicit frmPrSASCommCert(QWidget* parent = nullptr);

    // Shows the dialog and gives what OK accepted; year 0 and month 0 when
    // it was cancelled.
    static void Menu(int& iYear, int& bytMonth, bool& bIsBrncWise, QWidget* parent = nullptr);
    void ok();

private:
    widgets::IntBox* mhiYear_;
    QComboBox* cboMonth_;
    QCheckBox* chkBrncWise_;
    int year_ = 0, month_ = 0;
    bool branchWise_ = false;
};

class frmCommSmry : public QWidget {
    Q_OBJECT
public:
    explicit frmCommSmry(QWidget* parent = nullptr);
    ~frmCommSmry() override;

    // The controls as a refresh reads them.
    CommRequest request() const;
    const CommList& list() const { return list_; }
    const std::string& workTable() const;
    ui::EntryGrid* grid() const { return GrdCommSmry_; }
    ui::EntryGrid* totalsGrid() const { return grdSmry_; }
    std::int16_t reportNumber() const { return report_.number; }
    const std::string& reportTitle() const { return report_.title; }
    frmFltrWrongComm* openFilter() const { return filterDialog_; }

    // The buttons' work.
    void FillCommGrid();
    void selectAll();
    void deselectAll();
    void sortList(bool descending);
    void wrongCommFilter();
    void irregularCommission();
    void print();
    void defineReport();

protected:
    // The row being changed is stored first, as leaving it stores it.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    void buildFilterControls();
    void buildReceiptGrid();
    void buildTotalsGrid();
    std::pair<QPushButton*, QHBoxLayout*> buildButtons();
    void layOutUi(QPushButton* calc, QHBoxLayout* buttons);
    void fillPickers();
    void showList();
    void setRptTitle();
    void receivedTicked(int row);
    CommReceiptEdit editOf(int row) const;

    std::unique_ptr<data::WorkTable> table_;
    widgets::QDBCombo* qdbFamily_;
    widgets::QDBCombo* qdbSubscriber_;
    widgets::DateBox* mhdFrom_;
    widgets::DateBox* mhdUpto_;
    QCheckBox *chkNSC_, *chkKVP_, *chkRD_, *chkPPF_, *chkFD_, *chkMIS_, *chkSCSS_;
    QCheckBox *chkNotRecv_, *chkCorrectRecv_, *chkWrongRecv_;
    QCheckBox* chkSASCommCert_;
    QPushButton* cmdWrngCommFilter_;
    ui::EntryGrid* GrdCommSmry_;
    ui::EntryGrid* grdSmry_;
    QPointer<frmFltrWrongComm> filterDialog_;

    WrongCommFilter wrong_;
    std::string order_;
    CommRequest last_;  // the request of the last refresh
    // The rows the grid has read at the refresh (the first page) and the
    // totals; the rest are read as they come into view.
    CommList list_;
    std::vector<std::int64_t> listed_;  // every listed row's id, in the list's order
    CommReport report_{1254, "Commission Summary"};
};

}  // namespace kd::commission
