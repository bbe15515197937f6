#pragma once
// frmPPFMultiDepo ("Deposits of PPF Accounts "): deposits into many PPF
// accounts one after another, each found by the number typed. Leaving the
// number shows the account; OK posts one deposit as the single-account
// deposit window does, then shows the same account again with the cursor
// back in the number, ready for the next.

#include <ppf/deposit_entry.h>
#include <ppf/records.h>

#include <masters/account_parts.h>
#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>


namespace kd::schemes::ppf {

class frmPPFMultiDepo : public QWidget {
    Q_OBJECT
public:
    explicit frmPPFMultiDepo(QWidget* parent = nullptr);

    // The deposit date's checks (as the single-account window's).
    bool ValidDepoDate();
    // The account shown (0: none).
    std::int32_t account() const { return id_; }

signals:
    void ProcessOver();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Finds the account whose number is in the box and shows it, or empties
    // the panel; the payment details start afresh either way.
    void lookUp();
    void emptyPanel();
    void dateStep();
    void ok();
    void zoom();

    ui::FormFields fields_;
    masters::DepositInstrument payment_;
    PPFAccount account_;
    std::int32_t id_ = 0;
    bool loading_ = false;
    bool changed_ = false;
    bool closing_ = false;

    QLineEdit* txtAcntNum_;
    widgets::QDBCombo* qdbSubscriber_;
    DepositBoxes b_;
};

}  // namespace kd::schemes::ppf
