// SPDX-License-Identifier: MIT
#include "platform/windowplacement.h"

#include <QTest>

// Checks where platform::placeInside puts a window: each row gives a frame, the available area and
// the expected top-left corner, which moves just far enough to fit and falls back to the area's
// own corner.
class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placeInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect sms(318, 499, 313, 197);
        QTest::newRow("fits: own place") << sms << QRect(0, 0, 1024, 768) << QPoint(318, 499);
        // 499 + 197 passes 600, so y becomes 600 - 197 = 403; x still fits.
        QTest::newRow("800x600: moved up") << sms << QRect(0, 0, 800, 600) << QPoint(318, 403);
        QTest::newRow("panel at the bottom") << sms << QRect(0, 0, 1024, 660) << QPoint(318, 463);
        // x becomes 1024 - 313 = 711 and the negative y rises to 0.
        QTest::newRow("off to the right and above")
            << QRect(900, -20, 313, 197) << QRect(0, 0, 1024, 768) << QPoint(711, 0);
        QTest::newRow("second screen's area")
            << sms << QRect(1024, 0, 1280, 1024) << QPoint(1024, 499);
        // 300 - 313 is negative, so the left edge wins.
        QTest::newRow("bigger than the area: top-left")
            << sms << QRect(0, 0, 300, 150) << QPoint(0, 0);
        // 800x600 at scale 1.25 leaves 640x480 device-independent pixels, less a panel.
        const QRect editor(298, 108, 418, 334);
        // 640 - 418 = 222; the bottom, 108 + 334 = 442, fits in 455.
        QTest::newRow("editor at 640x480: moved left")
            << editor << QRect(0, 0, 640, 455) << QPoint(222, 108);
        QTest::newRow("editor at 1024x768: own place")
            << editor << QRect(0, 0, 1024, 740) << QPoint(298, 108);
    }

    void placeInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(platform::placeInside(frame, available), place);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
