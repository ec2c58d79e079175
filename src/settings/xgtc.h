#pragma once
#include <QString>

#include "settings/commissionedits.h"
#include "settings/typelinedialog.h"

class QLineEdit;

// "修改提成": the rule of one employee type in the per-type list of the
// set-commission dialog (GroupBox1 员工类型, ComboBox1 提成方式).
class TxgtcForm : public TypeLineDialog {
    Q_OBJECT
public:
    explicit TxgtcForm(QWidget* parent = nullptr);

    // A card type or package: one value stands for all three pairs.
    bool xsbz = false;

    // Fills the dialog from the current line of the per-type list, with the
    // item's price text and kind.
    void prepare(db::DataSet& line, const QString& priceText, const QString& kind);

    QLabel* Label10;  // 轮单提成： / 销售提成：
    QLineEdit* Edit1;
    QLabel* Label11;  // 点单提成：
    QLineEdit* Edit2;
    QLabel* Label12;  // 其它：
    QLineEdit* Edit3;

public slots:
    void methodChanged();
    void save() override;

private:
    commissionedit::PairFields m_pairs;
};

extern TxgtcForm* xgtcForm;
