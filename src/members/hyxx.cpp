/*
 * Runs the member list window: a filterable grid of members above a grid of the clicked member's
 * packages. Both data sets belong to the shared data module; prepare() opens them filtered on each
 * showing and done() closes them again. The handlers for modifying, deleting, disabling and
 * changing the card work on the list's current row, so the grid's position is the selection they
 * share. The dialogs for editing and card changes write through the same data set or announce a
 * save by signal, after which the columns are laid out again.
 */
#include "members/hyxx.h"

#include <QSignalBlocker>
#include "shared/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "members/cardtables.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hyxxreport.h"
#include "members/hyxxs.h"
#include "members/memberdialogs.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/accessnames.h"
#include "platform/grid/datasetmodel.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

ThyxxForm* hyxxForm = nullptr;

namespace {

// Used both when the list is first opened and by the filter bar, so the opening state matches an
// unticked CheckBox1.
const QString kEnabledOnly = QStringLiteral("[禁用]=0");
const QString kDisabled = QStringLiteral("禁用");
const QString kCard = QStringLiteral("会员卡号");
const QString kName = QStringLiteral("会员姓名");

// The list's columns by position ([会员信息] in table order): widths of the
// first twenty, of which 编号, 永久会员 and 地址 are hidden, as is every
// column from 套餐编号 on.
const QList<int> kListWidths = {0, 70, 70, 50, 70, 70, 70, 60, 70, 70, 50, 70, 0, 70, 70, 50, 80, 0, 120, 200};
// These positions have width 0 in the list above; a column moved in the table has to be moved in
// both.
const QList<int> kListHidden = {0, 12, 17};
// Equals the number of widths above, so a column either has a width or falls in the hidden tail.
const int kFirstHiddenTail = 20;
const QList<int> kPackageWidths = {100, 160, 100, 100, 100, 282};
const int kPackagePanelHeight = 160;

QToolButton* makeSpeedButton(QWidget* bar, QHBoxLayout* row, const char* name, const QString& text,
                             QStyle::StandardPixmap icon) {
    return members::speedButton(bar, row, QString::fromLatin1(name), text, icon, 64);
}

QAction* makeMenuItem(QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// With CustomizeWindowHint the title bar gets just the hints named here, which is how this dialog
// comes by a maximize button.
ThyxxForm::ThyxxForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("hyxxForm"));
    setWindowTitle(QStringLiteral("会员信息"));

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("Panel1"));
    buildToolBar(tools);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Splitter1);
    ui::setCaption(DBGrid1, QStringLiteral("会员列表"));
    DBGrid1->setVariant(GridVariant::CheckBoxes);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(buildPackagePanel());
    // Extra height goes to the member list; the package panel keeps its size until the user drags
    // the splitter.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(buildFilterBar());
    layout->addWidget(Splitter1, 1);
    resize(1060, 660);
    // Starts the list at 500 and the package panel at 160, out of the window's 660.
    Splitter1->setSizes({660 - kPackagePanelHeight, kPackagePanelHeight});

    // Has to run before the connections below, which hand PopupMenu2 to SpeedButton6.
    buildMenus();

    connect(SpeedButton1, &QToolButton::clicked, this, &ThyxxForm::addClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyxxForm::modifyClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &ThyxxForm::deleteClick);
    ui::popUpMenuOnClick(SpeedButton6, PopupMenu2);
    connect(SpeedButton5, &QToolButton::clicked, this, &ThyxxForm::printClick);
    connect(SpeedButton7, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxForm::BitBtn1Click);
    // activated comes just from a choice by the user, so prepare() can set the index without
    // filtering again. toggled also comes from setChecked(), which is why prepare() blocks the
    // signals of CheckBox1.
    connect(ComboBox1, &QComboBox::activated, this, &ThyxxForm::refilter);
    connect(CheckBox1, &QCheckBox::toggled, this, &ThyxxForm::refilter);
    // Only a click shows a member's packages; moving with the keys does not.
    connect(DBGrid1, &QAbstractItemView::clicked, this, &ThyxxForm::showPackages);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ThyxxForm::modifyClick);
    // A scroll area reports this point in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid itself would shift the menu by the header's size.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

void ThyxxForm::buildToolBar(QWidget* host) {
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    SpeedButton1 = makeSpeedButton(host, row, "SpeedButton1", QStringLiteral("添加会员"), QStyle::SP_FileDialogNewFolder);
    SpeedButton2 = makeSpeedButton(host, row, "SpeedButton2", QStringLiteral("修改"), QStyle::SP_FileDialogContentsView);
    SpeedButton3 = makeSpeedButton(host, row, "SpeedButton3", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    row->addSpacing(8);
    SpeedButton4 = makeSpeedButton(host, row, "SpeedButton4", QStringLiteral("充值"), QStyle::SP_ArrowUp);
    SpeedButton9 = makeSpeedButton(host, row, "SpeedButton9", QStringLiteral("套餐续费"), QStyle::SP_BrowserReload);
    SpeedButton10 = makeSpeedButton(host, row, "SpeedButton10", QStringLiteral("退套餐"), QStyle::SP_ArrowBack);
    SpeedButton11 = makeSpeedButton(host, row, "SpeedButton11", QStringLiteral("退款"), QStyle::SP_ArrowDown);
    row->addSpacing(8);
    SpeedButton6 = makeSpeedButton(host, row, "SpeedButton6", QStringLiteral("其它操作"), QStyle::SP_FileDialogDetailedView);
    SpeedButton5 = makeSpeedButton(host, row, "SpeedButton5", QStringLiteral("打印"), QStyle::SP_DialogSaveButton);
    SpeedButton7 = makeSpeedButton(host, row, "SpeedButton7", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    row->addStretch();
    // The money windows live on the checkout's floor: their buttons run the
    // main window's commands.
    const std::pair<QToolButton*, const char*> money[] = {
        {SpeedButton4, "hycz_list"}, {SpeedButton9, "tcxf_list"}, {SpeedButton10, "ttc_list"}, {SpeedButton11, "hytk_list"}};
    // Each lambda holds a QString of its own, so the command outlives this local table.
    for (const auto& [b, key] : money)
        connect(b, &QToolButton::clicked, this, [command = QString::fromLatin1(key)] { RunCommand(command); });
}

QWidget* ThyxxForm::buildFilterBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), bar);
    ComboBox1->setMinimumWidth(130);
    Label1 = ui::buddyLabel(QStringLiteral("会员类型："), ComboBox1, QStringLiteral("Label1"), bar);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), bar, 140);
    Label3 = ui::buddyLabel(QStringLiteral("会员姓名："), Edit1, QStringLiteral("Label3"), bar);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), bar);
    CheckBox1 = ui::checkBox(QStringLiteral("显示禁用会员"), QStringLiteral("CheckBox1"), bar);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Label1);
    row->addWidget(ComboBox1);
    row->addSpacing(12);
    row->addWidget(Label3);
    row->addWidget(Edit1);
    row->addWidget(BitBtn1);
    row->addSpacing(12);
    row->addWidget(CheckBox1);
    row->addStretch();
    return bar;
}

// The panel is created as a child of Splitter1, so the splitter must exist before this runs.
QWidget* ThyxxForm::buildPackagePanel() {
    auto* panel = new QWidget(Splitter1);
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setMinimumHeight(80);
    Label2 = new QLabel(panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), panel);
    Label2->setBuddy(DBGrid2);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    v->addWidget(Label2);
    v->addWidget(DBGrid2, 1);
    return panel;
}

void ThyxxForm::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = makeMenuItem(PopupMenu1, "N1", QStringLiteral("添加会员"));
    N2 = makeMenuItem(PopupMenu1, "N2", QStringLiteral("修改会员"));
    N3 = makeMenuItem(PopupMenu1, "N3", QStringLiteral("删除会员"));
    // The separators are named as well, which keeps the N numbering without gaps.
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    N5 = makeMenuItem(PopupMenu1, "N5", QStringLiteral("会员充值"));
    N6 = makeMenuItem(PopupMenu1, "N6", QStringLiteral("套餐续费"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N7"));
    N8 = makeMenuItem(PopupMenu1, "N8", QStringLiteral("禁用会员"));
    // The same command as the toolbar's recharge button, and the next line the same as its package
    // renewal button; a changed command name has to be changed in buildToolBar() too.
    connect(N5, &QAction::triggered, this, [] { RunCommand(QStringLiteral("hycz_list")); });
    connect(N6, &QAction::triggered, this, [] { RunCommand(QStringLiteral("tcxf_list")); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N9 = makeMenuItem(PopupMenu2, "N9", QStringLiteral("更换卡号"));
    N10 = makeMenuItem(PopupMenu2, "N10", QStringLiteral("更换卡类型"));

    connect(N1, &QAction::triggered, this, &ThyxxForm::addClick);
    connect(N2, &QAction::triggered, this, &ThyxxForm::modifyClick);
    connect(N3, &QAction::triggered, this, &ThyxxForm::deleteClick);
    connect(N8, &QAction::triggered, this, &ThyxxForm::disableClick);
    connect(N9, &QAction::triggered, this, &ThyxxForm::changeCardNumberClick);
    connect(N10, &QAction::triggered, this, &ThyxxForm::changeCardTypeClick);
}

// The data module must exist whenever this is called. done() tests for it because it can run while
// the window is being torn down.
db::DataSet& ThyxxForm::list() const { return *qmsvkrDMForm->ADODS_hyxx; }

bool ThyxxForm::hasRows() const { return list().isOpen() && !list().isEmpty(); }

// --- opening and the list ---------------------------------------------------------

void ThyxxForm::openFromMain() {
    if (!hyxxForm)
        return;
    hyxxForm->prepare();
    ui::execDialog(hyxxForm);
}

// Resets the window for each showing. The list is closed before its filter is set, so it opens
// with the condition already in place. Afterwards the filter bar is put back to the state that
// condition stands for: all types, no name, disabled members hidden.
void ThyxxForm::prepare() {
    db::DataSet& ds = list();
    DBGrid1->setDataSet(&ds);
    // Whoever opens the list again (the member save among them) gets it laid
    // out again: a fresh open starts the grid's columns anew.
    connect(DBGrid1->dataSetModel(), &QAbstractItemModel::modelReset, this, &ThyxxForm::layoutList,
            Qt::UniqueConnection);
    ds.close();
    applyFilter(ds, kEnabledOnly + QStringLiteral(" and ") + kBaseFilter);
    ds.open();
    layoutList();
    // Shows the packages of the row the list opens on, since no click has happened yet.
    showPackages();

    ComboBox1->clear();
    ComboBox1->addItem(kAllMembers);
    ComboBox1->addItems(cards::memberCardTypes());
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    // The list was just opened with this condition: no second filtering.
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(false);
}

// Also reached through modelReset, which can come while the list is closed or the grid shows
// another data set; the column positions would then mean nothing.
void ThyxxForm::layoutList() {
    if (!list().isOpen() || DBGrid1->dataSet() != &list())
        return;
    DBGrid1->setColumnWidths(kListWidths);
    QList<int> hidden = kListHidden;
    // With 24 fields this hides columns 20 to 23. Counting up to fieldCount() also covers fields
    // added to the end of the table later.
    for (int c = kFirstHiddenTail; c < list().fieldCount(); ++c)
        hidden << c;
    DBGrid1->hideColumns(hidden);
}

// Builds the whole condition anew from the controls. kBaseFilter is always part of it, the type
// joins unless the entry for all members is chosen, and the enabled condition joins while
// CheckBox1 is unticked. With a type chosen and the box unticked, the query button thus gives four
// conditions and a change of type three.
void ThyxxForm::applyFilterBar(bool withName) {
    FilterBuilder f;
    f.add(kBaseFilter);
    if (ComboBox1->currentIndex() >= 0 && ComboBox1->currentText() != kAllMembers)
        f.equals(QStringLiteral("[会员类型]"), ComboBox1->currentText().trimmed());
    if (withName)
        f.like(QStringLiteral("[会员姓名]"), Edit1->text());
    if (!CheckBox1->isChecked())
        f.add(kEnabledOnly);
    f.applyTo(list());
}

void ThyxxForm::BitBtn1Click() { applyFilterBar(true); }

// Choosing a type or ticking the box leaves the name out, even when Edit1 still holds text; the
// name counts again at the next press of BitBtn1.
void ThyxxForm::refilter() { applyFilterBar(false); }

void ThyxxForm::showPackages() {
    Label2->clear();
    // Without a current member the query still runs, with a key meant to match no card, so DBGrid2
    // shows its columns and no rows.
    QString card = NoMatchKey;
    if (hasRows()) {
        Label2->setText(QStringLiteral("会员【") + list().asString(kName) + QStringLiteral("】所使用的套餐"));
        card = list().asString(kCard);
    }
    db::DataSet& packages = *qmsvkrDMForm->ADOQ_hytcxx;
    // The query is closed before the parameter changes and then opened again, so that its rows are
    // those of the new card.
    packages.close();
    packages.setParam(QStringLiteral("hykh"), card);
    packages.open();
    DBGrid2->setDataSet(&packages);
    // Set after the data set is attached and open, because the widths apply to its columns by
    // position.
    DBGrid2->setColumnWidths(kPackageWidths);
}

// --- member edit --------------------------------------------------------------------

void ThyxxForm::followMemberWindow() {
    // Called before each showing of the member window; UniqueConnection keeps repeated calls from
    // adding further connections, which would run memberSaved() several times per save. The
    // callers have already tested hyxxsForm.
    connect(hyxxsForm, &ThyxxsForm::memberSaved, this, &ThyxxForm::memberSaved, Qt::UniqueConnection);
}

void ThyxxForm::memberSaved() { layoutList(); }

void ThyxxForm::addClick() {
    if (!CheckOperatorRight(QStringLiteral("添加会员")) || !hyxxsForm)
        return;
    hyxxsForm->prepareAdd(1);
    // Has to precede execDialog(), which does not return until the window closes; a save made
    // inside it would otherwise go unheard.
    followMemberWindow();
    ui::execDialog(hyxxsForm);
}

void ThyxxForm::modifyClick() {
    if (!CheckOperatorRight(QStringLiteral("修改会员")) || !hasRows() || !hyxxsForm)
        return;
    // False means the member could not be prepared, and the window is then not shown.
    if (!hyxxsForm->prepareModify(list().asString(kCard), 1))
        return;
    followMemberWindow();
    ui::execDialog(hyxxsForm);
}

// --- delete, disable and the card changes ---------------------------------------------

void ThyxxForm::deleteClick() {
    if (!CheckOperatorRight(QStringLiteral("删除会员")) || !hasRows())
        return;
    if (!ui::confirm(QStringLiteral("删除该会员其营业数据将一并删除，确定删除吗？"), this))
        return;
    // The card number is the key under which the member's other data is found, so it is passed
    // along with the list whose current row goes.
    cards::deleteHolder(list(), list().asString(kCard));
}

void ThyxxForm::disableClick() {
    if (!hasRows())
        return;
    db::DataSet& ds = list();
    ds.edit();
    // Turns the flag over instead of setting it: an enabled member becomes disabled, and one
    // brought into view with CheckBox1 becomes enabled again through the same menu item.
    ds.setValue(kDisabled, !ds.asBool(kDisabled));
    members::postOrCancel(ds);
}

// No row test is needed here or in the next handler: both dialogs do nothing when the list is
// closed or empty.
void ThyxxForm::changeCardNumberClick() { TghkhForm::openForCurrentMember(); }

void ThyxxForm::changeCardTypeClick() { TghklxForm::openForCurrentMember(); }

// --- print and close ------------------------------------------------------------------

void ThyxxForm::printClick() {
    if (!hyxxreportForm)
        return;
    // The count has to be set before the preview is made. A closed list counts as 0 instead of
    // being asked for its size.
    hyxxreportForm->setRecordCount(list().isOpen() ? list().recordCount() : 0);
    hyxxreportForm->preview();
}

// Accepting, rejecting and closing the window all pass through here, so the clean-up is kept in
// this one place.
void ThyxxForm::done(int r) {
    if (qmsvkrDMForm) {
        // Closed first: the grid hears of one change, not of every member
        // coming back unfiltered before they all go.
        list().close();
        // The data set is shared, so the filter is switched off for whoever opens it next.
        list().setFiltered(false);
        qmsvkrDMForm->ADOQ_hytcxx->close();
    }
    // Called last, so the data sets are already closed when the code waiting on the dialog goes
    // on.
    QDialog::done(r);
}
