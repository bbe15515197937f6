// The painter's arranging of the selection: aligning, equal spacing and
// aligning to the form.

#include <designer/painter_model.h>

#include <designer/painter_geometry.h>
#include <designer/unit_text.h>

#include "painter_model_items.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <map>

namespace kd::designer {

namespace {

// Selected items grouped by exactly equal tops (or lefts), ascending.
using PmGroups = std::map<float, std::vector<quillon::RptFieldPtr>>;

}  // namespace

// Axis 1 sets the horizontal position and any other axis the vertical one; the lengths are not
// touched.
void PainterModel::moveTo(quillon::clsRptField& f, int axis, double to)
{
    // a line keeps its extent: both ends move
    if (axis == 1)
        set(f.iFldXPos, to);
    else
        set(f.iFldYPos, to);
}

// Moves every selected item to one top: that of the item last_ names or, without one, the smallest
// top in the selection. When no item is found only the snap runs.
void PainterModel::AlignTops()
{
    // The keys are exact floats, so tops that differ by a fraction of a twip count as two rows and
    // are aligned.
    PmGroups rows;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) rows[f->iFldYPos].push_back(f);
    if (rows.size() >= 2) {
        const quillon::RptFieldPtr ref = last_ ? item(*last_) : nullptr;
        const double anchor = ref ? ref->iFldYPos : rows.begin()->first;
        for (auto& [top, members] : rows)
            for (const quillon::RptFieldPtr& f : members) moveTo(*f, 2, anchor);
    } else if (!rows.empty()) {
        return;  // one row: already aligned, not snapped
    }
    SnapSelection();
}

namespace {

// Groups by the stored x position; the caller only asks how many different ones there are.
PmGroups pmColumns(const std::vector<quillon::RptFieldPtr>& all)
{
    PmGroups columns;
    for (const quillon::RptFieldPtr& f : all) columns[f->iFldXPos].push_back(f);
    return columns;
}

// Code 1 the left, 2 the right, 3 the middle of the reference item, or of
// every selected item without one.
double pmHorizontalBound(int code, const quillon::RptFieldPtr& ref, const std::vector<quillon::RptFieldPtr>& all)
{
    double l = 0, r = 0;
    if (ref) {
        std::tie(l, r) = pmHorizontal(*ref);
    } else {
        // The first item sets both bounds; starting from 0 instead would pull the left bound to 0
        // for items that all lie further right.
        bool first = true;
        for (const quillon::RptFieldPtr& f : all) {
            const auto [fl, fr] = pmHorizontal(*f);
            l = first ? fl : std::min(l, fl);
            r = first ? fr : std::max(r, fr);
            first = false;
        }
    }
    if (code == 1) return l;
    if (code == 2) return r;
    // Ends at 100 and 500 give 300, cut to single precision like the positions it is compared with
    // and stored in.
    if (code == 3) return static_cast<float>(l + (r - l) / 2);
    return 0;
}

}  // namespace

void PainterModel::AlignLefts()
{
    std::vector<quillon::RptFieldPtr> all;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) all.push_back(f);
    const PmGroups columns = pmColumns(all);
    // A single column is already aligned and is left unsnapped, as in AlignTops; an empty
    // selection goes on to the snap.
    if (columns.size() == 1) return;
    if (columns.size() >= 2) {
        const double anchor = pmHorizontalBound(1, last_ ? item(*last_) : nullptr, all);
        for (const quillon::RptFieldPtr& f : all) moveTo(*f, 1, anchor);
    }
    SnapSelection();
}

// Puts each item's right end on the anchor. Unlike AlignLefts it has no early return, so items
// that already line up are still snapped.
void PainterModel::AlignRights()
{
    std::vector<quillon::RptFieldPtr> all;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) all.push_back(f);
    if (!all.empty()) {
        const double anchor = pmHorizontalBound(2, last_ ? item(*last_) : nullptr, all);
        for (const quillon::RptFieldPtr& f : all) {
            if (pmIsLine(*f)) {
                // The length is taken without its sign, so that the line ends on the anchor: with
                // an anchor of 1000 a length of -300 gives position 700 and length 300.
                const double length = std::fabs(f->iFldXLen);
                set(f->iFldXPos, anchor - length);
                set(f->iFldXLen, length);
            } else {
                set(f->iFldXPos, anchor - f->iFldXLen);
            }
        }
    }
    SnapSelection();
}

// Centres each item on the anchor by half its width: with an anchor of 1000 a width of 300 starts
// at 850.
void PainterModel::AlignCenters()
{
    std::vector<quillon::RptFieldPtr> all;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) all.push_back(f);
    if (!all.empty()) {
        const double anchor = pmHorizontalBound(3, last_ ? item(*last_) : nullptr, all);
        for (const quillon::RptFieldPtr& f : all) {
            if (pmIsLine(*f)) {
                const double length = std::fabs(f->iFldXLen);
                set(f->iFldXPos, static_cast<float>(anchor - length / 2));
                set(f->iFldXLen, length);
            } else {
                set(f->iFldXPos, static_cast<float>(anchor - f->iFldXLen / 2));
            }
        }
    }
    SnapSelection();
}

namespace {

// Axis 2: rows by top, extents the heights; axis 1: columns by left, widths.
double pmExtent(const quillon::clsRptField& f, int axis, bool signedLine)
{
    // A line's length can be negative; signedLine passes it on with its sign, otherwise its size
    // alone counts.
    const double len = axis == 2 ? f.iFldYLen : f.iFldXLen;
    return pmIsLine(f) && !signedLine ? std::fabs(len) : len;
}

}  // namespace

void PainterModel::SpaceHorizontally() { spaceAlong(1); }

void PainterModel::SpaceVertically() { spaceAlong(2); }

// Leaves equal gaps between the groups; items at the same position form one group and move
// together. Lefts 0, 500 and 2000 with widths 300, 300 and 400 span 2400; less the widths of 1000
// that leaves 1400, a step of 700, so the lefts become 0, 1000 and 2000.
void PainterModel::spaceAlong(int axis)
{
    const auto at = [axis](const quillon::clsRptField& f) { return axis == 1 ? f.iFldXPos : f.iFldYPos; };
    PmGroups groups;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) groups[at(*f)].push_back(f);
    if (groups.empty()) {
        SnapSelection();
        return;
    }
    // One group has no gap to share out, and the division by size - 1 below would be by zero.
    if (groups.size() < 2) return;
    double sum = 0;
    for (auto& [key, members] : groups) {
        double e = 0;
        // A group is as wide as its widest member.
        for (const quillon::RptFieldPtr& f : members) e = std::max(e, pmExtent(*f, axis, false));
        sum += e;
    }
    // the far end is taken from the first member of the last column (row), as the old painter did
    const quillon::RptFieldPtr lastFirst = groups.rbegin()->second.front();
    // Negative when the items overlap; the step is then negative too and spreads the overlap
    // evenly.
    const double free = (at(*lastFirst) + pmExtent(*lastFirst, axis, false) - groups.begin()->first) - sum;
    const float step = static_cast<float>(free / static_cast<double>(groups.size() - 1));
    double pos = groups.begin()->first;
    // k is 0 for the first group, which therefore stays in place, and 1 for the later ones, which
    // get the step added in front.
    int k = 0;
    // The map holds its own copies of the old positions, so moving the items does not disturb the
    // order of this loop.
    for (auto& [key, members] : groups) {
        const double target = pos + k * step;
        double e = 0;
        for (const quillon::RptFieldPtr& f : members) {
            moveTo(*f, axis, target);
            e = std::max(e, pmExtent(*f, axis, true));
        }
        pos = pos + k * step + e;
        k = 1;
    }
    SnapSelection();
}

// Acts on the item of the key alone, not on the selection. With a right edge of 9000 and a width
// of 3000, entry 1 gives a left of 6000, entry 2 gives 3000, and entry 3 stretches the item over
// all 9000.
void PainterModel::AlignToForm(const PainterKey& key, int entry, double rightEdge)
{
    const quillon::RptFieldPtr f = item(key);
    if (!f || !pmIsLabel(*f) || f->iFldType == quillon::rptSUBREPORT) return;
    switch (entry) {
    case 0: set(f->iFldXPos, 0); break;
    case 1: set(f->iFldXPos, rightEdge - f->iFldXLen); break;
    case 2: set(f->iFldXPos, (rightEdge - f->iFldXLen) / 2); break;
    case 3:
        if (f->iFldType == quillon::rptTEXT) return;
        set(f->iFldXPos, 0);
        set(f->iFldXLen, rightEdge);
        break;
    default: return;
    }
    // Reached only after an entry has set something; the refused cases have returned without a
    // snap.
    SnapToGrid(key);
    rebound();
}

}  // namespace kd::designer
