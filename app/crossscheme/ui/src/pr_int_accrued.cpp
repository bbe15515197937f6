/*
 * Prints the interest accrued in a financial year, account by account, for one holder or a family,
 * with totals by scheme. A run starts in startRun, which fills a work table, counts the family's
 * holders and hands the table over as the report's rows. For each row accumulateRow works out the
 * interest, and OnDetail then adds it to the group's and the report's totals. The token callbacks
 * set up in describe() read that state at print time, so rows, totals and holder count must be
 * ready before the fields asking for them print.
 */
#include <crossscheme/pr_int_accrued.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <ui/rpttokens.h>

#include <quillon/rpt_print.h>

#include <dao/text.h>

#include <memory>
#include <string>

namespace kd::crossscheme {

namespace {

// One group: the holder (family wise); a holder's report is one group.
constexpr std::int16_t kIaHolderGroup = 11;
// The items of the holder column and of the holder's totals.
constexpr std::int32_t kIaHolderFields = 4;

// The cast is unchecked. It holds because these callbacks are registered by this class's own
// describe() and so are handed a clsPrIntAccrued.
clsPrIntAccrued& iaRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrIntAccrued&>(r); }

std::string iaFormatted(dao::Currency c) { return data::modLibMisc::FormatIndian(dao::Variant(c), ui::kRptAmountPattern); }

// The slot indexes the total arrays; the name is the stem of the scheme's tokens as well as its
// printed label, so changing a name here also changes which fields of the layout are answered.
struct IaSlotName {
    int slot;
    const char* name;  // the item's prefix and what its label prints
};
// A scheme's slot travels with its entry, so the order here sets only the order in which tokens
// are registered. A further scheme also needs its case in slotOf and chosen and its flag copied in
// startRun.
constexpr IaSlotName kIaSlots[] = {
    {clsPrIntAccrued::NSC, "NSC"}, {clsPrIntAccrued::KVP, "KVP"}, {clsPrIntAccrued::RD, "RD"},
    {clsPrIntAccrued::PPF, "PPF"}, {clsPrIntAccrued::FD, "FD"},   {clsPrIntAccrued::MIS, "MIS"},
    {clsPrIntAccrued::SCSS, "SCSS"},
};

// A family report naming more than one holder: the holder column prints.
bool iaManyHolders(const clsPrIntAccrued& r) { return r.bFmlyWise && r.familyHolders() > 1; }

}  // namespace

clsPrIntAccrued::clsPrIntAccrued() : clsSchemeRpt(describe(), gdbPos)
{
    // The work table holds this agency's rows alone.
    setAgencyColumn("");
    oRptID()->nRptID = kRptIntAccrued;
}

// Turns the scheme code stored in a row into an index of the total arrays. The -1 for other codes
// must be tested before indexing, as OnDetail does.
int clsPrIntAccrued::slotOf(std::int32_t scheme)
{
    switch (scheme) {
    case data::Scheme::NSC: return NSC;
    case data::Scheme::KVP: return KVP;
    case data::Scheme::RD: return RD;
    case data::Scheme::PPF: return PPF;
    case data::Scheme::FD: return FD;
    case data::Scheme::MIS: return MIS;
    case data::Scheme::SCSS: return SCSS;
    default: return -1;
    }
}

// Reads the flags at the time of the call, so the scheme tokens follow the choices of the current
// run although they were registered in the constructor.
bool clsPrIntAccrued::chosen(int slot) const
{
    switch (slot) {
    case NSC: return bNSC;
    case KVP: return bKVP;
    case RD: return bRD;
    case PPF: return bPPF;
    case FD: return bFD;
    case MIS: return bMIS;
    case SCSS: return bSCSS;
    default: return false;
    }
}

namespace {

// Each scheme's name, when chosen, and its interest of the holder and of the report.
void iaAddSchemeTokens(std::vector<quillon::RptDescToken>& t)
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    // Five tokens come from each entry. For NSC they are NSC, GRPNSCTAXABLEINTTOT,
    // GRPNSCNTAXINTACC, NSCTAXABLEINTTOT and NSCNTAXINTACC.
    for (const IaSlotName& s : kIaSlots) {
        const int slot = s.slot;
        const std::string name = s.name;
        // PPF is the one slot treated as tax-free. iaAddTotalTokens applies the same split, and
        // the two must agree or the columns would not add up to their totals.
        const bool taxFree = slot == clsPrIntAccrued::PPF;
        // The callbacks capture by value because they run long after this loop and its locals are
        // gone.
        t.push_back(rptCallback(name, [slot, name](clsRptDescribed& r) -> dao::Variant {
            return iaRpt(r).chosen(slot) ? name : std::string();
        }));
        // The taxable column and the tax-free one, of the holder and of the report.
        for (const bool grp : {true, false}) {
            const std::string prefix = grp ? "GRP" + name : name;
            t.push_back(rptCallback(prefix + "TAXABLEINTTOT", [slot, grp, taxFree](clsRptDescribed& r) -> dao::Variant {
                const auto& me = iaRpt(r);
                if (!me.chosen(slot)) return std::string();
                // A chosen scheme shows its amount in one column and a dash in the other: PPF
                // interest of 500 gives a dash under TAXABLEINTTOT and 500 under NTAXINTACC. A
                // scheme not chosen leaves both blank.
                if (taxFree) return std::string("-  ");
                return iaFormatted(grp ? me.groupTotal(slot) : me.grandTotal(slot));
            }));
            t.push_back(rptCallback(prefix + "NTAXINTACC", [slot, grp, taxFree](clsRptDescribed& r) -> dao::Variant {
                const auto& me = iaRpt(r);
                if (!me.chosen(slot)) return std::string();
                if (!taxFree) return std::string("-  ");
                return iaFormatted(grp ? me.groupTotal(slot) : me.grandTotal(slot));
            }));
        }
    }
}

// The interest summed over the schemes: all of it, the taxable and the tax-free.
void iaAddTotalTokens(std::vector<quillon::RptDescToken>& t)
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    enum class IaSum { All, Taxable, TaxFree };
    // Builds a callback that adds up the slots when the field prints, so no separate total has to
    // be kept. With NSC at 1,000 and PPF at 400, All gives 1,400, Taxable 1,000 and TaxFree 400.
    auto sum = [](bool grp, IaSum which) {
        return [grp, which](clsRptDescribed& r) -> dao::Variant {
            const auto& me = iaRpt(r);
            dao::Currency total;
            for (int s = 0; s < clsPrIntAccrued::kSlots; ++s) {
                if (which == IaSum::Taxable && s == clsPrIntAccrued::PPF) continue;
                if (which == IaSum::TaxFree && s != clsPrIntAccrued::PPF) continue;
                total += grp ? me.groupTotal(s) : me.grandTotal(s);
            }
            return iaFormatted(total);
        };
    };
    t.push_back(rptCallback("GRPTOTINTACC", sum(true, IaSum::All)));
    t.push_back(rptCallback("GRPTAXABLEINTACC", sum(true, IaSum::Taxable)));
    t.push_back(rptCallback("GRPTAXFREEINTACC", sum(true, IaSum::TaxFree)));
    t.push_back(rptCallback("TOTINTACC", sum(false, IaSum::All)));
    t.push_back(rptCallback("TAXABLEINTACC", sum(false, IaSum::Taxable)));
    t.push_back(rptCallback("TAXFREEINTACC", sum(false, IaSum::TaxFree)));
}

}  // namespace

// Called while the base class is still being constructed, so nothing here may use the object; each
// callback receives the report as its argument instead.
quillon::RptDescription clsPrIntAccrued::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptIntAccrued;
    d.captions = {"Interest Accrued", "", ""};
    // There is no work table yet at construction; startRun puts the filled one in place of this.
    d.rows = ui::workTableRows("", "", "NscKvpTransaction");
    d.trimTokens = true;
    quillon::RptDescGroup holder;
    holder.id = kIaHolderGroup;
    holder.anyOther = true;
    // A constant key keeps a single holder's report in one group. A family report breaks on the
    // holder's number, which needs each holder's rows to be adjacent; the order set in startRun
    // sees to that.
    holder.key = [](clsRptDescribed& r) -> dao::Variant {
        if (!iaRpt(r).bFmlyWise) return std::string();
        return r.Value("Indv_Sno");
    };
    d.groups = {holder};

    auto& t = d.tokens;
    t.push_back(rptCallback("RPTHEAD", [](clsRptDescribed& r) -> dao::Variant {
        auto& me = iaRpt(r);
        // A family in which exactly one holder has rows is headed as an individual, with the name
        // taken from the row. With none or several the family's name is looked up, and a family
        // not found leaves just "Family: ".
        if (me.bFmlyWise && me.familyHolders() != 1) {
            std::string name;
            dao::Recordset f = gdbAgent.openRecordset("SELECT Fmly_Name FROM FAMILY WHERE Fmly_Sno = ?",
                                                      dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {me.nFmly});
            if (!f.eof()) name = dao::trim(data::textOf(f["Fmly_Name"]));
            f.close();
            return "Family: " + name;
        }
        return "Individual: " + dao::trim(data::textOf(r.Value("Indv_Name")));
    }));
    t.push_back(rptCallback("INDVHEAD", [](clsRptDescribed& r) -> dao::Variant {
        return iaManyHolders(iaRpt(r)) ? "Individual" : " ";
    }));
    t.push_back(rptCallback("FINYR", [](clsRptDescribed& r) -> dao::Variant {
        const auto& me = iaRpt(r);
        // Takes the years of the two bounds alone: 1 April 2023 to 31 March 2024 prints as
        // 2023-2024.
        return "Financial Year : " + std::to_string(me.dFinYrB.year()) + "-" + std::to_string(me.dFinYrE.year());
    }));
    t.push_back(rptCallback("INDIVIDUAL", [](clsRptDescribed& r) -> dao::Variant {
        const auto& me = iaRpt(r);
        // The name prints on the first of a holder's adjacent rows and is blank on those after it.
        // It relies on accumulateRow having compared this row with the one before.
        if (!iaManyHolders(me) || me.sameHolder()) return " ";
        return dao::trim(data::textOf(r.Value("Indv_Name")));
    }));
    t.push_back(rptCallback("ACNTNO", [](clsRptDescribed& r) -> dao::Variant {
        return dao::trim(data::textOf(r.Value("Acnt_No")));
    }));
    t.push_back(rptCallback("SCHEME", [](clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetSchemeName(static_cast<std::uint8_t>(data::longOf(r.Value("Scheme"))));
    }));
    t.push_back(rptCallback("STARTDATE", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Date d = data::dateOf(r.Value("Pass_Date"));
        return d.isZero() ? std::string() : d.toDmy();
    }));
    t.push_back(rptCallback("TAXUS", [](clsRptDescribed& r) -> dao::Variant {
        return dao::trim(data::textOf(r.Value("TaxUS")));
    }));
    t.push_back(rptCallback("INTACCRUED", [](clsRptDescribed& r) -> dao::Variant {
        return iaFormatted(iaRpt(r).rowInterest());
    }));
    iaAddSchemeTokens(t);
    iaAddTotalTokens(t);
    return d;
}

// Prepares the rows of one run. The table must be filled before the holders are counted in it, and
// its rows are set last, once its name and contents are settled.
void clsPrIntAccrued::startRun()
{
    familyHolders_ = 0;
    table_ = runWorkTable(intAccruedTable());
    IntAccruedChoice c;
    c.bNSC = bNSC;
    c.bKVP = bKVP;
    c.bPPF = bPPF;
    c.bRD = bRD;
    c.bFD = bFD;
    c.bMIS = bMIS;
    c.bSCSS = bSCSS;
    c.bFmlyWise = bFmlyWise;
    c.nIndv = nIndv;
    c.nFmly = nFmly;
    c.dFinYrB = dFinYrB;
    c.dFinYrE = dFinYrE;
    c.groupMode = gbGroupMode;
    c.agency = gnAgntSno;
    dao::Database& db = Database();
    // One transaction around the whole filling means that an exception part-way leaves no
    // half-filled table to print from.
    dao::inTransaction(db.workspace(), [&] { fillIntAccrued(db, table_, c); });
    if (bFmlyWise) {
        // Counts holders in the work table, not members of the family: a family of four of whom
        // two have rows here counts as 2.
        dao::Recordset n = db.openRecordset("SELECT COUNT(DISTINCT Indv_Sno) AS N FROM " + dao::bracketName(table_) +
                                                " WHERE Fmly_Sno = ?",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {nFmly});
        if (!n.eof()) familyHolders_ = data::longOf(n["N"]);
        n.close();
    }
    // Two holders of one name stay apart: their rows follow by number too.
    SetRows(ui::workTableRows(table_, "Indv_Name, Indv_Sno, Scheme, Acnt_No", "NscKvpTransaction"));
}

bool clsPrIntAccrued::Load()
{
    // Nothing to print is no success: the run stops after "No Entry Found".
    if (!clsSchemeRpt::Load()) return false;
    // The holder column and totals only where a family shows more than one holder.
    if (std::shared_ptr<quillon::clsRptPrint> run = oReport()) {
        // Decided after the base class has loaded, because the answer rests on the holder count
        // that startRun takes.
        if (iaManyHolders(*this))
            run->EnableFldSet(kIaHolderFields);
        else
            run->DisableFldSet(kIaHolderFields);
    }
    return true;
}

void clsPrIntAccrued::startCopy()
{
    // Every copy prints the same totals.
    grand_.fill(dao::Currency());
    group_.fill(dao::Currency());
    // Zero stands for no holder yet, so the first row of a copy counts as a new holder and prints
    // its name.
    lastHolder_ = 0;
    sameHolder_ = false;
    rowInterest_ = dao::Currency();
}

// Sets the state of the current row only. The totals wait for OnDetail, since BeforeGroup clears
// the group's and would lose a first row added here.
void clsPrIntAccrued::accumulateRow()
{
    const std::int32_t holder = data::longOf(Value("Indv_Sno"));
    // The comparison has to come before lastHolder_ is overwritten. Rows of holders 5, 5 and 8
    // give false, true, false.
    sameHolder_ = holder == lastHolder_;
    lastHolder_ = holder;
    IntAccruedRow row;
    row.scheme = data::longOf(Value("Scheme"));
    row.schmIdNo = data::longOf(Value("Schm_IdNo"));
    row.deno = data::curOf(Value("Deno_Amt"));
    row.pass = data::dateOf(Value("Pass_Date"));
    row.fdCode = data::longOf(Value("FD_Code"));
    row.nkYear = data::longOf(Value("NK_Year"));
    rowInterest_ = intAccruedOf(row, dFinYrB, dFinYrE);
}

// Clears the group's totals alone; the report's run on over the groups.
void clsPrIntAccrued::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    group_.fill(dao::Currency());
}

void clsPrIntAccrued::OnDetail()
{
    clsSchemeRpt::OnDetail();
    // Past the last row there is no scheme to read and nothing to add.
    if (Rows().eof()) return;
    const int slot = slotOf(data::longOf(Value("Scheme")));
    if (slot < 0) return;
    // Both totals take the same amount, so the groups add up to the report: NSC interest of 300
    // for one holder and 200 for the next gives groups of 300 and 200 and a total of 500.
    group_[slot] += rowInterest_;
    grand_[slot] += rowInterest_;
}

}  // namespace kd::crossscheme
