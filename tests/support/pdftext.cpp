/*
 * Runs the external pdftotext to read a PDF and, separately, replaces radical characters in text
 * with the ideographs that the report font draws with the same glyph.
 */
#include "pdftext.h"

#include <QFont>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>

#include "platform/report/report.h"

namespace testsupport {

QString pdfToText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        qFatal("pdftotext (poppler-utils) is needed by this test");
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A timeout after 30 seconds or a nonzero exit gives the same empty string as a PDF without
    // text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString foldRadicals(const QString& text) {
    // Built on the first call and kept for the process, so later calls cost only lookups.
    static const QHash<QChar, QChar> fold = [] {
        QHash<QChar, QChar> map;
        const QRawFont raw = QRawFont::fromFont(QFont(report::kDefaultFamily));
        QString ideographs;
        for (char16_t u = 0x4E00; u <= 0x9FFF; ++u)
            ideographs += QChar(u);
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        QHash<quint32, QChar> byGlyph;
        // Glyph 0 means the font lacks the character; letting it in would fold every missing
        // radical to one ideograph. The first ideograph of a shared glyph wins.
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            if (glyphs[i] && !byGlyph.contains(glyphs[i]))
                byGlyph.insert(glyphs[i], ideographs[i]);
        for (char16_t r = 0x2E80; r <= 0x2FDF; ++r) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(r)));
            // If U+2F00 has the glyph of U+4E00, it folds to U+4E00.
            if (!g.isEmpty() && byGlyph.contains(g[0]))
                map.insert(QChar(r), byGlyph.value(g[0]));
        }
        return map;
    }();
    QString out = text;
    for (QChar& c : out)
        c = fold.value(c, c);
    return out;
}

} // namespace testsupport
