/*
 * Presents a dataset to Qt views as a flat, read-only table. It holds the row count and field
 * names last announced to the views and reads the values from the dataset on demand. A reset takes
 * both members afresh, appended rows raise the count, and a changed row only makes the views read
 * it again. Since the dataset has already changed when it signals, the checks go by the announced
 * numbers.
 */
#include "platform/grid/datasetmodel.h"

namespace db {

DataSetModel::DataSetModel(DataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds) {
    if (!ds)
        return;
    m_rows = ds->isOpen() ? ds->loadedCount() : 0;
    m_fields = currentFields();
    connect(ds, &DataSet::rowsReset, this, &DataSetModel::onRowsReset);
    connect(ds, &DataSet::rowChanged, this, &DataSetModel::onRowChanged);
    connect(ds, &DataSet::rowsAppended, this, &DataSetModel::onRowsAppended);
    // QPointer has already cleared m_ds when destroyed() arrives, so this handler touches only the
    // model's own members and tells the views that nothing is left.
    connect(ds, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_rows = 0;
        m_fields.clear();
        endResetModel();
    });
}

void DataSetModel::setYesNoAsCheckBoxes(bool on) {
    if (m_checkBoxes == on)
        return;
    m_checkBoxes = on;
    // With no rows or no fields the corners would be invalid indexes, and dataChanged() needs
    // valid ones.
    if (m_rows > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_fields.size()) - 1));
}

// Gives -1 while the dataset is closed too, even when setKeepColumns() still holds the columns in
// the views.
int DataSetModel::columnOf(const QString& fieldName) const {
    return m_ds && m_ds->isOpen() ? m_ds->fieldIndex(fieldName) : -1;
}

QStringList DataSetModel::currentFields() const {
    QStringList names;
    if (m_ds && m_ds->isOpen())
        for (int i = 0; i < m_ds->fieldCount(); ++i)
            names << m_ds->fieldName(i);
    return names;
}

void DataSetModel::setKeepColumns(bool on) {
    if (m_keepColumns == on)
        return;
    m_keepColumns = on;
    // A reopen that failed half way leaves the dataset closed: no columns then.
    if (!on && m_ds && !m_ds->isOpen() && !m_fields.isEmpty())
        onRowsReset();
}

void DataSetModel::onRowsReset() {
    const bool open = m_ds->isOpen();
    // The close in front of a reopen: the rows go, the columns wait for the open.
    const bool waiting = m_keepColumns && !open;
    // Suppose the views have fields A, B and columns are being kept. The reset on close leaves A,
    // B and takes the rows to 0; an open with A, B then compares equal and m_columnsKept is true,
    // while A, C makes it false. Without keeping, the close empties m_fields, so the open after it
    // compares unequal.
    const QStringList fields = waiting ? m_fields : currentFields();
    m_columnsKept = !fields.isEmpty() && fields == m_fields;
    // One reset, whatever changed: views and the accessibility bridge then
    // drop their rows at once instead of hearing of each one. A header keeps
    // its sections over a reset when their number stays.
    beginResetModel();
    m_fields = fields;
    m_rows = open ? m_ds->loadedCount() : 0;
    endResetModel();
}

void DataSetModel::onRowsAppended(int first, int last) {
    // An insertion must start right after the rows the views know. With m_rows at 200, rows 200 to
    // 399 fit and make it 400; a first of 250 would leave a gap, so everything is reset instead.
    if (first != m_rows || last < first)
        return onRowsReset();
    beginInsertRows(QModelIndex(), first, last);
    // Changed between the begin and end calls, as Qt requires, since views may ask for rowCount()
    // while the insertion ends.
    m_rows = last + 1;
    endInsertRows();
}

void DataSetModel::onRowChanged(int row) {
    if (row >= 0 && row < m_rows && !m_fields.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1));
}

bool DataSetModel::isYesNo(int col) const { return m_ds->fieldInfo(col).type == FieldInfo::Type::Boolean; }

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!m_ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_fields.size())
        return QVariant();
    const int col = index.column();
    // Asked before the role is looked at, so a hidden column withholds its text, check state,
    // alignment and type alike.
    if (m_shown && !m_shown(col))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // A column answers either with a text or with a check state: a view that asks for both
        // would otherwise show the value twice.
        if (m_checkBoxes && isYesNo(col))
            return QVariant();
        return DataSet::displayText(m_ds->valueAt(index.row(), col), m_ds->fieldInfo(col).type);
    }
    case Qt::CheckStateRole:
        if (m_checkBoxes && isYesNo(col))
            return m_ds->valueAt(index.row(), col).toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole: {
        // Numbers stand to the right, everything else to the left.
        const FieldInfo::Type t = m_ds->fieldInfo(col).type;
        const bool number = t == FieldInfo::Type::Integer || t == FieldInfo::Type::Double;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop));
    }
    case FieldTypeRole: return int(m_ds->fieldInfo(col).type);
    default: return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_fields.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_fields[section];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant();
    }
    // The row indicator numbers nothing; the grid draws its mark.
    if (role == Qt::DisplayRole)
        return QString();
    return QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Neither editable nor user-checkable, so a check box here shows a value and a click does not
    // change it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace db
