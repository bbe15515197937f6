#include <charts/frm_vu_chart.h>

#include <charts/chart_apply.h>
#include <charts/chart_drawing.h>
#include <charts/frm_chrt_prop.h>
#include <charts/frm_sel_chart.h>
#include <charts/interaction.h>
#include <charts/vocabulary.h>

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

// Screen pixels are 15 twips.
constexpr double kViewerTwipsPerPixel = 15.0;

// The axis part under a scene point outside the plot: an axis title by its
// text, else the axis line (a few pixels off the plot's edge) or its labels
// beyond. The chart itself when none.
int viewerAxisElementAt(const QGraphicsScene& scene, const QChart& chart, QPointF at)
{
    const auto base = [](const QAbstractAxis* a) {
        if (a->orientation() == Qt::Horizontal) return int(ElXAxis);
        return a->alignment() == Qt::AlignRight ? int(ElSecYAxis) : int(ElYAxis);
    };
    const QList<QAbstractAxis*> axes = chart.axes();
    for (QGraphicsItem* it : scene.items(at))
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(it))
            for (const QAbstractAxis* a : axes)
                if (a->isTitleVisible() && !a->titleText().isEmpty() && text->toPlainText() == a->titleText())
                    return base(a) + 1;
    constexpr double kAxisLinePixels = 4.0;
    const QPointF p = chart.mapFromScene(at);
    const QRectF plot = chart.plotArea();
    for (const QAbstractAxis* a : axes) {
        if (!a->isVisible()) continue;
        const int el = base(a);
        double off = -1;
        if (el == ElXAxis && p.x() >= plot.left() && p.x() <= plot.right() && p.y() > plot.bottom())
            off = p.y() - plot.bottom();
        else if (el == ElYAxis && p.y() >= plot.top() && p.y() <= plot.bottom() && p.x() < plot.left())
            off = plot.left() - p.x();
        else if (el == ElSecYAxis && p.y() >= plot.top() && p.y() <= plot.bottom() && p.x() > plot.right())
            off = p.x() - plot.right();
        if (off < 0) continue;
        return off <= kAxisLinePixels ? el : el + 2;
    }
    return ElChart;
}

}  // namespace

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
    view_->viewport()->installEventFilter(this);
    view_->viewport()->setMouseTracking(true);
    view_->installEventFilter(this);
    view_->setFocusPolicy(Qt::StrongFocus);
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
    for (const std::string& name : chartTypeNames()) cmbType_->addItem(QString::fromStdString(name));
    setRangeEnabled(false);

    connect(cmbType_, &QComboBox::currentIndexChanged, this, &frmVuChart::typeChosen);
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
        if (!sheet_) showProperties(el, el == ElSeries ? selectedSeries_ : 1);
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        nameLeft();
        if (!copy_.modified() || save()) {
            copy_.setModified(false);
            accept();
        }
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Each control's hint shows in the status bar while the pointer is on it.
void frmVuChart::installHints()
{
    struct Hint {
        QWidget* w;
        const char* text;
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

bool frmVuChart::Init(dao::Database db, const ChartKey& key)
{
    db_ = std::move(db);
    key_ = key;
    return load();
}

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

void frmVuChart::showLoaded()
{
    loading_ = true;
    const ChartRow row = copy_.rows().chart();
    txtChrtName_->setText(QString::fromStdString(row.name.value_or("")));
    cmbType_->setCurrentIndex(ChrtTypeToIdx(row.type.value_or(Bar2d)));
    loading_ = false;
    redraw();
}

bool frmVuChart::ShowForm(bool modal, double hgtUponWdth)
{
    if (!initialised_) {
        viewerSays("You must call function 'Init' before showing the form.");
        return false;
    }
    if (!load()) return false;
    if (hgtUponWdth > 0) {
        const SizeTwips fitted = FitToHgtUponWdth(hgtUponWdth, kDesignedChartSize);
        view_->setMinimumSize(static_cast<int>(fitted.width / kViewerTwipsPerPixel / 2),
                              static_cast<int>(fitted.height / kViewerTwipsPerPixel / 2));
        view_->setProperty("kdRatio", hgtUponWdth);
    }
    shownForEdit_ = true;
    if (data_) {
        setRangeEnabled(true);
        lblTotRows_->setText(QString::number(data_->dataPointCount()));
    }
    redraw();
    if (modal) {
        exec();
    } else {
        setModal(false);
        show();
    }
    return true;
}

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
        optAll_->setChecked(true);
        lblTotRows_->setText(QString::number(data.dataPointCount()));
        from_->setValue(1);
        upto_->setValue(data.dataPointCount());
    }
    redraw();
    return true;
}

bool frmVuChart::ChangeChrtID(const ChartKey& key)
{
    key_ = key;
    return load();
}

void frmVuChart::setRangeEnabled(bool on)
{
    lblTotRowsCaption_->setEnabled(on);
    lblTotRows_->setEnabled(on);
    fraVuRows_->setEnabled(on);
    if (on && !optSel_->isChecked()) optAll_->setChecked(true);
    from_->setEnabled(on && optSel_->isChecked());
    upto_->setEnabled(on && optSel_->isChecked());
}

SizeTwips frmVuChart::viewSize() const
{
    const QSize px = view_->viewport()->size().isEmpty() ? QSize(615, 439) : view_->viewport()->size();
    const SizeTwips s{px.width() * kViewerTwipsPerPixel, px.height() * kViewerTwipsPerPixel};
    if (const QVariant r = view_->property("kdRatio"); r.isValid()) return FitToHgtUponWdth(r.toDouble(), s);
    return s;
}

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
        const int el = it->data(0).toInt();
        if (auto* legend = dynamic_cast<QLegend*>(it); legend && legend->isAttachedToChart() && legend->isVisible()) {
            const QRectF g = legend->geometry();
            legend->detachFromChart();
            legend->setGeometry(g);
        }
        if ((el == ElTitle || el == ElFootNote) && !dynamic_cast<QGraphicsSimpleTextItem*>(it))
            it->setFlag(QGraphicsItem::ItemIsMovable, true);
    }
    QGraphicsScene* old = view_->scene();
    view_->setScene(scene);
    view_->setSceneRect(scene->sceneRect());
    delete old;
}

void frmVuChart::watchSeriesClicks(QGraphicsScene& scene)
{
    QChart* chart = nullptr;
    for (QGraphicsItem* it : scene.items())
        if ((chart = dynamic_cast<QChart*>(it))) break;
    if (!chart) return;
    const auto selectSeries = [this](const QObject* tagged) {
        if (tagged) elementSelected(ElSeries, tagged->property("kdSeries").toInt());
    };
    const auto activateSeries = [this](const QObject* tagged) {
        if (!tagged) return;
        pendingActivation_.reset();
        elementActivated(ElSeries, tagged->property("kdSeries").toInt());
    };
    for (QAbstractSeries* series : chart->series()) {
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
    if (initialised_) redraw();
}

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
    const int f = static_cast<int>(from_->value().value_or(0));
    const int u = static_cast<int>(upto_->value().value_or(0));
    const PointRangeCheck check = checkPointRange(f, u, data_->dataPointCount());
    if (!check.ok()) {
        viewerSays(check.message);
        (check.focus == PointRangeCheck::Box::From ? static_cast<QWidget*>(from_) : upto_)->setFocus();
        return;
    }
    shown_ = data_->range(f, u);
    redraw();
}

bool frmVuChart::save()
{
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
        copy_.acceptStored(db_);
    }
    const ChartWorkingCopy::SaveOutcome out = copy_.save(db_);
    if (!out.ok()) {
        viewerSays(out.message);
        return false;
    }
    return true;
}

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
    if (!chosen || *chosen == key_) return;
    if (ChangeChrtID(*chosen)) emit ChngChrtID(chosen->subId, chosen->userId);
}

void frmVuChart::done(int result)
{
    // The sheet first: edits it has not applied yet are offered to the
    // chart before the chart is offered for saving.
    if (sheet_) sheet_->close();
    if (initialised_ && !offerSave(false)) return;
    shownForEdit_ = false;
    QDialog::done(result);
}

void frmVuChart::showProperties(int element, int seriesNo)
{
    if (!sheet_) {
        sheet_ = new frmChrtProp(this, copy_.snapshot(), size_);
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet_, &frmChrtProp::ApplyChngsToChrt, this, [this] {
            copy_.apply(sheet_->definition());
            // The name box and the type list show what the sheet wrote.
            showLoaded();
        });
        connect(sheet_, &frmChrtProp::EndForm, this, [this] { sheet_ = nullptr; });
        sheet_->SetTab(element, seriesNo);
        if (isModal()) sheet_->setWindowModality(Qt::WindowModal);
        sheet_->show();
        return;
    }
    sheet_->SetTab(element, seriesNo);
    sheet_->raise();
}

void frmVuChart::elementMoved(int element, const QRectF& rect)
{
    if (!initialised_) return;
    size_ = viewSize();
    storeElementLocation(copy_.edit(), element, RectTwips{rect.left(), rect.top(), rect.right(), rect.bottom()},
                         size_);
    if (sheet_) sheet_->mirrorLocation(element, rect, size_);
    redraw();
}

void frmVuChart::hint(const QString& first, const QString& second)
{
    panel1_->setText(first);
    panel2_->setText(second);
}

QString frmVuChart::statusText(int panel) const { return (panel == 1 ? panel1_ : panel2_)->text(); }

std::optional<QRectF> frmVuChart::elementRect(int element) const
{
    if (!view_->scene()) return std::nullopt;
    QRectF px;
    for (QGraphicsItem* it : view_->scene()->items()) {
        if (element == ElPlot) {
            if (auto* chart = dynamic_cast<QChart*>(it)) px = chart->mapRectToScene(chart->plotArea());
        } else if (it->data(0).toInt() == element && !dynamic_cast<QGraphicsSimpleTextItem*>(it) &&
                   !dynamic_cast<QChart*>(it)) {
            px = it->mapRectToScene(it->boundingRect());
        }
        if (!px.isNull()) break;
    }
    if (px.isNull()) return std::nullopt;
    const double h = size_.height;
    return QRectF(QPointF(px.left() * kViewerTwipsPerPixel, h - px.bottom() * kViewerTwipsPerPixel),
                  QPointF(px.right() * kViewerTwipsPerPixel, h - px.top() * kViewerTwipsPerPixel));
}

void frmVuChart::elementSelected(int element, int seriesNo)
{
    selected_ = element;
    selectedSeries_ = element == ElSeries ? seriesNo : 0;
    panel1_->setText(QString::fromStdString(selectedElementText(element)));
    panel2_->clear();
    if (element >= ElPlot && element <= ElLegend)
        if (const auto r = elementRect(element))
            panel2_->setText(QString::fromStdString(elementRectText({r->left(), r->top(), r->right(), r->bottom()})));
    if (sheet_ && element != 0) sheet_->SetTab(element, seriesNo);
}

void frmVuChart::elementActivated(int element, int seriesNo)
{
    // One sheet at a time; the open one keeps its element.
    if (sheet_) return;
    showProperties(element, seriesNo);
}

QRectF frmVuChart::draggedRect(QPointF delta) const
{
    if (!dragFrom_ || delta.isNull()) return {};
    // Pixels down are twips up; the element stops at the chart's edges.
    double dx = delta.x() * kViewerTwipsPerPixel, dy = -delta.y() * kViewerTwipsPerPixel;
    const QRectF& r = *dragFrom_;
    dx = std::clamp(dx, std::min(0.0, -r.left()), std::max(0.0, size_.width - r.right()));
    dy = std::clamp(dy, std::min(0.0, -r.top()), std::max(0.0, size_.height - r.bottom()));
    if (dx == 0 && dy == 0) return {};
    return r.translated(dx, dy);
}

bool frmVuChart::nudgeSelected(int key, Qt::KeyboardModifiers modifiers)
{
    if (selected_ < ElPlot || selected_ > ElLegend) return false;
    const std::optional<QRectF> r = elementRect(selected_);
    if (!r) return false;
    const int flags = modifiers == Qt::ShiftModifier ? kShiftFlag : modifiers == Qt::ControlModifier ? kCtrlFlag : 0;
    int code = 0;
    switch (key) {
    case Qt::Key_Left: code = int(ArrowKey::Left); break;
    case Qt::Key_Up: code = int(ArrowKey::Up); break;
    case Qt::Key_Right: code = int(ArrowKey::Right); break;
    case Qt::Key_Down: code = int(ArrowKey::Down); break;
    default: return false;
    }
    RectTwips rect{r->left(), r->top(), r->right(), r->bottom()};
    if (!NudgeElmntRect(rect, code, flags, size_)) return false;
    const int element = selected_;
    elementMoved(element, QRectF(QPointF(rect.minX, rect.minY), QPointF(rect.maxX, rect.maxY)));
    elementSelected(element);
    return true;
}

bool frmVuChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport()) return viewportEvent(event);
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int k = ke->key();
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) {
            nudgeSelected(k, ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        const QVariant text = watched->property("kdHint");
        if (text.isValid()) {
            const bool rows = watched->property("kdHintRows").toBool();
            hint(text.toString(),
                 rows ? QStringLiteral("Total Rows = %1").arg(shown_ ? shown_->dataPointCount() : 0) : QString());
        }
    } else if (event->type() == QEvent::FocusOut && (watched->property("kdHint").isValid() || watched == view_)) {
        hint({});
    }
    return QDialog::eventFilter(watched, event);
}

bool frmVuChart::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize && initialised_) {
        QTimer::singleShot(0, this, [this] { redraw(); });
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        viewportMouseMoved(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonPress && view_->scene()) {
        viewportPressed(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease && view_->scene()) {
        viewportReleased(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick && view_->scene()) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The chart hears the double click first: a series it hits
        // activates itself and takes this one back.
        pendingActivation_ = elementAt(view_->mapToScene(me->pos()));
        QTimer::singleShot(0, this, [this] {
            if (!pendingActivation_) return;
            const auto [el, series] = *pendingActivation_;
            pendingActivation_.reset();
            elementActivated(el, series);
        });
        return false;
    }
    return false;
}

// The element under `at` (scene coordinates), with the series when it is one.
std::pair<int, int> frmVuChart::elementAt(const QPointF& at) const
{
    int series = 0;
    for (QGraphicsItem* it : view_->scene()->items(at)) {
        if (auto* chart = dynamic_cast<QChart*>(it)) {
            const QPointF inChart = chart->mapFromScene(at);
            if (chart->plotArea().contains(inChart)) return std::make_pair(int(ElPlot), series);
            return std::make_pair(viewerAxisElementAt(*view_->scene(), *chart, at), series);
        }
        if (const int el = it->data(0).toInt(); el > 0) return std::make_pair(el, series);
    }
    return std::make_pair(int(ElChart), series);
}

void frmVuChart::viewportMouseMoved(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    // The mouse in the rectangles' coordinates: Y upwards from the bottom.
    view_->viewport()->setToolTip(QString::fromStdString(
        chartTooltipText(at.x() * kViewerTwipsPerPixel, at.y() * kViewerTwipsPerPixel, size_.height)));
    if (dragFrom_ && (me->buttons() & Qt::LeftButton) && view_->scene()) {
        // The element follows the mouse; only the release stores it.
        const QRectF to = draggedRect(at - view_->property("kdPressAt").toPointF());
        if (to != QRectF()) {
            const QPointF shift((to.left() - dragFrom_->left()) / kViewerTwipsPerPixel,
                                (dragFrom_->top() - to.top()) / kViewerTwipsPerPixel);
            for (QGraphicsItem* it : view_->scene()->items()) {
                if (auto* chart = dynamic_cast<QChart*>(it); chart && selected_ == ElPlot) {
                    chart->setPlotArea(dragArea_.translated(shift));
                    break;
                }
                if (auto* legend = dynamic_cast<QLegend*>(it); legend && selected_ == ElLegend) {
                    legend->setGeometry(dragArea_.translated(shift));
                    break;
                }
            }
        }
    }
}

// A click selects the element under it; the plot or the legend starts a drag.
void frmVuChart::viewportPressed(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    const auto [el, series] = elementAt(at);
    elementSelected(el, series);
    view_->setProperty("kdPressAt", at);
    // The plot and the legend are moved here, not by the scene: the
    // chart keeps the mouse to itself over both.
    dragFrom_.reset();
    if ((el == ElPlot || el == ElLegend) && me->button() == Qt::LeftButton)
        for (QGraphicsItem* it : view_->scene()->items()) {
            if (auto* chart = dynamic_cast<QChart*>(it); chart && el == ElPlot) {
                dragFrom_ = elementRect(ElPlot);
                dragArea_ = chart->plotArea();
                break;
            }
            if (auto* legend = dynamic_cast<QLegend*>(it); legend && el == ElLegend) {
                dragFrom_ = elementRect(ElLegend);
                dragArea_ = legend->geometry();
                break;
            }
        }
}

// The drag's end stores where the element went.
void frmVuChart::viewportReleased(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    const QPointF from = view_->property("kdPressAt").toPointF();
    if ((selected_ == ElPlot || selected_ == ElLegend) && dragFrom_) {
        const QRectF moved = draggedRect(at - from);
        dragFrom_.reset();
        if (moved != QRectF()) {
            const int el = selected_;
            elementMoved(el, moved);
            elementSelected(el);
        }
    } else if ((selected_ == ElTitle || selected_ == ElFootNote) && at != from) {
        const int el = selected_;
        if (auto r = elementRect(el)) {
            // Dropped past an edge it is put back inside the chart,
            // where it can still be seen and picked up again.
            r->moveLeft(std::clamp(r->left(), 0.0, std::max(0.0, size_.width - r->width())));
            r->moveTop(std::clamp(r->top(), 0.0, std::max(0.0, size_.height - r->height())));
            elementMoved(el, *r);
            elementSelected(el);
        }
    }
}

std::optional<ChartKey> showChartViewer(dao::Database db, const ChartKey& key, double hgtUponWdth, QWidget* parent)
{
    frmVuChart viewer(parent);
    if (!viewer.Init(std::move(db), key)) return std::nullopt;
    viewer.ShowForm(true, hgtUponWdth);
    return viewer.key();
}

}  // namespace kd::charts
