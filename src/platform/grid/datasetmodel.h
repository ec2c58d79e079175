#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/db/dataset.h"

namespace db {

// A table model over an open dataset: one column per field in the order of the
// SQL, titled with the field names (centred), the rows the dataset's filter lets
// through. Values are read from the dataset when the view asks, row by row, so
// a grid over 100 000 rows costs no copy.
//
// Every change of the rows is one model reset; rows read later of a result
// read in steps come as one insertion at the end per step. A reset with the
// same fields (a filter, a post, a delete, the same statement opened again)
// keeps the columns, so the widths and hidden columns the window set stay;
// other fields start the columns afresh, and the window lays them out again
// as it does after every open.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The field's type, for delegates (a FieldInfo::Type as int).
    static constexpr int FieldTypeRole = Qt::UserRole + 1;

    explicit DataSetModel(DataSet* ds, QObject* parent = nullptr);
    DataSet* dataSet() const { return m_ds; }

    // Yes/No columns answer Qt::CheckStateRole instead of a text (check-box grids).
    void setYesNoAsCheckBoxes(bool on);
    bool yesNoAsCheckBoxes() const { return m_checkBoxes; }

    // Which columns the view shows. A column it hides gives nothing: what
    // the grid does not show is not read out on the accessibility bus, nor
    // copied (a card password's hash stays in the dataset).
    void setColumnShown(std::function<bool(int)> shown) { m_shown = std::move(shown); }

    // -1 when the dataset has no such field.
    int columnOf(const QString& fieldName) const;

    // While on, a close followed by an open with the same fields (new
    // parameters) replaces the rows only: the views keep their columns. When
    // it goes off with the dataset still closed, or the fields changed, the
    // columns start afresh as after any open.
    void setKeepColumns(bool on);
    // Whether the last reset kept the fields the views had.
    bool columnsKept() const { return m_columnsKept; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void onRowsReset();
    void onRowChanged(int row);
    void onRowsAppended(int first, int last);
    QStringList currentFields() const;
    bool isYesNo(int col) const;

    QPointer<DataSet> m_ds;
    // What the views were told last; the dataset has already changed when it signals.
    int m_rows = 0;
    QStringList m_fields;
    bool m_checkBoxes = false;
    bool m_keepColumns = false;
    bool m_columnsKept = false;
    std::function<bool(int)> m_shown;
};

} // namespace db
