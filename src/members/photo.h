#pragma once
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

class QLabel;

// "会员照片": the viewer that shows one member photo large. The window takes
// the picture's size and stands centred over the main window; the picture
// fills it, stretched when the window is resized.
//
// Used by the member panel (double click on the photo, no rights check) and
// by the photo dialog's "放大照片".
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);

    // The member panel's double click: the current member's first photo
    // (mainForm->hyzplj), or "该会员照片不存在！" when there is none on disk.
    static void openFromMain();

    // A path that names an existing file.
    static bool pictureExists(const QString& path);
    // Reads a picture file through Qt's image readers (JPEG, BMP, PNG, ...).
    // A file that is no readable picture shows an error box and gives a null image.
    static QImage readPicture(const QString& path);

    // Loads the file, sizes the window to the picture (frame included), puts
    // it centred over the main window (at 0 on an axis where the picture is
    // larger) and shows it modally. False, with nothing shown, when the file
    // cannot be read.
    bool showPicture(const QString& path);
    // Where the viewer stands for a picture of the size over a main window
    // of the geometry: the frame's rectangle.
    static QRect placeOver(const QRect& mainWindow, const QSize& picture);

    QLabel* Image1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Sizes and places the window so that its frame is m_frame.
    void applyFrame();
    QRect m_frame;
};

extern TphotoForm* photoForm;
