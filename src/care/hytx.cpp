/*
 * Shows which members are due for a reminder and lets the user maintain the custom reminders of
 * each member. On the first tab a radio button picks one of five lists; four are refilled from a
 * number of days, and the custom one is copied into its table and then narrowed by kind and range
 * through filters. On the second tab the current member row decides which reminders the lower grid
 * holds. m_list remembers the chosen list for the query button and the report. prepare() must run
 * before each showing, and done() closes every dataset the window used.
 */
#include "care/hytx.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/careinputs.h"
#include "care/customreminders.h"
#include "platform/ui/masktimeedit.h"
#include "care/hytxreport.h"
#include "care/zjtx.h"
#include "members/memberdialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"
#include "shared/opening.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

ThytxForm* hytxForm = nullptr;

using namespace reminders;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& activeMembers() { return *qmsvkrDMForm->ADODS_txhy; }
db::DataSet& memberReminders() { return *qmsvkrDMForm->ADOQ_hysjtx; }

// Stands ahead of kKinds in ComboBox1, so index 0, which prepare() and chooseList() select, is the
// choice without a restriction.
const QString kAllKinds = QStringLiteral("所有自定义提醒");

// The caption after the day count, and the date field the report prints.
QString captionOf(ReminderList list) {
    switch (list) {
    case ReminderList::Birthdays: return QStringLiteral("天过生日的会员");
    case ReminderList::Expiries: return QStringLiteral("天到期的会员");
    case ReminderList::FollowUps: return QStringLiteral("天要回访的会员");
    case ReminderList::Care: return QStringLiteral("天要做护理的会员");
    case ReminderList::Custom: break;
    }
    // The custom list has no day count, and chooseList() hides the label this text would go to.
    return QString();
}

QString dateFieldOf(ReminderList list) {
    switch (list) {
    case ReminderList::Birthdays: return QStringLiteral("会员生日");
    case ReminderList::Expiries: return QStringLiteral("到期日期");
    case ReminderList::FollowUps: return QStringLiteral("回访日期");
    case ReminderList::Care: return QStringLiteral("护理日期");
    case ReminderList::Custom: break;
    }
    return QStringLiteral("提醒时间");
}

// Turns labels, edits and buttons into the same pointer type, so that a braced list of mixed
// widgets can be looped over.
QWidget* w(QWidget* x) { return x; }

} // namespace

ThytxForm::ThytxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hytxForm"));
    setWindowTitle(QStringLiteral("会员提醒"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildQueryTab(), QStringLiteral("提醒查询"));
    PageControl1->addTab(buildSettingsTab(), QStringLiteral("提醒设置"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(PageControl1);
    resize(820, 560);

    // The dataset helpers dereference the data module, so nothing is bound without it. DBGrid1
    // starts on the birthdays and is bound again whenever another list is filled.
    if (qmsvkrDMForm) {
        DBGrid1->setDataSet(&datasetOf(ReminderList::Birthdays));
        DBGrid2->setDataSet(&activeMembers());
        DBGrid3->setDataSet(&memberReminders());
    }

    const std::pair<QRadioButton*, ReminderList> radios[] = {
        {RadioButton1, ReminderList::Birthdays}, {RadioButton2, ReminderList::Expiries},
        {RadioButton3, ReminderList::FollowUps}, {RadioButton4, ReminderList::Care},
        {RadioButton5, ReminderList::Custom}};
    // A change of choice toggles two buttons, one off and one on. Only the one switched on acts,
    // so a list is filled once for each change.
    for (const auto& [radio, list] : radios)
        connect(radio, &QRadioButton::toggled, this, [this, list](bool on) {
            if (on)
                chooseList(list);
        });
    connect(BitBtn1, &QPushButton::clicked, this, &ThytxForm::BitBtn1Click);
    connect(ComboBox1, &QComboBox::activated, this, &ThytxForm::kindChosen);
    connect(BitBtn2, &QPushButton::clicked, this, &ThytxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThytxForm::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThytxForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &ThytxForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn6, &QPushButton::clicked, this, &ThytxForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &ThytxForm::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &ThytxForm::BitBtn8Click);
    // Only a mouse click on a member reloads the reminders here; code that moves the current row
    // has to call openMemberRemindersOfCurrent() itself.
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { openMemberRemindersOfCurrent(); });
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &ThytxForm::BitBtn7Click);
    // Index 1 is the settings tab, added second. Its member list is opened on the first visit
    // rather than when the window is shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && qmsvkrDMForm)
            openMembers();
    });
}

QWidget* ThytxForm::buildQueryTab() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* bar = new QHBoxLayout;
    SpeedButton1 = members::speedButton(TabSheet1, bar, QStringLiteral("SpeedButton1"), QStringLiteral("打印"),
                                        QStyle::SP_FileDialogDetailedView, 50);
    SpeedButton2 = members::speedButton(TabSheet1, bar, QStringLiteral("SpeedButton2"), QStringLiteral("退出"),
                                        QStyle::SP_DialogCloseButton, 50);
    bar->addStretch();

    auto* choice = new QHBoxLayout;
    // Holds the addresses of the member pointers, so the loop can fill RadioButton1 to
    // RadioButton5 in the order of the texts.
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    const char* const texts[] = {"生日提醒", "到期提醒", "回访提醒", "护理提醒", "自定义提醒"};
    for (int i = 0; i < 5; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), TabSheet1);
        (*radios[i])->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        choice->addWidget(*radios[i]);
    }
    choice->addSpacing(16);
    Edit1 = ui::countEdit(QStringLiteral("Edit1"), TabSheet1, 50);
    Edit1->setText(QStringLiteral("1"));
    Label1 = ui::buddyLabel(QStringLiteral("还有"), Edit1, QStringLiteral("Label1"), TabSheet1);
    Label2 = noteLabel(QString(), QStringLiteral("Label2"), TabSheet1);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), TabSheet1);
    ComboBox1->addItem(kAllKinds);
    ComboBox1->addItems(kKinds);
    ComboBox1->setAccessibleName(QStringLiteral("自定义提醒"));
    // Takes the place of the day count when the custom list is chosen; chooseList() shows one or
    // the other.
    ComboBox1->hide();
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), TabSheet1);
    for (QWidget* x : {w(Label1), w(Edit1), w(Label2), w(ComboBox1), w(BitBtn1)})
        choice->addWidget(x);
    choice->addStretch();

    // The range of a kind of custom reminder.
    Panel1 = new QFrame(TabSheet1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), Panel1);
    DateEdit2 = ui::dateEdit(QStringLiteral("DateEdit2"), Panel1);
    MaskEdit1 = new MaskTimeEdit(QStringLiteral("MaskEdit1"), Panel1);
    MaskEdit2 = new MaskTimeEdit(QStringLiteral("MaskEdit2"), Panel1);
    ComboBox2 = care::numberCombo(QStringLiteral("ComboBox2"), Panel1, 31);
    Label5 = noteLabel(QStringLiteral("日"), QStringLiteral("Label5"), Panel1);
    ComboBox3 = care::numberCombo(QStringLiteral("ComboBox3"), Panel1, 31);
    Label6 = noteLabel(QStringLiteral("日"), QStringLiteral("Label6"), Panel1);
    ComboBox4 = care::numberCombo(QStringLiteral("ComboBox4"), Panel1, 12);
    Label7 = noteLabel(QStringLiteral("月"), QStringLiteral("Label7"), Panel1);
    ComboBox5 = care::numberCombo(QStringLiteral("ComboBox5"), Panel1, 31);
    Label8 = noteLabel(QStringLiteral("日"), QStringLiteral("Label8"), Panel1);
    Label4 = noteLabel(QStringLiteral("至"), QStringLiteral("Label4"), Panel1);
    ComboBox6 = care::numberCombo(QStringLiteral("ComboBox6"), Panel1, 12);
    Label9 = noteLabel(QStringLiteral("月"), QStringLiteral("Label9"), Panel1);
    ComboBox7 = care::numberCombo(QStringLiteral("ComboBox7"), Panel1, 31);
    Label10 = noteLabel(QStringLiteral("日"), QStringLiteral("Label10"), Panel1);
    Label3 = ui::buddyLabel(QStringLiteral("提醒时间："), DateEdit1, QStringLiteral("Label3"), Panel1);
    BitBtn2 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn2"), Panel1);
    BitBtn3 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn3"), Panel1);
    auto* range = new QHBoxLayout(Panel1);
    // The controls for the start of the range stand before Label4 and those for its end after it.
    // kindChosen() shows just one kind's set, so a monthly range reads ComboBox2, 日, 至, ComboBox3,
    // 日.
    for (QWidget* x : {w(Label3), w(DateEdit1), w(MaskEdit1), w(ComboBox2), w(Label5), w(ComboBox4), w(Label7),
                       w(ComboBox5), w(Label8), w(Label4), w(DateEdit2), w(MaskEdit2), w(ComboBox3), w(Label6),
                       w(ComboBox6), w(Label9), w(ComboBox7), w(Label10)}) {
        range->addWidget(x);
        // Label3 can be the buddy of only one control, so the others carry its text as their
        // accessible name. The two fixed labels already speak for themselves.
        if (x != Label3 && x != Label4)
            x->setAccessibleName(QStringLiteral("提醒时间："));
    }
    range->addStretch();
    range->addWidget(BitBtn2);
    range->addWidget(BitBtn3);
    Panel1->hide();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    auto* v = new QVBoxLayout(TabSheet1);
    v->addLayout(bar);
    v->addLayout(choice);
    v->addWidget(Panel1);
    v->addWidget(DBGrid1, 1);
    return TabSheet1;
}

QWidget* ThytxForm::buildSettingsTab() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), TabSheet2, 150);
    Label11 = ui::buddyLabel(QStringLiteral("会员卡号或姓名："), Edit2, QStringLiteral("Label11"), TabSheet2);
    BitBtn4 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn4"), TabSheet2);
    BitBtn5 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn5"), TabSheet2);
    auto* search = new QHBoxLayout;
    for (QWidget* x : {w(Label11), w(Edit2), w(BitBtn4), w(BitBtn5)})
        search->addWidget(x);
    search->addStretch();

    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), TabSheet2);
    BitBtn6 = ui::button(QStringLiteral("添加提醒"), QStringLiteral("BitBtn6"), TabSheet2);
    BitBtn7 = ui::button(QStringLiteral("修改提醒"), QStringLiteral("BitBtn7"), TabSheet2);
    BitBtn8 = ui::button(QStringLiteral("删除提醒"), QStringLiteral("BitBtn8"), TabSheet2);
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), TabSheet2);
    auto* v = new QVBoxLayout(TabSheet2);
    v->addLayout(search);
    v->addWidget(DBGrid2, 3);
    v->addLayout(ui::buttonRow({BitBtn6, BitBtn7, BitBtn8}));
    v->addWidget(DBGrid3, 2);
    return TabSheet2;
}

void ThytxForm::openFromMain() { showPrepared(hytxForm); }

// Brings the window back to its starting state: day counts read anew, birthday list filled, both
// tabs reset. The members are left closed, and openMembers() opens them when the second tab is
// visited.
void ThytxForm::prepare() {
    const ReminderLookAhead days = readLookAhead();
    srtxts = days.birthdays;
    dqtxts = days.expiries;
    hftxts = days.followUps;
    hltxts = days.care;

    datasetOf(ReminderList::Custom).setFiltered(false);
    {
        // Emptying the lists is one transaction, committed before refill() puts the birthdays in;
        // the other way round the new rows would be deleted again.
        db::Transaction tx(dm().mainADOC);
        for (ReminderList list : kReminderLists)
            emptyList(list);
        tx.commit();
    }
    m_list = ReminderList::Birthdays;
    // refill() takes the number of days from Edit1, so the stored count has to be written there
    // first.
    Edit1->setText(QString::number(srtxts));
    refill(ReminderList::Birthdays);

    // The members and their reminders open with their tab.
    activeMembers().close();
    activeMembers().setFiltered(false);
    memberReminders().close();

    ComboBox1->setCurrentIndex(0);
    Edit2->clear();
    {
        // The birthdays are filled above.
        const QSignalBlocker quiet(RadioButton1);
        RadioButton1->setChecked(true);
    }
    Label2->setText(captionOf(ReminderList::Birthdays));
    // A previous showing may have ended on the custom list, which hides these three.
    for (QWidget* x : {w(Label1), w(Edit1), w(Label2)})
        x->show();
    ComboBox1->hide();
    Panel1->hide();
    PageControl1->setCurrentIndex(0);
}

void ThytxForm::openMembers() {
    // An open list is left as it is, so coming back to the tab keeps the search filter and the
    // current member.
    if (activeMembers().isOpen())
        return;
    activeMembers().setFiltered(false);
    activeMembers().open();
    DBGrid2->layout({80, 80, 62, 80, 80, 90, 222});
    openMemberRemindersOfCurrent();
}

// The widths follow the columns of each list: five for birthdays and expiries, seven for the rest.
// Where there are seven, the first has width 0 and is hidden.
void ThytxForm::layoutList(ReminderList list) {
    switch (list) {
    case ReminderList::Birthdays:
    case ReminderList::Expiries: DBGrid1->layout({100, 100, 120, 120, 255}); break;
    case ReminderList::FollowUps:
    case ReminderList::Care:
        DBGrid1->layout({0, 100, 100, 110, 110, 110, 164});
        DBGrid1->hideColumns({0});
        break;
    case ReminderList::Custom:
        DBGrid1->layout({0, 90, 90, 90, 90, 130, 204});
        DBGrid1->hideColumns({0});
        break;
    }
}

// Turns Edit1 into a number of days and fills the list with it. Empty text counts as 0 and is
// written back as such. Text that is no number, or a value above 36500, gives a warning and
// returns before the grid or the list is touched: 36500 passes, 36501 does not.
void ThytxForm::refill(ReminderList list) {
    bool ok = false;
    const QString text = Edit1->text().trimmed();
    // ok stays false for empty text because toInt() is not called then; the next test therefore
    // looks at the text before it looks at ok.
    const int days = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!text.isEmpty() && (!ok || days > 36500)) {
        ui::warn(QStringLiteral("请输入正确的天数！"), this);
        Edit1->setFocus();
        return;
    }
    if (text.isEmpty())
        Edit1->setText(QStringLiteral("0"));
    // The grid moves to the new list before the fill, and the layout comes last, when the columns
    // of that list are in place.
    DBGrid1->setDataSet(&datasetOf(list));
    refillList(list, dateperiod::today(), days);
    layoutList(list);
}

void ThytxForm::chooseList(ReminderList list) {
    // Set before anything is filled, because the query button and the report go by m_list.
    m_list = list;
    if (list == ReminderList::Custom) {
        for (QWidget* x : {w(Label1), w(Edit1), w(Label2)})
            x->hide();
        ComboBox1->setCurrentIndex(0);
        ComboBox1->show();
        Panel1->hide();
        // The custom list is rebuilt each time it is chosen, so reminders changed on the second
        // tab show up here.
        fillCustomList();
        return;
    }
    // Indexed by the enum value, so the order must match ReminderList: birthdays, expiries,
    // follow-ups, care. Custom has returned above and must not get here, as there is no fifth
    // entry.
    const int days[] = {srtxts, dqtxts, hftxts, hltxts};
    // Puts the stored count for this list back, so a number typed for another list does not carry
    // over.
    Edit1->setText(QString::number(days[int(list)]));
    Label2->setText(captionOf(list));
    for (QWidget* x : {w(Label1), w(Edit1), w(Label2)})
        x->show();
    ComboBox1->hide();
    Panel1->hide();
    refill(list);
}

void ThytxForm::fillCustomList() {
    db::DataSet& list = datasetOf(ReminderList::Custom);
    DBGrid1->setDataSet(&list);
    list.setFiltered(false);
    {
        // Every reminder of every member that still exists, in 编号 order.
        db::Transaction tx(dm().mainADOC);
        // The list is closed while its table is emptied and filled, and opened again only after
        // the commit, so the grid gets the finished rows.
        list.close();
        dm().execChange(QStringLiteral("delete from [%1]").arg(tableOf(ReminderList::Custom)));
        // Joins the insert to the text of a query kept in the data module. The space before it is
        // needed, and the columns of that query have to fit the table in number and order.
        dm().execChange(QStringLiteral("insert into [%1] ").arg(tableOf(ReminderList::Custom)) + dm().ADODS_listsjtx->sql());
        tx.commit();
    }
    list.open();
    layoutList(ReminderList::Custom);
}

void ThytxForm::BitBtn1Click() {
    // The day count means nothing for custom reminders; their range is chosen in Panel1 instead.
    if (m_list == ReminderList::Custom)
        return;
    refill(m_list);
}

QString ThytxForm::kindFilter() const { return equalsCondition(QStringLiteral("[提醒类型]"), ComboBox1->currentText()); }

// Shows all reminders of the chosen kind at once and opens Panel1 for an optional narrower range.
// The range starts as today, or as the whole day for the daily kind, but filters nothing until
// BitBtn2Click() applies it.
void ThytxForm::kindChosen() {
    db::DataSet& list = datasetOf(ReminderList::Custom);
    // Removes the previous kind and range first, so that choosing 所有自定义提醒 shows the full list.
    list.setFiltered(false);
    const int kind = kindIndex(ComboBox1->currentText());
    if (kind < 0)
        return;
    applyFilter(list, kindFilter());
    const QDate today = dateperiod::today();
    // Two digits with a leading zero, as text to be selected in the number lists: on the 5th of
    // March day is "05" and month is "03".
    const QString day = today.toString(QStringLiteral("dd"));
    const QString month = today.toString(QStringLiteral("MM"));
    switch (kind) {
    case Once:
        DateEdit1->setDate(today);
        DateEdit2->setDate(today);
        break;
    case Daily:
        MaskEdit1->setText(QStringLiteral("00:00:00"));
        MaskEdit2->setText(QStringLiteral("23:59:59"));
        break;
    case Monthly:
        care::selectItem(ComboBox2, day);
        care::selectItem(ComboBox3, day);
        break;
    case Yearly:
        care::selectItem(ComboBox4, month);
        care::selectItem(ComboBox6, month);
        care::selectItem(ComboBox5, day);
        care::selectItem(ComboBox7, day);
        break;
    default: break;
    }
    // The position of each row is the value of its kind, in the order once, daily, monthly,
    // yearly. A new kind needs its row at the matching place, since the loop compares k with kind.
    const QList<QList<QWidget*>> controls = {
        {DateEdit1, DateEdit2},
        {MaskEdit1, MaskEdit2},
        {ComboBox2, Label5, ComboBox3, Label6},
        {ComboBox4, Label7, ComboBox5, Label8, ComboBox6, Label9, ComboBox7, Label10},
    };
    for (int k = 0; k < controls.size(); ++k)
        for (QWidget* x : controls[k])
            x->setVisible(k == kind);
    // The label must lead to a control that is now visible, so its buddy changes with the kind.
    Label3->setBuddy(controls[kind].first());
    Panel1->show();
}

void ThytxForm::BitBtn2Click() {
    const int kind = kindIndex(ComboBox1->currentText());
    if (kind < 0)
        return;
    // Only the parts that the kind uses are filled in; the others keep their initial values, and
    // customRange() is told the kind so that it can tell them apart.
    ReminderTime from;
    ReminderTime to;
    switch (kind) {
    case Once:
        from.date = DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd"));
        to.date = DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case Daily:
        from.time = MaskEdit1->timeText();
        to.time = MaskEdit2->timeText();
        break;
    case Monthly:
        from.day = care::comboNumber(ComboBox2);
        to.day = care::comboNumber(ComboBox3);
        break;
    case Yearly:
        from.month = care::comboNumber(ComboBox4);
        from.day = care::comboNumber(ComboBox5);
        to.month = care::comboNumber(ComboBox6);
        to.day = care::comboNumber(ComboBox7);
        break;
    default: break;
    }
    const auto [low, high] = customRange(kind, from, to);
    // The condition repeats the kind, so it is complete by itself and replaces what kindChosen()
    // had set. Both ends belong to the range, and equal ends leave just the reminders at that one
    // time.
    applyFilter(datasetOf(ReminderList::Custom),
                kindFilter() + QStringLiteral(" and [提醒时间]>='") + quoteForFilter(low) +
                    QStringLiteral("' and [提醒时间]<='") + quoteForFilter(high) + QStringLiteral("'"));
    Panel1->hide();
}

void ThytxForm::BitBtn3Click() {
    // Cancelling drops the range but keeps the kind, so the rows go back to what kindChosen()
    // showed.
    if (kindIndex(ComboBox1->currentText()) >= 0)
        applyFilter(datasetOf(ReminderList::Custom), kindFilter());
    Panel1->hide();
}

void ThytxForm::SpeedButton1Click() {
    if (!hytxreportForm)
        return;
    // Prints the list chosen by the radio buttons with its filter still on, and the count is taken
    // from that same dataset. The list and captions have to be set before preview().
    db::DataSet& list = datasetOf(m_list);
    hytxreportForm->setList(&list, dateFieldOf(m_list));
    hytxreportForm->setCaptions(QDateTime::currentDateTime(), list.isOpen() ? list.recordCount() : 0);
    hytxreportForm->preview();
}

void ThytxForm::BitBtn4Click() {
    // The members may not be open yet, and a filter needs an open list here. The search then goes
    // to the first hit and loads that member's reminders, because no click announces the new row.
    openMembers();
    applyFilter(activeMembers(), orFilter({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]")}, Edit2->text()));
    activeMembers().first();
    openMemberRemindersOfCurrent();
}

void ThytxForm::openMemberRemindersOfCurrent() {
    db::DataSet& m = activeMembers();
    // With no current member, as after a search without hits, NoMatchKey stands in for the card.
    // The query is still opened and laid out, so the previous member's reminders do not stay on
    // screen.
    openMemberReminders(m.isOpen() && !m.isEmpty() ? m.asString(QStringLiteral("会员卡号")) : NoMatchKey);
}

// Also receives the saved signal of the editor, which supplies the card, so the list shows the
// member just edited. The query is closed before its parameter changes and opened after.
void ThytxForm::openMemberReminders(const QString& card) {
    db::DataSet& r = memberReminders();
    r.close();
    r.setParam(QStringLiteral("hykh"), card);
    r.open();
    DBGrid3->layout({0, 0, 0, 150, 180, 368});
    DBGrid3->hideColumns({0, 1, 2});
}

void ThytxForm::BitBtn6Click() {
    db::DataSet& m = activeMembers();
    // A new reminder needs a member to belong to, so without a current row nothing opens.
    if (!m.isOpen() || m.isEmpty() || !zjtxForm)
        return;
    zjtxForm->prepareAdd(m.asString(QStringLiteral("会员卡号")), m.asString(QStringLiteral("会员姓名")));
    showEditor();
}

void ThytxForm::BitBtn7Click() {
    db::DataSet& r = memberReminders();
    db::DataSet& m = activeMembers();
    if (!r.isOpen() || r.isEmpty() || !zjtxForm)
        return;
    const bool member = m.isOpen() && !m.isEmpty();
    // The card comes from the current member if there is one, otherwise from the reminder row
    // itself; the name has no such second source and stays empty. The reminder dataset is passed
    // along, so it must be on the row to change.
    zjtxForm->prepareChange(member ? m.asString(QStringLiteral("会员卡号")) : r.asString(QStringLiteral("会员卡号")),
                            member ? m.asString(QStringLiteral("会员姓名")) : QString(), r);
    showEditor();
}

void ThytxForm::showEditor() {
    // Reached at every add and change, so the connection is unique; otherwise one save would
    // reload the reminders several times.
    connect(zjtxForm, &TzjtxForm::saved, this, &ThytxForm::openMemberReminders, Qt::UniqueConnection);
    ui::execDialog(zjtxForm);
}

void ThytxForm::BitBtn8Click() {
    db::DataSet& r = memberReminders();
    if (!r.isOpen() || r.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该提醒？"), this))
        return;
    customreminder::DeleteReminder(r.asInt(QStringLiteral("编号")));
    // Runs the query again with the card already set, so the same member's remaining reminders
    // appear.
    r.reopen();
}

// Every exit, including 退出 through reject(), ends here. Filters go off and the datasets are closed
// before the dialog finishes, because they belong to the shared data module and would otherwise
// stay open behind a hidden window.
void ThytxForm::done(int r) {
    if (qmsvkrDMForm) {
        for (ReminderList list : kReminderLists) {
            datasetOf(list).setFiltered(false);
            datasetOf(list).close();
        }
        activeMembers().setFiltered(false);
        activeMembers().close();
        memberReminders().close();
    }
    QDialog::done(r);
}
