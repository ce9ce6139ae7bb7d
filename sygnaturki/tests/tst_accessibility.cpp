// SPDX-License-Identifier: MIT
#include "app/editormemo.h"
#include "app/picture.h"
#include "app/tinformacje.h"
#include "app/tokno.h"
#include "workfolder.h"

#include "platform/testing/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using sygnaturki::TInformacje;
using sygnaturki::TOkno;

namespace {

// Contrast as accessibility guidelines define it: (L1 + 0.05) / (L2 + 0.05) of the relative
// luminances; 4.5 is the least for text.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance of an sRGB colour: each channel is turned from its stored value into
    // linear light, then weighted by how bright the eye sees it. The weights add up to 1, so black
    // gives 0 and white 1.
    const auto luminance = [](const QColor &c) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        const double channels[] = {c.redF(), c.greenF(), c.blueF()};
        for (int i = 0; i < 3; ++i) {
            const double v = channels[i];
            // Dark values lie on the straight part of the sRGB curve, the rest on its power part;
            // 0.5, for instance, becomes about 0.214.
            sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    // The lighter colour goes on top whichever argument it is, so the result runs from 1 for equal
    // colours to 1.05 / 0.05 = 21 for black and white.
    return x > y ? x / y : y / x;
}

// A colour scheme file of qt6ct: the colours of the palette's roles in their enum order.
QPalette qt6ctScheme(const QString &path)
{
    QSettings scheme(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char *> groups[] = {
        {QPalette::Active, "ColorScheme/active_colors"},
        {QPalette::Inactive, "ColorScheme/inactive_colors"},
        {QPalette::Disabled, "ColorScheme/disabled_colors"}};
    for (const auto &[group, key] : groups) {
        const QStringList colours = scheme.value(QLatin1StringView(key)).toStringList();
        // A list position is the role's number, so order matters. The loop ends at the shorter of
        // the file's list and Qt's roles; a missing key gives an empty list and leaves that group
        // as it was.
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor(colours[role].trimmed()));
    }
    return palette;
}

} // namespace

// Checks the real editor and Info windows: that their text can be read, their controls have names
// and the keyboard reaches them. Each case starts with an info.txt in an empty folder and ends
// with the application's first palette back in place.
class TestAccessibility : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;
    QPalette m_startPalette;

private slots:
    void initTestCase() { m_startPalette = QApplication::palette(); }
    void init()
    {
        QVERIFY(m_folder.enterEmpty());
        QVERIFY(writeFile(u"info.txt"_s, "-- \r\nWersopis\r\n"));
    }
    // Runs after a failed or skipped row as well, so a scheme set by one row does not colour the
    // next.
    void cleanup() { QApplication::setPalette(m_startPalette); }

    // The memo's text on its background, and the Info window's lines on theirs, stay legible
    // under the default palette and under dark schemes.
    void textIsLegible_data()
    {
        // The value's form picks the route: empty keeps the palette, a leading slash means a
        // scheme file, anything else the name of a style.
        QTest::addColumn<QString>("scheme");
        QTest::newRow("default palette") << QString();
        QTest::newRow("qt6ct darker") << u"/usr/share/qt6ct/colors/darker.conf"_s;
        QTest::newRow("qt6ct dusk") << u"/usr/share/qt6ct/colors/dusk.conf"_s;
        QTest::newRow("qt6ct waves") << u"/usr/share/qt6ct/colors/waves.conf"_s;
        QTest::newRow("Adwaita-Dark style") << u"adwaita-dark"_s;
    }
    void textIsLegible()
    {
        QFETCH(QString, scheme);
        if (scheme.startsWith(u'/')) {
            if (!QFile::exists(scheme))
                QSKIP("qt6ct's colour schemes are not installed");
            QApplication::setPalette(qt6ctScheme(scheme));
        } else if (!scheme.isEmpty()) {
            // The style is made for its palette alone and is not set as the application's style,
            // so it is deleted here when the block ends.
            std::unique_ptr<QStyle> style(QStyleFactory::create(scheme));
            if (!style)
                QSKIP("the Adwaita style is not installed");
            QApplication::setPalette(style->standardPalette());
        }
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The memo's viewport is what paints behind the text, so the background role comes from
        // the viewport and the colours from the memo.
        const QWidget *memo = window.Tekst->viewport();
        const QPalette &memoColours = window.Tekst->palette();
        const double memoContrast =
            contrast(memoColours.color(memo->backgroundRole()), memoColours.color(QPalette::Text));
        QVERIFY2(memoContrast >= 4.5, qPrintable(u"memo %1:1"_s.arg(memoContrast)));

        TInformacje info(&window);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        for (const QLabel *label : {info.Label1, info.Label2}) {
            const QColor text = label->palette().color(label->foregroundRole());
            // A label is transparent: it shows what the frame under it fills itself with.
            QVERIFY(info.Bevel2->autoFillBackground());
            // If a label reached past the frame, part of its text would lie on another background
            // and the ratio below would not speak for it.
            QVERIFY(info.Bevel2->geometry().contains(label->geometry()));
            const QColor under = info.Bevel2->palette().color(info.Bevel2->backgroundRole());
            const double labelContrast = contrast(text, under);
            QVERIFY2(labelContrast >= 4.5,
                     qPrintable(u"%1 %2:1"_s.arg(label->objectName()).arg(labelContrast)));
        }
        // OK's caption on its own face, not on the picture.
        QVERIFY(info.SpeedButton1->autoFillBackground());
        const QPalette &ok = info.SpeedButton1->palette();
        const double okContrast =
            contrast(ok.color(info.SpeedButton1->backgroundRole()), ok.color(QPalette::ButtonText));
        QVERIFY2(okContrast >= 4.5, qPrintable(u"OK %1:1"_s.arg(okContrast)));
    }

    // The colours follow the palette when it changes while the window is open.
    void memoFollowsAPaletteChange()
    {
        TOkno window;
        QApplication::setPalette(qt6ctScheme(u"/usr/share/qt6ct/colors/darker.conf"_s));
        const QPalette &colours = window.Tekst->palette();
        QVERIFY(contrast(colours.color(QPalette::Base), colours.color(QPalette::Text)) >= 4.5);
    }

    // Every element a user can act on has a role and a name a screen reader can say.
    void everyInteractiveElementIsNamed()
    {
        QAccessible::setActive(true);
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The helper returns a list of problems; comparing it with an empty one lets a failure
        // show what was found.
        QCOMPARE(platform::testing::accessibilityProblems(&window), QStringList());
        TInformacje info(&window);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QCOMPARE(platform::testing::accessibilityProblems(&info), QStringList());
    }

    // In the Info window OK has the focus; Tab walks to the e-mail and licence pictures, which
    // are buttons that Space, Enter and a screen reader's press action all run.
    void infoWindowFromTheKeyboard()
    {
        QStringList opened;
        // Hands mail and file links to record() by name instead of to the desktop, so the test can
        // read them and no other program starts.
        QDesktopServices::setUrlHandler(u"mailto"_s, this, "record");
        QDesktopServices::setUrlHandler(u"file"_s, this, "record");
        m_opened = &opened;
        TOkno window;
        window.show();
        TInformacje info(&window);
        info.show();
        // The application has a focus widget just while one of its windows is active, so the focus
        // checks below must wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&info));
        QCOMPARE(QApplication::focusWidget(), info.SpeedButton1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), info.Image2);
        QTest::keyClick(info.Image2, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), info.Image1);
        QTest::keyClick(info.Image1, Qt::Key_Return);
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0].startsWith(u"mailto:"_s));
        QVERIFY(opened[1].endsWith(u"/licencja.txt"_s));

        QAccessible::setActive(true);
        for (sygnaturki::Picture *picture : {info.Image2, info.Image1}) {
            QAccessibleInterface *element = QAccessible::queryAccessibleInterface(picture);
            QVERIFY(element);
            QCOMPARE(element->role(), QAccessible::Button);
            QVERIFY(element->state().focusable);
            QVERIFY(element->actionInterface());
            // Pressing both pictures this way adds two links to the two opened by Space and
            // Return, hence the count of 4 below.
            element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(opened.size(), 4);
        QCOMPARE(QAccessible::queryAccessibleInterface(info.Image2)->text(QAccessible::Name),
                 u"Wyślij email"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(info.Image1)->text(QAccessible::Name),
                 u"Licencja"_s);
        // The list named opened ends with this function, so the handlers that write to it through
        // m_opened are removed.
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QDesktopServices::unsetUrlHandler(u"file"_s);
        // OK closes from the keyboard too.
        QTest::keyClick(info.SpeedButton1, Qt::Key_Space);
        QVERIFY(!info.isVisible());
    }

public slots:
    // QDesktopServices finds this slot by its name through the meta-object, so renaming it means
    // changing the strings passed to setUrlHandler().
    void record(const QUrl &url) { m_opened->append(url.toString()); }

private:
    QStringList *m_opened = nullptr;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
