// The code-list entry form through the program's code-list editor hook:
// adding, changing, refusing and deleting entries of GENE_HELP.

#include "fixture.h"
#include "form_keys.h"

#include <masters/individual_codelist.h>

#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>

#include <kit/dialogs.h>

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// Opens the code-list editor through the hook the program's combos use and works it as a user
// would. The request and the answer both travel through globals of ui: open() sets the list type,
// the code and a marker text, the dialog runs inside the modal runner, and a test then reads the
// code and description left behind. desc() and entries() read GENE_HELP itself, so what the caller
// is told and what was stored are checked apart.
class CodeListFormTest : public MastersTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the editor is registered only
        // while the fixture exists.
        MastersTest::SetUp();
        installGeneHelpEditor();
    }
    void TearDown() override
    {
        // The registration belongs to the program and not to this object, so it would otherwise
        // stay in force for tests that run later.
        kit::unregisterDialog(ui::pickerform::CodeListEditor);
        MastersTest::TearDown();
    }

    // Opens entry `code` of list `type` as a code combo does, with `user` at the keys.
    int open(int type, int code, std::function<void(QDialog*)> user)
    {
        ui::gnHelpType = static_cast<std::uint8_t>(type);
        ui::glNewMastCode = code;
        // A marker: if it is still there afterwards, the form handed no description back.
        ui::gsHelpDesc = "unchanged";
        // Stays -1 when the hook never opens a dialog, which keeps that case apart from the
        // dialog's own results.
        int result = -1;
        setModalRunner([&](QDialog* d) {
            d->show();
            user(d);
            // A dialog still visible after the user's steps has refused to close, and this is
            // reported as -2. Hiding it comes after, or the two cases would look alike.
            result = d->isVisible() ? -2 : d->result();
            d->hide();
            return result;
        });
        ShowGeneHelp();
        // The runner holds references to this call's locals, so it must not outlive the call.
        setModalRunner({});
        return result;
    }
    static void ShowGeneHelp() { ShowGeneHelpEditor(); }

    Variant desc(int type, int code)
    {
        return value(gdbCommon, "SELECT Help_Desc FROM GENE_HELP WHERE Help_Type = ? AND Help_Code = ?",
                     {Variant(type), Variant(code)});
    }
    long entries(int type) { return count(gdbCommon, "SELECT Count(*) FROM GENE_HELP WHERE Help_Type = ?", {Variant(type)}); }
};



TEST_F(CodeListFormTest, NewEntriesTakeTheNextCodesOfTheirList)
{
    ASSERT_TRUE(kit::hasDialog(ui::pickerform::CodeListEditor));
    const long before = entries(6);
    // Code 1 opens the form for a new entry, as the title with [Add] shows.
    open(6, 1, [](QDialog* d) {
        EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isEnabled());
        EXPECT_EQ(d->windowTitle().toStdString(), "Relation Information - [Add]");
        type(d, "txtHelpDesc", "Cousin");
        type(d, "txtHelpShort", "CSN");
        // Ctrl+Return saves from within a box, without a click on OK.
        QTest::keyClick(child<QLineEdit>(d, "txtHelpShort"), Qt::Key_Return, Qt::ControlModifier);
    });
    // The global goes in as 1 and comes out as the code given to the entry. The next entry of the
    // same list then gets 10.
    EXPECT_EQ(ui::glNewMastCode, 9);
    EXPECT_EQ(ui::gsHelpDesc, "Cousin");
    EXPECT_EQ(desc(6, 9).toString(), "Cousin");
    EXPECT_EQ(value(gdbCommon, "SELECT Help_Short FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 9").toString(), "CSN");

    open(6, 1, [](QDialog* d) {
        type(d, "txtHelpDesc", "Niece");
        click(d, "cmdOk");
    });
    EXPECT_EQ(ui::glNewMastCode, 10);
    EXPECT_EQ(entries(6), before + 2);
}

TEST_F(CodeListFormTest, BadOrDuplicateDescriptionsAreRefusedAndTheFormStays)
{
    struct Case {
        const char* typed;
        const char* message;  // empty: accepted
    };
    // Only the first character that is not a blank is judged: "*" and "(" are refused, "+" and
    // digits pass. "brother" meets the stored "Brother ", so neither case nor the trailing blank
    // makes a name different.
    const std::vector<Case> cases = {
        {"*Star", "Relation!!..Invalid Character"},    {"  *Star", "Relation!!..Invalid Character"},
        {"(Step) son", "Relation!!..Invalid Character"}, {"brother", "Duplicate Relation"},
        {"+Plus", ""},                                  {"7 Seven", ""},
        {"small", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const long before = entries(6);
        // Messages pile up from case to case; without this, front() would return the first case's
        // message each time.
        answers.clear();
        const int result = open(6, 1, [&](QDialog* d) {
            type(d, "txtHelpDesc", c.typed);
            click(d, "cmdOk");
        });
        if (*c.message) {
            EXPECT_EQ(result, -2) << "the form stays open";
            ASSERT_GE(answers.count(), 1u);
            EXPECT_EQ(answers.messages().front().text, c.message);
            EXPECT_EQ(entries(6), before);
            EXPECT_EQ(ui::gsHelpDesc, "unchanged");
        } else {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_EQ(entries(6), before + 1);
        }
    }
}

TEST_F(CodeListFormTest, AnEntryIsChangedTrimmedOrDeletedUnderItsCode)
{
    // "Brother " is shown without its trailing blank and saved so; a change of
    // letter case of the entry itself is no duplicate.
    open(6, 2, [](QDialog* d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtHelpDesc")->text(), "Brother");
        EXPECT_TRUE(child<QPushButton>(d, "cmdDelete")->isEnabled());
        // Emptied first, so the box holds nothing but the new letters.
        child<QLineEdit>(d, "txtHelpDesc")->clear();
        type(d, "txtHelpDesc", "BROTHER");
        click(d, "cmdOk");
    });
    EXPECT_EQ(desc(6, 2).toString(), "BROTHER");
    EXPECT_EQ(ui::glNewMastCode, 2);
    EXPECT_EQ(ui::gsHelpDesc, "BROTHER");

    // Cancel after a change asks first; No keeps the form.
    answers.no();
    int result = open(6, 2, [](QDialog* d) {
        type(d, "txtHelpDesc", "X");
        click(d, "cmdCancel");
    });
    EXPECT_EQ(result, -2);
    EXPECT_EQ(answers.last().text, "Quit Y/N");

    // Deleting asks for confirmation, and this is the answer to it.
    answers.yes();
    open(6, 2, [](QDialog* d) { click(d, "cmdDelete"); });
    EXPECT_TRUE(desc(6, 2).isNull());
    // A deletion hands no description back to the caller.
    EXPECT_EQ(ui::gsHelpDesc, "unchanged");
}

TEST_F(CodeListFormTest, OkWithNothingChangedLeavesTheFormOpen)
{
    const int result = open(6, 2, [](QDialog* d) { click(d, "cmdOk"); });
    EXPECT_EQ(result, -2);
    EXPECT_EQ(ui::gsHelpDesc, "unchanged");
}

}  // namespace
}  // namespace kd::masters::testing
