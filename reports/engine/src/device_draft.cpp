/*
 * Prints a page as lines of characters with control codes. Text and rules become pieces of bytes
 * in the row they fall on, six rows to the inch. NewPage composes the rows into pageBuffer_, and
 * the next sendPage moves that buffer to job_ and to the optional copy file, so a page goes out
 * one step after it was finished. EndDoc therefore sends once more before submitJob hands the
 * collected job to the raw print command.
 */
#include <quillon/device_draft.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

#include <cmath>

namespace quillon {

namespace escp {
const QByteArray BoldOn("\x1b\x45", 2);
const QByteArray BoldOff("\x1b\x46", 2);
const QByteArray UnderlineOn("\x1b\x2d\x01", 3);
// The length is given because this code ends in a NUL byte, which a length taken from the string
// would drop.
const QByteArray UnderlineOff("\x1b\x2d\x00", 3);
const QByteArray CondensedOn("\x0f", 1);
const QByteArray CondensedOff("\x12", 1);
const QByteArray DoubleWidthOn("\x0e", 1);
const QByteArray DoubleWidthOff("\x14", 1);
// Put before every page so a page never inherits a mode from the last one.
const QByteArray Reset("\x12\x1b\x46\x14\x1b\x54\x1b\x2d\x00\x1b\x48\x1b\x49\x00\x12\x1b\x54", 17);
}  // namespace escp

namespace {

// Rounding to a whole number goes to the even neighbour on a half.
int roundEven(double v) { return int(std::nearbyint(v)); }

// Characters to the inch by font size: 7.5 gives 18, 8 gives 10, 14 gives 5. Prints chooses its
// condensed and double-width codes at the same bounds, 8 and 14; change them together, or the
// columns counted no longer match the width printed.
int pitchFor(float size) { return size < 8.0f ? 18 : size < 14.0f ? 10 : 5; }

QByteArray spaces(int n) { return QByteArray(std::max(0, n), ' '); }

// Code page 1252 at 0x80..0x9F, where Latin-1 has control codes; 0: none.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of code page 1252 for a character; 0 when it has none.
char cp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The index is the byte's distance from 0x80: U+2013 stands at index 22 and becomes 0x96.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return char(0x80 + i);
    return 0;
}

// One pass, so a queue or file name holding "%2" is not filled in again.
QString draftArgument(const QString& pattern, const QString& queue, const QString& file)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Only %1 and %2 are filled in; another % is copied as it stands. With the queue "lp1",
        // "-d%1" becomes "-dlp1".
        if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
            out += pattern[i + 1] == u'1' ? queue : file;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

// Judges by words in the model name, whatever their case. A name with none of them, an empty one
// included, counts as taking raw text.
bool takesRawText(const QString& makeAndModel)
{
    const QString m = makeAndModel.toLower();
    for (const char* drawsPages : {"pdf", "postscript", "ipp everywhere", "driverless", "airprint", "print to file"})
        if (m.contains(QLatin1String(drawsPages)))
            return false;
    return true;
}

// The printers take code page 1252. A character it lacks (Devanagari, the
// rupee sign) goes as "?", and the run says so at its end.
QByteArray clsRptDraft::toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    bool lost = false;
    // Whole code points, not UTF-16 units, so a character stored as a surrogate pair becomes one
    // "?" and counts once.
    for (char32_t c : text.toUcs4()) {
        const char b = cp1252(c);
        // cp1252 also gives 0 for the NUL character itself, which is passed on and not counted as
        // replaced.
        if (b == 0 && c != 0) {
            out += '?';
            ++replaced_;
            lost = true;
        } else {
            out += b;
        }
    }
    // Keeps up to three different texts as samples for the message in submitJob.
    if (lost && replacedIn_.size() < 3 && !replacedIn_.contains(text.trimmed()))
        replacedIn_ << text.trimmed();
    return out;
}

clsRptDraft::clsRptDraft() : clsRptDraft(QString(), QString()) {}

clsRptDraft::clsRptDraft(QString copyPath, QString queue)
    : copyPath_(std::move(copyPath)), queue_(std::move(queue))
{
    if (copyPath_.isEmpty())
        copyPath_ = deviceSettings().draftCopyPath;
    OutputDevice::SetHeight(17280);
    OutputDevice::SetWidth(12240);
    OutputDevice::SetScaleHeight(17280);
    OutputDevice::SetScaleWidth(12240);
}

clsRptDraft::~clsRptDraft()
{
    // Sends what sendPage has collected when the device goes without EndDoc; after EndDoc this
    // does nothing, since submitted_ is set.
    submitJob();
    if (copy_.isOpen())
        copy_.close();
}

void clsRptDraft::SetWidth(int v)
{
    OutputDevice::SetWidth(v);
    OutputDevice::SetScaleWidth(float(v));
}

void clsRptDraft::SetHeight(int v)
{
    OutputDevice::SetHeight(v);
    OutputDevice::SetScaleHeight(float(v));
    // Whole lines only: 15840 twips give 66. Rows that already exist keep their count until
    // createRows runs again.
    linesPerPage_ = int(double(v) * 6.0 / 1440.0);
}

void clsRptDraft::SetScaleWidth(float v)
{
    OutputDevice::SetScaleWidth(v);
    OutputDevice::SetWidth(roundEven(v));
}

void clsRptDraft::SetScaleHeight(float v)
{
    OutputDevice::SetScaleHeight(v);
    OutputDevice::SetHeight(roundEven(v));
}

void clsRptDraft::SetCurrentX(float v) { cx_ = roundEven(v); }

void clsRptDraft::SetCurrentY(float v)
{
    const int y = roundEven(v);
    // Goes to the top of the line that holds y: 500 becomes 480.
    cy_ = int(std::floor(double(y) / 240.0)) * 240;
}

DeviceFont clsRptDraft::Font() const
{
    // Reading the font also restores the pitch that Line left at 10, so a TextWidth after it
    // measures with the font's own pitch.
    pitch_ = pitchFor(font_.Size);
    return font_;
}

void clsRptDraft::SetFont(const DeviceFont& f)
{
    font_ = f;
    takePitch();
}

void clsRptDraft::takePitch() { pitch_ = pitchFor(font_.Size); }

void clsRptDraft::createRows()
{
    rows_.clear();
    rows_.reserve(std::size_t(std::max(0, linesPerPage_)) + 4);
    for (int n = 1; n <= linesPerPage_; ++n)
        rows_.push_back(Row{n, {}});
}

clsRptDraft::Row& clsRptDraft::row(int line)
{
    if (rows_.empty())
        createRows();
    // The page's own lines stand in order, so line n is normally at index n - 1 and needs no
    // search.
    if (line >= 1 && line <= linesPerPage_ && std::size_t(line) <= rows_.size() && rows_[std::size_t(line - 1)].line == line)
        return rows_[std::size_t(line - 1)];
    for (auto& r : rows_)
        if (r.line == line)
            return r;
    // A line outside the page gets a row at the end, and compose sends it after the page's lines.
    // Adding a row can move the others, so a returned reference must not be kept.
    rows_.push_back(Row{line, {}});
    return rows_.back();
}

void clsRptDraft::addPiece(int line, QByteArray piece) { row(line).pieces.push_back(std::move(piece)); }

void clsRptDraft::Prints(const QString& text)
{
    // Rows count from 1: 480 twips down is row 3, and the cursor ends at 720, the top of row 4.
    const int line = roundEven(double(cy_) * 6.0 / 1440.0) + 1;
    takePitch();
    if (cx_ < 0)
        cx_ = 0;
    const int column = roundEven(double(cx_) / 1440.0 * pitch_);

    QByteArray on, off;
    if (font_.Bold)
        on += escp::BoldOn;
    if (font_.Underline)
        on += escp::UnderlineOn;
    if (font_.Size < 8.0f)
        on += escp::CondensedOn;
    else if (font_.Size >= 14.0f)
        on += escp::DoubleWidthOn;
    if (font_.Size < 8.0f)
        off += escp::CondensedOff;
    else if (font_.Size >= 14.0f)
        off += escp::DoubleWidthOff;
    if (font_.Underline)
        off += escp::UnderlineOff;
    if (font_.Bold)
        off += escp::BoldOff;

    // The carriage return takes each piece back to the left margin, so pieces sharing a row
    // overprint. The mode codes stand before the blanks because the column was counted in this
    // font's pitch: 2880 twips are 20 blanks at pitch 10 but 36 at 18.
    addPiece(line, on + '\r' + spaces(column) + toAnsi(text) + off);
    cy_ = line * 240;
}

void clsRptDraft::Line(int flags, float x1, float y1, float x2, float y2, Colour)
{
    // Rules carry no mode codes and are counted at ten characters to the inch.
    pitch_ = 10;
    auto col = [](double x) { return roundEven(x / 1440.0 * 10.0); };
    // With y1 1440 and y2 720, t is 6 and b is 9: an upright rule marks rows 7 to 9, a box has
    // sides on rows 7 to 10 and dashes on 7 and 10.
    int t = roundEven(double(y1) * 6.0 / 1440.0 + 0.01);
    int b = roundEven((double(y1 + y2) / 1440.0 + 0.01) * 6.0);
    if (b < t)
        std::swap(t, b);
    const QByteArray dashes(std::max(0, roundEven(std::fabs(double(x2) / 1440.0 * 10.0))), '-');
    const int topLine = roundEven(double(y1) * 6.0 / 1440.0) + 1;

    if (y2 == 0) {
        addPiece(topLine, '\r' + spaces(col(x1)) + dashes);
    } else if (x2 == 0 && t < b) {
        for (int n = t + 1; n <= b; ++n)
            addPiece(n, '\r' + spaces(col(x1)) + '|');
    }
    // A filled box is printed as an outline.
    if ((flags == linekind::Box || flags == linekind::FilledBox) && t < b) {
        for (int n = t + 1; n <= b + 1; ++n) {
            addPiece(n, '\r' + spaces(col(x1)) + '|');
            addPiece(n, '\r' + spaces(col(double(x1) + double(x2))) + '|');
        }
        addPiece(topLine, '\r' + spaces(col(x1)) + dashes);
        addPiece(roundEven(double(y1 + y2) * 6.0 / 1440.0) + 1, '\r' + spaces(col(x1)) + dashes);
    }
    cy_ = (b + 1) * 240;
    cx_ = 0;
}

float clsRptDraft::TextHeight(const QString& text)
{
    // A marked text is a drawing call in the form of a measurement: what follows the mark is
    // printed at the cursor, and 0 is returned as its height.
    if (isPrintCommand(text)) {
        Prints(text.mid(1));
        return 0;
    }
    const auto lines = std::max<qsizetype>(1, text.count(u'\r'));
    return float(240 * lines);
}

float clsRptDraft::TextWidth(const QString& text)
{
    qsizetype longest = 0;
    for (const QString& line : splitTextLines(text))
        longest = std::max(longest, line.size());
    // The longest line decides: 24 characters at pitch 10 are 3456 twips.
    return float(1440.0 / pitch_ * double(longest));
}

QByteArray clsRptDraft::compose() const
{
    QByteArray out;
    // Nothing was drawn on this page, so it goes out as blank lines and still takes its full
    // length of paper.
    if (rows_.empty()) {
        for (int n = 0; n < linesPerPage_; ++n)
            out += "\r\n";
        return out;
    }
    for (const Row& r : rows_) {
        for (const QByteArray& p : r.pieces)
            out += p;
        out += "\r\n";
    }
    return out;
}

QString clsRptDraft::Queue() const
{
    // The first name that is not empty wins: the constructor's, the printer name set on the
    // device, the configured draft queue, the current printer.
    QString q = queue_;
    if (q.isEmpty())
        q = printerName_;
    if (q.isEmpty())
        q = deviceSettings().draftQueue;
    if (q.isEmpty())
        q = QString::fromStdString(rptPrinter().DeviceName());
    // the engine's PDF printer draws pages; it has no queue for raw bytes
    return q == QLatin1String(kRptPdfPrinterName) ? QString() : q;
}

void clsRptDraft::sendPage()
{
    const QByteArray text = escp::Reset + pageBuffer_;
    job_ += text;
    pageBuffer_.clear();
    if (copyPath_.isEmpty())
        return;
    // The first page replaces a copy left from an earlier run; later pages are added through the
    // same open file.
    if (!copyOpened_) {
        QFile::remove(copyPath_);
        copy_.setFileName(copyPath_);
        if (!copy_.open(QIODevice::WriteOnly | QIODevice::Append))
            throw std::runtime_error("cannot write the draft copy " + copyPath_.toStdString());
        copyOpened_ = true;
    }
    copy_.write(text + "\r\n");
    copy_.flush();
}

void clsRptDraft::NewPage()
{
    // The order matters: the page before must leave pageBuffer_ before this one is composed into
    // it. On the first call the buffer is empty and only the reset codes go out.
    sendPage();
    pageBuffer_ = compose();
    createRows();
    cx_ = 0;
    cy_ = 0;
    setPageNumber(Page() + 1);
}

void clsRptDraft::EndDoc()
{
    // NewPage sends the last page but one and composes the last, which the second sendPage adds to
    // the job.
    NewPage();
    sendPage();
    submitJob();
}

// One raw job per device, as one spooler document.
void clsRptDraft::submitJob()
{
    if (submitted_ || job_.isEmpty())
        return;
    // Set before anything can fail, so the destructor does not try again and repeat the message.
    submitted_ = true;
    // What became "?" is worth a word only where the pages went somewhere.
    auto tellReplaced = [this] {
        if (replaced_ > 0)
            deviceMessage(QStringLiteral("Draft printing has no letters for some characters: %1 of them were printed "
                                         "as \"?\" (in %2). Print without Draft to have them.")
                              .arg(replaced_)
                              .arg(replacedIn_.join(QStringLiteral(", "))));
    };
    const QString notRecognized = QStringLiteral("The Printer Name you typed wasn't recognized.");
    const QString queue = Queue();
    if (queue.isEmpty()) {
        // with no copy asked for either, the pages would go nowhere unnoticed
        if (copyPath_.isEmpty())
            deviceMessage(notRecognized);
        else
            tellReplaced();
        return;
    }
    // The job would come out as a blank page without a word: say so instead.
    const QString model = QString::fromStdString(rptPlatform().PrinterModel(queue.toStdString()));
    if (!takesRawText(model)) {
        deviceMessage(QStringLiteral("The printer \"%1\" (%2) is not a raw text printer: it cannot print a draft "
                                     "job, so nothing was sent to it. Choose a dot-matrix or text printer for "
                                     "Draft, or print without Draft.")
                          .arg(queue, model));
        return;
    }
    // The job waits in a file only this user can read, under a name nobody
    // can guess or plant beforehand; it goes when the device does.
    QTemporaryFile spool(QDir(QDir::tempPath()).filePath(QStringLiteral("kd-draft-XXXXXX.prn")));
    if (!spool.open() || spool.write(job_) != job_.size() || !spool.flush()) {
        deviceMessage(QStringLiteral("Cannot write the print job to ") + QDir::tempPath());
        return;
    }
    spool.close();
    const auto& s = deviceSettings();
    QStringList args;
    bool fileInArguments = false;
    for (const QString& a : s.rawArguments) {
        // When no configured argument holds %2, the command gets the job on its standard input
        // instead of a file name.
        fileInArguments = fileInArguments || a.contains(QStringLiteral("%2"));
        args << draftArgument(a, queue, spool.fileName());
    }
    // An argument list, not a shell line: no queue or file name is read as a command.
    QProcess lp;
    lp.start(s.rawCommand, args);
    bool ok = lp.waitForStarted(10000);
    if (ok) {
        if (!fileInArguments)
            lp.write(job_);
        // Closing the input lets a command that reads it see the end of the job.
        lp.closeWriteChannel();
        // The wait also keeps the spool file in place while the command reads it, as the file is
        // removed when spool goes out of scope. A command still running after 60 seconds counts as
        // failed.
        ok = lp.waitForFinished(60000) && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
    }
    if (!ok)
        deviceMessage(notRecognized);
    else
        tellReplaced();
}

}  // namespace quillon
