/*
 * Shows one chart in a dialog where its name, type, visible data points and properties can be
 * changed, then saves it back to the database. Init loads the chart into a working copy and has to
 * succeed before ApplyData or ShowForm will do anything; the data may be applied before or after
 * the form is shown. Edits go into the working copy, and redraw builds a new scene from that copy,
 * the data points in view and the size of the view. The loading flag keeps filling the controls
 * from counting as an edit. Closing and switching charts both pass through offerSave, which can
 * stop them.
 */
#include <charts/frm_vu_chart.h>

#include <charts/chart_apply.h>
#include <charts/chart_drawing.h>
#include <charts/frm_chrt_prop.h>
#include <charts/frm_sel_chart.h>
#include <charts/interaction.h>
#include <charts/vocabulary.h>

#include "viewer_pixels.h"

#include <shell/rights.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QComboBox>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QAbstractAxis>
#include <QGraphicsTextItem>
#include <QPieSeries>
#include <QXYSeries>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kd::charts {

namespace {

namespace msgbox = widgets::msgbox;

void viewerSays(const std::string& text) { widgets::MsgBox(text, msgbox::Critical, kChartMsgTitle); }

}  // namespace

// The order matters: layouts, connections and hints use the control pointers, so the create steps
// have to run first.
frmVuChart::frmVuChart(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmVuChart");
    setWindowTitle("Chart Engine");
    createChartChoice();
    createRangeFrame();
    createChartView();
    createButtonsAndStatus();
    layOutControls();
    connectControls();
    installHints();
}

// The chart's name and type, and how many points it has.
void frmVuChart::createChartChoice()
{
    txtChrtName_ = new QLineEdit(this);
    txtChrtName_->setObjectName("txtChrtName");
    cmdSelChart_ = new QPushButton("...", this);
    cmdSelChart_->setObjectName("cmdSelChart");
    QFont bold = cmdSelChart_->font();
    bold.setBold(true);
    bold.setPointSizeF(13.5);
    cmdSelChart_->setFont(bold);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press this
    // one. Switching that off here and on the other buttons leaves OK as the button for Enter.
    cmdSelChart_->setAutoDefault(false);
    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName("cmbType");
    lblTotRowsCaption_ = new QLabel("Total Data Points", this);
    lblTotRows_ = new QLabel(this);
    lblTotRows_->setObjectName("lblTotRows");
    lblTotRows_->setFrameShape(QFrame::Box);
    lblTotRows_->setAutoFillBackground(true);
    lblTotRows_->setBackgroundRole(QPalette::HighlightedText);
}

// All the data points or a range of them.
void frmVuChart::createRangeFrame()
{
    fraVuRows_ = new QGroupBox("View Data Points", this);
    fraVuRows_->setObjectName("fraVuRows");
    optAll_ = new QRadioButton("All", fraVuRows_);
    optAll_->setObjectName("optViewAllRows");
    optSel_ = new QRadioButton("Selective", fraVuRows_);
    optSel_->setObjectName("optViewRowsSel");
    from_ = new widgets::IntBox(fraVuRows_);
    from_->setObjectName("mhiRowsFrm");
    // These are the limits of a signed 16-bit number, not of the data. The comparison with the
    // real number of points is made in applyRange.
    from_->setRange(-32768, 32767);
    upto_ = new widgets::IntBox(fraVuRows_);
    upto_->setObjectName("mhiRowsUpto");
    upto_->setRange(-32768, 32767);
    cmdApply_ = new QPushButton("Apply", fraVuRows_);
    cmdApply_->setObjectName("cmdApply");
    cmdApply_->setAutoDefault(false);
}

// The chart itself; its pointer and keys come to eventFilter.
void frmVuChart::createChartView()
{
    view_ = new QGraphicsView(this);
    view_->setObjectName("MSChart1");
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(QFrame::NoFrame);
    // A graphics view gets its mouse events on the viewport and its key events on the view itself,
    // so the filter has to be installed on both.
    view_->viewport()->installEventFilter(this);
    // Without tracking, move events would arrive only while a mouse button is held down.
    view_->viewport()->setMouseTracking(true);
    view_->installEventFilter(this);
    view_->setFocusPolicy(Qt::StrongFocus);
    // The size in twips is turned into pixels and halved, with the fraction cut off. It is only a
    // lower limit; the layout gives the view all the spare room.
    view_->setMinimumSize(static_cast<int>(9225 / kViewerTwipsPerPixel / 2), static_cast<int>(6585 / kViewerTwipsPerPixel / 2));
}

void frmVuChart::createButtonsAndStatus()
{
    cmdProperties_ = new QPushButton("&Properties", this);
    cmdProperties_->setObjectName("cmdProperties");
    cmdProperties_->setAutoDefault(false);
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    status_ = new QStatusBar(this);
    status_->setObjectName("stbChart");
    status_->setSizeGripEnabled(false);
    panel1_ = new QLabel(status_);
    panel1_->setObjectName("stbPanel1");
    panel2_ = new QLabel(status_);
    panel2_->setObjectName("stbPanel2");
    status_->addWidget(panel1_, 1);
    status_->addWidget(panel2_, 1);
}

void frmVuChart::layOutControls()
{
    auto* frame = new QGridLayout(fraVuRows_);
    frame->addWidget(optAll_, 0, 0, 1, 2);
    frame->addWidget(optSel_, 1, 0, 1, 2);
    frame->addWidget(new QLabel("From", fraVuRows_), 2, 0);
    frame->addWidget(from_, 2, 1);
    frame->addWidget(new QLabel("Upto", fraVuRows_), 3, 0);
    frame->addWidget(upto_, 3, 1);
    frame->addWidget(cmdApply_, 4, 0, 1, 2, Qt::AlignCenter);

    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel("Chart Name", this));
    top->addWidget(txtChrtName_, 1);
    top->addWidget(cmdSelChart_);
    top->addSpacing(20);
    top->addWidget(new QLabel("Chart Type", this));
    top->addWidget(cmbType_);
    auto* left = new QVBoxLayout();
    auto* count = new QHBoxLayout();
    count->addWidget(lblTotRowsCaption_);
    count->addWidget(lblTotRows_);
    left->addLayout(count);
    left->addWidget(fraVuRows_);
    left->addStretch();
    auto* middle = new QHBoxLayout();
    middle->addLayout(left);
    // The stretch of 1 here and for the middle row below hands extra width and height to the
    // chart, while the controls around it keep their natural size.
    middle->addWidget(view_, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(cmdProperties_);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    layout->addWidget(status_);
}

void frmVuChart::connectControls()
{
    // The list is filled before the signal is connected, because adding the first item makes it
    // current and would call typeChosen. An item's position is what ChrtTypeToIdx and
    // ChrtTypeFrmIdx translate, so the names have to stay in the order those two use.
    for (const std::string& name : chartTypeNames()) cmbType_->addItem(QString::fromStdString(name));
    setRangeEnabled(false);

    connect(cmbType_, &QComboBox::currentIndexChanged, this, &frmVuChart::typeChosen);
    // textEdited reports typing but not setText, so loading a chart does not come through here.
    // Typing only sets the modified flag; the text itself reaches the chart row in nameLeft.
    connect(txtChrtName_, &QLineEdit::textEdited, this, [this] {
        if (!loading_) copy_.setModified(true);
    });
    connect(txtChrtName_, &QLineEdit::editingFinished, this, &frmVuChart::nameLeft);
    connect(optAll_, &QRadioButton::toggled, this, [this](bool on) {
        from_->setEnabled(!on);
        upto_->setEnabled(!on);
    });
    connect(cmdApply_, &QPushButton::clicked, this, &frmVuChart::applyRange);
    connect(cmdSelChart_, &QPushButton::clicked, this, &frmVuChart::pickChart);
    connect(cmdProperties_, &QPushButton::clicked, this, [this] {
        if (!initialised_) {
            viewerSays("No Chart Selected.");
            return;
        }
        // The "Properties" button knows no secondary axis: it opens the sheet
        // on no element then.
        const int el = selected_ >= ElSecYAxis && selected_ <= ElSecYAxisLabel ? 0 : selected_;
        // Nothing happens while a sheet is already open. The series number counts only when a
        // series is selected; for other elements 1 is passed.
        if (!sheet_) showProperties(el, el == ElSeries ? selectedSeries_ : 1);
    });
    // The name is taken in first so that the save includes it. The modified flag is cleared before
    // accept because accept leads to done, where offerSave would otherwise ask about the same
    // edits again. If the save fails, the dialog stays open.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        nameLeft();
        if (!copy_.modified() || save()) {
            copy_.setModified(false);
            accept();
        }
    });
    // reject also ends in done, so Cancel with unsaved changes still brings up the question
    // whether to save them.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Each control's hint shows in the status bar while the pointer is on it.
void frmVuChart::installHints()
{
    struct Hint {
        QWidget* w;
        const char* text;
        // Set for the controls that choose the range of data points.
        bool rows;
    };
    const Hint hints[] = {
        {txtChrtName_, "Name of the chart.", false},
        {cmdSelChart_, "Click to view all charts in the current set.", false},
        {cmbType_, "Select the type of chart.", false},
        {from_, " Enter the starting rowno. in the range of rows that you want to view.", true},
        {upto_, " Enter the last rowno. in the range of rows that you want to view.", true},
        {cmdApply_, "Click to view the selected range of rows.", true},
        {cmdProperties_, "Click to view the property pages of the chart.", false},
        {cmdOK_, "Click to save the chart and close form.", false},
        {cmdCancel_, "Click to close without saving the chart.", false},
    };
    // The table is local to this method, so text and flag are stored on each widget as dynamic
    // properties, where they outlast the call.
    for (const Hint& h : hints) {
        h.w->setProperty("kdHint", QString::fromLatin1(h.text));
        h.w->setProperty("kdHintRows", h.rows);
        h.w->installEventFilter(this);
    }
}

frmVuChart::~frmVuChart()
{
    // hiding the dialog takes the focus from the name box, whose slot would
    // then read members already gone
    disconnect(txtChrtName_, nullptr, this, nullptr);
    if (sheet_) sheet_->detachViewer();
}

// Keeps the database handle and the key, because loading again, saving and choosing another chart
// all need them later. On failure the user has already seen the message when false comes back.
bool frmVuChart::Init(dao::Database db, const ChartKey& key)
{
    db_ = std::move(db);
    key_ = key;
    return load();
}

// A refused load and an exception end in the same message box. After a failure initialised_ is
// false, which makes the edit handlers, the chart picker and the question on closing do nothing
// until a later load succeeds.
bool frmVuChart::load()
{
    std::string message;
    bool ok = false;
    try {
        ok = copy_.load(db_, key_, &message);
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (!ok) {
        viewerSays(message);
        initialised_ = false;
        return false;
    }
    initialised_ = true;
    copy_.setModified(false);
    showLoaded();
    return true;
}

// Setting the combo box index fires typeChosen, which would treat the loaded type as the user's
// choice; loading_ holds it off. A null name shows as empty text and a null type as 2D bar. The
// chart is drawn once, after both controls are set.
void frmVuChart::showLoaded()
{
    loading_ = true;
    const ChartRow row = copy_.rows().chart();
    txtChrtName_->setText(QString::fromStdString(row.name.value_or("")));
    cmbType_->setCurrentIndex(ChrtTypeToIdx(row.type.value_or(Bar2d)));
    loading_ = false;
    redraw();
}

// Loads the chart again, so the form opens on what is stored now rather than on what Init read. A
// modal call returns after the dialog has closed, a non-modal one at once; true means that the
// form was shown, not that anything was saved.
bool frmVuChart::ShowForm(bool modal, double hgtUponWdth)
{
    if (!initialised_) {
        viewerSays("You must call function 'Init' before showing the form.");
        return false;
    }
    if (!load()) return false;
    // The ratio is height divided by width, and zero or less asks for no fixed shape. It is kept
    // as a property on the view, where viewSize reads it for every later drawing.
    if (hgtUponWdth > 0) {
        const SizeTwips fitted = FitToHgtUponWdth(hgtUponWdth, kDesignedChartSize);
        view_->setMinimumSize(static_cast<int>(fitted.width / kViewerTwipsPerPixel / 2),
                              static_cast<int>(fitted.height / kViewerTwipsPerPixel / 2));
        view_->setProperty("kdRatio", hgtUponWdth);
    }
    shownForEdit_ = true;
    // Data applied before the form was shown left the range controls untouched, so they are
    // brought up to date here.
    if (data_) {
        setRangeEnabled(true);
        lblTotRows_->setText(QString::number(data_->dataPointCount()));
    }
    // load() has already drawn the chart, but before the ratio above was set.
    redraw();
    // Designed for the whole screen: at its laid-out size the axis labels
    // have no room and read "...".
    // Without a window manager the state alone leaves it at that size, so
    // it is given the screen's room as well.
    if (const QScreen* sc = screen()) setGeometry(sc->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    if (modal) {
        exec();
    } else {
        setModal(false);
        show();
    }
    return true;
}

// data_ keeps the full set and shown_ the part being drawn, so a range can be widened again later.
// Invalid data is refused before either is touched, and the chart keeps what it had.
bool frmVuChart::ApplyData(const ChartData& data)
{
    if (!initialised_) {
        viewerSays("No Chart ID selected.");
        return false;
    }
    if (!data.valid()) {
        viewerSays("Data array is not valid.Can not apply.");
        return false;
    }
    data_ = data;
    shown_ = data;
    if (shownForEdit_) {
        setRangeEnabled(true);
        // New data starts with all its points in view. With 12 points the boxes read 1 and 12,
        // ready for when the user switches to Selective.
        optAll_->setChecked(true);
        lblTotRows_->setText(QString::number(data.dataPointCount()));
        from_->setValue(1);
        upto_->setValue(data.dataPointCount());
    }
    redraw();
    return true;
}

// The applied data is not cleared, so the new chart is drawn with the same points and the same
// range as the one before.
bool frmVuChart::ChangeChrtID(const ChartKey& key)
{
    key_ = key;
    return load();
}

// All is checked unless Selective already is, so an enabled frame has a choice made. That has to
// come before the last two lines, which open the From and Upto boxes only for Selective.
void frmVuChart::setRangeEnabled(bool on)
{
    lblTotRowsCaption_->setEnabled(on);
    lblTotRows_->setEnabled(on);
    fraVuRows_->setEnabled(on);
    if (on && !optSel_->isChecked()) optAll_->setChecked(true);
    from_->setEnabled(on && optSel_->isChecked());
    upto_->setEnabled(on && optSel_->isChecked());
}

// Gives the drawing size in twips. A viewport without any area counts as 615 by 439 pixels, so the
// model is not built for a size of zero. If ShowForm stored a ratio, the size is fitted to it.
SizeTwips frmVuChart::viewSize() const
{
    const QSize px = view_->viewport()->size().isEmpty() ? QSize(615, 439) : view_->viewport()->size();
    const SizeTwips s{px.width() * kViewerTwipsPerPixel, px.height() * kViewerTwipsPerPixel};
    if (const QVariant r = view_->property("kdRatio"); r.isValid()) return FitToHgtUponWdth(r.toDouble(), s);
    return s;
}

// Builds a whole new scene each time instead of changing the old one. Before a chart is loaded, or
// when its model can't be built, the scene stays empty; the reason then goes to hint() and not to
// a message box, which would come up again with each resize.
void frmVuChart::redraw()
{
    size_ = viewSize();
    const double w = size_.width, h = size_.height;
    auto* scene = new QGraphicsScene(view_);
    if (initialised_) {
        ModelOutcome outcome;
        try {
            outcome = buildChartModel(copy_.rows(), shown_ ? &*shown_ : nullptr, size_);
        } catch (const std::exception& e) {
            outcome.message = e.what();
        }
        if (outcome.ok()) {
            // The model was built for a size in twips, while the scene is laid out in pixels,
            // hence the division.
            populateChartScene(*outcome.model, *scene,
                               QSizeF(w / kViewerTwipsPerPixel, h / kViewerTwipsPerPixel));
            watchSeriesClicks(*scene);
        } else if (!outcome.message.empty()) {
            hint(QString::fromStdString(outcome.message));
        }
    }
    // Title and footnote move with the mouse through the scene; the legend
    // leaves the chart's layout where it stands so the viewer can move it.
    for (QGraphicsItem* it : scene->items()) {
        // Data slot 0 of an item holds its element number; an item without one reads as 0.
        const int el = it->data(0).toInt();
        if (auto* legend = dynamic_cast<QLegend*>(it); legend && legend->isAttachedToChart() && legend->isVisible()) {
            const QRectF g = legend->geometry();
            legend->detachFromChart();
            legend->setGeometry(g);
        }
        if ((el == ElTitle || el == ElFootNote) && !dynamic_cast<QGraphicsSimpleTextItem*>(it))
            it->setFlag(QGraphicsItem::ItemIsMovable, true);
    }
    // The old scene is deleted only after the view has moved to the new one. Scenes are children
    // of the view, so without the delete each redraw would leave one behind until the view is
    // destroyed. Series and their click connections go with the old scene.
    QGraphicsScene* old = view_->scene();
    view_->setScene(scene);
    view_->setSceneRect(scene->sceneRect());
    delete old;
}

// Has to run after the scene is filled, since it searches the items for the chart. A scene without
// a QChart gets no click handling here. The connections belong to series that the next redraw
// throws away, so they are made anew each time.
void frmVuChart::watchSeriesClicks(QGraphicsScene& scene)
{
    QChart* chart = nullptr;
    for (QGraphicsItem* it : scene.items())
        if ((chart = dynamic_cast<QChart*>(it))) break;
    if (!chart) return;
    const auto selectSeries = [this](const QObject* tagged) {
        if (tagged) elementSelected(ElSeries, tagged->property("kdSeries").toInt());
    };
    // A double click activates the series directly, so an activation still pending is dropped
    // first.
    const auto activateSeries = [this](const QObject* tagged) {
        if (!tagged) return;
        pendingActivation_.reset();
        elementActivated(ElSeries, tagged->property("kdSeries").toInt());
    };
    for (QAbstractSeries* series : chart->series()) {
        // One bar series object holds several sets, so the series number is read from the clicked
        // set. For the other kinds it is read from the series object itself.
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            connect(bars, &QAbstractBarSeries::clicked, this, [selectSeries](int, QBarSet* set) { selectSeries(set); });
            connect(bars, &QAbstractBarSeries::doubleClicked, this,
                    [activateSeries](int, QBarSet* set) { activateSeries(set); });
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            connect(xy, &QXYSeries::clicked, this, [selectSeries, xy] { selectSeries(xy); });
            connect(xy, &QXYSeries::doubleClicked, this, [activateSeries, xy] { activateSeries(xy); });
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            connect(area, &QAreaSeries::clicked, this, [selectSeries, area] { selectSeries(area); });
            connect(area, &QAreaSeries::doubleClicked, this, [activateSeries, area] { activateSeries(area); });
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            connect(pie, &QPieSeries::clicked, this, [selectSeries, pie] { selectSeries(pie); });
            connect(pie, &QPieSeries::doubleClicked, this, [activateSeries, pie] { activateSeries(pie); });
        }
    }
}

void frmVuChart::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The model is built for one particular size, so a new size needs a new drawing.
    if (initialised_) redraw();
}

// Position -1 means that the combo box has no current item. The row is fetched as a copy, so the
// change takes effect only when setChart hands it back.
void frmVuChart::typeChosen(int position)
{
    if (loading_ || !initialised_ || position < 0) return;
    const int type = ChrtTypeFrmIdx(position);
    ChartRow row = copy_.rows().chart();
    // A Null type draws as 2D bar; choosing another type is a change all the same.
    if (row.type.value_or(Bar2d) == type) return;
    row.type = static_cast<std::int16_t>(type);
    copy_.edit().setChart(row);
    if (sheet_) sheet_->mirrorType(position);
    redraw();
}

// Runs when the name box is left or Enter is pressed, and again before saving or asking to save.
// An unchanged name returns early, so merely passing through the box is no edit. Null and empty
// text count as equal, so an unnamed chart keeps its null.
void frmVuChart::nameLeft()
{
    if (loading_ || !initialised_) return;
    ChartRow row = copy_.rows().chart();
    const std::string text = txtChrtName_->text().toStdString();
    if (row.name.value_or("") == text) return;
    row.name = text;
    copy_.edit().setChart(row);
    if (sheet_) sheet_->mirrorName(txtChrtName_->text());
}

void frmVuChart::applyRange()
{
    if (!data_) return;
    if (optAll_->isChecked()) {
        shown_ = data_;
        redraw();
        return;
    }
    // An empty box counts as 0 and goes through the same check as a typed number.
    const int f = static_cast<int>(from_->value().value_or(0));
    const int u = static_cast<int>(upto_->value().value_or(0));
    const PointRangeCheck check = checkPointRange(f, u, data_->dataPointCount());
    if (!check.ok()) {
        viewerSays(check.message);
        (check.focus == PointRangeCheck::Box::From ? static_cast<QWidget*>(from_) : upto_)->setFocus();
        return;
    }
    // The range is cut from the full data, not from the points now in view. After 5 to 10, asking
    // for 1 to 3 therefore still works.
    shown_ = data_->range(f, u);
    redraw();
}

// Returns true only when the chart has been written. A missing right, a database error or the
// user's refusal to overwrite gives false, and the callers then leave the form and its edits as
// they are.
bool frmVuChart::save()
{
    // A chart shipped with the program prints on every agency's reports:
    // only the administrator saves over it (known by its key, which a save
    // never changes). A user's own copy is anyone's.
    if (!shell::rightHeld("frmVuChart.Save") &&
        shell::shippedFileHolds("Charts", {{"Chrt_ID", dao::Variant(key_.id)},
                                           {"Chrt_Sub_ID", dao::Variant(key_.subId)},
                                           {"Chrt_User_ID", dao::Variant(key_.userId)}}) &&
        !shell::checkRight("frmVuChart.Save", shell::GuardPoint::Saving))
        return false;
    // Asked before the save's transaction: a chart another workstation
    // saved since it was opened is named, and kept unless the user says so.
    bool changed = false;
    try {
        changed = copy_.storedChanged(db_);
    } catch (const std::exception& e) {
        viewerSays(e.what());
        return false;
    }
    if (changed) {
        const std::string name = copy_.rows().chart().name.value_or("");
        if (widgets::MsgBox("The chart " + name + " (" + key_.text() +
                                ") was changed on another workstation since it was opened.\n"
                                "Save your changes over it?",
                            msgbox::YesNo | msgbox::Question, kChartMsgTitle) != msgbox::Yes)
            return false;
        // Reached only after an explicit Yes; any other answer has already returned without
        // saving.
        copy_.acceptStored(db_);
    }
    const ChartWorkingCopy::SaveOutcome out = copy_.save(db_);
    if (!out.ok()) {
        viewerSays(out.message);
        return false;
    }
    return true;
}

// True tells the caller to go on: nothing was changed, the save worked, or the user said No. False
// means Cancel or a failed save. No does not undo the edits, so if pickChart then ends without a
// different chart, they are still in the working copy.
bool frmVuChart::offerSave(bool withCancel)
{
    nameLeft();
    if (!copy_.modified()) return true;
    const int answer = widgets::MsgBox("Do you want to save changes to chart?",
                                       (withCancel ? msgbox::YesNoCancel : msgbox::YesNo) | msgbox::Question,
                                       kChartMsgTitle);
    if (answer == msgbox::Cancel) return false;
    if (answer == msgbox::Yes) return save();
    return true;
}

void frmVuChart::pickChart()
{
    if (!initialised_) return;
    // Another chart replaces the working copy: unsaved edits are offered
    // for saving first rather than lost without a word.
    if (!offerSave(true)) return;
    const std::optional<ChartKey> chosen = selectChartOfSet(db_, key_, this);
    // No choice, or the chart already open, leaves everything as it is, without a reload.
    if (!chosen || *chosen == key_) return;
    // The signal is sent only once the new chart has loaded. Sub ID and user ID are enough,
    // because the selection dialog offers charts of the current chart ID only.
    if (ChangeChrtID(*chosen)) emit ChngChrtID(chosen->subId, chosen->userId);
}

// accept and reject both come through here, so it covers every button that closes the form.
// Returning before QDialog::done keeps the dialog open, which happens when the user wants to save
// and the save fails.
void frmVuChart::done(int result)
{
    // The sheet first: edits it has not applied yet are offered to the
    // chart before the chart is offered for saving.
    if (sheet_) sheet_->close();
    if (initialised_ && !offerSave(false)) return;
    // From here on ApplyData no longer updates the range controls, until ShowForm is called again.
    shownForEdit_ = false;
    QDialog::done(result);
}

// Gives nothing back if the first load fails. Otherwise the key is that of the chart open at the
// end, which differs from the one passed in if the user picked another, and it is returned after
// Cancel as well.
std::optional<ChartKey> showChartViewer(dao::Database db, const ChartKey& key, double hgtUponWdth, QWidget* parent)
{
    frmVuChart viewer(parent);
    if (!viewer.Init(std::move(db), key)) return std::nullopt;
    viewer.ShowForm(true, hgtUponWdth);
    return viewer.key();
}

}  // namespace kd::charts
