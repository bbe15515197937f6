#pragma once
// The painters' model: a working copy of one section's items, the selection,
// snapping, the canvas gestures' geometry, alignment and spacing, items
// added, deleted, copied and pasted, and the write-back into the caller's
// section. No window: the painters draw what it holds and hand it the user's
// gestures. Items are keyed by (section id, nFldSrNo). A line runs from
// (iFldXPos, iFldYPos) to (iFldXPos + iFldXLen, iFldYPos + iFldYLen).

#include <designer/table_lines.h>

#include <quillon/rpt_model.h>

#include <QRectF>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon {
class clsRptMain;
}

namespace kd::designer {

struct PainterKey {
    std::int16_t nSecID = 0;
    std::int16_t nFldSrNo = 0;
    auto operator<=>(const PainterKey&) const = default;
};

// The one clipboard of both painters, for as long as the program runs:
// none at start, replaced by every copy, kept by a paste.
quillon::RptSectionPtr& goClipSection();

class PainterModel {
public:
    // Clones every item of `source` into a section from the engine's
    // GetNewSectionObject; items flagged for removal stay hidden, an item
    // without a serial number gets the next free one. The canvas is at most
    // kPainterMaxWidth wide.
    PainterModel(const quillon::clsRptMain& main, const quillon::clsRptSection& source, double canvasWidth,
                 double canvasHeight);

    const quillon::clsRptSection& section() const { return *section_; }
    std::int16_t sectionId() const { return section_->nSecID; }
    double canvasWidth() const { return width_; }
    double canvasHeight() const { return height_; }
    // The section's working length (a table may grow it).
    double sectionLength() const { return length_; }

    // Unsaved changes; any change of an item sets it.
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

    // The item under a key; none for an unknown or deleted one.
    quillon::RptFieldPtr item(const PainterKey& key) const;
    // Shown items, in collection order.
    std::vector<PainterKey> items() const;
    // The index-th item of a kind (every item counts for rptTEXT), from 1.
    std::optional<PainterKey> FindItemField(int index, int kind) const;
    // The other way: an item's field-list number, its place among the items
    // of its kind (every item for a label, deleted ones counted), and the
    // kind's letter (F, I, S, L, C); {0, 0} for an unknown item.
    std::pair<int, char> NodeOf(const PainterKey& key) const;

    // The smallest serial number from 1 no item of the section has.
    std::int16_t NextFieldKey() const;
    // Adds a copy of the item at the end under the next serial number.
    PainterKey addItem(const quillon::clsRptField& item);
    // An item edited elsewhere (a property dialog) taken back under its own
    // key; false, and nothing changed, for an unknown or deleted item.
    bool replaceItem(const PainterKey& key, const quillon::clsRptField& edited);
    // A new section length; the canvas takes it as its height.
    void setSectionLength(double twips);
    // The section dialog's answer: a length that would cut off the lowest
    // item is raised to its bottom; the canvas width is the drawing area's
    // (1 to kPainterMaxWidth), not a stored value.
    struct SectionValues {
        double length = 0;
        double canvasWidth = 0;
        std::int16_t spacing = 0;
        std::int32_t attributes = 0;
        bool bottomAlign = false;
        std::int32_t backColor = -1;
        bool squeeze = false;
        bool samePage = false;
    };
    SectionValues sectionValues() const;
    void setSectionValues(const SectionValues& v);
    // The bottom of the lowest shown item (0 when none).
    double lowestBottom() const;

    // Selection, in reading order as of each entry's adding.
    const std::vector<PainterKey>& selection() const { return selected_; }
    std::optional<PainterKey> lastSelected() const { return last_; }
    bool isSelected(const PainterKey& key) const;
    // A press: replaces the selection unless the item is in it; Ctrl alone extends it.
    void SelectItem(const PainterKey& key, bool ctrlAlone);
    void AddToSelection(const PainterKey& key);
    void ClearSelection();
    void SelectAll();
    // The selection's bounding rectangle.
    QRectF bounds() const { return bounds_; }

    // Moves the selection along one axis (1 across, 2 down); false, and
    // nothing moved, when its bounds would leave the canvas.
    bool MoveSelection(double offset, int axis);
    // The readout after the last move, or of a press.
    const QString& readout() const { return readout_; }
    QString pressReadout(const PainterKey& key) const;

    void SnapToGrid(const PainterKey& key);
    void SnapSelection();

    // Canvas picking: a box whose rectangle holds the point, a line passing
    // near it, the end (1 or 2) of a line whose marker holds it strictly.
    std::optional<PainterKey> PickBoxAt(double x, double y) const;
    std::optional<PainterKey> LineAt(double x, double y) const;
    std::optional<std::pair<PainterKey, int>> LineEndAt(double x, double y) const;
    // One line against a press: 1 or 2 strictly inside that end's marker,
    // else 3 near the line itself, else 0.
    int LineHitAt(const PainterKey& key, double x, double y) const;
    // A rubber band released: selects what it meets when both sides exceed
    // 15 twips, else empties the selection.
    void SelectInBand(const QRectF& band);
    // The eight handles of a box-like item (or two of a line), numbered from 1.
    std::vector<QRectF> handles(const PainterKey& key) const;
    // Resizes a box by handle 1..8 moved to `handleTopLeft`; a side never
    // passes the opposite one.
    void ResizeBoxByHandle(const PainterKey& key, int handle, const QPointF& handleTopLeft);

    // One end (1 or 2) of a line put at a point, the other end staying.
    void SetLineEnd(const PainterKey& key, int end, const QPointF& at);

    void AlignLefts();
    void AlignRights();
    void AlignCenters();
    void AlignTops();
    void SpaceHorizontally();
    void SpaceVertically();

    // A text or field label placed against the printable width ending at
    // `rightEdge`: 0 left, 1 right, 2 centred, 3 stretched over it (fields
    // only); then snapped. Nothing for other items.
    void AlignToForm(const PainterKey& key, int entry, double rightEdge);
    // A picture placed from its dialog: left and top lowered to the grid,
    // the size cut to the canvas, then snapped.
    void PlacePicture(const PainterKey& key, double left, double top, double width, double height);

    // Several items' properties applied to the selection, then snapped.
    void applyToSelection(const MultiItemValues& values, std::int32_t mask);
    // The lines of a ruled table; the canvas grows to a table reaching below it.
    std::vector<PainterKey> DrawTable(const DrawTableValues& table);

    // Marks the selected items deleted, empties the selection; gives the
    // names of those refused (sub-reports stay).
    std::vector<std::string> DeleteSelection();
    // Every member of the selected items as they stand now into a new
    // clipboard section; nothing when the selection is empty.
    void CopySelection();
    std::vector<std::string> CutSelection();
    // Adds the clipboard's items under new serial numbers, snapped to the
    // canvas; gives the names of the refused ones: sub-reports, and user or
    // run-time fields not in `offeredFields` (compared in capitals).
    std::vector<std::string> PasteClipboard(const std::vector<std::string>& offeredFields);

    // Writes the working copy into the caller's section: its length, fresh
    // clones of the items (deleted ones flagged rptflag::Remove), labels at
    // most kPainterMaxWidth wide, empty line and box texts given their
    // default.
    void StoreItems(quillon::clsRptSection& target) const;

    // A vertical move in rows (Draft Type): each top, and a line's both
    // ends, first lowered to a multiple of `row`, then moved by `offset`;
    // false, and nothing moved, when the selection would leave the canvas.
    bool MoveSelectionInRows(double offset, double row);

private:
    bool shown(const quillon::clsRptField& f) const;
    PainterKey keyOf(const quillon::clsRptField& f) const { return {section_->nSecID, f.nFldSrNo}; }
    void set(float& member, double value);
    void snapLine(quillon::clsRptField& f);
    void rebound();
    void moveTo(quillon::clsRptField& f, int axis, double to);
    // Equal spacing along x (1) or y (2).
    void spaceAlong(int axis);

    const quillon::clsRptMain& main_;
    quillon::RptSectionPtr section_;
    double width_ = 0;
    double height_ = 0;
    double length_ = 0;
    bool changed_ = false;
    std::vector<PainterKey> selected_;
    std::optional<PainterKey> last_;
    QRectF bounds_;
    QString readout_;
};

// An item's default text, for a line "Line X-Y-XLen-YLen", a box "Box ...".
QString defaultItemText(const quillon::clsRptField& item);

}  // namespace kd::designer
