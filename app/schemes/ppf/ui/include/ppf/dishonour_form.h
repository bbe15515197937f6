#pragma once
// The window of dishonoured PPF cheques: the cheque deposits of the normal
// accounts, ticked when their cheque came back (or unticked to take the
// mark back). Ok posts the changed rows in one transaction and stays open,
// listing what is stored now.

#include <ui/cheque_dishonour.h>

namespace kd::schemes::ppf {

class frmPPfChequeDisHonour : public ui::ChequeDisHonourWindow {
    Q_OBJECT
public:
    explicit frmPPfChequeDisHonour(QWidget* parent = nullptr);
};

}  // namespace kd::schemes::ppf
