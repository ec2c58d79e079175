#pragma once
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace checkout {

// "会员资料": Label5 … Label8 with their captions, as the money dialogs show
// the member they work on.
struct MemberBox {
    QGroupBox* box = nullptr;
    QLabel* Label1 = nullptr; // captions
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr; // values
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
};
MemberBox makeMemberBox(QWidget* parent, const QString& caption3 = QStringLiteral("联系电话："),
                        const QString& caption4 = QStringLiteral("卡内金额："));

// "0.00元".
QString yuan(double amount);

} // namespace checkout
