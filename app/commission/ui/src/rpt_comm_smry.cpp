/*
 * Prints either a commission summary or a monthly SAS commission certificate from the rows of the
 * commission window. A print request becomes a clsPrCommSmry, whose startRun lets one of two
 * builders fill a work table and then makes that table the report's rows. While the report prints,
 * token callbacks read the table's columns, the request, or totals kept under other tokens. Column
 * names, token names and the group id are plain strings and numbers shared between these
 * functions, so a change to one has to be carried to the others.
 */
#include <commission/rpt_comm_smry.h>

#include <commission/comm_register.h>
#include <commission/rpt_comm_register.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/tabledesc.h>
#include <shell/forms.h>
#include <ui/rptlayout.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

#include <dao/text.h>
#include <quillon/rpt_print.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::commission {

namespace {

// Ties together the branch group, the SR count and the certificate's group totals; with a
// different id in one of them, its figures would no longer follow the branch.
constexpr std::int16_t kSmryGroup = 1;

// The cast is unchecked, so callbacks that use it belong only in a description run by a
// clsPrCommSmry.
clsPrCommSmry& smryOf(quillon::clsRptDescribed& r) {
    return static_cast<clsPrCommSmry&>(r);
}

// One layout serves both reports. Each builder names only its own columns in its INSERT, so a
// summary row carries no certificate amounts and a certificate row no receipt figures.
data::TableDesc summaryTable() {
    using dao::Fld;
    using T = dao::DataType;
    // The name stays empty here; the builders and startRun use the one that runWorkTable returns.
    return {"",
            {Fld("Seq", T::Long), Fld("Comm_Idno", T::Long), Fld("Scheme", T::Byte), Fld("Brnc_Sno", T::Long),
             dao::Text("Acnt_No", 20), Fld("Depo_Date", T::Date), Fld("Depo_Amt", T::Currency),
             Fld("Comm_Rate", T::Single), Fld("Comm_DueAmt", T::Currency), Fld("Recv_Date", T::Date),
             Fld("Recv_Amt", T::Currency),
             // Each row's part of the window's totals.
             Fld("Excess", T::Currency), Fld("Irreg", T::Currency), Fld("Less", T::Currency),
             Fld("NotRecv", T::Currency),
             // The certificate: the deposit in its scheme's column, and its commission.
             Fld("NscAmt", T::Currency), Fld("KvpAmt", T::Currency), Fld("MISAmt", T::Currency),
             Fld("SCSSAmt", T::Currency), Fld("FD1Amt", T::Currency), Fld("FD235Amt", T::Currency),
             Fld("CommAmt", T::Currency)},
            {},
            ""};
}

// Turns a null, a non-date or a zero date into an empty text, so that the report shows a blank
// instead of a meaningless day.
dao::Variant dateOrBlank(const dao::Variant& v) {
    return v.isDate() && !v.toDate().isZero() ? v : dao::Variant(std::string());
}

// A row counts as received when it has a nonzero Comm_Idno; the amount is not looked at, so a
// receipt of 0 still prints as a receipt.
bool received(quillon::clsRptDescribed& r) {
    return data::longOf(r.Value("Comm_Idno")) != 0;
}

// These names must match the certificate columns of summaryTable, and the kdSas tokens are named
// after them too. Their order does not matter, since they are only summed.
const char* const kSasColumns[] = {"NscAmt", "KvpAmt", "MISAmt", "SCSSAmt", "FD1Amt", "FD235Amt"};

// buildCertificate puts a deposit in at most one of these columns, so the sum gives back the row's
// deposit: a KVP deposit of 5,000 adds up as 0 + 5,000 + 0 + 0 + 0 + 0.
dao::Currency sasDeposit(quillon::clsRptDescribed& r) {
    dao::Currency sum;
    for (const char* c : kSasColumns) sum += data::curOf(r.Value(c));
    return sum;
}

}  // namespace

// describe() runs for the base class before request_ is set, which is why the description holds
// nothing from the request and its callbacks look the request up when they are called.
clsPrCommSmry::clsPrCommSmry(CommissionPrintRequest request)
    : clsSchemeRpt(describe(), gdbPos), request_(std::move(request)) {
    // The window's table holds the agency's own rows.
    setAgencyColumn("");
    // The shared description carries report id 0; the request decides which report this object
    // really is.
    oRptID()->nRptID = request_.reportId;
}

std::string clsPrCommSmry::certMonthText() const {
    return fullMonthName(request_.certMonth) + "-" + std::to_string(request_.certYear);
}

// Makes a work table for the run, fills it inside one transaction and only then points the report
// at it. A failure is shown to the user here and does not leave this method.
void clsPrCommSmry::startRun() {
    // Set again on each run, because the failure path below turns it on and a later run of the
    // same object would otherwise keep it.
    setQuietWhenEmpty(false);
    try {
        rows_ = runWorkTable(summaryTable());
        dao::inTransaction(Database().workspace(), [&] {
            if (bSASCommCert())
                buildCertificate();
            else
                buildSummary();
        });
        // The branch group starts anew whenever its key changes, so the rows of one branch must
        // lie together. Seq within the branch keeps the builder's date order.
        SetRows(ui::workTableRows(rows_, bSASCommCert() && request_.branchWise ? "Brnc_Sno, Seq" : "Seq",
                                  "Comm_Smry"));
    } catch (const std::exception& e) {
        // The report is left with no rows rather than a half-made table, and is kept quiet about
        // being empty since the message below already tells the user why.
        SetRows(ui::workTableRows("", "", "Comm_Smry"));
        setQuietWhenEmpty(true);
        widgets::MsgBox(std::string("The commission rows could not be read.\n") + e.what(),
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
    }
}

// Copies the window's list row by row, numbering from 1 in Seq so that the printed order is the
// order on screen. Without a window table the report simply has no lines.
void clsPrCommSmry::buildSummary() {
    if (request_.workTable.empty()) return;
    // The rows the window lists, in its order.
    const CommList list = readCommList(request_.list, request_.workTable, Database());
    // Fourteen columns and fourteen placeholders: the values given to execute below must keep this
    // same order.
    const std::string into =
        "INSERT INTO " + dao::bracketName(rows_) +
        " (Seq, Comm_Idno, Scheme, Acnt_No, Depo_Date, Depo_Amt, Comm_Rate, Comm_DueAmt, "
        "Recv_Date, Recv_Amt, Excess, Irreg, Less, NotRecv) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)";
    std::int32_t seq = 0;
    for (const CommRow& row : list.rows) {
        // A fresh total for each row makes part hold that row's share alone. Were it kept across
        // rows, the second row would also carry the first one's excess, and the report's running
        // totals would count it twice.
        CommTotals part;
        part.add(row);
        // A missing date is stored as null, which dateOrBlank later prints as a blank.
        auto date = [](const std::optional<dao::Date>& d) {
            return d ? dao::Variant(*d) : dao::Variant(dao::Null);
        };
        Database().execute(into, dao::opt::FailOnError,
                           {++seq, row.commIdno, row.key.scheme, row.acntNo, date(row.depoDate), row.depoAmt,
                            static_cast<double>(row.rate), row.due, date(row.recvDate), row.recvAmt,
                            part.iExcess, part.iIrRegular, part.iLess, part.iNotRecv});
    }
}

// Lists the deposits of one month in the certificate's schemes, each with its commission worked
// out anew. It returns with the work table empty when the month is invalid, lies outside the
// window's period, or no scheme is left.
void clsPrCommSmry::buildCertificate() {
    const int month = request_.certMonth, year = request_.certYear;
    if (request_.workTable.empty() || month < 1 || month > 12 || year < 1) return;
    // The month, within the period the window's rows were made for.
    dao::Date first = dao::Date::fromYmd(year, month, 1);
    // The month's last day is the day before the next month's first, which takes care of month
    // lengths and leap years: for 2/2024, 1 March less one day is 29 February. December has to
    // step into the next year, as there is no month 13.
    dao::Date last =
        (month == 12 ? dao::Date::fromYmd(year + 1, 1, 1) : dao::Date::fromYmd(year, month + 1, 1))
            .addDays(-1);
    // A zero bound means the period is open on that side. With a period from 10 June, a June
    // certificate starts on the 10th; dateOnly drops the time so that whole days are compared.
    if (!request_.from.isZero()) first = std::max(first, request_.from.dateOnly());
    if (!request_.upto.isZero()) last = std::min(last, request_.upto.dateOnly());
    // The period and the month do not meet, for example a period from 5 July against a June
    // certificate.
    if (first > last) return;
    // RD and PPF deposits are left out; the certificate has no column for them.
    std::vector<int> schemes;
    for (int s : request_.schemes)
        if (s != data::rules::SchemeCode::RD && s != data::rules::SchemeCode::PPF) schemes.push_back(s);
    // An empty list would produce "IN ()", which is not valid SQL.
    if (schemes.empty()) return;
    std::string in;
    // The first three values answer the date and Schm_Idno placeholders of the query; the scheme
    // codes must follow them, since IN comes last.
    std::vector<dao::Variant> args{first, last, kIrregularIdFrom};
    // Adds one placeholder and one value per scheme, so three schemes give "?, ?, ?" and six
    // arguments in all.
    for (int s : schemes) {
        in += in.empty() ? "?" : ", ?";
        args.emplace_back(s);
    }
    // DateValue strips the time, so a deposit made in the afternoon of the last day still falls
    // within the range. Rows whose Schm_Idno is kIrregularIdFrom or higher are left out.
    dao::Recordset rs =
        Database().openRecordset("SELECT Scheme, Brnc_Sno, Acnt_No, Depo_Date, Depo_Amt, Duration FROM " +
                                     dao::bracketName(request_.workTable) +
                                     " WHERE DateValue(Depo_Date) >= ? AND DateValue(Depo_Date) <= ? AND "
                                     "Schm_Idno < ? AND Scheme IN (" +
                                     in + ") ORDER BY Depo_Date, Scheme, Acnt_No",
                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    struct Line {
        int scheme;
        dao::Variant branch, acnt;
        dao::Date date;
        dao::Currency amount;
        int duration;
    };
    // The rows are read into memory and the recordset closed before commission is worked out and
    // the inserts begin.
    std::vector<Line> lines;
    for (; !rs.eof(); rs.moveNext())
        lines.push_back({static_cast<int>(data::longOf(rs.value("Scheme"))), rs.value("Brnc_Sno"),
                         rs.value("Acnt_No"), rs.value("Depo_Date").toDate(),
                         data::curOf(rs.value("Depo_Amt")),
                         static_cast<int>(data::longOf(rs.value("Duration")))});
    rs.close();
    // Thirteen columns, in the order of the values passed in the loop below.
    const std::string into =
        "INSERT INTO " + dao::bracketName(rows_) +
        " (Seq, Scheme, Brnc_Sno, Acnt_No, Depo_Date, Depo_Amt, NscAmt, KvpAmt, MISAmt, SCSSAmt, "
        "FD1Amt, FD235Amt, CommAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    std::int32_t seq = 0;
    namespace code = data::rules::SchemeCode;
    for (const Line& l : lines) {
        const dao::Currency zero, a = l.amount;
        // Each deposit at the rate in force on its own date.
        const dao::Currency comm = commissionDue(l.scheme, l.date, l.amount).due;
        // The amount goes in whole under its scheme, with zero in the other columns. FD is split
        // by duration: 10,000 for a duration of 1 lands in FD1Amt, for 3 in FD235Amt.
        Database().execute(
            into, dao::opt::FailOnError,
            {++seq, l.scheme, l.branch, l.acnt, l.date, a, l.scheme == code::NSC ? a : zero,
             l.scheme == code::KVP ? a : zero, l.scheme == code::MIS ? a : zero,
             l.scheme == code::SCSS ? a : zero, l.scheme == code::FD && l.duration == 1 ? a : zero,
             l.scheme == code::FD && l.duration != 1 ? a : zero, comm});
    }
}

// Counting starts over for each copy; otherwise the first branch of a second copy would be taken
// for a later one and get a page break.
void clsPrCommSmry::startCopy() {
    groupsEnded_ = 0;
}

void clsPrCommSmry::BeforeGroup(std::int16_t nGrpID) {
    // Branch wise, every branch after the first starts a page.
    if (bSASCommCert() && request_.branchWise && groupsEnded_ > 0)
        if (auto run = oReport()) run->PageBreak();
    // Called after the break, so whatever the base class does for the new group happens on the new
    // page.
    clsSchemeRpt::BeforeGroup(nGrpID);
}

// Counts groups that have ended, so with three branches the count is 0, 1 and 2 as each begins,
// and the page breaks twice.
void clsPrCommSmry::AfterGroup(std::int16_t nGrpID) {
    ++groupsEnded_;
    clsSchemeRpt::AfterGroup(nGrpID);
}

namespace {

using quillon::clsRptDescribed;
using quillon::rptCallback;
using SmryTokens = std::vector<quillon::RptDescToken>;

// Branch by branch when a branch-wise certificate is printed; else one group.
quillon::RptDescGroup commSmryBranchGroup() {
    quillon::RptDescGroup branch;
    branch.id = kSmryGroup;
    branch.anyOther = true;
    // The empty key is the same for every row, which makes the whole report one group, and the
    // group totals then cover all of it. The branch key relies on the Brnc_Sno order set in
    // startRun.
    branch.key = [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommSmry& me = smryOf(r);
        return me.bSASCommCert() && me.request().branchWise ? data::textOf(r.Value("Brnc_Sno"))
                                                            : std::string();
    };
    return branch;
}

// The heading: title, whose deposits, the period and the schemes.
void addCommSmryHeadTokens(SmryTokens& t) {
    // Takes a pointer to a request field and reads it at print time, since the request is not
    // there yet when the tokens are built.
    auto text = [](const char* token, std::string CommissionPrintRequest::*field) {
        return rptCallback(
            token, [field](clsRptDescribed& r) -> dao::Variant { return smryOf(r).request().*field; });
    };
    t.push_back(text("RPTNAME", &CommissionPrintRequest::title));
    t.push_back(text("FMLYSTR", &CommissionPrintRequest::person));
    // Whose deposits, family or individual, is one text: FMLYSTR.
    t.push_back(rptCallback("INDVSTR", [](clsRptDescribed&) -> dao::Variant { return std::string(); }));
    // Zero dates count as not given: both ends print as a range, one end prints alone, and neither
    // leaves the line blank.
    t.push_back(rptCallback("RPTDATERANGE", [](clsRptDescribed& r) -> dao::Variant {
        const CommissionPrintRequest& q = smryOf(r).request();
        if (!q.from.isZero() && !q.upto.isZero())
            return "From : " + q.from.toDmy() + "   To : " + q.upto.toDmy();
        if (!q.from.isZero()) return "From Date : " + q.from.toDmy();
        if (!q.upto.isZero()) return "Upto Date : " + q.upto.toDmy();
        return std::string();
    }));
    t.push_back(rptCallback("SCHMSTR", [](clsRptDescribed& r) -> dao::Variant {
        const std::vector<int>& s = smryOf(r).request().schemes;
        // With seven or more schemes chosen the line is left blank instead of naming them all.
        if (s.size() >= 7) return std::string();
        std::string names;
        for (int code : s)
            names +=
                (names.empty() ? "" : ", ") + data::rules::GetSchemeName(static_cast<std::uint8_t>(code));
        return " For Scheme : " + names;
    }));
    // The lines of the report, of each branch when branch wise, from 1.
    t.push_back(quillon::rptCount("SR", kSmryGroup));
    t.push_back(rptCallback("SCHEME", [](clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetSchemeName(static_cast<std::uint8_t>(data::longOf(r.Value("Scheme"))));
    }));
    t.push_back(rptCallback("BRNCNAME", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommSmry& me = smryOf(r);
        if (!(me.bSASCommCert() && me.request().branchWise)) return std::string();
        return "Branch : " +
               data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(r.Value("Brnc_Sno"))));
    }));
    t.push_back(rptCallback("AGNTCODE", [](clsRptDescribed&) -> dao::Variant {
        return data::rules::GetAuthorityNumber(data::rules::SchemeCode::NSC);
    }));

}

void addCommSmryLineTokens(SmryTokens& t) {
    // The summary's lines.
    t.push_back(quillon::rptTextColumn("ACNT_NO", "Acnt_No"));
    t.push_back(rptCallback(
        "DEPO_DATE", [](clsRptDescribed& r) -> dao::Variant { return dateOrBlank(r.Value("Depo_Date")); }));
    t.push_back(quillon::rptColumn("DEPO_AMT", "Depo_Amt"));
    // Comm_Rate is a single-precision column, so 0.35 comes back as about 0.349999994; rounding to
    // four places restores 0.35.
    t.push_back(rptCallback("COMM_RATE", [](clsRptDescribed& r) -> dao::Variant {
        // The rate as entered: 0.5, 4.
        return dao::Currency::fromDouble(r.Value("Comm_Rate").toDouble()).roundedBankers(4);
    }));
    t.push_back(quillon::rptColumn("COMM_DUEAMT", "Comm_DueAmt"));
    t.push_back(rptCallback("RECV_DATE", [](clsRptDescribed& r) -> dao::Variant {
        return received(r) ? dateOrBlank(r.Value("Recv_Date")) : dao::Variant(std::string());
    }));
    t.push_back(rptCallback("RECV_AMT", [](clsRptDescribed& r) -> dao::Variant {
        return received(r) ? dao::Variant(data::curOf(r.Value("Recv_Amt"))) : dao::Variant(std::string());
    }));
    // Due less received: 100 due and 90 received prints 10, while 110 received prints -10. A row
    // without a receipt prints blank rather than its whole commission as a difference.
    t.push_back(rptCallback("DIFFERENCE", [](clsRptDescribed& r) -> dao::Variant {
        if (!received(r)) return std::string();
        return data::curOf(r.Value("Comm_DueAmt")) - data::curOf(r.Value("Recv_Amt"));
    }));
    // The window's totals, over the rows printed.
    const std::pair<const char*, const char*> totals[] = {
        {"DEPOSIT", "Depo_Amt"},  {"COMMISSION", "Comm_DueAmt"},
        {"RECEIVED", "Recv_Amt"}, {"EXCESS", "Excess"},
        {"IRREG", "Irreg"},       {"LESS", "Less"},
        {"NOTRECV", "NotRecv"}};
    for (const auto& [token, column] : totals) t.push_back(quillon::rptRunningTotal(token, column));

}

void addCommSmryCertLineTokens(SmryTokens& t) {
    // The certificate's lines and totals (those of the branch, branch wise).
    const std::pair<const char*, const char*> columns[] = {{"NSC", "NscAmt"}, {"KVP", "KvpAmt"},
                                                           {"MIS", "MISAmt"}, {"SCSS", "SCSSAmt"},
                                                           {"FD1", "FD1Amt"}, {"FD235", "FD235Amt"}};
    // Each pair yields a line token and its group total, such as SASCERTNSCAMT and
    // SASCERTTOTNSCAMT, both from NscAmt.
    for (const auto& [name, column] : columns) {
        t.push_back(quillon::rptColumn(std::string("SASCERT") + name + "AMT", column));
        t.push_back(quillon::rptGroupTotal(std::string("SASCERTTOT") + name + "AMT", kSmryGroup, column));
    }
    t.push_back(rptCallback("SASCERTTRANDATE", [](clsRptDescribed& r) -> dao::Variant {
        return dateOrBlank(r.Value("Depo_Date"));
    }));
    t.push_back(quillon::rptTextColumn("SASCERTACNTNO", "Acnt_No"));
    t.push_back(
        rptCallback("SASCERTTOTDEPOSIT", [](clsRptDescribed& r) -> dao::Variant { return sasDeposit(r); }));
    t.push_back(quillon::rptColumn("SASCERTCOMMISSIONAMT", "CommAmt"));
    // The kdSas tokens are read back by name in addCommSmryCertTotalTokens; renaming one here
    // means changing it there as well.
    t.push_back(quillon::rptGroupTotal("kdSasComm", kSmryGroup, "CommAmt"));
    for (const char* name : {"NscAmt", "KvpAmt", "MISAmt", "SCSSAmt", "FD1Amt", "FD235Amt"})
        t.push_back(quillon::rptGroupTotal(std::string("kdSas") + name, kSmryGroup, name));
}

// The certificate's grand totals, in figures and in words.
void addCommSmryCertTotalTokens(SmryTokens& t) {
    // Adds up the six deposit totals of the current group, so on a branch-wise certificate the
    // figure is the branch's, not that of all branches together.
    auto depositTotal = [](clsRptDescribed& r) {
        dao::Currency sum;
        for (const char* name : kSasColumns) sum += data::curOf(r.Token(std::string("kdSas") + name));
        return sum;
    };
    auto commTotal = [](clsRptDescribed& r) { return data::curOf(r.Token("kdSasComm")); };
    t.push_back(rptCallback("SASCERTGTOTDEPOSIT",
                            [depositTotal](clsRptDescribed& r) -> dao::Variant { return depositTotal(r); }));
    t.push_back(rptCallback("SASCERTAMTFIGURE",
                            [depositTotal](clsRptDescribed& r) -> dao::Variant { return depositTotal(r); }));
    t.push_back(rptCallback("SASCERTTOTCOMMISSIONAMT",
                            [commTotal](clsRptDescribed& r) -> dao::Variant { return commTotal(r); }));
    t.push_back(rptCallback("SASCOMMFIGURE",
                            [commTotal](clsRptDescribed& r) -> dao::Variant { return commTotal(r); }));
    // Words and figures come from the same lambda, so the two amounts on the certificate cannot
    // differ.
    t.push_back(rptCallback("SASCERTAMTWORD", [depositTotal](clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::AmountInWords(depositTotal(r));
    }));
    t.push_back(rptCallback("SASCOMMWORDS", [commTotal](clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::AmountInWords(commTotal(r));
    }));
}

// The month or quarter the certificate is for.
void addCommSmryCertPeriodTokens(SmryTokens& t) {
    auto month = [](clsRptDescribed& r) -> dao::Variant { return smryOf(r).certMonthText(); };
    t.push_back(rptCallback("SASMONTH", month));
    t.push_back(rptCallback("SASCERTDATERANGE", month));
    // The quarter is found from the certificate's month, but the year printed is the request's
    // certYear as it stands.
    t.push_back(rptCallback("SASQUARTER", [](clsRptDescribed& r) -> dao::Variant {
        const CommissionPrintRequest& q = smryOf(r).request();
        return QtrNameOfMonth(q.certMonth) + "-" + std::to_string(q.certYear);
    }));
}

}  // namespace

// Builds one description with the tokens of both reports. A summary and a certificate differ in
// the rows startRun supplies and in the layout chosen by report id.
quillon::RptDescription clsPrCommSmry::describe() {
    quillon::RptDescription d;
    d.reportId = 0;  // the request's
    d.captions = {"Commission Summary", "", ""};
    // Names no table yet; startRun replaces it once the work table is filled.
    d.rows = ui::workTableRows("", "", "Comm_Smry");
    d.groups = {commSmryBranchGroup()};
    addCommSmryHeadTokens(d.tokens);
    addCommSmryLineTokens(d.tokens);
    addCommSmryCertLineTokens(d.tokens);
    addCommSmryCertTotalTokens(d.tokens);
    addCommSmryCertPeriodTokens(d.tokens);
    return d;
}

namespace {

class SummaryPrint final : public CommissionPrint {
public:
    void print(const CommissionPrintRequest& request) override {
        const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
        if (!engine) {
            widgets::MsgBox("The report engine is not ready.",
                            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
            return;
        }
        auto report = std::make_shared<clsPrCommSmry>(request);
        quillon::clsRptID id;
        ui::RptLayoutChoice layout{.report = request.reportId};
        // A false result ends the print before any run has started, so there are no rows to close
        // on this path.
        if (!layout.settle(*engine, id, shell::mainWindowWidget())) return;
        quillon::clsRptPrintParams params;
        params.bPrintToScreen = true;
        try {
            // The exception is caught here so that CloseRows below is reached after a failed print
            // as well.
            engine->print(report, id, params);
        } catch (const std::exception& e) {
            widgets::MsgBox(std::string("The commission report could not be printed.\n") + e.what(),
                            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        }
        // Its rows go before the window's table may.
        report->CloseRows();
    }
};

// Lets callers that know only DetailsReportMaker obtain the register; the work itself is done by
// makeCommRegister.
class RegisterMaker final : public DetailsReportMaker {
public:
    quillon::RptIPrintPtr make(const PrCommissionOptions& o) override { return makeCommRegister(o); }
};

}  // namespace

std::shared_ptr<CommissionPrint> commSummaryPrint() {
    return std::make_shared<SummaryPrint>();
}
std::shared_ptr<DetailsReportMaker> commRegisterMaker() {
    return std::make_shared<RegisterMaker>();
}

}  // namespace kd::commission
