/*
 * Runs a report from its definition to the finished document. PrintIt guards the whole run;
 * RunReport opens the report and its sub-reports, prints the copies, and then closes the reports
 * and ends or discards the document. Within a copy, rows flow through nested groups down to the
 * detail, and sections go out through the callback and the shared clsRptPrMain, whose
 * bPrintContinue stops the loops. Sub-reports are further clsRptPrint objects on the same
 * clsRptPrMain that hand page changes up to their parent. Attach must come before anything else.
 */
#include <quillon/rpt_print.h>

#include <optional>

#include "rpt_buffer.h"

#include <quillon/device.h>
#include <quillon/rpt_chart.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_prmain.h>

#include <dao/error.h>

namespace quillon {

namespace {

// The flags are tested in order and the first one set wins: preview comes before file, and file
// before draft.
int devTypeOf(const clsRptPrMain& pm)
{
    if (pm.bPrintToScreen())
        return dtype::Preview;
    if (pm.bPrintToFile())
        return dtype::RichText;
    if (pm.bPrintDraft())
        return dtype::Draft;
    return dtype::Printer;
}

}  // namespace

// Decides whether a row stays in the current group. Two nulls are one group, while a null and a
// value are two.
bool rptSameGroupKey(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Mostly the very same value again: no need to compare text without case.
    if (a == b)
        return true;
    // Values that cannot be ordered, by an empty result or an error, count as different: the group
    // ends and the run goes on.
    try {
        auto c = dao::compareValues(a, b);
        return c && *c == 0;
    } catch (const dao::Error&) {
        return false;
    }
}

clsRptPrint::clsRptPrint() = default;

clsRptPrint::~clsRptPrint() = default;

// The argument must not be null, as it is read at once. Sub-report runs left from an earlier use
// are dropped here.
void clsRptPrint::Attach(const std::shared_ptr<clsRptPrMain>& oRptPrMain)
{
    moRptPrMain = oRptPrMain;
    moRptMain = oRptPrMain->oRptMain();
    mcolSubReports.clear();
    bLastPage = false;
    mbPrintingPageFooter = false;
}

void clsRptPrint::PrintIt(const RptIPrintPtr& vrptICallBack, bool vbNoAbortbox)
{
    clsRptPrMain& pm = *moRptPrMain;
    pm.Env()->CheckPrinter();
    pm.bShowAbortBox(!vbNoAbortbox);
    // A page range passed in an earlier run of this object is no reason to
    // keep the document of this one.
    pm.bPrintOver = false;
    // A run that stops throws its half-made document away rather than leave it open.
    auto discard = [&pm] {
        // Errors raised while cleaning up are swallowed, so that the rethrow below still passes on
        // the one that stopped the run.
        try {
            if (pm.oOutputDevice)
                pm.oOutputDevice->KillDoc();
            pm.EndRun();
        } catch (...) {
        }
    };
    try {
        RunReport(vrptICallBack);
    } catch (const RptRunCancelled&) {
        // the user would not name the output file: nothing was written
        discard();
        // Cancelling returns normally, so the caller sees no error.
        return;
    } catch (...) {
        discard();  // the error goes to the caller
        throw;
    }
    pm.EndRun();
}

// The report is opened and closed once, however many copies are printed into the document.
void clsRptPrint::RunReport(const RptIPrintPtr& oCallBack)
{
    clsRptPrMain& pm = *moRptPrMain;
    if (!OpenReport(nullptr, oCallBack, nullptr))
        return;
    const std::int32_t copies = pm.iCopies();
    for (std::int32_t i = 1; i <= copies; ++i) {
        // OpenReport has already done this for the first copy; later ones need the device, the
        // page flags and the buffer settings set afresh.
        if (i > 1) {
            pm.InitOutputDevice(*oCallBack->oRptPrintParams());
            bLastPage = false;
            mbPrintingPageFooter = false;
            pm.oRptPrBuffer()->bSqueese = oRptReport->bSqueese;
            pm.oRptPrBuffer()->bEnableBGPrinting(oRptReport->bEnableBGPrinting);
        }
        PrintCopy();
        // A user's stop ends the run, not just this copy.
        if (pm.UserAborted())
            break;
        // The break goes between copies only: three copies get one after the first and one after
        // the second, so no blank page ends the document.
        if (i < pm.iCopies())
            pm.StartNewPage();
    }
    // Must follow the loop, since closing releases oRptReport, which the later copies still read.
    CloseReport(!pm.bPrintContinue);
    // Running past the wanted page range also clears bPrintContinue, but its pages are complete,
    // so bPrintOver keeps the document.
    if (pm.bPrintContinue || pm.bPrintOver) {
        pm.oOutputDevice->EndDoc();
        // The work is done: where the file went is said without it.
        pm.CloseProgress();
        pm.Env()->DocumentEnded(*pm.oOutputDevice);
    } else
        pm.oOutputDevice->KillDoc();
    pm.Env()->RestorePrinter();
}

// The object must be owned by a shared_ptr, because the callback is given shared_from_this().
// False means the report did not load and there is nothing to print.
bool clsRptPrint::OpenReport(clsRptPrint* oParentPrint, const RptIPrintPtr& oCallBack,
                             const RptIPrintPtr& oParentCallBack)
{
    moParentPrint = oParentPrint;
    rptICallBack = oCallBack;
    oCallBack->oReport(shared_from_this());
    oCallBack->oParent(oParentCallBack);
    // All 31 field sets start enabled; the sign bit is left out here and in the two methods that
    // change the mask.
    mlEnabledFldSets = 0x7FFFFFFF;
    if (!oCallBack->Load())
        return false;
    moRptID = oCallBack->oRptID();
    std::optional<RptReportPtr> loaded;
    if (!IsSubReport()) {
        // The definition comes first: the file offered is named after it.
        loaded = moRptPrMain->Env()->LoadDefinition(*moRptID);
        if (*loaded)
            moRptPrMain->Env()->SetReportName(QString::fromStdString((*loaded)->sRptName));
        moRptPrMain->InitOutputDevice(*oCallBack->oRptPrintParams());
    }
    LoadDefinition(std::move(loaded));
    iPageFooterLen = SectionLength(oRptReport->nPageFooterSecID);
    if (!OpenSubReports()) {
        CloseReport(true);
        return false;
    }
    if (IsSubReport())
        iPageFooterLen = static_cast<std::int16_t>(iPageFooterLen + moParentPrint->iPageFooterLen);
    return true;
}

// An empty optional means the definition has not been looked up yet, while one holding null means
// it was looked up and not found. The second case goes straight to the error without another load.
void clsRptPrint::LoadDefinition(std::optional<RptReportPtr> loaded)
{
    clsRptPrMain& pm = *moRptPrMain;
    oRptReport = loaded ? std::move(*loaded) : pm.Env()->LoadDefinition(*moRptID);
    sectionPlans_.clear();
    if (!oRptReport)
        throw dao::Error(1011, "clsRptPaint:Store", "Report ID Not Found :" + std::to_string(moRptID->nRptID));
    // Device, paper and buffer belong to the main report; a sub-report prints into them and must
    // not set them again.
    if (!IsSubReport()) {
        if (pm.oOutputDevice && !oRptReport->sRptName.empty())
            pm.oOutputDevice->SetDocumentName(QString::fromStdString(oRptReport->sRptName));
        pm.Env()->SetupPrinterPaper(*oRptReport, pm.oOutputDevice.get(), devTypeOf(pm), pm.iSpaceLeft);
        pm.oRptPrBuffer()->bSqueese = oRptReport->bSqueese;
        pm.oRptPrBuffer()->bEnableBGPrinting(oRptReport->bEnableBGPrinting);
    }
    if (pm.Env()->InstalledPrinterCount() > 0)
        pm.Env()->FitToPrinter(*oRptReport);
}

// Opens the sub-reports depth first, as each OpenReport opens its own before it is added here. An
// item without a callback, or whose report does not load, is left out and the report runs without
// it.
bool clsRptPrint::OpenSubReports()
{
    if (!oRptReport->bHasSubRpt)
        return true;
    for (const auto& sec : oRptReport->colSections()) {
        for (const auto& item : sec->colRptFields()) {
            if (item->iFldType != rptSUBREPORT)
                continue;
            // The same sub-report twice in a definition runs once, from the
            // first item's run (both items print it).
            bool known = false;
            for (const auto& [id, run] : mcolSubReports)
                known = known || id == item->nSubRptID;
            if (known)
                continue;
            RptIPrintPtr obj = rptICallBack->GetCallBackObject(item->nSubRptID);
            auto sub = std::make_shared<clsRptPrint>();
            sub->Attach(moRptPrMain);
            if (!obj)
                continue;
            obj->oRptID()->nRptSubID = item->nSubRpt_SubID;
            obj->oRptID()->nRptUserId = item->nSubRpt_UserID;
            // The sub-report keeps a plain pointer to this object, which owns it through
            // mcolSubReports and so has to outlive its run.
            if (sub->OpenReport(this, obj, rptICallBack))
                mcolSubReports.emplace_back(item->nSubRptID, sub);
        }
    }
    return true;
}

void clsRptPrint::CloseSubReports()
{
    while (!mcolSubReports.empty()) {
        // The copy holds the run alive until its entry has been erased.
        auto sub = mcolSubReports.front().second;
        sub->CloseReport(!moRptPrMain->bPrintContinue);
        mcolSubReports.erase(mcolSubReports.begin());
    }
}

// Sub-reports close first, while this report's callback is still loaded. The definition goes last,
// and oRptReport is null afterwards.
void clsRptPrint::CloseReport(bool bAborted)
{
    CloseSubReports();
    rptICallBack->Unload(bAborted);
    oRptReport.reset();
}

// Prints the report once from the first row. Without a source, or with an empty one, no section is
// printed at all, yet InitPrint and EndPrint are still called as a pair.
void clsRptPrint::PrintCopy()
{
    clsRptPrMain& pm = *moRptPrMain;
    bLastPage = false;
    stoppedAtLastPage_ = false;
    mbPrintingPageFooter = false;
    DetailRecordMovedNext = false;
    openGroups_.clear();
    // The three lines live in the shared clsRptPrMain, so they are put back at the end for whoever
    // set them before. They count from 1, the array from 0.
    std::string saved[3] = {pm.sLine(1), pm.sLine(2), pm.sLine(3)};
    iSerialNumber = 1;
    bPgHeaderPrinted = false;
    miFirstPgNum = 1;
    std::string s1, s2, s3;
    rptICallBack->InitPrint(s1, s2, s3);
    mtblSource = rptICallBack->tblSource();
    pm.SetLine(1, s1);
    pm.SetLine(2, s2);
    pm.SetLine(3, s3);
    if (mtblSource && !mtblSource->IsEmpty()) {
        PrintReportHeader();
        rptICallBack->MoveFirst(iSerialNumber);
        if (pm.bPrintContinue && !mtblSource->Eof()) {
            PrintDetails();
            if (pm.bPrintContinue) {
                // Set only once all rows are through, before the footer can start a page; the test
                // for stoppedAtLastPage_ below relies on that.
                bLastPage = true;
                if (pm.bRptFooterOnFreshPage())
                    EndPage(false);
                PrintReportFooter();
                // A sub-report ends in the middle of its parent's page, so finishing that page is
                // left to the parent.
                if (!IsSubReport())
                    EndPage(true);
            }
            if (!IsSubReport())
                pm.SetProgressPercent(100);
        }
    }
    // A page past the range was begun before the report's end: rows were left.
    stoppedAtLastPage_ = pm.bPrintOver && !bLastPage && !pm.UserAborted();
    rptICallBack->EndPrint(pm.IsPageInRange() && !pm.bPrintContinue);
    for (int i = 0; i < 3; ++i)
        pm.SetLine(i + 1, saved[i]);
}

void clsRptPrint::PrintDetails()
{
    if (mtblSource->Eof())
        return;
    // Each pass consumes at least one row, a detail or a whole outermost group, so the loop ends
    // at the end of the source.
    while (moRptPrMain->bPrintContinue && !mtblSource->Eof()) {
        if (oRptReport->iTotalGroups() <= 0)
            PrintDetail();
        else
            PrintGroup(1);
    }
}

// Prints one group: header, rows and footer. Level 1 is the outermost; with two levels,
// PrintGroup(1) calls PrintGroup(2) for each inner group, and that one prints the details. It
// returns with the source on the first row after the group.
void clsRptPrint::PrintGroup(std::int16_t iLevel)
{
    clsRptPrMain& pm = *moRptPrMain;
    RptGroupPtr grp = oRptReport->colGroups().Item(std::to_string(iLevel));
    const std::int16_t nGrpID = grp->nGrpID;
    const std::int16_t before = grp->nGrpBeforeSecID;
    const std::int16_t after = grp->nGrpAfterSecID;
    rptICallBack->BeforeGroup(nGrpID);
    // The header's first row: the inner groups' headers and a detail.
    auto length = [this](std::int16_t id) {
        const RptSectionPtr s = id > 0 ? oRptReport->SectionById(id) : nullptr;
        return s ? float(s->iSecLen) : 0.0f;
    };
    // Adds up what must fit below the header so that it does not stand alone at the foot of a
    // page. With a detail of 300 and an inner header of 400, the outer header asks for 700.
    float following = length(oRptReport->nDetailsSecID);
    for (std::int16_t inner = iLevel + 1; inner <= oRptReport->iTotalGroups(); ++inner)
        following += length(oRptReport->colGroups().Item(std::to_string(inner))->nGrpBeforeSecID);
    // A first row that is also the last takes kept footers over with it: the
    // heading goes with them rather than stay behind alone.
    PrintBodySection(before, following, true);
    if (!mtblSource->Eof()) {
        dao::Variant key = rptICallBack->GetGroupKey(nGrpID);
        // Cutting the list to the outer groups first keeps level n at index n - 1, which
        // KeptFootersAfterDetail counts on.
        openGroups_.resize(static_cast<std::size_t>(iLevel - 1));
        openGroups_.push_back({nGrpID, key});
        // The group's first row belongs to it whatever its key: every group
        // takes at least one row, so the run always moves on.
        bool first = true;
        for (;;) {
            dao::Variant current = rptICallBack->GetGroupKey(nGrpID);
            if (!pm.bPrintContinue || !(first || rptSameGroupKey(key, current)))
                break;
            first = false;
            if (iLevel < oRptReport->iTotalGroups())
                PrintGroup(static_cast<std::int16_t>(iLevel + 1));
            else
                PrintDetail();
            if (mtblSource->Eof())
                break;
            if (!IsSubReport())
                pm.SetProgressPercent(static_cast<float>(mtblSource->PercentPosition()));
        }
        openGroups_.resize(static_cast<std::size_t>(iLevel - 1));
    }
    // A stopped run leaves without the footer and without AfterGroup, so BeforeGroup is not always
    // answered by it.
    if (pm.bPrintContinue) {
        PrintBodySection(after);
        rptICallBack->AfterGroup(nGrpID);
    }
}

// The length is returned even if the footer is not kept, since a kept footer further out is
// printed below it and needs that room too.
float clsRptPrint::FooterLength(std::int16_t iLevel, bool& kept) const
{
    const RptGroupPtr grp = oRptReport->colGroups().Item(std::to_string(iLevel));
    const RptSectionPtr s = grp->nGrpAfterSecID > 0 ? oRptReport->SectionById(grp->nGrpAfterSecID) : nullptr;
    kept = s && (s->lSecAttrib & rptSEC_KEEP_WITH_LAST_LINE) != 0;
    return s ? float(s->iSecLen) : 0.0f;
}

// The worst case: the room needed if every group ended after this row. Footers add up from the
// innermost out, and need stops at the outermost kept one. An inner footer of 200 and a kept outer
// one of 300 need 500; if only the inner is kept, 200.
float clsRptPrint::KeptFootersRoom() const
{
    if (!oRptReport)
        return 0;
    // A detail that ends the outermost kept group ends every group inside it.
    float run = 0, need = 0;
    for (auto level = oRptReport->iTotalGroups(); level >= 1; --level) {
        bool kept = false;
        run += FooterLength(static_cast<std::int16_t>(level), kept);
        if (kept)
            need = run;
    }
    return need;
}

float clsRptPrint::KeptFootersAfterFirstRow(float spare)
{
    const float most = KeptFootersRoom();
    // When even the worst case fits, the callback need not be asked which groups go on.
    if (most <= spare || !rptICallBack)
        return most;
    const int going = rptICallBack->LevelsGoingOn();
    // A negative answer gives no level to work with, so the worst case stands.
    if (going < 0)
        return most;
    float run = 0, need = 0;
    // Only levels deeper than the answer end with this row: of three groups with an answer of 1,
    // the footers of levels 3 and 2 count.
    for (int level = oRptReport->iTotalGroups(); level > going; --level) {
        bool kept = false;
        run += FooterLength(static_cast<std::int16_t>(level), kept);
        if (kept)
            need = run;
    }
    return need;
}

// Returns the room to keep free for footers after a detail, and may move the source to the next
// row to find out. The caller must be done with the current row's values by then.
float clsRptPrint::KeptFootersAfterDetail(float detail, float room)
{
    const float most = KeptFootersRoom();
    // Looking ahead is avoided where it cannot matter. With a detail of 300 and footers of at most
    // 500, a room of 900 returns at once, while 600 goes on to read the next row.
    if (most <= 0 || room >= detail + most || openGroups_.empty() || DetailRecordMovedNext)
        return 0;
    // The row is finished as far as the report class goes (its values are
    // laid out): moved on as a break between its lines moves it, the next
    // row tells which groups end here.
    PrintingDetail = false;
    DetailRecordMovedNext = true;
    rptICallBack->OnDetail();
    iSerialNumber += 1;
    rptICallBack->MoveNext(iSerialNumber);
    const bool atEnd = !mtblSource || mtblSource->Eof();
    // The groups end from the innermost out, as the run closes them.
    float run = 0, need = 0;
    for (auto level = openGroups_.size(); level >= 1; --level) {
        const OpenGroup& g = openGroups_[level - 1];
        // The first group that goes on keeps all groups around it open, so the search stops there.
        // At the end of the source every open group ends.
        if (!atEnd && rptSameGroupKey(g.key, rptICallBack->GetGroupKey(g.nGrpID)))
            break;
        bool kept = false;
        run += FooterLength(static_cast<std::int16_t>(level), kept);
        if (kept)
            need = run;
    }
    return need;
}

void clsRptPrint::PrintDetail()
{
    PrintingDetail = true;
    PrintBodySection(oRptReport->nDetailsSecID);
    // KeptFootersAfterDetail may have moved on already; doing it again would skip a row and count
    // it twice in iSerialNumber.
    if (!DetailRecordMovedNext) {
        rptICallBack->OnDetail();
        iSerialNumber += 1;
        rptICallBack->MoveNext(iSerialNumber);
    }
    DetailRecordMovedNext = false;
    PrintingDetail = false;
    moRptPrMain->Env()->ProcessEvents();
}

// The callback can refuse a section, and then AfterPrintSection is not called for it either.
void clsRptPrint::PrintBodySection(std::int16_t nSecID, float keepWithNext, bool withFooters)
{
    if (nSecID <= 0 || !moRptPrMain->bPrintContinue)
        return;
    if (!rptICallBack->PrintSection(nSecID))
        return;
    // The page header is printed on demand, by the first body section of a page. The report header
    // is exempt, so it can stand above it.
    if (!bPgHeaderPrinted && nSecID != oRptReport->nRptHeaderSecID)
        PrintPageHeader();
    // Set only after the page header is out and cleared right after sending, so the request
    // applies to this section alone.
    KeepWithNext = keepWithNext;
    KeepWithNextFooters = withFooters;
    SendSection(nSecID);
    KeepWithNext = 0;
    KeepWithNextFooters = false;
    rptICallBack->AfterPrintSection(nSecID);
}

// Never triggers the page header, which is why the page header itself can be printed through it
// without calling itself again.
void clsRptPrint::PrintFixedSection(std::int16_t nSecID)
{
    if (nSecID <= 0 || !rptICallBack->PrintSection(nSecID))
        return;
    SendSection(nSecID);
    rptICallBack->AfterPrintSection(nSecID);
}

void clsRptPrint::PrintFooterSection(std::int16_t nSecID)
{
    if (nSecID <= 0 || !rptICallBack->PrintSection(nSecID))
        return;
    PrintBodySection(nSecID);
}

void clsRptPrint::PrintReportHeader() { PrintFixedSection(oRptReport->nRptHeaderSecID); }
void clsRptPrint::PrintReportFooter() { PrintFooterSection(oRptReport->nRptFooterSecID); }
void clsRptPrint::PrintPageHeaderSection() { PrintFixedSection(oRptReport->nPageHeaderSecID); }
void clsRptPrint::PrintContPageHeaderSection() { PrintFixedSection(oRptReport->nContPgHeaderSecID); }

void clsRptPrint::PrintPageFooterSection()
{
    mbPrintingPageFooter = true;
    try {
        PrintFixedSection(oRptReport->nPageFooterSecID);
    } catch (...) {
        // Cleared on an error too, or later sections would be taken for a page footer.
        mbPrintingPageFooter = false;
        throw;
    }
    mbPrintingPageFooter = false;
}

// The parent's header comes first, so it stands above the sub-report's. After the first page, the
// continuation header goes above the page header.
void clsRptPrint::PrintPageHeader()
{
    if (IsSubReport() && !moParentPrint->bPgHeaderPrinted)
        moParentPrint->PrintPageHeader();
    if (!IsFirstPage())
        PrintContPageHeaderSection();
    PrintPageHeaderSection();
    bPgHeaderPrinted = true;
}

bool clsRptPrint::IsFirstPage() const
{
    return moRptPrMain->iPgNum == miFirstPgNum;
}

// Footers go out from the innermost report to the main one, which alone starts the new page.
// NewPage therefore sees the new page number. Clearing bPgHeaderPrinted makes the next body
// section print the header.
void clsRptPrint::EndPage(bool bLast)
{
    IsPageFooter = true;
    if (mtblSource)
        PrintPageFooterSection();
    if (!bLast) {
        if (IsSubReport())
            moParentPrint->EndPage(false);
        else
            moRptPrMain->StartNewPage();
        rptICallBack->NewPage(moRptPrMain->iPgNum);
    }
    IsPageFooter = false;
    bPgHeaderPrinted = false;
}

// Moves to a new page without a footer and leaves bPgHeaderPrinted alone, so no header is asked
// for again. Only the main report's callback hears of the page.
void clsRptPrint::StartOverflowPage()
{
    if (IsSubReport()) {
        moParentPrint->StartOverflowPage();
        return;
    }
    moRptPrMain->StartNewPage();
    rptICallBack->NewPage(moRptPrMain->iPgNum);
}

void clsRptPrint::PageBreak(bool restartPageNumbers)
{
    EndPage(false);
    // Comes after EndPage so that the footer of the page just ended still carries the old
    // numbering.
    if (restartPageNumbers)
        moRptPrMain->RestartPageNumbers();
}

void clsRptPrint::PrintRandomSection(std::int16_t nSecID)
{
    PrintBodySection(nSecID);
}

// Each bit stands for one field set: a mask of 5 turns 0x7FFFFFFF into 0x7FFFFFFA. Bits that are
// already off stay off.
void clsRptPrint::DisableFldSet(std::int32_t lMask)
{
    mlEnabledFldSets &= ~(lMask & 0x7FFFFFFF);
}

void clsRptPrint::EnableFldSet(std::int32_t lMask)
{
    mlEnabledFldSets |= (lMask & 0x7FFFFFFF);
}

std::int16_t clsRptPrint::oPageFooterLen() const
{
    if (IsSubReport())
        return static_cast<std::int16_t>(moParentPrint->oPageFooterLen() + iPageFooterLen);
    return iPageFooterLen;
}

// Zero stands for no such section and has no length. Any other id must exist in the definition, as
// the result is used unchecked.
std::int16_t clsRptPrint::SectionLength(std::int16_t nSecID) const
{
    if (nSecID == 0)
        return 0;
    RptSectionPtr s = oRptReport->colSections().Item(std::to_string(nSecID));
    return s->iSecLen;
}

void clsRptPrint::NotifyFieldPrinted(const std::string& sText)
{
    rptICallBack->FieldPrinted(sText);
}

// The main report and its sub-reports share one clsRptPrMain, so the section is handed over
// together with the run it belongs to.
void clsRptPrint::FlushItems(const clsRptFields& colFields, std::int16_t nSecID, bool bBottomAlign,
                             float sngSecLen, std::int16_t iSecSpaces)
{
    moRptPrMain->BufferSection(colFields, nSecID, bBottomAlign, sngSecLen, iSecSpaces, *this);
}

}  // namespace quillon
