#pragma once
#include <QDialog>
#include <QSet>
#include <QString>

class DataGrid;
class MemberPanelHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}

// The checkout "添加消费": one consumption of the current member (or of the
// walk-in customer) assembled from service lines, product lines and sessions
// drawn from the member's packages, with the running totals, the receivable
// and the way to pay. The lines live in the scratch tables [临时消费服务],
// [临时消费产品] and [临时消费套餐], their staff in [临时员工提成2]; the window
// itself writes nothing else. "收费确定" ends in settle(), "挂单" in suspend(),
// a click on "签单优惠：" in openSignedDiscount().
class TtjxfForm : public QDialog {
    Q_OBJECT
public:
    enum LineKind { Services, Products };

    explicit TtjxfForm(QWidget* parent = nullptr);

    // The member panel's "添加消费", once the frame has checked the right and
    // that there is a member: a new checkout of the panel's member, shown modally.
    static void openFromMain();
    // What the opener does before it shows the window.
    void prepareFromPanel(const MemberPanelHost& panel);

    // --- public fields ----------------------------------------------------------
    double fwhj = 0;  // service subtotal (Label21)
    double cphj = 0;  // product subtotal (Label22)
    double zjje = 0;  // total (Label24)
    int tccs = 0;     // package sessions drawn (Label23)
    double qdje = 0;  // the signed-bill discount (Label30)
    double xjje = 0, czkje = 0, zfbje = 0, wxje = 0, xykje = 0, djqje = 0; // paid per way
    double qkje = 0;  // left as debt
    bool tjbz = false;   // true: a new checkout; false: a resumed pending bill
    QString xfdh;        // the bill number
    bool ysqz = false;   // [系统参数].[应收取整]
    bool yssswr = false; // [系统参数].[应收四舍五入]

    // --- shared with the line editors and the payment side ---------------------
    // RoundReceivable: Edit3 and Label31 from zjje, the switches and Label30.
    void roundReceivable();
    // The subtotal of the kind and the total grow by delta (to the cent); the
    // labels and the receivable follow.
    void addToSubtotal(LineKind kind, double delta);
    // The session total grows by delta; Label23 follows.
    void addSessions(int delta);
    // Label21 to Label24 from fwhj, cphj, tccs and zjje.
    void showTotals();
    // The three line grids over their scratch tables, opened and laid out.
    void openLineGrids();
    // The tab "使用套餐" shown or hidden.
    void showPackageTab(bool shown);
    // The line key: [原编号] when not 0, else [编号], of the current row.
    static qint64 lineKey(const db::DataSet& lines);
    // False (with the message shown) when a line's service item or product was
    // deleted, or disabled since the line was added.
    bool linesBookable();
    // Both pick lists without filter and closed, their panels hidden.
    void closeLists();
    // After a booking or a suspension: the scratch datasets and both pick
    // lists are closed, then the window.
    void closeCheckout();

    // The payment side: the dialog of the checked way and the booking; the
    // pending bill; the signed-bill discount.
    void settle();
    void suspend();
    void openSignedDiscount();

    // --- controls ---------------------------------------------------------------
    QGroupBox* GroupBox1; // 会员信息
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6; // captions
    QLabel* Label7;  // card number
    QLabel* Label8;  // name
    QLabel* Label9;  // card type
    QLabel* Label10; // consumption total
    QLabel* Label11; // points
    QLabel* Label12; // stored value
    QGroupBox* GroupBox2; // 会员消费情况
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // 服务消费
    QLabel* Label13;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QPushButton* BitBtn1; // 修改
    QPushButton* BitBtn2; // 删除
    DataGrid* DBGrid1;
    QWidget* TabSheet2; // 产品消费
    QLabel* Label14;
    QLineEdit* Edit2;
    QToolButton* SpeedButton2;
    QPushButton* BitBtn3; // 修改
    QPushButton* BitBtn4; // 删除
    QLabel* Label15;      // 条码：
    QLineEdit* Edit5;
    DataGrid* DBGrid2;
    QWidget* TabSheet3; // 使用套餐
    QLabel* Label17;
    QLabel* Label16;      // the package name
    QPushButton* BitBtn5; // 修改
    DataGrid* DBGrid3;
    QLabel *Label18, *Label19, *Label20, *Label25; // captions of the totals
    QLabel* Label21; // 服务合计
    QLabel* Label22; // 产品合计
    QLabel* Label23; // 套餐合计
    QLabel* Label24; // 总计
    QLabel* Label26; // 本次消费共
    QLineEdit* Edit3; // the receivable
    QLabel* Label27; // 元
    QLabel* Label28; // 签单优惠： (click: the signed-bill discount)
    QLabel* Label30; // the signed-bill discount
    QLabel* Label29; // 实收金额：
    QLabel* Label31; // the amount to collect
    QLabel* Label32; // 备注信息：
    QLineEdit* Edit4;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4; // 现金 储值卡 支付宝 微信
    QRadioButton *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8; // 信用卡 代金券 联合结账 欠款
    QCheckBox* CheckBox1; // 打印小票
    QPushButton* BitBtn6; // 挂单
    QPushButton* BitBtn7; // 收费确定
    QPushButton* BitBtn8; // 取消
    // The pick lists, laid over the tabs while shown.
    QWidget* Panel1;
    DataGrid* DBGrid4;     // ADODS_fwxmxz
    QPushButton* BitBtn9;  // 选中
    QPushButton* BitBtn10; // 取消
    QWidget* Panel2;
    DataGrid* DBGrid5;     // ADODS_xscpxz
    QPushButton* BitBtn11; // 选中
    QPushButton* BitBtn12; // 取消

public slots:
    void serviceEdited(const QString& text);
    void serviceListClicked();
    void pickService();
    void cancelServiceList();
    void modifyService();
    void deleteService();
    void productEdited(const QString& text);
    void productListClicked();
    void pickProduct();
    void cancelProductList();
    void modifyProduct();
    void deleteProduct();
    void barcodeEntered();
    void modifyPackage();
    void tabChanged();
    void signedDiscountClicked();
    void suspendClicked();
    // "收费确定"
    void BitBtn7Click();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList(LineKind kind, const QString& text);
    void closeList(LineKind kind);
    void placePanel(QWidget* panel);
    // The line of the list's (or the barcode's) product appended and its editor shown.
    void addProductLine(const db::DataSet& product, bool disabled);
    void deleteLine(LineKind kind);
    void addToServices(double delta);
    void addToProducts(double delta);
    // A line editor shown modally, its changes followed by the totals.
    void runEditor(QDialog* editor);

    // Product lines sold by barcode while the product was already disabled.
    QSet<qint64> m_disabledSold;
    bool m_gridsWired = false;
};

extern TtjxfForm* tjxfForm;
