/*
 * Prints each account's deposits and withdrawals with a running balance, totals, days open and
 * dues. describe() supplies the query, its order, one group per account and the tokens;
 * accumulateRow carries the balance from one row to the next, and OnDetail then adds to the totals
 * and notes the account's data in printed_. The running state is shared by these methods and read
 * by the tokens, so rows have to arrive account by account in date order, and accumulateRow has to
 * have handled a row before OnDetail does. startCopy clears that state.
 */
#include <dailyrd/rpt_ledger.h>

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_withdrawal.h>
#include <dailyrd/rules.h>
#include <kd/data/amount_words.h>
#include <kd/data/databases.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::dailyrd {

namespace {

constexpr const char* kDrdLgAmount = "##,##,##,##0.00";

// The token lambdas receive the report as its base type, and this cast gives them the ledger's own
// fields. Being a reference cast it throws std::bad_cast for a report of another type, so these
// tokens belong in this report only.
clsPrDlyRDLdgr& drdLg(quillon::clsRptDescribed& r) { return dynamic_cast<clsPrDlyRDLdgr&>(r); }

// A null or empty value becomes the zero date, which daysOpen and drdLgShown treat as no date.
dao::Date drdLgDate(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly();
}

// A null or empty amount counts as zero, so it leaves balance and totals unchanged.
dao::Currency drdLgMoney(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

dao::Variant drdLgShown(dao::Date d) { return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d); }

// The row's amount when it is of `type`, "-" otherwise.
quillon::RptDescToken drdLgAmountOf(std::string token, std::uint8_t type)
{
    return quillon::rptRunTime(std::move(token), [type](quillon::clsRptDescribed& r) {
        const dao::Variant t = r.Value("Tran_Type");
        if (t.isNull() || t.toLong() != type) return dao::Variant(std::string("-"));
        return dao::Variant(data::modLibMisc::FormatIndian(r.Value("Tran_Amt"), kDrdLgAmount));
    });
}

// A year on, the last day of the month when that day is missing (29 February).
dao::Date drdLgYearOn(dao::Date d)
{
    // serial carries a missing day into the next month: 29 February 2024 gives 1 March 2025. The
    // month then differs from February, so day 0 of March is taken instead, which is 28 February
    // 2025.
    const dao::Date on = dao::Date::serial(d.year() + 1, d.month(), d.day());
    return on.month() == d.month() ? on : dao::Date::serial(d.year() + 1, d.month() + 1, 0);
}

}  // namespace

// describe() runs as an argument of the base constructor, before this object's members exist, so
// it may hand out lambdas that read them later but must not read them itself.
clsPrDlyRDLdgr::clsPrDlyRDLdgr() : clsDlyRDRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrDlyRDLdgr::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDlyRDLdgr;
    d.captions = {"Daily RD Ledger", "", ""};
    // The holders live in the agency file. Dues not yet paid (amount 0) are
    // no entries of the ledger.
    d.rows.sql = "SELECT m.DlyRD_IdNo AS Id_No, m.Indv_Sno AS Indv_Sno, m.UserDef_AccNo AS UserDef_AccNo, "
                 "m.Start_Date AS Start_Date, m.End_Date AS End_Date, m.Init_Amt AS Init_Amt, "
                 "m.Depo_Dur AS Depo_Dur, m.Agnt_Sno AS Agnt_Sno, t.Tran_Idno AS Tran_Idno, "
                 "t.Tran_Type AS Tran_Type, t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, t.Remark AS Remark, "
                 "c.Indv_Name AS Indv_Name FROM DlyRD_Main AS m "
                 "INNER JOIN DlyRD_Tran AS t ON t.DlyRD_IdNo = m.DlyRD_IdNo "
                 "INNER JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno "
                 "WHERE t.Tran_Amt > 0";
    d.rows.columns = {{.name = "Tran_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    // By account, then day; the transaction number keeps one day's lines in
    // the order they were made, so two copies print alike.
    d.rows.defaultOrder = "Id_No, Tran_Date, Tran_Idno";
    d.groups = {{.id = 1, .column = "Id_No", .anyOther = true}};
    d.tokens = {
        rptRunTime("RPTDATE",
                   [](clsRptDescribed&) {
                       return dao::Variant("Report Date : " + dao::Date::today().toDmy());
                   }),
        rptTextColumn("SUBNAME", "Indv_Name"),
        rptColumn("ACNT_NO", "Id_No", "000000"),
        rptTextColumn("USERDEFID", "UserDef_AccNo"),
        dlyRDFreqToken(),
        rptColumn("TRANDATE", "Tran_Date"),
        rptRunTime("OBAMT",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       // Until the account's opening balance has been taken up there is no balance
                       // to show, and the row prints "-" here and under CBAMT.
                       return l.started_ ? dao::Variant(l.obAmt_) : dao::Variant(std::string("-"));
                   }),
        rptRunTime("CBAMT",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return l.started_ ? dao::Variant(l.cbAmt_) : dao::Variant(std::string("-"));
                   }),
        drdLgAmountOf("CRAMT", DlyRDTranType::Deposit),
        drdLgAmountOf("DRAMT", DlyRDTranType::Withdrawal),
        rptTextColumn("REMARKS", "Remark"),
        rptRunTime("CRTOTAL",
                   [](clsRptDescribed& r) {
                       const dao::Currency t = drdLg(r).crTotal_;
                       // A total of zero prints as blank, not as 0.00.
                       return dao::Variant(t > dao::Currency() ? data::modLibMisc::FormatIndian(t, kDrdLgAmount)
                                                               : std::string());
                   }),
        rptRunTime("DRTOTAL",
                   [](clsRptDescribed& r) {
                       const dao::Currency t = drdLg(r).drTotal_;
                       return dao::Variant(t > dao::Currency() ? data::modLibMisc::FormatIndian(t, kDrdLgAmount)
                                                               : std::string());
                   }),
    };
    for (quillon::RptDescToken& t : accountDaysTokens()) d.tokens.push_back(std::move(t));
    for (quillon::RptDescToken& t : rangeTokens()) d.tokens.push_back(std::move(t));
    return d;
}

// The account's days, dues and shortfall: up to its last entry, today, and the day asked for.
std::vector<quillon::RptDescToken> clsPrDlyRDLdgr::accountDaysTokens()
{
    using namespace quillon;
    // These read printed_ and not the current row's columns, so they go on describing the last row
    // that OnDetail handled, whichever row is current when they run.
    return {
        rptRunTime("OPENDATE", [](clsRptDescribed& r) { return drdLgShown(drdLg(r).printed_.openDate); }),
        rptRunTime("CLOSEDATE", [](clsRptDescribed& r) { return drdLgShown(drdLg(r).printed_.closeDate); }),
        rptRunTime("LASTTRANDATE", [](clsRptDescribed& r) { return drdLgShown(drdLg(r).printed_.lastTranDate); }),
        rptRunTime("RUNDAYS",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return dao::Variant(l.daysOpen(l.printed_.lastTranDate));
                   }),
        rptRunTime("RUNDATEREPODT",
                   [](clsRptDescribed& r) { return dao::Variant(drdLg(r).daysOpen(dao::Date::today())); }),
        rptRunTime("RUNDATEREPOUPTODT",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return dao::Variant(l.daysOpen(l.dUpto_));
                   }),
        rptRunTime("DUETOTAL",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       // The dues are looked up in the database when the token runs. DUETOTAL,
                       // DUETOTALREPODT and DUETOTALREPOUPTODT differ only in the day passed.
                       return dao::Variant(DlyRDDuesOwed(gdbPos, l.printed_.idNo, l.printed_.lastTranDate));
                   }),
        rptRunTime("DUETOTALREPODT",
                   [](clsRptDescribed& r) {
                       return dao::Variant(DlyRDDuesOwed(gdbPos, drdLg(r).printed_.idNo, dao::Date::today()));
                   }),
        rptRunTime("DUETOTALREPOUPTODT",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return dao::Variant(DlyRDDuesOwed(gdbPos, l.printed_.idNo, l.dUpto_));
                   }),
        rptRunTime("DEFICITSURPLUS",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return l.shortfall(l.printed_.lastTranDate);
                   }),
        rptRunTime("DEFICITSURPLUSREPODT",
                   [](clsRptDescribed& r) { return drdLg(r).shortfall(dao::Date::today()); }),
        rptRunTime("DEFICITSURPLUSREPOUPTODT",
                   [](clsRptDescribed& r) {
                       const clsPrDlyRDLdgr& l = drdLg(r);
                       return l.shortfall(l.dUpto_);
                   }),
    };
}

void clsPrDlyRDLdgr::addConditions(ui::RptFilter& f) { addFrameConditions(f, "Tran_Date"); }

// Without this a further copy would carry on from the balances of the one before. With lastIdNo_
// back at 0, the first row's account counts as new and its opening is read again, which is also
// why obDate_ and obBase_ need no clearing.
void clsPrDlyRDLdgr::startCopy()
{
    lastIdNo_ = 0;
    started_ = false;
    obAmt_ = cbAmt_ = crTotal_ = drTotal_ = dao::Currency();
    printed_ = {};
}

// Each counted row opens where the one before closed. With an opening of 500, a deposit of 100
// gives opening 500 and closing 600; a withdrawal of 50 after it gives opening 600 and closing
// 550.
void clsPrDlyRDLdgr::accumulateRow()
{
    const std::int32_t id = Value("Id_No").toLong();
    if (id != lastIdNo_) {
        lastIdNo_ = id;
        started_ = false;
        obAmt_ = cbAmt_ = dao::Currency();
        // Looked up once per account, on its first row; date and balance are kept for the rows
        // that follow.
        const DlyRDOpening opening = GetDlyRDBalance(gdbPos, id, dFrom_, dUpto_);
        obDate_ = opening.date.dateOnly();
        obBase_ = opening.balance;
    }
    const dao::Date day = drdLgDate(Value("Tran_Date"));
    if (!started_) {
        // A line before the forced opening balance is history that balance replaces.
        if (day < obDate_) return;
        // Reached on the account's first row dated on or after obDate_; an entry on that very day
        // counts. The date is not tested again for this account, which holds only because its rows
        // come in date order.
        cbAmt_ = obBase_;
        started_ = true;
    }
    obAmt_ = cbAmt_;
    const dao::Currency amount = drdLgMoney(Value("Tran_Amt"));
    // Whatever is not a deposit is subtracted.
    cbAmt_ = Value("Tran_Type").toLong() == DlyRDTranType::Deposit ? obAmt_ + amount : obAmt_ - amount;
}

// The account is the report's only group, so the totals restart on each call and nGrpID need not
// be examined.
void clsPrDlyRDLdgr::BeforeGroup(std::int16_t nGrpID)
{
    clsDlyRDRpt::BeforeGroup(nGrpID);
    crTotal_ = drTotal_ = dao::Currency();
}

void clsPrDlyRDLdgr::OnDetail()
{
    clsDlyRDRpt::OnDetail();
    printed_.idNo = Value("Id_No").toLong();
    printed_.openDate = drdLgDate(Value("Start_Date"));
    printed_.closeDate = drdLgDate(Value("End_Date"));
    printed_.lastTranDate = drdLgDate(Value("Tran_Date"));
    // A row from before the opening balance still leaves its account and dates in printed_, but
    // adds nothing to the totals.
    if (!started_) {
        printed_.deposited = dao::Currency();
        return;
    }
    const dao::Currency amount = drdLgMoney(Value("Tran_Amt"));
    if (Value("Tran_Type").toLong() == DlyRDTranType::Deposit)
        crTotal_ = crTotal_ + amount;
    else
        drTotal_ = drTotal_ + amount;
    // Putting the withdrawals back gives the opening balance plus all deposits: with opening 500,
    // deposit 100 and withdrawal 50, closing 550 plus 50 makes 600. shortfall compares the dues
    // with this sum, so a withdrawal does not count as a missed deposit.
    printed_.deposited = cbAmt_ + drTotal_;
}

// Counts both the opening day and the last day: opened 1 May and asked up to 10 May gives 9 + 1 =
// 10. An account closed on 5 May stops there and gives 5. Without an opening day or a day to count
// to, the answer is 0.
std::int32_t clsPrDlyRDLdgr::daysOpen(dao::Date upto) const
{
    const Printed& p = printed_;
    if (p.openDate.isZero() || upto.isZero()) return 0;
    const dao::Date last = !p.closeDate.isZero() && p.closeDate < upto ? p.closeDate : upto;
    return p.openDate.daysTo(last) + 1;
}

// Positive when deposits lag behind the dues, negative when they run ahead: dues of 700 against
// 600 deposited give 100, dues of 500 give -100.
dao::Variant clsPrDlyRDLdgr::shortfall(dao::Date upto) const
{
    return dao::Variant(DlyRDDuesOwed(gdbPos, printed_.idNo, upto) - printed_.deposited);
}

ui::RptFormDesc dlyRDLdgrForm()
{
    // Read once, so both ends of the range are worked out from the same day even around midnight.
    const dao::Date today = dao::Date::today();
    ui::RptFormDesc d = dlyRDReportForm("frmPrDlyRDLdgr", "Daily RD Ledger", kRptDlyRDLdgr, today, drdLgYearOn(today));
    d.keepOpen = true;
    return d;
}

void printDlyRDLdgr(ui::RptRequest& request)
{
    auto r = std::make_shared<clsPrDlyRDLdgr>();
    // The values go in before print, because the row conditions depend on them.
    r->takeFrame(request.values);
    request.print(r);
}

}  // namespace kd::schemes::dailyrd
