// Section copy and replace: the items of one section carried into sections
// of other stored definitions, one write transaction for all targets.
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include "rpt_paint_columns.h"

#include <QString>

#include <limits>
#include <set>
#include <stdexcept>

namespace quillon {

namespace {

using dao::Variant;

// One line of the shipped field list: a text that a section of a report offers, with its field id,
// or 0 when the list gives none.
struct FieldListRow {
    std::int16_t rptId;
    std::int16_t secId;
    QString text;
    std::int16_t fldId;
};

// Columns a merge leaves on a matched row: its place, identity, the match
// key and what ties it to other rows.
const std::set<std::string> kKeptOnMerge = {"Fld_SrNo", "Fld_Id", "Fld_Text", "Fld_SetMask",
                                             "SubRpt_ID", "SubRpt_SubID", "SubRpt_UserID", "Flag"};
// Looked up by exact column name as rptFieldProperties gives it; a name spelt differently here
// would be written even by a merge told to leave positions alone.
const std::set<std::string> kPositionColumns = {"Fld_XPos", "Fld_YPos", "Fld_XLen", "Fld_YLen",
                                                 "Fld_VertAlign", "Fld_HorzAlign"};
const std::set<std::string> kFontColumns = {"Font_Name", "Font_Size", "Font_Bold", "Font_Italic",
                                             "Font_Underline", "Font_Strikethru", "Fore_Color",
                                             "Back_Color", "BackColor_FixedLen", "Border_Style"};
// Never written on a new row: the table's defaults apply.
const std::set<std::string> kNotOnNewRow = {"SubRpt_SubID", "SubRpt_UserID", "Flag"};

// Narrows a key number to 16 bits and throws if it does not fit. A plain cast would turn 40000
// into -25536 and aim the delete and the writes at a different definition.
std::int16_t keyPart(std::int32_t v, const char* name)
{
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw dao::Error(dao::err::Overflow, "clsRptPaint:CopySectionAcross",
                         std::string("Overflow: ") + name + " " + std::to_string(v));
    return static_cast<std::int16_t>(v);
}

// Null and Empty both give a QString for which isEmpty is true, the one test that offered and
// merge make for an item without text.
QString itemText(const clsRptField& f)
{
    return (f.sFldText.isNull() || f.sFldText.isEmpty()) ? QString()
                                                          : QString::fromStdString(f.sFldText.toString());
}

// The whole field list of the shipped definitions, read before the
// transaction so the file is released at once.
std::vector<FieldListRow> readFieldList(const std::string& file)
{
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = clsRptMain::ReportDbPassword();
    dao::Database db = clsRptMain::Workspace().openDatabase(file, o);
    std::vector<FieldListRow> rows;
    try {
        // a file built before the list carried field ids gives them as 0
        const bool hasIds = db.tableDef("RptFieldList").hasField("Fld_Id");
        // Takes rows of sub-report 0 and user 0, so a user's own copy of a report is later held
        // against the list of the shipped definition with the same Rpt_ID. Without the id column
        // the query supplies 0 under the same name, and the loop reads both layouts alike.
        dao::Recordset rs = db.openRecordset(
            std::string("Select Rpt_ID, Sec_ID, Fld_Text, ") + (hasIds ? "Fld_Id" : "0 as Fld_Id")
                + " from RptFieldList Where Rpt_SubID = 0 AND Rpt_UserID = 0",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const Variant t = rs.value("Fld_Text");
            const Variant id = rs.value("Fld_Id");
            rows.push_back({static_cast<std::int16_t>(rs.value("Rpt_ID").toInt()),
                            static_cast<std::int16_t>(rs.value("Sec_ID").toInt()),
                            t.isNull() ? QString() : QString::fromStdString(t.toString()),
                            static_cast<std::int16_t>(id.isNull() ? 0 : id.toInt())});
        }
        rs.close();
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
    return rows;
}

// Finds the entry for a text in a report's section, ignoring case; the first match wins and an
// empty text matches nothing. The pointer leads into the list, so the list has to outlive it.
const FieldListRow* offered(const std::vector<FieldListRow>& list, std::int16_t rptId, std::int16_t secId,
                            const QString& text)
{
    for (const FieldListRow& r : list)
        if (r.rptId == rptId && r.secId == secId && !text.isEmpty()
            && r.text.compare(text, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// Writes items into one section through the caller's connection and transaction. The key parts are
// bound by position, so their order has to follow the question marks in the queries, and append
// takes them by index.
struct SectionWriter {
    dao::Database& db;
    std::vector<Variant> key;  // Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID

    // After the section's highest number, so a section numbered with gaps
    // never gets a number twice.
    std::int16_t nextSerial()
    {
        dao::Recordset rs = db.openRecordset(
            "Select Max(Fld_SrNo) as Top from RptFields Where Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? "
            "AND Sec_ID = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, key);
        // Max over an empty section is Null, which gives 1; serials 1, 2 and 7 give 8.
        const Variant top = rs.eof() ? Variant() : rs.value("Top");
        rs.close();
        return static_cast<std::int16_t>((top.isNull() || top.isEmpty()) ? 1 : top.toInt() + 1);
    }

    void append(const clsRptField& item)
    {
        const std::int16_t serial = nextSerial();
        dao::Recordset rs = db.openRecordset("RptFields", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Rpt_ID", key[0]);
        rs.setValue("Rpt_SubID", key[1]);
        rs.setValue("Rpt_UserID", key[2]);
        rs.setValue("Sec_ID", key[3]);
        for (const RptFieldProperty& p : rptFieldProperties())
            if (!p.column || !kNotOnNewRow.count(p.column))
                rptWriteColumn(p, item, serial, rs);
        rs.update();
        rs.close();
    }

    // The text is a bound value: quotes of either kind are plain characters.
    void merge(const clsRptField& item, bool overwriteFont, bool overwritePosition)
    {
        // The text is what pairs an item with a row, so an item without one cannot be matched and
        // is added as new.
        const QString text = itemText(item);
        if (text.isEmpty()) {
            append(item);
            return;
        }
        std::vector<Variant> params = key;
        params.emplace_back(text.toUpper().toStdString());
        // Both sides are compared in upper case, so "Total" finds "TOTAL". If several rows match,
        // the one with the lowest Fld_SrNo is edited and the rest stay as they are.
        dao::Recordset rs = db.openRecordset(
            "Select * from RptFields Where Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ? "
            "AND UCASE(Fld_Text) = ? Order By Fld_SrNo",
            dao::RecordsetType::Dynaset, dao::opt::None, params);
        if (rs.eof()) {
            rs.close();
            append(item);
            return;
        }
        rs.edit();
        // Columns in kKeptOnMerge are passed over whatever the two flags say, so the row keeps its
        // own Fld_Id, and the 0 given as place does not reach Fld_SrNo.
        for (const RptFieldProperty& p : rptFieldProperties()) {
            if (!p.column || kKeptOnMerge.count(p.column))
                continue;
            if (!overwritePosition && kPositionColumns.count(p.column))
                continue;
            if (!overwriteFont && kFontColumns.count(p.column))
                continue;
            rptWriteColumn(p, item, 0, rs);
        }
        rs.update();
        rs.close();
    }
};

// Writes the items into one target section (after emptying it when
// replacing); true when any item was written. Sub-report items are not
// copied, nor field items the target's report does not offer.
bool paintSecCopyIntoTarget(dao::Database& db, const RptSectionTarget& t, const std::vector<FieldListRow>& fieldList,
                            clsRptFields& oRptFields, bool replace, bool OverwriteFont, bool OverwritePosition)
{
    bool written = false;
    const std::int16_t rptId = keyPart(t.nRptID, "Rpt_ID");
    const std::int16_t userId = keyPart(t.nRptUserId, "Rpt_UserID");
    const std::int16_t secId = keyPart(t.nSecID, "Sec_ID");
    SectionWriter w{db, {Variant(rptId), Variant(t.nRptSubID), Variant(userId), Variant(secId)}};
    // The section is emptied before the first append, so nextSerial starts again at 1.
    if (replace)
        db.execute(
            "Delete from RptFields Where Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? AND Sec_ID = ?",
            dao::opt::None, w.key);
    for (const RptFieldPtr& f : oRptFields) {
        if (f->iFldType == rptSUBREPORT)
            continue;
        if (f->iFldType == rptUDF) {
            const FieldListRow* row = offered(fieldList, rptId, secId, itemText(*f));
            if (!row)
                continue;
            // A merge takes the field id listed for the target's report and section, while a
            // replace keeps the id the item brings.
            if (!replace)
                f->nFldId = row->fldId;
        } else if (!replace) {
            // Other items get the negative of their serial, -4 for serial 4. The id reaches the
            // table just when merge falls back to append, as a matched row keeps its Fld_Id.
            f->nFldId = static_cast<std::int16_t>(-f->nFldSrNo);
        }
        if (replace)
            w.append(*f);
        else
            w.merge(*f, OverwriteFont, OverwritePosition);
        written = true;
    }
    // A replaced section may have held the definition's last
    // sub-report item; a flag left set would stop every later save
    // of that definition.
    if (replace)
        db.execute(
            "Update Reports Set Has_SubRpt = Exists(Select 1 from RptFields F Where F.Rpt_ID = Reports.Rpt_ID "
            "AND F.Rpt_SubID = Reports.Rpt_SubId AND F.Rpt_UserID = Reports.Rpt_UserID AND F.Fld_Type = ? "
            "AND (F.Flag Is Null OR F.Flag <> ?)) Where Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
            dao::opt::None,
            {Variant(int(rptSUBREPORT)), Variant(int(rptflag::Remove)), w.key[0], w.key[1], w.key[2]});
    // False when the items were all skipped, even if a replace has already emptied the section.
    return written;
}

}  // namespace

// Merges the items into each target: a row with the same text is updated, and an item without a
// match is appended. The two flags decide whether fonts and positions of matched rows change.
bool clsRptPaint::CopySectionAcross(const std::string& sReportFileName, const std::vector<RptSectionTarget>& repoList,
                                    clsRptFields& oRptFields, bool OverwriteFont, bool OverwritePosition,
                                    std::string* ErrMsg, const std::optional<RptDefinitionKey>& openDefinition)
{
    return CopySections(false, sReportFileName, repoList, oRptFields, OverwriteFont, OverwritePosition, ErrMsg,
                        openDefinition);
}

// The overwrite flags go in as false because a replace appends whole rows and does not look at
// them.
bool clsRptPaint::ReplaceSections(const std::string& sReportFileName, const std::vector<RptSectionTarget>& repoList,
                                  clsRptFields& oRptFields, std::string* ErrMsg,
                                  const std::optional<RptDefinitionKey>& openDefinition)
{
    return CopySections(true, sReportFileName, repoList, oRptFields, false, false, ErrMsg, openDefinition);
}

// Shared body of both calls. A refused target or a caught standard exception gives false with a
// text in ErrMsg; false with ErrMsg untouched means that no item was written to any target.
bool clsRptPaint::CopySections(bool replace, const std::string& sReportFileName,
                               const std::vector<RptSectionTarget>& repoList, clsRptFields& oRptFields,
                               bool OverwriteFont, bool OverwritePosition, std::string* ErrMsg,
                               const std::optional<RptDefinitionKey>& openDefinition)
{
    auto failWith = [&](const std::string& text) {
        if (ErrMsg)
            *ErrMsg = text;
        return false;
    };
    if (openDefinition) {
        for (const RptSectionTarget& t : repoList)
            if (t.nRptID == openDefinition->nRptID && t.nRptSubID == openDefinition->nRptSubID
                && t.nRptUserId == openDefinition->nRptUserId)
                return failWith("The report open for editing cannot receive copied sections; save or close it "
                                "first.");
    }

    dao::Workspace ws = clsRptMain::Workspace();
    const bool nested = ws.inTransaction();
    bool reopened = false;
    bool began = false;
    bool written = false;
    // Item ids are set per target while copying; they stay only on success.
    std::vector<std::int16_t> ids;
    // Saved in collection order, which restoreIds follows, so the collection must not change in
    // between.
    for (const RptFieldPtr& f : oRptFields)
        ids.push_back(f->nFldId);
    auto restoreIds = [&] {
        std::size_t i = 0;
        for (const RptFieldPtr& f : oRptFields)
            f->nFldId = ids[i++];
    };
    auto endWrites = [&] {
        if (reopened)
            main_->OpenReportDb(true);
    };
    try {
        // Comes before the connection is touched and before beginTrans, so an unreadable list file
        // fails with no writes to undo.
        const std::vector<FieldListRow> fieldList = readFieldList(sReportFileName);
        // Writes need the connection writable, as the store's update does;
        // only outside another transaction does it go back to read-only
        // (the enclosing work may still write through it).
        if (main_->IsReadOnly() || !main_->oReportDb()) {
            main_->OpenReportDb(false);
            reopened = !nested;
        }
        ws.beginTrans();
        began = true;
        for (const RptSectionTarget& t : repoList)
            if (paintSecCopyIntoTarget(main_->oReportDb(), t, fieldList, oRptFields, replace, OverwriteFont,
                                       OverwritePosition))
                written = true;
        // Counts the targets together. If none got an item, the rollback also brings back the
        // sections a replace has emptied; if one did, an emptied section without new items is
        // committed as empty.
        if (written) {
            // The items now keep the ids set for the last target that changed them.
            ws.commitTrans();
        } else {
            ws.rollback();
            restoreIds();
        }
        began = false;
        endWrites();
        return written;
    } catch (const std::exception& e) {
        if (began) {
            try {
                ws.rollback();
            } catch (...) {
            }
        }
        restoreIds();
        try {
            endWrites();
        } catch (...) {
        }
        const auto* de = dynamic_cast<const dao::Error*>(&e);
        return failWith(de ? de->description() : std::string(e.what()));
    }
}

}  // namespace quillon
