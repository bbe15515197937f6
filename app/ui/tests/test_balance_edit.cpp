// The balance edit window over a probe scheme: the account refused closes it
// at once, the last edit shown or blanked, OK handing the typed date and
// amount to the scheme and closing only on its save, Cancel asking first,
// and ProcessOver on every close.
#include "data_fixture.h"

#include <ui/balance_edit.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace kd::test {
namespace {

// Built on the first call and returned by reference to a static, so one description serves every
// probe window in the run.
const ui::FormDesc& balProbeDesc()
{
    static const ui::FormDesc d = [] {
        ui::FormDesc desc;
        desc.section({}, 1).field({}, "Account", "txtProbe").readOnly();
        return ui::withBalanceEditFields(desc);
    }();
    return d;
}

// Plays the scheme's part. The flags are read when load and save run, so known and lastEdit must
// be set before Menu, while accept can change between two presses of OK.
class BalEditProbe : public ui::BalanceEditDialog {
public:
    BalEditProbe() : ui::BalanceEditDialog(nullptr, "frmBalProbe", "Probe Balance", balProbeDesc()) {}
    bool known = true;
    bool lastEdit = true;
    bool accept = false;
    std::vector<std::string> saves;

protected:
    bool load(std::int32_t) override
    {
        // Both branches pass 400, so the empty amount expected for a missing date shows that the
        // dialog drops the amount itself.
        if (lastEdit)
            showLastEdit(*dao::Date::fromDmy("01/02/2024"), dao::Currency::fromWhole(400));
        else
            showLastEdit(std::nullopt, dao::Currency::fromWhole(400));
        return known;
    }
    bool save(std::int32_t id, std::optional<dao::Date> date, dao::Currency amount) override
    {
        // Recorded before the answer is given, so refused saves are listed too. An account 70001
        // with no date and no amount reads "70001 - 0".
        saves.push_back(std::to_string(id) + " " + (date ? date->toDmy() : std::string("-")) + " " +
                        amount.toString());
        return accept;
    }
};

class BalanceEditTest : public DataFixture {
protected:
    static std::string boxText(QWidget* f, const char* name)
    {
        // The name must be that of a line edit in the window, because the result of findChild is
        // used unchecked.
        return f->findChild<QLineEdit*>(name)->text().toStdString();
    }
    static void typeInto(QWidget* f, const char* name, const char* text)
    {
        auto* box = f->findChild<QLineEdit*>(name);
        // keyClicks adds to what the box holds, so old text has to go first.
        box->selectAll();
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void press(QWidget* f, const char* name) { f->findChild<QPushButton*>(name)->click(); }
    widgets::ScriptedAnswers answers;
};

TEST_F(BalanceEditTest, AnAccountTheSchemeRefusesClosesAtOnceWithTheEnd)
{
    BalEditProbe f;
    f.known = false;
    // The spy must be listening before Menu, since a refused account signals its end during that
    // call.
    QSignalSpy over(&f, &ui::BalanceEditDialog::ProcessOver);
    f.Menu(70001);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(BalanceEditTest, ShowsTheLastEditOrBlanksIt)
{
    BalEditProbe f;
    f.Menu(70001);
    EXPECT_EQ(f.windowTitle().toStdString(), "Probe Balance");
    EXPECT_EQ(boxText(&f, "mhdLstEditDate"), "01/02/2024");
    EXPECT_EQ(f.findChild<widgets::RealBox*>("mhrLstEditAmt")->currency(), dao::Currency::fromWhole(400));
    EXPECT_EQ(boxText(&f, "mhdEditDate"), "");
    BalEditProbe g;
    g.lastEdit = false;
    g.Menu(70002);
    EXPECT_EQ(boxText(&g, "mhdLstEditDate"), "");
    EXPECT_EQ(g.findChild<widgets::RealBox*>("mhrLstEditAmt")->currency(), dao::Currency());
}

TEST_F(BalanceEditTest, OkHandsOverWhatWasTypedAndClosesOnlyOnASave)
{
    BalEditProbe f;
    QSignalSpy over(&f, &ui::BalanceEditDialog::ProcessOver);
    f.Menu(70001);
    // Nothing is typed yet, but the scheme is still asked and gets no date and a zero amount. Its
    // refusal keeps the window open for the typing below.
    press(&f, "cmdOk");
    typeInto(&f, "mhdEditDate", "15/03/2024");
    typeInto(&f, "mhrEditAmt", "250");
    press(&f, "cmdOk");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(over.count(), 0);
    f.accept = true;
    press(&f, "cmdOk");
    // Three presses give three entries. The third equals the second because a refused save leaves
    // the typed values in their boxes.
    EXPECT_EQ(f.saves, (std::vector<std::string>{"70001 - 0", "70001 15/03/2024 250", "70001 15/03/2024 250"}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(BalanceEditTest, CancelAsksQuitFirst)
{
    BalEditProbe f;
    QSignalSpy over(&f, &ui::BalanceEditDialog::ProcessOver);
    f.Menu(70001);
    // The answer is set before the click, as the question is put and answered while the click
    // runs.
    answers.no();
    press(&f, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(over.count(), 0);
    answers.yes();
    press(&f, "cmdCancel");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(over.count(), 1);
    // Neither the refused nor the confirmed quit reaches save.
    EXPECT_TRUE(f.saves.empty());
}

}  // namespace
}  // namespace kd::test
