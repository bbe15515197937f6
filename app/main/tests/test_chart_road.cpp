// A chart put on a report by a user, through the program's own windows: the
// Cash Flow's Define Rpt., the chooser's Modify, the header dialog's report
// header, the painter's Chart button offering the chart the shipped
// definitions give the section, its property sheet from the chart viewer,
// the saves, and the Cash Flow printed with the chart in its header.
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <charts/frm_chrt_prop.h>
#include <charts/frm_vu_chart.h>
#include <crossscheme/cash_flow_form.h>
#include <designer/chart_item.h>
#include <designer/designer.h>
#include <designer/report_header.h>
#include <designer/section_paint.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <reporttest/golden_pages.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_main.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kd {
namespace {

// Runs `act` on the next modal dialog of type T (checked every 20 ms, for
// at most 20 s), for dialogs shown with exec() inside the caller's action.
template <class T>
void roadWhenModal(std::function<void(T&)> act, std::shared_ptr<bool> seen)
{
    // The timer has no parent, so it must delete itself on both ways out, found or given up.
    auto* timer = new QTimer;
    // The count is shared because the lambda captures by value and could not change a plain copy.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        T* d = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (d) {
            // Stopped before act runs: act may open further modal dialogs, whose event loops would
            // let this timer fire again and run act twice.
            timer->stop();
            // Not a plain delete, as this code is running inside the timer's own signal.
            timer->deleteLater();
            *seen = true;
            // Runs inside the dialog's exec(), so act has to end the dialog or the caller's action
            // never returns.
            act(*d);
        } else if (++*tries > 1000) {
            // Giving up reports nothing here; the flag stays false and the test checks it.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Gives each test a small generated agency in its own temporary folder and takes the program down
// again afterwards. The databases are global variables shared by the generator and the program, so
// they are closed on both sides of the test.
class ChartRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(tmp_.isValid());
        opt_.scale = 0.002;
        made_ = gen::CreateGeneratedAgency(tmp_.path().toStdString(), opt_.asOf);
        gen::PopulateAgency(opt_);
        // The generator's open files are closed so that the start-up opens them itself.
        closeFiles();
    }
    void TearDown() override
    {
        // Null when the setup or the start-up failed; the agency and files are still closed below.
        if (main_) {
            main_->CloseAllForms();
            main_->setQuitConfirmed(true);
            main_->close();
            main_.reset();
        }
        AgntServ::CloseAgency();
        // No event loop runs any more, so the pending deletions of windows are delivered by hand,
        // before the files they may use are closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeFiles();
    }
    static void closeFiles()
    {
        // The handle is tested before isOpen(), as a global may hold no database yet.
        for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
            if (*db && db->isOpen()) db->close();
    }

    // Members are destroyed in reverse order, so the folder goes last, after the window.
    QTemporaryDir tmp_;
    gen::GenOptions opt_;
    gen::GeneratedAgency made_;
    std::unique_ptr<frmAppMain> main_;
};

// Each dialog blocks the call that opened it, so the handler for the next dialog is armed before
// the action that shows it, and the handlers nest as the dialogs do. A failed ASSERT inside a
// handler leaves that handler only, not the test.
TEST_F(ChartRoad, AChartPutOnTheCashFlowIsEditedSavedAndPrinted)
{
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    // In place before the start-up, so that boxes shown there are recorded too.
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    main_ = StartGeneratedProgram(made_, "Ramesh Sharma", answers);
    ASSERT_TRUE(main_);
    ASSERT_TRUE(gbAgencyOpen);
    const std::shared_ptr<quillon::clsRptMain> rptMain = designer::currentRptMain();
    ASSERT_TRUE(rptMain);

    auto* cashFlow = new crossscheme::frmCashFlow;
    shell::addChild(cashFlow);
    QCoreApplication::processEvents();
    // The window shows the movements of the last ReBuild; this agency has had none.
    ASSERT_TRUE(cashFlow->RebuildCashFlow());

    // Each flag is set just before its handler runs: true means the dialog appeared, not that the
    // steps in it succeeded.
    auto chooserSeen = std::make_shared<bool>(false), headerSeen = std::make_shared<bool>(false),
         painterSeen = std::make_shared<bool>(false), chartSeen = std::make_shared<bool>(false),
         viewerSeen = std::make_shared<bool>(false);
    QStringList offered;
    bool sheetOpened = false;
    std::size_t itemsAfter = 0;
    // Only arms the chooser's handler; nothing runs until DefineRpt below opens the dialog.
    roadWhenModal<quillon::frmRptDefinition>(
        [&](quillon::frmRptDefinition& chooser) {
            ASSERT_GT(chooser.SsDRptUserID->rowCount(), 0);
            chooser.SelectRow(0);
            roadWhenModal<designer::frmRptReport>(
                [&](designer::frmRptReport& header) {
                    roadWhenModal<designer::frmRptSectionPaint>(
                        [&](designer::frmRptSectionPaint& painter) {
                            // Triggering a checked action would switch it off again.
                            if (!painter.tbrLetMeModify->isChecked()) painter.tbrLetMeModify->trigger();
                            const std::size_t before = painter.model().items().size();
                            roadWhenModal<designer::frmRptChart>(
                                [&](designer::frmRptChart& d) {
                                    auto* c = d.fields().get<QComboBox>("ssdbFieldName");
                                    for (int i = 0; i < c->count(); ++i) offered << c->itemText(i);
                                    c->setCurrentIndex(0);
                                    // Setting the index in code does not emit activated, which Qt
                                    // keeps for a user's choice, so it is sent by hand.
                                    emit c->activated(0);
                                    for (const auto& [box, value] :
                                         {std::pair{"mhXPos", "5"}, std::pair{"mhYpos", "0.1"},
                                          std::pair{"MhWidth", "4"}, std::pair{"MhHeight", "1.5"}}) {
                                        auto* e = d.fields().get<QLineEdit>(box);
                                        e->setText(value);
                                        // setText does not emit editingFinished either; without
                                        // this the dialog would not hear that the entry is
                                        // complete.
                                        emit e->editingFinished();
                                    }
                                    // Printed, as the user ticks it once the chart is picked.
                                    auto* printable = d.fields().get<QCheckBox>("chkPrintable");
                                    if (!printable->isChecked()) printable->click();
                                    d.fields().get<QPushButton>("cmdOk")->click();
                                    // If OK left the dialog open, it is rejected so that exec()
                                    // returns and the test can fail instead of hanging. The other
                                    // dialogs end the same way.
                                    if (d.isVisible()) d.reject();
                                },
                                chartSeen);
                            painter.tbrChart->trigger();
                            // trigger() returns once the chart dialog has closed, so the new item
                            // can be counted here.
                            itemsAfter = painter.model().items().size();
                            ASSERT_EQ(itemsAfter, before + 1);
                            const designer::PainterKey key = painter.model().selection().at(0);
                            // Its sheet, from the chart viewer: the chart renamed there.
                            roadWhenModal<charts::frmVuChart>(
                                [&](charts::frmVuChart& viewer) {
                                    viewer.showProperties(0, 1);
                                    charts::frmChrtProp* sheet = viewer.propertySheet();
                                    sheetOpened = sheet != nullptr;
                                    // Without a sheet the viewer is still closed, and sheetOpened
                                    // fails the test later.
                                    if (sheet) {
                                        auto* name = qobject_cast<QLineEdit*>(sheet->field("txtChrtName"));
                                        name->setText("Money in and out");
                                        sheet->cmdOK()->click();
                                    }
                                    viewer.cmdOK()->click();
                                    if (viewer.isVisible()) viewer.reject();
                                },
                                viewerSeen);
                            QMenu* menu = painter.ItemMenu(key);
                            ASSERT_NE(menu, nullptr);
                            // The text is compared with its & mnemonic, as the action stores it.
                            for (QAction* a : menu->actions())
                                if (a->text() == "&Advanced Properties") a->trigger();
                            painter.cmdOk_Click();
                            if (painter.isVisible()) painter.close();
                        },
                        painterSeen);
                    // The painter opens within these calls, so its handler is armed above them.
                    header.ReportInfo_NodeClick(header.Node("RH"));
                    header.cmdOk_Click();
                    if (header.isVisible()) header.reject();
                },
                headerSeen);
            chooser.cmdModify_Click();
            chooser.CmdOK_Click();
            if (chooser.isVisible()) chooser.reject();
        },
        chooserSeen);
    // Returns after the whole chain of dialogs has closed, which makes the flags final.
    cashFlow->DefineRpt();
    ASSERT_TRUE(*chooserSeen);
    ASSERT_TRUE(*headerSeen);
    ASSERT_TRUE(*painterSeen);
    ASSERT_TRUE(*chartSeen);
    EXPECT_EQ(offered, QStringList{"In and out flow by period"}) << "the shipped chart of the report header, by its name";
    EXPECT_TRUE(*viewerSeen);
    EXPECT_TRUE(sheetOpened);
    for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;

    // Saved: the definition's chart item and the chart's new name.
    {
        // The sizes typed as 4 and 1.5 are stored times 1440: 5760 and 2160. Fld_Text holds the
        // chart's ID, the one looked up in Charts below.
        dao::Recordset rs = rptMain->oReportDb().openRecordset(
            "SELECT Fld_Text, Fld_XLen, Fld_YLen, Fld_Printable FROM RptFields WHERE Rpt_ID = 1251 AND Sec_ID = 1 AND Fld_Type = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(int(quillon::rptCHART))});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value("Fld_Text").toString(), "1251");
        EXPECT_EQ(rs.value("Fld_XLen").toLong(), 5760);
        EXPECT_EQ(rs.value("Fld_YLen").toLong(), 2160);
        EXPECT_TRUE(rs.value("Fld_Printable").toBool());
        rs.close();
        dao::Recordset chart = rptMain->oReportDb().openRecordset(
            "SELECT Chrt_Name FROM Charts WHERE Chrt_ID = 1251", dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        ASSERT_FALSE(chart.eof());
        EXPECT_EQ(chart.value("Chrt_Name").toString(), "Money in and out");
        chart.close();
    }

    // Printed: the yearly cash flow of every client, on the agency's printer
    // (a PDF file here), the chart drawn in the report header.
    sa.clear();
    // The earlier boxes are dropped above so that the count after printing covers the printing
    // alone.
    const std::string pdf = tmp_.path().toStdString() + "/cash_flow.pdf";
    QStringList asked;
    QTimer fileDialog;
    // Each tick that finds a modal window adds its title, so the single title expected below also
    // shows that the dialog closed at the first try.
    QObject::connect(&fileDialog, &QTimer::timeout, [&asked, &pdf] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        asked << m->windowTitle();
        if (auto* d = qobject_cast<QFileDialog*>(m)) {
            // A shown dialog whose name box has the focus keeps the name typed
            // there: the timer may come after the box took the focus.
            if (QWidget* f = d->focusWidget()) f->clearFocus();
            d->selectFile(QString::fromStdString(pdf));
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(d, "accept");
        } else if (auto* other = qobject_cast<QDialog*>(m)) {
            // An unexpected dialog is closed so as not to block Print; its title then fails the
            // comparison.
            other->reject();
        }
    });
    fileDialog.start(50);
    cashFlow->ShowView(crossscheme::CashFlowView::Yearly);
    cashFlow->ShowAll();
    cashFlow->Print();
    QCoreApplication::processEvents();
    // Stopped while the path and the list it refers to still exist.
    fileDialog.stop();
    EXPECT_EQ(asked, QStringList{"Save the Report As"});
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "The report has been saved in " + pdf + ".");
    QFile printed(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    // Counts the image entry in the file's raw bytes, so a chart drawn twice would fail as well.
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1) << "the chart's picture, once";
    EXPECT_GE(reporttest::pdfPageCount(pdf), 1);
    const std::vector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    bool titled = false;
    for (const reporttest::PdfWord& w : words) titled = titled || w.text == "Cash";
    EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace kd
