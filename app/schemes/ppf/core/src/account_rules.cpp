// The PPF account form's reading and writing of an account: the account and
// its opening deposit are records; the form's values go into them through
// their row maps and the save's own rules set what is worked out.
#include <ppf/account_rules.h>
#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/pass_update.h>
#include <ppf/records.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/error.h>
#include <dao/format.h>
#include <dao/rowmap.h>

#include <QString>

namespace kd::schemes::ppf {

bool PPFStatusRefusesPosting(std::int32_t status)
{
    namespace st = data::rules::AcntStatus;
    return status == st::NotPassed || status == st::Matured || status == st::Prematured;
}

std::string PPFStatusRefusal(std::int32_t status, const std::string& lead)
{
    if (!PPFStatusRefusesPosting(status)) return {};
    return lead + data::rules::GetStatusName(static_cast<std::int16_t>(status));
}

bool PPFYearShortOfMinimum(const PPFYear& year) { return year.depoAmt < MinYearDeposit(year.finYearB.dateOnly()); }

bool PPFDiscontinuedOn(const PPFYear& latest, dao::Date date)
{
    const int gap = FinYearStart(date.dateOnly()).year() - latest.finYearB.year();
    return gap > 1 || (gap == 1 && PPFYearShortOfMinimum(latest));
}

namespace {

constexpr std::uint8_t kPpfArScheme = data::rules::SchemeCode::PPF;

std::string ppfArTrimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The deposits that are not dishonoured: a count, not the rows.
long ppfArGoodDeposits(dao::Database& pos, std::int32_t ppfId)
{
    return data::longOf(data::firstValue(
        pos, "SELECT Count(*) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type = ? AND IsDisHonoured = False",
        {ppfId, data::rules::PPFTranType::Deposit}));
}

// What the form shows besides the account's and the deposit's columns.
struct PpfArFormOnly {
    std::int32_t bankSno = -1;
    bool service = false;
    bool pass = false;
};

const dao::RowMap<PpfArFormOnly>& ppfArFormOnlyMap()
{
    using F = PpfArFormOnly;
    static const dao::RowMap<F> map =
        dao::RowMap<F>().add("Bank_Sno", &F::bankSno).add("Service", &F::service).add("Pass", &F::pass);
    return map;
}

// The account, its opening deposit and the form's own values as the form's row.
dao::RowValues ppfArFormRow(const PPFAccount& a, const PPFTransaction& deposit, const PpfArFormOnly& own)
{
    dao::RowValues row = PPFAccount::rowMap().toValues(a);
    for (const auto& [column, v] : PPFTransaction::rowMap().toValues(deposit)) row.emplace(column, v);
    for (auto& [column, v] : ppfArFormOnlyMap().toValues(own)) row[column] = std::move(v);
    return row;
}

// The form's values with a zero date shown as a blank box.
void ppfArBlankZeroDates(dao::RowValues& row)
{
    for (auto& [column, v] : row)
        if (v.isDate() && v.toDate().isZero()) v = dao::Null;
}

}  // namespace

PPFAccountForm NewPPFAccountForm(dao::Date today, std::int32_t subscriber, std::int32_t branch)
{
    PPFAccount a;
    a.indvId = subscriber;
    a.brncSno = branch;
    a.openDate = today;
    a.matDate = data::rules::PPFFirstMaturity(today);
    PPFTransaction deposit;
    deposit.depoBy = DepoByCash;
    // Most accounts are an adult's own; a known subscriber's age may still make it a minor's.
    a.acntType = AcntTypeSingle;
    PPFAccountForm f;
    f.row = ppfArFormRow(a, deposit, {});
    ppfArBlankZeroDates(f.row);
    return f;
}

bool LoadPPFAccountForm(dao::Database& pos, std::int32_t ppfId, PPFAccountForm& f, PPFAccountTerms& terms)
{
    PPFAccount a;
    if (!PPFAccount::find(pos, ppfId, a)) return false;
    PPFTransaction deposit;
    const std::int32_t first = PPFFirstDepositId(pos, ppfId);
    if (first == 0 || !PPFTransaction::find(pos, first, deposit)) deposit = PPFTransaction{};
    f = {};
    f.terms.status = a.acntStatus;
    f.terms.passDate = a.acntStatus == data::rules::AcntStatus::NotPassed ? dao::Date() : a.passDate;
    f.terms.acntNo = a.acntNo;
    f.terms.ledgerNo = a.ledgerFolio;
    f.terms.termsEditable = ppfArGoodDeposits(pos, ppfId) <= 1 && a.acntStatus <= data::rules::AcntStatus::Normal;
    // A cash deposit shows no instrument.
    if (deposit.depoBy <= DepoByCash) {
        deposit.chkNo.reset();
        deposit.chkDate = dao::Date();
        deposit.chkBank.reset();
        deposit.bankSno = -1;
    }
    f.terms.bankSno = deposit.bankSno > 0 ? deposit.bankSno : -1;
    PPFAccount shown = a;
    if (a.acntStatus == data::rules::AcntStatus::NotPassed) shown.passDate = dao::Date();
    shown.narration = ppfArTrimmed(a.narration);
    f.row = ppfArFormRow(shown, deposit,
                         {f.terms.bankSno, a.srvType == 1, a.acntStatus != data::rules::AcntStatus::NotPassed});
    ppfArBlankZeroDates(f.row);
    terms = f.terms;
    return true;
}

std::optional<OpenPPFAccount> FindOpenPPFAccount(dao::Database& pos, std::int32_t indvId)
{
    // By the holder, whom no key of PPF_Main serves; the first open account is enough.
    const std::optional<PPFAccount> a =
        data::readFirstRow(pos,
                           "SELECT PPF_Idno, Agnt_Sno FROM PPF_Main WHERE Indv_Idno = ? AND Acnt_Status <> ? "
                           "AND Acnt_Status <> ? "
                           "ORDER BY PPF_Idno",
                           {indvId, data::rules::AcntStatus::Matured, data::rules::AcntStatus::Prematured},
                           PPFAccount::rowMap().only({"PPF_Idno", "Agnt_Sno"}));
    if (!a) return std::nullopt;
    return OpenPPFAccount{a->ppfId, !gbGroupMode || a->agntSno == gnAgntSno};
}

bool AccountOfThisAgency(dao::Database& pos, std::int32_t ppfId)
{
    if (!gbGroupMode) return true;
    PPFAccount a;
    return !PPFAccount::find(pos, ppfId, a) || a.agntSno == gnAgntSno;
}

bool PPFAccountHasPostings(dao::Database& pos, std::int32_t ppfId)
{
    PPFAccount a;
    return PPFAccount::find(pos, ppfId, a) && a.noOfUse != 0;
}

bool PPFAmountInFives(dao::Currency amount) { return amount.roundedBankers(0).units() / dao::Currency::Scale % 5 == 0; }

std::optional<std::string> PPFCeilingRefusal(dao::Currency amount, dao::Date ceilingDate)
{
    const dao::Currency ceiling = MaxYearDeposit(ceilingDate);
    if (!(amount > ceiling)) return std::nullopt;
    return "Amount can't be more than " + dao::format(dao::Variant(ceiling.roundedBankers(0)), "##,##,##0");
}

std::optional<data::AccountRefusal> PPFOpeningRefusal(const data::AccountEntry& e, dao::Date ceilingDate)
{
    using data::AccountFocus;
    if (std::optional<data::AccountRefusal> r = data::AccountHolderRefusal(e)) return r;
    if (e.depoBy == -1) return data::AccountInfoRefusal("Please enter the mode of payment", AccountFocus::DepositMode);
    if (e.openDate.isZero()) return data::AccountPlainRefusal("Invalid Start Date", AccountFocus::StartDate);
    if (std::optional<data::AccountRefusal> r = data::AccountStartRefusal(e)) return r;
    std::optional<std::string> amount;
    if (e.amount < dao::Currency::fromWhole(5))
        amount = "The amount should be greater than 5.";
    else if (!PPFAmountInFives(e.amount))
        amount = "Amount should be multiple of 5";
    else
        amount = PPFCeilingRefusal(e.amount, ceilingDate);
    if (amount) return data::AccountInfoRefusal(*amount, AccountFocus::Amount);
    return std::nullopt;
}

std::optional<std::string> PPFMaturityRefusal(dao::Date openDate, std::optional<dao::Date> matDate)
{
    if (!matDate || matDate->isZero()) return std::string("Invalid Maturity Date");
    if (matDate->dateOnly() < openDate.dateOnly()) return std::string("Maturity Date cannot be before the A/c Start Date");
    return std::nullopt;
}

std::optional<data::AccountRefusal> PPFPassRefusal(dao::Database& pos, const data::AccountEntry& e, std::int32_t ppfId,
                                                   const PPFAccountTerms& terms, bool replaceAgreed)
{
    const auto taken = [&](const std::string& no) { return data::modNSC_Get::PPFAcntNoExists(no, ppfId, e.brncSno); };
    if (std::optional<data::AccountRefusal> r = data::AccountPassRefusal(e, "Invalid Pass Date", taken)) return r;
    // Passing again on another date restarts the ledger: other years go only when the user says so.
    if (!e.pass || replaceAgreed || ppfId == 0 || !terms.termsEditable ||
        terms.status == data::rules::AcntStatus::NotPassed || e.passDate == terms.passDate)
        return std::nullopt;
    const int later = PPFYearsReplacedByPass(pos, ppfId, e.passDate);
    if (later <= 0) return std::nullopt;
    return data::AccountRefusal{data::RefusalBox::Question, "Are you sure??",
                                "Passing again removes " + std::to_string(later) +
                                    " other financial year(s) of the ledger...Continue?",
                                data::AccountFocus::PassDate};
}

namespace {

// The opening deposit: only the account's real first deposit; a passed
// account's stays dated on its pass.
void ppfArWriteDeposit(dao::Database& pos, const PPFAccount& a, const PPFAccount& before, PPFTransaction deposit,
                       bool depositOnFile, bool instrument)
{
    deposit.ppfId = a.ppfId;
    if (!depositOnFile || before.acntStatus == data::rules::AcntStatus::NotPassed) deposit.tranDate = a.openDate;
    deposit.tranAmt = a.openAmt;
    deposit.tranType = data::rules::PPFTranType::Deposit;
    deposit.pnltAmt = dao::Currency();
    if (instrument) {
        deposit.chkAmt = a.openAmt;
        if (deposit.chkNo) deposit.chkNo = ppfArTrimmed(*deposit.chkNo);
        if (deposit.chkBank) deposit.chkBank = ppfArTrimmed(*deposit.chkBank);
        if (deposit.bankSno < 0) deposit.bankSno = 0;
    } else {
        deposit.chkNo.reset();
        deposit.chkDate = dao::Date();
        deposit.chkBank.reset();
        deposit.chkAmt = dao::Currency();
        deposit.bankSno = 0;
    }
    deposit.finYear = std::to_string(a.openDate.year());
    deposit.editAmt = dao::Currency();
    deposit.machGen = false;
    if (depositOnFile)
        PPFTransaction::record().update(pos, deposit);
    else
        PPFTransaction::record().insert(pos, deposit);
}

// Who goes with the account: a minor's guardian, or a single holder's nominees.
void ppfArWriteHolders(dao::Database& pos, const PPFAccount& a, const PPFAccountStoreState& was)
{
    data::AccountEntry people;
    people.acntType = static_cast<std::int16_t>(a.acntType);
    people.indvSno = a.indvId;
    people.openDate = a.openDate;
    people.holders = was.holders;
    data::StoreAccountPeople(pos, kPpfArScheme, a.ppfId, people);
}

// The pass, only while the terms may change, and the years worked out again
// when a passed account's opening amount was corrected.
void ppfArWritePass(dao::Database& pos, const PPFAccount& a, const PPFAccount& before, dao::Date d, bool ticked,
                    bool add, const PPFAccountStoreState& was)
{
    const std::int32_t id = a.ppfId;
    bool recalculate = false;
    if (add || was.termsEditable) {
        clsPPFPassUpdt pass(pos);
        pass.init(id);
        if (ticked) {
            if (was.storedStatus == data::rules::AcntStatus::NotPassed || !(d == was.storedPass))
                pass.PPFPassUpdt(d, a.acntNo, a.ledgerFolio, 0, was.replaceYears);
            else if (!(a.openAmt == before.openAmt))
                recalculate = true;
        } else if (was.storedStatus != data::rules::AcntStatus::NotPassed) {
            pass.PPFUndoPass();
        }
    }
    // A corrected opening amount of a passed account: its years are worked
    // out again, a credit the user edited kept as he left it.
    if (recalculate)
        ReCalcPPFAcnt(id, FinYearStart(before.passDate), pos, gdbRates,
                      [](const EditedCredit& credit) { return credit.stored; });
}

}  // namespace

std::int32_t StorePPFAccount(dao::Database& pos, const dao::RowValues& row, bool add, const PPFAccountStoreState& was)
{
    const data::Record<PPFAccount>& accounts = PPFAccount::record();
    PPFAccount a;
    if (add)
        a.agntSno = gnAgntSno;
    else if (!PPFAccount::find(pos, was.ppfId, a))
        dao::raise(dao::err::NoCurrentRecord, "frmPPFNewAccount:store", "The account is gone.");
    if (!add && !AccountOfThisAgency(pos, was.ppfId))
        throw std::runtime_error("The account belongs to another agency.");
    const PPFAccount before = a;
    PPFTransaction deposit;
    const std::int32_t first = add ? 0 : PPFFirstDepositId(pos, was.ppfId);
    const bool depositOnFile = first != 0 && PPFTransaction::find(pos, first, deposit);

    // The form's columns; the pass and the status are the pass update's.
    dao::RowValues typed = row;
    for (const char* c : {"Pass_Date", "Acnt_Status", "PPF_Idno", "Agnt_Sno", "Tran_Idno", "Tran_Date"}) typed.erase(c);
    PPFAccount::rowMap().fromValues(typed, a);
    PPFTransaction::rowMap().fromValues(typed, deposit);
    // Whatever the form checked: a year not begun would be opened. A stored start is not judged again.
    if (data::StartsAfterToday(a.openDate) && (add || a.openDate != before.openDate))
        throw data::AccountWriteRefused(data::kStartDateAhead);
    const bool instrument = deposit.depoBy > DepoByCash;
    PPFAccount typedPass;
    PPFAccount::rowMap().only({"Pass_Date"}).fromValues(row, typedPass);
    // The post office's numbers are kept in capitals, as the pass writes them.
    a.acntNo = QString::fromStdString(a.acntNo).trimmed().toUpper().toStdString();
    a.ledgerFolio = QString::fromStdString(a.ledgerFolio).trimmed().toUpper().toStdString();
    a.narration = ppfArTrimmed(a.narration);
    PpfArFormOnly own;
    ppfArFormOnlyMap().fromValues(row, own);
    a.srvType = own.service ? 1 : 2;
    // The total follows a corrected opening amount.
    a.totAmt = add ? a.openAmt : before.totAmt - before.openAmt + a.openAmt;
    if (add)
        accounts.insert(pos, a);
    else
        accounts.update(pos, a);
    const std::int32_t id = a.ppfId;

    ppfArWriteDeposit(pos, a, before, deposit, depositOnFile, instrument);
    ppfArWriteHolders(pos, a, was);
    ppfArWritePass(pos, a, before, typedPass.passDate, own.pass, add, was);
    return id;
}

}  // namespace kd::schemes::ppf
