/*
 * Edits the entries of one code list in GENE_HELP, where a row is found by its list type and code
 * together. A form is made for one type, which goes into each key it builds, and loads, checks,
 * stores and removes entries through CodeListEntry's record and row map. The modal opener at the
 * end passes type and code in through globals and learns of a save through ui::gsHelpDesc, which
 * saved fills. It therefore has to clear that text before the dialog runs and read it afterwards.
 */
#include <masters/code_list.h>
#include <masters/individual_codelist.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/lanctrl.h>
#include <ui/formdesc.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/focus.h>
#include <widgets/uihelper.h>

#include <kit/dialogs.h>

#include <dao/text.h>

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

const dao::RowMap<CodeListEntry>& CodeListEntry::rowMap()
{
    using E = CodeListEntry;
    // Type and code are the key and marked read-only: the form puts them into the entry itself,
    // and the row's values fill the texts.
    static const dao::RowMap<E> map = dao::RowMap<E>()
                                          .add("Help_Type", &E::type, {.flags = dao::col::ReadOnly})
                                          .add("Help_Code", &E::code, {.flags = dao::col::ReadOnly})
                                          .add("Help_Desc", &E::desc, {.flags = dao::col::TrimOnRead})
                                          .add("Help_Short", &E::shortName, {.flags = dao::col::TrimOnRead})
                                          .add("Help_DescH", &E::descH, {.flags = dao::col::TrimOnRead})
                                          .add("Help_ShortH", &E::shortH);
    return map;
}

const data::Record<CodeListEntry>& CodeListEntry::record()
{
    // No number draw is given here; store asks drawNumber for the code of a new entry.
    static const data::Record<CodeListEntry> entries(data::tblGENE_HELP(), rowMap(), {}, "O_GHLP_TYPE_CODE");
    return entries;
}

namespace {

const ui::FormDesc& codeListForm()
{
    static const ui::FormDesc d = ui::FormDesc(data::tblGENE_HELP())
                                      .section({}, 2)
                                      .field("Help_Desc", "Description", "txtHelpDesc")
                                      .field("Help_Short", "Short", "txtHelpShort")
                                      .field("Help_DescH", {}, "txtHelpDescH")
                                      .field("Help_ShortH", {}, "txtHelpShortH");
    return d;
}

}  // namespace

frmGeneHelp::frmGeneHelp(std::uint8_t helpType, QWidget* parent)
    : ui::EntryForm(parent), helpType_(helpType), typeName_(data::GeneHelpTypeCaption(helpType))
{
    setObjectName("frmGeneHelp");
    QVBoxLayout* top = fields_.build(this, codeListForm());
    txtHelpDesc_ = fields_.get<QLineEdit>("Help_Desc");
    txtHelpShort_ = fields_.get<QLineEdit>("Help_Short");
    txtHelpDescH_ = fields_.get<QLineEdit>("Help_DescH");
    txtHelpShortH_ = fields_.get<QLineEdit>("Help_ShortH");
    // The Hindi names ride along unseen: a save keeps them as they were.
    txtHelpDescH_->hide();
    txtHelpShortH_->hide();
    txtHelpDesc_->installEventFilter(this);
    top->addLayout(buttonRow());
}

void frmGeneHelp::prepare(Setup& s)
{
    s.caption = typeName_ + " Information";
    s.what = "The entry";
    s.db = kd::gdbCommon;
    s.table = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    // The counter is named by the table's code and the list type together.
    s.numberTable = data::modDWLanCtrl::LanTablCode::GeneHelp;
    s.numberField = helpType_;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.okNeedsChange = true;
    s.okCancelKeys = true;
    s.askBeforeDelete = false;  // the list's own question, in canDelete

    fields_.bind(binder());
}

bool frmGeneHelp::seekEntry(std::int32_t code)
{
    // The type is part of the key: the same code in another list does not count.
    return CodeListEntry::record().exists(kd::gdbCommon, CodeListEntry{helpType_, static_cast<std::int16_t>(code)}.key());
}

dao::RowValues frmGeneHelp::fetch(std::int32_t code, bool add)
{
    CodeListEntry entry{helpType_, static_cast<std::int16_t>(code)};
    // An entry gone meanwhile shows blank.
    if (!add) CodeListEntry::record().find(kd::gdbCommon, entry.key(), entry);
    return CodeListEntry::rowMap().toValues(entry);
}

bool frmGeneHelp::check()
{
    const std::string desc = dao::trim(txtHelpDesc_->text().toStdString());
    // '*' is 42, so a first character such as '!' or '&' is refused, while '+', digits and letters
    // pass. The cast keeps the bytes of non-ASCII letters, 128 and up, from being taken as
    // negative and refused.
    if (desc.empty() || static_cast<unsigned char>(desc[0]) <= '*') {
        infoBox(typeName_ + "!!..Invalid Character");
        txtHelpDesc_->setFocus();
        return false;
    }
    // The same description in any letter case under another code is a duplicate.
    dao::Recordset rs = kd::gdbCommon.openRecordset(
        "SELECT Help_Code FROM GENE_HELP WHERE Help_Type = ? AND upper(trim(Help_Desc)) = ?", dao::RecordsetType::Snapshot,
        dao::opt::None, {dao::Variant(static_cast<int>(helpType_)), dao::Variant(dao::upper(desc))});
    bool duplicate = false;
    // An edit finds its own row too, which must not count: with code 5 open, a match on 5 is
    // passed over and one on 9 ends the loop. On an add any match is a clash.
    for (; !rs.eof() && !duplicate; rs.moveNext())
        duplicate = mode() == ui::kEditMoveAdd || rs.value("Help_Code").toLong() != currentCode();
    rs.close();
    if (duplicate) {
        infoBox("Duplicate " + typeName_);
        txtHelpDesc_->setFocus();
        return false;
    }
    return true;
}

std::int32_t frmGeneHelp::store(const dao::RowValues& row, bool add)
{
    const data::Record<CodeListEntry>& entries = CodeListEntry::record();
    CodeListEntry entry{helpType_, static_cast<std::int16_t>(currentCode())};
    CodeListEntry::rowMap().fromValues(row, entry);
    if (add) {
        // Drawn at the save and not when the blank form is shown.
        entry.code = static_cast<std::int16_t>(drawNumber());
        // A counter behind the table must not file a second entry under a code in use.
        if (entries.exists(kd::gdbCommon, entry.key()))
            dao::raise(3022, "frmGeneHelp:store", "The code " + std::to_string(entry.code) + " is in use.");
        entries.insert(kd::gdbCommon, entry);
    } else if (entries.exists(kd::gdbCommon, entry.key())) {
        entries.update(kd::gdbCommon, entry);
    } else {
        // An entry removed meanwhile comes back under its code.
        entries.insert(kd::gdbCommon, entry);
    }
    return entry.code;
}

bool frmGeneHelp::saved()
{
    // Tells the opener that a save took place. check has refused an empty description, so the text
    // is not empty here.
    ui::gsHelpDesc = txtHelpDesc_->text().toStdString();
    return true;
}

bool frmGeneHelp::canDelete(std::int32_t)
{
    return widgets::goUiHelper().DeleteConfirm(windowTitle().toStdString(), "of this GeneHelp");
}

void frmGeneHelp::remove(std::int32_t code)
{
    const CodeListEntry entry{helpType_, static_cast<std::int16_t>(code)};
    // An entry already gone needs no deletion and raises no error here.
    if (seekEntry(code)) CodeListEntry::record().remove(kd::gdbCommon, entry.key());
}

bool frmGeneHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Only a reminder: the event goes on its way and the focus moves, and check refuses the empty
    // text at the save.
    if (watched == txtHelpDesc_ && widgets::leftByUser(event) && isVisible() &&
        dao::trim(txtHelpDesc_->text().toStdString()).empty())
        infoBox("Description!!..Empty NOT allowed");
    return ui::EntryForm::eventFilter(watched, event);
}

// Type and code come from the globals, so a caller sets both before the call. Code 1 asks for a
// new entry; any other code opens that entry.
void ShowGeneHelpEditor()
{
    auto* form = new frmGeneHelp(ui::gnHelpType);
    ui::EntryDialog dlg;
    dlg.setForm(form);
    const std::int32_t code = ui::glNewMastCode;
    if (code == 1)
        form->openAdd(true, true);
    else
        form->openEdit(code, true, true);
    runModal(&dlg);
}

void installGeneHelpEditor()
{
    kit::registerModalDialog(ui::pickerform::CodeListEditor, [](const kit::FormCall& c) -> kit::DialogAnswer {
        // With no arguments the dialog adds to list 1; with 7 alone it adds to list 7; with 7 and
        // 12 it opens entry 12 of list 7.
        ui::gnHelpType = c.args.empty() ? std::uint8_t(1) : static_cast<std::uint8_t>(c.args[0].toInt());
        ui::glNewMastCode = c.args.size() < 2 ? 1 : static_cast<std::int32_t>(c.args[1].toLong());
        // Written only by a save.
        ui::gsHelpDesc.clear();
        ShowGeneHelpEditor();
        // Still empty means that nothing was saved, and the caller gets no value.
        if (ui::gsHelpDesc.empty()) return std::nullopt;
        return dao::Variant(ui::glNewMastCode);
    });
}

}  // namespace kd::masters
