#pragma once
// frmBrncAcntInput: asks for a post-office branch or an account number, and
// a period, before a branch-wise account view opens.

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd {

class frmBrncAcntInput : public QDialog {
    Q_OBJECT
public:
    explicit frmBrncAcntInput(QWidget* parent = nullptr);
    ~frmBrncAcntInput() override;

    // Shows the dialog modally, then hands back what it kept. The caller
    // acts only when `status` is true.
    void Menu(long& branch, std::string& accountNo, dao::Date& from, dao::Date& upto, bool& status);

    widgets::QDBCombo* qdbBrnch() const { return branch_; }
    QLineEdit* txtAcntNo() const { return account_; }
    widgets::DateBox* mhdStartDate() const { return from_; }
    widgets::DateBox* mhdEndDate() const { return upto_; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdClose() const { return close_; }

    long keptBranch() const { return keptBranch_; }
    const std::string& keptAccount() const { return keptAccount_; }
    dao::Date keptFrom() const { return keptFrom_; }
    dao::Date keptUpto() const { return keptUpto_; }
    bool keptStatus() const { return keptStatus_; }

private:
    void onOk();

    dao::Recordset branches_;
    widgets::QDBCombo* branch_;
    QLineEdit* account_;
    widgets::DateBox* from_;
    widgets::DateBox* upto_;
    QPushButton* ok_;
    QPushButton* close_;
    long keptBranch_ = -1;
    std::string keptAccount_;
    dao::Date keptFrom_;
    dao::Date keptUpto_;
    bool keptStatus_ = false;
};

}  // namespace kd
