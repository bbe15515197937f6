#pragma once
// frmNKIAutoGen: a run of certificates of one value in one step, for the
// purchase's Range Entry. It shows what the run comes to (its total, the
// amount still to spread over certificates, the last certificate and receipt
// numbers) and hands the run back on OK; it writes nothing.

// moc cannot read the C++20 library headers this pulls in; it needs only the names.
#ifndef Q_MOC_RUN
#include <nsckvp/range_entry.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>

#include <optional>

namespace kd::widgets {
class IntBox;
class QDBCombo;
}  // namespace kd::widgets

class QLineEdit;
class QPushButton;

namespace kd::schemes::nsckvp {

class frmNKIAutoGen : public QDialog {
    Q_OBJECT
public:
    explicit frmNKIAutoGen(QWidget* parent = nullptr);
    ~frmNKIAutoGen() override;

    // Over the purchase's amount and what its certificate rows already hold;
    // modal, returns once the dialog has closed.
    void Menu(dao::Currency cNKAmt, dao::Currency cDistributedAmt);

    const ui::FormFields& fields() const { return fields_; }

signals:
    // OK: the run, once, as the dialog closes. Cancel and the close box hand nothing.
    void ProcessOver(const kd::schemes::nsckvp::CertificateRun& run);

public:
    // Closing by any way lets go of the shared last-focused control.
    void done(int result) override;

protected:
    // The first showing is the dialog's load: it is fitted to the screen.
    void showEvent(QShowEvent* e) override;

private:
    void calcTotals();
    void okClicked();
    std::int64_t number(const widgets::IntBox* box) const;

    ui::FormFields fields_;
    dao::Recordset values_;  // the certificate-value list's table, closed with the dialog
    widgets::IntBox *mhiNKAmt_, *mhiDistedAmt_, *mhiCertFrom_, *mhiCertUpto_, *mhiRectFrom_, *mhiRectUpto_,
        *mhiCount_, *mhiTotAmt_, *mhiLeftAmt_;
    widgets::QDBCombo* qdbAmount_;
    QLineEdit *txtCertPrefix_, *txtBookNo_;
    QPushButton *cmdOk_, *cmdCancel_;
    bool fitted_ = false;
};

// The run the user gives for a purchase of `amount` whose rows hold
// `distributed`; none when the dialog is left without OK.
std::optional<CertificateRun> askCertificateRun(dao::Currency amount, dao::Currency distributed,
                                                QWidget* parent = nullptr);

}  // namespace kd::schemes::nsckvp
