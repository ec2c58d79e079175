#include "settings/sztc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/commissionrules.h"
#include "settings/tccl.h"
#include "settings/xgtc.h"

TsztcForm* sztcForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& workingList() { return *qmsvkrDMForm->ADODS_tmpxstc2; }

// The six values of a per-type line by position after the type and method:
// 轮单 percentage, 轮单 amount, 点单 percentage, 点单 amount, 其它 percentage, 其它 amount.
constexpr int kFirstValueColumn = 3;

struct KindCaptions {
    QString kind;
    QString box;
    QString codeCaption;
    QString nameCaption;
    QString applyToAll;
    QString explanation;
};

const QList<KindCaptions>& kindCaptions() {
    static const QList<KindCaptions> all{
        {commission::KindService, QStringLiteral("服务项目信息"), QStringLiteral("项目编号："), QStringLiteral("项目名称："),
         QStringLiteral("所有服务项目都按照该策略提成"), QStringLiteral("说明：指项目在会员消费时服务员工的提成。")},
        {commission::KindProduct, QStringLiteral("产品信息"), QStringLiteral("产品编号："), QStringLiteral("产品名称："),
         QStringLiteral("所有产品都按照该策略提成"), QStringLiteral("说明：指产品在会员消费时服务员工的提成。")},
        {commission::KindCard, QStringLiteral("会员卡信息"), QStringLiteral("卡 编 号："), QStringLiteral("卡 名 称："),
         QStringLiteral("所有会员卡都按照该策略提成"), QStringLiteral("说明：指会员卡在销售时美容顾问的提成。")},
        {commission::KindPackage, QStringLiteral("套餐信息"), QStringLiteral("套餐编号："), QStringLiteral("套餐名称："),
         QStringLiteral("所有套餐都按照该策略提成"), QStringLiteral("说明：指套餐在销售时美容顾问的提成。")},
    };
    return all;
}

// Where "apply to all" finds the items of a kind, and which of them it takes.
struct KindList {
    db::DataSet* dataSet;
    QString codeColumn;
    QString priceColumn;
};

KindList kindList(const QString& kind) {
    if (kind == commission::KindService)
        return {dm().ADODS_listfwxm, QStringLiteral("项目编号"), QStringLiteral("单价")};
    if (kind == commission::KindProduct)
        return {dm().ADODS_listcpxx, QStringLiteral("产品编号"), QStringLiteral("售价")};
    if (kind == commission::KindCard)
        return {dm().ADODS_listhyk, QStringLiteral("编号"), QStringLiteral("售价")};
    if (kind == commission::KindPackage)
        return {dm().ADODS_listtcxx, QStringLiteral("套餐编号"), QStringLiteral("售价")};
    return {nullptr, {}, {}};
}

struct Target {
    QString code;
    double price;
};

// A line of the per-type list as it stands.
struct TypeLine {
    QString type;
    QString method;
    std::array<double, 6> values;
};

// One rule row to insert.
struct Rule {
    QString method;
    std::array<double, 6> values{}; // percentage/amount of 轮单, 点单, 其它
    int form = 1;
    int result = 0;
    std::array<double, 3> typed{};
};

QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    l->setMinimumWidth(160);
    return l;
}

QLabel* caption(const QString& text, QWidget* buddy, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

QLineEdit* numberEdit(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setFixedWidth(72);
    e->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DecimalKeyFilter::install(e);
    DefaultOnExit::install(e, QStringLiteral("0"));
    return e;
}

} // namespace

TsztcForm::TsztcForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("sztcForm"));
    setWindowTitle(QStringLiteral("设置提成"));

    GroupBox1 = new QGroupBox(QStringLiteral("服务项目信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label5 = valueLabel(GroupBox1, QStringLiteral("Label5"));
    Label6 = valueLabel(GroupBox1, QStringLiteral("Label6"));
    Label7 = valueLabel(GroupBox1, QStringLiteral("Label7"));
    Label8 = valueLabel(GroupBox1, QStringLiteral("Label8"));
    Label1 = caption(QStringLiteral("项目编号："), Label5, QStringLiteral("Label1"), GroupBox1);
    Label2 = caption(QStringLiteral("项目名称："), Label6, QStringLiteral("Label2"), GroupBox1);
    Label3 = caption(QStringLiteral("单    价："), Label7, QStringLiteral("Label3"), GroupBox1);
    Label4 = caption(QStringLiteral("备    注："), Label8, QStringLiteral("Label4"), GroupBox1);
    auto* itemGrid = new QGridLayout(GroupBox1);
    itemGrid->addWidget(Label1, 0, 0);
    itemGrid->addWidget(Label5, 0, 1);
    itemGrid->addWidget(Label2, 0, 2);
    itemGrid->addWidget(Label6, 0, 3);
    itemGrid->addWidget(Label3, 1, 0);
    itemGrid->addWidget(Label7, 1, 1);
    itemGrid->addWidget(Label4, 1, 2);
    itemGrid->addWidget(Label8, 1, 3);
    itemGrid->setColumnStretch(3, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("提成设置"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    RadioButton1 = new QRadioButton(QStringLiteral("所有员工统一提成"), GroupBox2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({commission::MethodNone, commission::MethodPercent, commission::MethodFixed});
    Label9 = caption(QStringLiteral("提成方式："), ComboBox1, QStringLiteral("Label9"), GroupBox2);
    Edit1 = numberEdit(QStringLiteral("Edit1"), GroupBox2);
    Edit2 = numberEdit(QStringLiteral("Edit2"), GroupBox2);
    Edit3 = numberEdit(QStringLiteral("Edit3"), GroupBox2);
    Label10 = caption(QStringLiteral("轮单提成："), Edit1, QStringLiteral("Label10"), GroupBox2);
    Label11 = caption(QStringLiteral("点单提成："), Edit2, QStringLiteral("Label11"), GroupBox2);
    Label12 = caption(QStringLiteral("其它："), Edit3, QStringLiteral("Label12"), GroupBox2);
    RadioButton2 = new QRadioButton(QStringLiteral("指定员工类型提成"), GroupBox2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label13 = new QLabel(QStringLiteral("提示：选择列表中员工类型设置提成"), GroupBox2);
    Label13->setObjectName(QStringLiteral("Label13"));
    SpeedButton1 = new QToolButton(GroupBox2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("修改提成"));
    SpeedButton1->setAutoRaise(true);
    DBGrid1 = new DataGrid(GroupBox2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedSize(740, 170);
    CheckBox1 = new QCheckBox(QStringLiteral("所有服务项目都按照该策略提成"), GroupBox2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* unifiedRow = new QHBoxLayout;
    unifiedRow->addWidget(Label9);
    unifiedRow->addWidget(ComboBox1);
    unifiedRow->addSpacing(12);
    unifiedRow->addWidget(Label10);
    unifiedRow->addWidget(Edit1);
    unifiedRow->addWidget(Label11);
    unifiedRow->addWidget(Edit2);
    unifiedRow->addWidget(Label12);
    unifiedRow->addWidget(Edit3);
    unifiedRow->addStretch();
    auto* perTypeRow = new QHBoxLayout;
    perTypeRow->addWidget(RadioButton2);
    perTypeRow->addSpacing(12);
    perTypeRow->addWidget(Label13);
    perTypeRow->addStretch();
    perTypeRow->addWidget(SpeedButton1);
    auto* settingBox = new QVBoxLayout(GroupBox2);
    settingBox->addWidget(RadioButton1);
    settingBox->addLayout(unifiedRow);
    settingBox->addLayout(perTypeRow);
    settingBox->addWidget(DBGrid1);
    settingBox->addWidget(CheckBox1);

    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label14);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    DBGrid1->setDataSet(&workingList());

    // Only the operator's choice acts; filling the dialog sets the list quietly.
    connect(ComboBox1, &QComboBox::activated, this, &TsztcForm::methodChanged);
    connect(RadioButton1, &QRadioButton::clicked, this, &TsztcForm::unifiedClicked);
    connect(RadioButton2, &QRadioButton::clicked, this, &TsztcForm::perTypeClicked);
    connect(SpeedButton1, &QToolButton::clicked, this, &TsztcForm::modifyTypeClicked);
    connect(BitBtn1, &QPushButton::clicked, this, &TsztcForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TsztcForm::singleValue() const { return tclb != commission::KindService && tclb != commission::KindProduct; }

void TsztcForm::prepare(const db::DataSet& item) {
    const QString kind = item.asString(QStringLiteral("类别"));
    const QString code = item.asString(QStringLiteral("编号"));
    Label5->setText(code);
    Label6->setText(item.asString(QStringLiteral("名称")));
    Label7->setText(formatNumber(item.asDouble(QStringLiteral("单价"))));
    Label8->setText(item.asString(QStringLiteral("备注")));
    setCaptionsFor(kind);

    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    enableUnifiedControls(true);
    setHintColour(false);
    SpeedButton1->setEnabled(false);
    CheckBox1->setChecked(false);

    restoreSetting(kind, code);
    copyDetailToWorkingList();
    tclb = kind;
}

void TsztcForm::setCaptionsFor(const QString& kind) {
    for (const KindCaptions& c : kindCaptions()) {
        if (c.kind != kind)
            continue;
        GroupBox1->setTitle(c.box);
        Label1->setText(c.codeCaption);
        Label2->setText(c.nameCaption);
        CheckBox1->setText(c.applyToAll);
        Label14->setText(c.explanation);
        const bool threePairs = kind == commission::KindService || kind == commission::KindProduct;
        Label10->setText(threePairs ? QStringLiteral("轮单提成：") : QStringLiteral("销售提成："));
        for (QWidget* w : std::initializer_list<QWidget*>{Label11, Edit2, Label12, Edit3})
            w->setVisible(threePairs);
        return;
    }
}

void TsztcForm::restoreSetting(const QString& kind, const QString& code) {
    db::DataSet& stored = dm().openChange(QStringLiteral("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh"),
                                          {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), code}});
    int form = 1;
    int position = 0;
    double typed[3] = {0, 0, 0};
    if (!stored.isEmpty()) {
        form = int(stored.asInt(QStringLiteral("提成形式")));
        position = int(stored.asInt(QStringLiteral("提成结果")));
        typed[0] = stored.asDouble(QStringLiteral("轮单提成"));
        typed[1] = stored.asDouble(QStringLiteral("点单提成"));
        typed[2] = stored.asDouble(QStringLiteral("其它提成"));
    }
    stored.close();
    ComboBox1->setCurrentIndex(position >= 0 && position < ComboBox1->count() ? position : 0);
    Edit1->setText(formatNumber(typed[0]));
    Edit2->setText(formatNumber(typed[1]));
    Edit3->setText(formatNumber(typed[2]));
    if (form == 2) {
        RadioButton2->setChecked(true);
        enableUnifiedControls(false);
        setHintColour(true);
        SpeedButton1->setEnabled(true);
    }
}

void TsztcForm::copyDetailToWorkingList() {
    db::DataSet& list = workingList();
    list.close();
    dm().execChange(QStringLiteral("delete from [临时销售提成2]"));
    dm().execChange(QStringLiteral("insert into [临时销售提成2] select * from [临时销售提成1]"));
    list.open();
    layoutTypeGrid();
    list.first();
    qmsvkrDMForm->ADODS_tmpxstc1->first();
}

void TsztcForm::layoutTypeGrid() {
    DBGrid1->layout({0, 70, 80, 95, 88, 95, 88, 95, 88});
    DBGrid1->hideColumns({0});
}

void TsztcForm::setHintColour(bool active) {
    Label13->setStyleSheet(active ? QStringLiteral("color: blue;") : QStringLiteral("color: gray;"));
}

void TsztcForm::enableUnifiedControls(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, Edit1, Edit2, Edit3})
        w->setEnabled(on);
}

void TsztcForm::methodChanged() {
    const bool pays = ComboBox1->currentIndex() != 0;
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->setEnabled(pays);
}

void TsztcForm::unifiedClicked() {
    enableUnifiedControls(true);
    setHintColour(false);
    SpeedButton1->setEnabled(false);
}

void TsztcForm::perTypeClicked() {
    setHintColour(true);
    SpeedButton1->setEnabled(true);
    enableUnifiedControls(false);
}

void TsztcForm::modifyTypeClicked() {
    db::DataSet& list = workingList();
    if (!list.isOpen() || list.isEmpty() || !xgtcForm)
        return;
    xgtcForm->prepare(list, Label7->text(), tclb);
    ui::execDialog(xgtcForm);
}

void TsztcForm::save() {
    // Every number is read before anything is deleted.
    std::array<double, 3> typed{};
    if (!commissionedit::readNumberOrZero(Edit1, typed[0]) || !commissionedit::readNumberOrZero(Edit2, typed[1]) ||
        !commissionedit::readNumberOrZero(Edit3, typed[2]))
        return;
    if (singleValue())
        typed[1] = typed[2] = typed[0];
    const QString code = Label5->text();
    const bool unified = RadioButton1->isChecked();
    const bool applyToAll = CheckBox1->isChecked();

    QList<Target> targets;
    if (!applyToAll) {
        targets.append({code, parseFloat(Label7->text())});
    } else if (const KindList source = kindList(tclb); source.dataSet) {
        db::DataSet& ds = *source.dataSet;
        ds.close();
        ds.open();
        // Items priced 0 are left out, so that no percentage divides by 0.
        ds.setFilter(QStringLiteral("[禁用]=0 and [%1]<>0").arg(source.priceColumn));
        ds.setFiltered(true);
        for (ds.first(); !ds.eof(); ds.next())
            targets.append({ds.asString(source.codeColumn), ds.asDouble(source.priceColumn)});
        ds.close();
        ds.setFiltered(false);
        ds.setFilter(QString());
    }

    QList<TypeLine> lines;
    db::DataSet& list = workingList();
    if (list.isOpen()) {
        for (list.first(); !list.eof(); list.next()) {
            TypeLine line{list.asString(1), list.asString(2), {}};
            for (size_t k = 0; k < 6; ++k)
                line.values[k] = list.asDouble(kFirstValueColumn + int(k));
            lines.append(line);
        }
        list.first();
    }

    // The rule of one type on one target.
    auto ruleFor = [&](const TypeLine& line, double price) {
        Rule r;
        if (unified) {
            r.method = ComboBox1->currentText();
            r.form = 1;
            r.result = ComboBox1->currentIndex();
            if (r.method != commission::MethodNone) {
                r.values = DerivePairValues(r.method, typed, price);
                r.typed = typed;
            }
        } else {
            r.method = line.method;
            r.form = 2;
            if (!applyToAll) {
                r.values = line.values;
            } else {
                // The line's own half carries over; the other follows each item's price.
                const size_t own = line.method == commission::MethodPercent ? 0 : 1;
                r.values = DerivePairValues(line.method, {line.values[own], line.values[2 + own], line.values[4 + own]},
                                            price);
            }
        }
        return r;
    };

    const QString insert = QStringLiteral(
        "insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
        "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额],[提成形式],[提成结果],[轮单提成],"
        "[点单提成],[其它提成]) values(:lb,:bh,:yglx,:tcfs,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje,:tcxs,:tcjg,:ldtc,"
        ":ddtc,:qttc)");
    {
        // The old rules go only together with the new ones.
        db::Transaction tx(dm().mainADOC);
        if (applyToAll)
            dm().execChange(QStringLiteral("delete from [销售提成设置] where [类别]=:lb"), {{QStringLiteral("lb"), tclb}});
        else
            dm().execChange(QStringLiteral("delete from [销售提成设置] where [类别]=:lb and [编号]=:bh"),
                            {{QStringLiteral("lb"), tclb}, {QStringLiteral("bh"), code}});
        for (const Target& target : targets) {
            for (const TypeLine& line : lines) {
                const Rule r = ruleFor(line, target.price);
                dm().execChange(insert, {{QStringLiteral("lb"), tclb},
                                         {QStringLiteral("bh"), target.code},
                                         {QStringLiteral("yglx"), line.type},
                                         {QStringLiteral("tcfs"), r.method},
                                         {QStringLiteral("ldbl"), r.values[0]},
                                         {QStringLiteral("ldje"), r.values[1]},
                                         {QStringLiteral("ddbl"), r.values[2]},
                                         {QStringLiteral("ddje"), r.values[3]},
                                         {QStringLiteral("qtbl"), r.values[4]},
                                         {QStringLiteral("qtje"), r.values[5]},
                                         {QStringLiteral("tcxs"), r.form},
                                         {QStringLiteral("tcjg"), r.result},
                                         {QStringLiteral("ldtc"), r.typed[0]},
                                         {QStringLiteral("ddtc"), r.typed[1]},
                                         {QStringLiteral("qttc"), r.typed[2]}});
            }
        }
        tx.commit();
    }

    if (tcclForm)
        tcclForm->FillTypeCommissions(CommissionItem{tclb, code});
    accept();
}

void TsztcForm::done(int r) {
    if (qmsvkrDMForm)
        workingList().close();
    QDialog::done(r);
}
