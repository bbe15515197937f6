#include <shell/mainwindow.h>

#include <shell/about.h>
#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/helpprint.h>
#include <shell/licmain.h>
#include <shell/sysadmn.h>

#include <kd/data/databases.h>
#include <kd/data/indexes.h>
#include <kd/data/viewlist.h>
#include <ui/editmove.h>
#include <ui/fitform.h>
#include <ui/liclib.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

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

}  // namespace

// ---- forms registry glue ---------------------------------------------------

namespace shell {

QWidget* mainWindowWidget() { return gMain; }

void addChild(QWidget* form, unsigned flags)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (gMain && !(flags & formflag::TopLevel)) {
        QMdiSubWindow* sub = gMain->mdiArea()->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        form->show();
        return;
    }
    if (flags & formflag::Modal) {
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        return;
    }
    form->show();
}

}  // namespace shell

// ---- the window ------------------------------------------------------------

frmAppMain* frmAppMain::instance() { return gMain; }

frmAppMain::frmAppMain(QWidget* parent) : QMainWindow(parent)
{
    gMain = this;
    setObjectName("frmAppMain");
    setWindowTitle(widgets::kProgramTitleCaps);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);

    buildMenus();
    buildToolbar();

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
    setMenuVisible("mnuSIS", false);

    shell::setMenuHost(this);
    shell::setRegistryListener([this] { refreshCommands(); });
    refreshCommands();
    resize(1024, 700);
}

frmAppMain::~frmAppMain()
{
    shell::setRegistryListener({});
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
            connect(act, &QAction::triggered, this, [this, name] { runCommand(name); });
            break;
        }
        }
        act->setObjectName(QString::fromStdString(e.name));
        if (e.hidden) act->setVisible(false);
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
        const auto subs = mdi_->subWindowList();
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
                if (!shell::openForm("frmCalendar")) {
                    auto* cal = new QCalendarWidget;
                    cal->setObjectName("frmCalendar");
                    cal->setWindowTitle("Calendar");
                    shell::addChild(cal);
                }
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

int frmAppMain::otherFormCount() const
{
    int n = mdi_->subWindowList().size();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow() &&
            w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            ++n;
    return n;
}

void frmAppMain::CloseAllForms()
{
    mdi_->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isWindow() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && w->isVisible())
            w->close();
}

void frmAppMain::runCommand(const std::string& name)
{
    const shell::MenuEntry* e = shell::findMenuEntry(name);
    if (!e || e->target.empty()) return;
    if (e->target[0] == '@') {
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
        mdi_->tileSubWindows();
    } else if (c == "TileVertical") {
        mdi_->tileSubWindows();
    } else if (c == "Cascade") {
        mdi_->cascadeSubWindows();
    } else if (c == "ArrangeIcons") {
        mdi_->tileSubWindows();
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
    // Dates are always shown and read as dd/mm/yyyy, so the style is always
    // acceptable and the watch stops at its first tick.
    setBDateFormatBad(!modLicMain::ShortDateHasFullYear(widgets::goUiHelper().ShortDateStyle()));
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
    modLicMain::CloseDataFiles();
    data::LicLib::ResetViewList();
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
