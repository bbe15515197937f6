#include <schemes/sb_interest.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sb {

namespace {

namespace rules = kd::data::rules;

// The SB rate (percent, to four decimals as entered) in force on `day`;
// nullopt before the first row.
std::optional<std::int64_t> sbRateUnitsOn(dao::Date day, dao::Database& rates)
{
    const auto row = rules::RateRowInForce("SB_IntRates", "Date_efrom", day, {}, {}, rates);
    if (!row) return std::nullopt;
    const auto it = row->find("Int_Rate");
    if (it == row->end() || it->second.isNull()) return std::nullopt;
    return rules::rateUnits(it->second.toDouble());
}

// amount x (rate x months), held to four decimals, / 1200 to whole rupees.
dao::Currency sbStepInterest(dao::Currency amount, std::int64_t rateUnits, int months)
{
    if (months <= 0 || rateUnits == 0) return {};
    const __int128 product = rules::divideHalfEven(static_cast<__int128>(amount.units()) * rateUnits * months, 10000);
    return dao::Currency::fromWhole(rules::divideHalfEven(product, 1200LL * dao::Currency::Scale));
}

dao::Date firstOfMonth(int year, int month) { return dao::Date::serial(year, month, 1); }

struct SbMove {
    dao::Date date;
    std::uint8_t type = 0;
    dao::Currency amount;
};

std::vector<SbMove> sbMovesIn(dao::Database& db, std::int32_t sbId, dao::Date first, dao::Date last)
{
    std::vector<SbMove> out;
    dao::Recordset rs = db.openRecordset(
        "SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type IN (1, 5)"
        " AND Tran_Date >= ? AND Tran_Date < ? ORDER BY Tran_Date, Tran_IdNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {sbId, first.dateOnly(), last.dateOnly().addDays(1)});
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amt = rs.value("Tran_Amt");
        out.push_back({rs.value("Tran_Date").toDate().dateOnly(), static_cast<std::uint8_t>(rs.value("Tran_Type").toInt()),
                       amt.isNull() ? dao::Currency() : amt.toCurrency()});
    }
    rs.close();
    return out;
}

struct SbQuarterSums {
    dao::Currency deposits;
    dao::Currency withdrawals;
};

SbQuarterSums sbSums(const std::vector<SbMove>& moves)
{
    SbQuarterSums s;
    for (const auto& m : moves) (m.type == SBTranType::Deposit ? s.deposits : s.withdrawals) += m.amount;
    return s;
}

dao::Variant sbScalar(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const dao::Variant v = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("V");
    rs.close();
    return v;
}

}  // namespace

dao::Date PrevQtrStart(dao::Date date)
{
    const int y = date.year();
    const int m = date.month();
    if (m < 4) return dao::Date::fromYmd(y - 1, 10, 1);
    if (m < 7) return dao::Date::fromYmd(y, 1, 1);
    if (m < 10) return dao::Date::fromYmd(y, 4, 1);
    return dao::Date::fromYmd(y, 7, 1);
}

dao::Date NextQtrStart(dao::Date date)
{
    const int y = date.year();
    const int m = date.month();
    if (m < 4) return dao::Date::fromYmd(y, 4, 1);
    if (m < 7) return dao::Date::fromYmd(y, 7, 1);
    if (m < 10) return dao::Date::fromYmd(y, 10, 1);
    return dao::Date::fromYmd(y + 1, 1, 1);
}

dao::Currency GetSBIntForMonths(dao::Date from, dao::Date to, dao::Currency amount, dao::Database& rates)
{
    from = from.dateOnly();
    to = to.dateOnly();
    // A row dated `to` itself starts the next period.
    const auto rate = sbRateUnitsOn(to.addDays(-1), rates);
    if (!rate) return {};
    int months = (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
    if (months > 0 && rules::AddMonths(from, months) > to) --months;
    return sbStepInterest(amount, *rate, months);
}

dao::Currency GetSBQtrInt(std::int32_t sbId, dao::Date from, dao::Date upto, dao::Currency opening, dao::Database& db,
                          dao::Database& rates)
{
    from = from.dateOnly();
    upto = upto.dateOnly();
    if (upto < from) return {};
    const std::vector<SbMove> moves = sbMovesIn(db, sbId, from, upto);

    struct Earning {
        dao::Currency minimum;
        std::int64_t rate = 0;
    };
    std::vector<std::optional<Earning>> months;  // one per calendar month of the period
    dao::Currency running = opening;
    std::size_t next = 0;
    for (dao::Date first = firstOfMonth(from.year(), from.month()); first <= upto;
         first = rules::AddMonths(first, 1)) {
        const dao::Date tenth = first.addDays(9);
        const dao::Date last = rules::AddMonths(first, 1).addDays(-1);
        for (; next < moves.size() && moves[next].date <= tenth; ++next)
            running += moves[next].type == SBTranType::Deposit ? moves[next].amount : -moves[next].amount;
        dao::Currency minimum = running;
        for (; next < moves.size() && moves[next].date <= last; ++next) {
            running += moves[next].type == SBTranType::Deposit ? moves[next].amount : -moves[next].amount;
            minimum = std::min(minimum, running);
        }
        const auto rate = sbRateUnitsOn(std::min(last, upto), rates);
        // The period's first month earns only when its balance on the 10th is known.
        if (tenth < from || !rate || minimum <= dao::Currency()) {
            months.push_back(std::nullopt);
            continue;
        }
        months.push_back(Earning{minimum, *rate});
    }

    dao::Currency interest;
    for (std::size_t i = 0; i < months.size();) {
        if (!months[i]) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < months.size() && months[j] && months[j]->minimum == months[i]->minimum &&
               months[j]->rate == months[i]->rate)
            ++j;
        interest += sbStepInterest(months[i]->minimum, months[i]->rate, static_cast<int>(j - i));
        i = j;
    }
    return interest;
}

void CalcSBQtrInt(std::int32_t sbId, dao::Date from, dao::Database& db, dao::Database& rates)
{
    from = from.dateOnly();
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = db.openRecordset("SELECT * FROM SB_Main WHERE SB_IdNo = ?", dao::RecordsetType::Dynaset,
                                               dao::opt::None, {sbId});
        if (acct.bof() && acct.eof()) {
            acct.close();
            throw dao::Error(dao::err::NoCurrentRecord, "CalcSBQtrInt", "Invalid Account");
        }
        const dao::Variant startV = acct.value("Start_Date");
        const dao::Variant editDateV = acct.value("BalEdit_Date");
        const dao::Variant editAmtV = acct.value("BalEdit_Amt");
        const dao::Date editDate = editDateV.isNull() ? dao::Date() : editDateV.toDate().dateOnly();
        const dao::Currency editAmt = editAmtV.isNull() ? dao::Currency() : editAmtV.toCurrency();

        dao::Date end = rules::QuarterEnd(from);
        dao::Date start = rules::QuarterStart(startV.isNull() ? dao::Date() : startV.toDate());
        dao::Currency balance;
        const long stored =
            sbScalar(db, "SELECT Count(*) AS V FROM SB_Quarter WHERE SB_IdNo = ?", {sbId}).toLong();
        if (stored > 0) {
            const dao::Date maxStart =
                sbScalar(db, "SELECT Max(Start_Date) AS V FROM SB_Quarter WHERE SB_IdNo = ?", {sbId}).toDate();
            const dao::Date maxEnd =
                sbScalar(db, "SELECT Max(End_Date) AS V FROM SB_Quarter WHERE SB_IdNo = ?", {sbId}).toDate();
            const dao::Date minStart =
                sbScalar(db, "SELECT Min(Start_Date) AS V FROM SB_Quarter WHERE SB_IdNo = ?", {sbId}).toDate();
            start = std::min(maxStart.dateOnly(), rules::QuarterStart(from));
            end = std::max(end, maxEnd.dateOnly());
            // Back to the financial year's first stored quarter: the 31 March
            // credit is the whole year's interest.
            const dao::Date yearStart = dao::Date::fromYmd(start.month() >= 4 ? start.year() : start.year() - 1, 4, 1);
            start = std::max(yearStart, minStart.dateOnly());
            const dao::Variant open =
                sbScalar(db, "SELECT Open_Bal AS V FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                         {sbId, start});
            balance = open.isNull() ? dao::Currency() : open.toCurrency();
        }

        dao::Currency accrued;  // earned since the last 31 March, not yet credited
        dao::Date lastBuilt;
        while (start < end) {
            const dao::Date qStart = rules::QuarterStart(start);
            const dao::Date last = rules::QuarterEnd(start);
            if (!editDate.isZero() && editDate >= start && editDate <= last) {
                start = editDate.addDays(1);
                balance = editAmt;
                if (start > last) {
                    // Edited on the quarter's last day: the pass moves on.
                    continue;
                }
            }
            const SbQuarterSums sums = sbSums(sbMovesIn(db, sbId, start, last));
            accrued += GetSBQtrInt(sbId, start, last, balance, db, rates);
            const bool creditDay = last.month() == 3;
            const dao::Currency credit = creditDay ? accrued : dao::Currency();
            if (creditDay) accrued = {};
            const dao::Currency closing = balance + sums.deposits - sums.withdrawals + credit;

            dao::Recordset q = db.openRecordset("SELECT * FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                                                dao::RecordsetType::Dynaset, dao::opt::None, {sbId, qStart});
            if (q.bof() && q.eof()) {
                q.addNew();
                q.setValue("SB_IdNo", sbId);
                q.setValue("Start_Date", qStart);
                q.setValue("End_Date", last);
            } else {
                const dao::Variant oldCredit = q.value("IntCr_TranId");
                if (!oldCredit.isNull() && oldCredit.toLong() != 0)
                    db.execute("DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_IdNo = ? AND Tran_Type = ?",
                               dao::opt::FailOnError, {sbId, oldCredit.toLong(), SBTranType::InterestCredit});
                q.edit();
            }
            std::int32_t creditId = 0;
            if (credit > dao::Currency()) {
                creditId = rules::NextSBTranId(db);
                db.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Chk_No, Chk_Date,"
                           " Chk_Bank) VALUES (?, ?, ?, ?, ?, '', ?, '')",
                           dao::opt::FailOnError,
                           {sbId, creditId, SBTranType::InterestCredit, last, credit, dao::Date()});
            }
            q.setValue("IntCr_TranId", creditId);
            q.setValue("Open_Bal", balance);
            q.setValue("Depo_Amt", sums.deposits);
            q.setValue("Wdrl_Amt", sums.withdrawals);
            q.setValue("IntCr_Amt", credit);
            q.setValue("Clos_Bal", closing);
            q.update();
            q.close();
            lastBuilt = qStart;
            start = NextQtrStart(start);
            balance = closing;
        }

        if (!lastBuilt.isZero()) {
            dao::Recordset q = db.openRecordset("SELECT * FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId, lastBuilt});
            if (!(q.bof() && q.eof())) {
                const dao::Currency bal = q.value("Clos_Bal").toCurrency() - q.value("IntCr_Amt").toCurrency();
                acct.edit();
                acct.setValue("Acnt_Bal", bal);
                acct.update();
            }
            q.close();
        }
        acct.close();
    });
}

}  // namespace kd::schemes::sb
