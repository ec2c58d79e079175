/*
 * Runs the dialog that adds or changes one member appointment. A caller first fills it through
 * prepareNew or prepareChange, which also set the mode flag and the item and technician codes that
 * a save will use. The item and technician fields only search: typing opens a picker panel over a
 * dataset of the shared data module, and picking a row stores its code and shows its name. Saving
 * gathers the codes, times and texts into one input for care::SaveAppointment, then either points
 * at the field it refused or emits saved and closes. However the dialog ends, done closes both
 * pickers.
 */
#include "care/hyyys.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/appointmentparts.h"
#include "care/appointmentrules.h"
#include "platform/ui/masktimeedit.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklistkeys.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"
#include "shared/sms.h"

ThyyysForm* hyyysForm = nullptr;

namespace {

// Dereferences the global, so the data module must exist before a call. The picker closers test
// the pointer themselves first, because they must also work without it.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// These serve both as dataset column names and as picker column keys, so they must match the names
// the queries return, character for character.
const QString kItemCode = QStringLiteral("项目编号");
const QString kItemName = QStringLiteral("项目名称");
const QString kServiceMinutes = QStringLiteral("服务时间(分钟)");
const QString kTechnicianCode = QStringLiteral("技师编号");
const QString kTechnicianName = QStringLiteral("技师姓名");

// 90 gives 共90分钟.
QString durationText(int minutes) { return QStringLiteral("共") + QString::number(minutes) + QStringLiteral("分钟"); }

// Changes the text colour on a copy of the label's palette, so its other colours stay as they
// were.
void colour(QLabel* label, const QColor& c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

} // namespace

// Each field is created before its caption, because buddyLabel takes the field it belongs to. The
// pickers come after the layout, since they float over the groups rather than take a place in it,
// and the connections come last, when every control they name exists.
ThyyysForm::ThyyysForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyyysForm"));
    setWindowTitle(QStringLiteral("会员预约"));
    makeFixedDialog(this);
    using ui::buddyLabel;

    // --- the member ------------------------------------------------------------
    GroupBox1 = new QGroupBox(QStringLiteral("会员基本信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label6 = ui::valueLabel(QStringLiteral("Label6"), GroupBox1, 160);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), GroupBox1, 160);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), GroupBox1, 160);
    Label9 = ui::valueLabel(QStringLiteral("Label9"), GroupBox1, 160);
    Label10 = ui::valueLabel(QStringLiteral("Label10"), GroupBox1, 160);
    colour(Label6, Qt::red);
    for (QLabel* l : {Label7, Label8, Label9, Label10})
        colour(l, Qt::blue);
    auto* member = new QGridLayout(GroupBox1);
    // The captions come back in the order of the value labels passed in, so both lists must keep
    // the same order: Label1 belongs to Label6, Label2 to Label7 and so on.
    std::tie(Label1, Label2, Label3, Label4, Label5) =
        care::memberRows(member, GroupBox1, {Label6, Label7, Label8, Label9, Label10}, 1);
    member->setColumnStretch(1, 1);

    // --- the item and the time -------------------------------------------------
    GroupBox2 = new QGroupBox(QStringLiteral("预约的项目"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), GroupBox2);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox2, 200);
    SpeedButton1 = ui::pickerButton(QStringLiteral("选择服务项目"), QStringLiteral("SpeedButton1"), GroupBox2);
    // Lets the button take the focus by click as well as by Tab. A click that comes straight from
    // a time field therefore takes the focus from it, which updates the duration.
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    MaskEdit1 = new MaskTimeEdit(QStringLiteral("MaskEdit1"), GroupBox2);
    MaskEdit2 = new MaskTimeEdit(QStringLiteral("MaskEdit2"), GroupBox2);
    Label16 = ui::valueLabel(QStringLiteral("Label16"), GroupBox2);
    colour(Label16, Qt::blue);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox2);
    Label11 = buddyLabel(QStringLiteral("预约日期："), DateEdit1, QStringLiteral("Label11"), GroupBox2);
    Label12 = buddyLabel(QStringLiteral("预约项目："), Edit1, QStringLiteral("Label12"), GroupBox2);
    Label13 = buddyLabel(QStringLiteral("开始时间："), MaskEdit1, QStringLiteral("Label13"), GroupBox2);
    Label14 = buddyLabel(QStringLiteral("结束时间："), MaskEdit2, QStringLiteral("Label14"), GroupBox2);
    Label15 = buddyLabel(QStringLiteral("预约说明："), Edit2, QStringLiteral("Label15"), GroupBox2);
    auto* itemRow = new QHBoxLayout;
    itemRow->setSpacing(2);
    itemRow->addWidget(Edit1);
    itemRow->addWidget(SpeedButton1);
    itemRow->addStretch();
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(MaskEdit2);
    endRow->addSpacing(12);
    endRow->addWidget(Label16);
    endRow->addStretch();
    auto* item = new QGridLayout(GroupBox2);
    item->setVerticalSpacing(8);
    item->addWidget(Label11, 0, 0);
    item->addWidget(DateEdit1, 0, 1, Qt::AlignLeft);
    item->addWidget(Label12, 1, 0);
    item->addLayout(itemRow, 1, 1);
    item->addWidget(Label13, 2, 0);
    item->addWidget(MaskEdit1, 2, 1, Qt::AlignLeft);
    item->addWidget(Label14, 3, 0);
    item->addLayout(endRow, 3, 1);
    item->addWidget(Label15, 4, 0);
    item->addWidget(Edit2, 4, 1);
    item->setColumnStretch(1, 1);

    // --- technician and bed ------------------------------------------------------
    GroupBox3 = new QGroupBox(QStringLiteral("预约技术及床位"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), GroupBox3, 200);
    SpeedButton2 = ui::pickerButton(QStringLiteral("选择技师"), QStringLiteral("SpeedButton2"), GroupBox3);
    SpeedButton2->setFocusPolicy(Qt::StrongFocus);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), GroupBox3);
    ComboBox1->setMinimumWidth(200);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox3);
    Label17 = buddyLabel(QStringLiteral("预约技师："), Edit3, QStringLiteral("Label17"), GroupBox3);
    Label18 = buddyLabel(QStringLiteral("预约床位："), ComboBox1, QStringLiteral("Label18"), GroupBox3);
    Label19 = buddyLabel(QStringLiteral("备注信息："), Edit4, QStringLiteral("Label19"), GroupBox3);
    auto* technicianRow = new QHBoxLayout;
    technicianRow->setSpacing(2);
    technicianRow->addWidget(Edit3);
    technicianRow->addWidget(SpeedButton2);
    technicianRow->addStretch();
    auto* staff = new QGridLayout(GroupBox3);
    staff->setVerticalSpacing(8);
    staff->addWidget(Label17, 0, 0);
    staff->addLayout(technicianRow, 0, 1);
    staff->addWidget(Label18, 1, 0);
    staff->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    staff->addWidget(Label19, 2, 0);
    staff->addWidget(Edit4, 2, 1);
    staff->setColumnStretch(1, 1);

    BitBtn1 = ui::button(QStringLiteral("保存预约"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addSpacing(4);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    // Keeps the dialog at the size its layout asks for, so the user can't resize it. A change in
    // the contents can still do so, and resizeEvent then moves the pickers along.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the item picker's columns.
    GroupBox1->setMinimumWidth(480);

    // The pickers lie over the group above the field they serve.
    Panel1 = ui::pickListPanel(this, QStringLiteral("Panel1"), DBGrid1, QStringLiteral("DBGrid1"), BitBtn3,
                               QStringLiteral("BitBtn3"), BitBtn4, QStringLiteral("BitBtn4"));
    Panel2 = ui::pickListPanel(this, QStringLiteral("Panel2"), DBGrid2, QStringLiteral("DBGrid2"), BitBtn5,
                               QStringLiteral("BitBtn5"), BitBtn6, QStringLiteral("BitBtn6"));
    // The numbers run crosswise: Panel1 with DBGrid1 picks the technician for Edit3, and Panel2
    // with DBGrid2 picks the item for Edit1.
    PickListKeys::install(Panel1, DBGrid1, BitBtn3, BitBtn4, Edit3);
    PickListKeys::install(Panel2, DBGrid2, BitBtn5, BitBtn6, Edit1);

    NextFieldOnEnter::install(this);
    // The dialog watches both time fields itself, to recount the duration when one loses the
    // focus.
    MaskEdit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);

    // textEdited fires for the user's typing but not for setText. With textChanged, filling the
    // form or picking a row would open a picker again.
    connect(Edit1, &QLineEdit::textEdited, this, &ThyyysForm::itemTextEdited);
    connect(Edit3, &QLineEdit::textEdited, this, &ThyyysForm::technicianTextEdited);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyyysForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyyysForm::SpeedButton2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyyysForm::pickTechnician);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ThyyysForm::pickTechnician);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyyysForm::cancelTechnicianPicker);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyyysForm::pickItem);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &ThyyysForm::pickItem);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyyysForm::cancelItemPicker);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyyysForm::BitBtn1Click);
    // reject goes through done, as accept does, so cancelling closes the pickers too.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// --- opening ---------------------------------------------------------------------

void ThyyysForm::fillMember(const Member& m) {
    Label6->setText(m.card);
    Label7->setText(m.name);
    Label8->setText(m.type);
    Label9->setText(m.phone);
    Label10->setText(m.remark);
}

// Reads the beds afresh for each appointment. It has to run before a bed is selected, because the
// selection refers to the list just filled.
void ThyyysForm::fillBeds() {
    catalogue::fillList(ComboBox1, dm().listColumn(QStringLiteral("select [座号] from [床位信息] order by [座号]"),
                                                   QStringLiteral("座号")));
}

// Sets every value a previous use of the dialog may have left, including the two codes. Without
// clearing those, a save could carry the last appointment's item or technician under empty fields.
void ThyyysForm::prepareNew(const Member& m, const QTime& now) {
    const care::ProposedPeriod proposed = care::proposePeriod(now);
    fillBeds();
    fillMember(m);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    // The day stays today even when the proposal passes midnight.
    DateEdit1->setDate(dateperiod::today());
    MaskEdit1->setTimeText(proposed.start);
    MaskEdit2->setTimeText(proposed.end);
    // Leaves no bed chosen, which the save passes on as an empty bed.
    ComboBox1->setCurrentIndex(-1);
    // The label is set outright, not measured from the two times, so the 60 must agree with the
    // length care::proposePeriod gives.
    Label16->setText(durationText(60));
    closeItemPicker();
    closeTechnicianPicker();
    yyxmbh.clear();
    yyjsbh.clear();
    // Marks an addition. The save then passes 0 as the id and sends the member a notice.
    tjbz = true;
    yybh = 0;
    setWindowTitle(QStringLiteral("添加预约"));
    DateEdit1->setFocus();
}

// Uses two sources: the list row gives the names and texts to show, while the appointment read
// again by its number gives the date, the times and the codes. Returns false, with the fields and
// the mode untouched, when the list has no row or the appointment is no longer found. The caller
// should show the dialog only on true.
bool ThyyysForm::prepareChange(const Member& m, const db::DataSet& listRow) {
    if (!listRow.isOpen() || listRow.isEmpty())
        return false;
    db::DataSet& row = *dm().ADOQ_hyyybhxx;
    // The dataset is shared and may still be open from an earlier use; it is closed so that the
    // new parameter takes effect on opening.
    row.close();
    row.setParam(QStringLiteral("bh"), listRow.asInt(QStringLiteral("编号")));
    row.open();
    if (row.isEmpty()) {
        row.close();
        return false;
    }
    fillBeds();
    fillMember(m);
    Edit1->setText(listRow.asString(QStringLiteral("预约项目")));
    Edit2->setText(listRow.asString(QStringLiteral("预约说明")));
    Edit3->setText(listRow.asString(QStringLiteral("预约技师")));
    Edit4->setText(listRow.asString(QStringLiteral("备注")));
    DateEdit1->setDate(QDate::fromString(row.asString(QStringLiteral("预约日期")), care::kDayFormat));
    const QString start = row.asString(QStringLiteral("开始时间"));
    const QString end = row.asString(QStringLiteral("结束时间"));
    MaskEdit1->setTimeText(start);
    MaskEdit2->setTimeText(end);
    catalogue::selectItem(ComboBox1, listRow.asString(QStringLiteral("预约床位")));
    // Needs both times set above, since it reads them back from the fields.
    showDuration();
    closeItemPicker();
    closeTechnicianPicker();
    // The codes are taken along with the names, so an appointment saved without a new pick keeps
    // its item and technician.
    yyxmbh = row.asString(kItemCode);
    yyjsbh = row.asString(QStringLiteral("技师编号"));
    tjbz = false;
    yybh = row.asInt(QStringLiteral("编号"));
    // Closed only after the last value has been read from it.
    row.close();
    setWindowTitle(QStringLiteral("修改预约"));
    DateEdit1->setFocus();
    return true;
}

// --- duration ------------------------------------------------------------------------

void ThyyysForm::showDuration() {
    const int minutes = care::minutesBetween(MaskEdit1->timeText(), MaskEdit2->timeText());
    // A time that is no time yet leaves the label; the save names the fault.
    if (minutes >= 0)
        Label16->setText(durationText(minutes));
}

// Only looks on: the event always goes to the base class, so the time fields still handle their
// loss of focus.
bool ThyyysForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == MaskEdit1 || watched == MaskEdit2))
        showDuration();
    return QDialog::eventFilter(watched, event);
}

// --- pickers -----------------------------------------------------------------------------

void ThyyysForm::placePickers() {
    Panel2->setGeometry(GroupBox1->geometry());
    Panel1->setGeometry(GroupBox2->geometry());
}

void ThyyysForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePickers();
}

// Closes the other picker first, so only one is open at a time. The placing function is handed
// over so that the panel can be laid in position as it is shown.
void ThyyysForm::showItemPicker(const QString& text) {
    closeTechnicianPicker();
    care::showPicker(Panel2, DBGrid2, *dm().ADODS_xzfwxm, {kItemCode, kItemName}, text,
                     {{kItemCode, 60},
                      {kItemName, 70},
                      {kServiceMinutes, 90},
                      {QStringLiteral("周期(天)"), 60},
                      {QStringLiteral("备注"), 150}},
                     [this] { placePickers(); });
}

void ThyyysForm::showTechnicianPicker(const QString& text) {
    closeItemPicker();
    care::showPicker(Panel1, DBGrid1, *dm().ADODS_xzjs, {kTechnicianCode, kTechnicianName}, text,
                     {{kTechnicianCode, 70}, {kTechnicianName, 72}}, [this] { placePickers(); });
}

// Passes a null dataset when the data module doesn't exist, instead of dereferencing it through
// dm().
void ThyyysForm::closeItemPicker() { care::closePicker(Panel2, qmsvkrDMForm ? dm().ADODS_xzfwxm : nullptr); }

void ThyyysForm::closeTechnicianPicker() { care::closePicker(Panel1, qmsvkrDMForm ? dm().ADODS_xzjs : nullptr); }

// Typing only searches: the item and technician saved stay the ones picked last.
void ThyyysForm::itemTextEdited(const QString& text) { showItemPicker(text); }
void ThyyysForm::technicianTextEdited(const QString& text) { showTechnicianPicker(text); }
// Opens the picker without regard to what the field holds, unlike typing, which searches for the
// text.
void ThyyysForm::SpeedButton1Click() { showItemPicker(QString()); }
void ThyyysForm::SpeedButton2Click() { showTechnicianPicker(QString()); }

// Takes the code, name and service time of the current row and works out the end from the start:
// 09:30 with 90 minutes gives 11:00. Does nothing when the list is closed or empty. If the start
// is no valid time, the item stays picked, but the end time and the duration keep their old
// values.
void ThyyysForm::pickItem() {
    db::DataSet& items = *dm().ADODS_xzfwxm;
    if (!items.isOpen() || items.isEmpty())
        return;
    yyxmbh = items.asString(kItemCode);
    Edit1->setText(items.asString(kItemName));
    const int minutes = int(items.asInt(kServiceMinutes));
    const QString end = care::timeAfter(MaskEdit1->timeText(), minutes);
    // Comes after the row's values are read, because closing the picker also hands its dataset
    // over to be closed.
    closeItemPicker();
    if (end.isEmpty()) {
        ui::error(QStringLiteral("开始时间不是有效的时间！"), this);
        MaskEdit1->setFocus();
        return;
    }
    MaskEdit2->setTimeText(end);
    Label16->setText(durationText(minutes));
    Edit1->setFocus();
}

// Like pickItem, but a technician has no bearing on the times, so only the code and the name are
// taken.
void ThyyysForm::pickTechnician() {
    db::DataSet& staff = *dm().ADODS_xzjs;
    if (!staff.isOpen() || staff.isEmpty())
        return;
    yyjsbh = staff.asString(kTechnicianCode);
    Edit3->setText(staff.asString(kTechnicianName));
    closeTechnicianPicker();
    Edit3->setFocus();
}

// Gives up the search without touching the stored code. The text typed so far stays in the field.
void ThyyysForm::cancelItemPicker() {
    closeItemPicker();
    Edit1->setFocus();
}

void ThyyysForm::cancelTechnicianPicker() {
    closeTechnicianPicker();
    Edit3->setFocus();
}

// --- 保存预约 -------------------------------------------------------------------------------

void ThyyysForm::BitBtn1Click() {
    if (yyxmbh.isEmpty()) {
        ui::error(QStringLiteral("预约项目不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    if (yyjsbh.isEmpty()) {
        ui::error(QStringLiteral("预约美容师不能为空！"), this);
        Edit3->setFocus();
        return;
    }
    care::AppointmentInput in;
    // 0 stands for a new appointment; a change carries the number read in prepareChange.
    in.id = tjbz ? 0 : yybh;
    in.card = Label6->text();
    // Written in the same format prepareChange reads the date with.
    in.day = DateEdit1->date().toString(care::kDayFormat);
    in.start = MaskEdit1->timeText();
    in.end = MaskEdit2->timeText();
    in.item = yyxmbh;
    in.technician = yyjsbh;
    // The bed may be left out here: with none selected an empty text goes in.
    in.bed = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    in.description = Edit2->text().trimmed();
    in.remark = Edit4->text().trimmed();

    const care::SaveResult saved = care::SaveAppointment(in);
    if (!saved.saved) {
        if (saved.error)
            ui::error(saved.message, this);
        else
            ui::warn(saved.message, this);
        using Field = care::SaveResult::Field;
        // The focus moves only after the message has been shown. With Field::None it stays where
        // it was.
        switch (saved.field) {
        case Field::Day: DateEdit1->setFocus(); break;
        case Field::Start: MaskEdit1->setFocus(); break;
        case Field::End: MaskEdit2->setFocus(); break;
        case Field::Item: Edit1->setFocus(); break;
        case Field::Technician: Edit3->setFocus(); break;
        case Field::Bed: ComboBox1->setFocus(); break;
        case Field::None: break;
        }
        return;
    }
    // What the technician field says now is what was saved.
    Edit3->setText(saved.technicianName);
    // The local result hides the signal of the same name, so this-> is needed to reach it. It is
    // emitted before the notice, so directly connected listeners run first.
    emit this->saved();
    // Saved once whatever becomes of the notice: the dialog closes after it.
    if (tjbz)
        sms::SendMemberSms(sms::AppointmentNotice{.card = Label6->text(),
                                                  .name = Label7->text(),
                                                  .phone = Label9->text(),
                                                  .date = in.day,
                                                  .startTime = in.start,
                                                  .technician = saved.technicianName});
    accept();
}

// QDialog's accept and reject both end here, so the pickers and their datasets are closed
// whichever way the dialog ends.
void ThyyysForm::done(int r) {
    closeItemPicker();
    closeTechnicianPicker();
    QDialog::done(r);
}
