// The RD pending letter by e-mail in the program's own wiring: the letters
// module fills the pending form's mail slot, so the letter opens in a
// composer that owns its PDF, prints it again into another file, and lets
// the PDF go when it closes.

#include "pending_fixture.h"
#include "rd_report_test_support.h"

#include <letters/frm_rpt_compose.h>
#include <letters/services.h>

#include <rd/rpt_pending.h>
#include <reporttest/golden_pages.h>
#include <shell/module.h>
#include <testsupport/typing.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kd::letters {
namespace {

// Prints into files through the real engine on the shipped layouts.
class CptEngine : public schemes::rd::testing::RdFormEngine {
public:
    // The lambda captures the shared pointer by value, so the clsRptMain it hands out lives at
    // least as long as the lambda does.
    explicit CptEngine(std::shared_ptr<quillon::clsRptMain> main) : real_([main] { return main; }) {}
    // Both file-printing calls go straight to real_, so the tests get true files to open and read.
    // Whatever else a form asks of its engine is left to RdFormEngine.
    bool printPdf(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path) override
    {
        return real_.printPdf(report, id, path);
    }
    bool printFile(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path,
                   ui::RptFileKind kind) override
    {
        return real_.printFile(report, id, path, kind);
    }

private:
    ui::QuillonRptEngine real_;
};

// Wires the letters module as the program does and undoes it after each test. The slots and hooks
// it fills lie outside the fixture, so anything SetUp puts there has to be taken out again in
// TearDown.
class ComposePending : public schemes::rd::testing::PendingTest {
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the wiring would go on over a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir_.isValid());
        // The path is worked out from dir_ at each call, through the captured fixture pointer.
        // TearDown must therefore replace the hooks before the fixture goes.
        ui::rptParamHooks().optionsFile = [this] { return dir_.path().toStdString() + "/KalvoDunetReports01.INI"; };
        engine = std::make_shared<CptEngine>(layouts.main());
        // The services get the same engine that mailTheLetter hands to the form, so both print on
        // one set of layouts.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        module = makeModule();
        module->provideServices();
        // Row 3 is Bela Rao, the subscriber mailTheLetter picks. The composer's "To" box is later
        // checked against the mail address set here.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_EMail = 'bela@example.in', Indv_Sex = 'F' WHERE Indv_Sno = 3");
    }
    void TearDown() override
    {
        // Gathered first: one composer going may take other windows with it.
        std::vector<QPointer<frmRptCompose>> composers;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmRptCompose*>(w)) composers.emplace_back(f);
        // A composer already deleted along with an earlier one has left its QPointer null, and
        // deleting null does nothing. Raw pointers would be deleted twice in that case.
        for (const QPointer<frmRptCompose>& f : composers) delete f.data();
        form.reset();
        schemes::rd::pendingMailForm().clear();
        ui::rptParamServices().clear();
        // Assigning a fresh RptParamHooks drops the options-file lambda, which still points at
        // this fixture.
        ui::rptParamHooks() = ui::RptParamHooks{};
        PendingTest::TearDown();
    }
    // Drives the form as a user would, up to the OK click that opens the composer. The form stays
    // in the fixture, so a test can press OK again for another letter.
    void mailTheLetter()
    {
        using schemes::rd::testing::formCombo;
        form = std::make_unique<ui::frmRptParams>(schemes::rd::pendingFormDesc(1, agencyRules()),
                                                  schemes::rd::pendingFormStart(1, agencyRules()), engine);
        form->show();
        QApplication::processEvents();
        kd::test::pickFromList(formCombo(*form, "Subscriber"), "Bela Rao");
        qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
        form->option("SendTo", "E-Mail")->click();
        QTest::mouseClick(form->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    reporttest::ReportLayouts layouts;
    std::shared_ptr<CptEngine> engine;
    std::unique_ptr<ui::frmRptParams> form;
    std::unique_ptr<shell::Module> module;
};

TEST_F(ComposePending, TheMailButtonOpensAComposerThatOwnsTheLetter)
{
    widgets::ScriptedAnswers answers;
    // An address in Hindi, as many clients' are.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = ? WHERE Indv_Sno = 3", dao::opt::FailOnError,
                     {std::string("४ पहाड़ी मार्ग")});
    mailTheLetter();
    EXPECT_EQ(answers.count(), 0u) << (answers.count() ? answers.last().text : "");
    // The loop keeps the last composer it meets, which is enough here because one letter was
    // mailed.
    frmRptCompose* c = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmRptCompose*>(w)) c = f;
    ASSERT_NE(c, nullptr) << "the module's mail form opened no composer";
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->txtTo->text(), "bela@example.in");
    EXPECT_EQ(c->txtSubject->text(), "RD Intimation Letter");
    EXPECT_EQ(c->Acnt_Stat, 1);
    // The letter goes in as an HTML page.
    const QString page = QString::fromStdString(c->reportFile());
    ASSERT_TRUE(QFile::exists(page));
    EXPECT_TRUE(page.endsWith(".html"));
    EXPECT_EQ(c->cmbReportKind->currentText(), "HTML page");
    ASSERT_EQ(c->lstAttach->count(), 1);
    EXPECT_TRUE(c->lstAttach->item(0)->text().startsWith("RD Intimation Letter.html(")) << c->lstAttach->item(0)->text().toStdString();
    {
        // The inner block closes the page before the composer is told, further down, to switch to
        // a PDF and remove it.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_EQ(html.count("<div class=\"page\""), 1);
        EXPECT_TRUE(html.contains("Bela Rao"));
    }

    // "Save Report As" prints the same letter again, in each kind offered.
    ui::ScriptedPicks picks;
    const QString txt = dir_.filePath("Letter.txt");
    const QString rtf = dir_.filePath("Letter.rtf");
    const QString htm = dir_.filePath("Letter.html");
    const QString xlsx = dir_.filePath("Letter.xlsx");
    // The picks are paths alone, differing in extension, and are queued in the order the four
    // saves take them. The checks below look for a different format in each file.
    picks.file(txt).file(rtf).file(htm).file(xlsx);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c->SaveReportAs());
    // Each save told where it went, and nothing else (no word of draft printing).
    ASSERT_EQ(answers.count(), 4u);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    for (const auto& m : answers.messages())
        EXPECT_EQ(m.text.rfind("The report has been saved in ", 0), 0u) << m.text;
    // Emptied so that the count of 0 expected after the switch to PDF isn't upset by the four
    // messages of the saves.
    answers.clear();
    // EXPECT is used because an ASSERT can't stand in a lambda that returns a value. A file that
    // won't open reads as empty, so the content checks fail too.
    const auto read = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    };
    // The text file: UTF-8, every word of a line there.
    const QString text = QString::fromUtf8(read(txt));
    EXPECT_TRUE(text.contains("Bela Rao")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("४ पहाड़ी मार्ग"))) << text.toStdString();
    EXPECT_TRUE(text.contains("about your RD instalments pending as on 31/12/2026")) << text.toStdString();
    // 0x1b is the escape character, which opens printer control sequences.
    EXPECT_FALSE(text.contains(QChar(0x1b))) << "no printer codes in a text file";
    const QByteArray rich = read(rtf);
    EXPECT_TRUE(rich.startsWith("{\\rtf"));
    EXPECT_TRUE(rich.contains("Bela Rao"));
    const QString html = QString::fromUtf8(read(htm));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("Bela Rao"));
    // The letter's lines, one a row: the addressee's name is a cell of its own.
    if (reporttest::haveProgram("soffice")) {
        // The whole cell must equal the name. A cell holding the name among other words doesn't
        // count.
        bool named = false;
        for (const auto& row : reporttest::workbookCells(xlsx.toStdString(), true))
            for (const std::string& cell : row) named = named || cell == "Bela Rao";
        EXPECT_TRUE(named);
    }

    // As a PDF instead: printed again, the page let go.
    c->cmbReportKind->setCurrentIndex(1);
    // Qt emits activated only when the user chooses an entry, not on setCurrentIndex, so the
    // signal is sent by hand.
    emit c->cmbReportKind->activated(1);
    const QString pdf = QString::fromStdString(c->reportFile());
    EXPECT_TRUE(pdf.endsWith(".pdf"));
    EXPECT_EQ(reporttest::pdfPageCount(c->reportFile()), 1);
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_EQ(c->attachments().paths().front(), c->reportFile());
    EXPECT_TRUE(c->lstAttach->item(0)->text().startsWith("RD Intimation Letter.pdf("));
    // The mask keeps the read bits of group and others, and an empty result means that neither is
    // set.
    EXPECT_EQ(QFile(pdf).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
    EXPECT_EQ(answers.count(), 0u) << (answers.count() ? answers.last().text : "");

    answers.no();
    EXPECT_TRUE(c->close());
    // Deferred deletions wait for the event loop, which doesn't run here, so they are sent
    // explicitly. The composer has to be destroyed before its file is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(pdf)) << "the composer lets its letter go";
    EXPECT_TRUE(QFile::exists(txt)) << "a saved copy is the user's";
}

TEST_F(ComposePending, ASecondLetterOpensItsComposerClearOfTheFirst)
{
    widgets::ScriptedAnswers answers;
    mailTheLetter();
    QTest::mouseClick(form->cmdOk, Qt::LeftButton);  // the same letter again
    QTest::mouseClick(form->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u) << (answers.count() ? answers.last().text : "");
    std::vector<frmRptCompose*> composers;
    // Hidden composers are passed over, so the count is of windows the user would see.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmRptCompose*>(w); f && f->isVisible()) composers.push_back(f);
    ASSERT_EQ(composers.size(), 3u);
    // topLevelWidgets promises no order. Sorting by x puts the composers in the order they opened,
    // provided each one steps to the right, as checked next.
    std::sort(composers.begin(), composers.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const QPoint first = composers[0]->pos();
    const QPoint step = composers[1]->pos() - first;
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.y(), step.x()) << "down and right alike, as cascaded windows go";
    // With a step of (30, 30), say, the third window must stand at (60, 60) from the first, not on
    // top of the second.
    EXPECT_EQ(composers[2]->pos(), first + 2 * step) << "each new one steps on from the last";
    const QRect screen = composers[0]->screen()->availableGeometry();
    for (auto* c : composers) {
        EXPECT_EQ(c->size(), composers[0]->size());
        // frameGeometry takes in the title bar and borders, so the whole window has to fit the
        // area the desktop leaves free.
        EXPECT_TRUE(screen.contains(c->frameGeometry())) << c->x() << "," << c->y();
    }
}

}  // namespace
}  // namespace kd::letters
