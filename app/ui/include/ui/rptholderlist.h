#pragma once
// The account holder list of a scheme selection form (code 0): each
// account in the list's one grouping (group 1) with its number, holder,
// pass date, maturity, status, address lines where asked, deposit and the
// deposit's totals, its joint holders and, where the scheme prints them,
// the holder's telephones. The report number and the deposit come from the
// scheme table; the rest is the scheme's.

#include <ui/rpttokens.h>

#include <dao/querydesc.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <vector>

namespace kd::ui {

// The layout's group of the holder list.
inline constexpr std::int16_t kHolderListGroup = 1;

// What the scheme table does not carry of a scheme's holder list.
struct HolderListDesc {
    std::uint8_t scheme = 0;
    const char* caption = "";     // the caption and RPTNAME
    dao::QueryDesc rows;          // the accounts with their holders
    quillon::RptDescGroup group;  // the list's grouping, numbered kHolderListGroup
    quillon::RptDescToken groupHeading;  // GRPNAME
    quillon::RptDescToken rowNumber;     // RECNO
    quillon::RptDescToken maturity;      // MAT_DATE
    rpttok::RptShown address = rpttok::shownAlways;  // where ADD1 to ADD4 print
    std::vector<quillon::RptDescToken> own;  // the scheme's own tokens
    bool phones = true;  // INDVPHONER, INDVPHONEO and MOBILE
};

quillon::RptDescription holderListDescription(HolderListDesc d);

}  // namespace kd::ui
