/*
 * Lays out two dialog shells in code: one asks for a path, the other shows a read-only note above
 * a single button. Each constructor marks the dialog as fixed first and calls fixSizeAndCentre
 * once the layout is filled, so that call sees the finished contents. Names, captions and button
 * texts come in as arguments. Apart from 取消, the buttons get no action here; they are public
 * members for other code to connect.
 */
#include "app/maintenancedialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/widgets.h"

TpathDialog::TpathDialog(QWidget* parent, const QString& objectName, const QString& title,
                         const QString& fieldCaption, const QString& chooseText, const QString& actionText)
    : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(title);

    Label1 = new QLabel(title, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Starts from the label's own font, so the heading grows with the interface font: 9 points
    // become 17.
    QFont heading = Label1->font();
    heading.setPointSize(heading.pointSize() + 8);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    Label1->setAlignment(Qt::AlignCenter);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit1->setMinimumWidth(300);
    Label2 = ui::buddyLabel(fieldCaption, Edit1, QStringLiteral("Label2"), this);

    BitBtn1 = ui::button(chooseText, QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(actionText, QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);

    auto* path = new QHBoxLayout;
    path->addWidget(Label2);
    // The stretch of 1 gives spare width to the path rather than to its caption or button.
    path->addWidget(Edit1, 1);
    path->addWidget(BitBtn1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addSpacing(24);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Label1);
    layout->addSpacing(12);
    layout->addLayout(path);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    // Closes with the Rejected result, so a caller using exec() can tell a cancelled dialog from
    // an accepted one.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TnoteDialog::TnoteDialog(QWidget* parent, const QString& objectName, const QString& title,
                         const QStringList& noteLines, int noteHeight, const QString& buttonText)
    : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(title);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ui::setCaption(Memo1, title);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(noteLines.join(u'\n'));
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255,255,225); font-size: 11pt; }"));
    // The width is fixed and the height is the caller's, to suit the length of its note.
    Memo1->setFixedSize(330, noteHeight);

    BitBtn1 = ui::button(buttonText, QStringLiteral("BitBtn1"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Memo1);
    layout->addSpacing(8);
    layout->addWidget(BitBtn1, 0, Qt::AlignCenter);
    fixSizeAndCentre(this);
}
