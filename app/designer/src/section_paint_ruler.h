#pragma once
// A ruler of the section painter: ticks every twentieth of an inch along its
// length, the inch numbers, and the cursor line at the pointer's last place.

#include <QWidget>

namespace kd::designer {

class SectionPaintRuler : public QWidget {
public:
    SectionPaintRuler(bool top, QWidget* parent);

    // Twips of the canvas scrolled out of sight, and the cursor's place.
    void setOffset(double twips);
    void setCursor(double twips);
    double cursor() const { return cursor_; }
    double length() const { return length_; }
    void setLength(double twips);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool top_;
    double offset_ = 0;
    double cursor_ = 0;
    double length_ = 0;
};

}  // namespace kd::designer
