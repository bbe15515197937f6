#pragma once
// The window of dishonoured cheques: the agency's cheque-paid deposits and
// repayments, ticked when their cheque came back (or unticked to take the
// mark back); Ok posts the changed rows in one transaction and closes.

#include <ui/cheque_dishonour.h>

namespace kd::schemes::rd {

class frmRDChequeDisHonour : public ui::ChequeDisHonourWindow {
    Q_OBJECT
public:
    explicit frmRDChequeDisHonour(QWidget* parent = nullptr);
};

}  // namespace kd::schemes::rd
