/*
 * Edits how many points one unit of a service item or product earns. prepare rebuilds a scratch
 * table from both item lists and opens the grid on it; the filter and the name search then work on
 * that copy alone. setPoints loads the current row into the edit panel and locks the rest of the
 * window, and savePoints writes the item's own table and the scratch row together. cancelPoints
 * unlocks the window again and is shared by saving, cancelling, preparing and closing.
 */
#include "settings/jfspsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/dialoglook.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "settings/itemscratch.h"

TjfspszForm* jfspszForm = nullptr;

namespace {

const QString kServiceKind = QStringLiteral("服务项目");
const QString kProductKind = QStringLiteral("产品");
// kInsertScratch spells this column name out again, so a rename has to be made in both places.
const QString kPointsField = QStringLiteral("每消费一件可以积多少分");
const QString kEnabledField = QStringLiteral("启用");

const QString kClearScratch = QStringLiteral("delete from [临时积分设置]");
const QString kInsertScratch = QStringLiteral(
    "insert into [临时积分设置] ([类型],[编号],[名称],[单价],[每消费一件可以积多少分],[启用],[备注]) "
    "values(:lx,:bh,:mc,:dj,:jf,:qy,:bz)");
// The two updates name their key parameter differently, :xmbh here and :cpbh for products;
// savePoints has to bind the name that belongs to the statement it picks.
const QString kUpdateService =
    QStringLiteral("update [服务项目] set [启用积分]=:qyjf,[积分]=:jf where [项目编号]=:xmbh");
const QString kUpdateProduct =
    QStringLiteral("update [产品信息] set [启用积分]=:qyjf,[积分]=:jf where [产品编号]=:cpbh");

// [类型] is not among the grid's columns, but the dataset must still carry it: the filters and
// savePoints use it.
const QList<catalogue::Column> kColumns = {{QStringLiteral("编号"), 90},   {QStringLiteral("名称"), 140},
                                           {QStringLiteral("单价"), 80},   {kPointsField, 140},
                                           {kEnabledField, 50},            {QStringLiteral("备注"), 350}};

// Code, name and price go through the source's column names, while [积分], [启用积分] and [备注] are
// called the same in both item tables. The kind must be one that ItemSourceOf knows.
void copyEnabledItems(const QString& kind) {
    const ItemSource src = ItemSourceOf(kind);
    ForEachEnabledItem(src, [&](const db::DataSet& item) {
        qmsvkrDMForm->execChange(kInsertScratch, {{QStringLiteral("lx"), src.kind},
                                                  {QStringLiteral("bh"), item.asString(src.codeField)},
                                                  {QStringLiteral("mc"), item.asString(src.nameField)},
                                                  {QStringLiteral("dj"), item.asDouble(src.priceField)},
                                                  {QStringLiteral("jf"), item.asInt(QStringLiteral("积分"))},
                                                  {QStringLiteral("qy"), item.asBool(QStringLiteral("启用积分"))},
                                                  {QStringLiteral("bz"), item.asString(QStringLiteral("备注"))}});
    });
}

} // namespace

// Builds and connects the widgets without reading any data; prepare does that at each showing.
TjfspszForm::TjfspszForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("jfspszForm"));
    setWindowTitle(QStringLiteral("指定服务或产品积分设置"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->addItems({QStringLiteral("所有类型"), kServiceKind, kProductKind});
    ComboBox1->setMinimumWidth(110);
    Label1 = ui::buddyLabel(QStringLiteral("过滤类型："), ComboBox1, QStringLiteral("Label1"), Panel1);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, 160);
    Label2 = ui::buddyLabel(QStringLiteral("请输入查询名称："), Edit1, QStringLiteral("Label2"), Panel1);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), Panel1);
    BitBtn2 = ui::button(QStringLiteral("设置积分"), QStringLiteral("BitBtn2"), Panel1);
    BitBtn3 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn3"), Panel1);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(8, 6, 8, 6);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox1, Label2, Edit1, BitBtn1, BitBtn2, BitBtn3})
        top->addWidget(w);
    top->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setVariant(GridVariant::CheckBoxes);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The header declares Panel2 as a QWidget, so the frame shape needs the cast, which holds
    // because the panel is created as a QFrame just above.
    static_cast<QFrame*>(Panel2)->setFrameShape(QFrame::StyledPanel);
    Label4 = ui::valueLabel(QStringLiteral("Label4"), Panel2);
    Label4->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    CheckBox1 = ui::checkBox(QStringLiteral("启用积分"), QStringLiteral("CheckBox1"), Panel2);
    Edit2 = ui::countEdit(QStringLiteral("Edit2"), Panel2, 60);
    Edit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5 = ui::buddyLabel(QStringLiteral("每消费一件可以积"), Edit2, QStringLiteral("Label5"), Panel2);
    Label6 = noteLabel(QStringLiteral("分"), QStringLiteral("Label6"), Panel2);
    Label7 = noteLabel(QStringLiteral("0分表示不积分"), QStringLiteral("Label7"), Panel2);
    Label7->setStyleSheet(QStringLiteral("color: #808080;"));
    BitBtn4 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn4"), Panel2);
    BitBtn5 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn5"), Panel2);
    auto* edit = new QHBoxLayout(Panel2);
    edit->setContentsMargins(10, 6, 10, 6);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, CheckBox1, Label5, Edit2, Label6, Label7})
        edit->addWidget(w);
    edit->addStretch();
    edit->addWidget(BitBtn4);
    edit->addWidget(BitBtn5);

    Label3 = new QLabel(QStringLiteral("    说明：指该服务或产品按数量消费一件可以积多少分，启用后，会员消费的积分="
                                       "服务或产品的数量×每消费一件的积分数。"),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: #c00000; padding: 4px;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label3);
    Panel2->hide();
    resize(900, 520);

    // Connected after the kinds were added, so filling the combo box does not run typeChanged.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TjfspszForm::typeChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TjfspszForm::query);
    connect(BitBtn2, &QPushButton::clicked, this, &TjfspszForm::setPoints);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TjfspszForm::setPoints);
    // Unticking also resets the points: 5 becomes 0, and ticking again leaves 0 until a new number
    // is typed.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            Edit2->setText(QStringLiteral("0"));
        updatePointsEdit();
    });
    connect(BitBtn4, &QPushButton::clicked, this, &TjfspszForm::savePoints);
    connect(BitBtn5, &QPushButton::clicked, this, &TjfspszForm::cancelPoints);
}

db::DataSet* TjfspszForm::list() const { return qmsvkrDMForm->ADODS_tmpjfsz; }

// Does nothing until the global window exists. The data is prepared before the dialog runs, so
// each showing starts from the current item tables.
void TjfspszForm::prepareAndShow() {
    if (!jfspszForm)
        return;
    jfspszForm->prepare();
    ui::execDialog(jfspszForm);
}

void TjfspszForm::prepare() {
    rebuildScratch();
    DBGrid1->setDataSet(list());
    list()->open();
    catalogue::layoutColumns(DBGrid1, kColumns);
    cancelPoints();
    // If another kind was left selected, this fires typeChanged, which refilters the list; that is
    // why the list is opened first.
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
}

// Emptying and refilling share one transaction, so a failure part way does not leave half a list.
// The dataset stays closed; prepare opens it.
void TjfspszForm::rebuildScratch() {
    list()->close();
    db::Transaction t(qmsvkrDMForm->mainADOC);
    qmsvkrDMForm->execChange(kClearScratch);
    copyEnabledItems(kServiceKind);
    copyEnabledItems(kProductKind);
    t.commit();
}

// Filters by kind only. A name typed in Edit1 stays there but has no effect until the next query,
// which combines both conditions.
void TjfspszForm::typeChanged() {
    if (!list()->isOpen())
        return;
    FilterBuilder().listChoice(QStringLiteral("类型"), ComboBox1).applyTo(*list());
}

void TjfspszForm::query() {
    if (!list()->isOpen())
        return;
    FilterBuilder()
        .listChoice(QStringLiteral("类型"), ComboBox1)
        .like(QStringLiteral("名称"), Edit1->text())
        .applyTo(*list());
}

void TjfspszForm::setPoints() {
    const db::DataSet* ds = list();
    if (!ds->isOpen() || ds->isEmpty())
        return;
    Label4->setText(ds->asString(QStringLiteral("类型")) + QStringLiteral("：") + ds->asString(QStringLiteral("名称")));
    // The check box must be set before the points. If it goes from ticked to unticked, its handler
    // writes "0" into Edit2; for a disabled row with 5 points, the next line then puts the 5 back.
    CheckBox1->setChecked(ds->asBool(kEnabledField));
    Edit2->setText(QString::number(ds->asInt(kPointsField)));
    // Called directly because toggled is not emitted when the box already had the right state.
    updatePointsEdit();
    // The row being set stays current until the panel closes.
    Panel1->setEnabled(false);
    DBGrid1->setEnabled(false);
    Panel2->show();
    Edit2->setFocus();
}

// Works on the row that is current in the list, which setPoints keeps in place by disabling the
// grid and the top bar. Another current row would send the points to another item.
void TjfspszForm::savePoints() {
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    const int points = parseInteger(Edit2->text());
    const bool enabled = CheckBox1->isChecked();
    db::DataSet& ds = *list();
    // The scratch table is filled with two kinds only, so a row that is not a service item is a
    // product.
    const bool service = ds.asString(QStringLiteral("类型")) == kServiceKind;
    const QString code = ds.asString(QStringLiteral("编号"));

    // The item's own table is updated first, then the scratch row, so the grid shows the new
    // values without a rebuild. The commit comes last: if posting the row throws, the item's
    // update is not committed either.
    db::Transaction t(qmsvkrDMForm->mainADOC);
    qmsvkrDMForm->execChange(service ? kUpdateService : kUpdateProduct,
                             {{QStringLiteral("qyjf"), enabled},
                              {QStringLiteral("jf"), points},
                              {service ? QStringLiteral("xmbh") : QStringLiteral("cpbh"), code}});
    ds.edit();
    ds.setValue(kEnabledField, enabled);
    ds.setValue(kPointsField, points);
    try {
        ds.post();
    } catch (...) {
        // Ends the edit before the error goes on to the caller. The panel stays open with the
        // typed values, since cancelPoints below is not reached.
        ds.cancel();
        throw;
    }
    t.commit();
    cancelPoints();
}

// Only closes the panel and unlocks the window. Typed values stay in the hidden fields until
// setPoints overwrites them.
void TjfspszForm::cancelPoints() {
    Panel2->hide();
    Panel1->setEnabled(true);
    DBGrid1->setEnabled(true);
}

void TjfspszForm::updatePointsEdit() {
    const bool on = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Edit2, Label6})
        w->setEnabled(on);
}

void TjfspszForm::done(int r) {
    cancelPoints();
    // The dataset belongs to the data module and outlasts this showing. prepare does not clear a
    // filter itself, and resetting the combo box fires nothing when it already stands at 0, so a
    // name search would otherwise still be set at the next opening.
    applyFilter(*list(), QString());
    list()->close();
    QDialog::done(r);
}
