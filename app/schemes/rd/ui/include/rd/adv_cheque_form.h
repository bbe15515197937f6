#pragma once
// frmRdAdvChq, "RD Advanced Cheques": the agency's RD accounts (narrowed by
// subscriber, account number or a column filter, ordered by any column
// through the grid pop-ups), and for one account its advance cheques with
// the entry of a run, the change of one cheque and the delete of some. The
// writing is done by the register of rd/adv_cheque.h.

#ifndef Q_MOC_RUN
#include <rd/adv_cheque.h>
#include <rd/records.h>
#endif

#include <kd/data/rules_codes.h>
#include <ui/accountwindow.h>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kd::ui {
class EntryGrid;
}  // namespace kd::ui

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::rd {

class frmRdAdvChq : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::RD> {
    Q_OBJECT
public:
    explicit frmRdAdvChq(QWidget* parent = nullptr);
    ~frmRdAdvChq() override;

    // The account list's columns.
    enum AcCol { cName, cIndv, cAcnt, cOpen, cDeno, cMat, cExtn, cFup, cStatus, cCount, cId, cBrnc, cAcCols };

    bool chequePanelShown() const { return inDetail(); }
    ui::GridPopups* accountPopups() const { return listPopups(); }
    int allowedCheques() const { return allowed_; }
    int entryMode() const { return mode_; }  // 0 idle, 1 add, 2 change

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool accountShowable(std::int32_t id) override;
    // The cheque panel for the account chosen: its cheques, the next run offered.
    void showAccount() override;
    // Update: the run typed saved, or the cheque picked changed.
    bool okAccount() override;

private:
    void takeControls();
    // What the panel's buttons, boxes and cheque grid do.
    void connectPanel();
    void FillAdvChq();
    void loadCheque();
    void addNew();
    bool saveRun(const AdvChqRun& run);
    bool changeCheque(const AdvChqRun& run);
    void clearRun();
    void remove();
    void back();
    void periodTo();
    void amountChoices();
    void countLeft();
    void periodFromLeft();

    AdvChqAccount acct_;
    int allowed_ = 0;
    int mode_ = 0;
    std::int32_t selectedNo_ = 0;
    std::string chqSort_;
    std::vector<RDAdvanceCheque> cheques_;  // as the cheque grid shows them

    ui::EntryGrid* SSDBGAdvChq_ = nullptr;
    widgets::DateBox *mhdChqRecDate_ = nullptr, *mhdPerFromDate_ = nullptr, *mhdPertoDate_ = nullptr,
                     *mhdtOfFrstChq_ = nullptr, *MhdReturnDate_ = nullptr;
    widgets::QDBCombo* QDBBank_ = nullptr;
    QComboBox* CmbAmntOfChq_ = nullptr;
    widgets::IntBox *MhiNoOfChq_ = nullptr, *MhiChqNoFrom_ = nullptr, *MhiChqNoTo_ = nullptr;
    QCheckBox *chkDeposit_ = nullptr, *chkReturn_ = nullptr;
    QPushButton *cmdOk_ = nullptr, *CmdAddNew_ = nullptr;
};

}  // namespace kd::schemes::rd
