#pragma once
// What every scheme's interest view (accounts, then one account's interest
// rows) shows alike, checked on each view the same way; the rows are the
// scheme test's own.

#include "browse_rows.h"
#include "form_keys.h"
#include "view_driving.h"

#include <ui/browseview.h>

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <string>
#include <vector>

namespace kd::masters::testing {

// The accounts' list: its headings and `everyAccount`, one row each.
inline void interestAccountsShown(ui::BrowseWindow* w, const std::vector<std::string>& everyAccount)
{
    EXPECT_EQ(headings(w->model()),
              (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Denomination", "Status"}));
    EXPECT_EQ(shownRows(w->grid(), w->model()), everyAccount);
}

// Account `id` zoomed into: its interest rows `rows` in the grid
// "ssdbgTran" (Sr, Date, Amount), with Back and Zoom offered.
inline void interestRowsShown(ui::BrowseWindow* w, long id, const std::vector<std::string>& rows)
{
    current(w, id);
    ASSERT_TRUE(w->Zoom());
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(w->detailGrid()->objectName().toStdString(), "ssdbgTran");
    EXPECT_EQ(headings(w->detailModel()), (std::vector<std::string>{"Sr", "Date", "Amount"}));
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()), rows);
    EXPECT_TRUE(w->cmdBack()->isEnabled());
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
}

// Account `id`, with no interest rows, zoomed into: none listed (`why`), no
// Zoom, and Back going back to `everyAccount`.
inline void noInterestRowsThenBack(ui::BrowseWindow* w, long id, const std::vector<std::string>& everyAccount,
                                   const char* why)
{
    current(w, id);
    ASSERT_TRUE(w->Zoom());
    EXPECT_TRUE(shownRows(w->detailGrid(), w->detailModel()).empty()) << why;
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    EXPECT_TRUE(w->cmdBack()->isEnabled());
    click(w, "cmdBack");
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(shownRows(w->grid(), w->model()), everyAccount);
}

// The family `family` picked lists `familyKeys`; its member `member` then
// `memberKeys`; `outsider`, not of the family, nothing, with no Zoom.
inline void subscriberChosenWithinFamily(ui::BrowseWindow* w, const char* family, const std::vector<long>& familyKeys,
                                         const char* member, const std::vector<long>& memberKeys,
                                         const char* outsider)
{
    pick(w, "qdbFamily", family);
    EXPECT_EQ(keys(*w), familyKeys);
    pick(w, "qdbSubscriber", member);
    EXPECT_EQ(keys(*w), memberKeys);
    pick(w, "qdbSubscriber", outsider);
    EXPECT_TRUE(keys(*w).empty()) << outsider;
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
}

}  // namespace kd::masters::testing
