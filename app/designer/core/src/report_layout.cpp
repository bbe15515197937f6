/*
 * Lays a report definition out as an ordered stack of editable bands and stores the edited items
 * again. ReportLayout works on a copy made by CopyReport, measures the paper, then follows
 * reportBandOrder to build one PainterModel for each section it finds. Bands are looked up by
 * section id, which is unique in the stack because the order drops repeats. Edits stay in the band
 * models until StoreSectionLayout or StoreAllSections puts them into the copied report; the source
 * definition is only read.
 */
#include <designer/report_layout.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>

#include <algorithm>
#include <set>

namespace kd::designer {

namespace {

// Without a known paper the bands are as wide as the section painter's
// design canvas, so the items still have somewhere to be.
constexpr double rlFallbackWidth = 18000;

// Null and empty text both come back as an empty string, so a caller needs only one test.
QString rlText(const quillon::clsRptField& f)
{
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString());
}

}  // namespace

// Group bands nest around the details: with two groups the middle of the result is Before 1,
// Before 2, Details, After 2, After 1. The add calls are in print order, and that order also
// decides which part keeps a section id that two parts name.
std::vector<ReportBandRef> reportBandOrder(const quillon::clsRptReport& r)
{
    std::vector<ReportBandRef> out;
    std::set<std::int16_t> seen;
    // An id of zero or below means the part has no section, and it yields no entry.
    auto add = [&](ReportBandPart part, std::int16_t id, int group = 0) {
        // a section named twice prints where it first comes, and is stored once
        if (id <= 0 || !seen.insert(id).second) return;
        out.push_back({part, id, group});
    };
    add(ReportBandPart::ReportHeader, r.nRptHeaderSecID);
    add(ReportBandPart::ContPageHeader, r.nContPgHeaderSecID);
    add(ReportBandPart::PageHeader, r.nPageHeaderSecID);
    const long groups = r.iTotalGroups();
    // Groups are numbered from 1 by their place in the collection; that place, not nGrpSrNo or
    // nGrpID, is the number the band name shows.
    for (long k = 1; k <= groups; ++k) add(ReportBandPart::BeforeGroup, r.colGroups().Item(k)->nGrpBeforeSecID, k);
    add(ReportBandPart::Details, r.nDetailsSecID);
    for (long k = groups; k >= 1; --k) add(ReportBandPart::AfterGroup, r.colGroups().Item(k)->nGrpAfterSecID, k);
    add(ReportBandPart::PageFooter, r.nPageFooterSecID);
    add(ReportBandPart::ReportFooter, r.nRptFooterSecID);
    return out;
}

// The group number is read for the two group parts only; the other parts carry 0 there.
QString reportBandName(const ReportBandRef& b)
{
    switch (b.part) {
    case ReportBandPart::ReportHeader: return QStringLiteral("Report Header");
    case ReportBandPart::ContPageHeader: return QStringLiteral("Continuous Page Header");
    case ReportBandPart::PageHeader: return QStringLiteral("Page Header");
    case ReportBandPart::BeforeGroup: return QStringLiteral("Before Group ") + QString::number(b.group);
    case ReportBandPart::Details: return QStringLiteral("Report Details");
    case ReportBandPart::AfterGroup: return QStringLiteral("After Group ") + QString::number(b.group);
    case ReportBandPart::PageFooter: return QStringLiteral("Page Footer");
    case ReportBandPart::ReportFooter: return QStringLiteral("Report Footer");
    }
    return {};
}

// The target's groups and sections are replaced, not merged, so nothing it held in them before
// survives.
void CopyReport(const quillon::clsRptReport& s, quillon::clsRptReport& t)
{
    // Copying a report onto itself would clear its groups and sections before the loops could read
    // them.
    if (&s == &t) return;
    t.bEnableBGPrinting = s.bEnableBGPrinting;
    t.bHasSubRpt = s.bHasSubRpt;
    t.bLandScape = s.bLandScape;
    t.bSqueese = s.bSqueese;
    // the group flags travel too: a copy is the definition as it stands
    t.colGroups().Clear();
    // Groups are added in source order, since reportBandOrder takes their nesting from their
    // position.
    for (const quillon::RptGroupPtr& g : s.colGroups())
        t.colGroups().Add(g->nGrpSrNo, g->nGrpID, g->sGrpName, g->nGrpBeforeSecID, g->nGrpAfterSecID, 0, g->nFlag);
    t.iRptOrgUserID = s.iRptOrgUserID;
    t.nContPgHeaderSecID = s.nContPgHeaderSecID;
    t.nDetailsSecID = s.nDetailsSecID;
    t.nFlag = s.nFlag;
    t.nPageFooterSecID = s.nPageFooterSecID;
    t.nPageHeaderSecID = s.nPageHeaderSecID;
    t.nPaperSizeCode = s.nPaperSizeCode;
    t.nPrinterCode = s.nPrinterCode;
    t.nRptFooterSecID = s.nRptFooterSecID;
    t.nRptHeaderSecID = s.nRptHeaderSecID;
    t.nRptID = s.nRptID;
    t.nRptSubID = s.nRptSubID;
    t.nRptUserId = s.nRptUserId;
    t.sRptName = s.sRptName;
    t.sRptShort = s.sRptShort;
    // and what prints it: a working copy on the default paper would lay
    // out a custom-sized report at the wrong width
    t.bDraftRequired = s.bDraftRequired;
    t.bRptDraft = s.bRptDraft;
    t.bSystemCreated = s.bSystemCreated;
    t.sRptLanguage = s.sRptLanguage;
    t.bCustomSizedPaper = s.bCustomSizedPaper;
    t.lCustomPaperWidth = s.lCustomPaperWidth;
    t.lCustomPaperHeight = s.lCustomPaperHeight;
    t.colSections().Clear();
    for (const quillon::RptSectionPtr& from : s.colSections()) {
        const quillon::RptSectionPtr to =
            t.colSections().Add(from->nSecID, from->sSecName, from->iSecLen, from->iSecSpaces, from->lSecAttrib,
                                from->bBottomAlign, from->nFlag, from->lSectionBackColor, from->bSectionSqz,
                                from->bSectionOnSamePg);
        // Add is not given the key, so it is carried over separately.
        to->Key = from->Key;
        // Each item is cloned, so moving or editing one in the copy leaves the source's item
        // alone. Items flagged for removal are cloned as well.
        for (const quillon::RptFieldPtr& f : from->colRptFields()) to->colRptFields().AddField(f->Clone());
    }
}

// Builds a flat list for a tree: seven fixed parent nodes first, present even when empty, then one
// node per item in section order, tied to its parent by key.
std::vector<ReportFieldNode> reportFieldList(const PainterModel& band)
{
    std::vector<ReportFieldNode> out = {
        {"ndText", {}, "Text", 4},     {"ndFields", {}, "Fields", 5}, {"ndSubReports", {}, "SubReports", 6},
        {"ndImages", {}, "Images", 3}, {"ndShapes", {}, "Shapes", 2}, {"ndLines", {}, "Lines", 1},
        {"ndCharts", {}, "Charts", 7},
    };
    int lines = 0, boxes = 0, pictures = 0;
    for (const quillon::RptFieldPtr& fp : band.section().colRptFields()) {
        const quillon::clsRptField& f = *fp;
        if (f.nFlag == quillon::rptflag::Remove) continue;
        ReportFieldNode n;
        n.key = QString::number(f.nFldSrNo) + "T";
        switch (f.iFldType) {
        case quillon::rptLINE: n.parent = "ndLines", n.text = "Line" + QString::number(++lines), n.image = 1; break;
        case quillon::rptBOX: n.parent = "ndShapes", n.text = "Shape" + QString::number(++boxes), n.image = 2; break;
        case quillon::rptPICTURE:
            n.parent = "ndImages", n.text = "Image" + QString::number(++pictures), n.image = 3;
            break;
        case quillon::rptTEXT: n.parent = "ndText", n.text = rlText(f).left(30), n.image = 4; break;
        case quillon::rptCHART:
            n.parent = "ndCharts", n.text = QString::fromStdString(f.sFldName), n.image = 7;
            break;
        case quillon::rptSUBREPORT:
            n.parent = "ndSubReports", n.text = QString::fromStdString(f.sFldName), n.image = 6;
            break;
        default:
            n.parent = "ndFields", n.text = QString::fromStdString(f.sFldName), n.image = 5;
            // a field stored without a name is known by its token
            if (n.text.isEmpty()) n.text = rlText(f).left(30);
        }
        out.push_back(n);
    }
    return out;
}

// A bad paper code or a missing section does not stop the construction: each adds a line to
// problems_ and the rest is still laid out.
ReportLayout::ReportLayout(quillon::clsRptMain& main, const quillon::clsRptReport& source, bool landScape)
    : main_(main), report_(main.GetNewReportObject())
{
    CopyReport(source, *report_);
    std::int32_t w = 0, h = 0;
    float sw = 0, sh = 0;
    // The custom size counts only with its flag set and both measures positive; otherwise the
    // paper code decides.
    if (report_->bCustomSizedPaper && report_->lCustomPaperWidth > 0 && report_->lCustomPaperHeight > 0) {
        // the paper it prints on: a custom size has no margins of its own
        w = report_->lCustomPaperWidth;
        h = report_->lCustomPaperHeight;
        sw = static_cast<float>(w);
        sh = static_cast<float>(h);
        paperKnown_ = true;
    } else {
        // A paper that is found but has a zero or negative side is treated as unknown, so no band
        // gets an unusable width from it.
        paperKnown_ = main_.GetPaperWidthHeight(report_->nPaperSizeCode, w, h, &sw, &sh) && w > 0 && h > 0;
    }
    if (paperKnown_) {
        // The landScape argument decides here, not the copied bLandScape flag. A 12000 by 16000
        // paper becomes 16000 wide and 12000 high, and the printable sizes swap the same way.
        paperWidth_ = landScape ? h : w;
        paperHeight_ = landScape ? w : h;
        printableWidth_ = landScape ? sh : sw;
        printableHeight_ = landScape ? sw : sh;
    } else {
        problems_.push_back("The paper size " + std::to_string(report_->nPaperSizeCode) +
                            " is not known: the sections are shown 12.5 inches wide.");
        // 18000 twips at 1440 to the inch are the 12.5 inches named in the message. This branch
        // sets the width alone; the height and printable sizes are not assigned.
        paperWidth_ = rlFallbackWidth;
    }
    for (const ReportBandRef& ref : reportBandOrder(*report_)) {
        const quillon::RptSectionPtr s = report_->SectionById(ref.nSecID);
        const QString name = reportBandName(ref);
        if (!s) {
            problems_.push_back("The " + name.toStdString() + " names section " + std::to_string(ref.nSecID) +
                                ", which the definition does not have: it has no band.");
            continue;
        }
        Band b;
        b.ref = ref;
        b.name = name;
        b.caption = name + " [" + QString::number(ref.nSecID) + "]";
        // The model is built from the copy's section and is as wide as the paper, not the
        // printable width; its height is the section's own length.
        b.model = std::make_unique<PainterModel>(main_, *s, paperWidth_, s->iSecLen);
        // The band owns its model through a unique_ptr, so the model keeps its address when bands_
        // grows.
        bands_.push_back(std::move(b));
    }
    // With no bands at all nothing is selected, and current_ keeps its initial value.
    if (!bands_.empty()) SelectSection(bands_.front().ref.nSecID);
}

// Gives the index in bands_, or -1 for a section without a band, which callers must test before
// indexing.
int ReportLayout::bandOf(std::int16_t secId) const
{
    for (std::size_t i = 0; i < bands_.size(); ++i)
        if (bands_[i].ref.nSecID == secId) return static_cast<int>(i);
    return -1;
}

// An unknown id returns false and leaves both the current band and the selected items as they
// were.
bool ReportLayout::SelectSection(std::int16_t secId)
{
    const int i = bandOf(secId);
    if (i < 0) return false;
    // Every band is cleared, the chosen one included, so selected items never carry over from one
    // band to another, and choosing the current band again drops its selection.
    for (Band& b : bands_) b.model->ClearSelection();
    current_ = i;
    return true;
}

bool ReportLayout::changed() const
{
    return std::any_of(bands_.begin(), bands_.end(), [](const Band& b) { return b.model->changed(); });
}

// Stores one band's items into the copied report. The band's changed mark is not cleared here, so
// changed() can still be true afterwards; StoreAllSections clears the marks.
void ReportLayout::StoreSectionLayout(std::int16_t secId)
{
    const int i = bandOf(secId);
    const quillon::RptSectionPtr s = report_->SectionById(secId);
    // Without a band or without a section in the copy the call does nothing.
    if (i < 0 || !s) return;
    band(i).model->StoreItems(*s);
}

void ReportLayout::StoreAllSections()
{
    for (Band& b : bands_) {
        StoreSectionLayout(b.ref.nSecID);
        b.model->clearChanged();
    }
}

}  // namespace kd::designer
