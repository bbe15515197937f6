#pragma once
// The yearly interest accrued (1285): a client's or a family's accounts
// running in one financial year with the interest of that year and its tax
// section, totals per scheme for each holder (family wise) and for the whole
// report; and its parameter form "frmPrIntAccrued".

#include <crossscheme/int_accrued.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptIntAccrued = 1285;

class clsPrIntAccrued : public ui::clsSchemeRpt {
public:
    clsPrIntAccrued();

    bool bFmlyWise = false;
    std::int32_t nIndv = 0;  // 0 or less: no holder filter
    std::int32_t nFmly = 0;  // 0 or less: no family filter
    dao::Date dFinYrB, dFinYrE;
    bool bKVP = false, bMIS = false, bRD = false, bFD = false, bPPF = false, bNSC = false, bSCSS = false;

    bool Load() override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

    // The rows of the last run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }
    // The distinct holders of the reported family in the rows (family wise).
    std::int32_t familyHolders() const { return familyHolders_; }
    dao::Currency rowInterest() const { return rowInterest_; }
    bool sameHolder() const { return sameHolder_; }

    // Totals by scheme code slot (see slotOf); group and whole report.
    enum Slot { NSC, KVP, RD, PPF, FD, MIS, SCSS, kSlots };
    static int slotOf(std::int32_t scheme);
    bool chosen(int slot) const;
    dao::Currency groupTotal(int slot) const { return group_[slot]; }
    dao::Currency grandTotal(int slot) const { return grand_[slot]; }

protected:
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
    dao::Currency rowInterest_;
    std::int32_t lastHolder_ = 0;
    bool sameHolder_ = false;
    std::int32_t familyHolders_ = 0;
    std::array<dao::Currency, kSlots> group_{}, grand_{};
};

ui::RptFormDesc intAccruedFormDesc();
// Ok: the report for the form's values, printed through the request.
void startIntAccrued(ui::RptRequest& request);
void openIntAccruedForm();

}  // namespace kd::crossscheme
