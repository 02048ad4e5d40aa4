// Feeds arbitrary bytes to the rich-text reader, and the same bytes as text through
// Escape and back, whose result must read back as pure 7-bit ASCII rich text.

#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Text formats need a GUI application; one offscreen instance serves every run.
void EnsureApplication()
{
    static int argc = 3;
    static char name[] = "fuzz_RtfReader";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument document;
    RtfReader::Read(rtf, document);
    (void)document.toPlainText();

    const QString escaped = RtfReader::Escape(QString::fromUtf8(rtf));
    for (const QChar c : escaped) {
        if (c.unicode() >= 0x80) std::abort();
    }
    RtfReader::Read("{\\rtf1 " + escaped.toLatin1() + "}", document);
    return 0;
}
