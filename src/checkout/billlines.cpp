#include "checkout/billlines.h"

#include "shared/qmsvkrDM.h"

namespace checkout {

namespace {
const QString kAmount = QStringLiteral("合计");
}

LineSet ServiceLines() { return LineSet(qmsvkrDMForm->ADODS_tmpxffw, QStringLiteral("临时消费服务"), {{}, kAmount}); }

LineSet ProductLines() { return LineSet(qmsvkrDMForm->ADODS_tmpxfcp, QStringLiteral("临时消费产品"), {{}, kAmount}); }

// A package line has no amount of its own: what it draws is counted in sessions.
LineSet PackageLines() { return LineSet(qmsvkrDMForm->ADODS_tmpxftc, QStringLiteral("临时消费套餐"), {{}, {}}); }

} // namespace checkout
