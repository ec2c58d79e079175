/*
 * Draws a series of labelled values as a bar chart, on screen and on paper, and names the bar
 * under the mouse in a tooltip. buildBarChart copies two dataset columns into a series and gives
 * it to the view, which then owns it. layoutFor settles the geometry, from the axis scale to which
 * texts are shown, and both draw and barAt start from it, so what is painted and what is hit
 * agree. Printing runs the same draw through a scaled painter.
 */
#include "shared/barchart.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPageRanges>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"

namespace barchart {

namespace {

// Digits after the point that the step needs (0.25 -> 2, 2.5 -> 1, 250 -> 0).
int decimalsOf(double step) {
    // Tries ever more digits until the shifted step is whole: 0.25 gives 0.25, 2.5 and then 25, so
    // two digits. The tolerance grows with the number, as floating-point error does.
    for (int d = 0; d < 8; ++d) {
        const double s = step * std::pow(10.0, d);
        if (std::fabs(s - std::round(s)) < 1e-6 * std::max(1.0, s))
            return d;
    }
    // A step that needs more digits than this is shown with eight.
    return 8;
}

} // namespace

double roundStep(double rough, Measure m) {
    // Written as a negation so that NaN ends here too, before the logarithm.
    if (!(rough > 0) || !std::isfinite(rough))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double s = f * decade;
        if (m == Measure::Count && (s < 1 || std::fabs(s - std::round(s)) > 1e-9))
            continue;
        // The slack accepts a candidate that rough exceeds only by rounding error.
        if (s >= rough * (1 - 1e-9))
            return m == Measure::Count ? std::round(s) : s;
    }
    // A count below 1 per step still steps by 1.
    return m == Measure::Count ? std::max(1.0, std::round(10 * decade)) : 10 * decade;
}

// Both ends are multiples of the step, but the quotient may come out as 3.9999, so it is rounded
// rather than cut.
int Scale::steps() const { return int(std::lround((high - low) / step)); }

QString Scale::tickText(int i) const {
    // All ticks get the same number of digits: two decimals give the pattern "0.00".
    const QString pattern = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
    return formatNumber(tick(i), pattern);
}

// Finds an axis that includes 0, ends on multiples of a round step and has at most maxSteps steps.
// For -3 to 97 with 5 steps of money, step 20 would run from -20 to 100 in 6 steps, so the next
// step, 25, is taken: -25 to 100 in 5. An end that is not finite counts as 0.
Scale scaleFor(double lowest, double highest, int maxSteps, Measure m) {
    double lo = std::isfinite(lowest) ? std::min(lowest, 0.0) : 0.0;
    double hi = std::isfinite(highest) ? std::max(highest, 0.0) : 0.0;
    // Empty or all-zero data still gets a range, so Layout::y never divides by a span of 0 on its
    // account.
    if (!(hi > lo))
        hi = 1;
    maxSteps = std::max(1, maxSteps);
    Scale s;
    s.step = roundStep((hi - lo) / maxSteps, m);
    for (;;) {
        // The slack keeps an end that is already a multiple of the step from moving out by a whole
        // step through rounding error.
        s.low = std::floor(lo / s.step + 1e-9) * s.step;
        s.high = std::ceil(hi / s.step - 1e-9) * s.step;
        if ((s.high - s.low) / s.step <= maxSteps + 1e-9)
            break;
        // Rounding out at both ends took one step too many: the next round step.
        s.step = roundStep(s.step * 1.000001, m);
    }
    s.decimals = decimalsOf(s.step);
    return s;
}

QString markText(double value, Measure m) {
    return m == Measure::Money ? formatMoney(value) : formatNumber(value, QStringLiteral("0"));
}

const QList<QColor>& palette() {
    // Strong hues only: every one keeps a contrast of at least 3:1 on white,
    // and neighbours differ in hue.
    static const QList<QColor> colors = {
        QColor(0xd6, 0x27, 0x28), QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c), QColor(0xe8, 0x71, 0x0a),
        QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xd6, 0x36, 0x8f), QColor(0x0e, 0x8a, 0x94),
        QColor(0x5f, 0x6b, 0x73), QColor(0x7a, 0x7d, 0x00), QColor(0x39, 0x49, 0xab), QColor(0xb9, 0x77, 0x0e),
    };
    return colors;
}

// --- series ------------------------------------------------------------------------

BarSeries::BarSeries(Measure measure, QObject* parent) : QObject(parent), m_measure(measure) {}

void BarSeries::reserve(int n) {
    m_labels.reserve(n);
    m_values.reserve(size_t(n));
}

// Labels and values are parallel lists: index i in both is the same bar.
void BarSeries::append(const QString& label, double value) {
    m_labels.append(label);
    m_values.push_back(value);
}

// --- layout ------------------------------------------------------------------------

double Layout::y(double v) const {
    // Pixels grow downwards, so the highest value lies at the top. On a scale of 0 to 100 over 200
    // pixels from row 10, the value 25 lands at 10 + 75 / 100 * 200 = 160.
    const double span = scale.high - scale.low;
    return values.top() + (scale.high - v) / span * values.height();
}

QRectF Layout::bar(int i, double value) const {
    // The bar takes 70 percent of its slot, centred: a slot of 20 gives 14 pixels with 3 free on
    // either side. It never gets thinner than one pixel.
    const double w = std::max(1.0, slot * 0.7);
    const double x = plot.left() + i * slot + (slot - w) / 2;
    // The bar spans from the zero line to the value, so negative values hang below it and 0 gives
    // no height.
    const double y0 = y(0);
    const double y1 = y(value);
    return QRectF(x, std::min(y0, y1), w, std::fabs(y1 - y0));
}

// A turned mark swaps width and height. Marks stand 3 pixels above a bar of 0 or more and 3 pixels
// below a negative one.
QRect Layout::markRect(int i, double value, int textWidth) const {
    const int cx = int(std::lround(plot.left() + (i + 0.5) * slot));
    const int w = marksUpright ? textWidth : lineHeight;
    const int h = marksUpright ? lineHeight : textWidth;
    const int left = cx - (w + 1) / 2;
    if (value >= 0)
        return QRect(left, int(std::floor(y(value))) - 3 - h, w, h);
    return QRect(left, int(std::ceil(y(value))) + 3, w, h);
}

QRect Layout::labelRect(int i, int lineHeight) const {
    const double cx = plot.left() + (i + 0.5) * slot;
    // Upright labels leave 2 pixels free at either side of the slot, matching the 4 that layoutFor
    // takes off labelExtent. Turned ones get a column one line wide, centred on the slot.
    if (upright)
        return QRect(int(std::lround(cx - slot / 2)) + 2, labels.top() + 2, labelExtent, lineHeight);
    return QRect(int(std::lround(cx - lineHeight / 2.0)), labels.top() + 3, lineHeight, labelExtent);
}

// --- view --------------------------------------------------------------------------

BarChartView::BarChartView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so draw has to paint the whole area, which it does with
    // its white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

BarChartView::~BarChartView() = default;

// Takes ownership: the former series is deleted, so pointers to it become invalid. Passing the
// current one again must return early, or it would be deleted while still in use. Null leaves an
// empty chart.
void BarChartView::setSeries(BarSeries* series) {
    if (series == m_series)
        return;
    delete m_series;
    m_series = series;
    if (m_series)
        m_series->setParent(this);
    update();
}

void BarChartView::clear() { setSeries(nullptr); }

void BarChartView::setTitle(const QString& title) {
    m_title = title;
    update();
}

void BarChartView::setFoot(const QString& foot) {
    m_foot = foot;
    update();
}

QFont BarChartView::chartFont() const {
    QFont f = font();
    // Turns points into pixels, 9 points at 96 dpi giving 12, so that text keeps its proportion to
    // the chart on a printer with another resolution. A font set in pixels reports no point size
    // and stays as it is.
    if (f.pointSizeF() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() * logicalDpiY() / 72.0))));
    return f;
}

Layout BarChartView::layoutFor(const QRect& area) const { return layoutFor(area, chartFont()); }

// Takes title and foot off the area first, then balances axis, marks and labels in the loop, and
// derives the final rectangles only after it.
Layout BarChartView::layoutFor(const QRect& area, const QFont& font) const {
    Layout L;
    const QFontMetrics fm(font);
    QFont titleFont = font;
    titleFont.setBold(true);
    const QFontMetrics tfm(titleFont);
    const int pad = 6;
    const int lh = fm.height();
    const int n = m_series ? m_series->count() : 0;

    int top = area.top() + pad;
    if (!m_title.isEmpty()) {
        L.title = QRect(area.left(), top, area.width(), tfm.height());
        top += tfm.height() + pad;
    }
    int bottom = area.bottom() - pad;
    if (!m_foot.isEmpty()) {
        L.foot = QRect(area.left(), bottom - lh + 1, area.width(), lh);
        bottom -= lh + pad / 2;
    }
    double lowest = 0;
    double highest = 0;
    // Both bounds start at 0, so the zero line is part of the range even if all values have one
    // sign.
    for (int i = 0; i < n; ++i) {
        lowest = std::min(lowest, m_series->value(i));
        highest = std::max(highest, m_series->value(i));
    }
    const bool negative = lowest < 0;
    // A mark over the highest bar (and under the lowest) stays inside the wall.
    int markRoom = lh + 4;
    bool marks = n > 0;
    L.lineHeight = lh;
    const Measure measure = m_series ? m_series->measure() : Measure::Money;

    // Whether every text fits the room; it stops at the first that does not,
    // so that many narrow bars cost no measuring.
    const auto allFit = [&](bool labels, double room) {
        for (int i = 0; i < n; ++i)
            if (fm.horizontalAdvance(labels ? m_series->label(i) : m_series->markText(i)) > room)
                return false;
        return true;
    };
    // One digit is the cheapest test: if not even that fits the slot, the texts need not be
    // measured.
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    int labelHeight = lh + 4;
    int plotLeft = area.left() + pad;
    int plotWidth = 1;
    // The axis width depends on the scale and the label room on the slot:
    // the second pass settles both.
    for (int pass = 0; pass < 2; ++pass) {
        // Works with the label and mark heights of the previous pass; the first one assumes a
        // single line for either.
        const int plotHeight = std::max(1, bottom - labelHeight - top + 1);
        const int valuesHeight = std::max(1, plotHeight - markRoom * (negative ? 2 : 1));
        // Allows two line heights per step, with 10 steps at most: 200 pixels and a line of 16
        // give 200 / 32 = 6.
        L.scale = scaleFor(lowest, highest, std::clamp(valuesHeight / (2 * lh), 1, 10), measure);
        int axisWidth = 0;
        for (int t = 0; t <= L.scale.steps(); ++t)
            axisWidth = std::max(axisWidth, fm.horizontalAdvance(L.scale.tickText(t)));
        plotLeft = area.left() + pad + axisWidth + 8;
        plotWidth = std::max(1, area.right() - pad - plotLeft + 1);
        L.slot = n > 0 ? double(plotWidth) / n : plotWidth;
        L.marksUpright = n > 0 && digit <= L.slot - 2 && allFit(false, L.slot - 2);
        // Marks that do not fit side by side are turned if a line height fits the slot, and
        // dropped otherwise. With a slot of 30 and a line of 16, a text 40 wide is turned.
        marks = n > 0 && (L.marksUpright || lh <= L.slot - 2);
        int widestMark = 0;
        if (marks && !L.marksUpright)
            for (int i = 0; i < n; ++i)
                widestMark = std::max(widestMark, fm.horizontalAdvance(m_series->markText(i)));
        markRoom = (marks && !L.marksUpright ? widestMark : lh) + 4;
        // Marks that would take more than a third of the height are given up in favour of the
        // bars.
        if (markRoom * 3 > bottom - top) {
            marks = false;
            markRoom = lh + 4;
        }
        if (n == 0 || (digit <= L.slot - 4 && allFit(true, L.slot - 4))) {
            L.upright = true;
            L.labelStride = 1;
            L.labelExtent = std::max(1, int(L.slot) - 4);
            labelHeight = lh + 4;
        } else {
            L.upright = false;
            // Turned labels need a line height plus 2 each. With a line of 16 and a slot of 5 that
            // is 18 / 5, rounded up to 4, so every fourth bar is labelled.
            L.labelStride = std::max(1, int(std::ceil((lh + 2) / L.slot)));
            // Long labels are elided so that the bars keep most of the height.
            int widest = 0;
            for (int i = 0; i < n; i += L.labelStride)
                widest = std::max(widest, fm.horizontalAdvance(m_series->label(i)));
            // The widest label counts, limited to eight line heights and a third of the height,
            // but never below one line.
            L.labelExtent = std::max(lh, std::min({widest, 8 * lh, (bottom - top) / 3}));
            labelHeight = L.labelExtent + 6;
        }
    }
    L.plot = QRect(plotLeft, top, plotWidth, std::max(1, bottom - labelHeight - top + 1));
    // Insets the bars within the wall so that marks have room above, and below only if there are
    // negative values.
    L.values = L.plot.adjusted(0, markRoom, 0, negative ? -markRoom : 0);
    if (L.values.height() < 2) {
        // Too small for marks: the bars take the whole wall.
        L.values = L.plot;
        marks = false;
    }
    L.labels = QRect(plotLeft, L.plot.bottom() + 1, plotWidth, labelHeight);

    if (marks) {
        // Marks are shown for all bars or for none.
        L.marks.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            L.marks[size_t(i)] = i;
    }
    for (int i = 0; i < n; i += L.labelStride)
        L.shownLabels.push_back(i);
    return L;
}

void BarChartView::draw(QPainter& p, const QRect& area) const { draw(p, area, chartFont()); }

void BarChartView::draw(QPainter& p, const QRect& area, const QFont& font) const {
    const Layout L = layoutFor(area, font);
    const QFontMetrics fm(font);
    const int lh = fm.height();
    const int n = m_series ? m_series->count() : 0;
    // Paired with the restore at the end, so the caller's painter comes back with its own font,
    // pen and scaling.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, Qt::white);
    p.setFont(font);

    if (!m_title.isEmpty()) {
        QFont titleFont = font;
        titleFont.setBold(true);
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(L.title, Qt::AlignCenter, m_title);
        p.setFont(font);
    }

    // The back wall with its grid lines and the value axis.
    p.setPen(QColor(110, 110, 110));
    p.setBrush(Qt::white);
    // A one-pixel outline paints one pixel past the width and height it is given, hence the -1.
    p.drawRect(L.plot.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
    for (int t = 0; t <= L.scale.steps(); ++t) {
        const double v = L.scale.tick(t);
        const int yy = int(std::lround(L.y(v)));
        // The tick is a computed double and may miss 0 slightly, so it is compared with a small
        // part of the step.
        const bool zero = std::fabs(v) < L.scale.step * 1e-6;
        p.setPen(zero ? QPen(QColor(110, 110, 110)) : QPen(QColor(220, 220, 220), 1, Qt::DotLine));
        p.drawLine(L.plot.left() + 1, yy, L.plot.right() - 1, yy);
        p.setPen(QColor(110, 110, 110));
        p.drawLine(L.plot.left() - 4, yy, L.plot.left(), yy);
        p.setPen(Qt::black);
        p.drawText(QRect(area.left(), yy - lh / 2, L.plot.left() - 6 - area.left(), lh), Qt::AlignRight | Qt::AlignVCenter,
                   L.scale.tickText(t));
    }

    // The bars. Narrower than a pixel and a half, a column of pixels shows
    // the highest and the lowest of its bars.
    if (L.slot >= 1.5) {
        for (int i = 0; i < n; ++i)
            p.fillRect(L.bar(i, m_series->value(i)), m_series->color(i));
    } else if (n > 0) {
        // Bars are gathered by the pixel column their centre falls in: with a slot of 0.5, bars 0
        // and 1 share column 0 and bar 2 opens column 1.
        int column = -1;
        double hi = 0, lo = 0;
        int hiBar = 0, loBar = 0;
        // Paints the column gathered so far. It runs whenever the column changes and once more
        // after the loop, or the last column would be missing.
        const auto flush = [&] {
            if (column < 0)
                return;
            const double x = L.plot.left() + column;
            if (hi > 0)
                p.fillRect(QRectF(x, L.y(hi), 1, L.y(0) - L.y(hi)), m_series->color(hiBar));
            if (lo < 0)
                p.fillRect(QRectF(x, L.y(0), 1, L.y(lo) - L.y(0)), m_series->color(loBar));
        };
        for (int i = 0; i < n; ++i) {
            const int c = int((i + 0.5) * L.slot);
            if (c != column) {
                flush();
                column = c;
                // Starting from 0 means that a column without positive or without negative values
                // paints nothing on that side.
                hi = lo = 0;
            }
            const double v = m_series->value(i);
            if (v > hi) {
                hi = v;
                hiBar = i;
            }
            if (v < lo) {
                lo = v;
                loBar = i;
            }
        }
        flush();
    }

    p.setPen(Qt::black);
    for (int i : L.marks) {
        const double v = m_series->value(i);
        const QRect r = L.markRect(i, v, fm.horizontalAdvance(m_series->markText(i)));
        if (L.marksUpright) {
            p.drawText(r, Qt::AlignCenter, m_series->markText(i));
        } else {
            p.save();
            // The origin moves to the lower left corner and the axes turn, so the text runs
            // upwards and the rectangle below has width and height swapped.
            p.translate(r.left(), r.bottom() + 1);
            p.rotate(-90);
            p.drawText(QRect(0, 0, r.height(), r.width()), Qt::AlignCenter, m_series->markText(i));
            p.restore();
        }
    }

    for (int i : L.shownLabels) {
        const QString text = fm.elidedText(m_series->label(i), Qt::ElideRight, L.labelExtent);
        if (L.upright) {
            p.drawText(L.labelRect(i, lh), Qt::AlignHCenter | Qt::AlignTop, text);
        } else {
            const QRect r = L.labelRect(i, lh);
            p.save();
            // The origin sits at the top centre of the label. After the turn the text lies at
            // negative x, so aligning it right puts its end next to the axis.
            p.translate(r.left() + r.width() / 2.0, r.top());
            p.rotate(-90);
            p.drawText(QRect(-L.labelExtent, -lh / 2, L.labelExtent, lh), Qt::AlignRight | Qt::AlignVCenter, text);
            p.restore();
        }
    }

    if (!m_foot.isEmpty())
        p.drawText(L.foot, Qt::AlignCenter, m_foot);
    p.restore();
}

int BarChartView::barAt(const QPoint& pos) const {
    if (!m_series || m_series->count() == 0)
        return -1;
    // The layout is worked out afresh for the widget's own rectangle, as paintEvent does, so the
    // answer fits the current size and data.
    const Layout L = layoutFor(rect());
    // The gaps between bars and the label strip count as hits, which makes thin or empty bars
    // reachable.
    if (pos.x() < L.plot.left() || pos.x() > L.plot.right() || pos.y() < L.plot.top() || pos.y() > L.labels.bottom())
        return -1;
    // The clamp keeps a position at the right edge from yielding an index past the last bar.
    return std::clamp(int((pos.x() - L.plot.left()) / L.slot), 0, m_series->count() - 1);
}

void BarChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw(p, rect());
}

bool BarChartView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int i = barAt(help->pos());
        if (i >= 0) {
            QToolTip::showText(help->globalPos(), m_series->label(i) + QStringLiteral("：") + m_series->markText(i), this);
        } else {
            QToolTip::hideText();
            // Away from the bars the event is marked as ignored, yet it still counts as handled
            // and does not go to QWidget.
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

} // namespace barchart

namespace periodquery {

barchart::BarSeries* buildBarChart(barchart::BarChartView* view, const db::DataSet& ds, const QString& labelField,
                                   const QString& valueField, barchart::Measure measure, const QString& title,
                                   const QString& foot) {
    // A closed dataset leaves the series empty, and the view then shows title, foot and axis
    // without bars.
    auto* series = new barchart::BarSeries(measure);
    if (ds.isOpen()) {
        const int lc = ds.fieldIndexOrThrow(labelField);
        const int vc = ds.fieldIndexOrThrow(valueField);
        const int rows = ds.recordCount();
        series->reserve(rows);
        for (int row = 0; row < rows; ++row)
            series->append(ds.valueAt(row, lc).toString(), ds.valueAt(row, vc).toDouble());
    }
    view->setTitle(title);
    view->setFoot(foot);
    view->setSeries(series);
    // The view owns the series; the returned pointer holds until the view gets another one or is
    // cleared.
    return series;
}

// The chart is a single page, so a range such as 2-3 prints nothing. For three copies, a printer
// that cannot repeat pages itself gives 3 and one that can gives 1.
int chartPrintCopies(const QPrinter& printer) {
    const QPageRanges ranges = printer.pageRanges();
    if (!ranges.isEmpty() && !ranges.contains(1))
        return 0;
    // A printer that makes the copies itself gets the page once.
    return printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
}

void drawChartPages(const barchart::BarChartView& view, QPrinter& printer) {
    const int copies = chartPrintCopies(printer);
    if (copies == 0)
        return; // no painter begun: nothing is printed
    // Printed matter has one family: the screen's CJK font names some
    // ideographs by their radical in a PDF's text.
    QFont font = view.chartFont();
    font.setFamily(report::kDefaultFamily);
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The chart as laid out on screen, scaled onto the page.
    const QSize logical = view.size().expandedTo(view.sizeHint());
    // The smaller ratio keeps the proportions and fits both directions: 600 by 400 on a page of
    // 4800 by 6000 gives 8, not 15.
    const double scale = std::min(page.width() / double(logical.width()), page.height() / double(logical.height()));
    for (int copy = 0; copy < copies; ++copy) {
        // The painter already starts on a first page, so a new one is needed only between copies.
        if (copy > 0)
            printer.newPage();
        // Without save and restore the scaling would multiply from one copy to the next.
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        view.draw(painter, QRect(QPoint(), logical), font);
        painter.restore();
    }
}

void printChart(barchart::BarChartView* view, QWidget* owner) {
    QPrintPreviewDialog preview(owner);
    preview.setObjectName(QStringLiteral("ChartPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // The preview asks for the pages again whenever its settings change, so the drawing must be
    // repeatable; it reads the view and does not alter it.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [view](QPrinter* printer) { drawChartPages(*view, *printer); });
    ui::execDialog(&preview);
    view->update();
}

void clearChart(barchart::BarChartView* view) { view->clear(); }

} // namespace periodquery
