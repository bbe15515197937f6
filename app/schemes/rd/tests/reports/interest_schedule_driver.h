#pragma once
// Drives an interest schedule window (ui::InterestScheduleWindow) as the
// user does: the A/c No. cell opened, a number typed and chosen from its
// list, the list's entries, and the grid's cells as shown.

#include <ui/entrygrid.h>
#include <ui/interest_schedule.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::rd::testing {

// Puts the user in the row's A/c No. cell, its list open for typing.
inline void scheduleOpenCell(ui::InterestScheduleWindow* w, int row)
{
    ui::EntryGrid* g = w->grid();
    const QModelIndex target = g->model()->index(row, 3);
    g->setFocus();
    if (g->currentIndex() != target) g->setCurrentIndex(target);
    QApplication::processEvents();
    if (!g->openEditor()) g->QAbstractItemView::edit(target);
    QApplication::processEvents();
}

// A click on the row's A/c No. cell, as the user makes it: whether the
// account list then stands over that cell with the focus, ready for typing.
inline ::testing::AssertionResult scheduleClickShowsList(ui::InterestScheduleWindow* w, int row)
{
    ui::EntryGrid* g = w->grid();
    const QModelIndex cell = g->model()->index(row, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    const bool shown = QTest::qWaitFor([g] {
        auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
        return c && c->isVisible() && c->hasFocus();
    });
    if (!shown) return ::testing::AssertionFailure() << "no list open after the click";
    if (g->currentIndex() != cell) return ::testing::AssertionFailure() << "the cursor left the cell clicked";
    auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
    const QRect over(c->mapTo(g->viewport(), QPoint(0, 0)), c->size());
    const QRect at = g->visualRect(cell);
    if (!at.adjusted(0, 0, 1, 1).contains(over) || over.width() < at.width() - 2)
        return ::testing::AssertionFailure() << "the list is at " << over.x() << "," << over.y() << " " << over.width()
                                             << "x" << over.height() << ", the cell at " << at.x() << "," << at.y()
                                             << " " << at.width() << "x" << at.height();
    return ::testing::AssertionSuccess();
}

// The number typed into the row's A/c No. cell, the `nth` entry the list
// then offers chosen (0: the first), and the cell left with Tab.
inline void schedulePick(ui::InterestScheduleWindow* w, int row, const QString& acntNo, int nth = 0)
{
    ui::EntryGrid* g = w->grid();
    scheduleOpenCell(w, row);
    ASSERT_TRUE(QTest::qWaitFor([g] {
        auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
        return c && c->hasFocus();
    }));
    auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
    c->selectAll();
    QTest::keyClicks(c, acntNo);
    ASSERT_TRUE(c->isListOpen()) << acntNo.toStdString();
    for (int i = 0; i < nth; ++i) QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

// The account numbers the first row's list offers, in its order; with
// `codes` each followed by "/" and the account's id.
inline std::vector<std::string> scheduleOffered(ui::InterestScheduleWindow* w, bool codes = false)
{
    ui::EntryGrid* g = w->grid();
    scheduleOpenCell(w, 0);
    std::vector<std::string> out;
    EXPECT_TRUE(QTest::qWaitFor([g] { return qobject_cast<widgets::QDBCombo*>(g->openEditor()) != nullptr; }));
    if (auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor())) {
        for (const auto& r : c->rows())
            out.push_back(r.name.toStdString() + (codes ? "/" + std::to_string(r.code.toLong()) : ""));
        QTest::keyClick(c, Qt::Key_Escape);
    }
    return out;
}

// The cells of a grid column as shown, top to bottom.
inline std::vector<std::string> scheduleCells(const ui::InterestScheduleWindow* w, int column)
{
    std::vector<std::string> out;
    const ui::EntryGridModel* m = w->grid()->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->displayText(r, column).toStdString());
    return out;
}

// Each row as "S.No. | name | branch | A/c No. | interest | nth".
inline std::vector<std::string> scheduleRows(const ui::InterestScheduleWindow* w)
{
    std::vector<std::string> out;
    const ui::EntryGridModel* m = w->grid()->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        std::string line;
        for (int c = 0; c < m->columnCount(); ++c) line += (c ? " | " : "") + m->displayText(r, c).toStdString();
        out.push_back(line);
    }
    return out;
}

// The date typed over what the date box holds, the box keeping the focus.
inline void scheduleTypeDate(ui::InterestScheduleWindow* w, const QString& text)
{
    widgets::DateBox* d = w->dateBox();
    QApplication::setActiveWindow(w);
    d->setFocus();
    d->selectAll();
    QTest::keyClicks(d, text);
}

// The date typed and the box left with Tab.
inline void scheduleSetDate(ui::InterestScheduleWindow* w, const QString& text)
{
    scheduleTypeDate(w, text);
    QTest::keyClick(w->dateBox(), Qt::Key_Tab);
    QApplication::processEvents();
}

// Cancel clicked, then the window closed, each with `dayAhead` typed and the
// date box still in focus: no box is shown (`boxes` gives those shown since
// it was last asked) and the window goes at once. `open` opens a fresh one.
inline void scheduleLeavesAtOnceWithADayAheadTyped(const std::function<ui::InterestScheduleWindow*()>& open,
                                                   const QString& dayAhead,
                                                   const std::function<std::vector<std::string>()>& boxes)
{
    const std::vector<std::pair<const char*, std::function<void(ui::InterestScheduleWindow*)>>> ways{
        {"Cancel clicked",
         [](ui::InterestScheduleWindow* w) {
             QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
         }},
        {"window closed", [](ui::InterestScheduleWindow* w) { w->close(); }}};
    for (const auto& [how, leave] : ways) {
        ui::InterestScheduleWindow* w = open();
        const QPointer<QWidget> alive(w);
        scheduleTypeDate(w, dayAhead);
        ASSERT_TRUE(w->dateBox()->hasFocus()) << how;
        leave(w);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), std::vector<std::string>{}) << how;
        EXPECT_FALSE(w->isVisible()) << how;
        delete alive.data();
    }
}

}  // namespace kd::schemes::rd::testing
