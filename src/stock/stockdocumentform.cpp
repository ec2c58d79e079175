/*
 * Builds the entry window of a stock document and drives it from the first line to the save. The
 * lines are not kept in the form: each slot reaches the shared scratch list anew through
 * stock::DocumentLines(), and the picker and the line editor are opened as dialogs to work on
 * them. After each such step showTotal() sums the list again. prepare() has to run before the
 * window is shown, since it empties and opens the list; saving hands the lines to
 * stock::SaveDocument(), and done() closes the list.
 */
#include "stock/stockdocumentform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/documentnumber.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"
#include "stock/cprkxx.h"
#include "stock/xzhd.h"

namespace {

const QString kRedBold = QStringLiteral("color: red; font-weight: bold;");
const QString kSaveQuestion = QStringLiteral("单据保存后不能再修改，确认保存吗？");
const QString kDeleteQuestion = QStringLiteral("是否要删除该产品？");
const QString kSaved = QStringLiteral("数据保存成功！");

} // namespace

// The kind is held by reference and must outlive the form, which the static objects of stockIn()
// and stockOut() do; the texts are copied.
StockDocumentForm::StockDocumentForm(const stock::DocumentKind& kind, const Texts& texts, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_texts(texts) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label2 = ui::valueLabel(QStringLiteral("Label2"), GroupBox1, 150);
    Label2->setStyleSheet(kRedBold);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), GroupBox1);
    ComboBox1->setMinimumWidth(140);
    // The order of the movements matters: prepare() chooses the first one, and the save stores the
    // chosen text itself, not its index.
    ComboBox1->addItems(kind.movements);
    Label1 = ui::buddyLabel(QStringLiteral("单号："), Label2, QStringLiteral("Label1"), GroupBox1);
    Label3 = ui::buddyLabel(texts.movementLabel, ComboBox1, QStringLiteral("Label3"), GroupBox1);
    auto* head = new QHBoxLayout(GroupBox1);
    head->addWidget(Label1);
    head->addWidget(Label2);
    head->addSpacing(24);
    head->addWidget(Label3);
    head->addWidget(ComboBox1);
    head->addStretch();

    BitBtn1 = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn3"), this);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(BitBtn1);
    lineButtons->addWidget(BitBtn2);
    lineButtons->addWidget(BitBtn3);
    lineButtons->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setMinimumSize(580, 260);

    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(140);
    // Read-only and out of the tab order, because the total is derived from the lines and would be
    // overwritten by the next showTotal().
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit1->setStyleSheet(kRedBold);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Label4 = ui::buddyLabel(texts.totalLabel, CurrencyEdit1, QStringLiteral("Label4"), this);
    Label5 = ui::buddyLabel(QStringLiteral("备注信息："), Edit1, QStringLiteral("Label5"), this);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(Label4);
    totalRow->addWidget(CurrencyEdit1);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(Label5);
    remarkRow->addWidget(Edit1, 1);

    BitBtn4 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn4"), this);
    BitBtn5 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn5"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addLayout(lineButtons);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totalRow);
    layout->addLayout(remarkRow);
    layout->addSpacing(4);
    layout->addLayout(ui::buttonRow({BitBtn4, BitBtn5}));

    connect(BitBtn1, &QPushButton::clicked, this, &StockDocumentForm::addClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &StockDocumentForm::modifyClicked);
    // A double click on a line takes the same path as 修改, including its refusal when no change can
    // be prepared.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &StockDocumentForm::modifyClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &StockDocumentForm::deleteClicked);
    connect(BitBtn4, &QPushButton::clicked, this, &StockDocumentForm::saveClicked);
    connect(BitBtn5, &QPushButton::clicked, this, &StockDocumentForm::cancelClicked);
    showTotal();
}

// The lines are emptied before the total is shown, so that lines left in the table by an earlier
// window do not count.
void StockDocumentForm::prepare() {
    showNextNumber();
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    emptyLines();
    showTotal();
}

double StockDocumentForm::total() const { return stock::DocumentLines().total(); }

// The constructor calls this too, possibly before there is a data module; total() would
// dereference it, so 0 is shown then.
void StockDocumentForm::showTotal() { CurrencyEdit1->setValue(qmsvkrDMForm ? total() : 0); }

void StockDocumentForm::showNextNumber() {
    // Only shown: the save makes the number anew. Empty when the day's
    // numbers are used up; the save then says so.
    Label2->setText(DocumentNumber(m_kind.prefix));
}

void StockDocumentForm::layoutLines() {
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("产品编号"), 70},
                                       {QStringLiteral("产品名称"), 100},
                                       {QStringLiteral("单位"), 50},
                                       {QStringLiteral("单价"), 55},
                                       {QStringLiteral("数量"), 55},
                                       {QStringLiteral("金额"), 60},
                                       {QStringLiteral("备注"), 150}});
}

// Used both for opening and after a save. The columns are laid out last, once reset() has reopened
// the dataset the grid shows.
void StockDocumentForm::emptyLines() {
    LineSet lines = stock::DocumentLines();
    DBGrid1->setDataSet(lines.dataSet());
    lines.reset();
    layoutLines();
}

// The total is refreshed however the picker was closed, so its result need not be looked at.
void StockDocumentForm::addClicked() {
    if (!xzhdForm)
        return;
    xzhdForm->prepare(m_texts.pickerMode);
    ui::execDialog(xzhdForm);
    showTotal();
}

// prepareChange() decides whether there is something to edit; when it returns false the editor
// stays closed and the total untouched.
void StockDocumentForm::modifyClicked() {
    if (!cprkxxForm || !cprkxxForm->prepareChange(m_texts.editorMode))
        return;
    ui::execDialog(cprkxxForm);
    showTotal();
}

// With no lines it returns without a question; otherwise the grid's current line is removed after
// a yes.
void StockDocumentForm::deleteClicked() {
    LineSet lines = stock::DocumentLines();
    if (!lines.hasLines())
        return;
    if (!ui::confirm(kDeleteQuestion, this))
        return;
    lines.removeCurrent();
    showTotal();
}

// Checks for lines, asks, saves, and clears the window only on success. After a refusal, or an
// exception from the save, the lines and the remark are still there, so the operator can correct
// them and save again.
void StockDocumentForm::saveClicked() {
    LineSet lines = stock::DocumentLines();
    if (!lines.hasLines()) {
        ui::warn(stock::kNoLines, this);
        return;
    }
    if (!ui::confirm(kSaveQuestion, this))
        return;
    stock::DocumentHeader header;
    header.movement = ComboBox1->currentText();
    header.remark = Edit1->text();
    // Summed from the lines again instead of read from the total field, so the header agrees with
    // the lines written under it.
    header.total = lines.total();
    header.operatorName = CurrentOperator();
    header.when = QDateTime::currentDateTime();
    // The setting for negative stock is read at each save, so a change to it takes effect while
    // this window is open.
    const stock::SaveResult r =
        stock::SaveDocument(m_kind, header, stock::LinesOf(lines), stock::NegativeStockAllowed());
    if (!r.saved) {
        ui::warn(r.refusal, this);
        return;
    }
    // Ready for the next document; the kind of movement stays chosen.
    showNextNumber();
    Edit1->clear();
    emptyLines();
    showTotal();
    ui::warn(kSaved, this);
}

// Asks only when lines would be dropped; an empty document closes at once. reject() then leads to
// done(), which closes the dataset.
void StockDocumentForm::cancelClicked() {
    if (stock::DocumentLines().hasLines() && !ui::confirm(m_texts.cancelQuestion, this))
        return;
    reject();
}

// Accepting and rejecting both end here, so the dataset is closed in one place. The check lets the
// form close even when the data module is gone.
void StockDocumentForm::done(int r) {
    if (qmsvkrDMForm)
        stock::DocumentLines().close();
    QDialog::done(r);
}
