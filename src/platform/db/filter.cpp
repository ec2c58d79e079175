/*
 * Parses a client-side filter text into a tree of conditions and tests raw rows against it. Parser
 * works by recursive descent, from or through and down to single terms, and throws Error at the
 * first thing it cannot read. The leaves are Compare objects and the joints are Junction objects.
 * FilterSource supplies column numbers while parsing and cells while matching, so a tree fits only
 * a source whose columns stand as they did at parsing.
 */
#include "platform/db/filter.h"

#include <QRegularExpression>
#include <vector>

#include "platform/db/dberror.h"

namespace db {

int compareText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

namespace {

enum class Op { Like, Eq, Ne, Lt, Le, Gt, Ge };

// parseLiteral fills number for Kind::Number and text for Kind::Text. A fresh Literal is already
// Null, which is what the word null returns.
struct Literal {
    enum class Kind { Null, Number, Text } kind = Kind::Null;
    double number = 0;
    QString text;
};

// Other types go through their text, so a text cell " 12.5 " counts as 12.5, while a word or an
// empty text returns false and the caller compares it as text.
bool toNumber(const QVariant& v, double* out) {
    switch (v.typeId()) {
    case QMetaType::Bool: *out = v.toBool() ? 1 : 0; return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: *out = v.toDouble(); return true;
    default: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    }
}

class Compare : public FilterExpr {
public:
    Compare(int col, Op op, Literal lit) : m_col(col), m_op(op), m_lit(std::move(lit)) {
        if (m_op == Op::Like) {
            // '*' and '%' stand for any run of characters; nothing else is a
            // wildcard, so a typed '_' or '?' finds itself.
            QString rx;
            for (const QChar c : m_lit.text) {
                if (c == u'*' || c == u'%')
                    rx += QStringLiteral(".*");
                else
                    rx += QRegularExpression::escape(QString(c));
            }
            // The usual shapes ("*x*", "x*", "*x") need no regular expression.
            QString core = m_lit.text;
            // One wildcard comes off each end, the front first. A lone "*" therefore sets only
            // m_likeStart and leaves an empty core, which is the end of any non-empty text.
            m_likeStart = core.startsWith(u'*') || core.startsWith(u'%');
            if (m_likeStart)
                core.remove(0, 1);
            m_likeEnd = core.endsWith(u'*') || core.endsWith(u'%');
            if (m_likeEnd)
                core.chop(1);
            m_plain = !core.contains(u'*') && !core.contains(u'%');
            m_core = core;
            // The anchored pattern must cover the whole text, so "a*b" does not find "xaby". The
            // dot option lets a run cross line breaks.
            m_like = QRegularExpression(QRegularExpression::anchoredPattern(rx),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
        }
    }

    bool matches(const FilterSource& ds, int rawRow) const override {
        const QVariant& v = ds.filterCell(rawRow, m_col);
        if (m_lit.kind == Literal::Kind::Null) {
            if (m_op == Op::Eq)
                return v.isNull();
            if (m_op == Op::Ne)
                return !v.isNull();
            return false;
        }
        // A null cell fails every comparison with a real value, <> included: [qty] <> 5 drops the
        // rows whose qty is null.
        if (v.isNull())
            return false;
        if (m_op == Op::Like)
            return likeMatches(asText(v));
        int c = 0;
        double n = 0;
        // c gets the sign of cell against literal. The comparison is numeric if the literal is a
        // number and the cell reads as one, or if the cell is numeric and the quoted text reads as
        // one: cell 10 against '9' gives 1. A text cell "10" against '9' is compared as text,
        // where "1" sorts before "9".
        if (m_lit.kind == Literal::Kind::Number && toNumber(v, &n)) {
            c = n < m_lit.number ? -1 : (n > m_lit.number ? 1 : 0);
        } else if (isNumeric(v) && toNumberText(m_lit.text, &n)) {
            const double x = v.toDouble();
            c = x < n ? -1 : (x > n ? 1 : 0);
        } else {
            c = compareText(asText(v), m_lit.kind == Literal::Kind::Number ? QString::number(m_lit.number, 'g', 15) : m_lit.text);
        }
        switch (m_op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        case Op::Ge: return c >= 0;
        case Op::Like: break;
        }
        return false;
    }

private:
    static bool isNumeric(const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Bool;
    }
    static bool toNumberText(const QString& s, double* out) {
        bool ok = false;
        *out = s.trimmed().toDouble(&ok);
        return ok;
    }
    // With 15 significant digits, 0.1 + 0.2 reads as "0.3" and not "0.30000000000000004", so like
    // finds the short form.
    static QString asText(const QVariant& v) {
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return v.toString();
    }

    // m_core has lost its outer wildcards, so the flags choose the test: "*x*" contains, "x*"
    // starts with, "*x" ends with, no wildcard equals.
    bool likeMatches(const QString& t) const {
        if (!m_plain)
            return m_like.match(t).hasMatch();
        if (m_likeStart && m_likeEnd)
            return t.contains(m_core, Qt::CaseInsensitive);
        if (m_likeEnd)
            return t.startsWith(m_core, Qt::CaseInsensitive);
        if (m_likeStart)
            return t.endsWith(m_core, Qt::CaseInsensitive);
        return t.compare(m_core, Qt::CaseInsensitive) == 0;
    }

    int m_col;
    Op m_op;
    Literal m_lit;
    QRegularExpression m_like;
    QString m_core;
    bool m_plain = false;
    bool m_likeStart = false;
    bool m_likeEnd = false;
};

class Junction : public FilterExpr {
public:
    Junction(bool isAnd, std::vector<std::unique_ptr<FilterExpr>> parts) : m_and(isAnd), m_parts(std::move(parts)) {}
    bool matches(const FilterSource& ds, int rawRow) const override {
        // The first part that settles the result ends the loop: a false one for and, a true one
        // for or. If none does, m_and itself is the answer.
        for (const auto& p : m_parts) {
            const bool m = p->matches(ds, rawRow);
            if (m_and && !m)
                return false;
            if (!m_and && m)
                return true;
        }
        return m_and;
    }

private:
    bool m_and;
    std::vector<std::unique_ptr<FilterExpr>> m_parts;
};

// Holds references to the text and the source, so both must outlive it; the tree it returns keeps
// neither. The parse methods share pos, the next unread character.
class Parser {
public:
    Parser(const QString& text, const FilterSource& ds) : s(text), ds(ds) {}

    std::unique_ptr<FilterExpr> parseAll() {
        auto e = parseOr();
        skipSpace();
        // Without this check "[a]=1 [b]=2" would pass as [a]=1 and the second condition would be
        // lost silently.
        if (pos < s.size())
            fail(QStringLiteral("多余的内容"));
        return e;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        throw Error(QStringLiteral("过滤条件有误（%1）：%2").arg(why, s));
    }
    void skipSpace() {
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
    }
    // Takes the word only if it also ends there, so "or" is not cut from the front of "order".
    // After a mismatch only space has been skipped, and the caller can try something else.
    bool keyword(const char* word) {
        skipSpace();
        const QString w = QString::fromLatin1(word);
        if (s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = pos + w.size();
        if (end < s.size() && (s[end].isLetterOrNumber() || s[end] == u'_'))
            return false;
        pos = end;
        return true;
    }

    // Each part is a whole and chain, so and binds tighter: a or b and c becomes or(a, and(b, c)).
    // A single part is returned without a Junction.
    std::unique_ptr<FilterExpr> parseOr() {
        std::vector<std::unique_ptr<FilterExpr>> parts;
        parts.push_back(parseAnd());
        while (keyword("or"))
            parts.push_back(parseAnd());
        if (parts.size() == 1)
            return std::move(parts.front());
        return std::make_unique<Junction>(false, std::move(parts));
    }

    std::unique_ptr<FilterExpr> parseAnd() {
        std::vector<std::unique_ptr<FilterExpr>> parts;
        parts.push_back(parseTerm());
        while (keyword("and"))
            parts.push_back(parseTerm());
        if (parts.size() == 1)
            return std::move(parts.front());
        return std::make_unique<Junction>(true, std::move(parts));
    }

    std::unique_ptr<FilterExpr> parseTerm() {
        skipSpace();
        if (pos < s.size() && s[pos] == u'(') {
            ++pos;
            auto e = parseOr();
            skipSpace();
            if (pos >= s.size() || s[pos] != u')')
                fail(QStringLiteral("缺少右括号"));
            ++pos;
            return e;
        }
        const QString column = parseColumn();
        const int col = ds.filterField(column);
        if (col < 0)
            fail(QStringLiteral("没有字段 %1").arg(column));
        // The operator needs a statement of its own: it stands before the literal, and C++ sets no
        // order for evaluating the arguments of a call.
        const Op op = parseOp();
        return std::make_unique<Compare>(col, op, parseLiteral());
    }

    QString parseColumn() {
        skipSpace();
        if (pos < s.size() && s[pos] == u'[') {
            const qsizetype end = s.indexOf(u']', pos + 1);
            if (end < 0)
                fail(QStringLiteral("缺少 ]"));
            const QString name = s.mid(pos + 1, end - pos - 1);
            pos = end + 1;
            return name;
        }
        const qsizetype start = pos;
        // A bare name ends at a space or at one of = < > (, so price>=5 yields price. A name with
        // spaces needs brackets.
        while (pos < s.size() && !s[pos].isSpace() && !QStringLiteral("=<>(").contains(s[pos]))
            ++pos;
        if (pos == start)
            fail(QStringLiteral("缺少字段名"));
        return s.mid(start, pos - start);
    }

    Op parseOp() {
        skipSpace();
        if (keyword("like"))
            return Op::Like;
        auto take = [&](const char* t) {
            const QString w = QString::fromLatin1(t);
            if (s.mid(pos, w.size()) == w) {
                pos += w.size();
                return true;
            }
            return false;
        };
        // The two-character operators must be tried first; otherwise "<>" would be taken as "<"
        // and leave ">" to be read as the value.
        if (take("<>")) return Op::Ne;
        if (take("<=")) return Op::Le;
        if (take(">=")) return Op::Ge;
        if (take("=")) return Op::Eq;
        if (take("<")) return Op::Lt;
        if (take(">")) return Op::Gt;
        fail(QStringLiteral("缺少比较符"));
    }

    Literal parseLiteral() {
        skipSpace();
        Literal lit;
        if (pos >= s.size())
            fail(QStringLiteral("缺少值"));
        const QChar q = s[pos];
        if (q == u'\'' || q == u'"' || q == u'#') {
            ++pos;
            QString out;
            for (;;) {
                if (pos >= s.size())
                    fail(QStringLiteral("引号不配对"));
                if (s[pos] == q) {
                    // A doubled quote stands for one: 'it''s' gives it's. Between # signs nothing
                    // is doubled, and the next # ends the literal.
                    if (q != u'#' && pos + 1 < s.size() && s[pos + 1] == q) {
                        out += q;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                out += s[pos++];
            }
            lit.kind = Literal::Kind::Text;
            lit.text = out;
            return lit;
        }
        if (keyword("null"))
            return lit;
        if (keyword("true")) {
            lit.kind = Literal::Kind::Number;
            lit.number = 1;
            return lit;
        }
        if (keyword("false")) {
            lit.kind = Literal::Kind::Number;
            return lit;
        }
        const qsizetype start = pos;
        while (pos < s.size() && (s[pos].isDigit() || s[pos] == u'.' || s[pos] == u'-' || s[pos] == u'+'))
            ++pos;
        bool ok = false;
        lit.number = s.mid(start, pos - start).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("无法识别的值"));
        lit.kind = Literal::Kind::Number;
        return lit;
    }

    const QString& s;
    const FilterSource& ds;
    qsizetype pos = 0;
};

} // namespace

std::unique_ptr<FilterExpr> FilterExpr::parse(const QString& text, const FilterSource& ds) {
    return Parser(text, ds).parseAll();
}

} // namespace db
