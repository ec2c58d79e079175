/*
 * Builds a database whose members, visits, care dates and reminders lie around 2024-12-28 and
 * fixes the date clock to that day, so that what comes due within a few days crosses into the new
 * year. ReminderBench opens the seeded bench first and then the windows that work on it.
 */
#pragma once
// The members, follow-ups, care dates and custom reminders around the year
// end that the member-reminder tests share, and the window with its editor.
#include <QDate>

#include "care/hytx.h"
#include "care/hytxreport.h"
#include "care/zjtx.h"
#include "carebench_fixture.h"

namespace reminderfixture {

inline const QDate kToday(2024, 12, 28);

// The rows sit on both sides of the limits set in 提醒设置. With 7 days from 12-28, B02's birthday on
// 01-04 is 7 days off and C03's on 01-05 is 8; with 3 days, visit 2 on 12-31 is 3 off and visit 3
// on 01-01 is 4.
inline const char* const kSeed = R"(
insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[会员生日],[永久会员],[到期日期],[禁用]) values
 ('A01','甲','1301','12-30',0,'2024-12-28 00:00:00',0),
 ('B02','乙','1302','01-04',0,'2025-01-04 00:00:00',0),
 ('C03','丙','1303','01-05',0,'2025-01-05 00:00:00',0),
 ('D04','丁','1304','12-29',0,'2024-12-30 00:00:00',1),
 ('E05','戊','1305','00-00',1,NULL,0),
 ('F06','己','1306','12-28',1,'2024-12-29 00:00:00',0),
 ('G07','庚','','',0,'',0),
 ('H08','辛','1308','01-03',0,'2024-12-27 00:00:00',0);
insert into [服务项目] ([项目编号],[项目名称]) values ('S01','足疗'),('S02','刮痧');
insert into [会员回访] ([编号],[会员卡号],[项目编号],[回访日期],[标准回访日期]) values
 (1,'A01','S01','2024-12-20 10:00:00','2024-12-28'),
 (2,'D04','S02',NULL,'2024-12-31'),
 (3,'B02','S01',NULL,'2025-01-01'),
 (4,'B02','S01',NULL,'2024-12-27');
insert into [会员护理] ([编号],[会员卡号],[项目编号],[标准护理日期]) values
 (1,'C03','S02','2024-12-30'),
 (2,'A01','S02','2025-01-02');
insert into [事件提醒] ([编号],[会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values
 (1,'A01',0,'一次性提醒','2024-12-28 09:30:00','今天回电'),
 (2,'A01',0,'一次性提醒','2025-01-15 09:30:00','下月回电'),
 (3,'B02',1,'每天提醒','08:00:00','早安'),
 (4,'B02',1,'每天提醒','22:00:00','晚安'),
 (5,'B02',2,'每月提醒','28日10:00:00','月底结账'),
 (6,'C03',2,'每月提醒','08日10:00:00','月初'),
 (7,'C03',3,'每年提醒','12月28日09:00:00','周年'),
 (8,'D04',3,'每年提醒','03月01日09:00:00','开春'),
 (9,'ZZZ',1,'每天提醒','08:00:00','会员已删除');
update [提醒设置] set [会员生日提醒]=7,[会员到期提醒]=7,[会员回访提醒]=3,[会员护理提醒]=3;
insert into [临时生日提醒] values ('OLD','旧','','01-01','x');
insert into [临时回访提醒] values (1,'OLD','旧','','2024-01-01','x','x');
)";

// The bench on kToday with the member-reminder window and its editor.
struct ReminderBench {
    // Declared first, so it is built before the windows and destroyed after them.
    carebench::Bench bench{QString::fromUtf8(kSeed)};
    carebench::Global<TzjtxForm> editor{zjtxForm};
    carebench::Global<ThytxreportForm> report{hytxreportForm};
    carebench::Global<ThytxForm> window{hytxForm};

    // Calling carebench::today() would replace this clock with the real day, so dates here must
    // count from kToday.
    ReminderBench() { dateperiod::setClock([] { return kToday; }); }
};

} // namespace reminderfixture
