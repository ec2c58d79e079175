#pragma once
// Shared set-up of the catalogue window tests: a fresh installed database, the
// data module over it, a scripted message seam and the windows a test needs as
// their globals.
#include <QApplication>
#include <QDialog>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/login.h"
#include "app/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "testsupport.h"

namespace fixture {

// Creates a window into its global pointer and frees it again.
template <class Form>
class Global {
public:
    explicit Global(Form*& global) : m_global(global) { m_global = new Form; }
    ~Global() {
        delete m_global;
        m_global = nullptr;
    }
    Form* operator->() const { return m_global; }
    Form* get() const { return m_global; }

private:
    Form*& m_global;
};

struct Database {
    testsupport::TestDb tdb;
    TqmsvkrDMForm dm;
    Database() { dm.connectDatabase(tdb.dbPath(), tdb.key()); }
    void exec(const QString& sql) { tdb.exec(sql); }
    QString scalar(const QString& sql) { return tdb.scalar(sql); }
    int count(const QString& table) { return tdb.count(table); }
};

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

// The shown columns of a grid with their widths, "field:width" in order.
inline QStringList shownColumns(DataGrid* grid) {
    QStringList out;
    const db::DataSetModel* model = grid->dataSetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << QStringLiteral("%1:%2").arg(model->headerData(c, Qt::Horizontal).toString()).arg(grid->columnWidth(c));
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

// The objectNames of the fields that Tab (and Enter) visit, from the first on.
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

// Logs an operator in for the rights check (with no rights of his own).
inline void loginAs(const QString& name) {
    if (!LoginForm)
        LoginForm = new TLoginForm;
    LoginForm->dlczry = name;
}

inline void logout() {
    delete LoginForm;
    LoginForm = nullptr;
}

} // namespace fixture
