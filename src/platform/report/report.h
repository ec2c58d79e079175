#pragma once
#include <QPageLayout>
#include <QLine>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"

class QPainter;
class QPrinter;
class QFont;

// A small banded report drawn with QPainter: the printed documents of the
// program (lists with column boxes and sums, receipts made of labels) are
// short declarations of their bands, filled by the caller's captions and a
// snapshot of the rows they print.
//
// Geometry is in report units: pixels of the report at 100 % zoom, 96 per
// inch (use mm() for millimetres). x and y of an element count from the top
// left corner of its band inside the page margins.
namespace report {

inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double mm(double v) { return v * kUnitsPerInch / 25.4; }
// Height of one boxed column row.
inline constexpr double kRowHeight = 25.0;
// The one family all printed matter uses, whatever family a design names
// (Debian's fonts-wqy-microhei; other CJK fonts stand in when it is missing).
inline const QString kDefaultFamily = QStringLiteral("WenQuanYi Micro Hei");
// The installed family printed text takes for a design's family: always the
// default one (or its stand-in), so that lists, receipts and charts print alike.
QString printedFamily(const QString& family);

enum class Align { Left, Center, Right };

// An empty family or a point size of 0 takes the report's font. Every family
// prints as printedFamily(): the designs' Windows fonts (宋体, 华文中宋) too.
struct Font {
    QString family;
    double pointSize = 0;
    bool bold = false;
};

// The rows a report prints: taken once, so that a preview keeps showing what
// it showed when it opened while the dataset goes on changing.
struct ReportData {
    QStringList columns;
    std::vector<db::FieldInfo::Type> types; // one per column, or empty
    std::vector<std::vector<QVariant>> rows;

    // The rows the dataset's filter lets through, in order (nothing when closed).
    static ReportData fromDataSet(const db::DataSet& ds);
    // -1 when absent; names compare without case, brackets allowed.
    int columnIndex(const QString& name) const;
    int rowCount() const { return int(rows.size()); }
    QVariant value(int row, int col) const;
    QString displayText(int row, int col) const;
};

// The number texts of the columns and sums: platform/format/numbers.h.
using ::formatNumber;

struct Column {
    Column(QString caption, double width = 80, Align align = Align::Left, QString format = QString(), QString field = QString())
        : caption(std::move(caption)), width(width), align(align), format(std::move(format)), field(std::move(field)) {}
    QString caption;
    double width = 80;
    Align align = Align::Left;
    QString format;  // for numbers, e.g. "0.00"
    QString field;   // the data column; empty: the caption
    const QString& dataField() const { return field.isEmpty() ? caption : field; }
};

class Element {
public:
    enum class Kind { Text, Field, Sum, Count, Line, Box, PageNumber };

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    const QString& text() const { return m_text; }
    const QString& column() const { return m_column; }

    Element& setText(const QString& text) { m_text = text; return *this; }
    // Places the element freely: it leaves the column it was under, and its box.
    Element& at(double x, double y);
    // A width of 0 sizes to the text, -1 reaches the band's right edge;
    // a height of 0 is one line of the font (the band for column cells).
    Element& size(double w, double h) { m_rect.setSize({w, h}); return *this; }
    Element& width(double w) { m_rect.setWidth(w); return *this; }
    Element& align(Align a) { m_align = a; return *this; }
    Element& font(const Font& f) { m_font = f; return *this; }
    Element& family(const QString& f) { m_font.family = f; return *this; }
    Element& pointSize(double pt) { m_font.pointSize = pt; return *this; }
    Element& bold(bool on = true) { m_font.bold = on; return *this; }
    Element& boxed(bool on = true) { m_boxed = on; return *this; }
    Element& shaded(bool on = true) { m_shaded = on; return *this; }
    // Long text wraps and the band grows to hold it.
    Element& wrap(bool on = true) { m_wrap = on; return *this; }
    Element& format(const QString& f) { m_format = f; return *this; }
    // Takes the x and width of a column (or of the columns first..last),
    // the band's full height, and a box.
    Element& under(const QString& first, const QString& last = QString());
    // Spans every column.
    Element& across();

private:
    friend class Band;
    friend class Report;
    Kind m_kind = Kind::Text;
    QString m_name;
    QString m_text;    // caption; prefix of a count; pattern of a page number
    QString m_column;  // field and sum
    QString m_format;
    QRectF m_rect{0, 0, 0, 0};
    QLineF m_line;
    Align m_align = Align::Left;
    Font m_font;
    bool m_boxed = false;
    bool m_shaded = false;
    bool m_wrap = false;
    QString m_underFirst, m_underLast;
    bool m_across = false;
};

class Band {
public:
    // 0: as high as its elements.
    Band& setHeight(double h) { m_height = h; return *this; }
    double height() const { return m_height; }
    bool isEmpty() const { return m_elements.empty(); }

    // A caption the caller fills by name (QRLabel2 ...).
    Element& label(const QString& name, const QString& text = QString());
    // A fixed caption.
    Element& text(const QString& caption);
    // The value of a data column in the row printed.
    Element& field(const QString& column);
    // Sum of a column over the rows of the band's scope (all rows, or the
    // group's), boxed under that column unless placed with at().
    Element& sum(const QString& column);
    // prefix + the number of rows in scope.
    Element& count(const QString& prefix = QString());
    // %1 the page, %2 the page count.
    Element& pageNumber(const QString& pattern = QStringLiteral("第 %1 页 / 共 %2 页"));
    // A rule across the band (x2 = -1: to the right edge).
    Element& hline(double y, double x1 = 0, double x2 = -1);
    Element& line(double x1, double y1, double x2, double y2);
    Element& box(const QRectF& r);

private:
    friend class Report;
    Element& add(Element::Kind kind);
    std::deque<Element> m_elements;
    double m_height = 0;
};

class Report {
public:
    // The title prints centred in 14-point type as the label QRLabel1.
    explicit Report(const QString& title = QString());

    // --- page -------------------------------------------------------------
    Report& paper(QPageSize::PageSizeId id);
    Report& paperMm(double width, double height);
    // Narrow roll paper: one page as long as the report.
    Report& rollPaper(double widthMm);
    Report& landscape(bool on = true);
    Report& margins(double leftMm, double topMm, double rightMm, double bottomMm);
    Report& margins(double allMm) { return margins(allMm, allMm, allMm, allMm); }
    Report& font(const Font& f);
    // Page numbers at the foot of every page of a report longer than one page
    // (on unless the report has its own page footer).
    Report& pageNumbers(bool on) { m_pageNumbers = on; return *this; }
    // The layout pages are printed on (a roll's length follows the content).
    QPageLayout pageLayout() const;
    // Printable width in report units.
    double bodyWidth() const;

    // --- bands ------------------------------------------------------------
    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& columnHeader() { return m_columnHeader; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    Band& pageFooter() { return m_pageFooter; }
    // Bands printed when the column's value changes; the first call nests outermost.
    Band& groupHeader(const QString& column);
    Band& groupFooter(const QString& column);

    // Three captions under the title: left, centred and right.
    Report& titleLine(const QString& left, const QString& middle, const QString& right);
    // Boxed column captions and one boxed field per column in the detail band
    // (text columns wrap, numbers do not).
    Report& columns(std::vector<Column> cols, double left = 0);
    const std::vector<Column>& columnList() const { return m_columns; }

    // --- captions -----------------------------------------------------------
    // The named caption; throws std::invalid_argument when there is none.
    Element* label(const QString& name);
    const Element* label(const QString& name) const;
    void setTitle(const QString& text) { label(QStringLiteral("QRLabel1"))->setText(text); }
    QString titleText() const;

    // --- data ---------------------------------------------------------------
    // Printed rows come from the dataset when the report is shown or output.
    void setDataSet(const db::DataSet* ds) { m_source = ds; }
    void setData(ReportData data) { m_source = nullptr; m_data = std::make_shared<const ReportData>(std::move(data)); }
    // The rows as they would print now.
    ReportData currentData() const;
    // A copy holding its own rows and captions, free of the dataset. Throws
    // std::invalid_argument when a field or sum names a column the rows lack.
    Report snapshot() const;

    // --- output -------------------------------------------------------------
    struct Placement { const Band* band; double y; double h; int row; int first; int last; };
    struct Page { std::vector<Placement> items; };

    // Where the pages of the report break on one page layout: the bands each
    // page holds and where, with the rows they print, but nothing drawn. It
    // refers to the report's bands: valid while the report lives unchanged.
    class Pagination {
    public:
        int pageCount() const { return int(m_pages.size()); }
        const QPageLayout& layout() const { return m_layout; }

    private:
        friend class Report;
        std::vector<Page> m_pages;
        std::shared_ptr<const ReportData> m_data;
        QSizeF m_area; // printable area in report units
        QPageLayout m_layout;
    };

    // Called between pages with the pages done and the pages in all; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    struct PrintResult {
        enum Status { Printed, Cancelled, Failed };
        Status status = Printed;
        QString message; // why it failed, for the user
        int sheets = 0;  // pages sent, copies made by us included
    };

    int pageCount() const;
    Pagination paginate(const QPageLayout& layout) const;
    // Draws one page (0-based) on a painter whose origin is the top left of
    // the printable area; one report unit is logicalDpi/96 device pixels
    // before the painter's own transform.
    void renderPage(QPainter& painter, const Pagination& pages, int index) const;
    // Draws every page on a painter open on a paged device (QPrinter,
    // QPdfWriter) whose origin is the top left of the printable area.
    void render(QPainter& painter, const QPageLayout& layout) const;
    // A cancelled export (cancelled set) leaves no partial file behind.
    bool exportPdf(const QString& path, const Progress& progress = {}, bool* cancelled = nullptr) const;
    // Prints the pages the printer's range asks for (currentPage: the page a
    // preview shows, for a range of the current page), as many copies as it
    // asks for, and tells a printer that is missing, stopped or failing.
    PrintResult print(QPrinter& printer, int currentPage = 1, const Progress& progress = {}) const;
    // The pages (0-based, in order, copies repeated where the device does not
    // make them) that a print on this printer sends.
    static std::vector<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage);

private:
    struct Group { QString column; Band header; Band footer; };
    struct Paint;
    struct BandPlan;
    struct AdvanceCache;

    Group& group(const QString& column);
    std::shared_ptr<const ReportData> rows() const;
    QSizeF printableArea(const QPageLayout& layout) const;
    std::vector<Page> layOut(const ReportData& data, QSizeF area) const;
    double bandHeight(const Band& band, const ReportData& data, int row, double width) const;
    BandPlan planBand(const Band& band, const ReportData& data, double width, AdvanceCache& cache) const;
    double planHeight(const BandPlan& plan, const Band& band, const ReportData& data, int row) const;
    QRectF elementRect(const Element& e, double bandH, double width) const;
    QString elementText(const Element& e, const ReportData& data, const Placement& at, int page, int pages) const;
    void drawBand(Paint& p, const Placement& at, const ReportData& data, int page, int pages) const;
    void validateColumns(const ReportData& data) const;
    bool showsPageNumbers() const;
    QFont qfont(const Font& f) const;
    const Column* findColumn(const QString& name) const;

    Band m_title, m_pageHeader, m_columnHeader, m_detail, m_summary, m_pageFooter;
    Band m_numberFooter; // the automatic page numbers
    std::deque<Group> m_groups;
    std::vector<Column> m_columns;
    double m_columnsLeft = 0;

    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_marginsMm{10, 10, 10, 10};
    bool m_roll = false;
    Font m_font{kDefaultFamily, 9, false};
    bool m_pageNumbers = true;

    const db::DataSet* m_source = nullptr;
    // Shared by the copies of a snapshot; never changed once set.
    std::shared_ptr<const ReportData> m_data = std::make_shared<const ReportData>();
};

} // namespace report
