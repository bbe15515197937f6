// Precompiled once and reused by every library and program target that links
// Qt: the standard library, Qt Core and Qt Gui. Never the project's own
// headers, so an edit in the project never rebuilds it; never Qt Widgets, so
// the report engine and the headless libraries see no widget by accident.
// Reuse needs the same macros where it was built and where it is used: the
// contents depend on none of the per-module QT_*_LIB macros.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
