// The savings certificates' rate tables: the interest rates of NSC and KVP,
// their commission and incentive rates and their premature payouts. NSC has
// a table for the 10-year term and one for every other term; every other
// certificate (KVP, IVP) shares the KVP table. The lists pick the table with
// two combos, the certificate and the term.
#include "rate_forms_certificates.h"

#include "form_helpers.h"
#include "rate_pairs.h"

#include <masters/services.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace kd::masters {

using namespace detail;

namespace {

// The kind picks the table in certTable and the builder in certPair, so a new kind needs a case in
// both.
enum class CertList { Interest, CommIncentive, Premature };

// The three lists of the certificates, each with its entry dialog.
struct CertListName {
    const char* list;
    CertList kind;
    const char* data::SchemeRateDialogs::*dialog;  // as the certificates' scheme rows name it
};
// The order is fixed: certInterestPair, certCommPair and certPrematurePair take entries 0, 1 and 2
// by index, so a moved row would give a list another list's name and dialog.
const CertListName kCertLists[] = {{"frmNKICommission", CertList::Interest, &data::SchemeRateDialogs::interest},
                                   {"frmNKICommIncentive", CertList::CommIncentive,
                                    &data::SchemeRateDialogs::commission},
                                   {"frmNKIPreMatTable", CertList::Premature, &data::SchemeRateDialogs::premature}};

// The dialog name is read from the NSC scheme row through the member pointer, whichever
// certificate the list is showing.
const char* certDialog(const CertListName& c) { return data::scheme(data::Scheme::NSC).rateDialogs.*c.dialog; }

constexpr int kCertHelpType = 21;
constexpr int kCertNsc = 2;
constexpr int kCertKvp = 3;
constexpr int kCertTenYears = 10;

bool certIsNsc(int code) {
    return code == kCertNsc;
}

// The term counts for NSC alone. Interest with code 2 gives NSCInterestRates_10 for term 10 and
// NSCInterestRates for term 5, 0 or -1; code 3 gives KVPInterestRates whatever the term. The names
// are joined into SQL text by the band helpers, so they must stay fixed literals and never come
// from input.
std::string certTable(CertList kind, int code, int term) {
    const bool ten = term == kCertTenYears;
    switch (kind) {
        case CertList::Interest:
            return certIsNsc(code) ? (ten ? "NSCInterestRates_10" : "NSCInterestRates") : "KVPInterestRates";
        case CertList::CommIncentive:
            return certIsNsc(code) ? (ten ? "NSCCommIncRates_10" : "NSCCommIncRates") : "KVPCommIncRates";
        case CertList::Premature:
            break;
    }
    return certIsNsc(code) ? (ten ? "NSCPremature_10" : "NSCPremature") : "KVPPremature";
}

std::string certName(int code) {
    std::string name;
    try {
        name = data::modComnNscL::GetHelpDesc(kCertHelpType, static_cast<std::int16_t>(code), false);
    } catch (const std::exception&) {
        // No common file: the dialog still works, it only cannot name the certificate.
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Rates are kept in single precision; 8.7 comes back as 8.69999980926514.
// Published rates have at most two decimals, so four give the typed rate.
double certRate(const dao::Variant& v) {
    // A rate just typed and the same rate read back must end as the same double, because ownBands
    // compares bands exactly. Going through float first brings both to one value: 8.7 becomes
    // 8.6999998, times 10000 rounds to 87000, and the result is 8.7.
    const auto stored = static_cast<double>(static_cast<float>(v.toDouble()));
    return std::round(stored * 10000) / 10000;
}

// The maturity value of a face value of 1000, as the post office publishes
// it: the value of Rs 100 to the paisa, times ten. Interest is compounded
// half-yearly on certificates bought before 1.4.2016 and yearly from then,
// over the row's own maturity period.
double nscMaturityValue(const dao::Date& wef, double rate, double years) {
    // The first of April 2016 itself already counts as yearly.
    const bool yearly = wef >= dao::Date::fromYmd(2016, 4, 1);
    // Half-yearly means half the rate over twice the periods, hence rate / 200 and 2 * years. For
    // 8 percent over 5 years, yearly growth is 1.08^5 = 1.469328 and half-yearly growth is 1.04^10
    // = 1.480244.
    const double growth = yearly ? std::pow(1 + rate / 100, years) : std::pow(1 + rate / 200, 2 * years);
    // Four decimals of growth are the paisa of Rs 100, so the rounding has to come before the
    // scaling to 1000: 1.469328 becomes 14693 and then 1469.3, not 1469.33.
    return std::round(growth * 10000) / 10;
}

// A KVP doubles the money in its maturity period.
constexpr double kKvpMaturityValue = 2000;

// The six premature bands an NSC save writes for its date: Rs 100 grows by
// the rate each year held, rounded to the paisa at each step.
struct CertBand {
    int start = 0, end = 0;
    // Whole units rather than doubles, so that the defaulted comparison below is exact for amounts
    // calculated here and amounts read from the table.
    std::int64_t deposited = 0, payable = 0;  // currency units
    bool operator==(const CertBand&) const = default;
};

// At 8 percent the payable amounts are 108.00, 116.64, 125.97, 136.05, 146.93 and 158.68. The
// result must be the same on each call for the same rate, since ownBands recognises a saved set by
// working it out again; a change to the formula leaves sets already stored unrecognised.
std::vector<CertBand> nscBands(double rate) {
    const double f = (rate + 100) / 100;
    std::vector<CertBand> bands;
    double payable = 100;
    for (int i = 1; i <= 6; ++i) {
        payable = std::round(payable * f * 100) / 100;
        const int start = 12 * i;
        // Each band covers twelve months and meets the next without a gap: 12-23, 24-35 and so on
        // to 60-71. The sixth starts at 72 and runs on to 99.
        bands.push_back({start, i == 6 ? 99 : start + 11, dao::Currency::fromWhole(100).units(),
                         dao::Currency::fromDouble(payable).units()});
    }
    return bands;
}

// Reads the bands of one date in the order nscBands builds them, by rising start month, so that
// the two vectors can be compared element by element. The columns are those of the NSC premature
// tables, so a KVP table cannot be passed here. No bands gives an empty vector.
std::vector<CertBand> bandsAt(dao::Database& db, const std::string& table, const dao::Variant& date) {
    std::vector<CertBand> out;
    dao::Recordset rs =
        db.openRecordset("SELECT N_StartMonth, N_EndMonth, N_AmountDeposited, N_AmountPayable FROM " + table +
                             " WHERE N_DATE = ? ORDER BY N_StartMonth, N_EndMonth",
                         dao::RecordsetType::Snapshot, dao::opt::None, {date});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.value("N_StartMonth").toLong()),
                       static_cast<int>(rs.value("N_EndMonth").toLong()),
                       dao::Currency::fromDouble(rs.value("N_AmountDeposited").toDouble()).units(),
                       dao::Currency::fromDouble(rs.value("N_AmountPayable").toDouble()).units()});
    // Closed here because callers go on to delete from or insert into the same table.
    rs.close();
    return out;
}

// The bands of a date are the interest row's own when they are exactly the
// six its save writes; shipped or hand-made bands are never touched.
bool ownBands(dao::Database& db, const std::string& table, const dao::Variant& date, double rate) {
    // One band added, missing or altered makes the whole set count as foreign. The rate must have
    // gone through certRate, as it did when the bands were written, or a stray digit could shift a
    // rounded amount.
    return bandsAt(db, table, date) == nscBands(rate);
}

// Removes every band of the date, whoever entered it, so callers ask ownBands first.
void dropBands(dao::Database& db, const std::string& table, const dao::Variant& date) {
    db.execute("DELETE FROM " + table + " WHERE N_DATE = ?", dao::opt::None, {date});
}

// Does not look for bands already there; the caller makes sure that the date has none.
void writeBands(dao::Database& db, const std::string& table, const dao::Variant& date, double rate) {
    for (const CertBand& b : nscBands(rate))
        db.execute("INSERT INTO " + table +
                       " (N_DATE, N_StartMonth, N_EndMonth, N_AmountDeposited, N_AmountPayable) VALUES (?, "
                       "?, ?, ?, ?)",
                   dao::opt::None,
                   {date, b.start, b.end, dao::Currency::fromUnits(b.deposited),
                    dao::Currency::fromUnits(b.payable)});
}

// A term of 0 (none chosen) or -1 (set for KVP) gives an empty frame caption; 10 gives " 10 Year
// ".
std::string yearCaption(int term) {
    return term > 0 ? " " + std::to_string(term) + " Year " : std::string();
}

RateText certNameText(int code) {
    return {"txtCerName", "Certificate Name", certName(code)};
}

// Builds the interest list and dialog for one certificate and term. The two tables have matching
// columns under different prefixes. An NSC pair also gets three hooks that keep the premature
// bands in step with the rate: derive clears the old set, afterSave writes the new one and
// beforeDelete removes it with its row.
RatePair certInterestPair(int code, int term) {
    const std::string p = certIsNsc(code) ? "NSC" : "KVP";
    const std::string table = certTable(CertList::Interest, code, term);
    const std::string date = p + "_InterestDate", amount = p + "_Amount", rate = p + "_InterestRates",
                      years = p + "_NoOfYears";
    RatePair pair = namedPair(kCertLists[0].list, "NKI/KVP Interest Rates", certDialog(kCertLists[0]),
                              "NSC/KVP Interest Rates Addition", table,
                              certIsNsc(code) ? "O_NSCIntCommRates" : "O_KVPIntCommRates", {date});
    RateColumn periodColumn{"Maturity Period", years};
    // An NSC row without years ends the term's sales from its date (the
    // purchase refuses the term after it): the list says so, not a blank.
    if (certIsNsc(code))
        periodColumn.text = [](const dao::Variant& v) { return v.isNull() ? std::string("Sale closed") : rateCellText(v); };
    pair.grid = {{"Date w.e.f.", date},
                 {"Denomination", amount, false, true},
                 {"Commission Rate", p + "_CommRate", true},
                 {"Interest Rate", rate},
                 periodColumn,
                 {"BookMark", "", true}};
    RateInput wef = dateInput(date);
    wef.initial = dao::Date::today();
    RateInput amt{"mhrAmt", "Denomination", amount, RateInput::Kind::Real, RateInput::Range::Positive,
                  2,        1000.0};
    RateInput intRate = percentInput("mhrIntRate", "Interest Rates", rate);
    intRate.initial = 0.0;
    // Four decimals: a KVP period is its months over 12 (9.5833).
    RateInput period{
        "mhdMatPeriod", "Maturity Period", years, RateInput::Kind::Real, RateInput::Range::Positive, 4, 0.0,
        "(in Years)"};
    pair.inputs = {wef, amt, intRate, period};
    pair.texts = {certNameText(code)};
    pair.frame = "fraMain";
    pair.frameCaption = yearCaption(term);
    pair.okAfter = "mhdMatPeriod";
    pair.deleteText = "Interest Table";
    // KVP is finished here: its maturity value is a constant and its premature table is not filled
    // from the rate, so it needs none of the band hooks below.
    if (!certIsNsc(code)) {
        pair.note = "The maturity value of 1000 is 2000: the money doubles in the maturity period.";
        pair.derive = [](RateSave& s) { s.row["KVP_MaturityValue"] = kKvpMaturityValue; };
        return pair;
    }
    pair.note =
        "The maturity value of 1000 is worked out from the rate and the maturity period: interest "
        "compounded half-yearly before 01/04/2016, yearly from then.";
    // Taken with the same term as the rates, so a 10-year rate keeps its bands in NSCPremature_10.
    const std::string bands = certTable(CertList::Premature, code, term);
    // The hooks outlive this function, so they hold their own copies of the table names.
    pair.derive = [table, bands](RateSave& s) {
        const dao::Variant& wefDate = s.row.at("NSC_InterestDate");
        // Worked out on adds and edits alike, for a face value of 1000 whatever denomination is
        // entered.
        s.row["NSC_MaturityValue"] = nscMaturityValue(
            wefDate.toDate(), certRate(s.row.at("NSC_InterestRates")), s.row.at("NSC_NoOfYears").toDouble());
        // A new row has no earlier date or rate, so there are no bands of its own to clear.
        if (s.add) return;
        // The old row's own bands go, to be written again for its new date and rate.
        const dao::Variant& oldDate = s.oldKey.at("NSC_InterestDate");
        // The old rate is needed to recognise the old bands, and it is read from the table, so
        // this has to run while the row is still stored with its former values.
        dao::Recordset rs =
            s.db.openRecordset("SELECT NSC_InterestRates FROM " + table + " WHERE NSC_InterestDate = ?",
                               dao::RecordsetType::Snapshot, dao::opt::None, {oldDate});
        const bool found = !rs.eof();
        const double oldRate = found ? certRate(rs.value("NSC_InterestRates")) : 0;
        rs.close();
        // Changing 8 to 7.7 on the same date drops the six bands of 8 percent here, and afterSave
        // then finds the date empty and writes those of 7.7. Had one amount been altered by hand,
        // the set would stay and afterSave would write nothing.
        if (found && ownBands(s.db, bands, oldDate, oldRate)) dropBands(s.db, bands, oldDate);
    };
    pair.afterSave = [bands](const RateSave& s) {
        const dao::Variant& wefDate = s.row.at("NSC_InterestDate");
        // Any band already on the date, even a single one, stops the writing, so a hand-made set
        // is never mixed with calculated bands.
        if (bandsAt(s.db, bands, wefDate).empty())
            writeBands(s.db, bands, wefDate, certRate(s.row.at("NSC_InterestRates")));
    };
    // The row's rate is what identifies the bands as its own. Bands that differ from the
    // calculated six stay in the table after the interest row is gone.
    pair.beforeDelete = [bands](dao::Database& db, const dao::RowValues& row) {
        const dao::Variant& wefDate = row.at("NSC_InterestDate");
        if (ownBands(db, bands, wefDate, certRate(row.at("NSC_InterestRates"))))
            dropBands(db, bands, wefDate);
    };
    return pair;
}

// Both rates are stored as entered, with nothing derived from them, so this pair has no save or
// delete hooks.
RatePair certCommPair(int code, int term) {
    const std::string p = certIsNsc(code) ? "NSC" : "KVP";
    const std::string date = p + "_DateWef", comm = p + "_CommRates", incentive = p + "_IncenRates";
    RatePair pair =
        namedPair(kCertLists[1].list, "NSC/KVP Commission/Incentive View", certDialog(kCertLists[1]),
                  "NKI Commission/Incentive Addition", certTable(CertList::CommIncentive, code, term),
                  certIsNsc(code) ? "O_NSC_Comm" : "O_KVP_Comm", {date});
    pair.grid = {{"SrNo", ""},
                 {"Date w.e.f.", date},
                 {"Commission Rate", comm},
                 {"Incentive Rate", incentive},
                 {"BookMark", "", true}};
    RateInput wef = dateInput(date);
    // Replaces the control name that dateInput gave; the interest dialog keeps that one.
    wef.control = "mhdDateWEF";
    wef.initial = dao::Date::today();
    pair.inputs = {wef, percentInput("mhrCommRate", "Commission Rate", comm),
                   percentInput("mhrIncRate", "Incentive Rates", incentive)};
    pair.texts = {certNameText(code)};
    pair.frame = "fraMain";
    pair.frameCaption = yearCaption(term);
    // Has to be the control name of one of the inputs above; here, as in the other two pairs, it
    // is the last.
    pair.okAfter = "mhrIncRate";
    pair.deleteText = "Commission Incentive Table";
    return pair;
}

RatePair certPrematurePair(int code, int term) {
    const bool nsc = certIsNsc(code);
    const std::string p = nsc ? "N" : "KVP";
    // The date columns do not follow the prefix pattern (N_DATE but KVP_Date), so they are spelled
    // out in full.
    const std::string date = nsc ? "N_DATE" : "KVP_Date", start = p + "_StartMonth", end = p + "_EndMonth",
                      deposited = p + "_AmountDeposited", payable = p + "_AmountPayable";
    // Date, start month and end month together form the key, because one date holds several bands.
    RatePair pair = namedPair(kCertLists[2].list, "NSC/KVP Prematurity Table", certDialog(kCertLists[2]),
                              "NSC/KVP Premature Addition ", certTable(CertList::Premature, code, term),
                              nsc ? "O_NSCPremature" : "O_KVPPremature", {date, start, end});
    pair.grid = {{"Date w.e.f.", date},
                 {"Start Month", start},
                 {"End Month", end},
                 {"Amount Deposit", deposited, false, true},
                 {"Amount Payable", payable, false, true},
                 {"BookMark", "", true}};
    RateInput wef = dateInput(date);
    wef.control = "txtDateWEF";
    using K = RateInput::Kind;
    using R = RateInput::Range;
    pair.inputs = {wef,
                   {"txtStartMonth", "Start Month", start, K::Integer, R::NotNegative, 0},
                   {"txtEndMonth", "End Month", end, K::Integer, R::NotNegative, 0},
                   // The look-up divides by the deposited amount.
                   {"txtAmtDeposit", "Amount Deposit", deposited, K::Real, R::Positive, 2, 0.0},
                   {"txtAmtPayable", "Amount Payable", payable, K::Real, R::Positive, 2, 0.0}};
    pair.texts = {certNameText(code)};
    pair.frame = "Frame1";
    pair.frameCaption = yearCaption(term);
    pair.okAfter = "txtAmtPayable";
    pair.dateFixedInEdit = true;
    pair.deleteText = "Prematurity Table";
    pair.duplicateMessage = "There is already an entry for this Date w.e.f., Start Month and End Month.";
    // Returning false refuses the row after telling the user why. The column names are copied into
    // the hook because they differ between NSC and KVP.
    pair.check = [start, end, deposited, payable](const dao::RowValues& row, bool) {
        // Testing the end month against 255 covers the start too, since the start may not exceed
        // it. 12 to 12 passes; 12 to 11 and 250 to 256 are refused.
        const long from = row.at(start).toLong(), to = row.at(end).toLong();
        // The months are kept in a byte. A band of one month (start = end) is
        // taken: the shipped savings-interest bands change every month.
        if (to < from || to > 255) {
            infoBox("The Start Month and ending Months are not valid", "VELTRA");
            return false;
        }
        // Equal amounts are refused as well: 100 paid out on 100 deposited does not pass, 100.01
        // does.
        if (row.at(payable).toDouble() <= row.at(deposited).toDouble()) {
            infoBox("The Amount paid should be greater than Amount deposited.", "VELTRA");
            return false;
        }
        return true;
    };
    return pair;
}

// The one way to a pair, used by the constructor for the first table and by showTable for each
// later one, so settings common to all three lists belong here.
RatePair certPair(CertList kind, int code, int term) {
    RatePair p;
    switch (kind) {
        case CertList::Interest:
            p = certInterestPair(code, term);
            break;
        case CertList::CommIncentive:
            p = certCommPair(code, term);
            break;
        case CertList::Premature:
            p = certPrematurePair(code, term);
            break;
    }
    // Delete has always been on these lists and never done anything: a row
    // is deleted from its dialog.
    p.listDelete = true;
    return p;
}

// One form serves all three lists. The kind stays fixed for its life, while the certificate and
// term combos change the table: their handlers end in showTable, which builds a new pair and hands
// it to the base form. shownCode_ and shownTerm_ record what the grid is showing, which may differ
// from what is being typed in the combos.
class CertificateRateList : public RateListForm {
public:
    // The base form needs a pair before the combos exist, so it starts with NSC and no term. This
    // must agree with shownCode_, shownTerm_ and the value given to the certificate combo further
    // down.
    explicit CertificateRateList(CertList kind)
        : RateListForm(certPair(kind, kCertNsc, 0)), kind_(kind), shownCode_(kCertNsc) {
        grid()->setObjectName(kind_ == CertList::Premature ? "SSDBGPreMatTable" : "SSDBGCommTable");
        const std::pair<const char*, const char*> names[] = {
            {"CmdAdd", "cmdAdd"}, {"CmdOk", "cmdOk"}, {"CmdCancel", "cmdCancel"}};
        // The renaming comes before the look-ups below, which use the new names.
        for (const auto& [from, to] : names)
            if (auto* b = findChild<QPushButton*>(from)) b->setObjectName(to);
        okButton_ = findChild<QPushButton*>("cmdOk");
        auto* cancel = findChild<QPushButton*>("cmdCancel");
        // Takes off the base form's own click handling so that the question in cancelClicked
        // decides alone. It must come before the connect: afterwards it would remove the new
        // handler too, as that one also has this form as its receiver.
        QObject::disconnect(cancel, &QPushButton::clicked, this, nullptr);
        connect(cancel, &QPushButton::clicked, this, [this] { cancelClicked(); });

        // Stays off until an entry dialog reports action 1; see openDialog.
        if (kind_ == CertList::Premature) okButton_->setEnabled(false);

        auto* top = new QGridLayout;
        topArea()->addLayout(top);
        cerName_ = new widgets::QDBCombo(this);
        cerName_->setObjectName("qdbCerName");
        cerName_->CodeField = "Help_Code";
        cerName_->NameField = "Help_Desc";
        cerName_->Prefix = dao::Variant(kCertHelpType);
        cerName_->CodeOrder = "O_GHLP_TYPE_CODE";
        cerName_->NameOrder = "O_GHLP_TYPE_DESC";
        // Keeps the combo to certificates: rows of other help types, and codes 1 and below, are
        // left out.
        connect(cerName_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& r, bool* accept) {
            *accept = r.value("Help_Type").toLong() == kCertHelpType && r.value("Help_Code").toLong() > 1;
        });
        years_ = new widgets::QDBCombo(this);
        years_->setObjectName("qdbNoOfYear");
        years_->CodeField = "NoOfYear";
        years_->NameField = "NoOfYearDesc";
        years_->CodeOrder = "O_NOOFYEAR";
        years_->NameOrder = "O_NOOFYEARDESC";
        // A table that cannot be opened is reported and the form still comes up. If the first
        // fails, the second is not tried, so either recordset may remain unopened.
        try {
            helpRs_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
            cerName_->setRecordSource(helpRs_);
            yearsRs_ = openTable(kd::gdbRates, "NSC_NoOfYear", "O_NOOFYEAR");
            years_->setRecordSource(yearsRs_);
        } catch (const std::exception& e) {
            infoBox("The certificates could not be read.\n" + describe(e), "VELTRA");
        }
        // Set before the signals are connected, so the starting value neither marks the form as
        // changed nor loads the table a second time.
        cerName_->setValue(kCertNsc);
        addRow(top, 0, kind_ == CertList::Interest ? "Certificate Name :" : "Certificate Name", cerName_);
        addRow(top, 1, "No.Of Year", years_);
        if (kind_ == CertList::Premature) {
            // Kept as the list has always had it; the table shows every date.
            auto* wef = new widgets::DateBox(this);
            wef->setObjectName("mhrDate_wef");
            addRow(top, 2, "Date w.e.f.", wef);
            connect(wef, &QLineEdit::editingFinished, this, [this] { changed_ = true; });
        }
        connect(cerName_, &widgets::QDBCombo::Changed, this, [this] { changed_ = true; });
        connect(cerName_, &QLineEdit::editingFinished, this, [this] { certificateLeft(); });
        // Choosing from the list and leaving the field both lead to the same handler, so it may
        // run twice for one choice and has to stand being repeated.
        connect(cerName_, &widgets::QDBCombo::ItemChosen, this, [this] { certificateLeft(); });
        connect(years_, &QLineEdit::editingFinished, this, [this] { termLeft(); });
        connect(years_, &widgets::QDBCombo::ItemChosen, this, [this] { termLeft(); });
        changed_ = false;
    }

    ~CertificateRateList() override {
        // Opening may have failed in the constructor, so each recordset is tested before it is
        // asked whether it is open.
        for (dao::Recordset* rs : {&helpRs_, &yearsRs_})
            if (*rs && rs->isOpen()) rs->close();
    }

protected:
    void openDialog(int mode, const dao::RowValues& key) override {
        // The base form has to open the dialog first; until then there may be nothing to connect
        // to.
        RateListForm::openDialog(mode, key);
        if (dialog() && kind_ == CertList::Premature)
            connect(dialog(), &ui::EntryForm::ProcessOver, this, [this](int nAction, int, bool) {
                if (nAction == 1) okButton_->setEnabled(true);
            });
    }

    void keyPressEvent(QKeyEvent* e) override {
        // Escape takes the same path as the Cancel button, question included, and does not reach
        // the base form.
        if (e->key() == Qt::Key_Escape) {
            cancelClicked();
            return;
        }
        RateListForm::keyPressEvent(e);
    }

private:
    void addRow(QGridLayout* top, int r, const char* caption, QWidget* w) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        top->addWidget(label, r, 0);
        top->addWidget(w, r, 1);
    }

    // An empty combo counts as 0. That and the -1 of KVP both lead to the tables without _10.
    int term() const {
        const dao::Variant v = years_->Value();
        return v.isNull() ? 0 : static_cast<int>(v.toLong());
    }

    void certificateLeft() {
        const dao::Variant v = cerName_->Value();
        if (v.isNull()) {  // a text that names no certificate: keep the one shown
            // Putting the old value back can raise Changed, which would set the flag although the
            // user has changed nothing that counts, so the flag is saved and restored.
            const bool was = changed_;
            cerName_->setValue(shownCode_);
            changed_ = was;
            return;
        }
        const int code = static_cast<int>(v.toLong());
        // Enabled first for each certificate, so that going from KVP back to NSC frees the term
        // again.
        years_->setEnabled(true);
        if (code == kCertKvp) {
            // KVP has one table for all terms. The value is set before term() is read below, so a
            // 10 left over from NSC does not end up in the caption.
            years_->setValue(-1);
            years_->setEnabled(false);
        }
        // The interest list reads its table again whenever the certificate is left.
        showTable(code, term(), kind_ == CertList::Interest);
    }

    void termLeft() {
        // Works with the certificate on show, not the combo's text, which may be half typed. The
        // comparison is already made here, hence the true.
        if (term() != shownTerm_) showTable(shownCode_, term(), true);
    }

    // Leaving the certificate combo unchanged does nothing on the commission and premature lists;
    // always overrides that and reads the table again.
    void showTable(int code, int t, bool always) {
        if (!always && code == shownCode_ && t == shownTerm_) return;
        shownCode_ = code;
        shownTerm_ = t;
        // The whole pair is replaced, not just the table name, because columns, captions and the
        // hooks' captured tables all depend on code and term.
        setPair(certPair(kind_, code, t));
    }

    void cancelClicked() {
        // Asks only after a change in the controls at the top. No is the default button, and any
        // answer but Yes keeps the form open.
        if (changed_ && widgets::MsgBox("Quit Y/N",
                                        widgets::msgbox::YesNo | widgets::msgbox::Question |
                                            widgets::msgbox::DefaultButton2,
                                        windowTitle().toStdString()) != widgets::msgbox::Yes)
            return;
        close();
    }

    CertList kind_;
    int shownCode_;
    int shownTerm_ = 0;
    // Set by the combos and the premature list's date box, and read by cancelClicked alone; saving
    // a rate in the dialog does not touch it.
    bool changed_ = false;
    widgets::QDBCombo* cerName_ = nullptr;
    widgets::QDBCombo* years_ = nullptr;
    QPushButton* okButton_ = nullptr;
    dao::Recordset helpRs_, yearsRs_;
};

}  // namespace

void registerCertificateRateForms() {
    // The kind is copied into each callback, which runs long after this loop has ended. Each call
    // opens a new form.
    for (const CertListName& c : kCertLists)
        shell::registerForm(c.list,
                            [kind = c.kind](const shell::FormCall&) { showForm(new CertificateRateList(kind), false); });
}

// Maps each list's name to its entry dialog's name, replacing an entry that is already there.
void addCertificateRateDialogs(std::map<std::string, std::string>& dialogs) {
    for (const CertListName& c : kCertLists) dialogs[c.list] = certDialog(c);
}

}  // namespace kd::masters
