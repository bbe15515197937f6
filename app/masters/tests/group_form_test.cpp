// The agency group dialog from the keyboard: Tab walks the boxes as they
// are read, the pin code leads on to the mobile page, and each address
// line opens when the one before it is filled.

#include "fixture.h"
#include "form_keys.h"
#include "whole_text.h"

#include <masters/agency_forms.h>

#include <ui/uiglobals.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;
using namespace kd::masters::testing;

TEST_F(MastersTest, GroupDialogTabsThroughTheShownBoxesAndTurnsToTheMobilePage)
{
    ui::glNewMastCode = 2;
    frmAgntAgrp d;
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    auto walk = [](int tabs) {
        std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return seen;
    };
    // The address lines after a blank one are off; leaving the pin code
    // turns to the mobile page, whose boxes come next.
    EXPECT_EQ(walk(11), (std::vector<std::string>{"txtGroupName", "txtFinYearB", "txtAgntAdd1", "txtAgntPhnO",
                                                  "txtAgntPhnR", "txtAgntPinCd", "txtAgntMobil", "txtAgntPagNo",
                                                  "txtAgntEMail", "txtAgntFaxNo", "cmdPassword", "cmdOk"}));
    EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), 1);

    EXPECT_FALSE(child<QLineEdit>(&d, "txtAgntAdd2")->isEnabled());
    type(&d, "txtAgntAdd1", "12 Mall Road");
    EXPECT_TRUE(child<QLineEdit>(&d, "txtAgntAdd2")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(&d, "txtAgntAdd3")->isEnabled());
}

// A group's name as long as its column holds shows whole in its box: its
// width and the cursor's pixel within the box's line, else the box scrolls
// its first letters away. The rest of the dialog keeps its room.
TEST_F(MastersTest, GroupDialogShowsAGroupNameOfFullLengthWhole)
{
    ui::glNewMastCode = 2;
    frmAgntAgrp d;
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    auto* box = child<QLineEdit>(&d, "txtGroupName");
    const int line = textLineWidth(box);
    for (const QString& name : {QStringLiteral("SHARMA & SONS INVESTMENTS"), QString(30, QLatin1Char('W'))}) {
        SCOPED_TRACE(name.toStdString());
        type(&d, "txtGroupName", name);
        ASSERT_EQ(box->text(), name);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(name) + 1, line);
    }
    // Nothing squeezed to make the room: the dialog, the caption and the buttons at their own widths.
    EXPECT_GE(d.width(), d.minimumSizeHint().width());
    auto* caption = d.findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    for (const char* button : {"cmdPassword", "cmdOk", "cmdCancel"}) {
        auto* b = child<QPushButton>(&d, button);
        EXPECT_GE(b->width(), b->sizeHint().width()) << button;
    }
}
