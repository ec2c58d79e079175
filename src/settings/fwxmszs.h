#pragma once
#include "shared/catalogue.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// One service item: code, name, category, duration, prices, remark, the
// follow-up and care cycles and the disabled state.
class TfwxmszsForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TfwxmszsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;            // 项目编号
    QLineEdit* Edit2;            // 项目名称
    QComboBox* ComboBox1;        // 所属类别
    QToolButton* SpeedButton1;   // opens the service categories
    QLineEdit* Edit3;            // 服务时间 (minutes)
    QDoubleSpinBox* CurrencyEdit1; // 单价
    QDoubleSpinBox* CurrencyEdit2; // 底价
    QLineEdit* Edit4;            // 备注信息
    QCheckBox* CheckBox1;        // 是否回访
    QLabel* Label9;              // 消费此服务项目：
    QLineEdit* Edit5;            // days until the follow-up
    QLabel* Label10;             // 天后进行回访
    QCheckBox* CheckBox2;        // 是否有护理周期
    QLabel* Label11;             // 此项目每隔：
    QLineEdit* Edit6;            // days between care dates
    QLabel* Label12;             // 天护理一次
    QRadioButton* RadioButton1;  // 可用
    QRadioButton* RadioButton2;  // 禁用
    QCheckBox* CheckBox3;        // 保存后继续添加

    // Refills the category list with every service category; none selected.
    void fillCategories();
    // The follow-up and care parts follow their check boxes.
    void showFollowUp(bool on);
    void showCare(bool on);

public slots:
    void save() override;
    void categoriesClicked();

private:
    void clearForNext();
};

extern TfwxmszsForm* fwxmszsForm;
