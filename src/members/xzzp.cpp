/*
 * Edits one photo of a member's strip: its picture file, caption and description. addPhoto and
 * modifyPhoto load the shared dialog through prepareAdd or prepareModify, which also set tjbz, and
 * then run it modally. Until save, choosing or clearing a picture changes just the dialog's own
 * zpwj and Image1; save then passes path and texts to the strip as a new slot or into the selected
 * one. deletePhoto works on the strip directly, after a question. PhotoStrip is no QObject, so its
 * window is watched through m_stripWindow to tell whether memberWindow may still be used.
 */
#include "members/xzzp.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "members/memberdialogs.h"
#include "members/photo.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TxzzpForm* xzzpForm = nullptr;

namespace {

// What the open dialog offers: every format the picture readers take.
QStringList pictureFilters() {
    // Qt gives bare format names, so "png" becomes "*.png"; the patterns stand in parentheses,
    // separated by spaces, as QFileDialog expects them. The second filter lets any file through,
    // and loadPicture decides whether it is a picture.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {QStringLiteral("所有图片 (%1)").arg(patterns.join(u' ')), QStringLiteral("所有文件 (*)")};
}

} // namespace

TxzzpForm::TxzzpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzzpForm"));
    setWindowTitle(QStringLiteral("选择照片"));
    makeFixedDialog(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedSize(320, 250);
    // The two texts lie behind the picture and show while it is empty.
    Label1 = new QLabel(QStringLiteral("双击选择照片"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(2, 100, 316, 20);
    Label2 = new QLabel(QStringLiteral("更多功能点击右键"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(2, 126, 316, 20);
    // Created after Label1 and Label2, and so stacked above them: a later sibling lies on top.
    // While it has no pixmap it paints nothing over the texts.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Two pixels stay free on each side for the panel's border: 320 - 4 = 316 and 250 - 4 = 246.
    Image1->setGeometry(2, 2, 316, 246);
    Image1->setScaledContents(true);
    // QLabel has no signal for a double click or a right click, so eventFilter picks them out of
    // its events.
    Image1->installEventFilter(this);
    Label1->setBuddy(Image1);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 170);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedSize(250, 130);
    Label3 = new QLabel(QStringLiteral("提示：最佳照片尺寸640×480，大小300K以下。"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: #0000c0;"));
    Label4 = ui::buddyLabel(QStringLiteral("简要说明："), Edit1, QStringLiteral("Label4"), this);
    Label5 = noteLabel(QStringLiteral("(最多10个字)"), QStringLiteral("Label5"), this);
    Label5->setStyleSheet(QStringLiteral("color: #808080;"));
    Label6 = ui::buddyLabel(QStringLiteral("详细说明："), Memo1, QStringLiteral("Label6"), this);

    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("保存"), BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzzpForm::save);

    // Built once and reused; choosePicture resets its folder and selection before each run.
    OpenPictureDialog1 = new QFileDialog(this, QStringLiteral("选择照片"));
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenPictureDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenPictureDialog1->setNameFilters(pictureFilters());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("选择照片"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("放大照片"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("清除照片"));
    N3->setObjectName(QStringLiteral("N3"));
    connect(N1, &QAction::triggered, this, &TxzzpForm::choosePicture);
    connect(N2, &QAction::triggered, this, &TxzzpForm::enlargePicture);
    connect(N3, &QAction::triggered, this, &TxzzpForm::clearPicture);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(8);
    fields->addWidget(Label4, 0, 0, Qt::AlignRight);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(6);
    caption->addWidget(Edit1);
    caption->addWidget(Label5);
    caption->addStretch();
    fields->addLayout(caption, 0, 1);
    fields->addWidget(Label6, 1, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(Memo1, 1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Label3);
    side->addSpacing(6);
    side->addLayout(fields);
    side->addStretch();
    side->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(Panel1, 0, Qt::AlignTop);
    layout->addLayout(side);

    setTabOrder(Edit1, Memo1);
    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    NextFieldOnEnter::install(this, NextFieldOnEnter::Memo::KeepsEnter);
    fixSizeAndCentre(this);
}

void TxzzpForm::addPhoto(PhotoStrip& member) {
    // The strip's arrays have kMaxPhotos places. With 50 photos, slots 0 to 49 are taken and a new
    // one would have no index.
    if (member.zpsl >= PhotoStrip::kMaxPhotos) {
        ui::warn(QStringLiteral("每个会员最多50张照片！"), member.stripWindow());
        return;
    }
    if (!xzzpForm)
        return;
    xzzpForm->prepareAdd(&member);
    ui::execDialog(xzzpForm);
}

void TxzzpForm::modifyPhoto(PhotoStrip& member) {
    // In an empty strip zpxh names no photo, so there is nothing to load.
    if (member.zpsl <= 0 || !xzzpForm)
        return;
    xzzpForm->prepareModify(&member);
    ui::execDialog(xzzpForm);
}

void TxzzpForm::deletePhoto(PhotoStrip& member) {
    // xzzpForm is not needed here, so deleting works even when the dialog was never created.
    if (member.zpsl <= 0)
        return;
    if (!ui::confirm(QStringLiteral("确定要删除该照片吗？"), member.stripWindow()))
        return;
    member.removeSelectedPhoto();
}

// The dialog is reused, so texts and picture from the last run are emptied first. Without
// clearPicture an old path would still be in zpwj and save would accept it for the new photo.
void TxzzpForm::prepareAdd(PhotoStrip* member) {
    memberWindow = member;
    m_stripWindow = member->stripWindow();
    Edit1->clear();
    Memo1->clear();
    clearPicture();
    tjbz = true;
    Edit1->setFocus();
}

void TxzzpForm::prepareModify(PhotoStrip* member) {
    memberWindow = member;
    m_stripWindow = member->stripWindow();
    // zpxh must lie between 0 and zpsl - 1, since it indexes the three arrays directly.
    const size_t slot = size_t(member->zpxh);
    Edit1->setText(member->jysm[slot]);
    Memo1->setPlainText(member->xxsm[slot]);
    // Has to come before zpwj is set, because clearPicture empties zpwj as well.
    clearPicture();
    // The path is kept even if the file is gone, so the texts of such a photo can still be changed
    // and saved.
    zpwj = member->zplj[slot];
    // A file that is no longer readable leaves the frame empty; the operator
    // may still pick another picture for the slot.
    if (TphotoForm::pictureExists(zpwj))
        loadPicture(zpwj);
    tjbz = false;
    Edit1->setFocus();
}

// Sets the picture alone and leaves zpwj to the caller: prepareModify sets it beforehand,
// choosePicture after success.
bool TxzzpForm::loadPicture(const QString& path) {
    const QImage picture = TphotoForm::readPicture(path);
    if (picture.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void TxzzpForm::choosePicture() {
    OpenPictureDialog1->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    OpenPictureDialog1->selectFile(QString());
    if (ui::execDialog(OpenPictureDialog1) != QDialog::Accepted)
        return;
    // value(0) gives an empty string when nothing is selected, where an index would fail.
    const QString path = OpenPictureDialog1->selectedFiles().value(0);
    if (path.isEmpty() || !TphotoForm::pictureExists(path))
        return;
    // zpwj changes only once the picture is up, so after an unreadable choice the former picture
    // and its path still belong together.
    if (loadPicture(path))
        zpwj = path;
}

void TxzzpForm::enlargePicture() {
    // An empty zpwj counts as missing too. The file is checked again because the viewer reads it
    // from disk and may find it gone since it was chosen.
    if (!TphotoForm::pictureExists(zpwj)) {
        ui::warn(QStringLiteral("会员照片不存在！"), this);
        return;
    }
    if (photoForm)
        photoForm->showPicture(zpwj);
}

// Neither the file nor the strip is touched. Saving afterwards is refused until another picture is
// chosen.
void TxzzpForm::clearPicture() {
    Image1->clear();
    zpwj.clear();
}

void TxzzpForm::save() {
    // Tests for a chosen path, not for the file on disk.
    if (zpwj.isEmpty()) {
        ui::warn(QStringLiteral("请选择会员照片！"), this);
        return;
    }
    const QString caption = Edit1->text().trimmed();
    const QString description = Memo1->toPlainText().trimmed();
    // m_stripWindow turns null when the strip's window is destroyed, while memberWindow would keep
    // pointing at it. In that case nothing is written and the dialog closes.
    if (memberWindow && m_stripWindow) {
        // The replaced slot is the one zpxh names now, not one remembered by prepareModify, so the
        // selection must not move while the dialog is open.
        if (tjbz)
            memberWindow->addPhotoSlot(zpwj, caption, description);
        else
            memberWindow->setPhotoSlot(memberWindow->zpxh, zpwj, caption, description);
    }
    accept();
}

// Returning true ends the event's handling here; anything else on the picture, and events of other
// objects, go on to QDialog.
bool TxzzpForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            choosePicture();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // popup returns at once, and the chosen action arrives later through its triggered
            // signal. The menu needs screen coordinates, hence the global position.
            PopupMenu1->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
