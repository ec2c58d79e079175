/*
 * Lets the user pick one of the installed input methods and stores its name under the Input key of
 * the INI file. The constructor builds the dialog and fills the list; BitBtn1Click() writes the
 * choice and closes the dialog only if the write succeeded.
 */
#include "app/srf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "app/startup.h"
#include "platform/input/inputmethods.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TsrfForm* srfForm = nullptr;

// An empty iniFile stands for the program's own INI file, so a caller can direct the dialog to
// another file.
TsrfForm::TsrfForm(QWidget* parent, const QString& iniFile)
    : QDialog(parent), m_iniFile(iniFile.isEmpty() ? startup::iniPath() : iniFile) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(220);
    Label1 = ui::buddyLabel(QStringLiteral("请选择输入法："), ComboBox1, QStringLiteral("Label1"), this);

    // Escape is the cancel key as well (QDialog::reject); Enter means 确定.
    QHBoxLayout* buttons = okCancelButtons(this, BitBtn1, BitBtn2);
    BitBtn1->setAutoDefault(true);
    BitBtn1->setDefault(true);

    Label2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(choice);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(Label2);

    // The installed input methods, once: the list is not refreshed later.
    ComboBox1->addItems(input::installedInputMethods());
    // Nothing is preselected, not even a method stored earlier. Pressing 确定 without choosing
    // therefore stores an empty text.
    ComboBox1->setCurrentIndex(-1);

    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    fixSizeAndCentre(this);
}

void TsrfForm::BitBtn1Click() {
    const QString chosen = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText().trimmed();
    // After a failed write the dialog stays open with the choice kept, so the user can try again
    // or cancel.
    if (!startup::setIniText(m_iniFile, startup::kKeyInput, chosen)) {
        ui::error(QStringLiteral("无法写入配置文件：%1").arg(m_iniFile), this);
        return;
    }
    accept();
}
