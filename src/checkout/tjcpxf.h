#pragma once
#include "checkout/lineeditor.h"

// The product line editor "添加产品消费": a line of [临时消费产品] with its
// sellers; 确定 also checks the stock carried by the line.
class TtjcpxfForm : public PricedLineEditor {
    Q_OBJECT
public:
    explicit TtjcpxfForm(QWidget* parent = nullptr);

    double cpkc = 0; // the product's stock carried by the line

protected:
    db::DataSet* lines() const override;
    QString table() const override;
    QString countColumn() const override;
    QString unitPointsColumn() const override;
    bool stockAllows(qint64 count) override;
};

extern TtjcpxfForm* tjcpxfForm;
