#include <ui/list_cell_paint.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kd::ui {

namespace {

// The styles known to place an item's text as the common style does (the
// cells' drawing is checked against theirs); any other draws its own.
bool placesTextCommonly(const QStyle* style)
{
    const QString name = style->name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

bool oneLineOfText(const QStyleOptionViewItem& opt, const QStyle* style)
{
    using F = QStyleOptionViewItem;
    return !opt.text.isEmpty() && opt.showDecorationSelected && opt.direction == Qt::LeftToRight &&
           !(opt.features & (F::HasCheckIndicator | F::HasDecoration)) &&
           !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && placesTextCommonly(style);
}

// A cell as drawn over one ground in one colour: drawing its glyphs is most
// of what a cell costs once laid out, and a page shows the same few again.
struct DrawnCell {
    QSize size;
    QPoint at;  // the text's place in the cell
    QRgb ground;
    QRgb pen;
    QImage::Format format;
    int hints;
    QImage image;
};

// A cell's text laid out for its column (cut short where too wide), or none
// where the style must draw it (more than one line). Pages show the same amounts, days and
// names over and over, and a list read again shows the same page: laying
// them out (shaping) is half of what a cell costs to paint.
struct LaidText {
    std::shared_ptr<QTextLayout> layout;
    QSize size;
    std::shared_ptr<std::vector<DrawnCell>> drawn = std::make_shared<std::vector<DrawnCell>>();
};

struct LaidKey {
    QString text;
    QFont font;
    int width;
    int alignment;
    bool wrap;
    int elide;
    bool operator==(const LaidKey&) const = default;
};

size_t qHash(const LaidKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.width, k.alignment, k.wrap, k.elide);
}

// `text` laid out on one line `width` wide as the style lays a cell's text;
// whether it took more than one line.
std::shared_ptr<QTextLayout> layLine(const QString& text, const QStyleOptionViewItem& opt, int width, bool* more)
{
    QTextOption textOption;
    textOption.setWrapMode(opt.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    auto layout = std::make_shared<QTextLayout>(text, opt.font);
    layout->setTextOption(textOption);
    // Kept shaped for the next drawing, not freed after this one.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    *more = layout->createLine().isValid();
    layout->endLayout();
    return layout;
}

LaidText layOut(const QStyleOptionViewItem& opt, int width)
{
    bool more = false;
    std::shared_ptr<QTextLayout> layout = layLine(opt.text, opt, width, &more);
    if (more) return {};
    // The style places a line by its height as written, even when it is cut short.
    const QSize size = layout->boundingRect().size().toSize();
    if (layout->lineAt(0).naturalTextWidth() > width) {
        // Cut short as the style cuts it. A text of several variants is the
        // style's to choose from.
        if (opt.textElideMode == Qt::ElideNone || opt.text.contains(QChar(0x9c))) return {};
        const QString cut = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, width);
        layout = layLine(cut, opt, width, &more);
        if (more) return {};
    }
    return {std::move(layout), size};
}

// The bytes of the cells kept drawn; a bound on them as on the layouts.
qsizetype gDrawnBytes = 0;
constexpr qsizetype kDrawnBytesBound = 24 << 20;

LaidText laidText(const QStyleOptionViewItem& opt, int width)
{
    // One set for each application: its layouts hold that application's
    // fonts, so a set is never freed (the fonts may be gone first) nor used
    // after its application, when a later one starts its own.
    static QHash<LaidKey, LaidText>* kept = nullptr;
    if (!kept) {
        auto* h = new QHash<LaidKey, LaidText>;
        // Fonts added or taken away may change the glyphs a text gets.
        QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [h] {
            h->clear();
            gDrawnBytes = 0;
        });
        QObject::connect(qApp, &QObject::destroyed, [h] {
            if (kept == h) kept = nullptr;
        });
        kept = h;
        gDrawnBytes = 0;
    }
    // A bound, not a policy: a few pages' worth of distinct texts.
    if (kept->size() > 2048 || gDrawnBytes > kDrawnBytesBound) {
        kept->clear();
        gDrawnBytes = 0;
    }
    LaidKey key{opt.text, opt.font, width, static_cast<int>(opt.displayAlignment),
                bool(opt.features & QStyleOptionViewItem::WrapText), static_cast<int>(opt.textElideMode)};
    auto at = kept->find(key);
    if (at == kept->end()) at = kept->insert(std::move(key), layOut(opt, width));
    return *at;
}

// What lies under a cell before its text is drawn: the viewport's own
// ground, the row's and the item's as the style paints them. Found by
// painting them once for each way a cell may be dressed; a ground that is
// not one opaque colour throughout is none.
struct GroundKey {
    const QStyle* style;
    const QMetaObject* styleClass;  // a style made where a gone one was
    qint64 palette;
    qint64 viewportPalette;
    int viewportRole;
    int state;
    int features;
    bool enabled;
    QBrush brush;
    QSize size;
    bool operator==(const GroundKey&) const = default;
};

size_t qHash(const GroundKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.style, k.styleClass, k.palette, k.viewportPalette, k.viewportRole, k.state, k.features, k.enabled,
                      k.size.width(), k.size.height(), static_cast<int>(k.brush.style()), k.brush.color().rgba());
}

std::optional<QRgb> groundOf(const QStyleOptionViewItem& opt, const QWidget* viewport, const QStyle* style,
                             QImage::Format format)
{
    const QWidget* widget = opt.widget;
    constexpr int shown = QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_Active;
    GroundKey key{style, style->metaObject(), opt.palette.cacheKey(), viewport->palette().cacheKey(),
                  static_cast<int>(viewport->backgroundRole()), static_cast<int>(opt.state & shown),
                  static_cast<int>(opt.features & QStyleOptionViewItem::Alternate), widget->isEnabled(),
                  opt.backgroundBrush, opt.rect.size()};
    static QHash<GroundKey, std::optional<QRgb>> found;
    static const QCoreApplication* foundFor = nullptr;
    if (foundFor != QCoreApplication::instance()) {
        found.clear();
        foundFor = QCoreApplication::instance();
    }
    // A bound, not a policy: a few grids' worth of cell sizes and states.
    if (found.size() > 512) found.clear();
    if (auto at = found.constFind(key); at != found.constEnd()) return *at;
    if (opt.rect.isEmpty()) return std::nullopt;

    QImage probe(opt.rect.size(), format);
    {
        QPainter p(&probe);
        p.fillRect(probe.rect(), viewport->palette().brush(viewport->backgroundRole()));
        QStyleOptionViewItem ground = opt;
        ground.rect = probe.rect();
        ground.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &ground, &p, widget);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, &p, widget);
    }
    std::optional<QRgb> colour = probe.pixel(0, 0);
    if (qAlpha(*colour) != 255) colour.reset();
    const int width = probe.width();
    for (int y = 0; colour && y < probe.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x] != *colour) {
                colour.reset();
                break;
            }
    }
    found.insert(std::move(key), colour);
    return colour;
}

// The image a cell is drawn into when its drawing may be kept: painted by
// a table straight onto its own viewport's ground (each cell on the row's
// ground alone), onto an image of one kind, unscaled, whole pixels from the
// window's corner. None otherwise.
const QImage* keepableTarget(const QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style)
{
    const auto* view = qobject_cast<const QTableView*>(opt.widget);
    if (!view || painter->device() != view->viewport() || !view->viewport()->autoFillBackground()) return nullptr;
    if (style->inherits("QStyleSheetStyle") || view->viewport()->testAttribute(Qt::WA_NoSystemBackground)) return nullptr;
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return nullptr;
    if (image->devicePixelRatio() != 1.0) return nullptr;
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return nullptr;
    if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->backgroundMode() != Qt::TransparentMode)
        return nullptr;
    return image;
}

}  // namespace

void paintListCell(QPainter* painter, const QStyleOptionViewItem& opt)
{
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    if (!oneLineOfText(opt, style)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const LaidText laid = laidText(opt, textRect.width());
    // Text wrapped or over two lines: the style's own way.
    if (!laid.layout) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, laid.size, textRect);
    const QColor pen = opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);

    // Over one opaque colour the same text in the same colour comes out the
    // same pixels wherever it is drawn: drawn once into an image of the
    // target's kind and copied after.
    if (const QImage* target = keepableTarget(painter, opt, style)) {
        const auto* view = static_cast<const QTableView*>(widget);
        if (const std::optional<QRgb> ground = groundOf(opt, view->viewport(), style, target->format())) {
            const QPoint at(textRect.x() - opt.rect.x(), placed.top() - opt.rect.y());
            const int hints = static_cast<int>(painter->renderHints());
            std::vector<DrawnCell>& drawn = *laid.drawn;
            auto hit = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnCell& d) {
                return d.size == opt.rect.size() && d.at == at && d.ground == *ground && d.pen == pen.rgba() &&
                       d.format == target->format() && d.hints == hints;
            });
            if (hit == drawn.end()) {
                QImage image(opt.rect.size(), target->format());
                image.fill(QColor::fromRgba(*ground));
                {
                    QPainter p(&image);
                    p.setRenderHints(p.renderHints(), false);
                    p.setRenderHints(painter->renderHints());
                    p.setPen(pen);
                    laid.layout->draw(&p, QPointF(at));
                }
                gDrawnBytes += image.sizeInBytes();
                // A few grounds and colours a text is shown in; any more are drawn afresh.
                if (drawn.size() >= 4) {
                    gDrawnBytes -= drawn.front().image.sizeInBytes();
                    drawn.erase(drawn.begin());
                }
                drawn.push_back({opt.rect.size(), at, *ground, pen.rgba(), target->format(), hints, std::move(image)});
                hit = drawn.end() - 1;
            }
            painter->drawImage(opt.rect.topLeft(), hit->image);
            return;
        }
    }

    // The ground (and selection) as the style lays it under an item, then
    // the text where it puts it; the item's clip holds for both.
    QStyleOptionViewItem ground = opt;
    ground.text.clear();
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, painter, widget);
    painter->setPen(pen);
    laid.layout->draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintListCell(painter, opt);
}

}  // namespace kd::ui
