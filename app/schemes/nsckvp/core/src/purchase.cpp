#include <nsckvp/purchase.h>

#include <nsckvp/nominees.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <dao/text.h>

#include <cmath>
#include <set>
#include <vector>

namespace kd::schemes::nsckvp {

namespace nsc = data::modNSC_Get;

namespace {

bool isKvpLike(std::int16_t certName) { return certName == CertName::KVP || certName == CertName::IVP; }

// The cash-limit rows of a KVP or IVP are KVP's; every other name is NSC's.
std::int32_t cashLimitScheme(std::int16_t certName) { return isKvpLike(certName) ? 3 : 2; }

// A grid cell as stored: upper case, cut to the column.
std::string cellText(const std::string& cell, std::size_t chars)
{
    std::string s = dao::upper(cell);
    return s.size() > chars ? s.substr(0, chars) : s;
}

Refusal info(std::string text, Refusal::Focus focus = Refusal::Focus::None)
{
    return {Refusal::Kind::Information, {}, std::move(text), focus};
}
Refusal plain(std::string text, Refusal::Focus focus = Refusal::Focus::None)
{
    return {Refusal::Kind::Plain, {}, std::move(text), focus};
}

// An edit that leaves the date, the certificate name, the term and the amount
// as stored keeps the maturity the user was shown, whatever the rate tables
// say now; none for a new purchase or a changed one.
std::optional<Maturity> keptMaturity(dao::Database& db, const PurchaseEntry& e)
{
    if (e.transSno == 0) return std::nullopt;
    NkPurchase stored;
    if (!NkPurchase::find(db, e.transSno, stored)) return std::nullopt;
    const bool sameTerm = isKvpLike(e.certName) || stored.year == nsc::GetStoredNKYear(e.term);
    if (stored.type != e.certName || !sameTerm || stored.date.dateOnly() != e.date.dateOnly() ||
        stored.amount != e.amount)
        return std::nullopt;
    return Maturity{stored.maturityDate, stored.maturityAmount};
}

// The grid's certificate numbers as the save stores them, empty ones left out.
std::vector<std::string> storedCertificateNumbers(const PurchaseEntry& e)
{
    std::vector<std::string> numbers;
    for (const CertificateEntry& c : e.certificates) {
        const std::string number = dao::trim(c.number);
        if (!number.empty()) numbers.push_back(cellText(number, 11));
    }
    return numbers;
}

std::string certificateIssuedText(const std::string& number)
{
    return "Invalid Certificate No!! " + number + " is already issued for another purchase";
}

std::optional<std::string> certificateTwiceInGrid(const std::vector<std::string>& numbers)
{
    std::set<std::string> seen;
    for (const std::string& n : numbers)
        if (!seen.insert(n).second) return "Invalid Certificate No!! " + n + " is entered twice in the grid";
    return std::nullopt;
}

const char* const kRegNoTaken = "Invalid Registration No!! Duplicate a/c no not allowed";
const char* const kNoRate = "Invalid purchase Date";
const char* const kRegNoTooLong = "The Registration No. can have at most 10 characters.";
const char* const kPurchaseGone = "This purchase is no longer stored: another workstation deleted it.";

}  // namespace

std::optional<Maturity> maturityOf(dao::Date date, std::int16_t certName, std::int16_t term, dao::Currency amount)
{
    std::int16_t years = term;  // the look-up writes back the table's years; the entry keeps its own
    const dao::Date matDate = data::rules::GetNKIIntRate(date, certName, years);
    if (matDate.isZero()) return std::nullopt;
    const float value =
        data::rules::GetNKIMatValue(date, static_cast<float>(amount.toDouble()), certName, term);
    return Maturity{matDate, dao::Currency::fromWhole(static_cast<std::int64_t>(value))};
}

bool termInForce(dao::Date date, std::int16_t certName, std::int16_t term)
{
    if (isKvpLike(certName)) return true;
    if (date.isZero()) return false;
    for (const char* table : {"NSCInterestRates", "NSCInterestRates_10"}) {
        const auto row = data::rules::RateRowInForce(table, "NSC_InterestDate", date);
        if (!row) continue;
        const auto it = row->find("NSC_NoOfYears");
        // A row without years closes the term (the ten-year issue after its withdrawal).
        if (it != row->end() && !it->second.isNull() && it->second.toDouble() == static_cast<double>(term))
            return true;
    }
    return false;
}

std::optional<Refusal> validatePurchase(const PurchaseEntry& e)
{
    if (e.certType < CertType::Single || e.certType > CertType::Minor)
        return info("Please select the Certificate Type");
    if (e.certName < CertName::NSC || e.certName > CertName::IVP) return info("Please select the Certificate Name");
    // A certificate is bought on a day that has come (the program's clock).
    if (data::StartsAfterToday(e.date)) return info(kPurchaseDateAhead, Refusal::Focus::Date);

    const bool maturityKept = keptMaturity(gdbPos, e).has_value();
    if (isKvpLike(e.certName) && !maturityKept) {
        std::int16_t years = e.term;
        const dao::Date kvpMaturity = data::rules::GetNKIIntRate(e.date, e.certName, years);
        if (kvpMaturity == e.date) return info("Not a valid purchase date for KVP");
        // The look-up has told the user already: refused at once, so it is told once.
        if (kvpMaturity.isZero()) return Refusal{Refusal::Kind::Shown, {}, kNoRate};
    }
    if (e.indvSno == -1) return info("Please select the Name.");
    if (e.brncSno == -1) return info("Please select the Branch Name.");
    if (e.depositBy <= 1) return info("Please select the Deposited by.");

    if (e.depositBy == DepositMode::Cash) {
        const std::int32_t scheme = cashLimitScheme(e.certName);
        if (nsc::HasCashLimit(scheme, e.cashLimitType)) {
            if (!nsc::IsWithinCashLimit(scheme, e.cashLimitType, e.amount))
                return Refusal{Refusal::Kind::Error, {}, nsc::CashLimitRefusal()};
        } else if (e.amount > dao::Currency::fromWhole(50000)) {
            return Refusal{Refusal::Kind::Error,
                           {},
                           "Amount Greater than Rs. 50,000 cannot be Deposited as Cash.\n"
                           " If you want to change or Add Limit then Add Cash Limit thru File->Cash Limit."};
        }
    }

    if (e.amount < dao::Currency::fromWhole(100)) return info("The amount should be greater than 100.");
    // Counted as the box holds it: single precision, then the nearest rupee (halves to even).
    const double rupees = std::nearbyint(static_cast<double>(static_cast<float>(e.amount.toDouble())));
    if (std::fmod(rupees, 100.0) != 0.0)
        return info("Please enter a valid Amount. The amount should be in multiples of 100.");

    dao::Currency gridTotal;
    for (const CertificateEntry& c : e.certificates) gridTotal += c.value;
    if (gridTotal != e.amount) return info("Please check the amount entered in grid");
    // The total may come right with a certificate that has no value of its own.
    for (const CertificateEntry& c : e.certificates) {
        if (c.value > dao::Currency()) continue;
        const std::string number = dao::trim(c.number);
        return info(number.empty() ? std::string("Enter the Value of each certificate in the grid.")
                                   : "Enter the Value of Certificate No " + cellText(number, 11) + " in the grid.");
    }

    if (e.certType != CertType::Single && dao::trim(e.holders ? e.holders->name : std::string()).empty() &&
        !NkHolders::record().exists(gdbPos, {dao::Variant(e.transSno)})) {
        return plain(e.certType == CertType::Minor ? "Minor holder needs guardian information"
                                                   : "Please enter Joint Holder Information");
    }

    // The nominees as they stand at the save: the purchase date may have
    // changed since the nominee form took them. A minor's are not written.
    if (e.certType != CertType::Minor && e.nominees && !e.nominees->empty()) {
        if (const std::optional<NomineeRefusal> bad = checkNominees(*e.nominees, e.date, /*hadNominees=*/true))
            return bad->plain ? plain(bad->text) : info(bad->text);
    }

    const std::string regNo = dao::trim(e.regNo);
    if (regNo.size() > kRegNoChars) return info(kRegNoTooLong, Refusal::Focus::RegNo);
    if (regNo.empty()) {
        // Asked before the term is checked: a No leaves the user in the Reg No box.
        if (!e.emptyRegNoAccepted)
            return Refusal{Refusal::Kind::Question, "Are you sure??", "Registration No. is Empty!!Continue",
                           Refusal::Focus::RegNo};
    } else if (nsc::NKRegNoExists(regNo, e.transSno, e.brncSno)) {
        return plain(kRegNoTaken);
    }
    const std::vector<std::string> certNos = storedCertificateNumbers(e);
    if (auto twice = certificateTwiceInGrid(certNos)) return plain(*twice);
    for (const std::string& n : certNos)
        if (nsc::NumberTaken(gdbPos, nsc::kNKCertificateNo, n, e.transSno)) return plain(certificateIssuedText(n));

    if (!termInForce(e.date, e.certName, e.term)) return plain("Select Proper Year", Refusal::Focus::Term);

    if (!isKvpLike(e.certName) && !maturityKept && !maturityOf(e.date, e.certName, e.term, e.amount))
        return Refusal{Refusal::Kind::Shown, {}, kNoRate};
    return std::nullopt;
}

namespace {

// The purchase's row as the entry gives it; an instrument's details only for a cheque or draft.
void purchaseFillRecord(NkPurchase& rec, const PurchaseEntry& e, const Maturity& maturity, std::int16_t agent,
                        const std::string& regNo)
{
    rec.narration = e.narration;
    rec.type = e.certName;
    rec.year = nsc::GetStoredNKYear(e.term);
    rec.date = e.date;
    rec.accountType = e.certType;
    rec.indvSno = e.indvSno;
    rec.brncSno = e.brncSno;
    rec.depositBy = e.depositBy;
    const bool instrument = e.depositBy >= DepositMode::Cheque;
    rec.chkNumb = instrument ? e.chkNumb : std::string();
    rec.chkDate = instrument ? e.chkDate : dao::Date();
    rec.bankName = instrument ? e.bankName : std::string();
    rec.bankSno = instrument ? e.bankSno : 0;
    rec.amount = e.amount;
    rec.maturityDate = maturity.date;
    rec.maturityAmount = maturity.amount;
    rec.agntSno = agent;
    rec.noOfPages = static_cast<std::int16_t>(e.certificates.size());
    rec.regNo = regNo;
}

// A row for each certificate of the grid.
void purchaseWriteCertificates(dao::Database& db, const PurchaseEntry& e, std::int32_t transSno, std::int16_t agent)
{
    // Drawn once inside the transaction; the rows after it take the next numbers.
    std::int32_t nextNkSno =
        e.certificates.empty() ? 0 : data::rules::nextByTableMaximum(db, "NscKvpBookIssue", "NK_Sno", "savePurchase");
    for (const CertificateEntry& c : e.certificates) {
        NkCertificate cert;
        cert.transSno = transSno;
        cert.indvSno = e.indvSno;
        cert.agntSno = agent;
        const std::string number = dao::trim(c.number);
        if (!number.empty()) cert.pageNo = cellText(number, 11);
        cert.amount = c.value;
        cert.bookNo = dao::trim(c.bookNo).empty() ? "0" : cellText(c.bookNo, 20);
        cert.rcpt = dao::trim(c.receiptNo).empty() ? "0" : cellText(c.receiptNo, 20);
        cert.nkSno = nextNkSno++;
        appendCertificate(db, cert);
    }
}

// The joint holders' row; a single holder's purchase keeps none.
void purchaseWriteHolders(dao::Database& db, const PurchaseEntry& e, std::int32_t transSno, std::int16_t agent)
{
    if (e.certType < CertType::JointA) {
        db.execute("DELETE FROM NscKvpAccount WHERE Trans_Sno = ?", dao::opt::FailOnError, {transSno});
    } else if (e.holders && !dao::trim(e.holders->name).empty()) {
        const HolderEntry& h = *e.holders;
        NkHolders row;
        NkHolders stored;
        const bool found = NkHolders::find(db, transSno, stored);
        if (found) row = stored;
        row.indvSno = e.indvSno;
        row.transSno = transSno;
        row.agntSno = agent;
        row.a1Name = h.name;
        row.relation = h.relation;
        row.a1Add1 = h.add1;
        row.a1Add2 = h.add2;
        row.a1Add3 = h.add3;
        row.a1Add4 = h.add4;
        row.name1 = h.name1;
        row.add1_1 = h.add1_1;
        row.add2_1 = h.add2_1;
        row.add3_1 = h.add3_1;
        row.add4_1 = h.add4_1;
        row.relation1 = h.relation1 < 0 ? 0 : static_cast<std::uint8_t>(h.relation1);
        if (found)
            NkHolders::record().update(db, row, stored);
        else
            NkHolders::record().insert(db, row);
    }
}

}  // namespace

SaveResult savePurchase(dao::Database& db, const PurchaseEntry& e)
{
    SaveResult result;
    const std::string regNo = dao::trim(e.regNo);
    if (regNo.size() > kRegNoChars) {
        result.refusal = kRegNoTooLong;
        return result;
    }
    const std::vector<std::string> certNos = storedCertificateNumbers(e);
    if (auto twice = certificateTwiceInGrid(certNos)) {
        result.refusal = *twice;
        return result;
    }
    // Looked up before the transaction: a look-up without a rate tells the user.
    std::optional<Maturity> maturity = keptMaturity(db, e);
    if (!maturity) maturity = maturityOf(e.date, e.certName, e.term, e.amount);
    if (!maturity) {
        result.refusal = kNoRate;
        result.refusalShown = true;
        return result;
    }

    const std::int16_t agent = gnAgntSno;
    const std::optional<std::string> refused = data::RefusedAccountWrite(db, {db}, [&] {
        NkPurchase rec;
        NkPurchase was;
        const bool adding = e.transSno == 0;
        if (!adding && !NkPurchase::find(db, e.transSno, was)) throw data::AccountWriteRefused(kPurchaseGone);
        if (data::StartsAfterToday(e.date)) throw data::AccountWriteRefused(kPurchaseDateAhead);
        // Again under the write lock: another desk may have stored the numbers since the check.
        data::RefuseTakenNumber(db, nsc::kNKRegNo, regNo, e.transSno, e.brncSno, kRegNoTaken);
        for (const std::string& n : certNos)
            data::RefuseTakenNumber(db, nsc::kNKCertificateNo, n, e.transSno, 0, certificateIssuedText(n));
        if (!adding) {
            rec = was;
            db.execute("DELETE FROM NscKvpBookIssue WHERE Trans_Sno = ?", dao::opt::FailOnError, {e.transSno});
        }
        purchaseFillRecord(rec, e, *maturity, agent, regNo);
        if (adding)
            NkPurchase::record().insert(db, rec);
        else
            NkPurchase::record().update(db, rec, was);
        const std::int32_t transSno = rec.transSno;

        purchaseWriteCertificates(db, e, transSno, agent);

        purchaseWriteHolders(db, e, transSno, agent);

        // A minor has no nominees; no list given keeps the stored ones, and a
        // list given empty takes them all away.
        if (e.certType == CertType::Minor) writeNominees(db, rec, {});
        else if (e.nominees) writeNominees(db, rec, *e.nominees);
        result.transSno = transSno;
    });
    if (refused) {
        result.transSno = 0;
        result.refusal = *refused;
        return result;
    }
    result.saved = true;
    return result;
}

bool deletePurchase(dao::Database& db, std::int32_t transSno)
{
    bool found = false;
    dao::inTransaction(db.workspace(), {db}, [&] {
        found = NkPurchase::record().exists(db, {dao::Variant(transSno)});
        if (!found) return;
        for (const char* table : {"KVPConvertAB", "NscKvpAccount", "NscKvpBookIssue", "NscKvpNomination",
                                  "NscKvpTransaction", "NscKvpTransferBranch"}) {
            db.execute(std::string("DELETE FROM ") + table + " WHERE Trans_Sno = ?", dao::opt::FailOnError,
                       {transSno});
        }
    });
    return found;
}

}  // namespace kd::schemes::nsckvp
