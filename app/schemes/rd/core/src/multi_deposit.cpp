// The due lists, the row dues and the posting of the multiple-deposit window.
#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/multi_deposit.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <rd/rules_rd.h>

#include <dao/format.h>

#include <QString>

#include <algorithm>
#include <map>

namespace kd::rd {

namespace {

using posting::curOf;
long mdLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<long>(v.toLong()); }
dao::Date mdDate(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly(); }
using posting::textOf;
bool mdIsDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return false;
    try {
        return !v.toDate().isZero();
    } catch (...) {
        return false;
    }
}
// An amount cell left empty when it is 0.
dao::Variant mdBlankZero(dao::Currency c) { return c == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(c); }
dao::Date mdFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

std::string mdLower(const std::string& s) { return QString::fromStdString(s).trimmed().toLower().toStdString(); }

// The individuals a family or subscriber choice leaves; nullopt: no person condition.
std::optional<std::vector<std::int32_t>> mdPeople(const RDMultiQuery& q)
{
    if (q.subscriber != -1) return std::vector<std::int32_t>{q.subscriber};
    if (q.family == -1) return std::nullopt;
    std::vector<std::int32_t> members;
    dao::Recordset r = kd::gdbAgent.openRecordset("SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_Sno = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {q.family});
    for (; !r.eof(); r.moveNext()) members.push_back(static_cast<std::int32_t>(mdLong(r.value("Indv_Sno"))));
    return members;
}

struct MdPerson {
    std::string name, nameWithPost, schedule;
};

}  // namespace

int RDMonthDiff(dao::Date from, dao::Date to) { return (to.year() - from.year()) * 12 + to.month() - from.month(); }

std::string RDMultiPageStatus(int page, int dueCount)
{
    const int first = page * kRDMultiPageSize + 1;
    const int last = std::min(dueCount, page * kRDMultiPageSize + kRDMultiPageSize);
    return std::to_string(first) + " - " + std::to_string(last) + "/ " + std::to_string(dueCount);
}

RDMultiPage RDMultiDues(const RDMultiQuery& q)
{
    RDMultiPage page;
    std::string sql =
        "SELECT RD_IdNo, Indv_Sno, Acnt_No, Card_No, Pass_Date, Deno_Amt, Deno_Cnt, Regular_Bal, FUP_Date, Mat_Date, "
        "Wdrl_Bal, WdInt_Bal FROM RD_Main WHERE Status = ? AND FUP_Date <= Mat_Date";
    std::vector<dao::Variant> params{dao::Variant(static_cast<std::int32_t>(data::rules::AcntStatus::Normal))};
    if (q.mode == RDMultiMode::Regular) {
        // A year still being typed ("2", "20") selects nothing.
        if (q.year < 100 || q.year > 9999 || q.month < 1 || q.month > 12) return page;
        const dao::Date first = dao::Date::fromYmd(q.year, q.month, 1);
        sql += " AND FUP_Date >= ? AND FUP_Date < ?";
        params.emplace_back(first);
        params.emplace_back(dao::dateAdd("m", 1, first));
    } else {
        if (q.upto.isZero()) return page;
        sql += " AND FUP_Date <= ? AND FUP_Date >= ?";
        params.emplace_back(q.upto.addDays(1).addDays(-1));
        params.emplace_back(dao::dateAdd("m", -6, q.upto));
    }
    if (q.agency.groupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(q.agency.agntSno));
    }
    const std::optional<std::vector<std::int32_t>> people = mdPeople(q);
    if (people) {
        if (people->empty()) return page;
        sql += " AND Indv_Sno IN (";
        for (std::size_t i = 0; i < people->size(); ++i) {
            sql += i ? ", ?" : "?";
            params.emplace_back((*people)[i]);
        }
        sql += ")";
    }

    std::map<long, MdPerson> persons;
    {
        dao::Recordset r = kd::gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name, Indv_NmPst, Indv_ScheduleNo FROM INDIVIDUAL",
                                                      dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext())
            persons[mdLong(r.value("Indv_Sno"))] = {textOf(r.value("Indv_Name")), textOf(r.value("Indv_NmPst")),
                                                    textOf(r.value("Indv_ScheduleNo"))};
    }

    std::vector<dao::RowValues> all;
    dao::Recordset rs = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !rs.eof(); rs.moveNext()) {
        const long indv = mdLong(rs.value("Indv_Sno"));
        const auto p = persons.find(indv);
        // Accounts of people no longer on file are listed under no name, never dropped.
        const MdPerson person = p == persons.end() ? MdPerson{} : p->second;
        if (q.scheduleNo && person.schedule != *q.scheduleNo) continue;
        dao::RowValues v;
        v["Indv_Name"] = q.mode == RDMultiMode::UptoDate ? person.nameWithPost : person.name;
        v["Acnt_No"] = textOf(rs.value("Acnt_No"));
        v["Card_No"] = textOf(rs.value("Card_No"));
        v["Pass_Date"] = rs.value("Pass_Date").isNull() ? dao::Variant(dao::Null) : dao::Variant(mdDate(rs.value("Pass_Date")));
        v["Deno_Cnt"] = static_cast<std::int32_t>(mdLong(rs.value("Deno_Cnt")));
        v["Regular_Bal"] = curOf(rs.value("Regular_Bal"));
        const dao::Currency deno = curOf(rs.value("Deno_Amt"));
        v["Deno_Amt"] = deno;
        const dao::Date fup = mdDate(rs.value("FUP_Date"));
        v["FUP_Date"] = fup;
        const double wdrl = (rs.value("Wdrl_Bal").isNull() ? 0.0 : rs.value("Wdrl_Bal").toDouble()) +
                            (rs.value("WdInt_Bal").isNull() ? 0.0 : rs.value("WdInt_Bal").toDouble());
        const dao::Currency wdrlBal = dao::Currency::fromDouble(wdrl).roundedBankers(2);
        v["Wdrl_Balance"] = mdBlankZero(wdrlBal);
        v["Wdrl_Repay"] = std::string(wdrlBal > dao::Currency() ? "Wdrl. Repay" : "   X   ");
        v["Recv"] = false;
        v["Due_Collection"] = dao::Variant(dao::Null);
        v["RD_IdNo"] = static_cast<std::int32_t>(mdLong(rs.value("RD_IdNo")));
        v["Mat_Date"] = mdDate(rs.value("Mat_Date"));
        if (q.mode == RDMultiMode::UptoDate) {
            const int m = RDMonthDiff(fup, q.upto) + 1;
            std::uint8_t late = 8;
            const dao::Currency pnlt =
                data::rules::GetRDPenalty(deno, fup, q.upto, late, q.agency.dueDateRule, q.agency.roundPenalty);
            v["Tran_Date"] = q.upto;
            v["Mnth"] = static_cast<std::int32_t>(m);
            v["Depo_Amt"] = deno * m;
            v["Panelty"] = mdBlankZero(pnlt);
            v["Rebate"] = dao::Variant(dao::Null);
            v["Total"] = deno * m + pnlt;
        }
        all.push_back(std::move(v));
    }
    rs.close();

    if (!q.order.empty()) {
        const auto key = [](const dao::RowValues& r, const std::string& c) -> const dao::Variant& {
            static const dao::Variant none;
            const auto it = r.find(c);
            return it == r.end() ? none : it->second;
        };
        const auto less = [&](const dao::Variant& a, const dao::Variant& b) {
            if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
            if (a.isNumeric() && b.isNumeric()) return a.toDouble() < b.toDouble();
            try {
                return a.toDate() < b.toDate();
            } catch (...) {
                return mdLower(a.toString()) < mdLower(b.toString());
            }
        };
        std::vector<std::string> cols = q.order;
        cols.push_back("Acnt_No");
        std::stable_sort(all.begin(), all.end(), [&](const dao::RowValues& a, const dao::RowValues& b) {
            for (const std::string& c : cols) {
                const dao::Variant &x = key(a, c), &y = key(b, c);
                if (less(x, y)) return !q.descending;
                if (less(y, x)) return q.descending;
            }
            return false;
        });
    }

    page.dueCount = static_cast<int>(all.size());
    const std::size_t from = static_cast<std::size_t>(q.page) * kRDMultiPageSize;
    for (std::size_t i = from; i < all.size() && i < from + kRDMultiPageSize; ++i) page.rows.push_back(std::move(all[i]));

    // The pending advance cheques each account has for the list's dues.
    for (dao::RowValues& v : page.rows) {
        std::string chq = "SELECT Chq_No, Cheque_Date, Bank_Name, Amnt FROM RDAdvChq WHERE RD_IdNo = ?"
                          " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)";
        std::vector<dao::Variant> cp{v["RD_IdNo"]};
        if (q.mode == RDMultiMode::Regular) {
            const dao::Date first = dao::Date::fromYmd(q.year, q.month, 1);
            chq += " AND Due_Date >= ? AND Due_Date < ? ORDER BY Due_Date, Chq_No";
            cp.emplace_back(first);
            cp.emplace_back(dao::dateAdd("m", 1, first));
        } else {
            chq += " AND Due_Date < ? ORDER BY Due_Date, Chq_No";
            cp.emplace_back(q.upto.addDays(1));
        }
        dao::Recordset c = kd::gdbPos.openRecordset(chq, dao::RecordsetType::Snapshot, dao::opt::None, cp);
        int count = 0;
        dao::Currency sum;
        v["Depo_By"] = static_cast<std::int32_t>(2);
        for (; !c.eof(); c.moveNext()) {
            if (count == 0) {
                v["Depo_By"] = static_cast<std::int32_t>(3);
                v["Chk_No"] = std::to_string(mdLong(c.value("Chq_No")));
                v["Chk_Date"] = mdDate(c.value("Cheque_Date"));
                v["Bank_Name"] = textOf(c.value("Bank_Name"));
            }
            ++count;
            sum += curOf(c.value("Amnt"));
        }
        if (count > 0) {
            v["AdvChqCount"] = static_cast<std::int32_t>(count);
            if (q.mode == RDMultiMode::UptoDate) v["TotalChqAmt"] = mdBlankZero(sum);
        }
    }
    return page;
}

std::optional<std::string> RDMultiCalcRow(dao::RowValues& row, const std::string& column, const RDAgencyRules& agency)
{
    const dao::Currency deno = curOf(row["Deno_Amt"]);
    const dao::Date fup = mdDate(row["FUP_Date"]);
    const auto total = [&] {
        row["Total"] = curOf(row["Depo_Amt"]) + curOf(row["Panelty"]) - curOf(row["Rebate"]);
    };
    const QString col = QString::fromStdString(column);
    if (col.compare("Tran_Date", Qt::CaseInsensitive) == 0) {
        if (!mdIsDate(row["Tran_Date"])) return "Invalid Deposit Date";
        const dao::Date dep = mdDate(row["Tran_Date"]);
        const int m = RDMonthDiff(fup, dep);
        if (m < 0) return "Invalid Deposit Date";
        if (m >= 6) return "Account Discontinued On Date..";
        std::uint8_t late = 8;
        const dao::Currency pnlt = data::rules::GetRDPenalty(deno, fup, dep, late, agency.dueDateRule, agency.roundPenalty);
        row["Mnth"] = static_cast<std::int32_t>(m + 1);
        row["Rebate"] = dao::Variant(dao::Null);
        row["Panelty"] = mdBlankZero(pnlt);
        row["Depo_Amt"] = deno * (m + 1);
        total();
        return std::nullopt;
    }
    if (col.compare("Mnth", Qt::CaseInsensitive) == 0) {
        const long months = mdLong(row["Mnth"]);
        if (months < 1) return "Invalid Months of Deposit";
        const int n = RDMonthDiff(fup, mdDate(row["Mat_Date"]));
        if (months > n) return "Invalid no of months!! Can't exceed " + std::to_string(n);
        const dao::Date dep = mdDate(row["Tran_Date"]);
        row["Depo_Amt"] = deno * months;
        std::uint8_t late = static_cast<std::uint8_t>(std::min<long>(months, 255));
        const dao::Currency pnlt = data::rules::GetRDPenalty(deno, fup, dep, late, agency.dueDateRule, agency.roundPenalty);
        row["Panelty"] = mdBlankZero(pnlt);
        // The rebate is worked out per instalment for the months paid ahead.
        const dao::Currency rebate =
            data::rules::GetRDRebateRate(dep, deno, static_cast<std::int16_t>(months - std::min<long>(late, months)));
        row["Rebate"] = mdBlankZero(rebate);
        total();
        return std::nullopt;
    }
    if (col.compare("Panelty", Qt::CaseInsensitive) == 0 || col.compare("Rebate", Qt::CaseInsensitive) == 0) {
        const dao::Variant& v = row[column];
        if (!(v.isNull() || v.isEmpty()) && curOf(v) < dao::Currency())
            return col.compare("Panelty", Qt::CaseInsensitive) == 0 ? "Invalid Penalty" : "Invalid Rebate";
        total();
        return std::nullopt;
    }
    if (col.compare("Due_Collection", Qt::CaseInsensitive) == 0) {
        if (curOf(row["Total"]) >= curOf(row["Due_Collection"])) return std::nullopt;
        row["Due_Collection"] = curOf(row["Total"]);
        return "Invalid Collection Due";
    }
    return std::nullopt;
}

std::optional<std::string> RDMultiChequeFault(const dao::RowValues& row)
{
    const auto get = [&](const char* name) {
        const auto it = row.find(name);
        return it == row.end() ? dao::Variant() : it->second;
    };
    const long mode = mdLong(get("Depo_By"));
    if (mode == 2 || mode == 6) return std::nullopt;  // cash, agent
    if (QString::fromStdString(textOf(get("Chk_No"))).trimmed().isEmpty()) return "Invalid cheque No";
    if (!mdIsDate(get("Chk_Date"))) return "Invalid cheque date";
    if (QString::fromStdString(textOf(get("Bank_Name"))).trimmed().isEmpty()) return "Invalid Bank Name";
    return std::nullopt;
}

dao::Currency RDPostedChequeAmount(const std::string& chequeNo, dao::Date chequeDate)
{
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT SUM(Tran_Amt) AS Paid FROM RD_Tran WHERE LOWER(Chk_No) = LOWER(?) AND Chk_Date >= ? AND Chk_Date < ?"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        dao::RecordsetType::Snapshot, dao::opt::None, {chequeNo, chequeDate, chequeDate.addDays(1)});
    return r.eof() ? dao::Currency() : curOf(r.value("Paid"));
}

namespace {
// The account's cheques neither deposited nor returned that fall due before
// `before` (and from `from`, unless it is the zero date), by due date.
std::vector<RDPendingCheque> mdPendingCheques(std::int32_t rdId, dao::Date from, dao::Date before)
{
    std::vector<dao::Variant> params{rdId, before};
    if (!from.isZero()) params.emplace_back(from);
    dao::Recordset c = kd::gdbPos.openRecordset(
        "SELECT Chq_No, Cheque_Date, Due_Date, Bank_Name, Amnt FROM RDAdvChq WHERE RD_IdNo = ?"
        " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0) AND Due_Date < ?" +
            std::string(from.isZero() ? "" : " AND Due_Date >= ?") + " ORDER BY Due_Date, Chq_No",
        dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::vector<RDPendingCheque> out;
    for (; !c.eof(); c.moveNext())
        out.push_back({c.value("Chq_No").isNull() ? 0 : c.value("Chq_No").toLongLong(), mdDate(c.value("Cheque_Date")),
                       mdDate(c.value("Due_Date")), textOf(c.value("Bank_Name")), curOf(c.value("Amnt"))});
    return out;
}
}  // namespace

std::vector<RDPendingCheque> RDMonthCheques(std::int32_t rdId, int year, int month)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12) return {};
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    return mdPendingCheques(rdId, first, dao::dateAdd("m", 1, first));
}

std::vector<RDPendingCheque> RDPendingChequesUpto(std::int32_t rdId, dao::Date upto)
{
    return mdPendingCheques(rdId, dao::Date(), upto.addDays(1));
}

std::int32_t RDMultiPostRow(clsRDDeposit& depo, const RDMultiPosting& p)
{
    dao::RowValues row = p.row;
    const long mode = mdLong(row["Depo_By"]);
    RDDepositArgs a;
    a.depoDate = p.depoDate;
    a.depoBy = static_cast<std::uint8_t>(mode);
    a.defaultOption = 0;
    a.dueCollection = curOf(row["Due_Collection"]);
    a.bank = textOf(row["Bank_Name"]);
    a.chequeNo = textOf(row["Chk_No"]);
    if (mode > 2 && mdIsDate(row["Chk_Date"])) {
        a.chequeDate = mdDate(row["Chk_Date"]);
        a.postDated = a.chequeDate > dao::Date::today();
    }
    const dao::Currency chqTotal = curOf(row["TotalChqAmt"]);
    if (chqTotal > dao::Currency()) a.totalChequeAmount = chqTotal;
    int months = 1;
    if (p.mode == RDMultiMode::UptoDate) {
        a.dueDate = mdDate(row["FUP_Date"]);
        a.amount = curOf(row["Depo_Amt"]);
        a.penalty = curOf(row["Panelty"]);
        a.rebate = curOf(row["Rebate"]);
        months = static_cast<int>(mdLong(row["Mnth"]));
    }
    a.months = static_cast<std::uint8_t>(std::clamp(months, 1, 255));

    std::int32_t tranId = 0;
    // The deposit and the cheques it paid are rows of the scheme file alone.
    dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos, depo.database()}, [&] {
        if (p.mode == RDMultiMode::Regular) {
            // The account as stored now, read under the transaction's lock:
            // another window may have posted since the list was read. An
            // account gone leaves both empty, and the deposit is refused.
            dao::Database db = depo.database();
            RDAccount acc;
            if (RDAccount::find(db, depo.rdId(), acc)) {
                a.dueDate = acc.fupDate.dateOnly();
                a.amount = acc.deno;
                depo.RDDeposit(a, acc);  // read just now under this lock: not read again
            } else {
                depo.RDDeposit(a);
            }
        } else {
            depo.RDDeposit(a);
        }
        tranId = depo.tranId();
        if (mode != 3) return;  // only a cheque pays advance cheques
        // The advance cheques of the months this deposit paid.
        const dao::Date from = mdFirstOfMonth(a.dueDate);
        const dao::Date to = dao::dateAdd("m", months, from);
        if (p.mode == RDMultiMode::UptoDate) {
            kd::gdbPos.execute(
                "UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)"
                " AND Due_Date >= ? AND Due_Date < ?",
                dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), from, to});
        } else {
            // One cheque of the month: the one the user named, else the month's first.
            if (p.advanceCheque == 0) return;
            dao::Variant chqNo(static_cast<long long>(p.advanceCheque));
            if (p.advanceCheque < 0) {
                const std::vector<RDPendingCheque> month = RDMonthCheques(depo.rdId(), from.year(), from.month());
                if (month.empty()) return;
                chqNo = dao::Variant(static_cast<long long>(month.front().chqNo));
            }
            kd::gdbPos.execute("UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                               " AND Chq_No = ? AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)",
                               dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), chqNo});
        }
    });
    return tranId;
}

}  // namespace kd::rd
