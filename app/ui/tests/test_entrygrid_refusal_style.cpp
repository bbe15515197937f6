// The box a refused row is told in: the grid's warning unless the check
// names its own style, a plain OK box too when the check asks for it as given.
#include <testsupport/app_environment.h>

#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using kd::ui::EntryColumn;
using kd::ui::EntryGrid;
using kd::ui::EntryKind;
using kd::ui::RowVerdict;
namespace msgbox = kd::widgets::msgbox;

TEST(EntryGridRefusalStyle, TheRefusalBoxTakesTheStyleTheCheckGives)
{
    kd::test::ensureApp();
    struct Case {
        const char* what;
        RowVerdict verdict;
        int style;
        std::string title;
    };
    const Case cases[] = {
        {"the grid's own", RowVerdict::refuse("No."), msgbox::OKOnly | msgbox::Exclamation, "KALVO DUNET"},
        {"a style named", RowVerdict::refuse("No.", "Lots", msgbox::Critical), msgbox::Critical, "Lots"},
        // OKOnly is 0: without asking for it as given it would be the grid's warning.
        {"plain as given", RowVerdict::refuse("No.", "Kalvo Dunet", msgbox::OKOnly).plain(), msgbox::OKOnly,
         "Kalvo Dunet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        auto* grid = new EntryGrid;
        (new QVBoxLayout(&form))->addWidget(grid);
        grid->setColumns({{.name = "Note", .caption = "Note", .width = 10}});
        grid->entryModel()->setRows({{{"Note", dao::Variant(std::string("a"))}}, {{"Note", dao::Variant(std::string("b"))}}});
        grid->setStoreOnLeave(false);
        grid->setRowCheck([&](int, dao::RowValues&) { return c.verdict; });
        form.show();
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->entryModel()->setData(grid->entryModel()->index(0, 0), QStringLiteral("changed"), Qt::EditRole);
        kd::widgets::ScriptedAnswers answers;
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "No.");
        EXPECT_EQ(answers.last().style, c.style);
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(grid->currentRow(), 0);
    }
}

}  // namespace
