/*
 * Tests the dialog that picks a member photo with its texts, together with the add, modify and
 * delete actions that use it on the member window's strip. Two handlers play the operator: one for
 * the photo dialog, and one for the file dialog that opens inside it when a picture is chosen. The
 * strip is read back as one string per slot, so a comparison covers order, file and both texts.
 * Some tests work the dialog object directly, without running it as a dialog. The environment is
 * redirected to a folder per test, so the documents folder is known.
 */
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "shared/qmsvkrDM.h"
#include "members/hyxxs.h"
#include "members/photo.h"
#include "members/xzzp.h"
#include "card_fixture.h"
#include "testsupport.h"

using cardfixture::freeGlobal;

// The operator types the file's name into the open dialog.
void typeFileName(QDialog* openDialog, const QString& path) {
    // This is the object name of the edit in Qt's own file dialog. A native dialog has no such
    // child, so the run stops here instead of failing later in an unclear way.
    auto* name = openDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        qFatal("the open dialog has no file name edit");
    // Selecting moves the list's selection once the folder has been read;
    // the typed name counts while it has not.
    static_cast<QFileDialog*>(openDialog)->selectFile(path);
    name->setText(path);
}

// The photo dialog and the three photo buttons of the member window: the
// strip's slots after adding, changing and removing photos, and the refusals.
class TestPhotoDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Connected to tdb, so it has to be reset before the database is.
    std::unique_ptr<TqmsvkrDMForm> dm;
    std::unique_ptr<testsupport::ScriptedSeam> seam;
    // They differ in name and size (64x48, 32x32 and 80x60), so a test can tell which one a slot
    // or a frame holds.
    QString a, b, c; // three readable pictures

    // Reads the global at each call, because init creates a new member window for every test.
    ThyxxsForm& member() { return *hyxxsForm; }

    QString picture(const QString& name, QSize size, const char* format = "JPG") {
        return cardfixture::writePicture(tdb->dir(), name, size, format);
    }
    QString notAPicture() { return cardfixture::writeNotAPicture(tdb->dir()); }

    // The open dialog chooses the file (or is cancelled when the path is empty).
    void openDialogPicks(const QString& path) {
        // The choice holds for every later opening of the file dialog until another call replaces
        // it. An empty path stands for cancel.
        seam->dialogs[QStringLiteral("OpenPictureDialog1")] = [path](QDialog* d) {
            if (path.isEmpty())
                return int(QDialog::Rejected);
            typeFileName(d, path);
            return int(QDialog::Accepted);
        };
    }
    // The photo dialog is worked by the body when it opens.
    void onPhotoDialog(std::function<void(TxzzpForm&)> body) {
        // Returning Rejected does not undo a save: once BitBtn1 has accepted the dialog, the tests
        // still expect the slot to be added or changed.
        seam->dialogs[QStringLiteral("xzzpForm")] = [body](QDialog* d) {
            body(*static_cast<TxzzpForm*>(d));
            return int(QDialog::Rejected);
        };
    }
    // "添加照片" with the picture chosen and the two texts typed.
    void addThroughDialog(const QString& path, const QString& caption, const QString& description = QString()) {
        openDialogPicks(path);
        onPhotoDialog([&](TxzzpForm& d) {
            d.choosePicture();
            d.Edit1->setText(caption);
            d.Memo1->setPlainText(description);
            d.BitBtn1->click();
        });
        TxzzpForm::addPhoto(member());
    }
    // One line per slot as file|caption|description, for example "a.jpg|一|甲". The three arrays run
    // in parallel and only their first zpsl entries count; the folder is left out because it
    // belongs to the test.
    QStringList slotsShown() const {
        QStringList out;
        for (int i = 0; i < hyxxsForm->zpsl; ++i)
            out << QFileInfo(hyxxsForm->zplj[size_t(i)]).fileName() + u'|' + hyxxsForm->jysm[size_t(i)] + u'|' +
                       hyxxsForm->xxsm[size_t(i)];
        return out;
    }
    // Fills slots 0 to 2 without the dialog, so tests of modifying and deleting do not depend on
    // adding.
    void threePhotos() {
        member().addPhotoSlot(a, QStringLiteral("一"), QStringLiteral("甲"));
        member().addPhotoSlot(b, QStringLiteral("二"), QStringLiteral("乙"));
        member().addPhotoSlot(c, QStringLiteral("三"), QStringLiteral("丙"));
    }

private slots:
    void init() {
        tdb = std::make_unique<testsupport::TestDb>();
        // A home of its own, so the documents folder is known and exists.
        qputenv("HOME", tdb->dir().toLocal8Bit());
        // Qt looks for the user's folder settings under XDG_CONFIG_HOME first. Left set, it could
        // name another documents folder in spite of the changed HOME.
        qunsetenv("XDG_CONFIG_HOME");
        QDir(tdb->dir()).mkpath(QStringLiteral("Documents"));
        dm = testsupport::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
        hyxxsForm = new ThyxxsForm;
        xzzpForm = new TxzzpForm;
        photoForm = new TphotoForm;
        // The strip is empty from here on; tests that count slots or expect nothing to happen rely
        // on it.
        hyxxsForm->prepareAdd(2);
        a = picture(QStringLiteral("a.jpg"), QSize(64, 48));
        b = picture(QStringLiteral("b.bmp"), QSize(32, 32), "BMP");
        c = picture(QStringLiteral("c.jpg"), QSize(80, 60));
    }
    void cleanup() {
        // Windows go first, then the seam, the data module and last the database that the module
        // is connected to.
        freeGlobal(photoForm);
        freeGlobal(xzzpForm);
        freeGlobal(hyxxsForm);
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    void createdEmpty() {
        QVERIFY(xzzpForm->zpwj.isEmpty());
        QVERIFY(!xzzpForm->tjbz);
        QCOMPARE(xzzpForm->windowTitle(), QStringLiteral("选择照片"));
        QCOMPARE(xzzpForm->Panel1->size(), QSize(320, 250));
    }

    // Each add starts from an empty dialog and appends a slot with the
    // trimmed texts.
    void addAppendsSlots() {
        QStringList seenAtOpen;
        int opened = 0;
        seam->dialogs[QStringLiteral("OpenPictureDialog1")] = [&](QDialog* d) {
            // The folder is noted at each opening. The first picture comes from outside the
            // documents folder, yet the second opening must start in documents again, so the last
            // folder is not kept.
            seenAtOpen << QStringLiteral("folder:") + static_cast<QFileDialog*>(d)->directory().absolutePath();
            typeFileName(d, ++opened == 1 ? a : b);
            return int(QDialog::Accepted);
        };
        const QStringList captions = {QStringLiteral("  正面照 "), QStringLiteral("侧面")};
        for (const QString& caption : captions) {
            onPhotoDialog([&](TxzzpForm& d) {
                // The fields are caption, description, path, the add flag and whether the frame is
                // empty. "|||1|1" therefore means no texts, no path, adding, no picture.
                seenAtOpen << QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(d.Edit1->text(), d.Memo1->toPlainText(), d.zpwj)
                                  .arg(int(d.tjbz))
                                  .arg(int(d.Image1->pixmap().isNull()));
                d.choosePicture();
                QVERIFY(!d.Image1->pixmap().isNull());
                d.Edit1->setText(caption);
                // The description is trimmed at both ends too, line break included, and has to
                // come out as "第一次到店".
                d.Memo1->setPlainText(QStringLiteral("  第一次到店\n "));
                d.BitBtn1->click();
                QCOMPARE(d.result(), int(QDialog::Accepted));
            });
            TxzzpForm::addPhoto(member());
        }
        const QString documents = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
        // The dialog's state precedes the folder in each pair, because the file dialog opens only
        // when the body calls choosePicture.
        QCOMPARE(seenAtOpen, (QStringList{QStringLiteral("|||1|1"), QStringLiteral("folder:") + documents,
                                          QStringLiteral("|||1|1"), QStringLiteral("folder:") + documents}));
        QCOMPARE(slotsShown(), (QStringList{QStringLiteral("a.jpg|正面照|第一次到店"), QStringLiteral("b.bmp|侧面|第一次到店")}));
        QVERIFY(member().photoPanel(1));
        QVERIFY(seam->shown.isEmpty());
    }

    void fiftyPhotosRefuseAnother() {
        // The same file in every slot is enough, as only the number of slots matters.
        for (int i = 0; i < ThyxxsForm::kMaxPhotos; ++i)
            member().addPhotoSlot(a, QString::number(i), QString());
        bool opened = false;
        onPhotoDialog([&](TxzzpForm&) { opened = true; });
        TxzzpForm::addPhoto(member());
        QVERIFY(!opened);
        // The text and the count below both say 50 outright, so a changed kMaxPhotos fails here
        // until the message is changed with it.
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("每个会员最多50张照片！")});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        QCOMPARE(member().zpsl, 50);
    }

    void saveWithoutPictureRefused() {
        onPhotoDialog([&](TxzzpForm& d) {
            d.Edit1->setText(QStringLiteral("无图"));
            d.BitBtn1->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("请选择会员照片！")});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
            QVERIFY(d.isVisible());
            // Rejected is 0 and Accepted is 1, so -1 means that the dialog has not been closed
            // either way.
            QCOMPARE(d.result(), -1);
            // Leaves the dialog by cancel, so that the count below shows that nothing was added.
            d.BitBtn2->click();
        });
        TxzzpForm::addPhoto(member());
        QCOMPARE(member().zpsl, 0);
    }

    // "修改照片" starts from the selected slot and changes only that slot.
    void modifyChangesSelectedSlot() {
        threePhotos();
        // Selects the second slot, the one with b.bmp; indexes start at 0.
        member().zpxh = 1;
        openDialogPicks(c);
        QString atOpen;
        onPhotoDialog([&](TxzzpForm& d) {
            atOpen = QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(d.Edit1->text(), d.Memo1->toPlainText(), QFileInfo(d.zpwj).fileName())
                         .arg(int(d.tjbz))
                         .arg(int(d.Image1->pixmap().size().isEmpty()));
            d.choosePicture();
            // Only the caption is retyped. The description must come back as "乙", the text the
            // dialog was opened with.
            d.Edit1->setText(QStringLiteral(" 新二 "));
            d.BitBtn1->click();
        });
        TxzzpForm::modifyPhoto(member());
        QCOMPARE(atOpen, QStringLiteral("二|乙|b.bmp|0|0"));
        // c.jpg now stands in two slots: the same file may occur twice, and the third slot keeps
        // its own texts.
        QCOMPARE(slotsShown(), (QStringList{QStringLiteral("a.jpg|一|甲"), QStringLiteral("c.jpg|新二|乙"),
                                            QStringLiteral("c.jpg|三|丙")}));
    }

    // A slot whose file has gone opens with an empty frame but keeps its path.
    void modifyWithMissingFile() {
        // No file is ever written under this name.
        const QString gone = tdb->dir() + QStringLiteral("/gone.jpg");
        member().addPhotoSlot(gone, QStringLiteral("旧"), QString());
        onPhotoDialog([&](TxzzpForm& d) {
            QCOMPARE(d.zpwj, gone);
            QVERIFY(d.Image1->pixmap().isNull());
            d.Edit1->setText(QStringLiteral("旧照"));
            // Here the path is set while the frame is empty, and the save must go through. What
            // saveWithoutPictureRefused tests is a dialog that has no path at all.
            d.BitBtn1->click();
        });
        TxzzpForm::modifyPhoto(member());
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(member().zplj[0], gone);
        QCOMPARE(member().jysm[0], QStringLiteral("旧照"));
    }

    void cancelKeepsStrip() {
        threePhotos();
        openDialogPicks(a);
        onPhotoDialog([&](TxzzpForm& d) {
            d.choosePicture();
            d.Edit1->setText(QStringLiteral("不要"));
            d.BitBtn2->click();
        });
        member().zpxh = 2;
        // The handlers stay registered, so the same choose, type and cancel sequence runs once for
        // modifying and once for adding.
        TxzzpForm::modifyPhoto(member());
        TxzzpForm::addPhoto(member());
        QCOMPARE(slotsShown(), (QStringList{QStringLiteral("a.jpg|一|甲"), QStringLiteral("b.bmp|二|乙"),
                                            QStringLiteral("c.jpg|三|丙")}));
    }

    void noPhotoNoAction() {
        bool opened = false;
        onPhotoDialog([&](TxzzpForm&) { opened = true; });
        TxzzpForm::modifyPhoto(member());
        // With an empty strip the question must not be asked either, which is why the recorded
        // boxes are checked as well as the dialog.
        TxzzpForm::deletePhoto(member());
        QVERIFY(!opened);
        QVERIFY(seam->shown.isEmpty());
    }

    void deleteSelected_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        const QString one = QStringLiteral("a.jpg|一|甲"), two = QStringLiteral("b.bmp|二|乙"), three = QStringLiteral("c.jpg|三|丙");
        // The third photo moves up into the gap, so index 1 stays selected but now stands for
        // another photo.
        QTest::newRow("the middle one") << 1 << true << QStringList{one, three} << 1;
        QTest::newRow("the first one") << 0 << true << QStringList{two, three} << 0;
        // Two photos are left with indexes 0 and 1, so the selection has to move from 2 to 1 to
        // stay inside the strip.
        QTest::newRow("the last one moves the selection") << 2 << true << QStringList{one, two} << 1;
        QTest::newRow("cancelled") << 1 << false << QStringList{one, two, three} << 1;
    }
    void deleteSelected() {
        QFETCH(int, selected);
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        threePhotos();
        member().zpxh = selected;
        // The reply given to the confirmation question; false must leave strip and selection as
        // they were.
        seam->answers = {answer};
        TxzzpForm::deletePhoto(member());
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("确定要删除该照片吗？")});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        QCOMPARE(slotsShown(), left);
        QCOMPARE(member().zpxh, selectedAfter);
        // A panel for the third slot may exist only while three photos are left, so a stale one
        // after a deletion fails here.
        QCOMPARE(bool(member().photoPanel(2)), left.size() == 3);

        // "修改照片" now works on the photo that is selected.
        QString atOpen;
        onPhotoDialog([&](TxzzpForm& d) { atOpen = d.Edit1->text(); });
        TxzzpForm::modifyPhoto(member());
        // Takes the caption out of the slot's line. After deleting the middle photo left[1] is
        // "c.jpg|三|丙", so the dialog must open with "三".
        QCOMPARE(atOpen, left[selectedAfter].section(u'|', 1, 1));
    }

    // A choice that yields no readable picture leaves the dialog as it was.
    void choiceWithoutPicture_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("open dialog cancelled") << QString() << QStringList();
        QTest::newRow("file is no picture") << "broken" << QStringList{QStringLiteral("error")};
    }
    void choiceWithoutPicture() {
        QFETCH(QString, choice);
        QFETCH(QStringList, boxes);
        // A good picture is chosen first, so that the failed choice has something it could wrongly
        // replace.
        openDialogPicks(a);
        xzzpForm->prepareAdd(&member());
        xzzpForm->choosePicture();

        // Any text that is not empty selects the unreadable file; the empty one cancels the file
        // dialog.
        openDialogPicks(choice.isEmpty() ? QString() : notAPicture());
        xzzpForm->choosePicture();
        QCOMPARE(xzzpForm->zpwj, a);
        QCOMPARE(xzzpForm->Image1->pixmap().size(), QSize(64, 48));
        // Turning the boxes into words lets one comparison check both their number and their kind.
        QStringList icons;
        for (const auto& s : seam->shown)
            icons << (s.icon == ui::Icon::Error ? QStringLiteral("error") : QStringLiteral("other"));
        QCOMPARE(icons, boxes);
    }

    // The pop-up menu: clear, and enlarge with and without a picture.
    void menuCommands() {
        int viewed = 0;
        QSize viewedSize;
        seam->dialogs[QStringLiteral("photoForm")] = [&](QDialog* d) {
            ++viewed;
            viewedSize = static_cast<TphotoForm*>(d)->Image1->pixmap().size();
            return int(QDialog::Accepted);
        };
        openDialogPicks(c);
        xzzpForm->prepareAdd(&member());
        // No picture has been chosen yet, so this must end in a warning. That viewed is 1 after
        // the later call also proves that the viewer did not open here.
        xzzpForm->N2->trigger();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("会员照片不存在！")});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);

        xzzpForm->N1->trigger();
        QCOMPARE(xzzpForm->zpwj, c);
        xzzpForm->N2->trigger();
        QCOMPARE(viewed, 1);
        QCOMPARE(viewedSize, QSize(80, 60));

        xzzpForm->N3->trigger();
        QVERIFY(xzzpForm->zpwj.isEmpty());
        QVERIFY(xzzpForm->Image1->pixmap().isNull());

        // A picture deleted from disk after it was chosen.
        seam->clear();
        // The boxes recorded so far were cleared just before, so the warning expected below is
        // compared on its own. The picture is then deleted while the dialog still holds its path.
        xzzpForm->N1->trigger();
        QVERIFY(QFile::remove(c));
        xzzpForm->N2->trigger();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("会员照片不存在！")});
        QCOMPARE(viewed, 1);
    }

    // Double click on the picture chooses a file, the right button opens the menu.
    void mouseOnPicture() {
        openDialogPicks(a);
        xzzpForm->prepareAdd(&member());
        // The dialog has to be on screen, since the events go to a child widget and the menu pops
        // up over it.
        xzzpForm->show();
        QTest::mouseDClick(xzzpForm->Image1, Qt::LeftButton);
        QCOMPARE(xzzpForm->zpwj, a);
        // Only a release is sent, so the menu must react to that and not to the press. It also has
        // to open without blocking, or this call would not return.
        QTest::mouseRelease(xzzpForm->Image1, Qt::RightButton);
        // Waits with the event loop running, because the menu need not be visible at once.
        QTRY_VERIFY(xzzpForm->PopupMenu1->isVisible());
        // An open pop-up grabs the mouse, so it is closed before the dialog and before the next
        // test.
        xzzpForm->PopupMenu1->hide();
        xzzpForm->hide();
    }
};

QTEST_MAIN(TestPhotoDialog)
#include "tst_xzzp.moc"
