#pragma once
#include <QString>

#include "settings/commissionedits.h"
#include "settings/itemschemedialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "设置提成": the sale commission rule of one item, or of every item of its
// kind, either one setting for all employee types or one per type. Nothing is
// written before "保存"; the save replaces the item's (or the kind's) rules in
// one transaction.
class TsztcForm : public ItemSchemeDialog {
    Q_OBJECT
public:
    explicit TsztcForm(QWidget* parent = nullptr);

    // The kind of the item: "服务项目", "产品", "会员卡" or "套餐".
    QString tclb;

    // Fills the dialog for the current row of the item list ([临时提成项目]):
    // the item box, the captions of its kind, the stored setting and the
    // per-type list copied from the strategy window's detail.
    void prepare(const db::DataSet& item);

    QGroupBox* GroupBox2; // 提成设置
    QRadioButton* RadioButton1; // 所有员工统一提成
    QLabel* Label9;
    QComboBox* ComboBox1;       // 提成方式
    QLabel* Label10;            // 轮单提成： / 销售提成：
    QLineEdit* Edit1;
    QLabel* Label11;            // 点单提成：
    QLineEdit* Edit2;
    QLabel* Label12;            // 其它：
    QLineEdit* Edit3;
    QRadioButton* RadioButton2; // 指定员工类型提成
    QLabel* Label13;            // hint
    QToolButton* SpeedButton1;  // 修改提成, above the per-type list DBGrid1
    QCheckBox* CheckBox1;       // apply to all
    QLabel* Label14;            // explanation
    QPushButton* BitBtn1;       // 保存
    QPushButton* BitBtn2;       // 取消

    // A card type or package has one value for its three pairs.
    bool singleValue() const;

public slots:
    void methodChanged();
    void unifiedClicked();
    void perTypeClicked();
    void modifyTypeClicked();
    void save();

signals:
    // The item's rules were written.
    void commissionsSaved(const CommissionItem& item);

private:
    void setCaptionsFor(const QString& kind);
    void restoreSetting(const QString& kind, const QString& code);
    void setHintColour(bool active);
    void enableUnifiedControls(bool on);

    commissionedit::PairFields m_pairs;
};

extern TsztcForm* sztcForm;
