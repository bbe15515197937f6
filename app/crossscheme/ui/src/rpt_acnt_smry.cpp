/*
 * Prints a summary of accounts client by client, from a table and criteria that a window hands
 * over through GetAcntSmry. The query joins each account to its holder and works out the net
 * balance. While the report walks the rows, accumulateRow numbers the lines and OnDetail adds up
 * RD deposits and monthly MIS interest, both starting afresh with each client and each copy. The
 * tokens in describe() turn this state and the row's columns into printed text.
 */
#include <crossscheme/rpt_acnt_smry.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <dao/format.h>
#include <dao/text.h>

#include <utility>

namespace kd::crossscheme {

namespace {

// Unchecked cast, valid because the callbacks using it belong to this class's own description.
clsPrAcntSmry& prasOf(quillon::clsRptDescribed& r) { return static_cast<clsPrAcntSmry&>(r); }

const char* const kPrasMoney = "##,##,##,##0.00";

dao::Variant prasMoney(const dao::Currency& c) { return data::modLibMisc::FormatIndian(c, kPrasMoney); }

std::int32_t prasScheme(quillon::clsRptDescribed& r) { return static_cast<std::int32_t>(data::longOf(r.Value("Scheme"))); }

}  // namespace

dao::QueryDesc acntSmryRows(const std::string& table, ui::HolderJoin how)
{
    dao::QueryDesc q;
    const std::string clients = data::agencyClientsTable();
    // Before the first print: the shipped table's shape, no rows.
    const std::string from = table.empty() ? std::string("Acnt_Smry") : dao::bracketName(table);
    // The aliases a and c must be the ones accountsWithHolders gives the accounts and the holders.
    // numAcntNo exists for sorting, so that account 9 comes before account 10, which text order
    // would reverse. Nz keeps a Null from making the net balance Null: a balance of 5,000 with no
    // loan recorded nets to 5,000.
    q.sql = "SELECT a.Scheme AS Scheme, a.Schm_Idno AS Schm_Idno, a.Indv_Sno AS Indv_Sno, a.Acnt_No AS Acnt_No, "
            "Val(Nz(a.Acnt_No, '0')) AS numAcntNo, a.Pass_Date AS Pass_Date, a.Deno_Amt AS Deno_Amt, "
            "a.Status AS Status, a.Mat_Date AS Mat_Date, a.Mat_Amt AS Mat_Amt, a.Acnt_Bal AS Acnt_Bal, "
            "IIf(Nz(a.Loan_Bal, 0) < 0, 0, Nz(a.Loan_Bal, 0)) AS Loan_Bal, "
            "Nz(a.Acnt_Bal, 0) - Nz(a.Loan_Bal, 0) AS Net_Bal, c.Indv_Name AS Indv_Name, "
            "c.Indv_Catg1 AS Indv_Catg1, c.Fmly_Sno AS Fmly_Sno FROM " +
            ui::accountsWithHolders(from, clients, "Indv_Sno", how) + (table.empty() ? " WHERE 0 = 1" : "");
    for (const char* money : {"Deno_Amt", "Mat_Amt", "Acnt_Bal", "Loan_Bal", "Net_Bal"})
        q.columns.push_back({money, money, dao::ColumnKind::Money, kPrasMoney});
    q.defaultOrder = "Indv_Name, Scheme, numAcntNo, Pass_Date";
    return q;
}

clsPrAcntSmry::clsPrAcntSmry() : clsSchemeRpt(describe(), gdbPos)
{
    // The window's table holds the agency's own accounts already.
    setAgencyColumn("");
    oRptID()->nRptID = kRptAcntSmryByClient;
}

// Must be called before the report is loaded, since until then the rows are the empty ones from
// describe(). The criteria are kept here and applied later, in addConditions.
void clsPrAcntSmry::GetAcntSmry(const std::string& table, const ui::BrowseCriteria& criteria,
                                const std::string& orderBy)
{
    SetRows(acntSmryRows(table));
    criteria_ = criteria;
    SetOrderBy(orderBy);
}

void clsPrAcntSmry::addConditions(ui::RptFilter& f)
{
    // The condition's text and its parameters go together, because the values match its
    // placeholders by position. Without a condition the whole table prints.
    if (!criteria_.where.empty()) f.always(criteria_.where, criteria_.params);
}

// Puts numbering and totals back, so that a second copy prints the same figures as the first.
void clsPrAcntSmry::startCopy()
{
    serial_ = 0;
    rdTotal_ = {};
    misTotal_ = {};
}

// Counts every row moved to; on a client's first row BeforeGroup then sets the number to 1. Three
// accounts of one client followed by two of the next are numbered 1, 2, 3, 1, 2.
void clsPrAcntSmry::accumulateRow()
{
    ++serial_;
}

void clsPrAcntSmry::BeforeGroup(std::int16_t nGrpID)
{
    // Each client's lines and totals from the start: the group begins on
    // the row just moved to, its first.
    serial_ = 1;
    rdTotal_ = {};
    misTotal_ = {};
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrAcntSmry::OnDetail()
{
    // After the row's line: the totals of the lines printed so far.
    if (prasScheme(*this) == data::rules::SchemeCode::RD) rdTotal_ += data::curOf(Value("Deno_Amt"));
    // Needs no test of the scheme, as rowMISInt gives zero for rows other than MIS.
    misTotal_ += rowMISInt();
    clsSchemeRpt::OnDetail();
}

// The interest of one month on an MIS deposit. OnDetail and the MIS_INT token both call it, so the
// printed lines and their total come from the same calculation.
dao::Currency clsPrAcntSmry::rowMISInt()
{
    if (prasScheme(*this) != data::rules::SchemeCode::MIS) return {};
    const dao::Variant pass = Value("Pass_Date");
    // Without a pass date there is no day to take the rate from, so the row counts as zero.
    if (!pass.isDate() || pass.toDate().isZero()) return {};
    const dao::Date from = pass.toDate().dateOnly();
    // The period is one month from the pass date: an account passed on 10 March is asked for 10
    // March to 10 April.
    return data::rules::GetMISRate(from, data::curOf(Value("Deno_Amt")), dao::dateAdd("m", 1, from), from);
}

quillon::RptDescription clsPrAcntSmry::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptAcntSmryByClient;
    d.captions = {"A/c Summary", "", ""};
    d.rows = acntSmryRows("");
    quillon::RptDescGroup client;
    client.id = kAcntSmryClientGroup;
    client.column = "Indv_Sno";
    d.groups = {client};

    auto& t = d.tokens;
    // Takes a pointer to a member, so the text is read when the field prints and may be set at any
    // time after construction.
    auto text = [](const char* token, std::string clsPrAcntSmry::*field) {
        return rptCallback(token, [field](clsRptDescribed& r) -> dao::Variant { return prasOf(r).*field; });
    };
    t.push_back(text("RPTNAME", &clsPrAcntSmry::GetRptName));
    t.push_back(text("RPTDATERANGE", &clsPrAcntSmry::GetDateRange));
    t.push_back(text("FMLYSTR", &clsPrAcntSmry::GetFmlyStr));
    for (int i = 0; i < 6; ++i)
        t.push_back(rptCallback("FILTERSTR" + std::to_string(i + 1), [i](clsRptDescribed& r) -> dao::Variant {
            // Tokens count from 1 and the lines from 0: FILTERSTR1 prints line[0] and FILTERSTR6
            // prints line[5].
            return prasOf(r).filterLines().line[i];
        }));
    t.push_back(rptCallback("SR", [](clsRptDescribed& r) -> dao::Variant { return prasOf(r).serial(); }));
    t.push_back(rptCallback("STATUS", [](clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(r.Value("Status"))));
    }));
    t.push_back(rptCallback("INDVNAME", [](clsRptDescribed& r) -> dao::Variant {
        const std::string name = data::textOf(r.Value("Indv_Name"));
        // An account whose holder has no name prints thirty spaces in its place.
        return name.empty() ? std::string(30, ' ') : name;
    }));
    t.push_back(quillon::rptTextColumn("ACNT_NO", "Acnt_No"));
    t.push_back(rptCallback("SCHEME", [](clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetSchemeName(static_cast<std::uint8_t>(prasScheme(r)));
    }));
    t.push_back(quillon::rptTextColumn("START_DATE", "Pass_Date"));
    t.push_back(quillon::rptTextColumn("MAT_DATE", "Mat_Date"));
    for (const auto& [token, column] : {std::pair{"DENO_AMT", "Deno_Amt"}, std::pair{"MAT_AMT", "Mat_Amt"},
                                        std::pair{"ACNT_BAL", "Acnt_Bal"}, std::pair{"LOAN_BAL", "Loan_Bal"}}) {
        const std::string col = column;
        t.push_back(rptCallback(token, [col](clsRptDescribed& r) -> dao::Variant {
            return prasMoney(data::curOf(r.Value(col)));
        }));
    }
    t.push_back(rptCallback("MIS_INT", [](clsRptDescribed& r) -> dao::Variant {
        if (prasScheme(r) != data::rules::SchemeCode::MIS) return std::string();  // blank, not unanswered
        return prasMoney(prasOf(r).rowMISInt());
    }));
    t.push_back(rptCallback("TOTAL_RD_AMT", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Currency total = prasOf(r).rdTotal();
        // A client without RD deposits gets neither amount nor label; the MIS total below follows
        // the same rule.
        if (total == dao::Currency()) return std::string();
        return "Total RD Amount : " + data::textOf(prasMoney(total));
    }));
    t.push_back(rptCallback("TOTMISINT", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Currency total = prasOf(r).misTotal();
        if (total == dao::Currency()) return std::string();
        return "Total MIS Interest : " + data::textOf(prasMoney(total));
    }));
    return d;
}

}  // namespace kd::crossscheme
