#pragma once
#include <QAbstractScrollArea>
#include <set>

#include "platform/report/report.h"

// The pages of a report one under the other on a green ground, drawn from
// the report's pagination as they come into view: a preview costs the pages
// on the screen, however long the report is.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    // The report must outlive the view (or the next setPages).
    void setPages(const report::Report* report, report::Report::Pagination pages);
    const report::Report::Pagination& pages() const { return m_pages; }
    int pageCount() const { return m_pages.pageCount(); }

    // 1-based; a change of page shows the page's top left corner.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    // 1.0 is the page's actual size on the screen.
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    // A page at zoom 1, in pixels of this screen.
    QSizeF pageSizeAtActualSize() const;

    // The pages (0-based) drawn at least once since the last reset.
    const std::set<int>& drawnPages() const { return m_drawn; }
    void resetDrawnPages() { m_drawn.clear(); }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSize() const;
    double pageTop(int index) const;
    QRectF pageRect(int index) const;
    double contentWidth() const;
    void updateScrollBars();
    void followScroll();

    const report::Report* m_report = nullptr;
    report::Report::Pagination m_pages;
    double m_zoom = 1.0;
    int m_current = 1;
    bool m_placing = false; // the view scrolls to a page: the page is known
    std::set<int> m_drawn;
};
