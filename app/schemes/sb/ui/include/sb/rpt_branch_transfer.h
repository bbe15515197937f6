#pragma once
// The SB branch-transfer list (1405): every SB account now transferred to
// another post-office branch, with its holder's name and address, its
// number and opening date, the branch it left, the branch it is at and the
// day of the move; in the order of the moves. It takes no choices.

#include <sb/rpt_frame.h>

namespace kd::schemes::sb {

class clsPrSBBrTran : public clsSBRpt {
public:
    clsPrSBBrTran();

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::schemes::sb
