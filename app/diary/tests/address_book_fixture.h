/*
 * Gives address book tests a known starting point: a fixed day, an ADDRESS table, a serial counter
 * set to 40, and a few people inserted by plain SQL rather than through the book. A test opens a
 * book over that data with openBook, reads what the book shows through names, and asks the agency
 * database itself through countWhere. Comparing the two tells pending changes from saved ones. The
 * rows must be in place before openBook, because it loads the book at once.
 */
#pragma once
// An agency with a few clients and contacts for the address book tests:
// clients 2 (Sharma Ramesh, born 14/11/1970), 3 (Verma Anil, born
// 02/03/1980) and 4 (Gupta Sita, no dates; she holds a PPF account); contacts
// 10 (Kapoor Raj, friend, born 05/01/1975, married 20/02/2000) and
// 11 (Mehta Usha, relative, born 30/06/1982, address "12 Mall Road").

#include <diary/address_book.h>

#include <agency_fixture.h>

#include <kd/data/lanctrl.h>

#include <dao/clock.h>

namespace kd::diary::testing {

class AddressBookTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the databases used below belong to it; if it failed
        // fatally, nothing more is attempted.
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        dao::setClock(dao::Date::fromYmd(2024, 8, 14));
        if (!gdbAgent.hasTable("ADDRESS")) data::modLic2Cret::CreateTblAddressBook(gdbAgent, "ADDRESS", false);
        data::modDWLanCtrl::InitGroupLanRows(1, gdbCommon);
        // InitGroupLanRows has to run first, since this UPDATE needs a counter row to change. The
        // first contact added by a test then gets 40, clear of the seeded serials 2 to 11.
        gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 40 WHERE Tabl_Code = 6", dao::opt::FailOnError);
        client(2, "Sharma Ramesh", dao::Date::fromYmd(1970, 11, 14));
        client(3, "Verma Anil", dao::Date::fromYmd(1980, 3, 2));
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name) VALUES (4, 'Gupta Sita')", dao::opt::FailOnError);
        contact(10, "Kapoor Raj", 2, dao::Date::fromYmd(1975, 1, 5), dao::Date::fromYmd(2000, 2, 20), "");
        contact(11, "Mehta Usha", 3, dao::Date::fromYmd(1982, 6, 30), dao::Date(), "12 Mall Road");
    }
    void TearDown() override
    {
        dao::setClock(dao::Date());
        AgencyTest::TearDown();
    }
    static void client(int sno, const std::string& name, dao::Date dob)
    {
        // The date goes into Indv_DobAc, the column the book takes a client's birthday from.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_DobAc) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, dao::Variant(dob)});
    }
    static void contact(int sno, const std::string& name, int cat, dao::Date dob, dao::Date dom, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO ADDRESS (Indv_Sno, Indv_Name, Indv_PostN, Category, DOB, DOM, Indv_Add1)"
                         " VALUES (?, ?, '', ?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, cat, dao::Variant(dob), dao::Variant(dom), add1});
    }
    static std::vector<std::string> names(const std::vector<BookEntry>& rows)
    {
        std::vector<std::string> n;
        for (const BookEntry& e : rows) n.push_back(e.name);
        return n;
    }
    static long countWhere(const std::string& sql)
    {
        // Reads the first field of the first row, so the statement must return a row, as a
        // Count(*) does.
        dao::Recordset rs = gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot);
        return rs.field(0).value().toLong();
    }
    std::unique_ptr<AddressBook> openBook(BookScope scope = BookScope::All)
    {
        auto b = std::make_unique<AddressBook>(gdbAgent, gdbPos, gdbCommon);
        b->load(scope);
        return b;
    }
};

}  // namespace kd::diary::testing
