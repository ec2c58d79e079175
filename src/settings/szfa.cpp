/*
 * Edits the promotion of one item and writes it as one row per card type, for that item or for
 * each priced item of its kind. prepare() resets the window, restores the stored scheme and fills
 * the working list that the grid shows. save() collects the items to write and goes to switchOn(),
 * which checks everything and then replaces the rows, or to switchOff(), which keeps the rows but
 * neutralises them. cxlb carries the kind from prepare() to the save, and yqycx whether the
 * promotion was on when the window opened. After a successful save a signal reports the item and
 * the window closes.
 */
#include "settings/szfa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/itemscratch.h"
#include "settings/promotionrules.h"
#include "settings/xgyh.h"

TszfaForm* szfaForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The form in which setDay() reads the stored days, the same one PromotionInForce() expects.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kGrey = QStringLiteral("color: gray;");
const QString kBlack = QStringLiteral("color: black;");
const QString kBlue = QStringLiteral("color: blue;");

// Names the two scratch data sets and their tables for the base class, which takes them in its
// constructor.
SchemeTables promotionTables() {
    return {qmsvkrDMForm->ADODS_tmpcxsz1, QStringLiteral("临时促销设置1"), qmsvkrDMForm->ADODS_tmpcxsz2,
            QStringLiteral("临时促销设置2")};
}

// The check box that applies a save to every item of the kind.
QString wholeKindText(const QString& kind) {
    if (kind == promotion::KindService)
        return QStringLiteral("所有服务项目都启用此方案");
    if (kind == promotion::KindProduct)
        return QStringLiteral("所有产品都启用此方案");
    if (kind == promotion::KindPackage)
        return QStringLiteral("所有套餐都启用此方案");
    // An unknown kind gives an empty text, and prepare() then leaves the caption as it is.
    return {};
}

// A missing or unreadable day becomes today, so the edit is never given an invalid date.
void setDay(QDateEdit* edit, const QString& day) {
    const QDate d = QDate::fromString(day.trimmed(), kDayFormat);
    edit->setDate(d.isValid() ? d : QDate::currentDate());
}

} // namespace

// One item a save writes rows for.
struct TszfaForm::Target {
    // Code, name and price are copied out, so the save does not depend on a data set staying on
    // its row.
    QString code;
    QString name;
    double price = 0;
};

// A line of the per-type list as it stands.
struct TszfaForm::TypeLine {
    // The defaults describe a line without a promotion: full factor, nothing off.
    QString type;
    QString mode;
    double factor = 1;
    double amountOff = 0;
    double finalPrice = 0;
};

// The base class is constructed first, so GroupBox1 and the working list can be used below.
// Signals are connected last, after the widgets that updateControls() touches exist.
TszfaForm::TszfaForm(QWidget* parent) : ItemSchemeDialog(promotionTables(), 120, parent) {
    setObjectName(QStringLiteral("szfaForm"));
    setWindowTitle(QStringLiteral("设置方案"));

    CheckBox1 = ui::checkBox(QStringLiteral("启用促销方案"), QStringLiteral("CheckBox1"), this);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), this);
    DateEdit2 = ui::dateEdit(QStringLiteral("DateEdit2"), this);
    for (QDateEdit* e : {DateEdit1, DateEdit2})
        e->setDate(QDate::currentDate());
    Label9 = ui::buddyLabel(QStringLiteral("促销方案有效期："), DateEdit1, QStringLiteral("Label9"), this);
    Label10 = ui::buddyLabel(QStringLiteral("至"), DateEdit2, QStringLiteral("Label10"), this);

    RadioButton1 = new QRadioButton(QStringLiteral("所有会员享有优惠"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    // The order is part of the stored data: [优惠形式] keeps the index, 0 for the discount and 1 for
    // the fixed amount. Reordering the entries would make stored rows open with the wrong mode.
    ComboBox1->addItems({promotion::ModeDiscount, promotion::ModeFixed});
    Label11 = ui::buddyLabel(QStringLiteral("优惠方式："), ComboBox1, QStringLiteral("Label11"), this);
    Edit1 = ui::decimalEdit(QStringLiteral("Edit1"), this, 80);
    // As a factor, 1 means the full price, so an untouched window takes nothing off.
    Edit1->setText(QStringLiteral("1"));
    // The value is a factor or an amount, as the mode says; its name follows.
    ui::setCaption(Edit1, PromotionValueCaption(ComboBox1->currentText()));
    connect(ComboBox1, &QComboBox::currentTextChanged, Edit1,
            [this](const QString& mode) { ui::setCaption(Edit1, PromotionValueCaption(mode)); });

    RadioButton2 = new QRadioButton(QStringLiteral("指定会员享有优惠"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label12 = new QLabel(QStringLiteral("提示：选中会员类型后设置优惠"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("修改优惠"));
    Label12->setBuddy(SpeedButton1);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setFixedSize(450, 150);
    // The text is a start value; prepare() replaces it to suit the kind of the item.
    CheckBox2 = ui::checkBox(QStringLiteral("所有服务项目都启用此方案"), QStringLiteral("CheckBox2"), this);
    CheckBox2->setStyleSheet(QStringLiteral("color: red;"));

    BitBtn1 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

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

    // The grid shows the same list that modifyTypeClicked() hands to the editor and typeLines()
    // reads at the save.
    DBGrid1->setDataSet(&workingList());

    connect(CheckBox1, &QCheckBox::toggled, this, &TszfaForm::updateControls);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing RadioButton2 also toggles this one.
    connect(RadioButton1, &QRadioButton::toggled, this, &TszfaForm::updateControls);
    connect(SpeedButton1, &QToolButton::clicked, this, &TszfaForm::modifyTypeClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click reaches the grid even when the button is greyed, so the button's state is
        // tested here as well.
        if (SpeedButton1->isEnabled())
            modifyTypeClicked();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TszfaForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before the window is shown. The reset comes before restoreScheme(), because that method
// leaves the radio buttons alone when the promotion is off.
void TszfaForm::prepare(const db::DataSet& item) {
    const QString kind = item.asString(QStringLiteral("类别"));
    const QString code = item.asString(QStringLiteral("编号"));
    showItem(item);
    if (const QString wholeKind = wholeKindText(kind); !wholeKind.isEmpty())
        CheckBox2->setText(wholeKind);

    {
        // Keeps the resets from calling updateControls() on a half-prepared window; it is called
        // once after the scheme is restored.
        const QSignalBlocker quiet1(CheckBox1);
        const QSignalBlocker quiet2(RadioButton1);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
        RadioButton1->setChecked(true);
    }
    restoreScheme(kind, code);
    updateControls();
    copyDetailToWorkingList({0, 70, 60, 70, 68, 70, 70});
    // The saving methods use this as [类别] in their statements, so it has to be that of the item
    // shown.
    cxlb = kind;
}

// Reads one row although an item has one per card type. That is enough, because switchOn() writes
// the same scheme columns into each of them.
void TszfaForm::restoreScheme(const QString& kind, const QString& code) {
    db::DataSet& stored = dm().openChange(QStringLiteral("select * from [促销设置] where [类别]=:lb and [编号]=:bh"),
                                          {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), code}});
    bool on = false;
    QString firstDay, lastDay;
    int form = promotion::FormAllMembers;
    int position = 0;
    double value = 1;
    // Without a row the defaults above stand, and the item opens as one whose promotion is off.
    if (!stored.isEmpty()) {
        on = stored.asBool(QStringLiteral("启用促销"));
        firstDay = stored.asString(QStringLiteral("促销日期起"));
        lastDay = stored.asString(QStringLiteral("促销日期止"));
        form = int(stored.asInt(QStringLiteral("促销形式")));
        position = int(stored.asInt(QStringLiteral("优惠形式")));
        value = stored.asDouble(QStringLiteral("优惠值"));
    }
    // The values are in local variables by now, so the data set is released before the controls
    // change.
    stored.close();

    const QSignalBlocker quiet1(CheckBox1);
    const QSignalBlocker quiet2(RadioButton1);
    // Remembers the stored state, not the box: switchOff() asks for confirmation only when there
    // was a promotion to cancel.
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
    // A stored position outside the list falls back to the first mode. The combo box is not
    // blocked, so the caption of Edit1 follows a change of mode.
    ComboBox1->setCurrentIndex(position >= 0 && position < ComboBox1->count() ? position : 0);
    Edit1->setText(formatNumber(value));
    (form == promotion::FormAllMembers ? RadioButton1 : RadioButton2)->setChecked(true);
}

// Derives each enabled state from the two buttons. Off greys everything but CheckBox1; on with all
// members opens the mode and value; on with chosen members opens the per-type button instead.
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
    // Without lines there is no card type to edit. This test also serves the double click on an
    // empty grid.
    if (!hasWorkingLines() || !xgyhForm)
        return;
    // Label7 holds the item's price as text, which save() parses too. What the dialog changes in
    // the list counts at the save, when typeLines() reads it again.
    xgyhForm->prepare(workingList(), Label7->text());
    ui::execDialog(xgyhForm);
}

QList<TszfaForm::Target> TszfaForm::kindTargets() const {
    QList<Target> targets;
    // The kind decides which list to read and what its code, name and price fields are called. A
    // kind without a list yields no items.
    const ItemSource source = ItemSourceOf(cxlb);
    if (!source.list)
        return targets;
    ForEachEnabledItem(source, [&](const db::DataSet& item) {
        // Items priced 0 are left out: nothing can be taken off them.
        if (const double price = item.asDouble(source.priceField); price != 0)
            targets.append({item.asString(source.codeField), item.asString(source.nameField), price});
    });
    return targets;
}

// Takes a copy of the lines in list order. A list that is not open gives an empty result instead
// of an error.
QList<TszfaForm::TypeLine> TszfaForm::typeLines() {
    QList<TypeLine> lines;
    db::DataSet& list = workingList();
    if (!list.isOpen())
        return lines;
    db::DataSet::Walk walk(list); // the window's grid stays on its row
    for (list.first(); !list.eof(); list.next())
        lines.append({list.asString(QStringLiteral("会员类型")), list.asString(QStringLiteral("优惠方式")),
                      list.asDouble(QStringLiteral("优惠折扣")), list.asDouble(QStringLiteral("优惠金额")),
                      list.asDouble(QStringLiteral("最终售价"))});
    list.first();
    return lines;
}

void TszfaForm::save() {
    // An emptied value counts as 0, so that decimalValue() in switchOn() finds a number to read.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    // For a single item the labels of the window are the source, so the price used is the one the
    // user sees.
    const QList<Target> targets =
        CheckBox2->isChecked() ? kindTargets()
                               : QList<Target>{{Label5->text(), Label6->text(), parseFloat(Label7->text())}};
    // False means that a check failed or the user declined: nothing was written, and the window
    // stays open with its entries.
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
    // One statement covers the rows of all card types of an item, since the card type is not in
    // its condition. An item without rows is simply not affected, and the transaction switches
    // several items off together.
    for (const Target& t : targets)
        dm().execChange(QStringLiteral("update [促销设置] set [启用促销]=0,[促销形式]=1,[优惠形式]=0,[优惠值]=1,"
                                       "[优惠方式]='无优惠',[优惠折扣]=1,[优惠金额]=0,[最终售价]=:zzsj "
                                       "where [类别]=:lb and [编号]=:bh"),
                        {{QStringLiteral("zzsj"), t.price}, {QStringLiteral("lb"), cxlb}, {QStringLiteral("bh"), t.code}});
    tx.commit();
    return true;
}

// Works in three stages: read and check the entries, settle the values common to the rows, then
// delete and insert in one transaction. A false return comes from the first stage only.
bool TszfaForm::switchOn(const QList<Target>& targets) {
    const bool allMembers = RadioButton1->isChecked();
    const bool wholeKind = CheckBox2->isChecked();
    const QString mode = ComboBox1->currentText();

    // Everything is checked before a row is deleted.
    double value = 0;
    try {
        value = decimalValue(Edit1);
    } catch (const ConversionError& e) {
        // The value matters only when it holds for all members; there a text that is not a number
        // stops the save.
        if (allMembers) {
            ui::error(e.message(), this);
            Edit1->setFocus();
            return false;
        }
        // Unused with a setting per card type; kept as editor state only.
        value = 0;
    }
    // Equal days pass and make a promotion of one day, as both ends count.
    if (DateEdit1->date() > DateEdit2->date()) {
        ui::warn(QStringLiteral("促销方案有效期的开始日期不能晚于结束日期！"), this);
        DateEdit1->setFocus();
        return false;
    }
    // Read once, so that the checks and the inserts below work on the same values.
    const QList<TypeLine> lines = typeLines();
    for (const Target& t : targets) {
        // The item is named only when many are saved at once; for a single item the empty name
        // selects the shorter message.
        const QString itemName = wholeKind ? t.name : QString();
        if (allMembers) {
            if (const QString problem = PromotionValueProblem(mode, t.price, value, itemName); !problem.isEmpty()) {
                ui::warn(problem, this);
                Edit1->setFocus();
                return false;
            }
            // With one setting for all members the lines' own values are not used, so they are not
            // checked.
            continue;
        }
        // Each line is tested against each item, because an amount that suits one price can exceed
        // another: 20 off is accepted at 100 and refused at 15.
        for (const TypeLine& line : lines) {
            // Picks the number that the line's mode goes by. A line without a promotion passes,
            // since PromotionValueProblem() objects to the two real modes only.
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
        // For the item shown, the list already holds values for its price, so they are stored as
        // they stand.
        if (!wholeKind)
            return {line.mode, {line.factor, line.amountOff, line.finalPrice}};
        // The card type's factor or amount carries over; the rest follows each item's price.
        const double entered = line.mode == promotion::ModeFixed ? line.amountOff : line.factor;
        // An amount of 30 gives a factor of 0.75 and a price of 90 on an item at 120, but 0.5 and
        // 30 on one at 60.
        return {line.mode, PromotionValues(line.mode, price, entered)};
    };

    const int form = allMembers ? promotion::FormAllMembers : promotion::FormPerType;
    const QString firstDay = DateEdit1->text();
    const QString lastDay = DateEdit2->text();
    // Taken once before the loops, so the rows of one save carry the same time.
    const QString savedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString scheme = PromotionSchemeText(form, mode, Edit1->text().trimmed());
    const QString insert = QStringLiteral(
        "insert into [促销设置] ([类别],[编号],[名称],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价],"
        "[日期],[促销时间],[促销方案],[启用促销],[促销日期起],[促销日期止],[促销形式],[优惠形式],[优惠值])"
        " values(:lb,:bh,:mc,:hylx,:dj,:yhfs,:yhzk,:yhje,:zzsj,:rq,:cxsj,:cxfa,:qycx,:qsrq,:zzrq,:cxxs,:yhxs,:yhz)");

    // The old rows go only together with the new ones.
    db::Transaction tx(dm().mainADOC);
    // The whole kind is cleared, not just the targets, so an item left out because it is priced 0
    // ends up without rows.
    if (wholeKind)
        dm().execChange(QStringLiteral("delete from [促销设置] where [类别]=:lb"), {{QStringLiteral("lb"), cxlb}});
    else
        dm().execChange(QStringLiteral("delete from [促销设置] where [类别]=:lb and [编号]=:bh"),
                        {{QStringLiteral("lb"), cxlb}, {QStringLiteral("bh"), Label5->text()}});
    // Writes one row for each pair of item and card type: 3 items and 4 card types give 12 rows.
    // The deletion above keeps them from meeting older rows with the same key.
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
    // Up to here an exception leaves the old rows in force.
    tx.commit();
    return true;
}

// Reports the item shown in the window, also after a save over the whole kind, so a receiver
// cannot tell from the signal how many items changed.
void TszfaForm::refreshWindow() {
    emit promotionsSaved(PromotionItem{cxlb, Label5->text(), parseFloat(Label7->text())});
}

