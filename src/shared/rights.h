#pragma once
#include <QString>

// The rights gate every guarded command runs first. "超级用户" passes; any
// other operator needs his row of [工作人员操作权限] for the function with the
// right set (a missing row denies). A denial shows the box and returns false;
// the caller then stops without touching its window.
bool CheckOperatorRight(const QString& functionName);

// The same gate for the member list's recharge button, which words its
// denial "对不起，您无权进行充值操作！".
bool CheckOperatorRight(const QString& functionName, const QString& deniedText);
