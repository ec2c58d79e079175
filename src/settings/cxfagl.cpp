#include "settings/cxfagl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/main.h"
#include "app/qmsvkrDM.h"
#include "app/rights.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/cxfareport.h"
#include "settings/datepresetstrip.h"
#include "settings/itemscratch.h"
#include "settings/szfa.h"

TcxfaglForm* cxfaglForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& items() { return *qmsvkrDMForm->ADODS_tmptcxm; }
db::DataSet& detail() { return *qmsvkrDMForm->ADODS_tmpcxsz1; }
db::DataSet& schemes() { return *qmsvkrDMForm->ADOQ_cxfacx; }

bool hasRows(const db::DataSet& ds) { return ds.isOpen() && !ds.isEmpty(); }

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* makeCaption(const QString& text, QWidget* buddy, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

DataGrid* makeGrid(const QString& name, QWidget* parent) {
    auto* g = new DataGrid(parent);
    g->setObjectName(name);
    return g;
}

} // namespace

TcxfaglForm::TcxfaglForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("cxfaglForm"));
    setWindowTitle(QStringLiteral("促销方案管理"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildItemsTab();
    TabSheet2 = buildQueryTab();
    PageControl1->addTab(TabSheet1, QStringLiteral("折扣促销方案设置"));
    PageControl1->addTab(TabSheet2, QStringLiteral("折扣促销方案查询"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);
    fixSizeAndCentre(this);

    DBGrid1->setDataSet(&items());
    DBGrid2->setDataSet(&detail());
    DBGrid3->setDataSet(&schemes());

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TcxfaglForm::kindChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TcxfaglForm::queryClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &TcxfaglForm::setSchemeClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TcxfaglForm::setSchemeClicked);
    // A click and the arrow keys both move the list's current row; the detail
    // always belongs to that row, since the scheme dialog edits a copy of it.
    connect(&items(), &db::DataSet::currentChanged, this, [this] {
        if (!m_loading)
            refreshDetail();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    connect(Strip1, &DatePresetStrip::queryRequested, this, &TcxfaglForm::runStoredQuery);
    connect(BitBtn6, &QPushButton::clicked, this, &TcxfaglForm::runTypedQuery);
    connect(BitBtn4, &QPushButton::clicked, this, &TcxfaglForm::printClicked);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TcxfaglForm::buildItemsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));

    ComboBox1 = new QComboBox(tab);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("所有类型"), QStringLiteral("服务项目"), QStringLiteral("产品"), QStringLiteral("套餐")});
    ComboBox1->setMinimumWidth(120);
    Label1 = makeCaption(QStringLiteral("过滤类型："), ComboBox1, QStringLiteral("Label1"), tab);
    Edit1 = new QLineEdit(tab);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(150);
    Label3 = makeCaption(QStringLiteral("查询名称："), Edit1, QStringLiteral("Label3"), tab);
    BitBtn1 = makeButton(QStringLiteral("查询"), QStringLiteral("BitBtn1"), tab);
    BitBtn2 = makeButton(QStringLiteral("设置方案"), QStringLiteral("BitBtn2"), tab);
    BitBtn3 = makeButton(QStringLiteral("退出"), QStringLiteral("BitBtn3"), tab);

    DBGrid1 = makeGrid(QStringLiteral("DBGrid1"), tab);
    DBGrid1->setFixedSize(740, 210);
    DBGrid2 = makeGrid(QStringLiteral("DBGrid2"), tab);
    DBGrid2->setFixedSize(740, 170);
    Label2 = new QLabel(tab);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label4 = makeCaption(QStringLiteral("促销方案明细："), DBGrid2, QStringLiteral("Label4"), tab);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addWidget(ComboBox1);
    bar->addSpacing(12);
    bar->addWidget(Label3);
    bar->addWidget(Edit1);
    bar->addWidget(BitBtn1);
    bar->addStretch();
    bar->addWidget(BitBtn2);
    bar->addWidget(BitBtn3);
    auto* title = new QHBoxLayout;
    title->addWidget(Label4);
    title->addWidget(Label2);
    title->addStretch();
    auto* v = new QVBoxLayout(tab);
    v->addLayout(bar);
    v->addWidget(DBGrid1);
    v->addLayout(title);
    v->addWidget(DBGrid2);
    return tab;
}

QWidget* TcxfaglForm::buildQueryTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));

    Strip1 = new DatePresetStrip(&ksrq, &jsrq,
                                 {QStringLiteral("Image1"), QStringLiteral("DateEdit1"), QStringLiteral("DateEdit2"),
                                  QStringLiteral("Label5")},
                                 tab);
    Strip1->setObjectName(QStringLiteral("Strip1"));
    BitBtn4 = makeButton(QStringLiteral("打印"), QStringLiteral("BitBtn4"), tab);
    BitBtn5 = makeButton(QStringLiteral("退出"), QStringLiteral("BitBtn5"), tab);
    Edit2 = new QLineEdit(tab);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFixedWidth(180);
    Label6 = makeCaption(QStringLiteral("请输入编号或名称："), Edit2, QStringLiteral("Label6"), tab);
    BitBtn6 = makeButton(QStringLiteral("查询"), QStringLiteral("BitBtn6"), tab);
    DBGrid3 = makeGrid(QStringLiteral("DBGrid3"), tab);
    DBGrid3->setFixedSize(740, 375);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Strip1);
    bar->addStretch();
    bar->addWidget(BitBtn4);
    bar->addWidget(BitBtn5);
    auto* search = new QHBoxLayout;
    search->addWidget(Label6);
    search->addWidget(Edit2);
    search->addWidget(BitBtn6);
    search->addStretch();
    auto* v = new QVBoxLayout(tab);
    v->addLayout(bar);
    v->addLayout(search);
    v->addWidget(DBGrid3);
    return tab;
}

void TcxfaglForm::openFromMain() {
    if (!CheckOperatorRight(QStringLiteral("促销方案")))
        return;
    if (!cxfaglForm)
        return;
    cxfaglForm->prepare();
    ui::execDialog(cxfaglForm);
}

void TcxfaglForm::prepare() {
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        items().setFiltered(false);
        FillPromotionItemScratch();
        items().open();
        layoutItemGrid();
    }
    refreshDetail();

    Strip1->resetToToday();
    Edit2->clear();
    runStoredQuery();
    {
        // The kind is reset without applying it: the list is unfiltered already.
        QScopedValueRollback<bool> loading(m_loading, true);
        ComboBox1->setCurrentIndex(0);
    }
    Edit1->clear();
    PageControl1->setCurrentIndex(0);
}

void TcxfaglForm::layoutItemGrid() {
    DBGrid1->layout({0, 120, 160, 100, 336});
    DBGrid1->hideColumns({0});
    // The grid's cursor must not stay on the hidden column, or the arrow keys
    // would not move it.
    if (hasRows(items()))
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(items().recNo(), 1));
}

std::optional<PromotionItem> TcxfaglForm::currentItem() const {
    if (!hasRows(items()))
        return std::nullopt;
    return PromotionItem{items().asString(QStringLiteral("类别")), items().asString(QStringLiteral("编号")),
                         items().asDouble(QStringLiteral("单价"))};
}

void TcxfaglForm::refreshDetail() {
    Label2->clear();
    if (hasRows(items()))
        Label2->setText(items().asString(QStringLiteral("名称")));
    FillTypePromotions(currentItem());
}

void TcxfaglForm::FillTypePromotions(const std::optional<PromotionItem>& item) {
    db::DataSet& d = detail();
    db::DataSet& types = *dm().ADODS_listhyk;
    db::DataSet& rule = *dm().ADOQ_cxsz;

    db::Transaction tx(dm().mainADOC);
    d.close();
    dm().execChange(QStringLiteral("delete from [临时促销设置1]"));
    d.open();
    DBGrid2->layout({0, 130, 120, 120, 92, 126, 126});
    DBGrid2->hideColumns({0});

    // Every card type, also 意向会员 and disabled ones, whatever another
    // window left filtered on this shared list.
    types.close();
    types.setFiltered(false);
    types.open();
    int i = 0;
    for (types.first(); !types.eof(); types.next(), ++i) {
        const QString type = types.asString(QStringLiteral("会员卡名称"));
        QString mode = QStringLiteral("无优惠");
        double price = item ? item->price : 0;
        double factor = 1;
        double amountOff = 0;
        double finalPrice = price;
        rule.close();
        rule.setParam(QStringLiteral("lb"), item ? item->kind : TmainForm::NoMatchKey);
        rule.setParam(QStringLiteral("bh"), item ? item->code : TmainForm::NoMatchKey);
        rule.setParam(QStringLiteral("hylx"), type);
        rule.open();
        if (!rule.isEmpty()) {
            // Shown as saved, whether or not the row is in force today.
            price = rule.asDouble(QStringLiteral("单价"));
            mode = rule.asString(QStringLiteral("优惠方式"));
            factor = rule.asDouble(QStringLiteral("优惠折扣"));
            amountOff = rule.asDouble(QStringLiteral("优惠金额"));
            finalPrice = rule.asDouble(QStringLiteral("最终售价"));
        }
        rule.close();
        d.append();
        d.setValue(0, i);
        d.setValue(1, type);
        d.setValue(2, price);
        d.setValue(3, mode);
        d.setValue(4, factor);
        d.setValue(5, amountOff);
        d.setValue(6, finalPrice);
        d.post();
    }
    types.close();
    tx.commit();
    d.first();
}

QString TcxfaglForm::kindCondition() const {
    if (ComboBox1->currentIndex() <= 0)
        return {};
    return equalsCondition(QStringLiteral("[类别]"), ComboBox1->currentText());
}

void TcxfaglForm::kindChanged() {
    if (m_loading || !items().isOpen())
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        applyFilter(items(), kindCondition());
    }
    refreshDetail();
}

void TcxfaglForm::queryClicked() {
    if (!items().isOpen())
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        FilterBuilder f;
        f.add(kindCondition());
        f.like(QStringLiteral("[名称]"), Edit1->text());
        f.applyTo(items());
    }
    refreshDetail();
}

void TcxfaglForm::setSchemeClicked() {
    if (!hasRows(items()))
        return;
    if (items().asDouble(QStringLiteral("单价")) == 0) {
        ui::warn(QStringLiteral("设置促销时价格不能为零！"), this);
        return;
    }
    if (!szfaForm)
        return;
    szfaForm->prepare(items());
    ui::execDialog(szfaForm);
}

void TcxfaglForm::runStoredQuery() { runSchemeQuery(Strip1->storedParams()); }

void TcxfaglForm::runTypedQuery() { runSchemeQuery(Strip1->typedParams()); }

void TcxfaglForm::runSchemeQuery(const QVariantMap& times) {
    db::DataSet& q = schemes();
    q.close();
    q.setFiltered(false);
    for (auto it = times.begin(); it != times.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    applyFilter(q, orFilter({QStringLiteral("[编号]"), QStringLiteral("[名称]")}, Edit2->text()));
    DBGrid3->layout({130, 80, 100, 150, 360});
}

void TcxfaglForm::printClicked() {
    if (!cxfareportForm)
        return;
    const int rows = schemes().isOpen() ? schemes().recordCount() : 0;
    cxfareportForm->setCaptions(Strip1->startEdit()->text(), Strip1->endEdit()->text(), QDateTime::currentDateTime(),
                                rows);
    cxfareportForm->preview();
}

void TcxfaglForm::done(int r) {
    if (qmsvkrDMForm) {
        items().setFiltered(false);
        items().close();
        detail().close();
        schemes().setFiltered(false);
        schemes().close();
    }
    QDialog::done(r);
}
