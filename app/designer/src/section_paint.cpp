#include <designer/section_paint.h>

#include "painter_scene.h"
#include "section_paint_canvas.h"
#include "section_paint_ruler.h"

#include <designer/layout_draw.h>
#include <designer/layout_geometry.h>
#include <designer/painter_geometry.h>
#include <designer/text_item.h>

#include <quillon/device.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace kd::designer {

namespace {

constexpr double spTwips = kLayoutTwipsPerPixel;
constexpr int spKeyRole = Qt::UserRole;
constexpr const char* spModifyFirst =
    "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar";

// A twip position as the item keeps it: the whole number nearest, halves to even.
float spWhole(double twips) { return static_cast<float>(std::nearbyint(twips)); }

int spPx(double twips) { return static_cast<int>(std::lround(twips / spTwips)); }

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

QAction* spButton(QToolBar* bar, const char* key, const QString& tip, bool check = false)
{
    QAction* a = bar->addAction(QString::fromLatin1(key).mid(3));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(tip);
    a->setCheckable(check);
    return a;
}

}  // namespace

frmRptSectionPaint::frmRptSectionPaint(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptSectionPaint");
    setWindowTitle("Section Layout");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tlbFormat = new QToolBar(this);
    tlbFormat->setObjectName("tlbFormat");
    cboFont = new QComboBox(tlbFormat);
    cboFont->setObjectName("cboFont");
    cboFont->setMinimumWidth(160);
    tlbFormat->addWidget(cboFont);
    cboFontSize = new QComboBox(tlbFormat);
    cboFontSize->setObjectName("cboFontSize");
    tlbFormat->addWidget(cboFontSize);
    // the format commands act on a selection, which this window does not make yet
    tlbFormat->setEnabled(false);

    tlbPainter = new QToolBar(this);
    tlbPainter->setObjectName("tlbPainter");
    tbrLine = spButton(tlbPainter, "tbrLine", "Line (F2)");
    tbrShape = spButton(tlbPainter, "tbrShape", "Box (F3)");
    tbrImage = spButton(tlbPainter, "tbrImage", "Picture (F4)");
    tbrText = spButton(tlbPainter, "tbrText", "Text (F5)");
    tbrField = spButton(tlbPainter, "tbrField", "Fields (F6)");
    tbrChart = spButton(tlbPainter, "tbrChart", "Chart");
    tbrTable = spButton(tlbPainter, "tbrTable", QString());
    tlbPainter->addSeparator()->setObjectName("tbrSptr1");
    tbrExportSection = spButton(tlbPainter, "tbrExportSection", "Export this section to other Reports(Ctrl + T)");
    tbrCopySection = spButton(tlbPainter, "tbrCopySection", "Copy Section to Other Reports");
    tbrGrid = spButton(tlbPainter, "tbrGrid", "Show/Hide Grid lines (Ctrl + G)", true);
    tbrMultiProperty =
        spButton(tlbPainter, "tbrMultiProperty", "Set Properties for Selected Controls (Ctrl + P)");
    tlbPainter->addSeparator()->setObjectName("tbrSptr2");
    tbrSectionProperty = spButton(tlbPainter, "tbrSectionProperty", "Show Section Properties (Ctrl + S)");
    tbrFieldList = spButton(tlbPainter, "tbrFieldList", "Show Field List (Ctrl + F)", true);
    tlbPainter->addSeparator()->setObjectName("tbrSptr3");
    tbrLetMeModify = spButton(tlbPainter, "tbrLetMeModify", "Click to Modify the Section (Ctrl + M)", true);
    tlbPainter->addSeparator()->setObjectName("tbrSptr4");
    tbrFieldList->setChecked(true);
    // commands of the painter that are not built yet stay off rather than pretend
    for (QAction* later : {tbrField, tbrImage, tbrChart, tbrTable, tbrExportSection, tbrCopySection,
                           tbrMultiProperty, tbrSectionProperty})
        later->setEnabled(false);
    for (QAction* a : tlbPainter->actions())
        if (!a->isSeparator()) connect(a, &QAction::triggered, this, [this, a] { tlbPainter_ButtonClick(a); });

    fraTop = new QFrame(this);
    fraTop->setObjectName("fraTop");
    cmdOk = new QPushButton("&OK", fraTop);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton("&Cancel", fraTop);
    cmdCancel->setObjectName("cmdCancel");
    cmdSubReport = new QPushButton("Sub &Report", fraTop);
    cmdSubReport->setObjectName("cmdSubReport");
    cmdSubReport->setEnabled(false);
    cmdOk->setGeometry(0, 0, spPx(997), spPx(421));
    cmdCancel->setGeometry(spPx(1005), 0, spPx(997), spPx(421));
    cmdSubReport->setGeometry(spPx(2025), 0, spPx(997), spPx(421));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    lblPosition = new QLabel("X1 = 0.0000 : Y1 = 0.0000 : X2 = 0.0000 : Y2 = 0.0000 ", fraTop);
    lblPosition->setObjectName("lblPosition");
    lblPosition->setGeometry(spPx(3100), spPx(15), std::max(spPx(4065), lblPosition->sizeHint().width()),
                             spPx(420));

    picTop = new SectionPaintRuler(true, fraTop);
    picTop->setObjectName("picTop");
    picSide = new SectionPaintRuler(false, fraTop);
    picSide->setObjectName("picSide");
    scene_ = new QGraphicsScene(this);
    fraRegion = new SectionPaintCanvas(this, fraTop);
    fraRegion->setObjectName("fraRegion");
    fraRegion->setScene(scene_);
    hsbPainter = new QScrollBar(Qt::Horizontal, fraTop);
    hsbPainter->setObjectName("hsbPainter");
    vsbPainter = new QScrollBar(Qt::Vertical, fraTop);
    vsbPainter->setObjectName("vsbPainter");
    connect(hsbPainter, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(vsbPainter, &QScrollBar::valueChanged, this, [this] { scrolled(); });

    picFieldList = new QFrame(fraTop);
    picFieldList->setObjectName("picFieldList");
    picFieldList->setFrameShape(QFrame::Box);
    picFieldList->setAutoFillBackground(true);
    QPalette white = picFieldList->palette();
    white.setColor(QPalette::Window, Qt::white);
    picFieldList->setPalette(white);
    lblFldCaption = new QLabel("Field List", picFieldList);
    lblFldCaption->setObjectName("lblFldCaption");
    lblFldCaption->setAutoFillBackground(true);
    QPalette title = lblFldCaption->palette();
    title.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    title.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    lblFldCaption->setPalette(title);
    QFont bold = lblFldCaption->font();
    bold.setBold(true);
    lblFldCaption->setFont(bold);
    lblFldCaption->installEventFilter(this);
    trvField = new QTreeWidget(picFieldList);
    trvField->setObjectName("trvField");
    trvField->setHeaderHidden(true);

    // a new text or field starts in the engine's font until one is inserted
    quillon::rptNormaliseField(template_);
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
    // maximised, also where no window manager grants it
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        f.setGeometry(screen->availableGeometry());
    f.setWindowState(Qt::WindowMaximized);
    f.exec();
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
    caption_ = "Section Layout";
    if (!vsSectionName.trimmed().isEmpty()) caption_ += " - [" + vsSectionName.trimmed() + "]";
    setWindowTitle(caption_);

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
    const int bar = spPx(225);
    const int backLeft = spPx(405), backTop = spPx(810);
    const int backH = std::max(0, top - bar - backTop);
    const int backW = std::max(0, wide - bar - backLeft);
    fraRegion->setGeometry(backLeft, backTop, backW, backH);
    picTop->setGeometry(backLeft, spPx(435), backW, spPx(375));
    picSide->setGeometry(0, backTop, spPx(405), backH);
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
    const double innerW = fraTop->width() * spTwips, innerH = fraTop->height() * spTwips;
    if (width <= 720)
        width = 721;
    else if (innerW > 0 && width > innerW)
        width = innerW - panelLeft_;
    if (height <= 1500)
        height = 1501;
    else if (innerH > 0 && height > innerH)
        height = innerH - panelTop_;
    panelW_ = width;
    panelH_ = height;
    placePanel();
}

void frmRptSectionPaint::placePanel()
{
    picFieldList->setGeometry(spPx(panelLeft_), spPx(panelTop_), spPx(panelW_), spPx(panelH_));
    lblFldCaption->setGeometry(0, 0, picFieldList->width(), spPx(285));
    const int treeTop = lblFldCaption->height();
    trvField->setGeometry(spPx(90), treeTop, std::max(0, spPx(panelW_ - 225)),
                          std::max(0, picFieldList->height() - treeTop - spPx(150)));
    picFieldList->raise();
}

bool frmRptSectionPaint::eventFilter(QObject* watched, QEvent* e)
{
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
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods == Qt::ControlModifier, none = mods == Qt::NoModifier;
    // Ctrl+M switches modify mode in any mode; every other key needs it on
    if (ctrl && e->key() == Qt::Key_M) {
        if (tbrLetMeModify->isEnabled()) tbrLetMeModify->toggle();
        return;
    }
    QAction* button = nullptr;
    bool toggle = false;
    if (modifyOn() && ctrl) {
        if (e->key() == Qt::Key_F) button = tbrFieldList, toggle = true;
        if (e->key() == Qt::Key_G) button = tbrGrid, toggle = true;
    } else if (modifyOn() && none) {
        if (e->key() == Qt::Key_F2) button = tbrLine;
        if (e->key() == Qt::Key_F3) button = tbrShape;
        if (e->key() == Qt::Key_F5) button = tbrText;
    }
    if (!button) {
        QDialog::keyPressEvent(e);
        return;
    }
    if (toggle) button->toggle();
    tlbPainter_ButtonClick(button);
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
    if (key == "TBRTEXT")
        InsertText();
    else if (key == "TBRLINE")
        InsertLine();
    else if (key == "TBRSHAPE")
        InsertBox();
}

void frmRptSectionPaint::InsertText()
{
    quillon::clsRptField f;
    f.sFontName = template_.sFontName;
    f.iFontSize = template_.iFontSize;
    f.bFontBold = template_.bFontBold;
    f.bFontItalic = template_.bFontItalic;
    f.bFontUnderline = template_.bFontUnderline;
    f.bFontStrikethru = template_.bFontStrikethru;
    f.iFldType = quillon::rptTEXT;
    f.sFloatingDec = "0";
    f.lBackColor = -1;
    f.nFldId = -1;
    f.bFldPrintable = true;
    // at the ruler cursors, else centred down the canvas at the template's left
    const double h = TextHeightOf("X", f);
    f.iFldXPos = spWhole(markX_ > 0 ? markX_ : 1050);
    f.iFldYPos = spWhole(markY_ > 0 ? markY_ : (model_->canvasHeight() - h) / 2);
    if (!frmRptTextFld::PopUp(frmRptTextFld::Add, f, this)) return;
    const QString text = spText(f);
    f.sFldName = text.toStdString();
    // the label sizes itself to its text
    f.iFldXLen = spWhole(TextWidthOf(text, f));
    f.iFldYLen = spWhole(TextHeightOf(text, f));
    f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
    model_->addItem(f);
    template_.sFontName = f.sFontName;
    template_.iFontSize = f.iFontSize;
    template_.bFontBold = f.bFontBold;
    template_.bFontItalic = f.bFontItalic;
    template_.bFontUnderline = f.bFontUnderline;
    template_.bFontStrikethru = f.bFontStrikethru;
    DrawSection();
}

void frmRptSectionPaint::InsertLine()
{
    quillon::clsRptField f;
    f.iFldType = quillon::rptLINE;
    // horizontal, 1500 long, from the ruler cursors or half-way down the canvas
    f.iFldXPos = spWhole(markX_ > 0 ? markX_ : 300);
    f.iFldYPos = spWhole(markY_ > 0 ? markY_ : model_->canvasHeight() / 2);
    f.iFldXLen = 1500;
    f.iFldYLen = 0;
    f.sFontName = "Courier New";
    f.iFontSize = 1;
    f.lBackColor = -1;
    f.nFldId = -1;
    f.bFldPrintable = true;
    f.sFldText = defaultItemText(f).toStdString();
    model_->addItem(f);
    DrawSection();
}

void frmRptSectionPaint::InsertBox()
{
    const double canvasH = model_->canvasHeight();
    if (canvasH <= boxTemplateHeight_) boxTemplateHeight_ = canvasH * 2 / 3;
    quillon::clsRptField f;
    f.iFldType = quillon::rptBOX;
    f.iFldXPos = spWhole(markX_ > 0 ? markX_ : 135);
    f.iFldYPos = spWhole(markY_ > 0 ? markY_ : (canvasH - boxTemplateHeight_) / 2);
    f.iFldXLen = 1050;
    f.iFldYLen = spWhole(boxTemplateHeight_);
    f.sFontName = "Courier New";
    f.sFloatingDec = "0";
    f.lBackColor = -1;
    f.nFldId = -1;
    f.bFldPrintable = true;
    f.sFldText = defaultItemText(f).toStdString();
    model_->addItem(f);
    DrawSection();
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
