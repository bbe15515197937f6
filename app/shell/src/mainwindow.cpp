#include <shell/mainwindow.h>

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
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace kd {

namespace {

frmAppMain* gMain = nullptr;

struct ToolDef {
    int position;
    const char* key;  // empty: separator or blank button
    const char* tip;
    QStyle::StandardPixmap icon;
};

const ToolDef kTools[] = {
    {1, "AddNew", "Add New(Ctrl+N)", QStyle::SP_FileIcon},
    {2, "Select", "Open(Ctrl+O)", QStyle::SP_DialogOpenButton},
    {3, "Save", "Save(Ctrl+S)", QStyle::SP_DialogSaveButton},
    {4, "Undo", "Undo Changes(Ctrl+Z)", QStyle::SP_ArrowBack},
    {5, "Replicate", "Replicate", QStyle::SP_FileDialogNewFolder},
    {6, "", "", QStyle::SP_CustomBase},
    {7, "", "", QStyle::SP_CustomBase},
    {8, "Print", "Print(Ctrl+P)", QStyle::SP_FileDialogDetailedView},
    {9, "", "", QStyle::SP_CustomBase},
    {10, "Cut", "Cut(Ctrl+X)", QStyle::SP_DialogDiscardButton},
    {11, "Copy", "Copy(Ctrl+C)", QStyle::SP_FileDialogListView},
    {12, "Paste", "Paste(Ctrl+V)", QStyle::SP_FileDialogContentsView},
    {13, "", "", QStyle::SP_CustomBase},
    {14, "MoveFirst", "Move First(Ctrl+Home)", QStyle::SP_MediaSkipBackward},
    {15, "MovePrev", "Move Prev.(Ctrl+PgUp)", QStyle::SP_MediaSeekBackward},
    {16, "MoveNext", "Move Next(Ctrl+PgDn)", QStyle::SP_MediaSeekForward},
    {17, "MoveLast", "Move Last(Ctrl+End)", QStyle::SP_MediaSkipForward},
    {18, "", "", QStyle::SP_CustomBase},
    {19, "Calculator", "Calculator", QStyle::SP_ComputerIcon},
    {20, "WordPad", "WordPad", QStyle::SP_FileDialogInfoView},
    {21, "Calendar", "Calendar", QStyle::SP_FileDialogStart},
    {22, "", "", QStyle::SP_CustomBase},
    {23, "AppointmentPad", "Appointment Pad", QStyle::SP_MessageBoxInformation},
};

bool isToolSeparator(int position) { return position == 6 || position == 9 || position == 13 || position == 18 || position == 22; }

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

// Marks a child window the Windows menu has tiled.
constexpr const char* kTiledMark = "kdTiled";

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

// A small drawn icon for an installation that ships none.
QIcon drawnProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb0, 0x1c, 0x2e));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        p.setBrush(QColor(0xf2, 0xc1, 0x2e));
        p.drawRect(QRectF(0, size * 0.72, size, size * 0.1));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(std::max(6, size * 9 / 20));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size * 0.72), Qt::AlignCenter, QStringLiteral("KD"));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The short-date dialog is for a stored "Y" only: the program's own style is
// always acceptable, so an installation where nobody ever chose does not get
// the dialog at every start.
bool dateDialogAskedFor()
{
    widgets::UiHelper& helper = widgets::goUiHelper();
    QSettings settings(QString::fromStdString(helper.settingsFile()), QSettings::IniFormat);
    if (!settings.contains(QString::fromUtf8(ui::kAppTitle) + QStringLiteral("/Version/ShowDateDialog"))) return false;
    return helper.DateDialogWanted(ui::kAppTitle);
}

}  // namespace

QIcon programIcon()
{
    const QIcon own = QApplication::windowIcon();
    if (!own.isNull()) return own;
    static const QIcon drawn = drawnProgramIcon();
    return drawn;
}

// ---- forms registry glue ---------------------------------------------------

namespace shell {

QWidget* mainWindowWidget() { return gMain; }

void addChild(QWidget* form, unsigned flags)
{
    if (!form) return;
    // The flags of the command being run add to those the launcher passed.
    flags |= launchingFlags();
    noteLaunchedForm(form);
    form->setAttribute(Qt::WA_DeleteOnClose);
    pruneShownForms();
    shownForms().emplace_back(form);
    QWidget* opener = gMain ? gMain->activeForm() : nullptr;
    if (gMain && !(flags & (formflag::TopLevel | formflag::Modal))) {
        gMain->addChildWindow(form);
        gMain->noteOpener(form, opener);
        return;
    }
    if (gMain) gMain->noteOpener(form, opener);
    if (!form->isWindow()) form->setWindowFlag(Qt::Window, true);
    if (!form->testAttribute(Qt::WA_SetWindowIcon)) form->setWindowIcon(programIcon());
    if (gMain) {
        QPointer<frmAppMain> host = gMain;
        QObject::connect(form, &QObject::destroyed, gMain, [host] {
            QMetaObject::invokeMethod(
                host, [host] { if (host) host->refreshCaption(); }, Qt::QueuedConnection);
        });
    }
    // A modal form is never a child window: the command that opened it waits
    // for it (openForm).
    if (flags & formflag::Modal) form->setWindowModality(Qt::ApplicationModal);
    form->show();
    // A window that does not place itself would open at the screen's corner,
    // over the menu bar: it goes in the middle of the work area. Placed once
    // shown, when its frame is known.
    if (gMain && gMain->centralWidget() && !form->testAttribute(Qt::WA_Moved)) {
        float factor = 1.0f;
        ui::FitForm(form, gMain->centralWidget(), true, false, factor);
    }
    // The keyboard goes to it, with or without a window manager that gives it.
    form->activateWindow();
}

void refreshCaption()
{
    if (gbAgencyOpen && gnAgntSno > 0 && gdbCommon && gdbCommon.isOpen()) {
        try {
            dao::Recordset rs = gdbCommon.openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?",
                                                        dao::RecordsetType::Snapshot, dao::opt::None,
                                                        {static_cast<std::int16_t>(gnAgntSno)});
            if (!rs.eof()) {
                const dao::Variant name = rs.value("Agnt_Name");
                gsAgntName = name.isNull() ? std::string() : name.toString();
            }
            rs.close();
        } catch (const dao::Error&) {
            // The caption keeps the name it had.
        }
    }
    modLicMain::SetMainCaption();
}

}  // namespace shell

// ---- the window ------------------------------------------------------------

frmAppMain* frmAppMain::instance() { return gMain; }

frmAppMain::frmAppMain(QWidget* parent) : QMainWindow(parent)
{
    gMain = this;
    setObjectName("frmAppMain");
    setWindowTitle(widgets::kProgramTitleCaps);
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    // A window that closes hands back to the one used before it, not to the
    // oldest.
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdi_);

    buildMenus();
    buildToolbar();
    // The toolbar is the active form's: another form closing or being left
    // hands it over rather than switching it off.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (gMain != this) return;  // the main window itself is going
        // No window active while the main window is left: the keys stay as they are.
        if (sub || mdi_->subWindowList().isEmpty()) followActiveForm(sub);
        activateWaitedFor(sub);
    });

    status_ = new QLabel(this);
    status_->setObjectName("sbrAppMain");
    statusBar()->addWidget(status_, 1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("appMainProgressBar");
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(200);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);

    dateTimer_ = new QTimer(this);
    dateTimer_->setObjectName("tmrDateFormat");
    dateTimer_->setInterval(1000);
    connect(dateTimer_, &QTimer::timeout, this, &frmAppMain::CheckDateStyle);
    dateTimer_->start();

    loadScreenSetting();

    shell::setMenuHost(this);
    kit::setFormTableWatcher(this);
    refreshCommands();
    ui::keepAllHeadingsWhole();
    // Room for the largest form; on a smaller screen all of it.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = shown ? shown->availableGeometry() : QRect(QPoint(0, 0), ui::kMainWindowSize);
    resize(ui::kMainWindowSize.boundedTo(room.size()));
}

frmAppMain::~frmAppMain()
{
    if (kit::formTableWatcher() == this) kit::setFormTableWatcher(nullptr);
    if (shell::menuHost() == this) shell::setMenuHost(nullptr);
    if (gMain == this) gMain = nullptr;
}

void frmAppMain::buildMenus()
{
    for (const shell::MenuEntry& e : shell::menuTable()) {
        QMenu* parentMenu = e.parent.empty() ? nullptr : menus_[e.parent];
        QAction* act = nullptr;
        switch (e.kind) {
        case shell::MenuKind::Menu: {
            QMenu* m = parentMenu ? parentMenu->addMenu(QString::fromStdString(e.caption))
                                  : menuBar()->addMenu(QString::fromStdString(e.caption));
            m->setObjectName(QString::fromStdString(e.name));
            menus_[e.name] = m;
            act = m->menuAction();
            const std::string name = e.name;
            if (shell::isPopupMenu(name)) connect(m, &QMenu::aboutToShow, this, [this, name] { popup_ = name; });
            break;
        }
        case shell::MenuKind::Separator:
            act = parentMenu->addSeparator();
            break;
        case shell::MenuKind::Item: {
            act = parentMenu->addAction(QString::fromStdString(e.caption));
            act->setCheckable(e.checkable);
            const std::string name = e.name;
            connect(act, &QAction::triggered, this, [this, name] { dispatchCommand(name, true); });
            break;
        }
        }
        act->setObjectName(QString::fromStdString(e.name));
        if (e.hidden) act->setVisible(false);
        if (e.disabled) logicalEnabled_[e.name] = false;
        actions_[e.name] = act;
    }
    // The Windows menu lists the open child windows below its own items.
    QMenu* windows = menus_["mnuWindow"];
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        for (QAction* a : windows->actions())
            if (a->property("kdWindowEntry").toBool()) {
                windows->removeAction(a);
                a->deleteLater();
            }
        // Hidden forms and frames whose form has gone are not listed.
        QList<QMdiSubWindow*> subs;
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (sub->widget() && !sub->isHidden()) subs << sub;
        if (!subs.isEmpty()) windows->addSeparator()->setProperty("kdWindowEntry", true);
        for (QMdiSubWindow* sub : subs) {
            QAction* a = windows->addAction(sub->windowTitle());
            a->setProperty("kdWindowEntry", true);
            a->setCheckable(true);
            a->setChecked(sub == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
        }
    });
}

void frmAppMain::buildToolbar()
{
    toolbar_ = addToolBar("tlbEdit");
    toolbar_->setObjectName("tlbEdit");
    for (const ToolDef& t : kTools) {
        if (isToolSeparator(t.position)) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* a = toolbar_->addAction(QString());
        if (t.key[0]) {
            a->setObjectName(t.key);
            a->setToolTip(t.tip);
            a->setIcon(style()->standardIcon(t.icon));
        }
        const std::string key = t.key;
        const int position = t.position;
        connect(a, &QAction::triggered, this, [this, key, position] { toolButtonClicked(key, position); });
        // The tool group belongs to no form: whatever a form's record
        // toolbar switches off, the tools stay usable.
        if (position > 17 && t.key[0])
            connect(a, &QAction::changed, this, [a] {
                if (!a->isEnabled()) a->setEnabled(true);
            });
    }
}

void frmAppMain::toolButtonClicked(const std::string& key, int position)
{
    ui::modLicLock::EnableToolButtons(toolbar_);
    try {
        if (position > 17) {
            if (key == "Calculator" || key == "WordPad") {
                StartTool(key);
            } else if (key == "Calendar") {
                openCalendar();
            } else if (key == "AppointmentPad") {
                const dao::Date today = dao::Date::today();
                gdPeriodFrom = gdPeriodUpto = today;
                shell::openForm("modLicView.ViewAppointments", {{}, {false, 1, today, today, 0, 0, true}, 0});
                gdPeriodFrom = gdFinYearB;
                gdPeriodUpto = gdFinYearC;
            }
            return;
        }
        QMdiSubWindow* sub = mdi_->activeSubWindow();
        if (!sub) return;
        if (auto* form = dynamic_cast<ui::IEditMoveForm*>(sub->widget())) form->ProcessEditMove(key);
    } catch (...) {
        // A toolbar click never stops the program.
    }
}

QAction* frmAppMain::action(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* frmAppMain::menu(const std::string& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void frmAppMain::applyEnabled(const std::string& name)
{
    QAction* a = action(name);
    const shell::MenuEntry* e = shell::findMenuEntry(name);
    if (!a || !e) return;
    auto it = logicalEnabled_.find(name);
    const bool logical = it == logicalEnabled_.end() || it->second;
    bool available = true;
    if (e->kind == shell::MenuKind::Item && !e->target.empty() && e->target[0] != '@')
        available = shell::hasForm(e->target);
    a->setEnabled(logical && available);
}

void frmAppMain::refreshCommands()
{
    for (const auto& kv : actions_) applyEnabled(kv.first);
}

void frmAppMain::setMenuVisible(const std::string& name, bool visible)
{
    if (QAction* a = action(name)) a->setVisible(visible);
}

void frmAppMain::setMenuEnabled(const std::string& name, bool enabled)
{
    logicalEnabled_[name] = enabled;
    applyEnabled(name);
}

void frmAppMain::setMenuChecked(const std::string& name, bool checked)
{
    if (QAction* a = action(name)) a->setChecked(checked);
}

bool frmAppMain::menuVisible(const std::string& name) const
{
    QAction* a = action(name);
    return a && a->isVisible();
}

bool frmAppMain::menuEnabled(const std::string& name) const
{
    QAction* a = action(name);
    return a && a->isEnabled();
}

bool frmAppMain::menuChecked(const std::string& name) const
{
    QAction* a = action(name);
    return a && a->isChecked();
}

void frmAppMain::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void frmAppMain::refreshCaption() { shell::refreshCaption(); }

void frmAppMain::formClosed()
{
    // A closed form may have been the agency form with a new name.
    if (gbAgencyOpen) refreshCaption();
    // Its close switched the record keys off: they are the remaining form's.
    followActiveForm();
}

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
    // A form that gave itself more room than its size hint keeps it (as far
    // as the area has room): the frame would otherwise shrink it to the hint.
    const QSize asked = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
    QMdiSubWindow* sub = mdi_->addSubWindow(form);
    if (asked.isValid()) {
        const QMargins frame = sub->contentsMargins();
        QSize framed = asked.expandedTo(form->sizeHint()) +
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (mdi_->isVisible()) framed = framed.boundedTo(mdi_->viewport()->size().expandedTo(sub->minimumSizeHint()));
        sub->resize(framed);
    }
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(programIcon());
    // The form closing itself (its own button, close(), a dialog's done())
    // deletes it; its frame goes too. Queued: while the form is being
    // destroyed the frame still holds it.
    new FrameFollowsForm(form, sub);
    QPointer<QMdiSubWindow> frame = sub;
    connect(form, &QObject::destroyed, this, [this, frame] {
        if (gMain != this) return;  // the main window itself is going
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

void frmAppMain::CloseAllForms()
{
    const QList<QWidget*> forms = loadedForms();
    QList<QPointer<QWidget>> guarded;
    for (QWidget* w : forms) guarded << w;
    for (auto it = guarded.rbegin(); it != guarded.rend(); ++it) {
        QWidget* w = *it;
        if (w) shell::closeShownForm(w);  // else gone with an earlier one
    }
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
    int next = orientation == Qt::Vertical ? area.left() : area.top();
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
        sub->setProperty(kTiledMark, true);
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

void frmAppMain::runCommand(const std::string& name) { dispatchCommand(name, false); }

void frmAppMain::dispatchCommand(const std::string& name, bool clicked)
{
    const shell::MenuEntry* e = shell::findMenuEntry(name);
    if (!e || e->target.empty()) return;
    if (e->target[0] == '@') {
        // The right first (forms are checked by the registry). A refused
        // click puts back the check mark the click has already turned.
        if (!shell::checkRight(e->target)) {
            if (clicked && e->checkable) setMenuChecked(name, !menuChecked(name));
            return;
        }
        runBuiltin(e->target.substr(1));
        return;
    }
    shell::openForm(e->target, e->call);
}

void frmAppMain::runBuiltin(const std::string& c)
{
    if (c == "SelectAgency") {
        if (otherFormCount() > 0) {
            QApplication::beep();
            CloseAllForms();
        }
        AgntServ::SelectAgency(true);
    } else if (c == "CreateAgency") {
        if (otherFormCount() > 0) QApplication::beep();
        else CreateAgency();
    } else if (c == "ModifyAgency") {
        if (otherFormCount() > 0) QApplication::beep();
        else ModifyAgency();
    } else if (c == "Exit") {
        close();
    } else if (c == "AskLoginPassword") {
        const bool on = menuChecked("mnuAskLoginPassword");  // the click has already inverted it
        try {
            dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
            rs.setIndex("O_AGNT_SNO");
            rs.seek("=", {static_cast<std::int16_t>(gnAgntSno)});
            if (!rs.noMatch()) {
                rs.edit();
                rs.setValue("Agnt_Ask1", on);
                rs.update();
                gbAgntAsk1 = on;
            }
            rs.close();
        } catch (const dao::Error& e) {
            widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        }
    } else if (c == "ChangePassword") {
        try {
            SysAdmn::ChangePassword(true, {});
        } catch (const dao::Error& e) {
            widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        }
        QApplication::beep();
    } else if (c == "AdjustScreenResolution") {
        const bool on = menuChecked("mnuAdjScrnResolution");
        ui::gbAdjustToReso = on;
        ui::SaveAdjustToReso(QString::fromStdString(data::programFolder()), on);
    } else if (c == "ReIndex") {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        data::ReIndexCommand(
            gdbCommon, gdbAgent,
            [](const std::string& q) {
                QApplication::restoreOverrideCursor();
                const bool yes = widgets::MsgBox(q, widgets::msgbox::YesNo, widgets::kProgramTitle) ==
                                 widgets::msgbox::Yes;
                QApplication::setOverrideCursor(Qt::WaitCursor);
                return yes;
            },
            [](const std::string& m) { widgets::MsgBox(m, widgets::msgbox::OKOnly, widgets::kProgramTitle); });
        QApplication::restoreOverrideCursor();
    } else if (c == "DeleteUserReports") {
        AgntServ::DeleteUserReports();
    } else if (c == "TileHorizontal") {
        TileChildren(Qt::Horizontal);
    } else if (c == "TileVertical") {
        TileChildren(Qt::Vertical);
    } else if (c == "Cascade") {
        mdi_->cascadeSubWindows();
    } else if (c == "ArrangeIcons") {
        ArrangeIcons();
    } else if (c == "CloseAllForms") {
        CloseAllForms();
    } else if (c == "License") {
        frmLicense box(this);
        box.exec();
    } else if (c == "InstallationReport") {
        PrintInstallationReport();
    } else if (c == "OrderLetter") {
        PrintOrderForm();
    } else if (c == "About") {
        frmAbout box(this);
        box.exec();
    }
}

void frmAppMain::loadScreenSetting()
{
    const QString folder = QString::fromStdString(data::programFolder());
    bool on;
    if (QFileInfo::exists(folder + "/AdjustToReso.ini")) {
        on = ui::LoadAdjustToReso(folder);
    } else {
        on = widgets::MsgBox("Do you want to RESIZE WINDOWS to appear according to screen resolution?",
                             widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitle) ==
             widgets::msgbox::Yes;
        ui::SaveAdjustToReso(folder, on);
    }
    ui::gbAdjustToReso = on;
    setMenuChecked("mnuAdjScrnResolution", on);
}

void frmAppMain::CheckDateStyle()
{
    widgets::UiHelper& helper = widgets::goUiHelper();
    const std::string style = helper.ShortDateStyle();
    const bool ok = helper.StyleAcceptable(style);
    const bool show = dateDialogAskedFor();
    if (!ok || show) {
        if (!dateDialog_) {
            dateDialog_ = new ui::frmDateFormat(this);
            dateDialog_->onClosed = [this](bool bad) { setBDateFormatBad(bad); };
        }
        dateDialog_->lblDateStyle->setText(QString::fromStdString(style));
        dateDialog_->cmdOk->setEnabled(ok);
        dateDialog_->chkDontShow->setChecked(!show);
        if (!dateDialog_->isVisible()) {
            // Shown modal; the re-check keeps running and, at its next tick,
            // finds the dialog up and stops.
            QPointer<ui::frmDateFormat> shown = dateDialog_;
            shown->exec();
            if (shown) delete shown.data();
            return;
        }
        setBDateFormatBad(false);
        return;
    }
    if (dateDialog_) {
        if (dateDialog_->isVisible()) {
            dateDialog_->lblDateStyle->setText(QString::fromStdString(style));
            dateDialog_->cmdOk->setEnabled(true);
        } else {
            delete dateDialog_.data();
        }
    }
    setBDateFormatBad(false);
}

bool frmAppMain::bDateFormatBad() const { return dateTimer_->isActive(); }

void frmAppMain::setBDateFormatBad(bool bad)
{
    if (bad) dateTimer_->start();
    else dateTimer_->stop();
}

void frmAppMain::closeEvent(QCloseEvent* event)
{
    if (!quitConfirmed_ && !widgets::goUiHelper().QuitConfirm(widgets::kProgramTitleCaps)) {
        event->ignore();
        return;
    }
    mdi_->closeAllSubWindows();
    popup_.clear();
    // The program ends with its window: the common file goes too, so that
    // nothing stays held should the process take a while to end.
    modLicMain::CloseAllDataFiles();
    ui::LicLib::ResetViewList();
    event->accept();
}

bool frmAppMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const bool onlyMain = otherFormCount() == 0;
        const bool schemePopupBlocked =
            gnAgntAgrp == 2 && (popup_ == "mnuFilePPF" || popup_ == "mnuFileRD" || popup_ == "mnuFileNSCKVPIVP");
        if (me->button() == Qt::RightButton && onlyMain && gnAgntSno >= 3 && gbAgntAsk2 &&
            (gnAgntAgrp >= 3 || (gnAgntAgrp == 2 && !schemePopupBlocked))) {
            if (QMenu* m = menu(popup_)) m->popup(me->globalPosition().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- outside tools ---------------------------------------------------------

bool StartTool(const std::string& key)
{
    QSettings settings(QString::fromStdString(data::programFolder()) + "/Tools.ini", QSettings::IniFormat);
    QString command = settings.value(QString::fromStdString(key)).toString().trimmed();
    if (command.isEmpty()) {
        QStringList candidates;
        if (key == "Calculator") candidates = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
        else if (key == "WordPad") candidates = {"libreoffice --writer", "abiword", "gedit", "kwrite", "mousepad"};
        else if (key == "SysInfo") candidates = {"hardinfo", "gnome-system-monitor", "ksysguard", "xterm -e top"};
        for (const QString& c : candidates)
            if (!QStandardPaths::findExecutable(c.section(' ', 0, 0)).isEmpty()) {
                command = c;
                break;
            }
    }
    if (command.isEmpty()) return false;
    QStringList parts = QProcess::splitCommand(command);
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

}  // namespace kd
