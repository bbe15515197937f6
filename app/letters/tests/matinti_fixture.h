#pragma once
// A fresh agency 01 with the shipped TD, MIS and SCSS rates, Mall Road
// (30011) and Civil Lines (30012), the small clientele (Anil and Zeba of
// KAPOOR, Bela and Chetan of none, an EMPTY family) and, in each of the six
// schemes the maturity intimation view serves, accounts maturing in April
// 2028, the month the clock stands in, and others that must not be listed.

#include "scheme_window_test.h"

#include <letters/frmVMatInti.h>
#include <letters/services.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kd::letters::testing {

inline dao::Date miDmy(const char* text) { return *dao::Date::fromDmy(text); }
inline dao::Currency miRs(const char* text) { return *dao::Currency::parse(text); }

class MatIntiTest : public masters::testing::SchemeWindowTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2028, 4, 10, 10, 0, 0)};

    void SetUp() override
    {
        if (!setUpClosingAgency(KD_LETTERS_SHIPPED_RATES, {"FD_InterestRates", "MIS_InterestRates", "SCSS_InterestRates"}))
            return;
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (11, 12, 21)");
        for (const auto& [type, code, name] : std::vector<std::tuple<int, int, std::string>>{
                 {11, 2, "Jaipur"}, {11, 3, "Kota"}, {12, 4, "Civil Lines"}, {21, 2, "NSC"}, {21, 3, "KVP"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, name});
        // Anil and Bela live in Jaipur, Bela in its Civil Lines; Zeba and Chetan in Kota.
        for (const auto& [sno, city, locality] : std::vector<std::tuple<int, int, int>>{{2, 2, 0}, {4, 2, 4}, {3, 3, 0}, {6, 3, 0}})
            gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_City = ?, City_Locat = ? WHERE Indv_Sno = ?",
                             dao::opt::FailOnError, {city, locality, sno});
        addAccounts();
    }
    bool closesWindow(const QString& name) const override { return name == "frmVMatInti"; }
    const std::vector<std::string>& schemeFormNames() const override { return lettersFormNames(); }

    // A row of `table`, its columns named with their values.
    static void put(const std::string& table, std::initializer_list<std::pair<const char*, dao::Variant>> row)
    {
        std::string names, marks;
        std::vector<dao::Variant> values;
        for (const auto& [name, value] : row) {
            names += (names.empty() ? "" : ", ") + std::string(name);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        gdbPos.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", dao::opt::FailOnError, values);
    }
    static dao::Variant none() { return dao::Variant(dao::Null); }

    //  NSC/KVP  21 Zeba KVP KV-7, 22 Anil NSC NS-5 (listed); 23 Bela May, 24 Chetan matured
    //  RD       31 Bela, 32 Chetan on the 30th (listed); 33 Anil 1 May, 34 Zeba transferred
    //  PPF      41 Anil, 42 Zeba, 43 Chetan, 44 Bela (listed, their years differing)
    //  TD       51 Anil 5 yr, 52 Zeba 1 yr, 53 Bela 5 yr four years drawn, 54 Chetan (listed); 55 Chetan matured
    //  MIS      61 Chetan three payouts to come, 62 Zeba all drawn (listed); 63 Anil on 31 March
    //  SCSS     71 Bela (listed); 72 Anil extended
    // Every account of Mall Road but 32, 52 and 62 (Civil Lines); all of agency 1 but 54.
    static void addAccounts()
    {
        const auto nk = [](int id, int holder, int type, const char* reg, const char* bought, const char* amount,
                           const char* matures, const char* value, int status) {
            put("NscKvpTransaction", {{"Trans_Sno", id}, {"Agnt_Sno", 1}, {"Indv_Sno", holder}, {"Brnc_Sno", 30011},
                                      {"NK_Type", type}, {"NK_RegNo", std::string(reg)}, {"NK_Date", miDmy(bought)},
                                      {"NK_Amount", miRs(amount)}, {"NK_MaturityDate", miDmy(matures)},
                                      {"NK_MaturityAmount", miRs(value)}, {"NK_Status", status}});
        };
        nk(21, 3, 3, "KV-7", "10/11/2018", "5000", "10/04/2028", "10000", 1);
        nk(22, 2, 2, "NS-5", "12/04/2023", "1000", "12/04/2028", "1403", 1);
        nk(23, 4, 2, "NS-6", "12/05/2023", "1000", "12/05/2028", "1403", 1);
        nk(24, 6, 2, "NS-8", "15/04/2023", "1000", "15/04/2028", "1403", 3);

        const auto rd = [](int id, int holder, const char* no, int branch, const char* matures, int status) {
            put("RD_Main", {{"RD_IdNo", id}, {"Agnt_Sno", 1}, {"Indv_Sno", holder}, {"Brnc_Sno", branch},
                            {"Acnt_No", std::string(no)}, {"Pass_Date", miDmy("01/04/2023")}, {"Deno_Amt", miRs("500")},
                            {"Mat_Date", miDmy(matures)}, {"Mat_Amt", miRs("35681")}, {"Status", status}});
        };
        rd(31, 4, "R-31", 30011, "01/04/2028", 1);
        rd(32, 6, "R-32", 30012, "30/04/2028", 1);
        rd(33, 2, "R-33", 30011, "01/05/2028", 1);
        rd(34, 3, "R-34", 30011, "20/04/2028", 2);

        const auto ppf = [](int id, int holder, const char* no, const char* matures) {
            put("PPF_Main", {{"PPF_Idno", id}, {"Agnt_Sno", 1}, {"Indv_Idno", holder}, {"Brnc_Sno", 30011},
                             {"Acnt_No", std::string(no)}, {"Pass_Date", miDmy("01/04/2012")},
                             {"Tot_Amt", miRs("250000")}, {"Mat_Date", miDmy(matures)}, {"Acnt_Status", 1}});
        };
        const auto year = [](int tran, int id, int begins, const char* interest) {
            put("PPF_FinYr", {{"Tran_Idno", tran}, {"PPF_Idno", id}, {"FinYearB", dao::Date::fromYmd(begins, 4, 1)},
                              {"FinYearE", dao::Date::fromYmd(begins + 1, 3, 31)}, {"Depo_Int", miRs(interest)}});
        };
        ppf(41, 2, "P-41", "01/04/2028");
        year(1, 41, 2025, "15000");
        year(2, 41, 2026, "16000");
        year(3, 41, 2027, "0");
        ppf(42, 3, "P-42", "01/04/2028");
        year(4, 42, 2026, "0");
        year(5, 42, 2027, "17000");
        ppf(43, 6, "P-43", "02/04/2028");
        year(6, 43, 2027, "0");
        ppf(44, 4, "P-44", "03/04/2028");

        // Int_Bal is the interest held; Mat_IntBal, as the TD package stores
        // it, that and what the years not drawn earn.
        const auto td = [](int id, int holder, const char* no, int branch, const char* pass, int term,
                           const char* matures, const dao::Variant& drawnTo, const char* held, const char* stored,
                           int status, int agency) {
            put("FD_Main", {{"FD_IdNo", id}, {"Agnt_Sno", agency}, {"Indv_Sno", holder}, {"Brnc_Sno", branch},
                            {"Acnt_No", std::string(no)}, {"Open_Date", miDmy(pass)}, {"Pass_Date", miDmy(pass)},
                            {"FD_Amt", miRs("10000")}, {"FD_Code", term}, {"Status", status},
                            {"Wdrl_Date", miDmy(matures)}, {"IntDate_Upto", drawnTo}, {"Int_Bal", miRs(held)},
                            {"Mat_IntBal", miRs(stored)}});
        };
        td(51, 2, "T-51", 30011, "10/04/2023", 5, "09/04/2028", none(), "0", "3856.80", 1, 1);
        td(52, 3, "T-52", 30012, "20/04/2027", 1, "19/04/2028", none(), "0", "708.06", 1, 1);
        td(53, 4, "T-53", 30011, "10/04/2023", 5, "09/04/2028", miDmy("09/04/2027"), "250", "1021.36", 1, 1);
        td(54, 6, "T-54", 30011, "10/04/2023", 5, "09/04/2028", none(), "0", "3856.80", 1, 2);
        td(55, 6, "T-55", 30011, "10/04/2023", 5, "09/04/2028", none(), "0", "3856.80", 3, 1);

        const auto mis = [](int id, int holder, const char* no, int branch, const char* pass, const char* matures,
                            const char* drawnTo, const char* balance) {
            put("MIS_Main", {{"MIS_IdNo", id}, {"Agnt_Sno", 1}, {"Indv_Sno", holder}, {"Brnc_Sno", branch},
                             {"Acnt_No", std::string(no)}, {"Pass_Date", miDmy(pass)}, {"MIS_Amt", miRs("100000")},
                             {"Mat_Date", miDmy(matures)}, {"Mat_Amt", miRs("100000")}, {"Status", 1},
                             {"IntDate_Upto", miDmy(drawnTo)}, {"Int_Bal", miRs(balance)}});
        };
        mis(61, 6, "M-61", 30011, "05/04/2023", "05/04/2028", "05/01/2028", "617");
        mis(62, 3, "M-62", 30012, "05/04/2023", "05/04/2028", "05/04/2028", "0");
        mis(63, 2, "M-63", 30011, "31/03/2023", "31/03/2028", "31/12/2027", "0");

        const auto scss = [](int id, int holder, const char* no, int status) {
            put("SCSS_MAIN", {{"SCSS_IdNo", id}, {"Agnt_Sno", 1}, {"Indv_Sno", holder}, {"Brnc_Sno", 30011},
                              {"Acnt_No", std::string(no)}, {"Pass_Date", miDmy("15/04/2023")},
                              {"SCSS_Amt", miRs("100000")}, {"Mat_Date", miDmy("14/04/2028")}, {"Status", status},
                              {"IntDate_Upto", miDmy("31/12/2027")}, {"Int_Bal", miRs("0")}});
        };
        scss(71, 4, "S-71", 1);
        scss(72, 2, "S-72", 6);
    }

    // The view of `scheme`, shown.
    static frmVMatInti* open(std::uint8_t scheme)
    {
        auto* w = new frmVMatInti(scheme);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
};

}  // namespace kd::letters::testing
