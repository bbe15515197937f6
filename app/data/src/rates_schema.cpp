// The rates database's tables. Rates that the readers take in single
// precision are Single; the others are Double so that a shipped 7.1 reads
// back as 7.1. Amounts of money are Currency.
#include <kd/data/rates_schema.h>

#include <dao/text.h>

namespace kd::data::rates {

namespace {

using T = dao::DataType;

// Every effective-date key is unique: two rows of one date would make the
// look-ups depend on the order the file happens to return them in.
IndexDesc dateKey(std::string name, std::string key) { return Idx(std::move(name), std::move(key), false, true); }

// A savings-type table holding one rate per starting date. GetFDRate reads SB_IntRates by these
// very names, Date_efrom and Int_Rate, when a deposit is closed after six to eleven months, so a
// rename here has to reach the string literals there too.
TableDesc dateRate(const std::string& name, const std::string& index)
{
    return TableDesc{name, {Fld("Date_efrom", T::Date), Fld("Int_Rate", T::Double)}, {dateKey(index, "Date_efrom")}, {}};
}

// The column names are parameters because the tables spell them differently: RD_DateWef in one,
// PPF_Datewef in another, Date_efrom in a third. The date column is passed once and serves as both
// field and index key, so the two cannot drift apart. rateType applies to both rates.
TableDesc commIncentive(const std::string& name, const std::string& date, const std::string& comm,
                        const std::string& incentive, T rateType, const std::string& index)
{
    return TableDesc{name, {Fld(date, T::Date), Fld(comm, rateType), Fld(incentive, rateType)}, {dateKey(index, date)}, {}};
}

TableDesc certificateRates(const std::string& name, const std::string& p, const std::string& index)
{
    // The prefix is joined to each column name, so "KVP" gives KVP_InterestDate and KVP_CommRate.
    // The key is the date alone although a row also carries a number of years: one date can hold
    // only one term, and a second term starting the same day needs a table of its own.
    return TableDesc{name,
                     {
                         Fld(p + "_InterestDate", T::Date),
                         Fld(p + "_Amount", T::Currency),
                         Fld(p + "_InterestRates", T::Single),
                         Fld(p + "_NoOfYears", T::Single),
                         Fld(p + "_MaturityValue", T::Double),  // per 1000 of face value
                         Fld(p + "_CommRate", T::Single),
                     },
                     {dateKey(index, p + "_InterestDate")},
                     {}};
}

// The prefix must stay what calcPrematurePayout is given, "N" or "KVP", since that function builds
// the same column names from it to find the band and its two amounts.
TableDesc premature(const std::string& name, const std::string& date, const std::string& p, const std::string& index)
{
    // One row is a band of months held, and both ends belong to it. The payout is payable /
    // deposited * amount: a band of 1000 deposited and 1250 payable pays 625 on 500. A deposited
    // amount of zero raises a division error there. The unique key stops the same band being
    // entered twice for a date, but not two bands that overlap, such as 12 to 23 and 20 to 30.
    // Months are bytes, so 255 is the highest.
    return TableDesc{name,
                     {
                         Fld(date, T::Date),
                         Fld(p + "_StartMonth", T::Byte),
                         Fld(p + "_EndMonth", T::Byte),
                         Fld(p + "_AmountDeposited", T::Currency),
                         Fld(p + "_AmountPayable", T::Currency),
                     },
                     {dateKey(index, date + ";" + p + "_StartMonth;" + p + "_EndMonth")},
                     {}};
}

// Interest accrued in financial year AfterYear on Amount; no look-up seeks it.
TableDesc factor(const std::string& name)
{
    // The value column bears the table's own name, so NSC_Factor has a field NSC_Factor. With no
    // index, nothing refuses two rows of the same date and year.
    return TableDesc{name,
                     {Fld("Date_efrom", T::Date), Fld("AfterYear", T::Integer), Fld(name, T::Double),
                      Fld("Amount", T::Currency)},
                     {},
                     {}};
}

// Builds the full list once for ratesTables. buildRatesDatabase creates the tables in this order,
// and a source file can only fill a table that is listed here, under a field name given here.
std::vector<TableDesc> describeRates()
{
    std::vector<TableDesc> t;
    t.push_back(dateRate("SB_IntRates", "O_SB_EFROM"));
    t.push_back(TableDesc{"RDIntRates",
                          {
                              Fld("Date_wef", T::Date),
                              Fld("RD_INTRATES", T::Double),
                              Fld("RD_NoOfYears", T::Double),
                              Fld("RD_RebateInterest", T::Double),   // per Rs 10 a month, 6-11 paid ahead
                              Fld("RD_RebateInterest1", T::Double),  // per Rs 10 a month, each 12 paid ahead
                              Fld("RD_WInterest", T::Double),
                              Fld("RD_DefaultInterest", T::Double),
                              Fld("RD_AmountPayable", T::Double),  // maturity value of Rs 10 a month
                              Fld("RD_AmountDeposit", T::Double),
                              Fld("RD_CommRates", T::Double),
                          },
                          {dateKey("O_RDIntRates", "Date_wef")},
                          {}});
    // The term is part of the key, so one date holds a row for each term offered; GetFDRate steps
    // down to a shorter term when an early closure finds no row. Int_Rate is Single, which is why
    // tdRateRow rounds it to four decimals: 7.1 comes back as about 7.0999999 and is taken as 7.1.
    // Calc_Mode selects the compounding in tdYearInterest, 0 to 4, and any other value earns
    // nothing. The reduction is in percentage points, subtracted from the rate.
    t.push_back(TableDesc{"FD_InterestRates",
                          {
                              Fld("Date_efrom", T::Date),
                              Fld("NoOf_Yrs", T::Byte),
                              Fld("Int_Rate", T::Single),
                              Fld("Calc_Mode", T::Integer),
                              Fld("Deno_Amt", T::Integer),
                              Fld("ReducePercentForPreMature", T::Currency),
                          },
                          {dateKey("O_FDIntRates", "Date_efrom;NoOf_Yrs")},
                          {}});
    t.push_back(dateRate("MIS_InterestRates", "Date_efrom1"));
    t.push_back(dateRate("SCSS_InterestRates", "Date_efrom1"));
    t.push_back(TableDesc{"PPFIntCommRates",
                          {
                              Fld("Date_wef", T::Date),
                              Fld("PPF_IntRate", T::Double),
                              Fld("PPF_NoOfYear", T::Double),
                              Fld("PPF_LoanInterest", T::Double),
                              Fld("PPF_CommRate", T::Double),
                              Fld("PPF_WithdrawalInterest", T::Double),
                          },
                          {dateKey("O_PPFIntRates", "Date_wef")},
                          {}});
    // The two NSC tables share column names and an index name, which is allowed because an index
    // name has to be unique only within its table. Code can therefore switch between the issues by
    // changing the table name alone.
    t.push_back(certificateRates("NSCInterestRates", "NSC", "O_NSCIntCommRates"));
    t.push_back(certificateRates("NSCInterestRates_10", "NSC", "O_NSCIntCommRates"));
    t.push_back(certificateRates("KVPInterestRates", "KVP", "O_KVPIntCommRates"));
    t.push_back(commIncentive("RDCommIncRates", "RD_DateWef", "RD_CommRates", "RD_IncenRates", T::Single, "O_RD_Comm"));
    t.push_back(commIncentive("PPFCommIncRates", "PPF_Datewef", "PPF_CommRates", "PPF_IncenRates", T::Single,
                              "O_PPF_Comm"));
    t.push_back(commIncentive("NSCCommIncRates", "NSC_DateWef", "NSC_CommRates", "NSC_IncenRates", T::Single,
                              "O_NSC_Comm"));
    t.push_back(commIncentive("NSCCommIncRates_10", "NSC_DateWef", "NSC_CommRates", "NSC_IncenRates", T::Single,
                              "O_NSC_Comm"));
    t.push_back(commIncentive("KVPCommIncRates", "KVP_DateWef", "KVP_CommRates", "KVP_IncenRates", T::Single,
                              "O_KVP_Comm"));
    t.push_back(commIncentive("FD_IncCommRates", "Date_efrom", "Comm_Rate", "Incentive_Rate", T::Double, "O_FD_Comm"));
    t.push_back(
        commIncentive("MIS_IncCommRates", "Date_efrom", "Comm_Rate", "Incentive_Rate", T::Double, "O_MIS_Comm"));
    t.push_back(
        commIncentive("SCSS_IncCommRates", "Date_efrom", "Comm_Rate", "Incentive_Rate", T::Double, "O_SCSS_Comm"));
    // GetNSCPrematValue picks NSCPremature_10 when the certificate runs ten years and NSCPremature
    // otherwise, with the same prefix and date column, so these two must keep one layout.
    t.push_back(premature("NSCPremature", "N_DATE", "N", "O_NSCPremature"));
    t.push_back(premature("NSCPremature_10", "N_DATE", "N", "O_NSCPremature"));
    t.push_back(premature("KVPPremature", "KVP_Date", "KVP", "O_KVPPremature"));
    // The forms find a TDS row by a query on the date; no index is read.
    // Min_TDSAmt: a financial year's income up to which nothing is deducted.
    t.push_back(TableDesc{"TDS_Rate",
                          {Fld("Date_EFrom", T::Date), Fld("Rate", T::Double), Fld("ecRate", T::Double),
                           Fld("Min_TDSAmt", T::Currency)},
                          {},
                          {}});
    // The number of years is unique, while the index on the description admits equal texts.
    t.push_back(TableDesc{"NSC_NoOfYear",
                          {Fld("NoOfYear", T::Integer), Text("NoOfYearDesc", 20)},
                          {dateKey("O_NOOFYEAR", "NoOfYear"), Idx("O_NOOFYEARDESC", "NoOfYearDesc", false, false)},
                          {}});
    // Paid on the holder's death, per Rs 10 a month, by instalments paid.
    t.push_back(TableDesc{"RD_RetAmtDeath",
                          {Fld("Date_EFROM", T::Date), Fld("Month", T::Integer), Fld("Amount_Payable", T::Currency)},
                          {dateKey("O_RD_RETAMTDEATH", "Date_EFROM;Month")},
                          {}});
    t.push_back(factor("NSC_Factor"));
    t.push_back(factor("KVP_Factor"));
    t.push_back(factor("RD_Factor"));
    // Linked into every agency file; its one known reader takes Plcy_Tbl.
    t.push_back(TableDesc{"TABLE_DBF", {Fld("Plcy_Tbl", T::Integer)}, {}, {}});
    return t;
}

}  // namespace

const std::vector<TableDesc>& ratesTables()
{
    // Built on the first call and never changed afterwards, so references and pointers into the
    // list stay good for the life of the program. ratesTable hands out such pointers, and
    // buildRatesDatabase compares them to tell whether two sources fill one table.
    static const std::vector<TableDesc> all = describeRates();
    return all;
}

const TableDesc* ratesTable(const std::string& name)
{
    // Case is ignored, so a source file called sb_intrates still finds SB_IntRates. An unknown
    // name gives a null pointer, which the caller has to test, as readRatesSource does.
    for (const auto& d : ratesTables())
        if (dao::iequals(d.name, name)) return &d;
    return nullptr;
}

}  // namespace kd::data::rates
