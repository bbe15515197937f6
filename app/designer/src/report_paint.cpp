/*
 * Runs the report painter window, which lays out a report definition as a stack of bands, lets the
 * user edit them, and hands the result back when the window closes. Load builds the layout first,
 * then a canvas, a ruler and a gesture per band, kept in vectors that share the band's index.
 * Mouse and key events enter through the form's event filter and go to a band's gesture or to the
 * shared commands; these call back into the band or the form, which redraws from the model. One
 * band is current at a time, and the field list and the commands work on that one. Positions are
 * held in twips and become pixels where widgets are placed. Closing passes through QueryUnload,
 * whose result decides whether CopyBack writes anything.
 */
#include <designer/report_paint.h>

#include "designer_forms.h"
#include "painter_panel.h"
#include "painter_window_parts.h"

#include "painter_scene.h"
#include "section_paint_canvas.h"
#include "section_paint_ruler.h"

#include <designer/layout_draw.h>
#include <designer/painter_format.h>
#include <designer/painter_geometry.h>
#include <designer/painter_gesture.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QFrame>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace kd::designer {

namespace {

// Multiplying pixels by this gives twips; PainterPx goes the other way. Mouse positions, widget
// sizes and scroll areas have to pass through one of the two before they are mixed with model
// values.
constexpr double rpTwips = kLayoutTwipsPerPixel;
// The data role that holds a field list node's key. BuildFieldList writes it, and Node and
// NodeItem read it back.
constexpr int rpKeyRole = Qt::UserRole;
constexpr const char* rpModifyFirst =
    "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar";
constexpr double rpRulerWidth = 390;   // the side ruler column
constexpr double rpRulerHeight = 315;  // the top ruler

}  // namespace

// One band's canvas as the shared gestures see it: its model, its scene, and
// the window for whatever reaches beyond the band.
struct ReportPaintBand final : public PainterGestureView {
    frmRptPaintReport& form;
    // The same index finds this band in layout_, picSection, picVScaleArr and cmdSection, so those
    // vectors must be filled and cleared together.
    int index;
    QGraphicsScene* scene;
    std::unique_ptr<PainterGesture> gesture;

    // The gesture is bound to the band's model here, so layout_ must already exist and hold band i
    // when this runs.
    ReportPaintBand(frmRptPaintReport& f, int i, QGraphicsScene* s) : form(f), index(i), scene(s)
    {
        // the report painter tests lines before boxes
        PainterSettings settings;
        settings.linesBeforeBoxes = true;
        gesture = std::make_unique<PainterGesture>(*form.layout_->band(i).model, *this, settings);
    }
    // Fetched from the layout at each call, as is the section number, so nothing here keeps its
    // own copy of the band's state.
    PainterModel& model() const { return *form.layout_->band(index).model; }
    std::int16_t secId() const { return form.layout_->band(index).ref.nSecID; }

    bool modifyOn() const override { return form.modifyOn(); }
    std::optional<PainterKey> itemControlAt(const QPointF& at) const override
    {
        // Descending order puts the topmost item first, so where two controls overlap the one
        // drawn on top is returned.
        for (QGraphicsItem* i : scene->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            // A hit on a child part counts as a hit on its parent, which carries the kind in
            // data(1) and the serial number in data(0). A line or box does not match the kinds
            // below, so the search goes on to whatever lies beneath it.
            QGraphicsItem* top = i->parentItem() ? i->parentItem() : i;
            const QString kind = top->data(1).toString();
            if (kind == "Text" || kind == "Field" || kind == "SubReport" || kind == "Picture" || kind == "Chart")
                return PainterKey{secId(), static_cast<std::int16_t>(top->data(0).toInt())};
        }
        return std::nullopt;
    }
    // The part of the canvas that shows through picMain, in canvas twips. The canvas rectangle is
    // taken into picMain's coordinates, cut to its edges and moved back. For example, an 800 by
    // 300 canvas at (-100, -40) in a 500 by 200 picMain is cut to (0, 0, 500, 200) and moved back
    // to (100, 40, 500, 200), then scaled to twips.
    QRectF visibleArea() const override
    {
        const QWidget* canvas = form.picSection.at(static_cast<std::size_t>(index));
        const QRect shown = QRect(canvas->mapTo(form.picMain, QPoint(0, 0)), canvas->size())
                                .intersected(form.picMain->rect())
                                .translated(-canvas->mapTo(form.picMain, QPoint(0, 0)));
        return QRectF(shown.x() * rpTwips, shown.y() * rpTwips, shown.width() * rpTwips, shown.height() * rpTwips);
    }
    // The arguments count single steps, with a negative one going left or up. The scroll bar keeps
    // the value in its own range, so a step past the end leaves it at the end.
    void scrollStep(int across, int down) override
    {
        if (across) form.hsbScroll->setValue(form.hsbScroll->value() + across * form.hsbScroll->singleStep());
        if (down) form.vsbScroll->setValue(form.vsbScroll->value() + down * form.vsbScroll->singleStep());
    }
    void showReadout(const QString& text) override { form.sbrPosition->setText(text); }
    void selectFieldNode(int n, char letter) override
    {
        // the report painter's nodes are keyed by the serial number
        int kind = quillon::rptTEXT;
        if (letter == 'L') kind = quillon::rptLINE;
        if (letter == 'S') kind = quillon::rptBOX;
        if (letter == 'I') kind = quillon::rptPICTURE;
        if (letter == 'C') kind = quillon::rptCHART;
        const std::optional<PainterKey> key = model().FindItemField(n, kind);
        if (!key) return;
        // The node's key is the serial number followed by "T", so serial 12 is looked up as "12T".
        // When the list holds no such node the picked one stays as it is.
        if (QTreeWidgetItem* node = form.Node(QString::number(key->nFldSrNo) + "T"))
            form.trvField->setCurrentItem(node);
    }
    void popupMenu(PainterMenu menu, const PainterKey& key) override { form.ShowItemMenu(menu, key, QCursor::pos()); }
    void setSubReportEnabled(bool on) override { form.tbrSubreport->setEnabled(on); }
    void setCursorShape(PainterCursor shape) override
    {
        form.picSection.at(static_cast<std::size_t>(index))->viewport()->setCursor(painterCursorShape(shape));
    }
    void focusCanvas() override
    {
        // Selecting a section redraws all the bands and rebuilds the field list, so it is skipped
        // when this band is already current.
        if (form.layout_->current() != index) form.SelectSection(secId());
    }
    void formatFromLabel(const PainterKey& key) override
    {
        const quillon::RptFieldPtr f = model().item(key);
        if (!f) return;
        ShowLabelFormat(FormatToolbarOf(form), *f);
    }
    // Redraws and no more, unlike the form's own itemsChanged, which first asks the gesture to
    // show the selection again.
    void itemsChanged() override { form.DrawBand(index); }
    void marksChanged() override { form.DrawBand(index); }
};

// Picks the menu for an item and prepares it without opening it; ShowItemMenu does the opening.
// The key is looked up in the current band's model, so an item of another band gives null.
// menuKey_ changes only after that lookup succeeds.
QMenu* frmRptPaintReport::ItemMenu(PainterMenu menu, const PainterKey& key)
{
    if (!layout_ || !layout_->currentModel() || !layout_->currentModel()->item(key)) return nullptr;
    menuKey_ = key;
    switch (menu) {
    case PainterMenu::Line: return MenuLineInsert;
    case PainterMenu::Box: return MnuShapeInsert;
    case PainterMenu::Picture: return mnuPictureInsert;
    case PainterMenu::Chart: return mnuChartInsert;
    default: break;
    }
    // aligning to the form is for texts and fields; stretching for fields only
    SubMenuAlign->menuAction()->setVisible(menu != PainterMenu::PlainLabel);
    // The stretching action is found by its position, the fourth in SubMenuAlign. Putting actions
    // in before it or reordering them would hide the wrong one, and at(3) needs at least four to
    // be there.
    SubMenuAlign->actions().at(3)->setVisible(menu == PainterMenu::FieldLabel);
    return MenuInsert;
}

void frmRptPaintReport::ShowItemMenu(PainterMenu menu, const PainterKey& key, const QPoint& globalPos)
{
    // the field list opens a line's or box's menu outside modify mode too
    if (nAddorEdit_ == ViewOnly) return;
    if (QMenu* m = ItemMenu(menu, key)) m->popup(globalPos);
}

// Turns a field list node back into the key of an item in the current band. A node keyed "12T"
// gives serial 12; a key without the "T", one with something other than a number before it, or a
// serial the model does not hold gives nothing.
std::optional<PainterKey> frmRptPaintReport::NodeItem(const QTreeWidgetItem* node) const
{
    if (!node || !layout_ || !layout_->currentModel()) return std::nullopt;
    // an item's node is keyed by its serial and "T"
    const QString key = node->data(0, rpKeyRole).toString();
    if (!key.endsWith('T')) return std::nullopt;
    bool ok = false;
    const int serial = key.chopped(1).toInt(&ok);
    if (!ok) return std::nullopt;
    const PainterKey k{layout_->currentModel()->sectionId(), static_cast<std::int16_t>(serial)};
    if (!layout_->currentModel()->item(k)) return std::nullopt;
    return k;
}

// Takes the same path as a real click on the tree, but without inTree_ set, so the list may be
// rebuilt before this returns. The rebuild deletes the nodes, so neither this code nor the caller
// may use the node afterwards.
void frmRptPaintReport::FieldNodeClick(QTreeWidgetItem* node, bool twice, int button)
{
    if (!node) return;
    trvField->setCurrentItem(node);
    if (twice)
        treeDoubleClick();
    else
        treeRelease(button);
}

void frmRptPaintReport::treeRelease(int button)
{
    // a release while the double-click's dialog is open belongs to it
    if (bInDblClick_ || !layout_ || layout_->current() < 0) return;
    const std::optional<PainterKey> key = NodeItem(trvField->currentItem());
    if (!key) return;
    // the item is picked as a press on it would pick it, in either mode: a
    // line or box is selected (a right button opens its menu), a label or
    // picture does what its own press does
    const int cur = layout_->current();
    // The gesture of the current band gets the pick, which fits the key, since NodeItem builds it
    // from the current section.
    bands_[static_cast<std::size_t>(cur)]->gesture->pickFromList(*key, button);
    DrawBand(cur);
}

// Opens what belongs to the picked node: a sub-report's definition, or the properties of another
// item. Charts do nothing here, and neither does a double-click outside modify mode.
void frmRptPaintReport::treeDoubleClick()
{
    if (!modifyOn() || !layout_ || layout_->current() < 0) return;
    const std::optional<PainterKey> key = NodeItem(trvField->currentItem());
    if (!key) return;
    const quillon::RptFieldPtr f = layout_->currentModel()->item(*key);
    if (!f || f->iFldType == quillon::rptCHART) return;
    // Held until the dialog has closed, because the second click's release can arrive while the
    // dialog runs its own event loop, and treeRelease would then act on it.
    bInDblClick_ = true;
    ReportPaintBand& b = *bands_[static_cast<std::size_t>(layout_->current())];
    // This must come before the button's path below: tlbPainter_ButtonClick takes the sub-report
    // to open from the gesture's current item, not from the tree.
    b.gesture->setCurrent(key);
    if (f->iFldType == quillon::rptSUBREPORT) {
        // a sub-report's node opens its report, as the toolbar's button does
        tlbPainter_ButtonClick(tbrSubreport);
    } else if (commands_->ItemProperties(*key)) {
        itemsChanged();
    }
    bInDblClick_ = false;
}

// Defined here, where ReportPaintBand is a complete type, because bands_ owns its entries through
// unique_ptr and has to be able to delete them.
frmRptPaintReport::~frmRptPaintReport() = default;

// Runs the window from load to close and reports how it ended. A failed Load returns action 2
// without showing the window. The caller's report is written in one place only, through CopyBack
// after an outcome of 1, so on any other ending it stays as it was passed in.
DesignerOutcome frmRptPaintReport::PopUp(std::uint8_t vnAddorEdit, quillon::clsRptReport& voReport,
                                         std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                                         quillon::clsRptIPrint* ioRptIPrint, const QString& vReportName,
                                         bool vbLandScape, bool vbDraftType, QWidget* parent)
{
    frmRptPaintReport f(parent);
    if (!f.Load(currentRptMain(), vnAddorEdit, voReport, vnRptID, vnRptSubID, vnRptUserID, ioRptIPrint, vReportName,
                vbLandScape, vbDraftType))
        return {2, false};
    ExecMaximised(f, parent);
    const DesignerOutcome o = f.Outcome();
    if (o.nAction == 1) f.CopyBack(voReport);
    return o;
}

// Sets up the window for one report. Without a clsRptMain it shows a message and returns false
// before any member has changed. The order below matters: the title goes before context_, which
// stores it, and layout_ before context_, commands_ and the bands.
bool frmRptPaintReport::Load(std::shared_ptr<quillon::clsRptMain> main, std::uint8_t vnAddorEdit,
                             const quillon::clsRptReport& report, std::int16_t vnRptID, std::int32_t vnRptSubID,
                             std::int16_t vnRptUserID, quillon::clsRptIPrint* ioRptIPrint,
                             const QString& vReportName, bool vbLandScape, bool vbDraftType)
{
    if (!main) {
        widgets::MsgBox("No agency is open: the report cannot be laid out.", widgets::msgbox::Exclamation);
        return false;
    }
    main_ = std::move(main);
    nAddorEdit_ = vnAddorEdit;
    nRptID_ = vnRptID;
    nRptSubID_ = vnRptSubID;
    nRptUserID_ = vnRptUserID;
    oRptIPrint_ = ioRptIPrint;
    sReportName_ = vReportName;
    bLandScape_ = vbLandScape;
    bDraftType_ = vbDraftType;
    bDefChanged_ = false;
    nResult_ = 0;
    closing_ = false;
    setWindowTitle("Report [" + vReportName + "][" + QString::number(vnRptID) + "," + QString::number(vnRptSubID) +
                   "," + QString::number(vnRptUserID) + "]");

    layout_ = std::make_unique<ReportLayout>(*main_, report, vbLandScape);
    // The context holds a pointer to the layout's working report, so it is good only as long as
    // this layout_ object lives. Replacing layout_ means filling context_ again.
    context_ = {vnRptID, vnRptSubID, vnRptUserID, ioRptIPrint, &layout_->workingReport(),
                windowTitle().toStdString()};
    commands_ = std::make_unique<PainterCommands>(static_cast<PainterCommandView&>(*this));
    // Problems found while laying out are shown one by one, but they do not stop the load.
    for (const std::string& problem : layout_->problems())
        widgets::MsgBox(problem, widgets::msgbox::Exclamation, "Reports");

    cboFont->clear();
    cboFont->addItems(QFontDatabase::families());
    cboFontSize->clear();
    // Gives twelve sizes: 8, 10, 12 and so on up to 30.
    for (int s = 8; s <= 30; s += 2) cboFontSize->addItem(QString::number(s));
    // Shared by both boxes and copied into their handlers. Outside modify mode a choice brings the
    // message and leaves the items alone, though the box itself keeps showing what was chosen.
    auto font = [this](FormatProperty code, const QVariant& value) {
        if (!layout_ || !layout_->currentModel()) return;
        if (!modifyOn()) {
            widgets::MsgBox(rpModifyFirst, widgets::msgbox::Information);
            return;
        }
        commands_->ApplyFormat(code, value);
    };
    // Old connections go first; otherwise a second Load would leave two handlers and apply each
    // choice twice.
    disconnect(cboFont, nullptr, this, nullptr);
    disconnect(cboFontSize, nullptr, this, nullptr);
    // The activated signal comes from the user's choice, not from code that sets the box, so
    // filling the box from a label's format does not write that format back.
    connect(cboFont, &QComboBox::activated, this,
            [this, font](int) { font(FormatProperty::FontName, cboFont->currentText()); });
    connect(cboFontSize, &QComboBox::activated, this,
            [this, font](int) { font(FormatProperty::FontSize, cboFontSize->currentText()); });

    chkDraftType->setChecked(vbDraftType);
    // view mode: nothing can be edited or saved, so nothing goes back
    tbrLetMeModify->setEnabled(nAddorEdit_ != ViewOnly);
    tbrLetMeModify->setChecked(false);
    tbrSave->setEnabled(nAddorEdit_ != ViewOnly);

    BuildSectionBands();
    return true;
}

// Writes to the target only when the layout exists, the window was not opened for viewing, and
// QueryUnload ended with 1. That means closing unchanged or answering Yes; after No the target is
// not touched.
void frmRptPaintReport::CopyBack(quillon::clsRptReport& target) const
{
    if (layout_ && nAddorEdit_ != ViewOnly && nResult_ == 1) CopyReport(layout_->report(), target);
}

double frmRptPaintReport::TextWidthOf(const QString& text, const quillon::clsRptField& item) const
{
    // A measuring function set in measure_ takes the place of the default width. Mind the order of
    // arguments: measure_ takes the item first, painterTextWidth the text. Heights have no such
    // replacement.
    return measure_ ? measure_(item, text) : painterTextWidth(text, item);
}

double frmRptPaintReport::TextHeightOf(const QString& text, const quillon::clsRptField& item) const
{
    return painterTextHeight(text, item);
}

// Both callbacks hold this form's pointer, so the returned object must not be used after the form
// is gone.
PainterMeasure frmRptPaintReport::measure() const
{
    PainterMeasure m;
    m.width = [this](const QString& t, const quillon::clsRptField& f) { return TextWidthOf(t, f); };
    m.height = [this](const QString& t, const quillon::clsRptField& f) { return TextHeightOf(t, f); };
    return m;
}

void frmRptPaintReport::itemsChanged()
{
    if (!layout_) return;
    const int cur = layout_->current();
    if (cur >= 0) bands_[static_cast<std::size_t>(cur)]->gesture->ShowSelection();
    // With no current band cur is -1, which DrawBand turns away by its range check.
    DrawBand(cur);
}

// The mode lives in the button's checked state, with no flag beside it. View mode overrules the
// button.
bool frmRptPaintReport::modifyOn() const { return tbrLetMeModify->isChecked() && nAddorEdit_ != ViewOnly; }

// Throws away the widgets of the bands and makes them anew from the layout. The four vectors are
// filled in step, so entry i in each belongs to band i, while the object names count from 1: band
// 0 has picSection1.
void frmRptPaintReport::BuildSectionBands()
{
    // Deleting the button's parent takes the button, the canvas and the canvas's scene with it,
    // since Qt deletes children with their parent. The rulers sit in picVScaleCont instead, so
    // they need their own loop.
    for (QPushButton* b : cmdSection) delete b->parentWidget();
    for (SectionPaintRuler* r : picVScaleArr) delete r;
    cmdSection.clear();
    picSection.clear();
    picVScaleArr.clear();
    bands_.clear();
    picHScale->setLength(layout_->paperWidth());
    const double width = layout_->paperWidth();
    for (int i = 0; i < layout_->bandCount(); ++i) {
        const ReportLayout::Band& b = layout_->band(i);
        auto* back = new QWidget(picCont);
        back->setObjectName("picBack" + QString::number(i + 1));
        auto* button = new QPushButton(b.caption, back);
        button->setObjectName("cmdSection" + QString::number(i + 1));
        button->setFocusPolicy(Qt::NoFocus);
        // The section number is captured by value, so the button finds its section through the
        // layout rather than by a position in the stack.
        const std::int16_t id = b.ref.nSecID;
        connect(button, &QPushButton::clicked, this, [this, id] { SelectSection(id); });
        auto* canvas = new SectionPaintCanvas(back);
        canvas->setObjectName("picSection" + QString::number(i + 1));
        canvas->setFocusPolicy(Qt::ClickFocus);
        auto* scene = new QGraphicsScene(canvas);
        canvas->setScene(scene);
        // Both need the filter: mouse events arrive at the viewport, focus and key events at the
        // canvas itself.
        canvas->viewport()->installEventFilter(this);
        canvas->installEventFilter(this);
        auto* ruler = new SectionPaintRuler(false, picVScaleCont);
        ruler->setObjectName("picVScaleArr" + QString::number(i + 1));
        ruler->setLength(b.model->canvasHeight());
        cmdSection.push_back(button);
        picSection.push_back(canvas);
        picVScaleArr.push_back(ruler);
        // DrawBand reads bands_, picSection and picVScaleArr at this index, so all three must have
        // their entry before the call at the end of the loop.
        bands_.push_back(std::make_unique<ReportPaintBand>(*this, i, scene));
        back->setFixedSize(PainterPx(width + kCanvasLeft), PainterPx(b.model->canvasHeight() + kButtonHeight));
        // The height equals what DrawBand works out from the model, so drawing here finds no
        // growth and does not call stack and arrange while later bands are still missing.
        canvas->setGeometry(PainterPx(kCanvasLeft), PainterPx(kCanvasTop), PainterPx(width), PainterPx(b.model->canvasHeight()));
        DrawBand(i);
    }
    stack();
    if (layout_->bandCount() > 0) SelectSection(layout_->band(0).ref.nSecID);
    arrange();
}

// Redraws one band from its model: the items first, then the gesture's marks. An index outside the
// bands does nothing. Drawing the current band also rebuilds the field list, so code holding a
// pointer to a tree node must not count on it after this call.
void frmRptPaintReport::DrawBand(int band)
{
    if (band < 0 || band >= static_cast<int>(bands_.size())) return;
    ReportPaintBand& b = *bands_[static_cast<std::size_t>(band)];
    const PainterModel& m = b.model();
    PainterSceneStyle style;
    style.measure.width = [this](const QString& t, const quillon::clsRptField& f) { return TextWidthOf(t, f); };
    style.measure.height = [this](const QString& t, const quillon::clsRptField& f) { return TextHeightOf(t, f); };
    style.grid = tbrGrid->isChecked();
    style.printableWidth = layout_->printableWidth();
    style.subReportCaption = true;
    drawPainterItems(*b.scene, m, style);
    drawPainterMarks(*b.scene, *b.gesture, m);
    // Both rectangles are fixed to the canvas area. Left unset, Qt would work the area out from
    // the items, and an item near or over an edge would shift how pointer positions map to the
    // band.
    b.scene->setSceneRect(QRectF(0, 0, m.canvasWidth(), m.canvasHeight()));
    QGraphicsView* canvas = picSection[static_cast<std::size_t>(band)];
    canvas->setSceneRect(QRectF(0, 0, m.canvasWidth(), m.canvasHeight()));
    // a section grown (a table, its properties) grows its band, and the bands below move down
    const int high = PainterPx(m.canvasHeight());
    // Testing for a new height keeps an ordinary redraw from laying out the whole window again.
    // When it has changed, stack must run before arrange, because arrange takes its scroll ranges
    // from the size stack gives picCont.
    if (canvas->height() != high) {
        canvas->resize(canvas->width(), high);
        canvas->parentWidget()->setFixedHeight(high + PainterPx(kButtonHeight));
        picVScaleArr[static_cast<std::size_t>(band)]->setLength(m.canvasHeight());
        stack();
        arrange();
    }
    if (band == layout_->current()) BuildFieldList();
}

// Returns the caption the band would paint for an item, using the same measuring and sub-report
// style as DrawBand. Lines, boxes, pictures, charts, an unknown key and a band out of range give
// an empty string.
QString frmRptPaintReport::LabelCaption(int band, const PainterKey& key) const
{
    if (!layout_ || band < 0 || band >= layout_->bandCount()) return {};
    const quillon::RptFieldPtr f = layout_->band(band).model->item(key);
    if (!f) return {};
    const int t = f->iFldType;
    if (t == quillon::rptLINE || t == quillon::rptBOX || t == quillon::rptPICTURE || t == quillon::rptCHART) return {};
    PainterSceneStyle style;
    style.measure.width = [this](const QString& s, const quillon::clsRptField& i) { return TextWidthOf(s, i); };
    style.measure.height = [this](const QString& s, const quillon::clsRptField& i) { return TextHeightOf(s, i); };
    style.subReportCaption = true;
    return painterCaption(*f, style);
}

QPoint frmRptPaintReport::canvasPoint(int band, const QPointF& twips) const
{
    // The result is in the canvas viewport's pixels. A band out of range throws, as at() checks
    // its index.
    return picSection.at(static_cast<std::size_t>(band))->mapFromScene(twips);
}

void frmRptPaintReport::stack()
{
    // each band under the one before it, its ruler beside it
    int top = 0, wide = 0;
    // If the first band is 200 pixels high, the second starts at 200 and its ruler at 200 plus the
    // canvas's offset below the button, so ruler and canvas begin on the same line. The sums also
    // size both containers, which lets them scroll by the same amount.
    for (std::size_t i = 0; i < cmdSection.size(); ++i) {
        QWidget* back = cmdSection[i]->parentWidget();
        back->move(0, top);
        picVScaleArr[i]->setGeometry(0, top + PainterPx(kCanvasTop), PainterPx(rpRulerWidth), picSection[i]->height());
        top += back->height();
        wide = std::max(wide, back->width());
    }
    picCont->resize(wide, top);
    picVScaleCont->resize(PainterPx(rpRulerWidth), top);
}

// Makes a section current and refreshes everything that shows it. If the layout refuses the
// number, nothing changes.
void frmRptPaintReport::SelectSection(std::int16_t secId)
{
    if (!layout_ || !layout_->SelectSection(secId)) return;
    for (std::size_t i = 0; i < cmdSection.size(); ++i) {
        const bool current = static_cast<int>(i) == layout_->current();
        cmdSection[i]->setStyleSheet(current ? "background-color: rgb(248, 252, 211);" : QString());
        // The new current band's ruler takes over the last y mark; the others get -1, which stands
        // for no mark.
        picVScaleArr[i]->setCursor(current ? markY_ : -1);
    }
    // All bands are drawn, not just the one chosen, so selecting the current section again works
    // as a full refresh; Save uses it that way.
    for (int i = 0; i < layout_->bandCount(); ++i) DrawBand(i);
    BuildFieldList();
}

// Refills the tree from the current band's model. clear() deletes the nodes, so a call made while
// the tree is still handling a mouse event is put off until the event loop runs again. listDue_
// folds several such calls into one rebuild.
void frmRptPaintReport::BuildFieldList()
{
    if (inTree_) {
        // not under the tree's own event: once it is over
        if (!listDue_) {
            listDue_ = true;
            QTimer::singleShot(0, this, [this] {
                listDue_ = false;
                // The timer can fire with inTree_ still set, when a double-click's dialog is
                // running its own event loop. The flag is lifted for this one rebuild, which would
                // otherwise put itself off again and again, and then restored for the event still
                // in progress.
                const bool was = inTree_;
                inTree_ = false;
                BuildFieldList();
                inTree_ = was;
            });
        }
        return;
    }
    const QTreeWidgetItem* picked = trvField->currentItem();
    // The key is copied as text before clear(), because the picked node itself is deleted there.
    const QString pickedKey = picked ? picked->data(0, rpKeyRole).toString() : QString();
    trvField->clear();
    PainterModel* m = layout_ ? layout_->currentModel() : nullptr;
    if (!m) return;
    std::map<QString, QTreeWidgetItem*> groups;
    for (const ReportFieldNode& n : reportFieldList(*m)) {
        // A parent has to come before its children in the list: groups gives null for a key not
        // yet seen, and the child would then belong to no tree. Only top nodes are entered in
        // groups, so the list is two levels deep.
        QTreeWidgetItem* node = n.parent.isEmpty() ? new QTreeWidgetItem(trvField, QStringList(n.text))
                                                   : new QTreeWidgetItem(groups[n.parent], QStringList(n.text));
        node->setData(0, rpKeyRole, n.key);
        if (n.parent.isEmpty()) {
            groups[n.key] = node;
            node->setExpanded(true);
        }
    }
    // the node picked before stays picked: a release on the bare tree repeats it
    if (!pickedKey.isEmpty())
        if (QTreeWidgetItem* again = Node(pickedKey)) trvField->setCurrentItem(again);
}

// Walks the whole tree and returns the first node with exactly this key, or null. The pointer
// lasts until the next rebuild of the list.
QTreeWidgetItem* frmRptPaintReport::Node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(trvField); *it; ++it)
        if ((*it)->data(0, rpKeyRole).toString() == key) return *it;
    return nullptr;
}

// Places every fixed part of the window from its present size: toolbars, top ruler, band area with
// its scroll bars, and status bar. The band area gets what is left over.
void frmRptPaintReport::arrange()
{
    // a window is never smaller than the smallest the painter can show
    const int least = PainterPx(kMinWindow);
    if (width() < least || height() < least) {
        // The resize brings a resizeEvent, which calls this again with the larger size, so this
        // pass stops here.
        resize(std::max(width(), least), std::max(height(), least));
        return;
    }
    const int formatH = tlbFormat->sizeHint().height();
    const int painterH = tlbPainter->sizeHint().height();
    tlbFormat->setGeometry(0, 0, width(), formatH);
    tlbPainter->setGeometry(0, formatH, width(), painterH);
    const int statusH = sbrForm->sizeHint().height();
    sbrForm->setGeometry(0, height() - statusH, width(), statusH);
    const int rulerTop = formatH + painterH;
    const int side = PainterPx(rpRulerWidth), topH = PainterPx(rpRulerHeight);
    const int bar = hsbScroll->sizeHint().height(), vbar = vsbScroll->sizeHint().width();
    picHScale->setGeometry(side, rulerTop, std::max(0, width() - side), topH);
    const int mainTop = rulerTop + topH;
    const int mainH = std::max(0, height() - statusH - bar - mainTop);
    // For a window 1000 pixels wide with a 16 pixel scroll bar and a 26 pixel side ruler, 958
    // remain. The lower limit of 0 keeps a widget from being given a negative size.
    const int mainW = std::max(0, width() - vbar - side);
    picVScaleMain->setGeometry(0, mainTop, side, mainH);
    picMain->setGeometry(side, mainTop, mainW, mainH);
    hsbScroll->setGeometry(side, mainTop + mainH, mainW, bar);
    vsbScroll->setGeometry(side + mainW, mainTop, vbar, mainH);
    // The buttons are as wide as the visible area, not the paper, because scrolled keeps them at
    // its left edge.
    for (QPushButton* b : cmdSection) b->resize(mainW, PainterPx(kButtonHeight));
    ScrollRanges(mainW * rpTwips, mainH * rpTwips);
    placePanel();
}

// Sets how far each bar can go, in twips. With a page of 12000, an area of 9000 and a minimum of
// 0, 3000 is hidden, so the maximum becomes 3000 plus kScrollBeyond and a page step is a tenth of
// that. If the page fits, maximum equals minimum and the bar cannot move. The closing call to
// scrolled puts the contents where the bars now stand.
void frmRptPaintReport::ScrollRanges(double areaWidth, double areaHeight)
{
    auto range = [](QScrollBar* bar, double page, double area) {
        const double over = page - area;
        bar->setMaximum(over > bar->minimum() ? static_cast<int>(std::lround(over + kScrollBeyond)) : bar->minimum());
        if (bar->minimum() < bar->maximum()) bar->setPageStep(static_cast<int>(std::lround(bar->maximum() / 10.0)));
    };
    range(hsbScroll, picCont->width() * rpTwips, areaWidth);
    range(vsbScroll, picCont->height() * rpTwips, areaHeight);
    scrolled();
}

void frmRptPaintReport::scrolled()
{
    // The bars count in twips while widgets move in pixels, hence the conversion; the top ruler
    // takes its offset in twips directly.
    const int h = PainterPx(hsbScroll->value()), v = PainterPx(vsbScroll->value());
    picCont->move(-h, -v);
    picVScaleCont->move(0, -v);
    picHScale->setOffset(hsbScroll->value());
    // the section buttons stay at the visible left edge
    for (QPushButton* b : cmdSection) b->move(h, 0);
}

// Shows the pointer's place on the rulers and remembers it. SelectSection reuses the y mark, and
// newItemPlace takes both as the spot for a new item.
void frmRptPaintReport::MarkRulers(double x, double y)
{
    markX_ = x;
    markY_ = y;
    picHScale->setCursor(x);
    const int cur = layout_ ? layout_->current() : -1;
    for (std::size_t i = 0; i < picVScaleArr.size(); ++i) {
        const double at = static_cast<int>(i) == cur ? y : -1;
        // This runs on each mouse move over the current band, so a ruler whose mark has not
        // changed is left alone.
        if (picVScaleArr[i]->cursor() != at) picVScaleArr[i]->setCursor(at);
    }
}

// Marks the field list panel's corner instead of the pointer. Unlike MarkRulers it marks all the
// side rulers, each in its own band's measure, so a value can be negative or lie beyond the band.
void frmRptPaintReport::MarkPanelOnRulers()
{
    const int cur = layout_ ? layout_->current() : -1;
    if (cur < 0) return;
    // the panel's corner in each band's canvas twips, which its ruler shares
    const QPoint corner = picFieldList->pos();
    auto onCanvas = [this, corner](std::size_t band) {
        QGraphicsView* canvas = picSection[band];
        return canvas->mapToScene(canvas->mapFrom(this, corner));
    };
    const QPointF here = onCanvas(static_cast<std::size_t>(cur));
    markX_ = here.x();
    markY_ = here.y();
    picHScale->setCursor(here.x());
    for (std::size_t i = 0; i < picVScaleArr.size(); ++i) picVScaleArr[i]->setCursor(onCanvas(i).y());
}

// A negative band asks for the top ruler; a band past the last gives -1, the value for no mark.
double frmRptPaintReport::rulerCursor(int band) const
{
    if (band < 0) return picHScale->cursor();
    return band < static_cast<int>(picVScaleArr.size()) ? picVScaleArr[static_cast<std::size_t>(band)]->cursor() : -1;
}

QPointF frmRptPaintReport::newItemPlace() const
{
    // the cursors may have followed the panel off the band: a new item stays on it
    const PainterModel* m = layout_ ? layout_->currentModel() : nullptr;
    if (!m) return {markX_, markY_};
    // On a canvas 9000 wide a mark at 9600 becomes 9000 and one at -200 becomes 0. The inner max
    // keeps the upper bound from falling below the lower, which std::clamp does not allow.
    return {std::clamp(markX_, 0.0, std::max(0.0, m->canvasWidth())),
            std::clamp(markY_, 0.0, std::max(0.0, m->canvasHeight()))};
}

// Puts the panel where panelLeft_ and panelTop_ say. They stay in twips, so whoever moves the
// panel changes them and then calls this rather than moving the widget.
void frmRptPaintReport::placePanel()
{
    picFieldList->setGeometry(PainterPx(panelLeft_), PainterPx(panelTop_), PainterPx(panelW_), PainterPx(panelH_));
    lblFldCaption->setGeometry(0, 0, picFieldList->width(), PainterPx(285));
    const int treeTop = lblFldCaption->height();
    // The tree is 225 twips narrower than the panel and starts 90 in, which leaves 135 free on the
    // right.
    trvField->setGeometry(PainterPx(90), treeTop, std::max(0, PainterPx(panelW_ - 225)),
                          std::max(0, picFieldList->height() - treeTop - PainterPx(150)));
    // The bands and rulers share the window with the panel, so it is brought to the front each
    // time it is placed.
    picFieldList->raise();
}

// Accepts the canvas or its viewport, as both carry the filter. Anything else gives -1, which
// eventFilter takes as not a band.
int frmRptPaintReport::bandOfWidget(const QObject* w) const
{
    for (std::size_t i = 0; i < picSection.size(); ++i)
        if (picSection[i] == w || picSection[i]->viewport() == w) return static_cast<int>(i);
    return -1;
}

// Lets the form see a widget's key presses before the widget does. The window test leaves out
// popups, which are windows of their own.
void frmRptPaintReport::watchKeys(QWidget* w)
{
    // the font-size box takes what is typed into it; an open menu or list keeps its keys
    if (w == cboFontSize || cboFontSize->isAncestorOf(w) || w->window() != this) return;
    w->installEventFilter(this);
}

// Sorts events in a fixed order: keys, the field list, the panel's caption, then the bands.
// Returning true stops the event here; returning false or the base class's answer lets the widget
// handle it too.
bool frmRptPaintReport::eventFilter(QObject* watched, QEvent* e)
{
    // the painter's keys come first wherever the focus is: a band's canvas
    // would take the arrows to scroll
    if (e->type() == QEvent::KeyPress && watched != this && watched->isWidgetType())
        return painterKey(static_cast<QKeyEvent*>(e));
    if (trvField && watched == trvField->viewport()) {
        switch (e->type()) {
        case QEvent::MouseMove:
            // the panel's edges show a sizing pointer; the tree takes it off
            picFieldList->unsetCursor();
            break;
        case QEvent::MouseButtonRelease:
            // treeRelease ends in DrawBand, which rebuilds the list, yet the tree still has to
            // handle this same event after the filter. The flag makes BuildFieldList wait, so the
            // nodes the tree is working with are not deleted under it.
            inTree_ = true;
            treeRelease(painterButtons(static_cast<QMouseEvent*>(e)->button()));
            inTree_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            inTree_ = true;
            treeDoubleClick();
            inTree_ = false;
            break;
        default: break;
        }
        return QDialog::eventFilter(watched, e);
    }
    if (watched == lblFldCaption) {
        // the panel moves by its caption, the grabbed point under the pointer
        auto* m = dynamic_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m && m->button() == Qt::LeftButton) {
            // Kept relative to the caption, not the window, so a move can be measured against it.
            panelGrab_ = m->position() * rpTwips;
            // the rulers' cursors jump to the panel, and follow it
            MarkPanelOnRulers();
            return true;
        }
        if (e->type() == QEvent::MouseMove && m && (m->buttons() & Qt::LeftButton)) {
            const QPointF at = m->position() * rpTwips;
            // The caption travels with the panel, so the difference is just the step since the
            // last placing. Grabbed at 300 with the pointer now at 450, the panel moves by 150,
            // which brings the pointer back to 300 on the caption; panelGrab_ therefore stays
            // unchanged during the drag.
            panelLeft_ += at.x() - panelGrab_.x();
            panelTop_ += at.y() - panelGrab_.y();
            placePanel();
            MarkPanelOnRulers();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            // While dragged, the panel may go past the left or top edge; letting go brings it
            // back, so -120 becomes 0. The right and bottom edges set no limit.
            panelLeft_ = std::max(0.0, panelLeft_);
            panelTop_ = std::max(0.0, panelTop_);
            placePanel();
            return true;
        }
        return QDialog::eventFilter(watched, e);
    }
    const int band = bandOfWidget(watched);
    if (band < 0 || !layout_) return QDialog::eventFilter(watched, e);
    // Returning false lets the canvas take the focus as usual after its band has been made
    // current.
    if (e->type() == QEvent::FocusIn && watched == picSection[static_cast<std::size_t>(band)]) {
        // a canvas given the focus makes its band current
        if (layout_->current() != band) SelectSection(layout_->band(band).ref.nSecID);
        return false;
    }
    auto* m = dynamic_cast<QMouseEvent*>(e);
    // Mouse events are taken from the viewport alone. The canvas carries the same filter, so
    // accepting both could handle one press twice.
    if (!m || watched != picSection[static_cast<std::size_t>(band)]->viewport()) return QDialog::eventFilter(watched, e);
    const QPointF at = picSection[static_cast<std::size_t>(band)]->mapToScene(m->position().toPoint());
    ReportPaintBand& b = *bands_[static_cast<std::size_t>(band)];
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // the band under the pointer is current before the press is handled
        if (layout_->current() != band) SelectSection(layout_->band(band).ref.nSecID);
        // The band is already current here, so the FocusIn this sends finds nothing left to
        // select.
        picSection[static_cast<std::size_t>(band)]->setFocus(Qt::MouseFocusReason);
        b.gesture->press(at, painterButtons(m->button()), painterShift(m->modifiers()));
        DrawBand(band);
        return true;
    case QEvent::MouseMove:
        if (band == layout_->current()) {
            const PainterModel& pm = b.model();
            // Outside the canvas the rulers keep their last mark, but the gesture still gets the
            // position, as a drag may run past the edge.
            if (at.x() >= 0 && at.y() >= 0 && at.x() <= pm.canvasWidth() && at.y() <= pm.canvasHeight())
                MarkRulers(at.x(), at.y());
            b.gesture->move(at, painterButtons(m->buttons()), painterShift(m->modifiers()));
        }
        // Nothing is drawn in this case directly; a redraw comes when the gesture calls
        // itemsChanged or marksChanged.
        return false;
    case QEvent::MouseButtonRelease:
        // There is no test for the current band: Qt sends the release to the widget that took the
        // press, so the gesture that began is the one that ends.
        b.gesture->release(at, painterButtons(m->button()), painterShift(m->modifiers()));
        DrawBand(band);
        return true;
    default: return QDialog::eventFilter(watched, e);
    }
}

// Moves the selected items by a signed distance in twips, across for axis 1 and down for axis 2.
// The caller must have checked layout_. Without a selection nothing happens; if the model refuses
// the move, the readout keeps its text, but the handles still go.
void frmRptPaintReport::moveSelection(double offset, int axis)
{
    PainterModel* m = layout_->currentModel();
    if (!m || m->selection().empty()) return;
    // Draft Type moves down and up in its rows; the key's release snaps nothing
    const bool moved = axis == 2 && chkDraftType->isChecked() ? m->MoveSelectionInRows(offset, kDraftRow)
                                                               : m->MoveSelection(offset, axis);
    if (moved) sbrPosition->setText(m->readout());
    // the handles stay away until another command or gesture draws them
    bands_[static_cast<std::size_t>(layout_->current())]->gesture->UnloadHandles();
    DrawBand(layout_->current());
}

void frmRptPaintReport::keyPressEvent(QKeyEvent* e)
{
    // what the size box is typed is its own
    QWidget* focus = focusWidget();
    if (focus && (focus == cboFontSize || cboFontSize->isAncestorOf(focus))) {
        // Enter and Return stop here, because QDialog would take them as a press of its default
        // button.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) QDialog::keyPressEvent(e);
        return;
    }
    if (!painterKey(e)) QDialog::keyPressEvent(e);
}

// Runs a key as a painter shortcut and returns true if it was used up, false to let the focused
// widget have it. Both eventFilter and keyPressEvent call it.
bool frmRptPaintReport::painterKey(QKeyEvent* e)
{
    // the font-size box keeps what is typed into it, passed on to its parents too
    QWidget* focus = focusWidget();
    if (focus && (focus == cboFontSize || cboFontSize->isAncestorOf(focus))) return false;
    // Other modifiers, such as the keypad's, are masked out so they do not spoil the comparison.
    // The match is exact: Ctrl+Shift+S is neither ctrl nor none and is turned away below.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods == Qt::ControlModifier, none = mods == Qt::NoModifier;
    // Tested before modifyOn, as this key is what switches the mode on. In view mode the button is
    // disabled, so the key is used up without effect.
    if (ctrl && e->key() == Qt::Key_M) {
        if (tbrLetMeModify->isEnabled()) tbrLetMeModify->toggle();
        return true;
    }
    if (!modifyOn() || !(ctrl || none) || !layout_) return false;
    PainterShortcut hit;
    if (ctrl) {
        // Draft Type moves down and up in its rows, across by the grid
        const double step = chkDraftType->isChecked() ? kDraftRow : kPainterGrid;
        switch (e->key()) {
        case Qt::Key_Down: moveSelection(step, 2); return true;
        case Qt::Key_Up: moveSelection(-step, 2); return true;
        case Qt::Key_Left: moveSelection(-kPainterGrid, 1); return true;
        case Qt::Key_Right: moveSelection(kPainterGrid, 1); return true;
        case Qt::Key_A:
            if (PainterModel* m = layout_->currentModel()) {
                m->SelectAll();
                itemsChanged();
            }
            return true;
        // Save and section properties only name their button here, and run below through the same
        // handler as a click.
        case Qt::Key_S: hit.painter = tbrSave; break;
        case Qt::Key_N: hit.painter = tbrSectionProperty; break;
        default:
            if (!PainterShortcutOf(*this, true, e->key(), hit)) return false;
        }
    } else {
        switch (e->key()) {
        case Qt::Key_F7: cboFont->setFocus(); return true;
        case Qt::Key_F8: cboFontSize->setFocus(); return true;
        default:
            if (!PainterShortcutOf(*this, false, e->key(), hit)) return false;
        }
    }
    QAction* button = hit.painter ? hit.painter : hit.format;
    // A shortcut does not check the button the way a click does, so a toggling one is switched
    // first; the handlers can then read the new state.
    if (hit.toggle) button->toggle();
    if (hit.painter)
        tlbPainter_ButtonClick(hit.painter);
    else
        tlbFormat_ButtonClick(hit.format);
    return true;
}

// Runs a toolbar button by its object name, in capitals. The grid and the field list work in any
// mode; what comes after the modifyOn test needs modify mode.
void frmRptPaintReport::tlbPainter_ButtonClick(QAction* button)
{
    if (!button || !layout_) return;
    const QString key = button->objectName().toUpper();
    if (key == "TBRGRID") {
        for (int i = 0; i < layout_->bandCount(); ++i) DrawBand(i);
        return;
    }
    if (key == "TBRFIELDLIST") {
        picFieldList->setVisible(tbrFieldList->isChecked());
        return;
    }
    // Nothing to do, since modifyOn reads this button's checked state directly.
    if (key == "TBRLETMEMODIFY") return;
    if (!modifyOn()) {
        widgets::MsgBox(rpModifyFirst, widgets::msgbox::Information);
        return;
    }
    if (key == "TBRSAVE") {
        Save();
        return;
    }
    // Saving comes before this test and so works without a current band; the commands below need
    // one.
    if (!layout_->currentModel()) return;
    if (key == "TBRSUBREPORT") {
        // the sub-report label last pressed opens its own definition's header
        const std::optional<PainterKey> label = bands_[static_cast<std::size_t>(layout_->current())]->gesture->current();
        tbrSubreport->setEnabled(false);
        if (label) commands_->OpenSubReport(*label);
        return;
    }
    // the shared commands, on the current band
    commands_->RunPainterKey(key);
}

void frmRptPaintReport::tlbFormat_ButtonClick(QAction* button)
{
    if (!button || !layout_ || !layout_->currentModel()) return;
    if (!modifyOn()) {
        widgets::MsgBox(rpModifyFirst, widgets::msgbox::Information);
        return;
    }
    const QString key = button->objectName().toUpper();
    commands_->RunFormatKey(key, FormatToolbarOf(*this));
}

// Stores the sections into the layout's report and leaves the window open. The caller's own report
// is not touched until CopyBack. View mode or a refusal from maySaveDefinition ends this before
// anything is stored.
void frmRptPaintReport::Save()
{
    if (!layout_ || nAddorEdit_ == ViewOnly) return;
    if (!maySaveDefinition(*main_, nRptID_, nRptSubID_, nRptUserID_, "frmRptPaintReport.Save")) return;
    // Asked before StoreAllSections, so it tells of the edits this save takes in. Once set,
    // bDefChanged_ is not cleared by a later save without changes.
    if (layout_->changed()) bDefChanged_ = true;
    const int cur = layout_->current();
    layout_->StoreAllSections();
    if (cur >= 0) SelectSection(layout_->band(cur).ref.nSecID);
}

// Decides whether the window may close and sets nResult_ for the caller. View mode gives 2, no
// changes 1, Yes 1 and No 2; Cancel or a refused save returns false with nResult_ untouched.
bool frmRptPaintReport::QueryUnload()
{
    // QDialog's closeEvent calls reject, which comes back here. The flag answers that second call,
    // so the user is not asked twice.
    if (closing_) return true;
    if (nAddorEdit_ == ViewOnly) {
        // nothing could be edited: nothing goes back
        nResult_ = 2;
        return closing_ = true;
    }
    if (!Changed()) {
        nResult_ = 1;
        return closing_ = true;
    }
    const int answer = widgets::MsgBox("Do you want to save changes?",
                                       widgets::msgbox::YesNoCancel | widgets::msgbox::Question, "Reports");
    if (answer == widgets::msgbox::Cancel) return false;
    // Refused: the window stays, for the user to leave without saving.
    if (answer == widgets::msgbox::Yes &&
        !maySaveDefinition(*main_, nRptID_, nRptSubID_, nRptUserID_, "frmRptPaintReport.Save"))
        return false;
    bDefChanged_ = true;
    if (answer == widgets::msgbox::Yes) {
        nResult_ = 1;
        // The stored sections are what CopyBack later copies from the layout's report, so this
        // must be done before the window closes.
        layout_->StoreAllSections();
    } else {
        nResult_ = 2;
    }
    return closing_ = true;
}

void frmRptPaintReport::closeEvent(QCloseEvent* e)
{
    // Ignoring the event is what keeps the window open; just returning would let Qt close it.
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape arrives here without a close event, so the same question has to be asked on this path as
// well.
void frmRptPaintReport::reject()
{
    if (!QueryUnload()) return;
    QDialog::reject();
}

// Also completes arrange's own enlarging of a window that was too small.
void frmRptPaintReport::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    arrange();
}

}  // namespace kd::designer
