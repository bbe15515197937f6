/*
 * Carries out the designer's toolbar, menu and property commands on the section open in the
 * painter. An insert builds a new clsRptField and a property edit copies the stored one; a dialog
 * then works on that local value, and the model receives it only once the dialog is accepted, so
 * cancelling leaves the section untouched. After the model changes, the view is told through
 * itemsChanged(), with canvasResized() or definitionChanged() added where the canvas or a chart is
 * involved. Text and field inserts also share a template font kept between calls. The Run...Key
 * methods turn toolbar keys into these commands.
 */
#include <designer/painter_commands.h>

#include <QAction>
#include <QComboBox>

#include <designer/chart_editor.h>

#include <designer/chart_item.h>
#include <designer/copy_section.h>
#include <designer/designer.h>
#include <designer/field_define.h>
#include <designer/line_item.h>
#include <designer/painter_geometry.h>
#include <designer/report_header.h>
#include <designer/section_props.h>
#include <designer/table_lines.h>
#include <designer/text_item.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <algorithm>
#include <cmath>

namespace kd::designer {

namespace {

constexpr const char* pcModifyFirst =
    "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar";

// Positions are stored as float but kept to whole twips. In the default rounding mode a half goes
// to the even neighbour, so 380.5 becomes 380 and 381.5 becomes 382.
float pcWhole(double twips) { return static_cast<float>(std::nearbyint(twips)); }

std::string pcUpper(std::string s)
{
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

QString pcText(const quillon::clsRptField& f)
{
    // Null is tested before toString() is reached; null and empty text both come back as an empty
    // QString.
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString());
}

// Every new item starts with no back colour and no id of its own.
quillon::clsRptField pcNewItem(std::int16_t type)
{
    quillon::clsRptField f;
    f.iFldType = type;
    f.lBackColor = -1;
    f.nFldId = -1;
    return f;
}

// Builds the list shown in the refusal messages. An unnamed item still gets a place, so "A", ""
// and "C" give "A, (no name), C".
std::string pcJoin(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + (n.empty() ? std::string("(no name)") : n);
    return out;
}

}  // namespace

// Returns whether the section may be changed, and tells the user which button to press when it may
// not.
bool PainterCommands::requireModify()
{
    if (view_.modifyOn()) return true;
    widgets::MsgBox(pcModifyFirst, widgets::msgbox::Information);
    return false;
}

// Remembers the font of an item just added, so that the next text or field starts with it. The
// callers do this after addItem(), so a cancelled dialog does not alter the template.
void PainterCommands::takeTemplateFont(const quillon::clsRptField& f)
{
    template_.sFontName = f.sFontName;
    template_.iFontSize = f.iFontSize;
    template_.bFontBold = f.bFontBold;
    template_.bFontItalic = f.bFontItalic;
    template_.bFontUnderline = f.bFontUnderline;
    template_.bFontStrikethru = f.bFontStrikethru;
}

// Counterpart of takeTemplateFont(); the two must cover the same six members, or a new item would
// start with a mixed font.
void PainterCommands::startInTemplateFont(quillon::clsRptField& f) const
{
    f.sFontName = template_.sFontName;
    f.iFontSize = template_.iFontSize;
    f.bFontBold = template_.bFontBold;
    f.bFontItalic = template_.bFontItalic;
    f.bFontUnderline = template_.bFontUnderline;
    f.bFontStrikethru = template_.bFontStrikethru;
}

// Reports the items an operation left out; with nothing refused no box appears. Callers refresh
// the view first, so the box comes up after the change has been announced.
void PainterCommands::say(const std::vector<std::string>& refused, const std::string& what)
{
    if (refused.empty()) return;
    widgets::MsgBox(what + pcJoin(refused), widgets::msgbox::Information, view_.commandContext().title);
}

// Shared ending of InsertLine() and InsertBox(), which have no dialog. The caller must have set
// the type already, because the default text is derived from the field itself.
bool PainterCommands::addDrawn(PainterModel& m, quillon::clsRptField& f)
{
    // a line or box is printed and named by its kind
    f.bFldPrintable = true;
    f.sFldText = defaultItemText(f).toStdString();
    m.addItem(f);
    view_.itemsChanged();
    return true;
}

bool PainterCommands::InsertText()
{
    PainterModel* m = model();
    if (!m) return false;
    const PainterMeasure measure = view_.measure();
    quillon::clsRptField f = pcNewItem(quillon::rptTEXT);
    // The font has to be in place before the height of "X" is measured below, as that height
    // centres the label.
    startInTemplateFont(f);
    f.sFloatingDec = "0";
    f.bFldPrintable = true;
    // at the ruler cursors, else centred down the canvas at the template's left
    const QPointF at = view_.newItemPlace();
    const double h = measure.height("X", f);
    const bool cursors = view_.labelsAtCursors();
    // With labels at the cursors the place is used as it is, even at 0. Otherwise a coordinate of
    // 0 or less counts as no place and the default applies: on a canvas 1000 high with h at 240, Y
    // becomes 380.
    f.iFldXPos = pcWhole(cursors || at.x() > 0 ? at.x() : 1050);
    f.iFldYPos = pcWhole(cursors || at.y() > 0 ? at.y() : (m->canvasHeight() - h) / 2);
    if (!frmRptTextFld::PopUp(frmRptTextFld::Add, f, view_.commandParent())) return false;
    const QString text = pcText(f);
    // The name follows the caption, and the vertical alignment follows the horizontal one picked
    // in the dialog. Both are set before fitLabel() and addItem(), so the stored item is already
    // consistent.
    f.sFldName = text.toStdString();
    f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
    fitLabel(f, text, m->canvasHeight(), measure);
    m->addItem(f);
    takeTemplateFont(f);
    view_.itemsChanged();
    return true;
}

// Follows the same path as InsertText(), but the dialog defines a report field and gives back a
// width in characters instead of a caption. The new item is left selected.
bool PainterCommands::InsertField()
{
    PainterModel* m = model();
    if (!m) return false;
    const PainterContext& c = view_.commandContext();
    const PainterMeasure measure = view_.measure();
    quillon::clsRptField f = pcNewItem(quillon::rptFIELD);
    startInTemplateFont(f);
    f.sFloatingDec = "0";
    const QPointF at = view_.newItemPlace();
    const bool cursors = view_.labelsAtCursors();
    f.iFldXPos = pcWhole(cursors || at.x() > 0 ? at.x() : 1050);
    f.iFldYPos = pcWhole(cursors || at.y() > 0 ? at.y() : (m->canvasHeight() - measure.height("X", f)) / 2);
    int widthChars = 0;
    if (!frmRptFldDefine::PopUpAdd(c.nRptID, c.nRptSubID, c.nRptUserID, c.oRptIPrint, m->sectionId(), f, widthChars,
                                   view_.commandParent()))
        return false;
    f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
    // A field has no fixed caption to measure, so a run of X's stands in for it: a width of 5 is
    // fitted as "XXXXX". A negative width counts as 0.
    fitLabel(f, QString(std::max(0, widthChars), QLatin1Char('X')), m->canvasHeight(), measure);
    const PainterKey key = m->addItem(f);
    m->SelectItem(key, false);
    takeTemplateFont(f);
    view_.itemsChanged();
    return true;
}

bool PainterCommands::InsertLine()
{
    PainterModel* m = model();
    if (!m) return false;
    quillon::clsRptField f = pcNewItem(quillon::rptLINE);
    // horizontal, 1500 long, from the ruler cursors or half-way down the canvas
    const QPointF at = view_.newItemPlace();
    f.iFldXPos = pcWhole(at.x() > 0 ? at.x() : 300);
    f.iFldYPos = pcWhole(at.y() > 0 ? at.y() : m->canvasHeight() / 2);
    f.iFldXLen = 1500;
    // No height makes the line horizontal; the length above runs along X.
    f.iFldYLen = 0;
    f.sFontName = "Courier New";
    // For a line this member holds the line width, not a font size; ItemProperties() edits it as
    // such.
    f.iFontSize = 1;
    return addDrawn(*m, f);
}

bool PainterCommands::InsertBox()
{
    PainterModel* m = model();
    if (!m) return false;
    const double canvasH = m->canvasHeight();
    // Keeps a new box inside the canvas. With a template height of 900 on a canvas of 600, the
    // template becomes 400 and the centred box starts at Y 100. The reduced height is kept in the
    // member, so later boxes use it too, even on a taller canvas.
    if (canvasH <= boxTemplateHeight_) boxTemplateHeight_ = canvasH * 2 / 3;
    quillon::clsRptField f = pcNewItem(quillon::rptBOX);
    const QPointF at = view_.newItemPlace();
    f.iFldXPos = pcWhole(at.x() > 0 ? at.x() : 135);
    f.iFldYPos = pcWhole(at.y() > 0 ? at.y() : (canvasH - boxTemplateHeight_) / 2);
    f.iFldXLen = 1050;
    f.iFldYLen = pcWhole(boxTemplateHeight_);
    f.sFontName = "Courier New";
    f.sFloatingDec = "0";
    return addDrawn(*m, f);
}

// Offers the picture dialog a preset size and place, then stores the result cut down to the canvas
// and snapped to the grid.
bool PainterCommands::InsertPicture()
{
    PainterModel* m = model();
    if (!m) return false;
    quillon::clsRptField f = pcNewItem(quillon::rptPICTURE);
    f.sFontName = "Courier New";
    f.bFldPrintable = true;  // printed unless the user says otherwise, as fields and texts are
    // the picture template's size, down the middle of the canvas
    const QPointF at = view_.newItemPlace();
    f.iFldXLen = 825;
    f.iFldYLen = 690;
    f.iFldXPos = pcWhole(at.x() > 0 ? at.x() : 135);
    f.iFldYPos = static_cast<float>(static_cast<std::int16_t>((m->canvasHeight() - f.iFldYLen) / 2));
    frmRptLine dlg(view_.commandParent());
    // Mode 1 is for a new picture; ItemProperties() passes 2 for one that exists. The type is set
    // again afterwards, so the item stays a picture whatever the dialog wrote there.
    if (!dlg.PopUpImageEx(1, f)) return false;
    f.iFldType = quillon::rptPICTURE;
    // The size may have been changed in the dialog, so the limits are applied after it: a height
    // of 1200 on a canvas of 800 is stored as 800.
    f.iFldYLen = std::min<float>(f.iFldYLen, static_cast<float>(m->canvasHeight()));
    f.iFldXLen = std::min<float>(f.iFldXLen, static_cast<float>(m->canvasWidth()));
    const PainterKey key = m->addItem(f);
    // Snapping works on a stored item by key, so it can only follow addItem().
    m->SnapToGrid(key);
    view_.itemsChanged();
    return true;
}

// Lets the user choose a chart for this section, then adds, snaps and selects it. Besides the
// usual refresh, the view is told that the definition changed, as it also is when a chart is
// edited.
bool PainterCommands::InsertChart()
{
    PainterModel* m = model();
    if (!m) return false;
    const PainterContext& c = view_.commandContext();
    quillon::clsRptField f = pcNewItem(quillon::rptCHART);
    f.sFontName = "Courier New";
    frmRptChart dlg(view_.commandParent());
    if (!dlg.PopUp(1, c.nRptID, c.nRptSubID, c.nRptUserID, c.oRptIPrint, m->sectionId(), f)) return false;
    f.iFldType = quillon::rptCHART;  // whatever type the list gave
    const PainterKey key = m->addItem(f);
    m->SnapToGrid(key);
    m->SelectItem(key, false);
    view_.definitionChanged();
    view_.itemsChanged();
    return true;
}

bool PainterCommands::DrawTable()
{
    PainterModel* m = model();
    if (!m) return false;
    DrawTableValues table;
    table.flags.printable = true;  // a table is drawn to be printed
    frmRptLine dlg(view_.commandParent());
    if (!dlg.PopUpTable(table)) return false;
    // Drawing the table may change the canvas height, so the old value is taken first and compared
    // afterwards; the view is told of a resize only if it differs.
    const double height = m->canvasHeight();
    // An empty result means no items were made, so the command counts as not done and the view is
    // not refreshed.
    if (m->DrawTable(table).empty()) return false;
    if (m->canvasHeight() != height) view_.canvasResized();
    view_.itemsChanged();
    return true;
}

void PainterCommands::ApplyFormat(FormatProperty code, const QVariant& value)
{
    PainterModel* m = model();
    if (!m) return;
    // The namespace qualifier is needed: inside this class the plain name finds the member
    // function, which hides the free function of the same name.
    if (designer::ApplyFormat(*m, code, value, view_.measure())) view_.itemsChanged();
    // the handles are drawn again even when only lines or boxes were selected
    if (!m->selection().empty()) view_.formatApplied();
}

// The result says whether the key belongs to this group, not whether the command did anything.
// Cancelling the text dialog after "TBRTEXT" still returns true, while an unknown key returns
// false so that the caller can try elsewhere.
bool PainterCommands::RunPainterKey(const QString& key)
{
    if (key == "TBRTEXT")
        InsertText();
    else if (key == "TBRFIELD")
        InsertField();
    else if (key == "TBRLINE")
        InsertLine();
    else if (key == "TBRSHAPE")
        InsertBox();
    else if (key == "TBRIMAGE")
        InsertPicture();
    else if (key == "TBRCHART")
        InsertChart();
    else if (key == "TBRTABLE")
        DrawTable();
    else if (key == "TBREXPORTSECTION")
        ExportSection();
    else if (key == "TBRCOPYSECTION")
        CopySectionToReports();
    else if (key == "TBRMULTIPROPERTY")
        MultiSelectProperties();
    else if (key == "TBRSECTIONPROPERTY")
        SectionProperties();
    else
        return false;
    return true;
}

// Handles the format and clipboard keys, with the same meaning of the result as RunPainterKey().
// Bold, italic and underline apply the button's present checked state to the selection, so those
// three actions must exist in the bar.
bool PainterCommands::RunFormatKey(const QString& key, const FormatToolbar& bar)
{
    if (key == "TBRBOLD")
        ApplyFormat(FormatProperty::Bold, bar.bold->isChecked());
    else if (key == "TBRITALIC")
        ApplyFormat(FormatProperty::Italic, bar.italic->isChecked());
    else if (key == "TBRUNDERLINE")
        ApplyFormat(FormatProperty::Underline, bar.underline->isChecked());
    else if (key == "TBRCUT")
        CutSelection();
    else if (key == "TBRCOPY")
        CopySelection();
    else if (key == "TBRPASTE")
        PasteClipboard();
    else if (key == "TBRDELETE")
        DeleteSelection(true);
    else if (key == "TBRLEFTJUSTIFY")
        ApplyFormat(FormatProperty::LeftJustify, {});
    else if (key == "TBRCENTERJUSTIFY")
        ApplyFormat(FormatProperty::CenterJustify, {});
    else if (key == "TBRRIGHTJUSTIFY")
        ApplyFormat(FormatProperty::RightJustify, {});
    else
        return false;
    return true;
}

// Works on the model it is handed and does not notify the view; refreshing after a true result is
// left to the caller.
bool PainterCommands::RunArrangeKey(PainterModel& model, const QString& key)
{
    if (key == "TBRALIGNMENTLEFT")
        model.AlignLefts();
    else if (key == "TBRALIGNMENTRIGHT")
        model.AlignRights();
    else if (key == "TBRALIGNMENTCENTER")
        model.AlignCenters();
    else if (key == "TBRALIGNMENTTOP")
        model.AlignTops();
    else if (key == "TBRSPACINGHORIZONTAL")
        model.SpaceHorizontally();
    else if (key == "TBRSPACINGVERTICAL")
        model.SpaceVertically();
    else
        return false;
    return true;
}

// The reverse of RunFormatKey(): it sets the toolbar from an item's font and alignment and changes
// nothing in the item. Missing combo boxes and actions are skipped.
void ShowLabelFormat(const FormatToolbar& bar, const quillon::clsRptField& f)
{
    auto show = [](QComboBox* box, const QString& text) {
        // Leaving early when the text already matches avoids needless index changes, each of which
        // makes a QComboBox emit its change signals.
        if (!box || box->currentText() == text) return;
        int i = box->findText(text);
        if (i < 0) {
            // a font this machine lacks is still named
            box->addItem(text);
            i = box->count() - 1;
        }
        box->setCurrentIndex(i);
    };
    show(bar.font, QString::fromStdString(f.sFontName));
    // Sizes are compared as numbers, so a box showing "10.0" is not touched for a size of 10,
    // though the texts differ.
    if (bar.size && bar.size->currentText().toDouble() != f.iFontSize) show(bar.size, QString::number(f.iFontSize));
    auto press = [](QAction* a, bool on) {
        // setChecked() emits toggled() when the state changes but not triggered(), so only
        // handlers connected to toggled() react to this update.
        if (a && a->isCheckable()) a->setChecked(on);
    };
    press(bar.bold, f.bFontBold);
    press(bar.italic, f.bFontItalic);
    press(bar.underline, f.bFontUnderline);
    // 0 left, 2 centre, 1 right; the three form one group, so pressing one
    // releases the others; any other value leaves them as they are
    if (f.nFldHorzAlign == 0) press(bar.leftJustify, true);
    if (f.nFldHorzAlign == 2) press(bar.centerJustify, true);
    if (f.nFldHorzAlign == 1) press(bar.rightJustify, true);
}

// Removes the selected items after an optional question. An empty selection ends the call before
// anything is asked. Items the model refuses are named in a message once the view has been
// refreshed.
void PainterCommands::DeleteSelection(bool confirm)
{
    PainterModel* m = model();
    if (!m || m->selection().empty()) return;
    if (confirm && widgets::MsgBox("Do you want to delete selected control(s)?",
                                   widgets::msgbox::YesNo | widgets::msgbox::Question, "Deletion") != widgets::msgbox::Yes)
        return;
    const std::vector<std::string> refused = m->DeleteSelection();
    view_.itemsChanged();
    say(refused, "A sub-report item is not deleted here: ");
}

void PainterCommands::CopySelection()
{
    if (PainterModel* m = model()) m->CopySelection();
}

// Cuts without asking first, unlike the toolbar's delete. Refused items are reported separately
// because they have been copied yet remain in the section.
void PainterCommands::CutSelection()
{
    PainterModel* m = model();
    if (!m || m->selection().empty()) return;
    const std::vector<std::string> refused = m->CutSelection();
    view_.itemsChanged();
    say(refused, "Copied, but a sub-report item is not removed here: ");
}

// Fetches the field names available to the current report and section, which the model needs when
// pasting. No painter, no report engine, no file path and a failed read all give the same empty
// list.
std::vector<std::string> PainterCommands::offeredFields() const
{
    PainterModel* m = view_.commandModel();
    const std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!m || !main || kd::gsDofrelFile.empty()) return {};
    try {
        return main->GetFieldList(kd::gsDofrelFile, view_.commandContext().nRptID, m->sectionId(), 0);
    } catch (const std::exception&) {
        // no shipped list to read: no user or run-time field is offered
        return {};
    }
}

// Compares names without regard to case, so "CustName" matches "CUSTNAME". An empty list matches
// nothing.
bool PainterCommands::IsInFieldList(const std::vector<std::string>& offered, const std::string& text)
{
    const std::string want = pcUpper(text);
    return std::any_of(offered.begin(), offered.end(), [&](const std::string& n) { return pcUpper(n) == want; });
}

// Does nothing without a clipboard section. The model gets the offered names along with the
// request and returns the items it would not add, which are then named to the user.
void PainterCommands::PasteClipboard()
{
    PainterModel* m = model();
    if (!m || !goClipSection()) return;
    const std::vector<std::string> refused = m->PasteClipboard(offeredFields());
    view_.itemsChanged();
    say(refused, "Cannot add!!! \r\nField Type not supported for this section: ");
}

// Opens the chart editor on a copy of the item. Returns true only if the item was replaced, so
// false covers a wrong item type, a cancelled editor and an unchanged chart alike.
bool PainterCommands::AdvancedChartProperties(const PainterKey& key)
{
    PainterModel* m = model();
    const quillon::RptFieldPtr p = m ? m->item(key) : nullptr;
    const std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!p || p->iFldType != quillon::rptCHART || !main) return false;
    quillon::clsRptField f = *p;
    // the chart is fitted to the item's own shape
    const double ratio = f.iFldXLen > 0 ? f.iFldYLen / f.iFldXLen : 1;
    if (!openChartEditor(*main, f, ratio)) return false;
    // The two ids decide whether another chart came back. When both equal those of the stored
    // item, the copy is dropped and the view is not notified.
    if (f.nSubRpt_SubID == p->nSubRpt_SubID && f.nSubRpt_UserID == p->nSubRpt_UserID) return false;
    m->replaceItem(key, f);
    view_.definitionChanged();
    view_.itemsChanged();
    return true;
}

// Edits one item through the dialog for its type. Lines, boxes, charts, texts and fields leave the
// switch for the common ending that stores, snaps and refreshes; a picture finishes on its own and
// a sub-report is turned away.
bool PainterCommands::ItemProperties(const PainterKey& key)
{
    PainterModel* m = model();
    const quillon::RptFieldPtr p = m ? m->item(key) : nullptr;
    if (!p) return false;
    const PainterContext& c = view_.commandContext();
    const PainterMeasure measure = view_.measure();
    quillon::clsRptField f = *p;
    QWidget* parent = view_.commandParent();
    switch (f.iFldType) {
    case quillon::rptLINE: {
        // The dialog takes the line width as a separate 16-bit value, so it is copied out of
        // iFontSize and written back only on acceptance.
        std::int16_t width = f.iFontSize;
        frmRptLine dlg(parent);
        if (!dlg.PopUp(f, width)) return false;
        f.iFontSize = width;  // a line keeps its width there
        break;
    }
    case quillon::rptBOX: {
        frmRptLine dlg(parent);
        if (!dlg.PopUpShape(f)) return false;
        break;
    }
    case quillon::rptPICTURE: {
        frmRptLine dlg(parent);
        if (!dlg.PopUpImageEx(2, f)) return false;
        // The place and size chosen in the dialog are noted before the item is stored, then
        // applied through PlacePicture() in place of the grid snap used for other types.
        const float left = f.iFldXPos, top = f.iFldYPos, width = f.iFldXLen, height = f.iFldYLen;
        m->replaceItem(key, f);
        m->PlacePicture(key, left, top, width, height);
        view_.itemsChanged();
        return true;
    }
    case quillon::rptCHART: {
        frmRptChart dlg(parent);
        if (!dlg.PopUp(2, c.nRptID, c.nRptSubID, c.nRptUserID, c.oRptIPrint, m->sectionId(), f)) return false;
        f.iFldType = quillon::rptCHART;
        // Only reached when the chart dialog was accepted; the refresh for the changed item
        // follows at the common ending.
        view_.definitionChanged();
        break;
    }
    case quillon::rptSUBREPORT:
        return false;  // opened through the sub-report button instead
    case quillon::rptTEXT: {
        if (!frmRptTextFld::PopUp(frmRptTextFld::Edit, f, parent)) return false;
        const QString text = pcText(f);
        f.sFldName = text.toStdString();
        f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
        fitLabel(f, text, m->canvasHeight(), measure);
        break;
    }
    // Every type not listed above is edited as a report field. The dialog starts from the length
    // of the present caption, so an unchanged width of 12 is fitted again as twelve X's.
    default: {
        int widthChars = labelCaptionOf(f, measure).size();
        if (!frmRptFldDefine::PopUpEdit(c.nRptID, c.nRptSubID, c.nRptUserID, c.oRptIPrint, m->sectionId(), f,
                                        widthChars, parent))
            return false;
        f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
        fitLabel(f, QString(std::max(0, widthChars), QLatin1Char('X')), m->canvasHeight(), measure);
    }
    }
    m->replaceItem(key, f);
    // Runs last because fitLabel() may have changed the label's measurements, and because it needs
    // the item already stored under its key.
    m->SnapToGrid(key);
    view_.itemsChanged();
    return true;
}

// Passes the chosen alignment entry to the model together with the printable width, which only the
// view supplies here.
void PainterCommands::AlignToForm(const PainterKey& key, int entry)
{
    PainterModel* m = model();
    if (!m) return;
    m->AlignToForm(key, entry, view_.printableWidth());
    view_.itemsChanged();
}

// Opens the report that a sub-report item points to. Other item types are ignored silently, while
// an item with report number 0 gets a message.
void PainterCommands::OpenSubReport(const PainterKey& key)
{
    PainterModel* m = model();
    const quillon::RptFieldPtr f = m ? m->item(key) : nullptr;
    if (!f || f->iFldType != quillon::rptSUBREPORT) return;
    if (f->nSubRptID == 0) {
        widgets::MsgBox("The sub-report item names no report.", widgets::msgbox::Information,
                        view_.commandContext().title);
        return;
    }
    quillon::clsRptIPrint* print = view_.commandContext().oRptIPrint;
    // Without a print object sub stays null, and the window receives a null pointer. The shared
    // pointer is held in a local because only the raw pointer is passed on; it keeps the object
    // alive until this function returns.
    const std::shared_ptr<quillon::clsRptIPrint> sub = print ? print->GetCallBackObject(f->nSubRptID) : nullptr;
    // A header window registered in designerWindows() takes precedence; frmRptReport opens the
    // report only when none is set.
    const auto& header = designerWindows().header;
    if (header)
        header(f->nSubRptID, f->nSubRpt_SubID, f->nSubRpt_UserID, sub.get(), false, view_.commandParent());
    else {
        bool draft = false;
        frmRptReport::Altr(f->nSubRptID, f->nSubRpt_SubID, f->nSubRpt_UserID, sub.get(), draft,
                           view_.commandParent());
    }
}

// Edits the properties of all selected items in one dialog. The values and the mask are worked out
// from the items together, and the same pair goes to the dialog and then back to the selection.
bool PainterCommands::MultiSelectProperties()
{
    PainterModel* m = model();
    if (!m || m->selection().empty()) return false;
    std::vector<quillon::RptFieldPtr> items;
    // Keys that no longer lead to an item are passed over, so the list holds no null pointers.
    for (const PainterKey& k : m->selection())
        if (const quillon::RptFieldPtr f = m->item(k)) items.push_back(f);
    std::int32_t mask = 0;
    MultiItemValues values = multiItemValuesOf(items, &mask);
    frmRptLine dlg(view_.commandParent());
    if (!dlg.PopUpMultiSelect(mask, values)) return false;
    m->applyToSelection(values, mask);
    view_.itemsChanged();
    return true;
}

// Edits the section's own values. With modify off it returns false without the message that
// requireModify() shows.
bool PainterCommands::SectionProperties()
{
    PainterModel* m = model();
    if (!m || !view_.modifyOn()) return false;
    PainterModel::SectionValues v = m->sectionValues();
    // The dialog works with a 16-bit width, so the value is rounded and then limited before
    // narrowing: 9000.4 becomes 9000, 40000 becomes 32767 and -3 becomes 0. The long literals
    // match the type returned by std::lround, as std::clamp needs one common type.
    std::int16_t width = static_cast<std::int16_t>(std::clamp(std::lround(v.canvasWidth), 0L, 32767L));
    frmRptSectionProp dlg(view_.commandParent());
    if (!dlg.PopUp(v.length, width, v.spacing, v.attributes, v.bottomAlign, v.backColor, v.squeeze, v.samePage))
        return false;
    // The whole number replaces the earlier width even if the user left it alone, so a fraction is
    // lost once the dialog is accepted.
    v.canvasWidth = width;
    m->setSectionValues(v);
    m->ClearSelection();
    view_.canvasResized();
    view_.itemsChanged();
    return true;
}

namespace {

// The section as it stands in the painter, for the copy-section dialogs,
// which write the definitions file themselves; deleted items left out.
quillon::clsRptSection pcWorkingSection(const PainterModel& m)
{
    quillon::clsRptSection s = m.section();
    m.StoreItems(s);
    // Keys are collected first and removed in a second loop, because removing from the collection
    // while iterating over it could upset the iteration. The key is the serial number as text, so
    // item 7 is removed as "7".
    std::vector<std::string> gone;
    for (const quillon::RptFieldPtr& f : s.colRptFields())
        if (f->nFlag == quillon::rptflag::Remove) gone.push_back(std::to_string(f->nFldSrNo));
    for (const std::string& k : gone) s.colRptFields().Remove(k);
    return s;
}

}  // namespace

// Hands the copy dialog a working copy of the section, so edits not yet saved are included.
// Neither the model nor the view is updated afterwards.
void PainterCommands::ExportSection()
{
    PainterModel* m = model();
    if (!m) return;
    const PainterContext& c = view_.commandContext();
    quillon::clsRptSection s = pcWorkingSection(*m);
    frmRptCopySection dlg(view_.commandParent());
    dlg.PopUp(c.oRptIPrint, s, c.nRptID, c.nRptSubID, c.nRptUserID);
}

void PainterCommands::CopySectionToReports()
{
    PainterModel* m = model();
    const PainterContext& c = view_.commandContext();
    // The report is dereferenced for the dialog below, so the command does nothing without one;
    // ExportSection() has no such need.
    if (!m || !c.oRptReport) return;
    quillon::clsRptSection s = pcWorkingSection(*m);
    frmRptCopySection dlg(view_.commandParent());
    dlg.PopupReplaceSection(c.oRptIPrint, *c.oRptReport, s, c.nRptID, c.nRptSubID, c.nRptUserID, m->sectionId());
}

}  // namespace kd::designer
