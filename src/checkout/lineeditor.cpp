/*
 * Edits one checkout line together with the staff who earn commission on it. StaffLineEditor works
 * on a copy: loadStaff brings the line's staff into a working table, the three buttons change that
 * list, and storeStaff writes it back under the line's kind and key. PricedLineEditor adds
 * discount, unit price, count and total, which recompute one another through priceChanged. setLine
 * must run before the dialog is shown; confirmClicked checks everything and then writes staff and
 * line in one transaction. Both classes clean up in done, which accepting and rejecting pass
 * through.
 */
#include "checkout/lineeditor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "checkout/billlines.h"
#include "checkout/checkoutrules.h"
#include "checkout/tjygtc.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/commissionrules.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"

namespace {

// The position in this list is the parameter number: column 0 is bound as :p0 and column 6 as :p6
// in both inserts below, so a reordering must be made in their column lists too.
const QStringList kStaffColumns = {QStringLiteral("员工编号"), QStringLiteral("员工姓名"), QStringLiteral("员工类型"),
                                   QStringLiteral("提成方式"), QStringLiteral("点单方式"), QStringLiteral("提成比例(%)"),
                                   QStringLiteral("提成金额")};

// One data set of the data module, not one per editor, so two editors cannot hold different staff
// lists at the same time. qmsvkrDMForm must exist when this is called.
db::DataSet& staffList() { return *qmsvkrDMForm->ADODS_tmpygtc1; }

QToolButton* staffButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setAccessibleName(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// --- staff ------------------------------------------------------------------------------

StaffLineEditor::StaffLineEditor(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    makeFixedDialog(this);
}

QGroupBox* StaffLineEditor::makeItemGroup(const QString& title, const QString& codeCaption,
                                          const QString& nameCaption, const QString& thirdCaption, int thirdWidth) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    Label5 = ui::valueLabel(QStringLiteral("Label5"), group, 120);
    Label5->setStyleSheet(QStringLiteral("color: red;"));
    Label6 = ui::valueLabel(QStringLiteral("Label6"), group, 160);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), group, thirdWidth);
    if (thirdWidth <= 0)
        Label7->setWordWrap(true);
    Label1 = ui::buddyLabel(codeCaption, Label5, QStringLiteral("Label1"), group);
    Label2 = ui::buddyLabel(nameCaption, Label6, QStringLiteral("Label2"), group);
    Label3 = ui::buddyLabel(thirdCaption, Label7, QStringLiteral("Label3"), group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Label5, 0, 1);
    grid->addWidget(Label2, 0, 2, Qt::AlignRight);
    grid->addWidget(Label6, 0, 3);
    grid->addWidget(Label3, 1, 0, Qt::AlignRight);
    if (thirdWidth <= 0)
        grid->addWidget(Label7, 1, 1, 1, 3);
    else
        grid->addWidget(Label7, 1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// Call it after the groups are built. ok and cancel are set in here by okCancelButtons, so their
// signals can be connected only afterwards.
void StaffLineEditor::layOut(QGroupBox* item, QGroupBox* figures, QGroupBox* staff, QPushButton*& ok,
                             QPushButton*& cancel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(item);
    layout->addWidget(figures);
    layout->addWidget(staff, 1);
    layout->addLayout(okCancelButtons(this, ok, cancel));
    setMinimumWidth(520);
    fixSizeAndCentre(this);
    NextFieldOnEnter::install(this);
}

QGroupBox* StaffLineEditor::makeStaffGroup(const QString& title, const QString& bedCaption) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto* layout = new QVBoxLayout(group);
    // Without a caption ComboBox1 and Label13 stay null; fillBeds tests for that, and
    // confirmClicked reads them for service lines alone.
    if (!bedCaption.isEmpty()) {
        ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), group);
        ComboBox1->setMinimumWidth(120);
        Label13 = ui::valueLabel(QStringLiteral("Label13"), group);
        auto* bed = new QHBoxLayout;
        bed->addWidget(ui::buddyLabel(bedCaption, ComboBox1, QStringLiteral("Label12"), group));
        bed->addWidget(ComboBox1);
        bed->addSpacing(16);
        bed->addWidget(Label13);
        bed->addStretch();
        layout->addLayout(bed);
    }
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), group);
    DBGrid1->setMinimumHeight(110);
    SpeedButton1 = staffButton(QStringLiteral("添加"), QStringLiteral("SpeedButton1"), group);
    SpeedButton2 = staffButton(QStringLiteral("修改"), QStringLiteral("SpeedButton2"), group);
    SpeedButton3 = staffButton(QStringLiteral("删除"), QStringLiteral("SpeedButton3"), group);
    auto* staff = new QHBoxLayout;
    staff->addWidget(DBGrid1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch();
    staff->addLayout(buttons);
    layout->addLayout(staff);
    connect(SpeedButton1, &QToolButton::clicked, this, &StaffLineEditor::addStaffClicked);
    connect(SpeedButton2, &QToolButton::clicked, this, &StaffLineEditor::modifyStaffClicked);
    // A double click on a row does the same as 修改.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &StaffLineEditor::modifyStaffClicked);
    connect(SpeedButton3, &QToolButton::clicked, this, &StaffLineEditor::deleteStaffClicked);
    return group;
}

// Closes the list, replaces the working rows, and opens the list again after the commit so that
// the grid reads the new rows. A negative key skips the copying and leaves the list empty.
void StaffLineEditor::loadStaff(const QString& kind, qint64 key) {
    db::DataSet& list = staffList();
    list.close();
    {
        // Emptying and refilling belong together: the commit is reached only after the last row is
        // copied, so a failure halfway does not commit a partial list.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        qmsvkrDMForm->execChange(QStringLiteral("delete from [临时员工提成1]"));
        if (key >= 0) {
            db::DataSet& rows = *qmsvkrDMForm->ADOQ_tmpygtcxx;
            rows.close();
            rows.setParam(QStringLiteral("lb"), kind);
            rows.setParam(QStringLiteral("bh"), key);
            rows.open();
            for (rows.first(); !rows.eof(); rows.next()) {
                QVariantMap p;
                for (int c = 0; c < kStaffColumns.size(); ++c)
                    p.insert(QStringLiteral("p%1").arg(c), rows.value(kStaffColumns[c]));
                qmsvkrDMForm->execChange(
                    QStringLiteral("insert into [临时员工提成1] ([员工编号],[员工姓名],[员工类型],[提成方式],[点单方式],"
                                   "[提成比例(%)],[提成金额]) values(:p0,:p1,:p2,:p3,:p4,:p5,:p6)"),
                    p);
            }
            rows.close();
        }
        tx.commit();
    }
    DBGrid1->setDataSet(&list);
    list.open();
    // Column 2, 员工类型, gets no place in this layout but is still copied in and out, so it must stay
    // in kStaffColumns.
    catalogue::layoutColumns(DBGrid1, {{kStaffColumns[0], 60},
                                       {kStaffColumns[1], 60},
                                       {kStaffColumns[3], 92},
                                       {kStaffColumns[4], 60},
                                       {kStaffColumns[5], 70},
                                       {kStaffColumns[6], 60}});
    list.first();
}

void StaffLineEditor::fillBeds(const QString& bed) {
    if (!ComboBox1)
        return;
    catalogue::fillList(ComboBox1, qmsvkrDMForm->listColumn(QStringLiteral("select [座号] from [床位信息] order by [座号]")));
    catalogue::selectItem(ComboBox1, bed);
}

// Deleting first makes a repeated store replace the rows instead of doubling them. The caller's
// transaction has to cover the delete and the inserts, or a failure between them would lose the
// line's staff.
QString StaffLineEditor::storeStaff(const QString& kind, qint64 key) {
    qmsvkrDMForm->execChange(QStringLiteral("delete from [临时员工提成2] where [类别]=:lb and [编号]=:bh"),
                             {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), key}});
    db::DataSet& list = staffList();
    QString text;
    // With the list closed the line ends up with no staff rows and an empty staff text.
    if (!list.isOpen())
        return text;
    // Reads by row number, without stepping through the list with first and next as loadStaff does
    // on its source.
    for (int row = 0; row < list.recordCount(); ++row) {
        QVariantMap p{{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), key}};
        for (int c = 0; c < kStaffColumns.size(); ++c)
            p.insert(QStringLiteral("p%1").arg(c), list.valueAt(row, list.fieldIndexOrThrow(kStaffColumns[c])));
        qmsvkrDMForm->execChange(
            QStringLiteral("insert into [临时员工提成2] ([类别],[编号],[员工编号],[员工姓名],[员工类型],[提成方式],"
                           "[点单方式],[提成比例(%)],[提成金额]) values(:lb,:bh,:p0,:p1,:p2,:p3,:p4,:p5,:p6)"),
            p);
        // Employees 01 and 05 give "01 05 ", with the space after the last number too.
        text += p.value(QStringLiteral("p0")).toString() + u' ';
    }
    return text;
}

void StaffLineEditor::addStaffClicked() {
    const QString kind = ruleKind();
    const QString code = ruleCode();
    // Checked before the picker opens: an item without a commission strategy takes no staff, so
    // there would be nothing to enter.
    if (!HasCommissionStrategy(qmsvkrDMForm->mainADOC, kind, code)) {
        ui::warn(kind == checkout::KindProduct ? QStringLiteral("该产品没有提成策略，不参与提成！")
                                                : QStringLiteral("该服务项目没有提成策略，不参与提成！"),
                 this);
        return;
    }
    if (!tjygtcForm)
        return;
    tjygtcForm->setUpAdd(kind, code, commissionBase());
    ui::execDialog(tjygtcForm);
}

// setUpModify decides whether there is something to modify; when it returns false the picker is
// not opened.
void StaffLineEditor::modifyStaffClicked() {
    if (!tjygtcForm || !tjygtcForm->setUpModify(ruleKind(), ruleCode(), commissionBase()))
        return;
    ui::execDialog(tjygtcForm);
}

void StaffLineEditor::deleteStaffClicked() {
    db::DataSet& list = staffList();
    if (!list.isOpen() || list.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要从列表中删除该员工提成？"), this))
        return;
    // Removes the row from the working list. The line's own rows in [临时员工提成2] change when 确定 runs
    // storeStaff, so 取消 leaves them as they were.
    list.deleteRow();
}

void StaffLineEditor::closeStaff() {
    // staffList dereferences the data module, so a dialog closed after the module is gone must not
    // reach it.
    if (qmsvkrDMForm)
        staffList().close();
}

// QDialog sends accept, reject and the window's close button through done, so the shared list is
// closed however the dialog ends.
void StaffLineEditor::done(int r) {
    closeStaff();
    QDialog::done(r);
}

// --- service and product lines -------------------------------------------------------------

PricedLineEditor::PricedLineEditor(const Shape& shape, QWidget* parent)
    : StaffLineEditor(shape.objectName, shape.caption, parent), m_service(shape.service) {
    GroupBox1 = makeItemGroup(shape.itemGroup, shape.codeCaption, shape.nameCaption, QStringLiteral("促销方案："), 0);

    GroupBox2 = new QGroupBox(QStringLiteral("折扣及价格"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    CurrencyEdit1 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit1"));
    // The list price and, further down, the total are display fields; the operator changes the
    // discount, the price and the count.
    CurrencyEdit1->setEnabled(false);
    CurrencyEdit1->setReadOnly(true);
    Edit1 = ui::numberEdit(QStringLiteral("Edit1"), GroupBox2);
    DecimalKeyFilter::install(Edit1);
    CurrencyEdit2 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit2"));
    Edit2 = ui::numberEdit(QStringLiteral("Edit2"), GroupBox2);
    DigitKeyFilter::install(Edit2);
    CurrencyEdit3 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit3"));
    CurrencyEdit3->setEnabled(false);
    CurrencyEdit3->setReadOnly(true);
    Label4 = ui::buddyLabel(QStringLiteral("原价："), CurrencyEdit1, QStringLiteral("Label4"), GroupBox2);
    Label8 = ui::buddyLabel(QStringLiteral("折扣："), Edit1, QStringLiteral("Label8"), GroupBox2);
    Label9 = ui::buddyLabel(QStringLiteral("优惠价："), CurrencyEdit2, QStringLiteral("Label9"), GroupBox2);
    Label10 = ui::buddyLabel(shape.countCaption, Edit2, QStringLiteral("Label10"), GroupBox2);
    Label11 = ui::buddyLabel(QStringLiteral("总金额："), CurrencyEdit3, QStringLiteral("Label11"), GroupBox2);
    auto* prices = new QGridLayout(GroupBox2);
    prices->addWidget(Label4, 0, 0, Qt::AlignRight);
    prices->addWidget(CurrencyEdit1, 0, 1);
    prices->addWidget(Label8, 0, 2, Qt::AlignRight);
    prices->addWidget(Edit1, 0, 3);
    prices->addWidget(Label9, 0, 4, Qt::AlignRight);
    prices->addWidget(CurrencyEdit2, 0, 5);
    prices->addWidget(Label10, 1, 0, Qt::AlignRight);
    prices->addWidget(Edit2, 1, 1);
    prices->addWidget(Label11, 1, 2, Qt::AlignRight);
    prices->addWidget(CurrencyEdit3, 1, 3);

    GroupBox3 = makeStaffGroup(shape.staffGroup, shape.service ? QStringLiteral("座位：") : QString());

    // Creates BitBtn1 and BitBtn2, so it has to precede the connect on BitBtn1 below.
    layOut(GroupBox1, GroupBox2, GroupBox3, BitBtn1, BitBtn2);

    // On leaving the field the text is corrected first and the handler runs after it. The rule
    // objects are kept so that discountLeft and countLeft can run the same steps from code.
    m_discountExit = &DefaultOnExit::install(Edit1, QStringLiteral("1")).atMost(1).then([this] { discountChanged(); });
    m_countExit = &DefaultOnExit::install(Edit2, QStringLiteral("1")).then([this] { countChanged(); });
    // valueChanged also fires when code sets the value, which is why the methods below block
    // signals around setValue and call priceChanged themselves.
    connect(CurrencyEdit2, &QDoubleSpinBox::valueChanged, this, [this] { priceChanged(); });
    connect(BitBtn1, &QPushButton::clicked, this, &PricedLineEditor::confirmClicked);
}

QString PricedLineEditor::ruleKind() const { return m_service ? checkout::KindService : checkout::KindProduct; }
QString PricedLineEditor::ruleCode() const { return Label5->text(); }
// The discounted price of one count as it stands in the field, so staff added after a price change
// are reckoned on the new price.
double PricedLineEditor::commissionBase() const { return CurrencyEdit2->value(); }

// The list price and the count must be in place before priceChanged, which reads both. For a list
// price other than zero it also replaces the factor shown here by one worked out from the two
// prices, with two decimals.
void PricedLineEditor::setPrices(double listPrice, double factor, const QString& count, double unitPrice,
                                 double total) {
    showFactor(formatNumber(factor));
    Edit2->setText(count);
    CurrencyEdit1->setValue(listPrice);
    {
        // Blocked so that priceChanged runs exactly once, by the call below. Relying on the signal
        // would skip it whenever the new price equals the one already in the field.
        const QSignalBlocker quiet(CurrencyEdit2);
        CurrencyEdit2->setValue(unitPrice);
    }
    priceChanged();
    // Placed last, over the total priceChanged has just computed, so the line opens with its
    // stored total. That figure stands until the price or count is worked out again.
    CurrencyEdit3->setValue(total);
}

void PricedLineEditor::setLine(const Line& line) {
    Label5->setText(line.code);
    Label6->setText(line.name);
    Label7->setText(line.promotion);
    setPrices(line.listPrice, line.factor, line.count, line.unitPrice, line.total);
    // An appended line has no stored staff, and -1 makes loadStaff leave the list empty.
    loadStaff(ruleKind(), line.appended ? -1 : line.key);
    tjbz = line.appended;
    mxbh = line.key;
    yhjje = line.totalBefore;
    bpdj = line.floorPrice;
    // Must be cleared for each line: done keeps a new line when qdbz is true, so a value left from
    // an earlier line would keep one that was cancelled.
    qdbz = false;
}

// Parsed anew on each call. Text that is no number raises ConversionError, which priceChanged and
// confirmClicked catch.
qint64 PricedLineEditor::countValue() const { return parseInteger(Edit2->text()); }

void PricedLineEditor::discountLeft() { m_discountExit->apply(); }

void PricedLineEditor::countLeft() { m_countExit->apply(); }

// Text and memory are set together; discountChanged takes any difference between them as an entry
// by the operator.
void PricedLineEditor::showFactor(const QString& text) {
    Edit1->setText(text);
    m_shownFactor = text;
}

// A price of 66.66 on a list price of 100 shows as 0.67. Leaving the field untouched must not turn
// the price into 67, so an unchanged factor returns early.
void PricedLineEditor::discountChanged() {
    const double factor = parseFloat(Edit1->text());
    // Compared as numbers, so retyping 0.80 as 0.8 is no change.
    if (!m_shownFactor.isEmpty() && factor == parseFloat(m_shownFactor))
        return;
    // The price keeps its old value and the entry stays as typed; 确定 refuses it again.
    if (factor < 0) {
        ui::warn(QStringLiteral("折扣不能小于零！"), this);
        return;
    }
    {
        // Keeps the signal from running priceChanged a second time. The direct call below also
        // covers a price that comes out the same, where no signal would fire.
        const QSignalBlocker quiet(CurrencyEdit2);
        CurrencyEdit2->setValue(PriceOfFactor(factor, CurrencyEdit1->value()));
    }
    priceChanged();
}

void PricedLineEditor::priceChanged() {
    const double listPrice = CurrencyEdit1->value();
    // A list price of zero gives no ratio to show, so the factor stays as it is. Otherwise 80 on a
    // list price of 100 shows as 0.80, and that text becomes the remembered factor.
    if (listPrice != 0)
        showFactor(QString::number(FactorOfPrice(CurrencyEdit2->value(), listPrice, 0), 'f', 2));
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("1"));
    // A count that is no number yet is reported when it is left or at 确定.
    try {
        CurrencyEdit3->setValue(LineTotal(countValue(), CurrencyEdit2->value()));
    } catch (const ConversionError&) {
    }
}

// On leaving the count an empty field has already become "1" here; 3 at a price of 50 gives 150.
void PricedLineEditor::countChanged() { CurrencyEdit3->setValue(LineTotal(countValue(), CurrencyEdit2->value())); }

// Runs the checks in order, each refusal returning with the dialog open, and writes nothing to the
// line or its staff until all have passed.
void PricedLineEditor::confirmClicked() {
    // An empty entry counts as 1 here as well, so the result does not depend on the exit rules
    // having run.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("1"));
    double factor = 0;
    qint64 count = 0;
    try {
        factor = parseFloat(Edit1->text());
        count = countValue();
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        return;
    }
    const QString unit = m_service ? QStringLiteral("次数") : QStringLiteral("数量");
    // Both ends are allowed: 0 gives the item away, 1 is the full price.
    if (factor < 0 || factor > 1) {
        ui::warn(QStringLiteral("折扣必须在0到1之间！"), this);
        Edit1->setFocus();
        return;
    }
    if (count < 0) {
        ui::warn(unit + QStringLiteral("不能小于零！"), this);
        Edit2->setFocus();
        return;
    }
    const double price = CurrencyEdit2->value();
    // Worked out afresh from price and count, because CurrencyEdit3 may still show the total
    // handed over by setPrices.
    const double total = LineTotal(count, price);
    if (!qmsvkrDMForm)
        return;
    // The line being edited must be the current one of this set: the points are read from it and
    // updateCurrent writes to it.
    LineSet set = lines();
    if (!set.hasLines())
        return;
    const db::DataSet& ds = *set.dataSet();
    // Whether the line earns points, and how many per count, comes from the line itself; an empty
    // result is treated below as out of range.
    const std::optional<int> points =
        LinePoints(ds.asBool(QStringLiteral("启用积分")), int(ds.asInt(unitPointsColumn())), count);
    if (total > checkout::MaxMoney || !points) {
        ui::warn(QStringLiteral("总金额或积分超出范围，请检查") + unit + QStringLiteral("和优惠价！"), this);
        Edit2->setFocus();
        return;
    }
    // Shown before the last two checks, so a refusal for stock or floor price leaves the total of
    // the refused entry on view.
    CurrencyEdit3->setValue(total);
    if (!stockAllows(count))
        return;
    // The floor applies to the price of one count, not to the line's total.
    if (BelowFloorPrice(price, bpdj)) {
        ui::warn(FloorPriceMessage(bpdj), this);
        CurrencyEdit2->setFocus();
        return;
    }
    {
        // The staff rows and the line's 员工 text are two records of the same list. storeStaff runs
        // while the values are being gathered, so one commit covers both.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        QVariantMap values{{QStringLiteral("员工"), storeStaff(ruleKind(), mxbh)},
                           {QStringLiteral("折扣"), factor},
                           {QStringLiteral("优惠价"), price},
                           {countColumn(), count},
                           {QStringLiteral("合计"), total},
                           {QStringLiteral("积分"), *points},
                           {QStringLiteral("促销方案"), Label7->text()}};
        if (m_service) {
            // No bed selected is stored as an empty text.
            values.insert(QStringLiteral("床位"), ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText());
            values.insert(QStringLiteral("服务时间"), Label13->text());
        }
        set.updateCurrent(values);
        tx.commit();
    }
    // Sent after the commit, as a difference: a line that went from 100 to 80 sends -20, and a new
    // line with 0 before sends its whole total.
    emit totalChanged(total - yhjje);
    // Must precede accept, which leads into done; there a new line with qdbz still false is
    // removed.
    qdbz = true;
    accept();
}

void PricedLineEditor::done(int r) {
    // A new line closed without 确定 is no line.
    if (tjbz && !qdbz && qmsvkrDMForm) {
        LineSet set = lines();
        // Located by key, since the current row need not be this line any more. If the set is
        // closed or does not hold the line, it is deleted from the table directly.
        if (set.isOpen() && set.dataSet()->locate(QStringLiteral("编号"), mxbh))
            set.removeCurrent();
        else
            qmsvkrDMForm->execChange(QStringLiteral("delete from [%1] where [编号]=:bh").arg(set.table()),
                                     {{QStringLiteral("bh"), mxbh}});
    }
    // Comes last, as it closes the staff list and ends the dialog; the new line is gone by the
    // time the caller goes on.
    StaffLineEditor::done(r);
}
