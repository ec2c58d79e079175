#pragma once
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/report/report.h"
#include "shared/catalogue.h"
#include "shared/datepresetstrip.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TVaspPreview;

namespace db {
class DataSet;
}

// The common shape of the period windows: the stock movement journal, the
// stock-in and stock-out queries and the statistics windows. Each of them is
//   - a strip row: the period strip (DatePresetStrip) with its two date edits,
//     the window's buttons (its own ones, then 打印 and 退出) at the right;
//   - a filter row: the window's own filter controls and its 查询;
//   - a body: one or more grids over data-module queries that take the period
//     as :time1/:time2, laid out after every opening (catalogue::layoutColumns);
//   - a report with the period, the print time, the record count and sums;
//   - optionally a bar chart of one query.
// A window declares its controls and queries; the shape lives here once.
//
//   Panel1 = new periodquery::PeriodPanel(&qsrq, &jsrq, {}, this);
//   connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &TxxxForm::runPeriod);
//   connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &TxxxForm::runPeriod);
//   ...
//   void TxxxForm::runPeriod(const periodquery::Period& p) {
//       periodquery::reopen(*qmsvkrDMForm->ADOQ_xxx, p);
//       periodquery::Filter().listChoice("[类型]", ComboBox1).like("[名称]", Edit1->text()).applyTo(...);
//       catalogue::layoutColumns(DBGrid1, kColumns);
//   }
namespace periodquery {

// A whole-day period, both days included, as 'yyyy-MM-dd' texts.
struct Period {
    QString first;
    QString last;

    // The statement parameters: time1 = first + " 00:00:00", time2 = last + " 23:59:59".
    QVariantMap params() const;
    // The printed period: "查询日期：" + first + " 至 " + last.
    QString caption() const;
    // Today to today (the day the period strip counts from).
    static Period today();
};

// "打印时间：" + the moment as 'yyyy-MM-dd HH:mm' + four blanks.
QString printTimeCaption(const QDateTime& at = QDateTime::currentDateTime());
// "记录数：" + rows.
QString countCaption(int rows);

// Opens a query of the data module again over the period and the further
// parameters, read in steps (DataSet::openInSteps): the grid shows the first
// rows at once and grows by the rest. Its client filter stays as it is; a
// caller that builds a new one sets it afterwards (Filter::applyTo switches
// the old one off first).
void reopen(db::DataSet& ds, const Period& period, const QVariantMap& more = {});
// Switches the client filter off and closes the query (a window closing).
void closeQuery(db::DataSet* ds);

// What follows the rows of a read in steps (a pane of the current row, the
// column layout, a chart) waits for them instead of for the engine: the
// window keeps painting. whenShown runs fn once the dataset shows the first
// rows of its read (at once when it shows them already); whenRead once it
// holds every row (at once when nothing is read). Neither runs fn when the
// read is cancelled, replaced by another or closed first, nor after context
// is gone.
void whenShown(db::DataSet& ds, QObject* context, std::function<void()> fn);
void whenRead(db::DataSet& ds, QObject* context, std::function<void()> fn);

// A client filter of conditions joined by " and ", in the order they are
// added; a condition that is not present (a blank text, a list on its first
// entry such as "所有类型") adds nothing. Values have their quotes doubled.
class Filter {
public:
    // "[col] like '*text*'" for the trimmed text, when it is not blank.
    Filter& like(const QString& column, const QString& text);
    // One search text over several columns, "[a] like '*t*' or [b] like '*t*'".
    // Joined to other conditions the group stands in parentheses, so that
    // " and " never binds into it.
    Filter& anyLike(const QStringList& columns, const QString& text);
    // "[col]='value'" unless the list stands on its first entry (or none).
    Filter& listChoice(const QString& column, const QComboBox* list);
    // "[col]='value'", always.
    Filter& equals(const QString& column, const QString& value);
    // A condition as it stands ("[欠款金额]<>0"); empty adds nothing. A
    // condition with a top-level " or " is parenthesised like anyLike's.
    Filter& add(const QString& condition);

    bool isEmpty() const { return m_parts.isEmpty(); }
    QString text() const;
    // Switches the dataset's filter off, then on with the text when there is one.
    void applyTo(db::DataSet& ds) const;

private:
    struct Part {
        QString text;
        bool orGroup = false;
    };
    QList<Part> m_parts;
};

// The strip row, the filter row and the body of a period window or of one
// tab of it. Several panels of one window share its stored period: they are
// given the same two fields.
class PeriodPanel : public QWidget {
    Q_OBJECT
public:
    struct Names {
        DatePresetStrip::Names strip;
        QString printButton = QStringLiteral("BitBtn1");
        QString exitButton = QStringLiteral("BitBtn2");
    };

    PeriodPanel(QString* qsrq, QString* jsrq, const Names& names, QWidget* parent = nullptr);

    DatePresetStrip* strip;
    // The window's own buttons go here, ahead of 打印 and 退出.
    QHBoxLayout* buttonBar;
    QPushButton* printButton;
    QPushButton* exitButton;
    // The window's filter controls, left to right.
    QHBoxLayout* filterBar;
    // Grids, pages or a chart, top to bottom.
    QVBoxLayout* body;

    // The period the strip stored (the presets).
    Period storedPeriod() const;
    // The period of the two date edits (查询); the stored one stays.
    Period typedPeriod() const;
    // What openers do before their first query: 今天 highlighted, the edits
    // and "至" hidden, today in the edits and in the stored period.
    void resetToToday();
    // A 查询 button at the end of the filter row; it emits queryClicked.
    QPushButton* addQueryButton(const QString& objectName);
    // The dataset whose rows the panel shows (set at each query: a panel may
    // switch between queries). When one of its reads is cancelled the strip
    // marks again the period of the rows it brings back.
    void followRead(db::DataSet* ds);

signals:
    // A preset stored a period (or a click between labels kept it).
    void presetChosen(const periodquery::Period& period);
    // 查询, with the period of the date edits.
    void queryClicked(const periodquery::Period& period);
    void printClicked();
    void exitClicked();

private:
    QPointer<db::DataSet> m_followed;
    // The strip's mark of the rows last read whole.
    DatePresetStrip::Mark m_shown;
};

// A printed list of a period: the title, the period at the top left
// (QRLabel2), the print time at the top right (QRLabel3), the boxed
// columns, and a summary row: the record count (QRLabel4) under the first
// countSpan columns, the sums of the named columns under them and a dashed
// line under every other column. Printed also without rows.
struct ReportShape {
    QString title;
    std::vector<report::Column> columns;
    QStringList sums;
    // Column formats apply to the sums as well.
    int countSpan = 1;
    // false: a list without a period (no QRLabel2 and QRLabel3).
    bool period = true;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Builds the report of the shape on the dataset (the rows its filter lets through).
void buildReport(report::Report& r, const ReportShape& shape, const db::DataSet* ds);

// The report window of a period list: one per printed list, a short
// declaration of its shape.
class PeriodReportForm : public QWidget {
    Q_OBJECT
public:
    PeriodReportForm(const ReportShape& shape, db::DataSet* ds, QWidget* parent = nullptr);

    report::Report QuickRep1;

    // The period caption (Period::caption or the window's date edits), the
    // print time and the count of the rows printed.
    void setCaptions(const QString& period, int rows, const QDateTime& printed = QDateTime::currentDateTime());
    // The count alone (a list without a period).
    void setRecordCount(int rows);
    // Previews the report as filled now, in a new preview window.
    TVaspPreview* preview() const;
};

} // namespace periodquery
