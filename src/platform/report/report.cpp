/*
 * Holds a report's design, lays its bands out over pages and draws them alike on screen, PDF and
 * printer. paginate() fetches the rows, layOut() measures the bands and records where each one
 * goes, and renderPage() paints the recorded places of one page. Lengths stay in report units
 * until Paint turns them into device pixels, so page breaks do not depend on the device's
 * resolution. A Pagination keeps its rows but points to the bands of the report that made it: that
 * report must stay alive and unchanged while the pages are drawn.
 */
#include "platform/report/report.h"

#include "platform/format/numbers.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace report {

namespace {

QString bare(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

bool sameName(const QString& a, const QString& b) {
    return bare(a).compare(bare(b), Qt::CaseInsensitive) == 0;
}

// Text is measured at print resolution (hinting at screen resolution widens
// glyphs) and given back in report units, the same for every device.
constexpr double kMeasureDpi = 1200;
constexpr double kMeasureScale = kMeasureDpi / kUnitsPerInch;

// The one pixel image exists just to carry a resolution: 1200 / 0.0254 gives 47244 dots per metre.
// This works for fonts sized in points, as qfont() makes them; a size in pixels would not follow
// the resolution.
QFontMetricsF metrics(const QFont& f) {
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return QFontMetricsF(f, &img);
}

double lineHeight(const QFont& f) { return metrics(f).height() / kMeasureScale + 2; }
double textWidth(const QFont& f, const QString& text) { return metrics(f).horizontalAdvance(text) / kMeasureScale; }
double wrappedHeight(const QFont& f, const QString& text, double width, Qt::Alignment align) {
    const QRectF r = metrics(f).boundingRect(QRectF(0, 0, width * kMeasureScale, 1e9), int(Qt::TextWordWrap | align), text);
    return r.height() / kMeasureScale;
}

constexpr double kPad = 3;          // text inset inside a box
constexpr double kPenWidth = 0.8;   // rules and boxes, in report units
const QColor kShade(236, 238, 241); // column caption fill

// Whether a value prints through a number format: numbers, and texts that
// hold one (money kept as decimal text in scratch tables).
bool asNumber(const QVariant& v, double& out) {
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out = v.toDouble();
        return true;
    default: break;
    }
    // Other types are judged by their text: " 12.50 " gives 12.5, while an empty text or "12 元" is
    // no number, and elementText falls back to the display text.
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    out = s.toDouble(&ok);
    return ok;
}

double numberOf(const QVariant& v) {
    double d = 0;
    return asNumber(v, d) ? d : 0.0;
}


Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// Stand-ins, best first, where the default family is not installed. A PDF
// names each glyph by one character of the font's map; Noto CJK maps many
// ideographs and the radicals of the same look (金 and ⾦, 日 and ⽇) to one
// glyph, and the text taken from the PDF then shows the radical. These fonts
// give each its own glyph.
QString printedFamily(const QString&) {
    // Chosen at the first call and kept for the life of the process. If none of the three is
    // installed the default name is returned, and Qt's font matching picks what is drawn.
    static const QString family = [] {
        for (const QString& f : {kDefaultFamily, QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")})
            if (QFontDatabase::hasFamily(f))
                return f;
        return kDefaultFamily;
    }();
    return family;
}

// --- data ----------------------------------------------------------------------

ReportData ReportData::fromDataSet(const db::DataSet& ds) {
    ReportData d;
    if (!ds.isOpen())
        return d;
    const int cols = ds.fieldCount();
    for (int c = 0; c < cols; ++c) {
        d.columns << ds.fieldName(c);
        d.types.push_back(ds.fieldInfo(c).type);
    }
    const int n = ds.recordCount();
    d.rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        std::vector<QVariant> row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            row.push_back(ds.valueAt(r, c));
        d.rows.push_back(std::move(row));
    }
    return d;
}

int ReportData::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (sameName(columns[i], name))
            return i;
    return -1;
}

// Out of range gives a null value, so the -1 of columnIndex and the row -1 of bands without a row
// can be passed in unchecked.
QVariant ReportData::value(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || size_t(col) >= rows[size_t(row)].size())
        return QVariant();
    return rows[size_t(row)][size_t(col)];
}

QString ReportData::displayText(int row, int col) const {
    const auto type = size_t(col) < types.size() && col >= 0 ? types[size_t(col)] : db::FieldInfo::Type::Unknown;
    return db::DataSet::displayText(value(row, col), type);
}

// --- elements and bands --------------------------------------------------------

Element& Element::at(double x, double y) {
    // An element has one way of being placed: at(), under() and across() each cancel the other
    // two, and the last call wins. The size set on the element survives the move.
    m_rect.moveTopLeft({x, y});
    m_underFirst.clear();
    m_underLast.clear();
    m_across = false;
    m_boxed = false;
    return *this;
}

Element& Element::under(const QString& first, const QString& last) {
    m_underFirst = first;
    m_underLast = last;
    m_across = false;
    m_boxed = true;
    return *this;
}

Element& Element::across() {
    m_across = true;
    m_underFirst.clear();
    m_underLast.clear();
    m_boxed = true;
    return *this;
}

Element& Band::add(Element::Kind kind) {
    m_elements.emplace_back();
    m_elements.back().m_kind = kind;
    return m_elements.back();
}

Element& Band::label(const QString& name, const QString& text) {
    Element& e = add(Element::Kind::Text);
    e.m_name = name;
    e.m_text = text;
    return e;
}

Element& Band::text(const QString& caption) {
    Element& e = add(Element::Kind::Text);
    e.m_text = caption;
    return e;
}

Element& Band::field(const QString& column) {
    Element& e = add(Element::Kind::Field);
    e.m_column = column;
    return e;
}

Element& Band::sum(const QString& column) {
    Element& e = add(Element::Kind::Sum);
    e.m_column = column;
    e.under(column);
    return e;
}

Element& Band::count(const QString& prefix) {
    Element& e = add(Element::Kind::Count);
    e.m_text = prefix;
    return e;
}

Element& Band::pageNumber(const QString& pattern) {
    Element& e = add(Element::Kind::PageNumber);
    e.m_text = pattern;
    e.m_rect.setWidth(-1);
    e.m_align = Align::Center;
    return e;
}

Element& Band::hline(double y, double x1, double x2) { return line(x1, y, x2, y); }

Element& Band::line(double x1, double y1, double x2, double y2) {
    Element& e = add(Element::Kind::Line);
    e.m_line = QLineF(x1, y1, x2, y2);
    return e;
}

Element& Band::box(const QRectF& r) {
    Element& e = add(Element::Kind::Box);
    e.m_rect = r;
    return e;
}

// --- report: design ------------------------------------------------------------

Report::Report(const QString& title) {
    // titleText() finds the heading by this name and the lookup throws when it is missing or
    // doubled, so no other label may use it.
    m_title.label(QStringLiteral("QRLabel1"), title).at(0, 6).width(-1).align(Align::Center).pointSize(14).bold();
    m_numberFooter.pageNumber().at(0, 6).pointSize(8);
}

Report& Report::paper(QPageSize::PageSizeId id) {
    m_pageSize = QPageSize(id);
    m_roll = false;
    return *this;
}

Report& Report::paperMm(double width, double height) {
    // ExactMatch keeps Qt from replacing the size with a standard one close to it. Portrait is set
    // so that the width given is the width across the page, even after an earlier landscape().
    m_pageSize = QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    m_orientation = QPageLayout::Portrait;
    m_roll = false;
    return *this;
}

// The 100 mm is provisional, as pageLayout() works out the real length from the content. paperMm()
// clears m_roll, so the flag must be set after the call.
Report& Report::rollPaper(double widthMm) {
    paperMm(widthMm, 100);
    m_roll = true;
    return *this;
}

Report& Report::landscape(bool on) {
    m_orientation = on ? QPageLayout::Landscape : QPageLayout::Portrait;
    return *this;
}

Report& Report::margins(double leftMm, double topMm, double rightMm, double bottomMm) {
    m_marginsMm = QMarginsF(leftMm, topMm, rightMm, bottomMm);
    return *this;
}

Report& Report::font(const Font& f) {
    if (!f.family.isEmpty())
        m_font.family = f.family;
    if (f.pointSize > 0)
        m_font.pointSize = f.pointSize;
    m_font.bold = f.bold;
    return *this;
}

// The order of first mention is the nesting order, outermost first. A second call with the same
// column finds the existing group, which is how a header and a footer come to share one.
Report::Group& Report::group(const QString& column) {
    for (Group& g : m_groups)
        if (sameName(g.column, column))
            return g;
    m_groups.push_back(Group{column, {}, {}});
    return m_groups.back();
}

Band& Report::groupHeader(const QString& column) { return group(column).header; }
Band& Report::groupFooter(const QString& column) { return group(column).footer; }

Report& Report::titleLine(const QString& left, const QString& middle, const QString& right) {
    const double y = 44;
    m_title.label(left).at(0, y).width(-1);
    m_title.label(middle).at(0, y).width(-1).align(Align::Center);
    m_title.label(right).at(0, y).width(-1).align(Align::Right);
    return *this;
}

Report& Report::columns(std::vector<Column> cols, double left) {
    m_columns = std::move(cols);
    m_columnsLeft = left;
    if (m_columnHeader.height() == 0)
        m_columnHeader.setHeight(kRowHeight);
    if (m_detail.height() == 0)
        m_detail.setHeight(kRowHeight);
    for (const Column& c : m_columns) {
        m_columnHeader.text(c.caption).under(c.dataField()).align(Align::Center).shaded().bold();
        // Long texts wrap and the row grows, so a remark is never cut off.
        m_detail.field(c.dataField()).under(c.dataField()).align(c.align).format(c.format).wrap(c.format.isEmpty());
    }
    return *this;
}

// Data fields are searched in full before captions, so a caption that equals another column's
// field cannot hide that column. The result points into m_columns, and elementRect compares it by
// address.
const Column* Report::findColumn(const QString& name) const {
    for (const Column& c : m_columns)
        if (sameName(c.dataField(), name))
            return &c;
    for (const Column& c : m_columns)
        if (sameName(c.caption, name))
            return &c;
    return nullptr;
}

Element* Report::label(const QString& name) {
    return const_cast<Element*>(std::as_const(*this).label(name));
}

// The search goes on after a hit so that a name used twice is reported instead of one of the two
// being changed unnoticed. The result is never null: a missing name throws too.
const Element* Report::label(const QString& name) const {
    const Element* found = nullptr;
    auto look = [&](const Band& b) {
        for (const Element& e : b.m_elements)
            if (!e.m_name.isEmpty() && e.m_name == name) {
                if (found)
                    throw std::invalid_argument(("报表中标签重名：" + name).toStdString());
                found = &e;
            }
    };
    for (const Band* b : {&m_title, &m_pageHeader, &m_columnHeader, &m_detail, &m_summary, &m_pageFooter})
        look(*b);
    for (const Group& g : m_groups) {
        look(g.header);
        look(g.footer);
    }
    if (!found)
        throw std::invalid_argument(("报表中没有标签：" + name).toStdString());
    return found;
}

QString Report::titleText() const { return label(QStringLiteral("QRLabel1"))->text(); }

QPageLayout Report::pageLayout() const {
    QPageLayout layout(m_pageSize, m_orientation, m_marginsMm, QPageLayout::Millimeter);
    if (!m_roll)
        return layout;
    // The roll is cut after the last band.
    const auto data = rows();
    const double width = bodyWidth();
    // With a height of 1e9 nothing overflows and the content lands on one page, whose lowest edge
    // gives the length. An edge at 480 units, with 96 units to the inch and margins of 5 mm, makes
    // 127 + 5 + 5 = 137 mm; short content is held at 30 mm.
    const auto pages = layOut(*data, QSizeF(width, 1e9));
    double end = 0;
    for (const Placement& p : pages.front().items)
        end = std::max(end, p.y + p.h);
    const double lengthMm = std::max(30.0, end * 25.4 / kUnitsPerInch + m_marginsMm.top() + m_marginsMm.bottom());
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    return QPageLayout(QPageSize(QSizeF(size.width(), lengthMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, m_marginsMm, QPageLayout::Millimeter);
}

// Takes the design's own paper and not pageLayout(), which calls this for a roll and would recurse
// without end.
double Report::bodyWidth() const {
    const QPageLayout layout(m_pageSize, m_orientation, m_marginsMm, QPageLayout::Millimeter);
    return mm(layout.paintRect(QPageLayout::Millimeter).width());
}

// --- report: data --------------------------------------------------------------

ReportData Report::currentData() const { return *rows(); }

// An attached dataset is read afresh at each call, so two calls can see different rows: a roll
// takes one reading for its length and another for its pages. snapshot() makes them agree.
std::shared_ptr<const ReportData> Report::rows() const {
    return m_source ? std::make_shared<const ReportData>(ReportData::fromDataSet(*m_source)) : m_data;
}

// An unknown column would not stop the layout: elementRect would stretch the element over the
// whole table, a field would print nothing and a sum would come to zero. Here it becomes an
// exception that names the column.
void Report::validateColumns(const ReportData& data) const {
    auto check = [&](const Band& b) {
        for (const Element& e : b.m_elements) {
            if (!e.m_underFirst.isEmpty() && !findColumn(e.m_underFirst))
                throw std::invalid_argument(("报表列不存在：" + e.m_underFirst).toStdString());
            if (!e.m_underLast.isEmpty() && !findColumn(e.m_underLast))
                throw std::invalid_argument(("报表列不存在：" + e.m_underLast).toStdString());
            const bool bound = e.m_kind == Element::Kind::Field || e.m_kind == Element::Kind::Sum;
            // A closed dataset prints no rows and has no columns to check.
            if (bound && !data.columns.isEmpty() && data.columnIndex(e.m_column) < 0)
                throw std::invalid_argument(("报表数据中没有字段：" + e.m_column).toStdString());
        }
    };
    for (const Band* b : {&m_title, &m_pageHeader, &m_columnHeader, &m_detail, &m_summary, &m_pageFooter})
        check(*b);
    for (const Group& g : m_groups) {
        check(g.header);
        check(g.footer);
        if (!data.columns.isEmpty() && data.columnIndex(g.column) < 0)
            throw std::invalid_argument(("报表数据中没有字段：" + g.column).toStdString());
    }
}

// Clearing m_source after the rows are taken makes rows() of the copy return that one reading.
// Columns are checked against the same rows that will be printed.
Report Report::snapshot() const {
    Report copy = *this;
    copy.m_data = rows();
    copy.m_source = nullptr;
    copy.validateColumns(*copy.m_data);
    return copy;
}

// --- report: layout ------------------------------------------------------------

QFont Report::qfont(const Font& f) const {
    QFont font(printedFamily(f.family.isEmpty() ? m_font.family : f.family));
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : m_font.pointSize);
    font.setBold(f.bold || m_font.bold);
    // Shaping gives Latin digits glyphs outside the font's character map, and a
    // PDF then cannot tell which characters they are (search, copy).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The rectangle is relative to the band's top left corner. Column-bound elements take the full
// bandH, so the boxes of a row close with one another; free ones use their own rectangle, where a
// height of zero or less becomes one line of the font.
QRectF Report::elementRect(const Element& e, double bandH, double width) const {
    if (e.m_across || !e.m_underFirst.isEmpty()) {
        double extent = 0;
        for (const Column& c : m_columns)
            extent += c.width;
        // Columns wider than the paper shrink to fit rather than run off the page.
        const double avail = width - m_columnsLeft;
        // Columns totalling 800 units on 600 available give k = 0.75, so a column of 200 becomes
        // 150. Captions, values and sums pass through here and shrink alike.
        const double k = extent > avail && extent > 0 ? avail / extent : 1.0;
        double x1 = m_columnsLeft, x2 = m_columnsLeft + extent * k;
        if (!e.m_across) {
            const Column* first = findColumn(e.m_underFirst);
            const Column* last = e.m_underLast.isEmpty() ? first : findColumn(e.m_underLast);
            double x = m_columnsLeft;
            for (const Column& c : m_columns) {
                if (&c == first)
                    x1 = x;
                if (&c == last)
                    x2 = x + c.width * k;
                x += c.width * k;
            }
        }
        return QRectF(x1, 0, x2 - x1, bandH);
    }
    QRectF r = e.m_rect;
    if (r.width() < 0)
        r.setWidth(width - r.x());
    if (r.height() <= 0)
        r.setHeight(lineHeight(qfont(e.m_font)));
    return r;
}

// What a band's height depends on, worked out once for a layout: the
// height its fixed elements need, and the wrapping texts that may need more.
struct Report::BandPlan {
    // e points into the band and advances into an AdvanceCache: both must outlive the plan, which
    // is why callers declare the cache before it.
    struct Wrap {
        const Element* e;
        QRectF r;
        QFont font;
        int col;           // the data column of a field, else -1
        double oneLine;    // the height one line of the font needs
        double room;       // the width the text wraps in
        std::vector<float>* advances; // per character of the font, -1 until measured
    };
    double fixed = 0;
    std::vector<Wrap> wraps;
};

// A long list lays out hundreds of thousands of rows: texts that plainly fit
// on one line are told by the sum of their characters' advances (no shaping,
// so no text is wider than that), and only the others are wrapped.
struct Report::AdvanceCache {
    std::map<QString, std::unique_ptr<std::vector<float>>> byFont;
    std::vector<float>* of(const QFont& f) {
        auto& slot = byFont[f.key()];
        if (!slot)
            slot = std::make_unique<std::vector<float>>(0x10000, -1.0f);
        return slot.get();
    }
};

namespace {

// -1 when the text has characters measured only in context.
double summedAdvance(const QString& text, const QFont& font, std::vector<float>& advances) {
    double sum = 0;
    for (const QChar c : text) {
        // Half of a surrogate pair has no width of its own, and a line break means more than one
        // line whatever the sum; the caller then wraps the text in full.
        if (c.isSurrogate() || c == u'\n' || c == u'\r')
            return -1;
        float& a = advances[c.unicode()];
        if (a < 0)
            a = float(metrics(font).horizontalAdvance(c) / kMeasureScale);
        sum += a;
    }
    return sum;
}

} // namespace

double Report::bandHeight(const Band& band, const ReportData& data, int row, double width) const {
    AdvanceCache cache;
    const BandPlan plan = planBand(band, data, width, cache);
    return planHeight(plan, band, data, row);
}

Report::BandPlan Report::planBand(const Band& band, const ReportData& data, double width, AdvanceCache& cache) const {
    BandPlan plan;
    double h = band.m_height;
    const double designed = h > 0 ? h : kRowHeight;
    for (const Element& e : band.m_elements) {
        double bottom = 0;
        if (e.m_kind == Element::Kind::Line) {
            bottom = std::max(e.m_line.y1(), e.m_line.y2()) + 1;
        } else {
            const QRectF r = elementRect(e, designed, width);
            // In a band without a set height, free elements get 4 units of space below them. Boxed
            // ones get none, or the boxes of one row would not touch those of the next.
            bottom = r.bottom() + (band.m_height > 0 || e.m_boxed ? 0 : 4);
            if (e.m_wrap && r.width() > 2 * kPad) {
                const QFont font = qfont(e.m_font);
                const double room = r.width() - 2 * kPad;
                const int col = e.m_kind == Element::Kind::Field ? data.columnIndex(e.m_column) : -1;
                const double oneLine = wrappedHeight(font, QStringLiteral("X"), room, qtAlign(e.m_align));
                plan.wraps.push_back(BandPlan::Wrap{&e, r, font, col, oneLine, room, cache.of(font)});
            }
        }
        h = std::max(h, bottom);
    }
    plan.fixed = h;
    return plan;
}

double Report::planHeight(const BandPlan& plan, const Band& band, const ReportData& data, int row) const {
    double h = plan.fixed;
    if (plan.wraps.empty())
        return h;
    const Placement at{&band, 0, band.m_height > 0 ? band.m_height : kRowHeight, row, 0, data.rowCount() - 1};
    for (const BandPlan::Wrap& w : plan.wraps) {
        QString text;
        // An unformatted field uses the column index found by planBand; elementText would search
        // the column by name again for every row.
        if (w.col >= 0 && w.e->m_format.isEmpty())
            text = row < 0 ? QString() : data.displayText(row, w.col);
        else
            text = elementText(*w.e, data, at, 1, 1);
        // The sum is cheap and decides just when it fits the room: 150 units in a room of 194 is
        // one line. Text that cannot be summed, is too wide or is empty goes through real
        // wrapping.
        const double line = text.isEmpty() ? -1 : summedAdvance(text, w.font, *w.advances);
        const double need = line >= 0 && line <= w.room ? w.oneLine
                                                        : wrappedHeight(w.font, text, w.room, qtAlign(w.e->m_align));
        // The text is inset by kPad above and below, as drawBand draws it: two lines needing 30
        // units at the top of the band make it 36 high, or fixed if that is more.
        h = std::max(h, w.r.top() + need + 2 * kPad);
    }
    return h;
}

std::vector<Report::Page> Report::layOut(const ReportData& data, QSizeF area) const {
    const double width = area.width();
    const int n = data.rowCount();
    const bool hasRows = n > 0 && !m_detail.isEmpty();
    AdvanceCache cache;
    std::map<const Band*, BandPlan> plans;
    auto heightOf = [&](const Band& band, int row) {
        auto it = plans.find(&band);
        if (it == plans.end())
            it = plans.emplace(&band, planBand(band, data, width, cache)).first;
        return planHeight(it->second, band, data, row);
    };

    // The strip for the page number is kept free on each page although a report of one page shows
    // no number in renderPage: the page count is not known until the layout is done. A report's
    // own page footer takes the place of the number.
    const Band* footer = !m_pageFooter.isEmpty() ? &m_pageFooter : (m_pageNumbers && !m_roll ? &m_numberFooter : nullptr);
    const double bottom = area.height() - (footer ? heightOf(*footer, -1) : 0);

    std::vector<Page> pages;
    double y = 0;
    bool body = false; // something besides the repeated headers is on the page

    auto put = [&](const Band& band, double h, int row, int first, int last) {
        pages.back().items.push_back(Placement{&band, y, h, row, first, last});
        y += h;
    };
    auto newPage = [&](bool first) {
        pages.emplace_back();
        y = 0;
        body = false;
        // These bands get the full row range, so a sum or count in them covers the whole report,
        // not the page. They are put without an overflow check and leave body false.
        for (const Band* b : {&m_pageHeader, first ? &m_title : nullptr, &m_columnHeader})
            if (b && !b->isEmpty())
                put(*b, heightOf(*b, -1), -1, 0, n - 1);
    };
    auto place = [&](const Band& band, int row, int first, int last) {
        if (band.isEmpty())
            return;
        const double h = heightOf(band, row);
        // A band taller than the page would not fit on a new one either. With bottom at 1000 and a
        // band of 1200, a page with nothing but its headers takes the band and lets it run over,
        // instead of being left empty.
        if (body && y + h > bottom)
            newPage(false);
        put(band, h, row, first, last);
        body = true;
    };

    newPage(true);
    if (hasRows) {
        // breakAt[r]: the outermost group whose value changes at row r.
        const int levels = int(m_groups.size());
        // With groups by shop and then day, a new shop gives 0, a new day in the same shop 1, and
        // no change 2, which opens nothing. Entry 0 stays 0, so the first row opens both.
        // Neighbouring rows are compared, so rows must come sorted by the groups: a value that
        // returns later starts a new group.
        std::vector<int> breakAt(size_t(n) + 1, 0);
        std::vector<int> groupCol;
        for (const Group& g : m_groups)
            groupCol.push_back(data.columnIndex(g.column));
        for (int r = 1; r < n; ++r) {
            int level = levels;
            for (int i = 0; i < levels; ++i)
                if (data.value(r, groupCol[size_t(i)]) != data.value(r - 1, groupCol[size_t(i)])) {
                    level = i;
                    break;
                }
            breakAt[size_t(r)] = level;
        }
        // A header is placed before its rows and needs the group's last row for sums and counts.
        // For breakAt 0, 2, 1, 2, 0 the group from row 0 ends at row 3 on level 0 and at row 1 on
        // level 1.
        auto groupEnd = [&](int start, int level) {
            int t = start + 1;
            while (t < n && breakAt[size_t(t)] > level)
                ++t;
            return t - 1;
        };
        std::vector<int> groupStart(size_t(levels), 0);
        for (int r = 0; r < n; ++r) {
            for (int i = breakAt[size_t(r)]; i < levels; ++i) {
                groupStart[size_t(i)] = r;
                place(m_groups[size_t(i)].header, r, r, groupEnd(r, i));
            }
            place(m_detail, r, r, r);
            // Footers close from the innermost group outwards, as far as the next row's break
            // reaches; after the last row 0 closes them all. r is the last row of each group
            // closed here, so the footer's range is exact.
            const int closes = r + 1 < n ? breakAt[size_t(r) + 1] : 0;
            for (int i = levels - 1; i >= closes; --i)
                place(m_groups[size_t(i)].footer, r, groupStart[size_t(i)], r);
        }
    }
    place(m_summary, -1, 0, n - 1);
    return pages;
}

QString Report::elementText(const Element& e, const ReportData& data, const Placement& at, int page, int pages) const {
    switch (e.m_kind) {
    case Element::Kind::Text: return e.m_text;
    case Element::Kind::Field: {
        const int col = data.columnIndex(e.m_column);
        if (col < 0 || at.row < 0)
            return QString();
        double d = 0;
        if (!e.m_format.isEmpty() && asNumber(data.value(at.row, col), d))
            return formatNumber(d, e.m_format);
        return data.displayText(at.row, col);
    }
    case Element::Kind::Sum: {
        const int col = data.columnIndex(e.m_column);
        double total = 0;
        if (col >= 0)
            for (int r = std::max(0, at.first); r <= at.last && r < data.rowCount(); ++r)
                total += numberOf(data.value(r, col));
        QString format = e.m_format;
        // A sum without a format of its own takes that of its column, so the total looks like the
        // figures above it; kMoneyPattern comes last.
        if (format.isEmpty()) {
            const Column* c = findColumn(e.m_column);
            format = c && !c->format.isEmpty() ? c->format : kMoneyPattern;
        }
        return e.m_text + formatNumber(total, format);
    }
    case Element::Kind::Count:
        return e.m_text + QString::number(std::max(0, at.last - at.first + 1));
    case Element::Kind::PageNumber: return e.m_text.arg(page).arg(pages);
    case Element::Kind::Line:
    case Element::Kind::Box: break;
    }
    return QString();
}

// --- report: drawing -----------------------------------------------------------

struct Report::Paint {
    QPainter& p;
    double s;     // device pixels per report unit
    double width; // printable width in report units
    QRectF dev(const QRectF& r) const { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }
    QPointF dev(const QPointF& pt) const { return pt * s; }
    QPen pen() const { return QPen(Qt::black, kPenWidth * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }
};

void Report::drawBand(Paint& p, const Placement& at, const ReportData& data, int page, int pages) const {
    const double width = p.width;
    for (const Element& e : at.band->m_elements) {
        if (e.m_kind == Element::Kind::Line) {
            QLineF l = e.m_line;
            if (l.x2() < 0)
                l.setP2(QPointF(width, l.y2()));
            l.translate(0, at.y);
            p.p.setPen(p.pen());
            p.p.drawLine(QLineF(p.dev(l.p1()), p.dev(l.p2())));
            continue;
        }
        QRectF r = elementRect(e, at.h, width).translated(0, at.y);
        if (e.m_kind == Element::Kind::Box) {
            p.p.setPen(p.pen());
            p.p.setBrush(Qt::NoBrush);
            p.p.drawRect(p.dev(r));
            continue;
        }
        const QString text = elementText(e, data, at, page, pages);
        const QFont font = qfont(e.m_font);
        if (e.m_rect.width() == 0 && !e.m_across && e.m_underFirst.isEmpty())
            r.setWidth(textWidth(font, text) + 2);
        // planHeight may have made the band taller than the element's own rectangle; the wrapped
        // text needs that extra height.
        if (e.m_wrap)
            r.setBottom(std::max(r.bottom(), at.y + at.h));
        // The fill goes first, or it would cover the inner half of the box's line.
        if (e.m_shaded)
            p.p.fillRect(p.dev(r), kShade);
        if (e.m_boxed) {
            p.p.setPen(p.pen());
            p.p.setBrush(Qt::NoBrush);
            p.p.drawRect(p.dev(r));
        }
        const QRectF inner = e.m_boxed ? r.adjusted(kPad, 0, -kPad, 0) : r;
        int flags = int(qtAlign(e.m_align));
        flags |= int(Qt::AlignVCenter) | (e.m_wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
        p.p.setFont(font);
        p.p.setPen(Qt::black);
        p.p.drawText(p.dev(e.m_wrap ? inner.adjusted(0, kPad, 0, -kPad) : inner), flags, text);
    }
}

QSizeF Report::printableArea(const QPageLayout& layout) const {
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    return QSizeF(mm(paint.width()), m_roll ? 1e9 : mm(paint.height()));
}

// Rows, area and pages are kept together because renderPage needs the very rows the places were
// measured with: a row index or a height from another reading would not match.
Report::Pagination Report::paginate(const QPageLayout& layout) const {
    Pagination p;
    p.m_data = rows();
    p.m_area = printableArea(layout);
    p.m_layout = layout;
    p.m_pages = layOut(*p.m_data, p.m_area);
    return p;
}

void Report::renderPage(QPainter& painter, const Pagination& pages, int index) const {
    if (index < 0 || index >= pages.pageCount())
        return;
    const ReportData& data = *pages.m_data;
    const QSizeF area = pages.m_area;
    // Units become pixels through the device's logical resolution alone, with any zoom left to the
    // painter's own transform. The origin must be the top left of the printable area: PDF writer
    // and printer start there by default, and the preview translates to it.
    Paint p{painter, painter.device()->logicalDpiX() / kUnitsPerInch, area.width()};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int count = pages.pageCount();
    for (const Placement& at : pages.m_pages[size_t(index)].items)
        drawBand(p, at, data, index + 1, count);
    const Band* footer = !m_pageFooter.isEmpty() ? &m_pageFooter : (showsPageNumbers() && count > 1 ? &m_numberFooter : nullptr);
    if (footer) {
        // layOut reserved the height that this same measurement gives, so the footer has its strip
        // below the body.
        const double h = bandHeight(*footer, data, -1, area.width());
        drawBand(p, Placement{footer, area.height() - h, h, -1, 0, data.rowCount() - 1}, data, index + 1, count);
    }
    painter.restore();
}

bool Report::showsPageNumbers() const { return m_pageNumbers && !m_roll && m_pageFooter.isEmpty(); }

namespace {

// Draws the pages in order on an open painter; false when the device refused
// a page or the progress asked to stop (cancelled says which).
bool drawPages(const Report& report, QPainter& painter, const Report::Pagination& pages, const std::vector<int>& order,
               const Report::Progress& progress, bool& cancelled) {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
    const int total = int(order.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each page with the number already done; false stops the job between pages.
        // The answer to the last call is ignored, as there is nothing left to stop.
        if (progress && !progress(i, total)) {
            cancelled = true;
            return false;
        }
        // The first page is open once the painter has begun; a break before it would leave a blank
        // sheet. A device without pages gets no breaks.
        if (i > 0 && paged && !paged->newPage())
            return false;
        report.renderPage(painter, pages, order[size_t(i)]);
    }
    if (progress)
        progress(total, total);
    return true;
}

std::vector<int> allPages(int count) {
    std::vector<int> order(size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    return order;
}

// Why the printer cannot take a job now ("" when it can). A file is no
// printer; a printer without a file is checked whatever its format (the
// toolkit writes to a PDF printer when the name it is given is unknown).
QString printerProblem(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return QString();
    const QString name = printer.printerName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty())
        return QStringLiteral("打印失败，没有选定打印机，请检查打印机设置！");
    if (info.isNull())
        return QStringLiteral("打印失败，找不到打印机“%1”，请检查打印机设置！").arg(name);
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return QStringLiteral("打印失败，打印机“%1”已停止或出错，请检查打印机设置！").arg(name);
    return QString();
}

} // namespace

void Report::render(QPainter& painter, const QPageLayout& layout) const {
    const Pagination pages = paginate(layout);
    bool cancelled = false;
    drawPages(*this, painter, pages, allPages(pages.pageCount()), {}, cancelled);
}

int Report::pageCount() const { return paginate(pageLayout()).pageCount(); }

bool Report::exportPdf(const QString& path, const Progress& progress, bool* cancelled) const {
    bool stopped = false, written = false;
    {
        // The file is closed when the writer goes.
        QPdfWriter writer(path);
        writer.setResolution(600);
        // The page layout has to be set before the painter begins for it to hold for the first
        // page. Pages are then cut by the layout read back from the writer, so they match what it
        // accepted.
        writer.setPageLayout(pageLayout());
        writer.setTitle(titleText());
        writer.setCreator(QStringLiteral("溪檀保健养生馆管理系统"));
        QPainter painter;
        if (painter.begin(&writer)) {
            const Pagination pages = paginate(writer.pageLayout());
            const bool drawn = drawPages(*this, painter, pages, allPages(pages.pageCount()), progress, stopped);
            // end() stands first so that it runs even when drawing failed or was stopped.
            written = painter.end() && drawn;
        }
    }
    // Done after the block, when the writer has closed the file, so that no half-written PDF stays
    // behind after a cancel.
    if (stopped)
        QFile::remove(path);
    if (cancelled)
        *cancelled = stopped;
    return written && !stopped;
}

// Returns 0-based indices in printing order, while the printer's ranges and currentPage count from
// 1. An empty result means that there is no page to print, which print() reports as a failure.
std::vector<int> Report::pagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
    if (pageCount <= 0)
        return {};
    // The dialog's "Pages" field may list several ranges ("1-3,7").
    const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    std::vector<int> once;
    if (printer.printRange() == QPrinter::CurrentPage) {
        once.push_back(std::clamp(currentPage, 1, pageCount) - 1);
    } else {
        // A report has no selection (the dialog never offers one): a
        // selection, like no range, prints every page.
        const int last = ranges.isEmpty() ? pageCount : std::min(pageCount, ranges.lastPage());
        // For "1-3,7" on a report of 5 pages the loop runs from 1 to 5, and contains() lets 1, 2
        // and 3 through: the indices are 0, 1, 2.
        for (int p = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage()); p <= last; ++p)
            if (ranges.isEmpty() || ranges.contains(p))
                once.push_back(p - 1);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(once.begin(), once.end());
    // A spooler makes the copies itself where the device says so; else they
    // are printed here, once each.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (copies == 1)
        return once;
    std::vector<int> out;
    // Two copies of pages 0 and 1 go out as 0, 1, 0, 1 when collated and as 0, 0, 1, 1 otherwise.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), once.begin(), once.end());
    } else {
        for (int p : once)
            out.insert(out.end(), size_t(copies), p);
    }
    return out;
}

Report::PrintResult Report::print(QPrinter& printer, int currentPage, const Progress& progress) const {
    static const QString failed = QStringLiteral("打印失败，请检查打印机设置！");
    PrintResult result;
    auto fail = [&](const QString& why) {
        result.status = PrintResult::Failed;
        result.message = why.isEmpty() ? failed : why;
        return result;
    };
    if (const QString why = printerProblem(printer); !why.isEmpty())
        return fail(why);
    // The printer's layout counts here, not the report's own: the user may have chosen other
    // paper, and the breaks have to suit it.
    const Pagination pages = paginate(printer.pageLayout());
    const std::vector<int> order = pagesToPrint(printer, pages.pageCount(), currentPage);
    if (order.empty())
        return fail(QStringLiteral("打印失败，所选页码范围内没有页面！"));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(failed);
    bool cancelled = false;
    const bool drawn = drawPages(*this, painter, pages, order, progress, cancelled);
    // abort() comes before end(), since ending the painter would otherwise complete the job with
    // the pages drawn so far. end() still runs, to release the printer.
    if (cancelled)
        printer.abort();
    const bool ended = painter.end();
    if (cancelled) {
        result.status = PrintResult::Cancelled;
        return result;
    }
    // A job the spooler did not take still ends the painter well: the
    // printer's state and presence afterwards tell.
    if (!drawn || !ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return fail(failed);
    if (const QString why = printerProblem(printer); !why.isEmpty())
        return fail(why);
    // Counts the pages sent from here, repeats for copies included; copies that the device makes
    // itself are not in it.
    result.sheets = int(order.size());
    return result;
}

} // namespace report
