/*
 * Sets up the credit card dialog: one sentence and a hint, with all other behaviour left to
 * TSingleWayForm.
 */
#include "checkout/xykjz.h"

#include <QLabel>

TxykjzForm* xykjzForm = nullptr;

TxykjzForm::TxykjzForm(QWidget* parent) : TSingleWayForm(QStringLiteral("xykjzForm"), QStringLiteral("信用卡结账"), parent) {
    auto* sentence = new QLabel(QStringLiteral("将全部使用信用卡结账"), this);
    sentence->setObjectName(QStringLiteral("Label2"));
    finishLayout({sentence}, QStringLiteral("提示：按[确定]直接结账。"));
}
