#pragma once
// The set-up shared by the member-save tests, of the window and of its rules.
#include <QStringList>

namespace membersavefixture {

// Member numbering on (4 digits, last member 0012), a prospect 0002, two
// card types, a package of two items and a disabled one, a consultant with
// card and package commission rules, and package points of 5 per 100 with
// the remainder carried.
inline const char* const kFixture = R"(
update [系统参数] set [会员编号]=1,[会员长度]=4;
update [积分设置] set [启用积分]=1,[充值满元]=100,[充值积分]=5,[余额累计]=1,[生日双倍积分]=0,[日期双倍积分]=0;
insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日]) values ('0002','意向甲','意向会员','00-00');
insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日]) values ('0012','老会员','金卡','01-01');
insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values
 ('金卡',1000,800,0.9,0.85,0,'金卡会员'),('次卡',0,0,1,1,0,'');
insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价]) values ('001','足疗','足部',80),('002','推拿','按摩',120);
insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) values
 ('T01','美体套餐',250,90,0,'推拿,足疗',''),('T02','旧套餐',100,30,1,'','');
insert into [套餐明细] values ('T01','002',120,5,100,500,14,'每周'),('T01','001',80,10,60,600,7,'');
insert into [员工信息] values ('E01','王芳','美容师','',0,''),('E02','李娜','技师','',1,'');
insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],[点单提成比例(%)],
 [点单提成金额],[其它提成比例(%)],[其它提成金额]) values
 ('会员卡',(select cast([编号] as text) from [会员卡信息] where [会员卡名称]='金卡'),'美容师','按固定金额提成',6.25,50,6.25,50,6.25,50),
 ('套餐','T01','美容师','按比例提成(%)',10,25,10,25,10,25);
)";

// Every table a save writes to.
inline const QStringList kWritten = {QStringLiteral("会员信息"),     QStringLiteral("会员交费"),     QStringLiteral("会员余额变动"),
                              QStringLiteral("会员套餐"),     QStringLiteral("提成明细"),     QStringLiteral("会员积分管理"),
                              QStringLiteral("会员护理计划"), QStringLiteral("会员照片")};

} // namespace membersavefixture
