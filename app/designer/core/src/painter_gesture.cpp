/*
 * Turns presses, moves and releases of the pointer into selecting, dragging and resizing items. A
 * press settles a target, which is an item control, a box, a line or one of its ends, or the bare
 * canvas with its rubber band; later moves are routed by that target until the release clears it.
 * Changes go to the PainterModel, and the PainterGestureView is told what to redraw. Items follow
 * the pointer during a drag and are snapped to the grid when it ends. Handles and line ends are
 * worked out on request from the selection and a few flags, so a change to those needs a
 * marksChanged call.
 */
#include <designer/painter_gesture.h>

#include <designer/painter_geometry.h>
#include <designer/unit_text.h>

#include <quillon/rpt_enums.h>

#include <cmath>

namespace kd::designer {

namespace {

bool gsIsLabelKind(int type)
{
    return type != quillon::rptLINE && type != quillon::rptBOX && type != quillon::rptPICTURE &&
           type != quillon::rptCHART;
}

bool gsInside(const QPointF& at, double width, double height)
{
    // The edges count as inside, so a drag can reach the canvas border itself.
    return at.x() >= 0 && at.y() >= 0 && at.x() <= width && at.y() <= height;
}

}  // namespace

QString itemPressReadout(double left, double top, double width, double height)
{
    auto inch = [](double twips) { return unitText(twips, kTwipsPerInch, 4); };
    return "X1 = " + inch(left) + " :Y1 = " + inch(top) + " :X2 = " + inch(left + width) + " :Y2 = " +
           inch(top + height);
}

PainterGesture::PainterGesture(PainterModel& model, PainterGestureView& view, PainterSettings settings)
    : model_(model), view_(view), settings_(settings)
{
}

// An empty key and a key without an item both give false, so callers may pass curCtl_ as it is.
bool PainterGesture::isKind(const std::optional<PainterKey>& key, int kind) const
{
    if (!key) return false;
    const quillon::RptFieldPtr f = model_.item(*key);
    return f && f->iFldType == kind;
}

void PainterGesture::selectNode(const PainterKey& key)
{
    const auto [n, letter] = model_.NodeOf(key);
    // A number of 0 or below means there is no node to select in the list.
    if (n > 0) view_.selectFieldNode(n, letter);
}

PainterMenu PainterGesture::menuOf(const PainterKey& key) const
{
    const quillon::RptFieldPtr f = model_.item(key);
    // A key without an item is treated as a text label.
    const int type = f ? f->iFldType : static_cast<int>(quillon::rptTEXT);
    switch (type) {
    case quillon::rptBOX: return PainterMenu::Box;
    case quillon::rptLINE: return PainterMenu::Line;
    case quillon::rptPICTURE: return PainterMenu::Picture;
    case quillon::rptCHART: return PainterMenu::Chart;
    case quillon::rptTEXT: return PainterMenu::TextLabel;
    case quillon::rptSUBREPORT: return PainterMenu::PlainLabel;
    default: return PainterMenu::FieldLabel;
    }
}

// ---- dispatch

void PainterGesture::press(const QPointF& at, int button, int shift)
{
    pressButton_ = button;
    pressedItem_.reset();
    if (const std::optional<PainterKey> key = view_.itemControlAt(at)) {
        // the item control keeps the pointer until the release
        target_ = Target::Item;
        pressedItem_ = key;
        itemPress(*key, at, button, shift);
        return;
    }
    // Set before the call, because canvasPress may replace it with a box or line target.
    target_ = Target::Canvas;
    canvasPress(at, button, shift);
}

void PainterGesture::move(const QPointF& at, int buttons, int /*shift*/)
{
    switch (target_) {
    case Target::Item: itemMove(at, buttons); return;
    case Target::BoxDrag:
    case Target::LineEnd1:
    case Target::LineEnd2:
    case Target::LineMove:
        // a drag follows the pointer only over the canvas
        if (gsInside(at, model_.canvasWidth(), model_.canvasHeight())) dragOver(at);
        return;
    // Also taken with no press at all, which is how the cursor over a box's handles gets its
    // shape.
    default: canvasMove(at, buttons); return;
    }
}

void PainterGesture::release(const QPointF& at, int button, int /*shift*/)
{
    const Target was = target_;
    target_ = Target::None;
    switch (was) {
    case Target::Item: {
        // Runs before the click test, so a click already sees the item on the grid and the drag
        // ended.
        itemRelease();
        // a left press and release on the same control is its click
        const std::optional<PainterKey> pressed = pressedItem_;
        pressedItem_.reset();
        if (button == gesture::Left && pressed && view_.itemControlAt(at) == pressed) itemClick(*pressed);
        return;
    }
    case Target::BoxDrag:
    case Target::LineEnd1:
    case Target::LineEnd2:
    case Target::LineMove:
        // also when the pointer left the canvas: the items must not stay off the grid
        target_ = was;
        // drop() reads target_ to tell a box drag from a line, so the target is put back for this
        // call.
        drop();
        target_ = Target::None;
        return;
    default: canvasRelease(); return;
    }
}

// ---- the canvas

void PainterGesture::canvasPress(const QPointF& at, int button, int shift)
{
    view_.setSubReportEnabled(false);
    // Outside modify mode a press on the canvas picks nothing and starts no band.
    if (!view_.modifyOn()) return;
    // Whichever is asked first takes the press where a line and a box lie under the same point.
    if (settings_.linesBeforeBoxes) {
        if (pressLines(at, button, shift) || pressBox(at, button, shift)) return;
    } else {
        if (pressBox(at, button, shift) || pressLines(at, button, shift)) return;
    }
    StartBand(at);
    view_.showReadout(QString());
}

bool PainterGesture::pressBox(const QPointF& at, int button, int shift)
{
    const std::optional<PainterKey> box = model_.PickBoxAt(at.x(), at.y());
    if (!box) {
        bBoxDrag_ = false;
        return false;
    }
    curCtl_ = box;
    model_.SelectItem(*box, shift == gesture::Ctrl);
    ShowSelection();
    view_.showReadout(model_.pressReadout(*box));
    selectNode(*box);
    if (button == gesture::Left) {
        const quillon::RptFieldPtr f = model_.item(*box);
        over_ = {0, 0};
        org_ = {f->iFldXPos, f->iFldYPos};
        // Each drag-over moves the selection by the way from last_ and then sets last_ to the
        // pointer.
        last_ = at;
        bBoxDrag_ = true;
        target_ = Target::BoxDrag;
    } else if (button == gesture::Right) {
        view_.popupMenu(PainterMenu::Box, *box);
    }
    return true;
}

// Goes through the lines in the model's order. Hits 1 and 2 are the ends, and another hit is the
// body, which takes the press only with the left button. curLine_ follows the loop, so after a
// press it names the pressed line only when this returns true.
bool PainterGesture::pressLines(const QPointF& at, int button, int shift)
{
    bBoxDrag_ = false;
    // The end marks of the line hit earlier go before a new one is looked for.
    if (endsShown_) {
        endsShown_.reset();
        view_.marksChanged();
    }
    for (const PainterKey& key : model_.items()) {
        if (!isKind(key, quillon::rptLINE)) continue;
        curLine_ = key;
        const int hit = model_.LineHitAt(key, at.x(), at.y());
        if (hit == 0) continue;
        endsShown_ = key;
        view_.marksChanged();
        if (hit == 1 || hit == 2) {
            // an end is dragged with any button; the line is not picked
            target_ = hit == 1 ? Target::LineEnd1 : Target::LineEnd2;
            return true;
        }
        view_.showReadout(model_.pressReadout(key));
        selectNode(key);
        if (button == gesture::Left) {
            model_.SelectItem(key, shift == gesture::Ctrl);
            ShowSelection();
            const quillon::RptFieldPtr f = model_.item(key);
            over_ = {0, 0};
            anchor_ = {f->iFldXPos, f->iFldYPos};
            org_ = {f->iFldXPos + f->iFldXLen, f->iFldYPos + f->iFldYLen};
            last_ = at;
            target_ = Target::LineMove;
            return true;
        }
        // the menu is modal; the lines after this one are examined when it closes
        if (button == gesture::Right) view_.popupMenu(PainterMenu::Line, key);
    }
    return false;
}

// While the current item is a box, a left drag may pull one of its handles. grabbed_ keeps the
// handle from the move that found it, so the pointer may leave it during the drag; without a
// handle the move belongs to the rubber band.
void PainterGesture::canvasMove(const QPointF& at, int buttons)
{
    if (!isKind(curCtl_, quillon::rptBOX)) {
        grabbed_ = -1;
        DragBand(at, buttons);
        return;
    }
    if (buttons == gesture::Left) {
        if (grabbed_ == -1 && resizableBox()) {
            grabbed_ = FindHandleAt(at, handles());
            // the origin is the handle where it was grabbed
            if (grabbed_ != -1) org_ = last_ = {-1, -1};
        }
        if (grabbed_ != -1) {
            // An x of -1 says that the grab is not measured yet. The first move stores the
            // handle's corner and the pointer, and later moves keep both, although the handle
            // itself has moved by then.
            if (org_.x() == -1) {
                // FindHandleAt counts from 1, the vector from 0.
                org_ = handles().at(static_cast<std::size_t>(grabbed_ - 1)).topLeft();
                last_ = at;
            }
            resizeBy(grabbed_, at);
            return;
        }
        org_ = last_ = {-1, -1};
        DragBand(at, buttons);
        return;
    }
    // Without the left button the grab is over, so the next drag looks for a handle afresh.
    grabbed_ = -1;
    org_ = last_ = {-1, -1};
    SetHandleCursor(at);
    DragBand(at, buttons);
}

void PainterGesture::canvasRelease()
{
    // SelectInBand: a band too small, or none, empties the selection
    if (bandShown_)
        model_.SelectInBand(band_);
    else
        model_.ClearSelection();
    // Cleared before ShowSelection asks for a redraw, so that the finished band is not drawn
    // again.
    bandShown_ = false;
    boxHandles_.reset();
    ShowSelection();
    // outside modify mode nothing may change an item
    if (curCtl_ && view_.modifyOn()) {
        // Resizing by a handle has no drop of its own; this snap is what puts the box back on the
        // grid.
        model_.SnapToGrid(*curCtl_);
        view_.itemsChanged();
    }
}

void PainterGesture::StartBand(const QPointF& at)
{
    band_ = QRectF(at, QSizeF(0, 0));
    bandShown_ = true;
    // The anchor is the corner that stays fixed while the band is dragged.
    anchor_ = at;
    view_.marksChanged();
}

void PainterGesture::DragBand(const QPointF& at, int buttons)
{
    if (buttons != gesture::Left) return;
    // The band keeps a positive size in every direction: from an anchor of 500 back to 200 it has
    // its left at 200 and a width of 300.
    const double l = std::min(at.x(), anchor_.x()), t = std::min(at.y(), anchor_.y());
    band_ = QRectF(l, t, std::fabs(at.x() - anchor_.x()), std::fabs(at.y() - anchor_.y()));
    // past an edge of the visible part the canvas scrolls one small step per axis
    const QRectF shown = view_.visibleArea();
    const int across = at.x() > shown.right() ? 1 : at.x() < shown.left() ? -1 : 0;
    const int down = at.y() > shown.bottom() ? 1 : at.y() < shown.top() ? -1 : 0;
    if (across != 0 || down != 0) view_.scrollStep(across, down);
    // Left drags that never started a band come here as well; they may scroll, but there is no
    // band to redraw.
    if (bandShown_) view_.marksChanged();
}

// Gives the handle's place in the list counted from 1, or -1. Handles are rounded to whole units
// and their edges count; where two overlap the first wins.
int PainterGesture::FindHandleAt(const QPointF& at, const std::vector<QRectF>& handles)
{
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const QRectF& h = handles[i];
        const double l = std::nearbyint(h.left()), t = std::nearbyint(h.top());
        const double r = l + std::nearbyint(h.width()), b = t + std::nearbyint(h.height());
        if (l <= at.x() && at.x() <= r && t <= at.y() && at.y() <= b) return static_cast<int>(i) + 1;
    }
    return -1;
}

std::optional<PainterKey> PainterGesture::resizableBox() const
{
    // only the current box alone shows the eight handles that resize it; a
    // selection of four lines has eight handles too, and resizes nothing
    if (!isKind(curCtl_, quillon::rptBOX) || handlesHidden_) return std::nullopt;
    // After a resize the selection may be empty, and boxHandles_ alone keeps the box resizable.
    // Before one, the box has to be the only selected item.
    if (boxHandles_ == curCtl_) return curCtl_;
    const std::vector<PainterKey>& sel = model_.selection();
    if (!boxHandles_ && sel.size() == 1 && sel.front() == *curCtl_) return curCtl_;
    return std::nullopt;
}

void PainterGesture::SetHandleCursor(const QPointF& at)
{
    PainterCursor shape = PainterCursor::Arrow;
    if (resizableBox()) {
        // Opposite handles share a cursor, so these numbers rely on the order in which the model
        // lists a box's handles.
        switch (FindHandleAt(at, handles())) {
        case 1:
        case 8: shape = PainterCursor::SizeFDiag; break;
        case 2:
        case 7: shape = PainterCursor::SizeVer; break;
        case 3:
        case 6: shape = PainterCursor::SizeBDiag; break;
        case 4:
        case 5: shape = PainterCursor::SizeHor; break;
        default: break;
        }
    }
    view_.setCursorShape(shape);
}

// With a handle corner at 1000, grabbed at 1030, a pointer at 1500 puts the handle at 1470, so the
// box does not jump by the 30 at the first move.
void PainterGesture::resizeBy(int handle, const QPointF& at)
{
    const std::optional<PainterKey> box = resizableBox();
    if (!box) return;
    // the handle's place at the grab plus the pointer's travel since
    model_.ResizeBoxByHandle(*box, handle, at - last_ + org_);
    // the resize works on the box alone: the selection is gone, its handles stay
    boxHandles_ = box;
    view_.itemsChanged();
    view_.marksChanged();
}

// ---- drags begun on the canvas

void PainterGesture::moveSelectionBy(double across, double down)
{
    // The axes are moved separately, so a move refused one way can still go the other. Both
    // results are stored first, since || on the calls themselves would skip the second move once
    // the first succeeded.
    const bool movedAcross = model_.MoveSelection(across, 1);
    const bool movedDown = model_.MoveSelection(down, 2);
    // the readout follows the moved items: it ends on the selection's last
    if (movedAcross || movedDown) view_.showReadout(model_.readout());
}

void PainterGesture::dragOver(const QPointF& at)
{
    switch (target_) {
    case Target::BoxDrag:
        over_ = at;
        moveSelectionBy(at.x() - last_.x(), at.y() - last_.y());
        // kept even when the move was refused: moving back in goes on from here
        last_ = at;
        break;
    case Target::LineEnd1:
    case Target::LineEnd2:
        // The handles stay hidden while an end is pulled; drop() shows them again.
        handlesHidden_ = true;
        if (curLine_) model_.SetLineEnd(*curLine_, target_ == Target::LineEnd1 ? 1 : 2, at);
        break;
    case Target::LineMove:
        // pressLines leaves over_ at 0,0 to mark a move that has not begun. last_ still holds the
        // press point then, so the second drag-over covers the whole way since the press and
        // nothing is lost.
        if (over_.x() != 0 || over_.y() != 0) {
            moveSelectionBy(at.x() - last_.x(), at.y() - last_.y());
            last_ = at;
        } else {
            // the first drag-over only notes where the move began
            over_ = at;
        }
        break;
    default: return;
    }
    view_.itemsChanged();
    view_.marksChanged();
}

void PainterGesture::drop()
{
    if (target_ == Target::BoxDrag)
        model_.SnapSelection();
    else if (curLine_)
        model_.SnapToGrid(*curLine_);
    handlesHidden_ = false;
    view_.itemsChanged();
    ShowSelection();
}

// ---- labels, pictures and charts

bool PainterGesture::CheckSubReport(const PainterKey& key)
{
    const quillon::RptFieldPtr f = model_.item(key);
    const bool named = f && f->iFldType == quillon::rptSUBREPORT && f->nSubRptID != 0;
    // Left alone when the test fails, so picked_ matches the pressed item only after a true
    // result.
    if (named) picked_ = {f->nSubRptID, f->nSubRpt_SubID, f->nSubRpt_UserID};
    view_.setSubReportEnabled(named);
    return named;
}

// Selects the pressed item and prepares its drag. Outside modify mode it only shows the readout,
// though a chart becomes the current item even then, and a picture gives the canvas the focus.
void PainterGesture::itemPress(const PainterKey& key, const QPointF& at, int button, int shift)
{
    const quillon::RptFieldPtr f = model_.item(key);
    if (!f) return;
    const int type = f->iFldType;
    const bool modify = view_.modifyOn();
    const QString readout = itemPressReadout(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen);
    bool named = false;
    if (type == quillon::rptPICTURE) {
        view_.focusCanvas();
        view_.showReadout(readout);
        if (!modify) return;
        curCtl_ = key;
    } else if (type == quillon::rptCHART) {
        curCtl_ = key;
        view_.showReadout(readout);
        view_.setSubReportEnabled(false);
        if (!modify) return;
    } else {
        view_.showReadout(readout);
        if (!modify) return;
        curCtl_ = key;
        pickedLabel_ = key;
        named = CheckSubReport(key);
    }
    model_.SelectItem(key, shift == gesture::Ctrl);
    ShowSelection();
    if (button == gesture::Right) {
        // a sub-report that names its report has no menu: its button opens it
        if (!named) view_.popupMenu(menuOf(key), key);
    } else if (button == gesture::Left) {
        // Only a left press sets this, and itemMove does nothing without it.
        dragItem_ = key;
        if (gsIsLabelKind(type)) {
            dragBorder_ = key;
            view_.itemsChanged();
        }
        // Keeps the pointer's place inside the item: an item at 1000 pressed at 1200 gives 200,
        // and a pointer at 1500 then asks for a move of 1500 - (1000 + 200) = 300.
        org_ = at - QPointF(f->iFldXPos, f->iFldYPos);
    }
}

void PainterGesture::itemMove(const QPointF& at, int buttons)
{
    if (!view_.modifyOn() || buttons != gesture::Left || !dragItem_) return;
    const quillon::RptFieldPtr f = model_.item(*dragItem_);
    if (!f) return;
    // the pressed point stays under the pointer, as far as the canvas allows
    const bool movedAcross = model_.MoveSelection(at.x() - (f->iFldXPos + org_.x()), 1);
    const bool movedDown = model_.MoveSelection(at.y() - (f->iFldYPos + org_.y()), 2);
    if (movedAcross || movedDown) view_.showReadout(model_.readout());
    view_.itemsChanged();
    view_.marksChanged();
}

void PainterGesture::itemRelease()
{
    if (!view_.modifyOn()) return;
    dragBorder_.reset();
    // The drag moved the whole selection, so all of it is snapped and not just the pressed item.
    model_.SnapSelection();
    dragItem_.reset();
    view_.itemsChanged();
    ShowSelection();
}

void PainterGesture::itemClick(const PainterKey& key)
{
    const quillon::RptFieldPtr f = model_.item(key);
    // A click on a picture does nothing beyond what its press did.
    if (!f || f->iFldType == quillon::rptPICTURE) return;
    curCtl_ = key;
    if (f->iFldType == quillon::rptCHART) {
        selectNode(key);
        return;
    }
    view_.focusCanvas();
    selectNode(key);
    // Several selected items may differ in format, so the format is taken over only from a single
    // one.
    if (model_.selection().size() == 1) view_.formatFromLabel(key);
}

// Picks an item by key, without a pointer position. Lines and boxes have no control to press and
// are selected directly; a chart is left alone.
void PainterGesture::pickFromList(const PainterKey& key, int button)
{
    const quillon::RptFieldPtr f = model_.item(key);
    if (!f) return;
    switch (f->iFldType) {
    case quillon::rptLINE:
    case quillon::rptBOX: {
        const bool line = f->iFldType == quillon::rptLINE;
        (line ? curLine_ : curCtl_) = key;
        model_.SelectItem(key, false);
        ShowSelection();
        if (button == gesture::Right) view_.popupMenu(line ? PainterMenu::Line : PainterMenu::Box, key);
        return;
    }
    case quillon::rptCHART: return;
    case quillon::rptPICTURE: itemPress(key, QPointF(f->iFldXPos, f->iFldYPos), button, 0); return;
    default:
        // The item's own corner serves as the press point. No pointer release follows a pick from
        // here, so itemRelease is called at once to end the drag and take the drag border away.
        itemPress(key, QPointF(f->iFldXPos, f->iFldYPos), button, 0);
        itemRelease();
        return;
    }
}

// ---- what is drawn

void PainterGesture::ShowSelection()
{
    // With boxHandles_ empty, handles() goes by the selection again.
    boxHandles_.reset();
    handlesHidden_ = false;
    view_.marksChanged();
}

// Keeps the handles hidden until ShowSelection or drop() clears the flag; resizableBox() gives no
// box during that time.
void PainterGesture::UnloadHandles()
{
    boxHandles_.reset();
    handlesHidden_ = true;
    view_.marksChanged();
}

// A resized box comes first, even with an empty selection. For a single box the index plus 1 is
// the handle number that FindHandleAt returns.
std::vector<QRectF> PainterGesture::handles() const
{
    if (handlesHidden_) return {};
    if (boxHandles_) return model_.handles(*boxHandles_);
    std::vector<QRectF> out;
    for (const PainterKey& k : model_.selection())
        for (const QRectF& h : model_.handles(k)) out.push_back(h);
    return out;
}

std::vector<QRectF> PainterGesture::lineEnds() const
{
    if (!endsShown_) return {};
    const quillon::RptFieldPtr f = model_.item(*endsShown_);
    // The key is kept from an earlier press and may no longer have an item.
    if (!f) return {};
    const double s = kPainterLineEndSize;
    // Squares centred on both ends; the lengths keep their sign, so the second square is right for
    // a line running left or up too.
    return {QRectF(f->iFldXPos - s / 2, f->iFldYPos - s / 2, s, s),
            QRectF(f->iFldXPos + f->iFldXLen - s / 2, f->iFldYPos + f->iFldYLen - s / 2, s, s)};
}

}  // namespace kd::designer
