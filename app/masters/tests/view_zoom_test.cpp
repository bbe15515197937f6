// A view's Zoom into an entry form by its name: the form's Menu gets the
// row's key (or the arguments the view makes of it), the view hears when the
// form is over, and a form not registered yet is said and nothing opens.

#include "fixture.h"

#include <masters/view_zoom.h>

#include <shell/forms.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

using namespace kd;
using namespace kd::masters::testing;

namespace {

class ViewZoomTest : public MastersTest {
protected:
    void TearDown() override
    {
        shell::unregisterForm("frmZoomed");
        delete shown.data();
        // The view hears of a form deleted here by a queued call: it must
        // come while this fixture, whose count it bumps, still exists.
        QCoreApplication::sendPostedEvents();
        MastersTest::TearDown();
    }
    // The form's launcher: records the call and shows a window for it.
    void registerZoomed()
    {
        shell::registerForm("frmZoomed", [this](const shell::FormCall& c) {
            std::string line = c.method;
            for (const dao::Variant& a : c.args) line += " " + a.toString();
            calls.push_back(line);
            shown = new QWidget;
            shell::addChild(shown);
        });
    }
    std::vector<std::string> calls;
    QPointer<QWidget> shown;
    int overs = 0;
    ui::BrowseZoomOver counted() { return {[this](bool) { ++overs; }}; }
};

TEST_F(ViewZoomTest, MenuGetsTheKeyAndTheViewHearsWhenTheFormIsOver)
{
    registerZoomed();
    auto zoom = masters::zoomIntoForm("frmZoomed", "Some View");
    ASSERT_TRUE(zoom(dao::Variant(40000), counted()));
    EXPECT_EQ(calls, std::vector<std::string>{"Menu 40000"});
    ASSERT_TRUE(shown);
    EXPECT_EQ(overs, 0) << "the form is still open";
    shown->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(answers.messages().empty());
}

// A form deleted outright, never closed, is over for the view all the same.
TEST_F(ViewZoomTest, TheViewHearsWhenTheFormIsDeletedUnclosed)
{
    registerZoomed();
    auto zoom = masters::zoomIntoForm("frmZoomed", "Some View");
    ASSERT_TRUE(zoom(dao::Variant(5), counted()));
    ASSERT_TRUE(shown);
    delete shown.data();
    QCoreApplication::processEvents();
    EXPECT_EQ(overs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(overs, 1);
}

TEST_F(ViewZoomTest, TheViewMakesTheArgumentsOfMenu)
{
    registerZoomed();
    auto zoom = masters::zoomIntoForm("frmZoomed", "Some View", [](const dao::Variant& key) {
        return std::vector<dao::Variant>{key, dao::Variant(std::int32_t{7})};
    });
    ASSERT_TRUE(zoom(dao::Variant(12), counted()));
    EXPECT_EQ(calls, std::vector<std::string>{"Menu 12 7"});
}

TEST_F(ViewZoomTest, AFormNotYetRegisteredIsSaidAndNothingOpens)
{
    auto zoom = masters::zoomIntoForm("frmZoomed", "Some View");
    EXPECT_FALSE(zoom(dao::Variant(3), counted()));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This form is not yet available.");
    EXPECT_EQ(answers.last().title, "Some View");
    EXPECT_EQ(overs, 0);
}

// Opened on a key and left: the view does not wait for the form.
TEST_F(ViewZoomTest, AFormOpenedOnAKeyIsLeftOpenAndSaidWhenNotYetRegistered)
{
    EXPECT_FALSE(masters::openFormOnKey("frmZoomed", "Other View", dao::Variant(std::int64_t{81})));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This form is not yet available.");
    EXPECT_EQ(answers.last().title, "Other View");
    registerZoomed();
    EXPECT_TRUE(masters::openFormOnKey("frmZoomed", "Other View", dao::Variant(std::int64_t{81})));
    EXPECT_EQ(calls, std::vector<std::string>{"Menu 81"});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(answers.count(), 1u);
}

}  // namespace
