/*
 * Shows the operators beside the rights of the selected one and keeps both lists in step. A click
 * on a right changes the cached rights query, and saveRights() sends that batch to the database
 * before other rights are loaded. m_rightsOperator records whose rights are loaded, and m_moving
 * silences followOperatorGrid() while this window changes the operator list itself. Both datasets
 * belong to the shared data module, so done() closes them.
 */
#include "app/czsz.h"
#include "shared/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "app/gzrysingle.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"

TczszForm* czszForm = nullptr;

namespace {

db::DataSet& operators() { return *qmsvkrDMForm->ADODS_gzry; }
db::DataSet& rights() { return *qmsvkrDMForm->ADOQ_czqx; }

const QString kOperator = QStringLiteral("操作人员");
const QString kRight = QStringLiteral("操作权限");

} // namespace

TczszForm::TczszForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("czszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedSize(200, 420);
    DBGrid2 = new DataGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setVariant(GridVariant::CheckBoxes);
    DBGrid2->setFixedSize(400, 420);

    BitBtn1 = new QPushButton(QStringLiteral("增加"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a QDialog are auto-default, so without this the Enter key could set off the
    // button.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("删除"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGrid2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    DBGrid1->setDataSet(&operators());
    DBGrid2->setDataSet(&rights());

    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    // Moving through the operators with the keys shows their rights as well.
    connect(&operators(), &db::DataSet::currentChanged, this, [this] { followOperatorGrid(); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, &TczszForm::DBGrid2CellClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
}

void TczszForm::showRights() {
    openOperators();
    openRightsOfCurrentOperator();
    ui::execDialog(this);
}

bool TczszForm::hasOperators() const { return operators().isOpen() && !operators().isEmpty(); }

void TczszForm::openOperators() {
    // Reopening can move the current row, and followOperatorGrid() must not react to a half-loaded
    // list. The rollback restores the flag even when open() throws.
    QScopedValueRollback<bool> moving(m_moving, true);
    operators().close();
    operators().open();
    DBGrid1->layout({0, 72, 0, 72});
    DBGrid1->hideColumns({0, 2});
    // The grid put its cursor on the first column before it was hidden; the
    // arrow keys do not move from a hidden column.
    if (hasOperators())
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(operators().recNo(), 1));
}

void TczszForm::saveRights() {
    if (rights().isOpen())
        rights().updateBatch();
}

void TczszForm::openRightsOfCurrentOperator() {
    // Has to come before close(), as the toggles live in this query's cache.
    saveRights();
    const QString shown = hasOperators() ? operators().asString(kOperator) : QString();
    rights().close();
    // With no operator, NoMatchKey is bound in place of an empty name.
    rights().setParam(QStringLiteral("czry"), shown.isEmpty() ? NoMatchKey : shown);
    rights().open();
    // Set after open(), so a failed open does not record the new name as loaded.
    m_rightsOperator = shown;
    layoutRightsGrid();
}

void TczszForm::layoutRightsGrid() {
    DBGrid2->layout({0, 121, 150, 80});
    DBGrid2->hideColumns({0});
}

void TczszForm::followOperatorGrid() {
    if (m_moving || !hasOperators() || !rights().isOpen())
        return;
    // A signal that leaves the same operator current must not write the batch and reload his
    // rights.
    if (operators().asString(kOperator) != m_rightsOperator)
        openRightsOfCurrentOperator();
}

void TczszForm::DBGrid1CellClick() {
    if (!hasOperators())
        return;
    // Unlike followOperatorGrid(), this reloads even when the same operator is clicked, which also
    // writes his pending toggles.
    openRightsOfCurrentOperator();
}

void TczszForm::DBGrid2CellClick(const QModelIndex& index) {
    db::DataSet& r = rights();
    if (!r.isOpen() || r.isEmpty() || !index.isValid() || index.column() != r.fieldIndex(kRight))
        return;
    // Grid rows and record numbers are used as the same count: a click in row 3 makes record 3
    // current.
    r.setRecNo(index.row());
    const bool granted = r.asBool(kRight);
    r.edit();
    r.setValue(kRight, !granted);
    r.post();
}

void TczszForm::operatorAdded() {
    openOperators();
    openRightsOfCurrentOperator();
}

void TczszForm::BitBtn1Click() {
    if (!gzrysingleForm)
        return;
    gzrysingleForm->Edit1->clear();
    gzrysingleForm->Edit2->clear();
    gzrysingleForm->Edit3->clear();
    gzrysingleForm->Edit4->setText(QStringLiteral("0.5"));
    // The window is reused, so without UniqueConnection a second opening would make each added
    // operator run the slot twice.
    connect(gzrysingleForm, &TgzrysingleForm::operatorAdded, this, &TczszForm::operatorAdded, Qt::UniqueConnection);
    ui::execDialog(gzrysingleForm);
}

void TczszForm::BitBtn2Click() {
    if (!hasOperators())
        return;
    if (!ui::confirm(QStringLiteral("确定删除该操作人员吗？"), this))
        return;
    // Kept as a copy, because deleteRow() takes away the row it is read from.
    const QString name = operators().asString(kOperator);
    {
        QScopedValueRollback<bool> moving(m_moving, true);
        // commit() is reached only when the rights rows and the operator's own row have both been
        // deleted.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        qmsvkrDMForm->execChange(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"),
                                 {{QStringLiteral("czry"), name}});
        operators().deleteRow();
        tx.commit();
    }
    // The deleted operator's toggles go with him.
    if (m_rightsOperator == name)
        rights().cancelBatch();
    // Must follow cancelBatch(): it starts with saveRights(), which would otherwise send the
    // deleted operator's toggles.
    openRightsOfCurrentOperator();
}

void TczszForm::done(int result) {
    if (rights().isOpen())
        saveRights();
    // Rights close before operators, so a currentChanged from closing the operators makes
    // followOperatorGrid() return at once.
    rights().close();
    operators().close();
    m_rightsOperator.clear();
    QDialog::done(result);
}
