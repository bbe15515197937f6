#pragma once
// frmSBEditBal: states an SB account's balance at the end of a day; saving
// restarts the account's ledger from it (SBBalanceEditApply).

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {
class Binder;
}

namespace kd::schemes::sb {

class frmSBEditBal : public QDialog {
    Q_OBJECT
public:
    explicit frmSBEditBal(QWidget* parent = nullptr);
    ~frmSBEditBal() override;

    // Loads account `sbId` and shows the window (not modal); an unknown
    // account says "Invalid Account" and the window closes.
    void Menu(std::int32_t sbId);

signals:
    void ProcessOver();

protected:
    void reject() override;

private:
    bool load();
    void cmdOk();

    std::int32_t sbId_ = 0;
    ui::FormFields fields_;
    ui::Binder* binder_ = nullptr;
    QLineEdit *txtIndv_, *txtBranch_, *txtStatus_;
    widgets::DateBox *mhdLstEditDate_, *mhdEditDate_;
    widgets::RealBox *mhrLstEditAmt_, *mhrEditAmt_;
    QPushButton *cmdOk_, *cmdCancel_;
};

}  // namespace kd::schemes::sb
