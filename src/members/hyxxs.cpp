/*
 * Builds and runs the window in which one member is added or modified. prepareAdd or prepareModify
 * must fill it before it is shown; BitBtn6Click then checks the fields, gathers them into a
 * membersave::MemberRecord with readRecord and hands that to SaveMember. tjbz tells adding from
 * modifying, and dkfs keeps the caller's number, which decides what is refreshed after a save. The
 * care plan is edited in the working table [临时护理计划], while the photos live in the parallel arrays
 * zplj, jysm and xxsm, with zpsl as their count and zpxh as the selected slot. done closes the
 * working datasets and frees the pictures however the window is left.
 */
#include "members/hyxxs.h"
#include "shared/session.h"
#include "members/cardtables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "members/hljh.h"
#include "members/hyjfreport.h"
#include "members/jfqk.h"
#include "members/memberdialogs.h"
#include "members/memberrules.h"
#include "members/membersave.h"
#include "members/pfzk.h"
#include "members/xzzp.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"
#include "settings/commissionrules.h"
#include "settings/hykxx.h"
#include "settings/packagerules.h"

ThyxxsForm* hyxxsForm = nullptr;

namespace {

using membersave::kNoPackage;
// readRecord turns the expiry date into text of this form, year first and with month and day
// padded to two digits.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// In the order the packages were set up.
const QString kPackageNames = QStringLiteral("select [套餐名称] from [套餐信息] where [禁用]=0 order by [编号]");

// Columns of the girths, in the order of the page (start row, then end row).
const char* const kGirthColumns[14] = {"腰围开始", "腹围开始", "臂围左开始", "臂围右开始", "臀围开始", "腿围左开始", "腿围右开始",
                                       "腰围结束", "腹围结束", "臂围左结束", "臂围右结束", "臀围结束", "腿围左结束", "腿围右结束"};

// Dereferences the data module without a test, so code that can run before or after its lifetime,
// such as the page builders and done, tests qmsvkrDMForm first.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Trimming makes a field that holds only spaces count as empty in the checks of the save, and it
// applies to the password as well.
QString text(const QLineEdit* e) { return e->text().trimmed(); }
QString text(const QPlainTextEdit* e) { return e->toPlainText().trimmed(); }

// Labels draw with the WindowText role and entry fields with Text, so both are set and one helper
// serves both kinds of widget.
void paintText(QWidget* w, const QColor& color, bool bold) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

// --- construction ------------------------------------------------------------------

ThyxxsForm::ThyxxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyxxsForm"));
    setWindowTitle(QStringLiteral("会员信息"));
    makeFixedDialog(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(buildBasicGroup());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildCardPage();
    TabSheet2 = buildPackagePage();
    // Memo1 and BitBtn1 are passed by reference and assigned inside buildMemoPage, so they may be
    // used only after this call.
    TabSheet3 = buildMemoPage(Memo1, BitBtn1, QStringLiteral("编辑身体状况"),
                              QStringLiteral("提示：可以手动输入身体状况，也可以点击[编辑身体状况]进行选择。"), "Memo1", "BitBtn1");
    TabSheet4 = buildMemoPage(Memo2, BitBtn2, QStringLiteral("编辑个人习惯"),
                              QStringLiteral("提示：可以手动输入个人习惯，也可以点击[编辑个人习惯]进行选择。"), "Memo2", "BitBtn2");
    TabSheet5 = buildCarePlanPage();
    TabSheet6 = buildPhotoPage();
    TabSheet7 = buildGirthPage();
    const QString pages[] = {QStringLiteral("使用会员卡"), QStringLiteral("使用套餐"), QStringLiteral("身体状况"),
                             QStringLiteral("个人习惯"),   QStringLiteral("护理计划"), QStringLiteral("会员照片"),
                             QStringLiteral("身体数据")};
    QWidget* sheets[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6, TabSheet7};
    // Object names count from 1 while the arrays count from 0: index 4 is TabSheet5, titled by
    // pages[4]. The order of sheets also fixes the tab indexes 0 and 1 that the prepare methods
    // show and hide.
    for (int i = 0; i < 7; ++i) {
        sheets[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PageControl1->addTab(sheets[i], pages[i]);
    }
    // Each memo fills its page: the page's title is its caption.
    ui::setCaption(Memo1, pages[2]);
    ui::setCaption(Memo2, pages[3]);
    PageControl1->setFixedHeight(250);
    layout->addWidget(PageControl1);

    CheckBox2 = ui::checkBox(QStringLiteral("保存后继续添加"), QStringLiteral("CheckBox2"), this);
    CheckBox2->setChecked(true);
    CheckBox3 = ui::checkBox(QStringLiteral("打印会员办卡信息"), QStringLiteral("CheckBox3"), this);
    BitBtn6 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn6"), this);
    BitBtn7 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn7"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox2);
    buttons->addSpacing(12);
    buttons->addWidget(CheckBox3);
    buttons->addStretch();
    buttons->addWidget(BitBtn6);
    buttons->addWidget(BitBtn7);
    layout->addLayout(buttons);

    // The first entry is the gender a new member starts with, because showFirstCardType selects
    // index 0.
    ComboBox1->addItems({QStringLiteral("女"), QStringLiteral("男")});

    // activated comes only from a choice by the user, not from setCurrentIndex. Filling the window
    // from a stored member therefore doesn't overwrite its amounts with those of the card type,
    // and showFirstCardType has to call ComboBox3Change itself.
    connect(ComboBox3, &QComboBox::activated, this, &ThyxxsForm::ComboBox3Change);
    connect(ComboBox4, &QComboBox::activated, this, &ThyxxsForm::ComboBox4Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyxxsForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyxxsForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyxxsForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyxxsForm::BitBtn4Click);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &ThyxxsForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyxxsForm::BitBtn5Click);
    connect(BitBtn8, &QPushButton::clicked, this, &ThyxxsForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ThyxxsForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &ThyxxsForm::BitBtn10Click);
    // toggled also fires when code changes the state, but not when setChecked repeats the present
    // one, which is why the prepare methods set the date's enabled state themselves.
    connect(CheckBox1, &QCheckBox::toggled, this, &ThyxxsForm::CheckBox1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyxxsForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited is sent for typing but not for setText, so the placeholder that prepareModify
    // puts into both fields doesn't count as a password change.
    for (QLineEdit* e : {Edit6, Edit7})
        connect(e, &QLineEdit::textEdited, this, [this] { m_passwordEdited = true; });

    NextFieldOnEnter::install(this, NextFieldOnEnter::Memo::KeepsEnter);
    fixSizeAndCentre(this);
}

QWidget* ThyxxsForm::buildBasicGroup() {
    GroupBox1 = new QGroupBox(QStringLiteral("基本信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    QWidget* g = GroupBox1;

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), g, 130);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), g, 130);
    ComboBox1 = members::fixedList(QStringLiteral("ComboBox1"), g, 130);
    Edit3 = ui::countEdit(QStringLiteral("Edit3"), g, 40);
    Edit4 = ui::countEdit(QStringLiteral("Edit4"), g, 40);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), g, 130);
    CheckBox1 = ui::checkBox(QStringLiteral("到期日期："), QStringLiteral("CheckBox1"), g);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), g);
    // The check box that makes the card expire is the date's caption.
    ui::setCaption(DateEdit1, CheckBox1->text());
    DateEdit1->setFixedWidth(130);
    Edit6 = ui::lineEdit(QStringLiteral("Edit6"), g, 130);
    Edit7 = ui::lineEdit(QStringLiteral("Edit7"), g, 130);
    maskWithStars(Edit6);
    maskWithStars(Edit7);
    ComboBox2 = members::fixedList(QStringLiteral("ComboBox2"), g, 130);
    Edit8 = ui::countEdit(QStringLiteral("Edit8"), g, 130);
    Edit9 = ui::countEdit(QStringLiteral("Edit9"), g, 130);
    Edit10 = ui::decimalEdit(QStringLiteral("Edit10"), g, 130);
    Edit11 = ui::lineEdit(QStringLiteral("Edit11"), g, 130);
    Edit12 = ui::lineEdit(QStringLiteral("Edit12"), g);
    Edit13 = ui::lineEdit(QStringLiteral("Edit13"), g);

    auto* birthday = new QHBoxLayout;
    birthday->setSpacing(4);
    birthday->addWidget(Edit3);
    birthday->addWidget(noteLabel(QStringLiteral("月"), QStringLiteral("Label4"), g));
    birthday->addWidget(Edit4);
    birthday->addWidget(ui::buddyLabel(QStringLiteral("日"), Edit4, QStringLiteral("Label5"), g));
    birthday->addStretch();

    auto* grid = new QGridLayout(g);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    int n = 1;
    // col counts pairs of caption and field, so a pair starts at grid column col * 2. Pair 2 takes
    // columns 4 and 5, which is where the expiry check box and its date are placed by hand in row
    // 1.
    const auto put = [&](int row, int col, const QString& caption, QWidget* field) {
        ui::captionRow(grid, row, col * 2, caption, field, QStringLiteral("Label%1").arg(n++), g, Qt::AlignRight);
    };
    put(0, 0, QStringLiteral("会员卡号："), Edit1);
    put(0, 1, QStringLiteral("会员姓名："), Edit2);
    put(0, 2, QStringLiteral("会员性别："), ComboBox1);
    n = 6;
    ui::captionRow(grid, 1, 0, QStringLiteral("会员生日："), Edit3, birthday, QStringLiteral("Label3"), g, Qt::AlignRight);
    put(1, 1, QStringLiteral("联系电话："), Edit5);
    grid->addWidget(CheckBox1, 1, 4, Qt::AlignRight);
    grid->addWidget(DateEdit1, 1, 5);
    put(2, 0, QStringLiteral("会员密码："), Edit6);
    put(2, 1, QStringLiteral("确认密码："), Edit7);
    put(2, 2, QStringLiteral("会员顾问："), ComboBox2);
    put(3, 0, QStringLiteral("身高(cm)："), Edit8);
    put(3, 1, QStringLiteral("年龄："), Edit9);
    put(3, 2, QStringLiteral("体重(kg)："), Edit10);
    put(4, 0, QStringLiteral("信息来源："), Edit11);
    ui::captionRow(grid, 4, 2, QStringLiteral("地    址："), Edit12, QStringLiteral("Label%1").arg(n++), g, Qt::AlignRight, 3);
    ui::captionRow(grid, 5, 0, QStringLiteral("备注信息："), Edit13, QStringLiteral("Label%1").arg(n++), g, Qt::AlignRight, 5);
    return g;
}

QWidget* ThyxxsForm::buildCardPage() {
    auto* page = new QWidget;
    ComboBox3 = members::fixedList(QStringLiteral("ComboBox3"), page, 160);
    SpeedButton1 = new QToolButton(page);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton1->setToolTip(QStringLiteral("添加会员卡"));
    SpeedButton1->setAutoRaise(true);
    // Without focus the button stays out of the tab order, so the keyboard goes from the card type
    // straight on to the amounts.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit1 = catalogue::makeMoneyEdit(page, QStringLiteral("CurrencyEdit1"));
    // A spin box clamps what setValue gives it, so the range has to reach below zero for a
    // negative [卡内余额] to appear as stored.
    CurrencyEdit1->setMinimum(-999999999.99);
    // The amount is not typed here: it comes from the card type for a new member and from the
    // member's row on modify.
    CurrencyEdit1->setEnabled(false);
    CurrencyEdit2 = catalogue::makeMoneyEdit(page, QStringLiteral("CurrencyEdit2"));
    for (QDoubleSpinBox* e : {CurrencyEdit1, CurrencyEdit2}) {
        e->setFixedWidth(160);
        paintText(e, Qt::red, true);
    }
    Label23 = new QLabel(page);
    Label24 = new QLabel(page);
    Label25 = new QLabel(page);
    int n = 23;
    for (QLabel* l : {Label23, Label24, Label25}) {
        l->setObjectName(QStringLiteral("Label%1").arg(n++));
        paintText(l, Qt::blue, false);
    }

    auto* type = new QHBoxLayout;
    type->setSpacing(2);
    type->addWidget(ComboBox3);
    type->addWidget(SpeedButton1);
    type->addStretch();

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    ui::captionRow(grid, 0, 0, QStringLiteral("会员卡名称："), ComboBox3, type, QStringLiteral("Label26"), page, Qt::AlignRight);
    ui::captionRow(grid, 1, 0, QStringLiteral("卡内金额："), CurrencyEdit1, QStringLiteral("Label27"), page, Qt::AlignRight);
    ui::captionRow(grid, 2, 0, QStringLiteral("交费金额："), CurrencyEdit2, QStringLiteral("Label29"), page, Qt::AlignRight);
    ui::captionRow(grid, 0, 2, QStringLiteral("服务折扣："), Label23, QStringLiteral("Label30"), page, Qt::AlignRight);
    ui::captionRow(grid, 1, 2, QStringLiteral("产品折扣："), Label24, QStringLiteral("Label31"), page, Qt::AlignRight);
    ui::captionRow(grid, 2, 2, QStringLiteral("备注信息："), Label25, QStringLiteral("Label32"), page, Qt::AlignRight);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* ThyxxsForm::buildPackagePage() {
    auto* page = new QWidget;
    ComboBox4 = members::fixedList(QStringLiteral("ComboBox4"), page, 160);
    Label28 = new QLabel(page);
    Label28->setObjectName(QStringLiteral("Label28"));
    paintText(Label28, Qt::red, true);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), page);
    // The window can be built without a data module. openPackageItems binds the grid again
    // whenever it opens the list.
    if (qmsvkrDMForm)
        DBGrid1->setDataSet(dm().ADOQ_tcbhmx);

    auto* head = new QHBoxLayout;
    ui::captionPair(head, QStringLiteral("选择套餐："), ComboBox4, QStringLiteral("Label33"), page);
    head->addSpacing(20);
    ui::captionPair(head, QStringLiteral("套餐价格："), Label28, QStringLiteral("Label34"), page);
    head->addStretch();
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->addLayout(head);
    v->addWidget(DBGrid1, 1);
    return page;
}

// Builds one page around a memo with a hint and a button below it. The two pointers are references
// to the form's members, which is how Memo1, Memo2 and their buttons get their values.
QWidget* ThyxxsForm::buildMemoPage(QPlainTextEdit*& memo, QPushButton*& button, const QString& buttonText,
                                   const QString& hint, const char* memoName, const char* buttonName) {
    auto* page = new QWidget;
    memo = new QPlainTextEdit(page);
    memo->setObjectName(QString::fromLatin1(memoName));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    button = ui::button(buttonText, QString::fromLatin1(buttonName), page);
    auto* hintLabel = new QLabel(hint, page);
    paintText(hintLabel, Qt::blue, false);
    auto* foot = new QHBoxLayout;
    foot->addWidget(hintLabel);
    foot->addStretch();
    foot->addWidget(button);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(memo, 1);
    v->addLayout(foot);
    return page;
}

QWidget* ThyxxsForm::buildCarePlanPage() {
    auto* page = new QWidget;
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), page);
    if (qmsvkrDMForm)
        DBGrid2->setDataSet(dm().ADODS_tmphljh);
    BitBtn3 = ui::button(QStringLiteral("新增"), QStringLiteral("BitBtn3"), page);
    BitBtn4 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn4"), page);
    BitBtn5 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn5"), page);
    auto* side = new QVBoxLayout;
    side->addWidget(BitBtn3);
    side->addWidget(BitBtn4);
    side->addWidget(BitBtn5);
    side->addStretch();
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(6, 6, 6, 6);
    h->addWidget(DBGrid2, 1);
    h->addLayout(side);
    return page;
}

QWidget* ThyxxsForm::buildPhotoPage() {
    auto* page = new QWidget;
    ScrollBox1 = new QScrollArea(page);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The strip keeps the width resizeStrip gives it, and the scroll bar appears once that exceeds
    // the view. If the area resized the strip, that width would not hold.
    ScrollBox1->setWidgetResizable(false);
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("PhotoStrip"));
    m_strip->resize(0, 124);
    // The strip is watched as well as the thumbnails, so a press beside a picture or on its
    // caption also selects a photo.
    m_strip->installEventFilter(this);
    ScrollBox1->setWidget(m_strip);
    // Captions end at 106 + 16 = 122 of the strip's 124 units; the scroll bar's height is added so
    // that it never covers them.
    ScrollBox1->setFixedHeight(124 + ScrollBox1->horizontalScrollBar()->sizeHint().height());
    BitBtn8 = ui::button(QStringLiteral("添加照片"), QStringLiteral("BitBtn8"), page);
    BitBtn9 = ui::button(QStringLiteral("修改照片"), QStringLiteral("BitBtn9"), page);
    BitBtn10 = ui::button(QStringLiteral("删除照片"), QStringLiteral("BitBtn10"), page);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(BitBtn8);
    foot->addWidget(BitBtn9);
    foot->addWidget(BitBtn10);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(ScrollBox1);
    v->addStretch();
    v->addLayout(foot);
    return page;
}

QWidget* ThyxxsForm::buildGirthPage() {
    auto* page = new QWidget;
    auto* table = new QFrame(page);
    table->setObjectName(QStringLiteral("GirthTable"));
    // The child selectors keep the borders to the labels and number fields lying directly in the
    // table.
    table->setStyleSheet(QStringLiteral("#GirthTable { border: 1px solid #808080; }"
                                        "#GirthTable > QLabel { border: 1px solid #b0b0b0; padding: 2px; }"
                                        "#GirthTable > QDoubleSpinBox { border: 1px solid #b0b0b0; }"));
    auto* grid = new QGridLayout(table);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto cell = [&](const QString& caption, int row, int col, int rowSpan = 1, int colSpan = 1) {
        auto* l = new QLabel(caption, table);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(26);
        grid->addWidget(l, row, col, rowSpan, colSpan);
        return l;
    };
    cell(QStringLiteral("原始资料"), 0, 0, 2);
    cell(QStringLiteral("腰围"), 0, 1, 2);
    cell(QStringLiteral("腹围"), 0, 2, 2);
    cell(QStringLiteral("臂围"), 0, 3, 1, 2);
    cell(QStringLiteral("左"), 1, 3);
    cell(QStringLiteral("右"), 1, 4);
    cell(QStringLiteral("臀围"), 0, 5, 2);
    cell(QStringLiteral("大腿围"), 0, 6, 1, 2);
    cell(QStringLiteral("左"), 1, 6);
    cell(QStringLiteral("右"), 1, 7);
    cell(QStringLiteral("数据"), 2, 0);
    cell(QStringLiteral("结束数据"), 3, 0);
    // The index is shared with kGirthColumns, kMeasures and the record's girths, so their orders
    // must stay equal. Start values fill row 2 and end values row 3: i = 9 gives row 3, column 1 +
    // 9 % 7 = 3, the end value of the left arm, named CurrencyEdit12.
    for (int i = 0; i < 14; ++i) {
        auto* e = new QDoubleSpinBox(table);
        e->setObjectName(QStringLiteral("CurrencyEdit%1").arg(i + 3));
        // The C locale shows a decimal point whatever the system's regional settings are.
        e->setLocale(QLocale::c());
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setDecimals(1);
        e->setRange(0, 9999.9);
        e->setAlignment(Qt::AlignCenter);
        e->setFrame(false);
        e->setFixedSize(80, 26);
        paintText(e, Qt::blue, false);
        grid->addWidget(e, i < 7 ? 2 : 3, 1 + i % 7);
        girths[size_t(i)] = e;
    }
    // Each measure is told by its column and its row of the table.
    static const char* const kMeasures[] = {"腰围", "腹围", "左臂围", "右臂围", "臀围", "左大腿围", "右大腿围"};
    for (int i = 0; i < 14; ++i)
        ui::setCaption(girths[size_t(i)], QString::fromUtf8(kMeasures[i % 7]) +
                                              (i < 7 ? QStringLiteral("（数据）") : QStringLiteral("（结束数据）")));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 16, 12, 12);
    v->addWidget(table);
    v->addStretch();
    return page;
}

// --- openers -------------------------------------------------------------------

void ThyxxsForm::openAddFromMain() {
    if (!hyxxsForm)
        return;
    // Caller 2 is the main window: after a save its member panel loads the member, and the offer
    // to go on adding is hidden.
    hyxxsForm->prepareAdd(2);
    ui::execDialog(hyxxsForm);
}

void ThyxxsForm::openModifyFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!hyxxsForm || !panel)
        return;
    // With no member in the panel the command ends silently, while the walk-in row and prospects
    // are refused with a message because they are not edited here.
    const QString card = panel->currentCard();
    if (card.isEmpty())
        return;
    if (card == WalkInCard) {
        ui::warn(QStringLiteral("不能对散客进行修改！"), panel->panelWindow());
        return;
    }
    if (panel->memberText(MemberPanelHost::Field::Type) == cards::kProspectType) {
        ui::warn(QStringLiteral("不能对意向会员进行修改！"), panel->panelWindow());
        return;
    }
    // A card that is no longer found leaves the window closed, since its fields would still show
    // whatever was prepared before.
    if (!hyxxsForm->prepareModify(card, 2))
        return;
    ui::execDialog(hyxxsForm);
}

// --- preparation ------------------------------------------------------------------

void ThyxxsForm::fillLists() {
    // Runs at each preparation, so staff, card types and packages set up since the last opening
    // are offered. The selections are made afterwards by the caller.
    FillStaffCombo(ComboBox2);
    catalogue::fillList(ComboBox3, cards::memberCardTypes());
    // The entry for no package goes first, so index 0, the choice for a new member, means that
    // none is bought.
    catalogue::fillList(ComboBox4, QStringList{kNoPackage} + dm().listColumn(kPackageNames));
}

// Every entry field of a new member (the lists and the consultant aside).
void ThyxxsForm::clearEntryFields() {
    for (QLineEdit* e : {Edit2, Edit5, Edit6, Edit7, Edit11, Edit12, Edit13})
        e->clear();
    Memo1->clear();
    Memo2->clear();
    // Number fields start at 0 rather than empty, the same value BitBtn6Click puts into one that
    // was emptied.
    for (QLineEdit* e : {Edit3, Edit4, Edit8, Edit9, Edit10})
        e->setText(QStringLiteral("0"));
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    for (QDoubleSpinBox* e : girths)
        e->setValue(0);
    Label23->setText(QStringLiteral("1"));
    Label24->setText(QStringLiteral("1"));
    Label25->clear();
    Label28->setText(QStringLiteral("0"));
    DateEdit1->setDate(QDate::currentDate());
    // Set directly because unchecking a box that is already unchecked sends no signal, and
    // CheckBox1Click would not run.
    DateEdit1->setEnabled(false);
    CheckBox1->setChecked(false);
    m_passwordEdited = false;
}

// Selects the first entry of gender, card type and package, or none where a list is empty. The
// card type's amounts and discounts are then loaded by calling its handler, as a selection made by
// code doesn't trigger it.
void ThyxxsForm::showFirstCardType() {
    for (QComboBox* c : {ComboBox1, ComboBox3, ComboBox4})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    if (!ComboBox3->currentText().isEmpty())
        ComboBox3Change();
}

// Shows the contents of one package. The dataset is closed before the parameter changes so that
// open fetches the rows of the new code; callers without a package pass NoMatchKey. The columns
// are laid out again after each open, with column 2 hidden.
void ThyxxsForm::openPackageItems(const QString& code) {
    db::DataSet& items = *dm().ADOQ_tcbhmx;
    items.close();
    items.setParam(QStringLiteral("tcbh"), code);
    items.open();
    DBGrid1->setDataSet(&items);
    DBGrid1->layout({60, 70, 0, 50, 60, 50, 50, 50, 150});
    DBGrid1->hideColumns({2});
}

// Empties the working copy of the care plan and opens it for editing. The delete has no condition,
// so it clears the whole table, and it must come before open or the grid would still list the
// previous member's lines.
void ThyxxsForm::resetCarePlan() {
    db::DataSet& plan = *dm().ADODS_tmphljh;
    plan.close();
    dm().execChange(QStringLiteral("delete from [临时护理计划]"));
    plan.open();
    DBGrid2->setDataSet(&plan);
    DBGrid2->layout({0, 120, 330});
    DBGrid2->hideColumns({0});
}

// Prepares the window for a new member. The lists are filled before the first entries are
// selected, and the fields are cleared before that selection puts the card type's amounts into
// them; the other order would leave both amounts at 0.
void ThyxxsForm::prepareAdd(int caller) {
    Edit1->setText(NextCode(dm().mainADOC, CodeKind::MemberCard));
    fillLists();
    clearEntryFields();
    showFirstCardType();
    openPackageItems(NoMatchKey);
    resetCarePlan();
    clearPhotos();
    // The same window serves both modes, and prepareModify hides these two pages, so they have to
    // be brought back here.
    PageControl1->setTabVisible(0, true);
    PageControl1->setTabVisible(1, true);
    PageControl1->setCurrentIndex(0);
    // Going on with another member is offered only to caller 1. BitBtn6Click reads this visibility
    // again when it decides whether to close.
    CheckBox2->setVisible(caller == 1);
    CheckBox3->setVisible(true);
    zpsl = 0;
    zpxh = 0;
    tjbz = true;
    Edit1->setEnabled(true);
    dkfs = caller;
    setWindowTitle(QStringLiteral("添加会员"));
    Edit1->setFocus();
}

// Loads a stored member into the window. It returns false before touching any field when the card
// has no row, and the caller must not show the window then. Otherwise the card number is locked
// and the card and package pages are hidden.
bool ThyxxsForm::prepareModify(const QString& card, int caller) {
    db::DataSet& m = *dm().ADOQ_hykhxx;
    m.setParam(QStringLiteral("hykh"), card);
    m.open();
    if (m.isEmpty())
        return false;
    // The row is read before other look-ups reuse the data module.
    const QString birthday = m.asString(QStringLiteral("会员生日"));
    const QString packageCode = m.asString(QStringLiteral("套餐编号"));
    const bool hasPassword = !m.asString(QStringLiteral("会员密码")).isEmpty();
    const bool permanent = m.asBool(QStringLiteral("永久会员"));
    const QDate expiry = m.asDateTime(QStringLiteral("到期日期")).date();
    fillLists();
    catalogue::selectItem(ComboBox1, m.asString(QStringLiteral("性别")));
    // Kept apart because the list may no longer offer this consultant. Nothing is selected then,
    // and readRecord takes the name from here instead of saving an empty one.
    m_storedConsultant = m.asString(QStringLiteral("会员顾问"));
    catalogue::selectItem(ComboBox2, m_storedConsultant);
    catalogue::selectItem(ComboBox3, m.asString(QStringLiteral("会员类型")));
    Edit1->setText(card);
    Edit2->setText(m.asString(QStringLiteral("会员姓名")));
    // Month and day sit at positions 0 and 3 of the text with one separator between: "05-12" gives
    // 05 and 12. An empty birthday leaves both fields empty, and the save turns them into 0.
    Edit3->setText(birthday.mid(0, 2));
    Edit4->setText(birthday.mid(3, 2));
    Edit5->setText(m.asString(QStringLiteral("联系电话")));
    Edit8->setText(QString::number(m.asInt(QStringLiteral("身高(cm)"))));
    Edit9->setText(QString::number(m.asInt(QStringLiteral("年龄"))));
    Edit10->setText(formatNumber(m.asDouble(QStringLiteral("体重(kg)"))));
    Edit11->setText(m.asString(QStringLiteral("信息来源")));
    Edit12->setText(m.asString(QStringLiteral("地址")));
    Edit13->setText(m.asString(QStringLiteral("备注")));
    Memo1->setPlainText(m.asString(QStringLiteral("皮肤状况")));
    Memo2->setPlainText(m.asString(QStringLiteral("减肥情况")));
    CurrencyEdit1->setValue(m.asDouble(QStringLiteral("卡内余额")));
    CurrencyEdit2->setValue(m.asDouble(QStringLiteral("售价")));
    for (int i = 0; i < 14; ++i)
        girths[size_t(i)]->setValue(m.asDouble(QString::fromUtf8(kGirthColumns[i])));

    // The stored password is never shown: a placeholder says there is one.
    const QString shown = hasPassword ? kPasswordPlaceholder : QString();
    // Both fields get the same text, so an untouched password passes the comparison in the save.
    // The cleared flag then tells SaveMember that the password was not edited.
    Edit6->setText(shown);
    Edit7->setText(shown);
    m_passwordEdited = false;

    CheckBox1->setChecked(!permanent);
    // A permanent member, or one without a valid date, gets today's date in the field. For a
    // permanent member the field is disabled too, and readRecord leaves the expiry out.
    DateEdit1->setDate(!permanent && expiry.isValid() ? expiry : QDate::currentDate());
    DateEdit1->setEnabled(!permanent);

    // These defaults stand when the member's package code matches no package: the list shows the
    // entry for none and the price is 0.
    QString packageName = kNoPackage;
    double packagePrice = 0;
    db::DataSet& package = *dm().ADOQ_tcbhxx;
    package.setParam(QStringLiteral("tcbh"), packageCode);
    package.open();
    if (!package.isEmpty()) {
        packageName = package.asString(QStringLiteral("套餐名称"));
        packagePrice = package.asDouble(QStringLiteral("售价"));
    }
    package.close();
    catalogue::selectItem(ComboBox4, packageName);
    Label28->setText(formatNumber(packagePrice));

    CheckBox2->setVisible(false);
    CheckBox3->setVisible(false);
    Label23->setText(QStringLiteral("1"));
    Label24->setText(QStringLiteral("1"));
    Label25->clear();
    // The discounts and remark are read here rather than through ComboBox3Change, which would also
    // replace the member's own balance and price with the card type's amounts.
    if (!ComboBox3->currentText().isEmpty()) {
        db::DataSet& type = *dm().ADOQ_hykmcxx;
        type.setParam(QStringLiteral("hykmc"), ComboBox3->currentText());
        type.open();
        if (!type.isEmpty()) {
            Label23->setText(formatNumber(type.asDouble(QStringLiteral("服务折扣"))));
            Label24->setText(formatNumber(type.asDouble(QStringLiteral("产品折扣"))));
            Label25->setText(type.asString(QStringLiteral("备注")));
        }
        type.close();
    }
    openPackageItems(packageCode);
    loadCarePlan(card);
    loadPhotos(card);

    // Card type and package can't be changed on this path. Their widgets still hold the loaded
    // values, and readRecord copies most of them into the record.
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, false);
    PageControl1->setCurrentWidget(TabSheet3);
    zpxh = 0;
    tjbz = false;
    Edit1->setEnabled(false);
    dkfs = caller;
    setWindowTitle(QStringLiteral("修改会员"));
    Edit2->setFocus();
    return true;
}

// Copies the member's stored care plan into the emptied working table, so edits touch only the
// copy until the save. The first column gets a running number from 0: three lines become 0, 1 and
// 2.
void ThyxxsForm::loadCarePlan(const QString& card) {
    resetCarePlan();
    db::DataSet& plan = *dm().ADODS_tmphljh;
    db::DataSet& stored = *dm().ADOQ_hyhljh;
    stored.setParam(QStringLiteral("hykh"), card);
    stored.open();
    int n = 0;
    for (stored.first(); !stored.eof(); stored.next()) {
        plan.append();
        plan.setValue(0, n++);
        plan.setValue(QStringLiteral("护理项目名称"), stored.asString(QStringLiteral("护理项目名称")));
        plan.setValue(QStringLiteral("护理内容"), stored.asString(QStringLiteral("护理内容")));
        plan.post();
    }
    stored.close();
    // Appending leaves the last line current; this puts the grid back at the top.
    plan.first();
}

// Fills the photo slots from the member's rows, after clearing those of the member shown before.
// Rows beyond kMaxPhotos are ignored by addPhotoSlot.
void ThyxxsForm::loadPhotos(const QString& card) {
    clearPhotos();
    db::DataSet& photos = *dm().ADOQ_hyzp;
    photos.setParam(QStringLiteral("hykh"), card);
    photos.open();
    for (photos.first(); !photos.eof(); photos.next()) {
        const QString path = photos.asString(QStringLiteral("照片路径"));
        // A picture removed from disk is left out, so the next save drops its row.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            addPhotoSlot(path, photos.asString(QStringLiteral("简要说明")), photos.asString(QStringLiteral("详细说明")));
    }
    photos.close();
}

// --- handlers -------------------------------------------------------------------------

void ThyxxsForm::ComboBox3Change() {
    // Loads the amounts, discounts and remark of the chosen card type, replacing a price typed
    // earlier. When the name matches no type, the fields keep what they showed.
    db::DataSet& type = *dm().ADOQ_hykmcxx;
    type.setParam(QStringLiteral("hykmc"), ComboBox3->currentText());
    type.open();
    if (!type.isEmpty()) {
        CurrencyEdit1->setValue(type.asDouble(QStringLiteral("卡内金额")));
        CurrencyEdit2->setValue(type.asDouble(QStringLiteral("售价")));
        Label23->setText(formatNumber(type.asDouble(QStringLiteral("服务折扣"))));
        Label24->setText(formatNumber(type.asDouble(QStringLiteral("产品折扣"))));
        Label25->setText(type.asString(QStringLiteral("备注")));
    }
    type.close();
}

void ThyxxsForm::ComboBox4Change() {
    // Price and code are reset first, so a choice that matches no package, such as the entry for
    // none, ends with price 0 and the item list for NoMatchKey. readRecord later reads the price
    // back from this label.
    Label28->setText(QStringLiteral("0"));
    QString code = NoMatchKey;
    db::DataSet& package = *dm().ADOQ_tcmcxx;
    package.setParam(QStringLiteral("tcmc"), ComboBox4->currentText());
    package.open();
    if (!package.isEmpty()) {
        code = package.asString(QStringLiteral("套餐编号"));
        Label28->setText(formatNumber(package.asDouble(QStringLiteral("售价"))));
    }
    package.close();
    openPackageItems(code);
}

void ThyxxsForm::CheckBox1Click() { DateEdit1->setEnabled(CheckBox1->isChecked()); }

// Does nothing when the card type window doesn't exist or the operator lacks the right. The
// widgets handed over are the type list and the five fields that depend on it, the same ones
// ComboBox3Change fills.
void ThyxxsForm::SpeedButton1Click() {
    if (!hykxxForm || !CheckOperatorRight(QStringLiteral("会员卡设置")))
        return;
    hykxxForm->addForMemberEdit({ComboBox3, CurrencyEdit1, CurrencyEdit2, Label23, Label24, Label25});
}

void ThyxxsForm::BitBtn1Click() { TpfzkForm::openFor(Memo1); }
void ThyxxsForm::BitBtn2Click() { TjfqkForm::openFor(Memo2); }
void ThyxxsForm::BitBtn3Click() { ThljhForm::addLine(); }
void ThyxxsForm::BitBtn4Click() { ThljhForm::modifyLine(); }
void ThyxxsForm::BitBtn5Click() { ThljhForm::deleteLine(this); }
void ThyxxsForm::BitBtn8Click() { TxzzpForm::addPhoto(*this); }
void ThyxxsForm::BitBtn9Click() { TxzzpForm::modifyPhoto(*this); }
void ThyxxsForm::BitBtn10Click() { TxzzpForm::deletePhoto(*this); }

// --- the save ----------------------------------------------------------------------------

QString ThyxxsForm::packageCodeOf(const QString& packageName) {
    // When no package has this name the code stays kNoPackage, the same mark the list uses for a
    // member without one.
    QString code = kNoPackage;
    db::DataSet& package = *dm().ADOQ_tcmcxx;
    package.setParam(QStringLiteral("tcmc"), packageName);
    package.open();
    if (!package.isEmpty())
        code = package.asString(QStringLiteral("套餐编号"));
    package.close();
    return code;
}

// Runs the save in a fixed order: checks, reading, SaveMember, refresh, print, then the next
// member or closing. Each refusal returns before SaveMember and leaves the window open with its
// entries, so the operator can correct them and save again.
void ThyxxsForm::BitBtn6Click() {
    membersave::MemberRecord m;
    m.adding = tjbz;
    m.card = text(Edit1);
    m.name = text(Edit2);
    if (m.card.isEmpty()) {
        ui::error(QStringLiteral("会员卡号不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    if (m.name.isEmpty()) {
        ui::error(QStringLiteral("会员姓名不能为空！"), this);
        Edit2->setFocus();
        return;
    }
    if (members::refusePasswordMismatch(Edit6, Edit7)) {
        // After a mismatch the password counts as edited, so the next save doesn't report it to
        // SaveMember as the untouched placeholder.
        m_passwordEdited = true;
        return;
    }
    m.password = text(Edit6);
    m.passwordEdited = m_passwordEdited;
    // Emptied number fields become 0 before the birthday check and the parsing below, which then
    // always have some text to work on.
    for (QLineEdit* e : {Edit3, Edit4, Edit8, Edit9, Edit10})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // No value means the birthday was refused; a value is the text to store.
    const std::optional<QString> birthday = CheckBirthdayText(Edit3, Edit4);
    if (!birthday)
        return;
    m.birthday = *birthday;
    // Numbers are read before anything is written: a bad text stops the save here.
    m.height = parseInteger(Edit8->text());
    m.age = parseInteger(Edit9->text());
    m.weight = decimalValue(Edit10);
    if (!readRecord(m))
        return;

    // From here on the member is stored, so nothing below may refuse the save; the remaining steps
    // only show, print or go on.
    membersave::SaveMember(m);

    // The member list's dataset shows the save at once.
    if (dkfs == 1) {
        // Done only for caller 1, the member list, and before memberSaved is emitted, so a
        // receiver of the signal finds the reopened rows.
        db::DataSet& list = *dm().ADODS_hyxx;
        list.close();
        list.open();
    }
    emit memberSaved(m.card);
    // The card slip is printed for new members only, from the record just saved. This must come
    // before prepareNextMember clears the window for the next entry.
    if (tjbz && CheckBox3->isChecked() && hyjfreportForm) {
        hyjfreportForm->fillCardIssue(m.card, m.name, m.cardType, m.cardValue, m.paid, CurrentOperator());
        hyjfreportForm->preview();
    }
    // The hidden test matters because the box is checked by default and stays so while hidden.
    // Without it, adding from the main window would go on to another member instead of closing.
    // isHidden asks about the box itself, whatever the state of its parents.
    if (tjbz && !CheckBox2->isHidden() && CheckBox2->isChecked()) {
        prepareNextMember(m.card);
        return;
    }
    // Only the main window's panel follows the save, and only when the window was opened from
    // there.
    if (MemberPanelHost* panel = memberPanel(); dkfs == 2 && panel)
        panel->loadMember(m.card);
    accept();
}

// Copies the rest of the window into the record, after BitBtn6Click has set the card, name,
// password and numbers. It returns false when a new member is refused, with the message shown and
// the focus on the field concerned. Apart from opening the care plan if needed, it changes no
// data.
bool ThyxxsForm::readRecord(membersave::MemberRecord& m) {
    m.gender = ComboBox1->currentText();
    m.cardType = ComboBox3->currentText();
    // A consultant no longer offered (disabled since) stays the member's on modify.
    m.consultant = !tjbz && ComboBox2->currentIndex() < 0 ? m_storedConsultant : ComboBox2->currentText();
    m.cardValue = RoundMoney(CurrencyEdit1->value());
    m.paid = RoundMoney(CurrencyEdit2->value());
    m.packagePrice = RoundMoney(parseFloat(Label28->text()));
    // The check box says that the card expires, the opposite of permanent. A permanent member's
    // expiry text stays empty, whatever the disabled date field shows.
    m.permanent = !CheckBox1->isChecked();
    if (!m.permanent)
        m.expiry = DateEdit1->date().toString(kDateFormat);
    for (int i = 0; i < 14; ++i)
        m.girths[size_t(i)] = girths[size_t(i)]->value();
    m.phone = text(Edit5);
    m.address = text(Edit12);
    m.remark = text(Edit13);
    m.bodyCondition = text(Memo1);
    m.habits = text(Memo2);
    m.source = text(Edit11);
    m.packageName = ComboBox4->currentText();
    // The package is looked up only for a new member. On modify the record carries kNoPackage as
    // the code, since its page is hidden and no package is sold there.
    m.packageCode = tjbz ? packageCodeOf(m.packageName) : kNoPackage;

    // These checks concern a new member only. They need the amounts and the package code read
    // above, and they come before the care plan and photos are collected, so a refusal ends early.
    if (tjbz) {
        if (const auto refusal = membersave::CheckNewMember(m)) {
            if (refusal->error)
                ui::error(refusal->message, this);
            else
                ui::warn(refusal->message, this);
            switch (refusal->field) {
            case membersave::Refusal::Field::Card: Edit1->setFocus(); break;
            case membersave::Refusal::Field::Paid: CurrencyEdit2->setFocus(); break;
            case membersave::Refusal::Field::Package: ComboBox4->setFocus(); break;
            }
            return false;
        }
    }

    // The care plan and the photos, from the window's own state.
    db::DataSet& plan = *dm().ADODS_tmphljh;
    if (!plan.isOpen())
        plan.open();
    {
        db::DataSet::Walk walk(plan); // the care-plan grid stays on its row
        // Record numbers count from 0 here, so the last line is recordCount() - 1. The lines are
        // collected in the order of the working table.
        for (int r = 0; r < plan.recordCount(); ++r) {
            plan.setRecNo(r);
            m.carePlan.append({plan.asString(QStringLiteral("护理项目名称")), plan.asString(QStringLiteral("护理内容"))});
        }
    }
    // Only the first zpsl slots hold photos; the arrays are longer and empty behind them.
    for (int i = 0; i < zpsl; ++i)
        m.photos.append({zplj[size_t(i)], jysm[size_t(i)], xxsm[size_t(i)]});
    return true;
}

// Readies the window for another member without closing it. The lists, mode, caller and title stay
// as prepareAdd set them, so only the entries, care plan and photos start afresh. NextCode is also
// given the card just saved.
void ThyxxsForm::prepareNextMember(const QString& savedCard) {
    Edit1->setText(NextCode(dm().mainADOC, CodeKind::MemberCard, savedCard));
    clearEntryFields(); // the consultant stays chosen
    showFirstCardType();
    openPackageItems(NoMatchKey);
    resetCarePlan();
    clearPhotos();
    PageControl1->setCurrentIndex(0);
    Edit1->setFocus();
}

// Both accept and reject end here, so the clean-up runs after a save as well as after a cancel.
// Only the picture widgets go; the photo arrays keep their contents until the next preparation
// clears them.
void ThyxxsForm::done(int r) {
    if (qmsvkrDMForm) {
        dm().ADOQ_tcbhmx->close();
        dm().ADODS_tmphljh->close();
    }
    freePhotoPanels();
    QDialog::done(r);
}

// --- the photo strip ----------------------------------------------------------------------

namespace {
const char* const kThumbName = "Image";
}

// Each slot owns two numbered widgets in the strip, the even number for the picture and the
// following odd one for the caption: slot 3 has DTPanel6 and DTPanel7. The result is null for a
// slot that hasn't been drawn.
QFrame* ThyxxsForm::photoPanel(int slot) const {
    return m_strip->findChild<QFrame*>(QStringLiteral("DTPanel%1").arg(2 * slot), Qt::FindDirectChildrenOnly);
}

// Draws one slot from the arrays. Its widgets are created the first time and reused afterwards, so
// calling it again after a change only replaces the picture and the caption. The arrays must be
// filled before the call.
void ThyxxsForm::showSlot(int slot) {
    QFrame* picture = photoPanel(slot);
    auto* caption = m_strip->findChild<QLabel*>(QStringLiteral("DTPanel%1").arg(2 * slot + 1), Qt::FindDirectChildrenOnly);
    if (!picture) {
        picture = new QFrame(m_strip);
        picture->setObjectName(QStringLiteral("DTPanel%1").arg(2 * slot));
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The selection is shown through the background colour, which the frame paints only with
        // this set.
        picture->setAutoFillBackground(true);
        picture->setGeometry(slot * kSlotWidth, 1, 140, 100);
        auto* thumb = new QLabel(picture);
        thumb->setObjectName(QString::fromLatin1(kThumbName));
        // The thumbnail leaves 2 units free on each side of the 140 by 100 frame (136 by 96), and
        // this rim is where the red of the selected photo shows.
        thumb->setGeometry(2, 2, 136, 96);
        thumb->setScaledContents(true);
        thumb->installEventFilter(this);
        caption = new QLabel(m_strip);
        caption->setObjectName(QStringLiteral("DTPanel%1").arg(2 * slot + 1));
        caption->setGeometry(slot * kSlotWidth, 106, 140, 16);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Widgets added to a parent that is already visible stay hidden until they are shown.
        picture->show();
        caption->show();
    }
    auto* thumb = picture->findChild<QLabel*>(QString::fromLatin1(kThumbName));
    // A file that can't be read as a picture gives an empty pixmap, so the slot stays in place
    // with its caption but without an image.
    thumb->setPixmap(QPixmap(zplj[size_t(slot)]));
    caption->setText(jysm[size_t(slot)]);
}

// The width follows the photo count, so zpsl must be up to date before the call; 5 photos give 5 *
// kSlotWidth, and none give 0.
void ThyxxsForm::resizeStrip() { m_strip->resize(zpsl * kSlotWidth, 124); }

// Appends a photo behind the last one and leaves the selection where it was. With all kMaxPhotos
// slots taken the call is ignored and the caller isn't told.
void ThyxxsForm::addPhotoSlot(const QString& path, const QString& caption, const QString& description) {
    if (zpsl >= kMaxPhotos)
        return;
    const int i = zpsl;
    zplj[size_t(i)] = path;
    jysm[size_t(i)] = caption;
    xxsm[size_t(i)] = description;
    // Counted before the calls below, because resizeStrip and paintPhotoSelection both work from
    // zpsl and would leave the new slot out.
    ++zpsl;
    resizeStrip();
    showSlot(i);
    paintPhotoSelection();
}

// Replaces the contents of an existing slot; a slot outside 0 to zpsl - 1 is ignored. Count and
// selection don't change, so neither the strip nor the colours need refreshing.
void ThyxxsForm::setPhotoSlot(int slot, const QString& path, const QString& caption, const QString& description) {
    if (slot < 0 || slot >= zpsl)
        return;
    zplj[size_t(slot)] = path;
    jysm[size_t(slot)] = caption;
    xxsm[size_t(slot)] = description;
    showSlot(slot);
}

// Closes the gap by moving contents while the widgets keep their places. With 4 photos and slot 1
// selected, slots 2 and 3 are copied to 1 and 2, the widgets of slot 3 are deleted and zpsl
// becomes 3. The selection stays at 1, now the photo that followed.
void ThyxxsForm::removeSelectedPhoto() {
    if (zpsl == 0)
        return;
    for (int i = zpxh; i < zpsl - 1; ++i) {
        zplj[size_t(i)] = zplj[size_t(i + 1)];
        jysm[size_t(i)] = jysm[size_t(i + 1)];
        xxsm[size_t(i)] = xxsm[size_t(i + 1)];
        showSlot(i);
    }
    const int last = zpsl - 1;
    delete photoPanel(last);
    delete m_strip->findChild<QLabel*>(QStringLiteral("DTPanel%1").arg(2 * last + 1), Qt::FindDirectChildrenOnly);
    zplj[size_t(last)].clear();
    jysm[size_t(last)].clear();
    xxsm[size_t(last)].clear();
    zpsl = last;
    // Removing the last photo would leave the selection behind the end: slot 3 of 4 moves to 2.
    // When none is left, zpxh is already 0.
    if (zpsl > 0 && zpxh > zpsl - 1)
        zpxh = zpsl - 1;
    resizeStrip();
    paintPhotoSelection();
}

// Turns a horizontal position in the strip into a slot by whole division: 2 * kSlotWidth + 10 is
// slot 2. Positions outside the photos go to the nearest end. An empty strip must return first,
// since its upper bound would be -1.
void ThyxxsForm::selectPhotoAt(int contentX) {
    if (zpsl == 0)
        return;
    zpxh = qBound(0, contentX / kSlotWidth, zpsl - 1);
    paintPhotoSelection();
}

// Repaints every slot in use, so the photo selected before loses its red when another takes it.
void ThyxxsForm::paintPhotoSelection() {
    for (int i = 0; i < zpsl; ++i)
        if (QFrame* p = photoPanel(i)) {
            QPalette pal = p->palette();
            pal.setColor(QPalette::Window, i == zpxh ? QColor(Qt::red) : palette().color(QPalette::Button));
            p->setPalette(pal);
        }
}

void ThyxxsForm::freePhotoPanels() {
    // Only direct children are collected: deleting a frame also deletes the thumbnail inside it,
    // and a deeper search would list that thumbnail for a second delete.
    for (QWidget* w : m_strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete w;
    m_strip->resize(0, 124);
}

// Resets the strip, all slots and the selection. Each preparation runs it, directly or through
// loadPhotos, so no photo passes from one member to the next.
void ThyxxsForm::clearPhotos() {
    freePhotoPanels();
    for (size_t i = 0; i < size_t(kMaxPhotos); ++i) {
        zplj[i].clear();
        jysm[i].clear();
        xxsm[i].clear();
    }
    zpsl = 0;
    zpxh = 0;
}

// Selects a photo on a mouse press in the strip or on a thumbnail. The event is then passed on, so
// it may reach the strip as well and select the same slot again, which changes nothing.
bool ThyxxsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == m_strip || m_strip->isAncestorOf(w))) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // The position is relative to the widget pressed. mapTo needs the strip to be that
            // widget or its ancestor, which the test above ensures, and gives the x that
            // selectPhotoAt divides.
            selectPhotoAt(w->mapTo(m_strip, me->position().toPoint()).x());
        }
    }
    return QDialog::eventFilter(watched, event);
}
