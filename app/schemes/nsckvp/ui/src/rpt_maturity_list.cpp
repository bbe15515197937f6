/*
 * Holds what the maturity lists share: tokens, row conditions, choices and running totals.
 * paidOut() decides between certificates already paid and those still running, and the captions
 * and the status filter change with it, while dateColumn() and amountColumn() name the columns to
 * filter, print and sum. startCopy clears the totals, accumulateRow adds the current row, and the
 * tokens read the result. startRun clears the certificate text that certificates() keeps between
 * calls.
 */
#include <nsckvp/rpt_maturity_list.h>

#include <nsckvp/rpt_subscription.h>

#include <kd/data/db_helpers.h>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {



clsNKMaturityList& mlRpt(quillon::clsRptDescribed& r) { return static_cast<clsNKMaturityList&>(r); }

std::string mlFormatted(const dao::Currency& c)
{
    return data::modLibMisc::FormatIndian(dao::Variant(c), ui::kRptAmountPattern);
}

}  // namespace

clsNKMaturityList::clsNKMaturityList(quillon::RptDescription description) : clsNKRpt(std::move(description)) {}

// The two titles are captured as bare pointers and read at print time, so callers must pass
// strings that outlive the report, such as literals.
void clsNKMaturityList::addListTokens(quillon::RptDescription& d, const char* paidTitle, const char* runningTitle)
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    auto& t = d.tokens;
    // The title and the headings of the two columns that change with the list.
    t.push_back(rptCallback("CAPTION", [paidTitle, runningTitle](clsRptDescribed& r) -> dao::Variant {
        return std::string(mlRpt(r).paidOut() ? paidTitle : runningTitle);
    }));
    t.push_back(rptCallback("DATECAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(mlRpt(r).paidOut() ? "Paid On" : "Matures On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(mlRpt(r).paidOut() ? "Amount Paid" : "Maturity Amt.");
    }));
    t.push_back(nktok::familyHeading("GRPNAME", [](clsRptDescribed& r) { return mlRpt(r).bFmlyWise; }));
    // The purchase's place in the copy.
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return mlRpt(r).recNo(); }));
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(nktok::certKind("TYPE"));
    t.push_back(quillon::rptColumn("START_DATE", "NK_Date"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    t.push_back(nktok::status("STATUS"));
    t.push_back(nktok::branch("BRANCHNAME"));
    t.push_back(rptCallback("MATURITY_DATE", [](clsRptDescribed& r) -> dao::Variant {
        return r.Value(mlRpt(r).dateColumn());
    }));
    t.push_back(rptCallback("MATURITYAMOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return mlFormatted(data::curOf(r.Value(mlRpt(r).amountColumn())));
    }));
    // The purchase's certificate numbers, from its certificates, as runs.
    for (const char* token : {"CERIFICATE/", "ACCOUNT"})
        t.push_back(rptCallback(token, [](clsRptDescribed& r) -> dao::Variant { return mlRpt(r).certificates(); }));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    t.push_back(rptTextColumn("A/C-HOLDER", "Indv_Name"));
    // Since the start of the copy, not of the family: the footer's are the list's.
    t.push_back(rptCallback("NKICOUNT", [](clsRptDescribed& r) -> dao::Variant { return mlRpt(r).count(); }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return mlFormatted(mlRpt(r).deposited());
    }));
    t.push_back(rptCallback("TOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return mlFormatted(mlRpt(r).paid());
    }));
}

void clsNKMaturityList::addListConditions(ui::RptFilter& f) const
{
    if (paidOut())
        f.oneOf("NK_Status", {NkStatus::Matured, NkStatus::PreMatured});
    else
        f.oneOf("NK_Status", {NkStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    // The range is tested on the same column that MATURITY_DATE prints, so the dates on the list
    // are the ones the user limited.
    f.dateFrom(dateColumn(), dDateStart).dateUpto(dateColumn(), dDateUpto);
    f.serial("NK_Type", nCerName);
}

void clsNKMaturityList::takeChoices(const NKRptChoices& c)
{
    nRpt = c.mode;
    dDateStart = c.dDateStart;
    dDateUpto = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    nCerName = c.nCerName;
}

void clsNKMaturityList::startRun()
{
    // Certificates may have changed since the last run.
    certsOf_ = -1;
    // The number and the text are reset together: -1 stands for no purchase and goes with an empty
    // text.
    certs_.clear();
}

void clsNKMaturityList::startCopy()
{
    count_ = 0;
    deposited_ = dao::Currency();
    paid_ = dao::Currency();
}

void clsNKMaturityList::accumulateRow()
{
    ++count_;
    deposited_ = deposited_ + data::curOf(Value("NK_Amount"));
    // MATURITYAMOUNT prints this same column, so the total is the sum of the amounts listed;
    // adding another column here would break that.
    paid_ = paid_ + data::curOf(Value(amountColumn()));
}

// Keeps the text of the last purchase asked for, since two tokens ask for it. With purchases 12
// and 15, the first call on row 12 looks the numbers up, the second returns certs_ as it is, and
// row 15 looks them up anew. The result refers to the member itself, so its text changes when
// another purchase is asked for.
const std::string& clsNKMaturityList::certificates()
{
    const dao::Variant trans = Value("Trans_Sno");
    // A null number becomes -1, which matches the state after startRun and gives an empty text
    // without a lookup.
    const std::int32_t transSno = trans.isNull() ? -1 : static_cast<std::int32_t>(trans.toLong());
    if (transSno == certsOf_) return certs_;
    certsOf_ = transSno;
    certs_.clear();
    if (transSno >= 0) certs_ = nkPurchaseCertificates(Database(), Value("Indv_Sno"), transSno);
    return certs_;
}

}  // namespace kd::schemes::nsckvp
