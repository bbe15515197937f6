/*
 * Prints stored charts on reports. An engine is first bound to a database and a chart key, which
 * loads the definition; data may then be applied, and GetChrtPic turns both into a model and the
 * model into a picture. A chart that is missing, unreadable or undrawable still yields a framed
 * picture with a text, so failures reach the user as messages and frames, not as exceptions from
 * the load. installChartHooks gives the report side the engine factory and the chart copier.
 */
#include <charts/chart_print.h>

#include <charts/chart_copy.h>

#include <dao/error.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>

#include <QImage>
#include <QPainter>

namespace kd::charts {

namespace {
// The text is captured by value because the box may open after the caller's string is gone.
void chrtTellUser(const std::string& text)
{
    // Never while a transaction holds the files' locks.
    dao::afterTransactions([text] { quillon::rptMsgBox(text, quillon::msgstyle::Critical, kChartMsgTitle); });
}
}  // namespace

ChartPrintEngine::ChartPrintEngine(ChartPainter painter) : painter_(std::move(painter)) {}

bool ChartPrintEngine::bind(dao::Database db, const ChartKey& key)
{
    db_ = std::move(db);
    bound_ = true;
    return rebind(key);
}

bool ChartPrintEngine::rebind(const ChartKey& key)
{
    if (!bound_) return false;
    // The requested key is kept whether found or not: the item prints a
    // frame naming it.
    key_ = key;
    // Data belongs to the chart loaded before, so it must be applied again after each rebind. The
    // flag is cleared so that the new chart can report its own trouble.
    data_.reset();
    toldUndrawable_ = false;
    try {
        definition_ = readChartDefinition(db_, key);
    } catch (const dao::Error& e) {
        // An unreadable file prints the frame as a missing chart does.
        definition_.reset();
        chrtTellUser("Error : " + e.description());
        return false;
    }
    if (!definition_) {
        chrtTellUser(chartNotFoundText(key));
        return false;
    }
    return true;
}

// Refused data leaves the data applied earlier in place.
bool ChartPrintEngine::applyData(const ChartData& data)
{
    if (!bound_) return false;
    if (!data.valid()) {
        chrtTellUser("Data array is not valid.Can not apply.");
        return false;
    }
    data_ = data;
    return true;
}

void ChartPrintEngine::Init(quillon::clsRptMain* main, std::int16_t chartId, std::int32_t subId,
                            std::int16_t userId)
{
    if (!main) return;
    bind(main->oReportDb(), {chartId, static_cast<std::int16_t>(subId), userId});
}

void ChartPrintEngine::ChangeChrtID(std::int16_t chartId, std::int32_t subId, std::int16_t userId)
{
    rebind({chartId, static_cast<std::int16_t>(subId), userId});
}

void ChartPrintEngine::ApplyDatatoChrt(const dao::Variant& data)
{
    // A single value is no table: the chart draws without data.
    (void)data;
    data_.reset();
}

void ChartPrintEngine::ApplyChartData(const quillon::RptChartTable& table)
{
    applyData(ChartData(table));
}

std::optional<ChartModel> ChartPrintEngine::modelAt(double ratio) const
{
    if (!bound_) return std::nullopt;
    // A ratio of 0 or less means the designed size.
    const SizeTwips size = ratio > 0 ? FitToHgtUponWdth(ratio, kDesignedChartSize) : kDesignedChartSize;
    if (!definition_) return missingChartModel(key_, size);
    ModelOutcome out = buildChartModel(*definition_, data_ ? &*data_ : nullptr, size);
    if (!out.ok()) {
        // The frame for a missing chart is reused here, with the builder's message in place of its
        // text.
        ChartModel m = missingChartModel(key_, size);
        m.missingText = out.message;
        return m;
    }
    return out.model;
}

quillon::RptPicture ChartPrintEngine::GetChrtPic(double ratio)
{
    std::optional<ChartModel> model = modelAt(ratio);
    // Null comes back only from an engine that was never bound.
    if (!model) return nullptr;
    // A missing key was told at the load; a definition that cannot be drawn
    // is told once per chart, however often it prints.
    if (model->missing && definition_ && !toldUndrawable_) {
        chrtTellUser(model->missingText);
        toldUndrawable_ = true;
    }
    if (model->missing || !painter_) return paintChartFrame(*model);
    return painter_(*model);
}

quillon::RptPicture paintChartFrame(const ChartModel& model)
{
    // Adding 0.5 before the cast rounds to the nearest pixel, 10.6 to 11, and the floor of 1 keeps
    // the image from being empty.
    const int w = std::max(1, static_cast<int>(model.size.width / kTwipsPerFramePixel + 0.5));
    const int h = std::max(1, static_cast<int>(model.size.height / kTwipsPerFramePixel + 0.5));
    auto img = std::make_shared<QImage>(w, h, QImage::Format_RGB32);
    img->fill(Qt::white);
    QPainter p(img.get());
    p.setPen(QPen(Qt::black, 2));
    // The pen is 2 wide and centred on the rectangle's edge, so an inset of 1 keeps the whole
    // stroke inside the image.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    if (!model.missingText.empty()) {
        QFont f("Arial");
        // A height of 320 gives 20 pixel text; a height of 100 would give 6 and is raised to 8.
        f.setPixelSize(std::max(8, h / 16));
        p.setFont(f);
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(model.missingText));
    }
    return img;
}

quillon::RptChartFactory chartFactory(ChartPainter painter)
{
    // Each call builds a new engine with its own binding and data; only the painter is handed on
    // to all of them.
    return [painter] { return std::make_unique<ChartPrintEngine>(painter); };
}

void installChartHooks(ChartPainter painter)
{
    quillon::setRptChartFactory(chartFactory(std::move(painter)));
    quillon::setRptChartCopier(copyChartForReport);
}

}  // namespace kd::charts
