// The section painter's window: its toolbars, canvas, field list and menus.

#include <designer/section_paint.h>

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

// The key watch comes last because findChildren sees only the widgets that exist at that moment;
// one added after it would not be watched. No gesture is made here: startMouse makes it and needs
// model_ set by then.
frmRptSectionPaint::frmRptSectionPaint(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptSectionPaint");
    setWindowTitle("Section Layout");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    buildFormatToolbar();
    tlbPainter = new QToolBar(this);
    tlbPainter->setObjectName("tlbPainter");
    BuildPainterToolbar(*this, tlbPainter, "Show Section Properties (Ctrl + S)", {}, {},
                        [this](QAction* a) { tlbPainter_ButtonClick(a); });

    buildTopFrame();
    buildItemMenus();
    commands_ = std::make_unique<PainterCommands>(static_cast<PainterCommandView&>(*this));
    // keys reach the painter before the control that has the focus
    for (QWidget* w : findChildren<QWidget*>()) watchKeys(w);
}

void frmRptSectionPaint::buildFormatToolbar()
{
    tlbFormat = new QToolBar(this);
    tlbFormat->setObjectName("tlbFormat");
    AddPainterFontBoxes(tlbFormat, cboFont, cboFontSize);
    // Return in an editable box would otherwise add the typed size to the list; with NoInsert it
    // stays text in the line edit.
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);
    tlbFormat->addSeparator()->setObjectName("tbrSepr1");
    tbrBold = PainterToolButton(tlbFormat, "tbrBold", "Bold (Ctrl + B)", true);
    tbrItalic = PainterToolButton(tlbFormat, "tbrItalic", "Italic (Ctrl + I)", true);
    tbrUnderline = PainterToolButton(tlbFormat, "tbrUnderline", "Underline (Ctrl + U)", true);
    tlbFormat->addSeparator()->setObjectName("tbrSepr2");
    tbrCut = PainterToolButton(tlbFormat, "tbrCut", "Cut (Ctrl + X)");
    tbrCopy = PainterToolButton(tlbFormat, "tbrCopy", "Copy (Ctrl + C)");
    tbrPaste = PainterToolButton(tlbFormat, "tbrPaste", "Paste (Ctrl + V)");
    tbrDelete = PainterToolButton(tlbFormat, "tbrDelete", "Delete (Del)");
    tlbFormat->addSeparator()->setObjectName("tbrSepr3");
    tbrLeftJustify = PainterToolButton(tlbFormat, "tbrLeftJustify", "Left Justify (Ctrl + L)", true);
    tbrCenterJustify = PainterToolButton(tlbFormat, "tbrCenterJustify", "Center Justify (Ctrl + E)", true);
    tbrRightJustify = PainterToolButton(tlbFormat, "tbrRightJustify", "Right Justify (Ctrl + R)", true);
    justify_ = new QActionGroup(this);
    for (QAction* a : {tbrLeftJustify, tbrCenterJustify, tbrRightJustify}) justify_->addAction(a);
    // setChecked raises toggled but not triggered, so giving the exclusive group its starting
    // state does not run tlbFormat_ButtonClick.
    tbrLeftJustify->setChecked(true);
    // This runs before the two drop-downs are added, so only the actions made so far are wired to
    // tlbFormat_ButtonClick. Separators have names too, which is why they are tested for apart
    // from the empty name. A button added below this loop needs its own connection.
    for (QAction* a : tlbFormat->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty())
            connect(a, &QAction::triggered, this, [this, a] { tlbFormat_ButtonClick(a); });
    tlbFormat->addSeparator()->setObjectName("tbrSepr4");
    // the two drop-downs act only through their menus
    auto dropDown = [this](const char* key, const char* caption,
                           std::initializer_list<std::pair<const char*, const char*>> entries) {
        auto* button = new QToolButton(tlbFormat);
        button->setObjectName(key);
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
        auto* menu = new QMenu(button);
        for (const auto& [entryKey, text] : entries) {
            QAction* a = menu->addAction(text);
            a->setObjectName(entryKey);
            connect(a, &QAction::triggered, this, [this, a] { tlbFormat_ButtonMenuClick(a); });
        }
        button->setMenu(menu);
        tlbFormat->addWidget(button);
        return button;
    };
    tbrAlignment = dropDown("tbrAlignment", "Alignment",
                            {{"tbrAlignmentLeft", "Align Left"},
                             {"tbrAlignmentRight", "Align Right"},
                             {"tbrAlignmentCenter", "Align Center"},
                             {"tbrAlignmentTop", "Align Top"}});
    tbrSpacing = dropDown("tbrSpacing", "Spacing",
                          {{"tbrSpacingHorizontal", "Equal Horizontal Spacing"},
                           {"tbrSpacingVertical", "Equal Vertical Spacing"}});
    // activated follows a user's choice only, so setting a box's index from code does not call the
    // apply handlers.
    connect(cboFont, &QComboBox::activated, this, [this] { cboFont_Apply(); });
    connect(cboFontSize, &QComboBox::activated, this, [this] { cboFontSize_Apply(); });
    // A typed size that matches no entry raises no activated, so Return is caught on the line
    // edit, which exists only while the box is editable.
    connect(cboFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { cboFontSize_Apply(); });
}

// The buttons, the position, the rulers, the canvas with its scroll bars and the field list.
void frmRptSectionPaint::buildTopFrame()
{
    fraTop = new QFrame(this);
    fraTop->setObjectName("fraTop");
    cmdOk = new QPushButton("&OK", fraTop);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton("&Cancel", fraTop);
    cmdCancel->setObjectName("cmdCancel");
    cmdSubReport = new QPushButton("Sub &Report", fraTop);
    cmdSubReport->setObjectName("cmdSubReport");
    cmdSubReport->setEnabled(false);
    // No layout manager places these, so a changed width means moving what lies to its right. OK
    // ends at 997 and Cancel starts at 1005; Cancel ends at 2002 and Sub Report starts at 2025,
    // ending at 3022, short of the position label at 3100.
    cmdOk->setGeometry(0, 0, PainterPx(997), PainterPx(421));
    cmdCancel->setGeometry(PainterPx(1005), 0, PainterPx(997), PainterPx(421));
    cmdSubReport->setGeometry(PainterPx(2025), 0, PainterPx(997), PainterPx(421));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdSubReport, &QPushButton::clicked, this, [this] { cmdSubReport_Click(); });
    lblPosition = new QLabel("X1 = 0.0000 : Y1 = 0.0000 : X2 = 0.0000 : Y2 = 0.0000 ", fraTop);
    lblPosition->setObjectName("lblPosition");
    // The width is fixed once, from the starting text, and is at least that text's size hint so
    // that a wide font does not cut it off.
    lblPosition->setGeometry(PainterPx(3100), PainterPx(15), std::max(PainterPx(4065), lblPosition->sizeHint().width()),
                             PainterPx(420));

    picTop = new SectionPaintRuler(true, fraTop);
    picTop->setObjectName("picTop");
    picSide = new SectionPaintRuler(false, fraTop);
    picSide->setObjectName("picSide");
    // setScene leaves ownership with the caller, so the window is made the scene's parent.
    scene_ = new QGraphicsScene(this);
    fraRegion = new SectionPaintCanvas(this, fraTop);
    fraRegion->setObjectName("fraRegion");
    fraRegion->setScene(scene_);
    // The canvas keeps its built-in scroll bars off and these two stand in for them. Their values
    // are twips: visibleArea takes them as the left and top of what is shown. valueChanged also
    // follows a setValue from scrollStep, so a band dragged past an edge scrolls by the same path
    // as the user's hand.
    hsbPainter = new QScrollBar(Qt::Horizontal, fraTop);
    hsbPainter->setObjectName("hsbPainter");
    vsbPainter = new QScrollBar(Qt::Vertical, fraTop);
    vsbPainter->setObjectName("vsbPainter");
    connect(hsbPainter, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(vsbPainter, &QScrollBar::valueChanged, this, [this] { scrolled(); });

    const PainterFieldPanel panel = BuildPainterFieldPanel(fraTop, this);
    picFieldList = panel.frame;
    lblFldCaption = panel.caption;
    trvField = panel.tree;
    // The callback reads panelW_ and panelH_ when it runs, so PanelResize gets the sizes as they
    // are then, not as they were here.
    new PainterPanelEdges(picFieldList, kLayoutTwipsPerPixel, panelLeft_, panelW_, panelH_, [this] { PanelResize(panelW_, panelH_); });
}

// The items' menus, each entry numbered as its handler counts them.
void frmRptSectionPaint::buildItemMenus()
{
    // Numbers entries from 0 in each call, and a separator uses up a number too. The number is
    // captured by value, so every entry passes its own to the handler; the handler is copied into
    // each connection because the parameter is gone once this returns.
    auto entries = [this](QMenu* menu, std::initializer_list<const char*> captions,
                          std::function<void(int)> handler) {
        int i = 0;
        for (const char* c : captions) {
            QAction* a = QString(c) == "-" ? menu->addSeparator() : menu->addAction(QString::fromUtf8(c));
            a->setData(i);
            connect(a, &QAction::triggered, this, [handler, i] { handler(i); });
            ++i;
        }
    };
    MenuInsert = new QMenu("&Insert", this);
    MenuInsert->setObjectName("MenuInsert");
    SubMenuAlign = new QMenu("&Align to form", this);
    SubMenuAlign->setObjectName("SubMenuAlign");
    entries(SubMenuAlign, {"&Left", "&Right", "&Center", "&Stretch to width"},
            [this](int i) { SubMenuAlign_Click(i); });
    // Properties must stay the first action: trvField_DblClick opens an item's dialog by
    // triggering the first entry of its menu. The same holds for the line, picture and shape menus
    // below.
    entries(MenuInsert, {"&Properties", "Dele&te"}, [this](int i) { SubMenuInsert_Click(i); });
    QAction* align = MenuInsert->addMenu(SubMenuAlign);
    align->setData(2);
    // Numbering restarts at 0 in this second call, so 3 is added to follow Properties 0, Delete 1
    // and the submenu 2. The separator becomes 3, Cut 0 + 1 + 3 = 4 and Copy 5.
    entries(MenuInsert, {"-", "C&ut", "&Copy"}, [this](int i) { SubMenuInsert_Click(i + 3); });
    MenuLineInsert = new QMenu("&Line Insert", this);
    MenuLineInsert->setObjectName("MenuLineInsert");
    entries(MenuLineInsert, {"Line &Width", "&Delete"}, [this](int i) { SubMenuLineInsert_Click(i); });
    mnuPictureInsert = new QMenu("&Picture Insert", this);
    mnuPictureInsert->setObjectName("mnuPictureInsert");
    entries(mnuPictureInsert, {"&Properties", "&Delete"}, [this](int i) { SubMnuPictureInsert_Click(i); });
    MnuShapeInsert = new QMenu("&Shape Insert", this);
    MnuShapeInsert->setObjectName("MnuShapeInsert");
    entries(MnuShapeInsert, {"&Properties", "&Delete"}, [this](int i) { SubMnuShapeInsert_Click(i); });
    mnuChartInsert = new QMenu("&Chart Insert", this);
    mnuChartInsert->setObjectName("mnuChartInsert");
    // Delete is number 2 here, not 1 as in the other item menus, because Advanced Properties comes
    // before it.
    entries(mnuChartInsert, {"&Properties", "&Advanced Properties", "&Delete"},
            [this](int i) { SubMnuChartInsert_Click(i); });
}

}  // namespace kd::designer
