// SPDX-License-Identifier: MIT
// The window's small fixed-size controls under each style Debian ships: their captions and the
// fields' texts are drawn whole, inside the control, whatever frames and margins the style has.
#include "app/contactdropdown.h"
#include "app/numberfield.h"
#include "app/tform1.h"
#include "windowsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace depko;

namespace {

// The box around the pixels in which two pictures of one size differ.
QRect differingPixels(const QImage &first, const QImage &second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage picture(QWidget *widget)
{
    return widget->grab().toImage();
}

// What is wrong with the ink of `text` in a control: the ink is what the two pictures,
// with and without the text, do not share. Empty when the text is whole and clear of the edges.
QString inkFault(const QString &name, const QImage &withText, const QImage &without,
                 const QString &text, const QFont &font)
{
    const QRect ink = differingPixels(withText, without);
    const QRect glyphs = QFontMetrics(font).tightBoundingRect(text);
    const QRect inside = QRect(QPoint(), withText.size()).adjusted(1, 1, -1, -1);
    // Hinting may move an edge of the drawn glyphs by a pixel from the measured one.
    if (ink.width() + 1 < glyphs.width() || ink.height() + 1 < glyphs.height())
        return u"%1: \"%2\" shows %3x%4 of %5x%6"_s.arg(name, text)
            .arg(ink.width())
            .arg(ink.height())
            .arg(glyphs.width())
            .arg(glyphs.height());
    if (!inside.contains(ink))
        return u"%1: \"%2\" reaches the edge"_s.arg(name, text);
    return {};
}

QString buttonFault(const QString &name, QAbstractButton *button)
{
    const QString caption = button->text();
    const QImage withText = picture(button);
    button->setText(QString());
    const QImage without = picture(button);
    button->setText(caption);
    return inkFault(name, withText, without, caption, button->font());
}

// The text of a field's editable part; `restore` puts back what the field showed.
QString fieldFault(const QString &name, QWidget *field, QLineEdit *edit,
                   const std::function<void()> &restore)
{
    const QString text = edit->text();
    const QImage withText = picture(field);
    edit->setText(QString());
    const QImage without = picture(field);
    restore();
    if (edit->text() != text)
        return u"%1 did not get its text back"_s.arg(name);
    return inkFault(name, withText, without, text, edit->font());
}

} // namespace

class TestWindowStyles : public QObject
{
    Q_OBJECT

private slots:
    void textsWhole_data();
    void textsWhole();
};

void TestWindowStyles::textsWhole_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("enabled");
    for (const QString &style : {u"Fusion"_s, u"Windows"_s, u"Adwaita"_s, u"Adwaita-Dark"_s}) {
        QTest::addRow("%s, at start", qPrintable(style)) << style << false;
        QTest::addRow("%s, all enabled", qPrintable(style)) << style << true;
    }
}

void TestWindowStyles::textsWhole()
{
    QFETCH(QString, style);
    QFETCH(bool, enabled);
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP(qPrintable(u"style %1 is not installed"_s.arg(style)));
    QApplication::setStyle(QStyleFactory::create(style));
    QTemporaryDir data;
    TForm1::Environment env = testsupport::offlineEnvironment(data.filePath(u"SMSBook.txt"_s));
    TForm1 form(env);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Texts as wide as the fields take, in the letters that reach highest and lowest.
    form.SMSDo->setEditText(u"Jóźwiakówna"_s);
    form.SMSOd->setText(u"Żółć Jęk"_s);
    form.SMSTelefon->setText(u"601234567"_s);
    if (enabled) {
        form.SMSData->setEnabled(true);
        form.SMSCzas->setEnabled(true);
    }

    QStringList faults;
    const QList<std::pair<QString, QAbstractButton *>> buttons = {
        {u"SMSZapisz"_s, form.SMSZapisz},
        {u"SMSSkasuj"_s, form.SMSSkasuj},
        {u"SMSWyczysc"_s, form.SMSWyczysc},
        {u"SMSWyslij"_s, form.SMSWyslij},
    };
    for (const auto &[name, button] : buttons) {
        if (const QString fault = buttonFault(name, button); !fault.isEmpty())
            faults.append(fault);
    }
    const QDate date = form.SMSData->date();
    const QDateTime time = form.SMSCzas->dateTime();
    const QString contact = form.SMSDo->currentText();
    const QString from = form.SMSOd->text();
    const QString number = form.SMSTelefon->text();
    const QList<std::tuple<QString, QWidget *, QLineEdit *, std::function<void()>>> fields = {
        {u"SMSData"_s, form.SMSData, form.SMSData->findChild<QLineEdit *>(),
         [&] {
             form.SMSData->setDate(date.addDays(1));
             form.SMSData->setDate(date);
         }},
        {u"SMSCzas"_s, form.SMSCzas, form.SMSCzas->findChild<QLineEdit *>(),
         [&] {
             form.SMSCzas->setDateTime(time.addSecs(60));
             form.SMSCzas->setDateTime(time);
         }},
        {u"SMSDo"_s, form.SMSDo, form.SMSDo->lineEdit(), [&] { form.SMSDo->setEditText(contact); }},
        {u"SMSOd"_s, form.SMSOd, form.SMSOd, [&] { form.SMSOd->setText(from); }},
        {u"SMSTelefon"_s, form.SMSTelefon, form.SMSTelefon,
         [&] { form.SMSTelefon->setText(number); }},
    };
    for (const auto &[name, field, edit, restore] : fields) {
        QVERIFY(edit);
        if (const QString fault = fieldFault(name, field, edit, restore); !fault.isEmpty())
            faults.append(fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

QTEST_MAIN(TestWindowStyles)
#include "tst_window_styles.moc"
