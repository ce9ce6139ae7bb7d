// SPDX-License-Identifier: MIT
// The reference for a program that shows one message box: bench-messagebox <caption> <text>
#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QMessageBox box(QMessageBox::Information, args.value(1), args.value(2), QMessageBox::Ok);
    box.exec();
    return 0;
}
