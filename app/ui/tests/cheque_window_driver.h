#pragma once
// Drives the shared dishonoured-cheque window headless, for the schemes'
// window tests: the listed transactions and the column pop-ups.

#include <ui/cheque_dishonour.h>
#include <ui/entrygrid.h>
#include <ui/grid_popups.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cstdint>
#include <vector>

namespace kd::ui::testing {

// The row listing transaction `tranId`; -1 when it is not listed.
inline int chequeRowOf(const ChequeDisHonourWindow* w, std::int32_t tranId)
{
    EntryGridModel* m = w->grid()->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, "Tran_Idno").toLongLong() == tranId) return r;
    return -1;
}

// The transactions the grid lists, top to bottom.
inline std::vector<std::int32_t> chequesListed(const ChequeDisHonourWindow* w)
{
    std::vector<std::int32_t> v;
    EntryGridModel* m = w->grid()->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) v.push_back(static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong()));
    return v;
}

// A right press on the cell of `tranId` in `column` opens the column's
// pop-up; the menu action named `item` (none: only opened) is then chosen.
inline void chequeRightChoose(const ChequeDisHonourWindow* w, std::int32_t tranId, int column, const char* item)
{
    EntryGrid* g = w->grid();
    const QModelIndex at = g->model()->index(chequeRowOf(w, tranId), column);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->visualRect(at).center());
    QMenu* menu = w->popups()->rightClickMenu();
    ASSERT_TRUE(menu->isVisible());
    if (!item) return;
    for (QAction* a : menu->actions())
        if (a->objectName() == item) {
            a->trigger();
            return;
        }
    FAIL() << "no item " << item;
}

}  // namespace kd::ui::testing
