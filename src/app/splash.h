#pragma once
#include <QImage>
#include <QWidget>

// The picture on the screen while the program starts; the login frees it.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 228;

    explicit TsplashForm(QWidget* parent = nullptr);
    // Shows the window centred and paints it at once, before the slow
    // start-up steps that follow keep the event loop from doing it.
    void showAndPaint();
    // Hides the splash as soon as window shows: the splash is larger than
    // the login window and would frame it.
    void giveWayTo(QWidget* window);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_picture;
};

extern TsplashForm* splashForm;

// Hides and frees the splash window (after a successful login); harmless
// when it is gone already.
void freeSplash();
