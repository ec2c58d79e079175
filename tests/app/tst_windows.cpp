#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QAccessible>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <QtTest>

#include "app/application.h"
#include "app/forms.h"
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "checkout/hycz.h"
#include "checkout/jdyh.h"
#include "stats/zhtj.h"
#include "members/hyxx.h"
#include "care/hyyy.h"
#include "settings/tcxftjxm.h"
#include "platform/grid/datagrid.h"
#include "shared/datepresetstrip.h"
#include "shared/session.h"
#include "platform/report/report.h"
#include "platform/report/vasppreview.h"
#include "app_fixture.h"

namespace {

using appfixture::insideQtWidget;

QString strip(QString text) { return text.remove(u'&'); }

// A text of signs only ("+", "…", "...").
bool isSymbol(const QString& text) {
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

QAccessibleInterface* face(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// What the window's notification tells, shown or waiting for the window to
// be active (this walk never shows the main window).
QString told(QWidget* window) {
    auto* a = window->findChild<QWidget*>(QStringLiteral("announcer"));
    return a && face(a)->role() == QAccessible::Notification ? face(a)->text(QAccessible::Name) : QString();
}

bool related(QObject* from, QObject* to, QAccessible::Relation relation) {
    QAccessibleInterface* a = face(from);
    if (!a)
        return false;
    for (const auto& r : a->relations(relation))
        if (r.first && r.first->object() == to)
            return true;
    return false;
}

// What a label shows, as plain text.
QString shownText(const QLabel* label) {
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return label->text();
}

bool isInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QSlider*>(w);
}

QString described(QWidget* w) {
    return QStringLiteral("%1.%2 (%3)")
        .arg(w->window()->objectName(), w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// What a screen reader cannot read in the window, as Qt's AT-SPI bridge sends
// it: a field's caption reaches it through the labelled-by relation of its
// caption label, an input field is called by that caption (or by the name the
// window gave a field without one), a list and a value label are read as
// their shown text, a button by its text or, for a symbol, its command.
QStringList unreadableControls(QWidget* window) {
    QStringList out;
    auto shown = [window](QWidget* w) { return w && !w->isHidden() && !insideQtWidget(w) && w->window() == window; };
    QHash<QWidget*, QList<QLabel*>> captions;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (shown(label) && shown(label->buddy()))
            captions[label->buddy()] << label;
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        QWidget* field = it.key();
        for (QLabel* label : it.value()) {
            if (!related(label, field, QAccessible::Labelled))
                out << QStringLiteral("%1: caption \"%2\" does not lead to it").arg(described(field), label->text());
            // A grid is no field: its heading leads to it, it tells its rows.
            if (!qobject_cast<QAbstractItemView*>(field) && !related(field, label, QAccessible::Label))
                out << QStringLiteral("%1: not labelled by its caption \"%2\"").arg(described(field), label->text());
        }
        if (it.value().size() > 1)
            out << QStringLiteral("%1: captioned twice (\"%2\", \"%3\")")
                       .arg(described(field), it.value()[0]->text(), it.value()[1]->text());
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        QAccessibleInterface* a = face(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        const QLabel* caption = captions.value(w).value(0);
        // With nothing to show, the toolkit reads the caption instead.
        auto emptyReadsCaption = [&](const QString& shown) {
            return shown.isEmpty() && caption && name == strip(caption->text());
        };
        QString problem;
        if (isInput(w)) {
            // "至" joins a range's two ends: the end is called by what it is.
            const bool rangeEnd = caption && caption->text() == QStringLiteral("至") && !w->accessibleName().isEmpty();
            if (caption && name != strip(caption->text()) && !rangeEnd)
                problem = QStringLiteral("named \"%1\", caption \"%2\"").arg(name, caption->text());
            else if (!caption && name.isEmpty())
                problem = QStringLiteral("no caption");
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QString entry = combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
            if ((name != entry && !emptyReadsCaption(entry)) || a->text(QAccessible::Value) != entry)
                problem = QStringLiteral("reads \"%1\" / \"%2\", shows \"%3\"").arg(name, a->text(QAccessible::Value), entry);
            else if (!caption && w->accessibleName().isEmpty())
                problem = QStringLiteral("no caption");
        } else if (auto* label = qobject_cast<QLabel*>(w); label && captions.contains(label)) {
            if (!w->accessibleName().isEmpty())
                problem = QStringLiteral("named \"%1\" in place of its value").arg(w->accessibleName());
            // An empty value reads empty, not its caption; a picture is called by its caption.
            else if (label->pixmap().isNull() ? name != shownText(label) : name != strip(captions.value(w)[0]->text()))
                problem = QStringLiteral("reads \"%1\", shows \"%2\"").arg(name, shownText(label));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString text = strip(b->text());
            const QString expected = isSymbol(text) ? b->toolTip()
                                     : w->accessibleName() == b->toolTip() && !b->toolTip().isEmpty() ? b->toolTip()
                                                                                                      : text;
            if (expected.isEmpty())
                problem = QStringLiteral("no caption (named \"%1\")").arg(name);
            else if (name != expected)
                problem = QStringLiteral("named \"%1\", caption \"%2\"").arg(name, expected);
        }
        if (!problem.isEmpty())
            out << described(w) + QStringLiteral(": ") + problem;
    }
    return out;
}

// A label that acts on a click: it shows the hand or holds a link.
bool isClickableLabel(const QLabel* label) {
    return (label->testAttribute(Qt::WA_SetCursor) && label->cursor().shape() == Qt::PointingHandCursor) ||
           label->text().contains(QLatin1String("<a "));
}

// Tab reaches the widget (or the one it hands its focus to): its focus policy
// takes Tab and it lies in its window's focus chain, which Tab walks.
bool tabReaches(QWidget* w) {
    while (w->focusProxy())
        w = w->focusProxy();
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    QWidget* window = w->window();
    for (QWidget* x = window->nextInFocusChain(); x && x != window; x = x->nextInFocusChain())
        if (x == w)
            return true;
    return false;
}

// A group of buttons is one stop of Tab, as Qt makes it: the button focused
// last keeps Tab, the arrows reach the others.
bool tabOrArrowsReach(QAbstractButton* b) {
    if (!b->group())
        return tabReaches(b);
    for (QAbstractButton* member : b->group()->buttons())
        if (member->isVisibleTo(b->window()) && member->isEnabled() && tabReaches(member))
            return true;
    return false;
}

// The window's menu bar holds the action, which Alt (the style's menu-bar
// navigation) and the arrows reach.
bool inMenuBar(const QAction* action, QWidget* window) {
    if (!window->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation))
        return false;
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            for (QObject* m : menu->menuAction()->associatedObjects())
                if (auto* bar = qobject_cast<QMenuBar*>(m); bar && bar->window() == window)
                    return true;
    return false;
}

// A shortcut presses the button: its own, its action's, or the menu item
// that is its action.
bool keyPresses(QAbstractButton* b) {
    if (!b->shortcut().isEmpty())
        return true;
    auto* tool = qobject_cast<QToolButton*>(b);
    QAction* a = tool ? tool->defaultAction() : nullptr;
    return a && (!a->shortcut().isEmpty() || inMenuBar(a, b->window()));
}


QStringList unreachableControls(QWidget* window);

// The same on every page of the window's tabs, each shown in turn.
QStringList unreachableOnEveryPage(QWidget* window) {
    QStringList out = unreachableControls(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            out << unreachableControls(window);
        }
        tabs->setCurrentIndex(shown);
    }
    return out;
}

// Every enabled, shown control of the window that acts on a click and that
// neither Tab nor a shortcut reaches.
QStringList unreachableControls(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabledTo(window) || insideQtWidget(w))
            continue;
        auto* b = qobject_cast<QAbstractButton*>(w);
        auto* label = qobject_cast<QLabel*>(w);
        if (!b && !(label && isClickableLabel(label)))
            continue;
        if ((b ? tabOrArrowsReach(b) : tabReaches(w)) || (b && keyPresses(b)))
            continue;
        out << described(w) + QStringLiteral(" \"") + (b ? b->text() : label->text()) + QStringLiteral("\"");
    }
    return out;
}

// Members, service items, a package, staff, card types and beds, with texts
// as long as they come: a phone with an extension, a bill number, a long remark.
const char* const kData = R"(
insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values
 ('金卡',1000,800,0.9,0.85,0,'金卡会员'),('钻石贵宾卡',5000,4000,0.8,0.8,0,'');
insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次],[几天后回访],[备注]) values
 ('001','足疗','足部保健',88,60,7,3,''),('002','全身精油推拿','按摩',168.5,120,14,7,'招牌项目');
insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) values
 ('T01','美体套餐',2500,90,0,'全身精油推拿,足疗','');
insert into [套餐明细] values ('T01','002',168.5,10,150,1500,14,''),('T01','001',88,10,80,800,7,'');
insert into [员工信息] values ('E01','王芳','美容师','13800138000',0,''),('E02','李娜','技师','',0,'');
insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],[永久会员],
 [到期日期],[售价],[禁用],[联系电话],[办理时间],[备注],[套餐编号],[会员密码],[会员顾问],[余额累计],[累计交费]) values
 ('20240001','欧阳明月','女','钻石贵宾卡',12345.67,8765.4,1234,'05-06',1,null,4000,0,'13912345678','2024-01-02 10:11:12',
  '喜欢安静的房间','T01','','王芳',0,16000);
insert into [会员套餐] values ('20240001','002',8,14,'每两周一次'),('20240001','001',10,7,'');
insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[实际到账],[现金]) values
 ('20240001','2024-01-02 10:11:12','储值卡交费',5000,4000,5000,4000);
insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[实收金额],[挂单]) values
 ('XF202401020001','20240001','2024-01-02 11:00:00',168.5,0);
insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称]) values ('XF202401020001','服务项目','002','全身精油推拿');
insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[余额增加],[余额减少],[当时卡内余额],[操作员]) values
 ('20240001','2024-01-02 11:00:00','储值消费',0,168.5,12514.17,'超级用户');
)";

// What a column of the grid lacks to show its title and the texts of its
// first rows at the grid's font ("" when nothing).
QStringList cutColumns(const DataGrid* grid) {
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    if (!m)
        return out;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0)
            continue;
        const QString title = m->headerData(c, Qt::Horizontal).toString();
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        QString longest = title;
        for (int r = 0; r < std::min(m->rowCount(), 50); ++r) {
            const QModelIndex at = m->index(r, c);
            const QString text = at.data().toString();
            const int w = QFontMetrics(grid->font()).horizontalAdvance(text) + 2 * PaintGridCell::kMargin + 2;
            if (w > needed) {
                needed = w;
                longest = text;
            }
        }
        if (grid->columnWidth(c) < needed)
            out << QStringLiteral("%1.%2 \"%3\": %4 < %5 for \"%6\"")
                       .arg(grid->window()->objectName(), grid->objectName(), title)
                       .arg(grid->columnWidth(c))
                       .arg(needed)
                       .arg(longest);
    }
    return out;
}

QStringList cutColumnsOf(QWidget* window) {
    QStringList out;
    for (const DataGrid* grid : window->findChildren<DataGrid*>())
        if (!grid->isHidden())
            out << cutColumns(grid);
    return out;
}

} // namespace

// Every window as the program builds it.
class TestWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<appfixture::AllWindows> app;

private slots:
    void initTestCase() {
        app = std::make_unique<appfixture::AllWindows>(QString::fromUtf8(kData));
        OperatorName() = kSuperOperator;
    }
    void cleanupTestCase() { app.reset(); }

    // A screen reader finds every field from its caption and reads every
    // value and list entry: each window as built, and as each command of the
    // main window shows it with the member on the panel.
    void everyControlReadsOnTheBus() {
        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        const QStringList problems = inEveryWindow(unreadableControls);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 controls unreadable").arg(problems.size())));
    }

    // The panel reads the member's values, the login window its operator.
    void shownValuesAreTheirNames() {
        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        auto* balance = mainForm->findChild<QLabel*>(QStringLiteral("Label16"));
        QVERIFY(balance);
        QCOMPARE(face(balance)->text(QAccessible::Name), QStringLiteral("12345.67元"));
        QLabel* caption = nullptr;
        for (QLabel* l : mainForm->findChildren<QLabel*>())
            if (l->buddy() == balance)
                caption = l;
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("卡内余额："));
        QVERIFY(related(balance, caption, QAccessible::Label));

        auto* login = qobject_cast<QWidget*>(LoginForm);
        QVERIFY(login);
        auto* operators = login->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        QVERIFY(operators);
        QCOMPARE(face(operators)->text(QAccessible::Name), QStringLiteral("超级用户"));
        auto* operatorCaption = login->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(related(operators, operatorCaption, QAccessible::Label));
    }

    // A caption that changes with the dialog's use renames its field: the
    // signed-bill discount's entry, the refund's count and total.
    void namesFollowTheirCaptions() {
        jdyhForm->prepare(98, QStringLiteral("超级用户"), 500);
        QCOMPARE(face(jdyhForm->Edit1)->text(QAccessible::Name), QStringLiteral("优惠金额："));

        app->data.exec(QStringLiteral("insert into [临时退套餐] values ('002','全身精油推拿','按摩',0,8,168.5,150,14,0,'');"));
        db::DataSet* lines = TtcxftjxmForm::linesOf(TtcxftjxmForm::RefundLines);
        lines->close();
        lines->open();
        QVERIFY(lines->locate(QStringLiteral("项目编号"), QStringLiteral("002")));
        double stze = 0;
        QDoubleSpinBox refund;
        QVERIFY(tcxftjxmForm->setUpRefundChange(stze, &refund));
        QCOMPARE(face(tcxftjxmForm->Edit2)->text(QAccessible::Name), QStringLiteral("所退次数："));
        QCOMPARE(face(tcxftjxmForm->CurrencyEdit2)->text(QAccessible::Name), QStringLiteral("合计金额："));
        const QStringList problems = unreadableControls(jdyhForm) + unreadableControls(tcxftjxmForm);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // At the program's font a column is never narrower than its title and its
    // texts: the panel's grids with a member, and the grids of every window
    // the main window opens.
    void noColumnCutsItsTitleOrTexts() {
        QStringList cut;
        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        cut << cutColumnsOf(mainForm);
        runEveryCommand([&cut](QWidget* window) { cut << cutColumnsOf(window); });
        for (const QString& c : cut)
            qWarning().noquote() << c;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 columns cut").arg(cut.size())));
    }

    // Without a member the panel's values read nothing, each still labelled by
    // its caption (not the caption read again in its place), and the card edit
    // no longer tells the member cleared.
    void emptyPanelReadsNothing() {
        mainForm->Edit1->setText(QStringLiteral("20240001"));
        QTest::keyClick(mainForm->Edit1, Qt::Key_Return);
        QVERIFY(!told(mainForm).isEmpty());
        mainForm->clearMember();
        QCOMPARE(told(mainForm), QString());
        for (QLabel* value : {mainForm->Label11, mainForm->Label12, mainForm->Label13, mainForm->Label14, mainForm->Label15,
                              mainForm->Label16, mainForm->Label17, mainForm->Label18, mainForm->Label19}) {
            QCOMPARE(face(value)->text(QAccessible::Name), QString());
            QLabel* caption = nullptr;
            for (QLabel* l : mainForm->findChildren<QLabel*>())
                if (l->buddy() == value)
                    caption = l;
            QVERIFY(caption);
            QVERIFY(related(value, caption, QAccessible::Label));
        }
    }

    // Fields and lists are called by what they are: the ends of a range after
    // its "至", the grids by what they list; the navigation bar has no stop
    // without a name; buttons that read the same text side by side tell
    // themselves apart by their descriptions.
    void controlsAreCalledByWhatTheyAre() {
        const struct {
            QWidget* window;
            const char* control;
            const char* name;
        } named[] = {
            {hyyyForm, "MaskEdit1", "开始时间"},     {hyyyForm, "MaskEdit2", "结束时间"},
            {hyyyForm, "MaskEdit4", "结束时间"},     {zhtjForm, "DateEdit2", "结束日期"},
            {hyxxForm, "DBGrid1", "会员列表"},       {mainForm, "DBGrid1", "会员消费记录"},
            {mainForm, "DBGrid2", "消费明细"},       {mainForm, "DBGrid3", "会员交费记录"},
            {mainForm, "DBGrid5", "会员余额变动记录"}, {hyyyForm, "SlotBoard1", "技师预约表"},
            {hyyyForm, "DBGrid4", "床位预约状态"},  {hyyyForm, "DBGrid1", "会员预约信息"},
        };
        for (const auto& n : named) {
            QVERIFY(n.window);
            auto* w = n.window->findChild<QWidget*>(QString::fromLatin1(n.control));
            QVERIFY2(w, n.control);
            QCOMPARE(face(w)->text(QAccessible::Name), QString::fromUtf8(n.name));
        }
        // The captions stay as shown.
        QCOMPARE(hyyyForm->findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("至"));

        QStringList problems;
        for (QWidget* w : mainForm->findChild<QWidget*>(QStringLiteral("ToolBox1"))->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && face(w)->text(QAccessible::Name).isEmpty())
                problems << QStringLiteral("navigation bar: %1 (%2) takes the focus, unnamed")
                                .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        QList<QWidget*> windows = createdForms();
        windows << mainForm;
        for (QWidget* window : windows) {
            QHash<QString, QList<QAbstractButton*>> byText;
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(window) && b->window() == window && !insideQtWidget(b) && !strip(b->text()).isEmpty())
                    byText[strip(b->text())] << b;
            for (auto it = byText.cbegin(); it != byText.cend(); ++it) {
                if (it.value().size() < 2)
                    continue;
                QSet<QString> told;
                for (QAbstractButton* b : it.value())
                    told << face(b)->text(QAccessible::Description);
                if (told.size() != it.value().size() || told.contains(QString()))
                    problems << QStringLiteral("%1: %2 buttons read \"%3\" alike")
                                    .arg(window->objectName())
                                    .arg(it.value().size())
                                    .arg(it.key());
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // After 确定 of the recharge opened from the panel, the new balance is told
    // where the focus comes back to; the focus stays where it was.
    void rechargeTellsTheNewBalance() {
        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        const QString before = mainForm->Label16->text();
        mainForm->Edit1->setFocus();
        app->seam.dialogs[QStringLiteral("hyczForm")] = [](QDialog*) {
            hyczForm->CheckBox1->setChecked(false);
            hyczForm->CurrencyEdit1->setText(QStringLiteral("100"));
            hyczForm->BitBtn1->click();
            return int(QDialog::Accepted);
        };
        mainForm->runCommand(QStringLiteral("hyjf"));
        app->seam.dialogs.clear();
        QVERIFY(mainForm->Label16->text() != before);
        QCOMPARE(mainForm->focusWidget(), mainForm->Edit1);
        QCOMPARE(told(mainForm), QStringLiteral("卡内余额：") + mainForm->Label16->text());
        QCOMPARE(face(mainForm->Label16)->text(QAccessible::Name), mainForm->Label16->text());
    }

    // Every control that acts on a click is reached by Tab or by a shortcut:
    // in each window as built, and as each command of the main window shows it.
    void everyClickableControlIsReachedByKeys() {
        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        const QStringList problems = inEveryWindow(unreachableOnEveryPage);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 controls out of the keyboard's reach").arg(problems.size())));
    }

    // Each preset of every period strip is on the bus with its label, the
    // highlighted one checked and no other, as each window opens.
    void periodPresetsReadOnTheBus() {
        QStringList problems;
        QSet<DatePresetStrip*> seen;
        const auto look = [&](QWidget* window) {
            for (DatePresetStrip* strip : window->findChildren<DatePresetStrip*>()) {
                seen.insert(strip);
                for (int i = 0; i <= int(DatePreset::Custom); ++i) {
                    const auto preset = DatePreset(i);
                    QAbstractButton* b = strip->presetButton(preset);
                    QAccessibleInterface* a = b ? face(b) : nullptr;
                    const QString where = window->objectName() + u'.' + strip->picture()->objectName() + u' ' +
                                          dateperiod::labelOf(preset);
                    if (!a) {
                        problems << where + QStringLiteral(": not on the bus");
                        continue;
                    }
                    if (a->text(QAccessible::Name) != dateperiod::labelOf(preset))
                        problems << where + QStringLiteral(": reads \"%1\"").arg(a->text(QAccessible::Name));
                    if (!a->state().checkable || a->state().checked != (preset == strip->current()))
                        problems << where + QStringLiteral(": checked %1, highlighted %2")
                                                .arg(a->state().checked)
                                                .arg(preset == strip->current());
                    if (strip->isVisibleTo(window) && !tabOrArrowsReach(b))
                        problems << where + QStringLiteral(": Tab never reaches it");
                }
            }
        };
        for (QWidget* window : createdForms())
            look(window);
        runEveryCommand(look);
        for (const QString& p : problems)
            qWarning().noquote() << p;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(seen.size(), 25); // every strip of the thirteen period windows
    }

    // The tool-bar commands without a menu twin run from their keys, which
    // their tool tips show; no two commands share a key.
    void toolBarCommandsRunFromTheirKeys() {
        struct Row {
            const char* command;
            QKeySequence keys;
            const char* tip;
            const char* window; // "" for the help page
        };
        const Row rows[] = {
            {"mrtx", QKeySequence(QStringLiteral("Ctrl+Shift+R")), "每日提醒 (Ctrl+Shift+R)", "mrtxForm"},
            {"fsdx", QKeySequence(QStringLiteral("Ctrl+Shift+M")), "群发短信 (Ctrl+Shift+M)", "fsdxForm"},
            {"spjc", QKeySequence(QStringLiteral("Ctrl+Shift+D")), "商品寄存 (Ctrl+Shift+D)", "spjcForm"},
            {"help", QKeySequence(QStringLiteral("F1")), "软件帮助 (F1)", ""},
            {"changemm", QKeySequence(QStringLiteral("Ctrl+Shift+P")), "更改密码 (Ctrl+Shift+P)", "changemmForm"},
            {"userinfo", QKeySequence(QStringLiteral("Ctrl+Shift+I")), "用户信息 (Ctrl+Shift+I)", "userinfoForm"},
            {"jbtj", QKeySequence(QStringLiteral("Ctrl+Shift+L")), "换班登录 (Ctrl+Shift+L)", "jbtjForm"},
        };
        QStringList opened;
        for (QWidget* window : createdForms())
            app->seam.dialogs[window->objectName()] = [&opened, window](QDialog*) {
                opened << window->objectName();
                return int(QDialog::Rejected);
            };
        appfixture::UrlRecorder shell;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &shell, "open");
        mainForm->show();
        for (const Row& r : rows) {
            // The window shown before leaves the main window inactive.
            mainForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(mainForm));
            auto* b = mainForm->findChild<QToolButton*>(QStringLiteral("tb_") + QString::fromLatin1(r.command));
            QVERIFY(b);
            QCOMPARE(b->toolTip(), QString::fromUtf8(r.tip));
            opened.clear();
            app->seam.clear();
            shell.opened.clear();
            QTest::keySequence(mainForm->windowHandle(), r.keys);
            if (*r.window)
                QCOMPARE(opened, QStringList{QString::fromLatin1(r.window)});
            else
                QVERIFY(!shell.opened.isEmpty() || app->seam.lastText() == QStringLiteral("操作手册不存在！"));
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        app->seam.dialogs.clear();
        mainForm->hide();

        QHash<QKeySequence, QString> owner;
        for (QAction* a : mainForm->findChildren<QAction*>())
            if (!a->shortcut().isEmpty() && owner.contains(a->shortcut()) && owner[a->shortcut()] != a->text())
                QFAIL(qPrintable(a->shortcut().toString() + QStringLiteral(": ") + owner[a->shortcut()] + u'/' + a->text()));
            else if (!a->shortcut().isEmpty())
                owner[a->shortcut()] = a->text();
    }

    // 其它操作 opens its menu below itself by Space, Enter or Down; a value
    // label of the panel leads to its tab by Enter as by a click.
    void menuButtonAndValueLabelsByKeys() {
        hyxxForm->show();
        QVERIFY(QTest::qWaitForWindowActive(hyxxForm));
        const QPoint below = hyxxForm->SpeedButton6->mapToGlobal(QPoint(0, hyxxForm->SpeedButton6->height()));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
            hyxxForm->SpeedButton6->setFocus();
            QTest::keyClick(hyxxForm->windowHandle(), key);
            QTRY_VERIFY(hyxxForm->PopupMenu2->isVisible());
            QCOMPARE(hyxxForm->PopupMenu2->pos(), below);
            hyxxForm->PopupMenu2->hide();
            hyxxForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(hyxxForm));
        }
        hyxxForm->hide();

        QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
        mainForm->show();
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        mainForm->PageControl1->setCurrentIndex(0);
        mainForm->Label16->setFocus();
        QCOMPARE(QApplication::focusWidget(), mainForm->Label16);
        QTest::keyClick(mainForm->windowHandle(), Qt::Key_Return);
        QCOMPARE(mainForm->PageControl1->currentIndex(), 4); // 余额变动
        mainForm->Label15->setFocus();
        QTest::keyClick(mainForm->windowHandle(), Qt::Key_Space);
        QCOMPARE(mainForm->PageControl1->currentIndex(), 1); // 会员交费
        mainForm->hide();
    }

private:
    // The problems a check finds in every window as built (the preview of a
    // report too) and as each command shows it; each is also logged.
    QStringList inEveryWindow(const std::function<QStringList(QWidget*)>& check) {
        QStringList problems;
        QList<QWidget*> windows = createdForms();
        windows << mainForm;
        report::Report r(QStringLiteral("报表"));
        auto preview = std::make_unique<TVaspPreview>(r.snapshot());
        windows << preview.get();
        for (QWidget* window : windows)
            problems << check(window);
        runEveryCommand([&](QWidget* window) { problems << check(window); });
        problems.removeDuplicates();
        for (const QString& p : problems)
            qWarning().noquote() << p;
        return problems;
    }

    // Runs every command that opens a window, with the member on the panel,
    // and looks at each window as it is shown.
    void runEveryCommand(const std::function<void(QWidget*)>& look) {
        for (QWidget* window : createdForms())
            app->seam.dialogs[window->objectName()] = [look, window](QDialog*) {
                look(window);
                return int(QDialog::Rejected);
            };
        for (const char* key : {"hyxx", "hyjftj", "hyyy", "hyhf", "hytx", "yxhy", "cpxx", "kctj", "cprk", "cpck", "rkcx",
                                "ckcx", "hyxftj", "xffx", "jblscx", "ygtccx", "jfdhtj", "zhtj", "fwxmsz", "cpgl", "tcsz",
                                "tccl", "cxfa", "hyksz", "yggl", "cwsz", "qtsz", "czsz", "backup", "restore", "sjys",
                                "sjql", "bqxx", "xtjs", "mrtx", "fsdx", "spjc", "changemm", "userinfo", "tjhy", "xghy",
                                "photo", "tjxf", "jg", "hk", "hyjf", "tcxf", "dhjf", "hyjftj2", "srf", "jbtj", "bdxp"}) {
            QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
            mainForm->runCommand(QString::fromLatin1(key));
        }
        app->seam.dialogs.clear();
    }
};

int main(int argc, char** argv) {
    QmsvApplication app(argc, argv);
    startup::applyLookAndFeel(app);
    TestWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_app_fixture.cpp"
#include "tst_windows.moc"
