#include <ui/fitform.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QPointer>
#include <QStyle>
#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSet>
#include <QFile>
#include <QSaveFile>
#include <QTableView>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>

#include <dao/querydesc.h>

#include <algorithm>

namespace kd::ui {

bool gbAdjustToReso = false;

namespace {

// Hides a child window while its form is hidden (a form may hide itself
// and be shown again later) and shows it with the form.
class FrameFollowsForm : public QObject {
public:
    FrameFollowsForm(QWidget* form, QMdiSubWindow* frame) : QObject(frame), form_(form), frame_(frame)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_ && frame_) {
            if (event->type() == QEvent::HideToParent && form_->isHidden() && !frame_->isMinimized() &&
                !frame_->isShaded())
                frame_->hide();
            else if (event->type() == QEvent::ShowToParent && frame_->isHidden())
                frame_->show();
            else if (event->type() == QEvent::LayoutRequest)
                growToContent();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A form that shows more (a list turning into a detail page) gets the
    // room it asks for; the frame never shrinks under the user.
    void growToContent()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!frame_ || !form_ || frame_->isMaximized() || frame_->isMinimized() || frame_->isShaded()) return;
                QSize wanted = frame_->size().expandedTo(frame_->sizeHint());
                // Never past the area: the frame moves back in and grows only to its edges.
                const QMdiArea* area = frame_->mdiArea();
                if (area && !area->isVisible()) area = nullptr;  // no room known yet
                const QSize room = area ? area->viewport()->size() : wanted;
                wanted = wanted.boundedTo(room.expandedTo(frame_->size()));
                // A tiled frame that did not grow stays where the tiling put it,
                // past the edge if need be.
                if (wanted == frame_->size() && frame_->property(kTiledMark).toBool()) return;
                if (wanted != frame_->size()) frame_->resize(wanted);
                if (area) {
                    const QPoint at(std::clamp(frame_->x(), 0, std::max(0, room.width() - frame_->width())),
                                    std::clamp(frame_->y(), 0, std::max(0, room.height() - frame_->height())));
                    if (at != frame_->pos()) frame_->move(at);
                }
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> form_;
    QPointer<QMdiSubWindow> frame_;
};

}  // namespace

QMdiSubWindow* addFramed(QMdiArea* area, QWidget* form)
{
    const QSize asked = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
    QMdiSubWindow* sub = area->addSubWindow(form);
    // Left to Qt, a new child goes wherever it overlaps the others least, a
    // far corner as often as not; it opens at the area's top left, as the
    // first one does. A form that places itself moves it when shown.
    if (!form->testAttribute(Qt::WA_Moved)) sub->move(0, 0);
    if (asked.isValid()) {
        const QMargins frame = sub->contentsMargins();
        QSize framed = asked.expandedTo(form->sizeHint()) +
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (area->isVisible()) framed = framed.boundedTo(area->viewport()->size().expandedTo(sub->minimumSizeHint()));
        sub->resize(framed);
    }
    new FrameFollowsForm(form, sub);
    return sub;
}

static QString resoFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("AdjustToReso.ini")); }

bool LoadAdjustToReso(const QString& folder)
{
    // One line of text; only TRUE in capitals means yes, anything else
    // (another word, an empty or missing file) no.
    QFile f(resoFile(folder));
    QString line;
    if (f.open(QIODevice::ReadOnly))
        line = QString::fromLatin1(f.readLine()).trimmed();
    gbAdjustToReso = line == QLatin1String("TRUE");
    return gbAdjustToReso;
}

bool SaveAdjustToReso(const QString& folder, bool on)
{
    QSaveFile f(resoFile(folder));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(on ? "TRUE\n" : "FALSE\n");
    return f.commit();
}

static QSize& screenOverride()
{
    static QSize s;
    return s;
}

void setScreenSizeOverride(const QSize& size) { screenOverride() = size; }

float ScaleFormToScreen(QWidget* form, float& factor)
{
    if (!gbAdjustToReso || !form) {
        factor = 1.0f;
        return 1.0f;
    }
    QSize size = screenOverride();
    if (size.isEmpty()) {
        const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
        if (!screen) {
            factor = 1.0f;
            return 1.0f;
        }
        size = screen->size();
    }
    const float sy = static_cast<float>(size.height()) / kDesignHeight;
    const float sx = static_cast<float>(size.width()) / kDesignWidth;
    factor = sx;
    // The layouts stretch the controls with the form; grid columns have
    // widths of their own, so they are widened by the same ratio.
    form->resize(qRound(form->width() * sx), qRound(form->height() * sy));
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        QHeaderView* h = grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            h->resizeSection(c, qRound(h->sectionSize(c) * sx));
    }
    return sy;
}

float FitForm(QWidget* form, QWidget* container, bool centre, bool scale, float& factor)
{
    float result = 1.0f;
    if (scale)
        result = ScaleFormToScreen(form, factor);
    if (!form)
        return result;
    // Fitted before its first showing and never sized: its layout's size, not
    // the bare default, is what is centred.
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized) && form->layout()) form->adjustSize();
    QPoint at(0, 0);
    // Over the main window: below its menu and tool bars, not over them.
    if (auto* host = qobject_cast<QMainWindow*>(container); host && host->centralWidget() && form->isWindow())
        container = host->centralWidget();
    if (container) {
        // Never larger than the room it is shown in: a stretched or tall form
        // would hang over the edges and hide its title bar or its buttons.
        const QRect client = container->contentsRect();
        // A window of its own is placed by its frame, which needs room too.
        // Before its first showing its frame is not known: it will be as the
        // main window's.
        QSize frame(0, 0);
        if (form->isWindow()) {
            const QWidget* framed = form->windowHandle() ? form : container->window();
            frame = framed->frameGeometry().size() - framed->size();
        }
        const QSize bounded =
            form->size().boundedTo(client.size() - frame).expandedTo(form->minimumSize());
        if (bounded != form->size()) form->resize(bounded);
        const QSize outer = form->size() + frame;
        if (centre)
            at = QPoint(client.x() + std::max(0, (client.width() - outer.width()) / 2),
                        client.y() + std::max(0, (client.height() - outer.height()) / 2));
    }
    // A form inside the container is placed in its coordinates; a window of
    // its own in the screen's.
    if (container && !form->isWindow() && form->parentWidget())
        form->move(form->parentWidget()->mapFrom(container, at));
    else if (container)
        form->move(container->mapToGlobal(at));
    else
        form->move(at);
    return result;
}

static QWidget* programMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

float FitFormAtLoad(QWidget* form)
{
    if (!form)
        return 1.0f;
    QWidget* target = form;
    QWidget* container = nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        target = frame;
        if (QMdiArea* area = frame->mdiArea())
            container = area->viewport();
    } else {
        if (auto* dialog = qobject_cast<QDialog*>(form->window()); dialog && form->parentWidget() == dialog)
            target = dialog;
        if (!target->isWindow())
            return 1.0f;  // a part of another form: that form is fitted
        QWidget* owner = target->parentWidget() ? target->parentWidget()->window() : nullptr;
        container = owner ? owner : programMainWindow();
        // Qt opens a window of its own at most two thirds of the screen high,
        // squeezing a tall form's list to a row or two; it may have the room
        // it asks for, as far as the main window goes (bounded below). A size
        // the form gave itself stays.
        if (!target->testAttribute(Qt::WA_Resized) && container) {
            const QSize wanted = target->size().expandedTo(target->sizeHint());
            if (wanted != target->size()) target->resize(wanted);
        }
    }
    float factor = 1.0f;
    return FitForm(target, container, true, true, factor);
}

// ---- headings readable whole -------------------------------------------------

void setColumnChars(QTableView* grid, int section, int chars)
{
    const QFontMetrics fm(grid->font());
    grid->setColumnWidth(section, std::max(fm.averageCharWidth() * chars + 12, headingWidth(grid->horizontalHeader(), section)));
}

namespace {

// The item's text margins on either side, as the style draws them.
int cellMargins(const QTableView* grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
}

}  // namespace

int wholeTextWidth(const QLineEdit* box, const QString& text)
{
    // A line edit's usual width is made for 17 x's: the rest is what it keeps around its text.
    const QFontMetrics fm(box->font());
    const int around = std::max(0, box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')));
    return fm.horizontalAdvance(text) + around + 4;
}

void showWhole(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
    box->setMinimumWidth(std::max(box->sizeHint().width(), wholeTextWidth(box, text)));
}

int cellTextWidth(const QTableView* grid, const QString& text)
{
    return QFontMetrics(grid->font()).horizontalAdvance(text) + cellMargins(grid);
}

void setColumnChars(QTableView* grid, int section, int chars, dao::ColumnKind kind)
{
    setColumnChars(grid, section, chars);
    // Digits are wider than the average character: a count of characters
    // cuts the last digit of a date or an amount.
    QString widest;
    if (kind == dao::ColumnKind::Date) widest = QStringLiteral("00/00/0000");
    else if (kind == dao::ColumnKind::Money) widest = QStringLiteral("99,99,999.00");
    if (widest.isEmpty()) return;
    const int need = cellTextWidth(grid, widest);
    if (grid->columnWidth(section) < need) grid->setColumnWidth(section, need);
}

bool widenToShownRows(QTableView* grid, int maxChars)
{
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0) return false;
    QHeaderView* h = grid->horizontalHeader();
    // The rows in view; before the grid is laid out, as many as a page shows.
    int first = grid->rowAt(0);
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (first < 0) first = 0;
    if (last < 0) last = std::min(model->rowCount(), first + 40) - 1;
    // Measured once a pass: a page of rows asks for hundreds of widths.
    const QFontMetrics fm(grid->font());
    const int margins = cellMargins(grid);
    const int cap = fm.averageCharWidth() * maxChars + 12;
    bool grew = false;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QHeaderView::ResizeMode mode = h->sectionResizeMode(c);
        if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents) continue;
        if (sizedByUser(h, c)) continue;
        int need = 0;
        for (int r = first; r <= last; ++r) {
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            if (!text.isEmpty()) need = std::max(need, fm.horizontalAdvance(text) + margins);
        }
        need = std::min(need, cap);
        if (need > h->sectionSize(c)) {
            h->resizeSection(c, need);
            grew = true;
        }
    }
    return grew;
}

int columnsRoom(const QWidget* form)
{
    if (!form) return -1;
    QMargins around = form->layout() ? form->layout()->contentsMargins() : QMargins();
    int room = -1;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (const QMdiArea* area = frame->mdiArea(); area && area->isVisible()) {
            room = area->viewport()->width();
            around += frame->contentsMargins();
            if (frame->layout()) around += frame->layout()->contentsMargins();
        }
    } else if (form->isWindow() && form->isVisible()) {
        if (const QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
            room = s->availableGeometry().width() - (form->frameGeometry().width() - form->geometry().width());
    }
    return room < 0 ? -1 : std::max(0, room - around.left() - around.right());
}

bool growGridToColumns(QTableView* grid, const QWidget* form, int fallback)
{
    const int known = columnsRoom(form);
    const int want = std::max(0, std::min(wholeColumnsWidth(grid), known < 0 ? fallback : known));
    if (want <= grid->minimumWidth()) return false;
    grid->setMinimumWidth(want);
    return true;
}

int headingWidth(const QHeaderView* header, int section)
{
    const QAbstractItemModel* model = header ? header->model() : nullptr;
    if (!model) return 0;
    const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    QFont font = header->font();
    if (const QVariant f = model->headerData(section, header->orientation(), Qt::FontRole); f.canConvert<QFont>())
        font = f.value<QFont>();
    // A highlighted heading is drawn bold: room for that too.
    font.setBold(true);
    const QFontMetrics fm(font);
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    width += 2 * margin + 2;
    if (header->isSortIndicatorShown())
        width += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return width;
}

namespace {

// Tells the user's resizes from the program's: Qt resizes a section for
// the user only between the press on its header and the release.
class UserWidthKeeper : public QObject {
public:
    explicit UserWidthKeeper(QHeaderView* header) : QObject(header)
    {
        setObjectName(QStringLiteral("kdUserWidths"));
        header->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, [this](int section) {
            if (pressed_) sized_.insert(section);
        });
    }
    bool sized(int section) const { return sized_.contains(section); }
    bool pressed() const { return pressed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: pressed_ = true; break;
        // What a release sets off (a heading's click and the reading it
        // brings) is the program's.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) pressed_ = false;
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<int> sized_;
    bool pressed_ = false;
};

const UserWidthKeeper* userWidths(const QHeaderView* header)
{
    return header ? header->findChild<UserWidthKeeper*>(QStringLiteral("kdUserWidths"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

const char* const kHeadingsKept = "kdHeadingsKept";

class HeadingKeeper : public QObject {
public:
    explicit HeadingKeeper(QHeaderView* header) : QObject(header), header_(header)
    {
        connect(header, &QHeaderView::sectionCountChanged, this, &HeadingKeeper::schedule);
        connect(header, &QHeaderView::sectionResized, this, [this] {
            // A column the user drags narrower stays as the user left it.
            if (QGuiApplication::mouseButtons() == Qt::NoButton) schedule();
        });
        header->installEventFilter(this);
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == header_ && event->type() == QEvent::Show) schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    // Queued: the form sets its own widths first, and one pass serves a
    // burst of changes.
    void schedule()
    {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            pending_ = false;
            widen();
        }, Qt::QueuedConnection);
    }

    void followModel()
    {
        QAbstractItemModel* model = header_->model();
        if (model == model_) return;
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        if (!model) return;
        connect(model, &QAbstractItemModel::headerDataChanged, this, &HeadingKeeper::schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &HeadingKeeper::schedule);
        connect(model, &QAbstractItemModel::columnsInserted, this, &HeadingKeeper::schedule);
    }

    void widen()
    {
        if (!header_) return;
        followModel();
        const int last = header_->logicalIndex(header_->count() - 1);
        for (int i = 0; i < header_->count(); ++i) {
            if (header_->isSectionHidden(i)) continue;
            const QHeaderView::ResizeMode mode = header_->sectionResizeMode(i);
            if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents) continue;
            if (i == last && header_->stretchLastSection()) continue;
            if (sizedByUser(header_, i)) continue;
            const int need = headingWidth(header_, i);
            if (header_->sectionSize(i) < need) header_->resizeSection(i, need);
        }
    }

    QPointer<QHeaderView> header_;
    QPointer<QAbstractItemModel> model_;
    bool pending_ = false;
};

class AllHeadingsKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* header = qobject_cast<QHeaderView*>(watched); header && header->orientation() == Qt::Horizontal)
                keepHeadingsWhole(header);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepHeadingsWhole(QHeaderView* header)
{
    if (!header || header->property(kHeadingsKept).toBool()) return;
    header->setProperty(kHeadingsKept, true);
    new HeadingKeeper(header);
}

void keepUserWidths(QHeaderView* header)
{
    if (header && !userWidths(header)) new UserWidthKeeper(header);
}

bool sizedByUser(const QHeaderView* header, int section)
{
    const UserWidthKeeper* k = userWidths(header);
    return k && k->sized(section);
}

bool userSizing(const QHeaderView* header)
{
    const UserWidthKeeper* k = userWidths(header);
    return k && k->pressed();
}

void keepAllHeadingsWhole()
{
    static QPointer<AllHeadingsKeeper> keeper;
    if (keeper || !qApp) return;
    keeper = new AllHeadingsKeeper(qApp);
    qApp->installEventFilter(keeper);
}

int wholeColumnsWidth(const QTableView* g)
{
    int need = g->horizontalHeader()->length() + 2 * g->frameWidth();
    if (!g->verticalHeader()->isHidden()) need += g->verticalHeader()->sizeHint().width();
    // Room for the vertical bar, so a long list does not bring the horizontal one.
    if (g->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        need += g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    return need;
}

int rowsInViewHeight(const QTableView* g, int rows)
{
    int need = rows * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth();
    if (!g->horizontalHeader()->isHidden()) need += g->horizontalHeader()->sizeHint().height();
    if (g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        need += g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    return need;
}

}  // namespace kd::ui
