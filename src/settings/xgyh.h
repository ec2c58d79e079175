#pragma once
#include <QString>

#include "settings/typelinedialog.h"

class QLineEdit;

// "修改优惠": the promotion of one card type in the per-type list of the
// scheme dialog (GroupBox1 会员类型, ComboBox1 优惠方式).
class TxgyhForm : public TypeLineDialog {
    Q_OBJECT
public:
    explicit TxgyhForm(QWidget* parent = nullptr);

    // Fills the dialog from the current line of the per-type list
    // ([临时促销设置2]) and the item's price text.
    void prepare(db::DataSet& line, const QString& priceText);

    QLineEdit* Edit1; // factor or amount

public slots:
    void modeChanged();
    void save() override;
};

extern TxgyhForm* xgyhForm;
