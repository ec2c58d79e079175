#pragma once
#include <optional>
#include "shared/session.h"
#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: the first window of the program; its closing ends it.
// After a successful login it hides for the rest of the run and the main
// window takes over.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    // The logged-in operator, exactly as in [操作人员].[操作人员]. Before the
    // login it is the operator chosen in the list. Every window reads it
    // through CurrentOperator().
    QString& dlczry = OperatorName();

    QFrame* Panel1;
    QLabel* Label1;
    QComboBox* ComboBox1;  // operators
    QLabel* Label2;
    QLineEdit* Edit1;      // password
    QPushButton* BitBtn1;  // 用户登录
    QPushButton* BitBtn2;  // 关闭系统
    QFrame* Panel2;
    QLabel* Label3;        // the super user's initial password

    void BitBtn1Click();
    void BitBtn2Click();

public slots:
    // Escape does not close the login window.
    void reject() override {}

signals:
    // The operator logged in: the main window takes over.
    void loggedIn(const QString& companyName, const QString& operatorName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ComboBox1Change(int index);
};

extern TLoginForm* LoginForm;

// How a typed password compares with an operator's stored one.
enum class PasswordCheck { NoSuchOperator, Wrong, Right };

// Reads the operator's row and checks the typed text, as typed, against its
// password (a hash, the empty text for none, or a plain password of an older
// database). A plain password that matches is replaced by its hash at once.
// The login, the change of password and the shift-change login check this way.
PasswordCheck checkOperatorPassword(const QString& operatorName, const QString& typed);

