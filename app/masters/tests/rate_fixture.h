#pragma once
// The rate lists and dialogs as the tests drive them: an empty rates
// database of every described table, the administrator signed in, and a
// user's typing.

#include "fixture.h"
#include "form_keys.h"

#include <masters/rate_forms.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <shell/sysadmn.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>
#include <string>

namespace kd::masters::testing {

class RateTablesTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
        kd::glAdmnRight = 64;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<RateListForm*>(w) || dynamic_cast<RateEntryDialog*>(w)) w->close();
        QApplication::processEvents();
        kd::glAdmnRight = 0;
        MastersTest::TearDown();
    }

    // A list of a described pair, shown on its own.
    static RateListForm* openPairList(const std::string& name)
    {
        const RatePair* pair = ratePair(name);
        if (!pair) throw std::runtime_error("no pair " + name);
        auto* list = new RateListForm(*pair);
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
        return list;
    }

    static RateEntryDialog* dialogOf(RateListForm* list)
    {
        RateEntryDialog* d = list->dialog();
        if (!d || !d->isVisible()) throw std::runtime_error("no dialog open");
        QApplication::setActiveWindow(d);
        return d;
    }

    static bool dialogOpen(RateListForm* list) { return list->dialog() && list->dialog()->isVisible(); }

    // Types into an input and leaves it as the user does.
    static void enter(QWidget* form, const char* name, const QString& text)
    {
        type(form, name, text);
        QTest::keyClick(child<QLineEdit>(form, name), Qt::Key_Tab);
    }
};

}  // namespace kd::masters::testing
