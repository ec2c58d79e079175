#pragma once
#include <QString>

namespace testsupport {

// The text pdftotext reads from a PDF, its layout kept and its pages parted
// by form feeds; empty when it fails. Stops the test run without pdftotext.
QString pdfToText(const QString& path);

// Text extraction names some glyphs of the CJK font by the radical that
// shares them: fold those back to the ideograph.
QString foldRadicals(const QString& text);

} // namespace testsupport
