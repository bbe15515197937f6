#include <ui/list_cell_paint.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <memory>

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

// A cell's text laid out for its column (cut short where too wide), or none
// where the style must draw it (more than one line). Pages show the same amounts, days and
// names over and over, and a list read again shows the same page: laying
// them out (shaping) is half of what a cell costs to paint.
struct LaidText {
    std::shared_ptr<QTextLayout> layout;
    QSize size;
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

LaidText laidText(const QStyleOptionViewItem& opt, int width)
{
    // One set for each application: its layouts hold that application's
    // fonts, so a set is never freed (the fonts may be gone first) nor used
    // after its application, when a later one starts its own.
    static QHash<LaidKey, LaidText>* kept = nullptr;
    if (!kept) {
        auto* h = new QHash<LaidKey, LaidText>;
        // Fonts added or taken away may change the glyphs a text gets.
        QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [h] { h->clear(); });
        QObject::connect(qApp, &QObject::destroyed, [h] {
            if (kept == h) kept = nullptr;
        });
        kept = h;
    }
    // A bound, not a policy: a few pages' worth of distinct texts.
    if (kept->size() > 2048) kept->clear();
    LaidKey key{opt.text, opt.font, width, static_cast<int>(opt.displayAlignment),
                bool(opt.features & QStyleOptionViewItem::WrapText), static_cast<int>(opt.textElideMode)};
    auto at = kept->find(key);
    if (at == kept->end()) at = kept->insert(std::move(key), layOut(opt, width));
    return *at;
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
    // The ground (and selection) as the style lays it under an item, then
    // the text where it puts it; the item's clip holds for both.
    QStyleOptionViewItem ground = opt;
    ground.text.clear();
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, painter, widget);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, laid.size, textRect);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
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
