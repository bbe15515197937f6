#pragma once
// The report painter: every section of a definition in memory as a band in
// print order on one scrolling page, each band its section button, canvas
// and side ruler, under one top ruler; one band current. It edits a working
// copy (the report layout model); Save stores the bands into that copy, and
// closing asks whether to keep the changes, which then go back to the
// caller's definition for the caller to store. Nothing here writes a database.

#include <designer/designer.h>
#include <designer/painter_commands.h>
#include <designer/painter_gesture.h>
#include <designer/report_layout.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsView;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {
class clsRptIPrint;
class clsRptMain;
class clsRptReport;
}  // namespace quillon

namespace kd::designer {

class SectionPaintCanvas;
class SectionPaintRuler;
struct ReportPaintBand;

class frmRptPaintReport : public QDialog, private PainterCommandView {
public:
    enum Mode : std::uint8_t { NewDefinition = 1, Edit = 2, ViewOnly = 4 };
    static constexpr double kButtonHeight = 300;  // a band's section button, twips
    static constexpr double kCanvasTop = 285;     // the canvas below it
    static constexpr double kCanvasLeft = 30;
    static constexpr double kMinWindow = 2500;    // the smallest window, twips either way
    static constexpr double kScrollBeyond = 500;

    explicit frmRptPaintReport(QWidget* parent = nullptr);
    ~frmRptPaintReport() override;

    // Opens modally on a working copy of `voReport`; when the user keeps
    // the changes (and not in view mode) the copy goes back into it.
    static DesignerOutcome PopUp(std::uint8_t vnAddorEdit, quillon::clsRptReport& voReport, std::int16_t vnRptID,
                                 std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                                 quillon::clsRptIPrint* ioRptIPrint, const QString& vReportName, bool vbLandScape,
                                 bool vbDraftType, QWidget* parent = nullptr);

    // What opening does, without showing the window: false (said) when no
    // report engine is open.
    bool Load(std::shared_ptr<quillon::clsRptMain> main, std::uint8_t vnAddorEdit,
              const quillon::clsRptReport& report, std::int16_t vnRptID, std::int32_t vnRptSubID,
              std::int16_t vnRptUserID, quillon::clsRptIPrint* ioRptIPrint, const QString& vReportName,
              bool vbLandScape, bool vbDraftType);
    DesignerOutcome Outcome() const { return {nResult_, bDefChanged_}; }
    // The working copy into the caller's definition, when it is to be kept.
    void CopyBack(quillon::clsRptReport& target) const;

    // Text measure in an item's font, in twips; tests put a fixed one in before Load.
    using TextMeasure = std::function<double(const quillon::clsRptField& item, const QString& text)>;
    void setTextMeasure(TextMeasure m) { measure_ = std::move(m); }
    double TextWidthOf(const QString& text, const quillon::clsRptField& item) const;
    double TextHeightOf(const QString& text, const quillon::clsRptField& item) const;

    const ReportLayout& layout() const { return *layout_; }
    ReportLayout& layout() { return *layout_; }
    // Unsaved edits in any band.
    bool Changed() const { return layout_ && layout_->changed(); }
    bool modifyOn() const override;
    int bandCount() const { return layout_ ? layout_->bandCount() : 0; }

    // A band's button: makes it current, its selection empty, its field list shown.
    void SelectSection(std::int16_t secId);
    // The pointer's last place on the current band; new items go there.
    void MarkRulers(double x, double y);
    // The field-list panel's corner on the rulers: the top ruler and every
    // band's side ruler mark where it lies over them.
    void MarkPanelOnRulers();
    // Where a ruler's cursor stands, in twips: the top ruler's (band -1) or a band's side ruler's.
    double rulerCursor(int band) const;
    double markX() const { return markX_; }
    double markY() const { return markY_; }
    // The scroll ranges for a page area of this size (twips).
    void ScrollRanges(double areaWidth, double areaHeight);
    // A label's shown caption; empty for a line or box.
    QString LabelCaption(int band, const PainterKey& key) const;
    // The pointer's place on a band's canvas, in twips, as the canvas shows it.
    QPoint canvasPoint(int band, const QPointF& twips) const;

    void tlbPainter_ButtonClick(QAction* button);
    void tlbFormat_ButtonClick(QAction* button);
    // A button released over a field-list node (its item picked as a press
    // on it would, a right button its menu) or a node double-clicked (its
    // dialog; a sub-report's own definition).
    void FieldNodeClick(QTreeWidgetItem* node, bool twice, int button = gesture::Left);
    // The context menu of an item, its entries set for that item.
    QMenu* ItemMenu(PainterMenu menu, const PainterKey& key);
    void ShowItemMenu(PainterMenu menu, const PainterKey& key, const QPoint& globalPos);
    QMenu* MenuInsert = nullptr;
    QMenu* SubMenuAlign = nullptr;
    QMenu* MenuLineInsert = nullptr;
    QMenu* mnuPictureInsert = nullptr;
    QMenu* MnuShapeInsert = nullptr;
    QMenu* mnuChartInsert = nullptr;
    void Save();
    PainterCommands& commands() { return *commands_; }

    QToolBar* tlbFormat = nullptr;
    QToolBar* tlbPainter = nullptr;
    QComboBox* cboFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QCheckBox* chkDraftType = nullptr;
    QAction* tbrBold = nullptr;
    QAction* tbrItalic = nullptr;
    QAction* tbrUnderline = nullptr;
    QAction* tbrLeftJustify = nullptr;
    QAction* tbrCenterJustify = nullptr;
    QAction* tbrRightJustify = nullptr;
    QAction* tbrCut = nullptr;
    QAction* tbrCopy = nullptr;
    QAction* tbrPaste = nullptr;
    QAction* tbrDelete = nullptr;
    QAction* tbrLine = nullptr;
    QAction* tbrShape = nullptr;
    QAction* tbrImage = nullptr;
    QAction* tbrText = nullptr;
    QAction* tbrField = nullptr;
    QAction* tbrChart = nullptr;
    QAction* tbrSubreport = nullptr;
    QAction* tbrTable = nullptr;
    QAction* tbrSave = nullptr;
    QAction* tbrExportSection = nullptr;
    QAction* tbrCopySection = nullptr;
    QAction* tbrGrid = nullptr;
    QAction* tbrMultiProperty = nullptr;
    QAction* tbrSectionProperty = nullptr;
    QAction* tbrFieldList = nullptr;
    QAction* tbrLetMeModify = nullptr;
    SectionPaintRuler* picHScale = nullptr;
    QWidget* picVScaleMain = nullptr;
    QWidget* picVScaleCont = nullptr;
    QWidget* picMain = nullptr;
    QWidget* picCont = nullptr;
    QScrollBar* hsbScroll = nullptr;
    QScrollBar* vsbScroll = nullptr;
    QStatusBar* sbrForm = nullptr;
    QLabel* sbrPosition = nullptr;
    QFrame* picFieldList = nullptr;
    QLabel* lblFldCaption = nullptr;
    QTreeWidget* trvField = nullptr;
    // The bands' controls, band i at index i.
    std::vector<QPushButton*> cmdSection;
    std::vector<QGraphicsView*> picSection;
    std::vector<SectionPaintRuler*> picVScaleArr;
    // A field-list node by its key ("ndLines", "12T"); nullptr when none.
    QTreeWidgetItem* Node(const QString& key) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The painter's keys, seen before the focused control's (but for the
    // font-size box's); true when one was taken.
    bool painterKey(QKeyEvent* e);
    // Every way of closing asks first when a band has unsaved edits.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend struct ReportPaintBand;
    // The shared commands' view: they act on the current band.
    PainterModel* commandModel() override { return layout_ ? layout_->currentModel() : nullptr; }
    const PainterContext& commandContext() const override { return context_; }
    QWidget* commandParent() override { return this; }
    PainterMeasure measure() const override;
    QPointF newItemPlace() const override;
    bool labelsAtCursors() const override { return true; }
    double printableWidth() const override { return layout_ ? layout_->printableWidth() : 0; }
    void itemsChanged() override;
    void canvasResized() override { itemsChanged(); }
    void BuildSectionBands();
    void DrawBand(int band);
    void BuildFieldList();
    void watchKeys(QWidget* w);
    void treeRelease(int button);
    void treeDoubleClick();
    void arrange();
    void stack();
    void scrolled();
    void placePanel();
    bool QueryUnload();
    int bandOfWidget(const QObject* w) const;
    std::optional<PainterKey> NodeItem(const QTreeWidgetItem* node) const;
    void buildMenus();
    void buildFormatToolbar();
    void buildBandArea();
    void buildFieldPanel();
    std::optional<PainterKey> menuKey_;  // the item the open menu is for
    void moveSelection(double offset, int axis);

    std::shared_ptr<quillon::clsRptMain> main_;
    std::unique_ptr<ReportLayout> layout_;
    std::vector<std::unique_ptr<ReportPaintBand>> bands_;
    TextMeasure measure_;
    std::uint8_t nAddorEdit_ = Edit;
    std::int16_t nRptID_ = 0;
    std::int32_t nRptSubID_ = 0;
    std::int16_t nRptUserID_ = 0;
    quillon::clsRptIPrint* oRptIPrint_ = nullptr;
    QString sReportName_;
    bool bLandScape_ = false;
    bool bDraftType_ = false;
    bool bDefChanged_ = false;
    int nResult_ = 0;
    bool closing_ = false;
    bool bInDblClick_ = false;
    // a tree event under way: the list is rebuilt once it is over
    bool inTree_ = false;
    bool listDue_ = false;
    double markX_ = 0, markY_ = 0;
    double panelLeft_ = 8160, panelTop_ = 795, panelW_ = 3165, panelH_ = 3840;
    QPointF panelGrab_;
    PainterContext context_;
    std::unique_ptr<PainterCommands> commands_;
};

}  // namespace kd::designer
