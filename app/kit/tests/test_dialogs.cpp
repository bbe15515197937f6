// Dialogs asked by name: the answer reaches the asker once, whether the
// dialog answers before it returns or when it ends later.

#include <kit/dialogs.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::kit {
namespace {

class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const std::string& name : registeredDialogs()) unregisterDialog(name);
    }
};

TEST_F(DialogsTest, AModalDialogGetsTheCallAndItsAnswerComesBack)
{
    FormCall seen;
    registerModalDialog("frmPick", [&](const FormCall& c) {
        seen = c;
        return DialogAnswer(dao::Variant(c.args.at(0).toLong() * 10));
    });
    const DialogAnswer a = askDialog("frmPick", {"Menu", {dao::Variant(4)}});
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->toLong(), 40);
    EXPECT_EQ(seen.method, "Menu");

    registerModalDialog("frmPick", [](const FormCall&) { return DialogAnswer(); });  // replaced: cancelled
    EXPECT_FALSE(askDialog("frmPick").has_value());
}

TEST_F(DialogsTest, ANameNothingRegisteredAnswersNothingAndIsNeverHeard)
{
    EXPECT_FALSE(hasDialog("frmNone"));
    EXPECT_FALSE(askDialog("frmNone").has_value());
    bool heard = false;
    EXPECT_FALSE(openDialog("frmNone", {}, [&](const DialogAnswer&) { heard = true; }));
    EXPECT_FALSE(heard);
}

// A dialog that is not modal answers when it ends, after openDialog has
// returned, and only its first answer is heard.
TEST_F(DialogsTest, ALaterAnswerIsHeardOnceWhenTheDialogEnds)
{
    AnswerSink end;
    registerDialog("frmOnce", [&](const FormCall&, const AnswerSink& answer) { end = answer; });
    EXPECT_FALSE(askDialog("frmOnce").has_value());  // still open when the asker goes on
    end(dao::Variant(5));                             // and its late answer harms nothing
    std::vector<long> heard;
    EXPECT_TRUE(openDialog("frmOnce", {}, [&](const DialogAnswer& a) { heard.push_back(a ? a->toLong() : -1); }));
    EXPECT_TRUE(heard.empty());
    end(dao::Variant(31));
    end(std::nullopt);
    EXPECT_EQ(heard, (std::vector<long>{31}));
}

TEST_F(DialogsTest, DialogsAreKeptApartFromTheFormTable)
{
    registerModalDialog("frmBoth", [](const FormCall&) { return DialogAnswer(dao::Variant(1)); });
    EXPECT_TRUE(hasDialog("frmBoth"));
    EXPECT_FALSE(hasForm("frmBoth"));
    EXPECT_EQ(registeredDialogs(), (std::vector<std::string>{"frmBoth"}));
    unregisterDialog("frmBoth");
    EXPECT_FALSE(hasDialog("frmBoth"));
}

}  // namespace
}  // namespace kd::kit
