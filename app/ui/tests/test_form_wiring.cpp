// A described window wired by its controls' names: buttons run their work,
// Tab follows the order given, and an option brings its own controls into
// use while the others go out of view, out of use and cleared.
#include <testsupport/app_environment.h>

#include <ui/choices.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kd;

namespace {

const ui::FormDesc& wiredDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .options("", "", "fraWise", {{"N", "By Name", "optName"},
                                                                   {"P", "By Place", "optPlace"},
                                                                   {"A", "All", "optAll"}})
                                      .field("", "Name", "txtName").label("lblName")
                                      .field("", "City", "txtCity").label("lblCity")
                                      .field("", "Street", "txtStreet")
                                      .bar()
                                      .button("cmdOne", "One")
                                      .button("cmdTwo", "Two");
    return d;
}

struct WiredForm {
    QWidget w;
    ui::FormFields fields;
    WiredForm()
    {
        fields.build(&w, wiredDesc());
        w.show();
    }
    QLineEdit* edit(const char* name) const { return fields.get<QLineEdit>(name); }
    ui::OptionGroup* wise() const { return fields.get<ui::OptionGroup>("fraWise"); }
};

TEST(FormWiring, EachNamedButtonRunsItsOwnWork)
{
    WiredForm f;
    std::vector<std::string> ran;
    ui::onClicked(f.fields, &f.w, {{"cmdOne", [&] { ran.push_back("one"); }}, {"cmdTwo", [&] { ran.push_back("two"); }}});
    QTest::mouseClick(f.fields.get<QPushButton>("cmdTwo"), Qt::LeftButton);
    QTest::mouseClick(f.fields.get<QPushButton>("cmdOne"), Qt::LeftButton);
    QTest::mouseClick(f.fields.get<QPushButton>("cmdTwo"), Qt::LeftButton);
    EXPECT_EQ(ran, (std::vector<std::string>{"two", "one", "two"}));
}

TEST(FormWiring, WiredButtonsInADialogLeaveEnterToMoveOnAndAMisspeltNameIsCaught)
{
    QDialog dialog;
    ui::FormFields fields;
    fields.build(&dialog, wiredDesc());
    int ones = 0;
    ui::onClicked(fields, &dialog, {{"cmdOne", [&] { ++ones; }}});
    EXPECT_FALSE(fields.get<QPushButton>("cmdOne")->autoDefault());
    EXPECT_TRUE(fields.get<QPushButton>("cmdTwo")->autoDefault()) << "a button left unwired keeps the dialog's way";
    EXPECT_THROW(ui::onClicked(fields, &dialog, {{"cmdTow", [] {}}}), std::logic_error);
    fields.get<QPushButton>("cmdOne")->click();
    EXPECT_EQ(ones, 1);
}

TEST(FormWiring, TabGoesThroughTheNamesInTheOrderGiven)
{
    WiredForm f;
    // Against the description's own order, a name that is not there skipped.
    ui::tabThrough(&f.w, {"txtStreet", "txtName", "noSuchControl", "cmdTwo", "txtCity"});
    EXPECT_EQ(f.edit("txtStreet")->nextInFocusChain(), f.edit("txtName"));
    EXPECT_EQ(f.edit("txtName")->nextInFocusChain(), f.fields.get<QPushButton>("cmdTwo"));
    EXPECT_EQ(f.fields.get<QPushButton>("cmdTwo")->nextInFocusChain(), f.edit("txtCity"));
}

// A key runs its work wherever the focus is in the window; one bound within
// a part of the window runs only while the focus is in that part.
TEST(FormWiring, AKeyRunsItsWorkInTheWindowOrTheChosenPart)
{
    WiredForm f;
    f.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    std::vector<std::string> ran;
    ui::onKey(&f.w, Qt::Key_F9, [&] { ran.push_back("window"); });
    ui::onKey(f.edit("txtCity"), Qt::Key_F8, [&] { ran.push_back("city"); }, Qt::WidgetWithChildrenShortcut);
    f.edit("txtName")->setFocus();
    QTest::keyClick(f.edit("txtName"), Qt::Key_F9);
    QTest::keyClick(f.edit("txtName"), Qt::Key_F8);  // not in the city's box: nothing
    f.edit("txtCity")->setFocus();
    QTest::keyClick(f.edit("txtCity"), Qt::Key_F8);
    QTest::keyClick(f.edit("txtCity"), Qt::Key_F9);
    EXPECT_EQ(ran, (std::vector<std::string>{"window", "city", "window"}));
}

TEST(FormWiring, AnOptionUsesItsControlsAndClearsTheOthers)
{
    WiredForm f;
    f.wise()->setValue("N");
    std::vector<std::string> cleared;
    ui::useWhileChosen(f.wise(), f.fields, {{"N", {"txtName"}}, {"P", {"txtCity", "txtStreet"}}},
                       [&](QWidget* w) {
                           cleared.push_back(w->objectName().toStdString());
                           qobject_cast<QLineEdit*>(w)->clear();
                       });
    struct Case {
        const char* click;  // nullptr: as it stands once wired
        bool name, city, street;
        std::vector<std::string> cleared;
    };
    const Case cases[] = {
        {nullptr, true, false, false, {"txtCity", "txtStreet"}},
        {"optPlace", false, true, true, {"txtName"}},
        // An option using nothing puts every control out of use.
        {"optAll", false, false, false, {"txtName", "txtCity", "txtStreet"}},
        {"optName", true, false, false, {"txtCity", "txtStreet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click ? c.click : "wired");
        if (c.click) {
            for (const char* n : {"txtName", "txtCity", "txtStreet"}) f.edit(n)->setText("typed");
            cleared.clear();
            QTest::mouseClick(f.w.findChild<QRadioButton*>(c.click), Qt::LeftButton);
        }
        for (auto [name, on] : {std::pair{"txtName", c.name}, {"txtCity", c.city}, {"txtStreet", c.street}}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(f.edit(name)->isVisible(), on);
            EXPECT_EQ(f.edit(name)->isEnabled(), on);
            if (c.click) {
                EXPECT_EQ(f.edit(name)->text().isEmpty(), !on);
            }
        }
        EXPECT_EQ(f.fields.label("txtName")->isVisible(), c.name);
        EXPECT_EQ(f.fields.label("txtCity")->isVisible(), c.city);
        EXPECT_EQ(cleared, c.cleared);
    }
}

// A filter left reads the list again only when it holds another value than
// the list was last read with: blanks around a text, a date typed in another
// form or a code combo still holding none are no change.
TEST(FormWiring, AFilterLeftAsItWasReadsNothingAgain)
{
    QWidget w;
    auto* text = new QLineEdit(&w);
    auto* date = new widgets::DateBox(&w);
    auto* combo = new widgets::QDBCombo(&w);
    ui::LeftFilters filters;
    filters.take(combo, "0");  // read first with code 0: holding none counts as a change
    std::vector<QWidget*> left;
    filters.onChangedLeave(&w, {text, date, combo}, [&](QWidget* c) { left.push_back(c); });
    struct Case {
        const char* what;
        std::function<void()> edit;
        QWidget* control;
        bool reads;
    };
    const Case cases[] = {
        {"nothing typed", [] {}, text, false},
        {"a name typed", [&] { text->setText("Ravi"); }, text, true},
        {"the same name with blanks", [&] { text->setText("  Ravi "); }, text, false},
        {"a date typed", [&] { date->setText("05/01/2026"); }, date, true},
        {"the same date as 5/1/2026", [&] { date->setText("5/1/2026"); }, date, false},
        {"the combo left with none", [] {}, combo, true},
        {"the combo left with none again", [] {}, combo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        left.clear();
        c.edit();
        emit static_cast<QLineEdit*>(c.control)->editingFinished();
        EXPECT_EQ(left, c.reads ? std::vector<QWidget*>{c.control} : std::vector<QWidget*>{});
    }
    EXPECT_EQ(ui::LeftFilters::valueOf(combo), QStringLiteral("-1"));
    EXPECT_EQ(ui::LeftFilters::valueOf(date), QStringLiteral("05/01/2026"));
}

// A window's members go before its child boxes do: a box left while the
// window is torn down runs nothing once the filters are gone.
TEST(FormWiring, ABoxLeftAfterItsFiltersAreGoneRunsNothing)
{
    QWidget w;
    auto* text = new QLineEdit(&w);
    int runs = 0;
    {
        ui::LeftFilters filters;
        filters.onChangedLeave(&w, {text}, [&](QWidget*) { ++runs; });
        text->setText("Ravi");
        emit text->editingFinished();
        EXPECT_EQ(runs, 1);
    }
    text->setText("Mohan");
    emit text->editingFinished();
    EXPECT_EQ(runs, 1);
}

}  // namespace
