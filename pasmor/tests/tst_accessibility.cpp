// SPDX-License-Identifier: MIT
// Every element a user can act on in the program's windows has a role and a name a screen
// reader can tell: the pattern window with its panel (docked and floating), the About box and
// the advert.
#include "program.h"

#include "app/controlpanel.h"

#include "platform/testing/accessibility.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyElementNamed_data();
    void everyElementNamed();
    void backgroundListEditHasName();

private:
    std::unique_ptr<Program> m_program;
};

void TestAccessibility::init()
{
    m_program = std::make_unique<Program>();
}

void TestAccessibility::cleanup()
{
    m_program.reset();
}

void TestAccessibility::everyElementNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("pattern window and docked panel") << u"form"_s;
    QTest::newRow("floating panel") << u"floating"_s;
    QTest::newRow("About box") << u"about"_s;
    QTest::newRow("advert") << u"advert"_s;
}

void TestAccessibility::everyElementNamed()
{
    QFETCH(QString, window);

    Program &p = *m_program;
    p.form.ToolButKolorClick(); // the background list enabled
    QWidget *walked = &p.form;
    if (window == u"floating"_s) {
        p.form.CoolBar1->floatAt(QPoint(100, 100));
        walked = p.form.CoolBar1->floatingWindow();
    } else if (window == u"about"_s) {
        p.form.ToolButAboutClick();
        walked = &p.about;
    } else if (window == u"advert"_s) {
        p.form.ToolButAboutClick();
        p.about.ReklamaClick();
        walked = &p.advert;
    }
    QVERIFY(walked->isVisible());
    const QStringList problems = platform::testing::accessibilityProblems(walked);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestAccessibility::backgroundListEditHasName()
{
    QLineEdit *edit = m_program->form.ComboBox1->lineEdit();
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(element);
    QCOMPARE(element->role(), QAccessible::EditableText);
    QCOMPARE(element->text(QAccessible::Name), u"Wybierz tło"_s);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
