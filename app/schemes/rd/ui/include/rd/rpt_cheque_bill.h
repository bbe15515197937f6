#pragma once
// The monthly cheque-clearance bills of the RD scheme and their parameter
// form "Monthly Cheque Clearance Bill":
//   ClsPrRDChqClearBill          cheques with the deposits they paid (1170)
//   ClsPrRDChqClearBill_Only     cheques only, by deposit date (1175)
//   clsPrRDChqClearBill_AcCardNo one line per deposit, by account or holder (1174)
// The form sets the same six fields on whichever bill it prints.

#include <rd/cheque_bill.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptChqBill = 1170;
inline constexpr std::int16_t kRptChqBillAccounts = 1174;
inline constexpr std::int16_t kRptChqBillCheques = 1175;

class clsPrRDChqBillBase : public ui::clsSchemeRpt {
public:
    enum class Kind { Detailed, ChequesOnly, Accounts };

    std::int32_t nBranch = 0;   // 0 or less: every branch
    std::uint8_t bytMonth = 0;  // 0: any month
    std::int32_t nYear = 0;     // 0 or less: any year
    bool bChqNo = false;
    bool bAcCardNo = false;
    bool bAcHolderName = false;

    Kind kind() const { return kind_; }
    bool Load() override;

protected:
    explicit clsPrRDChqBillBase(Kind kind);
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription chqBillDescribe(Kind kind);
    static void chqBillHeaderTokens(std::vector<quillon::RptDescToken>& t);
    static void chqBillChequeTokens(std::vector<quillon::RptDescToken>& t, Kind kind);
    static void chqBillDepositTokens(std::vector<quillon::RptDescToken>& t);
    // The plan's line of the current row (a blank one at the end of the rows).
    const ChequeBillLine& line() const;
    dao::Variant chequeDetail(const dao::Variant& v) const;
    // The cheque a cheque footer closes: the last row walked before the current one.
    std::string closingKey() const;
    std::string chequeAmount() const;

    Kind kind_;
    ChequeBillPlan plan_;
    ChequeBillLine none_;
    dao::Currency depositTotal_;  // Tran_Amt of the rows walked
    dao::Currency chequeTotal_;   // nets of the cheques walked, each once
    std::map<std::string, bool> counted_;
    std::string previousKey_, currentKey_;
};

class ClsPrRDChqClearBill : public clsPrRDChqBillBase {
public:
    ClsPrRDChqClearBill() : clsPrRDChqBillBase(Kind::Detailed) {}
};
class ClsPrRDChqClearBill_Only : public clsPrRDChqBillBase {
public:
    ClsPrRDChqClearBill_Only() : clsPrRDChqBillBase(Kind::ChequesOnly) {}
};
class clsPrRDChqClearBill_AcCardNo : public clsPrRDChqBillBase {
public:
    clsPrRDChqClearBill_AcCardNo() : clsPrRDChqBillBase(Kind::Accounts) {}
};

// The form's bill kinds (the options of "Report Order") in their order.
inline constexpr const char* kChqBillByChequeDetails = "Deposit Date && Chq No with Details";
inline constexpr const char* kChqBillByAcCardNo = "A/c && Card No";
inline constexpr const char* kChqBillByHolder = "A/c Holder Name";
inline constexpr const char* kChqBillByChequeOnly = "Deposit Date && Chq No w/o Details";

// The parameter form's description; `start` prints the bill the values ask for.
ui::RptFormDesc chequeBillFormDesc();
void startChequeBill(ui::RptRequest& request);
// The bill of a kind with the form's values in it.
std::shared_ptr<clsPrRDChqBillBase> chequeBillFor(const ui::RptParamValues& values);

}  // namespace kd::schemes::rd
