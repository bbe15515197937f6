/*
 * Gives the tests a scratch database loaded with rates, entries that can be saved as they stand,
 * and snapshots that prove a step changed nothing. SetUp runs the base fixture first, then
 * upgrades the file, loads the rates and routes user messages into a vector the tests read. A test
 * takes nsc() or kvp(), alters the fields its case is about and stores the entry through saved(),
 * whose returned number keys the later look-ups. The database handle, the agency number and the
 * message provider are shared globals, so the order of set-up and clean-up matters.
 */
#pragma once
// Scratch scheme and rates files (the SB fixture's) holding the shipped
// NSC and KVP rate tables, the agency 3 opened, and a purchase that passes
// every check to start cases from.

#include <testsupport/dao_print.h>
#include "service_doubles.h"
#include "../../sb/tests/sb_fixture.h"

#include <nsckvp/purchase.h>
#include <nsckvp/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {

class NkFiles : public kd::schemes::testing::SchemeFiles {
protected:
    std::vector<std::string> messages_;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the steps below would run against files that were not prepared.
        if (HasFatalFailure()) return;
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        for (const char* t : {"NSCInterestRates", "NSCInterestRates_10", "KVPInterestRates"}) addShippedRates(t);
        kd::gnAgntSno = 3;
        // The lambda holds this fixture's address, so the provider must not outlive the fixture;
        // TearDown clears it before the base clean-up runs.
        kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([this](const std::string&, const std::string& text) { messages_.push_back(text); }));
    }
    void TearDown() override
    {
        kd::data::userMessages().clear();
        SchemeFiles::TearDown();
    }

public:
    static void addShippedRates(const std::string& table)
    {
        addShippedRatesFrom(KD_NSCKVP_SHIPPED_RATES, {table.c_str()});
    }
    static void addCashLimit(std::int32_t scheme, std::int16_t type, const std::string& limit)
    {
        kd::gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (?, ?, ?)",
                           dao::opt::FailOnError, {scheme, type, rs(limit)});
    }

    // An NSC of 10,000 in cash, five years, bought on 15.6.2020 in two certificates.
    static PurchaseEntry nsc()
    {
        PurchaseEntry e;
        e.certName = CertName::NSC;
        e.certType = CertType::Single;
        e.cashLimitType = CertType::Single;
        e.term = 5;
        e.date = dmy("15/06/2020");
        e.indvSno = 11;
        e.brncSno = 4;
        e.depositBy = DepositMode::Cash;
        e.amount = rs("10000");
        e.regNo = "R100";
        e.narration = "first";
        // The second certificate is blank on purpose: it shows how a missing number, book and
        // receipt are stored. The two amounts add up to the 10,000 above.
        e.certificates = {{"ab123456789xyz", "bk1", "rc1", rs("5000")}, {"", "  ", "", rs("5000")}};
        return e;
    }
    // A KVP of 10,000 bought on the relaunch day, in certificates of its own.
    static PurchaseEntry kvp()
    {
        PurchaseEntry e = nsc();
        e.certName = CertName::KVP;
        e.term = -1;
        e.date = dmy("18/11/2014");
        e.regNo = "K100";
        // Only the first certificate needs a new number; the second stays blank, so an nsc() and a
        // kvp() can be stored side by side.
        e.certificates[0].number = "KV100000001";
        return e;
    }
    static NomineeEntry nominee(const std::string& name)
    {
        NomineeEntry n;
        n.name = name;
        n.relation = 4;
        n.dob = dmy("01/02/1990");
        n.add1 = "Main Road";
        n.from = dmy("15/06/2020");
        return n;
    }

    // Every row of the purchase tables, to show a step wrote nothing.
    static std::vector<std::string> allRows()
    {
        std::vector<std::string> out;
        // The fixed sort order lets two snapshots be compared as plain vectors, whatever order the
        // rows were written in.
        for (const auto& [table, order] : std::vector<std::pair<std::string, std::string>>{
                 {"NscKvpTransaction", "Trans_Sno"},
                 {"NscKvpBookIssue", "NK_Sno"},
                 {"NscKvpAccount", "Trans_Sno"},
                 {"NscKvpNomination", "Trans_Sno, NK_SNO"},
                 {"KVPConvertAB", "Trans_Sno"},
                 {"NscKvpTransferBranch", "Trans_Sno"}}) {
            out.push_back("-- " + table);
            for (std::string& r : rowsOf(table, order)) out.push_back(std::move(r));
        }
        return out;
    }
    static long rowsOfPurchase(const std::string& table, std::int32_t transSno)
    {
        return countOf("SELECT COUNT(*) AS N FROM " + table + " WHERE Trans_Sno = ?", {transSno});
    }

    static std::int32_t saved(const PurchaseEntry& e)
    {
        const SaveResult r = savePurchase(kd::gdbPos, e);
        // Not a fatal check: after a refusal the test goes on with whatever number the result
        // holds.
        EXPECT_TRUE(r.saved) << r.refusal;
        return r.transSno;
    }
};

}  // namespace kd::schemes::nsckvp::testing
