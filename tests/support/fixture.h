#pragma once
// The one base of every window test: a database copied from the process's
// installed template, the data module over it, the scripted message seam,
// the logged-in operator and the windows a test needs as their globals.
// The fixtures of the floors (settings, members, app) are thin layers on it.
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/login.h"
#include "app/main.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"
#include "testsupport.h"

namespace testsupport {

// Creates a window into its global pointer and frees it again.
template <class Form>
class Global {
public:
    explicit Global(Form*& global) : m_global(global) { m_global = new Form; }
    ~Global() {
        delete m_global;
        m_global = nullptr;
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
    Form* operator->() const { return m_global; }
    Form* get() const { return m_global; }

private:
    Form*& m_global;
};

// Frees a window held in its global pointer.
template <class Form>
void freeGlobal(Form*& global) {
    delete global;
    global = nullptr;
}

// A data module connected to the test database.
inline std::unique_ptr<TqmsvkrDMForm> connectedDataModule(TestDb& tdb) {
    auto dm = std::make_unique<TqmsvkrDMForm>();
    dm->connectDatabase(tdb.dbPath(), tdb.key());
    return dm;
}

// A test database with the data module over it.
struct Database {
    TestDb tdb;
    TqmsvkrDMForm dm;
    explicit Database(const QString& seed = QString()) {
        if (!seed.isEmpty())
            tdb.exec(seed);
        dm.connectDatabase(tdb.dbPath(), tdb.key());
    }
    void exec(const QString& sql) { tdb.exec(sql); }
    QString scalar(const QString& sql) { return tdb.scalar(sql); }
    int count(const QString& table) { return tdb.count(table); }
};

// Logs an operator in for the rights check (with no rights of his own unless
// the database gives him some). The login window reads the operators: call
// it after the data module is connected.
inline void loginAs(const QString& name) {
    if (!LoginForm)
        LoginForm = new TLoginForm;
    LoginForm->dlczry = name;
}

inline void logout() {
    delete LoginForm;
    LoginForm = nullptr;
}

// The values of one column over the rows the dataset shows, in order.
inline QStringList column(db::DataSet* ds, const QString& field) {
    QStringList out;
    if (!ds->isOpen())
        return out;
    const int keep = ds->recNo();
    for (ds->first(); !ds->eof(); ds->next())
        out << ds->asString(field);
    if (keep >= 0)
        ds->setRecNo(keep);
    return out;
}

// "title:width" with the width the layout asked for; a column narrower than
// its title or its texts shows as "title:width cut".
inline QString shownColumn(DataGrid* grid, int c) {
    const int asked = grid->columnMinimum(c);
    QString out = QStringLiteral("%1:%2").arg(grid->dataSetModel()->headerData(c, Qt::Horizontal).toString())
                      .arg(asked >= 0 ? asked : grid->columnWidth(c));
    if (grid->columnWidth(c) < std::max(asked, grid->neededWidth(c)))
        out += QStringLiteral(" cut");
    return out;
}

// The shown columns of a grid with their widths, in order.
inline QStringList shownColumns(DataGrid* grid) {
    QStringList out;
    const db::DataSetModel* model = grid->dataSetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << shownColumn(grid, c);
    return out;
}

// A dialog script whose body may use QCOMPARE; the dialog's result is what
// its buttons made it (rejected when the body closed nothing).
inline std::function<int(QDialog*)> script(std::function<void()> body) {
    return [body](QDialog*) {
        body();
        return int(QDialog::Rejected);
    };
}

// The report previews that are open.
inline QList<TVaspPreview*> previews() {
    QList<TVaspPreview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVaspPreview*>(w))
            out << p;
    return out;
}

// Runs a command of the main window as the operator picks it: the command
// table's right and checks, then its window. A main window is made for it
// when the test has none.
inline void runCommand(const QString& key) {
    if (mainForm) {
        mainForm->runCommand(key);
        return;
    }
    QTemporaryDir folder;
    TmainForm frame(nullptr, folder.path() + QStringLiteral("/qmsvkr.INI"), folder.path());
    frame.runCommand(key);
}

} // namespace testsupport
