/*
 * Shows the recorded pages of a report in a window, while the run is still adding them and
 * afterwards, and sends them on to a printer or file. Navigation and zoom end in drawPage, which
 * replays one recorded page onto the shared screen device; the view then paints that device's
 * picture, and the rulers read its zoom. Signals from the attached pages redraw an unfinished
 * page, refresh the caption and close the window. Printing replays the same recording onto a
 * device made by factory_. The constructor's Build steps must run before the layout and
 * connections, which use the widgets they create.
 */
#include <quillon/preview_window.h>
#include <quillon/rpt_run_env.h>

#include <quillon/device_pagestore.h>
#include <quillon/device_progress.h>
#include <quillon/device_screen.h>
#include <quillon/rpt_message.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

// The page picture, dragged with the mouse.
class PreviewPageView : public QWidget {
public:
    // Both pointers are borrowed: the screen belongs to the preview window, and the scroll area is
    // the one that holds this view.
    PreviewPageView(clsRptScreen* screen, QScrollArea* scroll) : screen_(screen), scroll_(scroll)
    {
        // The view has the size of the picture and paints it whole, so Qt need not clear the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::OpenHandCursor);
    }
    QSize sizeHint() const override { return screen_->picFront().size(); }
    void refresh()
    {
        // The scroll area does not resize its widget by itself, so the view must take the new
        // picture size here, or the scroll bars would keep the range of the previous zoom or
        // paper.
        if (size() != screen_->picFront().size())
            resize(screen_->picFront().size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, screen_->picFront());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            // Global coordinates are used because the view itself moves under the mouse as it
            // scrolls; local ones would shift with it and make the drag jitter.
            grab_ = e->globalPosition().toPoint();
            setCursor(Qt::ClosedHandCursor);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // This compares the whole set of buttons, so the page is dragged only while the left
        // button alone is down; left and right together do nothing.
        if (e->buttons() != Qt::LeftButton)
            return;
        const QPoint now = e->globalPosition().toPoint();
        const QPoint d = now - grab_;
        // The grab point moves along with the mouse, so each event scrolls only by the step since
        // the last one. A move 10 pixels to the right lowers the horizontal bar by 10, and the
        // page follows the hand.
        grab_ = now;
        scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() - d.x());
        scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() - d.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { setCursor(Qt::OpenHandCursor); }

private:
    clsRptScreen* screen_;
    QScrollArea* scroll_;
    QPoint grab_;
};

// A ruler in inches along the page: a tick every 72 twips, longer blue ones
// at even steps, a red one with the inch number at every inch. It follows
// the page as it scrolls and zooms.
class PreviewRuler : public QWidget {
public:
    PreviewRuler(Qt::Orientation o, clsRptScreen* screen, QScrollBar* bar) : o_(o), screen_(screen), bar_(bar)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        if (o_ == Qt::Horizontal)
            setFixedHeight(20);
        else
            setFixedWidth(20);
        // Scrolling repaints the ruler through this connection; a change of zoom reaches it
        // through pictureChanged, connected in ArrangeCentralArea.
        connect(bar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        // At 100 percent 15 twips make one pixel, so a tick of 72 twips is 4.8 pixels and an inch
        // of 1440 twips is 96.
        const double pxPerTwip = screen_->ViewZoom() / 100.0 / 15.0;
        // In twips: 15 inches across and 12 inches down. Beyond that no ticks are drawn.
        const int length = o_ == Qt::Horizontal ? 21600 : 17280;
        const int across = o_ == Qt::Horizontal ? height() : width();
        for (int i = 1; i * 72 <= length; ++i) {
            // The bar's value is the part of the page scrolled out of sight. At 100 percent,
            // scrolled by 50, the first inch stands at 96 - 50 = 46 pixels; ticks that fall
            // outside the widget are skipped.
            const double at = i * 72 * pxPerTwip - bar_->value();
            if (at < 0 || at > (o_ == Qt::Horizontal ? width() : height()))
                continue;
            // Ticks end at the edge next to the page. With a ruler 20 pixels thick a plain one
            // starts at 15 and is 5 long, while the blue and red ones start at 10 and are 10 long.
            int from = across * 3 / 4;
            QColor c = palette().color(QPalette::WindowText);
            // Twenty ticks of 72 twips make an inch. This test must come before the one for even
            // steps, since every multiple of 20 is even too and would turn out blue.
            if (i % 20 == 0) {
                from = across / 2;
                c = QColor(255, 0, 0);
            } else if (i % 2 == 0) {
                from = across / 2;
                c = QColor(0, 0, 255);
            }
            p.setPen(c);
            if (o_ == Qt::Horizontal) {
                p.drawLine(QPointF(at, from), QPointF(at, across));
                // The number starts one tick before its inch line; i = 40 gives 2.
                if (i % 20 == 0)
                    p.drawText(QPointF(at - 72 * pxPerTwip, 9), QString::number(i / 20));
            } else {
                p.drawLine(QPointF(from, at), QPointF(across, at));
                if (i % 20 == 0)
                    p.drawText(QPointF(0, at - 72 * pxPerTwip + 9), QString::number(i / 20));
            }
        }
    }

private:
    Qt::Orientation o_;
    clsRptScreen* screen_;
    QScrollBar* bar_;
};

// The screen is held by a shared pointer, while the page view and the rulers keep plain pointers
// to it.
frmRptPreview::frmRptPreview(QWidget* parent) : QMainWindow(parent), screen_(std::make_shared<clsRptScreen>())
{
    // An accepted close deletes the window, so it must be created with new and not be used after
    // it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);  // its own window even when the host window is its parent
    screen_->SetPreviewForm(this);
    // pages_ is read when a device is asked for, not now, so the title is that of the pages
    // attached at the time of printing.
    factory_ = [this](int deviceType) { return defaultPrintDevice(deviceType, pages_ ? pages_->Title() : QString()); };
    message_ = [](const QString& text, const QString& title) {
        rptMsgBox(text.toStdString(), msgstyle::Critical, title.toStdString());
    };
    note_ = [](const QString& text, const QString& title) {
        rptMsgBox(text.toStdString(), msgstyle::Information, title.toStdString());
    };
    // The order matters: ArrangeCentralArea places scroll_, panel_ and bar_, and ConnectNavigation
    // connects the toolbar's actions and view_, so these must exist by then.
    TakeTheRoom(parent);
    BuildToolbar();
    BuildPageArea();
    BuildPrintPanel();
    BuildProgressBar();
    ArrangeCentralArea();
    ConnectNavigation();
    setWindowTitle(QStringLiteral("Print Preview - Page : 1"));
}

// The page wants all the room there is: that of the window it is shown for,
// else the screen's.
void frmRptPreview::TakeTheRoom(QWidget* parent)
{
    setMinimumSize(67, 133);  // 1000 x 2000 twips
    QRect room;
    // The parent may be a child widget; window() gives the top-level window around it, whose
    // geometry is in screen coordinates.
    if (parent) room = parent->window()->geometry();
    else if (const QScreen* shown = QGuiApplication::primaryScreen()) room = shown->availableGeometry();
    if (room.isValid()) {
        setGeometry(room);
    } else {
        resize(772, 488);  // 11580 x 7320 twips
        move(0, 0);
    }
}

void frmRptPreview::BuildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Navigation"));
    toolbar_->setMovable(false);
    auto* st = style();
    first_ = toolbar_->addAction(st->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("First"));
    first_->setToolTip(QStringLiteral("First Page (Ctrl + F)"));
    first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    previous_ = toolbar_->addAction(st->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Previous"));
    previous_->setToolTip(QStringLiteral("Previous Page (Ctrl + P)"));
    previous_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    pageBox_ = new QLineEdit(QStringLiteral("1"), this);
    pageBox_->setAlignment(Qt::AlignCenter);
    pageBox_->setMaximumWidth(60);
    // Up to five digits, and an empty box is acceptable too; EnterPageBox and SetPageBoxText both
    // rely on that.
    pageBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), pageBox_));
    toolbar_->addWidget(pageBox_);
    next_ = toolbar_->addAction(st->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Next"));
    next_->setToolTip(QStringLiteral("Next Page (Ctrl + N)"));
    next_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    last_ = toolbar_->addAction(st->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Last"));
    last_->setToolTip(QStringLiteral("Last Page (Ctrl + L)"));
    last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    toolbar_->addSeparator();
    zoom_ = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200})
        zoom_->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is 100%. The combo is not connected to SetZoom until ConnectNavigation, so this
    // choice draws nothing.
    zoom_->setCurrentIndex(2);
    zoom_->setToolTip(QStringLiteral("Zoom"));
    toolbar_->addWidget(zoom_);
    toolbar_->addSeparator();
    BuildPrintButtons();
    abort_ = toolbar_->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Abort"));
    abort_->setToolTip(QStringLiteral("Abort (Alt + F4)"));
}

// Print Setup, and Print with its menu of where to.
void frmRptPreview::BuildPrintButtons()
{
    printSetup_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Print Setup"));
    printSetup_->setToolTip(QStringLiteral("Print Setup"));
    printOption_ = new QToolButton(this);
    printOption_->setText(QStringLiteral("Print"));
    printOption_->setToolTip(QStringLiteral("Print Options"));
    printOption_->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(printOption_);
    auto* toPrinter = menu->addAction(QStringLiteral("Print to Printer"));
    auto* toFile = menu->addAction(QStringLiteral("Print to File"));
    printOption_->setMenu(menu);
    toolbar_->addWidget(printOption_);
    connect(printSetup_, &QAction::triggered, this, &frmRptPreview::ShowPrintPanel);
    // A click on the button itself prints all pages to the printer; only its arrow opens the menu.
    // The two zeros at the end are a page range, which is read only for option 2.
    connect(printOption_, &QToolButton::clicked, this, [this] { PrintToDevice(dtype::Printer, 0, 0, 0); });
    connect(toPrinter, &QAction::triggered, this, [this] { PrintToDevice(dtype::Printer, 0, 0, 0); });
    connect(toFile, &QAction::triggered, this, [this] { PrintToDevice(dtype::RichText, 0, 0, 0); });
}

void frmRptPreview::BuildPageArea()
{
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_ = new PreviewPageView(screen_.get(), scroll_);
    // The scroll area takes ownership of the view here.
    scroll_->setWidget(view_);
    scroll_->horizontalScrollBar()->setSingleStep(13);  // 200 twips
    scroll_->verticalScrollBar()->setSingleStep(13);
}

// The print-range panel Print Setup opens beside the page.
void frmRptPreview::BuildPrintPanel()
{
    panel_ = new QFrame(this);
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel_);
    auto* title = new QLabel(QStringLiteral(" Print"), panel_);
    title->setStyleSheet(QStringLiteral("background: palette(highlight); color: palette(highlighted-text); font-weight: bold;"));
    pl->addWidget(title);
    auto* form = new QFormLayout;
    cboPrnType_ = new QComboBox(panel_);
    cboPrnType_->addItems({QStringLiteral("Print to Printer"), QStringLiteral("Print to File")});
    form->addRow(QStringLiteral("Print To"), cboPrnType_);
    pl->addLayout(form);
    optPage_ = new QButtonGroup(panel_);
    const char* options[] = {"All Pages", "Current Page", "Page"};
    // The button ids 0, 1 and 2 are the prnOption values PrintToDevice takes: all pages, the page
    // shown, a range. Reordering the labels would change what is printed.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(options[i]), panel_);
        optPage_->addButton(b, i);
        pl->addWidget(b);
    }
    optPage_->button(0)->setChecked(true);
    auto* range = new QFormLayout;
    mhPageFrom_ = new QSpinBox(panel_);
    mhPageTo_ = new QSpinBox(panel_);
    // Negative numbers can be entered on purpose of the check in AcceptPrintPanel, which answers
    // them with a message.
    for (auto* sb : {mhPageFrom_, mhPageTo_})
        sb->setRange(-32768, 32767);
    range->addRow(QStringLiteral("From"), mhPageFrom_);
    range->addRow(QStringLiteral("To"), mhPageTo_);
    pl->addLayout(range);
    auto* buttons = new QHBoxLayout;
    auto* cmdPrint = new QPushButton(QStringLiteral("Print"), panel_);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), panel_);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    pl->addLayout(buttons);
    pl->addStretch();
    panel_->setFixedWidth(186);  // 2790 twips
    // Hidden explicitly, so that PrintPanelVisible, which asks isHidden, is right even before the
    // window itself is shown.
    panel_->hide();
    connect(cmdPrint, &QPushButton::clicked, this, [this] { AcceptPrintPanel(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRptPreview::CancelPrintPanel);
}

void frmRptPreview::BuildProgressBar()
{
    bar_ = new QProgressBar(this);
    // The bar counts hundredths of a percent: 45.5 percent is 4550.
    bar_->setRange(0, 10000);
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignLeft);
    connect(screen_.get(), &clsRptScreen::progressChanged, this, &frmRptPreview::SetProgressValue);
}

// The rulers round the page, the print panel beside it, the progress bar under.
void frmRptPreview::ArrangeCentralArea()
{
    auto* central = new QWidget(this);
    auto* cl = new QVBoxLayout(central);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* topRuler = new PreviewRuler(Qt::Horizontal, screen_.get(), scroll_->horizontalScrollBar());
    auto* sideRuler = new PreviewRuler(Qt::Vertical, screen_.get(), scroll_->verticalScrollBar());
    connect(screen_.get(), &clsRptScreen::pictureChanged, topRuler, qOverload<>(&QWidget::update));
    connect(screen_.get(), &clsRptScreen::pictureChanged, sideRuler, qOverload<>(&QWidget::update));
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    // The corner cell 0, 0 stays empty, so each ruler starts exactly where the page area does.
    grid->addWidget(topRuler, 0, 1);
    grid->addWidget(sideRuler, 1, 0);
    grid->addWidget(scroll_, 1, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(grid, 1);
    row->addWidget(panel_);
    cl->addLayout(row, 1);
    cl->addWidget(bar_);
    setCentralWidget(central);
    // Sets the bar's text as well as its value, so the spaced format is there before the first
    // progress signal.
    SetProgressValue(0);
}

// Paging by the toolbar, Ctrl+G to the page box, zoom, Abort, and the page
// and its number following the screen.
void frmRptPreview::ConnectNavigation()
{
    auto* goTo = new QAction(this);
    goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The action belongs to the window and not to the toolbar, so it still fires while the toolbar
    // is disabled; hence the test inside.
    addAction(goTo);
    connect(goTo, &QAction::triggered, this, [this] {
        if (toolbar_->isEnabled() && pageBox_->isEnabled()) {
            pageBox_->setFocus();
            pageBox_->selectAll();
        }
    });
    connect(first_, &QAction::triggered, this, &frmRptPreview::FirstPage);
    connect(previous_, &QAction::triggered, this, &frmRptPreview::PreviousPage);
    connect(next_, &QAction::triggered, this, &frmRptPreview::NextPage);
    connect(last_, &QAction::triggered, this, &frmRptPreview::LastPage);
    connect(pageBox_, &QLineEdit::returnPressed, this, &frmRptPreview::EnterPageBox);
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int) { SetZoom(zoom_->currentData().toInt()); });
    connect(abort_, &QAction::triggered, this, [this] { close(); });
    connect(screen_.get(), &clsRptScreen::pictureChanged, view_, &PreviewPageView::refresh);
    connect(screen_.get(), &clsRptScreen::pageNumberChanged, this, &frmRptPreview::SetPageNumber);
}

// Others may still hold the shared screen after the window is gone, so its pointer back to the
// window is cleared.
frmRptPreview::~frmRptPreview() { screen_->SetPreviewForm(nullptr); }

// Pages attached earlier are disconnected first, or their signals would go on redrawing or closing
// this window. A null pointer detaches the window, which then counts as having no run.
void frmRptPreview::AttachPages(std::shared_ptr<clsRptPages> pages)
{
    if (pages_)
        disconnect(pages_.get(), nullptr, this, nullptr);
    pages_ = std::move(pages);
    if (!pages_)
        return;
    connect(pages_.get(), &clsRptPages::pageAdded, this, &frmRptPreview::onPagesAdded);
    connect(pages_.get(), &clsRptPages::completed, this, &frmRptPreview::onCompleted);
    // This close goes through closeEvent, which accepts it because runOver counts killed pages as
    // finished business.
    connect(pages_.get(), &clsRptPages::killed, this, [this] { close(); });
}

// Without pages the window reports page 1 of 0.
int frmRptPreview::ShownPage() const { return pages_ ? pages_->ShownPage() : 1; }
int frmRptPreview::TotalPages() const { return pages_ ? pages_->Count() : 0; }

bool frmRptPreview::runOver() const { return !pages_ || pages_->Complete() || pages_->Killed(); }

void frmRptPreview::onPagesAdded(int)
{
    redrawShownWhenFinished();
    updateCaption();
}

void frmRptPreview::onCompleted()
{
    setToolbarEnabled(true);
    redrawShownWhenFinished();
    updateCaption();
}

// A page asked for while the run was still on it (Last Page during the run)
// was drawn with what it had so far; it is drawn again once it is finished.
void frmRptPreview::redrawShownWhenFinished()
{
    // With page 3 on show and two pages finished nothing happens; once the third is finished it is
    // drawn again, drawPage sets shownWhole_, and later signals leave the picture alone.
    if (!pages_ || shownWhole_ || ShownPage() > pages_->FinishedCount())
        return;
    drawPage(ShownPage());
}

// Pages may differ in geometry, so it is applied to the screen before the page is cleared and
// replayed. The refresh comes last, when the picture has its final size.
void frmRptPreview::drawPage(int n)
{
    shownWhole_ = n <= pages_->FinishedCount();
    applyPageGeometry(pages_->Page(n)->geometry, *screen_);
    screen_->ClearPage();
    renderRecordedPage(*pages_, n, *screen_);
    view_->refresh();
}

void frmRptPreview::showPage(int n)
{
    if (!pages_)
        return;
    // The shown page is stored in pages_ first, because updateCaption reads it back from there.
    pages_->SetShownPage(n);
    drawPage(n);
    pageBox_->setText(QString::number(n));
    updateCaption();
}

void frmRptPreview::updateCaption()
{
    setWindowTitle(QStringLiteral("Print Preview - Page : %1/%2").arg(ShownPage()).arg(TotalPages()));
}

// Returns the page really shown. A number out of range shows the current page again, and showPage
// puts its number back in the box: 99 typed in a report of 12 pages while page 4 is shown gives 4.
int frmRptPreview::GoToPage(int n)
{
    if (!pages_)
        return 1;
    if (n < 1 || n > pages_->Count())
        n = pages_->ShownPage();
    showPage(n);
    return n;
}

void frmRptPreview::FirstPage() { GoToPage(1); }
// On page 1 this gives max(1, 0) = 1, so the first page is simply drawn again; NextPage stops at
// the last page so far in the same way.
void frmRptPreview::PreviousPage() { GoToPage(std::max(1, ShownPage() - 1)); }
void frmRptPreview::NextPage() { GoToPage(std::min(TotalPages(), ShownPage() + 1)); }
void frmRptPreview::LastPage() { GoToPage(TotalPages()); }

void frmRptPreview::EnterPageBox()
{
    const QString text = pageBox_->text();
    if (text.isEmpty())
        return;
    GoToPage(text.toInt());
    pageBox_->selectAll();
}

QString frmRptPreview::PageBoxText() const { return pageBox_->text(); }

void frmRptPreview::SetPageBoxText(const QString& text)
{
    // What the validator would refuse empties the box.
    int pos = 0;
    QString t = text;
    // "12" is kept, while "12a" or a number of six digits leaves the box empty.
    pageBox_->setText(pageBox_->validator()->validate(t, pos) == QValidator::Acceptable ? text : QString());
}

bool frmRptPreview::NavigationEnabled() const { return toolbar_->isEnabled() && next_->isEnabled(); }

int frmRptPreview::Zoom() const { return screen_->ViewZoom(); }

void frmRptPreview::SetZoom(int percent)
{
    screen_->SetViewZoom(percent);
    // The zoom is read back from the screen, so the combo shows what is in force. A zoom that is
    // not in the list leaves the combo's entry as it was.
    const int idx = zoom_->findData(screen_->ViewZoom());
    if (idx >= 0 && idx != zoom_->currentIndex()) {
        // Without the blocker the new index would call SetZoom again through the combo's signal.
        QSignalBlocker block(zoom_);
        zoom_->setCurrentIndex(idx);
    }
    // The page is replayed from its recording at the new zoom rather than stretched.
    if (pages_)
        showPage(ShownPage());
}

void frmRptPreview::setToolbarEnabled(bool on) { toolbar_->setEnabled(on); }

void frmRptPreview::ShowPrintPanel()
{
    // The toolbar stays disabled while the panel is open; AcceptPrintPanel and CancelPrintPanel
    // enable it again.
    setToolbarEnabled(false);
    panel_->show();
}

bool frmRptPreview::PrintPanelVisible() const { return !panel_->isHidden(); }

void frmRptPreview::SetPrintChoice(int deviceType, int prnOption, int from, int to)
{
    // Device types count from 1 and the combo's entries from 0, so type 2 selects the second
    // entry; values outside the list go to the nearest end. AcceptPrintPanel adds the 1 back.
    cboPrnType_->setCurrentIndex(std::clamp(deviceType - 1, 0, cboPrnType_->count() - 1));
    optPage_->button(std::clamp(prnOption, 0, 2))->setChecked(true);
    mhPageFrom_->setValue(from);
    mhPageTo_->setValue(to);
}

// False means the range was refused: the panel stays open and the toolbar disabled, so the user
// can correct it. True means the choice was taken, not that anything was printed, since
// PrintToDevice can still return early.
bool frmRptPreview::AcceptPrintPanel()
{
    const int option = optPage_->checkedId();
    if (option == 2) {
        const int from = mhPageFrom_->value();
        const int to = mhPageTo_->value();
        if (from < 0 || to < 0) {
            message_(QStringLiteral("Range must be positive."), QStringLiteral("Print Setup"));
            return false;
        }
        if (to < from) {
            message_(QStringLiteral("Page To value must be greater or equal to Page From value."),
                     QStringLiteral("Print Setup"));
            return false;
        }
        // Stored only after both checks, so a refused range such as 5 to 3 does not replace the
        // last good one. For the other options the stored range is passed on but not used.
        rangeFrom_ = from;
        rangeTo_ = to;
    }
    panel_->hide();
    setToolbarEnabled(true);
    PrintToDevice(cboPrnType_->currentIndex() + 1, option, rangeFrom_, rangeTo_);
    return true;
}

void frmRptPreview::CancelPrintPanel()
{
    panel_->hide();
    setToolbarEnabled(true);
}

void frmRptPreview::PrintToDevice(int deviceType, int prnOption, int pageFrom, int pageTo)
{
    // The signal goes out before any check, so listeners hear of the request even when nothing is
    // printed from here.
    emit screen_->PrintToDevice(deviceType, prnOption, pageFrom, pageTo);
    if (!pages_ || !factory_)
        return;
    // All pages or a range only once the run has finished; the page shown
    // can go out at any time.
    if (prnOption != 1 && !pages_->Complete())
        return;
    std::shared_ptr<OutputDevice> device;
    try {
        device = factory_(deviceType);
    } catch (const RptRunCancelled&) {
        return;  // the user did not name the file
    } catch (const std::exception& e) {
        message_(QString::fromLocal8Bit(e.what()), QStringLiteral("Print"));
        return;
    }
    if (!device)
        return;
    try {
        if (prnOption == 1) {
            // A single page is replayed directly, without the progress window. EndDoc comes before
            // tellOutputFile, which looks for the finished file on disk.
            applyPageGeometry(pages_->Page(ShownPage())->geometry, *device);
            renderRecordedPage(*pages_, ShownPage(), *device);
            device->EndDoc();
            tellOutputFile(*device);
            return;
        }
        // All pages of a report of 12 run from 1 to 12; only option 2 uses the numbers passed in.
        const int from = prnOption == 2 ? pageFrom : 1;
        const int to = prnOption == 2 ? pageTo : pages_->Count();
        // The hooks refer to this local window, so it must outlive the call to printRecordedPages.
        // An exception destroys it on the way out, before the message is shown.
        frmRptProgress progress(this);
        progress.SetLine1(QString());
        progress.show();
        PrintProgress hooks;
        hooks.page = [&](int n) { progress.SetPageText(QStringLiteral("Page : %1").arg(n)); };
        hooks.value = [&](float v) { progress.SetProgress(v); };
        hooks.keepGoing = [&] {
            // Printing holds up the event loop, so pending events are handled here; otherwise the
            // progress window would not repaint and a click on its abort button would go
            // unnoticed.
            QCoreApplication::processEvents();
            return !progress.WasAborted();
        };
        printRecordedPages(*pages_, from, to, *device, hooks);
        progress.hide();  // done: the note stands alone
        tellOutputFile(*device);
    } catch (const std::exception& e) {
        message_(QString::fromLocal8Bit(e.what()), QStringLiteral("Print"));
    }
}

void frmRptPreview::tellOutputFile(const OutputDevice& device)
{
    // Without a printer the pages go into a file: the user is told where.
    const QString file = device.OutputFile();
    // An empty name or a file that does not exist gives no note.
    if (!file.isEmpty() && QFileInfo::exists(file))
        note_(QStringLiteral("The report has been saved in %1.").arg(QDir::toNativeSeparators(file)),
              QStringLiteral("Print to file"));
}

float frmRptPreview::ProgressValue() const { return progress_; }

void frmRptPreview::SetProgressValue(float v)
{
    // Kept within 0 to 100, so ProgressValue, the bar and its text agree.
    progress_ = std::clamp(v, 0.0f, 100.0f);
    bar_->setValue(int(progress_ * 100.0f));
    // "4 5 . 0 0 % " after 20 spaces, as the bar has always read.
    const QString pct = QString::number(double(progress_), 'f', 2) + u'%';
    QString spaced;
    // The space after the percent sign also keeps QProgressBar from reading it as the start of a
    // placeholder such as %p.
    for (QChar c : pct) {
        spaced += c;
        spaced += u' ';
    }
    bar_->setFormat(QString(20, u' ') + spaced);
}

QString frmRptPreview::ProgressText() const { return bar_->format(); }

// Takes the number the screen reports, which is kept apart from the page on show. The title has no
// total here; the next updateCaption replaces it.
void frmRptPreview::SetPageNumber(int n)
{
    pageNumber_ = n;
    setWindowTitle(QStringLiteral("Print Preview Page : %1").arg(n));
}

// While the run goes on, closing asks the run to stop (it then abandons the
// document and the window closes); once the run is over the window closes and
// takes the pages with it.
void frmRptPreview::closeEvent(QCloseEvent* e)
{
    if (runOver()) {
        e->accept();
        return;
    }
    // The event must be refused here, or WA_DeleteOnClose would delete the window while the run is
    // still using it. The killed signal of the pages closes it later.
    e->ignore();
    emit screen_->Aborted();
}

}  // namespace quillon
