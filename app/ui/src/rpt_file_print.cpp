#include <ui/rptparams.h>

#include <quillon/device_export.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_printers.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_run_env.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kd::ui {

namespace {

// The standard run writing into a file the caller names: the rich-text
// device, or an export device in its place.
class RfpFileEnv : public quillon::RptRunEnv {
public:
    RfpFileEnv(const std::shared_ptr<quillon::clsRptMain>& main,
               std::shared_ptr<quillon::OutputDevice> fileDevice = nullptr)
        : standard_(quillon::rptStandardRunEnv(main)), fileDevice_(std::move(fileDevice))
    {
    }
    quillon::RptReportPtr LoadDefinition(const quillon::clsRptID& id) override { return standard_->LoadDefinition(id); }
    void SetReportName(const QString& name) override { standard_->SetReportName(name); }
    int InstalledPrinterCount() const override { return 1; }
    void SetupPrinterPaper(const quillon::clsRptReport& report, quillon::OutputDevice* device, int devType,
                           float& iSpaceLeft) override
    {
        standard_->SetupPrinterPaper(report, device, devType, iSpaceLeft);
    }
    std::shared_ptr<quillon::OutputDevice> PlatformPrinter() override { return standard_->PlatformPrinter(); }
    std::shared_ptr<quillon::OutputDevice> CreateScreen(std::function<void()> onAbort,
                                                        std::unique_ptr<quillon::RptProgressDisplay>& progress) override
    {
        return standard_->CreateScreen(std::move(onAbort), progress);
    }
    std::shared_ptr<quillon::OutputDevice> CreateRichTextFile(const quillon::clsRptPrintParams& params) override
    {
        return fileDevice_ ? fileDevice_ : standard_->CreateRichTextFile(params);
    }
    std::shared_ptr<quillon::OutputDevice> CreateDraft() override { return standard_->CreateDraft(); }
    void DocumentEnded(quillon::OutputDevice& device) override {}

private:
    quillon::RptRunEnvPtr standard_;
    std::shared_ptr<quillon::OutputDevice> fileDevice_;
};

}  // namespace

bool QuillonRptEngine::printFile(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
                                 const std::string& path, RptFileKind kind)
{
    auto main = main_ ? main_() : nullptr;
    if (!main || !report) return false;
    const QString file = QString::fromStdString(path);
    // The run writes into a folder of its own (the owner's alone), so a file
    // of the same name is only replaced once the new one is whole, and keeps
    // its permissions (a private file stays private).
    QTemporaryDir work(QFileInfo(file).absolutePath() + QStringLiteral("/.kd-save-XXXXXX"));
    if (!work.isValid()) return false;
    const auto replace = [&file](const QString& written) {
        const bool existed = QFileInfo::exists(file);
        const QFileDevice::Permissions kept = QFile::permissions(file);
        if (existed) QFile::setPermissions(written, kept);
        QFile::remove(file);
        return QFile::rename(written, file);
    };
    if (kind == RptFileKind::Pdf) {
        const QString written = work.filePath(QStringLiteral("report.pdf"));
        return printPdf(report, id, written.toStdString()) && replace(written);
    }
    auto params = std::make_shared<quillon::clsRptPrintParams>();
    QString written;
    std::shared_ptr<quillon::OutputDevice> exporter;
    if (kind == RptFileKind::RichText) {
        params->bPrintToFile = true;
        written = work.filePath(QStringLiteral("report.rtf"));
        params->sPrintFileName = written.toStdString();
    } else {
        // The export devices take the rich-text file's road through the run.
        params->bPrintToFile = true;
        if (kind == RptFileKind::Html) {
            written = work.filePath(QStringLiteral("report.html"));
            exporter = std::make_shared<quillon::clsRptHtmlFile>(written);
        } else if (kind == RptFileKind::Sheet) {
            written = work.filePath(QStringLiteral("report.xlsx"));
            exporter = std::make_shared<quillon::clsRptSheetFile>(written);
        } else {
            written = work.filePath(QStringLiteral("report.txt"));
            exporter = std::make_shared<quillon::clsRptTextFile>(written);
        }
    }
    report->oRptID(std::make_shared<quillon::clsRptID>(id));
    report->oRptPrintParams(params);
    auto run = std::make_shared<quillon::clsRptPrint>();
    run->Attach(std::make_shared<quillon::clsRptPrMain>(main, std::make_shared<RfpFileEnv>(main, exporter)));
    // The device writes its file when the run lets it go.
    exporter.reset();
    run->PrintIt(report, true);
    if (QFileInfo(written).size() <= 0) return false;
    return replace(written);
}

}  // namespace kd::ui
