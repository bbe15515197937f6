// What the user sees of the forms behind the Reports > RD menu: each opened
// by its menu entry fits a 1280x800 screen, its selection-mode boxes take
// only the height of their buttons, and its captions are spelt right.
#include "rd_fixture.h"

#include <rd/services.h>

#include <shell/forms.h>
#include <shell/menus.h>

#include <dao/clock.h>
#include <widgets/messages.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

class RdReportFormsScreenTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2025, 6, 16, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kapoor");
        registerForms();
    }
    void TearDown() override
    {
        for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
        RdTest::TearDown();
    }

    // The RD report forms of the menu: entries whose target this scheme registers.
    static std::vector<const shell::MenuEntry*> rdReportEntries()
    {
        const auto& names = rdFormNames();
        std::vector<const shell::MenuEntry*> out;
        for (const shell::MenuEntry& e : shell::menuTable())
            if (e.parent == "mnuReportsRD" && e.kind == shell::MenuKind::Item &&
                std::find(names.begin(), names.end(), e.target) != names.end())
                out.push_back(&e);
        return out;
    }

    // Every text the form shows: its title, labels, buttons, box titles, list items.
    static std::vector<std::string> shownTexts(QWidget* w)
    {
        std::vector<std::string> out{w->windowTitle().toStdString()};
        for (auto* l : w->findChildren<QLabel*>()) out.push_back(l->text().toStdString());
        for (auto* b : w->findChildren<QAbstractButton*>()) out.push_back(b->text().toStdString());
        for (auto* g : w->findChildren<QGroupBox*>()) out.push_back(g->title().toStdString());
        for (auto* c : w->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }
};

TEST_F(RdReportFormsScreenTest, EachMenuFormFitsTheScreenWithTightModeBoxesAndRightSpelling)
{
    const auto entries = rdReportEntries();
    // Every form of the menu that is this scheme's own: the list is the menu's.
    ASSERT_GE(entries.size(), 15u);
    std::size_t forms = 0;
    for (const shell::MenuEntry* e : entries) {
        SCOPED_TRACE(e->caption + " (" + e->target + ")");
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        widgets::ScriptedAnswers answers;
        ASSERT_TRUE(shell::openForm(e->target, e->call));
        QPointer<QWidget> form;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w)) form = w;
        if (form.isNull()) {
            // A command of a later release says so instead of opening a form.
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_NE(answers.last().text.find("not yet available"), std::string::npos) << answers.last().text;
            continue;
        }
        ++forms;
        QApplication::processEvents();

        EXPECT_LE(form->frameGeometry().width(), 1280);
        EXPECT_LE(form->frameGeometry().height(), 800);
        // Taller than it needs (a user's resize, a roomy window): the boxes of options stay tight.
        form->resize(form->width(), form->height() + 240);
        QApplication::processEvents();
        for (auto* box : form->findChildren<QGroupBox*>()) {
            if (box->findChildren<QRadioButton*>().isEmpty() || !box->isVisible()) continue;
            EXPECT_LE(box->height(), box->sizeHint().height()) << box->title().toStdString();
        }
        for (const std::string& t : shownTexts(form)) {
            for (const char* wrong : {"Subcriber", "Transfered", "Continously", "WIse"})
                EXPECT_EQ(t.find(wrong), std::string::npos) << t;
        }
        delete form.data();
    }
    EXPECT_GE(forms, 12u);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
