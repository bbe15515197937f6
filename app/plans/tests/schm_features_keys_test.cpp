// Keys on the suggestion form: Enter moves on through the boxes, and the
// leaving work of a box still runs on the way.
#include <plans/frm_schm_features.h>

#include "agency_fixture.h"

#include <widgets/messages.h>

#include <dao/clock.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kd::plans {
namespace {

class SchmFeaturesKeys : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        dao::setClock(dao::Date::fromYmd(2024, 8, 14));
    }
    void TearDown() override
    {
        dao::setClock(dao::Date());
        AgencyTest::TearDown();
    }
};

TEST_F(SchmFeaturesKeys, EnterMovesFromBoxToBoxAndTheNameCheckRuns)
{
    widgets::ScriptedAnswers answers;
    frmSchmFeatures f;
    f.show();
    QApplication::setActiveWindow(&f);
    auto* name = f.findChild<QLineEdit*>("txtCustomerName");
    auto* number = f.findChild<QLineEdit*>("txtSuggestionSNo");
    auto* scheme = f.findChild<QComboBox*>("cmbSchm");
    ASSERT_TRUE(name && number && scheme);
    name->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);

    // A name of another suggestion than the one shown takes the next number.
    number->setText("77");
    QTest::keyClicks(name, "Anil Verma");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(name->text(), "Anil Verma");
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(answers.count(), 0);

    // Alt+Enter is no Tab.
    QTest::keyClick(number, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), number);
    QTest::keyClick(number, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QApplication::focusWidget() == scheme || scheme->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace
}  // namespace kd::plans
