#include <kd/data/rules_post_interest.h>

#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kd::data::rules {

namespace {

enum class IpKind { FD, MIS, SCSS };

// The tables and columns a drawing touches, from the scheme table; the
// drawing rows are keyed by the account's id column (FD_Tran spells it
// FD_Idno: names go without regard to case).
struct IpTables {
    std::string main;
    std::string key;
    std::string tran;
    const char* deposit;
    // The account's row and a drawing's, as each posting reads them: put together once.
    std::string accountSql;
    std::string drawingSql;
};

IpTables ipMakeTables(std::uint8_t code, const char* deposit)
{
    const SchemeInfo* s = findScheme(code);
    IpTables t{s->mainTable, s->idColumn, s->tranTables.front(), deposit, {}, {}};
    t.accountSql = "SELECT * FROM " + t.main + " WHERE " + t.key + " = ?";
    t.drawingSql = "SELECT * FROM " + t.tran + " WHERE Tran_Idno = ? AND " + t.key + " = ?";
    return t;
}

const IpTables& ipTables(IpKind k)
{
    static const IpTables fd = ipMakeTables(SchemeCode::FD, "FD_Amt");
    static const IpTables mis = ipMakeTables(SchemeCode::MIS, "MIS_Amt");
    static const IpTables scss = ipMakeTables(SchemeCode::SCSS, "SCSS_Amt");
    return k == IpKind::FD ? fd : k == IpKind::MIS ? mis : scss;
}

kit::ServiceSlot<SCSSInterestRules> gSCSSInterestRules{"data::rules::scssInterestRules"};

dao::Date ipDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }
dao::Currency ipMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }

// The last day of the calendar quarter holding `month` (which may run past 12).
dao::Date ipQuarterEnd(int year, int month)
{
    const int endMonth = ((month - 1) / 3 + 1) * 3;
    return dao::Date::serial(year, endMonth + 1, 1).addDays(-1);
}

// What an account row holds that the rules read.
struct IpAccount {
    dao::Date pass;
    dao::Date upto;
    dao::Currency deposit;
    dao::Currency bal;
    std::uint8_t term = 0;  // TD
    dao::Date wdrl;         // TD: the maturity date while open
    dao::Date mat;          // SCSS: the maturity date (an extension moves it on)
    std::string acntNo;
    dao::Date extFrom;  // SCSS: LstExtn_From, the first maturity of an extended account
};

// From the account's recordset, or the current row of a prepared read of it.
template <class Row>
IpAccount ipRead(IpKind k, const Row& rs)
{
    IpAccount a;
    a.pass = ipDate(rs.value("Pass_Date"));
    a.upto = ipDate(rs.value("IntDate_Upto"));
    a.deposit = ipMoney(rs.value(ipTables(k).deposit));
    a.bal = ipMoney(rs.value("Int_Bal"));
    if (k == IpKind::FD) {
        a.term = rs.value("FD_Code").isNull() ? 0 : static_cast<std::uint8_t>(rs.value("FD_Code").toInt());
        a.wdrl = ipDate(rs.value("Wdrl_Date"));
    } else {
        a.acntNo = rs.value("Acnt_No").isNull() ? std::string() : rs.value("Acnt_No").toString();
    }
    if (k == IpKind::SCSS) {
        a.extFrom = ipDate(rs.value("LstExtn_From"));
        a.mat = ipDate(rs.value("Mat_Date"));
    }
    return a;
}

// Interest earned from `from` (zero: the opening) to `to`.
dao::Currency ipInterest(IpKind k, const IpAccount& a, dao::Date from, dao::Date to)
{
    switch (k) {
    case IpKind::FD:
        return FDIntEarned(a.pass, a.term, a.deposit, from, to);
    case IpKind::MIS:
        return GetMISRate(a.pass, a.deposit, to, from).roundedBankers(0);
    case IpKind::SCSS:
        return gSCSSInterestRules->intDue(a.pass, a.deposit, to, from, a.extFrom, a.mat).roundedBankers(0);
    }
    return {};
}

dao::Date ipUpto(IpKind k, const IpAccount& a, dao::Date tranDate)
{
    switch (k) {
    case IpKind::FD:
        return FDIntUptoDate(a.pass, tranDate);
    case IpKind::MIS:
        return MISIntUptoDate(a.pass, tranDate);
    case IpKind::SCSS:
        return SCSSIntUptoDate(a.pass, tranDate, a.mat, a.extFrom);
    }
    return {};
}

dao::Currency ipMatIntBal(const IpAccount& a, dao::Currency bal, dao::Date upto)
{
    return FDMatIntBal(a.pass, a.term, a.deposit, bal, upto, a.wdrl);
}

kit::ServiceSlot<SISDueMarking> gSISDueMarking{"data::rules::sisDueMarking"};

// The standing-instruction dues a drawing covers, those after `after` up to
// `upto`, marked by the joined package; `on` false gives them back.
void ipMarkDues(IpKind k, const std::string& acntNo, dao::Date after, dao::Date upto, bool on, dao::Database& db)
{
    if (k == IpKind::FD) return;
    gSISDueMarking->mark(k == IpKind::MIS ? SchemeCode::MIS : SchemeCode::SCSS, acntNo, after, upto, on, db);
}

dao::Recordset ipAccountRow(IpKind k, std::int32_t id, dao::Database& db, const char* who)
{
    const IpTables& t = ipTables(k);
    dao::Recordset rs = db.openRecordset(t.accountSql, dao::RecordsetType::Dynaset, dao::opt::None, {id});
    if (rs.bof() && rs.eof()) {
        rs.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    return rs;
}

void ipNeedScss(IpKind k, const char* who)
{
    if (k == IpKind::SCSS && !gSCSSInterestRules)
        throw std::logic_error(std::string(who) + ": the SCSS rules have not joined");
    if (k != IpKind::FD && !gSISDueMarking)
        throw std::logic_error(std::string(who) + ": the standing-instruction rules have not joined");
}

std::int32_t ipApply(IpKind k, std::int32_t id, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                     dao::Database& db, const char* who)
{
    ipNeedScss(k, who);
    const IpTables& t = ipTables(k);
    std::int32_t outId = tranId;
    dao::inTransaction(db.workspace(), [&] {
        // Prepared reads and row writes: a drawing a day for every account
        // of a run, where editable recordsets cost more than the work.
        dao::Statement acct = db.prepare(t.accountSql);
        acct.run({id});
        if (acct.eof()) throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
        const IpAccount a = ipRead(k, acct);
        acct.reset();
        dao::Statement row = db.prepare(t.drawingSql);
        row.run({tranId, id});
        const bool existing = !row.eof();
        const dao::Currency previous = existing ? ipMoney(row.value("Tran_Amt")) : dao::Currency();
        row.reset();

        const dao::Date day = tranDate.dateOnly();
        const dao::Currency bal = a.bal + ipInterest(k, a, a.upto, day) + previous - tranAmt;
        const dao::Date upto = ipUpto(k, a, day);
        std::vector<std::pair<std::string, dao::Variant>> balance{{"Int_Bal", bal}, {"IntDate_Upto", upto}};
        if (k == IpKind::FD) balance.emplace_back("Mat_IntBal", ipMatIntBal(a, bal, upto));
        db.editRow(t.main, balance, {{t.key, id}});

        ipMarkDues(k, a.acntNo, dao::Date(), upto, true, db);

        if (existing) {
            db.editRow(t.tran, {{"Tran_Date", tranDate}, {"Tran_Amt", tranAmt}}, {{"Tran_Idno", tranId}, {t.key, id}});
        } else {
            outId = k == IpKind::FD ? NextFDTranId(db) : k == IpKind::MIS ? NextMISTranId(db) : gSCSSInterestRules->nextTranId(db);
            db.addRow(t.tran, {{"Tran_Idno", outId}, {t.key, id}, {"Tran_Date", tranDate}, {"Tran_Amt", tranAmt}});
        }
    });
    return outId;
}

void ipUndo(IpKind k, std::int32_t id, std::int32_t tranId, dao::Database& db, const char* who)
{
    ipNeedScss(k, who);
    const IpTables& t = ipTables(k);
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = ipAccountRow(k, id, db, who);
        const IpAccount a = ipRead(k, acct);

        // The account's drawings, latest first.
        struct Drawing {
            std::int32_t id;
            dao::Date date;
            dao::Currency amt;
        };
        std::vector<Drawing> drawings;
        {
            dao::Recordset rs = db.openRecordset("SELECT Tran_Idno, Tran_Date, Tran_Amt FROM " + t.tran + " WHERE " + t.key +
                                                     " = ? ORDER BY Tran_Date DESC, Tran_Idno DESC",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
            for (; !rs.eof(); rs.moveNext())
                drawings.push_back({rs.value("Tran_Idno").toLong(), ipDate(rs.value("Tran_Date")),
                                    ipMoney(rs.value("Tran_Amt"))});
            rs.close();
        }
        std::size_t found = drawings.size();
        for (std::size_t i = 0; i < drawings.size(); ++i)
            if (drawings[i].id == tranId) found = i;

        dao::Currency bal = a.bal;
        dao::Date upto = a.upto;
        if (found < drawings.size()) {
            db.execute("DELETE FROM " + t.tran + " WHERE Tran_Idno = ? AND " + t.key + " = ?",
                       dao::opt::FailOnError, {tranId, id});
            const Drawing gone = drawings[found];
            drawings.erase(drawings.begin() + static_cast<std::ptrdiff_t>(found));
            if (drawings.empty()) {
                bal = dao::Currency();
                upto = dao::Date();
            } else if (found == 0) {
                // The latest: what it accounted goes, and IntDate_Upto goes
                // back to the due the drawing before it covered.
                const dao::Date earlier = ipUpto(k, a, drawings.front().date);
                bal = bal + gone.amt - ipInterest(k, a, earlier, gone.date);
                upto = earlier;
            } else {
                bal += gone.amt;
            }
            if (upto < a.upto) ipMarkDues(k, a.acntNo, upto, a.upto, false, db);
        }
        acct.edit();
        acct.setValue("Int_Bal", bal);
        acct.setValue("IntDate_Upto", upto);
        if (k == IpKind::FD) acct.setValue("Mat_IntBal", ipMatIntBal(a, bal, upto));
        acct.update();
        acct.close();
    });
}

}  // namespace

dao::Currency FDIntEarned(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Date from, dao::Date to)
{
    // To the paisa, as the balance is shown and drawn.
    return dao::Currency::fromDouble(GetFDRate(passDate, term, deposit, to, from, false)).roundedBankers(2);
}

dao::Currency FDMatIntBal(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Currency intBal,
                          dao::Date intDateUpto, dao::Date maturity)
{
    return intBal + FDIntEarned(passDate, term, deposit, intDateUpto, maturity);
}

dao::Date FDIntUptoDate(dao::Date passDate, dao::Date tranDate)
{
    const dao::Date pass = passDate.dateOnly();
    const dao::Date day = tranDate.dateOnly();
    if (day <= pass) return pass;
    // The end of the last year the drawing completes, as the interest counts
    // it: that year's anniversary, or the drawing day itself when it is the
    // year's last day (the anniversary is still to come).
    const int years = FDYearsCompleted(pass, day);
    if (years == 0) return pass;
    const dao::Date anniversary = AddMonths(pass, 12 * years);
    return anniversary <= day ? anniversary : day;
}

dao::Date MISIntUptoDate(dao::Date passDate, dao::Date tranDate)
{
    const dao::Date pass = passDate.dateOnly();
    // The last payout the drawing covers, as the interest counts them: the
    // pass date before the first, the maturity payout after the last.
    return AddMonths(pass, MISPayoutsCovered(pass, tranDate));
}

dao::Date SCSSIntUptoDate(dao::Date passDate, dao::Date tranDate, dao::Date maturity, dao::Date firstMaturity)
{
    const dao::Date day = tranDate.dateOnly();
    const dao::Date mat = maturity.isZero() ? AddMonths(passDate.dateOnly().addDays(-1), 60) : maturity.dateOnly();
    // The last broken period runs to maturity, which no quarter end passes.
    if (TermServed(mat, day)) return mat;
    // The last quarter end on or before the day, never before the pass
    // date's own quarter end; found by counting quarters, not stepping them
    // (a run asks for every account).
    auto quarterOf = [](dao::Date d) { return d.year() * 4 + (d.month() - 1) / 3; };
    auto endOf = [](int quarter) { return ipQuarterEnd(quarter / 4, quarter % 4 * 3 + 1); };
    int last = quarterOf(day);
    if (endOf(last) > day) --last;
    const int at = std::max(quarterOf(passDate), last);
    dao::Date q = endOf(at);
    const dao::Date next = endOf(at + 1);
    // A quarter end on a holiday is paid the working day before, as
    // GetSCSSIntDue counts it.
    dao::Date early = next;
    if (StepBackHoliday(early, day)) q = next;
    // The interest due pays the first term's last broken period in full once
    // the payment reaches the first maturity; an earlier quarter end here
    // would have it paid again.
    const dao::Date first = firstMaturity.dateOnly();
    if (!first.isZero() && first < mat && first <= day && q < first) q = first;
    return q < mat ? q : mat;
}

std::int32_t FDIntApply(std::int32_t fdId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                        dao::Database& db)
{
    return ipApply(IpKind::FD, fdId, tranDate, tranAmt, tranId, db, "FDIntApply");
}

void FDIntUndo(std::int32_t fdId, std::int32_t tranId, dao::Database& db)
{
    ipUndo(IpKind::FD, fdId, tranId, db, "FDIntUndo");
}

std::int32_t MISIntApply(std::int32_t misId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                         dao::Database& db)
{
    return ipApply(IpKind::MIS, misId, tranDate, tranAmt, tranId, db, "MISIntApply");
}

void MISIntUndo(std::int32_t misId, std::int32_t tranId, dao::Database& db)
{
    ipUndo(IpKind::MIS, misId, tranId, db, "MISIntUndo");
}

std::int32_t SCSSIntApply(std::int32_t scssId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                          dao::Database& db)
{
    return ipApply(IpKind::SCSS, scssId, tranDate, tranAmt, tranId, db, "SCSSIntApply");
}

void SCSSIntUndo(std::int32_t scssId, std::int32_t tranId, dao::Database& db)
{
    ipUndo(IpKind::SCSS, scssId, tranId, db, "SCSSIntUndo");
}

bool InterestDrawn(dao::Database& db, std::uint8_t scheme, std::int32_t id)
{
    if (scheme != SchemeCode::FD && scheme != SchemeCode::MIS && scheme != SchemeCode::SCSS)
        throw std::invalid_argument("InterestDrawn: scheme " + std::to_string(scheme) + " draws no interest");
    const IpTables& t = ipTables(scheme == SchemeCode::FD ? IpKind::FD : scheme == SchemeCode::MIS ? IpKind::MIS : IpKind::SCSS);
    dao::Recordset rs = db.openRecordset("SELECT IntDate_Upto, (SELECT COUNT(*) FROM " + t.tran + " WHERE " + t.key +
                                             " = ?) AS Drawings FROM " + t.main + " WHERE " + t.key + " = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, id});
    const bool drawn = !rs.eof() && (!ipDate(rs.value("IntDate_Upto")).isZero() || rs.value("Drawings").toLong() > 0);
    rs.close();
    return drawn;
}

kit::ServiceSlot<SCSSInterestRules>& scssInterestRules() { return gSCSSInterestRules; }
kit::ServiceSlot<SISDueMarking>& sisDueMarking() { return gSISDueMarking; }

}  // namespace kd::data::rules
