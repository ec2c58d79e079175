#include "checkout/memberbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "platform/format/numbers.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"

namespace checkout {

MemberBox makeMemberBox(QWidget* parent, const QString& caption3, const QString& caption4) {
    MemberBox m;
    m.box = new QGroupBox(QStringLiteral("会员资料"), parent);
    m.box->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(m.box);
    QLabel** values[] = {&m.Label5, &m.Label6, &m.Label7, &m.Label8};
    QLabel** captions[] = {&m.Label1, &m.Label2, &m.Label3, &m.Label4};
    const QString texts[] = {QStringLiteral("会员卡号："), QStringLiteral("会员姓名："), caption3, caption4};
    for (int i = 0; i < 4; ++i) {
        *values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(5 + i), m.box, 120);
        *captions[i] = ui::buddyLabel(texts[i], *values[i], QStringLiteral("Label%1").arg(1 + i), m.box);
        grid->addWidget(*captions[i], i / 2, (i % 2) * 2, Qt::AlignRight);
        grid->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    return m;
}

QString yuan(double amount) { return moneyYuan(RoundMoney(amount)); }

} // namespace checkout
