// One column held by several buttons: the option group and the letter flags,
// bound by the binder as one control each.
#include <testsupport/app_environment.h>

#include <ui/binder.h>
#include <ui/choices.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kd;

namespace {

// A window with one option group bound to the column Indv_Sex, driven from both ends: the tests
// load rows and read values through the binder, and click the buttons as a user would. Members are
// built in order of declaration, so w has to stand before the binder and group that take its
// address, and sex before the two buttons it makes.
struct SexForm {
    QWidget w;
    ui::Binder binder{&w};
    ui::OptionGroup* sex = new ui::OptionGroup(&w);
    // The first argument is the code stored in the column, the last the object name that
    // findChild() looks up.
    QRadioButton* male = sex->addOption("M", "Male", "optMale");
    QRadioButton* female = sex->addOption("F", "Female", "optFemale");
    SexForm()
    {
        (new QVBoxLayout(&w))->addWidget(sex);
        binder.bind("Indv_Sex", sex);
        // isVisible() is true only inside a shown window, so the frame tests below depend on this.
        w.show();
    }
};

TEST(OptionGroupBinding, LoadShowsTheButtonOfTheCode)
{
    struct Case {
        const char* what;
        dao::Variant stored;
        bool male, female;
        // The code X survives a save though neither button can show it; null reads back as empty
        // text.
        const char* kept;  // what a save with no change writes
    };
    const Case cases[] = {
        {"male", dao::Variant(std::string("M")), true, false, "M"},
        {"female", dao::Variant(std::string("F")), false, true, "F"},
        {"null", dao::Variant(dao::Null), false, false, ""},
        {"a code no button stands for", dao::Variant(std::string("X")), false, false, "X"},
    };
    SexForm f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves Female checked, so the null and X cases fail if a load does not clear the earlier
        // choice. Qt will not simply uncheck the chosen button of an exclusive group, which makes
        // these the hard cases.
        f.binder.load(dao::RowValues{{"Indv_Sex", dao::Variant(std::string("F"))}});  // a row shown before
        f.binder.load(dao::RowValues{{"Indv_Sex", c.stored}});
        EXPECT_EQ(f.male->isChecked(), c.male);
        EXPECT_EQ(f.female->isChecked(), c.female);
        // Loading is not an edit, even when the code has no button.
        EXPECT_FALSE(f.binder.changed());
        EXPECT_EQ(f.binder.values().at("Indv_Sex").toString(), c.kept);
    }
}

TEST(OptionGroupBinding, UserClickStoresTheCode)
{
    SexForm f;
    // Starts from a code without a button, so the click has to replace a kept value, not just a
    // blank.
    f.binder.load(dao::RowValues{{"Indv_Sex", dao::Variant(std::string("X"))}});
    QTest::mouseClick(f.female, Qt::LeftButton);
    EXPECT_TRUE(f.female->isChecked());
    EXPECT_TRUE(f.binder.changed());
    EXPECT_EQ(f.binder.values().at("Indv_Sex").toString(), "F");
    QTest::mouseClick(f.male, Qt::LeftButton);
    EXPECT_FALSE(f.female->isChecked());
    EXPECT_EQ(f.binder.values().at("Indv_Sex").toString(), "M");
    // Found by name as any other control.
    EXPECT_EQ(f.w.findChild<QRadioButton*>("optFemale"), f.female);
}

TEST(OptionGroupBinding, RequiredRefusesNoChoice)
{
    SexForm f;
    // blankIsNull() turns no choice into Null, and required() supplies the message for it.
    f.binder.find("Indv_Sex")->blankIsNull().required("Please choose the sex.");
    // Has to exist before checkRequired() runs, as it records the message shown.
    widgets::ScriptedAnswers said;
    f.binder.load(dao::RowValues{});
    EXPECT_TRUE(f.binder.values().at("Indv_Sex").isNull());
    EXPECT_FALSE(f.binder.checkRequired());
    f.binder.load(dao::RowValues{{"Indv_Sex", dao::Variant(std::string("M"))}});
    EXPECT_TRUE(f.binder.checkRequired());
    // Two checks but one message: the refused row spoke, the row with M added nothing.
    ASSERT_EQ(said.count(), 1u);
    EXPECT_EQ(said.last().text, "Please choose the sex.");
}

struct SchemeForm {
    QWidget w;
    ui::Binder binder{&w};
    ui::LetterFlags* of = new ui::LetterFlags(&w);
    // The order of the addFlag() calls is the order of the letters when saved: a stored RPKN comes
    // back as NKRP.
    QCheckBox* nsc = of->addFlag('N', "NSC", "chkNSC");
    QCheckBox* kvp = of->addFlag('K', "KVP", "chkKVP");
    QCheckBox* rd = of->addFlag('R', "RD", "chkRD");
    QCheckBox* ppf = of->addFlag('P', "PPF", "chkPPF");
    SchemeForm()
    {
        (new QVBoxLayout(&w))->addWidget(of);
        binder.bind("BR_BranchOf", of);
        w.show();
    }
    // One digit for each box in the order added, so N and R ticked give 1010.
    std::string ticked() const
    {
        std::string s;
        for (auto* b : {nsc, kvp, rd, ppf}) s += b->isChecked() ? '1' : '0';
        return s;
    }
};

TEST(LetterFlagsBinding, LoadTicksTheBoxesOfTheLetters)
{
    struct Case {
        const char* what;
        dao::Variant stored;
        const char* ticked;  // NSC KVP RD PPF
        // Blanks drop out, while letters without a box are kept: "K Z" ticks KVP alone and still
        // saves as KZ.
        const char* kept;
    };
    const Case cases[] = {
        {"letters in fixed places", dao::Variant(std::string("N  R")), "1010", "NR"},
        {"every letter, any order", dao::Variant(std::string("RPKN")), "1111", "NKRP"},
        {"blank", dao::Variant(std::string("    ")), "0000", ""},
        {"null", dao::Variant(dao::Null), "0000", ""},
        {"a letter no box stands for", dao::Variant(std::string("K Z")), "0100", "KZ"},
        {"lower case is not the letter", dao::Variant(std::string("n")), "0000", "n"},
    };
    SchemeForm f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ticks all four boxes first, so one that the next load fails to clear shows up as a stray
        // 1.
        f.binder.load(dao::RowValues{{"BR_BranchOf", dao::Variant(std::string("NKRP"))}});
        f.binder.load(dao::RowValues{{"BR_BranchOf", c.stored}});
        EXPECT_EQ(f.ticked(), c.ticked);
        // "N  R" reads back as "NR", yet that tidying does not count as a change.
        EXPECT_FALSE(f.binder.changed());
        EXPECT_EQ(f.binder.values().at("BR_BranchOf").toString(), c.kept);
    }
}

TEST(LetterFlagsBinding, UserClicksStoreTheLettersTicked)
{
    SchemeForm f;
    f.binder.load(dao::RowValues{{"BR_BranchOf", dao::Variant(std::string("   R"))}});
    QTest::mouseClick(f.ppf, Qt::LeftButton);
    EXPECT_TRUE(f.binder.changed());
    QTest::mouseClick(f.nsc, Qt::LeftButton);
    // P was clicked before N, but the text follows the order of the boxes, not of the clicks.
    EXPECT_EQ(f.binder.values().at("BR_BranchOf").toString(), "NRP");
    // A second click takes a letter out again: NRP becomes NP.
    QTest::mouseClick(f.rd, Qt::LeftButton);
    EXPECT_EQ(f.binder.values().at("BR_BranchOf").toString(), "NP");
    EXPECT_TRUE(f.of->isSet('P'));
    EXPECT_FALSE(f.of->isSet('R'));
    EXPECT_EQ(f.w.findChild<QCheckBox*>("chkKVP"), f.kvp);
}

}  // namespace

// Each option's frames are in view only while it is chosen, whether the
// choice is clicked or set; a frame two options share follows either.
TEST(OptionGroupFrames, OnlyTheChosenOptionsFramesAreInView)
{
    SexForm f;
    auto* maleOnly = new QWidget(&f.w);
    auto* femaleOnly = new QWidget(&f.w);
    auto* both = new QWidget(&f.w);
    f.w.layout()->addWidget(maleOnly);
    f.w.layout()->addWidget(femaleOnly);
    f.w.layout()->addWidget(both);
    // Chosen before any frames are registered, so showWhileChosen() itself has to apply the
    // current choice.
    f.sex->setValue("M");
    f.sex->showWhileChosen("M", {maleOnly, both});
    // Registering frames for F while M is chosen hides femaleOnly but must leave the shared frame
    // in view.
    f.sex->showWhileChosen("F", {femaleOnly, both});
    EXPECT_TRUE(maleOnly->isVisible());
    EXPECT_FALSE(femaleOnly->isVisible());
    EXPECT_TRUE(both->isVisible());

    QTest::mouseClick(f.female, Qt::LeftButton);
    EXPECT_EQ(f.sex->value(), "F");
    EXPECT_FALSE(maleOnly->isVisible());
    EXPECT_TRUE(femaleOnly->isVisible());
    // M lets go of this frame in the same step as F claims it, so hiding the old option's frames
    // must not win.
    EXPECT_TRUE(both->isVisible());

    f.sex->setValue("M");
    EXPECT_TRUE(maleOnly->isVisible());
    EXPECT_FALSE(femaleOnly->isVisible());

    // A code no option stands for shows no option's frames.
    f.sex->setValue("X");
    EXPECT_FALSE(maleOnly->isVisible());
    EXPECT_FALSE(femaleOnly->isVisible());
    EXPECT_FALSE(both->isVisible());
}

// The frames follow the choice before anyone hears of it: a listener of the
// change finds the new option's frames already in view.
TEST(OptionGroupFrames, FramesAreInViewWhenTheChangeIsTold)
{
    SexForm f;
    auto* femaleOnly = new QWidget(&f.w);
    f.w.layout()->addWidget(femaleOnly);
    f.sex->setValue("M");
    f.sex->showWhileChosen("F", {femaleOnly});
    // Without this the flag below could come out true for a frame that had been in view all along.
    ASSERT_FALSE(femaleOnly->isVisible());
    bool seenInView = false;
    // The visibility is read inside the signal, since a look after the click could not tell which
    // came first.
    QObject::connect(f.sex, &ui::OptionGroup::valueChanged, &f.w,
                     [&] { seenInView = femaleOnly->isVisible(); });
    QTest::mouseClick(f.female, Qt::LeftButton);
    EXPECT_TRUE(seenInView);
}
