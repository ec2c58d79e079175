/*
 * Shows one picture file in a modal window centred over the main window. openFromMain takes the
 * path from the member panel and checks it; showPicture reads the file, works out m_frame through
 * placeOver and runs the dialog. applyFrame then fits the window to m_frame, once before showing
 * and again from showEvent. An empty m_frame stands for a maximised window, which applyFrame
 * leaves alone.
 */
#include "members/photo.h"
#include "shared/session.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/messages.h"

TphotoForm* photoForm = nullptr;

TphotoForm::TphotoForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    setObjectName(QStringLiteral("photoForm"));
    setWindowTitle(QStringLiteral("会员照片"));
    setSizeGripEnabled(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The window decides the size, never the picture's own.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

bool TphotoForm::pictureExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QImage TphotoForm::readPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        ui::error(QStringLiteral("无法读取照片文件“%1”！").arg(path));
    return picture;
}

// A 640 x 480 picture over a 1000 x 700 window at (100, 50) gets offsets 180 and 110, so its frame
// starts at (280, 160).
QRect TphotoForm::placeOver(const QRect& mainWindow, const QSize& picture) {
    const int left = picture.width() > mainWindow.width() ? 0 : (mainWindow.width() - picture.width()) / 2;
    const int top = picture.height() > mainWindow.height() ? 0 : (mainWindow.height() - picture.height()) / 2;
    return QRect(mainWindow.topLeft() + QPoint(left, top), picture);
}

bool TphotoForm::showPicture(const QString& path) {
    const QImage picture = readPicture(path);
    if (picture.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(picture));

    // With neither a panel nor a screen this stays empty; any picture then counts as too large and
    // the viewer opens maximised.
    QRect over;
    if (MemberPanelHost* panel = memberPanel())
        over = panel->panelWindow()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    m_frame = placeOver(over, picture.size());
    // A picture larger than the (maximised) main window gets the whole
    // screen, not a window whose edges and close box lie off it.
    const bool tooLarge = picture.width() > over.width() || picture.height() > over.height();
    if (tooLarge)
        m_frame = QRect();
    // The window is reused, so the maximised state left by an earlier picture has to be cleared
    // for a smaller one. Other state bits are kept.
    setWindowState(tooLarge ? windowState() | Qt::WindowMaximized : windowState() & ~Qt::WindowMaximized);
    applyFrame();
    ui::execDialog(this);
    return true;
}

void TphotoForm::applyFrame() {
    if (m_frame.isEmpty())
        return;
    // The frame's own thickness is known once the window is on screen.
    const QSize decoration = frameGeometry().size() - geometry().size();
    // resize sets the inner size but move places the frame, so the decoration is subtracted here
    // and not below.
    resize(m_frame.size() - decoration);
    move(m_frame.topLeft());
}

void TphotoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    applyFrame();
}

void TphotoForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!panel || !photoForm)
        return;
    const QString path = panel->memberPhotoPath();
    // A missing file is reported here; one that exists but cannot be read is reported by
    // readPicture.
    if (!pictureExists(path)) {
        ui::warn(QStringLiteral("该会员照片不存在！"), panel->panelWindow());
        return;
    }
    photoForm->showPicture(path);
}
