// Makes the user guide's HTML page from its Markdown text at build time:
//   quenda_markdown_html IN.md OUT.html
// Qt's own Markdown reader does the work, so the build needs no other
// converter. The first heading becomes the page's title.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.md OUT.html\n", argv[0]);
        return 2;
    }
    // Fonts need a GUI application; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());
    QTextDocument doc;
    // A page read in a browser, not the offscreen platform's small font.
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(11);
    doc.setDefaultFont(font);
    doc.setMarkdown(markdown);
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption)
            .match(markdown);
    doc.setMetaInformation(QTextDocument::DocumentTitle,
                           title.hasMatch() ? title.captured(1).trimmed() : QStringLiteral("Quenda"));
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(doc.toHtml().toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
