// The rows of the NSC and KVP band sheet, from the stored suggestion, its
// agent and the rates in force on the proposed date.
#include <plans/schm_feature_work.h>

#include "sheet_common.h"

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <optional>
#include <vector>

namespace kd::plans {

namespace {

using namespace sheet;

// The band tables of one certificate.
struct SfwTables {
    // These are names of tables and columns, not values. They let FillTempSchmFeature run the same
    // steps for both certificates; each scheme differs only in the entry it gets from sfwTablesOf.
    const char* rates;
    const char* rateDate;
    const char* rateField;
    const char* bands;
    const char* bandDate;
    const char* start;
    const char* end;
    const char* deposited;
    const char* payable;
};

// The pointer stays valid after the call because both entries are static. It is null for every
// code but NSC and KVP, and the caller must test it before looking up rates or bands.
const SfwTables* sfwTablesOf(std::int32_t scheme)
{
    // Only the ordinary NSC tables, whatever the certificate's term.
    static const SfwTables kNsc{"NSCInterestRates", "NSC_InterestDate", "NSC_InterestRates", "NSCPremature",
                                "N_Date", "N_StartMonth", "N_EndMonth", "N_AmountDeposited", "N_AmountPayable"};
    static const SfwTables kKvp{"KVPInterestRates", "KVP_InterestDate", "KVP_InterestRates", "KVPPremature",
                                "KVP_Date", "KVP_StartMonth", "KVP_EndMonth", "KVP_AmountDeposited",
                                "KVP_AmountPayable"};
    if (scheme == data::rules::SchemeCode::NSC) return &kNsc;
    if (scheme == data::rules::SchemeCode::KVP) return &kKvp;
    return nullptr;
}

// Reads a column as text, with null and empty values both giving "", so a blank name or address
// line goes into the sheet as an empty string.
std::string sfwText(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.field(field).value();
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

}  // namespace

data::TableDesc schmFeatureWorkTable()
{
    using T = dao::DataType;
    data::TableDesc t;
    t.name = "TempSchmFeature";
    // The field names must match the strings FillTempSchmFeature passes to setValue letter for
    // letter, "AmountPayble" included. Schem at 50 has room for the longest name SchemeFullName
    // gives, the 35 characters of the SCSS one.
    t.fields = {
        data::Text("Schem", 50),      data::Text("AgntName", 50),   data::Text("AgntAdd1", 50),
        data::Text("AgntAdd2", 50),   data::Text("AgntAdd3", 50),   data::Text("AgntAdd4", 50),
        // The suggestion table takes longer names than 50: kept whole.
        data::Text("ClientName", 255), data::Fld("SuggNum", T::Long), data::Fld("SuggDate", T::Date),
        data::Fld("OnDate", T::Date),  data::Fld("SuggAmt", T::Currency), data::Fld("MatDate", T::Date),
        data::Fld("MatAmt", T::Currency), data::Fld("DurationMonth", T::Integer), data::Text("IntRate", 20),
        data::Fld("StartMonth", T::Integer), data::Fld("EndMonth", T::Integer),
        data::Fld("AmountPayble", T::Currency),
    };
    return t;
}

std::string SchemeFullName(std::int32_t schemeCode)
{
    switch (schemeCode) {
    case data::Scheme::NSC: return "National Saving Certificates (NSC)";
    case data::Scheme::KVP: return "Kisan Vikas Patra (KVP)";
    case data::Scheme::RD: return "Recurring Deposit (RD)";
    case data::Scheme::PPF: return "Public Provident Fund (PPF)";
    case data::Scheme::FD: return "Time Deposit / Fix Deposit (FD)";
    case data::Scheme::MIS: return "Monthly Income Scheme (MIS)";
    case data::Scheme::SCSS: return "Senior Citizen Saving Scheme (SCSS)";
    default: return {};
    }
}

// Everything that can answer false is settled before the work table is opened, so a refusal leaves
// it untouched. A scheme other than NSC or KVP is refused too.
bool FillTempSchmFeature(dao::Database& db, const std::string& table, std::int32_t suggestionNo)
{
    // The number alone finds the row, with no filter on agency, since one number series serves the
    // whole file.
    dao::Recordset sugg =
        db.openRecordset("SELECT * FROM Suggestive_Plan WHERE Suggestion_SNo = ?", dao::RecordsetType::Snapshot,
                         dao::opt::ReadOnly, {dao::Variant(suggestionNo)});
    if (sugg.bof() && sugg.eof()) {
        sugg.close();
        return false;
    }
    const std::int32_t scheme = sugg.field("Account_Type").value().toLong();
    const dao::Variant amountValue = sugg.field("Proposed_Amount").value();
    const dao::Currency amount = amountValue.isNull() ? dao::Currency() : amountValue.toCurrency();
    const dao::Variant suggDate = sugg.field("Suggestion_Date").value();
    // The date is kept in two forms: the stored value goes unchanged to OnDate, null included,
    // while onDate, with its time of day cut off, drives the rate, band and maturity lookups.
    const dao::Variant onValue = sugg.field("Proposed_Date").value();
    const dao::Date onDate = onValue.isNull() ? dao::Date() : onValue.toDate().dateOnly();
    const std::string client = sfwText(sugg, "Customer_Name");
    // A suggestion without an agent looks up agent 0; if no such record exists, the agent fields
    // stay blank and the rows are still added.
    const std::int32_t agent = sugg.field("Agnt_Sno").value().isNull() ? 0 : sugg.field("Agnt_Sno").value().toLong();
    sugg.close();

    const SfwTables* tables = sfwTablesOf(scheme);
    if (!tables) return false;
    // No rate in force prints no rate, never the one of a sheet before.
    std::string rateText;
    // A missing rate does not stop the sheet, unlike missing bands below: IntRate is left empty
    // and the rows are still written.
    if (const auto rate = rowInForce(tables->rates, tables->rateDate, onDate))
        rateText = sheet::rateText(number(*rate, tables->rateField)) + " %";
    const std::vector<dao::RowValues> bands = bandsInForce(tables->bands, tables->bandDate, tables->start, onDate);
    if (bands.empty()) return false;

    // The agent's name and address; blank when the agent has no record.
    std::string agentName, agentAdd[4];
    // Agents are read from the common database, not from `db`, which holds the suggestion and the
    // work table.
    dao::Recordset ag = kd::gdbCommon.openRecordset("SELECT * FROM AGENT WHERE Agnt_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                    {dao::Variant(agent)});
    if (!(ag.bof() && ag.eof())) {
        agentName = sfwText(ag, "Agnt_Name");
        const char* adds[] = {"Agnt_Add1", "Agnt_Add2", "Agnt_Add3", "Agnt_Add4"};
        for (int i = 0; i < 4; ++i) agentAdd[i] = sfwText(ag, adds[i]);
    }
    ag.close();

    // The maturity pair is the last band's.
    const dao::RowValues& last = bands.back();
    // Maturity counts from the last band's start month, not its end: a last band starting at month
    // 60 matures 60 months after the proposed date. This relies on the order of `bands`, and on
    // the list not being empty, which is checked above.
    const dao::Date matDate =
        data::rules::AddMonths(onDate, static_cast<int>(number(last, tables->start)));
    const dao::Currency matAmt = scaled(amount, money(last, tables->payable), money(last, tables->deposited));

    dao::Recordset out = db.openRecordset(table, dao::RecordsetType::Table, dao::opt::FailOnError);
    // Three bands give three rows, alike except for StartMonth, EndMonth and AmountPayble. They
    // are added in the order of `bands`, which is the order the layout prints.
    for (const dao::RowValues& band : bands) {
        out.addNew();
        out.setValue("Schem", SchemeFullName(scheme));
        out.setValue("AgntName", agentName);
        out.setValue("AgntAdd1", agentAdd[0]);
        out.setValue("AgntAdd2", agentAdd[1]);
        out.setValue("AgntAdd3", agentAdd[2]);
        out.setValue("AgntAdd4", agentAdd[3]);
        out.setValue("ClientName", client);
        out.setValue("SuggNum", suggestionNo);
        out.setValue("SuggDate", suggDate);
        out.setValue("OnDate", onValue);
        out.setValue("SuggAmt", amount);
        out.setValue("MatDate", dao::Variant(matDate));
        out.setValue("MatAmt", matAmt);
        out.setValue("IntRate", rateText);
        // The work table's month fields are 16-bit integers, hence the narrowing; a month count
        // must not exceed 32767.
        out.setValue("StartMonth", static_cast<std::int16_t>(number(band, tables->start)));
        out.setValue("EndMonth", static_cast<std::int16_t>(number(band, tables->end)));
        out.setValue("AmountPayble", scaled(amount, money(band, tables->payable), money(band, tables->deposited)));
        out.update();
    }
    out.close();
    return true;
}

}  // namespace kd::plans
