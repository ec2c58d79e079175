#pragma once
// Shared set-up of the follow-up, reminder and deposit tests: a fresh installed database with
// the test's rows, the data module, a scripted seam and the super user; the
// windows a test needs as their globals; readers of grids, lists and
// printed reports.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "platform/report/report.h"
#include "platform/report/vasppreview.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"
#include "fixture.h"
#include "pdftext.h"

namespace carebench {

using testsupport::Global;
using testsupport::previews;
using testsupport::script;
using testsupport::shownColumn;
using testsupport::shownColumns;

inline QDate& pinnedDay() {
    static QDate day;
    return day;
}
// The day a test counts from: read once, and the windows' "today" too until
// the bench goes, so that a test that runs over midnight sees one day.
inline QDate fixtureDay() {
    QDate& day = pinnedDay();
    if (!day.isValid()) {
        day = QDate::currentDate();
        dateperiod::setClock([] { return pinnedDay(); });
    }
    return day;
}
inline QString today() { return fixtureDay().toString(QStringLiteral("yyyy-MM-dd")); }
inline QString daysFromToday(int days) { return fixtureDay().addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }

// The database with the seed, the data module on it, a seam, the super user.
struct Bench {
    testsupport::TestDb tdb;
    TqmsvkrDMForm dm;
    testsupport::ScriptedSeam seam;

    explicit Bench(const QString& seed = QString()) {
        if (!seed.isEmpty())
            tdb.exec(seed);
        dm.connectDatabase(tdb.dbPath(), tdb.key());
        OperatorName() = kSuperOperator;
    }
    ~Bench() {
        for (TVaspPreview* p : previews())
            delete p;
        dateperiod::setClock(nullptr);
        pinnedDay() = QDate();
        OperatorName().clear();
    }
    QString scalar(const QString& sql) { return tdb.scalar(sql); }
    // Every row of a select, the columns joined by "|".
    QStringList rows(const QString& sql) { return tdb.rows(sql); }
};

// The values of one column over the rows the dataset shows, in order.
inline QStringList column(db::DataSet* ds, const QString& field) {
    QStringList out;
    if (!ds->isOpen())
        return out;
    const int col = ds->fieldIndexOrThrow(field);
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->valueAt(r, col).toString();
    return out;
}

// Picks an item as the operator does.
inline void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The text of a report as printed to PDF, read back by pdftotext.
inline QString pdfText(const report::Report& r) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/report.pdf");
    if (!r.exportPdf(path))
        return {};
    return testsupport::foldRadicals(testsupport::pdfToText(path));
}

// The reports of the previews opened so far, as they show them; the
// previews are closed.
inline QList<report::Report> takePreviews() {
    QList<report::Report> out;
    for (TVaspPreview* p : previews()) {
        out << p->report();
        delete p;
    }
    return out;
}

} // namespace carebench
