// The menu tree the program builds, with every scheme of a generated agency
// held: each menu, separator and item in order, with its control name,
// caption and access key, what it opens (form, method, arguments, flags),
// the right it needs and whether it is shown and enabled; and the names the
// program registers. Compared line by line with the tree as it stood before
// the packages became modules (KD_UPDATE_GOLDEN=1 writes it anew).
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/rights.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/lanctrl.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace kd {
namespace {

std::string argText(const dao::Variant& v)
{
    if (v.isNull()) return "null";
    return v.toString();
}

// One line per action of the menu bar, walked as the user sees it, with
// what the command table says it opens.
void actionLines(const QList<QAction*>& actions, int depth, std::ostringstream& out)
{
    for (QAction* a : actions) {
        const std::string name = a->objectName().toStdString();
        const shell::MenuEntry* e = shell::findMenuEntry(name);
        out << std::string(depth * 2, ' ');
        out << (a->menu() ? "menu " : a->isSeparator() ? "---- " : "item ");
        out << name << " \"" << a->text().toStdString() << "\"";
        if (!e) {
            out << " NOT IN THE TABLE\n";
            continue;
        }
        if (!e->target.empty()) {
            out << " -> " << e->target;
            if (!e->call.method.empty()) out << "." << e->call.method;
            if (!e->call.args.empty()) {
                out << "(";
                for (std::size_t i = 0; i < e->call.args.size(); ++i)
                    out << (i ? "," : "") << argText(e->call.args[i]);
                out << ")";
            }
            if (e->call.flags) out << " flags " << e->call.flags;
        }
        for (const std::string& guarded : {name, e->target})
            if (const shell::GuardedCommand* g = guarded.empty() ? nullptr : shell::findGuard(guarded))
                out << " right " << g->group << "/" << g->bit;
        if (a->isCheckable()) out << " checkable";
        if (!a->shortcut().isEmpty()) out << " key " << a->shortcut().toString().toStdString();
        out << (a->isVisible() ? "" : " hidden") << (a->isEnabled() ? "" : " disabled");
        if (!e->target.empty() && e->target[0] != '@' && !shell::hasForm(e->target)) out << " unregistered";
        out << "\n";
        if (QMenu* m = a->menu()) actionLines(m->actions(), depth + 1, out);
    }
}

std::string menuTreeText(frmAppMain& main)
{
    std::ostringstream out;
    actionLines(main.menuBar()->actions(), 0, out);
    out << "== registered\n";
    for (const std::string& f : shell::registeredForms()) out << f << "\n";
    return out.str();
}

void closeTreeFiles()
{
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
}

TEST(MenuTree, WithEverySchemeHeldIsAsBefore)
{
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    gen::GenOptions opt;
    opt.scale = 0.002;
    const gen::GeneratedAgency made =
        gen::CreateGeneratedAgency(tmp.path().toStdString(), opt.asOf);
    gen::PopulateAgency(opt);
    closeTreeFiles();
    {
        // every scheme's certificate: each scheme's menus open
        dao::Database common = dao::Engine::instance().defaultWorkspace().openDatabase(made.commonFile);
        common.execute("UPDATE AgentMaster SET FD_CertificateNo = 'FD/1', MIS_CertificateNo = 'MIS/1', "
                       "PPF_CertificateNo = 'PPF/1', KVP_CertificateNo = 'KVP/1', NSC_CertificateNo = 'NSC/1', "
                       "RD_CertificateNo = 'RD/1'");
        common.close();
    }

    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made, QString::fromStdString(made.agencyName), answers);
    ASSERT_TRUE(main);
    ASSERT_TRUE(gbAgencyOpen);
    for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;

    const std::string actual = menuTreeText(*main);
    const std::string path = std::string(KD_MAIN_GOLDEN_DIR) + "/menu_tree.txt";
    const char* update = std::getenv("KD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        ADD_FAILURE() << "golden file written (KD_UPDATE_GOLDEN=1): " << path;
    } else {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no golden file " << path;
        std::stringstream buf;
        buf << in.rdbuf();
        std::istringstream e(buf.str()), a(actual);
        std::string el, al;
        for (int line = 1;; ++line) {
            const bool me = static_cast<bool>(std::getline(e, el));
            const bool ma = static_cast<bool>(std::getline(a, al));
            if (!me && !ma) break;
            ASSERT_TRUE(me && ma && el == al) << "line " << line << "\n  was: " << (me ? el : "(end)")
                                               << "\n  now: " << (ma ? al : "(end)");
        }
    }

    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    AgntServ::CloseAgency();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeTreeFiles();
}

// An item whose window is not built yet names the work that will take it
// over, and an item so named opens nothing built yet: when that work
// registers its window, the item goes to the work's module.
TEST(MenuTree, ItemsOfLaterWorkNameTheWork)
{
    test::ensureApp();
    WireProgram();
    for (const shell::MenuEntry& e : shell::menuTable()) {
        if (e.kind != shell::MenuKind::Item || e.target.empty() || e.target.front() == '@') continue;
        if (shell::hasForm(e.target))
            EXPECT_EQ(e.laterWork, "") << e.name << " -> " << e.target << " is built";
        else
            EXPECT_NE(e.laterWork, "") << e.name << " -> " << e.target << " names no later work";
    }
}

}  // namespace
}  // namespace kd
