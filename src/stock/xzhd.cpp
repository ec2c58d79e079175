/*
 * Collects products for a stock document in a list of its own and copies them to the document only
 * on saving. prepare opens the product list, empties the picked list and sets the mode. A product
 * reaches the line editor either from the current grid row or through a barcode lookup, both by
 * way of editProduct. Saving appends the picked lines to the document's lines and accepts, while
 * cancelling leaves the document alone. Either way done closes the two lists, so they are open
 * only between prepare and done.
 */
#include "stock/xzhd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/lineset.h"
#include "shared/qmsvkrDM.h"
#include "stock/cprkxx.h"
#include "stock/stockdocuments.h"

TxzhdForm* xzhdForm = nullptr;

const QString TxzhdForm::kNoBarcodeMatch = QStringLiteral("没有找到与该条码相匹配的产品，请检查！");

namespace {

const QString kCancelQuestion = QStringLiteral("取消后您添加的商品将删除，确定吗？");
const QStringList kSearchColumns = {QStringLiteral("产品编号"), QStringLiteral("产品名称")};

// Unlike done, the other callers do not test for the data module, so it has to exist before
// prepare is called.
db::DataSet* products() { return qmsvkrDMForm->ADODS_cpjckxx; }

} // namespace

TxzhdForm::TxzhdForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzhdForm"));
    setWindowTitle(QStringLiteral("新增货单"));

    // --- the products, left ------------------------------------------------
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 160);
    BitBtn1 = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 160);
    Label1 = ui::buddyLabel(QStringLiteral("搜索产品："), Edit1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("条码："), Edit2, QStringLiteral("Label2"), this);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setMinimumSize(400, 320);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label1);
    searchRow->addWidget(Edit1);
    searchRow->addWidget(BitBtn1);
    searchRow->addSpacing(12);
    searchRow->addWidget(Label2);
    searchRow->addWidget(Edit2);
    searchRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(DBGrid1, 1);

    // --- the picker's list, right ---------------------------------------------
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setMinimumSize(390, 320);
    BitBtn2 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid2, 1);
    right->addLayout(ui::buttonRow({BitBtn2, BitBtn3}));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    // Width beyond the minimum sizes is shared 3 to 2 between the products and the picked list.
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    connect(Edit1, &QLineEdit::textChanged, this, &TxzhdForm::searchChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzhdForm::addClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TxzhdForm::addClicked);
    connect(Edit2, &QLineEdit::returnPressed, this, &TxzhdForm::barcodeEntered);
    connect(BitBtn2, &QPushButton::clicked, this, &TxzhdForm::saveClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &TxzhdForm::cancelClicked);
}

void TxzhdForm::layoutProducts() {
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("产品编号"), 60},
                                       {QStringLiteral("产品名称"), 90},
                                       {QStringLiteral("进价"), 50},
                                       {QStringLiteral("单位"), 50},
                                       {QStringLiteral("规格"), 50},
                                       {QStringLiteral("库存"), 50}});
}

void TxzhdForm::layoutPicked() {
    catalogue::layoutColumns(DBGrid2, {{QStringLiteral("产品编号"), 60},
                                       {QStringLiteral("产品名称"), 90},
                                       {QStringLiteral("单位"), 50},
                                       {QStringLiteral("单价"), 50},
                                       {QStringLiteral("数量"), 50},
                                       {QStringLiteral("金额"), 50}});
}

// Expects StockIn or StockOut; any value other than StockOut gets the stock-in caption, yet is
// kept in dkfs as given.
void TxzhdForm::prepare(int mode) {
    db::DataSet* list = products();
    DBGrid1->setDataSet(list);
    list->close();
    // The filter is switched off before opening so that the list starts complete, whatever an
    // earlier search left behind.
    list->setFiltered(false);
    list->open();
    // The columns are laid out here, after the open, and not in the constructor, where the grid
    // has no dataset yet.
    layoutProducts();

    LineSet picked = stock::PickedLines();
    DBGrid2->setDataSet(picked.dataSet());
    picked.reset();
    layoutPicked();

    // With signals blocked, clearing the box does not run searchChanged on the list just opened.
    // Edit2 needs no such guard, since only its returnPressed signal is connected.
    Edit1->blockSignals(true);
    Edit1->clear();
    Edit1->blockSignals(false);
    Edit2->clear();
    dkfs = mode;
    setWindowTitle(mode == StockOut ? QStringLiteral("添加出库产品") : QStringLiteral("添加入库产品"));
}

void TxzhdForm::searchChanged(const QString& text) {
    db::DataSet* list = products();
    if (!list->isOpen())
        return;
    productpick::search(*list, kSearchColumns, text);
}

// Shared by the grid and the barcode path. The line editor gets the dataset itself and the mode,
// so the dataset has to be open and on the wanted row. Without a line editor the call does
// nothing.
void TxzhdForm::editProduct(const db::DataSet& product) {
    if (!cprkxxForm)
        return;
    cprkxxForm->prepareAdd(product, dkfs);
    ui::execDialog(cprkxxForm);
}

void TxzhdForm::addClicked() {
    db::DataSet* list = products();
    if (!list->isOpen() || list->isEmpty())
        return;
    editProduct(*list);
}

void TxzhdForm::barcodeEntered() {
    // Enter in an empty barcode box is ignored, with no lookup and no warning.
    if (Edit2->text().trimmed().isEmpty())
        return;
    db::DataSet& lookup = *qmsvkrDMForm->ADOQ_cptmxx;
    // Any product with the barcode, sets and disabled ones too.
    if (!productpick::findByBarcode(lookup, Edit2->text())) {
        lookup.close();
        ui::warn(kNoBarcodeMatch, this);
    } else {
        // The lookup stays open until the line editor has finished, because the editor was handed
        // this dataset; only then is it closed.
        editProduct(lookup);
        lookup.close();
    }
    // Ready for the next scan.
    Edit2->clear();
    Edit2->setFocus();
}

void TxzhdForm::saveClicked() {
    LineSet document = stock::DocumentLines();
    // The document's lines may still be closed at this point, and they have to be open before
    // anything can be appended.
    if (!document.isOpen())
        document.dataSet()->open();
    LineSet picked = stock::PickedLines();
    // The copy has to come before accept, because accept runs done, which closes the picked list.
    // If that list is not open, nothing is appended and the dialog is still accepted.
    if (picked.isOpen())
        document.appendAll(picked);
    accept();
}

void TxzhdForm::cancelClicked() {
    // The question is asked only when there are picked lines to lose; answering no returns to the
    // dialog with the list intact.
    if (stock::PickedLines().hasLines() && !ui::confirm(kCancelQuestion, this))
        return;
    reject();
}

// The picked lines are closed here but not emptied; the reset in prepare does that before the next
// use. The base class call comes last and stands outside the test, so the dialog also closes when
// the data module is gone.
void TxzhdForm::done(int r) {
    if (qmsvkrDMForm) {
        db::DataSet* list = products();
        list->setFiltered(false);
        list->close();
        stock::PickedLines().close();
    }
    QDialog::done(r);
}
