#pragma once
#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPrinter;

namespace db {
class DataSet;
}

// The statistics bar charts. The chart paints its bars itself: one series of
// labels and values, one rectangle per bar, so building and drawing cost a
// constant per bar whatever their number (a graphics item per bar, as the
// chart libraries make, holds tens of kilobytes each).
namespace barchart {

// What the bars measure: money (marks with two decimals) or a count (whole
// numbers on the marks and on the axis).
enum class Measure { Money, Count };

// The smallest round step (1, 2, 2.5 or 5 × 10^k) not below rough. A count
// steps by whole numbers only: never below 1, never 2.5.
double roundStep(double rough, Measure m);

// A value axis from low to high in whole steps.
struct Scale {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0; // digits after the point the step needs
    int steps() const;
    double tick(int i) const { return low + i * step; }
    QString tickText(int i) const;
};
// The axis over the values and zero, in at most maxSteps round steps.
Scale scaleFor(double lowest, double highest, int maxSteps, Measure m);

// The mark above a bar: "35.50" for money, "3" for a count.
QString markText(double value, Measure m);

// The bar colours, used in turn; each stands out against the white back wall.
const QList<QColor>& palette();
inline QColor barColor(int i) { return palette()[i % palette().size()]; }

// One bar per row: its label and its value, in row order.
class BarSeries : public QObject {
    Q_OBJECT
public:
    explicit BarSeries(Measure measure, QObject* parent = nullptr);

    void reserve(int n);
    void append(const QString& label, double value);

    int count() const { return int(m_values.size()); }
    QString label(int i) const { return m_labels[i]; }
    double value(int i) const { return m_values[size_t(i)]; }
    QColor color(int i) const { return barColor(i); }
    QString markText(int i) const { return barchart::markText(value(i), m_measure); }
    Measure measure() const { return m_measure; }

private:
    Measure m_measure;
    QStringList m_labels;
    std::vector<double> m_values;
};

// Where everything of a chart goes in a given area. Marks stand upright
// when every one fits over its bar, else they run upwards when a line of
// text fits, else they are left out (a hover shows the value). Labels stand
// upright when every one fits its place, else they run upwards, elided, on
// every labelStride-th bar.
struct Layout {
    QRect title;
    QRect plot;   // the back wall
    QRect values; // where the scale runs: the plot less room for the marks
    QRect labels; // the category labels under the plot
    QRect foot;
    Scale scale;
    double slot = 0; // the width of one bar's place
    int lineHeight = 0;
    bool upright = true;
    bool marksUpright = true;
    int labelStride = 1;
    int labelExtent = 0;    // room of one label along its text
    std::vector<int> marks; // bars whose value mark is drawn
    std::vector<int> shownLabels;

    double y(double v) const;
    QRectF bar(int i, double value) const;
    // The rectangle of bar i's mark, for a text of that width.
    QRect markRect(int i, double value, int textWidth) const;
    // The rectangle of bar i's category label.
    QRect labelRect(int i, int lineHeight) const;
};

// The chart widget: title, back wall with the value axis, the bars, their
// marks, the category labels and the foot line. A hover over a bar shows
// its full label and value.
class BarChartView : public QWidget {
    Q_OBJECT
public:
    explicit BarChartView(QWidget* parent = nullptr);
    ~BarChartView() override;

    // The series shown, nullptr when none.
    BarSeries* series() const { return m_series; }
    // Shows the series (the view owns it) in place of the one before.
    void setSeries(BarSeries* series);
    // Releases the series: the chart shows its axes and walls only.
    void clear();

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString foot() const { return m_foot; }
    void setFoot(const QString& foot);

    // The layout of the chart drawn in area with this widget's font.
    Layout layoutFor(const QRect& area) const;
    Layout layoutFor(const QRect& area, const QFont& font) const;
    // Draws the chart into area with the painter (screen and print), in
    // this widget's font or the one given.
    void draw(QPainter& p, const QRect& area) const;
    void draw(QPainter& p, const QRect& area, const QFont& font) const;
    // The bar under the point, -1 for none.
    int barAt(const QPoint& pos) const;
    // The widget's font in pixels: the chart keeps its proportions on any
    // device (a printer has other dots per inch than the screen).
    QFont chartFont() const;

    QSize sizeHint() const override { return {640, 400}; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    BarSeries* m_series = nullptr;
    QString m_title;
    QString m_foot;
};

} // namespace barchart

namespace periodquery {

// The bar chart of a query: rebuilt from scratch at every call, one bar per
// row of the dataset as it stands (open, its filter in force, in its row
// order), labelled by the text field, as high as the value field, each bar
// in its own colour with its value above it. A title is shown when given,
// the foot line under the bars when given. The chart then holds exactly one
// series, which is returned (the window's current series); an empty dataset
// leaves the axes.
barchart::BarSeries* buildBarChart(barchart::BarChartView* view, const db::DataSet& ds, const QString& labelField,
                                   const QString& valueField, barchart::Measure measure,
                                   const QString& title = QString(), const QString& foot = QString());
// How often the one page of a chart goes to the printer: 0 when the page
// range leaves page 1 out, once when the printer makes the copies itself,
// else the number of copies.
int chartPrintCopies(const QPrinter& printer);
// The chart on the printer's pages, in the family of printed matter.
void drawChartPages(const barchart::BarChartView& view, QPrinter& printer);
// The chart's print preview, modal and owned by the window; the chart is
// repainted when it closes.
void printChart(barchart::BarChartView* view, QWidget* owner);
// Releases the chart's series (a window closing).
void clearChart(barchart::BarChartView* view);

} // namespace periodquery
