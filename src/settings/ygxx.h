#pragma once
#include "shared/catalogue.h"

class QComboBox;
class QLineEdit;
class QToolButton;

// "员工信息": one employee's code, name, staff type, phone and remark.
class TygxxForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;          // 员工编号
    QLineEdit* Edit2;          // 员工姓名
    QComboBox* ComboBox1;      // 员工类型
    QToolButton* SpeedButton1; // opens the staff types
    QLineEdit* Edit3;          // 联系电话
    QLineEdit* Edit4;          // 备注信息

    // Refills the staff-type list with every staff type; none selected.
    void fillStaffTypes();

public slots:
    void save() override;
    void staffTypesClicked();
};

extern TygxxForm* ygxxForm;
