/*
 * Converts between money amounts and the text of edit fields, and shows a message when a field
 * cannot be used. parseAmount does the conversion without any window; readAmount adds the message
 * and focus, and readFilledAmount and readAmounts build on it. A caller that gets nullopt from one
 * of the read functions should just stop, since the user has already been told.
 */
#include "checkout/amounts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "platform/format/money.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"

namespace checkout {

QLineEdit* moneyEdit(const QString& objectName, QWidget* parent, int width) {
    QLineEdit* e = ui::numberEdit(objectName, parent, width);
    DecimalKeyFilter::install(e);
    return e;
}

void setAmount(QLineEdit* edit, double value) {
    // Rounded before the test for 0, so 0.004 also shows as an empty field.
    const double v = RoundMoney(value);
    edit->setText(v == 0 ? QString() : formatMoney(v));
}

std::optional<double> parseAmount(const QString& text) {
    // Accepts 12, 12. and .5 as well as -3.20, but not a lone point, 1e3 or 1,000.
    static const QRegularExpression pattern(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Far beyond any bill: refused rather than carried as a number that has
    // lost its cents.
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e12)
        return std::nullopt;
    return RoundMoney(v);
}

std::optional<double> readAmount(QLineEdit* edit) {
    const std::optional<double> v = parseAmount(edit->text());
    // Unreadable and negative input share this path and differ only in the message. The value is
    // already rounded, so -0.001 counts as 0 and passes.
    if (!v || *v < 0) {
        ui::warn(v ? kNegativeAmountText : kBadAmountText, edit->window());
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    return v;
}

std::optional<double> readFilledAmount(QLineEdit* edit, const QString& name) {
    // Has to come before readAmount, which would take the blank as 0. A typed 0 is accepted.
    if (edit->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("请输入") + name + QStringLiteral("！"), edit->window());
        edit->setFocus();
        return std::nullopt;
    }
    return readAmount(edit);
}

std::optional<std::pair<double, double>> readAmounts(QLineEdit* first, QLineEdit* second, const QString& secondName) {
    const auto a = readAmount(first);
    if (!a)
        return std::nullopt;
    // With a name given, a first amount of 100 and a blank second field are refused; with a first
    // amount of 0 the blank is read as 0.
    const auto b = !secondName.isEmpty() && MoneyCents(*a) != 0 ? readFilledAmount(second, secondName) : readAmount(second);
    if (!b)
        return std::nullopt;
    return std::pair{*a, *b};
}

int captionRows(QGridLayout* grid, std::initializer_list<std::pair<QString, QWidget*>> rows, int firstLabel,
                QWidget* parent) {
    int r = 0;
    for (const auto& [caption, field] : rows) {
        const QString name = QStringLiteral("Label%1").arg(firstLabel + r);
        ui::captionRow(grid, r, 0, caption, field, name, parent, Qt::AlignRight);
        ++r;
    }
    return r;
}


} // namespace checkout
