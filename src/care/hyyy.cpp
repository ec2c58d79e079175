/*
 * Runs the appointment window: a member is searched and picked, that member's appointments and
 * packages are listed, and two boards show the technicians and the beds over a chosen day and
 * hours. Each board pairs a grid with a cell view of the same rows; rebuildBoard renews both, and
 * the dataset's signals keep the cells in step afterwards. Label11 holds the chosen card, from
 * which the appointment list is reopened after a change. prepare must run before each showing, and
 * done closes the datasets again.
 */
#include "care/hyyy.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/appointmentparts.h"
#include "care/appointmentrules.h"
#include "care/hyyys.h"
#include "platform/ui/masktimeedit.h"
#include "care/slotboard.h"
#include "care/yytx.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/paintgridcell.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklistkeys.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

ThyyyForm* hyyyForm = nullptr;

namespace {

// Dereferences the data module without a check, so a caller must know that it exists; done and
// closeMemberPicker test qmsvkrDMForm before they come here.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The appointment number has the same field name in both board datasets and in the member's list,
// so a row from either can be deleted through the same call.
const QString kNumber = QStringLiteral("编号");
const QString kState = QStringLiteral("状态");
// Default hours of a board. Together they cover the day to its last second, in the zero-padded
// form whose text order equals time order, which the comparison in queryBoard relies on.
const QString kDayStart = QStringLiteral("00:00:00");
const QString kDayEnd = QStringLiteral("23:59:59");

QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAccessibleName(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    b->setMinimumWidth(72);
    return b;
}

QAction* menuItem(QMenu* menu, const QString& text, const QString& name) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

// A coloured square and its word, for the legend beside the state buttons.
QLabel* legendItem(const QString& text, const QColor& fill, const QColor& edge, QWidget* parent) {
    QPixmap square(14, 14);
    square.fill(fill);
    QPainter p(&square);
    p.setPen(edge);
    // With a one-pixel pen drawRect covers one pixel more than the width and height given, so 13
    // puts the far edges on pixel 13, the last of the 14; a value of 14 would lose them.
    p.drawRect(0, 0, 13, 13);
    // Painting has to end before the label takes its copy, because a pixmap must not be copied
    // while a painter is active on it.
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(square);
    l->setToolTip(text);
    return l;
}

} // namespace

// What each board tab holds.
struct ThyyyForm::BoardTab {
    // Belongs to the data module and stays null when the tab is built without one; the two sync
    // methods test for that before reading.
    db::DataSet* rows = nullptr;      // the board table's dataset
    DataGrid* grid = nullptr;
    SlotBoard* cells = nullptr;
    QDateEdit* date = nullptr;
    MaskTimeEdit* start = nullptr;
    MaskTimeEdit* end = nullptr;
    QPushButton* query = nullptr;
    QRadioButton* states[4] = {};
    QMenu* gridMenu = nullptr;
    QMenu* slotMenu = nullptr;
    qint64 menuBooking = 0;           // the appointment the board's menu was opened on
    // Must name the field whose text is the key of bookings; titleField is only what the cell view
    // displays.
    QString keyField;                 // 技师编号 / 床位
    QString titleField;               // 技师 / 床位
    // Appointments by line key. A line can hold several while its grid row carries one number, so
    // the cells are drawn from here and not from the rows. rebuildBoard replaces the whole map;
    // occupyBooking edits it in place.
    care::BoardBookings bookings;
};

ThyyyForm::ThyyyForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint),
      m_tabs(new BoardTab[2]) {
    setObjectName(QStringLiteral("hyyyForm"));
    setWindowTitle(QStringLiteral("会员预约"));
    using ui::buddyLabel;

    // --- the search bar --------------------------------------------------------------
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), bar, 160);
    Label1 = buddyLabel(QStringLiteral("请输入会员卡号："), Edit1, QStringLiteral("Label1"), bar);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), bar);
    BitBtn3 = ui::button(QStringLiteral("预约提醒"), QStringLiteral("BitBtn3"), bar);
    BitBtn2 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn2"), bar);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 8, 2);
    barRow->addWidget(Label1);
    barRow->addWidget(Edit1);
    barRow->addWidget(BitBtn1);
    barRow->addStretch();
    barRow->addWidget(BitBtn3);
    barRow->addWidget(BitBtn2);

    // --- the member ----------------------------------------------------------------
    GroupBox1 = new QGroupBox(QStringLiteral("会员基本信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label11 = ui::valueLabel(QStringLiteral("Label11"), GroupBox1, 110);
    Label12 = ui::valueLabel(QStringLiteral("Label12"), GroupBox1, 110);
    Label13 = ui::valueLabel(QStringLiteral("Label13"), GroupBox1, 110);
    Label14 = ui::valueLabel(QStringLiteral("Label14"), GroupBox1, 110);
    Label15 = ui::valueLabel(QStringLiteral("Label15"), GroupBox1, 110);
    auto* member = new QGridLayout(GroupBox1);
    std::tie(Label2, Label3, Label4, Label5, Label6) =
        care::memberRows(member, GroupBox1, {Label11, Label12, Label13, Label14, Label15}, 2);
    // Row 5 takes the spare height, so the member's rows above it stay together at the top when
    // the box grows.
    member->setRowStretch(5, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("会员预约信息"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox2);
    SpeedButton1 = toolButton(QStringLiteral("添加预约"), QStringLiteral("SpeedButton1"), GroupBox2);
    SpeedButton2 = toolButton(QStringLiteral("修改预约"), QStringLiteral("SpeedButton2"), GroupBox2);
    SpeedButton3 = toolButton(QStringLiteral("删除预约"), QStringLiteral("SpeedButton3"), GroupBox2);
    auto* appointments = new QVBoxLayout(GroupBox2);
    appointments->addWidget(DBGrid1, 1);
    auto* appointmentButtons = new QHBoxLayout;
    appointmentButtons->addWidget(SpeedButton1);
    appointmentButtons->addWidget(SpeedButton2);
    appointmentButtons->addWidget(SpeedButton3);
    appointmentButtons->addStretch();
    appointments->addLayout(appointmentButtons);

    GroupBox3 = new QGroupBox(QStringLiteral("会员使用的服务项目"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), GroupBox3);
    auto* packages = new QVBoxLayout(GroupBox3);
    packages->addWidget(DBGrid2);

    auto* upper = new QWidget(this);
    auto* upperRow = new QHBoxLayout(upper);
    upperRow->setContentsMargins(8, 0, 8, 0);
    upperRow->addWidget(GroupBox1);
    upperRow->addWidget(GroupBox2, 5);
    upperRow->addWidget(GroupBox3, 4);

    // --- the boards -----------------------------------------------------------------
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Both tabs must be built before the connections at the end of the constructor: buildBoardTab
    // assigns BitBtn4, BitBtn5 and the actions N1 to N8, which are unset until then.
    TabSheet1 = buildBoardTab(Technicians);
    TabSheet2 = buildBoardTab(Beds);
    PageControl1->addTab(TabSheet1, QStringLiteral("预约技师"));
    PageControl1->addTab(TabSheet2, QStringLiteral("预约床位"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(upper);
    split->addWidget(PageControl1);
    // With stretch 0 the member's part keeps its height when the window is resized, and the
    // boards, with stretch 1, take the difference.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    // The boards take the room; the member's lists keep a few rows.
    split->setSizes({190, 760});
    m_upper = split;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(split, 1);

    // --- the member picker, over the lists while it is used ---------------------------
    auto* picker = new QGroupBox(QStringLiteral("选择会员"), this);
    Panel11 = picker;
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setAutoFillBackground(true);
    DBGrid5 = ui::grid(QStringLiteral("DBGrid5"), Panel11);
    SpeedButton4 = toolButton(QStringLiteral("选中"), QStringLiteral("SpeedButton4"), Panel11);
    SpeedButton5 = toolButton(QStringLiteral("取消"), QStringLiteral("SpeedButton5"), Panel11);
    auto* pickerLayout = new QVBoxLayout(Panel11);
    pickerLayout->addWidget(DBGrid5, 1);
    auto* pickerButtons = new QHBoxLayout;
    pickerButtons->addStretch();
    pickerButtons->addWidget(SpeedButton4);
    pickerButtons->addWidget(SpeedButton5);
    pickerLayout->addLayout(pickerButtons);
    Panel11->hide();
    PickListKeys::install(Panel11, DBGrid5, SpeedButton4, SpeedButton5, Edit1);

    // The boards take the whole screen (see openFromMain); this is the size
    // the window returns to from there.
    resize(1200, 660);

    connect(BitBtn1, &QPushButton::clicked, this, &ThyyyForm::BitBtn1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &ThyyyForm::BitBtn1Click);
    // reject ends in done, as do Esc and the title bar's close button, so the closing work there
    // covers each of these ways out.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyyyForm::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyyyForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyyyForm::SpeedButton2Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ThyyyForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &ThyyyForm::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &ThyyyForm::SpeedButton4Click);
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this, &ThyyyForm::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &ThyyyForm::SpeedButton5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyyyForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyyyForm::BitBtn5Click);
    connect(N1, &QAction::triggered, this, &ThyyyForm::N1Click);
    connect(N2, &QAction::triggered, this, &ThyyyForm::N2Click);
    connect(N3, &QAction::triggered, this, &ThyyyForm::N3Click);
    connect(N4, &QAction::triggered, this, &ThyyyForm::N4Click);
    // N5 to N8 act on the appointment remembered when the cell menu opened, whereas N1 to N4 act
    // on the grid's current row. The lambdas read menuBooking when the action fires; capturing its
    // value here would freeze it at 0.
    connect(N5, &QAction::triggered, this, [this] { occupyBooking(Technicians, tab(Technicians).menuBooking); });
    connect(N6, &QAction::triggered, this, [this] { releaseBooking(Technicians, tab(Technicians).menuBooking); });
    connect(N7, &QAction::triggered, this, [this] { occupyBooking(Beds, tab(Beds).menuBooking); });
    connect(N8, &QAction::triggered, this, [this] { releaseBooking(Beds, tab(Beds).menuBooking); });
}

// Defined after BoardTab, so the type is complete wherever destroying the members needs it.
ThyyyForm::~ThyyyForm() = default;

// The board value is used directly as the index into an array of two, so Technicians and Beds must
// stay 0 and 1; a third board needs a larger array as well.
ThyyyForm::BoardTab& ThyyyForm::tab(Board board) const { return m_tabs[board]; }

// Builds the sheet of either board from one piece of code, filling its BoardTab on the way. The
// same widgets are then also published through the window's numbered members, so a widget added to
// one branch of that assignment needs its counterpart in the other.
QWidget* ThyyyForm::buildBoardTab(Board board) {
    BoardTab& t = tab(board);
    const bool technicians = board == Technicians;
    // No parent is needed here: addTab in the constructor puts the sheet under the tab widget,
    // which then owns it.
    auto* sheet = new QWidget;
    sheet->setObjectName(technicians ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
    const int n = technicians ? 0 : 1;
    // Object names are computed from n, 0 for technicians and 1 for beds. For the beds, 2 * n + 1
    // gives MaskEdit3, 4 * n + i + 1 runs from RadioButton5 to RadioButton8, and 5 + 2 * n gives
    // N7. The numbers must agree with the member names assigned further down.
    const auto name = [](const char* stem, int number) { return QString::fromLatin1(stem) + QString::number(number); };

    t.date = ui::dateEdit(name("DateEdit", n + 1), sheet);
    t.start = new MaskTimeEdit(name("MaskEdit", 2 * n + 1), sheet);
    t.end = new MaskTimeEdit(name("MaskEdit", 2 * n + 2), sheet);
    QLabel* caption = ui::buddyLabel(QStringLiteral("预约时间："), t.date, name("Label", 7 + 2 * n), sheet);
    QLabel* to = ui::buddyLabel(QStringLiteral("至"), t.end, name("Label", 8 + 2 * n), sheet);
    // "预约时间：" captions the day; the hours run from the start "至" the end.
    t.start->setAccessibleName(QStringLiteral("开始时间"));
    t.query = ui::button(QStringLiteral("查询"), name("BitBtn", 4 + n), sheet);
    const QString stateTexts[4] = {QStringLiteral("所有状态"), QStringLiteral("空闲状态"), QStringLiteral("预约状态"),
                                   QStringLiteral("占用状态")};
    const QString stateFilters[4] = {QString(), care::kFree, care::kBooked, care::kOccupied};
    for (int i = 0; i < 4; ++i) {
        // The four buttons share the sheet as parent, which makes them exclusive among themselves
        // and independent of the other tab's four.
        t.states[i] = new QRadioButton(stateTexts[i], sheet);
        t.states[i]->setObjectName(name("RadioButton", 4 * n + i + 1));
        t.states[i]->setAccessibleName(stateTexts[i]);
        // A change of choice emits toggled twice, once for the button going off and once for the
        // one going on; acting only on the latter applies one filter per change. The state is
        // copied into the lambda because stateFilters ends with this method.
        connect(t.states[i], &QRadioButton::toggled, this, [this, board, state = stateFilters[i]](bool on) {
            if (on)
                setStateFilter(board, state);
        });
    }
    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(6, 6, 6, 2);
    filters->addWidget(caption);
    filters->addWidget(t.date);
    filters->addWidget(t.start);
    filters->addWidget(to);
    filters->addWidget(t.end);
    filters->addWidget(t.query);
    filters->addSpacing(16);
    for (QRadioButton* r : t.states)
        filters->addWidget(r);
    filters->addStretch();
    const std::pair<QString, std::pair<QColor, QColor>> legend[] = {
        {care::kFree, {Qt::white, QColor(150, 150, 150)}},
        {care::kBooked, {SlotBoard::kBookedFill, PaintGridCell::kBookedText}},
        {care::kOccupied, {SlotBoard::kOccupiedFill, PaintGridCell::kOccupiedText}}};
    for (const auto& [word, colours] : legend) {
        filters->addSpacing(8);
        filters->addWidget(legendItem(word, colours.first, colours.second, sheet));
        filters->addWidget(new QLabel(word, sheet));
    }

    t.keyField = technicians ? QStringLiteral("技师编号") : QStringLiteral("床位");
    t.titleField = technicians ? QStringLiteral("技师") : QStringLiteral("床位");
    t.cells = new SlotBoard(name("SlotBoard", n + 1), technicians ? QStringLiteral("技师") : QStringLiteral("床位"), sheet);
    t.grid = ui::grid(name("DBGrid", 3 + n), sheet);
    t.grid->setVariant(GridVariant::BoardStates);
    t.grid->setContextMenuPolicy(Qt::CustomContextMenu);

    t.gridMenu = new QMenu(this);
    t.gridMenu->setObjectName(name("PopupMenu", 1 + n));
    QAction* occupy = menuItem(t.gridMenu, care::kOccupied, name("N", 1 + 2 * n));
    QAction* release = menuItem(t.gridMenu, care::kFree, name("N", 2 + 2 * n));
    t.slotMenu = new QMenu(this);
    t.slotMenu->setObjectName(name("PopupMenu", 3 + n));
    QAction* occupySlot = menuItem(t.slotMenu, care::kOccupied, name("N", 5 + 2 * n));
    QAction* releaseSlot = menuItem(t.slotMenu, care::kFree, name("N", 6 + 2 * n));
    if (technicians) {
        DateEdit1 = t.date, MaskEdit1 = t.start, MaskEdit2 = t.end, Label7 = caption, Label8 = to, BitBtn4 = t.query;
        RadioButton1 = t.states[0], RadioButton2 = t.states[1], RadioButton3 = t.states[2], RadioButton4 = t.states[3];
        SlotBoard1 = t.cells, DBGrid3 = t.grid, PopupMenu1 = t.gridMenu, N1 = occupy, N2 = release;
        PopupMenu3 = t.slotMenu, N5 = occupySlot, N6 = releaseSlot;
    } else {
        DateEdit2 = t.date, MaskEdit3 = t.start, MaskEdit4 = t.end, Label9 = caption, Label10 = to, BitBtn5 = t.query;
        RadioButton5 = t.states[0], RadioButton6 = t.states[1], RadioButton7 = t.states[2], RadioButton8 = t.states[3];
        SlotBoard2 = t.cells, DBGrid4 = t.grid, PopupMenu2 = t.gridMenu, N3 = occupy, N4 = release;
        PopupMenu4 = t.slotMenu, N7 = occupySlot, N8 = releaseSlot;
    }

    auto* split = new QSplitter(Qt::Vertical, sheet);
    split->setObjectName(name("Splitter", 2 + n));
    split->addWidget(t.cells);
    split->addWidget(t.grid);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({600, 130});
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(split, 1);

    // The position arrives in the coordinates of the grid's viewport, not of the grid itself, so
    // the viewport has to do the mapping; otherwise the menu would be off by the height of the
    // header.
    connect(t.grid, &QWidget::customContextMenuRequested, this,
            [this, board](const QPoint& p) { tab(board).gridMenu->popup(tab(board).grid->viewport()->mapToGlobal(p)); });
    // A click in the cells only moves the dataset's current row. The highlight comes back through
    // currentChanged and syncCurrentLine, so grid and cells follow one shared position. With the
    // dataset closed the click does nothing.
    connect(t.cells, &SlotBoard::lineClicked, this, [this, board](const QString& key) {
        BoardTab& b = tab(board);
        if (b.rows && b.rows->isOpen())
            b.rows->locate(b.keyField, key);
    });
    connect(t.cells, &SlotBoard::bookingMenuRequested, this,
            [this, board](const QString&, qint64 id, const QPoint& at) {
                // The id is stored before the menu opens because popup returns at once, and the
                // chosen action runs later with nothing but menuBooking to go by.
                tab(board).menuBooking = id;
                tab(board).slotMenu->popup(at);
            });
    // The rows are bound nowhere else, so the data module has to exist when the window is
    // constructed; prepare and the state filter dereference them without a test.
    if (qmsvkrDMForm) {
        t.rows = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
        t.grid->setDataSet(t.rows);
        // A reset or an edited row redraws all the lines, while a mere move of the current row
        // only shifts the highlight and spares the rebuilding of the lines.
        connect(t.rows, &db::DataSet::rowsReset, this, [this, board] { syncSlotBoard(board); });
        connect(t.rows, &db::DataSet::rowChanged, this, [this, board] { syncSlotBoard(board); });
        connect(t.rows, &db::DataSet::currentChanged, this, [this, board] { syncCurrentLine(board); });
    }
    return sheet;
}

// --- opening --------------------------------------------------------------------------------

void ThyyyForm::openFromMain() {
    if (!hyyyForm)
        return;
    hyyyForm->prepare();
    // Adding the flag to the present state, rather than setting it alone, keeps the other state
    // bits.
    hyyyForm->setWindowState(hyyyForm->windowState() | Qt::WindowMaximized);
    ui::execDialog(hyyyForm);
}

// Resets the window to no member, all states, today and the whole day. The dates and hours must be
// set before refreshBoards, because rebuildBoard reads them from the widgets and takes no
// arguments for them.
void ThyyyForm::prepare() {
    for (QLabel* l : {Label11, Label12, Label13, Label14, Label15})
        l->clear();
    Edit1->clear();
    const QDate today = dateperiod::today();
    for (Board board : {Technicians, Beds}) {
        BoardTab& t = tab(board);
        t.states[0]->setChecked(true);
        // setChecked emits toggled only when the button was not already checked, so the filter is
        // cleared explicitly as well; a reopening with the first button still on would otherwise
        // apply nothing.
        applyFilter(*t.rows, QString());
        t.date->setDate(today);
        t.start->setTimeText(kDayStart);
        t.end->setTimeText(kDayEnd);
    }
    DBGrid1->setDataSet(dm().ADOQ_hyyyxx);
    DBGrid2->setDataSet(dm().ADOQ_hytcxx);
    // No card is chosen yet, so both lists are opened with the key that matches nobody: they show
    // their columns but no rows.
    openMemberLists(NoMatchKey);
    refreshBoards();
    closeMemberPicker();
    PageControl1->setCurrentIndex(0);
}

void ThyyyForm::layoutMemberList() {
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("预约时间"), 150},
                                       {QStringLiteral("预约项目"), 120},
                                       {QStringLiteral("预约技师"), 80},
                                       {QStringLiteral("预约床位"), 80},
                                       {QStringLiteral("预约说明"), 130},
                                       {QStringLiteral("备注"), 180}});
}

void ThyyyForm::layoutPackages() {
    catalogue::layoutColumns(DBGrid2, {{QStringLiteral("项目编号"), 90},
                                       {QStringLiteral("项目名称"), 160},
                                       {QStringLiteral("服务时间(分钟)"), 100},
                                       {QStringLiteral("剩余次数"), 90},
                                       {QStringLiteral("周期(天)"), 90},
                                       {QStringLiteral("备注"), 250}});
}

// Switches both member lists to a card. Each dataset is closed before its parameter changes and
// opened after, so that the query runs with the new card, and the columns are laid out again once
// it is open.
void ThyyyForm::openMemberLists(const QString& card) {
    db::DataSet& list = *dm().ADOQ_hyyyxx;
    list.close();
    list.setParam(QStringLiteral("hykh"), card);
    list.open();
    layoutMemberList();
    db::DataSet& packages = *dm().ADOQ_hytcxx;
    packages.close();
    packages.setParam(QStringLiteral("hykh"), card);
    packages.open();
    layoutPackages();
}

// Reloads only the appointments, since a saved or deleted appointment is what calls for it; the
// packages stay open as they are. The card comes from Label11, and while that is empty NoMatchKey
// keeps the list empty.
void ThyyyForm::reopenMemberList() {
    db::DataSet& list = *dm().ADOQ_hyyyxx;
    list.close();
    list.setParam(QStringLiteral("hykh"), Label11->text().isEmpty() ? NoMatchKey : Label11->text());
    list.open();
    layoutMemberList();
}

// --- the boards -------------------------------------------------------------------------------

const care::BoardBookings& ThyyyForm::bookings(Board board) const { return tab(board).bookings; }
SlotBoard* ThyyyForm::slotBoard(Board board) const { return tab(board).cells; }

void ThyyyForm::layoutBoardGrid(Board board) {
    if (board == Technicians)
        catalogue::layoutColumns(DBGrid3, {{QStringLiteral("技师"), 80},
                                           {kState, 60},
                                           {QStringLiteral("预约会员"), 80},
                                           {QStringLiteral("预约时间"), 80},
                                           {QStringLiteral("预约项目"), 90},
                                           {QStringLiteral("预约床位"), 80},
                                           {QStringLiteral("备注"), 362}});
    else
        catalogue::layoutColumns(DBGrid4, {{QStringLiteral("床位"), 80},
                                           {kState, 60},
                                           {QStringLiteral("预约会员"), 80},
                                           {QStringLiteral("预约时间"), 80},
                                           {QStringLiteral("预约项目"), 90},
                                           {QStringLiteral("预约技师"), 80},
                                           {QStringLiteral("备注"), 362}});
}

// Recomputes one board from its own date and hour fields. The hours go both to the rebuilding and
// to the cell view, so that the two cover the same span.
void ThyyyForm::rebuildBoard(Board board) {
    BoardTab& t = tab(board);
    const QString day = t.date->date().toString(care::kDayFormat);
    const QString start = t.start->timeText();
    const QString end = t.end->timeText();
    t.bookings = board == Technicians ? care::RebuildTechnicianBoard(day, start, end)
                                      : care::RebuildBedBoard(day, start, end);
    t.cells->setWindow(start, end);
    layoutBoardGrid(board);
    // The bookings are assigned only after the rebuilding returns, so a signal sent by the rows
    // during it would still draw the old map. This call draws the lines with the new one.
    syncSlotBoard(board);
}

void ThyyyForm::refreshBoards() {
    rebuildBoard(Technicians);
    rebuildBoard(Beds);
}

// Turns the dataset's visible rows into the lines of the cell view. A closed or absent dataset
// gives an empty view and does not leave the old lines standing.
void ThyyyForm::syncSlotBoard(Board board) {
    BoardTab& t = tab(board);
    QList<SlotBoard::Line> lines;
    if (t.rows && t.rows->isOpen()) {
        const int key = t.rows->fieldIndex(t.keyField);
        const int title = t.rows->fieldIndex(t.titleField);
        // The lines the grid shows, in its order (a state filter leaves the others out).
        for (int r = 0; r < t.rows->recordCount(); ++r) {
            SlotBoard::Line line;
            line.key = t.rows->valueAt(r, key).toString();
            line.title = t.rows->valueAt(r, title).toString();
            // A line whose key is not in the map gets an empty list, so a technician or bed
            // without appointments still appears as an empty line.
            line.bookings = t.bookings.value(line.key);
            lines << line;
        }
    }
    t.cells->setLines(lines);
    // The lines have just been replaced, so the highlighted key is handed over again.
    syncCurrentLine(board);
}

// Marks in the cell view the line of the dataset's current row. With no rows, or a closed dataset,
// the key is cleared, since there is no current row to read.
void ThyyyForm::syncCurrentLine(Board board) {
    BoardTab& t = tab(board);
    const bool on = t.rows && t.rows->isOpen() && !t.rows->isEmpty();
    t.cells->setCurrentKey(on ? t.rows->asString(t.keyField) : QString());
}

// Narrows the board to one state without reading the appointments again. The cells are not redrawn
// from here; that is left to the dataset signals connected in buildBoardTab.
void ThyyyForm::setStateFilter(Board board, const QString& state) {
    db::DataSet& rows = *tab(board).rows;
    applyFilter(rows, state.isEmpty() ? QString() : equalsCondition(QStringLiteral("状态"), state));
    layoutBoardGrid(board);
}

// Checks the hours and rebuilds this board only; the other tab keeps its own day and hours. On a
// bad value the focus goes to the field at fault and the board stays as it was.
void ThyyyForm::queryBoard(Board board) {
    BoardTab& t = tab(board);
    const QString start = t.start->timeText();
    const QString end = t.end->timeText();
    if (!care::isTimeText(start)) {
        ui::error(QStringLiteral("开始时间不是有效的时间！"), this);
        t.start->setFocus();
        return;
    }
    if (!care::isTimeText(end)) {
        ui::error(QStringLiteral("结束时间不是有效的时间！"), this);
        t.end->setFocus();
        return;
    }
    // This compares text, which is right only because both passed the check above and are
    // zero-padded: "09:30:00" sorts before "10:00:00", while "9:30:00" would sort after it. Equal
    // times are accepted.
    if (end < start) {
        ui::error(QStringLiteral("结束时间不能早于开始时间！"), this);
        t.end->setFocus();
        return;
    }
    rebuildBoard(board);
}

void ThyyyForm::BitBtn4Click() { queryBoard(Technicians); }
void ThyyyForm::BitBtn5Click() { queryBoard(Beds); }

// Only a booked row can become occupied, so a free row, which has no appointment to change, and
// one already occupied are passed over silently.
void ThyyyForm::occupyRow(Board board) {
    db::DataSet& rows = *tab(board).rows;
    if (!rows.isOpen() || rows.isEmpty() || rows.asString(kState) != care::kBooked)
        return;
    occupyBooking(board, rows.asInt(kNumber));
}

// Accepts both booked and occupied rows; only a free one is skipped, as it has nothing to release.
void ThyyyForm::releaseRow(Board board) {
    db::DataSet& rows = *tab(board).rows;
    if (!rows.isOpen() || rows.isEmpty() || rows.asString(kState) == care::kFree)
        return;
    releaseBooking(board, rows.asInt(kNumber));
}

void ThyyyForm::N1Click() { occupyRow(Technicians); }
void ThyyyForm::N2Click() { releaseRow(Technicians); }
void ThyyyForm::N3Click() { occupyRow(Beds); }
void ThyyyForm::N4Click() { releaseRow(Beds); }

// Stores the new state first and touches the board only if that succeeded. The map is changed
// before the row, because posting the row sends rowChanged, and the redraw it causes already reads
// the map. An id of 0 or less means no appointment.
void ThyyyForm::occupyBooking(Board board, qint64 id) {
    BoardTab& t = tab(board);
    if (id <= 0 || !care::OccupyAppointment(id))
        return;
    // The board changes in place: the row that shows the appointment, and its cells.
    for (QList<care::BoardBooking>& line : t.bookings)
        for (care::BoardBooking& b : line)
            if (b.id == id)
                b.state = care::kOccupied;
    db::DataSet& rows = *t.rows;
    // The row may carry another number of the same line: if it shows 12 and the menu was opened on
    // 15, locate finds nothing. The former position is then restored, so that a miss does not move
    // the user's row.
    const int keep = rows.recNo();
    if (rows.locate(kNumber, id)) {
        rows.edit();
        rows.setValue(kState, care::kOccupied);
        rows.post();
    } else if (keep >= 0) {
        rows.setRecNo(keep);
    }
    // Needed for the case where no row matched: nothing was posted then, so no signal has redrawn
    // the changed cell.
    syncSlotBoard(board);
}

// Setting a line free means deleting its appointment, hence the question first. Unlike occupying,
// this rebuilds the board from the stored appointments, because another one of the line may now
// have to show in the row.
void ThyyyForm::releaseBooking(Board board, qint64 id) {
    if (id <= 0)
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该预约？"), this))
        return;
    care::DeleteAppointment(id);
    rebuildBoard(board);
    reopenMemberList();
}

// --- the member ---------------------------------------------------------------------------------

void ThyyyForm::placeMemberPicker() {
    // Under the search bar, over the member's lists.
    const QRect lists = m_upper->geometry();
    // Works in the dialog's coordinates, which the splitter and the picker share as its children.
    // The width stops at 560 and otherwise leaves 8 at each side: 500 gives 484. The height is the
    // splitter's plus 120, held between 220 and 320, so 150 gives 270 and 80 gives 220.
    Panel11->setGeometry(lists.left() + 8, lists.top(), std::min(560, lists.width() - 16),
                         std::max(220, std::min(320, lists.height() + 120)));
}

void ThyyyForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A hidden picker is left alone, since BitBtn1Click hands its placing along with each search.
    if (Panel11->isVisible())
        placeMemberPicker();
}

// Searches the members by the typed text and shows the hits in the picker. The widths refer to the
// fields by index, so inserting a field in the list shifts which width belongs to which column.
void ThyyyForm::BitBtn1Click() {
    const QStringList fields = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                               QStringLiteral("联系电话"), QStringLiteral("备注")};
    care::showPicker(Panel11, DBGrid5, *dm().ADODS_xfhy, fields, Edit1->text(),
                     {{fields[0], 70}, {fields[1], 70}, {fields[2], 70}, {fields[3], 80}, {fields[4], 136}},
                     [this] { placeMemberPicker(); });
}

// Passes a null dataset when there is no data module, so that the panel can still be closed during
// shutdown.
void ThyyyForm::closeMemberPicker() { care::closePicker(Panel11, qmsvkrDMForm ? dm().ADODS_xfhy : nullptr); }

// Takes over the picker's current row as the window's member. The five values are read before the
// picker is closed, because its dataset is their source. With no row to take, the picker stays
// open.
void ThyyyForm::SpeedButton4Click() {
    db::DataSet& members = *dm().ADODS_xfhy;
    if (!members.isOpen() || members.isEmpty())
        return;
    const QString card = members.asString(QStringLiteral("会员卡号"));
    Label11->setText(card);
    Label12->setText(members.asString(QStringLiteral("会员姓名")));
    Label13->setText(members.asString(QStringLiteral("会员类型")));
    Label14->setText(members.asString(QStringLiteral("联系电话")));
    Label15->setText(members.asString(QStringLiteral("备注")));
    openMemberLists(card);
    closeMemberPicker();
}

void ThyyyForm::SpeedButton5Click() { closeMemberPicker(); }

namespace {
// The values are passed by position, so their order has to match the fields of ThyyysForm::Member:
// card, name, type, telephone, remark.
ThyyysForm::Member shownMember(const ThyyyForm& w) {
    return {w.Label11->text(), w.Label12->text(), w.Label13->text(), w.Label14->text(), w.Label15->text()};
}
} // namespace

// A new appointment needs a card, and an empty Label11 is the sign that no member has been picked.
// The editor is filled before it is shown.
void ThyyyForm::SpeedButton1Click() {
    if (Label11->text().isEmpty()) {
        ui::warn(QStringLiteral("请选择预约会员！"), this);
        return;
    }
    if (!hyyysForm)
        return;
    hyyysForm->prepareNew(shownMember(*this));
    showEditor();
}

// Also runs on a double click in the list. No member check is made here; prepareChange is given
// the list itself, and its refusal leaves the editor closed.
void ThyyyForm::SpeedButton2Click() {
    if (!hyyysForm || !hyyysForm->prepareChange(shownMember(*this), *dm().ADOQ_hyyyxx))
        return;
    showEditor();
}

void ThyyyForm::showEditor() {
    // This line runs at every showing of the same editor. Without UniqueConnection the connections
    // would add up, and the third showing would reload everything three times per save.
    connect(hyyysForm, &ThyyysForm::saved, this, &ThyyyForm::appointmentsChanged, Qt::UniqueConnection);
    ui::execDialog(hyyysForm);
}

// An appointment names both a technician and a bed, so a change can move lines on either board;
// both are rebuilt along with the member's list.
void ThyyyForm::appointmentsChanged() {
    reopenMemberList();
    refreshBoards();
}

// Deletes the list's current appointment after a confirmation. An empty or closed list ends the
// click before the question is asked, so the number is read only from an existing row.
void ThyyyForm::SpeedButton3Click() {
    db::DataSet& list = *dm().ADOQ_hyyyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该预约？"), this))
        return;
    care::DeleteAppointment(list.asInt(kNumber));
    appointmentsChanged();
}

// Appointments cancelled in the reminder window must vanish here too, so its signal is connected
// before it opens, again only once however often the button is used.
void ThyyyForm::BitBtn3Click() {
    if (yytxForm)
        connect(yytxForm, &TyytxForm::cancelled, this, &ThyyyForm::appointmentsChanged, Qt::UniqueConnection);
    TyytxForm::openFromAppointments();
}

// Closes what prepare opened, before the base class hides the dialog and reports the result. The
// state filters are taken off first, so the shared board datasets do not carry one into their next
// use. Without a data module only the dialog itself is closed.
void ThyyyForm::done(int r) {
    if (qmsvkrDMForm) {
        dm().ADOQ_hyyyxx->close();
        dm().ADOQ_hytcxx->close();
        for (Board board : {Technicians, Beds}) {
            applyFilter(*tab(board).rows, QString());
            tab(board).rows->close();
        }
        closeMemberPicker();
    }
    QDialog::done(r);
}
