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

namespace {

const std::vector<dao::Variant> kNoTicks;

std::string text(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Codes compare as their text: a saved tick and a row's key may differ in
// their number type.
bool sameKey(const dao::Variant& a, const dao::Variant& b) { return text(a) == text(b); }

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// A caption without its access-key mark, for messages.
std::string plain(std::string caption) {
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

// A saved code back as a number when it is one, so it finds its row.
dao::Variant savedCode(const std::string& t) {
    if (!t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return dao::Variant(std::stol(t));
    return dao::Variant(t);
}

// The column's text for the grid, the key kept beside it.
QTableWidgetItem* cell(const std::string& s) {
    auto* item = new QTableWidgetItem(QString::fromStdString(s));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// ---- values -----------------------------------------------------------------

dao::Variant RptParamValues::value(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? dao::Variant() : it->second;
}

std::int32_t RptParamValues::code(const std::string& name, std::int32_t none) const {
    const dao::Variant v = value(name);
    return v.isNull() || v.isEmpty() ? none : static_cast<std::int32_t>(v.toLong());
}

std::string RptParamValues::text(const std::string& name) const {
    const dao::Variant v = value(name);
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

dao::Date RptParamValues::date(const std::string& name) const {
    const dao::Variant v = value(name);
    return v.isDate() ? v.toDate().dateOnly() : dao::Date();
}

bool RptParamValues::checked(const std::string& name) const {
    const dao::Variant v = value(name);
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

int RptParamValues::optionNo(const std::string& name, std::initializer_list<const char*> options) const {
    const std::string picked = text(name);
    int n = 0;
    for (const char* o : options) {
        ++n;
        if (picked == o) return n;
    }
    return 0;
}

const std::vector<dao::Variant>& RptParamValues::ticked(const std::string& name) const {
    auto it = ticks_.find(name);
    return it == ticks_.end() ? kNoTicks : it->second;
}

// ---- description ------------------------------------------------------------

namespace {

RptParam paramOf(RptParamKind kind, std::string name, std::string caption) {
    RptParam p;
    p.kind = kind;
    p.name = std::move(name);
    p.caption = std::move(caption);
    return p;
}

RptParam picker(RptParamKind kind, std::string name, std::string caption, bool required) {
    RptParam p = paramOf(kind, std::move(name), std::move(caption));
    p.required = required;
    return p;
}

}  // namespace

RptFormDesc& RptFormDesc::dateRange(std::string fromName, std::string uptoName, std::string fromCaption,
                                    std::string uptoCaption) {
    RptParam p = paramOf(RptParamKind::DateRange, std::move(fromName), std::move(fromCaption));
    p.name2 = std::move(uptoName);
    p.caption2 = std::move(uptoCaption);
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::date(std::string name, std::string caption) {
    params.push_back(paramOf(RptParamKind::DateRange, std::move(name), std::move(caption)));
    return *this;
}

RptFormDesc& RptFormDesc::agency(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Agency, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::branch(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Branch, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::subscriber(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Subscriber, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::family(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Family, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::locality(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Locality, std::move(name), std::move(caption), required));
    return *this;
}

RptFormDesc& RptFormDesc::city(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::City, std::move(name), std::move(caption), required));
    return *this;
}

RptFormDesc& RptFormDesc::account(std::string name, std::string caption, dao::QueryDesc query, std::string code,
                                  std::string shown) {
    RptParam p = paramOf(RptParamKind::Account, std::move(name), std::move(caption));
    p.query = std::move(query);
    p.key = std::move(code);
    p.shown = std::move(shown);
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::when(const std::string& choice, const std::string& option) {
    RptParam& p = last();
    p.whenChoice = choice;
    p.whenOptions.push_back(option);
    return *this;
}

RptFormDesc& RptFormDesc::showOption(const std::string& option, std::string caption) {
    last().optionCaptions[option] = std::move(caption);
    return *this;
}

RptFormDesc& RptFormDesc::choice(std::string name, std::string caption, std::vector<std::string> opts,
                                 bool dropDown) {
    RptParam p = paramOf(RptParamKind::Choice, std::move(name), std::move(caption));
    p.options = std::move(opts);
    p.dropDown = dropDown;
    if (!p.options.empty()) p.start = p.options.front();
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::check(std::string name, std::string caption, bool start) {
    RptParam p = paramOf(RptParamKind::Check, std::move(name), std::move(caption));
    p.start = start;
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::text(std::string name, std::string caption, std::string start) {
    RptParam p = paramOf(RptParamKind::Text, std::move(name), std::move(caption));
    p.start = std::move(start);
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::yearRange(std::string fromName, std::string uptoName, std::string caption,
                                    RptYearSteps steps, std::vector<std::string> follows) {
    RptParam p = paramOf(RptParamKind::YearRange, std::move(fromName), std::move(caption));
    p.name2 = std::move(uptoName);
    p.years = std::move(steps);
    p.rowsUse = std::move(follows);
    p.remember = false;
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::steppedYear(std::string name, std::string caption, RptYearSteps steps, std::string frame,
                                      std::optional<dao::Date> start) {
    RptParam p = paramOf(RptParamKind::Text, std::move(name), std::move(caption));
    p.stepsYear = true;
    p.years = std::move(steps);
    p.frame = std::move(frame);
    p.from = start;
    p.remember = false;
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::accounts(std::string name, dao::QueryDesc query, std::string key) {
    RptParam p = paramOf(RptParamKind::AccountGrid, std::move(name), {});
    p.query = std::move(query);
    p.key = std::move(key);
    params.push_back(std::move(p));
    return *this;
}

// ---- engine -----------------------------------------------------------------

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

namespace {
kit::ServiceSlot<RptParamServices> gRptParamServices{"ui::rptParamServices"};
}

kit::ServiceSlot<RptParamServices>& rptParamServices() { return gRptParamServices; }

std::shared_ptr<RptEngine> providedRptEngine() {
    return gRptParamServices ? gRptParamServices->engine() : nullptr;
}

RptParamHooks& rptParamHooks() {
    static RptParamHooks h;
    return h;
}

void RptRequest::print(const quillon::RptIPrintPtr& report) const {
    if (engine) engine->print(report, id, params);
}

// ---- the form ---------------------------------------------------------------

struct frmRptParams::Control {
    const RptParam* param = nullptr;
    widgets::DateBox* from = nullptr;
    widgets::DateBox* upto = nullptr;
    widgets::QDBCombo* combo = nullptr;
    QPushButton* pick = nullptr;
    std::vector<QRadioButton*> radios;
    QComboBox* list = nullptr;
    QCheckBox* box = nullptr;
    QLineEdit* edit = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* all = nullptr;
    QPushButton* none = nullptr;
    QLabel* count = nullptr;         // grid: its row count (RptFormDesc::gridCount)
    std::vector<dao::Variant> keys;  // grid: the key of each row
    std::set<std::string> uses;      // grid, account: the values its query is bound with
    std::string lastBound;           // grid: those values at its last filling
    std::vector<QWidget*> widgets;   // everything shown for it, labels too
    // YearRange: From (0) and Upto (1)
    QLineEdit* yearBox[2] = {nullptr, nullptr};
    QPushButton* prev[2] = {nullptr, nullptr};
    QPushButton* next[2] = {nullptr, nullptr};
    std::optional<std::pair<dao::Date, dao::Date>> bounds;
    std::optional<dao::Date> chosen[2];
};

namespace {

// A list of accounts never asks for more width than a small screen has.
constexpr int kMaxGridWidth = 960;
// The characters a picker shows at the least.
constexpr int kPickerChars = 34;

// The other values of the form a parameter's query names as ":Name".
std::set<std::string> boundNames(const RptFormDesc& desc, const RptParam& p) {
    std::set<std::string> uses;
    for (const std::string& n : p.rowsUse) uses.insert(n);
    for (const auto& other : desc.params) {
        for (const std::string& n : {other.name, other.name2}) {
            if (n.empty() || &other == &p) continue;
            const std::string mark = ":" + n;
            auto at = p.query.sql.find(mark);
            while (at != std::string::npos) {
                const auto end = at + mark.size();
                const bool whole = end >= p.query.sql.size() ||
                                   !(std::isalnum(static_cast<unsigned char>(p.query.sql[end])) ||
                                     p.query.sql[end] == '_');
                if (whole) {
                    uses.insert(n);
                    break;
                }
                at = p.query.sql.find(mark, end);
            }
        }
    }
    return uses;
}

// The text an option of a Choice shows.
const std::string& optionText(const RptParam& p, const std::string& option) {
    const auto it = p.optionCaptions.find(option);
    return it == p.optionCaptions.end() ? option : it->second;
}

// The index of the option chosen in a Choice's controls; -1 for none.
int chosenOption(const std::vector<QRadioButton*>& radios, const QComboBox* list) {
    if (list) return list->currentIndex();
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

}  // namespace

frmRptParams::frmRptParams(RptFormDesc desc, RptStart start, std::shared_ptr<RptEngine> engine, QWidget* parent)
    : QDialog(parent), desc_(std::move(desc)), start_(std::move(start)), engine_(std::move(engine)) {
    chosenUser_ = desc_.useDefault ? std::int16_t(-1) : desc_.reportUserId;
    chosenFor_ = desc_.reportId;
    params_ = desc_.printParams;
    params_.bPrintDraft = params_.bPrintDraft || desc_.draft;
    setWindowTitle(QString::fromStdString(desc_.caption));
    setObjectName(QString::fromStdString(desc_.formName));
    build();
    RestoreValues();
    fitCaptions(this);
    installFormBehaviour(this);
    if (desc_.changed) desc_.changed(*this, {});
}

frmRptParams::~frmRptParams() {
    // Hiding the dialog takes the focus off a box, which would report a
    // change to controls already gone.
    desc_.changed = nullptr;
    for (QObject* o : findChildren<QObject*>()) o->disconnect(this);
}

RptEngine* frmRptParams::engine() const {
    if (engine_) return engine_.get();
    // the service holds the engine it hands out
    return providedRptEngine().get();
}

std::string reportOptionsFile() {
    if (rptParamHooks().optionsFile) return rptParamHooks().optionsFile();
    quillon::clsRptINI ini;  // beside the program until a data folder is known
    if (!gsDataFolder.empty())
        ini.SetReportFilePath(gsDataFolder, "KalvoDunet", data::AgntServ::GetAgencyNoText(gnDataAgntSno));
    return ini.FilePath();
}

std::string frmRptParams::iniFile() const { return reportOptionsFile(); }

void frmRptParams::build() {
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    for (const RptParam& p : desc_.params) {
        auto c = std::make_unique<Control>();
        c->param = &p;
        switch (p.kind) {
        case RptParamKind::DateRange: buildDateRange(*c, grid, row); break;
        case RptParamKind::Agency:
        case RptParamKind::Branch:
        case RptParamKind::Subscriber:
        case RptParamKind::Family:
        case RptParamKind::Locality:
        case RptParamKind::City:
        case RptParamKind::Account: buildPicker(*c, grid, row); break;
        case RptParamKind::Choice: buildChoice(*c, grid, row); break;
        case RptParamKind::Check: buildCheck(*c, grid, row); break;
        case RptParamKind::Text: buildText(*c, grid, row); break;
        case RptParamKind::YearRange: buildYearRange(*c, grid, row); break;
        case RptParamKind::AccountGrid: buildAccountGrid(*c, grid, row); break;
        }
        finishControl(*c);
        controls_.push_back(std::move(c));
    }
    buildButtons(top);
}

QLabel* frmRptParams::paramLabel(Control& c, const std::string& caption, QWidget* buddy) {
    auto* l = new QLabel(QString::fromStdString(caption), this);
    l->setObjectName(QStringLiteral("lbl") + buddy->objectName());
    l->setBuddy(buddy);
    c.widgets.push_back(l);
    return l;
}

// A date, or a From and an Upto date, each with its calendar.
void frmRptParams::buildDateRange(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    c.from = new widgets::DateBox(this);
    c.upto = new widgets::DateBox(this);
    c.from->setObjectName(name);
    c.upto->setObjectName(QString::fromStdString(p.name2));
    c.from->setNoDateMessage(p.badDateMessage);
    c.upto->setNoDateMessage(p.badDateMessage);
    auto* line = new QHBoxLayout;
    QGroupBox* frame = nullptr;
    if (!p.frame.empty()) {
        // The frame holds the From caption too, so it goes with the boxes.
        frame = new QGroupBox(QString::fromStdString(p.frame), this);
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        c.widgets.push_back(frame);
        frame->setLayout(line);
        line->addWidget(paramLabel(c, p.caption, c.from));
    }
    line->addWidget(c.from);
    if (p.name2.empty()) {
        c.upto->hide();  // a single date
    } else {
        line->addWidget(paramLabel(c, p.caption2, c.upto));
        line->addWidget(c.upto);
    }
    line->addStretch();
    if (frame) {
        grid->addWidget(frame, row++, 0, 1, 2);
    } else {
        grid->addWidget(paramLabel(c, p.caption, c.from), row, 0);
        grid->addLayout(line, row++, 1);
    }
    for (widgets::DateBox* b : {c.from, c.upto}) {
        connect(b, &widgets::DateBox::CalendarRequested, this, [this, b] { popCalendar(b); });
        const std::string n = b == c.from ? p.name : p.name2;
        if (!n.empty()) connect(b, &QLineEdit::editingFinished, this, [this, n] { valueChanged(n); });
    }
}

// A look-up of agencies, branches, subscribers, families, localities, cities or accounts.
void frmRptParams::buildPicker(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    auto* combo = new widgets::QDBCombo(this);
    combo->setObjectName(name);
    // Room for a holder's whole name however narrow the rest of the form is.
    combo->setMinimumWidth(combo->fontMetrics().averageCharWidth() * kPickerChars);
    c.combo = combo;
    // The look-up's rows; a form opened without the data files shows an empty list.
    Lookup l;
    if (p.kind == RptParamKind::City) {
        l = codeList(11);
        fillCombo(combo, l);
    } else if (p.kind == RptParamKind::Account) {
        combo->CodeField = p.key;
        combo->NameField = p.shown;
        l.caption = plain(p.caption);
        c.uses = boundNames(desc_, p);
    } else {
        l = lookup(!p.lookupName.empty()                ? p.lookupName.c_str()
                   : p.kind == RptParamKind::Agency     ? look::Agencies
                   : p.kind == RptParamKind::Branch     ? (p.useBranchMaster ? look::BranchMaster : look::Branches)
                   : p.kind == RptParamKind::Subscriber ? look::Clients
                   : p.kind == RptParamKind::Family     ? look::Families
                                                        : look::Localities);
        fillCombo(combo, l);
    }
    auto* line = new QHBoxLayout;
    line->addWidget(combo, 1);
    if (p.kind == RptParamKind::Subscriber || p.kind == RptParamKind::Family) {
        c.pick = new QPushButton("...", this);
        c.pick->setObjectName(name + "Pick");
        c.pick->setAutoDefault(false);
        c.pick->setFixedWidth(28);
        line->addWidget(c.pick);
        const bool indv = p.kind == RptParamKind::Subscriber;
        const std::string caption = l.caption;
        connect(c.pick, &QPushButton::clicked, this, [combo, indv, caption] {
            std::int32_t code = 0;
            std::string n, post, titled;
            std::int16_t policies = 0, title = 0;
            const bool ok = indv ? modComnNscL::PickIndividual(5, code, caption, 0, n, post, titled,
                                                               policies, title)
                                 : modComnNscL::PickFamily(5, code, caption, 0, n, post, title);
            if (ok) combo->setValue(dao::Variant(code));
            combo->setFocus();
        });
    }
    grid->addWidget(paramLabel(c, p.caption, combo), row, 0);
    grid->addLayout(line, row++, 1);
    const std::string n = p.name;
    connect(combo, &widgets::QDBCombo::Changed, this, [this, n] { valueChanged(n); });
}

// Options as radio buttons, several lines deep, or as a drop-down list.
void frmRptParams::buildChoice(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    if (p.dropDown) {
        c.list = new QComboBox(this);
        c.list->setObjectName(name);
        for (const auto& o : p.options) c.list->addItem(QString::fromStdString(optionText(p, o)));
        grid->addWidget(paramLabel(c, p.caption, c.list), row, 0);
        grid->addWidget(c.list, row++, 1);
        const std::string n = p.name;
        connect(c.list, &QComboBox::currentIndexChanged, this, [this, n] { valueChanged(n); });
    } else {
        auto* box = new QGroupBox(QString::fromStdString(p.caption), this);
        // The height of its buttons, however tall the form.
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        c.widgets.push_back(box);
        // Long captions go several lines deep so the form stays on the screen.
        auto* lines = new QGridLayout(box);
        const int perLine = p.optionsPerLine > 0 ? p.optionsPerLine : static_cast<int>(p.options.size());
        auto* group = new QButtonGroup(box);
        for (std::size_t i = 0; i < p.options.size(); ++i) {
            auto* r = new QRadioButton(QString::fromStdString(optionText(p, p.options[i])), box);
            r->setObjectName(name);
            r->setProperty("index", static_cast<int>(i));
            group->addButton(r, static_cast<int>(i));
            lines->addWidget(r, static_cast<int>(i) / perLine, static_cast<int>(i) % perLine);
            c.radios.push_back(r);
        }
        lines->setColumnStretch(perLine, 1);
        grid->addWidget(box, row++, 0, 1, 2);
        const std::string n = p.name;
        connect(group, &QButtonGroup::idToggled, this, [this, n](int, bool on) {
            if (on) valueChanged(n);
        });
    }
}

void frmRptParams::buildCheck(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    c.box = new QCheckBox(QString::fromStdString(p.caption), this);
    c.box->setObjectName(name);
    grid->addWidget(c.box, row++, 1);
    const std::string n = p.name;
    connect(c.box, &QCheckBox::toggled, this, [this, n] { valueChanged(n); });
}

// A text box; a year steps with its buttons.
void frmRptParams::buildText(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    c.edit = new QLineEdit(this);
    c.edit->setObjectName(name);
    if (p.stepsYear) {
        const YearStepLine steps = yearStepLine(this, c.edit, name + "Prev", name + "Next");
        QHBoxLayout* line = steps.line;
        QPushButton* back = steps.prev;
        QPushButton* on = steps.next;
        c.prev[0] = back;
        c.next[0] = on;
        Control* cp = &c;
        connect(back, &QPushButton::clicked, this, [this, cp] { stepTextYear(*cp, -1); });
        connect(on, &QPushButton::clicked, this, [this, cp] { stepTextYear(*cp, 1); });
        if (!p.frame.empty()) {
            auto* frame = new QGroupBox(QString::fromStdString(p.frame), this);
            frame->setObjectName(name + "Frame");
            frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            c.widgets.push_back(frame);
            auto* inside = new QHBoxLayout(frame);
            auto* l = new QLabel(QString::fromStdString(p.caption), frame);
            l->setObjectName(QStringLiteral("lbl") + name);
            l->setBuddy(c.edit);
            inside->addWidget(l);
            inside->addLayout(line, 1);
            grid->addWidget(frame, row++, 0, 1, 2);
        } else {
            grid->addWidget(paramLabel(c, p.caption, c.edit), row, 0);
            grid->addLayout(line, row++, 1);
        }
    } else {
        grid->addWidget(paramLabel(c, p.caption, c.edit), row, 0);
        grid->addWidget(c.edit, row++, 1);
    }
    const std::string n = p.name;
    connect(c.edit, &QLineEdit::editingFinished, this, [this, n] { valueChanged(n); });
}

// From and Upto years changed only through their buttons.
void frmRptParams::buildYearRange(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    auto* box = new QGroupBox(QString::fromStdString(p.caption), this);
    box->setObjectName(name + "Frame");
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    c.widgets.push_back(box);
    auto* lines = new QGridLayout(box);
    Control* cp = &c;
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::fromStdString(i == 0 ? p.name : p.name2);
        // The years change only through the buttons.
        auto* e = new QLineEdit(box);
        e->setObjectName(n);
        e->setReadOnly(true);
        auto* l = new QLabel(QString::fromStdString(i == 0 ? p.years.fromCaption : p.years.uptoCaption), box);
        l->setObjectName(QStringLiteral("lbl") + n);
        l->setBuddy(e);
        const YearStepLine steps = yearStepLine(box, e, n + "Prev", n + "Next");
        QPushButton* back = steps.prev;
        QPushButton* on = steps.next;
        lines->addWidget(l, i, 0);
        lines->addLayout(steps.line, i, 1, 1, 3);
        cp->yearBox[i] = e;
        cp->prev[i] = back;
        cp->next[i] = on;
        connect(back, &QPushButton::clicked, this, [this, cp, i] { stepYear(*cp, i, -1); });
        connect(on, &QPushButton::clicked, this, [this, cp, i] { stepYear(*cp, i, 1); });
    }
    grid->addWidget(box, row++, 0, 1, 2);
    c.uses = boundNames(desc_, p);
}

// A list of accounts to tick, with All and None.
void frmRptParams::buildAccountGrid(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    const auto& cols = p.query.columns;
    c.grid = new QTableWidget(0, static_cast<int>(cols.size()) + 1, this);
    c.grid->setObjectName(name);
    QStringList heads{QString()};
    for (const auto& col : cols) heads << QString::fromStdString(col.caption);
    c.grid->setHorizontalHeaderLabels(heads);
    c.grid->verticalHeader()->setVisible(false);
    c.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grid->setColumnWidth(0, 28);
    int wanted = 28;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].width > 0) {
            c.grid->setColumnWidth(static_cast<int>(i) + 1, cols[i].width * 8);
            wanted += cols[i].width * 8;
        }
    // The form opens wide enough to show every column, as far as a screen allows.
    c.grid->setMinimumWidth(std::min(wanted + 2 * c.grid->frameWidth() + 4, kMaxGridWidth));
    // Space ticks the current row as well as the mouse on the tick.
    c.grid->installEventFilter(this);
    c.all = new QPushButton(QString::fromStdString(p.allCaption), this);
    c.none = new QPushButton(QString::fromStdString(p.noneCaption), this);
    c.all->setObjectName(name + "All");
    c.none->setObjectName(name + "None");
    for (QPushButton* b : {c.all, c.none}) b->setAutoDefault(false);
    QTableWidget* g = c.grid;
    auto tickAll = [g](Qt::CheckState s) {
        for (int r = 0; r < g->rowCount(); ++r) g->item(r, 0)->setCheckState(s);
    };
    connect(c.all, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(c.none, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    // The other values the query is bound with: its rows follow them.
    c.uses = boundNames(desc_, p);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c.all);
    buttons->addWidget(c.none);
    buttons->addStretch();
    if (!p.caption.empty()) grid->addWidget(paramLabel(c, p.caption, c.grid), row++, 0, 1, 2);
    grid->addWidget(c.grid, row++, 0, 1, 2);
    grid->addLayout(buttons, row++, 0, 1, 2);
    if (!desc_.gridCount.empty() && !count_) {
        count_ = new QLabel(QString::fromStdString(desc_.gridCount), this);
        count_->setObjectName(name + "Count");
        c.count = count_;
        c.widgets.push_back(count_);
        grid->addWidget(count_, row++, 0, 1, 2);
    }
    if (p.currentRowOnly) {
        c.grid->setColumnHidden(0, true);
        c.grid->setSelectionMode(QAbstractItemView::SingleSelection);
        c.all->hide();
        c.none->hide();
        // The row chosen is the grid's value: what follows it hears when it moves.
        connect(c.grid, &QTableWidget::currentCellChanged, this,
                [this, param = p.name](int row, int, int before, int) {
                    if (row != before) valueChanged(param);
                });
    }
}

// One calendar serves every date box; a click puts its date in the box it popped for.
void frmRptParams::popCalendar(widgets::DateBox* b) {
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->hide();
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            auto* target = qobject_cast<widgets::DateBox*>(calendar_->property("target").value<QObject*>());
            calendar_->hide();
            if (!target) return;
            target->setDate(dao::Date::fromYmd(d.year(), d.month(), d.day()));
            target->setFocus();
        });
    }
    calendar_->setProperty("target", QVariant::fromValue<QObject*>(b));
    modLibMisc::PopCalendar(b, calendar_, 0);
}

// What every control shows, and the read-only boxes made so.
void frmRptParams::finishControl(Control& c) {
    const RptParam& p = *c.param;
    // A single date's unused Upto box stays hidden whatever the modes show.
    QWidget* upto = p.kind == RptParamKind::DateRange && p.name2.empty() ? nullptr : c.upto;
    for (QWidget* w : std::initializer_list<QWidget*>{c.from, upto, c.combo, c.pick, c.list, c.box,
                                                      c.edit, c.grid, c.all, c.none})
        if (w) c.widgets.push_back(w);
    if (p.readOnly) {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{c.from, c.upto, c.edit})
            if (e) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
            }
    }
}

// OK, Define Rpt., Print Setup, the form's own buttons and Cancel.
void frmRptParams::buildButtons(QVBoxLayout* top) {
    // Room beyond what the controls need goes below them, unless a list of
    // accounts takes it.
    if (std::none_of(desc_.params.begin(), desc_.params.end(),
                     [](const RptParam& p) { return p.kind == RptParamKind::AccountGrid; }))
        top->addStretch(1);

    cmdOk = new QPushButton("&OK", this);
    cmdDefine = new QPushButton("&Define Rpt.", this);
    cmdPrintSetup = new QPushButton("&Print Setup", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdOk->setObjectName("cmdOk");
    cmdDefine->setObjectName("cmdRptDef");
    cmdPrintSetup->setObjectName("cmdPrintSetup");
    cmdCancel->setObjectName("cmdCancel");
    cmdPrintSetup->setVisible(desc_.printSetup);
    cmdDefine->setVisible(desc_.defineRpt);
    for (QPushButton* b : {cmdOk, cmdDefine, cmdPrintSetup, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOk, cmdDefine, cmdPrintSetup}) buttons->addWidget(b);
    for (const RptFormDesc::Button& own : desc_.buttons) {
        auto* b = new QPushButton(QString::fromStdString(own.caption), this);
        b->setObjectName(QString::fromStdString(own.name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, clicked = own.clicked] {
            if (clicked) clicked(*this);
        });
    }
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptParams::cmdOk_Click);
    connect(cmdDefine, &QPushButton::clicked, this, &frmRptParams::cmdDefine_Click);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmRptParams::cmdPrintSetup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* frmRptParams::button(const std::string& name) const {
    if (name.empty()) return nullptr;
    return findChild<QPushButton*>(QString::fromStdString(name));
}

QWidget* frmRptParams::control(const std::string& name) const {
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (p.kind == RptParamKind::DateRange) {
            if (p.name == name) return c->from;
            if (p.name2 == name) return c->upto;
            continue;
        }
        if (p.kind == RptParamKind::YearRange) {
            if (p.name == name) return c->yearBox[0];
            if (p.name2 == name) return c->yearBox[1];
            continue;
        }
        if (p.name != name) continue;
        if (c->combo) return c->combo;
        if (c->list) return c->list;
        if (!c->radios.empty()) return c->radios.front();
        if (c->box) return c->box;
        if (c->edit) return c->edit;
        if (c->grid) return c->grid;
    }
    return nullptr;
}

QAbstractButton* frmRptParams::option(const std::string& name, const std::string& opt) const {
    for (const auto& c : controls_)
        if (c->param->name == name)
            for (std::size_t i = 0; i < c->radios.size(); ++i)
                if (c->param->options[i] == opt) return c->radios[i];
    return nullptr;
}

QPushButton* frmRptParams::pickButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->pick;
    return nullptr;
}

QPushButton* frmRptParams::stepButton(const std::string& name, bool next) const {
    for (const auto& c : controls_) {
        if (c->param->stepsYear && c->param->name == name) return next ? c->next[0] : c->prev[0];
        if (c->param->kind != RptParamKind::YearRange) continue;
        const int i = c->param->name == name ? 0 : c->param->name2 == name ? 1 : -1;
        if (i >= 0) return next ? c->next[i] : c->prev[i];
    }
    return nullptr;
}

void frmRptParams::ShowYearRange(const std::string& name) {
    for (auto& c : controls_)
        if (c->param->kind == RptParamKind::YearRange && (c->param->name == name || c->param->name2 == name))
            showYears(*c);
}

std::optional<std::pair<dao::Date, dao::Date>> frmRptParams::yearBounds(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->kind == RptParamKind::YearRange && (c->param->name == name || c->param->name2 == name))
            return c->bounds;
    return std::nullopt;
}

namespace {


}  // namespace

void frmRptParams::startTextYear(Control& c) {
    const RptYearSteps& y = c.param->years;
    const dao::Date start = c.param->from ? c.param->from->dateOnly() : dao::Date::today();
    c.chosen[0] = y.yearStart ? y.yearStart(start) : start;
    c.edit->setText(y.label ? QString::fromStdString(y.label(*c.chosen[0])) : QString());
}

void frmRptParams::stepTextYear(Control& c, int by) {
    if (!c.chosen[0]) return;
    const RptYearSteps& y = c.param->years;
    const auto found = y.bounds ? y.bounds(values()) : std::nullopt;
    const std::optional<dao::Date> stepped = yearStepped(*c.chosen[0], by, found);
    if (!stepped) return;
    const dao::Date to = *stepped;
    c.chosen[0] = to;
    c.edit->setText(y.label ? QString::fromStdString(y.label(to)) : QString());
    valueChanged(c.param->name);
}

void frmRptParams::showYears(Control& c) {
    const RptYearSteps& y = c.param->years;
    if (!y.bounds) return;
    const auto found = y.bounds(values());
    if (!found) return;  // nothing to step through: the range stays as it was
    auto kept = [&y](dao::Date d) { return y.yearStart ? y.yearStart(d.dateOnly()) : d.dateOnly(); };
    const dao::Date lo = kept(found->first);
    const dao::Date hi = std::max(lo, kept(found->second));
    c.bounds = std::pair{lo, hi};
    c.chosen[0] = lo;
    c.chosen[1] = hi;
    for (int i = 0; i < 2; ++i)
        c.yearBox[i]->setText(y.label ? QString::fromStdString(y.label(*c.chosen[i])) : QString());
}

void frmRptParams::stepYear(Control& c, int which, int by) {
    if (!c.bounds || !c.chosen[which]) return;
    // A step that would pass a bound does nothing.
    const std::optional<dao::Date> stepped = yearStepped(*c.chosen[which], by, c.bounds);
    if (!stepped) return;
    const dao::Date to = *stepped;
    c.chosen[which] = to;
    const RptYearSteps& y = c.param->years;
    c.yearBox[which]->setText(y.label ? QString::fromStdString(y.label(to)) : QString());
}

QPushButton* frmRptParams::allButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->all;
    return nullptr;
}

QPushButton* frmRptParams::noneButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->none;
    return nullptr;
}

RptParamValues frmRptParams::values() const {
    RptParamValues v;
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!offered(*c)) {
            // Another selection mode: it does not narrow the report.
            if (p.kind == RptParamKind::AccountGrid) v.setTicked(p.name, {});
            else v.set(p.name, dao::Variant(dao::Null));
            if (!p.name2.empty()) v.set(p.name2, dao::Variant(dao::Null));
            continue;
        }
        switch (p.kind) {
        case RptParamKind::DateRange: {
            const auto f = c->from->date(), u = c->upto->date();
            v.set(p.name, f ? dao::Variant(*f) : dao::Variant(dao::Null));
            if (!p.name2.empty()) v.set(p.name2, u ? dao::Variant(*u) : dao::Variant(dao::Null));
            break;
        }
        case RptParamKind::Choice: {
            const int at = chosenOption(c->radios, c->list);
            v.set(p.name, at >= 0 ? dao::Variant(p.options[static_cast<std::size_t>(at)]) : dao::Variant(dao::Null));
            break;
        }
        case RptParamKind::Check:
            v.set(p.name, c->box->isChecked());
            break;
        case RptParamKind::Text:
            v.set(p.name, c->edit->text().toStdString());
            break;
        case RptParamKind::YearRange:
            v.set(p.name, c->chosen[0] ? dao::Variant(*c->chosen[0]) : dao::Variant(dao::Null));
            v.set(p.name2, c->chosen[1] ? dao::Variant(*c->chosen[1]) : dao::Variant(dao::Null));
            break;
        case RptParamKind::AccountGrid: {
            std::vector<dao::Variant> keys;
            const int current = c->grid->currentRow();
            for (int r = 0; r < c->grid->rowCount(); ++r)
                if (p.currentRowOnly ? r == current : c->grid->item(r, 0)->checkState() == Qt::Checked)
                    keys.push_back(c->keys[static_cast<std::size_t>(r)]);
            v.setTicked(p.name, std::move(keys));
            break;
        }
        default:  // pickers: the code, Null when blank or not a listed name
            v.set(p.name, c->combo->Value());
            break;
        }
    }
    return v;
}

void frmRptParams::setValue(const Control& c, const std::string& which, const std::string& t) {
    const RptParam& p = *c.param;
    const QString q = QString::fromStdString(t);
    switch (p.kind) {
    case RptParamKind::DateRange: {
        widgets::DateBox* b = which == p.name ? c.from : c.upto;
        const auto d = widgets::DateBox::parse(q);
        if (d) b->setDate(*d);
        break;
    }
    case RptParamKind::Choice: {
        const auto it = std::find(p.options.begin(), p.options.end(), t);
        if (it == p.options.end()) break;  // an option the form no longer has
        const int at = static_cast<int>(it - p.options.begin());
        if (c.list) c.list->setCurrentIndex(at);
        else c.radios[static_cast<std::size_t>(at)]->setChecked(true);
        break;
    }
    case RptParamKind::Check:
        c.box->setChecked(q == "1" || q.compare("True", Qt::CaseInsensitive) == 0);
        break;
    case RptParamKind::Text:
        c.edit->setText(q);
        break;
    case RptParamKind::AccountGrid:
        break;  // ticks are set by fillGrid
    case RptParamKind::YearRange:
        break;  // never remembered: the range comes from the data
    default:
        c.combo->setValue(savedCode(t));
        break;
    }
}

void frmRptParams::RestoreValues() {
    // Description's starting values first, then the DEFAULT_ set, then the
    // values last used: the later one wins where it has a value. The grids
    // are read once at the end, bound with the values restored.
    restoring_ = true;
    std::optional<std::pair<dao::Date, dao::Date>> period;
    if (gRptParamServices) period = gRptParamServices->workingPeriod();
    const auto [periodFrom, periodUpto] = period.value_or(std::pair{dao::Date::today(), dao::Date::today()});
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (p.kind == RptParamKind::DateRange) {
            // A zero starting date starts the box blank.
            auto start = [](const std::optional<dao::Date>& d, dao::Date period) -> std::optional<dao::Date> {
                if (!d) return period;
                return d->isZero() ? std::nullopt : d;
            };
            c->from->setDate(start(p.from, periodFrom));
            c->upto->setDate(start(p.upto, periodUpto));
        } else if (p.kind == RptParamKind::Choice) {
            setValue(*c, p.name, text(p.start));
        } else if (p.kind == RptParamKind::Check) {
            c->box->setChecked(!p.start.isEmpty() && !p.start.isNull() && p.start.toBool());
        } else if (p.kind == RptParamKind::Text) {
            if (p.stepsYear) startTextYear(*c);
            else c->edit->setText(QString::fromStdString(text(p.start)));
        } else if (c->combo) {
            if (p.kind == RptParamKind::Account) fillAccounts(*c);
            c->combo->clear();
        }
    }

    const std::string file = iniFile();
    const std::string section = desc_.formName;
    // Read without the options file's 254-character limit of GetValue: a
    // long list of ticks must come back whole.
    auto saved = [&](const std::string& n, bool def) {
        return quillon::rptIniRead(file, section, quillon::clsRptINI::KeyOf(n, def));
    };
    std::map<const Control*, std::vector<dao::Variant>> gridTicks;
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!p.remember) continue;
        for (const std::string& n : {p.name, p.name2}) {
            if (n.empty()) continue;
            for (bool def : {false, true}) {
                const std::string t = saved(n, def);
                if (t.empty()) continue;
                if (p.kind == RptParamKind::AccountGrid) {
                    auto& ticks = gridTicks[c.get()];
                    for (const auto& k : splitList(t))
                        if (!k.empty() && k != "-") ticks.emplace_back(k);
                } else {
                    // The account list follows the values restored before it.
                    if (p.kind == RptParamKind::Account) fillAccounts(*c);
                    setValue(*c, n, t);
                }
                break;
            }
        }
    }
    restoring_ = false;
    applyModes();
    for (const auto& c : controls_) {
        if (c->param->kind == RptParamKind::YearRange) showYears(*c);
        if (c->combo && c->param->kind == RptParamKind::Account) fillAccounts(*c);
        if (!c->grid) continue;
        auto it = gridTicks.find(c.get());
        fillGrid(*c, it == gridTicks.end() ? nullptr : &it->second);
    }
}

void frmRptParams::SaveValues(bool asDefault) {
    const std::string file = iniFile();
    const std::string section = desc_.formName;
    const RptParamValues v = values();
    auto put = [&](const std::string& n, const std::string& value) {
        quillon::rptIniWrite(file, section, quillon::clsRptINI::KeyOf(n, asDefault), value);
    };
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!p.remember || p.kind == RptParamKind::YearRange) continue;
        switch (p.kind) {
        case RptParamKind::DateRange:
            for (const std::string& n : {p.name, p.name2}) {
                if (n.empty()) continue;
                const dao::Variant d = v.value(n);
                put(n, d.isDate() ? d.toDate().toDmy() : std::string());
            }
            break;
        case RptParamKind::Check:
            put(p.name, !v.value(p.name).isNull() && v.value(p.name).toBool() ? "1" : "0");
            break;
        case RptParamKind::AccountGrid: {
            // "-" keeps "nothing ticked" apart from "never saved".
            std::string list;
            for (const auto& k : v.ticked(p.name)) {
                if (!list.empty()) list += ',';
                list += text(k);
            }
            put(p.name, list.empty() ? "-" : list);
            break;
        }
        default:
            put(p.name, text(v.value(p.name)));
            break;
        }
    }
}

// The values a grid or list is bound with, as one text.
std::string frmRptParams::boundText(const Control& c) const {
    const RptParamValues v = values();
    std::string out;
    for (const std::string& n : c.uses) out += n + '=' + text(v.value(n)) + '\x1f';
    return out;
}

void frmRptParams::fillGrid(Control& c, const std::vector<dao::Variant>* saved) {
    const RptParam& p = *c.param;
    QTableWidget* g = c.grid;
    c.lastBound = boundText(c);
    // A row already shown keeps its tick; a row new to the grid takes the
    // saved ticks when there are any, else the description's start.
    std::map<std::string, bool> shown;
    for (int r = 0; r < g->rowCount(); ++r)
        shown[text(c.keys[static_cast<std::size_t>(r)])] = g->item(r, 0)->checkState() == Qt::Checked;
    g->setRowCount(0);
    c.keys.clear();
    auto addRow = [&](const dao::Variant& key, const std::function<dao::Variant(const std::string&)>& value) {
        const int r = g->rowCount();
        g->insertRow(r);
        c.keys.push_back(key);
        bool on = p.tickAllAtStart;
        if (saved)
            on = std::any_of(saved->begin(), saved->end(), [&](const dao::Variant& t) { return sameKey(t, key); });
        else if (auto it = shown.find(text(key)); p.keepTicks && it != shown.end())
            on = it->second;
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        g->setItem(r, 0, tick);
        for (std::size_t i = 0; i < p.query.columns.size(); ++i) {
            const auto& col = p.query.columns[i];
            QTableWidgetItem* item = cell(dao::formatColumn(col, value(col.name)));
            item->setTextAlignment(static_cast<int>(Qt::AlignVCenter | columnAlignment(col)));
            g->setItem(r, static_cast<int>(i) + 1, item);
        }
    };
    if (p.computedRows) {
        for (const dao::RowValues& row : p.computedRows(values())) {
            auto value = [&](const std::string& n) {
                const auto it = row.find(n);
                return it == row.end() ? dao::Variant(dao::Null) : it->second;
            };
            addRow(value(p.key), value);
        }
    } else {
        dao::Database* db = p.database ? p.database : &gdbAgent;
        if (!db || !*db || !db->isOpen()) return;
        dao::QueryParams bound = p.programValues;
        const RptParamValues v = values();
        for (const std::string& n : c.uses) bound[n] = v.value(n);
        dao::Recordset rs = dao::openQuery(*db, p.query, bound);
        for (; !rs.eof(); rs.moveNext())
            addRow(rs.value(p.key), [&](const std::string& n) {
                const auto worked = p.computed.find(n);
                return worked == p.computed.end() ? rs.value(n) : worked->second(rs, v);
            });
        rs.close();
    }
    if (g->rowCount() > 0) g->setCurrentCell(0, p.currentRowOnly ? 1 : 0);
    if (p.currentRowOnly) g->setEnabled(g->rowCount() > 0);
    if (c.count)
        c.count->setText(QString::fromStdString(desc_.gridCount) + QString::number(g->rowCount()));
    if (p.filled) p.filled(*this);
}

void frmRptParams::RefillGrid(const std::string& name) {
    for (auto& c : controls_)
        if (c->param->name == name && c->grid) fillGrid(*c, nullptr);
}

void frmRptParams::fillAccounts(Control& c) {
    const RptParam& p = *c.param;
    widgets::QDBCombo* combo = c.combo;
    // The choice stays when the new rows still list it.
    const dao::Variant was = combo->Value();
    dao::Database* db = p.database ? p.database : &gdbAgent;
    if (!db || !*db || !db->isOpen()) return;
    dao::QueryParams bound = p.programValues;
    const RptParamValues v = values();
    for (const std::string& n : c.uses) bound[n] = v.value(n);
    combo->setRecordSource(dao::openQuery(*db, p.query, bound));
    if (!was.isNull()) combo->setValue(was);
}

bool frmRptParams::offered(const Control& c) const {
    const RptParam& p = *c.param;
    if (p.whenChoice.empty()) return true;
    for (const auto& other : controls_) {
        const RptParam& o = *other->param;
        if (o.kind != RptParamKind::Choice || o.name != p.whenChoice) continue;
        const int at = chosenOption(other->radios, other->list);
        if (at < 0) return false;
        const std::string& chosen = o.options[static_cast<std::size_t>(at)];
        return std::find(p.whenOptions.begin(), p.whenOptions.end(), chosen) != p.whenOptions.end();
    }
    return true;  // no such choice on the form: always offered
}

bool frmRptParams::offered(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name || (!c->param->name2.empty() && c->param->name2 == name)) return offered(*c);
    return false;
}

void frmRptParams::applyModes() {
    // Clearing a picker of another mode must not refill lists one by one.
    const bool was = restoring_;
    restoring_ = true;
    for (const auto& c : controls_) {
        if (c->param->whenChoice.empty()) continue;
        const bool on = offered(*c);
        if (!on && c->combo) c->combo->clear();
        for (QWidget* w : c->widgets) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    }
    restoring_ = was;
}

void frmRptParams::valueChanged(const std::string& name) {
    if (restoring_) return;
    refreshFor(name);
    if (desc_.changed) desc_.changed(*this, name);
}

void frmRptParams::setParamValue(const std::string& name, const dao::Variant& v) {
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (p.name != name && (p.name2.empty() || p.name2 != name)) continue;
        if (p.kind == RptParamKind::DateRange && (v.isNull() || v.isEmpty() || (v.isDate() && v.toDate().isZero()))) {
            (name == p.name ? c->from : c->upto)->setDate(std::nullopt);
            valueChanged(name);
        } else if (c->combo && (v.isNull() || v.isEmpty())) {
            c->combo->clear();
        } else if (p.kind == RptParamKind::DateRange && v.isDate()) {
            (name == p.name ? c->from : c->upto)->setDate(v.toDate().dateOnly());
            valueChanged(name);
        } else {
            setValue(*c, name, text(v));
            // A box set from the program tells nobody by itself.
            if (p.kind == RptParamKind::Text) valueChanged(name);
        }
        return;
    }
}

void frmRptParams::refreshFor(const std::string& name) {
    bool modes = false;
    for (const auto& c : controls_)
        if (c->param->whenChoice == name) modes = true;
    if (modes) {
        applyModes();
        // A mode change may have cleared any picker: every list is read again.
        for (auto& c : controls_) {
            if (c->combo && c->param->kind == RptParamKind::Account) fillAccounts(*c);
            if (c->grid) fillGrid(*c, nullptr);
            if (c->param->kind == RptParamKind::YearRange) showYears(*c);
        }
        return;
    }
    for (auto& c : controls_) {
        if (!c->uses.count(name)) continue;
        // A value left as it was (a box that only lost the focus) reads nothing again.
        if (c->grid && boundText(*c) != c->lastBound) RefillGrid(c->param->name);
        else if (c->combo) fillAccounts(*c);
        else if (c->param->kind == RptParamKind::YearRange) showYears(*c);
    }
}

bool frmRptParams::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (grid && key->key() == Qt::Key_Space && grid->currentRow() >= 0) {
            QTableWidgetItem* tick = grid->item(grid->currentRow(), 0);
            tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmRptParams::check() {
    const RptParamValues v = values();
    auto refuse = [](const std::string& message, QWidget* at, int style = -1) {
        widgets::MsgBox(message, style >= 0 ? style : widgets::msgbox::OKOnly | widgets::msgbox::Exclamation,
                        widgets::kProgramTitleCaps);
        if (at) at->setFocus();
        return false;
    };
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!offered(*c)) continue;
        switch (p.kind) {
        case RptParamKind::DateRange: {
            for (widgets::DateBox* b : {c->from, c->upto}) {
                if (b == c->upto && p.name2.empty()) continue;
                if (b->isBlank() ? !p.allowBlank : !b->isValidDate()) {
                    b->selectAll();
                    return refuse(p.badDateMessage, b);
                }
            }
            if (p.lenientDates) break;
            const auto f = c->from->date(), u = c->upto->date();
            if (!p.name2.empty() && f && u && *f > *u) return refuse("The From date is after the Upto date.", c->from);
            break;
        }
        case RptParamKind::AccountGrid:
            if (p.emptyDoesNothing && c->grid->rowCount() == 0) return false;
            if (p.atLeastOne && v.ticked(p.name).empty()) return refuse("Tick at least one account.", c->grid);
            break;
        case RptParamKind::Choice:
        case RptParamKind::Check:
        case RptParamKind::Text:
        case RptParamKind::YearRange:  // the order of the years is the description's own check
            break;
        default:
            if (!c->combo->text().trimmed().isEmpty() && !c->combo->IsMatched())
                return refuse("Choose " + plain(p.caption) + " from the list, or leave it blank.", c->combo);
            if (p.required && v.value(p.name).isNull()) return refuse("Choose " + plain(p.caption) + ".", c->combo);
            break;
        }
    }
    if (desc_.validate) {
        const std::string message = desc_.validate(v);
        if (!message.empty()) return refuse(message, nullptr, desc_.validateStyle);
    }
    return true;
}

void frmRptParams::cmdOk_Click() {
    if (!check()) return;
    SaveValues();
    RptEngine* e = engine();
    if (!e) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    RptRequest request;
    request.values = values();
    request.engine = e;
    request.form = this;
    request.id.nRptID = currentReportId();
    request.id.nRptSubID = desc_.reportSubId;
    request.id.bDraftType = desc_.draft;
    if (desc_.forcePreview) params_.bPrintToScreen = true;
    request.params = params_;
    if (const std::int16_t fixed = desc_.userIdOf ? desc_.userIdOf(request.values) : 0; fixed > 0) {
        request.id.nRptUserId = fixed;
    } else if (chosenUser_ >= 0 && chosenFor_ == request.id.nRptID) {
        request.id.nRptUserId = chosenUser_;
    } else if (!e->defaultDefinition(request.id) && !e->chooseDefinition(request.id, true, this)) {
        return;  // the chooser was cancelled: nothing prints, the form stays as it was
    }
    // A modeless form is out of the way while its report runs.
    const bool hideWhileRunning = desc_.keepOpen && !isModal() && isVisible();
    if (hideWhileRunning) hide();
    // Back on the screen also when the run stops on an error: a hidden form would be lost.
    const auto showAgain = qScopeGuard([this, hideWhileRunning] {
        if (hideWhileRunning) show();
    });
    if (start_) start_(request);
    if (!desc_.keepOpen) accept();
}

void frmRptParams::cmdDefine_Click() {
    RptEngine* e = engine();
    if (!e) return;
    quillon::clsRptID id;
    id.nRptID = currentReportId();
    id.nRptSubID = desc_.reportSubId;
    id.bDraftType = desc_.draft;
    id.nRptUserId = chosenUser_ >= 0 && chosenFor_ == id.nRptID ? chosenUser_ : 0;
    if (e->chooseDefinition(id, false, this)) {
        chosenUser_ = id.nRptUserId;
        chosenFor_ = id.nRptID;
    }
}

std::int16_t frmRptParams::currentReportId() const {
    return desc_.reportIdOf ? desc_.reportIdOf(values()) : desc_.reportId;
}

void frmRptParams::cmdPrintSetup_Click() {
    // Written back only when confirmed; kept for every later OK.
    if (RptEngine* e = engine()) e->pageControl(params_, this);
}

void frmRptParams::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    FitFormAtLoad(this);
    // Not every window manager gives a new window the keyboard: the form asks
    // for it, typing going to its first box.
    if (!focusWidget()) focusNextChild();
    activateWindow();
}

void frmRptParams::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Enter prints from anywhere on the form (Enter alone moves on).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ShowRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent) {
    frmRptParams form(desc, std::move(start), nullptr, parent);
    form.exec();
}

frmRptParams* OpenRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent) {
    auto* form = new frmRptParams(desc, std::move(start), nullptr, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    form->show();
    return form;
}

}  // namespace kd::ui
