#pragma once
// The modification of one posted PPF transaction, opened modally from the
// account's status view on the line chosen: the fields its kind lets change,
// the checks, then the rewrite or the delete with the account's
// recalculation (ppf/modify_tran.h). Closing it, however, raises ProcessOver.

#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <dao/value.h>
#include <masters/account_parts.h>
#include <ppf/modify_tran.h>
#include <ppf/records.h>
#endif

#include <QDialog>

#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

class frmPPFModiTrans : public QDialog {
    Q_OBJECT
public:
    explicit frmPPFModiTrans(QWidget* parent = nullptr);
    ~frmPPFModiTrans() override;

    // Shows transaction `tranId` of account `ppfId` and returns once the
    // dialog has closed; `initDepo`: the account's opening deposit, whose
    // date stays and which cannot be deleted. False, with a message, when the
    // rows are not there.
    bool Menu(std::int32_t ppfId, std::int32_t tranId, bool initDepo);

signals:
    void ProcessOver();

private:
    bool load();
    void cmdOk();
    void cmdDelete();
    void finish();
    PPFTranChange typedChange() const;

    std::int32_t ppfId_ = 0;
    std::int32_t tranId_ = 0;
    bool initDepo_ = false;
    bool loading_ = false;
    PPFTransaction recorded_;

    ui::FormFields fields_;
    masters::DepositInstrument instrument_;
    QLineEdit *txtTranType_, *txtChkNo_, *txtBankName_;
    widgets::DateBox *mhdTranDate_, *txtCheckDate_;
    widgets::RealBox *mhrTranAmt_, *mhrIrregularAmt_, *mhrPanelty_;
    widgets::QDBCombo *qdbDepositBy_, *qdbBankCode_;
    QGroupBox* fraPayment_;
    QPushButton* cmdDelete_;
};

// Opens the dialog for the status view: `over` runs when it has closed.
bool openPPFModiTrans(std::int32_t ppfId, std::int32_t tranId, bool initDepo, std::function<void()> over);

}  // namespace kd::schemes::ppf
