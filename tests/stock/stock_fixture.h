#pragma once
// Shared set-up of the product and stock tests: products and a product set,
// stock documents around 15 January 2024 (the day the period strip takes for
// today), the settings fixture's database, seam and window globals, and the
// reading of printed reports.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include "../settings/catalogue_fixture.h"
#include "pdftext.h"
#include "platform/report/vasppreview.h"
#include "shared/datepresetstrip.h"

namespace stockfixture {

// 精油 and 面膜 in stock, a disabled 旧品, the set 美容套装 of two 精油 and
// one 面膜, and a second 精油 of another code (same name).
inline const char* const kProducts = R"(
insert into [产品类别] ([类别名称]) values ('护肤'),('彩妆');
insert into [单位] ([单位名称]) values ('瓶'),('盒');
insert into [产品信息] ([产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[成本价],[底价],[库存数量],[库存总价],
 [禁用],[套装组合],[备注],[启用积分],[积分]) values
 ('P001','精油','护肤','6901','瓶','50ml',50,80,50,60,10,500,0,0,'',1,3),
 ('P002','面膜','护肤','6902','盒','10片',20,12.5,20,10,4.5,90,0,0,'',0,0),
 ('P003','旧品','彩妆','6903','盒','',5,9,5,6,0,0,1,0,'停售',0,0),
 ('T001','美容套装','护肤','6904','盒','',0,170,0,150,0,0,0,1,'',0,0),
 ('Q001','精油','彩妆','6905','瓶','100ml',60,95,60,70,1,60,0,0,'',0,0);
insert into [套装产品] values ('T001','P001','精油',2,160),('T001','P002','面膜',1,12.5);
)";

// Stock documents: four on the 15th (one saved at 23:59:30, one with the
// same product on two lines, one stock-out numbered like a stock-in), one on
// the 14th and one on the 16th; both products named 精油 move on the 15th.
inline const char* const kDocuments = R"(
insert into [单据汇总] values
 ('RK202401140001','2024-01-14 10:00:00',50,50,'产品报溢','产品入库','超级用户','月初'),
 ('RK202401150001','2024-01-15 09:00:00',120,120,'产品进货','产品入库','超级用户','进货'),
 ('RK202401150002','2024-01-15 12:00:00',25,25,'其它入库','产品入库','小王','两行'),
 ('RK202401150009','2024-01-15 13:00:00',9,9,'产品报损','产品出库','超级用户','编号像入库'),
 ('CK202401150001','2024-01-15 23:59:30',30,30,'产品报损','产品出库','超级用户','破损'),
 ('CK202401160001','2024-01-16 00:00:00',11,11,'产品退货','产品出库','超级用户','次日');
insert into [单据明细] ([单据号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注],[变动前库存]) values
 ('RK202401140001','P002','面膜','盒','10片',20,2,40,'',2.5),
 ('RK202401140001','P001','精油','瓶','50ml',10,1,10,'',9),
 ('RK202401150001','P001','精油','瓶','50ml',12,5,60,'行备注',10),
 ('RK202401150001','Q001','精油','瓶','100ml',60,1,60,'',0),
 ('RK202401150002','P001','精油','瓶','50ml',10,1.5,15,'',15),
 ('RK202401150002','P001','精油','瓶','50ml',10,1,10,'第二行',16.5),
 ('RK202401150009','P003','旧品','盒','',9,1,9,'',0),
 ('CK202401150001','P002','面膜','盒','10片',10,3,30,'',4.5),
 ('CK202401160001','Q001','精油','瓶','100ml',11,1,11,'',1);
)";

inline QDate fixedToday() { return QDate(2024, 1, 15); }

// The windows' "today" is the fixture's day while the test runs.
struct FixedToday {
    FixedToday() { dateperiod::setClock([] { return fixedToday(); }); }
    ~FixedToday() { dateperiod::setClock(nullptr); }
};

using testsupport::previews;

inline void closePreviews() {
    for (TVaspPreview* p : previews())
        delete p;
}

// The text of the only open preview, exported to PDF and read back; the
// lines with their runs of blanks made single.
inline QStringList previewText() {
    const QList<TVaspPreview*> shown = previews();
    if (shown.size() != 1)
        return {QStringLiteral("previews: %1").arg(shown.size())};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    if (!shown.first()->report().exportPdf(pdf))
        return {QStringLiteral("no pdf")};
    const QString text = testsupport::pdfToText(pdf);
    if (text.isEmpty())
        return {QStringLiteral("no text")};
    QStringList lines;
    for (const QString& line : testsupport::foldRadicals(text).split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

inline QStringList items(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace stockfixture
