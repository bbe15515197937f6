#pragma once
// The relationship master report (1457): the account rows of one saved
// relationship defined within a range of days, with their holder, branch,
// monthly amount, direction and effective days.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sis {

inline constexpr std::int16_t kRptSISMaster = 1457;

class clsPrRDMISMaster : public ui::clsSchemeRpt {
public:
    clsPrRDMISMaster();

    dao::Date dtDateFrom;
    dao::Date dtDateUpto;
    std::int32_t lngSISNo = 0;

protected:
    void addConditions(ui::RptFilter& f) override;
};

namespace sisrpt {
inline constexpr const char* From = "mhdDateFrom";
inline constexpr const char* Upto = "mhdDateUpto";
inline constexpr const char* Grid = "grdSISMaster";
}  // namespace sisrpt

// The holder's and the branch's names of the rows of `s` (a relationship
// row with IndividualSNo and Brnc_Sno): the columns Indv_Name and Brnc_Name,
// blank when the holder or branch is gone, and the joins that give them.
std::string sisNameColumns();
std::string sisNameJoins();

// The relationships with an MIS row defined in the range (either side may
// be blank), one line each in SISNo order: a serial, the number and its
// holders' names ("A, B..." for three, another "..." for each further one).
std::vector<dao::RowValues> sisRelationshipRows(dao::Date from, dao::Date upto);

// Reports > RD-MIS Relationship > Rd MIS Master: the range of definition
// days and the relationship clicked in the list; its Ok.
ui::RptFormDesc sisMasterRptForm();
void printSISMaster(ui::RptRequest& request);

}  // namespace kd::schemes::sis
