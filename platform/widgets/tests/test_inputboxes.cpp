#include <testsupport/app_environment.h>

#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QClipboard>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kd::widgets;

namespace {

// A shown, active form with the box and a second box to move the focus to.
struct Form {
    QWidget w;
    QLineEdit other;
    explicit Form(QLineEdit* box)
    {
        kd::test::ensureApp();
        auto* l = new QVBoxLayout(&w);
        l->addWidget(box);
        l->addWidget(&other);
        w.show();
        QApplication::setActiveWindow(&w);
        box->setFocus();
        QApplication::processEvents();
    }
    void leave()
    {
        other.setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(DateBox, TypedDatesAreTakenAndShownAsDdMmYyyy)
{
    ScriptedAnswers told;  // what is no date is refused on leaving
    const struct {
        const char* typed;
        const char* shown;  // after leaving; "" means not a date (text kept, refused)
    } cases[] = {
        {"15/06/2024", "15/06/2024"}, {"15062024", "15/06/2024"}, {"150624", "15/06/2024"},
        {"1/2/2024", "01/02/2024"},   {"01-02-2024", "01/02/2024"}, {"29/02/2024", "29/02/2024"},
        {"29/02/2023", ""},           {"31/04/2024", ""},           {"15/13/2024", ""},
        {"1506", ""},                 {"1a5062024", ""},
    };
    for (const auto& c : cases) {
        auto* box = new DateBox;
        Form f(box);
        QTest::keyClicks(box, c.typed);
        f.leave();
        if (*c.shown) {
            EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
            ASSERT_TRUE(box->date()) << c.typed;
            EXPECT_EQ(box->date()->toDmy(), c.shown);
            EXPECT_TRUE(box->value().isDate());
        } else {
            EXPECT_FALSE(box->date()) << c.typed;
            EXPECT_EQ(box->text().toStdString(), c.typed);
            EXPECT_TRUE(box->value().isText()) << c.typed;
        }
    }
    EXPECT_EQ(told.count(), 5u);
}

// Leaving a box that holds no date is refused: the message, the text kept and
// selected, the focus back in the box, and no Validate for the form.
TEST(DateBox, LeavingABoxThatHoldsNoDateIsRefused)
{
    const char* const typed[] = {"31/02/2026", "31022026", "29/02/2023", "31/04/2024", "15/13/2024", "1506", "1/2"};
    for (const char* t : typed) {
        ScriptedAnswers told;
        auto* box = new DateBox;
        Form f(box);
        QSignalSpy validated(box, &TypedBox::Validate);
        QTest::keyClicks(box, t);
        f.leave();
        ASSERT_EQ(told.count(), 1u) << t;
        EXPECT_EQ(told.last().text, "Invalid Date") << t;
        EXPECT_EQ(box->text().toStdString(), t);
        EXPECT_TRUE(box->hasFocus()) << t;
        EXPECT_EQ(box->selectedText().toStdString(), t);
        EXPECT_EQ(validated.count(), 0) << t;
    }
}

TEST(DateBox, ARefusalSaysTheFormsOwnMessage)
{
    ScriptedAnswers told;
    auto* box = new DateBox;
    box->setNoDateMessage("Invalid Date of Birth");
    Form f(box);
    QTest::keyClicks(box, "31/02/1975");
    f.leave();
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Date of Birth");
    // Mended, it is left quietly and the form is told.
    QSignalSpy validated(box, &TypedBox::Validate);
    box->setText(QStringLiteral("28021975"));
    f.leave();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_EQ(box->text(), QStringLiteral("28/02/1975"));
    EXPECT_EQ(validated.count(), 1);
    EXPECT_FALSE(box->hasFocus());
}

// Blank and real dates pass; so does going to a button that only cancels,
// and a grid's editor that leaves the check to its row.
TEST(DateBox, WhatIsNotRefusedOnLeaving)
{
    {
        ScriptedAnswers told;
        auto* box = new DateBox;
        Form f(box);
        f.leave();
        box->setFocus();
        QTest::keyClicks(box, "15/06/2024");
        f.leave();
        EXPECT_EQ(told.count(), 0u);
    }
    {
        ScriptedAnswers told;
        QWidget w;
        auto* box = new DateBox(&w);
        auto* cancel = new QPushButton(QStringLiteral("  &Cancel"), &w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(box);
        l->addWidget(cancel);
        kd::test::ensureApp();
        w.show();
        QApplication::setActiveWindow(&w);
        box->setFocus();
        QTest::keyClicks(box, "31/02/2026");
        cancel->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(told.count(), 0u);
        EXPECT_TRUE(cancel->hasFocus());
        // A button clicked with the mouse checks for itself: its click goes through.
        auto* ok = new QPushButton(QStringLiteral("&Ok"), &w);
        l->addWidget(ok);
        ok->show();
        QSignalSpy clicks(ok, &QPushButton::clicked);
        box->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(told.count(), 0u);
        EXPECT_EQ(clicks.count(), 1);
        // Tabbed to, the same button is a leaving like any other.
        box->setFocus();
        ok->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(told.count(), 1u);
        EXPECT_TRUE(box->hasFocus());
    }
    {
        ScriptedAnswers told;
        auto* box = new DateBox;
        box->setRefusesOnLeave(false);
        Form f(box);
        QTest::keyClicks(box, "31/02/2026");
        f.leave();
        EXPECT_EQ(told.count(), 0u);
        EXPECT_EQ(box->text(), QStringLiteral("31/02/2026"));
    }
}

// Two boxes holding no date: leaving one is one refusal, not a tug of war.
TEST(DateBox, TwoBadBoxesDoNotPassTheRefusalBackAndForth)
{
    ScriptedAnswers told;
    kd::test::ensureApp();
    QWidget w;
    auto* from = new DateBox(&w);
    auto* upto = new DateBox(&w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(from);
    l->addWidget(upto);
    w.show();
    QApplication::setActiveWindow(&w);
    upto->setText(QStringLiteral("31/04/2026"));
    from->setFocus();
    QTest::keyClicks(from, "31/02/2026");
    upto->setFocus();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_TRUE(from->hasFocus());
}

// The zero date is the data's "no date": it shows blank however it comes.
TEST(DateBox, TheZeroDateShowsBlank)
{
    DateBox box;
    box.setDate(dao::Date());
    EXPECT_TRUE(box.isBlank());
    EXPECT_FALSE(box.entry().isValid());
    box.setDate(dao::Date::fromYmd(2024, 6, 15));
    box.setEntry(QVariant(QDate(1899, 12, 30)));
    EXPECT_TRUE(box.isBlank());
    box.setEntry(QVariant(QStringLiteral("30/12/1899")));
    EXPECT_TRUE(box.isBlank());
    box.setEntry(QVariant(QDate(1899, 12, 31)));
    EXPECT_EQ(box.text(), QStringLiteral("31/12/1899"));
}

// Squeezed by a small dialog, a date box still shows its whole date.
TEST(DateBox, ASqueezedBoxStillShowsTheWholeDate)
{
    QWidget dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* box = new DateBox;
    row->addWidget(box);
    row->addWidget(new DateBox);
    box->setDate(dao::Date::fromYmd(2026, 12, 28));
    dialog.resize(40, 20);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(box->text().toStdString(), "28/12/2026");
    const QRect inside = box->contentsRect().marginsRemoved(box->textMargins());
    EXPECT_GE(inside.width(), box->fontMetrics().horizontalAdvance(box->text()));
}

// Letters are kept as typed, so the box is not blank and holds no date; a
// dropped letter would have turned "1a5062024" into 15/06/2024.
TEST(DateBox, MayBeBlankAndKeepsLettersAsTyped)
{
    auto* box = new DateBox;
    Form f(box);
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
    EXPECT_FALSE(box->isBlank());
    EXPECT_FALSE(box->date());
    EXPECT_TRUE(box->value().isText());
    box->clear();
    EXPECT_TRUE(box->value().isNull());
    box->setDate(dao::Date::fromYmd(2024, 1, 5));
    EXPECT_EQ(box->text(), QStringLiteral("05/01/2024"));
    box->setDate(std::nullopt);
    EXPECT_TRUE(box->value().isNull());
}

TEST(DateBox, F4AsksForTheCalendar)
{
    auto* box = new DateBox;
    Form f(box);
    QSignalSpy spy(box, &DateBox::CalendarRequested);
    QTest::keyClick(box, Qt::Key_F4);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(box->isBlank());
}

TEST(RealBox, AmountsAreGroupedTheIndianWayWhenLeft)
{
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"999", "999.00", 999},          {"1234", "1,234.00", 1234},
        {"123456.5", "1,23,456.50", 123456.5}, {"1234567", "12,34,567.00", 1234567},
        {"12345678.25", "1,23,45,678.25", 12345678.25}, {"0.5", "0.50", 0.5},
    };
    for (const auto& c : cases) {
        auto* box = new RealBox;
        Form f(box);
        QTest::keyClicks(box, c.typed);
        f.leave();
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
        ASSERT_TRUE(box->value()) << c.typed;
        EXPECT_DOUBLE_EQ(*box->value(), c.value);
        // Back in the box the plain number is edited.
        box->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(box->text().contains(QLatin1Char(','))) << c.typed;
        EXPECT_DOUBLE_EQ(*box->value(), c.value);
    }
}

// Keys are taken as typed; the text is read whole when the box is left.
// A key refused on its own would leave the keys after it to make another
// amount: "1e3" read as 13, "-500" as 500, "1.2.3" as 1.23.
TEST(RealBox, TypedTextIsReadWholeWhenLeft)
{
    const struct {
        const char* typed;
        int decimals;
        bool negative;
        const char* shown;  // after leaving; nullptr: refused, the text kept as typed
    } cases[] = {
        {"1234.5", 2, false, "1,234.50"},
        {"  2500  ", 2, false, "2,500.00"},
        {"500/-", 2, false, "500.00"},
        {"1,500 /-", 2, false, "1,500.00"},
        {"+75", 2, false, "75.00"},
        {"12.340", 2, false, "12.34"},
        {"1000.00", 0, false, "1,000"},
        {".5", 2, false, "0.50"},
        {"-5000", 2, true, "-5,000.00"},
        {"99999999999.99", 2, false, "99,99,99,99,999.99"},
        {"1e3", 2, false, nullptr},
        {"1.2.3", 2, false, nullptr},
        {"-500", 2, false, nullptr},
        {"-5000abc", 2, true, nullptr},
        {"12.345", 2, false, nullptr},
        {"1000.5", 0, false, nullptr},
        {"5-", 2, true, nullptr},
        {"50 0", 2, false, nullptr},
        {"/-", 2, false, nullptr},
        {".", 2, false, nullptr},
        {"Rs 500", 2, false, nullptr},
        {"100000000000", 2, false, nullptr},
        {"99,99,99,99,99,99,999.00", 2, false, nullptr},
    };
    for (const auto& c : cases) {
        ScriptedAnswers told;
        auto* box = new RealBox;
        box->setDecimals(c.decimals);
        box->setAllowNegative(c.negative);
        Form f(box);
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text().toStdString(), c.typed) << "every key kept: " << c.typed;
        EXPECT_EQ(told.count(), 0u) << c.typed;
        f.leave();
        if (c.shown) {
            EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
            EXPECT_EQ(told.count(), 0u) << c.typed;
            EXPECT_FALSE(box->hasFocus()) << c.typed;
        } else {
            ASSERT_EQ(told.count(), 1u) << c.typed;
            EXPECT_EQ(told.last().text, "Invalid Amount");
            EXPECT_EQ(box->text().toStdString(), c.typed);
            EXPECT_TRUE(box->hasFocus()) << c.typed;
            EXPECT_FALSE(box->value()) << c.typed;
            EXPECT_FALSE(box->entry().isValid()) << c.typed;
            EXPECT_TRUE(box->isUnreadable()) << c.typed;
        }
    }
}

TEST(RealBox, PlainAmountReadsTheTextAsTheBoxStoresIt)
{
    const struct {
        const char* text;
        int decimals;
        bool negative;
        const char* plain;  // nullptr: no amount
    } cases[] = {
        {"007.50", 2, false, "7.50"},      {"0", 2, false, "0"},           {"-0.5", 2, true, "-0.5"},
        {"1,23,456.789", 3, false, "123456.789"}, {"12.3400", 2, false, "12.34"}, {"12.", 2, false, "12"},
        {"2,40", 2, false, nullptr},       {"12.341", 2, false, nullptr},  {"1e3", 2, false, nullptr},
        {"--5", 2, true, nullptr},         {"", 2, false, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = plainAmount(QString::fromLatin1(c.text), c.decimals, c.negative);
        if (!c.plain) {
            EXPECT_FALSE(got) << c.text << " read as " << got->toStdString();
            continue;
        }
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->toStdString(), c.plain) << c.text;
    }
}

// A box that has said an amount is invalid is never taken past: Enter, for a
// form's default button, is refused the same as leaving it.
TEST(RealBox, EnterOnTextThatIsNoAmountIsRefusedInTheBox)
{
    ScriptedAnswers told;
    auto* box = new RealBox;
    Form f(box);
    QSignalSpy entered(box, &QLineEdit::returnPressed);
    QTest::keyClicks(box, "1e3");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Amount");
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(box->selectedText(), QStringLiteral("1e3"));
    box->setText(QStringLiteral("1000"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(told.count(), 1u);
    EXPECT_EQ(entered.count(), 1);
}

// Nor is a button's Alt+key a way past it; a button that only closes still goes.
TEST(RealBox, AButtonsAltKeyOnTextThatIsNoAmountIsRefused)
{
    ScriptedAnswers told;
    kd::test::ensureApp();
    QWidget w;
    auto* box = new RealBox(&w);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &w);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(box);
    l->addWidget(ok);
    l->addWidget(cancel);
    w.show();
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QSignalSpy oks(ok, &QPushButton::clicked);
    QSignalSpy cancels(cancel, &QPushButton::clicked);
    QTest::keyClicks(box, "1e3");
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250);  // a button's shortcut clicks it after a moment
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Amount");
    EXPECT_EQ(oks.count(), 0);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(250);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(told.count(), 1u);
    box->setFocus();
    box->setText(QStringLiteral("1000"));
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250);
    EXPECT_EQ(oks.count(), 1);
    EXPECT_EQ(told.count(), 1u);
}

// A rate box says so of what it cannot read.
TEST(RealBox, ARefusalSaysTheFormsOwnMessage)
{
    ScriptedAnswers told;
    auto* box = new RealBox;
    box->setRefusalMessage("Invalid Rate");
    Form f(box);
    QTest::keyClicks(box, "7,5");
    f.leave();
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Rate");
    EXPECT_TRUE(box->hasFocus());
}

TEST(RealBox, DecimalsChangeKeepsTheValue)
{
    auto* box = new RealBox;
    Form f(box);
    box->setDecimals(12);
    EXPECT_EQ(box->Decimals(), 9);
    box->setDecimals(0);
    box->setValue(1234567.0);
    f.leave();
    EXPECT_EQ(box->text(), QStringLiteral("12,34,567"));
    box->setDecimals(3);
    EXPECT_DOUBLE_EQ(*box->value(), 1234567.0);
    EXPECT_EQ(box->text(), QStringLiteral("12,34,567.000"));
    box->clear();
    EXPECT_FALSE(box->value());
    EXPECT_EQ(box->currency(), dao::Currency{});
}

// Every key stays as typed and the text is read whole when the box is left:
// a key the box cannot take makes no number, never another one ("1x2" is not 12);
// rupees grouped as agents write them are the number they group.
TEST(IntBox, TypedTextIsReadWholeWhenLeft)
{
    const struct {
        const char* typed;
        bool negative;           // the box's range goes below zero
        const char* shown;       // after leaving; nullptr: refused, the text kept
        long long value;
    } cases[] = {
        {"12", false, "12", 12},       {" 150000 ", false, "150000", 150000}, {"007", false, "7", 7},
        {"+5", false, "5", 5},         {"-7", true, "-7", -7},                {"0", false, "0", 0},
        {"1x2", false, nullptr, 0},    {"150000x", false, nullptr, 0},        {"-5", false, nullptr, 0},
        {"1,000", false, "1000", 1000}, {"2,50,000", false, "250000", 250000}, {"1,000,000", false, "1000000", 1000000},
        {"1,00", false, nullptr, 0},   {"1,2345", false, nullptr, 0},         {",100", false, nullptr, 0},
        {"1,000.00", false, nullptr, 0},
        {"1.5", false, nullptr, 0},    {"1 2", false, nullptr, 0},
        {"--3", true, nullptr, 0},     {"-", true, nullptr, 0},
        {"1234567890123456789", false, nullptr, 0},  // past 18 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedAnswers told;
        auto* box = new IntBox;
        if (c.negative) box->setRange(-100, 100);
        else box->setRange(0, 1000000);
        Form f(box);
        QSignalSpy validated(box, &TypedBox::Validate);
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text().toStdString(), c.typed);  // no key dropped
        EXPECT_EQ(told.count(), 0u);
        f.leave();
        if (c.shown) {
            EXPECT_EQ(told.count(), 0u);
            EXPECT_EQ(box->text().toStdString(), c.shown);
            EXPECT_EQ(box->value(), c.value);
            EXPECT_EQ(box->entry(), QVariant(c.value));
            EXPECT_EQ(validated.count(), 1);
        } else {
            ASSERT_EQ(told.count(), 1u);
            EXPECT_EQ(told.last().text, "Invalid Number");
            EXPECT_EQ(box->text().toStdString(), c.typed);
            EXPECT_TRUE(box->isUnreadable());
            EXPECT_FALSE(box->value());
            EXPECT_FALSE(box->entry().isValid());
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(validated.count(), 0);
        }
    }
}

// A whole number outside the range is a number all the same: the form's
// own check says what the range is.
TEST(IntBox, ANumberOutsideTheRangeHasNoValueButIsNotRefused)
{
    ScriptedAnswers told;
    auto* box = new IntBox;
    box->setRange(1, 100);
    Form f(box);
    QTest::keyClicks(box, "101");
    f.leave();
    EXPECT_EQ(told.count(), 0u);
    EXPECT_FALSE(box->isUnreadable());
    EXPECT_FALSE(box->value());
    box->clear();
    EXPECT_FALSE(box->isUnreadable());
    EXPECT_FALSE(box->value());
}

// Enter, a button clicked with the mouse or its Alt+key would take the text
// as it stands; each is refused as leaving is, and Cancel still goes.
TEST(IntBox, NoWayPastTextThatIsNoNumber)
{
    ScriptedAnswers told;
    kd::test::ensureApp();
    QWidget w;
    auto* box = new IntBox(&w);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &w);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(box);
    l->addWidget(ok);
    l->addWidget(cancel);
    w.show();
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QTest::keyClicks(box, "1x2");
    QSignalSpy entered(box, &QLineEdit::returnPressed);
    QSignalSpy oks(ok, &QPushButton::clicked);

    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Number");
    EXPECT_EQ(entered.count(), 0);
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(told.count(), 2u);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250);  // a button's shortcut clicks it after a moment
    EXPECT_EQ(told.count(), 3u);
    EXPECT_EQ(told.last().text, "Invalid Number");
    EXPECT_EQ(oks.count(), 0);
    EXPECT_EQ(box->text(), QStringLiteral("1x2"));

    cancel->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(told.count(), 3u);
    EXPECT_TRUE(cancel->hasFocus());

    box->setFocus();
    box->setText(QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250);
    EXPECT_EQ(oks.count(), 1);
    EXPECT_EQ(told.count(), 3u);
}

TEST(TimeBox, ReadsTwentyFourHourAndAmPmTimes)
{
    const struct {
        const char* text;
        int h, m;
        bool ok;
    } cases[] = {{"09:30", 9, 30, true},   {"9:05", 9, 5, true},     {"12:00 AM", 0, 0, true},
                 {"12:15 PM", 12, 15, true}, {"1:45 pm", 13, 45, true}, {"23:59", 23, 59, true},
                 {"24:00", 0, 0, false},   {"13:00 PM", 0, 0, false}, {"9.30", 0, 0, false}, {"", 0, 0, false}};
    for (const auto& c : cases) {
        const auto t = TimeBox::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t->hour(), c.h) << c.text;
            EXPECT_EQ(t->minute(), c.m) << c.text;
            EXPECT_LT(t->serialValue(), 1.0);
        }
    }
    auto* box = new TimeBox;
    Form f(box);
    QTest::keyClicks(box, "7:05 pm");
    f.leave();
    EXPECT_EQ(box->text(), QStringLiteral("19:05"));
}

TEST(TypedBox, FillColourIsTheBackground)
{
    kd::test::ensureApp();
    DateBox box;
    box.setFillColor(QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(box.FillColor(), QColor(0xC0, 0xFF, 0xC0));
    box.setTextColor(Qt::red);
    EXPECT_EQ(box.TextColor(), QColor(Qt::red));
}

// Another window coming up over the form (a message the form shows while the
// box has the focus) is no leaving: the form's check must not run again under
// its own message. Going to another box of the form still is one.
TEST(TypedBox, AnotherWindowOnTopIsNoLeaving)
{
    for (TypedBox* box : std::initializer_list<TypedBox*>{new IntBox, new RealBox, new DateBox}) {
        SCOPED_TRACE(static_cast<int>(box->kind()));
        Form f(box);
        ASSERT_TRUE(box->hasFocus());
        QSignalSpy validated(box, &TypedBox::Validate);
        QWidget message;
        message.show();
        QApplication::setActiveWindow(&message);
        QApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(validated.count(), 0);
        message.hide();
        QApplication::setActiveWindow(&f.w);
        QApplication::processEvents();
        EXPECT_TRUE(box->hasFocus());
        f.leave();
        EXPECT_EQ(validated.count(), 1);
    }
}

// A click or Alt+key on a button that only closes is no leaving the form
// hears of: Cancel asks its own question over what is typed. Tab onto it, or
// a click on a button that acts, still is one.
TEST(TypedBox, ACloseButtonClickedIsNoLeaving)
{
    struct Case {
        const char* button;
        bool byMouse;
        int validated;
    };
    for (const Case& c : {Case{"&Cancel", true, 0}, Case{"Close", true, 0}, Case{"&Cancel", false, 1},
                          Case{"&Ok", true, 1}}) {
        SCOPED_TRACE(std::string(c.button) + (c.byMouse ? " clicked" : " tabbed to"));
        auto* box = new DateBox;
        Form f(box);
        auto* button = new QPushButton(QString::fromLatin1(c.button), &f.w);
        f.w.layout()->addWidget(button);
        button->show();
        QApplication::processEvents();
        box->setFocus();
        QTest::keyClicks(box, "15/06/2099");
        QSignalSpy validated(box, &TypedBox::Validate);
        button->setFocus(c.byMouse ? Qt::MouseFocusReason : Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(validated.count(), c.validated);
    }
}

// A paste is text typed at once: kept as it stands and read when the box is left.
TEST(RealBox, APasteIsReadWholeWhenTheBoxIsLeft)
{
    ScriptedAnswers told;
    auto* box = new RealBox;
    Form f(box);
    QApplication::clipboard()->setText(QStringLiteral("-5000abc"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("-5000abc"));
    EXPECT_EQ(told.count(), 0u);
    f.leave();
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Amount");
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1,500/-"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    f.leave();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_EQ(box->currency(), dao::Currency::fromWhole(1500));
}

// Digit grouping is read only where it groups: a comma anywhere else names
// no amount, whichever the user meant.
TEST(RealBox, CommasAreReadOnlyWhereTheyGroupDigits)
{
    const struct {
        const char* typed;
        const char* plain;  // nullptr: no amount
    } cases[] = {
        {"1234.50", "1234.50"},   {"1,234.50", "1234.50"},   {"12,34,567", "1234567"},
        {"1,234,567", "1234567"}, {"-1,50,000.25", "-150000.25"}, {" 999 ", "999"},
        {"1,0.0", nullptr},        {"2,40", nullptr},           {"0,50", nullptr},
        {"1,00,0", nullptr},       {",500", nullptr},           {"500,", nullptr},
        {"12,345,67", nullptr},    {"1,,000", nullptr},         {"1,23,4567", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = ungroupedAmount(QString::fromLatin1(c.typed));
        if (!c.plain) {
            EXPECT_FALSE(got) << c.typed << " read as " << got->toStdString();
            continue;
        }
        ASSERT_TRUE(got) << c.typed;
        EXPECT_EQ(got->toStdString(), c.plain) << c.typed;
    }
}

// Typed and left, an amount whose commas group nothing is refused, not
// stored as another amount: "1,0.0" is not 10 nor "2,40" 240. The text stays
// for mending, and a button pressed with the mouse is no way past it.
TEST(RealBox, LeavingAnAmountWithCommasOutOfPlaceIsRefused)
{
    for (const char* typed : {"1,0.0", "2,40"}) {
        ScriptedAnswers told;
        auto* box = new RealBox;
        Form f(box);
        QSignalSpy validated(box, &TypedBox::Validate);
        QTest::keyClicks(box, typed);
        EXPECT_FALSE(box->value()) << typed;
        EXPECT_FALSE(box->entry().isValid()) << typed;
        EXPECT_TRUE(box->isUnreadable()) << typed;
        f.leave();
        ASSERT_EQ(told.count(), 1u) << typed;
        EXPECT_EQ(told.last().text, "Invalid Amount");
        EXPECT_EQ(box->text().toStdString(), typed);
        EXPECT_TRUE(box->hasFocus()) << typed;
        EXPECT_EQ(validated.count(), 0) << typed;
    }
    ScriptedAnswers told;
    QWidget w;
    auto* box = new RealBox(&w);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &w);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(box);
    l->addWidget(ok);
    l->addWidget(cancel);
    kd::test::ensureApp();
    w.show();
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QTest::keyClicks(box, "2,40");
    // Pressed with the mouse, OK does not slip past it either: the click
    // is the message's, as it is under a message box over the form.
    QSignalSpy clicks(ok, &QPushButton::clicked);
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(clicks.count(), 0);
    // Cancel takes nothing from the box: it goes through.
    cancel->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_TRUE(cancel->hasFocus());
    // Mended, the box is left quietly.
    box->setFocus();
    box->setText(QStringLiteral("2,400"));
    ok->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(told.count(), 1u);
    EXPECT_EQ(box->text(), QStringLiteral("2,400.00"));
    EXPECT_EQ(box->currency(), dao::Currency::fromWhole(2400));
    // The click after it is the user's again.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RealBox, AmountsShowTheIndianGroupingOfTheirFormat)
{
    const struct {
        const char* typed;
        int decimals;
        bool negative;
        const char* shown;
    } cases[] = {{"150000", 2, false, "1,50,000.00"}, {"150000", 0, false, "1,50,000"},
                 {"1,50,000", 0, false, "1,50,000"},   {"10000000", 2, false, "1,00,00,000.00"},
                 {"-150000", 2, true, "-1,50,000.00"}, {"99999.5", 2, false, "99,999.50"}};
    for (const auto& c : cases) {
        auto* box = new RealBox;
        box->setDecimals(c.decimals);
        box->setAllowNegative(c.negative);
        Form f(box);
        QTest::keyClicks(box, c.typed);
        f.leave();
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
    }
}

TEST(DateBox, AValueThatIsNoDateIsToldNotDropped)
{
    ScriptedAnswers told;
    auto* box = new DateBox;
    Form f(box);
    box->setEntry(QVariant(45000.0));  // a day count
    EXPECT_EQ(told.count(), 0u);
    ASSERT_TRUE(box->date());
    EXPECT_EQ(box->date()->toDmy(), "15/03/2023");
    box->setEntry(QVariant(1.0e9));  // far past the calendar
    ASSERT_EQ(told.count(), 1u);
    EXPECT_EQ(told.last().text, "Invalid Date");
    EXPECT_TRUE(box->isBlank());
    box->setEntry(QVariant());
    EXPECT_EQ(told.count(), 1u);
}

TEST(BusyCursorTest, TheHourglassLastsForItsScopeAndNestsHowever)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        kd::widgets::BusyCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        try {
            kd::widgets::BusyCursor inner;
            throw std::runtime_error("a command that fails");
        } catch (const std::runtime_error&) {
        }
        // The failed inner command gave back only its own hourglass.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
