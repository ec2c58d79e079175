#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

#include "members/photostrip.h"

// "选择照片": picks the picture file of one photo of the member window's
// strip, with a caption and a description. Only the file's path is kept;
// "保存" writes it into the member window (a new slot at the end, or the
// selected slot), nothing reaches the database before the member is saved.
//
// The member window's page "会员照片" runs its three buttons through the
// statics below:
//   BitBtn8  "添加照片"  -> TxzzpForm::addPhoto(*this);
//   BitBtn9  "修改照片"  -> TxzzpForm::modifyPhoto(*this);
//   BitBtn10 "删除照片"  -> TxzzpForm::deletePhoto(*this);
class TxzzpForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzzpForm(QWidget* parent = nullptr);

    // "添加照片": refuses a 51st photo ("每个会员最多50张照片！"); otherwise
    // the dialog, empty, adds a photo at the end of the strip.
    static void addPhoto(PhotoStrip& member);
    // "修改照片": nothing without photos; otherwise the dialog edits the
    // selected photo (zpxh).
    static void modifyPhoto(PhotoStrip& member);
    // "删除照片": nothing without photos or when "确定要删除该照片吗？" is
    // cancelled; otherwise the selected photo leaves the strip.
    static void deletePhoto(PhotoStrip& member);

    // What the two buttons do before showing the dialog.
    void prepareAdd(PhotoStrip* member);
    void prepareModify(PhotoStrip* member);

    // --- public fields (reset when the dialog is created) ----------------------
    QString zpwj;      // the chosen picture file; empty when none
    bool tjbz = false; // true: "保存" adds a slot; false: replaces the selected slot
    // The window whose strip "保存" writes into.
    PhotoStrip* memberWindow = nullptr;

    // --- controls --------------------------------------------------------------
    QFrame* Panel1;      // the picture frame, 320 x 250
    QLabel* Image1;      // the picture, stretched over the frame
    QLabel* Label1;      // 双击选择照片 (behind the picture)
    QLabel* Label2;      // 更多功能点击右键 (behind the picture)
    QLabel* Label3;      // the size hint
    QLabel* Label4;      // 简要说明：
    QLineEdit* Edit1;
    QLabel* Label5;      // (最多10个字)
    QLabel* Label6;      // 详细说明：
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // 保存
    QPushButton* BitBtn2; // 取消
    QFileDialog* OpenPictureDialog1;
    QMenu* PopupMenu1;
    QAction* N1; // 选择照片
    QAction* N2; // 放大照片
    QAction* N3; // 清除照片

public slots:
    // Double click on the picture, "选择照片": the open dialog from the
    // documents folder; a chosen readable picture becomes zpwj.
    void choosePicture();
    // "放大照片": the viewer, or "会员照片不存在！".
    void enlargePicture();
    // "清除照片": no picture, zpwj empty.
    void clearPicture();
    // "保存": "请选择会员照片！" without a picture; otherwise the strip takes
    // the photo and the dialog closes.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_stripWindow;
    // Shows the file's picture; false (error shown, nothing changed) when unreadable.
    bool loadPicture(const QString& path);
};

extern TxzzpForm* xzzpForm;
