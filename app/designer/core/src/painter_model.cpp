/*
 * Keeps a working copy of one report section and carries out the painter's edits on it: picking,
 * selecting, moving, snapping, resizing, clipboard work and table drawing. The constructor clones
 * the source's items into section_, edits act on those clones, and StoreItems writes the result
 * into a section given by the caller. Items are named by PainterKey, a section id plus a serial
 * number, which item() resolves anew at each use, so a deleted item just stops resolving.
 * selected_ holds keys in reading order, and bounds_ caches the rectangle around them for
 * MoveSelection to test. Edits raise changed_, and nothing here lowers it again.
 */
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

// Gives the label used in the lists of refused items. It falls back from the field name to the
// text and then to the serial number, so a nameless item can still be told apart.
std::string pmName(const quillon::clsRptField& f)
{
    if (!f.sFldName.empty()) return f.sFldName;
    if (!f.sFldText.isNull() && !f.sFldText.isEmpty()) return f.sFldText.toString();
    return std::to_string(f.nFldSrNo);
}

std::string pmUpper(std::string s)
{
    // toupper is undefined for negative values, so each char passes through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Nine significant digits are enough to tell any two floats apart, and the 'g' format drops
// trailing zeros, so 1440.0 prints as 1440.
QString pmNumber(float v) { return QString::number(v, 'g', 9); }

}  // namespace

// One clipboard serves all models in the process, which is what lets items be copied in one
// section and pasted in another. It is null until the first copy, and the reference lets
// CopySelection swap in a new section.
quillon::RptSectionPtr& goClipSection()
{
    static quillon::RptSectionPtr clip;
    return clip;
}

QString defaultItemText(const quillon::clsRptField& f)
{
    const QString word = pmIsLine(f) ? QStringLiteral("Line ") : QStringLiteral("Box ");
    return word + pmNumber(f.iFldXPos) + "-" + pmNumber(f.iFldYPos) + "-" + pmNumber(f.iFldXLen) + "-" +
           pmNumber(f.iFldYLen);
}

// height_ limits where items may go, while length_ is the section length that gets stored. They
// may differ at the start, because one comes from the canvas and the other from the source, until
// setSectionLength or a growing table makes them equal.
PainterModel::PainterModel(const quillon::clsRptMain& main, const quillon::clsRptSection& source, double canvasWidth,
                           double canvasHeight)
    : main_(main), section_(main.GetNewSectionObject()),
      width_(std::clamp(canvasWidth, 0.0, static_cast<double>(kPainterMaxWidth))),
      height_(std::clamp(canvasHeight, 0.0, 32767.0)), length_(source.iSecLen)
{
    quillon::clsRptSection& s = *section_;
    s.Key = source.Key;
    s.nSecID = source.nSecID;
    s.sSecName = source.sSecName;
    s.iSecLen = source.iSecLen;
    s.iSecSpaces = source.iSecSpaces;
    s.lSecAttrib = source.lSecAttrib;
    s.lSectionBackColor = source.lSectionBackColor;
    s.bBottomAlign = source.bBottomAlign;
    s.bSectionSqz = source.bSectionSqz;
    s.bSectionOnSamePg = source.bSectionOnSamePg;
    s.nFlag = source.nFlag;
    // Items numbered 0 wait until the numbered ones are in, so that NextFieldKey sees all the
    // numbers taken. With items 0, 1 and 3 the first gets 2; numbered on sight it would get 1 and
    // collide with the next item.
    std::vector<quillon::RptFieldPtr> unnumbered;
    for (const quillon::RptFieldPtr& f : source.colRptFields()) {
        quillon::RptFieldPtr c = f->Clone();
        if (c->nFldSrNo == 0)
            unnumbered.push_back(c);
        else
            s.colRptFields().AddField(c);
    }
    // an unnumbered item could be neither picked nor stored back by its key
    for (const quillon::RptFieldPtr& c : unnumbered) {
        c->nFldSrNo = NextFieldKey();
        s.colRptFields().AddField(c);
    }
}

// Deletion only sets a flag, so a removed item is still in the collection and loops over it must
// ask this first.
bool PainterModel::shown(const quillon::clsRptField& f) const { return f.nFlag != quillon::rptflag::Remove; }

void PainterModel::set(float& member, double value)
{
    // The comparison is made after narrowing to float. A double that rounds to the stored value
    // therefore does not count as a change.
    const float v = static_cast<float>(value);
    if (member == v) return;
    member = v;
    changed_ = true;
}

// Returns null for a key of another section, an unknown number or a removed item. Methods that
// take a key rely on this as their validity check.
quillon::RptFieldPtr PainterModel::item(const PainterKey& key) const
{
    if (key.nSecID != section_->nSecID) return nullptr;
    const quillon::RptFieldPtr f = section_->colRptFields().Find(key.nFldSrNo);
    return f && shown(*f) ? f : nullptr;
}

std::vector<PainterKey> PainterModel::items() const
{
    std::vector<PainterKey> out;
    for (const quillon::RptFieldPtr& f : section_->colRptFields())
        if (shown(*f)) out.push_back(keyOf(*f));
    return out;
}

// The index counts from 1, so zero or less finds nothing. rptTEXT stands for items of any type
// here, while other kinds count only their own. Removed items are counted too, as they are in
// NodeOf, which does the reverse lookup.
std::optional<PainterKey> PainterModel::FindItemField(int index, int kind) const
{
    int n = 0;
    for (const quillon::RptFieldPtr& f : section_->colRptFields()) {
        if (kind != quillon::rptTEXT && f->iFldType != kind) continue;
        if (++n == index) return keyOf(*f);
    }
    return std::nullopt;
}

// Gives an item's position and type letter. Labels are numbered among all items, the four other
// kinds among their own. In a section holding text, line, text, the second text is {3, 'F'} and
// the line {1, 'L'}. An unknown key gives {0, 0}.
std::pair<int, char> PainterModel::NodeOf(const PainterKey& key) const
{
    if (key.nSecID != section_->nSecID) return {0, 0};
    const quillon::RptFieldPtr f = section_->colRptFields().Find(key.nFldSrNo);
    if (!f) return {0, 0};
    const int kind = f->iFldType;
    const bool label = kind != quillon::rptLINE && kind != quillon::rptBOX && kind != quillon::rptPICTURE &&
                       kind != quillon::rptCHART;
    int n = 0;
    for (const quillon::RptFieldPtr& e : section_->colRptFields()) {
        if (!label && e->iFldType != kind) continue;
        ++n;
        if (e == f) break;
    }
    const char letter = label                         ? 'F'
                        : kind == quillon::rptLINE    ? 'L'
                        : kind == quillon::rptBOX     ? 'S'
                        : kind == quillon::rptPICTURE ? 'I'
                                                      : 'C';
    return {n, letter};
}

// Finds the lowest free number from 1 up. Removed items keep theirs, so a new item does not take
// the key of one deleted in the same session.
std::int16_t PainterModel::NextFieldKey() const
{
    std::int16_t n = 1;
    while (section_->colRptFields().Find(n)) ++n;
    return n;
}

// Any number the passed item carries is replaced, so use the returned key to reach the new item.
// It is not selected.
PainterKey PainterModel::addItem(const quillon::clsRptField& item)
{
    quillon::RptFieldPtr f = item.Clone();
    f->nFldSrNo = NextFieldKey();
    section_->colRptFields().AddField(f);
    changed_ = true;
    return keyOf(*f);
}

// The item keeps its serial number whatever the edited copy holds, so keys in selected_ stay
// valid. Assigning through the pointer also keeps the item's place in the collection.
bool PainterModel::replaceItem(const PainterKey& key, const quillon::clsRptField& edited)
{
    const quillon::RptFieldPtr f = item(key);
    if (!f) return false;
    quillon::clsRptField next = edited;
    next.nFldSrNo = f->nFldSrNo;
    // The comparison runs before the assignment, since afterwards no difference would be left to
    // find. For properties marked NotStored the picture objects are compared instead of the
    // property values.
    for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties()) {
        const bool differs = p.rule == quillon::RptColumnRule::NotStored ? next.objPicture != f->objPicture
                                                                          : p.get(next) != p.get(*f);
        if (differs) changed_ = true;
    }
    *f = next;
    rebound();
    return true;
}

// The upper limit is the largest value of the 16-bit field that StoreItems writes. The canvas
// height follows the length, so shortening a section also narrows the range for later moves.
void PainterModel::setSectionLength(double twips)
{
    const double length = std::clamp(twips, 0.0, 32767.0);
    if (length != length_) changed_ = true;
    length_ = length;
    height_ = length;
}

PainterModel::SectionValues PainterModel::sectionValues() const
{
    SectionValues v;
    v.length = length_;
    v.canvasWidth = width_;
    v.spacing = section_->iSecSpaces;
    v.attributes = section_->lSecAttrib;
    v.bottomAlign = section_->bBottomAlign;
    v.backColor = section_->lSectionBackColor;
    v.squeeze = section_->bSectionSqz;
    v.samePage = section_->bSectionOnSamePg;
    return v;
}

void PainterModel::setSectionValues(const SectionValues& v)
{
    // The old values are taken before the writes below, because the change test needs both sets.
    const SectionValues was = sectionValues();
    section_->iSecSpaces = v.spacing;
    section_->lSecAttrib = v.attributes;
    section_->bBottomAlign = v.bottomAlign;
    section_->lSectionBackColor = v.backColor;
    section_->bSectionSqz = v.squeeze;
    section_->bSectionOnSamePg = v.samePage;
    if (was.spacing != v.spacing || was.attributes != v.attributes || was.bottomAlign != v.bottomAlign ||
        was.backColor != v.backColor || was.squeeze != v.squeeze || was.samePage != v.samePage)
        changed_ = true;
    // A width of zero or less keeps the present one. The canvas width is not part of the stored
    // section, so it does not raise changed_.
    if (v.canvasWidth > 0) width_ = std::min<double>(v.canvasWidth, kPainterMaxWidth);
    // A section cannot be made shorter than its contents: asking for 1000 with an item at 900 that
    // is 400 high gives 1300, subject to the limit in setSectionLength.
    setSectionLength(std::max(v.length, lowestBottom()));
}

double PainterModel::lowestBottom() const
{
    double bottom = 0;
    // A negative height counts as zero, because a line drawn upwards has its lowest point at its
    // start.
    for (const quillon::RptFieldPtr& f : section_->colRptFields())
        if (shown(*f)) bottom = std::max<double>(bottom, f->iFldYPos + std::max<float>(0, f->iFldYLen));
    return bottom;
}

bool PainterModel::isSelected(const PainterKey& key) const
{
    return std::find(selected_.begin(), selected_.end(), key) != selected_.end();
}

// Pressing an item that is already selected keeps the whole group, so the group can then be moved
// together. Pressing another item replaces the selection unless ctrlAlone is set. Nothing is
// deselected singly here.
void PainterModel::SelectItem(const PainterKey& key, bool ctrlAlone)
{
    if (!item(key)) return;
    if (!ctrlAlone && !isSelected(key)) ClearSelection();
    AddToSelection(key);
}

void PainterModel::AddToSelection(const PainterKey& key)
{
    const quillon::RptFieldPtr f = item(key);
    if (!f) return;
    // Set before the early return, so pressing an already selected item still makes it the last
    // one.
    last_ = key;
    if (isSelected(key)) return;
    // Inserts before the first item that lies lower, or at the same height and not further left.
    // With items at (500, 100) and (100, 300) selected, one at (200, 100) goes to the front. If no
    // such item is found, the key goes to the end.
    auto at = selected_.end();
    for (auto it = selected_.begin(); it != selected_.end(); ++it) {
        const quillon::RptFieldPtr e = item(*it);
        if (!e) continue;
        if (e->iFldYPos > f->iFldYPos || (e->iFldYPos == f->iFldYPos && e->iFldXPos >= f->iFldXPos)) {
            at = it;
            break;
        }
    }
    selected_.insert(at, key);
    rebound();
}

void PainterModel::ClearSelection()
{
    selected_.clear();
    bounds_ = QRectF();
}

void PainterModel::SelectAll()
{
    ClearSelection();
    for (const PainterKey& k : items()) AddToSelection(k);
}

void PainterModel::rebound()
{
    // The first item sets the rectangle outright. Starting from the zeros would stretch it to the
    // canvas origin.
    bool first = true;
    double l = 0, t = 0, r = 0, b = 0;
    for (const PainterKey& k : selected_) {
        const quillon::RptFieldPtr f = item(k);
        if (!f) continue;
        // both ends of a line count: one drawn right to left or upwards must
        // not be moved out of the canvas by its second end
        const double fl = std::min<double>(f->iFldXPos, pmX2(*f)), ft = std::min<double>(f->iFldYPos, pmY2(*f));
        const double fr = std::max<double>(f->iFldXPos, pmX2(*f)), fb = std::max<double>(f->iFldYPos, pmY2(*f));
        l = first ? fl : std::min(l, fl);
        t = first ? ft : std::min(t, ft);
        r = first ? fr : std::max(r, fr);
        b = first ? fb : std::max(b, fb);
        first = false;
    }
    bounds_ = first ? QRectF() : QRectF(l, t, r - l, b - t);
}

// Moves along x for axis 1 and along y for axis 2, all or nothing. The cached rectangle is tested
// before any item is touched: with its left edge at 100, an offset of -150 would give -50, so the
// call returns false and the items stay put.
bool PainterModel::MoveSelection(double offset, int axis)
{
    if (selected_.empty() || (axis != 1 && axis != 2)) return false;
    QRectF moved = bounds_.translated(axis == 1 ? offset : 0, axis == 2 ? offset : 0);
    if (moved.left() < 0 || moved.left() + moved.width() > width_ || moved.top() < 0 ||
        moved.top() + moved.height() > height_)
        return false;
    // All items shift by the same offset, so the rectangle can be shifted too instead of being
    // measured again.
    bounds_ = moved;
    changed_ = true;
    for (const PainterKey& k : selected_) {
        const quillon::RptFieldPtr f = item(k);
        if (!f) continue;
        if (axis == 1)
            set(f->iFldXPos, f->iFldXPos + offset);
        else
            set(f->iFldYPos, f->iFldYPos + offset);
        // Overwritten on each pass, so the readout ends up describing the last item moved.
        readout_ = pmIsLine(*f) ? lineReadout(f->iFldXPos, f->iFldYPos, pmX2(*f), pmY2(*f), true)
                                : boxReadout(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen);
    }
    return true;
}

QString PainterModel::pressReadout(const PainterKey& key) const
{
    const quillon::RptFieldPtr f = item(key);
    if (!f) return {};
    return pmIsLine(*f) ? lineReadout(f->iFldXPos, f->iFldYPos, pmX2(*f), pmY2(*f), false)
                        : boxReadout(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen);
}

// Snaps both ends of a line separately, then fits it into the canvas. The extents are written back
// signed, so a line may still run leftwards or upwards.
void PainterModel::snapLine(quillon::clsRptField& f)
{
    double x1 = snapToGrid(f.iFldXPos), y1 = snapToGrid(f.iFldYPos);
    double x2 = snapToGrid(pmX2(f)), y2 = snapToGrid(pmY2(f));
    // The span is limited before the clamping below, which shifts a line without shortening it and
    // so could not fit one longer than the canvas.
    if (std::fabs(x1 - x2) > width_) x2 = x1 + width_;
    if (std::fabs(y1 - y2) > height_) y2 = y1 + height_;
    auto clamp = [](double& a, double& b, double size) {
        // An overshoot is passed on to the other end, which keeps the length: ends at -30 and 200
        // become 0 and 230.
        if (a < 0) { b -= a; a = 0; }
        if (a > size) { b -= a - size; a = size; }
        if (b < 0) { a -= b; b = 0; }
        if (b > size) { a -= b - size; b = size; }
    };
    clamp(x1, x2, width_);
    clamp(y1, y2, height_);
    set(f.iFldXPos, x1);
    set(f.iFldYPos, y1);
    set(f.iFldXLen, x2 - x1);
    set(f.iFldYLen, y2 - y1);
}

// For anything but a line only the position is snapped; the size changes only when it exceeds the
// canvas. bounds_ is not updated, so a caller working on selected items has to call rebound()
// afterwards, as SnapSelection does once for the whole group.
void PainterModel::SnapToGrid(const PainterKey& key)
{
    const quillon::RptFieldPtr p = item(key);
    if (!p) return;
    quillon::clsRptField& f = *p;
    if (pmIsLine(f)) {
        snapLine(f);
        return;
    }
    double left = snapToGrid(f.iFldXPos), top = snapToGrid(f.iFldYPos);
    double w = f.iFldXLen, h = f.iFldYLen;
    if (h > height_) {
        // A label's font shrinks in the same ratio as its height. Size 12 in a label 600 high on a
        // canvas of 300 passes 6 to painterFontSize.
        if (pmIsLabel(f)) {
            const std::int16_t size = painterFontSize(f.iFontSize * height_ / h);
            if (size != f.iFontSize) {
                f.iFontSize = size;
                changed_ = true;
            }
        }
        h = height_;
    }
    // The size must be limited before the position. Once w is no more than width_, width_ - w
    // cannot be negative, so pulling an item back from the right edge never pushes it past the
    // left one. The same holds for the height.
    w = std::min(w, width_);
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    if (left + w > width_) left = width_ - w;
    if (top + h > height_) top = height_ - h;
    set(f.iFldXPos, left);
    set(f.iFldYPos, top);
    set(f.iFldXLen, w);
    set(f.iFldYLen, h);
}

void PainterModel::SnapSelection()
{
    for (const PainterKey& k : selected_) SnapToGrid(k);
    rebound();
}

// The whole area counts, edges included, in rounded twips. Where boxes overlap, the first in
// collection order wins.
std::optional<PainterKey> PainterModel::PickBoxAt(double x, double y) const
{
    for (const quillon::RptFieldPtr& f : section_->colRptFields()) {
        if (!shown(*f) || !pmIsBox(*f)) continue;
        const double l = roundTwips(f->iFldXPos), t = roundTwips(f->iFldYPos);
        const double r = l + roundTwips(f->iFldXLen), b = t + roundTwips(f->iFldYLen);
        if (l <= x && x <= r && t <= y && y <= b) return keyOf(*f);
    }
    return std::nullopt;
}

std::optional<PainterKey> PainterModel::LineAt(double x, double y) const
{
    const double reach = kPainterLineReach;
    for (const quillon::RptFieldPtr& f : section_->colRptFields()) {
        if (!shown(*f) || !pmIsLine(*f)) continue;
        const double x1 = f->iFldXPos, y1 = f->iFldYPos, x2 = pmX2(*f), y2 = pmY2(*f);
        if (LineDistance(f->iFldXPos, f->iFldYPos, static_cast<float>(x2), static_cast<float>(y2),
                         static_cast<float>(x), static_cast<float>(y)) >= reach)
            continue;
        // The line's own rectangle, widened by the reach, keeps out points well beyond its ends.
        // Without the widening a horizontal or vertical line would have a rectangle of no
        // thickness and could hardly be hit.
        if (std::min(x1, x2) - reach <= x && x <= std::max(x1, x2) + reach && std::min(y1, y2) - reach <= y &&
            y <= std::max(y1, y2) + reach)
            return keyOf(*f);
    }
    return std::nullopt;
}

// Returns 1 for the start and 2 for the second end. Each end is a square centred on the point with
// its border excluded, and the start wins where both squares cover the position.
std::optional<std::pair<PainterKey, int>> PainterModel::LineEndAt(double x, double y) const
{
    const double half = kPainterLineEndSize / 2;
    auto inside = [&](double cx, double cy) {
        return cx - half < x && x < cx + half && cy - half < y && y < cy + half;
    };
    for (const quillon::RptFieldPtr& f : section_->colRptFields()) {
        if (!shown(*f) || !pmIsLine(*f)) continue;
        if (inside(f->iFldXPos, f->iFldYPos)) return std::make_pair(keyOf(*f), 1);
        if (inside(pmX2(*f), pmY2(*f))) return std::make_pair(keyOf(*f), 2);
    }
    return std::nullopt;
}

int PainterModel::LineHitAt(const PainterKey& key, double x, double y) const
{
    const quillon::RptFieldPtr f = item(key);
    if (!f || !pmIsLine(*f)) return 0;
    const double half = kPainterLineEndSize / 2;
    auto inside = [&](double cx, double cy) {
        return cx - half < x && x < cx + half && cy - half < y && y < cy + half;
    };
    const double x1 = f->iFldXPos, y1 = f->iFldYPos, x2 = pmX2(*f), y2 = pmY2(*f);
    // Returns 1 or 2 for an end, 3 for the body and 0 for a miss. The ends come first because they
    // also lie on the body and would otherwise be reported as 3.
    if (inside(x1, y1)) return 1;
    if (inside(x2, y2)) return 2;
    const double reach = kPainterLineReach;
    if (LineDistance(f->iFldXPos, f->iFldYPos, static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(x),
                     static_cast<float>(y)) >= reach)
        return 0;
    if (std::min(x1, x2) - reach <= x && x <= std::max(x1, x2) + reach && std::min(y1, y2) - reach <= y &&
        y <= std::max(y1, y2) + reach)
        return 3;
    return 0;
}

void PainterModel::SelectInBand(const QRectF& drawn)
{
    // Cleared before the size test, so a press with hardly any drag empties the selection.
    ClearSelection();
    // A band dragged leftwards or upwards has negative sides, which the comparisons below could
    // not handle.
    const QRectF band = drawn.normalized();
    if (!(band.width() > 15 && band.height() > 15)) return;
    const double l = band.left(), t = band.top(), r = band.left() + band.width(), b = band.top() + band.height();
    for (const quillon::RptFieldPtr& f : section_->colRptFields()) {
        if (!shown(*f)) continue;
        bool met = false;
        if (pmIsLine(*f)) {
            const double x1 = f->iFldXPos, y1 = f->iFldYPos, x2 = pmX2(*f), y2 = pmY2(*f);
            if (std::min(x1, x2) <= r && std::max(x1, x2) >= l && std::min(y1, y2) <= b && std::max(y1, y2) >= t) {
                // Overlapping rectangles do not prove that a slanted line meets the band. The line
                // misses it when all four corners lie on one side, as with a line from (0, 0) to
                // (100, 100) and a band spanning 60 to 90 across and 0 to 30 down. A corner
                // exactly on the line counts for neither side, so touching is enough.
                int above = 0, below = 0;
                for (const QPointF& c : {QPointF(l, t), QPointF(r, t), QPointF(l, b), QPointF(r, b)}) {
                    const double a = AngleBetween(x1, y1, x2, y2, c.x(), c.y());
                    if (a > 0) ++above;
                    if (a < 0) ++below;
                }
                met = above != 4 && below != 4;
            }
        } else {
            met = f->iFldXPos <= r && pmX2(*f) >= l && f->iFldYPos <= b && pmY2(*f) >= t;
        }
        if (met) AddToSelection(keyOf(*f));
    }
}

// The order is a contract: position in the list plus one is the handle number ResizeBoxByHandle
// expects. 1 to 3 run along the top, 4 and 5 are left and right, 6 to 8 run along the bottom. Box
// handles sit outside the edges, while a line gets two squares centred on its ends.
std::vector<QRectF> PainterModel::handles(const PainterKey& key) const
{
    const quillon::RptFieldPtr f = item(key);
    if (!f) return {};
    const double s = kPainterHandleSize;
    if (pmIsLine(*f))
        return {QRectF(f->iFldXPos - s / 2, f->iFldYPos - s / 2, s, s), QRectF(pmX2(*f) - s / 2, pmY2(*f) - s / 2, s, s)};
    const double l = f->iFldXPos, t = f->iFldYPos, w = f->iFldXLen, h = f->iFldYLen;
    const double mx = l + (w - s) / 2, my = t + (h - s) / 2;
    return {QRectF(l - s, t - s, s, s), QRectF(mx, t - s, s, s),     QRectF(l + w, t - s, s, s),
            QRectF(l - s, my, s, s),    QRectF(l + w, my, s, s),     QRectF(l - s, t + h, s, s),
            QRectF(mx, t + h, s, s),    QRectF(l + w, t + h, s, s)};
}

void PainterModel::ResizeBoxByHandle(const PainterKey& key, int handle, const QPointF& at)
{
    const quillon::RptFieldPtr p = item(key);
    if (!p || !pmIsBox(*p) || handle < 1 || handle > 8) return;
    quillon::clsRptField& f = *p;
    const double s = kPainterHandleSize;
    if (handle <= 3) {
        // The top handles lie above the box, so the box edge is one handle size below the given
        // point. The bottom handles start right at the edge and need no such offset.
        const double edge = at.y() + s;
        // The height is set while pmY2 still gives the old bottom, which keeps that edge in place.
        // A top of 100 and height of 200 dragged to 150 give height 150 and bottom 300 as before.
        // If the edge passes the bottom, the height is kept and the box moves instead.
        if (pmY2(f) - edge > 0) set(f.iFldYLen, pmY2(f) - edge);
        set(f.iFldYPos, edge);
    } else if (handle >= 6) {
        // Dragging the bottom to or above the top leaves the height alone, so it never becomes
        // zero or negative here.
        if (at.y() - f.iFldYPos > 0) set(f.iFldYLen, at.y() - f.iFldYPos);
    }
    if (handle == 1 || handle == 4 || handle == 6) {
        const double edge = at.x() + s;
        if (pmX2(f) - edge > 0) set(f.iFldXLen, pmX2(f) - edge);
        set(f.iFldXPos, edge);
    } else if (handle == 3 || handle == 5 || handle == 8) {
        if (at.x() - f.iFldXPos > 0) set(f.iFldXLen, at.x() - f.iFldXPos);
    }
    // the resize works on the box alone
    ClearSelection();
}

void PainterModel::SetLineEnd(const PainterKey& key, int end, const QPointF& at)
{
    const quillon::RptFieldPtr p = item(key);
    if (!p || !pmIsLine(*p) || (end != 1 && end != 2)) return;
    quillon::clsRptField& f = *p;
    // The second end is stored as an extent from the start, so moving it leaves the position
    // untouched.
    if (end == 2) {
        set(f.iFldXLen, at.x() - f.iFldXPos);
        set(f.iFldYLen, at.y() - f.iFldYPos);
        return;
    }
    // The far end is read before the start moves; read later, it would have moved along with it.
    const double x2 = pmX2(f), y2 = pmY2(f);
    set(f.iFldXPos, at.x());
    set(f.iFldYPos, at.y());
    set(f.iFldXLen, x2 - at.x());
    set(f.iFldYLen, y2 - at.y());
}

void PainterModel::PlacePicture(const PainterKey& key, double left, double top, double width, double height)
{
    const quillon::RptFieldPtr f = item(key);
    if (!f || f->iFldType != quillon::rptPICTURE) return;
    // Removing the remainder cuts towards zero, not to the nearest grid line: on a grid of 100,
    // 250 would become 200. SnapToGrid then brings the picture inside the canvas.
    const std::int32_t l = roundTwips(left), t = roundTwips(top);
    set(f->iFldXPos, l - l % kPainterGrid);
    set(f->iFldYPos, t - t % kPainterGrid);
    set(f->iFldXLen, std::min(width, width_));
    set(f->iFldYLen, std::min(height, height_));
    SnapToGrid(key);
    rebound();
}

void PainterModel::applyToSelection(const MultiItemValues& values, std::int32_t mask)
{
    std::vector<quillon::RptFieldPtr> all;
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) all.push_back(f);
    // The new values may put items off the grid or outside the canvas, so the selection is snapped
    // and measured again afterwards. changed_ is raised even if the values equal the old ones.
    applyMultiItemValues(values, mask, all);
    changed_ = true;
    SnapSelection();
}

// Adds each line of the table as an ordinary item and returns the keys without selecting them. No
// columns means no items and an unchanged canvas.
std::vector<PainterKey> PainterModel::DrawTable(const DrawTableValues& table)
{
    std::vector<PainterKey> keys;
    if (table.columns <= 0) return keys;
    for (quillon::clsRptField line : tableLineItems(table)) {
        line.sFontName = "Courier New";
        line.iFontSize = 1;
        line.lBackColor = -1;
        line.nFldId = -1;
        line.sFldText = defaultItemText(line).toStdString();
        keys.push_back(addItem(line));
    }
    // The canvas grows to fit but never shrinks: a top of 500 with 4 rows of 300 ends at 1700, so
    // a height of 1200 becomes 1700. The stored length grows with it, up to the limit, and the
    // selection is dropped.
    const double bottom = table.top + table.rowHeight * static_cast<float>(table.rows);
    if (bottom > height_) {
        height_ = std::min(bottom, 32767.0);
        length_ = height_;
        ClearSelection();
    }
    return keys;
}

// Subreports are not deleted; their names go back to the caller. The selection is cleared either
// way, refused items included.
std::vector<std::string> PainterModel::DeleteSelection()
{
    std::vector<std::string> refused;
    for (const PainterKey& k : selected_) {
        const quillon::RptFieldPtr f = item(k);
        if (!f) continue;
        if (f->iFldType == quillon::rptSUBREPORT) {
            refused.push_back(pmName(*f));
            continue;
        }
        // The item stays in the collection so that StoreItems can hand on the deletion mark.
        f->nFlag = quillon::rptflag::Remove;
        changed_ = true;
    }
    ClearSelection();
    return refused;
}

void PainterModel::CopySelection()
{
    if (selected_.empty()) return;
    // A new section replaces the old clip instead of adding to it, and the clones keep later edits
    // out of the clipboard. With nothing selected the previous clip survives.
    quillon::RptSectionPtr clip = main_.GetNewSectionObject();
    for (const PainterKey& k : selected_)
        if (const quillon::RptFieldPtr f = item(k)) clip->colRptFields().AddField(f->Clone());
    goClipSection() = clip;
}

std::vector<std::string> PainterModel::CutSelection()
{
    if (selected_.empty()) return {};
    // The copy has to come first, since DeleteSelection clears the selection and its removed items
    // no longer resolve.
    CopySelection();
    return DeleteSelection();
}

// Returns the names of items that were not pasted: subreports, and rptUDF or rptRUNTIME fields
// whose text matches none of the offered names, ignoring case. The others are still pasted, and
// the clip remains for another paste.
std::vector<std::string> PainterModel::PasteClipboard(const std::vector<std::string>& offeredFields)
{
    std::vector<std::string> refused;
    const quillon::RptSectionPtr clip = goClipSection();
    if (!clip) return refused;
    for (const quillon::RptFieldPtr& c : clip->colRptFields()) {
        const int kind = c->iFldType;
        if (kind == quillon::rptSUBREPORT) {
            refused.push_back(pmName(*c));
            continue;
        }
        if (kind == quillon::rptUDF || kind == quillon::rptRUNTIME) {
            const std::string text = pmUpper(c->sFldText.isNull() || c->sFldText.isEmpty() ? std::string()
                                                                                          : c->sFldText.toString());
            const bool offered = std::any_of(offeredFields.begin(), offeredFields.end(),
                                             [&](const std::string& n) { return pmUpper(n) == text; });
            if (!offered) {
                refused.push_back(pmName(*c));
                continue;
            }
        }
        // Works on a copy, so the clip keeps its original values for the next paste.
        quillon::clsRptField f = *c;
        f.nFldId = -1;  // no row of its own yet
        // a pasted chart gets a chart of its own when the definition is stored
        if (kind == quillon::rptCHART && f.nSubRpt_UserID >= 0) f.nSubRpt_UserID = quillon::rptCopyMark(f.nSubRpt_UserID);
        quillon::rptNormaliseField(f);
        // The item must be added first, because SnapToGrid finds it by key. Snapping also fits it
        // to this canvas, which may be smaller than the one it was copied from.
        SnapToGrid(addItem(f));
    }
    return refused;
}

// Overwrites the target's layout values and replaces all its items, but leaves its key, id and
// name alone. Items are cloned, so the adjustments below do not reach the model. Removed items are
// passed on with their flag and otherwise unaltered.
void PainterModel::StoreItems(quillon::clsRptSection& target) const
{
    // Limited before the cast, since a larger value would not fit in 16 bits.
    target.iSecLen = static_cast<std::int16_t>(std::clamp(roundTwips(length_), -32768, 32767));
    target.iSecSpaces = section_->iSecSpaces;
    target.lSecAttrib = section_->lSecAttrib;
    target.lSectionBackColor = section_->lSectionBackColor;
    target.bBottomAlign = section_->bBottomAlign;
    target.bSectionSqz = section_->bSectionSqz;
    target.bSectionOnSamePg = section_->bSectionOnSamePg;
    target.colRptFields().Clear();
    for (const quillon::RptFieldPtr& p : section_->colRptFields()) {
        quillon::RptFieldPtr f = p->Clone();
        if (shown(*f)) {
            if (pmIsLabel(*f)) f->iFldXLen = std::min<float>(f->iFldXLen, kPainterMaxWidth);
            if (pmIsLine(*f) || pmIsBox(*f)) {
                const QString text = f->sFldText.isNull() || f->sFldText.isEmpty()
                                         ? QString()
                                         : QString::fromStdString(f->sFldText.toString());
                // Only blank text is filled in, and spaces alone count as blank. Text already
                // there is kept even if the item has moved since.
                if (text.trimmed().isEmpty()) f->sFldText = defaultItemText(*f).toStdString();
            }
        }
        target.colRptFields().AddField(f);
    }
}

}  // namespace kd::designer

namespace kd::designer {

// Moves each top back to the start of its row and then adds the offset: with rows of 300 and an
// offset of 300, a top at 700 goes to 600 and then to 900. A row height of zero or less is
// rejected before it can reach fmod.
bool PainterModel::MoveSelectionInRows(double offset, double row)
{
    if (selected_.empty() || row <= 0) return false;
    auto onRow = [&](double y) { return y - std::fmod(y, row) + offset; };
    // where each item goes, checked as a whole before anything moves
    std::vector<std::pair<quillon::RptFieldPtr, std::pair<double, double>>> to;
    for (const PainterKey& k : selected_) {
        const quillon::RptFieldPtr f = item(k);
        if (!f) continue;
        const double top = onRow(f->iFldYPos);
        // A line has each end aligned to its own row, so its height may change; other items keep
        // theirs. Ends at 100 and 700 with rows of 300 and no offset become 0 and 600.
        const double end = pmIsLine(*f) ? onRow(pmY2(*f)) : top + f->iFldYLen;
        if (std::min(top, end) < 0 || std::max(top, end) > height_) return false;
        to.push_back({f, {top, end}});
    }
    for (const auto& [f, at] : to) {
        set(f->iFldYPos, at.first);
        if (pmIsLine(*f)) set(f->iFldYLen, at.second - at.first);
        readout_ = pmIsLine(*f) ? lineReadout(f->iFldXPos, f->iFldYPos, pmX2(*f), pmY2(*f), true)
                                : boxReadout(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen);
    }
    changed_ = true;
    // Items can move by different amounts here, so the rectangle has to be measured again and
    // cannot just be shifted as in MoveSelection.
    rebound();
    return true;
}

}  // namespace kd::designer
