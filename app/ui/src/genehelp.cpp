#include <ui/genehelp.h>

#include <ui/picklists.h>
#include <ui/uiglobals.h>

#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

namespace kd::ui {

namespace {

// The editor on entry glNewMastCode of list gnHelpType.
void afterEditor(dao::Variant& code, widgets::QDBCombo* target, bool toVariant, dao::Variant* description) {
    // The editor writes gsHelpDesc only when it saves: an editor closed
    // without saving must not put the description saved last into the combo.
    gsHelpDesc.clear();
    const std::int32_t given = glNewMastCode;
    const kit::DialogAnswer saved = kit::askDialog(
        pickerform::CodeListEditor, {"", {dao::Variant(static_cast<int>(gnHelpType)), dao::Variant(given)}});
    if (gsHelpDesc.empty()) {
    } else if (toVariant) {
        if (description) *description = gsHelpDesc;
    } else if (target) {
        target->setTextValue(QString::fromStdString(gsHelpDesc));
    }
    code = saved ? *saved : dao::Variant(given);
    glNewMastCode = 1;
    gnHelpType = 1;
}

}  // namespace

namespace modComnNscL {

void ShowGeneHelp(std::uint8_t helpType, dao::Variant& code, bool ask, widgets::QDBCombo* target, bool toVariant,
                  dao::Variant* description) {
    if (!ask || code.isNull() || code.isEmpty() || code.toLong() != 1) return;
    glNewMastCode = 1;
    gnHelpType = helpType;
    afterEditor(code, target, toVariant, description);
}

void ShowGeneHelpFor(std::uint8_t helpType, dao::Variant& code, bool, widgets::QDBCombo* target, bool toVariant,
                     dao::Variant* description) {
    glNewMastCode = code.isNull() || code.isEmpty() ? 1 : code.toLong();
    gnHelpType = helpType;
    afterEditor(code, target, toVariant, description);
}

}  // namespace modComnNscL

}  // namespace kd::ui
