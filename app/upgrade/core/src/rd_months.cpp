/*
 * Rewrites For_Mnth by walking each RD account through its transactions and carrying a running
 * date from one to the next. Accounts are read into memory first, and then each one's transactions
 * are edited in date order; that order matters because every row starts at the month where the one
 * before it ended.
 */
#include "rd_fills.h"

#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <sorvik/libremote.h>

#include <vector>

namespace kd::upgrade::rdfills {

namespace {

struct RdmAccount {
    dao::Variant id;
    dao::Date from;
    dao::Variant deno;
};

std::vector<RdmAccount> rdmAccounts(dao::Database& pos) {
    std::vector<RdmAccount> out;
    dao::Recordset rs = pos.openRecordset(
        "SELECT RD_IdNo, Status, Open_Date, Pass_Date, Deno_Amt FROM RD_Main", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // A Null status counts as passed, so the walk then starts from Pass_Date.
        const dao::Variant status = rs["Status"];
        // Not passed yet: the months run from the opening; else from the passing.
        const dao::Variant from =
            (!status.isNull() && status.toLong() == 0) ? rs["Open_Date"] : rs["Pass_Date"];
        if (rs["RD_IdNo"].isNull() || from.isNull()) continue;  // no months to walk
        out.push_back({rs["RD_IdNo"], from.toDate(), rs["Deno_Amt"]});
    }
    return out;
}

}  // namespace

void recomputeForMonths(dao::Database& pos) {
    sorvik::LibRemote lib;
    for (const RdmAccount& a : rdmAccounts(pos)) {
        dao::Date d = a.from;
        // A missing, zero or negative denomination cannot divide an amount; the flag keeps it out
        // of the division below.
        const bool hasDeno = !a.deno.isNull() && a.deno.toCurrency() > dao::Currency{};
        const dao::Currency deno = hasDeno ? a.deno.toCurrency() : dao::Currency{};
        dao::Recordset rs =
            pos.openRecordset("SELECT * FROM RD_Tran WHERE RD_Idno = ? ORDER BY Tran_Date, Tran_Idno",
                              dao::RecordsetType::Dynaset, dao::opt::None, {a.id});
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant gapV = rs["Gap_Mnth"];
            const int gap = gapV.isNull() ? 0 : gapV.toLong();
            const dao::Variant amt = rs["Tran_Amt"];
            // Stays at -1 when the months cannot be worked out, which the next test catches.
            std::int64_t count = -1;
            if (hasDeno && !amt.isNull())
                count = data::rules::divideHalfEven(amt.toCurrency().units(), deno.units());
            if (count < 0 || gap + count > 255) {
                // Months that cannot be told: the row keeps its text and the
                // walk moves by the months skipped alone.
                for (int i = 0; i < gap; ++i) d = lib.NextMonth(d);
                continue;
            }
            // The text is made from the date before it moves. With a denomination of 100, an
            // amount of 300 and a gap of 1, count is 3 and the date then goes on 4 months. The
            // test above keeps gap plus count within 255.
            const std::string text =
                data::rules::GetRDForMnth(d, deno, amt.toCurrency(), static_cast<std::uint8_t>(gap));
            for (std::int64_t i = 0; i < gap + count; ++i) d = lib.NextMonth(d);
            rs.edit();
            rs.setValue("For_Mnth", dao::Variant(text));
            rs.update();
        }
    }
}

}  // namespace kd::upgrade::rdfills
