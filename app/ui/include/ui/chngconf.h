#pragma once
// "Change Address": asks whether an edited address is a real change (kept in
// the address history from an effective date) or only a correction. The
// caller sets gbAddrChange (false) and gdAddrChangeDate (the default
// effective date), shows the dialog, and reads both back; Cancel leaves them.

// moc cannot read the C++20 library headers this pulls in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kd::widgets {
class DateBox;
}

namespace kd::ui {

extern bool gbAddrChange;
extern dao::Date gdAddrChangeDate;

class frmChngConf : public QDialog {
    Q_OBJECT
public:
    // Loads from the two globals. `branchChange`: the captions of Menu.
    explicit frmChngConf(QWidget* parent = nullptr, bool branchChange = false);

    // Shows the address question modally.
    static int Show(QWidget* parent = nullptr);
    // The same question for a branch transfer ("Branch Change").
    static int Menu(QWidget* parent = nullptr);

    // False (after "Blank Date not Allowed") when a change is chosen without
    // a valid effective date.
    bool IsValidEntry();

    QRadioButton* optnChange;
    QRadioButton* optnNoChange;
    widgets::DateBox* txtEffDate;
    QLabel* lblTodayDate2;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void okClicked();
};

}  // namespace kd::ui
