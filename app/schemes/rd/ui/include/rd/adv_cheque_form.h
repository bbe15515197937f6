#pragma once
// frmRdAdvChq, "RD Advanced Cheques": the agency's RD accounts (narrowed by
// subscriber, account number or a column filter, ordered by any column
// through the grid pop-ups), and for one account its advance cheques with
// the entry of a run, the change of one cheque and the delete of some. The
// writing is done by the register of rd/adv_cheque.h.

#ifndef Q_MOC_RUN
#include <rd/adv_cheque.h>
#include <rd/records.h>
#include <ui/grid_popups.h>
#endif

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kd::ui {
class BrowseGrid;
class BrowseModel;
class EntryGrid;
}  // namespace kd::ui

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::rd {

class frmRdAdvChq : public QWidget {
    Q_OBJECT
public:
    explicit frmRdAdvChq(QWidget* parent = nullptr);
    ~frmRdAdvChq() override;

    // The account list's columns.
    enum AcCol { cName, cIndv, cAcnt, cOpen, cDeno, cMat, cExtn, cFup, cStatus, cCount, cId, cBrnc, cAcCols };

    void FillAcInfo();
    // Opens the cheque panel for the account list's current row.
    void ZoomAccount();
    void FillAdvChq();
    bool chequePanelShown() const;
    ui::GridPopups* accountPopups() const { return acPopups_; }
    int allowedCheques() const { return allowed_; }
    int entryMode() const { return mode_; }  // 0 idle, 1 add, 2 change

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillBanks();
    void openBankMaster(bool add);
    void buildList();
    void buildPanel();
    // What the panel's buttons, boxes and cheque grid do.
    void connectPanel();
    void reset();
    void subscriberChosen();
    void accountLeft();
    void sortBy(int column, Qt::SortOrder order);
    void columnFilter(const ui::GridFilterChoice& choice);
    void refillCurrent();
    void loadCheque();
    void addNew();
    void update();
    void remove();
    void back();
    void cancel();
    void periodTo();
    void amountChoices();
    void countLeft();
    void periodFromLeft();
    dao::Date fieldDate(widgets::DateBox* box) const;

    // List state: the filters and the one-fill order.
    std::int32_t subscriber_ = -1;
    std::string account_;
    int sortColumn_ = -1;
    bool sortDesc_ = false;
    std::optional<ui::GridCondition> columnCond_;

    // Panel state.
    AdvChqAccount acct_;
    int allowed_ = 0;
    int mode_ = 0;
    std::int32_t selectedNo_ = 0;
    std::string chqSort_;
    std::vector<RDAdvanceCheque> cheques_;  // as the cheque grid shows them

    QWidget* list_ = nullptr;
    QWidget* panel_ = nullptr;
    widgets::QDBCombo* QDBSubscriber_ = nullptr;
    QLineEdit* TxtAccNo_ = nullptr;
    ui::BrowseModel* accounts_ = nullptr;
    ui::BrowseGrid* ssdbgAcInfo_ = nullptr;
    QPushButton *cmdRefresh_ = nullptr, *cmdAscen_ = nullptr, *cmdDescen_ = nullptr, *CmdCancel_ = nullptr,
                *cmdOk_ = nullptr, *cmdZoom_ = nullptr;
    ui::GridPopups* acPopups_ = nullptr;

    ui::EntryGrid* SSDBGAdvChq_ = nullptr;
    widgets::DateBox *mhdChqRecDate_ = nullptr, *mhdPerFromDate_ = nullptr, *mhdPertoDate_ = nullptr,
                     *mhdtOfFrstChq_ = nullptr, *MhdReturnDate_ = nullptr;
    widgets::QDBCombo* QDBBank_ = nullptr;
    QComboBox* CmbAmntOfChq_ = nullptr;
    widgets::IntBox *MhiNoOfChq_ = nullptr, *MhiChqNoFrom_ = nullptr, *MhiChqNoTo_ = nullptr;
    QCheckBox *chkDeposit_ = nullptr, *chkReturn_ = nullptr;
    QPushButton *cmdBack_ = nullptr, *CmdUpdate_ = nullptr, *CmdAddNew_ = nullptr, *CmdDel_ = nullptr;
};

}  // namespace kd::schemes::rd
