#include <designer/chart_item.h>

#include <designer/item_flags.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <shell/agency_state.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <dao/format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::designer {

namespace {

constexpr const char* kChartCaption = "Chart";
constexpr double kChartMostInches = 20;
// Sizes are kept as 16-bit twips.
constexpr double kChartMostTwips = 32767;

const ItemFlagBoxes& chartFlagBoxes()
{
    static const ItemFlagBoxes b = [] {
        ItemFlagBoxes x;
        x.onlyOnFirst = "chkPrnOnlyFstPG";
        x.onlyOnLast = "chkPrnOnlyLstPg";
        return x;
    }();
    return b;
}

const ui::FormDesc& chartDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
        .section({}, 2)
        .list({}, "&Chart Name   :", "ssdbFieldName", {}).span(2)
        .field({}, "Left   :", "mhXPos")
        .field({}, "Top   :", "mhYpos")
        .field({}, "Width :", "MhWidth")
        .field({}, "Height :", "MhHeight")
        .section({}, 2)
        .field({}, "Printable", "chkPrintable", ui::EntryKind::Tick)
        .field({}, "Confirm", "chkConfirm", ui::EntryKind::Tick)
        .field({}, "Print not on First Page", "chkPrtFirstPage", ui::EntryKind::Tick)
        .field({}, "Print not on Last Page", "chkPrtLastPage", ui::EntryKind::Tick)
        .field({}, "Print Only on First Page", "chkPrnOnlyFstPG", ui::EntryKind::Tick)
        .field({}, "Print Only on Last Page", "chkPrnOnlyLstPg", ui::EntryKind::Tick)
        .bar()
        .button("cmdOk", "Ok").pushedRight()
        .button("cmdCancel", "Cancel");
    return d;
}

dao::Variant chartColumn(const dao::Recordset& rs, const dao::TableDef& def, const char* name)
{
    return def.hasField(name) ? rs.value(name) : dao::Variant();
}

std::int32_t chartInt(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
std::string chartText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

bool chartInRange(const QString& text, double most)
{
    const std::optional<double> v = unitNumber(text);
    return v && *v >= 0 && *v <= most;
}

}  // namespace

namespace {

// The name of the shipped chart (variant 0, user 0) whose number is `text`;
// "" when the file has no such chart.
std::string shippedChartName(dao::Database& db, const std::string& text)
{
    if (text.empty() || !db.hasTable("Charts")) return {};
    std::string name;
    dao::Recordset rs = db.openRecordset(
        "SELECT Chrt_Name FROM Charts WHERE Chrt_ID = ? AND Chrt_Sub_ID = 0 AND Chrt_User_ID = 0",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(static_cast<std::int16_t>(dao::val(text)))});
    if (!rs.eof()) name = chartText(rs.value("Chrt_Name"));
    rs.close();
    return name;
}

}  // namespace

std::vector<ChartListEntry> chartListOf(const std::string& definitionsFile, std::int16_t rptId, std::int16_t secId)
{
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = quillon::clsRptMain::ReportDbPassword();
    dao::Database db = quillon::clsRptMain::Workspace().openDatabase(definitionsFile, o);
    std::vector<ChartListEntry> out;
    {
        const dao::TableDef def = db.tableDef("RptFieldList");
        dao::Recordset rs = db.openRecordset(
            "SELECT * FROM RptFieldList WHERE Rpt_ID = ? AND Rpt_SubID = 0 AND Rpt_UserID = 0 AND Sec_ID = ? "
            "AND Fld_Type = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
            {dao::Variant(rptId), dao::Variant(secId), dao::Variant(int(quillon::rptCHART))});
        for (; !rs.eof(); rs.moveNext()) {
            ChartListEntry e;
            e.fldId = static_cast<std::int16_t>(chartInt(chartColumn(rs, def, "Fld_Id")));
            e.text = chartText(rs.value("Fld_Text"));
            // A field list that names no chart (the shipped ones give its
            // number alone) shows the name of the shipped chart of that number.
            e.name = chartText(chartColumn(rs, def, "Fld_Name"));
            if (e.name.empty()) e.name = shippedChartName(db, e.text);
            if (e.name.empty()) e.name = e.text;
            e.type = static_cast<std::int16_t>(chartInt(rs.value("Fld_Type")));
            e.subRptId = static_cast<std::int16_t>(chartInt(chartColumn(rs, def, "SubRpt_ID")));
            e.setMask = chartInt(chartColumn(rs, def, "Fld_SetMask"));
            out.push_back(std::move(e));
        }
        rs.close();
    }
    db.close();
    std::stable_sort(out.begin(), out.end(),
                     [](const ChartListEntry& a, const ChartListEntry& b) { return a.name < b.name; });
    return out;
}

frmRptChart::frmRptChart(QWidget* parent) : QDialog(parent), fields_(std::make_unique<ui::FormFields>())
{
    setObjectName("frmRptChart");
    setWindowTitle(kChartCaption);
    fields_->build(this, chartDesc());
    combo_ = fields_->get<QComboBox>("ssdbFieldName");
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    left_ = fields_->get<QLineEdit>("mhXPos");
    top_ = fields_->get<QLineEdit>("mhYpos");
    width_ = fields_->get<QLineEdit>("MhWidth");
    height_ = fields_->get<QLineEdit>("MhHeight");
    connect(combo_, qOverload<int>(&QComboBox::activated), this, &frmRptChart::chartPicked);
    connect(left_, &QLineEdit::editingFinished, this, [this] { leavePosition(left_); });
    connect(top_, &QLineEdit::editingFinished, this, [this] { leavePosition(top_); });
    auto* ok = fields_->get<QPushButton>("cmdOk");
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmRptChart::cmdOk);
    connect(fields_->get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, &QDialog::reject);
}

frmRptChart::~frmRptChart() = default;

bool frmRptChart::PopUp(std::uint8_t inAddorEdit, std::int16_t inRptID, std::int32_t, std::int16_t,
                        quillon::clsRptIPrint*, std::int16_t inSectionID, quillon::clsRptField& item)
{
    std::vector<ChartListEntry> charts;
    try {
        charts = chartListOf(kd::gsDofrelFile, inRptID, inSectionID);
    } catch (const dao::Error& e) {
        // Without the list no chart can be chosen; the item stays as it is.
        widgets::MsgBox("The charts of the shipped report definitions cannot be read.\n" + e.description(),
                        widgets::msgbox::Critical, kChartCaption);
        return false;
    }
    return PopUp(inAddorEdit, std::move(charts), item);
}

bool frmRptChart::PopUp(std::uint8_t inAddorEdit, std::vector<ChartListEntry> charts, quillon::clsRptField& item)
{
    charts_ = std::move(charts);
    item_ = &item;
    result_.reset();
    load(inAddorEdit, item);
    if (exec() != QDialog::Accepted || !result_) return false;
    item = *result_;
    return true;
}

void frmRptChart::load(std::uint8_t mode, const quillon::clsRptField& item)
{
    // A negative stored position or size is shown, and given back, as 0.
    leftValue_ = TwipValue(std::max(0.0f, item.iFldXPos), kTwipsPerInch, 4);
    topValue_ = TwipValue(std::max(0.0f, item.iFldYPos), kTwipsPerInch, 4);
    widthValue_ = TwipValue(std::max(0.0f, item.iFldXLen), kTwipsPerInch, 4);
    heightValue_ = TwipValue(std::max(0.0f, item.iFldYLen), kTwipsPerInch, 4);
    leftValue_.show(left_);
    topValue_.show(top_);
    widthValue_.show(width_);
    heightValue_.show(height_);
    printableIn_ = item.bFldPrintable;
    picked_ = false;
    startName_.clear();

    combo_->clear();
    for (const ChartListEntry& e : charts_) {
        combo_->addItem(QString::fromStdString(e.name));
        combo_->setItemData(combo_->count() - 1, QString::fromStdString(e.text), Qt::ToolTipRole);
    }
    combo_->setCurrentIndex(-1);
    combo_->setEditText({});
    fields_->get<QCheckBox>("chkPrintable")->setChecked(true);
    if (mode != 2) return;
    startName_ = item.sFldName;
    combo_->setEditText(QString::fromStdString(item.sFldName));
    showItemFlags(*fields_, chartFlagBoxes(), ItemFlags::of(item));
}

void frmRptChart::chartPicked(int index)
{
    if (index < 0 || index >= static_cast<int>(charts_.size())) return;
    picked_ = true;
    auto* printable = fields_->get<QCheckBox>("chkPrintable");
    const bool free = charts_[static_cast<std::size_t>(index)].setMask == 0;
    printable->setEnabled(free);
    printable->setChecked(free && printableIn_);
}

void frmRptChart::leavePosition(QLineEdit* box)
{
    if (chartInRange(box->text(), kChartMostInches)) return;
    box->setText("0");
    widgets::MsgBox("Enter Valid Value", widgets::msgbox::OKOnly, widgets::kProgramTitle);
}

const ChartListEntry* frmRptChart::chosenChart() const
{
    const std::string typed = combo_->currentText().toStdString();
    if (typed.empty()) return nullptr;
    for (const ChartListEntry& e : charts_)
        if (e.name == typed) return &e;
    return nullptr;
}

void frmRptChart::cmdOk()
{
    const ChartListEntry* chart = chosenChart();
    const std::optional<double> x = chartInRange(left_->text(), kChartMostInches) ? leftValue_.take(left_->text())
                                                                                  : std::nullopt;
    const std::optional<double> y = chartInRange(top_->text(), kChartMostInches) ? topValue_.take(top_->text())
                                                                                 : std::nullopt;
    const std::optional<double> w = widthValue_.take(width_->text());
    const std::optional<double> h = heightValue_.take(height_->text());
    const auto sizeOk = [](const std::optional<double>& v) { return v && *v >= 0 && *v <= kChartMostTwips; };
    if (!chart || !x || !y || !sizeOk(w) || !sizeOk(h)) {
        widgets::MsgBox("Enter a Valid Value.", widgets::msgbox::Critical, "Field Definition");
        return;
    }
    auto out = std::make_unique<quillon::clsRptField>(*item_);
    out->iFldXPos = static_cast<float>(*x);
    out->iFldYPos = static_cast<float>(*y);
    out->iFldXLen = static_cast<float>(*w);
    out->iFldYLen = static_cast<float>(*h);
    // A chart picked, or another one's name typed, gives the item that
    // chart; the name it came with keeps the item's own identity.
    const bool newChart = picked_ || chart->name != startName_;
    if (newChart) {
        out->sFldName = chart->name;
        out->nFldId = chart->fldId;
        out->iFldType = chart->type;
        out->sFldText = dao::Variant(chart->text);
        out->iFldSetMask = chart->setMask;
    }
    ItemFlags flags = readItemFlags(*fields_, chartFlagBoxes(), out->iFldSetMask);
    flags.backColorFixedLen = out->bBackColor_FixedLen;  // the chart has no such box
    flags.applyTo(*out);
    result_ = std::move(out);
    accept();
}

}  // namespace kd::designer
