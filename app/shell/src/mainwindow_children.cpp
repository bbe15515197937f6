// The main window's child windows: the forms it shows, where they stand, and
// which form each one hands back to when it closes.

#include <shell/mainwindow.h>

#include "mainwindow_children.h"

#include <shell/about.h>
#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/helpprint.h>
#include <shell/licmain.h>
#include <shell/rights.h>
#include <shell/sysadmn.h>

#include <kd/data/databases.h>
#include <kd/data/indexes.h>
#include <ui/dateformat.h>
#include <ui/editmove.h>
#include <ui/fitform.h>
#include <ui/liclib.h>
#include <ui/smallwindows.h>
#include <ui/viewlist.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace kd {

namespace mdiforms {

// Every form the shell has shown, in load order (Close All goes backwards).
std::vector<QPointer<QWidget>>& shownForms()
{
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

void pruneShownForms()
{
    auto& v = shownForms();
    v.erase(std::remove_if(v.begin(), v.end(), [](const QPointer<QWidget>& f) { return f.isNull(); }), v.end());
}

// Which form each shown form was opened from: a closed form hands back to
// it, and it never covers the form it waits for.
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& openers()
{
    static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> v;
    return v;
}

// The newest form still open that `form` opened.
QWidget* openedFrom(const QWidget* form)
{
    auto& v = openers();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->second == form && it->first && it->first->isVisible() && !shell::formClosed(it->first))
            return it->first;
    return nullptr;
}

bool countsAsForm(const QWidget* w)
{
    return w->isWindow() && !qobject_cast<const QMenu*>(w) && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::ToolTip;
}

QMdiSubWindow* childFrameOf(QWidget* form)
{
    auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    return sub && sub->widget() == form ? sub : nullptr;
}

namespace {
std::vector<QPointer<QWidget>>& firstShown()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}
}  // namespace

void noteFirstShown(QWidget* w)
{
    if (!w || !(w->isWindow() ? countsAsForm(w) : childFrameOf(w) != nullptr)) return;
    auto& v = firstShown();
    if (std::find(v.begin(), v.end(), w) != v.end()) return;
    // Message boxes come and go: the gone are dropped as the list grows.
    if (v.size() >= 64) v.erase(std::remove_if(v.begin(), v.end(), [](const QPointer<QWidget>& f) { return f.isNull(); }), v.end());
    v.emplace_back(w);
}

int firstShownAt(const QWidget* w)
{
    const auto& v = firstShown();
    const auto it = std::find(v.begin(), v.end(), w);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

}  // namespace mdiforms

using namespace mdiforms;

void frmAppMain::followActiveForm(QMdiSubWindow* sub)
{
    // A window being activated is taken as it is, though not shown yet; else
    // the current one, or when that is going, the one used last before it.
    if (sub && shell::formClosed(sub->widget())) sub = nullptr;
    if (!sub) {
        sub = mdi_->currentSubWindow();
        if (sub && (sub->isHidden() || shell::formClosed(sub->widget()))) sub = nullptr;
        if (!sub)
            for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::ActivationHistoryOrder))
                if (!w->isHidden() && w->widget() && !shell::formClosed(w->widget())) sub = w;
    }
    auto* form = sub ? dynamic_cast<ui::IEditMoveForm*>(sub->widget()) : nullptr;
    if (form) {
        try {
            form->ActivateToolBar(toolbar_);
            return;
        } catch (...) {
            // A form that cannot read its place gets no record key.
        }
    }
    for (QAction* a : toolbar_->actions()) a->setEnabled(false);
    ui::modLicLock::EnableToolButtons(toolbar_);
}

QWidget* frmAppMain::activeForm() const
{
    if (QWidget* active = QApplication::activeWindow(); active && active != this && countsAsForm(active))
        return active;
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void frmAppMain::noteOpener(QWidget* form, QWidget* by)
{
    auto& v = openers();
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& p) { return p.first.isNull(); }), v.end());
    if (!by || by == form) return;
    v.emplace_back(form, by);
    // Back to the opener once the form is gone, not to whichever window the
    // area or the system would choose.
    QPointer<QWidget> opener = by;
    auto handBack = [this, opener] {
        QMetaObject::invokeMethod(
            this,
            [opener] {
                if (opener && opener->isVisible() && !shell::formClosed(opener)) {
                    // An opener still waiting for another of its forms lets that one stay in front.
                    QWidget* front = opener;
                    while (!front->isEnabled())
                        if (QWidget* waitedFor = openedFrom(front)) front = waitedFor;
                        else break;
                    shell::activateForm(front);
                }
            },
            Qt::QueuedConnection);
    };
    // A child window's frame goes after its form, and the area then picks
    // its own next window: the hand back waits for the frame.
    QObject* goes = childFrameOf(form) ? static_cast<QObject*>(childFrameOf(form)) : form;
    connect(goes, &QObject::destroyed, this, handBack);
}

void frmAppMain::activateWaitedFor(QMdiSubWindow* sub)
{
    // A greyed form waits for one it opened: that one stays in front.
    QWidget* form = sub ? sub->widget() : nullptr;
    if (!form || form->isEnabled()) return;
    QWidget* front = openedFrom(form);
    if (!front) return;
    while (!front->isEnabled())
        if (QWidget* next = openedFrom(front)) front = next;
        else break;
    QPointer<QWidget> guarded = front;
    QMetaObject::invokeMethod(
        this, [guarded] { if (guarded && guarded->isVisible()) shell::activateForm(guarded); }, Qt::QueuedConnection);
}

QMdiSubWindow* frmAppMain::addChildWindow(QWidget* form)
{
    QMdiSubWindow* sub = ui::addFramed(mdi_, form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(programIcon());
    // The form closing itself (its own button, close(), a dialog's done())
    // deletes it; its frame goes too. Queued: while the form is being
    // destroyed the frame still holds it.
    QPointer<QMdiSubWindow> frame = sub;
    connect(form, &QObject::destroyed, this, [this, frame] {
        if (frmAppMain::instance() != this) return;  // the main window itself is going
        QMetaObject::invokeMethod(
            this,
            [this, frame] {
                if (frame) frame->close();
                formClosed();
            },
            Qt::QueuedConnection);
    });
    sub->show();
    form->show();
    return sub;
}

void frmAppMain::openCalendar()
{
    auto* calendar = new ui::frmCalendar(this);
    shell::addChild(calendar);
    // Centred across the client area, 100 twips from its top.
    if (QMdiSubWindow* sub = childFrameOf(calendar))
        sub->move(std::max(0, (mdi_->viewport()->width() - sub->width()) / 2), 100 / 15);
}

QList<QWidget*> frmAppMain::loadedForms() const
{
    QList<QWidget*> forms;
    pruneShownForms();
    const QList<QMdiSubWindow*> frames = mdi_->subWindowList();
    for (const QPointer<QWidget>& f : shownForms()) {
        if (shell::formClosed(f)) continue;
        // A child window closed from its title bar has left the area; its
        // form only waits to be deleted with it.
        if (QMdiSubWindow* sub = childFrameOf(f); sub && !frames.contains(sub)) continue;
        forms << f.data();
    }
    for (QMdiSubWindow* sub : frames)
        if (QWidget* w = sub->widget(); w && !forms.contains(w) && !shell::formClosed(w)) forms << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && countsAsForm(w) && !forms.contains(w)) forms << w;
    return forms;
}

int frmAppMain::otherFormCount() const { return static_cast<int>(loadedForms().size()); }

bool frmAppMain::CloseAllForms(bool stopWhenOneStays)
{
    QList<QWidget*> forms = loadedForms();
    // Newest on screen first, wherever a form was loaded (a report's choices
    // in a window of their own are listed after the shell's forms): a
    // letter's composer asks while the pending list it came from is open.
    std::stable_sort(forms.begin(), forms.end(),
                     [](const QWidget* a, const QWidget* b) { return firstShownAt(a) < firstShownAt(b); });
    QList<QPointer<QWidget>> guarded;
    for (QWidget* w : forms) guarded << w;
    QList<QWidget*> kept;
    for (auto it = guarded.rbegin(); it != guarded.rend(); ++it) {
        QWidget* w = *it;
        if (!w || shell::formClosed(w)) continue;  // gone with an earlier one
        // A greyed form waits for the one it opened: while that one is kept
        // open (the user's typing), so is the form waiting for it.
        const bool waits = !w->isEnabled() && kept.contains(openedFrom(w));
        if (waits || !shell::closeShownForm(w)) {
            kept << w;
            if (stopWhenOneStays) return false;
        }
    }
    return kept.isEmpty();
}

void frmAppMain::TileChildren(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> subs;
    bool iconsShown = false;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->isHidden()) continue;
        if (sub->isMinimized()) iconsShown = true;
        else subs << sub;
    }
    if (subs.isEmpty()) return;
    QRect area = mdi_->viewport()->rect();
    // Minimised windows keep their row along the bottom.
    if (iconsShown) {
        ArrangeIcons();
        int top = area.bottom() + 1;
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (!sub->isHidden() && sub->isMinimized()) top = std::min(top, sub->y());
        area.setBottom(top - 1);
    }
    // A window never goes below the room its form needs: the ones after it
    // move on and the area scrolls to them.
    const int n = static_cast<int>(subs.size());
    const bool across = orientation == Qt::Vertical;
    // When the windows run past the edge, the bar that scrolls to them takes
    // room from the other side: leave it that room, or a second bar follows
    // and the windows' title buttons go out of sight.
    {
        const int room = across ? area.width() : area.height();
        int needed = 0;
        for (int i = 0; i < n; ++i) {
            const QSize least = subs[i]->minimumSizeHint().expandedTo(subs[i]->minimumSize());
            const int share = room * (i + 1) / n - room * i / n;
            needed += std::max(share, across ? least.width() : least.height());
        }
        QScrollBar* bar = across ? mdi_->horizontalScrollBar() : mdi_->verticalScrollBar();
        if (needed > room && !bar->isVisible()) {
            if (across) area.setBottom(area.bottom() - bar->sizeHint().height());
            else area.setRight(area.right() - bar->sizeHint().width());
        }
    }
    int next = across ? area.left() : area.top();
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        if (sub->isMaximized()) sub->showNormal();
        const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
        QRect r;
        if (orientation == Qt::Vertical) {
            const int share = area.width() * (i + 1) / n - area.width() * i / n;
            r = QRect(next, area.top(), std::max(share, least.width()), std::max(area.height(), least.height()));
            next = r.right() + 1;
        } else {
            const int share = area.height() * (i + 1) / n - area.height() * i / n;
            r = QRect(area.left(), next, std::max(area.width(), least.width()), std::max(share, least.height()));
            next = r.bottom() + 1;
        }
        sub->setGeometry(r);
        sub->setProperty(ui::kTiledMark, true);
    }
}

void frmAppMain::ArrangeIcons()
{
    const QRect area = mdi_->viewport()->rect();
    int x = area.left();
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->isHidden() || !sub->isMinimized()) continue;
        const QSize s = sub->size();
        if (x > area.left() && x + s.width() > area.right() + 1) {
            x = area.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - s.height());
        x += s.width();
        rowHeight = std::max(rowHeight, s.height());
    }
}

}  // namespace kd
