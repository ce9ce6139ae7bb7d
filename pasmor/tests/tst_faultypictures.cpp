// SPDX-License-Identifier: MIT
// The program made with a broken picture: the window shows nothing in its place, everything
// else works as usual, and no message box holds up the start.
#include "program.h"

#include "core/animationstrip.h"

#include "platform/widgets/errorreport.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

QByteArray bitmapOf(QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(size, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.fill(0);
    image.save(&buffer, "BMP");
    return bytes;
}

// Bytes of the stored advert from the middle of the picture data on replaced by markers.
QByteArray corruptAdvert()
{
    QByteArray bytes = stored::advert();
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 16; i += 2) {
        bytes[i] = char(0xFF);
        bytes[i + 1] = char(0xD3);
    }
    return bytes;
}

} // namespace

class TestFaultyPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programRunsWithoutThePicture_data();
    void programRunsWithoutThePicture();

private:
    QStringList m_reports;
    platform::ErrorReporter m_previous;
};

void TestFaultyPictures::init()
{
    m_reports.clear();
    m_previous = platform::setErrorReporter(
        [this](const QString &, const QString &text) { m_reports << text; });
    // Painting on an empty bitmap or from an empty strip is a fault of its own.
    QTest::failOnWarning(QRegularExpression(u"QPainter|QPixmap"_s));
}

void TestFaultyPictures::cleanup()
{
    platform::setErrorReporter(m_previous);
}

void TestFaultyPictures::programRunsWithoutThePicture_data()
{
    QTest::addColumn<QByteArray>("strip");
    QTest::addColumn<QByteArray>("advert");
    QTest::addColumn<QString>("warning"); // what the program says on standard error

    const QByteArray strip = stored::animationStrip();
    const QByteArray advert = stored::advert();
    const QString noAdvert = u"The advert is left without its picture: "_s;
    // Damage inside the picture data Qt's reader shows as it is, the rest of the picture whole.
    const QString damaged = u"Corrupt JPEG data"_s;
    const QString noStrip = u"The animation is left empty: Bitmap image is not valid"_s;
    QTest::newRow("advert cut in the headers") << strip << advert.left(300) << noAdvert;
    QTest::newRow("advert cut in the picture data")
        << strip << advert.left(advert.size() / 2) << damaged;
    QTest::newRow("advert with restart markers in its data") << strip << corruptAdvert() << damaged;
    QTest::newRow("advert larger than the reader takes")
        << strip << QByteArray(advert).replace("\x01\x0B\x01\xD8", "\xEA\x60\xEA\x60") << noAdvert;
    QTest::newRow("advert empty") << strip << QByteArray() << noAdvert;
    QTest::newRow("strip of one frame") << bitmapOf({60, 60}) << advert << noStrip;
    QTest::newRow("strip one column too wide") << bitmapOf({61, 2700}) << advert << noStrip;
    QTest::newRow("strip cut in its pixels") << strip.left(strip.size() / 2) << advert << noStrip;
    QTest::newRow("strip that is the advert") << advert << advert << noStrip;
}

void TestFaultyPictures::programRunsWithoutThePicture()
{
    QFETCH(QByteArray, strip);
    QFETCH(QByteArray, advert);
    QFETCH(QString, warning);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^"_s + QRegularExpression::escape(warning)));
    Program program({1024, 768}, Pictures{strip, advert});
    const bool stripBroken = warning.contains(u"animation"_s);
    const bool advertShown = stripBroken || warning.startsWith(u"Corrupt"_s);
    TAboutBox &about = program.about;
    TReklamaForm &reklama = program.advert;
    about.makePictures();
    reklama.makePictures();
    QCOMPARE(about.ImageSource->pixmap().size(),
             stripBroken ? QSize(0, 0) : pasmor::strip::StripSize);
    QCOMPARE(reklama.Reklama->pixmap().size(), advertShown ? QSize(472, 267) : QSize(0, 0));

    // The About box opens and plays its 44 ticks, the advert opens and closes.
    program.form.ToolButAboutClick();
    QVERIFY(Program::waitForFocus(&about));
    QVERIFY(about.Timer1->isActive());
    for (int tick = 1; tick <= pasmor::strip::LastFrame && about.Timer1->isActive(); ++tick)
        about.Timer1Timer();
    QVERIFY(!about.Timer1->isActive());
    QCOMPARE(about.ImageTarget->pixmap().isNull(), stripBroken);
    QVERIFY(!about.grab().isNull());
    QTest::mouseClick(about.Reklama, Qt::LeftButton);
    QVERIFY(reklama.isVisible());
    QVERIFY(!reklama.grab().isNull());
    QTest::mouseClick(reklama.BitBtnOK, Qt::LeftButton);
    QVERIFY(reklama.isHidden());
    QVERIFY(program.form.isVisible());
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

QTEST_MAIN(TestFaultyPictures)
#include "tst_faultypictures.moc"
