// A small window for trying Ostavik by hand: back a data folder up into the
// day's set file or onto a removable volume (a folder playing drive A), and
// restore a set into another folder.
//
//   kd_backup_host [DATA_FOLDER]

#include <ostavik/boxes.h>
#include <ostavik/qbackup.h>
#include <ostavik/qrestore.h>

#include <widgets/messages.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace kd::backup;

// The host's side of a restore: Common.QDW is the company list; every
// company or one, nothing kept.
class HostServices : public clsIQBakServ {
public:
    // The restore reads this through bAllCompany() and the company code through nCompCode();
    // restore() fills both from the window before it starts a run.
    bool all = true;
    std::int16_t code = 1;
    std::string dataPath;
    void setDataPath(const std::string& folder) override { dataPath = folder; }
    std::int16_t nCompCode() override { return code; }
    bool bAllCompany() override { return all; }
    std::string sNewCompFileName() override { return "Common.QDW"; }
    void KillNewCompFile() override {}
    bool NewCompAcpt() override { return true; }
    bool RestoreCompFile(std::vector<std::int16_t>&) override { return true; }
};

// The company code a file's name carries (AGENT01.QDW: 1); 0 for the common files.
int codeOf(const std::string& name)
{
    // Digits are gathered from the whole stem and the last two make the code: Report2024.QDW gives
    // 24 and A1B2.QDW gives 12. A stem with fewer than two digits gives 0, so a lone digit is not
    // taken for a company, and std::stoi is given two digits, which cannot overflow.
    std::string digits;
    for (char c : fs::path(name).stem().string())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.size() >= 2 ? std::stoi(digits.substr(digits.size() - 2)) : 0;
}

// A button press builds a new clsQBackup or clsQRestore from the fields, runs it to its end inside
// the click handler and shows its events in the log. Nothing of one run is kept in the window for
// the next but the fields and the log.
class HostWindow : public QWidget {
public:
    explicit HostWindow(const QString& dataFolder)
    {
        setWindowTitle("Ostavik - backup and restore");
        // Widgets and layouts put under this layout become children of the window, which deletes
        // them; the raw pointers kept as members own nothing.
        auto* top = new QVBoxLayout(this);

        auto* setBox = new QGroupBox("Backup set");
        auto* setForm = new QFormLayout(setBox);
        setName_ = new QLineEdit("VELTRA");
        password_ = new QLineEdit("kalvo");
        password_->setEchoMode(QLineEdit::Password);
        volume_ = new QLineEdit(QDir::temp().filePath("ostavik-drive-a"));
        setForm->addRow("Set name", setName_);
        setForm->addRow("Password", password_);
        setForm->addRow("Drive A: is the folder", volume_);
        top->addWidget(setBox);

        auto* backupBox = new QGroupBox("Back up");
        auto* backupForm = new QFormLayout(backupBox);
        data_ = new QLineEdit(dataFolder);
        target_ = new QLineEdit(QDir::temp().filePath("ostavik-sets"));
        compress_ = new QCheckBox("Compress");
        compress_->setChecked(true);
        verify_ = new QCheckBox("Verify each volume");
        toVolume_ = new QCheckBox("Onto removable volumes in drive A: (else the day's set file in the folder)");
        auto* backupButton = new QPushButton("Back up");
        backupForm->addRow("Data folder", data_);
        backupForm->addRow("Set file folder", target_);
        backupForm->addRow(compress_);
        backupForm->addRow(verify_);
        backupForm->addRow(toVolume_);
        backupForm->addRow(backupButton);
        top->addWidget(backupBox);

        auto* restoreBox = new QGroupBox("Restore");
        auto* restoreForm = new QFormLayout(restoreBox);
        source_ = new QLineEdit;
        source_->setPlaceholderText("empty: from the volumes in drive A:");
        into_ = new QLineEdit(QDir::temp().filePath("ostavik-restored"));
        allCompanies_ = new QCheckBox("Every company");
        allCompanies_->setChecked(true);
        company_ = new QSpinBox;
        // Two digits are what an INI entry carries as its company code, so the range stops at 99;
        // 0 is the code codeOf() gives the common files.
        company_->setRange(0, 99);
        company_->setValue(1);
        auto* restoreButton = new QPushButton("Restore");
        restoreForm->addRow("Set file", source_);
        restoreForm->addRow("Restore into", into_);
        restoreForm->addRow(allCompanies_);
        restoreForm->addRow("Company", company_);
        restoreForm->addRow(restoreButton);
        top->addWidget(restoreBox);

        log_ = new QListWidget;
        top->addWidget(log_, 1);

        connect(backupButton, &QPushButton::clicked, this, [this] { backUp(); });
        connect(restoreButton, &QPushButton::clicked, this, [this] { restore(); });
    }

private:
    // Spaces around a path or set name are dropped here. The password is read without this method,
    // since a space may be part of it.
    std::string text(QLineEdit* e) const { return e->text().trimmed().toStdString(); }
    void say(const std::string& line) { log_->addItem(QString::fromStdString(line)); log_->scrollToBottom(); }

    // The INI file a backup reads: every data file of the folder, by its company.
    std::string writeIni()
    {
        // The name is fixed, so a new backup overwrites the list of the one before.
        const fs::path ini = fs::temp_directory_path() / "ostavik-host.ini";
        std::ofstream out(ini);
        out << "[Files]\n";
        int n = 0;
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code passed, a missing or unreadable data folder gives an empty loop
        // instead of an exception. The INI file then has its section line and no entries.
        for (const auto& e : fs::directory_iterator(text(data_), ec))
            if (e.is_regular_file() && e.path().extension() != ".lck") names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to give the same set order on
        // each run. If both names are Common.QDW the first test is false and the plain comparison
        // keeps the ordering strict, as std::sort requires.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            // The company list first: the restore takes it from the front of the set.
            if ((a == "Common.QDW") != (b == "Common.QDW")) return a == "Common.QDW";
            return a < b;
        });
        for (const auto& name : names) {
            char code[8];
            // The code is written with a leading zero: AGENT01.QDW gives "01" and Common.QDW gives
            // "00". The remainder keeps it to two digits, well inside the buffer.
            std::snprintf(code, sizeof code, "%02d", codeOf(name) % 100);
            // Keys count up from File1 without a gap, because a backup stops reading the list at
            // the first empty key. AGENT01.QDW in second place becomes "File2=01 " and its full
            // path.
            out << "File" << ++n << "=" << code << " " << (fs::path(text(data_)) / name).string() << "\n";
        }
        // The stream is closed as the function returns, so the list is complete on disk before
        // ZuvBackup() reads it.
        return ini.string();
    }

    void useVolume()
    {
        // The folder has to exist before it can play the drive. Both runs name drive "A", so this
        // mapping must be made before either starts.
        fs::create_directories(text(volume_));
        setDriveFolder("A", text(volume_));
    }

    void backUp()
    {
        useVolume();
        clsQBackup b;
        b.sIniFile = writeIni();
        b.sTargetDrive = "A";
        b.sBackupSetName = text(setName_);
        b.bCompress = compress_->isChecked();
        b.bVerify = verify_->isChecked();
        // An empty target path is what sends the backup to the volumes in drive A:. An empty
        // folder field therefore does the same as the checked box.
        b.sTargetPath = toVolume_->isChecked() ? std::string() : text(target_);
        if (!b.sTargetPath.empty()) fs::create_directories(b.sTargetPath);
        b.setPassword(password_->text().toStdString());
        // The handler writes to the log through this window, which outlives the run since b is
        // local to this method.
        b.filesBackedUp = [this](int n, const std::string& name) { say("Backed up " + std::to_string(n) + ": " + name); };
        try {
            b.ZuvBackup();
            // A run that was declined or given up returns normally with bStatus false; the
            // exceptions caught below are a separate way to fail.
            say(b.bStatus ? "Backup complete." : "Backup not complete.");
        } catch (const std::exception& e) {
            say(std::string("Backup failed: ") + e.what());
        }
    }

    void restore()
    {
        useVolume();
        // Declared before r, so it is still alive when r, which holds a plain pointer to it, is
        // destroyed.
        HostServices host;
        host.all = allCompanies_->isChecked();
        host.code = static_cast<std::int16_t>(company_->value());
        clsQRestore r;
        r.sSourceDrive = "A";
        r.sBackupSetName = text(setName_);
        // Left empty, the set is read from the volumes in drive A: instead of from a file.
        r.sSourcePath = text(source_);
        r.sTargetPath = text(into_);
        r.setPassword(password_->text().toStdString());
        r.oIQBakServ = &host;
        r.FilesNo = [this](int n) { say("The set holds " + std::to_string(n) + " files."); };
        r.FilesRead = [this](int n, const std::string& name) { say("Restored " + std::to_string(n) + ": " + name); };
        bool failed = false;
        // Errors reported here do not throw, so QRestore() can return normally after one. The flag
        // keeps "Restore complete." from being logged in that case.
        r.DataError = [&](const std::string& m) {
            failed = true;
            say(m);
        };
        try {
            r.QRestore();
            if (!failed) say("Restore complete.");
        } catch (const std::exception& e) {
            say(std::string("Restore failed: ") + e.what());
        }
    }

    QLineEdit *setName_, *password_, *volume_, *data_, *target_, *source_, *into_;
    QCheckBox *compress_, *verify_, *toVolume_, *allCompanies_;
    QSpinBox* company_;
    QListWidget* log_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Created after the application and destroyed before it, so the message boxes are in place for
    // the whole life of the window.
    kd::backup::ui::BoxesInstalled boxes;
    HostWindow w(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    w.resize(640, 720);
    w.show();
    const int rc = app.exec();
    // The engine is shut down after the event loop has ended, when no click can start another run;
    // the databases a run uses must be closed by then.
    dao::Engine::instance().shutdown();
    return rc;
}
