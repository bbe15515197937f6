// The RD account form's entry without its window: a fresh entry, an account
// read into one with its lock, and what a save and a deletion write. The
// account and its opening deposit are records: the form's values go into
// them through their row maps, and the save's own rules set what is worked out.
#include <rd/account_entry.h>
#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/pass_update.h>

#include <kd/data/account_entry.h>
#include <kd/data/account_links.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/deposit_rules.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_rates.h>

#include <kd/data/amount_words.h>
#include <kd/data/tables.h>

#include <dao/error.h>
#include <dao/field_limits.h>
#include <dao/format.h>
#include <dao/text.h>

#include <algorithm>

namespace kd::schemes::rd {

namespace {

constexpr std::uint8_t kRdEntryScheme = 5;

// The account's terms and its opening deposit's rebate: a save writes them
// only while the terms may change.
constexpr const char* kRdEntryTermColumns[] = {"Open_Date", "Mat_Date", "Deno_Amt", "Mat_Amt", "DLT_ByUser", "Rebate_Amt"};
// The opening deposit's instrument: a cash deposit leaves them as they are.
constexpr const char* kRdEntryChequeColumns[] = {"Chk_No", "Chk_Date", "Chk_Bank", "Bank_Sno"};

// The form's own values, which are no column of either record.
dao::Variant rdEntryFormValue(const dao::RowValues& row, const char* name)
{
    const auto it = row.find(name);
    return it == row.end() ? dao::Variant(dao::Null) : it->second;
}

void rdEntryTrim(std::string& s) { s = dao::trimWhite(s); }

// How many rows a history question finds; each asks after one kind of later posting.
long rdEntryCount(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    return data::longOf(data::firstValue(db, sql, params));
}

// The client's schedule number, as the account and its deposits carry it.
std::string rdEntryScheduleNo(std::int32_t indvSno)
{
    // One column of the agency file's client, read where the save needs it.
    std::string schedule =
        data::textOf(data::firstValue(gdbAgent, "SELECT Indv_ScheduleNo FROM INDIVIDUAL WHERE Indv_Sno = ?", {indvSno}));
    if (schedule.size() > 10) schedule.resize(10);
    return schedule;
}

// What the form shows of an account and its opening deposit: an account not
// passed shows no pass date, a cash deposit no instrument, a date never set
// a blank box.
dao::RowValues rdEntryShownRow(const RDAccount& account, RDTransaction deposit, int openingMonths)
{
    RDAccount shownAccount = account;
    if (shownAccount.status == 0) shownAccount.passDate = dao::Date();
    if (deposit.depoBy <= depomode::Cash) {
        deposit.chkNo.reset();
        deposit.chkDate = dao::Date();
        deposit.chkBank.reset();
        deposit.bankSno.reset();
    }
    // The form's own boxes beside the two records' columns.
    struct RdEntryBoxes {
        std::int32_t months = 0;
        bool pass = false;
    };
    static const dao::RowMap<RdEntryBoxes> boxes =
        dao::RowMap<RdEntryBoxes>().add("Months", &RdEntryBoxes::months).add("Pass", &RdEntryBoxes::pass);
    dao::RowValues row = boxes.toValues({openingMonths, account.status != 0});
    for (const auto& [column, v] : RDAccount::rowMap().toValues(shownAccount)) row[column] = v;
    for (const auto& [column, v] : RDTransaction::rowMap().toValues(deposit)) row.emplace(column, v);
    for (auto& [column, v] : row)
        if (v.isDate() && v.toDate().isZero()) v = dao::Null;
    return row;
}

RDTransaction rdEntryNoDeposit()
{
    RDTransaction t;
    t.depoBy = -1;
    return t;
}

// The terms a save writes while they may change: the instalments paid by
// the opening deposit, nothing withdrawn or closed, the opening deposit's
// amount and months.
void rdEntryWriteTerms(RDAccount& a, RDTransaction& opening, int months, bool passed, dao::Date storedPass,
                       const std::string& schedule)
{
    // Whole rupees as they are: a denomination or a count its column cannot
    // hold is refused by the write, never cut to fit.
    a.deno = dao::Currency::fromWhole(a.deno.roundedBankers(0).units() / dao::Currency::Scale);
    const dao::Currency paid = a.deno * months;
    a.denoCnt = months;
    a.regularBal = paid;
    if (!passed) a.fupDate = RDAddMonths(a.openDate, months);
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

// The holders (only a joint or minor account has them) and the nominees (a
// minor's account has none; a nameless entry is never filed), as every
// scheme's account keeps them.
void rdEntryStorePeople(const RDAccount& a, const data::AccountHolders& holders)
{
    data::AccountEntry people;
    people.acntType = a.acntType;
    people.indvSno = a.indvSno;
    people.openDate = a.openDate;
    people.holders = holders;
    data::StoreAccountPeople(gdbPos, kRdEntryScheme, a.rdId, people);
}

}  // namespace

dao::Date RDTermMaturity(dao::Date from) { return dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, from)); }

dao::Currency RDEntryMaturityAmount(dao::Date rateDate, dao::Currency deno, dao::Date maturity)
{
    const dao::Currency v = data::rules::GetRDRate(rateDate, deno, maturity);
    return dao::Currency::fromWhole(v.units() / dao::Currency::Scale);
}

dao::Currency RDLeastDenomination(dao::Date openDate)
{
    return dao::Currency::fromWhole(data::rules::DepositRuleOn(data::rules::SchemeCode::RD, openDate)->minimum);
}

std::optional<std::string> RDDenominationRefusal(dao::Currency deno, dao::Date openDate)
{
    const data::rules::DepositRule& rule = *data::rules::DepositRuleOn(data::rules::SchemeCode::RD, openDate);
    if (deno < dao::Currency::fromWhole(rule.minimum))
        return "The amount should be greater than " + std::to_string(rule.minimum) + ".";
    // Paise make no multiple either, and the account keeps whole rupees only.
    if (deno.units() % (rule.multiple * dao::Currency::Scale) != 0)
        return "Please enter a valid Amount. The amount should be in multiples of Rs " + std::to_string(rule.multiple) +
               ".";
    // The most the account's column holds, to the multiple.
    const dao::FieldDesc* column = data::tables::RD_Main().field("Deno_Amt");
    if (const std::optional<std::int64_t> most = dao::largestWhole(column->type)) {
        const std::int64_t largest = *most - *most % rule.multiple;
        if (deno > dao::Currency::fromWhole(largest))
            return "Denomination Can't be more than " +
                   data::modLibMisc::FormatIndian(dao::Variant(static_cast<long long>(largest)), "##,##,##0");
    }
    return std::nullopt;
}

std::string RDAccountHistory(dao::Database& pos, std::int32_t rdId)
{
    RDAccount a;
    if (!RDAccount::find(pos, rdId, a)) return {};
    const std::vector<RDTransaction> rows = RDTransaction::ofAccount(pos, rdId);
    const auto any = [&rows](auto test) { return std::any_of(rows.begin(), rows.end(), test); };
    if (any([&a](const RDTransaction& t) { return t.tranType == RDTran::Deposit && t.tranId != a.openingTranId; }))
        return "deposits after its opening";
    if (!a.wdrlDate.isZero() || any([](const RDTransaction& t) { return t.tranType != RDTran::Deposit; }))
        return "a withdrawal";
    if (a.status == 3 || a.status == 4 || !a.acMatDate.isZero()) return "been closed";
    // Another scheme's table: the transfer's own record is not this package's.
    if (a.status == 2 ||
        rdEntryCount(pos, "SELECT Count(*) FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", {rdId}) > 0)
        return "a branch transfer";
    if (any([](const RDTransaction& t) { return t.formGrp > 0; })) return "a deposit in a lot";
    if (!RDAdvanceCheque::ofAccount(pos, rdId).empty()) return "advance cheques";
    return {};
}

std::string RDBranchFixedRefusal(const std::string& history)
{
    return "This account has " + history + ": its branch is changed only by RD Branch Transfer.";
}

dao::RowValues NewRDAccountRow(dao::Date today, std::int16_t branch)
{
    RDAccount a;
    a.indvSno = -1;
    a.acntType = -1;
    a.brncSno = branch;
    a.openDate = today;
    a.matDate = RDTermMaturity(today);
    return rdEntryShownRow(a, rdEntryNoDeposit(), 1);
}

bool LoadRDAccountRow(dao::Database& pos, std::int32_t rdId, dao::RowValues& row, RDAccountLoaded& lock)
{
    if (!RDAccount::find(pos, rdId, lock.account)) return false;
    RDTransaction opening = rdEntryNoDeposit();
    int openingMonths = 1;
    if (RDTransaction::find(pos, lock.account.openingTranId, opening) && lock.account.deno.units() > 0)
        openingMonths = dao::Variant(opening.tranAmt.toDouble() / lock.account.deno.toDouble()).toLong();
    // An instalment beyond the opening deposit, or an extension, fixes the terms.
    lock.termsEditable = lock.account.extnYrs == 0 && lock.account.denoCnt <= openingMonths;
    // Its deposits, lots, cheques and moves were taken at its branch.
    lock.branchFixed = RDAccountHistory(pos, rdId);
    // The stored holders go back unchanged by a save that never opened their dialog.
    lock.holders.load(pos, kRdEntryScheme, rdId);
    if (opening.depoBy > depomode::Cash) lock.bank = opening.bankSno.value_or(-1);
    row = rdEntryShownRow(lock.account, opening, openingMonths);
    return true;
}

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
        for (const char* c : kRdEntryTermColumns) typed.erase(c);
    const dao::Variant depoBy = rdEntryFormValue(row, "Depo_By");
    const bool cheque = !depoBy.isNull() && depoBy.toLong() > depomode::Cash;
    if (!cheque)
        for (const char* c : kRdEntryChequeColumns) typed.erase(c);
    const std::int16_t storedBranch = a.brncSno;
    RDAccount::rowMap().fromValues(typed, a);
    // Whatever the form checked: an opening deposit dated ahead would be counted as paid.
    if (writeTerms && data::StartsAfterToday(a.openDate)) throw data::AccountWriteRefused(data::kStartDateAhead);
    // Read again inside the write: another desk may have posted to it since it was loaded.
    if (!add && a.brncSno != storedBranch)
        if (const std::string history = RDAccountHistory(gdbPos, was.rdId); !history.empty())
            throw RDPostingRefused(RDBranchFixedRefusal(history));
    RDTransaction::rowMap().fromValues(typed, opening);
    for (std::string* s : {&a.acntNo, &a.cardNo, &a.narration}) rdEntryTrim(*s);
    // The form stores no cheque text and no bank as Null.
    for (std::optional<std::string>* s : {&opening.chkNo, &opening.chkBank}) {
        if (*s) rdEntryTrim(**s);
        if (*s && (*s)->empty()) s->reset();
    }
    if (opening.bankSno == -1) opening.bankSno.reset();
    a.iAcntNo = RDNumericAcntNo(a.acntNo);
    const std::string schedule = rdEntryScheduleNo(a.indvSno);

    const dao::Variant monthsTyped = rdEntryFormValue(row, "Months");
    if (writeTerms)
        rdEntryWriteTerms(a, opening, monthsTyped.isNull() ? -1 : monthsTyped.toLong(), passed, storedPass, schedule);
    if (cheque && !opening.chkDate.isZero() && opening.chkDate > dao::Date::today()) opening.isPdc = true;
    opening.scheduleNo = schedule;

    if (add)
        accounts.insert(gdbPos, a);
    else
        accounts.update(gdbPos, a);
    opening.rdId = a.rdId;
    if (depositOnFile) {
        deposits.update(gdbPos, opening);
    } else {
        // The deposit's number is drawn now: the account names it.
        deposits.insert(gdbPos, opening);
        a.openingTranId = opening.tranId;
        accounts.update(gdbPos, a);
    }
    rdEntryStorePeople(a, was.holders);

    // The pass, through the pass update, inside the same transaction.
    const dao::Variant tick = rdEntryFormValue(row, "Pass");
    clsRDPassUpdt pass(gdbPos);
    pass.init(a.rdId);
    if (tick.isNull() || !tick.toBool()) {
        if (!add && was.storedStatus != 0) pass.RDDeletePass();
    } else if (writeTerms) {
        const dao::Variant passDate = rdEntryFormValue(row, "Pass_Date");
        pass.RDPassUpdt(passDate.isNull() ? dao::Date() : passDate.toDate().dateOnly(), a.acntNo, a.cardNo);
    }
    return a.rdId;
}

std::optional<std::string> deleteRDAccount(dao::Database& pos, std::int32_t rdId)
{
    std::optional<std::string> refused;
    dao::inTransaction(pos.workspace(), [&] {
        // Another workstation may have posted to it since the question.
        const std::string history = RDAccountHistory(pos, rdId);
        if (!history.empty()) {
            refused = "This account has " + history + ".";
            return;
        }
        const std::vector<dao::Variant> key{dao::Variant(rdId)};
        RDAccount::record().remove(pos, key);
        // By the account, not the key: past the history check only its opening deposit is left.
        pos.execute("DELETE FROM RD_Tran WHERE RD_IdNo = ?", dao::opt::None, key);
        data::RemoveAccountLinks(pos, kRdEntryScheme, rdId);
    });
    return refused;
}

}  // namespace kd::schemes::rd
