/*
 * Shows a paginated report as a column of sheets in a scroll area, painting the sheets that meet
 * the exposed rectangle. Positions come from the zoomed page size, so after a change of pages or
 * zoom the scroll ranges are renewed before a scroll position is set. Scrolling in turn decides
 * the current page through scrollContentsBy and followScroll, unless m_placing says that the page
 * was chosen first and the scroll bar is just catching up.
 */
#include "platform/report/pageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
// The preview control's background.
const QColor kGround(0, 128, 0);
// Space around and between the pages, in pixels.
constexpr double kGap = 12;
} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(false);
    // paintEvent fills the exposed rectangle before anything else, so Qt need not erase it first;
    // without that fill old pixels would show.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
}

void ReportPageView::setPages(const report::Report* report, report::Report::Pagination pages) {
    m_report = report;
    m_pages = std::move(pages);
    m_drawn.clear();
    updateScrollBars();
    setCurrentPage(std::clamp(m_current, 1, std::max(1, pageCount())));
    viewport()->update();
}

QSizeF ReportPageView::pageSizeAtActualSize() const {
    // A point is 1/72 inch. The integer page size times the factor is rounded to whole pixels: A4,
    // 595 x 842 points, at 96 dpi gives 793 x 1123.
    return m_pages.layout().fullRectPoints().size() * (logicalDpiY() / 72.0);
}

QSizeF ReportPageView::pageSize() const { return pageSizeAtActualSize() * m_zoom; }

double ReportPageView::pageTop(int index) const { return kGap + index * (pageSize().height() + kGap); }

double ReportPageView::contentWidth() const { return pageSize().width() + 2 * kGap; }

// In viewport coordinates.
QRectF ReportPageView::pageRect(int index) const {
    const QSizeF size = pageSize();
    const double free = viewport()->width() - contentWidth();
    const double x = (free > 0 ? free / 2 : -horizontalScrollBar()->value()) + kGap;
    return QRectF(QPointF(x, pageTop(index) - verticalScrollBar()->value()), size);
}

void ReportPageView::updateScrollBars() {
    const QSize view = viewport()->size();
    const double height = kGap + pageCount() * (pageSize().height() + kGap);
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentWidth())) - view.width()));
}

void ReportPageView::setCurrentPage(int page) {
    if (page < 1 || page > pageCount())
        return;
    m_current = page;
    // setValue calls scrollContentsBy at once, and near the end of the report the range may stop
    // short of the page asked for; followScroll would then name another page.
    m_placing = true;
    verticalScrollBar()->setValue(int(pageTop(page - 1) - kGap));
    horizontalScrollBar()->setValue(0);
    m_placing = false;
    emit currentPageChanged(m_current);
}

void ReportPageView::setZoom(double factor) {
    if (factor <= 0 || pageCount() == 0) {
        m_zoom = factor > 0 ? factor : m_zoom;
        updateScrollBars();
        return;
    }
    // The part of the current page at the top of the view stays there.
    const double oldHeight = pageSize().height();
    // With pages 1000 high and the bar at 512 on page 1 this is 0.5; at twice the zoom the bar
    // goes to 12 + 0.5 * 2000 = 1012.
    const double within = oldHeight > 0 ? (verticalScrollBar()->value() - pageTop(m_current - 1)) / oldHeight : 0;
    m_zoom = factor;
    updateScrollBars();
    m_placing = true;
    verticalScrollBar()->setValue(int(pageTop(m_current - 1) + within * pageSize().height()));
    m_placing = false;
    viewport()->update();
}

void ReportPageView::scrollContentsBy(int, int) {
    viewport()->update();
    if (!m_placing)
        followScroll();
}

// The page at the middle of the view (or of the page, when pages are small) is current.
void ReportPageView::followScroll() {
    const double step = pageSize().height() + kGap;
    if (pageCount() == 0 || step <= 0)
        return;
    const double probe = verticalScrollBar()->value() + std::min<double>(viewport()->height(), pageSize().height()) / 2;
    // Half a gap is taken off so that the change falls midway between two sheets. With pages 1000
    // high and a view of 800, the bar at 600 gives 994 / 1012, page 1, and at 700 gives 1094 /
    // 1012, page 2.
    const int page = std::clamp(int((probe - kGap / 2) / step) + 1, 1, pageCount());
    if (page != m_current) {
        m_current = page;
        emit currentPageChanged(m_current);
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kGround);
    if (!m_report || pageCount() == 0)
        return;
    const double step = pageSize().height() + kGap;
    const double top = verticalScrollBar()->value() + event->rect().top();
    const double bottom = verticalScrollBar()->value() + event->rect().bottom() + 1;
    // Both ends may take in a sheet of which just the gap is exposed; the intersects test below
    // drops it.
    const int first = std::max(0, int((top - kGap) / step));
    const int last = std::min(pageCount() - 1, int(bottom / step));
    // Where the printable area starts inside the page, at this zoom.
    const QRectF paint = m_pages.layout().paintRectPoints();
    const double perPoint = logicalDpiY() / 72.0 * m_zoom;
    for (int i = first; i <= last; ++i) {
        const QRectF page = pageRect(i);
        if (!page.intersects(event->rect()))
            continue;
        painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));
        painter.fillRect(page, Qt::white);
        painter.save();
        painter.setClipRect(page.intersected(QRectF(event->rect())));
        painter.translate(page.topLeft() + paint.topLeft() * perPoint);
        // The report draws one unit as logicalDpi/96 pixels; the zoom scales that.
        painter.scale(m_zoom, m_zoom);
        m_report->renderPage(painter, m_pages, i);
        painter.restore();
        m_drawn.insert(i);
    }
}
