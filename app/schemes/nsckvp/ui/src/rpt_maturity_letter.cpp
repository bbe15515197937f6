/*
 * Prints maturity letters, one per holder or one per family, for certificates that are still
 * running. matIntimationReport builds the report and copies the choices in, and addConditions
 * turns them into the row filter and the sort order. While rows print, BeforeGroup opens each
 * letter and zeroes its totals, OnDetail adds each row, and the tokens set up in describe read the
 * totals back. The group key, the sort order and the name and address tokens must all follow the
 * same bFmlyWise setting.
 */
#include <nsckvp/rpt_maturity_letter.h>

#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_lookups.h>
#include <ui/rptfields.h>

#include <dao/text.h>

#include <quillon/rpt_print.h>

#include <memory>
#include <string>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::int16_t kLetterGroup = 1;

// Tokens receive the report as its base type and this cast is unchecked, so the description may
// only be run by a clsPrNKIMatIntimation.
clsPrNKIMatIntimation& letterRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKIMatIntimation&>(r); }

std::string letterFormatted(const dao::Currency& c)
{
    return data::modLibMisc::FormatIndian(dao::Variant(c), ui::kRptAmountPattern);
}

}  // namespace

// describe runs before the base class is built, so it must not touch members; tokens that need
// them get the report as r when they are called.
clsPrNKIMatIntimation::clsPrNKIMatIntimation() : clsNKRpt(describe()) {}

quillon::RptDescription clsPrNKIMatIntimation::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::NSC).intimation;
    d.captions = {"Maturity Intimation", "", ""};
    // Fmly_Sno is the family's own: Null for a holder whose family is not stored.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_AccountType, t.NK_RegNo, "
        "t.NK_Date, t.NK_Amount, t.NK_Status, t.NK_MaturityDate, t.NK_MaturityAmount, t.NK_PrematDate, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
        "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, FAMILY.Fmly_Sno, FAMILY.Fmly_Name "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, NK_MaturityDate, Trans_Sno";
    quillon::RptDescGroup letter;
    letter.id = kLetterGroup;
    // A letter per holder or family by its number: two of one name get one each.
    letter.key = [](clsRptDescribed& r) -> dao::Variant {
        return r.Value(letterRpt(r).bFmlyWise ? "Fmly_Sno" : "Indv_Sno");
    };
    d.groups = {letter};

    auto& t = d.tokens;
    // A family's letter names the holder on each line.
    t.push_back(rptCallback("DTLINDVNAME", [](clsRptDescribed& r) -> dao::Variant {
        return letterRpt(r).bFmlyWise ? data::textOf(r.Value("Indv_Name")) : std::string();
    }));
    t.push_back(rptCallback("SUBSCRIBERNAME", [](clsRptDescribed& r) -> dao::Variant {
        return letterRpt(r).bFmlyWise ? dao::trim(data::textOf(r.Value("Fmly_Name"))) : data::textOf(r.Value("Indv_Name"));
    }));
    for (int i = 1; i <= 4; ++i) {
        const std::string column = "Indv_Add" + std::to_string(i);
        // i and column are captured by value because the callback runs after this loop has ended.
        t.push_back(rptCallback("INDVADDRESS" + std::to_string(i), [i, column](clsRptDescribed& r) -> dao::Variant {
            return letterRpt(r).bFmlyWise ? letterRpt(r).familyAddress(i) : data::textOf(r.Value(column));
        }));
    }
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    t.push_back(nktok::holdingType("ACCOUNTTYPE"));
    t.push_back(quillon::rptColumn("ISSUEDATE", "NK_Date"));
    t.push_back(quillon::rptColumn("MATURITYDATE", "NK_MaturityDate"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    t.push_back(nktok::branch("BRANCH"));
    // The agency's signature line, as the common header field gives it.
    t.push_back(rptCallback("(AGENTNAME)", [](clsRptDescribed&) -> dao::Variant {
        dao::Variant sign;
        ui::modComnNscL::GetCommonRptField("AGENTSIGN", sign);
        return sign;
    }));
    t.push_back(nktok::amount("MATAMT", "NK_MaturityAmount"));
    // The count and the two totals are given as they stand when the token is printed, so they are
    // complete only below the letter's last certificate.
    t.push_back(rptCallback("NKICOUNT", [](clsRptDescribed& r) -> dao::Variant { return letterRpt(r).count_; }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return letterFormatted(letterRpt(r).denominations_);
    }));
    t.push_back(rptCallback("TOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return letterFormatted(letterRpt(r).maturities_);
    }));
    return d;
}

void clsPrNKIMatIntimation::take(const NKRptChoices& c)
{
    dDateStart = c.dDateStart;
    dDateUpto = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    nCerName = c.nCerName;
}

void clsPrNKIMatIntimation::addConditions(ui::RptFilter& f)
{
    // Running and never paid out, as the due-maturity list counts them:
    // undoing an encashment leaves a zero date.
    f.oneOf("NK_Status", {NkStatus::Normal});
    // A missing date and a zero date both count as not paid out; a test for null alone would drop
    // certificates whose encashment was undone.
    f.always("NK_PrematDate IS NULL OR DateValue(NK_PrematDate) <= :NkLtrNoDate", {{"NkLtrNoDate", dao::Variant(dao::Date())}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("NK_MaturityDate", dDateStart).dateUpto("NK_MaturityDate", dDateUpto);
    f.serial("NK_Type", nCerName);
    // A holder without a family has a null group key and no family name or address, so a family
    // letter could not be addressed.
    if (bFmlyWise) f.always("Fmly_Sno IS NOT NULL");
    // Rows of one group key must come together, or one letter would split in two. The name alone
    // is not enough: families 4 and 9 of the same name would mix by maturity date, so the number
    // follows the name. Trans_Sno settles the order of certificates maturing on the same day.
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, NK_MaturityDate, Trans_Sno"
                         : "Indv_NmPst, Indv_Sno, NK_MaturityDate, Trans_Sno");
}

void clsPrNKIMatIntimation::startCopy()
{
    // Each copy's first letter starts where the copy starts.
    letters_ = 0;
    count_ = 0;
    denominations_ = maturities_ = dao::Currency();
}

// letters_ is tested before it is raised: the first letter sees 0 and gets no page break, the
// second sees 1 and gets one, so three letters make two breaks.
void clsPrNKIMatIntimation::BeforeGroup(std::int16_t nGrpID)
{
    if (nGrpID == kLetterGroup) {
        // Every letter after the first starts a page of its own.
        if (letters_++ > 0)
            if (auto report = oReport()) report->PageBreak();
        // With certificates of 1,000 and 5,000 in the first letter and one of 500 in the second,
        // the second letter shows a count of 1 and a total of 500, not 3 and 6,500.
        count_ = 0;
        denominations_ = maturities_ = dao::Currency();
    }
    clsNKRpt::BeforeGroup(nGrpID);
}

void clsPrNKIMatIntimation::OnDetail()
{
    // Each certificate printed counts once, in its own letter.
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    ++count_;
    denominations_ = denominations_ + data::curOf(Value("NK_Amount"));
    maturities_ = maturities_ + data::curOf(Value("NK_MaturityAmount"));
}

std::string clsPrNKIMatIntimation::familyAddress(int n) const
{
    const dao::Variant family = Value("Fmly_Sno");
    // A holder without a family gives a blank address line, and the null number never reaches
    // toLong or the lookup.
    if (family.isNull() || family.isEmpty()) return {};
    std::string line;
    data::modNSC_Get::GetFamilyFldValue(static_cast<std::int32_t>(family.toLong()), "FMLYADDR" + std::to_string(n), line);
    return line;
}

quillon::RptIPrintPtr matIntimationReport(const NKRptChoices& c)
{
    auto report = std::make_shared<clsPrNKIMatIntimation>();
    report->take(c);
    return report;
}

}  // namespace kd::schemes::nsckvp
