// What a description gives besides plain fields: a column carried by a
// hidden control, a note, a tick whose long caption wraps and works the box,
// and a form bound to one of several like sets of columns.

#include <ui/binder.h>
#include <ui/formdesc.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kd;

namespace {

// One description shared by the tests here: a function-local static, built on the first call and
// handed out by const reference. Modifiers such as span(2), wrapped() and hidden() follow the
// field they apply to, so their place in the chain matters.
const ui::FormDesc& carriedForm()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .field("A_Name", "Name", "txtName")
            .note("Read this first.", "lblNote")
            .field("A_Rule", "A rule far too long for one line of the form", "chkRule", K::Tick).span(2).wrapped()
            .label("lblRule")
            .field("A_Code", {}, "txtCode").hidden()
            .field("A_Phone", "Phone", "txtPhone");
    return d;
}

struct CarriedForm : QWidget {
    // An empty columnAs tests false and binds each field under its described column; otherwise the
    // function turns a described column into the one to bind.
    explicit CarriedForm(const std::function<std::string(const std::string&)>& columnAs = {}) : binder(this)
    {
        // The controls must exist before bind can tie them to columns, so build comes first.
        fields.build(this, carriedForm());
        if (columnAs)
            fields.bind(binder, columnAs);
        else
            fields.bind(binder);
    }
    ui::FormFields fields;
    ui::Binder binder;
};

}  // namespace

TEST(FormDescCarried, AHiddenControlCarriesItsColumnOutOfTheTabOrder)
{
    test::ensureApp();
    CarriedForm f;
    f.show();
    // Key events and focusWidget() below depend on this window being the active one; without
    // focus, focusWidget() would return null.
    QApplication::setActiveWindow(&f);
    f.binder.load({{"A_Name", dao::Variant("Asha")}, {"A_Code", dao::Variant("K-9")}, {"A_Rule", dao::Variant(true)}});
    auto* code = f.fields.get<QLineEdit>("txtCode");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->isVisible());
    EXPECT_EQ(code->text(), "K-9");

    f.fields.control("txtName")->setFocus();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // Two Tabs from txtName give three names in all. txtCode is described between chkRule and
    // txtPhone, so it would turn up in the list if it were a Tab stop.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtName", "chkRule", "txtPhone"}));

    // Focus rests on txtPhone after the second Tab, so the digits land there.
    QTest::keyClicks(QApplication::focusWidget(), "2468");
    const dao::RowValues row = f.binder.values();
    EXPECT_EQ(row.at("A_Code").toString(), "K-9");  // carried through unseen
    EXPECT_EQ(row.at("A_Phone").toString(), "2468");
    EXPECT_TRUE(row.at("A_Rule").toBool());
}

TEST(FormDescCarried, ANoteWrapsAndAWrappedCaptionWorksItsBox)
{
    test::ensureApp();
    CarriedForm f;
    f.show();
    auto* note = f.fields.get<QLabel>("lblNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Read this first.");
    EXPECT_TRUE(note->wordWrap());

    // The box is looked up by its column here, not by its control name chkRule.
    auto* box = f.fields.get<QCheckBox>("A_Rule");
    QLabel* caption = f.fields.label("A_Rule");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->objectName(), "lblRule");
    EXPECT_EQ(caption->text(), "A rule far too long for one line of the form");
    EXPECT_TRUE(caption->wordWrap());
    // The caption lives in the separate label, which can wrap, so the box's own text stays empty.
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    // A second click shows that the caption toggles the box and doesn't merely tick it.
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
}

TEST(FormDescCarried, ColumnsBoundUnderTheNamesTheFormGives)
{
    test::ensureApp();
    // Described under A_, bound under B_ (the phone stays as described).
    CarriedForm f([](const std::string& c) { return c == "A_Phone" ? c : "B_" + c.substr(2); });
    // A_Name is loaded as a decoy: the function maps "A_Name" to "B_Name", so txtName must show
    // "Ravi" and not "wrong".
    f.binder.load({{"B_Name", dao::Variant("Ravi")}, {"A_Name", dao::Variant("wrong")}, {"B_Code", dao::Variant("C")}});
    EXPECT_EQ(f.fields.get<QLineEdit>("txtName")->text(), "Ravi");
    f.fields.get<QLineEdit>("txtPhone")->setText("11");
    const dao::RowValues row = f.binder.values();
    EXPECT_EQ(row.at("B_Name").toString(), "Ravi");
    EXPECT_EQ(row.at("B_Code").toString(), "C");
    EXPECT_EQ(row.at("A_Phone").toString(), "11");
    // Values come back under the bound names only, so the decoy column is absent from the row.
    EXPECT_EQ(row.count("A_Name"), 0u);
    // Still found by the described column.
    EXPECT_EQ(f.fields.control("A_Name"), f.fields.control("txtName"));
}
