#include "app/srf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/startup.h"
#include "platform/input/inputmethods.h"
#include "platform/ui/messages.h"

TsrfForm* srfForm = nullptr;

TsrfForm::TsrfForm(QWidget* parent, const QString& iniFile)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_iniFile(iniFile.isEmpty() ? startup::iniPath() : iniFile) {
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));

    Label1 = new QLabel(QStringLiteral("请选择输入法："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(220);
    Label1->setBuddy(ComboBox1);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    Label2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(ComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(choice);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(Label2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The installed input methods, once: the list is not refreshed later.
    ComboBox1->addItems(input::installedInputMethods());
    ComboBox1->setCurrentIndex(-1);

    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    // Escape is the cancel key as well (QDialog::reject).
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        QRect frame(QPoint(), sizeHint());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TsrfForm::BitBtn1Click() {
    const QString chosen = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText().trimmed();
    if (!startup::setIniText(m_iniFile, startup::kKeyInput, chosen)) {
        ui::error(QStringLiteral("无法写入配置文件：%1").arg(m_iniFile), this);
        return;
    }
    accept();
}
