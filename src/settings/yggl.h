#pragma once
#include "settings/catalogue.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "员工管理": the employees with a name search and the disabled ones on
// demand ("显示禁用员工" drops the name condition).
class TygglForm : public catalogue::ListWindow {
    Q_OBJECT
public:
    explicit TygglForm(QWidget* parent = nullptr);

    // The main menu's "员工管理": the right, the preparation, the window.
    static void openFromMain();
    // The preparation and the window, without the rights check.
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    // Opens the list with "[禁用]=0" and resets the filter bar.
    void prepare() override;

    QLabel* Label1;
    QLineEdit* Edit1;      // 员工姓名
    QPushButton* Button1;  // 查询
    QCheckBox* CheckBox1;  // 显示禁用员工

public slots:
    void addClicked() override;
    void modifyClicked() override;
};

extern TygglForm* ygglForm;
