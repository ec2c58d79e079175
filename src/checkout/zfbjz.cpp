/*
 * Sets up the Alipay dialog: one sentence and a hint, with all other behaviour left to
 * TSingleWayForm.
 */
#include "checkout/zfbjz.h"

#include <QLabel>

TzfbjzForm* zfbjzForm = nullptr;

TzfbjzForm::TzfbjzForm(QWidget* parent) : TSingleWayForm(QStringLiteral("zfbjzForm"), QStringLiteral("支付宝结账"), parent) {
    auto* sentence = new QLabel(QStringLiteral("将全部使用支付宝结账"), this);
    sentence->setObjectName(QStringLiteral("Label2"));
    finishLayout({sentence}, QStringLiteral("提示：按[确定]直接结账。"));
}
