/*
 * Enters a new deposit: a customer is typed or picked from a pop-up, goods are gathered in a
 * temporary table, and both are saved together. prepare must run before each showing, as it
 * empties that table and opens the product and goods lists. Picking a member locks the customer
 * fields, and BitBtn1Click opens them again. BitBtn2Click checks the entry, saves it, optionally
 * previews the note, then emits saved and accepts. done closes the datasets, which belong to the
 * data module.
 */
#include "care/tjjc.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/depositrules.h"
#include "care/tjjcreport.h"
#include "care/tjjcs.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/documentnumber.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TtjjcForm* tjjcForm = nullptr;

namespace {

// These four helpers dereference the data module without a test, so they may be called only when
// it exists; the constructor and done check for that themselves.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& products() { return *qmsvkrDMForm->ADODS_jcsp; }
db::DataSet& goods() { return *qmsvkrDMForm->ADODS_tmpjcsp; }
db::DataSet& memberList() { return *qmsvkrDMForm->ADODS_jchy; }

// The button shows only an arrow, so the hint also serves as its accessible name.
QToolButton* arrowButton(const QString& objectName, const QString& hint, Qt::ArrowType arrow, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setArrowType(arrow);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setFixedSize(40, 32);
    return b;
}

// Turning the filter off as well keeps an old search from narrowing the list when it is next
// opened.
void closeFiltered(db::DataSet& ds) {
    ds.setFiltered(false);
    ds.close();
}

} // namespace

TtjjcForm::TtjjcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tjjcForm"));
    setWindowTitle(QStringLiteral("添加寄存"));
    makeFixedDialog(this);

    // Head: number and customer.
    Label2 = ui::valueLabel(QStringLiteral("Label2"), this, 140);
    Label1 = ui::buddyLabel(QStringLiteral("单    号："), Label2, QStringLiteral("Label1"), this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 110);
    Label3 = ui::buddyLabel(QStringLiteral("会员卡号："), Edit1, QStringLiteral("Label3"), this);
    SpeedButton1 = ui::pickerButton(QStringLiteral("查询会员"), QStringLiteral("SpeedButton1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 90);
    Label4 = ui::buddyLabel(QStringLiteral("姓名："), Edit2, QStringLiteral("Label4"), this);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this, 110);
    Label5 = ui::buddyLabel(QStringLiteral("电话："), Edit3, QStringLiteral("Label5"), this);
    BitBtn1 = ui::button(QStringLiteral("新寄存"), QStringLiteral("BitBtn1"), this);
    Label6 = noteLabel(QStringLiteral("提示：会员卡号处可输入卡号、姓名、电话等信息查询会员"), QStringLiteral("Label6"), this);
    Label6->setStyleSheet(QStringLiteral("color: rgb(0, 0, 200)"));
    auto* head = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Edit3),
                       static_cast<QWidget*>(BitBtn1)})
        head->addWidget(w);
    head->addStretch();

    // Left: the products.
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this, 170);
    Label7 = ui::buddyLabel(QStringLiteral("商品搜索："), Edit4, QStringLiteral("Label7"), this);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setFixedSize(300, 300);
    auto* left = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label7);
    searchRow->addWidget(Edit4);
    searchRow->addStretch();
    left->addLayout(searchRow);
    left->addWidget(DBGrid1);

    // Middle: in and out of the goods list.
    SpeedButton2 = arrowButton(QStringLiteral("SpeedButton2"), QStringLiteral("添加到寄存商品清单"), Qt::RightArrow, this);
    SpeedButton3 = arrowButton(QStringLiteral("SpeedButton3"), QStringLiteral("从寄存商品清单中删除"), Qt::LeftArrow, this);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(SpeedButton2);
    middle->addWidget(SpeedButton3);
    middle->addStretch();

    // Right: the goods of this deposit.
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setFixedSize(300, 250);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), this, 220);
    Label8 = ui::buddyLabel(QStringLiteral("备    注："), Edit5, QStringLiteral("Label8"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("打印寄存单"), QStringLiteral("CheckBox1"), this);
    // Ticked once, at construction; prepare leaves it alone, so the user's choice carries over
    // from one deposit to the next.
    CheckBox1->setChecked(true);
    BitBtn2 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid2);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(Label8);
    remarkRow->addWidget(Edit5);
    remarkRow->addStretch();
    right->addLayout(remarkRow);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(CheckBox1);
    saveRow->addStretch();
    saveRow->addWidget(BitBtn2);
    saveRow->addWidget(BitBtn3);
    right->addLayout(saveRow);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(middle);
    body->addLayout(right);

    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(Label6);
    v->addLayout(body);
    fixSizeAndCentre(this);

    // The member pop-up lies over the head, outside the layout.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), Panel1);
    BitBtn4 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn4"), Panel1);
    BitBtn5 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn5"), Panel1);
    auto* pv = new QVBoxLayout(Panel1);
    pv->addWidget(DBGrid3);
    pv->addLayout(ui::buttonRow({BitBtn4, BitBtn5}));
    Panel1->resize(320, 260);
    Panel1->hide();

    // The grids are bound once here; later methods only open, filter and close the datasets behind
    // them.
    if (qmsvkrDMForm) {
        DBGrid1->setDataSet(&products());
        DBGrid2->setDataSet(&goods());
        DBGrid3->setDataSet(&memberList());
    }

    connect(SpeedButton1, &QToolButton::clicked, this, &TtjjcForm::SpeedButton1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TtjjcForm::pickMember);
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &TtjjcForm::pickMember);
    connect(BitBtn5, &QPushButton::clicked, this, &TtjjcForm::closeMemberPopup);
    connect(BitBtn1, &QPushButton::clicked, this, &TtjjcForm::BitBtn1Click);
    // textChanged also fires when the program changes the text, so clearing the box in prepare
    // runs the search too.
    connect(Edit4, &QLineEdit::textChanged, this, &TtjjcForm::productSearch);
    connect(SpeedButton2, &QToolButton::clicked, this, &TtjjcForm::addGood);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtjjcForm::addGood);
    connect(SpeedButton3, &QToolButton::clicked, this, &TtjjcForm::removeGood);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TtjjcForm::removeGood);
    connect(BitBtn2, &QPushButton::clicked, this, &TtjjcForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// The number shown is for display: saving does not read it back, and the printed note uses the
// number that SaveDeposit returns.
void TtjjcForm::prepare() {
    Label2->setText(DocumentNumber(docnumber::Deposit));
    // The goods list is closed before its table is emptied and opened afterwards, so the grid
    // starts without the rows an earlier entry left behind.
    goods().close();
    dm().execChange(QStringLiteral("delete from [临时寄存商品]"));
    products().close();
    products().setFiltered(false);
    products().open();
    DBGrid1->layout({80, 110, 68});
    goods().open();
    DBGrid2->layout({88, 45, 60, 64, 0});
    DBGrid2->hideColumns({4});
    // Clearing Edit4 may call productSearch, which filters the products; they are already open by
    // now.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    setCustomerOpen(true);
    Panel1->hide();
}

// Locks or opens the card, name, phone and look-up button together. BitBtn1 is left out on purpose
// of use: it has to stay enabled to undo a lock.
void TtjjcForm::setCustomerOpen(bool open) {
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                       static_cast<QWidget*>(SpeedButton1)})
        w->setEnabled(open);
}

// Reopens the member list without its old filter, then keeps the members whose card, name or phone
// fits the text in Edit1. Nothing is copied to the fields until pickMember runs.
void TtjjcForm::SpeedButton1Click() {
    db::DataSet& m = memberList();
    m.close();
    m.setFiltered(false);
    m.open();
    applyFilter(m, orFilter({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]"), QStringLiteral("[联系电话]")},
                            Edit1->text()));
    DBGrid3->layout({70, 70, 50, 80});
    // Edit1 and the panel are both children of the dialog, so their coordinates agree.
    // QRect::bottom is top + height - 1: an edit at 10 with height 24 ends at 33, and the panel
    // starts at 35, one pixel clear of it.
    Panel1->move(Edit1->geometry().left(), Edit1->geometry().bottom() + 2);
    // The panel overlaps other children of the dialog, so it is brought to the front.
    Panel1->raise();
    Panel1->show();
}

// Serves both the 确定 button and a double click. With no member to pick it returns and leaves the
// pop-up open. The values are copied before closeMemberPopup closes the dataset they come from.
void TtjjcForm::pickMember() {
    db::DataSet& m = memberList();
    if (!m.isOpen() || m.isEmpty())
        return;
    const QString card = m.asString(QStringLiteral("会员卡号"));
    Edit1->setText(card);
    Edit2->setText(m.asString(QStringLiteral("会员姓名")));
    Edit3->setText(m.asString(QStringLiteral("联系电话")));
    // The lock comes first and the walk-in exception second; the other way round, name and phone
    // would end up locked. The card and the look-up stay locked for the walk-in customer too.
    setCustomerOpen(false);
    // The walk-in customer leaves his own name and phone.
    if (card == WalkInCard) {
        Edit2->setEnabled(true);
        Edit3->setEnabled(true);
    }
    closeMemberPopup();
}

// Used after a pick and for 取消; it leaves the customer fields as they are.
void TtjjcForm::closeMemberPopup() {
    closeFiltered(memberList());
    Panel1->hide();
}

// Starts over with the customer only: the goods already listed, the remark and the product search
// are kept.
void TtjjcForm::BitBtn1Click() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
    setCustomerOpen(true);
    Edit1->setFocus();
}

// Runs at each change of the text and matches it against the product number or the name.
void TtjjcForm::productSearch() {
    applyFilter(products(), orFilter({QStringLiteral("[产品编号]"), QStringLiteral("[产品名称]")}, Edit4->text()));
}

// Adds no row itself: the current product's name and unit go to tjjcsForm, which carries on from
// there.
void TtjjcForm::addGood() {
    db::DataSet& p = products();
    if (!p.isOpen() || p.isEmpty() || !tjjcsForm)
        return;
    tjjcsForm->prepare(p.asString(QStringLiteral("产品名称")), p.asString(QStringLiteral("单位")));
    ui::execDialog(tjjcsForm);
}

// Deletes the current row at once, without asking.
void TtjjcForm::removeGood() {
    db::DataSet& g = goods();
    if (!g.isOpen() || g.isEmpty())
        return;
    g.deleteRow();
}

// Checks card, goods and name in that order and stops at the first that is lacking. Texts are
// trimmed, so a card of blanks counts as empty. A failed check leaves the dialog open with the
// entry intact.
void TtjjcForm::BitBtn2Click() {
    const QString card = Edit1->text().trimmed();
    const QString name = Edit2->text().trimmed();
    if (card.isEmpty()) {
        ui::warn(QStringLiteral("请选择寄存商品会员！"), this);
        Edit1->setFocus();
        return;
    }
    db::DataSet& g = goods();
    if (!g.isOpen() || g.isEmpty()) {
        ui::warn(QStringLiteral("请添加要寄存的商品！"), this);
        return;
    }
    // Take-outs are found by the customer's name.
    if (name.isEmpty()) {
        ui::warn(QStringLiteral("请输入寄存客人姓名！"), this);
        // A picked member locks this field, even if his name is blank. It is enabled first because
        // a disabled widget cannot take the focus.
        Edit2->setEnabled(true);
        Edit2->setFocus();
        return;
    }
    const deposit::Head head{card, name, Edit3->text().trimmed(), Edit5->text().trimmed()};
    QList<deposit::Line> lines;
    // Columns 0 to 3 are read by position, so their order in the goods query must match the order
    // of the fields in deposit::Line; the third is a number.
    for (int i = 0; i < g.recordCount(); ++i)
        lines.append({g.valueAt(i, 0).toString(), g.valueAt(i, 1).toString(), g.valueAt(i, 2).toInt(),
                      g.valueAt(i, 3).toString()});
    // A non-empty refusal means the deposit was turned down: its text is shown and the dialog
    // stays open for another try.
    const deposit::Saved saved = deposit::SaveDeposit(head, lines, CurrentOperator());
    if (!saved.refusal.isEmpty()) {
        ui::warn(saved.refusal, this);
        return;
    }
    // The preview comes before accept, while the goods list is still open. The count is the number
    // of lines, not of pieces: two lines of 5 each give 2.
    if (CheckBox1->isChecked() && tjjcreportForm) {
        tjjcreportForm->setCaptions(saved.number, head.card, head.name, head.phone, QDateTime::currentDateTime(),
                                    int(lines.size()));
        tjjcreportForm->preview();
    }
    // The local variable saved hides the signal of the same name, so this-> is needed to reach the
    // signal.
    emit this->saved();
    accept();
}

// accept, reject and the close button all come through here. The goods list is closed without a
// filter to lift, since none is set on it in this form. The pop-up is hidden so that it is not
// left over the next entry.
void TtjjcForm::done(int r) {
    if (qmsvkrDMForm) {
        closeFiltered(products());
        closeFiltered(memberList());
        goods().close();
    }
    Panel1->hide();
    QDialog::done(r);
}
