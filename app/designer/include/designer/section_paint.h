#pragma once
// The section painter: one section of a definition in memory laid out on a
// canvas at paper width, with inch rulers, a field list and the painter
// toolbar. The canvas draws what the painter model holds (the model is the
// only state); OK hands the stored items back to the caller's section,
// which the caller stores. Nothing here writes a database.

#include <designer/designer.h>
#include <designer/painter_model.h>

#include <designer/painter_commands.h>

#include <QDialog>
#include <QFont>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QComboBox;
class QContextMenuEvent;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {
class clsRptIPrint;
class clsRptMain;
class clsRptReport;
class clsRptSection;
}  // namespace quillon

namespace kd::designer {

class SectionPaintRuler;
class SectionPaintCanvas;
class SectionPaintMouse;
class PainterGesture;
class PainterCommands;

class frmRptSectionPaint : public QDialog, private PainterCommandView {
public:
    enum Mode : std::uint8_t { NewDefinition = 1, Edit = 2, ViewOnly = 4 };
    static constexpr double kCanvasWidth = 18000;  // without a known paper
    static constexpr double kScrollBeyond = 500;   // the canvas scrolls this far past its far edge

    explicit frmRptSectionPaint(QWidget* parent = nullptr);
    ~frmRptSectionPaint() override;

    // Opens modally on a working copy of `section`; on OK (not in view mode)
    // the stored items replace the section's.
    static DesignerOutcome PopUp(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                                 std::int16_t vnRptUserID, std::int16_t vnPaperSizeCode,
                                 quillon::clsRptSection& voRptSection, quillon::clsRptReport& voRptReport,
                                 quillon::clsRptIPrint* voRptIPrint, const QString& vsSectionName, bool vbLandScape,
                                 QWidget* parent = nullptr);

    // What opening does, without showing the window: false (said) when no
    // report engine is open.
    bool Load(std::shared_ptr<quillon::clsRptMain> main, std::uint8_t vnAddorEdit, std::int16_t vnRptID,
              std::int32_t vnRptSubID, std::int16_t vnRptUserID, std::int16_t vnPaperSizeCode,
              const quillon::clsRptSection& section, quillon::clsRptReport& report,
              quillon::clsRptIPrint* voRptIPrint, const QString& vsSectionName, bool vbLandScape);
    // The outcome once closed, and the section as OK stores it.
    DesignerOutcome Outcome() const { return {nResult_, bDefChanged_}; }
    void StoreInto(quillon::clsRptSection& target) const;

    // Text measure in an item's font, in twips (the larger of the screen's
    // and the print run's); tests put a fixed one in before Load.
    using TextMeasure = std::function<double(const quillon::clsRptField& item, const QString& text)>;
    void setTextMeasure(TextMeasure m, TextMeasure height = {})
    {
        measure_ = std::move(m);
        heightMeasure_ = std::move(height);
    }
    double TextWidthOf(const QString& text, const quillon::clsRptField& item) const;
    double TextHeightOf(const QString& text, const quillon::clsRptField& item) const;

    const PainterModel& model() const { return *model_; }
    bool Changed() const { return model_ && model_->changed(); }
    double canvasWidth() const { return model_ ? model_->canvasWidth() : 0; }
    double canvasHeight() const { return model_ ? model_->canvasHeight() : 0; }

    // The scroll ranges for bars of these lengths (twips): beyond the canvas
    // by kScrollBeyond, none when it fits.
    void ScrollRanges(double barWidth, double barHeight);
    // The ruler cursors (the pointer's last canvas place); new items go there.
    void MarkRulers(double x, double y);
    double markX() const { return markX_; }
    double markY() const { return markY_; }
    // The field-list panel's size in twips, kept within its limits.
    void PanelResize(double width, double height);
    double panelWidth() const { return panelW_; }
    double panelHeight() const { return panelH_; }
    // The shown caption of an item's label ("X" for a field); empty for a line or box.
    QString LabelCaption(const PainterKey& key) const;

    // The canvas mouse (its presses, drags, band and handles) and the field
    // list's: a release picks the node's item, a double-click opens its dialog.
    PainterGesture& gesture() const { return *gesture_; }
    void trvField_MouseUp(int button);
    void trvField_DblClick();
    // Draws the selection's handles again; tmrBoundry does it once, 100 ms after it is started.
    void ShowSelection();
    QTimer* tmrBoundry = nullptr;

    // What the user does.
    void tlbPainter_ButtonClick(QAction* button);
    void tlbFormat_ButtonClick(QAction* button);
    // An entry of the Alignment or Spacing drop-down.
    void tlbFormat_ButtonMenuClick(QAction* entry);
    // The font boxes' text applied (a list entry clicked, or Enter).
    void cboFont_Apply();
    void cboFontSize_Apply();
    // A pick on the canvas or in the field list: these items alone selected.
    void Select(const std::vector<PainterKey>& keys);
    // The popup menu of an item's kind, its entries set for that item.
    QMenu* ItemMenu(const PainterKey& key);
    void ShowItemMenu(const PainterKey& key, const QPoint& globalPos);
    void SubMenuInsert_Click(int index);
    void SubMenuAlign_Click(int index);
    void SubMenuLineInsert_Click(int index);
    void SubMnuPictureInsert_Click(int index);
    void SubMnuShapeInsert_Click(int index);
    void SubMnuChartInsert_Click(int index);
    void cmdSubReport_Click();
    PainterCommands& commands() { return *commands_; }
    void cmdOk_Click();
    void cmdCancel_Click();

    QToolBar* tlbPainter = nullptr;
    QToolBar* tlbFormat = nullptr;
    QAction* tbrLine = nullptr;
    QAction* tbrShape = nullptr;
    QAction* tbrImage = nullptr;
    QAction* tbrText = nullptr;
    QAction* tbrField = nullptr;
    QAction* tbrChart = nullptr;
    QAction* tbrTable = nullptr;
    QAction* tbrExportSection = nullptr;
    QAction* tbrCopySection = nullptr;
    QAction* tbrGrid = nullptr;
    QAction* tbrMultiProperty = nullptr;
    QAction* tbrSectionProperty = nullptr;
    QAction* tbrFieldList = nullptr;
    QAction* tbrLetMeModify = nullptr;
    QAction* tbrBold = nullptr;
    QAction* tbrItalic = nullptr;
    QAction* tbrUnderline = nullptr;
    QAction* tbrCut = nullptr;
    QAction* tbrCopy = nullptr;
    QAction* tbrPaste = nullptr;
    QAction* tbrDelete = nullptr;
    QAction* tbrLeftJustify = nullptr;
    QAction* tbrCenterJustify = nullptr;
    QAction* tbrRightJustify = nullptr;
    QToolButton* tbrAlignment = nullptr;
    QToolButton* tbrSpacing = nullptr;
    QComboBox* cboFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QFrame* fraTop = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSubReport = nullptr;
    QLabel* lblPosition = nullptr;
    SectionPaintRuler* picTop = nullptr;
    SectionPaintRuler* picSide = nullptr;
    QGraphicsView* fraRegion = nullptr;
    QScrollBar* hsbPainter = nullptr;
    QScrollBar* vsbPainter = nullptr;
    QFrame* picFieldList = nullptr;
    QLabel* lblFldCaption = nullptr;
    QTreeWidget* trvField = nullptr;
    // The items' popup menus (never on a menu bar) and their entries' menus.
    QMenu* MenuInsert = nullptr;
    QMenu* SubMenuAlign = nullptr;
    QMenu* MenuLineInsert = nullptr;
    QMenu* mnuPictureInsert = nullptr;
    QMenu* MnuShapeInsert = nullptr;
    QMenu* mnuChartInsert = nullptr;
    QGraphicsScene* scene() const { return scene_; }
    // A field-list node by its key ("ndLines", "2L"); nullptr when none.
    QTreeWidgetItem* Node(const QString& key) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The painter's keys, seen before the focused control's (but for the
    // font-size box's, which takes what is typed).
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // Cancel, Escape and the close box: asks first when the section is changed.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class SectionPaintCanvas;
    friend class SectionPaintMouse;
    // The mouse on a freshly loaded model; the handles, band and line ends drawn over the items.
    void startMouse();
    void drawMarks();
    void DrawSection();
    void BuildFieldList();
    void arrange();
    void scrolled();
    void placePanel();
    bool confirmLeaving();
    // A key of the painter's table: true when it was one (and is taken).
    bool painterKey(QKeyEvent* e);
    bool painterKeyUp(QKeyEvent* e);
    void watchKeys(QWidget* w);
    void buildFormatToolbar();
    void buildTopFrame();
    void buildItemMenus();
    void showSubReportButton();
    // The right button on the canvas: the menu of the item under the pointer.

    // What the shared commands ask of this window.
    PainterModel* commandModel() override { return model_.get(); }
    const PainterContext& commandContext() const override { return context_; }
    QWidget* commandParent() override { return this; }
    bool modifyOn() const override;
    PainterMeasure measure() const override;
    QPointF newItemPlace() const override { return {markX_, markY_}; }
    double printableWidth() const override { return scaleWidth_ > 0 ? scaleWidth_ : canvasWidth(); }
    void itemsChanged() override;
    void canvasResized() override;
    void formatApplied() override;
    void definitionChanged() override { bDefChanged_ = true; }

    std::shared_ptr<quillon::clsRptMain> main_;
    std::unique_ptr<PainterModel> model_;
    QGraphicsScene* scene_ = nullptr;
    TextMeasure measure_;
    TextMeasure heightMeasure_;
    std::uint8_t nAddorEdit_ = Edit;
    std::int16_t nRptID_ = 0;
    std::int32_t nRptSubID_ = 0;
    std::int16_t nRptUserID_ = 0;
    std::int16_t nPaperSizeCode_ = 0;
    quillon::clsRptReport* oRptReport_ = nullptr;
    quillon::clsRptIPrint* oRptIPrint_ = nullptr;
    QString caption_;
    bool bLandScape_ = false;
    bool bDefChanged_ = false;
    int nResult_ = 2;
    bool closing_ = false;
    double scaleWidth_ = 0;  // the printable width's marker
    double markX_ = 50, markY_ = 0;
    double panelLeft_ = 8010, panelTop_ = 780, panelW_ = 3165, panelH_ = 3840;
    QPointF panelGrab_;
    std::unique_ptr<SectionPaintMouse> mouse_;
    std::unique_ptr<PainterGesture> gesture_;
    bool bInDblClick_ = false;
    PainterContext context_;
    std::unique_ptr<PainterCommands> commands_;
    QActionGroup* justify_ = nullptr;
    std::optional<PainterKey> menuKey_;  // the item the open menu is for
    QMenu* SubMenuInsert_ = nullptr;
};

}  // namespace kd::designer
