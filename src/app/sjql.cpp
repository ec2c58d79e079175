#include "app/sjql.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "app/backup.h"
#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "app/rights.h"
#include "app/ysgc.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

TsjqlForm* sjqlForm = nullptr;

namespace maintenance {

void cleanBusinessData(TqmsvkrDMForm& dm) {
    db::Transaction tx(dm.mainADOC);
    for (const QString& table : kCleanedTables)
        dm.execChange(QStringLiteral("Delete From [%1]").arg(table));
    tx.commit();
}

} // namespace maintenance

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("sjqlForm"));
    setWindowTitle(QStringLiteral("数据清理"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{QStringLiteral("    "), QStringLiteral("    系统数据只能清理一次，请慎重使"),
                                    QStringLiteral("用本功能。本功能清除会员消费记录、"),
                                    QStringLiteral("回访记录、护理记录、预约记录、商品"),
                                    QStringLiteral("寄存记录、员工提成情况等信息，系统"),
                                    QStringLiteral("各项基本档案数据不在清理范围，继续"),
                                    QStringLiteral("保留。如需清除请用户自行删除。")}
                            .join(u'\n'));
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255,255,225); font-size: 11pt; }"));
    Memo1->setFixedSize(330, 190);

    BitBtn1 = new QPushButton(QStringLiteral("开始清理"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Memo1);
    layout->addSpacing(8);
    layout->addWidget(BitBtn1, 0, Qt::AlignCenter);
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::openFromMain() {
    if (!sjqlForm || !CheckOperatorRight(QStringLiteral("数据清理")))
        return;
    ui::execDialog(sjqlForm);
}

void TsjqlForm::BitBtn1Click() {
    // The records are gone for good: asked once more.
    if (!ui::confirm(QStringLiteral("确定要清理数据吗？清理后的数据不能恢复！"), this))
        return;
    {
        if (ysgcForm)
            ysgcForm->showProgress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        const auto hideProgress = qScopeGuard([] {
            if (ysgcForm)
                ysgcForm->hide();
        });
        maintenance::cleanBusinessData(*qmsvkrDMForm);
        maintenance::resetMemberPanel();
    }
    ui::warn(QStringLiteral("数据清理完毕！"), this);
    accept();
}
