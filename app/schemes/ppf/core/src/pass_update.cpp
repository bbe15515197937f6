#include <ppf/pass_update.h>

#include <ppf/ledger_rules.h>

#include <kd/data/account_links.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <QString>

namespace kd::schemes::ppf {

namespace {

namespace rules = data::rules;

// What the passing reads of the account row.
struct PassAccountRow {
    std::int16_t status = 0;
    dao::Date openDate;
};

dao::Date passDateOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly(); }

bool passAccountRow(dao::Database& db, std::int32_t ppfId, PassAccountRow& out)
{
    dao::Recordset rs = db.openRecordset("SELECT Acnt_Status, Open_Date FROM PPF_Main WHERE PPF_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {ppfId});
    const bool found = !rs.eof();
    if (found) {
        const dao::Variant st = rs.value("Acnt_Status");
        out.status = static_cast<std::int16_t>(st.isNull() || st.isEmpty() ? 0 : st.toLong());
        out.openDate = passDateOf(rs.value("Open_Date"));
    }
    rs.close();
    return found;
}

PassAccountRow passAccountOnFile(dao::Database& db, std::int32_t ppfId)
{
    PassAccountRow a;
    if (!passAccountRow(db, ppfId, a)) throw PPFPassRefused("Accoount Information Not Available");
    return a;
}

std::string passCapitals(const std::string& s)
{
    return QString::fromStdString(s).trimmed().toUpper().toStdString();
}

long passCount(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

// The first deposit on `on` (nothing without one); its amount.
dao::Currency passRedateFirstDeposit(dao::Database& db, std::int32_t ppfId, dao::Date on)
{
    const std::int32_t first = PPFFirstDepositId(db, ppfId);
    if (first == 0) return {};
    db.execute("UPDATE PPF_Tran SET Tran_Date = ? WHERE Tran_Idno = ?", dao::opt::FailOnError, {on, first});
    dao::Recordset rs = db.openRecordset("SELECT Tran_Amt FROM PPF_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
                                         dao::opt::None, {first});
    const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("Tran_Amt");
    rs.close();
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

// The first year's row: the pass date's year holding the first deposit alone.
void passWriteFirstYear(dao::Database& db, std::int32_t ppfId, dao::Date pass, dao::Currency deposit)
{
    const dao::Date begin = FinYearStart(pass);
    dao::Recordset row = db.openRecordset("SELECT * FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ?",
                                          dao::RecordsetType::Dynaset, dao::opt::None, {ppfId, begin});
    if (row.eof()) {
        row.addNew();
        row.setValue("PPF_Idno", ppfId);
    } else {
        row.edit();
    }
    // Is_ForzenCB and Forzen_LoanBal stay: a new row's defaults, an edited row's own.
    row.setValue("FinYearB", begin);
    row.setValue("FinYearE", FinYearEnd(pass));
    row.setValue("Depo_Cnt", 1);
    row.setValue("Open_Bal", dao::Currency());
    row.setValue("Depo_Amt", deposit);
    row.setValue("Depo_Int", dao::Currency());
    row.setValue("Int_Ded", dao::Currency());
    row.setValue("Wdrl_Date", dao::Variant(dao::Null));
    row.setValue("Wdrl_Amt", dao::Currency());
    row.setValue("Pnlt_Amt", 0);
    row.setValue("Tran_Idno", 0);
    row.setValue("Close_Bal", dao::Currency());
    row.setValue("Misc_TDr", dao::Currency());
    row.setValue("Misc_TCr", dao::Currency());
    row.setValue("Loan_Avail", dao::Currency());
    row.setValue("Loan_Repay", dao::Currency());
    row.update();
    row.close();
}

}  // namespace

int PPFYearsReplacedByPass(dao::Database& db, std::int32_t ppfId, dao::Date passDate)
{
    return static_cast<int>(passCount(db, "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB <> ?",
                                      {ppfId, FinYearStart(passDate.dateOnly())}));
}

std::int32_t PPFFirstDepositId(dao::Database& db, std::int32_t ppfId)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Tran_Idno FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type = ? AND (IsDisHonoured = 0 OR IsDisHonoured IS NULL) "
        "ORDER BY Tran_Date, Tran_Idno",
        dao::RecordsetType::Snapshot, dao::opt::None, {ppfId, int(rules::PPFTranType::Deposit)});
    const std::int32_t id = rs.eof() ? 0 : static_cast<std::int32_t>(rs.value("Tran_Idno").toLong());
    rs.close();
    return id;
}

clsPPFPassUpdt::clsPPFPassUpdt(dao::Database db) : db_(std::move(db)) {}

void clsPPFPassUpdt::init(std::int32_t ppfId) { ppfId_ = ppfId; }

void clsPPFPassUpdt::PPFPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& ledgFoNo,
                                 std::int32_t ppfId, bool replaceYears)
{
    if (ppfId_ == 0) init(ppfId);
    const std::int32_t id = ppfId_;
    const dao::Date pass = passDate.dateOnly();
    dao::inTransaction(db_.workspace(), [&] {
        const PassAccountRow acc = passAccountOnFile(db_, id);
        if (acc.status != rules::AcntStatus::NotPassed && acc.status != rules::AcntStatus::Normal)
            throw PPFPassRefused("A/c is " + rules::GetStatusName(acc.status) + "...Not allowed to pass");
        if (pass.isZero() || pass < acc.openDate) throw PPFPassRefused("Pass Date is not valid");
        const int others = PPFYearsReplacedByPass(db_, id, pass);
        if (others > 0) {
            if (!replaceYears)
                throw PPFPassRefused("The account's ledger has " + std::to_string(others) +
                                     " other financial year(s); passing it on this date replaces them.");
            // The replaced years' closing rows go with them: the ledger starts afresh.
            db_.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB <> ?", dao::opt::FailOnError,
                        {id, FinYearStart(pass)});
            db_.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ? AND Mach_Gen <> 0", dao::opt::FailOnError, {id});
        }
        db_.execute("UPDATE PPF_Main SET Acnt_No = ?, Ldgr_FoNo = ?, Pass_Date = ?, Mat_Date = ?, Acnt_Status = ?, "
                    "NoOf_Use = 1 WHERE PPF_Idno = ?",
                    dao::opt::FailOnError,
                    {passCapitals(acntNo), passCapitals(ledgFoNo), pass, rules::PPFFirstMaturity(pass),
                     int(rules::AcntStatus::Normal), id});
        passWriteFirstYear(db_, id, pass, passRedateFirstDeposit(db_, id, pass));
    });
}

void clsPPFPassUpdt::PPFUndoPass()
{
    const std::int32_t id = ppfId_;
    dao::inTransaction(db_.workspace(), [&] {
        const PassAccountRow acc = passAccountOnFile(db_, id);
        if (acc.status != rules::AcntStatus::Normal)
            throw PPFPassRefused("A/c is " + rules::GetStatusName(acc.status) + "...Not allowed to undo its passing");
        const long trans = passCount(
            db_, "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = ? AND (IsDisHonoured = 0 OR IsDisHonoured IS NULL)", {id});
        if (trans > 1)
            throw PPFPassRefused(
                "The passing of this account cannot be undone: it has transactions after its opening deposit.");
        db_.execute("UPDATE PPF_Main SET Pass_Date = NULL, Mat_Date = ?, Acnt_Status = ?, NoOf_Use = 0 WHERE PPF_Idno = ?",
                    dao::opt::FailOnError, {rules::PPFFirstMaturity(acc.openDate), int(rules::AcntStatus::NotPassed), id});
        passRedateFirstDeposit(db_, id, acc.openDate);
        db_.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
    });
}

void clsPPFPassUpdt::PPFDeletePass(std::int32_t ppfId)
{
    const std::int32_t id = ppfId != 0 ? ppfId : ppfId_;
    if (id == 0) return;
    dao::inTransaction(db_.workspace(), [&] {
        for (const char* table : {"PPF_Main", "PPF_Tran", "PPF_TranBackUp", "PPF_FinYr"}) {
            // The backup exists only once the scheme data has been rewritten.
            if (!data::ComnConvZenw::TableExists(db_, table)) continue;
            db_.execute(std::string("DELETE FROM ") + table + " WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
        }
        data::RemoveAccountLinks(db_, rules::SchemeCode::PPF, id);
    });
}

}  // namespace kd::schemes::ppf
