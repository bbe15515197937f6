/*
 * Moves a report definition between the model object and its tables. Attach binds the connection
 * owner and the report, Store fills the report from its rows or with defaults, and Update adds,
 * replaces or deletes the rows in one transaction. state_ keeps the order: Store leaves it at 1
 * and Update refuses to run below that. The load, delete and write steps share the member cursors,
 * opened and closed within one call, and reopened_ tells CloseTables whether to turn the
 * connection back to read-only. A further step rescales a loaded layout to the printer's width.
 */
#include <dao/read_scope.h>
#include <dao/text.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_printers.h>

#include "rpt_paint_columns.h"

#include <cmath>

#include "rpt_nz.h"

namespace quillon {

namespace {

using dao::Variant;

using dao::trim;

// Whole twips, halves to the even number.
std::int16_t roundPos(const Variant& v) { return static_cast<std::int16_t>(std::nearbyint(v.toDouble())); }

[[noreturn]] void fail(int number, const std::string& member, const std::string& text)
{
    throw dao::Error(number, "clsRptPaint:" + member, text);
}


}  // namespace

// One item property from its RptFields column. A Null reads as Add's
// default, so a row reads as the item Add would make of it.
void rptReadColumn(const RptFieldProperty& p, const dao::Recordset& rs, clsRptField& item)
{
    // Neither rule takes anything from the row: LoadDefinition counts the place number itself
    // while it walks the items, so the gap left by a skipped row closes up.
    if (p.rule == RptColumnRule::NotStored || p.rule == RptColumnRule::Ordinal)
        return;
    Variant v = rs.value(p.column);
    if (p.rule == RptColumnRule::NullText) {
        p.set(item, v);
        return;
    }
    // The default is taken as it stands and a stored position is rounded, so 2.5 reads as 2 and
    // 3.5 as 4.
    if (v.isNull() || v.isEmpty())
        v = p.added;
    else if (p.rule == RptColumnRule::Twips)
        v = roundPos(v);
    p.set(item, v);
}

// Ends the walks over rows in key order. The eof test comes first so that no column is read past
// the last row.
bool rptSameDefinition(const dao::Recordset& rs, std::int16_t id, std::int32_t sub, std::int16_t user)
{
    return !rs.eof() && rs.value("Rpt_ID").toInt() == id && rs.value("Rpt_SubId").toLong() == sub
        && rs.value("Rpt_UserID").toInt() == user;
}

// One item property into its column. A negative sub-report user id is the
// copy mark of a copy in progress: copying duplicates the named definition
// first, so it is written as it is.
void rptWriteColumn(const RptFieldProperty& p, const clsRptField& item, std::int16_t place, dao::Recordset& rs)
{
    // There is no default branch, so a new rule needs its own case; without one its column would
    // be left unwritten and no error raised.
    switch (p.rule) {
    case RptColumnRule::NotStored:
        return;
    case RptColumnRule::Ordinal:
        rs.setValue(p.column, place);
        return;
    case RptColumnRule::NullText: {
        Variant v = p.get(item);
        rs.setValue(p.column, v.isEmpty() ? Variant(dao::Null) : v);
        return;
    }
    // A 0 goes in as Null, so on the next load the property takes its default from p.added and not
    // a stored 0.
    case RptColumnRule::ZeroIsNull: {
        Variant v = p.get(item);
        rs.setValue(p.column, v.toLong() == 0 ? Variant(dao::Null) : v);
        return;
    }
    case RptColumnRule::Plain:
    case RptColumnRule::Twips:
        rs.setValue(p.column, p.get(item));
        return;
    }
}

clsRptPaint::~clsRptPaint()
{
    ResetStore();
}

// The reverse of nz for section ids: 0 stands for no section in the model and goes out as Null,
// which loads as 0 again, while 4 stays 4.
Variant clsRptPaint::SetZero_Null(std::int32_t vFldValue)
{
    return vFldValue == 0 ? Variant(dao::Null) : Variant(vFldValue);
}

// Has to come before Store and Update, which use both pointers without testing them. Going back to
// state 0 keeps a Store made for an earlier report from being followed by an Update of this one.
void clsRptPaint::Attach(const std::shared_ptr<clsRptMain>& main, const RptReportPtr& report)
{
    main_ = main;
    report_ = report;
    state_ = 0;
}

void clsRptPaint::ResetStore()
{
    if (!stored_)
        return;
    stored_ = false;
    state_ = 0;
}

// Fills the report for Store's add case. Printer and paper come from the platform printer's
// current settings, and a section id of 0 means that no section has that role yet.
void clsRptPaint::NewDefinitionDefaults()
{
    clsRptReport& r = *report_;
    r.sRptName.clear();
    r.sRptShort.clear();
    RptPlatformPrinter& printer = rptPrinter();
    r.nPrinterCode = static_cast<std::int16_t>(nz(main_->GetPrinterCode(printer.DeviceName())));
    r.nPaperSizeCode = static_cast<std::int16_t>(printer.PaperSize());
    r.bLandScape = false;
    r.bHasSubRpt = false;
    r.bSqueese = true;
    r.bEnableBGPrinting = false;
    r.bRptDraft = false;
    r.nRptHeaderSecID = r.nRptFooterSecID = r.nPageHeaderSecID = 0;
    r.nContPgHeaderSecID = r.nPageFooterSecID = r.nDetailsSecID = 0;
}

// Adds Rpt_Squeese to a Reports table that lacks it, as the load and the row writer use that
// column by name. It may replace the connection, so it runs before this object opens its cursors,
// read scope or transaction. A failure to open the connection reaches the caller, while an error
// on the table or column is held back here.
void clsRptPaint::EnsureSqueezeColumn()
{
    CloseTables();
    if (main_->IsReadOnly() || !main_->oReportDb())
        main_->OpenReportDb(false);
    dao::Database& db = main_->oReportDb();
    try {
        dao::TableDef td = db.tableDef("Reports");
        if (td.hasField("Rpt_Squeese"))
            return;
        try {
            td.appendField(td.createField("Rpt_Squeese", dao::DataType::Boolean));
            db.execute("Update Reports set Rpt_Squeese = TRUE");
        } catch (const dao::Error&) {
            // Inside a caller's transaction: told once it has ended.
            dao::afterTransactions([] { rptMsgBox("Unable to update", msgstyle::Critical); });
        }
    } catch (const dao::Error&) {
        // the load itself reports a missing table
    }
}

// Mode -1 keeps the connection as it is, 0 asks for a writable one and other values for a
// read-only one. With mode 0 on a read-only connection the test compares true with false and
// reopens; on a writable one both sides are false and it is kept.
void clsRptPaint::OpenTables(int mode)
{
    reopened_ = false;
    if (mode != -1) {
        reopened_ = true;
        // A connection already in the wanted mode is kept: reopening it would
        // drop what an enclosing update has written through it.
        if (!main_->oReportDb() || main_->IsReadOnly() != (mode != 0))
            main_->OpenReportDb(mode != 0);
    }
    rptOpenDefinitionCursors(*main_, tblReports_, tblGroups_, tblSections_, tblFields_, tblDefaults_);
}

void rptOpenDefinitionCursors(clsRptMain& main, dao::Recordset& reports, dao::Recordset& groups,
                              dao::Recordset& sections, dao::Recordset& fields, dao::Recordset& defaults)
{
    reports = main.tblReportsOpen();
    groups = main.tblRptGroupsOpen();
    sections = main.tblRptSectionsOpen();
    fields = main.tblRptFieldsOpen();
    defaults = main.tblRptDefaultsOpen();
    reports.setIndex("O_RPT_ID");
}

void rptCloseDefinitionCursors(std::initializer_list<dao::Recordset*> cursors)
{
    for (dao::Recordset* rs : cursors) {
        if (*rs && rs->isOpen())
            rs->close();
        *rs = dao::Recordset();
    }
}

void clsRptPaint::CloseTables()
{
    rptCloseDefinitionCursors({&tblGroups_, &tblSections_, &tblFields_, &tblReports_, &tblDefaults_});
    if (reopened_) {
        // Cleared before the reopen, so a repeated call does not open the connection again, even
        // if this one throws.
        reopened_ = false;
        main_->OpenReportDb(true);
    }
}

// Loads a definition into the attached report, or sets up a new one when nAddorEdit is 1.
// Otherwise the key is sought exactly, then among the copies of the same report and sub-report. A
// failure during the load leaves state_ at 0, so Update stays barred until a later Store succeeds.
void clsRptPaint::Store(std::uint8_t nAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID,
                        std::int16_t nRptUserId)
{
    if (stored_)
        ResetStore();
    EnsureSqueezeColumn();
    try {
        // The definition is read table by table, a statement per seek and
        // window: one read transaction for all of them. It ends before a
        // "not found" reaches anyone, the error unwinding through it.
        const dao::ReadScope oneRead(main_->oReportDb());
        // Mode -1 leaves reopened_ false, so the CloseTables at the end does not swap the
        // connection while the read scope still holds it.
        OpenTables(-1);
        clsRptReport& r = *report_;
        if (nAddorEdit == 1) {
            r.nRptID = 0;
            r.nRptSubID = 0;
            r.nRptUserId = 0;
            NewDefinitionDefaults();
            stored_ = true;
        } else {
            stored_ = true;
            const std::string notFound = "Report ID Not Found :" + std::to_string(nRptID);
            tblReports_.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(nRptUserId)});
            if (tblReports_.noMatch()) {
                // The two-part key lands on the first row of this report and sub-report, whatever
                // its user. Asked for user 5, with rows for user 3 (Rpt_Org_UserId 2) and user 7
                // (Rpt_Org_UserId 5), the walk passes the first and stops at the second. A Null
                // Rpt_Org_UserId counts as 0.
                tblReports_.seek(">=", {Variant(nRptID), Variant(nRptSubID)});
                auto inVariant = [&] {
                    return !tblReports_.noMatch() && !tblReports_.eof()
                        && tblReports_.value("Rpt_ID").toInt() == nRptID
                        && tblReports_.value("Rpt_SubId").toLong() == nRptSubID;
                };
                if (!inVariant())
                    fail(painterr::ReportNotFound, "Store", notFound);
                // A copy made from the asked definition stands in for it. The
                // walk ends with the variant: no copy is reported as not found.
                while (inVariant() && nz(tblReports_.value("Rpt_Org_UserId")) != nRptUserId)
                    tblReports_.moveNext();
                if (!inVariant())
                    fail(painterr::ReportNotFound, "Store", notFound);
                // From here on the key is that of the copy, user 7 in that example, so a later
                // Update works on the copy's rows.
                nRptUserId = tblReports_.value("Rpt_UserID").toInt();
            }
            r.nRptID = nRptID;
            r.nRptSubID = nRptSubID;
            r.nRptUserId = nRptUserId;
            LoadDefinition();
        }
        CloseTables();
    } catch (...) {
        state_ = 0;
        CloseTables();
        throw;
    }
    state_ = 1;
}

// Expects tblReports_ to stand on the definition's row and the three key numbers to be set in the
// report. Groups and sections are added to the report's collections without emptying them first.
void clsRptPaint::LoadDefinition()
{
    clsRptReport& r = *report_;
    const dao::Recordset& rp = tblReports_;
    r.sRptName = trim(rp.value("Rpt_Name").toString());
    r.sRptShort = trim(rp.value("Rpt_Short").toString());
    r.bHasSubRpt = rp.value("Has_SubRpt").toBool();
    r.bSqueese = rp.value("Rpt_Squeese").toBool();
    r.bEnableBGPrinting = rp.value("Rpt_EnableBGPrinting").toBool();
    r.bCustomSizedPaper = nzBool(rp.value("Custom_SizedPaper"));
    r.lCustomPaperHeight = r.bCustomSizedPaper ? nz(rp.value("Custom_Height")) : 0;
    r.lCustomPaperWidth = r.bCustomSizedPaper ? nz(rp.value("Custom_Width")) : 0;
    r.bLandScape = rp.value("Rpt_LandScape").toBool();
    r.nPrinterCode = rp.value("Printer_Code").toInt();
    r.nPaperSizeCode = rp.value("PaperSize_Code").toInt();
    r.nRptHeaderSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Header")));
    r.nRptFooterSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Footer")));
    r.nPageHeaderSecID = static_cast<std::int16_t>(nz(rp.value("Page_Header")));
    r.nContPgHeaderSecID = static_cast<std::int16_t>(nz(rp.value("CPage_Header")));
    r.nPageFooterSecID = static_cast<std::int16_t>(nz(rp.value("Page_Footer")));
    r.nDetailsSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Details")));
    // A Null language is common (the language look-up reads it as English);
    // it must not stop the load.
    r.sRptLanguage = nzText(rp.value("RPT_LANGUAGE"));
    r.bRptDraft = rp.value("Rpt_Draft").toBool();
    r.bDraftRequired = draftRequired_;
    r.bSystemCreated = systemCreated_;

    const std::vector<Variant> key = {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)};

    tblGroups_.seek(">=", key);
    for (; !tblGroups_.noMatch() && rptSameDefinition(tblGroups_, r.nRptID, r.nRptSubID, r.nRptUserId);
         tblGroups_.moveNext()) {
        r.colGroups().Add(tblGroups_.value("Grp_SrNo").toByte(), tblGroups_.value("Grp_ID").toInt(),
                          tblGroups_.value("Grp_Name").toString(),
                          static_cast<std::int16_t>(nz(tblGroups_.value("Grp_Before"))),
                          static_cast<std::int16_t>(nz(tblGroups_.value("Grp_After"))), 0, 0);
    }

    // The items are sought once, at the first section. After that the cursor just moves forward,
    // so the sections have to come in ascending Sec_ID for their items to be found.
    bool fieldsSought = false;
    tblSections_.seek(">=", key);
    for (; !tblSections_.noMatch() && rptSameDefinition(tblSections_, r.nRptID, r.nRptSubID, r.nRptUserId);
         tblSections_.moveNext()) {
        const dao::Recordset& s = tblSections_;
        RptSectionPtr sec = r.colSections().Add(
            s.value("Sec_ID").toInt(), s.value("Sec_Name").toString(), s.value("Sec_Len").toInt(),
            s.value("Sec_Spaces").toInt(), s.value("Sec_Attrib").toLong(), s.value("Bottom_Align").toBool(), 0,
            s.value("Section_BackColor").toLong(), s.value("Section_Squeese").toBool(),
            s.value("Sec_OnSamePg").toBool());

        // The items of every section lie in one run of the items' index, by
        // section as the sections come: read in a single pass, where a seek
        // per section reads a window of rows past each.
        if (!fieldsSought) {
            tblFields_.seek(">=", key);
            fieldsSought = true;
        }
        const auto inDefinition = [&] {
            return !tblFields_.noMatch() && rptSameDefinition(tblFields_, r.nRptID, r.nRptSubID, r.nRptUserId);
        };
        // Passes over items of sections that do not exist: with sections 1 and 3 and items in 1,
        // 1, 2 and 3, section 3 skips the item of 2 and takes the last one.
        while (inDefinition()
               && (tblFields_.value("Sec_ID").isNull() || tblFields_.value("Sec_ID").toInt() < sec->nSecID))
            tblFields_.moveNext();
        // Counts the items kept, not the rows read: if the second of three is left out, the others
        // get 1 and 2.
        std::int16_t n = 0;
        for (; inDefinition() && !tblFields_.value("Sec_ID").isNull()
               && tblFields_.value("Sec_ID").toInt() == sec->nSecID;
             tblFields_.moveNext()) {
            const dao::Recordset& f = tblFields_;
            const std::int16_t type = f.value("Fld_Type").toInt();
            const std::uint8_t flag = static_cast<std::uint8_t>(nz(f.value("Flag")));
            RptPicture pic;
            // A picture is left out when a draft is required or when no image comes back for its
            // code. Items left out here are missing from the model, so an Update that replaces the
            // definition removes their rows too.
            if (type == rptPICTURE) {
                if (draftRequired_)
                    continue;
                pic = main_->LoadImageByCode(nzText(f.value("Fld_Text")));
                if (!pic)
                    continue;
            }
            if (type == rptSUBREPORT && flag == rptflag::Remove)
                continue;
            ++n;
            auto item = std::make_shared<clsRptField>();
            for (const RptFieldProperty& p : rptFieldProperties())
                rptReadColumn(p, f, *item);
            // Set after the loop, which skips the place number, and before rptNormaliseField, so
            // that the item is complete when it is normalised.
            item->nFldSrNo = n;
            item->objPicture = pic;
            rptNormaliseField(*item);
            sec->colRptFields().AddField(item);
        }
    }
}

// Returns true or throws. After success a new Store is needed, while a throw from UpdateDefinition
// leaves state_ at 3, so the same report can be tried again without one.
bool clsRptPaint::Update(std::uint8_t nAddorEdit)
{
    if (state_ < 1)
        fail(painterr::UpdateWithoutStore, "Update", "RptPaint Update Can't start without Store");
    state_ = 2;
    UpdateDefinition(nAddorEdit);
    state_ = 4;
    ResetStore();
    return true;
}

// Mode 1 adds, 2 deletes the old rows and writes the new ones, 3 deletes. The column check and the
// opening of the tables come before beginTrans, since both may reopen the connection.
void clsRptPaint::UpdateDefinition(std::uint8_t nAddorEdit)
{
    state_ = 3;
    dao::Workspace ws = clsRptMain::Workspace();
    // Inside another store's update this one nests in its transaction and
    // keeps its connection: reopening it would close the tables the
    // enclosing update still works on. Only the outermost goes back to
    // read-only.
    const bool nested = ws.inTransaction();
    bool began = false;
    try {
        EnsureSqueezeColumn();
        OpenTables(0);
        // Takes back the mark that OpenTables(0) has just set, so CloseTables leaves the enclosing
        // update's connection alone.
        if (nested)
            reopened_ = false;
        ws.beginTrans();
        began = true;
        const clsRptReport& r = *report_;
        // An edit (2) whose Reports row is gone turns into an add, so the definition is written
        // anew and the delete step is passed over.
        if (nAddorEdit != 1) {
            tblReports_.seek("=", {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)});
            if (tblReports_.noMatch())
                nAddorEdit = 1;
        }
        if (nAddorEdit == 2 || nAddorEdit == 3)
            DeleteDefinition(nAddorEdit == 3);
        if (nAddorEdit != 3)
            WriteDefinition();
        ws.commitTrans();
        // Cleared right after the commit, so an error while closing does not lead to a rollback.
        began = false;
        CloseTables();
    } catch (...) {
        // Nothing of a failed update is kept and no transaction of its own
        // stays open on the shared workspace; the connection goes back to
        // read-only.
        if (began) {
            try {
                ws.rollback();
            } catch (...) {
            }
        }
        try {
            // Forced on, since the error may have struck after EnsureSqueezeColumn made the
            // connection writable but before OpenTables set the mark.
            if (!nested)
                reopened_ = true;
            CloseTables();
        } catch (...) {
        }
        throw;
    }
}

void clsRptPaint::DeleteDefinition(bool dropDefaults)
{
    const clsRptReport& r = *report_;
    rptDeleteDefinitionRows({r.nRptID, r.nRptSubID, r.nRptUserId}, tblReports_, tblGroups_, tblSections_,
                            tblFields_, tblDefaults_, dropDefaults);
}

// Works through the caller's cursors and begins no transaction itself, so the caller has to hold
// one if a half-done delete must not stay.
void rptDeleteDefinitionRows(const RptDefinitionKey& k, dao::Recordset& reports, dao::Recordset& groups,
                             dao::Recordset& sections, dao::Recordset& fields, dao::Recordset& defaults,
                             bool dropDefaults)
{
    const std::vector<Variant> key = {Variant(k.nRptID), Variant(k.nRptSubID), Variant(k.nRptUserId)};
    for (dao::Recordset* rs : {&groups, &fields, &sections}) {
        rs->seek(">=", key);
        if (rs->noMatch())
            continue;
        // The cursor stays on the deleted row until moveNext, so the step is needed after each
        // delete. The eof test in rptSameDefinition ends the walk at the end of the table.
        while (rptSameDefinition(*rs, k.nRptID, k.nRptSubID, k.nRptUserId)) {
            rs->deleteRecord();
            rs->moveNext();
        }
    }
    // The user's default choice survives a replace of the same definition;
    // only deleting the definition removes its default rows.
    if (dropDefaults) {
        defaults.setIndex("O_RPTDEF_ID");
        defaults.seek(">=", key);
        if (!defaults.noMatch()) {
            while (rptSameDefinition(defaults, k.nRptID, k.nRptSubID, k.nRptUserId)) {
                defaults.deleteRecord();
                defaults.moveNext();
            }
        }
    }
    reports.seek("=", key);
    if (!reports.noMatch())
        reports.deleteRecord();
}

namespace {

// The report's own row, the sub-report flag as the report holds it.
void paintWriteReportRow(dao::Recordset& rp, const clsRptReport& r)
{
    rp.addNew();
    rp.setValue("Rpt_ID", r.nRptID);
    rp.setValue("Rpt_SubId", r.nRptSubID);
    rp.setValue("Rpt_UserID", r.nRptUserId);
    rp.setValue("Rpt_Name", trim(r.sRptName));
    rp.setValue("Rpt_Short", trim(r.sRptShort));
    rp.setValue("Has_SubRpt", r.bHasSubRpt);
    rp.setValue("Rpt_Squeese", r.bSqueese);
    rp.setValue("Rpt_EnableBGPrinting", r.bEnableBGPrinting);
    rp.setValue("Custom_SizedPaper", r.bCustomSizedPaper);
    rp.setValue("Custom_Height", r.bCustomSizedPaper ? r.lCustomPaperHeight : 0);
    rp.setValue("Custom_Width", r.bCustomSizedPaper ? r.lCustomPaperWidth : 0);
    rp.setValue("Rpt_LandScape", r.bLandScape);
    rp.setValue("Printer_Code", r.nPrinterCode);
    rp.setValue("PaperSize_Code", r.nPaperSizeCode);
    rp.setValue("Rpt_Header", clsRptPaint::SetZero_Null(r.nRptHeaderSecID));
    rp.setValue("Rpt_Footer", clsRptPaint::SetZero_Null(r.nRptFooterSecID));
    rp.setValue("Page_Header", clsRptPaint::SetZero_Null(r.nPageHeaderSecID));
    rp.setValue("CPage_Header", clsRptPaint::SetZero_Null(r.nContPgHeaderSecID));
    rp.setValue("Page_Footer", clsRptPaint::SetZero_Null(r.nPageFooterSecID));
    rp.setValue("Rpt_Details", clsRptPaint::SetZero_Null(r.nDetailsSecID));
    rp.setValue("RPT_LANGUAGE", r.sRptLanguage);
    // A required draft marks the row as a draft and as system-created, whatever the report's own
    // two flags say.
    rp.setValue("Rpt_Draft", r.bDraftRequired ? true : r.bRptDraft);
    rp.setValue("System_Created", r.bDraftRequired ? true : r.bSystemCreated);
    rp.update();
}

// The groups in their order, numbered from 1.
void paintWriteGroupRows(dao::Recordset& groups, const clsRptReport& r)
{
    // The number comes from the position in the collection, so groups loaded as 1, 3 and 4 are
    // stored as 1, 2 and 3. It is a byte, which gives room for 255 groups.
    std::uint8_t p = 0;
    for (const RptGroupPtr& g : r.colGroups()) {
        ++p;
        groups.addNew();
        groups.setValue("Rpt_ID", r.nRptID);
        groups.setValue("Rpt_SubId", r.nRptSubID);
        groups.setValue("Rpt_UserID", r.nRptUserId);
        groups.setValue("Grp_SrNo", p);
        groups.setValue("Grp_ID", g->nGrpID);
        groups.setValue("Grp_Name", g->sGrpName);
        groups.setValue("Grp_Before", clsRptPaint::SetZero_Null(g->nGrpBeforeSecID));
        groups.setValue("Grp_After", clsRptPaint::SetZero_Null(g->nGrpAfterSecID));
        groups.update();
    }
}

// The section id is written as the model holds it and is not renumbered, because the report row,
// the groups and the items refer to sections by it.
void paintWriteSectionRow(dao::Recordset& rs, const clsRptReport& r, const clsRptSection& s)
{
    rs.addNew();
    rs.setValue("Rpt_ID", r.nRptID);
    rs.setValue("Rpt_SubId", r.nRptSubID);
    rs.setValue("Rpt_UserID", r.nRptUserId);
    rs.setValue("Sec_ID", s.nSecID);
    rs.setValue("Sec_Name", s.sSecName);
    rs.setValue("Sec_Len", s.iSecLen);
    rs.setValue("Sec_Spaces", s.iSecSpaces);
    rs.setValue("Sec_Attrib", s.lSecAttrib);
    rs.setValue("Section_BackColor", s.lSectionBackColor);
    rs.setValue("Bottom_Align", s.bBottomAlign);
    rs.setValue("Section_Squeese", s.bSectionSqz);
    rs.setValue("Sec_OnSamePg", s.bSectionOnSamePg);
    rs.update();
}

}  // namespace

void clsRptPaint::WriteDefinition()
{
    clsRptReport& r = *report_;
    dao::Recordset& rp = tblReports_;
    const bool writtenHasSub = r.bHasSubRpt;
    paintWriteReportRow(rp, r);

    // Built up afresh from the items below and compared at the end with the value already written
    // to the report's row.
    r.bHasSubRpt = false;

    paintWriteGroupRows(tblGroups_, r);

    for (const RptSectionPtr& s : r.colSections()) {
        paintWriteSectionRow(tblSections_, r, *s);

        std::int16_t q = 0;
        for (const RptFieldPtr& f : s->colRptFields()) {
            ++q;
            // A copy under way duplicates what the item names before the row
            // is begun: the duplicate is written through the same tables.
            if (f->nSubRpt_UserID < 0 && (f->iFldType == rptSUBREPORT || f->iFldType == rptCHART))
                ResolveCopyMark(*f);
            dao::Recordset& fs = tblFields_;
            fs.addNew();
            fs.setValue("Rpt_ID", r.nRptID);
            fs.setValue("Rpt_SubID", r.nRptSubID);
            fs.setValue("Rpt_UserID", r.nRptUserId);
            fs.setValue("Sec_ID", s->nSecID);
            for (const RptFieldProperty& p : rptFieldProperties())
                rptWriteColumn(p, *f, q, fs);
            fs.update();
            if (f->iFldType == rptSUBREPORT) {
                // Thrown after the item's row is written; the rollback in UpdateDefinition takes
                // it out again.
                if (f->nSubRptID == 0)
                    throw dao::Error(painterr::SubReportWithoutId, "clsRptPaint:Update",
                                     "Sub-report item without a report number");
                r.bHasSubRpt = true;
            }
        }
    }
    // The row went in before the items were walked, so a wrong flag shows up just here and undoes
    // the whole update. The report object keeps the recomputed flag.
    if (writtenHasSub != r.bHasSubRpt)
        throw dao::Error(painterr::HasSubRptMismatch, "clsRptPaint:Update",
                         "Has_SubRpt does not agree with the sub-report items");
}

// Gives the printer's usable width divided by the width of the report's own paper, with height and
// width swapped for landscape. A ScaleWidth of 9000 on paper 12000 wide gives 0.75; with printer
// orientation 2 it is 8400 / 12000 = 0.7.
double clsRptPaint::GetReformatFactors(bool& ok)
{
    const clsRptReport& r = *report_;
    std::int32_t w = 0, h = 0;
    float sw = 0, sh = 0;
    ok = main_->GetPaperWidthHeight(r.nPaperSizeCode, w, h, &sw, &sh);
    double W = sw, H = sh;
    if (r.bLandScape)
        std::swap(W, H);
    // A width of 0 would break the division below, so it is treated like a missing paper row.
    if (!ok || W <= 0) {
        ok = false;
        return 1.0;
    }
    RptPlatformPrinter& printer = rptPrinter();
    double P = printer.ScaleWidth();
    if (printer.Orientation() == 2)
        P -= 600;
    return P / W;
}

// The two destination codes just tell whether anything changes; the factor comes from the report's
// paper and the current printer, which has to be set up beforehand. The codes in the report are
// not updated here, and a second call would scale the scaled layout again.
void clsRptPaint::ReformatReport(std::int16_t nPrinterCodeDst, std::int16_t nPaperSizeCodeDst)
{
    clsRptReport& r = *report_;
    if (nPrinterCodeDst == r.nPrinterCode && nPaperSizeCodeDst == r.nPaperSizeCode)
        return;
    bool ok = false;
    const double X = GetReformatFactors(ok);
    // No paper row for the definition: no factor, the layout stays as it is.
    if (!ok)
        return;
    for (const RptSectionPtr& s : r.colSections()) {
        for (const RptFieldPtr& f : s->colRptFields()) {
            const double size = f->iFontSize;
            f->iFldXPos = static_cast<float>(f->iFldXPos * X);
            f->iFldXLen = static_cast<float>(f->iFldXLen * X);
            // Fonts shrink but do not grow: at 0.75 a size of 10 gives 7.5 and becomes 8, while at
            // 1.2 the test 10 > 12 fails and 10 stays. Vertical positions are not touched.
            if (f->iFontSize > size * X)
                f->iFontSize = static_cast<std::int16_t>(std::nearbyint(size * X));
        }
    }
}

}  // namespace quillon
