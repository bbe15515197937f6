#pragma once
// Designer units. Positions and sizes are held in twips; the windows show
// them in inches (1440 twips), centimetres (567) or millimetres (56.7), and
// a value the user did not edit keeps its stored twips exactly.

#include <designer/unit_text.h>

#include <QString>

#include <optional>

class QLineEdit;

namespace kd::designer {

// One shown value: what was stored and the text it was shown as. take()
// gives the stored twips back while the text is unchanged, else the typed
// value's twips (none for a text that is no number).
class TwipValue {
public:
    TwipValue() = default;
    TwipValue(double storedTwips, double twipsPerUnit, int decimals);
    void show(QLineEdit* box) const;
    const QString& shown() const { return shown_; }
    double stored() const { return stored_; }
    bool edited(const QString& now) const { return now.trimmed() != shown_; }
    std::optional<double> take(const QString& now) const;
    // Shown again in another unit (the stored twips kept).
    void setUnit(double twipsPerUnit, int decimals);

private:
    double stored_ = 0;
    double perUnit_ = kTwipsPerInch;
    int decimals_ = 4;
    QString shown_;
};

}  // namespace kd::designer
