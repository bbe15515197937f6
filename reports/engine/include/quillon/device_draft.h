#pragma once
// The draft device for character (dot-matrix) printers: texts, lines and boxes
// become lines of fixed-pitch characters with ESC/P codes. The finished pages
// go as one raw job to the queue of the chosen printer and, when a copy was
// asked for, to the draft copy file as well. Pictures are left out.

#include <quillon/device.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <vector>

namespace quillon {

namespace escp {
extern const QByteArray BoldOn, BoldOff, UnderlineOn, UnderlineOff, CondensedOn, CondensedOff,
    DoubleWidthOn, DoubleWidthOff, Reset;
}

// Whether a queue of this make and model prints the raw text a draft job
// is: a queue that makes PDF or PostScript of what it gets, or takes only
// page descriptions, turns it into a blank page. An unknown model ("") is
// taken at its word.
bool takesRawText(const QString& makeAndModel);

class clsRptDraft : public OutputDevice {
public:
    // Copy file from deviceSettings() unless given (none there: no copy).
    // The queue, unless given, is the printer set with SetPrinterName, else
    // deviceSettings().draftQueue, else the current printer (rptPrinter()).
    clsRptDraft();
    clsRptDraft(QString copyPath, QString queue);
    ~clsRptDraft() override;

    void SetPrinterName(const QString& name) { printerName_ = name; }
    QString PrinterName() const { return printerName_; }
    QString CopyPath() const { return copyPath_; }
    // The queue the job goes to; empty when there is none (the PDF printer).
    QString Queue() const;
    // Everything sent so far, as the queue receives it.
    const QByteArray& SentBytes() const { return job_; }

    // Writes a text (without the backtick) at the current position.
    void Prints(const QString& text);

    int Pitch() const { return pitch_; }
    int LinesPerPage() const { return linesPerPage_; }

    void SetWidth(int v) override;
    void SetHeight(int v) override;
    void SetScaleWidth(float v) override;
    void SetScaleHeight(float v) override;
    float CurrentX() const override { return float(cx_); }
    void SetCurrentX(float v) override;
    float CurrentY() const override { return float(cy_); }
    void SetCurrentY(float v) override;
    DeviceFont Font() const override;
    void SetFont(const DeviceFont& f) override;
    Colour ForeColor() const override { return 0; }
    void SetForeColor(Colour) override {}

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override {}
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage&, float, float, float, float) override {}
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;
    float ScaleX(float, int, int) override { return 0; }
    float ScaleY(float, int, int) override { return 0; }

private:
    struct Row {
        int line;
        std::vector<QByteArray> pieces;
    };
    void takePitch();
    void createRows();
    Row& row(int line);
    void addPiece(int line, QByteArray piece);
    QByteArray compose() const;
    QByteArray toAnsi(const QString& text);
    void sendPage();
    void submitJob();

    QString printerName_;
    QString copyPath_;
    QString queue_;
    QFile copy_;
    bool copyOpened_ = false;
    bool submitted_ = false;
    QByteArray job_;
    QByteArray pageBuffer_;
    mutable int pitch_ = 10;  // reading the font takes the pitch from it again
    int linesPerPage_ = 72;
    int cx_ = 0, cy_ = 0;
    DeviceFont font_{QStringLiteral("Courier New"), 10.0f};
    std::vector<Row> rows_;
    int replaced_ = 0;         // characters the printer has not, sent as "?"
    QStringList replacedIn_;   // the first few texts that held them
};

}  // namespace quillon
