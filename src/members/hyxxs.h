#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "members/photostrip.h"

namespace membersave {
struct MemberRecord;
}

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

// "会员信息": the window in which a member is added or modified: identity,
// contact, birthday, card password, consultant, expiry, the card type with
// its stored value, a package, body condition and habits, a care plan,
// photos and body girths. Opened modally from the member panel (dkfs 2) and
// from the member list (dkfs 1); it writes the database only in its save and
// in the scratch care plan.
class ThyxxsForm : public QDialog, public PhotoStrip {
    Q_OBJECT
public:
    // Width of one photo slot in the strip (picture 140 + gap).
    static constexpr int kSlotWidth = 144;
    // Shown masked in both password fields of a member who has a password.
    static inline const QString kPasswordPlaceholder = QStringLiteral("********");

    explicit ThyxxsForm(QWidget* parent = nullptr);

    // --- public fields -----------------------------------------------------------
    bool tjbz = false; // true: add a member; false: modify the member of Edit1
    int dkfs = 0;      // 1: the member list; 2: the member panel
    // The photo strip's zpsl, zpxh, zplj, jysm, xxsm come from PhotoStrip.

    // --- openers -----------------------------------------------------------------
    // The member panel's "添加会员" (its command checks the right): the add preparation, the window.
    static void openAddFromMain();
    // The member panel's "修改会员" (its command checks the right): the checks on the current member,
    // the modify preparation, the window.
    static void openModifyFromMain();

    // Prepares an empty window for a new member; caller is the dkfs (1 list, 2 panel).
    // "保存后继续添加" is offered only to the member list.
    void prepareAdd(int caller);
    // Prepares the window from the member of the card; false (nothing shown)
    // when there is no such member.
    bool prepareModify(const QString& card, int caller);

    // --- controls ----------------------------------------------------------------
    QGroupBox* GroupBox1; // 基本信息
    QLineEdit* Edit1;     // 会员卡号
    QLineEdit* Edit2;     // 会员姓名
    QComboBox* ComboBox1; // 会员性别
    QLineEdit* Edit3;     // birthday month
    QLineEdit* Edit4;     // birthday day
    QLineEdit* Edit5;     // 联系电话
    QCheckBox* CheckBox1; // 到期日期
    QDateEdit* DateEdit1;
    QLineEdit* Edit6;     // 会员密码
    QLineEdit* Edit7;     // 确认密码
    QLineEdit* Edit8;     // 身高(cm)
    QLineEdit* Edit9;     // 年龄
    QLineEdit* Edit10;    // 体重(kg)
    QComboBox* ComboBox2; // 会员顾问
    QLineEdit* Edit11;    // 信息来源
    QLineEdit* Edit12;    // 地址
    QLineEdit* Edit13;    // 备注信息

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7;
    // 使用会员卡
    QComboBox* ComboBox3;          // 会员卡名称
    QToolButton* SpeedButton1;     // 添加会员卡
    QDoubleSpinBox* CurrencyEdit1; // 卡内金额 (read only)
    QDoubleSpinBox* CurrencyEdit2; // 交费金额
    QLabel *Label23, *Label24, *Label25; // 服务折扣, 产品折扣, 备注信息
    // 使用套餐
    QComboBox* ComboBox4; // 选择套餐
    QLabel* Label28;      // 套餐价格
    DataGrid* DBGrid1;    // the package's items
    // 身体状况, 个人习惯
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // 编辑身体状况
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn2; // 编辑个人习惯
    // 护理计划
    DataGrid* DBGrid2;
    QPushButton* BitBtn3; // 新增
    QPushButton* BitBtn4; // 修改
    QPushButton* BitBtn5; // 删除
    // 会员照片
    QScrollArea* ScrollBox1;
    QPushButton* BitBtn8;  // 添加照片
    QPushButton* BitBtn9;  // 修改照片
    QPushButton* BitBtn10; // 删除照片
    // 身体数据: start row CurrencyEdit3..9, end row CurrencyEdit10..16, each
    // waist, abdomen, left arm, right arm, hips, left thigh, right thigh.
    std::array<QDoubleSpinBox*, 14> girths{};

    QCheckBox* CheckBox2; // 保存后继续添加
    QCheckBox* CheckBox3; // 打印会员办卡信息
    QPushButton* BitBtn6; // 保存
    QPushButton* BitBtn7; // 取消

    // --- the photo strip -----------------------------------------------------------
    void addPhotoSlot(const QString& path, const QString& caption, const QString& description) override;
    void setPhotoSlot(int slot, const QString& path, const QString& caption, const QString& description) override;
    void removeSelectedPhoto() override;
    QWidget* stripWindow() override { return this; }
    // Selects the slot under a position of the strip's content (a click).
    void selectPhotoAt(int contentX);
    // The picture panel of a slot ("DTPanel" + 2i), or null.
    QFrame* photoPanel(int slot) const;
    // Frees every panel of the strip (the slots' texts stay).
    void freePhotoPanels();
    // Empties the strip and all 50 slots; zpsl and zpxh 0.
    void clearPhotos();

    // True once either password field was typed in since the window was prepared.
    bool passwordEdited() const { return m_passwordEdited; }

public slots:
    void ComboBox3Change();   // card type chosen
    void ComboBox4Change();   // package chosen
    void SpeedButton1Click(); // 添加会员卡
    void BitBtn1Click();      // 编辑身体状况
    void BitBtn2Click();      // 编辑个人习惯
    void BitBtn3Click();      // care plan: 新增
    void BitBtn4Click();      // care plan: 修改
    void BitBtn5Click();      // care plan: 删除
    void BitBtn8Click();      // 添加照片
    void BitBtn9Click();      // 修改照片
    void BitBtn10Click();     // 删除照片
    void CheckBox1Click();    // 到期日期 ticked or not
    void BitBtn6Click();      // 保存

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The member of the card was written (added or modified).
    void memberSaved(const QString& card);

private:
    // The code of the package of that name ("无" when there is none).
    QString packageCodeOf(const QString& packageName);
    // The rest of the save's record from the fields, the checks of a new
    // member (a refusal is shown and false returned), the care plan and photos.
    bool readRecord(membersave::MemberRecord& m);
    QWidget* buildBasicGroup();
    QWidget* buildCardPage();
    QWidget* buildPackagePage();
    QWidget* buildMemoPage(QPlainTextEdit*& memo, QPushButton*& button, const QString& buttonText, const QString& hint,
                           const char* memoName, const char* buttonName);
    QWidget* buildCarePlanPage();
    QWidget* buildPhotoPage();
    QWidget* buildGirthPage();

    void fillLists();
    void clearEntryFields();
    void showFirstCardType();
    void openPackageItems(const QString& code);
    void resetCarePlan();
    void loadCarePlan(const QString& card);
    void loadPhotos(const QString& card);
    void paintPhotoSelection();
    void showSlot(int slot);
    void resizeStrip();
    void prepareNextMember(const QString& savedCard);

    QWidget* m_strip = nullptr; // the strip's content
    bool m_passwordEdited = false;
    QString m_storedConsultant; // of the member being modified
};

extern ThyxxsForm* hyxxsForm;
