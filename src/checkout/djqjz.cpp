/*
 * Builds the voucher settlement dialog by handing one sentence and a hint to TSingleWayForm, which
 * it otherwise leaves unchanged.
 */
#include "checkout/djqjz.h"

#include <QLabel>

TdjqjzForm* djqjzForm = nullptr;

TdjqjzForm::TdjqjzForm(QWidget* parent) : TSingleWayForm(QStringLiteral("djqjzForm"), QStringLiteral("代金券结账"), parent) {
    auto* sentence = new QLabel(QStringLiteral("将全部使用代金券结账"), this);
    sentence->setObjectName(QStringLiteral("Label2"));
    finishLayout({sentence}, QStringLiteral("提示：按[确定]直接结账。"));
}
