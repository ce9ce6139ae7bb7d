// SPDX-License-Identifier: MIT
// The reference for a program's start-up: a plain window showing one label.
// bench-labelwindow <width> <height> | bench-labelwindow --full-screen
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Okno odniesienia"));
    label.setAlignment(Qt::AlignCenter);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--full-screen")) {
        // Without a window manager the full-screen request alone leaves the window at its own
        // size, so it is given the screen's first, as a full-screen program does.
        label.setGeometry(label.screen()->geometry());
        label.showFullScreen();
    } else {
        label.resize(args.size() > 2 ? args[1].toInt() : 400,
                     args.size() > 2 ? args[2].toInt() : 300);
        label.show();
    }
    return app.exec();
}
