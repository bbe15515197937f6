#include <rd/deposit.h>
#include <rd/ledger.h>
#include <rd/ledger_card.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>

#include <dao/format.h>
#include <dao/text.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace kd::rd {

namespace {

dao::Date lcFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

std::string lcAmountText(dao::Currency c) { return dao::format(dao::Variant(c), "0.00"); }

// What a row that is not a paid deposit puts in the month's remark.
std::string lcRemarkOf(const RDCardTran& t)
{
    if (t.dishonoured) return "Dishonoured " + lcAmountText(t.amount);
    switch (t.tranType) {
    case RDTran::Withdrawal: return "Wdrl " + lcAmountText(t.amount);
    case RDTran::Repayment: return "Repaid " + lcAmountText(t.amount);
    case RDTran::WdrlInterest: return "Int " + lcAmountText(t.amount);
    default: return {};
    }
}

// An empty text stays Null, as the card's empty places.
void lcSetText(dao::Recordset& r, const char* field, const std::string& text)
{
    if (!text.empty()) r.setValue(field, text);
}

}  // namespace

int RDCardTableOf(int year) { return year < 1 ? 1 : (year - 1) % 3 + 1; }

std::string RDCardMonthsText(const std::string& forMnth)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string s = dao::trim(forMnth);
    auto one = [](const std::string& six) -> std::string {
        if (six.size() < 6) return six;
        const int month = std::atoi(six.substr(0, 2).c_str());
        if (month < 1 || month > 12) return six;
        return names[month - 1] + six.substr(4, 2);
    };
    if (s.empty()) return {};
    const auto dash = s.find('-');
    if (dash == std::string::npos) return one(s.substr(0, 6));
    return one(s.substr(0, dash)) + " " + one(s.substr(dash + 1));
}

std::vector<RDCardMonth> RDLedgerCardMonths(dao::Date open, const std::vector<RDCardTran>& trans)
{
    std::vector<RDCardMonth> out;
    dao::Date start = open.isZero() ? dao::Date() : lcFirstOfMonth(open);
    if (start.isZero()) {
        if (trans.empty()) return out;
        start = lcFirstOfMonth(trans.front().date);
    }
    // Each transaction's month from the start; one dated earlier counts in
    // the first month, so the walk below is by index and cannot run away.
    std::vector<int> at;
    at.reserve(trans.size());
    int last = 0;
    for (const RDCardTran& t : trans) {
        const int i = std::max(0, posting::monthsBetween(start, t.date));
        at.push_back(i);
        last = std::max(last, i);
    }
    const int months = (last / 12 + 1) * 12;
    out.resize(static_cast<std::size_t>(months));
    RDLedger ledger;
    std::size_t next = 0;
    // Rows are walked in the order given; the index only says which month.
    std::vector<std::size_t> order(trans.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    for (int i = 0; i < months; ++i) {
        RDCardMonth& m = out[static_cast<std::size_t>(i)];
        m.year = i / 12 + 1;
        m.month = dao::dateAdd("m", i, start);
        m.inSpan = i <= last;
        for (; next < order.size() && at[order[next]] == i; ++next) {
            const RDCardTran& t = trans[order[next]];
            const RDLedgerRow row{t.tranType, t.amount, t.dishonoured};
            ledger.post(row);
            if (t.tranType == RDTran::Deposit && !t.dishonoured) {
                m.paid = true;
                m.depoDate = t.date.dateOnly();
                m.amount += t.amount;
                m.penReb += t.penalty - t.rebate;
                m.cq = t.depoBy == 2 ? "C" : "Q";
                m.depoFor = RDCardMonthsText(t.forMnth);
            } else if (const std::string r = lcRemarkOf(t); !r.empty()) {
                m.remark += (m.remark.empty() ? "" : ", ") + r;
            }
        }
        m.balance = ledger.balance();
        m.owed = ledger.owed();
    }
    return out;
}

std::vector<RDCardTran> RDLedgerCardTrans(dao::Database& db, std::int32_t rdId)
{
    std::vector<RDCardTran> out;
    dao::Recordset r = db.openRecordset("SELECT * FROM RD_Tran WHERE RD_Idno = ? ORDER BY Tran_Date, Tran_Idno",
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {rdId});
    for (; !r.eof(); r.moveNext()) {
        RDTransaction t;
        RDTransaction::rowMap().read(r, t);
        out.push_back({t.tranDate, static_cast<std::uint8_t>(t.tranType), t.tranAmt, t.pnltAmt, t.rebateAmt,
                       static_cast<std::uint8_t>(t.depoBy), t.forMnth.value_or(std::string()), t.isDisHonoured});
    }
    r.close();
    return out;
}

std::vector<RDCardHead> RDLedgerCardHeads(dao::Database& db, const std::vector<std::int32_t>& rdIds)
{
    using namespace posting;
    std::vector<std::int32_t> ids = rdIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<RDCardHead> out;
    for (std::int32_t id : ids) {
        // The holder may be missing from INDIVIDUAL: the card still prints.
        dao::Recordset a = db.openRecordset(
            "SELECT RD_Main.*, INDIVIDUAL.Indv_Name AS HName, INDIVIDUAL.Indv_Add1 AS HAdd1, "
            "INDIVIDUAL.Indv_Add2 AS HAdd2, INDIVIDUAL.Indv_Add3 AS HAdd3, INDIVIDUAL.Indv_Add4 AS HAdd4, "
            "INDIVIDUAL.Indv_Dob AS HDob FROM RD_Main LEFT JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno "
            "WHERE RD_Main.RD_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        if (a.eof()) {
            a.close();
            continue;
        }
        RDCardHead h;
        h.rdId = id;
        h.agntSno = static_cast<std::int32_t>(longOf(a.value("Agnt_Sno")));
        h.name = textOf(a.value("HName"));
        h.acntNo = textOf(a.value("Acnt_No"));
        for (int i = 0; i < 4; ++i) h.address[i] = textOf(a.value("HAdd" + std::to_string(i + 1)));
        h.dob = dateOf(a.value("HDob"));
        h.type = data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(longOf(a.value("Acnt_Type"))));
        h.deno = curOf(a.value("Deno_Amt"));
        h.openDate = dateOf(a.value("Open_Date"));
        h.matDate = dateOf(a.value("Mat_Date"));
        h.acMatDate = dateOf(a.value("AcMat_Date"));
        h.acMatAmt = curOf(a.value("AcMat_Amt"));
        h.status = data::rules::GetStatusName(static_cast<std::int16_t>(longOf(a.value("Status"))));
        const std::int32_t branch = static_cast<std::int32_t>(longOf(a.value("Brnc_Sno")));
        a.close();

        dao::Recordset b = gdbCommon.openRecordset("SELECT Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {branch});
        if (!b.eof()) h.branch = textOf(b.value("Brnc_NameD"));
        b.close();

        dao::Recordset n = db.openRecordset(
            "SELECT Nomi_Name, Nomi_Add1, Nomi_Add2, Nomi_Add3, Nomi_Add4 FROM Nominee "
            "WHERE Scheme = 5 AND Schm_Idno = ? ORDER BY Nomi_Sno",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        for (; !n.eof(); n.moveNext()) {
            const std::string name = dao::trim(textOf(n.value("Nomi_Name")));
            if (name.empty()) continue;
            h.nominee = name;
            for (int i = 0; i < 4; ++i) h.nomineeAddress[i] = textOf(n.value("Nomi_Add" + std::to_string(i + 1)));
            break;
        }
        n.close();
        out.push_back(std::move(h));
    }
    return out;
}

data::TableDesc RDLedgerCardHeadTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TmpRDIndv";
    t.fields = {Fld("RD_IdNo", DataType::Long),  Fld("Agnt_Sno", DataType::Long),
                Text("Indv_Name", 50),           Text("Indv_Acno", 50),
                Text("Indv_Add1", 50),           Text("Indv_Add2", 50),  Text("Indv_Add3", 50),
                Text("Indv_Add4", 50),           Text("Nomi_Name", 50),  Text("Nomi_Add1", 50),
                Text("Nomi_Add2", 50),           Text("Nomi_Add3", 50),  Text("Nomi_Add4", 50),
                Fld("Indv_DOB", DataType::Date), Text("Type", 20),       Fld("Deno_Amt", DataType::Currency),
                Fld("Open_Date", DataType::Date), Fld("Mat_Date", DataType::Date),
                Fld("AcMat_Date", DataType::Date), Fld("AcMat_Amt", DataType::Currency),
                Text("BrncName", 50),            Text("Status", 50)};
    t.indexes = {data::Idx("oCard_RD_IdNo", "RD_IdNo", false, false)};
    return t;
}

data::TableDesc RDLedgerCardMonthTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TmpRdLedgerCard";
    t.fields = {Fld("RD_IdNo", DataType::Long),       Fld("Card_Year", DataType::Integer),
                Fld("Start_Date", DataType::Date),    Fld("Depo_Month", DataType::Date),
                Fld("Depo_date", DataType::Date),     Fld("Amount", DataType::Currency),
                Fld("Balance", DataType::Currency),   Fld("Pen_reb", DataType::Currency),
                Text("CQ", 1),                        Text("Depo_For", 22),
                Fld("Wdrl_Owed", DataType::Currency), Text("Remark", 120)};
    t.indexes = {data::Idx("oCard_RD_IdNo", "RD_IdNo", false, false)};
    return t;
}

int RDLedgerCardFill(dao::Database& db, const std::vector<std::int32_t>& rdIds, const std::string& headTable,
                     const std::array<std::string, 3>& monthTables)
{
    int cards = 0;
    dao::inTransaction(db.workspace(), [&] {
        cards = 0;
        dao::Recordset heads = db.openRecordset(headTable, dao::RecordsetType::Table);
        std::array<dao::Recordset, 3> months;
        for (int i = 0; i < 3; ++i)
            months[static_cast<std::size_t>(i)] = db.openRecordset(monthTables[static_cast<std::size_t>(i)],
                                                                    dao::RecordsetType::Table);
        for (const RDCardHead& h : RDLedgerCardHeads(db, rdIds)) {
            heads.addNew();
            heads.setValue("RD_IdNo", h.rdId);
            heads.setValue("Agnt_Sno", h.agntSno);
            lcSetText(heads, "Indv_Name", h.name);
            lcSetText(heads, "Indv_Acno", h.acntNo);
            for (int i = 0; i < 4; ++i) {
                const std::string n = std::to_string(i + 1);
                lcSetText(heads, ("Indv_Add" + n).c_str(), h.address[static_cast<std::size_t>(i)]);
                lcSetText(heads, ("Nomi_Add" + n).c_str(), h.nomineeAddress[static_cast<std::size_t>(i)]);
            }
            lcSetText(heads, "Nomi_Name", h.nominee);
            if (!h.dob.isZero()) heads.setValue("Indv_DOB", h.dob);
            lcSetText(heads, "Type", h.type);
            heads.setValue("Deno_Amt", h.deno);
            if (!h.openDate.isZero()) heads.setValue("Open_Date", h.openDate);
            if (!h.matDate.isZero()) heads.setValue("Mat_Date", h.matDate);
            if (!h.acMatDate.isZero()) heads.setValue("AcMat_Date", h.acMatDate);
            heads.setValue("AcMat_Amt", h.acMatAmt);
            lcSetText(heads, "BrncName", h.branch);
            lcSetText(heads, "Status", h.status);
            heads.update();
            ++cards;

            for (const RDCardMonth& m : RDLedgerCardMonths(h.openDate, RDLedgerCardTrans(db, h.rdId))) {
                dao::Recordset& out = months[static_cast<std::size_t>(RDCardTableOf(m.year) - 1)];
                out.addNew();
                out.setValue("RD_IdNo", h.rdId);
                out.setValue("Card_Year", m.year);
                out.setValue("Depo_Month", m.month);
                if (m.inSpan) {
                    if (!h.openDate.isZero()) out.setValue("Start_Date", h.openDate);
                    out.setValue("Balance", m.balance);
                    if (m.owed != dao::Currency()) out.setValue("Wdrl_Owed", m.owed);
                    if (!m.remark.empty()) lcSetText(out, "Remark", m.remark);
                }
                if (m.paid) {
                    out.setValue("Depo_date", m.depoDate);
                    out.setValue("Amount", m.amount);
                    out.setValue("Pen_reb", m.penReb);
                    lcSetText(out, "CQ", m.cq);
                    lcSetText(out, "Depo_For", m.depoFor);
                }
                out.update();
            }
        }
        for (dao::Recordset& r : months) r.close();
        heads.close();
    });
    return cards;
}

}  // namespace kd::rd
