/*
 * Checks one commission range and writes it to the table chosen by czlx. The caller sets czlx,
 * tjbz and xgbh before showing the dialog. Saving goes through the number checks, then a walk over
 * the existing ranges for an overlap, then the insert or update; the dataset is closed for the
 * write and reopened afterwards. Listeners are told before the dialog closes.
 */
#include "settings/cztc.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "settings/commissionedits.h"

TcztcForm* cztcForm = nullptr;

namespace {

const QString kRedBold = QStringLiteral("color: red; font-weight: bold;");

// The range [S, E] of a row and the new range [s, e] share an amount.
bool rangesMeet(double S, double E, double s, double e) {
    // The three cases are: the row lies inside the new range, the row contains the new start, or
    // the row contains the new end. Ends count, so a row [100, 200] meets a new [200, 300] through
    // the second case, while [201, 300] fails all three and is accepted.
    return (S >= s && E <= e) || (S <= s && E >= s) || (S <= e && E >= e);
}

} // namespace

TcztcForm::TcztcForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("cztcForm"));
    setWindowTitle(QStringLiteral("充值提成"));

    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit2"));
    // No upper limit on the rate: one above 1 is refused by 确定 rather than
    // silently turned into 100 %.
    Edit1 = ui::decimalEdit(QStringLiteral("Edit1"), this);
    // The starting 0 is itself refused by save, so a rate has to be entered.
    Edit1->setText(QStringLiteral("0"));
    // The list type is spelled out because the edits have different classes and could not be
    // deduced to one pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{CurrencyEdit1, CurrencyEdit2, Edit1}) {
        w->setStyleSheet(kRedBold);
        w->setFixedWidth(120);
    }
    Label1 = ui::buddyLabel(QStringLiteral("起始金额："), CurrencyEdit1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("结束金额："), CurrencyEdit2, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("提成比率："), Edit1, QStringLiteral("Label3"), this);
    Label4 = new QLabel(QStringLiteral(">0 且 <1"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(kRedBold);

    BitBtn1 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(CurrencyEdit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(CurrencyEdit2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit1, 2, 1);
    fields->addWidget(Label4, 2, 2);
    QHBoxLayout* buttons = ui::buttonRow({BitBtn1, BitBtn2});
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(CurrencyEdit1, CurrencyEdit2);
    setTabOrder(CurrencyEdit2, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TcztcForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TcztcForm::save() {
    double rate = 0;
    // A false return ends the save with the dialog still open.
    if (!commissionedit::readNumberOrZero(Edit1, rate))
        return;
    const double start = CurrencyEdit1->value();
    const double end = CurrencyEdit2->value();
    // Equal amounts pass, so a range may cover a single amount such as [100, 100].
    if (end < start) {
        ui::warn(QStringLiteral("起始金额不能大于结束金额！"), this);
        return;
    }
    // Both limits are excluded. Written as a negation, the test also refuses a value that is not a
    // number.
    if (!(rate > 0 && rate < 1)) {
        ui::warn(QStringLiteral("提成比率必须大于0且小于1！"), this);
        Edit1->setFocus();
        return;
    }
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // Any czlx other than 1 or 2 has no dataset; the dialog then closes as accepted with nothing
    // written and no signal sent.
    db::DataSet* ranges = czlx == 1 ? dm.ADODS_czkcztcsz : czlx == 2 ? dm.ADODS_tcxftcsz : nullptr;
    if (!ranges) {
        accept();
        return;
    }
    if (!ranges->isOpen())
        ranges->open();
    // The window's grid is left on the row that is in the way.
    for (ranges->first(); !ranges->eof(); ranges->next()) {
        // The row being modified must not block itself: changing number 3 from [100, 200] to [100,
        // 250] would otherwise collide with its own old range.
        if (ranges->asInt(QStringLiteral("编号")) == xgbh)
            continue;
        if (rangesMeet(ranges->asDouble(QStringLiteral("起始金额")), ranges->asDouble(QStringLiteral("结束金额")), start,
                       end)) {
            ui::warn(QStringLiteral("起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！"), this);
            return;
        }
    }
    // Closed only after every check has passed, so that the later open reads the table with the
    // written range in it.
    ranges->close();
    // A table name cannot be a bound parameter, so it is put into the text from these two fixed
    // names; the amounts and the rate are bound.
    const QString table = czlx == 1 ? QStringLiteral("[储值卡充值提成设置]") : QStringLiteral("[套餐续费提成设置]");
    QVariantMap params{{QStringLiteral("qsje"), start}, {QStringLiteral("jsje"), end}, {QStringLiteral("tcbl"), rate}};
    try {
        if (tjbz) {
            dm.execChange(
                QStringLiteral("insert into %1 ([起始金额],[结束金额],[提成比率]) values(:qsje,:jsje,:tcbl)").arg(table),
                params);
        } else {
            // Only the update has a :bh placeholder, so the number is added in this branch alone.
            params.insert(QStringLiteral("bh"), xgbh);
            dm.execChange(
                QStringLiteral("update %1 set [起始金额]=:qsje,[结束金额]=:jsje,[提成比率]=:tcbl where [编号]=:bh").arg(table),
                params);
        }
    } catch (...) {
        // The window's grid never stays over a closed dataset.
        ranges->open();
        // Rethrowing skips the signal and accept, so after a failed write the dialog stays open
        // with its input.
        throw;
    }
    ranges->open();
    // Sent after the reopening, so a receiver finds the dataset open with the new range.
    emit rangesSaved(czlx);
    accept();
}
