// Every window the command table opens fits a 1280 x 900 main window: a
// child window lies inside the MDI area with room for all its controls, a
// window of its own inside the main window, and no grid or list cuts a
// column heading. Run with the screen-fitting switch off and on.
#include "wiring.h"

#include "../../shell/tests/shell_fixture.h"

#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <kd/data/agency_file.h>
#include <kd/data/holiday_calendar.h>
#include <ui/accountwindow.h>
#include <ui/fitform.h>

#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::test {
namespace {

// The size a tab asks for, which the bar keeps to itself.
struct TabBarPeek : QTabBar {
    int wholeTabWidth(int i) const { return tabSizeHint(i).width(); }
};

// What is wrong with the look of one window, one line per fault.
std::vector<std::string> cutHeadings(QWidget* form)
{
    std::vector<std::string> faults;
    for (QHeaderView* h : form->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(form) || !h->model()) continue;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
            int width = 0;
            for (const QString& line : text.split('\n')) width = std::max(width, h->fontMetrics().horizontalAdvance(line));
            if (width > 0 && h->sectionSize(i) < width + 2 * margin)
                faults.push_back(h->parentWidget()->objectName().toStdString() + " column \"" + text.toStdString() +
                                 "\" " + std::to_string(h->sectionSize(i)) + " < " +
                                 std::to_string(width + 2 * margin));
        }
    }
    for (QTabBar* bar : form->findChildren<QTabBar*>()) {
        if (!bar->isVisibleTo(form)) continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = bar->tabText(i);
            // The width the bar's style gives the whole caption; a tab narrower
            // than that shows it cut short.
            const int width = static_cast<TabBarPeek*>(bar)->wholeTabWidth(i);
            // A tab pushed past the bar's end (behind its scroll buttons) is cut too.
            if (!text.isEmpty() && (bar->tabRect(i).width() < width || bar->tabRect(i).right() >= bar->width()))
                faults.push_back(form->objectName().toStdString() + " tab \"" + text.toStdString() + "\" " +
                                 std::to_string(bar->tabRect(i).width()) + " < " + std::to_string(width));
        }
    }
    return faults;
}

// An account window's list shows all its columns, up to the widest a window
// of its own may be: none is cut at the list's edge.
std::vector<std::string> listCutAtEdge(QWidget* form)
{
    std::vector<std::string> faults;
    if (!qobject_cast<ui::AccountWindow*>(form)) return faults;
    constexpr int kWidest = 900;
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        const QHeaderView* h = grid->horizontalHeader();
        if (!grid->isVisibleTo(form) || h->isHidden()) continue;
        if (h->viewport()->width() < std::min(h->length(), kWidest))
            faults.push_back(grid->objectName().toStdString() + " columns " + std::to_string(h->length()) +
                             " wide shown in " + std::to_string(h->viewport()->width()));
    }
    return faults;
}

std::vector<std::string> roomFaults(QWidget* form)
{
    std::vector<std::string> faults;
    const QSize need = form->minimumSizeHint();
    if (need.isValid() && (form->width() < need.width() || form->height() < need.height()))
        faults.push_back("squeezed to " + std::to_string(form->width()) + "x" + std::to_string(form->height()) +
                         ", needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()));
    return faults;
}

std::string rectText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

class FormFit : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WireProgram();
        kd::data::holidayCalendar().clear();
        AgntServ::agencyReportEngine().clear();
        data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        makeGroup(3, "Group");
        addAgentRow(4, 3, "Agency");
        setCertificates(4, {{"RD_CertificateNo", "RD-1"}, {"NSC_CertificateNo", "N-1"}, {"KVP_CertificateNo", "K-1"},
                            {"PPF_CertificateNo", "P-1"}, {"FD_CertificateNo", "F-1"}, {"MIS_CertificateNo", "M-1"}});
        writeAdjustToReso("FALSE\r\n");
        main = std::make_unique<frmAppMain>();
        main->resize(1280, 900);
        main->show();
        widgets::ScriptedAnswers sa;
        gnSelAgntSno = 4;
        AgntServ::SelectAgency(false);
        std::string text;
        if (gbAgencyOpen) SysAdmn::Login(SysAdmn::Login_, text);
    }
    void TearDown() override
    {
        ui::gbAdjustToReso = false;
        ui::setScreenSizeOverride(QSize());
        closeEverything();
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
        ShellTest::TearDown();
    }

    void closeEverything()
    {
        widgets::ScriptedAnswers sa;
        sa.yes().yes().yes();
        main->CloseAllForms();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What refused to close goes anyway: the next window is looked at alone.
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) sub->deleteLater();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup)
                w->hide();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The faults of every window on screen but the main window.
    std::vector<std::string> faultsOnScreen()
    {
        std::vector<std::string> faults;
        auto add = [&](QWidget* form, std::vector<std::string> more) {
            for (std::string& m : more) faults.push_back(form->objectName().toStdString() + ": " + m);
        };
        // All in screen coordinates: the main window may sit anywhere, and a
        // window at the screen's top left lies over its menu bar.
        QMdiArea* area = main->mdiArea();
        const QRect room = globalRect(area->viewport());
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (!sub->isVisible() || sub->isMinimized() || !sub->widget()) continue;
            QWidget* form = sub->widget();
            if (!room.contains(globalRect(sub)))
                add(form, {"frame " + rectText(globalRect(sub)) + " outside the MDI area " + rectText(room)});
            add(form, roomFaults(form));
            add(form, cutHeadings(form));
            add(form, listCutAtEdge(form));
        }
        // A window of its own lies below the menu and tool bars.
        const QRect workArea = globalRect(main->centralWidget());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main.get() || !w->isVisible() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
                w->windowType() == Qt::Popup)
                continue;
            if (!workArea.contains(w->frameGeometry()))
                add(w, {"window " + rectText(w->frameGeometry()) + " outside the work area " + rectText(workArea)});
            add(w, roomFaults(w));
            add(w, cutHeadings(w));
            add(w, listCutAtEdge(w));
        }
        return faults;
    }

    // Opens a window by `open`, looks at everything it shows (a window that
    // waits for its user too, which is then closed) and closes it all; the
    // count of windows seen.
    int openAndLook(const std::function<void()>& open)
    {
        int windows = 0;
        widgets::ScriptedAnswers sa;
        std::vector<std::string> modalFaults;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            for (std::string& f : faultsOnScreen()) modalFaults.push_back(std::move(f));
            ++windows;
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        });
        // Short waits: some 440 windows are opened, and a modal shows at once.
        watch.start(10);
        open();
        QCoreApplication::processEvents();
        QTest::qWait(20);
        watch.stop();
        std::vector<std::string> faults = faultsOnScreen();
        faults.insert(faults.end(), modalFaults.begin(), modalFaults.end());
        if (!main->mdiArea()->subWindowList().isEmpty()) ++windows;
        for (const std::string& f : faults) ADD_FAILURE() << f;
        closeEverything();
        return windows;
    }

    std::unique_ptr<frmAppMain> main;
};

// The check itself: a window of its own at the screen's corner lies over the
// main window's menu bar and is reported, one in the work area is not.
TEST_F(FormFit, AWindowOverTheMenuBarIsReported)
{
    QWidget window;
    window.setObjectName("frmStray");
    window.resize(300, 200);
    window.move(0, 0);
    window.show();
    QCoreApplication::processEvents();
    const std::vector<std::string> faults = faultsOnScreen();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("frmStray: window ", 0), 0u) << faults[0];

    window.move(main->centralWidget()->mapToGlobal(QPoint(40, 40)));
    QCoreApplication::processEvents();
    EXPECT_EQ(faultsOnScreen(), std::vector<std::string>{});
}

TEST_F(FormFit, EveryWindowOfTheCommandTableFitsWithEveryHeadingWhole)
{
    ASSERT_TRUE(gbAgencyOpen);
    // The screen a user with the switch on has; the windows stretch by its
    // ratio to the design screen and must still fit.
    for (bool adjust : {false, true}) {
        SCOPED_TRACE(adjust ? "switch on" : "switch off");
        ui::gbAdjustToReso = adjust;
        ui::setScreenSizeOverride(adjust ? QSize(1920, 1080) : QSize());
        std::set<std::string> opened;
        int windows = 0;
        for (const shell::MenuEntry& e : shell::menuTable()) {
            if (e.kind != shell::MenuKind::Item || e.target.empty() || e.target[0] == '@' || !shell::hasForm(e.target))
                continue;
            if (!opened.insert(e.target + "/" + e.call.method).second) continue;
            SCOPED_TRACE(e.name + " -> " + e.target);
            windows += openAndLook([&] { main->runCommand(e.name); });
        }
        EXPECT_GT(windows, 20);  // the run did reach the windows
    }
}

// Every registered window, opened as it is without a command of the table
// (as another form opens it), fits a 1280 x 900 main window too.
TEST_F(FormFit, EveryRegisteredWindowFitsWithEveryHeadingAndTabWhole)
{
    ASSERT_TRUE(gbAgencyOpen);
    int windows = 0;
    for (const std::string& name : shell::registeredForms()) {
        if (name.rfind("frm", 0) != 0) continue;  // a routine, not a window
        SCOPED_TRACE(name);
        windows += openAndLook([&] { shell::openForm(name); });
    }
    EXPECT_GT(windows, 40);
}

}  // namespace
}  // namespace kd::test
