#pragma once
// Whether a text box shows a text whole, and whether a form keeps its other
// controls at their own sizes.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

namespace kd::masters::testing {

// The pixels of a box's line the text may take with the cursor after it: the
// text rect less the 2 pixels the box keeps each side; a wider text scrolls
// its first letters away.
inline int textLineWidth(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins()).width() -
           2 * 2;
}

inline bool showsWhole(const QLineEdit* box, const QString& text)
{
    return box->text() == text && box->fontMetrics().horizontalAdvance(text) + 1 <= textLineWidth(box);
}

// Nothing on the form squeezed below its own width: its labels and buttons.
inline void expectNothingSqueezed(const QWidget* form)
{
    EXPECT_GE(form->width(), form->minimumSizeHint().width());
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisible() && !l->wordWrap()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
    for (const QPushButton* b : form->findChildren<QPushButton*>())
        if (b->isVisible()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        }
}

}  // namespace kd::masters::testing
