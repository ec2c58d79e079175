#pragma once
#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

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

// Records what the shell would have opened (a QDesktopServices URL handler).
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace appfixture
