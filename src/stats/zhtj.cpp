/*
 * Shows the money taken in over a period, split by way of payment, in nineteen labels built from
 * the table kSections. compute picks the statement and its parameters and reopens m_takings;
 * showFigures fills the labels once the result can be shown. printReceipt copies the texts of
 * those labels to the receipt and does no sums of its own. The label names tie the table, the red
 * captions, the receipt and the results together, so a renamed label must change in all of them.
 */
#include "stats/zhtj.h"

#include "checkout/jbtjreport.h"

#include <QHBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/readbar.h"
#include "platform/ui/messages.h"
#include "platform/ui/accessnames.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "stats/statsrules.h"

TzhtjForm* zhtjForm = nullptr;

namespace {

// Stands for no restriction; compute recognises it by index 0, not by this text.
const QString kAllOperators = QStringLiteral("所有操作员");

// The name becomes the value label's objectName and its key in figures; with Cap_ in front it
// names the caption.
struct Figure {
    const char* caption;
    const char* name;
};
// Section, rows of figures.
struct Section {
    const char* title;
    QList<QList<Figure>> rows;
};
// The widest line has four figures, which take eight grid columns as caption and value; the
// titles' span of 8 follows from that. A new figure also needs its entry in showFigures, and in
// printReceipt if it is to be printed.
const QList<Section> kSections = {
    {"交费统计",
     {{{"现金交费：", "Label24"}, {"支付宝交费：", "Label43"}, {"微信交费：", "Label44"}},
      {{"信用卡交费：", "Label25"}, {"代金券交费：", "Label26"}, {"交费合计：", "Label27"}}}},
    {"消费统计",
     {{{"现金消费：", "Label28"}, {"储值卡消费：", "Label29"}, {"支付宝消费：", "Label45"}, {"微信消费：", "Label46"}},
      {{"信用卡消费：", "Label30"}, {"代金券消费：", "Label31"}, {"消费合计：", "Label32"}}}},
    {"综合统计",
     {{{"现金合计：", "Label33"}, {"储值卡合计：", "Label36"}, {"支付宝合计：", "Label47"}, {"微信合计：", "Label48"}},
      {{"信用卡合计：", "Label34"}, {"代金券合计：", "Label35"}}}},
};

// Marks the totals: the sums of the first two sections (Label27, Label32) and the six figures of
// the third.
bool redCaption(const QString& name) {
    static const QStringList red = {"Label27", "Label32", "Label33", "Label36", "Label47", "Label48", "Label34", "Label35"};
    return red.contains(name);
}

// The value is rounded before it is formatted, as the totals are added up in floating point.
QString yuan(double v) { return formatMoney(RoundMoney(v)) + QStringLiteral("元"); }

} // namespace

TzhtjForm::TzhtjForm(QWidget* parent) : stats::StatsWindow(QStringLiteral("zhtjForm"), QStringLiteral("综合统计"), parent) {
    // Replaces the whole set of flags, leaving no minimize or maximize button, in keeping with the
    // fixed size below. Qt hides a visible window when its flags change, so this belongs before
    // the first showing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel1 = new periodquery::PeriodPanel(&qsrq, &jsrq,
                                          stats::panelNames(QStringLiteral("Image1"), 1, QStringLiteral("Label1"),
                                                            QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3")),
                                          this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The edit after "至" is the period's end.
    ui::setCaption(Panel1->strip->endEdit(), QStringLiteral("结束日期"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    SpeedButton1 = ui::button(QStringLiteral("统计"), QStringLiteral("SpeedButton1"), Panel1);
    // Below the strip, so that its date edits never run into the list.
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("操作员："), ComboBox1, QStringLiteral("Label2"), Panel1));
    Panel1->filterBar->addWidget(ComboBox1);
    Panel1->filterBar->addWidget(SpeedButton1);
    Panel1->filterBar->addStretch();

    auto* sheet = new QGridLayout;
    auto* Label3 = new QLabel(QStringLiteral("综合统计"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    sheet->addWidget(Label3, 0, 0, 1, 8);
    const QString blue = QStringLiteral("color: rgb(0,0,255);");
    Label22 = ui::valueLabel(QStringLiteral("Label22"), this);
    Label23 = ui::valueLabel(QStringLiteral("Label23"), this);
    Label22->setStyleSheet(blue);
    Label23->setStyleSheet(blue);
    sheet->addWidget(ui::buddyLabel(QStringLiteral("统计时间："), Label22, QStringLiteral("Label4"), this), 1, 0);
    sheet->addWidget(Label22, 1, 1, 1, 3);
    sheet->addWidget(ui::buddyLabel(QStringLiteral("操作员："), Label23, QStringLiteral("Label5"), this), 1, 4);
    sheet->addWidget(Label23, 1, 5, 1, 3);
    // Rows 0 and 1 hold the heading and the period with the operator. Each section takes a title
    // row and one row per line: the first title is in row 2 with figures in 3 and 4, the second in
    // 5, the third in 8.
    int row = 2;
    for (const Section& s : kSections) {
        auto* title = new QLabel(QString::fromUtf8(s.title), this);
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        sheet->addWidget(title, row++, 0, 1, 8);
        for (const QList<Figure>& line : s.rows) {
            int column = 0;
            for (const Figure& f : line) {
                const QString name = QString::fromUtf8(f.name);
                QLabel* value = ui::valueLabel(name, this, 90);
                value->setStyleSheet(blue + QStringLiteral(" font-weight: bold;"));
                QLabel* caption = ui::buddyLabel(QString::fromUtf8(f.caption), value, QStringLiteral("Cap_") + name, this);
                if (redCaption(name))
                    caption->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
                // Caption and value take neighbouring columns, so the third figure of a line lands
                // in columns 4 and 5.
                sheet->addWidget(caption, row, column++);
                sheet->addWidget(value, row, column++);
                // The later lookups in figure(), showFigures and prepare go through this map.
                figures.insert(name, value);
            }
            ++row;
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    Panel1->body->addLayout(sheet);
    Panel1->body->addStretch();
    // expandedTo takes the larger width and the larger height separately: a minimum hint of 850 x
    // 400 would give 850 x 434.
    setFixedSize(QSize(820, 434).expandedTo(minimumSizeHint()));

    // Reads over the connection of ADOQ_change, so qmsvkrDMForm must exist when this form is
    // built. The statement starts empty and is set by compute before the dataset is opened.
    m_takings = new db::DataSet(qmsvkrDMForm->ADOQ_change->connection(), QStringLiteral("ADOQ_zhtj"), QString(), this);
    Panel1->followRead(m_takings);
    (new ReadBar(this))->setDataSet(m_takings);
    // A preset computes at once with the period it brings; the 统计 button takes the typed one.
    connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &TzhtjForm::compute);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { compute(Panel1->typedPeriod()); });
    connect(ComboBox1, &QComboBox::currentTextChanged, Label23, &QLabel::setText);
    connect(Panel1, &periodquery::PeriodPanel::exitClicked, this, &QDialog::reject);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, &TzhtjForm::printReceipt);
}

// The shift receipt under its own title, with the figures as shown.
void TzhtjForm::printReceipt() {
    if (!jbtjreportForm)
        return;
    TjbtjreportForm& r = *jbtjreportForm;
    const periodquery::Period p = Panel1->typedPeriod();
    r.setCaption(QStringLiteral("QRLabel1"), QStringLiteral("综合统计小票"));
    r.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("操作员：") + Label23->text());
    r.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("开始时间：") + p.first + QStringLiteral("    结束时间：") + p.last);
    // Pairs a receipt label with a figure. QRLabel17, for example, gets the caption 信用卡交费：
    // followed by the text of Label25. The receipt's label numbers do not follow the order of the
    // figures, so go by the pairs.
    const std::pair<const char*, const char*> lines[] = {
        {"QRLabel4", "Label24"},  {"QRLabel5", "Label43"},  {"QRLabel6", "Label44"},  {"QRLabel17", "Label25"},
        {"QRLabel18", "Label26"}, {"QRLabel7", "Label27"},  {"QRLabel8", "Label28"},  {"QRLabel9", "Label29"},
        {"QRLabel10", "Label45"}, {"QRLabel11", "Label46"}, {"QRLabel19", "Label30"}, {"QRLabel20", "Label31"},
        {"QRLabel12", "Label32"}, {"QRLabel13", "Label33"}, {"QRLabel14", "Label36"}, {"QRLabel15", "Label47"},
        {"QRLabel16", "Label48"}, {"QRLabel21", "Label34"}, {"QRLabel22", "Label35"}};
    for (const auto& [report, name] : lines) {
        QLabel* value = figure(QString::fromLatin1(name));
        // The caption is found by the name given to it in the constructor; a missing label
        // contributes empty text.
        auto* caption = findChild<QLabel*>(QStringLiteral("Cap_") + QString::fromLatin1(name));
        r.setCaption(QString::fromLatin1(report), (caption ? caption->text() : QString()) + (value ? value->text() : QString()));
    }
    r.preview();
}

void TzhtjForm::openFromMain() {
    if (!zhtjForm)
        return;
    zhtjForm->prepare();
    ui::execDialog(zhtjForm);
}

// Sets the form back for a new showing without computing anything itself: the figures stand at
// zero until a period is computed.
void TzhtjForm::prepare() {
    stats::refillList(ComboBox1, kAllOperators, QStringLiteral("select [操作人员] from [操作人员]"));
    const periodquery::Period today = periodquery::Period::today();
    Label22->setText(today.first + QStringLiteral(" 至 ") + today.last);
    // Set directly, because currentTextChanged stays silent when the list's text does not change.
    Label23->setText(kAllOperators);
    m_takings->close();
    for (QLabel* l : figures)
        l->setText(yuan(0));
    Panel1->resetToToday();
}

// Index 0 or no selection leaves the operator empty, which selects the statement for all
// operators.
void TzhtjForm::compute(const periodquery::Period& p) {
    const QString who = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const QString sql = TakingsStatement(!who.isEmpty());
    // Changing from one operator to another keeps the same statement and alters only the
    // parameter; the text is replaced only on a switch between all and one.
    if (m_takings->sql() != sql)
        m_takings->setSql(sql);
    // czy is supplied just when the statement was built for a single operator.
    QVariantMap more;
    if (!who.isEmpty())
        more.insert(QStringLiteral("czy"), who);
    // The sums come when the engine has summed the whole period; the figures
    // shown stay till then, and the window paints and takes its keys.
    periodquery::reopen(*m_takings, p, more);
    // The period is captured by value, since p is a reference and the call to showFigures may come
    // after compute has returned.
    periodquery::whenShown(*m_takings, this, [this, p] { showFigures(p); });
}

// The two arrays are not in the same order. t.c has an extra place at index 1, shown as 储值卡消费, so
// beyond the first element t.p[i] belongs with t.c[i + 1]: 信用卡合计 is t.p[1] + t.c[2]. With 100 in
// t.p[0] and 50 in t.c[0], 现金合计 shows 150. 储值卡合计 is t.c[1] alone.
void TzhtjForm::showFigures(const periodquery::Period& p) {
    const TakingsTotals t = TakingsOf(*m_takings);
    const QList<std::pair<const char*, double>> values = {
        {"Label24", t.p[0]}, {"Label25", t.p[1]}, {"Label26", t.p[2]}, {"Label43", t.p[3]}, {"Label44", t.p[4]},
        {"Label27", t.paymentTotal()},
        {"Label28", t.c[0]}, {"Label29", t.c[1]}, {"Label30", t.c[2]}, {"Label31", t.c[3]}, {"Label45", t.c[4]},
        {"Label46", t.c[5]}, {"Label32", t.billTotal()},
        {"Label33", t.p[0] + t.c[0]}, {"Label36", t.c[1]}, {"Label34", t.p[1] + t.c[2]}, {"Label35", t.p[2] + t.c[3]},
        {"Label47", t.p[3] + t.c[4]}, {"Label48", t.p[4] + t.c[5]}};
    // Each name must occur in kSections, as value() gives a null pointer for an unknown key.
    for (const auto& [name, value] : values)
        figures.value(QString::fromUtf8(name))->setText(yuan(value));
    // Written together with the figures, so that the period shown stays the one they were computed
    // for.
    Label22->setText(p.first + QStringLiteral(" 至 ") + p.last);
}
