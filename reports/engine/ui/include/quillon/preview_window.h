#pragma once
// The print preview window. It owns the recorded pages and the screen device
// they are drawn on, so it stays open and usable after the run that produced
// them has returned, and it shows pages while the run is still producing them.

#include <quillon/device.h>

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace quillon {

class clsRptPages;
class clsRptScreen;
class PreviewPageView;

// The device a print from the preview goes to by default, as a run's: 1 the
// current printer, or a PDF file the user names where there is none; 2 a
// rich-text file the user names; 3 a new draft device. `title` (the
// report's name) names the document and the print job.
std::shared_ptr<OutputDevice> defaultPrintDevice(int deviceType, const QString& title);

class frmRptPreview : public QMainWindow {
    Q_OBJECT
public:
    // Makes the device for printing from the preview: 1 printer, 2 rich-text
    // file, 3 draft device. Null result: nothing is printed.
    using DeviceFactory = std::function<std::shared_ptr<OutputDevice>(int deviceType)>;
    using MessageHandler = std::function<void(const QString& text, const QString& title)>;

    explicit frmRptPreview(QWidget* parent = nullptr);
    ~frmRptPreview() override;

    std::shared_ptr<clsRptScreen> Screen() const { return screen_; }
    void AttachPages(std::shared_ptr<clsRptPages> pages);
    std::shared_ptr<clsRptPages> Pages() const { return pages_; }

    void SetDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }
    // Default: the engine's message route (rptMsgBox, style Critical).
    void SetMessageHandler(MessageHandler handler) { message_ = std::move(handler); }
    // Where a print that went into a file says so. Default: rptMsgBox, style
    // Information.
    void SetNoteHandler(MessageHandler handler) { note_ = std::move(handler); }

    // Navigation (what the toolbar buttons and keys do).
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    // Shows page n; a number outside the recorded pages shows the page already
    // shown. Returns the page shown.
    int GoToPage(int n);
    int ShownPage() const;
    int TotalPages() const;

    int Zoom() const;
    void SetZoom(int percent);

    // The print-range panel.
    void ShowPrintPanel();
    bool PrintPanelVisible() const;
    // Fills the panel: device 1 printer / 2 file, option 0 all / 1 current / 2 range.
    void SetPrintChoice(int deviceType, int prnOption, int from, int to);
    // The panel's Print button; false when the range was refused.
    bool AcceptPrintPanel();
    void CancelPrintPanel();
    // Prints recorded pages as the Print commands do (option 0 all pages,
    // 1 the page shown, 2 from..to); also raised as PrintToDevice.
    void PrintToDevice(int deviceType, int prnOption, int pageFrom, int pageTo);

    // Bar at the foot, 0 to 100.
    float ProgressValue() const;
    void SetProgressValue(float v);
    QString ProgressText() const;
    // Caption while the run reports its page count.
    void SetPageNumber(int n);
    int PageNumber() const { return pageNumber_; }

    QString PageBoxText() const;
    void SetPageBoxText(const QString& text);
    void EnterPageBox();
    bool NavigationEnabled() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void TakeTheRoom(QWidget* parent);
    void BuildToolbar();
    void BuildPrintButtons();
    void BuildPageArea();
    void BuildPrintPanel();
    void BuildProgressBar();
    void ArrangeCentralArea();
    void ConnectNavigation();
    void onPagesAdded(int count);
    void onCompleted();
    void showPage(int n);
    void drawPage(int n);
    void redrawShownWhenFinished();
    void updateCaption();
    void tellOutputFile(const OutputDevice& device);
    void setToolbarEnabled(bool on);
    bool runOver() const;

    std::shared_ptr<clsRptScreen> screen_;
    std::shared_ptr<clsRptPages> pages_;
    DeviceFactory factory_;
    MessageHandler message_;
    MessageHandler note_;

    PreviewPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QAction* printSetup_ = nullptr;
    QAction* abort_ = nullptr;
    QToolButton* printOption_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    // Whether the page shown was finished when drawn; page 1 the run draws itself.
    bool shownWhole_ = true;
    QComboBox* zoom_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QFrame* panel_ = nullptr;
    QComboBox* cboPrnType_ = nullptr;
    QButtonGroup* optPage_ = nullptr;
    QSpinBox* mhPageFrom_ = nullptr;
    QSpinBox* mhPageTo_ = nullptr;
    int rangeFrom_ = 0, rangeTo_ = 0;
    int pageNumber_ = 0;
    float progress_ = 0;
};

}  // namespace quillon
