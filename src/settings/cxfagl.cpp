/*
 * Runs two views over datasets that belong to the data module. Choosing an item rebuilds a scratch
 * table with one line per card type, holding either the saved rule or a no-discount default; the
 * scheme dialog's save signal triggers the same rebuild. The second tab reruns the scheme query
 * with dates from the period strip, then narrows the result by the typed code or name. The print
 * form reads that same query, so it has to be open and filtered before printing, and closing the
 * window releases it.
 */
#include "settings/cxfagl.h"
#include "shared/session.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/cxfareport.h"
#include "shared/datepresetstrip.h"
#include "settings/itemscratch.h"
#include "shared/opening.h"
#include "settings/promotionrules.h"
#include "settings/szfa.h"

TcxfaglForm* cxfaglForm = nullptr;

namespace {

// These helpers dereference the global data module without a check, so it must exist before the
// window is constructed; the constructor already calls detail() and schemes(). Only done() tests
// the pointer first.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& detail() { return *qmsvkrDMForm->ADODS_tmpcxsz1; }
db::DataSet& schemes() { return *qmsvkrDMForm->ADOQ_cxfacx; }

ItemTabShape itemTab() {
    ItemTabShape s;
    s.tabTitle = QStringLiteral("折扣促销方案设置");
    s.kindCaption = QStringLiteral("过滤类型：");
    s.kindTexts = {promotion::KindService, promotion::KindProduct, promotion::KindPackage};
    // The captions double as the kind keys, so both lists must keep the same entries in the same
    // order.
    s.kinds = s.kindTexts;
    s.kindWidth = 120;
    s.setText = QStringLiteral("设置方案");
    s.detailCaption = QStringLiteral("促销方案明细：");
    s.listSize = QSize(740, 210);
    s.detailSize = QSize(740, 170);
    s.zeroPriceWarning = QStringLiteral("设置促销时价格不能为零！");
    return s;
}

} // namespace

TcxfaglForm::TcxfaglForm(QWidget* parent) : ItemRulesWindow(itemTab(), &detail(), parent) {
    setObjectName(QStringLiteral("cxfaglForm"));
    setWindowTitle(QStringLiteral("促销方案管理"));
    // buildQueryTab creates the strip, the buttons and DBGrid3, so it has to run before the
    // binding and the connections below use them.
    addOwnTab(buildQueryTab(), QStringLiteral("折扣促销方案查询"));
    layout()->setContentsMargins(4, 4, 4, 4);
    fixSizeAndCentre(this);

    DBGrid3->setDataSet(&schemes());

    connect(Strip1, &DatePresetStrip::queryRequested, this, &TcxfaglForm::runStoredQuery);
    connect(BitBtn6, &QPushButton::clicked, this, &TcxfaglForm::runTypedQuery);
    connect(BitBtn4, &QPushButton::clicked, this, &TcxfaglForm::printClicked);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TcxfaglForm::buildQueryTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));

    // The strip works on this window's own ksrq and jsrq, passed by address.
    Strip1 = new DatePresetStrip(&ksrq, &jsrq,
                                 {QStringLiteral("Image1"), QStringLiteral("DateEdit1"), QStringLiteral("DateEdit2"),
                                  QStringLiteral("Label5")},
                                 tab);
    Strip1->setObjectName(QStringLiteral("Strip1"));
    BitBtn4 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn4"), tab);
    BitBtn5 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn5"), tab);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), tab, 180);
    Label6 = ui::buddyLabel(QStringLiteral("请输入编号或名称："), Edit2, QStringLiteral("Label6"), tab);
    BitBtn6 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn6"), tab);
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), tab);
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

void TcxfaglForm::prepareAndShow() { showPrepared(cxfaglForm); }

// The strip and the search text are reset before the query runs, because runSchemeQuery reads
// both; a leftover text in Edit2 would otherwise narrow today's list.
void TcxfaglForm::prepare() {
    prepareItems();
    Strip1->resetToToday();
    Edit2->clear();
    runStoredQuery();
}

void TcxfaglForm::fillItemList() { FillPromotionItemScratch(); }

void TcxfaglForm::fillDetail() { FillTypePromotions(currentItem()); }

std::optional<PromotionItem> TcxfaglForm::currentItem() const {
    if (!hasItems())
        return std::nullopt;
    return PromotionItem{items().asString(QStringLiteral("类别")), items().asString(QStringLiteral("编号")),
                         items().asDouble(QStringLiteral("单价"))};
}

void TcxfaglForm::FillTypePromotions(const std::optional<PromotionItem>& item) {
    db::DataSet& d = detail();
    db::DataSet& types = *dm().ADODS_listhyk;
    db::DataSet& rule = *dm().ADOQ_cxsz;

    // Emptying and refilling the scratch table form one transaction, committed only after the last
    // card type is posted.
    db::Transaction tx(dm().mainADOC);
    // Closed around the delete, so that reopening reads the emptied table instead of keeping the
    // previous item's lines.
    d.close();
    dm().execChange(QStringLiteral("delete from [临时促销设置1]"));
    d.open();
    // One width for each of the seven values set below. Column 0 is only the running number, so it
    // gets width 0 and is hidden.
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
        // The rule query is reopened for each card type, since new parameters take effect only
        // with a new open.
        rule.close();
        rule.setParam(QStringLiteral("lb"), item ? item->kind : NoMatchKey);
        rule.setParam(QStringLiteral("bh"), item ? item->code : NoMatchKey);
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
        // Values go in by position, so this order must match the scratch table's columns and the
        // widths above.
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
    // Appending leaves the cursor on the last card type; the grid should start at the first.
    d.first();
}

void TcxfaglForm::openRulesDialog() {
    if (!szfaForm)
        return;
    szfaForm->prepare(items());
    // The dialog is one shared instance and this runs on every opening. Without UniqueConnection
    // each opening would add a connection, and one save would refill the detail several times.
    connect(szfaForm, &TszfaForm::promotionsSaved, this, &TcxfaglForm::promotionsSaved, Qt::UniqueConnection);
    ui::execDialog(szfaForm);
}

void TcxfaglForm::runStoredQuery() { runSchemeQuery(Strip1->storedParams()); }

void TcxfaglForm::runTypedQuery() { runSchemeQuery(Strip1->typedParams()); }

// Both query buttons end here and differ only in the dates they pass. The old filter is removed
// before the new parameters are set, and the text filter is applied to the opened result, so Edit2
// counts for the stored range too.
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
    // A closed query counts as 0 rows rather than being asked for its count.
    const int rows = schemes().isOpen() ? schemes().recordCount() : 0;
    // The period printed is the text standing in the two date edits at this moment.
    cxfareportForm->setCaptions(Strip1->startEdit()->text(), Strip1->endEdit()->text(), QDateTime::currentDateTime(),
                                rows);
    cxfareportForm->preview();
}

// The filter and the open state live in the shared dataset, not in this window, so they are undone
// before the base class finishes closing.
void TcxfaglForm::done(int r) {
    if (qmsvkrDMForm) {
        schemes().setFiltered(false);
        schemes().close();
    }
    ItemRulesWindow::done(r);
}
