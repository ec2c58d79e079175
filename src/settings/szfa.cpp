#include "settings/szfa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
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
#include "settings/cxfagl.h"
#include "settings/promotionrules.h"
#include "settings/xgyh.h"

TszfaForm* szfaForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& workingList() { return *qmsvkrDMForm->ADODS_tmpcxsz2; }

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kGrey = QStringLiteral("color: gray;");
const QString kBlack = QStringLiteral("color: black;");
const QString kBlue = QStringLiteral("color: blue;");

struct KindCaptions {
    QString kind;
    QString box;
    QString codeCaption;
    QString nameCaption;
    QString wholeKind;
};

const QList<KindCaptions>& kindCaptions() {
    static const QList<KindCaptions> all{
        {promotion::KindService, QStringLiteral("服务项目信息"), QStringLiteral("项目编号："), QStringLiteral("项目名称："),
         QStringLiteral("所有服务项目都启用此方案")},
        {promotion::KindProduct, QStringLiteral("产品信息"), QStringLiteral("产品编号："), QStringLiteral("产品名称："),
         QStringLiteral("所有产品都启用此方案")},
        {promotion::KindPackage, QStringLiteral("套餐信息"), QStringLiteral("套餐编号："), QStringLiteral("套餐名称："),
         QStringLiteral("所有套餐都启用此方案")},
    };
    return all;
}

// Where a save over the whole kind finds its items.
struct KindList {
    db::DataSet* dataSet = nullptr;
    QString codeColumn;
    QString nameColumn;
    QString priceColumn;
};

KindList kindList(const QString& kind) {
    if (kind == promotion::KindService)
        return {dm().ADODS_listfwxm, QStringLiteral("项目编号"), QStringLiteral("项目名称"), QStringLiteral("单价")};
    if (kind == promotion::KindProduct)
        return {dm().ADODS_listcpxx, QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("售价")};
    if (kind == promotion::KindPackage)
        return {dm().ADODS_listtcxx, QStringLiteral("套餐编号"), QStringLiteral("套餐名称"), QStringLiteral("售价")};
    return {};
}

QLabel* caption(const QString& text, QWidget* buddy, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(kBlue);
    l->setMinimumWidth(120);
    return l;
}

QDateEdit* dateEdit(const QString& name, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(kDayFormat);
    e->setCalendarPopup(true);
    e->setDate(QDate::currentDate());
    return e;
}

void setDay(QDateEdit* edit, const QString& day) {
    const QDate d = QDate::fromString(day.trimmed(), kDayFormat);
    edit->setDate(d.isValid() ? d : QDate::currentDate());
}

} // namespace

// One item a save writes rows for.
struct TszfaForm::Target {
    QString code;
    QString name;
    double price = 0;
};

// A line of the per-type list as it stands.
struct TszfaForm::TypeLine {
    QString type;
    QString mode;
    double factor = 1;
    double amountOff = 0;
    double finalPrice = 0;
};

TszfaForm::TszfaForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("szfaForm"));
    setWindowTitle(QStringLiteral("设置方案"));

    GroupBox1 = new QGroupBox(QStringLiteral("服务项目信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label5 = valueLabel(QStringLiteral("Label5"), GroupBox1);
    Label6 = valueLabel(QStringLiteral("Label6"), GroupBox1);
    Label7 = valueLabel(QStringLiteral("Label7"), GroupBox1);
    Label8 = valueLabel(QStringLiteral("Label8"), GroupBox1);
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

    CheckBox1 = new QCheckBox(QStringLiteral("启用促销方案"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DateEdit1 = dateEdit(QStringLiteral("DateEdit1"), this);
    DateEdit2 = dateEdit(QStringLiteral("DateEdit2"), this);
    Label9 = caption(QStringLiteral("促销方案有效期："), DateEdit1, QStringLiteral("Label9"), this);
    Label10 = caption(QStringLiteral("至"), DateEdit2, QStringLiteral("Label10"), this);

    RadioButton1 = new QRadioButton(QStringLiteral("所有会员享有优惠"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({promotion::ModeDiscount, promotion::ModeFixed});
    Label11 = caption(QStringLiteral("优惠方式："), ComboBox1, QStringLiteral("Label11"), this);
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(80);
    DecimalKeyFilter::install(Edit1);
    DefaultOnExit::install(Edit1, QStringLiteral("0"));

    RadioButton2 = new QRadioButton(QStringLiteral("指定会员享有优惠"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label12 = new QLabel(QStringLiteral("提示：选中会员类型后设置优惠"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("修改优惠"));
    Label12->setBuddy(SpeedButton1);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedSize(450, 150);
    CheckBox2 = new QCheckBox(QStringLiteral("所有服务项目都启用此方案"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setStyleSheet(QStringLiteral("color: red;"));

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(Label9);
    period->addWidget(DateEdit1);
    period->addWidget(Label10);
    period->addWidget(DateEdit2);
    period->addStretch();
    auto* allMembers = new QHBoxLayout;
    allMembers->addWidget(RadioButton1);
    allMembers->addSpacing(12);
    allMembers->addWidget(Label11);
    allMembers->addWidget(ComboBox1);
    allMembers->addWidget(Edit1);
    allMembers->addStretch();
    auto* perType = new QHBoxLayout;
    perType->addWidget(RadioButton2);
    perType->addSpacing(12);
    perType->addWidget(Label12);
    perType->addStretch();
    perType->addWidget(SpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(CheckBox1);
    layout->addLayout(period);
    layout->addLayout(allMembers);
    layout->addLayout(perType);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    DBGrid1->setDataSet(&workingList());

    connect(CheckBox1, &QCheckBox::toggled, this, &TszfaForm::updateControls);
    connect(RadioButton1, &QRadioButton::toggled, this, &TszfaForm::updateControls);
    connect(SpeedButton1, &QToolButton::clicked, this, &TszfaForm::modifyTypeClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (SpeedButton1->isEnabled())
            modifyTypeClicked();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TszfaForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TszfaForm::prepare(const db::DataSet& item) {
    const QString kind = item.asString(QStringLiteral("类别"));
    const QString code = item.asString(QStringLiteral("编号"));
    Label5->setText(code);
    Label6->setText(item.asString(QStringLiteral("名称")));
    Label7->setText(formatNumber(item.asDouble(QStringLiteral("单价"))));
    Label8->setText(item.asString(QStringLiteral("备注")));
    setCaptionsFor(kind);

    {
        const QSignalBlocker quiet1(CheckBox1);
        const QSignalBlocker quiet2(RadioButton1);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
        RadioButton1->setChecked(true);
    }
    restoreScheme(kind, code);
    updateControls();
    copyDetailToWorkingList();
    cxlb = kind;
}

void TszfaForm::setCaptionsFor(const QString& kind) {
    for (const KindCaptions& c : kindCaptions()) {
        if (c.kind != kind)
            continue;
        GroupBox1->setTitle(c.box);
        Label1->setText(c.codeCaption);
        Label2->setText(c.nameCaption);
        CheckBox2->setText(c.wholeKind);
        return;
    }
}

void TszfaForm::restoreScheme(const QString& kind, const QString& code) {
    db::DataSet& stored = dm().openChange(QStringLiteral("select * from [促销设置] where [类别]=:lb and [编号]=:bh"),
                                          {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), code}});
    bool on = false;
    QString firstDay, lastDay;
    int form = promotion::FormAllMembers;
    int position = 0;
    double value = 1;
    if (!stored.isEmpty()) {
        on = stored.asBool(QStringLiteral("启用促销"));
        firstDay = stored.asString(QStringLiteral("促销日期起"));
        lastDay = stored.asString(QStringLiteral("促销日期止"));
        form = int(stored.asInt(QStringLiteral("促销形式")));
        position = int(stored.asInt(QStringLiteral("优惠形式")));
        value = stored.asDouble(QStringLiteral("优惠值"));
    }
    stored.close();

    const QSignalBlocker quiet1(CheckBox1);
    const QSignalBlocker quiet2(RadioButton1);
    yqycx = on;
    CheckBox1->setChecked(on);
    if (!on) {
        // A promotion that was switched off opens like a new one.
        DateEdit1->setDate(QDate::currentDate());
        DateEdit2->setDate(QDate::currentDate());
        ComboBox1->setCurrentIndex(0);
        Edit1->setText(QStringLiteral("1"));
        return;
    }
    setDay(DateEdit1, firstDay);
    setDay(DateEdit2, lastDay);
    ComboBox1->setCurrentIndex(position >= 0 && position < ComboBox1->count() ? position : 0);
    Edit1->setText(formatNumber(value));
    (form == promotion::FormAllMembers ? RadioButton1 : RadioButton2)->setChecked(true);
}

void TszfaForm::copyDetailToWorkingList() {
    db::DataSet& list = workingList();
    list.close();
    {
        db::Transaction tx(dm().mainADOC);
        dm().execChange(QStringLiteral("delete from [临时促销设置2]"));
        dm().execChange(QStringLiteral("insert into [临时促销设置2] select * from [临时促销设置1]"));
        tx.commit();
    }
    list.open();
    DBGrid1->layout({0, 70, 60, 70, 68, 70, 70});
    DBGrid1->hideColumns({0});
    list.first();
    dm().ADODS_tmpcxsz1->first();
}

void TszfaForm::updateControls() {
    const bool on = CheckBox1->isChecked();
    const bool allMembers = RadioButton1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioButton1, RadioButton2})
        w->setEnabled(on);
    ComboBox1->setEnabled(on && allMembers);
    Edit1->setEnabled(on && allMembers);
    SpeedButton1->setEnabled(on && !allMembers);
    Label9->setStyleSheet(on ? kBlack : kGrey);
    Label10->setStyleSheet(on ? kBlack : kGrey);
    Label11->setStyleSheet(on && allMembers ? kBlack : kGrey);
    Label12->setStyleSheet(on && !allMembers ? kBlue : kGrey);
}

void TszfaForm::modifyTypeClicked() {
    db::DataSet& list = workingList();
    if (!list.isOpen() || list.isEmpty() || !xgyhForm)
        return;
    xgyhForm->prepare(list, Label7->text());
    ui::execDialog(xgyhForm);
}

QList<TszfaForm::Target> TszfaForm::kindTargets() const {
    QList<Target> targets;
    const KindList source = kindList(cxlb);
    if (!source.dataSet)
        return targets;
    db::DataSet& ds = *source.dataSet;
    ds.close();
    // Items priced 0 are left out: nothing can be taken off them.
    ds.setFilter(QStringLiteral("[禁用]=0 and [%1]<>0").arg(source.priceColumn));
    ds.setFiltered(true);
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        const double price = ds.asDouble(source.priceColumn);
        if (price != 0)
            targets.append({ds.asString(source.codeColumn), ds.asString(source.nameColumn), price});
    }
    ds.close();
    // The list datasets are shared: no filter is left behind.
    ds.setFiltered(false);
    ds.setFilter(QString());
    return targets;
}

QList<TszfaForm::TypeLine> TszfaForm::typeLines() {
    QList<TypeLine> lines;
    db::DataSet& list = workingList();
    if (!list.isOpen())
        return lines;
    for (list.first(); !list.eof(); list.next())
        lines.append({list.asString(QStringLiteral("会员类型")), list.asString(QStringLiteral("优惠方式")),
                      list.asDouble(QStringLiteral("优惠折扣")), list.asDouble(QStringLiteral("优惠金额")),
                      list.asDouble(QStringLiteral("最终售价"))});
    list.first();
    return lines;
}

void TszfaForm::save() {
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const QList<Target> targets =
        CheckBox2->isChecked() ? kindTargets()
                               : QList<Target>{{Label5->text(), Label6->text(), parseFloat(Label7->text())}};
    const bool written = CheckBox1->isChecked() ? switchOn(targets) : switchOff(targets);
    if (!written)
        return;
    refreshWindow();
    accept();
}

bool TszfaForm::switchOff(const QList<Target>& targets) {
    if (yqycx && !ui::confirm(QStringLiteral("确认要取消该促销方案吗？"), this))
        return false;
    // The rows stay, switched off, with the price of the moment as the member's price.
    db::Transaction tx(dm().mainADOC);
    for (const Target& t : targets)
        dm().execChange(QStringLiteral("update [促销设置] set [启用促销]=0,[促销形式]=1,[优惠形式]=0,[优惠值]=1,"
                                       "[优惠方式]='无优惠',[优惠折扣]=1,[优惠金额]=0,[最终售价]=:zzsj "
                                       "where [类别]=:lb and [编号]=:bh"),
                        {{QStringLiteral("zzsj"), t.price}, {QStringLiteral("lb"), cxlb}, {QStringLiteral("bh"), t.code}});
    tx.commit();
    return true;
}

bool TszfaForm::switchOn(const QList<Target>& targets) {
    const bool allMembers = RadioButton1->isChecked();
    const bool wholeKind = CheckBox2->isChecked();
    const QString mode = ComboBox1->currentText();

    // Everything is checked before a row is deleted.
    double value = 0;
    try {
        value = parseFloat(Edit1->text());
    } catch (const ConversionError& e) {
        if (allMembers) {
            ui::error(e.message(), this);
            Edit1->setFocus();
            return false;
        }
        // Unused with a setting per card type; kept as editor state only.
        value = 0;
    }
    if (DateEdit1->date() > DateEdit2->date()) {
        ui::warn(QStringLiteral("促销方案有效期的开始日期不能晚于结束日期！"), this);
        DateEdit1->setFocus();
        return false;
    }
    const QList<TypeLine> lines = typeLines();
    for (const Target& t : targets) {
        const QString itemName = wholeKind ? t.name : QString();
        if (allMembers) {
            if (const QString problem = PromotionValueProblem(mode, t.price, value, itemName); !problem.isEmpty()) {
                ui::warn(problem, this);
                Edit1->setFocus();
                return false;
            }
            continue;
        }
        for (const TypeLine& line : lines) {
            const double entered = line.mode == promotion::ModeFixed ? line.amountOff : line.factor;
            if (const QString problem = PromotionValueProblem(line.mode, t.price, entered, itemName);
                !problem.isEmpty()) {
                ui::warn(line.type + QStringLiteral("：") + problem, this);
                return false;
            }
        }
    }

    // The values of one card type's row on one item.
    auto modeValues = [&](const TypeLine& line, double price) -> std::pair<QString, PromotionAmounts> {
        if (allMembers)
            return {mode, PromotionValues(mode, price, value)};
        if (!wholeKind)
            return {line.mode, {line.factor, line.amountOff, line.finalPrice}};
        // The card type's factor or amount carries over; the rest follows each item's price.
        const double entered = line.mode == promotion::ModeFixed ? line.amountOff : line.factor;
        return {line.mode, PromotionValues(line.mode, price, entered)};
    };

    const int form = allMembers ? promotion::FormAllMembers : promotion::FormPerType;
    const QString firstDay = DateEdit1->text();
    const QString lastDay = DateEdit2->text();
    const QString savedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString scheme = PromotionSchemeText(form, mode, Edit1->text().trimmed());
    const QString insert = QStringLiteral(
        "insert into [促销设置] ([类别],[编号],[名称],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价],"
        "[日期],[促销时间],[促销方案],[启用促销],[促销日期起],[促销日期止],[促销形式],[优惠形式],[优惠值])"
        " values(:lb,:bh,:mc,:hylx,:dj,:yhfs,:yhzk,:yhje,:zzsj,:rq,:cxsj,:cxfa,:qycx,:qsrq,:zzrq,:cxxs,:yhxs,:yhz)");

    // The old rows go only together with the new ones.
    db::Transaction tx(dm().mainADOC);
    if (wholeKind)
        dm().execChange(QStringLiteral("delete from [促销设置] where [类别]=:lb"), {{QStringLiteral("lb"), cxlb}});
    else
        dm().execChange(QStringLiteral("delete from [促销设置] where [类别]=:lb and [编号]=:bh"),
                        {{QStringLiteral("lb"), cxlb}, {QStringLiteral("bh"), Label5->text()}});
    for (const Target& t : targets) {
        for (const TypeLine& line : lines) {
            const auto [rowMode, a] = modeValues(line, t.price);
            dm().execChange(insert, {{QStringLiteral("lb"), cxlb},
                                     {QStringLiteral("bh"), t.code},
                                     {QStringLiteral("mc"), t.name},
                                     {QStringLiteral("hylx"), line.type},
                                     {QStringLiteral("dj"), t.price},
                                     {QStringLiteral("yhfs"), rowMode},
                                     {QStringLiteral("yhzk"), a.factor},
                                     {QStringLiteral("yhje"), a.amountOff},
                                     {QStringLiteral("zzsj"), a.finalPrice},
                                     {QStringLiteral("rq"), savedAt},
                                     {QStringLiteral("cxsj"), PromotionPeriodText(firstDay, lastDay)},
                                     {QStringLiteral("cxfa"), scheme},
                                     {QStringLiteral("qycx"), true},
                                     {QStringLiteral("qsrq"), firstDay},
                                     {QStringLiteral("zzrq"), lastDay},
                                     {QStringLiteral("cxxs"), form},
                                     {QStringLiteral("yhxs"), ComboBox1->currentIndex()},
                                     {QStringLiteral("yhz"), value}});
        }
    }
    tx.commit();
    return true;
}

void TszfaForm::refreshWindow() {
    if (cxfaglForm)
        cxfaglForm->FillTypePromotions(PromotionItem{cxlb, Label5->text(), parseFloat(Label7->text())});
}

void TszfaForm::done(int r) {
    if (qmsvkrDMForm)
        workingList().close();
    QDialog::done(r);
}
