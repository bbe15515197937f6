#pragma once
// The post office's Form B deposit challans of PPF transactions (1210): one
// challan a page for each chosen deposit, loan repayment or loan interest
// payment, with the total in words on three lines; or one blank challan when
// nothing was chosen.

#include <ui/rptclass.h>
#include <ui/rptletters.h>

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFChallan = 1210;

class clsPrPPFChalan : public ui::clsSchemeRpt {
public:
    clsPrPPFChalan();

    bool bBlank = false;                 // one challan with every field empty
    std::vector<std::int32_t> GetTranId;  // Tran_Idno of the chosen transactions
    dao::Date GetTranDate;               // the day the challans are for

    void BeforeGroup(std::int16_t nGrpID) override;
    dao::Variant GetFldValue(const std::string& sText) override;

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override { pages_.restart(); }

private:
    static quillon::RptDescription describe();
    ui::RptLetterPages pages_;  // each challan after the first on a page of its own
};

}  // namespace kd::schemes::ppf
