#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <functional>

#include "platform/report/report.h"

class QLabel;
class ReportPageView;
class QSlider;
class QToolBar;
class QToolButton;

// "打印预览": the preview of one report, shown without blocking beside any
// other previews and freed when it is closed. It holds its own copy of the
// report and of its rows, so later changes of the report's captions or of
// the dataset do not reach it. Its pages are drawn as they come into view.
class TVaspPreview : public QMainWindow {
    Q_OBJECT
public:
    explicit TVaspPreview(report::Report report, QWidget* parent = nullptr);
    ~TVaspPreview() override;

    const report::Report& report() const { return m_report; }
    QPrinter& printer() { return m_printer; }
    ReportPageView* pageView() const { return m_view; }

    int currentPage() const;
    int pageCount() const;
    // 1.0 is the actual size.
    double zoom() const;
    void setZoom(double factor);

    void fitPageHeight();
    void fitPageWidth();
    void actualSize();
    // Pages outside 1 … page count are ignored.
    void goToPage(int page);
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void printerSetup();
    void printReport();
    void exportPdf();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the preview, as it closes every other window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend TVaspPreview* ShowReport(const report::Report& report);
    // Runs a dialog or box of this window; false when the window was asked to
    // close meanwhile (it closes as soon as no dialog of it is open).
    bool modal(const std::function<void()>& show);
    // text: what the button shows when it is shorter than its hint.
    QToolButton* addButton(const QString& name, const QString& hint, std::function<void()> action,
                           const QString& text = QString());
    void paginate();
    // Runs a long print or export behind a progress box with a cancel.
    report::Report::Progress progressBox(const QString& what);
    void trackBarMoved(int position);
    void showPageNumber();
    QSizeF pageOnScreen() const;
    QSizeF viewportSize() const;

    report::Report m_report;
    QPrinter m_printer{QPrinter::HighResolution};
    QToolBar* m_toolBar = nullptr;
    ReportPageView* m_view = nullptr;
    QSlider* m_trackBar = nullptr;
    QLabel* m_pageLabel = nullptr;
    int m_modal = 0;
    bool m_closeWanted = false;
    // The window that asked for the preview, active again once it closes.
    QPointer<QWidget> m_opener;
};

// The printing convention: previews a snapshot of the report in a new
// preview window and returns at once. Asked from a modal window, the
// preview is a window of it and modal in its turn, so that it takes the
// input that window's modality would keep from it.
TVaspPreview* ShowReport(const report::Report& report);
