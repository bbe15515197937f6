// The program's start-up and the shipped rates beside it: the first start
// makes the installation's own VELTRARD.MDB and opens it; a start after a new
// version takes the new rows in and keeps the user's edit.
#include "shell_fixture.h"

#include <shell/mainwindow.h>

#include <kd/data/databases.h>
#include <kd/data/rates_merge.h>
#include <kd/data/rates_source.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace kd::test {
namespace {

class RatesStartUp : public ShellTest {
protected:
    void shipSb(const std::string& version, const std::string& rows)
    {
        const std::string src = root + "/rates-" + version + "/SB_IntRates.csv";
        std::filesystem::create_directories(root + "/rates-" + version);
        std::ofstream(src) << "Date_efrom,Int_Rate\n" << rows;
        const std::string shipped = prog + "/" + data::rates::kShippedRatesName;
        std::filesystem::remove(shipped);
        data::rates::buildRatesDatabase(shipped, {src}, "");
    }

    std::vector<std::pair<std::string, double>> startAndReadSb(std::vector<std::string>* told = nullptr)
    {
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        widgets::ScriptedAnswers sa;
        // Every message of the start-up is answered; the caller may read them.
        sa.onMessage([told](const widgets::Message& m) {
            if (told) told->push_back(m.text);
        });
        std::unique_ptr<frmAppMain> main(
            Startup({"kd", QString::fromStdString(gsDataFolder)}, QString::fromStdString(prog)));
        EXPECT_NE(main, nullptr);
        std::vector<std::pair<std::string, double>> out;
        if (!(gdbRates && gdbRates.isOpen())) return out;
        EXPECT_TRUE(std::filesystem::equivalent(gdbRates.name(), prog + "/VELTRARD.MDB"));
        dao::Recordset rs = gdbRates.openRecordset("SELECT Date_efrom, Int_Rate FROM SB_IntRates ORDER BY Date_efrom",
                                                   dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.emplace_back(rs.value("Date_efrom").toDate().toDmy(), rs.value("Int_Rate").toDouble());
        rs.close();
        return out;
    }
};

TEST_F(RatesStartUp, TheFirstStartMakesTheRatesFileALaterOneMerges)
{
    writeAdjustToReso("FALSE");
    gdbCommon.close();
    gdbCommon = dao::Database();
    ASSERT_FALSE(std::filesystem::exists(prog + "/VELTRARD.MDB"));
    shipSb("1", "01/04/1992,5.5\n01/01/1999,4.5\n01/12/2011,4.0\n");

    using Rows = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(startAndReadSb(), (Rows{{"01/04/1992", 5.5}, {"01/01/1999", 4.5}, {"01/12/2011", 4.0}}));
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    gdbRates.execute("UPDATE SB_IntRates SET Int_Rate = 4.6 WHERE Int_Rate = 4.5");

    // A new version: both old rows changed, one new.
    shipSb("2", "01/04/1992,5.0\n01/01/1999,4.4\n01/12/2011,4.0\n01/04/2020,4.0\n");
    EXPECT_EQ(startAndReadSb(),
              (Rows{{"01/04/1992", 5.0}, {"01/01/1999", 4.6}, {"01/12/2011", 4.0}, {"01/04/2020", 4.0}}));
    // The shipped file itself is never written.
    dao::Database shipped = dao::Engine::instance().createWorkspace().openDatabase(
        prog + "/" + data::rates::kShippedRatesName);
    EXPECT_FALSE(shipped.hasTable(data::rates::kShippedBaselineTable));
    shipped.close();
}

TEST_F(RatesStartUp, AMergeThatFailsIsToldAndTheInstallationsRatesStay)
{
    writeAdjustToReso("FALSE");
    gdbCommon.close();
    gdbCommon = dao::Database();
    shipSb("1", "01/04/1992,5.5\n01/12/2011,4.0\n");
    using Rows = std::vector<std::pair<std::string, double>>;
    ASSERT_EQ(startAndReadSb(), (Rows{{"01/04/1992", 5.5}, {"01/12/2011", 4.0}}));

    // The next version's shipped file arrives damaged.
    const std::string shipped = prog + "/" + data::rates::kShippedRatesName;
    std::filesystem::remove(shipped);
    std::ofstream(shipped, std::ios::binary) << std::string(4096, 'x');
    std::vector<std::string> told;
    EXPECT_EQ(startAndReadSb(&told), (Rows{{"01/04/1992", 5.5}, {"01/12/2011", 4.0}}));
    const auto it = std::find_if(told.begin(), told.end(), [](const std::string& t) {
        return t.rfind("The rates that came with this version could not be taken in (", 0) == 0;
    });
    ASSERT_NE(it, told.end()) << told.size() << " messages";
    EXPECT_NE(it->find("The rates already in VELTRARD.MDB stay in use."), std::string::npos) << *it;

    // A sound shipped file again: taken in without a word about it.
    shipSb("2", "01/04/1992,5.5\n01/12/2011,4.0\n01/04/2020,4.0\n");
    told.clear();
    EXPECT_EQ(startAndReadSb(&told), (Rows{{"01/04/1992", 5.5}, {"01/12/2011", 4.0}, {"01/04/2020", 4.0}}));
    for (const std::string& t : told) EXPECT_EQ(t.find("could not be taken in"), std::string::npos) << t;
}

}  // namespace
}  // namespace kd::test
