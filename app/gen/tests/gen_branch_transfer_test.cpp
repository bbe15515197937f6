// Every scheme's branch transfer on a generated agency: a running account
// moved tomorrow is refused by the check the window makes at Ok and by the
// posting itself, which writes nothing; moved today it goes.

#include "gen_fixture.h"

#include <mis/branch_transfer.h>
#include <ppf/transfer.h>
#include <rd/transfer_form.h>
#include <schemes/sb_transfer.h>
#include <scss/branch_transfer.h>
#include <td/branch_transfer.h>

#include <kd/data/account_transfer.h>
#include <kd/data/db_helpers.h>

#include <dao/clock.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

using Refusal = std::function<std::string(std::int32_t id, std::int32_t branch, dao::Date day)>;
using Posting = std::function<void(std::int32_t id, std::int32_t branch, dao::Date day)>;

// One scheme as the test drives it. The refusal only answers, with an empty text when the move is
// allowed, while the post writes the move and throws when it is refused. The test picks an account
// through the refusal, then runs both calls on it and reads the tables back through the
// description.
struct TransferCase {
    const char* scheme;
    int code;  // Branch_Tran.Scheme
    // Also names the columns the test's own queries are built from, so it must describe the same
    // table the two calls work on.
    data::TransferDesc where;  // the account's table and columns
    Refusal refusal;
    Posting post;
};

// What a scheme's transfer window hands its account to: the scheme's own
// calls where it has them, else the shared transfer over its description.
TransferCase sharedCase(const char* scheme, int code, const data::TransferDesc& d)
{
    // The case keeps its own copy of the description, but the two lambdas refer to the caller's,
    // which therefore has to outlive the case.
    return {scheme, code, d,
            [&d](std::int32_t id, std::int32_t b, dao::Date day) { return data::TransferRefusal(gdbPos, d, id, b, day); },
            [&d](std::int32_t id, std::int32_t b, dao::Date day) { data::TransferAccount(gdbPos, d, id, b, day); }};
}

std::vector<TransferCase> transferCases()
{
    // RD's two calls take no description, so this one serves only the test's queries; the columns
    // not set here keep the defaults of TransferDesc.
    data::TransferDesc rd;
    rd.table = "RD_Main";
    rd.idColumn = "RD_IdNo";
    return {
        {"RD", 5, rd,
         [](std::int32_t id, std::int32_t b, dao::Date day) { return schemes::rd::RDTransferRefusal(gdbPos, id, b, day); },
         [](std::int32_t id, std::int32_t b, dao::Date day) { schemes::rd::TransferRDAccount(gdbPos, id, b, day); }},
        {"TD", 7, schemes::td::TDTransfer(),
         [](std::int32_t id, std::int32_t b, dao::Date day) { return schemes::td::TDTransferRefusal(gdbPos, id, b, day); },
         [](std::int32_t id, std::int32_t b, dao::Date day) { schemes::td::TransferTDAccount(gdbPos, id, b, day); }},
        {"PPF", 6, schemes::ppf::PPFTransfer(),
         [](std::int32_t id, std::int32_t b, dao::Date day) {
             return schemes::ppf::PPFTransferRefusal(gdbPos, id, b, day);
         },
         [](std::int32_t id, std::int32_t b, dao::Date day) { schemes::ppf::TransferPPFAccount(gdbPos, id, b, day); }},
        sharedCase("MIS", 8, schemes::mis::MISTransfer()),
        sharedCase("SCSS", 11, schemes::scss::SCSSTransfer()),
        sharedCase("SB", 1, schemes::sb::SBTransfer()),
    };
}

// The account chosen for a scheme and the branch it is in before the move, which Branch_Tran must
// later show as Old_Brch.
struct Running {
    std::int32_t id = 0;
    std::int32_t branch = 0;
};

// The first account of the case's table not moved yet that the transfer
// takes today and whose last day (if any) is after tomorrow, so tomorrow is
// refused for being ahead alone.
std::optional<Running> runningAccount(const TransferCase& c, dao::Date today)
{
    const data::TransferDesc& w = c.where;
    // A scheme without a last day selects a literal NULL instead, so the status stays the fourth
    // column, field(3), in every scheme.
    const std::string until = w.untilColumn.empty() ? std::string("NULL") : w.untilColumn;
    std::vector<Running> candidates;
    dao::Recordset rs = gdbPos.openRecordset("SELECT " + w.idColumn + ", " + w.branchColumn + ", " + until + ", " +
                                                 w.statusColumn + " FROM " + w.table + " ORDER BY " + w.idColumn,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Date last = data::dateOf(rs.field(2).value());
        // Status 2 marks an account already moved. With today 15/12/2026 a last day of 16/12/2026
        // is passed over and 17/12/2026 is kept; a zero date means there is no last day to
        // compare.
        if (data::longOf(rs.field(3).value()) == 2 || (!last.isZero() && last <= today.addDays(1))) continue;
        candidates.push_back({data::longOf(rs.field(0).value()), data::longOf(rs.field(1).value())});
    }
    rs.close();
    // The refusal is asked only after the recordset is closed, and in id order, so the same data
    // gives the same account each time.
    for (const Running& a : candidates) {
        // Any branch but the present one will do: an account in branch 1 goes to 2, one in any
        // other branch goes to 1. The test works out its target the same way, so the move it posts
        // is the one tried here.
        const std::int32_t other = a.branch == 1 ? 2 : 1;
        if (c.refusal(a.id, other, today).empty()) return a;
    }
    return std::nullopt;
}

class GenBranchTransfer : public GenTest {};

// All schemes run on one generated agency, one after the other. For each, the refused move comes
// first and the accepted one second, since after the accepted move the account has status 2 and
// its rows no longer match the earlier copy.
TEST_F(GenBranchTransfer, EverySchemeRefusesAMoveDatedTomorrowAndTakesOneDatedToday)
{
    // The generated agency's own today (15/12/2026).
    const dao::ClockScope clock{dao::Date::fromYmdHms(2026, 12, 15, 10, 0, 0)};
    const dao::Date today = dao::Date::fromYmd(2026, 12, 15);
    const dao::Date tomorrow = dao::Date::fromYmd(2026, 12, 16);
    for (const TransferCase& c : transferCases()) {
        SCOPED_TRACE(c.scheme);
        const std::optional<Running> a = runningAccount(c, today);
        // Without an account there is nothing to test, so this ends the whole test, the schemes
        // still to come included.
        ASSERT_TRUE(a) << "no running account generated";
        const std::int32_t to = a->branch == 1 ? 2 : 1;
        const data::TransferDesc& w = c.where;
        // The second query takes the account's number under every scheme code, so a row wrongly
        // written under another scheme's code would show as well.
        const std::vector<std::string> queries{
            "SELECT * FROM " + w.table + " WHERE " + w.idColumn + " = ?",
            "SELECT * FROM Branch_Tran WHERE Schm_Idno = ? ORDER BY Scheme",
        };
        const std::vector<std::string> before = RowsAsText(gdbPos, queries, {a->id});

        // The exact text matters: a refusal for some other reason, such as the account's last day,
        // would not prove the date check.
        EXPECT_EQ(c.refusal(a->id, to, tomorrow), "Transfer Date can't be after today");
        try {
            // The posting is called without heeding the refusal above, to show that it makes the
            // check itself and doesn't rely on the window.
            c.post(a->id, to, tomorrow);
            ADD_FAILURE() << "a move dated tomorrow was written";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Transfer Date can't be after today");
        }
        // Compares every column of the account and its Branch_Tran rows, so even a partly written
        // move would be noticed.
        EXPECT_EQ(RowsAsText(gdbPos, queries, {a->id}), before);
        // A transaction left open by the refused posting would take in the writes of the next one.
        EXPECT_FALSE(gdbPos.workspace().inTransaction());

        c.post(a->id, to, today);
        // Status and branch come back as one text row: an account moved from branch 1 to 2 reads
        // 2|2| and one moved to branch 1 reads 2|1|.
        EXPECT_EQ(RowsAsText(gdbPos,
                             {"SELECT " + w.statusColumn + ", " + w.branchColumn + " FROM " + w.table + " WHERE " +
                              w.idColumn + " = ?"},
                             {a->id}),
                  std::vector<std::string>{"2|" + std::to_string(to) + "|"});
        // Looked up by number and scheme code together, because accounts of different schemes can
        // share a number in Branch_Tran.
        dao::Recordset move = gdbPos.openRecordset(
            "SELECT Old_Brch, BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {a->id, c.code});
        ASSERT_FALSE(move.eof());
        EXPECT_EQ(data::longOf(move.field(0).value()), a->branch);
        EXPECT_EQ(data::dateOf(move.field(1).value()), today);
        move.close();
    }
}

}  // namespace
}  // namespace kd::gen::testing
