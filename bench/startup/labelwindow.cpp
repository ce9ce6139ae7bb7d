// SPDX-License-Identifier: MIT
// The reference for a program's start-up: a plain window showing one label.
// bench-labelwindow [--line-edit] <width> <height> | bench-labelwindow --full-screen
// With --line-edit the window also holds one empty line edit, to show what Qt's own edit field
// adds to the start-up measures.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Okno odniesienia"));
    label.setAlignment(Qt::AlignCenter);
    QStringList args = QApplication::arguments().mid(1);
    if (args.removeAll(QStringLiteral("--line-edit")) > 0)
        (new QLineEdit(&label))->setGeometry(8, 8, 100, 20);
    if (!args.isEmpty() && args[0] == QLatin1String("--full-screen")) {
        // Without a window manager the full-screen request alone leaves the window at its own
        // size, so it is given the screen's first, as a full-screen program does.
        label.setGeometry(label.screen()->geometry());
        label.showFullScreen();
    } else {
        label.resize(args.size() > 1 ? args[0].toInt() : 400,
                     args.size() > 1 ? args[1].toInt() : 300);
        label.show();
    }
    return app.exec();
}
