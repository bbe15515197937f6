/*
 * Builds the fixed deposit maturity report in two forms chosen by bDueList: running accounts that
 * fall due, or accounts already closed. The constructor hands over a description whose tokens are
 * mostly callbacks reading the report object, so what they print depends on its state at the
 * moment of asking. take() brings in the user's choices, addConditions() turns them into filter
 * and sort order, startCopy() clears the counters, BeforeGroup() prepares a group's heading and
 * OnDetail() adds up the rows. The choices must be in place before the conditions are built, since
 * bDueList and bFmlyWise steer filter, order and amounts.
 */
#include <td/rpt_maturity_detail.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <shell/lookups.h>

#include <utility>

namespace kd::schemes::td {

namespace {

constexpr std::int16_t kMatGroup = 1;

// The cast is unchecked. It holds because these callbacks are installed only through clsPrFDMat's
// own description, so r is that report.
clsPrFDMat& matRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrFDMat&>(r); }

bool matFamilyWise(quillon::clsRptDescribed& r) { return matRpt(r).bFmlyWise; }

// The branch's name, read only: a report never adds a branch it does not find.
std::string matBranchName(std::int32_t brncSno)
{
    // No branch number or a closed database gives an empty name without a query, and so does a
    // number with no row. Nothing is cached: each printed BRANCHNAME runs the lookup again.
    if (brncSno <= 0 || !gdbCommon.isOpen()) return {};
    dao::Recordset rs = gdbCommon.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {brncSno});
    const std::string name = rs.eof() ? std::string() : data::textOf(rs.value("Brnc_Name"));
    rs.close();
    return name;
}

// "Ph.: " and the three numbers joined by single blanks; "" when all are blank.
std::string matPhoneLine(const std::string& r, const std::string& o, const std::string& mobile)
{
    // An empty number still leaves its blank: with only the second one given as 2345 the result is
    // "Ph.:  2345 ", with two blanks before it and one after.
    if (r.empty() && o.empty() && mobile.empty()) return {};
    return "Ph.: " + r + " " + o + " " + mobile;
}

}  // namespace

clsPrFDMat::clsPrFDMat() : clsFDRpt(describe()) {}

// Runs while the base class is being constructed, before take() has delivered any choice, so it
// must not read the object's members. Whatever depends on a choice is passed as a function and
// decided when the report runs.
quillon::RptDescription clsPrFDMat::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::FD).maturity;
    d.captions = {"FD Maturity Detail", "", ""};
    d.rows = fdAccountRows();
    // A subscriber's group is the subscriber, not the name: two of one name
    // keep their own addresses and totals.
    d.groups = {ui::holderGroup(kMatGroup, matFamilyWise)};

    auto& t = d.tokens;
    t.push_back(rptCallback("RPTNAME", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? "FD Due Withdrawal (Maturity) List" : "FD Withdrawal (Maturity) Detail");
    }));
    // The captions of the two columns that differ between the lists.
    t.push_back(rptCallback("DATECAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? "Maturity Date" : "Closed On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? "Maturity Value" : "Amount Paid");
    }));
    t.push_back(ui::rpttok::text("SUBNAME", "Indv_Name"));
    t.push_back(rptCallback("RECNO", [](clsRptDescribed& r) -> dao::Variant {
        // Family-wise the serial starts again with each family.
        return matRpt(r).bFmlyWise ? matRpt(r).groupRow_ : matRpt(r).recNo();
    }));
    t.push_back(rptCallback("GRPNAME", [](clsRptDescribed& r) -> dao::Variant { return matRpt(r).grpName_; }));
    t.push_back(rptCallback("GRPADDRESS", [](clsRptDescribed& r) -> dao::Variant { return matRpt(r).grpAddress_; }));
    t.push_back(rptCallback("GRPPHNO", [](clsRptDescribed& r) -> dao::Variant { return matRpt(r).grpPhone_; }));
    t.push_back(ui::rpttok::text("ACNTNO", "Acnt_No"));
    t.push_back(rptCallback("BRANCHNAME", [](clsRptDescribed& r) -> dao::Variant {
        return matBranchName(ui::rptCode(r, "Brnc_Sno"));
    }));
    t.push_back(ui::rpttok::date("STARTDATE", "Pass_Date"));
    t.push_back(ui::rpttok::date("MATURITYDATE", "Wdrl_Date"));
    t.push_back(ui::rpttok::phones("PHONE"));
    // deno_ and amount_ each keep a group sum and a report sum. The tokens read them as they
    // stand, so a group total is complete only after OnDetail() has seen the group's last row.
    t.push_back(rptCallback("GRPTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).deno_.group());
    }));
    t.push_back(rptCallback("GRPTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).amount_.group());
    }));
    t.push_back(rptCallback("RPTTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).deno_.report());
    }));
    t.push_back(rptCallback("RPTTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).amount_.report());
    }));
    t.push_back(ui::rpttok::amount("DENOMINATION", "FD_Amt"));
    t.push_back(ui::rpttok::status("STATUS"));
    t.push_back(rptCallback("MATURITYAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).rowAmount());
    }));
    return d;
}

void clsPrFDMat::take(const FDRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    dDateFrom = c.dDateFrom;
    dDateUpto = c.dDateUpto;
    bDueList = c.bDueList;
    bDueMaturityDateWise = c.bDueMaturityDateWise;
}

// Due accounts show deposit plus interest balance, closed ones the amount paid. Halves go to the
// even rupee: 10,000 plus 2,344.50 gives 12,344, while 10,000 plus 2,345.50 gives 12,346. The
// printed line and the totals both use this method, so they agree.
dao::Currency clsPrFDMat::rowAmount() const
{
    const dao::Currency amount = bDueList ? data::curOf(Value("FD_Amt")) + data::curOf(Value("Mat_IntBal"))
                                          : data::curOf(Value("Wdrl_Amt"));
    return amount.roundedBankers(0);
}

// Both lists filter on Wdrl_Date, which is the maturity date of a running account and the closing
// date of a closed one.
void clsPrFDMat::addConditions(ui::RptFilter& f)
{
    // Running (Normal), or closed as Matured, Prematured or Expired.
    f.oneOf("Status", bDueList ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{3, 4, 5});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Wdrl_Date", dDateFrom).dateUpto("Wdrl_Date", dDateUpto);
    // Indv_Sno after Indv_Name keeps two subscribers of one name from mixing their rows, and
    // FD_IdNo settles ties. In date order the rows of one family or subscriber stand together only
    // within one date.
    if (bDueMaturityDateWise)
        SetOrderBy(bFmlyWise ? "Wdrl_Date, Fmly_Sno, FD_IdNo" : "Wdrl_Date, Indv_Name, Indv_Sno, FD_IdNo");
    else if (bFmlyWise)
        SetOrderBy("Fmly_Sno, Pass_Date, Wdrl_Date, FD_IdNo");
    else
        SetOrderBy("Indv_Name, Indv_Sno, Wdrl_Date, FD_IdNo");
}

// Without this a second copy would add its rows on top of the first copy's report totals.
void clsPrFDMat::startCopy()
{
    groupRow_ = 0;
    deno_.restart();
    amount_.restart();
}

void clsPrFDMat::BeforeGroup(std::int16_t nGrpID)
{
    if (nGrpID == kMatGroup) {
        // Only the group sums restart here; the report sums run on to the end of the copy.
        deno_.restartGroup();
        amount_.restartGroup();
        // The group's first row is current: it names the group.
        groupRow_ = 1;
        if (bFmlyWise) {
            // Family details are not taken from the row: each field is a separate lookup by family
            // number. The subscriber branch reads the current row instead, so it relies on the
            // source standing on the group's first row.
            const long family = ui::rptCode(*this, "Fmly_Sno");
            auto field = [family](const char* name) { return modNSC_Previous::GetFmlyField(family, name); };
            grpName_ = "Family : " + modNSC_Previous::GetFmlyName(family);
            grpAddress_ = field("Fmly_Add1") + " " + field("Fmly_Add2") + " " + field("Fmly_Add3") + " " +
                          field("Fmly_Add4");
            grpPhone_ = matPhoneLine(field("Fmly_PhnR"), field("Fmly_PhnO"), field("Fmly_Mobil"));
        } else {
            auto field = [this](const char* name) { return data::textOf(Value(name)); };
            grpName_ = "Subscriber : " + field("Indv_Name");
            grpAddress_ = field("Indv_Add1") + " " + field("Indv_Add2") + " " + field("Indv_Add3") + " " +
                          field("Indv_Add4");
            grpPhone_ = matPhoneLine(field("Indv_PhnR"), field("Indv_PhnO"), field("Indv_Mobil"));
        }
    }
    clsFDRpt::BeforeGroup(nGrpID);
}

void clsPrFDMat::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    // Totals of whole-rupee amounts, as the lines print them.
    const dao::Currency deposit = data::curOf(Value("FD_Amt"));
    // Rounded row by row, then added: 100.50 and 101.50 count as 100 and 102.
    const dao::Currency amount = rowAmount();
    deno_.add(deposit);
    amount_.add(amount);
}

}  // namespace kd::schemes::td
