/*
 * Lists minors' accounts in one scheme. startRun gathers the rows, writes them to a work table and
 * points the report at it, and the tokens built in describe() then read the stored columns, or the
 * run's own fields, as each row prints. bytSchmNo, dOnDate, dYearEnd and the two age limits feed
 * the gathering, so they must be set before the run starts.
 */
#include <crossscheme/rpt_minor_to_major.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tabledesc.h>
#include <ui/rpttokens.h>

#include <dao/text.h>

namespace kd::crossscheme {

namespace {

// The cast is unchecked. It holds because these tokens are put only into this class's own
// description.
clsPrMinorToMajor& mtmRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrMinorToMajor&>(r); }

// Compares with zero rather than one, so a True that reads back as -1 counts as well as one that
// reads back as 1.
bool mtmFirst(quillon::clsRptDescribed& r) { return data::longOf(r.Value("First_Row")) != 0; }

data::TableDesc mtmTable()
{
    using dao::Fld;
    using T = dao::DataType;
    // These names are repeated in the INSERT of startRun and in the r.Value calls of the tokens,
    // so a renamed column has to change in all three places.
    return {"",
            {Fld("Seq", T::Long), Fld("Indv_Sno", T::Long), dao::Text("Indv_NmPst", 100), Fld("Indv_Dob", T::Date),
             Fld("Age_Now", T::Integer), dao::Text("AcntNo", 30), Fld("OpenDate", T::Date),
             Fld("Age_OnAcnt", T::Integer), Fld("Amount", T::Currency), Fld("First_Row", T::Boolean)},
            {},
            ""};
}

}  // namespace

clsPrMinorToMajor::clsPrMinorToMajor() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // The rows are this agency's already.
    setAgencyColumn("");
}

quillon::RptDescription clsPrMinorToMajor::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptMinorToMajor;
    d.captions = {"Minor To Major Conversion", "", ""};
    d.rows = ui::workTableRows("", "", "INDIVIDUAL");
    auto& t = d.tokens;
    t.push_back(rptCallback("RPTHEAD", [](clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetSchemeName(mtmRpt(r).bytSchmNo) + " - MINORS ";
    }));
    t.push_back(ui::rpttok::runDate("RPTDATE"));
    t.push_back(rptCallback("TXTDATE", [](clsRptDescribed& r) -> dao::Variant { return mtmRpt(r).dOnDate; }));
    t.push_back(rptCallback("SRNO", [](clsRptDescribed& r) -> dao::Variant { return mtmRpt(r).recNo(); }));
    t.push_back(rptCallback("TXTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return minorAmountCaption(mtmRpt(r).bytSchmNo) + "(Rs.)";
    }));
    // A holder with three accounts takes three rows, and the name shows on the one flagged
    // First_Row while the others stay blank. This reads properly only while a holder's rows stay
    // together in Seq order.
    t.push_back(rptCallback("INDVNAME", [](clsRptDescribed& r) -> dao::Variant {
        return mtmFirst(r) ? dao::trim(data::textOf(r.Value("Indv_NmPst"))) : std::string();
    }));
    t.push_back(ui::rpttok::text("ACNTNO", "AcntNo"));
    t.push_back(ui::rpttok::date("STARTDATE", "OpenDate"));
    t.push_back(rptCallback("DOB", [](clsRptDescribed& r) -> dao::Variant {
        if (!mtmFirst(r)) return std::string();
        // The age follows the date directly in brackets, so a holder aged 17 gets a text ending in
        // "(17)".
        return data::dateOf(r.Value("Indv_Dob")).toDmy() + "(" + std::to_string(data::longOf(r.Value("Age_Now"))) + ")";
    }));
    t.push_back(rptCallback("AGEONACNT", [](clsRptDescribed& r) -> dao::Variant {
        return data::longOf(r.Value("Age_OnAcnt"));
    }));
    t.push_back(ui::rpttok::amount("STARTAMT", "Amount"));
    return d;
}

void clsPrMinorToMajor::startRun()
{
    table_ = runWorkTable(mtmTable());
    const MinorListAsk ask{bytSchmNo, dOnDate, nAgeFrom, nAgeUpto};
    dao::Database& db = Database();
    const std::vector<MinorRow> rows = MinorToMajorRows(ask, dYearEnd, db);
    dao::inTransaction(db.workspace(), [&] {
        // Counts 1, 2, 3 in the order MinorToMajorRows returned the rows. Sorting by Seq is what
        // brings that order back when the table is read.
        std::int32_t seq = 0;
        for (const MinorRow& m : rows)
            db.execute("INSERT INTO " + dao::bracketName(table_) +
                           " (Seq, Indv_Sno, Indv_NmPst, Indv_Dob, Age_Now, AcntNo, OpenDate, Age_OnAcnt, Amount, "
                           "First_Row) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {++seq, m.indvSno, m.name, m.dob, m.ageNow, m.acntNo, m.openDate, m.ageOnAcnt, m.amount,
                        m.firstOfHolder});
    });
    SetRows(ui::workTableRows(table_, "Seq", "INDIVIDUAL"));
}

}  // namespace kd::crossscheme
