#pragma once
// The drawing of a report layout without data, shared by the layout drawing
// (frmRptDraw) and the layout preview (frmRptPaintPreview): which bands come
// in which order, where each item goes, and the painting of it. The two
// windows differ only in the style they pass.
//
// Everything is in twips; the windows show one twip as one twip of the
// screen (15 twips a pixel).

#include <designer/layout_geometry.h>

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QPainter;
class QScrollBar;

namespace quillon {
class clsRptIPrint;
class clsRptReport;
}

namespace kd::designer {

inline constexpr double kLayoutTwipsPerPixel = 15.0;

// One band: a section of the report, where its items are placed from.
struct LayoutBand {
    std::int16_t nSecID = 0;
    double top = 0;     // the band origin
    double height = 0;  // the section's length
    double captionTop = 0;
    QString caption;  // short caption (print order) or the section's name
    QString toolTip;  // long caption; empty in collection order
};

struct LayoutDrawing {
    std::vector<LayoutBand> bands;
    std::vector<LayoutItem> items;
    double width = 0;   // the surface's size
    double height = 0;
};

struct LayoutStyle {
    // Print order: report header, continuous page header, page header, the
    // group levels around the details, page footer, report footer, with
    // short captions. Otherwise the sections as the collection holds them,
    // captioned by their names.
    bool printOrder = true;
    double firstTop = 200;    // the first band's origin
    double bandGap = 200;     // between one band's end and the next one's origin
    double captionOffset = 0; // a caption's top from its band's origin
    double itemLeft = 0;      // added to every item's x
    bool drawCharts = false;
    bool drawSubReports = true;     // as a row of "X" with the tool tip "Sub-Report"
    bool lineWidthFromFontSize = false;  // a line item keeps its width in its font size
    double width = 0;
    // The surface ends this far below the last band's end, or (not
    // heightFromBandEnd) below the last band's origin.
    double heightBelow = 600;
    bool heightFromBandEnd = true;
    // Zoom: x, widths and heights scaled by it; away from 1 every label's
    // font is 10 x the factor and every line 2 wide. Tops stay.
    double zoom = 1;
    // The width of one "X" in a font, in twips (null: measured).
    std::function<double(const QFont& font)> xWidth;
};

// Where everything of the report goes. Reads the report only.
LayoutDrawing drawLayout(const quillon::clsRptReport& report, const LayoutStyle& style);

// Paints the items, or the band rectangles from `left`, `width` wide, on a
// painter that draws in twips.
void paintLayoutItems(QPainter& p, const LayoutDrawing& d);
void paintLayoutBands(QPainter& p, const LayoutDrawing& d, double left, double width);
// An inch ruler in twips along the top (`top`) or the side of a painter
// already scaled to twips: its ticks to `length`, `depth` deep, numbered in
// `font` at 140 twips, with a line at the pointer's place `cursor` (none when < 0).
void paintLayoutRuler(QPainter& p, bool top, double length, double depth, QFont font, const QColor& fore,
                      double cursor);

// Sets a surface's painter to draw in twips, in the 8-point caption font.
void beginLayoutCaptions(QPainter& p, const QWidget& surface, bool bold);

// The tool tip of the item under a point of the surface (the last drawn
// first); empty when none has one.
QString layoutToolTipAt(const LayoutDrawing& d, const QPointF& twips);
// A surface's tool-tip event (its points kLayoutTwipsPerPixel twips apart):
// shows that tip, or hides the one shown over no item. False for any other event.
bool showLayoutToolTip(QWidget* surface, QEvent* e, const LayoutDrawing& d);

class LayoutDrawSurface;
class LayoutDrawCaptions;
class LayoutDrawRuler;

// The drawing of the layout of a report in memory: its bands in print order
// with short captions in a column at the left, rulers in inches, a grid
// every tenth of an inch and guide lines that follow the pointer. Changes
// nothing.
class frmRptDraw : public QDialog {
    Q_OBJECT
public:
    explicit frmRptDraw(QWidget* parent = nullptr);
    ~frmRptDraw() override;

    // Draws the report and shows the window modally; returns once it is closed.
    static void PopUp(std::uint8_t vnAddorEdit, const quillon::clsRptReport& voReport, std::int16_t vnRptID,
                      std::int32_t vnRptSubID, std::int16_t vnRptUserID, quillon::clsRptIPrint* ioRptIPrint,
                      const QString& vReportName, QWidget* parent = nullptr);
    // What opening does, without showing the window.
    void Load(const quillon::clsRptReport& report, const QString& reportName);

    static LayoutStyle drawStyle();
    static constexpr double kCaptionColumn = 1200;  // twips
    static constexpr double kSurfaceWidth = 21600;  // 15 inches
    static constexpr double kBandLeft = 30;
    static constexpr double kBandWidth = 18000;

    const LayoutDrawing& drawing() const { return drawing_; }
    // The pointer at a point of the layout (twips): guide lines, ruler
    // markers and the caption follow it.
    void PointerAt(const QPointF& twips);
    const QPointF& pointer() const { return pointer_; }
    bool guideLinesShown() const { return guides_; }

    QWidget* picViewContainer = nullptr;
    QWidget* picSectionOutLine = nullptr;
    QWidget* PicBack = nullptr;
    QWidget* picTopBack = nullptr;
    QWidget* picTop = nullptr;
    QWidget* picSideBack = nullptr;
    QWidget* picSide = nullptr;
    QScrollBar* vsbPainter = nullptr;
    QScrollBar* hsbPainter = nullptr;
    QCheckBox* chkLines = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class LayoutDrawSurface;
    friend class LayoutDrawCaptions;
    friend class LayoutDrawRuler;
    void placeScrolled();
    void arrange();

    LayoutDrawing drawing_;
    QString name_;
    QPointF pointer_;
    bool pointerKnown_ = false;
    bool guides_ = false;
};

}  // namespace kd::designer
