// qmsvkr-gendata DIR --members N --bills M [--seed S] [--end yyyy-MM-dd]
//
// Creates an installation in DIR (the same installation step and schema as
// qmsvkr-install) and fills it with a consistent, realistic business of three
// years up to the end day: lookup lists, card types, service items, products,
// staff, beds, packages, commission rules, members with their cards, balances,
// packages and points, and M bills with their lines, payments, balance and
// points journals, commissions, follow-ups, care dates and stock documents.
//
// The same seed and end day give the same rows (only the random database
// password and the password salts differ). Rows are written with the bare
// engine and prepared statements, one transaction per batch of days, because
// the data layer's one-statement-at-a-time path would take far too long here.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autobackup.h"
#include "app/install.h"
#include "app/startup.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "shared/coderules.h"

namespace {

// ---------------------------------------------------------------------------
// Deterministic randomness. The standard distributions differ between
// library implementations, so every draw is made here (xoshiro256**).

class Rng {
public:
    // The four state words come from splitmix64 steps over the seed. The steps map different
    // inputs to different outputs, so at most one word can be zero, even for seed 0. An all-zero
    // state would make xoshiro return zero for ever.
    explicit Rng(uint64_t seed) {
        for (auto& w : m_s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
    }
    // The result is taken from the old state, and t must be read from m_s[1] before the xor lines
    // change it. The order of these lines is part of the algorithm: swapping any two that share a
    // word gives another sequence and so other rows for the same seed.
    uint64_t next() {
        const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
        const uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }
    // 0 <= x < n
    int below(int n) { return int((unsigned __int128)next() * uint64_t(n) >> 64); }
    // Both ends are included: between(2, 7) is 2 + below(6), so 2 to 7. hi must not be less than
    // lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // The top 53 bits, as many as a double can hold exactly, are scaled by 2^-53. The result is at
    // least 0 and less than 1, so chance(0) is never true and chance(1) always is.
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return uniform() < p; }
    // Box-Muller transform, using the cosine half alone. Each call takes exactly two draws and
    // keeps nothing for the next call. The lower bound on u keeps log(0) out when uniform()
    // returns 0.
    double normal() {
        const double u = std::max(uniform(), 1e-300);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * uniform());
    }
    // Multiplies uniform draws until the product falls to e^-lambda or below; the number of draws
    // that stayed above it is the result. For lambda 2.36 the limit is about 0.094: draws 0.5, 0.4
    // and 0.3 give 0.5, 0.2 and 0.06, so the result is 2. The number of draws used is one more
    // than the result.
    int poisson(double lambda) {
        const double l = std::exp(-lambda);
        int k = 0;
        double p = uniform();
        while (p > l) {
            ++k;
            p *= uniform();
        }
        return k;
    }
    // The list must not be empty: below(0) gives 0, which would index past the end.
    template <typename T> const T& pick(const std::vector<T>& v) { return v[size_t(below(int(v.size())))]; }

private:
    // k must lie between 1 and 63, because shifting a 64-bit value by 64 is undefined.
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t m_s[4];
};

// A fixed list of choices with weights.
class Weighted {
public:
    // Stores running totals instead of single weights, so draw() can search them in order. Weights
    // must not be negative, or the totals would no longer be sorted. The index is handed back as
    // it is and need not match the position in the list.
    void add(int index, double weight) {
        m_total += weight;
        m_cum.push_back(m_total);
        m_index.push_back(index);
    }
    bool empty() const { return m_cum.empty(); }
    // Finds the first running total above a random point. With the card shares 35, 30, 20, 10, 5
    // the totals are 35, 65, 85, 95, 100; a point at 70 lands on 85, the third type. The min()
    // covers a point that rounds up to the total. At least one choice must have been added.
    int draw(Rng& r) const {
        const double x = r.uniform() * m_total;
        const size_t i = size_t(std::upper_bound(m_cum.begin(), m_cum.end(), x) - m_cum.begin());
        return m_index[std::min(i, m_index.size() - 1)];
    }

private:
    // m_cum and m_index run in parallel: entry i of both belongs to the same choice.
    std::vector<double> m_cum;
    std::vector<int> m_index;
    double m_total = 0;
};

// Members are drawn for bills by their activity, among those whose card was
// already issued: a Fenwick tree over the weights in card order.
class Fenwick {
public:
    // One slot more than entries, because the tree counts from 1 and slot 0 stays unused.
    explicit Fenwick(int n) : m_t(size_t(n) + 1, 0.0), m_n(n) {}
    void add(int i, double w) {
        // The caller counts from 0, the tree from 1, hence the first increment. i & -i is the
        // lowest set bit; adding it moves to the next slot that covers this entry. Entry 4 of a
        // tree of 8 becomes slot 5 and updates slots 5, 6 and 8.
        for (++i; i <= m_n; i += i & -i)
            m_t[size_t(i)] += w;
    }
    // Sum of the first count weights, not of the entry with that index. Removing the lowest set
    // bit each time jumps over the range already summed: prefix(6) reads slots 6 and 4.
    double prefix(int count) const {
        double s = 0;
        for (int i = count; i > 0; i -= i & -i)
            s += m_t[size_t(i)];
        return s;
    }
    // Smallest index whose running sum exceeds x.
    int find(double x) const {
        // Walks down the tree by halving steps, skipping each block whose sum fits into what is
        // left of x. For weights 2, 0, 3 and x = 2, the block of the first two sums to 2 and is
        // skipped, so the answer is index 2. If x reaches the whole sum, the result is m_n, one
        // past the last entry; the caller must limit it.
        int pos = 0;
        int step = 1;
        // Starts with the largest power of two not above m_n. For an empty tree step stays 1, the
        // loop below finds no slot and the result is 0.
        while (step * 2 <= m_n)
            step *= 2;
        for (; step > 0; step /= 2) {
            // The comparison must be <=, not <. An entry with weight 0 is then passed over, which
            // is how members with activity 0 stay out of the draw.
            if (pos + step <= m_n && m_t[size_t(pos + step)] <= x) {
                pos += step;
                x -= m_t[size_t(pos)];
            }
        }
        return pos;
    }

private:
    std::vector<double> m_t;
    int m_n;
};

// ---------------------------------------------------------------------------
// Money, dates and texts

// The shortest general decimal form, up to 15 significant digits (10, 12.5).
std::string shortNumber(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

// m runs from 1 to 12 and d from 1 to 31; the functions here do no range check.
struct Civil {
    int y, m, d;
};

// Days since 1970-01-01 and back (proleptic Gregorian).
int daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day is the last day of its year and January and
    // February belong to the year before. For 1970-01-01 this gives year 1969, era 4, year of era
    // 369, day of year 306 and day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil, going through the same 400-year eras and March-based years. The two
// must be changed together, since the day numbers of one are fed to the other all through the
// simulation.
Civil civilFromDays(int z) {
    z += 719468;
    // Integer division rounds towards zero, so a negative day number is shifted first to get the
    // era below it.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes out the leap days of the era before dividing by 365, so the last day of a leap year
    // does not count as the next year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// 0 = Monday ... 6 = Sunday
int weekday(int day) { return (day % 7 + 10) % 7; }

// Year, month and day have fixed widths, so sorting these texts sorts the dates.
std::string dateText(int day) {
    const Civil c = civilFromDays(day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.y, c.m, c.d);
    return buf;
}

// second counts from midnight and must stay below 86400, because nothing is carried into the next
// day. 33301 becomes 09:15:01.
std::string dateTimeText(int day, int second) {
    const Civil c = civilFromDays(day);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.y, c.m, c.d, second / 3600, second / 60 % 60,
                  second % 60);
    return buf;
}

// The same MM-DD form in which a member's birthday is kept; doubledOn compares the two as plain
// text.
std::string monthDayText(int day) {
    const Civil c = civilFromDays(day);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d-%02d", c.m, c.d);
    return buf;
}

// Prefix, eight date digits and a serial of at least four digits: XF, 2024-03-05 and 7 give
// XF202403050007. A serial above 9999 would make the number longer, which is why billsPerDay caps
// each day. The buffer is meant for short prefixes like the two-letter ones used here.
std::string documentNumber(const char* prefix, int day, int serial) {
    const Civil c = civilFromDays(day);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%04d%02d%02d%04d", prefix, c.y, c.m, c.d, serial);
    return buf;
}

// width is a minimum: 7 with width 3 gives 007, while 1234 with width 3 keeps all its digits.
std::string padded(long long n, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, n);
    return buf;
}

// ---------------------------------------------------------------------------
// Prepared insert statements

class Stmt {
public:
    // Throws when the SQL does not compile, for instance because a column name is not in the
    // schema. SQLite sets the handle to null on such an error, so nothing is left to finalize
    // although the destructor does not run for a failed constructor.
    Stmt(sqlite3* db, const std::string& sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db) + " in " + sql);
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    // A copy would finalize the same handle twice.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Binds the values from left to right to parameters 1, 2, 3 and so on, runs the statement and
    // resets it for the next row. The count and order of the values must match the placeholders: a
    // reset keeps the old bindings, so a value left out would silently repeat that of the row
    // before. It also serves the UPDATE statements in writeMembers, since it asks for nothing but
    // a run to the end.
    template <typename... A> void row(const A&... values) {
        int i = 0;
        (bind(++i, values), ...);
        if (sqlite3_step(m_st) != SQLITE_DONE)
            throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(m_db));
        sqlite3_reset(m_st);
    }

private:
    void bind(int i, bool v) { sqlite3_bind_int(m_st, i, v ? 1 : 0); }
    // bool is an integral type too, but the plain overload above wins for it, so flags are stored
    // as 0 or 1 by that one.
    template <std::integral T> void bind(int i, T v) { sqlite3_bind_int64(m_st, i, (sqlite3_int64)v); }
    void bind(int i, double v) { sqlite3_bind_double(m_st, i, v); }
    // SQLITE_STATIC tells SQLite not to copy the text. That holds because row() runs the statement
    // before it returns, while temporaries in the caller's argument list are still alive. Binding
    // in one call and stepping in another would read dead memory.
    void bind(int i, const std::string& v) { sqlite3_bind_text(m_st, i, v.data(), int(v.size()), SQLITE_STATIC); }
    // String literals and char arrays land here: turning an array into a pointer counts as an
    // exact match, ahead of the conversion to bool.
    void bind(int i, const char* v) { sqlite3_bind_text(m_st, i, v, -1, SQLITE_STATIC); }
    // An empty optional becomes SQL NULL, which differs from the empty text other columns use. It
    // marks a permanent member's expiry, a member without any bill and a follow-up not yet done.
    void bind(int i, const std::optional<std::string>& v) {
        if (v)
            bind(i, *v);
        else
            sqlite3_bind_null(m_st, i);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// "insert into [T] ([a],[b]) values(?,?)"
std::string insertSql(const char* table, std::initializer_list<const char*> columns) {
    // The brackets are needed because many column names contain characters such as ( or %. The
    // names go into the SQL unescaped, so they must come from the fixed lists in the code.
    std::string cols, marks;
    for (const char* c : columns) {
        if (!cols.empty()) {
            cols += ',';
            marks += ',';
        }
        cols += std::string("[") + c + "]";
        marks += '?';
    }
    return std::string("insert into [") + table + "] (" + cols + ") values(" + marks + ")";
}

void execSql(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg + " in " + sql);
    }
}

// ---------------------------------------------------------------------------
// The catalogue

struct ServiceDef {
    // kPackages refers to services by this name. Changing it on one side only makes serviceIndex
    // throw.
    const char* name;
    const char* category;
    double price;
    int minutes;
    // 0 means no follow-up; careDays uses 0 in the same way. writeCatalogue derives the yes/no
    // columns from these numbers.
    int followUpDays; // 几天后回访
    int careDays;     // 几天护理一次
    int ownPoints;    // 积分 per unit when the item earns its own points, else 0
    // A relative weight for the draw of bill lines; the weights need not add up to anything.
    double popularity;
};

// The position in this list gives the service its code, 001 for the first. Inserting or moving an
// entry renumbers the ones after it and shifts the random draws.
const std::vector<ServiceDef> kServices = {
    {"足底按摩", "足疗", 98, 60, 0, 0, 0, 10},
    {"中药泡脚", "足疗", 68, 40, 0, 0, 0, 6},
    {"精油足疗", "足疗", 138, 70, 0, 0, 0, 6},
    {"足疗修脚", "足疗", 128, 80, 0, 0, 0, 3},
    {"全身推拿", "推拿按摩", 168, 60, 3, 0, 0, 9},
    {"肩颈调理", "推拿按摩", 128, 45, 3, 7, 0, 9},
    {"腰背推拿", "推拿按摩", 138, 50, 3, 7, 0, 6},
    {"泰式按摩", "推拿按摩", 198, 90, 0, 0, 0, 3},
    {"头部按摩", "推拿按摩", 88, 30, 0, 0, 0, 4},
    {"艾灸调理", "中医理疗", 158, 60, 7, 7, 0, 7},
    {"拔罐", "中医理疗", 88, 30, 3, 0, 0, 5},
    {"刮痧", "中医理疗", 98, 40, 3, 0, 0, 4},
    {"针灸调理", "中医理疗", 198, 60, 7, 10, 0, 2},
    {"砭石温疗", "中医理疗", 228, 70, 7, 14, 20, 2},
    {"小儿推拿", "中医理疗", 118, 30, 3, 7, 0, 2},
    {"面部深层清洁", "美容护肤", 168, 60, 5, 15, 0, 5},
    {"补水面部护理", "美容护肤", 198, 60, 5, 10, 0, 6},
    {"眼部护理", "美容护肤", 158, 45, 5, 10, 0, 3},
    {"美白嫩肤", "美容护肤", 268, 75, 7, 15, 0, 3},
    {"祛痘护理", "美容护肤", 228, 60, 3, 7, 0, 2},
    {"抗衰紧致", "美容护肤", 388, 90, 7, 15, 40, 2},
    {"经络疏通", "养生调理", 258, 90, 7, 14, 0, 4},
    {"肾部保养", "养生调理", 298, 80, 7, 14, 30, 2},
    {"卵巢保养", "养生调理", 328, 80, 7, 14, 30, 3},
    {"五行精油开背", "养生调理", 238, 70, 5, 10, 0, 4},
    {"头疗养发", "养生调理", 168, 60, 5, 10, 0, 3},
    {"四季养生汤浴", "养生调理", 138, 50, 0, 0, 0, 2},
    {"腹部减脂", "减肥塑形", 268, 60, 3, 7, 0, 2},
    {"塑身纤体", "减肥塑形", 298, 75, 3, 7, 0, 2},
    {"产后修复", "减肥塑形", 358, 90, 7, 7, 35, 1},
};

struct ProductDef {
    const char* name;
    const char* category;
    const char* unit;
    const char* spec;
    double cost; // 进价
    double price;
    // As with services: a product with its own points earns these per unit, and its amount is then
    // left out of the points for money spent.
    int ownPoints;
    double popularity;
};

// The position gives both the code and the barcode of a product. The cost here is the purchase
// price of every delivery; the running average is kept in Product::cost.
const std::vector<ProductDef> kProducts = {
    {"玫瑰精油", "精油", "瓶", "10ml", 45, 128, 0, 5},
    {"薰衣草精油", "精油", "瓶", "10ml", 42, 118, 0, 5},
    {"艾草精油", "精油", "瓶", "30ml", 58, 158, 0, 4},
    {"按摩精油", "精油", "瓶", "100ml", 65, 168, 0, 4},
    {"艾草足浴包", "养生用品", "盒", "30袋", 38, 98, 0, 8},
    {"姜汁足浴粉", "养生用品", "盒", "20袋", 30, 78, 0, 5},
    {"纯艾条", "养生用品", "盒", "10支", 25, 68, 0, 6},
    {"刮痧板", "养生用品", "个", "牛角", 18, 48, 0, 3},
    {"真空拔罐器", "养生用品", "套", "12罐", 55, 128, 0, 2},
    {"热敷护颈", "养生用品", "个", "通用", 48, 128, 0, 2},
    {"枸杞菊花茶", "茶饮", "罐", "250g", 28, 68, 0, 6},
    {"红枣桂圆茶", "茶饮", "罐", "300g", 32, 78, 0, 5},
    {"玫瑰花茶", "茶饮", "罐", "100g", 26, 58, 0, 5},
    {"养生八宝茶", "茶饮", "盒", "20包", 35, 88, 0, 4},
    {"阿胶糕", "保健品", "盒", "500g", 95, 238, 10, 3},
    {"灵芝孢子粉", "保健品", "盒", "60粒", 180, 458, 20, 1},
    {"西洋参片", "保健品", "盒", "100g", 120, 298, 15, 2},
    {"蜂蜜", "保健品", "瓶", "500g", 35, 88, 0, 4},
    {"补水面膜", "护肤品", "盒", "10片", 48, 138, 0, 7},
    {"玻尿酸精华液", "护肤品", "瓶", "30ml", 88, 268, 0, 4},
    {"美白乳液", "护肤品", "瓶", "120ml", 76, 218, 0, 3},
    {"修护眼霜", "护肤品", "支", "15g", 68, 198, 0, 3},
    {"氨基酸洁面乳", "护肤品", "支", "100g", 32, 88, 0, 5},
    {"护手霜", "护肤品", "支", "50g", 12, 35, 0, 4},
    {"防晒隔离霜", "护肤品", "支", "40ml", 56, 158, 0, 3},
    {"睡眠香薰", "养生用品", "个", "200g", 40, 108, 0, 2},
};

struct CardTypeDef {
    const char* name;
    double value;   // 卡内金额
    double price;   // 售价
    // The factors multiply the list price, so 0.85 means 15 % off. The difference between value
    // and price is the bonus a buyer gets: 3000 on the card for 2800 paid is 200.
    double serviceFactor;
    double productFactor;
    double share;
};

// The order matters in two places. Position + 2 is the number under which commissions refer to the
// type, and recharge() uses the position to choose the amount, so its tables of five go with these
// five types.
const std::vector<CardTypeDef> kCardTypes = {
    {"普通卡", 500, 500, 0.95, 0.98, 35},
    {"银卡", 1000, 1000, 0.9, 0.95, 30},
    {"金卡", 3000, 2800, 0.85, 0.9, 20},
    {"白金卡", 5000, 4500, 0.8, 0.88, 10},
    {"钻石卡", 10000, 8500, 0.75, 0.85, 5},
};

struct PackageLineDef {
    const char* item;
    int sessions;
    // Besides the package price, this sets the commission when a session is used: the bill line
    // itself shows a price of 0, so sessionPrice() looks up this value.
    double perSession; // 优惠价
    int cycle;
};

struct PackageDef {
    const char* name;
    // Written to the package row and not used by the simulation, where sessions do not lapse.
    int validDays;
    std::vector<PackageLineDef> lines;
};

// Each item must be the exact name of an entry in kServices. A service appears at most once within
// a package; renewPackage relies on that when it tops up sessions by service.
const std::vector<PackageDef> kPackages = {
    {"足疗十次卡", 365, {{"足底按摩", 10, 78, 7}}},
    {"推拿疗程卡", 365, {{"全身推拿", 8, 138, 7}, {"肩颈调理", 4, 98, 7}}},
    {"艾灸养生套餐", 365, {{"艾灸调理", 10, 128, 7}, {"拔罐", 5, 68, 7}}},
    {"面部护理年卡", 365, {{"补水面部护理", 12, 158, 10}, {"面部深层清洁", 6, 128, 15}}},
    {"肩颈调理疗程", 180, {{"肩颈调理", 10, 98, 5}}},
    {"女性养护套餐", 365, {{"卵巢保养", 6, 268, 14}, {"五行精油开背", 6, 188, 10}}},
    {"减脂塑形疗程", 180, {{"腹部减脂", 10, 208, 7}, {"塑身纤体", 5, 238, 7}}},
    {"头疗养发套餐", 365, {{"头疗养发", 10, 128, 10}}},
};

struct StaffTypeDef {
    const char* name;
    int count;
};

// Codes run on through the types in this order, 001 to 034. The simulation asks for 技师, 美容师 and 顾问
// by name, so those types must exist with at least one person each.
const std::vector<StaffTypeDef> kStaffTypes = {{"技师", 14}, {"美容师", 10}, {"顾问", 6}, {"店长", 1}, {"前台", 3}};

// Commission percentages (轮单, 点单, 其它) by staff type for service items.
struct Rates {
    double rotation, named, other;
};

// A staff type that is missing from a map earns nothing: writeCommissionRules stores it as not
// taking part and lineCommissions skips it. The rates are percentages, 8 meaning 8 %.
const std::map<std::string, Rates> kServiceRates = {{"技师", {8, 12, 8}}, {"美容师", {8, 12, 8}}};
const std::map<std::string, Rates> kProductRates = {{"顾问", {5, 5, 5}}, {"美容师", {6, 6, 6}}, {"店长", {3, 3, 3}}};
const double kCardSaleRate = 3;      // 顾问, 会员卡
const double kPackageSaleRate = 5;   // 顾问, 套餐
const double kRechargeRate = 2;      // flat scheme, 储值卡充值
const double kRenewalRate = 3;       // flat scheme, 套餐续费

// The index is the way drawn in lineCommissions, which also chooses the rate, so the order must
// stay rotation, named, other.
const char* const kOrderWays[] = {"轮单", "点单", "其它"};

// ---------------------------------------------------------------------------
// Names and other texts

struct SurnameDef {
    const char* text;
    double weight;
};

// Relative weights for the draw. personName adds one or two given-name characters to the surname.
const std::vector<SurnameDef> kSurnames = {
    {"王", 7.1}, {"李", 7.0}, {"张", 6.8}, {"刘", 5.4}, {"陈", 4.6}, {"杨", 3.1}, {"黄", 2.5}, {"赵", 2.3},
    {"吴", 2.0}, {"周", 1.9}, {"徐", 1.5}, {"孙", 1.5}, {"马", 1.4}, {"朱", 1.3}, {"胡", 1.3}, {"郭", 1.2},
    {"何", 1.2}, {"高", 1.1}, {"林", 1.1}, {"罗", 1.0}, {"郑", 0.9}, {"梁", 0.9}, {"谢", 0.8}, {"宋", 0.8},
    {"唐", 0.7}, {"许", 0.7}, {"韩", 0.7}, {"冯", 0.7}, {"邓", 0.7}, {"曹", 0.6}, {"彭", 0.6}, {"曾", 0.6},
    {"肖", 0.6}, {"田", 0.5}, {"董", 0.5}, {"袁", 0.5}, {"潘", 0.5}, {"于", 0.5}, {"蒋", 0.5}, {"蔡", 0.5},
    {"余", 0.5}, {"杜", 0.5}, {"叶", 0.4}, {"程", 0.4}, {"苏", 0.4}, {"魏", 0.4}, {"吕", 0.4}, {"丁", 0.4},
    {"任", 0.4}, {"沈", 0.4}, {"姚", 0.4}, {"卢", 0.4}, {"姜", 0.3}, {"崔", 0.3}, {"钟", 0.3}, {"谭", 0.3},
    {"陆", 0.3}, {"汪", 0.3}, {"范", 0.3}, {"金", 0.3}, {"石", 0.3}, {"廖", 0.3}, {"贾", 0.3}, {"夏", 0.3},
    {"韦", 0.3}, {"付", 0.3}, {"方", 0.3}, {"白", 0.3}, {"邹", 0.3}, {"孟", 0.3}, {"熊", 0.3}, {"秦", 0.3},
    {"邱", 0.3}, {"江", 0.3}, {"尹", 0.3}, {"薛", 0.2}, {"闫", 0.2}, {"段", 0.2}, {"雷", 0.2}, {"侯", 0.2},
    {"龙", 0.2}, {"史", 0.2}, {"陶", 0.2}, {"黎", 0.2}, {"贺", 0.2}, {"顾", 0.2}, {"毛", 0.2}, {"郝", 0.2},
    {"龚", 0.2}, {"邵", 0.2}, {"万", 0.2}, {"钱", 0.2}, {"严", 0.2}, {"武", 0.2}, {"戴", 0.2}, {"莫", 0.1},
    {"孔", 0.1}, {"向", 0.1}, {"汤", 0.1}, {"欧阳", 0.05}, {"上官", 0.02}, {"司马", 0.02}, {"诸葛", 0.02},
};

const std::vector<std::string> kFemaleChars = {
    "芳", "娜", "敏", "静", "丽", "艳", "娟", "霞", "秀", "玲", "婷", "雪", "慧", "颖", "琳", "洁", "倩", "萍",
    "红", "梅", "兰", "燕", "莉", "晶", "佳", "欣", "怡", "雅", "宁", "悦", "瑶", "婧", "璐", "蕾", "薇", "琪",
    "月", "春", "丹", "妍", "彤", "晓", "思", "诗", "梦", "可", "嘉", "文", "云", "凤", "琴", "莹", "露", "菲"};
const std::vector<std::string> kMaleChars = {
    "伟", "强", "磊", "军", "勇", "杰", "涛", "明", "超", "刚", "平", "辉", "鹏", "华", "飞", "鑫", "波", "斌",
    "宇", "浩", "凯", "健", "俊", "帆", "旭", "龙", "林", "峰", "建", "国", "志", "海", "东", "亮", "成", "博"};

const std::vector<std::string> kDistricts = {"西湖区", "上城区", "拱墅区", "滨江区", "萧山区", "余杭区", "临平区", "钱塘区"};
const std::vector<std::string> kRoads = {"文三路", "文二路", "教工路", "学院路", "天目山路", "延安路", "解放路",
                                         "庆春路", "凤起路", "体育场路", "莫干山路", "湖墅南路", "江南大道", "滨盛路",
                                         "市心路", "人民大道", "古墩路", "丰潭路", "秋涛路", "建国路"};
const std::vector<std::string> kPhonePrefixes = {"130", "131", "132", "133", "135", "136", "137", "138", "139", "150",
                                                 "151", "152", "153", "155", "156", "157", "158", "159", "166", "176",
                                                 "177", "180", "181", "182", "183", "185", "186", "187", "188", "189",
                                                 "191", "198", "199"};

struct TextDef {
    const char* text;
    double weight;
};
const std::vector<TextDef> kSources = {{"朋友介绍", 30}, {"路过进店", 20}, {"美团点评", 18}, {"微信公众号", 10},
                                       {"抖音", 8},      {"传单", 6},      {"老客户推荐", 8}};
const std::vector<std::string> kMemberRemarks = {"喜欢力度大一点", "对精油过敏", "腰椎间盘突出，按摩注意力度",
                                                 "只约周末", "怕冷，房间温度调高", "VIP客户，优先安排",
                                                 "指定女技师", "颈椎不好，重点调理肩颈"};
const std::vector<std::string> kFollowUpTexts = {"客人反馈效果很好", "肩颈酸痛有所缓解", "皮肤明显改善，约了下次护理",
                                                 "客人表示满意", "电话未接通，已发短信", "建议增加护理频次",
                                                 "客人睡眠质量有改善", "客人说最近比较忙，下周再来"};
const std::vector<std::string> kBodyTypes = {"平和质", "气虚质", "阳虚质", "阴虚质", "痰湿质", "湿热质", "血瘀质"};
const std::vector<std::string> kBodyObservations = {"面色红润", "面色萎黄", "肩颈僵硬", "腰背酸痛", "手脚冰凉",
                                                    "睡眠不佳", "易疲劳",   "皮肤干燥", "眼袋明显", "体型偏胖"};
const std::vector<std::string> kDiagnoses = {"颈椎病", "腰肌劳损", "肩周炎", "失眠", "胃寒", "无"};
const std::vector<std::string> kSpineStates = {"颈椎曲度变直", "腰椎间盘突出", "正常"};
const std::vector<std::string> kBloodStates = {"血压正常", "血压偏高", "血脂偏高", "血压偏低"};
const std::vector<std::string> kOtherStates = {"对精油过敏", "孕期", "经期", "无"};
const std::vector<std::string> kHabits = {"作息规律", "经常熬夜", "久坐办公", "饮食偏辣", "很少运动", "每周运动两次"};
const std::vector<std::string> kCareItems = {"肩颈护理", "腰背护理", "面部护理", "足部护理", "艾灸调理", "经络疏通"};
const std::vector<std::string> kCareContents = {"每周一次，重点放松肩颈", "配合艾灸，温经散寒", "补水为主，每十天一次",
                                                "疏通经络，改善睡眠", "足部反射区调理"};
const std::vector<std::string> kReminderTexts = {"提醒客人续卡", "客人生日礼品准备", "回访护理效果", "通知新品到店",
                                                 "邀请参加店庆活动"};

// ---------------------------------------------------------------------------
// Simulation state

struct Service {
    ServiceDef def;
    std::string code;
    // 70 % of the list price. A bill never charges less per unit than this, whatever the card's
    // factor.
    double floorPrice;
};

struct Product {
    ProductDef def;
    std::string code;
    std::string barcode;
    double stock = 0;
    // Moving average over the deliveries, recomputed by restock; it starts at 0 and is set on the
    // first day, when every product is delivered.
    double cost = 0;       // 成本价
    double stockValue = 0; // 库存总价
};

struct Staff {
    std::string code, name, type, phone;
};

struct Session {
    int item;      // index into services
    // Sessions still unused. The count goes down when a bill is booked and up when the package is
    // renewed; the entry stays when it reaches 0.
    int left;
    int cycle;
};

// A member's plan and running account in one. planMember fills the fixed data, issueCard and the
// bills change the balances, and writeMembers stores the final state. All day fields count from
// the first simulated day, not from 1970, so m_firstDay is added before they are turned into text.
struct Member {
    std::string card, name, gender, phone, address, birthday, consultant, source, remark, skin, habits;
    int type = -1; // card type index, -1 = prospect
    // Index into kPackages, -1 for none. The stored code is index + 1, padded to three digits.
    int package = -1;
    int issueDay = 0, issueSecond = 0;
    bool permanent = false;
    int expiryDay = 0;
    int height = 0, age = 0;
    double weight = 0;
    std::vector<double> girths; // 14 values
    // balance is the money on the card, spent the sum of the bills' receivable amounts, paid what
    // was paid for cards, recharges and packages, and carry the rest below 10 yuan that did not
    // yet earn a point.
    double balance = 0, spent = 0, paid = 0, carry = 0, cardPrice = 0;
    long long points = 0;
    // -1 means no settled bill so far; the last-visit column is then NULL.
    int lastDay = -1, lastSecond = 0;
    std::vector<Session> sessions;
    bool disabled = false;
    // Weight in the draw of a bill's member. 0 keeps a member out of it.
    double activity = 0;
};

struct Options {
    QString dir;
    int members = 0;
    int bills = 0;
    uint64_t seed = 1;
    QDate end;
};

// 1096 days with both ends included. An end day of 2024-12-31 gives 2022-01-01 as the first day.
constexpr int kDays = 3 * 365 + 1;
constexpr int kOpenSecond = 9 * 3600;   // 09:00:00
constexpr int kSlotSeconds = 4;         // bills lie on a 4-second grid; the second before is free for a recharge
// 11700 slots, more than kMaxBillsPerDay, so pickSlots can find a separate time for each bill of
// the fullest day. Around a bill's slot the other bookings have fixed offsets: renewal two seconds
// before, recharge one before, card issue one after, points exchange two after.
constexpr int kSlots = 13 * 3600 / kSlotSeconds; // up to 22:00
constexpr int kMaxBillsPerDay = 9999;   // four-digit serial
// Entry 0 is the administrator; writeOperators adds accounts from entry 1 on, and handOver
// alternates between entries 1 and 2.
const char* const kOperators[] = {"超级用户", "前台小王", "前台小李"};

// Plans everything in memory, then walks through the days and writes each journal row as it
// happens. Every random choice comes from the one m_rng, so the sequence of draws is part of the
// result: adding, removing or moving a draw changes all rows that depend on later ones, even for
// an unchanged seed.
class Generator {
public:
    Generator(sqlite3* db, const Options& o)
        : m_db(db), m_opt(o), m_rng(o.seed),
          m_endDay(daysFromCivil(o.end.year(), o.end.month(), o.end.day())), m_firstDay(m_endDay - kDays + 1) {}

    // The order is binding. planMembers needs the weights and the staff from buildCatalogue, and
    // the days need the planned members. Members and products are written last because their
    // balances, points and stock are known only after the last day; their journal rows are in the
    // database before them.
    void run() {
        QElapsedTimer t;
        t.start();
        buildCatalogue();
        planMembers();
        writeCatalogue();
        report("目录与设置", t);
        simulateDays();
        report("消费与流水", t);
        writeMembers();
        writeProducts();
        report("会员与产品", t);
    }

    long long rowsWritten() const { return m_rows; }
    // What the day's bills took in so far: 现金, 储值卡, 支付宝, 微信, 信用卡, 代金券.
    double m_shiftTakings[6] = {};

private:

    // Restarts the timer, so each phase shows its own time and not the time since the start.
    void report(const char* what, QElapsedTimer& t) {
        QTextStream(stdout) << QString::fromUtf8(what) << "：" << t.elapsed() << " ms" << Qt::endl;
        t.restart();
    }

    // --- catalogue --------------------------------------------------------

    void buildCatalogue() {
        for (size_t i = 0; i < kCardTypes.size(); ++i)
            m_cardPick.add(int(i), kCardTypes[i].share);
        for (const SurnameDef& s : kSurnames)
            m_surnamePick.add(int(&s - kSurnames.data()), s.weight);
        for (const TextDef& s : kSources)
            m_sourcePick.add(int(&s - kSources.data()), s.weight);
        for (size_t i = 0; i < kServices.size(); ++i) {
            // The code comes from the position, so the first service is 001.
            Service s{kServices[i], padded(long(i) + 1, 3), RoundMoney(kServices[i].price * 0.7)};
            m_services.push_back(s);
            m_servicePick.add(int(i), s.def.popularity);
        }
        for (size_t i = 0; i < kProducts.size(); ++i) {
            // Stock starts at 0, below the reorder level, so restock delivers every product on the
            // first day.
            Product p;
            p.def = kProducts[i];
            p.code = padded(long(i) + 1, 3);
            // 13 digits: 69, ten digits that grow by 7919 per product, and a last digit from the
            // position. The first product gets 6912345000000.
            p.barcode = "69" + padded(1234500000L + long(i) * 7919, 10) + std::to_string(i % 10);
            m_products.push_back(p);
            m_productPick.add(int(i), p.def.popularity);
        }
        int n = 0;
        for (const StaffTypeDef& t : kStaffTypes) {
            for (int i = 0; i < t.count; ++i) {
                // Values in a braced list are evaluated from left to right, so the name is always
                // drawn before the phone number. As plain function arguments the order would be up
                // to the compiler and the same seed could give other rows.
                Staff s{padded(++n, 3), personName(m_rng.chance(0.8)), t.name, phone()};
                m_staff.push_back(s);
                // Keeps positions, not pointers, because m_staff may move its elements while it is
                // still growing.
                m_staffByType[t.name].push_back(int(m_staff.size()) - 1);
            }
        }
    }

    // A linear search is enough for a list of this length. It throws on an unknown name, so a
    // misspelt package item stops the run instead of pointing at a wrong service.
    int serviceIndex(const char* name) const {
        for (size_t i = 0; i < m_services.size(); ++i)
            if (std::string(m_services[i].def.name) == name)
                return int(i);
        throw std::logic_error(std::string("unknown service ") + name);
    }

    // Adds up the rounded line totals, the same values that go into the package detail rows, so
    // the price of a package equals the sum of its lines. 8 * 138 + 4 * 98 gives 1496 for the
    // second package.
    double packagePrice(const PackageDef& p) const {
        double sum = 0;
        for (const PackageLineDef& l : p.lines)
            sum += RoundMoney(l.perSession * l.sessions);
        return RoundMoney(sum);
    }

    std::string packageItems(const PackageDef& p) const {
        std::string s;
        for (const PackageLineDef& l : p.lines) {
            if (!s.empty())
                s += "、";
            s += l.item;
        }
        return s;
    }

    void writeCatalogue() {
        // The whole catalogue goes into one transaction, with the commission rules, settings and
        // operators. If a row fails, the exception leaves it uncommitted and main removes the
        // file.
        execSql(m_db, "begin");
        auto lookup = [&](const char* table, const char* column, const std::vector<std::string>& values) {
            Stmt s(m_db, insertSql(table, {column}));
            for (const std::string& v : values) {
                s.row(v);
                ++m_rows;
            }
        };
        // Collects each category once, in order of first appearance, so the lookup tables follow
        // the order of the lists above.
        std::vector<std::string> categories;
        for (const ServiceDef& d : kServices)
            if (std::find(categories.begin(), categories.end(), d.category) == categories.end())
                categories.push_back(d.category);
        lookup("服务类别", "类别名称", categories);
        categories.clear();
        std::vector<std::string> units;
        for (const ProductDef& d : kProducts) {
            if (std::find(categories.begin(), categories.end(), d.category) == categories.end())
                categories.push_back(d.category);
            if (std::find(units.begin(), units.end(), d.unit) == units.end())
                units.push_back(d.unit);
        }
        lookup("产品类别", "类别名称", categories);
        lookup("单位", "单位名称", units);
        std::vector<std::string> types;
        for (const StaffTypeDef& t : kStaffTypes)
            types.push_back(t.name);
        lookup("员工类型", "类型名称", types);
        lookup("护理项目", "项目名称", kCareItems);
        lookup("皮肤之类型", "名称", kBodyTypes);
        lookup("皮肤之观察", "名称", kBodyObservations);
        lookup("皮肤之面疮", "名称", kDiagnoses);
        lookup("皮肤之皱纹", "名称", kSpineStates);
        lookup("皮肤之毛孔", "名称", kBloodStates);
        lookup("皮肤之过敏", "名称", kOtherStates);

        {
            Stmt s(m_db, insertSql("服务项目", {"项目编号", "项目名称", "所属类别", "单价", "底价", "服务时间(分钟)", "禁用",
                                              "是否回访", "几天后回访", "是否护理", "几天护理一次", "备注", "启用积分", "积分"}));
            for (const Service& v : m_services) {
                const ServiceDef& d = v.def;
                // The flags for follow-up, care and own points are derived from the numbers, so
                // they cannot disagree with them.
                s.row(v.code, d.name, d.category, d.price, v.floorPrice, d.minutes, false, d.followUpDays != 0,
                      d.followUpDays, d.careDays != 0, d.careDays, "", d.ownPoints != 0, d.ownPoints);
                ++m_rows;
            }
        }
        {
            Stmt s(m_db, insertSql("员工信息", {"员工编号", "员工姓名", "员工类型", "员工电话", "禁用", "备注"}));
            for (const Staff& v : m_staff) {
                s.row(v.code, v.name, v.type, v.phone, false, "");
                ++m_rows;
            }
        }
        {
            Stmt s(m_db, insertSql("床位信息", {"座号", "备注"}));
            // bill() draws bed numbers from 1 to 24 with the same padding; the two must be changed
            // together.
            for (int i = 1; i <= 24; ++i) {
                s.row(padded(i, 2), i <= 6 ? "VIP包间" : "");
                ++m_rows;
            }
        }
        {
            Stmt s(m_db, insertSql("会员卡信息", {"会员卡名称", "卡内金额", "售价", "服务折扣", "产品折扣", "禁用", "备注"}));
            for (const CardTypeDef& c : kCardTypes) {
                s.row(c.name, c.value, c.price, c.serviceFactor, c.productFactor, false, "");
                ++m_rows;
            }
            // 意向会员 is the seeded row 1; the card types follow it.
        }
        {
            Stmt head(m_db, insertSql("套餐信息", {"套餐编号", "套餐名称", "售价", "有效期(天)", "禁用", "所包含的服务项目", "备注"}));
            Stmt line(m_db, insertSql("套餐明细", {"套餐编号", "项目编号", "原价", "服务次数", "优惠价", "合计", "周期", "备注"}));
            for (size_t i = 0; i < kPackages.size(); ++i) {
                const PackageDef& p = kPackages[i];
                const std::string code = padded(long(i) + 1, 3);
                head.row(code, p.name, packagePrice(p), p.validDays, false, packageItems(p), "");
                ++m_rows;
                for (const PackageLineDef& l : p.lines) {
                    const Service& sv = m_services[size_t(serviceIndex(l.item))];
                    // The line total must be rounded exactly as in packagePrice, or head and lines
                    // would no longer add up.
                    line.row(code, sv.code, sv.def.price, l.sessions, l.perSession, RoundMoney(l.perSession * l.sessions),
                             l.cycle, "");
                    ++m_rows;
                }
            }
        }
        writeCommissionRules();
        writeSettings();
        writeOperators();
        execSql(m_db, "commit");
    }

    // Writes one row for every pair of item and staff type, including types that earn nothing: 30
    // services, 26 products, 5 card types and 8 packages times 5 staff types give 345 rows. The
    // rates come from the same constants the simulation uses, so the commissions booked agree with
    // the rules stored.
    void writeCommissionRules() {
        Stmt s(m_db, insertSql("销售提成设置", {"类别", "编号", "员工类型", "提成方式", "轮单提成比例(%)", "轮单提成金额",
                                            "点单提成比例(%)", "点单提成金额", "其它提成比例(%)", "其它提成金额", "提成形式",
                                            "提成结果", "轮单提成", "点单提成", "其它提成"}));
        auto rule = [&](const char* kind, const std::string& code, const std::map<std::string, Rates>& rates) {
            for (const StaffTypeDef& t : kStaffTypes) {
                const auto it = rates.find(t.name);
                if (it == rates.end()) {
                    s.row(kind, code, t.name, "不参与提成", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2, 0, 0.0, 0.0, 0.0);
                } else {
                    const Rates& r = it->second;
                    s.row(kind, code, t.name, "按比例提成(%)", r.rotation, 0.0, r.named, 0.0, r.other, 0.0, 2, 1, r.rotation,
                          r.named, r.other);
                }
                ++m_rows;
            }
        };
        for (const Service& v : m_services)
            rule("服务项目", v.code, kServiceRates);
        for (const Product& p : m_products)
            rule("产品", p.code, kProductRates);
        // Card types go by their row number without padding. Row 1 is the seeded prospect type, so
        // the first type here is 2; issueCard uses the same offset.
        for (size_t i = 0; i < kCardTypes.size(); ++i)
            rule("会员卡", std::to_string(i + 2), {{"顾问", {kCardSaleRate, kCardSaleRate, kCardSaleRate}}});
        for (size_t i = 0; i < kPackages.size(); ++i)
            rule("套餐", padded(long(i) + 1, 3), {{"顾问", {kPackageSaleRate, kPackageSaleRate, kPackageSaleRate}}});
    }

    void writeSettings() {
        // These settings state what the simulation does: one point for each full 10 yuan, the rest
        // carried on, and double points on a birthday. packagePoints and bill have the 10 and the
        // doubling written into their code, so a change here needs the same change there.
        execSql(m_db, "update [积分设置] set [启用积分]=1,[服务满元]=10,[服务积分]=1,[产品满元]=10,[产品积分]=1,"
                  "[充值满元]=10,[充值积分]=1,[余额累计]=1,[生日双倍积分]=1,[日期双倍积分]=0");
        char buf[160];
        std::snprintf(buf, sizeof buf, "update [充值提成设置] set [充值方案]=2,[充值提成]=%g,[套餐提成]=%g,[套餐储值提成]=1",
                      kRechargeRate, kRenewalRate);
        execSql(m_db, buf);
        execSql(m_db, "update [用户信息] set [联系电话]='0571-88886666',[联系地址]='杭州市西湖区文三路268号'");
        Stmt ranges1(m_db, insertSql("储值卡充值提成设置", {"起始金额", "结束金额", "提成比率"}));
        Stmt ranges2(m_db, insertSql("套餐续费提成设置", {"起始金额", "结束金额", "提成比率"}));
        // Ranges of amounts with their rates as fractions, unlike the percentages elsewhere.
        // Renewals get 0.01 more in each range, so 0.02, 0.03 and 0.04. The simulation books the
        // flat rates kRechargeRate and kRenewalRate and does not read these ranges.
        const double bounds[][3] = {{0, 999.99, 0.01}, {1000, 4999.99, 0.02}, {5000, 100000, 0.03}};
        for (const auto& b : bounds) {
            ranges1.row(b[0], b[1], b[2]);
            ranges2.row(b[0], b[1], b[2] + 0.01);
            m_rows += 2;
        }
    }

    void writeOperators() {
        // The front-desk operators log in with the same initial password as 超级用户.
        Stmt op(m_db, insertSql("操作人员", {"操作人员", "操作密码", "签单额度"}));
        // One run copies the complete list of functions for an operator and grants all of them
        // except the system maintenance category.
        Stmt right(m_db, "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                         "select ?, [系统功能类别], [系统功能名称], [系统功能类别]<>'系统维护' from [操作权限集合表]");
        for (size_t i = 1; i < std::size(kOperators); ++i) {
            // Hashed inside the loop, so each operator has a salt of his own although the password
            // is the same.
            const std::string pw = passwords::hash(install::kDefaultAdminPassword).toStdString();
            op.row(kOperators[i], pw, 0.5);
            right.row(kOperators[i]);
            // A fixed figure for the operator's row and his rights, not read back from the
            // database. If the list of rights changes, this has to follow; it affects just the
            // total printed at the end.
            m_rows += 46;
        }
    }

    // --- people -----------------------------------------------------------

    std::string personName(bool female) {
        // Surname by weight, then one given-name character, and a second one in 70 % of cases. The
        // second may repeat the first. Names are not checked for duplicates.
        std::string n = kSurnames[size_t(m_surnamePick.draw(m_rng))].text;
        const auto& chars = female ? kFemaleChars : kMaleChars;
        n += m_rng.pick(chars);
        if (m_rng.chance(0.7))
            n += m_rng.pick(chars);
        return n;
    }

    std::string phone() {
        std::string p = m_rng.pick(kPhonePrefixes);
        // Three digits of prefix and eight more, padded so that leading zeros keep the length at
        // 11.
        p += padded(m_rng.below(100000000), 8);
        return p;
    }

    std::string address() {
        // One address in five stays empty. The room is the floor followed by a two-digit door
        // number: floor 12 and door 3 give 1203.
        if (m_rng.chance(0.2))
            return "";
        return "杭州市" + m_rng.pick(kDistricts) + m_rng.pick(kRoads) + std::to_string(m_rng.between(1, 399)) + "号" +
               std::to_string(m_rng.between(1, 18)) + "幢" + std::to_string(m_rng.between(1, 28)) +
               padded(m_rng.between(1, 4), 2) + "室";
    }

    // Throws if there is no such staff type. The reference stays valid because m_staff no longer
    // grows after buildCatalogue; bill() keeps pointers to these entries while it books a line.
    const Staff& staffOf(const char* type) { return m_staff[size_t(m_rng.pick(m_staffByType.at(type)))]; }

    // Consultants are stored by name, so commissions have to find the person this way; the first
    // match counts. The empty name of a member without consultant gives null, and the callers then
    // book no commission.
    const Staff* staffNamed(const std::string& name) const {
        for (const Staff& s : m_staff)
            if (s.name == name)
                return &s;
        return nullptr;
    }

    const char* someOperator() { return kOperators[m_rng.chance(0.1) ? 0 : 1 + m_rng.below(2)]; }

    // --- members ----------------------------------------------------------

    void planMembers() {
        const int n = m_opt.members;
        // Issue days: a stock of members taken over at the opening, then a
        // steadily growing stream.
        std::vector<int> days(static_cast<size_t>(n));
        // 8 % of the members fall into the first 30 days. Of the others 30 % are spread evenly and
        // the rest follow the square root of u, which makes later days more likely: u = 0.25 gives
        // 0.5 * 1096, day 548, so just a quarter of these come in the first half.
        for (int& d : days) {
            const double u = m_rng.uniform();
            if (m_rng.chance(0.08))
                d = m_rng.below(30);
            else if (m_rng.chance(0.3))
                d = int(u * kDays);
            else
                d = int(std::sqrt(u) * kDays);
            // Rounding can take the product up to kDays, which is one past the last day.
            d = std::min(d, kDays - 1);
        }
        // Sorting makes card numbers rise with the issue date. billsPerDay and simulateDays depend
        // on it: each goes through the members once with a single counter.
        std::sort(days.begin(), days.end());
        m_members.resize(size_t(n));
        // At least five digits, more for a larger business: 250000 members get six. Numbers start
        // at 1, so the walk-in card 00000 is never given to a member.
        m_cardWidth = std::max(5, int(std::to_string(n).size()));
        size_t i = 0;
        // Takes the members of one day as a group, so their times can be sorted among themselves.
        // Without that the order within a day would not follow the card numbers and the loop in
        // simulateDays would issue cards late.
        while (i < days.size()) {
            size_t j = i;
            while (j < days.size() && days[j] == days[i])
                ++j;
            std::vector<int> seconds;
            // One second after a slot, so a card is never issued in the same second as a bill.
            for (size_t k = i; k < j; ++k)
                seconds.push_back(kOpenSecond + m_rng.below(kSlots) * kSlotSeconds + 1);
            std::sort(seconds.begin(), seconds.end());
            for (size_t k = i; k < j; ++k) {
                Member& m = m_members[k];
                m.issueDay = days[k];
                m.issueSecond = seconds[k - i];
            }
            i = j;
        }
        for (size_t k = 0; k < m_members.size(); ++k)
            planMember(m_members[k], int(k));
    }

    // Draws everything about a member that is fixed before the first day. The number of draws
    // differs from member to member, since optional parts such as the girths are skipped, so a
    // change here also moves the data of all members that follow.
    void planMember(Member& m, int index) {
        m.card = padded(index + 1, m_cardWidth);
        const bool female = m_rng.chance(0.78);
        m.gender = female ? "女" : "男";
        m.name = personName(female);
        m.phone = m_rng.chance(0.97) ? phone() : "";
        m.address = address();
        m.age = std::clamp(int(38 + m_rng.normal() * 11), 18, 75);
        m.height = std::clamp(int((female ? 160 : 172) + m_rng.normal() * 6), 145, 195);
        m.weight = std::round(((female ? 55 : 70) + m_rng.normal() * 8) * 10) / 10;
        // 00-00 stands for an unknown birthday. The others are taken from the 365 days of 1970,
        // which is no leap year, so 02-29 does not occur.
        m.birthday = m_rng.chance(0.1) ? "00-00" : monthDayText(m_rng.below(365));
        m.source = kSources[size_t(m_sourcePick.draw(m_rng))].text;
        m.consultant = m_rng.chance(0.75) ? staffOf("顾问").name : "";
        m.remark = m_rng.chance(0.08) ? m_rng.pick(kMemberRemarks) : "";
        if (m_rng.chance(0.2)) {
            m.skin = "体质类型：" + m_rng.pick(kBodyTypes) + "\r\n身体观察：" + m_rng.pick(kBodyObservations) +
                     "\r\n医生诊断情况：" + m_rng.pick(kDiagnoses);
            m.habits = "生活习惯：" + m_rng.pick(kHabits);
        }
        // Must hold 14 values for every member, because writeMembers reads all of them by index; 0
        // means not measured.
        m.girths.assign(14, 0.0);
        if (m_rng.chance(0.15)) {
            // Start and end of a programme: waist, abdomen, arms, hips, legs.
            const double base[7] = {78, 85, 27, 27, 95, 52, 52};
            for (int k = 0; k < 7; ++k) {
                const double start = std::round((base[k] + m_rng.normal() * 4) * 10) / 10;
                // Even positions hold the start and odd ones the end value, in the column order of
                // writeMembers. The end is 0 to 3 cm below the start.
                m.girths[size_t(2 * k)] = start;
                m.girths[size_t(2 * k) + 1] = std::round((start - m_rng.uniform() * 3) * 10) / 10;
            }
        }
        if (m_rng.chance(0.02)) {
            m.type = -1; // a prospect: his deposit sits in the balance, without journal
            m.balance = m_rng.chance(0.5) ? 0 : 100.0 * m_rng.between(1, 3);
            m.permanent = false;
            m.expiryDay = m.issueDay + 365;
            return;
        }
        // Prospects returned above, with activity 0, no package and type -1; from here on the
        // member holds a real card.
        m.type = m_cardPick.draw(m_rng);
        m.permanent = m_rng.chance(0.4);
        m.expiryDay = m.issueDay + 365 * m_rng.between(1, 3);
        if (m_rng.chance(0.3))
            m.package = m_rng.below(int(kPackages.size()));
        // Activity: lognormal, with a share of members who never come back.
        m.activity = m_rng.chance(0.12) ? 0.0 : std::exp(m_rng.normal() * 0.9);
        m.disabled = m_rng.chance(0.01);
    }

    // --- the days ---------------------------------------------------------

    struct Writers {
        // The column lists fix the order of the values in every row() call of this class. A column
        // added or moved here needs the same change in each call for that statement. Columns and
        // values are matched by position alone, so a swap of two numbers would not be noticed.
        Writers(sqlite3* db)
            : pay(db, insertSql("会员交费", {"会员卡号", "交费日期", "交费类型", "应付金额", "实付金额", "赠送金额", "优惠金额",
                                         "实际到账", "欠款金额", "现金", "信用卡", "代金券", "储值卡", "经办员工", "操作员", "备注",
                                         "支付宝", "微信"})),
              balance(db, insertSql("会员余额变动", {"会员卡号", "变动日期", "变动类型", "项目名称", "余额增加", "余额减少",
                                                 "次数增加", "次数减少", "当时卡内余额", "当时剩余次数", "操作员", "备注"})),
              points(db, insertSql("会员积分管理", {"会员卡号", "变动日期", "变动类型", "积分增加", "积分减少", "剩余积分", "操作员",
                                                "备注"})),
              bill(db, insertSql("会员消费", {"消费单号", "会员卡号", "消费日期", "优惠前", "优惠金额", "应收金额", "签单金额",
                                          "实收金额", "现金", "储值卡", "支付宝", "微信", "信用卡", "代金券", "欠款金额", "签单人",
                                          "所得积分", "操作员", "消费备注", "挂单"})),
              line(db, insertSql("消费明细", {"消费单号", "消费类型", "项目编号", "项目名称", "原价", "折扣", "单价", "数量", "总额",
                                          "床位", "积分", "员工", "原编号", "促销方案"})),
              commission(db, insertSql("提成明细", {"员工编号", "日期", "提成类型", "项目编号", "项目名称", "业绩", "次数/数量",
                                                "提成方式", "点单方式", "提成金额", "操作员", "说明"})),
              followUp(db, insertSql("会员回访", {"会员卡号", "项目编号", "哪天做的", "回访日期", "回访描述", "回访员工",
                                              "标准回访日期"})),
              care(db, insertSql("会员护理", {"会员卡号", "项目编号", "哪天做的", "标准护理日期"})),
              call(db, insertSql("回访信息", {"会员卡号", "回访日期", "回访描述", "回访员工"})),
              docHead(db, insertSql("单据汇总", {"单据号", "日期", "应付金额", "实付金额", "出入类型", "业务类型", "操作员", "备注"})),
              docLine(db, insertSql("单据明细", {"单据号", "产品编号", "产品名称", "单位", "规格", "单价", "数量", "金额", "备注",
                                             "变动前库存"})),
              stockIn(db, insertSql("入库单号", {"日期", "单据号"})),
              stockOut(db, insertSql("出库单号", {"日期", "单据号"})),
              shift(db, insertSql("交班信息", {"开始时间", "结束时间", "现金", "储值卡", "支付宝", "微信", "信用卡", "代金券",
                                           "操作员"})) {}
        Stmt pay, balance, points, bill, line, commission, followUp, care, call, docHead, docLine, stockIn, stockOut, shift;
    };

    void simulateDays() {
        // Goes through the days in order and through each day by the second, so every journal row
        // can record the balance, points or stock of that moment. Per day the sequence is restock,
        // bills mixed with the card issues due before them, the remaining card issues, handover.
        const std::vector<int> perDay = billsPerDay();
        Fenwick active(m_opt.members);
        // Number of cards issued so far. As the members are sorted by issue time, it is also the
        // index of the next one and the range of members a bill may draw from.
        int issued = 0;
        m_lineKey = 0;
        execSql(m_db, "begin");
        Writers w(m_db);
        for (int day = 0; day < kDays; ++day) {
            restock(w, day);
            // The day's bill times on the 4-second grid, in order.
            std::vector<int> seconds = pickSlots(perDay[size_t(day)]);
            // Starts again each day; together with the date it makes the bill number unique.
            int serial = 0;
            for (int second : seconds) {
                // Issues each card whose time lies before this bill. A member enters the tree at
                // that moment, so nobody can have a bill older than his card.
                while (issued < m_opt.members && (m_members[size_t(issued)].issueDay < day ||
                                                  (m_members[size_t(issued)].issueDay == day &&
                                                   m_members[size_t(issued)].issueSecond < second))) {
                    issueCard(w, m_members[size_t(issued)]);
                    active.add(issued, m_members[size_t(issued)].activity);
                    ++issued;
                }
                Member* m = nullptr;
                const double total = active.prefix(issued);
                // 15 % of the bills go to walk-in customers, and all of them as long as no active
                // member exists. total is tested first, so no random number is used up in that
                // case. The min() covers the result one past the end that find() gives when
                // rounding takes x up to the total.
                if (total > 0 && !m_rng.chance(0.15))
                    m = &m_members[size_t(std::min(active.find(m_rng.uniform() * total), issued - 1))];
                bill(w, m, day, second, ++serial);
            }
            // Cards issued after the day's last bill, or on a day without bills. They must be done
            // here, so that the next day starts with all of today's members.
            while (issued < m_opt.members && m_members[size_t(issued)].issueDay == day) {
                issueCard(w, m_members[size_t(issued)]);
                active.add(issued, m_members[size_t(issued)].activity);
                ++issued;
            }
            // After all bills of the day, because it writes their totals and then clears them.
            handOver(w, day);
            // A commit after every 30 days keeps the transactions at a moderate size. The last
            // batch, days 1080 to 1095, is committed after the loop.
            if (day % 30 == 29) {
                execSql(m_db, "commit");
                execSql(m_db, "begin");
            }
        }
        execSql(m_db, "commit");
    }

    // Bills per day: in proportion to the members holding a card, busier at
    // the week-end, at most the four-digit serial of a day.
    std::vector<int> billsPerDay() {
        // The limit is 90 % of what 1096 days of 9999 bills can hold, that is 9863013 bills. The
        // spare tenth leaves room to move bills away from days that are over the cap.
        if (m_opt.bills > kMaxBillsPerDay * kDays * 9 / 10)
            throw std::runtime_error("too many bills for three years of four-digit day serials");
        std::vector<double> weight(kDays);
        size_t issued = 0;
        // Regulars and walk-in trade that do not grow with the member count.
        const double base = 0.3 * double(m_opt.members) + 1;
        // The fixed 1 in base keeps each weight above 0, so total can be divided by even without
        // members.
        double total = 0;
        for (int d = 0; d < kDays; ++d) {
            while (issued < m_members.size() && m_members[issued].issueDay <= d)
                ++issued;
            // weekday() counts from Monday as 0: 5 and 6 are the week-end with 35 % more trade, 4
            // is Friday with 15 % more.
            const int wd = weekday(m_firstDay + d);
            const double week = wd >= 5 ? 1.35 : wd == 4 ? 1.15 : 1.0;
            weight[size_t(d)] = (base + double(issued)) * week;
            total += weight[size_t(d)];
        }
        // Systematic sampling of the cumulative share: exactly M bills, each day
        // within one of its exact share, without favouring any part of the years.
        std::vector<int> count(kDays);
        // One random offset serves all days. With a share of 0.4 bills a day and an offset of 0.3
        // the sums are 0.7, 1.1, 1.5, 1.9 and 2.3; a bill falls on each day where the whole part
        // rises, here the second and the fifth.
        const double offset = m_rng.uniform();
        double cumulative = 0;
        long long given = 0;
        for (int d = 0; d < kDays; ++d) {
            cumulative += double(m_opt.bills) * weight[size_t(d)] / total;
            // The last day takes whatever is missing to the requested number, so rounding in the
            // running sum cannot lose a bill. The min() stops earlier days from going over it.
            const long long upTo = d == kDays - 1 ? m_opt.bills : std::min<long long>(m_opt.bills, (long long)std::floor(cumulative + offset));
            count[size_t(d)] = int(std::max(0LL, upTo - given));
            given += count[size_t(d)];
        }
        // Days over the cap hand their excess to the days before them.
        int carry = 0;
        // From the last day back to the first: a day with 10050 bills keeps 9999 and gives 51 to
        // the day before, which may have to pass some on in turn.
        for (int d = kDays - 1; d >= 0; --d) {
            count[size_t(d)] += carry;
            carry = std::max(0, count[size_t(d)] - kMaxBillsPerDay);
            count[size_t(d)] -= carry;
        }
        // What the first day could not hold is spread forwards over days with room. The check at
        // the top guarantees that there is enough.
        for (int d = 0; carry > 0 && d < kDays; ++d) {
            const int room = kMaxBillsPerDay - count[size_t(d)];
            const int take = std::min(room, carry);
            count[size_t(d)] += take;
            carry -= take;
        }
        return count;
    }

    std::vector<int> pickSlots(int count) {
        // Selection sampling: count distinct slots out of kSlots, in order.
        std::vector<int> out;
        out.reserve(size_t(count));
        int needed = count;
        for (int s = 0; s < kSlots && needed > 0; ++s) {
            // A slot is taken with the probability needed / slots left. When just as many slots
            // are left as are needed, each is taken, so the result has exactly count entries as
            // long as count is not above kSlots.
            if (m_rng.below(kSlots - s) < needed) {
                out.push_back(kOpenSecond + s * kSlotSeconds);
                --needed;
            }
        }
        return out;
    }

    // --- card issue, recharge, renewal ------------------------------------

    std::string guestText(const Member& m) const { return "客人：" + m.name + "(" + m.card + ")"; }

    // Books the commission of the consultant who sold a card or a package, 84 for a card of 2800
    // at 3 %. Without a consultant, or with an amount of 0, no row is written. The rate is a
    // percentage and also appears in the text.
    void saleCommission(Writers& w, const std::string& staffName, const char* kind, const std::string& code,
                        const std::string& name, double base, double rate, const std::string& when, const Member& m,
                        const char* op) {
        const Staff* s = staffNamed(staffName);
        if (!s)
            return;
        const double amount = RoundMoney(base * rate / 100);
        if (amount == 0)
            return;
        w.commission.row(s->code, when, kind, code, name, base, 1, "按比例提成(%)", "", amount, op,
                         s->type + "按比例提成(%)，提成比例：" + shortNumber(rate) + "%  " + guestText(m));
        ++m_rows;
    }

    // Opens the member's account: payment, first balance row, commission, and the package if one
    // was planned. simulateDays calls it once per member, before his first bill.
    void issueCard(Writers& w, Member& m) {
        if (m.type < 0)
            return; // prospects pay nothing and have no journal
        const CardTypeDef& c = kCardTypes[size_t(m.type)];
        const std::string when = dateTimeText(m_firstDay + m.issueDay, m.issueSecond);
        const char* op = someOperator();
        m.cardPrice = c.price;
        // The card value is credited and the price paid; the difference is booked as bonus. A card
        // of 3000 sold for 2800 shows a bonus of 200.
        w.pay.row(m.card, when, "储值卡交费", c.value, c.price, RoundMoney(c.value - c.price), 0.0, c.value, 0.0, c.price, 0.0,
                  0.0, 0.0, "", op, "添加会员时办卡交费", 0.0, 0.0);
        // The column for the balance at the time takes the value before the change, 0 for a new
        // card. All other balance rows follow this rule, while points rows hold the number after
        // the change.
        w.balance.row(m.card, when, "储值卡交费", "", c.value, 0.0, 0, 0, 0.0, 0, op, "添加会员时办卡交费");
        m_rows += 2;
        m.balance = c.value;
        m.paid = c.price;
        saleCommission(w, m.consultant, "会员卡销售提成", std::to_string(m.type + 2), c.name, c.price, kCardSaleRate, when, m, op);
        if (m.package >= 0) {
            const PackageDef& p = kPackages[size_t(m.package)];
            const double price = packagePrice(p);
            w.pay.row(m.card, when, "套餐续费", price, price, 0.0, 0.0, 0.0, 0.0, price, 0.0, 0.0, 0.0, "", op,
                      "添加会员时办卡交费", 0.0, 0.0);
            ++m_rows;
            // The package is paid in addition to the card and does not touch the card balance.
            m.paid = RoundMoney(m.paid + price);
            for (const PackageLineDef& l : p.lines)
                m.sessions.push_back({serviceIndex(l.item), l.sessions, l.cycle});
            // Uses the same padded code as the package row, so it matches the rule written for it.
            saleCommission(w, m.consultant, "套餐销售提成", padded(m.package + 1, 3), p.name, price, kPackageSaleRate, when, m, op);
            packagePoints(w, m, price, m.issueDay, when, op);
        }
        if (m_rng.chance(0.1)) {
            // A welcome call a few days after joining.
            const int d = m.issueDay + m_rng.between(2, 7);
            // A call that would fall after the last day is left out, so no call carries a date
            // past the end day.
            if (d < kDays) {
                w.call.row(m.card, dateTimeText(m_firstDay + d, kOpenSecond + m_rng.below(kSlots) * kSlotSeconds),
                           "新会员回访，" + m_rng.pick(kFollowUpTexts),
                           m.consultant.empty() ? staffOf("顾问").name : m.consultant);
                ++m_rows;
            }
        }
    }

    bool doubledOn(const Member& m, int day) const { return m.birthday != "00-00" && m.birthday == monthDayText(m_firstDay + day); }

    // Points of a package sale or renewal (step 充值满元 = 10, 1 point, carry on).
    void packagePoints(Writers& w, Member& m, double amount, int day, const std::string& when, const char* op) {
        if (amount == 0)
            return;
        // Adds the rest left over from earlier amounts. 1496 with a carry of 7.5 makes 1503.5: 150
        // points, and 3.5 is carried on.
        const double total = amount + m.carry;
        const long long k = (long long)(total / 10.0);
        long long p = k;
        // Computed from k, the points before doubling; otherwise a birthday would distort the
        // rest.
        m.carry = total - double(k) * 10.0;
        const bool doubled = doubledOn(m, day);
        if (doubled)
            p *= 2;
        m.points += p;
        w.points.row(m.card, when, "套餐续费积分", p, 0, m.points, op, doubled ? "会员生日或指定日期双倍积分" : "");
        ++m_rows;
    }

    // Column of 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信 for a payment made otherwise than from the card.
    static constexpr int kPaymentColumns[7] = {0, 0, 1, 4, 5, 5, 5};

    // Writes one payment row with the whole amount in a single column. From the card it is the
    // stored-value column; otherwise a draw from seven equal entries gives cash 2/7, credit card
    // 1/7, Alipay 1/7 and WeChat 3/7. The draw must cover exactly the entries of kPaymentColumns.
    // The order of parts differs from the one used for the shift totals.
    void pay(Writers& w, Member& m, const std::string& when, const char* kind, double due, double bonus, double credited,
             const std::string& handler, const char* op, const char* remark, bool fromCard) {
        // 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信
        double parts[6] = {0, 0, 0, 0, 0, 0};
        if (fromCard)
            parts[3] = due;
        else
            parts[kPaymentColumns[m_rng.below(7)]] = due;
        w.pay.row(m.card, when, kind, due, due, bonus, 0.0, credited, 0.0, parts[0], parts[1], parts[2], parts[3], handler,
                  op, remark, parts[4], parts[5]);
        ++m_rows;
    }

    void recharge(Writers& w, Member& m, int day, int second) {
        // amounts and bonuses belong together by position: 2000 yuan brings 300 extra.
        static const double amounts[] = {500, 1000, 2000, 3000, 5000};
        static const double bonuses[] = {0, 100, 300, 500, 1000};
        // Holders of better cards recharge more: the draw stays within one step of the type's
        // position. Type 2 gives 1000, 2000 or 3000 yuan.
        const int k = std::clamp(m.type + m_rng.between(-1, 1), 0, 4);
        const double amount = amounts[k];
        const double credited = amount + bonuses[k];
        const std::string when = dateTimeText(m_firstDay + day, second);
        const std::string handler = m.consultant.empty() ? staffOf("顾问").name : m.consultant;
        const char* op = someOperator();
        pay(w, m, when, "储值卡交费", amount, bonuses[k], credited, handler, op, "", false);
        // Must come before the balance is changed, because the row records the balance the member
        // had before the recharge.
        w.balance.row(m.card, when, "储值卡交费", "", credited, 0.0, 0, 0, m.balance, 0, op, "");
        ++m_rows;
        // The balance grows by the amount with the bonus, the total paid by the amount alone. The
        // commission below is also based on the amount without the bonus, 40 for 2000 yuan at 2 %.
        m.balance = RoundMoney(m.balance + credited);
        m.paid = RoundMoney(m.paid + amount);
        if (const Staff* s = staffNamed(handler)) {
            w.commission.row(s->code, when, "储值卡充值提成", "无", "储值卡充值", amount, 1,
                             "按充值金额的" + shortNumber(kRechargeRate) + "%提成", "", RoundMoney(amount * kRechargeRate / 100),
                             op, guestText(m));
            ++m_rows;
        }
    }

    void renewPackage(Writers& w, Member& m, int day, int second) {
        // The member must have a package; bill() checks this and calls it once all sessions are
        // used up.
        const PackageDef& p = kPackages[size_t(m.package)];
        const double price = packagePrice(p);
        const std::string when = dateTimeText(m_firstDay + day, second);
        const std::string handler = m.consultant.empty() ? staffOf("顾问").name : m.consultant;
        const char* op = someOperator();
        // The balance is tested first, so the card is never overdrawn and the random number is
        // drawn just when there is a choice.
        const bool fromCard = m.balance >= price && m_rng.chance(0.5);
        pay(w, m, when, "套餐续费", price, 0.0, 0.0, handler, op, "", fromCard);
        if (fromCard) {
            // The only extra row a payment from the card needs, written with the balance before
            // the deduction.
            w.balance.row(m.card, when, "储值消费", "", 0.0, price, 0, 0, m.balance, 0, op, "为套餐续费");
            ++m_rows;
            m.balance = RoundMoney(m.balance - price);
        }
        m.paid = RoundMoney(m.paid + price);
        // Adds the new sessions to the existing entries instead of creating new ones, so a member
        // keeps one row per service. Entries are matched by service.
        for (Session& s : m.sessions)
            for (const PackageLineDef& l : p.lines)
                if (serviceIndex(l.item) == s.item)
                    s.left += l.sessions;
        if (const Staff* s = staffNamed(handler)) {
            w.commission.row(s->code, when, "套餐续费提成", "无", "套餐续费", price, 1,
                             "按充值金额的" + shortNumber(kRenewalRate) + "%提成", "", RoundMoney(price * kRenewalRate / 100),
                             op, guestText(m));
            ++m_rows;
        }
        packagePoints(w, m, price, day, when, op);
    }

    // --- one bill ---------------------------------------------------------

    struct Line {
        const char* kind;
        std::string code, name, staff, bed;
        double listPrice, factor, unitPrice, total;
        // service, product and session say what the line stands for, -1 meaning not used. A
        // session line has both service and session set, a normal service line just service, and a
        // product line just product.
        int count, points, service = -1, product = -1, session = -1;
        bool ownPoints;
    };

    std::string staffOfLine(const std::vector<const Staff*>& staff) const {
        // Staff codes separated by a space, such as 003 011; empty if nobody is recorded.
        std::string s;
        for (const Staff* p : staff) {
            if (!s.empty())
                s += ' ';
            s += p->code;
        }
        return s;
    }

    void lineCommissions(Writers& w, const Line& l, const std::vector<const Staff*>& staff, const char* kind, double base,
                         double perUnitBase, const std::string& when, const std::string& guest, const char* op,
                         const std::map<std::string, Rates>& rates) {
        // Each person on the line gets the full commission; it is not divided. A product line may
        // have nobody, and then no row is written.
        for (const Staff* s : staff) {
            const auto it = rates.find(s->type);
            if (it == rates.end())
                continue;
            // The second draw takes place only if the first fails, so the shares are 60 %
            // rotation, 35.2 % named and 4.8 % other.
            const int way = m_rng.chance(0.6) ? 0 : m_rng.chance(0.88) ? 1 : 2;
            const double rate = way == 0 ? it->second.rotation : way == 1 ? it->second.named : it->second.other;
            // The commission of one unit is rounded first and then multiplied by the count, so the
            // row always shows a whole multiple of the single amount.
            const double perUnit = RoundMoney(perUnitBase * rate / 100);
            w.commission.row(s->code, when, kind, l.code, l.name, base, l.count, "按比例提成(%)", kOrderWays[way],
                             RoundMoney(perUnit * l.count), op,
                             s->type + "按比例提成(%)，提成比例：" + shortNumber(rate) + "%  " + guest);
            ++m_rows;
        }
    }

    // Makes one complete bill. The sequence is: renewal or recharge if due, choice of the lines,
    // booking of each line with its commissions and dates, settlement, points, bill row, and
    // finally the member's totals. A null member is a walk-in customer on card 00000, so each use
    // of m depends on walkIn being false.
    void bill(Writers& w, Member* m, int day, int second, int serial) {
        const bool walkIn = m == nullptr;
        const std::string card = walkIn ? "00000" : m->card;
        const std::string guest = walkIn ? "客人：散客(00000)" : guestText(*m);
        const char* op = someOperator();
        // Suspended bills occur on the last two days alone, as a bill waiting for payment would be
        // settled sooner or later.
        const bool pending = !walkIn && day >= kDays - 2 && m_rng.chance(0.01);

        // Both bookings come before the lines, so this bill can already use the new sessions and
        // the new balance. Renewal has to be first: it may be paid from the card and take the
        // balance below the 150 that makes a recharge likely. Their times, two seconds and one
        // second before the bill, follow the same order.
        if (!walkIn && !pending) {
            // The test for an empty list is needed because all_of is true for one.
            if (m->package >= 0 && !m->sessions.empty() &&
                std::all_of(m->sessions.begin(), m->sessions.end(), [](const Session& s) { return s.left == 0; }) &&
                m_rng.chance(0.5))
                renewPackage(w, *m, day, second - 2);
            if (m->type >= 0 && m->balance < 150 && m_rng.chance(0.45))
                recharge(w, *m, day, second - 1);
        }

        const std::string number = documentNumber("XF", m_firstDay + day, serial);
        const std::string when = dateTimeText(m_firstDay + day, second);
        const double serviceFactor = walkIn || m->type < 0 ? 1.0 : kCardTypes[size_t(m->type)].serviceFactor;
        const double productFactor = walkIn || m->type < 0 ? 1.0 : kCardTypes[size_t(m->type)].productFactor;

        // The lines: 1 + Poisson(2.36), about 3.3 a bill once out-of-stock products drop out.
        const int nLines = std::min(12, 1 + m_rng.poisson(2.36));
        std::vector<Line> lines;
        // A session entry can serve one line per bill. The remaining count goes down when the
        // lines are booked further below, so without this mark several lines could claim the same
        // last session.
        std::vector<bool> sessionUsed(walkIn ? 0 : m->sessions.size(), false);
        for (int i = 0; i < nLines; ++i) {
            Line l{};
            l.bed = m_rng.chance(0.7) ? padded(m_rng.between(1, 24), 2) : "";
            int sessionIndex = -1;
            // Takes the first entry that still has sessions, so a package is used up in the order
            // of its lines. If none is left, the line becomes a normal sale.
            if (!walkIn && !pending && m_rng.chance(0.6)) {
                for (size_t k = 0; k < m->sessions.size(); ++k)
                    if (!sessionUsed[k] && m->sessions[k].left > 0) {
                        sessionIndex = int(k);
                        break;
                    }
            }
            if (sessionIndex >= 0) {
                sessionUsed[size_t(sessionIndex)] = true;
                const Service& s = m_services[size_t(m->sessions[size_t(sessionIndex)].item)];
                l.kind = "套餐消费";
                l.code = s.code;
                l.name = s.def.name;
                // The session was paid with the package, so all prices and points are 0 and the
                // line adds nothing to the bill. Its commission is worked out from the package's
                // price per session instead.
                l.listPrice = 0;
                l.factor = 1;
                l.unitPrice = 0;
                l.count = 1;
                l.total = 0;
                l.points = 0;
                l.service = m->sessions[size_t(sessionIndex)].item;
                l.session = sessionIndex;
            } else if (pending || m_rng.chance(0.74)) {
                const int si = m_servicePick.draw(m_rng);
                const Service& s = m_services[size_t(si)];
                l.kind = "护理消费";
                l.code = s.code;
                l.name = s.def.name;
                l.listPrice = s.def.price;
                l.factor = serviceFactor;
                // The discount never goes below the floor price. 98 at a factor of 0.85 is 83.3,
                // above the floor of 68.6.
                l.unitPrice = std::max(s.floorPrice, RoundMoney(s.def.price * serviceFactor));
                l.count = m_rng.chance(0.92) ? 1 : 2;
                l.total = RoundMoney(l.unitPrice * l.count);
                l.ownPoints = s.def.ownPoints != 0;
                l.points = s.def.ownPoints * l.count;
                l.service = si;
            } else {
                const int pi = m_productPick.draw(m_rng);
                Product& p = m_products[size_t(pi)];
                const int count = m_rng.chance(0.85) ? 1 : 2;
                if (p.stock < count)
                    continue; // the line editor refuses more than the stock
                l.kind = "产品消费";
                l.code = p.code;
                l.name = p.def.name;
                l.listPrice = p.def.price;
                l.factor = productFactor;
                l.unitPrice = RoundMoney(p.def.price * productFactor);
                l.count = count;
                l.total = RoundMoney(l.unitPrice * l.count);
                l.ownPoints = p.def.ownPoints != 0;
                l.points = p.def.ownPoints * l.count;
                l.bed = "";
                l.product = pi;
                p.stock -= count; // reserved at once, so a second line sees what is left
            }
            lines.push_back(l);
        }
        // If each line was a product without enough stock, the bill gets one unit of the first
        // service instead, since a bill without lines makes no sense. The total is set afterwards,
        // from the unit price.
        if (lines.empty()) {
            const Service& s = m_services[0];
            lines.push_back(Line{"护理消费", s.code, s.def.name, "", "", s.def.price, serviceFactor,
                                 std::max(s.floorPrice, RoundMoney(s.def.price * serviceFactor)), 0, 1, 0, 0, -1, -1, false});
            lines.back().total = lines.back().unitPrice;
        }

        double before = 0, receivable = 0, serviceAmount = 0, productAmount = 0;
        long long linePoints = 0;
        for (Line& l : lines) {
            std::vector<const Staff*> staff;
            // 70 % of product lines name a seller, a consultant more often than a beautician. The
            // others have no staff and so no commission.
            if (l.product >= 0) {
                if (m_rng.chance(0.7))
                    staff.push_back(&staffOf(m_rng.chance(0.6) ? "顾问" : "美容师"));
            } else {
                const char* cat = m_services[size_t(l.service)].def.category;
                // The category decides who does the work: beauty and slimming treatments go to a
                // beautician, all others to a technician.
                const bool beauty = std::string(cat) == "美容护肤" || std::string(cat) == "减肥塑形";
                staff.push_back(&staffOf(beauty ? "美容师" : "技师"));
                if (m_rng.chance(0.06))
                    staff.push_back(&staffOf(beauty ? "美容师" : "技师"));
            }
            l.staff = staffOfLine(staff);
            // m_lineKey runs on over all bills and is not reset by day, so the number identifies a
            // line in the whole database.
            w.line.row(number, l.kind, l.code, l.name, l.listPrice, l.factor, l.unitPrice, l.count, l.total, l.bed, l.points,
                       l.staff, ++m_lineKey, "无");
            ++m_rows;
            if (pending)
                continue; // a suspended bill books nothing else until it is resumed
            if (l.session >= 0) {
                Session& s = m->sessions[size_t(l.session)];
                const double perSession = sessionPrice(m->package, s.item);
                lineCommissions(w, l, staff, "套餐服务提成", RoundMoney(perSession * l.count), perSession, when, guest, op,
                                kServiceRates);
                // Records the sessions left before this visit; the count is reduced just after it.
                // The money columns stay 0 because the card balance is not touched.
                w.balance.row(card, when, "套餐消费", l.name, 0.0, 0.0, 0, l.count, 0.0, s.left, op, "消费单：" + number);
                ++m_rows;
                s.left -= l.count;
                continue;
            }
            // Package sessions never get here, so the sums, points, follow-ups and care dates
            // below concern paid lines alone.
            before += l.listPrice * l.count;
            receivable += l.total;
            linePoints += l.points;
            if (l.product >= 0) {
                lineCommissions(w, l, staff, "产品销售提成", l.total, l.unitPrice, when, guest, op, kProductRates);
                // A line earns points in one way: either its own fixed points, already in
                // linePoints, or those for the amount spent. The same test follows for services.
                if (!l.ownPoints)
                    productAmount += l.total;
                continue;
            }
            lineCommissions(w, l, staff, "项目服务提成", l.total, l.unitPrice, when, guest, op, kServiceRates);
            if (!l.ownPoints)
                serviceAmount += l.total;
            const ServiceDef& d = m_services[size_t(l.service)].def;
            if (d.followUpDays != 0)
                followUp(w, card, l.code, day, when, d.followUpDays, m);
            if (d.careDays != 0) {
                // The next care date is the day of treatment plus the service's interval, 7 days
                // for 肩颈调理.
                w.care.row(card, l.code, when, dateText(m_firstDay + day + d.careDays));
                ++m_rows;
            }
        }
        receivable = RoundMoney(receivable);
        before = RoundMoney(before);

        if (pending) {
            for (Line& l : lines)
                if (l.product >= 0)
                    m_products[size_t(l.product)].stock += l.count; // nothing was taken from the shelf
            w.bill.row(number, card, when, before, RoundMoney(before - receivable), receivable, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                       0.0, 0.0, 0.0, "", 0, op, "客人稍后结账", true);
            ++m_rows;
            return;
        }

        // Settlement. A few bills are rounded down by a signed discount.
        double signedOff = 0;
        // Rounds the amount down to full tens: 487.6 is collected as 480 and 7.6 is signed off. An
        // amount that is already a multiple of ten gives 0, and the bill then shows no signer.
        if (receivable >= 20 && m_rng.chance(0.04)) {
            signedOff = RoundMoney(receivable - std::floor(receivable / 10) * 10);
        }
        const double toCollect = RoundMoney(receivable - signedOff);
        // Whatever branch is taken, the six ways of payment and the debt together equal toCollect,
        // and received is that sum without the debt. A new way of payment has to keep this.
        double cash = 0, card_ = 0, alipay = 0, wechat = 0, credit = 0, voucher = 0, debt = 0, received = toCollect;
        // A bill of nothing but package sessions has nothing to collect and leaves all amounts at
        // 0.
        if (toCollect > 0) {
            const double balance = walkIn ? 0 : m->balance;
            if (!walkIn && balance >= toCollect && m_rng.chance(0.8)) {
                card_ = toCollect;
            } else if (!walkIn && balance > 0 && balance < toCollect && m_rng.chance(0.3)) {
                // Empties the card and takes the rest by WeChat: a bill of 120 with 50 on the card
                // becomes 50 and 70.
                card_ = balance;
                wechat = RoundMoney(toCollect - balance);
            } else if (!walkIn && m_rng.chance(0.01)) {
                debt = toCollect;
                received = 0;
            } else {
                // Shares of 28 % cash, 25 % Alipay, 37 % WeChat, 7 % credit card and 3 % voucher.
                // The chain of conditions chooses a variable, not a value, and the amount is
                // assigned to it.
                const double u = m_rng.uniform();
                (u < 0.28 ? cash : u < 0.53 ? alipay : u < 0.9 ? wechat : u < 0.97 ? credit : voucher) = toCollect;
            }
        }

        // Points of the bill.
        long long billPoints = linePoints;
        bool doubled = false;
        // Works on a copy, which is written back to the member together with his other totals.
        // Walk-in customers collect no points for money spent.
        double carry = walkIn ? 0 : m->carry;
        if (!walkIn) {
            // Services and products are counted one after the other, the rest of the first going
            // into the second. Services of 98 with a carry of 5 give 10 points and leave 3;
            // products of 138 then make 141, 14 points and a rest of 1.
            if (serviceAmount != 0) {
                const double t = serviceAmount + carry;
                const long long k = (long long)(t / 10.0);
                billPoints += k;
                carry = t - double(k) * 10.0;
            }
            if (productAmount != 0) {
                const double t = productAmount + carry;
                const long long k = (long long)(t / 10.0);
                billPoints += k;
                carry = t - double(k) * 10.0;
            }
            if (doubledOn(*m, day)) {
                // Doubles the fixed points of the lines as well, but not the carried rest.
                billPoints *= 2;
                doubled = true;
            }
        }

        w.bill.row(number, card, when, before, RoundMoney(before - receivable), receivable, signedOff, received, cash, card_,
                   alipay, wechat, credit, voucher, debt, signedOff != 0 ? op : "", billPoints, op,
                   debt != 0 ? "客人下次来店结清" : "", false);
        ++m_rows;
        // The order must be that of m_shiftTakings, cash, card, Alipay, WeChat, credit card,
        // voucher, because handOver writes the array by position.
        const double taken[6] = {cash, card_, alipay, wechat, credit, voucher};
        for (int i = 0; i < 6; ++i)
            m_shiftTakings[i] += taken[i];

        // A walk-in bill has no points or balance rows. Its totals are collected here and written
        // to the row of card 00000 once, by writeMembers.
        if (walkIn) {
            m_walkInSpent += receivable;
            m_walkInLastDay = day;
            m_walkInLastSecond = second;
            return;
        }
        m->points += billPoints;
        w.points.row(card, when, "消费积分", billPoints, 0, m->points, op,
                     "消费单：" + number + (doubled ? "  会员生日或指定日期双倍积分" : ""));
        ++m_rows;
        // The row takes the balance before the payment, so the deduction has to follow it.
        if (card_ != 0) {
            w.balance.row(card, when, "储值消费", "", 0.0, card_, 0, 0, m->balance, 0, op, "消费单：" + number);
            ++m_rows;
            m->balance = RoundMoney(m->balance - card_);
        }
        m->spent = RoundMoney(m->spent + receivable);
        m->carry = carry;
        m->lastDay = day;
        m->lastSecond = second;
        // Called after the points of this bill are added, since they may be what takes the member
        // over the limit.
        exchangePoints(w, *m, day, second, op);
    }

    // Now and then a member with many points trades hundreds of them for a
    // gift, two seconds after the bill that earned the last ones.
    void exchangePoints(Writers& w, Member& m, int day, int second, const char* op) {
        if (m.points < 500 || !m_rng.chance(0.05))
            return;
        // Trades between one hundred and ten hundreds, but no more hundreds than the member has:
        // 1250 points allow 100 to 1000. The points can therefore not go below 0.
        const long long spent = 100LL * m_rng.between(1, int(std::min<long long>(m.points / 100, 10)));
        m.points -= spent;
        w.points.row(m.card, dateTimeText(m_firstDay + day, second + 2), "积分兑换", 0, spent, m.points, op, "积分兑换礼品");
        ++m_rows;
    }

    // The day's shift handover: the day's bills by way of payment, one
    // shift from opening to closing time.
    void handOver(Writers& w, int day) {
        const double* t = m_shiftTakings;
        // Written for each day, also one without bills, which then shows zeros. The operators take
        // turns by day.
        w.shift.row(dateTimeText(m_firstDay + day, 8 * 3600), dateTimeText(m_firstDay + day, 22 * 3600),
                    RoundMoney(t[0]), RoundMoney(t[1]), RoundMoney(t[2]), RoundMoney(t[3]), RoundMoney(t[4]),
                    RoundMoney(t[5]), kOperators[1 + day % 2]);
        ++m_rows;
        // The totals have to be cleared, or the next day's shift would include today's takings.
        for (double& v : m_shiftTakings)
            v = 0;
    }

    // Price per session from the package definition, the base of the commission for a used
    // session. It gives 0 if the package does not contain the service.
    double sessionPrice(int package, int item) const {
        for (const PackageLineDef& l : kPackages[size_t(package)].lines)
            if (serviceIndex(l.item) == item)
                return l.perSession;
        return 0;
    }

    void followUp(Writers& w, const std::string& card, const std::string& code, int day, const std::string& when, int after,
                  const Member* m) {
        // Counted from the first simulated day like all days here; m_firstDay is added where a
        // date is written.
        const int due = day + after;
        std::optional<std::string> doneAt;
        std::string text, by;
        // Follow-ups due a few days before the end are mostly done.
        if (due + 3 < kDays && m_rng.chance(0.75)) {
            // Done on the due day or up to two days later. The condition above leaves room for
            // these days: the latest due day is 1092, so the call is at most on day 1094 and the
            // last day is 1095.
            doneAt = dateTimeText(m_firstDay + due + m_rng.between(0, 2), kOpenSecond + m_rng.below(kSlots) * kSlotSeconds);
            text = m_rng.pick(kFollowUpTexts);
            by = m && !m->consultant.empty() ? m->consultant : staffOf("顾问").name;
        }
        // An open follow-up is stored with NULL as its date and with empty text and name; the
        // planned date is always there.
        w.followUp.row(card, code, when, doneAt, text, by, dateText(m_firstDay + due));
        ++m_rows;
    }

    // --- stock ------------------------------------------------------------

    void restock(Writers& w, int day) {
        // Before opening: one stock-in of everything low, and now and then a
        // stock-out of damaged goods.
        const std::string when = dateTimeText(m_firstDay + day, 8 * 3600 + 30 * 60);
        // Collects the products to order before anything is written, so a day without need gets no
        // document. Below 12 pieces a product is ordered; a line sells at most two.
        std::vector<size_t> low;
        for (size_t i = 0; i < m_products.size(); ++i)
            if (m_products[i].stock < 12)
                low.push_back(i);
        if (!low.empty()) {
            const std::string number = documentNumber("RK", m_firstDay + day, 1);
            double total = 0;
            for (size_t i : low) {
                Product& p = m_products[i];
                // The first delivery is larger. Later ones bring at least 30 pieces, so the stock
                // is above 0 when the average is computed.
                const int qty = day == 0 ? m_rng.between(40, 80) : m_rng.between(30, 60);
                const double amount = RoundMoney(p.def.cost * qty);
                w.docLine.row(number, p.code, p.def.name, p.def.unit, p.def.spec, p.def.cost, double(qty), amount, "", p.stock);
                ++m_rows;
                // Moving average cost: old stock at its average plus the new delivery, divided by
                // the new quantity. 10 pieces at 38 and 50 more at 38 are worth 2280, and 2280 /
                // 60 is 38 again. It must be worked out before the stock is raised, while p.stock
                // is still the old quantity.
                const double value = std::max(0.0, p.stock) * p.cost + amount;
                p.stock += qty;
                p.cost = RoundCost(value / p.stock);
                p.stockValue = RoundMoney(p.stock * p.cost);
                total += amount;
            }
            total = RoundMoney(total);
            // Written after the lines, because the total is known only then. There is one such
            // document a day, so its serial is fixed at 1.
            w.docHead.row(number, when, total, total, "产品进货", "产品入库", "超级用户", day == 0 ? "开业首批进货" : "");
            w.stockIn.row(dateTimeText(m_firstDay + day, 0), number);
            m_rows += 2;
        }
        // On the first of a month, in about half of the months, one random product loses a piece.
        // The first simulated day is left out, as its goods have just arrived.
        if (day > 0 && civilFromDays(m_firstDay + day).d == 1 && m_rng.chance(0.5)) {
            Product& p = m_products[size_t(m_rng.below(int(m_products.size())))];
            if (p.stock >= 1) {
                const std::string number = documentNumber("CK", m_firstDay + day, 1);
                const double amount = RoundMoney(p.cost);
                // Goods going out are valued at the average cost, not the purchase price. The
                // average itself does not change; just the quantity and the stock value do. The
                // row shows the stock before the loss.
                w.docLine.row(number, p.code, p.def.name, p.def.unit, p.def.spec, p.cost, 1.0, amount, "包装破损", p.stock);
                p.stock -= 1;
                p.stockValue = RoundMoney(p.stock * p.cost);
                w.docHead.row(number, dateTimeText(m_firstDay + day, 8 * 3600 + 40 * 60), amount, amount, "产品报损",
                              "产品出库", "超级用户", "月初盘点");
                w.stockOut.row(dateTimeText(m_firstDay + day, 0), number);
                m_rows += 3;
            }
        }
    }

    // --- final rows -------------------------------------------------------

    void writeMembers() {
        // Writes the members with the balances and points the simulation left them with, so they
        // agree with the last journal rows. Nothing may be booked for a member after this point.
        execSql(m_db, "begin");
        Stmt s(m_db, insertSql("会员信息", {"会员卡号", "会员姓名", "性别", "会员类型", "卡内余额", "已消费金额", "积分", "身高(cm)",
                                         "体重(kg)", "年龄", "会员生日", "永久会员", "到期日期", "售价", "禁用", "联系电话", "地址",
                                         "办理时间", "备注", "套餐编号", "皮肤状况", "减肥情况", "会员密码", "会员顾问", "信息来源",
                                         "腰围开始", "腰围结束", "腹围开始", "腹围结束", "臂围左开始", "臂围左结束", "臂围右开始",
                                         "臂围右结束", "臀围开始", "臀围结束", "腿围左开始", "腿围左结束", "腿围右开始",
                                         "腿围右结束", "余额累计", "累计交费", "最后一次消费时间"}));
        Stmt pkg(m_db, insertSql("会员套餐", {"会员卡号", "项目编号", "剩余次数", "周期(天)", "备注"}));
        Stmt plan(m_db, insertSql("会员护理计划", {"会员卡号", "护理项目名称", "护理内容"}));
        Stmt remind(m_db, insertSql("事件提醒", {"会员卡号", "提醒类型1", "提醒类型", "提醒时间", "提醒内容"}));
        for (const Member& m : m_members) {
            const bool prospect = m.type < 0;
            // A permanent member has no expiry date, stored as NULL although expiryDay was planned
            // for him as well.
            const std::optional<std::string> expiry =
                m.permanent ? std::nullopt : std::optional<std::string>(dateText(m_firstDay + m.expiryDay));
            const std::optional<std::string> last =
                m.lastDay < 0 ? std::nullopt : std::optional<std::string>(dateTimeText(m_firstDay + m.lastDay, m.lastSecond));
            const auto& g = m.girths;
            // The values follow the column list above one by one, 42 in all. A new column has to
            // be put at the same place in both.
            s.row(m.card, m.name, m.gender, prospect ? "意向会员" : kCardTypes[size_t(m.type)].name, m.balance, m.spent,
                  m.points, m.height, m.weight, m.age, m.birthday, m.permanent, expiry, m.cardPrice, m.disabled, m.phone,
                  m.address, dateTimeText(m_firstDay + m.issueDay, m.issueSecond), m.remark,
                  m.package < 0 ? std::string("无") : padded(m.package + 1, 3), m.skin, m.habits, "", m.consultant,
                  m.source, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9], g[10], g[11], g[12], g[13],
                  RoundMoney(m.carry), m.paid, last);
            ++m_rows;
            // Entries with 0 sessions left are written too, so a used-up package remains visible
            // on the member.
            for (const Session& ss : m.sessions) {
                pkg.row(m.card, m_services[size_t(ss.item)].code, ss.left, ss.cycle, "");
                ++m_rows;
            }
            if (!prospect && m_rng.chance(0.1)) {
                for (int k = 0; k < 2; ++k)
                    plan.row(m.card, m_rng.pick(kCareItems), m_rng.pick(kCareContents));
                m_rows += 2;
            }
            if (!prospect && m_rng.chance(0.02)) {
                // The number goes into one column and the matching text into the other, so kinds
                // must stay in this order.
                const int kind = m_rng.below(4);
                static const char* const kinds[] = {"一次性提醒", "每天提醒", "每月提醒", "每年提醒"};
                // From 29 days before the end day to 30 days after it, so some reminders are
                // already past and others are still to come.
                const int day = m_firstDay + kDays - 30 + m_rng.below(60);
                const Civil c = civilFromDays(day);
                char when[40];
                // The form of the time depends on the kind: full date and time for a single
                // reminder, time alone for a daily one, day such as 15日 for a monthly one, month
                // and day such as 03月15日 for a yearly one.
                if (kind == 0)
                    std::snprintf(when, sizeof when, "%s 10:00:00", dateText(day).c_str());
                else if (kind == 1)
                    std::snprintf(when, sizeof when, "09:30:00");
                else if (kind == 2)
                    std::snprintf(when, sizeof when, "%02d日10:00:00", c.d);
                else
                    std::snprintf(when, sizeof when, "%02d月%02d日10:00:00", c.m, c.d);
                remind.row(m.card, kind, kinds[kind], when, m_rng.pick(kReminderTexts));
                ++m_rows;
            }
        }
        // The walk-in row was seeded at installation; the business began on the first day.
        {
            Stmt opened(m_db, "update [会员信息] set [办理时间]=? where [会员卡号]='00000'");
            opened.row(dateTimeText(m_firstDay, 8 * 3600));
        }
        // Without any walk-in bill the seeded row keeps its amount and last visit as they are.
        if (m_walkInLastDay >= 0) {
            Stmt walkIn(m_db, "update [会员信息] set [已消费金额]=?,[最后一次消费时间]=? where [会员卡号]='00000'");
            walkIn.row(RoundMoney(m_walkInSpent), dateTimeText(m_firstDay + m_walkInLastDay, m_walkInLastSecond));
        }
        execSql(m_db, "commit");
    }

    // Runs after the simulation so that stock, average cost and stock value are those after the
    // last sale and the last document. The floor price is 80 % of the sale price, below the lowest
    // product factor of 0.85.
    void writeProducts() {
        execSql(m_db, "begin");
        Stmt s(m_db, insertSql("产品信息", {"产品编号", "产品名称", "类别", "条码", "单位", "规格", "进价", "售价", "成本价", "底价",
                                         "库存数量", "库存总价", "禁用", "套装组合", "备注", "启用积分", "积分"}));
        for (const Product& p : m_products) {
            const ProductDef& d = p.def;
            s.row(p.code, d.name, d.category, p.barcode, d.unit, d.spec, d.cost, d.price, p.cost, RoundMoney(d.price * 0.8),
                  p.stock, p.stockValue, false, false, "", d.ownPoints != 0, d.ownPoints);
            ++m_rows;
        }
        execSql(m_db, "commit");
    }

    sqlite3* m_db;
    Options m_opt;
    Rng m_rng;
    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. m_firstDay is computed from m_endDay and so has to stay after it.
    const int m_endDay;
    const int m_firstDay;
    long long m_rows = 0;

    std::vector<Service> m_services;
    std::vector<Product> m_products;
    std::vector<Staff> m_staff;
    std::map<std::string, std::vector<int>> m_staffByType;
    // Sorted by issue time; the card number is the index + 1. The size is fixed by planMembers, so
    // pointers to members stay valid during the simulation.
    std::vector<Member> m_members;
    int m_cardWidth = 5;
    Weighted m_servicePick, m_productPick, m_cardPick, m_surnamePick, m_sourcePick;
    long long m_lineKey = 0;
    double m_walkInSpent = 0;
    int m_walkInLastDay = -1, m_walkInLastSecond = 0;
};

int fail(const QString& message) {
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

// Accepts 0 and rejects negative or non-numeric text. *out is left alone in that case.
bool parseCount(const QString& text, int* out) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0)
        return false;
    *out = n;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString usage = QStringLiteral("用法：qmsvkr-gendata DIR --members N --bills M [--seed S] [--end yyyy-MM-dd]");
    Options opt;
    // Without --end the period ends today, so the same seed gives other dates on another day. For
    // repeatable data both must be given.
    opt.end = QDate::currentDate();
    bool haveMembers = false, haveBills = false;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option at the very end without its value matches none of the branches for options and
        // falls through to the usage message.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--members") && hasValue) {
            if (!parseCount(args[++i], &opt.members))
                return fail(QStringLiteral("--members 需要一个不小于 0 的整数。"));
            haveMembers = true;
        } else if (a == QLatin1String("--bills") && hasValue) {
            if (!parseCount(args[++i], &opt.bills))
                return fail(QStringLiteral("--bills 需要一个不小于 0 的整数。"));
            haveBills = true;
        } else if (a == QLatin1String("--seed") && hasValue) {
            bool ok = false;
            opt.seed = args[++i].toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("--seed 需要一个整数。"));
        } else if (a == QLatin1String("--end") && hasValue) {
            opt.end = QDate::fromString(args[++i], QStringLiteral("yyyy-MM-dd"));
            if (!opt.end.isValid())
                return fail(QStringLiteral("--end 需要 yyyy-MM-dd 格式的日期。"));
        } else if (a.startsWith(QLatin1String("--")) || !opt.dir.isEmpty()) {
            // Reached by an unknown option, an option without its value, or a second directory.
            return fail(usage);
        } else {
            opt.dir = a;
        }
    }
    if (opt.dir.isEmpty() || !haveMembers || !haveBills)
        return fail(usage);
    opt.dir = QDir(opt.dir).absolutePath();

    const QString dbFile = install::databasePath(opt.dir);
    const QString iniFile = install::iniPath(opt.dir);
    // Has to be asked before the installation writes its own file. On failure the settings file is
    // removed only if it was not there before this run.
    const bool hadIni = QFile::exists(iniFile);
    bool created = false;
    QElapsedTimer total;
    total.start();
    try {
        const QString key = install::randomKey();
        install::createInstallation(opt.dir, key, install::kDefaultAdminPassword);
        // Set only once the installation has succeeded. If createInstallation throws, for whatever
        // reason, the handler below deletes nothing, so files that this run did not finish
        // creating are left as they are.
        created = true;
        // A trial installation backs up at exit into its own folder: the
        // default one, shared with a real installation, would get the trial's
        // copy under the day's name.
        if (!startup::setIniText(iniFile, autobackup::kKeyBackupDir, QDir(opt.dir).filePath(QStringLiteral("backup"))))
            throw db::Error(QStringLiteral("无法写入配置文件：%1").arg(QDir::toNativeSeparators(iniFile)));
        db::Connection conn;
        conn.open(dbFile, key);
        sqlite3* h = conn.handle();
        // A new file being filled: a crash means starting again, so the
        // journal may be kept in memory and nothing synced until the end.
        execSql(h, "pragma synchronous=off");
        execSql(h, "pragma journal_mode=memory");
        // A negative size is in KiB, so the page cache may grow to 256 MiB.
        execSql(h, "pragma cache_size=-262144");
        execSql(h, "pragma temp_store=memory");
        Generator g(h, opt);
        g.run();
        // Goes back to a journal on disk and full syncing before the file is closed. This has to
        // wait until the last transaction is committed.
        execSql(h, "pragma journal_mode=delete");
        execSql(h, "pragma synchronous=full");
        // All prepared statements are local to the generator's methods and already finalized, so
        // none keeps the database open. g still holds the old handle but is asked for nothing but
        // its row count from here on.
        conn.close();
        QTextStream(stdout) << QStringLiteral("已生成：%1（%2 行，%3 秒）")
                                   .arg(QDir::toNativeSeparators(dbFile))
                                   .arg(g.rowsWritten())
                                   .arg(double(total.elapsed()) / 1000.0, 0, 'f', 1)
                            << Qt::endl;
    } catch (const std::exception& e) {
        // db::Error carries its message as a QString, which is used as it is; other exceptions
        // offer just what(). By now conn and g have been destroyed, as they were declared inside
        // the try block, so the file can be removed.
        const db::Error* dbError = dynamic_cast<const db::Error*>(&e);
        const QString message = dbError ? dbError->message() : QString::fromLocal8Bit(e.what());
        if (created) {
            // A half-filled database is no use; the next run starts afresh.
            QFile::remove(dbFile);
            if (!hadIni)
                QFile::remove(iniFile);
        }
        return fail(message);
    }
    return 0;
}
