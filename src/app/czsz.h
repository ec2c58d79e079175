#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QModelIndex;
class QPushButton;

// "操作人员权限设置": the operators (all but 超级用户) and the rights of the
// one selected. Toggled rights stay in the rights query's cache until another
// operator is chosen, an operator is added or the window closes.
class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);

    DataGrid* DBGrid1;     // operators
    DataGrid* DBGrid2;     // rights of the selected operator
    QPushButton* BitBtn1;  // 增加
    QPushButton* BitBtn2;  // 删除

    // The main window's "操作权限" after the rights check: opens the operators
    // and the rights of the first one, and shows the window modally.
    void showRights();

    // (Re)opens the operator list and lays its grid out.
    void openOperators();
    // Writes the cached rights edits, then opens the rights of the operator
    // grid's current row (none when the list is empty).
    void openRightsOfCurrentOperator();
    // The operator window added one: the list and his rights shown.
    void operatorAdded();
    // Writes the cached rights edits of the operator shown.
    void saveRights();

    void DBGrid1CellClick();
    void DBGrid2CellClick(const QModelIndex& index);
    void BitBtn1Click();
    void BitBtn2Click();

public slots:
    // Every way of closing: the cached edits are written first.
    void done(int result) override;

private:
    bool hasOperators() const;
    void followOperatorGrid();
    void layoutRightsGrid();

    // Whose rights the rights grid shows ("" for none).
    QString m_rightsOperator;
    // Set while this window moves the operator list itself.
    bool m_moving = false;
};

extern TczszForm* czszForm;
