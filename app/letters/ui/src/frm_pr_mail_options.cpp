/*
 * Runs the label printing options dialog and the lookup of the settings file behind it. The
 * database that holds the paper list is opened first, then the saved figures go into the text
 * boxes, and from there DrawLabels reads them back through layout() to place the label frames and
 * judge the fit. The text boxes are the working state: no separate copy of the layout is kept.
 * loaded_ holds back drawing and messages until the first fill is over. On Ok the label report is
 * written first, then the settings file, and last the opener is told.
 */
#include <letters/frm_pr_mail_options.h>

#include <kd/data/current_agency.h>
#include <kd/data/paths.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/libmisc.h>
#include <ui/rptparams.h>
#include <widgets/focus.h>
#include <widgets/messages.h>

#include <dao/text.h>
#include <quillon/rpt_ini_forms.h>
#include <quillon/device.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paper.h>

#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kd::letters {

// The placement is asked for in portrait, whatever the paper. cmdSave hands the result to
// writeLabelReport together with the paper code.
LabelPlacement labelSheetPlacement(std::int32_t paperCode)
{
    const quillon::RptSheetPlacement p = quillon::rptSheetPlacement(paperCode, quillon::orientation::Portrait);
    return {p.left, p.top, p.fit};
}

namespace {

constexpr const char* kMoTitle = "KALVO DUNET";
constexpr const char* kMoSection = "FRMPRMAILOPTIONS";
// The preview is drawn full size: 1440 twips an inch at 96 pixels an inch.
constexpr double kMoTwipsPerPixel = 15.0;

// Rounds to the nearest pixel, so 1440 twips give 96 pixels and 72 twips, which are 4.8 pixels,
// give 5.
int moPixels(double twips) { return static_cast<int>(std::lround(twips / kMoTwipsPerPixel)); }

// A length as typed, in hundredths of an inch; 0 for what is no number.
std::int32_t moHundredths(const QString& text)
{
    // Text such as "inf" or "nan" can parse as a number, hence the finite test before the range
    // test. The limit of 1000 inches keeps the product at 100000 or less, well inside 32 bits.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1000) return 0;
    // Rounds halves away from zero: "2.625" becomes 262.5 and then 263. A typed zero and
    // unreadable text both end as 0, and checkLength and LoadSettings build on that.
    return static_cast<std::int32_t>(std::lround(v * 100));
}

// The way back from moHundredths with two decimals, so 263 shows as "2.63" and reading it again
// gives the same 263.
QString moInches(std::int32_t hundredths) { return QString::number(hundredths / 100.0, 'f', 2); }

// An inch ruler along the sheet: a mark every twentieth of an inch, longer
// every tenth, the inch numbered.
class MoRuler final : public QWidget {
public:
    MoRuler(bool horizontal, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {}
    void setLengthTwips(double twips)
    {
        // The ruler takes the sheet's full length as its own fixed size and is scrolled by moving
        // it. Its thickness of 24 pixels matches the holders made in buildPreview.
        length_ = twips;
        if (horizontal_)
            setFixedSize(moPixels(twips), 24);
        else
            setFixedSize(24, moPixels(twips));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        const int depth = horizontal_ ? height() : width();
        // One step is 72 twips, a twentieth of an inch, so a length of 12240 twips gets 170 marks.
        for (int i = 1; i * 72.0 <= length_; ++i) {
            // Each position is worked out from the start of the ruler, so rounding does not add
            // up: mark 20 falls at 96 pixels, where twenty steps of 5 would reach 100.
            const int at = moPixels(i * 72.0);
            const bool inch = i % 20 == 0;
            // With a depth of 24, odd marks start at 18 and even ones at 12, and both run to the
            // edge beside the sheet. An inch mark is as long as the other even marks and differs
            // by its red colour and its number.
            const int from = (i % 2 != 0) ? depth * 3 / 4 : depth / 2;
            p.setPen(inch ? Qt::red : (i % 2 != 0 ? (horizontal_ ? palette().windowText().color() : QColor(Qt::red))
                                                  : QColor(Qt::blue)));
            if (horizontal_)
                p.drawLine(at, from, at, depth);
            else
                p.drawLine(from, at, depth, at);
            if (inch) {
                // Twenty marks make an inch, so mark 40 is numbered 2. The number starts 5 pixels
                // before its mark and stays in the outer half of the ruler, which the marks leave
                // free.
                const QString n = QString::number(i / 20);
                if (horizontal_)
                    p.drawText(at - moPixels(72), 0, 20, depth / 2, Qt::AlignLeft | Qt::AlignTop, n);
                else
                    p.drawText(0, at - moPixels(72), depth / 2, 14, Qt::AlignLeft | Qt::AlignTop, n);
            }
        }
    }

private:
    bool horizontal_;
    double length_ = 0;
};

QLineEdit* moLength(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Negative figures pass the validator and are turned down later by checkLength, which knows
    // whether the field is a margin. The bounds stay below the 1000 inches that moHundredths
    // accepts.
    auto* v = new QDoubleValidator(-999.99, 999.99, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    e->setText("0.00");
    return e;
}

}  // namespace

std::string labelOptionsFile(bool forSaving)
{
    // A file of the caller's (tests), or no data folder yet: the report forms' file.
    if (ui::rptParamHooks().optionsFile || gsDataFolder.empty()) return ui::reportOptionsFile();
    // Builds the path from the data folder and the plain agency number, with no padding. Comparing
    // it with the report forms' file below shows whether the two names differ at all.
    quillon::clsRptINI own;
    own.SetReportFilePath(gsDataFolder, "KalvoDunet", std::to_string(gnDataAgntSno));
    const std::string padded = ui::reportOptionsFile();
    // A save goes to the agency's own file and never to the padded one. Once that file exists,
    // reading finds it first and the padded file is no longer consulted.
    if (forSaving || own.FilePath() == padded) return own.FilePath();
    // Settings saved under the padded number before stay readable until the next save.
    if (!QFileInfo::exists(QString::fromStdString(own.FilePath())) &&
        QFileInfo::exists(QString::fromStdString(padded)))
        return padded;
    return own.FilePath();
}

quillon::clsRptINI labelOptionsIni(bool forSaving)
{
    // The section name is set here so that reading and saving meet in the same section.
    // SaveSettings passes true and LoadSettings takes the default, so the two may work on
    // different files until the first save.
    quillon::clsRptINI ini;
    ini.SetFilePath(labelOptionsFile(forSaving));
    ini.SetReportName(kMoSection);
    return ini;
}

std::int16_t savedLabelAcross()
{
    const std::string v = dao::trim(labelOptionsIni().GetValue("LabelAcross"));
    // At most four characters are converted, which keeps the number within 9999 and so within 16
    // bits. Empty, longer or non-numeric text counts as 0, and whatever is below 1 becomes 1: "3"
    // gives 3, "-2" gives 1.
    const int n = v.empty() || v.size() > 4 ? 0 : std::atoi(v.c_str());
    return static_cast<std::int16_t>(n < 1 ? 1 : n);
}

void openLabelOptions(QWidget* parent, LabelSettingsOpener& opener)
{
    // The dialog lives on the stack, and LabelSettings returns only when the modal run is over.
    // The opener therefore has to outlive just this call.
    frmPrMailOptions dialog(parent);
    dialog.LabelSettings(opener, {});
}

void openLabelOptionsAlone()
{
    // A throwaway opener takes the result, as no form is waiting for it. The saved report and
    // settings file are the lasting effect.
    LabelSettingsOpener nobody;
    openLabelOptions(shell::mainWindowWidget(), nobody);
}

frmPrMailOptions::frmPrMailOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrMailOptions");
    setWindowTitle("Label Printing :: Options");
    setModal(true);
    ui::installFormBehaviour(this, [this] { cmdSave(); });
    // The widgets have to exist before InitForm fills them, so this order is fixed.
    build();
    InitForm();
}

frmPrMailOptions::~frmPrMailOptions()
{
    // The handle is empty when InitForm could not open the report file, hence the test.
    if (rptDb_) rptDb_.close();
}

void frmPrMailOptions::build()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // Makes one captioned box with two length fields. The field pointers come in by reference, so
    // the call sets the form's own members, which the event filter and layout() use later.
    auto fieldsBox = [&](const char* caption, const char* c1, QLineEdit*& e1, const char* n1, const char* c2,
                         QLineEdit*& e2, const char* n2) {
        auto* box = new QGroupBox(caption, this);
        auto* g = new QGridLayout(box);
        e1 = moLength(n1, box);
        e2 = moLength(n2, box);
        g->addWidget(new QLabel(c1, box), 0, 0);
        g->addWidget(e1, 0, 1);
        g->addWidget(new QLabel(c2, box), 1, 0);
        g->addWidget(e2, 1, 1);
        left->addWidget(box);
    };
    fieldsBox("[ Label Properties ]", "Label width:", txtLabelWidth, "txtLabelWidth", "Label height:", txtLabelHeight,
              "txtLabelHeight");
    fieldsBox("[ Pitch Settings ]", "Horizontal pitch:", txtHPitch, "txtHPitch", "Vertical pitch:", txtVPitch,
              "txtVPitch");
    fieldsBox("[ Margins ]", "Top margin:", txtTopMargin, "txtTopMargin", "Side margin:", txtSideMargin,
              "txtSideMargin");

    left->addWidget(buildResults());

    auto* paperBox = new QGroupBox("[ Select Paper Type ]", this);
    auto* pl = new QVBoxLayout(paperBox);
    cmbPageSize = new QComboBox(paperBox);
    cmbPageSize->setObjectName("cmbPageSize");
    pl->addWidget(cmbPageSize);
    left->addWidget(paperBox);

    auto* buttons = new QHBoxLayout;
    auto* cmdSaveButton = new QPushButton("Ok", this);
    cmdSaveButton->setObjectName("cmdSave");
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdSaveButton);
    buttons->addWidget(cmdCancel);
    left->addLayout(buttons);
    left->addStretch();

    top->addWidget(buildPreview(), 1);

    // The rulers move against the scroll bars: scrolling right by 40 puts the top ruler at -40,
    // which keeps its marks over the same points of the sheet.
    connect(picMainContain->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { picTop->move(-v, 0); });
    connect(picMainContain->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { picSide->move(0, -v); });
    // Filling the list and loading the settings block this signal, so the preview is not set up
    // halfway through InitForm, which does it once at its end.
    connect(cmbPageSize, &QComboBox::currentIndexChanged, this, [this](int) { SetupPreview(); });
    connect(sldLabelAcross, &QSlider::valueChanged, this, [this](int v) {
        // Moves before the form is loaded must not overwrite the text box. Afterwards the slider
        // writes its number there and checkAcross takes it on to the preview.
        if (!loaded_) return;
        txtLabelAcross->setText(QString::number(v));
        checkAcross();
    });
    connect(cmdSaveButton, &QPushButton::clicked, this, [this] { cmdSave(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // These seven fields are checked when the user leaves them, in eventFilter, and not at each
    // keystroke.
    for (QLineEdit* e : {txtLabelWidth, txtLabelHeight, txtHPitch, txtVPitch, txtTopMargin, txtSideMargin,
                         txtLabelAcross})
        e->installEventFilter(this);
}

// How many labels go across, and what is wrong with the figures.
QGroupBox* frmPrMailOptions::buildResults()
{
    auto* results = new QGroupBox("[ Results ]", this);
    auto* rg = new QGridLayout(results);
    txtLabelAcross = new QLineEdit(results);
    txtLabelAcross->setObjectName("txtLabelAcross");
    // Lets through nothing or up to two digits, so 0 and 99 can be typed. checkAcross brings such
    // numbers into range.
    txtLabelAcross->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), txtLabelAcross));
    sldLabelAcross = new QSlider(Qt::Horizontal, results);
    sldLabelAcross->setObjectName("sldLabelAcross");
    // Setting the range lifts the slider from 0 to 1 here, before its signal is connected in
    // build().
    sldLabelAcross->setRange(1, kMaxLabelsAcross);
    lblError = new QLabel(results);
    lblError->setObjectName("lblError");
    lblLabelCount = new QLabel(results);
    lblLabelCount->setObjectName("lblLabelCount");
    rg->addWidget(new QLabel("Across Label:", results), 0, 0);
    rg->addWidget(txtLabelAcross, 0, 1);
    rg->addWidget(sldLabelAcross, 1, 0, 1, 2);
    rg->addWidget(lblError, 2, 0, 1, 2);
    rg->addWidget(lblLabelCount, 3, 0, 1, 2);
    return results;
}

// The sheet with its labels, between rulers that follow its scrolling.
QGroupBox* frmPrMailOptions::buildPreview()
{
    auto* preview = new QGroupBox("[ Preview ]", this);
    auto* pg = new QGridLayout(preview);
    pg->setSpacing(0);
    // The rulers sit in frames of their own and move with the sheet.
    auto* topHolder = new QWidget(preview);
    topHolder->setFixedHeight(24);
    // The ruler is a child of its holder but in no layout, so a position set by move() stays. The
    // holder cuts off whatever part of the ruler slides out of it.
    picTop = new MoRuler(true, topHolder);
    picTop->setObjectName("picTop");
    auto* sideHolder = new QWidget(preview);
    sideHolder->setFixedWidth(24);
    picSide = new MoRuler(false, sideHolder);
    picSide->setObjectName("picSide");
    picMainContain = new QScrollArea(preview);
    picMainContain->setObjectName("picMainContain");
    // Created without a parent because the scroll area takes ownership in setWidget. Its size
    // comes later, from SetupPreview.
    picMain = new QWidget;
    picMain->setObjectName("picMain");
    // Without this the white window colour of the palette would not be painted.
    picMain->setAutoFillBackground(true);
    QPalette sheet = picMain->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    picMain->setPalette(sheet);
    picMainContain->setWidget(picMain);
    picMainContain->horizontalScrollBar()->setObjectName("hsbBottom");
    picMainContain->verticalScrollBar()->setObjectName("vsbSide");
    // All the frames a row can need are made once and kept hidden, and DrawLabels shows as many as
    // the layout asks for. Label 1 sits at index 0 of picLabel.
    for (int i = 1; i <= kMaxLabelsAcross; ++i) {
        auto* box = new QFrame(picMain);
        box->setObjectName(QString("picLabel%1").arg(i));
        box->setFrameShape(QFrame::Box);
        box->hide();
        picLabel.push_back(box);
    }
    pg->addWidget(topHolder, 0, 1);
    pg->addWidget(sideHolder, 1, 0);
    pg->addWidget(picMainContain, 1, 1);
    preview->setMinimumSize(520, 460);
    return preview;
}

bool frmPrMailOptions::eventFilter(QObject* watched, QEvent* event)
{
    // A message over the form (the check of the box left before) is no leaving.
    if (widgets::leftByUser(event)) {
        // The checks only accompany the event, which goes on to QDialog in every case. The flag
        // tells checkLength whether 0 is allowed: margins may be 0, sizes and pitches may not.
        if (watched == txtLabelAcross)
            checkAcross();
        else if (watched == txtTopMargin || watched == txtSideMargin)
            checkLength(static_cast<QLineEdit*>(watched), true);
        else if (watched == txtLabelWidth || watched == txtLabelHeight || watched == txtHPitch ||
                 watched == txtVPitch)
            checkLength(static_cast<QLineEdit*>(watched), false);
    }
    return QDialog::eventFilter(watched, event);
}


void frmPrMailOptions::InitForm()
{
    // A report file that cannot be opened does not stop the dialog: the figures are still shown,
    // without a paper.
    try {
        dao::OpenOptions o;
        o.password = quillon::clsRptMain::ReportDbPassword();
        rptDb_ = quillon::clsRptMain::Workspace().openDatabase(gsReportFile, o);
        FillPaperSizes();
    } catch (const dao::Error& e) {
        // The handle is emptied because cmdSave tests it before writing. If the failure came while
        // papers were being read, the list on screen is still empty, so currentPaper returns null
        // even if some entries were collected.
        if (rptDb_) rptDb_.close();
        rptDb_ = {};
        widgets::MsgBox(std::string("The report file could not be opened.\n") + e.what(),
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMoTitle);
    }
    // Comes after the paper list is filled, since a combo box can only select an entry it already
    // holds.
    LoadSettings();
    // Set before the slider is moved, so that the slider's handler runs. A saved number above the
    // maximum is clamped here, and the handler writes the clamped number back into the text box.
    loaded_ = true;
    const int across = txtLabelAcross->text().toInt();
    sldLabelAcross->setValue(std::clamp(across, 1, kMaxLabelsAcross));
    SetupPreview();
}

void frmPrMailOptions::FillPaperSizes()
{
    papers_.clear();
    cmbPageSize->clear();
    // The order by name fixes the position of each paper, and that position is what SaveSettings
    // stores.
    dao::Recordset r = rptDb_.openRecordset(
        "SELECT PaperSize_Code, PaperSize_Name, Paper_ScaleHeight, Paper_ScaleWidth, Paper_Height, Paper_Width "
        "FROM PaperSizes ORDER BY PaperSize_Name",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !r.eof(); r.moveNext()) {
        Paper p;
        p.code = static_cast<std::int32_t>(r.field(0).value().toLong());
        p.name = r.field(1).value().isNull() ? std::string() : r.field(1).value().toString();
        // The two scale sizes feed the rulers, the fit test and the label count, while the plain
        // height and width give the size of the drawn sheet. They are all treated as twips.
        p.scaleHeight = r.field(2).value().toDouble();
        p.scaleWidth = r.field(3).value().toDouble();
        p.height = r.field(4).value().toDouble();
        p.width = r.field(5).value().toDouble();
        papers_.push_back(p);
    }
    r.close();
    const QSignalBlocker quiet(cmbPageSize);
    // Entries go in the same order as papers_, because currentPaper uses the list position as an
    // index into it. Sorting or filtering one alone would pair names with the wrong sizes.
    for (const Paper& p : papers_) cmbPageSize->addItem(QString::fromStdString(p.name), p.code);
    if (!papers_.empty()) cmbPageSize->setCurrentIndex(0);
}

void frmPrMailOptions::LoadSettings()
{
    quillon::clsRptINI ini = labelOptionsIni();
    {
        // Restoring a paper must not start SetupPreview while the fields are still being filled.
        const QSignalBlocker quiet(cmbPageSize);
        quillon::rptGetOptions(ini, this, false);
    }
    const std::pair<QLineEdit*, const char*> keys[] = {
        {txtLabelHeight, "LabelHeight"}, {txtLabelWidth, "LabelWidth"},      {txtLabelAcross, "LabelAcross"},
        {txtHPitch, "LabelHPitch"},      {txtVPitch, "LabelVPitch"},         {txtTopMargin, "LabelMarginTop"},
        {txtSideMargin, "LabelMarginSide"}};
    for (const auto& [field, key] : keys) field->setText(QString::fromStdString(ini.GetValue(key)));
    // A length saved as 0 (or not at all) comes back as its default.
    const LabelLayout d;
    const std::pair<QLineEdit*, std::int32_t> defaults[] = {
        {txtLabelHeight, d.height}, {txtLabelWidth, d.width},         {txtHPitch, d.hPitch},
        {txtVPitch, d.vPitch},      {txtTopMargin, d.topMargin},     {txtSideMargin, d.sideMargin}};
    for (const auto& [field, value] : defaults) {
        // Going through hundredths also tidies the text: "2.625" comes back as "2.63". Text that
        // is no number reads as 0 and so takes the default as well.
        const std::int32_t v = moHundredths(field->text());
        field->setText(moInches(v == 0 ? value : v));
    }
    if (txtLabelAcross->text().trimmed().isEmpty()) txtLabelAcross->setText("1");
}

void frmPrMailOptions::SaveSettings()
{
    // Asks for the file to save in, which may differ from the one the settings were read from. The
    // keys below must stay the same as those in LoadSettings.
    quillon::clsRptINI ini = labelOptionsIni(true);
    quillon::rptSaveOptions(ini, this, false);
    ini.PutValue("LabelHeight", txtLabelHeight->text().toStdString());
    ini.PutValue("LabelWidth", txtLabelWidth->text().toStdString());
    ini.PutValue("LabelAcross", txtLabelAcross->text().toStdString());
    ini.PutValue("LabelHPitch", txtHPitch->text().toStdString());
    ini.PutValue("LabelVPitch", txtVPitch->text().toStdString());
    ini.PutValue("LabelMarginTop", txtTopMargin->text().toStdString());
    ini.PutValue("LabelMarginSide", txtSideMargin->text().toStdString());
    // Stores the position in the list and not the paper code, so the third paper by name is saved
    // as 2.
    ini.PutValue("PaperSize", std::to_string(cmbPageSize->currentIndex()));
}

const frmPrMailOptions::Paper* frmPrMailOptions::currentPaper() const
{
    // The index is -1 when the list is empty, and the result is then null. The pointer goes into
    // papers_ and holds only until FillPaperSizes rebuilds it.
    const int i = cmbPageSize->currentIndex();
    return i >= 0 && i < static_cast<int>(papers_.size()) ? &papers_[static_cast<std::size_t>(i)] : nullptr;
}

void frmPrMailOptions::SetupPreview()
{
    const Paper* p = currentPaper();
    if (!p) {
        // Without a paper there is nothing to size, but the labels are still drawn so that the
        // error and count texts are brought up to date.
        DrawLabels();
        return;
    }
    // buildPreview makes both rulers as MoRuler, which the cast relies on. They cover the scale
    // size, while the sheet below takes the full paper size.
    static_cast<MoRuler*>(picTop)->setLengthTwips(p->scaleWidth);
    static_cast<MoRuler*>(picSide)->setLengthTwips(p->scaleHeight);
    picMain->setFixedSize(moPixels(p->width), moPixels(p->height));
    // Going back to the corner also moves the rulers to 0, through the handlers connected in
    // build().
    picMainContain->horizontalScrollBar()->setValue(0);
    picMainContain->verticalScrollBar()->setValue(0);
    DrawLabels();
}

void frmPrMailOptions::DrawLabels()
{
    if (!loaded_) return;
    const LabelLayout l = layout();
    for (int i = 1; i <= kMaxLabelsAcross; ++i) {
        QWidget* box = picLabel[static_cast<std::size_t>(i - 1)];
        if (i > l.across) {
            box->hide();
            continue;
        }
        // The first label starts at the side margin and each further one a horizontal pitch later:
        // with a margin of 0.25 and a pitch of 2.75 inches the third starts at 5.75. Only the top
        // row is drawn. A width or height of 0 still gets one pixel.
        box->setGeometry(moPixels(labelTwips(l.sideMargin) + (i - 1) * labelTwips(l.hPitch)),
                         moPixels(labelTwips(l.topMargin)), std::max(1, moPixels(labelTwips(l.width))),
                         std::max(1, moPixels(labelTwips(l.height))));
        box->show();
    }
    const Paper* p = currentPaper();
    // No paper counts as too wide. The flag is kept for cmdSave, which redraws first and then
    // refuses to save while it is set.
    sizeExceeded_ = p ? labelRowExceeds(l, p->scaleWidth) : true;
    lblError->setText(sizeExceeded_ ? "Error: Size Exceeds" : "No Error");
    lblLabelCount->setText(
        QString(" Total Labels On Page: %1 ").arg(p ? labelsOnPage(l, p->scaleHeight) : 0));
}

void frmPrMailOptions::checkLength(QLineEdit* field, bool margin)
{
    const std::int32_t v = moHundredths(field->text());
    // Unreadable text arrives here as 0, so a margin box quietly becomes "0.00" while a size or
    // pitch box gets the message. "-1.5" is refused in both.
    if (margin ? v >= 0 : v > 0) {
        field->setText(moInches(v));
        DrawLabels();
        return;
    }
    if (!loaded_) return;
    widgets::MsgBox("Invalid Value", widgets::msgbox::OKOnly, kMoTitle);
    // The refused figure is replaced by 0.00 for a margin and by 1.00 inch for a size or pitch.
    field->setText(moInches(margin ? 0 : 100));
}

void frmPrMailOptions::checkAcross()
{
    int n = txtLabelAcross->text().toInt();
    // An empty box or a 0 becomes 1 without a message; only a number above the maximum is
    // reported.
    if (n < 1) n = 1;
    if (n > kMaxLabelsAcross) {
        if (loaded_) widgets::MsgBox("Labels Across must be from 1 to 10", widgets::msgbox::OKOnly, kMoTitle);
        n = kMaxLabelsAcross;
    }
    txtLabelAcross->setText(QString::number(n));
    {
        // The slider follows the text box here. With its signal let through, its handler would
        // write the box and call this method again.
        const QSignalBlocker quiet(sldLabelAcross);
        sldLabelAcross->setValue(n);
    }
    DrawLabels();
}

LabelLayout frmPrMailOptions::layout() const
{
    // Reads the boxes afresh at every call and checks nothing. An empty count gives 0 labels
    // across, and labelLayoutError is left to judge the figures.
    LabelLayout l;
    l.width = moHundredths(txtLabelWidth->text());
    l.height = moHundredths(txtLabelHeight->text());
    l.hPitch = moHundredths(txtHPitch->text());
    l.vPitch = moHundredths(txtVPitch->text());
    l.topMargin = moHundredths(txtTopMargin->text());
    l.sideMargin = moHundredths(txtSideMargin->text());
    l.across = txtLabelAcross->text().trimmed().isEmpty() ? 0 : txtLabelAcross->text().toInt();
    return l;
}

std::int32_t frmPrMailOptions::paperCode() const
{
    const Paper* p = currentPaper();
    // 0 stands for no paper. cmdSave has made sure of a paper before it uses the code.
    return p ? p->code : 0;
}

std::string frmPrMailOptions::fitText() const { return lblError->text().toStdString(); }
std::string frmPrMailOptions::countText() const { return lblLabelCount->text().toStdString(); }

bool frmPrMailOptions::ValidateAll()
{
    // An empty text means the figures are in order; otherwise the text itself is shown as the
    // message.
    const std::string error = labelLayoutError(layout());
    if (error.empty()) return true;
    widgets::MsgBox(error, widgets::msgbox::OKOnly, kMoTitle);
    return false;
}

bool frmPrMailOptions::cmdSave()
{
    // Each refusal returns false and leaves the dialog open with the figures as typed.
    if (!ValidateAll()) return false;
    if (!currentPaper()) {
        widgets::MsgBox("The report file lists no paper: the label layout cannot be saved.",
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMoTitle);
        return false;
    }
    // What was typed last counts even when its field was not left.
    DrawLabels();
    if (sizeExceeded_) {
        widgets::MsgBox("Total Label Width Exceeds The Paper Width",
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMoTitle);
        return false;
    }
    if (!rptDb_) {
        widgets::MsgBox("The report file is not open: the label layout cannot be saved.",
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMoTitle);
        return false;
    }
    try {
        // Written before the settings file, so that a failed write returns with the saved settings
        // unchanged.
        writeLabelReport(rptDb_, layout(), paperCode(), labelSheetPlacement(paperCode()));
    } catch (const dao::Error& e) {
        widgets::MsgBox(std::string("The label layout could not be saved; it is as it was.\n") + e.what(),
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMoTitle);
        return false;
    }
    SaveSettings();
    // An opener is known only while LabelSettings is running. It learns of the change after both
    // writes are done, so a cancelled or refused save leaves its flag alone.
    if (opener_) {
        opener_->bLabelSettingsChanged = true;
        opener_->nLabelAcross = static_cast<std::int16_t>(layout().across);
    }
    accept();
    return true;
}

void frmPrMailOptions::LabelSettings(LabelSettingsOpener& iofrmLabel, const std::string&)
{
    // Held only for the modal run and cleared afterwards, since the form does not own the opener
    // and must not reach it later.
    opener_ = &iofrmLabel;
    masters::runModal(this);
    opener_ = nullptr;
}

}  // namespace kd::letters
