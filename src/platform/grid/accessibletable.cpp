/*
 * Gives assistive tools a table's cells and titles as small objects made on demand over one drawn
 * widget. A request by index, by row and column or by screen point ends in part(), which returns
 * the object already registered for that place or makes one. Each object holds only its widget and
 * position, and looks the table up again for every answer, so it shows the present contents. The
 * table keeps the registered ids, and drops them when rows or columns change and when it is
 * destroyed. Numbering in child() and partIndex() must stay exact inverses.
 */
#include "platform/grid/accessibletable.h"

#include <QPointer>
#include <QWidget>

namespace {

using Part = AccessibleTable::Part;

// Packs a place into one hash key: the kind in the top two bits, the row from bit 31, the column
// in the low 31 bits. Cell (2, 3) gives 2 * 2^31 + 3 = 4294967299. A row of -1 also sets bit 62,
// which ColumnTitle (1) and Corner (3), the kinds used with that row, have set already;
// renumbering the kinds could make keys collide.
quint64 partKey(Part kind, int row, int column) {
    return (quint64(kind) << 62) | (quint64(quint32(row)) << 31) | quint64(quint32(column) & 0x7fffffff);
}

// A cell, a column title, a row title or the corner: no object of its own,
// it asks its table what it shows.
class TablePart : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TablePart(QWidget* widget, Part kind, int row, int column)
        : m_widget(widget), m_kind(kind), m_row(row), m_column(column) {}

    // Asked anew each time instead of keeping a table pointer; null once the widget is gone or
    // when its interface is not an AccessibleTable.
    AccessibleTable* owner() const { return m_widget ? AccessibleTable::of(m_widget) : nullptr; }

    bool isValid() const override {
        const AccessibleTable* t = owner();
        if (!t)
            return false;
        // Checked against the present counts, so a part still held by a client turns invalid when
        // the table shrinks below it. A column title needs no row and stays valid in an empty
        // table.
        const bool rowOk = m_row >= 0 && m_row < t->rows();
        const bool columnOk = m_column >= 0 && m_column < t->columns();
        switch (m_kind) {
        case Part::Cell: return rowOk && columnOk;
        case Part::ColumnTitle: return columnOk;
        case Part::RowTitle: return rowOk && t->hasRowTitles();
        case Part::Corner: return t->hasRowTitles();
        }
        return false;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const AccessibleTable* t = owner();
        return t ? t->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return owner(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const AccessibleTable* table = owner();
        // Only the name is answered; an outdated position must not reach the table's text
        // functions.
        if (!table || t != QAccessible::Name || !isValid())
            return QString();
        switch (m_kind) {
        case Part::Cell: return table->cellText(m_row, m_column);
        case Part::ColumnTitle: return table->columnTitle(m_column);
        case Part::RowTitle: return table->rowTitle(m_row);
        case Part::Corner: return QString();
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const AccessibleTable* t = owner();
        if (!t || !isValid() || !m_widget->isVisible())
            return QRect();
        QRect area;
        switch (m_kind) {
        case Part::Cell: area = t->cellArea(m_row, m_column); break;
        case Part::ColumnTitle: area = t->columnTitleArea(m_column); break;
        case Part::RowTitle: area = t->rowTitleArea(m_row); break;
        case Part::Corner: break;
        }
        // An empty area, which the corner has in every case, gives an empty rectangle instead of a
        // point on the screen.
        if (area.isEmpty())
            return QRect();
        return QRect(m_widget->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override {
        switch (m_kind) {
        case Part::Cell: return QAccessible::Cell;
        case Part::ColumnTitle: return QAccessible::ColumnHeader;
        case Part::RowTitle: return QAccessible::RowHeader;
        case Part::Corner: return QAccessible::Pane;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessibleTable* t = owner();
        if (!t || !isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect area = rect();
        // No area means not drawn at all, while an area wholly outside the widget's own rectangle
        // means scrolled away.
        if (area.isEmpty())
            s.invisible = true;
        else if (!QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size()).intersects(area))
            s.offscreen = true;
        if (m_kind != Part::Cell)
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = t->isCellSelected(m_row, m_column);
        // The current cell is a point with the column as x and the row as y, hence the swapped
        // order.
        s.focused = m_widget->hasFocus() && t->currentCell() == QPoint(m_column, m_row);
        s.active = s.focused;
        const int check = t->cellCheck(m_row, m_column);
        if (check >= 0) {
            s.checkable = true;
            s.checked = check > 0;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast comes before the conversion to void*, because the cell interface is a second
        // base and may lie at another address than this. Titles and the corner get null, so they
        // do not pass for cells.
        if (t == QAccessible::TableCellInterface && m_kind == Part::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // --- QAccessibleTableCellInterface ---
    bool isSelected() const override {
        const AccessibleTable* t = owner();
        return t && t->isCellSelected(m_row, m_column);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const AccessibleTable* t = owner();
        if (QAccessibleInterface* title = t ? t->part(Part::ColumnTitle, -1, m_column) : nullptr)
            return {title};
        return {};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const AccessibleTable* t = owner();
        if (QAccessibleInterface* title = t && t->hasRowTitles() ? t->part(Part::RowTitle, m_row, -1) : nullptr)
            return {title};
        return {};
    }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return owner(); }

    Part kind() const { return m_kind; }
    int row() const { return m_row; }
    int column() const { return m_column; }
    QWidget* widget() const { return m_widget; }

private:
    // Becomes null by itself when the widget is destroyed, which makes owner() null and the part
    // invalid.
    QPointer<QWidget> m_widget;
    Part m_kind;
    int m_row;
    int m_column;
};

} // namespace

AccessibleTable::AccessibleTable(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}

AccessibleTable::~AccessibleTable() { forgetCells(); }

AccessibleTable* AccessibleTable::of(QWidget* widget) {
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? dynamic_cast<AccessibleTable*>(face) : nullptr;
}

void AccessibleTable::forgetCells() {
    // The map is emptied before any interface is deleted, so a call back into the table meanwhile
    // finds no id that is about to go.
    const QHash<quint64, QAccessible::Id> parts = std::exchange(m_parts, {});
    for (QAccessible::Id id : parts)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleTable::part(Part kind, int row, int column) const {
    const quint64 key = partKey(kind, row, column);
    // Ids are kept, not pointers: if Qt has already dropped the interface, the look-up gives null
    // and a new part replaces the entry below.
    if (const auto it = m_parts.constFind(key); it != m_parts.cend())
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it))
            return known;
    auto* made = new TablePart(widget(), kind, row, column);
    if (!made->isValid()) {
        // Not registered yet, so it is still ours to delete; after registration Qt owns it and it
        // goes through deleteAccessibleInterface().
        delete made;
        return nullptr;
    }
    m_parts.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// With row titles and 3 columns the width is 4: the corner is 0, the column titles 1 to 3, the
// title of row 0 is 4, and cell (1, 2) is 2 * 4 + 2 + 1 = 11. Without row titles the same cell is
// 2 * 3 + 2 = 8. The range is not checked here.
int AccessibleTable::partIndex(Part kind, int row, int column) const {
    const int lead = hasRowTitles() ? 1 : 0;
    switch (kind) {
    case Part::Corner: return lead ? 0 : -1;
    case Part::ColumnTitle: return column + lead;
    case Part::RowTitle: return lead ? (row + 1) * width() : -1;
    case Part::Cell: return (row + 1) * width() + column + lead;
    }
    return -1;
}

QAccessibleInterface* AccessibleTable::cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return nullptr;
    return part(Part::Cell, row, column);
}

int AccessibleTable::cellIndex(int row, int column) const { return partIndex(Part::Cell, row, column); }

// The title row counts even with no data rows. Without columns there are no children, though row
// titles alone would make the width 1.
int AccessibleTable::childCount() const { return columns() > 0 ? (rows() + 1) * width() : 0; }

QAccessibleInterface* AccessibleTable::child(int index) const {
    const int w = width();
    if (index < 0 || w <= 0 || index >= childCount())
        return nullptr;
    const int lead = hasRowTitles() ? 1 : 0;
    // Undoes partIndex(): at width 4, index 11 gives row 11 / 4 - 1 = 1 and column 11 % 4 - 1 = 2.
    // Row -1 is the title row, column -1 the row title.
    const int row = index / w - 1;
    const int column = index % w - lead;
    if (row < 0)
        return column < 0 ? part(Part::Corner, -1, -1) : part(Part::ColumnTitle, -1, column);
    return column < 0 ? part(Part::RowTitle, row, -1) : part(Part::Cell, row, column);
}

int AccessibleTable::indexOfChild(const QAccessibleInterface* child) const {
    const auto* p = dynamic_cast<const TablePart*>(child);
    // A part of another table or one whose place no longer exists has no number here.
    if (!p || p->widget() != widget() || !const_cast<TablePart*>(p)->isValid())
        return -1;
    return partIndex(p->kind(), p->row(), p->column());
}

QAccessibleInterface* AccessibleTable::childAt(int x, int y) const {
    // Screen coordinates come in, the widget's own are needed. Only cells are found this way; a
    // point where cellAtPoint() reports no row gives null.
    const QPoint at = cellAtPoint(widget()->mapFromGlobal(QPoint(x, y)));
    return at.y() >= 0 ? cell(at.y(), at.x()) : nullptr;
}

QAccessibleInterface* AccessibleTable::focusChild() const {
    const QPoint at = currentCell();
    return widget()->hasFocus() && at.y() >= 0 ? cell(at.y(), at.x()) : nullptr;
}

void* AccessibleTable::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int AccessibleTable::selectedCellCount() const { return int(selectedCells().size()); }

// A cell must lie in the chosen row and also be reported by isCellSelected(). Listing them creates
// the parts not made yet, and selectedCellCount() does so too.
QList<QAccessibleInterface*> AccessibleTable::selectedCells() const {
    QList<QAccessibleInterface*> out;
    for (int r : selectedRows())
        for (int c = 0; c < columns(); ++c)
            if (isCellSelected(r, c))
                out << cell(r, c);
    return out;
}

QString AccessibleTable::columnDescription(int column) const {
    return column >= 0 && column < columns() ? columnTitle(column) : QString();
}

QString AccessibleTable::rowDescription(int row) const {
    return hasRowTitles() && row >= 0 && row < rows() ? rowTitle(row) : QString();
}

int AccessibleTable::selectedRowCount() const { return int(selectedRows().size()); }

QList<int> AccessibleTable::selectedRows() const {
    QList<int> out;
    // The widgets choose one row at a time: the current one.
    const QPoint at = currentCell();
    if (at.y() >= 0 && isRowChosen(at.y()))
        out << at.y();
    return out;
}

void AccessibleTable::modelChange(QAccessibleTableModelChangeEvent* event) {
    // Rows and columns come and go as a whole (a new result, a filter): the
    // cells handed out stand for what was there.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetCells();
}

void AccessibleTable::cellBecameCurrent(QWidget* widget, int row, int column) {
    // With no assistive client active nothing is built, so moving through rows stays cheap.
    if (!widget || !QAccessible::isActive())
        return;
    AccessibleTable* table = of(widget);
    QAccessibleInterface* c = table ? table->cell(row, column) : nullptr;
    if (!c)
        return;
    // Focus is reported only when the widget really has it, so a change in a background table does
    // not draw the reader away; the selection is reported either way.
    if (widget->hasFocus()) {
        QAccessibleEvent focus(c, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selected(c, QAccessible::Selection);
    QAccessible::updateAccessibility(&selected);
}
