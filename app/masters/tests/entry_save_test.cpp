// The master forms' saves through the entry-form base: a new number is drawn
// inside the save's one transaction, so a failure after the draw leaves no
// row and no moved counter; the cash limits, keyed by scheme and type, are
// added, changed and deleted by the base; the group dialog still ends with
// its result.

#include "fixture.h"
#include "service_doubles.h"
#include "form_keys.h"

#include <masters/agency_forms.h>
#include <masters/agency_record.h>
#include <masters/bank_cash.h>
#include <masters/branch.h>

#include <kd/data/agency_file.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;
using namespace kd::masters::testing;

namespace {

struct Injected : std::runtime_error {
    Injected() : std::runtime_error("injected fault") {}
};

// The branch form with a fault after its record has drawn the number and
// written the row, still inside the save.
class FailingBranchForm : public frmBranchN {
public:
    bool fail = true;

protected:
    std::int32_t store(const dao::RowValues& row, bool add) override
    {
        const std::int32_t n = frmBranchN::store(row, add);
        if (fail) throw Injected();
        return n;
    }
};

// The agency form with a fault after the agency's number is drawn and its
// row written, still inside the save.
class FailingAgencyForm : public frmAgency {
public:
    bool fail = true;

protected:
    std::int32_t store(const dao::RowValues& row, bool add) override
    {
        const std::int32_t n = frmAgency::store(row, add);
        if (fail) throw Injected();
        return n;
    }
};

long nextAgentNumber(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT Next_Id FROM LAN_CTRL WHERE Tabl_Code = 1 AND Agnt_Agrp = 0",
                                         dao::RecordsetType::Snapshot);
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

}  // namespace

TEST_F(MastersTest, NewBranchNumberIsDrawnInsideTheFormsSave)
{
    const long rows = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
    const long highest = value(gdbCommon, "SELECT Max(Brnc_Sno) FROM BranchMaster").toLong();
    auto* f = new FailingBranchForm;
    f->setAttribute(Qt::WA_DeleteOnClose);
    int code = 0;
    QObject::connect(f, &frmBranchN::ProcessOver, [&](int, int c, bool) { code = c; });
    f->Addn(true, true);
    type(f, "txtBranchNameD", "Hauz Khas");
    type(f, "txtBrncName", "Hauz Khas SO");
    QTest::mouseClick(child<QCheckBox>(f, "chkNSC"), Qt::LeftButton);
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text.rfind("The branch could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), rows);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_NameD = 'Hauz Khas'"), 0);
    EXPECT_TRUE(f->changed());  // the entry is still there to save
    EXPECT_EQ(f->mode(), 1);

    // Saved again without the fault it takes the very number the failed save drew.
    f->fail = false;
    click(f, "cmdOk");
    EXPECT_EQ(code, highest + 1);
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = ?", {dao::Variant(code)})
                  .toString(),
              "Hauz Khas");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), rows + 1);
}

TEST_F(MastersTest, BranchRecordJoinsTheCallersTransaction)
{
    clsNBrnUpdt u;
    u.init(gdbCommon);
    clsNBrnData d;
    d.init();
    u.Store(d, 1, 0);
    d.sBrncName = d.sBranchNameD = "Okhla";
    d.bRD = true;
    const long rows = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
    // Not refused as a nested transaction: the fault is the caller's own, and
    // its rollback takes the drawn row back.
    EXPECT_THROW(dao::inTransaction(ws(),
                                    [&] {
                                        u.Update(d, 1);
                                        throw Injected();
                                    }),
                 Injected);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), rows);

    dao::inTransaction(ws(), [&] { u.Update(d, 1); });
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster WHERE Brnc_Name = 'Okhla'"), 1);
    EXPECT_FALSE(ws().inTransaction());
}

TEST_F(MastersTest, NewAgencyNumberIsDrawnInsideTheCallersTransaction)
{
    const std::int16_t grp = storeNorthGroup();
    const long agents = count(gdbCommon, "SELECT Count(*) FROM AGENT");
    const long next = nextAgentNumber(gdbCommon);
    AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2026, 6, 1));
    r.name = "Ravi Kumar";
    r.agrp = grp;
    std::map<int, AgentSchemeValues> held;
    held[5].authority = "AUTH-1";
    held[5].certificate = "CERT-1";
    std::int16_t drawn = 0;
    EXPECT_THROW(dao::inTransaction(ws(),
                                    [&] {
                                        drawn = StoreAgency(r, 1, gdbCommon, held);
                                        throw Injected();
                                    }),
                 Injected);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), agents);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster"), 0);
    EXPECT_EQ(nextAgentNumber(gdbCommon), next);

    // The same save committed hands out the same number.
    AgencyRecord again = newAgencyRecord(dao::Date::fromYmd(2026, 6, 1));
    again.name = "Ravi Kumar";
    again.agrp = grp;
    dao::inTransaction(ws(), [&] { StoreAgency(again, 1, gdbCommon, held); });
    EXPECT_EQ(again.agntSno, drawn);
    EXPECT_EQ(nextAgentNumber(gdbCommon), next + 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster WHERE Agnt_Sno = ?", {dao::Variant(drawn)}), 1);
}

TEST_F(MastersTest, NewAgencyNumberIsDrawnInsideTheFormsSave)
{
    storeNorthGroup();
    const long agents = count(gdbCommon, "SELECT Count(*) FROM AGENT");
    const long next = nextAgentNumber(gdbCommon);
    auto* f = new FailingAgencyForm;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QPointer<frmAgency> alive(f);
    choose(f, "txtAgntAgrp", "North Group");
    type(f, "txtAgntName", "Ravi Kumar");
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text.rfind("The Agency could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(f->mode(), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), agents);
    EXPECT_EQ(nextAgentNumber(gdbCommon), next);
    EXPECT_EQ(gnAgencyMenuState, 2);

    f->fail = false;
    click(f, "cmdOk");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());  // closed after the save
    EXPECT_EQ(gnAgencyMenuState, 3);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(next)}).toString(),
              "Ravi Kumar");
    EXPECT_EQ(nextAgentNumber(gdbCommon), next + 1);
}

TEST_F(MastersTest, CashLimitAddsChangesAndDeletesThroughTheForm)
{
    openOneGroupAgency();
    auto limitOf = [&](int scheme, int acType) {
        return value(gdbPos, "SELECT Cash_Limit FROM CASH_LIMIT WHERE Schm_Idno = ? AND Ac_Type = ?",
                     {dao::Variant(scheme), dao::Variant(acType)});
    };
    auto rows = [&] { return count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT"); };
    const long before = rows();

    frmCashLimit f;
    auto* schemes = child<QComboBox>(&f, "cmbSchm");
    auto* limit = child<widgets::IntBox>(&f, "mhIntMaxLimit");
    auto pick = [&](const char* scheme) {
        schemes->setCurrentText(scheme);
        f.SchemeSetup();
    };

    pick("KVP");
    EXPECT_EQ(f.mode(), 1);
    EXPECT_FALSE(child<QPushButton>(&f, "cmdDelete")->isEnabled());
    type(&f, "mhIntMaxLimit", "50000");
    click(&f, "cmdOk");
    EXPECT_EQ(limitOf(3, 2).toCurrency(), dao::Currency::fromWhole(50000));
    EXPECT_EQ(rows(), before + 1);
    EXPECT_TRUE(schemes->currentText().isEmpty());  // ready for the next scheme

    // Another scheme of the same type is another row; coming back shows the first.
    pick("FD");
    EXPECT_EQ(limit->value().value_or(-1), 0);
    type(&f, "mhIntMaxLimit", "7000");
    click(&f, "cmdOk");
    pick("KVP");
    EXPECT_EQ(f.mode(), 2);
    EXPECT_EQ(limit->value().value_or(-1), 50000);
    type(&f, "mhIntMaxLimit", "60000");
    click(&f, "cmdOk");
    EXPECT_EQ(limitOf(3, 2).toCurrency(), dao::Currency::fromWhole(60000));
    EXPECT_EQ(limitOf(7, 2).toCurrency(), dao::Currency::fromWhole(7000));
    EXPECT_EQ(rows(), before + 2);

    // Delete asks first; No keeps the row.
    pick("FD");
    ASSERT_EQ(f.mode(), 2);
    answers.no();
    click(&f, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Are you sure, you wish to delete this Entity?");
    EXPECT_EQ(rows(), before + 2);
    answers.yes();
    click(&f, "cmdDelete");
    EXPECT_TRUE(limitOf(7, 2).isNull());
    EXPECT_EQ(limitOf(3, 2).toCurrency(), dao::Currency::fromWhole(60000));
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(limit->value().value_or(-1), 0);
}

// "1x2" typed as the limit is no 12: OK is refused in the box's words, the
// text stays for mending and no limit is written; " 75 " and "2,50,000" are
// the limits they say.
TEST_F(MastersTest, CashLimitIsReadWholeAsTyped)
{
    openOneGroupAgency();
    auto rows = [&] { return count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT WHERE Schm_Idno = 3"); };
    const long before = rows();

    auto* f = new frmCashLimit;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    child<QComboBox>(f, "cmbSchm")->setCurrentText("KVP");
    f->SchemeSetup();
    auto* limit = child<widgets::IntBox>(f, "mhIntMaxLimit");
    answers.clear();
    type(f, "mhIntMaxLimit", "1x2");
    click(f, "cmdOk");
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Number");
    EXPECT_EQ(limit->text(), QStringLiteral("1x2"));
    EXPECT_TRUE(limit->hasFocus());
    EXPECT_EQ(rows(), before);

    // Spaces around it, or grouped as an agent writes rupees: the limit it
    // says. The second replaces the first, as the codes stay after a save.
    const std::pair<const char*, long long> typed[] = {{" 75 ", 75}, {"2,50,000", 250000}};
    for (const auto& [text, stored] : typed) {
        type(f, "mhIntMaxLimit", text);
        click(f, "cmdOk");
        EXPECT_EQ(answers.count(), 1u) << text << ": " << answers.last().text;
        EXPECT_EQ(rows(), before + 1) << text;
        EXPECT_EQ(value(gdbPos, "SELECT Cash_Limit FROM CASH_LIMIT WHERE Schm_Idno = 3 AND Ac_Type = 2").toCurrency(),
                  dao::Currency::fromWhole(stored))
            << text;
    }
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MastersTest, GroupDialogEndsWithItsResult)
{
    // Accepted once the group is made, its number handed back.
    {
        frmAgntAgrp d;
        type(&d, "txtGroupName", "West Group");
        click(&d, "cmdOk");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(ui::glNewMastCode, 3);
        EXPECT_TRUE(exists("POS03.QDW"));
    }
    // Rejected when given up; an untouched dialog does not ask.
    {
        frmAgntAgrp d;
        d.show();
        const std::size_t asked = answers.count();
        click(&d, "cmdCancel");
        EXPECT_EQ(answers.count(), asked);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // Files that cannot be made: the committed row and counters are taken
    // back, the dialog stays open with the entry, and nothing is accepted.
    kd::data::creationSteps().provide(std::make_shared<kd::test::FakeCreationSteps>([](const std::string& step) {
        if (step == "scheme: tables") throw dao::Error(3026, "test", "Not enough space on disk.");
    }));
    const long agents = count(gdbCommon, "SELECT Count(*) FROM AGENT");
    ui::glNewMastCode = 1;
    frmAgntAgrp d;
    d.show();
    type(&d, "txtGroupName", "Broken Group");
    click(&d, "cmdOk");
    EXPECT_EQ(answers.last().text.rfind("The agency group could not be created; nothing was stored.", 0), 0u)
        << answers.last().text;
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(ui::glNewMastCode, 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), agents);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = 4"), 0);

    // The fault gone, the same dialog makes the group.
    kd::data::creationSteps().clear();
    click(&d, "cmdOk");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ui::glNewMastCode, value(gdbCommon, "SELECT Max(Agnt_Sno) FROM AGENT").toLong());
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(ui::glNewMastCode)})
                  .toString(),
              "Broken Group");
}
