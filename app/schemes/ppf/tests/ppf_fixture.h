/*
 * Fills the scratch databases with PPF data for tests and reads stored rows back. The add helpers
 * write single rows by SQL with just the columns they name, while the seed helpers go through the
 * record classes inside a transaction, as those classes fill further fields. The stored helpers
 * fetch a record again by its key. They all work on the shared gdbPos and gdbRates, so the base
 * class SetUp must have run first.
 */
#pragma once
// Scratch scheme and rates files (the SB fixture's) with PPF rows.

#include <testsupport/dao_print.h>
#include "../../sb/tests/sb_fixture.h"

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>

#include <dao/dao.h>

#include <ostream>
#include <string>

namespace kd::schemes::ppf::testing {

class PPFFiles : public kd::schemes::testing::SchemeFiles {
public:
    static void addRate(const std::string& from, double rate, double loanPercent)
    {
        // The term of 15 years is fixed in the row; the date, the interest rate and the loan
        // percentage vary.
        kd::gdbRates.execute("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest) "
                             "VALUES (?, ?, 15, ?)",
                             dao::opt::FailOnError, {dmy(from), rate, loanPercent});
    }
#ifdef KD_PPF_SHIPPED_RATES
    // The shipped PPFIntCommRates rows, read as the rates build reads them.
    static void addShippedRates()
    {
        data::rates::addRatesSourceRows(kd::gdbRates, data::rates::readRatesSource(KD_PPF_SHIPPED_RATES));
    }
#endif
    static void addAccount(std::int32_t id, const std::string& pass)
    {
        // An empty text stores a null pass date. Both branches are wrapped in Variant because the
        // conditional operator needs a common type.
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Pass_Date) VALUES (?, ?)", dao::opt::FailOnError,
                           {id, pass.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(pass))});
    }
    static void addYear(std::int32_t id, const std::string& begin, const std::string& end, const std::string& open)
    {
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, dmy(begin), dmy(end), rs(open)});
    }
    static void addTran(std::int32_t id, const std::string& date, std::int16_t type, const std::string& amount,
                        bool dishonoured = false)
    {
        // Shared by all tests in the process and not reset between them, so a transaction number
        // depends on what ran before and should not be written into an expectation.
        static std::int32_t next = 1;
        kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {next++, id, dmy(date), type, rs(amount), dishonoured});
    }

    // An account passed (and opened) on `pass`, written as a record; its new PPF_Idno.
    static std::int32_t seedAccount(const std::string& pass, const std::string& mat = "", int extensions = 0,
                                    const std::string& extType = "", int status = 1)
    {
        PPFAccount a;
        a.passDate = dmy(pass);
        // Opening and passing fall on the same day; a test that needs them apart must set up its
        // account in another way.
        a.openDate = a.passDate;
        if (!mat.empty()) a.matDate = dmy(mat);
        a.noofExtn = extensions;
        a.extType = extType;
        a.acntStatus = status;
        // The record is captured by reference so that the number it gets on insertion is there to
        // be returned.
        dao::inTransaction(kd::gdbPos.workspace(), [&] { PPFAccount::record().insert(kd::gdbPos, a); });
        return a.ppfId;
    }
    static void seedYear(std::int32_t id, const std::string& begin, const std::string& open,
                         const std::string& depo = "0", const std::string& close = "0")
    {
        PPFYear y;
        y.ppfId = id;
        y.finYearB = dmy(begin);
        // The end is derived from the beginning, so a caller cannot seed a year whose two dates
        // disagree, unlike addYear, which takes both.
        y.finYearE = FinYearEnd(y.finYearB);
        y.openBal = rs(open);
        y.depoAmt = rs(depo);
        y.closeBal = rs(close);
        dao::inTransaction(kd::gdbPos.workspace(), [&] { PPFYear::record().insert(kd::gdbPos, y); });
    }
    // Builds a posting in memory only; nothing is stored until the test hands it to the code it is
    // testing.
    static PPFTranRecord posting(std::int32_t id, std::int16_t type, const std::string& date, const std::string& amount)
    {
        PPFTranRecord r;
        r.type = type;
        r.ppfId = id;
        r.date = dmy(date);
        r.amount = rs(amount);
        return r;
    }

    // The rows as stored; a missing one fails the test.
    static PPFAccount storedAccount(std::int32_t id)
    {
        PPFAccount a;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. With a missing row the test is marked failed but goes on with the record as it
        // stands.
        EXPECT_TRUE(PPFAccount::find(kd::gdbPos, id, a)) << id;
        return a;
    }
    static PPFTransaction storedTran(std::int32_t tranId)
    {
        PPFTransaction t;
        EXPECT_TRUE(PPFTransaction::find(kd::gdbPos, tranId, t)) << tranId;
        return t;
    }
    static PPFYear storedYear(std::int32_t id, const std::string& begin)
    {
        PPFYear y;
        EXPECT_TRUE(PPFYear::find(kd::gdbPos, id, dmy(begin), y)) << begin;
        return y;
    }
};

// The files with 8 per cent a year from 01/03/2003, loans at 1 per cent.
class PPFFilesAt8 : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so without this check the
        // rate would be written to files that may not be open.
        if (HasFatalFailure()) return;
        addRate("01/03/2003", 8.0, 1);
    }
};

}  // namespace kd::schemes::ppf::testing
