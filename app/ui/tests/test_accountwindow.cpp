// The account window over a small scheme file and the agency file beside it:
// the list joined with the clients in SQL, filtered, sorted and paged;
// Zoom to the summary or to a form; a refused Ok writes nothing, a post and
// an undo each land whole or not at all. Driven through the real widgets.
#include "account_window_fixture.h"

namespace kd::test {
namespace {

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
        d.readOrder = first ? ui::ReadOrder::HoldersFirst : ui::ReadOrder::AsJoined;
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
    every.readOrder = ui::ReadOrder::HoldersFirst;
    every.listed = ui::AccountsListed::Every;
    EXPECT_NE(ui::accountListQuery(every).sql.find("Acnt AS a LEFT JOIN"), std::string::npos);
    delete w;
    w = nullptr;
    open(std::move(every));
    EXPECT_EQ(listed(), (QStringList{"X-12", "A-09", "A-11", "A-12", "A-14", "M-01", "M-10", "Z-13"}));
    // An order not led by the holder reads the accounts first.
    ui::AccountWindowDesc byNumber = desc();
    byNumber.readOrder = ui::ReadOrder::HoldersFirst;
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
    d.readOrder = ui::ReadOrder::HoldersFirst;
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
    d.readOrder = ui::ReadOrder::AsJoined;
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

// A look-up described for the subscriber box fills it as every box of that
// look-up is: every client, the agent's own row too.
TEST_F(AccountWindowTest, TheSubscriberBoxMayOfferALookupsRows)
{
    ui::AccountWindowDesc d = desc();
    d.subscriberLookup = ui::everyRow(ui::lookup(ui::look::Clients));
    open(std::move(d));
    auto* box = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    kd::test::typeInto(box, "");
    std::vector<std::string> offered;
    for (const auto& r : box->rows()) offered.push_back(r.code.toString() + ":" + r.name.toStdString());
    // The look-up's new-entry row first, then by name with the agent's own row.
    EXPECT_EQ(offered, (std::vector<std::string>{"1:", "5:Anil Joshi", "4:Meera Iyer", "1:Self", "6:Zoya Khan"}));
    kd::test::pickFromList(box, "Zoya Khan");
    leave("qdbSubscriber");
    EXPECT_EQ(listed(), (QStringList{"Z-13"}));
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

}  // namespace
}  // namespace kd::test
