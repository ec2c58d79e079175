/*
 * Edits one service line of a package, a renewal or a refund in a single reusable dialog. A set-up
 * method must run before each showing: it sets the mode in dkfs, adding or changing in tjbz, and
 * the captions, and loads the fields. Count and price yield the amount, and confirming posts the
 * line to the scratch dataset of the mode. The totals then move by the difference between the old
 * and the new amount: a package reports it by signal, while renewals and refunds write through
 * pointers to the caller's variables, which must stay alive until the dialog closes.
 */
#include "settings/tcxftjxm.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"

TtcxftjxmForm* tcxftjxmForm = nullptr;

namespace {

// Field names shared by the three scratch tables.
const QString kCode = QStringLiteral("项目编号");
const QString kName = QStringLiteral("项目名称");
const QString kCategory = QStringLiteral("所属类别");
const QString kListPrice = QStringLiteral("原价");
const QString kPrice = QStringLiteral("优惠价");
const QString kTotal = QStringLiteral("合计");
const QString kCycle = QStringLiteral("周期");
const QString kRemark = QStringLiteral("备注");
// [临时套餐明细]
const QString kSessions = QStringLiteral("服务次数");
// [临时套餐续费]
const QString kHeld = QStringLiteral("剩余次数");
// The text is the column's exact name, parentheses included.
const QString kAddedNow = QStringLiteral("本次(次)");
const QString kCharged = QStringLiteral("实收");
// [临时退套餐]
const QString kRefundedNow = QStringLiteral("本次所退次数");

const QString kCountCaption = QStringLiteral("服务次数：");
const QString kRefundCountCaption = QStringLiteral("所退次数：");
const QString kChargedCaption = QStringLiteral("实收金额：");
const QString kTotalCaption = QStringLiteral("合计金额：");

// Edits and posts the current row; a failed post leaves the dataset browsing.
template <class Fill>
void postRow(db::DataSet& ds, bool append, Fill fill) {
    // With append false the row under the cursor is changed, so the caller must have placed the
    // cursor first, for instance with locate.
    append ? ds.append() : ds.edit();
    try {
        // The fill step runs inside the try block as well, so a failed field assignment is
        // cancelled just like a failed post.
        fill(ds);
        ds.post();
    } catch (...) {
        ds.cancel();
        throw;
    }
}

} // namespace

// Builds one set of widgets for all three modes. What differs between them, such as captions and
// the visible code field, is set later by the set-up methods.
TtcxftjxmForm::TtcxftjxmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tcxftjxmForm"));
    makeFixedDialog(this);

    // --- the item ------------------------------------------------------------
    GroupBox1 = new QGroupBox(QStringLiteral("服务项目信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox1, 150);
    SpeedButton1 = ui::pickerButton(QStringLiteral("选择服务项目"), QStringLiteral("SpeedButton1"), GroupBox1);
    // Label5 shares its place with Edit1: a new line shows the edit box, an existing line shows
    // its code here as fixed text.
    Label5 = ui::valueLabel(QStringLiteral("Label5"), GroupBox1, 160);
    Label6 = ui::valueLabel(QStringLiteral("Label6"), GroupBox1, 160);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), GroupBox1, 160);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), GroupBox1, 160);
    Label1 = ui::buddyLabel(QStringLiteral("项目编号："), Edit1, QStringLiteral("Label1"), GroupBox1);
    Label2 = ui::buddyLabel(QStringLiteral("项目名称："), Label6, QStringLiteral("Label2"), GroupBox1);
    Label3 = ui::buddyLabel(QStringLiteral("所属类别："), Label7, QStringLiteral("Label3"), GroupBox1);
    Label4 = ui::buddyLabel(QStringLiteral("单    价："), Label8, QStringLiteral("Label4"), GroupBox1);

    auto* code = new QHBoxLayout;
    code->setSpacing(2);
    code->addWidget(Edit1);
    code->addWidget(SpeedButton1);
    code->addWidget(Label5);
    code->addStretch();
    auto* item = new QGridLayout(GroupBox1);
    item->setHorizontalSpacing(8);
    item->setVerticalSpacing(8);
    item->addWidget(Label1, 0, 0);
    item->addLayout(code, 0, 1);
    item->addWidget(Label2, 1, 0);
    item->addWidget(Label6, 1, 1);
    item->addWidget(Label3, 2, 0);
    item->addWidget(Label7, 2, 1);
    item->addWidget(Label4, 3, 0);
    item->addWidget(Label8, 3, 1);
    item->setColumnStretch(1, 1);

    // --- sessions, price and amount ------------------------------------------
    GroupBox2 = new QGroupBox(QStringLiteral("服务次数设置"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox2, 150);
    // The box can still be left empty, which recomputeAmount and confirmClicked both take as 0.
    DigitKeyFilter::install(Edit2);
    CurrencyEdit1 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(150);
    // The amount is a value of its own and not just a display: confirmClicked reads it from here,
    // so it may differ from count times price, as when a discount is charged.
    CurrencyEdit2 = catalogue::makeMoneyEdit(GroupBox2, QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setFixedWidth(150);
    Edit3 = ui::countEdit(QStringLiteral("Edit3"), GroupBox2, 150);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox2);
    Label9 = ui::buddyLabel(kCountCaption, Edit2, QStringLiteral("Label9"), GroupBox2);
    Label10 = ui::buddyLabel(QStringLiteral("优惠单价："), CurrencyEdit1, QStringLiteral("Label10"), GroupBox2);
    Label11 = ui::buddyLabel(kChargedCaption, CurrencyEdit2, QStringLiteral("Label11"), GroupBox2);
    Label12 = ui::buddyLabel(QStringLiteral("护理周期："), Edit3, QStringLiteral("Label12"), GroupBox2);
    Label13 = noteLabel(QStringLiteral("天"), QStringLiteral("Label13"), GroupBox2);
    Label14 = ui::buddyLabel(QStringLiteral("备注信息："), Edit4, QStringLiteral("Label14"), GroupBox2);

    auto* days = new QHBoxLayout;
    days->addWidget(Edit3);
    days->addWidget(Label13);
    days->addStretch();
    auto* counts = new QGridLayout(GroupBox2);
    counts->setHorizontalSpacing(8);
    counts->setVerticalSpacing(8);
    counts->addWidget(Label9, 0, 0);
    counts->addWidget(Edit2, 0, 1, Qt::AlignLeft);
    counts->addWidget(Label10, 1, 0);
    counts->addWidget(CurrencyEdit1, 1, 1, Qt::AlignLeft);
    counts->addWidget(Label11, 2, 0);
    counts->addWidget(CurrencyEdit2, 2, 1, Qt::AlignLeft);
    counts->addWidget(Label12, 3, 0);
    counts->addLayout(days, 3, 1);
    counts->addWidget(Label14, 4, 0);
    counts->addWidget(Edit4, 4, 1);
    counts->setColumnStretch(1, 1);

    BitBtn1 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    QHBoxLayout* buttons = ui::buttonRow({BitBtn1, BitBtn2});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the width is governed by the minimum width
    // set below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the picker's shown columns.
    GroupBox1->setMinimumWidth(460);

    // --- the item picker, laid over the lower part while it is used ---------
    auto* picker = new QFrame(this);
    picker->setFrameShape(QFrame::StyledPanel);
    // A Qt child widget does not fill its background by default, and the covered fields would show
    // through.
    picker->setAutoFillBackground(true);
    Panel1 = picker;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    BitBtn3 = ui::button(QStringLiteral("选中"), QStringLiteral("BitBtn3"), Panel1);
    BitBtn4 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn4"), Panel1);
    auto* pickerLayout = new QVBoxLayout(Panel1);
    pickerLayout->setContentsMargins(4, 4, 4, 4);
    pickerLayout->addWidget(DBGrid1, 1);
    pickerLayout->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
    Panel1->hide();
    Label5->hide();

    NextFieldOnEnter::install(this);

    // textEdited is sent for typing but not for setText, so filling the code from a line or a pick
    // neither reopens the picker nor clears the chosen item.
    connect(Edit1, &QLineEdit::textEdited, this, &TtcxftjxmForm::codeEdited);
    connect(SpeedButton1, &QToolButton::clicked, this, &TtcxftjxmForm::pickerButtonClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &TtcxftjxmForm::pickClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtcxftjxmForm::pickClicked);
    connect(BitBtn4, &QPushButton::clicked, this, &TtcxftjxmForm::pickerCancelClicked);
    connect(BitBtn1, &QPushButton::clicked, this, &TtcxftjxmForm::confirmClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The count takes effect when its box is left, whereas a changed price recomputes the amount
    // at once.
    DefaultOnExit::install(Edit2, QStringLiteral("0")).then([this] { recomputeAmount(); });
    // valueChanged also follows setValue, so picking an item or loading a line runs this handler
    // too.
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] {
        // A count that is no number yet is reported when it is left or at 确定.
        try {
            // If the count cannot be parsed, the exception leaves the amount as it was.
            recomputeAmount();
        } catch (const ConversionError&) {
        }
    });
}

// The result is null without the data module or for an unknown mode; beginChange turns that into a
// refused set-up.
db::DataSet* TtcxftjxmForm::linesOf(int mode) {
    if (!qmsvkrDMForm)
        return nullptr;
    switch (mode) {
    case PackageLines: return qmsvkrDMForm->ADODS_tmptcmx;
    case RenewalLines: return qmsvkrDMForm->ADODS_tmptcxf;
    case RefundLines: return qmsvkrDMForm->ADODS_tmpttc;
    }
    return nullptr;
}

// --- set-up -------------------------------------------------------------------

void TtcxftjxmForm::clearTotals() {
    m_bcyf = m_xmhj = m_stze = nullptr;
    m_refundAmount = nullptr;
}

void TtcxftjxmForm::setCaptions(const QString& caption, const QString& countCaption, const QString& amountCaption) {
    setWindowTitle(caption);
    Label9->setText(countCaption);
    Label11->setText(amountCaption);
}

void TtcxftjxmForm::resetForAdd() {
    closePicker();
    Edit1->clear();
    Edit1->setVisible(true);
    Edit1->setEnabled(true);
    SpeedButton1->setVisible(true);
    SpeedButton1->setEnabled(true);
    Label5->clear();
    Label5->hide();
    Label6->clear();
    Label7->clear();
    Label8->clear();
    // Set before the price, whose change recomputes the amount from this text.
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(QStringLiteral("0"));
    Edit4->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    // yxmbh holds the code of the item actually picked, as opposed to the text typed in Edit1;
    // empty means none is picked yet.
    yxmbh.clear();
    yhjje = 0;
    yssje = 0;
    Edit1->setFocus();
}

void TtcxftjxmForm::fillFromLine(const db::DataSet& line, const QString& countField, const QString& amountField) {
    closePicker();
    const QString code = line.asString(kCode);
    Edit1->setText(code);
    // An existing line keeps its item, so the code box and the picker button disappear and only
    // count, price, amount, cycle and remark stay open to change.
    Edit1->setVisible(false);
    Edit1->setEnabled(false);
    SpeedButton1->setVisible(false);
    Label5->setText(code);
    Label5->show();
    Edit2->setText(QString::number(line.asInt(countField)));
    Edit3->setText(QString::number(line.asInt(kCycle)));
    Edit4->setText(line.asString(kRemark));
    // The price first: its change recomputes the amount, which the line's own value then replaces.
    CurrencyEdit1->setValue(line.asDouble(kPrice));
    CurrencyEdit2->setValue(line.asDouble(amountField));
    Label6->setText(line.asString(kName));
    Label7->setText(line.asString(kCategory));
    Label8->setText(formatNumber(line.asDouble(kListPrice)));
    yxmbh = code;
    Edit2->setFocus();
}

// No totals are attached in this mode: the caller learns of the change through packageLineWritten.
void TtcxftjxmForm::setUpPackageAdd() {
    clearTotals();
    dkfs = PackageLines;
    tjbz = true;
    resetForAdd();
    setCaptions(QStringLiteral("添加套餐包含服务项目"), kCountCaption, kChargedCaption);
}

// Shared start of the three change set-ups. It returns null and alters nothing when the dataset is
// absent, closed or empty; otherwise it loads the current row and returns the dataset.
db::DataSet* TtcxftjxmForm::beginChange(Mode mode, const QString& countField, const QString& amountField) {
    db::DataSet* lines = linesOf(mode);
    if (!lines || !lines->isOpen() || lines->isEmpty())
        return nullptr;
    // Clears the totals, so callers must attach their own pointers after this method returns.
    clearTotals();
    dkfs = mode;
    tjbz = false;
    fillFromLine(*lines, countField, amountField);
    // Keeps the line's total from before the edit, so that package and refund lines can work out
    // how far their sum moves.
    yhjje = lines->asDouble(kTotal);
    yssje = 0;
    return lines;
}

bool TtcxftjxmForm::setUpPackageChange() {
    if (!beginChange(PackageLines, kSessions, kTotal))
        return false;
    setCaptions(QStringLiteral("修改套餐包含服务项目"), kCountCaption, kTotalCaption);
    return true;
}

void TtcxftjxmForm::setUpRenewalAdd(double& bcyf, double& xmhj) {
    // Must precede the assignments below, or it would wipe the pointers just stored.
    clearTotals();
    m_bcyf = &bcyf;
    m_xmhj = &xmhj;
    dkfs = RenewalLines;
    tjbz = true;
    resetForAdd();
    setCaptions(QStringLiteral("添加服务项目"), kCountCaption, kChargedCaption);
}

bool TtcxftjxmForm::setUpRenewalChange(double& bcyf, double& xmhj) {
    // The amount box is loaded from 实收 and not from 合计, because a renewal may charge something
    // other than count times price.
    db::DataSet* lines = beginChange(RenewalLines, kAddedNow, kCharged);
    if (!lines)
        return false;
    m_bcyf = &bcyf;
    m_xmhj = &xmhj;
    // Set after beginChange, which resets it to 0. writeRenewalLine takes this earlier charge out
    // of the amount due.
    yssje = lines->asDouble(kCharged);
    setCaptions(QStringLiteral("套餐充值"), kCountCaption, kChargedCaption);
    return true;
}

// refundAmount may be null; if given, the box is updated along with the sum when the line is
// written.
bool TtcxftjxmForm::setUpRefundChange(double& stze, QDoubleSpinBox* refundAmount) {
    if (!beginChange(RefundLines, kRefundedNow, kTotal))
        return false;
    m_stze = &stze;
    m_refundAmount = refundAmount;
    setCaptions(QStringLiteral("修改服务项目数量"), kRefundCountCaption, kTotalCaption);
    return true;
}

// --- amount -------------------------------------------------------------------

void TtcxftjxmForm::recomputeAmount() {
    const QString count = Edit2->text();
    const int n = count.isEmpty() ? 0 : parseInteger(count);
    CurrencyEdit2->setValue(RoundMoney(n, CurrencyEdit1->value()));
}

// --- item picker ----------------------------------------------------------------

void TtcxftjxmForm::showPicker(const QString& filterText) {
    db::DataSet* items = qmsvkrDMForm->ADODS_fwxmxz;
    DBGrid1->setDataSet(items);
    // Opened by the first call and left open until closePicker, so further typing only changes the
    // filter.
    if (!items->isOpen())
        items->open();
    // The typed text is tried against both code and name, so either can be entered in the code
    // box.
    applyFilter(*items, orFilter({kCode, kName}, filterText));
    catalogue::layoutColumns(DBGrid1, {{kCode, 60},
                                       {kName, 70},
                                       {kCategory, 55},
                                       {QStringLiteral("单价"), 50},
                                       {QStringLiteral("服务时间(分钟)"), 90},
                                       {QStringLiteral("周期(天)"), 80}});
    placePicker();
    Panel1->show();
    // The panel has the same parent as the widgets it covers, so it must be on top of the stacking
    // order.
    Panel1->raise();
}

// Also called when no picker is showing, by the set-ups and by done(). The filter is removed
// before the dataset is closed, so no search text is carried into the next use.
void TtcxftjxmForm::closePicker() {
    Panel1->hide();
    if (!qmsvkrDMForm)
        return;
    db::DataSet* items = qmsvkrDMForm->ADODS_fwxmxz;
    applyFilter(*items, QString());
    items->close();
}

void TtcxftjxmForm::placePicker() {
    // Over the sessions group and the buttons, down to the bottom margin.
    QRect r = GroupBox2->geometry();
    // Only the bottom edge moves, to 412 in a dialog 420 high. The other edges stay those of
    // GroupBox2, which keeps the code box above usable while the picker is open.
    r.setBottom(height() - 8);
    Panel1->setGeometry(r);
}

// No layout manages the panel, so it has to follow the dialog's size here.
void TtcxftjxmForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePicker();
}

void TtcxftjxmForm::codeEdited(const QString& text) {
    // A changed code no longer names the item picked before: it must be picked again.
    yxmbh.clear();
    // confirmClicked tests this label, so clearing it also blocks 确定 until an item is picked.
    Label6->clear();
    Label7->clear();
    Label8->clear();
    showPicker(text);
}

// Opens the picker without using the text in Edit1 and keeps an item picked earlier.
void TtcxftjxmForm::pickerButtonClicked() { showPicker(QString()); }

void TtcxftjxmForm::pickClicked() {
    db::DataSet* items = qmsvkrDMForm->ADODS_fwxmxz;
    // The button and the double click can both come while the filter leaves no row to take.
    if (!items->isOpen() || items->isEmpty())
        return;
    // The fields must all be read before closePicker, which closes this dataset.
    yxmbh = items->asString(kCode);
    Edit1->setText(yxmbh);
    Label6->setText(items->asString(kName));
    Label7->setText(items->asString(kCategory));
    const double price = items->asDouble(QStringLiteral("单价"));
    Label8->setText(formatNumber(price));
    // The list price is the starting point for the discounted one. The change also recomputes the
    // amount: a count of 3 and a 单价 of 80 give 240.
    CurrencyEdit1->setValue(price);
    closePicker();
    Edit2->setFocus();
}

// After typing, the item stays unset because codeEdited cleared it. If the picker was opened by
// its button, the earlier pick remains valid.
void TtcxftjxmForm::pickerCancelClicked() {
    closePicker();
    Edit1->setFocus();
}

// --- 确定 -------------------------------------------------------------------------

void TtcxftjxmForm::confirmClicked() {
    if (Label6->text().isEmpty()) {
        ui::warn(QStringLiteral("请选择服务项目！"), this);
        return;
    }
    // Empty boxes become 0 first, because parseInteger below expects a number.
    for (QLineEdit* edit : {Edit2, Edit3})
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    // Everything is read before anything is written.
    const int count = parseInteger(Edit2->text());
    const int cycle = parseInteger(Edit3->text());
    const double price = CurrencyEdit1->value();
    const double amount = CurrencyEdit2->value();
    const QString remark = Edit4->text().trimmed();

    switch (dkfs) {
    case PackageLines:
        writePackageLine(count, price, amount, cycle, remark);
        break;
    case RenewalLines:
        writeRenewalLine(count, price, amount, cycle, remark);
        break;
    case RefundLines:
        // Only a refund can be refused. Returning here skips accept, so the dialog stays open with
        // the input intact.
        if (!writeRefundLine(count, price, amount, cycle, remark))
            return;
        break;
    }
    accept();
}

// Closes the picker's dataset even if the dialog is left while the picker is showing.
void TtcxftjxmForm::done(int r) {
    closePicker();
    QDialog::done(r);
}

namespace {

// The list price shown on the dialog, as a number.
double shownListPrice(const QLabel* label) { return label->text().isEmpty() ? 0 : parseFloat(label->text()); }

} // namespace

// Used for appended rows only; a row that already exists keeps its code, name, category and list
// price.
void TtcxftjxmForm::fillPickedItem(db::DataSet& line, double listPrice) const {
    line.setValue(kCode, yxmbh);
    line.setValue(kName, Label6->text());
    line.setValue(kCategory, Label7->text());
    line.setValue(kListPrice, listPrice);
}

// Handles three cases: an added item already in the package is merged into its row, a new one is
// appended, and a change rewrites the current row. Each case works out how much the package's sum
// changes.
void TtcxftjxmForm::writePackageLine(int count, double price, double amount, int cycle, const QString& remark) {
    db::DataSet& lines = *linesOf(PackageLines);
    const auto fillSessions = [&](db::DataSet& ds, qint64 sessions, double total) {
        ds.setValue(kSessions, sessions);
        ds.setValue(kPrice, price);
        ds.setValue(kTotal, total);
        ds.setValue(kCycle, cycle);
        ds.setValue(kRemark, remark);
    };
    double change = 0;
    bool added = false;
    if (tjbz) {
        yhjje = 0;
        // A match also moves the cursor to that row, and that is the row postRow then edits.
        if (lines.locate(kCode, yxmbh)) {
            // The item is in the package already: its sessions grow, at the new price.
            const qint64 sessions = lines.asInt(kSessions) + count;
            // The whole line is valued again and the entered amount is not used. If 5 sessions at
            // 60 grow by 5 at 50, the line becomes 10 at 50, so the total goes from 300 to 500 and
            // the change is 200.
            const double total = RoundMoney(double(sessions), price);
            yhjje = lines.asDouble(kTotal);
            postRow(lines, false, [&](db::DataSet& ds) { fillSessions(ds, sessions, total); });
            change = total - yhjje;
        } else {
            // Parsed before the append, so a failure here leaves no row begun.
            const double listPrice = shownListPrice(Label8);
            postRow(lines, true, [&](db::DataSet& ds) {
                fillPickedItem(ds, listPrice);
                fillSessions(ds, count, amount);
            });
            added = true;
            change = amount;
        }
    } else {
        postRow(lines, false, [&](db::DataSet& ds) { fillSessions(ds, count, amount); });
        // Only the difference counts: lowering a line from 300 to 240 reports -60.
        change = amount - yhjje;
    }
    // Sent after the post, so a failed write, which throws, reports no change.
    emit packageLineWritten(added, change);
}

void TtcxftjxmForm::writeRenewalLine(int count, double price, double amount, int cycle, const QString& remark) {
    db::DataSet& lines = *linesOf(RenewalLines);
    const auto fillSessions = [&](db::DataSet& ds, qint64 sessions, double charged) {
        ds.setValue(kAddedNow, sessions);
        ds.setValue(kPrice, price);
        ds.setValue(kCycle, cycle);
        // The total is always count times price, while 实收 keeps what is charged: 4 sessions at 50
        // charged at 180 store 200 and 180.
        ds.setValue(kTotal, RoundMoney(double(sessions), price));
        ds.setValue(kCharged, charged);
        ds.setValue(kRemark, remark);
    };
    // The amount due starts again from the item sum: a package price it held gives way.
    double due = m_xmhj ? *m_xmhj : 0;
    if (tjbz) {
        yssje = 0;
        if (lines.locate(kCode, yxmbh)) {
            const qint64 sessions = lines.asInt(kAddedNow) + count;
            yssje = lines.asDouble(kCharged);
            // Charges are added up here and not recomputed from the price. A line of 3 sessions
            // charged 150 that gains 2 for 90 ends with 5 sessions and 240.
            const double charged = RoundMoney(amount + yssje);
            postRow(lines, false, [&](db::DataSet& ds) { fillSessions(ds, sessions, charged); });
        } else {
            const double listPrice = shownListPrice(Label8);
            postRow(lines, true, [&](db::DataSet& ds) {
                fillPickedItem(ds, listPrice);
                // An item new to the list has no sessions left over from before.
                ds.setValue(kHeld, 0);
                fillSessions(ds, count, amount);
            });
        }
        // Only the newly entered amount is added, also after a merge, since the earlier charge is
        // already in the sum.
        due += amount;
    } else {
        postRow(lines, false, [&](db::DataSet& ds) { fillSessions(ds, count, amount); });
        // The earlier charge is taken out before the new one goes in: with 500 due, changing a
        // line from 150 to 120 leaves 470.
        due = due - yssje + amount;
    }
    due = RoundMoney(due);
    // Both variables receive the same value, so the next line starts from an item sum that
    // includes this one.
    if (m_bcyf)
        *m_bcyf = due;
    if (m_xmhj)
        *m_xmhj = due;
}

bool TtcxftjxmForm::writeRefundLine(int count, double price, double amount, int cycle, const QString& remark) {
    db::DataSet& lines = *linesOf(RefundLines);
    // Checked before anything is written. With 4 sessions left a refund of 4 passes and one of 5
    // is refused.
    if (count > lines.asInt(kHeld)) {
        ui::warn(QStringLiteral("所退次数不能大于项目剩余次数！"), this);
        Edit2->setFocus();
        return false;
    }
    postRow(lines, false, [&](db::DataSet& ds) {
        ds.setValue(kRefundedNow, count);
        ds.setValue(kPrice, price);
        ds.setValue(kTotal, amount);
        ds.setValue(kCycle, cycle);
        ds.setValue(kRemark, remark);
    });
    // The line's old total is replaced within the sum: with 800 in all, changing a line from 200
    // to 150 gives 750.
    if (m_stze) {
        *m_stze = RoundMoney(*m_stze - yhjje + amount);
        if (m_refundAmount)
            m_refundAmount->setValue(*m_stze);
    }
    return true;
}
