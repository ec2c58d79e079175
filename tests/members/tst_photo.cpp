/*
 * Checks where the photo viewer places itself and when it must not open at all. The placing is
 * tested first as plain arithmetic through placeOver, then on a viewer opened by showPicture, and
 * last through the main window's "photo" command for the member on the panel. A handler in the
 * seam records what the open viewer shows, while message boxes are recorded by the seam itself, so
 * a refusal is a missing viewer plus one box. The main window's geometry set in init is the base
 * of the expected frames.
 */
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "app/hybztxreport.h"
#include "app/hyjfhzreport.h"
#include "app/hytcmxreport.h"
#include "app/hyyebdreport.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "members/photo.h"
#include "card_fixture.h"
#include "testsupport.h"

using cardfixture::freeGlobal;

// The photo viewer: its size and place over the main window, and the member
// panel's double click on the photo.
class TestPhotoViewer : public QObject, cardfixture::Bench {
    Q_OBJECT


    // What the viewer showed while it was open: its frame and the picture's size.
    struct Seen {
        // Stays 0 when the viewer never opens, which is what the refusal tests look for.
        int times = 0;
        QRect frame;
        QSize picture;
    };
    // Has to be called before the action under test, since the handler runs while the viewer is
    // open. The record is shared because the handler stays in the seam after this function has
    // returned.
    std::shared_ptr<Seen> watchViewer() {
        auto seen = std::make_shared<Seen>();
        seam->dialogs[QStringLiteral("photoForm")] = [seen](QDialog* d) {
            auto* viewer = static_cast<TphotoForm*>(d);
            ++seen->times;
            seen->frame = viewer->frameGeometry();
            seen->picture = viewer->Image1->pixmap().size();
            return int(QDialog::Accepted);
        };
        return seen;
    }

    QString picture(const QString& name, QSize size, const char* format) {
        return cardfixture::writePicture(tdb->dir(), name, size, format);
    }
    QString notAPicture() { return cardfixture::writeNotAPicture(tdb->dir()); }

    // A member on the panel whose first photo is the path.
    void memberWithPhoto(const QString& path) {
        // The path goes into the SQL text as it is, so it must not contain a single quote.
        tdb->exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日]) "
                                 "values ('0001','张三','金卡','01-01');"
                                 "insert into [会员照片] values ('0001',0,'%1','','');")
                      .arg(path));
        // A failure here returns only from this helper; the calling test runs on but is marked as
        // failed.
        QVERIFY(mainForm->loadMember(QStringLiteral("0001")));
    }

private slots:
    void init() {
        openBench();
        testsupport::loginAs(QStringLiteral("超级用户"));
        hyjfhzreportForm = new ThyjfhzreportForm;
        hytcmxreportForm = new ThytcmxreportForm;
        hyyebdreportForm = new ThyyebdreportForm;
        hybztxreportForm = new ThybztxreportForm;
        mainForm = new TmainForm(nullptr, tdb->dir() + QStringLiteral("/qmsvkr.INI"), tdb->dir());
        // The expected frames are worked out from this size: a 1024x768 picture leaves 256 on both
        // axes, half of which is 128.
        mainForm->setGeometry(0, 0, 1280, 1024);
        photoForm = new TphotoForm;
    }
    void cleanup() {
        // The viewer and the main window go before the report windows and the login created ahead
        // of them, and the bench with its database goes last.
        freeGlobal(photoForm);
        freeGlobal(mainForm);
        freeGlobal(hyjfhzreportForm);
        freeGlobal(hytcmxreportForm);
        freeGlobal(hyyebdreportForm);
        freeGlobal(hybztxreportForm);
        freeGlobal(LoginForm);
        closeBench();
    }

    void placeOver_data() {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("1024x768 on 1280x1024") << QRect(0, 0, 1280, 1024) << QSize(1024, 768) << QPoint(128, 128);
        // The differences are 1280-1023 = 257 and 1024-767 = 257; half is 128.5, which becomes
        // 128.
        QTest::newRow("odd difference rounds down") << QRect(0, 0, 1280, 1024) << QSize(1023, 767) << QPoint(128, 128);
        QTest::newRow("as large as the window") << QRect(0, 0, 1280, 1024) << QSize(1280, 1024) << QPoint(0, 0);
        // Centring would give x = (1280-1600)/2 = -160, which is held at 0 so that the left edge
        // stays visible; y is (1024-600)/2 = 212.
        QTest::newRow("wider than the window") << QRect(0, 0, 1280, 1024) << QSize(1600, 600) << QPoint(0, 212);
        QTest::newRow("taller than the window") << QRect(0, 0, 1280, 1024) << QSize(640, 1200) << QPoint(320, 0);
        // The window's own corner is added to the half difference: 100+(1000-600)/2 = 300 and
        // 50+(800-400)/2 = 250.
        QTest::newRow("window not at the origin") << QRect(100, 50, 1000, 800) << QSize(600, 400) << QPoint(300, 250);
    }
    void placeOver() {
        QFETCH(QRect, mainWindow);
        QFETCH(QSize, picture);
        QFETCH(QPoint, topLeft);
        // The expected size is the picture's own even where it exceeds the window, so placing may
        // move the viewer but not shrink it.
        QCOMPARE(TphotoForm::placeOver(mainWindow, picture), QRect(topLeft, picture));
    }

    // JPEG and BMP pictures: the viewer takes the picture's size, centred.
    void showsPicture_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("jpeg") << "JPG";
        QTest::newRow("bitmap") << "BMP";
    }
    void showsPicture() {
        QFETCH(QString, format);
        // The format serves twice, in lower case as the file's extension and as given for the
        // writer.
        const QString path = picture(QStringLiteral("big.") + format.toLower(), QSize(1024, 768), qPrintable(format));
        const auto seen = watchViewer();
        QVERIFY(photoForm->showPicture(path));
        QCOMPARE(seen->times, 1);
        QCOMPARE(seen->frame, QRect(128, 128, 1024, 768));
        QCOMPARE(seen->picture, QSize(1024, 768));
        QCOMPARE(photoForm->windowTitle(), QStringLiteral("会员照片"));
    }

    void unreadableFileShowsNothing() {
        const auto seen = watchViewer();
        // The failure is reported both ways, by the return value and by exactly one error box.
        QVERIFY(!photoForm->showPicture(notAPicture()));
        QCOMPARE(seen->times, 0);
        QCOMPARE(seam->shown.size(), 1);
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
    }

    // The member panel's double click runs the viewer without a rights check.
    void memberPanelPhoto_data() {
        QTest::addColumn<QString>("operatorName");
        QTest::newRow("super user") << "超级用户";
        QTest::newRow("operator without rights") << "前台";
    }
    void memberPanelPhoto() {
        QFETCH(QString, operatorName);
        // Changed after init has built the main window as the super user, so only the command
        // itself runs under the other operator.
        LoginForm->dlczry = operatorName;
        const QString path = picture(QStringLiteral("member.jpg"), QSize(300, 200), "JPG");
        memberWithPhoto(path);
        QCOMPARE(mainForm->hyzplj, path);
        const auto seen = watchViewer();
        mainForm->runCommand(QStringLiteral("photo"));
        QCOMPARE(seen->times, 1);
        QCOMPARE(seen->picture, QSize(300, 200));
        // (1280-300)/2 = 490 and (1024-200)/2 = 412.
        QCOMPARE(seen->frame, QRect(490, 412, 300, 200));
        // A refusal for missing rights would have left a message box here.
        QVERIFY(seam->shown.isEmpty());
    }

    void memberPanelWithoutPhoto_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no current member") << "none";
        QTest::newRow("member without photos") << "no photo";
        QTest::newRow("photo file deleted") << "deleted";
    }
    void memberPanelWithoutPhoto() {
        QFETCH(QString, situation);
        // With "none" neither branch runs, so the command meets a main window on which no member
        // was loaded.
        if (situation == QLatin1String("no photo")) {
            tdb->exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日]) "
                                     "values ('0002','李四','金卡','01-01');"));
            QVERIFY(mainForm->loadMember(QStringLiteral("0002")));
        } else if (situation == QLatin1String("deleted")) {
            const QString path = picture(QStringLiteral("gone.jpg"), QSize(50, 50), "JPG");
            memberWithPhoto(path);
            // Removed only after loading, so the member still has a photo entry while its file is
            // gone. All three situations must end in the same single warning.
            QVERIFY(QFile::remove(path));
        }
        const auto seen = watchViewer();
        mainForm->runCommand(QStringLiteral("photo"));
        QCOMPARE(seen->times, 0);
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("该会员照片不存在！")});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
    }
};

QTEST_MAIN(TestPhotoViewer)
#include "tst_photo.moc"
