/*
 * Gives a test a small set of databases that the commission reports can run on, and puts the
 * process back as it was afterwards. Setup builds the scheme file first, then the common and agent
 * files, then the holders, branches and shipped rates that the deposits refer to. The reports
 * reach this data through global handles such as gdbPos and gdbCommon, so the static helpers need
 * no fixture object but must run after setup. Deposits are left to the test, while the text
 * helpers search the printed pages for labels and runs of figures.
 */
#pragma once
// Scratch scheme, common and rates files for the commission register and
// the commission maintenance printouts: the published commission and TDS
// rates, two branches, two holders in two families, the program's clock on
// 10/05/2020 (a day whose TDS rate, 5 %, is not that of the deposits).
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "taxed_years.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission::testing {

using Lines = std::vector<std::string>;

class CommPrintFiles : public kd::schemes::testing::SchemeFiles {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 5, 10, 10, 0, 0)};
    widgets::ScriptedAnswers answers;
    // Read while the fixture is being constructed, before SetUp overwrites the globals, so
    // TearDown can restore what was there.
    std::string savedName_ = gsAgntName, savedAdd1_ = gsAgntAdd1;

    void SetUp() override {
        SchemeFiles::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the lines below would go on with half-built files.
        if (HasFatalFailure()) return;
        kd::test::ensureApp();
        gsAgntName = "Verma Savings Agency";
        gsAgntAdd1 = "22 Gandhi Road";
        const std::string root = dir_.path().toStdString();
        // The root is captured by value because the hook is called after SetUp has returned and
        // its local is gone.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        data::createCommonFile(root + "/Common.QDW");
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        gdbCommon = ws.openDatabase(root + "/Common.QDW");
        gdbAgent = ws.createDatabase(root + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        // The holders' tables as the program links them into the scheme file.
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbPos);
        data::modLic2Cret::CreateTblFAMILY(gdbPos);
        gdbPos.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (7, 'Kapoor')",
                       dao::opt::FailOnError);
        gdbPos.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (8, 'Rao')", dao::opt::FailOnError);
        for (const auto& [sno, family, name] :
             {std::tuple{71, 7, "Anil Kapoor"}, std::tuple{72, 8, "Sunita Rao"}})
            gdbPos.execute(
                "INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name, Indv_NmPst) VALUES (?, ?, ?, ?)",
                dao::opt::FailOnError, {sno, family, std::string(name), std::string(name)});
        // Branch numbers 1 and 2 are the ones rdAccounts writes on its two accounts.
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (1, 'Mall Road')");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (2, 'Civil Lines')");
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES,
                            {"RDCommIncRates", "PPFCommIncRates", "NSCCommIncRates", "KVPCommIncRates",
                             "FD_IncCommRates", "MIS_IncCommRates", "SCSS_IncCommRates", "TDS_Rate"});
    }
    void TearDown() override {
        gsAgntName = savedName_;
        gsAgntAdd1 = savedAdd1_;
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        // A message still held here fails the test, so a test that expects one must check it and
        // then clear the answers.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        for (dao::Database* d : {&gdbCommon, &gdbAgent}) {
            // SetUp may have stopped early, so a handle can be empty or closed. Resetting it keeps
            // the next test from seeing this one's file.
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        SchemeFiles::TearDown();
    }

    // The engine is shared with the services, so the test can still read what was recorded after
    // the print.
    std::shared_ptr<ui::testing::RecordingRptEngine> useEngine() {
        auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        return engine;
    }

    // RD 20 (card C7, Mall Road) of Anil Kapoor and RD 21 (card C8, Civil
    // Lines) of Sunita Rao.
    static void rdAccounts() {
        for (const auto& [id, acnt, card, branch, holder] :
             {std::tuple{20, "R20", "C7", 1, 71}, std::tuple{21, "R21", "C8", 2, 72}})
            gdbPos.execute(
                "INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Card_No, Brnc_Sno, "
                "Indv_Sno, Agnt_Sno) VALUES (?, 500, 1, ?, ?, ?, ?, ?, 1)",
                dao::opt::FailOnError,
                {id, dmy("01/01/2016"), std::string(acnt), std::string(card), branch, holder});
    }
    static void rdTran(int account, int tranId, const std::string& date, const std::string& amount,
                       int type = 1, bool dishonoured = false) {
        gdbPos.execute(
            "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError, {account, tranId, dmy(date), rs(amount), type, dishonoured});
    }
    // Two deposits in May 2016 at 10 % TDS, one each in June 2016 at 5 %;
    // a dishonoured deposit and a withdrawal that earn nothing.
    static void rdDeposits() {
        // Writes the accounts itself, so a test calls this or rdAccounts, not both. At 4 % the
        // earning deposits make 1,500.00 for Kapoor and 1,250.00 for Rao, 110.00 commission
        // together.
        rdAccounts();
        rdTran(20, 1, "10/05/2016", "500.00");
        rdTran(20, 2, "20/05/2016", "500.00");
        rdTran(20, 3, "15/06/2016", "500.00");
        rdTran(21, 4, "12/06/2016", "1250.00");
        rdTran(21, 5, "13/06/2016", "700.00", 1, true);
        rdTran(21, 6, "14/06/2016", "300.00", 2);
    }

    // The texts of the pages, in drawing order.
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // The `n` texts after each `label`.
    static std::vector<Lines> after(const Lines& t, const std::string& label, std::size_t n) {
        std::vector<Lines> out;
        // Labels match whole texts, so "Total" does not pick up "Grand Total". The search resumes
        // one text after the label, and a label near the end yields fewer than n texts.
        for (auto it = std::find(t.begin(), t.end(), label); it != t.end();
             it = std::find(it + 1, t.end(), label))
            out.emplace_back(it + 1, it + 1 + static_cast<long>(std::min<std::size_t>(n, t.end() - it - 1)));
        return out;
    }
    // The run must stand unbroken and in order, with each text equal in full, which ties a figure
    // to its own line.
    static bool has(const Lines& t, const Lines& run) {
        return std::search(t.begin(), t.end(), run.begin(), run.end()) != t.end();
    }
};

}  // namespace kd::commission::testing
