#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// "设置输入法": chooses the input method that the text fields take from the
// next start on.
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    // iniFile: the configuration file that "确定" writes to.
    explicit TsrfForm(QWidget* parent = nullptr, const QString& iniFile = QString());

    QLabel* Label1;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* Label2;

private slots:
    void BitBtn1Click();

private:
    QString m_iniFile;
};

extern TsrfForm* srfForm;
