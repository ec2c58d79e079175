#pragma once
#include <QDialog>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class DataSet;
}

// "指定服务或产品积分设置": the points per unit of every enabled service item
// and product, shown from a scratch copy ([临时积分设置]) and written back to
// the item's own table at each save of the edit panel.
class TjfspszForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfspszForm(QWidget* parent = nullptr);

    // The points tab's "设置": rebuilds the scratch copy and shows the window.
    static void prepareAndShow();
    void prepare();

    // Top bar.
    QWidget* Panel1;
    QLabel* Label1;
    QComboBox* ComboBox1; // 过滤类型
    QLabel* Label2;
    QLineEdit* Edit1;     // 查询名称
    QPushButton* BitBtn1; // 查询
    QPushButton* BitBtn2; // 设置积分
    QPushButton* BitBtn3; // 退出
    DataGrid* DBGrid1;
    QLabel* Label3;       // the footnote
    // The edit panel, hidden until "设置积分".
    QWidget* Panel2;
    QLabel* Label4;       // 类型：名称 of the row being set
    QCheckBox* CheckBox1; // 启用积分
    QLabel* Label5;       // 每消费一件可以积
    QLineEdit* Edit2;     // points per unit
    QLabel* Label6;       // 分
    QLabel* Label7;       // 0分表示不积分
    QPushButton* BitBtn4; // 保存
    QPushButton* BitBtn5; // 取消

public slots:
    void typeChanged();
    void query();
    void setPoints();
    void savePoints();
    void cancelPoints();

protected:
    void done(int r) override;

private:
    db::DataSet* list() const;
    void rebuildScratch();
    void updatePointsEdit();
};

extern TjfspszForm* jfspszForm;
