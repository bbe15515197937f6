#pragma once
// frmPrCommBill, "Commission Bill": the commission bill of NSC, KVP, TD, MIS
// or SCSS business (Menu with the scheme code), listed with each deposit's
// commission at the rate of its own date and printed to the preview through
// clsPrCommBill: 1112 / 1113 NSC and KVP, 1360 / 1361 TD and MIS (cash /
// other modes), 1472 SCSS.

#include <commission/comm_bill.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::commission {

class clsPrCommBill : public ui::clsSchemeRpt {
public:
    clsPrCommBill();

    dao::Date dBillDate;
    dao::Currency cTDSRate;
    dao::Currency cECRate;  // the cess on the TDS, of the bill date
    std::uint8_t iSchmType = 0;
    bool bCheque = false;
    std::string sBranch;
    CommBillQuery query;  // the rows the form listed

    // Of the rows walked in this copy.
    dao::Currency cTotComm, cTotDepo;
    // The run's work table ("" before the first run).
    const std::string& workTable() const { return workTable_; }

protected:
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    std::string workTable_;
};

// The names of the form's values.
namespace commbill {
constexpr const char* BillDate = "mhdBillDate";
constexpr const char* From = "mhdFrom";
constexpr const char* Upto = "mhdUpto";
constexpr const char* Branch = "QDBBranch";
constexpr const char* Mode = "DepositMode";
constexpr const char* Cash = "Cash";
constexpr const char* Cheque = "Cheque";
constexpr const char* Grid = "GrdCommBill";
constexpr const char* TotDepo = "lblTotDepoAmt";
constexpr const char* TotComm = "lblTotComm";
constexpr const char* NetDepo = "lblNetDepoAmt";
constexpr const char* TDSRate = "mhrTDSRate";
constexpr const char* TDS = "lblTDS";
constexpr const char* ECRate = "mhrECRate";
constexpr const char* EC = "lblEC";
constexpr const char* GrandTotal = "lblGt";
}  // namespace commbill

// What a bill says of a TDS rate it refuses.
inline constexpr const char* kTdsRateRefusal = "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.";

// A bill's rate box left: a rate BillRateOf refuses is told in `refusal`,
// `held` is put back and the box keeps the focus; a rate taken becomes
// `held`, as the bill shows it. True when taken.
bool TakeTypedBillRate(ui::frmRptParams& form, const std::string& name, std::string& held, const char* refusal);

ui::RptFormDesc commBillFormDesc(std::uint8_t scheme);
// Menu: a new window for the scheme; nullptr for a code without a bill.
ui::frmRptParams* openCommBill(std::uint8_t scheme);

}  // namespace kd::commission
