#pragma once
#include "shared/lineset.h"

// The lines of the bill at the checkout, one set a kind, each over the
// data-module dataset its grid shows. The tables number their lines
// themselves ([编号]); the amount of a line is its [合计].
namespace checkout {

LineSet ServiceLines();
LineSet ProductLines();
LineSet PackageLines();

// The sessions a package line draws from the member's package.
inline const QString kDrawnColumn = QStringLiteral("本次消费次数");

} // namespace checkout
