#pragma once
// The two printouts of the Help menu: the blank installation report and the
// order letter (letterhead or plain-paper layout). They read no data; they
// are drawn straight onto the printer, or into a PDF file when no printer is
// configured.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kd {

// The supplier's addresses, texts of the installation (Supplier.ini in the
// program folder, section [Supplier]).
struct SupplierTexts {
    QString headStreet, headCity, email, marketStreet, marketCity, marketPhone;
};
SupplierTexts supplierTexts();

// What a printout drew, for checks: each text with its top-left corner in
// twips, and each line or box.
struct CanvasOp {
    enum Kind { Text, Line, Box } kind;
    QString text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QFont font;
    QColor colour;
};

// The printer's drawing model: a current position in twips from the top
// left of the printable area, a current font and colour; printing a text
// draws it at the position and moves to the start of the next line.
class PrintCanvas {
public:
    // Draws on `painter` (may be null: only measures and records).
    PrintCanvas(QPainter* painter, QPaintDevice* device);

    double CurrentX = 0;
    double CurrentY = 0;
    void setFont(const QString& name, double size, bool bold, bool italic, bool underline = false);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setSize(double size);
    QColor ForeColor = Qt::black;

    double ScaleWidth() const;
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    void Print(const QString& text);
    void Print() { Print(QString()); }
    void Line(double x1, double y1, double x2, double y2, bool box = false);

    const std::vector<CanvasOp>& ops() const { return ops_; }

private:
    double toDevice(double twips) const;
    QPainter* painter_;
    QPaintDevice* device_;
    QFont font_;
    std::vector<CanvasOp> ops_;
};

// Draws the printouts on a canvas (the questions are not asked here).
void DrawInstallationReport(PrintCanvas& c);
void DrawOrderLetter(PrintCanvas& c, bool letterHead);

// Menu commands: ask, then print. Where the output goes: the default
// printer, else a PDF file in the user's documents folder (named in a message).
void PrintInstallationReport();
void PrintOrderForm();
void PrintOrderOnLetterHead();
void PrintOrderLetter();

// Tests: send every printout to this PDF file instead ("" restores the printer).
void setHelpPrintFile(const QString& pdfPath);
// The canvas operations of the last printout.
const std::vector<CanvasOp>& lastHelpPrintout();

}  // namespace kd
