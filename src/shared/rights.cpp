/*
 * Decides whether the current operator may run a named function: the built-in super operator
 * passes at once, anyone else is looked up through the data module's rights query, and a refusal
 * shows an error box.
 */
#include "shared/rights.h"

#include "shared/session.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"

namespace {

QString deniedTextFor(const QString& functionName) {
    if (functionName == QStringLiteral("操作权限"))
        return QStringLiteral("对不起，您无权进行操作权限设置！");
    return QStringLiteral("对不起，您无权进行") + functionName + QStringLiteral("操作！");
}

// The operator's row for the function; a missing row allows nothing.
bool operatorMay(const QString& operatorName, const QString& functionName) {
    // The dataset belongs to the data module and is reused by each call, so it is closed before
    // new parameters are set.
    db::DataSet& q = *qmsvkrDMForm->ADOQ_findgzqx;
    q.close();
    q.setParam(QStringLiteral("czry"), operatorName);
    q.setParam(QStringLiteral("gnmc"), functionName);
    q.open();
    // isEmpty comes first so that the field is read only when a row exists.
    const bool allowed = !q.isEmpty() && q.asBool(QStringLiteral("操作权限"));
    q.close();
    return allowed;
}

} // namespace

bool CheckOperatorRight(const QString& functionName) {
    return CheckOperatorRight(functionName, deniedTextFor(functionName));
}

bool CheckOperatorRight(const QString& functionName, const QString& deniedText) {
    const QString operatorName = CurrentOperator();
    if (operatorName == kSuperOperator)
        return true;
    if (operatorMay(operatorName, functionName))
        return true;
    ui::error(deniedText);
    return false;
}
