/*
 * Sets up the WeChat dialog: one sentence and a hint, with all other behaviour left to
 * TSingleWayForm.
 */
#include "checkout/wxjz.h"

#include <QLabel>

TwxjzForm* wxjzForm = nullptr;

TwxjzForm::TwxjzForm(QWidget* parent) : TSingleWayForm(QStringLiteral("wxjzForm"), QStringLiteral("微信结账"), parent) {
    auto* sentence = new QLabel(QStringLiteral("将全部使用微信结账"), this);
    sentence->setObjectName(QStringLiteral("Label2"));
    finishLayout({sentence}, QStringLiteral("提示：按[确定]直接结账。"));
}
