#pragma once
// The code-list entry form (frmGeneHelp): adds, changes or deletes one entry
// of a general code list (GENE_HELP of the common file) for the code combos
// of the client and account forms. It is the program's code-list editor.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <cstdint>

class QLineEdit;

namespace kd::masters {

class frmGeneHelp : public ui::EntryForm {
    Q_OBJECT
public:
    // List `helpType`; its caption names the list.
    explicit frmGeneHelp(std::uint8_t helpType, QWidget* parent = nullptr);

    QLineEdit* txtHelpDesc() const { return txtHelpDesc_; }
    QLineEdit* txtHelpShort() const { return txtHelpShort_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seekEntry(std::int32_t code);

    std::uint8_t helpType_;
    std::string typeName_;
    ui::FormFields fields_;
    QLineEdit *txtHelpDesc_, *txtHelpShort_, *txtHelpDescH_, *txtHelpShortH_;
};

// Opens entry glNewMastCode (1: a new entry) of list gnHelpType modally, as
// the code combos ask; a save leaves the code in glNewMastCode and the
// description in gsHelpDesc.
void ShowGeneHelpEditor();
// Registers ShowGeneHelpEditor as the code combos' editor dialog
// (ui::pickerform::CodeListEditor).
void installGeneHelpEditor();

}  // namespace kd::masters
