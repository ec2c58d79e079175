/*
 * Lets the user pick one package from a searchable list and hands its code, name and price to a
 * callback. choose stores the callback, opens ADODS_xztc unfiltered and runs the dialog; typing
 * narrows the rows, and the confirm button or a double click delivers the current one. done drops
 * the callback and releases the shared data set again.
 */
#include "checkout/tcxfxztc.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"

TtcxfxztcForm* tcxfxztcForm = nullptr;

TtcxfxztcForm::TtcxfxztcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tcxfxztcForm"));
    setWindowTitle(QStringLiteral("选择套餐"));
    setAccessibleName(windowTitle());
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setMinimumSize(460, 260);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 200);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::buddyLabel(QStringLiteral("查询项目："), Edit1, QStringLiteral("Label1"), this));
    search->addWidget(Edit1);
    search->addStretch();
    auto* body = new QVBoxLayout;
    body->addLayout(search);
    body->addWidget(DBGrid1, 1);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    connect(Edit1, &QLineEdit::textChanged, this, &TtcxfxztcForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TtcxfxztcForm::BitBtn1Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtcxfxztcForm::BitBtn1Click);
}

void TtcxfxztcForm::choose(Picked picked) {
    onPicked = std::move(picked);
    db::DataSet& ds = *qmsvkrDMForm->ADODS_xztc;
    ds.close();
    // A filter left switched on would hide packages from the start, so it is turned off before the
    // rows are loaded.
    ds.setFiltered(false);
    ds.open();
    DBGrid1->setDataSet(&ds);
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("套餐编号"), 70},
                                       {QStringLiteral("套餐名称"), 80},
                                       {QStringLiteral("售价"), 55},
                                       {QStringLiteral("所包含的服务项目"), 200}});
    Edit1->clear();
    Edit1->setFocus();
    ui::execDialog(this);
}

void TtcxfxztcForm::Edit1Change() {
    db::DataSet& ds = *qmsvkrDMForm->ADODS_xztc;
    // Switching the filter off first means that emptied text, or text of blanks alone, brings the
    // whole list back.
    ds.setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    ds.setFilter(orFilter({QStringLiteral("套餐编号"), QStringLiteral("套餐名称")}, text));
    ds.setFiltered(true);
}

void TtcxfxztcForm::BitBtn1Click() {
    db::DataSet& ds = *qmsvkrDMForm->ADODS_xztc;
    // With no current row or no callback there is nothing to deliver, and the chooser stays open.
    if (!ds.isOpen() || ds.isEmpty() || !onPicked)
        return;
    // The values are copied out before the callback runs, so a callback that moves or closes the
    // shared data set does not alter what it was given.
    const QString code = ds.asString(QStringLiteral("套餐编号"));
    const QString name = ds.asString(QStringLiteral("套餐名称"));
    const double price = ds.asDouble(QStringLiteral("售价"));
    onPicked(code, name, price);
    accept();
}

// QDialog routes accept and reject through here, so the callback, the filter and the open data set
// are released whether or not a package was picked.
void TtcxfxztcForm::done(int r) {
    onPicked = nullptr;
    db::DataSet& ds = *qmsvkrDMForm->ADODS_xztc;
    ds.setFiltered(false);
    ds.close();
    QDialog::done(r);
}
