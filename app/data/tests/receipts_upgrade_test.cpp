// Files made before the receipts had an agency and unique keys: as they open,
// a deposit's receipts become one, repeated numbers are renumbered and each
// receipt gets the agency it can be known to be of.

#include "schema_fixture.h"

#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>

#include <dao/error.h>

namespace kd::data::testing {
namespace {

// Builds the two receipt tables in their older shape and fills them with plain SQL, then reads
// them back as text rows, so that a test can compare a whole table before and after
// DBCreate::UpgradeSchemeFile in one expectation.
class ReceiptsUpgradeTest : public SchemaTest {
protected:
    // The receipt tables as older files have them: no agency, no unique key.
    void makeOldReceiptTables() {
        // All scheme tables are made in their current form first; only the two receipt tables are
        // then swapped, so the upgrade still finds the account tables it needs.
        ASSERT_EQ(createSchemeFileTables(db), 0);
        for (const TableDesc* d : {&tables::Comm_Recv(), &tables::Incv_Recv()}) {
            // The old description is filtered from the current one, so a column added there later
            // also appears here unless it is excluded by name.
            TableDesc old{d->name, {}, {}, d->logLabel};
            for (const dao::FieldDesc& f : d->fields)
                if (f.name != "Agnt_Sno") old.fields.push_back(f);
            for (dao::IndexDesc i : d->indexes) {
                // This index goes together with the agency column left out above; the other
                // indexes stay, but accept duplicates.
                if (i.name == "O_AGNT_SCHM_YR_QTR") continue;
                // The loop variable is a copy, so the shared description keeps its unique flag.
                // With the flag left on, the duplicate rows inserted by the first test would be
                // refused.
                i.unique = false;
                old.indexes.push_back(i);
            }
            // The current table has to go before the old one can be built under the same name.
            db.deleteTableDef(d->name);
            ASSERT_TRUE(buildTable(db, old)) << d->name;
        }
    }
    // Adds an account of one scheme with its agency, which is where a receipt's agency can be
    // looked up. Table and column names are joined into the text because placeholders stand only
    // for values.
    void account(const char* table, const char* id, int n, int agency) {
        db.execute(std::string("INSERT INTO ") + table + " (" + id + ", Agnt_Sno) VALUES (?, ?)", dao::opt::FailOnError,
                   {n, agency});
    }
    void comm(int id, int scheme, int schm, int tran, const char* received, int amount, bool extra = false) {
        db.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   dao::opt::FailOnError, {id, scheme, schm, tran, *dao::Date::fromDmy(received), amount, extra});
    }
    // Names no agency, so the same call works on the old table, which has no such column, and on
    // the upgraded one.
    void incv(int id, int scheme, int quarter, int year, const char* received, int amount) {
        db.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, Quarter, [Year], Recv_Date, Recv_Amt) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   dao::opt::FailOnError, {id, scheme, quarter, year, *dao::Date::fromDmy(received), amount});
    }
    // "id scheme/schm/tran received amount agency", in number order.
    std::vector<std::string> commRows() {
        // Ordering by number makes the expected lists comparable position by position.
        std::vector<std::string> out;
        dao::Recordset rs = db.openRecordset("SELECT * FROM Comm_Recv ORDER BY Comm_Idno", dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Comm_Idno").toString() + " " + rs.value("Scheme").toString() + "/" +
                          rs.value("Schm_Idno").toString() + "/" + rs.value("Tran_Idno").toString() + " " +
                          rs.value("Recv_Date").toDate().toDmy() + " " + rs.value("Recv_Amt").toCurrency().toString() +
                          " agency " + rs.value("Agnt_Sno").toString());
        rs.close();
        return out;
    }
    std::vector<std::string> incvRows() {
        std::vector<std::string> out;
        dao::Recordset rs = db.openRecordset("SELECT * FROM Incv_Recv ORDER BY Incv_Idno", dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Incv_Idno").toString() + " " + rs.value("Scheme").toString() + " Q" +
                          rs.value("Quarter").toString() + "/" + rs.value("Year").toString() + " " +
                          rs.value("Recv_Date").toDate().toDmy() + " " + rs.value("Recv_Amt").toCurrency().toString() +
                          " agency " + rs.value("Agnt_Sno").toString());
        rs.close();
        return out;
    }
};

TEST_F(ReceiptsUpgradeTest, ReceiptsOfOneKeyMergeAndTakeTheirAgency) {
    struct Case {
        bool secondAgency;  // the file holds accounts of two agencies
        std::vector<std::string> comm, incv;
    };
    // Receipts 1 and 2 share the key 5/20/200, so they become one under the lower number, with the
    // amounts added (4 + 1 = 5) and the later date. The incentive rows of scheme 5 do the same:
    // 100 + 20 = 120, dated 15/10/2025. The second number 3 becomes 7, one past the highest in the
    // table (6), although 5 is free.
    const Case cases[] = {
        {false,
         {"1 5/20/200 03/07/2025 5 agency 7", "3 6/10/100 02/06/2025 5 agency 7", "4 0/90000000/90000000 02/04/2025 100 agency 7",
          "6 2/90000001/90000001 09/04/2025 30 agency 7", "7 7/30/30 04/06/2025 50 agency 7"},
         {"1 5 Q2/2025 15/10/2025 120 agency 7", "3 6 Q2/2025 01/10/2025 10 agency 7"}},
        {true,
         {"1 5/20/200 03/07/2025 5 agency 7", "3 6/10/100 02/06/2025 5 agency 7", "4 0/90000000/90000000 02/04/2025 100 agency 0",
          "6 2/90000001/90000001 09/04/2025 30 agency 0", "7 7/30/30 04/06/2025 50 agency 7"},
         {"1 5 Q2/2025 15/10/2025 120 agency 0", "3 6 Q2/2025 01/10/2025 10 agency 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondAgency ? "two agencies" : "one agency");
        // The file of the case before is closed before db is pointed at the next one; each case
        // has its own file, so no rows carry over.
        if (db && db.isOpen()) db.close();
        db = openNew(c.secondAgency ? "Two.QDW" : "One.QDW");
        makeOldReceiptTables();
        account("RD_Main", "RD_IdNo", 20, 7);
        account("PPF_Main", "PPF_Idno", 10, 7);
        account("FD_Main", "FD_IdNo", 30, 7);
        // No receipt refers to this account. Its agency 8 alone makes the file one of two
        // agencies, so receipts without an account, 4 and 6, and the incentive rows can no longer
        // be attributed and get 0.
        if (c.secondAgency) account("MIS_Main", "MIS_IdNo", 40, 8);
        comm(1, 5, 20, 200, "03/06/2025", 4);  // two receipts of one RD deposit
        comm(2, 5, 20, 200, "03/07/2025", 1);
        comm(3, 6, 10, 100, "02/06/2025", 5);
        comm(3, 7, 30, 30, "04/06/2025", 50);  // a number drawn twice: the later row takes 7
        comm(4, 0, 90000000, 90000000, "02/04/2025", 100, true);
        comm(6, 2, 90000000, 90000000, "09/04/2025", 30, true);  // a pseudo number drawn twice
        incv(1, 5, 2, 2025, "01/10/2025", 100);
        incv(2, 5, 2, 2025, "15/10/2025", 20);
        incv(3, 6, 2, 2025, "01/10/2025", 10);

        DBCreate::UpgradeSchemeFile(db);
        EXPECT_EQ(commRows(), c.comm);
        EXPECT_EQ(incvRows(), c.incv);
        // An empty list means that the upgraded table has no difference from the current
        // description.
        EXPECT_EQ(compareWithDescription(db, tables::Comm_Recv()), std::vector<std::string>{});
        EXPECT_EQ(compareWithDescription(db, tables::Incv_Recv()), std::vector<std::string>{});
        EXPECT_TRUE(db.tableDef("Comm_Recv").index("O_COMM_ID").unique());
        EXPECT_TRUE(db.tableDef("Comm_Recv").index("O_COMM_SCHM_SCHMID_TRANID").unique());
        EXPECT_TRUE(db.tableDef("Incv_Recv").index("O_AGNT_SCHM_YR_QTR").unique());
    }
}

// The keys hold afterwards, and a current file is left as it is.
TEST_F(ReceiptsUpgradeTest, AnUpgradedFileRefusesASecondReceiptAndIsNotChangedAgain) {
    makeOldReceiptTables();
    comm(1, 5, 20, 200, "03/06/2025", 4);
    DBCreate::UpgradeSchemeFile(db);
    db.close();
    // Read with the file closed, as after the second upgrade below; an unchanged value shows that
    // the second run left the schema alone.
    const std::uint32_t cookie = schemaCookie(path("Test.QDW"));
    db = dao::Engine::instance().defaultWorkspace().openDatabase(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    db.close();
    EXPECT_EQ(schemaCookie(path("Test.QDW")), cookie);
    db = dao::Engine::instance().defaultWorkspace().openDatabase(path("Test.QDW"));

    // Each refused row breaks one key only: this one has a new number but the stored deposit, the
    // next has the stored number but another deposit.
    EXPECT_THROW(comm(2, 5, 20, 200, "03/07/2025", 1), dao::Error);      // the same deposit
    EXPECT_THROW(comm(1, 6, 10, 100, "03/07/2025", 1), dao::Error);      // the same number
    incv(1, 5, 2, 2025, "01/10/2025", 100);
    EXPECT_THROW(incv(2, 5, 2, 2025, "01/10/2025", 100), dao::Error);  // the same agency and quarter
    // The same scheme, quarter and year under agency 9 is accepted, so the agency is part of the
    // key. The call does not ask for errors, so the row count of 2 below is what proves the
    // insert.
    db.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, Quarter, [Year], Agnt_Sno) VALUES (3, 5, 2, 2025, 9)");
    EXPECT_EQ(rowCount("Comm_Recv"), 1);
    EXPECT_EQ(rowCount("Incv_Recv"), 2);
}

}  // namespace
}  // namespace kd::data::testing
