#pragma once
#include "shared/catalogue.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// The prospect dialog ("添加意向会员" / "修改意向会员", set by the caller):
// number, name, phone, gender, birthday, consultant, deposit and remark. The
// deposit is the prospect's stored value itself: no payment or balance row
// is written for it.
class TyxhysForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TyxhysForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;              // 编号 (the card number)
    QLabel* Label9;                // the red hint
    QLineEdit* Edit2;              // 会员姓名
    QLineEdit* Edit3;              // 联系电话
    QComboBox* ComboBox1;          // 会员性别
    QLineEdit* Edit4;              // birthday month
    QLineEdit* Edit5;              // birthday day
    QComboBox* ComboBox2;          // 跟踪顾问
    QDoubleSpinBox* CurrencyEdit1; // 意向定金
    QLineEdit* Edit6;              // 备注信息

public slots:
    void save() override;
};

extern TyxhysForm* yxhysForm;
