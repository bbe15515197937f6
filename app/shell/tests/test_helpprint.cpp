// The Help printouts: questions, layouts and where the pages go.
#include "shell_fixture.h"

#include <shell/helpprint.h>

#include <widgets/messages.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

#include <quillon/device_settings.h>
#include <quillon/rpt_message.h>

#include <cmath>
#include <map>

namespace kd::test {
namespace {

class HelpPrint : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        pdf = QString::fromStdString(root + "/page.pdf");
        setHelpPrintFile(pdf);
    }
    void TearDown() override
    {
        setHelpPrintFile({});
        ShellTest::TearDown();
    }
    static std::vector<CanvasOp> texts(const std::vector<CanvasOp>& ops)
    {
        std::vector<CanvasOp> t;
        for (const CanvasOp& o : ops)
            if (o.kind == CanvasOp::Text) t.push_back(o);
        return t;
    }
    static const CanvasOp* find(const std::vector<CanvasOp>& ops, const QString& text)
    {
        for (const CanvasOp& o : ops)
            if (o.kind == CanvasOp::Text && o.text == text) return &o;
        return nullptr;
    }
    QString pdf;
};

TEST_F(HelpPrint, QuestionsDecideWhetherAndWhatIsPrinted)
{
    widgets::ScriptedAnswers sa;
    sa.no();
    PrintInstallationReport();
    EXPECT_EQ(sa.last().text, "Do you want to Print Installation Report");
    EXPECT_EQ(sa.last().title, "KALVO DUNET");
    EXPECT_FALSE(QFileInfo::exists(pdf));

    sa.cancel();
    PrintOrderForm();
    EXPECT_EQ(sa.last().title, "KALVO DUNET - Order Form");
    EXPECT_EQ(sa.last().text, "Do you want to print Order Form on letter head ");
    EXPECT_FALSE(QFileInfo::exists(pdf));

    sa.yes();
    PrintOrderForm();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    const auto letterHead = lastHelpPrintout();
    sa.no();
    PrintOrderForm();
    const auto plain = lastHelpPrintout();
    // The plain-paper letter: three footer lines and one more table row.
    EXPECT_NE(find(plain, "Email: "), nullptr);
    EXPECT_EQ(find(letterHead, "Email: "), nullptr);
    auto tableBox = [](const std::vector<CanvasOp>& ops) {
        for (const CanvasOp& o : ops)
            if (o.kind == CanvasOp::Box && o.x1 == 1000 && o.x2 == 10000) return o.y2 - o.y1;
        return 0.0;
    };
    EXPECT_GT(tableBox(plain), tableBox(letterHead));
}

TEST_F(HelpPrint, InstallationReportColumnsComeFromTheirMeasuringTexts)
{
    widgets::ScriptedAnswers sa;
    sa.yes();
    PrintInstallationReport();
    const auto ops = lastHelpPrintout();
    ASSERT_FALSE(ops.empty());
    // Every colon of one block sits in one column, whatever the label's length.
    std::map<long, int> colonColumns;
    for (const CanvasOp& o : texts(ops))
        if (o.text == ":") ++colonColumns[std::lrint(o.x1)];
    // Package block (A and C), details block (E and G), remarks (H).
    EXPECT_EQ(colonColumns.size(), 5u);
    int colons = 0;
    for (const auto& kv : colonColumns) colons += kv.second;
    EXPECT_EQ(colons, 2 + 2 + 1 + 6 + 2 + 3);
    // Labels and their colons share a row.
    const CanvasOp* label = find(ops, "Warranty due on");
    ASSERT_NE(label, nullptr);
    bool sameRow = false;
    for (const CanvasOp& o : texts(ops))
        if (o.text == ":" && std::abs(o.y1 - label->y1) < 0.5) sameRow = true;
    EXPECT_TRUE(sameRow);
    // The title is centred on the page, the supplier's name in dark blue.
    const CanvasOp* title = find(ops, "SOFTWARES INSTALLATION REPORT");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->x1, 1000);
    EXPECT_TRUE(title->font.underline());
    EXPECT_EQ(find(ops, "QUORVEL SOFTWARES PVT. LTD.")->colour, QColor(0, 0, 128));
    // The details box encloses its six rows.
    const CanvasOp* org = find(ops, "Name of the Organisation");
    const CanvasOp* config = find(ops, "Configuration of the machine used");
    for (const CanvasOp& o : ops)
        if (o.kind == CanvasOp::Box) {
            EXPECT_EQ(o.x1, 850);
            EXPECT_LT(o.y1, org->y1);
            EXPECT_GT(o.y2, config->y1);
        }
}

// With no printer the order letter goes into a PDF file the user names, as
// a report's does, offered under its own name in the folder chosen last;
// cancelling the question writes nothing.
TEST_F(HelpPrint, WithoutAPrinterTheOrderLetterAsksWhereItGoes)
{
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    setHelpPrintFile({});
    const QString chosen = QString::fromStdString(root + "/letters/order.pdf");
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    quillon::deviceSettings().lastFileFolder = QString::fromStdString(root);
    std::vector<std::string> suggested;
    bool cancel = true;
    quillon::setRptSaveFileHook([&](const std::string&, const std::string& suggestion, const std::string&) {
        suggested.push_back(suggestion);
        return cancel ? std::string() : chosen.toStdString();
    });
    widgets::ScriptedAnswers sa;
    PrintOrderLetter();
    EXPECT_EQ(sa.count(), 0u) << "cancelled: nothing is said";
    EXPECT_FALSE(QFileInfo::exists(chosen));
    cancel = false;
    PrintOrderLetter();
    quillon::setRptSaveFileHook({});
    quillon::deviceSettings().lastFileFolder.clear();

    ASSERT_EQ(suggested.size(), 2u);
    EXPECT_EQ(suggested[0], root + "/OrderLetter.pdf");
    EXPECT_TRUE(QFileInfo(chosen).size() > 0);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "The report has been saved in " + QDir::toNativeSeparators(chosen).toStdString() + ".");
}

}  // namespace
}  // namespace kd::test
