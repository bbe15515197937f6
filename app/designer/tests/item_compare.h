#pragma once
// Two report items compared property by property (the picture, which is not
// stored, left out): a dialog's Cancel must leave every one as it was.

#include <quillon/rpt_model.h>

#include <gtest/gtest.h>

namespace kd::designer_test {

inline void expectSameItem(const quillon::clsRptField& a, const quillon::clsRptField& b)
{
    for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties()) {
        if (p.rule == quillon::RptColumnRule::NotStored) continue;
        EXPECT_EQ(p.get(a), p.get(b)) << p.name;
    }
}

}  // namespace kd::designer_test
