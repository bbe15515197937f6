#pragma once
// What the parts of the list view share: the includes, the model's own
// parameter names and the small SQL helpers. Only the list view's own
// sources include this.

#include <dao/text.h>
#include <ui/browseview.h>

#include <ui/fitform.h>
#include <ui/grid_ordering.h>
#include <ui/libmisc.h>
#include <ui/year_step.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QShowEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOption>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace kd::ui {

namespace {

// Parameters the model adds for its own paging; no description uses them.
constexpr const char* kPageRowsParam = "KdPageRows";
constexpr const char* kPageStartParam = "KdPageStart";
// And for counting in pieces.
constexpr const char* kCountAfterParam = "KdCountAfter";
constexpr const char* kCountUptoParam = "KdCountUpto";
constexpr const char* kCountSkipParam = "KdCountSkip";
constexpr const char* kCountLimitParam = "KdCountLimit";
constexpr int kFirstCountPieceRows = 500;
constexpr double kSlowCountEdgeMs = 8.0;

inline std::string nextDayParam(const std::string& upto) { return upto + "_Next"; }

inline bool plainName(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

inline std::string quoteName(const std::string& s) { return plainName(s) ? s : dao::bracketName(s); }

// The expressions of an ORDER BY body, split at commas outside brackets and quotes.
inline std::vector<std::string> splitOrder(const std::string& body)
{
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    char quote = 0;
    for (char c : body) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            quote = ']';
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts.push_back(cur);
    for (std::string& p : parts) p = dao::trim(p);
    std::erase_if(parts, [](const std::string& p) { return p.empty(); });
    return parts;
}

inline bool isNumeric(dao::ColumnKind k)
{
    return k == dao::ColumnKind::Money || k == dao::ColumnKind::Integer || k == dao::ColumnKind::Real;
}

inline bool blank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// A totals line is shown only with a total on it: a "Total" beside nothing
// would promise a figure.
inline bool showsTotals(const BrowseModel& m)
{
    if (!m.desc().totalsLine) return false;
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.isTotalled(c)) return true;
    return false;
}

// A typed number: digits with an optional sign and point, nothing else.
inline std::optional<double> browseNumber(const std::string& text)
{
    bool ok = false;
    const double d = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

inline void addCondition(std::string& where, const std::string& condition)
{
    if (condition.empty()) return;
    where += where.empty() ? "(" + condition + ")" : " AND (" + condition + ")";
}

// Rows read for one key of the rows above: their own parameters and
// condition, the ones given beneath them, the key, then their own further criteria.
inline BrowseCriteria keyedCriteria(const BrowseDesc& d, const dao::QueryParams& above, const std::string& keyParam,
                             const dao::Variant& key)
{
    BrowseCriteria c{d.params, {}};
    for (const auto& [name, value] : above) c.params.emplace(name, value);
    addCondition(c.where, d.where);
    c.params[keyParam] = key;
    if (d.moreCriteria) d.moreCriteria(c);
    return c;
}

// Closes a recordset however the reading ends.
struct Closer {
    dao::Recordset& rs;
    ~Closer()
    {
        try {
            if (rs && rs.isOpen()) rs.close();
        } catch (...) {
        }
    }
};

}  // namespace

}  // namespace kd::ui
