#pragma once
#include <QString>

#include "settings/itemschemedialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "设置方案": switches the promotion of one item (or of every item of its
// kind) on or off, with its period and either one discount for every card
// type or one per card type. The per-type list is a working copy of the
// promotions window's detail; nothing is written before "保存", and the save
// replaces the item's (or the kind's) rows in one transaction.
class TszfaForm : public ItemSchemeDialog {
    Q_OBJECT
public:
    explicit TszfaForm(QWidget* parent = nullptr);

    // The kind of the item: "服务项目", "产品" or "套餐".
    QString cxlb;
    // The item's promotion was on when the dialog opened.
    bool yqycx = false;

    // Fills the dialog for the current row of the item list ([临时提成项目]):
    // the item box and the captions of its kind, the stored scheme, and the
    // per-type list copied from the promotions window's detail.
    void prepare(const db::DataSet& item);

    QCheckBox* CheckBox1;       // 启用促销方案
    QLabel* Label9;             // 促销方案有效期：
    QDateEdit* DateEdit1;
    QLabel* Label10;            // 至
    QDateEdit* DateEdit2;
    QRadioButton* RadioButton1; // 所有会员享有优惠
    QLabel* Label11;            // 优惠方式：
    QComboBox* ComboBox1;
    QLineEdit* Edit1;           // factor or amount
    QRadioButton* RadioButton2; // 指定会员享有优惠
    QLabel* Label12;            // hint
    QToolButton* SpeedButton1;  // 修改优惠, above the per-type list DBGrid1
    QCheckBox* CheckBox2;       // the whole kind
    QPushButton* BitBtn1;       // 保存
    QPushButton* BitBtn2;       // 取消

public slots:
    // Ticking "启用促销方案" or choosing a radio button.
    void updateControls();
    void modifyTypeClicked();
    void save();

signals:
    // The item's promotions were written.
    void promotionsSaved(const PromotionItem& item);

private:
    struct Target;
    struct TypeLine;
    void restoreScheme(const QString& kind, const QString& code);
    QList<Target> kindTargets() const;
    QList<TypeLine> typeLines();
    bool switchOff(const QList<Target>& targets);
    bool switchOn(const QList<Target>& targets);
    void refreshWindow();
};

extern TszfaForm* szfaForm;
