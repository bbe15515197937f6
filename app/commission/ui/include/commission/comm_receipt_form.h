#pragma once
// "Indian Posts & Telegraphs Dept. (Commission receipt)": the agent types the
// receipt's details and the amount deposited on which commission is paid;
// Print checks them, asks when the commission is below one rupee, and prints
// Form A.C.G.-17 (1279) to the preview at the rate in force on the receipt
// date. It reads the rates only and writes nothing.

#include <ui/formdesc.h>
#include <ui/rptlayout.h>

#ifndef Q_MOC_RUN
#include <commission/comm_receipt.h>
#endif

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
}

namespace kd::commission {

class FrmCommReceipt_IPTD_PPF_RD_SAS : public QWidget {
    Q_OBJECT
public:
    explicit FrmCommReceipt_IPTD_PPF_RD_SAS(QWidget* parent = nullptr);

    // The receipt as the boxes hold it now.
    CommReceipt receipt() const;
    // Checks, asks, prints; false when nothing was printed.
    bool printReceipt();

    widgets::DateBox* mhDate() const;
    QLineEdit* text(const char* name) const;
    QComboBox* cmbACType() const;
    QPushButton* cmdPrint() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ui::FormFields fields_;
    bool fitted_ = false;
    ui::RptLayoutChoice layout_;
};

// Reports > Form A.C.G. -17: a new window each time.
FrmCommReceipt_IPTD_PPF_RD_SAS* newCommReceiptForm(QWidget* parent = nullptr);

}  // namespace kd::commission
