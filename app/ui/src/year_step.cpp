#include <ui/year_step.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::ui {

dao::Date yearsOn(dao::Date d, int by)
{
    const int y = d.year() + by;
    const int last = dao::Date::serial(y, d.month() + 1, 1).addDays(-1).day();
    return dao::Date::fromYmd(y, d.month(), std::min(d.day(), last));
}

std::optional<dao::Date> yearStepped(dao::Date chosen, int by,
                                     const std::optional<std::pair<dao::Date, dao::Date>>& bounds)
{
    const int year = chosen.year() + by;
    // The last years a date can hold end the steps; no error.
    if (year < 100 || year > 9998) return std::nullopt;
    const dao::Date to = yearsOn(chosen, by);
    if (bounds && (to < bounds->first || to > bounds->second)) return std::nullopt;
    return to;
}

YearStepLine yearStepLine(QWidget* parent, QLineEdit* box, const QString& prevName, const QString& nextName)
{
    YearStepLine l;
    l.line = new QHBoxLayout;
    l.prev = new QPushButton(QStringLiteral("<"), parent);
    l.next = new QPushButton(QStringLiteral(">"), parent);
    l.prev->setObjectName(prevName);
    l.next->setObjectName(nextName);
    for (QPushButton* b : {l.prev, l.next}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    l.line->addWidget(l.prev);
    l.line->addWidget(box, 1);
    l.line->addWidget(l.next);
    return l;
}

}  // namespace kd::ui
