/*
 * Checks the address book without its windows: which people it lists and in what order, how it
 * filters them, which names and categories it refuses, and when its changes reach the database.
 * Most tests open a book on the fixture's five people, act on it, and compare names or serials
 * with the expected list. Edits stay with the book that made them until save, so the editing tests
 * look at ADDRESS both before and after that call. The month and category rules are free functions
 * and are tested without a database.
 */
#include "address_book_fixture.h"

#include <algorithm>

namespace kd::diary::testing {
namespace {

using Strings = std::vector<std::string>;

// A range whose start is later than its end runs through December into the new year: 11 to 2 takes
// in 11, 12, 1 and 2 but not 3 or 10. Equal ends mean that single month. Month 0, an unset date,
// is in no range, although 0 is below the upper end 2.
TEST(AddressBookMonths, RangesWrapOverTheYearEnd)
{
    struct Case {
        int month, from, to;
        bool in;
    } cases[] = {
        {11, 11, 2, true}, {12, 11, 2, true}, {1, 11, 2, true},  {2, 11, 2, true}, {3, 11, 2, false},
        {10, 11, 2, false}, {3, 3, 3, true}, {4, 3, 3, false},   {5, 3, 6, true},  {7, 3, 6, false},
        {0, 11, 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(monthInRange(c.month, c.from, c.to), c.in) << c.month << " " << c.from << "-" << c.to;
}

TEST_F(AddressBookTest, FullBookListsClientsAndContactsButNotThePlaceholder)
{
    // Serial 1 is the placeholder. Its name would sort before Gupta Sita, so if it were listed the
    // first comparison would show it.
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name) VALUES (1, 'Aaa Placeholder')");
    auto book = openBook();
    EXPECT_EQ(names(book->list(kAddCatAll, BookOrder::Name, false)),
              (Strings{"Gupta Sita", "Kapoor Raj", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));
    EXPECT_EQ(names(book->list(kAddCatAll, BookOrder::Name, true)),
              (Strings{"Verma Anil", "Sharma Ramesh", "Mehta Usha", "Kapoor Raj", "Gupta Sita"}));
    EXPECT_EQ(names(book->list(kAddCatClient, BookOrder::Name, false)),
              (Strings{"Gupta Sita", "Sharma Ramesh", "Verma Anil"}));
    EXPECT_EQ(names(book->list(3, BookOrder::Name, false)), (Strings{"Mehta Usha"}));
    // Birthday order goes by the full date, not by month: 1970, 1975, 1980, 1982. Gupta Sita has
    // no date and comes first.
    EXPECT_EQ(names(book->list(kAddCatAll, BookOrder::Birthday, false)),
              (Strings{"Gupta Sita", "Sharma Ramesh", "Kapoor Raj", "Verma Anil", "Mehta Usha"}));
    EXPECT_EQ(book->categoryText(2), "Friend");
}

TEST_F(AddressBookTest, NamesAlikeListInSerialOrderWhateverTheFileOrder)
{
    // Kept in the file 60 before 50, and a contact of the same name between them.
    client(60, "Same Name", dao::Date());
    contact(55, "Same Name", 2, dao::Date(), dao::Date(), "");
    client(50, "Same Name", dao::Date());
    auto book = openBook();
    std::vector<std::int32_t> snos;
    // Insertion order was 60 then 50, so getting 50, 60 shows that equal names are ordered by
    // serial.
    for (const BookEntry& e : book->list(kAddCatClient, BookOrder::Name, false))
        if (e.name == "Same Name") snos.push_back(e.sno);
    EXPECT_EQ(snos, (std::vector<std::int32_t>{50, 60}));
    BookFilter f;
    f.textKind = 0;
    f.text = "same";
    snos.clear();
    // The search covers clients and contacts together, hence 55 between the two clients, and the
    // lower-case text matches "Same Name".
    for (const BookEntry& e : book->find(f).rows) snos.push_back(e.sno);
    EXPECT_EQ(snos, (std::vector<std::int32_t>{50, 55, 60}));
}

TEST_F(AddressBookTest, SchemeScopeListsItsClientsOnceAndNoContacts)
{
    // Client 4 holds two accounts but must be listed once. Holder 99 has no client row and must
    // not produce an entry.
    gdbPos.execute("INSERT INTO PPF_Main (Indv_Idno) VALUES (4)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO PPF_Main (Indv_Idno) VALUES (4)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO PPF_Main (Indv_Idno) VALUES (99)", dao::opt::FailOnError);
    auto book = openBook(BookScope::PPF);
    EXPECT_EQ(names(book->list(kAddCatAll, BookOrder::Name, false)), (Strings{"Gupta Sita"}));
    // The RD tables hold no accounts here, so that scope is empty even though the agency has
    // clients.
    auto rd = openBook(BookScope::RD);
    EXPECT_TRUE(rd->list(kAddCatAll, BookOrder::Name, false).empty());
}

TEST_F(AddressBookTest, FindByBirthdayNovemberToFebruaryAndUnsetDatesInNoMonth)
{
    auto book = openBook();
    BookFilter f;
    f.dobFrom = 11;
    f.dobTo = 2;
    // Gupta Sita has no date of birth: she is not a December birthday.
    EXPECT_EQ(names(book->find(f).rows), (Strings{"Sharma Ramesh", "Kapoor Raj"}));
    f.dobFrom = f.dobTo = 3;
    EXPECT_EQ(names(book->find(f).rows), (Strings{"Verma Anil"}));
    BookFilter m;
    m.domFrom = 12;
    m.domTo = 12;
    // The one wedding date on file is in February. The people without one must not turn up in
    // December either.
    EXPECT_TRUE(book->find(m).rows.empty());
    m.domFrom = 1;
    m.domTo = 2;
    EXPECT_EQ(names(book->find(m).rows), (Strings{"Kapoor Raj"}));
}

// A client's birthday is the actual date of birth, not the certificate's,
// in the whole book and in a scheme's alike.
TEST_F(AddressBookTest, AClientsBirthdayIsTheActualDateOfBirth)
{
    // The two dates lie in different months, January on the certificate and March in fact, so
    // reading the wrong column would put the client in the wrong month's search.
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_Dob, Indv_DobAc) VALUES (5, 'Rana Vijay', ?, ?)",
                     dao::opt::FailOnError,
                     {dao::Variant(dao::Date::fromYmd(1975, 1, 8)), dao::Variant(dao::Date::fromYmd(1975, 3, 10))});
    gdbPos.execute("INSERT INTO PPF_Main (Indv_Idno) VALUES (5)", dao::opt::FailOnError);
    for (BookScope scope : {BookScope::All, BookScope::PPF}) {
        auto book = openBook(scope);
        const bool all = scope == BookScope::All;
        BookFilter f;
        f.dobFrom = f.dobTo = 1;
        // Kapoor Raj is a contact, and a scheme's book holds no contacts, so January is empty in
        // the PPF scope.
        EXPECT_EQ(names(book->find(f).rows), all ? Strings{"Kapoor Raj"} : Strings{}) << all;
        f.dobFrom = f.dobTo = 3;
        // In the whole book Verma Anil, serial 3, precedes Rana Vijay, serial 5; that is neither
        // name order nor order of birth.
        EXPECT_EQ(names(book->find(f).rows), all ? (Strings{"Verma Anil", "Rana Vijay"}) : Strings{"Rana Vijay"})
            << all;
        const std::vector<BookEntry> rows = book->list(kAddCatClient, BookOrder::Name, false);
        const auto rana = std::find_if(rows.begin(), rows.end(), [](const BookEntry& e) { return e.sno == 5; });
        ASSERT_NE(rana, rows.end()) << all;
        // The date is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(rana->dob) << all;
        EXPECT_EQ(rana->dob->toDmy(), "10/03/1975") << all;
    }
}

TEST_F(AddressBookTest, FindRefusesHalfChosenRangesAndTextWithoutKind)
{
    auto book = openBook();
    using Fault = BookFindResult::Fault;
    // The filter's values are, in order: text kind, text, birthday from and to, wedding from and
    // to, category. A kind of -1 means none chosen, a month of 0 means not chosen, and category 7
    // narrows nothing.
    struct Case {
        BookFilter f;
        std::string text;
        Fault fault;
    } cases[] = {
        {{-1, "sha", 0, 0, 0, 0, 7}, "Select filtering criteria", Fault::FilterKind},
        {{-1, "", 0, 4, 0, 0, 7}, "Select From Month", Fault::DobFrom},
        {{-1, "", 4, 0, 0, 0, 7}, "Select Up To Month", Fault::DobTo},
        {{-1, "", 0, 0, 0, 5, 7}, "Select From Month", Fault::DomFrom},
        {{-1, "", 0, 0, 5, 0, 7}, "Select Up To Month", Fault::DomTo},
    };
    // A refused search names the control at fault and returns no rows, so a caller can tell a
    // refusal from a search that found nobody by looking at the refusal text.
    for (const Case& c : cases) {
        const BookFindResult r = book->find(c.f);
        EXPECT_EQ(r.refusal, c.text);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_TRUE(r.rows.empty());
    }
    // A kind without text is no condition.
    EXPECT_EQ(book->find({0, "  ", 0, 0, 0, 0, 7}).rows.size(), 5u);
}

TEST_F(AddressBookTest, FindByTextAndCategory)
{
    auto book = openBook();
    // The text may stand anywhere in the name and case does not matter: "sha" is found at the
    // start of Sharma and inside Usha. Kind 0 searches names, kind 1 in the next check searches
    // addresses.
    EXPECT_EQ(names(book->find({0, "sha", 0, 0, 0, 0, 7}).rows), (Strings{"Sharma Ramesh", "Mehta Usha"}));
    EXPECT_EQ(names(book->find({1, "mall", 0, 0, 0, 0, 7}).rows), (Strings{"Mehta Usha"}));
    // A quote is plain text, the query still runs.
    EXPECT_TRUE(book->find({0, "o'brien", 0, 0, 0, 0, 7}).rows.empty());
    // The conditions add up. The letter "a" occurs in the names of several people, but category 2
    // leaves the one friend.
    EXPECT_EQ(names(book->find({0, "a", 0, 0, 0, 0, 2}).rows), (Strings{"Kapoor Raj"}));
    // Category 5 stands for clients, so Kapoor Raj drops out although his January birthday is in
    // the range.
    EXPECT_EQ(names(book->find({-1, "", 11, 2, 0, 0, 5}).rows), (Strings{"Sharma Ramesh"}));
}

// A contact is identified by name and post-name together. Outer blanks and letter case are
// ignored, so "kapoor raj  " with a post-name of one blank clashes with the stored contact, while
// post-name "B" makes it a different person. The serial passed in is the contact being edited,
// which may keep its own name: serial 10 can be KAPOOR RAJ but not Mehta Usha, who is serial 11.
TEST_F(AddressBookTest, ContactNameRefusals)
{
    auto book = openBook();
    struct Case {
        std::string name, postN;
        std::int32_t sno;
        std::string refusal;
    } cases[] = {
        {"   ", "", 0, "Individual Name can't be Blank"},
        {"*Star", "", 0, "Invalid Character in Individual Name"},
        {"(Ram)", "", 0, "Invalid Character in Individual Name"},
        {"kapoor raj  ", " ", 0, "Duplicate Individual Name & Id"},
        {"Kapoor Raj", "B", 0, ""},
        {"  Kapoor Raj", "A", 0, ""},
        {"Sharma Ramesh", "", 0, ""},  // a client's name is free for a contact
        {"Zzz Last", "", 0, ""},
        {"Mehta Usha", "", 10, "Duplicate Individual Name & Id"},
        {"KAPOOR RAJ", "", 10, ""},  // its own name
    };
    for (const Case& c : cases) EXPECT_EQ(book->nameRefusal(c.name, c.postN, c.sno), c.refusal) << c.name;
    // The removal has not been saved, yet it already frees the name: the check follows the book's
    // current state, not ADDRESS.
    book->remove(11);
    EXPECT_EQ(book->nameRefusal("Mehta Usha", "", 0), "");
}

TEST(AddressBookCategory, RefusalsInOrder)
{
    // The first number is the category the form was showing, -1 for a new contact, and the second
    // is the one chosen. Category 5, the clients, is refused on either side: a contact can neither
    // become a client nor a client a contact. Category 7 serves for listing and is not one a
    // contact can have.
    struct Case {
        int shown, chosen;
        std::string refusal;
    } cases[] = {
        {-1, -1, "Please Select Category"}, {-1, 5, kClientKeptElsewhere}, {5, 2, kClientKeptElsewhere},
        {-1, 7, "Choose one category"},     {2, 3, ""},                    {-1, 6, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(categoryRefusal(c.shown, c.chosen), c.refusal) << c.shown << "/" << c.chosen;
}

TEST_F(AddressBookTest, AddChangeDeleteReachAddressOnlyOnSave)
{
    auto book = openBook();
    BookEntry e;
    e.name = "Nair Anu";
    e.category = 4;
    e.add[0] = "5 Hill St";
    e.dob = dao::Date::fromYmd(1990, 12, 1);
    const std::int32_t sno = book->writeContact(e, true);
    EXPECT_EQ(sno, 40);
    // Writing the same entry as new again makes a second contact with the same name, because
    // writeContact leaves the duplicate check to nameRefusal. Removing 41 before the save means it
    // must not reach ADDRESS.
    EXPECT_EQ(book->writeContact(e, true), 41);  // each contact uses up a client serial
    book->remove(41);
    // This is a copy, so changing the phone affects the book just when writeContact is called. Of
    // the two writes to contact 10, the later one, 999, has to win.
    BookEntry k = *book->entry(10);
    k.phnR = "2345678";
    book->writeContact(k, false);
    k.phnR = "999";
    book->writeContact(k, false);
    book->remove(11);
    EXPECT_TRUE(book->changed());
    // The database still holds the two seeded contacts: the addition, the phone change and the
    // removal are all pending.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS"), 2);
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_PhnR IS NOT NULL AND Indv_PhnR <> ''"), 0);

    book->save();
    EXPECT_FALSE(book->changed());
    dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name, Indv_PhnR, Category, DOB FROM ADDRESS ORDER BY Indv_Sno",
                                               dao::RecordsetType::Snapshot);
    // After the save two rows remain, 10 with its new phone and 40. Contact 11 is gone and 41 was
    // dropped before it was ever stored.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Sno").toLong(), 10);
    EXPECT_EQ(rs.value("Indv_PhnR").toString(), "999");
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Sno").toLong(), 40);
    EXPECT_EQ(rs.value("Indv_Name").toString(), "Nair Anu");
    EXPECT_EQ(rs.value("Category").toLong(), 4);
    EXPECT_EQ(rs.value("DOB").toDate().toDmy(), "01/12/1990");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Clients are never written to the contacts.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1"), 3);
    // New contacts draw on the client serial counter, but no client row is created for the numbers
    // they use up.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno >= 40"), 0);
}

TEST_F(AddressBookTest, ClientsCannotBeChangedOrDeletedThroughTheBook)
{
    auto book = openBook();
    // Removing a client is ignored without an error and leaves the book unchanged, whereas writing
    // one throws. Callers must be ready for both behaviours.
    book->remove(2);
    EXPECT_FALSE(book->changed());
    BookEntry c = *book->entry(2);
    c.name = "Changed";
    EXPECT_THROW(book->writeContact(c, false), dao::Error);
    EXPECT_EQ(book->entry(2)->name, "Sharma Ramesh");
}

TEST_F(AddressBookTest, TwoBooksKeepTheirOwnChanges)
{
    auto first = openBook();
    first->remove(10);
    auto second = openBook();  // opening another book leaves the first's changes
    EXPECT_EQ(names(first->list(2, BookOrder::Name, false)), Strings{});
    EXPECT_EQ(names(second->list(2, BookOrder::Name, false)), (Strings{"Kapoor Raj"}));
    // Each of the two books works on a table of its own, and the different names are what keep
    // their pending changes apart.
    EXPECT_NE(first->tableName(), second->tableName());
    first->save();
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 10"), 0);
}

TEST_F(AddressBookTest, ReloadingDropsUnsavedChanges)
{
    auto book = openBook();
    book->remove(10);
    // Loading again starts from the stored rows, so the removal is forgotten and the changed mark
    // is cleared with it.
    book->load(BookScope::All);
    EXPECT_FALSE(book->changed());
    EXPECT_EQ(names(book->list(2, BookOrder::Name, false)), (Strings{"Kapoor Raj"}));
}

}  // namespace
}  // namespace kd::diary::testing
