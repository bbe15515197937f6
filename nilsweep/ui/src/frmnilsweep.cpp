#include <nilsweep/frmnilsweep.h>

#include <kd/data/databases.h>

#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace kd::nilsweep::ui {

namespace {

using kd::ui::EntryKind;
using kd::ui::SectionDesc;

// The pass's questions through the program's message boxes.
struct NilsweepBoxes : Dialogue {
    int message(const std::string& text, int style, const std::string& title) override
    {
        return widgets::MsgBox(text, style, title);
    }
};

}  // namespace

const kd::ui::FormDesc& nilsweepDesc()
{
    static const kd::ui::FormDesc d = kd::ui::FormDesc()
        .section("Select An Application Name", 2, SectionDesc::Shape::Box, "FmApp")
        .options({}, {}, "OptApp", {{"4", "Kalvo Dunet", "OptApp_4"}})
        .field({}, "PassWord", "txtPWD").label("Label2")
        .field({}, "Validate Date", "ChkVD", EntryKind::Tick)
        .button("CmdAppOK", "OK")
        .section({}, 1, SectionDesc::Shape::Plain, "FmBanner")
        .note({}, "LblApp")
        .section({}, 3, SectionDesc::Shape::Box, "FmData")
        .field({}, "Source", "txtPath").label("Label1").span(2)
        .button("cmdOpen", "...")
        .note({}, "lblDBname")
        .note({}, "lbldbcomp")
        .note({}, "LblProcPer")
        .note({}, "lbltblName")
        .button("cmdStart", "&Start")
        .holder("FmBars")
        .holder("FmTables");
    return d;
}

frmNilsweep::frmNilsweep(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNilsweep");
    setWindowTitle("Nilsweep (General For All Databases)");
    fields_.build(this, nilsweepDesc());
    fields_.box("FmApp")->setStyleSheet("QGroupBox { font-weight: bold; }");

    auto* pwd = fields_.get<QLineEdit>("txtPWD");
    pwd->setEchoMode(QLineEdit::Password);
    QFont bold = font();
    bold.setBold(true);
    if (QLabel* l = fields_.label("txtPath")) l->setFont(bold);
    QFont per = bold;
    per.setPointSize(12);
    fields_.get<QLabel>("LblProcPer")->setFont(per);
    QFont banner("Comic Sans MS");
    banner.setPointSizeF(9.75);
    banner.setBold(true);
    fields_.get<QLabel>("LblApp")->setFont(banner);

    // Room for a file name and the percentage beside each other.
    fields_.box("FmData")->setMinimumWidth(560);
    QWidget* bars = fields_.holder("FmBars");
    PBarDB = new QProgressBar(bars);
    PBarDB->setObjectName("PBarDB");
    PBarTab = new QProgressBar(bars);
    PBarTab->setObjectName("PBarTab");
    bars->layout()->addWidget(PBarDB);
    bars->layout()->addWidget(PBarTab);
    QWidget* tables = fields_.holder("FmTables");
    List1 = new QListWidget(tables);
    List1->setObjectName("List1");
    tables->layout()->addWidget(List1);

    if (auto* row = findChild<QRadioButton*>("OptApp_4")) {
        connect(row, &QRadioButton::toggled, this, [this](bool on) { if (on) optAppClick(); });
        // With the one product it opens chosen, its password filled.
        row->setChecked(true);
    }
    gsProduct = "KALVO DUNET";
    connect(fields_.get<QPushButton>("CmdAppOK"), &QPushButton::clicked, this, [this] { cmdAppOkClick(); });
    connect(fields_.get<QPushButton>("cmdOpen"), &QPushButton::clicked, this, [this] { cmdOpenClick(); });
    connect(fields_.get<QPushButton>("cmdStart"), &QPushButton::clicked, this, [this] { cmdStartClick(); });
    connect(fields_.get<QLineEdit>("txtPath"), &QLineEdit::editingFinished, this, [this] {
        if (!txtPathValidate()) fields_.get<QLineEdit>("txtPath")->setFocus();
    });
    showChoice();
}

void frmNilsweep::showChoice()
{
    fields_.box("FmApp")->show();
    fields_.get<QLabel>("LblApp")->hide();
    fields_.box("FmData")->hide();
    fields_.holder("FmBars")->hide();
    fields_.holder("FmTables")->hide();
    adjustSize();
}

void frmNilsweep::optAppClick()
{
    fields_.get<QLabel>("LblApp")->setText("Kalvo Dunet");
    gsProduct = "KALVO DUNET";
    fields_.get<QLineEdit>("txtPWD")->setText(QString::fromStdString(data::databasePassword(data::FileKind::Agent)));
}

void frmNilsweep::cmdAppOkClick()
{
    fields_.box("FmApp")->hide();
    fields_.get<QLabel>("LblApp")->show();
    gsProgPath = data::programFolder();
    gsPassword = fields_.get<QLineEdit>("txtPWD")->text().toStdString();
    if (gsProduct == "KALVO DUNET") {
        gsFileFilter = "Kalvo Dunet Files (*.QDW)";
        gsFileExt = ".QDW";
    }
    fields_.box("FmData")->show();
    fields_.holder("FmBars")->show();
    adjustSize();
    cmdOpenClick();
}

void frmNilsweep::cmdOpenClick()
{
    auto* path = fields_.get<QLineEdit>("txtPath");
    const QString data = QDir(QString::fromStdString(gsProgPath)).filePath("Data");
    if (QFileInfo(data).isDir()) {
        gsRunPath = data.toStdString();
        if (widgets::MsgBox("Remove null on Data  '" + gsRunPath + "' ? ", widgets::msgbox::YesNo | widgets::msgbox::Question,
                            "Confirmation") == widgets::msgbox::Yes) {
            path->setText(data);
            return;
        }
    }
    const QString start = QDir(QString::fromStdString(gsProgPath)).filePath(QString::fromStdString("Common" + gsFileExt));
    const QString chosen = kd::ui::pickOpenFile(this, "Open", QString::fromStdString(gsFileFilter), start);
    gsRunPath = chosen.toStdString();
    // The folder of the chosen file is what the pass treats.
    path->setText(chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath());
}

bool frmNilsweep::txtPathValidate()
{
    const std::string typed = fields_.get<QLineEdit>("txtPath")->text().toStdString();
    if (!typed.empty() && !qualifyingFiles(typed, gsFileExt).empty()) {
        gsRunPath = typed;
        return true;
    }
    if (typed.empty() && gsRunPath.empty()) return true;  // Start says what is missing
    widgets::MsgBox("InValid Path.. Doesn't Exist", widgets::msgbox::OKOnly | widgets::msgbox::Critical, "Path Error");
    return false;
}

void frmNilsweep::fillTableList(const std::vector<std::string>& tables)
{
    List1->clear();
    for (const auto& t : tables) List1->addItem(QString::fromStdString(t));
}

void frmNilsweep::cmdStartClick()
{
    if (gsRunPath.empty()) {
        widgets::MsgBox("Select the database Path", widgets::msgbox::OKOnly | widgets::msgbox::Critical, "Nilsweep");
        return;
    }
    fields_.holder("FmTables")->show();
    const std::string u = dao::upper(gsRunPath);
    if (u.size() >= gsFileExt.size() && u.compare(u.size() - gsFileExt.size(), gsFileExt.size(), gsFileExt) == 0)
        gsRunPath = std::filesystem::path(gsRunPath).parent_path().string();

    SweepOptions o;
    o.product = gsProduct;
    o.fileExt = gsFileExt;
    o.validateDate = fields_.get<QCheckBox>("ChkVD")->isChecked();
    SweepView v;
    v.fileStarted = [this](const std::string& file, int k, int count) {
        fields_.get<QLabel>("lblDBname")->setText(QString::fromStdString(file));
        fields_.get<QLabel>("lbldbcomp")->setText(QString("( %1/%2 )").arg(k).arg(count));
        fields_.get<QLineEdit>("txtPath")->setText(QString::fromStdString(gsRunPath));
        PBarDB->setRange(0, count * 100);
        repaint();
    };
    v.tablesListed = [this](const std::vector<std::string>& t) {
        fillTableList(t);
        PBarTab->setRange(0, std::max<int>(1, static_cast<int>(t.size()) - 1));
    };
    v.tableStarted = [this](const std::string& t) {
        fields_.get<QLabel>("lbltblName")->setText(QString::fromStdString(t));
        fields_.get<QLabel>("lbltblName")->repaint();
    };
    v.progressed = [this](double fileBar, int i, int, const std::string& percent) {
        PBarTab->setValue(i);
        PBarDB->setValue(static_cast<int>(std::lround(fileBar * 100)));
        fields_.get<QLabel>("LblProcPer")->setText(QString::fromStdString(percent));
        if (i < List1->count()) List1->setCurrentRow(i);
        repaint();
    };
    v.finishing = [this] { fields_.get<QLabel>("lbldbcomp")->clear(); };
    NilsweepBoxes boxes;
    lastRun_ = processFolder(gsRunPath, o, boxes, v);
    showChoice();
}

}  // namespace kd::nilsweep::ui
