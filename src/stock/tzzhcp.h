#pragma once
#include <QDialog>
#include <QString>

#include "stock/productrules.h"

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// "添加套装组合产品": picks a component for the set being edited in the
// product dialog, with the units one set holds. Every product but the set
// itself is offered, other sets and disabled products included.
class TtzzhcpForm : public QDialog {
    Q_OBJECT
public:
    explicit TtzzhcpForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;     // 请输入产品名称： (searches code or name)
    QLineEdit* Edit2;     // 所需数量：
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消
    DataGrid* DBGrid1;    // ADOQ_tzzhcp

    // Opens the product list without the set being edited (its code, or
    // NoMatchKey while adding), empties the search and sets the quantity 1.
    void prepare(const QString& setCode);

    // What the last 确定 appended: its units and value, for the set's totals.
    SetTotals added;

public slots:
    void searchChanged(const QString& text);
    // Appends the chosen product to [临时套装产品]; `added` says what it adds.
    void confirmClicked();

protected:
    // Every way of closing switches the filter off and closes the list.
    void done(int r) override;
};

extern TtzzhcpForm* tzzhcpForm;
