#include <quillon/device_export.h>
#include <quillon/device_text.h>

#include <QDataStream>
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

// What one place a text stands at says of its column, over the whole report.
struct SheetAnchor {
    bool amounts = false;
    float amountLeft = 0, amountRight = 0;  // where its amounts stand
    std::map<std::pair<float, float>, int> texts;  // its other texts: (x, width), how many
};

// A printed line as it waits in the spool: its texts left to right.
struct SpooledText {
    float anchor = 0;
    bool bold = false;
    QString text;
};

}  // namespace

// The places texts stand at, and which stand on one line: the columns are
// worked out from these at the end, the lines read back from the spool.
struct clsRptSheetFile::Columns {
    std::map<float, SheetAnchor> anchors;
    std::set<std::vector<float>> lines;  // the places of a line, each set once
};

clsRptSheetFile::clsRptSheetFile(QString path) : clsRptExportDevice(std::move(path)) {}

clsRptSheetFile::~clsRptSheetFile() { writeUnlessWritten(); }

QByteArray clsRptSheetFile::takePage()
{
    if (!columns_)
        columns_ = std::make_unique<Columns>();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const auto lines = printedLines();
    out << quint32(lines.size());
    for (const auto& line : lines) {
        std::vector<float> places;
        out << quint32(line.size());
        for (std::size_t i : line) {
            const Text& t = texts_[i];
            const float anchor = sheetAnchor(t);
            SheetAnchor& a = columns_->anchors[anchor];
            if (rptNumberLike(t.text)) {
                a.amountLeft = a.amounts ? std::min(a.amountLeft, t.x) : t.x;
                a.amountRight = a.amounts ? std::max(a.amountRight, t.x + t.width) : t.x + t.width;
                a.amounts = true;
            } else {
                ++a.texts[{t.x, t.width}];
            }
            places.push_back(anchor);
            out << anchor << t.font.Bold << t.text.trimmed();
        }
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        columns_->lines.insert(std::move(places));
    }
    return bytes;
}

bool clsRptSheetFile::eachRow(const std::function<void(const std::vector<QString>&, const std::vector<bool>&)>& row,
                              int& columnCount)
{
    const Columns none;
    const Columns& seen = columns_ ? *columns_ : none;

    // The columns: every place a text stands at, places close together one.
    struct Column {
        bool amounts = false;
        float amountLeft = 0, amountRight = 0;
        std::vector<const SheetAnchor*> places;
    };
    std::vector<Column> columns;
    std::map<float, std::size_t> columnAt;
    float last = 0;
    for (const auto& [anchor, a] : seen.anchors) {
        if (columns.empty() || anchor - last > kSheetColumnSlack)
            columns.emplace_back();
        last = anchor;
        Column& c = columns.back();
        if (a.amounts) {
            c.amountLeft = c.amounts ? std::min(c.amountLeft, a.amountLeft) : a.amountLeft;
            c.amountRight = c.amounts ? std::max(c.amountRight, a.amountRight) : a.amountRight;
            c.amounts = true;
        }
        c.places.push_back(&a);
        columnAt[anchor] = columns.size() - 1;
    }
    // Which columns have a line in common.
    std::vector<std::vector<bool>> share(columns.size(), std::vector<bool>(columns.size(), false));
    for (const auto& places : seen.lines)
        for (float x : places)
            for (float y : places)
                share[columnAt[x]][columnAt[y]] = true;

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
            const Column& am = columns[a];
            if (!am.amounts || a == c || share[c][a])
                continue;
            float over = 0;
            bool every = true;
            for (const SheetAnchor* place : columns[c].places)
                for (const auto& [at, count] : place->texts) {
                    const auto [x, width] = at;
                    const float right = x + width;
                    const float shared = std::min(right, am.amountRight) - std::max(x, am.amountLeft);
                    const bool ends = right >= am.amountLeft && right <= am.amountRight + kSheetColumnSlack;
                    if (!(ends || (shared > 0 && shared * 2 >= width)))
                        every = false;
                    over += float(count) * std::max(0.0f, shared);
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
    columnCount = next;

    std::vector<QString> cells;
    std::vector<bool> bold;
    return spool().forEachPage([&](const QByteArray& page) {
        QDataStream in(page);
        quint32 lines = 0;
        in >> lines;
        for (quint32 l = 0; l < lines; ++l) {
            quint32 texts = 0;
            in >> texts;
            cells.clear();
            bold.clear();
            for (quint32 k = 0; k < texts; ++k) {
                SpooledText t;
                in >> t.anchor >> t.bold >> t.text;
                const auto c = std::size_t(number[target[columnAt[t.anchor]]]);
                if (cells.size() <= c) {
                    cells.resize(c + 1);
                    bold.resize(c + 1, false);
                }
                cells[c] = cells[c].isEmpty() ? t.text : cells[c] + u' ' + t.text;
                bold[c] = bold[c] || t.bold;
            }
            row(cells, bold);
        }
    });
}

std::vector<std::vector<QString>> clsRptSheetFile::rows()
{
    std::vector<std::vector<QString>> out;
    int columns = 0;
    eachRow([&](const std::vector<QString>& cells, const std::vector<bool>&) { out.push_back(cells); }, columns);
    return out;
}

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

// What a new file of the user's gets (the user's umask), as the other kinds'
// files have it: the workbook's part was made owner-only.
std::filesystem::perms usualPermissions()
{
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned m = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = m;
            }
    return std::filesystem::perms(0666 & ~mask);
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

    lxw_workbook_options options{};
    // Rows go to the file as they are written: a long report's cells are
    // never held whole.
    options.constant_memory = LXW_TRUE;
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
    std::size_t r = 0;
    int columns = 0;
    const bool read = eachRow(
        [&](const std::vector<QString>& cells, const std::vector<bool>& bolds) {
            if (r % LXW_ROW_MAX == 0) {
                endSheet();
                ws = workbook_add_worksheet(book.get(), nullptr);
                widths.assign(std::size_t(columns), 8.0);
            }
            const auto row = lxw_row_t(r++ % LXW_ROW_MAX);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const QString& v = cells[c];
                if (v.isEmpty())
                    continue;
                const bool bold = bolds[c];
                const auto col = lxw_col_t(c);
                widths[c] = std::max(widths[c], std::min(60.0, double(v.size()) + 2));
                lxw_error wrote = LXW_NO_ERROR;
                if (const auto m = amount.match(v); m.hasMatch()) {
                    const double value = QString(v).remove(u',').toDouble();
                    wrote = worksheet_write_number(ws, row, col, value,
                                                   numberFormat(int(m.captured(1).size()), value < 0, bold));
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
        },
        columns);
    whole = whole && read;
    if (!ws)
        ws = workbook_add_worksheet(book.get(), nullptr);
    endSheet();
    const lxw_error closed = workbook_close(book.release());
    std::error_code moved, kept;
    if (closed == LXW_NO_ERROR && whole) {
        std::filesystem::permissions(partName.constData(), usualPermissions(), kept);
        std::filesystem::rename(partName.constData(), QFile::encodeName(path).constData(), moved);
    }
    if (closed != LXW_NO_ERROR || !whole || moved) {
        QFile::remove(QString::fromLocal8Bit(partName));
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    part.setAutoRemove(false);
}

}  // namespace quillon
