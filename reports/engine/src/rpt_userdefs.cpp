/*
 * Lists the user-made report definitions and deletes chosen ones, refusing when that would leave a
 * remaining report without a sub-report it prints. A deletion reads all stored definitions and
 * sub-report items up front, then works out in memory which keys go and which parents still use
 * them. Only when no use stands in the way does it touch the database, removing the whole set in
 * one transaction. Both entry points work on the report database of the clsRptMain passed in, and
 * a deletion puts that database back to read-only if it was so before.
 */
#include <quillon/rpt_userdefs.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>

#include <algorithm>
#include <map>
#include <set>

#include "rpt_nz.h"

namespace quillon {

namespace {

using dao::Variant;


// The column names are parameters because the same three-part key is read under different aliases,
// twice from one row in subReportItems.
RptDefinitionKey keyOf(const dao::Recordset& rs, const char* id, const char* sub, const char* user)
{
    return {static_cast<std::int16_t>(nz(rs.value(id))), nz(rs.value(sub)),
            static_cast<std::int16_t>(nz(rs.value(user)))};
}

// -1 (the column's default) when the definition is no copy.
std::int16_t orgUserOf(const dao::Recordset& rs)
{
    // Null and Empty both become -1, so a definition without an original has the same value as a
    // default Stored.
    const Variant v = rs.value("Rpt_Org_UserId");
    return static_cast<std::int16_t>(v.isNull() || v.isEmpty() ? -1 : v.toLong());
}

// What the deletion needs to know of a definition: whose original it was copied from, and whether
// a user made it.
struct Stored {
    std::int16_t orgUser = -1;
    bool userMade = false;
};

// Every definition of the file, shipped ones included: a shipped parent
// can still use a user's sub-report.
std::map<RptDefinitionKey, Stored> storedDefinitions(dao::Database& db)
{
    std::map<RptDefinitionKey, Stored> out;
    dao::Recordset rs = db.openRecordset("Select Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Org_UserId, System_Created "
                                         "From Reports",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        out[keyOf(rs, "Rpt_ID", "Rpt_SubId", "Rpt_UserID")] = {
            orgUserOf(rs), !nzBool(rs.value("System_Created"))};
    }
    rs.close();
    return out;
}

struct SubReportItem {
    RptDefinitionKey parent;
    RptDefinitionKey names;  // the sub-report as the item names it
};

// Sub-report items the print run follows: of a stored definition and not
// marked for removal (the load leaves those out).
std::vector<SubReportItem> subReportItems(dao::Database& db)
{
    std::vector<SubReportItem> out;
    // The inner join drops items whose parent has no row in Reports. Flag needs its own null test
    // because in SQL a null compared with <> is not true, and unflagged items would be lost.
    dao::Recordset rs = db.openRecordset(
        "Select F.Rpt_ID As PId, F.Rpt_SubID As PSub, F.Rpt_UserID As PUser, F.SubRpt_ID As SId, "
        "F.SubRpt_SubID As SSub, F.SubRpt_UserID As SUser From RptFields As F Inner Join Reports As R "
        "On F.Rpt_ID = R.Rpt_ID And F.Rpt_SubID = R.Rpt_SubId And F.Rpt_UserID = R.Rpt_UserID "
        "Where F.Fld_Type = ? And (F.Flag Is Null Or F.Flag <> ?)",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {Variant(int(rptSUBREPORT)), Variant(int(rptflag::Remove))});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({keyOf(rs, "PId", "PSub", "PUser"), keyOf(rs, "SId", "SSub", "SUser")});
    rs.close();
    return out;
}

// Whether an item naming `names` prints `d`: its own identity, or a copy
// standing in for the named original when that is gone (as the store
// loads it) or goes in this deletion.
bool prints(const RptDefinitionKey& names, const RptDefinitionKey& d, const std::map<RptDefinitionKey, Stored>& stored,
            const std::set<RptDefinitionKey>& going)
{
    // A copy differs from its original in the user id alone, so report and sub id have to agree in
    // either case.
    if (names.nRptID != d.nRptID || names.nRptSubID != d.nRptSubID)
        return false;
    if (names.nRptUserId == d.nRptUserId)
        return true;
    const auto it = stored.find(d);
    if (it == stored.end() || it->second.orgUser != names.nRptUserId)
        return false;
    // Example: an item names user 1's definition and d is user 5's copy of it. While user 1's is
    // stored and staying, the item prints that one and d is free to go; once it is missing or in
    // going, the item depends on d.
    return !stored.count(names) || going.count(names);
}

}  // namespace

std::vector<RptUserDefinitionRow> rptUserDefinitions(clsRptMain& main)
{
    std::vector<RptUserDefinitionRow> out;
    // The outer joins keep a definition in the list even if its printer or paper code matches no
    // row. A null System_Created counts as user-made, like false.
    dao::Recordset rs = main.oReportDb().openRecordset(
        "Select R.Rpt_ID, R.Rpt_SubId, R.Rpt_UserID, R.Rpt_Org_UserId, R.Rpt_Name, R.Rpt_Short, "
        "P.Printer_Name, S.PaperSize_Name From (Reports As R Left Outer Join Printers As P "
        "On P.Printer_Code = R.Printer_Code) Left Outer Join PaperSizes As S On S.PaperSize_Code = R.PaperSize_Code "
        "Where R.System_Created = ? Or R.System_Created Is Null Order By R.Rpt_ID, R.Rpt_SubId, R.Rpt_UserID",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {Variant(false)});
    for (; !rs.eof(); rs.moveNext()) {
        RptUserDefinitionRow row;
        row.key = keyOf(rs, "Rpt_ID", "Rpt_SubId", "Rpt_UserID");
        row.nRptOrgUserID = orgUserOf(rs);
        row.sRptName = nzText(rs.value("Rpt_Name"));
        row.sRptShort = nzText(rs.value("Rpt_Short"));
        row.sPrinterName = nzText(rs.value("Printer_Name"));
        row.sPaperSizeName = nzText(rs.value("PaperSize_Name"));
        out.push_back(std::move(row));
    }
    rs.close();
    return out;
}

// With withUsingParents, user-made parents are deleted too and only uses by shipped parents block;
// without it, any use by a parent outside the chosen set blocks. The outcome is set and nothing is
// deleted in those cases.
RptDeletion rptDeleteUserDefinitions(clsRptMain& main, const std::vector<RptDefinitionKey>& chosen,
                                     bool withUsingParents)
{
    RptDeletion result;
    const std::map<RptDefinitionKey, Stored> stored = storedDefinitions(main.oReportDb());
    std::set<RptDefinitionKey> going;
    for (const RptDefinitionKey& k : chosen) {
        const auto it = stored.find(k);
        // One unknown or shipped key refuses the whole request, before anything is written.
        if (it == stored.end() || !it->second.userMade) {
            result.outcome = RptDeletion::Outcome::NotUserMade;
            return result;
        }
        going.insert(k);
    }

    // Parents taken along may be sub-reports of others in turn: repeat until
    // nothing is added (the set only grows, so a cycle ends too).
    const std::vector<SubReportItem> items = subReportItems(main.oReportDb());
    // Example: A prints B and B prints C, and C is chosen. Pass one finds B and adds it, pass two
    // finds A through B, pass three finds nothing new and ends the loop. Without withUsingParents
    // the first pass is the only one and reports B's use of C.
    for (bool grown = true; grown;) {
        grown = false;
        // Rebuilt in each pass: a parent that has joined going is no obstacle any more, and an
        // original that has joined can make items depend on its copy.
        result.inUse.clear();
        for (const SubReportItem& item : items) {
            if (going.count(item.parent))
                continue;
            for (const RptDefinitionKey& d : going) {
                if (!prints(item.names, d, stored, going))
                    continue;
                const bool userMade = stored.at(item.parent).userMade;
                const RptSubReportUse use{d, item.parent, userMade};
                // A parent may hold several items for the same sub-report; the use is reported
                // once.
                if (std::find(result.inUse.begin(), result.inUse.end(), use) == result.inUse.end())
                    result.inUse.push_back(use);
            }
        }
        if (!withUsingParents)
            break;
        bool shippedParent = false;
        for (const RptSubReportUse& u : result.inUse) {
            shippedParent = shippedParent || !u.parentIsUserMade;
            if (u.parentIsUserMade && going.insert(u.parent).second)
                grown = true;
        }
        // A shipped parent can't be taken along, so the request is bound to be refused and further
        // passes are pointless.
        if (shippedParent)
            break;
    }
    if (withUsingParents)
        std::erase_if(result.inUse, [](const RptSubReportUse& u) { return u.parentIsUserMade; });
    if (!result.inUse.empty()) {
        result.outcome = RptDeletion::Outcome::SubReportInUse;
        return result;
    }

    dao::Workspace ws = clsRptMain::Workspace();
    const bool wasReadOnly = main.IsReadOnly();
    // Acts only if the database was read-only at the start and no longer is. It runs after the
    // commit or rollback, outside the transaction.
    auto restore = [&] {
        if (wasReadOnly && !main.IsReadOnly())
            main.OpenReportDb(true);
    };
    ws.beginTrans();
    try {
        for (const RptDefinitionKey& k : going) {
            RptReportPtr model;
            RptPaintPtr store = main.RptPaintOpen(model);
            store->Store(2, k.nRptID, k.nRptSubID, k.nRptUserId);
            store->Update(3);
        }
        ws.commitTrans();
    } catch (...) {
        // A failure while rolling back is swallowed so that the final throw passes on the error
        // that stopped the deletion.
        try {
            ws.rollback();
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
    // In key order, and including the parents that were taken along, not just the chosen keys.
    result.deleted.assign(going.begin(), going.end());
    return result;
}

}  // namespace quillon
