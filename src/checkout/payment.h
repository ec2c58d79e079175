#pragma once
#include <QString>

namespace checkout {

// The eight ways to pay of the checkout, in the order of its radio buttons.
enum class PayWay { Cash, StoredValue, Alipay, WeChat, CreditCard, Voucher, Combined, Debt };

// How the amount to collect of one bill is paid: one part per way, and the
// part left as debt. Every part is at least zero.
struct Payment {
    double cash = 0;        // 现金
    double storedValue = 0; // 储值卡
    double alipay = 0;      // 支付宝
    double wechat = 0;      // 微信
    double creditCard = 0;  // 信用卡
    double voucher = 0;     // 代金券
    double debt = 0;        // 欠款

    // What is paid now: every part but the debt.
    double paid() const { return cash + storedValue + alipay + wechat + creditCard + voucher; }
};

} // namespace checkout
