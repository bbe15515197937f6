#pragma once
// frmRDPassAccount: records the post office's passing of an RD account (its
// account and card numbers and the pass date), corrects the numbers of an
// account already passed, and takes back the passing of an account that has
// had no deposit beyond its opening one. The writing is clsRDPassUpdt's.

#ifndef Q_MOC_RUN
#include <rd/records.h>

#include <dao/dao.h>
#endif

#include <rd/form_parts.h>

#include <ui/binder.h>
#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>

namespace kd::schemes::rd {

class frmRDPassAccount : public QWidget {
    Q_OBJECT
public:
    explicit frmRDPassAccount(QWidget* parent = nullptr);
    ~frmRDPassAccount() override;

    // The account chosen (0 while the list shows).
    std::int32_t chosenAccount() const { return rdId_; }

signals:
    void ProcessOver();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillList();
    void subscriberLeft();
    void cmdZoom();
    void cmdOk();
    void cmdDelete();
    void cmdCancel();
    bool validateData();
    // The typed numbers and pass date, trimmed.
    RDAccount typed() const;
    // What the passing checks of the stored account, read afresh.
    struct Stored {
        RDAccount account;
        dao::Currency opening;  // the opening deposit
        std::int64_t deno() const { return account.deno.units() / dao::Currency::Scale; }
    };
    // False when the account is gone.
    bool readAccount(Stored& now);

    std::int32_t filter_ = -1;
    std::int32_t rdId_ = 0;
    bool quitAsked_ = false;
    ui::FormFields fields_;
    ui::Binder* binder_ = nullptr;  // the chosen account's columns
    dao::Recordset individuals_, branches_;

    widgets::QDBCombo* QDBSubscriber_;
    QTableWidget* SSDBGAcInfo_;
    widgets::DateBox *txtAcStDate_, *mhdAcPassDate_, *txtMatDate_;
    QLineEdit *txtBSerialNo_, *txtAcntNo_, *txtBranch_;
    QPushButton *cmdZoom_, *cmdDelete_, *cmdCancel_, *cmdOk_;
};

}  // namespace kd::schemes::rd
