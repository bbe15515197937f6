#pragma once
// The layout preview of a report definition held in the engine's model: its
// sections one below the other under their names, their lines, texts and
// data items at their places in their fonts and colours, one twip to one
// twip, at four zoom steps. Read-only: it always tells its opener that
// nothing changed.

#include <designer/layout_draw.h>

#include <QDialog>

#include <cstdint>
#include <memory>

class QMenu;
class QScrollBar;

namespace quillon {
class clsRptMain;
class clsRptReport;
}  // namespace quillon

namespace kd::designer {

struct DesignerOutcome;
class LayoutPreviewFrame;

class frmRptPaintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmRptPaintPreview(QWidget* parent = nullptr);
    ~frmRptPaintPreview() override;

    // Draws the report and shows the window modally; returns once it has
    // closed, always with action 2 and nothing changed.
    static DesignerOutcome PopUp(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                                 std::int16_t vnRptUserID, const quillon::clsRptReport& voRptReport,
                                 QWidget* parent = nullptr);
    // What opening does, without showing the window.
    void Load(const quillon::clsRptReport& report);
    // A pick in the zoom menu: 0 "75%", 1 "50%", 2 "25%", 3 "100%".
    void ZoomStep(int index);
    // The factor of each menu entry (0.8, 0.6, 0.4, 1: larger than their names say).
    static double zoomFactor(int index);
    double zoom() const { return zoom_; }

    static LayoutStyle previewStyle();
    static constexpr double kCaptionLeft = 2940;
    static constexpr double kFrameWidth = 20000;
    // Where a scroll bar puts the frame (twips): its minimum at the start,
    // else minimum less value.
    static int framePlace(int minimum, int value);

    const LayoutDrawing& drawing() const { return drawing_; }
    // The frame's place and size in twips.
    QRect frameTwips() const;

    QWidget* fraPreview = nullptr;
    QScrollBar* hsbPainter = nullptr;
    QScrollBar* vsbPainter = nullptr;
    QMenu* mnuPreview = nullptr;

signals:
    void ProcessOver(int nAction, bool bModified);

public slots:
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class LayoutPreviewFrame;
    void redraw();
    void placeFrame();

    const quillon::clsRptReport* report_ = nullptr;
    LayoutDrawing drawing_;
    double zoom_ = 1;
    QRect frame_;  // twips
    bool over_ = false;
};

// Opens the preview on a stored definition of the open agency's report file.
// False (after a message) when it cannot be read.
bool previewStoredDefinition(const std::shared_ptr<quillon::clsRptMain>& main, std::int16_t nRptID,
                             std::int32_t nRptSubID, std::int16_t nRptUserID, QWidget* parent = nullptr);
// The list of the open agency's stored definitions the preview is opened
// from (nullptr, after a message, when no agency is open).
QWidget* openLayoutPreviewList(QWidget* parent = nullptr);

}  // namespace kd::designer
