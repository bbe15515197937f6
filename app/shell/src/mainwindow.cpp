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
#include <QPointer>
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

// A window of its own placed where another shown one already stands would
// hide it exactly (a second mail composer over the first): it steps down and
// right by a title bar's height, as Window > Cascade lays the child windows,
// until it stands clear of the others or the next step would leave the screen.
void stepClearOfOthers(QWidget* form)
{
    const int step = std::max(1, form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form));
    const QRect room = form->screen() ? form->screen()->availableGeometry() : QRect();
    const QSize size = form->frameGeometry().size();
    const auto taken = [form](const QPoint& at) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
                w->pos() == at)
                return true;
        return false;
    };
    QPoint at = form->pos();
    for (int i = 0; i < 100 && taken(at); ++i) {
        const QPoint next = at + QPoint(step, step);
        if (room.isValid() && room.contains(QRect(at, size)) && !room.contains(QRect(next, size))) break;
        at = next;
    }
    if (at != form->pos()) form->move(at);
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
    mdiforms::pruneShownForms();
    mdiforms::shownForms().emplace_back(form);
    QWidget* opener = gMain ? gMain->activeForm() : nullptr;
    if (gMain && !(flags & (formflag::TopLevel | formflag::Modal))) {
        gMain->addChildWindow(form);
        gMain->noteOpener(form, opener);
        // A window of its own in front (the holidays, the cash limits) would
        // hide the new child: the main window comes forward with it. Not over
        // a modal window, which the new form waits behind.
        if (QApplication::activeWindow() != gMain && !QApplication::activeModalWidget() && gMain->isVisible()) {
            gMain->raise();
            gMain->activateWindow();
        }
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
    if (!(flags & formflag::Modal)) stepClearOfOthers(form);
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
    // Every form's first showing, whoever opens it, for closing newest first.
    qApp->installEventFilter(this);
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
            // A button of an icon alone is named to a screen reader by its tip.
            if (QWidget* button = toolbar_->widgetForAction(a)) button->setAccessibleName(t.tip);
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
            // A form kept open keeps its agency's files: no other agency under it.
            if (!CloseAllForms()) return;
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
    // The forms go newest first, in windows of their own too: one that will
    // not close (typing kept at the user's word, a letter's composer asking)
    // keeps the program, and every form opened before it, as they were.
    if (!CloseAllForms(true)) {
        event->ignore();
        return;
    }
    // Other windows of their own (previews) would outlive this one: the
    // program would go on running with its files closed under them.
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) others.append(w);
    for (const QPointer<QWidget>& w : others)
        if (w && w->isVisible() && !w->close()) {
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
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType())
        mdiforms::noteFirstShown(static_cast<QWidget*>(watched));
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
