// qmsvkr-bench DIR [--benchmark_...]
//
// Measures the data layer on a generated installation (qmsvkr-gendata) beside
// the bare engine doing the same work on the same connection, and prints the
// ratio of each pair against its goal. Also prints the memory the open member
// list costs and the time from nothing to the login window. The statistics
// windows are measured as the user clicks them (see "window paths" below),
// against the statements they ran replayed bare.
//
// "Bare" reads the same columns with sqlite3_step into the same kind of
// in-memory value the program works with (QVariant cells: qlonglong, double,
// QString), so a ratio measures what the data layer adds, not the engine.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/forms.h"
#include "checkout/booking.h"
#include "members/memberrules.h"
#include "platform/input/inputrules.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"
#include "shared/documentnumber.h"
#include "shared/barchart.h"
#include "shared/periodquery.h"
#include "stock/kcbdmx.h"
#include "app/main.h"
#include "shared/reminders.h"
#include "members/hyxx.h"
#include "app/install.h"
#include "app/login.h"
#include "shared/session.h"
#include "stats/statsrules.h"
#include "platform/db/connection.h"
#include "shared/qmsvkrDM.h"
#include "app/startup.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "platform/input/inputmethods.h"
#include "platform/ui/messages.h"
#include "platform/report/pageview.h"
#include "platform/report/vasppreview.h"
#include "stats/hyxfmxreport.h"
#include <QPushButton>
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QValueAxis>
#include <functional>

#include "shared/datepresetstrip.h"
#include "stats/hyjftj.h"
#include "stats/hyxftj.h"
#include "stats/xffx.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"

namespace {


// --- the bare engine --------------------------------------------------------

// Rows read by the bare loop, row-major, one QVariant per cell, in blocks of
// 16 384 cells as the data layer keeps them: no room reserved for a whole
// result at once and nothing copied as it grows.
struct BareRows {
    static constexpr size_t kBlock = size_t(1) << 14;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<QVariant>> blocks;
    size_t size = 0;
    void clear() {
        blocks.clear();
        size = 0;
        rows = 0;
    }
    void push(QVariant&& v) {
        if (blocks.empty() || blocks.back().size() == kBlock) {
            blocks.emplace_back();
            if (blocks.size() > 1)
                blocks.back().reserve(kBlock);
        }
        blocks.back().push_back(std::move(v));
        ++size;
    }
    const QVariant& at(int r, int c) const {
        const size_t i = size_t(r) * size_t(columns) + size_t(c);
        return blocks[i / kBlock][i % kBlock];
    }
};

sqlite3_stmt* prepare(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(h, s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    return st;
}

// What a careful hand-written reader does: the values typed by the declared
// column type as the program needs them (yes/no as bool, money as double),
// and on a long result equal texts of a column shared through a small cache
// of the last ones, whose slots keep their buffers from one miss to the next.
class BareTexts {
public:
    QString text(const char* p, int n) {
        uint32_t h = 2166136261u;
        for (int i = 0; i < n; ++i)
            h = (h ^ uint8_t(p[i])) * 16777619u;
        Slot& e = m_slots[h % 31];
        if (e.used && e.hash == h && e.bytes.size() == size_t(n) && std::memcmp(e.bytes.data(), p, size_t(n)) == 0)
            return e.text;
        e.used = true;
        e.hash = h;
        e.bytes.assign(p, size_t(n));
        e.text = QString::fromUtf8(p, n);
        return e.text;
    }

private:
    struct Slot {
        bool used = false;
        uint32_t hash = 0;
        std::string bytes;
        QString text;
    };
    Slot m_slots[31];
};

enum class BareType { Other, Boolean, Double };

BareType bareType(sqlite3_stmt* st, int c) {
    const char* d = sqlite3_column_decltype(st, c);
    const QByteArray decl = d ? QByteArray(d).toUpper() : QByteArray();
    if (decl.startsWith("BOOL"))
        return BareType::Boolean;
    if (decl.startsWith("DOUBLE") || decl.startsWith("REAL") || decl.startsWith("FLOAT"))
        return BareType::Double;
    return BareType::Other;
}

QVariant bareValue(sqlite3_stmt* st, int c, BareType type, BareTexts* texts) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(st, c);
        if (type == BareType::Boolean)
            return QVariant(n != 0);
        if (type == BareType::Double)
            return QVariant(double(n));
        return QVariant(qlonglong(n));
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        const int n = sqlite3_column_bytes(st, c);
        return QVariant(texts ? texts->text(p, n) : QString::fromUtf8(p, n));
    }
    }
}

// Reads the whole result into out. A short result (a look-up) builds no text
// caches: sharing texts pays only from some dozens of rows on.
void bareRead(sqlite3_stmt* st, BareRows& out) {
    constexpr int kShareTextsFrom = 64;
    out.clear();
    out.columns = sqlite3_column_count(st);
    std::vector<BareType> types(size_t(out.columns));
    for (int c = 0; c < out.columns; ++c)
        types[size_t(c)] = bareType(st, c);
    std::vector<BareTexts> texts;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (out.rows == kShareTextsFrom)
            texts.resize(size_t(out.columns));
        for (int c = 0; c < out.columns; ++c)
            out.push(bareValue(st, c, types[size_t(c)], texts.empty() ? nullptr : &texts[size_t(c)]));
        ++out.rows;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

void bindText(sqlite3_stmt* st, const char* name, const QString& value) {
    const QByteArray v = value.toUtf8();
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

int columnOf(sqlite3_stmt* st, const char* name) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (std::string(sqlite3_column_name(st, c)) == name)
            return c;
    throw std::runtime_error(std::string("no column ") + name);
}

// --- process figures --------------------------------------------------------

double statusMB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Resident memory now, after handing freed heap back to the system, so that
// a difference is what the values really hold.
double residentMB() {
    malloc_trim(0);
    return statusMB("VmRSS:");
}

// The highest resident memory since the last resetPeak().
double peakMB() { return statusMB("VmHWM:"); }
void resetPeak() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Resident growth and peak growth of one run of work.
struct MemoryCost {
    double resident = 0, peak = 0;
};
template <class Work>
MemoryCost measureMemory(Work work) {
    resetPeak();
    const double before = residentMB();
    work();
    const double peak = peakMB();
    return {residentMB() - before, peak - before};
}

// --- the shared state of the benchmarks --------------------------------------

struct Context {
    TqmsvkrDMForm* dm = nullptr;
    sqlite3* h = nullptr;
    QStringList cards;         // card numbers to look up, spread over the table
    QString time1, time2;      // the last full month of bills
    BareRows members;          // the member list as the bare loop reads it
    int nameColumn = -1, phoneColumn = -1, cardColumn = -1, typeColumn = -1, disabledColumn = -1;
    QString prospectType = QStringLiteral("意向会员");
    // The member panel's statements in its order; which one lists the bills.
    QStringList panelSql;
    size_t billsStatement = 0;
    int billNumberColumn = 0;
    // The reminder lists' selects of the due rows, with their parameters.
    std::vector<std::pair<QString, QVariantMap>> reminderSql;
    QDate today;
};

Context g;

// 1. The member list, all rows into memory, the way the windows open it:
// closed first, so no storage of an earlier result is reused.
void openMemberListDataSet(benchmark::State& state) {
    for (auto _ : state) {
        g.dm->ADODS_hyxx->close();
        g.dm->ADODS_hyxx->open();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
    g.dm->ADODS_hyxx->close();
}

void openMemberListBare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, rows);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.size);
        n = rows.rows;
    }
    state.counters["rows"] = n;
}

// The engine alone: stepping the rows without reading a column (the floor).
void openMemberListStepOnly(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(st);
    }
    state.counters["rows"] = n;
}

// The rows a member list shows: members in use, no prospects.
bool listedMember(const BareRows& rows, int r) {
    return !rows.at(r, g.disabledColumn).toBool() && rows.at(r, g.typeColumn).toString() != g.prospectType &&
           rows.at(r, g.cardColumn).toString() != WalkInCard;
}

// 1w. The member list window as the menu opens it (the real window, offscreen):
// its list opened, filtered to the members in use, laid out in its grid.
void openMemberListWindow(benchmark::State& state) {
    for (auto _ : state) {
        g.dm->ADODS_hyxx->close();
        hyxxForm->prepare();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
}

// The same rows read by the fair bare loop, then the listed members picked out.
void openMemberListWindowBare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, rows);
        sqlite3_finalize(st);
        std::vector<int> visible;
        visible.reserve(size_t(rows.rows));
        for (int r = 0; r < rows.rows; ++r)
            if (listedMember(rows, r))
                visible.push_back(r);
        benchmark::DoNotOptimize(visible.data());
        n = int(visible.size());
    }
    state.counters["rows"] = n;
}

// 2. The member list window's search by name (its 查询), over the open list.
const QString kSearchName = QStringLiteral("张");

void likeFilterDataSet(benchmark::State& state) {
    if (!g.dm->ADODS_hyxx->isOpen())
        hyxxForm->prepare();
    hyxxForm->Edit1->setText(kSearchName);
    for (auto _ : state) {
        hyxxForm->BitBtn1Click();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
    hyxxForm->Edit1->clear();
}

void likeFilterPlainLoop(benchmark::State& state) {
    std::vector<int> visible;
    for (auto _ : state) {
        visible.clear();
        visible.reserve(size_t(g.members.rows));
        for (int r = 0; r < g.members.rows; ++r) {
            if (!listedMember(g.members, r))
                continue;
            const QVariant& n = g.members.at(r, g.nameColumn);
            if (!n.isNull() && n.toString().contains(kSearchName, Qt::CaseInsensitive))
                visible.push_back(r);
        }
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["rows"] = double(visible.size());
}

// 3. One member by card number through the index.
void memberByCardDataSet(benchmark::State& state) {
    db::DataSet* q = g.dm->ADOQ_hykhxx;
    int i = 0;
    for (auto _ : state) {
        // Closed first, as every window does before it opens a look-up again:
        // no storage of the last result is reused.
        q->close();
        q->setParam(QStringLiteral("hykh"), g.cards[i++ % g.cards.size()]);
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    q->close();
}

void memberByCardBare(benchmark::State& state) {
    sqlite3_stmt* st = prepare(g.h, g.dm->ADOQ_hykhxx->sql());
    int i = 0;
    for (auto _ : state) {
        BareRows rows;
        bindText(st, ":hykh", g.cards[i++ % g.cards.size()]);
        bareRead(st, rows);
        benchmark::DoNotOptimize(rows.size);
    }
    sqlite3_finalize(st);
}

// 3p. The member panel's look-up by card (card + Enter): the member, his debt,
// his photo and the six history grids.
void memberPanelLookup(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const bool found = mainForm->loadMember(g.cards[i++ % g.cards.size()]);
        benchmark::DoNotOptimize(found);
    }
}

// The same statements through the data layer alone: datasets of their own,
// bound to no grid, opened again at every look-up as the panel's grids open
// theirs. Against the look-up this is the share of the widgets (the grids
// laid out and their columns fitted to the texts, the labels); against the
// bare loop, the data layer's.
void memberPanelDataSets(benchmark::State& state) {
    std::vector<std::unique_ptr<db::DataSet>> sets;
    for (const QString& sql : g.panelSql)
        sets.push_back(std::make_unique<db::DataSet>(&g.dm->mainADOC, QStringLiteral("panel_%1").arg(sets.size()), sql));
    db::DataSet lines(&g.dm->mainADOC, QStringLiteral("panel_lines"), g.dm->ADOQ_mainxfmx->sql());
    int i = 0;
    for (auto _ : state) {
        const QString card = g.cards[i++ % g.cards.size()];
        QString newestBill = NoMatchKey;
        for (size_t k = 0; k < sets.size(); ++k) {
            db::DataSet& ds = *sets[k];
            for (const QString& p : ds.paramNames())
                ds.setParam(p, card);
            ds.open();
            if (k == g.billsStatement && !ds.isEmpty())
                newestBill = ds.asString(g.billNumberColumn);
        }
        for (const QString& p : lines.paramNames())
            lines.setParam(p, newestBill);
        lines.open();
        benchmark::DoNotOptimize(lines.recordCount());
    }
}

// The same statements through the engine, every parameter bound to the card
// (the bill lines to the newest bill), read by the fair bare loop.
void memberPanelLookupBare(benchmark::State& state) {
    std::vector<sqlite3_stmt*> sts;
    for (const QString& sql : g.panelSql)
        sts.push_back(prepare(g.h, sql));
    sqlite3_stmt* lines = prepare(g.h, g.dm->ADOQ_mainxfmx->sql());
    int i = 0;
    for (auto _ : state) {
        const QString card = g.cards[i++ % g.cards.size()];
        QString newestBill = NoMatchKey;
        for (size_t k = 0; k < sts.size(); ++k) {
            for (int p = 1; p <= sqlite3_bind_parameter_count(sts[k]); ++p)
                bindText(sts[k], sqlite3_bind_parameter_name(sts[k], p), card);
            BareRows rows;
            bareRead(sts[k], rows);
            if (k == g.billsStatement && rows.rows > 0)
                newestBill = rows.at(0, g.billNumberColumn).toString();
            benchmark::DoNotOptimize(rows.size);
        }
        for (int p = 1; p <= sqlite3_bind_parameter_count(lines); ++p)
            bindText(lines, sqlite3_bind_parameter_name(lines, p), newestBill);
        BareRows rows;
        bareRead(lines, rows);
        benchmark::DoNotOptimize(rows.size);
    }
    for (sqlite3_stmt* st : sts)
        sqlite3_finalize(st);
    sqlite3_finalize(lines);
}

// L. The daily reminder at login: the five lists built for the look-ahead of
// the settings.
void reminderListsBuild(benchmark::State& state) {
    const ReminderLookAhead days = reminders::readLookAhead();
    for (auto _ : state)
        BuildReminderLists(days, g.today);
    for (ReminderList list : kReminderLists)
        reminders::datasetOf(list).close();
}

// The bare selects of the same due rows, read by the fair bare loop.
void reminderListsBare(benchmark::State& state) {
    std::vector<std::pair<sqlite3_stmt*, QVariantMap>> sts;
    for (const auto& [sql, params] : g.reminderSql)
        sts.push_back({prepare(g.h, sql), params});
    for (auto _ : state) {
        for (auto& [st, params] : sts) {
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                bindText(st, (QStringLiteral(":") + it.key()).toUtf8().constData(), it.value().toString());
            BareRows rows;
            bareRead(st, rows);
            benchmark::DoNotOptimize(rows.size);
        }
    }
    for (auto& [st, params] : sts)
        sqlite3_finalize(st);
}

// 4. One month of bills, and of service lines summed per item, for the
// statistics; closed before each opening, as the windows do.
void monthDataSet(benchmark::State& state, db::DataSet* q) {
    for (auto _ : state) {
        q->close();
        q->setParam(QStringLiteral("time1"), g.time1);
        q->setParam(QStringLiteral("time2"), g.time2);
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    state.counters["rows"] = q->recordCount();
    q->close();
}

void monthBare(benchmark::State& state, db::DataSet* q) {
    sqlite3_stmt* st = prepare(g.h, q->sql());
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        bindText(st, ":time1", g.time1);
        bindText(st, ":time2", g.time2);
        bareRead(st, rows);
        benchmark::DoNotOptimize(rows.size);
        n = rows.rows;
    }
    state.counters["rows"] = n;
    sqlite3_finalize(st);
}

// 4c. The comprehensive statistics of one month: the two sums of the takings.
void monthTakings(benchmark::State& state) {
    const periodquery::Period month{g.time1.left(10), g.time2.left(10)};
    for (auto _ : state) {
        const TakingsTotals t = ComputeTakings(month, QString());
        benchmark::DoNotOptimize(t.paymentTotal() + t.billTotal());
    }
}

void monthTakingsBare(benchmark::State& state) {
    const QStringList sql = {
        QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from [会员交费] "
                       "where [交费日期]>=:time1 and [交费日期]<=:time2"),
        QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from "
                       "[会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2")};
    // Prepared once, as the general query keeps the statements of the texts
    // it ran last.
    std::vector<sqlite3_stmt*> statements;
    for (const QString& text : sql)
        statements.push_back(prepare(g.h, text));
    for (auto _ : state) {
        double total = 0;
        for (sqlite3_stmt* st : statements) {
            bindText(st, ":time1", g.time1);
            bindText(st, ":time2", g.time2);
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    total += sqlite3_column_double(st, c);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(total);
    }
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
}

// 5. The first screen of the member grid: 40 rows of every column, as display texts.
void gridFirstScreenModel(benchmark::State& state) {
    db::DataSet* ds = g.dm->ADODS_hyxx;
    if (!ds->isOpen())
        ds->open();
    db::DataSetModel model(ds);
    const int columns = model.columnCount();
    for (auto _ : state) {
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
    }
    state.counters["rows"] = model.rowCount();
}

void gridFirstScreenPlain(benchmark::State& state) {
    for (auto _ : state) {
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < g.members.columns; ++c) {
                const QVariant& v = g.members.at(r, c);
                QVariant text = v.typeId() == QMetaType::Double ? QVariant(QString::number(v.toDouble(), 'g', 15))
                                                                 : QVariant(v.toString());
                benchmark::DoNotOptimize(text);
            }
    }
    state.counters["rows"] = g.members.rows;
}

// G1. A grid over many rows costs what a grid over few rows costs: shown, moved
// to the last row and painted, on 100 000 rows and on 1 000.
QString generatedRows(int n) {
    return QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1)"
                          " select i as [编号], 'row'||i as [名称], i*0.5 as [金额] from n")
        .arg(n);
}

void gridOverRows(benchmark::State& state, int rows) {
    db::DataSet ds(&g.dm->mainADOC, QStringLiteral("grid_rows"), generatedRows(rows));
    ds.open();
    for (auto _ : state) {
        DataGrid grid;
        grid.resize(600, 400);
        grid.setDataSet(&ds);
        grid.show();
        ds.last();
        benchmark::DoNotOptimize(grid.viewport()->grab());
        ds.first();
    }
    state.counters["rows"] = ds.recordCount();
}

// G2. A report's walk over the 100 000 rows of a dataset that a visible grid
// is bound to, against the same walk over the dataset alone.
double walkRows(db::DataSet& ds, bool inWalk) {
    const int amount = ds.fieldIndexOrThrow(QStringLiteral("金额"));
    double sum = 0;
    std::optional<db::DataSet::Walk> walk;
    if (inWalk)
        walk.emplace(ds);
    for (ds.first(); !ds.eof(); ds.next())
        sum += ds.asDouble(amount);
    return sum;
}

void walkDataSet(benchmark::State& state, bool withGrid, bool inWalk) {
    db::DataSet ds(&g.dm->mainADOC, QStringLiteral("walk_rows"), generatedRows(100000));
    ds.open();
    std::unique_ptr<DataGrid> grid;
    if (withGrid) {
        grid = std::make_unique<DataGrid>();
        grid->resize(600, 400);
        grid->setDataSet(&ds);
        grid->show();
        QApplication::processEvents();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(walkRows(ds, inWalk));
    state.counters["rows"] = ds.recordCount();
}

// --- window paths ---------------------------------------------------------------
//
// What the user clicks, through the windows' own public paths (an opener's
// preparation, a preset of a strip), timed until the window is painted. The
// bare side replays the statements the path ran, recorded from the engine
// with their parameters as bound (on every connection the program opens), so
// it follows the statements as they change; it reads them with the fair bare
// loop. A chart's floor is one Qt Charts set of the same bars, with their
// marks, in a view of the same size, painted. A window's floor also paints
// the window as it stands (the grids and tabs are the toolkit's).

struct StatementLog {
    bool on = false;
    QStringList sql;
};
StatementLog g_log;

int logStatement(unsigned type, void*, void* p, void* x) {
    if (type != SQLITE_TRACE_STMT || !g_log.on)
        return 0;
    // A trigger's program is part of the statement that fired it.
    const char* text = static_cast<const char*>(x);
    if (text && text[0] == '-' && text[1] == '-')
        return 0;
    if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
        g_log.sql << QString::fromUtf8(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

void traceConnection(sqlite3* h) { sqlite3_trace_v2(h, SQLITE_TRACE_STMT, logStatement, nullptr); }

// Every connection opened after start-up (a second reader, say) is traced too.
int traceNewConnection(sqlite3* h, char**, const sqlite3_api_routines*) {
    traceConnection(h);
    return SQLITE_OK;
}

// The recorded statements, prepared once (as the program keeps its own
// prepared), run in their order: selects read whole, the rest stepped.
class Replay {
public:
    explicit Replay(const QStringList& sql) {
        for (const QString& s : sql)
            m_sts.push_back(prepare(g.h, s));
    }
    ~Replay() {
        for (sqlite3_stmt* st : m_sts)
            sqlite3_finalize(st);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    int run() {
        int rows = 0;
        for (sqlite3_stmt* st : m_sts) {
            if (sqlite3_column_count(st) > 0) {
                BareRows r;
                bareRead(st, r);
                rows += r.rows;
                benchmark::DoNotOptimize(r.size);
                continue;
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(g.h));
            sqlite3_reset(st);
        }
        return rows;
    }
    size_t size() const { return m_sts.size(); }

private:
    std::vector<sqlite3_stmt*> m_sts;
};

// Rows of a statement of the data module over the given parameters, by the engine.
int bareCount(const QString& sql, const QVariantMap& params) {
    sqlite3_stmt* st = prepare(g.h, QStringLiteral("select count(*) from (%1)").arg(sql));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        bindText(st, (QStringLiteral(":") + it.key()).toUtf8().constData(), it.value().toString());
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// The bars of a chart as the window built them: labels, heights, view size.
struct Bars {
    QStringList labels;
    QList<double> values;
    QSize size;
};

Bars barsOf(const db::DataSet& ds, const QString& label, const QString& value, const QWidget* view) {
    Bars b;
    b.size = view->size();
    if (!ds.isOpen())
        return b;
    const int lc = ds.fieldIndexOrThrow(label), vc = ds.fieldIndexOrThrow(value);
    for (int r = 0; r < ds.recordCount(); ++r) {
        b.labels << ds.valueAt(r, lc).toString();
        b.values << ds.valueAt(r, vc).toDouble();
    }
    return b;
}

// One set of all the bars, a category axis and a value axis, the marks shown.
void paintOneSet(const Bars& b) {
    QChartView view;
    view.resize(b.size);
    auto* set = new QBarSet(QString());
    set->append(b.values);
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    QChart* chart = view.chart();
    chart->addSeries(series);
    // Categories are unique on an axis: repeated labels are told apart.
    QStringList categories;
    QSet<QString> seen;
    for (QString c : b.labels) {
        while (seen.contains(c))
            c += QChar(0x200B);
        seen.insert(c);
        categories << c;
    }
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    benchmark::DoNotOptimize(view.grab());
}

// Bars the chart builder makes for n rows (n for a builder linear in its bars).
qint64 barsBuiltFor(int rows) {
    db::DataSet ds(&g.dm->mainADOC, QStringLiteral("bar_probe"), generatedRows(rows));
    ds.open();
    barchart::BarChartView view;
    const barchart::BarSeries* s =
        periodquery::buildBarChart(&view, ds, QStringLiteral("名称"), QStringLiteral("金额"), barchart::Measure::Money);
    return s ? s->count() : 0;
}

// A builder that gives every row its own set of n slots makes n² bars: past
// some ten thousand the machine freezes for minutes and runs out of memory.
// A builder linear in its bars is run on the largest chart (所有).
bool g_squareCharts = false;
qint64 barsFor(int rows) { return g_squareCharts ? qint64(rows) * rows : rows; }
qint64 maxBars() { return g_squareCharts ? 20000 : 200000; }

// Past this the machine, which others share, would start to swap or kill:
// a case that holds more stops with that figure.
constexpr double kMaxResidentMB = 4096;
bool overMemory() { return statusMB("VmRSS:") > kMaxResidentMB; }
QString overMemoryText() {
    return QStringLiteral("未运行完：常驻内存 %1 MB，超过 %2 MB").arg(statusMB("VmRSS:"), 0, 'f', 0).arg(kMaxResidentMB);
}

struct WindowPath {
    std::function<void()> enter;  // the window brought to where the click happens (not timed)
    std::function<void()> open;   // the click, through the window's path
    std::function<void()> paint;  // until the user sees the result painted
    std::function<void()> close;  // what the window does between two clicks (not timed)
    std::function<std::vector<Bars>()> bars; // the charts the click built
    std::function<int()> chartRows;          // the rows the largest chart will show, by the engine
    std::function<void()> floorPaint;        // the window painted as it stands (the floor's share)
    std::function<void()> leave;             // the window closed (not timed)
};

struct WindowCase : WindowPath {
    bool recorded = false;
    // Filled by record():
    QStringList statements;
    std::vector<Bars> charts;
    std::unique_ptr<Replay> replay;
    QString skipped;
};

// Runs the click once to warm the caches, then once recorded; prepares the replay.
void record(WindowCase& c) {
    c.recorded = true;
    if (c.chartRows) {
        const int rows = c.chartRows();
        if (barsFor(rows) > maxBars()) {
            c.skipped = QStringLiteral("未运行：图表 %1 行要建 %2 个柱（%3）")
                            .arg(rows)
                            .arg(barsFor(rows))
                            .arg(g_squareCharts ? QStringLiteral("构建与行数平方成正比")
                                                : QStringLiteral("超过 %1 个柱").arg(maxBars()));
            return;
        }
    }
    c.enter();
    c.open();
    c.paint();
    if (overMemory()) {
        c.skipped = overMemoryText();
        c.close();
        c.leave();
        return;
    }
    c.close();
    g_log.sql.clear();
    g_log.on = true;
    c.open();
    c.paint();
    g_log.on = false;
    c.statements = g_log.sql;
    if (c.bars)
        c.charts = c.bars();
    c.close();
    c.leave();
    c.replay = std::make_unique<Replay>(c.statements);
}

std::map<std::string, std::unique_ptr<WindowCase>> g_windows;

// The case, recorded at its first use (a filter may leave it out).
WindowCase& windowCase(const std::string& name) {
    WindowCase& c = *g_windows.at(name);
    if (!c.recorded) {
        QElapsedTimer t;
        t.start();
        record(c);
        std::printf("%s：%s\n", name.c_str(),
                    c.skipped.isEmpty() ? qPrintable(QStringLiteral("%1 条语句，%2 个图表，录制 %3 ms")
                                                         .arg(c.statements.size()).arg(c.charts.size()).arg(t.elapsed()))
                                        : qPrintable(c.skipped));
        std::fflush(stdout);
    }
    return c;
}

void windowOurs(benchmark::State& state, const std::string& name) {
    WindowCase& c = windowCase(name);
    if (!c.skipped.isEmpty()) {
        state.SkipWithError(c.skipped.toStdString().c_str());
        return;
    }
    c.enter();
    for (auto _ : state) {
        c.open();
        c.paint();
        state.PauseTiming();
        c.close();
        if (overMemory()) {
            c.skipped = overMemoryText();
            state.SkipWithError(c.skipped.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    c.leave();
    state.counters["statements"] = double(c.statements.size());
}

void windowBare(benchmark::State& state, const std::string& name) {
    WindowCase& c = windowCase(name);
    if (!c.skipped.isEmpty() || !c.replay) {
        state.SkipWithError(c.skipped.toStdString().c_str());
        return;
    }
    // The window shows what the click showed, for the floor's painting.
    c.enter();
    if (c.floorPaint) {
        c.open();
        c.paint();
    }
    int rows = 0;
    for (auto _ : state) {
        rows = c.replay->run();
        for (const Bars& b : c.charts)
            paintOneSet(b);
        if (c.floorPaint)
            c.floorPaint();
        if (overMemory()) {
            c.skipped = overMemoryText();
            state.SkipWithError(c.skipped.toStdString().c_str());
            break;
        }
    }
    if (c.floorPaint)
        c.close();
    c.leave();
    state.counters["rows"] = rows;
}

// The chart alone: the window's builder on the rows the click read, in a view
// of the window's size and painted, against one set of the same bars.
struct ChartCase {
    std::string window;         // the window case whose click reads the rows
    std::function<db::DataSet*()> ds;
    QString label, value, title;
};
std::map<std::string, ChartCase> g_charts;

void chartOurs(benchmark::State& state, const std::string& name) {
    const ChartCase& k = g_charts.at(name);
    WindowCase& c = windowCase(k.window);
    if (!c.skipped.isEmpty() || c.charts.empty()) {
        state.SkipWithError(c.skipped.toStdString().c_str());
        return;
    }
    c.enter();
    c.open();
    db::DataSet& ds = *k.ds();
    for (auto _ : state) {
        {
            barchart::BarChartView view;
            view.resize(c.charts.front().size);
            periodquery::buildBarChart(&view, ds, k.label, k.value, barchart::Measure::Money, k.title);
            benchmark::DoNotOptimize(view.grab());
        }
        if (overMemory()) {
            state.SkipWithError(overMemoryText().toStdString().c_str());
            break;
        }
    }
    state.counters["bars"] = ds.recordCount();
    c.close();
    c.leave();
}

void chartOneSet(benchmark::State& state, const std::string& name) {
    WindowCase& c = windowCase(g_charts.at(name).window);
    if (!c.skipped.isEmpty() || c.charts.empty()) {
        state.SkipWithError(c.skipped.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        paintOneSet(c.charts.front());
        if (overMemory()) {
            state.SkipWithError(overMemoryText().toStdString().c_str());
            break;
        }
    }
    state.counters["bars"] = double(c.charts.front().values.size());
}

// Shows a window the way its opener does (offscreen), so that it paints at
// the size of the screen.
void showWindow(QWidget* w) {
    if (!w->isVisible()) {
        w->resize(1366, 740);
        w->show();
    }
    QApplication::processEvents();
}

void paintWindow(QWidget* w, std::initializer_list<QWidget*> charts) {
    showWindow(w);
    benchmark::DoNotOptimize(w->grab());
    for (QWidget* c : charts)
        benchmark::DoNotOptimize(c->grab());
}

int tabOf(QTabWidget* tabs, QWidget* inside) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == inside || tabs->widget(i)->isAncestorOf(inside))
            return i;
    return 0;
}

periodquery::Period periodOf(DatePreset preset) {
    const DayRange r = dateperiod::rangeOf(preset, dateperiod::today());
    return {dateperiod::dayText(r.first), dateperiod::dayText(r.last)};
}

// The rows the year of bill lines holds, by the engine (the window may read
// them on in steps after its first screen).
int g_yearLines = 0;

// Until the lines of the year are all in, the events handled meanwhile.
void waitForYearLines() {
    db::DataSet& ds = *g.dm->ADOQ_hyxfmx;
    QElapsedTimer t;
    t.start();
    while (ds.recordCount() < g_yearLines && t.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Until no read of the datasets goes on (a chart is drawn when its rows are in).
void waitForReads(std::initializer_list<db::DataSet*> sets) {
    QElapsedTimer t;
    t.start();
    auto busy = [&] {
        for (db::DataSet* ds : sets)
            if (ds && ds->reading())
                return true;
        return false;
    };
    while (busy() && t.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

void setUpWindowCases() {
    TqmsvkrDMForm& dm = *g.dm;
    const periodquery::Period today = periodquery::Period::today();
    g_squareCharts = barsBuiltFor(100) > 200;
    std::printf("图表构建：100 行建 %lld 个柱%s\n", (long long)barsBuiltFor(100),
                g_squareCharts ? "（与行数平方成正比：大图表的用例不运行）" : "");

    auto add = [](const std::string& name, WindowPath path) {
        auto c = std::make_unique<WindowCase>();
        static_cast<WindowPath&>(*c) = std::move(path);
        g_windows[name] = std::move(c);
    };
    const auto none = [] {};
    if (hyxftjForm) {
        ThyxftjForm* f = hyxftjForm;
        add("hyxftj_open", {
            none,
            [f] { f->prepare(); },
            [f] { paintWindow(f, {f->DBChart1}); },
            [f] { f->reject(); },
            [f, &dm] { return std::vector<Bars>{barsOf(*dm.ADOQ_hyxfph, QStringLiteral("会员姓名"), QStringLiteral("消费金额"), f->DBChart1)}; },
            [&dm, today] { return bareCount(dm.ADOQ_hyxfph->sql(), today.params()); },
            [f] { benchmark::DoNotOptimize(f->grab()); },
            none,
        });
        // The window opened on the tab of the page widget, shown. Where its
        // opener would build a chart past maxBars() only the lines' grid is
        // bound, as the opener binds it.
        const bool openerSafe = barsFor(bareCount(dm.ADOQ_hyxfph->sql(), today.params())) <= maxBars();
        const auto onTab = [f, &dm, openerSafe](QWidget* page, bool chart) {
            return [f, &dm, openerSafe, page, chart] {
                if (openerSafe)
                    f->prepare();
                else
                    f->DBGrid3->setDataSet(dm.ADOQ_hyxfmx);
                f->PageControl1->setCurrentIndex(tabOf(f->PageControl1, page));
                if (chart)
                    f->RadioButton2->setChecked(true);
                showWindow(f);
            };
        };
        // A preset of the ranking's strip, the chart shown.
        const auto ranking = [f, &dm, onTab, none](DatePreset preset) {
            const periodquery::Period p = periodOf(preset);
            return WindowPath{
                onTab(f->Panel4, true),
                [f, p] { f->runRanking(p, false); },
                [f, &dm] {
                    waitForReads({dm.ADOQ_hyxfph, dm.ADOQ_hyxfphX});
                    benchmark::DoNotOptimize(f->DBChart1->grab());
                },
                none,
                [f, &dm] { return std::vector<Bars>{barsOf(*dm.ADOQ_hyxfph, QStringLiteral("会员姓名"), QStringLiteral("消费金额"), f->DBChart1)}; },
                [&dm, p] { return bareCount(dm.ADOQ_hyxfph->sql(), p.params()); },
                {},
                [f] { f->reject(); },
            };
        };
        add("ranking_7days", ranking(DatePreset::Days7));
        add("ranking_all", ranking(DatePreset::All));
        // One year of bill lines on their tab: the first screen, then every row.
        const periodquery::Period year{dateperiod::dayText(dateperiod::today().addYears(-1).addDays(1)),
                                       dateperiod::dayText(dateperiod::today())};
        g_yearLines = bareCount(dm.ADOQ_hyxfmx->sql(), year.params());
        const auto lines = [f, year, onTab, none](bool whole) {
            return WindowPath{
                onTab(f->Panel2, false),
                [f, year] { f->runLines(year, false); },
                [f, whole] {
                    QApplication::processEvents();
                    benchmark::DoNotOptimize(f->DBGrid3->grab());
                    if (whole)
                        waitForYearLines();
                },
                none,
                {},
                {},
                {},
                [f] { f->reject(); },
            };
        };
        add("lines_year_first", lines(false));
        add("lines_year", lines(true));
    }
    if (hyjftjForm) {
        ThyjftjForm* f = hyjftjForm;
        add("hyjftj_open", {
            none,
            [f] { f->prepare(); },
            [f] { paintWindow(f, {f->DBChart1}); },
            [f] { f->reject(); },
            [f, &dm] { return std::vector<Bars>{barsOf(*dm.ADOQ_tcxftj, QStringLiteral("会员姓名"), QStringLiteral("交费金额"), f->DBChart1)}; },
            [&dm, today] { return bareCount(dm.ADOQ_tcxftj->sql(), today.params()); },
            [f] { benchmark::DoNotOptimize(f->grab()); },
            none,
        });
    }
    if (xffxForm) {
        TxffxForm* f = xffxForm;
        add("xffx_open", {
            none,
            [f] { f->prepare(); },
            [f] { paintWindow(f, {f->DBChart1, f->DBChart2}); },
            [f] { f->reject(); },
            [f, &dm] {
                return std::vector<Bars>{barsOf(*dm.ADOQ_hlxffx, QStringLiteral("项目名称"), QStringLiteral("消费金额"), f->DBChart1),
                                         barsOf(*dm.ADOQ_cpxffx, QStringLiteral("项目名称"), QStringLiteral("消费金额"), f->DBChart2)};
            },
            [&dm, today] { return std::max(bareCount(dm.ADOQ_hlxffx->sql(), today.params()), bareCount(dm.ADOQ_cpxffx->sql(), today.params())); },
            [f] { benchmark::DoNotOptimize(f->grab()); },
            none,
        });
    }
    if (hyxftjForm) {
        const QString title = QStringLiteral("按消费金额统计");
        g_charts["chart_ranking_7days"] = {"ranking_7days", [&dm] { return dm.ADOQ_hyxfph; }, QStringLiteral("会员姓名"),
                                           QStringLiteral("消费金额"), title};
        g_charts["chart_ranking_all"] = {"ranking_all", [&dm] { return dm.ADOQ_hyxfph; }, QStringLiteral("会员姓名"),
                                         QStringLiteral("消费金额"), title};
    }
}

// --- stalls of the statistics windows ------------------------------------------
//
// How long the window's event loop stops while a period is read: a timer on
// the GUI thread ticks every 10 ms and the longest gap between two ticks is
// the stall. The click runs from the event loop like the operator's, and the
// case ends when every read it started has all its rows (charts drawn).

struct StallCase {
    QString window, what;
    QWidget* shown;
    std::function<void()> before; // the tab, the view
    std::function<void()> click;
    std::vector<db::DataSet*> reads;
};

// The longest gap, where it ended (ms after the click) and the rows of the
// first read by then.
struct Stall {
    qint64 longest = 0;
    qint64 at = 0;
    int rows = 0;
};

Stall longestStall(const StallCase& c, qint64* total) {
    QEventLoop loop;
    QElapsedTimer since, all;
    Stall stall;
    qint64& longest = stall.longest;
    bool clicked = false;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 gap = since.restart();
        if (gap > longest && clicked) {
            stall.at = all.elapsed();
            stall.rows = c.reads.front()->loadedCount();
        }
        longest = std::max(longest, gap);
        if (!clicked)
            return;
        bool busy = false;
        for (db::DataSet* ds : c.reads)
            busy = busy || ds->reading();
        if (!busy || all.elapsed() > 120000)
            loop.quit();
    });
    QTimer::singleShot(20, &loop, [&] {
        longest = std::max(longest, since.restart());
        all.start();
        c.click();
        clicked = true;
    });
    since.start();
    tick.start();
    loop.exec();
    *total = all.elapsed();
    return stall;
}

void measureStalls() {
    TqmsvkrDMForm& dm = *g.dm;
    std::vector<StallCase> cases;
    const QDate today = dateperiod::today();
    const periodquery::Period year{dateperiod::dayText(QDate(today.year(), 1, 1)), dateperiod::dayText(today)};
    const int allX = dateperiod::spanOf(DatePreset::All).first + 2;
    const int monthX = dateperiod::spanOf(DatePreset::ThisMonth).first + 2;
    // A strip's 所有 and 本月, and 查询 over this year.
    auto periods = [&](const QString& window, const QString& tab, QWidget* shown, std::function<void()> before,
                       periodquery::PeriodPanel* panel, std::function<void()> query, std::vector<db::DataSet*> reads) {
        cases.push_back({window, tab + QStringLiteral(" 所有"), shown, before, [panel, allX] { panel->strip->clickAt(allX); }, reads});
        cases.push_back({window, tab + QStringLiteral(" 本月"), shown, before, [panel, monthX] { panel->strip->clickAt(monthX); }, reads});
        cases.push_back({window, tab + QStringLiteral(" 本年（查询）"), shown, before,
                         [panel, year, query] {
                             panel->strip->startEdit()->setDate(QDate::fromString(year.first, QStringLiteral("yyyy-MM-dd")));
                             panel->strip->endEdit()->setDate(QDate::fromString(year.last, QStringLiteral("yyyy-MM-dd")));
                             query();
                         },
                         reads});
    };
    if (ThyxftjForm* f = hyxftjForm) {
        const QString w = QStringLiteral("会员消费统计");
        auto tab = [f](QWidget* page, bool chart) {
            return [f, page, chart] {
                f->PageControl1->setCurrentIndex(tabOf(f->PageControl1, page));
                (chart ? f->RadioButton2 : f->RadioButton1)->setChecked(true);
            };
        };
        periods(w, QStringLiteral("会员消费单据查询"), f, tab(f->Panel1, false), f->Panel1, [f] { f->BitBtn1->click(); },
                {dm.ADOQ_hyxfdj});
        periods(w, QStringLiteral("会员消费明细"), f, tab(f->Panel2, false), f->Panel2, [f] { f->BitBtn2->click(); },
                {dm.ADOQ_hyxfmx});
        periods(w, QStringLiteral("会员挂账统计"), f, tab(f->Panel3, false), f->Panel3, [f] { f->BitBtn3->click(); },
                {dm.ADOQ_hygzdj});
        periods(w, QStringLiteral("会员消费排行 列表"), f, tab(f->Panel4, false), f->Panel4, [f] { f->BitBtn4->click(); },
                {dm.ADOQ_hyxfph, dm.ADOQ_hyxfphX});
        periods(w, QStringLiteral("会员消费排行 图表"), f, tab(f->Panel4, true), f->Panel4, [f] { f->BitBtn4->click(); },
                {dm.ADOQ_hyxfph, dm.ADOQ_hyxfphX});
    }
    if (ThyjftjForm* f = hyjftjForm) {
        const QString w = QStringLiteral("会员交费统计");
        auto tab = [f](int i) { return [f, i] { f->PageControl1->setCurrentIndex(i); }; };
        periods(w, QStringLiteral("会员交费统计"), f, tab(0), f->Panel1, [f] { f->BitBtn1->click(); }, {dm.ADOQ_hyjftj});
        periods(w, QStringLiteral("会员交费明细"), f, tab(1), f->Panel2, [f] { f->BitBtn2->click(); }, {dm.ADOQ_hyjfmx});
        periods(w, QStringLiteral("套餐交费排行 图表"), f, tab(2), f->Panel3, [f] { f->BitBtn3->click(); },
                {dm.ADOQ_tcxftj, dm.ADOQ_tcxftjS});
    }
    if (TxffxForm* f = xffxForm) {
        const QString w = QStringLiteral("消费分析");
        auto tab = [f](QTabWidget* inner, int page, int index) {
            return [f, inner, page, index] {
                f->PageControl1->setCurrentIndex(page);
                inner->setCurrentIndex(index);
            };
        };
        periods(w, QStringLiteral("护理消费汇总"), f, tab(f->PageControl2, 0, 0), f->Panel1, [f] { f->BitBtn1->click(); },
                {dm.ADOQ_hlxfhz, dm.ADOQ_hlxfhzX});
        periods(w, QStringLiteral("护理消费明细"), f, tab(f->PageControl2, 0, 1), f->Panel2, [f] { f->BitBtn2->click(); },
                {dm.ADOQ_hlxfmx});
        periods(w, QStringLiteral("护理 图表分析"), f, tab(f->PageControl2, 0, 2), f->Panel3, [f] { f->BitBtn3->click(); },
                {dm.ADOQ_hlxffx});
        periods(w, QStringLiteral("产品销售汇总"), f, tab(f->PageControl3, 1, 0), f->Panel4, [f] { f->BitBtn4->click(); },
                {dm.ADOQ_cpxfhz});
        periods(w, QStringLiteral("产品销售明细"), f, tab(f->PageControl3, 1, 1), f->Panel5, [f] { f->BitBtn5->click(); },
                {dm.ADOQ_cpxfmx});
        periods(w, QStringLiteral("产品 图表分析"), f, tab(f->PageControl3, 1, 2), f->Panel6, [f] { f->BitBtn6->click(); },
                {dm.ADOQ_cpxffx});
    }
    if (TygtctjForm* f = ygtctjForm) {
        const QString w = QStringLiteral("员工提成统计");
        periods(w, QStringLiteral("员工提成汇总"), f, [f] { f->PageControl1->setCurrentIndex(0); }, f->Panel1,
                [f] { f->BitBtn1->click(); }, {dm.ADOQ_ygtchz, dm.ADOQ_ygtchzX});
        periods(w, QStringLiteral("员工提成明细"), f, [f] { f->PageControl1->setCurrentIndex(1); }, f->Panel2,
                [f] { f->BitBtn2->click(); }, {dm.ADOQ_ygtcmx});
    }
    if (TzhtjForm* f = zhtjForm) {
        if (auto* takings = f->findChild<db::DataSet*>(QStringLiteral("ADOQ_zhtj")))
            periods(QStringLiteral("综合统计"), QString(), f, [] {}, f->Panel1, [f] { f->SpeedButton1->click(); }, {takings});
    }

    std::printf("统计窗口的停顿（GUI 线程上每 10 ms 一次的计时器两次之间最长的间隔；目标 ≤ 300 ms）：\n");
    std::fflush(stdout);
    QWidget* open = nullptr;
    qint64 worst = 0;
    // QMSVKR_BENCH_STALLS=1 runs every case, another text the cases whose name holds it.
    const QString only = qEnvironmentVariable("QMSVKR_BENCH_STALLS");
    for (const StallCase& c : cases) {
        if (only != QStringLiteral("1") && !(c.window + u' ' + c.what).contains(only))
            continue;
        if (open != c.shown) {
            if (auto* d = qobject_cast<QDialog*>(open))
                d->reject();
            open = c.shown;
            // The opening (today's lists), timed apart from the reads.
            QElapsedTimer t;
            t.start();
            if (auto* w = qobject_cast<ThyxftjForm*>(c.shown))
                w->prepare();
            else if (auto* w = qobject_cast<ThyjftjForm*>(c.shown))
                w->prepare();
            else if (auto* w = qobject_cast<TxffxForm*>(c.shown))
                w->prepare();
            else if (auto* w = qobject_cast<TygtctjForm*>(c.shown))
                w->prepare();
            else if (auto* w = qobject_cast<TzhtjForm*>(c.shown))
                w->prepare();
            showWindow(c.shown);
            std::printf("  %s 打开：%lld ms（等待光标自点击起）\n", qPrintable(c.window), t.elapsed());
        }
        c.before();
        QApplication::processEvents();
        qint64 total = 0;
        const Stall stall = longestStall(c, &total);
        worst = std::max(worst, stall.longest);
        std::printf("  %s %s：最长停顿 %lld ms（%s；止于点击后 %lld ms，已读 %d 行），读完 %lld ms\n", qPrintable(c.window),
                    qPrintable(c.what), stall.longest, stall.longest <= 300 ? "达到" : "未达到", stall.at, stall.rows, total);
        std::fflush(stdout);
    }
    if (auto* d = qobject_cast<QDialog*>(open))
        d->reject();
    std::printf("  最长停顿合计：%lld ms（目标 ≤ 300 ms %s）\n", worst, worst <= 300 ? "达到" : "未达到");
    std::fflush(stdout);
}

// P. 打印 on the lines of a year: from the click to the preview's first page
// on the screen, and the memory the preview holds and gives back on closing.
void measureYearLinesPreview() {
    if (!g_windows.count("lines_year") || !hyxfmxreportForm)
        return;
    WindowCase& c = *g_windows.at("lines_year");
    c.enter();
    c.open();
    c.paint();
    const int rows = g.dm->ADOQ_hyxfmx->recordCount();
    auto openPreviews = [] {
        QList<TVaspPreview*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVaspPreview*>(w))
                out << p;
        return out;
    };
    malloc_trim(0);
    const double before = residentMB();
    resetPeak();
    QElapsedTimer t;
    t.start();
    hyxftjForm->Panel2->printButton->click();
    TVaspPreview* preview = openPreviews().value(0);
    if (!preview) {
        std::printf("P 一年会员消费明细打印预览：没有打开预览\n");
        c.leave();
        return;
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(preview->pageView()->viewport()->grab());
    const qint64 firstPage = t.elapsed();
    const double shown = residentMB() - before, peak = peakMB() - before;
    const int pages = preview->pageCount();
    const int drawn = int(preview->pageView()->drawnPages().size());
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const double after = residentMB() - before;
    std::printf("P 一年会员消费明细打印预览（%d 行，%d 页，画了 %d 页）：点击打印 → 首页显示 %lld ms（目标 1000 ms %s）；"
                "常驻内存增加 %.1f MB（目标 300 MB %s），峰值增加 %.1f MB；关闭后比打开前多 %.1f MB\n",
                rows, pages, drawn, (long long)firstPage, firstPage <= 1000 ? "达到" : "未达到", shown,
                shown <= 300 ? "达到" : "未达到", peak, after);
    std::fflush(stdout);
    c.leave();
}

// --- stock and checkout cases --------------------------------------------------

// Binds the values in order to the statement's parameters 1..n, as the data
// layer binds a QVariant.
void bindValues(sqlite3_stmt* st, std::initializer_list<QVariant> values) {
    int i = 0;
    for (const QVariant& v : values) {
        ++i;
        switch (v.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(st, i); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_bind_int64(st, i, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

void runBare(sqlite3_stmt* st, std::initializer_list<QVariant> values) {
    bindValues(st, values);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

void queryBare(sqlite3_stmt* st, std::initializer_list<QVariant> values, BareRows& out) {
    bindValues(st, values);
    bareRead(st, out);
}

void execBare(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(g.h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "exec failed";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

// 6. One month of the stock movement journal: [库存变动明细] rebuilt from the
// month's document lines and opened, as the journal window's 查询 does.
void stockJournalRebuild(benchmark::State& state) {
    const periodquery::Period month{g.time1.left(10), g.time2.left(10)};
    db::DataSet& list = *g.dm->ADODS_kcbdmx;
    for (auto _ : state) {
        RebuildStockJournal(month);
        list.open();
        benchmark::DoNotOptimize(list.recordCount());
    }
    state.counters["rows"] = list.recordCount();
    list.close();
}

const QString kJournalInsert = QStringLiteral(
    "insert into [库存变动明细] ([日期],[产品编号],[产品名称],[单位],[规格],[变动说明],[业务类型],[增加库存],[减少库存],"
    "[变动前库存],[备注]) values(:rq,:cpbh,:cpmc,:dw,:gg,:bdsm,:ywlx,:zjkc,:jskc,:bdkc,:bz)");

// The same in one transaction with the statements prepared once: each line
// read into its values and bound to the insert, then the journal read.
void stockJournalBare(benchmark::State& state) {
    sqlite3_stmt* clear = prepare(g.h, QStringLiteral("delete from [库存变动明细]"));
    sqlite3_stmt* lines = prepare(g.h, g.dm->ADOQ_djhzmx->sql());
    sqlite3_stmt* insert = prepare(g.h, kJournalInsert);
    sqlite3_stmt* journal = prepare(g.h, g.dm->ADODS_kcbdmx->sql());
    const int kind = columnOf(lines, "业务类型"), quantity = columnOf(lines, "数量");
    const QString in = QStringLiteral("产品入库");
    int n = 0;
    for (auto _ : state) {
        execBare("begin");
        runBare(clear, {});
        bindText(lines, ":time1", g.time1);
        bindText(lines, ":time2", g.time2);
        const int columns = sqlite3_column_count(lines);
        std::vector<BareType> types(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            types[size_t(c)] = bareType(lines, c);
        std::vector<QVariant> v(static_cast<size_t>(columns));
        while (sqlite3_step(lines) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                v[size_t(c)] = bareValue(lines, c, types[size_t(c)], nullptr);
            const bool stockIn = v[size_t(kind)].toString() == in;
            const double q = v[size_t(quantity)].toDouble();
            // 日期 出入类型 业务类型 产品编号 产品名称 单位 规格 数量 变动前库存 备注
            runBare(insert, {v[0], v[3].toString(), v[4].toString(), v[5].toString(), v[6].toString(), v[1].toString(),
                             v[2].toString(), stockIn ? q : 0.0, stockIn ? 0.0 : q, v[8].toDouble(), v[9].toString()});
        }
        sqlite3_reset(lines);
        execBare("commit");
        BareRows rows;
        bareRead(journal, rows);
        benchmark::DoNotOptimize(rows.size);
        n = rows.rows;
    }
    state.counters["rows"] = n;
    for (sqlite3_stmt* st : {clear, lines, insert, journal})
        sqlite3_finalize(st);
}

// 7. The stock statistics window's list: every product, those in use shown.
void stockStatisticsDataSet(benchmark::State& state) {
    db::DataSet& ds = *g.dm->ADODS_cpxx;
    for (auto _ : state) {
        ds.close();
        applyFilter(ds, catalogue::EnabledOnly);
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.counters["rows"] = ds.recordCount();
    applyFilter(ds, QString());
    ds.close();
}

void stockStatisticsBare(benchmark::State& state) {
    sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_cpxx->sql());
    const int disabled = columnOf(st, "禁用");
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        bareRead(st, rows);
        std::vector<int> visible;
        visible.reserve(size_t(rows.rows));
        for (int r = 0; r < rows.rows; ++r)
            if (!rows.at(r, disabled).toBool())
                visible.push_back(r);
        benchmark::DoNotOptimize(visible.data());
        n = int(visible.size());
    }
    state.counters["rows"] = n;
    sqlite3_finalize(st);
}

// 8. The booking of a five-line bill of a member: three services, a product
// and a package session, paid in cash. After each booking the rows it wrote
// are deleted and the rows it changed restored (not timed), so that every
// booking meets the same database.
struct BookingCase {
    checkout::BillInput bill;
    // The tables the booking appends to, with their highest rowid before.
    std::vector<std::pair<QString, qint64>> appended;
    QString restore; // the updates that put the changed rows back
    QString productCode, packageItem;
};
BookingCase g_booking;

qint64 scalarInt(const QString& sql) {
    sqlite3_stmt* st = prepare(g.h, sql);
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

QString scalarText(const QString& sql) {
    sqlite3_stmt* st = prepare(g.h, sql);
    QString v;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
}

void undoBooking() {
    QString script = QStringLiteral("begin;");
    for (const auto& [table, rowid] : g_booking.appended)
        script += QStringLiteral("delete from [%1] where rowid>%2;").arg(table).arg(rowid);
    script += g_booking.restore + QStringLiteral("commit;");
    execBare(script.toUtf8().constData());
}

// The rows the booking wrote, dates masked: both sides must write the same.
QStringList bookedRows() {
    QStringList out;
    static const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    for (const auto& [table, rowid] : g_booking.appended) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, QStringLiteral("select * from [%1] where rowid>%2 order by rowid").arg(table).arg(rowid));
        bareRead(st, rows);
        // Keys the engine hands out ([编号]) differ by their nature.
        const int key = QString::fromUtf8(sqlite3_column_name(st, 0)) == QStringLiteral("编号") ? 0 : -1;
        for (int r = 0; r < rows.rows; ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columns; ++c)
                if (c != key)
                    cells << rows.at(r, c).toString();
            out << table + QStringLiteral(": ") + cells.join(u'|').replace(stamp, QStringLiteral("T"));
        }
        sqlite3_finalize(st);
    }
    return out;
}

QString changedRows() {
    return scalarText(QStringLiteral("select group_concat(x,'|') from (select quote([卡内余额])||quote([已消费金额])||"
                                     "quote([积分])||quote([余额累计]) as x from [会员信息] where [会员卡号]='%1' "
                                     "union all select quote([库存数量]) from [产品信息] where [产品编号]='%2' "
                                     "union all select quote([剩余次数]) from [会员套餐] where [会员卡号]='%1' and [项目编号]='%3')")
                          .arg(g_booking.bill.card, g_booking.productCode, g_booking.packageItem));
}

void prepareBooking() {
    // A member in use with a package session left; three services, a product in stock, two staff.
    sqlite3_stmt* st = prepare(g.h, QStringLiteral(
        "select t.[会员卡号], m.[会员姓名], t.[项目编号], s.[项目名称], s.[单价] from [会员套餐] t "
        "join [会员信息] m on m.[会员卡号]=t.[会员卡号] join [服务项目] s on s.[项目编号]=t.[项目编号] "
        "where t.[剩余次数]>=1 and m.[禁用]=0 and m.[会员卡号]<>'%1' order by t.rowid limit 1").arg(WalkInCard));
    if (sqlite3_step(st) != SQLITE_ROW)
        throw std::runtime_error("no member with package sessions");
    auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
    const QString card = text(0), name = text(1), packageItem = text(2), packageName = text(3);
    const double packagePrice = sqlite3_column_double(st, 4);
    sqlite3_finalize(st);

    BareRows services, product, staff;
    st = prepare(g.h, QStringLiteral("select [项目编号],[项目名称],[单价],[几天后回访],[几天护理一次],[启用积分],[积分] "
                                     "from [服务项目] where [禁用]=0 order by [项目编号] limit 3"));
    bareRead(st, services);
    sqlite3_finalize(st);
    st = prepare(g.h, QStringLiteral("select [产品编号],[产品名称],[售价] from [产品信息] where [禁用]=0 and [套装组合]=0 "
                                     "and [库存数量]>=1 order by [产品编号] limit 1"));
    bareRead(st, product);
    sqlite3_finalize(st);
    st = prepare(g.h, QStringLiteral("select [员工编号],[员工姓名],[员工类型] from [员工信息] where [禁用]=0 order by [员工编号] limit 2"));
    bareRead(st, staff);
    sqlite3_finalize(st);
    if (services.rows < 3 || product.rows < 1 || staff.rows < 2)
        throw std::runtime_error("not enough services, products or staff for the booking");

    execBare("begin; delete from [临时消费服务]; delete from [临时消费产品]; delete from [临时消费套餐]; delete from [临时员工提成2];");
    sqlite3_stmt* addService = prepare(g.h, QStringLiteral(
        "insert into [临时消费服务] ([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],[促销方案],"
        "[服务时间],[启用积分],[项目积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]) "
        "values(:a,:b,:c,1,:c,1,:c,:d,'','无','',:e,:d,:f,:g,:h,0,0)"));
    sqlite3_stmt* addProduct = prepare(g.h, QStringLiteral(
        "insert into [临时消费产品] ([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],[促销方案],"
        "[启用积分],[产品积分],[员工],[库存数量],[原编号],[底价]) values(:a,:b,:c,1,:c,1,:c,0,0,'无',0,0,:d,0,0,0)"));
    sqlite3_stmt* addPackage = prepare(g.h, QStringLiteral(
        "insert into [临时消费套餐] ([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[服务时间],[单价],[员工],[原编号]) "
        "values(:a,:b,(select [剩余次数] from [会员套餐] where [会员卡号]=:k and [项目编号]=:a),1,'',60,:c,:d,0)"));
    sqlite3_stmt* addStaff = prepare(g.h, QStringLiteral(
        "insert into [临时员工提成2] values(:lb,last_insert_rowid(),:ygbh,:ygxm,:yglx,:tcfs,'点单',:bl,:je)"));
    const QString percent = QStringLiteral("按比例提成(%)"), fixed = QStringLiteral("按固定金额提成");
    double total = 0;
    for (int r = 0; r < 3; ++r) {
        const int who = r % 2;
        const QString staffText = staff.at(who, 0).toString() + QStringLiteral(" ");
        runBare(addService, {services.at(r, 0), services.at(r, 1), services.at(r, 2).toDouble(), services.at(r, 6).toLongLong(),
                             services.at(r, 5).toBool() ? 1 : 0, staffText, services.at(r, 3).toLongLong(),
                             services.at(r, 4).toLongLong()});
        runBare(addStaff, {QStringLiteral("服务项目"), staff.at(who, 0), staff.at(who, 1), staff.at(who, 2), percent, 10.0,
                           RoundMoney(services.at(r, 2).toDouble() / 10)});
        total += services.at(r, 2).toDouble();
    }
    runBare(addProduct, {product.at(0, 0), product.at(0, 1), product.at(0, 2).toDouble(), staff.at(1, 0).toString() + " "});
    runBare(addStaff, {QStringLiteral("产品"), staff.at(1, 0), staff.at(1, 1), staff.at(1, 2), fixed, 0.0, 5.0});
    total += product.at(0, 2).toDouble();
    runBare(addPackage, {packageItem, packageName, card, packagePrice, staff.at(0, 0).toString() + " "});
    runBare(addStaff, {QStringLiteral("套餐"), staff.at(0, 0), staff.at(0, 1), staff.at(0, 2), fixed, 0.0, 10.0});
    for (sqlite3_stmt* s : {addService, addProduct, addPackage, addStaff})
        sqlite3_finalize(s);
    execBare("commit");

    checkout::BillInput& in = g_booking.bill;
    in.card = card;
    in.name = name;
    in.total = RoundMoney(total);
    in.sessions = 1;
    in.receivable = in.total;
    in.way = checkout::PayWay::Cash;
    in.payment.cash = in.total;

    for (const char* t : {"消费明细", "会员消费", "提成明细", "会员回访", "会员护理", "会员余额变动", "会员积分管理"})
        g_booking.appended.push_back({QString::fromUtf8(t), scalarInt(QStringLiteral("select ifnull(max(rowid),0) from [%1]").arg(QString::fromUtf8(t)))});
    const QString productCode = product.at(0, 0).toString();
    g_booking.restore =
        scalarText(QStringLiteral("select 'update [会员信息] set [卡内余额]='||quote([卡内余额])||',[已消费金额]='||quote([已消费金额])||"
                                  "',[积分]='||quote([积分])||',[余额累计]='||quote([余额累计])||',[最后一次消费时间]='||"
                                  "quote([最后一次消费时间])||' where rowid='||rowid||';' from [会员信息] where [会员卡号]='%1'").arg(card)) +
        scalarText(QStringLiteral("select 'update [产品信息] set [库存数量]='||quote([库存数量])||' where rowid='||rowid||';' "
                                  "from [产品信息] where [产品编号]='%1'").arg(productCode)) +
        scalarText(QStringLiteral("select 'update [会员套餐] set [剩余次数]='||quote([剩余次数])||' where rowid='||rowid||';' "
                                  "from [会员套餐] where [会员卡号]='%1' and [项目编号]='%2'").arg(card, packageItem));
    g_booking.productCode = productCode;
    g_booking.packageItem = packageItem;
}

void bookingOurs(benchmark::State& state) {
    for (auto _ : state) {
        const checkout::BookingResult r = checkout::BookConsumption(g_booking.bill);
        if (!r.booked()) {
            state.SkipWithError(r.refusal.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        undoBooking();
        state.ResumeTiming();
    }
}

// The booking as a careful program writes it with the bare engine: the same
// statements in the same order, each prepared once, one BEGIN/COMMIT.
class BareBooking {
public:
    BareBooking() {
        services = prepare(g.h, QStringLiteral("select * from [临时消费服务] order by [编号]"));
        products = prepare(g.h, QStringLiteral("select * from [临时消费产品] order by [编号]"));
        packages = prepare(g.h, QStringLiteral("select * from [临时消费套餐] order by [编号]"));
        member = prepare(g.h, g.dm->ADOQ_hykhxx->sql());
        settings = prepare(g.h, g.dm->ADODS_xtcs->sql());
        product = prepare(g.h, g.dm->ADOQ_cpbhxx->sql());
        sessions = prepare(g.h, g.dm->ADOQ_hytckhbhxx->sql());
        maxBill = prepare(g.h, QStringLiteral("select max([消费单号]) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"));
        points = prepare(g.h, g.dm->ADODS_jfsz->sql());
        staff = prepare(g.h, g.dm->ADOQ_tmpygtcxx->sql());
        insLine = prepare(g.h, QStringLiteral(
            "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[床位],[积分],"
            "[员工],[原编号],[促销方案]) values(:xfdh,:xflx,:xmbh,:xmmc,:yj,:zk,:dj,:sl,:ze,:cw,:jf,:yg,:ybh,:cxfa)"));
        insHeader = prepare(g.h, QStringLiteral(
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],[现金],"
            "[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注],[挂单])"
            " values(:xfdh,:hykh,:xfrq,:yhq,:yhje,:ysje,:qdje,:ssje,:xj,:czk,:zfb,:wx,:xyk,:djq,:qkje,:qdr,:sdjf,:czy,:xfbz,:gd)"));
        insFollowUp = prepare(g.h, QStringLiteral(
            "insert into [会员回访] ([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
            "values(:hykh,:xmbh,:ntzd,:hfrq,:hfms,:hfyg,:bzrq)"));
        insCare = prepare(g.h, QStringLiteral(
            "insert into [会员护理] ([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values(:hykh,:xmbh,:ntzd,:bzrq)"));
        insCommission = prepare(g.h, QStringLiteral(
            "insert into [提成明细] ([员工编号],[日期],[提成类型],[项目编号],[项目名称],[业绩],[次数/数量],[提成方式],[点单方式],"
            "[提成金额],[操作员],[说明]) values(:ygbh,:rq,:tclx,:xmbh,:xmmc,:yj,:cs,:tcfs,:ddfs,:tcje,:czy,:sm)"));
        insBalance = prepare(g.h, QStringLiteral(
            "insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[项目名称],[余额增加],[余额减少],[次数增加],[次数减少],"
            "[当时卡内余额],[当时剩余次数],[操作员],[备注]) values(:hykh,:bdrq,:bdlx,:xmmc,:yezj,:yejs,:cszj,:csjs,:knye,:sycs,:czy,:bz)"));
        insPoints = prepare(g.h, QStringLiteral(
            "insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
            "values(:hykh,:bdrq,:bdlx,:jfzj,:jfjs,:syjf,:czy,:bz)"));
        updStock = prepare(g.h, QStringLiteral("update [产品信息] set [库存数量]=:kcsl where [产品编号]=:cpbh"));
        updSessions = prepare(g.h, QStringLiteral("update [会员套餐] set [剩余次数]=:sycs where [会员卡号]=:hykh and [项目编号]=:xmbh"));
        updMember = prepare(g.h, QStringLiteral(
            "update [会员信息] set [卡内余额]=:knye,[已消费金额]=:xfje,[积分]=:jf,[最后一次消费时间]=:xfsj where [会员卡号]=:hykh"));
        updCarry = prepare(g.h, QStringLiteral("update [会员信息] set [余额累计]=:yelj where [会员卡号]=:hykh"));
    }
    ~BareBooking() {
        for (sqlite3_stmt* st : {services, products, packages, member, settings, product, sessions, maxBill, points, staff,
                                 insLine, insHeader, insFollowUp, insCare, insCommission, insBalance, insPoints, updStock,
                                 updSessions, updMember, updCarry})
            sqlite3_finalize(st);
    }

    // Books the bill; returns its number.
    QString book(const checkout::BillInput& in) {
        execBare("begin");
        BareRows sv, pr, pk, m, row;
        bareRead(services, sv);
        bareRead(products, pr);
        bareRead(packages, pk);
        queryBare(member, {in.card}, m);
        const auto col = [](sqlite3_stmt* st, const char* name) { return columnOf(st, name); };
        const double balance = m.at(0, col(member, "卡内余额")).toDouble();
        const double consumed = m.at(0, col(member, "已消费金额")).toDouble();
        const int points0 = m.at(0, col(member, "积分")).toInt();
        const QString birthday = m.at(0, col(member, "会员生日")).toString();
        const double carry0 = m.at(0, col(member, "余额累计")).toDouble();

        // The checks: stock and sessions for the whole bill.
        bareRead(settings, row);
        const bool negativeStock = row.rows > 0 && row.at(0, col(settings, "允许负库存")).toBool();
        const int prCode = col(products, "产品编号"), prQuantity = col(products, "数量");
        if (!negativeStock)
            for (int r = 0; r < pr.rows; ++r) {
                queryBare(product, {pr.at(r, prCode)}, row);
                if (row.rows == 0 || row.at(0, col(product, "库存数量")).toDouble() < pr.at(r, prQuantity).toDouble())
                    throw std::runtime_error("short of stock");
            }
        const int pkCode = col(packages, "项目编号"), pkDrawn = col(packages, "本次消费次数");
        for (int r = 0; r < pk.rows; ++r) {
            queryBare(sessions, {in.card, pk.at(r, pkCode)}, row);
            if (row.rows == 0 || row.at(0, col(sessions, "剩余次数")).toInt() < pk.at(r, pkDrawn).toInt())
                throw std::runtime_error("short of sessions");
        }

        const QDateTime nowAt = QDateTime::currentDateTime();
        const QDate today = nowAt.date();
        const QString now = nowAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
        queryBare(maxBill, {day + QStringLiteral(" 00:00:00"), day + QStringLiteral(" 23:59:59")}, row);
        const QString bill = docnumber::nextAfter(docnumber::Bill, today, row.at(0, 0).toString());
        bareRead(settings, row);
        bareRead(points, row);
        PointsSettings ps;
        if (row.rows > 0) {
            ps.enabled = row.at(0, col(points, "启用积分")).toBool();
            ps.serviceStep = row.at(0, col(points, "服务满元")).toDouble();
            ps.servicePoints = row.at(0, col(points, "服务积分")).toInt();
            ps.productStep = row.at(0, col(points, "产品满元")).toDouble();
            ps.productPoints = row.at(0, col(points, "产品积分")).toInt();
            ps.carry = row.at(0, col(points, "余额累计")).toBool();
            ps.birthdayDouble = row.at(0, col(points, "生日双倍积分")).toBool();
            ps.dateDouble = row.at(0, col(points, "日期双倍积分")).toBool();
            ps.doubleFrom = row.at(0, col(points, "双倍日期1")).toString().left(10);
            ps.doubleTo = row.at(0, col(points, "双倍日期2")).toString().left(10);
        }
        const QString op = CurrentOperator();

        // The lines.
        const int svId = col(services, "编号"), svKept = col(services, "原编号"), svCode = col(services, "项目编号"),
                  svName = col(services, "项目名称"), svList = col(services, "原价"), svFactor = col(services, "折扣"),
                  svPrice = col(services, "优惠价"), svCount = col(services, "次数"), svAmount = col(services, "合计"),
                  svPoints = col(services, "积分"), svBed = col(services, "床位"), svPromo = col(services, "促销方案"),
                  svOwn = col(services, "启用积分"), svStaff = col(services, "员工"), svFollow = col(services, "几天后回访"),
                  svCare = col(services, "几天护理一次");
        const int prId = col(products, "编号"), prKept = col(products, "原编号"), prName = col(products, "产品名称"),
                  prList = col(products, "原价"), prFactor = col(products, "折扣"), prPrice = col(products, "优惠价"),
                  prAmount = col(products, "合计"), prPoints = col(products, "积分"), prPromo = col(products, "促销方案"),
                  prOwn = col(products, "启用积分"), prStaff = col(products, "员工");
        const int pkId = col(packages, "编号"), pkKept = col(packages, "原编号"), pkName = col(packages, "项目名称"),
                  pkBed = col(packages, "床位"), pkStaff = col(packages, "员工"), pkUnit = col(packages, "单价");
        const auto key = [](const BareRows& rows, int r, int id, int kept) {
            const qint64 k = rows.at(r, kept).toLongLong();
            return k != 0 ? k : rows.at(r, id).toLongLong();
        };
        const auto factor = [](const QVariant& v) { return v.isNull() ? 1.0 : v.toDouble(); };
        double before = 0;
        for (int r = 0; r < sv.rows; ++r) {
            runBare(insLine, {bill, QStringLiteral("护理消费"), sv.at(r, svCode), sv.at(r, svName), RoundMoney(sv.at(r, svList).toDouble()),
                              factor(sv.at(r, svFactor)), RoundMoney(sv.at(r, svPrice).toDouble()), sv.at(r, svCount).toInt(),
                              RoundMoney(sv.at(r, svAmount).toDouble()), sv.at(r, svBed).toString(), sv.at(r, svPoints).toInt(),
                              sv.at(r, svStaff).toString(), key(sv, r, svId, svKept), sv.at(r, svPromo).toString()});
            before += sv.at(r, svList).toDouble() * sv.at(r, svCount).toInt();
        }
        for (int r = 0; r < pr.rows; ++r) {
            runBare(insLine, {bill, QStringLiteral("产品消费"), pr.at(r, prCode), pr.at(r, prName), RoundMoney(pr.at(r, prList).toDouble()),
                              factor(pr.at(r, prFactor)), RoundMoney(pr.at(r, prPrice).toDouble()), pr.at(r, prQuantity).toInt(),
                              RoundMoney(pr.at(r, prAmount).toDouble()), QString(), pr.at(r, prPoints).toInt(),
                              pr.at(r, prStaff).toString(), key(pr, r, prId, prKept), pr.at(r, prPromo).toString()});
            before += pr.at(r, prList).toDouble() * pr.at(r, prQuantity).toInt();
        }
        for (int r = 0; r < pk.rows; ++r)
            if (pk.at(r, pkDrawn).toInt() != 0)
                runBare(insLine, {bill, QStringLiteral("套餐消费"), pk.at(r, pkCode), pk.at(r, pkName), 0.0, 1.0, 0.0,
                                  pk.at(r, pkDrawn).toInt(), 0.0, pk.at(r, pkBed).toString(), 0, pk.at(r, pkStaff).toString(),
                                  key(pk, r, pkId, pkKept), QStringLiteral("无")});
        before = RoundMoney(before);

        const auto commissions = [&](const QString& kind, qint64 k, const QString& journalKind, const QVariant& code,
                                     const QVariant& name, double performance, int count) {
            BareRows s;
            queryBare(staff, {kind, k}, s);
            const int number = col(staff, "员工编号"), type = col(staff, "员工类型"), method = col(staff, "提成方式"),
                      way = col(staff, "点单方式"), rate = col(staff, "提成比例(%)"), amount = col(staff, "提成金额");
            for (int r = 0; r < s.rows; ++r)
                runBare(insCommission,
                        {s.at(r, number).toString(), now, journalKind, code.toString(), name.toString(), RoundMoney(performance),
                         count, s.at(r, method).toString(), s.at(r, way).toString(), RoundMoney(count * s.at(r, amount).toDouble()),
                         op, CommissionRemark(s.at(r, type).toString(), s.at(r, method).toString(), s.at(r, rate).toDouble(),
                                              s.at(r, amount).toDouble(), in.name, in.card)});
        };
        int linePoints = 0;
        double serviceAmount = 0, productAmount = 0;
        for (int r = 0; r < sv.rows; ++r) {
            const double amount = sv.at(r, svAmount).toDouble();
            commissions(QStringLiteral("服务项目"), key(sv, r, svId, svKept), QStringLiteral("项目服务提成"), sv.at(r, svCode),
                        sv.at(r, svName), amount, sv.at(r, svCount).toInt());
            if (const int days = sv.at(r, svFollow).toInt())
                runBare(insFollowUp, {in.card, sv.at(r, svCode).toString(), now, QVariant(), QString(), QString(),
                                      today.addDays(days).toString(QStringLiteral("yyyy-MM-dd"))});
            if (const int days = sv.at(r, svCare).toInt())
                runBare(insCare, {in.card, sv.at(r, svCode).toString(), now, today.addDays(days).toString(QStringLiteral("yyyy-MM-dd"))});
            if (ps.enabled) {
                linePoints += sv.at(r, svPoints).toInt();
                if (!sv.at(r, svOwn).toBool())
                    serviceAmount += amount;
            }
        }
        for (int r = 0; r < pr.rows; ++r) {
            const double amount = pr.at(r, prAmount).toDouble();
            commissions(QStringLiteral("产品"), key(pr, r, prId, prKept), QStringLiteral("产品销售提成"), pr.at(r, prCode),
                        pr.at(r, prName), amount, pr.at(r, prQuantity).toInt());
            queryBare(product, {pr.at(r, prCode)}, row);
            runBare(updStock, {row.at(0, col(product, "库存数量")).toDouble() - pr.at(r, prQuantity).toInt(), pr.at(r, prCode)});
            if (ps.enabled) {
                linePoints += pr.at(r, prPoints).toInt();
                if (!pr.at(r, prOwn).toBool())
                    productAmount += amount;
            }
        }
        const QString remark = QStringLiteral("消费单：") + bill;
        for (int r = 0; r < pk.rows; ++r) {
            const int drawn = pk.at(r, pkDrawn).toInt();
            if (drawn == 0)
                continue;
            commissions(QStringLiteral("套餐"), key(pk, r, pkId, pkKept), QStringLiteral("套餐服务提成"), pk.at(r, pkCode),
                        pk.at(r, pkName), pk.at(r, pkUnit).toDouble() * drawn, drawn);
            queryBare(sessions, {in.card, pk.at(r, pkCode)}, row);
            const int left = row.at(0, col(sessions, "剩余次数")).toInt();
            runBare(updSessions, {left - drawn, in.card, pk.at(r, pkCode)});
            runBare(insBalance, {in.card, now, QStringLiteral("套餐消费"), pk.at(r, pkName).toString(), 0.0, 0.0, 0, drawn, 0.0,
                                 left, op, remark});
        }

        // Points: the steps of the service and the product amounts with the carry.
        int earned = linePoints;
        double carry = carry0;
        bool journaled = false;
        if (ps.enabled) {
            bareRead(points, row);
            double c = ps.carry ? carry0 : 0;
            if (serviceAmount != 0 && ps.serviceStep != 0) {
                const PointsStep step = StepPoints(serviceAmount, c, ps.serviceStep, ps.servicePoints);
                earned += step.points;
                c = step.carry;
            }
            if (!ps.carry)
                c = 0;
            if (productAmount != 0 && ps.productStep != 0) {
                const PointsStep step = StepPoints(productAmount, c, ps.productStep, ps.productPoints);
                earned += step.points;
                c = step.carry;
            }
            const bool doubled = IsDoublePointsDay(ps, birthday, today);
            if (doubled)
                earned *= 2;
            if (ps.carry)
                carry = c;
            runBare(insPoints, {in.card, now, QStringLiteral("消费积分"), earned, 0, points0 + earned, op,
                                doubled ? remark + QStringLiteral("  ") + kDoublePointsRemark : remark});
            journaled = true;
        }
        const checkout::Payment& pay = in.payment;
        runBare(insHeader, {bill, in.card, now, before, RoundMoney(before - in.receivable), RoundMoney(in.receivable),
                            RoundMoney(in.signedDiscount), RoundMoney(in.amountDue() - pay.debt), RoundMoney(pay.cash),
                            RoundMoney(pay.storedValue), RoundMoney(pay.alipay), RoundMoney(pay.wechat),
                            RoundMoney(pay.creditCard), RoundMoney(pay.voucher), RoundMoney(pay.debt), op, earned, op,
                            in.remark.trimmed(), false});
        runBare(updMember, {RoundMoney(balance - pay.storedValue), RoundMoney(consumed + in.total), points0 + earned, now, in.card});
        if (ps.carry)
            runBare(updCarry, {journaled ? carry : carry0, in.card});
        execBare("commit");
        return bill;
    }

private:
    sqlite3_stmt *services, *products, *packages, *member, *settings, *product, *sessions, *maxBill, *points, *staff;
    sqlite3_stmt *insLine, *insHeader, *insFollowUp, *insCare, *insCommission, *insBalance, *insPoints;
    sqlite3_stmt *updStock, *updSessions, *updMember, *updCarry;
};

void bookingBare(benchmark::State& state) {
    BareBooking booking;
    for (auto _ : state) {
        benchmark::DoNotOptimize(booking.book(g_booking.bill));
        state.PauseTiming();
        undoBooking();
        state.ResumeTiming();
    }
}

// 8r. The same booking started 20 ms into a long read in steps on the
// program's connection: every bill line sorted by amount, whose first row
// comes only when all are sorted. The read's thread looks for it meanwhile;
// the booking must not wait for it. The figure is wall-clock time (waiting
// costs no CPU). The booking alone is paced the same way (20 ms idle
// before each), so that both meet the caches alike.
struct BookingDuringRead {
    std::unique_ptr<db::DataSet> read;
};
BookingDuringRead g_duringRead;

void bookingDuringRead(benchmark::State& state, bool withRead) {
    BookingDuringRead& d = g_duringRead;
    if (withRead && !d.read) {
        d.read = std::make_unique<db::DataSet>(
            &g.dm->mainADOC, QStringLiteral("longRead"),
            QStringLiteral("select [消费单号],[项目名称],[总额] from [消费明细] where [编号]>:from order by [总额] desc,[项目名称]"));
        // An earlier (empty) result shown: the first row is then looked for on a thread.
        d.read->setParam(QStringLiteral("from"), std::numeric_limits<qint64>::max());
        d.read->open();
        d.read->setParam(QStringLiteral("from"), 0);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (withRead)
            d.read->openInSteps();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        const checkout::BookingResult r = checkout::BookConsumption(g_booking.bill);
        state.PauseTiming();
        if (withRead)
            d.read->cancelRead();
        if (!r.booked()) {
            state.SkipWithError(r.refusal.toStdString().c_str());
            break;
        }
        undoBooking();
        state.ResumeTiming();
    }
}

// Both sides once: they must write the same rows and leave the same changes.
void checkBookingSides() {
    const QString untouched = changedRows();
    const checkout::BookingResult r = checkout::BookConsumption(g_booking.bill);
    if (!r.booked())
        throw std::runtime_error("booking refused: " + r.refusal.toStdString());
    const QStringList ours = bookedRows();
    const QString oursChanged = changedRows();
    undoBooking();
    QString bareBill;
    {
        BareBooking booking;
        bareBill = booking.book(g_booking.bill);
    }
    const QStringList bare = bookedRows();
    const QString bareChanged = changedRows();
    undoBooking();
    if (changedRows() != untouched)
        throw std::runtime_error("the booking was not undone");
    if (ours != bare || oursChanged != bareChanged || r.billNumber != bareBill) {
        for (const QString& s : ours)
            std::fprintf(stderr, "ours: %s\n", qPrintable(s));
        for (const QString& s : bare)
            std::fprintf(stderr, "bare: %s\n", qPrintable(s));
        std::fprintf(stderr, "changed: %s / %s\n", qPrintable(oursChanged), qPrintable(bareChanged));
        throw std::runtime_error("the bare booking writes other rows than the booking");
    }
    std::printf("结账（%s，%d 行明细 %s 元现金）：两边写入相同的 %lld 行\n", qPrintable(g_booking.bill.card), 5,
                qPrintable(QString::number(g_booking.bill.total, 'f', 2)), (long long)ours.size());
}

// --- the ratio table ----------------------------------------------------------

// Keeps the median and the spread of every benchmark while the console shows them all.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = -1, real = -1;
        double cpuSpread = 0;  // standard deviation of the CPU time over the repetitions
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Aggregate)
                continue;
            Times& t = m_times[r.run_name.function_name];
            if (r.aggregate_name == "median") {
                t.cpu = r.GetAdjustedCPUTime();
                t.real = r.GetAdjustedRealTime();
            } else if (r.aggregate_name == "stddev") {
                t.cpuSpread = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Times time(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? Times{} : it->second;
    }

private:
    std::map<std::string, Times> m_times;
};

struct Pair {
    const char* title;
    std::string ours, bare;
    double goal; // 0: no goal, only the figure
    std::string floor = {}; // the engine's own floor, shown beside the bare figure
    double withinMs = 0;    // a goal in wall-clock time of the case itself (the first screen)
};

void registerAll() {
    // Each case runs at least ten times, so that its median and spread are stable.
    auto add = [](const char* name, auto fn, double minTime) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(minTime)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    };
    // A month's statement through the dataset and through the bare engine.
    auto addMonth = [&add](const std::string& name, db::DataSet* TqmsvkrDMForm::*q) {
        add((name + "/dataset").c_str(), [q](benchmark::State& s) { monthDataSet(s, g.dm->*q); }, 0.1);
        add((name + "/bare").c_str(), [q](benchmark::State& s) { monthBare(s, g.dm->*q); }, 0.1);
    };
    add("open_member_list/dataset", openMemberListDataSet, 0.3);
    add("open_member_list/bare", openMemberListBare, 0.3);
    add("open_member_list/step_only", openMemberListStepOnly, 0.3);
    add("member_list_window/window", openMemberListWindow, 0.3);
    add("member_list_window/bare", openMemberListWindowBare, 0.3);
    add("like_filter/window_search", likeFilterDataSet, 0.2);
    add("like_filter/plain_loop", likeFilterPlainLoop, 0.2);
    add("member_by_card/dataset", memberByCardDataSet, 0.1);
    add("member_by_card/bare", memberByCardBare, 0.1);
    add("member_panel/lookup", memberPanelLookup, 0.2);
    add("member_panel/bare", memberPanelLookupBare, 0.2);
    add("member_panel/datasets", memberPanelDataSets, 0.2);
    add("reminder_lists/build", reminderListsBuild, 0.2);
    add("reminder_lists/bare", reminderListsBare, 0.2);
    addMonth("month_bills_hyxfdj", &TqmsvkrDMForm::ADOQ_hyxfdj);
    addMonth("month_items_hlxfhz", &TqmsvkrDMForm::ADOQ_hlxfhz);
    add("stock_journal_month/rebuild", stockJournalRebuild, 0.2);
    add("stock_journal_month/bare", stockJournalBare, 0.2);
    add("stock_statistics/dataset", stockStatisticsDataSet, 0.1);
    add("stock_statistics/bare", stockStatisticsBare, 0.1);
    add("booking_five_lines/book", bookingOurs, 0.2);
    add("booking_five_lines/bare", bookingBare, 0.2);
    for (const bool withRead : {true, false})
        benchmark::RegisterBenchmark(withRead ? "booking_during_read/book" : "booking_during_read/alone",
                                     [withRead](benchmark::State& s) { bookingDuringRead(s, withRead); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    addMonth("month_lines_hyxfmx", &TqmsvkrDMForm::ADOQ_hyxfmx);
    addMonth("month_ranking_hyxfph", &TqmsvkrDMForm::ADOQ_hyxfph);
    addMonth("month_products_cpxfhz", &TqmsvkrDMForm::ADOQ_cpxfhz);
    addMonth("month_chart_hlxffx", &TqmsvkrDMForm::ADOQ_hlxffx);
    add("month_takings_zhtj/rules", monthTakings, 0.1);
    add("month_takings_zhtj/bare", monthTakingsBare, 0.1);
    add("grid_first_screen/model", gridFirstScreenModel, 0.1);
    add("grid_first_screen/plain", gridFirstScreenPlain, 0.1);
    add("grid_over_rows/100000", [](benchmark::State& s) { gridOverRows(s, 100000); }, 0.2);
    add("grid_over_rows/1000", [](benchmark::State& s) { gridOverRows(s, 1000); }, 0.2);
    add("walk_100000/grid_bound", [](benchmark::State& s) { walkDataSet(s, true, true); }, 0.2);
    add("walk_100000/no_grid", [](benchmark::State& s) { walkDataSet(s, false, true); }, 0.2);
    add("walk_100000/grid_following", [](benchmark::State& s) { walkDataSet(s, true, false); }, 0.1);
    add("walk_100000/no_grid_plain", [](benchmark::State& s) { walkDataSet(s, false, false); }, 0.2);

    // The window paths: a second thread of the program (a reader, the
    // toolkit) counts in their CPU time.
    auto addWindow = [](const std::string& name, auto ours, auto bare, const char* oursSide, const char* bareSide) {
        for (const auto& [side, fn] : {std::pair{oursSide, std::function<void(benchmark::State&, const std::string&)>(ours)},
                                       std::pair{bareSide, std::function<void(benchmark::State&, const std::string&)>(bare)}})
            benchmark::RegisterBenchmark((name + "/" + side).c_str(), [fn, name](benchmark::State& s) { fn(s, name); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.05)
                ->Repetitions(10)
                ->ReportAggregatesOnly(true)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    };
    for (const char* name : {"hyxftj_open", "hyjftj_open", "xffx_open", "ranking_7days", "ranking_all", "lines_year"})
        if (g_windows.count(name))
            addWindow(name, windowOurs, windowBare, "window", "bare");
    if (g_windows.count("lines_year_first"))
        addWindow("lines_year_first", windowOurs, windowBare, "window", "bare");
    for (const auto& [name, k] : g_charts)
        addWindow(name, chartOurs, chartOneSet, "build", "one_set");
}

void printRatios(const RatioReporter& rep) {
    const std::vector<Pair> pairs = {
        {"1 会员列表打开 ADODS_hyxx", "open_member_list/dataset", "open_member_list/bare", 1.5, "open_member_list/step_only"},
        {"1w 会员信息窗口打开", "member_list_window/window", "member_list_window/bare", 1.5, "open_member_list/step_only"},
        {"2 会员信息窗口按姓名查询", "like_filter/window_search", "like_filter/plain_loop", 3.0},
        {"3 按卡号查会员 ADOQ_hykhxx", "member_by_card/dataset", "member_by_card/bare", 1.2},
        {"3p 会员面板按卡号查询", "member_panel/lookup", "member_panel/bare", 1.2},
        {"3p' 同上语句经数据层（不带表格）", "member_panel/datasets", "member_panel/bare", 1.2},
        {"3p\" 会员面板查询 / 其数据层", "member_panel/lookup", "member_panel/datasets", 0},
        {"L 登录时的每日提醒列表", "reminder_lists/build", "reminder_lists/bare", 1.5},
        {"4a 一个月消费单 ADOQ_hyxfdj", "month_bills_hyxfdj/dataset", "month_bills_hyxfdj/bare", 1.2},
        {"4b 一个月护理汇总 ADOQ_hlxfhz", "month_items_hlxfhz/dataset", "month_items_hlxfhz/bare", 1.2},
        {"4c 一个月消费明细 ADOQ_hyxfmx", "month_lines_hyxfmx/dataset", "month_lines_hyxfmx/bare", 1.2},
        {"4d 一个月消费排行 ADOQ_hyxfph", "month_ranking_hyxfph/dataset", "month_ranking_hyxfph/bare", 1.2},
        {"4e 一个月产品汇总 ADOQ_cpxfhz", "month_products_cpxfhz/dataset", "month_products_cpxfhz/bare", 1.2},
        {"4f 一个月护理图表 ADOQ_hlxffx", "month_chart_hlxffx/dataset", "month_chart_hlxffx/bare", 1.2},
        {"4g 一个月综合统计", "month_takings_zhtj/rules", "month_takings_zhtj/bare", 1.2},
        {"6 一个月库存变动明细（重建）", "stock_journal_month/rebuild", "stock_journal_month/bare", 1.2},
        {"7 库存统计 ADODS_cpxx", "stock_statistics/dataset", "stock_statistics/bare", 1.2},
        {"8 五行消费单结账（现金）", "booking_five_lines/book", "booking_five_lines/bare", 1.5},
        {"5 表格首屏 40 行 data()", "grid_first_screen/model", "grid_first_screen/plain", 0},
        {"G1 表格 10 万行 / 1000 行", "grid_over_rows/100000", "grid_over_rows/1000", 2.0},
        {"G2 遍历 10 万行 有表格/无表格", "walk_100000/grid_bound", "walk_100000/no_grid", 1.5},
        {"G2' 同上，表格逐行跟随（不用 Walk）", "walk_100000/grid_following", "walk_100000/no_grid_plain", 0},
        {"W1 打开会员消费统计（含图表）", "hyxftj_open/window", "hyxftj_open/bare", 1.5},
        {"W2 打开会员交费统计（含图表）", "hyjftj_open/window", "hyjftj_open/bare", 1.5},
        {"W3 打开消费分析（两个图表）", "xffx_open/window", "xffx_open/bare", 1.5},
        {"W4 会员消费排行 7天（图表）", "ranking_7days/window", "ranking_7days/bare", 1.5},
        {"W5 会员消费排行 所有（图表）", "ranking_all/window", "ranking_all/bare", 1.5},
        {"C4 排行图表 7天 / 单组柱", "chart_ranking_7days/build", "chart_ranking_7days/one_set", 1.5},
        {"C5 排行图表 所有 / 单组柱", "chart_ranking_all/build", "chart_ranking_all/one_set", 1.5},
        {"W6 一年会员消费明细（全部行）", "lines_year/window", "lines_year/bare", 1.5},
        {"W6' 一年会员消费明细 首屏", "lines_year_first/window", "lines_year_first/bare", 0, {}, 300},
    };
    // The verdict goes by CPU time: on a shared machine the wall clock also
    // counts the time other processes held the core. Both ratios are shown;
    // ± is the standard deviation over the ten repetitions.
    std::printf("\n中位数 ± 标准差，CPU 时间（括号内为墙钟时间的倍数）\n");
    std::printf("%-30s %20s %20s %8s %9s %12s  %s\n", "比较", "本程序 ms", "裸引擎 ms", "倍数", "(墙钟)", "引擎下限 ms",
                "目标");
    for (const Pair& p : pairs) {
        const RatioReporter::Times a = rep.time(p.ours), b = rep.time(p.bare);
        if (a.cpu < 0 || b.cpu <= 0 || b.real <= 0) {
            const std::string window = p.ours.substr(0, p.ours.find('/'));
            std::string why = "(未运行)";
            const std::string of = g_charts.count(window) ? g_charts.at(window).window : window;
            if (g_windows.count(of) && !g_windows.at(of)->skipped.isEmpty())
                why = g_windows.at(of)->skipped.toStdString();
            std::printf("%-30s %s\n", p.title, why.c_str());
            continue;
        }
        const double ratio = a.cpu / b.cpu;
        char goal[64] = "-";
        if (p.goal > 0)
            std::snprintf(goal, sizeof goal, "≤ %.1fx %s", p.goal, ratio <= p.goal ? "达到" : "未达到");
        if (p.withinMs > 0)
            std::snprintf(goal, sizeof goal, "墙钟 %.0f ms ≤ %.0f ms %s", a.real, p.withinMs,
                          a.real <= p.withinMs ? "达到" : "未达到");
        char floor[24] = "-";
        if (!p.floor.empty() && rep.time(p.floor).cpu > 0)
            std::snprintf(floor, sizeof floor, "%.3f", rep.time(p.floor).cpu);
        char ours[32], bare[32];
        std::snprintf(ours, sizeof ours, "%.3f ± %.3f", a.cpu, a.cpuSpread);
        std::snprintf(bare, sizeof bare, "%.3f ± %.3f", b.cpu, b.cpuSpread);
        std::printf("%-30s %20s %20s %7.2fx (%6.2fx) %12s  %s\n", p.title, ours, bare, ratio, a.real / b.real, floor, goal);
    }
    const RatioReporter::Times during = rep.time("booking_during_read/book"), alone = rep.time("booking_during_read/alone"),
                               looped = rep.time("booking_five_lines/book");
    if (during.real > 0 && alone.real > 0)
        std::printf("8r 长读取（全部消费明细排序）进行中结账：墙钟 %.3f ms，同样节奏的单独结账 %.3f ms，%.2fx（目标 ≤ 1.5x %s）；"
                    "连续结账 %.3f ms（%.2fx）\n",
                    during.real, alone.real, during.real / alone.real, during.real <= 1.5 * alone.real ? "达到" : "未达到",
                    looped.real, looped.real > 0 ? during.real / looped.real : 0.0);
    const RatioReporter::Times lookup = rep.time("member_panel/lookup"), layer = rep.time("member_panel/datasets"),
                               engine = rep.time("member_panel/bare");
    if (lookup.cpu > 0 && layer.cpu > 0 && engine.cpu > 0)
        std::printf("会员面板查询 %.3f ms = 数据层 %.3f ms（裸引擎的 %.2fx）+ 部件 %.3f ms：七个表格重开后按文字测量列宽、"
                    "移动选中行并重排，十一个标签与备注重排；这一份是 Qt 部件的工作，数据层已在裸引擎的水平\n",
                    lookup.cpu, layer.cpu, layer.cpu / engine.cpu, lookup.cpu - layer.cpu);
    std::fflush(stdout);
}

// Dialogs and boxes answer at once: the figures need nobody at the screen.
class ImmediateSeam : public ui::MessageSeam {
public:
    bool message(QWidget*, ui::Icon, const QString&, const QString&, ui::Buttons) override { return true; }
    int execDialog(QDialog*) override { return 0; }
};

// What the statements behind the cases work on.
void prepareContext(TqmsvkrDMForm& dm) {
    g.dm = &dm;
    g.h = dm.mainADOC.handle();
    traceConnection(g.h);
    {
        sqlite3_stmt* st = prepare(g.h, dm.ADODS_hyxx->sql());
        g.nameColumn = columnOf(st, "会员姓名");
        g.phoneColumn = columnOf(st, "联系电话");
        g.cardColumn = columnOf(st, "会员卡号");
        g.typeColumn = columnOf(st, "会员类型");
        g.disabledColumn = columnOf(st, "禁用");
        bareRead(st, g.members);
        sqlite3_finalize(st);
    }
    // Members with cards; the walk-in customer's history is of another size.
    for (int r = 0; r < g.members.rows; r += std::max(1, g.members.rows / 1000))
        if (g.members.at(r, g.cardColumn).toString() != WalkInCard)
            g.cards << g.members.at(r, g.cardColumn).toString();
    if (g.cards.isEmpty())
        throw std::runtime_error("no members");

    sqlite3_stmt* st = prepare(g.h, QStringLiteral("select max([消费日期]) from [会员消费]"));
    QString last;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const QDate lastDay = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
    g.today = lastDay.isValid() ? lastDay : QDate::currentDate();
    const QDate month = g.today.addMonths(-1);
    const QDate first(month.year(), month.month(), 1);
    g.time1 = first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    g.time2 = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    std::printf("统计月份：%s 至 %s；提醒以 %s 为今天\n", qPrintable(g.time1), qPrintable(g.time2),
                qPrintable(g.today.toString(QStringLiteral("yyyy-MM-dd"))));

    // The member panel: member, two debt sums, photos, bills, payments, packages, points, balance.
    g.panelSql = {dm.ADOQ_hykhxx->sql(),
                  QStringLiteral("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh"),
                  QStringLiteral("select sum([欠款金额]) from [会员消费] where [会员卡号]=:hykh"),
                  dm.ADOQ_hyzp->sql(),
                  dm.ADOQ_mainhyxf->sql(),
                  dm.ADOQ_mainhyjf->sql(),
                  dm.ADOQ_maintcmx->sql(),
                  dm.ADOQ_mainjfgl->sql(),
                  dm.ADOQ_mainyebd->sql()};
    g.billsStatement = 4;
    st = prepare(g.h, dm.ADOQ_mainhyxf->sql());
    g.billNumberColumn = columnOf(st, "消费单号");
    sqlite3_finalize(st);

    const ReminderLookAhead days = reminders::readLookAhead();
    const int lookAhead[] = {days.birthdays, days.expiries, days.followUps, days.care};
    int k = 0;
    for (ReminderList list : kReminderLists)
        if (const auto q = reminders::dueRowsQuery(list, g.today, k < 4 ? lookAhead[k++] : 0))
            g.reminderSql.push_back({q->sql, q->params});
}

// From 用户登录 to the main window answering, the daily reminder switched on;
// then the memory the login left resident and its peak.
void measureLogin(const QString& password) {
    db::Connection& c = g.dm->mainADOC;
    c.execScript(QStringLiteral("update [提醒设置] set [每日提醒]=1"));
    LoginForm->show();
    LoginForm->ComboBox1->setCurrentText(kSuperOperator);
    LoginForm->Edit1->setText(password);
    QElapsedTimer t;
    MemoryCost cost;
    qint64 ms = 0;
    cost = measureMemory([&] {
        t.start();
        LoginForm->BitBtn1Click();
        QApplication::processEvents();
        ms = t.elapsed();
    });
    int rows = 0;
    for (ReminderList list : kReminderLists)
        rows += reminders::datasetOf(list).isOpen() ? reminders::datasetOf(list).recordCount() : 0;
    std::printf("登录（每日提醒开，%d 条提醒）：用户登录 → 主窗口可用 %lld ms（目标 500 ms %s）；常驻内存增加 %.1f MB，峰值增加 %.1f MB\n",
                rows, ms, ms <= 500 ? "达到" : "未达到", cost.resident, cost.peak);
}

// The member list window opened once, against the fair bare loop: resident and peak memory.
void measureMemberListMemory() {
    g.dm->ADODS_hyxx->close();
    const MemoryCost ours = measureMemory([] { hyxxForm->prepare(); });
    const int rows = g.dm->ADODS_hyxx->recordCount();
    const MemoryCost bare = measureMemory([] {
        BareRows r;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, r);
        sqlite3_finalize(st);
        std::vector<int> visible;
        for (int i = 0; i < r.rows; ++i)
            if (listedMember(r, i))
                visible.push_back(i);
        benchmark::DoNotOptimize(visible.data());
    });
    std::printf("会员信息窗口打开（%d 行 × %d 列）：常驻内存增加 %.1f MB，峰值增加 %.1f MB；裸循环 %.1f MB 峰值 %.1f MB（峰值倍数 %.2fx，目标 ≤ 1.5x %s）；进程常驻 %.1f MB\n",
                rows, g.dm->ADODS_hyxx->fieldCount(), ours.resident, ours.peak, bare.resident, bare.peak,
                bare.peak > 0 ? ours.peak / bare.peak : 0.0, bare.peak > 0 && ours.peak <= 1.5 * bare.peak ? "达到" : "未达到",
                residentMB());
}

} // namespace

int main(int argc, char** argv) {
    // The figures need no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "用法：qmsvkr-bench DIR [超级用户密码，默认 8888] [--benchmark_filter=...]\n");
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString password = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("8888");
    const QString dbFile = install::databasePath(dir);
    const QString iniFile = install::iniPath(dir);
    if (!QFileInfo::exists(dbFile)) {
        std::fprintf(stderr, "没有数据库：%s（先运行 qmsvkr-gendata）\n", qPrintable(dbFile));
        return 2;
    }
    ImmediateSeam seam;
    ui::setSeam(&seam);
    // Every connection the program opens has its statements recorded for the
    // window paths' replays.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceNewConnection));

    try {
        // Start-up as the program body does it, up to the login window shown.
        QElapsedTimer t;
        t.start();
        auto dm = std::make_unique<TqmsvkrDMForm>();
        const QString failure = startup::connectMainDatabase(*dm, dbFile, iniFile);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            return 1;
        }
        const qint64 connected = t.elapsed();
        createAllForms();
        const qint64 formsCreated = t.elapsed();
        input::ApplyInputMethod(startup::readInputMethod(iniFile));
        if (LoginForm) {
            LoginForm->show();
            QApplication::processEvents();
        }
        const qint64 loginShown = t.elapsed();
        std::printf("启动到登录窗口：%lld ms（连接 %lld ms，创建 %lld 个窗口 %lld ms，显示登录窗口 %lld ms）目标 1000 ms %s；常驻 %.1f MB\n",
                    loginShown, connected, (long long)createdForms().size(), formsCreated - connected,
                    loginShown - formsCreated, loginShown < 1000 ? "达到" : "未达到", residentMB());

        prepareContext(*dm);
        std::fflush(stdout);
        if (LoginForm && mainForm && hyxxForm) {
            measureLogin(password);
            measureMemberListMemory();
        }
        std::fflush(stdout);

        if (CurrentOperator().isEmpty())
            OperatorName() = kSuperOperator;
        prepareBooking();
        checkBookingSides();
        std::fflush(stdout);
        setUpWindowCases();
        measureYearLinesPreview();
        if (qEnvironmentVariableIsSet("QMSVKR_BENCH_STALLS"))
            measureStalls();

        registerAll();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
        // The replays' statements go before their connection.
        g_charts.clear();
        g_windows.clear();
        g_duringRead.read.reset();
        benchmark::Shutdown();
        ui::setSeam(nullptr);
        destroyAllForms();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
