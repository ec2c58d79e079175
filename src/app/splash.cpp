/*
 * Puts a frameless picture window on the screen during start-up and takes it away again.
 * showAndPaint() centres and paints it without waiting for the main event loop, giveWayTo() makes
 * it watch another window and hide when that one shows, and freeSplash() deletes it through the
 * shared splashForm pointer. The picture is read once, at construction.
 */
#include "app/splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

TsplashForm* splashForm = nullptr;

namespace {

QImage loadSplashPicture() {
    QImageReader reader(QStringLiteral(":/assets/splash.jpg"), "jpeg");
    QImage picture = reader.read();
    if (picture.isNull())
        qWarning("splash picture not readable: %s", qPrintable(reader.errorString()));
    return picture;
}

} // namespace

TsplashForm::TsplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(loadSplashPicture()) {
    setObjectName(QStringLiteral("splashForm"));
    setWindowTitle(QStringLiteral("溪檀保健养生馆"));
    setFixedSize(kWidth, kHeight);
    // Not a window whose closing may end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TsplashForm::showAndPaint() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // Wait (briefly) until the window system has mapped the window, then paint.
    QElapsedTimer waited;
    waited.start();
    // Ends at exposure or after about a second, so a window system that never reports exposure
    // cannot hold up the start. User input is excluded and stays queued.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
    // repaint() draws at once, where update() would only queue a request.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TsplashForm::giveWayTo(QWidget* window) { window->installEventFilter(this); }

bool TsplashForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        // Works once: later shows of the window no longer reach this filter.
        watched->removeEventFilter(this);
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TsplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window is marked as painting all its pixels itself, so a missing picture still needs a
    // full fill.
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(47, 111, 98));
    else
        painter.drawImage(rect(), m_picture);
}

void freeSplash() {
    if (!splashForm)
        return;
    // Hiding takes effect now, while the deletion waits for the event loop. The cleared pointer
    // makes a second call return early.
    splashForm->hide();
    splashForm->deleteLater();
    splashForm = nullptr;
}
