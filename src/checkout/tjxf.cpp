/*
 * Runs the checkout of a member: service, product and package lines gather in three scratch
 * tables, are totalled there and then passed on to payment. openFromMain copies the member from
 * the main panel and resets the previous state. Picking, scanning or modifying works on a table
 * row, mostly through a line editor whose signal makes the totals be summed again from the tables.
 * BitBtn7Click checks lines and amounts before settle, and done closes the tables on accept and
 * reject alike. Staff rows hang on a line by lineKey, not by its position.
 */
#include "checkout/tjxf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "checkout/billlines.h"
#include "checkout/checkoutrules.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklistkeys.h"
#include "platform/ui/widgets.h"
#include "settings/commissionrules.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"
#include "shared/lineset.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TtjxfForm* tjxfForm = nullptr;

namespace {

const QString kNumber = QStringLiteral("编号");
// Zero on the lines this dialog appends. Where it is not zero, lineKey uses it in place of 编号.
const QString kKeptNumber = QStringLiteral("原编号");
const QString kTotal = QStringLiteral("合计");
const QString kServiceCode = QStringLiteral("项目编号");
const QString kServiceName = QStringLiteral("项目名称");
const QString kProductCode = QStringLiteral("产品编号");
const QString kProductName = QStringLiteral("产品名称");
const QString kConsumedPrefix = QStringLiteral("消费总额：");

// These five accessors dereference the data module without a test, so it must exist before they
// are called; closeList and done check for it first.
db::DataSet& services() { return *qmsvkrDMForm->ADODS_tmpxffw; }
db::DataSet& products() { return *qmsvkrDMForm->ADODS_tmpxfcp; }
db::DataSet& packages() { return *qmsvkrDMForm->ADODS_tmpxftc; }
db::DataSet& serviceList() { return *qmsvkrDMForm->ADODS_fwxmxz; }
db::DataSet& productList() { return *qmsvkrDMForm->ADODS_xscpxz; }

QLabel* redLabel(const QString& objectName, QWidget* parent, bool bold) {
    QLabel* l = ui::valueLabel(objectName, parent, 70);
    l->setStyleSheet(bold ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: red;"));
    return l;
}

// A shown value the Tab key stops at, so that it is read with its caption
// (the buddy label); framed while it has the focus, its own look kept.
void tabStop(QLabel* label) {
    label->setFocusPolicy(Qt::TabFocus);
    // The label's present style is copied into the new rule, so colours must be set before this
    // call, and a later setStyleSheet would drop the focus frame. The transparent border takes the
    // same room as the dotted one, which keeps the text from shifting when the focus arrives.
    label->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid transparent; }"
                                        " QLabel:focus { border: 1px dotted palette(text); }")
                             .arg(label->styleSheet()));
}

QRadioButton* radio(const QString& text, int n, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
    return r;
}

// The number a money text shows ("12.50", "12.50元").
double moneyIn(const QString& text) {
    // "12.50元" loses its last character and is read as 12.5, and "12.50" is read as it is. Empty
    // text, or the unit alone, counts as 0; other text goes to parseFloat, whose ConversionError
    // BitBtn7Click catches.
    QString t = text.trimmed();
    if (t.endsWith(u'元'))
        t.chop(1);
    return t.isEmpty() ? 0 : parseFloat(t);
}

QString serviceTimeText(qint64 minutes) {
    return QStringLiteral("本次服务需要") + QString::number(minutes) + QStringLiteral("分钟");
}

// The columns a typed text is searched in. Products are also found by their 规格, services only by
// code and name.
const QStringList kServiceSearch = {kServiceCode, kServiceName};
const QStringList kProductSearch = {kProductCode, kProductName, QStringLiteral("规格")};

// Appends a line to the bill, the current line from then on; returns its [编号].
qint64 appendLine(LineSet lines, const QVariantMap& values) {
    // LineSet comes by value, but it works on the shared data set, so opening it here opens it for
    // the grid as well.
    if (!lines.isOpen())
        lines.dataSet()->open();
    lines.append(values);
    // Reads the number from the current row, which relies on append leaving the new line current.
    return lines.dataSet()->asInt(kNumber);
}

// How a product line is priced when it is appended.
struct Priced {
    // The count and total stored in the row may both be 0: a line that still goes through its
    // editor starts that way, while a scanned one may be stored with its final figures.
    double factor, unitPrice;
    qint64 count;
    double total;
    int points;
    QString promotion;
};

// A product line of the bill from the product's record.
QVariantMap productLine(const db::DataSet& product, const Priced& p) {
    // Takes the product's current record, so the data set must be open and standing on the
    // product. Two pairs are easily mixed up: 原价 is filled from the product's 售价, and 产品积分 holds
    // the points of one unit while 积分 holds those of the whole line. The stock is copied too, and
    // modifyProduct later reads it from the line.
    return {{kProductCode, product.asString(kProductCode)},
            {kProductName, product.asString(kProductName)},
            {QStringLiteral("原价"), product.asDouble(QStringLiteral("售价"))},
            {QStringLiteral("折扣"), p.factor},
            {QStringLiteral("优惠价"), p.unitPrice},
            {QStringLiteral("数量"), p.count},
            {kTotal, p.total},
            {QStringLiteral("积分"), p.points},
            {QStringLiteral("套装"), product.asBool(QStringLiteral("套装组合"))},
            {QStringLiteral("促销方案"), p.promotion},
            {QStringLiteral("启用积分"), product.asBool(QStringLiteral("启用积分"))},
            {QStringLiteral("产品积分"), product.asInt(QStringLiteral("积分"))},
            {QStringLiteral("员工"), QString()},
            {QStringLiteral("库存数量"), product.asDouble(QStringLiteral("库存数量"))},
            {kKeptNumber, 0},
            {QStringLiteral("底价"), product.asDouble(QStringLiteral("底价"))}};
}

// A line just appended from a pick list, priced by its promotion, one of it.
PricedLineEditor::Line appendedLine(const QString& code, const QString& name, double listPrice,
                                    const LinePricing& pricing, qint64 key, double floorPrice) {
    // The editor starts with one unit although the stored row still has count 0 and total 0. With
    // a unit price of 80 it shows count 1 and total 80, against a totalBefore of 0 that matches
    // the stored row.
    return {.code = code,
            .name = name,
            .promotion = pricing.promotionText,
            .listPrice = listPrice,
            .factor = pricing.factor,
            .count = QStringLiteral("1"),
            .unitPrice = pricing.unitPrice,
            .total = pricing.unitPrice,
            .key = key,
            .appended = true,
            .totalBefore = 0,
            .floorPrice = floorPrice};
}

// The current line of a scratch table, as it stands.
PricedLineEditor::Line existingLine(const db::DataSet& lines, const QString& codeColumn, const QString& nameColumn,
                                    const QString& countColumn) {
    // Reads the row the data set stands on. The stored total goes in twice, as the total to edit
    // and as totalBefore, the figure from before editing. The key comes from lineKey, so staff
    // stored under a kept number are found again.
    return {.code = lines.asString(codeColumn),
            .name = lines.asString(nameColumn),
            .promotion = lines.asString(QStringLiteral("促销方案")),
            .listPrice = lines.asDouble(QStringLiteral("原价")),
            .factor = lines.asDouble(QStringLiteral("折扣")),
            .count = QString::number(lines.asInt(countColumn)),
            .unitPrice = lines.asDouble(QStringLiteral("优惠价")),
            .total = lines.asDouble(kTotal),
            .key = TtjxfForm::lineKey(lines),
            .appended = false,
            .totalBefore = lines.asDouble(kTotal),
            .floorPrice = lines.asDouble(QStringLiteral("底价"))};
}

} // namespace

// Only builds and wires the controls; member, lines and totals arrive in prepareFromPanel. The
// creation order matters in places: a buddy label needs its value label first, and the pick list
// keys need the grids and buttons that pickListPanel fills in.
TtjxfForm::TtjxfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tjxfForm"));
    setWindowTitle(QStringLiteral("添加消费"));
    makeFixedDialog(this);

    // --- the member -----------------------------------------------------------------
    GroupBox1 = new QGroupBox(QStringLiteral("会员信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label7 = redLabel(QStringLiteral("Label7"), GroupBox1, false);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), GroupBox1, 70);
    Label9 = ui::valueLabel(QStringLiteral("Label9"), GroupBox1, 70);
    Label10 = ui::valueLabel(QStringLiteral("Label10"), GroupBox1, 70);
    Label11 = ui::valueLabel(QStringLiteral("Label11"), GroupBox1, 70);
    Label12 = redLabel(QStringLiteral("Label12"), GroupBox1, false);
    Label1 = ui::buddyLabel(QStringLiteral("会员卡号："), Label7, QStringLiteral("Label1"), GroupBox1);
    Label2 = ui::buddyLabel(QStringLiteral("会员姓名："), Label8, QStringLiteral("Label2"), GroupBox1);
    Label3 = ui::buddyLabel(QStringLiteral("会员类型："), Label9, QStringLiteral("Label3"), GroupBox1);
    Label4 = ui::buddyLabel(QStringLiteral("累计消费："), Label10, QStringLiteral("Label4"), GroupBox1);
    Label5 = ui::buddyLabel(QStringLiteral("会员积分："), Label11, QStringLiteral("Label5"), GroupBox1);
    Label6 = ui::buddyLabel(QStringLiteral("卡内余额："), Label12, QStringLiteral("Label6"), GroupBox1);
    auto* member = new QGridLayout(GroupBox1);
    member->setContentsMargins(8, 4, 8, 4);
    member->setVerticalSpacing(4);
    QLabel* captions[] = {Label1, Label2, Label3, Label4, Label5, Label6};
    QLabel* values[] = {Label7, Label8, Label9, Label10, Label11, Label12};
    for (QLabel* l : values)
        tabStop(l);
    // Lays six caption and value pairs in two rows of three. For i = 4 the row is 1, the caption
    // goes to column 2 and the value to column 3; only the value columns stretch.
    for (int i = 0; i < 6; ++i) {
        member->addWidget(captions[i], i / 3, (i % 3) * 2, Qt::AlignRight);
        member->addWidget(values[i], i / 3, (i % 3) * 2 + 1);
        member->setColumnStretch((i % 3) * 2 + 1, 1);
    }

    // --- the lines ------------------------------------------------------------------
    GroupBox2 = new QGroupBox(QStringLiteral("会员消费情况"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    PageControl1 = new QTabWidget(GroupBox2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), TabSheet1, 120);
    Label13 = ui::buddyLabel(QStringLiteral("项目编号或名称："), Edit1, QStringLiteral("Label13"), TabSheet1);
    SpeedButton1 = ui::pickerButton(QStringLiteral("选择服务项目"), QStringLiteral("SpeedButton1"), TabSheet1);
    BitBtn1 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn1"), TabSheet1);
    BitBtn2 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn2"), TabSheet1);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    auto* serviceBar = new QHBoxLayout;
    serviceBar->addWidget(Label13);
    serviceBar->addWidget(Edit1);
    serviceBar->addWidget(SpeedButton1);
    serviceBar->addStretch();
    serviceBar->addWidget(BitBtn1);
    serviceBar->addWidget(BitBtn2);
    auto* serviceTab = new QVBoxLayout(TabSheet1);
    serviceTab->setContentsMargins(4, 4, 4, 4);
    serviceTab->addLayout(serviceBar);
    serviceTab->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("服务消费"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), TabSheet2, 100);
    Label14 = ui::buddyLabel(QStringLiteral("产目编号或名称："), Edit2, QStringLiteral("Label14"), TabSheet2);
    SpeedButton2 = ui::pickerButton(QStringLiteral("选择产品"), QStringLiteral("SpeedButton2"), TabSheet2);
    BitBtn3 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn3"), TabSheet2);
    BitBtn4 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn4"), TabSheet2);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), TabSheet2, 100);
    Label15 = ui::buddyLabel(QStringLiteral("条码："), Edit5, QStringLiteral("Label15"), TabSheet2);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), TabSheet2);
    auto* productBar = new QHBoxLayout;
    productBar->addWidget(Label14);
    productBar->addWidget(Edit2);
    productBar->addWidget(SpeedButton2);
    productBar->addWidget(BitBtn3);
    productBar->addWidget(BitBtn4);
    productBar->addStretch();
    productBar->addWidget(Label15);
    productBar->addWidget(Edit5);
    auto* productTab = new QVBoxLayout(TabSheet2);
    productTab->setContentsMargins(4, 4, 4, 4);
    productTab->addLayout(productBar);
    productTab->addWidget(DBGrid2, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("产品消费"));

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    Label16 = ui::valueLabel(QStringLiteral("Label16"), TabSheet3, 160);
    Label17 = ui::buddyLabel(QStringLiteral("套餐名称："), Label16, QStringLiteral("Label17"), TabSheet3);
    BitBtn5 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn5"), TabSheet3);
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), TabSheet3);
    auto* packageBar = new QHBoxLayout;
    packageBar->addWidget(Label17);
    packageBar->addWidget(Label16);
    packageBar->addStretch();
    packageBar->addWidget(BitBtn5);
    auto* packageTab = new QVBoxLayout(TabSheet3);
    packageTab->setContentsMargins(4, 4, 4, 4);
    packageTab->addLayout(packageBar);
    packageTab->addWidget(DBGrid3, 1);
    // Added third, so its index is 2, the number showPackageTab uses. Another tab put in front of
    // it would make that method hide the wrong page.
    PageControl1->addTab(TabSheet3, QStringLiteral("使用套餐"));

    // --- totals, receivable, remark, way to pay --------------------------------------------
    Label21 = ui::valueLabel(QStringLiteral("Label21"), GroupBox2, 70);
    Label22 = ui::valueLabel(QStringLiteral("Label22"), GroupBox2, 70);
    Label23 = ui::valueLabel(QStringLiteral("Label23"), GroupBox2, 50);
    Label24 = ui::valueLabel(QStringLiteral("Label24"), GroupBox2, 70);
    Label18 = ui::buddyLabel(QStringLiteral("服务合计："), Label21, QStringLiteral("Label18"), GroupBox2);
    Label19 = ui::buddyLabel(QStringLiteral("产品合计："), Label22, QStringLiteral("Label19"), GroupBox2);
    Label20 = ui::buddyLabel(QStringLiteral("套餐合计："), Label23, QStringLiteral("Label20"), GroupBox2);
    Label25 = ui::buddyLabel(QStringLiteral("总计："), Label24, QStringLiteral("Label25"), GroupBox2);
    for (QLabel* l : {Label21, Label22, Label23, Label24})
        tabStop(l);
    auto* totals = new QHBoxLayout;
    for (QLabel* l : {Label18, Label21, Label19, Label22, Label20, Label23, Label25, Label24})
        totals->addWidget(l);
    totals->addStretch();

    Edit3 = ui::numberEdit(QStringLiteral("Edit3"), GroupBox2, 90);
    // Not open to typing: the text is worked out from zjje in roundReceivable, and later steps
    // read the amount back from here.
    Edit3->setReadOnly(true);
    Edit3->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label26 = ui::buddyLabel(QStringLiteral("本次消费共"), Edit3, QStringLiteral("Label26"), GroupBox2);
    Label27 = noteLabel(QStringLiteral("元"), QStringLiteral("Label27"), GroupBox2);
    Label30 = redLabel(QStringLiteral("Label30"), GroupBox2, true);
    Label28 = ui::buddyLabel(QStringLiteral("签单优惠："), Label30, QStringLiteral("Label28"), GroupBox2);
    Label28->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // Has to follow the blue underlined style, since tabStop copies the style the label has at
    // this moment.
    tabStop(Label28);
    Label28->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter instead.
    Label28->installEventFilter(this);
    // Enter and Space click it as the mouse does (eventFilter).
    ui::clickableByKeys(Label28);
    Label31 = redLabel(QStringLiteral("Label31"), GroupBox2, true);
    Label29 = ui::buddyLabel(QStringLiteral("实收金额："), Label31, QStringLiteral("Label29"), GroupBox2);
    tabStop(Label30);
    tabStop(Label31);
    auto* money = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label26, Edit3, Label27})
        money->addWidget(w);
    money->addSpacing(16);
    money->addWidget(Label28);
    money->addWidget(Label30);
    money->addWidget(Label29);
    money->addWidget(Label31);
    money->addStretch();

    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox2);
    Label32 = ui::buddyLabel(QStringLiteral("备注信息："), Edit4, QStringLiteral("Label32"), GroupBox2);
    auto* remark = new QHBoxLayout;
    remark->addWidget(Label32);
    remark->addWidget(Edit4, 1);

    // The eight buttons share GroupBox2 as parent, which makes Qt treat them as one exclusive set:
    // checking one unchecks the others.
    RadioButton1 = radio(QStringLiteral("现金"), 1, GroupBox2);
    RadioButton2 = radio(QStringLiteral("储值卡"), 2, GroupBox2);
    RadioButton3 = radio(QStringLiteral("支付宝"), 3, GroupBox2);
    RadioButton4 = radio(QStringLiteral("微信"), 4, GroupBox2);
    RadioButton5 = radio(QStringLiteral("信用卡"), 5, GroupBox2);
    RadioButton6 = radio(QStringLiteral("代金券"), 6, GroupBox2);
    RadioButton7 = radio(QStringLiteral("联合结账"), 7, GroupBox2);
    RadioButton8 = radio(QStringLiteral("欠款"), 8, GroupBox2);
    auto* ways = new QHBoxLayout;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6,
                            RadioButton7, RadioButton8})
        ways->addWidget(r);
    ways->addStretch();

    auto* lines = new QVBoxLayout(GroupBox2);
    lines->setContentsMargins(6, 4, 6, 4);
    lines->setSpacing(4);
    lines->addWidget(PageControl1, 1);
    lines->addLayout(totals);
    lines->addLayout(money);
    lines->addLayout(remark);
    lines->addLayout(ways);

    CheckBox1 = ui::checkBox(QStringLiteral("打印小票"), QStringLiteral("CheckBox1"), this);
    CheckBox1->setChecked(true);
    BitBtn6 = ui::button(QStringLiteral("挂单"), QStringLiteral("BitBtn6"), this);
    BitBtn7 = ui::button(QStringLiteral("收费确定"), QStringLiteral("BitBtn7"), this);
    BitBtn8 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn8"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(BitBtn6);
    bottom->addWidget(BitBtn7);
    bottom->addWidget(BitBtn8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(bottom);

    // --- pick lists ---------------------------------------------------------------------
    Panel1 = ui::pickListPanel(this, QStringLiteral("Panel1"), DBGrid4, QStringLiteral("DBGrid4"), BitBtn9,
                               QStringLiteral("BitBtn9"), BitBtn10, QStringLiteral("BitBtn10"));
    Panel2 = ui::pickListPanel(this, QStringLiteral("Panel2"), DBGrid5, QStringLiteral("DBGrid5"), BitBtn11,
                               QStringLiteral("BitBtn11"), BitBtn12, QStringLiteral("BitBtn12"));
    PickListKeys::install(Panel1, DBGrid4, BitBtn9, BitBtn10, Edit1);
    PickListKeys::install(Panel2, DBGrid5, BitBtn11, BitBtn12, Edit2);
    // The discount's caption before its value, as they are read.
    setTabOrder(Edit3, Label28);
    setTabOrder(Label28, Label30);

    // The window keeps its size, widened only where its rows need more at
    // the program's font; the lines grids take what the rest leaves.
    setFixedSize(QSize(584, 510).expandedTo(minimumSizeHint()));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window in the usable part of the primary screen. For a window of 584 by 510
        // in an area of 1920 by 1040 starting at 0, 0 the corner lands at 668, 265.
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // textEdited fires for typing only. With textChanged, clearing the field in prepareFromPanel
    // would open the pick list before the dialog is even shown.
    connect(Edit1, &QLineEdit::textEdited, this, &TtjxfForm::serviceEdited);
    connect(SpeedButton1, &QToolButton::clicked, this, &TtjxfForm::serviceListClicked);
    connect(BitBtn9, &QPushButton::clicked, this, &TtjxfForm::pickService);
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this, &TtjxfForm::pickService);
    connect(BitBtn10, &QPushButton::clicked, this, &TtjxfForm::cancelServiceList);
    connect(BitBtn1, &QPushButton::clicked, this, &TtjxfForm::modifyService);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtjxfForm::modifyService);
    connect(BitBtn2, &QPushButton::clicked, this, &TtjxfForm::deleteService);
    connect(Edit2, &QLineEdit::textEdited, this, &TtjxfForm::productEdited);
    connect(SpeedButton2, &QToolButton::clicked, this, &TtjxfForm::productListClicked);
    connect(BitBtn11, &QPushButton::clicked, this, &TtjxfForm::pickProduct);
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this, &TtjxfForm::pickProduct);
    connect(BitBtn12, &QPushButton::clicked, this, &TtjxfForm::cancelProductList);
    connect(BitBtn3, &QPushButton::clicked, this, &TtjxfForm::modifyProduct);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TtjxfForm::modifyProduct);
    connect(BitBtn4, &QPushButton::clicked, this, &TtjxfForm::deleteProduct);
    // The barcode is looked up on Enter and not on each key, so a half-entered code is not
    // searched for.
    connect(Edit5, &QLineEdit::returnPressed, this, &TtjxfForm::barcodeEntered);
    connect(BitBtn5, &QPushButton::clicked, this, &TtjxfForm::modifyPackage);
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &TtjxfForm::modifyPackage);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TtjxfForm::tabChanged);
    connect(BitBtn6, &QPushButton::clicked, this, &TtjxfForm::suspendClicked);
    connect(BitBtn7, &QPushButton::clicked, this, &TtjxfForm::BitBtn7Click);
    // reject ends in the overridden done, so cancelling closes the line tables as well.
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);
}

// --- opening --------------------------------------------------------------------------

void TtjxfForm::openFromMain() {
    // Works on the global tjxfForm. Without that form or a member panel nothing opens; otherwise
    // the whole state is set before the dialog is shown.
    MemberPanelHost* panel = memberPanel();
    if (!tjxfForm || !panel)
        return;
    tjxfForm->prepareFromPanel(*panel);
    ui::execDialog(tjxfForm);
}

// Brings the dialog to the state of a fresh checkout, in an order that matters: member texts and
// zero amounts, then the scratch tables, then the grids on them, then the package tab, which
// depends on the rows just written. Members added to the form that belong to one checkout need
// their reset here, since the same form is used again for the next member.
void TtjxfForm::prepareFromPanel(const MemberPanelHost& panel) {
    using Field = MemberPanelHost::Field;
    db::DataSet& settings = *qmsvkrDMForm->ADODS_xtcs;
    settings.close();
    settings.open();
    // Both rounding switches are kept for the whole checkout, so a setting changed while the
    // dialog is open applies from the next one. An empty settings table leaves both off.
    ysqz = !settings.isEmpty() && settings.asBool(QStringLiteral("应收取整"));
    yssswr = !settings.isEmpty() && settings.asBool(QStringLiteral("应收四舍五入"));
    settings.close();

    const QString card = panel.memberText(Field::Card);
    Label7->setText(card);
    Label8->setText(panel.memberText(Field::Name));
    Label9->setText(panel.memberText(Field::Type));
    QString consumed = panel.memberText(Field::Consumed);
    // The panel's text may carry its own caption, which Label4 already shows: "消费总额：300.00元"
    // becomes "300.00元". Text without the prefix is kept whole.
    if (consumed.startsWith(kConsumedPrefix))
        consumed = consumed.mid(kConsumedPrefix.size());
    Label10->setText(consumed);
    Label11->setText(panel.memberText(Field::Points));
    const QString balance = panel.memberText(Field::Balance);
    Label12->setText(balance);

    Label16->setText(QStringLiteral("无"));
    for (QLabel* l : {Label21, Label22, Label24})
        l->setText(QStringLiteral("0.00元"));
    Label23->setText(QStringLiteral("0次"));
    // These three must hold a readable number from the start, because roundReceivable and
    // BitBtn7Click convert the texts back into amounts.
    Label30->setText(QStringLiteral("0.00"));
    Label31->setText(QStringLiteral("0.00"));
    Edit3->setText(QStringLiteral("0.00"));
    for (QLineEdit* e : {Edit1, Edit2, Edit4, Edit5})
        e->clear();

    // The previous checkout may have left buttons disabled, so they are enabled again before the
    // balance decides about RadioButton2.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6,
                            RadioButton7, RadioButton8})
        r->setEnabled(true);
    // The balance is compared as text, so it depends on the panel's exact form. "0.00元" preselects
    // cash and disables the stored-value card; "35.00元" preselects the card.
    const bool noBalance = balance == QStringLiteral("0.00元");
    (noBalance ? RadioButton1 : RadioButton2)->setChecked(true);
    RadioButton2->setEnabled(!noBalance);

    // A new checkout starts from empty line tables and the member's package items.
    LineSet serviceLines = checkout::ServiceLines(), productLines = checkout::ProductLines(),
            packageLines = checkout::PackageLines();
    for (LineSet* l : {&serviceLines, &productLines, &packageLines})
        l->close();
    {
        // Emptying the three tables and filling in the package items form one transaction,
        // committed after the last item has been appended.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        for (LineSet* l : {&serviceLines, &productLines, &packageLines})
            l->reset();
        db::DataSet& held = *qmsvkrDMForm->ADOQ_hytcxx;
        held.close();
        held.setParam(QStringLiteral("hykh"), card);
        held.open();
        db::DataSet::Walk walk(held); // the package grids on this list do not follow
        for (held.first(); !held.eof(); held.next()) {
            const QString code = held.asString(kServiceCode);
            db::DataSet& item = *qmsvkrDMForm->ADOQ_xmbhxx;
            item.close();
            item.setParam(QStringLiteral("xmbh"), code);
            item.open();
            // An item whose service record is not found is still listed, with price 0 and 0
            // minutes, so the member's sessions remain visible.
            const double price = item.isEmpty() ? 0 : item.asDouble(QStringLiteral("单价"));
            const qint64 minutes = item.isEmpty() ? 0 : item.asInt(QStringLiteral("服务时间(分钟)"));
            item.close();
            // Lists what the card holds with nothing drawn yet. The line adds to tccs only after
            // modifyPackage has stored a count for it.
            packageLines.append({{kServiceCode, code},
                                 {kServiceName, held.asString(kServiceName)},
                                 {QStringLiteral("卡内剩余次数"), held.asInt(QStringLiteral("剩余次数"))},
                                 {checkout::kDrawnColumn, 0},
                                 {QStringLiteral("床位"), QString()},
                                 {QStringLiteral("服务时间"), minutes},
                                 {QStringLiteral("单价"), price},
                                 {QStringLiteral("员工"), QString()},
                                 {kKeptNumber, 0}});
        }
        held.close();
        tx.commit();
    }
    // Comes after the commit, so the grids open on the finished rows; the emptiness test for the
    // package tab below needs the table open.
    openLineGrids();
    packages().first();
    showPackageTab(!packages().isEmpty());

    db::DataSet& member = *qmsvkrDMForm->ADOQ_hykhxx;
    member.close();
    member.setParam(QStringLiteral("hykh"), card);
    member.open();
    const QString packageCode = member.isEmpty() ? QString() : member.asString(QStringLiteral("套餐编号"));
    member.close();
    // Both an empty code and the word "无" stand for no package. In these cases, and when the code
    // is not found, Label16 keeps the "无" set above.
    if (!packageCode.isEmpty() && packageCode != QStringLiteral("无")) {
        db::DataSet& package = *qmsvkrDMForm->ADOQ_tcbhxx;
        package.close();
        package.setParam(QStringLiteral("tcbh"), packageCode);
        package.open();
        if (!package.isEmpty())
            Label16->setText(package.asString(QStringLiteral("套餐名称")));
        package.close();
    }

    // Matches the zero texts written above. zjje and tccs are the two figures BitBtn7Click tests
    // to tell whether anything was added.
    fwhj = cphj = zjje = qdje = 0;
    tccs = 0;
    xjje = czkje = zfbje = wxje = xykje = djqje = qkje = 0;
    xfdh.clear();
    tjbz = true;
    // Holds row numbers of the scratch table just emptied; kept over, they could match unrelated
    // lines of the new checkout.
    m_disabledSold.clear();
    BitBtn6->setEnabled(true);
    closeLists();
    PageControl1->setCurrentIndex(0);
    // The cashier starts with the service's code or name.
    Edit1->setFocus();
}

void TtjxfForm::openLineGrids() {
    struct GridOf {
        DataGrid* grid;
        db::DataSet* ds;
        QList<catalogue::Column> columns;
    };
    const GridOf grids[] = {
        {DBGrid1, &services(),
         {{kServiceCode, 80}, {kServiceName, 100}, {QStringLiteral("原价"), 60}, {QStringLiteral("优惠价"), 60},
          {QStringLiteral("次数"), 60}, {kTotal, 72}, {QStringLiteral("积分"), 60}}},
        {DBGrid2, &products(),
         {{kProductCode, 80}, {kProductName, 100}, {QStringLiteral("原价"), 60}, {QStringLiteral("优惠价"), 60},
          {QStringLiteral("数量"), 60}, {kTotal, 72}, {QStringLiteral("积分"), 60}}},
        {DBGrid3, &packages(),
         {{kServiceCode, 100}, {kServiceName, 195}, {QStringLiteral("卡内剩余次数"), 100},
          {QStringLiteral("本次消费次数"), 100}}},
    };
    // Each table is closed and reopened after it is bound to its grid, so the grid shows the rows
    // as they now stand. Columns are laid out after opening, on a grid that has its fields.
    for (const GridOf& g : grids) {
        g.grid->setDataSet(g.ds);
        g.ds->close();
        g.ds->open();
        catalogue::layoutColumns(g.grid, g.columns);
        // Reopened by a line editor or the payment side, a grid gets its layout again.
        if (!m_gridsWired)
            connect(g.grid->model(), &QAbstractItemModel::modelReset, this,
                    [grid = g.grid, columns = g.columns] { catalogue::layoutColumns(grid, columns); });
    }
    // The handlers above are lambdas, which Qt::UniqueConnection cannot recognise as duplicates.
    // Without this flag every checkout would add one more handler per grid, each repeating the
    // layout. They hold copies of the columns, because the local array is gone once this method
    // returns.
    m_gridsWired = true;
}

// Index 2 is the package page by its place in the constructor. Hiding removes only the tab; the
// package table stays open and linesBookable still goes through it.
void TtjxfForm::showPackageTab(bool shown) { PageControl1->setTabVisible(2, shown); }

// --- totals and receivable -----------------------------------------------------------------

void TtjxfForm::showTotals() {
    Label21->setText(moneyYuan(fwhj));
    Label22->setText(moneyYuan(cphj));
    Label24->setText(moneyYuan(zjje));
    Label23->setText(QString::number(tccs) + QStringLiteral("次"));
}

void TtjxfForm::roundReceivable() {
    // The receivable is written first and then read back from Edit3, so the amount to collect
    // starts from the rounded figure the cashier sees and not from zjje. The discount comes from
    // Label30, which therefore has to be set before this is called.
    Edit3->setText(formatMoney(RoundReceivable(zjje, ysqz, yssswr)));
    Label31->setText(formatMoney(AmountToCollect(moneyIn(Edit3->text()), moneyIn(Label30->text()))));
}

// Neither argument is used: whichever kind changed, both subtotals are read again. Services of 120
// and products of 30.50 give a zjje of 150.50. Callers must have written their line first, because
// a change still waiting in a local variable is not seen here.
void TtjxfForm::addToSubtotal(LineKind, double) {
    // Summed from the lines themselves, the figures cannot drift from them.
    fwhj = checkout::ServiceLines().total();
    cphj = checkout::ProductLines().total();
    zjje = RoundMoney(fwhj + cphj);
    showTotals();
    roundReceivable();
}

// The announced difference is ignored and the drawn sessions are summed again. Sessions do not
// enter zjje, so the receivable is left as it is.
void TtjxfForm::addSessions(int) {
    tccs = int(checkout::PackageLines().sum(checkout::kDrawnColumn));
    showTotals();
}

// These two give the editors' one-argument signal a slot and add the kind of line.
void TtjxfForm::addToServices(double delta) { addToSubtotal(Services, delta); }
void TtjxfForm::addToProducts(double delta) { addToSubtotal(Products, delta); }

// Runs for every editor call, hence Qt::UniqueConnection: a second plain connect would call the
// slots twice per signal. The editors are separate global forms and may be missing, so each is
// tested before it is connected.
void TtjxfForm::runEditor(QDialog* editor) {
    // The editors announce what 确定 wrote; the totals follow here.
    if (tjfwxfForm)
        connect(tjfwxfForm, &PricedLineEditor::totalChanged, this, &TtjxfForm::addToServices, Qt::UniqueConnection);
    if (tjcpxfForm)
        connect(tjcpxfForm, &PricedLineEditor::totalChanged, this, &TtjxfForm::addToProducts, Qt::UniqueConnection);
    if (tjtcxfForm)
        connect(tjtcxfForm, &TtjtcxfForm::sessionsChanged, this, &TtjxfForm::addSessions, Qt::UniqueConnection);
    ui::execDialog(editor);
}

// Gives the number a line's staff rows are stored under. A line with 编号 7 and 原编号 0 has key 7;
// with 原编号 42 the key is 42. Use this for staff and commission rows, and 编号 itself to address the
// row in the scratch table.
qint64 TtjxfForm::lineKey(const db::DataSet& lines) {
    const qint64 kept = lines.asInt(kKeptNumber);
    return kept != 0 ? kept : lines.asInt(kNumber);
}

// --- pick lists ----------------------------------------------------------------------------

void TtjxfForm::placePanel(QWidget* panel) {
    // Over the tab area under the search row, so that the text being typed
    // stays in sight.
    QRect area(PageControl1->mapTo(this, QPoint(0, 0)), PageControl1->size());
    const QWidget* search = panel == Panel1 ? Edit1 : Edit2;
    // setTop moves only the upper edge and keeps the bottom, so the panel gets shorter. A search
    // field ending at y 150 puts the top at 152. Both points are mapped to the dialog, whose
    // coordinates the panel uses.
    area.setTop(search->mapTo(this, QPoint(0, search->height())).y() + 2);
    panel->setGeometry(area);
    panel->show();
    // The tab widget fills the same area, so the panel is brought to the front or it could stay
    // covered.
    panel->raise();
}

// Serves typing and the list button alike; the button passes empty text. Since typing calls it for
// each edit, the list is closed, given the new search and opened again every time.
void TtjxfForm::showList(LineKind kind, const QString& text) {
    const bool service = kind == Services;
    db::DataSet& list = service ? serviceList() : productList();
    DataGrid* grid = service ? DBGrid4 : DBGrid5;
    grid->setDataSet(&list);
    list.close();
    // The search is set while the list is closed and takes effect with the open that follows.
    productpick::search(list, service ? kServiceSearch : kProductSearch, text);
    list.open();
    if (service)
        catalogue::layoutColumns(grid, {{kServiceCode, 70},
                                        {kServiceName, 96},
                                        {QStringLiteral("单价"), 76},
                                        {QStringLiteral("服务时间(分钟)"), 90},
                                        {QStringLiteral("周期(天)"), 70}});
    else
        catalogue::layoutColumns(grid, {{kProductCode, 70},
                                        {kProductName, 91},
                                        {QStringLiteral("单位"), 50},
                                        {QStringLiteral("规格"), 70},
                                        {QStringLiteral("售价"), 60},
                                        {QStringLiteral("库存数量"), 60}});
    // Placed last, so the panel appears with its rows and columns already in position.
    placePanel(service ? Panel1 : Panel2);
}

// Also runs when no list is open, for example on a tab change, so it must do no harm to a closed
// list. The panel is hidden even without the data module. Dropping the filter keeps the last
// search from narrowing the next use of this shared data set.
void TtjxfForm::closeList(LineKind kind) {
    (kind == Services ? Panel1 : Panel2)->hide();
    if (!qmsvkrDMForm)
        return;
    db::DataSet& list = kind == Services ? serviceList() : productList();
    applyFilter(list, QString());
    list.close();
}

void TtjxfForm::closeLists() {
    closeList(Services);
    closeList(Products);
}

void TtjxfForm::serviceEdited(const QString& text) { showList(Services, text); }
void TtjxfForm::serviceListClicked() { showList(Services, QString()); }
void TtjxfForm::cancelServiceList() { closeList(Services); }
void TtjxfForm::productEdited(const QString& text) { showList(Products, text); }
void TtjxfForm::productListClicked() { showList(Products, QString()); }
void TtjxfForm::cancelProductList() { closeList(Products); }
// The panels belong to the dialog and not to a page, so a list left open would cover the page
// switched to.
void TtjxfForm::tabChanged() { closeLists(); }

// --- service lines ---------------------------------------------------------------------------

void TtjxfForm::pickService() {
    // Stores the line first and edits it afterwards: the editor needs the number of an existing
    // row. Until it is confirmed the line has 0 sessions and a total of 0 and adds nothing to the
    // bill.
    db::DataSet& list = serviceList();
    if (!list.isOpen() || list.isEmpty() || !tjfwxfForm)
        return;
    // What is needed from the list is read while it is open, since closeList closes it before the
    // editor starts.
    const QString code = list.asString(kServiceCode);
    const QString name = list.asString(kServiceName);
    const double price = list.asDouble(QStringLiteral("单价"));
    // A price of 0 is accepted, so free services can be entered; only a negative one is refused,
    // before any row is written.
    if (price < 0) {
        ui::warn(QStringLiteral("该服务项目的单价小于零，不能消费！"), this);
        return;
    }
    const qint64 minutes = list.asInt(QStringLiteral("服务时间(分钟)"));
    const double floorPrice = list.asDouble(QStringLiteral("底价"));
    // The row starts at the list price with 折扣 1. The promotion worked out below goes to the
    // editor only and is not written here.
    const qint64 key = appendLine(checkout::ServiceLines(),
                                  {{kServiceCode, code},
                                   {kServiceName, name},
                                   {QStringLiteral("原价"), price},
                                   {QStringLiteral("折扣"), 1},
                                   {QStringLiteral("优惠价"), price},
                                   {QStringLiteral("次数"), 0},
                                   {kTotal, 0},
                                   {QStringLiteral("积分"), 0},
                                   {QStringLiteral("床位"), QString()},
                                   {QStringLiteral("促销方案"), QString()},
                                   {QStringLiteral("服务时间"), QString()},
                                   {QStringLiteral("启用积分"), list.asBool(QStringLiteral("启用积分"))},
                                   {QStringLiteral("项目积分"), list.asInt(QStringLiteral("积分"))},
                                   {QStringLiteral("员工"), QString()},
                                   {QStringLiteral("几天后回访"), list.asInt(QStringLiteral("几天后回访"))},
                                   {QStringLiteral("几天护理一次"), list.asInt(QStringLiteral("周期(天)"))},
                                   {kKeptNumber, 0},
                                   {QStringLiteral("底价"), floorPrice}});

    // The promotion depends on the member type, taken from the text of Label9, as well as on the
    // service and its price.
    const LinePricing pricing = ApplyPromotion(checkout::KindService, code, price, Label9->text());
    TtjfwxfForm& editor = *tjfwxfForm;
    editor.setLine(appendedLine(code, name, price, pricing, key, floorPrice));
    editor.Label13->setText(serviceTimeText(minutes));
    editor.fillBeds(QString());
    // The list must stay open up to here because the row above was read from it; closing it now
    // clears the panel away before the editor appears.
    closeList(Services);
    runEditor(&editor);
}

void TtjxfForm::modifyService() {
    db::DataSet& lines = services();
    if (!lines.isOpen() || lines.isEmpty() || !tjfwxfForm)
        return;
    TtjfwxfForm& editor = *tjfwxfForm;
    editor.setLine(existingLine(lines, kServiceCode, kServiceName, QStringLiteral("次数")));
    // Here the line's own text is shown as stored, whereas pickService builds it from the minutes
    // in the service record.
    editor.Label13->setText(lines.asString(QStringLiteral("服务时间")));
    editor.fillBeds(lines.asString(QStringLiteral("床位")));
    runEditor(&editor);
}

// Deletes the current line of either table after a confirmation, together with its rows in
// [临时员工提成2]. With no line, or without the confirmation, nothing changes.
void TtjxfForm::deleteLine(LineKind kind) {
    const bool service = kind == Services;
    db::DataSet& lines = service ? services() : products();
    if (!lines.isOpen() || lines.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该消费？"), this))
        return;
    // Total, key and row number are read before the removal, because afterwards the data set no
    // longer stands on this line.
    const double total = lines.asDouble(kTotal);
    const qint64 key = lineKey(lines);
    const qint64 rowId = lines.asInt(kNumber);
    {
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        // The staff rows are found by kind and key together; the key alone could also belong to a
        // line of another kind. They go in the same transaction as the line, so none are left
        // pointing at a deleted one.
        qmsvkrDMForm->execChange(QStringLiteral("delete from [临时员工提成2] where [类别]=:lb and [编号]=:bh"),
                                 {{QStringLiteral("lb"), service ? checkout::KindService : checkout::KindProduct},
                                  {QStringLiteral("bh"), key}});
        (service ? checkout::ServiceLines() : checkout::ProductLines()).removeCurrent();
        tx.commit();
    }
    // m_disabledSold holds the 编号 that appendLine returned, so the row number is removed here and
    // not the key.
    if (!service)
        m_disabledSold.remove(rowId);
    // Follows the commit, since the subtotals are summed from the table and have to miss the
    // deleted line.
    addToSubtotal(kind, -total);
}

void TtjxfForm::deleteService() { deleteLine(Services); }

// --- product lines ---------------------------------------------------------------------------

void TtjxfForm::addProductLine(const db::DataSet& product, bool disabled) {
    // product may be the pick list itself, which closeList closes below, so the values needed
    // later are copied first.
    const QString code = product.asString(kProductCode);
    const QString name = product.asString(kProductName);
    const double price = product.asDouble(QStringLiteral("售价"));
    const double floorPrice = product.asDouble(QStringLiteral("底价"));
    const double stock = product.asDouble(QStringLiteral("库存数量"));
    // At the list price and no count until its editor confirms it.
    const Priced listed{.factor = 1, .unitPrice = price, .count = 0, .total = 0, .points = 0, .promotion = QString()};
    // Stored with count 0 and total 0, so the line weighs nothing in the subtotal while its editor
    // is open.
    const qint64 key = appendLine(checkout::ProductLines(), productLine(product, listed));
    // Remembers that this row was entered although its product is disabled; linesBookable lets
    // just these product rows pass.
    if (disabled)
        m_disabledSold.insert(key);

    const LinePricing pricing = ApplyPromotion(checkout::KindProduct, code, price, Label9->text());
    TtjcpxfForm& editor = *tjcpxfForm;
    editor.setLine(appendedLine(code, name, price, pricing, key, floorPrice));
    // stockAllows compares against this figure, so it has to be set before each run or the stock
    // of the previous product would count.
    editor.cpkc = stock;
    closeList(Products);
    runEditor(&editor);
}

void TtjxfForm::pickProduct() {
    db::DataSet& list = productList();
    if (!list.isOpen() || list.isEmpty() || !tjcpxfForm)
        return;
    if (list.asDouble(QStringLiteral("售价")) < 0) {
        ui::warn(QStringLiteral("该产品的售价小于零，不能消费！"), this);
        return;
    }
    // Passing false keeps a picked product out of m_disabledSold, so linesBookable checks it
    // without that allowance.
    addProductLine(list, false);
}

void TtjxfForm::barcodeEntered() {
    if (Edit5->text().trimmed().isEmpty() || !tjcpxfForm)
        return;
    db::DataSet& product = *qmsvkrDMForm->ADOQ_cptmxx;
    // Closes the product record on each way out of this method, the early returns included.
    const auto closeProduct = qScopeGuard([&product] { product.close(); });
    if (!productpick::findByBarcode(product, Edit5->text())) {
        ui::warn(QStringLiteral("没有找到与该条码相匹配的产品，请检查！"), this);
        Edit5->clear();
        Edit5->setFocus();
        return;
    }
    db::DataSet& settings = *qmsvkrDMForm->ADODS_xtcs;
    settings.close();
    settings.open();
    const bool negativeAllowed = !settings.isEmpty() && settings.asBool(QStringLiteral("允许负库存"));
    settings.close();
    // One unit is about to be sold, so a stock of 0 or less is refused unless negative stock is
    // allowed. The barcode stays in the field, unlike after an unknown one.
    if (!negativeAllowed && product.asDouble(QStringLiteral("库存数量")) <= 0) {
        ui::warn(QStringLiteral("产品库存不足！"), this);
        return;
    }
    const double price = product.asDouble(QStringLiteral("售价"));
    if (price < 0) {
        ui::warn(QStringLiteral("该产品的售价小于零，不能消费！"), this);
        return;
    }
    const QString productCode = product.asString(kProductCode);
    const bool disabled = product.asBool(QStringLiteral("禁用"));
    // A product with a commission strategy goes through the editor, where its staff can be
    // entered. Any other is booked straight away as one unit at its promotion price, with no
    // editor shown.
    if (HasCommissionStrategy(qmsvkrDMForm->mainADOC, checkout::KindProduct, productCode)) {
        addProductLine(product, disabled);
    } else {
        const LinePricing pricing = ApplyPromotion(checkout::KindProduct, productCode, price, Label9->text());
        const bool pointsOn = product.asBool(QStringLiteral("启用积分"));
        const int unitPoints = int(product.asInt(QStringLiteral("积分")));
        // This line is final when stored, with count 1 and the unit price as its total. When
        // LinePoints gives no value the line gets 0 points.
        const qint64 key =
            appendLine(checkout::ProductLines(),
                       productLine(product, {.factor = pricing.factor,
                                             .unitPrice = pricing.unitPrice,
                                             .count = 1,
                                             .total = pricing.unitPrice,
                                             .points = LinePoints(pointsOn, unitPoints, 1).value_or(0),
                                             .promotion = pricing.promotionText}));
        if (disabled)
            m_disabledSold.insert(key);
        // No editor runs in this branch, so no signal arrives and the totals are brought up to
        // date directly.
        addToSubtotal(Products, pricing.unitPrice);
    }
    // Emptied and focused again so that the next barcode can follow at once, also after an editor
    // has been closed.
    Edit5->clear();
    Edit5->setFocus();
}

void TtjxfForm::modifyProduct() {
    db::DataSet& lines = products();
    if (!lines.isOpen() || lines.isEmpty() || !tjcpxfForm)
        return;
    TtjcpxfForm& editor = *tjcpxfForm;
    editor.setLine(existingLine(lines, kProductCode, kProductName, QStringLiteral("数量")));
    // The stock is the one copied into the line when it was added, not a new reading of the
    // product.
    editor.cpkc = lines.asDouble(QStringLiteral("库存数量"));
    runEditor(&editor);
}

void TtjxfForm::deleteProduct() { deleteLine(Products); }

// --- package lines ---------------------------------------------------------------------------

void TtjxfForm::modifyPackage() {
    // Fills the editor's labels and fields directly, since the package editor takes no Line as the
    // priced ones do. Nothing is stored until the editor's own confirm.
    db::DataSet& lines = packages();
    if (!lines.isOpen() || lines.isEmpty() || !tjtcxfForm)
        return;
    TtjtcxfForm& editor = *tjtcxfForm;
    const int left = int(lines.asInt(QStringLiteral("卡内剩余次数")));
    const int drawn = int(lines.asInt(QStringLiteral("本次消费次数")));
    const qint64 minutes = lines.asInt(QStringLiteral("服务时间"));
    const double price = lines.asDouble(QStringLiteral("单价"));
    editor.Label5->setText(lines.asString(kServiceCode));
    editor.Label6->setText(lines.asString(kServiceName));
    editor.Label7->setText(moneyYuan(price));
    editor.Label8->setText(QString::number(left) + QStringLiteral("次"));
    // A line with 0 minutes shows an empty text instead of announcing a service of 0 minutes.
    editor.Label13->setText(minutes != 0 ? serviceTimeText(minutes) : QString());
    // A line not used yet is proposed with one session. With 5 left and none drawn the editor
    // shows 1 and "4次"; with 3 already drawn it shows 3 and "2次".
    const int proposed = drawn != 0 ? drawn : 1;
    editor.Edit1->setText(QString::number(proposed));
    editor.Label9->setText(QString::number(left - proposed) + QStringLiteral("次"));
    editor.fillBeds(lines.asString(QStringLiteral("床位")));
    const qint64 key = lineKey(lines);
    editor.loadStaff(checkout::KindPackage, key);
    // ycs takes the stored count and not the proposal, so confirming the proposed 1 on an unused
    // line reports a growth of 1 and not 0.
    editor.ycs = drawn;
    editor.kncs = left;
    editor.yhdj = price;
    editor.mxbh = key;
    runEditor(&editor);
}

// --- signed-bill discount, suspension, settling ------------------------------------------------

bool TtjxfForm::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release of the left button only, and returning true ends the event there.
    // Whatever else is watched or happens goes on to QDialog unchanged.
    if (watched == Label28 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        signedDiscountClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TtjxfForm::signedDiscountClicked() {
    // The discount applies to money, so a bill made of package sessions alone, where zjje is 0,
    // does not open it.
    if (zjje > 0)
        openSignedDiscount();
}

void TtjxfForm::suspendClicked() { suspend(); }

bool TtjxfForm::linesBookable() {
    struct LinesOf {
        db::DataSet* ds;
        QString kind, code, name;
    };
    const LinesOf all[] = {{&services(), checkout::KindService, kServiceCode, kServiceName},
                           {&products(), checkout::KindProduct, kProductCode, kProductName},
                           {&packages(), checkout::KindPackage, kServiceCode, kServiceName}};
    for (const LinesOf& l : all) {
        db::DataSet& ds = *l.ds;
        if (!ds.isOpen())
            continue;
        // Reads by row number instead of moving through the data set, so the line selected in each
        // grid stays current.
        for (int row = 0; row < ds.recordCount(); ++row) {
            auto at = [&ds, row](const QString& field) { return ds.valueAt(row, ds.fieldIndexOrThrow(field)); };
            // A package line that draws nothing books nothing.
            if (l.kind == checkout::KindPackage && at(QStringLiteral("本次消费次数")).toLongLong() == 0)
                continue;
            // Decides where a disabled item may still be booked: on package lines, and on product
            // rows remembered in m_disabledSold. Service lines get no such allowance.
            const bool disabledAllowed = l.kind == checkout::KindPackage ||
                                         (l.kind == checkout::KindProduct && m_disabledSold.contains(at(kNumber).toLongLong()));
            const QString problem =
                LineItemProblem(l.kind, at(l.code).toString(), at(l.name).toString(), disabledAllowed);
            if (!problem.isEmpty()) {
                // Stops at the first problem, so the cashier sees one message at a time and the
                // remaining lines are checked on the next attempt.
                ui::warn(problem, this);
                return false;
            }
        }
    }
    return true;
}

void TtjxfForm::BitBtn7Click() {
    // Either figure is enough. A visit that only uses package sessions, such as zjje 0 with tccs
    // 2, goes on to settling.
    if (zjje == 0 && tccs == 0) {
        ui::warn(QStringLiteral("请先添加消费项目！"), this);
        return;
    }
    if (!linesBookable())
        return;
    try {
        // Checks the amounts as displayed, since Edit3 and Label31 carry the rounding and the
        // discount that zjje lacks. Text that cannot be converted is reported and ends the
        // attempt.
        const QString problem = ReceivableProblem(moneyIn(Edit3->text()), moneyIn(Label31->text()));
        if (!problem.isEmpty()) {
            ui::warn(problem, this);
            return;
        }
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        return;
    }
    // Reached only when there is something to charge, the lines passed their check and both
    // amounts are acceptable.
    settle();
}

// --- closing ---------------------------------------------------------------------------------

void TtjxfForm::closeCheckout() { done(QDialog::Accepted); }

// The common way out for accept, reject and closeCheckout. The line tables are closed but not
// emptied; prepareFromPanel does that at the start of the next checkout. Without the data module
// only the dialog itself is closed.
void TtjxfForm::done(int r) {
    if (qmsvkrDMForm) {
        for (LineSet lines : {checkout::ServiceLines(), checkout::ProductLines(), checkout::PackageLines()})
            lines.close();
        // Hides a pick list still showing and drops its filter, so the next opening does not begin
        // with the panel of this one.
        closeLists();
    }
    QDialog::done(r);
}
