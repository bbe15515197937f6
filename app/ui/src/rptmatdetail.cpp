/*
 * Describes one report that serves two lists, accounts due and accounts already closed. The report
 * id, rows and group are settled when the description is built. Most tokens are callbacks that ask
 * the MatDetailOf functions, for the row being printed, which list it belongs to, which columns to
 * read and what the totals stand at. The callbacks hold copies of those functions, so whatever the
 * functions refer to must live as long as the description.
 */
#include <ui/rptmatdetail.h>

#include <kd/data/scheme_table.h>

namespace kd::ui {

namespace {

// The layout's group of the list.
constexpr std::int16_t kMatGroup = 1;

}  // namespace

std::string matDetailAmountColumn(std::uint8_t scheme)
{
    // A scheme that is not in the table gives an empty column name, so the pointer is tested
    // before it is used.
    const data::SchemeInfo* s = data::findScheme(scheme);
    return s ? s->columns.amount : "";
}

quillon::RptDescription matDetailDescription(const MatDetailDesc& desc, const MatDetailOf& of)
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(desc.scheme).maturity;
    d.captions = {desc.caption, "", ""};
    d.rows = desc.rows;
    // Each family, or each subscriber (two of one name stay apart);
    // account-wise the whole list is one group.
    d.groups = {rptWiseGroup(kMatGroup, of.wise)};

    auto& t = d.tokens;
    // Copied out so that the callbacks hold no reference to desc, which the caller may drop once
    // this returns.
    const std::string due = desc.dueTitle, matured = desc.maturedTitle;
    t.push_back(rptCallback("RPTNAME", [of, due, matured](clsRptDescribed& r) -> dao::Variant {
        return of.dueList(r) ? due : matured;
    }));
    // The captions of the two columns that differ between the lists.
    const std::string dueDate = desc.dueDateCaption, dueAmount = desc.dueAmountCaption;
    t.push_back(rptCallback("DATECAPTION", [of, dueDate](clsRptDescribed& r) -> dao::Variant {
        return of.dueList(r) ? dueDate : std::string("Closed On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [of, dueAmount](clsRptDescribed& r) -> dao::Variant {
        return of.dueList(r) ? dueAmount : std::string("Amount Paid");
    }));
    t.push_back(tok::groupHeading("GRPNAME", of.wise));
    t.push_back(rptCallback("RECORD NO", [of](clsRptDescribed& r) -> dao::Variant { return of.rowNo(r); }));
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    // The date column is picked row by row. A zero date prints as blank text, not as a date.
    t.push_back(rptCallback("MATURITYDATE", [of](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(of.dateColumn(r));
        return data::dateOf(v).isZero() ? dao::Variant(std::string()) : v;
    }));
    t.push_back(tok::amount("DENOMINATION", matDetailAmountColumn(desc.scheme)));
    // This token comes ready-made from the caller.
    t.push_back(desc.interest);
    t.push_back(tok::status("STATUS"));
    t.push_back(rptCallback("MATURITYAMT", [of](clsRptDescribed& r) -> dao::Variant {
        return rptAmountText(r.Value(of.amountColumn(r)));
    }));
    // The four totals are read at the moment their token prints, so they show what has been added
    // up to then.
    t.push_back(rptCallback("GRPTOTDENO",
                            [of](clsRptDescribed& r) -> dao::Variant { return rptAmountText(of.deposits(r).group()); }));
    t.push_back(rptCallback("RPTTOTDENO",
                            [of](clsRptDescribed& r) -> dao::Variant { return rptAmountText(of.deposits(r).report()); }));
    t.push_back(rptCallback("GRPTOTMATAMT",
                            [of](clsRptDescribed& r) -> dao::Variant { return rptAmountText(of.amounts(r).group()); }));
    t.push_back(rptCallback("RPTTOTMATAMT",
                            [of](clsRptDescribed& r) -> dao::Variant { return rptAmountText(of.amounts(r).report()); }));
    t.push_back(tok::phones("PHONE"));
    // Read only: a list never adds a branch it does not find.
    t.push_back(tok::text("BRANCHNAME", "BrncName"));
    return d;
}

}  // namespace kd::ui
