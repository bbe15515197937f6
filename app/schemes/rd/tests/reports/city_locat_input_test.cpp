// The city / locality / period dialog in front of the locality-wise RD view.

#include "reports/wdrl_maturity_fixture.h"

#include <rd/city_locat_input.h>

#include <masters/view_launchers.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QPushButton>
#include <QTimer>

namespace kd::schemes::rd::testing {
namespace {

using CityLocatInputTest = WdrlMaturityTest;

std::vector<std::string> cityLocatNames(const widgets::QDBCombo* c)
{
    // Names are kept in the order of the combo's rows, so comparing the lists checks the sorting
    // as well as the content.
    std::vector<std::string> out;
    for (const widgets::QDBCombo::Row& r : c->rows()) out.push_back(r.name.toStdString());
    return out;
}

TEST_F(CityLocatInputTest, OffersCodesAboveOne)
{
    frmCityLocatInput dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "RD Locality Wise");
    // The whole list is compared, so an extra entry, even a blank one, would fail here.
    EXPECT_EQ(cityLocatNames(dlg.qdbCity()), (std::vector<std::string>{"Agra", "Bhopal"}));
    EXPECT_EQ(cityLocatNames(dlg.qdbLocality()), (std::vector<std::string>{"Civil Lines", "Tajganj"}));
}

TEST_F(CityLocatInputTest, CityOrLocalityNeededPeriodMayBeOpen)
{
    struct Try {
        const char *city, *locality, *from, *upto;
    };
    struct Case {
        std::vector<Try> tries;  // Ok pressed after each; Cancel when still open
        bool status;
        std::int32_t city, locality;
        const char *from, *upto;
        int refusals;
        // Cases that do not name a message expect this one; the two about an invalid date override
        // it.
        const char* told = "Please, Enter City or Locality. ";
    };
    // A city or locality left blank comes back as -1, and an open end of the period as no date. A
    // start later than the end is accepted, as the fifth case shows. 31/02/2025 does not exist,
    // yet 01/01/1850 does and is refused with the same message.
    const std::vector<Case> cases = {
        {{{"Agra", "", "", ""}}, true, 21, -1, "", "", 0},
        {{{"", "Tajganj", "", ""}}, true, -1, 32, "", "", 0},
        {{{"Bhopal", "Civil Lines", "01/04/2024", ""}}, true, 22, 31, "01/04/2024", "", 0},
        {{{"Agra", "", "", "31/03/2025"}}, true, 21, -1, "", "31/03/2025", 0},
        {{{"Agra", "", "01/05/2025", "01/04/2025"}}, true, 21, -1, "01/05/2025", "01/04/2025", 0},
        // a date cleared after a refused Ok is no date: the view is not narrowed by it
        {{{"", "", "01/04/2024", ""}, {"Agra", "", "", ""}}, true, 21, -1, "", "", 1},
        // a date box holding no date is told at Ok, and the date mended is taken
        {{{"Agra", "", "31/02/2025", ""}, {"Agra", "", "28/02/2025", ""}}, true, 21, -1, "28/02/2025", "", 1,
         "Invalid Date"},
        {{{"Agra", "", "", "01/01/1850"}}, false, -1, -1, "", "", 1, "Invalid Date"},
        {{{"", "", "01/04/2024", "31/03/2025"}}, false, -1, -1, "01/04/2024", "31/03/2025", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tries.front().city) + "|" + c.tries.front().locality);
        // Clearing for each case makes the count below cover this dialog's refusals alone.
        answers.clear();
        frmCityLocatInput dlg;
        // The steps are queued before Menu is called, because the lines after Menu run only once
        // it has returned. They start when the dialog's event loop does.
        QTimer::singleShot(0, &dlg, [&] {
            // Each try fills all four boxes again, so an empty string in a second try clears what
            // the first one left.
            for (const Try& t : c.tries) {
                dlg.qdbCity()->setTextValue(t.city);
                dlg.qdbLocality()->setTextValue(t.locality);
                dlg.mhdStartDate()->setText(t.from);
                dlg.mhdEndDate()->setText(t.upto);
                dlg.cmdOk()->click();
            }
            // An accepted Ok has already hidden the dialog. If the last try was refused it is
            // still open, and without this click Menu would not return.
            if (dlg.isVisible()) dlg.cmdClose()->click();
        });
        // 7 is neither -1 nor an expected code, so an argument that Menu leaves unwritten shows
        // up.
        std::int32_t city = 7, locality = 7;
        dao::Date from, upto;
        // Starting from the opposite of the expected value proves that Menu sets the status
        // itself.
        bool status = !c.status;
        dlg.Menu(city, locality, from, upto, status);
        EXPECT_EQ(status, c.status);
        // This must be an ASSERT, since last() below needs at least one recorded answer.
        ASSERT_EQ(answers.count(), static_cast<std::size_t>(c.refusals));
        if (c.refusals) { EXPECT_EQ(answers.last().text, c.told); }
        // After a cancel the four results are not checked, so the values listed for those cases
        // are not read.
        if (!c.status) continue;
        EXPECT_EQ(city, c.city);
        EXPECT_EQ(locality, c.locality);
        EXPECT_EQ(from.isZero() ? std::string() : from.toDmy(), c.from);
        EXPECT_EQ(upto.isZero() ? std::string() : upto.toDmy(), c.upto);
    }
}

TEST_F(CityLocatInputTest, LocalityViewOpensOnlyWhenConfirmed)
{
    std::vector<std::string> opened;
    shell::registerForm("frmViewRDAccount", [&](const shell::FormCall& call) {
        opened.push_back(call.method + " " + std::to_string(call.args[0].toLong()) + " " +
                         std::to_string(call.args[1].toLong()));
    });
    masters::cityLocalityInput().provide(std::make_shared<CityLocalityDialog>());
    // The cancelled pass comes first and must leave nothing behind; the single entry expected at
    // the end belongs to the confirmed pass.
    for (bool confirm : {false, true}) {
        QTimer::singleShot(0, [confirm] {
            // The dialog is created inside ShowRDLocalityView, so the test has no pointer to it
            // and finds it as the active modal widget.
            auto* dlg = qobject_cast<frmCityLocatInput*>(QApplication::activeModalWidget());
            if (!dlg) return;
            // The locality is chosen in both passes, leaving the button as the only difference
            // between them.
            dlg->qdbLocality()->setTextValue("Tajganj");
            (confirm ? dlg->cmdOk() : dlg->cmdClose())->click();
        });
        masters::modNSC_Get::ShowRDLocalityView();
    }
    masters::cityLocalityInput().clear();
    shell::unregisterForm("frmViewRDAccount");
    // No city was chosen, hence -1; 32 is the code of Tajganj.
    EXPECT_EQ(opened, (std::vector<std::string>{"MenuLocat -1 32"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
