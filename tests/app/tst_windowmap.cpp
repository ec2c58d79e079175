// The window map (src/app/windowmap.cpp) against the windows the program
// builds: every built window has its line, under its codename, with the
// caption it shows.
#include <QWidget>
#include <QtTest>
#include <memory>

#include "app/forms.h"
#include "app/windowmap.h"
#include "app_fixture.h"

namespace {

// "TfwxmszForm" -> "fwxmsz"; the start-up windows keep their names.
QString codename(const QString& className) {
    QString c = className;
    if (c.startsWith(u'T'))
        c.remove(0, 1);
    if (c.endsWith(QLatin1String("Form")))
        c.chop(4);
    return c;
}

} // namespace

class TestWindowMap : public QObject {
    Q_OBJECT

    std::unique_ptr<appfixture::AllWindows> app;

private slots:
    void initTestCase() { app = std::make_unique<appfixture::AllWindows>(); }
    void cleanupTestCase() { app.reset(); }

    // Each built window has one line with its caption, file and opener.
    void everyWindowHasItsLine() {
        QStringList missing;
        for (QWidget* w : createdForms()) {
            const QString code = codename(QString::fromLatin1(w->metaObject()->className()));
            if (qEnvironmentVariableIsSet("QMSV_DUMP_WINDOWS"))
                qInfo().noquote() << "WINDOW" << code << "|" << w->windowTitle();
            const WindowMapRow* row = findWindow(code);
            if (!row) {
                missing << code;
                continue;
            }
            QCOMPARE(QString::fromUtf8(row->caption), w->windowTitle());
            QVERIFY2(QString::fromUtf8(row->file).startsWith(QLatin1String("src/")), row->codename);
            QVERIFY2(!QString::fromUtf8(row->opener).isEmpty(), row->codename);
        }
        QCOMPARE(missing, QStringList());
    }

    // No line names a window twice or a window that is not built.
    void noLineTwiceOrStale() {
        QStringList built;
        for (QWidget* w : createdForms())
            built << codename(QString::fromLatin1(w->metaObject()->className()));
        QStringList seen;
        for (const WindowMapRow& row : windowMap()) {
            const QString code = QString::fromUtf8(row.codename);
            QVERIFY2(!seen.contains(code), row.codename);
            QVERIFY2(built.contains(code), row.codename);
            seen << code;
        }
    }
};

QTEST_MAIN(TestWindowMap)
#include "tst_windowmap.moc"
