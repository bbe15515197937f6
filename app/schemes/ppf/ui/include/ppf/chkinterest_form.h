#pragma once
// frmPpfChkInterest: brings PPF accounts' years up to a date, so that the
// interest of every financial year ended by then stands credited: all the
// agency's Normal accounts at once, or every account of one subscriber.

#include <ui/formdesc.h>

#include <QWidget>

class QCheckBox;
class QProgressBar;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

class frmPpfChkInterest : public QWidget {
    Q_OBJECT
public:
    explicit frmPpfChkInterest(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void allToggled(bool ticked);
    void subscriberLeft();
    void dateLeft();

    ui::FormFields fields_;
    widgets::DateBox* mhdCurntDate_;
    QCheckBox* chkAllIndv_;
    widgets::QDBCombo* qdbSubscriber_;
    QProgressBar* pbPPFAll_;
};

}  // namespace kd::schemes::ppf
