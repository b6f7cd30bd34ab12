// kestrix-iconrender: renders the program icon from its SVG into the PNG sizes that desktops
// look for, at build time, so that only the SVG is kept in the sources.
// usage: kestrix-iconrender ICON.svg OUTPUT-FOLDER SIZE...   (writes OUTPUT-FOLDER/SIZE.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kestrix-iconrender ICON.svg OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kestrix-iconrender: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    const QDir out(args.at(1));
    QDir().mkpath(out.path());
    for (const QString& sizeText : args.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "kestrix-iconrender: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.save(out.filePath(sizeText + QStringLiteral(".png")), "PNG")) {
            std::fprintf(stderr, "kestrix-iconrender: cannot write %s.png\n", qPrintable(sizeText));
            return 1;
        }
    }
    return 0;
}
