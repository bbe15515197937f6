/*
 * Converts values between the database layer's dao::Variant and Qt's QVariant, and tells whether a
 * QVariant counts as blank. Currency and Date travel inside QVariant as their own types, so they
 * return unchanged, without passing through double or text. Other types are widened to a few
 * common ones, so a round trip keeps the value but not always the exact type: a uint8_t comes back
 * as an int.
 */
#include <widgets/variantconv.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <type_traits>

namespace kd::widgets {

QVariant toQVariant(const dao::Variant& v)
{
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // Empty and Null both become an invalid QVariant, which fromQVariant() turns into
            // Null, so the difference between them ends here.
            if constexpr (std::is_same_v<T, dao::EmptyT> || std::is_same_v<T, dao::NullT>)
                return QVariant();
            else if constexpr (std::is_same_v<T, bool>)
                return QVariant(x);
            else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                               std::is_same_v<T, std::int32_t>)
                return QVariant(static_cast<int>(x));
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QVariant(static_cast<qlonglong>(x));
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return QVariant(static_cast<double>(x));
            else if constexpr (std::is_same_v<T, dao::Currency> || std::is_same_v<T, dao::Date>)
                return QVariant::fromValue(x);
            else if constexpr (std::is_same_v<T, std::string>)
                return QVariant(QString::fromStdString(x));
            else
                return QVariant(QByteArray(reinterpret_cast<const char*>(x.data()), static_cast<qsizetype>(x.size())));
        },
        v.storage());
}

dao::Variant fromQVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return dao::Null;
    const int id = v.metaType().id();
    // Ids of custom types are given at run time and cannot be case labels, hence the tests ahead
    // of the switch.
    if (id == qMetaTypeId<dao::Currency>())
        return v.value<dao::Currency>();
    if (id == qMetaTypeId<dao::Date>())
        return v.value<dao::Date>();
    switch (id) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
        return static_cast<int>(v.toInt());
    // Unsigned int goes with the 64-bit types because 3000000000, for example, does not fit in an
    // int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return static_cast<long long>(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return dao::Date::fromYmd(d.year(), d.month(), d.day());
    }
    case QMetaType::QDateTime: {
        // Carries the clock fields as they stand, with no time zone conversion, and drops
        // milliseconds.
        const QDateTime t = v.toDateTime();
        return dao::Date::fromYmdHms(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                     t.time().minute(), t.time().second());
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return dao::Bytes(b.begin(), b.end());
    }
    // Takes QString and every type not listed above; one that Qt cannot turn into text gives an
    // empty string, not Null.
    default:
        return v.toString().toStdString();
    }
}

bool isBlankValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // Text of spaces alone is blank, while 0 and false are values and are not.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    return false;
}

}  // namespace kd::widgets
