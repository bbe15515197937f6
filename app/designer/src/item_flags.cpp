/*
 * Copies an item's print flags to a form's check boxes and back. The boxes are looked up by the
 * names in ItemFlagBoxes, and an empty name means the form has no such box. The mask has no box of
 * its own, so the caller passes it again when reading.
 */
#include <designer/item_flags.h>

#include <quillon/rpt_model.h>
#include <ui/formdesc.h>

#include <QAbstractButton>

namespace kd::designer {

namespace {

QAbstractButton* box(const ui::FormFields& fields, const std::string& name)
{
    return name.empty() ? nullptr : fields.get<QAbstractButton>(name);
}

void put(const ui::FormFields& fields, const std::string& name, bool on)
{
    if (QAbstractButton* b = box(fields, name)) b->setChecked(on);
}

// A missing box reads as false, so a flag the form doesn't offer comes back cleared, whatever it
// was when shown.
bool ticked(const ui::FormFields& fields, const std::string& name)
{
    QAbstractButton* b = box(fields, name);
    return b && b->isChecked();
}

}  // namespace

void showItemFlags(const ui::FormFields& fields, const ItemFlagBoxes& boxes, const ItemFlags& flags)
{
    put(fields, boxes.printable, flags.printable);
    if (QAbstractButton* p = box(fields, boxes.printable)) {
        // An item in field sets prints by its sets, not by this box.
        if (flags.mask != 0) p->setChecked(false);
        p->setEnabled(flags.mask == 0);
    }
    put(fields, boxes.confirm, flags.confirm);
    put(fields, boxes.notOnFirst, flags.notOnFirst);
    put(fields, boxes.notOnLast, flags.notOnLast);
    put(fields, boxes.onlyOnFirst, flags.onlyOnFirst);
    put(fields, boxes.onlyOnLast, flags.onlyOnLast);
    put(fields, boxes.backColorFixedLen, flags.backColorFixedLen);
}

ItemFlags readItemFlags(const ui::FormFields& fields, const ItemFlagBoxes& boxes, std::int32_t mask)
{
    ItemFlags x;
    x.mask = mask;
    // Mirrors the display rule: with a mask of 4 the result is false even if the box is ticked.
    x.printable = mask == 0 && ticked(fields, boxes.printable);
    x.confirm = ticked(fields, boxes.confirm);
    x.notOnFirst = ticked(fields, boxes.notOnFirst);
    x.notOnLast = ticked(fields, boxes.notOnLast);
    x.onlyOnFirst = ticked(fields, boxes.onlyOnFirst);
    x.onlyOnLast = ticked(fields, boxes.onlyOnLast);
    x.backColorFixedLen = ticked(fields, boxes.backColorFixedLen);
    return x;
}

}  // namespace kd::designer
