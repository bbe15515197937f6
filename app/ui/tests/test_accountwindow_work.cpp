// The account window's Ok and Delete: a post and an undo each land whole or
// not at all, refusals write nothing; what the list shows after them, the
// filters' locks and the count under the list.
#include "account_window_fixture.h"

namespace kd::test {
namespace {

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

// Ok with a date box holding text that is no date says so in the box's
// words and posts nothing, the text kept to be mended; mended, it posts.
TEST_F(AccountWindowTest, OkRefusesADateBoxHoldingNoDateAndPostsNothing)
{
    class Dated : public ui::AccountWindow {
    public:
        explicit Dated(ui::AccountWindowDesc d) : ui::AccountWindow(std::move(d))
        {
            placeAndFill({boxedSection("fraPay",
                                       ui::FormDesc()
                                           .field("", "Amount", "mhrPaid", ui::EntryKind::Money)
                                           .field("", "Paid on", "mhdPaidOn", ui::EntryKind::Date),
                                       "Payment")});
        }
        void showView(bool detail) override
        {
            ui::AccountWindow::showView(detail);
            if (detail) okButton()->setEnabled(true);
        }
    };
    // The fixture's own rules read its own window: these read this one's.
    widgets::RealBox* amount = nullptr;
    ui::AccountWindowDesc d = desc();
    d.posting.refuse = [](std::int32_t) { return std::string(); };
    d.posting.post = [&amount](std::int32_t id) {
        gdbPos.execute("INSERT INTO Paid_Tran VALUES (?, ?)", dao::opt::None, {id, amount->currency()});
    };
    Dated dated(d);
    amount = dated.findChild<widgets::RealBox*>("mhrPaid");
    ASSERT_TRUE(amount);
    dated.show();
    QApplication::setActiveWindow(&dated);
    auto* list = dated.findChild<ui::BrowseGrid*>("ssdbgAcInfo");
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 1)->text() == "A-11") list->setCurrentCell(r, 0);
    QTest::mouseClick(dated.findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    kd::test::typeInto(amount, "300");
    auto* on = dated.findChild<widgets::DateBox*>("mhdPaidOn");
    ASSERT_TRUE(on);
    on->setText("31/02/2024");
    QTest::mouseClick(dated.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date");
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "");
    EXPECT_EQ(on->text().toStdString(), "31/02/2024");
    EXPECT_EQ(QApplication::focusWidget(), on);
    on->setText("28/02/2024");
    QTest::mouseClick(dated.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "11,300;");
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

// A boxed part of the detail is a titled frame whose fields are typed and
// posted like any other part's.
TEST_F(AccountWindowTest, ABoxedSectionFramesItsFieldsUnderItsTitle)
{
    open(desc());
    auto* box = w->findChild<QGroupBox*>("fraPay");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title().toStdString(), "Payment");
    EXPECT_EQ(paid()->parentWidget(), box);
    EXPECT_EQ(w->findChild<QGroupBox*>("fraAccount"), nullptr) << "a plain part stays unframed";
    zoomInto("A-11");
    kd::test::typeInto(paid(), "250");
    click("cmdOk");
    EXPECT_EQ(rows("SELECT Paid FROM Acnt WHERE Acnt_Id = 11"), "250;");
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
// Cancel asks "Quit Y/N" on the list as with an account open, except on the
// list a post or an undo went back to, where nothing typed would be lost.
TEST_F(AccountWindowTest, CancelOnTheListAPostWentBackToClosesUnasked)
{
    open(desc());
    answers.no();
    click("cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(w->isVisible()) << "before any work the list asks";

    zoomInto("A-11");
    kd::test::typeInto(paid(), "300");
    click("cmdOk");
    ASSERT_FALSE(w->inDetail());
    zoomInto("A-14");
    answers.no();
    click("cmdCancel");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_TRUE(w->inDetail()) << "an account opened again asks";

    kd::test::typeInto(paid(), "50");
    click("cmdOk");
    ASSERT_FALSE(w->inDetail());
    click("cmdCancel");
    EXPECT_EQ(answers.count(), 2u) << "nothing asked";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(rows("SELECT * FROM Paid_Tran ORDER BY Acnt_Id"), "11,300;14,50;");
}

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
