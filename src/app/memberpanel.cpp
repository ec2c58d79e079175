/*
 * Builds the member panel and fills it for one member at a time: value labels, photo, remark and
 * six history grids. A typed card and a pick from the search popup both end in loadMember, which
 * reads the member row and then brings in debt, photo and history; showWalkIn and clearMember set
 * the two other states. The text of Label11 is the current card: refreshing, saving and printing
 * read it back, and an empty text means no member. The data sets belong to a data module shared
 * with the rest of the program, so that module must exist before the panel is constructed.
 */
#include "app/memberpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/hybztxreport.h"
#include "app/hyjfhzreport.h"
#include "app/hytcmxreport.h"
#include "app/hyyebdreport.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "platform/ui/accessnames.h"
#include "platform/db/connection.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"

namespace {

// Serves as the parameter name for the data sets and for the statements written out below, so it
// must stay equal to the :hykh in their SQL.
const QString kHykh = QStringLiteral("hykh");
// Compared with the 变动类型 column of the points journal, both in the filter and before a deletion. A
// changed text here would no longer find the rows already stored.
const QString kExchange = QStringLiteral("积分兑换");

// The pointer is dereferenced unchecked. The constructor already calls this, so qmsvkrDMForm has
// to be set by then.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The frame's picture while no photo of the member is shown: a head and shoulders.
QPixmap defaultPhoto(QSize size) {
    // Drawn once per size: every look-up without a photo shows it again.
    static QSize cachedSize;
    // Local to the function because a QPixmap needs the application object, which exists by the
    // first call. While it is null nothing has been drawn yet.
    static QPixmap cached;
    if (!cached.isNull() && cachedSize == size)
        return cached;
    QPixmap pm(size);
    pm.fill(QColor(236, 240, 245));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 200, 212));
    const double w = size.width(), h = size.height();
    // The shares keep the figure in proportion at any size. For the 150 x 130 frame the head is a
    // circle of radius 25.5 around (75, 49.4). The body starts at y = 80.6 and is 65 high, so it
    // ends at 145.6: the picture's edge cuts off its lower corners and leaves shoulders.
    p.drawEllipse(QPointF(w / 2, h * 0.38), w * 0.17, w * 0.17);
    QPainterPath body;
    body.addRoundedRect(QRectF(w * 0.22, h * 0.62, w * 0.56, h * 0.5), w * 0.2, w * 0.2);
    p.drawPath(body);
    // Painting has to end before the copy below. Copying a pixmap with an active painter makes a
    // deep copy with a cache key of its own, and showPicture compares these keys to recognise the
    // same picture.
    p.end();
    cachedSize = size;
    cached = pm;
    return pm;
}

// The printed header common to the member-panel reports.
void fillMemberCaptions(report::Report& r, const QString& card, const QString& name) {
    // The labels are found by name, so each report passed in needs QRLabel2, QRLabel3 and QRLabel4
    // in these roles.
    r.label(QStringLiteral("QRLabel2"))->setText(QStringLiteral("会员卡号：") + card);
    r.label(QStringLiteral("QRLabel3"))->setText(QStringLiteral("会员姓名：") + name);
    r.label(QStringLiteral("QRLabel4"))->setText(QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// A data set that is not open counts as 0 records instead of being asked for its count.
QString recordCount(const db::DataSet& ds) {
    return QStringLiteral("记录数：") + QString::number(ds.isOpen() ? ds.recordCount() : 0);
}

} // namespace

// --- building ---------------------------------------------------------------------

MemberPanel::MemberPanel(QWidget* parent) : QWidget(parent) {
    // The order matters from here on: the three build functions create the controls, the grid
    // table then stores their pointers, and only after that can clearMember open the grids.
    setObjectName(QStringLiteral("MemberArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(buildPanelHead());
    column->addWidget(buildHistoryTabs(), 1);
    buildSearchPopup();

    TqmsvkrDMForm& m = dm();
    // One row per grid: the grid, its data set, the query parameter that takes the key, the column
    // widths, and whether the first column is hidden. The three grids that hide it also give it
    // width 0. DBGrid2 is keyed by a bill number instead of a card, and DBGrid7 has no parameter
    // because it lists members for the search. A new history grid needs a row here before
    // historyGrid can find it.
    m_grids = {
        {DBGrid1, m.ADOQ_mainhyxf, kHykh, {86, 90, 70, 70, 60, 60, 60, 60, 60, 60, 70, 70, 70, 70, 120}, false},
        {DBGrid2, m.ADOQ_mainxfmx, QStringLiteral("xfdh"), {60, 80, 50, 60, 60, 50, 70}, false},
        {DBGrid3, m.ADOQ_mainhyjf, kHykh, {0, 120, 70, 70, 70, 70, 70, 70, 70, 60, 60, 60, 60, 60, 60, 70, 70, 200}, true},
        {DBGrid6, m.ADOQ_maintcmx, kHykh, {100, 160, 100, 100, 100, 300}, false},
        {DBGrid4, m.ADOQ_mainjfgl, kHykh, {0, 120, 100, 90, 90, 90, 90, 300}, true},
        {DBGrid5, m.ADOQ_mainyebd, kHykh, {0, 120, 80, 90, 70, 70, 70, 70, 90, 90, 70, 200}, true},
        {DBGrid7, m.ADODS_xfhy, QString(), {70, 70, 50, 70, 70, 90, 200}, false},
    };
    for (const HistoryGrid& g : m_grids)
        g.grid->setDataSet(g.ds);

    // The panel starts empty, on its first tab; the windows below this
    // floor reach it through the shared layer.
    ComboBox1->setCurrentIndex(0);
    CheckBox1->setChecked(false);
    setMemberButtonsVisible(true);
    // Needs the table and the data set links above, since it opens the six history grids with a
    // key for no member.
    clearMember();
    Panel1->hide();
    PageControl1->setCurrentIndex(0);
    // Comes last, so that other windows can reach the panel only once it is completely built.
    setMemberPanel(this);
}

// Withdraws the registration only if it is still this panel's own; a panel built later and
// registered in its place is left alone.
MemberPanel::~MemberPanel() {
    if (memberPanel() == this)
        setMemberPanel(nullptr);
    // Null when no debt was ever looked up; deleting null does nothing.
    delete m_debt;
}

// The frame is created without a parent and gets one when the constructor adds it to its layout.
// BitBtn3 and BitBtn4 are only created here; the connections at the end cover the look-up, walk-in
// and clear actions.
QWidget* MemberPanel::buildPanelHead() {
    auto* head = new QFrame;
    head->setObjectName(QStringLiteral("Panel2"));
    head->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(14);

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    auto* lookup = new QHBoxLayout;
    lookup->setSpacing(6);
    Edit1 = new QLineEdit(head);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(160);
    ui::captionPair(lookup, QStringLiteral("请输入会员卡号："), Edit1, QStringLiteral("Label10"), head);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), head);
    BitBtn2 = ui::button(QStringLiteral("散客"), QStringLiteral("BitBtn2"), head);
    BitBtn3 = ui::button(QStringLiteral("添加会员"), QStringLiteral("BitBtn3"), head);
    BitBtn4 = ui::button(QStringLiteral("修改会员"), QStringLiteral("BitBtn4"), head);
    BitBtn5 = ui::button(QStringLiteral("清除会员"), QStringLiteral("BitBtn5"), head);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        lookup->addWidget(b);
    lookup->addStretch();
    left->addLayout(lookup);

    // The current member's values, three to a row.
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(8);
    values->setVerticalSpacing(6);
    const QString captions[9] = {QStringLiteral("会员卡号："), QStringLiteral("会员姓名："), QStringLiteral("会员类型："),
                                 QStringLiteral("会员生日："), QStringLiteral("累计交费："), QStringLiteral("卡内余额："),
                                 QStringLiteral("联系电话："), QStringLiteral("会员积分："), QStringLiteral("会员顾问：")};
    // Addresses of the member pointers, so that the loop both creates each label and stores it in
    // its member. The order must match the captions above.
    QLabel** labels[9] = {&Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19};
    // For i = 4 the caption is 累计交费, the value goes to Label15 and its caption label is named
    // Label5. They stand in row 4 / 3 = 1, at columns (4 % 3) * 2 = 2 and 3.
    for (int i = 0; i < 9; ++i) {
        QLabel* value = *labels[i] = new QLabel(head);
        value->setObjectName(QStringLiteral("Label%1").arg(11 + i));
        value->setMinimumWidth(150);
        value->setStyleSheet(QStringLiteral("QLabel { color: #1d4f91; font-weight: bold; padding: 2px 6px;"
                                            " background: #f7f9fc; border: 1px solid #d5dde8; border-radius: 3px; }"));
        QLabel* name = ui::buddyLabel(captions[i], value, QStringLiteral("Label%1").arg(1 + i), head);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values->addWidget(name, i / 3, (i % 3) * 2);
        values->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    // The value labels that lead to their history tab.
    for (QLabel* l : {Label15, Label16, Label18}) {
        l->setCursor(Qt::PointingHandCursor);
        // The clicks arrive in eventFilter, which picks the tab by comparing the label pointer. A
        // label added to this list needs a branch there too.
        l->installEventFilter(this);
        ui::clickableByKeys(l);
        // setStyleSheet replaces the whole sheet, so the focus border is appended to the style set
        // in the loop above.
        l->setStyleSheet(l->styleSheet() + QStringLiteral(" QLabel:focus { border: 1px solid #1d4f91; }"));
    }
    // Column 6 lies behind the six used ones and stays empty. It takes the spare width, which
    // keeps the values together on the left.
    values->setColumnStretch(6, 1);
    left->addLayout(values);
    left->addStretch();
    row->addLayout(left, 1);

    auto* photo = new QVBoxLayout;
    photo->setSpacing(2);
    Image1 = new QLabel(head);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The size is fixed before the first picture is set: showDefaultPhoto draws for
    // Image1->size(), and the constructor calls it before any layout has run.
    Image1->setFixedSize(150, 130);
    // The picture is stretched to fill the frame, so a photo of other proportions appears
    // distorted, not cropped.
    Image1->setScaledContents(true);
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->installEventFilter(this);
    photo->addWidget(Image1);
    auto* photoCaption = ui::buddyLabel(QStringLiteral("（会员照片）"), Image1, QStringLiteral("Label24"), head);
    photoCaption->setAlignment(Qt::AlignCenter);
    photo->addWidget(photoCaption);
    row->addLayout(photo);

    connect(Edit1, &QLineEdit::returnPressed, this, &MemberPanel::Edit1Return);
    connect(BitBtn1, &QPushButton::clicked, this, &MemberPanel::searchClick);
    connect(BitBtn2, &QPushButton::clicked, this, &MemberPanel::showWalkIn);
    connect(BitBtn5, &QPushButton::clicked, this, &MemberPanel::clearMember);
    return head;
}

// Builds the six tabs from left to right. eventFilter selects tabs by index, 1 for payments, 3 for
// points and 4 for balance changes, so a tab inserted or moved here changes what a click on the
// value labels opens.
QWidget* MemberPanel::buildHistoryTabs() {
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ui::setCaption(PageControl1, QStringLiteral("会员历史记录"));
    PageControl1->setDocumentMode(true);
    // Tabs drawn as flat buttons.
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 6px 18px; margin: 0 4px 4px 0; border: 1px solid #b8c4d4; border-radius: 3px;"
        " background: #eef2f7; }"
        "QTabBar::tab:selected { background: #3a7cc9; color: white; border-color: #3a7cc9; }"
        "QTabBar::tab:hover:!selected { background: #dde7f3; }"));

    // Creates a tab and hands back its column layout, with the button strip through the reference.
    // One strip variable serves all the tabs, so a tab's buttons must be added before the next
    // call overwrites it.
    auto page = [this](const QString& name, const QString& title, QHBoxLayout*& strip) {
        auto* w = new QWidget;
        w->setObjectName(name);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(4);
        strip = new QHBoxLayout;
        strip->setSpacing(6);
        v->addLayout(strip);
        PageControl1->addTab(w, title);
        return v;
    };
    auto grid = [](const QString& name) {
        auto* g = new DataGrid;
        g->setObjectName(name);
        return g;
    };
    QHBoxLayout* strip = nullptr;

    // 会员消费: bills on the left, the lines of the chosen bill on the right.
    QVBoxLayout* v = page(QStringLiteral("TabSheet1"), QStringLiteral("会员消费"), strip);
    // Built without a parent: the strip already belongs to the page, so adding a button to it
    // makes the page its parent and owner. A button created this way but never added would be
    // owned by nobody.
    BitBtn6 = ui::button(QStringLiteral("添加消费"), QStringLiteral("BitBtn6"), nullptr);
    BitBtn7 = ui::button(QStringLiteral("解挂"), QStringLiteral("BitBtn7"), nullptr);
    BitBtn8 = ui::button(QStringLiteral("还款"), QStringLiteral("BitBtn8"), nullptr);
    Label20 = new QLabel;
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setStyleSheet(QStringLiteral("QLabel { color: #1d4f91; font-weight: bold; }"));
    Label22 = new QLabel;
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setStyleSheet(QStringLiteral("QLabel { color: #d02020; font-weight: bold; }"));
    for (QPushButton* b : {BitBtn6, BitBtn7, BitBtn8})
        strip->addWidget(b);
    strip->addSpacing(20);
    strip->addWidget(Label20);
    strip->addSpacing(20);
    strip->addWidget(Label22);
    strip->addStretch();
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("Splitter1"));
    DBGrid1 = grid(QStringLiteral("DBGrid1"));
    ui::setCaption(DBGrid1, QStringLiteral("会员消费记录"));
    DBGrid2 = grid(QStringLiteral("DBGrid2"));
    ui::setCaption(DBGrid2, QStringLiteral("消费明细"));
    split->addWidget(DBGrid1);
    split->addWidget(DBGrid2);
    // Extra width goes to the bills when the window grows, while the lines keep theirs. The sizes
    // set below start the two at 2 to 1.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({700, 350});
    v->addWidget(split, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N47 = PopupMenu1->addAction(QStringLiteral("本单还款"));
    N47->setObjectName(QStringLiteral("N47"));
    N48 = PopupMenu1->addAction(QStringLiteral("补打小票"));
    N48->setObjectName(QStringLiteral("N48"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives the position in viewport coordinates, so it is the
    // viewport that maps it to the screen. popup() returns at once and does not wait for a choice.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    // The handler ignores the clicked index and takes the bill from the data set's current record,
    // so it relies on the grid having moved that record with the selection.
    connect(DBGrid1, &QAbstractItemView::clicked, this, &MemberPanel::billRowClick);

    // 会员交费
    v = page(QStringLiteral("TabSheet2"), QStringLiteral("会员交费"), strip);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    // The first entry stands for no filter. The other texts are used as filter values by
    // feeTypeChanged and must equal what the 交费类型 column holds.
    ComboBox1->addItems({QStringLiteral("所有类型"), QStringLiteral("储值卡交费"), QStringLiteral("套餐续费")});
    ui::captionPair(strip, QStringLiteral("交费类型："), ComboBox1, QStringLiteral("Label23"), nullptr);
    BitBtn9 = ui::button(QStringLiteral("会员交费"), QStringLiteral("BitBtn9"), nullptr);
    BitBtn10 = ui::button(QStringLiteral("套餐续费"), QStringLiteral("BitBtn10"), nullptr);
    BitBtn11 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn11"), nullptr);
    for (QPushButton* b : {BitBtn9, BitBtn10, BitBtn11})
        strip->addWidget(b);
    strip->addStretch();
    DBGrid3 = grid(QStringLiteral("DBGrid3"));
    ui::setCaption(DBGrid3, QStringLiteral("会员交费记录"));
    v->addWidget(DBGrid3, 1);
    // Connected after the items are in: adding the first item to an empty box selects it, and that
    // would run feeTypeChanged in the middle of construction.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &MemberPanel::feeTypeChanged);
    connect(BitBtn11, &QPushButton::clicked, this, &MemberPanel::printPaymentsClick);

    // 我的套餐
    v = page(QStringLiteral("TabSheet3"), QStringLiteral("我的套餐"), strip);
    BitBtn12 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn12"), nullptr);
    strip->addWidget(BitBtn12);
    strip->addStretch();
    DBGrid6 = grid(QStringLiteral("DBGrid6"));
    ui::setCaption(DBGrid6, QStringLiteral("会员套餐"));
    v->addWidget(DBGrid6, 1);
    connect(BitBtn12, &QPushButton::clicked, this, &MemberPanel::printPackagesClick);

    // 积分管理
    v = page(QStringLiteral("TabSheet4"), QStringLiteral("积分管理"), strip);
    CheckBox1 = new QCheckBox(QStringLiteral("只显示兑换积分记录"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn13 = ui::button(QStringLiteral("增加兑换积分"), QStringLiteral("BitBtn13"), nullptr);
    BitBtn14 = ui::button(QStringLiteral("删除兑换积分"), QStringLiteral("BitBtn14"), nullptr);
    strip->addWidget(CheckBox1);
    strip->addWidget(BitBtn13);
    strip->addWidget(BitBtn14);
    strip->addStretch();
    DBGrid4 = grid(QStringLiteral("DBGrid4"));
    ui::setCaption(DBGrid4, QStringLiteral("会员积分记录"));
    v->addWidget(DBGrid4, 1);
    connect(CheckBox1, &QCheckBox::toggled, this, &MemberPanel::exchangesOnlyClick);
    connect(BitBtn14, &QPushButton::clicked, this, &MemberPanel::deleteExchangeClick);

    // 余额变动
    v = page(QStringLiteral("TabSheet5"), QStringLiteral("余额变动"), strip);
    BitBtn15 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn15"), nullptr);
    strip->addWidget(BitBtn15);
    strip->addStretch();
    DBGrid5 = grid(QStringLiteral("DBGrid5"));
    ui::setCaption(DBGrid5, QStringLiteral("会员余额变动记录"));
    v->addWidget(DBGrid5, 1);
    connect(BitBtn15, &QPushButton::clicked, this, &MemberPanel::printBalanceClick);

    // 备注提醒
    v = page(QStringLiteral("TabSheet6"), QStringLiteral("备注提醒"), strip);
    BitBtn16 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn16"), nullptr);
    BitBtn17 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn17"), nullptr);
    strip->addWidget(BitBtn16);
    strip->addWidget(BitBtn17);
    strip->addStretch();
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ui::setCaption(Memo1, QStringLiteral("备注提醒"));
    v->addWidget(Memo1, 1);
    // Edits reach the database only through this button. Loading another member replaces the text
    // of the memo, saved or not.
    connect(BitBtn16, &QPushButton::clicked, this, &MemberPanel::saveRemarkClick);
    connect(BitBtn17, &QPushButton::clicked, this, &MemberPanel::printRemarkClick);
    return PageControl1;
}

// The popup is a child of the panel but in none of its layouts, so it floats above the other
// controls. That is why it has a fixed size here and is placed by searchClick.
void MemberPanel::buildSearchPopup() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    // Without its own background the controls underneath would show through the frame.
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedSize(620, 250);
    auto* v = new QVBoxLayout(Panel1);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    auto* strip = new QHBoxLayout;
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    strip->addWidget(ui::buddyLabel(QStringLiteral("查询会员："), Edit2, QStringLiteral("Label21"), Panel1));
    strip->addWidget(Edit2, 1);
    BitBtn18 = ui::button(QStringLiteral("选中"), QStringLiteral("BitBtn18"), Panel1);
    BitBtn19 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn19"), Panel1);
    strip->addWidget(BitBtn18);
    strip->addWidget(BitBtn19);
    v->addLayout(strip);
    DBGrid7 = new DataGrid(Panel1);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    ui::setCaption(DBGrid7, QStringLiteral("会员列表"));
    v->addWidget(DBGrid7, 1);
    Panel1->hide();

    // textChanged also fires when the program changes the text; searchClick relies on this when it
    // clears the edit.
    connect(Edit2, &QLineEdit::textChanged, this, &MemberPanel::searchTextChanged);
    connect(BitBtn18, &QPushButton::clicked, this, &MemberPanel::pickClick);
    connect(DBGrid7, &QAbstractItemView::doubleClicked, this, &MemberPanel::pickClick);
    connect(BitBtn19, &QPushButton::clicked, this, &MemberPanel::cancelSearchClick);
}

// Turns a left click on three value labels into a tab change, and a double click on the photo into
// the photo command. The event type is tested before the cast, because only mouse events may be
// read as QMouseEvent. A release is passed on afterwards, so the label still handles it.
bool MemberPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label15)
            PageControl1->setCurrentIndex(1); // 会员交费
        else if (watched == Label16)
            PageControl1->setCurrentIndex(4); // 余额变动
        else if (watched == Label18)
            PageControl1->setCurrentIndex(3); // 积分管理
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) {
        RunCommand(QStringLiteral("photo"));
        // The double click is used up here and goes no further, neither to the label nor to its
        // parents.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- grids ----------------------------------------------------------------------------

const MemberPanel::HistoryGrid& MemberPanel::historyGrid(DataGrid* grid) const {
    // Finds the table row by grid pointer. Passing a grid that is not in the table is a
    // programming error with undefined behaviour, not a case that is reported. The reference
    // points into m_grids and holds only while that table is unchanged.
    for (const HistoryGrid& g : m_grids)
        if (g.grid == grid)
            return g;
    Q_UNREACHABLE();
}

// Runs a grid's query for one key. The parameter has to be set before the grid reopens, or the
// rows would be those of the previous key. For DBGrid7 the parameter name is empty and the key is
// ignored.
void MemberPanel::openGrid(const HistoryGrid& g, const QString& key) {
    if (!g.param.isEmpty())
        g.ds->setParam(g.param, key);
    // A look-up changes the rows, not the columns: the grid keeps them.
    g.grid->reopen(g.widths, g.hideFirst ? QList<int>{0} : QList<int>{});
}

// The lines of the bills grid's current bill, or none when there is no bill.
void MemberPanel::openBillLines() {
    db::DataSet& bills = *dm().ADOQ_mainhyxf;
    // An empty or closed bill list leads to a key for no bill, so the lines of the previous member
    // do not stay beside an empty list. The open test comes first because the others are only
    // meaningful on an open data set.
    const QString bill = bills.isOpen() && !bills.isEmpty() ? bills.asString(QStringLiteral("消费单号")) : NoMatchKey;
    openGrid(historyGrid(DBGrid2), bill);
}

// The six history grids of one card, in the panel's order; the lines are those of the newest bill.
void MemberPanel::openHistory(const QString& card) {
    // Bills come before their lines, since openBillLines reads the current record of the list just
    // opened. The other grids depend on the card alone.
    openGrid(historyGrid(DBGrid1), card);
    openBillLines();
    for (DataGrid* g : {DBGrid3, DBGrid6, DBGrid4, DBGrid5})
        openGrid(historyGrid(g), card);
}

void MemberPanel::billRowClick() { openBillLines(); }

// --- the current member -----------------------------------------------------------------

void MemberPanel::fillMemberLabels(db::DataSet& member) {
    // Expects an open data set standing on the member's row. Label11 receives the card as the
    // database holds it, and that text is what the other methods use as the current card.
    Label11->setText(member.asString(QStringLiteral("会员卡号")));
    Label12->setText(member.asString(QStringLiteral("会员姓名")));
    Label13->setText(member.asString(QStringLiteral("会员类型")));
    Label14->setText(member.asString(QStringLiteral("会员生日")));
    Label15->setText(moneyYuan(member.asDouble(QStringLiteral("累计交费"))));
    Label16->setText(moneyYuan(member.asDouble(QStringLiteral("卡内余额"))));
    Label17->setText(member.asString(QStringLiteral("联系电话")));
    Label18->setText(pointsFen(int(member.asInt(QStringLiteral("积分")))));
    const QString consultant = member.asString(QStringLiteral("会员顾问"));
    // A consultant of nothing but spaces counts as missing. Any other value is shown as stored,
    // without trimming.
    Label19->setText(consultant.trimmed().isEmpty() ? QStringLiteral("未指定") : consultant);
    Label20->setText(QStringLiteral("消费总额：") + moneyYuan(member.asDouble(QStringLiteral("已消费金额"))));
    showRemark(member.asString(QStringLiteral("备注")));
}

// The card's debts, fees and bills together, by one statement the panel
// keeps prepared: it runs at every look-up.
double MemberPanel::debtSum(const QString& card) {
    // Created at the first look-up and then reused with a new parameter. A sum over no rows is
    // null, and null plus a number is null, so each part has its own coalesce: a card owing 50 in
    // fees and without bills gives 50 + 0 = 50.
    if (!m_debt)
        m_debt = new db::DataSet(&dm().mainADOC, QStringLiteral("MemberPanelDebt"),
                                 QStringLiteral("select coalesce((select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh), 0)"
                                                " + coalesce((select sum([欠款金额]) from [会员消费] where [会员卡号]=:hykh), 0)"),
                                 &dm());
    m_debt->setParam(kHykh, card);
    m_debt->open();
    // The value is copied out before the data set closes; no row, no column or a null all end as a
    // debt of 0.
    const QVariant v = m_debt->isEmpty() || m_debt->fieldCount() == 0 ? QVariant() : m_debt->value(0);
    m_debt->close();
    return v.isNull() ? 0.0 : v.toDouble();
}

// Setting the text lays the whole memo out again. A memo nobody touched
// since it was set, already showing the text, stays as it is: the same text,
// cursor, scroll and (empty) history.
void MemberPanel::showRemark(const QString& text) {
    // Each condition covers something setPlainText would reset. With the cursor at position 5, for
    // instance, the text is set again even if it is equal, which brings the memo back to its
    // start.
    const QTextDocument* doc = Memo1->document();
    const QTextCursor cursor = Memo1->textCursor();
    const bool untouched = !doc->isModified() && !doc->isUndoAvailable() && !doc->isRedoAvailable() &&
                           cursor.position() == 0 && !cursor.hasSelection() && Memo1->verticalScrollBar()->value() == 0 &&
                           Memo1->horizontalScrollBar()->value() == 0;
    if (!untouched || Memo1->toPlainText() != text)
        Memo1->setPlainText(text);
}

void MemberPanel::showDebt(const QString& card) {
    // Cleared before the query, so a debt of the previous member does not remain if the query
    // throws or the sum is zero. A negative sum is displayed as well, since only zero is left out.
    Label22->clear();
    const double debt = debtSum(card);
    // Compared in whole fen: debts that cancel out leave no float residue on the panel.
    if (RoundMoney(debt) != 0)
        Label22->setText(QStringLiteral("该会员有欠款：") + moneyYuan(RoundMoney(debt)));
}

// Copies of a pixmap share one cache key, so pictures returned from the caches of defaultPhoto and
// photoFile are recognised without comparing pixels. Before the first picture the label's key is
// 0.
void MemberPanel::showPicture(const QPixmap& picture) {
    // The same picture again would only lay the frame out anew.
    if (Image1->pixmap().cacheKey() != picture.cacheKey())
        Image1->setPixmap(picture);
}

void MemberPanel::showDefaultPhoto() { showPicture(defaultPhoto(Image1->size())); }

QPixmap MemberPanel::photoFile(const QString& path) {
    // A missing file or a folder gives a null pixmap and leaves the remembered photo alone. A file
    // that cannot be decoded is remembered as a null picture, so it is not read again until its
    // time or size changes.
    const QFileInfo file(path);
    if (!file.isFile())
        return QPixmap();
    // Decoded again only when another file or a changed one is shown.
    if (path != m_photo.path || file.lastModified() != m_photo.changed || file.size() != m_photo.size)
        m_photo = {path, file.lastModified(), file.size(), QPixmap(path)};
    return m_photo.picture;
}

void MemberPanel::showPhoto(const QString& card) {
    // Emptied first, so a member without a photo does not keep the path of the one before. Once a
    // path is found it stays set even if the file cannot be displayed and the default picture
    // takes its place.
    hyzplj.clear();
    db::DataSet& photos = *dm().ADOQ_hyzp;
    photos.setParam(kHykh, card);
    photos.open();
    if (!photos.isEmpty())
        hyzplj = photos.asString(QStringLiteral("照片路径"));
    photos.close();
    const QPixmap picture = hyzplj.isEmpty() ? QPixmap() : photoFile(hyzplj);
    if (picture.isNull())
        showDefaultPhoto();
    else
        showPicture(picture);
}

// Covers the buttons for payments, package renewals and points exchanges, which are hidden for the
// walk-in card.
void MemberPanel::setMemberButtonsVisible(bool on) {
    for (QPushButton* b : {BitBtn9, BitBtn10, BitBtn13, BitBtn14})
        b->setVisible(on);
}

// Returns false when the card has no row, before any label is touched, so the panel goes on
// showing the previous member. Callers decide what to tell the operator.
bool MemberPanel::loadMember(const QString& card) {
    db::DataSet& member = *dm().ADOQ_hykhxx;
    member.setParam(kHykh, card);
    member.open();
    if (member.isEmpty())
        return false;
    fillMemberLabels(member);
    // Read after the labels are filled: from here on the card from the member's row is used, not
    // the text passed in. The walk-in card can be loaded this way too, and then the member buttons
    // disappear.
    const QString found = Label11->text();
    setMemberButtonsVisible(found != WalkInCard);
    showDebt(found);
    showPhoto(found);
    openHistory(found);
    return true;
}

// Walk-in customers share one member row under WalkInCard. Only the amount spent and the remark
// are taken from it; the other labels get fixed neutral texts, and neither a debt nor a photo is
// looked up.
void MemberPanel::showWalkIn() {
    closeSearch();
    setMemberButtonsVisible(false);
    db::DataSet& member = *dm().ADOQ_hykhxx;
    member.setParam(kHykh, WalkInCard);
    member.open();
    if (member.isEmpty())
        return;
    Label11->setText(WalkInCard);
    Label12->setText(QStringLiteral("散客"));
    Label13->setText(QStringLiteral("无"));
    Label14->setText(QStringLiteral("00-00"));
    Label15->setText(moneyYuan(0));
    Label16->setText(moneyYuan(0));
    Label17->clear();
    Label18->setText(pointsFen(0));
    Label19->setText(QStringLiteral("未指定"));
    Label20->setText(QStringLiteral("消费总额：") + moneyYuan(member.asDouble(QStringLiteral("已消费金额"))));
    showRemark(member.asString(QStringLiteral("备注")));
    Label22->clear();
    hyzplj.clear();
    showDefaultPhoto();
    // The history is opened as for any card, so the grids show what was recorded under the shared
    // walk-in card.
    openHistory(WalkInCard);
}

// Emptying Label11 is what marks the panel as having no member; RefreshMemberPanel,
// saveRemarkClick and the print handlers return early on it.
void MemberPanel::clearMember() {
    hyzplj.clear();
    showDefaultPhoto();
    for (QLabel* l : {Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19})
        l->clear();
    Label20->setText(QStringLiteral("消费总额：0") + kYuan);
    Label22->clear();
    Edit1->clear();
    ui::announce(Edit1, QString());
    Memo1->clear();
    // The grids are reopened with a key for no member instead of being closed, so they keep their
    // columns and show no rows.
    openHistory(NoMatchKey);
}

// Returns the text as displayed, not the raw value. Consumed includes its caption 消费总额： and Debt
// its own, or is empty when nothing is owed, so these are not plain numbers to parse. The return
// after the switch serves values outside the listed fields.
QString MemberPanel::memberText(Field field) const {
    switch (field) {
    case Field::Card: return Label11->text();
    case Field::Name: return Label12->text();
    case Field::Type: return Label13->text();
    case Field::Birthday: return Label14->text();
    case Field::TotalPaid: return Label15->text();
    case Field::Balance: return Label16->text();
    case Field::Phone: return Label17->text();
    case Field::Points: return Label18->text();
    case Field::Consultant: return Label19->text();
    case Field::Consumed: return Label20->text();
    case Field::Debt: return Label22->text();
    }
    return QString();
}

// Where the focus of the panel's window is, or comes back to when a dialog
// over it closes.
void MemberPanel::announce(const QString& text) {
    QWidget* focused = window()->focusWidget();
    ui::announce(focused ? focused : Edit1, text);
}

// The member just loaded, told while the focus stays in the card edit.
void MemberPanel::announceLoaded() {
    // Called after a successful loadMember, because the name and balance are read from the labels
    // it filled. With the focus in the card edit the next card can be entered straight away.
    Edit1->setFocus(Qt::OtherFocusReason);
    ui::announce(Edit1, QStringLiteral("已读入会员：") + Label12->text() + QStringLiteral("，卡内余额：") + Label16->text());
}

// Updates only the requested parts of the current member. Balance with BalanceJournal, for
// example, reads the member row once, sets Label16 and reopens DBGrid5; the remark, photo and
// other grids stay untouched. Without a current member it does nothing.
void MemberPanel::RefreshMemberPanel(PanelParts parts) {
    const QString card = Label11->text();
    if (card.isEmpty())
        return;
    // These four values come from the same row, so one query serves whichever of them are asked
    // for.
    if (parts & (PanelPart::TotalPaid | PanelPart::Balance | PanelPart::Points | PanelPart::Consumed)) {
        db::DataSet& member = *dm().ADOQ_hykhxx;
        member.setParam(kHykh, card);
        member.open();
        // If the row is gone by now, the labels keep their last values.
        if (!member.isEmpty()) {
            if (parts & PanelPart::TotalPaid)
                Label15->setText(moneyYuan(member.asDouble(QStringLiteral("累计交费"))));
            if (parts & PanelPart::Balance)
                Label16->setText(moneyYuan(member.asDouble(QStringLiteral("卡内余额"))));
            if (parts & PanelPart::Points)
                Label18->setText(pointsFen(int(member.asInt(QStringLiteral("积分")))));
            if (parts & PanelPart::Consumed)
                Label20->setText(QStringLiteral("消费总额：") + moneyYuan(member.asDouble(QStringLiteral("已消费金额"))));
        }
    }
    if (parts & PanelPart::Debt)
        showDebt(card);
    if (parts & PanelPart::Bills) {
        // The bill list and its lines are refreshed together, since reopening the list can change
        // its current bill.
        openGrid(historyGrid(DBGrid1), card);
        openBillLines();
    }
    if (parts & PanelPart::Payments)
        openGrid(historyGrid(DBGrid3), card);
    if (parts & PanelPart::Packages)
        openGrid(historyGrid(DBGrid6), card);
    if (parts & PanelPart::PointsJournal)
        openGrid(historyGrid(DBGrid4), card);
    if (parts & PanelPart::BalanceJournal)
        openGrid(historyGrid(DBGrid5), card);
}

// --- look-up and search -----------------------------------------------------------------------

void MemberPanel::Edit1Return() {
    // Surrounding spaces are dropped, and an entry of nothing but spaces is ignored without a
    // message. After an unknown card the edit is emptied for another try, while the member shown
    // before remains.
    const QString card = Edit1->text().trimmed();
    if (card.isEmpty())
        return;
    if (!loadMember(card)) {
        ui::warn(QStringLiteral("会员卡号不存在！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    Edit1->clear();
    announceLoaded();
}

void MemberPanel::searchClick() {
    // Queried at every opening, because closeSearch closes the list. The empty key is not used:
    // this grid has no parameter.
    openGrid(historyGrid(DBGrid7), QString());
    // Emptying the edit removes any filter left from the last search.
    if (Edit2->text().isEmpty())
        searchTextChanged();
    else
        Edit2->clear();
    // Placed just below the card edit, in the coordinates of the popup's parent. With an edit 28
    // pixels high the popup starts 30 below its top, leaving a gap of 2.
    Panel1->move(Edit1->mapTo(Panel1->parentWidget(), QPoint(0, Edit1->height() + 2)));
    Panel1->show();
    // The popup shares its parent with the head and the tabs and could otherwise lie beneath them.
    Panel1->raise();
    Edit2->setFocus();
}

void MemberPanel::searchTextChanged() {
    // Runs at each change of the search text and keeps the rows where at least one of the five
    // columns matches. It filters the list already opened by searchClick and starts no query
    // itself.
    db::DataSet& found = *dm().ADODS_xfhy;
    applyFilter(found, orFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                                 QStringLiteral("联系电话"), QStringLiteral("备注")},
                                Edit2->text()));
}

// Also called when no search is open, as showWalkIn does. The filter is taken off before closing
// so that it does not carry over to the next opening. The search text is left in Edit2, and
// searchClick deals with it.
void MemberPanel::closeSearch() {
    db::DataSet& found = *dm().ADODS_xfhy;
    applyFilter(found, QString());
    found.close();
    Panel1->hide();
}

void MemberPanel::pickClick() {
    db::DataSet& found = *dm().ADODS_xfhy;
    // With no row to choose, for instance after a filter that matches nothing, the popup stays
    // open.
    if (!found.isOpen() || found.isEmpty())
        return;
    // A member deleted since the list was opened is simply not loaded.
    const bool loaded = loadMember(found.asString(QStringLiteral("会员卡号")));
    // Comes after loadMember, because closing the list ends access to the row the card was read
    // from.
    closeSearch();
    if (loaded)
        announceLoaded();
    else
        Edit1->setFocus(Qt::OtherFocusReason);
}

// The current member is left as it was.
void MemberPanel::cancelSearchClick() { closeSearch(); }

// --- history filters and actions -------------------------------------------------------------------

void MemberPanel::feeTypeChanged() {
    db::DataSet& payments = *dm().ADOQ_mainhyjf;
    // Index 0 is the entry for all types and -1 means no selection; both give an empty condition
    // and so remove the filter.
    applyFilter(payments, ComboBox1->currentIndex() <= 0 ? QString()
                                                          : equalsCondition(QStringLiteral("交费类型"), ComboBox1->currentText()));
}

void MemberPanel::exchangesOnlyClick() {
    // Ticked, the journal shows only its exchange rows; unticked, the empty condition brings back
    // the others.
    applyFilter(*dm().ADOQ_mainjfgl, CheckBox1->isChecked() ? equalsCondition(QStringLiteral("变动类型"), kExchange) : QString());
}

// Takes back a points exchange: the member regains the points, the exchange row goes, and a new
// journal row records the correction. With 300 points now and an exchange of 50, the member ends
// with 350. The right is checked before anything else, and the operator confirms before anything
// is written.
void MemberPanel::deleteExchangeClick() {
    if (!CheckOperatorRight(QStringLiteral("删除兑换积分")))
        return;
    TqmsvkrDMForm& m = dm();
    db::DataSet& journal = *m.ADOQ_mainjfgl;
    // Only exchange rows can be deleted. On a row of another type, or without a row, the click
    // does nothing.
    if (!journal.isOpen() || journal.isEmpty() || journal.asString(QStringLiteral("变动类型")) != kExchange)
        return;
    if (!ui::confirm(QStringLiteral("确定要删除该兑换记录吗？"), this))
        return;
    const QString card = Label11->text();
    const int given = int(journal.asInt(QStringLiteral("积分减少")));
    db::DataSet& member = *m.ADOQ_hykhxx;
    // The balance is read from the database again instead of from Label18, which may be older than
    // the last change. A missing member row counts as 0 points.
    member.setParam(kHykh, card);
    member.open();
    const int points = (member.isEmpty() ? 0 : int(member.asInt(QStringLiteral("积分")))) + given;

    // The points given back, the exchange row gone and the compensating row
    // stand or fall together.
    try {
        // Declared inside the try block, so an exception ends the transaction before the handler
        // below reopens the journal.
        db::Transaction tx(m.mainADOC);
        // Writes the finished total, not an increment. The same number goes into the journal row
        // below, so the two agree.
        m.execChange(QStringLiteral("update [会员信息] set [积分]=:jf where [会员卡号]=:hykh"),
                     {{QStringLiteral("jf"), points}, {kHykh, card}});
        // The row the grid shows selected, by its row identity: rows of equal values stay.
        journal.deleteRow();
        // In the example this row holds 50 added, 0 taken and 350 remaining. It is needed because
        // the exchange row that explained the lower balance no longer exists.
        m.execChange(QStringLiteral("insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
                                    "values(:hykh,:bdrq,:bdlx,:jfzj,:jfjs,:syjf,:czy,:bz)"),
                     {{kHykh, card},
                      {QStringLiteral("bdrq"), QDateTime::currentDateTime()},
                      {QStringLiteral("bdlx"), QStringLiteral("删除积分兑换记录")},
                      {QStringLiteral("jfzj"), given},
                      {QStringLiteral("jfjs"), 0},
                      {QStringLiteral("syjf"), points},
                      {QStringLiteral("czy"), CurrentOperator()},
                      {QStringLiteral("bz"), QStringLiteral("删除会员兑换积分，积分增加")}});
        tx.commit();
    } catch (...) {
        // Nothing was written: show the journal as it stands.
        openGrid(historyGrid(DBGrid4), card);
        // Passed on so that the failure is still reported further up. Label18 keeps its old value,
        // as it is set only after a commit.
        throw;
    }
    // Reached only after the commit, so the new total can be shown without another query.
    // Reopening the grid then brings in the correction row.
    Label18->setText(pointsFen(points));
    openGrid(historyGrid(DBGrid4), card);
}

// Saves the memo for the current member and does nothing without one. The stored text is trimmed,
// while the memo keeps what was typed until the member is loaded again.
void MemberPanel::saveRemarkClick() {
    const QString card = Label11->text();
    if (card.isEmpty())
        return;
    dm().execChange(QStringLiteral("update [会员信息] set [备注]=:bz where [会员卡号]=:hykh"),
                    {{QStringLiteral("bz"), Memo1->toPlainText().trimmed()}, {kHykh, card}});
    ui::warn(QStringLiteral("备注信息保存成功！"), this);
}

void MemberPanel::printPaymentsClick() {
    // Without a current member or without the report window the click has no effect. The other
    // three print handlers follow the same pattern with their own report.
    if (Label11->text().isEmpty() || !hyjfhzreportForm)
        return;
    // A reference, so the captions are set on the report that is previewed, not on a copy.
    report::Report& r = hyjfhzreportForm->QuickRep1;
    fillMemberCaptions(r, Label11->text(), Label12->text());
    // The count is taken from the data set behind DBGrid3, at the moment of printing.
    r.label(QStringLiteral("QRLabel15"))->setText(recordCount(*dm().ADOQ_mainhyjf));
    hyjfhzreportForm->preview();
}

void MemberPanel::printPackagesClick() {
    if (Label11->text().isEmpty() || !hytcmxreportForm)
        return;
    report::Report& r = hytcmxreportForm->QuickRep1;
    fillMemberCaptions(r, Label11->text(), Label12->text());
    // Here the count comes from the package list behind DBGrid6.
    r.label(QStringLiteral("QRLabel10"))->setText(recordCount(*dm().ADOQ_maintcmx));
    hytcmxreportForm->preview();
}

void MemberPanel::printBalanceClick() {
    if (Label11->text().isEmpty() || !hyyebdreportForm)
        return;
    report::Report& r = hyyebdreportForm->QuickRep1;
    fillMemberCaptions(r, Label11->text(), Label12->text());
    // The count label has a different number in each report; here it is QRLabel14, with the
    // balance journal counted.
    r.label(QStringLiteral("QRLabel14"))->setText(recordCount(*dm().ADOQ_mainyebd));
    hyyebdreportForm->preview();
}

void MemberPanel::printRemarkClick() {
    if (Label11->text().isEmpty() || !hybztxreportForm)
        return;
    report::Report& r = hybztxreportForm->QuickRep1;
    fillMemberCaptions(r, Label11->text(), Label12->text());
    // Prints what the memo shows now, including edits not yet saved, trimmed in the same way as
    // when saving.
    r.label(QStringLiteral("QRLabel6"))->setText(Memo1->toPlainText().trimmed());
    hybztxreportForm->preview();
}
