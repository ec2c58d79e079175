#pragma once
#include <QList>
#include <QObject>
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

// Records what the shell would have opened (a QDesktopServices URL handler).
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace appfixture
