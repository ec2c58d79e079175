#include "platform/grid/datagrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "platform/db/dataset.h"
#include "platform/grid/datagridaccess.h"
#include "platform/grid/datasetmodel.h"
#include "platform/grid/readbar.h"

namespace {

// The row indicator: an empty section per row, a mark at the current one.
// Drawn here rather than given as header text, so that a move repaints two
// sections instead of measuring the header again.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    // Every row's section is the same empty one, so one stands for all: the
    // base measures up to two hundred of them after every change of the rows.
    QSize sizeHint() const override {
        if (count() - hiddenSectionCount() <= 0)
            return QSize(0, 0);
        if (!m_hint.isValid()) {
            int first = 0;
            while (isSectionHidden(first))
                ++first;
            m_hint = sectionSizeFromContents(first);
        }
        return m_hint;
    }

    void setCurrentRow(int row) {
        const int old = m_current;
        m_current = row;
        repaintSection(old);
        repaintSection(row);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        QHeaderView::changeEvent(event);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The base drawing leaves the painter changed.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (logicalIndex != m_current)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect).center();
        const qreal h = std::min<qreal>(4, rect.height() / 3.0);
        QPainterPath mark;
        mark.moveTo(c.x() - h / 2, c.y() - h);
        mark.lineTo(c.x() + h / 2 + 1, c.y());
        mark.lineTo(c.x() - h / 2, c.y() + h);
        mark.closeSubpath();
        painter->fillPath(mark, palette().color(QPalette::WindowText));
        painter->restore();
    }

private:
    void repaintSection(int row) {
        if (row < 0 || row >= count())
            return;
        const int y = sectionViewportPosition(row);
        viewport()->update(0, y, viewport()->width(), sectionSize(row));
    }
    int m_current = -1;
    mutable QSize m_hint;
};

// The title row. A title is measured once: the base measures every title
// again after any change of a column's width, and a look-up changes some.
class ColumnTitles : public QHeaderView {
public:
    explicit ColumnTitles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        connect(this, &QHeaderView::sortIndicatorChanged, this, &ColumnTitles::forget);
    }

    void setModel(QAbstractItemModel* model) override {
        if (model == this->model())
            return;
        if (this->model())
            disconnect(this->model(), nullptr, this, nullptr);
        forget();
        QHeaderView::setModel(model);
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnTitles::forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnTitles::forget);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnTitles::forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnTitles::forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &ColumnTitles::forget);
        connect(model, &QAbstractItemModel::columnsMoved, this, &ColumnTitles::forget);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (const auto it = m_sizes.constFind(logicalIndex); it != m_sizes.cend())
            return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        m_sizes.insert(logicalIndex, size);
        return size;
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            forget();
        QHeaderView::changeEvent(event);
    }

private:
    void forget() { m_sizes.clear(); }
    mutable QHash<int, QSize> m_sizes;
};

} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_delegate(new PaintGridCell(this)) {
    gridaccess::install();
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false);
    // Tab and Shift+Tab go on to the window's next and previous controls;
    // the arrows move inside the grid.
    setTabKeyNavigation(false);

    auto* titles = new ColumnTitles(this);
    setHorizontalHeader(titles);
    titles->setVisible(true);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);

    // The row indicator: a narrow fixed column; fixed row heights keep a grid
    // of many rows cheap.
    auto* indicator = new RowIndicator(this);
    setVerticalHeader(indicator);
    indicator->setVisible(true);
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(fontMetrics().height() + 6);
    indicator->setFixedWidth(16);
    indicator->setHighlightSections(false);
    indicator->setSectionsClickable(false);

    m_readBar = new ReadBar(this, viewport());
}

QWidget* DataGrid::readBar() const { return m_readBar; }

db::DataSet* DataGrid::dataSet() const { return m_model ? m_model->dataSet() : nullptr; }

void DataGrid::setDataSet(db::DataSet* ds) {
    if (m_model && m_model->dataSet() == ds)
        return;
    db::DataSetModel* old = m_model;
    if (old && old->dataSet())
        disconnect(old->dataSet(), nullptr, this, nullptr);
    m_readBar->setDataSet(ds);
    m_model = ds ? new db::DataSetModel(ds, this) : nullptr;
    if (m_model) {
        m_model->setYesNoAsCheckBoxes(variant() == GridVariant::CheckBoxes);
        m_model->setColumnShown([this](int column) { return !isColumnHidden(column); });
    }
    QItemSelectionModel* oldSelection = selectionModel();
    forgetWidths();
    setModel(m_model);
    delete oldSelection;
    delete old;
    if (!m_model)
        return;
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onGridRowChanged(current); });
    connect(ds, &db::DataSet::currentChanged, this, &DataGrid::selectDataSetRow);
    // New columns start afresh; new or changed rows widen the laid-out columns
    // their texts would not fit.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->columnsKept()) {
            widenForRows(0, m_model->rowCount() - 1);
            return;
        }
        m_minimum.clear();
        forgetWidths();
        // Other fields in as many columns: the header kept the old sections.
        for (int c = 0; c < m_model->columnCount(); ++c) {
            setColumnHidden(c, false);
            setColumnWidth(c, horizontalHeader()->defaultSectionSize());
        }
    });
    // After the rows change the dataset's current row is shown again, also
    // when it did not move (cancelled edits). Rows read later leave the view
    // where the operator scrolled it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::showDataSetRow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenForRows(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { widenForRows(from.row(), to.row()); });
    showDataSetRow();
}

void DataGrid::setVariant(GridVariant v) {
    m_delegate->setVariant(v);
    forgetWidths();
    if (m_model)
        m_model->setYesNoAsCheckBoxes(v == GridVariant::CheckBoxes);
    viewport()->update();
}

void DataGrid::setColumnWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size(); ++c)
        fitColumn(c, widths[c]);
}

void DataGrid::fitColumn(int column, int minimumWidth) {
    m_minimum.insert(column, minimumWidth);
    const bool closed = minimumWidth <= 0;
    setColumnWidth(column, closed ? minimumWidth : std::max(minimumWidth, neededWidth(column)));
}

void DataGrid::forgetWidths() { m_textWidths.clear(); }

void DataGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetWidths();
    QTableView::changeEvent(event);
}

int DataGrid::cellWidth(int row, int column) const {
    const QModelIndex at = m_model->index(row, column);
    auto measure = [&] {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegateForIndex(at)->sizeHint(option, at).width() + 2 * PaintGridCell::kMargin;
    };
    // A check box is more than its text: measured every time.
    if (m_model->yesNoAsCheckBoxes() && at.data(Qt::CheckStateRole).isValid())
        return measure();
    if (m_textWidths.size() != size_t(m_model->columnCount()))
        m_textWidths.assign(size_t(m_model->columnCount()), {});
    QHash<QString, int>& known = m_textWidths[size_t(column)];
    const QString text = at.data(Qt::DisplayRole).toString();
    if (const auto it = known.constFind(text); it != known.cend())
        return *it;
    // A bound on what a long-lived grid keeps: the texts of many look-ups.
    constexpr qsizetype kKeptTexts = 4096;
    if (known.size() >= kKeptTexts)
        known.clear();
    const int width = measure();
    known.insert(text, width);
    return width;
}


void DataGrid::widenForRows(int first, int last) {
    if (!m_model || m_minimum.isEmpty())
        return;
    last = std::min(last, kMeasuredRows - 1);
    for (auto it = m_minimum.cbegin(); it != m_minimum.cend(); ++it) {
        const int c = it.key();
        if (it.value() <= 0 || c >= m_model->columnCount() || isColumnHidden(c))
            continue;
        int width = columnWidth(c);
        for (int r = std::max(first, 0); r <= last; ++r)
            width = std::max(width, cellWidth(r, c));
        if (width > columnWidth(c))
            setColumnWidth(c, width);
    }
}

int DataGrid::neededWidth(int column) const {
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return 0;
    // What the header and the cells ask for themselves, at the grid's font
    // and style; the cells draw their text inside a margin on either side.
    int width = horizontalHeader()->sectionSizeHint(column);
    const int rows = std::min(m_model->rowCount(), kMeasuredRows);
    for (int r = 0; r < rows; ++r)
        width = std::max(width, cellWidth(r, column));
    return width;
}

void DataGrid::hideColumns(const QList<int>& columns) {
    for (int c : columns)
        setColumnHidden(c, true);
    gridaccess::columnsChanged(this);
    // The cursor must not stay on a hidden column: the arrow keys would then
    // no longer move the row.
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || !isColumnHidden(cur.column()) || !m_model)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c)) {
            selectionModel()->setCurrentIndex(m_model->index(cur.row(), c), QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

void DataGrid::reopen(const QList<int>& widths, const QList<int>& hidden) {
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    // The layout below is the one that counts: the old one widens nothing.
    m_minimum.clear();
    m_model->setKeepColumns(true);
    try {
        ds->open();
    } catch (...) {
        m_model->setKeepColumns(false);
        throw;
    }
    m_model->setKeepColumns(false);
    // Kept columns start as fresh ones do: shown, at the default width.
    const int columns = m_model->columnCount();
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c) && !hidden.contains(c))
            setColumnHidden(c, false);
        if (c >= widths.size())
            setColumnWidth(c, horizontalHeader()->defaultSectionSize());
    }
    setColumnWidths(widths);
    hideColumns(hidden);
}

// The table view's own report numbers every column, hidden ones too.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    gridaccess::currentMoved(this, current);
}

// Past the table view's own report of the selection, which numbers hidden columns too.
void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // After the toolkit has told of the grid itself: the current cell is the last word.
    QMetaObject::invokeMethod(
        this, [this] { gridaccess::currentMoved(this, currentIndex()); }, Qt::QueuedConnection);
}

void DataGrid::showDataSetRow() {
    // The earlier rows changed while the new ones are awaited (a filter): the
    // first new rows bring their own current row.
    if (dataSet() && dataSet()->awaitingFirstRows())
        return;
    selectDataSetRow(dataSet() ? dataSet()->recNo() : -1);
}

void DataGrid::selectDataSetRow(int row) {
    if (m_model)
        static_cast<RowIndicator*>(verticalHeader())->setCurrentRow(row < m_model->rowCount() ? row : -1);
    if (m_syncing || !m_model)
        return;
    m_syncing = true;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
    } else {
        // Keep the column the operator is in; the first shown one otherwise.
        int col = currentIndex().isValid() ? currentIndex().column() : 0;
        while (col < m_model->columnCount() - 1 && isColumnHidden(col))
            ++col;
        const QModelIndex at = m_model->index(row, col);
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
    }
    m_syncing = false;
}

void DataGrid::onGridRowChanged(const QModelIndex& current) {
    // A row of the earlier result, while the new one is on its way: the grid
    // moves, the dataset waits for its new rows (which bring their own row).
    if (m_syncing || !current.isValid() || !dataSet() || dataSet()->awaitingFirstRows() || !dataSet()->isOpen())
        return;
    m_syncing = true;
    dataSet()->setRecNo(current.row());
    m_syncing = false;
}
