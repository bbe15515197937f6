#pragma once
// The commission receipt, Form A.C.G.-17 (report 1279): one receipt from the
// seven values the receipt form gives (CommReceiptParams), each read as a
// value of its own; the commission is the amount at the rate, to the paisa.

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::commission {

inline constexpr std::int16_t kRptCommReceipt = 1279;
inline constexpr const char* kCommReceiptCaption = "Indian Posts & Telegraphs Dept. (Commission receipt)";

class clsPrCommReceipt : public ui::clsSchemeRpt {
public:
    explicit clsPrCommReceipt(dao::QueryParams values = {});

    // OnAmount at CommissionRate %, to the paisa (halves to even).
    dao::Currency commission() const;

private:
    static quillon::RptDescription describe();
};

}  // namespace kd::commission
