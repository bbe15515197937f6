/*
 * Seeds SELF relationships and their dues as rows of account type 10, opens the entry window on
 * them, and reads the results back as lines of text. A test adds a relation and its dues with the
 * same relationship, row and account numbers, since these are what tie SISMaster and SISTran
 * together here. After working the window it compares the due marks, the allocations and the
 * transactions with whole expected lists. The stored rows are read in a fixed order, so those
 * lists can be written out in advance.
 */
#pragma once
// The SELF transaction window on the SELF views' agency: SELF relationship
// rows with their account number and direction, and dues standing on that
// account, written straight into the scheme file.

#include "self_views_fixture.h"

#include <sis/relation_dues_grid.h>
#include <sis/self_entry_form.h>

#include <string>
#include <vector>

namespace kd::schemes::sis::testing {

class SelfEntryTest : public SelfViewTest {
protected:
    // The name has to match the one openSelfEntry opens.
    bool closesWindow(const QString& name) const override { return name == "frmSELFAcntEntry"; }

    // The one defined day serves as both the definition date and the start of effect, and each
    // relation runs to 31/12/2025.
    static void addSelfEntryRelation(std::int32_t sisNo, std::int32_t rowNo, std::int32_t client, const char* acntNo,
                                     const char* defined, const char* direction)
    {
        gdbPos.execute("INSERT INTO SISMaster (SNo, SISNo, SISIdNo, Account_Type, IndividualSNo, SISDefnDt, "
                       "SISEffFromDt, SISEffUptoDt, Account_IdNo, SISCrDr, Agnt_Sno) "
                       "VALUES (?, ?, ?, 10, ?, ?, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError,
                       {sisNo * 10 + rowNo, sisNo, rowNo, client, selfDay(defined), selfDay(defined),
                        selfDay("31/12/2025"), std::string(acntNo), std::string(direction)});
    }
    // A due starts out confirmed and not deposited, so a "=yes" read back later comes from what
    // the test did.
    static void addSelfEntryDue(std::int32_t sisNo, std::int32_t rowNo, const char* acntNo, const char* due,
                                const char* amount)
    {
        gdbPos.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, Amount, "
                       "Confirmation, IsDeposited, Agnt_Sno) VALUES (?, ?, 10, ?, ?, ?, 'CONFIRMED', 0, 1)",
                       dao::opt::FailOnError,
                       {sisNo, rowNo, std::string(acntNo), selfDay(due), selfMoney(amount)});
    }
    // "due=yes|no" of the SELF dues by date.
    static std::vector<std::string> selfEntryMarks()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT DueDate, IsDeposited FROM SISTran WHERE Account_Type = 10 ORDER BY DueDate, SISNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("DueDate").toDate().toDmy() + (rs.value("IsDeposited").toBool() ? "=yes" : "=no"));
        rs.close();
        return out;
    }
    // "tran:client CRDR due=amount on date" of the SELF allocations.
    static std::vector<std::string> selfEntryAllocations()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT Tran_IdNo, Schm_IdNo, SIS_CRDR, Due_Date, Tran_Amount, Tran_Date FROM SISTRAN_CHILD "
            "WHERE Scheme = 10 ORDER BY Tran_IdNo, Due_Date",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(std::to_string(rs.value("Tran_IdNo").toLong()) + ":" +
                          std::to_string(rs.value("Schm_IdNo").toLong()) + " " + rs.value("SIS_CRDR").toString() +
                          " " + rs.value("Due_Date").toDate().toDmy() + "=" +
                          rs.value("Tran_Amount").toCurrency().toString() + " on " +
                          rs.value("Tran_Date").toDate().toDmy());
        rs.close();
        return out;
    }
    // "id client sis type amount date mode no bank bankSno" of SELFTRAN.
    static std::vector<std::string> selfEntryTrans()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset("SELECT * FROM SELFTRAN ORDER BY Tran_IdNo",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        // A null field reads "-" and an empty text reads as nothing, so "[-]" and "[]" tell the
        // two apart. The recordset is captured by reference, so each call reads the row the loop
        // stands on.
        const auto txt = [&](const char* f) { return rs.value(f).isNull() ? std::string("-") : rs.value(f).toString(); };
        for (; !rs.eof(); rs.moveNext())
            out.push_back(txt("Tran_IdNo") + " " + txt("Indv_Sno") + " " + txt("SIS_No") + " " + txt("Tran_Type") +
                          " " + rs.value("Tran_Amount").toCurrency().toString() + " " +
                          rs.value("Tran_Date").toDate().toDmy() + " " + txt("Depo_By") + " [" + txt("Chk_No") +
                          "] [" + txt("Chk_Bank") + "] " + txt("Brnc_Sno"));
        rs.close();
        return out;
    }
    // The dues grid as "due amount paid balance share".
    static std::vector<std::string> selfEntryGrid(frmSELFAcntEntry* f)
    {
        std::vector<std::string> out;
        for (const SISDueLine& l : f->dues()->lines())
            out.push_back(l.dueDate.toDmy() + " " + l.amount.toString() + " " + l.executed.toString() + " " +
                          l.balance().toString() + " " + l.share.toString());
        return out;
    }
    // The result is null when the window did not open, so a test has to check it before use.
    frmSELFAcntEntry* openSelfEntry()
    {
        auto* f = openByName<frmSELFAcntEntry>("frmSELFAcntEntry");
        // Events still pending from the opening are handled before the test touches the window.
        if (f) QApplication::processEvents();
        return f;
    }
};

}  // namespace kd::schemes::sis::testing
