/*
 * Prints what the agency's holders put into the schemes during a financial year. The form's year
 * label becomes two dates, startInvestDetail copies the choices into the report, and startRun
 * gathers the rows of each chosen scheme into one work table. The groups, line tokens and totals
 * then read that table alone. The choices must be set before the run, because both the gathering
 * and the callbacks go by them.
 */
#include <nsckvp/rpt_investment.h>

#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tabledesc.h>
#include <shell/forms.h>
#include <ui/lookups.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/text.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

namespace sc = data::rules::SchemeCode;

// ---- financial years -------------------------------------------------------------

std::string GetFinYear(dao::Date d)
{
    // The year begins on 1 April: 31 March 2011 gives "2010 - 2011", 1 April 2011 gives "2011 -
    // 2012". finYearBounds reads this same form back.
    const int y = d.year();
    const int first = d.month() > 3 ? y : y - 1;
    return std::to_string(first) + " - " + std::to_string(first + 1);
}

namespace {

// Takes exactly four digits and refuses values below 100, so "0099" gives nothing. The digit test
// comes before stoi, which would throw on text without a number; the cast is there because isdigit
// is undefined for negative characters.
std::optional<int> yearOf(const std::string& four)
{
    if (four.size() != 4) return std::nullopt;
    for (char c : four)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int y = std::stoi(four);
    return y >= 100 ? std::optional<int>(y) : std::nullopt;
}

}  // namespace

// Reads the first and last four characters and ignores what lies between, so "2010 - 2011" and
// "2010/2011" both give 1 April 2010 to 31 March 2011. "2010-11" fails because its last four are
// "0-11", and "2010" alone because both years are the same. The years need not be neighbours:
// "2010 - 2012" spans two.
std::optional<std::pair<dao::Date, dao::Date>> finYearBounds(const std::string& label)
{
    const std::string t = dao::trim(label);
    // Shorter text must stop here, or size() - 4 below would wrap round to a huge position.
    if (t.size() < 4) return std::nullopt;
    const auto b = yearOf(t.substr(0, 4));
    const auto e = yearOf(t.substr(t.size() - 4));
    if (!b || !e || *e <= *b) return std::nullopt;
    return std::pair{dao::Date::fromYmd(*b, 4, 1), dao::Date::fromYmd(*e, 3, 31)};
}

// ---- the report class --------------------------------------------------------------

namespace {

// The group totals name these two ids, so the groups and the totals must go on using the same
// pair.
constexpr std::int16_t kInvFamilyGroup = 11;
constexpr std::int16_t kInvHolderGroup = 12;
// The family header and footer of the layouts: not printed subscriber wise.
constexpr std::int16_t kInvFamilyHeader = 6;
constexpr std::int16_t kInvFamilyFooter = 9;

// Unchecked cast, right only for callbacks run by this report, whose describe() installs them.
clsPrNKIInvetmentDtl& invRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKIInvetmentDtl&>(r); }

// The schemes whose rows come from NscKvpTransaction, where investSources uses 4 for IVP. They
// take their status names from a list of their own.
bool isCertificate(std::int32_t scheme) { return scheme == sc::NSC || scheme == sc::KVP || scheme == 4; }

std::string formatted(const dao::Variant& v)
{
    return data::modLibMisc::FormatIndian(dao::Variant(data::curOf(v)), ui::kRptAmountPattern);
}

data::TableDesc investTable()
{
    using dao::Fld;
    using T = dao::DataType;
    // The INSERT statements in startRun name these columns, so a change here has to be made there
    // too. Flag tells gathered rows (0) from the yearly sums made of them (1).
    return {"",
            {Fld("Fmly_Sno", T::Long), Fld("Indv_Sno", T::Long), Fld("Schm_IdNo", T::Long), dao::Text("Indv_Name", 50),
             dao::Text("Fmly_Name", 50), Fld("Brnc_Sno", T::Long), Fld("Scheme", T::Byte), dao::Text("Acnt_No", 20),
             Fld("Open_Date", T::Date), Fld("Invest_Amt", T::Currency), Fld("Invest_Date", T::Date),
             Fld("Status", T::Byte), Fld("Maturity_Date", T::Date), Fld("Maturity_Amt", T::Currency),
             Fld("PreMat_Date", T::Date), Fld("PreMat_Amt", T::Currency),
             // As wide as the widest scheme's (MIS keeps 100).
             dao::Text("Rcpt_No", 100), dao::Text("Book_No", 100), Fld("Flag", T::Boolean),
             // The account's maturity value on one of its rows, 0 on the others: what the totals add.
             Fld("Mat_Once", T::Currency)},
            {},
            ""};
}

// One scheme's rows as the work table takes them: a SELECT of the columns
// below (in this order) from `from`, its own condition `own`, dated by `dated`.
struct InvestSource {
    // An unchosen source stays in the list and startRun skips it. For certificates that is needed:
    // with no type ticked the condition would read "IN ()".
    bool chosen;
    std::string columns;  // Schm_IdNo ... Book_No
    std::string from;
    std::string holder;   // the scheme table's subscriber column
    std::string own;
    std::string dated;
    std::string agency;   // the scheme table's agency column
};

// Fourteen columns, matched by position with the columns text of each InvestSource. A source that
// puts two of them in another order would fill the wrong fields.
constexpr const char* kInvColumns =
    "Schm_IdNo, Brnc_Sno, Scheme, Acnt_No, Open_Date, Invest_Amt, Invest_Date, Status, Maturity_Date, "
    "Maturity_Amt, PreMat_Date, PreMat_Amt, Rcpt_No, Book_No";

// An income scheme's account is its own investment, made the day it was passed.
InvestSource incomeSource(bool chosen, data::Scheme code)
{
    // The scheme's description supplies the table and column names. The pass date serves as
    // opening date, investment date and the date the year is tested on; NULL and 0 stand for the
    // premature date and amount. The "1 = 1" is there because startRun always puts the source's
    // condition in brackets into its WHERE.
    const data::SchemeInfo& a = data::scheme(code);
    const data::SchemeAccountColumns& c = a.columns;
    const std::string s = "s.";
    return {chosen,
            s + a.idColumn + ", " + s + c.branch + ", " + std::to_string(int(code)) + ", " + s + a.acntNoColumn +
                ", " + s + c.passDate + ", " + s + c.amount + ", " + s + c.passDate + ", " + s + c.status + ", " + s +
                c.maturity + ", " + s + c.maturityAmount + ", NULL, 0, s.Rcpt_No, s.Book_No",
            std::string(a.mainTable) + " AS s",
            s + c.subscriber,
            "1 = 1",
            s + c.passDate,
            "s.Agnt_Sno"};
}

std::vector<InvestSource> investSources(const clsPrNKIInvetmentDtl& r)
{
    // Gathers the ticked certificate codes for one IN list, so the three kinds are read by a
    // single SELECT; NSC and IVP ticked give the NSC code, a comma and 4.
    std::vector<std::int32_t> types;
    if (r.bNSC) types.push_back(sc::NSC);
    if (r.bKVP) types.push_back(sc::KVP);
    if (r.bIVP) types.push_back(4);
    std::string typeList;
    for (std::int32_t t : types) typeList += (typeList.empty() ? "" : ", ") + std::to_string(t);
    return {
        // A certificate purchase, under its own certificate code (IVP too).
        {!types.empty(),
         "s.Trans_Sno, s.Brnc_Sno, s.NK_Type, s.NK_RegNo, s.NK_Date, s.NK_Amount, s.NK_Date, s.NK_Status, "
         "s.NK_MaturityDate, s.NK_MaturityAmount, s.NK_PrematDate, s.NK_PrematAmt, '', ''",
         "NscKvpTransaction AS s", "s.Indv_Sno", "s.NK_Type IN (" + typeList + ")", "s.NK_Date", "s.Agnt_Sno"},
        // A PPF deposit that was not dishonoured: loans, withdrawals and interest are no investment.
        {r.bPPF,
         "a.PPF_Idno, a.Brnc_Sno, 6, a.Acnt_No, a.Pass_Date, s.Tran_Amt, s.Tran_Date, a.Acnt_Status, a.Mat_Date, "
         "a.Mat_Amt, a.PreMat_Date, a.PreMat_Amt, '', ''",
         "PPF_Tran AS s INNER JOIN PPF_Main AS a ON a.PPF_Idno = s.PPF_Idno", "a.Indv_Idno",
         "s.Tran_Type = 1 AND (s.IsDisHonoured IS NULL OR s.IsDisHonoured = 0)", "s.Tran_Date", "a.Agnt_Sno"},
        // An RD instalment paid and not dishonoured: withdrawals and repayments are no investment.
        {r.bRD,
         "a.RD_IdNo, a.Brnc_Sno, 5, a.Acnt_No, a.Pass_Date, s.Tran_Amt, s.Tran_Date, a.Status, a.Mat_Date, "
         "a.Mat_Amt, a.AcMat_Date, a.AcMat_Amt, '', a.Card_No",
         "RD_Tran AS s INNER JOIN RD_Main AS a ON a.RD_IdNo = s.RD_Idno", "a.Indv_Sno",
         "s.Tran_Type = 1 AND (s.IsDisHonoured IS NULL OR s.IsDisHonoured = 0)", "s.Tran_Date", "a.Agnt_Sno"},
        {r.bFD,
         "s.FD_IdNo, s.Brnc_Sno, 7, s.Acnt_No, s.Pass_Date, s.FD_Amt, s.Pass_Date, s.Status, s.Wdrl_Date, "
         "COALESCE(s.FD_Amt, 0) + COALESCE(s.Mat_IntBal, 0), NULL, 0, s.Rcpt_No, s.Book_No",
         "FD_Main AS s", "s.Indv_Sno", "1 = 1", "s.Pass_Date", "s.Agnt_Sno"},
        incomeSource(r.bMIS, data::Scheme::MIS),
        incomeSource(r.bSCSS, data::Scheme::SCSS),
    };
}

}  // namespace

clsPrNKIInvetmentDtl::clsPrNKIInvetmentDtl() : clsNKRpt(describe())
{
    // The work table holds this agency's rows alone.
    setAgencyColumn("");
}

namespace {

using quillon::clsRptDescribed;
using quillon::rptCallback;

void invDtlGroups(quillon::RptDescription& d)
{
    // Families and subscribers by their numbers: two of one name stay apart.
    quillon::RptDescGroup family;
    family.id = kInvFamilyGroup;
    // Subscriber wise this key is the holder's number, the same as the inner group's, so both
    // groups change together and the family sections are left out by printSection.
    family.key = [](clsRptDescribed& r) -> dao::Variant {
        const auto& me = invRpt(r);
        if (me.bFmlyWise) return r.Value("Fmly_Sno");
        if (me.bIndvWise) return r.Value("Indv_Sno");
        return std::string();
    };
    quillon::RptDescGroup holder;
    holder.id = kInvHolderGroup;
    // Family wise the key joins both numbers, family 3 and holder 7 giving "3/7", so the holder
    // group also changes whenever the family does.
    holder.key = [](clsRptDescribed& r) -> dao::Variant {
        const auto& me = invRpt(r);
        if (me.bFmlyWise) return data::textOf(r.Value("Fmly_Sno")) + "/" + data::textOf(r.Value("Indv_Sno"));
        if (me.bIndvWise) return r.Value("Indv_Sno");
        return std::string();
    };
    d.groups = {family, holder};
    d.printSection = [](clsRptDescribed& r, std::int16_t nSecID) {
        return invRpt(r).bFmlyWise || (nSecID != kInvFamilyHeader && nSecID != kInvFamilyFooter);
    };
}

// A line's own values: names, scheme, dates, numbers, amounts and status.
void addInvDtlLineTokens(std::vector<quillon::RptDescToken>& t)
{
    // Returns a callback with its own copy of the column name. Null, a value that is no date and
    // the zero date all print blank; the yearly sums rely on this, as their Invest_Date is not
    // filled.
    auto dateOrBlank = [](const char* column) {
        return [c = std::string(column)](clsRptDescribed& r) -> dao::Variant {
            const dao::Variant v = r.Value(c);
            return v.isDate() && !v.toDate().isZero() ? v : dao::Variant(std::string());
        };
    };
    auto trimmed = [](const char* column) {
        return [c = std::string(column)](clsRptDescribed& r) -> dao::Variant { return dao::trim(data::textOf(r.Value(c))); };
    };
    t.push_back(rptCallback("FINANCIALYEAR", [](clsRptDescribed& r) -> dao::Variant {
        return dao::trim(invRpt(r).sFinancialYr);
    }));
    t.push_back(rptCallback("FAMILY_NAME", [](clsRptDescribed& r) -> dao::Variant {
        if (!invRpt(r).bFmlyWise) return std::string();
        return "Family : " + dao::trim(data::textOf(r.Value("Fmly_Name")));
    }));
    t.push_back(rptCallback("INDIVIDUALNAME", [](clsRptDescribed& r) -> dao::Variant {
        return "Individual Name : " + dao::trim(data::textOf(r.Value("Indv_Name")));
    }));
    // The lines of a copy numbered through, not again per group.
    t.push_back(rptCallback("SRNO", [](clsRptDescribed& r) -> dao::Variant { return invRpt(r).recNo(); }));
    t.push_back(rptCallback("SCHEME_NAME", [](clsRptDescribed& r) -> dao::Variant {
        // NSC and KVP by their fixed names; IVP has none but its code-list name.
        const std::int32_t scheme = data::longOf(r.Value("Scheme"));
        if (scheme == 4) return data::GetName::GetSchemeDesc(static_cast<std::int16_t>(scheme));
        return data::rules::GetSchemeName(static_cast<std::uint8_t>(scheme));
    }));
    t.push_back(rptCallback("PASS_DATE", dateOrBlank("Open_Date")));
    t.push_back(rptCallback("INVEST_DATE", dateOrBlank("Invest_Date")));
    t.push_back(rptCallback("MATURITY_DATE", dateOrBlank("Maturity_Date")));
    // For a certificate Acnt_No holds its registration number, so this token and the next can
    // share one column.
    t.push_back(rptCallback("ACNO", trimmed("Acnt_No")));
    t.push_back(rptCallback("ACNO_OR_REGNO", trimmed("Acnt_No")));
    t.push_back(rptCallback("RCPT_NO", trimmed("Rcpt_No")));
    t.push_back(rptCallback("CARD_BOOK_NO", trimmed("Book_No")));
    t.push_back(nktok::amount("INVEST_AMOUNT", "Invest_Amt"));
    t.push_back(nktok::amount("MATURITY_AMOUNT", "Maturity_Amt"));
    // A certificate's states are its own; an account's are the accounts'.
    t.push_back(rptCallback("STATUS", [](clsRptDescribed& r) -> dao::Variant {
        const auto status = static_cast<std::int16_t>(data::longOf(r.Value("Status")));
        return isCertificate(data::longOf(r.Value("Scheme"))) ? nkStatusName(status)
                                                               : data::rules::GetStatusName(status);
    }));
}

void addInvDtlTotalTokens(std::vector<quillon::RptDescToken>& t)
{
    // Totals of the rows walked; an account's maturity value counts once.
    t.push_back(quillon::rptGroupTotal("kdInvHolder", kInvHolderGroup, "Invest_Amt"));
    // Adds Mat_Once instead of Maturity_Amt: an account with three deposits of 1,000 and a
    // maturity value of 5,000 has three rows, and the totals show 3,000 invested and 5,000
    // maturing, not 15,000.
    t.push_back(quillon::rptGroupTotal("kdMatHolder", kInvHolderGroup, "Mat_Once"));
    t.push_back(quillon::rptGroupTotal("kdInvFamily", kInvFamilyGroup, "Invest_Amt"));
    t.push_back(quillon::rptGroupTotal("kdMatFamily", kInvFamilyGroup, "Mat_Once"));
    t.push_back(quillon::rptRunningTotal("kdInvAll", "Invest_Amt"));
    t.push_back(quillon::rptRunningTotal("kdMatAll", "Mat_Once"));
    // With familyOnly set the total is blank unless the report is family wise; the family group
    // then follows single holders and its sum would only repeat theirs.
    auto total = [](const char* token, bool familyOnly) {
        return [token, familyOnly](clsRptDescribed& r) -> dao::Variant {
            if (familyOnly && !invRpt(r).bFmlyWise) return std::string();
            return formatted(r.Token(token));
        };
    };
    t.push_back(rptCallback("TOTINVESTAMT", total("kdInvHolder", false)));
    t.push_back(rptCallback("TOTMATAMT", total("kdMatHolder", false)));
    t.push_back(rptCallback("GRPINVESTAMT", total("kdInvFamily", true)));
    t.push_back(rptCallback("GRPMATAMT", total("kdMatFamily", true)));
    t.push_back(rptCallback("GRANTTOTALINVEST", total("kdInvAll", false)));
    t.push_back(rptCallback("GRANTTOTALMATURITY", total("kdMatAll", false)));
}

}  // namespace

quillon::RptDescription clsPrNKIInvetmentDtl::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptNKIInvestDetail;
    d.captions = {"Investment Detail", "", ""};
    // No table is named yet, as the work table comes into being with each run; startRun puts the
    // real rows in place through SetRows.
    d.rows = ui::workTableRows("", "", "NscKvpTransaction");
    invDtlGroups(d);
    addInvDtlLineTokens(d.tokens);
    addInvDtlTotalTokens(d.tokens);
    return d;
}

// Works in three steps whose order matters: gather the deposits, for nInvestType 1 fold them into
// one row per account, then put each account's maturity value on one of its rows. Only after that
// are the rows and their order handed to the report.
void clsPrNKIInvetmentDtl::startRun()
{
    table_ = runWorkTable(investTable());
    // The target columns are the holder's four, the shared fourteen, then Flag and Mat_Once; the
    // SELECT built in the loop must give its values in that order.
    const std::string into = "INSERT INTO " + dao::bracketName(table_) +
                             " (Fmly_Sno, Indv_Sno, Indv_Name, Fmly_Name, " + kInvColumns + ", Flag, Mat_Once) ";
    dao::Database& db = Database();
    // One transaction spans the gathering, the folding and the maturity marks, and FailOnError
    // keeps a failing statement from passing in silence.
    dao::inTransaction(db.workspace(), [&] {
        for (const InvestSource& s : investSources(*this)) {
            if (!s.chosen) continue;
            // Family wise lists the holders of a stored family only.
            std::string sql = into + "SELECT i.Fmly_SNo, i.Indv_Sno, i.Indv_Name, f.Fmly_Name, " + s.columns +
                              ", 0, 0 FROM (" + s.from + " INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = " + s.holder +
                              ") " + (bFmlyWise ? "INNER" : "LEFT") +
                              " JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_SNo WHERE (" + s.own + ") AND DateValue(" +
                              s.dated + ") >= ? AND DateValue(" + s.dated + ") <= ?";
            // The question marks are filled by position: the two dates first, then holder, family
            // and agency as their conditions are appended. DateValue drops any time of day, so a
            // deposit on the last day of the year still counts.
            std::vector<dao::Variant> args{dao::Variant(dFinYrB.dateOnly()), dao::Variant(dFinYrE.dateOnly())};
            // The form gives -1 when nobody is picked, so only a number above 0 narrows the rows;
            // the family below is treated the same way.
            if (nIndv > 0) {
                sql += " AND " + s.holder + " = ?";
                args.emplace_back(nIndv);
            }
            if (nFmly > 0) {
                sql += " AND i.Fmly_SNo = ?";
                args.emplace_back(nFmly);
            }
            // The report's own agency column was cleared in the constructor, so the narrowing to
            // one agency has to be made here, on the scheme's table.
            if (gbGroupMode) {
                sql += " AND " + s.agency + " = ?";
                args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
            }
            db.execute(sql, dao::opt::FailOnError, args);
        }
        // The sums go into the table they are read from, and Flag keeps the two kinds apart.
        // Twelve RD instalments of 500 become one row of 6,000. The grouping needs Scheme beside
        // Schm_IdNo because the numbers come from different tables and may coincide.
        if (nInvestType == 1) {
            // An account's line carries the year's sum; what it is otherwise stays as stored.
            db.execute("INSERT INTO " + dao::bracketName(table_) + " (Fmly_Sno, Indv_Sno, Indv_Name, Fmly_Name, Schm_IdNo, Brnc_Sno, "
                       "Scheme, Acnt_No, Open_Date, Invest_Amt, Status, Maturity_Date, Maturity_Amt, PreMat_Date, "
                       "PreMat_Amt, Rcpt_No, Book_No, Flag, Mat_Once) SELECT MIN(Fmly_Sno), MIN(Indv_Sno), "
                       "MIN(Indv_Name), MIN(Fmly_Name), Schm_IdNo, MIN(Brnc_Sno), Scheme, MIN(Acnt_No), "
                       "MIN(Open_Date), SUM(Invest_Amt), MIN(Status), MIN(Maturity_Date), MIN(Maturity_Amt), "
                       "MIN(PreMat_Date), MIN(PreMat_Amt), MIN(Rcpt_No), MIN(Book_No), 1, 0 FROM " +
                           dao::bracketName(table_) + " WHERE Flag = 0 GROUP BY Scheme, Schm_IdNo",
                       dao::opt::FailOnError);
            // Without this the deposits would be counted again beside their sums. It must also
            // come before the Mat_Once update: MIN(rowid) would otherwise choose a gathered row,
            // and the maturity value would be deleted with it.
            db.execute("DELETE FROM " + dao::bracketName(table_) + " WHERE Flag = 0", dao::opt::FailOnError);
        }
        // An account with several deposits in the year still matures once.
        db.execute("UPDATE " + dao::bracketName(table_) + " SET Mat_Once = COALESCE(Maturity_Amt, 0) WHERE rowid IN (SELECT "
                   "MIN(rowid) FROM " + dao::bracketName(table_) + " GROUP BY Scheme, Schm_IdNo)",
                   dao::opt::FailOnError);
    });
    // Names lead so that the report reads alphabetically, and the numbers follow so that two
    // families or holders of one name do not mix. Rows of a group must stay together here, or its
    // heading and totals would come out more than once.
    std::string order;
    if (bFmlyWise)
        order = nInvestType == 0 ? "Fmly_Name, Fmly_Sno, Indv_Sno, Scheme, Acnt_No, Invest_Date, rowid"
                                 : "Fmly_Name, Fmly_Sno, Indv_Name, Indv_Sno, Scheme, Acnt_No";
    else
        order = "Indv_Name, Indv_Sno, Scheme, Acnt_No, Invest_Date, rowid";
    // Replaces the nameless rows of describe(), now that the table is filled and the order is
    // known.
    SetRows(ui::workTableRows(table_, order, "NscKvpTransaction"));
}

// ---- the parameter form -----------------------------------------------------------

namespace {

constexpr const char* kInvFormName = "frmPrInvestDetail";
constexpr const char* kInvFinYr = "txtFinYr";
constexpr const char* kInvWise = "optWise";
// The captions are also the values: the when() conditions and startInvestDetail compare the chosen
// text with these constants.
constexpr const char* kInvIndv = "&Subscriber Wise";
constexpr const char* kInvFmly = "&Family Wise";
constexpr const char* kInvSubscriber = "qdbSubscriber";
constexpr const char* kInvFamily = "qdbFamily";

// Ties a check box to the report flag it sets, through a pointer to member. The form and the start
// both walk this one table, so a scheme added here also needs its source in investSources.
struct InvCheck {
    const char* name;
    const char* caption;
    bool clsPrNKIInvetmentDtl::*flag;
};
const std::vector<InvCheck>& invChecks()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<InvCheck> checks = {
        {"chkMIS", "&MIS", &clsPrNKIInvetmentDtl::bMIS},   {"chkFD", "&FD", &clsPrNKIInvetmentDtl::bFD},
        {"chkNSC", "&NSC", &clsPrNKIInvetmentDtl::bNSC},   {"chkPPF", "&PPF", &clsPrNKIInvetmentDtl::bPPF},
        {"chkRD", "&RD", &clsPrNKIInvetmentDtl::bRD},      {"chkKVP", "&KVP", &clsPrNKIInvetmentDtl::bKVP},
        {"chkIVP", "&IVP", &clsPrNKIInvetmentDtl::bIVP},   {"chkSCSS", "Senior &Citizen", &clsPrNKIInvetmentDtl::bSCSS},
    };
    return checks;
}

}  // namespace

// Type 1 prints under the scheme wise report id, and startInvestDetail gives it one summed line
// per account; any other type lists the single deposits.
ui::RptFormDesc investDetailFormDesc(std::uint8_t type)
{
    ui::RptFormDesc d;
    d.formName = kInvFormName;
    d.caption = "Investment Detail";
    d.reportId = type == 1 ? kRptNKIInvestSchemeWise : kRptNKIInvestDetail;
    d.keepOpen = true;
    // The preview first; Print Setup may send it to the printer.
    d.printParams.bPrintToScreen = true;
    // The arrows step today's year; a year typed in the box is read on OK.
    ui::RptYearSteps years;
    // The arrows write labels in the form finYearBounds accepts.
    years.label = GetFinYear;
    d.steppedYear(kInvFinYr, "Financial Year", std::move(years), "Financial Year");
    d.choice(kInvWise, "Select..", {kInvIndv, kInvFmly});
    // last() is the parameter added just before, so this line cannot be moved away from its
    // choice.
    d.last().start = std::string(kInvIndv);
    // Only the picker shown narrows the report.
    d.subscriber(kInvSubscriber, "Subscriber").when(kInvWise, kInvIndv);
    d.family(kInvFamily, "Family").when(kInvWise, kInvFmly);
    d.last().lookupName = ui::look::FamilyNames;
    // The name is made a std::string because comparing two char pointers would compare addresses,
    // not text.
    for (const InvCheck& c : invChecks()) d.check(c.name, c.caption, std::string(c.name) == "chkNSC");
    // An empty answer lets the form go on. The test is the parser the start uses, so a label
    // accepted here is read there with the same result.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        return finYearBounds(v.text(kInvFinYr)) ? "" : "Enter the financial year as two years, e.g. 2010 - 2011.";
    };
    // Every opening starts as the form is drawn: today's year, NSC alone.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startInvestDetail(std::uint8_t type, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const auto years = finYearBounds(v.text(kInvFinYr));
    // Nothing is printed for a label that cannot be read; the dates taken from years below depend
    // on this test.
    if (!years) return;
    auto r = std::make_shared<clsPrNKIInvetmentDtl>();
    r->bFmlyWise = v.text(kInvWise) == kInvFmly;
    r->bIndvWise = !r->bFmlyWise;
    // The -1 for no pick means no narrowing, since startRun looks only at numbers above 0.
    r->nFmly = v.code(kInvFamily, -1);
    r->nIndv = v.code(kInvSubscriber, -1);
    // Sets each scheme flag from the box of the same table row.
    for (const InvCheck& c : invChecks()) (*r).*(c.flag) = v.checked(c.name);
    r->sFinancialYr = dao::trim(v.text(kInvFinYr));
    // Any type but 1 becomes 0, the value startRun takes for single deposits in its family wise
    // order.
    r->nInvestType = type == 1 ? 1 : 0;
    r->dFinYrB = years->first;
    r->dFinYrE = years->second;
    request.print(r);
}

void openInvestDetailForm(std::uint8_t type)
{
    // The type is captured by copy, since the callback may run after this function has returned.
    ui::OpenRptParams(investDetailFormDesc(type), [type](ui::RptRequest& request) { startInvestDetail(type, request); },
                      shell::mainWindowWidget());
}

}  // namespace kd::schemes::nsckvp
