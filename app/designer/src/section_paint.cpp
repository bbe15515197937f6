#include <designer/section_paint.h>

#include "designer_forms.h"
#include "painter_panel.h"
#include "painter_window_parts.h"

#include "painter_scene.h"
#include "section_paint_canvas.h"
#include "section_paint_ruler.h"

#include <designer/layout_draw.h>
#include <designer/layout_geometry.h>
#include <designer/painter_commands.h>
#include <designer/painter_format.h>
#include <designer/painter_geometry.h>
#include <designer/text_item.h>

#include <quillon/device.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace kd::designer {

namespace {

constexpr double spTwips = kLayoutTwipsPerPixel;
constexpr int spKeyRole = Qt::UserRole;
constexpr const char* spModifyFirst =
    "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar";

QString spText(const quillon::clsRptField& f)
{
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString());
}

bool spIsLabel(int type)
{
    return type != quillon::rptLINE && type != quillon::rptBOX && type != quillon::rptPICTURE &&
           type != quillon::rptCHART;
}

}  // namespace

void frmRptSectionPaint::watchKeys(QWidget* w)
{
    // the font-size box takes what is typed into it
    if (w == cboFontSize || w->parentWidget() == cboFontSize) return;
    // an open menu keeps its own keys
    if (qobject_cast<QMenu*>(w)) return;
    w->installEventFilter(this);
}

frmRptSectionPaint::~frmRptSectionPaint()
{
    // the gesture holds the view that points into this window
    gesture_.reset();
    mouse_.reset();
}

DesignerOutcome frmRptSectionPaint::PopUp(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                                          std::int16_t vnRptUserID, std::int16_t vnPaperSizeCode,
                                          quillon::clsRptSection& voRptSection, quillon::clsRptReport& voRptReport,
                                          quillon::clsRptIPrint* voRptIPrint, const QString& vsSectionName,
                                          bool vbLandScape, QWidget* parent)
{
    frmRptSectionPaint f(parent);
    if (!f.Load(currentRptMain(), vnAddorEdit, vnRptID, vnRptSubID, vnRptUserID, vnPaperSizeCode, voRptSection,
                voRptReport, voRptIPrint, vsSectionName, vbLandScape))
        return {2, false};
    ExecMaximised(f, parent);
    const DesignerOutcome o = f.Outcome();
    if (o.nAction == 1) f.StoreInto(voRptSection);
    return o;
}

bool frmRptSectionPaint::Load(std::shared_ptr<quillon::clsRptMain> main, std::uint8_t vnAddorEdit,
                              std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                              std::int16_t vnPaperSizeCode, const quillon::clsRptSection& section,
                              quillon::clsRptReport& report, quillon::clsRptIPrint* voRptIPrint,
                              const QString& vsSectionName, bool vbLandScape)
{
    if (!main) {
        widgets::MsgBox("No agency is open: the section cannot be laid out.", widgets::msgbox::Exclamation);
        return false;
    }
    main_ = std::move(main);
    nAddorEdit_ = vnAddorEdit;
    nRptID_ = vnRptID;
    nRptSubID_ = vnRptSubID;
    nRptUserID_ = vnRptUserID;
    nPaperSizeCode_ = vnPaperSizeCode;
    oRptReport_ = &report;
    oRptIPrint_ = voRptIPrint;
    bLandScape_ = vbLandScape;
    context_ = {vnRptID, vnRptSubID, vnRptUserID, voRptIPrint, &report, {}};
    caption_ = "Section Layout";
    if (!vsSectionName.trimmed().isEmpty()) caption_ += " - [" + vsSectionName.trimmed() + "]";
    setWindowTitle(caption_);
    context_.title = caption_.toStdString();

    std::int32_t w = 0, h = 0;
    float sw = 0, sh = 0;
    double width = kCanvasWidth, height = 0;
    if (main_->GetPaperWidthHeight(vnPaperSizeCode, w, h, &sw, &sh) && w > 0 && h > 0) {
        width = vbLandScape ? h : w;
        height = vbLandScape ? w : h;
        scaleWidth_ = vbLandScape ? sh : sw;
    } else {
        // a canvas 0 wide could hold nothing: the section is shown at the design width instead
        widgets::MsgBox("The paper size " + std::to_string(vnPaperSizeCode) +
                            " is not known: the section is shown 12.5 inches wide.",
                        widgets::msgbox::Exclamation, caption_.toStdString());
        height = 0;
    }
    model_ = std::make_unique<PainterModel>(*main_, section, width, section.iSecLen);
    startMouse();
    bDefChanged_ = false;
    nResult_ = 2;
    picTop->setLength(width);
    picSide->setLength(height > 0 ? height : section.iSecLen);
    markX_ = 50;
    markY_ = 0;
    picTop->setCursor(markX_);
    picSide->setCursor(markY_);

    // view mode: nothing can be edited, so nothing can be handed back
    tbrLetMeModify->setEnabled(nAddorEdit_ != ViewOnly);
    tbrLetMeModify->setChecked(false);

    cboFont->clear();
    cboFont->addItems(QFontDatabase::families());
    cboFontSize->clear();
    for (int s = 8; s <= 30; s += 2) cboFontSize->addItem(QString::number(s));

    hsbPainter->setValue(0);
    vsbPainter->setValue(0);
    DrawSection();
    return true;
}

void frmRptSectionPaint::StoreInto(quillon::clsRptSection& target) const
{
    if (model_ && nAddorEdit_ != ViewOnly) model_->StoreItems(target);
}

double frmRptSectionPaint::TextWidthOf(const QString& text, const quillon::clsRptField& item) const
{
    return measure_ ? measure_(item, text) : painterTextWidth(text, item);
}

double frmRptSectionPaint::TextHeightOf(const QString& text, const quillon::clsRptField& item) const
{
    if (heightMeasure_) return heightMeasure_(item, text);
    return painterTextHeight(text, item);
}

QString frmRptSectionPaint::LabelCaption(const PainterKey& key) const
{
    const quillon::RptFieldPtr f = model_ ? model_->item(key) : nullptr;
    if (!f || !spIsLabel(f->iFldType)) return {};
    if (f->iFldType == quillon::rptTEXT) return spText(*f);
    return layoutXCaption(f->iFldXLen, TextWidthOf("X", *f));
}

void frmRptSectionPaint::DrawSection()
{
    const double w = model_->canvasWidth(), h = model_->canvasHeight();
    PainterSceneStyle style;
    style.measure.width = [this](const QString& t, const quillon::clsRptField& f) { return TextWidthOf(t, f); };
    style.measure.height = [this](const QString& t, const quillon::clsRptField& f) { return TextHeightOf(t, f); };
    style.grid = tbrGrid->isChecked();
    style.printableWidth = scaleWidth_;
    drawPainterItems(*scene_, *model_, style);
    BuildFieldList();
    drawMarks();
    scene_->setSceneRect(QRectF(0, 0, w + kScrollBeyond, h + kScrollBeyond));
    arrange();
}

void frmRptSectionPaint::BuildFieldList()
{
    trvField->clear();
    auto group = [this](const char* key, const char* text) {
        auto* n = new QTreeWidgetItem(trvField, QStringList(QString::fromLatin1(text)));
        n->setData(0, spKeyRole, QString::fromLatin1(key));
        n->setExpanded(true);
        return n;
    };
    QTreeWidgetItem* fields = group("ndFields", "Fields");
    QTreeWidgetItem* images = group("ndImages", "Images");
    QTreeWidgetItem* shapes = group("ndShapes", "Shapes");
    QTreeWidgetItem* lines = group("ndLines", "Lines");
    QTreeWidgetItem* charts = group("ndCharts", "Charts");
    // keys count every item of a kind, deleted ones too, as other commands find them
    int k = 0, nLine = 0, nBox = 0, nPicture = 0, nChart = 0;
    for (const quillon::RptFieldPtr& fp : model_->section().colRptFields()) {
        const quillon::clsRptField& f = *fp;
        QTreeWidgetItem* parent = nullptr;
        QString key, text;
        ++k;
        switch (f.iFldType) {
        case quillon::rptLINE:
            key = QString::number(++nLine) + "L", text = "Line" + QString::number(nLine), parent = lines;
            break;
        case quillon::rptBOX:
            key = QString::number(++nBox) + "S", text = "Shape" + QString::number(nBox), parent = shapes;
            break;
        case quillon::rptPICTURE:
            key = QString::number(++nPicture) + "I", text = "Image" + QString::number(nPicture), parent = images;
            break;
        case quillon::rptCHART:
            key = QString::number(++nChart) + "C", text = "Chart" + QString::number(nChart), parent = charts;
            break;
        default:
            key = QString::number(k) + "F";
            text = f.iFldType == quillon::rptTEXT ? spText(f).left(30) : QString::fromStdString(f.sFldName);
            // a field stored without a name is known by its token
            if (text.isEmpty()) text = spText(f).left(30);
            parent = fields;
        }
        if (f.nFlag == quillon::rptflag::Remove) continue;
        auto* n = new QTreeWidgetItem(parent, QStringList(text));
        n->setData(0, spKeyRole, key);
    }
}

QTreeWidgetItem* frmRptSectionPaint::Node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(trvField); *it; ++it)
        if ((*it)->data(0, spKeyRole).toString() == key) return *it;
    return nullptr;
}

void frmRptSectionPaint::arrange()
{
    const int formatH = tlbFormat->sizeHint().height();
    const int painterH = tlbPainter->sizeHint().height();
    tlbFormat->setGeometry(0, 0, width(), formatH);
    tlbPainter->setGeometry(0, formatH, width(), painterH);
    fraTop->setGeometry(0, formatH + painterH, width(), std::max(0, height() - formatH - painterH));
    const int top = fraTop->height(), wide = fraTop->width();
    const int bar = PainterPx(225);
    const int backLeft = PainterPx(405), backTop = PainterPx(810);
    const int backH = std::max(0, top - bar - backTop);
    const int backW = std::max(0, wide - bar - backLeft);
    fraRegion->setGeometry(backLeft, backTop, backW, backH);
    picTop->setGeometry(backLeft, PainterPx(435), backW, PainterPx(375));
    picSide->setGeometry(0, backTop, PainterPx(405), backH);
    hsbPainter->setGeometry(backLeft, backTop + backH, backW, bar);
    vsbPainter->setGeometry(backLeft + backW, backTop, bar, backH);
    ScrollRanges(backW * spTwips, backH * spTwips);
    placePanel();
}

void frmRptSectionPaint::ScrollRanges(double barWidth, double barHeight)
{
    if (!model_) return;
    auto range = [](QScrollBar* bar, double length, double canvas) {
        if (length >= canvas) {
            bar->setMaximum(bar->minimum());
            return;
        }
        const int max = static_cast<int>(std::lround(canvas + kScrollBeyond - length));
        bar->setMaximum(max);
        if (length - max > 0) bar->setPageStep(static_cast<int>(length - max));
    };
    range(vsbPainter, barHeight, model_->canvasHeight());
    range(hsbPainter, barWidth, model_->canvasWidth());
    scrolled();
}

void frmRptSectionPaint::scrolled()
{
    const double h = hsbPainter->value(), v = vsbPainter->value();
    const QRectF shown(h, v, std::max(1.0, fraRegion->viewport()->width() * spTwips),
                       std::max(1.0, fraRegion->viewport()->height() * spTwips));
    fraRegion->setSceneRect(shown);
    picTop->setOffset(h);
    picSide->setOffset(v);
}

void frmRptSectionPaint::MarkRulers(double x, double y)
{
    markX_ = x;
    markY_ = y;
    picTop->setCursor(x);
    picSide->setCursor(y);
}

void frmRptSectionPaint::PanelResize(double width, double height)
{
    PainterPanelLimits(fraTop->width() * spTwips, fraTop->height() * spTwips, panelLeft_, panelTop_, width, height);
    panelW_ = width;
    panelH_ = height;
    placePanel();
}

void frmRptSectionPaint::placePanel()
{
    picFieldList->setGeometry(PainterPx(panelLeft_), PainterPx(panelTop_), PainterPx(panelW_), PainterPx(panelH_));
    lblFldCaption->setGeometry(0, 0, picFieldList->width(), PainterPx(285));
    const int treeTop = lblFldCaption->height();
    trvField->setGeometry(PainterPx(90), treeTop, std::max(0, PainterPx(panelW_ - 225)),
                          std::max(0, picFieldList->height() - treeTop - PainterPx(150)));
    picFieldList->raise();
}

bool frmRptSectionPaint::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched != this) return painterKey(static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::KeyRelease && watched != this) return painterKeyUp(static_cast<QKeyEvent*>(e));
    if (watched != lblFldCaption) return QDialog::eventFilter(watched, e);
    // the panel moves by its caption, the grabbed point under the pointer
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) panelGrab_ = m->position() * spTwips;
        return true;
    }
    if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() & Qt::LeftButton) {
            const QPointF at = m->position() * spTwips;
            panelLeft_ += at.x() - panelGrab_.x();
            panelTop_ += at.y() - panelGrab_.y();
            placePanel();
            MarkRulers(panelLeft_, panelTop_);
        }
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        panelLeft_ = std::max(0.0, panelLeft_);
        panelTop_ = std::max(0.0, panelTop_);
        placePanel();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmRptSectionPaint::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    arrange();
}

void frmRptSectionPaint::keyPressEvent(QKeyEvent* e)
{
    QWidget* focus = focusWidget();
    if (focus && (focus == cboFontSize || cboFontSize->isAncestorOf(focus))) {
        // what the size box leaves is its own: Enter applied the size, not OK
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
        QDialog::keyPressEvent(e);
        return;
    }
    if (!painterKey(e)) QDialog::keyPressEvent(e);
}

void frmRptSectionPaint::keyReleaseEvent(QKeyEvent* e)
{
    if (!painterKeyUp(e)) QDialog::keyReleaseEvent(e);
}

bool frmRptSectionPaint::painterKey(QKeyEvent* e)
{
    if (!model_) return false;
    // the font-size box keeps what is typed into it, passed on to its parents too
    QWidget* focus = focusWidget();
    if (focus && (focus == cboFontSize || cboFontSize->isAncestorOf(focus))) return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods == Qt::ControlModifier, none = mods == Qt::NoModifier;
    const int key = e->key();
    // Ctrl+M switches modify mode in any mode; every other key needs it on
    if (ctrl && key == Qt::Key_M) {
        if (tbrLetMeModify->isEnabled()) tbrLetMeModify->toggle();
        return true;
    }
    if (!modifyOn() || !(ctrl || none)) return false;
    PainterShortcut hit;
    if (ctrl) {
        switch (key) {
        case Qt::Key_A:
            model_->SelectAll();
            itemsChanged();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (model_->selection().empty()) return true;
            const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
            const double step = key == Qt::Key_Up || key == Qt::Key_Left ? -kPainterGrid : kPainterGrid;
            if (model_->MoveSelection(step, across ? 1 : 2)) {
                lblPosition->setText(model_->readout());
                itemsChanged();
            }
            return true;
        }
        case Qt::Key_S: hit.painter = tbrSectionProperty; break;
        default:
            if (!PainterShortcutOf(*this, true, key, hit)) return false;
        }
    } else {
        switch (key) {
        case Qt::Key_F7: cboFont->setFocus(); return true;
        case Qt::Key_F8: cboFontSize->setFocus(); return true;
        default:
            if (!PainterShortcutOf(*this, false, key, hit)) return false;
        }
    }
    QAction* button = hit.painter ? hit.painter : hit.format;
    // a justification stays pressed: one of the three always is
    if (hit.toggle) button->setChecked(justify_->actions().contains(button) || !button->isChecked());
    if (hit.painter)
        tlbPainter_ButtonClick(hit.painter);
    else
        tlbFormat_ButtonClick(hit.format);
    return true;
}

bool frmRptSectionPaint::painterKeyUp(QKeyEvent* e)
{
    const int key = e->key();
    if (!model_ || !modifyOn() || e->isAutoRepeat()) return false;
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) return false;
    // moved with Ctrl held, snapped once an arrow is let go without it
    if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier)
        return false;
    if (model_->selection().empty()) return false;
    model_->SnapSelection();
    itemsChanged();
    return false;
}

bool frmRptSectionPaint::modifyOn() const { return tbrLetMeModify->isChecked() && nAddorEdit_ != ViewOnly; }

void frmRptSectionPaint::tlbPainter_ButtonClick(QAction* button)
{
    if (!button || !model_) return;
    const QString key = button->objectName().toUpper();
    if (key == "TBRGRID") {
        DrawSection();
        return;
    }
    if (key == "TBRFIELDLIST") {
        picFieldList->setVisible(tbrFieldList->isChecked());
        return;
    }
    if (key == "TBRLETMEMODIFY") return;
    if (!modifyOn()) {
        widgets::MsgBox(spModifyFirst, widgets::msgbox::Information);
        return;
    }
    commands_->RunPainterKey(key);
}

void frmRptSectionPaint::tlbFormat_ButtonClick(QAction* button)
{
    if (!button || !model_) return;
    if (!modifyOn()) {
        widgets::MsgBox(spModifyFirst, widgets::msgbox::Information);
        return;
    }
    const QString key = button->objectName().toUpper();
    commands_->RunFormatKey(key, FormatToolbarOf(*this));
}

void frmRptSectionPaint::tlbFormat_ButtonMenuClick(QAction* entry)
{
    // outside modify mode the menus are ignored without a word
    if (!entry || !model_ || !modifyOn()) return;
    const QString key = entry->objectName().toUpper();
    if (!PainterCommands::RunArrangeKey(*model_, key)) return;
    itemsChanged();
}

void frmRptSectionPaint::cboFont_Apply()
{
    // like every format command, only while the section may be modified
    if (!model_ || cboFont->currentIndex() < 0) return;
    if (!modifyOn()) {
        widgets::MsgBox(spModifyFirst, widgets::msgbox::Information);
        return;
    }
    commands_->ApplyFormat(FormatProperty::FontName, cboFont->currentText());
}

void frmRptSectionPaint::cboFontSize_Apply()
{
    if (!model_) return;
    bool number = false;
    const double size = cboFontSize->currentText().trimmed().toDouble(&number);
    if (!number) return;
    if (!modifyOn()) {
        widgets::MsgBox(spModifyFirst, widgets::msgbox::Information);
        return;
    }
    if (!(size > 0) || size > 2048) {
        widgets::MsgBox("A font size is a number from 1 to 2048.", widgets::msgbox::Information, caption_.toStdString());
        return;
    }
    commands_->ApplyFormat(FormatProperty::FontSize, cboFontSize->currentText());
}

PainterMeasure frmRptSectionPaint::measure() const
{
    PainterMeasure m;
    m.width = [this](const QString& t, const quillon::clsRptField& f) { return TextWidthOf(t, f); };
    m.height = [this](const QString& t, const quillon::clsRptField& f) { return TextHeightOf(t, f); };
    return m;
}

void frmRptSectionPaint::itemsChanged()
{
    DrawSection();
    showSubReportButton();
}

void frmRptSectionPaint::formatApplied()
{
    if (tmrBoundry) tmrBoundry->start();
}

void frmRptSectionPaint::canvasResized()
{
    picTop->setLength(model_->canvasWidth());
    picSide->setLength(model_->canvasHeight());
    arrange();
}

void frmRptSectionPaint::Select(const std::vector<PainterKey>& keys)
{
    if (!model_) return;
    model_->ClearSelection();
    for (const PainterKey& k : keys) model_->AddToSelection(k);
    itemsChanged();
}

void frmRptSectionPaint::showSubReportButton()
{
    const std::optional<PainterKey> last = model_ ? model_->lastSelected() : std::nullopt;
    const quillon::RptFieldPtr f = last ? model_->item(*last) : nullptr;
    cmdSubReport->setEnabled(f && f->iFldType == quillon::rptSUBREPORT && model_->selection().size() == 1);
}

void frmRptSectionPaint::cmdSubReport_Click()
{
    const std::optional<PainterKey> last = model_ ? model_->lastSelected() : std::nullopt;
    if (last) commands_->OpenSubReport(*last);
    cmdSubReport->setEnabled(false);
}

QMenu* frmRptSectionPaint::ItemMenu(const PainterKey& key)
{
    const quillon::RptFieldPtr f = model_ ? model_->item(key) : nullptr;
    if (!f) return nullptr;
    menuKey_ = key;
    switch (f->iFldType) {
    case quillon::rptLINE: return MenuLineInsert;
    case quillon::rptBOX: return MnuShapeInsert;
    case quillon::rptPICTURE: return mnuPictureInsert;
    case quillon::rptCHART: return mnuChartInsert;
    default: break;
    }
    // aligning to the form is for texts and fields; stretching for fields only
    const bool text = f->iFldType == quillon::rptTEXT;
    SubMenuAlign->menuAction()->setVisible(f->iFldType != quillon::rptSUBREPORT);
    SubMenuAlign->actions().at(3)->setVisible(!text);
    return MenuInsert;
}

void frmRptSectionPaint::ShowItemMenu(const PainterKey& key, const QPoint& globalPos)
{
    if (!modifyOn()) return;
    if (QMenu* m = ItemMenu(key)) m->popup(globalPos);
}

void frmRptSectionPaint::SubMenuInsert_Click(int index)
{
    if (!menuKey_ || !modifyOn()) return;
    switch (index) {
    case 0: commands_->ItemProperties(*menuKey_); break;
    case 1: commands_->DeleteSelection(true); break;
    case 4: commands_->CutSelection(); break;
    case 5: commands_->CopySelection(); break;
    default: break;
    }
}

void frmRptSectionPaint::SubMenuAlign_Click(int index)
{
    if (menuKey_ && modifyOn()) commands_->AlignToForm(*menuKey_, index);
}

void frmRptSectionPaint::SubMenuLineInsert_Click(int index)
{
    if (!menuKey_ || !modifyOn()) return;
    if (index == 0) commands_->ItemProperties(*menuKey_);
    if (index == 1) commands_->DeleteSelection(true);
}

void frmRptSectionPaint::SubMnuPictureInsert_Click(int index) { SubMenuLineInsert_Click(index); }

void frmRptSectionPaint::SubMnuShapeInsert_Click(int index) { SubMenuLineInsert_Click(index); }

void frmRptSectionPaint::SubMnuChartInsert_Click(int index)
{
    if (!menuKey_ || !modifyOn()) return;
    if (index == 0) commands_->ItemProperties(*menuKey_);
    if (index == 1) commands_->AdvancedChartProperties(*menuKey_);
    if (index == 2) commands_->DeleteSelection(true);
}

bool frmRptSectionPaint::confirmLeaving()
{
    if (closing_ || !Changed()) return true;
    return widgets::goUiHelper().LeaveWithChanges(caption_.toStdString());
}

void frmRptSectionPaint::cmdOk_Click()
{
    if (nAddorEdit_ == ViewOnly) {
        // nothing was editable: say so and leave the caller's section alone
        widgets::goUiHelper().InfoBox(caption_.toStdString(), "View Mode !!! Update Not Allowed");
        nResult_ = 2;
        closing_ = true;
        QDialog::reject();
        return;
    }
    if (!maySaveDefinition(*main_, nRptID_, nRptSubID_, nRptUserID_, "frmRptSectionPaint.Save")) return;
    nResult_ = 1;
    bDefChanged_ = true;
    closing_ = true;
    accept();
}

void frmRptSectionPaint::cmdCancel_Click()
{
    nResult_ = 2;
    reject();
}

void frmRptSectionPaint::reject()
{
    if (!confirmLeaving()) return;
    closing_ = true;
    QDialog::reject();
}

}  // namespace kd::designer
