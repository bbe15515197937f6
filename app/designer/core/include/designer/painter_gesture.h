#pragma once
// The painters' mouse: what a press, a move and a release on a canvas do to
// the painter model, in canvas twips. One object per canvas (the report
// painter has one per band); the window turns its pointer events into these
// calls and draws what the gesture and the model then hold. Buttons are 1
// left, 2 right, 4 middle; the shift state is 1 Shift, 2 Ctrl, 4 Alt, summed.
//
// Labels, pictures and charts take their own presses (the view finds the one
// under the pointer); boxes and lines are found by the canvas. A press on a
// box or a line begins a drag that lasts until the release, whatever the
// pointer passes over; any other press on the canvas draws a rubber band.

#include <designer/painter_model.h>

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kd::designer {

namespace gesture {
inline constexpr int Left = 1, Right = 2, Middle = 4;
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}  // namespace gesture

// The readout of a press on a label, picture or chart: "X1 = 1.0000 :Y1 =
// 0.5000 :X2 = 3.0000 :Y2 = 0.7500" in inches (boxes and lines have their own).
QString itemPressReadout(double left, double top, double width, double height);

// The context menu a press asks for.
enum class PainterMenu : std::uint8_t {
    Box,
    Line,
    FieldLabel,  // a data field: aligning and stretching to the form
    TextLabel,   // a text: aligning, no stretching
    PlainLabel,  // any other label: no aligning
    Picture,
    Chart,
};

// The pointer shape over a box's handles.
enum class PainterCursor : std::uint8_t { Arrow, SizeFDiag, SizeVer, SizeBDiag, SizeHor };

// Where the view differs between the painters.
struct PainterSettings {
    // The report painter tests lines before boxes.
    bool linesBeforeBoxes = false;
};

// What the gesture needs from the window showing the canvas.
class PainterGestureView {
public:
    virtual ~PainterGestureView() = default;
    virtual bool modifyOn() const = 0;
    // The label, picture or chart whose control lies under the point (the
    // topmost); those take their own presses.
    virtual std::optional<PainterKey> itemControlAt(const QPointF& at) const = 0;
    // The visible part of the canvas, in canvas twips.
    virtual QRectF visibleArea() const = 0;
    // One small scroll step per axis: -1 back, 1 forward, 0 none; bounded by the bars.
    virtual void scrollStep(int across, int down) = 0;
    virtual void showReadout(const QString& text) = 0;
    // Selects the field-list node of the index-th item of a kind ("3L").
    virtual void selectFieldNode(int index, char letter) = 0;
    // Pops a context menu up at the pointer for the item; modal.
    virtual void popupMenu(PainterMenu menu, const PainterKey& key) = 0;
    virtual void setSubReportEnabled(bool on) = 0;
    virtual void setCursorShape(PainterCursor shape) = 0;
    virtual void focusCanvas() = 0;
    // A label just clicked, alone in the selection: the format toolbar shows its font.
    virtual void formatFromLabel(const PainterKey& key) = 0;
    // Items moved or resized: draw them again.
    virtual void itemsChanged() = 0;
    // The handles, the band or the line ends changed: draw them again.
    virtual void marksChanged() = 0;
};

// The sub-report behind the last sub-report label accepted.
struct PickedSubReport {
    std::int16_t nSubRptID = 0;
    std::int32_t lSubRptSubID = 0;
    std::int16_t nSubRptUserID = 0;
};

class PainterGesture {
public:
    PainterGesture(PainterModel& model, PainterGestureView& view, PainterSettings settings = {});

    // The pointer on the canvas; a press on an item control goes to it, and
    // so do the moves and the release that follow.
    void press(const QPointF& at, int button, int shift);
    void move(const QPointF& at, int buttons, int shift);
    void release(const QPointF& at, int button, int shift);

    // The field list's release on an item's node, as if it were pressed.
    void pickFromList(const PainterKey& key, int button);

    // True for a sub-report label whose item names a sub-report; remembers
    // it and sets the sub-report button.
    bool CheckSubReport(const PainterKey& key);
    const PickedSubReport& pickedSubReport() const { return picked_; }

    // The current item (the last box hit or item pressed) and line.
    std::optional<PainterKey> current() const { return curCtl_; }
    std::optional<PainterKey> currentLine() const { return curLine_; }
    void setCurrent(const std::optional<PainterKey>& key) { curCtl_ = key; }
    void setCurrentLine(const std::optional<PainterKey>& key) { curLine_ = key; }
    // The label last pressed in modify mode.
    std::optional<PainterKey> pickedLabel() const { return pickedLabel_; }
    void setPickedLabel(const std::optional<PainterKey>& key) { pickedLabel_ = key; }

    // The selection handles to draw: around each selected item, or around
    // the box alone while it is resized. Numbered from 1 in this order.
    std::vector<QRectF> handles() const;
    // Draws the selection's handles again (after any command that changed it).
    void ShowSelection();
    // Takes the selection's handles away until ShowSelection draws them again.
    void UnloadHandles();
    // The line whose end markers show, and the markers.
    std::optional<PainterKey> lineEndsShown() const { return endsShown_; }
    std::vector<QRectF> lineEnds() const;
    bool bandShown() const { return bandShown_; }
    QRectF band() const { return band_; }
    // The label wearing the drag border while it is dragged.
    std::optional<PainterKey> dragBorder() const { return dragBorder_; }
    // The handle grabbed for a resize, -1 when none.
    int grabbed() const { return grabbed_; }
    // A press began a drag (a box, a line, a line end, an item) not yet released.
    bool dragging() const
    {
        return target_ == Target::BoxDrag || target_ == Target::LineEnd1 || target_ == Target::LineEnd2 ||
               target_ == Target::LineMove || (target_ == Target::Item && dragItem_);
    }

    // The first handle whose rectangle (rounded to whole twips, edges
    // included) holds the point; -1 when none.
    static int FindHandleAt(const QPointF& at, const std::vector<QRectF>& handles);
    // The context menu of an item by its kind, as a right press shows it.
    PainterMenu menuOf(const PainterKey& key) const;

private:
    enum class Target : std::uint8_t { None, Canvas, BoxDrag, LineEnd1, LineEnd2, LineMove, Item };

    void canvasPress(const QPointF& at, int button, int shift);
    bool pressLines(const QPointF& at, int button, int shift);
    bool pressBox(const QPointF& at, int button, int shift);
    void canvasMove(const QPointF& at, int buttons);
    void canvasRelease();
    void dragOver(const QPointF& at);
    // Moves the selection across, then down; a step taken shows in the readout.
    void moveSelectionBy(double across, double down);
    void drop();
    void itemPress(const PainterKey& key, const QPointF& at, int button, int shift);
    void itemMove(const QPointF& at, int buttons);
    void itemRelease();
    void itemClick(const PainterKey& key);
    void StartBand(const QPointF& at);
    void DragBand(const QPointF& at, int buttons);
    void SetHandleCursor(const QPointF& at);
    void resizeBy(int handle, const QPointF& at);
    // The box the handles can resize: the current box, alone in the handles.
    std::optional<PainterKey> resizableBox() const;
    bool isKind(const std::optional<PainterKey>& key, int kind) const;
    void selectNode(const PainterKey& key);

    PainterModel& model_;
    PainterGestureView& view_;
    PainterSettings settings_;
    Target target_ = Target::None;
    std::optional<PainterKey> curCtl_, curLine_, pickedLabel_, dragBorder_, endsShown_, boxHandles_;
    // the item control under the press, and the one a left press drags
    std::optional<PainterKey> pressedItem_, dragItem_;
    bool bBoxDrag_ = false;
    bool bandShown_ = false;
    bool handlesHidden_ = false;  // a line end is being dragged, or handles unloaded
    QRectF band_;
    QPointF anchor_;
    // pointer at the previous step; origin of the gesture; first drag-over
    QPointF last_{-1, -1}, org_{-1, -1}, over_{0, 0};
    int grabbed_ = -1;
    int pressButton_ = 0;
    PickedSubReport picked_;
};

}  // namespace kd::designer
