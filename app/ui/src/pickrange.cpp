#include <ui/pickrange.h>

#include <kd/data/datevalid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::ui {

PickRangeParts buildPickRangeDialog(QDialog* dialog, const std::function<void(QGroupBox*)>& addPickers,
                                    const QString& okCaption, const QString& closeCaption)
{
    PickRangeParts p;
    p.pickers = new QGroupBox(dialog);
    p.pickers->setObjectName("Frame1");
    new QGridLayout(p.pickers);
    addPickers(p.pickers);

    auto* frmeDate = new QGroupBox("Date Range", dialog);
    frmeDate->setObjectName("frmeDate");
    auto* g2 = new QGridLayout(frmeDate);
    p.from = new widgets::DateBox(frmeDate);
    p.from->setObjectName("mhdStartDate");
    p.upto = new widgets::DateBox(frmeDate);
    p.upto->setObjectName("mhdEndDate");
    auto* lblFrom = new QLabel("From:", frmeDate);
    lblFrom->setObjectName("lblFrom");
    auto* lblUpto = new QLabel("Upto:", frmeDate);
    lblUpto->setObjectName("lblUpto");
    g2->addWidget(lblFrom, 0, 0);
    g2->addWidget(p.from, 0, 1);
    g2->addWidget(lblUpto, 0, 2);
    g2->addWidget(p.upto, 0, 3);

    p.ok = new QPushButton(okCaption, dialog);
    p.ok->setObjectName("cmdOk");
    p.ok->setAutoDefault(false);
    p.close = new QPushButton(closeCaption, dialog);
    p.close->setObjectName("cmdClose");
    p.close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.ok);
    buttons->addWidget(p.close);
    auto* lay = new QVBoxLayout(dialog);
    lay->addWidget(p.pickers);
    lay->addWidget(frmeDate);
    lay->addLayout(buttons);
    return p;
}

void addPickRow(QGroupBox* pickers, int row, const char* labelName, const QString& caption, QWidget* picker)
{
    auto* grid = static_cast<QGridLayout*>(pickers->layout());
    auto* label = new QLabel(caption, pickers);
    label->setObjectName(labelName);
    grid->addWidget(label, row, 0);
    grid->addWidget(picker, row, 1);
}

bool pickRangeDatesReadable(std::initializer_list<widgets::DateBox*> boxes, const QWidget* dialog)
{
    for (widgets::DateBox* box : boxes) {
        if (box->isBlank()) continue;
        if (const std::optional<dao::Date> d = box->date(); d && !data::ComnConvZenw::IsInvalidDate(dao::Variant(*d)))
            continue;
        widgets::MsgBox(box->noDateMessage(), widgets::msgbox::OKOnly | widgets::msgbox::Exclamation,
                        dialog->windowTitle().toStdString());
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

}  // namespace kd::ui
