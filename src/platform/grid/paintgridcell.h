#pragma once
#include <QColor>
#include <QStyledItemDelegate>

// How the cells of a grid differ from the standard drawing.
enum class GridVariant {
    Standard,
    CheckBoxes,  // Yes/No columns show a check box in every row, selected or not
    DebtInRed,   // the tenth column ([欠款金额]) in red where not selected
    BoardStates, // text colour by the row's [状态]: "预约" blue, "占用" red
};

// The drawing of every cell of every data grid. A cell of the current
// (selected) row is filled green and written in red, left-aligned, 2 pixels in
// from the left and top, without lines; every other cell is drawn normally and
// gets an orange line along its bottom and its right edge.
class PaintGridCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QColor kSelectedFill{50, 255, 50};
    static constexpr QColor kSelectedText{255, 50, 50};
    static constexpr QColor kLine{255, 150, 50};
    static constexpr QColor kDebtText{255, 0, 0};
    static constexpr QColor kBookedText{0, 0, 255};
    static constexpr QColor kOccupiedText{255, 0, 0};
    static constexpr int kMargin = 2;
    static constexpr int kDebtColumn = 9;

    explicit PaintGridCell(QObject* parent = nullptr, GridVariant variant = GridVariant::Standard);
    void setVariant(GridVariant v) { m_variant = v; }
    GridVariant variant() const { return m_variant; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor normalTextColor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QColor& fill) const;
    GridVariant m_variant;
};
