// SPDX-License-Identifier: MIT
// What a screen reader finds in the window: every element a user can act on has a role and a
// name, the labels name their fields, and the banner says what it is.
#include "app/contactdropdown.h"
#include "app/numberfield.h"
#include "app/secretpanel.h"
#include "app/tform1.h"
#include "app/tproimage.h"
#include "windowsupport.h"

#include "platform/testing/accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace depko;

class TestWindowAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyElementNamed();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void bannerIsAButton();

private:
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<TForm1> m_form;
};

void TestWindowAccess::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    TForm1::Environment env = testsupport::offlineEnvironment(m_data->filePath(u"SMSBook.txt"_s));
    m_form = std::make_unique<TForm1>(env);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestWindowAccess::cleanup()
{
    m_form.reset();
}

void TestWindowAccess::everyElementNamed()
{
    const QStringList problems = platform::testing::accessibilityProblems(m_form.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // With the credits running, the panel is what there is to click.
    m_form->ProImage1Click();
    const QStringList running = platform::testing::accessibilityProblems(m_form.get());
    QVERIFY2(running.isEmpty(), qPrintable(running.join(u'\n')));
}

void TestWindowAccess::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label"); // empty: named without a label
    QTest::addColumn<QString>("name");
    QTest::newRow("number") << u"SMSTelefon"_s << u"Telefon:"_s << u"Numer  Telefonu  GSM  np:"_s;
    QTest::newRow("sender") << u"SMSOd"_s << u"Od:"_s << u"Wiadomość Od:"_s;
    QTest::newRow("contact") << u"SMSDo"_s << QString() << u"Do kogo wysłać"_s;
}

void TestWindowAccess::labelsNameTheirFields()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QWidget *widget = field == u"SMSTelefon"_s ? static_cast<QWidget *>(m_form->SMSTelefon)
                      : field == u"SMSOd"_s    ? static_cast<QWidget *>(m_form->SMSOd)
                                               : m_form->SMSDo->lineEdit();
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(element);
    QCOMPARE(element->role(), QAccessible::EditableText);
    QCOMPARE(element->text(QAccessible::Name), name);
    QStringList labels;
    for (const auto &[other, relation] : element->relations(QAccessible::Label))
        labels.append(other->text(QAccessible::Name));
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
}

void TestWindowAccess::bannerIsAButton()
{
    QAccessibleInterface *banner = QAccessible::queryAccessibleInterface(m_form->ProImage1);
    QVERIFY(banner);
    QCOMPARE(banner->role(), QAccessible::Button);
    QVERIFY(!banner->text(QAccessible::Name).isEmpty());
    // Pressing it through the screen reader starts the credits, as a click does.
    QAccessibleActionInterface *actions = banner->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(m_form->SecretPanel1->isActive());
}

QTEST_MAIN(TestWindowAccess)
#include "tst_window_access.moc"
