/*
 * Edits one card type and writes it to [会员卡信息]. A caller first prepares the dialog for adding or
 * modifying, which sets tjbz and dkfs; save() then reads tjbz to choose the statement and dkfs to
 * decide whether the result also goes back to a member edit window. The card name is the key of
 * the update, so it can be typed for a new type and is locked for an existing one. For a member
 * edit window, the target widgets are kept in m_member until the save fills them.
 */
#include "settings/hykxx.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/dialoglook.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

ThykxxForm* hykxxForm = nullptr;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
    "values(:hykmc,:knje,:sj,:fwzk,:cpzk,:jy,:bz)");
// [禁用] is left out, so saving a disabled type keeps it disabled. The name appears in the condition
// alone and is never changed here.
const QString kUpdate = QStringLiteral(
    "update [会员卡信息] set [卡内金额]=:knje,[售价]=:sj,[服务折扣]=:fwzk,[产品折扣]=:cpzk,[备注]=:bz "
    "where [会员卡名称]=:hykmc");

const QString kHalfOff = QStringLiteral("(0.8为八折)");

QLineEdit* makeDiscountEdit(QWidget* parent, const QString& objectName) {
    QLineEdit* e = ui::lineEdit(objectName, parent, 80);
    // The field accepts decimal input and puts 1 in on leaving it empty, with 1 as the upper
    // limit. That works when the focus leaves; discountOf() applies the same rules again at save
    // time, which does not depend on a focus change.
    DecimalKeyFilter::install(e);
    DefaultOnExit::install(e, QStringLiteral("1")).atMost(1);
    return e;
}

// A discount is the fraction of the price paid: empty means none (1), and
// more than the full price is never stored.
double discountOf(QLineEdit* edit) {
    // The text is corrected along with the value, since handBackToMemberEdit() later copies the
    // texts of these fields.
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("1"));
    const double v = decimalValue(edit);
    // 0.8 is returned as it is and the text stays; 1.2 falls through, and both the text and the
    // result become 1.
    if (v <= 1)
        return v;
    edit->setText(QStringLiteral("1"));
    return 1;
}

} // namespace

ThykxxForm::ThykxxForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("会员卡信息"), parent) {
    setObjectName(QStringLiteral("hykxxForm"));

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 180);
    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit2"));
    for (QDoubleSpinBox* e : {CurrencyEdit1, CurrencyEdit2})
        e->setFixedWidth(180);
    Edit2 = makeDiscountEdit(this, QStringLiteral("Edit2"));
    Edit3 = makeDiscountEdit(this, QStringLiteral("Edit3"));
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this, 260);

    Label1 = ui::buddyLabel(QStringLiteral("会员卡名称："), Edit1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("卡内金额："), CurrencyEdit1, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("售价："), CurrencyEdit2, QStringLiteral("Label3"), this);
    Label4 = ui::buddyLabel(QStringLiteral("服务折扣："), Edit2, QStringLiteral("Label4"), this);
    Label5 = noteLabel(kHalfOff, QStringLiteral("Label5"), this);
    Label6 = ui::buddyLabel(QStringLiteral("产品折扣："), Edit3, QStringLiteral("Label6"), this);
    Label7 = noteLabel(kHalfOff, QStringLiteral("Label7"), this);
    Label8 = ui::buddyLabel(QStringLiteral("备注："), Edit4, QStringLiteral("Label8"), this);
    for (QLabel* hint : {Label5, Label7})
        hint->setStyleSheet(QStringLiteral("color: #0000c0;"));

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(10);
    fields->setHorizontalSpacing(6);
    // Places a caption, a field and an optional hint in one grid row. The discount rows are built
    // separately below, because their hint sits right beside the field.
    const auto row = [fields](int r, QLabel* label, QWidget* field, QLabel* hint = nullptr) {
        fields->addWidget(label, r, 0, Qt::AlignRight);
        fields->addWidget(field, r, 1, Qt::AlignLeft);
        if (hint)
            fields->addWidget(hint, r, 2, Qt::AlignLeft);
    };
    row(0, Label1, Edit1);
    row(1, Label2, CurrencyEdit1);
    row(2, Label3, CurrencyEdit2);
    auto* service = new QHBoxLayout;
    service->addWidget(Edit2);
    service->addWidget(Label5);
    service->addStretch();
    fields->addWidget(Label4, 3, 0, Qt::AlignRight);
    // The field and its hint share a layout over columns 1 and 2, so the hint does not force a
    // wide column on the other rows.
    fields->addLayout(service, 3, 1, 1, 2);
    auto* product = new QHBoxLayout;
    product->addWidget(Edit3);
    product->addWidget(Label7);
    product->addStretch();
    fields->addWidget(Label6, 4, 0, Qt::AlignRight);
    fields->addLayout(product, 4, 1, 1, 2);
    fields->addWidget(Label8, 5, 0, Qt::AlignRight);
    fields->addWidget(Edit4, 5, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(buttonRow());
    finishLayout();
}

void ThykxxForm::prepareAdd(int openedFrom) {
    Edit1->clear();
    // The same dialog serves both tasks, so the lock set by prepareModify() has to be undone here.
    // It comes before setFocus(), as a disabled field does not take the focus.
    Edit1->setEnabled(true);
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(QStringLiteral("1"));
    Edit4->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    tjbz = true;
    dkfs = openedFrom;
    // Targets of an earlier member edit are dropped, so no pointers to its widgets are kept. A
    // caller that needs them sets them after this call.
    m_member = {};
    setWindowTitle(QStringLiteral("添加会员卡"));
    Edit1->setFocus();
}

void ThykxxForm::prepareModify(const db::DataSet& row) {
    Edit1->setText(row.asString(QStringLiteral("会员卡名称")));
    // The update finds its row by this name, and members and promotions refer to the type by it as
    // well. An edited name would match no row, or a different one.
    Edit1->setEnabled(false);
    Edit2->setText(formatNumber(row.asDouble(QStringLiteral("服务折扣"))));
    Edit3->setText(formatNumber(row.asDouble(QStringLiteral("产品折扣"))));
    Edit4->setText(row.asString(QStringLiteral("备注")));
    CurrencyEdit1->setValue(row.asDouble(QStringLiteral("卡内金额")));
    CurrencyEdit2->setValue(row.asDouble(QStringLiteral("售价")));
    tjbz = false;
    // Modifying counts as opened from the card-type window, so nothing is handed back.
    dkfs = 1;
    m_member = {};
    setWindowTitle(QStringLiteral("修改会员卡"));
    // With the name locked, the stored value is the first field that can be edited.
    CurrencyEdit1->setFocus();
}

void ThykxxForm::addForMemberEdit(const MemberCardFields& fields) {
    prepareAdd(2);
    // This must follow prepareAdd(), which empties m_member. The widgets belong to the caller and
    // have to stay alive until the dialog is done with them.
    m_member = fields;
    ui::execDialog(this);
}

void ThykxxForm::save() {
    if (catalogue::refuseEmpty(Edit1, QStringLiteral("会员卡名称不能为空！")))
        return;
    const QString name = Edit1->text().trimmed();
    // Modifying skips this check, since the type's own name is bound to exist already.
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_hykmcxx, QStringLiteral("hykmc"), name, Edit1,
                                          QStringLiteral("重复的会员卡名称！")))
        return;
    // Both are read before anything is written: a text that is not a number stops here.
    const double serviceDiscount = discountOf(Edit2);
    const double productDiscount = discountOf(Edit3);
    const double storedValue = CurrencyEdit1->value();
    const double price = CurrencyEdit2->value();

    QVariantMap params{{QStringLiteral("hykmc"), name},
                       {QStringLiteral("knje"), storedValue},
                       {QStringLiteral("sj"), price},
                       {QStringLiteral("fwzk"), serviceDiscount},
                       {QStringLiteral("cpzk"), productDiscount},
                       {QStringLiteral("bz"), Edit4->text().trimmed()}};
    // A new type starts enabled. The update has no :jy placeholder, so the value is added for the
    // insert alone.
    if (tjbz)
        params.insert(QStringLiteral("jy"), false);
    const QString& sql = tjbz ? kInsert : kUpdate;

    // Only the card-type window shows the change in its list.
    write(sql, params);
    // The hand-back follows the write, so the name added to the member's list is that of a type
    // already sent to the database. It precedes accept() because it still reads this dialog's
    // fields.
    if (dkfs == 2)
        handBackToMemberEdit(name, storedValue, price);
    accept();
}

void ThykxxForm::handBackToMemberEdit(const QString& name, double storedValue, double price) {
    const MemberCardFields& target = m_member;
    // Each target is optional, and a null pointer leaves that part of the member window as it is.
    if (target.cardTypes) {
        target.cardTypes->addItem(name);
        // The new entry is the last one: with three types listed before, the count is now 4 and
        // index 3 is selected.
        target.cardTypes->setCurrentIndex(target.cardTypes->count() - 1);
    }
    if (target.storedValue)
        target.storedValue->setValue(storedValue);
    // The member pays the price of the card, not its stored value: a card holding 1000 and sold
    // for 800 puts 800 here.
    if (target.payment)
        target.payment->setValue(price);
    // The texts were already corrected by discountOf(), so an entry of 1.2 arrives as 1.
    if (target.serviceDiscount)
        target.serviceDiscount->setText(Edit2->text().trimmed());
    if (target.productDiscount)
        target.productDiscount->setText(Edit3->text().trimmed());
    if (target.remark)
        target.remark->setText(Edit4->text().trimmed());
}
