#include <ui/list_cell_paint.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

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
    QTextOption textOption;
    textOption.setWrapMode(opt.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    // Text to cut short, wrapped or over two lines: the style's own way.
    if (more || line.naturalTextWidth() > textRect.width()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The ground (and selection) by the style, then the text where it puts it.
    QStyleOptionViewItem ground = opt;
    ground.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &ground, painter, widget);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintListCell(painter, opt);
}

}  // namespace kd::ui
