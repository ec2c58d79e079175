#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

class DataGrid;
class QComboBox;
class QPushButton;

namespace db {
class DataSet;
}

// The lookup-list window: edits one of five short name lists (service
// categories, product categories, units, staff types, care items) and hands
// the chosen name back into the drop-down list it was opened from. `jbxxlx`
// (1 to 5) says which list.
class TfwlbszForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { ServiceCategories = 1, ProductCategories, Units, StaffTypes, CareItems };

    explicit TfwlbszForm(QWidget* parent = nullptr);

    // The opening protocol of the small button beside a served drop-down list:
    // binds and opens the list's dataset, lays the grid out, sets the caption
    // and `jbxxlx` and shows the window modally. After "确定" the served list
    // holds the list's names with the chosen one selected (returns true);
    // after "退出" it is unchanged.
    static bool openList(int mode, QComboBox* served);

    // The data-module dataset of a list (nullptr for a mode outside 1..5).
    static db::DataSet* listDataSet(int mode);
    // The name column of a list ("类别名称", "单位名称", ...).
    static QString nameColumn(int mode);

    int jbxxlx = 0;
    // The drop-down list that "确定" refills.
    QPointer<QComboBox> servedList;

    QPushButton* BitBtn1; // 添加
    QPushButton* BitBtn2; // 删除
    QPushButton* BitBtn3; // 确定
    QPushButton* BitBtn4; // 退出
    DataGrid* DBGrid1;

public slots:
    void addClicked();
    void deleteClicked();
    void confirmClicked();

protected:
    // Every way of closing closes all five list datasets.
    void done(int r) override;

private:
    db::DataSet* current() const;
};

extern TfwlbszForm* fwlbszForm;
