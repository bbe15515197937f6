/*
 * Draws a stored report's layout in a scrollable, zoomable dialog, and offers a list of stored
 * layouts to open it from. Choosing a list row passes a packed key to previewStoredDefinition,
 * which reads the report and hands it to PopUp. Load then keeps a pointer to that report, redraw
 * turns it into drawing_, and the frame widget paints drawing_. The scroll bars change frame_, a
 * rectangle in twips, and placeFrame converts it to pixels for the widgets.
 */
#include <designer/layout_preview.h>

#include <designer/designer.h>

#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>

#include <designer/units.h>
#include <shell/forms.h>
#include <ui/browseview.h>
#include <ui/fitform.h>
#include <widgets/messages.h>

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QAbstractItemView>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

namespace kd::designer {

namespace {

int layoutPreviewPx(double twips) { return static_cast<int>(std::lround(twips / kLayoutTwipsPerPixel)); }

constexpr int kLayoutPreviewHsbMin = 30;
constexpr int kLayoutPreviewVsbMin = 480;
constexpr const char* kLayoutPreviewTitle = "Report Preview";

}  // namespace

// The frame the drawing lies on: the section captions and the items.
class LayoutPreviewFrame : public QWidget {
public:
    // The form is both the parent and the source of the drawing, so form_ stays valid as long as
    // this child widget exists.
    LayoutPreviewFrame(frmRptPaintPreview* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        beginLayoutCaptions(p, *this, true);
        p.setPen(palette().color(QPalette::WindowText));
        // TextDontClip lets a caption that outgrows its 12000 by 200 rectangle still be drawn in
        // full.
        for (const LayoutBand& b : form_->drawing_.bands)  // lblCaption
            p.drawText(QRectF(frmRptPaintPreview::kCaptionLeft, b.captionTop, 12000, 200),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, b.caption);
        paintLayoutItems(p, form_->drawing_);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        form_->mnuPreview->popup(e->globalPos());
    }
    bool event(QEvent* e) override
    {
        return showLayoutToolTip(this, e, form_->drawing_) || QWidget::event(e);
    }

private:
    frmRptPaintPreview* form_;
};

LayoutStyle frmRptPaintPreview::previewStyle()
{
    LayoutStyle s;
    s.printOrder = false;
    s.firstTop = 200;
    s.bandGap = 100;
    s.captionOffset = -200;
    s.itemLeft = 0;
    s.drawCharts = true;
    s.drawSubReports = false;
    s.lineWidthFromFontSize = true;
    s.width = kFrameWidth;
    s.heightBelow = 1000;
    s.heightFromBandEnd = false;
    return s;
}

// The index is the entry's position in the menu built by the constructor; anything but 0 to 2
// means full size.
double frmRptPaintPreview::zoomFactor(int index)
{
    switch (index) {
    case 0: return 0.8;
    case 1: return 0.6;
    case 2: return 0.4;
    default: return 1.0;
    }
}

// Turns a scroll value into a frame position: the bar's lowest value is itself the resting place,
// and beyond it the frame moves up or left. With a minimum of 30, value 30 gives 30 and value 230
// gives -200.
int frmRptPaintPreview::framePlace(int minimum, int value) { return value == minimum ? minimum : minimum - value; }

frmRptPaintPreview::frmRptPaintPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptPaintPreview");
    setWindowTitle(kLayoutPreviewTitle);
    fraPreview = new LayoutPreviewFrame(this, this);
    fraPreview->setObjectName("fraPreview");
    hsbPainter = new QScrollBar(Qt::Horizontal, this);
    hsbPainter->setObjectName("hsbPainter");
    // Minimum and maximum are equal, so the bar cannot move until Load raises the maximum.
    hsbPainter->setRange(kLayoutPreviewHsbMin, kLayoutPreviewHsbMin);
    vsbPainter = new QScrollBar(Qt::Vertical, this);
    vsbPainter->setObjectName("vsbPainter");
    vsbPainter->setRange(kLayoutPreviewVsbMin, kLayoutPreviewVsbMin);
    for (QScrollBar* b : {hsbPainter, vsbPainter}) {
        b->setSingleStep(200);
        b->setPageStep(400);
        b->setEnabled(false);
    }
    mnuPreview = new QMenu("&Preview", this);
    mnuPreview->setObjectName("mnuPreview");
    const char* steps[] = {"75%", "50%", "25%", "100%"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = mnuPreview->addAction(steps[i]);
        a->setObjectName(QString("mnuPreviewPer%1").arg(i));
        // i is captured by value because the loop variable is gone by the time an entry is chosen.
        connect(a, &QAction::triggered, this, [this, i] { ZoomStep(i); });
    }
    connect(hsbPainter, &QScrollBar::valueChanged, this, [this](int v) {
        frame_.moveLeft(framePlace(hsbPainter->minimum(), v));
        placeFrame();
    });
    connect(vsbPainter, &QScrollBar::valueChanged, this, [this](int v) {
        frame_.moveTop(framePlace(vsbPainter->minimum(), v));
        placeFrame();
    });
    frame_ = QRect(30, 100, static_cast<int>(kFrameWidth), 1200);
    resize(layoutPreviewPx(12000), layoutPreviewPx(7000));
}

frmRptPaintPreview::~frmRptPaintPreview() = default;

// The report is kept by address, not copied, because each later zoom draws from it again. It must
// outlive the use of this dialog.
void frmRptPaintPreview::Load(const quillon::clsRptReport& report)
{
    report_ = &report;
    hsbPainter->setEnabled(true);
    vsbPainter->setEnabled(true);
    zoom_ = 1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The drawing must exist before the lines below, which take the frame's height and the scroll
    // range from it.
    redraw();
    QGuiApplication::restoreOverrideCursor();
    // the first caption puts the frame at 100; the last band's origin sets its height
    const double lastOrigin = drawing_.bands.empty() ? 200 : drawing_.bands.back().top;
    frame_ = QRect(30, drawing_.bands.empty() ? frame_.top() : 100, static_cast<int>(kFrameWidth),
                   static_cast<int>(drawing_.height));
    // The vertical range grows with the last band's origin: an origin of 10000 gives 0.2 * 10000 +
    // 3000 = 5000. The lower bound keeps the maximum from falling under the bar's minimum.
    vsbPainter->setMaximum(std::max(kLayoutPreviewVsbMin, roundTwips(0.2 * lastOrigin + 3000)));
    hsbPainter->setMaximum(8000);
    placeFrame();
}

// Does nothing until Load has set a report. It renews drawing_ and asks for a repaint but leaves
// frame_ alone.
void frmRptPaintPreview::redraw()
{
    if (!report_) return;
    LayoutStyle s = previewStyle();
    s.zoom = zoom_;
    drawing_ = drawLayout(*report_, s);
    fraPreview->update();
}

void frmRptPaintPreview::ZoomStep(int index)
{
    // each step is worked out from the model: zooms never add up
    zoom_ = zoomFactor(index);
    redraw();
}

QRect frmRptPaintPreview::frameTwips() const { return frame_; }

// Lays out the bars and the frame from the dialog's size and frame_. It has to run after each
// change to either, which is why Load, the scroll handlers and resizeEvent all end with it.
void frmRptPaintPreview::placeFrame()
{
    const int sbw = vsbPainter->sizeHint().width();
    const int sbh = hsbPainter->sizeHint().height();
    vsbPainter->setGeometry(width() - sbw, 0, sbw, std::min(height() - sbh, layoutPreviewPx(6100)));
    hsbPainter->setGeometry(0, height() - sbh, width() - sbw, sbh);
    fraPreview->setGeometry(layoutPreviewPx(frame_.left()), layoutPreviewPx(frame_.top()),
                            layoutPreviewPx(frame_.width()), layoutPreviewPx(frame_.height()));
    // The frame and the bars are siblings and the frame can be larger than the dialog, so it is
    // put at the bottom to keep the bars visible and clickable.
    fraPreview->lower();
}

void frmRptPaintPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placeFrame();
}

// Accepting, rejecting and closing a QDialog all arrive here, so this is the one place to announce
// the end. over_ keeps ProcessOver from being emitted twice.
void frmRptPaintPreview::done(int r)
{
    if (!over_) {
        over_ = true;
        emit ProcessOver(2, false);
    }
    QDialog::done(r);
}

// Modal entry point. The first four arguments are unused and the outcome is the same however the
// dialog is closed. Because exec blocks, the caller's report stays alive for the pointer that Load
// keeps.
DesignerOutcome frmRptPaintPreview::PopUp(std::uint8_t, std::int16_t, std::int32_t, std::int16_t,
                                          const quillon::clsRptReport& voRptReport, QWidget* parent)
{
    frmRptPaintPreview form(parent);
    form.Load(voRptReport);
    ui::FitFormAtLoad(&form);
    form.exec();
    return DesignerOutcome{2, false};
}

bool previewStoredDefinition(const std::shared_ptr<quillon::clsRptMain>& main, std::int16_t nRptID,
                             std::int32_t nRptSubID, std::int16_t nRptUserID, QWidget* parent)
{
    quillon::RptReportPtr report;
    try {
        // report is empty here and is passed in to be set; it is dereferenced after the try block,
        // once Store has returned without throwing.
        std::shared_ptr<quillon::clsRptPaint> store = main->RptPaintOpen(report);
        store->Store(2, nRptID, nRptSubID, nRptUserID);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The report layout could not be read: ") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, kLayoutPreviewTitle);
        return false;
    }
    // Opened outside the try block, so an exception from the dialog is not reported as a layout
    // that could not be read. The result is true once the preview has been shown.
    frmRptPaintPreview::PopUp(2, nRptID, nRptSubID, nRptUserID, *report, parent);
    return true;
}

QWidget* openLayoutPreviewList(QWidget* parent)
{
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main) {
        widgets::MsgBox("Open an agency first: the preview shows the report layouts of the open agency.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Information, kLayoutPreviewTitle);
        return nullptr;
    }
    ui::BrowseDesc d;
    d.caption = kLayoutPreviewTitle;
    // RptKey packs the three ids of a row into one text, since the list hands back a single key
    // column: ids 12, 3 and 1 become "12:3:1".
    d.query.sql =
        "SELECT Rpt_Name, Rpt_Short, Rpt_UserID, "
        "CAST(Rpt_ID AS TEXT) || ':' || CAST(Rpt_SubId AS TEXT) || ':' || CAST(Rpt_UserID AS TEXT) AS RptKey "
        "FROM Reports";
    // As wide as the fields hold (60 and 20 characters).
    d.query.columns = {{"Rpt_Name", "Report Name", dao::ColumnKind::Text, "", 60},
                       {"Rpt_Short", "Short Name", dao::ColumnKind::Text, "", 20},
                       {"Rpt_UserID", "User No.", dao::ColumnKind::Integer, "", 8}};
    d.query.defaultOrder = "Rpt_Name, Rpt_UserID";
    d.database = &main->oReportDb();
    d.keyColumn = "RptKey";
    d.totalsLine = false;
    d.emptyMessage = "The report file holds no report layout.";
    // the preview opens over the list
    auto list = std::make_shared<QPointer<QWidget>>();
    // Capturing main keeps the report object alive for as long as the handler exists.
    d.zoom = [main, list](const dao::Variant& key) {
        // Undoes the packing done in the query: "12:3:1" reads as 12, a separator, 3, a separator,
        // 1. A key that does not yield all five parts opens nothing.
        std::istringstream in(key.toString());
        long id = 0, sub = 0, user = 0;
        char c1 = 0, c2 = 0;
        if (!(in >> id >> c1 >> sub >> c2 >> user)) return;
        previewStoredDefinition(main, static_cast<std::int16_t>(id), static_cast<std::int32_t>(sub),
                                static_cast<std::int16_t>(user), list->data());
    };
    auto* w = new ui::BrowseWindow(std::move(d), parent);
    *list = w;
    w->setObjectName("frmRptPaintPreviewList");
    w->cmdZoom()->setText("&Preview");
    // Short names are capitals, wider than the characters a width counts:
    // the names are widened to the longest listed at every reading.
    QPointer<ui::BrowseGrid> grid = w->grid();
    // Columns 0 and 1 are the two names. They are only ever widened, so a width the user has
    // enlarged is kept.
    auto widen = [grid] {
        if (!grid) return;
        for (int c : {0, 1}) {
            // The cast is needed because QTableView makes sizeHintForColumn protected while
            // QAbstractItemView has it public; the call is virtual, so the grid's own version
            // still runs.
            const int need = static_cast<const QAbstractItemView*>(grid.data())->sizeHintForColumn(c);
            if (grid->columnWidth(c) < need) grid->setColumnWidth(c, need);
        }
    };
    QObject::connect(w->grid()->model(), &QAbstractItemModel::modelReset, w, widen);
    // Covers rows read before the connection above was made.
    widen();
    return w;
}

}  // namespace kd::designer
