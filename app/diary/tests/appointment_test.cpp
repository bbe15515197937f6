// Appointments: the time forms, the clash rule and the fourteen-row pages.

#include "../../masters/tests/agency_fixture.h"

#include <diary/appointment.h>
#include <diary/appt_pager.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kd::diary {
namespace {

// The stored form is the four digits without the colon. 23:59 is the last time taken; 24:00 and
// 12:60 are each one step past a limit. "9:30" and "0930" are refused rather than padded or
// accepted as already stored.
TEST(ApptTime, ShownAndStoredForms)
{
    struct Case {
        const char* shown;
        // An empty optional means the typed time is refused; an empty string typed is refused in
        // the same way.
        std::optional<std::string> stored;
    };
    for (const Case& c : {Case{"00:00", "0000"}, Case{"23:59", "2359"}, Case{"09:30", "0930"}, Case{"24:00", {}},
                          Case{"12:60", {}}, Case{"", {}}, Case{"9:30", {}}, Case{"0930", {}}, Case{"ab:cd", {}}}) {
        EXPECT_EQ(storedApptTime(c.shown), c.stored) << c.shown;
    }
    EXPECT_EQ(shownApptTime("0930"), "09:30");
    EXPECT_EQ(shownApptTime("1415"), "14:15");
}

// The clock scope is a member, so it spans the whole test. Its day, 15/12/2026, is the same one
// entry() writes as the current date; change both together.
class ApptFiles : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 15, 10, 0, 0)};
    // The result is dereferenced unchecked, so pass valid day/month/year text.
    static dao::Date dmy(const char* t) { return *dao::Date::fromDmy(t); }
    // The time goes in as given, so callers pass the stored form, such as "0930", and not "09:30".
    static Appointment entry(int clnt, const char* date, const char* time, const char* pad = "")
    {
        return Appointment{clnt, dmy("15/12/2026"), dmy(date), time, pad};
    }
    // Counts over every date and time of one client, so a moved appointment still counts once and
    // a leftover old row would show as one too many.
    static long rowsOf(int clnt)
    {
        return count(gdbAgent, "SELECT COUNT(*) FROM APPT_DBF WHERE Clnt_Sno = ?", {clnt});
    }
};

// The clash rule looks at client, date and time together. The empty third argument marks a new
// entry, which has no slot of its own to be excused from the check.
TEST_F(ApptFiles, OnlyTheSameClientsSlotClashes)
{
    ASSERT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "0930", "Renewal"), std::nullopt),
              ApptSaveResult::Saved);
    EXPECT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "0930"), std::nullopt), ApptSaveResult::Engaged);
    // Another client at that date and time is allowed.
    EXPECT_EQ(saveAppointment(gdbAgent, entry(3, "16/12/2026", "0930"), std::nullopt), ApptSaveResult::Saved);
    EXPECT_EQ(rowsOf(2), 1);
    EXPECT_EQ(rowsOf(3), 1);
    // The refused save carried an empty pad, so reading "Renewal" back proves that it did not
    // overwrite the stored row.
    const auto a = findAppointment(gdbAgent, {2, dmy("16/12/2026"), "0930"});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->apptPad, "Renewal");
    EXPECT_EQ(a->currDate, dmy("15/12/2026"));
}

// Here the third argument is the key of the row being altered, as it stood before the change.
TEST_F(ApptFiles, AlteringKeepsItsOwnSlotAndCannotMoveOntoAnother)
{
    ASSERT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "0930"), std::nullopt), ApptSaveResult::Saved);
    ASSERT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "1415"), std::nullopt), ApptSaveResult::Saved);
    const ApptKey first{2, dmy("16/12/2026"), "0930"};
    // Unchanged date and time: the appointment itself, no clash.
    EXPECT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "0930", "Bring form"), first), ApptSaveResult::Saved);
    EXPECT_EQ(findAppointment(gdbAgent, first)->apptPad, "Bring form");
    // 1415 is held by the second appointment, so the move is refused and the first stays at 0930
    // for the next step.
    EXPECT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "1415"), first), ApptSaveResult::Engaged);
    // A move replaces the row under its old key: the client still has two rows, the old key finds
    // nothing and the new one does.
    EXPECT_EQ(saveAppointment(gdbAgent, entry(2, "17/12/2026", "1100"), first), ApptSaveResult::Saved);
    EXPECT_EQ(rowsOf(2), 2);
    EXPECT_FALSE(findAppointment(gdbAgent, first));
    EXPECT_TRUE(findAppointment(gdbAgent, {2, dmy("17/12/2026"), "1100"}));
}

// The key given matches no row, yet the save succeeds and leaves exactly one row, at the new time.
TEST_F(ApptFiles, AnAlteredRowDeletedMeanwhileIsAddedAgain)
{
    const ApptKey gone{2, dmy("16/12/2026"), "0930"};
    EXPECT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "1000"), gone), ApptSaveResult::Saved);
    EXPECT_EQ(rowsOf(2), 1);
}

TEST_F(ApptFiles, RefusalsWriteNothing)
{
    struct Case {
        Appointment a;
        ApptSaveResult result;
        std::string text;
    };
    // Starts from a valid entry and blanks the date, so the missing date is the one fault in it.
    Appointment noDate = entry(2, "16/12/2026", "0930");
    noDate.apptDate = dao::Date();
    // Each case has a single fault. 14/12/2026 is one day before the entry's current date, which
    // the message quotes. "2400" has four digits but no such hour. A missing client has its own
    // result but an empty text.
    for (const Case& c : {Case{entry(2, "14/12/2026", "0930"), ApptSaveResult::DateBefore,
                               "Appointment Date is Less than 15/12/2026"},
                          Case{entry(1, "16/12/2026", "0930"), ApptSaveResult::NoClient, ""},
                          Case{entry(0, "16/12/2026", "0930"), ApptSaveResult::NoClient, ""},
                          Case{entry(2, "16/12/2026", "2400"), ApptSaveResult::BadTime, "invalid Appointment Time..."},
                          Case{entry(2, "16/12/2026", ""), ApptSaveResult::BadTime, "invalid Appointment Time..."},
                          Case{noDate, ApptSaveResult::NoDate, "Please enter the Appointment Date."}}) {
        EXPECT_EQ(saveAppointment(gdbAgent, c.a, std::nullopt), c.result) << c.text;
        EXPECT_EQ(apptRefusalText(c.result, c.a), c.text);
    }
    // Counts the whole table, so a row written under any client number would be caught.
    EXPECT_EQ(count(gdbAgent, "SELECT COUNT(*) FROM APPT_DBF"), 0);
}

// The key includes the client: a wrong time deletes nothing and returns false, and client 3 keeps
// its row in the very slot that client 2 loses.
TEST_F(ApptFiles, DeleteFindsTheRowByItsKey)
{
    ASSERT_EQ(saveAppointment(gdbAgent, entry(2, "16/12/2026", "0930"), std::nullopt), ApptSaveResult::Saved);
    ASSERT_EQ(saveAppointment(gdbAgent, entry(3, "16/12/2026", "0930"), std::nullopt), ApptSaveResult::Saved);
    EXPECT_FALSE(deleteAppointment(gdbAgent, {2, dmy("16/12/2026"), "1000"}));
    EXPECT_TRUE(deleteAppointment(gdbAgent, {2, dmy("16/12/2026"), "0930"}));
    EXPECT_EQ(rowsOf(2), 0);
    EXPECT_EQ(rowsOf(3), 1);
}

// Entries are numbered from 1 as a user counts them.
struct ApptPageSeen {
    // The first two count from 1 in the whole list, but the cursor counts from 0 within the page.
    int first, last, cursor;
};
// After reset(14) the pager's top is 0 and its bottom 13, which become 1 and 14; the cursor is
// passed through unchanged.
ApptPageSeen apptPageSeen(const ApptPager& p) { return {p.top() + 1, p.bottom() + 1, p.cursor()}; }
void apptExpectPage(const ApptPager& p, ApptPageSeen want, const char* what)
{
    const ApptPageSeen got = apptPageSeen(p);
    EXPECT_EQ(got.first, want.first) << what;
    EXPECT_EQ(got.last, want.last) << what;
    EXPECT_EQ(got.cursor, want.cursor) << what;
}

// A move that cannot go anywhere returns false and must leave page and cursor as they were.
TEST(ApptPages, FourteenEntriesMakeOnePageAndEveryMoveBeeps)
{
    ApptPager p;
    p.reset(14);
    apptExpectPage(p, {1, 14, 0}, "loaded");
    EXPECT_FALSE(p.nextPage());
    EXPECT_FALSE(p.rowDown());
    EXPECT_FALSE(p.lastPage());
    EXPECT_FALSE(p.firstPage());
    EXPECT_FALSE(p.prevPage());
    EXPECT_FALSE(p.rowUp());
    apptExpectPage(p, {1, 14, 0}, "after the beeps");
}

TEST(ApptPages, FifteenEntries)
{
    ApptPager p;
    p.reset(15);
    // With fifteen entries the page slides by one, to 2 to 15, and the cursor drops to the last of
    // its fourteen rows. A second step has nothing below it.
    EXPECT_TRUE(p.rowDown());
    apptExpectPage(p, {2, 15, 13}, "one row down");
    EXPECT_FALSE(p.rowDown());
    // Loading again returns to the first page, so lastPage() is tried from there and not from
    // where rowDown() ended.
    p.reset(15);
    EXPECT_TRUE(p.lastPage());
    apptExpectPage(p, {2, 15, 13}, "last page");
}

TEST(ApptPages, TwentyEntries)
{
    ApptPager p;
    p.reset(20);
    EXPECT_TRUE(p.nextPage());
    // Entries 15 to 20 are six, so the page is short and the cursor stands on its last row, 5.
    apptExpectPage(p, {15, 20, 5}, "next page");
    EXPECT_TRUE(p.rowUp());
    // The page grows to seven rows, 14 to 20, instead of sliding, and the cursor goes to the top.
    apptExpectPage(p, {14, 20, 0}, "one row up keeps the bottom");
    EXPECT_TRUE(p.prevPage());
    // Fourteen rows back from entry 14 would start before the list, so the page is filled from
    // entry 1 down to 14.
    apptExpectPage(p, {1, 14, 0}, "previous page topped up");
    EXPECT_TRUE(p.lastPage());
    // The last page is a full one: 20 - 14 + 1 = 7, not the short page from 15 that nextPage()
    // gave.
    apptExpectPage(p, {7, 20, 13}, "last page");
    EXPECT_TRUE(p.firstPage());
    apptExpectPage(p, {1, 14, 0}, "first page");
}

// With no entries the top and the current index are both -1, so a caller must check before using
// either as an index.
TEST(ApptPages, AnEmptyListHasNoPage)
{
    ApptPager p;
    p.reset(0);
    EXPECT_EQ(p.top(), -1);
    EXPECT_EQ(p.current(), -1);
    EXPECT_FALSE(p.nextPage());
    EXPECT_FALSE(p.rowUp());
}

}  // namespace
}  // namespace kd::diary
