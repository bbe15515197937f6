#pragma once
// The report painter's model: a working copy of a whole definition, one
// painter model per section band in print order, one band current, and the
// write-back of every band into the working copy. The bands share the
// painters' gestures and commands through their PainterModel; this adds
// only what a whole layout needs. No window.

#include <designer/painter_model.h>

#include <quillon/rpt_model.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {
class clsRptMain;
}

namespace kd::designer {

// Where a section prints in a definition.
enum class ReportBandPart : std::uint8_t {
    ReportHeader,
    ContPageHeader,
    PageHeader,
    BeforeGroup,
    Details,
    AfterGroup,
    PageFooter,
    ReportFooter,
};

struct ReportBandRef {
    ReportBandPart part = ReportBandPart::Details;
    std::int16_t nSecID = 0;
    int group = 0;  // the group level from 1, for the group bands
};

// The sections a definition prints, in print order: the headers, each
// group's before section from the outermost in, the details, the after
// sections from the innermost out, the footers. Ids of 0 and below are left
// out; a section is named once, where it first prints.
std::vector<ReportBandRef> reportBandOrder(const quillon::clsRptReport& report);
// "Report Header", "Before Group 2", "Report Details" and the like.
QString reportBandName(const ReportBandRef& band);

// Every member of `source`, its groups and its sections (items cloned) into
// `target`, which keeps its own identity as an object.
void CopyReport(const quillon::clsRptReport& source, quillon::clsRptReport& target);

// Draft Type: a vertical move in rows of this many twips.
inline constexpr double kDraftRow = 240;

// One field-list node: a group (no parent) or an item under its kind's group.
struct ReportFieldNode {
    QString key;
    QString parent;  // empty for a group
    QString text;
    int image = 0;
};
// The report painter's field list for one band: seven groups, then each
// shown item under its kind with the key of its serial and "T" (12T).
std::vector<ReportFieldNode> reportFieldList(const PainterModel& band);

class ReportLayout {
public:
    struct Band {
        ReportBandRef ref;
        QString name;     // "Page Header"
        QString caption;  // "Page Header [3]"
        std::unique_ptr<PainterModel> model;
    };

    // Copies `source` (CopyReport) and builds a band for every section it
    // prints, at the paper's width (exchanged with its height in
    // landscape; a custom size where the definition has one). A section id
    // without a section, or an unknown paper, is named in problems().
    ReportLayout(quillon::clsRptMain& main, const quillon::clsRptReport& source, bool landScape);

    const quillon::clsRptReport& report() const { return *report_; }
    // The working copy itself, for the commands that act on the whole
    // definition (the copy-section dialogs).
    quillon::clsRptReport& workingReport() { return *report_; }
    double paperWidth() const { return paperWidth_; }
    double paperHeight() const { return paperHeight_; }
    double printableWidth() const { return printableWidth_; }
    double printableHeight() const { return printableHeight_; }
    bool paperKnown() const { return paperKnown_; }
    const std::vector<std::string>& problems() const { return problems_; }

    int bandCount() const { return static_cast<int>(bands_.size()); }
    Band& band(int index) { return bands_.at(static_cast<std::size_t>(index)); }
    const Band& band(int index) const { return bands_.at(static_cast<std::size_t>(index)); }
    // The band of a section id; -1 when none.
    int bandOf(std::int16_t secId) const;

    // The current band (-1 when there is none) and its model.
    int current() const { return current_; }
    PainterModel* currentModel() { return current_ < 0 ? nullptr : band(current_).model.get(); }
    // Makes the band of `secId` current with an empty selection; every
    // other band's selection is emptied too (one selection on the page).
    // False for a section that has no band.
    bool SelectSection(std::int16_t secId);

    // Unsaved edits in any band (or a stored section length).
    bool changed() const;
    // Writes one band back into the working copy's section.
    void StoreSectionLayout(std::int16_t secId);
    // Every band once, in print order; the layout is then unchanged.
    void StoreAllSections();

private:
    quillon::clsRptMain& main_;
    quillon::RptReportPtr report_;
    std::vector<Band> bands_;
    int current_ = -1;
    double paperWidth_ = 0, paperHeight_ = 0, printableWidth_ = 0, printableHeight_ = 0;
    bool paperKnown_ = false;
    std::vector<std::string> problems_;
};

}  // namespace kd::designer
