#pragma once
// RD maturity printouts of the form "RD Maturity Detail" (frmPrRDMatDetail):
// the maturity details (report 1155, matured or due accounts) and the
// maturity intimation letter (report 1154).

#include <rd/maturity_list.h>

#include <kd/data/databases.h>
#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>

#include <cstdint>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptRDMatLetter = 1154;
inline constexpr std::int16_t kRptRDMatDetails = 1155;

// Matured or due accounts by group, denomination and maturity amount
// totalled per group and for the list.
class clsPrRDMatDetail : public ui::clsSchemeRpt {
public:
    explicit clsPrRDMatDetail(const MatListFilter& filter, dao::Database db = gdbPos);
};

// One letter per subscriber or family, each on a page of its own.
class clsPrRDMatInti : public ui::clsSchemeRpt {
public:
    explicit clsPrRDMatInti(const MatListFilter& filter, dao::Database db = gdbPos);
    void BeforeGroup(std::int16_t nGrpID) override;

protected:
    void startCopy() override { pages_.restart(); }

private:
    ui::RptLetterPages pages_;
};

// The form of menu kind 1 (matured details), 2 (letter) or 3 (due details).
ui::RptFormDesc maturityFormDesc(int kind);
// The first order option is captioned after the grouping chosen.
void followMaturityGrouping(ui::frmRptParams& form);
void printMaturity(int kind, ui::RptRequest& request);

}  // namespace kd::schemes::rd
