#pragma once
// What every scheme's account form does alike around its opening deposit and
// its look-up combos: the instrument's captions by deposit mode, the branch
// and bank masters opened from their combos, and the subscriber's birth date
// for the minor-age rule.

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <cstdint>
#include <functional>

class QLabel;
class QWidget;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::masters {

// "DD NO." / "DD Date" for a demand draft (4), "Pay Order NO." / "Pay Order
// Date" for a pay order (5), else the cheque's.
void SetInstrumentCaptions(int depoBy, QLabel* number, QLabel* date);

// Opens the branch master on a new branch (add) or on the combo's branch; the
// form waits disabled. A branch saved there is read into the combo, chosen,
// and `taken` runs.
void OpenBranchMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);
// The same with the bank master; the form stays usable meanwhile.
void OpenBankMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);

// The client's date of birth (the zero date when not given); false when he is not on file.
bool ClientBirthDate(std::int32_t indvSno, dao::Date& dob);

}  // namespace kd::masters
