#include <ui/rpt_file_print.h>
#include <ui/rptparams.h>

#include <quillon/device_draft.h>
#include <quillon/device_export.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_printers.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_run_env.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <vector>

namespace kd::ui {

QString draftPagesAsText(const QByteArray& draft)
{
    QByteArray plain = draft;
    for (const QByteArray* code : {&quillon::escp::Reset, &quillon::escp::BoldOn, &quillon::escp::BoldOff,
                                   &quillon::escp::UnderlineOn, &quillon::escp::UnderlineOff,
                                   &quillon::escp::CondensedOn, &quillon::escp::CondensedOff,
                                   &quillon::escp::DoubleWidthOn, &quillon::escp::DoubleWidthOff})
        plain.replace(*code, QByteArray());
    QStringDecoder decode("windows-1252");
    const QString text = decode(plain);
    QString out;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        // Each CR starts a piece at the line's left edge, spaces up to its
        // column. A text covers what lies under it, its own spaces too; a
        // rule ('-' or '|' only) fills only what is blank, before or after.
        QString line;
        std::vector<bool> byText;  // the cells a text has covered
        for (const QString& piece : lines[i].split(u'\r')) {
            qsizetype start = 0;
            while (start < piece.size() && piece[start] == u' ') ++start;
            if (start == piece.size()) continue;
            bool rule = true;
            for (qsizetype c = start; c < piece.size() && rule; ++c)
                rule = piece[c] == u'-' || piece[c] == u'|';
            if (line.size() < piece.size()) {
                line.resize(piece.size(), u' ');
                byText.resize(static_cast<std::size_t>(piece.size()), false);
            }
            for (qsizetype c = start; c < piece.size(); ++c) {
                const auto cell = static_cast<std::size_t>(c);
                if (rule && (byText[cell] || line[c] != u' ')) continue;
                line[c] = piece[c];
                if (!rule) byText[cell] = true;
            }
        }
        while (!line.isEmpty() && line.back() == u' ') line.chop(1);
        out += line;
        if (i + 1 < lines.size()) out += u'\n';
    }
    return out;
}

namespace {

// The standard run writing into a file the caller names: the rich-text
// device (or an export device in its place), or the draft device with its
// copy only (its queue is the PDF printer's, which takes no raw job).
class RfpFileEnv : public quillon::RptRunEnv {
public:
    RfpFileEnv(const std::shared_ptr<quillon::clsRptMain>& main, QString draftCopy,
               std::shared_ptr<quillon::OutputDevice> fileDevice = nullptr)
        : standard_(quillon::rptStandardRunEnv(main)), draftCopy_(std::move(draftCopy)),
          fileDevice_(std::move(fileDevice))
    {
    }
    quillon::RptReportPtr LoadDefinition(const quillon::clsRptID& id) override { return standard_->LoadDefinition(id); }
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
    std::shared_ptr<quillon::OutputDevice> CreateDraft() override
    {
        auto& p = quillon::rptPrinter();
        auto d = std::make_shared<quillon::clsRptDraft>(draftCopy_, QString::fromLatin1(quillon::kRptPdfPrinterName));
        d->SetHeight(static_cast<int>(p.Height()));
        d->SetWidth(static_cast<int>(p.Width()));
        d->SetScaleHeight(static_cast<float>(d->Height()));
        d->SetScaleWidth(static_cast<float>(d->Width()));
        return d;
    }
    void DocumentEnded(quillon::OutputDevice& device) override {}

private:
    quillon::RptRunEnvPtr standard_;
    QString draftCopy_;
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
    } else if (kind == RptFileKind::Html || kind == RptFileKind::Sheet) {
        // The export devices take the rich-text file's road through the run.
        params->bPrintToFile = true;
        written = work.filePath(kind == RptFileKind::Html ? QStringLiteral("report.html") : QStringLiteral("report.csv"));
        if (kind == RptFileKind::Html) exporter = std::make_shared<quillon::clsRptHtmlFile>(written);
        else exporter = std::make_shared<quillon::clsRptSheetFile>(written);
    } else {
        params->bPrintDraft = true;
        written = work.filePath(QStringLiteral("report.draft"));
    }
    report->oRptID(std::make_shared<quillon::clsRptID>(id));
    report->oRptPrintParams(params);
    auto run = std::make_shared<quillon::clsRptPrint>();
    run->Attach(std::make_shared<quillon::clsRptPrMain>(main, std::make_shared<RfpFileEnv>(main, written, exporter)));
    // The device writes its file when the run lets it go.
    exporter.reset();
    run->PrintIt(report, true);
    if (QFileInfo(written).size() <= 0) return false;
    if (kind == RptFileKind::Text) {
        QFile in(written);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QByteArray text = draftPagesAsText(in.readAll()).toUtf8();
        in.close();
        QFile out(work.filePath(QStringLiteral("report.txt")));
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return false;
        out.close();
        written = out.fileName();
    }
    return replace(written);
}

}  // namespace kd::ui
