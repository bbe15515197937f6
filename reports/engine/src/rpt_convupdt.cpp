/*
 * Carries the marked rows of a report definition from a user database into the engine's report
 * file. Attach binds the engine, the model and the user database; Store then fills the model with
 * the groups, sections and items that carry a mark, and Update writes them out in a transaction,
 * adding, editing or deleting by mark. While loading, pending_ collects a statement to clear each
 * mark taken, and Update runs these together with the writes. state_ enforces the order: Update
 * refuses to start until a Store has succeeded.
 */
#include <dao/text.h>
#include <quillon/rpt_convupdt.h>
#include <quillon/rpt_main.h>

#include "rpt_nz.h"
#include "rpt_paint_columns.h"

#include <set>
#include <string>
#include <vector>

namespace quillon {

namespace {

using dao::Variant;
using dao::trim;

[[noreturn]] void convFail(int number, const std::string& member, const std::string& text)
{
    throw dao::Error(number, "clsRptPaint:" + member, text);
}

// Any other value, 0 included, counts as unmarked, and such a row is not loaded.
bool convMarked(std::uint8_t flag)
{
    return flag == rptflag::New || flag == rptflag::Changed || flag == rptflag::Remove;
}

std::uint8_t convMarkOf(const dao::Recordset& rs) { return static_cast<std::uint8_t>(nz(rs.value("Flag"))); }

// Item columns this store neither loads nor writes; a row it adds takes the
// table's defaults for them. The serial number is the row's key, handled apart.
const std::set<std::string> kConvItemColumnsLeft = {"Fld_SrNo",        "Fld_Id",          "Fld_OnlyOnFstPg",
                                                "Fld_OnlyOnLstPg", "Word_Wrap",       "Flag"};

// The pointer is tested first: a property without a column has a null one, and looking that up in
// the set would build a string from it. Loading and writing share this test, so they cover the
// same columns.
bool convItemColumnTaken(const RptFieldProperty& p) { return p.column && !kConvItemColumnsLeft.count(p.column); }

// Positions the cursor on the row of the key; a row a mark says is there
// but is not is the database's "no current record".
void convSeekRow(dao::Recordset& rs, const std::vector<Variant>& key)
{
    rs.seek("=", key);
    if (rs.noMatch())
        throw dao::Error(dao::err::NoCurrentRecord, "clsRptConvUpdt:Update", "No current record.");
}

// Puts the cursor where its mark asks: true with a new row begun (the key
// absent) or the row's edit begun; false when the row is deleted, already
// there though marked new, or unmarked.
bool convBeginByMark(dao::Recordset& rs, const std::vector<Variant>& key, std::uint8_t mark)
{
    // After true the caller has to fill the columns and call update, since the addNew or edit is
    // still open.
    switch (mark) {
    case rptflag::New:
        // New does not overwrite: a row already stored under the key wins, and the caller moves on
        // without an update.
        rs.seek("=", key);
        if (!rs.noMatch()) return false;
        rs.addNew();
        return true;
    case rptflag::Changed:
        // Changed and Remove rely on the row being there; if it is not, the error makes Update
        // roll everything back.
        convSeekRow(rs, key);
        rs.edit();
        return true;
    case rptflag::Remove:
        convSeekRow(rs, key);
        rs.deleteRecord();
        return false;
    default:
        return false;
    }
}

// Takes the key by value, so the caller's copy stays as it is and calls can be nested: a
// three-part key wrapped twice has five parts.
std::vector<Variant> convWith(std::vector<Variant> key, const Variant& v)
{
    key.push_back(v);
    return key;
}

// Expects a row begun with addNew or edit and leaves the update to the caller. The key is written
// as well, so one routine serves new and changed reports.
void convWriteReportColumns(dao::Recordset& rp, const clsRptReport& r)
{
    rp.setValue("Rpt_ID", r.nRptID);
    rp.setValue("Rpt_SubId", r.nRptSubID);
    rp.setValue("Rpt_UserID", r.nRptUserId);
    rp.setValue("Rpt_Name", trim(r.sRptName));
    rp.setValue("Rpt_Short", trim(r.sRptShort));
    rp.setValue("Has_SubRpt", r.bHasSubRpt);
    rp.setValue("Rpt_Squeese", r.bSqueese);
    rp.setValue("Rpt_EnableBGPrinting", r.bEnableBGPrinting);
    rp.setValue("Rpt_LandScape", r.bLandScape);
    rp.setValue("Printer_Code", r.nPrinterCode);
    rp.setValue("PaperSize_Code", r.nPaperSizeCode);
    rp.setValue("Rpt_Header", clsRptPaint::SetZero_Null(r.nRptHeaderSecID));
    rp.setValue("Rpt_Footer", clsRptPaint::SetZero_Null(r.nRptFooterSecID));
    rp.setValue("Page_Header", clsRptPaint::SetZero_Null(r.nPageHeaderSecID));
    rp.setValue("CPage_Header", clsRptPaint::SetZero_Null(r.nContPgHeaderSecID));
    rp.setValue("Page_Footer", clsRptPaint::SetZero_Null(r.nPageFooterSecID));
    rp.setValue("Rpt_Details", clsRptPaint::SetZero_Null(r.nDetailsSecID));
}

void convWriteKey(dao::Recordset& rs, const clsRptReport& r)
{
    rs.setValue("Rpt_ID", r.nRptID);
    rs.setValue("Rpt_SubId", r.nRptSubID);
    rs.setValue("Rpt_UserID", r.nRptUserId);
}

}  // namespace

clsRptConvUpdt::~clsRptConvUpdt()
{
    try {
        CloseTables();
    } catch (...) {
    }
}

void clsRptConvUpdt::Attach(const std::shared_ptr<clsRptMain>& main, const RptReportPtr& report,
                            const dao::Database& dbUser)
{
    main_ = main;
    report_ = report;
    dbUser_ = dbUser;
    // A Store made for the previous binding no longer counts; Update needs a new one.
    state_ = 0;
}

void clsRptConvUpdt::OpenTables(bool forWriting)
{
    reopened_ = false;
    // Store writes the Reports row's mark too, so both calls need the
    // engine's file writable; it goes back to read-only afterwards.
    if (forWriting && (!main_->oReportDb() || main_->IsReadOnly())) {
        main_->OpenReportDb(false);
        // Set only after the open has succeeded, and only when this call changed the mode, so
        // CloseTables leaves a file that was writable before as it was.
        reopened_ = true;
    }
    rptOpenDefinitionCursors(*main_, tblReports_, tblGroups_, tblSections_, tblFields_, tblDefaults_);
}

void clsRptConvUpdt::CloseTables()
{
    rptCloseDefinitionCursors({&tblGroups_, &tblSections_, &tblFields_, &tblReports_, &tblDefaults_});
    if (reopened_) {
        // Cleared before the reopening: if that throws, the second CloseTables in a caller's catch
        // block does not try it again.
        reopened_ = false;
        main_->OpenReportDb(true);
    }
}

// Clears the mark of the row the cursor stands on, which the caller must have positioned; other
// rows keep theirs. A recordset at both ends at once has no rows and is left alone.
void clsRptConvUpdt::SetFlag(dao::Recordset& tblNew)
{
    if (tblNew.bof() && tblNew.eof())
        return;
    tblNew.edit();
    tblNew.setValue("Flag", 0);
    tblNew.update();
}

// Mode 1 blanks header fields and loads no rows; other modes look the key up in the engine's
// Reports table and then load the marked rows. state_ becomes 1 only at the very end, so a failed
// Store leaves Update blocked.
void clsRptConvUpdt::Store(std::uint8_t nAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID,
                           std::int16_t nRptUserId, dao::Recordset* /*tblNew*/)
{
    // A pending definition is discarded; the model keeps what it holds.
    stored_ = false;
    pending_.clear();
    state_ = 0;
    try {
        OpenTables(true);
        clsRptReport& r = *report_;
        stored_ = true;
        if (nAddorEdit == 1) {
            r.nRptID = 0;
            r.nRptSubID = 0;
            r.nRptUserId = 0;
            r.sRptName.clear();
            r.sRptShort.clear();
            r.nPrinterCode = 0;
            r.nPaperSizeCode = 0;
            r.bHasSubRpt = false;
            r.bSqueese = true;
            r.nRptHeaderSecID = r.nRptFooterSecID = r.nPageHeaderSecID = 0;
            r.nContPgHeaderSecID = r.nPageFooterSecID = r.nDetailsSecID = 0;
        } else {
            tblReports_.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(nRptUserId)});
            if (tblReports_.noMatch())
                convFail(painterr::ReportNotFound, "Store", "Report ID Not Found :" + std::to_string(nRptID));
            r.nRptID = nRptID;
            r.nRptSubID = nRptSubID;
            r.nRptUserId = nRptUserId;
            LoadMarked(nAddorEdit);
        }
        CloseTables();
    } catch (...) {
        state_ = 0;
        try {
            CloseTables();
        } catch (...) {
        }
        throw;
    }
    state_ = 1;
}

// In mode 2 the header fields and nFlag stay as the model has them, so what happens to the Reports
// row depends on the nFlag set beforehand. Groups, sections and items are read in every mode that
// gets here.
void clsRptConvUpdt::LoadMarked(std::uint8_t nAddorEdit)
{
    clsRptReport& r = *report_;
    if (nAddorEdit != 2) {
        const dao::Recordset& rp = tblReports_;
        r.sRptName = trim(nzText(rp.value("Rpt_Name")));
        r.sRptShort = trim(nzText(rp.value("Rpt_Short")));
        r.bHasSubRpt = nzBool(rp.value("Has_SubRpt"));
        // A column that was never filled counts as true, the same value Store gives a blank
        // definition.
        const Variant squeeze = rp.value("Rpt_Squeese");
        r.bSqueese = (squeeze.isNull() || squeeze.isEmpty()) ? true : squeeze.toBool();
        r.bEnableBGPrinting = nzBool(rp.value("Rpt_EnableBGPrinting"));
        r.bLandScape = nzBool(rp.value("Rpt_LandScape"));
        r.nPrinterCode = static_cast<std::int16_t>(nz(rp.value("Printer_Code")));
        r.nPaperSizeCode = static_cast<std::int16_t>(nz(rp.value("PaperSize_Code")));
        r.nRptHeaderSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Header")));
        r.nRptFooterSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Footer")));
        r.nPageHeaderSecID = static_cast<std::int16_t>(nz(rp.value("Page_Header")));
        r.nContPgHeaderSecID = static_cast<std::int16_t>(nz(rp.value("CPage_Header")));
        r.nPageFooterSecID = static_cast<std::int16_t>(nz(rp.value("Page_Footer")));
        r.nDetailsSecID = static_cast<std::int16_t>(nz(rp.value("Rpt_Details")));
        r.nFlag = convMarkOf(rp);
    }
    // Nothing is cleared yet; the statement waits for Update. It is the only one for the engine's
    // own file (the true in front) and the only one that does not compare the mark.
    pending_.push_back({true, "Update Reports Set Flag = 0 Where Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
                        {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)}});

    const std::vector<Variant> key = {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)};

    dao::Recordset groups = dbUser_.openRecordset("RptGroups", dao::RecordsetType::Table);
    groups.setIndex("O_RPTGRP_ID_GRPID");
    // The seek lands on the first row at or after the key, and the loop runs on until
    // rptSameDefinition meets another identity.
    groups.seek(">=", key);
    for (; !groups.noMatch() && rptSameDefinition(groups, r.nRptID, r.nRptSubID, r.nRptUserId); groups.moveNext()) {
        const std::uint8_t mark = convMarkOf(groups);
        if (!convMarked(mark))
            continue;
        r.colGroups().Add(static_cast<std::uint8_t>(nz(groups.value("Grp_SrNo"))),
                          static_cast<std::int16_t>(nz(groups.value("Grp_ID"))), nzText(groups.value("Grp_Name")),
                          static_cast<std::int16_t>(nz(groups.value("Grp_Before"))),
                          static_cast<std::int16_t>(nz(groups.value("Grp_After"))), 0, mark);
        // The mark read is part of the condition. If a row taken as Changed is marked Remove
        // before Update runs, the statement no longer finds it, and the newer mark stays for the
        // next conversion.
        pending_.push_back({false,
                            "Update RptGroups Set Flag = 0 Where Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? "
                            "AND Grp_SrNo = ? AND Flag = ?",
                            convWith(convWith(key, groups.value("Grp_SrNo")), Variant(mark))});
    }
    groups.close();

    dao::Recordset sections = dbUser_.openRecordset("RptSections", dao::RecordsetType::Table);
    sections.setIndex("ReportsRptSections");
    sections.seek(">=", key);
    for (; !sections.noMatch() && rptSameDefinition(sections, r.nRptID, r.nRptSubID, r.nRptUserId);
         sections.moveNext()) {
        const dao::Recordset& s = sections;
        // Items are reached only through their section: when the section has no mark, the marks of
        // its items are not looked at.
        const std::uint8_t mark = convMarkOf(s);
        if (!convMarked(mark))
            continue;
        RptSectionPtr sec = r.colSections().Add(
            s.value("Sec_ID").toInt(), nzText(s.value("Sec_Name")), s.value("Sec_Len").toInt(),
            s.value("Sec_Spaces").toInt(), s.value("Sec_Attrib").toLong(), s.value("Bottom_Align").toBool(), mark,
            s.value("Section_BackColor").toLong(), s.value("Section_Squeese").toBool());
        LoadMarkedItems(*sec);
        pending_.push_back({false,
                            "Update RptSections Set Flag = 0 Where Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ? "
                            "AND Sec_ID = ? AND Flag = ?",
                            convWith(convWith(key, Variant(sec->nSecID)), Variant(mark))});
    }
    sections.close();
}

void clsRptConvUpdt::LoadMarkedItems(clsRptSection& section)
{
    const clsRptReport& r = *report_;
    dao::Recordset f = dbUser_.openRecordset("RptFields", dao::RecordsetType::Table);
    f.setIndex("O_RPTFLD_ID_SECID");
    // Sec_ID as the fourth key part starts the walk at this section. The loop has to test it as
    // well, because another section of the same report may follow in the index.
    f.seek(">=", {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId), Variant(section.nSecID)});
    for (; !f.noMatch() && rptSameDefinition(f, r.nRptID, r.nRptSubID, r.nRptUserId)
           && f.value("Sec_ID").toInt() == section.nSecID;
         f.moveNext()) {
        const std::uint8_t mark = convMarkOf(f);
        if (!convMarked(mark))
            continue;
        auto item = std::make_shared<clsRptField>();
        for (const RptFieldProperty& p : rptFieldProperties())
            if (convItemColumnTaken(p))
                rptReadColumn(p, f, *item);
        // The stored serial number is the item's number and key.
        item->nFldSrNo = static_cast<std::int16_t>(nz(f.value("Fld_SrNo")));
        item->nFlag = mark;
        // The row holds only the picture's code, in Fld_Text; the image itself is fetched here.
        if (item->iFldType == rptPICTURE)
            item->objPicture = main_->LoadImageByCode(nzText(f.value("Fld_Text")));
        section.colRptFields().AddField(item);
        pending_.push_back({false,
                            "Update RptFields Set Flag = 0 Where Rpt_ID = ? AND Rpt_SubID = ? AND Rpt_UserID = ? "
                            "AND Sec_ID = ? AND Fld_SrNo = ? AND Flag = ?",
                            {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId),
                             Variant(section.nSecID), f.value("Fld_SrNo"), Variant(mark)}});
    }
    f.close();
}

// Writes the model out and forgets the pending marks once that has worked. If it throws, pending_
// is kept and state_ stays at 3, so Update can be called again without another Store.
bool clsRptConvUpdt::Update(std::uint8_t nAddorEdit)
{
    if (state_ < 1)
        convFail(painterr::UpdateWithoutStore, "Update", "RptPaint Update Can't start without Store");
    state_ = 2;
    state_ = 3;
    dao::Workspace ws = clsRptMain::Workspace();
    // The marks taken are cleared with the writes they stand for, so a
    // failed update leaves them for the next conversion. A dbUser of another
    // workspace gets a transaction of its own, committed right after.
    dao::Workspace userWs = dbUser_.workspace();
    // When both databases share a workspace, the transaction on ws covers the marks too, and no
    // second one is begun.
    const bool ownUserTrans = userWs.impl() != ws.impl();
    bool began = false;
    bool userBegan = false;
    try {
        OpenTables(true);
        ws.beginTrans();
        began = true;
        if (ownUserTrans) {
            userWs.beginTrans();
            userBegan = true;
        }
        const clsRptReport& r = *report_;
        const std::vector<Variant> key = {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)};
        // A definition the engine lacks cannot be deleted as a whole, so mode 3 falls back to 1
        // here and goes by the marks.
        if (nAddorEdit != 1) {
            tblReports_.seek("=", key);
            if (tblReports_.noMatch())
                nAddorEdit = 1;
        }
        if (nAddorEdit == 3)
            rptDeleteDefinitionRows({r.nRptID, r.nRptSubID, r.nRptUserId}, tblReports_, tblGroups_, tblSections_,
                                    tblFields_, tblDefaults_, true);
        else
            ApplyByMarks();
        // Runs after the writes and inside the transactions, so a statement that throws takes the
        // writes back with it.
        for (const PendingClear& c : pending_)
            (c.engine ? main_->oReportDb() : dbUser_).execute(c.sql, dao::opt::None, c.params);
        CloseTables();
        // The engine's writes are committed before the cleared marks. If the second commit fails,
        // the marks are still there and the rows are met again next time; the other order could
        // clear marks whose writes were lost.
        ws.commitTrans();
        began = false;
        if (userBegan) {
            userBegan = false;
            userWs.commitTrans();
        }
    } catch (...) {
        // began and userBegan tell which transactions are still open. Errors of the rollbacks are
        // dropped so that the first error is the one rethrown.
        if (userBegan) {
            try {
                userWs.rollback();
            } catch (...) {
            }
        }
        if (began) {
            try {
                ws.rollback();
            } catch (...) {
            }
        }
        try {
            CloseTables();
        } catch (...) {
        }
        throw;
    }
    state_ = 4;
    stored_ = false;
    pending_.clear();
    state_ = 0;
    return true;
}

// The Reports row goes first, then the groups, then each section followed by its items. The
// sub-report check comes last, because only then have all the items been visited.
void clsRptConvUpdt::ApplyByMarks()
{
    clsRptReport& r = *report_;
    const std::vector<Variant> key = {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId)};

    switch (r.nFlag) {
    case rptflag::New:
        // The early return below counts as success for Update, which goes on to clear the marks.
        tblReports_.seek("=", key);
        if (!tblReports_.noMatch())
            return;  // the definition is there already: nothing at all is written
        tblReports_.addNew();
        convWriteReportColumns(tblReports_, r);
        tblReports_.update();
        break;
    case rptflag::Changed:
        convSeekRow(tblReports_, key);
        tblReports_.edit();
        convWriteReportColumns(tblReports_, r);
        tblReports_.update();
        break;
    case rptflag::Remove:
        convSeekRow(tblReports_, key);
        tblReports_.deleteRecord();
        break;
    default:
        break;
    }

    // Reset only after the Reports row was written with the model's value. ApplyItems sets it
    // again for each sub-report item it writes, and the check at the end compares the result with
    // the stored column.
    r.bHasSubRpt = false;

    tblGroups_.setIndex("O_RPTGRP_ID_GRPID");
    std::uint8_t p = 0;
    for (const RptGroupPtr& g : r.colGroups()) {
        // Counts skipped groups as well, so a new group's Grp_SrNo is its place in the model: the
        // third group gets 3 even if the first two were not written.
        ++p;
        if (!convBeginByMark(tblGroups_, convWith(key, Variant(g->nGrpID)), g->nFlag)) continue;
        if (g->nFlag == rptflag::New) {
            convWriteKey(tblGroups_, r);
            tblGroups_.setValue("Grp_SrNo", p);
        }
        tblGroups_.setValue("Grp_ID", g->nGrpID);
        tblGroups_.setValue("Grp_Name", g->sGrpName);
        tblGroups_.setValue("Grp_Before", clsRptPaint::SetZero_Null(g->nGrpBeforeSecID));
        tblGroups_.setValue("Grp_After", clsRptPaint::SetZero_Null(g->nGrpAfterSecID));
        tblGroups_.update();
    }

    tblSections_.setIndex("O_RPTSEC_ID_SECID");
    for (const RptSectionPtr& s : r.colSections()) {
        const std::vector<Variant> skey = convWith(key, Variant(s->nSecID));
        tblSections_.seek("=", skey);
        // an existing section marked new is left whole, its items too
        if (s->nFlag == rptflag::New && !tblSections_.noMatch()) continue;
        // For a section marked Remove this deletes the row and gives false. ApplyItems still runs
        // below, so the section's items are handled by their own marks.
        const bool write = convBeginByMark(tblSections_, skey, s->nFlag);
        if (write && s->nFlag == rptflag::New) {
            convWriteKey(tblSections_, r);
            tblSections_.setValue("Sec_ID", s->nSecID);
        }
        if (write) {
            tblSections_.setValue("Sec_Name", s->sSecName);
            tblSections_.setValue("Sec_Len", s->iSecLen);
            tblSections_.setValue("Sec_Spaces", s->iSecSpaces);
            tblSections_.setValue("Sec_Attrib", s->lSecAttrib);
            tblSections_.setValue("Section_BackColor", s->lSectionBackColor);
            tblSections_.setValue("Section_Squeese", s->bSectionSqz);
            tblSections_.setValue("Bottom_Align", s->bBottomAlign);
            tblSections_.update();
        }
        ApplyItems(*s);
    }

    // The sub-report flag of the definition's row as it now stands; a row
    // deleted here, or never there, has nothing to disagree with.
    tblReports_.seek("=", key);
    if (!tblReports_.noMatch() && nzBool(tblReports_.value("Has_SubRpt")) != r.bHasSubRpt)
        throw dao::Error(painterr::HasSubRptMismatch, "clsRptPaint:Update",
                         "Has_SubRpt does not agree with the sub-report items");
}

void clsRptConvUpdt::ApplyItems(const clsRptSection& section)
{
    clsRptReport& r = *report_;
    tblFields_.setIndex("O_RPTFLD_ID_SECID_SRNO");
    std::int16_t q = 0;
    for (const RptFieldPtr& f : section.colRptFields()) {
        // Advances for skipped items too: two items loaded with the numbers 4 and 9 have q at 1
        // and 2, and those are the numbers sought, and stored when the item is new.
        ++q;
        // Looked up by the item's place in its section, not the number it
        // was loaded with.
        const std::vector<Variant> fkey = {Variant(r.nRptID), Variant(r.nRptSubID), Variant(r.nRptUserId),
                                           Variant(section.nSecID), Variant(q)};
        if (!convBeginByMark(tblFields_, fkey, f->nFlag)) continue;
        if (f->nFlag == rptflag::New) {
            tblFields_.setValue("Rpt_ID", r.nRptID);
            tblFields_.setValue("Rpt_SubID", r.nRptSubID);
            tblFields_.setValue("Rpt_UserID", r.nRptUserId);
            tblFields_.setValue("Sec_ID", section.nSecID);
            tblFields_.setValue("Fld_SrNo", q);
        }
        for (const RptFieldProperty& p : rptFieldProperties())
            if (convItemColumnTaken(p))
                rptWriteColumn(p, *f, q, tblFields_);
        tblFields_.update();
        if (f->iFldType == rptSUBREPORT) {
            // The item's row has been updated by now, but the throw reaches Update, whose rollback
            // takes it back.
            if (f->nSubRptID == 0)
                throw dao::Error(painterr::SubReportWithoutId, "clsRptPaint:Update",
                                 "Sub-report item without a report number");
            r.bHasSubRpt = true;
        }
    }
}

}  // namespace quillon
