// The report painter's window: its toolbars, band area, field list and menus.

#include <designer/report_paint.h>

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
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace kd::designer {

frmRptPaintReport::frmRptPaintReport(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptPaintReport");
    setWindowTitle("Report");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    buildFormatToolbar();
    tlbPainter = new QToolBar(this);
    tlbPainter->setObjectName("tlbPainter");
    // Section Properties is Ctrl+N here (Ctrl+S saves): its tip says so
    BuildPainterToolbar(
        *this, tlbPainter, "Show Section Properties (Ctrl + N)",
        [this] { tbrSubreport = PainterToolButton(tlbPainter, "tbrSubreport", "Show SubReport"); },
        [this] {
            tbrSave = PainterToolButton(tlbPainter, "tbrSave", "Save (Ctrl + S)");
            tlbPainter->addSeparator();
        },
        [this](QAction* a) { tlbPainter_ButtonClick(a); });
    tbrSubreport->setEnabled(false);

    buildBandArea();
    buildFieldPanel();
    // keys reach the painter before the control that has the focus
    for (QWidget* w : findChildren<QWidget*>()) watchKeys(w);
}

void frmRptPaintReport::buildFormatToolbar()
{
    tlbFormat = new QToolBar(this);
    tlbFormat->setObjectName("tlbFormat");
    AddPainterFontBoxes(tlbFormat, cboFont, cboFontSize);
    auto format = [this](const char* key, const char* tip, bool check) {
        QAction* a = PainterToolButton(tlbFormat, key, tip, check);
        connect(a, &QAction::triggered, this, [this, a] { tlbFormat_ButtonClick(a); });
        return a;
    };
    tbrBold = format("tbrBold", "Bold (Ctrl + B)", true);
    tbrItalic = format("tbrItalic", "Italic (Ctrl + I)", true);
    tbrUnderline = format("tbrUnderline", "Underline (Ctrl + U)", true);
    tbrLeftJustify = format("tbrLeftJustify", "Left Justify (Ctrl + L)", true);
    tbrCenterJustify = format("tbrCenterJustify", "Center Justify (Ctrl + E)", true);
    tbrRightJustify = format("tbrRightJustify", "Right Justify (Ctrl + R)", true);
    // one justification is always pressed
    auto* justify = new QActionGroup(this);
    for (QAction* a : {tbrLeftJustify, tbrCenterJustify, tbrRightJustify}) justify->addAction(a);
    justify->setExclusive(true);
    tbrLeftJustify->setChecked(true);
    tlbFormat->addSeparator();
    tbrCut = format("tbrCut", "Cut (Ctrl + X)", false);
    tbrCopy = format("tbrCopy", "Copy (Ctrl + C)", false);
    tbrPaste = format("tbrPaste", "Paste (Ctrl + V)", false);
    tbrDelete = format("tbrDelete", "Delete (Del)", false);
    // alignment and spacing act on the current band's selection
    auto menuButton = [this](const char* key, const char* text,
                             std::vector<std::pair<const char*, const char*>> entries) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(key) + "Menu");
        for (const auto& [entryKey, entryText] : entries) {
            QAction* e = menu->addAction(entryText);
            e->setObjectName(entryKey);
            connect(e, &QAction::triggered, this, [this, e] {
                PainterModel* m = layout_ ? layout_->currentModel() : nullptr;
                if (!modifyOn() || !m) return;
                PainterCommands::RunArrangeKey(*m, e->objectName().toUpper());
                DrawBand(layout_->current());
            });
        }
        auto* b = new QToolButton(tlbFormat);
        b->setObjectName(key);
        b->setText(text);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        tlbFormat->addWidget(b);
    };
    menuButton("tbrAlignment", "Alignment",
               {{"tbrAlignmentLeft", "Align Left"},
                {"tbrAlignmentRight", "Align Right"},
                {"tbrAlignmentCenter", "Align Center"},
                {"tbrAlignmentTop", "Align Top"}});
    menuButton("tbrSpacing", "Spacing",
               {{"tbrSpacingHorizontal", "Equal Horizontal Spacing"},
                {"tbrSpacingVertical", "Equal Vertical Spacing"}});
    chkDraftType = new QCheckBox("Draft Type", tlbFormat);
    chkDraftType->setObjectName("chkDraftType");
    tlbFormat->addWidget(chkDraftType);
}

// The rulers, the bands' area with its scroll bars and the status bar.
void frmRptPaintReport::buildBandArea()
{
    picHScale = new SectionPaintRuler(true, this);
    picHScale->setObjectName("picHScale");
    picVScaleMain = new QWidget(this);
    picVScaleMain->setObjectName("picVScaleMain");
    picVScaleCont = new QWidget(picVScaleMain);
    picVScaleCont->setObjectName("picVScaleCont");
    picMain = new QWidget(this);
    picMain->setObjectName("picMain");
    picMain->setAutoFillBackground(true);
    QPalette grey = picMain->palette();
    grey.setColor(QPalette::Window, QColor(160, 160, 160));
    picMain->setPalette(grey);
    picCont = new QWidget(picMain);
    picCont->setObjectName("picCont");
    hsbScroll = new QScrollBar(Qt::Horizontal, this);
    hsbScroll->setObjectName("hsbScroll");
    vsbScroll = new QScrollBar(Qt::Vertical, this);
    vsbScroll->setObjectName("vsbScroll");
    hsbScroll->setSingleStep(150);
    vsbScroll->setSingleStep(150);
    connect(hsbScroll, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    sbrForm = new QStatusBar(this);
    sbrForm->setObjectName("sbrForm");
    sbrForm->setSizeGripEnabled(false);
    sbrPosition = new QLabel(sbrForm);
    sbrPosition->setObjectName("sbrPosition");
    sbrForm->addWidget(sbrPosition, 1);
}

// The field list, its edges and the item menus.
void frmRptPaintReport::buildFieldPanel()
{
    const PainterFieldPanel panel = BuildPainterFieldPanel(this, this);
    picFieldList = panel.frame;
    lblFldCaption = panel.caption;
    trvField = panel.tree;
    trvField->viewport()->installEventFilter(this);
    trvField->viewport()->setMouseTracking(true);
    new PainterPanelEdges(picFieldList, kLayoutTwipsPerPixel, panelLeft_, panelW_, panelH_, [this] {
        PainterPanelLimits(width() * kLayoutTwipsPerPixel, height() * kLayoutTwipsPerPixel, panelLeft_, panelTop_, panelW_, panelH_);
        placePanel();
    });
    buildMenus();
}

void frmRptPaintReport::buildMenus()
{
    // each entry runs a shared command on the item the menu was opened for;
    // the field list opens a line's or box's menu outside modify mode too
    auto entries = [this](QMenu* menu, std::vector<std::pair<const char*, std::function<void(PainterKey)>>> list) {
        for (auto& [caption, run] : list) {
            QAction* a = menu->addAction(QString::fromUtf8(caption));
            connect(a, &QAction::triggered, this, [this, run = run] {
                if (menuKey_ && nAddorEdit_ != ViewOnly) run(*menuKey_);
            });
        }
    };
    auto properties = [this](PainterKey k) {
        if (commands_->ItemProperties(k)) itemsChanged();
    };
    auto remove = [this](PainterKey) { commands_->DeleteSelection(true); };
    // the label menu has no Cut or Copy here: the toolbar and keys have them
    MenuInsert = new QMenu("&Insert", this);
    MenuInsert->setObjectName("MenuInsert");
    entries(MenuInsert, {{"&Properties", properties}, {"Dele&te", remove}});
    SubMenuAlign = MenuInsert->addMenu("&Align to form");
    SubMenuAlign->setObjectName("SubMenuAlign");
    int entry = 0;
    for (const char* caption : {"&Left", "&Right", "&Center", "&Stretch to width"}) {
        QAction* a = SubMenuAlign->addAction(caption);
        connect(a, &QAction::triggered, this, [this, entry] {
            if (menuKey_ && modifyOn()) commands_->AlignToForm(*menuKey_, entry);
        });
        ++entry;
    }
    MenuLineInsert = new QMenu("&Line Insert", this);
    MenuLineInsert->setObjectName("MenuLineInsert");
    entries(MenuLineInsert, {{"Line &Width", properties}, {"&Delete", remove}});
    mnuPictureInsert = new QMenu("&Picture Insert", this);
    mnuPictureInsert->setObjectName("mnuPictureInsert");
    entries(mnuPictureInsert, {{"&Properties", properties}, {"&Delete", remove}});
    MnuShapeInsert = new QMenu("&Shape Insert", this);
    MnuShapeInsert->setObjectName("MnuShapeInsert");
    entries(MnuShapeInsert, {{"&Properties", properties}, {"&Delete", remove}});
    mnuChartInsert = new QMenu("&Chart Insert", this);
    mnuChartInsert->setObjectName("mnuChartInsert");
    auto advanced = [this](PainterKey k) { commands_->AdvancedChartProperties(k); };
    entries(mnuChartInsert, {{"&Properties", properties}, {"&Advanced Properties", advanced}, {"&Delete", remove}});
}

}  // namespace kd::designer
