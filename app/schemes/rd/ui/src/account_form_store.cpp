// What the RD account form reads for an account and writes when it saves or
// deletes one. The save runs inside the form's one write transaction: the
// account, its opening deposit, the holder row, the nominees and the pass.
// The account and its opening deposit are records: the form's values go into
// them through their row maps, and the save's own rules set what is worked out.
#include <rd/account_form.h>
#include <rd/derived.h>
#include <rd/pass_update.h>

#include <kd/data/account_links.h>
#include <kd/data/databases.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/scheme_agency.h>
#include <masters/nominee_list.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>
#include <dao/format.h>

#include <QCheckBox>
#include <QLineEdit>

#include <stdexcept>

namespace kd::schemes::rd {

namespace {

constexpr std::uint8_t kAcfSchemeCode = 5;

// The account's terms and its opening deposit's rebate: a save writes them
// only while the terms may change.
constexpr const char* kAcfTermColumns[] = {"Open_Date", "Mat_Date", "Deno_Amt", "Mat_Amt", "DLT_ByUser", "Rebate_Amt"};
// The opening deposit's instrument: a cash deposit leaves them as they are.
constexpr const char* kAcfChequeColumns[] = {"Chk_No", "Chk_Date", "Chk_Bank", "Bank_Sno"};

// The form's own values, which are no column of either record.
dao::Variant acfFormValue(const dao::RowValues& row, const char* name)
{
    const auto it = row.find(name);
    return it == row.end() ? dao::Variant(dao::Null) : it->second;
}

void acfTrim(std::string& s) { s = QString::fromStdString(s).trimmed().toStdString(); }

long acfCount(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    return rs.eof() ? 0 : rs.field(0).value().toLong();
}

// The client's schedule number, as the account and its deposits carry it.
std::string acfScheduleNo(std::int32_t indvSno)
{
    dao::Recordset c = gdbAgent.openRecordset("SELECT Indv_ScheduleNo FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::None, {indvSno});
    std::string schedule = c.eof() || c.field(0).value().isNull() ? std::string() : c.field(0).value().toString();
    if (schedule.size() > 10) schedule.resize(10);
    return schedule;
}

}  // namespace

std::string RDAccountHistory(dao::Database& pos, std::int32_t rdId)
{
    const std::vector<dao::Variant> id{dao::Variant(rdId)};
    RDAccount a;
    if (!RDAccount::find(pos, rdId, a)) return {};
    if (acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1 AND Tran_Idno <> ?",
                 {rdId, a.openingTranId}) > 0)
        return "deposits after its opening";
    if (!a.wdrlDate.isZero() || acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type <> 1", id) > 0)
        return "a withdrawal";
    if (a.status == 3 || a.status == 4 || !a.acMatDate.isZero()) return "been closed";
    if (a.status == 2 || acfCount(pos, "SELECT Count(*) FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", id) > 0)
        return "a branch transfer";
    if (acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Form_Grp > 0", id) > 0)
        return "a deposit in a lot";
    if (acfCount(pos, "SELECT Count(*) FROM RDAdvChq WHERE RD_IdNo = ?", id) > 0) return "advance cheques";
    return {};
}

namespace {

// What the form shows of an account and its opening deposit: an account not
// passed shows no pass date, a cash deposit no instrument, a date never set
// a blank box.
dao::RowValues acfShownRow(const RDAccount& account, RDTransaction deposit, int openingMonths)
{
    RDAccount shownAccount = account;
    if (shownAccount.status == 0) shownAccount.passDate = dao::Date();
    if (deposit.depoBy <= depomode::Cash) {
        deposit.chkNo.reset();
        deposit.chkDate = dao::Date();
        deposit.chkBank.reset();
        deposit.bankSno.reset();
    }
    dao::RowValues row = RDAccount::rowMap().toValues(shownAccount);
    for (const auto& [column, v] : RDTransaction::rowMap().toValues(deposit)) row.emplace(column, v);
    row["Months"] = dao::Variant(openingMonths);
    row["Pass"] = account.status != 0;
    for (auto& [column, v] : row)
        if (v.isDate() && v.toDate().isZero()) v = dao::Null;
    return row;
}

RDTransaction acfNoDeposit()
{
    RDTransaction t;
    t.depoBy = -1;
    return t;
}

}  // namespace

RDAccountScheme::Entry RDAccountScheme::fresh()
{
    masters::ResetNomineeList();
    const dao::Date today = dao::Date::today();
    RDAccount a;
    a.indvSno = -1;
    a.acntType = -1;
    a.brncSno = schemeAgency(AgentScheme::RD).branch;
    a.openDate = today;
    a.matDate = dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, today));
    return acfShownRow(a, acfNoDeposit(), 1);
}

bool RDAccountScheme::load(dao::Database& db, std::int32_t id, Entry& row, Lock& lock)
{
    masters::ResetNomineeList();
    if (!RDAccount::find(db, id, lock.account)) return false;
    RDTransaction opening = acfNoDeposit();
    int openingMonths = 1;
    if (RDTransaction::find(db, lock.account.openingTranId, opening) && lock.account.deno.units() > 0)
        openingMonths = dao::Variant(opening.tranAmt.toDouble() / lock.account.deno.toDouble()).toLong();
    // An instalment beyond the opening deposit, or an extension, fixes the terms.
    lock.termsEditable = lock.account.extnYrs == 0 && lock.account.denoCnt <= openingMonths;
    // The stored holders go back unchanged by a save that never opened their dialog.
    lock.holders.load(db, kAcfSchemeCode, id);
    if (opening.depoBy > depomode::Cash) lock.bank = opening.bankSno.value_or(-1);
    row = acfShownRow(lock.account, opening, openingMonths);
    return true;
}

void frmRDAccount::loaded(const dao::RowValues&) { instrument_.setBank(lock_.bank); }

std::int32_t StoreRDAccount(const dao::RowValues& row, bool add, const RDAccountStoreState& was)
{
    const data::Record<RDAccount>& accounts = RDAccount::record();
    const data::Record<RDTransaction>& deposits = RDTransaction::record();
    RDAccount a;
    if (add)
        a.agntSno = static_cast<std::int32_t>(gnAgntSno);
    else if (!RDAccount::find(gdbPos, was.rdId, a))
        dao::raise(dao::err::NoCurrentRecord, "frmRDAccount:store", "The account is gone.");
    RDTransaction opening;
    const bool depositOnFile = !add && RDTransaction::find(gdbPos, a.openingTranId, opening);
    const bool passed = !add && a.status == 1;
    const dao::Date storedPass = passed ? a.passDate : dao::Date();
    const bool writeTerms = add || was.termsEditable;

    // The typed values the save may take: the pass goes through the pass
    // update, a passed account's maturity runs from its pass.
    dao::RowValues typed = row;
    typed.erase("Pass_Date");
    if (passed) typed.erase("Mat_Date");
    if (!writeTerms)
        for (const char* c : kAcfTermColumns) typed.erase(c);
    const dao::Variant depoBy = acfFormValue(row, "Depo_By");
    const bool cheque = !depoBy.isNull() && depoBy.toLong() > depomode::Cash;
    if (!cheque)
        for (const char* c : kAcfChequeColumns) typed.erase(c);
    RDAccount::rowMap().fromValues(typed, a);
    RDTransaction::rowMap().fromValues(typed, opening);
    for (std::string* s : {&a.acntNo, &a.cardNo, &a.narration}) acfTrim(*s);
    // The form stores no cheque text and no bank as Null.
    for (std::optional<std::string>* s : {&opening.chkNo, &opening.chkBank}) {
        if (*s) acfTrim(**s);
        if (*s && (*s)->empty()) s->reset();
    }
    if (opening.bankSno == -1) opening.bankSno.reset();
    a.iAcntNo = RDNumericAcntNo(a.acntNo);
    const std::string schedule = acfScheduleNo(a.indvSno);

    const dao::Variant monthsTyped = acfFormValue(row, "Months");
    const int n = monthsTyped.isNull() ? -1 : monthsTyped.toLong();
    if (writeTerms) {
        // Whole rupees as they are: a denomination or a count its column cannot
        // hold is refused by the write, never cut to fit.
        a.deno = dao::Currency::fromWhole(a.deno.roundedBankers(0).units() / dao::Currency::Scale);
        const dao::Currency paid = a.deno * n;
        a.denoCnt = n;
        a.regularBal = paid;
        if (!passed) a.fupDate = RDAddMonths(a.openDate, n);
        a.acMatDate = dao::Date();
        a.acMatAmt = dao::Currency();
        a.wdrlPoss = paid;
        a.wdrlDate = dao::Date();
        a.wdrlAmt = dao::Currency();
        a.wdrlBal = dao::Currency();
        a.wdIntDate = dao::Date();
        a.wdIntBal = dao::Currency();
        a.noOfInst = 0;
        a.lstInst = 0;
        a.instAmt = dao::Currency();
        // Extensions are left alone: an account with one never gets here.
        a.dltCalc = passed && storedPass > a.openDate ? storedPass : a.openDate;
        a.scheduleNo = schedule;

        if (!passed) opening.tranDate = a.openDate;
        opening.tranAmt = paid;
        opening.irregularAmt = dao::Currency();
        opening.tranType = 1;
        opening.pnltAmt = dao::Currency();
        opening.gapMnth = 0;
        opening.forMnth = data::rules::GetRDForMnth(a.openDate, a.deno, paid, 0);
    }
    if (cheque && !opening.chkDate.isZero() && opening.chkDate > dao::Date::today()) opening.isPdc = true;
    opening.scheduleNo = schedule;

    if (add)
        accounts.insert(gdbPos, a);
    else
        accounts.update(gdbPos, a);
    const std::int32_t id = a.rdId;
    opening.rdId = id;
    if (depositOnFile) {
        deposits.update(gdbPos, opening);
    } else {
        // The deposit's number is drawn now: the account names it.
        deposits.insert(gdbPos, opening);
        a.openingTranId = opening.tranId;
        accounts.update(gdbPos, a);
    }

    // Holders: only a joint or minor account has them.
    if (a.acntType <= acnttype::Single)
        masters::AccountHolders::remove(gdbPos, kAcfSchemeCode, id);
    else
        was.holders.save(gdbPos, kAcfSchemeCode, id, a.indvSno);

    // Nominees: a minor's account has none; a nameless entry is never filed.
    if (a.acntType == acnttype::Minor)
        gdbPos.execute("DELETE FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?", dao::opt::None, {kAcfSchemeCode, id});
    else
        masters::StoreNomineeList(gdbPos, kAcfSchemeCode, id, a.indvSno, a.openDate);

    // The pass, through the pass update, inside the same transaction.
    const dao::Variant tick = acfFormValue(row, "Pass");
    clsRDPassUpdt pass(gdbPos);
    pass.init(id);
    if (tick.isNull() || !tick.toBool()) {
        if (!add && was.storedStatus != 0) pass.RDDeletePass();
    } else if (writeTerms) {
        const dao::Variant passDate = acfFormValue(row, "Pass_Date");
        pass.RDPassUpdt(passDate.isNull() ? dao::Date() : passDate.toDate().dateOnly(), a.acntNo, a.cardNo);
    }
    return id;
}

std::int32_t RDAccountScheme::save(dao::Database&, const Entry& row, const Lock& lock)
{
    const bool add = lock.account.rdId == 0;
    return StoreRDAccount(row, add, {lock.account.rdId, lock.termsEditable, lock.account.status, lock.holders});
}

std::int32_t frmRDAccount::store(const dao::RowValues& row, bool add)
{
    offerDueDates_ = add || lock_.termsEditable;
    savedId_ = AccountEntryForm::store(row, add);
    return savedId_;
}

bool frmRDAccount::saved()
{
    masters::ResetNomineeList();
    // An old account's later instalments are entered through its due dates.
    const dao::Date today = dao::Date::today();
    RDAccount written;
    const bool old = offerDueDates_ && RDAccount::find(gdbPos, savedId_, written) && written.openDate < today &&
                     RDAddMonths(written.openDate, 1) < today;
    offerDueDates_ = false;
    if (old && shell::hasForm("frmRDEditDueDate") &&
        widgets::goUiHelper().YesNoBox("Old Account???", "Do You want to change Due Deposit Date??"))
        shell::openForm("frmRDEditDueDate", {"Menu", {dao::Variant(savedId_)}, 0});
    return true;
}

bool RDAccountScheme::confirmDelete(dao::Database& db, std::int32_t id)
{
    const std::string history = RDAccountHistory(db, id);
    if (!history.empty()) {
        widgets::MsgBox("This account has " + history + ": it cannot be deleted.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Information, names.caption);
        return false;
    }
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

std::optional<std::string> RDAccountScheme::remove(dao::Database& db, std::int32_t id)
{
    // Another workstation may have posted to it since the question.
    const std::string history = RDAccountHistory(db, id);
    if (!history.empty()) return "This account has " + history + ".";
    const std::vector<dao::Variant> key{dao::Variant(id)};
    RDAccount::record().remove(db, key);
    db.execute("DELETE FROM RD_Tran WHERE RD_IdNo = ?", dao::opt::None, key);
    data::RemoveAccountLinks(db, kAcfSchemeCode, id);
    return std::nullopt;
}

}  // namespace kd::schemes::rd
