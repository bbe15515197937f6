/*
 * Prints PPF default years as a list by year or as intimation letters to holders or families, and
 * provides the form that starts them. startPPFDefault() copies the choices into the report, Load()
 * builds a table of defaults in a database of the run's own, and addConditions() filters and sorts
 * it to suit the output. The group key and the sort order must agree, or one letter would be
 * split. While rows are printed, accumulateRow() decides whether account details show, and
 * dropRunFile() closes the run's database at the end.
 */
#include <ppf/rpt_default.h>

#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_lookups.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rptselect.h>
#include <ui/report_record.h>

#include <quillon/rpt_print.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kd::schemes::ppf {

namespace {

// Shared by the group in describe() and the GRPCOUNT token, so the count belongs to that group.
constexpr std::int16_t kDfltGroup = 1;

// The cast holds because the description using it is given to the base class by this class's own
// constructor.
clsPrPPFDefault& dfltRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFDefault&>(r); }

PPFDefaultRow dfltRow(const quillon::clsRptDescribed& r) {
    // Reads the current row anew at each call, so code that needs several fields keeps the
    // returned record.
    return ui::reportRecord(r, PPFDefaultRow::rowMap());
}

// Family letters go to real families; a holder outside one (serial 1 or
// none) gets a letter of their own.
bool dfltByFamily(clsPrPPFDefault& r) {
    return r.output() == PPFDefaultOutput::FamilyLetters && dfltRow(r).fmlySno > 1;
}

// The lookup's result isn't looked at: if it leaves the value alone, the field prints as empty
// text.
std::string dfltFamilyField(std::int32_t family, const char* field)
{
    std::string value;
    data::modNSC_Get::GetFamilyFldValue(family, field, value);
    return value;
}

}  // namespace

std::string PPFDefaultRangeText(dao::Date from, dao::Date upto)
{
    if (from == upto) return " Financial Year : " + FinYearText(from);
    return " From Fin.Year : " + FinYearText(from) + " To Fin.Year : " + FinYearText(upto);
}

clsPrPPFDefault::clsPrPPFDefault() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // The list's builder keeps to the open agency of a group itself.
    setAgencyColumn("");
}

// Covers a report that is destroyed without Unload() having run.
clsPrPPFDefault::~clsPrPPFDefault() { dropRunFile(); }

// Keeps the output and the report id in step. It has to be called before printing, because
// describe() starts every report with the letter's id.
void clsPrPPFDefault::setOutput(PPFDefaultOutput output)
{
    output_ = output;
    oRptID()->nRptID = output == PPFDefaultOutput::List ? kRptPPFDefaultList : kRptPPFDefaultLetter;
}

quillon::RptDescription clsPrPPFDefault::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptPPFDefaultLetter;
    d.captions = {"PPF Default Detail", "", ""};
    // The defaults the run found, in the run's own table: the letters group them by holder or family.
    d.rows.sql = "SELECT PPF_Idno, ACNO, LEDGFOLIO, FinYearB, Fmly_Sno, Indv_Sno, StartDate, Indv_Name, Indv_Add1, "
                 "Indv_Add2, Indv_Add3, Indv_Add4 FROM PPF_DFLT";
    d.rows.defaultOrder = "Indv_Sno, PPF_Idno, FinYearB";
    // Decides where one letter or one year of the list ends. Rows with equal keys must follow one
    // another, which the orders set in addConditions() see to.
    d.groups = {{.id = kDfltGroup, .key = [](clsRptDescribed& r) -> dao::Variant {
                     auto& self = dfltRpt(r);
                     const PPFDefaultRow row = dfltRow(r);
                     switch (self.output()) {
                     case PPFDefaultOutput::List:
                         return row.finYearB;
                     case PPFDefaultOutput::FamilyLetters:
                         // The letter in front keeps the two kinds apart: family 7 gives "F7" and
                         // holder 7 gives "I7", so neighbouring groups with the same serial don't
                         // merge.
                         if (dfltByFamily(self)) return "F" + std::to_string(row.fmlySno);
                         break;
                     case PPFDefaultOutput::IndividualLetters:
                         break;
                     }
                     return "I" + std::to_string(row.indvSno);
                 }}};
    auto& t = d.tokens;
    using Self = clsPrPPFDefault;
    t.push_back(ui::rpttok::of<Self>("FINRANGE", [](Self& s) { return PPFDefaultRangeText(s.dFromYear, s.dUptoYear); }));
    // FinYearB is the year in which the financial year begins: 2020 prints as "2020-2021" here and
    // as "2020 - 2021" under DEFAULTYR.
    t.push_back(rptCallback("FINYR", [](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t y = dfltRow(r).finYearB;
        return std::to_string(y) + "-" + std::to_string(y + 1);
    }));
    t.push_back(rptCallback("DEFAULTYR", [](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t y = dfltRow(r).finYearB;
        return std::to_string(y) + " - " + std::to_string(y + 1);
    }));
    t.push_back(ui::rpttok::of<Self>("SUBSCRIBER", [](Self& s) -> dao::Variant {
        const PPFDefaultRow row = dfltRow(s);
        // A family letter is addressed to the family by name; a holder outside a family gets their
        // own name, by the same test that chose the group key.
        return dfltByFamily(s) ? dfltFamilyField(row.fmlySno, "FMLYNAME") : row.name;
    }));
    // The account's details on its first row only.
    const std::pair<const char*, const char*> firstRowOnly[] = {
        {"SUBSCRIBERDTL", "Indv_Name"}, {"ACNO", "ACNO"}, {"LEDGFOLIO", "LEDGFOLIO"}, {"STARTDATE", "StartDate"}};
    for (const auto& [token, column] : firstRowOnly) {
        // A copy for the lambda to keep, since the token is printed long after this loop has
        // ended.
        const std::string col = column;
        t.push_back(ui::rpttok::of<Self>(token, [col](Self& s) -> dao::Variant {
            // firstRow_ is set by accumulateRow(), so that must have run for the current row
            // before these tokens are asked.
            if (!s.firstRow_) return std::string();
            const dao::Variant v = s.Value(col);
            return v.isNull() ? dao::Variant(std::string()) : v;
        }));
    }
    t.push_back(ui::rpttok::of<Self>("ADDRESS", [](Self& s) {
        std::string out;
        const bool family = dfltByFamily(s);
        const PPFDefaultRow row = dfltRow(s);
        // Four parts joined by spaces: k runs from 0 to 3, which reads FMLYADDR1 to FMLYADDR4 for
        // a family or address[0] to address[3] for a holder.
        for (std::size_t k = 0; k < 4; ++k) {
            if (k > 0) out += " ";
            out += family ? dfltFamilyField(row.fmlySno, ("FMLYADDR" + std::to_string(k + 1)).c_str())
                          : row.address[k];
        }
        return out;
    }));
    // How many years in default: in the year's group, and in the whole list.
    t.push_back(quillon::rptCount("GRPCOUNT", kDfltGroup));
    t.push_back(quillon::rptCount("TOTCOUNT"));
    return d;
}

bool clsPrPPFDefault::IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*)
{
    // Both ids are accepted, as one class prints both layouts and setOutput() switches between
    // them.
    return vnRptID == kRptPPFDefaultList || vnRptID == kRptPPFDefaultLetter;
}

bool clsPrPPFDefault::Load()
{
    if (auto run = oReport()) run->EnableFldSet(2);
    // Closes what an earlier run of this object may have left before the table is built again.
    // Only then is the report pointed at the new database, where the base class's Load() finds
    // PPF_DFLT.
    dropRunFile();
    run_.rebuild(dFromYear.year(), dUptoYear.year());
    SetDatabase(run_.db());
    // Nothing found ends the run without Unload: the file goes now.
    if (!clsSchemeRpt::Load()) {
        dropRunFile();
        return false;
    }
    return true;
}

void clsPrPPFDefault::Unload(bool bAbort)
{
    // The base class unloads first, while the database its rows come from is still open.
    clsSchemeRpt::Unload(bAbort);
    dropRunFile();
}

void clsPrPPFDefault::dropRunFile()
{
    // Called from Load(), Unload() and the destructor, so closing has to work when nothing is
    // open. The report then goes back to gdbPos and isn't left pointing at a closed database.
    run_.close();
    SetDatabase(gdbPos);
}

void clsPrPPFDefault::addConditions(ui::RptFilter& f)
{
    // FinYearB holds starting years, while dUptoYear is the end of the last year, hence the 1
    // taken off: a range that starts in 2018 and ends in 2021 selects 2018 to 2020.
    f.always("FinYearB BETWEEN :DfltFirst AND :DfltLast",
             {{"DfltFirst", static_cast<std::int32_t>(dFromYear.year())},
              {"DfltLast", static_cast<std::int32_t>(dUptoYear.year() - 1)}});
    // A serial of 1 or less sets no filter. For families this matches dfltByFamily(), which
    // doesn't treat serial 1 as a real family.
    if (nIndvSno > 1) f.serial("Indv_Sno", nIndvSno);
    if (nFmlySno > 1) f.serial("Fmly_Sno", nFmlySno);
    switch (output_) {
    case PPFDefaultOutput::IndividualLetters:
        SetOrderBy("Indv_Sno, PPF_Idno, FinYearB");
        break;
    case PPFDefaultOutput::List:
        // The list is grouped by year, so the year leads the order; the letters have it last, to
        // list an account's years in sequence.
        SetOrderBy("FinYearB, Indv_Sno, PPF_Idno");
        break;
    case PPFDefaultOutput::FamilyLetters:
        // Holders outside a family (serial 1 or none) come first, each a letter of their own.
        SetOrderBy("Fmly_Sno, Indv_Sno, PPF_Idno, FinYearB");
        break;
    }
}

void clsPrPPFDefault::startCopy()
{
    // Every copy starts afresh: its first row always shows the details.
    prevIndv_ = 0;
    prevAccount_ = 0;
    firstRow_ = true;
}

void clsPrPPFDefault::MoveFirst(std::int32_t& iSerialNumber)
{
    clsSchemeRpt::MoveFirst(iSerialNumber);
    // AfterGroup() switches field set 2 off; moving to a row, here and in MoveNext(), switches it
    // on again once the base class has moved.
    if (auto run = oReport()) run->EnableFldSet(2);
}

void clsPrPPFDefault::MoveNext(std::int32_t& iSerialNumber)
{
    clsSchemeRpt::MoveNext(iSerialNumber);
    if (auto run = oReport()) run->EnableFldSet(2);
}

void clsPrPPFDefault::accumulateRow()
{
    const PPFDefaultRow row = dfltRow(*this);
    // Must be worked out before the previous values are overwritten below. Rows of holder 7 with
    // accounts 31, 31 and 32 give true, false, true, so details show once per account; in the list
    // every row shows them.
    firstRow_ = output_ == PPFDefaultOutput::List || row.indvSno != prevIndv_ || row.ppfId != prevAccount_;
    prevIndv_ = row.indvSno;
    prevAccount_ = row.ppfId;
}

void clsPrPPFDefault::AfterGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::AfterGroup(nGrpID);
    std::shared_ptr<quillon::clsRptPrint> run = oReport();
    if (!run) return;
    // A letter to a page: each after the first starts one; the list runs on.
    quillon::RptSourcePtr s = tblSource();
    // Breaks the page only while rows remain, so the last letter isn't followed by an empty page.
    if (output_ != PPFDefaultOutput::List && s && !s->Eof()) run->PageBreak();
    run->DisableFldSet(2);
}

}  // namespace kd::schemes::ppf

namespace kd::schemes::ppf {

namespace {

constexpr const char* kDfltIndvLetters = "Individual Wise Intimation Letter";
constexpr const char* kDfltList = "Default Detail List";
constexpr const char* kDfltFamilyLetters = "Family Wise Intimation Letter";

PPFDefaultOutput dfltOutputOf(const ui::RptParamValues& v)
{
    // Compares the option's visible text, which is why the form and this function share the
    // constants. Any other text, an empty one included, means individual letters.
    const std::string o = v.text("optChoice");
    if (o == kDfltList) return PPFDefaultOutput::List;
    if (o == kDfltFamilyLetters) return PPFDefaultOutput::FamilyLetters;
    return PPFDefaultOutput::IndividualLetters;
}

// The financial years of the shown holder's accounts (every account's when
// none is chosen): the first year to the later of the last and the agency's
// current one.
std::optional<std::pair<dao::Date, dao::Date>> dfltYearBounds(const ui::RptParamValues& v)
{
    PPFYearSpanOf of;
    // A chosen holder takes precedence, and the family is consulted only when there is none.
    if (const std::int32_t indv = v.code("qdbSubscriber"); indv > -1) {
        of.holder = indv;
        of.holderOnFile = true;
    } else {
        of.family = v.code("qdbFamily");
    }
    const std::optional<PPFYearSpan> span = PPFLedgerYearSpan(gdbPos, of);
    // Without any ledger years there are no bounds to offer.
    if (!span || span->lastEnd.isZero()) return std::nullopt;
    // If the last ledger year ends in 2019 and the agency's current year in 2021, the range
    // reaches to 2021, so years without a ledger entry can be chosen too.
    return std::make_pair(span->firstStart, std::max(span->lastEnd, gdFinYearC.dateOnly()));
}

}  // namespace

ui::RptFormDesc ppfDefaultFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFDflt", "PPF Default Detail", kRptPPFDefaultLetter);
    d.choice("optChoice", "", {kDfltIndvLetters, kDfltList, kDfltFamilyLetters});
    d.last().start = std::string(kDfltIndvLetters);
    d.last().remember = false;
    d.subscriber("qdbSubscriber", "&Subscriber");
    d.last().remember = false;
    // Each picker is tied to one kind of letter; with the list chosen neither applies.
    d.when("optChoice", kDfltIndvLetters);
    d.family("qdbFamily", "Fa&mily");
    d.last().remember = false;
    d.when("optChoice", kDfltFamilyLetters);
    ui::RptYearSteps steps;
    steps.label = [](dao::Date date) { return FinYearText(date); };
    steps.yearStart = [](dao::Date date) { return FinYearStart(date); };
    steps.bounds = dfltYearBounds;
    // The last argument names the two pickers dfltYearBounds() reads, as the bounds depend on
    // them.
    d.yearRange("txtFinYr0", "txtFinYr1", "Financial Year :", std::move(steps), {"qdbSubscriber", "qdbFamily"});
    // Makes the same choice of id as setOutput(), so the two must be changed together.
    d.reportIdOf = [](const ui::RptParamValues& v) {
        return dfltOutputOf(v) == PPFDefaultOutput::List ? kRptPPFDefaultList : kRptPPFDefaultLetter;
    };
    return d;
}

void startPPFDefault(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrPPFDefault>();
    report->setOutput(dfltOutputOf(v));
    // A hidden picker's value is Null: only the shown one filters.
    report->nIndvSno = v.code("qdbSubscriber");
    report->nFmlySno = v.code("qdbFamily");
    report->dFromYear = v.date("txtFinYr0");
    // The Upto box keeps its year's start; the report takes the year's end.
    const dao::Date upto = v.date("txtFinYr1");
    // An empty box stays a zero date. Otherwise the year's end is stored, and addConditions()
    // counts on that when it takes 1 off the year.
    report->dUptoYear = upto.isZero() ? upto : FinYearEnd(upto);
    request.print(report);
}

void openPPFDefaultForm()
{
    ui::OpenRptParams(ppfDefaultFormDesc(), startPPFDefault, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
