/*
 * Shows what a payment would leave on the card and confirms it only after the card password is
 * accepted. prepare() fills the texts but does not touch kmm, so kmm has to be set for the same
 * card before the user can confirm.
 */
#include "checkout/czkjz.h"

#include <QHBoxLayout>
#include <QLabel>

#include "checkout/hymm.h"
#include "platform/ui/dialoglook.h"

TczkjzForm* czkjzForm = nullptr;

TczkjzForm::TczkjzForm(QWidget* parent) : TSingleWayForm(QStringLiteral("czkjzForm"), QStringLiteral("储值卡结账"), parent) {
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    for (QLabel* l : {Label5, Label6})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Adding value to the row's layout makes w its parent; the member pointers stay valid, and the
    // stretch keeps the text to the left.
    auto line = [this](const QString& text, const QString& name, QLabel* value) {
        auto* w = new QWidget(this);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(noteLabel(text, name, w));
        row->addWidget(value);
        row->addStretch();
        return w;
    };
    finishLayout({line(QStringLiteral("储值卡卡内剩余金额为"), QStringLiteral("Label2"), Label5),
                  line(QStringLiteral("将从卡内金额中扣除，剩余金额为"), QStringLiteral("Label7"), Label6)},
                 QStringLiteral("提示：按[确定]直接结账扣除金额。"));
}

void TczkjzForm::prepare(double amount, double balance) {
    TSingleWayForm::prepare(amount);
    Label5->setText(amountWithYuan(balance));
    Label6->setText(amountWithYuan(balance - amount));
}

void TczkjzForm::BitBtn1Click() {
    // A failed password check leaves the dialog open and qdbz unchanged.
    if (!AskCardPassword(kmm))
        return;
    qdbz = true;
    accept();
}
