#pragma once
// A temporary report-definition database built from the shipped fixed
// tables plus definitions given as text, with a password, and an engine
// object open on it.

#include <quillon/rpt_defsource.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace quillon_test {

inline std::string sourceDir()
{
    const char* s = std::getenv("KD_SOURCE_DIR");
    return s ? s : ".";
}

inline std::vector<std::string> shippedTableFiles()
{
    QDir d(QString::fromStdString(sourceDir() + "/reports/engine/definitions/tables"));
    std::vector<std::string> files;
    for (const QString& f : d.entryList({"*.qdef"}, QDir::Files, QDir::Name))
        files.push_back(d.filePath(f).toStdString());
    return files;
}

struct RptDbFixture : ::testing::Test {
    QTemporaryDir dir;
    std::string dbPath;
    std::shared_ptr<quillon::clsRptMain> main;
    std::shared_ptr<quillon::RptFixedPrinter> printer;

    // Definitions of the test, in the text format of the shipped files.
    virtual std::string definitions() const { return {}; }

    void SetUp() override
    {
        kd::test::ensureApp();
        quillon::clsRptMain::SetReportDbPassword("t-secret");
        printer = std::make_shared<quillon::RptFixedPrinter>();
        printer->printers = {"PDF", "Laser"};
        printer->current = "Laser";
        printer->port = "usb://laser";
        printer->SetPaperSize(9);
        // the driver offers every paper the engine knows, as a PDF page does
        for (const auto& paper : quillon::rptPaperSizes())
            printer->papers.push_back({paper.code, paper.name, paper.widthTenthMm(), paper.heightTenthMm()});
        quillon::setRptPrinter(printer);

        std::vector<std::string> files = shippedTableFiles();
        std::string text = definitions();
        if (!text.empty()) {
            std::string f = dir.filePath("test.qdef").toStdString();
            QFile out(QString::fromStdString(f));
            out.open(QIODevice::WriteOnly);
            out.write(text.data(), static_cast<qint64>(text.size()));
            out.close();
            files.push_back(f);
        }
        dbPath = dir.filePath("Report01.QDW").toStdString();
        quillon::rptBuildDefinitionDatabase(dbPath, files, "t-secret");
        main = std::make_shared<quillon::clsRptMain>();
        main->Init(dbPath);
    }

    void TearDown() override
    {
        EXPECT_FALSE(quillon::clsRptMain::Workspace().inTransaction()) << "a transaction was left open";
        main.reset();
        quillon::setRptPrinter(nullptr);
    }

    // One value of the first row a query gives (Empty when none).
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = main->oReportDb().openRecordset(sql, dao::RecordsetType::Snapshot,
                                                            dao::opt::ReadOnly, params);
        dao::Variant v = rs.eof() ? dao::Variant() : rs.field(0).value();
        rs.close();
        return v;
    }
    long count(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return scalar(sql, params).toLong();
    }
};

}  // namespace quillon_test
