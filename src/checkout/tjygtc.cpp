/*
 * Adds or changes one employee's commission row in the shared staff list. setUpAdd or setUpModify
 * must run before the dialog is shown: they keep the item's kind, code and base price, rebuild the
 * rule grid and set the controls. Choosing an employee loads the rule of his type through readRule
 * into tcfs and six values, from which each change of way works out rate and amount anew. Rate and
 * amount drive each other, with signals blocked where code sets a control itself. confirmClicked
 * checks the input and posts the row; done closes the data sets used for the grid and the chooser.
 */
#include "checkout/tjygtc.h"

#include <QSignalBlocker>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklistkeys.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TtjygtcForm* tjygtcForm = nullptr;

namespace {

const QString kNumber = QStringLiteral("员工编号");
const QString kName = QStringLiteral("员工姓名");
const QString kType = QStringLiteral("员工类型");
const QString kMethod = QStringLiteral("提成方式");
const QString kWay = QStringLiteral("点单方式");
const QString kRate = QStringLiteral("提成比例(%)");
const QString kAmount = QStringLiteral("提成金额");
// The chooser's data set names its columns with 技师, the staff list with 员工: chooseClicked reads by
// these names, confirmClicked writes by those above.
const QString kChooserNumber = QStringLiteral("技师编号");
const QString kChooserName = QStringLiteral("技师姓名");
const QString kChooserType = QStringLiteral("技师类型");

// The rule columns of [销售提成设置] and [临时销售提成3], in the order of RuleValues.
const QStringList kRuleColumns = {QStringLiteral("轮单提成比例(%)"), QStringLiteral("轮单提成金额"),
                                  QStringLiteral("点单提成比例(%)"), QStringLiteral("点单提成金额"),
                                  QStringLiteral("其它提成比例(%)"), QStringLiteral("其它提成金额")};

// Two fixed decimals, so 33.333 becomes "33.33". confirmClicked reads the rate back from this
// text, so the rounded figure is the one stored.
QString rateText(double rate) { return QString::number(rate, 'f', 2); }

db::DataSet& staffList() { return *qmsvkrDMForm->ADODS_tmpygtc1; }

} // namespace

TtjygtcForm::TtjygtcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tjygtcForm"));
    setWindowTitle(QStringLiteral("添加员工提成"));
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(QStringLiteral("提成策略"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox1);
    DBGrid1->setMinimumSize(790, 150);
    auto* rules = new QVBoxLayout(GroupBox1);
    rules->addWidget(DBGrid1);

    GroupBox2 = new QGroupBox(QStringLiteral("选择员工"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox2, 120);
    SpeedButton1 = ui::pickerButton(QStringLiteral("选择员工"), QStringLiteral("SpeedButton1"), GroupBox2);
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    Label5 = ui::valueLabel(QStringLiteral("Label5"), GroupBox2, 120);
    Label6 = ui::valueLabel(QStringLiteral("Label6"), GroupBox2, 120);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), GroupBox2, 120);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), GroupBox2, 120);
    RadioButton1 = new QRadioButton(QStringLiteral("轮单"), GroupBox2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("点单"), GroupBox2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("其它"), GroupBox2);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    Edit2 = ui::numberEdit(QStringLiteral("Edit2"), GroupBox2, 100);
    DecimalKeyFilter::install(Edit2);
    Label11 = noteLabel(QStringLiteral("%"), QStringLiteral("Label11"), GroupBox2);
    CurrencyEdit1 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(100);
    Label1 = ui::buddyLabel(QStringLiteral("员工编号："), Edit1, QStringLiteral("Label1"), GroupBox2);
    Label2 = ui::buddyLabel(QStringLiteral("员工姓名："), Label6, QStringLiteral("Label2"), GroupBox2);
    Label3 = ui::buddyLabel(QStringLiteral("员工类型："), Label7, QStringLiteral("Label3"), GroupBox2);
    Label4 = ui::buddyLabel(QStringLiteral("提成方式："), Label8, QStringLiteral("Label4"), GroupBox2);
    Label9 = ui::buddyLabel(QStringLiteral("点单方式："), RadioButton1, QStringLiteral("Label9"), GroupBox2);
    Label10 = ui::buddyLabel(QStringLiteral("提成比例："), Edit2, QStringLiteral("Label10"), GroupBox2);
    Label12 = ui::buddyLabel(QStringLiteral("提成金额："), CurrencyEdit1, QStringLiteral("Label12"), GroupBox2);

    auto* number = new QHBoxLayout;
    number->setSpacing(2);
    number->addWidget(Edit1);
    number->addWidget(SpeedButton1);
    number->addWidget(Label5);
    number->addStretch();
    auto* ways = new QHBoxLayout;
    ways->addWidget(RadioButton1);
    ways->addWidget(RadioButton2);
    ways->addWidget(RadioButton3);
    ways->addStretch();
    auto* rate = new QHBoxLayout;
    rate->addWidget(Edit2);
    rate->addWidget(Label11);
    rate->addStretch();
    auto* fields = new QGridLayout(GroupBox2);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addLayout(number, 0, 1);
    fields->addWidget(Label2, 0, 2, Qt::AlignRight);
    fields->addWidget(Label6, 0, 3);
    fields->addWidget(Label3, 1, 0, Qt::AlignRight);
    fields->addWidget(Label7, 1, 1);
    fields->addWidget(Label4, 1, 2, Qt::AlignRight);
    fields->addWidget(Label8, 1, 3);
    fields->addWidget(Label9, 2, 0, Qt::AlignRight);
    fields->addLayout(ways, 2, 1, 1, 3);
    fields->addWidget(Label10, 3, 0, Qt::AlignRight);
    fields->addLayout(rate, 3, 1);
    fields->addWidget(Label12, 3, 2, Qt::AlignRight);
    fields->addWidget(CurrencyEdit1, 3, 3, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    BitBtn1 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    // The chooser lies over the rule grid while it is used.
    auto* chooser = new QFrame(this);
    // Kept out of the dialog's layout, so placeChooser has to give it its geometry. The filled
    // background keeps the rule grid from showing through.
    chooser->setFrameShape(QFrame::StyledPanel);
    chooser->setAutoFillBackground(true);
    Panel1 = chooser;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), Panel1);
    BitBtn3 = ui::button(QStringLiteral("选中"), QStringLiteral("BitBtn3"), Panel1);
    BitBtn4 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn4"), Panel1);
    auto* chooserLayout = new QVBoxLayout(Panel1);
    chooserLayout->setContentsMargins(4, 4, 4, 4);
    chooserLayout->addWidget(DBGrid2, 1);
    chooserLayout->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
    Panel1->hide();
    PickListKeys::install(Panel1, DBGrid2, BitBtn3, BitBtn4, Edit1);
    Label5->hide();

    fixSizeAndCentre(this);
    NextFieldOnEnter::install(this);

    connect(Edit1, &QLineEdit::textEdited, this, &TtjygtcForm::employeeEdited);
    connect(SpeedButton1, &QToolButton::clicked, this, &TtjygtcForm::chooserButtonClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &TtjygtcForm::chooseClicked);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TtjygtcForm::chooseClicked);
    connect(BitBtn4, &QPushButton::clicked, this, &TtjygtcForm::chooserCancelClicked);
    for (QRadioButton* way : {RadioButton1, RadioButton2, RadioButton3})
        ui::onChosen(way, this, [this] { wayClicked(); });
    // The handler is kept so that rateLeft can run the same step without the focus really leaving
    // Edit2.
    m_rateExit = &DefaultOnExit::install(Edit2, QStringLiteral("0.00")).then([this] { rateChanged(); });
    // valueChanged also fires when code sets the value, which is why the setters below block it:
    // otherwise amountChanged would overwrite the rate they have just shown.
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, &TtjygtcForm::amountChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TtjygtcForm::confirmClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// --- opening ------------------------------------------------------------------------

void TtjygtcForm::fillRuleGrid() {
    // Rebuilds the temporary table from nothing, one row for each employee type, and shows it. The
    // set is closed first and reopened after the commit, so the grid reads the finished rows.
    db::DataSet& grid = *qmsvkrDMForm->ADODS_tmpxstc3;
    grid.close();
    {
        // The delete and the inserts share one transaction, so the new rows are committed together
        // or not at all.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        qmsvkrDMForm->execChange(QStringLiteral("delete from [临时销售提成3]"));
        db::DataSet& types = *qmsvkrDMForm->ADODS_yglx;
        types.close();
        types.open();
        // The type names are collected first, so the shared lookup set is closed again before the
        // rule queries and inserts begin.
        QList<QString> names;
        db::DataSet::Walk walk(types); // the lookup list's grid does not follow
        for (types.first(); !types.eof(); types.next())
            names << types.asString(QStringLiteral("类型名称"));
        types.close();
        int i = 0;
        for (const QString& type : names) {
            // Overwrites tcfs and the six value fields on each pass, so after the loop they hold
            // the rule of the last type; setUpCommon resets them.
            readRule(type);
            const RuleValues v = ruleValues();
            qmsvkrDMForm->execChange(
                QStringLiteral("insert into [临时销售提成3] ([序号],[员工类型],[提成方式],[单价],[轮单提成比例(%)],"
                               "[轮单提成金额],[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
                               "values(:xh,:yglx,:tcfs,:dj,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje)"),
                {{QStringLiteral("xh"), i++}, {QStringLiteral("yglx"), type}, {QStringLiteral("tcfs"), tcfs},
                 {QStringLiteral("dj"), tcjs}, {QStringLiteral("ldbl"), v[0]}, {QStringLiteral("ldje"), v[1]},
                 {QStringLiteral("ddbl"), v[2]}, {QStringLiteral("ddje"), v[3]}, {QStringLiteral("qtbl"), v[4]},
                 {QStringLiteral("qtje"), v[5]}});
        }
        tx.commit();
    }
    DBGrid1->setDataSet(&grid);
    grid.open();
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("员工类型"), 65},
                                       {QStringLiteral("提成方式"), 86},
                                       {QStringLiteral("单价"), 66},
                                       {kRuleColumns[0], 95},
                                       {kRuleColumns[1], 86},
                                       {kRuleColumns[2], 95},
                                       {kRuleColumns[3], 86},
                                       {kRuleColumns[4], 95},
                                       {kRuleColumns[5], 86}});
    grid.first();
}

// Resets the fields before the query, so a type without a rule ends as MethodNone with six zeros
// and not with the values of the type read before. tclb and tcxm must already be set, as they are
// part of the key.
void TtjygtcForm::readRule(const QString& type) {
    tcfs = commission::MethodNone;
    ldbl = ldje = ddbl = ddje = qtbl = qtje = 0;
    db::DataSet& rule = *qmsvkrDMForm->ADOQ_xstcsz;
    rule.close();
    rule.setParam(QStringLiteral("lb"), tclb);
    rule.setParam(QStringLiteral("bh"), tcxm);
    rule.setParam(QStringLiteral("yglx"), type.isEmpty() ? NoMatchKey : type);
    rule.open();
    if (!rule.isEmpty()) {
        tcfs = rule.asString(kMethod);
        // The pointers must stand in the order of kRuleColumns: k = 2 reads 点单提成比例(%) into ddbl.
        // ruleValues and the insert in fillRuleGrid rely on the same order.
        double* values[6] = {&ldbl, &ldje, &ddbl, &ddje, &qtbl, &qtje};
        for (int k = 0; k < 6; ++k)
            *values[k] = rule.asDouble(kRuleColumns[k]);
    }
    rule.close();
}

RuleValues TtjygtcForm::ruleValues() const { return {ldbl, ldje, ddbl, ddje, qtbl, qtje}; }

// The three fields come first because fillRuleGrid needs them: kind and code select the rules, and
// the base goes into each row as 单价.
void TtjygtcForm::setUpCommon(const QString& kind, const QString& code, double base) {
    tclb = kind;
    tcxm = code;
    tcjs = base;
    fillRuleGrid();
    // Drops the rule that fillRuleGrid left behind, so a click on a way before an employee is
    // chosen works out nothing.
    tcfs = commission::MethodNone;
    ldbl = ldje = ddbl = ddje = qtbl = qtje = 0;
    closeChooser();
}

void TtjygtcForm::setUpAdd(const QString& kind, const QString& code, double base) {
    setUpCommon(kind, code, base);
    Label5->clear();
    Label6->clear();
    Label7->clear();
    Label8->clear();
    // Setting the text from code does not emit textEdited, so clearing the field does not open the
    // chooser.
    Edit1->clear();
    Edit2->setText(QStringLiteral("0.00"));
    {
        // Blocked because amountChanged would work out a rate from the 0 and replace the "0.00"
        // just set.
        const QSignalBlocker quiet(CurrencyEdit1);
        CurrencyEdit1->setValue(0);
    }
    {
        // No employee yet: the rate waits for one.
        const QSignalBlocker quiet(RadioButton1);
        RadioButton1->setChecked(true);
    }
    xzygbh.clear();
    Edit1->setVisible(true);
    SpeedButton1->setVisible(true);
    Label5->hide();
    // Both stay open until an employee is chosen; chooseClicked then leaves open only the one his
    // method allows. Nothing typed before that can be stored, as confirmClicked asks for a name
    // first.
    Edit2->setEnabled(true);
    CurrencyEdit1->setEnabled(true);
    tjbz = true;
    Edit1->setFocus();
}

bool TtjygtcForm::setUpModify(const QString& kind, const QString& code, double base) {
    db::DataSet& list = staffList();
    // Tested before anything is touched, so a false result leaves the dialog as it was.
    if (!list.isOpen() || list.isEmpty())
        return false;
    setUpCommon(kind, code, base);
    // Loads today's rule for the row's type. It is not shown at once, but wayClicked works from it
    // when the operator changes the way.
    readRule(list.asString(kType));
    const QString method = list.asString(kMethod);
    Label5->setText(list.asString(kNumber));
    Label5->show();
    Label6->setText(list.asString(kName));
    Label7->setText(list.asString(kType));
    Label8->setText(method);
    Edit1->setText(list.asString(kNumber));
    Edit1->hide();
    SpeedButton1->hide();
    // The stored rate and amount as they are, also when today's rule differs.
    Edit2->setText(rateText(list.asDouble(kRate)));
    {
        const QSignalBlocker quiet(CurrencyEdit1);
        CurrencyEdit1->setValue(list.asDouble(kAmount));
    }
    // All three are blocked, since checking one also unchecks another. wayClicked must not run
    // here, or today's rule would replace the stored rate and amount.
    const QSignalBlocker quiet1(RadioButton1), quiet2(RadioButton2), quiet3(RadioButton3);
    switch (CommissionPairFromText(list.asString(kWay))) {
    case CommissionPair::Turn: RadioButton1->setChecked(true); break;
    case CommissionPair::Requested: RadioButton2->setChecked(true); break;
    case CommissionPair::Other: RadioButton3->setChecked(true); break;
    }
    // Which field can be edited follows the method stored in the row, not the tcfs just read. With
    // any other method both are shut.
    Edit2->setEnabled(method == commission::MethodPercent);
    CurrencyEdit1->setEnabled(method == commission::MethodFixed);
    xzygbh = list.asString(kNumber);
    tjbz = false;
    return true;
}

// --- the employee chooser ---------------------------------------------------------------

void TtjygtcForm::showChooser(const QString& text) {
    db::DataSet& staff = *qmsvkrDMForm->ADODS_xzjs;
    DBGrid2->setDataSet(&staff);
    staff.close();
    // The filter is changed while the set is closed and takes effect on opening. This runs again
    // at each keystroke in Edit1.
    applyFilter(staff, orFilter({kChooserNumber, kChooserName}, text));
    staff.open();
    catalogue::layoutColumns(DBGrid2, {{kChooserNumber, 91}, {kChooserName, 91}, {kChooserType, 91}});
    placeChooser();
    Panel1->show();
    Panel1->raise();
}

void TtjygtcForm::closeChooser() {
    Panel1->hide();
    // done also comes through here, so a missing data module must not stop the dialog from
    // closing.
    if (!qmsvkrDMForm)
        return;
    db::DataSet& staff = *qmsvkrDMForm->ADODS_xzjs;
    // Removes the search, so that it does not stay on the shared set after the chooser is gone.
    applyFilter(staff, QString());
    staff.close();
}

// Both widgets are children of the dialog, so the group box's geometry can be used for the panel
// as it is.
void TtjygtcForm::placeChooser() { Panel1->setGeometry(GroupBox1->geometry()); }

void TtjygtcForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeChooser();
}

// Connected to textEdited, which only typing emits; the setText in chooseClicked therefore does
// not bring the chooser back.
void TtjygtcForm::employeeEdited(const QString& text) { showChooser(text); }

void TtjygtcForm::chooserButtonClicked() { showChooser(QString()); }

void TtjygtcForm::chooserCancelClicked() { closeChooser(); }

void TtjygtcForm::chooseClicked() {
    db::DataSet& staff = *qmsvkrDMForm->ADODS_xzjs;
    if (!staff.isOpen() || staff.isEmpty())
        return;
    // The choice is kept here and not in Edit1: text typed later only searches, and confirmClicked
    // stores this number.
    xzygbh = staff.asString(kChooserNumber);
    Edit1->setText(xzygbh);
    Label6->setText(staff.asString(kChooserName));
    const QString type = staff.asString(kChooserType);
    Label7->setText(type);
    Edit2->setText(QStringLiteral("0.00"));
    // Both fields are shut and zeroed before the rule is known. A type with MethodNone takes
    // neither branch below and stays so, and confirmClicked then refuses it.
    Edit2->setEnabled(false);
    CurrencyEdit1->setEnabled(false);
    {
        const QSignalBlocker quiet(CurrencyEdit1);
        CurrencyEdit1->setValue(0);
    }
    readRule(type);
    Label8->setText(tcfs);
    if (tcfs == commission::MethodPercent) {
        Edit2->setEnabled(true);
        const Commission c = StaffCommission(tcfs, ruleValues(), checkedWay(), tcjs);
        Edit2->setText(rateText(c.percentage));
        setAmount(c.amount);
    } else if (tcfs == commission::MethodFixed) {
        CurrencyEdit1->setEnabled(true);
        setAmount(StaffCommission(tcfs, ruleValues(), checkedWay(), tcjs).amount);
    }
    // Must come last, as it closes the set from which the employee was read.
    closeChooser();
}

// --- rate and amount -------------------------------------------------------------------

CommissionPair TtjygtcForm::checkedWay() const {
    if (RadioButton2->isChecked())
        return CommissionPair::Requested;
    if (RadioButton3->isChecked())
        return CommissionPair::Other;
    return CommissionPair::Turn;
}

// Sets the amount silently and then calls amountChanged itself. The rate is thus worked out
// exactly once, also when the new amount equals the old one and the spin box would emit nothing.
void TtjygtcForm::setAmount(double amount) {
    {
        const QSignalBlocker quiet(CurrencyEdit1);
        CurrencyEdit1->setValue(amount);
    }
    amountChanged();
}

// Works from the value the spin box holds, after its own rounding and limits. Setting the text of
// Edit2 does not start rateChanged, so the two do not call each other in a circle.
void TtjygtcForm::amountChanged() {
    Edit2->setText(rateText(CommissionPercentageOf(CurrencyEdit1->value(), tcjs)));
}

void TtjygtcForm::rateLeft() { m_rateExit->apply(); }

void TtjygtcForm::rateChanged() {
    const double rate = parseFloat(Edit2->text());
    // A negative rate leaves the amount alone and puts the cursor back in the field.
    if (rate < 0) {
        ui::warn(QStringLiteral("提成比例不能小于零！"), this);
        Edit2->setFocus();
        return;
    }
    // setAmount ends in amountChanged, so the typed rate is replaced by the one that belongs to
    // the amount as the spin box holds it.
    setAmount(CommissionAmountOf(tcjs, rate));
}

// Uses the rule of the last readRule, without a new query. With MethodNone neither branch runs,
// and only the checked button changes.
void TtjygtcForm::wayClicked() {
    if (tcfs == commission::MethodPercent) {
        const Commission c = StaffCommission(tcfs, ruleValues(), checkedWay(), tcjs);
        Edit2->setText(rateText(c.percentage));
        setAmount(c.amount);
    } else if (tcfs == commission::MethodFixed) {
        setAmount(StaffCommission(tcfs, ruleValues(), checkedWay(), tcjs).amount);
    }
}

// --- 确定 and closing ---------------------------------------------------------------------

void TtjygtcForm::confirmClicked() {
    if (Label6->text().isEmpty()) {
        ui::warn(QStringLiteral("请选择提成员工！"), this);
        Edit1->setFocus();
        return;
    }
    // Asks the label and not tcfs: when modifying, the label holds the method stored in the row,
    // which may differ from today's rule.
    if (Label8->text() == commission::MethodNone) {
        ui::warn(QStringLiteral("所选员工类型不参与提成，请重新选择！"), this);
        return;
    }
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0.00"));
    // The rate is parsed and checked before the list is touched, so bad input leaves no half-made
    // row behind.
    double rate = 0;
    try {
        rate = parseFloat(Edit2->text());
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        Edit2->setFocus();
        return;
    }
    if (rate < 0) {
        ui::warn(QStringLiteral("提成比例不能小于零！"), this);
        Edit2->setFocus();
        return;
    }
    db::DataSet& list = staffList();
    const QString way = CommissionPairText(checkedWay());
    if (tjbz) {
        // An employee may stand in the list once. Letter case is ignored, so "a01" is refused when
        // "A01" is there. Modifying skips the test, as the row would find itself.
        for (int row = 0; row < list.recordCount(); ++row)
            if (list.valueAt(row, list.fieldIndexOrThrow(kNumber)).toString().compare(xzygbh, Qt::CaseInsensitive) == 0) {
                ui::warn(QStringLiteral("所选员工已存在提成！"), this);
                return;
            }
        list.append();
        // Number, name, type and method are written only for a new row; a modified row keeps its
        // own and gets just way, rate and amount.
        list.setValue(kNumber, xzygbh);
        list.setValue(kName, Label6->text());
        list.setValue(kType, Label7->text());
        list.setValue(kMethod, Label8->text());
    } else {
        // Edits the current row of the list, which must still be the one setUpModify read.
        list.edit();
    }
    // A failed write or post cancels the open row, so the list does not stay in the middle of an
    // edit, and the error goes on to the caller.
    try {
        list.setValue(kWay, way);
        list.setValue(kRate, rate);
        list.setValue(kAmount, CurrencyEdit1->value());
        list.post();
    } catch (...) {
        list.cancel();
        throw;
    }
    accept();
}

// accept and reject both end here, so the chooser's filter and the two data sets are released
// after 确定 as well as after 取消.
void TtjygtcForm::done(int r) {
    closeChooser();
    if (qmsvkrDMForm)
        qmsvkrDMForm->ADODS_tmpxstc3->close();
    QDialog::done(r);
}
