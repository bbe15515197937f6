/*
 * Prints general letters for a chosen set of clients, person by person or by family, and records
 * the printed ones in the despatch register. The caller sets the numbers, the user and the letter
 * name first, and startRun then opens the matching rows. During a printer run each detail row is
 * noted in sent_, a copy that ends without abort moves its notes to done_, and Unload writes done_
 * to the register.
 */
#include <letters/pr_gen_ltr.h>

#include <letters/gen_ltr_list.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <shell/agency_state.h>
#include <ui/rptfields.h>
#include <widgets/messages.h>

#include <exception>
#include <utility>

namespace kd::letters {

namespace {

constexpr std::int16_t kGlLetterGroup = 1;

// The cast is unchecked; it holds because these callbacks are only put in the description that
// clsPrGenLtr hands to its own base.
clsPrGenLtr& glSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrGenLtr&>(r); }

bool glFamilyWise(quillon::clsRptDescribed& r) { return glSelf(r).familyWise(); }

}  // namespace

clsPrGenLtr::clsPrGenLtr() : clsSchemeRpt(describe(), gdbAgent)
{
    // The agency file's clients belong to its agency already.
    setAgencyColumn("");
    oRptID()->nRptID = kRptGenLetter;
}

// The result is an argument to the base constructor, so nothing here may read members. That is why
// the rows start as the individual ones and the callbacks ask the report for its state when they
// are called.
quillon::RptDescription clsPrGenLtr::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptGenLetter;
    d.captions = {"General Letters", "", ""};
    d.rows = GenLtrRows(false);
    // A letter per addressee: two of one name get one each.
    d.groups = {ui::letterGroup(kGlLetterGroup, glFamilyWise)};
    ui::appendLetterAddressee(d.tokens, glFamilyWise);
    d.tokens.push_back(quillon::rptCallback(
        "RPTDATE", [](quillon::clsRptDescribed& r) -> dao::Variant { return glSelf(r).rptDate(); }));
    d.tokens.push_back(ui::rpttok::agencySignature("(AGENTNAME)"));
    return d;
}

void clsPrGenLtr::GetIndvSource(std::vector<std::int32_t> numbers, bool familyWise)
{
    numbers_ = std::move(numbers);
    familyWise_ = familyWise;
}

void clsPrGenLtr::GetUserId(std::int16_t userId, std::string letterName)
{
    userId_ = userId;
    letterName_ = std::move(letterName);
    oRptID()->nRptUserId = userId;
}

bool clsPrGenLtr::IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*)
{
    return vnRptID == kRptGenLetter;
}

void clsPrGenLtr::startRun()
{
    SetDatabase(gdbAgent);
    // Replaces the rows set at construction, now that familyWise_ is known.
    SetRows(GenLtrRows(familyWise_));
    const auto p = oRptPrintParams();
    // Only paper counts as despatch: without print parameters, or with file, screen or Excel
    // output, no names are gathered and no register is written.
    toPrinter_ = p && !p->bPrintToFile && !p->bPrintToScreen && !p->bPrintToExcel;
    copyDone_ = false;
    sent_.clear();
    done_.clear();
}

void clsPrGenLtr::addConditions(ui::RptFilter& f) { f.onlyOf("Indv_Sno", numbers_); }

void clsPrGenLtr::startCopy()
{
    run_.restart();
    // Drops what an aborted copy left behind, so those names can't reach done_ with the next copy.
    sent_.clear();
}

void clsPrGenLtr::BeforeGroup(std::int16_t nGrpID)
{
    if (nGrpID == kGlLetterGroup) run_.beforeGroup(*this, recNo());
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrGenLtr::OnDetail()
{
    if (!toPrinter_ || !Rows() || !Rows().isOpen() || Rows().eof()) return;
    // Keyed by serial number, so a client with several detail rows gets one register entry.
    sent_[ui::rptCode(*this, "Indv_Sno")] = data::textOf(Value("Indv_Name"));
}

void clsPrGenLtr::EndPrint(bool bAbort)
{
    clsSchemeRpt::EndPrint(bAbort);
    if (bAbort) return;
    // This copy's letters went out.
    copyDone_ = true;
    // Merges by serial number, so three finished copies still give one entry per client. If the
    // first copy ends and the second aborts, the first copy's letters stay recorded.
    done_.insert(sent_.begin(), sent_.end());
}

void clsPrGenLtr::Unload(bool bAbort)
{
    clsSchemeRpt::Unload(bAbort);
    // Decided by copyDone_ and not by bAbort, because an abort can follow a finished copy.
    if (toPrinter_ && copyDone_) writeRegister();
    // Cleared so that a second Unload doesn't write the same entries again.
    done_.clear();
    sent_.clear();
    copyDone_ = false;
}

void clsPrGenLtr::writeRegister()
{
    std::vector<DespatchEntry> entries;
    for (const auto& [sno, name] : done_) entries.push_back({sno, name});
    if (entries.empty()) return;
    DespatchRun run;
    run.userId = userId_;
    run.letterName = letterName_;
    run.date = dRptDate_;
    run.kind = familyWise_ ? DespatchKind::Family : DespatchKind::Individual;
    run.stampVal = gcStampVal;
    try {
        WriteDespatchRows(gdbAgent, run, entries);
    } catch (const std::exception& e) {
        // The letters are printed; only their record is missing, and says so.
        widgets::MsgBox(std::string("The letters were printed, but the despatch register could not be written.\n") +
                            e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, "KALVO DUNET");
    }
}

}  // namespace kd::letters
