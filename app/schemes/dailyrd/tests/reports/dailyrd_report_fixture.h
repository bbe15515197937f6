#pragma once
// What the Daily RD report tests share: an account row and the printed
// lines of a report's body.

#include "scheme_report_test.h"

#include <kd/data/databases.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::dailyrd::testing {

inline void drdRptAccount(std::int32_t id, int agency, int holder, const std::string& own, int freq)
{
    gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Depo_Dur) "
                   "VALUES (?, ?, ?, ?, ?)",
                   dao::opt::FailOnError, {id, agency, holder, own, freq});
}

// Of the printed `lines`, those between the column captions `heading` and
// the page number.
inline std::vector<std::string> drdRptBody(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (l.rfind("Page ", 0) == 0) in = false;
        if (in) out.push_back(l);
        if (l == heading) in = true;
    }
    return out;
}

}  // namespace kd::dailyrd::testing
