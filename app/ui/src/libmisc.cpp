#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace kd::ui {

namespace {

QPointer<QWidget>& lastFocus()
{
    static QPointer<QWidget> w;
    return w;
}

kit::ServiceSlot<ProgramEnd> gProgramEnd{"ui::programEnd"};

// The open colours only: a control closed for input keeps the closed look.
void setBackground(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    w->setPalette(p);
}

// Boxes the user types into get the focus colour. Lists, tables and grids do
// not: their Base is the whole viewport, and their current row already shows
// where the focus is.
bool isEditBox(QWidget* c)
{
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
           qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c);
}

void gatherLayoutStops(QLayout* layout, std::vector<QWidget*>& stops);

// The tab stops of one widget of a layout: itself when it takes the Tab, then
// what it holds (the pages of a tab control, the controls of a frame).
void gatherWidgetStops(QWidget* w, std::vector<QWidget*>& stops)
{
    if (!w)
        return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // Tab goes from the box before straight into the shown page; the page
        // tabs stay reachable by mouse and Ctrl+Tab.
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        tabs->setFocusPolicy(Qt::NoFocus);
        for (int i = 0; i < tabs->count(); ++i)
            gatherWidgetStops(tabs->widget(i), stops);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            gatherWidgetStops(stack->widget(i), stops);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
        gatherWidgetStops(scroll->widget(), stops);
        return;
    }
    if (w->focusPolicy() & Qt::TabFocus)
        stops.push_back(w);
    // Boxes, lists and combos keep their inner parts to themselves.
    const bool control = qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
    if (!control && w->layout())
        gatherLayoutStops(w->layout(), stops);
}

void gatherItemStops(QLayoutItem* item, std::vector<QWidget*>& stops)
{
    if (!item)
        return;
    if (QWidget* w = item->widget())
        gatherWidgetStops(w, stops);
    else if (QLayout* inner = item->layout())
        gatherLayoutStops(inner, stops);
}

// In the order the user reads the layout: a grid by rows, then columns; a
// form layout row by row; other layouts in their own order.
void gatherLayoutStops(QLayout* layout, std::vector<QWidget*>& stops)
{
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int r = 0; r < form->rowCount(); ++r)
            for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                gatherItemStops(form->itemAt(r, role), stops);
        return;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::vector<std::tuple<int, int, int>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.emplace_back(row, column, i);
        }
        std::stable_sort(cells.begin(), cells.end());
        for (const auto& [row, column, i] : cells)
            gatherItemStops(grid->itemAt(i), stops);
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        gatherItemStops(layout->itemAt(i), stops);
}

}  // namespace

QWidget* setTabOrderFromLayout(QWidget* form, const std::vector<QWidget*>& last)
{
    if (!form || !form->layout())
        return nullptr;
    std::vector<QWidget*> found;
    gatherLayoutStops(form->layout(), found);
    std::vector<QWidget*> order;
    for (QWidget* w : found)
        if (std::find(last.begin(), last.end(), w) == last.end() && std::find(order.begin(), order.end(), w) == order.end())
            order.push_back(w);
    for (QWidget* w : last)
        if (w && (w->focusPolicy() & Qt::TabFocus))
            order.push_back(w);
    if (order.empty())
        return nullptr;
    // The chain is a ring through the form: the form itself is the anchor,
    // so the first stop follows it (else the ring would read right but a
    // dialog around the form would start on whatever was made first).
    // setTabOrder passes over widgets that take no focus, hence the switch.
    const Qt::FocusPolicy policy = form->focusPolicy();
    form->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = form;
    for (QWidget* w : order) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    form->setFocusPolicy(policy);
    return order.front();
}

void fitCaptions(QWidget* form)
{
    if (!form)
        return;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const int cap = label->maximumWidth();
        if (cap >= QWIDGETSIZE_MAX || label->sizeHint().width() <= cap)
            continue;
        label->setWordWrap(true);
        // A fixed height would cut the added lines off again.
        label->setMaximumHeight(QWIDGETSIZE_MAX);
        label->setMinimumHeight(label->heightForWidth(cap));
    }
}

namespace modLibMisc {

void HighlightControl(QWidget* c)
{
    if (!c)
        return;
    if (auto* combo = qobject_cast<widgets::QDBCombo*>(c)) {
        setBackground(combo, QPalette::Base, kFocusColour);
        combo->raise();
    } else if (isEditBox(c)) {
        setBackground(c, QPalette::Base, kFocusColour);
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        c->setAutoFillBackground(true);
        setBackground(c, QPalette::Window, kFocusColour);
    } else if (qobject_cast<QPushButton*>(c)) {
        setBackground(c, QPalette::Button, kFocusColour);
    }
}

void ShowOnly(QWidget* box, bool passedByTab)
{
    if (!box)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setReadOnly(true);
    if (passedByTab)
        box->setFocusPolicy(Qt::NoFocus);
    setBackground(box, QPalette::Base, RestingFill(box));
}

QColor RestingFill(const QWidget* box)
{
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    return edit && edit->isReadOnly() ? QApplication::palette().color(QPalette::Window) : QColor(Qt::white);
}

void UnhighlightControl(QWidget* c)
{
    if (!c)
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    if (isEditBox(c)) {
        setBackground(c, QPalette::Base, RestingFill(c));
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        setBackground(c, QPalette::Window, buttonFace);
    } else if (qobject_cast<QPushButton*>(c)) {
        setBackground(c, QPalette::Button, buttonFace);
    }
}

void HighlightLabel(QWidget* c)
{
    if (auto* label = qobject_cast<QLabel*>(c)) {
        const QPalette system = QApplication::palette();
        label->setAutoFillBackground(true);
        setBackground(label, QPalette::Window, system.color(QPalette::Highlight));
        setBackground(label, QPalette::WindowText, system.color(QPalette::HighlightedText));
    } else if (auto* box = qobject_cast<QLineEdit*>(c)) {
        box->setFrame(true);
    }
}

void UnhighlightLabel(QWidget* c)
{
    if (auto* label = qobject_cast<QLabel*>(c)) {
        label->setAutoFillBackground(true);
        setBackground(label, QPalette::Window, Qt::white);
        setBackground(label, QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    } else if (auto* box = qobject_cast<QLineEdit*>(c)) {
        box->setFrame(false);
    }
}

void PopCalendar(QWidget* dateBox, QCalendarWidget* calendar, int Mode)
{
    if (!dateBox || !calendar)
        return;
    calendar->raise();
    auto* edit = qobject_cast<QLineEdit*>(dateBox);
    if (calendar->isVisible()) {
        if (edit)
            edit->setText(calendar->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    QWidget* container = calendar->parentWidget();
    const QPoint at = container ? dateBox->mapTo(container->window(), QPoint(0, 0)) : dateBox->mapToGlobal(QPoint(0, 0));
    QPoint origin = at;
    if (container && container != container->window())
        origin = container->mapFrom(container->window(), at);
    int top = origin.y() + 3;  // a few pixels' drop below the box's top edge
    int left = origin.x();
    if (edit) {
        if (const auto d = widgets::DateBox::parse(edit->text()))
            calendar->setSelectedDate(QDate(d->year(), d->month(), d->day()));
    }
    if (Mode % 2 != 0)
        top -= calendar->height();
    else
        top += dateBox->height();
    if (Mode >= 200)
        left += dateBox->width() - calendar->width();
    calendar->move(left, top);
    calendar->setVisible(true);
    calendar->setFocus();
}

int FindListItemIndex(const QAbstractItemModel* list, std::int32_t Value)
{
    if (!list)
        return -1;
    const int count = list->rowCount();
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const auto v = list->index(i, 0).data(Qt::UserRole).toLongLong(&ok);
        if (ok && v == Value)
            return i;
    }
    return -1;
}

void ShowSysError(const std::string& ProcedureName, std::int32_t ErrorNo)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("frmSysError"));
    dlg.setWindowTitle(QStringLiteral("System Error"));
    auto* layout = new QVBoxLayout(&dlg);
    auto* halted = new QLabel(QStringLiteral("System is Halted"), &dlg);
    auto* l1 = new QLabel(QStringLiteral("Abnormal Termination No. : ") + QString::number(ErrorNo), &dlg);
    l1->setObjectName(QStringLiteral("lblMssg1"));
    auto* l2 = new QLabel(QStringLiteral("Procedure Name : ") + QString::fromStdString(ProcedureName), &dlg);
    l2->setObjectName(QStringLiteral("lblMssg2"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    ok->setObjectName(QStringLiteral("cmdOk"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    layout->addWidget(halted);
    layout->addWidget(l1);
    layout->addWidget(l2);
    layout->addWidget(ok);
    dlg.setModal(true);
    dlg.exec();
    if (gProgramEnd) gProgramEnd->afterSystemError();
    else std::exit(1);
}

}  // namespace modLibMisc

QWidget* gctlLastFocus() { return lastFocus(); }
void setGctlLastFocus(QWidget* w) { lastFocus() = w; }

kit::ServiceSlot<ProgramEnd>& programEnd() { return gProgramEnd; }

// ---- FormBehaviour ----------------------------------------------------------

FormBehaviour::FormBehaviour(QWidget* form, std::function<void()> ok)
    : QObject(form), form_(form), ok_(std::move(ok))
{
    watch(form);
    for (QWidget* w : form->findChildren<QWidget*>())
        watch(w);
}

void FormBehaviour::watch(QWidget* w)
{
    // Installing again would put this filter in front of the ones the form
    // set up after it (a list's own Enter), so each widget is taken once.
    static const char* const kWatchedBy = "kdFormBehaviour";
    if (w->property(kWatchedBy).value<QObject*>() == this)
        return;
    w->setProperty(kWatchedBy, QVariant::fromValue<QObject*>(this));
    w->installEventFilter(this);
}

namespace {

// Ctrl+Enter: the first control the key reaches runs OK once; an open combo
// list keeps its key.
bool fbCtrlEnterRunsOk(const std::function<void()>& ok, QWidget* w, QKeyEvent* k)
{
    if (!ok || (k->modifiers() & Qt::AltModifier))
        return false;
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
        return false;
    const std::function<void()> run = ok;  // OK may close and delete the form
    run();
    return true;
}

// A plain or Shift+Enter on `w`: moved on as a Tab, a button pressed, or left
// to the control that owns it.
bool fbEnterMovesOn(QWidget* form, QWidget* w, QKeyEvent* k)
{
    if (k->modifiers() & Qt::AltModifier)
        return false;  // Alt+Enter is no Tab
    // An Enter the focused control left alone goes up to its containers:
    // it is not theirs to turn into a Tab. A list or grid has had its
    // Enter (its row is chosen); at the form the focus then moves on.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != w && w->isAncestorOf(focus)) {
        if (w != form || !qobject_cast<QAbstractItemView*>(focus))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(form, &tab);
        return true;
    }
    // A check box or option button only moves on: Enter never ticks it.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        if (k->modifiers() & Qt::AltModifier)
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A button with the focus acts on Enter, as the form's OK does.
        if (k->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }
    // A list or grid chooses or moves on by its own Enter (its activated
    // row, the form's pick); as a Tab it would move the current row.
    if (qobject_cast<QAbstractItemView*>(w))
        return false;
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return false;
    // Enter on the open list of a combo chooses the row and moves on, as
    // Enter does from any box. In a grid the cell's editor stays for the
    // grid to take the value.
    // With no row picked (a box rubbed out, a text that matches none) the
    // list goes and Enter moves on all the same.
    if (auto* combo = qobject_cast<widgets::QDBCombo*>(w); combo && combo->isListOpen()) {
        bool inGrid = false;
        for (QWidget* p = combo->parentWidget(); p && p != form && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<QAbstractItemView*>(p) != nullptr;
        if (inGrid)
            return false;
        if (!combo->chooseFromList())
            combo->closeList();
        else if (QApplication::focusWidget() != combo)
            return true;  // the choice has moved the focus itself
    }
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
        return false;
    if (w == form)
        return false;
    // Enter moves on like Tab; the box's own leaving checks run on the way.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    return true;
}

}  // namespace

bool FormBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (auto* cw = qobject_cast<QWidget*>(child)) {
            watch(cw);
            for (QWidget* g : cw->findChildren<QWidget*>())
                watch(g);
        }
        break;
    }
    case QEvent::FocusIn:
        if (w != form_) {
            modLibMisc::HighlightControl(w);
            setGctlLastFocus(w);
        }
        break;
    case QEvent::FocusOut:
        if (w != form_)
            modLibMisc::UnhighlightControl(w);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            break;
        if (k->modifiers() & Qt::ControlModifier)
            return fbCtrlEnterRunsOk(ok_, w, k);
        return fbEnterMovesOn(form_, w, k);
    }
    default: break;
    }
    return false;
}

FormBehaviour* installFormBehaviour(QWidget* form, std::function<void()> ok)
{
    if (!form)
        return nullptr;
    if (auto* existing = form->findChild<FormBehaviour*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (ok)
            existing->setOk(std::move(ok));
        return existing;
    }
    return new FormBehaviour(form, std::move(ok));
}

}  // namespace kd::ui
