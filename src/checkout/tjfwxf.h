#pragma once
#include "checkout/lineeditor.h"

// The service line editor "添加服务消费": a line of [临时消费服务], with its
// bed, service time and staff.
class TtjfwxfForm : public PricedLineEditor {
    Q_OBJECT
public:
    explicit TtjfwxfForm(QWidget* parent = nullptr);

protected:
    db::DataSet* lines() const override;
    QString table() const override;
    QString countColumn() const override;
    QString unitPointsColumn() const override;
};

extern TtjfwxfForm* tjfwxfForm;
