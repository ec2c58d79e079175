/*
 * Shows three single-row settings tables on three tabs and writes each back with its own update
 * statement. The constructor builds the tabs and then wires their buttons; prepareAndShow() calls
 * load(), which copies the rows into the controls, before the window opens. From then on the
 * controls hold the state, and a save reads them directly. While building its edits, each tab also
 * enters them in m_defaults, and a save runs those rules through applyDefaults() before it parses
 * the texts. Check boxes drive two update methods that enable or grey the dependent controls
 * without changing their contents.
 */
#include "settings/qtsz.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "settings/jfspsz.h"

// The one window that prepareAndShow() loads and shows; while it is null, that call does nothing.
TqtszForm* qtszForm = nullptr;

namespace {

// There is no where clause, so the statement relies on the table holding a single row. The
// parameter names must match the keys bound in saveSystem(), and a column added here needs a line
// there and in load().
const QString kUpdateSystem = QStringLiteral(
    "update [系统参数] set [服务编号]=:fwbh,[服务长度]=:fwcd,[产品编号]=:cpbh,[产品长度]=:cpcd,[套餐编号]=:tcbh,"
    "[套餐长度]=:tccd,[会员编号]=:hybh,[会员长度]=:hycd,[应收取整]=:ysqz,[应收四舍五入]=:yssswr,"
    "[套装计算库存]=:tzjskc,[允许负库存]=:yxfkc");
// Bound in savePoints(). The two dates are written at each save, whether or not the double-points
// period is switched on.
const QString kUpdatePoints = QStringLiteral(
    "update [积分设置] set [启用积分]=:qyjf,[服务满元]=:fwmy,[服务积分]=:fwjf,[产品满元]=:cpmy,[产品积分]=:cpjf,"
    "[充值满元]=:czmy,[充值积分]=:czjf,[余额累计]=:yelj,[生日双倍积分]=:srjf,[日期双倍积分]=:rqjf,"
    "[双倍日期1]=:sbrq1,[双倍日期2]=:sbrq2");
// Bound in saveReminders(). The first four numbers are days and [会员预约提醒] is minutes, as the labels
// beside the edits say.
const QString kUpdateReminders = QStringLiteral(
    "update [提醒设置] set [会员生日提醒]=:srtx,[会员到期提醒]=:dqtx,[会员回访提醒]=:hftx,[会员护理提醒]=:hltx,"
    "[会员预约提醒]=:yytx,[每日提醒]=:mrtx");

// Shared by the three saves, so that each tab reports success in the same words.
const QString kSaved = QStringLiteral("设置保存成功！");

// A row of widgets left to right, then space.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The stretch takes up the spare width, which keeps the widgets together at the left instead
    // of spreading them over the row.
    row->addStretch();
    return row;
}

// Labels are passed along with their edits, so that a whole row greys as one.
void setAllEnabled(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

// For the integer columns. The amounts of money go through formatNumber() instead, because they
// can have decimals.
QString wholeText(const db::DataSet& ds, const QString& field) { return QString::number(ds.asInt(field)); }

// The one row of a settings table, opened for reading and closed after use.
class SettingsRow {
public:
    // The data sets belong to the data module and may already be open, so this closes first and
    // then opens, to show the row as it is now stored.
    explicit SettingsRow(db::DataSet* ds) : m_ds(ds) {
        m_ds->close();
        m_ds->open();
    }
    // Runs at the end of the block in load() that holds the object, also when reading a field
    // throws, so the shared data set is not left open.
    ~SettingsRow() { m_ds->close(); }
    const db::DataSet& operator*() const { return *m_ds; }

private:
    // Borrowed from the data module: closed here, never deleted.
    db::DataSet* m_ds;
};

} // namespace

// The order matters: the tab widget comes first because the build methods add their pages to it,
// and the connections come last because the buttons they name are created by those methods.
TqtszForm::TqtszForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("qtszForm"));
    setWindowTitle(QStringLiteral("其它设置"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildSystemTab();
    buildPointsTab();
    buildRemindersTab();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(PageControl1);
    // Ties the window's size to what the layout asks for, so the user cannot resize it and it
    // follows the largest tab.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Closing discards nothing by itself: unsaved entries stay in the controls until the next
    // load() overwrites them.
    for (QPushButton* close : {BitBtn2, BitBtn4, BitBtn6})
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TqtszForm::saveSystem);
    connect(BitBtn3, &QPushButton::clicked, this, &TqtszForm::savePoints);
    connect(BitBtn5, &QPushButton::clicked, this, &TqtszForm::saveReminders);
}

// Builds the numbering rows and the checkout rules. The numbering rows must all exist before one
// of their boxes changes state, because updateNumberingRows() touches the widgets of all four.
void TqtszForm::buildSystemTab() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("系统参数"));

    auto* numbering = new QGroupBox(TabSheet1);
    numbering->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(numbering);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    // Builds row r and assigns the member pointers through the reference parameters. The object
    // names follow from the zero-based r: r = 2 gives CheckBox3, Edit3, Label5 and Label6. The
    // members passed in have to match those numbers, since nothing checks it.
    const auto numberingRow = [&](int r, QCheckBox*& box, const QString& text, QLabel*& before, QLineEdit*& edit,
                                  QLabel*& after) {
        box = ui::checkBox(text, QStringLiteral("CheckBox%1").arg(r + 1), numbering);
        edit = ui::numberEdit(QStringLiteral("Edit%1").arg(r + 1), numbering, 50);
        // The label needs its edit as buddy, so the edit is created before it although it stands
        // to the right of it.
        before = ui::buddyLabel(QStringLiteral("最小长度"), edit, QStringLiteral("Label%1").arg(2 * r + 1), numbering);
        after = noteLabel(QStringLiteral("位(至少3位)"), QStringLiteral("Label%1").arg(2 * r + 2), numbering);
        DigitKeyFilter::install(edit);
        // The rule is kept with its edit because the save applies it again. Default and minimum
        // are both 3, in line with the note "位(至少3位)".
        m_defaults.append({edit, &DefaultOnExit::install(edit, QStringLiteral("3")).atLeast(3)});
        grid->addWidget(box, r, 0);
        grid->addWidget(before, r, 1);
        grid->addWidget(edit, r, 2);
        grid->addWidget(after, r, 3);
        connect(box, &QCheckBox::toggled, this, &TqtszForm::updateNumberingRows);
    };
    numberingRow(0, CheckBox1, QStringLiteral("服务项目自动编号"), Label1, Edit1, Label2);
    numberingRow(1, CheckBox2, QStringLiteral("产品自动编号"), Label3, Edit2, Label4);
    numberingRow(2, CheckBox3, QStringLiteral("套餐自动编号"), Label5, Edit3, Label6);
    numberingRow(3, CheckBox4, QStringLiteral("会员自动编号"), Label7, Edit4, Label8);
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnStretch(4, 1);

    auto* checkout = new QGroupBox(TabSheet1);
    checkout->setObjectName(QStringLiteral("GroupBox3"));
    CheckBox5 = ui::checkBox(QStringLiteral("应收金额直接取整"), QStringLiteral("CheckBox5"), checkout);
    CheckBox6 = ui::checkBox(QStringLiteral("应收金额四舍五入取整"), QStringLiteral("CheckBox6"), checkout);
    // Never both: ticking one unticks the other.
    connect(CheckBox5, &QCheckBox::toggled, this, [this](bool on) {
        // Acts on a tick only. The untick it causes fires the other handler with false, which does
        // nothing, so the two cannot call each other endlessly, and both boxes may be off.
        if (on)
            CheckBox6->setChecked(false);
    });
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckBox5->setChecked(false);
    });
    CheckBox7 = ui::checkBox(QStringLiteral("产品套装计算库存"), QStringLiteral("CheckBox7"), checkout);
    SpeedButton1 = new QToolButton(checkout);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("提示"));
    SpeedButton1->setStyleSheet(QStringLiteral("color: #0000c0;"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TqtszForm::showSetHint);
    CheckBox8 = ui::checkBox(QStringLiteral("允许产生负库存"), QStringLiteral("CheckBox8"), checkout);
    auto* checkoutRows = new QVBoxLayout(checkout);
    checkoutRows->setSpacing(8);
    checkoutRows->addWidget(CheckBox5);
    checkoutRows->addWidget(CheckBox6);
    checkoutRows->addLayout(rowOf({CheckBox7, SpeedButton1}));
    checkoutRows->addWidget(CheckBox8);

    BitBtn1 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn1"), TabSheet1);
    BitBtn2 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn2"), TabSheet1);
    auto* v = new QVBoxLayout(TabSheet1);
    v->setContentsMargins(14, 12, 14, 10);
    v->addWidget(numbering);
    v->addWidget(checkout);
    v->addStretch();
    v->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
}

// Builds the points tab. CheckBox9 stands outside GroupBox1 and stays usable when the controls
// inside are greyed; otherwise points could not be switched on again.
void TqtszForm::buildPointsTab() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("积分设置"));

    CheckBox9 = ui::checkBox(QStringLiteral("启用会员积分"), QStringLiteral("CheckBox9"), TabSheet2);
    GroupBox1 = new QGroupBox(TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    QWidget* g = GroupBox1;

    auto* rows = new QVBoxLayout(g);
    rows->setSpacing(10);
    // Builds one "spend this much, earn these points" row. editNo names the amount and editNo + 1
    // the points; labelNo, + 1 and + 2 name the labels. The call with 7 and 12 therefore makes
    // Edit7, Edit8 and Label12 to Label14.
    const auto stepRow = [&](QLabel*& head, const QString& text, QLineEdit*& amount, QLabel*& mid, QLineEdit*& points,
                             QLabel*& tail, int editNo, int labelNo) {
        amount = ui::numberEdit(QStringLiteral("Edit%1").arg(editNo), g, 70);
        points = ui::numberEdit(QStringLiteral("Edit%1").arg(editNo + 1), g, 50);
        head = ui::buddyLabel(text, amount, QStringLiteral("Label%1").arg(labelNo), g);
        mid = ui::buddyLabel(QStringLiteral("元积"), points, QStringLiteral("Label%1").arg(labelNo + 1), g);
        tail = noteLabel(QStringLiteral("分"), QStringLiteral("Label%1").arg(labelNo + 2), g);
        // Amounts of money accept decimals and points accept digits only, which matches
        // decimalValue() and parseInteger() in savePoints().
        DecimalKeyFilter::install(amount);
        DigitKeyFilter::install(points);
        m_defaults.append({amount, &DefaultOnExit::install(amount, QStringLiteral("0"))});
        m_defaults.append({points, &DefaultOnExit::install(points, QStringLiteral("0"))});
        rows->addLayout(rowOf({head, amount, mid, points, tail}));
    };
    stepRow(Label9, QStringLiteral("消费服务满"), Edit5, Label10, Edit6, Label11, 5, 9);
    stepRow(Label12, QStringLiteral("消费产品满"), Edit7, Label13, Edit8, Label14, 7, 12);
    stepRow(Label15, QStringLiteral("套餐充值满"), Edit9, Label16, Edit10, Label17, 9, 15);

    CheckBox10 = ui::checkBox(QStringLiteral("积分余额累计到下次"), QStringLiteral("CheckBox10"), g);
    // Created before Label18, which takes it as buddy; the layout below still puts the label
    // first.
    Button1 = ui::button(QStringLiteral("设置"), QStringLiteral("Button1"), g);
    Label18 = ui::buddyLabel(QStringLiteral("指定服务或产品按数量积分"), Button1, QStringLiteral("Label18"), g);
    CheckBox11 = ui::checkBox(QStringLiteral("会员生日当天双倍积分"), QStringLiteral("CheckBox11"), g);
    CheckBox12 = ui::checkBox(QStringLiteral("指定日期双倍积分"), QStringLiteral("CheckBox12"), g);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), g);
    DateEdit2 = ui::dateEdit(QStringLiteral("DateEdit2"), g);
    Label19 = ui::buddyLabel(QStringLiteral("至"), DateEdit2, QStringLiteral("Label19"), g);
    // The check box that switches the period on is its caption.
    ui::setCaption(DateEdit1, CheckBox12->text());
    rows->addWidget(CheckBox10);
    rows->addLayout(rowOf({Label18, Button1}));
    rows->addWidget(CheckBox11);
    rows->addLayout(rowOf({CheckBox12, DateEdit1, Label19, DateEdit2}));

    // Both boxes lead to the same method because the date edits depend on the two together.
    connect(CheckBox9, &QCheckBox::toggled, this, &TqtszForm::updatePointsControls);
    connect(CheckBox12, &QCheckBox::toggled, this, &TqtszForm::updatePointsControls);
    connect(Button1, &QPushButton::clicked, this, &TqtszForm::openItemPoints);

    BitBtn3 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn3"), TabSheet2);
    BitBtn4 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn4"), TabSheet2);
    auto* v = new QVBoxLayout(TabSheet2);
    v->setContentsMargins(14, 12, 14, 10);
    v->addWidget(CheckBox9);
    v->addWidget(GroupBox1);
    v->addStretch();
    v->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
}

// Builds the reminders tab. It has no switching boxes, so its edits are always enabled and it
// needs no update method.
void TqtszForm::buildRemindersTab() {
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("提醒设置"));
    QWidget* t = TabSheet3;

    // Makes one edit for a whole number that falls back to 0. Edit15 comes from here too, although
    // its number is minutes.
    const auto dayEdit = [&](int n) {
        QLineEdit* e = ui::numberEdit(QStringLiteral("Edit%1").arg(n), t, 50);
        DigitKeyFilter::install(e);
        m_defaults.append({e, &DefaultOnExit::install(e, QStringLiteral("0"))});
        return e;
    };
    // The edits are created ahead of the labels, which take them as buddies. The tab order is
    // affected by creation order, so keep the edits in the order of the rows.
    Edit11 = dayEdit(11);
    Edit12 = dayEdit(12);
    Edit13 = dayEdit(13);
    Edit14 = dayEdit(14);
    Edit15 = dayEdit(15);
    Label20 = ui::buddyLabel(QStringLiteral("会员生日提前"), Edit11, QStringLiteral("Label20"), t);
    // One label serves two edits: it ends the phrase of Edit11 and opens that of Edit12, and its
    // buddy is the one that follows. Label24 does the same for Edit13 and Edit14.
    Label21 = ui::buddyLabel(QStringLiteral("天提醒    会员到期提前"), Edit12, QStringLiteral("Label21"), t);
    Label22 = noteLabel(QStringLiteral("天提醒"), QStringLiteral("Label22"), t);
    Label23 = ui::buddyLabel(QStringLiteral("会员回访提前"), Edit13, QStringLiteral("Label23"), t);
    Label24 = ui::buddyLabel(QStringLiteral("天提醒    会员护理提前"), Edit14, QStringLiteral("Label24"), t);
    Label25 = noteLabel(QStringLiteral("天提醒"), QStringLiteral("Label25"), t);
    Label26 = ui::buddyLabel(QStringLiteral("会员预约提前"), Edit15, QStringLiteral("Label26"), t);
    Label27 = noteLabel(QStringLiteral("分钟提醒"), QStringLiteral("Label27"), t);
    CheckBox13 = ui::checkBox(QStringLiteral("软件启动显示每日提醒窗口"), QStringLiteral("CheckBox13"), t);

    BitBtn5 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn5"), t);
    BitBtn6 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn6"), t);
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(14, 16, 14, 10);
    v->setSpacing(14);
    v->addLayout(rowOf({Label20, Edit11, Label21, Edit12, Label22}));
    v->addLayout(rowOf({Label23, Edit13, Label24, Edit14, Label25}));
    v->addLayout(rowOf({Label26, Edit15, Label27}));
    v->addWidget(CheckBox13);
    v->addStretch();
    v->addLayout(ui::buttonRow({BitBtn5, BitBtn6}));
}

void TqtszForm::prepareAndShow() {
    if (!qtszForm)
        return;
    // Loads at each opening, since the window object is reused and may still show entries
    // abandoned the last time.
    qtszForm->load();
    ui::execDialog(qtszForm);
}

// Reads the three tables one after the other, each in its own block so that its data set is closed
// before the next opens. The update methods are called after the blocks, once the boxes they look
// at are final.
void TqtszForm::load() {
    {
        SettingsRow row(qmsvkrDMForm->ADODS_xtcs);
        // Valid only inside this block, because the data set closes with row.
        const db::DataSet& r = *row;
        CheckBox1->setChecked(r.asBool(QStringLiteral("服务编号")));
        CheckBox2->setChecked(r.asBool(QStringLiteral("产品编号")));
        CheckBox3->setChecked(r.asBool(QStringLiteral("套餐编号")));
        CheckBox4->setChecked(r.asBool(QStringLiteral("会员编号")));
        Edit1->setText(wholeText(r, QStringLiteral("服务长度")));
        Edit2->setText(wholeText(r, QStringLiteral("产品长度")));
        Edit3->setText(wholeText(r, QStringLiteral("套餐长度")));
        Edit4->setText(wholeText(r, QStringLiteral("会员长度")));
        // Unticks first, so that a row that holds both leaves the second alone.
        CheckBox5->setChecked(false);
        CheckBox6->setChecked(false);
        CheckBox5->setChecked(r.asBool(QStringLiteral("应收取整")));
        // With both flags stored, CheckBox5 is ticked by the line before, then this tick unticks
        // it through the handler, and the window shows 应收四舍五入 alone.
        CheckBox6->setChecked(r.asBool(QStringLiteral("应收四舍五入")));
        CheckBox7->setChecked(r.asBool(QStringLiteral("套装计算库存")));
        CheckBox8->setChecked(r.asBool(QStringLiteral("允许负库存")));
    }
    // Called outright because setChecked() emits toggled only on a change: when the stored values
    // equal what the boxes already show, no signal arrives and the rows would keep their old
    // enabled state.
    updateNumberingRows();
    {
        SettingsRow row(qmsvkrDMForm->ADODS_jfsz);
        const db::DataSet& r = *row;
        CheckBox9->setChecked(r.asBool(QStringLiteral("启用积分")));
        Edit5->setText(formatNumber(r.asDouble(QStringLiteral("服务满元"))));
        Edit6->setText(wholeText(r, QStringLiteral("服务积分")));
        Edit7->setText(formatNumber(r.asDouble(QStringLiteral("产品满元"))));
        Edit8->setText(wholeText(r, QStringLiteral("产品积分")));
        Edit9->setText(formatNumber(r.asDouble(QStringLiteral("充值满元"))));
        Edit10->setText(wholeText(r, QStringLiteral("充值积分")));
        CheckBox10->setChecked(r.asBool(QStringLiteral("余额累计")));
        CheckBox11->setChecked(r.asBool(QStringLiteral("生日双倍积分")));
        CheckBox12->setChecked(r.asBool(QStringLiteral("日期双倍积分")));
        const QDate today = QDate::currentDate();
        QDate from = today;
        QDate to = today;
        // The stored days count only while the period is switched on. Otherwise both edits start
        // at today, and a save then stores what they show.
        if (CheckBox12->isChecked()) {
            from = r.asDateTime(QStringLiteral("双倍日期1")).date();
            to = r.asDateTime(QStringLiteral("双倍日期2")).date();
        }
        // An empty or unreadable stored date arrives as an invalid QDate, and today takes its
        // place.
        DateEdit1->setDate(from.isValid() ? from : today);
        DateEdit2->setDate(to.isValid() ? to : today);
    }
    // Needed for the same reason as updateNumberingRows() above: unchanged boxes send no signal.
    updatePointsControls();
    {
        SettingsRow row(qmsvkrDMForm->ADODS_txsz);
        const db::DataSet& r = *row;
        Edit11->setText(wholeText(r, QStringLiteral("会员生日提醒")));
        Edit12->setText(wholeText(r, QStringLiteral("会员到期提醒")));
        Edit13->setText(wholeText(r, QStringLiteral("会员回访提醒")));
        Edit14->setText(wholeText(r, QStringLiteral("会员护理提醒")));
        Edit15->setText(wholeText(r, QStringLiteral("会员预约提醒")));
        CheckBox13->setChecked(r.asBool(QStringLiteral("每日提醒")));
    }
    PageControl1->setCurrentIndex(0);
}

// Applies the rules of the given edits and leaves the other tabs' edits untouched. A save can
// start while an edit still has the focus, for instance from the keyboard, and then the rule for
// leaving the edit has not run yet.
void TqtszForm::applyDefaults(const QList<QLineEdit*>& edits) {
    for (const auto& [edit, rule] : m_defaults)
        if (edits.contains(edit))
            rule->apply();
}

void TqtszForm::saveSystem() {
    // Must come before the texts are parsed below, so that an emptied length is read as its
    // default and not as an empty text.
    applyDefaults({Edit1, Edit2, Edit3, Edit4});
    // Lengths of rows whose numbering is off are saved too.
    qmsvkrDMForm->execChange(kUpdateSystem, {{QStringLiteral("fwbh"), CheckBox1->isChecked()},
                                             {QStringLiteral("fwcd"), parseInteger(Edit1->text())},
                                             {QStringLiteral("cpbh"), CheckBox2->isChecked()},
                                             {QStringLiteral("cpcd"), parseInteger(Edit2->text())},
                                             {QStringLiteral("tcbh"), CheckBox3->isChecked()},
                                             {QStringLiteral("tccd"), parseInteger(Edit3->text())},
                                             {QStringLiteral("hybh"), CheckBox4->isChecked()},
                                             {QStringLiteral("hycd"), parseInteger(Edit4->text())},
                                             {QStringLiteral("ysqz"), CheckBox5->isChecked()},
                                             {QStringLiteral("yssswr"), CheckBox6->isChecked()},
                                             {QStringLiteral("tzjskc"), CheckBox7->isChecked()},
                                             {QStringLiteral("yxfkc"), CheckBox8->isChecked()}});
    // Reached only when the statement has run without throwing. The window stays open, so that
    // another tab can be saved as well.
    ui::warn(kSaved, this);
}

void TqtszForm::savePoints() {
    applyDefaults({Edit5, Edit6, Edit7, Edit8, Edit9, Edit10});
    // Every text is read before the statement runs: one that is not a number
    // stops the save with nothing written.
    const auto money = [](QLineEdit* e) { return RoundMoney(decimalValue(e)); };
    // Building the whole map first is what makes the save all or nothing: a failing conversion
    // leaves the method before execChange(). The amounts are rounded to money on the way, the
    // points are taken as whole numbers.
    const QVariantMap params{{QStringLiteral("qyjf"), CheckBox9->isChecked()},
                             {QStringLiteral("fwmy"), money(Edit5)},
                             {QStringLiteral("fwjf"), parseInteger(Edit6->text())},
                             {QStringLiteral("cpmy"), money(Edit7)},
                             {QStringLiteral("cpjf"), parseInteger(Edit8->text())},
                             {QStringLiteral("czmy"), money(Edit9)},
                             {QStringLiteral("czjf"), parseInteger(Edit10->text())},
                             {QStringLiteral("yelj"), CheckBox10->isChecked()},
                             {QStringLiteral("srjf"), CheckBox11->isChecked()},
                             {QStringLiteral("rqjf"), CheckBox12->isChecked()},
                             {QStringLiteral("sbrq1"), DateEdit1->date()},
                             {QStringLiteral("sbrq2"), DateEdit2->date()}};
    qmsvkrDMForm->execChange(kUpdatePoints, params);
    ui::warn(kSaved, this);
}

// Follows the pattern of saveSystem(): defaults, then parsing while the parameters are built, then
// the statement and the message.
void TqtszForm::saveReminders() {
    applyDefaults({Edit11, Edit12, Edit13, Edit14, Edit15});
    qmsvkrDMForm->execChange(kUpdateReminders, {{QStringLiteral("srtx"), parseInteger(Edit11->text())},
                                                {QStringLiteral("dqtx"), parseInteger(Edit12->text())},
                                                {QStringLiteral("hftx"), parseInteger(Edit13->text())},
                                                {QStringLiteral("hltx"), parseInteger(Edit14->text())},
                                                {QStringLiteral("yytx"), parseInteger(Edit15->text())},
                                                {QStringLiteral("mrtx"), CheckBox13->isChecked()}});
    ui::warn(kSaved, this);
}

// Explains the choice behind CheckBox7: ticked, a sale takes stock from the set as a product of
// its own; unticked, from the products it is made of.
void TqtszForm::showSetHint() {
    ui::warn(QStringLiteral("套装参与计算库存，就表示套装看作一个商品，只扣减套装的库存，不扣减组合产品的库存；\n"
                            "套装不计算库存，表示是临时组合的，将扣减组合产品的库存，不扣减套装的库存。"),
             this);
}

// Opens the separate window for points per item. Entries on this tab are not saved first and are
// still there afterwards.
void TqtszForm::openItemPoints() { TjfspszForm::prepareAndShow(); }

// Changes the enabled state alone. The length of a row that is off keeps its text and comes back
// unchanged when the box is ticked again.
void TqtszForm::updateNumberingRows() {
    setAllEnabled({Label1, Edit1, Label2}, CheckBox1->isChecked());
    setAllEnabled({Label3, Edit2, Label4}, CheckBox2->isChecked());
    setAllEnabled({Label5, Edit3, Label6}, CheckBox3->isChecked());
    setAllEnabled({Label7, Edit4, Label8}, CheckBox4->isChecked());
}

void TqtszForm::updatePointsControls() {
    // Covers everything in the group except the date row. BitBtn3 is left out on purpose of the
    // save: switching points off must itself be saved.
    const bool on = CheckBox9->isChecked();
    setAllEnabled({Label9, Edit5, Label10, Edit6, Label11, Label12, Edit7, Label13, Edit8, Label14, Label15, Edit9,
                   Label16, Edit10, Label17, CheckBox10, Label18, Button1, CheckBox11, CheckBox12},
                  on);
    // The dates need both ticks. With points off and CheckBox12 still ticked they are greyed, and
    // they come back by themselves once points are switched on.
    setAllEnabled({DateEdit1, Label19, DateEdit2}, on && CheckBox12->isChecked());
}
