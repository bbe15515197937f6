#pragma once
// frmHusband: the quick client entry. A small modal dialog that adds a
// client in passing (the husband of the client being edited) or changes the
// particulars of one: name, title, sex, religion, father's name, group,
// dates, occupation, employment and income. It saves through the client
// update object, so a new client takes its number from LAN_CTRL and joins
// its family's member count in the save's one transaction, and a change
// keeps what only the individual master edits (address, phones, city,
// categories, policies, husband, member number).

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <masters/individual.h>
#endif
#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::masters {

class frmHusband : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmHusband(QWidget* parent = nullptr);
    ~frmHusband() override;

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    void shown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validateName();
    bool checkFamily();
    void leaving(QWidget* w);
    void focusQuietly(QWidget* w);
    void checkDob(bool certificate);
    void checkDoM();
    void occupationLeft();
    void occupationStates(std::int16_t code);
    void incomeLeft();
    void incomeTaxClicked();
    std::int16_t comboCode(widgets::QDBCombo* c) const;

    ui::FormFields fields_;
    clsIndvUpdt updt_;
    clsIndvData data_;
    dao::Recordset families_;
    bool quiet_ = false;
    dao::Date rememberedDob_, rememberedDobAc_, rememberedDoM_;

    widgets::QDBCombo *txtIndvTtle_, *txtIndvRlgn_, *txtFmlyName_, *txtOccupation_;
    QLineEdit *txtIndvName_, *txtIndvPostNm_, *txtIndvFNam_, *txtIndvEdqu_, *txtIndvOcc2_, *txtIndvDsgn_;
    QLineEdit *txtIndvENam_, *txtIndvPENm_, *txtIndvSInc_, *txtIndvINum_;
    widgets::DateBox *txtIndvDob_, *txtIndvDobAc_, *txtIndvDoM_;
    widgets::RealBox *txtServDuration_, *txtIncomPerMonth_;
    QCheckBox* chkIncomTax_;
};

// Opens the dialog modally on client glNewMastCode (1: a new one). A save of
// a new client leaves its number in glNewMastCode; otherwise it is left as
// it was.
void ShowHusbandDialog();
// Registers ShowHusbandDialog as the dialog the husband boxes' new-entry and
// change-entry requests ask (ui::pickerform::Husband).
void installHusbandOpener();

}  // namespace kd::masters
