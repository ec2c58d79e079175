/*
 * Reopens period queries, builds their client filters, and supplies the panel and the printed list
 * that surround them. A click on the strip or on a query button leaves the panel as a signal
 * carrying a Period; the window passes it to reopen, which turns it into time1 and time2 and
 * starts a read in steps. Work that needs the rows waits in whenShown or whenRead, and a Filter
 * narrows what the dataset shows. followRead keeps the strip's highlight in step with the rows,
 * and the report prints from a dataset once its captions are set.
 */
#include "shared/periodquery.h"

#include <QDateEdit>
#include <array>
#include <memory>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/report/vasppreview.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace periodquery {

// --- period ----------------------------------------------------------------------

QVariantMap Period::params() const { return dateperiod::timeParams(first, last); }

QString Period::caption() const { return QStringLiteral("查询日期：") + first + QStringLiteral(" 至 ") + last; }

Period Period::today() {
    // The clock is read once, so both ends are the same day even when midnight passes meanwhile.
    const QString day = dateperiod::dayText(dateperiod::today());
    return {day, day};
}

QString printTimeCaption(const QDateTime& at) {
    return QStringLiteral("打印时间：") + at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("    ");
}

QString countCaption(int rows) { return QStringLiteral("记录数：") + QString::number(rows); }

void reopen(db::DataSet& ds, const Period& period, const QVariantMap& more) {
    QVariantMap params = period.params();
    // insert replaces an entry of the same name, so a time1 given in more wins over the period's
    // own bound.
    for (auto it = more.begin(); it != more.end(); ++it)
        params.insert(it.key(), it.value());
    // The last period's rows stay shown (and current) until the new ones come;
    // the new ones are read in steps, a long period's too.
    for (auto it = params.begin(); it != params.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.openInSteps();
}

void closeQuery(db::DataSet* ds) {
    if (!ds)
        return;
    // Closed first: the grid then hears of one change, not of every row
    // coming back unfiltered before they all go.
    ds->close();
    // Needed although the dataset is closed: reopen leaves the client filter alone, so the old
    // condition would hide rows at the next opening.
    applyFilter(*ds, QString());
}

namespace {

// Runs fn at the first `done` of the dataset, unless its read ends otherwise first.
template <typename Signal>
void once(db::DataSet& ds, Signal done, QObject* context, std::function<void()> fn,
          std::function<bool()> ready = {}) {
    // The slots must be able to cut both links, but a connection is known only after connect has
    // returned. The array is therefore shared: the copies of drop inside the lambdas see the
    // handles that are stored later.
    auto links = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    auto drop = [links] {
        QObject::disconnect((*links)[0]);
        QObject::disconnect((*links)[1]);
    };
    (*links)[0] = QObject::connect(&ds, done, context, [drop, fn = std::move(fn), ready = std::move(ready)] {
        // A refusal keeps both links, so the next signal asks again.
        if (ready && !ready())
            return;
        // The links go before fn runs. If fn starts another read of this dataset, the signals of
        // that read must not run fn a second time.
        drop();
        fn();
    });
    (*links)[1] = QObject::connect(&ds, &db::DataSet::readingChanged, context, [drop](bool reading) {
        // A read that stops without the awaited signal ends here and fn is forgotten. This relies
        // on the dataset sending that signal before readingChanged(false); the other way round, fn
        // would never run.
        if (!reading)
            drop();
    });
}

} // namespace

void whenShown(db::DataSet& ds, QObject* context, std::function<void()> fn) {
    // Both tests are needed: a dataset that is not reading sends no firstRowsShown to wait for,
    // and one past its first rows has already sent it.
    if (!ds.reading() || !ds.awaitingFirstRows()) {
        fn();
        return;
    }
    once(ds, &db::DataSet::firstRowsShown, context, std::move(fn));
}

void whenRead(db::DataSet& ds, QObject* context, std::function<void()> fn) {
    if (!ds.reading()) {
        fn();
        return;
    }
    once(ds, &db::DataSet::readFinished, context, std::move(fn));
}

// --- filter ----------------------------------------------------------------------

namespace {

// Whether the condition has an " or " outside quotes and parentheses.
bool hasTopLevelOr(const QString& condition) {
    // Traced: "[a]=1 or [b]=2" gives true at the blank before "or"; "([a]=1 or [b]=2)" gives false
    // because depth is 1 there; "[a]='x or y'" gives false because the text is quoted. Parentheses
    // inside quotes do not count towards depth either.
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < condition.size(); ++i) {
        const QChar c = condition[i];
        if (c == u'\'') {
            quoted = !quoted; // a doubled quote toggles twice
            continue;
        }
        if (quoted)
            continue;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && condition.mid(i, 4).compare(QLatin1String(" or "), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

Filter& Filter::like(const QString& column, const QString& text) {
    if (!text.trimmed().isEmpty())
        m_parts.append({likeCondition(column, text), false});
    return *this;
}

Filter& Filter::anyLike(const QStringList& columns, const QString& text) {
    const QString group = orFilter(columns, text);
    // A single column yields no " or ", so it needs no parentheses when joined.
    if (!group.isEmpty())
        m_parts.append({group, columns.size() > 1});
    return *this;
}

Filter& Filter::listChoice(const QString& column, const QComboBox* list) {
    FilterBuilder one;
    one.listChoice(column, list);
    if (!one.isEmpty())
        m_parts.append({one.text(), false});
    return *this;
}

Filter& Filter::equals(const QString& column, const QString& value) {
    // An empty value is a condition too, "[col]=''", unlike the blank text that like drops.
    m_parts.append({equalsCondition(column, value), false});
    return *this;
}

Filter& Filter::add(const QString& condition) {
    if (!condition.isEmpty())
        m_parts.append({condition, hasTopLevelOr(condition)});
    return *this;
}

QString Filter::text() const {
    // A lone " or " group needs no parentheses. With two parts they appear: anyLike on a and b
    // followed by add("[c]<>0") gives "([a] like '*x*' or [b] like '*x*') and [c]<>0". Without
    // parts the result is empty, which applyTo takes as no filter.
    if (m_parts.size() == 1)
        return m_parts.first().text;
    QStringList out;
    for (const Part& p : m_parts)
        out << (p.orGroup ? u'(' + p.text + u')' : p.text);
    return out.join(QStringLiteral(" and "));
}

void Filter::applyTo(db::DataSet& ds) const { applyFilter(ds, text()); }

// --- panel -----------------------------------------------------------------------

PeriodPanel::PeriodPanel(QString* qsrq, QString* jsrq, const Names& names, QWidget* parent) : QWidget(parent) {
    strip = new DatePresetStrip(qsrq, jsrq, names.strip, this);
    printButton = ui::button(QStringLiteral("打印"), names.printButton, this);
    exitButton = ui::button(QStringLiteral("退出"), names.exitButton, this);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(strip);
    top->addStretch();
    buttonBar = new QHBoxLayout;
    buttonBar->setSpacing(6);
    top->addLayout(buttonBar);
    top->addWidget(printButton);
    top->addWidget(exitButton);

    filterBar = new QHBoxLayout;
    filterBar->setSpacing(6);
    body = new QVBoxLayout;
    body->setSpacing(4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(filterBar);
    layout->addLayout(body, 1);

    // The strip's signal brings no period, so it is read back from what the strip has stored; the
    // query button below reads the date edits instead.
    connect(strip, &DatePresetStrip::queryRequested, this, [this] { emit presetChosen(storedPeriod()); });
    connect(printButton, &QPushButton::clicked, this, &PeriodPanel::printClicked);
    connect(exitButton, &QPushButton::clicked, this, &PeriodPanel::exitClicked);
}

Period PeriodPanel::storedPeriod() const {
    // The stored parameters carry times; the first ten characters are the day, "2024-03-01
    // 00:00:00" becoming "2024-03-01".
    const QVariantMap p = strip->storedParams();
    return {p.value(QStringLiteral("time1")).toString().left(10), p.value(QStringLiteral("time2")).toString().left(10)};
}

Period PeriodPanel::typedPeriod() const {
    return {dateperiod::dayText(strip->startEdit()->date()), dateperiod::dayText(strip->endEdit()->date())};
}

void PeriodPanel::resetToToday() {
    strip->resetToToday();
    // Today becomes the mark to return to, so cancelling the very first read has something to
    // restore.
    m_shown = strip->mark();
}

void PeriodPanel::followRead(db::DataSet* ds) {
    if (m_followed == ds)
        return;
    // This cuts all links from the old dataset to the panel, including a pending whenShown or
    // whenRead that was given the panel as its context.
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = ds;
    if (!ds)
        return;
    // The mark stands for the period last read whole; a read replaced by
    // another (a second click) leaves the rows of that period shown.
    connect(ds, &db::DataSet::readFinished, this, [this] { m_shown = strip->mark(); });
    connect(ds, &db::DataSet::readCancelled, this, [this] { strip->restore(m_shown); });
}

QPushButton* PeriodPanel::addQueryButton(const QString& objectName) {
    QPushButton* b = ui::button(QStringLiteral("查询"), objectName, this);
    filterBar->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this] { emit queryClicked(typedPeriod()); });
    return b;
}

// --- report ----------------------------------------------------------------------

void buildReport(report::Report& r, const ReportShape& shape, const db::DataSet* ds) {
    using report::Align;
    r.paper(QPageSize::A4);
    r.landscape(shape.orientation == QPageLayout::Landscape);
    // setCaptions finds these two labels by name, so it belongs to shapes with a period; a list
    // without one uses setRecordCount.
    if (shape.period) {
        r.title().label(QStringLiteral("QRLabel2")).at(0, 44).width(-1);
        r.title().label(QStringLiteral("QRLabel3")).at(0, 44).width(-1).align(Align::Right);
    }
    r.columns(shape.columns);

    report::Band& summary = r.summary();
    const std::vector<report::Column>& cols = shape.columns;
    const int span = std::clamp(shape.countSpan, 1, int(cols.size()));
    if (!cols.empty())
        summary.label(QStringLiteral("QRLabel4"), countCaption(0))
            .under(cols.front().dataField(), cols[size_t(span - 1)].dataField());
    // Runs of columns without a sum share one dashed line.
    int i = span;
    // With columns A to E, countSpan 1 and a sum on D, the count stands under A, one dashed line
    // runs under B and C, D gets its sum and E a dashed line of its own. A summed column inside
    // the count span gets no sum, because the loop starts after the span.
    while (i < int(cols.size())) {
        const report::Column& c = cols[size_t(i)];
        if (shape.sums.contains(c.dataField())) {
            summary.sum(c.dataField()).align(Align::Right).format(c.format);
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < int(cols.size()) && !shape.sums.contains(cols[size_t(end + 1)].dataField()))
            ++end;
        summary.text(QStringLiteral("----------")).under(c.dataField(), cols[size_t(end)].dataField()).align(Align::Center);
        i = end + 1;
    }
    r.setDataSet(ds);
}

PeriodReportForm::PeriodReportForm(const ReportShape& shape, db::DataSet* ds, QWidget* parent)
    : QWidget(parent), QuickRep1(shape.title) {
    setWindowTitle(shape.title);
    buildReport(QuickRep1, shape, ds);
}

void PeriodReportForm::setCaptions(const QString& period, int rows, const QDateTime& printed) {
    QuickRep1.label(QStringLiteral("QRLabel2"))->setText(period);
    QuickRep1.label(QStringLiteral("QRLabel3"))->setText(printTimeCaption(printed));
    setRecordCount(rows);
}

void PeriodReportForm::setRecordCount(int rows) { QuickRep1.label(QStringLiteral("QRLabel4"))->setText(countCaption(rows)); }

TVaspPreview* PeriodReportForm::preview() const { return ShowReport(QuickRep1); }

} // namespace periodquery
