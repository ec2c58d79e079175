/*
 * Runs the daily reminder dialog: five grids on five tabs beside a strip with a blinking bell. The
 * window is built once with its grids bound to the data module's datasets, and each showing first
 * rebuilds the lists, then lays out the grids, sets the check box and picks a tab before the modal
 * loop starts. The two ways in differ in what they do with empty lists and in where the check box
 * gets its state. Closing goes through done(), which closes the datasets, so the rows last only as
 * long as one showing.
 */
#include "app/mrtx.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "shared/sms.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TmrtxForm* mrtxForm = nullptr;

namespace {

// Half a blink: the bell is shown for 600 ms and hidden for 600 ms, a cycle of 1.2 s.
constexpr int kBlinkMs = 600;

// A small alarm bell for the blinking strip.
QPixmap bellPicture() {
    // Same size as the geometry given to Image1; with 7 pixels on either side it fills the strip's
    // width of 57.
    QPixmap pm(43, 63);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 60, 0), 1.5));
    p.setBrush(QColor(255, 190, 30));
    QPainterPath bell;
    bell.moveTo(6, 40);
    bell.cubicTo(10, 34, 9, 10, 21.5, 8);
    bell.cubicTo(34, 10, 33, 34, 37, 40);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(21.5, 6), 3, 3);
    p.setBrush(QColor(200, 40, 20));
    p.drawEllipse(QPointF(21.5, 43), 4, 4);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(200, 40, 20));
    p.drawText(QRectF(0, 48, 43, 15), Qt::AlignCenter, QStringLiteral("提醒"));
    return pm;
}

} // namespace

TmrtxForm::TmrtxForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("mrtxForm"));
    setWindowTitle(QStringLiteral("每日提醒"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(57);
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel1->setPalette(grey);
    Panel1->setFrameShape(QFrame::StyledPanel);
    // Placed by hand: hiding the picture must not move anything.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(bellPicture());
    Image1->setGeometry(7, 12, 43, 63);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TqmsvkrDMForm* m = qmsvkrDMForm;
    // The order here fixes the tab indexes. showAfterLogin uses a position in kReminderLists as a
    // tab index, so both orders must agree.
    const struct {
        QWidget** page;
        DataGrid** grid;
        const char* title;
        db::DataSet* ds;
    } tabs[] = {
        {&TabSheet1, &DBGrid1, "生日提醒", m ? m->ADODS_tmpsrtx : nullptr},
        {&TabSheet2, &DBGrid2, "到期提醒", m ? m->ADODS_tmpdqtx : nullptr},
        {&TabSheet3, &DBGrid3, "回访提醒", m ? m->ADODS_tmphftx : nullptr},
        {&TabSheet4, &DBGrid4, "护理提醒", m ? m->ADODS_tmphltx : nullptr},
        {&TabSheet5, &DBGrid5, "自定义提醒", m ? m->ADODS_tmpzdytx : nullptr},
    };
    int n = 0;
    for (const auto& t : tabs) {
        ++n;
        *t.page = new QWidget;
        (*t.page)->setObjectName(QStringLiteral("TabSheet%1").arg(n));
        *t.grid = ui::grid(QStringLiteral("DBGrid%1").arg(n), *t.page);
        (*t.grid)->setDataSet(t.ds);
        auto* v = new QVBoxLayout(*t.page);
        v->setContentsMargins(2, 2, 2, 2);
        v->addWidget(*t.grid);
        PageControl1->addTab(*t.page, QString::fromUtf8(t.title));
    }
    PageControl1->setMinimumSize(520, 290);

    CheckBox1 = ui::checkBox(QStringLiteral("软件启动显示提醒窗口"), QStringLiteral("CheckBox1"), this);
    BitBtn1 = ui::button(QStringLiteral("给会员发送生日祝福短信"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn2"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    auto* right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(Panel1);
    layout->addLayout(right, 1);
    fixSizeAndCentre(this);

    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged, at a time when BitBtn1 does not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { BitBtn1->setVisible(index == 0); });
    connect(BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TmrtxForm::BitBtn2Click);

    // Blinks from creation to the end of the program.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kBlinkMs);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::blink);
    Timer1->start();
}

// isHidden reads the label's own flag. isVisible would also be false whenever the dialog is
// closed, so it could not drive the toggle then.
void TmrtxForm::blink() { Image1->setVisible(Image1->isHidden()); }

// Both callers run this after BuildReminderLists. The columns given width 0 are the ones hidden
// afterwards, counted from 0.
void TmrtxForm::layoutGrids() {
    DBGrid1->layout({70, 70, 80, 70, 104});
    DBGrid2->layout({70, 70, 80, 70, 104});
    for (DataGrid* g : {DBGrid3, DBGrid4}) {
        g->layout({0, 70, 70, 80, 70, 104, 0});
        g->hideColumns({0, 6});
    }
    DBGrid5->layout({0, 70, 70, 80, 0, 90, 120});
    DBGrid5->hideColumns({0, 4});
}

void TmrtxForm::selectTab(int index) {
    PageControl1->setCurrentIndex(index);
    // Set here as well, since currentChanged is not emitted when the index is already the current
    // one.
    BitBtn1->setVisible(index == 0);
}

void TmrtxForm::openFromMain() {
    if (!mrtxForm)
        return;
    TmrtxForm& f = *mrtxForm;
    BuildReminderLists();
    f.layoutGrids();
    f.CheckBox1->setChecked(reminders::dailyReminderOn());
    f.selectTab(0);
    ui::execDialog(&f);
}

bool TmrtxForm::showAfterLogin(const ReminderLookAhead& days) {
    BuildReminderLists(days);
    // Stays -1 while no list has rows. If the first two are empty and the third is not, it becomes
    // 2 and later lists no longer change it.
    int first = -1;
    int index = 0;
    for (ReminderList list : kReminderLists) {
        if (first < 0 && !reminders::datasetOf(list).isEmpty())
            first = index;
        ++index;
    }
    if (first < 0) {
        // The dialog never opens on this path, so done() will not run and the lists have to be
        // closed here.
        for (ReminderList list : kReminderLists)
            reminders::datasetOf(list).close();
        return false;
    }
    layoutGrids();
    CheckBox1->setChecked(true);
    selectTab(first);
    ui::execDialog(this);
    return true;
}

void TmrtxForm::BitBtn1Click() { sms::SendBirthdayGreetings(*qmsvkrDMForm->ADODS_tmpsrtx); }

void TmrtxForm::BitBtn2Click() {
    // There is no where clause, so every row of the table gets the value. Only this button stores
    // the switch; leaving with Esc discards a changed check box.
    qmsvkrDMForm->execChange(QStringLiteral("update [提醒设置] set [每日提醒]=:mrtx"),
                             {{QStringLiteral("mrtx"), CheckBox1->isChecked()}});
    done(QDialog::Accepted);
}

void TmrtxForm::done(int r) {
    // Closed before the base call, so the lists are already shut when execDialog returns to its
    // caller.
    if (qmsvkrDMForm)
        for (ReminderList list : kReminderLists)
            reminders::datasetOf(list).close();
    QDialog::done(r);
}
