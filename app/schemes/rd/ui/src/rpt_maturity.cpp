/*
 * Describes the maturity selection form and turns its answers into either a detail list of due or
 * matured accounts or an intimation letter. printMaturity packs the answers into a MatListFilter,
 * and the report built from it takes its query, its captions and its parameters from that one
 * filter. The option captions double as keys: the same strings make the buttons, find them again
 * and are compared with the answers, so a changed caption changes what is matched.
 */
#include <rd/rpt_maturity.h>
#include <ui/rptselect.h>

#include <rd/rd_posting_util.h>

#include <rd/services.h>

#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <ui/rpt_holder_modes.h>
#include <ui/rptfields.h>
#include <ui/rpttokens.h>

#include <dao/clock.h>

#include <QAbstractButton>

namespace kd::schemes::rd {

namespace {

// The positions count as well as the texts: 0 is branch, 1 family, 2 subscriber. The form, the
// caption switch and printMaturity all index this array that way.
const char* const kMatModes[] = {"&Branch Wise", "&Family Wise", "&Subcriber Wise"};
// Entry 0 stands for ordering by the chosen group's own field, whatever its caption says at the
// time; 1 and 2 are fixed orders.
const char* const kMatOrders[] = {"Subscriber wise", "A/c No. wise", "Mat. Date wise"};

// Null counts as 0. Other values are narrowed to 16 bits, so this suits small codes only.
std::int16_t matShort(const dao::Variant& v) { return static_cast<std::int16_t>(v.isNull() ? 0 : v.toLong()); }

// The tokens both printouts share.
std::vector<quillon::RptDescToken> matCommonTokens()
{
    using namespace quillon;
    // Both row sources have to supply these three columns under the same names.
    return {
        rptColumn("ACNTNO", "Acnt_No"),
        rptColumn("MATURITYDATE", "Rpt_Mat_Date"),
        rptColumn("DENOMINATION", "Deno_Amt"),
    };
}

// The kind and the grouping are read once, while the description is built. The run-time tokens
// carry copies of the resulting flags, so a later change to the filter has no effect on them.
quillon::RptDescription matDetailDescription(const MatListFilter& f)
{
    using namespace quillon;
    const bool matured = f.kind == MatListKind::Matured;
    RptDescription d;
    d.reportId = kRptRDMatDetails;
    d.captions = {matured ? "RD Matured A/c Detail" : "RD Due Maturity Detail", "", ""};
    // Only the query is taken here. The constructor calls maturityListRows again for the
    // parameters, so both calls need the same filter or the two would not match.
    d.rows = maturityListRows(f).rows;
    d.groups = {{.id = 1, .column = "Grp_Key"}};
    d.tokens = matCommonTokens();
    const bool bySubscriber = f.grouping == MatGrouping::Subscriber;
    // The elements of a braced list are const, so the loop takes each token by value; that copy is
    // what gets moved into the description.
    for (RptDescToken t : {
             rptConstant("RPTNAME", std::string(matured ? "RD Matured A/c Detail" : "RD Due Maturity Detail")),
             rptColumn("GRPNAME", "Grp_Name"),
             rptRunTime("SUBNAME",
                        [bySubscriber](clsRptDescribed& r) {
                            // When grouping by subscriber the group itself is the person, so the
                            // name is left blank on the detail line; branch and family groups show
                            // it.
                            return dao::Variant(bySubscriber ? std::string() : posting::textOf(r.Value("Indv_Name")));
                        }),
             rptColumn("CARDNO", "Card_No"),
             rptColumn("STARTDATE", "Pass_Date"),
             rptRunTime("STATUS",
                        [matured](clsRptDescribed& r) {
                            // Only the matured list shows a status name. The due list prints an
                            // empty text and doesn't read the column.
                            return dao::Variant(matured ? data::rules::GetStatusName(matShort(r.Value("Status")))
                                                        : std::string());
                        }),
             rptColumn("MATURITYAMT", "Rpt_Mat_Amt"),
             rptGroupTotal("TOTGRPDENO", 1, "Deno_Amt"),
             rptGroupTotal("TOTGRPMAT", 1, "Rpt_Mat_Amt"),
             rptRunningTotal("TOTRPTDENO", "Deno_Amt"),
             rptRunningTotal("TOTRPTMAT", "Rpt_Mat_Amt"),
             rptColumn("CURRBALN", "Regular_Bal"),
             ui::rpttok::phones("PHONE"),
             ui::rpttok::branchName("BRANCHNAME", "Brnc_Sno"),
         })
        d.tokens.push_back(std::move(t));
    return d;
}

// Unlike the detail list this takes nothing from f.kind directly; of the filter, only the grouping
// changes a token.
quillon::RptDescription matLetterDescription(const MatListFilter& f)
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptRDMatLetter;
    d.captions = {"RD Maturity Intimation Letter", "", ""};
    d.rows = maturityLetterRows(f).rows;
    d.groups = {{.id = 1, .column = "Grp_Key"}};
    d.tokens = matCommonTokens();
    const bool bySubscriber = f.grouping == MatGrouping::Subscriber;
    for (RptDescToken t : {
             rptRunTime("INDVNAME",
                        [bySubscriber](clsRptDescribed& r) {
                            // A family letter names the account's holder in brackets after the
                            // addressee, such as "(Name)". A letter to the subscriber would only
                            // repeat the addressee, so it stays blank.
                            return dao::Variant(bySubscriber ? std::string()
                                                             : "(" + posting::textOf(r.Value("Indv_NmPst")) + ")");
                        }),
             rptColumn("SUBSCRIBERNAME", "Ltr_Name"),
             rptColumn("INDVADDRESS1", "Ltr_Add1"),
             rptColumn("INDVADDRESS2", "Ltr_Add2"),
             rptColumn("INDVADDRESS3", "Ltr_Add3"),
             rptColumn("INDVADDRESS4", "Ltr_Add4"),
             rptCount("SNO", 1),
             rptGroupTotal("TOTDENO", 1, "Deno_Amt"),
             rptGroupTotal("TOTMAT", 1, "Rpt_Mat_Amt"),
             rptColumn("MATAMT", "Rpt_Mat_Amt"),
             rptColumn("CARDNUMBER", "Card_No"),
             ui::rpttok::accountType("ACCOUNTTYPE"),
             rptColumn("ACSTARTDATE", "Pass_Date"),
             // The agency's signature line, as the common header field gives it.
             rptRunTime("(AGENTNAME)",
                        [](clsRptDescribed&) {
                            // The value comes back through the second argument and takes nothing
                            // from the current row.
                            dao::Variant sign;
                            ui::modComnNscL::GetCommonRptField("AGENTSIGN", sign);
                            return sign;
                        }),
         })
        d.tokens.push_back(std::move(t));
    return d;
}

}  // namespace

// The filter is used twice, for the description and for the parameters, and is not kept
// afterwards.
clsPrRDMatDetail::clsPrRDMatDetail(const MatListFilter& filter, dao::Database db)
    : clsSchemeRpt(matDetailDescription(filter), db, maturityListRows(filter).params)
{
    setAgencyColumn("");
}

clsPrRDMatInti::clsPrRDMatInti(const MatListFilter& filter, dao::Database db)
    : clsSchemeRpt(matLetterDescription(filter), db, maturityLetterRows(filter).params)
{
    setAgencyColumn("");
}

// The page is begun before the base class handles the group. Group 1, on Grp_Key, is the only one
// the letter defines.
void clsPrRDMatInti::BeforeGroup(std::int16_t nGrpID)
{
    // Every letter after the first starts a page of its own.
    if (nGrpID == 1) pages_.beginLetter(*this);
    clsSchemeRpt::BeforeGroup(nGrpID);
}

// Kind 2 gives the letter's form and every other kind the detail form. printMaturity reads the
// answers by the field names set here, such as "Select", "OrderBy" and "Upto".
ui::RptFormDesc maturityFormDesc(int kind)
{
    ui::RptFormDesc d =
        ui::selectionForm("frmPrRDMatDetail", "RD Maturity Detail", kind == 2 ? kRptRDMatLetter : kRptRDMatDetails);
    // The letter goes to a subscriber or a family, never a branch.
    std::vector<ui::RptHolderMode> modes;
    // Without this entry the letter's form has no branch button, which followMaturityGrouping
    // allows for by skipping an option it can't find.
    if (kind != 2) modes.push_back({kMatModes[0], ui::RptHolderPick::Branch});
    modes.push_back({kMatModes[1], ui::RptHolderPick::Family});
    // The misspelt name stays the kept value.
    modes.push_back({kMatModes[2], ui::RptHolderPick::Subscriber, "&Subscriber Wise"});
    // Taken before the holder modes are appended, so it is the index of the first parameter they
    // add, the one whose remembering is switched off below.
    const std::size_t select = d.params.size();
    ui::addHolderModes(d, "Select", "Select :", modes, {"Subscriber", "Family", "", "", "Branch"},
                       {"Subscriber", "Family", "", "", "Branch"});
    d.params[select].remember = false;
    // Both open blank: a box without a date is an open bound.
    ui::blankDateRange(d, "From", "Upto", "From:", "Upto:");
    d.choice("OrderBy", "Order By :", {kMatOrders[0], kMatOrders[1], kMatOrders[2]});
    // last() is the choice just added, so this line has to follow it directly.
    d.last().start = std::string(kMatOrders[0]);
    return d;
}

// Keeps the first order's caption in step with the chosen grouping, so picking "&Family Wise"
// makes it read "Family wise". The button is looked up once, by its starting caption, before any
// toggle can rename it.
void followMaturityGrouping(ui::frmRptParams& form)
{
    QAbstractButton* first = form.option("OrderBy", kMatOrders[0]);
    if (!first) return;
    const char* const captions[] = {"Branch wise", "Family wise", "Subscriber wise"};
    for (int i = 0; i < 3; ++i)
        if (QAbstractButton* mode = form.option("Select", kMatModes[i]))
            QObject::connect(mode, &QAbstractButton::toggled, first, [first, caption = captions[i]](bool on) {
                if (on) first->setText(caption);
            });
}

void printMaturity(int kind, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    MatListFilter f;
    // Only kind 1 means matured accounts, so the letter, kind 2, is filtered as due.
    f.kind = kind == 1 ? MatListKind::Matured : MatListKind::Due;
    const std::string mode = v.text("Select");
    // An answer that matches neither family nor branch falls back to subscriber.
    f.grouping = mode == kMatModes[1] ? MatGrouping::Family
                 : mode == kMatModes[0] ? MatGrouping::Branch
                                        : MatGrouping::Subscriber;
    const std::string order = v.text("OrderBy");
    // The group's own field is the fallback here, so a first order renamed to "Family wise" still
    // ends up as GroupField.
    f.order = order == kMatOrders[1] ? MatOrder::AccountNo
              : order == kMatOrders[2] ? MatOrder::MaturityDate
                                       : MatOrder::GroupField;
    // The 0 is the fallback for a holder that wasn't picked.
    f.indv = v.code("Subscriber", 0);
    f.fmly = v.code("Family", 0);
    f.branch = v.code("Branch", 0);
    f.from = v.date("From");
    f.upto = v.date("Upto");
    f.agency = currentRDAgencyRules();
    if (kind == 2)
        request.print(std::make_shared<clsPrRDMatInti>(f));
    else
        request.print(std::make_shared<clsPrRDMatDetail>(f));
}

}  // namespace kd::schemes::rd
