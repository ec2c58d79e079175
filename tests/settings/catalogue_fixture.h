#pragma once
// The settings window tests: the shared fixture base with the windows made
// and freed in order, and the helpers of the item rule windows.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "fixture.h"

namespace fixture {

using testsupport::column;
using testsupport::Database;
using testsupport::Global;
using testsupport::loginAs;
using testsupport::logout;
using testsupport::runCommand;
using testsupport::script;
using testsupport::shownColumn;
using testsupport::shownColumns;

// The rows a dataset shows, each its fields from firstField on joined by
// spaces, with "|" before the field barBefore (-1: none); the dataset is
// left on its first row.
inline QStringList rowTexts(db::DataSet& ds, int firstField = 0, int barBefore = -1) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cells;
        for (int c = firstField; c < ds.fieldCount(); ++c) {
            if (c == barBefore)
                cells << QStringLiteral("|");
            cells << ds.asString(c);
        }
        out << cells.join(u' ');
    }
    ds.first();
    return out;
}

// The objectNames of the controls that Tab visits, from the first on.
inline QStringList tabOrder(QWidget* first) {
    QStringList out;
    QWidget* w = first;
    do {
        // Inner parts of a control (the spin box's line edit) are not fields of their own.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().startsWith(QLatin1String("qt_")))
            out << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && out.size() < 50);
    return out;
}

// The dialog is still open: the handler returns without closing it.
inline bool stillOpen(QDialog* d) { return d->isVisible() && d->result() == -1; }

// The base of a settings test: setUp() in init() gives a fresh database with
// the test's rows and the data module over it, then the scripted message
// seam; create() makes each window the test needs into its global.
// tearDown() in cleanup() frees the windows, last made first, then the seam
// and the database, and logs the operator out.
class SettingsTest : public QObject {
protected:
    std::unique_ptr<Database> db;
    std::unique_ptr<testsupport::ScriptedSeam> seam;

    void setUp(const QString& seed = QString()) {
        db = std::make_unique<Database>(seed);
        seam = std::make_unique<testsupport::ScriptedSeam>();
    }
    template <class Form>
    void create(Form*& global) {
        m_windows.push_back(std::make_shared<Global<Form>>(global));
    }
    // Logged in without the right, the main menu's command shows the denial
    // and nothing else: the window's scripted run, which sets shown, never starts.
    void expectDenied(const QString& window, const QString& command, const QString& denial, bool& shown) {
        loginAs(QStringLiteral("小王"));
        seam->dialogs[window] = script([&shown] { shown = true; });
        runCommand(command);
        QVERIFY(!shown);
        QCOMPARE(seam->texts(), QStringList({denial}));
    }
    void tearDown() {
        while (!m_windows.empty())
            m_windows.pop_back();
        seam.reset();
        db.reset();
        logout();
    }

private:
    std::vector<std::shared_ptr<void>> m_windows;
};

// The base of the tests of the promotions and the commission strategy
// windows, which list their items from [临时提成项目].
class ItemRulesTest : public SettingsTest {
protected:
    db::DataSet* items() const { return qmsvkrDMForm->ADODS_tmptcxm; }
    QStringList shownNames() const { return column(items(), QStringLiteral("名称")); }
    void selectItem(const QString& name) { QVERIFY(items()->locate(QStringLiteral("名称"), name)); }

    // The stored rows of one item of a rules table, as rowTexts gives them.
    QStringList storedRows(const QString& sql, const QString& kind, const QString& code, int firstField,
                           int barBefore) {
        db::DataSet& ds = qmsvkrDMForm->openChange(sql, {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), code}});
        const QStringList out = rowTexts(ds, firstField, barBefore);
        ds.close();
        return out;
    }

    // Selects the named item, presses the window's button and runs the body
    // inside the dialog it opens; fails when that dialog did not open.
    void inRulesDialog(const QString& name, QAbstractButton* button, const QString& dialog, std::function<void()> body) {
        selectItem(name);
        bool ran = false;
        seam->dialogs[dialog] = script([&] {
            ran = true;
            body();
        });
        button->click();
        QVERIFY(ran);
    }
};

} // namespace fixture
