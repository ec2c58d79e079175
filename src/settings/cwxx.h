#pragma once
#include "shared/catalogue.h"

class QGroupBox;
class QLineEdit;

// "座位信息": one bed's number and remark.
class TcwxxForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TcwxxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1; // 座号信息
    QLineEdit* Edit1;     // 座号
    QLineEdit* Edit2;     // 备注
    QCheckBox* CheckBox1; // 保存后继续添加

public slots:
    void save() override;
};

extern TcwxxForm* cwxxForm;
