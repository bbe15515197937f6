#pragma once
// The one crossing between the database layer's values and Qt's: the input
// boxes' user properties and the form binder speak QVariant, the rows speak
// dao::Variant. Null (and Empty) is the invalid QVariant; money and dates
// travel as dao::Currency and dao::Date so nothing is rounded on the way.

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <QMetaType>
#include <QVariant>

Q_DECLARE_METATYPE(dao::Currency)
Q_DECLARE_METATYPE(dao::Date)

namespace kd::widgets {

QVariant toQVariant(const dao::Variant& v);
// Invalid and null QVariants become Null; QDate/QDateTime become dao::Date.
dao::Variant fromQVariant(const QVariant& v);

// True when `v` holds nothing: invalid, null, or an empty text.
bool isBlankValue(const QVariant& v);

}  // namespace kd::widgets
