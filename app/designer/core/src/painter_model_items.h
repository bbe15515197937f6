// What the painter's model and its arranging (painter_arrange.cpp) read of an item.
#pragma once

#include <quillon/rpt_enums.h>
#include <quillon/rpt_paint.h>

#include <algorithm>
#include <utility>

namespace kd::designer {

inline bool pmIsLine(const quillon::clsRptField& f) { return f.iFldType == quillon::rptLINE; }
inline bool pmIsBox(const quillon::clsRptField& f) { return f.iFldType == quillon::rptBOX; }
inline bool pmIsLabel(const quillon::clsRptField& f)
{
    const int t = f.iFldType;
    return t != quillon::rptLINE && t != quillon::rptBOX && t != quillon::rptPICTURE && t != quillon::rptCHART;
}

inline double pmX2(const quillon::clsRptField& f) { return f.iFldXPos + f.iFldXLen; }
inline double pmY2(const quillon::clsRptField& f) { return f.iFldYPos + f.iFldYLen; }

// A line's left and right (either end may be the left one), else the box's.
inline std::pair<double, double> pmHorizontal(const quillon::clsRptField& f)
{
    if (pmIsLine(f)) return std::minmax(static_cast<double>(f.iFldXPos), pmX2(f));
    return {f.iFldXPos, pmX2(f)};
}

}  // namespace kd::designer
