/*
 * Shows the prospects registered between two dates in a grid over the data module's dataset
 * ADOQ_yxhy, and starts adding, modifying, deleting and converting them. openFromMain() prepares
 * the one global window and runs it; the period goes into the query as parameters, while the name
 * is a filter laid over the open result. The dialogs for adding, modifying and converting are
 * global objects as well, and their signals lead back to reopenList(), so a save shows in the grid
 * at once. Closing the window goes through done(), which unfilters and closes the dataset.
 */
#include "members/yxhy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "members/cardtables.h"
#include "members/memberdialogs.h"
#include "members/memberrules.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/datepresetstrip.h"

TyxhyForm* yxhyForm = nullptr;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// The period the list opens on: the last 30 days and today.
const int kOpeningDays = 30;

QToolButton* makeSpeedButton(QWidget* bar, QHBoxLayout* row, const char* name, const QString& text,
                             QStyle::StandardPixmap icon) {
    return members::speedButton(bar, row, QString::fromLatin1(name), text, icon, 56);
}

} // namespace

TyxhyForm::TyxhyForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("yxhyForm"));
    setWindowTitle(QStringLiteral("意向会员"));
    using ui::buddyLabel;

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("Panel1"));
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(4, 2, 4, 2);
    toolRow->setSpacing(2);
    SpeedButton1 = makeSpeedButton(tools, toolRow, "SpeedButton1", QStringLiteral("添加"), QStyle::SP_FileDialogNewFolder);
    SpeedButton2 = makeSpeedButton(tools, toolRow, "SpeedButton2", QStringLiteral("修改"), QStyle::SP_FileDialogContentsView);
    SpeedButton3 = makeSpeedButton(tools, toolRow, "SpeedButton3", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    SpeedButton4 = makeSpeedButton(tools, toolRow, "SpeedButton4", QStringLiteral("转正"), QStyle::SP_DialogApplyButton);
    SpeedButton5 = makeSpeedButton(tools, toolRow, "SpeedButton5", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    toolRow->addStretch();

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), bar);
    DateEdit2 = ui::dateEdit(QStringLiteral("DateEdit2"), bar);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), bar, 130);
    Label1 = buddyLabel(QStringLiteral("查询日期："), DateEdit1, QStringLiteral("Label1"), bar);
    Label2 = buddyLabel(QStringLiteral("至"), DateEdit2, QStringLiteral("Label2"), bar);
    Label3 = buddyLabel(QStringLiteral("会员姓名："), Edit1, QStringLiteral("Label3"), bar);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Label1);
    row->addWidget(DateEdit1);
    row->addWidget(Label2);
    row->addWidget(DateEdit2);
    row->addSpacing(12);
    row->addWidget(Label3);
    row->addWidget(Edit1);
    row->addWidget(BitBtn1);
    row->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1, 1);
    resize(780, 500);
    // Centres the window on the part of the screen that panels leave free. With a free area of
    // 1920 by 1040 starting at 0,0, the window of 780 by 500 gets its corner at 570,270. Without a
    // screen the position is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    connect(SpeedButton1, &QToolButton::clicked, this, &TyxhyForm::addClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TyxhyForm::modifyClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TyxhyForm::deleteClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TyxhyForm::convertClick);
    connect(SpeedButton5, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TyxhyForm::BitBtn1Click);
    // The clicked index is dropped: modifyClick() reads the dataset's current row, so grid and
    // dataset must agree on which row is current.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TyxhyForm::modifyClick);
}

db::DataSet& TyxhyForm::list() const { return *qmsvkrDMForm->ADOQ_yxhy; }

bool TyxhyForm::hasRows() const { return list().isOpen() && !list().isEmpty(); }

void TyxhyForm::openFromMain() {
    if (!yxhyForm)
        return;
    yxhyForm->prepare();
    ui::execDialog(yxhyForm);
}

// The dialogs are globals that may not exist yet when this window is built, so they are connected
// here, before each use, and not in the constructor. This runs many times; without
// Qt::UniqueConnection every run would add another reopening of the list per save.
void TyxhyForm::followDialogs() {
    if (yxhysForm)
        connect(yxhysForm, &TyxhysForm::saved, this, &TyxhyForm::reopenList, Qt::UniqueConnection);
    if (yxhyzzForm)
        connect(yxhyzzForm, &TyxhyzzForm::converted, this, &TyxhyForm::reopenList, Qt::UniqueConnection);
}

void TyxhyForm::prepare() {
    followDialogs();
    DBGrid1->setDataSet(&list());
    list().setFiltered(false);
    // Thirty days back and today make 31 days: on 31 March the list starts at 1 March. The dates
    // are handed to openForPeriod() directly because the edits receive them only afterwards; from
    // then on reopenList() reads the same period from the edits.
    const QDate today = dateperiod::today();
    const QDate from = today.addDays(-kOpeningDays);
    openForPeriod(from.toString(kDateFormat), today.toString(kDateFormat));
    DateEdit1->setDate(from);
    DateEdit2->setDate(today);
    Edit1->clear();
}

void TyxhyForm::openForPeriod(const QString& from, const QString& to) {
    db::DataSet& ds = list();
    ds.close();
    // Both days count in full: a period from 1 to 3 May runs from 00:00:00 on the 1st to 23:59:59
    // on the 3rd. The parameters are set while the dataset is closed, so open() runs with the new
    // period.
    ds.setParam(QStringLiteral("time1"), from + QStringLiteral(" 00:00:00"));
    ds.setParam(QStringLiteral("time2"), to + QStringLiteral(" 23:59:59"));
    ds.open();
    layoutList();
}

void TyxhyForm::reopenList() {
    openForPeriod(DateEdit1->date().toString(kDateFormat), DateEdit2->date().toString(kDateFormat));
}

void TyxhyForm::layoutList() { DBGrid1->layout({60, 80, 50, 80, 90, 80, 70, 190}); }

void TyxhyForm::BitBtn1Click() {
    reopenList();
    // The period must be queried first, since the name only narrows the rows that this query
    // brought.
    FilterBuilder().like(QStringLiteral("[会员姓名]"), Edit1->text()).applyTo(list());
    layoutList();
}

void TyxhyForm::addClick() {
    TyxhysForm* d = yxhysForm;
    if (!d)
        return;
    FillStaffCombo(d->ComboBox2);
    d->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {d->Edit1, d->Edit2, d->Edit3, d->Edit6})
        e->clear();
    d->Edit4->setText(QStringLiteral("0"));
    d->Edit5->setText(QStringLiteral("0"));
    d->CurrencyEdit1->setValue(0);
    // The same dialog object serves both uses, so whatever modifyClick() left behind is reset,
    // including the lock on the number.
    d->Edit1->setEnabled(true);
    d->tjbz = true;
    d->setWindowTitle(QStringLiteral("添加意向会员"));
    d->Edit1->setFocus();
    followDialogs();
    ui::execDialog(d);
}

// Fills the dialog from the current row before it opens. The values are copied into the fields
// because saving reopens this list while the dialog is still running. The staff combo is filled
// first, as a consultant can only be selected from a filled list.
void TyxhyForm::modifyClick() {
    TyxhysForm* d = yxhysForm;
    if (!d || !hasRows())
        return;
    const db::DataSet& row = list();
    FillStaffCombo(d->ComboBox2);
    catalogue::selectItem(d->ComboBox1, row.asString(QStringLiteral("性别")));
    catalogue::selectItem(d->ComboBox2, row.asString(QStringLiteral("跟踪顾问")));
    const QString birthday = row.asString(QStringLiteral("会员生日"));
    d->Edit1->setText(row.asString(QStringLiteral("编号")));
    d->Edit2->setText(row.asString(QStringLiteral("会员姓名")));
    d->Edit3->setText(row.asString(QStringLiteral("联系电话")));
    d->Edit6->setText(row.asString(QStringLiteral("备注")));
    // The stored birthday is read by position, month in the first two characters and day after one
    // separator: "03-15" gives 03 and 15. A missing birthday leaves both edits empty.
    d->Edit4->setText(birthday.mid(0, 2));
    d->Edit5->setText(birthday.mid(3, 2));
    d->CurrencyEdit1->setValue(row.asDouble(QStringLiteral("意向订金")));
    // The number is the key in the dialog's update statement, so it must stay the one that was
    // loaded.
    d->Edit1->setEnabled(false);
    d->tjbz = false;
    d->setWindowTitle(QStringLiteral("修改意向会员"));
    d->Edit2->setFocus();
    followDialogs();
    ui::execDialog(d);
}

void TyxhyForm::deleteClick() {
    if (!hasRows())
        return;
    if (!ui::confirm(QStringLiteral("是否删除该意向会员？"), this))
        return;
    // His number may already carry bills, appointments and the like; they go
    // with him, so that a later member given the number starts clean.
    cards::deleteHolder(list(), list().asString(QStringLiteral("编号")));
}

void TyxhyForm::convertClick() {
    // The connection has to stand before the dialog runs, since the call below returns only after
    // it has closed.
    followDialogs();
    TyxhyzzForm::openForCurrentProspect();
}

void TyxhyForm::done(int r) {
    // list() dereferences the data module, which may already be gone when the window closes.
    // Dropping the filter here keeps a name search from clinging to the shared dataset.
    if (qmsvkrDMForm) {
        list().setFiltered(false);
        list().close();
    }
    QDialog::done(r);
}
