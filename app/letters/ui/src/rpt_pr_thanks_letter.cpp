/*
 * Prints thanks letters for the accounts in the work table named by sAccounts, one letter per
 * family or per subscriber. startRun joins that table to the clients and families, and the tokens
 * from describe read the joined rows. Row number and total are kept in the report: BeforeGroup
 * resets them, OnDetail advances them, and RECNO and RPTTOTDENO show them. Load wraps the run and
 * tells the user when it fails or finds nothing.
 */
#include <letters/rpt_pr_thanks_letter.h>

#include <letters/thanks_letter_values.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <shell/lookups.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

#include <exception>
#include <string>

namespace kd::letters {

namespace {

clsPrThanksLetter& tlrOf(quillon::clsRptDescribed& r) { return static_cast<clsPrThanksLetter&>(r); }

std::int32_t tlrLong(quillon::clsRptDescribed& r, const char* column)
{
    const dao::Variant v = r.Value(column);
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

// Handed to the letter group as a function, because describe runs in the constructor, before the
// caller has set bFmlyWise.
bool tlrFamilyWise(quillon::clsRptDescribed& r) { return tlrOf(r).bFmlyWise; }

quillon::RptDescToken tlrText(const char* token, const char* column) { return quillon::rptTextColumn(token, column); }

}  // namespace

clsPrThanksLetter::clsPrThanksLetter() : clsSchemeRpt(describe(), gdbPos)
{
    // The form listed the agency's own accounts.
    setAgencyColumn("");
    // Load shows its own notice when there is nothing to print.
    setQuietWhenEmpty(true);
}

void clsPrThanksLetter::startRun()
{
    CloseRows();
    rowNo_ = 1;
    total_ = dao::Currency();
    // Without a table name there is nothing to select from, so a query that returns no rows takes
    // its place and the run ends as an empty one.
    if (sAccounts.empty()) {
        SetRows({.sql = "SELECT 0 AS Seq WHERE 1 = 0", .defaultOrder = "Seq"});
        return;
    }
    // The addresses and families come from the agency file; its path and the
    // table's name are quoted, never spliced bare.
    const bool agency = gdbAgent && gdbAgent.isOpen();
    const std::string clients = agency ? data::agencyClientsTable() : "INDIVIDUAL";
    const std::string families = agency ? dao::bracketName(gdbAgent.name()) + ".FAMILY" : "FAMILY";
    // The left joins keep an account whose client or family is not found. The test on Fmly_Sno
    // belongs in the join: as a WHERE condition it would drop subscribers with family 0, who would
    // then get no letter.
    SetRows({.sql = "SELECT W.Seq AS Seq, W.Id AS Id, W.AcntNo AS AcntNo, W.Indv_Sno AS Indv_Sno, W.Fmly_Sno AS "
                    "Fmly_Sno, W.Start_Date AS Start_Date, W.Mat_Date AS Mat_Date, W.Deno AS Deno, I.Indv_Name AS "
                    "Indv_Name, I.Indv_Add1 AS Indv_Add1, I.Indv_Add2 AS Indv_Add2, I.Indv_Add3 AS Indv_Add3, "
                    "I.Indv_Add4 AS Indv_Add4, F.Fmly_Name AS Fmly_Name FROM " +
                    dao::bracketName(sAccounts) + " W LEFT JOIN " + clients + " I ON I.Indv_Sno = W.Indv_Sno LEFT JOIN " +
                    families + " F ON F.Fmly_Sno = W.Fmly_Sno AND W.Fmly_Sno > 0",
             .defaultOrder = "Seq"});
}

// The count and total still hold the last letter of the copy before, so each copy starts afresh.
void clsPrThanksLetter::startCopy()
{
    rowNo_ = 1;
    total_ = dao::Currency();
}

bool clsPrThanksLetter::Load()
{
    bool loaded = false;
    try {
        loaded = clsSchemeRpt::Load();
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The thanks letters could not be made.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        // Returning here keeps a failed run from also showing the notice for an empty one.
        return false;
    }
    if (!loaded) widgets::MsgBox(" No Entry Found .... ", widgets::msgbox::OKOnly);
    return loaded;
}

// The reset comes before the base call, so whatever the base does for the new group already sees a
// fresh count and a zero total.
void clsPrThanksLetter::BeforeGroup(std::int16_t nGrpID)
{
    rowNo_ = 1;
    total_ = dao::Currency();
    clsSchemeRpt::BeforeGroup(nGrpID);
}

// rowNo_ is the number of the next row, not the count so far. Two details of 5,000 and 10,000 take
// it from 1 to 3 and total_ from 0 to 15,000.
void clsPrThanksLetter::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    ++rowNo_;
    total_ += data::curOf(Value("Deno"));
}

quillon::RptDescription clsPrThanksLetter::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptThanksLetter;
    d.captions = {"Thanks Letter", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the form's accounts replace it
    d.rows.defaultOrder = "Seq";
    // A letter per family or per subscriber, at every level the layout has;
    // subscribers of no stored family get a letter each, never one together.
    quillon::RptDescGroup letter = ui::letterGroup(1, tlrFamilyWise);
    letter.anyOther = true;
    // Each letter after a copy's first on a page of its own, its pages
    // numbered from 1: every holder's letter reads as their own.
    letter.newPageRestartNumbers = true;
    d.groups = {letter};

    auto& t = d.tokens;
    t.push_back(rptCallback("RECNO", [](clsRptDescribed& r) -> dao::Variant { return tlrOf(r).rowNo(); }));
    t.push_back(rptCallback("NAMETXT", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(tlrOf(r).bFmlyWise ? "Subscriber Name" : "");
    }));
    // Blank in a letter per subscriber, where GRPNAME already gives the name.
    t.push_back(rptCallback("NAME", [](clsRptDescribed& r) -> dao::Variant {
        if (!tlrOf(r).bFmlyWise) return std::string();
        return data::GetName::GetIndvName(tlrLong(r, "Indv_Sno"));
    }));
    t.push_back(tlrText("ACNTNO", "AcntNo"));
    t.push_back(ui::rpttok::date("OPENDATE", "Start_Date"));
    t.push_back(ui::rpttok::date("MATDATE", "Mat_Date"));
    // PPF rows hold the account's balance as it stands (the form's list), the others the deposit.
    t.push_back(ui::rpttok::amount("DENO", "Deno"));
    // Even in a family-wise run the letter falls back to the subscriber's own name when
    // letterToFamily says no.
    t.push_back(rptCallback("GRPNAME", [](clsRptDescribed& r) -> dao::Variant {
        if (ui::letterToFamily(r, tlrOf(r).bFmlyWise)) return modNSC_Previous::GetFmlyName(tlrLong(r, "Fmly_Sno"));
        return data::GetName::GetIndvName(tlrLong(r, "Indv_Sno"));
    }));
    // A running sum: it is complete only after the letter's last detail has been counted.
    t.push_back(rptCallback("RPTTOTDENO",
                            [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(tlrOf(r).groupTotal()); }));
    t.push_back(rptCallback("SCHMNAME",
                            [](clsRptDescribed& r) -> dao::Variant { return thanksLetterTitle(tlrOf(r).bytSchNo); }));
    // The address is that of the current row's subscriber, also in a letter named to a family.
    t.push_back(tlrText("GRPADD1", "Indv_Add1"));
    t.push_back(tlrText("GRPADD2", "Indv_Add2"));
    t.push_back(tlrText("GRPADD3", "Indv_Add3"));
    t.push_back(tlrText("GRPADD4", "Indv_Add4"));
    t.push_back(rptCallback("DENOTXT", [](clsRptDescribed& r) -> dao::Variant {
        return thanksLetterAmountCaption(tlrOf(r).bytSchNo);
    }));
    return d;
}

}  // namespace kd::letters
