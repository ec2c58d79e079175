/*
 * Shows a report as pages that can be zoomed, turned, printed or exported to PDF. Toolbar buttons
 * call the public methods; zoom commands go through setZoom and page commands through goToPage,
 * and both refresh the page label. Dialogs and long jobs run inside modal, which counts them so
 * that closeEvent can hold back a close until the last has returned. ShowReport builds the window
 * on a snapshot of the report and returns without waiting for it.
 */
#include "platform/ui/accessnames.h"
#include "platform/report/vasppreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/report/pageview.h"
#include "platform/ui/messages.h"

namespace {
// Every preview opens at the page's actual size (100 %), where the report's
// 9-point type reads as it will print.
constexpr int kInitialTrackPosition = 50;
}

TVaspPreview::TVaspPreview(report::Report report, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_report(std::move(report)) {
    setObjectName(QStringLiteral("VaspPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 760);

    // Must come before paginate below, which takes its layout from the printer and not from the
    // report.
    m_printer.setPageLayout(m_report.pageLayout());
    m_printer.setDocName(m_report.titleText());

    auto* bar = m_toolBar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The zoom buttons show the short form of their command; the whole command
    // is their hint and their name for screen readers. So the bar keeps every
    // command in sight at the window's first width.
    addButton(QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"), [this] { fitPageHeight(); },
              QStringLiteral("页面高度"));
    addButton(QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"), [this] { fitPageWidth(); },
              QStringLiteral("页面宽度"));
    addButton(QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"), [this] { actualSize(); },
              QStringLiteral("实际大小"));

    m_trackBar = new QSlider(Qt::Horizontal, this);
    m_trackBar->setObjectName(QStringLiteral("TrackBar1"));
    m_trackBar->setToolTip(QStringLiteral("任意比例调节"));
    m_trackBar->setRange(0, 100);
    m_trackBar->setSingleStep(1);
    m_trackBar->setPageStep(10);
    m_trackBar->setFixedWidth(100);
    m_trackBar->setAccessibleName(m_trackBar->toolTip());
    bar->addWidget(m_trackBar);
    bar->addSeparator();

    addButton(QStringLiteral("ToolButton4"), QStringLiteral("第一页"), [this] { firstPage(); });
    addButton(QStringLiteral("ToolButton5"), QStringLiteral("前一页"), [this] { priorPage(); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("Label1"));
    // Room for three-digit page numbers, so that the buttons to the right do not shift as the
    // digits change.
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().horizontalAdvance(QStringLiteral("第 888 页 / 共 888 页")) + 8);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    addButton(QStringLiteral("ToolButton6"), QStringLiteral("后一页"), [this] { nextPage(); });
    addButton(QStringLiteral("ToolButton7"), QStringLiteral("最后一页"), [this] { lastPage(); });
    bar->addSeparator();
    addButton(QStringLiteral("ToolButton8"), QStringLiteral("打印机和页面设置"), [this] { printerSetup(); });
    addButton(QStringLiteral("ToolButton9"), QStringLiteral("打印"), [this] { printReport(); });
    addButton(QStringLiteral("ToolButton10"), QStringLiteral("导出PDF"), [this] { exportPdf(); });
    bar->addSeparator();
    addButton(QStringLiteral("ToolButton11"), QStringLiteral("关闭"), [this] { close(); });

    m_view = new ReportPageView(this);
    m_view->setObjectName(QStringLiteral("QRPreview1"));
    m_view->setAccessibleName(QStringLiteral("打印预览"));
    setCentralWidget(m_view);
    // Also writes the page label, so both the label and the view must exist by now.
    paginate();
    connect(m_view, &ReportPageView::currentPageChanged, this, &TVaspPreview::showPageNumber);
    connect(m_trackBar, &QSlider::valueChanged, this, &TVaspPreview::trackBarMoved);
    // Set after the connect on purpose: the change from 0 to 50 runs trackBarMoved, which gives
    // the view its first zoom, 50 * 2 / 100 = 1.0.
    m_trackBar->setValue(kInitialTrackPosition);
    ui::nameControls(this);
    m_view->setFocus();
}

// The view is a child widget and still exists in this body. The timer hangs on qApp because this
// object is gone when it fires.
TVaspPreview::~TVaspPreview() {
    // The rows and the layout of a long report leave the heap full of free
    // blocks that glibc keeps; give them back once the window is gone.
#ifdef __GLIBC__
    if (m_view->pageCount() > 20)
        QTimer::singleShot(0, qApp, [] { malloc_trim(0); });
#endif
}

// Splits the report by the printer's layout, so that settings accepted in printerSetup move the
// page breaks.
void TVaspPreview::paginate() {
    m_view->setPages(&m_report, m_report.paginate(m_printer.pageLayout()));
    showPageNumber();
}

// Appends to m_toolBar, so the order of the calls is the order on screen and the bar must exist
// first. With an empty text the button shows its hint.
QToolButton* TVaspPreview::addButton(const QString& name, const QString& hint, std::function<void()> action,
                                     const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text.isEmpty() ? hint : text);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    connect(button, &QToolButton::clicked, this, std::move(action));
    m_toolBar->addWidget(button);
    return button;
}

int TVaspPreview::currentPage() const { return m_view->currentPage(); }
int TVaspPreview::pageCount() const { return m_view->pageCount(); }
double TVaspPreview::zoom() const { return m_view->zoom(); }

void TVaspPreview::setZoom(double factor) {
    m_view->setZoom(factor);
    showPageNumber();
}

QSizeF TVaspPreview::pageOnScreen() const { return m_view->pageSizeAtActualSize(); }

QSizeF TVaspPreview::viewportSize() const { return m_view->viewport()->size(); }

// Takes the smaller of the two ratios, so the whole page fits and not just its height. A page of
// 800 x 1000 in a view of 1200 x 600 gives 0.95 * min(0.6, 1.5) = 0.57.
void TVaspPreview::fitPageHeight() {
    const QSizeF page = pageOnScreen(), view = viewportSize();
    // An empty size would mean dividing by zero below.
    if (page.isEmpty())
        return;
    setZoom(0.95 * std::min(view.height() / page.height(), view.width() / page.width()));
}

// A page 800 wide in a view 1000 wide gives (1000 - 20) / 800 = 1.225. The floor of 0.02 keeps the
// factor positive in a view narrower than the gap, and equals the slider's lowest zoom.
void TVaspPreview::fitPageWidth() {
    const QSizeF page = pageOnScreen(), view = viewportSize();
    if (page.isEmpty())
        return;
    // Leaves room for the gap the preview keeps around a page.
    setZoom(std::max(0.02, (view.width() - 20) / page.width()));
}

void TVaspPreview::actualSize() { setZoom(1.0); }

// Maps the slider's 0 to 100 onto 0 to 200 %: position 75 gives 1.5.
void TVaspPreview::trackBarMoved(int position) {
    const int percent = position * 2;
    // Only position 0 ends here; it keeps the last zoom, as a factor of 0 would leave no page to
    // see.
    if (percent < 2)
        return;
    setZoom(percent / 100.0);
}

// Without pages every number fails the test, so firstPage's 1 and lastPage's 0 both do nothing.
void TVaspPreview::goToPage(int page) {
    if (page < 1 || page > pageCount())
        return;
    m_view->setCurrentPage(page);
    showPageNumber();
}

void TVaspPreview::firstPage() { goToPage(1); }
void TVaspPreview::priorPage() { goToPage(std::max(1, currentPage() - 1)); }

void TVaspPreview::nextPage() {
    if (currentPage() < pageCount())
        goToPage(currentPage() + 1);
}

void TVaspPreview::lastPage() { goToPage(pageCount()); }

// Runs on the view's page signal, and directly from paginate because the total can change while
// the current page stays the same.
void TVaspPreview::showPageNumber() {
    m_pageLabel->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(currentPage()).arg(pageCount()));
}

// --- dialogs -----------------------------------------------------------------------
// A preview frees itself when it is closed. Closed while one of its dialogs
// or boxes is open, it would free that dialog under its feet: the close waits
// instead, the dialogs are told to close, and the window closes once the
// last of them has returned.

bool TVaspPreview::modal(const std::function<void()>& show) {
    // A counter and not a flag, since one call can run inside another while show keeps its own
    // event loop.
    ++m_modal;
    show();
    --m_modal;
    if (!m_closeWanted)
        return true;
    // Only the outermost call gets here with 0. The close is queued, so that the caller can still
    // use this object before the close frees it.
    if (m_modal == 0)
        QTimer::singleShot(0, this, &QWidget::close);
    return false;
}

void TVaspPreview::closeEvent(QCloseEvent* event) {
    if (m_modal == 0) {
        QMainWindow::closeEvent(event);
        if (m_opener && m_opener->isVisible()) {
            // The lambda holds the opener and not this, which may be freed by then. With the
            // opener as context, the call is dropped if the opener is destroyed first.
            QWidget* opener = m_opener;
            QTimer::singleShot(0, opener, [opener] { opener->activateWindow(); });
        }
        return;
    }
    // modal reads this flag when its dialog returns and then asks for the close again.
    m_closeWanted = true;
    event->ignore();
    // Rejecting a dialog ends its exec loop, which lets the modal call around it return. The
    // search is recursive, so a dialog owned by another dialog is found too.
    for (QDialog* d : findChildren<QDialog*>())
        if (d->isVisible())
            d->reject();
}

void TVaspPreview::keyPressEvent(QKeyEvent* event) {
    // Goes through close(), so Esc also waits for open dialogs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TVaspPreview::printerSetup() {
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("打印机和页面设置"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCurrentPage);
    // The upper limit stays at least 1, so the range is valid for a report without pages.
    dialog.setMinMax(1, std::max(1, pageCount()));
    // The dialog only keeps the settings; 打印 prints with them.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("确定"));
    int result = QDialog::Rejected;
    // modal has to run first, as it fills result. When a close was asked for meanwhile, the pages
    // are not laid out again.
    if (modal([&] { result = ui::execDialog(&dialog); }) && result == QDialog::Accepted)
        paginate();
}

// The returned callback shares ownership of the box, which lives until the last copy of the
// callback is gone. It returns false once the box was cancelled. The range 0 to 0 shows a busy bar
// until the first call brings the total.
report::Report::Progress TVaspPreview::progressBox(const QString& what) {
    auto box = std::make_shared<QProgressDialog>(what, QStringLiteral("取消"), 0, 0, this);
    box->setObjectName(QStringLiteral("PrintProgress"));
    box->setWindowTitle(QStringLiteral("打印预览"));
    box->setWindowModality(Qt::WindowModal);
    // The callback closes the box itself when done reaches total.
    box->setAutoClose(false);
    box->setAutoReset(false);
    // A short job ends without the box flashing up.
    box->setMinimumDuration(500);
    return [box](int done, int total) {
        if (box->maximum() != total)
            box->setMaximum(total);
        // A window-modal box lets the program paint while the pages go out.
        box->setValue(done);
        if (done >= total)
            box->close();
        return !box->wasCanceled();
    };
}

void TVaspPreview::printReport() {
    report::Report::PrintResult result;
    // Runs inside modal because the progress box handles events during the job, so a close can
    // arrive before print has returned.
    modal([&] { result = m_report.print(m_printer, currentPage(), progressBox(QStringLiteral("正在打印……"))); });
    // Any other status, such as a finished job, ends without a message.
    if (result.status == report::Report::PrintResult::Failed)
        modal([&] { ui::error(result.message, this); });
}

void TVaspPreview::exportPdf() {
    QFileDialog dialog(this, QStringLiteral("导出PDF"));
    dialog.setObjectName(QStringLiteral("PdfFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF 文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString title = m_report.titleText().trimmed();
    // A blank title falls back to 报表.pdf.
    dialog.selectFile((title.isEmpty() ? QStringLiteral("报表") : title) + QStringLiteral(".pdf"));
    int result = QDialog::Rejected;
    if (!modal([&] { result = ui::execDialog(&dialog); }) || result != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    bool done = false, cancelled = false;
    modal([&] { done = m_report.exportPdf(path, progressBox(QStringLiteral("正在导出PDF……")), &cancelled); });
    // Neither a cancelled export nor a window about to close gets a result message.
    if (m_closeWanted || cancelled)
        return;
    if (done)
        modal([this] { ui::warn(QStringLiteral("PDF文件导出成功！"), this); });
    else
        modal([&] { ui::error(QStringLiteral("PDF文件导出失败：") + path, this); });
}

// The returned window deletes itself on closing, so a caller must not use the pointer after that.
TVaspPreview* ShowReport(const report::Report& report) {
    // A modal opener keeps its input from every window but its own: the
    // preview is one of its windows then, modal over it until it closes.
    QWidget* modalOpener = QApplication::activeModalWidget();
    auto* preview = new TVaspPreview(report.snapshot(), modalOpener);
    // Read before the preview is shown, as it may then be the active window itself. A plain active
    // window is only remembered for closeEvent and does not become the parent.
    preview->m_opener = modalOpener ? modalOpener : QApplication::activeWindow();
    // Has to precede the show: Qt does not apply a new modality to a visible window.
    if (modalOpener)
        preview->setWindowModality(Qt::ApplicationModal);
    preview->showMaximized();
    preview->activateWindow();
    return preview;
}
