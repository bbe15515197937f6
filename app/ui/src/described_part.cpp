/*
 * Builds a part of a form from its description inside a fresh widget, and adds a progress bar to a
 * named holder.
 */
#include <ui/described_part.h>

#include <QLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace kd::ui {

QWidget* describedPart(QWidget* parent, FormFields& fields, const FormDesc& desc, const std::string& name)
{
    auto* part = new QWidget(parent);
    part->setObjectName(QString::fromStdString(name));
    fields.build(part, desc)->setContentsMargins(0, 0, 0, 0);
    return part;
}

QProgressBar* progressIn(const FormFields& fields, const std::string& holderName, const std::string& name)
{
    QWidget* holder = fields.holder(holderName);
    // An unknown holder gives null, so callers must test the result.
    if (!holder) return nullptr;
    auto* bar = new QProgressBar(holder);
    bar->setObjectName(QString::fromStdString(name));
    // The bar starts disabled and hidden; whoever runs the work has to show it.
    bar->setEnabled(false);
    bar->setVisible(false);
    holder->layout()->addWidget(bar);
    return bar;
}

}  // namespace kd::ui
