#pragma once
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QSizeGrip>
#include <QTabBar>
#include <QUrl>
#include <memory>

#include "app/forms.h"
#include "shared/qmsvkrDM.h"
#include "fixture.h"

// What the tests of the program's windows set up alike.
namespace appfixture {

using testsupport::connectedDataModule;

// A new database under a new data module; the old module goes first, while
// its database is still there.
inline void freshDatabase(std::unique_ptr<testsupport::TestDb>& tdb, std::unique_ptr<TqmsvkrDMForm>& dm) {
    dm.reset();
    tdb = std::make_unique<testsupport::TestDb>();
    dm = connectedDataModule(*tdb);
}

// Every window of the program as start-up builds them, over a fresh database
// (seeded first when a seed is given) under the scripted seam.
struct AllWindows {
    testsupport::ScriptedSeam seam;
    testsupport::Database data;
    explicit AllWindows(const QString& seed = QString()) : data(seed) { createAllForms(); }
    ~AllWindows() { destroyAllForms(); }
    AllWindows(const AllWindows&) = delete;
    AllWindows& operator=(const AllWindows&) = delete;
};

// Parts of Qt's own composite widgets, not controls of the program: the
// window walks pass them over.
inline bool insideQtWidget(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QFileDialog*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QSizeGrip*>(w);
}

// Records what the shell would have opened (a QDesktopServices URL handler).
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace appfixture
