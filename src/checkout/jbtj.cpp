/*
 * Counts the takings between two moments, prints them and hands the shift over. The date and time
 * edits are the single source of the period: a count reads them, fills the amount labels and keeps
 * the six combined sums and the period's two strings in fields. Printing reads the labels, while
 * the handover passes the fields to the shift login. The handover therefore sets the edits first,
 * counts second and opens the login last. The window object is reused, so opening it resets the
 * labels and fields.
 */
#include "checkout/jbtj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "checkout/jbtjreport.h"
#include "platform/ui/masktimeedit.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/relogin.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/accessnames.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TjbtjForm* jbtjForm = nullptr;

namespace {

// The edits are joined into text of this shape and showPeriod parses it back, so the formats
// spelled out in those methods must change together with this one.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Appends the button to the row at once, so the order of the calls is the order on screen from
// left to right.
QToolButton* toolButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text,
                        QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAccessibleName(text);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    row->addWidget(b);
    return b;
}

} // namespace

TjbtjForm::TjbtjForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jbtjForm"));
    setWindowTitle(QStringLiteral("交班统计"));
    setAccessibleName(windowTitle());

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(strip);
    SpeedButton1 = toolButton(strip, row, "SpeedButton1", QStringLiteral("统计"), QStyle::SP_FileDialogContentsView);
    SpeedButton2 = toolButton(strip, row, "SpeedButton2", QStringLiteral("打印"), QStyle::SP_DialogSaveButton);
    SpeedButton3 = toolButton(strip, row, "SpeedButton3", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    SpeedButton4 = toolButton(strip, row, "SpeedButton4", QStringLiteral("开始交班"), QStyle::SP_BrowserReload);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), strip);
    MaskEdit1 = new MaskTimeEdit(QStringLiteral("MaskEdit1"), strip);
    DateEdit2 = ui::dateEdit(QStringLiteral("DateEdit2"), strip);
    MaskEdit2 = new MaskTimeEdit(QStringLiteral("MaskEdit2"), strip);
    row->addSpacing(12);
    row->addWidget(ui::buddyLabel(QStringLiteral("营业时间："), DateEdit1, QStringLiteral("Label1"), strip));
    row->addWidget(DateEdit1);
    row->addWidget(MaskEdit1);
    row->addWidget(ui::buddyLabel(QStringLiteral("至"), DateEdit2, QStringLiteral("Label2"), strip));
    row->addWidget(DateEdit2);
    row->addWidget(MaskEdit2);
    row->addStretch();
    MaskEdit1->setAccessibleName(QStringLiteral("营业时间："));
    MaskEdit2->setAccessibleName(QStringLiteral("至"));

    auto* heading = noteLabel(QStringLiteral("交班统计"), QStringLiteral("Label3"), this);
    heading->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    heading->setAlignment(Qt::AlignCenter);
    Label22 = ui::valueLabel(QStringLiteral("Label22"), this, 320);
    Label23 = ui::valueLabel(QStringLiteral("Label23"), this, 120);
    auto* info = new QHBoxLayout;
    info->addWidget(ui::buddyLabel(QStringLiteral("统计时间："), Label22, QStringLiteral("Label4"), this));
    info->addWidget(Label22);
    info->addWidget(ui::buddyLabel(QStringLiteral("操作员："), Label23, QStringLiteral("Label5"), this));
    info->addWidget(Label23);
    info->addStretch();

    int captionNo = 6;
    // Builds one group of caption and amount pairs, two pairs to a grid row. Pair 0 takes columns
    // 0 and 1 of row 0, pair 1 takes columns 2 and 3, and pair 2 starts row 1; the seventh bill
    // amount, index 6, thus stands alone in row 3. Each row passes the address of a label member,
    // because the label is created here and stored through it.
    auto section = [&](const QString& title, const QString& boxName,
                       std::initializer_list<std::pair<const char*, QLabel**>> rows) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(boxName);
        auto* grid = new QGridLayout(box);
        int i = 0;
        for (const auto& [caption, label] : rows) {
            *label = ui::valueLabel(QString(), box, 110);
            grid->addWidget(ui::buddyLabel(QString::fromUtf8(caption), *label, QStringLiteral("Label%1").arg(captionNo++),
                                           box),
                            i / 2, (i % 2) * 2, Qt::AlignRight);
            grid->addWidget(*label, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        return box;
    };
    QGroupBox* fees = section(QStringLiteral("交费统计"), QStringLiteral("GroupBox1"),
                              {{"现金交费：", &Label24}, {"支付宝交费：", &Label43}, {"微信交费：", &Label44},
                               {"信用卡交费：", &Label25}, {"代金券交费：", &Label26}, {"交费合计：", &Label27}});
    QGroupBox* bills = section(QStringLiteral("消费统计"), QStringLiteral("GroupBox2"),
                               {{"现金消费：", &Label28}, {"储值卡消费：", &Label29}, {"支付宝消费：", &Label45},
                                {"微信消费：", &Label46}, {"信用卡消费：", &Label30}, {"代金券消费：", &Label31},
                                {"消费合计：", &Label32}});
    QGroupBox* together = section(QStringLiteral("综合统计"), QStringLiteral("GroupBox3"),
                                  {{"现金合计：", &Label33}, {"储值卡合计：", &Label36}, {"支付宝合计：", &Label47},
                                   {"微信合计：", &Label48}, {"信用卡合计：", &Label34}, {"代金券合计：", &Label35}});
    // The amount labels were created without object names and get them here. Their numbers do not
    // follow the screen order, so each is listed with its own. The table copies the pointers and
    // must therefore come after the three sections that create the labels.
    const std::pair<QLabel*, int> names[] = {{Label24, 24}, {Label43, 43}, {Label44, 44}, {Label25, 25}, {Label26, 26},
                                             {Label27, 27}, {Label28, 28}, {Label29, 29}, {Label45, 45}, {Label46, 46},
                                             {Label30, 30}, {Label31, 31}, {Label32, 32}, {Label33, 33}, {Label36, 36},
                                             {Label47, 47}, {Label48, 48}, {Label34, 34}, {Label35, 35}};
    for (const auto& [label, no] : names)
        label->setObjectName(QStringLiteral("Label%1").arg(no));

    auto* body = new QVBoxLayout(this);
    body->addWidget(strip);
    body->addWidget(heading);
    body->addLayout(info);
    body->addWidget(fees);
    body->addWidget(bills);
    body->addWidget(together);

    connect(SpeedButton1, &QToolButton::clicked, this, &TjbtjForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TjbtjForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton4, &QToolButton::clicked, this, &TjbtjForm::SpeedButton4Click);
}

// The 19 amounts that opening the window resets to zero. An amount label left out of this list
// would still show the figure of the previous opening; Label22 and Label23 stay out because they
// hold the period and the operator.
QList<QLabel*> TjbtjForm::amountLabels() const {
    return {Label24, Label43, Label44, Label25, Label26, Label27, Label28, Label29, Label45, Label46,
            Label30, Label31, Label32, Label33, Label36, Label47, Label48, Label34, Label35};
}

// Joins the date and the time text with a space and does no checking of its own. The edits are
// read afresh on each call, so the result follows whatever they show at that moment.
QString TjbtjForm::periodStart() const {
    return DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + MaskEdit1->timeText();
}

QString TjbtjForm::periodEnd() const {
    return DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + MaskEdit2->timeText();
}

void TjbtjForm::openFromMain() {
    if (!jbtjForm)
        return;
    TjbtjForm& f = *jbtjForm;
    db::DataSet& ds = *qmsvkrDMForm->ADODS_dqsj;
    // Closing before opening makes the query run again, so a start time read at an earlier opening
    // is not reused.
    ds.close();
    ds.open();
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime start = ds.isEmpty() ? now : ds.asDateTime(QStringLiteral("当前时间"));
    ds.close();
    // Covers a row whose time is empty or unreadable. As with no row at all, the period then
    // starts and ends at the present moment.
    if (!start.isValid())
        start = now;
    f.DateEdit1->setDate(start.date());
    f.MaskEdit1->setTimeText(start.toString(QStringLiteral("HH:mm:ss")));
    f.DateEdit2->setDate(now.date());
    f.MaskEdit2->setTimeText(now.toString(QStringLiteral("HH:mm:ss")));
    f.Label22->setText(start.toString(kTimeFormat) + QStringLiteral(" 至 ") + now.toString(kTimeFormat));
    f.Label23->setText(CurrentOperator());
    for (QLabel* l : f.amountLabels())
        l->setText(QStringLiteral("0.00元"));
    // Opening the window counts nothing: the labels show 0.00元 and these sums are 0 until a count
    // is run.
    f.xjhj = f.czkhj = f.zfbhj = f.wxhj = f.xykhj = f.djqhj = 0;
    // Both ends are set to the present moment as a placeholder, even when the edits show an
    // earlier start. The count replaces them, and the handover always counts before it passes them
    // on.
    f.kssj = f.jssj = now.toString(kTimeFormat);
    ui::execDialog(&f);
}

// Writes one result both as text for the screen and as numbers for the handover. The sums are
// taken from the result itself and not parsed back from the labels, so the formatting of the text
// cannot alter them.
void TjbtjForm::showTotals(const money::ShiftTotals& t) {
    using checkout::yuan;
    Label24->setText(yuan(t.feeCash));
    Label43->setText(yuan(t.feeAlipay));
    Label44->setText(yuan(t.feeWechat));
    Label25->setText(yuan(t.feeCreditCard));
    Label26->setText(yuan(t.feeVoucher));
    Label27->setText(yuan(t.feeTotal()));
    Label28->setText(yuan(t.billCash));
    Label29->setText(yuan(t.billStoredValue));
    Label45->setText(yuan(t.billAlipay));
    Label46->setText(yuan(t.billWechat));
    Label30->setText(yuan(t.billCreditCard));
    Label31->setText(yuan(t.billVoucher));
    Label32->setText(yuan(t.billTotal()));
    Label33->setText(yuan(t.cash()));
    Label36->setText(yuan(t.storedValue()));
    Label47->setText(yuan(t.alipay()));
    Label48->setText(yuan(t.wechat()));
    Label34->setText(yuan(t.creditCard()));
    Label35->setText(yuan(t.voucher()));
    xjhj = t.cash();
    czkhj = t.storedValue();
    zfbhj = t.alipay();
    wxhj = t.wechat();
    xykhj = t.creditCard();
    djqhj = t.voucher();
}

void TjbtjForm::SpeedButton1Click() {
    // The period is read once, so the caption, the count and the two stored strings all refer to
    // the same text. Editing the dates afterwards does not change the stored strings until the
    // next count.
    const QString t1 = periodStart(), t2 = periodEnd();
    Label22->setText(t1 + QStringLiteral(" 至 ") + t2);
    showTotals(money::ComputeShiftTotals(t1, t2));
    kssj = t1;
    jssj = t2;
}

void TjbtjForm::SpeedButton2Click() {
    if (!jbtjreportForm)
        return;
    TjbtjreportForm& r = *jbtjreportForm;
    // Printing does not count. It copies the amounts as they stand in the window, so right after
    // opening each amount on the receipt reads 0.00元.
    r.setCaption(QStringLiteral("QRLabel1"), QStringLiteral("交班小票"));
    r.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("操作员：") + CurrentOperator());
    r.setCaption(QStringLiteral("QRLabel3"),
                 QStringLiteral("开始时间：") + periodStart() + QStringLiteral("    结束时间：") + periodEnd());
    // Pairs each receipt label with its amount. The receipt's numbers are not in sequence here:
    // credit card and voucher use QRLabel17 to QRLabel22, between the lower numbers of the other
    // amounts. The caption is taken from the window, so rewording it there changes the receipt
    // too.
    const std::pair<const char*, QLabel*> lines[] = {
        {"QRLabel4", Label24},  {"QRLabel5", Label43},  {"QRLabel6", Label44},  {"QRLabel17", Label25},
        {"QRLabel18", Label26}, {"QRLabel7", Label27},  {"QRLabel8", Label28},  {"QRLabel9", Label29},
        {"QRLabel10", Label45}, {"QRLabel11", Label46}, {"QRLabel19", Label30}, {"QRLabel20", Label31},
        {"QRLabel12", Label32}, {"QRLabel13", Label33}, {"QRLabel14", Label36}, {"QRLabel15", Label47},
        {"QRLabel16", Label48}, {"QRLabel21", Label34}, {"QRLabel22", Label35}};
    // Each line: the window's caption and the amount as the window shows it.
    for (const auto& [name, label] : lines)
        r.setCaption(QString::fromLatin1(name), ui::fieldCaption(label) + label->text());
    r.preview();
}

// The reverse of periodStart and periodEnd: splits both strings back into the edits. They must be
// in kTimeFormat, because text of another form parses to an invalid date and time and would not
// bring the wanted period into the edits.
void TjbtjForm::showPeriod(const QString& start, const QString& end) {
    const QDateTime from = QDateTime::fromString(start, kTimeFormat), to = QDateTime::fromString(end, kTimeFormat);
    DateEdit1->setDate(from.date());
    MaskEdit1->setTimeText(from.toString(QStringLiteral("HH:mm:ss")));
    DateEdit2->setDate(to.date());
    MaskEdit2->setTimeText(to.toString(QStringLiteral("HH:mm:ss")));
}

void TjbtjForm::SpeedButton4Click() {
    // Checked before anything is touched, so without the login the window keeps its period and
    // figures.
    if (!reloginForm)
        return;
    // What is handed over is what the window then shows, the receipt prints
    // and the record keeps: the shift from its start through the end edits,
    // counted as 统计 counts it.
    const money::ShiftPeriod p = money::HandoverPeriod(periodEnd());
    // Only the end is taken from the edits; the start comes back with the handover period and
    // replaces whatever was entered. This must precede the count, which reads its period from the
    // edits.
    showPeriod(p.start, p.end);
    SpeedButton1Click();
    TreloginForm& l = *reloginForm;
    // The login form is reused as well, so the names and the password text of the last handover
    // are removed before it is shown.
    l.ComboBox1->clear();
    l.ComboBox1->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [操作人员] from [操作人员]")));
    // The first operator is preselected; with no operators the index is -1, meaning no selection.
    l.ComboBox1->setCurrentIndex(l.ComboBox1->count() > 0 ? 0 : -1);
    l.Edit1->clear();
    // The login receives copies of the sums and the period from the count just made. It may change
    // its copy of the period, which is why the two are compared after it closes.
    l.xjhj = xjhj;
    l.czkhj = czkhj;
    l.zfbhj = zfbhj;
    l.wxhj = wxhj;
    l.xykhj = xykhj;
    l.djqhj = djqhj;
    l.kssj = kssj;
    l.jssj = jssj;
    l.Edit1->setFocus();
    // If the login is cancelled this window stays open, still showing the handover period and its
    // totals; the earlier start entry is not restored.
    if (ui::execDialog(&l) == QDialog::Accepted) {
        // The period as booked; the same count over it shows what was recorded.
        if (l.kssj != kssj || l.jssj != jssj) {
            // The edits come first again because the count reads them. When both strings are
            // unchanged the figures already match and no second count is made.
            showPeriod(l.kssj, l.jssj);
            SpeedButton1Click();
        }
        accept();
    }
}
