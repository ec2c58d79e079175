/*
 * Paints grid cells itself and leaves only the check-box indicator to the widget style. paint()
 * works out the text, its alignment and whether the cell is a check box, then takes one of two
 * paths. A selected cell gets its fill and content and is finished; another gets the palette's
 * base colour, a text colour chosen by the variant, and its border lines last. Row values come
 * through model roles, so the variant is the only state.
 */
#include "platform/grid/paintgridcell.h"

#include <QApplication>
#include <QPainter>

#include "platform/db/dataset.h"
#include "platform/grid/datasetmodel.h"

namespace {

// The first column with the title wins, and -1 means none. In a BoardStates grid this search runs
// for each unselected text cell painted, so its cost grows with the number of columns.
int columnTitled(const QAbstractItemModel* m, const QString& title) {
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

// The type alone does not decide: while the model gives Yes/No as text the field is still Boolean,
// but the check state is invalid and the cell is drawn as text.
bool isYesNoCell(const QModelIndex& index) {
    return index.data(db::DataSetModel::FieldTypeRole).toInt() == int(db::FieldInfo::Type::Boolean)
           && index.data(Qt::CheckStateRole).isValid();
}

} // namespace

PaintGridCell::PaintGridCell(QObject* parent, GridVariant variant) : QStyledItemDelegate(parent), m_variant(variant) {}

QColor PaintGridCell::normalTextColor(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    switch (m_variant) {
    case GridVariant::DebtInRed:
        // Counted from 0 in the model's numbering, so 9 is the tenth field, and hiding columns
        // before it does not shift the colour.
        if (index.column() == kDebtColumn)
            return kDebtText;
        break;
    case GridVariant::BoardStates: {
        const int c = columnTitled(index.model(), QStringLiteral("状态"));
        // Read from the state column of the same row, whichever cell is being painted, so the
        // whole row takes one colour. Without such a column the state is empty and the text black.
        const QString state = c >= 0 ? index.sibling(index.row(), c).data().toString() : QString();
        if (state == QStringLiteral("预约"))
            return kBookedText;
        if (state == QStringLiteral("占用"))
            return kOccupiedText;
        return Qt::black;
    }
    default: break;
    }
    // The Active group is named outright, so the text keeps its colour when the window is
    // inactive.
    return option.palette.color(QPalette::Active, QPalette::Text);
}

void PaintGridCell::drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QColor& fill) const {
    painter->fillRect(option.rect, fill);
    const QWidget* w = option.widget;
    // The widget's own style goes first, as it may differ from the application's.
    QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled
                | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
    box.rect = QRect(QPoint(0, 0), size);
    box.rect.moveCenter(option.rect.center());
    box.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
}

void PaintGridCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view paints its cells with one painter, so the clip, font and pen set here must be
    // undone on both ways out.
    painter->save();
    // The text is drawn on one line without an ellipsis; the clip keeps a long value out of the
    // next cell.
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    const bool checkBox = m_variant == GridVariant::CheckBoxes && isYesNoCell(index);
    // A cell 80 wide and 20 high leaves 76 by 18 for the text: 2 pixels off the left, right and
    // top, none off the bottom.
    const QRect textRect = option.rect.adjusted(kMargin, kMargin, -kMargin, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Numbers stand right in every row, the current one too, so that a column
    // of amounts reads the same whichever row is selected.
    const QVariant a = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment h = a.isValid() ? (a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;

    if (selected) {
        if (checkBox) {
            drawCheckBox(painter, option, index, kSelectedFill);
        } else {
            painter->fillRect(option.rect, kSelectedFill);
            painter->setPen(kSelectedText);
            painter->drawText(textRect, h | Qt::AlignTop | Qt::TextSingleLine, text);
        }
        painter->restore();
        return;
    }

    const QColor base = option.palette.color(QPalette::Active, QPalette::Base);
    if (checkBox) {
        drawCheckBox(painter, option, index, base);
    } else {
        painter->fillRect(option.rect, base);
        painter->setPen(normalTextColor(option, index));
        painter->drawText(textRect, h | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    // right() and bottom() are the last pixels inside the cell, so the lines pass the clip. They
    // come after the fill, which would cover them.
    const QRect r = option.rect;
    painter->setPen(QPen(kLine, 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter->restore();
}
