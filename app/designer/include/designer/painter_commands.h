#pragma once
// The commands both painters run on their model: adding items through the
// item dialogs, the format toolbar, the clipboard and deletion, the item
// property dialogs and their menus' other entries, several items' properties,
// ruled tables, section properties and the copy-section dialogs. The window
// that runs them answers a small view interface; the model is the only state.

#include <designer/painter_format.h>
#include <designer/painter_model.h>

#include <quillon/rpt_model.h>

#include <QPointF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>

class QAction;
class QComboBox;
class QWidget;

namespace quillon {
class clsRptIPrint;
class clsRptReport;
}  // namespace quillon

namespace kd::designer {

// The definition the painter edits a part of.
struct PainterContext {
    std::int16_t nRptID = 0;
    std::int32_t nRptSubID = 0;
    std::int16_t nRptUserID = 0;
    quillon::clsRptIPrint* oRptIPrint = nullptr;
    quillon::clsRptReport* oRptReport = nullptr;
    std::string title;  // the window's caption, its messages' title
};

// What the commands need of the window they act in.
class PainterCommandView {
public:
    virtual ~PainterCommandView() = default;
    // The model of the section the commands act on (the current band); none
    // while nothing is open.
    virtual PainterModel* commandModel() = 0;
    virtual const PainterContext& commandContext() const = 0;
    // The dialogs' parent.
    virtual QWidget* commandParent() = 0;
    virtual bool modifyOn() const = 0;
    virtual PainterMeasure measure() const = 0;
    // Where a new item goes: the ruler cursors (0 where there is none).
    virtual QPointF newItemPlace() const = 0;
    // A new text or field starts at the ruler cursors even where they stand
    // at 0 (the report painter); otherwise at its template's place there.
    virtual bool labelsAtCursors() const { return false; }
    // The printable width's right edge, for aligning to the form.
    virtual double printableWidth() const = 0;
    // The model's items changed: draw them and the field list anew.
    virtual void itemsChanged() = 0;
    // The canvas changed its size: scroll ranges and rulers anew.
    virtual void canvasResized() = 0;
    // The definition (not only this section) changed, as a chart does.
    virtual void definitionChanged() {}
    // A format change reached a selection: its handles are drawn again shortly.
    virtual void formatApplied() {}
};

// The format toolbar's font boxes and buttons, as a painter holds them.
struct FormatToolbar {
    QComboBox* font = nullptr;
    QComboBox* size = nullptr;
    QAction* bold = nullptr;
    QAction* italic = nullptr;
    QAction* underline = nullptr;
    QAction* leftJustify = nullptr;
    QAction* centerJustify = nullptr;
    QAction* rightJustify = nullptr;
};

// A label picked alone: the toolbar shows its font and its justification.
void ShowLabelFormat(const FormatToolbar& bar, const quillon::clsRptField& f);

class PainterCommands {
public:
    explicit PainterCommands(PainterCommandView& view) : view_(view) {}

    // Says why when modify mode is off; true when it is on.
    bool requireModify();

    // Adding, each through its dialog where it has one; false when
    // cancelled or refused.
    bool InsertText();
    bool InsertField();
    bool InsertLine();
    bool InsertBox();
    bool InsertPicture();
    bool InsertChart();
    bool DrawTable();

    // The format toolbar.
    void ApplyFormat(FormatProperty code, const QVariant& value);

    // Clipboard and deletion; the clipboard is both painters' goClipSection().
    // Delete asks first when `confirm`; refused items are named.
    void DeleteSelection(bool confirm);
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // The user and run-time fields the definition's shipped field list
    // offers in this section, in capitals.
    std::vector<std::string> offeredFields() const;
    static bool IsInFieldList(const std::vector<std::string>& offered, const std::string& text);

    // One item's property dialog, by its kind; false when cancelled.
    bool ItemProperties(const PainterKey& key);
    // A text or field label against the printable width: 0 left, 1 right,
    // 2 centre, 3 stretched (fields only).
    void AlignToForm(const PainterKey& key, int entry);
    // The definition a sub-report item names, in its own header dialog.
    void OpenSubReport(const PainterKey& key);
    // A chart item's chart in the chart editor; the item then names the
    // chart the user ended on. False when nothing changed.
    bool AdvancedChartProperties(const PainterKey& key);

    // The painter toolbar's adding and section buttons, by their key in
    // capitals; false when `key` is none of them.
    bool RunPainterKey(const QString& key);
    // The format toolbar's buttons, by their key in capitals; the style
    // buttons apply the state `bar` shows. False when `key` is none of them.
    bool RunFormatKey(const QString& key, const FormatToolbar& bar);
    // The alignment and spacing menus' entries on `model`'s selection;
    // false when `key` is none of them.
    static bool RunArrangeKey(PainterModel& model, const QString& key);

    // Several items' properties, section properties, the copy-section dialogs.
    bool MultiSelectProperties();
    bool SectionProperties();
    void ExportSection();
    void CopySectionToReports();

    // The font a new text or field starts with: the last one inserted.
    const quillon::clsRptField& templateFont() const { return template_; }

private:
    PainterModel* model() { return view_.commandModel(); }
    void takeTemplateFont(const quillon::clsRptField& f);
    void startInTemplateFont(quillon::clsRptField& f) const;
    bool addDrawn(PainterModel& m, quillon::clsRptField& f);
    void say(const std::vector<std::string>& refused, const std::string& what);

    PainterCommandView& view_;
    double boxTemplateHeight_ = 855;  // a new box's, lowered on a low canvas
    quillon::clsRptField template_ = [] {
        quillon::clsRptField f;
        quillon::rptNormaliseField(f);
        return f;
    }();
};

}  // namespace kd::designer
