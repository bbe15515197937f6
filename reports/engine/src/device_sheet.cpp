#include <quillon/device_export.h>
#include <quillon/device_text.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace quillon {

namespace {

// Places closer than this (a sixteenth of an inch) are one column.
constexpr float kSheetColumnSlack = 90.0f;

// Where a text stands for its column: an amount by its right edge, any
// other text by where its first letter begins.
float sheetAnchor(const clsRptExportDevice::Text& t)
{
    if (rptNumberLike(t.text))
        return t.x + t.width;
    const qsizetype lead =
        std::find_if(t.text.cbegin(), t.text.cend(), [](QChar c) { return c != u' '; }) - t.text.cbegin();
    if (lead == 0)
        return t.x;
    DeviceFont plain;
    plain.Name = t.font.Name;
    plain.Size = t.font.Size;
    return t.x + measureTextWidth(plain, QString(lead, u' '));
}

struct SheetColumn {
    float anchor = 0;
    bool amounts = false;
    float amountLeft = 0, amountRight = 0;  // where its amounts stand
    std::set<std::size_t> lines;
    std::vector<std::size_t> texts;
};

}  // namespace

clsRptSheetFile::Layout clsRptSheetFile::layout() const
{
    Layout out;
    const auto lines = printedLines();
    std::vector<std::size_t> lineOf(texts_.size());
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t i : lines[l])
            lineOf[i] = l;

    // The columns: every place a text stands at, places close together one.
    std::vector<std::pair<float, std::size_t>> anchored;
    for (std::size_t i = 0; i < texts_.size(); ++i)
        anchored.emplace_back(sheetAnchor(texts_[i]), i);
    std::stable_sort(anchored.begin(), anchored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SheetColumn> columns;
    std::vector<std::size_t> columnOf(texts_.size());
    for (std::size_t k = 0; k < anchored.size(); ++k) {
        const auto [anchor, i] = anchored[k];
        if (k == 0 || anchor - anchored[k - 1].first > kSheetColumnSlack)
            columns.push_back(SheetColumn{anchor});
        SheetColumn& c = columns.back();
        const Text& t = texts_[i];
        if (rptNumberLike(t.text)) {
            c.amountLeft = c.amounts ? std::min(c.amountLeft, t.x) : t.x;
            c.amountRight = c.amounts ? std::max(c.amountRight, t.x + t.width) : t.x + t.width;
            c.amounts = true;
        }
        c.lines.insert(lineOf[i]);
        c.texts.push_back(i);
        columnOf[i] = columns.size() - 1;
    }

    // A heading stands over its amounts, which hold their right edge: a
    // column of texts alone that shares no line with a column of amounts,
    // each text ending among the amounts or half over them, is that column.
    std::vector<std::size_t> target(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        target[c] = c;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].amounts)
            continue;
        float best = 0;
        for (std::size_t a = 0; a < columns.size(); ++a) {
            const SheetColumn& am = columns[a];
            if (!am.amounts || a == c)
                continue;
            const bool apart = std::none_of(columns[c].lines.begin(), columns[c].lines.end(),
                                            [&](std::size_t l) { return am.lines.contains(l); });
            if (!apart)
                continue;
            float over = 0;
            bool every = true;
            for (std::size_t i : columns[c].texts) {
                const Text& t = texts_[i];
                const float right = t.x + t.width;
                const float shared = std::min(right, am.amountRight) - std::max(t.x, am.amountLeft);
                const bool ends = right >= am.amountLeft && right <= am.amountRight + kSheetColumnSlack;
                if (!(ends || (shared > 0 && shared * 2 >= t.width)))
                    every = false;
                over += std::max(0.0f, shared);
            }
            if (every && over > best) {
                best = over;
                target[c] = a;
            }
        }
    }
    std::vector<int> number(columns.size(), -1);
    int next = 0;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (target[c] == c)
            number[c] = next++;
    out.columns = next;

    for (const auto& line : lines) {
        std::vector<QString> cells;
        std::vector<bool> bold;
        for (std::size_t i : line) {
            const auto c = std::size_t(number[target[columnOf[i]]]);
            if (cells.size() <= c) {
                cells.resize(c + 1);
                bold.resize(c + 1, false);
            }
            const QString shown = texts_[i].text.trimmed();
            cells[c] = cells[c].isEmpty() ? shown : cells[c] + u' ' + shown;
            bold[c] = bold[c] || texts_[i].font.Bold;
        }
        out.cells.push_back(std::move(cells));
        out.bold.push_back(std::move(bold));
    }
    return out;
}

std::vector<std::vector<QString>> clsRptSheetFile::rows() const { return layout().cells; }

namespace {

// Indian grouping (12,34,567.89): lakhs and crores by the cell's own
// format, so a figure the user types later is grouped alike.
std::string indianFormat(int decimals)
{
    const std::string tail = decimals > 0 ? "." + std::string(std::size_t(decimals), '0') : std::string();
    return "[>=10000000]##\\,##\\,##\\,##0" + tail + ";[>=100000]##\\,##\\,##0" + tail + ";#,##0" + tail;
}

std::string indianNegativeFormat(int decimals)
{
    const std::string tail = decimals > 0 ? "." + std::string(std::size_t(decimals), '0') : std::string();
    // Past its first section a format shows the figure without its sign.
    return "[>-100000]#,##0" + tail + ";[>-10000000]-##\\,##\\,##0" + tail + ";-##\\,##\\,##\\,##0" + tail;
}

// A dd/mm/yyyy text that is a day of the calendar a workbook knows.
bool isDate(const QRegularExpressionMatch& m)
{
    const int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    return y >= 1900 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && QDate(y, mo, d).isValid();
}

struct WorkbookClose {
    void operator()(lxw_workbook* w) const
    {
        if (w)
            workbook_close(w);
    }
};

}  // namespace

void clsRptSheetFile::writeTo(const QString& path)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*(?:\\.([0-9]+))?$"));
    static const QRegularExpression date(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));

    // Written beside the target and put in its place once whole.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!part.open())
        throw std::runtime_error("cannot write " + path.toStdString());
    const QByteArray partName = QFile::encodeName(part.fileName());
    part.close();

    const Layout sheet = layout();
    lxw_workbook_options options{};
    const QByteArray tmp = QFile::encodeName(target.absolutePath());
    options.tmpdir = const_cast<char*>(tmp.constData());
    std::unique_ptr<lxw_workbook, WorkbookClose> book(workbook_new_opt(partName.constData(), &options));
    if (!book)
        throw std::runtime_error("cannot write " + path.toStdString());
    const QByteArray title = DocumentName().toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    workbook_set_properties(book.get(), &props);

    std::map<std::pair<int, bool>, lxw_format*> numberFormats;  // (decimals, bold)
    auto numberFormat = [&](int decimals, bool negative, bool bold) {
        const auto key = std::make_pair(decimals * 2 + (negative ? 1 : 0), bold);
        auto& f = numberFormats[key];
        if (!f) {
            f = workbook_add_format(book.get());
            format_set_num_format(f, (negative ? indianNegativeFormat(decimals) : indianFormat(decimals)).c_str());
            if (bold)
                format_set_bold(f);
        }
        return f;
    };
    lxw_format* dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format* boldDate = workbook_add_format(book.get());
    format_set_num_format(boldDate, "dd/mm/yyyy");
    format_set_bold(boldDate);
    lxw_format* boldText = workbook_add_format(book.get());
    format_set_bold(boldText);

    // A sheet holds so many rows: the lines past them go on in the next.
    lxw_worksheet* ws = nullptr;
    std::vector<double> widths;
    const auto endSheet = [&] {
        for (std::size_t c = 0; ws && c < widths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    };
    bool whole = true;
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        if (r % LXW_ROW_MAX == 0) {
            endSheet();
            ws = workbook_add_worksheet(book.get(), nullptr);
            widths.assign(std::size_t(sheet.columns), 8.0);
        }
        const auto row = lxw_row_t(r % LXW_ROW_MAX);
        for (std::size_t c = 0; c < sheet.cells[r].size(); ++c) {
            const QString& v = sheet.cells[r][c];
            if (v.isEmpty())
                continue;
            const bool bold = sheet.bold[r][c];
            const auto col = lxw_col_t(c);
            widths[c] = std::max(widths[c], std::min(60.0, double(v.size()) + 2));
            lxw_error wrote = LXW_NO_ERROR;
            if (const auto m = amount.match(v); m.hasMatch()) {
                const double value = QString(v).remove(u',').toDouble();
                wrote = worksheet_write_number(ws, row, col, value, numberFormat(int(m.captured(1).size()), value < 0, bold));
            } else if (const auto d = date.match(v); d.hasMatch() && isDate(d)) {
                lxw_datetime when{d.captured(3).toInt(), d.captured(2).toInt(), d.captured(1).toInt(), 0, 0, 0};
                wrote = worksheet_write_datetime(ws, row, col, &when, bold ? boldDate : dateFormat);
            } else {
                const QByteArray text = v.toUtf8();
                wrote = worksheet_write_string(ws, row, col, text.constData(), bold ? boldText : nullptr);
            }
            // A cell the workbook refused is a workbook short of the report.
            whole = whole && wrote == LXW_NO_ERROR;
        }
    }
    if (!ws)
        ws = workbook_add_worksheet(book.get(), nullptr);
    endSheet();
    const lxw_error closed = workbook_close(book.release());
    std::error_code moved;
    if (closed == LXW_NO_ERROR && whole)
        std::filesystem::rename(partName.constData(), QFile::encodeName(path).constData(), moved);
    if (closed != LXW_NO_ERROR || !whole || moved) {
        QFile::remove(QString::fromLocal8Bit(partName));
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    part.setAutoRemove(false);
}

}  // namespace quillon
