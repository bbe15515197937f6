// The report engine the forms print through: the definitions of the
// agency's report file, their choice, the page setup and the printing.

#include <ui/rptparams.h>

#include <ui/browseview.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <ui/year_step.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <quillon/rpt_defaults.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_ini.h>
#include <quillon/rpt_main.h>
#include <quillon/device.h>
#include <quillon/device_pdf.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <QFileInfo>
#include <QShowEvent>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <set>

namespace kd::ui {

QuillonRptEngine::QuillonRptEngine(std::function<std::shared_ptr<quillon::clsRptMain>()> main)
    : main_(std::move(main)) {}

bool QuillonRptEngine::defaultDefinition(quillon::clsRptID& id) {
    auto main = main_ ? main_() : nullptr;
    if (!main) return false;
    quillon::clsRptDefaults defaults(main);
    if (defaults.GetDefault(id.nRptID, id.nRptSubID, id.nRptUserId, id.bDraftType)) return true;
    // No printer (or no default for it): the report's first definition, which
    // the run then shows on screen.
    const std::int16_t first = main->GetFirstReportUserID(id.nRptID, id.nRptSubID);
    if (first < 0) return false;
    id.nRptUserId = first;
    return true;
}

bool QuillonRptEngine::chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget* parent) {
    auto main = main_ ? main_() : nullptr;
    if (!main) return false;
    return quillon::frmRptDefinition::PopUp(main, id, getDefault, false, nullptr, true, parent);
}

bool QuillonRptEngine::pageControl(quillon::clsRptPrintParams& params, QWidget* parent) {
    return quillon::frmRptPageControl::PageControl(params, parent);
}

bool QuillonRptEngine::pageControlFor(quillon::clsRptPrintParams& params, const quillon::clsRptID& id,
                                      QWidget* parent) {
    int orientation = 0;  // no such definition: the printer's own
    quillon::clsRptID printed = id;
    const bool known = printed.nRptUserId >= 0 || defaultDefinition(printed);
    if (auto main = known && main_ ? main_() : nullptr) {
        dao::Recordset r = main->tblReportsOpen(dao::opt::ReadOnly);
        r.seek("=", {dao::Variant(printed.nRptID), dao::Variant(printed.nRptSubID),
                     dao::Variant(printed.nRptUserId)});
        if (!r.noMatch()) {
            const dao::Variant v = r.value("Rpt_LandScape");
            const bool landscape = !v.isNull() && !v.isEmpty() && v.toBool();
            orientation = landscape ? quillon::orientation::Landscape : quillon::orientation::Portrait;
        }
        r.close();
    }
    return quillon::frmRptPageControl::PageControl(params, parent, orientation);
}

void QuillonRptEngine::print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
                             const quillon::clsRptPrintParams& params) {
    auto main = main_ ? main_() : nullptr;
    if (!main || !report) return;
    report->oRptID(std::make_shared<quillon::clsRptID>(id));
    report->oRptPrintParams(std::make_shared<quillon::clsRptPrintParams>(params));
    main->RptPrintOpen()->PrintIt(report);
}

namespace {

// The standard run with the PDF file as its printer.
class RptPdfFileEnv : public quillon::RptRunEnv {
public:
    RptPdfFileEnv(const std::shared_ptr<quillon::clsRptMain>& main, QString path)
        : standard_(quillon::rptStandardRunEnv(main)), path_(std::move(path)) {}
    quillon::RptReportPtr LoadDefinition(const quillon::clsRptID& id) override {
        return standard_->LoadDefinition(id);
    }
    void SetReportName(const QString& name) override { standard_->SetReportName(name); }
    int InstalledPrinterCount() const override { return 1; }
    void SetupPrinterPaper(const quillon::clsRptReport& report, quillon::OutputDevice* device, int devType,
                           float& iSpaceLeft) override {
        standard_->SetupPrinterPaper(report, device, devType, iSpaceLeft);
    }
    std::shared_ptr<quillon::OutputDevice> PlatformPrinter() override {
        return std::make_shared<quillon::PdfWriterDevice>(path_);
    }
    std::shared_ptr<quillon::OutputDevice> CreateScreen(std::function<void()> onAbort,
                                                        std::unique_ptr<quillon::RptProgressDisplay>& progress) override {
        return standard_->CreateScreen(std::move(onAbort), progress);
    }
    std::shared_ptr<quillon::OutputDevice> CreateRichTextFile(const quillon::clsRptPrintParams& params) override {
        return standard_->CreateRichTextFile(params);
    }
    std::shared_ptr<quillon::OutputDevice> CreateDraft() override { return standard_->CreateDraft(); }

private:
    quillon::RptRunEnvPtr standard_;
    QString path_;
};

}  // namespace

bool QuillonRptEngine::printPdf(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
                                const std::string& path) {
    auto main = main_ ? main_() : nullptr;
    if (!main || !report) return false;
    report->oRptID(std::make_shared<quillon::clsRptID>(id));
    report->oRptPrintParams(std::make_shared<quillon::clsRptPrintParams>());
    const QString file = QString::fromStdString(path);
    auto run = std::make_shared<quillon::clsRptPrint>();
    run->Attach(std::make_shared<quillon::clsRptPrMain>(main, std::make_shared<RptPdfFileEnv>(main, file)));
    run->PrintIt(report, true);
    return QFileInfo(file).size() > 0;
}

std::string QuillonRptEngine::definitionShortName(const quillon::clsRptID& id) {
    auto main = main_ ? main_() : nullptr;
    if (!main) return {};
    dao::Recordset r = main->tblReportsOpen(dao::opt::ReadOnly);
    r.seek("=", {dao::Variant(id.nRptID), dao::Variant(id.nRptSubID), dao::Variant(id.nRptUserId)});
    const dao::Variant v = r.noMatch() ? dao::Variant() : r.value("Rpt_Short");
    r.close();
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

std::vector<RptEngine::Definition> QuillonRptEngine::definitions(std::int16_t rptId) {
    std::vector<Definition> out;
    auto main = main_ ? main_() : nullptr;
    if (!main) return out;
    dao::Recordset r = main->tblReportsOpen(dao::opt::ReadOnly);
    r.seek(">=", {dao::Variant(rptId), dao::Variant(0), dao::Variant(0)});
    for (; !r.noMatch() && !r.eof() && r.value("Rpt_ID").toInt() == rptId; r.moveNext()) {
        if (r.value("Rpt_SubId").toLong() != 0) continue;
        const dao::Variant name = r.value("Rpt_Name");
        out.push_back({static_cast<std::int16_t>(r.value("Rpt_UserID").toInt()),
                       name.isNull() || name.isEmpty() ? std::string() : name.toString()});
    }
    r.close();
    return out;
}

}  // namespace kd::ui
