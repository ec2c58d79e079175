#pragma once
#include <QString>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员套餐续费单据": the renewal lines [临时套餐续费] with their sums and the
// payment captions (QRLabel2, 3, 5, 12 … 21, 28, 29) that the caller fills.
class TtcxfreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TtcxfreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;
    TVaspPreview* preview() const;
};

extern TtcxfreportForm* tcxfreportForm;
