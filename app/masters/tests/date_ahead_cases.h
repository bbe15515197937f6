#pragma once
// A new entry's date after today (the program's clock), proved the same way
// on every form that refuses one: as its box is left, the text kept and the
// focus back in it, and again at OK, in the same words, nothing written;
// today's date passes both.

#include "form_keys.h"

#include <ui/entryform.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kd::masters::testing {

struct DateAheadForm {
    std::function<ui::EntryForm*()> newEntry;          // a new entry, shown, filled so that OK files it
    const char* dateBox;                               // the date box
    const char* next;                                  // the box it is left for
    std::string refusal;                               // "Start Date can't be after today"
    std::string title;                                 // of its box
    const char* today;                                 // the clock's day, which passes
    std::vector<const char*> ahead;                    // days after it, each refused
    std::function<std::vector<std::string>()> files;   // the rows the form writes, as text
    bool focusBackAtOk = true;                         // OK's refusal sends the focus to the box
};

inline void leaveDateBoxFor(QWidget* f, const char* next)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    child<QWidget>(f, next)->setFocus();
    QApplication::processEvents();
}

inline void dateAheadRefused(widgets::ScriptedAnswers& answers, const DateAheadForm& c)
{
    const auto shown = [&c](QWidget* f) { return child<QLineEdit>(f, c.dateBox)->text().toStdString(); };
    const std::vector<std::string> before = c.files();
    for (const char* date : c.ahead) {
        SCOPED_TRACE(date);
        QPointer<ui::EntryForm> f = c.newEntry();
        type(f, c.dateBox, date);
        answers.clear();
        leaveDateBoxFor(f, c.next);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.refusal);
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(shown(f), date);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.dateBox));

        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.refusal);
        if (c.focusBackAtOk) {
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.dateBox));
        }
        EXPECT_EQ(c.files(), before);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mode(), ui::kEditMoveAdd) << "still the new entry";
        answers.clear();
        delete f.data();
    }
    QPointer<ui::EntryForm> f = c.newEntry();
    type(f, c.dateBox, c.today);
    answers.clear();
    leaveDateBoxFor(f, c.next);
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_NE(c.files(), before) << "today's entry is filed";
    answers.clear();
    delete f.data();
}

}  // namespace kd::masters::testing
