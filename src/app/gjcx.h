#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "高级查询": narrows the member list of the bulk SMS window by card type,
// points, stored value and a birthday range.
class TgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TgjcxForm(QWidget* parent = nullptr);

    // "综合查询": fresh lists and values before each showing.
    void prepare();
    // The filter of the chosen conditions ("" when none is chosen).
    QString conditions() const;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QComboBox* ComboBox1;        // 会员类型
    QComboBox* ComboBox2;        // points comparison
    QLineEdit* Edit1;            // points
    QComboBox* ComboBox3;        // balance comparison
    QLineEdit* Edit2;            // balance
    QCheckBox* CheckBox1;        // 会员生日
    QDateEdit* DateTimePicker1;  // 从
    QDateEdit* DateTimePicker2;  // 到
    QPushButton* BitBtn1;        // 确定
    QPushButton* BitBtn2;        // 取消

    void BitBtn1Click();
};

extern TgjcxForm* gjcxForm;
