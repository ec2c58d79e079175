// Every window at the size the program opens it: it fits a laptop screen of
// 1366×768 less a task bar (or opens maximised and is whole at that size), no
// visible control lies partly outside what shows it or under a visible
// neighbour, and every label and button has the room its text needs. The test screen is
// larger than the laptop, so a window that sizes itself by the screen shows.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/forms.h"
#include "app/main.h"
#include "app/startup.h"
#include "members/photo.h"
#include "platform/report/report.h"
#include "platform/report/vasppreview.h"
#include "shared/datepresetstrip.h"
#include "shared/session.h"
#include "app_fixture.h"

namespace {

using appfixture::insideQtWidget;

// What a window may take on the laptop: its screen less the task bar.
constexpr QSize kRoom(1366, 728);
// The desktop the windows are opened on.
constexpr QSize kScreen(1600, 1000);
// A title bar and borders, where the platform draws none.
constexpr QSize kDecoration(8, 34);

QString nameOf(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        if (const auto* l = qobject_cast<const QLabel*>(w))
            name = QLatin1Char('"') + l->text() + QLatin1Char('"');
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A label without text or picture paints nothing over what lies below it.
bool paintsNothing(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty() && l->pixmap().isNull() && !l->autoFillBackground();
}

// The controls the user sees now, without Qt's own parts.
QList<QWidget*> shownControls(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && !insideQtWidget(w))
            out << w;
    return out;
}

// The faults of what the window shows now.
QStringList faultsShown(QWidget* window) {
    QStringList out;
    const QString win = window->objectName();
    const QList<QWidget*> shown = shownControls(window);
    for (QWidget* w : shown) {
        QWidget* parent = w->parentWidget();
        // What a scroll area holds may be larger than the area: it scrolls.
        const bool scrolled = parent && qobject_cast<QScrollArea*>(parent->parentWidget()) &&
                              static_cast<QScrollArea*>(parent->parentWidget())->widget() == w;
        if (!scrolled && !parent->rect().contains(w->geometry()))
            out << QStringLiteral("%1: %2 at %3 lies outside %4 (%5)")
                       .arg(win, nameOf(w), rectText(w->geometry()), nameOf(parent), rectText(parent->rect()));
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            // A check box needs its mark and its text; a push button at least its text.
            const int needed = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)
                                   ? b->sizeHint().width()
                                   : b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 8;
            if (needed > b->width())
                out << QStringLiteral("%1: %2 \"%3\" needs %4, has %5")
                           .arg(win, nameOf(w), b->text())
                           .arg(needed)
                           .arg(b->width());
        }
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                               : label->sizeHint().width() > label->width() ||
                                                     label->fontMetrics().height() > label->height();
            if (cut)
                out << QStringLiteral("%1: %2 needs %3×%4, has %5×%6")
                           .arg(win, nameOf(w))
                           .arg(label->sizeHint().width())
                           .arg(label->sizeHint().height())
                           .arg(label->width())
                           .arg(label->height());
        }
    }
    // Neighbours: visible children of one parent never share a pixel.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (a->parentWidget() == b->parentWidget() && !paintsNothing(a) && !paintsNothing(b) &&
                a->geometry().intersects(b->geometry()))
                out << QStringLiteral("%1: %2 at %3 and %4 at %5 overlap")
                           .arg(win, nameOf(a), rectText(a->geometry()), nameOf(b), rectText(b->geometry()));
        }
    return out;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Every state the window is walked through: as it opens, each page of each
// tab control, and each period strip with its two date edits shown.
QSet<QString> faultsOfStates(QWidget* window) {
    QSet<QString> seen;
    auto look = [&] {
        settle();
        for (const QString& f : faultsShown(window))
            seen.insert(f);
    };
    look();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != current && tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                look();
            }
        tabs->setCurrentIndex(current);
    }
    const auto custom = dateperiod::spanOf(DatePreset::Custom);
    for (DatePresetStrip* strip : window->findChildren<DatePresetStrip*>())
        if (strip->isVisible() && strip->startEdit()->isHidden()) {
            strip->clickAt((custom.first + custom.second) / 2);
            look();
        }
    return seen;
}

// The window's size as the desktop shows it, frame included.
QSize outerSize(const QWidget* window) { return window->size() + kDecoration; }

// The window as the program opens it; a maximised one at the laptop's size.
QStringList faultsOf(QWidget* window) {
    QStringList out;
    settle();
    const QString name = window->objectName();
    if (window->isMaximized()) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + kDecoration;
        if (least.width() > kRoom.width() || least.height() > kRoom.height())
            out << QStringLiteral("%1: maximised, needs at least %2×%3").arg(name).arg(least.width()).arg(least.height());
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        window->resize(kRoom - kDecoration);
    } else if (const QSize outer = outerSize(window); outer.width() > kRoom.width() || outer.height() > kRoom.height()) {
        out << QStringLiteral("%1: opens at %2×%3").arg(name).arg(outer.width()).arg(outer.height());
    }
    const QSet<QString> seen = faultsOfStates(window);
    out << QStringList(seen.begin(), seen.end());
    return out;
}

// A member with a package, staff, a bed and the texts at their usual length.
const char* const kData = R"(
insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values
 ('钻石贵宾卡',5000,4000,0.8,0.8,0,'');
insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次],[几天后回访],[备注]) values
 ('002','全身精油推拿','按摩',168.5,120,14,7,'招牌项目');
insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) values
 ('T01','美体套餐',2500,90,0,'全身精油推拿','');
insert into [套餐明细] values ('T01','002',168.5,10,150,1500,14,'');
insert into [员工信息] values ('E01','王芳','美容师','13800138000',0,'');
insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],[永久会员],
 [到期日期],[售价],[禁用],[联系电话],[办理时间],[备注],[套餐编号],[会员密码],[会员顾问],[余额累计],[累计交费]) values
 ('20240001','欧阳明月','女','钻石贵宾卡',12345.67,8765.4,1234,'05-06',1,null,4000,0,'13912345678','2024-01-02 10:11:12',
  '喜欢安静的房间','T01','','王芳',0,16000);
insert into [会员套餐] values ('20240001','002',8,14,'每两周一次');
)";

// Every command of the main window that opens a window.
const char* const kCommands[] = {"hyxx", "hyjftj", "hyyy", "hyhf", "hytx", "yxhy", "cpxx", "kctj", "cprk", "cpck",
                                 "rkcx", "ckcx", "hyxftj", "xffx", "jblscx", "ygtccx", "jfdhtj", "zhtj", "fwxmsz",
                                 "cpgl", "tcsz", "tccl", "cxfa", "hyksz", "yggl", "cwsz", "qtsz", "czsz", "backup",
                                 "restore", "sjys", "sjql", "bqxx", "xtjs", "srf", "mrtx", "fsdx", "spjc", "changemm",
                                 "userinfo", "jbtj", "tjhy", "xghy", "photo", "tjxf", "jg", "hk", "hyjf", "tcxf", "dhjf"};

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<appfixture::AllWindows> app;

private slots:
    void initTestCase() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), kScreen);
        app = std::make_unique<appfixture::AllWindows>(QString::fromUtf8(kData));
        OperatorName() = kSuperOperator;
    }
    void cleanupTestCase() { app.reset(); }

    void everyWindowFitsTheLaptop() {
        QStringList faults;
        QSet<QWidget*> checked;
        // First as the main window's commands open them, sized by their openers.
        for (QWidget* window : createdForms())
            app->seam.dialogs[window->objectName()] = [&faults, &checked, window](QDialog*) {
                if (!checked.contains(window)) {
                    checked.insert(window);
                    faults << faultsOf(window);
                }
                return int(QDialog::Rejected);
            };
        for (const char* key : kCommands) {
            QVERIFY(mainForm->loadMember(QStringLiteral("20240001")));
            mainForm->runCommand(QString::fromLatin1(key));
        }
        // The photo viewer with a picture larger than the screen.
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("large.png"));
        QImage large(kScreen + QSize(400, 300), QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        QVERIFY(large.save(picture));
        QVERIFY(photoForm->showPicture(picture));
        app->seam.dialogs.clear();
        // The main window as the login shows it.
        mainForm->showMaximized();
        faults << faultsOf(mainForm);
        mainForm->hide();
        checked.insert(mainForm);
        // Then the windows that other windows open, as they are built.
        for (QWidget* window : createdForms()) {
            if (checked.contains(window))
                continue;
            window->show();
            faults << faultsOf(window);
            window->hide();
        }
        report::Report r(QStringLiteral("报表"));
        auto preview = std::make_unique<TVaspPreview>(r.snapshot());
        preview->showMaximized();
        faults << faultsOf(preview.get());
        for (const QString& f : faults)
            qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv) {
    // A desktop larger than the laptop.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                .arg(kScreen.width())
                .arg(kScreen.height())
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + config.toLocal8Bit());
    QmsvApplication app(argc, argv);
    startup::applyLookAndFeel(app);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
