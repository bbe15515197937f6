/*
 * Lists NSC/KVP purchases with their holders, certificates and totals, and runs the parameter form
 * shared by several report modes. openSubscriptionForm draws the form for a mode; on a print
 * request startSubscriptionReport turns its values into NKRptChoices and builds either the
 * subscriber list or one of the other reports. In the list, startRun drops cached lookups,
 * startCopy zeroes the totals, and the row methods then keep the totals and family state that the
 * token callbacks print. Certificate numbers are put in numeric order, then folded into short
 * runs.
 */
#include <nsckvp/rpt_subscription.h>

#include <nsckvp/rpt_maturity_letter.h>
#include <nsckvp/rpt_prematurity.h>
#include <nsckvp/rpt_transferred.h>
#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <shell/forms.h>
#include <ui/lookups.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <QAbstractButton>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::nsckvp {

// ---- certificate numbers ------------------------------------------------------

namespace {

// A stretch of consecutive certificates sharing one prefix. The two numbers count only when
// numbered is true, and a lone certificate has them equal.
struct CertRun {
    std::string prefix;  // the whole number when it has no trailing digits
    bool numbered = false;
    unsigned long long first = 0, last = 0;
};

// More digits than this are no number to count on: the certificate stands alone.
constexpr std::size_t kMaxRunDigits = 18;

// Cuts a number into its prefix and its trailing digits: AB1234 gives prefix AB, with first and
// last both 1234. A text ending in a letter, such as 12A, has no trailing digits and stays whole
// as an unnumbered prefix, with first left at 0.
CertRun splitCertNo(const std::string& number)
{
    CertRun r;
    std::size_t digits = number.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(number[digits - 1]))) --digits;
    const std::size_t count = number.size() - digits;
    // Eighteen digits fit an unsigned long long, so the stoull below cannot overflow and last + 1
    // cannot wrap when runs are joined.
    if (count == 0 || count > kMaxRunDigits) {
        r.prefix = number;
        return r;
    }
    r.prefix = number.substr(0, digits);
    r.numbered = true;
    r.first = r.last = std::stoull(number.substr(digits));
    return r;
}

bool samePrefix(const std::string& a, const std::string& b) { return dao::upper(a) == dao::upper(b); }

// Writes the end of a run after its first number, dropping the leading digits both share: 1234 to
// 1240 gives -40. Numbers under three digits are written in full, 45 to 47 giving -47, and so is
// an end that has grown a digit, 998 to 1001 giving -1001. Nothing is written for a single
// certificate.
std::string rangeText(unsigned long long first, unsigned long long last)
{
    if (first == last) return {};
    const std::string a = std::to_string(first), b = std::to_string(last);
    if (b.size() > a.size() || a.size() < 3) return "-" + b;
    // Here both texts have the same length, as last is never below first, and they differ
    // somewhere. So the loop stops before the end of either and at least one digit is left to
    // print.
    std::size_t shared = 0;
    while (shared < b.size() && a[shared] == b[shared]) ++shared;
    return "-" + b.substr(shared);
}

}  // namespace

// Joins neighbours only, so the numbers must come in already sorted. AB101, AB102, AB103, AB105
// gives AB101-3, AB105. A repeated number is not one above the last, so it starts a run of its own
// and is printed again. Blank entries are passed over.
std::string nkCertificateRuns(const std::vector<std::string>& numbers)
{
    std::vector<CertRun> runs;
    for (const std::string& raw : numbers) {
        const std::string number = dao::trim(raw);
        if (number.empty()) continue;
        CertRun next = splitCertNo(number);
        if (!runs.empty()) {
            CertRun& run = runs.back();
            if (run.numbered && next.numbered && samePrefix(run.prefix, next.prefix) && next.first == run.last + 1) {
                run.last = next.first;
                continue;
            }
        }
        runs.push_back(std::move(next));
    }
    std::string text;
    for (const CertRun& r : runs) {
        if (!text.empty()) text += ", ";
        text += r.numbered ? r.prefix + std::to_string(r.first) + rangeText(r.first, r.last) : r.prefix;
    }
    return text;
}

std::string nkPurchaseCertificates(dao::Database& db, const dao::Variant& indv, std::int32_t transSno)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT NK_BookNo, NK_PageNo FROM NscKvpBookIssue WHERE Indv_Sno = ? AND Trans_Sno = ? "
        "ORDER BY NK_BookNo, NK_PageNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indv, transSno});
    std::vector<NkCertNumber> numbers;
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back({data::textOf(rs.value("NK_BookNo")), data::textOf(rs.value("NK_PageNo"))});
    rs.close();
    // The numbers are text: sorted as such 1000 would come before 998.
    return nkCertificateRuns(nkCertificatesInOrder(std::move(numbers)));
}

// Sorts by book, then by prefix without regard to case, then by the value of the trailing digits,
// so 998 comes before 1000 in one book. Books are compared as text. Numbers come back as they were
// given, and those with equal keys keep their incoming order.
std::vector<std::string> nkCertificatesInOrder(std::vector<NkCertNumber> certificates)
{
    struct Keyed {
        std::string book, prefix;
        unsigned long long value;
        std::string number;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(certificates.size());
    for (NkCertNumber& c : certificates) {
        const CertRun split = splitCertNo(dao::trim(c.number));
        // The number has to be split before it is moved away here. A certificate without a usable
        // numeric tail gets the value 0 and its whole text as prefix.
        keyed.push_back({std::move(c.book), dao::upper(split.prefix), split.first, std::move(c.number)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.book, a.prefix, a.value) < std::tie(b.book, b.prefix, b.value);
    });
    std::vector<std::string> out;
    out.reserve(keyed.size());
    for (Keyed& k : keyed) out.push_back(std::move(k.number));
    return out;
}

// ---- the report class ------------------------------------------------------------

namespace {

constexpr std::int16_t kSubsGroup = 1;

clsPrNKISubscription& subsRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKISubscription&>(r); }

// Normal and Transferred purchases show their maturity columns, the rest the NK_Premat ones, for
// the date and the amount alike.
bool heldStatus(std::int16_t status) { return status == NkStatus::Normal || status == NkStatus::Transferred; }

std::string formatted(const dao::Currency& c)
{
    return data::modLibMisc::FormatIndian(dao::Variant(c), ui::kRptAmountPattern);
}

// A null or empty amount counts as zero, so a purchase without one can still go through the
// totals.
dao::Currency moneyOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

}  // namespace

clsPrNKISubscription::clsPrNKISubscription() : clsNKRpt(describe()) {}

quillon::RptDescription clsPrNKISubscription::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::NSC).list;
    d.captions = {"NSC/KVP Subscriber List", "", ""};
    // Fmly_Sno is the family's own: Null for a holder whose family is not stored.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_AccountType, t.NK_RegNo, "
        "t.NK_Date, t.NK_Amount, t.NK_Nomination, t.NK_Status, t.NK_MaturityDate, t.NK_MaturityAmount, "
        "t.NK_PrematDate, t.NK_PrematAmt, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, "
        "INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, INDIVIDUAL.Indv_PhnR, "
        "INDIVIDUAL.Indv_PhnO, INDIVIDUAL.Indv_Mobil, FAMILY.Fmly_Sno, FAMILY.Fmly_Name "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, NK_Date, Trans_Sno";
    // The description is built before take() sets the choices, so family mode is asked through a
    // callback when the report runs and not read here.
    d.groups = {nkFamilyGroup(kSubsGroup, [](clsRptDescribed& r) { return subsRpt(r).bFmlyWise; })};

    auto& t = d.tokens;
    t.push_back(nktok::familyHeading("GRPNAME", [](clsRptDescribed& r) { return subsRpt(r).bFmlyWise; }));
    t.push_back(rptTextColumn("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(rptCallback("BKCERTNO", [](clsRptDescribed& r) -> dao::Variant {
        return subsRpt(r).certificates();
    }));
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(nktok::holdingType("ACCOUNTTYPE"));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    t.push_back(quillon::rptColumn("ISSUEDATE", "NK_Date"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    t.push_back(rptTextColumn("NOOFNOMINEE", "NK_Nomination"));
    // In family mode the address and the residence telephone go with the
    // first purchase of each family only.
    for (const auto& [token, column] : std::vector<std::pair<std::string, std::string>>{
             {"INDVADDRESS1", "Indv_Add1"},
             {"INDVADDRESS2", "Indv_Add2"},
             {"INDVADDRESS3", "Indv_Add3"},
             {"INDVADDRESS4", "Indv_Add4"},
             {"PHONENO", "Indv_PhnR"}}) {
        // column is copied into the callback, which runs after the list of pairs looped over here
        // is gone.
        t.push_back(rptCallback(token, [column](clsRptDescribed& r) -> dao::Variant {
            return subsRpt(r).addressShown() ? data::textOf(r.Value(column)) : std::string();
        }));
    }
    t.push_back(rptTextColumn("PHONENOO", "Indv_PhnO"));
    t.push_back(rptTextColumn("MOBILE", "Indv_Mobil"));
    t.push_back(rptCallback("MATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return formatted(subsRpt(r).maturityAmount());
    }));
    t.push_back(rptCallback("MATDATE", [](clsRptDescribed& r) -> dao::Variant {
        return r.Value(heldStatus(nkCode(r, "NK_Status")) ? "NK_MaturityDate" : "NK_PrematDate");
    }));
    t.push_back(nktok::branch("BRANCH"));
    t.push_back(rptCallback("TOTCER", [](clsRptDescribed& r) -> dao::Variant { return subsRpt(r).count_; }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return formatted(subsRpt(r).denominations_);
    }));
    t.push_back(rptCallback("JOINTNAME", [](clsRptDescribed& r) -> dao::Variant { return subsRpt(r).joint().name; }));
    t.push_back(rptCallback("JOINTREL", [](clsRptDescribed& r) -> dao::Variant {
        const std::int16_t code = subsRpt(r).joint().relation;
        // A relation code of 0 or below prints blank; joint() gives 0 for a null relation.
        return code <= 0 ? std::string() : data::GetName::GetRelationDesc(code);
    }));
    t.push_back(rptCallback("TOTMATAMOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return formatted(subsRpt(r).maturities_);
    }));
    return d;
}

void clsPrNKISubscription::take(const NKRptChoices& c)
{
    dDateStart = c.dDateStart;
    dDateUpto = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    bIssueDateWise = c.bIssueDateWise;
    nCerName = c.nCerName;
    bMatured = c.bMatured;
    bContinue = c.bContinue;
    bTransfer = c.bTransfer;
}

// The Matured box stands for two statuses, PreMatured and Matured. With no box ticked the list
// still holds a single 0, so the filter is never handed an empty list.
std::vector<std::int32_t> clsPrNKISubscription::statuses() const
{
    std::vector<std::int32_t> out;
    if (bMatured) out.insert(out.end(), {NkStatus::PreMatured, NkStatus::Matured});
    if (bContinue) out.push_back(NkStatus::Normal);
    if (bTransfer) out.push_back(NkStatus::Transferred);
    if (out.empty()) out.push_back(0);
    return out;
}

void clsPrNKISubscription::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("NK_Date", dDateStart).dateUpto("NK_Date", dDateUpto);
    f.serial("NK_Type", nCerName);
    f.oneOf("NK_Status", statuses());
    // Family mode lists the holders of a stored family only.
    if (bFmlyWise) f.always("Fmly_Sno IS NOT NULL");
    // Family mode wins over issue-date order. It must keep each family's rows together, since
    // accumulateRow compares a row only with the one before it. Trans_Sno at the end fixes the
    // order of purchases that are equal in all else.
    SetOrderBy(bFmlyWise        ? "Fmly_Name, Fmly_Sno, NK_Date, Trans_Sno"
               : bIssueDateWise ? "NK_Date, Trans_Sno"
                                : "Indv_NmPst, Indv_Sno, NK_Date, Trans_Sno");
}

void clsPrNKISubscription::startRun()
{
    // The certificates or the joint holder may have changed since the last run.
    certsOf_ = jointOf_ = -1;
    certs_.clear();
    joint_ = Joint();
}

// Each copy adds up its rows afresh; without the reset a second copy would print doubled totals.
// lastFamily_ goes back to Empty, which accumulateRow takes as the sign of the copy's first row.
void clsPrNKISubscription::startCopy()
{
    count_ = 0;
    denominations_ = dao::Currency();
    maturities_ = dao::Currency();
    firstOfFamily_ = true;
    lastFamily_ = dao::Variant();
}

// Marks the row where the family changes, for the address callbacks. Families 5, 5, 8 give true,
// false, true. lastFamily_ may be overwritten only after the comparison.
void clsPrNKISubscription::accumulateRow()
{
    const dao::Variant family = Value("Fmly_Sno");
    firstOfFamily_ = lastFamily_.isEmpty() || !(family == lastFamily_);
    lastFamily_ = family;
}

void clsPrNKISubscription::OnDetail()
{
    // Each purchase printed counts once, whatever the layout asks, in every copy.
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    ++count_;
    denominations_ = denominations_ + moneyOf(Value("NK_Amount"));
    maturities_ = maturities_ + maturityAmount();
}

dao::Currency clsPrNKISubscription::maturityAmount() const
{
    const bool held = heldStatus(nkCode(*this, "NK_Status"));
    return moneyOf(Value(held ? "NK_MaturityAmount" : "NK_PrematAmt"));
}

// Keeps the text for the row's Trans_Sno, so a layout that asks more than once on a row costs one
// query. The reference is to the cache itself, and its text changes once another purchase is asked
// for.
const std::string& clsPrNKISubscription::certificates()
{
    const dao::Variant trans = Value("Trans_Sno");
    const std::int32_t transSno = trans.isNull() ? -1 : static_cast<std::int32_t>(trans.toLong());
    if (transSno == certsOf_) return certs_;
    certsOf_ = transSno;
    certs_.clear();
    if (transSno < 0) return certs_;
    certs_ = nkPurchaseCertificates(Database(), Value("Indv_Sno"), transSno);
    return certs_;
}

// Looks up the joint holder's name and relation together, since two tokens ask for them on the
// same row. Only the first matching account row is used.
const clsPrNKISubscription::Joint& clsPrNKISubscription::joint()
{
    const dao::Variant trans = Value("Trans_Sno");
    const std::int32_t transSno = trans.isNull() ? -1 : static_cast<std::int32_t>(trans.toLong());
    if (transSno == jointOf_) return joint_;
    // Noted before the query, so a purchase with no account row is not looked up again for the
    // second token.
    jointOf_ = transSno;
    joint_ = Joint();
    if (transSno < 0) return joint_;
    dao::Recordset rs = Database().openRecordset(
        "SELECT NK_A1Name, NK_Relation FROM NscKvpAccount WHERE Indv_Sno = ? AND Trans_Sno = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {Value("Indv_Sno"), transSno});
    if (!rs.eof()) {
        joint_.name = data::textOf(rs.value("NK_A1Name"));
        const dao::Variant rel = rs.value("NK_Relation");
        joint_.relation = rel.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(rel.toLong());
    }
    rs.close();
    return joint_;
}

// ---- the parameter form -----------------------------------------------------------

namespace {

constexpr const char* kSubsFormName = "frmPrNKISubscription";
constexpr const char* kSubsWise = "optWise";
constexpr const char* kSubsIndvWise = "Individual Wise";
constexpr const char* kSubsFmlyWise = "Family Wise";
constexpr const char* kSubsIssueWise = "Issue Date Wise";
constexpr const char* kSubsSubscriber = "qdbSubscriber";
constexpr const char* kSubsFamily = "qdbFamily";
constexpr const char* kSubsFrom = "mhdStartDate";
constexpr const char* kSubsUpto = "mhdDateUpto";
constexpr const char* kSubsCerName = "qdbCerName";
constexpr const char* kSubsContinue = "chkStatContinue";
constexpr const char* kSubsMature = "chkStatMature";
constexpr const char* kSubsTrans = "chkStatTrans";
constexpr const char* kSubsOrderBy = "optOrderBy";
constexpr const char* kSubsOrderHolder = "Individual wise";
constexpr const char* kSubsOrderRegNo = "Reg.No. wise";
constexpr const char* kSubsOrderMatDate = "Mat.Date wise";

struct SubsMode {
    const char* caption;
    const char* dateFrame;
    std::int16_t reportId;
};

// Gives the caption, the date frame's title and the report number for a mode. Matured and
// DueMaturity share one report number and differ only in caption.
SubsMode subsMode(std::uint8_t mode)
{
    const data::SchemeReports& reports = data::schemeReports(data::rules::SchemeCode::NSC);
    switch (mode) {
    case NkRptMode::Matured: return {"Matured A/c Detail", "Maturity Date Range", reports.maturity};
    case NkRptMode::BranchTransfer: return {"Transferred A/c Detail", "Transfer Date Range", kRptNKIBrTransfered};
    case NkRptMode::MatIntimation: return {"Maturity Intimation", "Maturity Date Range", reports.intimation};
    case NkRptMode::DueMaturity: return {"Due Maturity Detail", "Maturity Date Range", reports.maturity};
    default: return {"NSC/KVP Subscriber List", "Start Date Range", reports.list};
    }
}

// The report of a mode other than the subscriber list.
quillon::RptIPrintPtr laterReport(const NKRptChoices& c)
{
    switch (c.mode) {
    case NkRptMode::BranchTransfer: return brTransferedReport(c);
    case NkRptMode::MatIntimation: return matIntimationReport(c);
    default: return preMatDetailReport(c);
    }
}

}  // namespace

ui::RptFormDesc subscriptionFormDesc(std::uint8_t mode)
{
    const SubsMode m = subsMode(mode);
    const bool dueMaturity = mode == NkRptMode::DueMaturity;
    ui::RptFormDesc d;
    d.formName = kSubsFormName;
    d.caption = m.caption;
    d.reportId = m.reportId;
    d.keepOpen = true;
    d.printSetup = false;
    d.forcePreview = true;
    // Due maturity has no issue-date order of its own: its order is chosen below.
    std::vector<std::string> wise{kSubsIndvWise, kSubsFmlyWise};
    if (!dueMaturity) wise.push_back(kSubsIssueWise);
    d.choice(kSubsWise, "", wise);
    // Settings made through last() belong to the parameter added just before, so each must stay
    // directly after it.
    d.last().start = std::string(kSubsIndvWise);
    // Only the picker shown narrows the list.
    d.subscriber(kSubsSubscriber, "Subscriber").when(kSubsWise, kSubsIndvWise);
    if (!dueMaturity) d.when(kSubsWise, kSubsIssueWise);
    d.family(kSubsFamily, "Family").when(kSubsWise, kSubsFmlyWise);
    d.last().lookupName = ui::look::FamilyNames;
    d.dateRange(kSubsFrom, kSubsUpto, "From:", "Upto:");
    d.last().frame = m.dateFrame;
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    d.last().from = d.last().upto = dao::Date();  // both start empty: no bound
    dao::QueryDesc names;
    // Every certificate name but the list's "* New *" entry, IVP under its own code.
    names.sql = "SELECT Help_Code, Help_Desc FROM GENE_HELP WHERE Help_Type = 21 AND Help_Code > 1";
    names.defaultOrder = "Help_Desc, Help_Code";
    d.account(kSubsCerName, "Certificate Type", names, "Help_Code", "Help_Desc");
    d.last().database = &gdbCommon;
    // Only the subscriber list can pick by status; in the other modes subscriptionChoices leaves
    // the three status flags at their defaults.
    if (mode == NkRptMode::Subscription) {
        d.check(kSubsContinue, "Continue", true);
        d.check(kSubsMature, "Matured", true);
        d.check(kSubsTrans, "Transferred", true);
    }
    if (dueMaturity) {
        d.choice(kSubsOrderBy, "Order By :", {kSubsOrderHolder, kSubsOrderRegNo, kSubsOrderMatDate});
        d.last().start = std::string(kSubsOrderHolder);
        // The first order follows the selection: by family while families are listed.
        d.changed = [](ui::frmRptParams& form, const std::string& name) {
            // An empty name is let through like the selection itself, so the caption can be set
            // without one particular parameter having changed.
            if (!name.empty() && name != kSubsWise) return;
            if (QAbstractButton* first = form.option(kSubsOrderBy, kSubsOrderHolder))
                first->setText(form.values().text(kSubsWise) == kSubsFmlyWise ? "Family wise" : kSubsOrderHolder);
        };
    }
    // Every opening starts as the form is drawn.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

// Reads the form into the choices the reports take. The issue-date, status and order choices are
// read only in modes whose form draws them.
NKRptChoices subscriptionChoices(const ui::RptParamValues& v, std::uint8_t mode)
{
    NKRptChoices c;
    c.mode = mode;
    const std::string wise = v.text(kSubsWise);
    c.bFmlyWise = wise == kSubsFmlyWise;
    c.bIssueDateWise = mode == NkRptMode::Subscription && wise == kSubsIssueWise;
    // A hidden picker is Null: no restriction.
    c.nIndv = v.code(kSubsSubscriber, 0);
    c.nFmly = v.code(kSubsFamily, 0);
    c.dDateStart = v.date(kSubsFrom);
    c.dDateUpto = v.date(kSubsUpto);
    c.nCerName = v.code(kSubsCerName, 0);
    if (mode == NkRptMode::Subscription) {
        c.bMatured = v.checked(kSubsMature);
        c.bContinue = v.checked(kSubsContinue);
        c.bTransfer = v.checked(kSubsTrans);
    }
    if (mode == NkRptMode::DueMaturity) {
        // The choices are numbered from 1 and nOrderBy from 0: Reg.No. wise is number 2 and is
        // stored as 1, which the maturity detail sorts by NK_RegNo. No selection falls back to 0,
        // the order by name.
        const int n = v.optionNo(kSubsOrderBy, {kSubsOrderHolder, kSubsOrderRegNo, kSubsOrderMatDate});
        c.nOrderBy = static_cast<std::uint8_t>(n > 0 ? n - 1 : 0);
    }
    return c;
}

// The subscriber list is made here; other modes go through laterReport, where anything but a
// branch transfer or an intimation becomes the maturity detail.
void startSubscriptionReport(std::uint8_t mode, ui::RptRequest& request)
{
    const NKRptChoices c = subscriptionChoices(request.values, mode);
    quillon::RptIPrintPtr report;
    if (mode == NkRptMode::Subscription) {
        auto list = std::make_shared<clsPrNKISubscription>();
        list->take(c);
        report = list;
    } else {
        report = laterReport(c);
    }
    if (report) request.print(report);
}

void openSubscriptionForm(std::uint8_t mode)
{
    // mode is captured by value because the callback runs when a report is asked for, by which
    // time this function may have returned.
    ui::OpenRptParams(subscriptionFormDesc(mode),
                      [mode](ui::RptRequest& request) { startSubscriptionReport(mode, request); },
                      shell::mainWindowWidget());
}

}  // namespace kd::schemes::nsckvp
