/*
 * Edits one reminder in a dialog that serves both adding and changing. prepareAdd or prepareChange
 * must run before it is shown: they set the mode in tjbz, fill the controls and choose the kind.
 * The index of ComboBox1 is the kind, and it decides which time controls are visible, which are
 * loaded and which BitBtn1Click reads back. Saving goes through customreminder, whose refusal text
 * keeps the dialog open; success emits saved with the card and closes it.
 */
#include "care/zjtx.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/careinputs.h"
#include "care/customreminders.h"
#include "platform/ui/masktimeedit.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"
#include "shared/reminderrules.h"

TzjtxForm* zjtxForm = nullptr;

using namespace reminders;

TzjtxForm::TzjtxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zjtxForm"));
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(QStringLiteral("会员信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = ui::valueLabel(QStringLiteral("Label3"), GroupBox1, 120);
    Label1 = ui::buddyLabel(QStringLiteral("会员卡号："), Label3, QStringLiteral("Label1"), GroupBox1);
    Label4 = ui::valueLabel(QStringLiteral("Label4"), GroupBox1, 120);
    Label2 = ui::buddyLabel(QStringLiteral("会员姓名："), Label4, QStringLiteral("Label2"), GroupBox1);
    auto* member = new QHBoxLayout(GroupBox1);
    member->addWidget(Label1);
    member->addWidget(Label3);
    member->addWidget(Label2);
    member->addWidget(Label4);
    member->addStretch();

    GroupBox2 = new QGroupBox(QStringLiteral("提醒设置"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), GroupBox2);
    // The item index is used directly as the reminder kind, so the order of kKinds must match the
    // values Once to Yearly.
    ComboBox1->addItems(kKinds);
    ComboBox1->setFixedWidth(120);
    Label5 = ui::buddyLabel(QStringLiteral("提醒类型："), ComboBox1, QStringLiteral("Label5"), GroupBox2);

    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), GroupBox2);
    MaskEdit1 = new MaskTimeEdit(QStringLiteral("MaskEdit1"), GroupBox2);
    MaskEdit2 = new MaskTimeEdit(QStringLiteral("MaskEdit2"), GroupBox2);
    ComboBox2 = care::numberCombo(QStringLiteral("ComboBox2"), GroupBox2, 31);
    Label7 = noteLabel(QStringLiteral("日"), QStringLiteral("Label7"), GroupBox2);
    MaskEdit3 = new MaskTimeEdit(QStringLiteral("MaskEdit3"), GroupBox2);
    ComboBox3 = care::numberCombo(QStringLiteral("ComboBox3"), GroupBox2, 12);
    Label8 = noteLabel(QStringLiteral("月"), QStringLiteral("Label8"), GroupBox2);
    ComboBox4 = care::numberCombo(QStringLiteral("ComboBox4"), GroupBox2, 31);
    Label9 = noteLabel(QStringLiteral("日"), QStringLiteral("Label9"), GroupBox2);
    MaskEdit4 = new MaskTimeEdit(QStringLiteral("MaskEdit4"), GroupBox2);
    // The date field is only the first buddy; showKindControls moves the caption to the first
    // control of the chosen kind.
    Label6 = ui::buddyLabel(QStringLiteral("提醒时间："), DateEdit1, QStringLiteral("Label6"), GroupBox2);
    for (QWidget* w : {static_cast<QWidget*>(DateEdit1), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(MaskEdit2), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(MaskEdit3), static_cast<QWidget*>(ComboBox3),
                       static_cast<QWidget*>(ComboBox4), static_cast<QWidget*>(MaskEdit4)})
        w->setAccessibleName(QStringLiteral("提醒时间："));
    auto* when = new QHBoxLayout;
    // The controls of all four kinds share one row. A layout gives hidden widgets no space, so the
    // visible ones close up to the left.
    for (QWidget* w : {static_cast<QWidget*>(DateEdit1), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(MaskEdit2), static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(MaskEdit3), static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(ComboBox4), static_cast<QWidget*>(Label9), static_cast<QWidget*>(MaskEdit4)})
        when->addWidget(w);
    when->addStretch();

    Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("提醒内容："));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(340, 100);
    Label10 = ui::buddyLabel(QStringLiteral("提醒内容："), Memo1, QStringLiteral("Label10"), GroupBox2);

    auto* settings = new QGridLayout(GroupBox2);
    settings->addWidget(Label5, 0, 0, Qt::AlignRight);
    settings->addWidget(ComboBox1, 0, 1, Qt::AlignLeft);
    settings->addWidget(Label6, 1, 0, Qt::AlignRight);
    settings->addLayout(when, 1, 1);
    settings->addWidget(Label10, 2, 0, Qt::AlignRight | Qt::AlignTop);
    settings->addWidget(Memo1, 2, 1);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(GroupBox1);
    boxes->addWidget(GroupBox2);
    layOutFieldsAndButtons(this, boxes, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this, NextFieldOnEnter::Memo::KeepsEnter);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TzjtxForm::showKindControls);
    connect(BitBtn1, &QPushButton::clicked, this, &TzjtxForm::BitBtn1Click);
    // The combo took its first item before the signal was connected, so the first visibility has
    // to be set by a direct call.
    showKindControls();
}

// Shows one row of the table below and hides the others. For index 2 that is ComboBox2, Label7 and
// MaskEdit3. With no kind chosen the index is -1, everything is hidden and the caption keeps its
// last buddy.
void TzjtxForm::showKindControls() {
    const int kind = ComboBox1->currentIndex();
    // The position in this list is the kind, so the rows must stay in the order of the combo's
    // items.
    const QList<QList<QWidget*>> controls = {
        {DateEdit1, MaskEdit1},
        {MaskEdit2},
        {ComboBox2, Label7, MaskEdit3},
        {ComboBox3, Label8, ComboBox4, Label9, MaskEdit4},
    };
    for (int k = 0; k < controls.size(); ++k)
        for (QWidget* w : controls[k])
            w->setVisible(k == kind);
    // BitBtn1Click also relies on this buddy: it is the control that gets the focus when a time is
    // refused.
    if (kind >= 0 && kind < controls.size())
        Label6->setBuddy(controls[kind].first());
}

// Fills the controls of every kind, not just the visible ones, so that switching the kind finds
// today's day and the present time already entered. prepareChange then overwrites those of the
// stored kind.
void TzjtxForm::prefill(const QString& card, const QString& name) {
    const QDate today = dateperiod::today();
    const QString day = today.toString(QStringLiteral("dd"));
    care::selectItem(ComboBox2, day);
    care::selectItem(ComboBox4, day);
    care::selectItem(ComboBox3, today.toString(QStringLiteral("MM")));
    // Read once, so that the four time fields show the same second.
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    for (MaskTimeEdit* e : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4})
        e->setText(now);
    DateEdit1->setDate(today);
    Memo1->clear();
    Label3->setText(card);
    Label4->setText(name);
}

void TzjtxForm::prepareAdd(const QString& card, const QString& name) {
    ComboBox1->setCurrentIndex(Once);
    // Choosing an index that is already current emits no signal, so the visibility is set here as
    // well.
    showKindControls();
    prefill(card, name);
    tjbz = 1;
    setWindowTitle(QStringLiteral("添加提醒"));
}

void TzjtxForm::prepareChange(const QString& card, const QString& name, const db::DataSet& reminder) {
    const int kind = int(reminder.asInt(QStringLiteral("提醒类型1")));
    // A stored kind outside Once to Yearly selects nothing: no time control is shown, and the
    // switch below leaves the defaults alone.
    ComboBox1->setCurrentIndex(kind >= Once && kind <= Yearly ? kind : -1);
    showKindControls();
    // Must come before the stored values are loaded, because it clears the text and resets the
    // date and time controls.
    prefill(card, name);
    Memo1->setPlainText(reminder.asString(QStringLiteral("提醒内容")));
    const QString text = reminder.asString(QStringLiteral("提醒时间"));
    const ReminderTime t = parseTime(kind, text);
    switch (kind) {
    case Once:
        // If the stored date cannot be read, the field keeps today from prefill.
        if (const QDate d = QDate::fromString(t.date, QStringLiteral("yyyy-MM-dd")); d.isValid())
            DateEdit1->setDate(d);
        MaskEdit1->setText(t.time);
        break;
    case Daily: MaskEdit2->setText(t.time); break;
    case Monthly:
        // The day is the first two characters of the stored text, the same two-digit form that
        // prefill selects by.
        care::selectItem(ComboBox2, text.left(2));
        MaskEdit3->setText(t.time);
        break;
    case Yearly:
        // Month and day are cut out by position. From a text that begins 03-15, left(2) gives 03
        // and mid(3, 2) skips the separator at index 2 and gives 15.
        care::selectItem(ComboBox3, text.left(2));
        care::selectItem(ComboBox4, text.mid(3, 2));
        MaskEdit4->setText(t.time);
        break;
    default: break;
    }
    // Mode 0 makes BitBtn1Click use txbh, which is set only here. After prepareAdd it may still
    // hold an older id, but mode 1 does not read it.
    tjbz = 0;
    txbh = reminder.asInt(QStringLiteral("编号"));
    setWindowTitle(QStringLiteral("修改提醒"));
}

void TzjtxForm::BitBtn1Click() {
    customreminder::Reminder r;
    r.kind = ComboBox1->currentIndex();
    r.content = Memo1->toPlainText().trimmed();
    // Only the fields of the chosen kind are copied; the other members of r.time keep their
    // defaults, whatever the hidden controls contain.
    switch (r.kind) {
    case Once:
        r.time.date = DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd"));
        r.time.time = MaskEdit1->timeText();
        break;
    case Daily: r.time.time = MaskEdit2->timeText(); break;
    case Monthly:
        r.time.day = care::comboNumber(ComboBox2);
        r.time.time = MaskEdit3->timeText();
        break;
    case Yearly:
        r.time.month = care::comboNumber(ComboBox3);
        r.time.day = care::comboNumber(ComboBox4);
        r.time.time = MaskEdit4->timeText();
        break;
    default: break;
    }
    const QString card = Label3->text();
    // An empty string means the reminder was stored. Any other text is the refusal to show, and
    // nothing is emitted for it.
    const QString refused = tjbz == 1 ? customreminder::AddReminder(card, r) : customreminder::ChangeReminder(txbh, r);
    if (!refused.isEmpty()) {
        // The text itself tells where the focus belongs: missing content leads to the memo, any
        // other refusal to the first time control of the kind.
        if (refused == customreminder::kEmptyContent) {
            ui::error(refused, this);
            Memo1->setFocus();
        } else {
            ui::warn(refused, this);
            if (QWidget* first = Label6->buddy())
                first->setFocus();
        }
        return;
    }
    emit saved(card);
    accept();
}
