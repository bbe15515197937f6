#pragma once
// The question a recalculation puts when a year's interest credit was
// edited by hand and its Recalculate switch is on: keep the edited amount or
// take the recalculated one. Reads the account for its holder lines and
// writes nothing; the recalculation stores the answer.

// moc cannot read the C++20 library headers this pulls in; it needs only the names.
#ifndef Q_MOC_RUN
#include <ppf/engine.h>

#include <dao/value.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>

class QLabel;
class QRadioButton;

namespace kd::schemes::ppf {

class frmPPFIntRewriteConf : public QDialog {
    Q_OBJECT
public:
    explicit frmPPFIntRewriteConf(QWidget* parent = nullptr);

    // Asks modally about the credit of `dOnDate` (the year's last day) of
    // account `nPPFId`; `cIntAmt` receives the amount chosen. Closed without
    // Ok the dialog answers the calculated amount, the choice it opened on,
    // so a year's interest never becomes 0 by a closed window.
    void Menu(dao::Currency cCalIntAmt, dao::Currency cEditIntAmt, dao::Date dOnDate, std::int32_t nPPFId,
              dao::Currency& cIntAmt);

private:
    void okClicked();

    ui::FormFields fields_;
    QLabel *lblIndv_, *lblAcntNo_, *Label1_;
    QRadioButton *OptCalInt_, *OptEditInt_;

    dao::Currency calculated_, edited_, chosen_;
    bool answered_ = false;
};

// The choice the recalculations ask through: this dialog, one per question.
dao::Currency askEditedInterest(const EditedCredit& question);

}  // namespace kd::schemes::ppf
