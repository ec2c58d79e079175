/*
 * Empties the tables of business records after a second confirmation, then resets the member
 * panel. The deletes share one transaction on the main connection, and the window closes as
 * accepted only once they have gone through.
 */
#include "app/sjql.h"

#include <QPushButton>

#include "app/backup.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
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

TsjqlForm::TsjqlForm(QWidget* parent)
    : TnoteDialog(parent, QStringLiteral("sjqlForm"), QStringLiteral("数据清理"),
                  {QStringLiteral("    "), QStringLiteral("    系统数据只能清理一次，请慎重使"),
                   QStringLiteral("用本功能。本功能清除会员消费记录、"), QStringLiteral("回访记录、护理记录、预约记录、商品"),
                   QStringLiteral("寄存记录、员工提成情况等信息，系统"), QStringLiteral("各项基本档案数据不在清理范围，继续"),
                   QStringLiteral("保留。如需清除请用户自行删除。")},
                  190, QStringLiteral("开始清理")) {
    connect(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::openFromMain() {
    if (!sjqlForm)
        return;
    ui::execDialog(sjqlForm);
}

void TsjqlForm::BitBtn1Click() {
    // The records are gone for good: asked once more.
    if (!ui::confirm(QStringLiteral("确定要清理数据吗？清理后的数据不能恢复！"), this))
        return;
    maintenance::withProgress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"), [] {
        maintenance::cleanBusinessData(*qmsvkrDMForm);
        // Follows the commit, so the panel is not reset if the cleaning throws.
        maintenance::resetMemberPanel();
    });
    ui::warn(QStringLiteral("数据清理完毕！"), this);
    accept();
}
