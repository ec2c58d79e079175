// The checkout's ways out to the payment side: settling the chosen way and
// booking, suspending as a pending bill, the signed-bill discount. Until the
// settlement dialogs exist these do nothing.
#include "checkout/tjxf.h"

void TtjxfForm::settle() {}

void TtjxfForm::suspend() {}

void TtjxfForm::openSignedDiscount() {}
