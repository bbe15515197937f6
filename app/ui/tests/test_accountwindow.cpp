// The account window over a small scheme file and the agency file beside it:
// the list joined with the clients in SQL, filtered, sorted and paged;
// Zoom to the summary or to a form; a refused Ok writes nothing, a post and
// an undo each land whole or not at all. Driven through the real widgets.
#include "data_fixture.h"

#include <ui/accountwindow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/typing.h>

#include <dao/clock.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::test {
namespace {

class AccountWindowTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        // Clients: the file's own row 1 and three subscribers, named so their
        // order differs from their numbers.
        addIndividual(1, "Self");
        addIndividual(4, "Meera Iyer");
        addIndividual(5, "Anil Joshi");
        addIndividual(6, "Zoya Khan");
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        gdbPos.execute("CREATE TABLE Acnt (Acnt_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, "
                       "Deno CURRENCY, Opened DATETIME, Paid CURRENCY)");
        gdbPos.execute("CREATE TABLE Paid_Tran (Acnt_Id LONG, Amt CURRENCY)");
        struct A {
            int id, client;
            const char* no;
            int agent;
            int deno;
        };
        // 12: a client no longer on file.
        for (const A& a : std::vector<A>{{10, 4, "M-10", 3, 500}, {11, 5, "A-11", 3, 100}, {12, 9, "X-12", 3, 50},
                                        {13, 6, "Z-13", 7, 200}, {14, 5, "A-14", 3, 300}})
            gdbPos.execute("INSERT INTO Acnt VALUES (?, ?, ?, ?, ?, ?, 0)", dao::opt::None,
                           {a.id, a.client, a.no, a.agent, dao::Currency::fromWhole(a.deno), dao::Date::fromYmd(2023, 4, 1)});
    }
    void TearDown() override
    {
        delete w;
        DataFixture::TearDown();
    }

    // Paid: the amount typed; a post writes the transaction and the account.
    ui::AccountWindowDesc desc()
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmAcntTest";
        d.caption = "Accounts";
        d.schemeFile = &gdbPos;
        d.agencyFile = &gdbAgent;
        d.table = "Acnt";
        d.idColumn = "Acnt_Id";
        d.columns = {{"c.Indv_Name", {"Name", "Subscriber Name"}},
                     {"a.Acnt_No", {"AcNo", "A/c No"}},
                     {"a.Deno", {"Deno", "Denomination", dao::ColumnKind::Money, "0.00"}},
                     {"a.Acnt_Id", {"Id", "ID"}, true}};
        d.order = "Name, AcNo";
        d.deleteText = "&Delete";
        d.posting.what = "The payment";
        d.posting.refuse = [this](std::int32_t) -> std::string {
            return paid()->currency() > dao::Currency::fromWhole(1000) ? "Too much" : "";
        };
        d.posting.post = [this](std::int32_t id) {
            gdbPos.execute("INSERT INTO Paid_Tran VALUES (?, ?)", dao::opt::None, {id, paid()->currency()});
            if (failSecondWrite) throw std::runtime_error("disk full");
            gdbPos.execute("UPDATE Acnt SET Paid = Paid + ? WHERE Acnt_Id = ?", dao::opt::None, {paid()->currency(), id});
        };
        d.posting.undoWhat = "The removal";
        d.posting.undo = [](std::int32_t id) {
            gdbPos.execute("DELETE FROM Paid_Tran WHERE Acnt_Id = ?", dao::opt::None, {id});
            gdbPos.execute("UPDATE Acnt SET Paid = 0 WHERE Acnt_Id = ?", dao::opt::None, {id});
        };
        return d;
    }

    class Window : public ui::AccountWindow {
    public:
        explicit Window(ui::AccountWindowDesc d) : ui::AccountWindow(std::move(d))
        {
            QWidget* summary = fieldSection("fraAccount", ui::FormDesc()
                                                              .shown("Acnt_No", "A/c Number", "txtAcNo")
                                                              .label("lblAcNo")
                                                              .shown("Deno", "Denomination", "mhrDeno", ui::EntryKind::Money)
                                                              .shown("Opened", "Opened", "mhdOpened", ui::EntryKind::Date));
            QWidget* entry = fieldSection("fraPay", ui::FormDesc()
                                                        .field("", "Amount", "mhrPaid", ui::EntryKind::Money)
                                                        .label("lblPaid")
                                                        .required("Enter the amount")
                                                        .combo("", "Branch", "qdbBranch", ui::lookup(ui::look::Branches))
                                                        .field("", "In cash", "chkCash", ui::EntryKind::Tick)
                                                        .field("", "Slip", "chkSlip", ui::EntryKind::Tick)
                                                        .captionBeside()
                                                        .label("lblSlip"));
            placeAndFill({summary, entry});
        }
        using ui::AccountWindow::forgetAccount;
        using ui::AccountWindow::refill;
        void showView(bool detail) override
        {
            ui::AccountWindow::showView(detail);
            if (detail) okButton()->setEnabled(true), deleteButton()->setEnabled(true);
        }
    };

    Window* open(ui::AccountWindowDesc d)
    {
        w = new Window(std::move(d));
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    widgets::RealBox* paid() const { return w->findChild<widgets::RealBox*>("mhrPaid"); }
    ui::BrowseGrid* grid() const { return w->findChild<ui::BrowseGrid*>("ssdbgAcInfo"); }
    QStringList listed(int column = 1) const
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r) out << grid()->item(r, column)->text();
        return out;
    }
    void leave(const char* name)
    {
        auto* box = w->findChild<QLineEdit*>(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void click(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton); }
    void zoomInto(const QString& acntNo)
    {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 1)->text() == acntNo) grid()->setCurrentCell(r, 0);
        click("cmdZoom");
    }
    static std::string rows(const std::string& sql)
    {
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
        std::string out;
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) out += (i ? "," : "") + rs.field(i).value().toString();
            out += ";";
        }
        rs.close();
        return out;
    }

    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    widgets::ScriptedAnswers answers;
    Window* w = nullptr;
    bool failSecondWrite = false;
};

TEST_F(AccountWindowTest, ListsAccountsWithTheirClientsNamesInNameOrder)
{
    open(desc());
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"})) << "no client on file: not listed";
    EXPECT_EQ(listed(0), (QStringList{"Anil Joshi", "Anil Joshi", "Meera Iyer", "Zoya Khan"}));
    EXPECT_EQ(grid()->item(3, 2)->text(), "200.00");
    EXPECT_TRUE(grid()->isColumnHidden(3));

    ui::AccountWindowDesc every = desc();
    every.listed = ui::AccountsListed::Every;
    delete w;
    open(std::move(every));
    EXPECT_EQ(listed(), (QStringList{"X-12", "A-11", "A-14", "M-10", "Z-13"}));
}

// Read holders first, a list by name gives the rows it gave before, in the
// same order: two holders of one name whose accounts interleave, several
// accounts a holder. Its plan reads the clients by the name's index and
// sorts only each name's accounts, never every account.
TEST_F(AccountWindowTest, HoldersReadFirstListTheSameRowsByTheNamesIndex)
{
    addIndividual(8, "Anil Joshi");
    for (const auto& [id, client, no] : {std::tuple{15, 8, "A-12"}, {16, 8, "A-09"}, {17, 4, "M-01"}})
        gdbPos.execute("INSERT INTO Acnt VALUES (?, ?, ?, 3, 100, ?, 0)", dao::opt::None,
                       {id, client, no, dao::Date::fromYmd(2023, 4, 1)});
    gdbPos.execute("CREATE INDEX Acnt_Indv ON Acnt (Indv_Sno)");
    auto plan = [](const dao::QueryDesc& q) {
        dao::Recordset rs = gdbPos.openRecordset("EXPLAIN QUERY PLAN SELECT * FROM (" + q.sql + ") AS q ORDER BY " +
                                                     q.defaultOrder + " LIMIT 200",
                                                 dao::RecordsetType::Snapshot);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        return steps;
    };
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first ? "holders first" : "accounts first");
        ui::AccountWindowDesc d = desc();
        d.holdersFirst = first;
        const std::string steps = plan(ui::accountListQuery(d));
        if (first) {
            EXPECT_NE(steps.find("SCAN c USING INDEX INDIVIDUAL__O_INDV_NAME"), std::string::npos) << steps;
            EXPECT_EQ(steps.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << steps;
        }
        delete w;
        w = nullptr;
        open(std::move(d));
        EXPECT_EQ(listed(), (QStringList{"A-09", "A-11", "A-12", "A-14", "M-01", "M-10", "Z-13"}));
        EXPECT_EQ(listed(0), (QStringList{"Anil Joshi", "Anil Joshi", "Anil Joshi", "Anil Joshi", "Meera Iyer",
                                          "Meera Iyer", "Zoya Khan"}));
    }
    // Every account, its holder missing too, keeps its own join.
    ui::AccountWindowDesc every = desc();
    every.holdersFirst = true;
    every.listed = ui::AccountsListed::Every;
    EXPECT_NE(ui::accountListQuery(every).sql.find("Acnt AS a LEFT JOIN"), std::string::npos);
    delete w;
    w = nullptr;
    open(std::move(every));
    EXPECT_EQ(listed(), (QStringList{"X-12", "A-09", "A-11", "A-12", "A-14", "M-01", "M-10", "Z-13"}));
    // An order not led by the holder reads the accounts first.
    ui::AccountWindowDesc byNumber = desc();
    byNumber.holdersFirst = true;
    byNumber.order = "AcNo";
    EXPECT_NE(ui::accountListQuery(byNumber).sql.find("Acnt AS a INNER JOIN"), std::string::npos);
}

// Read holders first, one account number or id is found by the account
// table's index, not by walking every holder: the same rows as the holders'
// join gives, an account whose holder is gone still not listed.
TEST_F(AccountWindowTest, HoldersReadFirstFilteredByANumberOrIdSeekTheAccountFirst)
{
    gdbPos.execute("CREATE INDEX Acnt_Indv ON Acnt (Indv_Sno)");
    gdbPos.execute("CREATE INDEX Acnt_Number ON Acnt (Acnt_No)");
    gdbPos.execute("CREATE INDEX Acnt_Key ON Acnt (Acnt_Id)");
    ui::AccountWindowDesc d = desc();
    d.holdersFirst = true;
    struct Case {
        std::int32_t subscriber;
        const char* number;
        std::int32_t id;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {-1, "A-11", 0, {"A-11"}},
        {-1, "X-12", 0, {}},
        {-1, "", 13, {"Z-13"}},
        {-1, "", 12, {}},
        {5, "A-14", 0, {"A-14"}},
        {4, "A-14", 0, {}},
    };
    std::unique_ptr<ui::BrowseModel> m(ui::makeAccountListModel(d, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + std::to_string(c.id));
        const ui::BrowseCriteria criteria = ui::accountListCriteria(d, c.subscriber, c.number, c.id);
        ASSERT_FALSE(criteria.query.empty());
        const dao::BoundQuery b = dao::bindQuery("EXPLAIN QUERY PLAN SELECT * FROM (" + criteria.query + ") AS q WHERE " +
                                                     criteria.where + " ORDER BY Name, AcNo LIMIT 200",
                                                 criteria.params);
        dao::Recordset rs = gdbPos.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        rs.close();
        EXPECT_NE(steps.find("SEARCH a USING INDEX"), std::string::npos) << steps;
        EXPECT_EQ(steps.find("SCAN c"), std::string::npos) << steps;
        m->setCriteria(criteria);
        std::vector<std::string> listed;
        for (int r = 0; r < m->rowCount(); ++r) listed.push_back(m->value(r, 1).toString());
        EXPECT_EQ(listed, c.listed);
    }
    // The subscriber alone keeps the holders' own plan.
    EXPECT_TRUE(ui::accountListCriteria(d, 5, "").query.empty());
    d.holdersFirst = false;
    EXPECT_TRUE(ui::accountListCriteria(d, -1, "A-11").query.empty());
}

TEST_F(AccountWindowTest, FiltersBySubscriberAccountNumberAndAgent)
{
    open(desc());
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
    leave("qdbSubscriber");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"}));

    kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcntNo"), " A-14 ");
    leave("txtFilterAcntNo");
    EXPECT_EQ(listed(), (QStringList{"A-14"}));

    kd::test::typeInto(w->findChild<QLineEdit*>("qdbSubscriber"), "");
    leave("qdbSubscriber");
    kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcntNo"), "M-10' OR '1'='1");
    leave("txtFilterAcntNo");
    EXPECT_TRUE(listed().isEmpty()) << "the number is bound, not spliced";
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdZoom")->isEnabled());

    ui::AccountWindowDesc group = desc();
    group.agent = [] { return std::optional<std::int32_t>(7); };
    delete w;
    open(std::move(group));
    EXPECT_EQ(listed(), (QStringList{"Z-13"}));
}

TEST_F(AccountWindowTest, GroupModeNeverOpensAnotherAgentsAccount)
{
    ui::AccountWindowDesc group = desc();
    group.agent = [] { return std::optional<std::int32_t>(7); };
    w = new Window(group);
    w->Menu(10);  // agent 3's
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(w->account(), 0);
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdOk")->isEnabled());
    delete w;
    w = new Window(group);
    w->Menu(13);
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(w->findChild<QLineEdit*>("txtAcNo")->text(), "Z-13");
}

// The clients are read when the subscriber box is first used, not when the
// window opens: a client added after it opened is offered.
TEST_F(AccountWindowTest, TheSubscriberBoxReadsTheClientsOnlyWhenUsed)
{
    open(desc());
    auto* box = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->rowsRead());
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
    EXPECT_FALSE(box->rowsRead()) << "listing the accounts needs no client";

    addIndividual(8, "Bina Rao");
    kd::test::pickFromList(box, "Bina Rao");
    EXPECT_TRUE(box->rowsRead());
    EXPECT_EQ(box->Value(), dao::Variant(8));
    EXPECT_EQ(box->rows().size(), 4u) << "every client but the agency's own row";
    leave("qdbSubscriber");
    EXPECT_TRUE(listed().isEmpty());
    kd::test::typeInto(box, "");
    kd::test::pickFromList(box, "Zoya Khan");
    leave("qdbSubscriber");
    EXPECT_EQ(listed(), (QStringList{"Z-13"}));
}

// A box that offers only the holders of an account of the table: a client
// with none is not offered, nor in group mode one of another agent's only.
TEST_F(AccountWindowTest, TheSubscriberBoxMayOfferOnlyTheAccountsHolders)
{
    addIndividual(8, "Bina Rao");  // holds no account
    auto offered = [this] {
        auto* box = w->findChild<widgets::QDBCombo*>("QDBSubscriber");
        std::vector<std::string> out;
        if (!box) return out;
        kd::test::typeInto(box, "");
        for (const auto& r : box->rows()) out.push_back(r.name.toStdString());
        return out;
    };
    ui::AccountWindowDesc d = desc();
    d.subscriberName = "QDBSubscriber";
    d.subscribersOffered = ui::SubscribersOffered::AccountHolders;
    open(d);
    EXPECT_EQ(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), nullptr) << "named as described";
    EXPECT_EQ(offered(), (std::vector<std::string>{"Anil Joshi", "Meera Iyer", "Zoya Khan"}));
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("QDBSubscriber"), "Meera Iyer");
    EXPECT_EQ(listed().size(), 4) << "filtered once the box is left";
    leave("QDBSubscriber");
    EXPECT_EQ(listed(), (QStringList{"M-10"}));

    // A window may filter as soon as a client is picked.
    d.subscriberPicked = ui::SubscriberPicked::Refills;
    delete w;
    open(d);
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("QDBSubscriber"), "Anil Joshi");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"}));
    d.subscriberPicked = ui::SubscriberPicked::AwaitsLeave;

    d.agent = [] { return std::optional<std::int32_t>(7); };
    delete w;
    open(d);
    EXPECT_EQ(offered(), (std::vector<std::string>{"Zoya Khan"}));
}

// Ok may come last, after Cancel; the shown fields may stay in the Tab
// order, read-only; the empty list's message may carry its own title.
TEST_F(AccountWindowTest, OkLastShownFieldsInTheTabOrderAndTheEmptyListsTitle)
{
    ui::AccountWindowDesc d = desc();
    d.okPlace = ui::OkPlace::Last;
    d.shownFields = ui::ShownFields::InTabOrder;
    open(d);
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    auto x = [this](const char* name) { return w->findChild<QPushButton*>(name)->mapTo(w, QPoint()).x(); };
    EXPECT_LT(x("cmdDelete"), x("cmdCancel"));
    EXPECT_LT(x("cmdCancel"), x("cmdOk"));
    auto* number = w->findChild<QLineEdit*>("txtAcNo");
    EXPECT_TRUE(number->isEnabled());
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_EQ(number->text(), "M-10");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mhrDeno");
    QTest::keyClick(number, Qt::Key_X);
    EXPECT_EQ(number->text(), "M-10");

    ui::AccountWindowDesc none = desc();
    none.condition = "a.Acnt_Id < 0";
    none.emptyListMessage = " No Entry Found ";
    none.emptyListTitle = "VELTRA";
    delete w;
    open(none);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, " No Entry Found ");
    EXPECT_EQ(answers.last().title, "VELTRA");
}

TEST_F(AccountWindowTest, SortsByAskingTheQueryAgainAndReadsPageByPage)
{
    for (int i = 0; i < 7; ++i)
        gdbPos.execute("INSERT INTO Acnt VALUES (?, 6, ?, 3, 10, NULL, 0)", dao::opt::None,
                       {100 + i, "Z-" + std::to_string(100 + i)});
    ui::AccountWindowDesc d = desc();
    d.pageRows = 4;
    open(std::move(d));
    ui::BrowseModel* m = w->listModel();
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(m->totalRows(), 11);
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-100"}));
    m->fetchMore();
    EXPECT_EQ(grid()->rowCount(), 8);
    m->fetchAll();
    EXPECT_EQ(grid()->rowCount(), 11);
    EXPECT_EQ(listed().last(), "Z-13");

    m->sort(2, Qt::DescendingOrder);
    m->fetchAll();
    EXPECT_EQ(listed().mid(0, 4), (QStringList{"M-10", "A-14", "Z-13", "A-11"}));
}

TEST_F(AccountWindowTest, ZoomShowsTheSummaryOrHandsTheAccountToItsForm)
{
    open(desc());
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(w->account(), 10);
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(w->findChild<QLineEdit*>("txtAcNo")->text(), "M-10");
    EXPECT_FALSE(w->findChild<QLineEdit*>("txtAcNo")->isEnabled());
    EXPECT_EQ(w->findChild<widgets::RealBox*>("mhrDeno")->currency(), dao::Currency::fromWhole(500));
    EXPECT_EQ(w->findChild<widgets::DateBox*>("mhdOpened")->date(), dao::Date::fromYmd(2023, 4, 1));
    EXPECT_EQ(w->findChild<widgets::QDBCombo*>("qdbSubscriber")->Value().toLong(), 4);
    EXPECT_EQ(w->findChild<QWidget*>("lblPaid")->property("text").toString(), "Amount");

    std::vector<std::int32_t> opened;
    ui::AccountWindowDesc toForm = desc();
    toForm.zoomForm = [&opened](std::int32_t id) { opened.push_back(id); };
    delete w;
    open(std::move(toForm));
    zoomInto("Z-13");
    EXPECT_EQ(opened, (std::vector<std::int32_t>{13}));
    EXPECT_FALSE(w->inDetail());
}

TEST_F(AccountWindowTest, EnterPressesAFocusedButtonAndMovesOnFromABoxOrATick)
{
    open(desc());
    for (int r = 0; r < grid()->rowCount(); ++r)
        if (grid()->item(r, 1)->text() == "M-10") grid()->setCurrentCell(r, 0);
    auto* zoom = w->findChild<QPushButton*>("cmdZoom");
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Return);
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(w->account(), 10);

    // In the detail Enter walks the typed fields, over the ticks too.
    paid()->setFocus();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), i == 1 ? Qt::Key_Enter : Qt::Key_Return);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"mhrPaid", "qdbBranch", "chkCash", "chkSlip"}));
    EXPECT_FALSE(w->field<QCheckBox>("chkCash")->isChecked());  // walked over, never ticked
}

TEST_F(AccountWindowTest, TheDetailIsMadeFromItsDescriptionTabSkipsTheSummaryAndALookupOffersItsRows)
{
    for (const auto& [sno, name] : {std::pair{5, "Saket"}, {7, "Agra"}})
        gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                          {dao::Variant(sno), dao::Variant(name)});
    open(desc());
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(w->findChild<QWidget*>("fraPay"), w->fieldControl("mhrPaid")->parentWidget());
    EXPECT_EQ(w->findChild<QLabel*>("lblAcNo")->buddy(), w->findChild<QLineEdit*>("txtAcNo"));

    // The summary is greyed: Tab walks the typed fields alone, in their described order.
    paid()->setFocus();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"mhrPaid", "qdbBranch", "chkCash", "chkSlip"}));
    // A box's caption is its own text, or a label beside it when the window writes the text.
    EXPECT_EQ(w->field<QCheckBox>("chkCash")->text(), "In cash");
    EXPECT_EQ(w->field<QCheckBox>("chkSlip")->text(), "");
    EXPECT_EQ(w->findChild<QLabel*>("lblSlip")->text(), "Slip");
    EXPECT_EQ(w->findChild<QLabel*>("lblSlip")->buddy(), w->fieldControl("chkSlip"));
    for (const char* shown : {"txtAcNo", "mhrDeno", "mhdOpened"}) EXPECT_FALSE(w->fieldControl(shown)->isEnabled()) << shown;

    auto* branch = w->findChild<widgets::QDBCombo*>("qdbBranch");
    ASSERT_EQ(branch, w->fieldControl("qdbBranch"));
    std::vector<std::string> offered;
    for (const auto& r : branch->rows()) offered.push_back(r.code.toString() + " " + r.name.toStdString());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"5 Saket", "7 Agra"}));
    kd::test::pickFromList(branch, "Agra");
    EXPECT_EQ(branch->Value().toLong(), 7);
}

TEST_F(AccountWindowTest, RequiredAndRefusedOkWriteNothing)
{
    open(desc());
    zoomInto("A-11");
    const std::string before = rows("SELECT * FROM Acnt ORDER BY Acnt_Id") + rows("SELECT * FROM Paid_Tran");
    click("cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the amount");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    EXPECT_TRUE(paid()->hasFocus());

    kd::test::typeInto(paid(), "1500");
    click("cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Too much");
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(rows("SELECT * FROM Acnt ORDER BY Acnt_Id") + rows("SELECT * FROM Paid_Tran"), before);
}

// A refusal that cannot read the account (a row locked at another desk) is
// told; nothing is posted and the window stays.
TEST_F(AccountWindowTest, ARefusalThatFailsToReadIsToldAndNothingIsPosted)
{
    ui::AccountWindowDesc d = desc();
    d.posting.refuse = [](std::int32_t) -> std::string { throw std::runtime_error("record locked"); };
    open(std::move(d));
    zoomInto("A-11");
    kd::test::typeInto(paid(), "100");
    const std::string before = rows("SELECT * FROM Acnt ORDER BY Acnt_Id") + rows("SELECT * FROM Paid_Tran");
    click("cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The account could not be read.\nrecord locked");
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(rows("SELECT * FROM Acnt ORDER BY Acnt_Id") + rows("SELECT * FROM Paid_Tran"), before);
}

TEST_F(AccountWindowTest, PostLandsWholeOrNotAtAllAndUndoTakesItBack)
{
    open(desc());
    zoomInto("A-11");
    kd::test::typeInto(paid(), "300");
    failSecondWrite = true;
    click("cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The payment could not be saved; nothing was stored.\ndisk full");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "");
    EXPECT_EQ(rows("SELECT Paid FROM Acnt WHERE Acnt_Id = 11"), "0;");
    EXPECT_TRUE(w->inDetail()) << "the window stays as it was";

    failSecondWrite = false;
    click("cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "11,300;");
    EXPECT_EQ(rows("SELECT Paid FROM Acnt WHERE Acnt_Id = 11"), "300;");
    EXPECT_FALSE(w->inDetail()) << "back on the list, read again";
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));

    zoomInto("A-11");
    click("cmdDelete");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "");
    EXPECT_EQ(rows("SELECT Paid FROM Acnt WHERE Acnt_Id = 11"), "0;");
    EXPECT_EQ(answers.count(), 1u);
}

// A Delete that can be refused tells why before it asks; its question comes
// before the undo's transaction, and No leaves everything as it was. A
// refusal whose reading fails is told as a failed reading, nothing asked.
TEST_F(AccountWindowTest, DeleteTellsItsRefusalThenAsksBeforeTheUndo)
{
    ui::AccountWindowDesc d = desc();
    bool unreadable = false;
    d.posting.undoRefuse = [&unreadable](std::int32_t id) -> std::string {
        if (unreadable) throw std::runtime_error("file locked");
        return id == 14 ? "Nothing to take back" : "";
    };
    d.posting.undoQuestion = "Take the payment back?";
    open(std::move(d));
    gdbPos.execute("INSERT INTO Paid_Tran VALUES (11, 40)");
    const std::string paidRows = "11,40;";

    zoomInto("A-14");
    click("cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Nothing to take back");
    EXPECT_TRUE(w->inDetail());

    w->refill();
    zoomInto("A-11");
    unreadable = true;
    click("cmdDelete");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "The account could not be read.\nfile locked");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), paidRows);

    unreadable = false;
    answers.no();
    click("cmdDelete");
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Take the payment back?");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), paidRows);
    EXPECT_TRUE(w->inDetail());

    answers.yes();
    click("cmdDelete");
    EXPECT_EQ(answers.count(), 4u);
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "");
    EXPECT_FALSE(w->inDetail());
}

TEST(AccountListColumnsTest, AStatusShowsItsNameAndNoneShowsBlank)
{
    struct Case {
        dao::Variant code;
        const char* shown;
    };
    const Case cases[] = {{dao::Variant(0), "Not Passed"}, {dao::Variant(1), "Normal"},
                          {dao::Variant(std::uint8_t{4}), "Prematured"}, {dao::Variant(5), "Expired"},
                          {dao::Variant(9), ""}, {dao::Variant(dao::Null), ""}};
    for (const Case& c : cases) EXPECT_EQ(ui::listStatus(c.code).toStdString(), c.shown) << c.shown;
}

// Zoom puts the account's client in the subscriber box; a window that asks
// for it lists that client's accounts alone once a Delete is done.
TEST_F(AccountWindowTest, ADeleteDoneListsTheShownClientsAccountsWhenAsked)
{
    const std::vector<std::pair<bool, QStringList>> cases = {{false, {"A-11", "A-14", "M-10", "Z-13"}},
                                                              {true, {"A-11", "A-14"}}};
    for (const auto& [relist, expected] : cases) {
        ui::AccountWindowDesc d = desc();
        d.afterDelete = relist ? ui::AfterDelete::ChosenSubscriber : ui::AfterDelete::Unchanged;
        delete w;
        open(std::move(d));
        zoomInto("A-14");
        click("cmdDelete");
        EXPECT_FALSE(w->inDetail());
        EXPECT_EQ(listed(), expected) << "relist " << relist;
    }
}

// What a window asks of its filters: leaving the account-number box unchanged
// refills only when asked (an account added meanwhile then shows), and an
// emptied box keeps the list when asked.
TEST_F(AccountWindowTest, TheAccountNumberBoxRefillsAsTheWindowAsks)
{
    struct Case {
        const char* name;
        bool everyLeave, emptyKeeps;
        const char* first;  // typed and left, then emptied and left
        QStringList afterFirst, afterEmptied;
    };
    const std::vector<Case> cases = {
        {"changed only", false, false, "", {"A-11", "A-14", "M-10", "Z-13"}, {"A-11", "A-14", "M-10", "Z-13"}},
        {"every leave", true, false, "", {"A-11", "A-14", "B-15", "M-10", "Z-13"}, {"A-11", "A-14", "B-15", "M-10", "Z-13"}},
        {"empty keeps", false, true, "A-14", {"A-14"}, {"A-14"}},
        {"empty relists", false, false, "A-14", {"A-14"}, {"A-11", "A-14", "B-15", "M-10", "Z-13"}},
    };
    for (const Case& c : cases) {
        gdbPos.execute("DELETE FROM Acnt WHERE Acnt_Id = 15");
        ui::AccountWindowDesc d = desc();
        d.accountFilterRefill = c.everyLeave ? ui::FilterRefill::OnEveryLeave : ui::FilterRefill::WhenChanged;
        d.emptyAccountFilter =
            c.emptyKeeps ? ui::EmptyAccountFilter::KeepsList : ui::EmptyAccountFilter::ListsEvery;
        d.accountFilterName = "txtFilterAcNo";
        delete w;
        open(std::move(d));
        EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo"), nullptr) << c.name;
        // An account added after the list was filled.
        gdbPos.execute("INSERT INTO Acnt VALUES (15, 5, 'B-15', 3, 10, NULL, 0)");
        kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcNo"), c.first);
        leave("txtFilterAcNo");
        EXPECT_EQ(listed(), c.afterFirst) << c.name;
        kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcNo"), "");
        leave("txtFilterAcNo");
        EXPECT_EQ(listed(), c.afterEmptied) << c.name;
    }
}

// While the window holds an account its list shows that account alone;
// forgetting it lists every account again.
TEST_F(AccountWindowTest, ACurrentAccountOnlyWindowListsTheAccountItHolds)
{
    for (const bool only : {false, true}) {
        ui::AccountWindowDesc d = desc();
        d.listWhileHeld = only ? ui::ListWhileHeld::ThatAccount : ui::ListWhileHeld::Filtered;
        delete w;
        open(std::move(d));
        zoomInto("M-10");
        ASSERT_TRUE(w->inDetail());
        kd::test::typeInto(paid(), "100");
        click("cmdOk");
        EXPECT_FALSE(w->inDetail());
        const QStringList expected = only ? QStringList{"M-10"} : QStringList{"A-11", "A-14", "M-10", "Z-13"};
        EXPECT_EQ(listed(), expected) << only;
    }
    w->forgetAccount();
    w->refill();
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"})) << "forgotten";
}

// Filling the list disables Ok unless the window keeps it as it was.
TEST_F(AccountWindowTest, AWindowMayKeepOkAsItWasWhenTheListIsFilled)
{
    for (const bool keep : {false, true}) {
        ui::AccountWindowDesc d = desc();
        d.okOnRefill = keep ? ui::OkOnRefill::Kept : ui::OkOnRefill::Disabled;
        delete w;
        open(std::move(d));
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdOk")->isEnabled()) << keep;
        zoomInto("M-10");
        kd::test::typeInto(paid(), "100");
        click("cmdOk");
        ASSERT_FALSE(w->inDetail());
        EXPECT_EQ(w->findChild<QPushButton*>("cmdOk")->isEnabled(), keep) << keep;
    }
}

// Back, where a window has it: enabled by choosing an account, it empties
// both filters and lists every account again.
TEST_F(AccountWindowTest, BackEmptiesTheFiltersAndListsEveryAccount)
{
    ui::AccountWindowDesc d = desc();
    open(desc());
    EXPECT_EQ(w->findChild<QPushButton*>("cmdBack"), nullptr);
    d.backText = "&Back";
    delete w;
    open(std::move(d));
    auto* back = w->findChild<QPushButton*>("cmdBack");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "&Back");
    EXPECT_FALSE(back->isEnabled());
    kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
    leave("qdbSubscriber");
    kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcntNo"), "A-14");
    leave("txtFilterAcntNo");
    zoomInto("A-14");
    ASSERT_TRUE(w->inDetail());
    EXPECT_TRUE(back->isEnabled());
    click("cmdBack");
    EXPECT_FALSE(w->inDetail());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo")->text(), "");
    EXPECT_EQ(w->findChild<QLineEdit*>("qdbSubscriber")->text(), "");
    EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
}

// A list asked for opens empty and fills once a filter box is left: the
// subscriber box even unchanged, the number box only holding a number. The
// subscriber chosen once is greyed from the first fill on.
TEST_F(AccountWindowTest, AListAskedForFillsOnceAFilterIsLeft)
{
    auto zoom = [&] { return w->findChild<QPushButton*>("cmdZoom"); };
    auto subscriber = [&] { return w->findChild<widgets::QDBCombo*>("qdbSubscriber"); };
    for (const bool once : {false, true}) {
        ui::AccountWindowDesc d = desc();
        d.firstFill = ui::FirstFill::WhenAsked;
        d.subscriberChoice = once ? ui::SubscriberChoice::Once : ui::SubscriberChoice::Free;
        d.emptyAccountFilter = ui::EmptyAccountFilter::KeepsList;
        delete w;
        open(d);
        EXPECT_TRUE(listed().isEmpty()) << once;
        EXPECT_FALSE(zoom()->isEnabled()) << once;
        leave("qdbSubscriber");
        EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"})) << once;
        EXPECT_TRUE(zoom()->isEnabled()) << once;
        EXPECT_EQ(subscriber()->isEnabled(), !once) << once;

        delete w;
        open(d);
        kd::test::pickFromList(subscriber(), "Anil Joshi");
        leave("qdbSubscriber");
        EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"})) << once;
        EXPECT_EQ(subscriber()->isEnabled(), !once) << once;

        // The number box first (the subscriber box never held the focus).
        delete w;
        w = new Window(d);
        w->findChild<QLineEdit*>("txtFilterAcntNo")->setFocus();
        w->show();
        QApplication::setActiveWindow(w);
        auto* number = w->findChild<QLineEdit*>("txtFilterAcntNo");
        kd::test::typeInto(number, "   ");
        QTest::keyClick(number, Qt::Key_Tab);
        EXPECT_TRUE(listed().isEmpty()) << "blanks ask for nothing " << once;
        EXPECT_TRUE(subscriber()->isEnabled()) << once;
        kd::test::typeInto(number, "M-10");
        QTest::keyClick(number, Qt::Key_Tab);
        EXPECT_EQ(listed(), QStringList{"M-10"}) << once;
        EXPECT_EQ(subscriber()->isEnabled(), !once) << once;
    }
}

// Empty until asked for, the list still opens wide enough to show every
// heading whole, not cut at its edge.
TEST_F(AccountWindowTest, AListAskedForOpensAsWideAsItsHeadings)
{
    ui::AccountWindowDesc d = desc();
    d.firstFill = ui::FirstFill::WhenAsked;
    d.columns[1].column.width = 40;  // columns wider than a list's usual size
    delete w;
    open(d);
    w->adjustSize();
    QApplication::processEvents();
    ASSERT_TRUE(listed().isEmpty());
    const QHeaderView* h = grid()->horizontalHeader();
    EXPECT_GE(h->viewport()->width(), h->length());
}

// After Ok, a window that lists the posted account again filters its list by
// that account's client and number and shows them in its boxes; a refused Ok
// leaves the list's filters as they were.
TEST_F(AccountWindowTest, AfterOkTheListCanBeThePostedAccountsClientAndNumber)
{
    // Then the list: as it was; the client's and number's; the client's alone.
    enum class After { Kept, Account, Holder };
    for (const After after : {After::Kept, After::Account, After::Holder}) {
        const bool again = after == After::Account;
        ui::AccountWindowDesc d = desc();
        d.afterOk = again                    ? ui::AfterOk::PostedAccount
                    : after == After::Holder ? ui::AfterOk::PostedHolder
                                             : ui::AfterOk::Unchanged;
        delete w;
        open(std::move(d));
        zoomInto("A-14");
        kd::test::typeInto(paid(), "5000");
        click("cmdOk");
        ASSERT_TRUE(w->inDetail()) << "refused " << again;
        answers.clear();
        kd::test::typeInto(paid(), "50");
        click("cmdOk");
        ASSERT_FALSE(w->inDetail()) << again;
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "14,50;") << again;
        if (again) {
            EXPECT_EQ(listed(), QStringList{"A-14"});
            EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo")->text(), "A-14");
            EXPECT_EQ(w->findChild<QLineEdit*>("qdbSubscriber")->text(), "Anil Joshi");
            // The number cleared: the client's accounts.
            kd::test::typeInto(w->findChild<QLineEdit*>("txtFilterAcntNo"), "");
            leave("txtFilterAcntNo");
            EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"}));
        } else if (after == After::Holder) {
            EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"}));
            EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo")->text(), "");
            EXPECT_EQ(w->findChild<QLineEdit*>("qdbSubscriber")->text(), "Anil Joshi");
        } else {
            EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
        }
        gdbPos.execute("DELETE FROM Paid_Tran");
    }
}

// The subscriber box's label is the window's to give.
TEST_F(AccountWindowTest, TheSubscriberLabelIsTheWindowsOwn)
{
    for (const QString& text : {QString("Subscriber"), QString("Subscriber :")}) {
        ui::AccountWindowDesc d = desc();
        if (text != "Subscriber") d.subscriberText = text;
        delete w;
        open(std::move(d));
        QStringList labels;
        for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(text)) << labels.join('|').toStdString();
    }
}

// A window that keeps its filters in view shows the chosen account's client
// and number there, greyed, until the list is back.
TEST_F(AccountWindowTest, LockedFiltersShowTheChosenAccountUntilTheListIsBack)
{
    ui::AccountWindowDesc d = desc();
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    open(std::move(d));
    auto* subscriber = w->findChild<QLineEdit*>("qdbSubscriber");
    auto* number = w->findChild<QLineEdit*>("txtFilterAcntNo");
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(subscriber->isEnabled());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->text(), "M-10");
    EXPECT_EQ(subscriber->text(), "Meera Iyer");
    kd::test::typeInto(paid(), "100");
    click("cmdOk");
    EXPECT_FALSE(w->inDetail());
    EXPECT_TRUE(subscriber->isEnabled());
    EXPECT_TRUE(number->isEnabled());
    EXPECT_EQ(number->text(), "") << "the filter in force, not the number just shown";

    // With a number filter in force the box shows it again once the list is back.
    kd::test::typeInto(number, " A-14 ");
    leave("txtFilterAcntNo");
    zoomInto("A-14");
    ASSERT_TRUE(w->inDetail());
    kd::test::typeInto(paid(), "100");
    click("cmdOk");
    ASSERT_FALSE(w->inDetail());
    EXPECT_EQ(number->text(), "A-14");
    EXPECT_EQ(listed(), (QStringList{"A-14"}));

    // A list of the account just used alone keeps its number in the box.
    ui::AccountWindowDesc current = desc();
    current.filtersInDetail = ui::FiltersInDetail::BothLocked;
    current.listWhileHeld = ui::ListWhileHeld::ThatAccount;
    delete w;
    open(std::move(current));
    zoomInto("M-10");
    kd::test::typeInto(paid(), "100");
    click("cmdOk");
    ASSERT_FALSE(w->inDetail());
    EXPECT_EQ(listed(), (QStringList{"M-10"}));
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo")->text(), "M-10");
}

// The number box's label goes and comes back with the box; a window
// without the box has no label of it either.
TEST_F(AccountWindowTest, TheAccountNumberLabelIsInViewOnlyWithItsBox)
{
    open(desc());
    auto* number = w->findChild<QLineEdit*>("txtFilterAcntNo");
    auto* label = w->findChild<QLabel*>("lblFilterAcntno");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "A/c No.");
    EXPECT_TRUE(label->isVisible());
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(number->isVisible());
    EXPECT_FALSE(label->isVisible());
    click("cmdDelete");
    ASSERT_FALSE(w->inDetail());
    EXPECT_TRUE(number->isVisible());
    EXPECT_TRUE(label->isVisible());

    ui::AccountWindowDesc locked = desc();
    locked.filtersInDetail = ui::FiltersInDetail::BothLocked;
    delete w;
    open(std::move(locked));
    zoomInto("M-10");
    ASSERT_TRUE(w->inDetail());
    EXPECT_TRUE(w->findChild<QLabel*>("lblFilterAcntno")->isVisible()) << "its box stays in view, greyed";

    ui::AccountWindowDesc none = desc();
    none.accountFilter = ui::AccountFilter::None;
    delete w;
    open(std::move(none));
    for (QLabel* l : w->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text() == "A/c No.") << l->objectName().toStdString();
}

// Menu on an account the window will not open (another agent's) leaves an
// ordinary list: the subscriber box usable, Zoom opening a row, Ok going
// back to the list rather than ending the window.
TEST_F(AccountWindowTest, MenuOnAnAccountNotOpenedLeavesAWorkingList)
{
    for (const bool locks : {false, true}) {
        ui::AccountWindowDesc group = desc();
        group.agent = [] { return std::optional<std::int32_t>(3); };
        group.filtersInDetail = locks ? ui::FiltersInDetail::BothLocked : ui::FiltersInDetail::NumberHidden;
        delete w;
        w = new Window(group);
        QApplication::setActiveWindow(w);
        w->Menu(13);  // agent 7's
        ASSERT_FALSE(w->inDetail()) << locks;
        EXPECT_EQ(w->account(), 0) << locks;
        EXPECT_TRUE(w->isVisible()) << locks;
        EXPECT_TRUE(grid()->isVisible()) << locks;
        EXPECT_TRUE(w->findChild<QLineEdit*>("qdbSubscriber")->isEnabled()) << locks;
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdOk")->isEnabled()) << locks;
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdDelete")->isEnabled()) << locks;
        EXPECT_EQ(listed(), (QStringList{"A-11", "A-14", "M-10"})) << locks;

        kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Anil Joshi");
        leave("qdbSubscriber");
        EXPECT_EQ(listed(), (QStringList{"A-11", "A-14"})) << "the subscriber filters again " << locks;

        zoomInto("A-14");
        ASSERT_TRUE(w->inDetail()) << locks;
        kd::test::typeInto(paid(), "50");
        click("cmdOk");
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "14,50;") << locks;
        EXPECT_TRUE(w->isVisible()) << "a list window stays open " << locks;
        EXPECT_FALSE(w->inDetail()) << locks;
        gdbPos.execute("DELETE FROM Paid_Tran");
    }
}

// A subscriber changed while an account is open with Ok enabled: the list of
// that subscriber is filled and, when the window asks, its first row chosen.
TEST_F(AccountWindowTest, ARefillWithOkEnabledChoosesTheRowAgainWhenAsked)
{
    for (const bool rechoose : {false, true}) {
        ui::AccountWindowDesc d = desc();
        d.refillWithOk = rechoose ? ui::RefillWithOk::Rechooses : ui::RefillWithOk::ListOnly;
        delete w;
        open(std::move(d));
        zoomInto("A-11");
        ASSERT_TRUE(w->inDetail());
        kd::test::typeInto(w->findChild<QLineEdit*>("qdbSubscriber"), "");
        kd::test::pickFromList(w->findChild<widgets::QDBCombo*>("qdbSubscriber"), "Zoya Khan");
        leave("qdbSubscriber");
        EXPECT_EQ(w->inDetail(), rechoose);
        EXPECT_EQ(w->account(), rechoose ? 13 : 11);
    }
}

// A scheme's accounts in the open agency: its scheme file and the clients'
// file, the rest of the description kept, the agent's own accounts alone in
// group mode only.
TEST(AgencyAccountsTest, ReadsTheAgencyFilesAndNarrowsToTheAgentInGroupModeOnly)
{
    const bool wasGroup = kd::gbGroupMode;
    const std::int16_t wasAgent = kd::gnAgntSno;
    ui::AccountWindowDesc d;
    d.caption = "PPF Pass Account";
    const ui::AccountWindowDesc a = ui::agencyAccounts(d, "PPF_Main", "PPF_Idno", "Indv_Idno");
    EXPECT_EQ(a.schemeFile, &kd::gdbPos);
    EXPECT_EQ(a.agencyFile, &kd::gdbAgent);
    EXPECT_EQ(a.table, "PPF_Main");
    EXPECT_EQ(a.idColumn, "PPF_Idno");
    EXPECT_EQ(a.subscriberColumn, "Indv_Idno");
    EXPECT_EQ(a.caption, "PPF Pass Account");
    ASSERT_TRUE(a.agent);
    kd::gnAgntSno = 7;
    kd::gbGroupMode = true;
    EXPECT_EQ(a.agent(), std::optional<std::int32_t>(7));
    kd::gbGroupMode = false;
    EXPECT_EQ(a.agent(), std::nullopt);
    kd::gbGroupMode = wasGroup;
    kd::gnAgntSno = wasAgent;
}

// A scheme named by its code: its own accounts table and id column, the
// subscriber column the caller gives (Indv_Sno unless told), the rest of the
// description kept. A code with no accounts table is refused.
TEST(SchemeAccountsTest, TheCodeNamesTheSchemesTableAndIdColumn) {
    namespace code = data::rules::SchemeCode;
    struct Case {
        std::uint8_t code;
        const char* subscriber;  // nullptr: the default
        const char *table, *id, *subscriberColumn;
    };
    const Case cases[] = {{code::SB, nullptr, "SB_Main", "SB_IdNo", "Indv_Sno"},
                          {code::FD, nullptr, "FD_Main", "FD_IdNo", "Indv_Sno"},
                          {code::MIS, nullptr, "MIS_Main", "MIS_IdNo", "Indv_Sno"},
                          {code::SCSS, nullptr, "SCSS_MAIN", "SCSS_IdNo", "Indv_Sno"},
                          {code::PPF, "Indv_Idno", "PPF_Main", "PPF_Idno", "Indv_Idno"}};
    for (const Case& c : cases) {
        ui::AccountWindowDesc d;
        d.caption = "Pass Account";
        const ui::AccountWindowDesc a =
            c.subscriber ? ui::schemeAccounts(c.code, d, c.subscriber) : ui::schemeAccounts(c.code, d);
        EXPECT_EQ(a.table, c.table);
        EXPECT_EQ(a.idColumn, c.id) << c.table;
        EXPECT_EQ(a.subscriberColumn, c.subscriberColumn) << c.table;
        EXPECT_EQ(a.schemeFile, &kd::gdbPos) << c.table;
        EXPECT_EQ(a.caption, "Pass Account") << c.table;
        EXPECT_TRUE(a.agent) << c.table;
    }
    for (const std::uint8_t none : {std::uint8_t{0}, code::Self, std::uint8_t{99}})
        EXPECT_THROW(ui::schemeAccounts(none, {}), std::invalid_argument) << int(none);
}

// A scheme's operation window made from its code lists that scheme's accounts.
TEST_F(AccountWindowTest, ASchemesWindowIsOverThatSchemesAccounts) {
    ui::SchemeAccountWindowOf<data::rules::SchemeCode::MIS> mis({});
    EXPECT_EQ(mis.desc().table, "MIS_Main");
    EXPECT_EQ(mis.desc().idColumn, "MIS_IdNo");
    const ui::SchemeAccountWindow scss(data::rules::SchemeCode::SCSS, {});
    EXPECT_EQ(scss.desc().table, "SCSS_MAIN");
    EXPECT_EQ(scss.desc().subscriberColumn, "Indv_Sno");
}

// A view over the window's accounts keeps its own condition and, for an
// agent (group mode), that agent's accounts alone.
TEST_F(AccountWindowTest, AViewOverTheAccountsKeepsToTheAgentWhenThereIsOne)
{
    struct Case {
        std::optional<std::int32_t> agent;
        std::vector<long> keys;
    };
    const Case cases[] = {{std::nullopt, {10, 13, 14}}, {3, {10, 14}}, {7, {13}}};
    for (const Case& c : cases) {
        ui::AccountWindowDesc list = desc();
        list.agent = [agent = c.agent] { return agent; };
        ui::BrowseDesc view;
        view.database = &gdbPos;
        view.query = ui::accountListQuery(list);
        view.query.defaultOrder = "Id";
        view.keyColumn = "Id";
        view.where = "Deno > :Least";
        view.params["Least"] = dao::Currency::fromWhole(100);
        ui::agentAccountsOnly(view, list);
        ui::BrowseModel m(view);
        m.setCriteria(ui::criteriaFor(view, {}));
        m.fetchAll();
        std::vector<long> keys;
        for (int r = 0; r < m.rowCount(); ++r) keys.push_back(static_cast<long>(m.key(r).toLong()));
        EXPECT_EQ(keys, c.keys) << (c.agent ? *c.agent : -1);
    }
}

TEST_F(AccountWindowTest, AColumnDescribedWideStartsWideEnoughForItsCharacters)
{
    ui::AccountWindowDesc d = desc();
    d.columns[1].column.width = 24;  // the account number: a short heading, wide values
    open(std::move(d));
    // A branch's name of 24 characters shows whole.
    const int name = QFontMetrics(grid()->font()).horizontalAdvance("General Post Office,Fort");
    EXPECT_GE(grid()->columnWidth(1), name);
    // A column with no width of its own keeps what it had.
    ui::AccountWindowDesc plain = desc();
    delete w;
    open(std::move(plain));
    EXPECT_LT(grid()->columnWidth(1), name);
}

// A window that numbers its rows, says when its list is empty, closes from
// the list with Close and takes Cancel back to the list once an amount is
// typed (asking first only then).
TEST_F(AccountWindowTest, CloseCancelBackToTheListLineNumbersAndTheEmptyListMessage)
{
    class BackOnCancel : public Window {
    public:
        using Window::Window;

    protected:
        bool typed() const { return !findChild<widgets::RealBox*>("mhrPaid")->text().trimmed().isEmpty(); }
        bool cancelAsks() const override { return typed(); }
        bool cancelReturnsToList() const override { return typed(); }
    };
    ui::AccountWindowDesc d = desc();
    d.columns.insert(d.columns.begin(), {"0", {"SNo", "SNo"}});
    d.lineNumberColumn = "SNo";
    d.emptyListMessage = "No Entry Found";
    d.closeText = "&Close";
    w = new BackOnCancel(std::move(d));
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_EQ(listed(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(listed(2), (QStringList{"A-11", "A-14", "M-10", "Z-13"}));
    auto* close = w->findChild<QPushButton*>("cmdClose");
    auto* cancel = w->findChild<QPushButton*>("cmdCancel");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(cancel->isVisible());

    for (int r = 0; r < grid()->rowCount(); ++r)
        if (grid()->item(r, 2)->text() == "M-10") grid()->setCurrentCell(r, 0);
    click("cmdZoom");
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(close->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    kd::test::typeInto(paid(), "200");
    answers.no();
    click("cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(w->inDetail()) << "No stays";
    answers.yes();
    click("cmdCancel");
    EXPECT_FALSE(w->inDetail()) << "back on the list";
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(close->isVisible());

    // Nothing typed: Cancel closes without a question.
    click("cmdZoom");
    kd::test::typeInto(paid(), "");
    answers.clear();
    click("cmdCancel");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(w->isVisible());

    delete w;
    w = nullptr;
    gdbPos.execute("DELETE FROM Acnt");
    ui::AccountWindowDesc empty = desc();
    empty.emptyListMessage = "No Entry Found";
    empty.closeText = "&Close";
    open(std::move(empty));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, widgets::msgbox::Critical);
    EXPECT_FALSE(grid()->isEnabled());
    click("cmdClose");
    EXPECT_FALSE(w->isVisible());
}

// A window may go back to its list after Ok and end after Delete, and grey
// the subscriber box while it shows an account.
TEST_F(AccountWindowTest, OkBackToTheListDeleteEndsTheWindowWhenAsked)
{
    ui::AccountWindowDesc d = desc();
    d.closes = ui::Closes::AfterUndo;
    d.filtersInDetail = ui::FiltersInDetail::SubscriberLocked;
    open(std::move(d));
    auto* subscriber = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    EXPECT_TRUE(subscriber->isEnabled());
    zoomInto("A-11");
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(subscriber->isEnabled());
    EXPECT_FALSE(w->findChild<QLineEdit*>("txtFilterAcntNo")->isVisible());
    kd::test::typeInto(paid(), "300");
    click("cmdOk");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "11,300;");
    EXPECT_FALSE(w->inDetail());
    EXPECT_TRUE(w->isVisible()) << "Ok keeps the window";
    EXPECT_TRUE(subscriber->isEnabled());

    zoomInto("A-11");
    click("cmdDelete");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "");
    EXPECT_FALSE(w->isVisible()) << "Delete ends it";
}

TEST_F(AccountWindowTest, ASchemeWindowTellsItsEndOnceWhenItCloses)
{
    class Operation : public ui::SchemeAccountWindow {
    public:
        explicit Operation(ui::AccountWindowDesc d) : ui::SchemeAccountWindow(std::move(d)) { placeAndFill({}); }
    };
    auto* op = new Operation(desc());
    int over = 0;
    QObject::connect(op, &ui::SchemeAccountWindow::ProcessOver, [&] { ++over; });
    op->show();
    EXPECT_EQ(over, 0);
    op->close();
    EXPECT_EQ(over, 1);
    op->show();
    op->close();
    EXPECT_EQ(over, 1) << "a second close is no second end";
    delete op;
}

}  // namespace
// The count under the list follows every fill and goes with the list; a
// caller's account number narrows the list as if typed.
TEST_F(AccountWindowTest, TheCountOfAccountsListedAndAnAccountNumberGivenByTheCaller)
{
    ui::AccountWindowDesc d = desc();
    d.countText = " A/cs.";
    open(std::move(d));
    auto* count = w->findChild<QLabel*>("lblTotAcs");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "4 A/cs.");
    EXPECT_TRUE(count->isVisible());

    w->listAccountNo(" A-14 ");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo")->text(), "A-14");
    EXPECT_EQ(listed(), (QStringList{"A-14"}));
    EXPECT_EQ(count->text(), "1 A/cs.");
    zoomInto("A-14");
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(count->isVisible());

    w->refill();
    EXPECT_TRUE(count->isVisible());
    w->listAccountNo("Q-99");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(count->text(), "0 A/cs.");
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdZoom")->isEnabled());

    // No count asked for: no label.
    delete w;
    open(desc());
    EXPECT_EQ(w->findChild<QLabel*>("lblTotAcs"), nullptr);
}

// A count of more accounts than a page is not read before the page is on
// screen; a list read whole is counted at once.
TEST_F(AccountWindowTest, TheCountOfALongerListThanItsPageComesOnceThePageIsPainted)
{
    for (int i = 0; i < 7; ++i)
        gdbPos.execute("INSERT INTO Acnt VALUES (?, 6, ?, 3, 10, NULL, 0)", dao::opt::None,
                       {100 + i, "Z-" + std::to_string(100 + i)});
    ui::AccountWindowDesc d = desc();
    d.countText = " A/cs.";
    d.pageRows = 4;
    w = new Window(std::move(d));
    auto* count = w->findChild<QLabel*>("lblTotAcs");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(w->countsPending());
    EXPECT_EQ(count->text(), "counting…");
    EXPECT_FALSE(w->listModel()->totalsKnown());
    QSignalSpy shown(w, &ui::AccountWindow::countsShown);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(count->text(), "11 A/cs.");
    EXPECT_EQ(shown.count(), 1);

    w->listAccountNo("Z-103");
    EXPECT_FALSE(w->countsPending());
    EXPECT_EQ(count->text(), "1 A/cs.");
    w->listAccountNo("");
    EXPECT_TRUE(w->countsPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(count->text(), "11 A/cs.");
}

// The count comes a few accounts at a time, the window answering between
// pieces; a refill meanwhile counts again from the start, to the same figure.
TEST_F(AccountWindowTest, TheCountComesInPiecesAndARefillMeanwhileCountsAgain)
{
    for (int i = 0; i < 7; ++i)
        gdbPos.execute("INSERT INTO Acnt VALUES (?, 6, ?, 3, 10, NULL, 0)", dao::opt::None,
                       {100 + i, "Z-" + std::to_string(100 + i)});
    struct Case {
        int pieceRows;
        int pieces;
    };
    for (const Case c : {Case{1, 12}, Case{3, 4}}) {
        SCOPED_TRACE(c.pieceRows);
        ui::AccountWindowDesc d = desc();
        d.countText = " A/cs.";
        d.pageRows = 4;
        w = new Window(std::move(d));
        w->listModel()->setCountPieceRows(c.pieceRows);
        auto* count = w->findChild<QLabel*>("lblTotAcs");
        ASSERT_NE(count, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->listModel()->countPieces() > 0; }, 10000));
        ASSERT_TRUE(w->countsPending());
        EXPECT_EQ(count->text(), "counting…");
        w->listAccountNo("");
        EXPECT_EQ(w->listModel()->countPieces(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->countsPending(); }, 10000));
        EXPECT_EQ(count->text(), "11 A/cs.");
        EXPECT_EQ(w->listModel()->countPieces(), c.pieces);
        delete w;
        w = nullptr;
    }
}

}  // namespace kd::test

