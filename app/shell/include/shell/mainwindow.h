#pragma once
// frmAppMain: the main window. A multiple-document window whose menu bar is
// built from the command table (menus.h), with the edit toolbar tlbEdit, the
// status bar sbrAppMain and the progress bar appMainProgressBar.

#include <shell/menuhost.h>
#include <shell/menus.h>

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <string>

class QAction;
class QIcon;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace kd {

namespace ui {
class frmDateFormat;
}

class frmAppMain : public QMainWindow, public shell::MenuHost, public kit::FormTableWatcher {
    Q_OBJECT
public:
    explicit frmAppMain(QWidget* parent = nullptr);
    ~frmAppMain() override;

    // The one main window of the run (nullptr when none exists).
    static frmAppMain* instance();

    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* tlbEdit() const { return toolbar_; }
    QLabel* statusLine() const { return status_; }
    QProgressBar* appMainProgressBar() const { return progress_; }

    // The action of a menu or item by its control name; nullptr when none.
    QAction* action(const std::string& name) const;
    QMenu* menu(const std::string& name) const;
    // Runs a command of the table as its click would, once the signed-in
    // user is found to hold the right it needs (shell/rights.h).
    void runCommand(const std::string& name);
    // Runs a toolbar button by its key.
    void toolButtonClicked(const std::string& key, int position);

    // The short-date watch (the program's own dates are always dd/mm/yyyy).
    void CheckDateStyle();
    bool bDateFormatBad() const;
    void setBDateFormatBad(bool bad);

    // Windows > Close All Forms: every loaded form, hidden ones too, the
    // last loaded first. False when one stayed (its typing kept at the
    // user's word); the others are closed all the same, unless
    // `stopWhenOneStays` (quitting): then every form loaded before it stays too.
    bool CloseAllForms(bool stopWhenOneStays = false);
    // Forms besides the main window: those the shell showed (child windows
    // and top-level forms, visible or hidden) and any other open window.
    int otherFormCount() const;
    QList<QWidget*> loadedForms() const;

    // Windows > Tile Horizontal (one above the other), Tile Vertical (side
    // by side) and Arrange Icons (the minimised windows in rows along the
    // bottom; the others stay where they are).
    void TileChildren(Qt::Orientation orientation);
    void ArrangeIcons();

    // Puts a form in a child window of its own (shell::addChild does).
    QMdiSubWindow* addChildWindow(QWidget* form);
    // The form the user is in: a window of its own or the active child window.
    QWidget* activeForm() const;
    // Notes the form `form` was opened from, which it hands back to when it
    // goes (shell::addChild does).
    void noteOpener(QWidget* form, QWidget* by);
    // The caption of the open agency as the data now has it (after a rename).
    void refreshCaption();
    // The submenu a right click on the empty window pops up.
    std::string popupMenuName() const { return popup_; }

    // MenuHost
    void setMenuVisible(const std::string& name, bool visible) override;
    void setMenuEnabled(const std::string& name, bool enabled) override;
    void setMenuChecked(const std::string& name, bool checked) override;
    bool menuVisible(const std::string& name) const override;
    bool menuEnabled(const std::string& name) const override;
    bool menuChecked(const std::string& name) const override;
    void setCaption(const std::string& caption) override;

    // Re-applies the enabled state of every command (after forms are registered).
    void refreshCommands();
    // A form registered or taken out: its commands follow.
    void formTableChanged() override { refreshCommands(); }

    // Skips the quit confirmation (used once the user has confirmed elsewhere).
    void setQuitConfirmed(bool confirmed) { quitConfirmed_ = confirmed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateWaitedFor(QMdiSubWindow* sub);
    void buildMenus();
    void buildToolbar();
    void loadScreenSetting();
    void runBuiltin(const std::string& command);
    // `clicked`: from the menu item, whose check mark the click has turned.
    void dispatchCommand(const std::string& name, bool clicked);
    void applyEnabled(const std::string& name);
    void openCalendar();
    void formClosed();
    // The record keys of the toolbar as the form of `sub` (by default the
    // current child window) wants them; off with no form that takes them.
    void followActiveForm(QMdiSubWindow* sub = nullptr);

    QMdiArea* mdi_;
    QToolBar* toolbar_;
    QLabel* status_;
    QProgressBar* progress_;
    QTimer* dateTimer_;
    QPointer<ui::frmDateFormat> dateDialog_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, bool> logicalEnabled_;
    std::string popup_ = "mnuFileNRP";
    bool quitConfirmed_ = false;
};

// The program's icon: the application's own, else the drawn one the main
// window gives the application.
QIcon programIcon();

namespace shell {
// Re-reads the open agency's name and sets the main window's caption from
// it; the agency form calls it once a change is saved.
void refreshCaption();
}  // namespace shell

// Starts an outside tool by its key ("Calculator", "WordPad", "SysInfo"):
// the command set in Tools.ini in the program folder, else the first of the
// desktop's usual programs that is installed. False when none could start.
bool StartTool(const std::string& key);

}  // namespace kd
