// NSC/KVP: new purchases on a generated agency, each saved as the purchase
// form saves it (savePurchase, its own transaction: an NSC of two
// certificates with a nominee), against raw SQLite making the same reads
// (the rate rows, the registration and certificate numbers taken, the next
// numbers) and writes in the same run; both start from copies of the same
// agency and must leave the same rows. The maturity the raw side writes is
// worked out before its clock runs: it times the file work.
//
// And the purchase view (frmViewNKIPurchase) opened on agencies of 5,000 and
// 50,000 purchases (200 and 2,000 run small), its first page read again,
// against raw SQLite reading the same first page.

#include "list_bench.h"
#include "scheme_bench.h"

#include <nsckvp/purchase.h>
#include <nsckvp/purchase_view.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <masters/view_launchers.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Named as well: the benchmark files may be built as one unit.
namespace nk_bench {
namespace {

using namespace kd::bench::schemes;
namespace nk = kd::schemes::nsckvp;

// Number of purchases in one iteration: 200 in a full run, 5 in a small one. It fixes the length
// of the list both sides save, so a run's time covers this many transactions, not one.
long purchasesPerRun() { return kd::bench::sized(200L, 5L); }

// The purchases each run saves: the agency's clients in turn, a branch each.
std::vector<nk::PurchaseEntry> purchasesToSave()
{
    std::vector<nk::PurchaseEntry> out;
    const dao::Date asOf = kd::gen::DefaultAsOf();
    sqlite3* ag = nullptr;
    sqlite3_open_v2((generatedAgency().folder + "/" + generatedAgency().agent).c_str(), &ag, SQLITE_OPEN_READONLY, nullptr);
    std::vector<int> clients;
    sqlite3_stmt* st = nullptr;
    // The order is fixed so that purchase k falls to the same client whenever the list is built
    // from the same agency. Number 1 is left out; fillNkAgency likewise gives out clients from 2
    // up.
    sqlite3_prepare_v2(ag, "SELECT Indv_Sno FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_Sno", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) clients.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(ag);
    // With no client the modulo below would divide by zero. The empty list is passed on instead,
    // and BM_NkPurchase_Layer reports it as an error.
    if (clients.empty()) return out;
    for (long k = 0; k < purchasesPerRun(); ++k) {
        nk::PurchaseEntry e;
        e.certName = nk::CertName::NSC;
        e.certType = e.cashLimitType = nk::CertType::Single;
        e.term = 5;
        e.date = asOf;
        e.indvSno = clients[static_cast<std::size_t>(k) % clients.size()];
        // Branches run from 1 to 20 and round again: k = 0 gives 1, k = 19 gives 20, k = 20 gives
        // 1.
        e.brncSno = static_cast<std::int16_t>(1 + k % 20);
        e.depositBy = nk::DepositMode::Cash;
        e.amount = dao::Currency::fromWhole(10000);
        // Registration numbers must differ within a run, as the save asks whether a number is
        // already taken before it writes.
        e.regNo = "B" + std::to_string(k + 1);
        // Two certificates of 5,000 make up the purchase's 10,000. Their numbers never repeat
        // across the list: k = 0 takes NB90000000 and NB90000001, k = 1 takes NB90000002 and
        // NB90000003.
        for (int c = 0; c < 2; ++c)
            e.certificates.push_back({"NB" + std::to_string(90000000 + 2 * k + c), "BKB", std::to_string(2 * k + c + 1),
                                      dao::Currency::fromWhole(5000)});
        nk::NomineeEntry n;
        n.name = "Bench Nominee " + std::to_string(k + 1);
        n.relation = 4;
        n.dob = dao::Date::fromYmd(1990, 2, 1);
        n.add1 = "Main Road";
        n.from = asOf;
        e.nominees = std::vector<nk::NomineeEntry>{n};
        out.push_back(std::move(e));
    }
    return out;
}

const std::vector<nk::PurchaseEntry>& purchases()
{
    // Built on first use and then kept, so both sides save the very same entries. The final
    // comparison of rows rests on that.
    static const std::vector<nk::PurchaseEntry> p = purchasesToSave();
    return p;
}

// The agency file each side wrote last. Every iteration works on a new copy and overwrites the
// name, so SummaryNSCKVP compares the rows of the last iteration of each side.
std::string gLayerFile, gRawFile;

// Times only the savePurchase calls. Copying and opening the agency come before the clock is
// resumed, and closing it comes after the clock is paused again.
void BM_NkPurchase_Layer(benchmark::State& state)
{
    // Fetched before the loop, so reading the clients and building the entries never falls into
    // the measured time.
    const std::vector<nk::PurchaseEntry>& todo = purchases();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshAgencyCopy("nk-layer");
        openAgencyCopy(folder);
        // Set to the same day the entries carry as their purchase date, and made afresh in each
        // iteration's scope.
        dao::ClockScope at(kd::gen::DefaultAsOf());
        state.ResumeTiming();
        for (const nk::PurchaseEntry& e : todo) {
            const nk::SaveResult r = nk::savePurchase(kd::gdbPos, e);
            if (!r.saved) {
                state.SkipWithError(("a purchase was refused: " + r.refusal).c_str());
                break;
            }
        }
        state.PauseTiming();
        // The files are closed before the name is handed on, since the summary later opens this
        // file by itself to read its rows.
        closeAgencyFiles();
        gLayerFile = folder + "/" + generatedAgency().pos;
        state.ResumeTiming();
    }
    if (todo.empty()) state.SkipWithError("the agency has no client");
    state.counters["purchases"] = static_cast<double>(todo.size());
}

// The raw save's statements, prepared once in this order for every purchase.
struct NkRawSaveStatements {
    // Preparing resolves table names at once, so the rates file must already be attached as
    // "rates" when this is built. Several values in the purchase insert are literals, among them
    // the term of 5 and the account type. They fit only the entries purchasesToSave makes: change
    // the term there and the 5 here must follow, or the rows of the two sides will differ.
    explicit NkRawSaveStatements(sqlite3* db) : begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT"),
        rate(db, "SELECT * FROM rates.NSCInterestRates WHERE NSC_InterestDate < ? "
                 "ORDER BY NSC_InterestDate DESC, rowid DESC LIMIT 1"),
        regTaken(db, "SELECT Count(*) FROM NscKvpTransaction WHERE NK_RegNo = ? AND Trans_Sno <> 0 AND Brnc_Sno = ?"),
        certTaken(db, "SELECT Count(*) FROM NscKvpBookIssue WHERE NK_PageNo = ? AND Trans_Sno <> 0"),
        nextTrans(db, "SELECT Max(Trans_Sno) FROM NscKvpTransaction"),
        insPurchase(db,
            "INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Year, NK_DepositBy, NK_Amount, NK_Date, "
            "NK_Sno, NK_Narration, NK_Chk_Numb, NK_Chk_Date, NK_Bank_Name, Brnc_Sno, NK_Status, NK_NoOfPages, NK_AccountType, "
            "NK_MaturityDate, NK_Nomination, NK_MaturityAmount, NK_TotalAmount, NK_Report, NK_Transfer, NK_Convert, "
            "NK_Prematurity, NK_PrematAmt, NK_PrematDate, NK_RegNo, Bank_Sno, NscKvp_NARRATION) "
            "VALUES (?, ?, ?, 2, 5, 2, ?, ?, 0, '', '', NULL, '', ?, 1, ?, 2, ?, 0, ?, 0.0, 0, 0, 0, 0, 0.0, NULL, ?, 0, '')"),
        nextCert(db, "SELECT Max(NK_Sno) FROM NscKvpBookIssue"),
        insCert(db, "INSERT INTO NscKvpBookIssue (Agnt_Sno, Indv_Sno, Trans_Sno, NK_PageNo, NK_Amount, NK_Value, NK_Sno, "
                    "NK_Rcpt, NK_BookNo) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
        noHolders(db, "DELETE FROM NscKvpAccount WHERE Trans_Sno = ?"),
        noNominees(db, "DELETE FROM NscKvpNomination WHERE Trans_Sno = ?"),
        insNominee(db,
            "INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Title, NK_A1Name, NK_A1Dob, NK_A1Add1, "
            "NK_A1Add2, NK_A1Add3, NK_A1Add4, NK_A1City, NK_A1State, NK_A1Pin, NK_A1Phone, NK_A1Fax, NK_A1Mobile, NK_Relation, "
            "NK_Amount, NK_Type, NK_Date, NK_Relate, NG_Name, NG_Relation, NG_Add1, NG_Add2, NG_Add3, NG_Add4, NG_Title, "
            "Nomi_From, Nomi_Upto) VALUES (?, ?, ?, ?, 0, ?, ?, ?, '', '', '', 0, 0, '', '', '', '', 0, ?, 2, ?, ?, '', 0, '', '', "
            "'', '', 0, ?, NULL)"),
        setNominees(db, "UPDATE NscKvpTransaction SET NK_Nomination = ? WHERE Trans_Sno = ?")
    {
    }
    // C++ builds members in the order they are declared here, whatever the initializer list says,
    // so this order is the one in which the statements are prepared. Keep the two lists alike.
    RawStmt begin, commit, rate, regTaken, certTaken, nextTrans, insPurchase, nextCert, insCert, noHolders, noNominees,
        insNominee, setNominees;
};

// The registration and each certificate asked as the entry's checks ask them.
void nkRawAskTaken(NkRawSaveStatements& st, const nk::PurchaseEntry& e)
{
    // A registration number is looked for within the purchase's branch only, while a certificate
    // number below is looked for over the whole table. The counts are not used: the reads are made
    // for their cost.
    st.regTaken.text(1, e.regNo);
    st.regTaken.integer(2, e.brncSno);
    st.regTaken.done();
    for (const nk::CertificateEntry& c : e.certificates) {
        st.certTaken.text(1, c.number);
        st.certTaken.done();
    }
}

// The purchase's row under the next number; returns that number.
long long nkRawInsertPurchase(NkRawSaveStatements& st, const nk::PurchaseEntry& e, long long agent,
                              const std::string& day, const std::string& matDay, const nk::Maturity& maturity)
{
    // Max without GROUP BY gives one row even on an empty table, so having no row here means the
    // read itself failed.
    if (!st.nextTrans.row()) throw std::runtime_error("no number");
    // On an empty table Max is NULL, which SQLite hands over as 0, so the first purchase gets 1.
    // The value has to be taken before the reset on the next line, which ends the row.
    const long long transSno = sqlite3_column_int64(st.nextTrans.st, 0) + 1;
    st.nextTrans.reset();
    RawStmt& ins = st.insPurchase;
    ins.integer(1, agent);
    ins.integer(2, e.indvSno);
    ins.integer(3, transSno);
    ins.num(4, e.amount.toDouble());
    ins.text(5, day);
    ins.integer(6, e.brncSno);
    ins.integer(7, static_cast<long long>(e.certificates.size()));
    ins.text(8, matDay);
    ins.num(9, maturity.amount.toDouble());
    ins.text(10, e.regNo);
    ins.done();
    return transSno;
}

// Its certificates, numbered on from the largest.
void nkRawInsertCertificates(NkRawSaveStatements& st, const nk::PurchaseEntry& e, long long agent, long long transSno)
{
    if (!st.nextCert.row()) throw std::runtime_error("no number");
    // Read once per purchase and then counted up in memory. If the largest is 40, the two
    // certificates get 41 and 42, and the next purchase reads 42 as its largest.
    long long nkSno = sqlite3_column_int64(st.nextCert.st, 0) + 1;
    st.nextCert.reset();
    for (const nk::CertificateEntry& c : e.certificates) {
        st.insCert.integer(1, agent);
        st.insCert.integer(2, e.indvSno);
        st.insCert.integer(3, transSno);
        st.insCert.text(4, c.number);
        st.insCert.num(5, c.value.toDouble());
        st.insCert.integer(6, nkSno++);
        st.insCert.text(7, c.receiptNo);
        st.insCert.text(8, c.bookNo);
        st.insCert.done();
    }
}

// Its holders and nominees written afresh, and the count of nominees on the purchase.
void nkRawReplaceNominees(NkRawSaveStatements& st, const nk::PurchaseEntry& e, long long agent, long long transSno,
                          const std::string& day)
{
    // Both deletes run although a new purchase has no such rows yet.
    st.noHolders.integer(1, transSno);
    st.noHolders.done();
    st.noNominees.integer(1, transSno);
    st.noNominees.done();
    long long sno = 0;
    // The entry must carry a nominee list, as each one from purchasesToSave does; it is
    // dereferenced without a test.
    for (const nk::NomineeEntry& n : *e.nominees) {
        RawStmt& ins = st.insNominee;
        ins.integer(1, agent);
        ins.integer(2, e.indvSno);
        ins.integer(3, transSno);
        // Nominees are numbered from 1 within their purchase, unlike certificates, which are
        // numbered through the whole table.
        ins.integer(4, ++sno);
        ins.text(5, n.name);
        ins.text(6, n.dob.toIso());
        ins.text(7, n.add1);
        ins.num(8, e.amount.toDouble());
        ins.text(9, day);
        ins.integer(10, n.relation);
        ins.text(11, n.from.toIso());
        ins.done();
    }
    // After the loop sno equals the number of nominees written. The purchase was inserted with 0
    // in this column, so with one nominee this turns it into 1.
    st.setNominees.integer(1, sno);
    st.setNominees.integer(2, transSno);
    st.setNominees.done();
}

// Writes every entry in a transaction of its own, as the program's side does; one transaction
// around them all would save the commits being measured. The single maturity serves all entries
// because they share date, term and amount.
void saveByRaw(sqlite3* db, const std::vector<nk::PurchaseEntry>& todo, const nk::Maturity& maturity)
{
    // The rate query asks for dates strictly before its parameter, so the day after is bound to
    // let in a rate that starts on the purchase day. For a purchase on 1 March, 2 March is bound
    // and a rate dated 1 March still counts.
    const std::string day = kd::gen::DefaultAsOf().toIso(), dayAfter = dao::dateAdd("d", 1, kd::gen::DefaultAsOf()).toIso();
    const std::string matDay = maturity.date.toIso();
    const long long agent = kd::gnAgntSno;
    // Prepared inside the measured time, but once for the whole list, so the cost is spread over
    // all purchases.
    NkRawSaveStatements st(db);
    for (const nk::PurchaseEntry& e : todo) {
        // The maturity looked up (the date, then the value), before the transaction as the save does.
        for (int i = 0; i < 3; ++i) {
            st.rate.text(1, dayAfter);
            st.rate.done();
        }
        // IMMEDIATE takes the write lock at the start, so the largest numbers read below cannot be
        // changed by another connection before the rows are inserted.
        st.begin.done();
        nkRawAskTaken(st, e);
        const long long transSno = nkRawInsertPurchase(st, e, agent, day, matDay, maturity);
        nkRawInsertCertificates(st, e, agent, transSno);
        nkRawReplaceNominees(st, e, agent, transSno, day);
        st.commit.done();
    }
}

void BM_NkPurchase_Raw(benchmark::State& state)
{
    const std::vector<nk::PurchaseEntry>& todo = purchases();
    // Worked out from the same date, name, term and amount that purchasesToSave gives its entries.
    // These arguments must change together with that function, or the maturity columns will not
    // match.
    const std::optional<nk::Maturity> maturity =
        nk::maturityOf(kd::gen::DefaultAsOf(), nk::CertName::NSC, 5, dao::Currency::fromWhole(10000));
    if (!maturity) {
        state.SkipWithError("no NSC rate on the generator's date");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshAgencyCopy("nk-raw");
        gRawFile = folder + "/" + generatedAgency().pos;
        sqlite3* raw = openRawLikeLayer(gRawFile);
        // Has to come before saveByRaw, whose rate statement names this attached file.
        attachRatesReadOnly(raw, kd::gdbRates.name());
        state.ResumeTiming();
        try {
            saveByRaw(raw, todo, *maturity);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        // The prepared statements are local to saveByRaw and have gone out of scope by now, also
        // when it threw.
        sqlite3_close(raw);
        state.ResumeTiming();
    }
    state.counters["purchases"] = static_cast<double>(todo.size());
}

// Reads all four tables a purchase touches. Every column is taken, so a wrong literal in the raw
// insert shows up, and each query is sorted, so the order in which rows were stored mostly does
// not matter.
std::vector<std::string> purchaseRows(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT * FROM NscKvpTransaction ORDER BY Trans_Sno",
                                    "SELECT * FROM NscKvpBookIssue ORDER BY NK_Sno",
                                    "SELECT * FROM NscKvpNomination ORDER BY Trans_Sno, NK_SNO",
                                    "SELECT * FROM NscKvpAccount ORDER BY Trans_Sno"});
}

// ---- the purchase view ------------------------------------------------------

using namespace kd::bench::lists;

// `purchases` NSC and KVP purchases of 4 in 5 as many clients, two certificates each, plain rows in bulk.
void fillNkAgency(long purchases, int agency)
{
    // Odd and even rows differ: i = 1 gets type 3 and term 0, i = 2 gets type 2 and term 5. Every
    // row gets a registration number, 'R1', 'R2' and on, because the raw page query skips
    // purchases without one.
    fillListAgency(
        purchases, agency,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Year, NK_DepositBy, NK_Amount, NK_Date, "
        "NK_Sno, NK_Narration, NK_Chk_Numb, NK_Bank_Name, Brnc_Sno, NK_Status, NK_NoOfPages, NK_AccountType, "
        "NK_MaturityDate, NK_Nomination, NK_MaturityAmount, NK_TotalAmount, NK_Report, NK_Transfer, NK_Convert, "
        "NK_Prematurity, NK_PrematAmt, NK_RegNo, Bank_Sno, NscKvp_NARRATION) "
        "SELECT ?, 2 + (i % ?), i, 2 + (i % 2), 5 * (1 - i % 2), 2, 10000, '2025-01-01', 0, '', '', '', 1 + (i % 20), 1, 2, 2, "
        "'2030-01-01', 0, 14490, 0, 0, 0, 0, 0, 0, 'R' || i, 0, '' FROM n",
        [] {
            // Works from the purchases already in the table, so it must run after the insert
            // above. Joining each to k = 0 and 1 gives two certificates with numbers of their own:
            // purchase 1 gets 2 and 3, purchase 2 gets 4 and 5.
            kd::gdbPos.execute(
                "INSERT INTO NscKvpBookIssue (Agnt_Sno, Indv_Sno, Trans_Sno, NK_PageNo, NK_Amount, NK_Value, NK_Sno, NK_Rcpt, NK_BookNo) "
                "SELECT Agnt_Sno, Indv_Sno, Trans_Sno, 'NL' || (Trans_Sno * 2 + k), 5000, 0, Trans_Sno * 2 + k, '0', '0' "
                "FROM NscKvpTransaction, (SELECT 0 AS k UNION ALL SELECT 1)",
                dao::opt::FailOnError);
        });
}

void useNkAgency(long purchases)
{
    // One set shared by the view and raw benchmarks. The size is part of the agency's name, so the
    // same size leads each of them to the same data and the two sizes stay apart.
    static ListAgencies agencies([] { return schemeBenchDir(); });
    agencies.use("nk-list-" + std::to_string(purchases),
                 [&](const kd::gen::GeneratedAgency& a) { fillNkAgency(purchases, a.agencySno); });
}

// Returns a new window without a parent; BM_NkViewPage takes ownership of it in a unique_ptr.
QWidget* openView()
{
    kd::masters::AccountViewChoice all;
    all.viewType = kd::masters::AccountViewChoice::kBranch;
    return new nk::frmViewNKIPurchase(all, {});
}

// Purchase numbers of the first page, by list size: one map filled by the view when it opens, the
// other by raw SQLite. SummaryNSCKVP checks that they agree.
std::map<long, std::vector<long>> gViewPage, gRawViewPage;

void BM_NkOpenView(benchmark::State& state)
{
    const long purchases = state.range(0);
    kd::widgets::ScriptedAnswers answers;
    useNkAgency(purchases);
    timeOpening(state, openView, purchases, [&](QWidget* w) {
        // If the window holds no list, nothing is recorded for this size.
        if (kd::ui::BrowseModel* m = biggestList(w)) gViewPage[purchases] = keysOf(*m);
    });
}

void BM_NkViewPage(benchmark::State& state)
{
    const long purchases = state.range(0);
    kd::widgets::ScriptedAnswers answers;
    useNkAgency(purchases);
    // The window is opened before timing starts and must outlive the model below, which belongs to
    // it. Only the reading again of the page is measured.
    std::unique_ptr<QWidget> w(openView());
    kd::ui::BrowseModel* m = biggestList(w.get());
    timeReload(state, m);
}

// The view's first page by raw SQLite: the agency's purchases with a
// registration number and a holder on file, in the file's order.
void BM_NkRawViewPage(benchmark::State& state)
{
    const long purchases = state.range(0);
    useNkAgency(purchases);
    // Without ORDER BY the query can stop as soon as LIMIT is met, with no sort of the whole
    // table. The inner join drops purchases whose client is not in the attached "ag" file.
    const char* sql = "SELECT c.Indv_NmPst, a.NK_Type, a.NK_AccountType, a.NK_RegNo, a.Brnc_Sno, a.NK_Amount, a.NK_Date, "
                      "a.Trans_Sno FROM NscKvpTransaction AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
                      "WHERE a.Agnt_Sno = ? AND a.NK_RegNo <> '' LIMIT ?";
    // The 7 is the zero-based column of Trans_Sno, the key compared with the view's. The page is
    // capped at the list's size, for lists shorter than a full page.
    gRawViewPage[purchases] =
        rawFirstPage(state, sql, bindAgentPage(kd::gnAgntSno), 7, std::min<long>(kFirstPage, purchases));
}

const int kRuns = kd::bench::sized(5, 1);

// Each run's commits wait on a disk the machine shares: the sides in pairs.
const bool kPairsRegistered =
    (kd::bench::registerPairs("BM_NkPurchase_Layer", BM_NkPurchase_Layer, "BM_NkPurchase_Raw", BM_NkPurchase_Raw, kRuns), true);
// The iteration count is fixed, not left to the library to choose, since each opening builds a
// whole window. Reading a page again is lighter, so the two below run 20 times.
BENCHMARK(BM_NkOpenView)->Apply(sizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(5, 1));
BENCHMARK(BM_NkViewPage)->Apply(sizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));
BENCHMARK(BM_NkRawViewPage)->Apply(sizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));

}  // namespace
}  // namespace nk_bench

namespace kd::bench::schemes {

// Prints the results and returns 1 if either comparison reports a failure, else 0. A part is
// printed only when both of its measurements exist, so a filtered run still works.
int SummaryNSCKVP(const Reporter& r)
{
    using namespace nk_bench;
    int rc = 0;
    const Spread layer = spreadOf(r, "BM_NkPurchase_Layer"), raw = spreadOf(r, "BM_NkPurchase_Raw");
    if (layer.valid() && raw.valid()) {
        std::printf("\nNSC purchases (two certificates and a nominee each), %.0f a run, program / raw SQLite\n",
                    r.counter("BM_NkPurchase_Layer", "purchases"));
        // The rows are read only here, where both sides are known to have run and so have set
        // their file names.
        if (printSideBySide(layer, raw, purchaseRows(gLayerFile) == purchaseRows(gRawFile),
                            r.pairedRatio("BM_NkPurchase_Layer", "BM_NkPurchase_Raw")) != 0)
            rc = 1;
    }
    const std::string s = std::to_string(smallList()), l = std::to_string(largeList());
    // The names must match the registered benchmarks, with the list size after the slash as the
    // library writes an argument.
    const Spread os = spreadOf(r, "BM_NkOpenView/" + s), ol = spreadOf(r, "BM_NkOpenView/" + l);
    const Spread ps = spreadOf(r, "BM_NkViewPage/" + s), pl = spreadOf(r, "BM_NkViewPage/" + l);
    const Spread rs = spreadOf(r, "BM_NkRawViewPage/" + s), rl = spreadOf(r, "BM_NkRawViewPage/" + l);
    // The goals are only printed as text; the times below do not affect the return value.
    std::printf("\nNSC/KVP purchase view at %s and %s purchases (goals: < 150 ms at %s, at most 1.2x the smaller)\n",
                s.c_str(), l.c_str(), l.c_str());
    if (os.valid() && ol.valid())
        std::printf("  open        %8.2f %8.2f ms  %s\n", os.median, ol.median, ratioText(ol.median, os.median, false).c_str());
    if (ps.valid() && pl.valid())
        std::printf("  first page  %8.2f %8.2f ms  %s\n", ps.median, pl.median, ratioText(pl.median, ps.median, false).c_str());
    if (rs.valid() && rl.valid())
        std::printf("  raw page    %8.3f %8.3f ms  (raw SQLite, the same first page)\n", rs.median, rl.median);
    if (lists::comparePages(gViewPage, gRawViewPage, "purchase view", "purchases") != 0) rc = 1;
    return rc;
}

}  // namespace kd::bench::schemes
