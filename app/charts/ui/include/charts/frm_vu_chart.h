#pragma once
// The chart viewer: one chart of a set drawn with its data, and its editing
// window. Shown, it edits a working copy of the chart (rename, type, range
// of data points, element moves, the property sheet) and saves it with OK;
// the stored chart is written only by the save's one transaction.

#ifndef Q_MOC_RUN
#include <charts/chart_data.h>
#include <charts/definition.h>
#include <charts/vocabulary.h>
#include <charts/working_copy.h>

#include <dao/dao.h>
#endif

#include <QDialog>

#include <optional>
#include <utility>

class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPointF;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace kd::widgets {
class IntBox;
}

namespace kd::charts {

class frmChrtProp;

class frmVuChart : public QDialog {
    Q_OBJECT
public:
    explicit frmVuChart(QWidget* parent = nullptr);
    ~frmVuChart() override;

    // Binds the viewer to a chart of `db` and loads it. A key that is not
    // there is said ("Chart Engine") and the viewer counts as not
    // initialised (false).
    bool Init(dao::Database db, const ChartKey& key);
    // Opens the viewer for editing, fitted to height/width = ratio when
    // above 0. Modal: returns when it has closed.
    bool ShowForm(bool modal, double hgtUponWdth = -1);
    // The data the chart shows (all of it; a range is a view of it).
    bool ApplyData(const ChartData& data);
    // Another chart of the set; false (and not initialised) when missing.
    bool ChangeChrtID(const ChartKey& key);

    bool initialised() const { return initialised_; }
    const ChartKey& key() const { return key_; }
    ChartWorkingCopy& workingCopy() { return copy_; }
    bool chartModified() const { return copy_.modified(); }
    // Data shown now (a range, or all of it).
    const std::optional<ChartData>& shownData() const { return shown_; }
    int totalDataPoints() const { return data_ ? data_->dataPointCount() : 0; }

    // The chart redrawn from the working copy (after the sheet's Apply).
    void redraw();
    // The property sheet on an element (0: no element), a series number
    // beside element 15.
    void showProperties(int element, int seriesNo);
    frmChrtProp* propertySheet() const { return sheet_; }
    // The element the user picked on the chart, 0 for none.
    int selectedElement() const { return selected_; }
    void selectElement(int element) { selected_ = element; }
    // The user moved or resized an element on the chart: `rect` in twips of
    // the chart as drawn now, X from the left and Y upwards from the bottom
    // (left/top the minimum corner). Stored in the working copy as a Custom
    // place.
    void elementMoved(int element, const QRectF& rect);
    // Where an element (plot, title, footnote, legend) stands on the chart
    // now, in the same coordinates; nullopt when it is not drawn.
    std::optional<QRectF> elementRect(int element) const;
    // The colour the chart draws a series in now (stored form, red in the
    // low byte); nullopt when the series is not drawn.
    std::optional<std::uint32_t> seriesColour(int number) const;
    // A click on an element: the status bar says it and an open sheet turns
    // to it. A double click opens the sheet on it, unless one is open.
    void elementSelected(int element, int seriesNo = 0);
    void elementActivated(int element, int seriesNo = 0);
    // Ctrl+arrow moves, Shift+arrow resizes the selected plot, title,
    // footnote or legend by 25 twips.
    bool nudgeSelected(int key, Qt::KeyboardModifiers modifiers);
    QString statusText(int panel) const;
    // The size the chart is drawn at, twips.
    SizeTwips chartSize() const { return size_; }

    QLineEdit* txtChrtName() const { return txtChrtName_; }
    QPushButton* cmdSelChart() const { return cmdSelChart_; }
    QComboBox* cmbType() const { return cmbType_; }
    QLabel* lblTotRows() const { return lblTotRows_; }
    QGroupBox* fraVuRows() const { return fraVuRows_; }
    QRadioButton* optViewAllRows() const { return optAll_; }
    QRadioButton* optViewRowsSel() const { return optSel_; }
    widgets::IntBox* mhiRowsFrm() const { return from_; }
    widgets::IntBox* mhiRowsUpto() const { return upto_; }
    QPushButton* cmdApply() const { return cmdApply_; }
    QPushButton* cmdProperties() const { return cmdProperties_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QGraphicsView* chartView() const { return view_; }

signals:
    // The user switched to another chart of the set ("...").
    void ChngChrtID(std::int16_t subId, std::int16_t userId);

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool viewportEvent(QEvent* event);
    std::pair<int, int> elementAt(const QPointF& at) const;
    void viewportMouseMoved(const QMouseEvent* me);
    void viewportPressed(const QMouseEvent* me);
    void viewportReleased(const QMouseEvent* me);
    void createChartChoice();
    void createRangeFrame();
    void createChartView();
    void createButtonsAndStatus();
    void layOutControls();
    void connectControls();
    void installHints();
    bool load();
    void showLoaded();
    void typeChosen(int position);
    void nameLeft();
    void applyRange();
    void pickChart();
    bool save();
    // Asks whether to save a modified chart: true when the viewer may go on
    // (saved, or the edits given up), false to stay.
    bool offerSave(bool withCancel);
    void setRangeEnabled(bool on);
    void hint(const QString& first, const QString& second = {});
    // The dragged element's place after the mouse went `delta` pixels from
    // the press, kept inside the chart; twips. Empty when it did not move.
    QRectF draggedRect(QPointF delta) const;
    SizeTwips viewSize() const;
    // Clicks and double clicks on the drawn series select and activate
    // element 15 with the series' number.
    void watchSeriesClicks(QGraphicsScene& scene);

    dao::Database db_;
    ChartKey key_;
    bool initialised_ = false;
    bool shownForEdit_ = false;
    bool loading_ = false;
    ChartWorkingCopy copy_;
    std::optional<ChartData> data_;
    std::optional<ChartData> shown_;
    SizeTwips size_{9225, 6585};
    int selected_ = 0;
    // The plot or legend being dragged: its place at the press, twips, and
    // its own geometry then, pixels (it is shown there as the mouse goes).
    std::optional<QRectF> dragFrom_;
    QRectF dragArea_;
    // The series number of the selected series, and the element a double
    // click activates once the chart has said whether a series was hit.
    int selectedSeries_ = 0;
    std::optional<std::pair<int, int>> pendingActivation_;
    frmChrtProp* sheet_ = nullptr;

    QLineEdit* txtChrtName_;
    QPushButton* cmdSelChart_;
    QComboBox* cmbType_;
    QLabel* lblTotRowsCaption_;
    QLabel* lblTotRows_;
    QGroupBox* fraVuRows_;
    QRadioButton* optAll_;
    QRadioButton* optSel_;
    widgets::IntBox* from_;
    widgets::IntBox* upto_;
    QPushButton* cmdApply_;
    QGraphicsView* view_;
    QPushButton* cmdProperties_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QStatusBar* status_;
    QLabel* panel1_;
    QLabel* panel2_;
};

// The viewer for the painters' "Advanced Properties": opens the chart of
// `key` modally, fitted to the item's ratio, and gives the chart it ended on
// (the set's chart picked with "...", even after Cancel). nullopt when the
// chart could not be opened.
std::optional<ChartKey> showChartViewer(dao::Database db, const ChartKey& key, double hgtUponWdth,
                                        QWidget* parent = nullptr);

}  // namespace kd::charts
