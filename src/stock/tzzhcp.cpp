/*
 * Lets the user pick one product and a quantity, and appends them as a component row to the
 * temporary set list. prepare has to run before each showing, because it opens the shared product
 * query for one set code and resets the inputs. Typing narrows that query through its filter; the
 * confirm button or a double click leads to confirmClicked, which writes the row, fills added and
 * accepts. Accepting and rejecting both pass through done, which leaves the query unfiltered and
 * closed.
 */
#include "stock/tzzhcp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "stock/productrules.h"

TtzzhcpForm* tzzhcpForm = nullptr;

namespace {

const QList<catalogue::Column> kColumns = {
    {QStringLiteral("产品编号"), 70}, {QStringLiteral("产品名称"), 90}, {QStringLiteral("类别"), 70},
    {QStringLiteral("条码"), 90},     {QStringLiteral("单位"), 40},     {QStringLiteral("规格"), 60},
    {QStringLiteral("进价"), 60},     {QStringLiteral("售价"), 60},     {QStringLiteral("备注"), 200}};

db::DataSet& products() { return *qmsvkrDMForm->ADOQ_tzzhcp; }

} // namespace

TtzzhcpForm::TtzzhcpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tzzhcpForm"));
    setWindowTitle(QStringLiteral("添加套装组合产品"));

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 150);
    Edit2 = ui::decimalEdit(QStringLiteral("Edit2"), this, 70);
    BitBtn1 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    auto* Label1 = ui::buddyLabel(QStringLiteral("请输入产品名称："), Edit1, QStringLiteral("Label1"), this);
    auto* Label2 = ui::buddyLabel(QStringLiteral("所需数量："), Edit2, QStringLiteral("Label2"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Edit1);
    top->addSpacing(12);
    top->addWidget(Label2);
    top->addWidget(Edit2);
    top->addStretch();
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    resize(820, 420);
    NextFieldOnEnter::install(this);

    connect(Edit1, &QLineEdit::textChanged, this, &TtzzhcpForm::searchChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TtzzhcpForm::confirmClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtzzhcpForm::confirmClicked);
}

void TtzzhcpForm::prepare(const QString& setCode) {
    db::DataSet& ds = products();
    ds.close();
    applyFilter(ds, QString());
    // The code is set while the query is closed, so that the open below already runs with it.
    ds.setParam(QStringLiteral("cpbh"), setCode);
    DBGrid1->setDataSet(&ds);
    ds.open();
    catalogue::layoutColumns(DBGrid1, kColumns);
    added = {};
    {
        // Clearing the box would otherwise emit textChanged and run searchChanged on the list just
        // opened, whose filter is already empty.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    Edit2->setText(QStringLiteral("1"));
    Edit1->setFocus();
}

void TtzzhcpForm::searchChanged(const QString& text) {
    db::DataSet& ds = products();
    if (!ds.isOpen())
        return;
    // The filter is rebuilt from the whole text on each change, not added to the previous one, so
    // deleting characters widens the list again.
    applyFilter(ds, orFilter({QStringLiteral("[产品编号]"), QStringLiteral("[产品名称]")}, text));
}

void TtzzhcpForm::confirmClicked() {
    db::DataSet& ds = products();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    db::DataSet& parts = *qmsvkrDMForm->ADODS_tmptzcp;
    const QString chosen = ds.asString(QStringLiteral("产品编号"));
    // Codes are compared without regard to case, so a component a01 already in the set blocks A01.
    // A duplicate writes nothing and keeps the dialog open for another choice.
    for (const SetComponent& c : ReadComponents(parts))
        if (c.code.compare(chosen, Qt::CaseInsensitive) == 0) {
            ui::error(QStringLiteral("该产品已存在！"), this);
            return;
        }
    // A blank quantity becomes 0 and is then judged by ReadQuantity like any typed text.
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    double quantity = 0;
    if (!ReadQuantity(Edit2->text(), quantity)) {
        ui::error(kBadQuantityText, this);
        Edit2->setFocus();
        return;
    }
    const double value = ComponentValue(ds.asDouble(QStringLiteral("售价")), quantity);
    parts.append();
    parts.setValue(QStringLiteral("产品编号"), chosen);
    parts.setValue(QStringLiteral("产品名称"), ds.asString(QStringLiteral("产品名称")));
    parts.setValue(QStringLiteral("数量"), quantity);
    parts.setValue(QStringLiteral("价值"), value);
    // A failed post must not leave the appended row pending in the shared list, so it is cancelled
    // before the exception travels on. added and accept are then never reached, and added keeps
    // its reset state from prepare.
    try {
        parts.post();
    } catch (...) {
        parts.cancel();
        throw;
    }
    added = {quantity, value};
    accept();
}

// accept leads here as well, so confirmClicked has to take everything it needs from the product
// row before accepting.
void TtzzhcpForm::done(int r) {
    db::DataSet& ds = products();
    applyFilter(ds, QString());
    ds.close();
    QDialog::done(r);
}
