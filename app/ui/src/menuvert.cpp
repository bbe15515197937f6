/*
 * Shows a modal menu of up to eight radio buttons, taking captions, title and preselected choice
 * from globals and handing the pick back the same way. A caller fills the globals and then calls
 * Menu, which loads the form and blocks until it closes. Ok, or a double click on an enabled
 * option, stores the choice and sets gbDialogOk; Cancel leaves the stored choice as it was.
 */
#include <ui/menuvert.h>

#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::ui {

// Places 1 to 8 are used, so that an index equals its choice number; place 0 is not read here.
std::array<std::string, 9> gsMenuVertCaptions;
std::string gsMenuVertTitle;
std::uint8_t gnMenuVertChoice = 0;

frmMenuVert::frmMenuVert(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Menu Option");
    setModal(true);
    frame_ = new QGroupBox(this);
    auto* col = new QVBoxLayout(frame_);
    for (int i = 1; i <= 8; ++i) {
        auto* o = new QRadioButton(frame_);
        o->setObjectName(QString("menuVertCaption%1").arg(i));
        options_[static_cast<std::size_t>(i)] = o;
        col->addWidget(o);
        o->installEventFilter(this);
        // clicked reports the user's clicks but not setChecked, so load and eventFilter set
        // choice_ themselves.
        connect(o, &QRadioButton::clicked, this, [this, i] { choice_ = static_cast<std::uint8_t>(i); });
    }
    ok_ = new QPushButton("&Ok", this);
    cancel_ = new QPushButton("&Cancel", this);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &frmMenuVert::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        gbDialogOk = false;
        reject();
    });
    installFormBehaviour(this);
}

void frmMenuVert::FillCaptions() {
    int count = 0;
    for (int i = 1; i <= 8; ++i) {
        const std::string& caption = gsMenuVertCaptions[static_cast<std::size_t>(i)];
        if (caption.empty()) continue;
        QRadioButton* o = option(i);
        o->setText(QString::fromStdString(caption));
        // A plain search for the digit: an exclusion of "135" or "1,3,5" hides places 1, 3 and 5.
        // A hidden place still counts as filled.
        const bool hidden = !exclusion_.empty() && exclusion_.find(std::to_string(i)) != std::string::npos;
        o->setVisible(!hidden);
        o->setEnabled(!hidden);
        ++count;
    }
    // The captions are expected without gaps: places after the count are cleared.
    for (int i = count + 1; i <= 8; ++i) {
        option(i)->setText({});
        option(i)->setVisible(false);
        option(i)->setEnabled(false);
    }
    adjustSize();
}

void frmMenuVert::load() {
    FillCaptions();
    float factor = 1.0f;
    if (parentWidget())
        FitForm(this, parentWidget(), true, true, factor);
    else
        ScaleFormToScreen(this, factor);
    choice_ = gnMenuVertChoice;
    setWindowTitle(QString::fromStdString(gsMenuVertTitle));
    // A choice outside 1 to 8, such as the initial 0, preselects nothing.
    if (choice_ >= 1 && choice_ <= 8) option(choice_)->setChecked(true);
    // Cleared before exec, so closing the window without either button also reads as not
    // confirmed.
    gbDialogOk = false;
}

void frmMenuVert::Menu(const std::string& exclusion) {
    exclusion_ = exclusion;
    load();
    exec();
}

void frmMenuVert::cmdOk_Click() {
    gnMenuVertChoice = choice_;
    gbDialogOk = true;
    accept();
}

bool frmMenuVert::eventFilter(QObject* watched, QEvent* event) {
    // Radio buttons have no double-click signal, hence this filter, which picks and confirms in
    // one go.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 1; i <= 8; ++i)
            if (watched == option(i) && option(i)->isEnabled()) {
                choice_ = static_cast<std::uint8_t>(i);
                option(i)->setChecked(true);
                cmdOk_Click();
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kd::ui
