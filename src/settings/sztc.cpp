/*
 * Edits the commission rule of one item, or of a whole kind of items, and stores it as one row per
 * employee type. prepare() resets the controls, restores the stored setting and copies the
 * per-type detail into a working list, which the grid shows and the dialog behind SpeedButton1
 * edits. save() reads the edits, the chosen targets and that list into memory, and only then swaps
 * the rows in one transaction. The kind left in tclb by prepare() steers the save, so prepare()
 * has to run before the dialog is shown.
 */
#include "settings/sztc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/commissionedits.h"
#include "settings/commissionrules.h"
#include "settings/itemscratch.h"
#include "settings/xgtc.h"

TsztcForm* sztcForm = nullptr;

namespace {

// Dereferences the global without a check, so the data module must exist before any call.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The six values of a per-type line by position after the type and method:
// 轮单 percentage, 轮单 amount, 点单 percentage, 点单 amount, 其它 percentage, 其它 amount.
constexpr int kFirstValueColumn = 3;

// Evaluated in the constructor's initializer list: qmsvkrDMForm must already point to the data
// module when the dialog is created.
SchemeTables commissionTables() {
    return {qmsvkrDMForm->ADODS_tmpxstc1, QStringLiteral("临时销售提成1"), qmsvkrDMForm->ADODS_tmpxstc2,
            QStringLiteral("临时销售提成2")};
}

// The kind's own texts: the check box that applies a save to every item of
// the kind, and who earns the commission.
struct KindTexts {
    QString kind;
    QString applyToAll;
    QString explanation;
};

// Built on the first call and shared afterwards. A kind needs an entry here to get its captions,
// because setCaptionsFor() changes nothing for a kind it does not find.
const QList<KindTexts>& kindTexts() {
    static const QList<KindTexts> all{
        {commission::KindService, QStringLiteral("所有服务项目都按照该策略提成"),
         QStringLiteral("说明：指项目在会员消费时服务员工的提成。")},
        {commission::KindProduct, QStringLiteral("所有产品都按照该策略提成"),
         QStringLiteral("说明：指产品在会员消费时服务员工的提成。")},
        {commission::KindCard, QStringLiteral("所有会员卡都按照该策略提成"),
         QStringLiteral("说明：指会员卡在销售时美容顾问的提成。")},
        {commission::KindPackage, QStringLiteral("所有套餐都按照该策略提成"),
         QStringLiteral("说明：指套餐在销售时美容顾问的提成。")},
    };
    return all;
}

// An item that gets rules; the price is what DerivePairValues() converts between percentage and
// amount with.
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
    // 1 when one setting serves all employee types, 2 when each type has its own. restoreSetting()
    // picks the radio button by it.
    int form = 1;
    // Position in ComboBox1 for a unified rule; stays 0 for per-type rules.
    int result = 0;
    // The three numbers as entered, stored beside the derived values so that the edits can be
    // refilled later. They stay 0 for per-type rules and for the method "none".
    std::array<double, 3> typed{};
};

} // namespace

TsztcForm::TsztcForm(QWidget* parent) : ItemSchemeDialog(commissionTables(), 160, parent) {
    setObjectName(QStringLiteral("sztcForm"));
    setWindowTitle(QStringLiteral("设置提成"));

    GroupBox2 = new QGroupBox(QStringLiteral("提成设置"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    RadioButton1 = new QRadioButton(QStringLiteral("所有员工统一提成"), GroupBox2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), GroupBox2);
    // The order is part of the stored data: save() writes the chosen index to 提成结果 and
    // restoreSetting() selects by it. Reordering or inserting entries would change the meaning of
    // rows already saved.
    ComboBox1->addItems({commission::MethodNone, commission::MethodPercent, commission::MethodFixed});
    Label9 = ui::buddyLabel(QStringLiteral("提成方式："), ComboBox1, QStringLiteral("Label9"), GroupBox2);
    // Gives Label10 to Label12 and Edit1 to Edit3 their widgets; they are unset until here, so
    // this must precede the layout code that adds them.
    m_pairs = commissionedit::PairFields::make(GroupBox2, Label10, Edit1, Label11, Edit2, Label12, Edit3);
    for (QLineEdit* e : m_pairs.edits)
        e->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Shares its parent with RadioButton1, which makes Qt treat the two as an exclusive pair.
    RadioButton2 = new QRadioButton(QStringLiteral("指定员工类型提成"), GroupBox2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label13 = new QLabel(QStringLiteral("提示：选择列表中员工类型设置提成"), GroupBox2);
    Label13->setObjectName(QStringLiteral("Label13"));
    SpeedButton1 = new QToolButton(GroupBox2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("修改提成"));
    SpeedButton1->setAutoRaise(true);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox2);
    DBGrid1->setFixedSize(740, 170);
    // The text is only a start value; setCaptionsFor() replaces it with that of the item's kind.
    CheckBox1 = ui::checkBox(QStringLiteral("所有服务项目都按照该策略提成"), QStringLiteral("CheckBox1"), GroupBox2);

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

    Label14 = ui::valueLabel(QStringLiteral("Label14"), this);
    Label14->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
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

    // Only the operator's choice of method acts; filling the dialog sets the
    // list quietly. Filling sets the controls the buttons stand for itself.
    connect(ComboBox1, &QComboBox::activated, this, &TsztcForm::methodChanged);
    ui::onChosen(RadioButton1, this, [this] { unifiedClicked(); });
    ui::onChosen(RadioButton2, this, [this] { perTypeClicked(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TsztcForm::modifyTypeClicked);
    connect(BitBtn1, &QPushButton::clicked, this, &TsztcForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Depends on tclb, so the answer is valid only after prepare() has finished.
bool TsztcForm::singleValue() const { return commissionedit::hasSingleValue(tclb); }

// Puts the dialog into the unified state first, clearing what an earlier item left, and then lets
// restoreSetting() switch to the per-type state if the stored rule asks for it. The reset
// therefore has to stay ahead of the restore.
void TsztcForm::prepare(const db::DataSet& item) {
    const QString kind = item.asString(QStringLiteral("类别"));
    const QString code = item.asString(QStringLiteral("编号"));
    showItem(item);
    setCaptionsFor(kind);

    // Checked before the other button is cleared: Qt ignores setChecked(false) on the checked
    // button of an exclusive group.
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    enableUnifiedControls(true);
    setHintColour(false);
    SpeedButton1->setEnabled(false);
    CheckBox1->setChecked(false);

    restoreSetting(kind, code);
    copyDetailToWorkingList({0, 70, 80, 95, 88, 95, 88, 95, 88});
    // Until this point tclb still holds the previous kind, which is why the helpers above take the
    // kind as an argument.
    tclb = kind;
}

void TsztcForm::setCaptionsFor(const QString& kind) {
    for (const KindTexts& c : kindTexts()) {
        if (c.kind != kind)
            continue;
        CheckBox1->setText(c.applyToAll);
        Label14->setText(c.explanation);
        m_pairs.showFor(commissionedit::hasSingleValue(kind));
        return;
    }
}

// An item has one row per employee type, but reading the first is enough: save() writes the same
// form, result and typed numbers to each row of an item.
void TsztcForm::restoreSetting(const QString& kind, const QString& code) {
    db::DataSet& stored = dm().openChange(QStringLiteral("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh"),
                                          {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), code}});
    // Defaults for an item without stored rules: unified, first method, zeros.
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
    // A stored position outside the list falls back to the first method. With three entries 0 to 2
    // are kept, while -1 or 3 selects 0.
    ComboBox1->setCurrentIndex(position >= 0 && position < ComboBox1->count() ? position : 0);
    Edit1->setText(formatNumber(typed[0]));
    Edit2->setText(formatNumber(typed[1]));
    Edit3->setText(formatNumber(typed[2]));
    // Only the per-type form needs work here, since prepare() has already set up the unified
    // state.
    if (form == 2) {
        RadioButton2->setChecked(true);
        enableUnifiedControls(false);
        setHintColour(true);
        SpeedButton1->setEnabled(true);
    }
}

void TsztcForm::setHintColour(bool active) {
    Label13->setStyleSheet(active ? QStringLiteral("color: blue;") : QStringLiteral("color: gray;"));
}

void TsztcForm::enableUnifiedControls(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, Edit1, Edit2, Edit3})
        w->setEnabled(on);
}

// Passes the method by its index, so it relies on the order in which the constructor filled
// ComboBox1.
void TsztcForm::methodChanged() { m_pairs.enableFor(ComboBox1->currentIndex()); }

void TsztcForm::unifiedClicked() {
    enableUnifiedControls(true);
    setHintColour(false);
    SpeedButton1->setEnabled(false);
}

// Counterpart of unifiedClicked(). The unified edits are disabled but not cleared, so their
// numbers are still there on switching back.
void TsztcForm::perTypeClicked() {
    setHintColour(true);
    SpeedButton1->setEnabled(true);
    enableUnifiedControls(false);
}

// Does nothing without lines to edit. The result of the dialog is not looked at: changes reach
// save() only through the working list.
void TsztcForm::modifyTypeClicked() {
    if (!hasWorkingLines() || !xgtcForm)
        return;
    xgtcForm->prepare(workingList(), Label7->text(), tclb);
    ui::execDialog(xgtcForm);
}

// Works in three stages: collect the numbers, the target items and the per-type lines; define how
// a line and a price make a rule; then delete and insert inside one transaction. An unreadable
// number ends the save with the dialog open and the database untouched.
void TsztcForm::save() {
    // Every number is read before anything is deleted.
    std::array<double, 3> typed{};
    if (!m_pairs.read(singleValue(), typed))
        return;
    const QString code = Label5->text();
    const bool unified = RadioButton1->isChecked();
    const bool applyToAll = CheckBox1->isChecked();

    QList<Target> targets;
    if (!applyToAll) {
        // The single item's price is parsed back from the text shown in the item box.
        targets.append({code, parseFloat(Label7->text())});
    } else if (const ItemSource source = ItemSourceOf(tclb); source.list) {
        ForEachEnabledItem(source, [&](const db::DataSet& item) {
            // Items priced 0 are left out, so that no percentage divides by 0.
            if (const double price = item.asDouble(source.priceField); price != 0)
                targets.append({item.asString(source.codeField), price});
        });
    }

    QList<TypeLine> lines;
    db::DataSet& list = workingList();
    if (list.isOpen()) {
        db::DataSet::Walk walk(list); // the window's grid stays on its row
        for (list.first(); !list.eof(); list.next()) {
            TypeLine line{list.asString(1), list.asString(2), {}};
            // Columns 3 to 8 land in values[0] to values[5], so even positions hold percentages
            // and odd ones amounts.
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
            // The line's own method and values are ignored here; only its employee type goes into
            // the row.
            r.method = ComboBox1->currentText();
            r.form = 1;
            r.result = ComboBox1->currentIndex();
            // With the method "none" a row is still written, with all values and typed numbers 0.
            if (r.method != commission::MethodNone) {
                r.values = DerivePairValues(r.method, typed, price);
                r.typed = typed;
            }
        } else {
            r.method = line.method;
            r.form = 2;
            // For the single item both halves of each pair are taken from the list as they stand,
            // without deriving anything.
            if (!applyToAll) {
                r.values = line.values;
            } else {
                // The line's own half carries over; the other follows each item's price.
                const size_t own = line.method == commission::MethodPercent ? 0 : 1;
                // For example, values {10, 5, 20, 8, 30, 12} pass on 10, 20, 30 when the method is
                // percentage (own = 0), and 5, 8, 12 otherwise (own = 1).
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
        // The delete for a whole kind is wider than the target list: items left out of it, such as
        // those priced 0, lose their rows too.
        if (applyToAll)
            dm().execChange(QStringLiteral("delete from [销售提成设置] where [类别]=:lb"), {{QStringLiteral("lb"), tclb}});
        else
            dm().execChange(QStringLiteral("delete from [销售提成设置] where [类别]=:lb and [编号]=:bh"),
                            {{QStringLiteral("lb"), tclb}, {QStringLiteral("bh"), code}});
        // Writes one row per target and employee type, so 3 items with 4 types give 12 rows. The
        // rule is worked out anew for each pair because its derived half depends on the item's
        // price.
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

    // Emitted after the transaction has ended, so a receiver that reads the table finds the new
    // rows. It names the item shown in the dialog even when the whole kind was saved.
    emit commissionsSaved(CommissionItem{tclb, code});
    accept();
}

