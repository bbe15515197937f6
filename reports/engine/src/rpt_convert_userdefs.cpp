/*
 * Brings reports that users made under a shipped report number into line with the shipped
 * definition. checkUserDefinedReports pairs each user-made row with the first shipped row of its
 * number and sub-number, rewrites its section assignment, and hands the model and the user number
 * to copyModelSections and copyModelGroups; copyModelSections in turn calls copyModelItems section
 * by section. Data is read from shipped and written to user, and shipped rows are collected and
 * their recordset closed before the writes that use them. What is added goes in under the user's
 * own Rpt_UserID, not the model's.
 */
#include "rpt_convert_run.h"

// Reports the user made on a shipped number follow its new definition.

namespace quillon {

// Reports the user made on a shipped number (no shipped source, not
// shipped themselves) take the new section assignment of the shipped
// definition of that number, its missing sections and sub-reports, the
// names and flags of the items they share with it, and its groups.
void clsRptConv::Run::checkUserDefinedReports()
{
    // One list serves both the read from shipped and the write to user, so a column added here is
    // copied as well. Has_SubRpt goes along because the model's sub-report items are added further
    // down.
    static const std::vector<std::string> assigned = {"Rpt_Header", "Rpt_Footer", "Page_Header", "CPage_Header",
                                                      "Page_Footer", "Rpt_Details", "Has_SubRpt"};
    std::vector<std::string> cols = {"Rpt_ID", "Rpt_SubId", "Rpt_UserID"};
    cols.insert(cols.end(), assigned.begin(), assigned.end());
    const auto shippedReports =
        convReadRows(shipped, "Reports", kConvFlaggedNewOrChanged, cols, " ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID");
    if (shippedReports.empty()) return;
    struct Own {
        dao::Variant id, sub, userId;
    };
    std::vector<Own> own;
    {
        // NULL is accepted beside -1 and false, because a plain comparison with NULL would drop
        // the row from the user's own reports.
        dao::Recordset rs = user.openRecordset(
            "SELECT Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports WHERE (Rpt_Org_UserId IS NULL OR Rpt_Org_UserId = -1) "
            "AND (System_Created IS NULL OR System_Created = ?) ORDER BY Rpt_ID, Rpt_SubId, Rpt_UserID",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(false)});
        for (; !rs.eof(); rs.moveNext()) own.push_back({rs.value("Rpt_ID"), rs.value("Rpt_SubId"), rs.value("Rpt_UserID")});
        rs.close();
    }
    if (own.empty()) return;
    line(1, "Reports");
    caption("Checking User Defined Reports");
    std::set<std::pair<long, long>> done;
    for (std::size_t i = 0; i < shippedReports.size(); ++i) {
        const ConvRow& model = shippedReports[i];
        // Rows come ordered by Rpt_UserID, so the model is the lowest flagged user number: with 0
        // and 3 for one pair, 0 is the model and 3 is skipped.
        const std::pair<long, long> pair{convLong(model.at("Rpt_ID")), convLong(model.at("Rpt_SubId"))};
        // the first shipped definition of a number is the model
        if (!done.insert(pair).second) continue;
        for (const Own& o : own) {
            if (convLong(o.id) != pair.first || convLong(o.sub) != pair.second) continue;
            ConvValues a;
            for (const std::string& c : assigned) a.emplace_back(c, model.at(c));
            user.editRow("Reports", a, {{"Rpt_ID", o.id}, {"Rpt_SubId", o.sub}, {"Rpt_UserID", o.userId}});
            copyModelSections(model, o.userId);
            copyModelGroups(model, o.userId);
        }
        percent(i + 1, shippedReports.size());
    }
}

void clsRptConv::Run::copyModelSections(const ConvRow& model, const dao::Variant& userId)
{
    const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
    const std::vector<std::string> cols = {"Sec_ID",     "Sec_Name",          "Sec_Len",        "Sec_Spaces",
                                           "Sec_Attrib", "Bottom_Align",      "Section_BackColor", "Section_Squeese"};
    std::string list;
    for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + c;
    std::vector<ConvRow> sections;
    {
        dao::Recordset rs = shipped.openRecordset(
            "SELECT " + list + " FROM RptSections WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? ORDER BY Sec_ID",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID")});
        for (; !rs.eof(); rs.moveNext()) {
            ConvRow r;
            for (const std::string& c : cols) r[c] = rs.value(c);
            sections.push_back(std::move(r));
        }
        rs.close();
    }
    for (const ConvRow& sec : sections) {
        const ConvValues key{{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", userId}, {"Sec_ID", sec.at("Sec_ID")}};
        // a section the user has keeps its size and colours
        if (user.editRow("RptSections", {{"Sec_Name", sec.at("Sec_Name")}, {"Bottom_Align", sec.at("Bottom_Align")}},
                         key) == 0) {
            // editRow found no row to change, so the section is added whole, this time with the
            // model's lengths and colours. Sec_ID is left out of the loop because key already
            // holds it.
            ConvValues row = key;
            for (const std::string& c : cols)
                if (c != "Sec_ID") row.emplace_back(c, sec.at(c));
            user.addRow("RptSections", row);
        }
        copyModelItems(model, userId, sec.at("Sec_ID"));
    }
}

// Ordinary items are only updated, and one the user lacks is not added; sub-reports are updated
// or, when missing, added at the next serial number.
void clsRptConv::Run::copyModelItems(const ConvRow& model, const dao::Variant& userId, const dao::Variant& secId)
{
    const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
    const std::vector<std::string> cols = convSharedColumns(user, shipped, "RptFields");
    std::vector<ConvRow> items;
    {
        std::string list;
        for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
        dao::Recordset rs = shipped.openRecordset(
            "SELECT " + list +
                " FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? ORDER BY Fld_SrNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID"), secId});
        for (; !rs.eof(); rs.moveNext()) {
            ConvRow r;
            for (const std::string& c : cols) r[c] = rs.value(c);
            items.push_back(std::move(r));
        }
        rs.close();
    }
    // Null, empty and zero-length text all become an empty string, so the text columns written
    // through this do not receive NULL; other values pass unchanged.
    const auto blankText = [](const dao::Variant& v) {
        return v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty()) ? dao::Variant(std::string()) : v;
    };
    for (const ConvRow& item : items) {
        const long type = convLong(item.at("Fld_Type"));
        if (type == 1007 || type == 1008) continue;  // lines and boxes are the user's own drawing
        const bool subReport = type == 1010;
        // A sub-report is recognised by the report it shows, other items by Fld_Id. Serial numbers
        // are not compared, as the user's may differ.
        const std::string match = subReport ? "SubRpt_ID" : "Fld_Id";
        const ConvValues key{{"Rpt_ID", id}, {"Rpt_SubID", sub}, {"Rpt_UserID", userId}, {"Sec_ID", secId},
                             {match, item.at(match)}};
        if (convLong(item.at("Flag")) == kConvFlagWithdrawn) {
            // MIN(rowid) limits the delete to one row: if the user has the item at rowids 40 and
            // 52, only 40 goes. match can be spliced into the text because it is one of two fixed
            // names; the value itself is bound.
            user.execute("DELETE FROM RptFields WHERE rowid = (SELECT MIN(rowid) FROM RptFields WHERE Rpt_ID = ? AND "
                         "Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? AND " + match + " = ?)",
                         dao::opt::FailOnError, {id, sub, userId, secId, item.at(match)});
            continue;
        }
        const ConvValues update{{"Fld_Name", blankText(item.at("Fld_Name"))},
                                {"Fld_Confirm", item.at("Fld_Confirm")},
                                {"Fld_NotOnFstPg", item.at("Fld_NotOnFstPg")},
                                {"Fld_NotOnLstPg", item.at("Fld_NotOnLstPg")},
                                {"Fld_SetMask", item.at("Fld_SetMask")},
                                {"SubRpt_ID", item.at("SubRpt_ID")},
                                {"SubRpt_SubID", item.at("SubRpt_SubID")},
                                {"SubRpt_UserID", item.at("SubRpt_UserID")}};
        // A count above zero means the user has the item and it is done; a missing ordinary item
        // ends here as well.
        if (user.editRow("RptFields", update, key) > 0 || !subReport) continue;
        ConvValues row{{"Rpt_ID", id}, {"Rpt_SubID", sub}, {"Rpt_UserID", userId}, {"Sec_ID", secId},
                       {"Fld_SrNo", dao::Variant(nextFieldSrNo(id, sub, userId, secId))}};
        for (const std::string& c : cols) {
            // The first five are in row already; the others are not set on the new row.
            if (convIsKey(c, {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID", "Fld_SrNo", "Fld_Id", "Fld_OnlyOnFstPg",
                              "Fld_OnlyOnLstPg", "Word_Wrap"}))
                continue;
            dao::Variant v = item.at(c);
            if (convIsKey(c, {"Fld_Name", "Fld_Text", "Fld_Format", "Floating_Dec"})) v = blankText(v);
            // A new sub-report row must not end up without a font, so a blank one becomes Arial.
            if (convUpper(c) == "FONT_NAME" && blankText(v).toString().empty()) v = dao::Variant(std::string("Arial"));
            row.emplace_back(c, v);
        }
        user.addRow("RptFields", row);
    }
}

// Within the user's report, groups are matched by Grp_SrNo alone: a shipped group 2 overwrites
// whatever the user has as group 2, or is added. User groups with serial numbers the model lacks
// are left in place.
void clsRptConv::Run::copyModelGroups(const ConvRow& model, const dao::Variant& userId)
{
    const dao::Variant id = model.at("Rpt_ID"), sub = model.at("Rpt_SubId");
    dao::Recordset rs = shipped.openRecordset(
        "SELECT Grp_SrNo, Grp_ID, Grp_Name, Grp_Before, Grp_After FROM RptGroups WHERE Rpt_ID = ? AND Rpt_SubId = ? "
        "AND Rpt_UserID = ? ORDER BY Grp_SrNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, sub, model.at("Rpt_UserID")});
    std::vector<std::pair<ConvValues, ConvValues>> groups;
    for (; !rs.eof(); rs.moveNext())
        groups.push_back({{{"Rpt_ID", id}, {"Rpt_SubId", sub}, {"Rpt_UserID", userId}, {"Grp_SrNo", rs.value("Grp_SrNo")}},
                          {{"Grp_ID", rs.value("Grp_ID")},
                           {"Grp_Name", rs.value("Grp_Name")},
                           {"Grp_Before", rs.value("Grp_Before")},
                           {"Grp_After", rs.value("Grp_After")}}});
    rs.close();
    for (const auto& [k, v] : groups) convUpsert(user, "RptGroups", k, v);
}

}  // namespace quillon
