// The printers offered over a real print server: a private cupsd started
// here, with queues added while the engine is already running.
#include <quillon/device_qtprinter.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>
#include <quillon/rpt_widgets.h>

#include <testsupport/qtapp.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// Checks that the printer lists follow queues created with lpadmin while the process is running.
// The fixture writes two configuration files, starts the daemon, waits for its socket and only
// then points CUPS_SERVER at it, so the order inside SetUp matters. The test goes from no queue to
// one and then to two, and loads a new dialog or page control after each change. A choice accepted
// in the dialog is read back through rptPrinter and a QtPrinterDevice.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");

// A cupsd of its own: configuration, spool and socket in a temporary folder.
class PrintServer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the folder its daemon works in.
    QProcess cupsd;
    QString socket;

    void SetUp() override
    {
        kd::test::ensureApp();
        if (!QFileInfo(kCupsd).isExecutable() || !QFileInfo(kLpadmin).isExecutable())
            GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups, cups-client)";
        ASSERT_TRUE(dir.isValid());
        const QDir d(dir.path());
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            ASSERT_TRUE(d.mkpath(QString::fromLatin1(sub)));
        socket = d.filePath(QStringLiteral("cups.sock"));
        // The one Listen is the socket file, so no network port is taken. With authentication off
        // and the policy open, lpadmin can add queues without a password.
        write("cupsd.conf", "Listen " + socket
                                + "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // FileDevice Yes is what lets the queues below use file:/dev/null as their device.
        write("cups-files.conf", "ServerRoot " + dir.path() + "\nRequestRoot " + d.filePath("spool")
                                     + "\nCacheDir " + d.filePath("cache") + "\nStateDir " + d.filePath("state")
                                     + "\nTempDir " + d.filePath("tmp") + "\nErrorLog " + d.filePath("log/error_log")
                                     + "\nAccessLog " + d.filePath("log/access_log")
                                     + "\nFileDevice Yes\nSandboxing Relaxed\n");
        // Merged so that the skip message below carries what cupsd wrote to either stream.
        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so this QProcess stays bound to it and TearDown can
        // stop it.
        cupsd.start(kCupsd, {"-f", "-c", d.filePath("cupsd.conf"), "-s", d.filePath("cups-files.conf")});
        ASSERT_TRUE(cupsd.waitForStarted(5000));
        // A started process is not yet a listening one: up to 100 waits of 50 ms, about 5 seconds.
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket)) {
            const QString out = QString::fromLocal8Bit(cupsd.readAll());
            GTEST_SKIP() << "cupsd cannot run here: " << out.toStdString();
        }
        // before the first question to the print system: its client keeps the server
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        setRptPlatform(std::make_shared<RptWidgetPlatform>());
        setRptPrinter(nullptr);
    }

    void TearDown() override
    {
        setRptPrinterSetupHook({});
        // The test's handler refers to a vector of the test body, which is gone by now.
        setRptMessageHandler({});
        setRptPrinter(nullptr);
        setRptPlatform(nullptr);
        // TearDown also runs after a skipped SetUp, when cupsd may not have been started.
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(5000))
                cupsd.kill();
            cupsd.waitForFinished(2000);
        }
    }

    // A failed ASSERT leaves only this helper; the caller runs on with the test marked as failed.
    void write(const char* name, const QString& text)
    {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // -h names the socket outright, so the command reaches this daemon whatever CUPS_SERVER holds.
    void lpadmin(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(kLpadmin, QStringList{"-h", socket} + args);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAll()).toStdString();
    }

    // Names come in the order of the combo box, so the comparisons check the order too.
    static std::vector<std::string> offered(const frmRptPrinterSetup& dlg)
    {
        std::vector<std::string> names;
        for (int i = 0; i < dlg.cboPrinter->count(); ++i)
            names.push_back(dlg.cboPrinter->itemText(i).toStdString());
        return names;
    }

    static int printToEntries()
    {
        frmRptPageControl pc;
        pc.Load(clsRptPrintParams{});
        return pc.cboPrint->count();
    }
};

TEST_F(PrintServer, PrinterSetupOffersQueuesAddedAfterTheEngineStarted)
{
    std::vector<std::string> shown;
    setRptMessageHandler([&](const std::string& text, int, const std::string& title) {
        shown.push_back(title + "|" + text);
        return msgresult::Ok;
    });

    // no queue yet: the PDF printer is current, and the page control has no printer entry
    EXPECT_EQ(rptPrinter().DeviceName(), "PDF");
    EXPECT_TRUE(rptNoPrinterInstalled());
    EXPECT_EQ(printToEntries(), 3);
    {
        frmRptPageControl pc;
        pc.Load(clsRptPrintParams{});
        pc.cmdPrintSetup_Click();
        // An ASSERT, because the next line reads shown[0].
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].starts_with("Printing Error|There is no default printer.")) << shown[0];
    }

    // -E after -p enables the queue and lets it accept jobs; placed before -p it would ask for
    // encryption instead.
    lpadmin({"-p", "kd-counter", "-v", "file:/dev/null", "-E"});
    {
        frmRptPrinterSetup dlg;
        dlg.Load();
        EXPECT_EQ(offered(dlg), (std::vector<std::string>{"kd-counter", "PDF"}));
        // nothing chosen yet: the first printer of the system
        EXPECT_EQ(dlg.cboPrinter->currentText(), "kd-counter");
    }
    EXPECT_EQ(printToEntries(), 4);

    // a second queue, made the system's default: the next print takes it
    lpadmin({"-p", "kd-office", "-v", "file:/dev/null", "-E"});
    lpadmin({"-d", "kd-office"});
    // No dialog has been accepted so far, so the current printer still follows the system's
    // default.
    EXPECT_EQ(rptPrinter().DeviceName(), "kd-office");
    frmRptPrinterSetup dlg;
    dlg.Load();
    EXPECT_EQ(offered(dlg), (std::vector<std::string>{"kd-counter", "kd-office", "PDF"}));
    EXPECT_EQ(dlg.cboPrinter->currentText(), "kd-office");

    // the one that is not the default, chosen, is the one printed on
    dlg.cboPrinter->setCurrentText("kd-counter");
    dlg.cmdOk_Click();
    EXPECT_TRUE(dlg.Result());
    EXPECT_EQ(rptPrinter().DeviceName(), "kd-counter");
    // Made without a printer name, the device takes the printer just chosen.
    QtPrinterDevice device;
    EXPECT_FALSE(device.IsPdf());
    EXPECT_EQ(device.DeviceName(), "kd-counter");
    // Still the one message from the step without queues.
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
